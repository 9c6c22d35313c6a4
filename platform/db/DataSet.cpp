#include "platform/db/DataSet.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/RecordCompare.h"
#include "platform/rtl/VariantRowPool.h"

#include <QScopeGuard>
#include <QtEndian>
#include <algorithm>
#include <utility>

using namespace DbConsts;

namespace {

QString Fmt(const char *text, const QString &a)
{
    return QString::fromUtf8(text).arg(a);
}

bool IsEditState(TDataSetState s)
{
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

bool SameText(const QString &a, const QString &b);

// The default fields of freed data sets that recycle them, waiting by data set name for the
// next data set of that name: a few sets of fields a name, a bounded number of names. Per
// thread (a field stays in its thread); while they wait they have no parent, and they are
// freed with the waiting room when they are not taken.
class TWaitingFields
{
public:
    ~TWaitingFields() { Free(std::exchange(m_byName, {})); }

    void Put(const QString &name, QList<TField *> fields)
    {
        if (m_byName.size() >= kNames && !m_byName.contains(name)) Free(std::exchange(m_byName, {}));
        QList<QList<TField *>> &sets = m_byName[name];
        if (sets.size() >= kSetsPerName)
            for (TField *f : sets.takeFirst()) delete f;
        sets.append(std::move(fields));
    }

    // A set of fields of `name` made for `defs` (the same names, types and sizes in the same
    // order), taken out; empty when none waits.
    QList<TField *> Take(const QString &name, const QList<TFieldDef> &defs)
    {
        const auto it = m_byName.find(name);
        if (it == m_byName.end()) return {};
        QList<QList<TField *>> &sets = *it;
        for (qsizetype s = sets.size() - 1; s >= 0; --s) {
            const QList<TField *> &fields = sets.at(s);
            bool same = fields.size() == defs.size();
            for (qsizetype i = 0; same && i < defs.size(); ++i) {
                const TField *f = fields.at(i);
                same = f->DataType() == defs.at(i).DataType && f->Size() == defs.at(i).Size
                       && SameText(f->FieldName(), defs.at(i).Name);
            }
            if (!same) continue;
            QList<TField *> taken = sets.takeAt(s);
            if (sets.isEmpty()) m_byName.erase(it);
            return taken;
        }
        return {};
    }

    static TWaitingFields &OfThread()
    {
        thread_local TWaitingFields waiting;
        return waiting;
    }

private:
    static constexpr qsizetype kNames = 64;
    static constexpr qsizetype kSetsPerName = 2;

    static void Free(const QHash<QString, QList<QList<TField *>>> &byName)
    {
        for (const QList<QList<TField *>> &sets : byName)
            for (const QList<TField *> &fields : sets)
                for (TField *f : fields) delete f;
    }

    QHash<QString, QList<QList<TField *>>> m_byName;
};

} // namespace

std::atomic<quint64> TDataSet::s_changes{1};

TDataSet::TDataSet(QObject *owner) : QObject(owner) {}

TDataSet::~TDataSet()
{
    NoteChange();
    // No events while the owner is going away: rows and fields are simply released.
    for (TDataSource *ds : m_dataSources) ds->DataSetDestroyed();
    m_dataSources.clear();
    if (m_recycleFields) RecycleFields();
    // The fields this data set made and still owns go with its other children, all at once
    // (without telling it of each one leaving); any other field it made is freed here.
    const QList<TField *> fields = std::exchange(m_fields, {});
    for (TField *f : fields) {
        f->DataSetDestroyed();
        if (m_defaultFields && f->parent() != this) delete f;
    }
    const QList<TField *> kept = std::exchange(m_keptFields, {});
    for (TField *f : kept) {
        f->DataSetDestroyed();
        if (f->parent() != this) delete f;
    }
}

// ---------------------------------------------------------------- life cycle

void TDataSet::SetActive(bool active)
{
    if (active) Open();
    else Close();
}

void TDataSet::Open()
{
    if (Active()) return;
    DoEvent(BeforeOpen);
    m_state = TDataSetState::dsOpening;
    try {
        ClearRecords();
        InternalOpen();
        BindFields();
        FieldsBound();
        ParseFilter();
        m_state = TDataSetState::dsBrowse;
        RebuildView();
    } catch (...) {
        m_state = TDataSetState::dsInactive;
        m_filterExpr.reset();
        UnbindFields();
        ClearRecords();
        try { InternalClose(); } catch (...) {}
        throw;
    }
    m_state = TDataSetState::dsInactive;
    m_cursor = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    LoadCurrent();
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterOpen);
    if (!IsEmpty()) DoEvent(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active()) return;
    DoEvent(BeforeClose);
    SetState(TDataSetState::dsInactive);
    m_readStack.clear();
    m_active = &m_cur;
    InternalClose();
    m_filterExpr.reset();
    ClearBuffer(m_cur);
    ClearRecords();
    UnbindFields();
    m_bof = m_eof = true;
    DoEvent(AfterClose);
}

bool TDataSet::IsEmpty() const
{
    if (!Active()) return true;
    if (m_state == TDataSetState::dsInsert) return false;
    return m_view.isEmpty();
}

void TDataSet::SetState(TDataSetState state)
{
    if (m_state == state) return;
    NoteChange();
    m_state = state;
    m_modified = false;
    DataEvent(TDataEvent::deUpdateState);
}

TDataSetState TDataSet::SetTempState(TDataSetState state)
{
    const TDataSetState old = m_state;
    m_state = state;
    return old;
}

void TDataSet::RestoreState(TDataSetState state)
{
    m_state = state;
}

void TDataSet::CheckActive() const
{
    if (!Active()) DatabaseError(QString::fromUtf8(SDataSetClosed));
}

void TDataSet::CheckInactive() const
{
    if (Active()) DatabaseError(QString::fromUtf8(SDataSetOpen));
}

// ---------------------------------------------------------------- fields

void TDataSet::AddField(TField *field)
{
    // A field just listed (the last one) is found without walking the others.
    if (!m_fields.isEmpty() && m_fields.constLast() == field) return;
    if (m_fields.contains(field)) return;
    if (Active() && m_state != TDataSetState::dsOpening) CheckInactive();
    if (!field->FieldName().isEmpty() && FindField(field->FieldName()))
        DatabaseError(Fmt(SDuplicateFieldName, field->FieldName()));
    m_fields.append(field);
}

void TDataSet::MoveField(TField *field, int index)
{
    const int from = int(m_fields.indexOf(field));
    if (from < 0) return;
    index = std::clamp(index, 0, int(m_fields.size()) - 1);
    if (index == from) return;
    m_fields.move(from, index);
    if (Active()) DataEvent(TDataEvent::deLayoutChange, field);
}

