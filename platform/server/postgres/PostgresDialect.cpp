/*
 * Turns the layer's requests into PostgreSQL SQL text; nothing here talks to a server. Operands
 * arrive as SQL already written and are pasted in as they are, so composite results are mostly
 * wrapped in parentheses to keep their meaning inside a larger expression. Most calls to built-ins
 * go through call(), which decides between PostgreSQL's own functions and those of the layer's
 * schema; like(), concatenate(), groupedText() and integerInRange() build on it. The object holds
 * no state, so one shared instance serves all callers. Only twoPhaseUpdate() gives several
 * statements whose order matters.
 */
#include "platform/server/postgres/PostgresDialect.h"

#include "platform/server/postgres/PgCollations.h"
#include "platform/server/postgres/PgTypes.h"

#include <QSet>

namespace server {

namespace {

// Functions every engine has under the name the translation gives them.
bool sqlFunction(const QString &name)
{
    // Names are compared in lower case, which call() ensures. A name missing here is looked up in
    // the layer's schema instead.
    static const QSet<QString> names = {QStringLiteral("count"), QStringLiteral("sum"), QStringLiteral("min"),
                                        QStringLiteral("max"), QStringLiteral("avg"), QStringLiteral("coalesce"),
                                        QStringLiteral("nullif")};
    return names.contains(name);
}

// The characters a LIKE pattern written as a literal begins with before its first wildcard,
// class or escape; empty when it is no literal or begins with one of those.
QString likePrefix(const QString &pattern, const QString &escape)
{
    // The size test keeps a lone quote, which both starts and ends with one, from passing as a
    // literal.
    if (pattern.size() < 2 || !pattern.startsWith(u'\'') || !pattern.endsWith(u'\''))
        return QString();
    const QString text = pattern.mid(1, pattern.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    // Only an escape written as one quoted character, such as '!', is understood. Any other escape
    // (a parameter, say) leaves escapeChar null, and the loop then stops at once: an unknown
    // escape gives no prefix rather than a wrong one.
    const QChar escapeChar = escape.size() == 3 && escape.startsWith(u'\'') ? escape.at(1) : QChar();
    QString prefix;
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'[' || c == escapeChar || (escape.size() && escapeChar.isNull()))
            break;
        prefix += c;
    }
    // Trailing blanks are no part of what the value must begin with.
    while (prefix.endsWith(u' '))
        prefix.chop(1);
    return prefix;
}

// A parameter as parameter() writes it.
bool isParameter(const QString &operand)
{
    if (operand.size() < 2 || !operand.startsWith(u'$'))
        return false;
    for (qsizetype i = 1; i < operand.size(); ++i)
        if (!operand.at(i).isDigit())
            return false;
    return true;
}

} // namespace

const PostgresDialect &PostgresDialect::instance()
{
    static const PostgresDialect dialect;
    return dialect;
}

QString PostgresDialect::layerSchema()
{
    // call() and collate() write this name unquoted, so it must stay a plain lower-case
    // identifier. The driver's SQL spells krm out itself and would not follow a change made here.
    return QStringLiteral("krm");
}

QString PostgresDialect::quoteIdentifier(const QString &name) const
{
    // Quoting also keeps the case: "Users" and "users" are different names to the server.
    QString s = name;
    s.replace(u'"', QLatin1String("\"\""));
    return u'"' + s + u'"';
}

// standard_conforming_strings is on (the default since 9.1): a backslash is an ordinary
// character and only the quote is doubled.
QString PostgresDialect::quoteLiteral(const QString &text) const
{
    QString s = text;
    s.replace(u'\'', QLatin1String("''"));
    return u'\'' + s + u'\'';
}

QString PostgresDialect::parameter(int number) const
{
    return u'$' + QString::number(number);
}

QString PostgresDialect::call(const QString &name, const QStringList &arguments, bool distinct) const
{
    const QString lower = name.toLower();
    // The quoted name is not folded by the server, so the lower-casing above is what makes T_Cast
    // and t_cast reach the same function.
    const QString callee = sqlFunction(lower) ? lower : layerSchema() + u'.' + quoteIdentifier(lower);
    const QString written = callee + u'(' + (distinct ? QLatin1String("DISTINCT ") : QLatin1String())
        + arguments.join(QLatin1String(", ")) + u')';
    // CAST and CONVERT give text; the target type named in the call reads it back.
    const int typeArgument = lower == QLatin1String("t_cast") ? 1 : lower == QLatin1String("t_convert") ? 0 : -1;
    // The type is the second argument of t_cast and the first of t_convert. Only a quoted literal
    // can be read here; with anything else, or a type for which castTarget gives nothing, the call
    // keeps its plain text result.
    if (typeArgument >= 0 && arguments.size() > typeArgument) {
        QString typeName = arguments.at(typeArgument);
        if (typeName.size() > 1 && typeName.startsWith(u'\'') && typeName.endsWith(u'\'')) {
            const QString target = postgres::castTarget(typeName.mid(1, typeName.size() - 2));
            if (!target.isEmpty())
                return u'(' + written + QLatin1String(")::") + target;
        }
    }
    return written;
}

