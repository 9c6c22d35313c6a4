// TfCALIINSP: creation of the inspection entry, new reports and their lines from the plan,
// posting of reports and lines with the report's state and production posting, deletion of a
// report in one unit of work, and the commands of the tool bar.
#include "production/CALIINSP.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBControl.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALICINC.h"
#include "production/CALIGAMA.h"
#include "production/CALILETI.h"
#include "production/CALILINS.h"
#include "production/CALINCON.h"
#include "production/CalidadMemosRejilla.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"

#include "ui_CALIINSP.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTabWidget>

namespace {

// These texts are stored in the Estado fields and compared letter by letter, so a changed spelling
// would stop the rows already saved from matching.
const QString kPendiente = QStringLiteral("Pendiente");
const QString kNoAceptado = QStringLiteral("No Aceptado");
// Shown both when a unit of work cannot be opened and when it has to be taken back at its end.
const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");
// Limit on renumbering in GrabarNuevo: attempts 0 to 9 may take a new number and try again, so a
// report is posted at most eleven times before the error is shown.
constexpr int kReintentosNumero = 10;

// Search mode (dsSetKey) and browsing do not count as editing; neither does a closed table.
bool EnEdicion(const TDataSet *t)
{
    const TDataSetState s = t->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

// Tells manufacturing documents from receipts by their prefix, with case respected. "OF:120" gives
// true; an empty document gives false. "PP:" is not in the list, so callers that must leave it out
// of the receipts test it apart.
bool EsDeFabricacion(const QString &Documento)
{
    for (const char *p : {"OF:", "OT:", "UI:", "UE:", "UC:"})
        if (Documento.startsWith(QLatin1String(p))) return true;
    return false;
}

// A statement on the company database; false when the server refused it.
bool Ejecutar(const QString &Sentencia, QString &Motivo)
{
    // Success depends on this flag alone. Motivo receives whatever text the call returns, so it is
    // to be read as a reason only when the result is false.
    bool fallida = false;
    Motivo = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString(), fallida);
    return !fallida;
}

// Turns a missing production module into an exception instead of a null access. Inside the
// after-post handlers that exception reaches their catch blocks, which close the unit of work
// before passing it on.
TMDProduccion &Produccion()
{
    if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion"));
    return *MDProduccion;
}

} // namespace

QString TfCALIINSP::TituloPrograma()
{
    return QStringLiteral("Introducción de Inspecciones");
}

// Choices offered in the Estado column of the lines. ResultadoLineas looks for two of them,
// "Pendiente" and "No Aceptado"; lines with either of the others let the report count as complete.
QStringList TfCALIINSP::EstadosLinea()
{
    return {QStringLiteral("Aceptado"), kNoAceptado, kPendiente, QStringLiteral("Retenido")};
}

// The order counts: the tables and sources must exist before CrearControles binds the controls to
// them, and the table handlers are set after IniciarMaestro has prepared the master. A handler
// assigned here replaces the one before it unless that one is kept and called, as is done for
// AfterCancel and OnStateChange.
TfCALIINSP::TfCALIINSP(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha), ui(new Ui::TfCALIINSP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fCALIINSP"));
    ui->LayoutGeneral->addWidget(PanelControl);
    ui->LayoutGeneral->setStretch(3, 1);
    CrearTablas();
    CrearControles();
    CampoClave = EditNumeroInforme;
    // GrabarDatos shows this text when posting an edited header fails with anything but a silent
    // abort.
    TextoErrorModificacion = QStringLiteral(
        "¡ No se puede grabar la línea porque está bloqueada por otro usuario o porque el dato introducido no es válido !");
    CrearTablasQueFaltan({"INSPECC", "LINSPECC", "GCNTROL", "LGCNTROL", "DEMERITO", "OPERARIO", "NOCONFM", "PARACALI"});
    FijarTamanoDelDiseno();
    IniciarMaestro(TituloPrograma(), QStringLiteral("INSPECC"));
    // The details and the lookup tables are opened here if they are still closed. Table2 and
    // Table3 are then lined up with the current report; Demerito and Operario have no master and
    // need no such step.
    for (TKRMTable *t : {Table2, Table3, Demerito, Operario}) {
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
        if (t == Table2 || t == Table3) DataSource1->actualizarTableDetail(t);
    }
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    // The handler found here still runs first. The list of changed fields is emptied on a cancel
    // as well as after a post, so names from a dropped edit do not reach the next one.
    Table1->AfterCancel = [this, anterior = Table1->AfterCancel](TDataSet *d) {
        if (anterior) anterior(d);
        CamposModificados.clear();
    };
    // The position is taken before the insert because afterwards the current row is the new blank
    // one. Table2NewRecord copies from it when adding with duplication; with no lines it is left
    // empty and nothing is copied.
    Table2->BeforeInsert = [this](TDataSet *) {
        PosicionRegistroDuplicacion = ModuloDatos && !TModuloDatos::EsTablaVacia(Table2) ? ModuloDatos->PosicionActual(Table2) : QString();
    };
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->AfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    // Header and lines both drive the form's edit mode, so both sources report their changes of
    // state. DataSource3 is left out, since Table3 is just read here.
    for (TKRMDataSource *d : {DataSource1, DataSource2})
        d->OnStateChange = [this, anterior = d->OnStateChange](QObject *s) {
            if (anterior) anterior(s);
            DataSourceStateChange();
        };
    // Sets buttons, number box and panel for the starting state, without waiting for a first
    // change.
    DataSourceStateChange();
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControl1, ui->TabGeneral);
    else PageControl1->setCurrentWidget(ui->TabGeneral);
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    // The after-scroll step is called by hand so that the panel and the documentation icon are
    // right even if First does not move the cursor.
    Table1->First();
    Table1AfterScroll();
}

TfCALIINSP::~TfCALIINSP()
{
    delete ui;
}

