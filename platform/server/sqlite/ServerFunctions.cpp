/*
 * Answers, as SQLite scalar functions, what T-SQL asks of the server: object and database ids,
 * live sessions, database files, and the record of the last identity. The callbacks find their
 * SqliteConnection in the user data given at registration and go through it to the catalogue or to
 * the Server. An object id is sought by where the name can live: the temp schema for '#' names,
 * the catalogue of a reachable database, or the file of an unreached one, with the registered
 * objects as the last resort. Where a callback catches a ServerError, it hands SQLite a text built
 * from the number and the message, so that no exception has to cross SQLite's C frames.
 */
#include "platform/server/sqlite/ServerFunctions.h"

#include "platform/server/Builtins.h"
#include "platform/server/Catalog.h"
#include "platform/server/sqlite/SqliteConnection.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/SqliteAccess.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sqlite3.h>

namespace server {

namespace {

// The pointer is the raw one given to registerServerFunctions. SQLite does not own it, so the
// connection object must live as long as these functions can be called on its handle.
SqliteConnection *connectionOf(sqlite3_context *ctx)
{
    return static_cast<SqliteConnection *>(sqlite3_user_data(ctx));
}

QString textArg(sqlite3_value *v)
{
    // The text is fetched before its length: sqlite3_value_text may convert the value to UTF-8,
    // and sqlite3_value_bytes then counts the bytes of that converted form. SQL NULL comes back as
    // a null QString, which callers see as empty.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// Takes off one matching pair of brackets or double quotes after trimming: ' [T] ' gives 'T',
// while '[T' and a lone '[' stay as they are. Doubled quotes inside are not undone.
QString unquoted(QString part)
{
    part = part.trimmed();
    if (part.size() >= 2
        && ((part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
            || (part.startsWith(QLatin1Char('"')) && part.endsWith(QLatin1Char('"')))))
        part = part.mid(1, part.size() - 2);
    return part;
}

// "EMP7.dbo.T" → {"EMP7", "dbo", "T"}; dots inside brackets do not split.
QStringList nameParts(const QString &name)
{
    QStringList parts;
    QString current;
    bool bracket = false;
    for (const QChar c : name) {
        if (c == QLatin1Char('['))
            bracket = true;
        else if (c == QLatin1Char(']'))
            bracket = false;
        // An empty part is kept, so 'EMP7..T' yields {"EMP7", "", "T"}: still three parts, which
        // is how objectId knows that the first one is a database.
        if (c == QLatin1Char('.') && !bracket) {
            parts << unquoted(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part is added even when it is empty, so the list has at least one element and a
    // caller may use last() without a check.
    parts << unquoted(current);
    return parts;
}

// An empty type accepts tables and views alike. Only 'U' and 'V' can match a TableDef; another
// code, such as 'P', answers false here and is left to registeredObjectId.
bool typeMatches(const TableDef &t, const QString &type)
{
    if (type.isEmpty())
        return true;
    const QString u = type.trimmed().toUpper();
    if (u == QLatin1String("U"))
        return !t.isView;
    if (u == QLatin1String("V"))
        return t.isView;
    return false;
}

// The suite's registered objects (dbo.fnPralix_*, dbo.spPralix_*, dbo.vwPralix_*) answer
// OBJECT_ID in every database, with an id drawn from their name.
QVariant registeredObjectId(const QString &name, const QString &type)
{
    const QString t = type.trimmed().toUpper();
    const ServerObjects &objects = ServerObjects::instance();
    const bool found = ((t.isEmpty() || t == QLatin1String("FN")) && objects.function(name))
        || ((t.isEmpty() || t == QLatin1String("P")) && objects.procedure(name))
        || ((t.isEmpty() || t == QLatin1String("V")) && objects.view(name));
    if (!found)
        return QVariant();
    // Seed 0 keeps Qt's per-process hash seed out of the id. The mask keeps 30 bits and bit 30 is
    // then set, so the id lies between 0x40000000 and 0x7fffffff: positive, not zero, and within a
    // 32-bit INT.
    return qint64((qHash(ServerObjects::key(name), 0) & 0x3fffffff) | 0x40000000);
}

// The object id of `table` in a database no statement of this connection reaches yet: read
// from the file on a connection of its own, so that nothing is attached while a statement runs.
QVariant objectIdInFile(const QString &file, const QString &table, const QString &type)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, and that one must be closed
        // too; closing a null handle does nothing.
        sqlite3_close_v2(db);
        return QVariant();
    }
    sqlite3_busy_timeout(db, sqlite::kBusyTimeoutMs);
    QVariant result;
    try {
        sqlite::Statement st(db, QStringLiteral("SELECT object_id, is_view FROM krm_tables "
                                                "WHERE name = ?"));
        st.bind(1, table);
        if (st.next()) {
            // Only isView is filled in, which is all that typeMatches reads.
            TableDef t;
            t.isView = st.integer(1) != 0;
            if (typeMatches(t, type))
                result = st.integer(0);
        }
    } catch (const ServerError &) {
    }
    // A ServerError while reading leaves the result invalid, which the caller takes as not found.
    // The statement ended with the try block, so it is finalized before the handle closes.
    sqlite3_close_v2(db);
    return result;
}

// Writes exactly one result on each path: an id, NULL for what is not found, or an error. The
// owner part is not compared, so 'dbo.T' and 'x.T' look for the same T.
void objectId(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    SqliteConnection *c = connectionOf(ctx);
    const QString type = argc > 1 ? textArg(argv[1]) : QString();
    const QStringList parts = nameParts(textArg(argv[0]));
    if (parts.size() > 3 || parts.last().isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString table = parts.last();
    const QString database = parts.size() == 3 ? parts.first() : QString();
    try {
        if (table.startsWith(QLatin1Char('#'))) {
            // A temporary table ('#T', 'tempdb..#T'): the connection's own temp schema.
            sqlite::Statement st(c->handle(), QStringLiteral("SELECT 1 FROM temp.sqlite_master "
                                                             "WHERE type = 'table' AND name = ? "
                                                             "COLLATE NOCASE"));
            st.bind(1, table);
            // A temporary table gets a negative id made from its lower-case name: the masked hash
            // h becomes -h - 1, from -1 down to -0x40000000. It is never 0 and cannot meet the
            // positive ids of registered objects.
            if (st.next() && (type.isEmpty() || type.trimmed().compare(QLatin1String("U"), Qt::CaseInsensitive) == 0))
                sqlite3_result_int64(ctx, -qint64(qHash(table.toLower(), 0) & 0x3fffffff) - 1);
            else
                sqlite3_result_null(ctx);
            return;
        }
        const QString schema = c->reachableSchema(database);
        // An empty schema means that this connection does not reach the database. A database the
        // server does not know answers NULL; for a known one the file is read, and a table found
        // there goes before a registered object of the same name.
        if (schema.isEmpty()) {
            if (!c->server().databaseExists(database)) {
                sqlite3_result_null(ctx);
                return;
            }
            QVariant id = objectIdInFile(c->server().databaseFile(database), table, type);
            if (!id.isValid())
                id = registeredObjectId(table, type);
            if (id.isValid())
                sqlite3_result_int64(ctx, id.toLongLong());
            else
                sqlite3_result_null(ctx);
            return;
        }
        // Registered objects are asked only when the catalogue has no such name. A table asked for
        // with the wrong type therefore answers NULL and does not fall through to a registered
        // object.
        const auto def = c->catalog(database).table(table);
        const QVariant registered = def ? QVariant() : registeredObjectId(table, type);
        if (def && def->objectId > 0 && typeMatches(*def, type))
            sqlite3_result_int64(ctx, def->objectId);
        else if (registered.isValid())
            sqlite3_result_int64(ctx, registered.toLongLong());
        else
            sqlite3_result_null(ctx);
    } catch (const ServerError &e) {
        const QByteArray text = builtinErrorText(e.number(), e.message());
        sqlite3_result_error(ctx, text.constData(), int(text.size()));
    }
}

void dbId(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    SqliteConnection *c = connectionOf(ctx);
    // NULL as an argument answers NULL, whereas no argument at all means the current database; the
    // two must stay apart.
    if (argc > 0 && sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString name = argc > 0 ? unquoted(textArg(argv[0])) : c->currentDatabase();
    try {
        const int id = c->server().databaseId(name);
        if (id > 0)
            sqlite3_result_int(ctx, id);
        else
            sqlite3_result_null(ctx);
    } catch (const ServerError &e) {
        const QByteArray text = builtinErrorText(e.number(), e.message());
        sqlite3_result_error(ctx, text.constData(), int(text.size()));
    }
}

void spidAlive(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_int(ctx, connectionOf(ctx)->server().spidAlive(sqlite3_value_int(argv[0])) ? 1 : 0);
}

void databaseFiles(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Each database gives two entries under the same dbid: fileid 1 for its data file and fileid 2
    // for its log.
    QJsonArray files;
    try {
        for (const Server::DatabaseEntry &e : connectionOf(ctx)->server().databaseEntries()) {
            const QFileInfo data(e.file);
            // The size is in pages of 8192 bytes, rounded down by the integer division: a file of
            // 20000 bytes reports 2.
            files.append(QJsonObject{{QStringLiteral("dbid"), e.dbid},
                                     {QStringLiteral("fileid"), 1},
                                     {QStringLiteral("name"), e.name},
                                     {QStringLiteral("filename"), e.file},
                                     {QStringLiteral("size"), double(data.size() / 8192)}});
            // SQLite's write-ahead file plays the part of the log: the database's path with '-wal'
            // added, always reported with size 0.
            files.append(QJsonObject{{QStringLiteral("dbid"), e.dbid},
                                     {QStringLiteral("fileid"), 2},
                                     {QStringLiteral("name"), e.name + QStringLiteral("_log")},
                                     {QStringLiteral("filename"), e.file + QStringLiteral("-wal")},
                                     {QStringLiteral("size"), 0}});
        }
    } catch (const ServerError &e) {
        const QByteArray text = builtinErrorText(e.number(), e.message());
        sqlite3_result_error(ctx, text.constData(), int(text.size()));
        return;
    }
    const QByteArray json = QJsonDocument(files).toJson(QJsonDocument::Compact);
    // SQLITE_TRANSIENT makes SQLite copy the text, since the buffer ends with this function.
    sqlite3_result_text(ctx, json.constData(), int(json.size()), SQLITE_TRANSIENT);
}

void identityInserted(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A NULL leaves the identity recorded before as it was. The function is called for this effect
    // alone, so its own result is NULL either way.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        connectionOf(ctx)->setLastIdentity(sqlite3_value_int64(argv[0]));
    sqlite3_result_null(ctx);
}

} // namespace

void registerServerFunctions(sqlite3 *db, SqliteConnection *connection)
{
    struct Function
    {
        const char *name;
        int args;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    };
    // SQLite tells overloads apart by argument count, so a function with an optional argument
    // takes one row per count, and its callback looks at argc.
    static const Function functions[] = {
        {"t_object_id", 1, objectId},     {"t_object_id", 2, objectId},
        {"t_db_id", 0, dbId},             {"t_db_id", 1, dbId},
        {"t_spid_alive", 1, spidAlive},   {"t_database_files", 0, databaseFiles},
        {"krm_identity_inserted", 1, identityInserted},
    };
    // SQLITE_INNOCUOUS lets triggers call these functions even where the schema is not trusted,
    // which the identity triggers need for krm_identity_inserted. SQLITE_DETERMINISTIC is left out
    // because the answers change with the state of the server.
    for (const Function &f : functions)
        sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | SQLITE_INNOCUOUS, connection,
                                   f.fn, nullptr, nullptr, nullptr);
}

} // namespace server
