/*
 * Edits a text field in a multi-line box. Mostrar copies the field into the box, and Escribir
 * writes the box back with adjusted line breaks when the binding asks for it. Typing reaches the
 * binding through AlCambiar, which m_mostrando silences while Mostrar itself changes the text.
 */
#include "platform/ui/DBMemo.h"
#include "platform/ui/SalidaFoco.h"

#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/DBFieldBinding.h"
#include "platform/ui/DBHint.h"

#include <QKeyEvent>

TDBMemo::TDBMemo(QWidget *parent)
    : QPlainTextEdit(parent),
      TDBControl([this] { Mostrar(); }, [this] { Escribir(); })
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] { AlCambiar(); });
    // Without a field yet, this first call leaves the box empty and read-only.
    Mostrar();
}

TDBMemo::~TDBMemo() = default;

QString TDBMemo::Text() const
{
    return AdjustLineBreaks(toPlainText());
}

void TDBMemo::SetReadOnly(bool On)
{
    m_binding->SetReadOnly(On);
    Mostrar();
}

void TDBMemo::SetHint(const QString &Hint)
{
    m_hint = Hint;
    setToolTip(HintCorto(Hint));
}

// The text is replaced only when it differs apart from line breaks, because setPlainText loses the
// cursor position and the undo history.
void TDBMemo::Mostrar()
{
    m_mostrando = true;
    TField *campo = Field();
    const QString texto = campo ? campo->Text() : QString();
    // The box breaks lines at CR LF, LF and CR alike.
    if (Text() != AdjustLineBreaks(texto)) setPlainText(texto);
    // Qt tells the box of a read-only change each time it is set: a box already as it would
    // leave it is left alone.
    const bool soloLectura = !campo || !m_binding->CanModify();
    if (textInteractionFlags() != (soloLectura ? Qt::TextSelectableByMouse : Qt::TextEditorInteraction)
        || testAttribute(Qt::WA_InputMethodEnabled) == soloLectura)
        QPlainTextEdit::setReadOnly(soloLectura);
    m_mostrando = false;
}

void TDBMemo::Escribir()
{
    if (TField *campo = Field()) campo->SetText(Text());
}

void TDBMemo::AlCambiar()
{
    if (m_mostrando) return;
    // A refused change is already in the box, so Mostrar restores the field's text.
    if (!m_binding->Modificar()) {
        Mostrar();
        return;
    }
    if (OnChange) OnChange(this);
}

void TDBMemo::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    // The record is updated before OnExit, so the handler finds the typed text already passed on.
    m_binding->UpdateRecord();
    if (OnExit && SaleAOtroControlDelFormulario(this, e)) OnExit(this);
}

void TDBMemo::keyPressEvent(QKeyEvent *e)
{
    // Escape drops a pending change and stops here; with nothing modified it keeps its usual
    // effect.
    if (e->key() == Qt::Key_Escape && m_binding->Modified()) {
        m_binding->Reset();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TDBMemo::mouseDoubleClickEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (OnDblClick) OnDblClick(this);
}
