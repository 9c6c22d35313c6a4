// Backups of a PostgreSQL site's databases in the embedded engine's format. Both ways go
// through a temporary embedded server of a folder of its own: the rows of a table pass one
// at a time (COPY text lines on this side, prepared statements on the other), never the
// whole database in memory.
#include "platform/server/postgres/PostgresBackup.h"

#include "platform/server/Catalog.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/SqlTranslator.h"
#include "platform/server/engine/EngineConnection.h"
#include "platform/server/engine/EngineDriver.h"
#include "platform/server/engine/EngineError.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/engine/SqlDialect.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgErrors.h"
#include "platform/server/postgres/PgSettings.h"
#include "platform/server/postgres/PgTypes.h"
#include "platform/server/postgres/PostgresCatalog.h"
#include "platform/server/postgres/PostgresDialect.h"
#include "platform/server/postgres/PostgresSite.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <libpq-fe.h>
#include <optional>

namespace server::postgres::backup {

namespace {

// The name the backup's database has inside the temporary server.
const QString kWork = QStringLiteral("krm_backup");

// Shorthand for the site's dialect. Statements sent to the site are quoted with it, while those
// for the temporary server use `to->dialect()` or `from.dialect()`; the two must not be mixed
// within one statement.
const PostgresDialect &pg()
{
    return PostgresDialect::instance();
}

// A temporary embedded server, gone with its folder.
struct Embedded
{
    QTemporaryDir folder;
    std::shared_ptr<Server> server;

    Embedded()
    {
        // QTemporaryDir makes its folder in the constructor and reports a failure through
        // isValid() alone. Without this test an empty path would go to Server::open().
        if (!folder.isValid())
            throw errors::general(QStringLiteral("Cannot make a temporary folder for the backup: %1")
                                      .arg(folder.errorString()));
        server = Server::open(folder.path());
    }
    // Lets go of the server while its folder still exists. Callers declare their connections after
    // the Embedded object, so these are destroyed before this runs.
    ~Embedded() { server.reset(); }
};

// Money has four decimals here whatever `scale` says. Both directions take the scale from this
// function, so a stored integer means the same on the way out and back: 125000 in a Money column
// is 12.5.
int decimalScale(const ColumnDef &c)
{
    return c.type == SqlType::Money ? 4 : c.scale;
}

bool isDecimal(SqlType t)
{
    return t == SqlType::Decimal || t == SqlType::Numeric || t == SqlType::Money;
}

bool isInteger(SqlType t)
{
    return t == SqlType::Bit || t == SqlType::TinyInt || t == SqlType::SmallInt || t == SqlType::Int
        || t == SqlType::BigInt;
}

bool isBinary(SqlType t)
{
    return t == SqlType::VarBinary || t == SqlType::Image;
}

// ---- COPY's text format ----

QString copyEscaped(const QString &value)
{
    // Escapes the characters that have a meaning in COPY's text: a raw tab would start a new
    // field, a raw newline a new row, and a raw backslash an escape. The NULL mark must not pass
    // through here, because `\N` would become `\\N`, which COPY reads as the two-character text.
    QString out;
    out.reserve(value.size());
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += ch;
        }
    }
    return out;
}

// The fields of one line COPY wrote (without its "\n"); a NULL is a null QString.
QStringList copyFields(const QByteArray &line)
{
    // One pass over the bytes, split at raw tabs and unescaped on the way. Decoding waits until a
    // field is complete, which is sound because tab and backslash bytes never occur inside a
    // multi-byte UTF-8 character. A line of `a\tb`, a raw tab, `\N` and another raw tab gives
    // three fields: a text with a tab in it, a null and an empty text.
    QStringList fields;
    QByteArray field;
    bool null = false;
    auto finish = [&] {
        // The literal "" is empty but not null. Decoding a cleared QByteArray could give a null
        // QString, and an empty text would then be stored as NULL.
        fields << (null ? QString() : field.isEmpty() ? QStringLiteral("") : QString::fromUtf8(field));
        field.clear();
        null = false;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '\t') {
            finish();
            continue;
        }
        // A backslash that ends the line is kept as text, so the step to the next byte never goes
        // past the end.
        if (c != '\\' || i + 1 >= line.size()) {
            field += c;
            continue;
        }
        const char e = line.at(++i);
        switch (e) {
        case 'N': null = true; break;
        case 't': field += '\t'; break;
        case 'n': field += '\n'; break;
        case 'r': field += '\r'; break;
        case 'b': field += '\b'; break;
        case 'f': field += '\f'; break;
        case 'v': field += '\v'; break;
        // An escaped character with no meaning of its own stands for itself; this is how `\\`
        // becomes one backslash.
        default: field += e;
        }
    }
    finish();
    return fields;
}

