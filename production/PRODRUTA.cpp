// TfPRODRUTA: creation of the routes master, its data sets and grids, the header's keys and
// checks, posting, the button sets, the deletion of a route with its lines, the display of the
// current header and the print button.
#include "production/PRODRUTA.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/PopupMenu.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/Prodldhr.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_PRODRUTA.h"

#include <QApplication>
#include <QTabWidget>

namespace rutas_maestro {

// Shared by the two points in EliminarRegistroActual that give up on a deletion: when the
// transaction cannot be started, and when it is rolled back after an error.
const QString kRutaTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// Builds a data source for one of the line tables. The form passed as Owner is its parent and
// frees it, so the destructor has nothing to do for it. The object name is set by hand because no
// designer file creates these sources.
TKRMDataSource *FuenteLineas(QObject *Owner, const char *Nombre, TDataSet *Tabla)
{
    auto *f = new TKRMDataSource(Owner);
    f->setObjectName(QString::fromLatin1(Nombre));
    f->SetDataSet(Tabla);
    return f;
}

} // namespace rutas_maestro

using namespace rutas_maestro;

// The order of the steps matters. Tables come before controls, because the controls are bound to
// DataSource1 to DataSource4; the menu comes after the controls, because it is attached to the
// grids; the columns wait until the tables are open and DBGrid1 has been assigned. The event hooks
// go in after IniciarMaestro, so that the form's own handlers are the ones left in place.
TfPRODRUTA::TfPRODRUTA(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha), ui(new Ui::TfPRODRUTA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRODRUTA"));
    TextoErrorModificacion =
        QStringLiteral("¡ Imposible modificar el registro. Es posible que esté siendo modificado por otro usuario. !");
    // The four route tables and the four lookup tables are named together here, ahead of
    // CrearTablas and of the openings below.
    CrearTablasQueFaltan({"RUTA", "OPERCION", "OPERALT", "COMPONEN", "ARTICULO", "PROCESO", "PROVEEDR", "OPERARIO"});
    CrearTablas();
    CrearControles();
    CrearMenuEmergente();

    // The master has a key of two parts, article and route. Both key edits are handed over before
    // IniciarMaestro runs, so that they are already in place when it prepares the form for RUTA.
    CampoClaveP1 = EditCodigoArticulo;
    CampoClave = EditCodigoRuta;
    IniciarMaestro(TituloPrograma(), QStringLiteral("RUTA"));
    // DBGrid1 has to point at the operations grid before CrearColumnas, which fills the columns
    // through this pointer.
    DBGrid1 = ui->DBGrid1;
    IndiceBusqueda = 0;

    // Operations and components hang directly from the header, so they are opened first and tied
    // to DataSource1. Tables that are already active are not opened again.
    for (TKRMTable *t : {static_cast<TKRMTable *>(Table2), static_cast<TKRMTable *>(Table3)}) {
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
        DataSource1->actualizarTableDetail(t);
    }
    // The alternatives take their key from the current operation, so Table4 is opened after Table2
    // and tied to DataSource2 instead of the header's source.
    if (!Table4->Active()) TModuloDatosBase::AbrirEIniciarTabla(Table4);
    DataSource2->actualizarTableDetail(Table4);
    for (TKRMTable *t : {Articulo, Proceso, Proveedor, Operario})
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
    // Runs with the tables open: it replaces the columns the grids received from them, and its
    // number formatting goes through the fields of Table2, Table3 and Table4.
    CrearColumnas();

    // Hooks the template set for a single key are replaced by the routes' own.
    EditCodigoArticulo->OnExit = [this](QObject *s) { CampoClaveP1Exit(s); };
    EditCodigoRuta->OnExit = [this](QObject *s) { CampoClaveRutaExit(s); };
    EditVersion->OnExit = [this](QObject *s) { ValidacionWinControl(s); };
    EditSituacion->OnExit = [this](QObject *s) { ValidacionWinControl(s); };
    // A double click on these edits leads to the search in BuscarDatosDBEdit, which handles the
    // article and the route and returns without action for the replaced route.
    for (TDBEdit *e : {EditCodigoArticulo, EditCodigoRuta, EditSustituyeACodigoRuta})
        e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    // This assignment takes over the AfterScroll hook, so the general handler is called from
    // inside it. The documentation button is then checked or unchecked for the record just
    // reached, using the same key that opens the documents.
    Table1->AfterScroll = [this](TDataSet *d) {
        if (fGENEINIC) fGENEINIC->TablaAfterScroll(d);
        if (pbDocumentacionElectronica)
            pbDocumentacionElectronica->setChecked(
                TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("RUTA"), ClaveDocumentacionElectronica()));
    };
    // The table pointer is captured by value, so each hook keeps its own table after the loop
    // ends. The casts give the list a single element type, since the tables are declared with
    // different classes.
    for (TKRMTable *t : {static_cast<TKRMTable *>(Table1), static_cast<TKRMTable *>(Table2), static_cast<TKRMTable *>(Table3),
                         static_cast<TKRMTable *>(Table4)})
        t->BeforeInsert = [this, t](TDataSet *) { TableBeforeInsert(t); };
    DataSource1->OnStateChange = [this](QObject *) { DataSource1StateChange(); };
    // A null field means that the whole record may have changed. Otherwise just the article, which
    // decides the list of versions, and the situation, which decides the colour, need the display
    // to be worked out again; typing in other fields skips that work.
    DataSource1->OnDataChange = [this](QObject *, TField *f) {
        if (!f || f->FieldName() == QLatin1String("CodigoArticulo") || f->FieldName() == QLatin1String("Situacion"))
            DataSource1DataChange();
    };
    // The three line sources share one handler, which receives its source as an argument. The
    // header has a separate handler because it also locks and unlocks the key edits.
    for (TKRMDataSource *f : {DataSource2, DataSource3, DataSource4})
        f->OnStateChange = [this, f](QObject *) { DataSourceStateChange(f); };
    // The data sources drive their details on every scroll; the form's handlers run after.
    for (TKRMDataSource *f : {DataSource1, DataSource2, DataSource3, DataSource4}) f->Loaded();
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    CancelarEdicion1->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    CopiarRegistrosaOtrasEmpresas1->OnClick = [this](QObject *s) { CopiarRegistrosaOtrasEmpresas1Click(s); };
    DocumentacionElectronica1->OnClick = [this](QObject *s) { pbDocumentacionElectronicaClick(s); };
    pbDocumentacionElectronica->OnClick = [this](QObject *s) { pbDocumentacionElectronicaClick(s); };
    pbDuplicar->OnClick = [this](QObject *s) { pbDuplicarClick(s); };
    pbEliminar->OnClick = [this](QObject *s) { Eliminar1Click(s); };
    Eliminar1->OnClick = [this](QObject *s) { Eliminar1Click(s); };
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // Step 5 and 7 of the opening: the components' route column and the version control.
    if (ParametroSI("UtilizarRutaStdSubniveles"))
        for (int i = 0; i < DBGrid2->Columns().Count(); ++i)
            if (DBGrid2->Columns()[i]->FieldName() == QLatin1String("CodigoRutaComponente")) DBGrid2->Columns()[i]->SetVisible(false);
    // The version setting comes from the warehouse parameters, not the production ones. It enables
    // the version edit here, and ValidacionCabecera reads the same parameter to decide whether
    // versions are checked.
    const bool versiones = ParametroSI("ControlVersion", true);
    EditVersion->setEnabled(versiones);
    // Index 2 is the component's route, the third column that CrearColumnas adds to DBGrid2.
    // Inserting or moving a column before it there would put this caption on the wrong column.
    if (DBGrid2->Columns().Count() > 2)
        DBGrid2->Columns()[2]->Title().SetCaption(TModuloDatos::GetMsgIdioma(versiones ? QStringLiteral("Ruta/Versión") : QStringLiteral("Ruta")));

    // The tables were opened before these hooks were assigned, so the read-only state of the keys,
    // the buttons, the version list and the colour are set by hand for the first record.
    DataSource1StateChange();
    DataSource1DataChange();
    ActivarBotonesEdicion(false);
    PageControl1->setCurrentWidget(PagOperaciones);
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    // Focus starts outside the key edits, whose exit handlers can cancel Table1 when they are left
    // blank.
    pbSalir->setFocus();
}