// The Table1 made by the base is deleted and replaced by one that can hold calculated fields, so
// DataSource1 has to be pointed at the new table at once. Informes and Table1 are two names for
// the same object. This must run before anything keeps a pointer to the old table.
void TfCALIINSP::CrearTablas()
{
    delete Table1;
    Informes = new TTablaCamposCalculados(this);
    Informes->setObjectName(QStringLiteral("Table1"));
    Table1 = Informes;
    DataSource1->SetDataSet(Table1);
    // DescripcionGama is not a column of INSPECC; Table1CalcFields fills it from the plan's code.
    Informes->AgregarCampoCalculado(QStringLiteral("DescripcionGama"), TFieldType::ftString, 40, QString());
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    // Field objects can be looked up once the table is open, so formats and the change handler are
    // set here, again after each opening. A field that is missing or is not numeric is passed
    // over.
    Table1->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"Importe", "Tiempo"})
            if (auto *f = dynamic_cast<TNumericField *>(Table1->FindField(QString::fromLatin1(c))))
                f->SetDisplayFormat(QStringLiteral("#,###.##"));
        if (TField *demerito = Table1->FindField(QStringLiteral("CodigoDemerito")))
            demerito->OnChange = [this](TField *Campo) {
                if (!CamposModificados.contains(Campo->FieldName())) CamposModificados << Campo->FieldName();
            };
    };
    // Builds a table owned by the form. With detalle set, it follows the current report through
    // NumeroInforme. Without ModuloDatos the name given is used as it is.
    const auto tabla = [this](const char *nombre, const char *tablaBD, bool detalle) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(ModuloDatos ? ModuloDatos->NombreTablaReal(QString::fromLatin1(tablaBD)) : QString::fromLatin1(tablaBD));
        if (detalle) {
            t->SetMasterSource(DataSource1);
            t->SetMasterFields(QStringLiteral("NumeroInforme"));
        }
        return t;
    };
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        return f;
    };
    Table2 = tabla("Table2", "LINSPECC", true);
    DataSource2 = fuente("DataSource2", Table2);
    // Lets typing in the grid start an edit without a separate command.
    DataSource2->SetAutoEdit(true);
    // A second cursor over the same lines. ResultadoLineas walks it from first to last, so the row
    // shown in the grid, or being edited there, is not moved.
    Table3 = tabla("Table3", "LINSPECC", true);
    DataSource3 = fuente("DataSource3", Table3);
    Demerito = tabla("Demerito", "DEMERITO", false);
    DSDemerito = fuente("DSDemerito", Demerito);
    Operario = tabla("Operario", "OPERARIO", false);
    DSOperario = fuente("DSOperario", Operario);
}

void TfCALIINSP::CrearControles()
{
    EditNumeroInforme = ui->EditNumeroInforme;
    EditFecha = ui->EditFecha;
    EditNumeroDocumento = ui->EditNumeroDocumento;
    EditCantidadBuenas = ui->EditCantidadBuenas;
    EditImporte = ui->EditImporte;
    EditTiempo = ui->EditTiempo;
    EditEstado = ui->EditEstado;
    EditCodigoGama = ui->EditCodigoGama;
    EditGradoAvance = ui->EditGradoAvance;
    EditCodigoDemerito = ui->EditCodigoDemerito;
    EditOperario = ui->EditOperario;
    PanelOF = ui->PanelOF;
    PageControl1 = ui->PageControl1;
    // The lines grid is reached in this form through ui->DBGrid1; code that uses this pointer must
    // allow for null.
    DBGrid1 = nullptr;
    pbGenerar_InformeInspeccionAuto = ui->pbGenerar_InformeInspeccionAuto;
    pbDuplicar = ui->pbDuplicar;
    pbAccederA_InformeNoConformidad = ui->pbAccederA_InformeNoConformidad;
    pbDocumentacionElectronica = ui->pbDocumentacionElectronica;
    pbAccederA2_AccesoGama = ui->pbAccederA2_AccesoGama;
    pbImprimir2_Etiquetas = ui->pbImprimir2_Etiquetas;
    pbImprimir = ui->pbImprimir;
    pbVer_BusquedaEspecial = ui->pbVer_BusquedaEspecial;

    // Each data-aware control is tied to the header's source. The grid is left out because it
    // shows the lines and gets DataSource2 further down.
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *c = dynamic_cast<TDBControl *>(w); c && w != ui->DBGrid1) c->SetDataSource(DataSource1);
    // The texts come from the design's tool tips; a button without one keeps the hint it has.
    for (TSpeedButton *b : findChildren<TSpeedButton *>())
        if (!b->toolTip().isEmpty()) b->SetHint(b->toolTip());
    EditGradoAvance->SetStyle(TComboBoxStyle::csDropDownList);
    EditGradoAvance->SetItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Neither is typed by the user: the description is calculated and the report's state is
    // assigned by the program.
    for (TDBEdit *e : {ui->EditDescripcionGama, EditEstado}) e->SetReadOnly(true);
    const std::tuple<TDBLookupComboBox *, TKRMDataSource *, const char *, const char *> listas[] = {
        {EditCodigoDemerito, DSDemerito, "CodigoDemerito", "Descripcion"}, {EditOperario, DSOperario, "CodigoOperario", "Nombre"}};
    // Each list stores the Codigo of the chosen row in the report's field and shows its
    // description or name instead.
    for (const auto &[lista, origen, campo, mostrado] : listas) {
        lista->SetListSource(origen);
        lista->SetKeyField(QStringLiteral("Codigo"));
        lista->SetListField(QString::fromLatin1(mostrado));
        lista->SetDataField(QString::fromLatin1(campo));
    }

    TKRMDBGrid *grid = ui->DBGrid1;
    grid->SetDataSource(DataSource2);
    // The order here is the order on screen, and the pick list below finds Estado by its position.
    // A column put in before it moves Estado away from index 8, and that index must change too.
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"Linea", "Línea", 40},           {"LineaGamaControl", "Línea GC", 55}, {"Descripcion", "Descripción", 180},
                    {"DescripcionAmpliada", "...", 24}, {"ValorMinimo", "Valor Mínimo", 80}, {"ValorMaximo", "Valor Máximo", 80},
                    {"ValorMedio", "Valor Medio", 80},  {"NumeroLote", "N.Lote/Serie", 90},  {"Estado", "Estado", 90}};
    for (const auto &c : columnas) {
        TColumn *col = grid->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    grid->Columns()[8]->SetPickList(EstadosLinea());
    grid->OnDrawColumnCell = [grid](QObject *, const QRect &Rect, int, TColumn *Column, TGridDrawState) {
        calidad::DibujarCeldaMemo(grid, Rect, Column);
    };
    // A value that does not pass stops the move to another column, so it is put right before the
    // user goes on.
    grid->OnColExit = [this, grid](QObject *) {
        if (!ValidacionCamposOK(grid)) Abort();
    };
    // The header must be stored before its lines are touched. For a new report this post also
    // creates the lines from the plan, so the grid is filled on entering it; a refused post
    // cancels the header.
    grid->OnEnter = [this](QObject *) {
        if (EnEdicion(Table1)) GrabarDatos(Table1);
    };
    // Ctrl+Delete deletes the current line. The key is set to zero before the other checks, so the
    // grid does not act on it even when the deletion is not carried out.
    grid->OnKeyDown = [this](QObject *, int &Key, Qt::KeyboardModifiers Shift) {
        if (Key != Qt::Key_Delete || !(Shift & Qt::ControlModifier)) return;
        Key = 0;
        // During an edit the command does nothing, so a half-typed line cannot be deleted by
        // mistake.
        if (EnEdicion(Table2) || TModuloDatos::EsTablaVacia(Table2)) return;
        QString respuesta;
        // "NO" is the answer proposed; anything other than exactly "SI" leaves the line in place.
        ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return;
        try {
            Table2->Delete();
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
        }
    };

    // The document and plan boxes are validated on leaving them through OnExit; the two lookup
    // lists have their check in eventFilter.
    for (TDBEdit *e : {EditNumeroDocumento}) e->OnExit = [this](QObject *s) { ValidacionWinControl(s); };
    EditNumeroDocumento->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    EditCodigoGama->OnExit = [this](QObject *s) { ValidacionWinControl(s); };
    grid->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    pbVer_BusquedaEspecial->OnClick = [this](QObject *s) { pbVer_BusquedaEspecialClick(s); };
    EditCantidadBuenas->OnExit = [this](QObject *) { EditCantidadBuenasExit(); };
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    CancelarEdicion1->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbEliminar->OnClick = [this](QObject *s) { Eliminar1Click(s); };
    EliminacionMultiple1->OnClick = [this](QObject *s) { EliminacionMultiple1Click(s); };
    CopiarRegistrosaOtrasEmpresas1->OnClick = [this](QObject *s) { CopiarRegistrosaOtrasEmpresas1Click(s); };
    Eliminar1->OnClick = [this](QObject *s) { Eliminar1Click(s); };
    pbGenerar_InformeInspeccionAuto->OnClick = [this](QObject *s) { pbGenerar_InformeInspeccionAutoClick(s); };
    pbDuplicar->OnClick = [this](QObject *s) { pbDuplicarClick(s); };
    pbAccederA_InformeNoConformidad->OnClick = [this](QObject *s) { pbAccederA_InformeNoConformidadClick(s); };
    pbDocumentacionElectronica->OnClick = [this](QObject *s) { pbDocumentacionElectronicaClick(s); };
    pbAccederA2_AccesoGama->OnClick = [this](QObject *s) { pbAccederA2_AccesoGamaClick(s); };
    pbImprimir2_Etiquetas->OnClick = [this](QObject *s) { pbImprimir2_EtiquetasClick(s); };
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
}

