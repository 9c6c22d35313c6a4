#pragma once
// TfOCLIOFER: the entry of customer offers, "Introducción de Ofertas a Clientes". An offer is
// one header of OFERTA with its customer, shipping address, dates, commercial terms and
// totals, and its lines of LOFERTA in the grid. A new offer takes the next offer number of
// the customer-offers data module, or, with offers numbered by series, the next number of the
// series typed in the number edit. Every line is priced from its price type (tariff, supplier,
// last purchase, average, standard or the cost of its auxiliary route) with the benefit, its
// discounts and the offer's currency; after each line change the offer's state, freight terms
// and net weight follow. An offer can be duplicated as a new offer or as a revision that
// replaces it. Deleting an offer or a line takes the rows of the lines' auxiliary routes
// (RUTAAUX, OPERAUX, COMPOAUX, OPALTAUX, MARGNAUX) with it in one unit of work; inserting a
// line at a position moves the later lines and their route rows in one unit of work.
// Navigation, the "&Ficha" menu, the number edit and the zoom are those of every document
// form (TFormularioDocumento).
//
// Files: Ocliofer.cpp (creation, controls, columns, the form's own commands),
// OclioferCabecera.cpp (number and series, customer and shipping address, validation, posting
// and the rewrite of the lines, totals, the repair of route rows), OclioferLineas.cpp (new
// lines, validation, posting, deletion and insertion with their route rows, the grid),
// OclioferPrecios.cpp (repricing, freight terms, net weight, the customer-article
// agreement and the price carried to orders and delivery notes), OclioferDuplicacion.cpp
// (duplicate and revision), OclioferDocumentos.cpp (printing, e-mail, margins, documents and
// the commands of later stages).
// The route panel of the current line: OclioferRutasPanel.cpp (its tables, controls, columns
// and the wiring of every event, route row changes and guards), OclioferRutasRejillas.cpp (the
// time-entry mode, searches, memo editing and drawing), OclioferRutasValidacion.cpp (the checks of route rows, the route code's rename),
// OclioferRutas.cpp (creation, import, copy and deletion of routes), OclioferRutasFilas.cpp
// (new rows, posting, deletion of rows), OclioferRutasPortapapeles.cpp (copy and paste of
// operations and components), OclioferRutasCostos.cpp (costing, margin lines, simulator),
// OclioferRutasProduccion.cpp (route changes carried to the line's production route and
// manufacturing order), OclioferRutasExportacion.cpp (the route exported as a production route
// or a work-order template, its print, the offer sent to the document platform).
#include "sales/FormularioDocumentoVenta.h"
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QList>
#include <QString>
#include <QStringList>

class QTabWidget;
class TKRMDBGrid;
class TDataSource;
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
class TfOCLIOFER;
}

class TfOCLIOFER : public TFormularioDocumentoVenta
{
    Q_OBJECT
public:
    explicit TfOCLIOFER(QObject *Owner = nullptr);
    ~TfOCLIOFER() override;

    // ---- Data sets: the look-ups and the auxiliary route of the current line (the headers
    // and their lines are the base's).
    TKRMTable *Cliente = nullptr, *Agente = nullptr, *FPago = nullptr, *Transporte = nullptr, *Moneda = nullptr,
              *ResponsableCuenta = nullptr, *Margen = nullptr, *MotivoDeneg = nullptr, *Articulo = nullptr;
    TKRMDataSource *DSAgente = nullptr, *DSFPago = nullptr, *DSTransporte = nullptr, *DSMoneda = nullptr,
                   *DSResponsableCuenta = nullptr, *DSMargen = nullptr, *DSArticulo = nullptr, *DSDirccion = nullptr;
    TKRMTable *Direccion = nullptr;
    TKRMTable *Table11 = nullptr, *Table12 = nullptr, *Table13 = nullptr, *Table14 = nullptr, *Table15 = nullptr;
    TKRMDataSource *DataSource11 = nullptr, *DataSource12 = nullptr, *DataSource13 = nullptr, *DataSource14 = nullptr,
                   *DataSource15 = nullptr;