TfPRODRUTA::~TfPRODRUTA()
{
    // The generated ui structure is not a QObject, so the parent does not free it and it has to be
    // deleted here. The tables and data sources were created with the form as their owner.
    delete ui;
}

// Builds the chain of data sets: RUTA leads OPERCION and COMPONEN through DataSource1, and
// OPERCION leads OPERALT through DataSource2. Nothing is opened here; the constructor does that
// later, in the order of this chain.
void TfPRODRUTA::CrearTablas()
{
    // The table the form already holds is replaced by one that can carry calculated fields.
    // DataSource1 must be given the new table further down, or it would go on without the one the
    // form uses.
    delete Table1;
    auto *cabecera = new TTablaCamposCalculados(this);
    cabecera->setObjectName(QStringLiteral("Table1"));
    // After the stored fields, so that the key fields lead the record.
    cabecera->AgregarCampoCalculado(QStringLiteral("DescripcionArticulo"), TFieldType::ftString, 40, QString());
    Table1 = cabecera;
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    DataSource1->SetDataSet(Table1);

    // Creates a line table that follows its master. The semicolon-separated list names the linking
    // fields, so on article A100 with route R1 the table shows the lines carrying that same pair.
    const auto lineas = [this](const char *nombre, const char *tabla, TKRMDataSource *maestro, const char *campos) {
        auto *t = new TTablaCamposCalculados(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tabla));
        t->SetMasterSource(maestro);
        t->SetMasterFields(QString::fromLatin1(campos));
        return t;
    };
    // TieneOpAlt, DescripcionProceso and NombreOperario are not stored in OPERCION. They are
    // filled in by Table2CalcFields, which is hooked at the end of this method.
    Table2 = lineas("Table2", "OPERCION", DataSource1, "CodigoArticulo;CodigoRuta");
    Table2->AgregarCampoCalculado(QStringLiteral("TieneOpAlt"), TFieldType::ftString, 2, QStringLiteral("NumeroOperacion"));
    Table2->AgregarCampoCalculado(QStringLiteral("DescripcionProceso"), TFieldType::ftString, 40, QString());
    Table2->AgregarCampoCalculado(QStringLiteral("NombreOperario"), TFieldType::ftString, 40, QString());
    DataSource2 = FuenteLineas(this, "DataSource2", Table2);
    DataSource2->SetAutoEdit(true);
    Table3 = lineas("Table3", "COMPONEN", DataSource1, "CodigoArticulo;CodigoRuta");
    Table3->AgregarCampoCalculado(QStringLiteral("Descripcion"), TFieldType::ftString, 40, QStringLiteral("CodigoRutaComponente"));
    DataSource3 = FuenteLineas(this, "DataSource3", Table3);
    // The link has a third field, the operation number, so the alternatives change when the user
    // moves to another operation as well as to another route.
    Table4 = lineas("Table4", "OPERALT", DataSource2, "CodigoArticulo;CodigoRuta;NumeroOperacion");
    Table4->AgregarCampoCalculado(QStringLiteral("DescripcionProceso"), TFieldType::ftString, 40, QString());
    Table4->AgregarCampoCalculado(QStringLiteral("NombreOperario"), TFieldType::ftString, 40, QString());
    DataSource4 = FuenteLineas(this, "DataSource4", Table4);

    // Lookup tables are opened read-only. They are there to be searched with FindKey for
    // descriptions and versions, and a search moves their cursor, so code that needs a record must
    // look it up itself instead of trusting the current position.
    const auto consulta = [this](const char *nombre, const char *tabla) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tabla));
        t->SetReadOnly(true);
        return t;
    };
    Articulo = consulta("Articulo", "ARTICULO");
    Proceso = consulta("Proceso", "PROCESO");
    Proveedor = consulta("Proveedor", "PROVEEDR");
    Operario = consulta("Operario", "OPERARIO");

    Table2->OnNewRecord = [this](TDataSet *) { TableNewRecord(Table2); };
    Table3->OnNewRecord = [this](TDataSet *) { TableNewRecord(Table3); };
    Table4->OnNewRecord = [this](TDataSet *) { TableNewRecord(Table4); };
    // The three line tables share the handlers for posting and take the table as an argument. Each
    // lambda holds its own copy of the pointer, because the loop variable is gone when the event
    // fires.
    for (TTablaCamposCalculados *t : {Table2, Table3, Table4}) {
        t->BeforePost = [this, t](TDataSet *) { TableBeforePost(t); };
        t->AfterPost = [this, t](TDataSet *) { TableAfterPost(t); };
    }
    Table2->BeforeEdit = [this](TDataSet *) { Table2BeforeEdit(); };
    Table3->BeforeEdit = [this](TDataSet *) { Table3BeforeEdit(); };
    Table2->BeforeDelete = [this](TDataSet *) { Table2BeforeDelete(); };
    Table2->OnCalcFields = [this](TDataSet *) { Table2CalcFields(); };
    Table3->OnCalcFields = [this](TDataSet *) { Table3CalcFields(); };
    Table4->OnCalcFields = [this](TDataSet *) { Table4CalcFields(); };
}