// ---- New reports and modes -----------------------------------------------------------------

void TfCALIINSP::ValoresIniciales()
{
    // The number is proposed when the report is begun and is not reserved. If someone else posts
    // it first, GrabarNuevo asks for another in the same way.
    if (ModuloDatos)
        Table1->FieldByName(QStringLiteral("NumeroInforme"))->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
    Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(Date());
    Table1->FieldByName(QStringLiteral("PiezasContables"))->SetAsString(QStringLiteral("SI"));
    Table1->FieldByName(QStringLiteral("GradoAvance"))->SetAsString(QStringLiteral("3"));
    // Its lines have still to be checked, so a new report starts pending; saving lines later
    // assigns the state again.
    Table1->FieldByName(QStringLiteral("Estado"))->SetAsString(kPendiente);
    PageControl1->setCurrentWidget(ui->TabGeneral);
}

// Adds its own reaction to focus changes and then hands the event to the base, whose answer is
// returned. No event is held back here.
bool TfCALIINSP::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Objeto == EditCodigoGama && Evento->type() == QEvent::FocusIn) EditCodigoGamaEnter();
    if ((Objeto == EditCodigoDemerito || Objeto == EditOperario) && Evento->type() == QEvent::FocusOut) ValidacionWinControl(Objeto);
    return TFormularioMaestro::eventFilter(Objeto, Evento);
}

// Sets what the user may touch from the state of header and lines together; it runs on each change
// in either.
void TfCALIINSP::DataSourceStateChange()
{
    // While a search is being typed the fields hold search values, not a report, so nothing is
    // adjusted.
    if (Table1->State() == TDataSetState::dsSetKey) return;
    ActivarModoEdicion(EnEdicion(Table1) || EnEdicion(Table2));
    const bool insertando = Table1->State() == TDataSetState::dsInsert;
    // The number links the report to its lines, so it can be typed only while the report is new.
    // Changing it later would leave the lines under the old number.
    EditNumeroInforme->setEnabled(insertando);
    QPalette paleta = EditNumeroInforme->palette();
    // The grey of a button shows that the box is closed; the form's own base colour is restored
    // when it opens.
    paleta.setColor(QPalette::Base, insertando ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    EditNumeroInforme->setPalette(paleta);
    MostrarPanelOF();
}

// Shown for documents with a manufacturing prefix and hidden for receipts, "PP:" documents and an
// empty document.
void TfCALIINSP::MostrarPanelOF()
{
    PanelOF->setVisible(EsDeFabricacion(Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString()));
}

// Looks the description up with a query each time the calculated fields are worked out, so it
// should stay cheap. An empty code saves the query; a code with no plan gives an empty
// description.
void TfCALIINSP::Table1CalcFields()
{
    const QString gama = Table1->FieldByName(QStringLiteral("CodigoGama"))->AsString();
    const Variant d = gama.isEmpty() ? Variant()
                                     : produccion::PrimerDato(QStringLiteral("SELECT Descripcion FROM GCNTROL WHERE Codigo = ")
                                                                  + Entrecomillar(gama),
                                                              QStringLiteral("Open,Silencio"));
    Table1->FieldByName(QStringLiteral("DescripcionGama"))->SetAsString(d.isNullOrEmpty() ? QString() : d.toString());
}

void TfCALIINSP::Table1AfterScroll()
{
    // The handler can be reached while the table is closed, when its fields cannot be read.
    if (!Table1->Active()) return;
    // Done before the check on fGENEINIC, so the panel is right even without the main form.
    MostrarPanelOF();
    if (!fGENEINIC) return;
    fGENEINIC->TablaAfterScroll(Table1);
    // The button's picture tells whether the report has electronic documents without having to
    // open them, so it is worked out again for each report reached.
    const bool tiene = TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("INSPECC"),
                                                                   Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsString());
    pbDocumentacionElectronica->setIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF);
}

// Refreshing can lose the current row, so the report is looked up again by number afterwards. The
// result is false when it is no longer there, and the cursor then stays where the refresh left it.
bool TfCALIINSP::IrAInforme(int NumeroInforme)
{
    TModuloDatos::RefrescarTabla(Table1);
    const bool hallado = Table1->Locate(QStringLiteral("NumeroInforme"), Variant(NumeroInforme));
    // The lines follow the report found at once, also inside a post's handlers.
    for (TKRMTable *t : {Table2, Table3}) DataSource1->actualizarTableDetail(t);
    return hallado;
}

// ---- Posting the header --------------------------------------------------------------------

