/*
 * Runs a data set's command on its connection's session, turns the result into field definitions
 * and in-memory records, and writes edits back as generated statements. InternalOpen is where the
 * ways of filling meet: rows copied from m_cloneSource, a result run beforehand and parked in
 * m_pendingResult, or a fresh execution of the bound text. It leaves the text and values behind
 * the rows in m_sourceText and m_sourceParams, which ReloadRows runs again. Definitions must be in
 * place before LoadResult, which fits values to them; KnownDefs saves making them anew for a
 * repeated statement. Edits go through TADOUpdateBuilder, and an update or delete that touches no
 * row is an error.
 */
#include "platform/db/ADODataSet.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ADOUpdates.h"
#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/server/NamedLock.h"
#include "platform/server/Server.h"
#include "platform/server/ServerTypes.h"
#include "platform/server/Session.h"

#include <QVarLengthArray>
#include <array>

using namespace DbConsts;

namespace {

// The data set's command time-out on its session while one of its statements runs.
class CommandTimeoutScope
{
public:
    CommandTimeoutScope(server::Session &session, int seconds)
        : m_session(session)
        , m_previous(session.commandTimeout())
    {
        // The session is shared by whatever uses the connection, so its former time-out was read
        // in the initialiser list before this line replaces it.
        m_session.setCommandTimeout(seconds);
    }
    // Being a destructor, this also puts the time-out back when the statement throws; otherwise
    // the next user of the session would inherit this data set's limit.
    ~CommandTimeoutScope() { m_session.setCommandTimeout(m_previous); }
    CommandTimeoutScope(const CommandTimeoutScope &) = delete;
    CommandTimeoutScope &operator=(const CommandTimeoutScope &) = delete;

private:
    server::Session &m_session;
    int m_previous;
};


// A column whose type the server does not declare (an expression) takes the type of its
// first value.
TFieldType TypeFromValues(const server::ResultSet &rs, int col)
{
    // Later values are not looked at once one has decided: a column holding NULL, 5, 2.5 becomes
    // ftInteger because of the 5.
    for (const auto &row : rs.rows) {
        const Variant &v = row.value(col);
        switch (v.type()) {
        case VarType::Empty: case VarType::Null: continue;
        case VarType::Byte: case VarType::SmallInt: case VarType::Integer: return TFieldType::ftInteger;
        case VarType::Int64: return TFieldType::ftLargeint;
        case VarType::Double: case VarType::Currency: case VarType::Decimal: return TFieldType::ftFloat;
        case VarType::Date: return TFieldType::ftDateTime;
        case VarType::Boolean: return TFieldType::ftBoolean;
        case VarType::Bytes: return TFieldType::ftBlob;
        default: return TFieldType::ftString;
        }
    }
    // Reached when there are no rows or when the column holds nothing but empty and null values.
    return TFieldType::ftString;
}

// Translates a server column into a field definition. An undeclared type is passed on as
// ftUnknown, which DefsOf takes as the sign to look at the values and CloneResultOf as the sign
// that it did.
TFieldDef DefFromColumn(const server::ColumnInfo &c, bool bcd)
{
    using server::SqlType;
    TFieldDef d;
    d.Name = c.name;
    d.BaseTable = c.baseTable;
    d.BaseColumn = c.baseColumn;
    d.BaseDatabase = c.baseDatabase;
    d.IsKey = c.isKey;
    d.IsIdentity = c.isIdentity;
    // The server supplies an identity value, so such a column must not be demanded from the user
    // even though it is not nullable; the next line makes it read-only too.
    d.Required = !c.nullable && !c.isIdentity;
    d.ReadOnly = c.isIdentity;
    d.Precision = c.precision;
    d.SqlTypeName = server::sqlTypeName(c.type);
    switch (c.type) {
    case SqlType::Char: case SqlType::VarChar:
        // A negative size stands for a text without a declared bound: size 20 gives an ftString of
        // 20, size -1 an ftMemo with Size 0. The wide types below follow the same rule.
        d.DataType = c.size < 0 ? TFieldType::ftMemo : TFieldType::ftString;
        d.Size = c.size < 0 ? 0 : c.size;
        break;
    case SqlType::NChar: case SqlType::NVarChar:
        d.DataType = c.size < 0 ? TFieldType::ftWideMemo : TFieldType::ftWideString;
        d.Size = c.size < 0 ? 0 : c.size;
        break;
    case SqlType::Text: d.DataType = TFieldType::ftMemo; break;
    case SqlType::NText: d.DataType = TFieldType::ftWideMemo; break;
    case SqlType::Bit: d.DataType = TFieldType::ftBoolean; break;
    case SqlType::TinyInt: d.DataType = TFieldType::ftWord; break;
    case SqlType::SmallInt: d.DataType = TFieldType::ftSmallint; break;
    case SqlType::Int: d.DataType = c.isIdentity ? TFieldType::ftAutoInc : TFieldType::ftInteger; break;
    case SqlType::BigInt: d.DataType = TFieldType::ftLargeint; break;
    case SqlType::Decimal: case SqlType::Numeric:
        if (!bcd) d.DataType = TFieldType::ftFloat;
        else {
            // Both limits must hold for ftBCD: precision 18 with scale 4 qualifies, while 19 with
            // 4 or 18 with 5 becomes ftFMTBcd. Size carries the scale here, not a length.
            d.DataType = c.precision <= 18 && c.scale <= 4 ? TFieldType::ftBCD : TFieldType::ftFMTBcd;
            d.Size = c.scale;
        }
        break;
    case SqlType::Money:
        d.DataType = bcd ? TFieldType::ftBCD : TFieldType::ftCurrency;
        d.Size = 4;
        break;
    case SqlType::Float: case SqlType::Real: d.DataType = TFieldType::ftFloat; break;
    case SqlType::DateTime: d.DataType = TFieldType::ftDateTime; break;
    case SqlType::Date: d.DataType = TFieldType::ftDate; break;
    case SqlType::Image: d.DataType = TFieldType::ftBlob; break;
    case SqlType::VarBinary: d.DataType = TFieldType::ftBlob; break;
    case SqlType::UniqueIdentifier: d.DataType = TFieldType::ftGuid; d.Size = 38; break;
    case SqlType::Unknown: d.DataType = TFieldType::ftUnknown; break;
    }
    return d;
}

// Field definitions made lately from results' columns (all of them, or the leading ones that
// are a row's when the last columns answer questions about the result). Every run of a
// statement hands out its translation's one list of columns, and a changed schema gives a new
// translation with a new list: a result whose columns are a list kept here (the same data,
// which the copy kept here holds alive) has its definitions made already. A column of no
// declared type (an expression, a NULL) is typed from the result's values: definitions with
// such columns serve a later result only when its values give every one of them the same type.
class KnownDefs
{
public:
    // `count`: the number of leading columns defined, -1 for all; `result`: the values the
    // columns of no declared type are typed from (without it, only definitions without such
    // columns are found).
    const TFieldDefs *find(const QList<server::ColumnInfo> &columns, bool bcd, int count,
                           const server::ResultSet *result = nullptr) const
    {
        // Empty lists may share one data address whatever they came from, so they cannot be told
        // apart by it. The pointer returned leads into the ring and holds until a later add()
        // overwrites the entry; callers copy the definitions at once.
        if (columns.isEmpty()) return nullptr;
        for (const Entry &e : m_entries)
            if (e.columns.constData() == columns.constData() && e.columns.size() == columns.size() && e.bcd == bcd
                && e.count == count && sameTypes(e, result))
                return &e.defs;
        return nullptr;
    }
    // `byValues`: the columns among `defs` typed from values.
    void add(const QList<server::ColumnInfo> &columns, bool bcd, int count, const TFieldDefs &defs,
             const QVarLengthArray<int, 4> &byValues = {})
    {
        if (columns.isEmpty() || columns.isDetached()) return; // a list of its own is not seen again
        // The slots are reused in a ring: the 65th addition replaces the first, which also lets go
        // of the column list that entry kept alive.
        m_entries[m_next] = Entry{columns, bcd, count, defs, byValues};
        m_next = (m_next + 1) % m_entries.size();
    }

private:
    struct Entry
    {
        // This copy shares the data of the list it was made from. As long as it exists the address
        // cannot be given to another list, which is what makes comparing addresses in find()
        // sound.
        QList<server::ColumnInfo> columns;
        bool bcd = false;
        int count = -1;
        TFieldDefs defs;
        // Indexes into defs. When empty, the definitions depend on the columns alone and fit
        // whatever rows a result brings.
        QVarLengthArray<int, 4> byValues;
    };
    // Types the value-dependent columns again from the new result. If an expression gave ftInteger
    // before and now yields only NULLs, it types as ftString, the entry is passed over, and DefsOf
    // adds a second one beside it.
    static bool sameTypes(const Entry &e, const server::ResultSet *result)
    {
        if (e.byValues.isEmpty()) return true;
        if (!result) return false;
        for (int i : e.byValues)
            if (TypeFromValues(*result, i) != e.defs[i].DataType) return false;
        return true;
    }
    std::array<Entry, 64> m_entries;
    size_t m_next = 0;
};

// One store per thread, so it needs no lock; definitions made on one thread are made again on
// another.
KnownDefs &knownDefs()
{
    thread_local KnownDefs known;
    return known;
}

// Builds the text by which ReloadRows recognises a row. The separator after every key value keeps
// neighbours apart: "a","bc" and "ab","c" would otherwise both read "abc". Without key columns the
// text is empty for every row, so it is of use only when a key exists.
QString KeyText(const TFieldDefs &defs, const QList<Variant> &values)
{
    QString key;
    for (int i = 0; i < defs.Count(); ++i)
        if (defs[i].IsKey) key += values.value(i).debugText() + QLatin1Char('\x1f');
    return key;
}

} // namespace

