/*
 * Keeps a description of a schema's tables, views, columns, indexes and checks in krm_ tables
 * beside the relations themselves, and answers catalogue questions from it. Lookups go through
 * refresh(), which reloads when the schema's generation has changed; names not declared there are
 * sought among SQL Server's catalogue views, then in PostgreSQL's own catalogue. A change is
 * checked first, then built as a list that pairs the DDL with the rows declaring it, and run()
 * sends that as one script. The static functions use the same Impl without a PostgresConnection,
 * so they must stay with methods that do not need one.
 */
#include "platform/server/postgres/PostgresCatalog.h"

#include "platform/server/CatalogRules.h"
#include "platform/server/ColumnTypes.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/postgres/PgCatalogViews.h"
#include "platform/server/postgres/PgCollations.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgTypes.h"
#include "platform/server/postgres/PostgresConnection.h"
#include "platform/server/postgres/PostgresDialect.h"
#include "platform/server/postgres/PostgresDriver.h"
#include "platform/server/postgres/PostgresSite.h"

#include <QHash>
#include <QSet>
#include <limits>

namespace server {

namespace {

const PostgresDialect &dialect()
{
    return PostgresDialect::instance();
}

QString quote(const QString &name)
{
    return dialect().quoteIdentifier(name);
}

QString literal(const QString &text)
{
    // A null QString becomes SQL NULL, while an empty one becomes ''. Callers with an optional
    // value therefore turn an empty text into QString() before they call this.
    return text.isNull() ? QStringLiteral("NULL") : dialect().quoteLiteral(text);
}

// The store keeps flags as 0/1, as SQL Server's bit reads.
QString boolean(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString number(const QVariant &value)
{
    // A null variant marks a metric that does not apply to the column's type, and is stored as
    // NULL rather than 0.
    return value.isNull() ? QStringLiteral("NULL") : QString::number(value.toLongLong());
}

// The tables that describe a schema's declared objects; %1 is the schema, quoted.
// Names compare as the database's catalogue does on SQL Server: without case or accents.
const char kStore[] =
    "CREATE SEQUENCE %1.krm_object_ids START WITH 1977058000;"
    "CREATE TABLE %1.krm_tables (name text %2 NOT NULL, object_id integer NOT NULL UNIQUE, "
    "  is_view smallint NOT NULL, created timestamp(3) NOT NULL DEFAULT localtimestamp(3));"
    "CREATE UNIQUE INDEX ON %1.krm_tables (lower(name));"
    "CREATE TABLE %1.krm_columns (table_name text %2 NOT NULL, colid integer NOT NULL, name text %2 NOT NULL, "
    "  type text NOT NULL, size integer NOT NULL, prec integer NOT NULL, scale integer NOT NULL, "
    "  nullable smallint NOT NULL, is_identity smallint NOT NULL, seed bigint, increment bigint, "
    "  default_sql text, declared_collation text, collation_name text, xtype integer, sys_length integer, "
    "  sys_prec integer, sys_scale integer, char_max_length integer, char_octet_length integer, "
    "  num_prec integer, num_radix integer, num_scale integer, datetime_prec integer, column_default text, "
    "  PRIMARY KEY (table_name, colid));"
    "CREATE TABLE %1.krm_indexes (table_name text %2 NOT NULL, name text %2 NOT NULL, indid integer NOT NULL, "
    "  is_unique smallint NOT NULL, is_primary smallint NOT NULL, "
    "  created timestamp(3) NOT NULL DEFAULT localtimestamp(3));"
    "CREATE UNIQUE INDEX ON %1.krm_indexes (lower(table_name), lower(name));"
    "CREATE TABLE %1.krm_index_keys (table_name text %2 NOT NULL, index_name text %2 NOT NULL, keyno integer NOT NULL, "
    "  column_name text %2 NOT NULL, descending smallint NOT NULL);"
    "CREATE TABLE %1.krm_checks (name text %2 NOT NULL, table_name text %2 NOT NULL, column_name text %2, "
    "  expression text NOT NULL, engine_expression text NOT NULL, position serial);"
    "CREATE UNIQUE INDEX ON %1.krm_checks (lower(name));"
    "CREATE TABLE %1.krm_views (name text %2 NOT NULL, definition text NOT NULL, column_list text NOT NULL);"
    "CREATE UNIQUE INDEX ON %1.krm_views (lower(name))";

// The SQL Server type of a column PostgreSQL describes (format_type), for relations no DDL
// of the layer declared.
ColumnDef undeclaredColumn(const QString &name, const QString &type, bool notNull)
{
    ColumnDef c;
    c.name = name;
    c.nullable = !notNull;
    // format_type() gives names such as "numeric(12,2)". The part before the parenthesis is the
    // family, "numeric", and the part inside it the arguments, "12,2", from which precision 12 and
    // scale 2 are read below. Without a parenthesis the arguments are empty.
    const QString family = type.section(u'(', 0, 0).trimmed();
    const QString arguments = type.section(u'(', 1).section(u')', 0, 0);
    if (family == QLatin1String("integer")) {
        c.type = SqlType::Int;
    } else if (family == QLatin1String("bigint")) {
        c.type = SqlType::BigInt;
    } else if (family == QLatin1String("smallint")) {
        c.type = SqlType::SmallInt;
    } else if (family == QLatin1String("numeric")) {
        c.type = SqlType::Decimal;
        // A numeric declared without arguments has no fixed limits in PostgreSQL, so it is
        // presented with precision 38 and scale 10.
        c.precision = arguments.isEmpty() ? 38 : arguments.section(u',', 0, 0).toInt();
        c.scale = arguments.isEmpty() ? 10 : arguments.section(u',', 1, 1).toInt();
    } else if (family == QLatin1String("double precision")) {
        c.type = SqlType::Float;
    } else if (family == QLatin1String("real")) {
        c.type = SqlType::Real;
    } else if (family.startsWith(QLatin1String("timestamp")) || family == QLatin1String("date")) {
        // The family is matched by its beginning because the name varies: "timestamp without time
        // zone" is a family as a whole, while "timestamp(3) without time zone" is cut to
        // "timestamp".
        c.type = SqlType::DateTime;
    } else if (family == QLatin1String("bytea")) {
        c.type = SqlType::VarBinary;
        c.size = -1;
    } else if (family == QLatin1String("uuid")) {
        c.type = SqlType::UniqueIdentifier;
    } else {
        // Takes the character types and whatever has no branch above, such as boolean or json. The
        // declared length is not carried over.
        c.type = SqlType::VarChar;
        c.size = -1;
    }
    return c;
}

// The table `definition` checked as CREATE TABLE checks it, its primary key first among its
// keys.
TableDef validatedWithKeys(const TableDef &definition)
{
    // `current` starts without indexes and grows by one accepted index at a time, so each is
    // validated against the table and those before it. Validated against the full list, an index
    // would meet itself.
    TableDef def = catalogrules::validatedTable(definition);
    TableDef current = def;
    current.indexes.clear();
    for (const IndexDef &i : catalogrules::primaryKeyFirst(def.indexes))
        current.indexes.append(catalogrules::validatedIndex(current, i));
    def.indexes = current.indexes;
    return def;
}

} // namespace

struct PostgresCatalog::Impl
{
    // One of this and `plain` must be set before anything is queried, since query() and
    // queryEach() choose between them without a test for neither. refresh() and run() need this
    // one; the static functions leave it null.
    PostgresConnection *connection = nullptr;
    // Reads through a plain connection instead (declaredTables: a backup's snapshot).
    postgres::PgConnection *plain = nullptr;
    QString schema;
    QString databaseName;
    QString collation;