QString PostgresDialect::collate(const QString &operand, const QString &collation) const
{
    return u'(' + (isParameter(operand) ? operand + QLatin1String("::bpchar") : operand) + QLatin1String(" COLLATE ")
        + layerSchema() + u'.' + quoteIdentifier(postgres::collations::engineName(collation)) + u')';
}

QString PostgresDialect::rowId() const
{
    return QStringLiteral("ctid");
}

QString PostgresDialect::binaryLiteral(const QString &hex) const
{
    // The digits go in unescaped, so hex must hold hexadecimal digits only, without a 0x: FF
    // becomes '\xFF'::bytea.
    return QLatin1String("'\\x") + hex + QLatin1String("'::bytea");
}

QString PostgresDialect::exclusiveOr(const QString &left, const QString &right) const
{
    return u'(' + left + QLatin1String(" # ") + right + u')';
}

QString PostgresDialect::ceiling(const QString &value) const
{
    return QStringLiteral("CAST(ceil(%1) AS integer)").arg(value);
}

QString PostgresDialect::limit(const QString &count) const
{
    return QLatin1String(" LIMIT (") + count + u')';
}

QString PostgresDialect::numberLiteral(const QString &text, SqlType type) const
{
    if (type == SqlType::Float || type == SqlType::Real)
        return text + QLatin1String("::double precision");
    return text;
}

QString PostgresDialect::variableParameter(const QString &parameter, SqlType type, int precision, int scale) const
{
    switch (type) {
    case SqlType::Bit:
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt:
    case SqlType::Decimal:
    case SqlType::Numeric:
    case SqlType::Money:
    case SqlType::Float:
    case SqlType::Real: {
        ColumnDef declared;
        declared.type = type;
        declared.precision = precision;
        declared.scale = scale;
        return u'(' + parameter + QLatin1String("::") + postgres::columnType(declared) + u')';
    }
    default:
        return parameter;
    }
}

bool PostgresDialect::checksIntegerRange(SqlType type) const
{
    return type == SqlType::TinyInt;
}

QString PostgresDialect::integerInRange(const QString &value, SqlType) const
{
    // The type is ignored and the tinyint check applied regardless, so callers must ask
    // checksIntegerRange() first.
    return call(QStringLiteral("t_tinyint"), {value}, false);
}

bool PostgresDialect::scaledDecimals() const
{
    return false;
}

QString PostgresDialect::blankPadded(const QString &text) const
{
    // bpchar without a length keeps the whole text, where char without one would mean char(1) and
    // cut it.
    return u'(' + text + QLatin1String(")::bpchar");
}

QString PostgresDialect::groupedText(const QString &collated) const
{
    return u'(' + call(QStringLiteral("t_text"), {collated}, false) + QLatin1String(")::bpchar");
}

QString PostgresDialect::concatenate(const QStringList &operands) const
{
    QStringList texts;
    for (const QString &o : operands)
        texts << call(QStringLiteral("t_text"), {o}, false);
    return u'(' + texts.join(QLatin1String(" || ")) + u')';
}

QString PostgresDialect::like(const QString &value, const QString &pattern, const QString &escape, bool negated,
                              const QString &collation) const
{
    const QString name = quoteLiteral(collation);
    const QString match = escape.isEmpty() ? call(QStringLiteral("t_like"), {value, pattern, name}, false)
                                           : call(QStringLiteral("t_like_escape"), {value, pattern, escape, name}, false);
    // NOT LIKE must also return the values outside the prefix's range, so it gets no bounds.
    if (negated)
        return QLatin1String("(NOT ") + match + u')';
    // A constant beginning of the pattern bounds the value under its own collation too, so
    // that an index on it serves: the values from the beginning up to it followed by
    // U+10FFFF, which sorts after every assigned character in ICU's order and in code points.
    // A literal or a parameter has no index.
    const QString prefix = likePrefix(pattern, escape);
    if (prefix.isEmpty() || value.startsWith(u'$') || value.startsWith(u'\''))
        return match;
    // For column c and pattern 'Ab%' this gives c >= 'Ab' AND c < 'Ab' followed by U+10FFFF, AND
    // the match. The bounds only narrow the search; the match still decides.
    return u'(' + value + QLatin1String(" >= ") + quoteLiteral(prefix) + QLatin1String(" AND ") + value
        + QLatin1String(" < ") + quoteLiteral(prefix + QString::fromUcs4(U"\U0010FFFF")) + QLatin1String(" AND ") + match + u')';
}