// A result already fetched for a clone, on its way from RunForClone through AdoptResult to
// InternalOpen. It lets the statement fail, or its rows be turned down, before the receiving data
// set is closed.
struct TCustomADODataSet::PendingResult
{
    // Used up by the load: LoadResult moves the rows out of it.
    server::ResultSet Result;
    QString Text;
    QHash<QString, Variant> Params;
    // The source's limit, applied by InternalOpen in place of the receiver's own; zero means all
    // rows.
    int MaxRecords = 0;
    TFieldDefs Defs;          // made from Result's columns once they were checked
    bool DefsKnown = false;
};

TCustomADODataSet::TCustomADODataSet(QObject *owner) : TDataSet(owner) {}

TCustomADODataSet::TCustomADODataSet(QObject *owner, bool enableBCD) : TDataSet(owner), m_enableBCD(enableBCD) {}

TCustomADODataSet::~TCustomADODataSet()
{
    // An owned connection is still alive here, since members are destroyed after this body, so it
    // can be told as well.
    if (TADOConnection *c = Connection()) c->UnregisterDataSet(this);
}

TADOConnection *TCustomADODataSet::Connection() const
{
    // The setters keep at most one of the two: taking a shared connection drops the owned one, and
    // a connection string drops the shared one.
    return m_connection ? m_connection.data() : m_ownConnection.get();
}