    // The lowest value stands for "nothing loaded", so the first refresh() reads the description.
    // The fields below are mutable because they are a cache filled by const lookups.
    mutable qint64 loadedGeneration = std::numeric_limits<qint64>::min();
    // Whether the schema already has its krm_ tables. A schema without them counts as one with
    // nothing declared, and run() makes them with the first change.
    mutable bool stored = false;
    mutable QHash<QString, std::shared_ptr<const TableDef>> tables; // lower-case name
    mutable QStringList names;
    // The relations the layer's DDL did not make, as read under the loaded generation (null:
    // none of that name); lower-case name.
    mutable QHash<QString, std::shared_ptr<const TableDef>> others;

    QString relation(const QString &name) const { return quote(schema) + u'.' + quote(name); }

    QList<QStringList> query(const QString &sql, const QStringList &parameters = {}) const
    {
        return plain ? postgres::query(*plain, sql, parameters) : connection->query(sql, parameters);
    }

    QList<QList<QStringList>> queryEach(const QStringList &statements) const
    {
        return plain ? plain->execEachRows(statements) : connection->queryEach(statements);
    }

    void forget() const { loadedGeneration = std::numeric_limits<qint64>::min(); }

    void refresh() const
    {
        // Every lookup of a declared name passes here, so the usual case is this one comparison of
        // numbers. The maps are replaced only when the generation differs.
        const qint64 g = connection->schemaGeneration(schema);
        if (g == loadedGeneration)
            return;
        PostgresDriver &driver = connection->driver();
        if (const std::shared_ptr<const DeclaredSchema> kept = driver.declaredSchema(schema, g)) {
            // The shared copy holds no undeclared relations. Those remembered here belong to the
            // older generation, so they are dropped and read again when asked for.
            others.clear();
            stored = kept->stored;
            tables = kept->tables;
            names = kept->names;
            loadedGeneration = g;
            return;
        }
        // The generation is noted after load() returns. If load() throws, the old number stays,
        // and the next call sees a difference and tries again.
        load();
        loadedGeneration = g;
        // What a transaction reads may be its own uncommitted DDL: kept for the others only
        // from outside one.
        if (!connection->handle().inTransaction()) {
            auto declared = std::make_shared<DeclaredSchema>();
            declared->generation = g;
            declared->stored = stored;
            // The hash and the list are implicitly shared Qt containers that hold pointers to
            // const definitions, so handing them to the driver copies no table.
            declared->tables = tables;
            declared->names = names;
            driver.keepDeclaredSchema(schema, std::move(declared));
        }
    }

