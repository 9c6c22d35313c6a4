#pragma once
// TMDAlmacen: the warehouse data module, through which every area reaches the stock
// ledger, stock, batches, units, tax rates and prices. It holds the warehouse parameters
// (PARAALMA, one row per company) as its dataset Parametros, open while the module lives;
// its other tables are opened by the operations that use them. The main window creates it
// second among the area data modules each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;
class TMDAlmacenExt;

class TMDAlmacen : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDAlmacen(QObject *Owner = nullptr);
    ~TMDAlmacen() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // True when the extension module implements the operation of that name: ":" + Nombre + ":"
    // occurs in MetodosExtImplementados (exact, case-sensitive). Every extensible operation
    // asks first and, when true, answers what the hook of the same name answers.
    bool MetodoExtImplementado(const QString &Nombre) const;

    // Quantity received of a purchase-order line and quantity still to receive, from the
    // database's functions; 0 when the answer is not a number.
    double CantidadRecibidaPedido(int NumeroPedido, int Linea);
    double CantidadPteRecibirPedido(int NumeroPedido, int Linea);

    // PARAALMA, the area's parameters.
    TKRMTable *Parametros = nullptr;
    // ARTICULO, the article master, and ALMACEN, the limits of an article in each warehouse;
    // opened by the operations that use them.
    TKRMTable *Articulo = nullptr;
    TKRMTable *Almacen = nullptr;

protected:
    // The extension module whose hook an extensible operation calls; ENoDisponible when the
    // operation is listed as implemented and the program has no extension module.
    static TMDAlmacenExt &Extension();
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDAlmacen *MDAlmacen;