void TCustomADODataSet::SetConnection(TADOConnection *connection)
{
    // The second test matters when null is passed while an owned connection exists: m_connection
    // is null too, yet the owned connection still has to go.
    if (connection == m_connection && !m_ownConnection) return;
    // Closing comes first, while the old connection can still be reached. The new one learns of
    // this data set on opening, not here.
    Close();
    if (TADOConnection *c = Connection()) c->UnregisterDataSet(this);
    m_ownConnection.reset();
    m_connection = connection;
}

QString TCustomADODataSet::ConnectionString() const
{
    return m_ownConnection ? m_ownConnection->ConnectionString() : QString();
}

void TCustomADODataSet::SetConnectionString(const QString &text)
{
    Close();
    if (TADOConnection *c = Connection()) c->UnregisterDataSet(this);
    m_connection = nullptr;
    m_ownConnection.reset();
    // An empty string leaves the data set without a connection; opening it then fails with
    // SMissingConnection.
    if (text.isEmpty()) return;
    m_ownConnection = std::make_unique<TADOConnection>();
    m_ownConnection->SetConnectionString(text);
}

void TCustomADODataSet::ConnectionDestroyed()
{
    m_connection = nullptr;
}

void TCustomADODataSet::SetCommandText(const QString &text)
{
    if (Active()) Close();
    m_commandText = text;
    // With m_paramCheck off the parameter list stays as the caller built it, and the caller must
    // keep it in step with the text.
    if (m_paramCheck) m_parameters.ParseSQL(text);
}

QString TCustomADODataSet::StatementText() const
{
    // For the table kinds the command text is a table name and goes in as written, so "orders"
    // runs as "SELECT * FROM orders".
    if (m_commandType == TCommandType::cmdTable || m_commandType == TCommandType::cmdTableDirect)
        return QStringLiteral("SELECT * FROM ") + m_commandText;
    return m_commandText;
}

bool TCustomADODataSet::GetCanModify() const
{
    return m_lockType != TLockType::ltReadOnly;
}