void TDataSet::RemoveField(TField *field)
{
    m_fields.removeAll(field);
    m_calcFields.removeAll(field);
}

namespace {

// A field's component name: the data set's name and the field's, made in one allocation.
QString NombreCampo(const QString &dataSet, const QString &field)
{
    QString nombre;
    nombre.reserve(dataSet.size() + field.size());
    nombre.append(dataSet).append(field);
    return nombre;
}

} // namespace

void TDataSet::BindFields()
{
    const QString name = Name();
    // Fields made here are named as they are made, and kept fields were named when they were
    // bound under the same name; only other fields may still lack their name.
    bool named = false;
    if (m_fields.isEmpty() && !m_keptFields.isEmpty()) {
        const QList<TFieldDef> &defs = m_fieldDefs.Items();
        bool same = defs.size() == m_keptFields.size();
        for (qsizetype i = 0; same && i < defs.size(); ++i) {
            const TField *f = m_keptFields.at(i);
            same = f->DataType() == defs.at(i).DataType && f->Size() == defs.at(i).Size
                   && SameText(f->FieldName(), defs.at(i).Name);
        }
        if (same) {
            m_fields = std::exchange(m_keptFields, {});
            m_defaultFields = true;
            named = name == m_fieldsNamedFor;
            for (qsizetype i = 0; i < defs.size(); ++i) {
                // The name shares the column's text: the binding below tells it without comparing.
                // A new window of the same statement mostly brings the very text the field holds.
                TField *f = m_fields.at(i);
                if (!f->FieldName().isSharedWith(defs.at(i).Name)) f->SetFieldName(defs.at(i).Name);
                f->SetRequired(defs.at(i).Required);
                f->SetReadOnly(defs.at(i).ReadOnly);
            }
        } else {
            ReleaseKeptFields();
        }
    }
    if (m_fields.isEmpty()) {
        m_defaultFields = true;
        named = true;
        m_fields.reserve(m_fieldDefs.Items().size());
        // Nothing watches a data set's children come: the fields made here come without the
        // event each one would send it through the application's filters.
        const bool avisos = d_ptr->receiveChildEvents;
        d_ptr->receiveChildEvents = false;
        const auto restaurar = qScopeGuard([&] { d_ptr->receiveChildEvents = avisos; });
        // Fields a freed data set of the same name left for it are taken as made.
        const QList<TField *> recycled =
            m_recycleFields && !name.isEmpty() ? TWaitingFields::OfThread().Take(name, m_fieldDefs.Items()) : QList<TField *>();
        if (!recycled.isEmpty()) d_ptr->children.reserve(d_ptr->children.size() + recycled.size());
        for (qsizetype i = 0; i < recycled.size(); ++i) {
            TField *f = recycled.at(i);
            const TFieldDef &def = m_fieldDefs.Items().at(i);
            f->ResetForReuse();
            if (!f->FieldName().isSharedWith(def.Name)) f->SetFieldName(def.Name);
            f->SetRequired(def.Required);
            f->SetReadOnly(def.ReadOnly);
            m_fields.append(f);
            f->setParent(this);
            f->SetDataSet(this);
        }
        for (const TFieldDef &def : recycled.isEmpty() ? m_fieldDefs.Items() : QList<TFieldDef>()) {
            TField *f = CreateFieldOfType(def.DataType, this);
            f->SetFieldName(def.Name);
            f->SetSize(def.Size);
            f->SetRequired(def.Required);
            f->SetReadOnly(def.ReadOnly);
            m_fields.append(f);
            f->setParent(this);
            // the field knows its data set without going through AddField's checks
            f->SetDataSet(this);
            if (!name.isEmpty()) f->SetName(NombreCampo(name, def.Name));
        }
    }
    m_calcFields.clear();
    int calcNo = 0;
    const QList<TFieldDef> &boundDefs = m_fieldDefs.Items();
    for (qsizetype pos = 0; pos < m_fields.size(); ++pos) {
        TField *f = m_fields.at(pos);
        if (f->FieldKind() == TFieldKind::fkData || f->FieldKind() == TFieldKind::fkInternalCalc) {
            // A field made from the definitions, or kept from them, stands where its own one does.
            const int idx = pos < boundDefs.size() && SameText(f->FieldName(), boundDefs.at(pos).Name)
                ? int(pos) : m_fieldDefs.IndexOf(f->FieldName());
            if (idx < 0) DatabaseError(Fmt(SFieldNotFound, f->FieldName()));
            f->SetFieldNoInternal(idx + 1);
            f->SetCalcNoInternal(-1);
            if (f->DataType() == TFieldType::ftUnknown)
                f->SetDataTypeInternal(m_fieldDefs[idx].DataType);
        } else {
            f->SetFieldNoInternal(0);
            f->SetCalcNoInternal(calcNo++);
            m_calcFields.append(f);
        }
        if (!named && !name.isEmpty() && f->Name().isEmpty()) f->SetName(NombreCampo(name, f->FieldName()));
    }
    m_fieldsNamedFor = name;
}

void TDataSet::RecycleFields()
{
    const QString name = Name();
    QList<TField *> &fields = m_defaultFields ? m_fields : m_keptFields;
    if (name.isEmpty() || fields.isEmpty() || name != m_fieldsNamedFor || (!m_defaultFields && !m_fields.isEmpty())) return;
    for (const TField *f : std::as_const(fields))
        if (f->parent() != this || f->FieldKind() != TFieldKind::fkData) return;
    QList<TField *> recycled = std::exchange(fields, {});
    m_calcFields.clear();
    m_defaultFields = false;
    const bool avisos = d_ptr->receiveChildEvents;
    d_ptr->receiveChildEvents = false;
    for (TField *f : recycled) {
        f->DataSetDestroyed();
        f->setParent(nullptr);
    }
    TWaitingFields::OfThread().Put(name, std::move(recycled));
    d_ptr->receiveChildEvents = avisos;
}

void TDataSet::UnbindFields()
{
    if (m_defaultFields && m_keepDefaultFields) {
        ReleaseKeptFields();
        m_keptFields = std::exchange(m_fields, {});
        m_calcFields.clear();
        m_defaultFields = false;
        return;
    }
    if (m_defaultFields) {
        const QList<TField *> fields = m_fields;
        m_fields.clear();
        m_calcFields.clear();
        for (TField *f : fields) {
            f->DataSetDestroyed();
            delete f;
        }
        m_defaultFields = false;
    }
}