    // ---- Controls.
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr, *PanelPie = nullptr, *PanelRutas = nullptr;
    TSpeedButton *pbImportar = nullptr, *pbExportar = nullptr, *pbGrid_Zoom = nullptr, *pbDuplicar = nullptr,
                 *pbWord_RevisarDocumento = nullptr, *pbBorrar_DocumentoWord = nullptr, *pbRechazar_DenegarLineas = nullptr,
                 *pbEnviar_QBX = nullptr, *pbExcel_Exportar = nullptr, *pbImprimir2_DocumentosRutasAuxiliares = nullptr,
                 *pbMailing_EnviarEMail = nullptr, *pbImprimir = nullptr, *pbMaximizar = nullptr,
                 *pbVer_HistorialRevisionesOferta = nullptr, *pbAccederA_Margenes = nullptr,
                 *pbExportar2_RutaAuxiliar = nullptr;
    TLabel *LabelNumeroOferta = nullptr;
    TDBEdit *EditNumeroOferta = nullptr, *EditFechaOferta = nullptr, *EditFechaSolicitud = nullptr,
            *EditCodigoCliente = nullptr, *EditPersonaContacto = nullptr, *EditSuReferencia = nullptr,
            *EditDtoComercial = nullptr, *EditDtoEspecial = nullptr, *EditDtoPPago = nullptr,
            *EditRgoFinanciacion = nullptr;
    TDBLookupComboBox *EditCodigoFPago = nullptr, *EditCodigoDireccionEnvio = nullptr, *EditCodigoMoneda = nullptr,
                      *EditCodigoMargen = nullptr;
    TDBComboBox *EditTipoPortes = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    TEdit *EditSubtotal = nullptr, *EditBaseImponible = nullptr, *EditImpuestos = nullptr, *EditTotalOferta = nullptr,
          *EditNumeroOfertaSustituta = nullptr, *EditImporteMargenes = nullptr;
    QTabWidget *PageControlPie = nullptr;
    TMenuItem *ActualizarelPrecioCostodelaLnea1 = nullptr, *LanzarPedido1 = nullptr;

    // ---- The route panel: look-ups and second views of its tables.
    TKRMTable *Ruta = nullptr, *OperacionRuta = nullptr, *OperacionAltRuta = nullptr, *ComponenteRuta = nullptr;
    TKRMTable *Operacion = nullptr, *OpAlternativa = nullptr, *Componente = nullptr;
    TKRMTable *Proceso = nullptr, *Proveedor = nullptr, *Operario = nullptr, *ArticuloAux = nullptr;
    TKRMTable *MargenAux = nullptr, *LMargen = nullptr;

    // ---- The route panel: controls.
    TPanel *Panel3 = nullptr;
    TDBEdit *EditNumeroDocumento = nullptr, *EditCodigoRuta = nullptr, *EditDescripcion = nullptr,
            *EditFechaAprobacion = nullptr, *EditPrecioCosto = nullptr, *EditCantidadLote = nullptr;
    TDBComboBox *EditVersion = nullptr;
    TSpeedButton *pbNuevo_CrearRutaAuxiliar = nullptr, *pbEliminar2_RutaAuxiliar = nullptr, *pbImprimir3 = nullptr,
                 *pbRefrescar_Margenes = nullptr, *pbRefrescar_MargenesSimple = nullptr, *pbAplicar_Simular = nullptr;
    QTabWidget *PageControl3 = nullptr;
    QWidget *TabOperaciones = nullptr, *TabComponentes = nullptr, *TabOpAlternativas = nullptr,
            *TabTablaMargenes = nullptr, *TabMargenesSimples = nullptr, *TabSimulador = nullptr;
    TKRMDBGrid *DBGrid2 = nullptr, *DBGrid3 = nullptr, *DBGrid4 = nullptr, *DBGrid5 = nullptr, *DBGrid6 = nullptr;
    TDBEdit *EditDescripcionProceso = nullptr, *EditNombreOperario = nullptr, *EditPrecioOperaciones = nullptr,
            *EditPrecioComponentes = nullptr, *EditDescripcionProcesoAlt = nullptr, *EditNombreOperarioAlt = nullptr,
            *EditNumeroOperacionAlt = nullptr, *EditCodigoMargenRuta = nullptr, *EditDescripcionMargenRuta = nullptr,
            *EditPrecioMargenes = nullptr;
    TEdit *editCantidadSimulador = nullptr;
    TEdit *editOperacionesIntUni = nullptr, *editOperacionesExtUni = nullptr, *editComponentesUni = nullptr,
          *editSubtotalUni = nullptr, *editMargenUni = nullptr, *editTotalUni = nullptr;
    TEdit *editOperacionesIntTot = nullptr, *editOperacionesExtTot = nullptr, *editComponentesTot = nullptr,
          *editSubtotalTot = nullptr, *editMargenTot = nullptr, *editTotalTot = nullptr;
    // The copy and paste menu of the route pages and grids.
    TPopupMenu *PopupMenuAux1 = nullptr;
    TMenuItem *CopiarOperacionesyComponentes1 = nullptr, *PegarOperacionesyComponentes1 = nullptr,
              *PegarOperaciones1 = nullptr, *PegarComponentes1 = nullptr;

