// TfPEDIPEDI: creation, the controls' bindings, the grid's columns, the form's menus, the wiring
// of every event to its handler and the set-up when the form is created.
#include "sales/Pedipedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "offers/ReglasLineas.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

#include "ui_Pedipedi.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// The header's calculated amounts.
const char *const kImportesCabecera[] = {"ImporteDtoComercial", "ImporteDtoEspecial", "ImporteDtoPPago",
                                         "ImporteRgoFinanciacion", "Subtotal", "BaseImponible", "Impuestos",
                                         "TotalRegistro"};

// Every floating-point field of the data set displays with the amounts' format.
void FormatoImportes(TDataSet *Tabla)
{
    // The cast picks out the floating-point fields and skips the rest, so codes, dates and texts
    // keep their own display. ConectarEventos hangs this on the AfterOpen of both Table1 and
    // Table2, which means the format is applied again at each opening, once the data set has its
    // fields.
    for (TField *campo : Tabla->Fields())
        if (auto *f = dynamic_cast<TFloatField *>(campo)) f->SetDisplayFormat(QStringLiteral("#,###.##"));
}

} // namespace

// The steps build on one another. The tables and their sources come first because EnlazarControles
// hands the source pointers to the lookup boxes; the menu items must exist before ConectarEventos
// attaches their clicks; and FormCreate, which opens the tables and moves the cursor, has to find
// the columns and handlers already in place.
TfPEDIPEDI::TfPEDIPEDI(QObject *Owner) : TFormularioDocumentoVenta(Owner), ui(new Ui::TfPEDIPEDI)
{
    ui->setupUi(this);
    // Set after setupUi so that this name stands whatever the form design gives. FormCreate passes
    // it to AplicarConfiguracionGrid as the key of the grid's configuration, so changing it would
    // look up a different one.
    setObjectName(QStringLiteral("fPEDIPEDI"));

    // Kept in local pointers of the derived type because the calculated fields are added through
    // them further down.
    auto *cabeceras = new TTablaCamposCalculados(this);
    auto *lineas = new TTablaCamposCalculados(this);
    // Must precede the lines below, which already work on Table1.
    CrearTablasDocumento("PEDIDO", "LPEDIDO", cabeceras, lineas);
    // The header's state and amounts are worked out on the server for the current order only.
    Table1->SetAutoCalcFields(false);
    cabeceras->AgregarCampoCalculado(QStringLiteral("EstadoGlobal"), TFieldType::ftString, 30, QStringLiteral("Estado"));
    // Each of these amounts has a plain edit of the same name in the footer, for example Subtotal
    // and EditSubtotal. Those edits are not data-aware, so declaring a field here does not by
    // itself show its value.
    for (const char *c : kImportesCabecera)
        cabeceras->AgregarCampoCalculado(QString::fromLatin1(c), TFieldType::ftFloat, 0, QString());
    // The grid's "Pdte.Enviar" column refers to this field by name, so the text here and the one
    // in CrearColumnas have to agree.
    lineas->AgregarCampoCalculado(QStringLiteral("PendienteEnviarLinea"), TFieldType::ftFloat, 0, QStringLiteral("Cantidad"));

    // From here on, each auxiliary table is paired with a source. Agente, FPago, Transporte,
    // Moneda, ResponsableCuenta and Direccion feed the drop-down lists of the header, never its
    // stored values, which stay in Table1.
    Agente = CrearTabla("Agente", "AGENTE");
    DSAgente = CrearFuente("DSAgente", Agente);
    FPago = CrearTabla("FPago", "FPAGO");
    DSFPago = CrearFuente("DSFPago", FPago);
    Transporte = CrearTabla("Transporte", "TRANSPRT");
    DSTransporte = CrearFuente("DSTransporte", Transporte);
    Moneda = CrearTabla("Moneda", "MONEDA");
    DSMoneda = CrearFuente("DSMoneda", Moneda);
    ResponsableCuenta = CrearTabla("ResponsableCuenta", "RESPCTA");
    DSResponsableCuenta = CrearFuente("DSResponsableCuenta", ResponsableCuenta);
    Direccion = CrearTabla("Direccion", "DIRCCION");
    DSDireccion = CrearFuente("DSDireccion", Direccion);

    EnlazarControles();
    CrearMenuObservaciones();
    PrepararDocumento();
    CrearColumnas();
    CrearComandos();
    ConectarEventos();
    // Assigned before Create() so that the handler is already there when the form's creation runs.
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfPEDIPEDI::~TfPEDIPEDI()
{
    // Only the structure of pointers made by the constructor is freed here. The widgets themselves
    // are children of the form, and Qt destroys them with it.
    delete ui;
}

// Copies the pointers of the form design into the members that the handlers use, then binds the
// controls by kind. The binding relies on object names: a control renamed in the design changes
// the field it is tied to without any compile error.
void TfPEDIPEDI::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    PanelPie = ui->PanelPie;
    SemaforoTpvVirtual = ui->SemaforoTpvVirtual;
    pbImportar = ui->pbImportar;
    pbExportar = ui->pbExportar;
    pbGrid_Zoom = ui->pbGrid_Zoom;
    pbDuplicar = ui->pbDuplicar;
    pbWord_RevisarDocumento = ui->pbWord_RevisarDocumento;
    pbBorrar_DocumentoWord = ui->pbBorrar_DocumentoWord;
    pbAplicar_Promociones = ui->pbAplicar_Promociones;
    pbImprimir = ui->pbImprimir;
    pbImprimirDirecto = ui->pbImprimirDirecto;
    pbMailing_EnviarEMail = ui->pbMailing_EnviarEMail;
    pbImportar_Ofertas = ui->pbImportar_Ofertas;
    pbAccesoDisponibilidadComponentes = ui->pbAccesoDisponibilidadComponentes;
    pbDinero_SolicitarPagoTPVVirtual = ui->pbDinero_SolicitarPagoTPVVirtual;
    LabelNumeroRegistro = ui->LabelNumeroRegistro;
    EditNumeroRegistro = ui->EditNumeroRegistro;
    EditFecha = ui->EditFecha;
    EditCodigoCliente = ui->EditCodigoCliente;
    EditSuPedido = ui->EditSuPedido;
    EditPlazoEntrega = ui->EditPlazoEntrega;
    EditDtoComercial = ui->EditDtoComercial;
    EditDtoEspecial = ui->EditDtoEspecial;
    EditDtoPPago = ui->EditDtoPPago;
    EditRgoFinanciacion = ui->EditRgoFinanciacion;
    EditCambio = ui->EditCambio;
    EditFechaSolicitudTPVVirtual = ui->EditFechaSolicitudTPVVirtual;
    EditFechaPagoTPVVirtual = ui->EditFechaPagoTPVVirtual;
    EditCodigoFPago = ui->EditCodigoFPago;
    EditCodigoDireccionEnvio = ui->EditCodigoDireccionEnvio;
    EditCodigoMoneda = ui->EditCodigoMoneda;
    EditCodigoTransporte = ui->EditCodigoTransporte;
    EditCodigoReexpedidor = ui->EditCodigoReexpedidor;
    EditCodigoAgente = ui->EditCodigoAgente;
    EditCodigoResponsableCuenta = ui->EditCodigoResponsableCuenta;
    EditTipoPortes = ui->EditTipoPortes;
    EditIncoterms = ui->EditIncoterms;
    EditObservaciones = ui->EditObservaciones;
    EditEstadoGlobal = ui->EditEstadoGlobal;
    EditImporteDtoComercial = ui->EditImporteDtoComercial;
    EditImporteDtoEspecial = ui->EditImporteDtoEspecial;
    EditImporteDtoPPago = ui->EditImporteDtoPPago;
    EditImporteRgoFinanciacion = ui->EditImporteRgoFinanciacion;
    EditSubtotal = ui->EditSubtotal;
    EditBaseImponible = ui->EditBaseImponible;
    EditImpuestos = ui->EditImpuestos;
    EditTotalRegistro = ui->EditTotalRegistro;
    EditDisponible = ui->EditDisponible;
    EditPteEnviar = ui->EditPteEnviar;
    EditPteRecibir = ui->EditPteRecibir;
    EditEnviado = ui->EditEnviado;
    MemoTPVVirtual = ui->MemoTPVVirtual;
    MemoTPVVirtual->setReadOnly(true);
    PageControlPie = ui->PageControlPie;
    PageControlPortes = ui->PageControlPortes;
    TabDescuentos = ui->TabDescuentos;
    TabMoneda = ui->TabMoneda;
    TabPortes = ui->TabPortes;
    TabGeneral = ui->TabGeneral;
    TabInternacional = ui->TabInternacional;
    TabEmbalaje = ui->TabEmbalaje;
    TabAgente = ui->TabAgente;
    TabObservaciones = ui->TabObservaciones;
    TabStocks = ui->TabStocks;
    TabTPVVirtual = ui->TabTPVVirtual;
    // A Qt widget does not necessarily paint its own palette background; with this flag the
    // indicator's whole area is filled with it.
    SemaforoTpvVirtual->setAutoFillBackground(true);
    // These four are second names for controls already assigned above, not new ones. They copy the
    // members, so they have to stay below those assignments or they would take pointers not yet
    // set.
    CampoClave = EditNumeroRegistro;
    LabelNumero = LabelNumeroRegistro;
    BotonZoom = pbGrid_Zoom;
    PanelZoom = PanelPie;

    // Every data-aware edit is named "Edit" + its field.
    for (TDBEdit *e : findChildren<TDBEdit *>()) {
        // Sets both halves of the binding, the header's source and the field. The field is
        // whatever follows the four letters of "Edit": EditDtoComercial gives "DtoComercial" and
        // EditSuPedido gives "SuPedido".
        e->SetDataSource(DataSource1);
        e->SetDataField(e->objectName().mid(4));
    }
    ui->EditNumeroRegistroWeb->SetReadOnly(true);
    // The request and payment dates of the TPV Virtual are bound like the others but can only be
    // looked at here, not typed.
    for (TDBEdit *e : {EditFechaSolicitudTPVVirtual, EditFechaPagoTPVVirtual}) e->SetReadOnly(true);
    // The calculated texts (state, amounts, totals, stocks) are read only.
    for (TEdit *e : findChildren<TEdit *>()) {
        // findChildren also returns objects of derived classes, so the data-aware edits can turn
        // up in this search. Without the skip they would be locked too and the header could not be
        // typed in.
        if (qobject_cast<TDBEdit *>(e)) continue;
        e->SetReadOnly(true);
        // The state is a text and keeps its default alignment; the remaining edits hold figures
        // and line up on the right.
        if (e != EditEstadoGlobal) e->setAlignment(Qt::AlignRight);
    }
    for (TDBComboBox *b : findChildren<TDBComboBox *>()) {
        // The same naming rule as for the edits: EditTipoPortes is tied to "TipoPortes" and
        // EditIncoterms to "Incoterms". Their choices are fixed lists, given just below, and not
        // rows of a table.
        b->SetDataSource(DataSource1);
        b->SetDataField(b->objectName().mid(4));
    }
    EditTipoPortes->SetItems({QStringLiteral("Debidos"), QStringLiteral("Pagados"), QStringLiteral("En Factura"),
                              QStringLiteral("Reposición")});
    EditIncoterms->SetItems({QStringLiteral("EXW (Ex works)"), QStringLiteral("FCA (Free carrier)"),
                             QStringLiteral("FAS (Free alongside ship) Puerto"), QStringLiteral("FOB (Free on board) Puerto"),
                             QStringLiteral("CFR (Cost and freight) Puerto"),
                             QStringLiteral("CIF (Cost, insurance and freight) Puerto"), QStringLiteral("CPT (Carriage paid to)"),
                             QStringLiteral("CIP (Carriage and Insurance paid to)"),
                             QStringLiteral("DDP (Delivered duty paid) Puerto"), QStringLiteral("DAP (Delivery at Place)"),
                             QStringLiteral("DAT (Delivered At Terminal)")});
    // The loops above look for edits and combo boxes only, so the notes are bound by hand.
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    // Joins two sources in one box: the order's field, taken from the box's name, receives the
    // key, while the list shows a readable column of another table. For EditCodigoFPago, the
    // order's CodigoFPago stores the Codigo of a row of FPAGO and the user sees its Descripcion.
    const auto lista = [this](TDBLookupComboBox *c, TKRMDataSource *fuente, const char *clave, const char *mostrado) {
        c->SetDataSource(DataSource1);
        c->SetDataField(c->objectName().mid(4));
        c->SetListSource(fuente);
        c->SetKeyField(QString::fromLatin1(clave));
        c->SetListField(QString::fromLatin1(mostrado));
    };
    lista(EditCodigoFPago, DSFPago, "Codigo", "Descripcion");
    lista(EditCodigoMoneda, DSMoneda, "Codigo", "Descripcion");
    lista(EditCodigoTransporte, DSTransporte, "Codigo", "Nombre");
    // Carrier and forwarding agent are picked from the same table and share one source, though
    // each is saved in its own header field. Filtering or reordering Transporte therefore affects
    // both lists.
    lista(EditCodigoReexpedidor, DSTransporte, "Codigo", "Nombre");
    lista(EditCodigoAgente, DSAgente, "Codigo", "Nombre");
    lista(EditCodigoResponsableCuenta, DSResponsableCuenta, "Codigo", "Nombre");
    // This list depends on the customer of the order, so it is not enough to bind it once:
    // eventFilter has it reloaded whenever the box receives the focus.
    lista(EditCodigoDireccionEnvio, DSDireccion, "CodigoDireccion", "Direccion");
}