// ---- values between the engines ----

// A value of the embedded engine's table as COPY's text for PostgreSQL; null for NULL.
QString postgresText(const EngineStatement &st, int column, const ColumnDef &c)
{
    if (isDecimal(c.type)) {
        // The embedded table holds a decimal as an integer without its point. It is read as that
        // integer and the point is put in as text, so no double takes part.
        const Variant v = st.value(column, ColumnReading{c.type, decimalScale(c)}, true);
        return v.isNull() ? QString() : decimal::text(decimal::Int128(v.toInt64()), decimalScale(c));
    }
    if (c.type == SqlType::Float || c.type == SqlType::Real) {
        const Variant v = st.value(column, ColumnReading{SqlType::Float});
        // Seventeen significant digits are enough to read back the same double. 0.1 is written as
        // 0.10000000000000001, which parses to the identical bits.
        return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 17);
    }
    if (isBinary(c.type)) {
        const Variant v = st.value(column, ColumnReading{c.type});
        // This is PostgreSQL's hex form of bytea: the bytes 0A FF become `\x0aff`. copyEscaped()
        // later doubles the backslash, otherwise COPY would take `\x` for an escape of its own.
        return v.isNull() ? QString() : QStringLiteral("\\x") + QString::fromLatin1(v.toBytes().toHex());
    }
    if (isInteger(c.type)) {
        const Variant v = st.value(column, ColumnReading{SqlType::BigInt});
        return v.isNull() ? QString() : QString::number(v.toInt64());
    }
    // Texts with their blanks (an empty one is no NULL), dates as the stored
    // "yyyy-mm-dd hh:nn:ss.zzz".
    const Variant v = st.value(column, ColumnReading{SqlType::VarChar});
    if (v.isNull())
        return QString();
    const QString text = v.toString();
    return text.isEmpty() ? QStringLiteral("") : text;
}

// "2024-01-31 10:00:00" or "….5" as the embedded engine stores a DATETIME: three decimals.
QString storedDateTime(const QString &text)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return text + QLatin1String(".000");
    // The last argument makes leftJustified() cut as well as pad: ".5" becomes ".500" and
    // ".123456" becomes ".123".
    return text.left(dot + 1) + text.mid(dot + 1).leftJustified(3, u'0', true);
}

// Binds the COPY text `text` of PostgreSQL as the column `c` of the embedded engine.
void bindFromPostgres(EngineStatement &st, int index, const ColumnDef &c, const QString &text)
{
    // The test is for null, not for empty: copyFields() keeps the two apart, and isEmpty() would
    // turn empty texts into NULLs.
    if (text.isNull())
        return st.bindNull(index);
    if (isDecimal(c.type)) {
        // The text becomes an integer without its point: 12.34 in a column of scale 2 is bound as
        // 1234. A value that does not parse, or that has too many digits for its column, ends the
        // backup with an error that names the value and the column.
        decimal::Int128 v = 0;
        if (decimal::parse(text, decimalScale(c), false, false, &v) != decimal::Status::Ok
            || !decimal::fits(v, c.type == SqlType::Money ? 19 : qMax(c.precision, 1)))
            throw errors::general(QStringLiteral("The value %1 of column '%2' cannot be kept as %3 in the backup.")
                                      .arg(text, c.name, c.declaredType()));
        return st.bindInteger(index, qint64(v));
    }
    if (isInteger(c.type))
        return st.bindInteger(index, text.toLongLong());
    if (c.type == SqlType::Float || c.type == SqlType::Real)
        return st.bindDouble(index, text.toDouble());
    if (c.type == SqlType::DateTime)
        return st.bindText(index, storedDateTime(text));
    // Drops the leading `\x` before the hex digits. This relies on the site writing bytea in its
    // hex form and on copyFields() having already reduced `\\x` to `\x`.
    if (isBinary(c.type))
        return st.bindBlob(index, QByteArray::fromHex(text.mid(2).toLatin1()));
    st.bindText(index, text);
}

