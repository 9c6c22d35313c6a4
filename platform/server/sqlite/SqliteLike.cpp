// LIKE and PATINDEX as SQLite functions over the collation-aware matcher of SqlLike.h; a
// call's compiled pattern is kept with the statement (SQLite's auxiliary data) while its
// pattern, escape and collation arguments stay the same.
#include "platform/server/sqlite/SqliteLike.h"

#include "platform/server/Builtins.h"
#include "platform/server/SqlLike.h"
#include "platform/server/sqlite/BuiltinValues.h"

#include <sqlite3.h>

#include <cstring>

namespace server::like {

namespace {

struct Compiled
{
    Pattern pattern;
    char32_t escape;
    QByteArray collation; // the collation argument, empty when none was given
};

void deleteCompiled(void *p)
{
    delete static_cast<Compiled *>(p);
}

// Byte for byte equal, without QByteArray's comparison (called once per row).
inline bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.constData(), b.constData(), size_t(a.size())) == 0);
}

QByteArray bytesOf(sqlite3_value *v)
{
    int length = 0;
    const char *p = builtin::utf8(v, &length);
    return QByteArray::fromRawData(p, length);
}

// The compiled pattern of a call, kept with the statement (SQLite's auxiliary data of the
// pattern argument). SQLite keeps a call's data with that argument's value: data set against
// a pattern that changes from row to row is dropped after the call, so data found is that of
// this very pattern and is not compared again. The escape and the collation, arguments of
// their own, are compared (the session's collation does not change during a statement).
// Null when it cannot be had: the call's result is set then (an error).
const Compiled *compiledPattern(sqlite3_context *ctx, sqlite3_value *pattern, sqlite3_value *escape,
                                sqlite3_value *collationName, int patternArgument)
{
    char32_t esc = 0;
    if (escape) {
        const QString e = builtin::text(escape);
        if (e.size() != 1 && !(e.size() == 2 && e.at(0).isHighSurrogate())) {
            builtin::resultError(ctx, 506, QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.").arg(e));
            return nullptr;
        }
        esc = e.size() == 1 ? e.at(0).unicode() : QChar::surrogateToUcs4(e.at(0), e.at(1));
    }
    const bool namedCollation = collationName && !builtin::isNull(collationName);
    const QByteArray collationBytes = namedCollation ? bytesOf(collationName) : QByteArray();
    auto *compiled = static_cast<Compiled *>(sqlite3_get_auxdata(ctx, patternArgument));
    if (compiled && compiled->escape == esc && sameBytes(compiled->collation, collationBytes))
        return compiled;
    QString collationText;
    if (namedCollation) {
        collationText = QString::fromUtf8(collationBytes);
    } else {
        const auto *context = static_cast<const BuiltinContext *>(sqlite3_user_data(ctx));
        if (context && context->defaultCollation)
            collationText = context->defaultCollation();
    }
    compiled = new Compiled{Pattern(QString::fromUtf8(bytesOf(pattern)), esc, collation::flagsOrDefault(collationText)),
                            esc, QByteArray(collationBytes.constData(), collationBytes.size())};
    sqlite3_set_auxdata(ctx, patternArgument, compiled, deleteCompiled);
    // SQLite may have freed it already (out of memory); read it back.
    compiled = static_cast<Compiled *>(sqlite3_get_auxdata(ctx, patternArgument));
    if (!compiled)
        sqlite3_result_error_nomem(ctx);
    return compiled;
}

// Shared by t_like, t_like_escape and like(): arguments already in value, pattern, escape,
// collation order.
void likeCall(sqlite3_context *ctx, sqlite3_value *value, sqlite3_value *pattern,
              sqlite3_value *escape, sqlite3_value *collationName, int patternArgument)
{
    if (builtin::isNull(value) || builtin::isNull(pattern) || (escape && builtin::isNull(escape))) {
        sqlite3_result_null(ctx);
        return;
    }
    const Compiled *compiled = compiledPattern(ctx, pattern, escape, collationName, patternArgument);
    if (!compiled)
        return;
    bool result = false;
    if (sqlite3_value_type(value) == SQLITE_TEXT) {
        int length = 0;
        const char *v = builtin::utf8(value, &length);
        result = compiled->pattern.matchesUtf8(v, length);
    } else {
        result = compiled->pattern.matches(builtin::text(value));
    }
    sqlite3_result_int(ctx, result ? 1 : 0);
}

// t_like(value, pattern [, collation]): no escape character.
void tLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    likeCall(ctx, argv[0], argv[1], nullptr, argc > 2 ? argv[2] : nullptr, 1);
}

// t_like_escape(value, pattern, escape [, collation]): unknown when the escape is NULL.
void tLikeEscape(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    likeCall(ctx, argv[0], argv[1], argv[2], argc > 3 ? argv[3] : nullptr, 1);
}

void sqliteLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    likeCall(ctx, argv[1], argv[0], argc > 2 ? argv[2] : nullptr, nullptr, 0);
}

void tPatIndex(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]) || builtin::isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const Compiled *compiled = compiledPattern(ctx, argv[0], nullptr, nullptr, 0);
    if (!compiled)
        return;
    const qsizetype at = compiled->pattern.firstMatch(builtin::text(argv[1]));
    sqlite3_result_int64(ctx, at + 1);
}

// t_patindex_in(collation, pattern, value): PATINDEX under the collation named.
void tPatIndexIn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[1]) || builtin::isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const Compiled *compiled = compiledPattern(ctx, argv[1], nullptr, argv[0], 1);
    if (!compiled)
        return;
    const qsizetype at = compiled->pattern.firstMatch(builtin::text(argv[2]));
    sqlite3_result_int64(ctx, at + 1);
}

} // namespace

void install(sqlite3 *db, const BuiltinContext *context)
{
    void *user = const_cast<BuiltinContext *>(context);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int argc = 2; argc <= 3; ++argc)
        sqlite3_create_function_v2(db, "t_like", argc, flags, user, tLike, nullptr, nullptr, nullptr);
    for (int argc = 3; argc <= 4; ++argc)
        sqlite3_create_function_v2(db, "t_like_escape", argc, flags, user, tLikeEscape, nullptr, nullptr, nullptr);
    for (int argc = 2; argc <= 3; ++argc)
        sqlite3_create_function_v2(db, "like", argc, flags, user, sqliteLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "t_patindex", 2, flags, user, tPatIndex, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "t_patindex_in", 3, flags, user, tPatIndexIn, nullptr, nullptr, nullptr);
}

} // namespace server::like
