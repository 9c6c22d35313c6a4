#include "platform/ui/DBEdit.h"
#include "platform/ui/SalidaFoco.h"

#include "platform/db/Field.h"
#include "platform/ui/DBEditMask.h"
#include "platform/ui/DBFieldBinding.h"
#include "platform/ui/DBHint.h"

#include <QKeyEvent>

TDBEdit::TDBEdit(QWidget *parent)
    : QLineEdit(parent),
      TDBControl([this] { Mostrar(); }, [this] { Escribir(); })
{
    connect(this, &QLineEdit::textEdited, this, [this] { AlEditar(); });
    Mostrar();
}

TDBEdit::~TDBEdit() = default;


void TDBEdit::SetReadOnly(bool On)
{
    m_binding->SetReadOnly(On);
    Mostrar();
}

void TDBEdit::SetEditMask(const QString &Mask)
{
    m_editMask = Mask;
    Mostrar();
}

void TDBEdit::SetHint(const QString &Hint)
{
    m_hint = Hint;
    setToolTip(HintCorto(Hint));
}

void TDBEdit::Mostrar()
{
    // The same text again leaves the box as it is (its cursor and selection too): a record
    // read again with most values unchanged redraws only the boxes whose text changed.
    const auto mostrarTexto = [this](const QString &texto) {
        if (texto != text() || isModified()) setText(texto);
    };
    m_mostrando = true;
    bool variasLineas = false;
    TField *campo = Field();
    const QString mascara = !m_editMask.isEmpty() ? m_editMask : campo ? campo->EditMask() : QString();
    const QString mascaraQt = MascaraEntradaQt(mascara);
    if (inputMask() != mascaraQt) setInputMask(mascaraQt);
    if (campo) {
        // a text field takes no more characters than it holds
        const TFieldType tipo = campo->DataType();
        const bool texto = tipo == TFieldType::ftString || tipo == TFieldType::ftWideString
                        || tipo == TFieldType::ftFixedChar;
        // Qt sets the text again on every length given, so the same length is not given again.
        const int longitud = texto && campo->Size() > 0 ? campo->Size() : 32767;
        if (maxLength() != longitud) setMaxLength(longitud);
        // Day zero is the empty date: a date box shows it empty, as it shows a null date.
        const bool fecha = tipo == TFieldType::ftDate || tipo == TFieldType::ftDateTime;
        if (fecha && !campo->IsNull() && campo->Value().toDouble() == 0) mostrarTexto(QString());
        // A memo shows its text, its lines one after another (the grids' "(memo)" aside). A memo
        // of several lines is only shown: one line of text written back would lose its breaks.
        else if (tipo == TFieldType::ftMemo || tipo == TFieldType::ftWideMemo || tipo == TFieldType::ftFmtMemo) {
            const QString memo = campo->AsString();
            variasLineas = memo.contains(u'\n') || memo.contains(u'\r');
            mostrarTexto(QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' '));
        } else {
            const bool edicion = hasFocus() && m_binding->CanModify();
            // A float's text is made again only for another number: a record read again
            // shows most of its amounts unchanged.
            if (const auto *real = qobject_cast<const TFloatField *>(campo)) mostrarTexto(real->TextoRecordado(!edicion, m_textoReal));
            else mostrarTexto(edicion ? campo->Text() : campo->DisplayText());
        }
        const Qt::Alignment alineacion = campo->Alignment() == TAlignment::taRightJustify ? Qt::AlignRight
                                         : campo->Alignment() == TAlignment::taCenter      ? Qt::AlignHCenter
                                                                                            : Qt::AlignLeft;
        if (alignment() != alineacion) setAlignment(alineacion);
    } else {
        mostrarTexto(QString());
    }
    QLineEdit::setReadOnly(!campo || !m_binding->CanModify() || variasLineas);
    m_mostrando = false;
}

void TDBEdit::Escribir()
{
    TField *campo = Field();
    if (!campo) return;
    const QString mascara = !m_editMask.isEmpty() ? m_editMask : campo->EditMask();
    const QString texto = !mascara.isEmpty() && !MascaraGuardaLiterales(mascara)
                              ? TextoSinLiterales(mascara, displayText())
                              : text();
    campo->SetText(texto);
}

void TDBEdit::AlEditar()
{
    if (m_mostrando) return;
    if (!m_binding->Modificar()) {
        Mostrar();
        return;
    }
    if (OnChange) OnChange(this);
}

void TDBEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // the edit text (without display format) while the box has the focus
    if (!m_binding->Modified()) Mostrar();
    if (OnEnter) OnEnter(this);
}

void TDBEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    try {
        m_binding->UpdateRecord();
    } catch (...) {
        // the refused text stays for the user to correct
        selectAll();
        setFocus();
        throw;
    }
    if (!m_binding->Modified()) Mostrar();
    if (OnExit && SaleAOtroControlDelFormulario(this, e)) OnExit(this);
}

void TDBEdit::keyPressEvent(QKeyEvent *e)
{
    int tecla = e->key();
    if (OnKeyDown) {
        OnKeyDown(this, tecla, e->modifiers());
        if (tecla == 0) return;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        m_binding->UpdateRecord();
        selectAll();
    } else if (tecla == Qt::Key_Escape && m_binding->Modified()) {
        m_binding->Reset();
        selectAll();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TDBEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (OnDblClick) OnDblClick(this);
}
