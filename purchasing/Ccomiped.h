#pragma once
// TfCCOMIPED: the dialog "Seleccionar los Pedidos a Incorporar" that chooses which pending
// purchase-order lines a goods receipt covers and how much of each arrives: by supplier (the
// user marks orders or lines) or by article and quantity (the quantity is spread over the
// supplier's pending lines of the article). The dialog writes nothing to the database: after
// ImportacionPedidos the caller reads LTemporal, which holds the marked lines of every order
// in order and line sequence, or nothing when the choice was cancelled.
#include "platform/ui/Form.h"

#include <QStringList>

class TEdit;
class TDataSet;
class TDBEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TKRMTable;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class QToolButton;
namespace Ui {
class TfCCOMIPED;
}

// Shared with the caller and kept between calls: the supplier to preselect (0: the first
// one, which is then stored here) and the way of choosing, "Proveedor" or "Articulo-Cantidad".
extern int CodigoProveedorImportacionPedidos;
extern QString ModalidadImportacionPedidos;

class TfCCOMIPED : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMIPED(QObject *Owner = nullptr);
    ~TfCCOMIPED() override;

    TKRMTable *Proveedor = nullptr;
    TKRMDataSource *DSProveedor = nullptr;
    TKRMQuery *Pedido = nullptr;
    TKRMDataSource *DSPedido = nullptr;
    TKRMTable *LTemporal = nullptr;
    TKRMDataSource *DSLTemporal = nullptr;

    TEdit *EditCodigoProveedor = nullptr;
    TDBEdit *EditNombreProveedor = nullptr;
    TSpeedButton *pbConforme = nullptr, *pbCancelar = nullptr, *pbSeleccionar2_PorArticuloCantidad = nullptr,
                 *pbBuscar_UnPedido = nullptr;
    QToolButton *pbConmutar = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *RestaurarConfiguracion1 = nullptr;

    // Orders marked as a whole, and the orders the orders grid is restricted to (empty: all).
    QStringList ListaPedidoSeleccionado, ListaPedidoAFiltrar;
    bool EsPrimeraVez = false, EsSeleccionProveedor = false;

    void ImportacionPedidos();

    Q_INVOKABLE void EditCodigoProveedorExit(QObject *Sender);
    Q_INVOKABLE void EditCodigoProveedorDblClick(QObject *Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    Q_INVOKABLE void DBGrid2DblClick(QObject *Sender);
    Q_INVOKABLE void pbConmutarClick(QObject *Sender);
    Q_INVOKABLE void pbSeleccionar2_PorArticuloCantidadClick(QObject *Sender);
    Q_INVOKABLE void pbBuscar_UnPedidoClick(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    // Leaving a cell of the line being edited: the state follows a changed quantity and the
    // column under the cursor must hold a value its pick list offers. False when refused.
    bool ValidarCeldaLinea(const QString &Campo);
    // "Terminado" when what is still to receive on the order line is covered by Cantidad.
    QString EstadoSegunCantidad(int NumeroPedido, int Linea, double Cantidad) const;

private:
    void FormShow();
    void FormCloseQuery(bool &CanClose);
    void CrearTemporal();
    void ConfirmarProveedor(bool Restringir);
    void AbrirPedidos();
    void VaciarLineas();
    void EnlazarLineas();
    void CargarPorProveedor();
    void AnadirLinea(TDataSet &Linea, const QString &Marca, double Cantidad, const QString &Estado);
    QString ComponenteOperacionExterna(const QString &Referencia) const;
    void MarcarPedido(qint64 NumeroPedido, bool Marcar);
    void MarcarLinea(bool Marcar);
    void FiltrarPedidos();
    bool FiltroPedido(const TDataSet &DataSet) const;

    Ui::TfCCOMIPED *ui;
    bool m_cargando = false;
    // Set while lines are loaded, whatever the way of choosing.
    bool m_enCarga = false;
    struct TEnCarga
    {
        bool &b;
        explicit TEnCarga(bool &x) : b(x) { b = true; }
        ~TEnCarga() { b = false; }
    };
    bool m_temporalCreada = false;
    qint64 m_codigoProveedor = 0;
};
