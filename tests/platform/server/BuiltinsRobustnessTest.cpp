// Every built-in with odd arguments (NULL, empty, huge and negative numbers, blobs, broken
// texts, bad type names) answers a value or a clear error; none crashes or hangs.
#include "BuiltinsFixture.h"
#include "ExpressionFixture.h"

#include <QStringList>

namespace {

// The embedded engine's functions called directly, with arguments no T-SQL writes (invalid
// UTF-8, type names as any text).
using BuiltinsRobustness = BuiltinsFixture;

// Arguments at the edges of every type, written the same in both dialects; each test adds the
// binary and Unicode literals of its own.
QStringList argumentosExtremos()
{
    return {QStringLiteral("NULL"), QStringLiteral("''"), QStringLiteral("' '"), QStringLiteral("0"), QStringLiteral("-1"),
            QStringLiteral("9223372036854775807"), QStringLiteral("-9223372036854775808"), QStringLiteral("1e308"),
            QStringLiteral("-1e-308"), QStringLiteral("2.5"), QStringLiteral("'abc'"), QStringLiteral("'%[^_'"),
            QStringLiteral("'2020-02-30 00:00:00.000'"), QStringLiteral("'9999-12-31 23:59:59.999'"),
            QStringLiteral("'1753-01-01'"), QStringLiteral("'varchar(max)'"), QStringLiteral("'decimal(38,38)'"),
            QStringLiteral("'day'")};
}

TEST_F(BuiltinsRobustness, AnyArgumentsGiveAValueOrAnError)
{
    const QStringList values = argumentosExtremos()
                               + QStringList{QStringLiteral("x'ff00'"), QStringLiteral("CAST(x'c3' AS TEXT)"),
                                             QStringLiteral("'ñ€𝄞'")};
    const struct { const char *name; int arity; } functions[] = {
        {"t_isnull", 2}, {"t_len", 1}, {"t_left", 2}, {"t_right", 2}, {"t_substring", 3},
        {"t_charindex", 2}, {"t_charindex", 3}, {"t_replace", 3}, {"t_ltrim", 1}, {"t_rtrim", 1},
        {"t_upper", 1}, {"t_lower", 1}, {"t_char", 1}, {"t_ascii", 1}, {"t_nchar", 1},
        {"t_unicode", 1}, {"t_replicate", 2}, {"t_space", 1}, {"t_str", 1}, {"t_str", 3},
        {"t_isnumeric", 1}, {"t_round", 2}, {"t_round", 3}, {"t_floor", 1}, {"t_ceiling", 1},
        {"t_abs", 1}, {"t_sign", 1}, {"t_power", 2}, {"t_sqrt", 1}, {"t_dateadd", 3},
        {"t_datediff", 3}, {"t_datepart", 2}, {"t_day", 1}, {"t_month", 1}, {"t_year", 1},
        {"t_todate", 1}, {"t_cast", 2}, {"t_cast", 3}, {"t_convert", 2}, {"t_convert", 3},
        {"t_concat", 2}, {"t_like", 2}, {"t_like", 3}, {"t_like_escape", 3}, {"t_like_escape", 4},
        {"fnpralix_gettoken", 3}, {"fnpralix_getvalorlista", 4},
    };
    // Functions of three or four arguments take every combination of a shorter list.
    const QStringList fewer = {values[0], values[1], values[4], values[5], values[7], values[18],
                               values[11], values[12], values[16], values[17]};
    for (const auto &f : functions) {
        SCOPED_TRACE(f.name);
        const QStringList &list = f.arity >= 3 ? fewer : values;
        const qsizetype n = list.size();
        qsizetype combinations = 1;
        for (int i = 0; i < f.arity; ++i)
            combinations *= n;
        for (qsizetype k = 0; k < combinations; ++k) {
            QStringList args;
            for (qsizetype rest = k, i = 0; i < f.arity; ++i, rest /= n)
                args.append(list.at(rest % n));
            const QString call = QStringLiteral("%1(%2)").arg(QLatin1String(f.name), args.join(u','));
            const Evaluated r = eval(call);
            // A failure is either a SQL Server error or SQLite's "too big".
            if (r.type == 0 && r.error == 0) {
                EXPECT_TRUE(r.message.contains(QLatin1String("too big")))
                    << call.toStdString() << " → " << r.message.toStdString();
            }
        }
    }
}

// The T-SQL built-ins through a session: every call gives a value or a SQL Server error of
// its own, never an engine's error passed on as it came (50000) nor a crash.
class TsqlBuiltinsRobustness : public EngineExpressions
{
};

TEST_P(TsqlBuiltinsRobustness, AnyArgumentsGiveAValueOrAnError)
{
    const QStringList values = argumentosExtremos()
                               + QStringList{QStringLiteral("0xff00"), QStringLiteral("N'ñ€𝄞'"), QStringLiteral("2147483648")};
    // Each call with %1, %2 … for its arguments.
    const char *const calls[] = {
        "ISNULL(%1, %2)", "LEN(%1)", "LEFT(%1, %2)", "RIGHT(%1, %2)", "SUBSTRING(%1, %2, %3)",
        "CHARINDEX(%1, %2)", "CHARINDEX(%1, %2, %3)", "REPLACE(%1, %2, %3)", "LTRIM(%1)", "RTRIM(%1)",
        "UPPER(%1)", "LOWER(%1)", "CHAR(%1)", "ASCII(%1)", "NCHAR(%1)", "UNICODE(%1)",
        "REPLICATE(%1, %2)", "SPACE(%1)", "STR(%1)", "STR(%1, %2, %3)", "ISNUMERIC(%1)",
        "ROUND(%1, %2)", "ROUND(%1, %2, %3)", "FLOOR(%1)", "CEILING(%1)", "ABS(%1)", "SIGN(%1)",
        "POWER(%1, %2)", "SQRT(%1)", "DATEADD(day, %1, %2)", "DATEADD(month, %1, %2)",
        "DATEDIFF(day, %1, %2)", "DATEDIFF(millisecond, %1, %2)", "DATEPART(weekday, %1)",
        "DATENAME(month, %1)", "DAY(%1)", "MONTH(%1)", "YEAR(%1)", "STUFF(%1, %2, %3, %4)",
        "PATINDEX(%1, %2)", "DATALENGTH(%1)", "%1 + %2", "%1 - %2", "%1 * %2", "%1 / %2", "%1 % %2",
        "CASE WHEN %1 LIKE %2 THEN 1 ELSE 0 END", "CAST(%1 AS INT)", "CAST(%1 AS SMALLINT)",
        "CAST(%1 AS TINYINT)", "CAST(%1 AS BIGINT)", "CAST(%1 AS BIT)", "CAST(%1 AS FLOAT)",
        "CAST(%1 AS DECIMAL(10,2))", "CAST(%1 AS DECIMAL(38,38))", "CAST(%1 AS MONEY)",
        "CAST(%1 AS DATETIME)", "CAST(%1 AS SMALLDATETIME)", "CAST(%1 AS VARCHAR(3))",
        "CAST(%1 AS CHAR(2))", "CAST(%1 AS NVARCHAR(MAX))", "CONVERT(VARCHAR(30), %1, %2)",
        "CONVERT(DATETIME, %1, %2)",
    };
    // Calls of three or four arguments take every combination of a shorter list.
    const QStringList fewer = {values[0], values[1], values[4], values[5], values[7], values[18],
                               values[11], values[12], values[17], values[20]};
    for (const char *call : calls) {
        const QString pattern = QString::fromUtf8(call);
        int arity = 0;
        while (pattern.contains(QStringLiteral("%%1").arg(arity + 1)))
            ++arity;
        SCOPED_TRACE(call);
        const QStringList &list = arity >= 3 ? fewer : values;
        const qsizetype n = list.size();
        qsizetype combinations = 1;
        for (int i = 0; i < arity; ++i)
            combinations *= n;
        for (qsizetype k = 0; k < combinations; ++k) {
            QString expression = pattern;
            for (qsizetype rest = k, i = 0; i < arity; ++i, rest /= n)
                expression.replace(QStringLiteral("%%1").arg(i + 1), list.at(rest % n));
            // An engine's own error may only be its refusal of a value too big to make.
            if (value(expression) == QLatin1String("ERR 50000")) {
                const QString message = errorMessage(expression.toUtf8().constData());
                EXPECT_TRUE(message.contains(QLatin1String("too big")))
                    << expression.toStdString() << " → " << message.toStdString();
            }
        }
    }
}

KRM_ON_EVERY_ENGINE(TsqlBuiltinsRobustness);

} // namespace
