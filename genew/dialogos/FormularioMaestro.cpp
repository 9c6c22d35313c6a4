// TFormularioMaestro: creation, navigation, adding, key checks, posting, deleting and the
// commands of the "&Ficha" menu.
#include "genew/dialogos/FormularioMaestro.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNavegacion.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBComboBox.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBControl.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// Shown by the checks made while a key is typed (CampoClaveExit, BuscarYReiniciar,
// DBGrid1ColExit); the text below it is the one GrabarRegistro uses when posting a new row fails.
const QString kYaExiste = QStringLiteral("¡ Ya existe el registro !");
const QString kEsteYaExiste = QStringLiteral("¡ Este registro ya existe !");

} // namespace

// Builds just what both layouts share. CampoClave and DBGrid1 are still null here and the table
// has no name yet: the derived constructor sets the control and then calls IniciarMaestro. The
// navigator and the menu must both exist by then, since ActivarModoEdicion dereferences buttons
// and items without testing them.
TFormularioMaestro::TFormularioMaestro(QObject *Owner, TDisposicion Disposicion, TFormStyle Estilo)
    : TForm(Owner, Estilo), m_disposicion(Disposicion)
{
    Table1 = new TKRMTable(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);
    DataSource1->SetAutoEdit(true);
    CrearNavegador();
    CrearMenu();
}

TFormularioMaestro::~TFormularioMaestro() = default;

void TFormularioMaestro::CrearNavegador()
{
    PanelControl = new TPanel(this);
    PanelControl->setObjectName(QStringLiteral("PanelControl"));
    // The navigator keeps its height when the window grows.
    PanelControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    PanelNavegador = new TPanel(PanelControl);
    PanelNavegador->setObjectName(QStringLiteral("PanelNavegador"));
    auto *fila = new QHBoxLayout(PanelNavegador);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->setSpacing(1);
    // Creates one button, wires it to a member function of this form and adds it to the row, so
    // the order of the calls below is the order on screen. Captions go through UTF-8 because the
    // symbols lie outside Latin-1; the object names are plain ASCII.
    const auto boton = [&](const char *nombre, const char *titulo, const char *pista, void (TFormularioMaestro::*clic)(QObject *)) {
        auto *b = new TSpeedButton(PanelNavegador);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QString::fromUtf8(titulo));
        b->SetHint(QString::fromUtf8(pista));
        b->OnClick = [this, clic](QObject *s) { (this->*clic)(s); };
        fila->addWidget(b);
        return b;
    };
    pbConforme = boton("pbConforme", "✔", "Aceptar y grabar los datos actuales", &TFormularioMaestro::pbConformeClick);
    pbCancelar = boton("pbCancelar", "✖", "Cancelar la edicion sin grabar", &TFormularioMaestro::pbCancelarClick);
    pbPrimero = boton("pbPrimero", "|◀", "Ir al primer registro", &TFormularioMaestro::pbPrimeroClick);
    pbAnterior = boton("pbAnterior", "◀", "Ir al registro anterior", &TFormularioMaestro::pbAnteriorClick);
    pbSiguiente = boton("pbSiguiente", "▶", "Ir al registro siguiente", &TFormularioMaestro::pbSiguienteClick);
    pbUltimo = boton("pbUltimo", "▶|", "Ir al ultimo registro", &TFormularioMaestro::pbUltimoClick);
    pbRefrescar = boton("pbRefrescar", "↻", "Refrescar todas las tablas", &TFormularioMaestro::pbRefrescarClick);
    pbEliminar = boton("pbEliminar", "−", "Eliminar el registro actual", &TFormularioMaestro::Eliminar1Click);
    pbAgregar = boton("pbAgregar", "+", "Agregar registros", &TFormularioMaestro::AgregarClick);
    pbSalir = boton("pbSalir", "Salir", "Salir", &TFormularioMaestro::Salir1Click);
    auto *panel = new QHBoxLayout(PanelControl);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(PanelNavegador);
}

