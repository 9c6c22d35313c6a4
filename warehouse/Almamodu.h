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

    // ---- Units of measure (AlmamoduUnidades.cpp). An article is stocked in its measuring unit
    // and may be bought and sold in alternative units; a manufacturing-order reference
    // ("OF:" order "/" sequence) stands for a subcontracted operation, whose factor (purchase
    // units in one measuring unit) belongs to the order's operation (OORDEN).
    // The quantity converted by Modo: "MedidaACompra", "CompraAMedida", "MedidaAVenta" or
    // "VentaAMedida". An article divides or multiplies by its factor, unrounded; an operation
    // multiplies or divides by its own and rounds to a whole number. A factor of 0, a missing
    // article or another mode leave the quantity as it is. Extensible.
    double ConvertirCantidad(double Cantidad, const QString &CodigoArticulo, const QString &Modo);
    // Whether documents of Modo ("Compra" or "Venta") hold the article's quantities in its
    // alternative unit: the general parameter CantidadUdAltCompra / CantidadUdAltVenta is "SI"
    // and the article has that unit. An operation with a factor other than 0 has one always.
    bool TieneUnidadAlternativa(const QString &CodigoArticulo, const QString &Modo);
    // False only for "Venta" when the article's TarifasUdAltVenta is "NO".
    bool TieneTarifasEnUnidadAlternativa(const QString &CodigoArticulo, const QString &Modo);
    // The article's measuring, purchase and sale units; empty texts when it cannot be read.
    void TextosUnidades(const QString &CodigoArticulo, QString &UnidadMedida, QString &UnidadCompra,
                        QString &UnidadVenta);

    // ---- Quantity texts (AlmamoduUnidadesTextos.cpp). Q(x) is x written with MascaraCantidad.
    // The quantity mask: the quantity template (PlantillasNumericas[1]) followed by " ;;0 ":
    // a blank after the number, a minus before a negative one, "0 " for zero.
    static QString MascaraCantidad();
    // Q(Cantidad) + " " + the unit of Modo: "Compra" or "Venta" the alternative unit when the
    // documents use it (TieneUnidadAlternativa's rule on the parameter and the unit), else the
    // measuring unit; "Medida" the measuring unit. "Subcontratación;" + supplier + ";" gives the
    // supplier's unit of the order operation the reference names (PROVOPE), or Q(Cantidad)
    // alone when there is none or the supplier or the reference is not a whole number. Any
    // other mode gives "".
    QString TextoCantidad(const QString &CodigoArticulo, double Cantidad, const QString &Modo);
    // The available quantity D of the article in the units of Modo ("Compra" or "Venta"):
    // Q(D in the alternative unit) + " " + that unit + " / " + Q(D) + " " + measuring unit when
    // the documents use the alternative unit, else Q(D) + " " + measuring unit; "" for any
    // other mode.
    QString TextoDisponible(const QString &CodigoArticulo, const QString &Modo);

    // ---- Stock (AlmamoduDisponible.cpp). The available quantity of an article in its measuring
    // unit, made of the terms of ComposicionDisponible (empty: the parameter's). Extensible.
    // The stock queries are not built yet: without its hook it raises ENoDisponible.
    double Disponible(const QString &CodigoArticulo, const QString &ComposicionDisponible);

    // PARAALMA, the area's parameters.
    TKRMTable *Parametros = nullptr;
    // ARTICULO, the article master, and ALMACEN, the limits of an article in each warehouse;
    // opened by the operations that use them.
    TKRMTable *Articulo = nullptr;
    TKRMTable *Almacen = nullptr;
    // ORDEN and OORDEN, manufacturing orders and their operations, read by key.
    TKRMTable *Orden = nullptr;
    TKRMTable *OOrden = nullptr;

protected:
    // The extension module whose hook an extensible operation calls; ENoDisponible when the
    // operation is listed as implemented and the program has no extension module.
    static TMDAlmacenExt &Extension();
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDAlmacen *MDAlmacen;
