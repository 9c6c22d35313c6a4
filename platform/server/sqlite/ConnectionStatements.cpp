#include "platform/server/sqlite/ConnectionStatements.h"

#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace server::sqlite {

struct CachedStatement::Slot
{
    sqlite3_stmt *stmt = nullptr;
    bool inUse = false;
    const std::string *text = nullptr; // the key it is kept under
};

namespace {

struct TextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Data by key. A function called once per row asks for the same few keys again and again, each
// from its own static string: the keys asked for last are found by their address, their text
// compared, before any text is hashed.
class KeyedData
{
public:
    std::shared_ptr<void> &get(const char *key, const std::function<std::shared_ptr<void>()> &make)
    {
        for (const Hit &h : m_hits)
            if (h.key == key && *h.text == key) return *h.value;
        auto it = m_byText.find(std::string_view(key));
        if (it == m_byText.end()) it = m_byText.emplace(key, make()).first;
        // The map's elements stay where they are until it is cleared.
        m_hits[m_next] = {key, &it->first, &it->second};
        m_next = (m_next + 1) % m_hits.size();
        return it->second;
    }
    void clear()
    {
        m_byText.clear();
        m_hits = {};
    }

private:
    struct Hit
    {
        const char *key = nullptr;
        const std::string *text = nullptr;
        std::shared_ptr<void> *value = nullptr;
    };
    std::unordered_map<std::string, std::shared_ptr<void>, TextHash, std::equal_to<>> m_byText;
    std::array<Hit, 4> m_hits{};
    size_t m_next = 0;
};

// A table whose rows the connection follows for data read from them (tableRowData).
struct FollowedTable
{
    std::string name;
    std::uint64_t changes = 0;     // rows of it this connection changed
    bool inTransaction = false;    // changed within the write transaction last open
};

// Data read from some tables, and the state it was read in.
struct TableRows
{
    std::shared_ptr<void> data;
    qint64 schema = -1, dataVersion = -1;
    // The read snapshot it was last found good in (readSnapshot; -1 outside one): within the
    // same one no commit can have come between.
    qint64 snapshot = -1;
    std::vector<std::uint64_t> changes; // of its tables, in their order
};

// What is kept for one connection. It always holds `version`, so the handle cannot be freed
// (and its address reused by another connection) while the entry exists.
struct Entry
{
    sqlite3_stmt *version = nullptr; // PRAGMA schema_version
    sqlite3_stmt *dataVersion = nullptr; // PRAGMA data_version, prepared on first use
    // By SQL text, looked up without copying the caller's text. The map's elements stay where
    // they are while others are added, so a statement in use holds its own.
    std::unordered_map<std::string, CachedStatement::Slot, TextHash, std::equal_to<>> statements;
    KeyedData data;
    qint64 dataGeneration = -1;
    // Rows' data, and the state it was read in: schema generation, data version, changes.
    KeyedData rows;
    qint64 rowsState[3] = {-1, -1, -1};
    // The schema generation last read, and the read transaction's data version it was read in.
    qint64 schemaSnapshot = -1, schemaAtSnapshot = -1;
    // The schema versions held (heldSchemaVersion), by lower-case schema name, good while
    // `transactionsEnded` is still `heldAt`; the count moves through the connection's commit
    // and rollback hooks, set with the first hold.
    int holds = 0;
    bool hooked = false;
    std::uint64_t transactionsEnded = 0, heldAt = 0;
    QHash<QString, qint64> held;
    // The pre-update hook's followers, the tables followed for tableRowData and its data.
    bool preupdateHooked = false;
    std::vector<std::pair<void *, RowChange>> rowFollowers;
    std::vector<FollowedTable> followedTables;
    std::unordered_map<std::string, TableRows, TextHash, std::equal_to<>> tableRows;
    sqlite3_stmt *pragmaDataVersion = nullptr;