void TDataSet::ReleaseKeptFields()
{
    const QList<TField *> fields = std::exchange(m_keptFields, {});
    for (TField *f : fields) {
        f->DataSetDestroyed();
        delete f;
    }
}

TDataSet::TKeepDefaultFields::TKeepDefaultFields(TDataSet *dataSet)
    : m_dataSet(dataSet), m_before(dataSet->m_keepDefaultFields)
{
    m_dataSet->m_keepDefaultFields = true;
}

TDataSet::TKeepDefaultFields::~TKeepDefaultFields()
{
    m_dataSet->m_keepDefaultFields = m_before;
    if (!m_before) m_dataSet->ReleaseKeptFields();
}

namespace {

// Equal texts; two texts that share their characters (copies of one text, the same literal)
// are told without comparing them.
bool SameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

} // namespace

TField *TDataSet::FindField(const QString &fieldName) const
{
    // A name asked for lately, and the field still named as it was: code reading fields row
    // after row asks with the same texts, and each kept name shares the field's own text.
    for (const TNameFound &n : m_namesFound)
        if (n.Position >= 0 && n.Position < m_fields.size() && SameText(fieldName, n.Asked)
            && SameText(m_fields.at(n.Position)->FieldName(), n.Own))
            return m_fields.at(n.Position);
    const auto known = m_fieldPositions.constFind(fieldName);
    if (known != m_fieldPositions.constEnd() && *known < m_fields.size() && m_fields.at(*known)->FieldName() == fieldName) {
        TNameFound &n = m_namesFound[m_nextNameFound++ % kNamesFound];
        n.Asked = fieldName;
        n.Own = m_fields.at(*known)->FieldName();
        n.Position = *known;
        return m_fields.at(*known);
    }
    // Names are unique whatever their case, so the name as the field spells it, the usual
    // case, is looked for first: an exact comparison is much cheaper than a folded one.
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i)->FieldName() != fieldName) continue;
        // Names of fields long gone are dropped now and then.
        if (m_fieldPositions.size() > 4 * m_fields.size() + 16) m_fieldPositions.clear();
        m_fieldPositions.insert(fieldName, i);
        return m_fields.at(i);
    }
    for (TField *f : m_fields)
        if (f->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &fieldName) const
{
    TField *f = FindField(fieldName);
    if (!f) DatabaseError(Fmt(SFieldNotFound, fieldName));
    return f;
}

TField *TDataSet::FieldByNumber(int fieldNo) const
{
    for (TField *f : m_fields)
        if (f->FieldNo() == fieldNo) return f;
    return nullptr;
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (TField *f : m_fields) names << f->FieldName();
    return names;
}

QList<TField *> TDataSet::GetFieldList(const QString &fieldNames) const
{
    QList<TField *> list;
    if (!fieldNames.contains(u';')) {
        const QString n = fieldNames.trimmed();
        if (!n.isEmpty()) list << FieldByName(n);
        return list;
    }
    return GetFieldList(fieldNames.split(';'));
}

QList<TField *> TDataSet::GetFieldList(const QStringList &fieldNames) const
{
    QList<TField *> list;
    list.reserve(fieldNames.size());
    for (const QString &name : fieldNames) {
        const QString n = name.trimmed();
        if (n.isEmpty()) continue;
        list << FieldByName(n);
    }
    return list;
}

Variant TDataSet::FieldValues(const QString &fieldNames) const
{
    const QList<TField *> fields = GetFieldList(fieldNames);
    if (fields.size() == 1) return fields[0]->Value();
    QList<Variant> values;
    for (TField *f : fields) values << f->Value();
    return Variant::fromArray(values);
}

void TDataSet::SetFieldValues(const QString &fieldNames, const Variant &values)
{
    const QList<TField *> fields = GetFieldList(fieldNames);
    if (fields.size() == 1) {
        fields[0]->SetValue(values.isArray() && values.count() == 1 ? values[0] : values);
        return;
    }
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->SetValue(i < values.count() ? values[i] : Variant::null());
}

void TDataSet::ClearFields()
{
    if (!IsEditState(m_state)) DatabaseError(QString::fromUtf8(SNotEditing));
    for (int i = 0; i < m_active->Data.size(); ++i) m_active->Data[i] = Variant::null();
    NoteChange();
    DataEvent(TDataEvent::deRecordChange);
}

Variant TDataSet::GetFieldValue(const TField *field) const
{
    if (field->Validating()) return field->ValidatingValue();
    const Variant *v = FieldValueInBuffer(field);
    return v ? *v : Variant::null();
}

const Variant *TDataSet::FieldValueInBuffer(const TField *field) const
{
    if (field->Validating() || m_state == TDataSetState::dsInactive) return nullptr;
    // Read through const lists: the buffer shares its values with the row, and a non-const
    // access would copy the whole row first.
    if (field->CalcNo() >= 0) {
        const int n = field->CalcNo();
        return n < m_active->Calc.size() ? &std::as_const(m_active->Calc).at(n) : nullptr;
    }
    const int idx = field->FieldNo() - 1;
    if (idx < 0 || idx >= m_active->Data.size()) return nullptr;
    return &std::as_const(m_active->Data).at(idx);
}

Variant TDataSet::GetOldFieldValue(const TField *field) const
{
    const TRecord *rec = m_active->Rec;
    if (!rec || field->CalcNo() >= 0) return Variant::null();
    const int idx = field->FieldNo() - 1;
    return idx >= 0 && idx < rec->Values.size() ? rec->Values[idx] : Variant::null();
}

void TDataSet::SetFieldValue(TField *field, const Variant &value)
{
    const Variant v = field->ConvertValue(value); // a failed conversion changes nothing
    if (!IsWriteState(m_state)) DatabaseError(QString::fromUtf8(SNotEditing));
    if (field->CalcNo() < 0) {
        if (m_state == TDataSetState::dsCalcFields) DatabaseError(QString::fromUtf8(SNotEditing));
        if (field->ReadOnly() && m_state != TDataSetState::dsSetKey && m_state != TDataSetState::dsFilter)
            DatabaseError(Fmt(SFieldReadOnly, field->DisplayName()));
        const int idx = field->FieldNo() - 1;
        if (idx < 0 || idx >= m_active->Data.size()) DatabaseError(Fmt(SFieldNotFound, field->FieldName()));
        field->Validate(v);
        m_active->Data[idx] = v;
        if (m_state == TDataSetState::dsInsert && m_active == &m_cur) {
            if (m_cur.Assigned.size() < m_cur.Data.size()) m_cur.Assigned.resize(m_cur.Data.size());
            m_cur.Assigned[idx] = true;
        }
    } else {
        const int n = field->CalcNo();
        if (n >= m_active->Calc.size()) m_active->Calc.resize(n + 1);
        m_active->Calc[n] = v;
    }
    if (m_state != TDataSetState::dsCalcFields && m_state != TDataSetState::dsFilter
        && m_state != TDataSetState::dsNewValue) {
        NoteChange();
        DataEvent(TDataEvent::deFieldChange, field);
    }
}

