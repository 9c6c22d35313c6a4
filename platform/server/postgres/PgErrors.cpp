/*
 * Turns what libpq reports of a failure into an SQL Server error number and text plus the kind of
 * failure the executor acts on. For a statement, errorFromResult copies the diagnostic fields into
 * an ErrorReport, asks the catalogue for what the report lacks on 23505 and 23514, and hands it to
 * errorFromReport. That one looks first for an error raised by a built-in, then for the SQLSTATE
 * in kMappings, and last falls back to a general error. The functions in the table see only the
 * report, so whatever needs the connection has to be gathered before. A failed login takes a
 * separate path, connectionError.
 */
#include "platform/server/postgres/PgErrors.h"

#include "platform/server/Builtins.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/postgres/PgTypes.h"

#include <QRegularExpression>
#include <libpq-fe.h>

namespace server::postgres {

namespace {

// Copies the text out of the result, so a report stays valid after PQclear. A null result and a
// field the server did not send both give a null string.
QString field(const PGresult *result, int code)
{
    const char *v = result ? PQresultErrorField(result, code) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// "Key (a, b)=(1, x) already exists." → {"1", "x"}.
QStringList keyValues(const QString &detail)
{
    // For `Key (a, b)=(1, x) already exists.` eq is 9 and end is 16, so mid(12, 4) takes "1, x".
    // Searching the closing bracket from the end keeps a value that itself holds a ")" in one
    // piece.
    const int eq = detail.indexOf(QLatin1String(")=("));
    const int end = detail.lastIndexOf(u')');
    // Without a detail both positions are -1 and the list is empty. `Key (a)=()` also ends here:
    // eq is 6 and end is 9, which leaves no text between the brackets.
    if (eq < 0 || end <= eq + 3)
        return {};
    QStringList values = detail.mid(eq + 3, end - eq - 3).split(QLatin1String(", "));
    for (QString &v : values)
        v = v.trimmed();
    return values;
}

// The declared name of a key: unique constraints longer than PostgreSQL's 63 bytes carry a
// hash suffix after "__".
QString declaredName(const QString &constraint)
{
    // The last "__" is the one before the hash, so an earlier one inside the declared name
    // survives. The length test keeps short names whole: "UQ_a__b", 7 characters long, is returned
    // unchanged.
    const int cut = constraint.lastIndexOf(QLatin1String("__"));
    return cut > 0 && constraint.size() >= 60 ? constraint.left(cut) : constraint;
}

// The name a message quotes: relation "x" does not exist → x.
QString quoted(const QString &message)
{
    // Takes from the first quote to the last. A message with no quote, or with a single one, gives
    // a null string.
    const int open = message.indexOf(u'"'), close = message.lastIndexOf(u'"');
    return open >= 0 && close > open ? message.mid(open + 1, close - open - 1) : QString();
}

// SQL Server's name of a PostgreSQL type as an error names it.
QString sqlServerTypeName(const QString &pgType)
{
    const QString t = pgType.trimmed();
    if (t == QLatin1String("bytea"))
        return QStringLiteral("varbinary");
    if (t == QLatin1String("double precision"))
        return QStringLiteral("float");
    if (t == QLatin1String("integer"))
        return QStringLiteral("int");
    if (t.startsWith(QLatin1String("timestamp")))
        return QStringLiteral("datetime");
    if (t == QLatin1String("uuid"))
        return QStringLiteral("uniqueidentifier");
    // PostgreSQL calls a quoted literal whose type is still undecided "unknown"; SQL Server would
    // call it varchar.
    if (t == QLatin1String("text") || t == QLatin1String("unknown") || t == QLatin1String("character"))
        return QStringLiteral("varchar");
    // Types without an entry keep their name, which suits those both servers spell alike, such as
    // bigint or numeric.
    return t;
}

QString operatorName(const QString &op)
{
    if (op == QLatin1String("+"))
        return QStringLiteral("add");
    if (op == QLatin1String("-"))
        return QStringLiteral("subtract");
    if (op == QLatin1String("*"))
        return QStringLiteral("multiply");
    if (op == QLatin1String("/"))
        return QStringLiteral("divide");
    return QStringLiteral("modulo");
}

// A built-in or an operator called with arguments none of its forms takes: SQL Server's
// 8116 (argument of a function), 402 (operands of an operator) or 8117 (an operand of no
// type, such as a literal text, under an arithmetic operator).
ServerError noSuchForm(const ErrorReport &r)
{
    // The capture leaves out the "krm.t_" prefix, so the error shows the bare function name.
    // Functions outside that prefix do not match and end in the general error below.
    static const QRegularExpression function(QStringLiteral("^function krm\\.t_([a-z_]+)\\((.*)\\) (?:does not exist|is not unique)"));
    static const QRegularExpression binary(QStringLiteral("^operator (?:does not exist|is not unique): (.+) ([-+*/%]) (.+)$"));
    if (const auto m = function.match(r.message); m.hasMatch()) {
        const QStringList args = m.captured(2).split(u',');
        // The message does not say which argument was wrong. The first bytea is taken as the
        // culprit, and without one the last argument: t_x(integer, bytea) gives position 1,
        // reported as varbinary for argument 2 of x.
        qsizetype position = args.size() - 1;
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (args.at(i).trimmed() == QLatin1String("bytea")) {
                position = i;
                break;
            }
        }
        return ServerError(8116, QStringLiteral("Argument data type %1 is invalid for argument %2 of %3 function.")
                                     .arg(sqlServerTypeName(args.value(position)))
                                     .arg(position + 1)
                                     .arg(m.captured(1)));
    }
    if (const auto m = binary.match(r.message); m.hasMatch()) {
        const QString left = sqlServerTypeName(m.captured(1));
        const QString right = sqlServerTypeName(m.captured(3));
        // Compares the translated names, so text beside unknown counts as the same type, varchar.
        // `unknown - unknown` becomes 8117 for varchar and subtract, while `bytea + integer`
        // becomes 402 for varbinary and int with add.
        if (left == right)
            return ServerError(8117, QStringLiteral("Operand data type %1 is invalid for %2 operator.")
                                         .arg(left, operatorName(m.captured(2))));
        return ServerError(402, QStringLiteral("The data types %1 and %2 are incompatible in the %3 operator.")
                                    .arg(left, right, operatorName(m.captured(2))));
    }
    return errors::general(r.message);
}

// One row of the SQLSTATE table. `make` is a plain function pointer, so a lambda used there can
// capture nothing and must find all it needs in the ErrorReport.
struct Mapping
{
    const char *sqlState;
    EngineError::Kind kind;
    ServerError (*make)(const ErrorReport &);
};

ServerError uniqueViolation(const ErrorReport &r)
{
    // The hash suffix goes first; otherwise it would stay at the end of the index name taken after
    // the dollar. "LINES$IX_A" is reported as index IX_A.
    QString name = declaredName(r.constraint);
    // A unique index is the constraint table$index: its name is the table's own.
    const qsizetype dollar = name.indexOf(u'$');
    if (dollar > 0)
        return errors::uniqueIndexViolation(name.mid(dollar + 1), r.table, keyValues(r.detail));
    // Covers a unique index whose name has no table prefix. The flag was set by isUniqueIndex and
    // stays false when the catalogue could not be asked, in which case the key is reported as a
    // constraint.
    if (r.uniqueIndex)
        return errors::uniqueIndexViolation(name, r.table, keyValues(r.detail));
    return errors::primaryKeyViolation(name, r.table, keyValues(r.detail));
}

// Whether the unique key `name` of `schema` is an index without a constraint; asked only
// while the transaction can still run statements.
bool isUniqueIndex(PGconn *connection, const QString &schema, const QString &name)
{
    // After an error inside a transaction block the server refuses every query until a rollback,
    // so asking would only fail again.
    if (!connection || PQtransactionStatus(connection) == PQTRANS_INERROR || name.isEmpty())
        return false;
    // The byte arrays need names of their own: `values` holds only pointers into them, and they
    // must live until the call returns.
    const QByteArray s = schema.toUtf8(), n = name.toUtf8();
    const char *values[] = {s.constData(), n.constData()};
    PGresult *r = PQexecParams(connection,
                               "SELECT NOT EXISTS (SELECT 1 FROM pg_catalog.pg_constraint c JOIN pg_catalog.pg_namespace s "
                               "ON s.oid = c.connamespace WHERE s.nspname = $1 AND c.conname = $2)",
                               2, nullptr, values, nullptr, nullptr, 0);
    // The status and row tests come first because PQgetvalue may be read only when the row exists.
    // A query that failed counts as "not an index".
    const bool index = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == 't';
    PQclear(r);
    return index;
}

// The column the CHECK constraint `name` of `schema` was declared on, from the declared
// catalogue; empty for a table's constraint, and when the transaction can run no statement.
QString checkColumn(PGconn *connection, const QString &schema, const QString &name)
{
    if (!connection || PQtransactionStatus(connection) == PQTRANS_INERROR || schema.isEmpty() || name.isEmpty())
        return QString();
    // An identifier cannot be sent as a parameter, so the schema goes into the text with its
    // quotes doubled (a"b becomes "a""b"), while the constraint name travels as $1.
    QString quotedSchema = schema;
    quotedSchema.replace(u'"', QLatin1String("\"\""));
    const QByteArray sql = QStringLiteral("SELECT column_name FROM \"%1\".krm_checks WHERE lower(name) = lower($1)")
                               .arg(quotedSchema)
                               .toUtf8();
    const QByteArray n = name.toUtf8();
    const char *values[] = {n.constData()};
    PGresult *r = PQexecParams(connection, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    QString column;
    // Anything but exactly one row with a column leaves the name empty, a failed query included;
    // the CHECK is then reported without a column.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
        column = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return column;
}

// Each SQLSTATE appears once, so the order of the rows does not matter. The kind is as much part
// of a row as the text: a deadlock or lock timeout is Busy, and a cancelled query is Interrupted
// rather than a fault of the statement.
const Mapping kMappings[] = {
    {"23505", EngineError::Kind::Constraint, uniqueViolation},
    {"23502", EngineError::Kind::Constraint,
     [](const ErrorReport &r) { return errors::nullNotAllowed(r.column, r.schema, r.table, false); }},
    {"23514", EngineError::Kind::Constraint,
     [](const ErrorReport &r) {
         // The declared length of a text is a CHECK of its own.
         if (isLengthCheck(r.constraint))
             return errors::truncated();
         // The report defaults to INSERT, so a caller running an UPDATE has to pass `updating` to
         // errorFromResult to get the right verb.
         return errors::checkConflict(r.updating ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"), r.constraint,
                                      r.schema, r.table, r.checkColumn);
     }},
    {"42P01", EngineError::Kind::Statement, [](const ErrorReport &r) { return errors::invalidObject(quoted(r.message)); }},
    {"42703", EngineError::Kind::Statement, [](const ErrorReport &r) {
         const QString name = quoted(r.message);
         // Without a dot lastIndexOf gives -1, and mid(0) keeps the whole name; "t.x" becomes "x".
         return errors::invalidColumn(name.mid(name.lastIndexOf(u'.') + 1));
     }},
    {"42601", EngineError::Kind::Statement, [](const ErrorReport &r) { return errors::syntaxNear(quoted(r.message)); }},
    {"22012", EngineError::Kind::Statement, [](const ErrorReport &) { return errors::divideByZero(); }},
    {"22001", EngineError::Kind::Statement, [](const ErrorReport &) { return errors::truncated(); }},
    // What a built-in did not check itself: a value beyond its type, a text that is no
    // number or no date.
    {"22003", EngineError::Kind::Statement,
     [](const ErrorReport &r) {
         // The type is recognised by its name in the message: "smallint out of range" gives
         // smallint, and "integer out of range" matches none of the tests and ends as int.
         return errors::arithmeticOverflow(r.message.contains(QLatin1String("smallint")) ? QStringLiteral("smallint")
                                           : r.message.contains(QLatin1String("bigint"))  ? QStringLiteral("bigint")
                                           : r.message.contains(QLatin1String("double"))  ? QStringLiteral("float")
                                           : r.message.contains(QLatin1String("numeric")) ? QStringLiteral("numeric")
                                                                                         : QStringLiteral("int"));
     }},
    {"22P02", EngineError::Kind::Statement,
     [](const ErrorReport &r) {
         if (r.message.contains(QLatin1String("uuid")))
             return ServerError(8169, QStringLiteral("Conversion failed when converting from a character string to uniqueidentifier."));
         if (r.message.contains(QLatin1String("double")))
             return ServerError(8114, QStringLiteral("Error converting data type varchar to float."));
         if (r.message.contains(QLatin1String("numeric")))
             return ServerError(8114, QStringLiteral("Error converting data type varchar to numeric."));
         // What remains is read as an integer conversion, and the only one here that quotes the
         // value: `invalid input syntax for type integer: "12x"` passes 12x.
         return errors::conversionFailed(QStringLiteral("varchar"), quoted(r.message), QStringLiteral("int"));
     }},
    {"22007", EngineError::Kind::Statement, [](const ErrorReport &) { return errors::dateConversionFailed(); }},
    {"42883", EngineError::Kind::Statement, noSuchForm},
    {"42725", EngineError::Kind::Statement, noSuchForm},
    {"22008", EngineError::Kind::Statement, [](const ErrorReport &) { return errors::dateOutOfRange(); }},
    {"40P01", EngineError::Kind::Busy, [](const ErrorReport &) { return errors::deadlockVictim(0); }},
    {"55P03", EngineError::Kind::Busy, [](const ErrorReport &) { return errors::lockTimeout(); }},
    {"57014", EngineError::Kind::Interrupted, [](const ErrorReport &) { return errors::queryTimeout(); }},
};

} // namespace

EngineError errorFromReport(const ErrorReport &report)
{
    // A built-in that raises a SQL Server error says so in its message.
    int number = 0;
    QString text;
    // Tried before the table, so the number a built-in chose wins whatever SQLSTATE its message
    // arrived with.
    if (parseBuiltinError(report.message.toUtf8().constData(), &number, &text))
        return EngineError(ServerError(number, text), EngineError::Kind::Statement, report.sqlState, report.message);
    for (const Mapping &m : kMappings)
        if (report.sqlState == QLatin1String(m.sqlState))
            return EngineError(m.make(report), m.kind, report.sqlState, report.message);
    // Class 08 holds the connection failures, and an empty state means no server report came with
    // the error. Both become Other, so they are not taken for a mistake in the statement.
    const bool connectionLost = report.sqlState.startsWith(QLatin1String("08")) || report.sqlState.isEmpty();
    return EngineError(errors::general(report.message.isEmpty() ? QStringLiteral("PostgreSQL error %1").arg(report.sqlState)
                                                                : report.message),
                       connectionLost ? EngineError::Kind::Other : EngineError::Kind::Statement, report.sqlState,
                       report.message);
}

EngineError errorFromResult(PGconn *connection, const PGresult *result, bool updating)
{
    ErrorReport r;
    r.sqlState = field(result, PG_DIAG_SQLSTATE);
    r.message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    // A null result has no fields, so the connection's own message is used, trimmed of the newline
    // libpq ends it with. It is read before the lookups below, since a new command on the
    // connection replaces it.
    if (r.message.isEmpty())
        r.message = QString::fromUtf8(connection ? PQerrorMessage(connection) : "").trimmed();
    r.detail = field(result, PG_DIAG_MESSAGE_DETAIL);
    r.constraint = field(result, PG_DIAG_CONSTRAINT_NAME);
    r.table = field(result, PG_DIAG_TABLE_NAME);
    r.column = field(result, PG_DIAG_COLUMN_NAME);
    r.schema = field(result, PG_DIAG_SCHEMA_NAME);
    // The lookups cost a round trip each, so they run only for the two states whose error text
    // depends on them.
    if (r.sqlState == QLatin1String("23505"))
        r.uniqueIndex = isUniqueIndex(connection, r.schema, r.constraint);
    if (r.sqlState == QLatin1String("23514")) {
        r.updating = updating;
        r.checkColumn = checkColumn(connection, r.schema, r.constraint);
    }
    // Gives a dropped connection a state of class 08, so whoever reads the EngineError can tell it
    // from an error that merely came without one.
    if (r.sqlState.isEmpty() && connection && PQstatus(connection) == CONNECTION_BAD)
        r.sqlState = QStringLiteral("08006");
    return errorFromReport(r);
}

ServerError connectionError(const QString &sqlState, const QString &libpqMessage, const QString &user,
                            const QString &target)
{
    // A failed connection leaves a message but no result to read a SQLSTATE from, so the text is
    // examined too. This test precedes the next one because a 28000 for an unknown role also says
    // "does not exist".
    if (sqlState == QLatin1String("28P01") || sqlState == QLatin1String("28000")
        || libpqMessage.contains(QLatin1String("password authentication failed")))
        return ServerError(18456, QStringLiteral("Login failed for user '%1'.").arg(user));
    if (sqlState == QLatin1String("3D000") || libpqMessage.contains(QLatin1String("does not exist")))
        return errors::cannotOpenDatabase(target);
    // Passing both values in one arg() call fills the places in a single pass, so a "%1" inside
    // the libpq message is left alone.
    return ServerError(53, QStringLiteral("A network-related or instance-specific error occurred while "
                                          "establishing a connection to SQL Server. The server was not found "
                                          "or was not accessible (%1): %2")
                               .arg(target, libpqMessage.trimmed()));
}

} // namespace server::postgres