// Copies the pointers of the generated ui into the members used by the rest of the class, then
// binds the edits and grids to their data sources. CrearTablas must have run, because DataSource2,
// DataSource3 and DataSource4 are created there.
void TfPRODRUTA::CrearControles()
{
    ui->LayoutGeneral->addWidget(PanelControl);
    ui->LayoutGeneral->setStretch(2, 1);
    PageControl1 = ui->PageControl1;
    PagOperaciones = ui->PagOperaciones;
    PagComponentes = ui->PagComponentes;
    PagOpAlternativas = ui->PagOpAlternativas;
    PagObservaciones = ui->PagObservaciones;
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditDescripcionArticulo = ui->EditDescripcionArticulo;
    EditCodigoRuta = ui->EditCodigoRuta;
    EditSustituyeACodigoRuta = ui->EditSustituyeACodigoRuta;
    EditFechaAprobacion = ui->EditFechaAprobacion;
    EditDescripcion = ui->EditDescripcion;
    EditVersion = ui->EditVersion;
    EditSituacion = ui->EditSituacion;
    EditObservaciones = ui->EditObservaciones;
    DBGrid2 = ui->DBGrid2;
    DBGrid3 = ui->DBGrid3;
    pbDocumentacionElectronica = ui->pbDocumentacionElectronica;
    pbDuplicar = ui->pbDuplicar;
    pbImprimir = ui->pbImprimir;

    for (TDBEdit *e : {EditCodigoArticulo, EditDescripcionArticulo, EditCodigoRuta, EditSustituyeACodigoRuta,
                       EditFechaAprobacion, EditDescripcion})
        e->SetDataSource(DataSource1);
    // The description is a calculated field, filled by Table1CalcFields from the article table, so
    // there is no stored column for the user to edit.
    EditDescripcionArticulo->SetReadOnly(true);
    EditVersion->SetDataSource(DataSource1);
    EditSituacion->SetDataSource(DataSource1);
    // These texts are the stored values too. Table1NewRecord writes "En Vigor" and
    // DataSource1DataChange compares with "Discontinuada", so a change of wording has to be made
    // in those places as well.
    EditSituacion->SetItems({QStringLiteral("En Vigor"), QStringLiteral("Discontinuada")});
    EditObservaciones->SetDataSource(DataSource1);
    // Edits that show details of the current operation or alternative. They are bound in pairs
    // with their source and locked, since their contents come from calculated fields or, for the
    // operation number, from the link with the master.
    const std::pair<TDBEdit *, TKRMDataSource *> vistas[] = {{ui->OperacionDescripcionProceso, DataSource2},
                                                              {ui->OperacionNombreOperario, DataSource2},
                                                              {ui->AlternativaDescripcionProceso, DataSource4},
                                                              {ui->AlternativaNombreOperario, DataSource4},
                                                              {ui->AlternativaNumeroOperacion, DataSource4}};
    for (const auto &[edit, origen] : vistas) {
        edit->SetDataSource(origen);
        edit->SetReadOnly(true);
    }
    ui->DBGrid1->SetDataSource(DataSource2);
    DBGrid2->SetDataSource(DataSource3);
    DBGrid3->SetDataSource(DataSource4);
    for (TKRMDBGrid *g : {ui->DBGrid1, DBGrid2, DBGrid3}) {
        g->OnColExit = [this](QObject *s) { DBGridColExit(s); };
        g->OnDblClick = [this](QObject *s) { DBGridDblClick(s); };
        g->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBGridKeyDown(s, k, m); };
        g->OnEnter = [this, g](QObject *) { DBGridEnter(g); };
        // Keeps the text the cell had on entry, so that it can be compared with what the cell
        // holds later. The index is checked against the column count because there may be no
        // selected column; in that case, or when the column has no field, an empty text is kept.
        g->OnColEnter = [this, g](QObject *) {
            const TColumn *c = g->SelectedIndex() >= 0 && g->SelectedIndex() < g->Columns().Count() ? g->Columns()[g->SelectedIndex()] : nullptr;
            m_valorAlEntrarColumna = c && c->Field() ? c->Field()->AsString() : QString();
        };
    }
}

// Reads a yes/no setting from the warehouse or the production parameters. A missing module, a
// closed or empty table and an unknown field all count as no, so callers need no checks of their
// own. Blanks around the value are ignored, but the comparison is exact: "SI " is yes and "si" is
// no.
bool TfPRODRUTA::ParametroSI(const char *Campo, bool Almacen) const
{
    TKRMTable *p = Almacen ? (MDAlmacen ? MDAlmacen->Parametros : nullptr) : (MDProduccion ? MDProduccion->Parametros : nullptr);
    if (!p || !p->Active() || p->IsEmpty()) return false;
    const TField *f = p->FindField(QString::fromLatin1(Campo));
    return f && f->AsString().trimmed() == QLatin1String("SI");
}