    ~Entry()
    {
        for (auto &s : statements) sqlite3_finalize(s.second.stmt);
        sqlite3_finalize(pragmaDataVersion);
        sqlite3_finalize(dataVersion);
        sqlite3_finalize(version);
    }
};

std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

std::unordered_map<sqlite3 *, std::unique_ptr<Entry>> &registry()
{
    static std::unordered_map<sqlite3 *, std::unique_ptr<Entry>> r;
    return r;
}

// Moves each time an entry leaves the registry.
std::atomic<std::uint64_t> &registryGeneration()
{
    static std::atomic<std::uint64_t> g{0};
    return g;
}

// The entry the thread found last, good while no entry has left the registry since: server
// functions called for every row of a statement ask for their connection's entry each time.
struct LastEntry
{
    sqlite3 *db = nullptr;
    Entry *entry = nullptr;
    std::uint64_t generation = 0;
};
thread_local LastEntry t_lastEntry;

Entry *lastEntryOf(sqlite3 *db, std::uint64_t generation)
{
    const LastEntry &l = t_lastEntry;
    return l.entry && l.db == db && l.generation == generation ? l.entry : nullptr;
}

// The entry of `db` if it has one.
Entry *findEntry(sqlite3 *db)
{
    const std::uint64_t g = registryGeneration().load(std::memory_order_acquire);
    if (Entry *e = lastEntryOf(db, g)) return e;
    std::lock_guard lock(registryMutex());
    auto it = registry().find(db);
    if (it == registry().end()) return nullptr;
    t_lastEntry = {db, it->second.get(), g};
    return it->second.get();
}

// The entry of `db`, created on first use; null when even the generation does not prepare.
// A connection is used by one thread at a time, so only the registry itself is locked.
Entry *entryOf(sqlite3 *db)
{
    const std::uint64_t g = registryGeneration().load(std::memory_order_acquire);
    if (Entry *e = lastEntryOf(db, g)) return e;
    std::lock_guard lock(registryMutex());
    auto &r = registry();
    auto it = r.find(db);
    if (it != r.end()) {
        t_lastEntry = {db, it->second.get(), g};
        return it->second.get();
    }
    sqlite3_stmt *version = nullptr;
    if (sqlite3_prepare_v3(db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &version, nullptr) != SQLITE_OK
        || !version) {
        sqlite3_finalize(version);
        return nullptr;
    }
    auto entry = std::make_unique<Entry>();
    entry->version = version;
    Entry *e = r.emplace(db, std::move(entry)).first->second.get();
    t_lastEntry = {db, e, g};
    return e;
}

} // namespace

CachedStatement::CachedStatement(sqlite3 *db, const char *sql) : m_db(db)
{
    const std::string_view text(sql);
    Entry *e = entryOf(db);
    auto it = e ? e->statements.find(text) : decltype(e->statements)::iterator();
    const bool known = e && it != e->statements.end();
    if (known && !it->second.inUse) {
        it->second.inUse = true;
        m_slot = &it->second;
        m_stmt = it->second.stmt;
        m_kept = true;
        return;
    }
    sqlite3_stmt *stmt = nullptr;
    const bool own = !e || known;
    if (sqlite3_prepare_v3(db, sql, -1, own ? 0 : SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return;
    }
    m_stmt = stmt;
    if (!own) {
        auto added = e->statements.emplace(std::string(text), Slot{stmt, true}).first;
        added->second.text = &added->first;
        m_slot = &added->second;
        m_kept = true;
    }
}

CachedStatement::~CachedStatement()
{
    if (!m_stmt) return;
    if (m_kept) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        // The connection's statements are only dropped when it closes, which it does not while
        // one of them is running; its slot is then still there.
        if (findEntry(m_db) && m_slot->stmt == m_stmt) m_slot->inUse = false;
    } else {
        sqlite3_finalize(m_stmt);
    }
}

void CachedStatement::forget()
{
    if (!m_kept) return;
    if (Entry *e = findEntry(m_db)) {
        const std::string text = *m_slot->text;
        auto it = e->statements.find(text);
        if (it != e->statements.end() && it->second.stmt == m_stmt) e->statements.erase(it);
    }
    m_slot = nullptr;
    m_kept = false; // finalized when given back
}

