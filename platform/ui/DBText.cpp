#include "platform/ui/DBText.h"

#include "platform/db/Field.h"
#include "platform/ui/DBFieldBinding.h"
#include "platform/ui/DBHint.h"

TDBText::TDBText(QWidget *parent)
    : QLabel(parent), m_binding(std::make_unique<TDBFieldBinding>([this] { Mostrar(); }, [] {}))
{
    m_binding->SetReadOnly(true);
}

TDBText::~TDBText() = default;

TDataSource *TDBText::DataSource() const { return m_binding->DataSource(); }
void TDBText::SetDataSource(TDataSource *Source) { m_binding->SetDataSource(Source); }
QString TDBText::DataField() const { return m_binding->DataField(); }
void TDBText::SetDataField(const QString &Name) { m_binding->SetDataField(Name); }
TField *TDBText::Field() const { return m_binding->Field(); }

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
