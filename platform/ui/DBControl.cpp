/*
 * Forwards each call to the one TDBFieldBinding the control owns, which holds the field link, the
 * read-only flag and the pending change.
 */
#include "platform/ui/DBControl.h"

#include "platform/ui/DBFieldBinding.h"

TDBControl::TDBControl(std::function<void()> Mostrar, std::function<void()> Escribir)
    : m_binding(std::make_unique<TDBFieldBinding>(std::move(Mostrar), std::move(Escribir)))
{
}

// Defined where TDBFieldBinding is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
TDBControl::~TDBControl() = default;

TDataSource *TDBControl::DataSource() const { return m_binding->DataSource(); }
void TDBControl::SetDataSource(TDataSource *Source) { m_binding->SetDataSource(Source); }
QString TDBControl::DataField() const { return m_binding->DataField(); }
void TDBControl::SetDataField(const QString &Name) { m_binding->SetDataField(Name); }
TField *TDBControl::Field() const { return m_binding->Field(); }
bool TDBControl::ReadOnly() const { return m_binding->ReadOnly(); }
bool TDBControl::Modified() const { return m_binding->Modified(); }
void TDBControl::UpdateRecord() { m_binding->UpdateRecord(); }
void TDBControl::Reset() { m_binding->Reset(); }
