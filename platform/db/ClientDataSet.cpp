#include "platform/db/ClientDataSet.h"

#include "platform/db/ADODataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericOrder.h"
#include "platform/db/RecordCompare.h"

#include <QVarLengthArray>

using namespace DbConsts;

namespace {
bool InList(const QString &list, const QString &name)
{
    for (const QString &n : list.split(';'))
        if (n.trimmed().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}
} // namespace

TClientDataSet::TClientDataSet(QObject *owner) : TDataSet(owner), m_aggregates(this) {}

TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::CreateDataSet()
{
    CheckInactive();
    if (FieldDefs().Count() == 0)
        for (TField *f : Fields())
            if (f->FieldKind() == TFieldKind::fkData)
                FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    m_createPending = true;
    m_loadSource = nullptr;
    Open();
}

void TClientDataSet::LoadFromDataSet(TDataSet *source)
{
    CheckInactive();
    m_loadSource = source;
    m_createPending = false;
    Open();
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    CheckBrowseMode();
    ClearRecords();
    ResetView();
}

void TClientDataSet::InternalOpen()
{
    m_keyFields.clear();
    m_originals.clear();
    m_originalsUpTo = 0;
    m_deleted.clear();
    m_logChanges = false;
    if (m_createPending) {
        m_createPending = false;
        return;
    }
    TDataSet *source = m_loadSource;
    m_logChanges = !source;
    if (!source) source = ProviderSource();
    if (!source) DatabaseError(QString::fromUtf8(SProviderNotFound));
    if (!source->Active()) source->Open();
    FieldDefs() = source->FieldDefs();
    QList<TField *> byColumn;
    for (int c = 0; c < FieldDefs().Count(); ++c) {
        TField *f = source->FieldByNumber(c + 1);
        // A column without a data field of its own takes the source's calculated or lookup
        // field of the same name: the value the source computes is the one handed over.
        if (!f) {
            TField *named = source->FindField(std::as_const(FieldDefs())[c].Name);
            if (named && named->FieldKind() != TFieldKind::fkData) f = named;
        }
        byColumn << f;
    }
    // The source's other calculated and lookup fields become columns of the client.
    for (TField *f : source->Fields()) {
        if (f->FieldKind() == TFieldKind::fkData || byColumn.contains(f)) continue;
        if (FieldDefs().IndexOf(f->FieldName()) >= 0) continue;
        FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), false);
        byColumn << f;
    }
    const int cols = FieldDefs().Count();
    const int rows = source->RecordCount();
    for (int r = 1; r <= rows; ++r) {
        source->BeginReadRecord(r);
        QList<Variant> values;
        values.reserve(cols);
        try {
            // Each value read where the source's buffer holds it (Value() otherwise: a field
            // being validated).
            for (int c = 0; c < cols; ++c) {
                const TField *f = byColumn[c];
                if (const Variant *held = f ? source->FieldValueInBuffer(f) : nullptr)
                    values.append(*held); // copied in place, without a variant between
                else
                    values.append(f ? f->Value() : Variant::null());
            }
        } catch (...) {
            source->EndReadRecord();
            throw;
        }
        source->EndReadRecord();
        AddRecordValues(std::move(values));
    }
    KeepOriginals();
    m_sourceColumns = source->FieldDefs().Count();
}

TDataSet *TClientDataSet::ProviderSource() const
{
    TDataSetProvider *provider = m_provider;
    if (!provider && !m_providerName.isEmpty() && parent())
        provider = parent()->findChild<TDataSetProvider *>(m_providerName, Qt::FindDirectChildrenOnly);
    return provider ? provider->DataSet() : nullptr;
}

void TClientDataSet::KeepOriginals()
{
    m_originals.clear();
    m_originalsUpTo = 0;
    if (!m_logChanges) return;
    for (const auto &rec : Records()) m_originalsUpTo = std::max(m_originalsUpTo, rec->Id);
}

