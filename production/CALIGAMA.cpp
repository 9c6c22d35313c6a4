// TfCALIGAMA: creation of the control plans master, the defaults of new plans and lines, the
// prompts of a line's specification, the grids' row commands, and the deletion of a plan with
// its lines and history in one unit of work.
#include "production/CALIGAMA.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBControl.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALILGAM.h"
#include "production/CalidadMemosRejilla.h"

#include "ui_CALIGAMA.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace {

// Eliminar1Click shows this text in two cases: when the unit of work cannot start, and when it has
// to be undone.
const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// True while a row is being changed or added. Browsing and the search state dsSetKey both count as
// not editing, so callers that post or cancel leave those alone.
bool EnEdicion(const TDataSet *t)
{
    const TDataSetState s = t->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

} // namespace

QString TfCALIGAMA::TituloPrograma()
{
    return QStringLiteral("Maestro de Gamas de Control");
}

// The detail tables and sources come before the controls, because CrearControles binds the grids
// to them. Missing tables are created before anything is opened, the plan table is started by
// IniciarMaestro, and the details are opened after it because they follow its current row.
TfCALIGAMA::TfCALIGAMA(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha), ui(new Ui::TfCALIGAMA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fCALIGAMA"));
    ui->LayoutGeneral->addWidget(PanelControl);
    ui->LayoutGeneral->setStretch(2, 1);
    CrearTablas();
    CrearControles();
    CampoClave = EditCodigo;
    CrearTablasQueFaltan({"GCNTROL", "LGCNTROL", "HGCNTROL"});
    FijarTamanoDelDiseno();
    IniciarMaestro(TituloPrograma(), QStringLiteral("GCNTROL"));
    IndiceBusqueda = 0;

    for (TKRMTable *t : {Table2, Table3}) {
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
        DataSource1->actualizarTableDetail(t);
    }
    // These handlers are assigned after IniciarMaestro and take the place of any set there. For
    // that reason Table1AfterScroll and Table1BeforeDelete call the standard steps of fGENEINIC
    // themselves; a change to them must keep those calls.
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table2->BeforeInsert = [this](TDataSet *) { TablaBeforeInsert(Table2); };
    Table3->BeforeInsert = [this](TDataSet *) { TablaBeforeInsert(Table3); };
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table3->OnNewRecord = [this](TDataSet *) {
        // The key is copied from the current plan, since a history row belongs to a plan through
        // Codigo alone. Duplication is recognised by the caption of the add button, so changing
        // that text in one place would switch the copying off.
        Table3->FieldByName(QStringLiteral("Codigo"))->SetValue(Table1->FieldByName(QStringLiteral("Codigo"))->Value());
        if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
            ModuloDatos->AgregarConDuplicacion(Table3, PosicionRegistroDuplicacion);
    };
    for (TKRMTable *t : {Table2, Table3}) {
        // The state has to be noted before the post: once the row is saved the table is no longer
        // in insert, and TableAfterPost could not tell a new row from a changed one.
        t->BeforePost = [this, t](TDataSet *) { EstadoAnterior = t->State(); };
        t->AfterPost = [this, t](TDataSet *) { TableAfterPost(t); };
    }
    // The handler found on each source is copied into the lambda before being replaced, and runs
    // first, so this form adds its own step without losing the earlier one.
    for (TKRMDataSource *d : {DataSource1, DataSource2, DataSource3})
        d->OnStateChange = [this, anterior = d->OnStateChange](QObject *s) {
            if (anterior) anterior(s);
            DataSourceStateChange();
        };
    // Run once by hand, so that the mode and the read-only state of the code are right before any
    // table changes state.
    DataSourceStateChange();
    PageControl1->setCurrentWidget(TabGeneral);
    PageControl2->setCurrentWidget(TabGenerales);
    // Set by hand because QTabWidget reports a page change only when the page really changes, and
    // this page may already be the current one.
    m_paginaAnterior = TabGenerales;
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    Table1->First();
    // Called directly as well, so the documentation icon fits the first plan even if First did not
    // move the cursor.
    Table1AfterScroll();
}

TfCALIGAMA::~TfCALIGAMA()
{
    // Frees the generated pointer holder; the widgets belong to the form and the tables and
    // sources were created with the form as owner.
    delete ui;
}