void TFormularioMaestro::CrearMenu()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Ficha1 = new TMenuItem(this);
    Ficha1->setObjectName(QStringLiteral("Ficha1"));
    Ficha1->SetCaption(QStringLiteral("&Ficha"));
    Ficha1->SetGroupIndex(3);
    MainMenu1->Items()->Add(Ficha1);
    // Any argument except the caption may be null and is then skipped. A separator is the call
    // with caption "-" and nothing else, so it has no name, shortcut or handler.
    const auto item = [&](const char *nombre, const char *titulo, const char *atajo, const char *pista,
                          void (TFormularioMaestro::*clic)(QObject *)) {
        auto *m = new TMenuItem(this);
        if (nombre) m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        if (atajo) m->SetShortCut(QKeySequence(QString::fromLatin1(atajo)));
        if (pista) m->SetHint(QString::fromUtf8(pista));
        if (clic) m->OnClick = [this, clic](QObject *s) { (this->*clic)(s); };
        Ficha1->Add(m);
        return m;
    };
    IralPaneldeControl1 = item("IralPaneldeControl1", "&Ir al Panel de Control", "F3", nullptr,
                               &TFormularioMaestro::IralPaneldeControl1Click);
    item(nullptr, "-", nullptr, nullptr, nullptr);
    // This caption is also a switch: Table1NewRecord copies the previous row when it reads
    // "&Agregar con Duplicación". With the text given here a new row starts without the copy.
    Agregar = item("Agregar", "&Agregar", "F5", "Agregar mas registros", &TFormularioMaestro::AgregarClick);
    Eliminar1 = item("Eliminar1", "&Eliminar", "F6", "Eliminar el registro actual", &TFormularioMaestro::Eliminar1Click);
    EliminacionMultiple1 = item("EliminacionMultiple1", "Eliminación &Múltiple...", nullptr,
                                "Eliminacion de registros seleccionable", &TFormularioMaestro::EliminacionMultiple1Click);
    item(nullptr, "-", nullptr, nullptr, nullptr);
    Buscar = item("Buscar", "&Buscar Registro...", "F11", nullptr, &TFormularioMaestro::Buscar1Click);
    FiltrarRegistros1 = item("FiltrarRegistros1", "&Filtrar Registros...", "F12", nullptr,
                             &TFormularioMaestro::FiltrarRegistros1Click);
    CopiarRegistrosaOtrasEmpresas1 = item("CopiarRegistrosaOtrasEmpresas1", "Copiar &Registros a Otras Empresas...",
                                          nullptr, nullptr, &TFormularioMaestro::CopiarRegistrosaOtrasEmpresas1Click);
    item(nullptr, "-", nullptr, nullptr, nullptr);
    // Shares its handler with pbCancelar, and ActivarModoEdicion enables the two together, so Esc
    // as a shortcut is available just while a row is being edited or inserted.
    CancelarEdicion1 = item("CancelarEdicion1", "&Cancelar Edición", "Esc", nullptr, &TFormularioMaestro::pbCancelarClick);
    ListadoProgramable1 = item("ListadoProgramable1", "Listado &Programable...", nullptr, nullptr,
                               &TFormularioMaestro::ListadoProgramable1Click);
    item(nullptr, "-", nullptr, nullptr, nullptr);
    DocumentacionElectronica1 = item("DocumentacionElectronica1", "&Documentación Electrónica...", nullptr, nullptr,
                                     &TFormularioMaestro::DocumentacionElectronica1Click);
    item(nullptr, "-", nullptr, nullptr, nullptr);
    Cerrar1 = item("Cerrar1", "C&errar", nullptr, "Abandonar esta pantalla", &TFormularioMaestro::Cerrar1Click);
}