// ---- CHECK conditions between the engines ----

// What a CHECK condition is translated against: it names only its own table's columns.
class CheckSchema final : public sql::SchemaLookup
{
public:
    CheckSchema(const QString &database, const QString &collation) : m_database(database), m_collation(collation) {}
    std::shared_ptr<const TableDef> table(const QString &, const QString &) override { return nullptr; }
    QString schemaOf(const QString &) override { return QString(); }
    QString currentDatabase() const override { return m_database; }
    QString collation() const override { return m_collation; }

private:
    QString m_database;
    QString m_collation;
};

// `def` with the conditions of its CHECK constraints written anew from their T-SQL in
// `dialect`: each engine keeps them in its own SQL.
TableDef withChecksIn(const SqlDialect &dialect, const TableDef &def, const QString &database, const QString &collation)
{
    // Works on a copy, so the caller's definition keeps its own conditions. Despite its name, the
    // field `sqlite` holds the condition in whichever dialect was passed: the embedded engine's in
    // write(), PostgreSQL's in load().
    TableDef out = def;
    CheckSchema schema(database, collation);
    const QHash<QString, sql::TypeInfo> noVariables;
    sql::SqlTranslator translator(dialect, schema, noVariables, QStringLiteral("mm/dd/yyyy"));
    for (CheckDef &check : out.checks)
        check.sqlite = translator.translateCheck(out, check.expression);
    return out;
}

// The end of a COPY: its result, thrown when it failed.
void finishCopy(PgConnection &site)
{
    // The error is taken out of the result before PQclear() frees it. The remaining results are
    // then read until libpq returns null, because the connection accepts no new command before
    // that; the throw comes last for the same reason.
    PGresult *end = PQgetResult(site.handle());
    std::optional<EngineError> failure;
    if (PQresultStatus(end) != PGRES_COMMAND_OK)
        failure = errorFromResult(site.handle(), end);
    PQclear(end);
    while (PGresult *more = PQgetResult(site.handle()))
        PQclear(more);
    if (failure)
        throw *failure;
}

// The COPY of one table of the site, line by line, into `consume`.
template<typename Consume>
void copyOut(PgConnection &site, const QString &sql, Consume consume)
{
    PGresult *r = PQexec(site.handle(), sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COPY_OUT) {
        const EngineError e = errorFromResult(site.handle(), r);
        PQclear(r);
        throw e;
    }
    PQclear(r);
    for (;;) {
        // With a last argument of 0 the call waits for a whole row. Both negative answers, the end
        // of the data and an error, leave the loop, and finishCopy() tells them apart. The buffer
        // belongs to libpq, so it is copied and freed before `consume` has a chance to throw.
        char *buffer = nullptr;
        const int n = PQgetCopyData(site.handle(), &buffer, 0);
        if (n < 0)
            break;
        QByteArray line(buffer, n);
        PQfreemem(buffer);
        if (line.endsWith('\n'))
            line.chop(1);
        consume(line);
    }
    finishCopy(site);
}

void sendCopyData(PgConnection &site, const QByteArray &data)
{
    if (PQputCopyData(site.handle(), data.constData(), int(data.size())) != 1)
        throw errorFromResult(site.handle(), nullptr);
}