// Describes the grid as a table of rows, one for each column, and creates the columns from it in
// that order. FormCreate later hides some of them by field name.
void TfPEDIPEDI::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
        bool soloLectura;
    };
    // The order of the rows is the order on screen. The last value marks what is shown but not
    // typed: the calculated pending quantity, and the numbers of the manufacturing order, the
    // offer and the offer's line. "Version", "Dto1", "Dto2" and "Dto3" must keep these exact
    // names, since FormCreate hides them by name.
    const Columna columnas[] = {{"CodigoArticulo", "CodigoArticulo", 100, false},
                                {"Version", "Versión", 60, false},
                                {"Descripcion", "Descripcion", 200, false},
                                {"DescripcionAmpliada", "...", 24, false},
                                {"Cantidad", "Cantidad", 90, false},
                                {"PendienteEnviarLinea", "Pdte.Enviar", 80, true},
                                {"FechaEntregaJIT", "F.Entrega JIT", 80, false},
                                {"FechaEntrega", "F. Entrega", 80, false},
                                {"Precio", "Precio", 80, false},
                                {"Dto1", "%Dto1", 50, false},
                                {"Dto2", "%Dto2", 50, false},
                                {"Dto3", "%Dto3", 50, false},
                                {"Importe", "Importe", 90, false},
                                {"Estado", "Estado", 80, false},
                                {"PorcentajeIVA", "%IVA", 50, false},
                                {"PorcentajeRgo", "%Rgo", 50, false},
                                {"TipoComision", "Tipo Comisión", 110, false},
                                {"Comision", "Comisión", 60, false},
                                {"SuLineaPedido", "S/L.Pedido", 80, false},
                                {"NumeroOrden", "OF", 60, true},
                                {"NumeroOferta", "Nº Oferta", 70, true},
                                {"LineaOferta", "Lin. Of.", 50, true},
                                {"Observaciones", "Observaciones", 150, false},
                                {"CodigoPromocion", "C.Promoción", 100, false}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        // Titles go through fromUtf8 because several carry accents or "º", which fromLatin1 would
        // turn into wrong characters; the field names are plain ASCII.
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
        if (c.soloLectura) col->SetReadOnly(true);
        // qstrcmp compares the text. A plain == between the two char pointers would compare
        // addresses and could fail for equal names.
        if (qstrcmp(c.campo, "Estado") == 0)
            col->SetPickList({QStringLiteral("Previsto"), QStringLiteral("Pendiente"), QStringLiteral("Terminado"),
                              QStringLiteral("Anulado")});
        if (qstrcmp(c.campo, "TipoComision") == 0)
            col->SetPickList({QStringLiteral("Porcentaje"), QStringLiteral("Importe por Cantidad"), QStringLiteral("Importe Fijo")});
    }
    // The grid keeps its own drawing even though ConectarEventos also attaches a handler to
    // OnDrawColumnCell.
    DBGrid1->SetDefaultDrawing(true);
}