QString PostgresDialect::orderTerm(const QString &term, bool descending, bool nullable) const
{
    if (!nullable)
        return descending ? term + QLatin1String(" DESC") : term;
    // PostgreSQL's own DESC puts NULLs first, so both directions need the clause for NULL to count
    // as the lowest value.
    return term + (descending ? QLatin1String(" DESC NULLS LAST") : QLatin1String(" NULLS FIRST"));
}

QString PostgresDialect::returningIdentity(const QString &column) const
{
    return QLatin1String(" RETURNING ") + column;
}

QString PostgresDialect::lockTableForTransaction(const QString &database, const QString &table) const
{
    // The two-argument arg() fills both places in one pass, so a name containing %2 is not
    // substituted again. Names whose hashes collide merely wait for each other. The lock ends with
    // the transaction.
    return QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(lower(%1)), hashtext(lower(%2)))")
        .arg(quoteLiteral(database), quoteLiteral(table));
}

QString PostgresDialect::beginTransaction() const
{
    return QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED");
}

QString PostgresDialect::beginReadTransaction() const
{
    // One snapshot for the reads of a scope, as the embedded engine's read transaction gives.
    return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
}

QString PostgresDialect::commit() const
{
    return QStringLiteral("COMMIT");
}

QString PostgresDialect::rollback() const
{
    return QStringLiteral("ROLLBACK");
}

QString PostgresDialect::savepoint(const QString &name) const
{
    return QStringLiteral("SAVEPOINT ") + quoteIdentifier(name);
}

QString PostgresDialect::rollbackToSavepoint(const QString &name) const
{
    // The savepoint itself survives this and still has to be released.
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + quoteIdentifier(name);
}

QString PostgresDialect::releaseSavepoint(const QString &name) const
{
    return QStringLiteral("RELEASE SAVEPOINT ") + quoteIdentifier(name);
}

SqlDialect::TwoPhaseUpdate PostgresDialect::twoPhaseUpdate(const QString &table, const QStringList &columns,
                                                           const QString &select) const
{
    // The select must yield the target's ctid first and then the columns in this order, since fill
    // inserts by position and DISTINCT ON (1) means that first column.
    QStringList quoted;
    for (const QString &c : columns)
        quoted << quoteIdentifier(c);
    const QString list = quoted.join(QLatin1String(", "));
    TwoPhaseUpdate u;
    // IF EXISTS lets this run before the table was ever made, as prepare does to clear a leftover;
    // pg_temp keeps it off a permanent table of the same name.
    u.cleanUp = QStringLiteral("DROP TABLE IF EXISTS pg_temp.krm_redo");
    u.prepare << u.cleanUp
              << QStringLiteral("CREATE TEMP TABLE krm_redo AS SELECT ctid AS krm_rowid, ")
                     + list + QLatin1String(" FROM ") + table + QLatin1String(" WITH NO DATA");
    // A row the FROM pairs with several others takes the first pairing, as SQL Server does.
    u.fill = QStringLiteral("INSERT INTO pg_temp.krm_redo SELECT DISTINCT ON (1) * FROM (") + select
        + QLatin1String(") AS krm_new");
    // The delete must come first, or a new row could clash with the key of an old one. Rows are
    // inserted afresh, so a column left out of the list would get its default instead of keeping
    // its value. The stored ctids must still name the current row versions when this runs.
    u.replace << QStringLiteral("DELETE FROM ") + table
                     + QLatin1String(" WHERE ctid IN (SELECT krm_rowid FROM pg_temp.krm_redo)")
              << QStringLiteral("INSERT INTO ") + table + QLatin1String(" (") + list + QLatin1String(") SELECT ") + list
                     + QLatin1String(" FROM pg_temp.krm_redo");
    return u;
}

} // namespace server