void TCustomADODataSet::InternalOpen()
{
    // Filled by Clone: definitions and values are copied from the source's records without a trip
    // to the server. The pointer is cleared first, so a later Open runs this data set's own
    // command. The source's text and parameters come along so that ReloadRows can fetch the same
    // rows.
    if (m_cloneSource) {
        TCustomADODataSet *source = m_cloneSource;
        m_cloneSource = nullptr;
        FieldDefs() = source->FieldDefs();
        m_sourceText = source->m_sourceText;
        m_sourceParams = source->m_sourceParams;
        for (const auto &rec : source->Records()) AddRecordValues(rec->Values);
        return;
    }
    if (m_pendingResult) {
        // Taken into a local so that the result serves one opening and is freed on return, also
        // when loading throws.
        const std::unique_ptr<PendingResult> pending = std::move(m_pendingResult);
        m_sourceText = pending->Text;
        m_sourceParams = pending->Params;
        if (pending->DefsKnown) FieldDefs() = std::move(pending->Defs);
        else DefineFields(pending->Result);
        LoadResult(pending->Result, pending->MaxRecords);
        return;
    }
    TADOConnection *c = Connection();
    if (!c) DatabaseError(QString::fromUtf8(SMissingConnection));
    if (StatementText().trimmed().isEmpty())
        throw EOleException(QStringLiteral("Command text was not set for the command object."));
    // Registered before anything runs, so that a connection being closed knows this data set has
    // to be closed first.
    c->RegisterDataSet(this);
    const TBoundStatement bound = m_parameters.Bind(StatementText());
    // Kept as bound now: changing a parameter while the data set is open does not alter what
    // ReloadRows runs.
    m_sourceText = bound.Text;
    m_sourceParams = bound.Values;
    server::ResultSet result;
    RunOnServer([&] {
        // Session() may have to open the connection, which is why it is called inside RunOnServer:
        // a failed connect is reported like a failed statement. The limit is the data set's own
        // time-out, not the connection's.
        const CommandTimeoutScope limit(c->Session(), m_commandTimeout);
        server::ExecResult r = c->Session().execute(m_sourceText, m_sourceParams);
        if (r.resultSets.isEmpty()) DatabaseError(QStringLiteral("CommandText does not return a result set"));
        // A batch may return several result sets; the first one becomes the rows and the others
        // are dropped.
        result = std::move(r.resultSets.first());
    });
    DefineFields(result);
    LoadResult(result, m_maxRecords);
}

void TCustomADODataSet::DefineFields(const server::ResultSet &result)
{
    FieldDefs() = DefsOf(result, m_enableBCD);
}

TFieldDefs TCustomADODataSet::DefsOf(const server::ResultSet &result, bool enableBCD)
{
    // The result goes along because definitions with columns typed from values are reused only if
    // its values give the same types.
    if (const TFieldDefs *known = knownDefs().find(result.columns, enableBCD, -1, &result)) return *known;
    TFieldDefs defs;
    QVarLengthArray<int, 4> byValues;
    for (int i = 0; i < result.columns.size(); ++i) {
        TFieldDef d = DefFromColumn(result.columns[i], enableBCD);
        if (d.DataType == TFieldType::ftUnknown) {
            d.DataType = TypeFromValues(result, i);
            byValues.append(i);
        }
        // Numbered by position from 1, so an unnamed third column is called COLUMN3.
        if (d.Name.isEmpty()) d.Name = QStringLiteral("COLUMN%1").arg(i + 1);
        const QString base = d.Name;
        // Field names must be unique within the list. The suffix goes on the base name and counts
        // up past names already taken: ID, ID_1, ID gives ID, ID_1, ID_2.
        for (int n = 1; defs.IndexOf(d.Name) >= 0; ++n) d.Name = base + QStringLiteral("_%1").arg(n);
        defs.Append(d);
    }
    knownDefs().add(result.columns, enableBCD, -1, defs, byValues);
    return defs;
}

void TCustomADODataSet::LoadResult(server::ResultSet &result, int maxRecords)
{
    // Each row the server handed over becomes a record as it is (the record takes the row's
    // values over); only a value that is not in its field's stored form is replaced.
    // Read only: the definitions may be shared with the data set the rows were cloned from.
    const TFieldDefs &defs = FieldDefs();
    const int columns = defs.Count();
    // Which kinds of value each column keeps as they come, asked once a load rather than once
    // a value, and only for the kinds that come (-1: not asked yet).
    constexpr int kKinds = int(VarType::Array) + 1;
    std::array<signed char, kKinds> unknown;
    unknown.fill(-1);
    // One row of answers per column, indexed by the value's VarType. The table takes Array for the
    // highest kind; a kind numbered above it would index past the end.
    QVarLengthArray<std::array<signed char, kKinds>, 32> stored(columns, unknown);
    int count = 0;
    for (auto &row : result.rows) {
        // The counter moves only when a limit is set. With a limit of 2 the rows see 0 and 1 and
        // pass, and the third sees 2 and ends the loop.
        if (maxRecords > 0 && count++ >= maxRecords) break;
        QList<Variant> values = std::move(row);
        // Columns past the fields (answers about the result, CloneResultOf) are not the row's.
        if (values.size() > columns) values.resize(columns);
        // A row shorter than the definitions is loaded as it is, without reading past its end.
        const int n = std::min(columns, int(values.size()));
        for (int c = 0; c < n; ++c) {
            const Variant &v = std::as_const(values).at(c);
            signed char &keeps = stored[c][int(v.type())];
            // Asked at the first value of this kind in this column; later ones read the stored 0
            // or 1.
            if (keeps < 0) keeps = IsStoredTypeFor(defs[c].DataType, v.type()) ? 1 : 0;
            if (!keeps) values[c] = NormalizeValue(c, v);
        }
        AddRecordValues(std::move(values));
    }
}