    // ---- The route panel: working state.
    // A route is being created by import: the line's cost is not refreshed after each row.
    bool ImportandoRutaAux = false;
    // Operations are being imported, or a time is being converted: no time-entry conversion.
    bool importandoOperaciones = false;
    bool convirtiendoTiempos = false;
    // The time-entry mode chosen ("Sexagesimal", "Centesimal", "Minutos"); empty: not asked yet.
    QString SexagesimalOCentesimal;
    // The route copied for pasting.
    QString NumeroDocumentoCopia, CodigoArticuloCopia, CodigoRutaCopia;
    // The user's consent to carry component changes to the production route and order of the
    // line: empty until asked, then "SI" or "NO" for as long as the form is open.
    QString ActualizarComponentesAuxEnRutaOF;
    // The state (edit or insert) of the operation, component or alternative table at its last post.
    TDataSetState EstadoAnterior = TDataSetState::dsInactive;
    // The values of the route row, operation, component and alternative when their editing began.
    Variant DatosAnteriores11, DatosAnteriores12, DatosAnteriores13, DatosAnteriores14;
    // The key of the operation, component and alternative to return to after a post or delete.
    Variant ClaveAnterior12, ClaveAnterior13, ClaveAnterior14;

    // ---- Working state.
    QList<double> TotalesOferta;
    QString MotivoGrabacion;
    bool EsInsercionLinea = false;
    bool EsImportacionDatos = false;
    Variant DatosAnteriores2, ClaveAnterior2;
    // Order lines waiting for the new price of the line just posted:
    // "order|line|quantity|dto1|dto2|dto3|currency".
    QStringList ListaPedidosPropagarPrecio;
    bool EliminandoTable1 = false;

    // ---- Commands (published: the kernel calls some of them by name).
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    // Posts the header, the line or a route table, whichever data set is given.
    Q_INVOKABLE void GrabarDatos(TDataSet *DataSet);
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbMailing_EnviarEMailClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_MargenesClick(QObject *Sender);
    Q_INVOKABLE void pbBorrar_DocumentoWordClick(QObject *Sender);
    Q_INVOKABLE void ActualizarelPrecioCostodelaLnea1Click(QObject *Sender);

    // ---- Header (OclioferCabecera.cpp).
    void EditCodigoClienteExit(QObject *Sender);
    // Leaving the number edit (the base's checks); a number drawn from a series relabels it.
    void EditNumeroOfertaExit(QObject *Sender);
    // Copies the chosen shipping address into the header.
    void AsignarDireccionEnvio(const QString &Codigo);
    // The customer's shipping addresses for the box.
    void AbrirDireccionesEnvio();
    void FechaOfertaEnterExit();
    void EditCodigoMonedaCloseUp();
    // The header's totals, payment description, replacing offer and margins.
    void Table1CalcFields();
    // The route rows of the offer's lines repaired: a route header where only its operations
    // or components are left, and the rows of lines that no longer exist removed.
    void RepararRutasAuxiliares();
    // Header checks (Sender: the control left; none: the whole record), then the line's.
    bool ValidacionDatosOK(QObject *Sender) override;

    // ---- Lines (OclioferLineas.cpp).
    bool ValidacionLineaOK(QObject *Sender);
    void DBGrid1Enter(QObject *Sender);
    void DBGrid1Exit(QObject *Sender);
    void DBGrid1ColExit(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid1EditButtonClick(QObject *Sender);
    void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);
    // The number of the offer line's document of the auxiliary route: offer "/" line.
    QString DocumentoLinea() const;