void TfCALIGAMA::CrearTablas()
{
    // Builds one detail table with its source, handing the source back through the reference. The
    // master link on Codigo keeps the table on the rows of the current plan, which is what
    // EliminarDetalles relies on when it empties it. Without a data module the plain table name is
    // used.
    const auto tabla = [this](const char *nombre, const char *tablaBD, TKRMDataSource *&fuente, const char *nombreFuente) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(ModuloDatos ? ModuloDatos->NombreTablaReal(QString::fromLatin1(tablaBD)) : QString::fromLatin1(tablaBD));
        t->SetMasterSource(DataSource1);
        t->SetMasterFields(QStringLiteral("Codigo"));
        fuente = new TKRMDataSource(this);
        fuente->setObjectName(QString::fromLatin1(nombreFuente));
        fuente->SetDataSet(t);
        fuente->SetAutoEdit(true);
        return t;
    };
    Table2 = tabla("Table2", "LGCNTROL", DataSource2, "DataSource2");
    Table3 = tabla("Table3", "HGCNTROL", DataSource3, "DataSource3");
}

void TfCALIGAMA::CrearControles()
{
    EditCodigo = ui->EditCodigo;
    EditDescripcion = ui->EditDescripcion;
    EditNivelModificacion = ui->EditNivelModificacion;
    EditModalidad = ui->EditModalidad;
    PageControl1 = ui->PageControl1;
    PageControl2 = ui->PageControl2;
    TabGeneral = ui->TabGeneral;
    TabObservaciones = ui->TabObservaciones;
    TabGenerales = ui->TabGenerales;
    TabHistorico = ui->TabHistorico;
    DBGridLineas = ui->DBGrid1;
    DBGridHistorico = ui->DBGrid2;
    pbDocumentacionElectronica = ui->pbDocumentacionElectronica;
    pbDuplicar = ui->pbDuplicar;
    pbImprimir = ui->pbImprimir;

    // Every data control on the form is bound to the plan except the two grids, which get their
    // own sources below. A data control added to the design is therefore bound to Table1 without
    // more code, and one meant for a detail table must be excluded here.
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *c = dynamic_cast<TDBControl *>(w); c && w != DBGridLineas && w != DBGridHistorico)
            c->SetDataSource(DataSource1);
    for (TSpeedButton *b : {pbDocumentacionElectronica, pbDuplicar, pbImprimir}) b->SetHint(b->toolTip());
    // A drop-down list takes no typed text, so the plan's Modalidad is picked from these five
    // values. The spelling "Auto" matters, because Table2NewRecord compares with it.
    EditModalidad->SetStyle(TComboBoxStyle::csDropDownList);
    EditModalidad->SetItems({QStringLiteral("Auto"), QStringLiteral("Normal"), QStringLiteral("SemiAuto"),
                             QStringLiteral("Documento"), QStringLiteral("Externa")});

    DBGridLineas->SetDataSource(DataSource2);
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } lineas[] = {{"Linea", "Línea", 40},
                  {"Descripcion", "Descripción", 160},
                  {"DescripcionAmpliada", "...", 24},
                  {"Especificacion", "Especificación", 100},
                  {"NCA", "NCA", 60},
                  {"TipoCaracteristica", "Tipo Característica", 100},
                  {"Muestra", "Muestra", 70},
                  {"Frecuencia", "Frecuencia", 80},
                  {"Instrumento", "Instrumento", 90},
                  {"MetodoAnalisis", "Método Análisis", 90},
                  {"Condiciones", "Condiciones", 90},
                  {"Modalidad", "Modalidad", 70},
                  {"PlanReaccion", "Plan Reacción", 120},
                  {"Observaciones", "Observaciones", 160}};
    // Headings are read as UTF-8 because they hold accents; the field names are plain ASCII, so
    // Latin-1 is enough for them.
    for (const auto &c : lineas) {
        TColumn *col = DBGridLineas->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    // Positions count from 0 in the lineas array: 5 is TipoCaracteristica and, below, 11 is
    // Modalidad. A column inserted before them moves both, and the numbers must be changed along
    // with it.
    DBGridLineas->Columns()[5]->SetPickList(
        {QStringLiteral("Critica"), QStringLiteral("Principal"), QStringLiteral("Secundaria"), QStringLiteral("Seguridad")});
    DBGridLineas->Columns()[11]->SetPickList({QStringLiteral("Auto"), QStringLiteral("Normal")});
    DBGridHistorico->SetDataSource(DataSource3);
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } historico[] = {{"Linea", "Línea", 40}, {"Nivel", "Nivel", 60}, {"Modificacion", "Modificación", 300}};
    for (const auto &c : historico) {
        TColumn *col = DBGridHistorico->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    for (TKRMDBGrid *g : {DBGridLineas, DBGridHistorico}) {
        g->OnEnter = [this, g](QObject *) { DBGridEnter(g); };
        g->OnKeyDown = [this, g](QObject *, int &Key, Qt::KeyboardModifiers Shift) { DBGridKeyDown(g, Key, Shift); };
        // A double click puts the row in edit. An empty table has no row to change, and a row
        // already being edited is left as it is. If Edit fails, the user is told and the table
        // stays out of edit mode.
        g->OnDblClick = [this, g](QObject *) {
            auto *t = g == DBGridLineas ? Table2 : Table3;
            if (EnEdicion(t) || TModuloDatos::EsTablaVacia(t)) return;
            try {
                t->Edit();
            } catch (const std::exception &) {
                MensajeSegunSilencio(QStringLiteral("¡El registro está bloqueado por otro usuario!"));
            }
        };
    }
    DBGridLineas->OnDrawColumnCell = [this](QObject *, const QRect &Rect, int, TColumn *Column, TGridDrawState) {
        calidad::DibujarCeldaMemo(DBGridLineas, Rect, Column);
    };
    QObject::connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) { PageControl2Change(); });

    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    CancelarEdicion1->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    // The button and the menu entry share one handler, so both go through the same guards,
    // question and unit of work.
    pbEliminar->OnClick = [this](QObject *s) { Eliminar1Click(s); };
    Eliminar1->OnClick = [this](QObject *s) { Eliminar1Click(s); };
    pbDuplicar->OnClick = [this](QObject *s) { pbDuplicarClick(s); };
    CopiarRegistrosaOtrasEmpresas1->OnClick = [this](QObject *s) { CopiarRegistrosaOtrasEmpresas1Click(s); };
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    pbDocumentacionElectronica->OnClick = [this](QObject *s) { pbDocumentacionElectronicaClick(s); };
}

