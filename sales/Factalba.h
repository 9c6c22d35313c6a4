#pragma once
// TfFACTALBA: the entry of delivery notes to customers, "Introducción de Albaranes". A note is
// one header of ALBARAN with its lines of LALBARAN in the grid and its totals at the foot. A
// new note takes the highest number plus one, or, with notes numbered by series, the next
// number of the series typed in the number edit. Each header post (with the re-post of its
// lines after a change of date, time, customer, exchange rate or consignment warehouse) and
// each deletion of a whole note runs in one unit of work of the company database.
// Navigation, the "&Ficha" menu, the number edit and the zoom are those of every document form
// (TFormularioDocumento).
//
// Files: Factalba.cpp (creation, controls, columns, the wiring of the events, number and
// series, posting, deletion of a note, totals), FactalbaCabecera.cpp (the header's checks and
// the customer's data), FactalbaLineas.cpp (a line's entry, checks and pricing), FactalbaLotes.cpp
// (the choice of a line's lots), FactalbaRejilla.cpp (the grid's drawing),
// FactalbaStocks.cpp (the "Stocks" page),
// FactalbaGrabacionLineas.cpp (a line's post and deletion), FactalbaPedidos.cpp (the import
// of customer-order lines), FactalbaAvisos.cpp (the import of service notices),
// FactalbaEnvio.cpp (the sending to the document platform), FactalbaFacturacion.cpp (invoicing
// the note on screen), FactalbaDuplicacion.cpp (plain and negative copies of a note),
// FactalbaIntercambio.cpp (the exchange file), FactalbaFacturados.cpp (the transport and
// observations pages and the changes allowed on invoiced notes).
#include "sales/FormularioDocumentoVenta.h"
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"
#include "sales/Factmodu.h"

#include <QString>
#include <QStringList>

class TDataSet;
class TDBEdit;
class TField;
class TDBComboBox;
class TDBLookupComboBox;
class TDBMemo;
class TMenuItem;
class TPopupMenu;
class TEdit;
class QBoxLayout;
class QTabWidget;
class QWidget;
class TColumn;
class QRect;
class TKRMDataSource;
class TKRMTable;
class TKRMQuery;
class TLabel;
class TMenuItem;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfFACTALBA;
}

class TfFACTALBA : public TFormularioDocumentoVenta
{
    Q_OBJECT
public:
    explicit TfFACTALBA(QObject *Owner = nullptr);
    ~TfFACTALBA() override;

    // ---- Data sets: the look-ups (the headers and their lines are the base's Table1/Table2).
    TKRMTable *Direccion = nullptr, *Agente = nullptr, *FPago = nullptr, *Transporte = nullptr, *NAlmacen = nullptr,
              *Agrpcion = nullptr, *Moneda = nullptr, *NAlmacenEntrada = nullptr, *ResponsableCuenta = nullptr;
    TKRMDataSource *DSDireccion = nullptr, *DSAgente = nullptr, *DSFPago = nullptr, *DSTransporte = nullptr,
                   *DSNAlmacen = nullptr, *DSAgrpcion = nullptr, *DSMoneda = nullptr, *DSNAlmacenEntrada = nullptr,
                   *DSResponsableCuenta = nullptr;

