/*
 * Shows a field as a check box and writes it back. TDBControl receives two callbacks: Mostrar
 * copies the field to the box, Escribir the box to the field. A click goes through nextCheckState,
 * which asks the binding for permission, changes the state, updates the record and then runs
 * OnClick.
 */
#include "platform/ui/DBCheckBox.h"

#include "platform/db/Field.h"
#include "platform/ui/DBFieldBinding.h"
#include "platform/ui/DBHint.h"

#include <QStringList>

namespace {

// Whole entries are compared, without trimming: "yes" is found in "S;Yes" but not in "S; Yes".
bool EnLista(const QString &texto, const QString &lista)
{
    for (const QString &v : lista.split(u';'))
        if (texto.compare(v, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

TDBCheckBox::TDBCheckBox(QWidget *parent)
    : QCheckBox(parent),
      TDBControl([this] { Mostrar(); }, [this] { Escribir(); })
{
    Mostrar();
}

TDBCheckBox::~TDBCheckBox() = default;


void TDBCheckBox::SetReadOnly(bool On)
{
    m_binding->SetReadOnly(On);
    Mostrar();
}

void TDBCheckBox::SetValueChecked(const QString &Value)
{
    m_valueChecked = Value;
    Mostrar();
}

void TDBCheckBox::SetValueUnchecked(const QString &Value)
{
    m_valueUnchecked = Value;
    Mostrar();
}

void TDBCheckBox::SetHint(const QString &Hint)
{
    m_hint = Hint;
    // The tooltip gets the short form, while Hint() returns the full text.
    setToolTip(HintCorto(Hint));
}

void TDBCheckBox::Mostrar()
{
    TField *campo = Field();
    Qt::CheckState estado = Qt::Unchecked;
    // A yes/no field without a value (no record, a new one, an empty text) reads as no; only a
    // text outside both lists shows grey.
    if (campo && !campo->IsNull()) {
        if (campo->DataType() == TFieldType::ftBoolean) {
            estado = campo->AsBoolean() ? Qt::Checked : Qt::Unchecked;
        } else {
            const QString texto = campo->Text();
            // The checked list is tried first, so it wins when a text is in both lists.
            estado = EnLista(texto, m_valueChecked)                         ? Qt::Checked
                     : texto.trimmed().isEmpty() || EnLista(texto, m_valueUnchecked) ? Qt::Unchecked
                                                                            : Qt::PartiallyChecked;
        }
    }
    // The third state is enabled only while the field's text is in neither list.
    setTristate(estado == Qt::PartiallyChecked);
    setCheckState(estado);
}

void TDBCheckBox::Escribir()
{
    TField *campo = Field();
    if (!campo) return;
    const bool marcado = checkState() == Qt::Checked;
    // With "S;Yes" as the checked list, "S" is written.
    if (campo->DataType() == TFieldType::ftBoolean) campo->SetAsBoolean(marcado);
    else campo->SetText((marcado ? m_valueChecked : m_valueUnchecked).section(u';', 0, 0));
}

void TDBCheckBox::nextCheckState()
{
    // When the binding refuses the edit, the box stays as it was and OnClick does not run.
    if (!m_binding->Modificar()) return;
    setTristate(false);
    // Grey goes to checked. The state must change before UpdateRecord, because Escribir reads it
    // from the box.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    m_binding->UpdateRecord();
    if (OnClick) OnClick(this);
}