void TfCALIINSP::pbConformeClick(QObject *)
{
    // The header goes first because its post refreshes and repositions both tables. The state of
    // the lines is looked at only after that.
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}

void TfCALIINSP::pbCancelarClick(QObject *)
{
    // The line is dropped before the header it belongs to, the reverse of the order used for
    // saving.
    if (EnEdicion(Table2)) Table2->Cancel();
    if (EnEdicion(Table1)) Table1->Cancel();
}

// Sender names the table to save: Table2 goes to GrabarLinea, any other value means the header. A
// new header has its own path because its number may have to change; a header that is not being
// edited is left alone.
void TfCALIINSP::GrabarDatos(QObject *Sender)
{
    if (Sender == Table2) {
        GrabarLinea();
        return;
    }
    const TDataSetState estado = Table1->State();
    if (estado == TDataSetState::dsInsert) {
        GrabarNuevo();
        return;
    }
    if (estado != TDataSetState::dsEdit) return;
    try {
        Table1->Post();
    } catch (const EAbort &) {
        // A post that failed after its before-post step opened the unit of work leaves nothing.
        CerrarUnidadCambio(m_cambioCabecera, m_cabeceraPropia, false, false);
        Table1->Cancel();
    } catch (const std::exception &) {
        // The unit is closed without its own notice, as the message below already tells the user.
        // If none was opened the call does nothing, so it needs no test here.
        CerrarUnidadCambio(m_cambioCabecera, m_cabeceraPropia, false, false);
        Table1->Cancel();
        MensajeSegunSilencio(TextoErrorModificacion);
    }
}

// A true result means the work may go on, and Propia then says who must end it: true when this
// call opened the unit, false when it joined one already open. The caller sets its own change flag
// after success, and CerrarUnidadCambio relies on that flag.
bool TfCALIINSP::AbrirUnidadCambio(bool &Propia)
{
    Propia = false;
    // A unit already marked as failed accepts no more work.
    if (ErrorEnTransaccion) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        return false;
    }
    if (TransaccionEnCurso) return true;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    Propia = fGENEINIC->IniciarTransaccion();
    if (!Propia) MensajeSegunSilencio(kTransaccionIncompleta);
    return Propia;
}

// Ends what AbrirUnidadCambio began. An own unit is confirmed or taken back here; a joined one is
// left open for its owner. For example, Propia true with Correcto false undoes the changes, while
// Propia false with Correcto false just marks the error.
void TfCALIINSP::CerrarUnidadCambio(bool &Cambio, bool Propia, bool Correcto, bool Avisar)
{
    // The flag is cleared on the first call, so a catch block can call this again after a normal
    // end without closing anything twice.
    if (!Cambio) return;
    Cambio = false;
    if (!Propia) {
        // The owner of the unit learns from this mark that its changes must not be confirmed.
        if (!Correcto) ErrorEnTransaccion = true;
        return;
    }
    // A confirmation that fails does not return here but falls through to the lines that undo the
    // changes.
    if (Correcto && !ErrorEnTransaccion && fGENEINIC->FinalizarTransaccion()) return;
    if (Avisar) MensajeSegunSilencio(kTransaccionIncompleta);
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
}

// Posts a new report, taking another number when its own turns out to be used. Suppose 57 is taken
// and the counter gives 58: the same record, still in insertion with its other fields, is posted
// as 58 and the user is told at the end.
void TfCALIINSP::GrabarNuevo()
{
    int reasignado = 0;
    for (int intento = 0;; ++intento) {
        try {
            Table1->Post();
            break;
        } catch (const EAbort &) {
            // A silent abort means the refusal has been dealt with already, so nothing more is
            // said.
            Table1->Cancel();
            return;
        } catch (const std::exception &e) {
            // Another workstation posted the same number meanwhile: the report takes the next.
            if (ModuloDatos && intento < kReintentosNumero && Table1->State() == TDataSetState::dsInsert
                && produccion::EsClaveDuplicada(QString::fromUtf8(e.what()))) {
                // The counter is asked again at each attempt, since further numbers may have been
                // used meanwhile.
                reasignado = ModuloDatos->ContadorLinea(Table1, 1, -1, -1);
                Table1->FieldByName(QStringLiteral("NumeroInforme"))->SetAsInteger(reasignado);
                continue;
            }
            Table1->Cancel();
            MensajeSegunSilencio(QStringLiteral("¡ Este registro ya existe !"));
            return;
        }
    }
    // Zero means the first number was kept. The notice waits until the post succeeds, so it gives
    // the number really stored.
    if (reasignado != 0)
        MensajeSegunSilencio(QStringLiteral("El Numero Informe ha sido reasignado con el número %1").arg(reasignado));
}

// Keeps the values from before the edit. The document is compared in the before-post step;
// operator and date are needed after the post, when the fields already hold the new ones, to
// reverse the posting made with the old ones.
void TfCALIINSP::Table1BeforeEdit()
{
    m_documentoAnterior = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString();
    m_operarioAnterior = Table1->FieldByName(QStringLiteral("CodigoOperario"))->AsString();
    m_fechaAnterior = Table1->FieldByName(QStringLiteral("Fecha"))->AsString();
}

void TfCALIINSP::Table1BeforePost()
{
    // Kept because the table is no longer in edit or insert state when the after-post step needs
    // to know which it was.
    EstadoAnterior = Table1->State();
    if (!ValidacionCamposOK()) Abort();
    // The document of a stored report is fixed. Duplication is the exception: pbDuplicarClick
    // edits the copy just to give it another document.
    if (EstadoAnterior == TDataSetState::dsEdit && !DuplicandoInspeccion
        && Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString() != m_documentoAnterior) {
        MensajeSegunSilencio(
            QStringLiteral("¡El Número de Documento no se puede cambiar!. Debe eliminar el registro y crear uno nuevo."));
        Abort();
    }
    // A complete report changes: its save, the reversal of its posting and the posting again
    // are one unit of work, ended by the after-post step.
    m_cambioCabecera = false;
    if (EstadoAnterior == TDataSetState::dsEdit && !DuplicandoInspeccion && ResultadoLineas() != kPendiente) {
        // Without a unit of work the save is stopped here, before anything is written.
        if (!AbrirUnidadCambio(m_cabeceraPropia)) Abort();
        m_cambioCabecera = true;
    }
}

