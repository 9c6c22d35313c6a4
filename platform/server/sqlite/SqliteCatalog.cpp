/*
 * Keeps a SQL Server-style catalogue in krm_* tables beside the SQLite objects it describes, and
 * changes both together. Look-ups go through a copy in memory, keyed by lower-case name and read
 * again when the schema's version shows it stale; a name missing there is tried as a catalogue
 * view and then as a bare SQLite table. The DDL methods check the request against that copy, then
 * hand their writes to Impl::change, which runs them in a savepoint and reads back only the object
 * touched. What SQLite's ALTER TABLE cannot express goes through Impl::rebuild, which copies the
 * rows into a new table.
 */
#include "platform/server/sqlite/SqliteCatalog.h"

#include "platform/server/sqlite/ConnectionStatements.h"

#include "platform/server/Builtins.h"
#include "platform/server/CatalogRules.h"
#include "platform/server/sqlite/CatalogStore.h"
#include "platform/server/sqlite/CatalogViews.h"
#include "platform/server/ColumnTypes.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/sqlite/SqliteAccess.h"
#include "platform/server/sqlite/SqliteColumns.h"
#include "platform/server/sqlite/SqliteErrors.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace server {

using sqlite::quoteIdentifier;
using sqlite::quoteLiteral;
using sqlite::Statement;

namespace {

// Runs `work` inside a savepoint: all of it or nothing, also within a user transaction.
template <typename F>
void atomically(sqlite3 *db, F work)
{
    // Outside a transaction the savepoint opens one and its RELEASE commits; inside one it nests
    // and leaves the commit to the user. Nested calls may share the name, since SQLite resolves it
    // to the innermost savepoint.
    sqlite::exec(db, QStringLiteral("SAVEPOINT krm_ddl"));
    try {
        work();
        sqlite::exec(db, QStringLiteral("RELEASE krm_ddl"));
    } catch (...) {
        // ROLLBACK TO undoes the work but leaves the savepoint on the stack, so RELEASE has to
        // follow. The raw sqlite3_exec does not throw, so a failure here cannot replace the
        // exception being passed on.
        sqlite3_exec(db, "ROLLBACK TO krm_ddl; RELEASE krm_ddl", nullptr, nullptr, nullptr);
        throw;
    }
}

// SQL Server keeps index names apart per table, while SQLite wants them unique in the whole
// schema: index IX of table T becomes 'T$IX'.
QString sqliteIndexName(const QString &table, const QString &index)
{
    return table + QLatin1Char('$') + index;
}

// Tries the declared name without its length first ('VARCHAR(20)' is looked up as 'VARCHAR') and
// falls back on fragments of it, in the order of SQLite's affinity rules. The order matters: a
// declaration holding both INT and CHAR counts as an integer. An empty declaration stays Unknown,
// and whatever is left is read as Float.
SqlType typeFromAffinity(const QString &declared)
{
    const QString word = declared.section(QLatin1Char('('), 0, 0).trimmed();
    const SqlType t = sqlTypeFromName(word);
    if (t != SqlType::Unknown)
        return t;
    const QString u = declared.toUpper();
    if (u.contains(QLatin1String("INT")))
        return SqlType::Int;
    if (u.contains(QLatin1String("CHAR")) || u.contains(QLatin1String("CLOB"))
        || u.contains(QLatin1String("TEXT")))
        return SqlType::VarChar;
    if (u.contains(QLatin1String("BLOB")))
        return SqlType::VarBinary;
    if (u.isEmpty())
        return SqlType::Unknown;
    return SqlType::Float;
}

} // namespace

// The state of one schema on one connection. The caches are mutable because a const look-up may
// have to read the catalogue again first.
struct SqliteCatalog::Impl
{
    // Borrowed: nothing here closes it.
    sqlite3 *db = nullptr;
    QString schema;
    QString prefix; // "\"schema\"."
    QString databaseName;
    bool master = false;

    // The catalogue held in memory is the one read at `loadedGeneration` (PRAGMA
    // schema_version), brought along by this catalogue's own DDL since. `loadedDataVersion`
    // (PRAGMA data_version, which moves with every commit of another connection) tells whether
    // another connection wrote meanwhile. A catalogue read or changed inside a transaction is
    // `provisional`: a rollback takes the schema's version back, and another connection's
    // change could bring it to the same number with other content, so it is kept only while
    // no other connection has written.
    mutable qint64 loadedGeneration = -1;
    mutable qint64 loadedDataVersion = -1;
    mutable bool provisional = false;
    // Kept prepared because the version is asked at every look-up.
    mutable sqlite3_stmt *versionQuery = nullptr;     // PRAGMA schema_version, prepared once
    mutable sqlite3_stmt *dataVersionQuery = nullptr; // PRAGMA data_version, prepared once
    mutable QString collation;

    // The statements hang on the connection until they are finalized; one never used is null,
    // which sqlite3_finalize accepts.
    ~Impl()
    {
        sqlite3_finalize(versionQuery);
        sqlite3_finalize(dataVersionQuery);
    }
    // Definitions are shared and const: a caller keeps a valid one after a refresh or a change has
    // replaced the entry. The DDL methods rely on this when they go on using `def` while their
    // change is running.
    mutable QHash<QString, std::shared_ptr<const TableDef>> tables; // lower-case name
    // The names as they were declared, in the order of their object ids when read whole.
    mutable QStringList names;

