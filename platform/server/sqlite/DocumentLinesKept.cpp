#include "platform/server/sqlite/DocumentLinesKept.h"

#include "platform/server/sqlite/ConnectionStatements.h"
#include "platform/server/sqlite/PurchasingObjects.h"

#include <QString>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace server::purchasing {

namespace {

// Documents kept per lines table, lines per document, and rows changed in one transaction
// beyond which nothing is kept.
constexpr size_t kDocuments = 4;
constexpr size_t kLinesPerDocument = 50000;
constexpr size_t kChangedRows = 10000;

std::array<qint64, kDocuments> noneAsked()
{
    std::array<qint64, kDocuments> none;
    none.fill(std::numeric_limits<qint64>::min());
    return none;
}

// What the connection keeps of one lines table.
struct TableKept
{
    std::string lines, key;
    // The statements' texts; without a column Estado the lines read count all as not cancelled
    // and serve only the totals that keep the cancelled ones.
    QByteArray byDocument, byRowid;
    bool withEstado = true;
    // The documents, the one asked for last at the end.
    std::vector<std::pair<qint64, std::shared_ptr<KeptLines>>> documents;
    // Where each kept row stands: its document and its place among the document's lines.
    std::unordered_map<qint64, std::pair<qint64, std::pair<qint64, qint64>>> rows;
    // The rows changed and not read since; those read within the write transaction still
    // open (read again at every call: a failed statement or a savepoint's rollback brings
    // their rows back without naming them); those of the transaction that ended last, read
    // again at every call until another one ends (a commit that fails after its hook leaves
    // its transaction open, to end later); those of the one before, read once more.
    std::unordered_set<qint64> changed, inTransaction, previous, settled;
    // Rows may have changed unnamed (too many, or before the table was followed) within the
    // write transaction still open.
    bool notFollowed = false;
    // The documents asked for once lately and not kept: a document is kept from its second
    // ask on, so that totals asked once per document (a run over many) read as before.
    std::array<qint64, kDocuments> askedOnce = noneAsked();
    size_t nextAsked = 0;
    bool askedBefore(qint64 key)
    {
        if (document(key) || std::find(askedOnce.begin(), askedOnce.end(), key) != askedOnce.end()) return true;
        askedOnce[nextAsked] = key;
        nextAsked = (nextAsked + 1) % askedOnce.size();
        return false;
    }

    void clear()
    {
        documents.clear();
        rows.clear();
    }
    KeptLines *document(qint64 key)
    {
        for (auto &d : documents)
            if (d.first == key) return d.second.get();
        return nullptr;
    }
    void forget(qint64 rowid)
    {
        const auto at = rows.find(rowid);
        if (at == rows.end()) return;
        if (KeptLines *d = document(at->second.first)) d->erase(at->second.second);
        rows.erase(at);
    }
};

KeptValue keptValue(sqlite3_stmt *st, int column)
{
    sqlite3_value *v = sqlite3_column_value(st, column);
    KeptValue k;
    k.type = sqlite3_value_type(v);
    if (k.type == SQLITE_INTEGER)
        k.i = sqlite3_value_int64(v);
    else if (k.type == SQLITE_FLOAT)
        k.r = sqlite3_value_double(v);
    return k;
}

// The line in the current row of `st`, its columns from `first` on: PorcentajeIVA,
// PorcentajeRgo, Importe, Linea and whether it is not cancelled.
KeptLine keptLine(sqlite3_stmt *st, int first)
{
    KeptLine l;
    l.iva = keptValue(st, first);
    l.rgo = keptValue(st, first + 1);
    l.importe = keptValue(st, first + 2);
    l.linea = keptValue(st, first + 3);
    l.notVoid = sqlite3_column_int(st, first + 4) != 0;
    return l;
}

// What a connection keeps, following the rows it changes while it lives.
class ConnectionKept
{
public:
    explicit ConnectionKept(sqlite3 *db) : m_db(db)
    {
        sqlite::followRowChanges(db, this, &ConnectionKept::changed);
        // Rows a write transaction changed before they were followed are not named: nothing
        // is kept until the connection stands outside one.
        m_following = sqlite3_txn_state(db, nullptr) != SQLITE_TXN_WRITE;
    }
    ~ConnectionKept() { sqlite::unfollowRowChanges(m_db, this); }
    ConnectionKept(const ConnectionKept &) = delete;
    ConnectionKept &operator=(const ConnectionKept &) = delete;