    // ---- Controls.
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr, *PanelPie = nullptr;
    TSpeedButton *pbGrid_Zoom = nullptr, *pbGenerar_Recibos = nullptr, *pbImprimir3_Facturar = nullptr, *pbDeCA = nullptr;
    // Down: a complete line check asks before taking a lot with pending inspections.
    TSpeedButton *pbActivar_ComprobarInspecciones = nullptr;
    // The quality certificates of the current line or of the whole note (FactalbaCertificados.cpp).
    TSpeedButton *pbImprimir5_CertificadosCalidad = nullptr;
    TLabel *LabelNumeroAlbaran = nullptr;
    TDBEdit *EditNumeroAlbaran = nullptr, *EditFecha = nullptr, *EditHora = nullptr, *EditCodigoCliente = nullptr,
            *EditNombre = nullptr, *EditSuPedido = nullptr, *EditCIF = nullptr, *EditCambio = nullptr, *EditCodigoPais = nullptr,
            *EditCodigoEntidad = nullptr, *EditCodigoSucursal = nullptr, *EditDigitosControl = nullptr, *EditNumeroCuenta = nullptr,
            *EditCodigoIBAN = nullptr, *EditCodigoSWIFT = nullptr, *EditPlazoEntrega = nullptr, *EditDatosEDI = nullptr;
    TDBLookupComboBox *EditCodigoFPago = nullptr, *EditCodigoMoneda = nullptr;
    TEdit *EditSubtotal = nullptr, *EditBaseImponible = nullptr, *EditImpuestos = nullptr, *EditTotalAlbaran = nullptr;

    // ---- Working state.
    QString IndiceMaestro = QStringLiteral("NumeroAlbaran");
    // The freight type last taken from the customer or the general parameters.
    QString TipoPortes;
    TTotalesAlbaran TotalesAlbaran;
    // The header's and the line's values kept when an edit or delete began.
    Variant DatosAnteriores, DatosAnteriores2;
    Variant ClaveAnterior2;
    TDataSetState EstadoAnterior = TDataSetState::dsInactive, EstadoAnterior2 = TDataSetState::dsInactive;
    // "SI", "NO" or empty: whether the lines are recalculated after a header change.
    QString ForzadoRecalculoLineasAlbaran;
    // The header post is re-posting every ordinary line.
    bool HayQueModificarLinea = false;
    // Flags of the feature commands (imports, duplication, edits allowed on invoiced notes).
    bool EsImportacionPedidos = false, EsNuevoAlbaran = false, EsImportacionDatos = false, EsImportacionOT = false,
         EsDuplicacionAlbaran = false, ModificandoDescripcionAmpliada = false, ModificandoObservaciones = false;
    int NumeroOrdenSinValorar = 0;