// A new report gets its lines from the plan; an edited one that is complete has its posting
// reversed and made again. The number is read first, because the refreshes that follow can move
// the cursor.
void TfCALIINSP::Table1AfterPost()
{
    const int numero = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger();
    try {
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
        // EstadoAnterior is shared with Table2BeforePost, which overwrites it while the plan's
        // lines are posted. It must not be read again after GenerarLineasGama.
        if (EstadoAnterior == TDataSetState::dsInsert) {
            GenerarLineasGama();
        } else if (EstadoAnterior == TDataSetState::dsEdit && !DuplicandoInspeccion) {
            const QString resultado = ResultadoLineas();
            bool correcto = true;
            if (resultado != kPendiente) {
                // The old operator and date go in as name=value lines. The posting is made only if
                // the reversal succeeded, so one report is not posted on top of its earlier
                // posting.
                correcto = Produccion().DesactualizaInspeccion(numero, QStringLiteral("CodigoOperario=") + m_operarioAnterior
                                                                           + QStringLiteral("\r\nFecha=") + m_fechaAnterior)
                           && PostearSiTerminado(resultado);
            }
            // A reversal or a posting that failed takes the save back with it.
            CerrarUnidadCambio(m_cambioCabecera, m_cabeceraPropia, correcto, true);
        }
    } catch (...) {
        // The unit is closed before the report is read again, so the screen shows what was left
        // stored; the error then goes on to whoever posted.
        CerrarUnidadCambio(m_cambioCabecera, m_cabeceraPropia, false, true);
        IrAInforme(numero);
        throw;
    }
    CamposModificados.clear();
    IrAInforme(numero);
    // Asked last, once the header's own unit has ended, so an unanswered question does not keep it
    // open.
    ComprobarNoConformidadesArticulo();
}

// Copies each line of the plan to the new report in line order. A report without a plan, or with a
// plan that has no lines, gets none.
void TfCALIINSP::GenerarLineasGama()
{
    const int numero = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger();
    auto gama = produccion::Consulta(QStringLiteral("SELECT * FROM LGCNTROL WHERE Codigo = ")
                                         + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoGama"))->AsString())
                                         + QStringLiteral(" ORDER BY Linea"),
                                     QStringLiteral("Open,Silencio"));
    // While this is set the handlers of Table2 skip numbering, validation, reversal and posting,
    // which would otherwise run once for each line copied.
    EstaInsertandoGama = true;
    // Its destructor restores the marks also when a post throws; left set, they would switch those
    // steps off for the lines typed later.
    struct Fin
    {
        TfCALIINSP *f;
        ~Fin()
        {
            f->EstaInsertandoGama = false;
            f->Origen.clear();
        }
    } fin{this};
    for (; gama && !gama->Eof(); gama->Next()) {
        Table2->Append();
        Table2->FieldByName(QStringLiteral("NumeroInforme"))->SetAsInteger(numero);
        Table2->FieldByName(QStringLiteral("Linea"))->SetValue(gama->FieldByName(QStringLiteral("Linea"))->Value());
        Table2->FieldByName(QStringLiteral("LineaGamaControl"))->SetValue(gama->FieldByName(QStringLiteral("Linea"))->Value());
        for (const char *c : {"Descripcion", "DescripcionAmpliada"})
            Table2->FieldByName(QString::fromLatin1(c))->SetValue(gama->FieldByName(QString::fromLatin1(c))->Value());
        Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(kPendiente);
        Origen = QStringLiteral("Cabecera");
        Table2->Post();
    }
    TModuloDatos::RefrescarTabla(Table2);
}

// Gives the state of the first stored line that is pending or not accepted, else "Completo". Lines
// "Aceptado" and "Retenido" give "Completo", and so does a report without lines. Callers treat
// anything but "Pendiente" as a report with a posting.
QString TfCALIINSP::ResultadoLineas()
{
    // The lines are written through Table2, so this second cursor must be refreshed to see them.
    TModuloDatos::RefrescarTabla(Table3);
    for (Table3->First(); !Table3->Eof(); Table3->Next()) {
        const QString estado = Table3->FieldByName(QStringLiteral("Estado"))->AsString();
        if (estado == kPendiente || estado == kNoAceptado) return estado;
    }
    return QStringLiteral("Completo");
}

// Posts a report that is no longer pending. False means the posting failed and the caller must
// take its unit of work back; a pending report gives true because there is nothing to post.
bool TfCALIINSP::PostearSiTerminado(const QString &Resultado)
{
    if (Resultado == kPendiente) return true;
    const int numero = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger();
    if (!Produccion().ActualizaInspeccion(numero)) return false;
    if (Resultado != kNoAceptado) return true;
    // The offer depends on the quality parameters: a missing row, an empty value or anything but
    // "SI" means no question.
    const Variant generar = produccion::PrimerDato(QStringLiteral("SELECT GenerarInformesNC FROM PARACALI"), QStringLiteral("Open,Silencio"));
    if (generar.isNullOrEmpty() || generar.toString().trimmed() != QLatin1String("SI")) return true;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea generar un Informe de No Conformidad de la inspección?"), QStringLiteral("NO"),
                              respuesta);
    // The new report is tied to the inspection by a reference such as "II:125", the same text used
    // to find it and to delete it. Neither the answer nor this call changes the result returned.
    if (respuesta == QLatin1String("SI")) Produccion().GenerarInformeNoConformidad(QStringLiteral("II:") + QString::number(numero));
    return true;
}

// Finds the article inspected from the document and, if it has non-conformity reports, offers to
// show them. "OF:" documents lead to it through the order; receipts through the entry line. Other
// manufacturing prefixes and "PP:" end without a question.
void TfCALIINSP::ComprobarNoConformidadesArticulo()
{
    const QString documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString();
    // Order and sequence are taken from the reference and start at 0, the value they keep if a
    // part cannot be read. The result is empty when no such operation exists.
    const auto componente = [](const QString &referencia) {
        int orden = 0, secuencia = 0;
        produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("OF"), referencia), orden);
        produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("SEC"), referencia), secuencia);
        const Variant v = produccion::PrimerDato(QStringLiteral("SELECT CodigoComponente FROM OORDEN WHERE NumeroOrden = %1 AND "
                                                                "NumeroSecuencia = %2")
                                                     .arg(orden)
                                                     .arg(secuencia),
                                                 QStringLiteral("Open,Silencio"));
        return v.isNullOrEmpty() ? QString() : v.toString();
    };
    QString articulo;
    if (documento.startsWith(QLatin1String("OF:"))) {
        articulo = componente(documento);
    } else if (!documento.isEmpty() && !EsDeFabricacion(documento) && !documento.startsWith(QLatin1String("PP:"))) {
        int registro = 0, linea = 0;
        produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("Doc"), documento), registro);
        if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("Lin"), documento), linea) || linea == 0) linea = 1;
        const Variant v = produccion::PrimerDato(
            QStringLiteral("SELECT CodigoArticulo FROM LENTRADA WHERE NumeroRegistro = %1 AND Linea = %2").arg(registro).arg(linea),
            QStringLiteral("Open,Silencio"));
        articulo = v.isNullOrEmpty() ? QString() : v.toString();
        // An entry line may carry a production order in place of an article; it is then resolved
        // like an "OF:" document.
        if (articulo.startsWith(QLatin1String("OF:"))) articulo = componente(articulo);
    }
    if (articulo.isEmpty()) return;
    if (produccion::PrimerDato(QStringLiteral("SELECT NumeroInforme FROM NOCONFM WHERE CodigoArticulo = ") + Entrecomillar(articulo),
                               QStringLiteral("Open,Silencio"))
            .isNullOrEmpty())
        return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¡El Artículo ") + articulo + QStringLiteral(" tiene No Conformidades! ¿Desea Consultarlas?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI") || !ModuloDatos) return;
    // The report is stored by now and this query is an extra, so a failure in opening it ends the
    // offer without a message.
    try {
        if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Consulta de Informes de No Conformidad"))) return;
        // The query shows the article's reports, resolved or not, of every type.
        auto *consulta = qobject_cast<TfCALICINC *>(
            ModuloDatos->LlamarPrograma(QStringLiteral("TfCALICINC"), QStringLiteral("fCALICINC"), QString()));
        if (!consulta) return;
        consulta->ClientDataSet1->SetFilter(QStringLiteral("CodigoArticulo = ") + Entrecomillar(articulo));
        consulta->ClientDataSet1->SetFiltered(true);
        // A click is used rather than setting the check, so that whatever is attached to the click
        // runs too. It is made only when the box is clear, as a second click would clear it.
        if (!consulta->Resueltos->isChecked()) consulta->Resueltos->click();
        consulta->pbAplicarClick(nullptr);
    } catch (const std::exception &) {
    }
}

