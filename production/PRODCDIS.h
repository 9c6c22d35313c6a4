#pragma once
// TfPRODCDIS: "Consulta de Disponibilidad de Componentes". To make a quantity of an article by
// a route, which components are needed, how much of each is available and how much is
// missing: one result row per node of the exploded structure (the article itself first) in
// the form's temporary table, with the stock, the quantities pending to send, to receive, to
// manufacture and reserved for manufacturing, the available quantity as the warehouse
// parameters compose it and the quantity still needed. From a row the user generates a
// purchase order for what is missing, sees the documents behind each pending quantity and
// lists the result.
//
// Purchasing lies above production: the purchase order and its document are reached through
// the two services below, which the program sets where it registers its forms.
//
// Files: PRODCDIS.cpp (controls, checks, commands), PRODCDISCalculo.cpp (the result rows).
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

class QLineEdit;
class TCheckBox;
class TComboBox;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfPRODCDIS;
}

class TfPRODCDIS : public TForm
{
    Q_OBJECT
    Q_PROPERTY(int NumeroOrden MEMBER NumeroOrden)
public:
    explicit TfPRODCDIS(QObject *Owner = nullptr);
    ~TfPRODCDIS() override;

    static QString TituloPrograma();

    // The purchase order of the text "CodigoArticulo=…" CR LF "Cantidad=…" CR LF for the
    // article's usual supplier: its number, 0 when none was made. Unset: not available.
    static std::function<int(const QString &DatosPedido)> &GeneradorPedidoCompras();
    // Opens the purchase-order document preset to the order and today's date.
    static std::function<void(int NumeroPedido)> &ImpresorPedidoCompras();

    // The manufacturing order whose need is being asked about (the customer-order line's), 0
    // for none: what that order itself reserves is not taken from the availability compared
    // with its own need.
    int NumeroOrden = 0;

    // ---- Components
    QLineEdit *EditCodigoArticulo = nullptr, *EditDescripcionArticulo = nullptr, *EditCantidad = nullptr;
    TComboBox *EditCodigoRuta = nullptr;
    TCheckBox *ExplosionarEstructura = nullptr;
    TSpeedButton *pbAplicar = nullptr, *pbGenerar2_PedidoDeComprasAProveedor = nullptr, *pbImprimir = nullptr,
                 *pbSalir = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TKRMTable *Temporal = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *VerDetallePteFabricar = nullptr, *VerDetallePteRecibir = nullptr, *VerDetalleReservado = nullptr,
              *VerDetallePteEnviar = nullptr, *RestaurarConfiguracinOriginalRejilla1 = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbGenerar2_PedidoDeComprasAProveedorClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    bool ValidacionDatosOK(QObject *Control);
    void ValidacionWinControl(QObject *Sender);
    // PRODCDISCalculo.cpp
    void CalcularDisponibilidad();
    static QString ScriptTemporal();

private:
    void CrearTablaTemporal();
    Ui::TfPRODCDIS *ui;
};