void TClientDataSet::InternalDelete(const TRecord &record)
{
    if (!m_logChanges || record.Id > m_originalsUpTo) return; // a row added here goes without a trace
    const auto it = m_originals.constFind(record.Id);
    if (it == m_originals.cend()) {
        m_deleted << record.Values;
        return;
    }
    m_deleted << it.value();
    m_originals.erase(it);
}

QList<TRecordChange> TClientDataSet::Changes() const
{
    QList<TRecordChange> cambios;
    if (!m_logChanges || !Active()) return cambios;
    const auto columnas = [this](const QList<Variant> &v) { return v.mid(0, m_sourceColumns); };
    for (const QList<Variant> &o : m_deleted) cambios << TRecordChange{TRecordChange::TKind::Delete, columnas(o), {}};
    for (const auto &rec : Records()) {
        if (rec->Id > m_originalsUpTo) {
            cambios << TRecordChange{TRecordChange::TKind::Insert, {}, columnas(rec->Values)};
            continue;
        }
        const auto it = m_originals.constFind(rec->Id);
        if (it == m_originals.cend()) continue; // never posted since

        bool igual = true;
        for (int c = 0; c < m_sourceColumns && igual; ++c) {
            const Variant &a = it.value().value(c), &b = rec->Values.value(c);
            igual = a.isNullOrEmpty() || b.isNullOrEmpty() ? a.isNullOrEmpty() == b.isNullOrEmpty()
                                                           : (a.isText() && b.isText() ? a.toString() == b.toString()
                                                                                        : CompareValues(a, b) == 0);
        }
        if (!igual) cambios << TRecordChange{TRecordChange::TKind::Modify, columnas(it.value()), columnas(rec->Values)};
    }
    return cambios;
}

int TClientDataSet::ChangeCount() const
{
    return int(Changes().size());
}

int TClientDataSet::ApplyUpdates(int)
{
    CheckActive();
    CheckBrowseMode();
    const QList<TRecordChange> cambios = Changes();
    if (cambios.isEmpty()) return 0;
    auto *fuente = qobject_cast<TCustomADODataSet *>(ProviderSource());
    if (!fuente) DatabaseError(QString::fromUtf8(SProviderNotFound));
    TFieldDefs columnas;
    for (int c = 0; c < m_sourceColumns; ++c) columnas.Append(std::as_const(FieldDefs())[c]);
    fuente->ApplyChanges(columnas, cambios);
    MergeChangeLog();
    return 0;
}

void TClientDataSet::MergeChangeLog()
{
    m_deleted.clear();
    KeepOriginals();
}

void TClientDataSet::InternalClose()
{
    // The change log goes with the rows (a closed data set has no changes), so that the rows
    // go back to the pool unshared.
    m_originals.clear();
    m_originalsUpTo = 0;
    m_deleted.clear();
    m_keyFields.clear();
    m_rangeActive = false;
}

// ---------------------------------------------------------------- indexes

