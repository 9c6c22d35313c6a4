// TfOPROSOLI: creation, the controls' bindings, the grid's columns and the optional columns.
#include "supplier_offers/OPROSOLI.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "offers/Opromodu.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

#include "ui_OPROSOLI.h"

#include <QTabWidget>

// Builds the entry form for requests for quotation: its tables, the binding of its controls, the
// grid's columns and the events that drive saving and line calculation. The constructor creates
// the tables and look-up sources first, since the bindings need them, then the columns, and hooks
// the handlers before Create(). FormCreate opens the tables, hides the columns that the settings
// switch off and moves to the last request. Table1 holds the headers and Table2 their lines; a
// change to a watched line field is noted in CamposModificados for the line calculation.
TfOPROSOLI::TfOPROSOLI(QObject *Owner) : TFormularioDocumento(Owner), ui(new Ui::TfOPROSOLI)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROSOLI"));

    CrearTablasDocumento("SOLICTD", "LSOLICTD");
    Articulo = CrearTabla("Articulo", "ARTICULO");
    Proveedor = CrearTabla("Proveedor", "PROVEEDR");
    DirRecepcion = CrearTabla("DirRecepcion", "DIRRECEP");
    FPago = CrearTabla("FPago", "FPAGO");
    DataSourceFPago = CrearFuente("DataSourceFPago", FPago);
    Transporte = CrearTabla("Transporte", "TRANSPRT");
    DataSourceTransporte = CrearFuente("DataSourceTransporte", Transporte);

    // Runs after the tables and sources exist, because it hands DataSource1 and the two look-up
    // sources to the controls, and before PrepararDocumento, because it also fills the pointers
    // inherited from the base form.
    EnlazarControles();
    PrepararDocumento();
    CrearColumnas();

    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->AfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    Table2->AfterCancel = [this](TDataSet *) { Table2AfterCancel(); };
    Table2->AfterScroll = [this](TDataSet *) {
        // Keeps Articulo on the article of the current line, so that code working on the line
        // finds the matching record; the key is passed as text.
        if (Articulo->Active()) Articulo->FindKey({Variant(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())});
        CargarVersionesArticulo();
    };
    // The line fields whose change the line calculation follows.
    VigilarCamposLinea(Table2,
                       {QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("Destino"),
                        QStringLiteral("Cantidad2")},
                       [this](const QString &campo) {
                           // Field changes outside edit or insert are not the buyer's work on the
                           // line and are ignored.
                           if (!EnEdicion(Table2)) return;
                           // Each field is listed once, in the order of its first change: typing
                           // Cantidad, then Destino, then Cantidad again leaves Cantidad, Destino.
                           if (!CamposModificados.contains(campo)) CamposModificados << campo;
                           // A new article has other versions, so the pick list is refilled at
                           // once, while the line is still being edited, without waiting for the
                           // next scroll.
                           if (campo == QLatin1String("CodigoArticulo")) CargarVersionesArticulo();
                       });
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfOPROSOLI::~TfOPROSOLI()
{
    // The widgets belong to the form through Qt's parent links; only the structure pointing to
    // them is freed here.
    delete ui;
}