// ---- New records ---------------------------------------------------------------------------

void TfCALIGAMA::ValoresIniciales()
{
    // Starting values of a new plan. Because Modalidad starts as "Normal", its lines also start as
    // "Normal" unless the user changes the plan to "Auto" first. The first pages are brought
    // forward so that entry begins on the general data.
    Table1->FieldByName(QStringLiteral("PiezasContables"))->SetAsString(QStringLiteral("SI"));
    Table1->FieldByName(QStringLiteral("Modalidad"))->SetAsString(QStringLiteral("Normal"));
    PageControl1->setCurrentWidget(TabGeneral);
    PageControl2->setCurrentWidget(TabGenerales);
}

// Runs before the new row exists, while the cursor is still on the row that duplication would
// copy. An empty position means there is nothing to copy, and the OnNewRecord handlers then skip
// the duplication.
void TfCALIGAMA::TablaBeforeInsert(TKRMTable *Tabla)
{
    PosicionRegistroDuplicacion =
        ModuloDatos && !TModuloDatos::EsTablaVacia(Tabla) ? ModuloDatos->PosicionActual(Tabla) : QString();
}

// The key and the defaults are written first and the duplication last, so whatever it copies takes
// precedence over them. It needs the position noted by TablaBeforeInsert.
void TfCALIGAMA::Table2NewRecord()
{
    Table2->FieldByName(QStringLiteral("Codigo"))->SetValue(Table1->FieldByName(QStringLiteral("Codigo"))->Value());
    // A line offers two modes while a plan offers five, so anything but "Auto" becomes "Normal": a
    // plan set to "SemiAuto" or "Externa" gives lines that start as "Normal".
    const bool automatica = Table1->FieldByName(QStringLiteral("Modalidad"))->AsString() == QLatin1String("Auto");
    Table2->FieldByName(QStringLiteral("Modalidad"))->SetAsString(automatica ? QStringLiteral("Auto") : QStringLiteral("Normal"));
    Table2->FieldByName(QStringLiteral("Especificacion"))->SetAsString(QString());
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table2, PosicionRegistroDuplicacion);
    DBGridLineas->SetSelectedIndex(0);
}

void TfCALIGAMA::TableAfterPost(TKRMTable *Tabla)
{
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Tabla);
    // A changed row ends here. After a new one, the Append below starts the next, which passes
    // again through TablaBeforeInsert and the new-record handler, so duplication copies the row
    // the cursor is on then. The entry goes on until the user cancels the blank row.
    if (EstadoAnterior != TDataSetState::dsInsert) return;
    // Continuous entry: the next row starts at once.
    for (TKRMDBGrid *g : {DBGridLineas, DBGridHistorico}) g->SetSelectedIndex(0);
    Tabla->Append();
}

