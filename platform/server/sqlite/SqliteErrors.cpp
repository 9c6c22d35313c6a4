// SQLite's failures as the SQL Server errors the callers of the server layer test for.
#include "platform/server/sqlite/SqliteErrors.h"

#include "platform/server/Builtins.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/sqlite/SqliteAccess.h"
#include "platform/server/sqlite/SqliteColumns.h"

#include <sqlite3.h>

namespace server {

namespace {

// Turns a failed SQLite call into a SQL Server-style error, mostly by reading the text of SQLite's
// message. errorFromSqlite tests for a built-in's own error first, then busy and interrupt codes,
// then message prefixes; constraint failures go to helpers that look up the declared names in the
// krm_ tables of each schema on the connection. Those lookups run on the same connection that
// failed, so its message and codes must be read before them. A ServerError thrown by a lookup is
// swallowed, and the error then carries less detail. engineErrorFromSqlite wraps the result with a
// kind, the code and SQLite's own text.
QStringList schemas(sqlite3 *db)
{
    QStringList out;
    try {
        sqlite::Statement st(db, QStringLiteral("SELECT name FROM pragma_database_list"));
        while (st.next())
            out << st.text(0);
    } catch (const ServerError &) {
    }
    return out;
}

// "EMP7.FACTURA" → "FACTURA" when EMP7 is a schema of the connection.
QString withoutSchema(sqlite3 *db, const QString &name)
{
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name;
    const QString prefix = name.left(dot);
    for (const QString &s : schemas(db))
        if (s.compare(prefix, Qt::CaseInsensitive) == 0)
            return name.mid(dot + 1);
    // No schema has this prefix, so the dot is taken as part of the name and the text stays whole.
    return name;
}

// The lead must end with the opening quote, because the search starts at its last character. For
// near "X": syntax error the lead has 6 characters, the quote is found at 5 and the closing one at
// 7, which leaves X.
QString quotedText(const QString &message, const QString &lead)
{
    // near "X": syntax error  /  unrecognized token: "X"
    const int open = message.indexOf(QLatin1Char('"'), lead.size() - 1);
    // Searched from the end, so a token that itself contains quotes is kept whole.
    const int close = message.lastIndexOf(QLatin1Char('"'));
    if (open < 0 || close <= open)
        return QString();
    return message.mid(open + 1, close - open - 1);
}

// Filled by findIndex only when it returns true; after a false return the fields keep their
// initial values.
struct IndexMatch
{
    QString schema;
    QString table;
    QString index;
    bool primaryKey = false;
    QString database;
};

// Empty when the schema has no krm_database table or the table has no row; callers pass the empty
// name on.
QString declaredDatabase(sqlite3 *db, const QString &schema)
{
    try {
        sqlite::Statement st(db, QStringLiteral("SELECT name FROM ") + sqlite::quoteIdentifier(schema)
                                     + QStringLiteral(".krm_database LIMIT 1"));
        if (st.next())
            return st.text(0);
    } catch (const ServerError &) {
    }
    return QString();
}

// The declared index of `table` whose keys are `columns` (in key order), searched in every
// schema of the connection; `sqliteIndex` instead names the SQLite index when known.
bool findIndex(sqlite3 *db, const QString &table, const QStringList &columns,
               const QString &sqliteIndex, IndexMatch *match)
{
    for (const QString &schema : schemas(db)) {
        // The try is inside the loop so that one schema without the catalogue tables is skipped
        // and the search goes on with the next.
        try {
            const QString p = sqlite::quoteIdentifier(schema) + QLatin1Char('.');
            // The inner SELECT orders the keys by keyno before group_concat joins them, since the
            // comparison below goes by position. The separator is character 1, so commas or spaces
            // inside a column name do not split it.
            sqlite::Statement st(db, QStringLiteral("SELECT i.table_name, i.name, i.is_primary, "
                                                    "i.sqlite_name, (SELECT group_concat(column_name, "
                                                    "char(1)) FROM (SELECT column_name FROM ")
                                         + p + QStringLiteral("krm_index_keys k WHERE k.table_name = "
                                                              "i.table_name AND k.index_name = i.name "
                                                              "ORDER BY keyno)) FROM ")
                                         + p + QStringLiteral("krm_indexes i WHERE i.is_unique = 1"));
            while (st.next()) {
                bool same = false;
                if (!sqliteIndex.isEmpty()) {
                    // With a SQLite index name given, the table and columns arguments are ignored.
                    same = st.text(3).compare(sqliteIndex, Qt::CaseInsensitive) == 0;
                } else if (st.text(0).compare(table, Qt::CaseInsensitive) == 0) {
                    const QStringList keys = st.text(4).split(QChar(1));
                    // Count and order must both agree: columns A, B match an index keyed A, B, but
                    // not one keyed B, A or A alone.
                    same = keys.size() == columns.size();
                    for (int i = 0; same && i < keys.size(); ++i)
                        same = keys.at(i).compare(columns.at(i), Qt::CaseInsensitive) == 0;
                }
                if (same) {
                    match->schema = schema;
                    match->table = st.text(0);
                    match->index = st.text(1);
                    match->primaryKey = st.integer(2) != 0;
                    match->database = declaredDatabase(db, schema);
                    return true;
                }
            }
        } catch (const ServerError &) {
            // a schema without a catalogue
        }
    }
    return false;
}

// The detail has two forms: index 'NAME', or a list of columns such as T.A, T.B. Each is looked up
// in the catalogue for the declared index and whether it is the primary key.
ServerError uniqueViolation(sqlite3 *db, const QString &detail)
{
    IndexMatch m;
    if (detail.startsWith(QLatin1String("index '"))) {
        // Drops the 7 characters of the lead and the closing quote: index 'IX_A' has 12
        // characters, so 4 are taken from position 7, giving IX_A.
        const QString name = detail.mid(7, detail.size() - 8);
        if (findIndex(db, QString(), {}, name, &m))
            return m.primaryKey ? errors::primaryKeyViolation(m.index, m.table, {})
                                : errors::uniqueIndexViolation(m.index, m.table, {});
        return errors::uniqueIndexViolation(name, QString(), {});
    }
    QString table;
    QStringList columns;
    for (const QString &item : detail.split(QStringLiteral(", "))) {
        const int dot = item.lastIndexOf(QLatin1Char('.'));
        // Overwritten on each pass, which is harmless because the columns of one constraint belong
        // to one table.
        table = item.left(dot);
        columns << item.mid(dot + 1);
    }
    if (findIndex(db, table, columns, QString(), &m))
        return m.primaryKey ? errors::primaryKeyViolation(m.index, m.table, {})
                            : errors::uniqueIndexViolation(m.index, m.table, {});
    // No declared index fits, so a name is made from the parts: T.A, T.B is reported as T_A_B on
    // table T.
    return errors::uniqueIndexViolation(table + QLatin1Char('_') + columns.join(QLatin1Char('_')),
                                        table, {});
}

// True when the statement that failed changes rows with UPDATE (SQL Server's messages name
// the kind of statement).
bool isUpdate(sqlite3_stmt *statement)
{
    if (!statement)
        return false;
    const char *sql = sqlite3_sql(statement);
    const QString s = QString::fromUtf8(sql ? sql : "").trimmed();
    // A statement opening with WITH shows its verb only further on, so it counts as an update when
    // INSERT occurs nowhere in its text.
    return s.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive)
        || (s.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive)
            && !s.contains(QLatin1String("INSERT"), Qt::CaseInsensitive));
}