void TfOPROSOLI::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    pbImportar = ui->pbImportar;
    pbExportar = ui->pbExportar;
    pbZoom = ui->pbZoom;
    pbImportar_Oferta = ui->pbImportar_Oferta;
    pbImportar2_Produccion = ui->pbImportar2_Produccion;
    pbDuplicar = ui->pbDuplicar;
    pbEnviar_QBX = ui->pbEnviar_QBX;
    pbMailing_EnviarEMail = ui->pbMailing_EnviarEMail;
    pbImprimir2 = ui->pbImprimir2;
    pbImprimir = ui->pbImprimir;
    LabelNumeroSolicitud = ui->LabelNumeroSolicitud;
    EditNumeroSolicitud = ui->EditNumeroSolicitud;
    EditFecha = ui->EditFecha;
    EditFechaLimite = ui->EditFechaLimite;
    EditCodigoProveedor = ui->EditCodigoProveedor;
    EditNuestraReferencia = ui->EditNuestraReferencia;
    EditDescripcionReferencia = ui->EditDescripcionReferencia;
    EditPersonaContacto = ui->EditPersonaContacto;
    EditEstadoGlobal = ui->EditEstadoGlobal;
    EditPlazoEntrega = ui->EditPlazoEntrega;
    EditCodigoDireccionRecepcion = ui->EditCodigoDireccionRecepcion;
    EditTipoPortes = ui->EditTipoPortes;
    EditCodigoFPago = ui->EditCodigoFPago;
    EditCodigoTransporte = ui->EditCodigoTransporte;
    EditObservaciones = ui->EditObservaciones;
    PageControlDirecciones = ui->PageControlDirecciones;
    PageControlPie = ui->PageControlPie;
    TabFormaPago = ui->TabFormaPago;
    TabTransporte = ui->TabTransporte;
    TabObservaciones = ui->TabObservaciones;
    // These four are members of the base form, which works the number, its label and the zoom
    // through them without knowing this form's own control names.
    CampoClave = EditNumeroSolicitud;
    LabelNumero = LabelNumeroSolicitud;
    BotonZoom = pbZoom;
    PanelZoom = PageControlPie;

    // Every header control is named "Edit" + its column.
    for (TDBEdit *e : {EditNumeroSolicitud, EditFecha, EditFechaLimite, EditCodigoProveedor, EditNuestraReferencia,
                       EditDescripcionReferencia, EditPersonaContacto, EditEstadoGlobal, ui->EditNombre,
                       ui->EditRazonSocial, ui->EditDireccion, ui->EditCodigoPostal, ui->EditPoblacion,
                       ui->EditProvincia, ui->EditPais}) {
        e->SetDataSource(DataSource1);
        // Removing the four letters of "Edit" gives the column: EditFechaLimite is bound to
        // FechaLimite. The object names come from setupUi, so that call must already have been
        // made, and a control renamed in the design changes its column.
        e->SetDataField(e->objectName().mid(4));
    }
    // The overall state follows the states of the lines, so it is shown here but not typed.
    EditEstadoGlobal->SetReadOnly(true);
    for (TDBComboBox *c : {EditPlazoEntrega, EditCodigoDireccionRecepcion, EditTipoPortes}) {
        c->SetDataSource(DataSource1);
        c->SetDataField(c->objectName().mid(4));
    }
    // A closed list: only the three texts set below can be chosen.
    EditTipoPortes->SetStyle(TComboBoxStyle::csDropDownList);
    EditTipoPortes->SetItems({QStringLiteral("Debidos"), QStringLiteral("Pagados"), QStringLiteral("En Factura")});
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    EditCodigoFPago->SetDataSource(DataSource1);
    EditCodigoFPago->SetDataField(QStringLiteral("CodigoFPago"));
    // The header stores the Codigo of the payment form, while the list shows its Descripcion. The
    // transport list below works the same way with Nombre.
    EditCodigoFPago->SetListSource(DataSourceFPago);
    EditCodigoFPago->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoFPago->SetListField(QStringLiteral("Descripcion"));
    EditCodigoTransporte->SetDataSource(DataSource1);
    EditCodigoTransporte->SetDataField(QStringLiteral("CodigoTransporte"));
    EditCodigoTransporte->SetListSource(DataSourceTransporte);
    EditCodigoTransporte->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoTransporte->SetListField(QStringLiteral("Nombre"));
    // The reception address is shown, not edited, on its page.
    for (TDBEdit *e : {ui->RecepcionNombre, ui->RecepcionRazonSocial, ui->RecepcionDireccion, ui->RecepcionCodigoPostal,
                       ui->RecepcionPoblacion, ui->RecepcionProvincia, ui->RecepcionPais})
        e->SetReadOnly(true);

    // textEdited fires for typing only, not when the data set fills the edit, so scrolling does
    // not raise the flag. Typing a number into a request being inserted leaves it false, as only
    // dsEdit counts.
    QObject::connect(EditNumeroSolicitud, &QLineEdit::textEdited, this,
                     [this] { elDatoHaCambiado = Table1->State() == TDataSetState::dsEdit; });
    EditCodigoProveedor->OnExit = [this](QObject *s) { EditCodigoProveedorExit(s); };
    EditCodigoProveedor->OnDblClick = [this](QObject *s) { EditCodigoProveedorDblClick(s); };
    EditNuestraReferencia->OnExit = [this](QObject *s) { EditNuestraReferenciaExit(s); };
    EditFecha->OnEnter = [this](QObject *) {
        TField *fecha = Table1->FieldByName(QStringLiteral("Fecha"));
        // Today is offered only for an empty date in a header being edited; a date already there
        // is kept, and merely entering the edit while browsing changes nothing.
        if (EnEdicion(Table1) && fecha->IsNull()) fecha->SetValue(Variant::fromDateTime(Date()));
    };
    EditCodigoDireccionRecepcion->OnExit = [this](QObject *) { MostrarDireccionRecepcion(); };

    const auto clic = [this](TSpeedButton *b, void (TfOPROSOLI::*accion)(QObject *)) {
        // The inner function copies the member pointer, because the parameters of this helper are
        // gone long before the button is clicked.
        b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(pbDuplicar, &TfOPROSOLI::pbDuplicarClick);
    clic(pbImportar_Oferta, &TfOPROSOLI::pbImportar_OfertaClick);
    clic(pbImportar2_Produccion, &TfOPROSOLI::pbImportar2_ProduccionClick);
    clic(pbImprimir, &TfOPROSOLI::pbImprimirClick);
    clic(pbImprimir2, &TfOPROSOLI::pbImprimir2Click);
    clic(pbMailing_EnviarEMail, &TfOPROSOLI::pbMailing_EnviarEMailClick);
    clic(pbEnviar_QBX, &TfOPROSOLI::pbEnviar_QBXClick);
    clic(pbExportar, &TfOPROSOLI::pbExportarClick);
    clic(pbImportar, &TfOPROSOLI::pbImportarClick);
}