// ---- Modes and grids -----------------------------------------------------------------------

void TfCALIGAMA::DataSourceStateChange()
{
    // While a search key is being typed the mode and the code field are left as they are;
    // otherwise the state would be taken for browsing and the code made read-only.
    if (Table1->State() == TDataSetState::dsSetKey) return;
    // One table in edit is enough to put the whole form in edit mode, so a line being typed also
    // enables the accept and cancel path for all three tables.
    ActivarModoEdicion(EnEdicion(Table1) || EnEdicion(Table2) || EnEdicion(Table3));
    const bool insertando = Table1->State() == TDataSetState::dsInsert;
    // The code can be typed only for a new plan. Lines and history are tied to the plan by this
    // value, so changing it on a saved plan would leave them under the old code. The button colour
    // shows that the field is locked.
    EditCodigo->SetReadOnly(!insertando);
    QPalette paleta = EditCodigo->palette();
    paleta.setColor(QPalette::Base, insertando ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    EditCodigo->setPalette(paleta);
}

void TfCALIGAMA::DBGridEnter(TKRMDBGrid *Grid)
{
    // The plan typed is saved and stays on screen for its lines; no new plan is started.
    GrabarRegistro();
    Grid->SetSelectedIndex(0);
}

void TfCALIGAMA::DBGridKeyDown(TKRMDBGrid *Grid, int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key != Qt::Key_Delete || !(Shift & Qt::ControlModifier)) return;
    // The key is consumed before the checks, so Ctrl+Delete does not reach the grid's own handling
    // even when nothing is deleted.
    Key = 0;
    TKRMTable *t = Grid == DBGridLineas ? Table2 : Table3;
    if (EnEdicion(t) || TModuloDatos::EsTablaVacia(t)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
    // Any answer but exactly "SI" keeps the line, and the question starts from "NO".
    if (respuesta != QLatin1String("SI")) return;
    try {
        t->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
    }
}

// The tab widget reports the change when it has already happened, so the page is put back instead
// of being held. Putting it back raises this event again; that second call finds the edited page
// in front and shows no message. If both details were in edit, the lines page would win.
void TfCALIGAMA::PageControl2Change()
{
    QWidget *actual = PageControl2->currentWidget();
    if (EnEdicion(Table2) || EnEdicion(Table3)) {
        QWidget *editada = EnEdicion(Table2) ? TabGenerales : TabHistorico;
        if (actual != editada) {
            MensajeSegunSilencio(QStringLiteral("¡Debe terminar la edición antes de cambiar de carpeta!"));
            PageControl2->setCurrentWidget(editada);
        }
        m_paginaAnterior = editada;
        return;
    }
    m_paginaAnterior = actual;
}

QString TfCALIGAMA::EspecificacionDesde(const QString &Especificacion)
{
    return ObtenerElemento(0, Especificacion, QStringLiteral("."));
}

QString TfCALIGAMA::EspecificacionHasta(const QString &Especificacion)
{
    // The points themselves are the separators: "10...20" splits into "10", two empty pieces and
    // "20", so the upper value is piece 3, counting from 0, and the lower one is piece 0.
    return ObtenerElemento(3, Especificacion, QStringLiteral("."));
}

void TfCALIGAMA::EditarEspecificacion()
{
    TField *campo = Table2->FieldByName(QStringLiteral("Especificacion"));
    QString desde = EspecificacionDesde(campo->AsString());
    QString hasta = EspecificacionHasta(campo->AsString());
    PreguntaSegunSilencio(QStringLiteral("Introduzca el valor Desde para Especificacion:"), desde);
    PreguntaSegunSilencio(QStringLiteral("Introduzca el valor Hasta para Especificacion:"), hasta);
    // With both answers empty the field keeps its old text. One empty side is allowed: an upper
    // value of 20 alone is stored as "...20" and reads back as an empty lower value and 20. Table2
    // must already be in edit, which DBGrid1EditButtonClick sees to.
    if (desde.isEmpty() && hasta.isEmpty()) return;
    campo->SetAsString(desde + QStringLiteral("...") + hasta);
}

void TfCALIGAMA::DBGrid1EditButtonClick(QObject *)
{
    // An empty table is accepted if a row is being added, since that first line is not saved yet
    // but can already be filled in.
    if (TModuloDatos::EsTablaVacia(Table2) && !EnEdicion(Table2)) return;
    if (!EnEdicion(Table2)) {
        try {
            Table2->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    // With no field selected the name is empty and none of the branches runs. The row stays in
    // edit after the dialog, so the change is saved or dropped with the rest of the line.
    const TField *campo = DBGridLineas->SelectedField();
    const QString nombre = campo ? campo->FieldName() : QString();
    if (nombre == QLatin1String("DescripcionAmpliada"))
        calidad::EditarMemoLinea(Table2, nombre, QStringLiteral(" - Descripción Ampliada"));
    else if (nombre == QLatin1String("PlanReaccion"))
        calidad::EditarMemoLinea(Table2, nombre, QStringLiteral(" - Plan de Reacción"));
    else if (nombre == QLatin1String("Especificacion"))
        EditarEspecificacion();
}

// ---- Accept and cancel ---------------------------------------------------------------------

void TfCALIGAMA::pbConformeClick(QObject *)
{
    GrabarTablas();
}

// The plan goes first, so that it is saved before the lines and history that carry its code.
// Tables not in edit are skipped.
void TfCALIGAMA::GrabarTablas()
{
    for (TKRMTable *t : {static_cast<TKRMTable *>(Table1), Table2, Table3})
        if (EnEdicion(t)) GrabarDatos(t);
}

void TfCALIGAMA::GrabarDatos(QObject *Sender)
{
    auto *tabla = dynamic_cast<TKRMTable *>(Sender);
    // Accepting keeps the template's saving of the plan, which starts the next new plan.
    if (!tabla || tabla == Table1) {
        TFormularioMaestro::GrabarDatos(Sender);
        return;
    }
    if (!EnEdicion(tabla)) return;
    try {
        // A post stopped by EAbort is undone without a message, while other errors are shown with
        // their reason; the abort handler must stay ahead of the general one. In both cases Cancel
        // drops what was typed and takes the table out of edit.
        tabla->Post();
    } catch (const EAbort &) {
        tabla->Cancel();
    } catch (const std::exception &e) {
        tabla->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡No es posible grabar el registro!. Motivo: ") + QString::fromUtf8(e.what()));
    }
}

// Drops the changes of whichever tables are in edit. This is also how continuous entry ends, since
// it removes the blank row that TableAfterPost started.
void TfCALIGAMA::pbCancelarClick(QObject *)
{
    for (TKRMTable *t : {static_cast<TKRMTable *>(Table1), Table2, Table3})
        if (EnEdicion(t)) t->Cancel();
}

// ---- Deletion ------------------------------------------------------------------------------

void TfCALIGAMA::EliminarDetalles()
{
    // Deletes the first row again and again until the table is empty, which works because the
    // master link shows the rows of one plan. Each Delete must remove a row or throw for the loop
    // to end. The controls are enabled again on both paths, and the error goes on to
    // Eliminar1Click, which undoes the work.
    for (TKRMTable *t : {Table2, Table3}) {
        t->DisableControls();
        try {
            while (!TModuloDatos::EsTablaVacia(t)) {
                t->First();
                t->Delete();
            }
        } catch (...) {
            t->EnableControls();
            throw;
        }
        t->EnableControls();
    }
}

void TfCALIGAMA::Eliminar1Click(QObject *)
{
    if (TransaccionEnCurso || ErrorEnTransaccion) return;
    if (EnEdicion(Table1) || EnEdicion(Table2) || EnEdicion(Table3)) return;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // The unit of work is opened before the question is asked. Answering "NO" therefore still
    // reaches the closing part below, where it is finished with no changes in it.
    if (!fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        return;
    }
    try {
        if (!TModuloDatos::EsTablaVacia(Table1)) {
            QString respuesta;
            ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"),
                                      QStringLiteral("NO"), respuesta);
            if (respuesta == QLatin1String("SI")) {
                // Details go before their plan: EliminarDetalles depends on the plan still being
                // the current row, and no lines are left without a plan.
                EliminarDetalles();
                Table1->Delete();
            }
        }
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
        // The error is only marked here. The test below sees the mark, undoes everything and
        // clears it, since a mark left set would make the next deletion return at the first guard.
        if (TransaccionEnCurso) ErrorEnTransaccion = true;
    }
    if (ErrorEnTransaccion || !TransaccionEnCurso) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        ErrorEnTransaccion = false;
    } else {
        if (!fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TransaccionEnCurso = false;
    }
    // The tables are read again whatever the outcome, because after an undo the rows removed from
    // the screen exist again in the database.
    for (TKRMTable *t : {static_cast<TKRMTable *>(Table1), Table2, Table3}) TModuloDatos::RefrescarTabla(t);
}

void TfCALIGAMA::Table1BeforeDelete()
{
    // A multiple deletion takes each plan with its lines and history, in one unit of work per
    // plan; a single deletion has already deleted them in its own.
    if (ModuloDatos && ModuloDatos->EsEliminacionMultiple && fGENEINIC) {
        // A unit of work is opened here only if none is running. When one is running the plan
        // joins it, and when none can be started the deletion is aborted before anything is
        // touched.
        const bool propia = !TransaccionEnCurso && fGENEINIC->IniciarTransaccion();
        if (!propia && !TransaccionEnCurso) Abort();
        const QString codigo = Entrecomillar(Table1->FieldByName(QStringLiteral("Codigo"))->AsString());
        try {
            for (const char *tabla : {"LGCNTROL", "HGCNTROL"}) {
                bool fallida = false;
                const QString nombre = ModuloDatos->NombreTablaReal(QString::fromLatin1(tabla));
                TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM ") + nombre + QStringLiteral(" WHERE Codigo = ") + codigo,
                                                   QStringLiteral("Database"), QString(), fallida);
                // The statement reports failure through a flag, not an exception. Throwing here
                // brings it to the same handler as the other errors, so a failure in HGCNTROL also
                // undoes the lines already deleted.
                if (fallida) throw EDatabaseError(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
            }
            fGENEINIC->DataSetBeforeDeleteStandard(Table1);
        } catch (...) {
            // A unit of work opened here is undone at once; one opened elsewhere is only marked as
            // failed, and its owner decides. Throwing again keeps the plan row from being deleted.
            if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            else ErrorEnTransaccion = true;
            throw;
        }
        if (propia)
            Table1->OnDeleteEnded = [this](bool eliminado) {
                if (!eliminado || !fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
                TModuloDatos::RefrescarTabla(Table2);
                TModuloDatos::RefrescarTabla(Table3);
            };
        return;
    }
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
}

// ---- Commands ------------------------------------------------------------------------------

void TfCALIGAMA::pbDuplicarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DuplicarCabecerasLineas"));
    if (TModuloDatos::EsTablaVacia(Table1)) return;
    // The plan and its lines are passed, but not the history in Table3.
    ModuloDatos->DuplicarCabecerasLineas(Table1, Table2);
}

void TfCALIGAMA::BuscarDatosDBEdit(QObject *Sender)
{
    // The search applies to the code of a plan being added and does nothing elsewhere. It looks in
    // ARTICULO, so the article code chosen becomes the plan's code; a search closed without a
    // choice leaves the field as it was.
    if (Sender != EditCodigo || Table1->State() != TDataSetState::dsInsert) return;
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    const Variant elegido = fGENEINIC->BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    if (!elegido.isArray() || elegido.count() < 1) return;
    Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(ConvertirVariantEnCadena(elegido[0]).trimmed());
}

void TfCALIGAMA::pbImprimirClick(QObject *)
{
    if (TModuloDatos::EsTablaVacia(Table1)) return;
    // Both ends of the listing range get the same code, so it covers this plan alone. They are set
    // before the listing form is created, so they are in place when it starts.
    GamaDesdeListado = GamaHastaListado = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    (new TfCALILGAM(QCoreApplication::instance()))->Show();
}

void TfCALIGAMA::CopiarRegistrosaOtrasEmpresas1Click(QObject *)
{
    if (!fGENECOPI) throw ENoDisponible(QStringLiteral("TfGENECOPI.CopiarRegistrosAOtrasEmpresasCabLin2"));
    // Unlike pbDuplicarClick, this passes the history table too.
    fGENECOPI->CopiarRegistrosAOtrasEmpresasCabLin2(Table1, Table2, Table3);
}

void TfCALIGAMA::pbDocumentacionElectronicaClick(QObject *Sender)
{
    DocumentacionElectronica1Click(Sender);
}

// Runs on each move to another plan and once from the constructor. It returns early while the
// table is closed or fGENEINIC is missing, because the code and the two icons come from them.
void TfCALIGAMA::Table1AfterScroll()
{
    if (!Table1->Active() || !fGENEINIC) return;
    fGENEINIC->TablaAfterScroll(Table1);
    const bool tiene = TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("GCNTROL"),
                                                                   Table1->FieldByName(QStringLiteral("Codigo"))->AsString());
    pbDocumentacionElectronica->setIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF);
}