// ---- Header checks ---------------------------------------------------------------------------

bool TfPRODRUTA::ValidacionDatosOK(QObject *Sender)
{
    // While a route is being duplicated the checks are skipped altogether, so the copied record
    // can be posted without stopping at each step.
    if (EstaDuplicando) return true;
    const bool editando = EnEdicion(Table1) || EnEdicion(Table2) || EnEdicion(Table3) || EnEdicion(Table4);
    // With nothing being edited there is nothing to check. When the focus is on the cancel button
    // the user is abandoning the changes, and a message about a wrong value would only get in the
    // way.
    if (!editando || pbCancelar->hasFocus()) return true;
    // Both checks run even when the header fails, so the problems in the lines are reported in the
    // same pass.
    bool ok = ValidacionCabecera(Sender);
    if (!ValidacionLineas(Sender)) ok = false;
    return ok;
}

// Sender decides what is checked. An edit checks its own field, Table1 checks the article while
// the header is being edited, and null, sent by pbConformeClick, checks article, replaced route
// and version together. Failures add up in ok instead of returning early, so one call can show
// several messages.
bool TfPRODRUTA::ValidacionCabecera(QObject *Sender)
{
    bool ok = true;
    const bool cabecera = EnEdicion(Table1);
    const auto aplica = [&](QObject *control) { return Sender == control || (!Sender && cabecera); };
    TField *articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"));
    const bool versiones = ParametroSI("ControlVersion", true);
    if (aplica(EditCodigoArticulo) || (Sender == Table1 && cabecera)) {
        QString codigo;
        const QString tecleado = articulo->AsString().trimmed();
        // The search hands back the code in codigo, and the field takes that form when it differs
        // from what was typed. The comparison avoids writing an equal value, which would be a
        // needless change to the record.
        if (MDAlmacen && !tecleado.isEmpty() && MDAlmacen->ExisteCodigoArticulo(tecleado, codigo)) {
            if (articulo->AsString() != codigo) articulo->SetAsString(codigo);
            // Typing the article proposes its version; a route code typed after it decides.
            if (Sender == EditCodigoArticulo && Table1->State() == TDataSetState::dsInsert && versiones) {
                const QString version = almacen::PrimerValor(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ")
                                                             + almacen::Literal(codigo));
                Table1->FieldByName(QStringLiteral("Version"))->SetAsString(version);
            }
        } else {
            MensajeSegunSilencio(QStringLiteral("¡El artículo no existe!"));
            ok = false;
        }
    }
    // Runs just when the route edit is left, after the article. With the standard-route setting
    // the code is blanked, and with version control the version copies the route. If the article
    // proposed version 02 and the user types route 03, the version becomes 03.
    if (Sender == EditCodigoRuta && cabecera) {
        TField *ruta = Table1->FieldByName(QStringLiteral("CodigoRuta"));
        if (ParametroSI("UtilizarSoloRutaStd")) ruta->SetAsString(QString());
        if (versiones) Table1->FieldByName(QStringLiteral("Version"))->SetAsString(ruta->AsString());
    }
    if (aplica(EditSustituyeACodigoRuta)) {
        const QString sustituye = Table1->FieldByName(QStringLiteral("SustituyeACodigoRuta"))->AsString();
        // A blank replaced route is valid, as a route need not replace another. Otherwise it must
        // exist under the same article; the same code under a different article does not count.
        if (!sustituye.isEmpty()
            && almacen::PrimerValor(QStringLiteral("SELECT CodigoRuta FROM RUTA WHERE CodigoArticulo = ") + almacen::Literal(articulo->AsString())
                                    + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(sustituye))
                   .isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡No existe la ruta a la que sustituye!"));
            ok = false;
        }
    }
    if (aplica(EditVersion) && versiones) {
        if (!MDAlmacen
            || !MDAlmacen->ExisteVersion(articulo->AsString(), Table1->FieldByName(QStringLiteral("Version"))->AsString())) {
            MensajeSegunSilencio(QStringLiteral("¡La versión del artículo no existe!"));
            ok = false;
        }
    }
    return ok;
}

// Leaving the article blank, or leaving it for the cancel button, drops the header edit. Otherwise
// a failed check returns the focus to the edit, after the message given by ValidacionCabecera.
void TfPRODRUTA::CampoClaveP1Exit(QObject *)
{
    if (pbCancelar->hasFocus() || EditCodigoArticulo->text().trimmed().isEmpty()) {
        Table1->Cancel();
        return;
    }
    if (!ValidacionDatosOK(EditCodigoArticulo)) EditCodigoArticulo->setFocus();
}

void TfPRODRUTA::CampoClaveRutaExit(QObject *)
{
    // The header is dropped when both keys are blank, but a blank route next to a filled article
    // goes on to the checks, because a route without a code is accepted.
    if (pbCancelar->hasFocus() || (EditCodigoRuta->text().trimmed().isEmpty() && EditCodigoArticulo->text().trimmed().isEmpty())) {
        Table1->Cancel();
        return;
    }
    if (!ValidacionDatosOK(EditCodigoRuta)) {
        EditCodigoRuta->setFocus();
        return;
    }
    // Duplicates are looked for on leaving the route, when both parts of the key are known, and
    // just for new records, since an existing one would find itself. Article A100 and route R1 are
    // searched as "A100;R1", in the order of the table's key.
    if (Table1->State() == TDataSetState::dsInsert && ModuloDatos
        && ModuloDatos->ExisteRegistro(Table1, Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + u';'
                                                   + Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString())) {
        MensajeSegunSilencio(QStringLiteral("¡ Ya existe el registro !"));
        EditCodigoRuta->setFocus();
    }
}

void TfPRODRUTA::ValidacionWinControl(QObject *Sender)
{
    if (!ValidacionDatosOK(Sender))
        if (auto *w = qobject_cast<QWidget *>(Sender)) w->setFocus();
}