    // ---- One customer order, and a manufacturing order per order line, from the selected
    // lines; the denial of the offer's open lines (OclioferLanzamiento.cpp).
    Q_INVOKABLE void LanzarPedidoYOdenesClick(QObject *Sender);
    Q_INVOKABLE void pbRechazar_DenegarLineasClick(QObject *Sender);
    Q_INVOKABLE void SeleccionMultipleLineas1Click(QObject *Sender);
    // A component of the current line's auxiliary route is not an article and the user may not
    // create articles.
    bool HayComponentesInexistentesSinPermiso();
    // No selected line (the marked rows, or the current line) has an order line yet.
    bool LineasSeleccionadasSinPedidoOK();
    // Stores the new order's header; false (after saying why) when it could not be stored.
    bool CrearCabeceraPedidoDesdeOferta(int &NumeroRegistro);
    // Stores the order line of the current offer line and accepts the offer line, in one unit
    // of work; false when nothing was stored.
    bool CrearLineaPedidoDesdeOferta(int NumeroRegistro, int Linea, TDateTime Fecha);
    // Launches the manufacturing order of one order line; its number is appended to Lanzadas.
    void LanzarOrdenFabricacionLinea(int NumeroRegistro, int Linea, QStringList &Lanzadas, const QString &CodigoRuta);
    // The current offer line's share of a launch; Linea: the next order line number.
    void LanzarLineaOferta(int NumeroRegistro, int &Linea, QStringList &Lanzadas, bool &AlgunaLinea);
    // The answers to the launch's copy questions, kept for the life of the form ("", "SI", "NO").
    QString CopiarDescAmpliadaArticulo, CopiarDocumentacionElectronicaAlPedido;
    TMenuItem *SeleccionMultipleLineas1 = nullptr;

    // ---- Pricing (OclioferPrecios.cpp).
    void CalculoLineaOferta();
    // The cost of a supplier's price with its three discounts, rounded to the decimals given.
    static double PrecioCostoProveedor(double PrecioCompra, double Dto1, double Dto2, double Dto3, int Decimales);
    void CalculoPortes();
    void CalculoPesoNeto();
    // Rebuilds the offer's eco-tax lines (from 9000) and reads the lines again
    // (OclioferLineas.cpp).
    void CalculaLineasImpuestoEcologico();
    // The customer-article agreement from the line just posted.
    bool EspecificacionDesdeLinea();
    // The new price of the line carried to the order lines and uninvoiced delivery-note lines
    // made from it, in one unit of work.
    void PropagarPrecioLinea();

    // ---- Routes: creation, import, copy, deletion (OclioferRutas.cpp).
    Q_INVOKABLE void pbNuevo_CrearRutaAuxiliarClick(QObject *Sender);
    Q_INVOKABLE void pbEliminar2_RutaAuxiliarClick(QObject *Sender);
    // The creation dialogue: an empty route, or one imported or copied.
    void CrearRutaAuxiliar();
    // Creates the route of the document from a production route.
    void ImportarRutaProduccion(const QString &NumeroDocumento);
    // Creates the route of the document as a copy of another document's auxiliary route.
    void ImportarRutaAuxiliar(const QString &NumeroDocumento);
    // Copies the rows of RUTAAUX, COMPOAUX, OPERAUX or OPALTAUX of a source route to a
    // destination document and article.
    void CopiarTablaRutaAuxiliar(const QString &NombreTabla, const QString &DocumentoOrigen,
                                 const QString &ArticuloOrigen, const QString &CodigoRuta,
                                 const QString &DocumentoDestino, const QString &ArticuloDestino);
    // A new route's defaults, and the cascade before a route goes.
    void Table11NewRecord();
    void Table11BeforeDelete();