    // The value of `PRAGMA <schema>.<pragma>` through `query`, prepared on first use.
    qint64 pragmaValue(sqlite3_stmt *&query, const char *pragma) const
    {
        if (!query) {
            const QByteArray sql = (QStringLiteral("PRAGMA ") + prefix + QLatin1String(pragma)).toUtf8();
            if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &query, nullptr)
                != SQLITE_OK) {
                // The error is built before the finalize, and the pointer is cleared so that the
                // next call prepares the statement again.
                const ServerError error = errorFromSqlite(db, sqlite3_errcode(db));
                sqlite3_finalize(query);
                query = nullptr;
                throw error;
            }
        }
        const int rc = sqlite3_step(query);
        // The value is read before the reset, which ends the row. The reset comes at once because
        // a statement left standing on its row would keep a read open on the database.
        const qint64 value = rc == SQLITE_ROW ? sqlite3_column_int64(query, 0) : -1;
        sqlite3_reset(query);
        if (rc != SQLITE_ROW)
            throw errorFromSqlite(db, rc);
        return value;
    }

    qint64 generation() const { return pragmaValue(versionQuery, "schema_version"); }
    qint64 dataVersion() const { return pragmaValue(dataVersionQuery, "data_version"); }
    // Autocommit is off within BEGIN and within an outermost savepoint alike, so the savepoint of
    // atomically counts as a transaction too.
    bool inTransaction() const { return sqlite3_get_autocommit(db) == 0; }

    // True when the catalogue in memory is the schema as it is now.
    bool current() const
    {
        // A negative loadedGeneration means that nothing has been read yet.
        if (loadedGeneration < 0 || generation() != loadedGeneration)
            return false;
        // An example of what the second test catches: the catalogue is read at version 41 inside a
        // transaction, the rollback takes the file back to 40, and another connection's DDL makes
        // it 41 again. The version matches, but data_version has moved, so the copy is dropped.
        return !provisional || dataVersion() == loadedDataVersion;
    }

    void refresh() const
    {
        if (current())
            return;
        // Both versions are taken before the rows are read. Were a change to slip in between, the
        // copy would carry the older number and be read again at the next look-up; taken
        // afterwards, the newer number would vouch for old rows.
        const qint64 g = generation();
        const qint64 dv = dataVersion();
        load();
        loadedGeneration = g;
        loadedDataVersion = dv;
        provisional = inTransaction();
    }

    void load() const
    {
        tables.clear();
        names.clear();
        catalogstore::DatabaseInfo info;
        // A schema without a database row of its own, such as temp, takes the collation of main.
        // When neither gives one, the fixed default below is used.
        if (catalogstore::readInfo(db, schema, &info))
            collation = info.collation;
        else if (schema != QLatin1String("main")
                 && catalogstore::readInfo(db, QStringLiteral("main"), &info))
            collation = info.collation;
        if (collation.isEmpty())
            collation = QStringLiteral("SQL_Latin1_General_Cp1_CI_AI");
        // The definitions are filled in through non-const pointers here and only then go into
        // `tables`, where they are const.
        QHash<QString, std::shared_ptr<TableDef>> byName;
        readTables(nullptr, byName, names);
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            tables.insert(it.key(), it.value());
    }

    // Reads the declared tables and views (only the one named `only` when given) into `byName`
    // (lower-case name) and their names, in the order of their object ids, into `order`.
    void readTables(const QString *only, QHash<QString, std::shared_ptr<TableDef>> &byName,
                    QStringList &order) const
    {
        // The WHERE clause that keeps the rows of `only`, its name in `column`.
        auto filter = [&](const char *column) {
            // The text uses ?1 so that the bind helper can give the name at position 1 in each
            // query below. The queries therefore must not gain other parameters ahead of it.
            return only ? QStringLiteral(" WHERE ") + QLatin1String(column) + QStringLiteral(" = ?1")
                        : QString();
        };
        auto bind = [&](Statement &st) {
            if (only)
                st.bind(1, *only);
        };
        {
            // Tables and views come first: the later queries attach their rows to the entries made
            // here, and a row whose owner is not among them is skipped.
            Statement st(db, QStringLiteral("SELECT name, object_id, is_view FROM ") + prefix
                                 + QStringLiteral("krm_tables") + filter("name")
                                 + QStringLiteral(" ORDER BY object_id"));
            bind(st);
            while (st.next()) {
                auto t = std::make_shared<TableDef>();
                t->name = st.text(0);
                t->objectId = int(st.integer(1));
                t->isView = st.integer(2) != 0;
                byName.insert(t->name.toLower(), t);
                order << t->name;
            }
        }
        {
            // Sorted by colid, because the position in `columns` is the order of the columns in
            // the table.
            Statement st(db, QStringLiteral("SELECT table_name, name, type, size, prec, scale, "
                                            "nullable, is_identity, seed, increment, default_sql, "
                                            "collation FROM ")
                                 + prefix + QStringLiteral("krm_columns") + filter("table_name")
                                 + QStringLiteral(" ORDER BY table_name, colid"));
            bind(st);
            while (st.next()) {
                auto t = byName.value(st.text(0).toLower());
                if (!t)
                    continue;
                ColumnDef c;
                c.name = st.text(1);
                c.type = sqlTypeFromName(st.text(2));
                c.size = int(st.integer(3));
                c.precision = int(st.integer(4));
                c.scale = int(st.integer(5));
                c.nullable = st.integer(6) != 0;
                c.identity = st.integer(7) != 0;
                // Seed and increment are stored as NULL for a column without IDENTITY, and both
                // read as 1 then.
                c.identitySeed = st.isNull(8) ? 1 : st.integer(8);
                c.identityIncrement = st.isNull(9) ? 1 : st.integer(9);
                c.defaultSql = st.text(10);
                c.collation = st.text(11);
                t->columns.append(c);
            }
        }
        {
            Statement st(db, QStringLiteral("SELECT i.table_name, i.name, i.is_unique, i.is_primary, "
                                            "k.column_name, k.descending FROM ")
                                 + prefix + QStringLiteral("krm_indexes i JOIN ") + prefix
                                 + QStringLiteral("krm_index_keys k ON k.table_name = i.table_name "
                                                  "AND k.index_name = i.name")
                                 + filter("i.table_name")
                                 + QStringLiteral(" ORDER BY i.table_name, i.indid, k.keyno"));
            bind(st);
            while (st.next()) {
                auto t = byName.value(st.text(0).toLower());
                if (!t)
                    continue;
                const QString indexName = st.text(1);
                // The join gives one row per key column, with the rows of an index together. A new
                // IndexDef begins when the name changes: PK/A, PK/B, IX/C become PK(A, B) and
                // IX(C). The ORDER BY is what makes this work.
                if (t->indexes.isEmpty()
                    || t->indexes.last().name.compare(indexName, Qt::CaseInsensitive) != 0) {
                    IndexDef i;
                    i.name = indexName;
                    i.unique = st.integer(2) != 0;
                    i.primaryKey = st.integer(3) != 0;
                    t->indexes.append(i);
                }
                const QString colName = st.text(4);
                // The key takes the spelling of the table's own column where there is one, so the
                // columns must have been read before the indexes.
                const ColumnDef *col = t->column(colName);
                t->indexes.last().columns.append({col ? col->name : colName, st.integer(5) != 0});
            }
        }
        try {
            Statement st(db, QStringLiteral("SELECT table_name, name, column_name, expression, "
                                            "sqlite_expression FROM ")
                                 + prefix + QStringLiteral("krm_checks") + filter("table_name")
                                 + QStringLiteral(" ORDER BY rowid"));
            bind(st);
            while (st.next()) {
                auto t = byName.value(st.text(0).toLower());
                if (!t)
                    continue;
                t->checks.append(CheckDef{st.text(1), st.text(2), st.text(3), st.text(4)});
            }
        } catch (const ServerError &) {
            // a file made before CHECK constraints were kept, opened read-only
        }
        try {
            Statement st(db, QStringLiteral("SELECT name, definition, column_list FROM ") + prefix
                                 + QStringLiteral("krm_views") + filter("name"));
            bind(st);
            while (st.next()) {
                auto t = byName.value(st.text(0).toLower());
                if (!t)
                    continue;
                t->viewDefinition = st.text(1);
                const QString list = st.text(2);
                // The names were joined with line feeds by writeView. An empty text means that the
                // view was made without a column list, and viewColumns stays empty.
                if (!list.isEmpty())
                    t->viewColumns = list.split(QLatin1Char('\n'));
            }
        } catch (const ServerError &) {
            // a file made before views were kept, opened read-only
        }
    }

    // Runs this catalogue's DDL `work` on the object `name`, all or nothing, and brings the
    // catalogue in memory along by reading that object's rows again instead of the whole
    // catalogue. When another connection has written since the catalogue was read, nothing is
    // brought along: the new schema version makes the next look-up read it whole.
    template <typename F>
    void change(const QString &name, F work)
    {
        // Brings loadedDataVersion up to a known point, so that the comparison inside the
        // savepoint tells whether another connection wrote in the meantime.
        refresh();
        QHash<QString, std::shared_ptr<TableDef>> fresh;
        QStringList freshNames;
        bool follow = false;
        qint64 after = -1;
        atomically(db, [&] {
            work();
            // Nobody else can commit while this savepoint writes: the version read now is
            // the schema as this change leaves it.
            follow = dataVersion() == loadedDataVersion;
            if (!follow)
                return;
            // Read within the savepoint, so the rows seen are those `work` has just written; an
            // error here undoes the change as well.
            readTables(&name, fresh, freshNames);
            after = generation();
        });
        if (!follow)
            return;
        // The copy in memory is touched only after the savepoint has been released. If `work`
        // throws, control never gets here and the copy still describes the schema as it was.
        const QString key = name.toLower();
        tables.remove(key);
        const auto kept = std::find_if(names.begin(), names.end(), [&](const QString &n) {
            return n.compare(name, Qt::CaseInsensitive) == 0;
        });
        // The rows read back tell what happened to the object: present means created or altered,
        // absent means dropped. An altered object keeps its place in `names`, a new one goes to
        // the end.
        if (const auto t = fresh.value(key)) {
            tables.insert(key, t);
            if (kept != names.end())
                *kept = t->name;
            else
                names.append(t->name);
        } else if (kept != names.end()) {
            names.erase(kept);
        }
        loadedGeneration = after;
        // Once provisional, the copy stays so until a full read outside a transaction, because it
        // may rest on rows that a rollback can still take away.
        provisional = provisional || inTransaction();
    }

    // The rows that describe the view `def`: its columns and its definition. The SQLite view
    // of the same name holds no rows; it keeps the name taken in the file and marks every change
    // of a view in the schema's version, which the caches of catalogues and translations follow.
    void writeView(const TableDef &def) const
    {
        // Prepared once and reused for all columns; insertColumn leaves it reset after each row.
        const std::unique_ptr<Statement> fila = columnInsert();
        for (int i = 0; i < def.columns.size(); ++i)
            insertColumn(*fila, def.name, i + 1, def.columns.at(i));
        Statement st(db, QStringLiteral("INSERT INTO ") + prefix
                             + QStringLiteral("krm_views(name, definition, column_list) VALUES (?, ?, ?)"));
        st.bind(1, def.name).bind(2, def.viewDefinition).bind(3, def.viewColumns.join(QLatin1Char('\n')));
        st.run();
        sqlite::exec(db, QStringLiteral("CREATE VIEW ") + prefix + quoteIdentifier(def.name)
                             + QStringLiteral(" AS SELECT NULL AS krm_view WHERE 0"));
    }

    // Leaves the view's row in krm_tables alone. That is how alterView keeps the object id: it
    // erases and writes again, while dropView deletes that row itself.
    void eraseView(const QString &name) const
    {
        sqlite::exec(db, QStringLiteral("DROP VIEW IF EXISTS ") + prefix + quoteIdentifier(name));
        for (const char *table : {"krm_columns", "krm_views"}) {
            // krm_views holds the view's name in `name`, krm_columns in `table_name`.
            const QString column = qstrcmp(table, "krm_views") == 0 ? QStringLiteral("name")
                                                                    : QStringLiteral("table_name");
            Statement st(db, QStringLiteral("DELETE FROM ") + prefix + QLatin1String(table)
                                 + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?"));
            st.bind(1, name);
            st.run();
        }
    }

    // A table SQLite has but the catalogue does not describe (created by other means).
    std::shared_ptr<const TableDef> undeclared(const QString &name) const
    {
        QString actual;
        {
            Statement st(db, QStringLiteral("SELECT name FROM ") + prefix
                                 + QStringLiteral("sqlite_master WHERE type IN ('table', 'view') "
                                                  "AND name = ? COLLATE NOCASE"));
            st.bind(1, name);
            if (!st.next())
                return nullptr;
            actual = st.text(0);
        }
        // The catalogue's own tables and SQLite's internal ones are hidden, so a query on them
        // finds no object.
        if (actual.startsWith(QLatin1String("krm_")) || actual.startsWith(QLatin1String("sqlite_")))
            return nullptr;
        auto t = std::make_shared<TableDef>();
        t->name = actual;
        // The two-argument form names the schema; without it the table could be taken from another
        // attached database that has one of the same name.
        Statement st(db, QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?, ?)"));
        st.bind(1, actual).bind(2, schema);
        while (st.next()) {
            ColumnDef c;
            c.name = st.text(0);
            c.type = typeFromAffinity(st.text(1));
            // Text gets size -1, SQL Server's mark for a (max) column. The declared length is not
            // read, and SQLite does not enforce it.
            if (isTextType(c.type))
                c.size = -1;
            c.nullable = st.integer(2) == 0;
            t->columns.append(c);
        }
        return t;
    }

    // Looks at every kind of object, indexes and triggers included, and at those the catalogue
    // does not describe. Creating something under such a name would clash in SQLite even though
    // `declared` finds nothing.
    bool sqliteHasObject(const QString &name) const
    {
        Statement st(db, QStringLiteral("SELECT 1 FROM ") + prefix
                             + QStringLiteral("sqlite_master WHERE name = ? COLLATE NOCASE"));
        st.bind(1, name);
        return st.next();
    }

    // Null when the catalogue has no row for the name. Catalogue views and undeclared SQLite
    // tables do not count here, so the methods that alter or drop things do not act on them.
    std::shared_ptr<const TableDef> declared(const QString &name) const
    {
        refresh();
        return tables.value(name.toLower());
    }

    // The SQLite name is a separate argument so that rebuild can create the new table beside the
    // old one. Checks are added after all the columns, since SQLite accepts table constraints only
    // at the end of the list.
    QString tableSql(const TableDef &def, const QString &sqliteName) const
    {
        QStringList cols;
        for (const ColumnDef &c : def.columns)
            cols << sqlite::columnDefinition(c, collation);
        for (const CheckDef &check : def.checks)
            cols << checkSql(check);
        return QStringLiteral("CREATE TABLE ") + prefix + quoteIdentifier(sqliteName) + QStringLiteral(" (")
            + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    // Uses the text in SQLite's dialect; the T-SQL text in `expression` is only kept in the
    // catalogue.
    static QString checkSql(const CheckDef &check)
    {
        return QStringLiteral("CONSTRAINT ") + quoteIdentifier(check.name) + QStringLiteral(" CHECK (")
            + check.sqlite + QLatin1Char(')');
    }

    // 2714 when a name of `checks` is taken in the database or given twice.
    void validateChecks(const QList<CheckDef> &checks) const
    {
        QSet<QString> seen;
        for (const CheckDef &check : checks) {
            Statement st(db, QStringLiteral("SELECT 1 FROM ") + prefix
                                 + QStringLiteral("krm_checks WHERE name = ?"));
            st.bind(1, check.name);
            // The set catches a name repeated within one statement, such as CK_A and ck_a, which
            // the queries cannot see because nothing has been written yet.
            if (st.next() || seen.contains(check.name.toLower()) || sqliteHasObject(check.name))
                throw errors::objectExists(check.name);
            seen.insert(check.name.toLower());
        }
    }

    void insertChecks(const QString &table, const QList<CheckDef> &checks) const
    {
        // Both forms of the condition are stored: `expression` and the SQLite text that goes into
        // the table's SQL, which a later rebuild needs to write the constraint again. An empty
        // column name is stored as NULL.
        for (const CheckDef &check : checks) {
            Statement st(db, QStringLiteral("INSERT INTO ") + prefix
                                 + QStringLiteral("krm_checks(name, table_name, column_name, expression, "
                                                  "sqlite_expression) VALUES (?, ?, ?, ?, ?)"));
            st.bind(1, check.name).bind(2, table);
            st.bind(3, check.column.isEmpty() ? QVariant() : QVariant(check.column));
            st.bind(4, check.expression).bind(5, check.sqlite);
            st.run();
        }
    }

    QString indexSql(const QString &table, const IndexDef &index) const
    {
        QStringList cols;
        for (const auto &c : index.columns)
            cols << quoteIdentifier(c.first) + (c.second ? QStringLiteral(" DESC") : QString());
        // The schema goes before the index name and not before the table: SQLite's CREATE INDEX
        // does not accept a qualified table and looks for it in the schema of the index.
        return QStringLiteral("CREATE ") + (index.unique ? QStringLiteral("UNIQUE ") : QString())
            + QStringLiteral("INDEX ") + prefix + quoteIdentifier(sqliteIndexName(table, index.name))
            + QStringLiteral(" ON ") + quoteIdentifier(table) + QStringLiteral(" (")
            + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    // Files written before decimals were kept exact hold DECIMAL, NUMERIC and MONEY columns as
    // REAL: their tables are made again with each such value as its integer times 10^scale
    // (the stored float read at its shortest exact text, rounded to the scale). A value that
    // does not fit stops the change, and the file stays as it was.
    void keepDecimalsExact()
    {
        // user_version 1 marks a file that has been through this step, so the work is done once
        // per file. The temp schema is left out.
        if (schema == QLatin1String("temp")
            || sqlite::scalarInteger(db, QStringLiteral("PRAGMA ") + prefix + QStringLiteral("user_version")) >= 1)
            return;
        // The names are gathered in full first, so that no query is still reading the catalogue
        // when the tables are dropped and made again. A table counts when a column declared
        // decimal, numeric or money is still REAL in SQLite.
        QStringList pending;
        {
            sqlite::Statement st(db, QStringLiteral(
                "SELECT DISTINCT c.table_name FROM %1krm_columns c WHERE lower(c.type) IN ('decimal', 'numeric', 'money') "
                "AND EXISTS (SELECT 1 FROM pragma_table_info(c.table_name, ?) p "
                "WHERE p.name = c.name COLLATE NOCASE AND upper(p.type) = 'REAL')").arg(prefix));
            st.bind(1, schema);
            while (st.next())
                pending << st.text(0);
        }
        atomically(db, [&] {
            for (const QString &name : pending) {
                const auto def = declared(name);
                if (!def || def->isView)
                    continue;
                // The rowid is copied along with the columns, so each row keeps its number and its
                // order.
                QStringList targets{QStringLiteral("rowid")};
                QStringList sources{QStringLiteral("rowid")};
                for (const ColumnDef &c : def->columns) {
                    targets << quoteIdentifier(c.name);
                    const bool scaled = c.type == SqlType::Decimal || c.type == SqlType::Numeric
                        || c.type == SqlType::Money;
                    // Money is converted with precision 19 and scale 4, so 5.2 is kept as 52000; a
                    // DECIMAL(10,2) uses its own figures and keeps 520. A scale above 18 is cut to
                    // 18. The function t_dconv must already be registered on this connection.
                    const bool money = c.type == SqlType::Money;
                    sources << (scaled ? QStringLiteral("t_dconv(%1, -1, %2, %3)")
                                             .arg(quoteIdentifier(c.name))
                                             .arg(money ? 19 : c.precision)
                                             .arg(money ? 4 : std::min(c.scale, 18))
                                       : quoteIdentifier(c.name));
                }
                // The definition is the same on both sides. What changes is the SQLite type of the
                // columns, because tableSql writes the new table with the types in use now.
                rebuild(*def, *def, targets, sources);
            }
            // Set in the same savepoint as the tables and also when none was pending. A conversion
            // that fails therefore leaves the mark unset and is tried again at the next opening.
            sqlite::exec(db, QStringLiteral("PRAGMA ") + prefix + QStringLiteral("user_version = 1"));
        });
    }

    // The triggers that give an IDENTITY column its values and report them to the session.
    QString identitySql(const QString &table, const ColumnDef &c) const
    {
        const QString t = quoteIdentifier(table);
        const QString col = quoteIdentifier(c.name);
        const QString key = quoteLiteral(table);
        // krm_identity carries no prefix because SQLite refuses a qualified table name in an
        // UPDATE within a trigger; it resolves the bare name in the trigger's own schema.
        const QString last = QStringLiteral("(SELECT last_value FROM krm_identity WHERE table_name = ")
            + key + QLatin1Char(')');
        // A value given explicitly moves the counter only in the direction of the increment. With
        // last_value 10 and increment 1, inserting 15 moves it to 15 and inserting 5 leaves it at
        // 10; with a negative increment it is the other way round.
        const QString ahead = c.identityIncrement >= 0
            ? QStringLiteral("NEW.%1 > last_value").arg(col)
            : QStringLiteral("NEW.%1 < last_value").arg(col);
        // The counter starts as NULL, so the first row takes the seed and the next ones add the
        // increment: seed 10 and increment 5 give 10, 15, 20. The counter moves first, the row
        // then takes its value, and the session is told last. The UPDATE of the new row does not
        // set off the third trigger, which acts only when the old value is not NULL.
        return QStringLiteral("CREATE TRIGGER %1%2 AFTER INSERT ON %3 FOR EACH ROW WHEN NEW.%4 IS NULL "
                              "BEGIN "
                              "UPDATE krm_identity SET last_value = CASE WHEN last_value IS NULL "
                              "THEN %5 ELSE last_value + %6 END WHERE table_name = %7; "
                              "UPDATE %3 SET %4 = %8 WHERE rowid = NEW.rowid; "
                              "SELECT krm_identity_inserted(%8); "
                              "END;\n")
                   .arg(prefix, quoteIdentifier(table + QStringLiteral("$identity")), t, col,
                        QString::number(c.identitySeed), QString::number(c.identityIncrement), key,
                        last)
            + QStringLiteral("CREATE TRIGGER %1%2 AFTER INSERT ON %3 FOR EACH ROW WHEN NEW.%4 IS NOT "
                             "NULL BEGIN "
                             "UPDATE krm_identity SET last_value = NEW.%4 WHERE table_name = %5 "
                             "AND (last_value IS NULL OR %6); "
                             "SELECT krm_identity_inserted(NEW.%4); "
                             "END;\n")
                  .arg(prefix, quoteIdentifier(table + QStringLiteral("$identity_given")), t, col,
                       key, ahead)
            // SQL Server never lets an UPDATE change an IDENTITY column (8102).
            + QStringLiteral("CREATE TRIGGER %1%2 BEFORE UPDATE OF %4 ON %3 FOR EACH ROW WHEN OLD.%4 "
                             "IS NOT NULL AND NEW.%4 IS NOT OLD.%4 BEGIN "
                             "SELECT RAISE(ABORT, %5); "
                             "END;\n")
                  .arg(prefix, quoteIdentifier(table + QStringLiteral("$identity_fixed")), t, col,
                       quoteLiteral(QString::fromUtf8(builtinErrorText(
                           8102, QStringLiteral("Cannot update identity column '%1'.").arg(c.name)))));
    }

    // Puts the SQLite table of `current` in the shape of `next`, with the rows it has: the
    // columns `target` (rowid first) of the new table take `source`, SQL over the old one.
    // Indexes and identity triggers are made again; the catalogue rows are the caller's.
    void rebuild(const TableDef &current, const TableDef &next, const QStringList &target,
                 const QStringList &source) const
    {
        // The new table is built under a name of its own, as the old one still has to be read.
        // Both exist until the DROP, so callers run this inside a savepoint.
        const QString temporary = current.name + QStringLiteral("$rebuild");
        sqlite::exec(db, tableSql(next, temporary));
        // The copy runs before the identity triggers are made, so it neither moves the counter nor
        // changes the session's last identity. A column of `next` that is not in `target` gets its
        // DEFAULT here.
        sqlite::exec(db, QStringLiteral("INSERT INTO ") + prefix + quoteIdentifier(temporary)
                             + QLatin1Char('(') + target.join(QStringLiteral(", "))
                             + QStringLiteral(") SELECT ") + source.join(QStringLiteral(", "))
                             + QStringLiteral(" FROM ") + prefix
                             + quoteIdentifier(current.name) + QStringLiteral(" ORDER BY rowid"));
        // SQLite drops the table's indexes and triggers with it, which frees their names and is
        // why they are made again below.
        sqlite::exec(db, QStringLiteral("DROP TABLE ") + prefix + quoteIdentifier(current.name));
        // In legacy mode the rename does not go through the triggers and views of the schema to
        // check or rewrite what refers to the table.
        sqlite::exec(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
        try {
            sqlite::exec(db, QStringLiteral("ALTER TABLE ") + prefix + quoteIdentifier(temporary)
                                 + QStringLiteral(" RENAME TO ") + quoteIdentifier(current.name));
        } catch (...) {
            sqlite3_exec(db, "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr);
            throw;
        }
        sqlite::exec(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        for (const IndexDef &i : current.indexes)
            sqlite::exec(db, indexSql(current.name, i));
        // Goes by the columns of `next`, so an IDENTITY column being added gets its triggers here
        // as well.
        for (const ColumnDef &col : next.columns)
            if (col.identity)
                sqlite::exec(db, identitySql(current.name, col));
    }

    // The statement that writes a column's catalogue row, prepared once for all the columns
    // of a table.
    std::unique_ptr<Statement> columnInsert() const
    {
        // The 25 parameters stand in the order of this column list, and insertColumn binds them by
        // number: a column added or moved here has to be followed there.
        return std::make_unique<Statement>(db, QStringLiteral("INSERT INTO ") + prefix
                             + QStringLiteral("krm_columns(table_name, colid, name, type, size, prec, "
                                              "scale, nullable, is_identity, seed, increment, "
                                              "default_sql, collation, collation_name, xtype, "
                                              "sys_length, sys_prec, sys_scale, char_max_length, "
                                              "char_octet_length, num_prec, num_radix, num_scale, "
                                              "datetime_prec, column_default) VALUES (?, ?, ?, ?, ?, "
                                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                              "?, ?)"));
    }

    void insertColumn(const QString &table, int colid, const ColumnDef &column) const
    {
        insertColumn(*columnInsert(), table, colid, column);
    }

    // Writes the row with `st`, a statement of columnInsert, and leaves it reset for the next.
    void insertColumn(Statement &st, const QString &table, int colid, const ColumnDef &column) const
    {
        // The metrics are worked out from the normalized column, the same one that is stored, so
        // the declared type and the sys_* figures of a row agree.
        const ColumnDef c = columns::normalized(column);
        const columns::CatalogMetrics m = columns::metrics(c);
        const bool text = isTextType(c.type);
        st.bind(1, table).bind(2, colid).bind(3, c.name).bind(4, sqlTypeName(c.type));
        st.bind(5, c.size).bind(6, c.precision).bind(7, c.scale).bind(8, c.nullable ? 1 : 0);
        st.bind(9, c.identity ? 1 : 0);
        // NULL without IDENTITY; readTables turns that back into 1.
        st.bind(10, c.identity ? QVariant(c.identitySeed) : QVariant());
        st.bind(11, c.identity ? QVariant(c.identityIncrement) : QVariant());
        st.bind(12, c.defaultSql.isEmpty() ? QVariant() : QVariant(c.defaultSql));
        st.bind(13, c.collation.isEmpty() ? QVariant() : QVariant(c.collation));
        // Parameter 13 holds the collation only if the column declares one, so it reads back as
        // declared. Parameter 14 holds the one in effect: for a text column without its own, that
        // of the database; for other types, NULL.
        st.bind(14, text ? QVariant(c.collation.isEmpty() ? collation : c.collation) : QVariant());
        st.bind(15, columns::xtype(c.type)).bind(16, m.length).bind(17, m.precision);
        st.bind(18, m.scale).bind(19, m.charMaxLength).bind(20, m.charOctetLength);
        st.bind(21, m.numericPrecision).bind(22, m.numericRadix).bind(23, m.numericScale);
        st.bind(24, m.datetimePrecision).bind(25, m.columnDefault);
        st.run();
        // Also clears the bindings, so no value of this column can pass to the next.
        st.reset();
    }

    // Adds `index` to `table` (SQLite index and catalogue rows); `def` is the table as it is.
    void addIndex(const TableDef &def, const IndexDef &index) const
    {
        const IndexDef idx = catalogrules::validatedIndex(def, index);
        // The primary key is index 1. Any other takes one more than the highest id in use and at
        // least 2: a table without indexes gives 2, a highest id of 1 gives 2, and 3 gives 4.
        // Number 1 is thus left free even in a table that has no primary key.
        int indid = 1;
        if (!idx.primaryKey) {
            Statement st(db, QStringLiteral("SELECT MAX(indid) FROM ") + prefix
                                 + QStringLiteral("krm_indexes WHERE table_name = ?"));
            st.bind(1, def.name);
            indid = (st.next() && !st.isNull(0)) ? int(qMax<qint64>(st.integer(0), 1)) + 1 : 2;
        }
        // The SQLite index goes first: if the rows already there break a UNIQUE index, it fails
        // here and the savepoint of the caller undoes the rest.
        sqlite::exec(db, indexSql(def.name, idx));
        {
            Statement st(db, QStringLiteral("INSERT INTO ") + prefix
                                 + QStringLiteral("krm_indexes(table_name, name, sqlite_name, indid, "
                                                  "is_unique, is_primary, created) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"));
            st.bind(1, def.name).bind(2, idx.name).bind(3, sqliteIndexName(def.name, idx.name));
            st.bind(4, indid).bind(5, idx.unique ? 1 : 0).bind(6, idx.primaryKey ? 1 : 0);
            st.bind(7, catalogstore::now());
            st.run();
        }
        Statement st(db, QStringLiteral("INSERT INTO ") + prefix
                             + QStringLiteral("krm_index_keys(table_name, index_name, keyno, "
                                              "column_name, descending) VALUES (?, ?, ?, ?, ?)"));
        // Key columns are numbered from 1 in the order given, which readTables follows when it
        // puts the index together again.
        int keyno = 1;
        for (const auto &c : idx.columns) {
            st.reset();
            st.bind(1, def.name).bind(2, idx.name).bind(3, keyno++).bind(4, c.first);
            st.bind(5, c.second ? 1 : 0);
            st.run();
        }
    }

    qint64 nextObjectId() const
    {
        // The fallback of -1 tells a missing row apart from a real id.
        const qint64 id = sqlite::scalarInteger(db, QStringLiteral("SELECT next_object_id FROM ")
                                                        + prefix + QStringLiteral("krm_database"),
                                                -1);
        if (id < 0) {
            // A schema without krm_database (temp): one past the largest id in use.
            return sqlite::scalarInteger(db, QStringLiteral("SELECT COALESCE(MAX(object_id), "
                                                            "1977058000) + 1 FROM ")
                                                 + prefix + QStringLiteral("krm_tables"));
        }
        // Callers run this inside the savepoint of their change, so a creation that fails gives
        // its number back.
        sqlite::exec(db, QStringLiteral("UPDATE ") + prefix
                             + QStringLiteral("krm_database SET next_object_id = next_object_id + 1"));
        return id;
    }

    void validateColumn(const QString &table, const ColumnDef &c, int position) const
    {
        catalogrules::validateColumn(table, c, position);
    }
};

// Brings the krm_* tables of the schema into being or up to date, then converts old decimals. The
// rows themselves are not loaded until they are first needed.
SqliteCatalog::SqliteCatalog(sqlite3 *db, const QString &schema, const QString &databaseName)
    : d(std::make_unique<Impl>())
{
    d->db = db;
    d->schema = schema;
    d->prefix = quoteIdentifier(schema) + QLatin1Char('.');
    d->databaseName = databaseName;
    d->master = databaseName.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0;
    try {
        // The temp schema gets its tables created directly; a database file goes through the
        // upgrade.
        if (schema == QLatin1String("temp"))
            catalogstore::createTables(db, schema, false);
        else
            catalogstore::upgrade(db, schema, d->master);
    } catch (const ServerError &) {
        // A file that cannot be written (read-only, locked) is still readable as it is.
    }
    try {
        // Comes after the step above because it reads krm_columns.
        d->keepDecimalsExact();
    } catch (const ServerError &e) {
        // These two numbers mean that a stored value does not fit its declared type. They stop the
        // opening with the database named; other errors let the file be used as it is.
        if (e.number() == 8115 || e.number() == 8114)
            throw ServerError(8115, QStringLiteral("The database '%1' holds a decimal value that cannot be kept exactly: %2")
                                        .arg(databaseName, e.message()));
        // A file that cannot be written now is changed when it next opens for writing.
    }
}

SqliteCatalog::~SqliteCatalog() = default;

QString SqliteCatalog::databaseName() const
{
    return d->databaseName;
}

QString SqliteCatalog::schema() const
{
    return d->schema;
}

QString SqliteCatalog::collation() const
{
    // The collation is read by the same load as the tables, so it needs the refresh too.
    d->refresh();
    return d->collation;
}

std::shared_ptr<const TableDef> SqliteCatalog::table(const QString &name) const
{
    // What the catalogue declares goes before a catalogue view, and that before a bare SQLite
    // table. The last is read from SQLite at each call and not kept; null means that there is no
    // such object.
    if (auto t = d->declared(name))
        return t;
    if (auto v = catalogviews::view(name, d->master))
        return v;
    return d->undeclared(name);
}

QStringList SqliteCatalog::tableNames() const
{
    d->refresh();
    return d->names;
}

void SqliteCatalog::createTable(const TableDef &definition)
{
    if (definition.name.isEmpty())
        throw errors::syntaxNear(QStringLiteral("("));
    // The last test also refuses names that only SQLite knows, such as an index or a table made by
    // other means.
    if (d->declared(definition.name) || catalogviews::view(definition.name, d->master)
        || d->sqliteHasObject(definition.name))
        throw errors::objectExists(definition.name);
    // Everything that can be refused from the definition alone is checked here, before the
    // savepoint; the index rules follow within it, in addIndex.
    const TableDef def = catalogrules::validatedTable(definition);
    d->validateChecks(def.checks);
    // Column SQL first: a DEFAULT this layer cannot store fails before anything is written.
    const QString createSql = d->tableSql(def, def.name);

    d->change(def.name, [&] {
        // The table has to exist before its triggers and indexes can be made.
        sqlite::exec(d->db, createSql);
        const qint64 objectId = d->nextObjectId();
        {
            Statement st(d->db, QStringLiteral("INSERT INTO ") + d->prefix
                                    + QStringLiteral("krm_tables(name, object_id, is_view, created) "
                                                     "VALUES (?, ?, 0, ?)"));
            st.bind(1, def.name).bind(2, objectId).bind(3, catalogstore::now());
            st.run();
        }
        const std::unique_ptr<Statement> fila = d->columnInsert();
        for (int i = 0; i < def.columns.size(); ++i) {
            const ColumnDef &c = def.columns.at(i);
            d->insertColumn(*fila, def.name, i + 1, c);
            if (c.identity) {
                // A NULL last_value makes the first inserted row take the seed. OR REPLACE
                // overwrites a row left under the same name.
                Statement st(d->db, QStringLiteral("INSERT OR REPLACE INTO ") + d->prefix
                                        + QStringLiteral("krm_identity(table_name, last_value) "
                                                         "VALUES (?, NULL)"));
                st.bind(1, def.name);
                st.run();
                sqlite::exec(d->db, d->identitySql(def.name, c));
            }
        }
        d->insertChecks(def.name, def.checks);
        // Starts without indexes and gains them one at a time, so each index is validated against
        // the table with only those made before it.
        TableDef current = def;
        current.indexes.clear();
        // The primary key first: it is index 1 whatever order the DDL gave.
        const QList<IndexDef> ordered = catalogrules::primaryKeyFirst(def.indexes);
        for (const IndexDef &i : ordered) {
            d->addIndex(current, i);
            current.indexes.append(i);
        }
    });
}

void SqliteCatalog::dropTable(const QString &name)
{
    // Only tables that the catalogue declares can be dropped; the tests below choose the error for
    // a view or an unknown name.
    const auto def = d->declared(name);
    if (!def) {
        if (catalogviews::view(name, d->master))
            throw errors::dropTableOnView(name);
        throw errors::cannotDrop(QStringLiteral("table"), name);
    }
    if (def->isView)
        throw errors::dropTableOnView(def->name);
    d->change(def->name, [&] {
        // SQLite takes the table's indexes and triggers with it. Their catalogue rows, the
        // identity counter and the checks are plain data and are deleted by the loop.
        sqlite::exec(d->db, QStringLiteral("DROP TABLE ") + d->prefix + quoteIdentifier(def->name));
        for (const char *table : {"krm_tables", "krm_columns", "krm_indexes", "krm_index_keys",
                                  "krm_identity", "krm_checks"}) {
            const QString column = qstrcmp(table, "krm_tables") == 0 ? QStringLiteral("name")
                                                                     : QStringLiteral("table_name");
            Statement st(d->db, QStringLiteral("DELETE FROM ") + d->prefix + QLatin1String(table)
                                    + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?"));
            st.bind(1, def->name);
            st.run();
        }
    });
}

void SqliteCatalog::createView(const TableDef &def)
{
    // The name must be free in all three places where `table` would look for it, since a view
    // shares its namespace with tables.
    if (d->declared(def.name) || catalogviews::view(def.name, d->master)
        || d->sqliteHasObject(def.name))
        throw errors::objectExists(def.name);
    d->change(def.name, [&] {
        // The row in krm_tables carries the id and the view flag; writeView adds the columns, the
        // definition and the SQLite view.
        const qint64 objectId = d->nextObjectId();
        Statement st(d->db, QStringLiteral("INSERT INTO ") + d->prefix
                                + QStringLiteral("krm_tables(name, object_id, is_view, created) "
                                                 "VALUES (?, ?, 1, ?)"));
        st.bind(1, def.name).bind(2, objectId).bind(3, catalogstore::now());
        st.run();
        d->writeView(def);
    });
}

void SqliteCatalog::alterView(const TableDef &def)
{
    const auto current = d->declared(def.name);
    if (!current || !current->isView)
        throw errors::invalidObject(def.name);
    // The stored spelling is kept whatever case the statement used, because the catalogue rows are
    // deleted and written under that name.
    TableDef altered = def;
    altered.name = current->name;
    d->change(current->name, [&] {
        d->eraseView(current->name);
        d->writeView(altered);
    });
}

void SqliteCatalog::dropView(const QString &name)
{
    const auto def = d->declared(name);
    // A table gets an error of its own. A built-in catalogue view is not declared, so it ends in
    // the same error as a name that does not exist.
    if (def && !def->isView)
        throw errors::dropViewOnTable(def->name);
    if (!def)
        throw errors::cannotDrop(QStringLiteral("view"), name);
    d->change(def->name, [&] {
        d->eraseView(def->name);
        Statement st(d->db, QStringLiteral("DELETE FROM ") + d->prefix
                                + QStringLiteral("krm_tables WHERE name = ?"));
        st.bind(1, def->name);
        st.run();
    });
}

void SqliteCatalog::createIndex(const QString &table, const IndexDef &index)
{
    const auto def = d->declared(table);
    if (!def || def->isView)
        throw errors::objectNotFound(1088, table);
    // The index is validated in addIndex, inside the savepoint; an exception from there leaves
    // nothing written.
    d->change(def->name, [&] { d->addIndex(*def, index); });
}

void SqliteCatalog::dropIndex(const QString &table, const QString &index)
{
    const auto def = d->declared(table);
    // Points into `def`, whose shared pointer keeps the definition alive until the method ends,
    // even after the change has replaced the entry in memory.
    const IndexDef *found = nullptr;
    if (def)
        for (const IndexDef &i : def->indexes)
            if (i.name.compare(index, Qt::CaseInsensitive) == 0)
                found = &i;
    if (!found)
        throw errors::cannotDropIndex(def ? def->name : table, index);
    if (found->primaryKey)
        throw errors::dropPrimaryKeyIndex(def->name, found->name);
    d->change(def->name, [&] {
        sqlite::exec(d->db, QStringLiteral("DROP INDEX ") + d->prefix
                                + quoteIdentifier(sqliteIndexName(def->name, found->name)));
        for (const char *t : {"krm_indexes", "krm_index_keys"}) {
            // krm_indexes holds the index name in `name`, krm_index_keys in `index_name`. The
            // table name is needed as well, because two tables may have an index of the same name.
            const QString column = qstrcmp(t, "krm_indexes") == 0 ? QStringLiteral("name")
                                                                  : QStringLiteral("index_name");
            Statement st(d->db, QStringLiteral("DELETE FROM ") + d->prefix + QLatin1String(t)
                                    + QStringLiteral(" WHERE table_name = ? AND ") + column
                                    + QStringLiteral(" = ?"));
            st.bind(1, def->name).bind(2, found->name);
            st.run();
        }
    });
}

void SqliteCatalog::addColumn(const QString &table, const ColumnDef &column, const QList<CheckDef> &checks)
{
    const auto def = d->declared(table);
    if (!def || def->isView)
        throw errors::objectNotFound(4902, table);
    // The position is the one the column will have, one past the present last.
    d->validateColumn(def->name, column, int(def->columns.size()) + 1);
    if (def->column(column.name))
        throw errors::duplicateColumn(column.name, def->name);
    const ColumnDef c = columns::normalized(column);
    if (c.identity) {
        for (const ColumnDef &other : def->columns)
            if (other.identity)
                throw errors::multipleIdentity(def->name);
    }
    const columns::DefaultValue defaultValue = columns::defaultValue(c);
    const bool hasDefault = defaultValue.kind != columns::DefaultValue::Kind::None;
    // Only whether the table has rows matters: the LIMIT makes this 0 or 1, whatever the size of
    // the table, and spares a full count.
    const qint64 rows = sqlite::scalarInteger(
        d->db, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + d->prefix
                   + quoteIdentifier(def->name) + QStringLiteral(" LIMIT 1)"));
    if (!c.nullable && !c.identity && !hasDefault && rows > 0)
        throw errors::notNullColumnOnNonEmptyTable(c.name, def->name);
    // SQLite's ADD COLUMN gives the rows that exist the DEFAULT: right for NOT NULL columns
    // with a constant DEFAULT and for columns without one. Anything else rebuilds the table.
    const bool simple = !c.identity
        && ((c.nullable && !hasDefault) || (!c.nullable && hasDefault && defaultValue.isConstant()));

    d->validateChecks(checks);
    // The table as it will be: rebuild creates the new SQLite table from it, while `def` still
    // tells what to copy.
    TableDef next = *def;
    next.columns.append(c);
    next.checks.append(checks);
    const int colid = int(next.columns.size());
    d->change(def->name, [&] {
        if (simple) {
            sqlite::exec(d->db, QStringLiteral("ALTER TABLE ") + d->prefix + quoteIdentifier(def->name)
                                    + QStringLiteral(" ADD COLUMN ")
                                    + sqlite::columnDefinition(c, d->collation)
                                    + [&] {
                                          // Checks follow the column definition directly, since
                                          // ADD COLUMN takes a single column with its constraints.
                                          QString out;
                                          for (const CheckDef &check : checks)
                                              out += QLatin1Char(' ') + Impl::checkSql(check);
                                          return out;
                                      }());
        } else {
            // Starts from a plain copy of the rowid and the old columns. What is appended to the
            // two lists for the new column decides what the existing rows get, and the lists must
            // keep the same length.
            QStringList target{QStringLiteral("rowid")};
            QStringList source{QStringLiteral("rowid")};
            for (const ColumnDef &old : def->columns) {
                target << quoteIdentifier(old.name);
                source << quoteIdentifier(old.name);
            }
            if (c.identity) {
                target << quoteIdentifier(c.name);
                // Existing rows are numbered in rowid order from the seed: seed 10 and increment 5
                // give three rows 10, 15 and 20.
                source << QStringLiteral("%1 + (row_number() OVER (ORDER BY rowid) - 1) * %2")
                              .arg(c.identitySeed)
                              .arg(c.identityIncrement);
            } else if (c.nullable) {
                target << quoteIdentifier(c.name); // existing rows stay NULL, as in SQL Server
                source << QStringLiteral("NULL");
            }
            // In the remaining case, NOT NULL with a DEFAULT that is not constant, the new column
            // is in neither list, so the copy fills it through the DEFAULT of the new table.
            d->rebuild(*def, next, target, source);
            if (c.identity) {
                // The counter continues from the last number given above: after 10, 15, 20 it
                // holds 20 and the next insert gets 25. An empty table leaves it NULL, and the
                // first insert takes the seed.
                Statement st(d->db, QStringLiteral("INSERT OR REPLACE INTO ") + d->prefix
                                        + QStringLiteral("krm_identity(table_name, last_value) "
                                                         "VALUES (?, ?)"));
                st.bind(1, def->name);
                st.bind(2, rows > 0 ? QVariant(sqlite::scalarInteger(
                                          d->db, QStringLiteral("SELECT MAX(") + quoteIdentifier(c.name)
                                                     + QStringLiteral(") FROM ") + d->prefix
                                                     + quoteIdentifier(def->name)))
                                    : QVariant());
                // With a negative increment the last number given is the lowest, so this binding
                // replaces the MAX bound above.
                if (c.identityIncrement < 0 && rows > 0)
                    st.bind(2, sqlite::scalarInteger(
                                   d->db, QStringLiteral("SELECT MIN(") + quoteIdentifier(c.name)
                                              + QStringLiteral(") FROM ") + d->prefix
                                              + quoteIdentifier(def->name)));
                st.run();
            }
        }
        // rebuild leaves the catalogue rows to its caller, so both ways of adding the column end
        // here.
        d->insertColumn(def->name, colid, c);
        d->insertChecks(def->name, checks);
    });
}

void SqliteCatalog::truncateTable(const QString &table)
{
    const auto def = d->declared(table);
    if (!def || def->isView)
        throw errors::objectNotFound(4701, table);
    // Uses a savepoint alone and not `change`: the schema stays the same, so the copy in memory is
    // still right. Rows and counter go together or not at all.
    atomically(d->db, [&] {
        sqlite::exec(d->db, QStringLiteral("DELETE FROM ") + d->prefix + quoteIdentifier(def->name));
        Statement st(d->db, QStringLiteral("UPDATE ") + d->prefix
                                + QStringLiteral("krm_identity SET last_value = NULL "
                                                 "WHERE table_name = ?"));
        st.bind(1, def->name);
        st.run();
    });
}

void SqliteCatalog::addDefault(const QString &table, const QString &column, const QString &defaultSql)
{
    const auto def = d->declared(table);
    if (!def || def->isView)
        throw errors::objectNotFound(4902, table);
    // The three tests that follow go from an unknown column to one with IDENTITY and one that
    // already has a DEFAULT, each with its own error number.
    const ColumnDef *current = def->column(column);
    if (!current)
        throw ServerError(1752, QStringLiteral("Column '%1' in table '%2' is invalid for creating a "
                                               "default constraint.")
                                    .arg(column, def->name));
    if (current->identity)
        throw ServerError(1754, QStringLiteral("Defaults cannot be created on columns with an IDENTITY "
                                               "attribute. Table '%1', column '%2'.")
                                    .arg(def->name, current->name));
    if (!current->defaultSql.isEmpty())
        throw ServerError(1781, QStringLiteral("Column already has a DEFAULT bound to it."));
    // The copy differs from the column only in its DEFAULT, and takes its place in `next` by the
    // stored spelling of the name.
    ColumnDef c = *current;
    c.defaultSql = defaultSql;
    TableDef next = *def;
    QStringList columnNames{QStringLiteral("rowid")};
    for (ColumnDef &col : next.columns) {
        if (col.name == current->name)
            col = c;
        columnNames << quoteIdentifier(col.name);
    }
    // A DEFAULT this layer cannot store fails before anything is written.
    columns::defaultValue(c);
    d->change(def->name, [&] {
        // SQLite has no ALTER TABLE for a column's DEFAULT, so the table is made again. Source and
        // target are the same columns, so the existing rows keep their values, NULLs included; the
        // DEFAULT serves later inserts only.
        d->rebuild(*def, next, columnNames, columnNames);
        Statement st(d->db, QStringLiteral("UPDATE ") + d->prefix
                                + QStringLiteral("krm_columns SET default_sql = ?, column_default = ? "
                                                 "WHERE table_name = ? AND name = ?"));
        // Only these two fields of the column's row depend on the DEFAULT; the rest of the row
        // stays as it was.
        st.bind(1, c.defaultSql).bind(2, columns::metrics(c).columnDefault);
        st.bind(3, def->name).bind(4, c.name);
        st.run();
    });
}

qint64 SqliteCatalog::generation() const
{
    return sqlite::heldSchemaVersion(d->db, d->schema, [this] { return d->generation(); });
}

} // namespace server