// Builds the "Pedido" menu from top to bottom, so the order of the calls is the order the user
// sees. No action is attached here: ConectarEventos does that afterwards, using the members filled
// in by this method.
void TfPEDIPEDI::CrearComandos()
{
    Pedido1 = new TMenuItem(this);
    Pedido1->setObjectName(QStringLiteral("Pedido1"));
    Pedido1->SetCaption(QStringLiteral("&Pedido"));
    Pedido1->SetGroupIndex(4);
    MainMenu1->Items()->Add(Pedido1);
    // The pointer is taken by reference because the helper fills in the member itself;
    // ConectarEventos would otherwise have no item to attach a click to.
    const auto item = [this](TMenuItem *&m, const char *nombre, const char *titulo) {
        m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        Pedido1->Add(m);
    };
    // A caption of a single dash is the menu's convention for a dividing line. No member keeps it,
    // as nothing needs to refer to it later.
    const auto separador = [this] {
        auto *m = new TMenuItem(this);
        m->SetCaption(QStringLiteral("-"));
        Pedido1->Add(m);
    };
    item(ImprimirDialogo1, "ImprimirDialogo1", "Imprimir el pedido actual solicitando diálogo");
    item(ImprimirDirecto1, "ImprimirDirecto1", "Imprimir el pedido actual directamente");
    item(EnviarPDFCorreo1, "EnviarPDFCorreo1", "Enviar el documento en formato PDF por Correo Electrónico");
    separador();
    item(CrearRevisarDocumentoWord1, "CrearRevisarDocumentoWord1", "Crear/Revisar documento Word adjunto");
    item(EliminarDocumentoWord1, "EliminarDocumentoWord1", "Eliminar el documento Word adjunto");
    item(ImportarRegistros1, "ImportarRegistros1", "Importar registros de pedido desde un fichero de texto (ASCII)");
    item(ExportarRegistros1, "ExportarRegistros1", "Exportar los registros de pedido activos a un fichero de texto (ASCII)");
    separador();
    item(AplicarPromociones1, "AplicarPromociones1", "Aplicar Promociones");
    item(DuplicarPedido1, "DuplicarPedido1", "Duplicar el pedido actual en otro nuevo");
    item(CambiarlaFechadeEntregaaTodaslasLneas1, "CambiarlaFechadeEntregaaTodaslasLneas1",
         "&Cambiar la Fecha de Entrega a Todas las Líneas");
    item(CambiarelEstadoaTodaslasLneasnoTerminadas1, "CambiarelEstadoaTodaslasLneasnoTerminadas1",
         "Cambiar el Estado a Todas las Líneas no Terminadas");
    item(ImportarOfertasCliente1, "ImportarOfertasCliente1", "Importar ofertas a cliente");
    separador();
    item(LanzarOrdenFabricacion1, "LanzarOrdenFabricacion1", "Lanzar una Orden de Fabricación de la línea");
    item(IntroduccionEstructurasVariables1, "IntroduccionEstructurasVariables1", "&Introducción de Estructuras Variables");
    item(AccesoDisponibilidadComponentes1, "AccesoDisponibilidadComponentes1", "Acceso a Disponibilidad de Componentes");
    item(VerDetalleCantidadEnviada1, "VerDetalleCantidadEnviada1", "Ver &Detalle de Cantidad Enviada");
    item(VerDetalleCantidadPedidaProveedor1, "VerDetalleCantidadPedidaProveedor1", "Ver Detalle de Cantidad Pedida a Proveedor");
    separador();
    item(GenerarMensajeEDIORDRSP1, "GenerarMensajeEDIORDRSP1", "Generar Mensaje EDI de Respuesta de Pedido en formato ORDRSP");
    item(ConsultaBuzonFTP1, "ConsultaBuzonFTP1", "Consulta del Buzón FTP");
    item(SolicitarPagoTPVVirtual1, "SolicitarPagoTPVVirtual1", "Solicitar el Pago mediante el TPV Virtual");
}

