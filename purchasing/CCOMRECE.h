#pragma once
// TfCCOMRECE: the entry of goods receipts "Introducción de Registros de Entrada (Recepciones)".
// A receipt is one header of ENTRADA, shown one at a time with its supplier, delivery note,
// reception address, discounts, currency, carriage and remarks, and its lines of LENTRADA in the
// grid. A new receipt takes the highest number plus one; a post refused for a number another
// workstation took meanwhile is renumbered and the user told the new number. Every posted line
// becomes a stock entry movement. A header post and whatever it rewrites (its lines after a change
// of date, time or supplier, its movements after a change of exchange rate, its accounting entry)
// are one unit of work, and so are a receipt's deletion with its lines and their movements.
// Navigation, the "&Ficha" menu, the key edit and the zoom are those of every document form
// (TFormularioDocumento).
//
// Files: CCOMRECE.cpp (controls, creation, optional columns, the form's own commands and the
// posting of header and lines), CCOMRECECabecera.cpp (the header: new header, supplier and
// currency, totals, edit guard, after-post, deletion), CCOMRECEValidacion.cpp (the field checks
// of header and lines), CCOMRECELineas*.cpp (the lines: completion, posting, stock movements,
// eco-tax lines, deletion, the grid's search aids).
#include "genew/dialogos/FormularioDocumento.h"
#include "platform/db/DbTypes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;
class TColumn;
class TDataSet;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TField;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TLabel;
class TMenuItem;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfCCOMRECE;
}

class TfCCOMRECE : public TFormularioDocumento
{
    Q_OBJECT
public:
    explicit TfCCOMRECE(QObject *Owner = nullptr);
    ~TfCCOMRECE() override;

    // ---- Data sets: the look-ups (the headers Table1/DataSource1 and their lines
    // Table2/DataSource2 are the base's).
    TKRMTable *Proveedor = nullptr, *Moneda = nullptr, *DirRecepcion = nullptr, *Transporte = nullptr, *FPago = nullptr,
              *NAlmacen = nullptr;
    TKRMDataSource *DSProveedor = nullptr, *DSMoneda = nullptr, *DSDirRecepcion = nullptr, *DSTransporte = nullptr,
                   *DSFPago = nullptr;
    // The work reports (PARTE) and the material reports of manufacturing orders (PARTMAT) and
    // of work orders (PARTMATF) written for lines of those orders.
    TKRMTable *Parte = nullptr, *ParteMat = nullptr, *ParteMatF = nullptr;

    // ---- Controls.
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr, *PanelLineas = nullptr, *PanelPie = nullptr,
           *PanelTotales = nullptr;
    TSpeedButton *pbImportar2_Pedido = nullptr, *pbImportar = nullptr, *pbExportar = nullptr,
                 *pbImportar3_TESKANET = nullptr, *pbImprimir_ConDialogo = nullptr, *pbImprimir2_Inspecciones = nullptr,
                 *pbImprimir3_Etiquetas = nullptr, *pbAccederA_InformeInspeccion = nullptr,
                 *pbImprimir4_Facturar = nullptr, *pbGrid_Zoom = nullptr;
    TLabel *LabelNumeroRegistro = nullptr, *LabelDestino = nullptr, *LabelDestino2 = nullptr,
           *LabelCodigoDireccionRecepcion = nullptr, *LabelQBX = nullptr;
    TDBEdit *EditNumeroRegistro = nullptr, *EditFecha = nullptr, *EditHora = nullptr, *EditCodigoProveedor = nullptr,
            *EditNumeroAlbaran = nullptr, *EditNuestroPedido = nullptr, *EditDestino = nullptr, *EditDestino2 = nullptr,
            *EditCambio = nullptr;
    TDBEdit *EditDtoComercial = nullptr, *EditDtoEspecial = nullptr, *EditDtoPPago = nullptr,
            *EditRgoFinanciacion = nullptr, *EditImporteEmbalaje = nullptr, *EditImportePortes = nullptr,
            *EditPorcentajeIVAPortes = nullptr, *EditPorcentajeRECPortes = nullptr, *EditTipoEmbalaje = nullptr,
            *EditNumeroBultos = nullptr, *EditPesoNeto = nullptr, *EditPesoBruto = nullptr,
            *EditImporteAnticipo = nullptr;
    TDBComboBox *EditTipoPortes = nullptr;
    TDBLookupComboBox *EditNombreProveedor = nullptr, *EditCodigoFPago = nullptr, *EditCodigoMoneda = nullptr,
                      *EditCodigoTransporte = nullptr, *EditCodigoDireccionRecepcion = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    // The totals shown (the header's calculated fields, read-only).
    TDBEdit *EditImporteDtoComercial = nullptr, *EditImporteDtoEspecial = nullptr, *EditImporteDtoPPago = nullptr,
            *EditImporteRgoFinanciacion = nullptr, *EditSubtotal = nullptr, *EditBaseImponible = nullptr,
            *EditImpuestos = nullptr, *EditTotalRegistro = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *PagDescuentos = nullptr, *PagTransporte = nullptr, *PagMoneda = nullptr, *PagFormaPago = nullptr,
            *PagObservaciones = nullptr, *PagStocks = nullptr;
    // The page "Stocks" of the current line's article.
    TDBEdit *EditDisponible = nullptr, *EditPteEnviar = nullptr, *EditPteRecibir = nullptr;
    TSpeedButton *pbVer_DesglosePendienteEnviar = nullptr, *pbVer_DetallePendienteRecibir = nullptr;
    // The grid's pop-up items of labels and lots (besides the base's restore item).
    TMenuItem *InicializarlaListadeEtiquetasdeRecpecin1 = nullptr, *AgregarlasEtiquetasdelaLneaalaLista1 = nullptr,
              *AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1 = nullptr, *DuplicarLineaNumerosLote = nullptr;