void TfPRODRUTA::BuscarDatosDBEdit(QObject *Sender)
{
    // The keys can be changed only while inserting, so the search does nothing in other states.
    if (Table1->State() != TDataSetState::dsInsert) return;
    const char *tabla = Sender == EditCodigoArticulo ? "ARTICULO" : Sender == EditCodigoRuta ? "RUTA" : nullptr;
    if (!tabla) return;
    const Variant elegido = Buscar(QString::fromLatin1(tabla));
    // The search returns the key values of the chosen record as an array. An article has its code
    // at position 0; a route has the article at 0 and its own code at 1. A result that is not an
    // array, or is too short, leaves the field as it was.
    const int item = Sender == EditCodigoArticulo ? 0 : 1;
    if (!elegido.isArray() || elegido.count() <= item) return;
    Table1->FieldByName(Sender == EditCodigoArticulo ? QStringLiteral("CodigoArticulo") : QStringLiteral("CodigoRuta"))
        ->SetAsString(ConvertirVariantEnCadena(elegido[item]));
}

// Raises ENoDisponible when the search function has not been installed, instead of calling an
// empty function object.
Variant TfPRODRUTA::Buscar(const QString &Tabla)
{
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    return fGENEINIC->BuscarRegistro(Tabla, 0, QString());
}

// ---- Posting ---------------------------------------------------------------------------------

void TfPRODRUTA::TableBeforeInsert(TKRMTable *Tabla)
{
    // Remembers the record the user was on, because the insertion moves away from it.
    // Table1NewRecord uses this position as the source when a new header is to be a duplicate.
    if (ModuloDatos) PosicionRegistroDuplicacion = ModuloDatos->PosicionActual(Tabla);
}

void TfPRODRUTA::Table1NewRecord()
{
    Table1->FieldByName(QStringLiteral("CodigoRuta"))->SetAsString(QString());
    Table1->FieldByName(QStringLiteral("FechaAprobacion"))->SetValue(Variant::fromDateTime(Date()));
    Table1->FieldByName(QStringLiteral("Situacion"))->SetAsString(QStringLiteral("En Vigor"));
    // A new record opens on the operations page, or on the components page if the operations tab
    // is hidden.
    if (!PageControl1->isTabVisible(PageControl1->indexOf(PagOperaciones))) PageControl1->setCurrentWidget(PagComponentes);
    else PageControl1->setCurrentWidget(PagOperaciones);
    // The caption of the add button is what tells a duplication from a plain insertion, so the two
    // texts must match exactly, including the ampersand. The copy goes last, so the default values
    // set above cannot overwrite what it brings.
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
}

void TfPRODRUTA::Table1BeforePost()
{
    // The check has already shown its message, so Abort stops the post without a second one.
    // GrabarDatos catches it and the record stays in edit with the user's values.
    if (!ValidacionDatosOK(Table1)) Abort();
}

void TfPRODRUTA::Table1AfterPost()
{
    CampoClaveP1Ant = EditCodigoArticulo->text().left(30);
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
}

void TfPRODRUTA::pbConformeClick(QObject *Sender)
{
    // Null as the sender asks for the full set of header checks. The header is then posted before
    // its lines, and operations before alternatives, so that each line finds its master already
    // stored.
    if (!ValidacionDatosOK(nullptr)) return;
    for (TKRMTable *t : {static_cast<TKRMTable *>(Table1), static_cast<TKRMTable *>(Table2), static_cast<TKRMTable *>(Table3),
                         static_cast<TKRMTable *>(Table4)})
        if (EnEdicion(t)) GrabarDatos(t);
    (void)Sender;
}

// Posts the table passed as Sender, or the header when Sender is not a table. The state is read
// before posting because it selects the message, and it may have changed by the time the error is
// handled.
void TfPRODRUTA::GrabarDatos(QObject *Sender)
{
    auto *tabla = qobject_cast<TKRMTable *>(Sender);
    if (!tabla) tabla = Table1;
    const TDataSetState estado = tabla->State();
    if (!EnEdicion(estado)) return;
    try {
        tabla->Post();
    } catch (const EAbort &) {
    } catch (const std::exception &) {
        tabla->Cancel();
        MensajeSegunSilencio(estado == TDataSetState::dsEdit
                                 ? QStringLiteral("¡ Imposible modificar el registro. Es posible que esté siendo modificado por otro usuario. !")
                                 : QStringLiteral("¡ El registro no ha sido grabado !"));
    }
}

void TfPRODRUTA::pbCancelarClick(QObject *)
{
    // Goes from the alternatives up to the header, the reverse of posting, so that no line is
    // still being edited when its master is cancelled.
    for (TKRMTable *t : {static_cast<TKRMTable *>(Table4), static_cast<TKRMTable *>(Table3), static_cast<TKRMTable *>(Table2),
                         static_cast<TKRMTable *>(Table1)})
        t->Cancel();
}

void TfPRODRUTA::DBGridEnter(TKRMDBGrid *Grid)
{
    GridActivo = Grid;
    // The header is posted before the user works in a grid, because the lines take their article
    // and route from it.
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    Grid->SetSelectedIndex(0);
}

void TfPRODRUTA::PageControl1Change()
{
    // The signal arrives when the page has already changed, so the method goes back to the page
    // whose table is being edited. Signals are blocked during that move, or it would come back
    // into this same method.
    if (!EnEdicion(Table2) && !EnEdicion(Table3)) return;
    MensajeSegunSilencio(QStringLiteral("¡Debe terminar la edición antes de cambiar de carpeta!"));
    const QSignalBlocker bloqueo(PageControl1);
    PageControl1->setCurrentWidget(EnEdicion(Table2) ? PagOperaciones : PagComponentes);
}

// ---- Button sets -------------------------------------------------------------------------------

void TfPRODRUTA::ActivarBotonesEdicion(bool Editando)
{
    ActivarModoEdicion(Editando);
}