    void load() const
    {
        // Cleared before anything is read, so a schema whose krm_ tables are missing ends with
        // empty maps instead of the previous contents.
        tables.clear();
        names.clear();
        others.clear();
        // to_regclass() gives NULL for a missing relation instead of raising an error, which would
        // spoil a transaction already open. The NULL arrives as an empty text and makes `stored`
        // false.
        stored = !query(QStringLiteral("SELECT to_regclass($1)"), {relation(QStringLiteral("krm_tables"))})
                      .value(0)
                      .value(0)
                      .isEmpty();
        if (!stored)
            return;
        // Every row of the description in one round trip; indexes and their keys put together
        // here, which costs less than the server's join of names compared without case.
        const QList<QList<QStringList>> all = queryEach({
            QStringLiteral("SELECT name, object_id, is_view FROM %1 ORDER BY object_id")
                .arg(relation(QStringLiteral("krm_tables"))),
            // In the order of their ids alone: each table takes its own in that order, and
            // sorting the names under the database's collation would cost more than the reading.
            QStringLiteral("SELECT table_name, name, type, size, prec, scale, nullable, is_identity, seed, "
                           "increment, default_sql, declared_collation FROM %1 ORDER BY colid")
                .arg(relation(QStringLiteral("krm_columns"))),
            QStringLiteral("SELECT table_name, name, is_unique, is_primary FROM %1 ORDER BY indid")
                .arg(relation(QStringLiteral("krm_indexes"))),
            QStringLiteral("SELECT table_name, index_name, column_name, descending FROM %1 ORDER BY keyno")
                .arg(relation(QStringLiteral("krm_index_keys"))),
            QStringLiteral("SELECT table_name, name, column_name, expression, engine_expression FROM %1 "
                           "ORDER BY position")
                .arg(relation(QStringLiteral("krm_checks"))),
            QStringLiteral("SELECT name, definition, column_list FROM %1").arg(relation(QStringLiteral("krm_views")))});
        // The results are addressed by position: 0 tables, 1 columns, 2 indexes, 3 index keys, 4
        // checks, 5 views. A statement inserted in the middle of the list above shifts all the
        // later numbers.
        QHash<QString, std::shared_ptr<TableDef>> byName;
        for (const QStringList &row : all.at(0)) {
            auto t = std::make_shared<TableDef>();
            t->name = row.at(0);
            t->objectId = row.at(1).toInt();
            t->isView = row.at(2) == QLatin1String("1");
            byName.insert(t->name.toLower(), t);
            // Keeps the names as they were declared, in the order of the object ids; tableNames()
            // and declaredTables() pass this order on. The map beside it uses lower-case keys.
            names << t->name;
        }
        for (const QStringList &row : all.at(1)) {
            // A row whose table is not among those of the first result is skipped; the loops below
            // do the same for indexes, checks and views.
            auto t = byName.value(row.at(0).toLower());
            if (!t)
                continue;
            ColumnDef c;
            c.name = row.at(1);
            c.type = sqlTypeFromName(row.at(2));
            c.size = row.at(3).toInt();
            c.precision = row.at(4).toInt();
            c.scale = row.at(5).toInt();
            c.nullable = row.at(6) == QLatin1String("1");
            c.identity = row.at(7) == QLatin1String("1");
            // insertColumn() stores NULL for the seed and increment of a column that is no
            // IDENTITY. Both then read as 1.
            c.identitySeed = row.at(8).isNull() ? 1 : row.at(8).toLongLong();
            c.identityIncrement = row.at(9).isNull() ? 1 : row.at(9).toLongLong();
            c.defaultSql = row.at(10).isNull() ? QString() : row.at(10);
            c.collation = row.at(11).isNull() ? QString() : row.at(11);
            t->columns.append(c);
        }
        // The keys of each index (table and index, lower-case), in key order.
        QHash<QString, QList<const QStringList *>> keys;
        // The newline between the names keeps pairs apart: without it, table "ab" with index "c"
        // and table "a" with index "bc" would share a key. The pointers lead into `all`, which is
        // const and outlives their use in this function.
        for (const QStringList &row : all.at(3))
            keys[row.at(0).toLower() + u'\n' + row.at(1).toLower()].append(&row);
        for (const QStringList &row : all.at(2)) {
            auto t = byName.value(row.at(0).toLower());
            const auto k = keys.constFind(row.at(0).toLower() + u'\n' + row.at(1).toLower());
            if (!t || k == keys.cend())
                continue;
            IndexDef i;
            i.name = row.at(1);
            i.unique = row.at(2) == QLatin1String("1");
            i.primaryKey = row.at(3) == QLatin1String("1");
            for (const QStringList *key : k.value()) {
                // The key takes the spelling of the table's own column when there is one, so the
                // columns have to be loaded before the indexes. A key that matches no column keeps
                // its stored text.
                const ColumnDef *col = t->column(key->at(2));
                i.columns.append({col ? col->name : key->at(2), key->at(3) == QLatin1String("1")});
            }
            t->indexes.append(i);
        }
        for (const QStringList &row : all.at(4)) {
            auto t = byName.value(row.at(0).toLower());
            if (t)
                t->checks.append(CheckDef{row.at(1), row.at(2).isNull() ? QString() : row.at(2), row.at(3), row.at(4)});
        }
        for (const QStringList &row : all.at(5)) {
            auto t = byName.value(row.at(0).toLower());
            if (!t)
                continue;
            t->viewDefinition = row.at(1);
            // Splitting an empty text would give a list with one empty name, so the test keeps a
            // view without a column list at an empty list. The names were joined with newlines by
            // viewStatements().
            if (!row.at(2).isEmpty())
                t->viewColumns = row.at(2).split(u'\n');
        }
        // From here on the definitions are reachable as const only. They may be shared with other
        // connections through the driver, so a change works on a copy.
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            tables.insert(it.key(), it.value());
    }

    std::shared_ptr<const TableDef> declared(const QString &name) const
    {
        // The refresh comes before the lookup, so callers need not do it themselves. The shared
        // pointer they get keeps the definition alive even when a later refresh replaces the map.
        refresh();
        return tables.value(name.toLower());
    }

    // The relation `name` of the schema, any kind, as PostgreSQL spells it; empty when none.
    QString engineObject(const QString &name) const
    {
        // pg_class lists indexes, sequences and views as well as tables, so a name used by any of
        // them counts as taken. CHECK constraints are not in it, which is why validateChecks()
        // also asks the krm_checks table.
        return query(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c "
                                    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                    "WHERE n.nspname = $1 AND lower(c.relname) = lower($2) LIMIT 1"),
                     {schema, name})
            .value(0)
            .value(0);
    }

    // A table or view of the schema the layer's DDL did not make, read once per generation
    // (after declared(), which refreshed it).
    std::shared_ptr<const TableDef> undeclared(const QString &name) const
    {
        const QString key = name.toLower();
        const auto it = others.constFind(key);
        // The test is on the iterator, not on the pointer: a null entry is a remembered "no such
        // relation", and testing the pointer would ask the server again each time.
        if (it != others.cend())
            return it.value();
        auto t = readUndeclared(name);
        others.insert(key, t);
        return t;
    }

    // The relation and its columns in one statement: the relation as engineObject finds it.
    std::shared_ptr<const TableDef> readUndeclared(const QString &name) const
    {
        // The LEFT JOIN returns one row with a null column name for a relation without columns, so
        // an empty result means that there is no such relation. Positive attnum values leave out
        // the system columns, and attisdropped the columns that were removed.
        const QList<QStringList> rows = query(
            QStringLiteral("WITH r AS (SELECT c.oid, c.relname FROM pg_catalog.pg_class c "
                           "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE n.nspname = $1 AND lower(c.relname) = lower($2) LIMIT 1) "
                           "SELECT r.relname, a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), a.attnotnull "
                           "FROM r LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = r.oid AND a.attnum > 0 "
                           "AND NOT a.attisdropped ORDER BY a.attnum"),
            {schema, name});
        if (rows.isEmpty())
            return nullptr;
        auto t = std::make_shared<TableDef>();
        t->name = rows.first().at(0);
        for (const QStringList &row : rows)
            if (!row.at(1).isNull())
                t->columns.append(undeclaredColumn(row.at(1), row.at(2), row.at(3) == QLatin1String("t")));
        return t;
    }