// Must run after the master has set CampoClave or DBGrid1, because the handlers wired below depend
// on which of them exists. Inside, the table gets its name first, then its events, then it is
// opened, and at the end the buttons are brought in line with its state.
void TFormularioMaestro::IniciarMaestro(const QString &Titulo, const QString &NombreTabla)
{
    setWindowTitle(Titulo);
    // The data module translates the logical name into the real one; without a module the name is
    // used as given.
    Table1->SetTableName(ModuloDatos ? ModuloDatos->NombreTablaReal(NombreTabla) : NombreTabla);
    IndiceBusqueda = 0;
    SetKeyPreview(true);

    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    if (m_disposicion == TDisposicion::Ficha) {
        // textEdited fires for typing but not for setText, so the key texts restored by
        // CampoClaveExit and BuscarYReiniciar don't count as a change by the user. Typing during
        // an insert stores false, since the state is then dsInsert and not dsEdit.
        if (CampoClave)
            QObject::connect(CampoClave, &QLineEdit::textEdited, this,
                             [this] { ClaveModificadaEnEdicion = Table1->State() == TDataSetState::dsEdit; });
        // The exit check is attached to a TDBEdit alone; a key control of another class gets the
        // tracking above but not CampoClaveExit.
        if (auto *edit = qobject_cast<TDBEdit *>(CampoClave)) edit->OnExit = [this](QObject *s) { CampoClaveExit(s); };
    } else if (DBGrid1) {
        // BeforePost and AfterPost work as a pair: the first notes the state being posted in
        // EstadoAnterior, the second reads it to decide whether another row is started.
        Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
        Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
        Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
        DBGrid1->SetDataSource(DataSource1);
        DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
        DBGrid1->OnKeyPress = [this](QObject *, QChar &k) { DBGrid1KeyPress(k); };
        DBGrid1->OnKeyDown = [this](QObject *, int &k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(k, m); };
    }
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // A fallback for when the call above has not opened the table, or there was no fGENEINIC to
    // make it.
    if (!Table1->Active()) TModuloDatosBase::AbrirEIniciarTabla(Table1);
    // The grid layout reaches the same standard handler through Table1AfterPost, which was
    // assigned above.
    if (m_disposicion == TDisposicion::Ficha)
        Table1->AfterPost = [this](TDataSet *d) {
            if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(d);
        };

    DataSource1->SetAutoEdit(true);
    // Attached after the table is opened, so the opening itself doesn't run it; the explicit call
    // below applies the current state instead. ActivarModoEdicion(false) comes first because
    // DataSource1StateChange leaves the buttons alone in dsSetKey.
    DataSource1->OnStateChange = [this](QObject *) { DataSource1StateChange(); };
    ActivarModoEdicion(false);
    DataSource1StateChange();
    ClaveModificadaEnEdicion = false;
    pbSalir->setFocus();
    DocumentacionElectronica1->SetEnabled(true);
    CopiarRegistrosaOtrasEmpresas1->SetVisible(true);

    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [this](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnActivate = [this](QObject *) { update(); };
    // Closing frees the form instead of hiding it, so a pointer to it must not be used once it has
    // closed.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
}

// findChildren searches the whole tree, so controls nested in panels are reached too, but ones
// created after the call are not. A TDBEdit used as CampoClave can have its flag set again by
// DataSource1StateChange, which makes it writable on insert unless ClaveDeshabilitadaSinAlta is
// set.
void TFormularioMaestro::ControlesSoloLectura()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<TDBEdit *>(w)) e->SetReadOnly(true);
        else if (auto *m = qobject_cast<TDBMemo *>(w)) m->SetReadOnly(true);
        else if (auto *c = qobject_cast<TDBComboBox *>(w)) c->SetReadOnly(true);
    }
}

void TFormularioMaestro::DimensionarVentana(int Ancho, int Alto)
{
    // The requested size is a wish and the layout's needs are the floor. If the controls need 400
    // x 300, then (600, 0) gives 600 x 300 with the height fixed, and (600, 200) also gives 600 x
    // 300 but leaves the height resizable.
    const QSize pedido = sizeHint().expandedTo(minimumSizeHint());
    const QSize cliente(std::max(Ancho, pedido.width()), Alto > 0 ? std::max(Alto, pedido.height()) : pedido.height());
    if (Alto <= 0) setFixedHeight(cliente.height());
    resize(cliente);
    // The window of an MDI child was sized when the form was still empty.
    if (QMdiSubWindow *ventana = SubWindow()) {
        // The subwindow has to be larger than the form by its margins. With margins of 4 left,
        // right and bottom and 30 on top, a 600 x 300 form needs a 608 x 334 window.
        const QSize marco = cliente.grownBy(ventana->contentsMargins());
        if (Alto <= 0) ventana->setFixedHeight(marco.height());
        ventana->resize(marco);
    }
}

// Accept and cancel are the opposite of everything else here: they work during editing, and the
// commands that move, delete or reread rows work outside it. The four navigation buttons and
// pbSalir are not touched, so they stay usable in both modes.
void TFormularioMaestro::ActivarModoEdicion(bool Edicion)
{
    for (TSpeedButton *b : {pbConforme, pbCancelar}) b->setEnabled(Edicion);
    CancelarEdicion1->SetEnabled(Edicion);
    pbRefrescar->setEnabled(!Edicion);
    for (TSpeedButton *b : {pbEliminar, pbAgregar}) b->setEnabled(!Edicion);
    for (TMenuItem *m : {Eliminar1, Agregar, EliminacionMultiple1, Buscar, FiltrarRegistros1,
                         CopiarRegistrosaOtrasEmpresas1, DocumentacionElectronica1, Cerrar1})
        m->SetEnabled(!Edicion);
}