void TfPRODRUTA::DataSource1StateChange()
{
    const TDataSetState s = Table1->State();
    // This state means a key is being entered for a search, not that the record is being changed,
    // so buttons and edits keep their look.
    if (s == TDataSetState::dsSetKey) return;
    const bool insertando = s == TDataSetState::dsInsert;
    for (TDBEdit *e : {EditCodigoArticulo, EditCodigoRuta}) {
        // The lines are linked by article and route, so changing either on a stored header would
        // separate it from them. The two edits accept typing just during an insertion, and the
        // button colour as background shows that they are locked.
        e->SetReadOnly(!insertando);
        QPalette paleta = e->palette();
        paleta.setColor(QPalette::Base, insertando ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(paleta);
    }
    ActivarBotonesEdicion(EnEdicion(s));
}

void TfPRODRUTA::DataSourceStateChange(TKRMDataSource *Fuente)
{
    // A table moving through its rows detaches its data source for a while.
    const TDataSet *tabla = Fuente->DataSet();
    if (!tabla) return;
    const TDataSetState s = tabla->State();
    if (s == TDataSetState::dsSetKey) return;
    // The edit buttons stay on while either the line or the header is being edited. Finishing a
    // line must not switch them off when header changes are still pending.
    ActivarBotonesEdicion(EnEdicion(s) || EnEdicion(Table1));
}

// ---- Display -----------------------------------------------------------------------------------

void TfPRODRUTA::Table1CalcFields()
{
    QString descripcion;
    const QString articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    // A blank or unknown article leaves the description empty, so the text of the previous record
    // does not remain.
    if (!articulo.isEmpty() && Articulo->Active() && Articulo->FindKey({Variant(articulo)}))
        descripcion = Articulo->FieldByName(QStringLiteral("Descripcion"))->AsString();
    Table1->FieldByName(QStringLiteral("DescripcionArticulo"))->SetAsString(descripcion);
}

QColor TfPRODRUTA::ColorSituacion() const
{
    return EditSituacion->palette().color(QPalette::Text);
}

void TfPRODRUTA::DataSource1DataChange()
{
    if (!Table1->Active()) return;
    const QString articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    // The article is searched for again here because other methods move the same lookup table. Its
    // other versions become the choices offered in the version combo.
    if (!articulo.isEmpty() && Articulo->Active() && Articulo->FindKey({Variant(articulo)})) {
        QStringList versiones;
        const Variant lineas = ConvertirMemoEnArray(Articulo->FieldByName(QStringLiteral("OtrasVersiones"))->AsString());
        for (int i = 0; lineas.isArray() && i < lineas.count(); ++i) versiones << ConvertirVariantEnCadena(lineas[i]);
        EditVersion->SetItems(versiones);
    }
    const bool discontinuada = Table1->FieldByName(QStringLiteral("Situacion"))->AsString() == QLatin1String("Discontinuada");
    // Delphi colours are BGR: clRed = 0x0000FF; the window-text colour is the look's.
    int color = discontinuada ? 0x0000FF : 0;
    // The adjusted colour depends on a function that may not be available. In that case the
    // exception is ignored and the plain red assigned above is kept.
    try {
        if (fGENEINIC) color = discontinuada ? fGENEINIC->GetBetterColor(0x0000FF) : -1;
    } catch (const ENoDisponible &) {
    }
    QPalette paleta = EditSituacion->palette();
    if (discontinuada) {
        // Zero or a negative number is not taken as a usable colour and plain red replaces it. The
        // lowest byte is the red part: 0x0000FF gives red 255, green 0 and blue 0.
        if (color <= 0) color = 0x0000FF;
        paleta.setColor(QPalette::Text, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
        paleta.setColor(QPalette::ButtonText, paleta.color(QPalette::Text));
    } else {
        // The normal colour has to be put back explicitly, or the red of a discontinued route
        // would stay on the edit after moving to one in force.
        paleta.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        paleta.setColor(QPalette::ButtonText, palette().color(QPalette::WindowText));
    }
    EditSituacion->setPalette(paleta);
}

// Joins both parts of the key with a bar, so article A100 with route R1 gives "A100|R1". The
// button's check mark and the opening of the documents both use it and must agree on this form. A
// closed table gives an empty key.
QString TfPRODRUTA::ClaveDocumentacionElectronica() const
{
    if (!Table1->Active()) return QString();
    return Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + u'|'
        + Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
}

void TfPRODRUTA::pbDocumentacionElectronicaClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
    ModuloDatos->DocumentacionElectronica(QStringLiteral("RUTA"), ClaveDocumentacionElectronica());
}

void TfPRODRUTA::CopiarRegistrosaOtrasEmpresas1Click(QObject *)
{
    if (!fGENECOPI) throw ENoDisponible(QStringLiteral("TfGENECOPI.CopiarRegistrosAOtrasEmpresasCabLin3"));
    // The arguments are not in numeric order: the alternatives follow the operations they belong
    // to, and the components go last.
    fGENECOPI->CopiarRegistrosAOtrasEmpresasCabLin3(Table1, Table2, Table4, Table3);
}

void TfPRODRUTA::pbImprimirClick(QObject *)
{
    if (!Table1->Active() || Table1->IsEmpty()) return;
    const QString articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const QString ruta = Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
    // Start and end of both ranges receive the same value, so the listing opens limited to the
    // current route. These are static members, set before the program is called because the call
    // itself carries no range.
    TfPRODLDHR::DesdeArticuloInicial = TfPRODLDHR::HastaArticuloInicial = articulo;
    TfPRODLDHR::DesdeRutaInicial = TfPRODLDHR::HastaRutaInicial = ruta;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    ModuloDatos->LlamarPrograma(QStringLiteral("TfPRODLDHR"), QStringLiteral("fPRODLDHR"), QStringLiteral("Create"));
}

// ---- Deleting ----------------------------------------------------------------------------------

void TfPRODRUTA::Eliminar1Click(QObject *)
{
    const TDataSetState s = Table1->State();
    // Deletion needs a record at rest: an edit in progress must be posted or cancelled first, and
    // an empty table has nothing to delete.
    if (EnEdicion(s) || s == TDataSetState::dsSetKey || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"), QStringLiteral("NO"),
                              respuesta);
    // Just the exact answer "SI" goes on; "NO" or a blank answer leaves the route untouched.
    if (respuesta != QLatin1String("SI")) return;
    try {
        EliminarRegistroActual();
    } catch (const EAbort &) {
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Este registro no puede eliminarse !"));
    }
}

void TfPRODRUTA::EliminarRegistroActual()
{
    // The lines go in Table1BeforeDelete; the header's own deletion follows within the same
    // unit of work, so that a refused header brings its lines back.
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC;
    if (propia && !fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kRutaTransaccionIncompleta);
        Abort();
    }
    // The key is copied before the deletion, because afterwards the table may be on another record
    // and the message would name the wrong route.
    const QString articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const QString ruta = Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
    bool fallo = false;
    {
        // The block limits the wait cursor to the deletion itself; it has ended before the
        // transaction is closed and the tables are refreshed.
        CursorEspera reloj;
        try {
            // Fires Table1BeforeDelete first, which removes the lines. If that raises an error the
            // header is not deleted, and the failure is handled in the catches below.
            Table1->Delete();
        } catch (const EAbort &) {
            fallo = true;
        } catch (const std::exception &e) {
            fallo = true;
            const QString motivo = QString::fromUtf8(e.what());
            if (!motivo.isEmpty())
                MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando el registro: ") + articulo + u'/' + ruta
                                     + QStringLiteral("!") + QStringLiteral(" Motivo: ") + motivo);
            // Marks the surrounding transaction as failed, so that whoever closes it knows it must
            // not be confirmed.
            if (TransaccionEnCurso) ErrorEnTransaccion = true;
        }
    }
    if (propia) {
        // A failure undoes header and lines together, and the error flag is cleared for the next
        // operation. If the confirmation itself fails, the changes are also undone, so no
        // transaction is left half closed.
        if (fallo || ErrorEnTransaccion) {
            MensajeSegunSilencio(kRutaTransaccionIncompleta);
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            ErrorEnTransaccion = false;
        } else if (!fGENEINIC->FinalizarTransaccion()) {
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        }
        TransaccionEnCurso = false;
        TModuloDatos::RefrescarTabla(Table1);
    }
    // The lines were deleted with direct SQL, or restored by the rollback, without these data sets
    // knowing, so they are read again to match the database.
    TModuloDatos::RefrescarTabla(Table2);
    TModuloDatos::RefrescarTabla(Table3);
    TModuloDatos::RefrescarTabla(Table4);
    // Tells the caller that the deletion failed, without a second message. It comes last so that
    // the transaction and the refreshing are finished by then.
    if (fallo) Abort();
}