// The order of the table below is a contract: Version is column 2, Cantidad2 column 6 and Estado
// column 9, and both this method and FormCreate reach them by those numbers. A column inserted or
// moved needs those indexes changed too.
void TfOPROSOLI::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
    };
    const Columna columnas[] = {{"DocumentacionElectronica", " ", 16}, {"CodigoArticulo", "Artículo", 110},
                                {"Version", "Versión", 60},           {"Descripcion", "Descripción", 220},
                                {"DescripcionAmpliada", "...", 24},  {"Cantidad", "Cantidad", 110},
                                {"Cantidad2", "Cantidad (2)", 110},   {"UnidadMedida", "U. Medida", 60},
                                {"FechaEntrega", "F. Entrega", 80},   {"Estado", "Estado", 70},
                                {"Destino", "Destino", 100}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        // The documents column is drawn from the record's documents, not from a field.
        if (qstrcmp(c.campo, "DocumentacionElectronica") != 0) col->SetFieldName(QString::fromLatin1(c.campo));
        // Titles carry accents and are decoded as UTF-8, whereas the field names are plain ASCII.
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    // Column 9 is Estado. The empty last entry lets the buyer clear the state.
    DBGrid1->Columns()[9]->SetPickList({QStringLiteral("Pendiente"), QStringLiteral("Terminada"), QString()});
    DBGrid1->SetDefaultDrawing(true);
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        // The grid's state set is passed on as a plain int, the type the drawing handler takes.
        DBGrid1DrawColumnCell(s, r, c, col, int(st));
    };
    DBGrid1->OnEnter = [this](QObject *s) { DBGrid1Enter(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
}

void TfOPROSOLI::FormCreate()
{
    setWindowTitle(QStringLiteral("Introducción de Solicitudes de Oferta"));
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    // Both parameter tables are refreshed before anything reads them, so the column visibility
    // below and the numbering by series use current values. A module that is absent gives a null
    // entry, which the loop skips.
    for (TDataSet *p : {MDAlmacen ? static_cast<TDataSet *>(MDAlmacen->Parametros) : nullptr,
                        MDOfProveedor ? static_cast<TDataSet *>(MDOfProveedor->Parametros) : nullptr})
        if (p && p->Active()) TModuloDatos::RefrescarTabla(p);
    // From here on the tables are expected to be open, but each later step still checks Active, so
    // one that failed to open only loses its own step.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // Both look-up lists follow the index known as Clave2; IndexNameReal turns that name into the
    // one the table really has.
    for (TKRMTable *t : {FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));

    // The second quantity appears only when the general parameter reads exactly "SI"; a missing
    // module or parameter hides the column.
    const bool dosUnidades = ModuloDatos && ModuloDatos->ParamGeneralesCantidadUdAltCompra
        && ModuloDatos->ParamGeneralesCantidadUdAltCompra->AsString() == QLatin1String("SI");
    DBGrid1->Columns()[6]->SetVisible(dosUnidades);
    // FindField gives null for a column that does not exist, where FieldByName would raise an
    // error, so a table without ControlVersion just hides the Version column.
    const TField *version = MDAlmacen && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlVersion"))
        : nullptr;
    DBGrid1->Columns()[2]->SetVisible(version && version->AsString() == QLatin1String("SI"));

    ActivarModoEdicion(false);
    DataSourceStateChange();
    pbSalir->setFocus();
    // Looked up by the object name set in the constructor, and applied once the columns exist and
    // their visibility is settled.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControlPie, TabFormaPago);
    else PageControlPie->setCurrentWidget(TabFormaPago);
    // Opens on the last request in the table's order; moving there also fires Table1AfterScroll
    // when the record changes.
    if (Table1->Active()) Table1->Last();
    // The list arrives as one text with its entries parted by CR LF. Empty parts are dropped, so
    // "A", a blank line and "B" give two entries, not three.
    if (ModuloDatos && Table1->Active())
        EditPlazoEntrega->SetItems(TModuloDatos::ListaParaComboBox(Table1->TableName(), QStringLiteral("PlazoEntrega"),
                                                                   QString(), QString(), QString())
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
}

// Reads the setting on every call and keeps no copy, so a change counts as soon as the module's
// parameters are refreshed, as happens when the parameters form closes. Anything other than "SI",
// including a missing module, a closed table or an absent column, means plain numbering.
bool TfOPROSOLI::NumeracionPorSeries() const
{
    const TField *series = MDOfProveedor && MDOfProveedor->Parametros->Active()
        ? MDOfProveedor->Parametros->FindField(QStringLiteral("SeriesSolicitudes"))
        : nullptr;
    return series && series->AsString() == QLatin1String("SI");
}