    // ---- Route rows: new rows, posting, deletion (OclioferRutasFilas.cpp). DataSet: the
    // route table (RUTAAUX, OPERAUX, COMPOAUX, OPALTAUX or MARGNAUX) raising the event.
    void TableBeforeInsert(TDataSet *DataSet);
    void Table15BeforeInsert();
    void TableNewRecord(TDataSet *DataSet);
    void Table12BeforeEdit();
    void Table13BeforeEdit();
    void Table14BeforeEdit();
    void TableAfterPost(TDataSet *DataSet);
    void Table12BeforeDelete();
    void Table12AfterDelete();
    void Table13BeforeDelete();
    void Table13AfterDelete();
    void Table14BeforeDelete();
    void Table14AfterDelete();
    // Ctrl+Delete in the operations, components and alternatives grids, and in the margin grids.
    void DBGridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void DBGrid5KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    // ---- Copy and paste of operations and components (OclioferRutasPortapapeles.cpp).
    Q_INVOKABLE void CopiarOperacionesyComponentes1Click(QObject *Sender);
    Q_INVOKABLE void PegarOperacionesyComponentes1Click(QObject *Sender);
    Q_INVOKABLE void PegarOperaciones1Click(QObject *Sender);
    Q_INVOKABLE void PegarComponentes1Click(QObject *Sender);
    void PopupMenuAux1Popup(QObject *Sender);
    void PegarOperacionesRutaAuxiliar();
    void PegarComponentesRutaAuxiliar();

    // ---- Route changes carried to production (OclioferRutasProduccion.cpp).
    // After an operation's post: its changed times to the production route of the same article
    // and route code and to the operations of the line's manufacturing orders.
    void TrasladarTiemposOperacion(bool Nueva);
    // After a component's post (Nuevo: it was inserted): to the production route and the
    // line's manufacturing order, on the user's consent; false stops the rest of the after-post.
    bool TrasladarComponente(bool Nuevo);
    // Before a component's deletion: out of the production route and order, on consent.
    void TrasladarEliminacionComponente();
    // The manufacturing order made from the current offer line; 0 when none.
    int OrdenFabricacionLineaOferta();
    // Appends the current component to the order's components; false when it was not appended.
    Q_INVOKABLE bool AgregarComponenteOrdenFabricacionOK(int NumeroOrden);
    // Posts again every work report of the order operation the current component belongs to.
    Q_INVOKABLE void ActualizarPartesOperacionOrden(int NumeroOrden);

    // ---- Export, print and sending (OclioferRutasExportacion.cpp).
    // Writes the current route as a production route (Modo "Silenciosa": no question nor
    // message); CodigoRuta: the route code used, empty when nothing was written.
    void ExportarRutaAuxiliarARuta(const QString &Modo, QString &CodigoRuta);
    // Writes the current route as a work-order template.
    void ExportarRutaAuxiliarAPlantillaOT(const QString &Modo);
    Q_INVOKABLE void pbExportar2_RutaAuxiliarClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir3Click(QObject *Sender);
    Q_INVOKABLE void pbImprimir2_DocumentosRutasAuxiliaresClick(QObject *Sender);
    // Shows the auxiliary-route listing modally with its six ranges preset (document,
    // article and route, each from and to).
    static void ListarRutasAuxiliares(const QStringList &Rangos);
    Q_INVOKABLE void pbEnviar_QBXClick(QObject *Sender);