    // ---- Working state (kept across the events of header and lines).
    QString IndiceMaestro = QStringLiteral("NumeroRegistro");
    // Cost base of the line's article before a line post.
    double PrecioBase = 0;
    // Set while the purchase-order import or the text-file import runs.
    bool EsImportacionPedidos = false;
    bool EsImportacionDatos = false;
    // The stored CodigoArticulo, Destino and NumeroMovimiento of the line being posted.
    Variant DatosAntTable2;
    // Height of the lines panel at creation (the grid zoom gives it back).
    int PanelLineasHeight = 0;
    // State of the header or line before its last post.
    TDataSetState EstadoAnterior = TDataSetState::dsInactive;
    // Header values kept when a header edit or deletion began; line values likewise, with the
    // key of that line to return to after a deletion.
    Variant DatosAnteriores;
    Variant DatosAnteriores2;
    Variant ClaveAnterior2;
    QString ModalidadPorDefectoImportacionPedidos;
    // The header date the lines' stock and production records were written with, while the
    // header re-posts its lines after a change of date.
    QString FechaAnt;
    // The reception label list (its stored range selection).
    QString ListaEtiquetasRecepcion;
    // Set while the header re-posts its lines.
    bool HayQueModificarLinea = false;
    // The lines' stock texts may be computed.
    bool PermitirTable2CalcFields = false;
    // The receipt and the next line number an append's check read, for the new line it then
    // starts (read again when the append starts on another receipt); 0 when none is pending.
    int RegistroLineaPrevista = 0;
    int LineaPrevista = 0;
    // The number the last append gave its new line, and the last line this form added to a
    // receipt with that number, posted in a unit of work of its own that ended well: the next
    // append on that receipt follows it without reading the receipt's lines (a line another
    // workstation added meanwhile makes the key refuse the post, and the append after that
    // reads them); 0 when none is known. Used once, and forgotten on any other change of lines.
    int LineaAgregada = 0;
    int RegistroUltimaLineaAgregada = 0;
    int UltimaLineaAgregada = 0;
    // The decimals of the receipt's currency, read once while the form stays on the receipt
    // (read again when it moves to a receipt or posts the header); -1 when not read.
    int MonedaDecimalesLeidos = 0;
    int DecimalesMonedaLeidos = -1;
    int DecimalesMonedaRegistro(int CodigoMoneda);
    // The consignment switch of the article the line's checks read, for the transfers of the
    // post that ran them; cleared when the post begins and once the transfers took it.
    QString ArticuloTraspasoLeido;
    QString TraspasoConsignacionLeido;
    bool TraspasoLeido = false;
    // The new line goes to the database without expiry: nothing to empty after its post.
    bool CaducidadVaciaEscrita = false;