Variant TDataSet::NormalizeValue(int col, const Variant &value) const
{
    if (col < 0 || col >= m_fieldDefs.Count()) return value;
    return NormalizeForType(m_fieldDefs[col].DataType, m_fieldDefs[col].Size, value);
}

// ---------------------------------------------------------------- buffers

void TDataSet::ClearBuffer(RecBuf &buf)
{
    buf.Data.clear();
    buf.Calc.clear();
    buf.Assigned.clear();
    buf.Rec = nullptr;
}

void TDataSet::FillBuffer(RecBuf &buf, const TRecord *rec, bool takeKept)
{
    buf.Rec = rec;
    buf.Assigned.clear();
    if (rec) buf.Data = rec->Values;
    else buf.Data = QList<Variant>(m_fieldDefs.Count(), Variant::null());
    if (m_calcFields.isEmpty()) {
        buf.Calc.clear();
        return;
    }
    if (takeKept && rec && TakeCalculatedValues(buf, *rec)) return;
    CalculateFields(buf); // the calculated values start null there
}

void TDataSet::KeepCalculatedValues(const TRecord &record, const QList<Variant> &calc, quint64 stamp) const
{
    if (calc.isEmpty()) return;
    record.m_calc = calc;
    record.m_calcOf = record.Values.constData();
    record.m_calcStamp = stamp;
}

bool TDataSet::TakeCalculatedValues(RecBuf &buf, const TRecord &record) const
{
    if (record.m_calcStamp == 0) return false;
    // Values replaced since (a row read again in place) are another list.
    const bool valid = record.m_calcStamp == CalcStamp() && record.m_calcOf == record.Values.constData()
                       && record.m_calc.size() == m_calcFields.size();
    if (valid) buf.Calc = std::move(record.m_calc);
    record.m_calc = QList<Variant>();
    record.m_calcOf = nullptr;
    record.m_calcStamp = 0;
    return valid;
}

void TDataSet::CalculateFields(RecBuf &buf)
{
    if (m_calcFields.isEmpty()) return;
    RecBuf *saved = m_active;
    m_active = &buf;
    const TDataSetState old = SetTempState(TDataSetState::dsCalcFields);
    try {
        buf.Calc = QList<Variant>(m_calcFields.size(), Variant::null());
        for (TField *f : m_calcFields) {
            if (f->FieldKind() != TFieldKind::fkLookup) continue;
            TDataSet *lds = f->LookupDataSet();
            if (!lds || f->KeyFields().isEmpty() || f->LookupKeyFields().isEmpty()
                || f->LookupResultField().isEmpty())
                DatabaseError(Fmt(SLookupInfoError, f->DisplayName()));
            if (!lds->Active()) continue;
            const Variant key = FieldValues(f->KeyFields());
            bool anyNull = key.isNullOrEmpty();
            for (const Variant &k : key.items()) anyNull = anyNull || k.isNullOrEmpty();
            if (anyNull) continue;
            buf.Calc[f->CalcNo()] = lds->Lookup(f->LookupKeyFields(), key, f->LookupResultField());
        }
        DoEvent(OnCalcFields);
    } catch (...) {
        RestoreState(old);
        m_active = saved;
        throw;
    }
    RestoreState(old);
    m_active = saved;
}

void TDataSet::LoadCurrent()
{
    NoteMove();
    if (m_cursor >= 0 && m_cursor < m_view.size()) FillBuffer(m_cur, m_view[m_cursor]);
    else {
        m_cursor = -1;
        ClearBuffer(m_cur);
    }
}

const TRecord *TDataSet::CurrentRecord() const
{
    return m_cur.Rec;
}

void TDataSet::BeginReadRecord(int recNo)
{
    CheckActive();
    if (recNo < 1 || recNo > m_view.size()) DatabaseError(QString::fromUtf8(SRecordNotFound));
    auto buf = std::make_shared<RecBuf>();
    FillBuffer(*buf, m_view[recNo - 1], true);
    m_readStack.append({buf, m_active});
    m_active = buf.get();
}

void TDataSet::EndReadRecord()
{
    if (m_readStack.isEmpty()) return;
    m_active = m_readStack.last().second;
    m_readStack.removeLast();
}

Variant TDataSet::RecordFieldValue(const TRecord &record, const TField *field) const
{
    if (field->CalcNo() < 0) {
        const int idx = field->FieldNo() - 1;
        return idx >= 0 && idx < record.Values.size() ? record.Values[idx] : Variant::null();
    }
    auto *self = const_cast<TDataSet *>(this);
    RecBuf buf;
    self->FillBuffer(buf, &record, true);
    return field->CalcNo() < buf.Calc.size() ? buf.Calc[field->CalcNo()] : Variant::null();
}

// ---------------------------------------------------------------- row store and view

TRecord &TDataSet::AddRecordValues(const QList<Variant> &values)
{
    return AddRecordValues(QList<Variant>(values));
}

TRecord &TDataSet::AddRecordValues(QList<Variant> &&values)
{
    std::unique_ptr<TRecord> rec;
    if (m_spareRecords.empty()) {
        rec = std::make_unique<TRecord>();
    } else {
        rec = std::move(m_spareRecords.back());
        m_spareRecords.pop_back();
    }
    NoteRowsChange();
    rec->Id = m_nextId++;
    rec->m_calc = QList<Variant>();
    rec->m_calcStamp = 0;
    rec->Values = std::move(values);
    while (rec->Values.size() < m_fieldDefs.Count()) rec->Values.append(Variant::null());
    TRecord &ref = *rec;
    if (m_byIdValid) m_byId.insert(ref.Id, &ref);
    m_records.push_back(std::move(rec));
    return ref;
}

const QHash<qint64, TRecord *> &TDataSet::IdIndex() const
{
    if (!m_byIdValid) {
        m_byId.clear();
        m_byId.reserve(qsizetype(m_records.size()));
        for (const auto &rec : m_records) m_byId.insert(rec->Id, rec.get());
        m_byIdValid = true;
    }
    return m_byId;
}

