#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

TDataSource::TDataSource(QObject *owner) : QObject(owner) {}

TDataSource::~TDataSource()
{
    if (m_dataSet) m_dataSet->RemoveDataSource(this);
    for (TDataLink *link : m_links) link->SourceDestroyed();
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet) return;
    if (m_dataSet) m_dataSet->RemoveDataSource(this);
    m_dataSet = dataSet;
    if (m_dataSet) m_dataSet->AddDataSource(this);
    UpdateState();
}

void TDataSource::SetEnabled(bool on)
{
    if (on == m_enabled) return;
    m_enabled = on;
    UpdateState();
}

bool TDataSource::IsLinkedTo(TDataSet *dataSet) const
{
    return m_dataSet && m_dataSet == dataSet;
}

void TDataSource::Edit()
{
    if (m_autoEdit && m_dataSet && m_state == TDataSetState::dsBrowse) m_dataSet->Edit();
}

void TDataSource::DataSetDestroyed()
{
    // the owner may be going away too: links learn it, the form's handlers are not called
    m_dataSet = nullptr;
    m_state = TDataSetState::dsInactive;
    for (TDataLink *link : QList<TDataLink *>(m_links)) link->Notify(TDataEvent::deUpdateState, nullptr);
}

void TDataSource::AddDataLink(TDataLink *link)
{
    if (!m_links.contains(link)) m_links.append(link);
}

void TDataSource::RemoveDataLink(TDataLink *link)
{
    m_links.removeAll(link);
}

void TDataSource::UpdateState()
{
    const TDataSetState state = m_enabled && m_dataSet ? m_dataSet->State() : TDataSetState::dsInactive;
    if (state == m_state) return;
    m_state = state;
    for (TDataLink *link : QList<TDataLink *>(m_links)) link->Notify(TDataEvent::deUpdateState, nullptr);
    if (OnStateChange) OnStateChange(this);
}

void TDataSource::DataEvent(TDataEvent event, TField *field)
{
    if (event == TDataEvent::deUpdateState) {
        UpdateState();
        return;
    }
    if (m_state == TDataSetState::dsInactive) return;
    for (TDataLink *link : QList<TDataLink *>(m_links)) link->Notify(event, field);
    switch (event) {
    case TDataEvent::deFieldChange:
        if (OnDataChange) OnDataChange(this, field);
        break;
    case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    case TDataEvent::deUpdateRecord:
        if (OnUpdateData) OnUpdateData(this);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- TDataLink

TDataLink::~TDataLink()
{
    if (m_dataSource) m_dataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource *source)
{
    if (source == m_dataSource) return;
    if (m_dataSource) m_dataSource->RemoveDataLink(this);
    m_dataSource = source;
    if (m_dataSource) m_dataSource->AddDataLink(this);
    Notify(TDataEvent::deUpdateState, nullptr);
}

TDataSet *TDataLink::DataSet() const
{
    return m_dataSource ? m_dataSource->DataSet() : nullptr;
}

bool TDataLink::Active() const
{
    return m_dataSource && m_dataSource->State() != TDataSetState::dsInactive;
}

bool TDataLink::Editing() const
{
    if (!m_dataSource) return false;
    const TDataSetState s = m_dataSource->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert || s == TDataSetState::dsSetKey;
}

bool TDataLink::Edit()
{
    if (m_readOnly || !m_dataSource) return false;
    if (!Editing()) m_dataSource->Edit();
    return Editing();
}

void TDataLink::Notify(TDataEvent event, TField *field)
{
    switch (event) {
    case TDataEvent::deUpdateState: {
        const bool active = Active();
        if (active != m_active) {
            m_active = active;
            ActiveChanged();
        }
        const bool editing = Editing();
        if (editing != m_editing) {
            m_editing = editing;
            EditingChanged();
        }
        break;
    }
    case TDataEvent::deFieldChange:
        RecordChanged(field);
        break;
    case TDataEvent::deRecordChange:
        RecordChanged(nullptr);
        break;
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
        DataSetChanged();
        break;
    case TDataEvent::deLayoutChange:
        LayoutChanged();
        break;
    case TDataEvent::deUpdateRecord:
        UpdateData();
        break;
    case TDataEvent::deFocusControl:
        FocusControl(field);
        break;
    default:
        break;
    }
}

TField *TFieldDataLink::Field() const
{
    TDataSet *ds = DataSet();
    if (!ds || m_fieldName.isEmpty()) return nullptr;
    // The field found last while the data set holds it at the same place under the name
    // asked, exactly: the names being unique, the one a look-up finds. Controls ask for it
    // each time they show their field.
    const QList<TField *> &campos = ds->Fields();
    if (TField *f = m_field.data();
        f && m_fieldPos >= 0 && m_fieldPos < campos.size() && campos.at(m_fieldPos) == f && f->FieldName() == m_fieldName)
        return f;
    TField *f = ds->FindField(m_fieldName);
    m_field = f;
    m_fieldPos = f ? campos.indexOf(f) : -1;
    return f;
}

void TFieldDataLink::RecordChanged(TField *field)
{
    if (!OnDataChange) return;
    // A data set's field names are unique whatever their case: a field of another name is
    // not this link's, without looking the link's field up.
    if (field && field->FieldName().compare(m_fieldName, Qt::CaseInsensitive) != 0) return;
    if (!field || field == Field()) OnDataChange();
}