    // Runs `statements` as one script: the DDL version bumped first, the description's tables
    // made when missing, the change announced last. All of it or nothing.
    void run(const QStringList &statements) const
    {
        // Must come first: `stored` decides whether the script makes the krm_ tables, and an
        // out-of-date false would make them a second time and fail.
        refresh();
        QStringList script;
        // The UPDATE locks the schema's row until the transaction ends, so a second change of the
        // same schema waits here. The krm_ tables come before `statements`, which insert into
        // them. PostgreSQL delivers a NOTIFY at commit, so listeners hear nothing of a change that
        // is rolled back.
        script << QStringLiteral("UPDATE krm.databases SET ddl_version = ddl_version + 1 WHERE name = ")
                + literal(schema);
        if (!stored)
            script << PostgresCatalog::storeScript(schema);
        script << statements;
        script << QStringLiteral("NOTIFY krm_ddl, ") + literal(schema);
        // Done before the script is sent, so that the description is looked up again even when
        // exec() throws.
        forget();
        connection->exec(script.join(QLatin1String(";\n")));
        connection->noteSchemaChange();
    }

    QString nextObjectId() const
    {
        // Returns an SQL expression, not a number: the sequence is advanced on the server when the
        // INSERT uses it.
        return QStringLiteral("nextval(") + literal(relation(QStringLiteral("krm_object_ids"))) + u')';
    }

    // The row of the table or view `name`, made after its relation: its object id is the
    // relation's own, as OBJECT_ID gives it (the oid as a signed 32-bit number).
    QString insertTable(const QString &name, bool view) const
    {
        // The script must create the relation before this INSERT, since the oid is looked up on
        // the server at that moment. An oid of 3000000000 is stored as 3000000000 - 4294967296 =
        // -1294967296, and one up to 2147483647 as it is. If the lookup finds nothing the CASE
        // gives NULL, and coalesce() falls back on the sequence.
        const QString oid = QStringLiteral("to_regclass(%1)::oid::bigint").arg(literal(relation(postgres::identifier(name))));
        const QString id = QStringLiteral("coalesce((SELECT CASE WHEN %1 > 2147483647 THEN %1 - 4294967296 ELSE %1 END), %2)")
                               .arg(oid, nextObjectId());
        return QStringLiteral("INSERT INTO %1 (name, object_id, is_view) VALUES (%2, %3, %4)")
            .arg(relation(QStringLiteral("krm_tables")), literal(name), id, boolean(view));
    }

    QString insertColumn(const QString &table, int colid, const ColumnDef &column) const
    {
        // The row holds two things: the definition that load() reads back, up to
        // declared_collation, and metrics worked out in advance for queries on the table. Both
        // come from the normalized column, so they agree with each other.
        const ColumnDef c = columns::normalized(column);
        const columns::CatalogMetrics m = columns::metrics(c);
        // declared_collation is what the column asked for, NULL when it asked for nothing.
        // collation_name is what it really has: its own or else the database's, and NULL for a
        // column that is not text.
        const bool text = isTextType(c.type);
        // The values must stay in the order of the column names. They go in through a single arg()
        // call, which does not look for placeholders inside what it inserts, so a DEFAULT
        // containing "%1" is stored unchanged.
        return QStringLiteral("INSERT INTO %1 (table_name, colid, name, type, size, prec, scale, nullable, "
                              "is_identity, seed, increment, default_sql, declared_collation, collation_name, xtype, "
                              "sys_length, sys_prec, sys_scale, char_max_length, char_octet_length, num_prec, "
                              "num_radix, num_scale, datetime_prec, column_default) VALUES (%2)")
            .arg(relation(QStringLiteral("krm_columns")),
                 QStringList{literal(table), QString::number(colid), literal(c.name), literal(sqlTypeName(c.type)),
                             QString::number(c.size), QString::number(c.precision), QString::number(c.scale),
                             boolean(c.nullable), boolean(c.identity),
                             c.identity ? QString::number(c.identitySeed) : QStringLiteral("NULL"),
                             c.identity ? QString::number(c.identityIncrement) : QStringLiteral("NULL"),
                             literal(c.defaultSql.isEmpty() ? QString() : c.defaultSql),
                             literal(c.collation.isEmpty() ? QString() : c.collation),
                             literal(text ? (c.collation.isEmpty() ? collation : c.collation) : QString()),
                             QString::number(columns::xtype(c.type)), QString::number(m.length),
                             number(m.precision), number(m.scale), number(m.charMaxLength),
                             number(m.charOctetLength), number(m.numericPrecision), number(m.numericRadix),
                             number(m.numericScale), number(m.datetimePrecision),
                             m.columnDefault.isNull() ? QStringLiteral("NULL") : literal(m.columnDefault.toString())}
                     .join(QLatin1String(", ")));
    }

    QStringList insertIndex(const QString &table, const IndexDef &index, int indid) const
    {
        QStringList out;
        out << QStringLiteral("INSERT INTO %1 (table_name, name, indid, is_unique, is_primary) VALUES (%2, %3, %4, %5, %6)")
                   .arg(relation(QStringLiteral("krm_indexes")), literal(table), literal(index.name),
                        QString::number(indid), boolean(index.unique), boolean(index.primaryKey));
        // Key numbers start at 1 and follow the order of the index's columns; load() sorts by them
        // to get that order back. In each pair the first part is the column's name and the second
        // whether it is descending.
        int keyno = 1;
        for (const auto &key : index.columns)
            out << QStringLiteral("INSERT INTO %1 (table_name, index_name, keyno, column_name, descending) "
                                  "VALUES (%2, %3, %4, %5, %6)")
                       .arg(relation(QStringLiteral("krm_index_keys")), literal(table), literal(index.name),
                            QString::number(keyno++), literal(key.first), boolean(key.second));
        return out;
    }

