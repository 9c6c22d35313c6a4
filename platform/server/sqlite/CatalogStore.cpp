/*
 * Keeps a database file's declared schema in krm_* tables inside that same file, together with one
 * krm_database row holding its name, collation and catalogue version. A new file goes through
 * initialize once, which builds tables, row and views in a single transaction. An existing file
 * goes through upgrade, which compares the stored version with catalogviews::version() and
 * rebuilds the views only when the file is behind. The SQL takes the schema name as a prefix, so
 * the same code can serve attached databases as well as main.
 */
#include "platform/server/sqlite/CatalogStore.h"

#include "platform/server/sqlite/CatalogViews.h"
#include "platform/server/sqlite/SqliteAccess.h"

#include <QDateTime>

namespace server::catalogstore {

namespace {

// Every %1 is replaced by the quoted schema name and its dot. IF NOT EXISTS leaves a table that is
// already there as it is, so a column added to this text does not reach files that have the table.
// Names are NOCASE, so two tables whose names differ only in ASCII case collide on the key.
const char kTables[] =
    "CREATE TABLE IF NOT EXISTS %1krm_database(name TEXT NOT NULL, collation TEXT NOT NULL, "
    "created TEXT NOT NULL, next_object_id INTEGER NOT NULL, catalog_version INTEGER NOT NULL);\n"
    "CREATE TABLE IF NOT EXISTS %1krm_tables(name TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, "
    "object_id INTEGER NOT NULL UNIQUE, is_view INTEGER NOT NULL DEFAULT 0, "
    "created TEXT NOT NULL);\n"
    "CREATE TABLE IF NOT EXISTS %1krm_columns(table_name TEXT NOT NULL COLLATE NOCASE, "
    "colid INTEGER NOT NULL, name TEXT NOT NULL COLLATE NOCASE, type TEXT NOT NULL, "
    "size INTEGER NOT NULL, prec INTEGER NOT NULL, scale INTEGER NOT NULL, "
    "nullable INTEGER NOT NULL, is_identity INTEGER NOT NULL, seed INTEGER, increment INTEGER, "
    "default_sql TEXT, collation TEXT, collation_name TEXT, xtype INTEGER, sys_length INTEGER, "
    "sys_prec INTEGER, sys_scale INTEGER, char_max_length INTEGER, char_octet_length INTEGER, "
    "num_prec INTEGER, num_radix INTEGER, num_scale INTEGER, datetime_prec INTEGER, "
    "column_default TEXT, PRIMARY KEY(table_name, colid));\n"
    "CREATE TABLE IF NOT EXISTS %1krm_indexes(table_name TEXT NOT NULL COLLATE NOCASE, "
    "name TEXT NOT NULL COLLATE NOCASE, sqlite_name TEXT NOT NULL, indid INTEGER NOT NULL, "
    "is_unique INTEGER NOT NULL, is_primary INTEGER NOT NULL, created TEXT NOT NULL, "
    "PRIMARY KEY(table_name, name));\n"
    "CREATE TABLE IF NOT EXISTS %1krm_index_keys(table_name TEXT NOT NULL COLLATE NOCASE, "
    "index_name TEXT NOT NULL COLLATE NOCASE, keyno INTEGER NOT NULL, "
    "column_name TEXT NOT NULL COLLATE NOCASE, descending INTEGER NOT NULL, "
    "PRIMARY KEY(table_name, index_name, keyno));\n"
    "CREATE TABLE IF NOT EXISTS %1krm_identity(table_name TEXT NOT NULL COLLATE NOCASE "
    "PRIMARY KEY, last_value INTEGER);\n"
    "CREATE TABLE IF NOT EXISTS %1krm_checks(name TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, "
    "table_name TEXT NOT NULL COLLATE NOCASE, column_name TEXT COLLATE NOCASE, "
    "expression TEXT NOT NULL, sqlite_expression TEXT NOT NULL);\n"
    "CREATE TABLE IF NOT EXISTS %1krm_views(name TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, "
    "definition TEXT NOT NULL, column_list TEXT NOT NULL DEFAULT '');\n";

const char kMasterTables[] =
    "CREATE TABLE IF NOT EXISTS %1krm_sysdatabases(name TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, "
    "dbid INTEGER NOT NULL UNIQUE, crdate TEXT NOT NULL, filename TEXT NOT NULL, "
    "collation TEXT);\n"
    "CREATE TABLE IF NOT EXISTS %1krm_sessions(spid INTEGER PRIMARY KEY, pid INTEGER, "
    "dbid INTEGER, loginame TEXT, hostname TEXT, program_name TEXT, status TEXT, "
    "login_time TEXT);\n";

QString prefix(const QString &schema)
{
    return sqlite::quoteIdentifier(schema) + QLatin1Char('.');
}

bool hasTable(sqlite3 *db, const QString &schema, const QString &table)
{
    sqlite::Statement st(db, QStringLiteral("SELECT 1 FROM ") + prefix(schema)
                                 + QStringLiteral("sqlite_master WHERE type = 'table' AND name = ?"));
    st.bind(1, table);
    return st.next();
}

} // namespace

// Local time, not UTC. The fixed-width form with the year first makes the stored texts sort in
// time order.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// The tables named in the test stand for the whole set: when they exist, nothing else is looked
// for. A table added to the scripts above therefore reaches existing files only if it is named
// here as well.
void createTables(sqlite3 *db, const QString &schema, bool master)
{
    // Only write when something is missing: a reader must not need the write lock.
    if (hasTable(db, schema, QStringLiteral("krm_identity"))
        && hasTable(db, schema, QStringLiteral("krm_checks"))
        && hasTable(db, schema, QStringLiteral("krm_views"))
        && (!master || hasTable(db, schema, QStringLiteral("krm_sessions"))))
        return;
    QString sql = QString::fromLatin1(kTables).arg(prefix(schema));
    if (master)
        sql += QString::fromLatin1(kMasterTables).arg(prefix(schema));
    sqlite::exec(db, sql);
}

// For a new file only: krm_database has no key, so a second run would add a second row, while
// readInfo reads just one.
void initialize(sqlite3 *db, const QString &name, const QString &collation, bool master)
{
    const QString main = QStringLiteral("main");
    // Takes the write lock at the start instead of at the first write. It stands outside the try
    // because there is nothing to roll back when it fails.
    sqlite::exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        createTables(db, main, master);
        sqlite::Statement st(db, QStringLiteral("INSERT INTO krm_database(name, collation, created, "
                                                "next_object_id, catalog_version) "
                                                "VALUES(?, ?, ?, 1977058000, ?)"));
        st.bind(1, name).bind(2, collation).bind(3, now()).bind(4, catalogviews::version());
        st.run();
        catalogviews::create(db, main, master);
        sqlite::exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite::exec(db, QStringLiteral("ROLLBACK"));
        throw;
    }
}