// The table `def` of the embedded connection `from` into `schema`.`def` of the site.
void copyIn(PgConnection &site, const QString &schema, const TableDef &def, EngineConnection &from)
{
    // Both lists are filled in one loop, so column i of the SELECT is column i of the COPY. The
    // site's names go through identifier(), the embedded ones are used as declared.
    QStringList embeddedColumns;
    QStringList siteColumns;
    for (const ColumnDef &c : def.columns) {
        embeddedColumns << from.dialect().quoteIdentifier(c.name);
        siteColumns << pg().quoteIdentifier(identifier(c.name));
    }
    // Quoted and qualified once, then used in two ways: as it stands in the SQL, and as a string
    // literal for pg_get_serial_sequence(), which parses its first argument as an identifier but
    // takes the column name literally.
    const QString target = pg().quoteIdentifier(schema) + u'.' + pg().quoteIdentifier(identifier(def.name));
    PGresult *r = PQexec(site.handle(), (QStringLiteral("COPY ") + target + QLatin1String(" (")
                                         + siteColumns.join(QLatin1String(", ")) + QLatin1String(") FROM STDIN"))
                                            .toUtf8()
                                            .constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const EngineError e = errorFromResult(site.handle(), r);
        PQclear(r);
        throw e;
    }
    PQclear(r);
    EngineStatement &st = from.prepare(QStringLiteral("SELECT ") + embeddedColumns.join(QLatin1String(", "))
                                       + QLatin1String(" FROM ") + from.dialect().quoteIdentifier(def.name));
    QByteArray chunk;
    try {
        while (st.next()) {
            QString line;
            for (int i = 0; i < def.columns.size(); ++i) {
                const QString v = postgresText(st, i, def.columns.at(i));
                if (i)
                    line += u'\t';
                // The NULL mark is added without escaping, which is what tells it from a text that
                // reads `\N`.
                line += v.isNull() ? QStringLiteral("\\N") : copyEscaped(v);
            }
            chunk += line.toUtf8() + '\n';
            // Rows are gathered and sent once they pass 65536 bytes, so memory holds about one
            // chunk plus one row, however large the table is.
            if (chunk.size() > (1 << 16)) {
                sendCopyData(site, chunk);
                chunk.clear();
            }
        }
        st.reset();
        if (!chunk.isEmpty())
            sendCopyData(site, chunk);
    } catch (...) {
        st.reset();
        // Ending the COPY with a message makes the server fail it, so none of its rows stay. The
        // results are then drained to bring the connection out of its COPY state, and the first
        // exception is passed on instead of the one the COPY reports.
        PQputCopyEnd(site.handle(), "the backup could not be read");
        while (PGresult *more = PQgetResult(site.handle()))
            PQclear(more);
        throw;
    }
    if (PQputCopyEnd(site.handle(), nullptr) != 1)
        throw errorFromResult(site.handle(), nullptr);
    finishCopy(site);
    // IDENTITY columns go on after the highest value restored.
    for (const ColumnDef &c : def.columns)
        if (c.identity)
            site.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(%1, %2), max(%3)) FROM %4 HAVING max(%3) IS NOT NULL")
                          .arg(pg().quoteLiteral(target), pg().quoteLiteral(identifier(c.name)),
                               pg().quoteIdentifier(identifier(c.name)), target));
}

} // namespace

QString devicePath(const QString &file)
{
    return QFileInfo(file).absoluteFilePath();
}