// ---- Lines ---------------------------------------------------------------------------------

void TfCALIINSP::Table2NewRecord()
{
    // Set for typed and generated lines alike, since without it the line would belong to no
    // report.
    Table2->FieldByName(QStringLiteral("NumeroInforme"))->SetValue(Table1->FieldByName(QStringLiteral("NumeroInforme"))->Value());
    if (EstaInsertandoGama) return;
    // The next free number comes first; duplication, when it is on, then fills the line from the
    // position kept before the insert.
    if (ModuloDatos) Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ModuloDatos->ContadorLinea(Table2, 1, -1, -1));
    // The mode is recognised by the button's caption, so a change in that text, even in its accent
    // or ampersand, would turn duplication off.
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table2, PosicionRegistroDuplicacion);
}

void TfCALIINSP::GrabarLinea()
{
    // Kept before the post because the table is back to browsing after the cancel, and the message
    // depends on whether the line was being changed or added.
    const TDataSetState estado = Table2->State();
    if (estado != TDataSetState::dsEdit && estado != TDataSetState::dsInsert) return;
    try {
        Table2->Post();
    } catch (const EAbort &) {
        // A post refused after its before-post step reversed the posting takes the reversal back.
        CerrarUnidadCambio(m_cambioLinea, m_lineaPropia, false, false);
        Table2->Cancel();
    } catch (const std::exception &) {
        // A reversal made in the before-post step is undone here together with the line that could
        // not be written.
        CerrarUnidadCambio(m_cambioLinea, m_lineaPropia, false, false);
        Table2->Cancel();
        MensajeSegunSilencio(estado == TDataSetState::dsEdit ? QStringLiteral("¡ La linea está siendo modificada por otro usuario !")
                                                             : QStringLiteral("¡ Esta linea ya existe !"));
    }
}

// Validates the line and, if the report was complete, reverses its posting before the write. If
// three accepted lines are stored and one becomes pending, the reversal happens here, and the
// after-post step then finds the report pending and posts nothing.
void TfCALIINSP::Table2BeforePost()
{
    EstadoAnterior = Table2->State();
    // Generated lines are copied from the plan as pending, so they need no check and have no
    // posting to reverse.
    if (EstaInsertandoGama) return;
    if (!ValidacionCamposOK()) Abort();
    // The mark is read and cleared at once, so it holds for one post and does not pass to the next
    // line.
    m_lineaDelUsuario = Origen != QLatin1String("Cabecera");
    Origen.clear();
    m_cambioLinea = false;
    // The lines are read as stored, without the change about to be written, so this is the result
    // the existing posting was made with.
    if (m_lineaDelUsuario && ResultadoLineas() != kPendiente) {
        // A line of a complete report is about to change: its posting is reversed first, in
        // the unit of work that the line's write and the posting again join, ended by the
        // after-post step or by a refused write.
        if (!AbrirUnidadCambio(m_lineaPropia)) Abort();
        m_cambioLinea = true;
        if (!Produccion().DesactualizaInspeccion(Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger(), QString())) {
            CerrarUnidadCambio(m_cambioLinea, m_lineaPropia, false, false);
            Abort();
        }
    }
}

// Completes a line's save: posts the report again if it is now finished, assigns its state,
// removes transfers that no longer apply and ends the unit of work. Line and report numbers are
// read first because the refreshes move both cursors.
void TfCALIINSP::Table2AfterPost()
{
    if (EstaInsertandoGama) return;
    const int numero = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger();
    const int linea = Table2->FieldByName(QStringLiteral("Linea"))->AsInteger();
    try {
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
        bool correcto = true;
        // Read after the write, so the new state of the line counts, unlike the check in the
        // before-post step.
        if (m_lineaDelUsuario) correcto = PostearSiTerminado(ResultadoLineas());
        m_lineaDelUsuario = false;
        Origen.clear();
        // The old state must be taken before it is assigned again and the report reread; the
        // comparison below needs both.
        const QString estadoAntes = Table1->FieldByName(QStringLiteral("Estado"))->AsString();
        Produccion().AsignaEstadoInspeccion(numero);
        IrAInforme(numero);
        const QString documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString();
        // Going from finished back to pending undoes the acceptance of a receipt, so the material
        // transfers made for it are removed. "OF:" and "PP:" documents are left out.
        if (estadoAntes == QLatin1String("Terminado") && Table1->FieldByName(QStringLiteral("Estado"))->AsString() == kPendiente
            && !documento.startsWith(QLatin1String("OF:")) && !documento.startsWith(QLatin1String("PP:")))
            Produccion().EliminaTraspasosMaterialInspeccionado(numero, Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString());
        // A posting that failed takes the line's write and the reversal back with it.
        if (m_cambioLinea) {
            // If the posting failed, the changes have been undone by this call or will be by the
            // unit's owner, so header and lines are read again.
            CerrarUnidadCambio(m_cambioLinea, m_lineaPropia, correcto, true);
            if (!correcto) {
                IrAInforme(numero);
                TModuloDatos::RefrescarTabla(Table2);
            }
        }
    } catch (...) {
        CerrarUnidadCambio(m_cambioLinea, m_lineaPropia, false, true);
        IrAInforme(numero);
        TModuloDatos::RefrescarTabla(Table2);
        throw;
    }
    // Returns the grid to the line just saved, which the refresh may have left.
    Table2->Locate(QStringLiteral("Linea"), Variant(linea));
}

