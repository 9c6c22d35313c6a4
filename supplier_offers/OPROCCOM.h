#pragma once
// TfOPROCCOM: the comparative analysis of offers ("Análisis Comparativo de Ofertas"). For one
// reference of ours it lists the requests sent under it and, request by request (the
// navigator steps among them), the lines of the offers that the request's supplier gave for
// that reference, with each offer's totals and the purchase-order line already made from
// each offer line. The selected offer lines become purchase orders, one per line or all in
// one, and the order document can be printed at once. It leads to the request and the offer
// entries. The offer lines are copied into a per-instance work table (Temporal), dropped when
// the form goes.
//
// Files: OPROCCOM.cpp (creation, apply, loading, navigation and the other actions),
// OPROCCOMPedidos.cpp (the purchase orders and their document).
#include "platform/ui/Form.h"

#include <QString>

class QTabWidget;
class TDBEdit;
class TDBNavigator;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfOPROCCOM;
}

class TfOPROCCOM : public TForm
{
    Q_OBJECT
public:
    explicit TfOPROCCOM(QObject *Owner = nullptr);
    ~TfOPROCCOM() override;

    // ---- Data sets.
    TKRMTable *Solicitud = nullptr, *LSolicitud = nullptr, *Oferta = nullptr, *LOferta = nullptr, *LPedidoc = nullptr,
              *Temporal = nullptr;
    TKRMDataSource *DataSourceSolicitud = nullptr, *DataSourceLSolicitud = nullptr, *DataSourceTemporal = nullptr;

    // ---- Controls.
    TEdit *EditDesdeNuestraReferencia = nullptr, *EditDescripcionNuestraReferencia = nullptr,
          *EditNumeroSolicitudes = nullptr, *EditNumeroOfertas = nullptr;
    TSpeedButton *pbTotales = nullptr, *pbAplicar = nullptr, *pbImprimir = nullptr, *pbGenerar2_Pedido = nullptr,
                 *pbAccederA_Solicitud = nullptr, *pbAccederA2_Oferta = nullptr, *pbSalir = nullptr;
    TDBNavigator *DBNavigator1 = nullptr;
    TKRMDBGrid *DBGridLSolicitud = nullptr, *DBGrid2 = nullptr;
    TPanel *PieTotales = nullptr;
    TLabel *TextoTotales = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *FiltrarRegistros1 = nullptr, *FiltrarRegistrosporValorIgualA = nullptr,
              *FiltrarRegistrosporValorDesde = nullptr, *FiltrarRegistrosporValorHasta = nullptr,
              *CancelarFiltros1 = nullptr, *RestaurarConfiguracionOriginalRejilla1 = nullptr;

    // ---- Commands (published).
    // Lists the requests of the typed reference and the offer lines of the first one.
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    // Purchase orders from the selected offer lines (OPROCCOMPedidos.cpp).
    Q_INVOKABLE void pbGenerar2_PedidoClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_SolicitudClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA2_OfertaClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbTotalesClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // The filter by value of the request lines; the menu item (Sender) names the comparison.
    // When a filter is set, the lists are applied again.
    Q_INVOKABLE void FiltrarRegistrosporValorClick(QObject *Sender);
    // The offer lines of the current request's supplier for the reference, after emptying
    // Temporal (the navigator runs it at every move).
    void CargarTemporal();
    void EditDesdeNuestraReferenciaDblClick(QObject *Sender);

private:
    void CrearColumnas();
    void CrearMenu();
    void FormCreate();
    void FormClose(TCloseAction &Action);
    void MostrarTextoTotales();
    // Opens the purchase-order document preset with the order, when the user may use it.
    void EmitirPedido(int NumeroPedido);
    QString Referencia() const;

    Ui::TfOPROCCOM *ui;
};
