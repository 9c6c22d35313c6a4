#pragma once
// TfFACTIPED: the dialog "Seleccionar los Pedidos a Incorporar" of the delivery-note entry. It
// offers the pending lines of a customer's orders with the quantity to deliver, the state each
// order line will take, the packages and the lots: by customer (orders or lines marked by the
// user, the orders a work order refers to, or one order chosen by search) or by article and
// quantity (the quantity spread over the customer's pending lines by delivery date). The dialog
// writes nothing to the database: after ImportacionPedidos the caller reads the marked lines
// from LTemporal (empty when the choice was cancelled), EsPedidoParcial and DatosLotes.
#include "platform/ui/Form.h"

#include <QStringList>

class TDataSet;
class TDBEdit;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TKRMTable;
class TSpeedButton;
class QToolButton;
namespace Ui {
class TfFACTIPED;
}

// The unit's variables, set by the caller before ImportacionPedidos (qualified by the unit, as
// the purchase-order picker has variables of the same names). The customer whose orders are
// offered (0: the first customer, whose code is then stored here); the way of choosing,
// "Cliente" or "Articulo-Cantidad", left as last switched to; the delivery note's output
// warehouse for the lot proposals (may be empty).
namespace Factiped {
extern int CodigoClienteImportacionPedidos;
extern QString ModalidadImportacionPedidos;
extern QString CodigoAlmacenImportacionPedidos;
} // namespace Factiped

class TfFACTIPED : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTIPED(QObject *Owner = nullptr);
    ~TfFACTIPED() override;

    TKRMTable *Cliente = nullptr;
    TKRMDataSource *DSCliente = nullptr;
    TKRMQuery *Pedido = nullptr;
    TKRMDataSource *DSPedido = nullptr;
    TKRMTable *LTemporal = nullptr;
    TKRMDataSource *DSLTemporal = nullptr;

    TEdit *EditCodigoCliente = nullptr;
    TDBEdit *EditNombreCliente = nullptr;
    QToolButton *pbConmutar = nullptr;
    TSpeedButton *pbImportar_PorArticuloCantidad = nullptr, *pbVer_Lotes = nullptr, *pbSeleccionar_PedidosOT = nullptr,
                 *pbSeleccionar2_UnPedido = nullptr, *pbConforme = nullptr, *pbCancelar = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;

    // Set when the dialog is shown: the first positioning of the customer loads nothing.
    bool EsPrimeraVez = false;
    // Orders marked as a whole; orders shown (empty: all); lines shown as "order/line" (empty: all).
    QStringList ListaPedidoSeleccionado, ListaPedidoAFiltrar, ListaLPedidoAFiltrar;
    // After acceptance LTemporal shows the marked lines only.
    bool ProcesandoDatos = false;
    // The work order chosen with its button; 0: none.
    int NumeroOT = 0;
    // "AUTOMATICO": each line carries its own lots; otherwise the lots chosen for the whole
    // article-and-quantity selection.
    QString DatosLotes;
    // False only when the marked lines are every line of one order with its whole quantity.
    bool EsPedidoParcial = false;

    // Shows the dialog modally; the unit variables are its input.
    void ImportacionPedidos();

    Q_INVOKABLE void EditCodigoClienteExit(QObject *Sender);
    Q_INVOKABLE void EditCodigoClienteDblClick(QObject *Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    Q_INVOKABLE void DBGrid2DblClick(QObject *Sender);
    // The lots of the current line, proposed from stock and edited in the list dialog.
    Q_INVOKABLE void DBGrid2EditButtonClick(QObject *Sender);
    Q_INVOKABLE void pbConmutarClick(QObject *Sender);
    Q_INVOKABLE void pbImportar_PorArticuloCantidadClick(QObject *Sender);
    Q_INVOKABLE void pbVer_LotesClick(QObject *Sender);
    Q_INVOKABLE void pbSeleccionar_PedidosOTClick(QObject *Sender);
    Q_INVOKABLE void pbSeleccionar2_UnPedidoClick(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);

    // Marking a whole order (the current one of the orders grid) and the current line.
    void MarcarDesmarcarPedido();
    void MarcarDesmarcarLinea();
    // Leaving a cell of the line being edited (or posting it): the state follows a changed
    // quantity and a pick-list column must hold one of its items. False when refused.
    bool ValidarLineaEditada();
    // "Terminado" when what is still to deliver on the order line is covered by Cantidad.
    QString EstadoSegunCantidad(int NumeroRegistro, int Linea, double Cantidad) const;

private:
    void FormShow();
    void FormCloseQuery(bool &CanClose);
    void CrearTablaTemporal();
    // The customer of the box looked up; with DesdeCaja the order and line filters are lifted.
    void ConfirmarCliente(bool DesdeCaja);
    // Whatever follows a new position of the customer record.
    void DSClienteDataChange();
    void AbrirPedidos();
    void VaciarLineas();
    void EnlazarLineas();
    void ReiniciarSeleccion();
    void FiltrarPedidos();
    // Loads the box's customer as chosen elsewhere (a work order, one order): the focus moves to
    // the orders grid without the box's own exit, the filter lists survive.
    void CargarClienteElegido(const QString &Codigo);
    void MarcarFila(bool Marcar);
    void Aceptar();
    bool FiltroPedido(const TDataSet &DataSet) const;
    bool FiltroLinea(const TDataSet &DataSet) const;
    // The customer code typed in the box; 0 when it is not a whole number.
    qint64 CodigoClienteTecleado() const;

    Ui::TfFACTIPED *ui;
    // Rows may be added to LTemporal only while the dialog fills it.
    bool m_cargando = false;
    bool m_enCarga = false;
    bool m_temporalCreada = false;
    qint64 m_codigoCliente = 0;
};