void TDataSet::ClearRecords()
{
    NoteRowsChange();
    ++m_rowsReleased;
    m_view.clear();
    m_viewPosValid = false;
    m_byId.clear();
    m_byIdValid = false;
    // The rows' room goes back to the pool the next rows are read into.
    for (auto &rec : m_records) {
        rec->m_calc = QList<Variant>();
        rec->m_calcStamp = 0;
        VariantRowPool::give(std::move(rec->Values));
        if (m_spareRecords.size() < kSpareRecords) m_spareRecords.push_back(std::move(rec));
    }
    m_records.clear();
    m_cursor = -1;
    m_cur.Rec = nullptr;
}

QList<qint64> TDataSet::RecordIds() const
{
    QList<qint64> ids;
    ids.reserve(qsizetype(m_records.size()));
    for (const auto &rec : m_records) ids << rec->Id;
    return ids;
}

void TDataSet::ReassignRecordIds(const QList<qint64> &ids)
{
    NoteChange();
    m_byId.clear();
    m_viewPosValid = false;
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (qsizetype(i) < ids.size()) m_records[i]->Id = ids[qsizetype(i)];
        m_nextId = std::max(m_nextId, m_records[i]->Id + 1);
    }
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i]->Id <= 0 || m_byId.contains(m_records[i]->Id)) m_records[i]->Id = m_nextId++;
        m_byId.insert(m_records[i]->Id, m_records[i].get());
    }
    m_byIdValid = true;
}

bool TDataSet::RecordPassesFilter(TRecord &record)
{
    if (!m_filtered || (!m_filterExpr && !m_onFilterRecord)) return true;
    RecBuf buf;
    FillBuffer(buf, &record);
    // The values as worked out, before the filter runs: what it changes is not kept.
    const QList<Variant> calc = buf.Calc;
    const quint64 stamp = CalcStamp();
    RecBuf *saved = m_active;
    m_active = &buf;
    const TDataSetState old = SetTempState(TDataSetState::dsFilter);
    bool accept = true;
    try {
        if (m_filterExpr) accept = m_filterExpr->Evaluate();
        if (accept && m_onFilterRecord) m_onFilterRecord(this, accept);
    } catch (...) {
        RestoreState(old);
        m_active = saved;
        throw;
    }
    RestoreState(old);
    m_active = saved;
    if (accept) KeepCalculatedValues(record, calc, stamp);
    return accept;
}

void TDataSet::RebuildView()
{
    const qint64 curId = m_cur.Rec ? m_cur.Rec->Id : 0;
    const int oldCursor = m_cursor;
    // The new view is built in the room of the one before last, so that a data set reading
    // window after window allocates no new view.
    QList<TRecord *> &view = m_spareView;
    view.clear();
    view.reserve(int(m_records.size()));
    for (auto &rec : m_records)
        if (RecordInRange(*rec) && RecordPassesFilter(*rec)) view.append(rec.get());
    InstallView(curId, oldCursor);
}

void TDataSet::ReorderView()
{
    const qint64 curId = m_cur.Rec ? m_cur.Rec->Id : 0;
    const int oldCursor = m_cursor;
    QList<TRecord *> &view = m_spareView;
    view.clear();
    view.reserve(m_view.size());
    // The records' own order first, as RebuildView takes them, so that rows the order ranks
    // alike keep the same places. A view of every record (it never holds one twice) takes
    // them all without asking for each.
    if (m_view.size() == qsizetype(m_records.size())) {
        for (auto &rec : m_records) view.append(rec.get());
    } else {
        for (auto &rec : m_records)
            if (ViewIndexOf(rec->Id) >= 0) view.append(rec.get());
    }
    InstallView(curId, oldCursor);
}

void TDataSet::InstallView(qint64 curId, int oldCursor)
{
    QList<TRecord *> &view = m_spareView;
    if (IsOrdered() && !SortView(view)) {
        const auto before = [this](const TRecord *a, const TRecord *b) { return CompareRecords(*a, *b) < 0; };
        // Rows often come in the order asked for already (the statement's own order): one pass
        // tells, and a stable sort would leave them as they are.
        if (!std::is_sorted(view.begin(), view.end(), before)) std::stable_sort(view.begin(), view.end(), before);
    }
    NoteMove();
    m_view.swap(view);
    m_viewPosValid = false;
    // The current row's new place found by one pass over the view: the index of positions,
    // built for it alone, would cost more, and is built when it is asked for.
    m_cursor = -1;
    if (curId)
        for (int i = 0; i < m_view.size(); ++i)
            if (m_view.at(i)->Id == curId) {
                m_cursor = i;
                break;
            }
    if (m_cursor < 0 && !m_view.isEmpty()) m_cursor = std::clamp(oldCursor, 0, int(m_view.size()) - 1);
    if (m_view.isEmpty()) m_cursor = -1;
    if (m_state == TDataSetState::dsBrowse) LoadCurrent();
    ViewChanged();
}

void TDataSet::ResetView()
{
    if (!Active()) return;
    CheckBrowseMode();
    RebuildView();
    First();
}

int TDataSet::ViewIndexOf(qint64 id) const
{
    if (!m_viewPosValid) {
        m_viewPos.clear();
        m_viewPos.reserve(m_view.size());
        for (int i = 0; i < m_view.size(); ++i) m_viewPos.insert(m_view[i]->Id, i);
        m_viewPosValid = true;
    }
    return m_viewPos.value(id, -1);
}

int TDataSet::FindViewPosition(const TRecord &rec) const
{
    auto it = std::upper_bound(m_view.begin(), m_view.end(), &rec,
                               [this](const TRecord *a, const TRecord *b) { return CompareRecords(*a, *b) < 0; });
    return int(it - m_view.begin());
}

void TDataSet::PlaceRecordInView(TRecord *rec, int preferredIndex, bool isNew)
{
    NoteMove();
    const int old = isNew ? -1 : ViewIndexOf(rec->Id);
    if (old >= 0 && StaysInPlace(*rec, old, preferredIndex)) {
        // An edit that leaves the row where it was: the view and its positions stay valid.
        m_cursor = old;
        ViewChanged();
        return;
    }
    if (old >= 0) {
        m_view.removeAt(old);
        m_viewPosValid = false;
    }
    bool visible = true;
    try {
        visible = RecordInRange(*rec) && RecordPassesFilter(*rec);
    } catch (...) {
        visible = true; // the row is written; a filter that fails on it does not hide it
    }
    if (!visible) {
        m_cursor = m_view.isEmpty() ? -1 : std::clamp(preferredIndex, 0, int(m_view.size()) - 1);
        ViewChanged();
        return;
    }
    int pos = IsOrdered() ? FindViewPosition(*rec) : std::clamp(preferredIndex, 0, int(m_view.size()));
    m_view.insert(pos, rec);
    if (m_viewPosValid && pos == m_view.size() - 1) m_viewPos.insert(rec->Id, pos); // appended
    else m_viewPosValid = false;
    m_cursor = pos;
    ViewChanged();
}