// Runs on each state change of the table and is the place where the key's protection and the
// button mode follow that state. dsSetKey matches no branch in either layout, so a key search
// leaves the buttons as they were.
void TFormularioMaestro::DataSource1StateChange()
{
    const TDataSetState s = Table1->State();
    if (m_disposicion == TDisposicion::Ficha) {
        if (CampoClave) {
            // The key can be typed for a new row and for nothing else: dsEdit counts as not
            // changeable, just like browsing.
            const bool cambiable = s == TDataSetState::dsInsert;
            if (ClaveDeshabilitadaSinAlta)
                CampoClave->setEnabled(cambiable);
            else if (auto *edit = qobject_cast<TDBEdit *>(CampoClave))
                edit->SetReadOnly(!cambiable);
            else
                CampoClave->setReadOnly(!cambiable);
            // The background shows whether the key can be typed. Both colours come from the form's
            // own palette, not from the control's, so switching back and forth restores the normal
            // one.
            QPalette paleta = CampoClave->palette();
            paleta.setColor(QPalette::Base, cambiable ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
            CampoClave->setPalette(paleta);
        }
        if (EnEdicion(s))
            ActivarModoEdicion(true);
        else if (s != TDataSetState::dsSetKey)
            ActivarModoEdicion(false);
        return;
    }
    if (s == TDataSetState::dsEdit) {
        ActivarModoEdicion(true);
    } else if (s == TDataSetState::dsInsert) {
        ActivarModoEdicion(true);
        // Typing must begin at the first key column, wherever the selection was when the insert
        // started.
        if (DBGrid1) {
            DBGrid1->setFocus();
            DBGrid1->SetSelectedIndex(0);
        }
    } else if (s != TDataSetState::dsSetKey) {
        ActivarModoEdicion(false);
    }
}

// ---- Navigation ------------------------------------------------------------------------------

void TFormularioMaestro::pbPrimeroClick(QObject *)
{
    Table1->First();
}

void TFormularioMaestro::pbUltimoClick(QObject *)
{
    Table1->Last();
}

void TFormularioMaestro::pbAnteriorClick(QObject *)
{
    RegistroAnterior(Table1);
}

void TFormularioMaestro::pbSiguienteClick(QObject *)
{
    RegistroSiguiente(Table1);
}

// ---- Adding ----------------------------------------------------------------------------------

void TFormularioMaestro::AgregarClick(QObject *)
{
    // Taken before Insert or Append, because afterwards the current row is the new one.
    // Table1NewRecord runs within those calls and reads this value; an empty position, as when
    // there is no ModuloDatos, means that nothing is copied.
    PosicionRegistroDuplicacion = ModuloDatos ? ModuloDatos->PosicionActual(Table1) : QString();
    if (m_disposicion == TDisposicion::Ficha) {
        Table1->Insert();
        if (CampoClave) CampoClave->setFocus();
    } else {
        if (DBGrid1) {
            DBGrid1->setFocus();
            DBGrid1->SetSelectedIndex(0);
        }
        Table1->Append();
    }
}

// The order decides who wins: initial values may be replaced by the copy, the counter then
// overwrites any Codigo the copy brought, and ValoresPorDefecto has the last word. Moving the
// counter before the copy could let a duplicated code through.
void TFormularioMaestro::Table1NewRecord()
{
    ValoresIniciales();
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
    // A table without a field called Codigo simply skips the counter.
    if (CodigoPorContador && ModuloDatos)
        if (TField *codigo = Table1->FindField(QStringLiteral("Codigo")))
            codigo->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
    ValoresPorDefecto();
}

// ---- Key checks ------------------------------------------------------------------------------

TField *TFormularioMaestro::CampoClaveCampo() const
{
    if (m_disposicion == TDisposicion::Ficha) {
        // QLineEdit and TDBControl are separate bases, so this cast asks the real object whether
        // it is data-aware. A null CampoClave or a plain edit both give null, which callers treat
        // as "no key field".
        const auto *control = dynamic_cast<const TDBControl *>(CampoClave);
        return control ? control->Field() : nullptr;
    }
    // With a key of two columns the result is the field of column index 1, the last part of the
    // key. ColumnasClave must be at least 1, as the index is one less.
    if (!DBGrid1 || DBGrid1->Columns().Count() < ColumnasClave) return nullptr;
    return DBGrid1->Columns()[ColumnasClave - 1]->Field();
}

QString TFormularioMaestro::TextoClave() const
{
    // The record layout reads the control, so it sees what has been typed even if the field
    // doesn't hold it yet; the grid layout reads the field. Both are trimmed, so a key of blanks
    // counts as empty.
    if (m_disposicion == TDisposicion::Ficha) return CampoClave ? CampoClave->text().trimmed() : QString();
    const TField *campo = CampoClaveCampo();
    return campo ? campo->AsString().trimmed() : QString();
}

bool TFormularioMaestro::ClaveEnRango(const QString &Texto)
{
    // Just smallint and integer keys have a range; text keys, other types and a missing field
    // pass. For a smallint key, "9999" passes while "0", "10000" and "12a" are refused with the
    // message. Text too long for 64 bits fails the conversion and is refused as well.
    const TField *campo = CampoClaveCampo();
    if (!campo) return true;
    qint64 limite = 0;
    if (campo->DataType() == TFieldType::ftSmallint)
        limite = 9999;
    else if (campo->DataType() == TFieldType::ftInteger)
        limite = LimiteClaveEntera;
    else
        return true;
    bool ok = false;
    const qint64 valor = Texto.toLongLong(&ok);
    if (ok && valor >= 1 && valor <= limite) return true;
    MensajeSegunSilencio(QStringLiteral("¡ El valor debe estar entre 1 y %1 !").arg(limite));
    return false;
}

// Decides what happens to a typed key, in this order: an empty one drops the pending row, an
// out-of-range one returns the focus, a master with the restart check goes through
// BuscarYReiniciar, and the rest get a plain existence check that leaves the pending row in place.
void TFormularioMaestro::CampoClaveExit(QObject *)
{
    const QString clave = TextoClave();
    if (clave.isEmpty()) {
        Table1->Cancel();
        return;
    }
    if (!ClaveEnRango(clave)) {
        if (CampoClave) CampoClave->setFocus();
        return;
    }
    const TDataSetState estado = Table1->State();
    // An existing row whose key was retyped: its edit is given up and the table moves to the row
    // with the typed key, if there is one. No new row is started here, unlike in the insert case
    // below.
    if (estado == TDataSetState::dsEdit && ClaveModificadaEnEdicion
        && (ClaveBuscadaYReiniciada || ClaveEditadaBuscadaYReiniciada)) {
        Table1->Cancel();
        BuscarYReiniciar(clave);
        return;
    }
    // The pending row is cancelled before the search because FindKey moves the table's cursor.
    // Insert then starts a fresh row through Table1NewRecord, so the defaults are applied again
    // and the key has to be written back afterwards, both to the field and to the edit. For a
    // typed 12 the user sees a new row with 12 in it, and the focus returns to the key if 12
    // already existed.
    if (estado == TDataSetState::dsInsert && ClaveBuscadaYReiniciada) {
        Table1->Cancel();
        const bool hallada = BuscarYReiniciar(clave);
        Table1->Insert();
        if (TField *campo = CampoClaveCampo()) campo->SetAsString(clave);
        if (CampoClave) {
            CampoClave->setText(clave);
            if (hallada) CampoClave->setFocus();
        }
        return;
    }
    // PosicionClaveTecleada lets a master complete the key: one whose rows sit under a leading
    // value 3 can return "3;12" for a typed 12. Without ModuloDatos the key counts as free and the
    // post is left to find a duplicate.
    const bool existe = ModuloDatos && ModuloDatos->ExisteRegistro(Table1, PosicionClaveTecleada(clave));
    if (estado == TDataSetState::dsInsert) {
        if (existe) {
            MensajeSegunSilencio(kYaExiste);
            if (CampoClave) CampoClave->setFocus();
        }
    } else if (estado == TDataSetState::dsEdit && ClaveModificadaEnEdicion && existe) {
        // During an edit the duplicate is just announced; the focus is not moved and the edit is
        // not cancelled.
        MensajeSegunSilencio(kYaExiste);
    }
}

// Expects the caller to have cancelled the pending row. On a hit the table is left on the row
// found and the warning is shown; on a miss it returns false without a message.
bool TFormularioMaestro::BuscarYReiniciar(const QString &Clave)
{
    const bool hallada = Table1->FindKey({Variant(Clave)});
    if (hallada) MensajeSegunSilencio(kYaExiste);
    // Cancelling and searching can reload the bound edit with a record's key, so the typed text is
    // put back.
    if (m_disposicion == TDisposicion::Ficha && CampoClave && Table1->State() != TDataSetState::dsInsert)
        CampoClave->setText(Clave);
    return hallada;
}

bool TFormularioMaestro::ColumnaClaveSeleccionada() const
{
    // Key columns are the leading ones: with ColumnasClave = 2, indexes 0 and 1 match. An index
    // below 0 or a missing grid gives false.
    return DBGrid1 && DBGrid1->SelectedIndex() >= 0 && DBGrid1->SelectedIndex() < ColumnasClave;
}

// Checks a grid line as its columns are left. Abort() raises EAbort, which ends this handler at
// once, so the statements after it run just for an accepted value.
void TFormularioMaestro::DBGrid1ColExit(QObject *)
{
    if (!DBGrid1) return;
    const QString clave = TextoClave();
    // An empty single-column key drops the line; a key of several columns is typed column by
    // column, so its last one is still empty while the first ones are typed.
    if (clave.isEmpty()) {
        if (ColumnasClave == 1) Table1->Cancel();
        return;
    }
    if (!ClaveEnRango(clave)) return;
    if (ClaveBuscadaYReiniciada) {
        // The restart applies when the first column of a new line is left. Cancel comes before the
        // search as in CampoClaveExit; if the key is free, Append starts another line with its
        // defaults and the typed key is written into it. Leaving other columns, or an existing
        // line, goes to the pick-list check instead.
        if (DBGrid1->SelectedIndex() == 0 && Table1->State() == TDataSetState::dsInsert) {
            Table1->Cancel();
            // An existing key leaves the grid on its row.
            if (BuscarYReiniciar(clave)) Abort();
            Table1->Append();
            if (TField *campo = CampoClaveCampo()) campo->SetAsString(clave);
        } else if (!ValidarDatos()) {
            Abort();
        }
        return;
    }
    if (!ValidarDatos()) Abort();
    // A key of several columns can't be looked up until its last column is typed, so the check
    // waits for that one. With two key columns holding 3 and 12, the position looked for is
    // "3;12".
    if (DBGrid1->SelectedIndex() == ColumnasClave - 1 && Table1->State() == TDataSetState::dsInsert && ModuloDatos) {
        QStringList posicion;
        for (int i = 0; i < ColumnasClave; ++i)
            if (const TField *f = DBGrid1->Columns()[i]->Field()) posicion << f->AsString();
        if (ModuloDatos->ExisteRegistro(Table1, posicion.join(u';'))) {
            MensajeSegunSilencio(kYaExiste);
            Abort();
        }
    }
}

// Returns true for whatever it doesn't cover: a column without a pick list, a field left out of a
// non-empty CamposValidados, a column that isn't selected when Todas is false, or one without a
// field.
bool TFormularioMaestro::ValidarValorColumna(TColumn *Columna, bool Todas)
{
    if (!Columna || Columna->PickList().isEmpty()) return true;
    if (!CamposValidados.isEmpty() && !CamposValidados.contains(Columna->FieldName())) return true;
    if (!Todas && (!DBGrid1 || DBGrid1->Columns().IndexOf(Columna) != DBGrid1->SelectedIndex())) return true;
    const TField *campo = Columna->Field();
    if (!campo) return true;
    // The comparison uses the displayed text, since that is what is matched against the entries of
    // the list; it is exact, including case.
    const QString valor = campo->DisplayText();
    if (Columna->PickList().contains(valor)) return true;
    // With the warning switched off the value is still refused, but silently.
    if (AvisoValorIncorrecto)
        MensajeSegunSilencio(QStringLiteral("¡ El valor \"%1\" de la columna \"%2\" no es correcto !").arg(valor, Columna->Title().Caption()));
    return false;
}

bool TFormularioMaestro::ValidarDatos(bool Todas)
{
    if (!DBGrid1 || !EnEdicion(Table1->State())) return true;
    const TField *primero = DBGrid1->Columns().Count() > 0 ? DBGrid1->Columns()[0]->Field() : nullptr;
    // A line whose first column is still empty has barely begun, so it isn't held back by its
    // other columns.
    if (!primero || primero->AsString().isEmpty()) return true;
    // Lets the user get out of a line with a wrong value: without this the check would refuse the
    // value while the cancel button is being used.
    if (pbCancelar->hasFocus()) return true;
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (!ValidarValorColumna(DBGrid1->Columns()[i], Todas)) return false;
    return true;
}

// Stops an existing row from entering edit while a key column is selected. Starting an insert
// doesn't raise this event, so new keys can be typed. A row already in edit that moves to a key
// column is covered by DBGrid1KeyPress.
void TFormularioMaestro::Table1BeforeEdit()
{
    if (ColumnaClaveSeleccionada()) {
        MensajeSegunSilencio(QStringLiteral("¡ No se puede modificar la clave del registro !"));
        Abort();
    }
}

void TFormularioMaestro::DBGrid1KeyPress(QChar &Key)
{
    // Control characters such as Backspace (8), Tab (9), Enter (13) and Esc (27) pass, so the user
    // can still move around or cancel from a key column.
    if (Key.isNull() || Key.unicode() < 32) return;
    if (ColumnaClaveSeleccionada() && Table1->State() != TDataSetState::dsInsert) {
        // Cleared before the message and the abort, so whoever passed the character by reference
        // finds nothing left to insert.
        Key = QChar();
        MensajeSegunSilencio(QStringLiteral("¡ No se puede modificar la clave del registro !"));
        Abort();
    }
}

// ---- Posting ---------------------------------------------------------------------------------

void TFormularioMaestro::Table1BeforePost()
{
    // Has to be noted before the post, because afterwards the table is no longer in dsInsert and
    // Table1AfterPost couldn't tell a new row from a changed one.
    EstadoAnterior = Table1->State();
    // Every pick-list column is checked before a post, not only the selected one.
    if (!ValidarDatos(true)) Abort();
}

void TFormularioMaestro::Table1AfterPost()
{
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
    if (!DBGrid1) return;
    DBGrid1->setFocus();
    // The reread comes before Append, so the new line is started on the refreshed rows and isn't
    // pending while they are read.
    if (RefrescarTrasGrabar) TModuloDatos::RefrescarTabla(Table1);
    // After a new line the next one is opened at once; after a change to an existing line the
    // table stays on it.
    if (EstadoAnterior == TDataSetState::dsInsert) {
        DBGrid1->SetSelectedIndex(0);
        Table1->Append();
    }
}

void TFormularioMaestro::SiguienteFila()
{
    if (m_disposicion == TDisposicion::Ficha) {
        Table1->Insert();
        if (CampoClave) CampoClave->setFocus();
    } else if (DBGrid1) {
        DBGrid1->setFocus();
        DBGrid1->SetSelectedIndex(0);
        // In the grid layout Table1AfterPost has normally appended the next line already; without
        // this test a second Append would follow on top of that pending one.
        if (Table1->State() != TDataSetState::dsInsert) Table1->Append();
    }
}

void TFormularioMaestro::pbConformeClick(QObject *Sender)
{
    const TDataSetState estado = Table1->State();
    // A changed row goes through GrabarRegistro, where a failed post cancels the edit. A new row
    // is posted below instead, because there a failure must keep what was typed.
    if (estado == TDataSetState::dsEdit) {
        GrabarDatos(Sender);
        return;
    }
    if (estado != TDataSetState::dsInsert) return;
    try {
        Table1->Post();
    } catch (const EAbort &) {
        return;
    } catch (const std::exception &) {
        // The row stays pending with the focus on its key, so the user can correct it; starting
        // the next row would post it again and fail the same way.
        GrabacionFallida();
        // GrabacionFallida has already run at this point, so whatever the master took for the save
        // is released before the user has to deal with the message.
        MensajeSegunSilencio(TextoErrorAlta);
        if (CampoClave) CampoClave->setFocus();
        if (DBGrid1) {
            DBGrid1->setFocus();
            DBGrid1->SetSelectedIndex(0);
        }
        return;
    }
    SiguienteFila();
}

void TFormularioMaestro::GrabarDatos(QObject *)
{
    // Read before the post, which changes the state. In the grid layout a successful post leaves
    // the table in dsInsert again through Table1AfterPost, so the test below skips SiguienteFila
    // there; after a failed post the row has been cancelled and the next one is started.
    const bool alta = Table1->State() == TDataSetState::dsInsert;
    GrabarRegistro();
    // A new record posted, or given up after its warning, is followed by the next one; one kept
    // pending by a silent abort stays to be corrected.
    if (alta && !EnEdicion(Table1->State())) SiguienteFila();
}

// Does nothing outside edit and insert, so it can be called without checking the state first. Any
// failure other than EAbort runs GrabacionFallida, then cancels the row, then warns.
void TFormularioMaestro::GrabarRegistro()
{
    // Kept for the message: by the time it is chosen, Cancel has already taken the table out of
    // the edit or insert.
    const TDataSetState estado = Table1->State();
    if (!EnEdicion(estado)) return;
    try {
        Table1->Post();
    } catch (const EAbort &) {
    } catch (const std::exception &) {
        GrabacionFallida();
        Table1->Cancel();
        MensajeSegunSilencio(estado == TDataSetState::dsEdit ? TextoErrorModificacion : kEsteYaExiste);
    }
}

void TFormularioMaestro::pbCancelarClick(QObject *)
{
    Table1->Cancel();
}

// ---- Deleting and other commands -------------------------------------------------------------

void TFormularioMaestro::Eliminar1Click(QObject *)
{
    const TDataSetState s = Table1->State();
    // The menu item is disabled during editing, but the handler checks again for itself, and also
    // refuses during a key search or when there is no row to delete.
    if (EnEdicion(s) || s == TDataSetState::dsSetKey || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar el registro ?"), QStringLiteral("NO"), respuesta);
    // Nothing but the exact answer "SI" deletes. The question is passed "NO" as its default, and
    // an empty answer counts as a refusal.
    if (respuesta != QLatin1String("SI")) return;
    try {
        EliminarRegistroActual();
    } catch (const EAbort &) {
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Este registro no puede eliminarse !"));
    }
}

// The basic deletion of one row. Both Eliminar1Click and DBGrid1KeyDown come here after
// confirmation and catch what it raises, so an override can report failure by throwing.
void TFormularioMaestro::EliminarRegistroActual()
{
    Table1->Delete();
}

void TFormularioMaestro::pbRefrescarClick(QObject *)
{
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
}

void TFormularioMaestro::Salir1Click(QObject *)
{
    Close();
}

void TFormularioMaestro::Cerrar1Click(QObject *)
{
    Close();
}

void TFormularioMaestro::IralPaneldeControl1Click(QObject *)
{
    PanelControl->setFocus();
}

void TFormularioMaestro::Buscar1Click(QObject *)
{
    // The condition in FiltroBusqueda selects the search variant; both start from the same
    // IndiceBusqueda.
    if (FiltroBusqueda.isEmpty())
        BuscarRegistroTabla(Table1, IndiceBusqueda, QString());
    else
        BuscarRegistroTablaConFiltro(Table1, IndiceBusqueda, FiltroBusqueda, QString());
}

void TFormularioMaestro::FiltrarRegistros1Click(QObject *)
{
    // Created on first use and owned by the application, not by this form, so it outlives the form
    // and serves later calls through the same global pointer.
    if (!fGENEFILT) fGENEFILT = new TfGENEFILT(QCoreApplication::instance());
    fGENEFILT->FiltrarRegistros(Table1);
}

void TFormularioMaestro::EliminacionMultiple1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("EliminacionMultipleRegistros"));
    ModuloDatos->EliminacionMultipleRegistros(Table1, QString());
}