    std::shared_ptr<const KeptLines> lines(const DocumentTables &tables, qint64 document);

private:
    static void changed(void *self, int, const char *, const char *table, qint64 before, qint64 after)
    {
        for (TableKept &t : static_cast<ConnectionKept *>(self)->m_tables) {
            if (sqlite3_stricmp(table, t.lines.c_str()) != 0) continue;
            if (t.notFollowed) return;
            t.changed.insert(before);
            t.changed.insert(after);
            if (t.changed.size() + t.inTransaction.size() + t.previous.size() + t.settled.size() > kChangedRows) {
                t.notFollowed = true;
                t.changed.clear();
                t.inTransaction.clear();
                t.previous.clear();
                t.settled.clear();
            }
            return;
        }
    }

    TableKept &table(const DocumentTables &tables);
    void statementTexts(TableKept &t, bool withEstado);
    bool readAgain(TableKept &t, sqlite::CachedStatement &stmt, qint64 rowid);
    bool readChanged(TableKept &t);
    std::shared_ptr<KeptLines> readDocument(TableKept &t, qint64 document);

    sqlite3 *m_db;
    bool m_following = false;
    qint64 m_dataVersion = -1, m_ended = -1;
    std::vector<TableKept> m_tables;
};

TableKept &ConnectionKept::table(const DocumentTables &tables)
{
    for (TableKept &t : m_tables)
        if (t.lines == tables.lines && t.key == tables.key) return t;
    TableKept &t = m_tables.emplace_back();
    t.lines = tables.lines;
    t.key = tables.key;
    // Its rows changed so far in an open write transaction were not named.
    t.notFollowed = sqlite3_txn_state(m_db, nullptr) == SQLITE_TXN_WRITE;
    statementTexts(t, true);
    return t;
}

void ConnectionKept::statementTexts(TableKept &t, bool withEstado)
{
    const QLatin1String columns(withEstado ? "PorcentajeIVA, PorcentajeRgo, Importe, Linea, "
                                             "(Estado IS NULL OR TRIM(Estado) <> 'Anulado' COLLATE NOCASE)"
                                           : "PorcentajeIVA, PorcentajeRgo, Importe, Linea, 1");
    const QLatin1String lines(t.lines.c_str()), key(t.key.c_str());
    t.withEstado = withEstado;
    t.byDocument = QStringLiteral("SELECT rowid, %3 FROM %1 WHERE %2 = ?1").arg(lines, key, columns).toUtf8();
    t.byRowid = QStringLiteral("SELECT %2, %3 FROM %1 WHERE rowid = ?1").arg(lines, key, columns).toUtf8();
}

// The row `rowid` read again into the document kept that holds it now; false when it cannot
// be read.
bool ConnectionKept::readAgain(TableKept &t, sqlite::CachedStatement &stmt, qint64 rowid)
{
    sqlite3_stmt *st = stmt.handle();
    t.forget(rowid);
    sqlite3_bind_int64(st, 1, rowid);
    const int rc = sqlite3_step(st);
    bool read = rc == SQLITE_DONE;
    if (rc == SQLITE_ROW) {
        const KeptValue key = keptValue(st, 0);
        // A document's key that is not a whole number is compared as SQLite compares it: not
        // followed here.
        read = key.type == SQLITE_INTEGER;
        KeptLines *d = read ? t.document(key.i) : nullptr;
        if (d) {
            const KeptLine l = keptLine(st, 1);
            read = l.linea.type == SQLITE_INTEGER && d->byNumber.size() < kLinesPerDocument;
            if (read) {
                const std::pair<qint64, qint64> place(l.linea.i, rowid);
                d->insert(place, l);
                t.rows.emplace(rowid, std::make_pair(key.i, place));
            }
        }
    } else if (rc != SQLITE_DONE && stmt.kept()) {
        stmt.forget();
    }
    sqlite3_reset(st);
    return read;
}

// The rows changed since they were last read, those of the write transaction still open and
// those of the transactions ended last, read again into the documents kept; false when one
// cannot be read.
bool ConnectionKept::readChanged(TableKept &t)
{
    if (t.documents.empty()) return true;
    if (t.changed.empty() && t.inTransaction.empty() && t.previous.empty() && t.settled.empty()) return true;
    sqlite::CachedStatement stmt(m_db, t.byRowid.constData());
    if (!stmt.handle()) return false;
    for (const std::unordered_set<qint64> *rows : {&t.settled, &t.previous, &t.inTransaction, &t.changed})
        for (const qint64 rowid : *rows)
            if (!readAgain(t, stmt, rowid)) return false;
    return true;
}

std::shared_ptr<KeptLines> ConnectionKept::readDocument(TableKept &t, qint64 document)
{
    std::optional<sqlite::CachedStatement> stmt(std::in_place, m_db, t.byDocument.constData());
    if (!stmt->handle() && t.withEstado) {
        statementTexts(t, false);
        stmt.emplace(m_db, t.byDocument.constData());
    }
    sqlite3_stmt *st = stmt->handle();
    if (!st) return nullptr;
    auto d = std::make_shared<KeptLines>();
    d->voidKnown = t.withEstado;
    std::vector<std::pair<qint64, std::pair<qint64, std::pair<qint64, qint64>>>> rows;
    sqlite3_bind_int64(st, 1, document);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(st, 0);
        const KeptLine l = keptLine(st, 1);
        if (l.linea.type != SQLITE_INTEGER || d->byNumber.size() >= kLinesPerDocument) return nullptr;
        const std::pair<qint64, qint64> place(l.linea.i, rowid);
        d->byNumber.emplace_back(place, l);
        rows.emplace_back(rowid, std::make_pair(document, place));
    }
    std::sort(d->byNumber.begin(), d->byNumber.end(),
              [](const std::pair<KeptLines::Place, KeptLine> &a, const std::pair<KeptLines::Place, KeptLine> &b) {
                  return a.first < b.first;
              });
    if (rc != SQLITE_DONE) {
        if (stmt->kept()) stmt->forget();
        return nullptr;
    }
    if (t.documents.size() >= kDocuments) {
        const qint64 oldest = t.documents.front().first;
        for (auto it = t.rows.begin(); it != t.rows.end();)
            it = it->second.first == oldest ? t.rows.erase(it) : std::next(it);
        t.documents.erase(t.documents.begin());
    }
    for (const auto &r : rows) t.rows.insert(r);
    t.documents.emplace_back(document, d);
    return d;
}

