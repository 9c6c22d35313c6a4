#pragma once
// TfPEDIPEDI: the entry of customer orders, "Introducción de Pedidos de Cliente". An order is
// one header of PEDIDO (customer, delivery address, commercial terms, carriage, packing, agent,
// notes, virtual point-of-sale payment) with its lines of LPEDIDO in the grid and the totals at
// the foot. A new order takes the highest number plus one, or, with orders numbered by series,
// the next number of the series typed in the number edit. The order's rules (numbering, state,
// totals, promotions, payment requests) are those of the customer-orders data module
// (TMDPedidos). Navigation, the "&Ficha" menu, the number edit, the zoom and the deletion of a
// whole document in one unit of work are those of every document form (TFormularioDocumento).
//
// Files: Pedipedi.cpp (creation, controls, columns, menus and the wiring of every event),
// PedipediCabecera.cpp (number and series, customer defaults and delivery address, posting,
// deletion of the order, totals), PedipediLineas.cpp (the life of a line, the grid, the page
// "Stocks"), PedipediDocumentos.cpp (printing, e-mail, documents, import and export, EDI and
// the commands of later stages), PedipediValidacion.cpp (field and record checks),
// PedipediPrecios.cpp (line pricing, optimal batches, the customer-article agreement from a
// line), PedipediPortes.cpp (eco-tax lines, carriage and net weight after a line change),
// PedipediComandos.cpp (duplication, changes to all lines, promotions),
// PedipediTPVVirtual.cpp (the payment request, its indicator and the payment-state query),
// PedipediImportacionOfertas.cpp (customer-offer lines brought into an order).
#include "sales/FormularioDocumentoVenta.h"
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QEvent;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TColumn;
class TDataSet;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TEdit;
class TField;
class TKRMDataSource;
class TKRMTable;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfPEDIPEDI;
}

class TfPEDIPEDI : public TFormularioDocumentoVenta
{
    Q_OBJECT
public:
    explicit TfPEDIPEDI(QObject *Owner = nullptr);
    ~TfPEDIPEDI() override;

    // ---- Data sets: the look-ups (the headers and their lines are the base's Table1/Table2).
    TKRMTable *Agente = nullptr, *FPago = nullptr, *Transporte = nullptr, *Moneda = nullptr, *ResponsableCuenta = nullptr;
    // The delivery addresses ('Envio') of the current header's customer.
    TKRMTable *Direccion = nullptr;
    TKRMDataSource *DSAgente = nullptr, *DSFPago = nullptr, *DSTransporte = nullptr, *DSMoneda = nullptr,
                   *DSResponsableCuenta = nullptr, *DSDireccion = nullptr;

