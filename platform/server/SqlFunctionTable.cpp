// The T-SQL built-in functions the translator knows: the SQLite function each is written as
// (registered by Builtins), how its result is typed, how many arguments it takes and which of
// them are dates. Functions not listed here are the server objects' scalar functions, or 195.
#include "platform/server/SqlTranslatorImpl.h"

namespace server::sql {

using namespace translation;

const QHash<QString, FunctionInfo> &translation::builtinFunctions()
{
    static const QHash<QString, FunctionInfo> table = [] {
        QHash<QString, FunctionInfo> h;
        auto add = [&h](const char *name, FunctionInfo f) { h.insert(QString::fromLatin1(name), f); };
        add("ISNULL", {"t_isnull", Ret::FirstKnown, SqlType::Unknown, 2, 2, 0});
        add("LEN", {"t_len", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("LEFT", {"t_left", Ret::Arg0, SqlType::VarChar, 2, 2, 0});
        add("RIGHT", {"t_right", Ret::Arg0, SqlType::VarChar, 2, 2, 0});
        add("SUBSTRING", {"t_substring", Ret::Arg0, SqlType::VarChar, 3, 3, 0});
        add("CHARINDEX", {"t_charindex", Ret::Fixed, SqlType::Int, 2, 3, 0});
        add("PATINDEX", {"t_patindex", Ret::Fixed, SqlType::Int, 2, 2, 0});
        add("STUFF", {"t_stuff", Ret::Fixed, SqlType::VarChar, 4, 4, 0});
        add("DATALENGTH", {"t_datalength", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("REPLACE", {"t_replace", Ret::Fixed, SqlType::VarChar, 3, 3, 0});
        add("LTRIM", {"t_ltrim", Ret::Arg0, SqlType::VarChar, 1, 1, 0});
        add("RTRIM", {"t_rtrim", Ret::Arg0, SqlType::VarChar, 1, 1, 0});
        add("UPPER", {"t_upper", Ret::Arg0, SqlType::VarChar, 1, 1, 0});
        add("LOWER", {"t_lower", Ret::Arg0, SqlType::VarChar, 1, 1, 0});
        add("CHAR", {"t_char", Ret::Fixed, SqlType::Char, 1, 1, 0});
        add("ASCII", {"t_ascii", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("NCHAR", {"t_nchar", Ret::Fixed, SqlType::NChar, 1, 1, 0});
        add("UNICODE", {"t_unicode", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("REPLICATE", {"t_replicate", Ret::Fixed, SqlType::VarChar, 2, 2, 0});
        add("SPACE", {"t_space", Ret::Fixed, SqlType::VarChar, 1, 1, 0});
        add("STR", {"t_str", Ret::Fixed, SqlType::VarChar, 1, 3, 0});
        add("ISNUMERIC", {"t_isnumeric", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("ROUND", {"t_round", Ret::Arg0, SqlType::Float, 2, 3, 0});
        add("FLOOR", {"t_floor", Ret::Arg0, SqlType::Float, 1, 1, 0});
        add("CEILING", {"t_ceiling", Ret::Arg0, SqlType::Float, 1, 1, 0});
        add("ABS", {"t_abs", Ret::Arg0, SqlType::Float, 1, 1, 0});
        add("SIGN", {"t_sign", Ret::Arg0, SqlType::Float, 1, 1, 0});
        add("POWER", {"t_power", Ret::Arg0, SqlType::Float, 2, 2, 0});
        add("SQRT", {"t_sqrt", Ret::Fixed, SqlType::Float, 1, 1, 0});
        add("NEWID", {"t_newid", Ret::Fixed, SqlType::UniqueIdentifier, 0, 0, 0});
        add("GETDATE", {"t_getdate", Ret::Fixed, SqlType::DateTime, 0, 0, 0});
        add("DATEADD", {"t_dateadd", Ret::Fixed, SqlType::DateTime, 3, 3, 4});
        add("DATEDIFF", {"t_datediff", Ret::Fixed, SqlType::Int, 3, 3, 6});
        add("DATEPART", {"t_datepart", Ret::Fixed, SqlType::Int, 2, 2, 2});
        add("DATENAME", {"t_datename", Ret::Fixed, SqlType::NVarChar, 2, 2, 2});
        add("DAY", {"t_day", Ret::Fixed, SqlType::Int, 1, 1, 1});
        add("MONTH", {"t_month", Ret::Fixed, SqlType::Int, 1, 1, 1});
        add("YEAR", {"t_year", Ret::Fixed, SqlType::Int, 1, 1, 1});
        add("OBJECT_ID", {"t_object_id", Ret::Fixed, SqlType::Int, 1, 2, 0});
        add("DB_ID", {"t_db_id", Ret::Fixed, SqlType::SmallInt, 0, 1, 0});
        add("SCOPE_IDENTITY", {"t_identity", Ret::Fixed, SqlType::BigInt, 0, 0, 0});
        add("COALESCE", {"coalesce", Ret::FirstKnown, SqlType::Unknown, 2, -1, 0});
        add("NULLIF", {"nullif", Ret::Arg0, SqlType::Unknown, 2, 2, 0});
        add("COUNT", {"count", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("COUNT_BIG", {"count", Ret::Fixed, SqlType::BigInt, 1, 1, 0});
        add("SUM", {"sum", Ret::Sum, SqlType::Unknown, 1, 1, 0});
        add("MIN", {"min", Ret::Arg0, SqlType::Unknown, 1, 1, 0});
        add("MAX", {"max", Ret::Arg0, SqlType::Unknown, 1, 1, 0});
        add("AVG", {"avg", Ret::Arg0, SqlType::Unknown, 1, 1, 0});
        return h;
    }();
    return table;
}

} // namespace server::sql