    // ---- Posting.
    // Posts Table1 or Table2, whichever is given, when it is being edited. A new line is
    // followed at once by the next one. A line post refused because another workstation took
    // its number, or changed or deleted the line, gives up the line with "¡ El registro ya
    // existe !" or "¡Imposible modificar el registro!…" and marks an open unit of work failed.
    Q_INVOKABLE void GrabarDatos(TDataSet *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    // The one validation of the form (Sender: the control being left, none before a post).
    bool ValidacionDatosOK(QObject *Sender) override;

    // ---- Header's checks and customer data (FactalbaCabecera.cpp).
    // The header branch of the validation.
    bool ValidacionCabeceraOK(QObject *Sender);
    void EditCodigoClienteExit(QObject *Sender);
    // Leaving a bank edit: the validation with that control; a refusal keeps the focus there.
    void EditBancoExit(QObject *Sender);
    // The look-ups by double click on the customer, country and bank edits (the header is put
    // in edit state first).
    void BuscarDatosDBEdit(QObject *Sender);
    // The customer's shipping addresses ("Envio") in Direccion.
    void AbrirDireccionesEnvio();
    // Copies the chosen shipping address (CodigoDireccionEnvio) into the header.
    void AsignarDireccionEnvio();
    // A header field watched for a booked shipment was changed.
    void CampoEnvioCambiado(const QString &Campo);
    // Leaving the delivery term: the validation with it (a refusal keeps the focus there); a new
    // note goes on in the lines grid.
    void EditPlazoEntregaExit(QObject *Sender);
    // The EDI data (vehicle, arrival date and time) in the name-value editor.
    void EditDatosEDIDblClick(QObject *Sender);
    // A currency chosen in the look-up: its exchange rate into the header, which is saved at
    // once when it was being edited.
    void EditCodigoMonedaClick(QObject *Sender);
    // The price and amount columns titled with the abbreviation of the note's currency.
    void TitulosMoneda();
    static QStringList CamposEnvio();

    // ---- Line entry (FactalbaLineas.cpp).
    void Table2NewRecord();
    void Table2BeforeEdit();
    void Table2AfterCancel();
    // The line's calculated field SuPedido: the customer's reference of the order it serves.
    void Table2CalcFields();
    // The lines branch of the validation (Sender: the grid, none before a post).
    bool ValidacionLineaOK(QObject *Sender);
    // Recomputes the current line from the customer's sale conditions, by the grid's column and
    // the recalculation mode (ForzadoRecalculoLineasAlbaran).
    void CalculoLineaAlbaran(QObject *Sender);
    // The grid's current column, when it is Campo's and has a pick list, holds one of its items.
    bool ValidacionPickListOK(QObject *Grid, const QString &Campo);
    // The version pick list of the current line's article.
    void CargarVersionesArticulo();
    void DataSource2DataChange(TField *Campo);
    // Entering the lines grid: a header being inserted or edited is saved first, as the accept
    // command saves it, and stays on screen, the issuing warehouse's column selected (the
    // article's when that one is hidden); a header its checks refuse keeps the focus off the
    // grid. A note without lines then starts its first one.
    void DBGrid1Enter(QObject *Sender);
    void DBGrid1Exit(QObject *Sender);
    void DBGrid1ColExit(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    // The extended description, reached by a double click on its column: read-only on an
    // invoiced line.
    void DBGrid1EditButtonClick(QObject *Sender);
    // Ctrl+Del: the current line deleted after the question; a failure is told with its reason.
    void EliminarLinea() override;

    // Invoiced lines in red, eco-fee lines on money green, the quantities with their units
    // (FactalbaRejilla.cpp).
    void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);

    // ---- The foot page "Stocks" (FactalbaStocks.cpp).
    QTabWidget *PageControlPie = nullptr;
    QWidget *TabStocks = nullptr;
    TEdit *EditDisponible = nullptr, *EditPteEnviar = nullptr, *EditPteRecibir = nullptr;
    // Empties the three stock texts and, when the page is visible without zoom, fills them for
    // the current line's article (the available one red when short).
    void MostrarStocksArticulo();
    // Another foot page became the current one: on "Stocks", a line being edited is posted
    // (its errors ignored) or else the lines are read again; then the texts are shown.
    void PaginaPieCambiada();

    // ---- Lots (FactalbaLotes.cpp).
    // The lots with stock offered for the current line: one chosen goes into the line, several
    // replace the line by one new line per lot, each with its lot's quantity.
    void SeleccionarNumerosLote();
    // Makes the grid column of the field the selected one, when it is shown; false when not.
    bool SeleccionarColumnaLinea(const QString &Campo);

    // ---- Line posting and deletion (FactalbaGrabacionLineas.cpp).
    void Table2BeforePost();
    void Table2AfterPost();
    void Table2BeforeDelete();
    void Table2AfterDelete();
    // Rebuilds the note's eco-fee lines (from 9000) for a domestic customer.
    void GenerarLineasImpuestoEcologico();
    // Adds ("Insertar") or removes ("Eliminar") the note line in the delivery list of the work
    // order the reference names ("OT:"); a list that cannot be written marks an open unit of
    // work failed.
    void ActualizarAlbaranesOrdenTrabajo(const QString &Referencia, int Albaran, const QString &Operacion, int Linea);

    // ---- Import of customer-order lines (FactalbaPedidos.cpp).
    TSpeedButton *pbImportar2_Pedido = nullptr;
    // "Cliente" or "Articulo-Cantidad": the picker's way of choosing, kept between imports.
    QString ModalidadPorDefectoImportacionPedidos;
    // The series typed for the last new note of an order import, offered for the next one.
    QString SerieAnterior;
    Q_INVOKABLE void pbImportar2_PedidoClick(QObject *Sender);
    // Takes the next lot of an order line being served from Lotes (lines "lot;quantity;expiry;
    // warehouse", CR LF between them): a lot that fits in what is still to serve (ACantidad
    // minus Servido) is taken whole and leaves the list; a larger one gives what is still to
    // serve and stays in the list with its excess and the default warehouse. False, with
    // nothing taken, when the list is empty or everything is served.
    static bool SiguienteLote(QString &Lotes, double &Servido, double ACantidad, const QString &AlmacenDefecto,
                              const QString &Articulo, QString &Lote, QString &Almacen, double &Cantidad);

    // ---- Work orders and component lines (FactalbaOrdenesTrabajo.cpp).
    // The line menu's "&Importar una Orden de Trabajo": the chosen order valued in the proposal
    // and its rows written as lines in one unit of work; the order closed afterwards on request.
    TMenuItem *Lineas1 = nullptr, *ImportarunaOrdendeTrabajo1 = nullptr;
    Q_INVOKABLE void ImportarunaOrdendeTrabajo1Click(QObject *Sender);
    // One line per component of the current line's article route, for its quantity.
    TSpeedButton *pbAgregar2_Componentes = nullptr;
    Q_INVOKABLE void pbAgregar2_ComponentesClick(QObject *Sender);

    // ---- Import of service notices (FactalbaAvisos.cpp).
    TSpeedButton *pbImportar3_AvisosSAT = nullptr;
    Q_INVOKABLE void pbImportar3_AvisosSATClick(QObject *Sender);

    // ---- Sending to the document platform (FactalbaEnvio.cpp).
    TSpeedButton *pbEnviar_QBX = nullptr;
    // After the question (default "NO"), the note sent as "Albaran" under the progress window;
    // the reason of a failed sending is shown.
    Q_INVOKABLE void pbEnviar_QBXClick(QObject *Sender);

    // ---- Invoicing the note on screen (FactalbaFacturacion.cpp).
    // After the checks and the question, the note invoiced in its series (a corrective note in
    // the series of corrective invoices the user chooses); the invoice is then mailed to a
    // customer with the instruction EMailEnvioFactura, or else shown in the invoice listing.
    // On an invoiced note the invoice of its first really invoiced line is offered instead.
    Q_INVOKABLE void pbImprimir3_FacturarClick(QObject *Sender);
    // Presets the quality certificates listing with the traceability of the current line, or
    // of every line, and opens it.
    Q_INVOKABLE void pbImprimir5_CertificadosCalidadClick(QObject *Sender);
    // The inspected documents that certify the article's lot, one a CRLF line, sorted without
    // repetitions: the orders that made it and the receipt lines of their components' lots, or
    // the receipt of the lot itself; empty when the customer does not want certificates of it.
    QString TrazabilidadCertificadoCalidad(const QString &Articulo, const QString &Lote);
    // ---- The documents of the note on screen (FactalbaDocumentos.cpp): the printed note, the
    // shipping labels, the packing list, the carrier expedition, the e-mail, the DeCA and the
    // notes from periodic receipts.
    TSpeedButton *pbTransportar_GenerarExpedicionTransporte = nullptr, *pbImprimir2 = nullptr, *pbImprimir_ConDialogo = nullptr,
                 *pbImprimir4_EtiquetasEnvio = nullptr, *pbAccederA_ListaEmpaque = nullptr, *pbMailing_EnviarEMail = nullptr;
    Q_INVOKABLE void pbTransportar_GenerarExpedicionTransporteClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir2Click(QObject *Sender);
    Q_INVOKABLE void pbImprimir_ConDialogoClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir4_EtiquetasEnvioClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_ListaEmpaqueClick(QObject *Sender);
    Q_INVOKABLE void pbGenerar_RecibosClick(QObject *Sender);
    Q_INVOKABLE void pbMailing_EnviarEMailClick(QObject *Sender);
    Q_INVOKABLE void pbDeCAClick(QObject *Sender);

    // ---- Copies of the note (FactalbaDuplicacion.cpp).
    TSpeedButton *pbDuplicar = nullptr, *pbDuplicar2_AlbaranNegativo = nullptr;
    // The note on screen copied under a new number, date and time (asked), its lines without
    // stock movements, invoices or order links and posted again for new movements; from
    // pbDuplicar2_AlbaranNegativo with every quantity, amount and charge negated. The whole copy
    // is one unit of work: a line that cannot be posted again leaves no copy.
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);