    // ---- Controls.
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr, *PanelPie = nullptr, *SemaforoTpvVirtual = nullptr;
    TSpeedButton *pbImportar = nullptr, *pbExportar = nullptr, *pbGrid_Zoom = nullptr, *pbDuplicar = nullptr,
                 *pbWord_RevisarDocumento = nullptr, *pbBorrar_DocumentoWord = nullptr, *pbAplicar_Promociones = nullptr,
                 *pbImprimir = nullptr, *pbImprimirDirecto = nullptr, *pbMailing_EnviarEMail = nullptr,
                 *pbImportar_Ofertas = nullptr, *pbAccesoDisponibilidadComponentes = nullptr,
                 *pbDinero_SolicitarPagoTPVVirtual = nullptr;
    TLabel *LabelNumeroRegistro = nullptr;
    TDBEdit *EditNumeroRegistro = nullptr, *EditFecha = nullptr, *EditCodigoCliente = nullptr, *EditSuPedido = nullptr,
            *EditPlazoEntrega = nullptr, *EditDtoComercial = nullptr, *EditDtoEspecial = nullptr, *EditDtoPPago = nullptr,
            *EditRgoFinanciacion = nullptr, *EditCambio = nullptr, *EditFechaSolicitudTPVVirtual = nullptr,
            *EditFechaPagoTPVVirtual = nullptr;
    TDBLookupComboBox *EditCodigoFPago = nullptr, *EditCodigoDireccionEnvio = nullptr, *EditCodigoMoneda = nullptr,
                      *EditCodigoTransporte = nullptr, *EditCodigoReexpedidor = nullptr, *EditCodigoAgente = nullptr,
                      *EditCodigoResponsableCuenta = nullptr;
    TDBComboBox *EditTipoPortes = nullptr, *EditIncoterms = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    // Calculated and read-only texts: the header's state and web order, the discount amounts,
    // the totals and the four figures of the page "Stocks".
    TEdit *EditEstadoGlobal = nullptr, *EditImporteDtoComercial = nullptr, *EditImporteDtoEspecial = nullptr,
          *EditImporteDtoPPago = nullptr, *EditImporteRgoFinanciacion = nullptr, *EditSubtotal = nullptr,
          *EditBaseImponible = nullptr, *EditImpuestos = nullptr, *EditTotalRegistro = nullptr, *EditDisponible = nullptr,
          *EditPteEnviar = nullptr, *EditPteRecibir = nullptr, *EditEnviado = nullptr;
    QPlainTextEdit *MemoTPVVirtual = nullptr;
    QTabWidget *PageControlPie = nullptr, *PageControlPortes = nullptr;
    QWidget *TabDescuentos = nullptr, *TabMoneda = nullptr, *TabPortes = nullptr, *TabGeneral = nullptr,
            *TabInternacional = nullptr, *TabEmbalaje = nullptr, *TabAgente = nullptr, *TabObservaciones = nullptr,
            *TabStocks = nullptr, *TabTPVVirtual = nullptr;
    // The form's own menu and its items.
    TMenuItem *Pedido1 = nullptr, *ImprimirDialogo1 = nullptr, *ImprimirDirecto1 = nullptr, *EnviarPDFCorreo1 = nullptr,
              *GenerarMensajeEDIORDRSP1 = nullptr, *ConsultaBuzonFTP1 = nullptr, *CrearRevisarDocumentoWord1 = nullptr,
              *EliminarDocumentoWord1 = nullptr, *ImportarRegistros1 = nullptr, *ExportarRegistros1 = nullptr,
              *AplicarPromociones1 = nullptr, *DuplicarPedido1 = nullptr, *CambiarlaFechadeEntregaaTodaslasLneas1 = nullptr,
              *CambiarelEstadoaTodaslasLneasnoTerminadas1 = nullptr, *ImportarOfertasCliente1 = nullptr,
              *LanzarOrdenFabricacion1 = nullptr, *IntroduccionEstructurasVariables1 = nullptr,
              *AccesoDisponibilidadComponentes1 = nullptr, *VerDetalleCantidadEnviada1 = nullptr,
              *VerDetalleCantidadPedidaProveedor1 = nullptr, *SolicitarPagoTPVVirtual1 = nullptr;
    // The notes memo's context menu.
    TPopupMenu *MenuObservaciones = nullptr;

    // ---- Form state.
    QString IndiceMaestro = QStringLiteral("NumeroRegistro");
    // Reason of the running post or delete: "GenerarLineaRangosLoteOptimo", "ModificacionCabecera"
    // or empty.
    QString MotivoGrabacion;
    // The carriage type worked out for the header.
    QString TipoPortes;
    // An offer incorporation or a text-file import is running: the line recalculations are off.
    bool EsImportacionOfertas = false;
    bool EsImportacionDatos = false;
    // The header's and the line's values taken when an edit or delete begins.
    Variant DatosAnteriores, DatosAnteriores2;
    // Key of the line being edited or deleted ("order;line"), to reposition after a delete.
    Variant ClaveAnterior2;
    // Last article for which the optimal-batch question was answered.
    QString CodigoArticuloAnterior;
    // State of the header when its post began.
    TDataSetState EstadoAnterior = TDataSetState::dsInactive;
    // "SI", "NO" or empty: whether the lines are recalculated after a change of the header's
    // date, customer or exchange rate.
    QString ForzadoRecalculoLineasPedido;