    // ---- Commands and posting (CCOMRECE.cpp).
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    // Posts the header or the line, whichever data set Sender is.
    Q_INVOKABLE void GrabarDatos(QObject *Sender);
    // The commands for editing (true) or browsing (false).
    void ActualizarBotones(bool Edicion);
    // The key edit.
    void EditNumeroRegistroChange(QObject *Sender);
    void EditNumeroRegistroExit(QObject *Sender);
    // A double click on a destination edit: the search on its table.
    void EditDestinoDblClick(QObject *Sender);
    // Entering the line grid posts the header and, on a receipt without lines, appends line 1.
    void DBGrid1Enter(QObject *Sender);
    void DBGrid1ColExit(QObject *Sender);
    // Ctrl+Delete deletes the current line after a question; every other key is the grid's.
    void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) override;
    Q_INVOKABLE void Table1BeforePost();
    Q_INVOKABLE void Cerrar1Click(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);

    // ---- Header (CCOMRECECabecera.cpp).
    Q_INVOKABLE void Table1NewRecord();
    Q_INVOKABLE void Table1BeforeEdit();
    Q_INVOKABLE void Table1AfterPost();
    Q_INVOKABLE void Table1BeforeDelete();
    Q_INVOKABLE void Table1AfterDelete();
    Q_INVOKABLE void Table1AfterScroll();
    Q_INVOKABLE void Table1CalcFields();
    // A header field changed (none: the whole record).
    void DataSource1DataChange(TField *Field);
    void EditCodigoProveedorExit(QObject *Sender);
    void EditCodigoMonedaClick(QObject *Sender);
    void DSMonedaDataChange(TField *Field);
    void EditDtoComercialExit(QObject *Sender);
    void EditDtoEspecialExit(QObject *Sender);
    void EditDtoPPagoExit(QObject *Sender);
    void EditRgoFinanciacionExit(QObject *Sender);
    void EditImporteEmbalajeExit(QObject *Sender);
    void EditImportePortesExit(QObject *Sender);
    void EditPorcentajeIVAPortesExit(QObject *Sender);
    void EditPorcentajeRECPortesExit(QObject *Sender);
    // Copies the supplier's defaults into the header being edited or inserted; false after
    // "¡ No existe el Proveedor !".
    bool AsignarDatosProveedor();

    // ---- Field checks (CCOMRECEValidacion.cpp).
    // The header's checks while it is edited or inserted, else the current line's; Sender the
    // asking control (none before a post), Campo the line field (none: every check).
    bool ValidarDatosEntrada(QObject *Sender, TField *Campo);
    // The warehouse a received article goes to while reception inspections are on.
    QString AlmacenEntradaSegunGamas(const QString &CodigoArticulo);

    // ---- Lines (CCOMRECELineas*.cpp).
    void Table2BeforeInsert() override;
    void Table2NewRecord();
    // True while "Agregar" adds a copy of the record the cursor is on.
    bool AgregaConDuplicacion() const;
    void Table2CodigoArticuloChange(TField *Sender);
    void Table2CantidadChange(TField *Sender);
    void Table2PrecioChange(TField *Sender);
    void Table2Dto1Change(TField *Sender);
    void Table2Dto2Change(TField *Sender);
    void Table2Dto3Change(TField *Sender);
    void Table2BeforeEdit();
    void Table2BeforePost();
    void Table2AfterPost();
    void Table2AfterCancel();
    void Table2BeforeDelete();
    void Table2AfterDelete();
    void DBGrid1DblClick(QObject *Sender);
    // Fills the current line from its article, quantities, prices and discounts.
    void CompletarLineaEntrada();
    // The stock panels of the current line's article.
    void MostrarStocksArticulo();
    // The line's stock texts (Disponible, PteEnviar, PteRecibir), only while they may be
    // computed and can be seen; the unit text stays empty.
    void Table2CalcFields();

    // ---- Receiving purchase-order lines (CCOMRECEPedidos.cpp).
    Q_INVOKABLE void pbImportar2_PedidoClick(QObject *Sender);
    // One pass: a new receipt (Nuevo) or lines added to the one shown; false when the operation
    // ends here (nothing picked, a refused answer, or a unit of work that was already open).
    bool ImportarPasadaPedidos(bool Nuevo);

    // ---- The documents and processes that follow a receipt (CCOMRECEComandos.cpp): its
    // printed document, its labels and the stored label list, its inspection reports, its
    // invoice, the text file ENTRADA.TXT and the platform's delivery notes.
    Q_INVOKABLE void pbImprimir_ConDialogoClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir3_EtiquetasClick(QObject *Sender);
    Q_INVOKABLE void InicializarlaListadeEtiquetasdeRecpecin1Click(QObject *Sender);
    Q_INVOKABLE void AgregarlasEtiquetasdelaLneaalaLista1Click(QObject *Sender);
    Q_INVOKABLE void AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1Click(QObject *Sender);
    Q_INVOKABLE void pbImprimir2_InspeccionesClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_InformeInspeccionClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir4_FacturarClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    Q_INVOKABLE void pbImportar3_TESKANETClick(QObject *Sender);
    // Whether the receipt's inspection reports go per line: one line, or lines of different
    // articles; false when every line carries the same article or there are none. The current
    // line stays current.
    bool InformesPorLinea();
    // The receipt shown (0 for none).
    int NumeroRegistroActual() const;

    // ---- The lines grid's aids (CCOMRECERejilla.cpp).
    void EnlazarRejilla();
    // The stock figures can be seen: the footer shown on the page "Stocks".
    bool StocksVisibles() const;
    void PageControl1Change();
    void CargarVersionesArticulo();
    void PopupMenu1Popup(QObject *Sender);
    void DuplicarLineaNumerosLoteClick(QObject *Sender);
    void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);
    void DBGrid1EditButtonClick(QObject *Sender);
    void DBGrid1Exit(QObject *Sender);