namespace {

// While a read transaction is open (no write: this connection cannot change anything then, and
// other connections' commits stay out of its view), the version of the main database's data as
// the pager counts it: it moves with every change, this connection's own included. -1 outside
// such a transaction. Cheaper than a PRAGMA: no statement runs.
qint64 readSnapshot(sqlite3 *db)
{
    if (sqlite3_txn_state(db, "main") != SQLITE_TXN_READ) return -1;
    unsigned int version = 0;
    // No name: the main database, without looking its name up.
    if (sqlite3_file_control(db, nullptr, SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK) return -1;
    return qint64(version);
}

// `snapshot` is readSnapshot's answer, read by the caller.
qint64 schemaGenerationOf(Entry *e, sqlite3 *db, qint64 snapshot)
{
    // The schema cannot change within one read snapshot: read once per snapshot.
    if (snapshot >= 0 && snapshot == e->schemaSnapshot) return e->schemaAtSnapshot;
    const int rc = sqlite3_step(e->version);
    const qint64 g = rc == SQLITE_ROW ? sqlite3_column_int64(e->version, 0) : -1;
    sqlite3_reset(e->version);
    e->schemaSnapshot = g >= 0 ? snapshot : -1;
    e->schemaAtSnapshot = g;
    return g;
}

} // namespace

qint64 schemaGeneration(sqlite3 *db)
{
    Entry *e = entryOf(db);
    return e ? schemaGenerationOf(e, db, readSnapshot(db)) : -1;
}

std::shared_ptr<void> connectionData(sqlite3 *db, const char *key, const std::function<std::shared_ptr<void>()> &make)
{
    const qint64 g = schemaGeneration(db);
    Entry *e = g < 0 ? nullptr : entryOf(db);
    if (!e) return make();
    if (e->dataGeneration != g) {
        e->data.clear();
        e->dataGeneration = g;
    }
    return e->data.get(key, make);
}

namespace {

qint64 pragmaValue(sqlite3_stmt *stmt)
{
    const int rc = sqlite3_step(stmt);
    const qint64 v = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_reset(stmt);
    return v;
}

} // namespace

std::shared_ptr<void> rowData(sqlite3 *db, const char *key, const std::function<std::shared_ptr<void>()> &make)
{
    Entry *e = entryOf(db);
    if (e && !e->dataVersion
        && (sqlite3_prepare_v3(db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &e->dataVersion, nullptr) != SQLITE_OK
            || !e->dataVersion)) {
        sqlite3_finalize(e->dataVersion);
        e->dataVersion = nullptr;
    }
    // Rows read while this connection has a write transaction open may yet be rolled back:
    // nothing read then is kept.
    if (!e || !e->dataVersion || sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE) return make();
    // Every write of this connection counts in its total of changed rows, every commit of
    // another one in the data version, and a change of tables in the schema generation.
    // Within a read snapshot its own version stands for the data version (marked apart from
    // the PRAGMA's numbers, which count differently).
    const qint64 snapshot = readSnapshot(db);
    const qint64 state[3] = {schemaGenerationOf(e, db, snapshot),
                             snapshot >= 0 ? snapshot | (qint64(1) << 40) : pragmaValue(e->dataVersion),
                             qint64(sqlite3_total_changes64(db))};
    if (state[0] < 0 || state[1] < 0) return make();
    if (!std::equal(std::begin(state), std::end(state), std::begin(e->rowsState))) {
        e->rows.clear();
        std::copy(std::begin(state), std::end(state), std::begin(e->rowsState));
    }
    return e->rows.get(key, make);
}

namespace {

// The pre-update hook of the system's SQLite (built with SQLITE_ENABLE_PREUPDATE_HOOK), whose
// header declares it only where that is defined before it is first included.
extern "C" void *sqlite3_preupdate_hook(sqlite3 *db,
                                        void (*callback)(void *, sqlite3 *, int, const char *, const char *, sqlite3_int64,
                                                         sqlite3_int64),
                                        void *argument);

void rowChanging(void *entry, sqlite3 *, int op, const char *database, const char *table, sqlite3_int64 before,
                 sqlite3_int64 after)
{
    Entry *e = static_cast<Entry *>(entry);
    for (FollowedTable &t : e->followedTables)
        if (sqlite3_stricmp(table, t.name.c_str()) == 0) {
            ++t.changes;
            t.inTransaction = true;
        }
    // A follower may stop following from within: the list is walked by index.
    for (size_t i = 0; i < e->rowFollowers.size(); ++i) {
        const auto [owner, changed] = e->rowFollowers[i];
        changed(owner, op, database, table, before, after);
    }
}

void hookRowChanges(Entry *e, sqlite3 *db)
{
    if (e->preupdateHooked) return;
    sqlite3_preupdate_hook(db, &rowChanging, e);
    e->preupdateHooked = true;
}

} // namespace

void followRowChanges(sqlite3 *db, void *owner, RowChange changed)
{
    Entry *e = entryOf(db);
    if (!e) return;
    hookRowChanges(e, db);
    for (auto &f : e->rowFollowers)
        if (f.first == owner) {
            f.second = changed;
            return;
        }
    e->rowFollowers.emplace_back(owner, changed);
}

void unfollowRowChanges(sqlite3 *db, void *owner)
{
    Entry *e = findEntry(db);
    if (!e) return;
    auto &f = e->rowFollowers;
    f.erase(std::remove_if(f.begin(), f.end(), [owner](const auto &p) { return p.first == owner; }), f.end());
}

std::shared_ptr<void> tableRowData(sqlite3 *db, const char *key, std::initializer_list<const char *> tables,
                                   const std::function<std::shared_ptr<void>()> &make)
{
    Entry *e = entryOf(db);
    if (!e) return make();
    hookRowChanges(e, db);
    const bool writing = sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE;
    // The tables' places among those followed; a table followed from inside a write
    // transaction may have changed unseen in it.
    std::vector<std::uint64_t> changes;
    changes.reserve(tables.size());
    bool changedInTransaction = false;
    for (const char *name : tables) {
        auto t = std::find_if(e->followedTables.begin(), e->followedTables.end(),
                              [name](const FollowedTable &f) { return sqlite3_stricmp(name, f.name.c_str()) == 0; });
        if (t == e->followedTables.end()) {
            e->followedTables.push_back(FollowedTable{name, 0, writing});
            t = std::prev(e->followedTables.end());
        }
        // Marks of a write transaction that has ended since: a change and its end are both
        // past (the data read before the change was dropped by its count).
        if (!writing) t->inTransaction = false;
        changedInTransaction = changedInTransaction || t->inTransaction;
        changes.push_back(t->changes);
    }
    if (changedInTransaction) return make();
    auto it = e->tableRows.find(std::string_view(key));
    if (it == e->tableRows.end()) it = e->tableRows.emplace(key, TableRows{}).first;
    TableRows &kept = it->second;
    // Called again within the read snapshot it was found good in (once per row of a
    // statement): nothing to read.
    const qint64 snapshot = readSnapshot(db);
    if (kept.data && snapshot >= 0 && snapshot == kept.snapshot && kept.changes == changes) return kept.data;
    if (!e->pragmaDataVersion
        && (sqlite3_prepare_v3(db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &e->pragmaDataVersion, nullptr) != SQLITE_OK
            || !e->pragmaDataVersion)) {
        sqlite3_finalize(e->pragmaDataVersion);
        e->pragmaDataVersion = nullptr;
        return make();
    }
    const qint64 schema = schemaGenerationOf(e, db, snapshot);
    const qint64 version = pragmaValue(e->pragmaDataVersion);
    if (schema < 0 || version < 0) {
        kept = TableRows{};
        return make();
    }
    if (!kept.data || kept.schema != schema || kept.dataVersion != version || kept.changes != changes) {
        kept.data = make();
        kept.schema = schema;
        kept.dataVersion = version;
        kept.changes = std::move(changes);
    }
    kept.snapshot = snapshot;
    return kept.data;
}

void *runData(sqlite3_context *call, int argument, void *(*make)(), void (*destroy)(void *), bool &earlier)
{
    earlier = false;
    if (!call) return nullptr;
    if (void *kept = sqlite3_get_auxdata(call, argument)) {
        earlier = true;
        return kept;
    }
    // SQLite destroys it at once when it cannot keep it: asked for again, not assumed.
    sqlite3_set_auxdata(call, argument, make(), destroy);
    return sqlite3_get_auxdata(call, argument);
}

namespace {

int noteCommit(void *entry)
{
    ++static_cast<Entry *>(entry)->transactionsEnded;
    return 0; // the commit goes on
}

void noteRollback(void *entry)
{
    ++static_cast<Entry *>(entry)->transactionsEnded;
}

void countTransactionsEnded(Entry *e, sqlite3 *db)
{
    if (e->hooked) return;
    sqlite3_commit_hook(db, noteCommit, e);
    sqlite3_rollback_hook(db, noteRollback, e);
    e->hooked = true;
}

} // namespace

qint64 transactionsEnded(sqlite3 *db)
{
    Entry *e = entryOf(db);
    if (!e) return -1;
    countTransactionsEnded(e, db);
    return qint64(e->transactionsEnded);
}

void holdSchemaVersions(sqlite3 *db)
{
    Entry *e = entryOf(db);
    if (!e) return;
    countTransactionsEnded(e, db);
    if (e->holds++ == 0) {
        e->held.clear();
        e->heldAt = e->transactionsEnded;
    }
}

void releaseSchemaVersions(sqlite3 *db)
{
    Entry *e = findEntry(db);
    if (e && e->holds > 0 && --e->holds == 0) e->held.clear();
}

qint64 heldSchemaVersion(sqlite3 *db, const QString &schema, const std::function<qint64()> &read)
{
    Entry *e = findEntry(db);
    // Within a write transaction this connection's own DDL moves the version unseen by the hooks.
    if (!e || e->holds == 0 || sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE) return read();
    if (e->heldAt != e->transactionsEnded) {
        e->held.clear();
        e->heldAt = e->transactionsEnded;
    }
    const QString key = schema.toLower();
    const auto it = e->held.constFind(key);
    if (it != e->held.cend()) return it.value();
    const qint64 version = read();
    e->held.insert(key, version);
    return version;
}

void releaseConnectionStatements(sqlite3 *db)
{
    std::unique_ptr<Entry> entry;
    {
        std::lock_guard lock(registryMutex());
        auto it = registry().find(db);
        if (it == registry().end()) return;
        if (it->second->hooked) {
            sqlite3_commit_hook(db, nullptr, nullptr);
            sqlite3_rollback_hook(db, nullptr, nullptr);
        }
        if (it->second->preupdateHooked) sqlite3_preupdate_hook(db, nullptr, nullptr);
        entry = std::move(it->second);
        registry().erase(it);
        registryGeneration().fetch_add(1, std::memory_order_acq_rel);
    }
}

} // namespace server::sqlite