    // ---- The exchange file ALBARAN.TXT (FactalbaIntercambio.cpp).
    TSpeedButton *pbExportar = nullptr, *pbImportar = nullptr;
    // The notes the header table shows (as ranged and filtered) with all their lines.
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    // A file read back through the form's tables, then the risk warnings of the customer of
    // the note on screen.
    Q_INVOKABLE void pbImportarClick(QObject *Sender);

    // ---- The foot pages "Transporte" and "Observaciones" and the changes allowed on invoiced
    // notes (FactalbaFacturados.cpp).
    QWidget *TabTransporte = nullptr, *TabObservaciones = nullptr;
    TDBLookupComboBox *EditCodigoTransporte = nullptr, *EditCodigoReexpedidor = nullptr;
    TDBEdit *EditReexpedidor = nullptr, *EditPesoNeto = nullptr, *EditPesoBruto = nullptr, *EditNumeroBultos = nullptr,
            *EditVolumen = nullptr, *EditTipoEmbalaje = nullptr, *EditMarcasEmbalaje = nullptr;
    TDBComboBox *EditIncoterms = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    // The popup of the transport page, of the observations memo (its section headings and
    // "Modificar Observaciones"), and the line grid's item.
    TPopupMenu *MenuTransporte = nullptr, *MenuObservaciones = nullptr;
    TMenuItem *ModificarDatosdeTransporte1 = nullptr, *ModificarObservaciones1 = nullptr, *ModificarDescripcionAmpliada1 = nullptr;
    // The Incoterms the chooser offers.
    static const QStringList &ItemsIncoterms();
    // Each popup enables its modifying item only on a note with lines really invoiced (wholly
    // or partly).
    void MenuTransportePopup(QObject *Sender);
    void MenuObservacionesPopup(QObject *Sender);
    // After the confirmation, the transport data of the note edited in the record editor and
    // written back (a cancelled editor writes back the same values).
    Q_INVOKABLE void ModificarDatosdeTransporteClick(QObject *Sender);
    // After the confirmation, the observations edited in the memo viewer.
    Q_INVOKABLE void ModificarObservacionesClick(QObject *Sender);
    // After the confirmation, the current line's extended description edited in the memo
    // viewer; the line's rules stand aside (no movement or price is touched).
    Q_INVOKABLE void ModificarDescripcionAmpliadaClick(QObject *Sender);

