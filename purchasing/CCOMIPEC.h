#pragma once
// TfCCOMIPEC: the dialog "Seleccionar el Pedido a Incorporar" that picks lines of a customer's
// pending orders for a purchase order. The user chooses a customer, sees its pending orders
// and, for each, the lines that still have something to deliver and are not yet covered by
// purchase-order lines; the lines of one order at a time may be marked ("SI" in
// VSeleccionado) and their quantity and reference changed. The dialog writes nothing to the
// database: the caller runs ImportacionPedidos and reads LTemporal afterwards, empty when the
// choice was cancelled, else positioned on the first line of the chosen order.
#include "platform/ui/Form.h"

#include <QStringList>

class TEdit;
class TDBEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TKRMTable;
class TSpeedButton;
namespace Ui {
class TfCCOMIPEC;
}

class TfCCOMIPEC : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMIPEC(QObject *Owner = nullptr);
    ~TfCCOMIPEC() override;

    TKRMTable *Cliente = nullptr;
    TKRMDataSource *DSCliente = nullptr;
    TKRMQuery *Pedido = nullptr;
    TKRMDataSource *DSPedido = nullptr;
    TKRMTable *LTemporal = nullptr;
    TKRMDataSource *DSLTemporal = nullptr;

    TEdit *EditCodigoCliente = nullptr;
    TDBEdit *EditNombreCliente = nullptr;
    TSpeedButton *pbConforme = nullptr, *pbCancelar = nullptr, *pbSeleccionar2_UnPedido = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;

    // The order numbers the orders grid is restricted to (empty: no restriction).
    QStringList ListaPedidoAFiltrar;
    // The one order whose lines may be marked; 0 while none is.
    qint64 PedidoSeleccionado = 0;
    // Set on showing: the first customer located then loads nothing.
    bool EsPrimeraVez = false;

    // Empties the lines, shows the dialog modally and leaves in LTemporal the lines of the
    // chosen order from its first one ("&Conforme") or nothing ("&Cancelar", closing).
    void ImportacionPedidos();

    // Leaving the customer code: the restriction cleared, the customer looked up and its
    // orders loaded; an unknown customer is refused with the focus back on the edit.
    Q_INVOKABLE void EditCodigoClienteExit(QObject *Sender);
    Q_INVOKABLE void EditCodigoClienteDblClick(QObject *Sender);
    // Marking: a whole order from the orders grid, one line from the lines grid.
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    Q_INVOKABLE void DBGrid2DblClick(QObject *Sender);
    // "Seleccionar un Pedido concreto": one pending order chosen by the search.
    Q_INVOKABLE void pbSeleccionar2_UnPedidoClick(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);

private:
    void FormShow();
    void FormCloseQuery(bool &CanClose);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void CrearTemporal();
    // Looks the edit's customer up; with Restringir the orders restriction is cleared first.
    void ConfirmarCliente(bool Restringir);
    // The customer's pending orders and their candidate lines.
    void CargarPedidos();
    void AnadirLineas(qint64 NumeroPedido);
    void ReiniciarSeleccion();
    void FiltrarPedidos();
    // Sets every line of the current order to Marca.
    void MarcarLineasPedido(const QString &Marca);
    bool FiltroPedido(const class TDataSet &DataSet) const;

    Ui::TfCCOMIPEC *ui;
    // Rows may be added to LTemporal only while the lines are loaded.
    bool m_cargando = false;
    // True while the orders and lines are loaded.
    bool m_enCarga = false;
    bool m_temporalCreada = false;
    // The customer whose orders are loaded (the found CLIENTE row's code).
    qint64 m_codigoCliente = 0;
};