    // ---- Costing, margin lines and simulator (OclioferRutasCostos.cpp).
    // The amount per article unit of the current row of OPERAUX or OPALTAUX.
    double ImporteOperacionRutaAuxiliar(TDataSet *Tabla);
    // The default unit price of a component for a price type.
    double PrecioComponenteRutaAuxiliar(const QString &CodigoComponente, const QString &TipoPrecio);
    // The sum of Resultado of the current document's margin lines.
    double TotalMargenesRutaAuxiliar();
    // Replaces the document's margin lines by those of a margin table ("Simple": the three lines
    // of the general margins).
    void CargarMargenesRutaAuxiliar(const QString &CodigoMargen, const QString &NumeroDocumento);
    // Evaluates and stores every margin line of the route.
    void RecalcularMargenesRutaAuxiliar();
    Q_INVOKABLE void pbRefrescar_MargenesClick(QObject *Sender);
    Q_INVOKABLE void pbRefrescar_MargenesSimpleClick(QObject *Sender);
    Q_INVOKABLE void pbAplicar_SimularClick(QObject *Sender);
    // The expression generator on the Expresion column of the margin grids.
    void DBGrid5EditButtonClick(QObject *Sender);
    void Table11CalcFields();
    void Table12CalcFields();
    void Table14CalcFields();
    // A margin line evaluated before it is posted.
    void Table15BeforePost();
    // After a route header post: the line's cost follows a changed batch quantity.
    void Table11AfterPost();
    // The route's unit cost carried back as the line's cost price (price type "Costo").
    void ActualizarPrecioCostoLineaDesdeRuta();
    // The stored amount of a component row: quantity x price x (1 + margin / 100), to 2 decimals.
    static double ImporteComponenteRutaAuxiliar(double Cantidad, double Precio, double PorcentajeMargen);
    // The document of the route shown (the current line's when it has none).
    QString DocumentoRutaActual() const;
    // Asks, then reloads the route's margin lines from a margin table and evaluates them.
    void ActualizarMargenesRutaAuxiliar(const QString &CodigoMargen);
    // Description of the process or supplier, operator's name and amount of an operation row.
    void CalcularCamposOperacionRuta(TKRMTable *Tabla);
    // The line's cost update run on the cost price column, and the line posted.
    void PonerPrecioCostoRutaEnLinea();
    // Every margin line is being evaluated: the line's cost follows once, at the end.
    bool RecalculandoMargenesRuta = false;

    // ---- Route panel (OclioferRutasPanel.cpp, OclioferRutasRejillas.cpp, OclioferRutasValidacion.cpp).
    // Checks the row being edited of the route tables; Sender: the grid whose column is left,
    // or the table being posted. False refuses.
    bool ValidacionRutaAuxiliarOK(QObject *Sender);
    // Leaving a column of the operations, components or alternatives grid.
    void DBGridColExit(QObject *Sender);
    // Before a post of operations, components or alternatives: the state, then the checks.
    void TableBeforePost(TDataSet *DataSet);
    // Before a route header post: the checks, then a changed route code's rename.
    void Table11BeforePost();
    void Table11BeforeEdit();
    // Time-entry mode of the operations' times.
    void DataSource12DataChange(QObject *Sender, TField *Field);
    void DataSource11DataChange(QObject *Sender, TField *Field);
    void DataSource11StateChange(QObject *Sender);
    // Search, memo editing and drawing in the operations, components and alternatives grids.
    void DBGridDblClick(QObject *Sender);
    void DBGridEditButtonClick(QObject *Sender);
    void DBGridDrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);
    // Guards between the header, the lines and the panel's pages.
    void PageControl3Change(int Index);
    void DBGridEnter(QObject *Sender);
    void Panel3Enter(QObject *Sender);
    // The text a cell of a memo of codes shows: its first code, "..." after it when it holds more.
    static QString TextoCeldaCodigos(const QString &Memo);

    // After a header scroll: documents, totals, shipping addresses, route repair.
    Q_INVOKABLE void Table1AfterScroll();
    Q_INVOKABLE void Table1BeforeDelete();

    // ---- The offer as a spreadsheet (OclioferExcel.cpp).
    Q_INVOKABLE void pbExcel_ExportarClick(QObject *Sender);
    // The cell items of rows 1 to 13, of the current line at a row, and of its route's operations
    // and materials and of the totals from the row after NumeroFila (the totals: from
    // NumeroFila); NumeroFila ends on the block's last row.
    QString GenerarCeldasCabeceraExcel();
    QString GenerarCeldasLineaExcel(int NumeroFila);
    QString GenerarCeldasOperacionesExcel(int &NumeroFila);
    QString GenerarCeldasMaterialesExcel(int &NumeroFila);
    QString GenerarCeldasTotalesExcel(int &NumeroFila);
    // The whole cells text of the offer; the lines table ends on its last line.
    QString DatosExcelOferta();
    static QString EstilosExcelOferta();
    static QString OpcionesExcelOferta();

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroOferta"); }
    QString TituloNumero() const override { return QStringLiteral("N.Oferta"); }
    bool NumeracionPorSeries() const override;
    int NuevoNumeroSerie(int Serie) override;
    void ValoresSerie(const QString &FilaSerie) override;
    void EliminarDocumento() override;
    void InsertarLinea() override;
    bool MoverReferenciasLinea(int Numero, int Linea) override;
    void Table2BeforeInsert() override;
    void DataSourceStateChange() override;
    QString ConfirmacionEliminacionMultiple() const override
    {
        return QStringLiteral("No se actualizarán los componentes de la Ruta y OF asociadas a la ruta auxiliar de las "
                              "ofertas. ¿Desea continuar de todas formas?");
    }