const TIndexDef *TClientDataSet::FindIndex(const QString &name) const
{
    for (const TIndexDef &d : m_indexDefs)
        if (d.Name.compare(name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

void TClientDataSet::AddIndex(const QString &name, const QString &fields, TIndexOptions options,
                              const QString &descFields, const QString &caseInsFields)
{
    if (Active()) GetFieldList(fields); // unknown fields are refused at once
    TIndexDef def{name, fields, options, descFields, caseInsFields};
    for (TIndexDef &d : m_indexDefs)
        if (d.Name.compare(name, Qt::CaseInsensitive) == 0) {
            d = def;
            if (m_indexName.compare(name, Qt::CaseInsensitive) == 0) ApplyOrder();
            return;
        }
    m_indexDefs.append(def);
}

void TClientDataSet::DeleteIndex(const QString &name)
{
    for (int i = 0; i < m_indexDefs.size(); ++i)
        if (m_indexDefs[i].Name.compare(name, Qt::CaseInsensitive) == 0) {
            m_indexDefs.removeAt(i);
            if (m_indexName.compare(name, Qt::CaseInsensitive) == 0) {
                m_indexName.clear();
                ApplyOrder();
            }
            return;
        }
    DatabaseError(QString::fromUtf8(SIndexNotFound).arg(name));
}

void TClientDataSet::SetIndexName(const QString &name)
{
    if (!name.isEmpty() && !FindIndex(name)) DatabaseError(QString::fromUtf8(SIndexNotFound).arg(name));
    m_indexName = name;
    m_indexFieldNames.clear();
    ApplyOrder();
}

void TClientDataSet::SetIndexFieldNames(const QString &names)
{
    if (Active() && !names.isEmpty()) GetFieldList(names);
    m_indexFieldNames = names;
    m_indexName.clear();
    ApplyOrder();
}

void TClientDataSet::ApplyOrder()
{
    m_keyFields.clear();
    if (!Active()) return;
    CheckBrowseMode();
    ResolveKey();
    // A range is one of the index's keys: with one, the rows are chosen again.
    if (m_rangeActive) RebuildView();
    else ReorderView();
    DataEvent(TDataEvent::deDataSetChange);
}

void TClientDataSet::ResolveKey()
{
    m_keyFields.clear();
    if (!Active() && State() != TDataSetState::dsOpening) return;
    QString fields, desc, caseIns;
    bool allDesc = false, allCi = false;
    if (!m_indexFieldNames.isEmpty()) {
        fields = m_indexFieldNames;
    } else if (const TIndexDef *d = m_indexName.isEmpty() ? nullptr : FindIndex(m_indexName)) {
        fields = d->Fields;
        desc = d->DescFields;
        caseIns = d->CaseInsFields;
        allDesc = d->Options.testFlag(TIndexOption::ixDescending);
        allCi = d->Options.testFlag(TIndexOption::ixCaseInsensitive);
    }
    for (TField *f : GetFieldList(fields))
        m_keyFields.append({f, allDesc || InList(desc, f->FieldName()), allCi || InList(caseIns, f->FieldName())});
}

int TClientDataSet::IndexFieldCount() const
{
    const_cast<TClientDataSet *>(this)->ResolveKey();
    return int(m_keyFields.size());
}

TField *TClientDataSet::IndexFields(int i) const
{
    const_cast<TClientDataSet *>(this)->ResolveKey();
    return i >= 0 && i < m_keyFields.size() ? m_keyFields[i].Field : nullptr;
}

int TClientDataSet::CompareRecords(const TRecord &a, const TRecord &b) const
{
    for (const KeyPart &k : m_keyFields) {
        // A stored column is compared where it is held; a calculated one is worked out.
        const int idx = k.Field->CalcNo() < 0 ? k.Field->FieldNo() - 1 : -1;
        int c = idx >= 0 && idx < a.Values.size() && idx < b.Values.size()
                    ? CompareValues(a.Values.at(idx), b.Values.at(idx), k.CaseInsensitive)
                    : CompareValues(RecordFieldValue(a, k.Field), RecordFieldValue(b, k.Field), k.CaseInsensitive);
        if (k.Descending) c = -c;
        if (c != 0) return c;
    }
    return 0;
}

bool TClientDataSet::SortView(QList<TRecord *> &view) const
{
    QVarLengthArray<TNumericKeyPart, 8> parts;
    for (const KeyPart &k : m_keyFields) {
        if (k.Field->CalcNo() >= 0 || k.Field->FieldNo() < 1) return false;
        parts.append({k.Field->FieldNo() - 1, k.Descending});
    }
    return SortByNumericKeys(view, std::span<const TNumericKeyPart>(parts.constData(), size_t(parts.size())));
}

int TClientDataSet::CompareKey(const TRecord &rec, const QList<Variant> &key) const
{
    for (int i = 0; i < key.size() && i < m_keyFields.size(); ++i) {
        const KeyPart &k = m_keyFields[i];
        int c = CompareValues(RecordFieldValue(rec, k.Field), k.Field->ConvertValue(key[i]), k.CaseInsensitive);
        if (k.Descending) c = -c;
        if (c != 0) return c;
    }
    return 0;
}

// ---------------------------------------------------------------- ranges and searches

bool TClientDataSet::RecordInRange(const TRecord &record) const
{
    if (!m_rangeActive) return true;
    return CompareKey(record, m_rangeStart) >= 0 && CompareKey(record, m_rangeEnd) <= 0;
}

void TClientDataSet::SetRange(const QList<Variant> &startValues, const QList<Variant> &endValues)
{
    CheckActive();
    CheckBrowseMode();
    ResolveKey();
    if (m_keyFields.isEmpty()) DatabaseError(QString::fromUtf8(SNoIndexActive));
    // the bounds are read as the key fields' types now, so that a bad value raises here
    for (int i = 0; i < startValues.size() && i < m_keyFields.size(); ++i) m_keyFields[i].Field->ConvertValue(startValues[i]);
    for (int i = 0; i < endValues.size() && i < m_keyFields.size(); ++i) m_keyFields[i].Field->ConvertValue(endValues[i]);
    m_rangeStart = startValues;
    m_rangeEnd = endValues;
    m_rangeActive = true;
    ResetView();
}

void TClientDataSet::CancelRange()
{
    if (!m_rangeActive) return;
    m_rangeActive = false;
    ResetView();
}

bool TClientDataSet::FindKey(const QList<Variant> &keyValues)
{
    CheckActive();
    CheckBrowseMode();
    ResolveKey();
    if (m_keyFields.isEmpty()) DatabaseError(QString::fromUtf8(SNoIndexActive));
    for (const TRecord *rec : View())
        if (CompareKey(*rec, keyValues) == 0) return GotoRecord(rec);
    return false;
}

void TClientDataSet::FindNearest(const QList<Variant> &keyValues)
{
    CheckActive();
    CheckBrowseMode();
    ResolveKey();
    if (m_keyFields.isEmpty()) DatabaseError(QString::fromUtf8(SNoIndexActive));
    for (const TRecord *rec : View())
        if (CompareKey(*rec, keyValues) >= 0) {
            GotoRecord(rec);
            return;
        }
    Last();
}

// ---------------------------------------------------------------- posting

void TClientDataSet::CheckUniqueIndexes(const TRecord *record, const QList<Variant> &values) const
{
    for (const TIndexDef &d : m_indexDefs) {
        if (!(d.Options & (TIndexOption::ixUnique | TIndexOption::ixPrimary))) continue;
        QList<int> cols;
        for (const QString &n : d.Fields.split(';'))
            if (!n.trimmed().isEmpty()) cols << FieldDefs().IndexOf(n.trimmed());
        const bool ci = d.Options.testFlag(TIndexOption::ixCaseInsensitive);
        for (const auto &other : Records()) {
            if (record && other->Id == record->Id) continue;
            bool same = true;
            for (int c : cols)
                if (c < 0 || CompareValues(other->Values[c], values[c], ci || InList(d.CaseInsFields, std::as_const(FieldDefs())[c].Name)) != 0) {
                    same = false;
                    break;
                }
            if (same) DatabaseError(QString::fromUtf8(SKeyViolation));
        }
    }
}

QList<Variant> TClientDataSet::InternalPost(const TRecord *record, const QList<Variant> &values)
{
    CheckUniqueIndexes(record, values);
    // A row as it came, kept the first time it changes.
    if (m_logChanges && record && record->Id <= m_originalsUpTo && !m_originals.contains(record->Id))
        m_originals.insert(record->Id, record->Values);
    return values;
}

Variant TClientDataSet::AggregateValue(const TAggregate &aggregate) const
{
    if (!m_aggregatesActive || !Active()) return Variant::null();
    TField *field = aggregate.FieldName() == QLatin1String("*") ? nullptr : FindField(aggregate.FieldName());
    if (!field && aggregate.FieldName() != QLatin1String("*"))
        DatabaseError(QString::fromUtf8(SFieldNotFound).arg(aggregate.FieldName()));
    QList<Variant> values;
    values.reserve(View().size());
    for (const TRecord *rec : View()) values << (field ? RecordFieldValue(*rec, field) : Variant(1));
    return aggregate.Compute(values);
}