void write(const PgSettings &settings, const QString &name, const QString &collation, const QString &device)
{
    // absolutePath() is the folder that holds the file: `/a` for `/a/b.bak`. Both tests come
    // before the connection, so a wrong device is reported before any table is copied.
    const QFileInfo target(device);
    if (device.isEmpty() || !QFileInfo(target.absolutePath()).isDir())
        throw errors::cannotOpenBackupDevice(device, ENOENT);
    if (target.isDir())
        throw errors::cannotOpenBackupDevice(device, EISDIR);
    // A connection of its own, which keeps this long read transaction apart from whatever the
    // caller has open.
    PgConnection site(settings);
    // One snapshot of every table, while others write.
    site.exec(pg().beginReadTransaction());
    Embedded embedded;
    embedded.server->createDatabase(name, collation);
    {
        // Lives only in this block, so it is released before backupDatabase() runs.
        auto to = embedded.server->driver().connect(embedded.server, name, nullptr);
        QList<TableDef> views;
        // Read inside the snapshot, so the definitions agree with the rows copied below. Relations
        // that the site's catalogue does not declare are not in this list and so not in the
        // backup.
        const QList<TableDef> declared = PostgresCatalog::declaredTables(site, name);
        for (const TableDef &t : declared)
            if (t.isView)
                views << t;
        for (const TableDef &table : declared) {
            if (table.isView)
                continue;
            const TableDef def = withChecksIn(to->dialect(), table, name, collation);
            to->catalog().createTable(def);
            QStringList siteColumns;
            QStringList marks;
            for (int i = 0; i < def.columns.size(); ++i) {
                siteColumns << pg().quoteIdentifier(def.columns.at(i).name);
                marks << to->dialect().parameter(i + 1);
            }
            QStringList embeddedColumns;
            for (const ColumnDef &c : def.columns)
                embeddedColumns << to->dialect().quoteIdentifier(c.name);
            // One transaction for all rows of a table. If a row fails, the rollback undoes that
            // table's rows and the exception ends the backup; the device is not yet touched, since
            // it is written by the last call.
            to->beginTransaction();
            EngineStatement &insert = to->prepare(QStringLiteral("INSERT INTO ") + to->dialect().quoteIdentifier(def.name)
                                                  + QLatin1String(" (") + embeddedColumns.join(QLatin1String(", "))
                                                  + QLatin1String(") VALUES (") + marks.join(QLatin1String(", "))
                                                  + u')');
            try {
                copyOut(site,
                        QStringLiteral("COPY ") + pg().quoteIdentifier(name) + u'.' + pg().quoteIdentifier(def.name)
                            + QLatin1String(" (") + siteColumns.join(QLatin1String(", ")) + QLatin1String(") TO STDOUT"),
                        [&](const QByteArray &line) {
                            const QStringList fields = copyFields(line);
                            // The one prepared statement serves every row and is reset before new
                            // values are bound. Parameters count from 1 and fields from 0.
                            // value(i) gives a null QString for a field the line does not have,
                            // which is bound as NULL.
                            insert.reset();
                            for (int i = 0; i < def.columns.size(); ++i)
                                bindFromPostgres(insert, i + 1, def.columns.at(i), fields.value(i));
                            insert.next();
                        });
                insert.reset();
                to->commit();
            } catch (...) {
                insert.reset();
                to->rollback();
                throw;
            }
        }
        // Views last: they read the tables.
        for (const TableDef &view : views)
            to->catalog().createView(view);
    }
    site.exec(pg().commit());
    embedded.server->backupDatabase(name, device);
}

Contents read(const QString &device)
{
    Embedded embedded;
    const ResultSet files = embedded.server->restoreFileList(device);
    Contents c;
    // The name is taken from the first row of the file list, because the database is restored
    // under a working name below. The collation is not in that list, which is why the restore is
    // needed.
    c.name = files.rows.isEmpty() ? QString() : files.rows.first().first().toString();
    embedded.server->restoreDatabase(kWork, device, false);
    auto conn = embedded.server->driver().connect(embedded.server, kWork, nullptr);
    c.collation = conn->catalog().collation();
    return c;
}

void load(PgConnection &site, const QString &device, const QString &schema, const QString &collation)
{
    Embedded embedded;
    embedded.server->restoreDatabase(kWork, device, false);
    auto from = embedded.server->driver().connect(embedded.server, kWork, nullptr);
    Catalog &catalog = from->catalog();
    QList<TableDef> views;
    for (const QString &table : catalog.tableNames()) {
        const auto declared = catalog.table(table);
        if (!declared)
            continue;
        // Views made by CREATE VIEW; the catalogue's own views are every database's.
        if (declared->isView) {
            if (!declared->viewDefinition.isEmpty())
                views << *declared;
            continue;
        }
        // The conditions must be in PostgreSQL's SQL before declareScript(), which puts them into
        // the DDL as they are. The table has to exist before copyIn() can load it.
        const TableDef def = withChecksIn(pg(), *declared, schema, collation);
        site.exec(PostgresCatalog::declareScript(schema, collation, def).join(QLatin1String(";\n")));
        copyIn(site, schema, def, *from);
    }
    // Views last: they read the tables.
    for (const TableDef &view : views)
        site.exec(PostgresCatalog::declareScript(schema, collation, view).join(QLatin1String(";\n")));
}

ResultSet fileList(const QString &device)
{
    Embedded embedded;
    // Reading the list needs a server but no restore, so no database is made here.
    ResultSet files = embedded.server->restoreFileList(device);
    // The files a database of the embedded engine would have; on the site it is a schema.
    for (QList<Variant> &row : files.rows)
        if (row.size() > 1)
            row[1] = row.at(0);
    return files;
}

} // namespace server::postgres::backup