// Runs the kept statement again and swaps the records. The query comes before ClearRecords, so if
// it fails the old rows are still there.
void TCustomADODataSet::ReloadRows()
{
    TADOConnection *c = Connection();
    if (!c) DatabaseError(QString::fromUtf8(SMissingConnection));
    server::ResultSet result;
    RunOnServer([&] {
        server::ExecResult r = c->Session().execute(m_sourceText, m_sourceParams);
        if (r.resultSets.isEmpty()) DatabaseError(QStringLiteral("CommandText does not return a result set"));
        result = std::move(r.resultSets.first());
    });
    // rows keep their bookmarks: by key when the columns have one, else by place
    bool hasKey = false;
    const TFieldDefs &defs = FieldDefs();
    for (int i = 0; i < defs.Count(); ++i) hasKey = hasKey || defs[i].IsKey;
    QHash<QString, qint64> idByKey;
    // Ids and keys must be collected now, because ClearRecords below drops the records they are
    // read from.
    const QList<qint64> oldIds = RecordIds();
    if (hasKey)
        for (const auto &rec : Records()) idByKey.insert(KeyText(FieldDefs(), rec->Values), rec->Id);
    ClearRecords();
    LoadResult(result, m_maxRecords);
    // A new row without an old counterpart gets 0. If keys 1, 2, 3 had ids 10, 11, 12 and the
    // reload brings keys 2, 3, 4, the list is 11, 12, 0; without a key the first row simply takes
    // the first old id, and so on.
    QList<qint64> ids;
    // Rows read where none was held before take new bookmarks: their keys are not written out.
    for (int i = 0; i < int(Records().size()); ++i)
        ids << (!hasKey              ? oldIds.value(i, 0)
                : idByKey.isEmpty() ? 0
                                    : idByKey.value(KeyText(FieldDefs(), Records()[i]->Values), 0));
    ReassignRecordIds(ids);
    RowsReloaded();
}

void TCustomADODataSet::InternalClose()
{
    // A data set closed in the middle of an edit must not go on holding its row against others.
    m_rowLock.reset();
}

// Names the row for the lock, so data sets contend when they arrive at the same text. Table
// "orders" with key 7 gives "ORDERS|7"; without key columns all the values are joined instead. The
// table is the first base table among the columns, or the command text if none has one.
QString TCustomADODataSet::RowLockName() const
{
    const TRecord *record = CurrentRecord();
    QString table;
    QStringList key, all;
    for (int i = 0; i < FieldDefs().Count(); ++i) {
        const TFieldDef &d = FieldDefs()[i];
        if (table.isEmpty()) table = d.BaseTable;
        const QString value = record ? record->Values.value(i).toString() : QString();
        all << value;
        if (d.IsKey) key << value;
    }
    if (table.isEmpty()) table = CommandText();
    return table.toUpper() + u'|' + (key.isEmpty() ? all : key).join(u'|');
}

void TCustomADODataSet::InternalEdit()
{
    // Just the pessimistic lock type with a server-side cursor locks at the start of an edit.
    // Otherwise a clash shows when posting, as an update that finds no row.
    if (m_lockType != TLockType::ltPessimistic || m_cursorLocation != TCursorLocation::clUseServer) return;
    TADOConnection *c = Connection();
    if (!c) DatabaseError(QString::fromUtf8(SMissingConnection));
    // Gives up a lock left from an earlier edit before asking for the next, so that this data set
    // holds at most one.
    m_rowLock.reset();
    const int timeout = c->CommandTimeout();
    RunOnServer([&] {
        server::Session &session = c->Session();
        // The wait follows the connection's time-out, turned from seconds into milliseconds: 30
        // becomes 30000. Zero or less is passed as -1 rather than as a wait of no length.
        m_rowLock = server::NamedLock::acquire(session.server(), session.currentDatabase(), RowLockName(),
                                               timeout <= 0 ? -1 : timeout * 1000);
    });
    // An empty result means the lock was not obtained; throwing here keeps the edit from
    // beginning.
    if (!m_rowLock) throw EOleException(QStringLiteral("Lock request time out period exceeded."));
}