    QStringList insertChecks(const QString &table, const QList<CheckDef> &checks) const
    {
        // Both forms of the condition are stored: the T-SQL, from which a backup translates it
        // anew for another engine, and the text in this engine's SQL that the constraint was made
        // with.
        QStringList out;
        for (const CheckDef &check : checks)
            out << QStringLiteral("INSERT INTO %1 (name, table_name, column_name, expression, engine_expression) "
                                  "VALUES (%2, %3, %4, %5, %6)")
                       .arg(relation(QStringLiteral("krm_checks")), literal(check.name), literal(table),
                            literal(check.column.isEmpty() ? QString() : check.column), literal(check.expression),
                            literal(check.sqlite));
        return out;
    }

    QString checkClause(const CheckDef &check) const
    {
        return QStringLiteral("CONSTRAINT ") + quote(postgres::identifier(check.name)) + QLatin1String(" CHECK (")
            + check.sqlite + u')';
    }

    // 2714 when a name of `checks` is taken in the database or given twice.
    void validateChecks(const QList<CheckDef> &checks) const
    {
        // A name is refused in three cases: it is in the store, it occurred earlier in the same
        // statement, or a relation bears it. `seen` is needed because the new names are not in the
        // store yet. Without a store the first query is skipped, as its table would not exist.
        QSet<QString> seen;
        for (const CheckDef &check : checks) {
            const bool taken = stored
                && !query(QStringLiteral("SELECT 1 FROM %1 WHERE lower(name) = lower($1)")
                              .arg(relation(QStringLiteral("krm_checks"))),
                          {check.name})
                        .isEmpty();
            if (taken || seen.contains(check.name.toLower()) || !engineObject(check.name).isEmpty())
                throw errors::objectExists(check.name);
            seen.insert(check.name.toLower());
        }
    }

    // The rows and the dummy relation of the view `def`.
    QStringList viewStatements(const TableDef &def) const
    {
        // The relation is a placeholder with one column and no rows: what the view means is in the
        // krm_ rows. Its SELECT is the same for every view, and so CREATE OR REPLACE works when a
        // view is altered, since PostgreSQL refuses to rename or retype existing columns that way.
        QStringList out;
        for (int i = 0; i < def.columns.size(); ++i)
            out << insertColumn(def.name, i + 1, def.columns.at(i));
        // quoteLiteral() is called directly because both columns are NOT NULL: literal() would
        // write NULL for a null text, such as that of an empty column list.
        out << QStringLiteral("INSERT INTO %1 (name, definition, column_list) VALUES (%2, %3, %4)")
                   .arg(relation(QStringLiteral("krm_views")), literal(def.name),
                        dialect().quoteLiteral(def.viewDefinition),
                        dialect().quoteLiteral(def.viewColumns.join(u'\n')));
        // Made again in place by ALTER VIEW: the relation, and the object id it gives, stay.
        out << QStringLiteral("CREATE OR REPLACE VIEW %1 AS SELECT NULL::integer AS krm_view WHERE false")
                   .arg(relation(def.name));
        return out;
    }

    // The rows of the view `name`; with `relation`, its relation too.
    QStringList eraseView(const QString &name, bool withRelation = true) const
    {
        // The row in krm_tables is left alone in both cases. alterView() relies on that to keep
        // the object id, and dropView() deletes the row itself.
        QStringList out;
        if (withRelation)
            out << QStringLiteral("DROP VIEW IF EXISTS %1").arg(relation(name));
        out << QStringLiteral("DELETE FROM %1 WHERE lower(table_name) = lower(%2)")
                   .arg(relation(QStringLiteral("krm_columns")), literal(name))
            << QStringLiteral("DELETE FROM %1 WHERE lower(name) = lower(%2)")
                   .arg(relation(QStringLiteral("krm_views")), literal(name));
        return out;
    }

    // A primary key is an object of the database as on SQL Server: 2714 when its name is taken.
    void checkKeyName(const QString &table, const IndexDef &index) const
    {
        // The name looked for is the one the key's index gets in PostgreSQL, while the error shows
        // the name the user gave. Indexes that are no primary key pass without a query.
        if (index.primaryKey && !engineObject(postgres::indexName(table, index)).isEmpty())
            throw errors::objectExists(index.name);
    }