// Splits T.COL at the last dot, then takes the table's declared spelling and its database from the
// first schema that lists it. If none does, SQLite's own table name is used with an empty
// database.
ServerError nullViolation(sqlite3 *db, const QString &detail, sqlite3_stmt *statement)
{
    const int dot = detail.lastIndexOf(QLatin1Char('.'));
    const QString table = detail.left(dot);
    const QString column = detail.mid(dot + 1);
    QString database;
    QString declaredTable = table;
    for (const QString &schema : schemas(db)) {
        try {
            sqlite::Statement st(db, QStringLiteral("SELECT name FROM ") + sqlite::quoteIdentifier(schema)
                                         + QStringLiteral(".krm_tables WHERE name = ?"));
            st.bind(1, table);
            if (st.next()) {
                declaredTable = st.text(0);
                database = declaredDatabase(db, schema);
                break;
            }
        } catch (const ServerError &) {
        }
    }
    return errors::nullNotAllowed(column, database, declaredTable, isUpdate(statement));
}

// A CHECK constraint, named as declared, found in the catalogue of any schema.
ServerError checkViolation(sqlite3 *db, const QString &name, sqlite3_stmt *statement)
{
    // Checks whose names carry this prefix are reported as truncated data, without a catalogue
    // lookup.
    if (name.startsWith(QLatin1String(sqlite::kLengthCheckPrefix)))
        return errors::truncated();
    QString table;
    QString column;
    QString database;
    for (const QString &schema : schemas(db)) {
        try {
            sqlite::Statement st(db, QStringLiteral("SELECT table_name, column_name FROM ")
                                         + sqlite::quoteIdentifier(schema)
                                         + QStringLiteral(".krm_checks WHERE name = ?"));
            st.bind(1, name);
            if (st.next()) {
                table = st.text(0);
                column = st.text(1);
                database = declaredDatabase(db, schema);
                break;
            }
        } catch (const ServerError &) {
        }
    }
    // For a check found in no catalogue the table, column and database are empty, but the
    // constraint's name is still reported.
    return errors::checkConflict(isUpdate(statement) ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"),
                                 name, database, table, column);
}

} // namespace