bool TDataSet::StaysInPlace(TRecord &rec, int index, int preferredIndex)
{
    // The same place the removal and insertion below would give it: still visible, and in an
    // ordered view after the rows it does not precede and before the first one that follows
    // it (FindViewPosition places a row after its equals).
    bool visible = true;
    try {
        visible = RecordInRange(rec) && RecordPassesFilter(rec);
    } catch (...) {
        visible = true;
    }
    if (!visible) return false;
    if (!IsOrdered()) return std::clamp(preferredIndex, 0, int(m_view.size()) - 1) == index;
    if (index > 0 && CompareRecords(rec, *m_view[index - 1]) < 0) return false;
    return index + 1 >= m_view.size() || CompareRecords(rec, *m_view[index + 1]) < 0;
}

bool TDataSet::GotoRecord(const TRecord *record)
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeScroll);
    const int idx = record ? ViewIndexOf(record->Id) : -1;
    if (idx < 0) return false;
    ScrollTo(idx);
    m_bof = m_eof = false;
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterScroll);
    return true;
}

void TDataSet::ScrollTo(int index)
{
    m_cursor = index;
    LoadCurrent();
}

// ---------------------------------------------------------------- navigation

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeScroll);
    ScrollTo(m_view.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_view.isEmpty();
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterScroll);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeScroll);
    ScrollTo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.isEmpty();
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterScroll);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeScroll);
    int moved = 0;
    if ((distance > 0 && !m_eof) || (distance < 0 && !m_bof)) {
        m_bof = m_eof = false;
        const int count = int(m_view.size());
        if (count == 0) {
            m_bof = m_eof = true;
        } else {
            int target = m_cursor + distance;
            if (target >= count) {
                target = count - 1;
                m_eof = true;
            }
            if (target < 0) {
                target = 0;
                m_bof = true;
            }
            moved = target - m_cursor;
            if (moved != 0) {
                ScrollTo(target);
                DataEvent(TDataEvent::deDataSetScroll);
            }
        }
    }
    DoEvent(AfterScroll);
    return moved;
}

int TDataSet::RecNo() const
{
    if (!Active() || m_state == TDataSetState::dsInsert || m_cursor < 0) return -1;
    if (m_active != &m_cur && m_active->Rec) return ViewIndexOf(m_active->Rec->Id) + 1;
    return m_cursor + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    if (m_view.isEmpty()) return;
    recNo = std::clamp(recNo, 1, int(m_view.size()));
    if (recNo == m_cursor + 1) return;
    DoEvent(BeforeScroll);
    ScrollTo(recNo - 1);
    m_bof = m_eof = false;
    DataEvent(TDataEvent::deDataSetScroll);
    DoEvent(AfterScroll);
}

int TDataSet::RecordCount() const
{
    return Active() ? int(m_view.size()) : 0;
}

// ---------------------------------------------------------------- editing

void TDataSet::CheckOperation(const std::function<void()> &op, const TDataSetErrorEvent &onError)
{
    // A handler that keeps answering "retry" is not followed for ever.
    for (int attempt = 0;; ++attempt) {
        try {
            op();
            return;
        } catch (EDatabaseError &e) {
            TDataAction action = TDataAction::daFail;
            if (onError) onError(this, e, action);
            if (action == TDataAction::daFail || attempt >= 100) throw;
            if (action == TDataAction::daAbort) Abort();
        }
    }
}

void TDataSet::CheckRequiredFields()
{
    for (TField *f : m_fields)
        if (f->Required() && !f->ReadOnly() && f->FieldKind() == TFieldKind::fkData && f->IsNull()) {
            f->FocusControl();
            DatabaseError(Fmt(SFieldRequired, f->DisplayName()));
        }
}

void TDataSet::BeginInsertAppend()
{
    CheckActive();
    CheckBrowseMode();
    if (!CanModify()) DatabaseError(QString::fromUtf8(SDataSetReadOnly));
    DoEvent(BeforeInsert);
    DoEvent(BeforeScroll);
}

void TDataSet::EndInsertAppend()
{
    FillBuffer(m_cur, nullptr);
    m_bof = m_eof = false;
    SetState(TDataSetState::dsInsert);
    try {
        DoEvent(OnNewRecord);
    } catch (...) {
        m_cursor = m_savedCursor;
        LoadCurrent();
        SetState(TDataSetState::dsBrowse);
        DataEvent(TDataEvent::deDataSetChange);
        throw;
    }
    m_modified = false;
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterInsert);
    DoEvent(AfterScroll);
}

void TDataSet::Insert()
{
    BeginInsertAppend();
    m_savedCursor = m_cursor;
    m_insertIndex = m_cursor < 0 ? 0 : m_cursor;
    EndInsertAppend();
}

void TDataSet::Append()
{
    BeginInsertAppend();
    m_savedCursor = m_cursor;
    m_insertIndex = int(m_view.size());
    EndInsertAppend();
}

void TDataSet::Edit()
{
    CheckActive();
    if (IsEditState(m_state)) return;
    if (m_view.isEmpty()) {
        Insert();
        return;
    }
    CheckBrowseMode();
    if (!CanModify()) DatabaseError(QString::fromUtf8(SDataSetReadOnly));
    DoEvent(BeforeEdit);
    CheckOperation([this] { InternalEdit(); }, OnEditError);
    LoadCurrent();
    SetState(TDataSetState::dsEdit);
    DataEvent(TDataEvent::deRecordChange);
    DoEvent(AfterEdit);
}

QList<Variant> TDataSet::InternalPost(const TRecord *, const QList<Variant> &values)
{
    return values;
}

void TDataSet::Post()
{
    CheckActive();
    UpdateRecord();
    if (!IsEditState(m_state)) return;
    DataEvent(TDataEvent::deCheckBrowseMode);
    DoEvent(BeforePost);
    const bool inserting = m_state == TDataSetState::dsInsert;
    CheckOperation([&] {
        CheckRequiredFields();
        const QList<Variant> kept = InternalPost(inserting ? nullptr : m_cur.Rec, m_cur.Data);
        if (inserting) {
            TRecord &rec = AddRecordValues(kept);
            PlaceRecordInView(&rec, m_insertIndex, true);
        } else {
            auto *rec = const_cast<TRecord *>(m_cur.Rec);
            NoteChange();
            rec->Values = kept;
            PlaceRecordInView(rec, m_cursor, false);
        }
    }, OnPostError);
    m_state = TDataSetState::dsBrowse; // the buffer is reloaded before the notification
    LoadCurrent();
    m_state = inserting ? TDataSetState::dsInsert : TDataSetState::dsEdit;
    SetState(TDataSetState::dsBrowse);
    if (!inserting) InternalEditEnded();
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterPost);
}

