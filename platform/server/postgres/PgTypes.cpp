/*
 * Writes the PostgreSQL DDL for the layer's SQL Server style table definitions: column types,
 * defaults, length checks, key constraints and indexes. createTable puts columns, checks and keys
 * into one CREATE TABLE and lets indexStatements add the indexes that follow; createIndex uses the
 * same helper for a table that already exists. Columns are normalized before their type, default
 * or length is read, and the names made for constraints and indexes pass through identifier, so
 * the same input leads to the same name each time. Nothing here talks to a server: the functions
 * return text for the caller to run in order.
 */
#include "platform/server/postgres/PgTypes.h"

#include "platform/server/ColumnTypes.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/postgres/PgCollations.h"
#include "platform/server/postgres/PostgresDialect.h"

#include <QCryptographicHash>
#include <limits>

namespace server::postgres {

namespace {

const PostgresDialect &dialect()
{
    return PostgresDialect::instance();
}

QString quote(const QString &name)
{
    return dialect().quoteIdentifier(name);
}

bool isFixedText(const ColumnDef &c)
{
    // Without a positive size there is no length to pad to, and columnType then gives a plain
    // bpchar.
    return (c.type == SqlType::Char || c.type == SqlType::NChar) && c.size > 0;
}

// The length a CHECK keeps a column within: texts of a declared length that bpchar(n) does
// not keep, and varbinary(n); 0 for none.
int checkedLength(const ColumnDef &c)
{
    if ((c.type == SqlType::VarChar || c.type == SqlType::NVarChar || c.type == SqlType::VarBinary) && c.size > 0)
        return c.size;
    return 0;
}

// What the length CHECK measures: the bytes of a varbinary; the characters of a text up to
// its last non-blank one, as SQL Server drops the blanks past a varchar's length silently.
QString measuredValue(const ColumnDef &c)
{
    if (c.type == SqlType::VarBinary)
        return QStringLiteral("octet_length(") + quote(c.name) + u')';
    // The cast from bpchar to text strips trailing blanks, so 'ab' followed by three blanks
    // measures 2 and passes a varchar(2).
    return QStringLiteral("char_length(") + quote(c.name) + QLatin1String("::text)");
}

QString tableName(const QString &schema, const QString &table)
{
    return dialect().tableName(schema, table);
}

// A key column as an index keeps it in SQL Server's order: NULLs come before every value
// going up, after every value going down.
QString orderedColumn(const TableDef *def, const QPair<QString, bool> &key)
{
    QString out = quote(key.first);
    const ColumnDef *c = def ? def->column(key.first) : nullptr;
    // A column that cannot be looked up is taken as nullable. An identity column is created NOT
    // NULL whatever its nullable flag says.
    const bool nullable = !c || (c->nullable && !c->identity);
    // PostgreSQL puts NULLs last going up and first going down, so a nullable column needs the
    // opposite spelled out: "a" NULLS FIRST, or "a" DESC NULLS LAST. Without NULLs the clause is
    // left out.
    if (key.second)
        out += nullable ? QLatin1String(" DESC NULLS LAST") : QLatin1String(" DESC");
    else if (nullable)
        out += QLatin1String(" NULLS FIRST");
    return out;
}

// Whether the index a key constraint makes (ascending, NULLs last) serves the key's order.
bool constraintKeepsOrder(const TableDef *def, const IndexDef &index)
{
    for (const auto &key : index.columns) {
        // One descending, nullable or unknown column is enough to need an index of its own for the
        // order.
        if (key.second)
            return false;
        const ColumnDef *c = def ? def->column(key.first) : nullptr;
        if (!c || (c->nullable && !c->identity))
            return false;
    }
    return true;
}

QStringList indexStatements(const QString &schema, const QString &table, const TableDef *def, const IndexDef &index,
                            bool withConstraint)
{
    QStringList out;
    QStringList ordered;
    for (const auto &key : index.columns)
        ordered << orderedColumn(def, key);
    // A plain index enforces nothing, so one CREATE INDEX carries both its columns and their
    // order.
    if (!index.unique && !index.primaryKey) {
        out << QStringLiteral("CREATE INDEX ") + quote(indexName(table, index)) + QLatin1String(" ON ")
                + tableName(schema, table) + QLatin1String(" (") + ordered.join(QLatin1String(", ")) + u')';
        return out;
    }
    // False when CREATE TABLE already holds the constraint; adding it a second time under the same
    // name would fail.
    if (withConstraint)
        out << QStringLiteral("ALTER TABLE ") + tableName(schema, table) + QLatin1String(" ADD ")
                + keyConstraint(table, index);
    // A key constraint cannot state DESC or where NULLs go, so the order gets a second index under
    // its own name. A key on NOT NULL ascending columns needs only the constraint.
    if (!constraintKeepsOrder(def, index))
        out << QStringLiteral("CREATE INDEX ") + quote(orderIndexName(table, index)) + QLatin1String(" ON ")
                + tableName(schema, table) + QLatin1String(" (") + ordered.join(QLatin1String(", ")) + u')';
    return out;
}

} // namespace

QString identifier(const QString &name)
{
    const QByteArray bytes = name.toUtf8();
    // The limit counts UTF-8 bytes, not characters; a name that fits comes back unchanged, so
    // applying this to its own result changes nothing.
    if (bytes.size() <= kMaxIdentifierBytes)
        return name;
    // Taken over the whole name, so two long names with the same beginning still differ. Its 8 hex
    // digits and the two underscores leave the beginning 10 bytes less than the limit.
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(8);
    // The beginning, cut on a character boundary so that it stays valid UTF-8.
    const int room = kMaxIdentifierBytes - 2 - int(hash.size());
    QString head;
    int used = 0;
    for (const QChar c : name) {
        const int size = int(QString(c).toUtf8().size());
        if (used + size > room)
            break;
        head += c;
        used += size;
    }
    return head + QLatin1String("__") + QString::fromLatin1(hash);
}

QString columnType(const ColumnDef &column)
{
    const ColumnDef c = columns::normalized(column);
    switch (c.type) {
    case SqlType::Char:
    case SqlType::NChar:
        // bpchar(n) pads and limits by itself. The plain bpchar used for the other texts has no
        // limit, and a declared length is kept by the CHECK from lengthConstraint.
        return isFixedText(c) ? QStringLiteral("bpchar(%1)").arg(c.size) : QStringLiteral("bpchar");
    case SqlType::VarChar:
    case SqlType::NVarChar:
    case SqlType::Text:
    case SqlType::NText:
    case SqlType::Unknown:
        return QStringLiteral("bpchar");
    case SqlType::Bit:
    // smallint is PostgreSQL's smallest integer type, so the narrower types share it.
    case SqlType::TinyInt:
    case SqlType::SmallInt:
        return QStringLiteral("smallint");
    case SqlType::Int:
        return QStringLiteral("integer");
    case SqlType::BigInt:
        return QStringLiteral("bigint");
    case SqlType::Decimal:
    case SqlType::Numeric:
        // An IDENTITY column takes integers only.
        if (c.identity)
            return QStringLiteral("bigint");
        return QStringLiteral("numeric(%1,%2)").arg(c.precision).arg(c.scale);
    case SqlType::Money:
        return QStringLiteral("numeric(19,4)");
    case SqlType::Float:
        return QStringLiteral("double precision");
    case SqlType::Real:
        return QStringLiteral("real");
    case SqlType::DateTime:
        return QStringLiteral("timestamp(3)");
    case SqlType::Date:
        return QStringLiteral("date");
    case SqlType::Image:
    case SqlType::VarBinary:
        return QStringLiteral("bytea");
    case SqlType::UniqueIdentifier:
        return QStringLiteral("uuid");
    }
    return QStringLiteral("bpchar");
}

QString columnDefinition(const ColumnDef &column, const QString &databaseCollation)
{
    const ColumnDef c = columns::normalized(column);
    QString out = quote(c.name) + u' ' + columnType(c);
    // The column's own collation goes before the database's. It is named with its schema, so the
    // search path has no say in which one is found.
    if (isTextType(c.type))
        out += QLatin1String(" COLLATE ") + quote(PostgresDialect::layerSchema()) + u'.'
            + quote(collations::engineName(c.collation.isEmpty() ? databaseCollation : c.collation));
    if (c.identity) {
        // Any seed and any non-zero increment, going down as well as up, as SQL Server takes
        // them: the sequence spans the whole range of the column's type whichever way it goes.
        const QString type = columnType(c);
        // PostgreSQL starts an ascending sequence's range at 1 unless told otherwise and would
        // refuse a seed of -5. An integer column gets -2147483648 to 2147483647; an identity
        // declared decimal is a bigint and gets the 64-bit range.
        const qint64 low = type == QLatin1String("smallint") ? std::numeric_limits<qint16>::min()
            : type == QLatin1String("integer")               ? std::numeric_limits<qint32>::min()
                                                             : std::numeric_limits<qint64>::min();
        const qint64 high = type == QLatin1String("smallint") ? std::numeric_limits<qint16>::max()
            : type == QLatin1String("integer")                ? std::numeric_limits<qint32>::max()
                                                              : std::numeric_limits<qint64>::max();
        // Returns before the default is looked at, as PostgreSQL refuses a DEFAULT on an identity
        // column. BY DEFAULT, unlike ALWAYS, still lets an INSERT give its own value.
        return out + QStringLiteral(" NOT NULL GENERATED BY DEFAULT AS IDENTITY (START WITH %1 INCREMENT BY %2 "
                                    "MINVALUE %3 MAXVALUE %4)")
                         .arg(c.identitySeed)
                         .arg(c.identityIncrement)
                         .arg(low)
                         .arg(high);
    }
    if (!c.nullable)
        out += QLatin1String(" NOT NULL");
    // Empty means no DEFAULT clause; a default of NULL is written out as DEFAULT NULL.
    const QString def = defaultExpression(c);
    if (!def.isEmpty())
        out += QLatin1String(" DEFAULT ") + def;
    return out;
}

QString defaultExpression(const ColumnDef &column)
{
    using Kind = columns::DefaultValue::Kind;
    const ColumnDef c = columns::normalized(column);
    const columns::DefaultValue d = columns::defaultValue(c);
    switch (d.kind) {
    case Kind::None:
        return QString();
    case Kind::Null:
        return QStringLiteral("NULL");
    case Kind::CurrentTime:
        return dialect().call(QStringLiteral("t_getdate"), {}, false);
    case Kind::NewId:
        // A column that is not a uuid gets the text in capitals, the way SQL Server writes a GUID.
        return c.type == SqlType::UniqueIdentifier ? QStringLiteral("gen_random_uuid()")
                                                   : QStringLiteral("upper(gen_random_uuid()::text)");
    case Kind::Text:
        return dialect().quoteLiteral(d.value);
    case Kind::Integer:
        // Decimals and money read as the integer of their value at the scale.
        if (c.type == SqlType::Decimal || c.type == SqlType::Numeric || c.type == SqlType::Money) {
            // At scale 2 the stored value 1250 stands for 12.5; writing 1250 itself would make the
            // default a hundred times too large.
            const int scale = c.type == SqlType::Money ? 4 : std::min(c.scale, decimal::kMaxScale);
            return decimal::text(decimal::Int128(d.value.toLongLong()), scale);
        }
        return d.value;
    case Kind::Real:
        return d.value;
    }
    return QString();
}

QString lengthCheckName(const QString &table, const QString &column)
{
    return identifier(table + QLatin1String("$len$") + column);
}

QString lengthConstraint(const QString &table, const ColumnDef &column)
{
    const ColumnDef c = columns::normalized(column);
    const int n = checkedLength(c);
    // No length to keep; callers test for the empty text and add no constraint.
    if (!n)
        return QString();
    // A varchar(20) column name of table t gives CONSTRAINT "t$len$name" CHECK
    // (char_length("name"::text) <= 20). A NULL passes, as a CHECK fails only on false.
    return QStringLiteral("CONSTRAINT ") + quote(lengthCheckName(table, c.name)) + QLatin1String(" CHECK (")
        + measuredValue(c) + QLatin1String(" <= ") + QString::number(n) + u')';
}

bool isLengthCheck(const QString &constraint)
{
    return constraint.contains(QLatin1String("$len$"));
}

QString indexName(const QString &table, const IndexDef &index)
{
    // PostgreSQL keeps index names unique within a schema, SQL Server only within a table, so the
    // table goes in front: ix_code on t becomes t$ix_code. A primary key keeps its own name.
    return identifier(index.primaryKey ? index.name : table + u'$' + index.name);
}

QString orderIndexName(const QString &table, const IndexDef &index)
{
    // Differs from indexName because the index behind the key constraint already has that name in
    // the same schema.
    return identifier(table + u'$' + index.name + QLatin1String("$order"));
}

QString keyConstraint(const QString &table, const IndexDef &index)
{
    QStringList cols;
    for (const auto &key : index.columns)
        cols << quote(key.first);
    // NULLS NOT DISTINCT lets a unique key hold a single NULL, as SQL Server does. DEFERRABLE
    // moves the check from each row to the end of the statement, so an UPDATE that adds 1 to every
    // key does not fail on a neighbour not yet moved. The price is that ON CONFLICT cannot use
    // such a key.
    return QStringLiteral("CONSTRAINT ") + quote(indexName(table, index))
        + (index.primaryKey ? QLatin1String(" PRIMARY KEY (") : QLatin1String(" UNIQUE NULLS NOT DISTINCT ("))
        + cols.join(QLatin1String(", ")) + QLatin1String(") DEFERRABLE INITIALLY IMMEDIATE");
}

QStringList createIndex(const QString &schema, const TableDef &table, const IndexDef &index)
{
    return indexStatements(schema, table.name, &table, index, true);
}

QStringList createTable(const QString &schema, const TableDef &def, const QString &databaseCollation,
                        const QStringList &checkConditions)
{
    QStringList parts;
    for (const ColumnDef &c : def.columns)
        parts << columnDefinition(c, databaseCollation);
    // Constraints may name any column, so the order of the parts after the columns is free; they
    // only need to share the one parenthesis.
    for (const ColumnDef &column : def.columns) {
        const QString check = lengthConstraint(def.name, column);
        if (!check.isEmpty())
            parts << check;
    }
    // Conditions are matched to checks by position, so checkConditions needs one entry for each
    // check, in the same order. A missing entry would leave an empty CHECK, which the server
    // refuses.
    for (int i = 0; i < def.checks.size(); ++i)
        parts << QStringLiteral("CONSTRAINT ") + quote(identifier(def.checks[i].name)) + QLatin1String(" CHECK (")
                + checkConditions.value(i) + u')';
    for (const IndexDef &index : def.indexes)
        if (index.unique || index.primaryKey)
            parts << keyConstraint(def.name, index);
    QStringList out;
    out << QStringLiteral("CREATE TABLE ") + tableName(schema, def.name) + QLatin1String(" (")
            + parts.join(QLatin1String(", ")) + u')';
    // The table has to exist first, so these follow its CREATE TABLE. Unique and primary keys are
    // already in it and add at most their order index.
    for (const IndexDef &index : def.indexes)
        out << indexStatements(schema, def.name, &def, index, false);
    return out;
}

QString castTarget(const QString &typeName)
{
    // Size and precision are dropped: "VARCHAR(20)" is looked up as "varchar" and gives text,
    // "decimal(10,2)" gives numeric with no scale.
    const QString family = typeName.section(u'(', 0, 0).trimmed().toLower();
    if (family == QLatin1String("tinyint") || family == QLatin1String("smallint") || family == QLatin1String("bit"))
        return QStringLiteral("smallint");
    if (family == QLatin1String("datetime") || family == QLatin1String("smalldatetime") || family == QLatin1String("date"))
        return QStringLiteral("timestamp");
    if (family == QLatin1String("dec") || family == QLatin1String("smallmoney"))
        return QStringLiteral("numeric");
    switch (sqlTypeFromName(family)) {
    // Casts go to text, whereas columns are stored as bpchar.
    case SqlType::Char: case SqlType::VarChar: case SqlType::NChar: case SqlType::NVarChar:
    case SqlType::Text: case SqlType::NText:
        return QStringLiteral("text");
    case SqlType::Int: return QStringLiteral("integer");
    case SqlType::BigInt: return QStringLiteral("bigint");
    case SqlType::Decimal: case SqlType::Numeric: case SqlType::Money: return QStringLiteral("numeric");
    case SqlType::Float: return QStringLiteral("double precision");
    case SqlType::Real: return QStringLiteral("real");
    case SqlType::UniqueIdentifier: return QStringLiteral("uuid");
    case SqlType::VarBinary: case SqlType::Image: return QStringLiteral("bytea");
    // Empty for a type with no target here, which callers have to test before building a cast.
    default: return QString();
    }
}

QString returningIdentity(const TableDef &def)
{
    // The first identity column is used. The clause starts with a blank so that it can be put
    // straight after an INSERT, and it is empty for a table without one.
    for (const ColumnDef &c : def.columns)
        if (c.identity)
            return QStringLiteral(" RETURNING ") + quote(c.name);
    return QString();
}

} // namespace server::postgres