    // ---- Posting and searching (PedipediCabecera.cpp).
    // Posts Table1 or Table2, whichever is given.
    Q_INVOKABLE void GrabarDatos(TDataSet *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    // The search of the focused header control (F2, and the double click of the customer).
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    // Validates with the control given and makes it the active control when it fails.
    Q_INVOKABLE void ValidacionWinControl(QWidget *Sender);

    // ---- Header (PedipediCabecera.cpp).
    void CampoClaveChange();
    void EditNumeroRegistroExit(QObject *Sender);
    void EditCodigoClienteExit(QObject *Sender);
    void EditFechaEnterExit();
    void EditPlazoEntregaExit();
    void EditDescuentoExit();
    void EditCodigoMonedaCloseUp();
    // Reopens the delivery addresses of the current header's customer.
    void AbrirDireccionesEnvio();
    // Copies the address chosen in the look-up into the header.
    void AsignarDireccionEnvio();
    // Appends one line ("Observaciones de Pedido=" …) to the notes memo.
    void InsertarLineaObservaciones(const QString &Linea);
    void Table1NewRecord();
    void Table1BeforeEdit();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeCancel();
    // Published: the kernel keeps a form's own handlers of these two found by name.
    Q_INVOKABLE void Table1BeforeDelete();
    Q_INVOKABLE void Table1AfterScroll();
    void Table1CalcFields();
    // The header's data change (Campo none: a scroll).
    void DataSource1DataChange(TField *Campo);

    // ---- Lines (PedipediLineas.cpp).
    void Table2NewRecord();
    void Table2BeforeEdit();
    void Table2BeforePost();
    void Table2AfterPost();
    void Table2AfterCancel();
    void Table2BeforeDelete();
    void Table2AfterDelete();
    void Table2AfterScroll();
    void Table2CalcFields();
    void DataSource2DataChange(TField *Campo);
    void DBGrid1Enter(QObject *Sender);
    void DBGrid1Exit(QObject *Sender);
    void DBGrid1ColExit(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    // The ellipsis of the extended description (double click on its column).
    void DBGrid1EditButtonClick(QObject *Sender);
    void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);
    // The four figures of the page "Stocks" for the current line's article.
    void MostrarStocksLinea();
    void PageControlPieChange();
    void TitulosMoneda();

    // ---- Validation (PedipediValidacion.cpp).
    // The control being left, or none for the whole record before a post; false stops it.
    bool ValidacionDatosOK(QObject *Sender) override;
    // The field's value is one of its column's pick list (Grid none: any column).
    bool ValorListaColumnaOK(QObject *Grid, const QString &Campo);
    // The items of the version column for the current line's article.
    void CargarVersionesArticulo();

    // ---- Line pricing (PedipediPrecios.cpp).
    void CalculoLineaPedido();
    // Posts one or two new lines of the article for the total quantity.
    void GenerarLineaRangosLoteOptimo(const QString &CodigoArticulo, double Cantidad);
    // The customer-article agreement from the line just posted (after-post of an ordinary
    // line); false when the rest of the line's after-post is to be skipped.
    bool GenerarEspecificacionLinea();

    // ---- What follows a change of an ordinary line (PedipediPortes.cpp): the eco-tax lines
    // from 9000, the carriage type and amount, the net weight. The last two do nothing while an
    // offer import runs.
    void CalculaLineasImpuestoEcologico();
    void CalculoPortes();
    void CalculoPesoNeto();

    // ---- Commands on the whole order (PedipediComandos.cpp).
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    Q_INVOKABLE void CambiarelEstadoaTodaslasLneasnoTerminadas1Click(QObject *Sender);
    Q_INVOKABLE void CambiarlaFechadeEntregaaTodaslasLneas1Click(QObject *Sender);
    Q_INVOKABLE void pbAplicar_PromocionesClick(QObject *Sender);

    // ---- Virtual point of sale (PedipediTPVVirtual.cpp).
    Q_INVOKABLE void pbDinero_SolicitarPagoTPVVirtualClick(QObject *Sender);
    // The indicator's colour and the page's visibility (every data change of the header).
    void ActualizarTPVVirtual();
    // The payment-state query when the page "TPV Virtual" becomes active.
    void ConsultarPagoTPVVirtual();

    // ---- Documents and commands of later stages (PedipediDocumentos.cpp).
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirDirectoClick(QObject *Sender);
    Q_INVOKABLE void pbMailing_EnviarEMailClick(QObject *Sender);
    Q_INVOKABLE void GenerarMensajeEDIORDRSP1Click(QObject *Sender);
    Q_INVOKABLE void ConsultaBuzonFTP1Click(QObject *Sender);
    Q_INVOKABLE void pb_QBXClick(QObject *Sender);
    Q_INVOKABLE void pbWord_RevisarDocumentoClick(QObject *Sender);
    Q_INVOKABLE void pbBorrar_DocumentoWordClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    Q_INVOKABLE void LanzarOrdenFabricacion1Click(QObject *Sender);
    Q_INVOKABLE void IntroduccionEstructurasVariables1Click(QObject *Sender);
    Q_INVOKABLE void AccesoDisponibilidadComponentes1Click(QObject *Sender);
    Q_INVOKABLE void VerDetalleCantidadEnviada1Click(QObject *Sender);
    Q_INVOKABLE void VerDetalleCantidadPedidaProveedor1Click(QObject *Sender);

    // ---- Offer lines into the order (PedipediImportacionOfertas.cpp).
    // "Importar ofertas a cliente": the lines chosen in TfPEDIIOFE go into the order on screen
    // or into a new order made from the first chosen offer; each offer line gets its chosen
    // state in the same unit of work as its order line.
    Q_INVOKABLE void ImportarOfertasCliente1Click(QObject *Sender);

    // ---- Parameters as text (PedipediCabecera.cpp).
    // The order parameters (PARAPEDI) and the general ones (PARAGENE).
    static QString ParametroPedido(const char *Campo);
    static QString ParametroGeneral(const char *Campo);
    // Articles are kept by version (PARAALMA.ControlVersion).
    static bool ControlVersiones();
    // The current header's number, 0 without one.
    int NumeroPedido() const;

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroRegistro"); }
    QString TituloNumero() const override { return QStringLiteral("N.Registro"); }
    bool NumeracionPorSeries() const override;
    int NuevoNumeroSerie(int Serie) override;
    void EliminarDocumento() override;
    void InsertarLinea() override;
    void Table2BeforeInsert() override;
    void DataSourceStateChange() override;
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;
    QString ConfirmacionEliminacionMultiple() const override
    {
        return QStringLiteral("No se podrán eliminar los pedidos parcial o totalmente servidos. ¿Desea continuar de todos modos?");
    }

private:
    // Every event of the tables, sources, controls and menus bound to its handler: the one place.
    void ConectarEventos();
    void EnlazarControles();
    void CrearColumnas();
    void CrearComandos();
    void CrearMenuObservaciones();
    void FormCreate();
    void RefrescarCabecera();
    // The ordinary lines (below 9000) posted again after a change of the header.
    void RegrabarLineas();
    bool m_regrabandoLineas = false;
    // A new order numbered Numero from the offer's header; false when it could not be stored.
    bool CrearPedidoDesdeOferta(int Numero, int NumeroOferta);
    // The order line of one chosen offer line (none for "Denegada") and the offer line's new
    // state, in one unit of work; false when either was refused (nothing then written).
    bool IncorporarLineaOferta(TDataSet *LineaOferta, TDataSet *Elegida);

    Ui::TfPEDIPEDI *ui;
};