// Puts the line in edit mode whichever column the button belongs to, but opens the text window for
// DescripcionAmpliada alone. With no line to edit it does nothing.
void TfCALIINSP::DBGrid1EditButtonClick(QObject *)
{
    if (TModuloDatos::EsTablaVacia(Table2) && !EnEdicion(Table2)) return;
    try {
        // An edit that cannot start, for instance on a locked row, ends the command quietly.
        if (!EnEdicion(Table2)) Table2->Edit();
    } catch (const std::exception &) {
        return;
    }
    const TField *campo = ui->DBGrid1->SelectedField();
    if (campo && campo->FieldName() == QLatin1String("DescripcionAmpliada"))
        calidad::EditarMemoLinea(Table2, campo->FieldName(), QStringLiteral(" - Descripción Ampliada"));
}

void TfCALIINSP::Table2AfterDelete()
{
    // In a multiple deletion the report goes as well, so working out its state again would be
    // wasted.
    if (ModuloDatos && ModuloDatos->EsEliminacionMultiple) return;
    // The state is assigned only to a report that exists and is at rest; while it is being edited,
    // inserted or deleted this is skipped.
    if (Table1->State() != TDataSetState::dsBrowse || TModuloDatos::EsTablaVacia(Table1)) return;
    Produccion().AsignaEstadoInspeccion(Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger());
}

// ---- Deleting a report ---------------------------------------------------------------------

void TfCALIINSP::Eliminar1Click(QObject *)
{
    // The header alone is deleted from here; Table1BeforeDelete takes its lines, posting and
    // non-conformity reports with it. An edit in progress or an empty table stops the command.
    if (EnEdicion(Table1) || EnEdicion(Table2) || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"), QStringLiteral("NO"),
                              respuesta);
    if (respuesta != QLatin1String("SI")) return;
    try {
        Table1->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
    }
    TModuloDatos::RefrescarTabla(Table2);
}

// Asks and checks first, then opens the unit of work and clears what hangs from the report. An
// abort at any point keeps the report's own row from being deleted.
void TfCALIINSP::Table1BeforeDelete()
{
    const QString numero = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsString();
    const QString documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString();
    const bool multiple = ModuloDatos && ModuloDatos->EsEliminacionMultiple;
    // A multiple deletion gives this warning once for the whole set, so it is not repeated for
    // each report.
    if (!multiple && !EsDeFabricacion(documento) && !documento.startsWith(QLatin1String("PP:"))) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("El informe de inspección afecta a un registro de entrada. Es posible que tenga que "
                                                 "revisarlo posteriormente. ¿Desea continuar?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) Abort();
    }
    // A resolved non-conformity report of the inspection goes only with the right to revoke it.
    const QString referencia = Entrecomillar(QStringLiteral("II:") + numero);
    // The query is made just for users without the right to revoke; for the others a resolved
    // report is no obstacle.
    if (!ModuloDatos || !ModuloDatos->EsProcesoAutorizado(CodigoUsuarioActual, TfCALINCON::ProcesoRevocar())) {
        const Variant resuelto = produccion::PrimerDato(QStringLiteral("SELECT NumeroInforme FROM NOCONFM WHERE NumeroDocumento = ")
                                                            + referencia + QStringLiteral(" AND Situacion = 'Resuelto'"),
                                                        QStringLiteral("Open,Silencio"));
        if (!resuelto.isNullOrEmpty()) {
            MensajeSegunSilencio(QStringLiteral("No es posible eliminar el Informe de No Conformidad Nº: ") + resuelto.toString()
                                 + QStringLiteral(" por estar resuelto."));
            Abort();
        }
    }
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // A unit that has already failed must take no further deletions.
    if (ErrorEnTransaccion) Abort();
    // The report's lines, the reversal of its posting and its non-conformity reports go in one
    // unit of work: the caller's when one is open, else the form's own.
    const bool propia = !TransaccionEnCurso && fGENEINIC->IniciarTransaccion();
    if (!propia && !TransaccionEnCurso) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        Abort();
    }
    try {
        QString motivo;
        // Going through toInt leaves just digits in the statement.
        if (!Ejecutar(QStringLiteral("DELETE FROM LINSPECC WHERE NumeroInforme = ") + QString::number(numero.toInt()), motivo))
            throw EDatabaseError(motivo);
        // A reversal that failed has said why: the report stays.
        if (!Produccion().DesactualizaInspeccion(numero.toInt(), QString())) Abort();
        if (!Ejecutar(QStringLiteral("DELETE FROM NOCONFM WHERE NumeroDocumento = ") + referencia, motivo)) throw EDatabaseError(motivo);
        // The standard step comes last, once the dependent rows are gone, and inside the same try
        // so that its failure undoes them too.
        fGENEINIC->DataSetBeforeDeleteStandard(Table1);
    } catch (const std::exception &e) {
        // A silent abort has been explained where it arose; other errors are shown with their
        // reason.
        if (!dynamic_cast<const EAbort *>(&e))
            MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando el informe: ") + numero + QStringLiteral("!")
                                 + QStringLiteral(" Motivo: ") + QString::fromUtf8(e.what()));
        // The owner undoes the changes at once; inside someone else's unit the failure is only
        // marked, for its owner to act on.
        if (propia) {
            MensajeSegunSilencio(kTransaccionIncompleta);
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        } else {
            ErrorEnTransaccion = true;
        }
        TModuloDatos::RefrescarTabla(Table2);
        Abort();
    }
    // The report's own row is deleted after this handler returns, so the unit cannot be confirmed
    // yet. That waits for the end of the deletion: success is confirmed, while a failed deletion
    // or a failed confirmation undoes everything. A joined unit is left to its owner.
    if (propia)
        Table1->OnDeleteEnded = [this](bool eliminado) {
            if (!eliminado || !fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            TransaccionEnCurso = false;
            TModuloDatos::RefrescarTabla(Table2);
        };
}

// The warning about receipts is passed here for the whole selection. Both tables are refreshed
// afterwards because the rows shown may be gone.
void TfCALIINSP::EliminacionMultiple1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EliminacionMultipleRegistros"));
    ModuloDatos->EliminacionMultipleRegistros(Table1, QStringLiteral("Los informes podrían afectar a registros de entrada. Es posible "
                                                                     "que tenga que revisarlos posteriormente. ¿Desea continuar en "
                                                                     "cualquier caso?"));
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}

// ---- Commands ------------------------------------------------------------------------------