// Deletes the lines of the three tables that share the article and route, ahead of the header. It
// runs inside Table1->Delete(), so an exception here prevents the deletion of the header.
void TfPRODRUTA::Table1BeforeDelete()
{
    const QString condicion = QStringLiteral(" WHERE CodigoArticulo = ")
        + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString()) + QStringLiteral(" AND CodigoRuta = ")
        + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString());
    for (const char *tabla : {"OPERCION", "COMPONEN", "OPERALT"}) {
        bool fallida = false;
        const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla) + condicion,
                                                             QStringLiteral("Database"), QString(), fallida);
        // The statement reports failure through a flag, not an exception. It is turned into one so
        // that the deletion stops, with the returned text as the reason shown to the user.
        if (fallida) throw EDatabaseError(r);
    }
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
}

// ---- Grid columns and the popup menu -------------------------------------------------------

namespace rutas_maestro {

// Describes a grid column: field, heading and the list of values offered in the cell. An empty
// list leaves the cell as plain text.
struct TColumna
{
    const char *campo, *titulo;
    QStringList lista;
};

// The grid's columns: exactly these, in place of the default ones its open table gave it.
void Columnas(TKRMDBGrid *Grid, std::initializer_list<TColumna> Lista)
{
    Grid->Columns().Clear();
    for (const TColumna &c : Lista) {
        TColumn *col = Grid->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        // Headings contain accented letters and are read as UTF-8, while field names are plain
        // ASCII and Latin-1 is enough for them.
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        if (!c.lista.isEmpty()) col->SetPickList(c.lista);
    }
}

} // namespace rutas_maestro

