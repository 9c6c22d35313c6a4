/*
 * An on-screen numeric keypad that types into the active control of another form, ParentForm. The
 * keys are panels whose captions are also their values: an event filter passes their mouse events
 * to EventoTecla, which calls BotonClick on a valid release. From there the key goes to a text box
 * or to a grid cell, each with its own rules for deleting, the comma and "Intro". In a grid the
 * comma is kept in Coma until the next key, so that state lasts between clicks.
 */
#include "genew/dialogos/Genekpad.h"

#include "ui_Genekpad.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"

#include <QEvent>
#include <QMouseEvent>

TfGENEKPAD *fGENEKPAD = nullptr;

namespace {

// Compared with the panel captions, so these texts must match those in the constructor's table
// exactly.
const QString kIntro = QStringLiteral("Intro");
const QString kSupr = QStringLiteral("Supr");
const QString kComa = QStringLiteral(",");

// Hands the mouse presses of the keys it watches to the keypad.
class TFiltroTeclas : public QObject
{
public:
    // The keypad is the parent of the filter, so the filter is deleted with it and its pointer
    // does not outlive the keypad.
    explicit TFiltroTeclas(TfGENEKPAD *Teclado) : QObject(Teclado), m_teclado(Teclado) {}
    bool eventFilter(QObject *watched, QEvent *e) override { return m_teclado->EventoTecla(watched, e); }

private:
    TfGENEKPAD *m_teclado;
};

// The control of the form that the keys go to.
QWidget *ControlActivo(QWidget *Forma)
{
    // Both ways give the control last focused in that form, even while the keypad is the active
    // window.
    if (!Forma) return nullptr;
    if (auto *forma = qobject_cast<TForm *>(Forma)) return forma->ActiveControl();
    return Forma->focusWidget();
}

// The next control of the form that takes the focus after Actual, in the form's tab order.
QWidget *SiguienteControl(QWidget *Forma, QWidget *Actual)
{
    // The focus chain is a ring, so the walk ends on returning to Actual. Controls that are
    // disabled, hidden, outside the form or not reachable by Tab are passed over; if none is left
    // the result is null.
    for (QWidget *w = Actual->nextInFocusChain(); w && w != Actual; w = w->nextInFocusChain())
        if (Forma->isAncestorOf(w) && w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

} // namespace

TfGENEKPAD::TfGENEKPAD(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEKPAD)
{
    ui->setupUi(this);
    // Pairs each panel's object name with its caption. A name with no panel in the design is
    // skipped.
    struct Texto { const char *tecla; const char *caption; };
    static const Texto textos[] = {
        {"btBorrar", "Supr"}, {"btEntre", "/"}, {"btPor", "*"}, {"btMenos", "-"}, {"bt7", "7"},
        {"bt8", "8"}, {"bt9", "9"}, {"btMas", "+"}, {"bt4", "4"}, {"bt5", "5"}, {"bt6", "6"},
        {"bt1", "1"}, {"bt2", "2"}, {"bt3", "3"}, {"btIntro", "Intro"}, {"bt0", "0"}, {"btComa", ","},
    };
    auto *filtro = new TFiltroTeclas(this);
    for (const Texto &t : textos)
        if (TPanel *panel = Tecla(QLatin1String(t.tecla))) {
            panel->SetCaption(QString::fromUtf8(t.caption));
            panel->installEventFilter(filtro);
        }
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Comes last, so that the handlers are in place and the panels have their captions when the
    // form is created.
    Create();
}

TfGENEKPAD::~TfGENEKPAD()
{
    // The global is cleared only if it points to this keypad; another instance stays registered.
    if (fGENEKPAD == this) fGENEKPAD = nullptr;
    delete ui;
}

TPanel *TfGENEKPAD::Tecla(const QString &Nombre) const
{
    return findChild<TPanel *>(Nombre);
}

void TfGENEKPAD::FormCreate(QObject *)
{
    if (!fGENEINIC) return;
    fGENEINIC->AbrirTablasForm(this);
    fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Design,NoSizeable"));
}

void TfGENEKPAD::FormActivate(QObject *)
{
    update();
}

void TfGENEKPAD::FormClose(QObject *, TCloseAction &Action)
{
    // Closing destroys the keypad instead of hiding it, so the destructor runs and resets the
    // global.
    Action = TCloseAction::caFree;
}

void TfGENEKPAD::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENEKPAD::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfGENEKPAD::btBorrarMouseDown(QObject *Sender)
{
    if (auto *panel = qobject_cast<TPanel *>(Sender)) panel->SetBevelOuter(TBevelCut::bvLowered);
}

void TfGENEKPAD::btBorrarMouseUp(QObject *Sender)
{
    if (auto *panel = qobject_cast<TPanel *>(Sender)) panel->SetBevelOuter(TBevelCut::bvRaised);
}

// The press only lowers the panel; the key counts on release, with the left button and the pointer
// still over it. Pressing "7" and letting go elsewhere raises the panel and types nothing.
// Returning true keeps the event from the panel itself.
bool TfGENEKPAD::EventoTecla(QObject *Tecla, QEvent *e)
{
    auto *panel = qobject_cast<TPanel *>(Tecla);
    if (!panel) return false;
    if (e->type() == QEvent::MouseButtonPress) {
        btBorrarMouseDown(panel);
        return true;
    }
    if (e->type() != QEvent::MouseButtonRelease) return false;
    btBorrarMouseUp(panel);
    auto *raton = static_cast<QMouseEvent *>(e);
    if (raton->button() == Qt::LeftButton && panel->rect().contains(raton->position().toPoint()))
        BotonClick(panel);
    return true;
}

void TfGENEKPAD::BotonClick(QObject *Sender)
{
    auto *panel = qobject_cast<TPanel *>(Sender);
    // With no target form the click has no effect.
    if (!panel || !ParentForm) return;
    const QString caption = panel->Caption();
    QWidget *control = ControlActivo(ParentForm);
    if (auto *edit = qobject_cast<TEdit *>(control)) {
        if (caption == kIntro) {
            // The focus moves on and stays there.
            if (QWidget *siguiente = SiguienteControl(ParentForm, edit)) {
                if (auto *forma = qobject_cast<TForm *>(ParentForm.data()))
                    forma->SetActiveControl(siguiente);
                else
                    siguiente->setFocus();
            }
            // Leaves before the common ending, which would give the focus back to the box just
            // left.
            return;
        }
        TeclaEnTexto(edit, caption);
    } else if (auto *rejilla = qobject_cast<TKRMDBGrid *>(control)) {
        TeclaEnRejilla(rejilla, caption);
    }
    // The click made the keypad the active window, so the form and its control are made active
    // again for the next key.
    ParentForm->activateWindow();
    if (control) control->setFocus();
}

// Keys act at the end of the text, wherever the cursor is: "12" and "5" give "125", and "Supr"
// then gives "12". If the whole text is selected "Supr" empties the box; a partial selection is
// ignored.
void TfGENEKPAD::TeclaEnTexto(TEdit *Edit, const QString &Caption)
{
    if (Caption == kSupr) {
        if (Edit->selectedText() == Edit->text())
            Edit->clear();
        else
            Edit->setText(Edit->text().chopped(Edit->text().isEmpty() ? 0 : 1));
    } else {
        Edit->setText(Edit->text() + Caption);
    }
    Edit->deselect();
    Edit->setCursorPosition(Edit->text().size());
}

void TfGENEKPAD::TeclaEnRejilla(TKRMDBGrid *Rejilla, const QString &Caption)
{
    TDataSource *fuente = Rejilla->DataSource();
    TDataSet *datos = fuente ? fuente->DataSet() : nullptr;
    if (!datos || !datos->Active()) return;
    if (Caption == kIntro) {
        // Moving to another cell drops a pending comma, so it cannot end up in the wrong field.
        Coma.clear();
        const int columna = Rejilla->SelectedIndex();
        // Before the last column "Intro" only moves one cell to the right; on the last one it
        // finishes the row.
        if (columna < Rejilla->Columns().Count() - 1) {
            Rejilla->SetSelectedIndex(columna + 1);
            return;
        }
        // After a new row comes another new row. From an existing row, changes are posted and the
        // next one is shown, or a new one is added when Next runs past the end.
        if (datos->State() == TDataSetState::dsInsert) {
            datos->Post();
            datos->Append();
        } else {
            if (datos->State() == TDataSetState::dsEdit) datos->Post();
            datos->Next();
            if (datos->Eof()) datos->Append();
        }
        Rejilla->SetSelectedIndex(0);
        return;
    }
    if (Caption == kComa) {
        // The comma waits for a digit, so the field is not given a text such as "12,". With "12"
        // in the cell, the comma changes nothing and a following "5" writes "12,5".
        Coma = kComa;
        return;
    }
    TField *campo = Rejilla->SelectedField();
    if (!campo) {
        Coma.clear();
        return;
    }
    // The field can only be written in edit or insert, so the first key on a row being browsed
    // opens it for editing.
    if (datos->State() != TDataSetState::dsEdit && datos->State() != TDataSetState::dsInsert) datos->Edit();
    const QString texto = campo->AsString();
    if (Caption == kSupr)
        campo->SetAsString(texto.chopped(texto.isEmpty() ? 0 : 1));
    else
        campo->SetAsString(texto + Coma + Caption);
    // The comma is used once. "Supr" also discards it, besides removing the last character of the
    // cell.
    Coma.clear();
}

void TfGENEKPAD::BuscarDatosDBEdit(QObject *)
{
}