void TDataSet::Cancel()
{
    if (!IsEditState(m_state)) return;
    DataEvent(TDataEvent::deCheckBrowseMode);
    DoEvent(BeforeCancel);
    const bool scroll = m_state == TDataSetState::dsInsert;
    if (scroll) DoEvent(BeforeScroll);
    if (scroll) {
        m_cursor = m_view.isEmpty() ? -1 : std::clamp(m_savedCursor, 0, int(m_view.size()) - 1);
        m_bof = m_view.isEmpty();
        m_eof = m_view.isEmpty();
    }
    const TDataSetState was = m_state;
    m_state = TDataSetState::dsBrowse;
    LoadCurrent();
    m_state = was;
    SetState(TDataSetState::dsBrowse);
    if (was == TDataSetState::dsEdit) InternalEditEnded();
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterCancel);
    if (scroll) DoEvent(AfterScroll);
}

void TDataSet::Delete()
{
    CheckActive();
    if (m_state == TDataSetState::dsInsert || m_state == TDataSetState::dsSetKey) {
        Cancel();
        return;
    }
    if (m_view.isEmpty() || !m_cur.Rec) DatabaseError(QString::fromUtf8(SDataSetEmpty));
    if (!CanModify()) DatabaseError(QString::fromUtf8(SDataSetReadOnly));
    DataEvent(TDataEvent::deCheckBrowseMode);
    OnDeleteEnded = nullptr;
    auto endDelete = [this](bool deleted) {
        if (!OnDeleteEnded) return;
        const std::function<void(bool)> ended = std::move(OnDeleteEnded);
        OnDeleteEnded = nullptr;
        ended(deleted);
    };
    const int pos = m_cursor;
    try {
        DoEvent(BeforeDelete);
        DoEvent(BeforeScroll);
        CheckOperation([&] {
            const TRecord *rec = m_cur.Rec;
            InternalDelete(*rec);
            const qint64 id = rec->Id;
            NoteChange();
            m_view.removeAll(const_cast<TRecord *>(rec));
            m_viewPosValid = false;
            if (m_byIdValid) m_byId.remove(id);
            m_cur.Rec = nullptr;
            for (auto it = m_records.begin(); it != m_records.end(); ++it)
                if ((*it)->Id == id) {
                    m_records.erase(it);
                    break;
                }
            ViewChanged();
        }, OnDeleteError);
    } catch (...) {
        endDelete(false);
        throw;
    }
    endDelete(true);
    const int count = int(m_view.size());
    m_cursor = count == 0 ? -1 : std::min(pos, count - 1);
    m_eof = count == 0 || pos >= count;
    m_bof = count == 0;
    const TDataSetState was = m_state;
    m_state = TDataSetState::dsBrowse;
    LoadCurrent();
    m_state = was;
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterDelete);
    DoEvent(AfterScroll);
}

void TDataSet::AppendRecord(const QList<Variant> &values)
{
    Append();
    try {
        for (int i = 0; i < values.size() && i < m_fields.size(); ++i)
            if (m_fields[i]->FieldKind() == TFieldKind::fkData) m_fields[i]->SetValue(values[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TDataSet::InsertRecord(const QList<Variant> &values)
{
    Insert();
    try {
        for (int i = 0; i < values.size() && i < m_fields.size(); ++i)
            if (m_fields[i]->FieldKind() == TFieldKind::fkData) m_fields[i]->SetValue(values[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (IsEditState(m_state)) {
        UpdateRecord();
        if (m_modified) Post();
        else Cancel();
    } else if (m_state == TDataSetState::dsSetKey) {
        SetState(TDataSetState::dsBrowse);
    }
}

void TDataSet::UpdateRecord()
{
    if (!IsWriteState(m_state)) DatabaseError(QString::fromUtf8(SNotEditing));
    DataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeRefresh);
    InternalRefresh();
    NoteChange();
    RebuildView();
    LoadCurrent();
    if (m_view.isEmpty()) m_bof = m_eof = true;
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterRefresh);
}

// ---------------------------------------------------------------- searches

bool TDataSet::MatchesKey(const TRecord &rec, const QList<TField *> &fields, const QList<Variant> &values,
                          TLocateOptions options, TKeyConversions &converted)
{
    static const Variant kNull = Variant::null();
    const bool ci = options.testFlag(TLocateOption::loCaseInsensitive);
    const bool partial = options.testFlag(TLocateOption::loPartialKey);
    if (converted.size() < fields.size()) converted.resize(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        const Variant recValue = RecordFieldValue(rec, fields[i]);
        const Variant &key = i < values.size() ? values[i] : kNull;
        if (key.isNullOrEmpty() || recValue.isNullOrEmpty()) {
            if (key.isNullOrEmpty() != recValue.isNullOrEmpty()) return false;
            continue;
        }
        if (recValue.isText()) {
            const QString a = recValue.toString(), b = key.toString();
            const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (partial ? !a.startsWith(b, cs) : a.compare(b, cs) != 0) return false;
            continue;
        }
        std::optional<Variant> &native = converted[i];
        if (!native) native = fields[i]->ConvertValue(key);
        if (CompareValues(recValue, *native, ci) != 0) return false;
    }
    return true;
}

bool TDataSet::Locate(const QString &keyFields, const Variant &keyValues, TLocateOptions options)
{
    return LocateFrom(keyFields, keyValues, options, false);
}

bool TDataSet::LocateUnique(const QString &keyFields, const Variant &keyValues)
{
    return LocateFrom(keyFields, keyValues, {}, true);
}

bool TDataSet::LocateUnique(const QList<TField *> &fields, const Variant &keyValues)
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeScroll);
    return LocateIn(fields, KeyValueList(fields.size(), keyValues), {}, true);
}

bool TDataSet::LocateFirstLoaded()
{
    CheckActive();
    CheckBrowseMode();
    if (m_view.isEmpty() || m_records.empty() || m_view.first() != m_records.front().get()) return false;
    DoEvent(BeforeScroll);
    return Located(0);
}

bool TDataSet::Located(int index)
{
    ScrollTo(index);
    m_bof = m_eof = false;
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterScroll);
    return true;
}

QList<Variant> TDataSet::KeyValueList(qsizetype fieldCount, const Variant &keyValues)
{
    if (fieldCount == 1) return {keyValues.isArray() && keyValues.count() >= 1 ? keyValues[0] : keyValues};
    return keyValues.items();
}

bool TDataSet::LocateFrom(const QString &keyFields, const Variant &keyValues, TLocateOptions options, bool unique)
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeScroll);
    const QList<TField *> fields = GetFieldList(keyFields);
    return LocateIn(fields, KeyValueList(fields.size(), keyValues), options, unique);
}