void TCustomADODataSet::InternalEditEnded()
{
    m_rowLock.reset();
}

void TCustomADODataSet::InternalRefresh()
{
    ReloadRows();
}

void TCustomADODataSet::Requery()
{
    CheckActive();
    CheckBrowseMode();
    // Repeats the statement with the values bound at opening; new parameter values take effect
    // after closing and opening again. The view is rebuilt after the reload because the records it
    // was built on have been replaced.
    ReloadRows();
    RebuildView();
    First();
}

void TCustomADODataSet::Clone(TCustomADODataSet *source, TLockType lockType)
{
    // Checked before Close, so a refused clone leaves this data set as it was.
    if (!source || !source->Active()) DatabaseError(QString::fromUtf8(SDataSetClosed));
    Close();
    // A connection this data set already has is kept; the source's is borrowed only when there is
    // none.
    if (!Connection()) m_connection = source->Connection();
    if (TADOConnection *c = Connection()) c->RegisterDataSet(this);
    m_enableBCD = source->m_enableBCD;
    m_lockType = lockType == TLockType::ltUnspecified ? source->m_lockType : lockType;
    m_cloneSource = source;
    try {
        Open();
    } catch (...) {
        // Open may fail before InternalOpen has cleared the pointer. Left set, it would make the
        // next Open copy from a source that may be gone by then.
        m_cloneSource = nullptr;
        throw;
    }
}

// Unlike Clone, this runs the source's command anew, so the source need not be open and its
// records are not touched.
void TCustomADODataSet::CloneResultOf(TCustomADODataSet *source, TLockType lockType)
{
    AdoptResult(source, RunForClone(source), lockType);
}

bool TCustomADODataSet::CloneResultOf(TCustomADODataSet *source, const TResultCheck &check, TLockType lockType)
{
    return CloneResultOf(source, check, 0, lockType);
}

bool TCustomADODataSet::CloneResultOf(TCustomADODataSet *source, const TResultCheck &check, int answers,
                                      TLockType lockType)
{
    std::unique_ptr<PendingResult> pending = RunForClone(source);
    // Made before the check, which reads them, and with the source's BCD setting, since
    // AdoptResult gives this data set the same one.
    pending->Defs = DefsOf(pending->Result, source->m_enableBCD);
    pending->DefsKnown = true;
    // When the check refuses, this data set keeps its rows and state, but the statement has been
    // run all the same.
    if (!check(pending->Defs, pending->Result.rows)) return false;
    // The answers are the last columns and must not outnumber the columns. With 12 columns and 2
    // answers, 10 definitions remain and LoadResult cuts every row to 10 values.
    if (answers > 0) {
        // The rows lose the answers' values as they are loaded (LoadResult keeps one value a field).
        const int count = pending->Defs.Count() - answers;
        const QList<server::ColumnInfo> &columns = pending->Result.columns;
        const server::ResultSet &values = pending->Result;
        if (const TFieldDefs *known = knownDefs().find(columns, source->m_enableBCD, count, &values)) {
            pending->Defs = *known;
        } else {
            TFieldDefs kept;
            QVarLengthArray<int, 4> byValues;
            for (int i = 0; i < count; ++i) {
                kept.Append(pending->Defs[i]);
                // The definitions already carry the type found in the values, so the column itself
                // is asked again whether it declared one.
                if (i < columns.size() && DefFromColumn(columns[i], source->m_enableBCD).DataType == TFieldType::ftUnknown)
                    byValues.append(i);
            }
            pending->Defs = std::move(kept);
            // The shortened definitions are remembered only if the full ones for this list are.
            if (knownDefs().find(columns, source->m_enableBCD, -1, &values))
                knownDefs().add(columns, source->m_enableBCD, count, pending->Defs, byValues);
        }
    }
    AdoptResult(source, std::move(pending), lockType);
    return true;
}