    // ---- Header.
    void CampoClaveChange();
    void Table1NewRecord();
    void Table1BeforeEdit();
    void Table1BeforePost();
    void Table1AfterPost();
    Q_INVOKABLE void Table1BeforeDelete();
    Q_INVOKABLE void Table1AfterScroll();
    void Table1CalcFields();
    void DataSource1DataChange(TField *Campo);

    // The invoicing (PARAFACT) and warehouse (PARAALMA) parameters as text.
    static QString ParametroFacturacion(const char *Campo);
    static QString ParametroAlmacen(const char *Campo);
    // What a unit of work that could not be completed tells the user.
    inline static const QString TransaccionNoCompletada = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");
    // The current header's number, 0 without one.
    int NumeroAlbaran() const;

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroAlbaran"); }
    QString TituloNumero() const override { return QStringLiteral("Nº Albarán"); }
    QString TextoRangoClave() const override { return QStringLiteral("¡ El valor debe estar entre 1 y 9999999999 !"); }
    bool NumeracionPorSeries() const override;
    int NuevoNumeroSerie(int Serie) override;
    void EliminarDocumento() override;
    void DataSourceStateChange() override;
    void Table2BeforeInsert() override;
    QString ConfirmacionEliminacionMultiple() const override
    {
        return QStringLiteral("Los albaranes ya facturados no serán eliminados. ¿Desea continuar de todas formas?");
    }

private:
    // The number of the note an import writes: a new one (by series when the company numbers
    // so, the prompt offering Propuesta) or the note on screen. False when there is none.
    bool NumeroAlbaranImportacion(bool Nuevo, const QString &Propuesta, int &Numero, int &Serie);
    // One choice in the picker written into the note; true when the picker opens again.
    bool ImportarCicloPedidos();
    // The note on screen takes the first order's customer reference (kept only when equal) and
    // adds its weights, packages, freight and packing.
    void SumarPedidoAlAlbaran(int Pedido);
    // The new note from the order's header, with the sums of every order chosen.
    void CrearAlbaranDesdePedido(int Numero, int Pedido, bool VariosPedidos, const double Sumas[6]);
    // The note lines of one chosen order line, one per lot it is served from.
    void ImportarLineaPedido(TKRMQuery *Linea, TKRMTable *Elegida, bool Automaticos, QString &Lotes, const QString &AlmacenDefecto);
    bool EscribirLineaPedido(TKRMQuery *Linea, TKRMTable *Elegida, const QString &Almacen, const QString &Lote, double Cantidad,
                             bool Primera);
    void CrearBotonEnvioPlataforma();
    void CrearBotonesDocumentos();
    // The note on screen through the delivery-note listing, at once or with its dialog.
    void ImprimirAlbaranActual(bool Directamente);
    void CrearBotonesDuplicacion();
    void CrearBotonesIntercambio();
    void CrearPaginasFacturados();
    // The note on screen has lines with a real invoice.
    bool AlbaranConFacturas();
    // The copy made a fresh note and its ordinary lines posted again; false (said why) when a
    // statement or a line's post failed.
    bool CompletarCopiaAlbaran(int Copia, double Fecha, double Hora, int Numero, int FormaPago, const QString &ModalidadIVA,
                               bool Negativo);
    void CrearPaginaStocks(QBoxLayout *Disposicion);
    bool ComprobarLinea(QObject *Sender);
    // Warns when the line takes the customer's risk over its limit, or of unpaid receivables.
    void AvisoRiesgoCliente();
    // The work order an "OT:" reference names gives the line its article, descriptions,
    // quantity and price.
    void CopiarOrdenTrabajo(const QString &Referencia);
    void ConectarEventos();
    void EnlazarControles();
    void CrearColumnas();
    void FormCreate();
    // The ordinary lines (below 9000) posted again after a change of the header; false when one
    // of them could not be.
    bool RegrabarLineas();
    // Ends this post's unit of work: committed, or undone after the warning when it failed.
    void CerrarUnidadCabecera();
    bool m_unidadPropia = false;
    // One of the line fields named (";"-separated) differs from the kept values.
    bool HaCambiadoLinea(const QString &Campos);
    // Deletes the line's movements (with their assembly movements) before they are renewed.
    void EliminarMovimientosLinea();
    // The name=value lines that ask for the current line's stock movements.
    QString PeticionMovimiento() const;
    // The note's freight, packages and net weight, telling a refusal.
    void AsignarPortes(const QString &Opciones);
    // Posts the line being edited; a post that fails after its unit of work was opened ends
    // that unit without changes before the error goes on.
    void PostearLinea();
    // Ends the line post's own unit of work: committed, or undone (after the warning when
    // Avisar) when it failed or the post did not end.
    void CerrarUnidadLinea(bool Avisar);
    bool m_unidadLinea = false;
    // A whole note is being deleted: its lines' deletions leave the header alone.
    bool m_eliminandoAlbaran = false;
    // The line's extended description when its edit began (the kept values hold a memo only
    // as its display text).
    QString m_ampliadaAnterior;

    Ui::TfFACTALBA *ui;
};