// Sets the columns of the three grids and the format of their numbers. The pick lists are shared
// between operations and alternatives, so both offer the same choices.
void TfPRODRUTA::CrearColumnas()
{
    const QStringList tipo{QStringLiteral("Interna"), QStringLiteral("Externa")};
    const QStringList unidad{QStringLiteral("P/Hora"), QStringLiteral("Horas")};
    const QStringList siNo{QStringLiteral("SI"), QStringLiteral("NO")};
    // The blank first entry lets the user remove an overlap that was chosen earlier.
    const QStringList solapamiento{QString(), QStringLiteral("Auto"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"),
                                   QStringLiteral("100")};
    Columnas(DBGrid1, {{"NumeroOperacion", "Número", {}},
                       {"TieneOpAlt", "Alt", {}},
                       {"CodigoOperacion", "C.Op", {}},
                       {"TipoOperacion", "Tipo", tipo},
                       {"CodigoProceso", "Proceso", {}},
                       {"Descripcion", "Descripción Operación", {}},
                       {"DescripcionAmpliada", "...", {}},
                       {"TiempoPreparacionPrev", "T.Prep", {}},
                       {"TiempoEjecucionPrev", "T.Ejecución", {}},
                       {"FactorConversionCompra", "Factor", {}},
                       {"CantidadLote", "C.Lote", {}},
                       {"Precio", "Precio", {}},
                       {"UnidadTiempo", "Unidad", unidad},
                       {"PorcentajeDefectuosas", "%Def", {}},
                       {"OperacionCronometrada", "Crono", siNo},
                       {"CodigoOperario", "Operario", {}},
                       {"CodigoUtillaje", "Utillaje", {}},
                       {"CodigoGama", "Gama Control", {}},
                       {"NivelSolapamiento", "N.Solapamiento", solapamiento},
                       {"OperacionPERT", "Operación PERT", {}},
                       {"TextoAviso", "Texto Aviso...", {}}});
    // The position of the route column matters: the constructor changes the heading of the column
    // at index 2, which is CodigoRutaComponente in this list.
    Columnas(DBGrid2, {{"NumeroSecuencia", "Secuencia", {}},
                       {"CodigoComponente", "Componente", {}},
                       {"CodigoRutaComponente", "Ruta", {}},
                       {"Descripcion", "Descripción", {}},
                       {"Cantidad", "Cantidad", {}},
                       {"Tipo", "Tipo", {QStringLiteral("Pieza"), QStringLiteral("Conjunto"), QStringLiteral("Desperdicio")}},
                       {"ComponenteVariable", "Variable", siNo},
                       {"NumeroOperacion", "Op.", {}},
                       {"DescuentoManual", "Dto.Manual", {QStringLiteral("NO"), QStringLiteral("SI")}}});
    Columnas(DBGrid3, {{"CodigoOperacion", "C.Op", {}},
                       {"TipoOperacion", "Tipo", tipo},
                       {"CodigoProceso", "Proceso", {}},
                       {"Descripcion", "Descripción Operación", {}},
                       {"DescripcionAmpliada", "...", {}},
                       {"TiempoPreparacionPrev", "T.Preparc", {}},
                       {"TiempoEjecucionPrev", "T.Ejecución", {}},
                       {"FactorConversionCompra", "Factor", {}},
                       {"CantidadLote", "C.Lote", {}},
                       {"Precio", "Precio", {}},
                       {"UnidadTiempo", "Unidad", unidad},
                       {"PorcentajeDefectuosas", "%Def", {}},
                       {"OperacionCronometrada", "Crono", siNo},
                       {"CodigoOperario", "Operario", {}},
                       {"CodigoUtillaje", "Utillaje", {}},
                       {"CodigoGama", "Gama Control", {}},
                       {"NivelSolapamiento", "N.Solapamiento", solapamiento},
                       {"OperacionPERT", "Operación PERT", {}},
                       {"TextoAviso", "Texto Aviso...", {}}});
    // Fields of float type get grouped thousands and at most two decimals, so 1234.5 shows as
    // 1,234.5 where the comma is the group separator. Integer and text fields keep their own
    // display.
    for (TTablaCamposCalculados *t : {Table2, Table3, Table4})
        for (TField *f : t->Fields())
            if (auto *n = dynamic_cast<TNumericField *>(f); n && f->DataType() == TFieldType::ftFloat)
                n->SetDisplayFormat(QStringLiteral("#,###.##"));
}

void TfPRODRUTA::CrearMenuEmergente()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Creates an entry, adds it at the end and returns it, so the order of the calls below is the
    // order in the menu. A null action leaves the entry without a click handler, as the separators
    // with the caption "-" need.
    const auto item = [this](const char *nombre, const char *titulo, void (TfPRODRUTA::*accion)(QObject *)) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        if (accion) m->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
        PopupMenu1->Items()->Add(m);
        return m;
    };
    CopiarOperacionesyComponentes1 = item("CopiarOperacionesyComponentes1", "&Copiar", &TfPRODRUTA::CopiarOperacionesyComponentes1Click);
    PegarOperacionesyComponentes1 = item("PegarOperacionesyComponentes1", "&Pegar Operaciones y Componentes",
                                         &TfPRODRUTA::PegarOperacionesyComponentes1Click);
    PegarOperaciones1 = item("PegarOperaciones1", "Pegar O&peraciones", &TfPRODRUTA::PegarOperaciones1Click);
    PegarComponentes1 = item("PegarComponentes1", "Pegar C&omponentes", &TfPRODRUTA::PegarComponentes1Click);
    // The paste entries start disabled, since nothing has been copied when the form opens.
    for (TMenuItem *m : {PegarOperacionesyComponentes1, PegarOperaciones1, PegarComponentes1}) m->SetEnabled(false);
    item("N1", "-", nullptr);
    // The three PERT entries share one handler, which receives the chosen entry as its sender and
    // can tell them apart by it. The two route searches further down work in the same way.
    OperacionAnteriorIniciada = item("OperacionAnteriorIniciada", "PERT: Operación Anterior Iniciada Requerida",
                                     &TfPRODRUTA::AsignarOperacionPERTClick);
    OperacionAnteriorFinalizada = item("OperacionAnteriorFinalizada", "PERT: Operación Anterior Finalizada Requerida",
                                       &TfPRODRUTA::AsignarOperacionPERTClick);
    ForzarFinalizacionOpSiguiente = item("ForzarFinalizacionOpSiguiente", "PERT: Forzar la Finalización de la Operación Siguiente",
                                         &TfPRODRUTA::AsignarOperacionPERTClick);
    item("N2", "-", nullptr);
    GenerarEspecificacionProveedorOperacion = item("GenerarEspecificacionProveedorOperacion", "Generar una Especificación Proveedor-Operación",
                                                   &TfPRODRUTA::GenerarEspecificacionProveedorOperacionClick);
    item("N3", "-", nullptr);
    BuscarRutaEnOperaciones = item("BuscarRutaEnOperaciones", "Buscar una Ruta en la tabla de Operaciones", &TfPRODRUTA::BuscarRutaEnClick);
    BuscarRutaEnComponentes = item("BuscarRutaEnComponentes", "Buscar una Ruta en la tabla de Componentes", &TfPRODRUTA::BuscarRutaEnClick);
    PopupMenu1->OnPopup = [this](QObject *) { PopupMenu1Popup(); };
    // A single menu serves the three grids, so a change to its entries, such as enabling one, is
    // seen from whichever grid opens it.
    for (TKRMDBGrid *g : {ui->DBGrid1, DBGrid2, DBGrid3}) g->SetPopupMenu(PopupMenu1);
}