private:
    // Line steps of a post or a deletion.
    bool EliminarMovimientoLinea();
    bool InsertarMovimientoLinea();
    bool TraspasarComponentesConsignacion();
    bool EliminarMovimientosConsignacion();
    bool RegenerarLineasImpuestoEcologico();

    // ---- Line post and deletion: their unit of work and production links
    // (CCOMRECELineasGrabacion.cpp, CCOMRECELineasEliminacion.cpp, CCOMRECEProduccion.cpp).
    // The line's post or deletion opened the unit of work it runs in.
    bool m_unidadPropiaLinea = false;
    // Ends a line post after a failed step: the message (when any), the unit of work marked
    // failed and, when the post opened it, ended without its changes; the post is aborted.
    [[noreturn]] void AbortarGrabacionLinea(const QString &Mensaje);
    // The header read again for its totals, the current line kept. SoloLinea: no other line
    // of the receipt changed, and only the current one is read again with the header.
    void RefrescarTotalesRegistro(bool SoloLinea = false);
    // The production reports of the line being posted (undoing those of the stored line in
    // an edit) and of the line being deleted; false when a step failed.
    bool EnlazarProduccionLinea(bool Edicion);
    void DesenlazarProduccionLinea();
    bool RegistrarParteOperacionExterna();
    bool EliminarParteOperacionExterna();
    bool RegistrarConsumoOrdenFabricacion();
    bool EliminarConsumoOrdenFabricacion();
    bool RegistrarConsumoOrdenTrabajo();
    bool EliminarConsumoOrdenTrabajo();
    // What the reports take from the line: its quantity (the purchase unit's when the article
    // has one), its amount in the company's currency, the date of the reports the stored line
    // wrote, and the stored line itself (Null when it is not stored).
    double CantidadProduccionLinea(double Cantidad, double Cantidad2) const;
    double ImporteProduccionLinea(double Importe) const;
    TDateTime FechaPartesAnteriores() const;
    Variant LineaGuardada() const;

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroRegistro"); }
    QString TituloNumero() const override { return QStringLiteral("Nº Registro"); }
    void EliminarDocumento() override;
    void DataSourceStateChange() override;
    QString ConfirmacionEliminacionMultiple() const override
    {
        return QStringLiteral("No se eliminarán las entradas con Inspecciones asociadas que están Cumplimentadas ni aquellas que "
                              "tengan facturas asociadas. \r\n¿Desea continuar de todos modos?");
    }
    // Receipts take no line inserted between others.
    void InsertarLinea() override {}

private:
    void EnlazarControles();
    void CrearCampos();
    void CrearColumnas();
    void EnlazarEventos();
    void FormCreate();
    // The optional columns and the destination edits by the parameters.
    void OcultarColumnasOpcionales();
    void ColocarDestinos();

    // The supplier whose defaults the header just took from a change of the field, so that
    // leaving the edit does not take them (and say its warnings) twice; -1 for none.
    qint64 m_proveedorAsignado = -1;

    Ui::TfCCOMRECE *ui;
};