void TFormularioMaestro::CopiarRegistrosaOtrasEmpresas1Click(QObject *)
{
    // Unlike the filter dialog, this one is not created on demand: if it doesn't exist yet, the
    // command raises ENoDisponible.
    if (!fGENECOPI) throw ENoDisponible(QStringLiteral("CopiarRegistrosAOtrasEmpresas"));
    fGENECOPI->CopiarRegistrosAOtrasEmpresas(Table1, QString());
}

void TFormularioMaestro::ListadoProgramable1Click(QObject *)
{
    // Without a data module this command does nothing, whereas multiple deletion and the documents
    // raise ENoDisponible.
    if (ModuloDatos) ModuloDatos->ListadoProgramableTabla(Table1);
}

QString TFormularioMaestro::ClaveDocumentacion() const
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("NombreCamposIndice"));
    QStringList valores;
    // The index fields arrive separated by ";" and their values leave joined by "|": fields
    // "Empresa;Codigo" holding 3 and 12 give "3|12". Names not found in the table are left out,
    // which shortens the key instead of leaving a gap.
    for (const QString &campo : ModuloDatos->NombreCamposIndice(Table1, QString()).split(u';', Qt::SkipEmptyParts))
        if (TField *f = Table1->FindField(campo)) valores << f->AsString();
    return valores.join(u'|');
}

void TFormularioMaestro::DocumentacionElectronica1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("DocumentacionElectronica"));
    // The table name passed is the one IniciarMaestro set, that is, the real name when the data
    // module translated it.
    ModuloDatos->DocumentacionElectronica(Table1->TableName(), ClaveDocumentacion());
}

void TFormularioMaestro::DBGrid1KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key != Qt::Key_Delete || !(Shift & Qt::ControlModifier)) return;
    // Consumed before the state is tested, so Ctrl+Delete is also swallowed while a line is being
    // edited or the table is empty.
    Key = 0;
    // This path doesn't go through the menu, so the disabled state of Eliminar1 doesn't protect it
    // and the test for editing is made here.
    if (!EnEdicion(Table1->State()) && !TModuloDatos::EsTablaVacia(Table1)) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"),
                                  respuesta);
        if (respuesta == QLatin1String("SI")) {
            try {
                EliminarRegistroActual();
            } catch (const EAbort &) {
            } catch (const std::exception &) {
                MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
            }
        }
    }
}

void TFormularioMaestro::BuscarDatosDBEdit(QObject *) {}

void TFormularioMaestro::DBGrid1DblClick(QObject *) {}