    // The DDL of the validated table `def` and the rows that declare it.
    // The triggers of an IDENTITY column (krm.t_identity_inserted, krm.t_identity_fixed in
    // PgBuiltinsSession.cpp): @@IDENTITY after an INSERT, the counter past values given
    // explicitly, no UPDATE of the column.
    QStringList identityTriggers(const QString &table, const ColumnDef &c) const
    {
        // A column that is no IDENTITY gives an empty list, so callers can pass any column without
        // testing it.
        if (!c.identity)
            return {};
        const QString target = relation(table);
        const QString column = quote(c.name);
        // The first trigger runs once per INSERT statement and finds all its rows in krm_inserted.
        // The second runs for a row only when the value really changes, so UPDATE t SET id = id
        // goes through. The increment is in quotes because PostgreSQL passes trigger arguments as
        // strings.
        return {QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 REFERENCING NEW TABLE AS krm_inserted "
                               "FOR EACH STATEMENT EXECUTE FUNCTION krm.t_identity_inserted(%3, '%4')")
                    .arg(quote(postgres::identifier(table + QStringLiteral("$identity"))), target, literal(c.name))
                    .arg(c.identityIncrement),
                QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 FOR EACH ROW "
                               "WHEN (OLD.%2 IS DISTINCT FROM NEW.%2) EXECUTE FUNCTION krm.t_identity_fixed(%4)")
                    .arg(quote(postgres::identifier(table + QStringLiteral("$identity_fixed"))), column, target,
                         literal(c.name))};
    }

    QStringList tableStatements(const TableDef &def) const
    {
        QStringList conditions;
        for (const CheckDef &check : def.checks)
            conditions << check.sqlite;
        // Column SQL first: a DEFAULT this layer cannot store fails before anything is written.
        QStringList script = postgres::createTable(schema, def, collation, conditions);
        // The order matters from here: triggers need the table that the first statements create,
        // and insertTable() needs it to find the object id.
        for (const ColumnDef &c : def.columns)
            script << identityTriggers(def.name, c);
        script << insertTable(def.name, false);
        for (int i = 0; i < def.columns.size(); ++i)
            script << insertColumn(def.name, i + 1, def.columns.at(i));
        script << insertChecks(def.name, def.checks);
        // The primary key gets number 1, the other indexes 2, 3 and so on in their order. A
        // primary key with indexes A and B gives 1, 2 and 3; A alone gives 2, and 1 stays unused.
        // load() sorts by this number, so the primary key comes first again.
        int indid = 2;
        for (const IndexDef &i : def.indexes)
            script << insertIndex(def.name, i, i.primaryKey ? 1 : indid++);
        return script;
    }

    bool hasRows(const TableDef &def) const
    {
        // LIMIT 1 stops at the first row found, so a large table is not counted.
        return !query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(relation(def.name)))
                    .isEmpty();
    }
};

PostgresCatalog::PostgresCatalog(PostgresConnection &connection, const QString &schema, const QString &databaseName,
                                 const QString &collation)
    : d(std::make_unique<Impl>())
{
    // A plain pointer, so the connection has to outlive this catalogue.
    d->connection = &connection;
    d->schema = schema;
    d->databaseName = databaseName;
    // declareScript() has the same fallback for an empty collation. The two have to stay alike, or
    // a table would be declared differently by a restore and by CREATE TABLE.
    d->collation = collation.isEmpty() ? QStringLiteral("SQL_Latin1_General_Cp1_CI_AI") : collation;
}

PostgresCatalog::~PostgresCatalog() = default;

QString PostgresCatalog::storeScript(const QString &schema)
{
    // Placeholder 2 is the COLLATE clause of each name column. The script has no IF NOT EXISTS, so
    // it can be run once per schema; run() asks `stored` first. It ends without a semicolon,
    // because callers join their statements with one.
    return QString::fromLatin1(kStore).arg(quote(schema),
                                           QLatin1String("COLLATE ") + quote(PostgresDialect::layerSchema()) + u'.'
                                               + quote(postgres::collations::engineName(QString())));
}

QList<TableDef> PostgresCatalog::declaredTables(postgres::PgConnection &connection, const QString &schema)
{
    Impl reader;
    reader.plain = &connection;
    reader.schema = schema;
    // Calls load() and not refresh(), which would need a PostgresConnection for the generation.
    // Everything is read through the given connection and so inside its open transaction. A schema
    // without the krm_ tables gives an empty list.
    reader.load();
    QList<TableDef> out;
    for (const QString &name : reader.names)
        if (auto t = reader.tables.value(name.toLower()))
            out << *t;
    return out;
}

QStringList PostgresCatalog::declareScript(const QString &schema, const QString &collation, const TableDef &def)
{
    // Has no connection of either kind, so only methods that build text may be called on it: a
    // query would go through a null pointer. Unlike createTable(), this does not test whether
    // names are free, raise the DDL version or make the krm_ tables; that is left to the caller.
    Impl writer;
    writer.schema = schema;
    writer.collation = collation.isEmpty() ? QStringLiteral("SQL_Latin1_General_Cp1_CI_AI") : collation;
    QStringList script;
    if (def.isView) {
        // The statements that make the relation come before the row in krm_tables, whose object id
        // is looked up from it.
        script << writer.viewStatements(def);
        script << writer.insertTable(def.name, true);
        return script;
    }
    return writer.tableStatements(validatedWithKeys(def));
}