void TfCALIINSP::CopiarRegistrosaOtrasEmpresas1Click(QObject *)
{
    // The copy is done by a shared form that must exist; its absence is raised as an error rather
    // than ignored.
    if (!fGENECOPI) throw ENoDisponible(QStringLiteral("TfGENECOPI.CopiarRegistrosAOtrasEmpresasCabLin"));
    fGENECOPI->CopiarRegistrosAOtrasEmpresasCabLin(Table1, Table2);
}

void TfCALIINSP::pbGenerar_InformeInspeccionAutoClick(QObject *)
{
    if (TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Realmente desea cumplimentar automáticamente el informe?"), QStringLiteral("NO"),
                              respuesta);
    if (respuesta != QLatin1String("SI")) return;
    // Kept because the report is rewritten outside this table and has to be found again after the
    // refresh.
    const int numero = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger();
    Produccion().CumplimentaInspeccion(numero, QStringLiteral("Aceptado"));
    IrAInforme(numero);
    TModuloDatos::RefrescarTabla(Table2);
}

// Copies the report with its lines and then edits the copy to give it today's date, zero
// quantities and the new document. The current document is proposed as the answer; an empty one
// gives the command up.
void TfCALIINSP::pbDuplicarClick(QObject *)
{
    if (EnEdicion(Table1) || EnEdicion(Table2)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe finalizar la edición previamente!"));
        return;
    }
    if (TModuloDatos::EsTablaVacia(Table1) || !ModuloDatos) return;
    QString documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString();
    PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo Número de Documento: "), documento);
    if (documento.isEmpty()) return;
    // While this is set the header's handlers allow the document to change and neither reverse nor
    // repeat a posting, even if the copied lines are complete.
    DuplicandoInspeccion = true;
    // Clears the mark on every way out, including the early return and an exception.
    struct Fin
    {
        TfCALIINSP *f;
        ~Fin() { f->DuplicandoInspeccion = false; }
    } fin{this};
    // Anything but an empty result ends the command before an existing report could be edited as
    // if it were the copy.
    if (!ModuloDatos->DuplicarCabecerasLineas(Table1, Table2).isEmpty()) return;
    try {
        // The copy is expected to be the last row of Table1, so this step depends on the table's
        // order by report number.
        Table1->Last();
        Table1->Edit();
        Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(Date());
        // The quantities belong to the goods of the original document and do not carry over to the
        // new one.
        for (const char *c : {"Cantidad", "CantidadDefectuosas", "CantidadRetenida", "CantidadRecuperable"})
            Table1->FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
        Table1->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsString(documento);
        Table1->Post();
    } catch (const std::exception &) {
        if (EnEdicion(Table1)) Table1->Cancel();
    }
    TModuloDatos::RefrescarTabla(Table1);
}

void TfCALIINSP::pbImprimirClick(QObject *)
{
    if (TModuloDatos::EsTablaVacia(Table1) || !ModuloDatos) return;
    const QString numero = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsString();
    const bool esOF = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString().startsWith(QLatin1String("OF:"));
    // The listing reads its range from these shared variables, so they must be set before it is
    // created. The same number at both ends limits it to the current report.
    InformeDesdeListado = InformeHastaListado = numero;
    // From blank to twenty letters z, the document range is wide enough that the report number
    // does the selecting.
    DocumentoDesdeListado.clear();
    DocumentoHastaListado = QString(20, u'z');
    TipoInformeListado = esOF ? QStringLiteral("OF") : QStringLiteral("Recepcion");
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfCALILINS::TituloPrograma())) return;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfCALILINS"), QStringLiteral("fCALILINS"), QStringLiteral("Create"));
}

void TfCALIINSP::pbImprimir2_EtiquetasClick(QObject *)
{
    if (TModuloDatos::EsTablaVacia(Table1) || !ModuloDatos) return;
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfCALILETI::TituloPrograma())) return;
    const QString numero = Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsString();
    const bool esOF = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString().startsWith(QLatin1String("OF:"));
    // The labels have their own set of variables, apart from those of the listing, and they too
    // must be filled before the program is created.
    InformeDesdeEtiquetas = InformeHastaEtiquetas = numero;
    DocumentoDesdeEtiquetas.clear();
    DocumentoHastaEtiquetas = QString(20, u'z');
    TipoEtiquetaListado = esOF ? QStringLiteral("OF") : QStringLiteral("Recepcion");
    ModuloDatos->LlamarPrograma(QStringLiteral("TfCALILETI"), QStringLiteral("fCALILETI"), QStringLiteral("Create"));
}

void TfCALIINSP::pbAccederA_InformeNoConformidadClick(QObject *)
{
    if (TModuloDatos::EsTablaVacia(Table1) || !ModuloDatos) return;
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfCALINCON::TituloPrograma())) return;
    QPointer<QWidget> forma = ModuloDatos->LlamarPrograma(QStringLiteral("TfCALINCON"), QStringLiteral("fCALINCON"), QString());
    // The cast gives null if the program did not open or is another kind of form, and the command
    // then ends.
    auto *nc = qobject_cast<TfCALINCON *>(forma.data());
    if (!nc) return;
    // Must have the same form as the reference given when the non-conformity report is generated,
    // or it would not be found.
    const QString referencia = QStringLiteral("II:") + Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsString();
    // The program is already open when the search is made, so it is closed again if there is
    // nothing to show.
    if (!nc->Table1->Locate(QStringLiteral("NumeroDocumento"), Variant(referencia))) {
        MensajeInformacionSegunSilencio(QStringLiteral("El informe no tiene documentos de No Conformidad asociados"));
        nc->close();
    }
}

void TfCALIINSP::pbAccederA2_AccesoGamaClick(QObject *)
{
    if (TModuloDatos::EsTablaVacia(Table1) || !ModuloDatos) return;
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfCALIGAMA::TituloPrograma())) return;
    QPointer<QWidget> forma = ModuloDatos->LlamarPrograma(QStringLiteral("TfCALIGAMA"), QStringLiteral("fCALIGAMA"), QString());
    auto *gama = qobject_cast<TfCALIGAMA *>(forma.data());
    if (!gama) return;
    // The form opens on a plan of its own choosing and is moved here to the one in the report. If
    // that code has no plan, the user is told and the form is closed.
    if (!gama->Table1->Locate(QStringLiteral("Codigo"), Variant(Table1->FieldByName(QStringLiteral("CodigoGama"))->AsString()))) {
        MensajeInformacionSegunSilencio(QStringLiteral("¡No existe la Gama de Control!"));
        gama->close();
    }
}

void TfCALIINSP::pbDocumentacionElectronicaClick(QObject *Sender)
{
    // The tool bar button shares the action of the menu command, so both behave alike.
    DocumentacionElectronica1Click(Sender);
}
