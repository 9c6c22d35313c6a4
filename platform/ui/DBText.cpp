/*
 * Shows the field's DisplayText in a label, or nothing when no field is bound; the write callback
 * is empty, so the label's text never goes back to the field.
 */
#include "platform/ui/DBText.h"

#include "platform/db/Field.h"
#include "platform/ui/DBFieldBinding.h"
#include "platform/ui/DBHint.h"

TDBText::TDBText(QWidget *parent)
    : QLabel(parent), TDBControl([this] { Mostrar(); }, [] {})
{
    m_binding->SetReadOnly(true);
}

TDBText::~TDBText() = default;


void TDBText::SetHint(const QString &Hint)
{
    m_hint = Hint;
    setToolTip(HintCorto(Hint));
}

void TDBText::Mostrar()
{
    TField *campo = Field();
    setText(campo ? campo->DisplayText() : QString());
}