bool TDataSet::LocateIn(const QList<TField *> &fields, const QList<Variant> &values, TLocateOptions options,
                        bool unique)
{
    TKeyConversions converted;
    if (unique && m_cursor >= 0)
        for (const int i : {m_cursor + 1, m_cursor, m_cursor - 1})
            if (i >= 0 && i < m_view.size() && MatchesKey(*m_view[i], fields, values, options, converted))
                return Located(i);
    for (int i = 0; i < m_view.size(); ++i)
        if (MatchesKey(*m_view[i], fields, values, options, converted)) return Located(i);
    return false;
}

Variant TDataSet::Lookup(const QString &keyFields, const Variant &keyValues, const QString &resultFields)
{
    CheckActive();
    const QList<TField *> fields = GetFieldList(keyFields);
    const QList<Variant> values = KeyValueList(fields.size(), keyValues);
    TKeyConversions converted;
    for (int i = 0; i < m_view.size(); ++i)
        if (MatchesKey(*m_view[i], fields, values, {}, converted)) {
            BeginReadRecord(i + 1);
            Variant result;
            try {
                result = FieldValues(resultFields);
            } catch (...) {
                EndReadRecord();
                throw;
            }
            EndReadRecord();
            return result;
        }
    return Variant::null();
}

// ---------------------------------------------------------------- bookmarks

namespace {

// A bookmark holds the row's id.
TBookmark IdBookmark(qint64 id)
{
    TBookmark b(int(sizeof(qint64)), '\0');
    qToLittleEndian<qint64>(id, b.data());
    return b;
}

} // namespace

qint64 TDataSet::BookmarkId(const TBookmark &b)
{
    if (b.size() != int(sizeof(qint64))) return 0;
    return qFromLittleEndian<qint64>(b.constData());
}

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || m_state == TDataSetState::dsInsert || !m_cur.Rec) return {};
    BookmarkTaken(*m_cur.Rec);
    return IdBookmark(m_cur.Rec->Id);
}

TBookmark TDataSet::BookmarkOfRecNo(int recNo) const
{
    if (!Active() || recNo < 1 || recNo > m_view.size()) return {};
    return IdBookmark(m_view[recNo - 1]->Id);
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    CheckActive();
    CheckBrowseMode();
    const qint64 id = BookmarkId(bookmark);
    int idx = ViewIndexOf(id);
    if (idx < 0 && id != 0 && !IdIndex().contains(id) && InternalGotoBookmark(id)) idx = ViewIndexOf(id);
    if (idx < 0) DatabaseError(QString::fromUtf8(SRecordNotFound));
    DoEvent(BeforeScroll);
    ScrollTo(idx);
    m_bof = m_eof = false;
    DataEvent(TDataEvent::deDataSetChange);
    DoEvent(AfterScroll);
}

bool TDataSet::BookmarkValid(const TBookmark &bookmark) const
{
    const qint64 id = BookmarkId(bookmark);
    if (!Active() || id == 0) return false;
    if (IdIndex().contains(id)) return ViewIndexOf(id) >= 0;
    return InternalBookmarkValid(id);
}

int TDataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    const qint64 x = BookmarkId(a), y = BookmarkId(b);
    if (x == 0 || y == 0) return x == y ? 0 : (x == 0 ? -1 : 1);
    if (x == y) return 0;
    const int i = ViewIndexOf(x), j = ViewIndexOf(y);
    if (i >= 0 && j >= 0) return i < j ? -1 : 1;
    return x < y ? -1 : 1;
}

// ---------------------------------------------------------------- filters

void TDataSet::ParseFilter()
{
    m_filterExpr.reset();
    if (!m_filterText.trimmed().isEmpty() && !m_fields.isEmpty())
        m_filterExpr = std::make_unique<TFilterExpression>(m_filterText, m_filterOptions, this);
}

void TDataSet::SetFilter(const QString &text)
{
    if (text == m_filterText) return;
    if (Active()) {
        CheckBrowseMode();
        auto expr = text.trimmed().isEmpty()
            ? nullptr : std::make_unique<TFilterExpression>(text, m_filterOptions, this);
        m_filterText = text;
        m_filterExpr = std::move(expr);
        if (m_filtered) ResetView();
    } else {
        m_filterText = text;
    }
}

void TDataSet::SetFiltered(bool on)
{
    if (on == m_filtered) return;
    m_filtered = on;
    if (Active()) ResetView();
}

void TDataSet::SetFilterOptions(TFilterOptions options)
{
    if (options == m_filterOptions) return;
    m_filterOptions = options;
    if (Active()) {
        ParseFilter();
        if (m_filtered) ResetView();
    }
}

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent &handler)
{
    m_onFilterRecord = handler;
    if (Active() && m_filtered) ResetView();
}

// ---------------------------------------------------------------- data sources and controls

void TDataSet::AddDataSource(TDataSource *source)
{
    if (!m_dataSources.contains(source)) m_dataSources.append(source);
}

void TDataSet::RemoveDataSource(TDataSource *source)
{
    m_dataSources.removeAll(source);
}

void TDataSet::DataEvent(TDataEvent event, TField *field)
{
    if (event == TDataEvent::deFieldChange && field) {
        if (field->FieldKind() == TFieldKind::fkData || field->FieldKind() == TFieldKind::fkInternalCalc)
            m_modified = true;
        if (m_state != TDataSetState::dsSetKey && m_autoCalcFields && m_active == &m_cur)
            CalculateFields(m_cur);
        field->Change();
    }
    if (ControlsDisabled() || m_dataSources.isEmpty()) return;
    const QList<TDataSource *> sources = m_dataSources;
    for (TDataSource *ds : sources) ds->DataEvent(event, field);
}

void TDataSet::DisableControls()
{
    if (m_disableCount == 0) m_disableState = m_state;
    ++m_disableCount;
}

void TDataSet::EnableControls()
{
    if (m_disableCount == 0) return;
    if (--m_disableCount > 0) return;
    if (m_disableState != m_state) DataEvent(TDataEvent::deUpdateState);
    if (m_disableState != TDataSetState::dsInactive && m_state != TDataSetState::dsInactive)
        DataEvent(TDataEvent::deDataSetChange);
}
