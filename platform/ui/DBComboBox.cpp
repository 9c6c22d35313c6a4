/*
 * Ties the box to one field: Mostrar copies the field's text into the box, and Escribir copies the
 * box's text into the field when the binding asks for it. Typing leaves a pending change, while
 * choosing an item is marked and written in one call. m_mostrando is on while code sets the box,
 * so that the signals this raises are not taken for the user's input.
 */
#include "platform/ui/DBComboBox.h"
#include "platform/ui/SalidaFoco.h"

#include "platform/db/Field.h"
#include "platform/ui/DBFieldBinding.h"

#include <QKeyEvent>

TDBComboBox::TDBComboBox(QWidget *parent)
    : TComboBox(parent),
      TDBControl([this] { Mostrar(); }, [this] { Escribir(); })
{
    connect(this, &QComboBox::editTextChanged, this, [this] { AlEditar(); });
    connect(this, &QComboBox::activated, this, [this](int i) { AlElegir(i); });
    Mostrar();
}

TDBComboBox::~TDBComboBox() = default;


void TDBComboBox::SetReadOnly(bool On)
{
    m_binding->SetReadOnly(On);
    Mostrar();
}

void TDBComboBox::SetItems(const QStringList &Items)
{
    m_mostrando = true;
    TComboBox::SetItems(Items);
    m_mostrando = false;
    Mostrar();
}

void TDBComboBox::Mostrar()
{
    m_mostrando = true;
    TField *campo = Field();
    const QString texto = campo ? campo->Text() : QString();
    if (isEditable()) setEditText(texto);
    else setCurrentIndex(findText(texto));
    m_mostrando = false;
}

void TDBComboBox::Escribir()
{
    if (TField *campo = Field()) campo->SetText(currentText());
}

void TDBComboBox::AlEditar()
{
    if (m_mostrando || !isEditable()) return;
    if (!m_binding->Modificar()) Mostrar();
}

void TDBComboBox::AlElegir(int Index)
{
    if (m_mostrando) return;
    // Modificar is tested last because it puts the data set in edit mode, which an index outside
    // the list must not do.
    if (Index < 0 || Index >= count() || !m_binding->Modificar()) {
        Mostrar();
        return;
    }
    m_mostrando = true;
    setCurrentIndex(Index);
    m_mostrando = false;
    m_binding->UpdateRecord();
}

void TDBComboBox::focusOutEvent(QFocusEvent *e)
{
    TComboBox::focusOutEvent(e);
    m_binding->UpdateRecord();
    if (OnExit && SaleAOtroControlDelFormulario(this, e)) OnExit(this);
}

void TDBComboBox::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        m_binding->UpdateRecord();
    } else if (e->key() == Qt::Key_Escape && m_binding->Modified()) {
        // Escape stops here only when it dropped a change; with nothing pending it goes on to the
        // base class.
        m_binding->Reset();
        return;
    }
    TComboBox::keyPressEvent(e);
}