public:
    // The offer parameters (PARAOCLI) and the general ones as text.
    static QString ParametroOferta(const char *Campo);
    static QString ParametroGeneral(const char *Campo);
    // The default price type of a new line.
    static QString TipoPrecioPorDefecto();
    // The current line has an open state and its stored cost differs from its route's unit cost
    // (the grid shows that cost in red).
    bool CostoLineaDesfasado();
    // The notes popup and the line it appends to the offer's notes (header put into edit).
    TPopupMenu *MenuObservaciones = nullptr;
    void InsertarLineaObservaciones(const QString &Linea);
    // The figures of the page "Stocks" for the current line's article.
    void MostrarStocksLinea();
    // The items of the version column: the other versions of the current line's article.
    void CargarVersionesArticulo();

private:
    void EnlazarControles();
    // The route tables and their look-ups; the panel's controls, columns and every event.
    void CrearTablasRutas();
    void CrearPanelRutas();
    void CrearColumnasRutas();
    // The route table being edited or inserted (route, operations, components, alternatives,
    // in that order); none when browsing.
    TKRMTable *TablaRutaEnEdicion() const;
    // The grid of a route table, and the table of a route grid (operations, components,
    // alternatives); none for the others.
    TKRMDBGrid *RejillaRuta(const TDataSet *Tabla) const;
    TKRMTable *TablaDeRejilla(const QObject *Rejilla) const;
    // The checks of the route header (on its post), of an operation or alternative, of a
    // component, and of the pick-list columns; Columna: the column left, empty for the whole row.
    bool ValidacionCabeceraRutaOK();
    bool ValidacionOperacionRutaOK(TKRMTable *Tabla, const QString &Columna);
    bool ValidacionComponenteRutaOK(const QString &Columna);
    bool ValidacionPickListRutaOK(TKRMTable *Tabla, const QString &Columna);
    // Ends the unit of work of a route code's rename: kept when the header was posted.
    void TerminarRenombreRuta(bool Grabado);
    bool m_renombreRutaPropio = false;
    QString m_articuloVersionesRuta;
    QWidget *m_paginaRutasAnterior = nullptr;
    bool m_volviendoPaginaRutas = false;
    // The search of the route header's document and route code edits.
    void EditRutaDblClick(QObject *Sender);
    void CrearColumnas();
    void CrearComandos();
    void CrearComandosDocumentos();
    void FormCreate();
    void TitulosMoneda();
    void RefrescarCabecera();
    void Table1NewRecord();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table2NewRecord();
    void Table2BeforeEdit();
    void Table2BeforePost();
    void Table2AfterPost();
    void Table2AfterCancel();
    void Table2BeforeDelete();
    void Table2AfterDelete();
    void Table2AfterScroll();
    void Table2CalcFields();
    void PageControlPieChange();
    void CrearMenuObservaciones();
    void SituarMonedaOferta();
    // Articles are kept by version (PARAALMA.ControlVersion).
    static bool ControlVersiones();
    // A text colour of the system as the active look adapts it.
    static QColor ColorLinea(int Color);
    QString m_articuloVersiones;
    void SituarRutaLinea();
    // The route tables on the current line's route whatever the panel shows; false without one.
    bool SituarRutaExcel();
    // Deletes the route rows of the document; the error text, empty when all went.
    QString EliminarRutaDocumento(const QString &Documento);
    // The header's customer and dates written to every line (one unit of work with the
    // header's post); false when a line could not take them.
    bool ReasignarDatosCabeceraLineas();
    bool m_errorReasignacion = false;
    bool m_numeroDeSerie = false;
    TDataSetState m_estadoAnterior = TDataSetState::dsInactive;
    int m_lineaInsercion = 0;
    // The route tables of a duplicated offer copied from the source's lines.
    void DuplicarTablaRutaAuxiliar(const QString &Tabla, int Origen, int Destino);

    Ui::TfOCLIOFER *ui;
};