// Also returns false when the table exists but holds no row. In both cases `info` is left
// untouched.
bool readInfo(sqlite3 *db, const QString &schema, DatabaseInfo *info)
{
    if (!hasTable(db, schema, QStringLiteral("krm_database")))
        return false;
    sqlite::Statement st(db, QStringLiteral("SELECT name, collation, catalog_version FROM ")
                                 + prefix(schema) + QStringLiteral("krm_database LIMIT 1"));
    if (!st.next())
        return false;
    info->name = st.text(0);
    info->collation = st.text(1);
    info->catalogVersion = int(st.integer(2));
    return true;
}

void upgrade(sqlite3 *db, const QString &schema, bool master)
{
    DatabaseInfo info;
    // A file with a newer version than this program's keeps its views: they are never rebuilt from
    // older definitions.
    if (readInfo(db, schema, &info) && info.catalogVersion >= catalogviews::version()) {
        createTables(db, schema, master); // tables added since the file was made
        return;
    }
    createTables(db, schema, master);
    catalogviews::create(db, schema, master);
    // The version is written after the views are built. If building them throws, the file keeps
    // its old number and the next upgrade tries again. No transaction is opened here.
    sqlite::Statement st(db, QStringLiteral("UPDATE ") + prefix(schema)
                                 + QStringLiteral("krm_database SET catalog_version = ?"));
    st.bind(1, catalogviews::version());
    st.run();
}

// There is no WHERE because the table holds a single row. The information_schema views read the
// name from that row when queried, so they follow without being recreated.
void rename(sqlite3 *db, const QString &schema, const QString &name)
{
    sqlite::Statement st(db, QStringLiteral("UPDATE ") + prefix(schema)
                                 + QStringLiteral("krm_database SET name = ?"));
    st.bind(1, name);
    st.run();
}

} // namespace server::catalogstore