std::unique_ptr<TCustomADODataSet::PendingResult> TCustomADODataSet::RunForClone(TCustomADODataSet *source)
{
    if (!source) DatabaseError(QString::fromUtf8(SDataSetClosed));
    TADOConnection *c = source->Connection();
    if (!c) DatabaseError(QString::fromUtf8(SMissingConnection));
    if (source->StatementText().trimmed().isEmpty())
        throw EOleException(QStringLiteral("Command text was not set for the command object."));
    // Text, parameters and connection are all the source's; the data set that receives the rows
    // plays no part yet.
    const TBoundStatement bound = source->m_parameters.Bind(source->StatementText());
    auto pending = std::make_unique<PendingResult>();
    const auto run = [&] {
        server::ExecResult r = c->Session().execute(bound.Text, bound.Values);
        if (r.resultSets.isEmpty()) DatabaseError(QStringLiteral("CommandText does not return a result set"));
        pending->Result = std::move(r.resultSets.first());
    };
    // Handed by reference: its captures are not copied onto the heap.
    RunOnServer(std::ref(run));
    // These become the receiver's m_sourceText and m_sourceParams, so it can refresh itself
    // without the source.
    pending->Text = bound.Text;
    pending->Params = bound.Values;
    pending->MaxRecords = source->m_maxRecords;
    return pending;
}

void TCustomADODataSet::AdoptResult(TCustomADODataSet *source, std::unique_ptr<PendingResult> pending,
                                    TLockType lockType)
{
    // The statement has run: when it failed, nothing here has changed.
    Close();
    if (!Connection()) m_connection = source->Connection();
    if (TADOConnection *own = Connection()) own->RegisterDataSet(this);
    m_enableBCD = source->m_enableBCD;
    m_lockType = lockType == TLockType::ltUnspecified ? source->m_lockType : lockType;
    // Set after Close and just before Open, whose InternalOpen takes it instead of running a
    // command.
    m_pendingResult = std::move(pending);
    try {
        Open();
    } catch (...) {
        m_pendingResult.reset();
        throw;
    }
    // Normally already taken by InternalOpen; cleared in case Open returned without getting there,
    // so that a later Open does not load it.
    m_pendingResult.reset();
}

// Writes one row: an insert when record is null, otherwise an update from the record's values to
// the new ones. Returns the values the record should hold, which differ from those given only in a
// new identity.
QList<Variant> TCustomADODataSet::InternalPost(const TRecord *record, const QList<Variant> &values)
{
    TADOConnection *c = Connection();
    if (!c) DatabaseError(QString::fromUtf8(SMissingConnection));
    QList<Variant> kept = values;
    RunOnServer([&] {
        server::Session &session = c->Session();
        const TADOUpdateBuilder builder(FieldDefs(), session.currentDatabase());
        // Filled for inserts only: it tells the builder which fields were given a value, as
        // opposed to left alone.
        QList<bool> assigned;
        if (!record)
            for (int i = 0; i < values.size(); ++i) assigned << FieldAssigned(i);
        const TUpdateStatement st = record ? builder.Update(record->Values, values) : builder.Insert(values, assigned);
        // No statement means there is nothing to write, and the values go back as they came.
        if (st.Empty()) return;
        m_rowsAffected = int(session.execute(st.Sql, st.Params).rowsAffected);
        // The row could not be found by its earlier values: it was deleted or changed since it was
        // read.
        if (record && m_rowsAffected == 0) throw EOleException(QString::fromUtf8(SRowNotLocated));
        // The identity must be asked of the same session right after the insert, before another
        // one replaces it. If the server numbers the row 42, the value kept becomes 42 in the
        // field's stored form.
        if (!record && builder.IdentityColumn() >= 0)
            kept[builder.IdentityColumn()] = NormalizeValue(builder.IdentityColumn(), Variant(session.lastIdentity()));
    });
    return kept;
}

void TCustomADODataSet::InternalDelete(const TRecord &record)
{
    TADOConnection *c = Connection();
    if (!c) DatabaseError(QString::fromUtf8(SMissingConnection));
    RunOnServer([&] {
        server::Session &session = c->Session();
        const TUpdateStatement st = TADOUpdateBuilder(FieldDefs(), session.currentDatabase()).Delete(record.Values);
        m_rowsAffected = int(session.execute(st.Sql, st.Params).rowsAffected);
        if (m_rowsAffected == 0) throw EOleException(QString::fromUtf8(SRowNotLocated));
    });
}