// Handlers are attached as lambdas that call this form's methods, so they hold the form's pointer.
// The order number is followed through textEdited, which Qt emits for the user's typing and not
// when the program sets the text; showing another order does not count as a change of key.
void TfPEDIPEDI::ConectarEventos()
{
    // ---- Tables.
    Table1->FOldOnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    // Assigned directly, unlike the new-record event just above, which goes through
    // FOldOnNewRecord to leave the component's own work in place. Assigning OnNewRecord itself
    // would replace that work.
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeCancel = [this](TDataSet *) { Table1BeforeCancel(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    Table1->AfterOpen = [this](TDataSet *) { FormatoImportes(Table1); };
    // The data components keep their own new-record and after-delete work (the master's
    // fields, the end of a delete) and run the form's handlers kept in FOld….
    Table2->FOldOnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->BeforeEdit = [this](TDataSet *) { Table2BeforeEdit(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->AfterCancel = [this](TDataSet *) { Table2AfterCancel(); };
    Table2->BeforeDelete = [this](TDataSet *) { Table2BeforeDelete(); };
    Table2->FOldAfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    Table2->AfterScroll = [this](TDataSet *) { Table2AfterScroll(); };
    Table2->OnCalcFields = [this](TDataSet *) { Table2CalcFields(); };
    Table2->AfterOpen = [this](TDataSet *) { FormatoImportes(Table2); };
    // Moving to another currency refreshes the titles that depend on it. FormCreate also calls
    // TitulosMoneda once by itself, so the first display does not wait for such a move.
    Moneda->AfterScroll = [this](TDataSet *) { TitulosMoneda(); };
    // Table2's BeforeInsert is the base's (Table2BeforeInsert).

    // ---- Data sources (their state changes are the base's: DataSourceStateChange).
    // The sources keep their own handler (the lines follow their header's range) and run these
    // after it.
    DataSource1->FOldDataChangeEvent = [this](QObject *, TField *f) { DataSource1DataChange(f); };
    DataSource2->FOldDataChangeEvent = [this](QObject *, TField *f) { DataSource2DataChange(f); };
    // The line fields whose change the repricing follows.
    VigilarCamposLinea(Table2,
                       {QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("Precio"),
                        QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3")},
                       [this](const QString &campo) {
                           // Changes that arrive while the line is not being edited are not the
                           // user's, so they are left out of the list.
                           if (!EnEdicion(Table2)) return;
                           // Each field is noted once, in the order of its first change: touching
                           // Cantidad, then Precio, then Cantidad again leaves Cantidad, Precio.
                           if (!CamposModificados.contains(campo)) CamposModificados << campo;
                       });

    // ---- Header controls.
    QObject::connect(EditNumeroRegistro, &QLineEdit::textEdited, this, [this] { CampoClaveChange(); });
    EditNumeroRegistro->OnExit = [this](QObject *s) { EditNumeroRegistroExit(s); };
    EditCodigoCliente->OnExit = [this](QObject *s) { EditCodigoClienteExit(s); };
    EditCodigoCliente->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    // Entering and leaving the date run the same method, so it has to cope with both moments.
    EditFecha->OnEnter = [this](QObject *) { EditFechaEnterExit(); };
    EditFecha->OnExit = [this](QObject *) { EditFechaEnterExit(); };
    EditPlazoEntrega->OnExit = [this](QObject *) { EditPlazoEntregaExit(); };
    for (TDBEdit *e : {EditDtoComercial, EditDtoEspecial, EditDtoPPago, EditRgoFinanciacion})
        e->OnExit = [this](QObject *) { EditDescuentoExit(); };
    EditCodigoMoneda->OnClick = [this](QObject *) { EditCodigoMonedaCloseUp(); };
    // Without this the box's events would not reach eventFilter through this form, and the
    // customer's addresses would not be reloaded on entry.
    EditCodigoDireccionEnvio->installEventFilter(this);
    EditCodigoDireccionEnvio->OnClick = [this](QObject *) { AsignarDireccionEnvio(); };
    QObject::connect(PageControlPie, &QTabWidget::currentChanged, this, [this](int) { PageControlPieChange(); });

    // ---- Grid.
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, int(st));
    };
    DBGrid1->OnEnter = [this](QObject *s) { DBGrid1Enter(s); };
    DBGrid1->OnExit = [this](QObject *s) { DBGrid1Exit(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };

    // ---- Buttons and menu items.
    const auto clic = [this](QObject *control, void (TfPEDIPEDI::*accion)(QObject *)) {
        // The method pointer is captured by value because the click comes long after this helper's
        // parameters are gone.
        const auto llamada = [this, accion](QObject *s) { (this->*accion)(s); };
        // Accepts a button or a menu item, which lets one method serve both. Anything else, a null
        // pointer included, matches neither cast and is left without an action and without any
        // warning, so a new control of another class needs its own branch.
        if (auto *b = qobject_cast<TSpeedButton *>(control)) b->OnClick = llamada;
        else if (auto *m = qobject_cast<TMenuItem *>(control)) m->OnClick = llamada;
    };
    clic(pbImportar, &TfPEDIPEDI::pbImportarClick);
    clic(ImportarRegistros1, &TfPEDIPEDI::pbImportarClick);
    clic(pbExportar, &TfPEDIPEDI::pbExportarClick);
    clic(ExportarRegistros1, &TfPEDIPEDI::pbExportarClick);
    clic(pbDuplicar, &TfPEDIPEDI::pbDuplicarClick);
    clic(DuplicarPedido1, &TfPEDIPEDI::pbDuplicarClick);
    clic(pbWord_RevisarDocumento, &TfPEDIPEDI::pbWord_RevisarDocumentoClick);
    clic(CrearRevisarDocumentoWord1, &TfPEDIPEDI::pbWord_RevisarDocumentoClick);
    clic(pbBorrar_DocumentoWord, &TfPEDIPEDI::pbBorrar_DocumentoWordClick);
    clic(EliminarDocumentoWord1, &TfPEDIPEDI::pbBorrar_DocumentoWordClick);
    clic(pbAplicar_Promociones, &TfPEDIPEDI::pbAplicar_PromocionesClick);
    clic(AplicarPromociones1, &TfPEDIPEDI::pbAplicar_PromocionesClick);
    clic(pbImprimir, &TfPEDIPEDI::pbImprimirClick);
    clic(ImprimirDialogo1, &TfPEDIPEDI::pbImprimirClick);
    clic(pbImprimirDirecto, &TfPEDIPEDI::pbImprimirDirectoClick);
    clic(ImprimirDirecto1, &TfPEDIPEDI::pbImprimirDirectoClick);
    clic(pbMailing_EnviarEMail, &TfPEDIPEDI::pbMailing_EnviarEMailClick);
    clic(EnviarPDFCorreo1, &TfPEDIPEDI::pbMailing_EnviarEMailClick);
    // The button borrows the menu item's method; the same happens with the component availability
    // button below.
    clic(pbImportar_Ofertas, &TfPEDIPEDI::ImportarOfertasCliente1Click);
    clic(ImportarOfertasCliente1, &TfPEDIPEDI::ImportarOfertasCliente1Click);
    clic(pbAccesoDisponibilidadComponentes, &TfPEDIPEDI::AccesoDisponibilidadComponentes1Click);
    clic(AccesoDisponibilidadComponentes1, &TfPEDIPEDI::AccesoDisponibilidadComponentes1Click);
    clic(pbDinero_SolicitarPagoTPVVirtual, &TfPEDIPEDI::pbDinero_SolicitarPagoTPVVirtualClick);
    clic(SolicitarPagoTPVVirtual1, &TfPEDIPEDI::pbDinero_SolicitarPagoTPVVirtualClick);
    // From here to the end the actions exist only in the menu and have no button on the toolbar.
    clic(CambiarlaFechadeEntregaaTodaslasLneas1, &TfPEDIPEDI::CambiarlaFechadeEntregaaTodaslasLneas1Click);
    clic(CambiarelEstadoaTodaslasLneasnoTerminadas1, &TfPEDIPEDI::CambiarelEstadoaTodaslasLneasnoTerminadas1Click);
    clic(LanzarOrdenFabricacion1, &TfPEDIPEDI::LanzarOrdenFabricacion1Click);
    clic(IntroduccionEstructurasVariables1, &TfPEDIPEDI::IntroduccionEstructurasVariables1Click);
    clic(VerDetalleCantidadEnviada1, &TfPEDIPEDI::VerDetalleCantidadEnviada1Click);
    clic(VerDetalleCantidadPedidaProveedor1, &TfPEDIPEDI::VerDetalleCantidadPedidaProveedor1Click);
    clic(GenerarMensajeEDIORDRSP1, &TfPEDIPEDI::GenerarMensajeEDIORDRSP1Click);
    clic(ConsultaBuzonFTP1, &TfPEDIPEDI::ConsultaBuzonFTP1Click);
}

bool TfPEDIPEDI::eventFilter(QObject *Objeto, QEvent *Evento)
{
    // Entering the delivery-address box reloads the customer's addresses.
    if (Objeto == EditCodigoDireccionEnvio && Evento->type() == QEvent::FocusIn) AbrirDireccionesEnvio();
    // The event is always passed on and the base decides whether it is consumed, so reloading the
    // addresses does not stop the box from receiving its focus.
    return TFormularioDocumento::eventFilter(Objeto, Evento);
}

// Runs once everything is built and wired, so opening tables and moving the cursor here already
// sets off the form's handlers. That is why the change flags and lists are cleared after those
// steps and not before.
void TfPEDIPEDI::FormCreate()
{
    setWindowTitle(QStringLiteral("Introducción de Pedidos de Cliente"));
    IndiceMaestro = QStringLiteral("NumeroRegistro");
    IndiceBusqueda = 0;
    // The cast gives both entries the same type, which the braced list needs. A module that does
    // not exist contributes a null pointer, and a parameter table that is closed is passed over;
    // the others are read again so the form starts from current settings.
    for (TDataSet *p : {MDAlmacen ? static_cast<TDataSet *>(MDAlmacen->Parametros) : nullptr,
                        MDPedidos ? static_cast<TDataSet *>(MDPedidos->Parametros) : nullptr})
        if (p && p->Active()) TModuloDatos::RefrescarTabla(p);
    // The tables the form reads only through its own statements exist on a new company too.
    CrearTablasQueFaltan({"CLIENTE", "DIRCCION", "MONEDA", "SERIE", "ARTICULO", "LALBARAN", "BLOBTAB", "ECOARTIC", "TARIFA"});
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    // Comes after the missing tables are created. Nothing guarantees that every table ends up
    // open, since this call depends on fGENEINIC, and for that reason the later steps ask Active()
    // before touching one.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // Starts on the last order of the current index, with Table1's scroll handler already
    // listening.
    if (Table1->Active()) Table1->Last();
    ActivarModoEdicion(false);
    DataSourceStateChange();
    // DataSourceStateChange clears the flag only while Table1 is browsing. This line also covers a
    // Table1 that did not open, whose state is not dsBrowse.
    elDatoHaCambiado = false;
    pbSalir->setFocus();

    // Columns the company does not use.
    if (!ControlVersiones()) OcultarColumnaDBGrid(QStringLiteral("Version"), DBGrid1);
    // The tests add up. With 3 discounts nothing is hidden; with 2 only Dto3 goes; with 1, Dto3
    // and Dto2; with 0, or a value that converts to 0, all three.
    const int descuentos = ParametroGeneral("NumeroDtosLineaVenta").toInt();
    if (descuentos < 3) OcultarColumnaDBGrid(QStringLiteral("Dto3"), DBGrid1);
    if (descuentos < 2) OcultarColumnaDBGrid(QStringLiteral("Dto2"), DBGrid1);
    if (descuentos <= 0) OcultarColumnaDBGrid(QStringLiteral("Dto1"), DBGrid1);

    // Only these three lists change their index, and only if they are open; the currencies,
    // account managers and addresses keep the order they were opened with.
    for (TKRMTable *t : {Agente, FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));
    // Applied after the unused columns have been hidden, so the configuration works on the grid as
    // this company sees it.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    // The page change is already connected, so PageControlPieChange runs from here if another page
    // was in front; if this one already was, Qt emits nothing.
    PageControlPie->setCurrentWidget(TabDescuentos);
    PageControlPortes->setCurrentWidget(TabGeneral);

    // Drops whatever the handlers gathered while the tables were opened and positioned. Left in
    // place, it could be taken for changes to the first order the user edits.
    CamposModificados.clear();
    ForzadoRecalculoLineasPedido.clear();
    DatosAnteriores = Variant();
    DatosAnteriores2 = Variant();
    TitulosMoneda();
}

void TfPEDIPEDI::DataSourceStateChange()
{
    // The base goes first so that its own response to the state is complete before the flag is
    // touched.
    TFormularioDocumento::DataSourceStateChange();
    // Saving and cancelling both bring the header back to browsing, and either way nothing is left
    // unsaved in it. While it is being edited or inserted the flag keeps its value. Only Table1 is
    // consulted, not the lines.
    if (Table1->State() == TDataSetState::dsBrowse) elDatoHaCambiado = false;
}
