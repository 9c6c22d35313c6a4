// TfOCLIOFER: creation, the controls' bindings, the grid's columns, the optional columns and the
// form's own commands.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "offers/GrabacionDocumento.h"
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
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Oclimodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/TablaCamposCalculados.h"

#include "ui_Ocliofer.h"

#include <QTabWidget>

namespace {

// The line fields shown with the amounts' format.
const char *const kCamposImporte[] = {"Cantidad", "PrecioCosto", "PorcentajeBeneficio", "Precio", "Dto1", "Dto2",
                                      "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo"};

// A null table, a closed one and a missing field all give an empty text. The callers compare the
// result with values such as "SI", so a parameter that cannot be read counts as not set instead of
// stopping the form.
QString TextoParametro(TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla && Tabla->Active() ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

// Builds the form in dependency order: tables and their sources, then the controls bound to them,
// then columns, commands and the route panel, then the event handlers. Create() comes last,
// because FormCreate opens the tables and works on everything prepared before it.
TfOCLIOFER::TfOCLIOFER(QObject *Owner) : TFormularioDocumentoVenta(Owner), ui(new Ui::TfOCLIOFER)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOCLIOFER"));
    // The form keeps the size of its design; the kernel's set-up must find it fixed.
    FijarTamanoDelDiseno();

    CrearTablasDocumento("OFERTA", "LOFERTA", nullptr, new TTablaCamposCalculados(this));
    // The lines table is the TTablaCamposCalculados handed over just above. The three fields added
    // here are filled by Table2CalcFields, and the grid columns of the same names show them.
    if (auto *lineas = qobject_cast<TTablaCamposCalculados *>(Table2)) {
        lineas->AgregarCampoCalculado(QStringLiteral("DescripcionMargen"), TFieldType::ftString, 40, QStringLiteral("CodigoMargen"));
        lineas->AgregarCampoCalculado(QStringLiteral("TieneRutaAuxiliar"), TFieldType::ftString, 2, QStringLiteral("CodigoProveedor"));
        lineas->AgregarCampoCalculado(QStringLiteral("DocumentacionElectronica"), TFieldType::ftString, 20, QStringLiteral("Linea"));
        Table2->OnCalcFields = [this](TDataSet *) { Table2CalcFields(); };
    }
    Cliente = CrearTabla("Cliente", "CLIENTE");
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
    Margen = CrearTabla("Margen", "MARGEN");
    DSMargen = CrearFuente("DSMargen", Margen);
    Direccion = CrearTabla("Direccion", "DIRCCION");
    DSDirccion = CrearFuente("DSDirccion", Direccion);
    MotivoDeneg = CrearTabla("MotivoDeneg", "MOTDENOF");
    Articulo = CrearTabla("Articulo", "ARTICULO");
    DSArticulo = CrearFuente("DSArticulo", Articulo);
    CrearTablasRutas();

    // The look-up boxes receive DSFPago, DSMoneda and the other sources by pointer, so those
    // sources have to be created before this call; a later creation would leave the boxes bound to
    // null.
    EnlazarControles();
    CrearMenuObservaciones();
    PrepararDocumento();
    CrearColumnas();
    CrearComandos();
    CrearPanelRutas();
    CrearComandosDocumentos();

    // The handlers are attached before any table is opened by FormCreate, so the first opening and
    // the first scroll already go through them.
    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->BeforeEdit = [this](TDataSet *) { Table2BeforeEdit(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->AfterCancel = [this](TDataSet *) { Table2AfterCancel(); };
    Table2->BeforeDelete = [this](TDataSet *) { Table2BeforeDelete(); };
    Table2->AfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    Table2->AfterScroll = [this](TDataSet *) { Table2AfterScroll(); };
    // The format is set again at each opening, on the field objects found at that moment. A name
    // that is missing, or whose field is not numeric, gives a null cast and is passed over.
    Table2->AfterOpen = [this](TDataSet *) {
        for (const char *c : kCamposImporte)
            if (auto *f = dynamic_cast<TNumericField *>(Table2->FindField(QString::fromLatin1(c))))
                f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    };
    // The price and amount titles carry the abbreviation of the current MONEDA row, so they are
    // rebuilt whenever that row changes.
    Moneda->AfterScroll = [this](TDataSet *) { TitulosMoneda(); };
    QObject::connect(ui->PageControlPie, &QTabWidget::currentChanged, this, [this](int) { PageControlPieChange(); });
    // The line fields whose change the repricing follows.
    VigilarCamposLinea(Table2,
                       {QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("TipoPrecio"),
                        QStringLiteral("PrecioCosto"), QStringLiteral("PorcentajeBeneficio"), QStringLiteral("Precio"),
                        QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3")},
                       [this](const QString &campo) {
                           // Changes that arrive while the line is not being edited or inserted
                           // are not the user's work on it and are left out.
                           if (!EnEdicion(Table2)) return;
                           // Each field name is kept once, in the order of its first change:
                           // typing Cantidad, then Precio, then Cantidad again leaves "Cantidad",
                           // "Precio".
                           if (!CamposModificados.contains(campo)) CamposModificados << campo;
                       });
    // OnCreate has to be assigned before Create(), or FormCreate would not be in place when the
    // form is created.
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

// Only the Ui object is freed here. The widgets it points to are children of the form, and Qt
// destroys them with it, as it does the objects created with the form as owner.
TfOCLIOFER::~TfOCLIOFER()
{
    delete ui;
}

// Copies the designer's controls into the form's members and binds them to the header. Most
// bindings come from the control's object name, so renaming a control in the design also changes
// the field it reads and writes. The handlers set here assume that Table1 and DataSource1 already
// exist.
void TfOCLIOFER::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    PanelPie = ui->PanelPie;
    PanelRutas = ui->PanelRutas;
    pbImportar = ui->pbImportar;
    pbExportar = ui->pbExportar;
    pbGrid_Zoom = ui->pbGrid_Zoom;
    pbGrid_Zoom->setCheckable(true);
    pbDuplicar = ui->pbDuplicar;
    pbWord_RevisarDocumento = ui->pbWord_RevisarDocumento;
    pbBorrar_DocumentoWord = ui->pbBorrar_DocumentoWord;
    pbRechazar_DenegarLineas = ui->pbRechazar_DenegarLineas;
    pbEnviar_QBX = ui->pbEnviar_QBX;
    pbExcel_Exportar = ui->pbExcel_Exportar;
    pbImprimir2_DocumentosRutasAuxiliares = ui->pbImprimir2_DocumentosRutasAuxiliares;
    pbMailing_EnviarEMail = ui->pbMailing_EnviarEMail;
    pbImprimir = ui->pbImprimir;
    pbMaximizar = ui->pbMaximizar;
    pbMaximizar->setCheckable(true);
    pbVer_HistorialRevisionesOferta = ui->pbVer_HistorialRevisionesOferta;
    pbAccederA_Margenes = ui->pbAccederA_Margenes;
    LabelNumeroOferta = ui->LabelNumeroOferta;
    EditNumeroOferta = ui->EditNumeroOferta;
    EditFechaOferta = ui->EditFechaOferta;
    EditFechaSolicitud = ui->EditFechaSolicitud;
    EditCodigoCliente = ui->EditCodigoCliente;
    EditPersonaContacto = ui->EditPersonaContacto;
    EditSuReferencia = ui->EditSuReferencia;
    EditDtoComercial = ui->EditDtoComercial;
    EditDtoEspecial = ui->EditDtoEspecial;
    EditDtoPPago = ui->EditDtoPPago;
    EditRgoFinanciacion = ui->EditRgoFinanciacion;
    EditCodigoFPago = ui->EditCodigoFPago;
    EditCodigoDireccionEnvio = ui->EditCodigoDireccionEnvio;
    EditCodigoMoneda = ui->EditCodigoMoneda;
    EditCodigoMargen = ui->EditCodigoMargen;
    EditTipoPortes = ui->EditTipoPortes;
    EditObservaciones = ui->EditObservaciones;
    EditSubtotal = ui->EditSubtotal;
    EditBaseImponible = ui->EditBaseImponible;
    EditImpuestos = ui->EditImpuestos;
    EditTotalOferta = ui->EditTotalOferta;
    EditNumeroOfertaSustituta = ui->EditNumeroOfertaSustituta;
    EditImporteMargenes = ui->EditImporteMargenes;
    PageControlPie = ui->PageControlPie;
    // These four are inherited members: through them the base document form learns which edit,
    // label, zoom button and panel of this form it has to work with.
    CampoClave = EditNumeroOferta;
    LabelNumero = LabelNumeroOferta;
    BotonZoom = pbGrid_Zoom;
    PanelZoom = PanelPie;

    // Every data-aware edit is named "Edit" + its field.
    for (TDBEdit *e : findChildren<TDBEdit *>()) {
        e->SetDataSource(DataSource1);
        // Dropping the four letters of "Edit" leaves the field name: EditDtoComercial is bound to
        // DtoComercial.
        e->SetDataField(e->objectName().mid(4));
    }
    // These two header fields are shown but not typed. The loop above bound them like the rest, so
    // they are locked one by one.
    ui->EditEstadoGlobal->SetReadOnly(true);
    ui->EditNumeroOfertaOrigen->SetReadOnly(true);
    for (TEdit *e : findChildren<TEdit *>()) {
        // findChildren also returns objects of derived classes. Without this test the data-aware
        // edits would become read-only together with the plain ones, which only display calculated
        // figures.
        if (qobject_cast<TDBEdit *>(e)) continue;
        e->SetReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    for (TDBComboBox *b : findChildren<TDBComboBox *>()) {
        b->SetDataSource(DataSource1);
        b->SetDataField(b->objectName().mid(4));
    }
    EditTipoPortes->SetItems({QStringLiteral("Debidos"), QStringLiteral("Pagados"), QStringLiteral("En Factura"),
                              QStringLiteral("Reposición")});
    ui->EditIncoterms->SetItems({QStringLiteral("FOB Ciudad"), QStringLiteral("CIF"), QStringLiteral("EX WORK"),
                                 QStringLiteral("CFR"), QStringLiteral("FRANCO FABRICA"), QStringLiteral("CIF Ciudad")});
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    // Binds a look-up box on both sides: the header field named after the control receives the
    // key, while the list shows another field of the look-up table. EditCodigoFPago, for instance,
    // stores Codigo of FPAGO in CodigoFPago and displays Descripcion.
    const auto lista = [this](TDBLookupComboBox *c, TKRMDataSource *fuente, const char *clave, const char *mostrado) {
        c->SetDataSource(DataSource1);
        c->SetDataField(c->objectName().mid(4));
        c->SetListSource(fuente);
        c->SetKeyField(QString::fromLatin1(clave));
        c->SetListField(QString::fromLatin1(mostrado));
    };
    lista(EditCodigoFPago, DSFPago, "Codigo", "Descripcion");
    lista(EditCodigoMoneda, DSMoneda, "Codigo", "Descripcion");
    lista(ui->EditCodigoTransporte, DSTransporte, "Codigo", "Nombre");
    // The carrier and the forwarding box share one source and therefore one TRANSPRT table; an
    // index or filter set on it affects both lists.
    lista(ui->EditCodigoReexpedidor, DSTransporte, "Codigo", "Nombre");
    lista(ui->EditCodigoAgente, DSAgente, "Codigo", "Nombre");
    lista(ui->EditCodigoResponsableCuenta, DSResponsableCuenta, "Codigo", "Nombre");
    lista(EditCodigoMargen, DSMargen, "CodigoMargen", "Descripcion");
    lista(EditCodigoDireccionEnvio, DSDirccion, "CodigoDireccion", "Direccion");

    // textEdited is raised by typing and not by setText, so loading another offer does not mark
    // the number as changed. The flag becomes true only for an existing header in edit; while a
    // new one is being inserted it stays false.
    QObject::connect(EditNumeroOferta, &QLineEdit::textEdited, this,
                     [this] { elDatoHaCambiado = Table1->State() == TDataSetState::dsEdit; });
    EditNumeroOferta->OnExit = [this](QObject *s) { EditNumeroOfertaExit(s); };
    EditCodigoCliente->OnExit = [this](QObject *s) { EditCodigoClienteExit(s); };
    EditFechaOferta->OnEnter = [this](QObject *) { FechaOfertaEnterExit(); };
    EditFechaOferta->OnExit = [this](QObject *) { FechaOfertaEnterExit(); };
    EditFechaSolicitud->OnEnter = [this](QObject *) {
        TField *f = Table1->FieldByName(QStringLiteral("FechaSolicitud"));
        // Entering the box proposes today's date, but only in a header already being edited or
        // inserted and only over an empty field, so a stored date is never replaced.
        if (EnEdicion(Table1) && f->IsNull()) f->SetValue(Variant::fromDateTime(Date()));
    };
    EditCodigoMoneda->OnClick = [this](QObject *) { EditCodigoMonedaCloseUp(); };
    EditCodigoDireccionEnvio->OnClick = [this](QObject *) {
        // The handler passes the data attached to the chosen item, not the text the box displays.
        AsignarDireccionEnvio(EditCodigoDireccionEnvio->currentData().toString());
    };
    // Leaving a discount of a header being edited posts it, so that the totals follow.
    for (TDBEdit *e : {EditDtoComercial, EditDtoEspecial, EditDtoPPago, EditRgoFinanciacion})
        e->OnExit = [this](QObject *) {
            // dsEdit leaves out a header still being inserted: posting it on leaving a discount
            // would store a new offer before the user has finished it.
            if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
        };

    // Ties a button to a member function of the form. The lambda copies the button's method
    // pointer, so nothing refers to the locals of this method once it has returned.
    const auto clic = [this](TSpeedButton *b, void (TfOCLIOFER::*accion)(QObject *)) {
        b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(pbDuplicar, &TfOCLIOFER::pbDuplicarClick);
    clic(pbImprimir, &TfOCLIOFER::pbImprimirClick);
    clic(pbMailing_EnviarEMail, &TfOCLIOFER::pbMailing_EnviarEMailClick);
    clic(pbAccederA_Margenes, &TfOCLIOFER::pbAccederA_MargenesClick);
    clic(pbBorrar_DocumentoWord, &TfOCLIOFER::pbBorrar_DocumentoWordClick);
}

// Builds the grid from a table of field, title and width; the order of the rows is the order of
// the columns. FormCreate later hides some of them by field name, so a name changed here must be
// changed there as well.
void TfOCLIOFER::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
    };
    const Columna columnas[] = {{"DocumentacionElectronica", " ", 16},
                                {"CodigoArticulo", "Artículo", 100},
                                {"Version", "Versión", 60},
                                {"Descripcion", "Descripción", 200},
                                {"DescripcionAmpliada", "...", 24},
                                {"Cantidad", "Cantidad", 80},
                                {"FechaEntrega", "F. Entrega", 80},
                                {"TipoPrecio", "Tipo Precio", 80},
                                {"CodigoMargen", "Margen", 60},
                                {"DescripcionMargen", "Descripción Margen", 150},
                                {"CodigoProveedor", "Proveedor", 60},
                                {"TieneRutaAuxiliar", "RA", 24},
                                {"PrecioCosto", "Precio Costo", 80},
                                {"PorcentajeBeneficio", "% Beneficio", 70},
                                {"Precio", "Precio", 80},
                                {"Dto1", "%Dto1", 50},
                                {"Dto2", "%Dto2", 50},
                                {"Dto3", "%Dto3", 50},
                                {"Importe", "Importe", 90},
                                {"Estado", "Estado", 80},
                                {"CodigoMotivoDenegacion", "Motivo Denegación", 80},
                                {"PorcentajeIVA", "%IVA", 50},
                                {"PorcentajeRgo", "%Rgo", 50}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        // Titles contain accented letters and are decoded as UTF-8; the field names are plain
        // ASCII, for which Latin-1 is enough.
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
        // The drop-down texts are the values written to the field, so they must match what the
        // code compares: "Tarifa" is also what TipoPrecioPorDefecto falls back on.
        if (qstrcmp(c.campo, "TipoPrecio") == 0)
            col->SetPickList({QStringLiteral("Tarifa"), QStringLiteral("Proveedor"), QStringLiteral("Ult.Compra"),
                              QStringLiteral("Medio"), QStringLiteral("Costo"), QStringLiteral("Standard")});
        if (qstrcmp(c.campo, "Estado") == 0)
            col->SetPickList({QStringLiteral("Solicitada"), QStringLiteral("Ofertada"), QStringLiteral("Aceptada"),
                              QStringLiteral("Denegada"), QStringLiteral("Sustituida")});
    }
    DBGrid1->SetDefaultDrawing(true);
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, int(st));
    };
    DBGrid1->OnEnter = [this](QObject *s) { DBGrid1Enter(s); };
    DBGrid1->OnExit = [this](QObject *s) { DBGrid1Exit(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
}

// Creates the form's own menu entries. They exist as members even when there is no grid menu to
// hold them, so code that uses their pointers does not depend on the menu.
void TfOCLIOFER::CrearComandos()
{
    ActualizarelPrecioCostodelaLnea1 = new TMenuItem(this);
    ActualizarelPrecioCostodelaLnea1->setObjectName(QStringLiteral("ActualizarelPrecioCostodelaLnea1"));
    ActualizarelPrecioCostodelaLnea1->SetCaption(QStringLiteral("Actualizar el Precio Costo de la Línea"));
    ActualizarelPrecioCostodelaLnea1->OnClick = [this](QObject *s) { ActualizarelPrecioCostodelaLnea1Click(s); };
    LanzarPedido1 = new TMenuItem(this);
    LanzarPedido1->setObjectName(QStringLiteral("LanzarPedido1"));
    LanzarPedido1->SetCaption(QStringLiteral("Lanzar Pedido y Órdenes de Fabricación de las Líneas Seleccionadas"));
    LanzarPedido1->OnClick = [this](QObject *s) { LanzarPedidoYOdenesClick(s); };
    SeleccionMultipleLineas1 = new TMenuItem(this);
    SeleccionMultipleLineas1->setObjectName(QStringLiteral("SeleccionMultipleLineas1"));
    SeleccionMultipleLineas1->SetCaption(QStringLiteral("Activar/Desactivar la Selección Múltiple de Líneas"));
    SeleccionMultipleLineas1->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SeleccionMultipleLineas1->OnClick = [this](QObject *s) { SeleccionMultipleLineas1Click(s); };
    // The menu order is set here and not by the order of creation: cost update, multiple
    // selection, then the launch, which works on the selected lines.
    if (PopupMenuRejilla) {
        PopupMenuRejilla->Items()->Add(ActualizarelPrecioCostodelaLnea1);
        PopupMenuRejilla->Items()->Add(SeleccionMultipleLineas1);
        PopupMenuRejilla->Items()->Add(LanzarPedido1);
    }
}

// Static, so it can be called without a form. It reads the data module's open parameter table, and
// gives an empty text while the module does not exist.
QString TfOCLIOFER::ParametroOferta(const char *Campo)
{
    return MDOfertas ? TextoParametro(MDOfertas->Parametros, Campo) : QString();
}

QString TfOCLIOFER::ParametroGeneral(const char *Campo)
{
    return almacen::ParametroGeneral(Campo).trimmed();
}

// The offer parameter decides; when it is empty or cannot be read, new lines start with "Tarifa".
QString TfOCLIOFER::TipoPrecioPorDefecto()
{
    const QString tipo = ParametroOferta("TipoPrecio");
    return tipo.isEmpty() ? QStringLiteral("Tarifa") : tipo;
}

// Only the exact capitals "SI" switch series on; an empty or unreadable parameter means plain
// numbering.
bool TfOCLIOFER::NumeracionPorSeries() const
{
    return ParametroOferta("Series") == QLatin1String("SI");
}

// Runs once the constructor has built everything. The tables are opened first, next come the
// index, the filter and the grid's configuration, and then the columns and pages the company's
// parameters rule out are taken away. The currency titles come last, since they need an open and
// positioned MONEDA.
void TfOCLIOFER::FormCreate()
{
    setWindowTitle(QStringLiteral("Introducción de Ofertas a Clientes"));
    IndiceBusqueda = 0;
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    // Both parameter tables are read again before the checks below use them, so a form opened
    // later in the session sees the current settings. A module that does not exist gives a null
    // entry, which the test skips.
    for (TDataSet *p : {MDAlmacen ? static_cast<TDataSet *>(MDAlmacen->Parametros) : nullptr,
                        MDOfertas ? static_cast<TDataSet *>(MDOfertas->Parametros) : nullptr})
        if (p && p->Active()) TModuloDatos::RefrescarTabla(p);
    // The eco-tax lines read these only through their own statements: they exist on a new
    // company too.
    CrearTablasQueFaltan({"ECOARTIC", "TARIFA"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // The index name is looked up on the open table, so a table that could not be opened is passed
    // over.
    for (TKRMTable *t : {FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));
    // Only margin tables of type "Oferta" are offered in the look-up box; the filter text is set
    // before it is switched on.
    if (Margen->Active()) {
        Margen->SetFilter(QStringLiteral("Tipo = 'Oferta'"));
        Margen->SetFiltered(true);
    }
    // The columns are hidden after this call, so the parameters act on the grid as its
    // configuration leaves it.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    ActivarModoEdicion(false);
    DataSourceStateChange();
    elDatoHaCambiado = false;
    pbSalir->setFocus();

    // Columns the company does not use.
    if (!MDAlmacen || TextoParametro(MDAlmacen->Parametros, "ControlVersion") != QLatin1String("SI"))
        OcultarColumnaDBGrid(QStringLiteral("Version"), DBGrid1);
    // An empty or non-numeric parameter converts to 0 and hides all three discounts. With 2 only
    // Dto3 goes; with 1, Dto3 and Dto2.
    const int descuentos = ParametroGeneral("NumeroDtosLineaVenta").toInt();
    if (descuentos < 3) OcultarColumnaDBGrid(QStringLiteral("Dto3"), DBGrid1);
    if (descuentos < 2) OcultarColumnaDBGrid(QStringLiteral("Dto2"), DBGrid1);
    if (descuentos <= 0) OcultarColumnaDBGrid(QStringLiteral("Dto1"), DBGrid1);
    PageControlPie->setCurrentWidget(ui->TabDescuentos);
    // Exactly one of the two margin pages stays: "Simple" drops the page of margin tables with its
    // two columns, and any other value, empty included, drops the simple page. removeTab takes the
    // page out of the tabs without deleting its widget, so the member pointers remain valid.
    if (ParametroGeneral("ModoMargenBeneficio") == QLatin1String("Simple")) {
        OcultarColumnaDBGrid(QStringLiteral("CodigoMargen"), DBGrid1);
        OcultarColumnaDBGrid(QStringLiteral("DescripcionMargen"), DBGrid1);
        PageControl3->removeTab(PageControl3->indexOf(TabTablaMargenes));
    } else {
        PageControl3->removeTab(PageControl3->indexOf(TabMargenesSimples));
    }
    // The form opens on the last offer in the table's current order.
    if (Table1->Active()) Table1->Last();
    if (ParametroOferta("RutasAuxiliaresActivadas") != QLatin1String("SI")) {
        PanelRutas->setVisible(false);
        OcultarColumnaDBGrid(QStringLiteral("TieneRutaAuxiliar"), DBGrid1);
    } else {
        // The first page is selected only now, after removeTab has shifted the positions of the
        // pages.
        PageControl3->setCurrentIndex(0);
        pbExportar2_RutaAuxiliar->SetHint(QStringLiteral("Crear una Plantilla de Orden de Trabajo a partir de la Ruta Auxiliar actual"));
    }
    // Placing MONEDA on the offer's currency has to come first, because the titles are taken from
    // its current row.
    SituarMonedaOferta();
    TitulosMoneda();
}

// Adds the route tables to the base's handling. The base runs first and sets the mode from the
// header and the lines; a route row in edit then turns editing back on, which would be lost in the
// opposite order.
void TfOCLIOFER::DataSourceStateChange()
{
    TFormularioDocumento::DataSourceStateChange();
    // A route row being edited switches the form to editing as the header and the line do.
    if (TablaRutaEnEdicion()) ActivarModoEdicion(true);
    // Once the header is back to browsing, posted or cancelled, a typed number no longer counts as
    // a pending change.
    if (Table1->State() == TDataSetState::dsBrowse) elDatoHaCambiado = false;
}

// Rewrites the titles from the field names and not from the current captions, so it can run any
// number of times without adding the currency twice. With a closed or empty MONEDA the
// abbreviation is empty and the titles carry no currency.
void TfOCLIOFER::TitulosMoneda()
{
    // The price and amount columns name the currency of the list.
    const QString abreviatura = Moneda->Active() && !TModuloDatos::EsTablaVacia(Moneda)
        ? Moneda->FieldByName(QStringLiteral("Abreviatura"))->AsString().trimmed()
        : QString();
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *c = DBGrid1->Columns()[i];
        const QString campo = c->FieldName();
        if (campo != QLatin1String("Precio") && campo != QLatin1String("Importe")) continue;
        // For Precio and an abbreviation "EUR", the message asked for is "Precio ($Moneda)" with
        // the parameter "Moneda=EUR".
        c->Title().SetCaption(abreviatura.isEmpty()
                                  ? TModuloDatos::GetMsgIdioma(campo)
                                  : TModuloDatos::GetMsgIdioma(campo + QStringLiteral(" ($Moneda)"),
                                                               QStringLiteral("Moneda=") + abreviatura));
    }
}

// Confirms whatever is pending from the outside in: the header, the line that belongs to it, then
// the line's route rows, with the route header (Table11) before its operations, components and
// alternatives. Each state is tested just before its own post, because an earlier post may already
// have changed it.
void TfOCLIOFER::pbConformeClick(QObject *)
{
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
    for (TKRMTable *t : {Table11, Table12, Table13, Table14})
        if (EnEdicion(t)) GrabarDatos(t);
}