// Writes a list of changes in the order given, all or none when the transaction is its own. The
// definitions are the caller's and need not be this data set's fields.
void TCustomADODataSet::ApplyChanges(const TFieldDefs &defs, const QList<TRecordChange> &changes)
{
    if (changes.isEmpty()) return;
    TADOConnection *c = Connection();
    if (!c) DatabaseError(QString::fromUtf8(SMissingConnection));
    // Inside a transaction already open the changes join it, and committing or undoing them is
    // left to whoever began it.
    const bool propia = !c->InTransaction();
    if (propia) c->BeginTrans();
    try {
        RunOnServer([&] {
            server::Session &session = c->Session();
            const TADOUpdateBuilder builder(defs, session.currentDatabase());
            for (const TRecordChange &cambio : changes) {
                TUpdateStatement st;
                switch (cambio.Kind) {
                case TRecordChange::TKind::Insert:
                    st = builder.Insert(cambio.Values);
                    break;
                case TRecordChange::TKind::Modify:
                    st = builder.Update(cambio.Original, cambio.Values);
                    break;
                case TRecordChange::TKind::Delete:
                    st = builder.Delete(cambio.Original);
                    break;
                }
                // A change that yields no statement is passed over and not counted as a row that
                // was not found.
                if (st.Empty()) continue;
                const qint64 filas = session.execute(st.Sql, st.Params).rowsAffected;
                // Inserts have no earlier row to find, so they are exempt. If the third of three
                // changes finds no row, the exception also undoes the first two when the
                // transaction was begun here.
                if (cambio.Kind != TRecordChange::TKind::Insert && filas == 0)
                    throw EOleException(QString::fromUtf8(SRowNotLocated));
            }
        });
    } catch (...) {
        if (propia) c->RollbackTrans();
        throw;
    }
    if (propia) c->CommitTrans();
}

// Executes the command in full, with whatever effects it has, but keeps no rows and leaves an open
// data set's records and kept statement alone. A result set without rows gives false; no result
// set at all is an error.
bool TCustomADODataSet::CommandReturnsRows()
{
    TADOConnection *c = Connection();
    if (!c) DatabaseError(QString::fromUtf8(SMissingConnection));
    if (StatementText().trimmed().isEmpty())
        throw EOleException(QStringLiteral("Command text was not set for the command object."));
    const TBoundStatement bound = m_parameters.Bind(StatementText());
    bool rows = false;
    RunOnServer([&] {
        const server::ExecResult r = c->Session().execute(bound.Text, bound.Values);
        if (r.resultSets.isEmpty()) DatabaseError(QStringLiteral("CommandText does not return a result set"));
        rows = !r.resultSets.first().rows.isEmpty();
    });
    return rows;
}

int TCustomADODataSet::ExecuteCommand()
{
    TADOConnection *c = Connection();
    if (!c) DatabaseError(QString::fromUtf8(SMissingConnection));
    if (StatementText().trimmed().isEmpty())
        throw EOleException(QStringLiteral("Command text was not set for the command object."));
    const TBoundStatement bound = m_parameters.Bind(StatementText());
    RunOnServer([&] {
        const CommandTimeoutScope limit(c->Session(), m_commandTimeout);
        // Result sets are ignored here, so a command that returns none is fine. The kept source
        // statement is not replaced, and a later reload still repeats the one that filled the
        // rows.
        m_rowsAffected = int(c->Session().execute(bound.Text, bound.Values).rowsAffected);
    });
    return m_rowsAffected;
}

QStringList TADOQuery::SQL() const
{
    // Lines given through SetSQL come back exactly as given, even if one of them contains a line
    // break; splitting the joined text would not restore that.
    if (!m_sqlFromText) return m_sql;
    // Splitting at the line feed and then dropping a trailing carriage return accepts both line
    // endings: "a\r\nb" and "a\nb" both give "a" and "b".
    QStringList lines = CommandText().split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

void TADOQuery::SetSQL(const QStringList &lines)
{
    m_sql = lines;
    m_sqlFromText = false;
    SetCommandText(lines.join(QStringLiteral("\r\n")));
}

void TADOQuery::SetSQLText(const QString &text)
{
    m_sql.clear();
    // The text is stored unsplit; SQL() makes lines from it when asked, so setting it costs no
    // splitting.
    m_sqlFromText = true;
    SetCommandText(text);
}

int TADOQuery::ExecSQL()
{
    return ExecuteCommand();
}

TADOTable::TADOTable(QObject *owner) : TCustomADODataSet(owner)
{
    // With this type the command text is read as a table name, from which StatementText makes the
    // SELECT.
    SetCommandType(TCommandType::cmdTable);
}

TADOTable::TADOTable(QObject *owner, bool enableBCD) : TCustomADODataSet(owner, enableBCD)
{
    SetCommandType(TCommandType::cmdTable);
}