ServerError errorFromSqlite(sqlite3 *db, int resultCode, sqlite3_stmt *statement)
{
    // Copied at once, because SQLite may overwrite the message on the next call on this
    // connection. Without a connection only the general text for the code is available.
    const QByteArray raw = db ? QByteArray(sqlite3_errmsg(db)) : QByteArray(sqlite3_errstr(resultCode));
    // The low byte is the primary code: 517 (SQLITE_BUSY_SNAPSHOT) gives 5, SQLITE_BUSY.
    const int primary = (db ? sqlite3_extended_errcode(db) : resultCode) & 0xff;
    int number = 0;
    QString text;
    // Comes before the tests on codes, so the number a built-in put in its message decides the
    // error.
    if (parseBuiltinError(raw.constData(), &number, &text))
        return ServerError(number, text);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || (resultCode & 0xff) == SQLITE_BUSY)
        return errors::lockTimeout();
    if (primary == SQLITE_INTERRUPT || (resultCode & 0xff) == SQLITE_INTERRUPT)
        return errors::queryTimeout();
    const QString message = QString::fromUtf8(raw);

    // Returns what follows the lead, or an empty string when the message starts otherwise. A lead
    // with nothing after it therefore counts as no match too.
    auto after = [&](const char *lead) -> QString {
        const QLatin1String l(lead);
        return message.startsWith(l) ? message.mid(l.size()) : QString();
    };
    QString detail;
    if (!(detail = after("no such table: ")).isEmpty())
        return errors::invalidObject(withoutSchema(db, detail));
    if (!(detail = after("no such view: ")).isEmpty())
        return errors::invalidObject(withoutSchema(db, detail));
    // Keeps only the part after the last dot: T.COL gives COL. Without a dot lastIndexOf returns
    // -1, so the whole name is taken from position 0.
    if (!(detail = after("no such column: ")).isEmpty())
        return errors::invalidColumn(detail.mid(detail.lastIndexOf(QLatin1Char('.')) + 1));
    if (!(detail = after("ambiguous column name: ")).isEmpty())
        return errors::ambiguousColumn(detail.mid(detail.lastIndexOf(QLatin1Char('.')) + 1));
    if (!(detail = after("UNIQUE constraint failed: ")).isEmpty())
        return uniqueViolation(db, detail);
    if (!(detail = after("NOT NULL constraint failed: ")).isEmpty())
        return nullViolation(db, detail, statement);
    if (!(detail = after("CHECK constraint failed: ")).isEmpty())
        return checkViolation(db, detail, statement);
    // Functions registered with the t_ prefix are reported without it and in capitals, t_patindex
    // as PATINDEX; other names keep their spelling.
    if (!(detail = after("no such function: ")).isEmpty())
        return errors::unknownFunction(detail.startsWith(QLatin1String("t_"), Qt::CaseInsensitive)
                                           ? detail.mid(2).toUpper()
                                           : detail);
    if (message.startsWith(QLatin1String("near \"")) && message.endsWith(QLatin1String("syntax error")))
        return errors::syntaxNear(quotedText(message, QStringLiteral("near \"")));
    if (message.startsWith(QLatin1String("unrecognized token: ")))
        return errors::syntaxNear(quotedText(message, QStringLiteral("unrecognized token: \"")));
    // The text ended too early, so there is no token to name.
    if (message == QLatin1String("incomplete input"))
        return errors::syntaxNear(QString());
    if (message == QLatin1String("integer overflow"))
        return errors::arithmeticOverflow(QStringLiteral("int"));
    return errors::general(message.isEmpty() ? QStringLiteral("SQLite error %1").arg(resultCode)
                                             : message);
}

EngineError engineErrorFromSqlite(sqlite3 *db, int resultCode, sqlite3_stmt *statement)
{
    // Must be read before errorFromSqlite, whose catalogue queries replace the connection's last
    // error.
    const QString engineText = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
    const ServerError error = errorFromSqlite(db, resultCode, statement);
    EngineError::Kind kind = EngineError::Kind::Other;
    // The kind depends on the caller's code alone, while errorFromSqlite also consults the
    // connection's.
    switch (resultCode & 0xff) {
    case SQLITE_ERROR:
        // Only the plain code 1 means a wrong statement; an extended form such as 257 has the same
        // low byte but becomes Other.
        kind = resultCode == SQLITE_ERROR ? EngineError::Kind::Statement : EngineError::Kind::Other;
        break;
    case SQLITE_CONSTRAINT:
        kind = EngineError::Kind::Constraint;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        kind = EngineError::Kind::Busy;
        break;
    case SQLITE_INTERRUPT:
        kind = EngineError::Kind::Interrupted;
        break;
    default:
        break;
    }
    // The full code is kept, extended bits included: a unique violation passed as 2067 is stored
    // as 2067, not 19.
    return EngineError(error, kind, QString::number(resultCode), engineText);
}

} // namespace server