std::shared_ptr<const KeptLines> ConnectionKept::lines(const DocumentTables &tables, qint64 document)
{
    TableKept &t = table(tables);
    if (!t.askedBefore(document)) return nullptr;
    const bool writing = sqlite3_txn_state(m_db, nullptr) == SQLITE_TXN_WRITE;
    const qint64 ended = sqlite::transactionsEnded(m_db);
    if (ended < 0) return nullptr;
    if (!m_following) {
        if (writing) return nullptr;
        m_following = true;
        for (TableKept &k : m_tables) {
            k.clear();
            k.changed.clear();
            k.inTransaction.clear();
            k.previous.clear();
            k.settled.clear();
            k.notFollowed = false;
        }
    }
    // The rows of a transaction that ended since are read again as it left them.
    if (ended != m_ended) {
        for (TableKept &k : m_tables) {
            k.settled.merge(k.previous);
            k.previous.clear();
            k.previous.swap(k.inTransaction);
        }
        m_ended = ended;
    }
    // Another connection's commit: nothing kept stands.
    qint64 version = -1;
    {
        sqlite::CachedStatement stmt(m_db, "PRAGMA data_version");
        if (sqlite3_stmt *st = stmt.handle(); st && sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int64(st, 0);
    }
    if (version < 0) return nullptr;
    if (version != m_dataVersion) {
        for (TableKept &k : m_tables) k.clear();
        m_dataVersion = version;
    }
    if (t.notFollowed) {
        // Followed again once the transaction that changed them has ended.
        t.clear();
        if (writing) return nullptr;
        t.notFollowed = false;
    }
    const bool read = readChanged(t);
    t.settled.clear();
    if (writing) {
        t.inTransaction.merge(t.changed);
    } else {
        t.inTransaction.clear();
        t.previous.clear();
    }
    t.changed.clear();
    if (!read) {
        t.clear();
        return nullptr;
    }
    for (size_t i = 0; i < t.documents.size(); ++i)
        if (t.documents[i].first == document) {
            std::rotate(t.documents.begin() + qsizetype(i), t.documents.begin() + qsizetype(i) + 1, t.documents.end());
            return t.documents.back().second;
        }
    return readDocument(t, document);
}

} // namespace

std::shared_ptr<const KeptLines> keptLines(sqlite3 *db, const DocumentTables &tables, qint64 document)
{
    // Kept with the connection's schema: a change of tables drops it, and the hook with it.
    struct Holder
    {
        std::unique_ptr<ConnectionKept> kept;
    };
    const std::shared_ptr<Holder> holder = sqlite::ConnectionData<Holder>(db, "purchasing.documentLinesKept");
    if (!holder->kept) holder->kept = std::make_unique<ConnectionKept>(db);
    return holder->kept->lines(tables, document);
}

} // namespace server::purchasing