QStringList PostgresCatalog::missingIdentityTriggers(postgres::PgConnection &connection, const QString &schema)
{
    Impl writer;
    writer.plain = &connection;
    writer.schema = schema;
    // A schema without the krm_ tables has no declared IDENTITY columns, and the query below would
    // fail on the missing table.
    if (postgres::scalar(connection, QStringLiteral("SELECT to_regclass($1)::text"),
                         {writer.relation(QStringLiteral("krm_columns"))})
            .isNull())
        return {};
    QStringList script;
    // Columns of views have rows in krm_columns too. The join leaves them out, as their relation
    // is a placeholder without such a column.
    const QList<QStringList> columns = writer.query(
        QStringLiteral("SELECT c.table_name, c.name, c.increment FROM %1 c JOIN %2 t ON lower(t.name) = lower(c.table_name) "
                       "WHERE c.is_identity = 1 AND t.is_view = 0")
            .arg(writer.relation(QStringLiteral("krm_columns")), writer.relation(QStringLiteral("krm_tables"))));
    for (const QStringList &row : columns) {
        const QString table = row.at(0);
        // The insert trigger stands for both: where it is found, the column is taken as complete.
        // Its name is built just as identityTriggers() builds it; if one of the two changes, the
        // triggers would be missed and made again.
        const bool present = !writer
                                  .query(QStringLiteral("SELECT 1 FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c "
                                                        "ON c.oid = t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                                        "WHERE n.nspname = $1 AND c.relname = $2 AND t.tgname = $3"),
                                         {schema, table, postgres::identifier(table + QStringLiteral("$identity"))})
                                  .isEmpty();
        if (present)
            continue;
        // Fills in the fields identityTriggers() reads and no others. The statements are returned,
        // not run.
        ColumnDef c;
        c.name = row.at(1);
        c.identity = true;
        c.identityIncrement = row.at(2).isNull() ? 1 : row.at(2).toLongLong();
        script << writer.identityTriggers(table, c);
    }
    return script;
}

QString PostgresCatalog::databaseName() const
{
    return d->databaseName;
}

QString PostgresCatalog::schema() const
{
    return d->schema;
}

QString PostgresCatalog::collation() const
{
    return d->collation;
}

std::shared_ptr<const TableDef> PostgresCatalog::table(const QString &name) const
{
    // The order matters: declared() refreshes the cache, which undeclared() relies on. A declared
    // table therefore wins over a catalogue view of the same name, and a relation made outside the
    // layer comes last. The result is null when none of them knows the name.
    if (auto t = d->declared(name))
        return t;
    if (auto v = postgres::catalogviews::view(name, d->databaseName))
        return v;
    return d->undeclared(name);
}

QStringList PostgresCatalog::tableNames() const
{
    // Lists the declared tables and views together. Relations that table() finds only in
    // PostgreSQL's own catalogue are not in it.
    d->refresh();
    return d->names;
}

void PostgresCatalog::createTable(const TableDef &definition)
{
    if (definition.name.isEmpty())
        throw errors::syntaxNear(QStringLiteral("("));
    if (d->declared(definition.name) || postgres::catalogviews::view(definition.name, d->databaseName)
        || !d->engineObject(definition.name).isEmpty())
        throw errors::objectExists(definition.name);
    // All tests come before run(), so a refused table leaves neither a relation nor a row behind.
    // The name tests below use the validated definition, since that is what gets created.
    const TableDef def = validatedWithKeys(definition);
    d->validateChecks(def.checks);
    for (const IndexDef &i : def.indexes)
        d->checkKeyName(def.name, i);

    d->run(d->tableStatements(def));
}

void PostgresCatalog::dropTable(const QString &name)
{
    // Only declared tables can be dropped here: a relation the layer did not make is refused with
    // cannotDrop, although table() finds it.
    const auto def = d->declared(name);
    if (!def) {
        // A catalogue view of SQL Server is a view there too.
        if (const auto view = postgres::catalogviews::view(name, d->databaseName))
            throw errors::dropTableOnView(view->name);
        throw errors::cannotDrop(QStringLiteral("table"), name);
    }
    if (def->isView)
        throw errors::dropTableOnView(def->name);
    // Uses the declared spelling, not the caller's. Quoted names are case-sensitive in PostgreSQL,
    // so dropping "orders" would miss a table made as "Orders". The table's triggers and
    // constraints go with it.
    QStringList script{QStringLiteral("DROP TABLE %1").arg(d->relation(def->name))};
    for (const char *table : {"krm_tables", "krm_columns", "krm_indexes", "krm_index_keys", "krm_checks"}) {
        // krm_tables holds the table's name in `name`, the other four in `table_name`. krm_views
        // is not in the list, since a table has no row there.
        const QString column = qstrcmp(table, "krm_tables") == 0 ? QStringLiteral("name") : QStringLiteral("table_name");
        script << QStringLiteral("DELETE FROM %1 WHERE lower(%2) = lower(%3)")
                      .arg(d->relation(QLatin1String(table)), column, literal(def->name));
    }
    d->run(script);
}

void PostgresCatalog::createView(const TableDef &def)
{
    if (d->declared(def.name) || postgres::catalogviews::view(def.name, d->databaseName)
        || !d->engineObject(def.name).isEmpty())
        throw errors::objectExists(def.name);
    QStringList script = d->viewStatements(def);
    script << d->insertTable(def.name, true);
    d->run(script);
}

void PostgresCatalog::alterView(const TableDef &def)
{
    const auto current = d->declared(def.name);
    if (!current || !current->isView)
        throw errors::invalidObject(def.name);
    // The copy takes the stored spelling, so that CREATE OR REPLACE meets the existing relation
    // when the statement writes the name in another case.
    TableDef altered = def;
    altered.name = current->name;
    // Passing false keeps the relation. Only the old column and definition rows are deleted, and
    // viewStatements() writes the new ones within the same script.
    QStringList script = d->eraseView(current->name, false);
    script << d->viewStatements(altered);
    d->run(script);
}

void PostgresCatalog::dropView(const QString &name)
{
    // A table is recognised first, so that it gets its own error; a name that is not declared at
    // all gets the general one.
    const auto def = d->declared(name);
    if (def && !def->isView)
        throw errors::dropViewOnTable(def->name);
    if (!def)
        throw errors::cannotDrop(QStringLiteral("view"), name);
    QStringList script = d->eraseView(def->name);
    script << QStringLiteral("DELETE FROM %1 WHERE lower(name) = lower(%2)")
                  .arg(d->relation(QStringLiteral("krm_tables")), literal(def->name));
    d->run(script);
}

void PostgresCatalog::createIndex(const QString &table, const IndexDef &index)
{
    const auto def = d->declared(table);
    if (!def || def->isView)
        throw errors::objectNotFound(1088, table);
    // The validated index, not the caller's, is used from here on, so the DDL and the stored rows
    // describe the same one.
    const IndexDef idx = catalogrules::validatedIndex(*def, index);
    d->checkKeyName(def->name, idx);
    int indid = 1;
    if (!idx.primaryKey) {
        indid = 2;
        for (const IndexDef &i : def->indexes)
            if (!i.primaryKey)
                ++indid;
    }
    QStringList script = postgres::createIndex(d->schema, *def, idx);
    script << d->insertIndex(def->name, idx, indid);
    d->run(script);
}

void PostgresCatalog::dropIndex(const QString &table, const QString &index)
{
    const auto def = d->declared(table);
    // Points into the definition that `def` keeps alive, so it stays valid to the end of the
    // function. With an unknown table it remains null, and the error then shows the table name as
    // the caller wrote it.
    const IndexDef *found = nullptr;
    if (def)
        for (const IndexDef &i : def->indexes)
            if (i.name.compare(index, Qt::CaseInsensitive) == 0)
                found = &i;
    if (!found)
        throw errors::cannotDropIndex(def ? def->name : table, index);
    if (found->primaryKey)
        throw errors::dropPrimaryKeyIndex(def->name, found->name);
    QStringList script;
    // A unique index belongs to a constraint, and PostgreSQL refuses to drop such an index by
    // itself; dropping the constraint removes both. The order index is a second relation that need
    // not be there, hence IF EXISTS.
    if (found->unique) {
        script << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2")
                      .arg(d->relation(def->name),
                           quote(postgres::indexName(def->name, *found)));
        script << QStringLiteral("DROP INDEX IF EXISTS %1")
                      .arg(d->relation(postgres::orderIndexName(def->name, *found)));
    } else {
        script << QStringLiteral("DROP INDEX %1").arg(d->relation(postgres::indexName(def->name, *found)));
    }
    script << QStringLiteral("DELETE FROM %1 WHERE lower(table_name) = lower(%2) AND lower(name) = lower(%3)")
                  .arg(d->relation(QStringLiteral("krm_indexes")), literal(def->name), literal(found->name));
    script << QStringLiteral("DELETE FROM %1 WHERE lower(table_name) = lower(%2) AND lower(index_name) = lower(%3)")
                  .arg(d->relation(QStringLiteral("krm_index_keys")), literal(def->name), literal(found->name));
    d->run(script);
}

void PostgresCatalog::addColumn(const QString &table, const ColumnDef &column, const QList<CheckDef> &checks)
{
    const auto def = d->declared(table);
    if (!def || def->isView)
        throw errors::objectNotFound(4902, table);
    // The new column's position is one after the last, the same number that insertColumn() stores
    // at the end as its colid.
    catalogrules::validateColumn(def->name, column, int(def->columns.size()) + 1);
    if (def->column(column.name))
        throw errors::duplicateColumn(column.name, def->name);
    const ColumnDef c = columns::normalized(column);
    if (c.identity)
        for (const ColumnDef &other : def->columns)
            if (other.identity)
                throw errors::multipleIdentity(def->name);
    const columns::DefaultValue defaultValue = columns::defaultValue(c);
    const bool hasDefault = defaultValue.kind != columns::DefaultValue::Kind::None;
    // Existing rows would have no value for such a column; a DEFAULT or an IDENTITY would supply
    // one. The query stands last in the condition, so it is sent only when the answer matters.
    if (!c.nullable && !c.identity && !hasDefault && d->hasRows(*def))
        throw errors::notNullColumnOnNonEmptyTable(c.name, def->name);
    d->validateChecks(checks);

    const QString target = d->relation(def->name);
    QStringList script;
    if (c.nullable && hasDefault) {
        // The rows that exist stay NULL, as in SQL Server; later INSERTs get the DEFAULT.
        ColumnDef bare = c;
        // PostgreSQL fills existing rows when the DEFAULT is part of ADD COLUMN. Adding the column
        // bare and setting the DEFAULT afterwards avoids that: with three rows and DEFAULT 5, the
        // three stay NULL and the fourth gets 5.
        bare.defaultSql.clear();
        script << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(target, postgres::columnDefinition(bare, d->collation));
        script << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                      .arg(target, quote(c.name), postgres::defaultExpression(c));
    } else {
        // Here the DEFAULT, if there is one, goes in with the column, so that rows already there
        // receive it and a NOT NULL column can be added.
        script << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(target, postgres::columnDefinition(c, d->collation));
    }
    // Triggers and constraints name the new column, so they follow the ADD COLUMN. If one of them
    // fails, for example a CHECK that existing rows break, the column and its rows are undone with
    // the script.
    script << d->identityTriggers(def->name, c);
    const QString length = postgres::lengthConstraint(def->name, c);
    if (!length.isEmpty())
        script << QStringLiteral("ALTER TABLE %1 ADD %2").arg(target, length);
    for (const CheckDef &check : checks)
        script << QStringLiteral("ALTER TABLE %1 ADD %2").arg(target, d->checkClause(check));
    script << d->insertColumn(def->name, int(def->columns.size()) + 1, c);
    script << d->insertChecks(def->name, checks);
    d->run(script);
}

void PostgresCatalog::truncateTable(const QString &table)
{
    // Does not go through run(): the DDL version stays, and so do the descriptions already loaded.
    // RESTART IDENTITY also sets the table's counters back to their start, which a plain TRUNCATE
    // would not do.
    const auto def = d->declared(table);
    if (!def || def->isView)
        throw errors::objectNotFound(4701, table);
    // Not a change of the schema: no new translations needed.
    d->connection->exec(QStringLiteral("TRUNCATE TABLE %1 RESTART IDENTITY")
                            .arg(d->relation(def->name)));
}

void PostgresCatalog::addDefault(const QString &table, const QString &column, const QString &defaultSql)
{
    const auto def = d->declared(table);
    if (!def || def->isView)
        throw errors::objectNotFound(4902, table);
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
    // A copy, because the loaded definition is const and shared. It carries the new DEFAULT into
    // defaultExpression() and metrics(), and the cached one is replaced by the reload that follows
    // run().
    ColumnDef c = *current;
    c.defaultSql = defaultSql;
    // A DEFAULT this layer cannot store fails before anything is written.
    const QString expression = postgres::defaultExpression(c);
    // Two forms of the DEFAULT are stored, as insertColumn() does for a new column: the text given
    // and the one from the column's metrics. SET DEFAULT acts on later INSERTs, so the rows
    // already there keep their values.
    d->run({QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                .arg(d->relation(def->name), quote(c.name), expression),
            QStringLiteral("UPDATE %1 SET default_sql = %2, column_default = %3 "
                           "WHERE lower(table_name) = lower(%4) AND lower(name) = lower(%5)")
                .arg(d->relation(QStringLiteral("krm_columns")), literal(defaultSql),
                     literal(columns::metrics(c).columnDefault.toString()), literal(def->name), literal(c.name))});
}

qint64 PostgresCatalog::generation() const
{
    // The same number refresh() compares, asked from the connection and not taken from the cache,
    // so it can be ahead of what is loaded here.
    return d->connection->schemaGeneration(d->schema);
}

} // namespace server
