/*
 * Answers SQL Server's text built-ins as SQLite functions named t_*, which install() registers on
 * a connection. A callback typically settles NULL arguments first, reads the others through the
 * builtin helpers and sets either a result or an error on the SQLite context. Positions and
 * lengths mostly count the UTF-16 units of a QString, while a few paths work straight on SQLite's
 * UTF-8 bytes to spare the conversion. Searches compare characters under collation flags, taken
 * from the session's default or, in the *_in forms, from a collation named in the first argument.
 * The callbacks keep no state between calls; the BuiltinContext handed to install() is read while
 * statements run and must live as long as the functions do.
 */
#include "platform/server/sqlite/TextFunctions.h"

#include "platform/server/sqlite/BuiltinValues.h"
#include "platform/server/Builtins.h"
#include "platform/server/SqlCollation.h"

#include <QUuid>
#include <sqlite3.h>

namespace server::text {

namespace {

// The characters of codes 0x80 to 0x9F, indexed by code - 0x80, the one range where Windows-1252
// and Unicode differ. Codes without a character of their own stand for themselves, so each code
// survives the way through charOfWindows1252 and back.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The flags of the session's default collation, asked for anew at each call. The context is the
// user data of the function, so this works only for functions that install() defines with
// `context`.
collation::Flags sessionFlags(sqlite3_context *ctx)
{
    const auto *context = static_cast<const BuiltinContext *>(sqlite3_user_data(ctx));
    return collation::cachedFlags(context && context->defaultCollation ? context->defaultCollation()
                                                                       : QString());
}

// Looks at the first `argc` values only, so a caller can leave out later arguments whose NULL has
// a meaning of its own.
bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (builtin::isNull(argv[i]))
            return true;
    return false;
}

// True when `what` occurs in `s` at `at` under the collation.
bool matchesAt(const collation::Flags &flags, const QString &s, qsizetype at, const QString &what)
{
    // Characters are compared one to one, so a match is always as long as `what`; replace() relies
    // on that to step over it.
    if (at + what.size() > s.size())
        return false;
    for (qsizetype k = 0; k < what.size(); ++k)
        if (!collation::equalChars(flags, s.at(at + k).unicode(), what.at(k).unicode()))
            return false;
    return true;
}

// The first match at or after `from`, or -1. A binary collation needs an exact search only, which
// Qt does; otherwise each position is tried in turn. An empty `what` would match at once, so the
// callers deal with it beforehand.
qsizetype indexOf(const collation::Flags &flags, const QString &s, const QString &what, qsizetype from)
{
    if (flags.binary)
        return s.indexOf(what, from);
    for (qsizetype i = from; i + what.size() <= s.size(); ++i)
        if (matchesAt(flags, s, i, what))
            return i;
    return -1;
}

// Only the blank U+0020 counts as trailing; tabs, line ends and no-break spaces stay.
qsizetype trimmedRightLength(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return n;
}

// Refuses results of `count` × `size` characters longer than SQLite accepts, before
// building them.
bool fits(sqlite3_context *ctx, qint64 size, qint64 count = 1)
{
    // A limit of -1 asks for the current value without changing it.
    const qint64 limit = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    // Each UTF-16 unit is counted as three bytes, the most UTF-8 takes for one. Dividing first
    // rules out counts whose product could overflow: with a limit of 1000000000 and a size of 10,
    // a count above 33333334 stops here and the product below decides the rest. A size of 0 skips
    // the division.
    if (size > 0 && count > limit / size / 3 + 1) {
        sqlite3_result_error_toobig(ctx);
        return false;
    }
    if (size * count * 3 > limit) {
        sqlite3_result_error_toobig(ctx);
        return false;
    }
    return true;
}

// Passes the chosen value on as it is, with its storage type, rather than through a text.
void tIsNull(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, builtin::isNull(argv[0]) ? argv[1] : argv[0]);
}

void tLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        // Characters of the UTF-8 text, trailing blanks left out.
        int length = 0;
        const char *p = builtin::utf8(argv[0], &length);
        while (length > 0 && p[length - 1] == ' ')
            --length;
        qint64 count = 0;
        // Bytes of the form 10xxxxxx continue a character and are not counted: "añ" is 61 C3 B1
        // and gives 2.
        for (int i = 0; i < length; ++i)
            if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80)
                ++count;
        return sqlite3_result_int64(ctx, count);
    }
    // Numbers and blobs are measured by the text builtin::text makes of them.
    sqlite3_result_int64(ctx, trimmedRightLength(builtin::text(argv[0])));
}

void leftOrRight(sqlite3_context *ctx, sqlite3_value **argv, bool left)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    qint64 n = 0;
    // On failure builtin::integer has already set the error, so the callers here just return.
    if (!builtin::integer(ctx, argv[1], &n))
        return;
    if (n < 0)
        return builtin::resultError(ctx, 536, QStringLiteral("Invalid length parameter passed to the %1 function.")
                                                  .arg(left ? QStringLiteral("left") : QStringLiteral("right")));
    // A text whose first characters up to the cut are ASCII is cut where its bytes are: each of
    // those bytes is one character.
    if (left && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        int length = 0;
        const char *p = builtin::utf8(argv[0], &length);
        // No character takes less than one byte, so the byte length bounds the cut: 10 characters
        // of "abc" give a cut of 3, the whole text.
        const int cut = int(qMin<qint64>(n, length));
        int ascii = 0;
        while (ascii < cut && static_cast<unsigned char>(p[ascii]) < 0x80) ++ascii;
        // For "año", a cut of 1 ends here with "a"; a cut of 2 meets the first byte of "ñ" and
        // goes on to the QString below.
        if (ascii == cut) return sqlite3_result_text(ctx, p, cut, SQLITE_TRANSIENT);
    }
    const QString s = builtin::text(argv[0]);
    builtin::resultText(ctx, left ? s.left(qsizetype(qMin<qint64>(n, s.size())))
                                  : s.right(qsizetype(qMin<qint64>(n, s.size()))));
}

void tLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    leftOrRight(ctx, argv, true);
}

void tRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    leftOrRight(ctx, argv, false);
}

// The text, start and length arguments of SUBSTRING and STUFF: false when one is NULL (the
// result then set to NULL) or not an integer (the error set).
bool startAndLength(sqlite3_context *ctx, sqlite3_value **argv, qint64 *start, qint64 *length)
{
    // Only the first three arguments: the fourth one of STUFF may be NULL, and tStuff handles that
    // itself.
    if (anyNull(3, argv)) {
        sqlite3_result_null(ctx);
        return false;
    }
    return builtin::integer(ctx, argv[1], start) && builtin::integer(ctx, argv[2], length);
}

void tSubstring(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 start = 0;
    qint64 length = 0;
    if (!startAndLength(ctx, argv, &start, &length))
        return;
    // An error, whereas tStuff answers a negative length with NULL.
    if (length < 0)
        return builtin::resultError(ctx, 537, QStringLiteral("Invalid length parameter passed to the substring function."));
    const QString s = builtin::text(argv[0]);
    // Characters start … start + length - 1, counted from 1, within the text. Both are
    // bounded first: texts are far shorter, and the sum must not overflow.
    constexpr qint64 kBound = qint64(1) << 40;
    start = qBound(-kBound, start, kBound);
    length = qMin(length, kBound);
    // A start before the text uses up part of the length: start 0 and length 3 of "abcdef" give
    // first 1 and last 2, so "ab". Start 5 and length 10 give last 6, so "ef".
    const qint64 first = qMax<qint64>(start, 1);
    const qint64 last = qMin<qint64>(start + length - 1, s.size());
    // Length 0, or a range wholly outside the text, gives an empty text and not NULL.
    if (last < first)
        return builtin::resultText(ctx, QString());
    builtin::resultText(ctx, s.mid(qsizetype(first - 1), qsizetype(last - first + 1)));
}

void tStuff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 start = 0;
    qint64 length = 0;
    if (!startAndLength(ctx, argv, &start, &length))
        return;
    const QString s = builtin::text(argv[0]);
    // A start outside the text (there is no position after its last character) or a
    // negative length gives NULL; a length past the end deletes to the end; a NULL
    // replacement only deletes.
    if (start < 1 || start > s.size() || length < 0)
        return sqlite3_result_null(ctx);
    // For "abcdef", start 2, length 3 and "XY", `from` is 1 and `removed` is 3: "a", "XY" and "ef"
    // make "aXYef". Length 0 removes nothing and only inserts.
    const qsizetype from = qsizetype(start - 1);
    const qsizetype removed = qsizetype(qMin<qint64>(length, s.size() - from));
    const QString with = builtin::isNull(argv[3]) ? QString() : builtin::text(argv[3]);
    if (!fits(ctx, s.size() - removed + with.size()))
        return;
    builtin::resultText(ctx, s.left(from) + with + s.mid(from + removed));
}

// The collation named by the first argument of the *_in forms, which the translator writes
// when an argument of the call carries an explicit COLLATE.
collation::Flags namedFlags(sqlite3_value *name)
{
    return collation::cachedFlags(builtin::text(name));
}

// Shared by both forms; `argv` starts at the text searched for, and `argc` is 2 or 3 depending on
// whether a start is given. Answers the position counted from 1, or 0 when nothing is found.
void charIndex(sqlite3_context *ctx, const collation::Flags &flags, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    qint64 start = 1;
    if (argc > 2 && !builtin::integer(ctx, argv[2], &start))
        return;
    const QString what = builtin::text(argv[0]);
    const QString s = builtin::text(argv[1]);
    if (what.isEmpty())
        return sqlite3_result_int(ctx, 0);
    // Starts below 1 count as 1. The answer counts from the beginning of the text, not from the
    // start: "b" in "abcb" from 3 searches from index 2, finds index 3 and gives 4.
    const qint64 from = qMax<qint64>(start, 1) - 1;
    if (from >= s.size())
        return sqlite3_result_int(ctx, 0);
    const qsizetype at = indexOf(flags, s, what, qsizetype(from));
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

void tCharIndex(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    charIndex(ctx, sessionFlags(ctx), argc, argv);
}

// t_charindex_in(collation, what, where [, start])
void tCharIndexIn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Skips the collation name, so that charIndex sees the same arguments as in the plain form.
    charIndex(ctx, namedFlags(argv[0]), argc - 1, argv + 1);
}

void replace(sqlite3_context *ctx, const collation::Flags &flags, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const QString s = builtin::text(argv[0]);
    const QString what = builtin::text(argv[1]);
    const QString with = builtin::text(argv[2]);
    // An empty `what` matches without moving on, so the loop below would never advance.
    if (what.isEmpty())
        return builtin::resultText(ctx, s);
    QString out;
    qsizetype i = 0;
    while (i < s.size()) {
        // Searches the original text and never `out`, so a replacement that contains `what` is not
        // replaced again. Matches do not overlap: "aaa" with "aa" replaced by "b" takes the first
        // two characters and gives "ba".
        const qsizetype at = indexOf(flags, s, what, i);
        if (at < 0)
            break;
        out += QStringView(s).mid(i, at - i);
        out += with;
        i = at + what.size();
        // Checked after each replacement, so that a result growing too long stops early instead of
        // being built to the end.
        if (!fits(ctx, out.size()))
            return;
    }
    out += QStringView(s).mid(i);
    builtin::resultText(ctx, out);
}

void tReplace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    replace(ctx, sessionFlags(ctx), argv);
}

// t_replace_in(collation, text, what, with)
void tReplaceIn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    replace(ctx, namedFlags(argv[0]), argv + 1);
}

// t_padchar(value, n): a char(n) or nchar(n) value as SQL Server keeps it, blank-padded to n.
void tPadChar(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL and binary values pass through untouched, with their type.
    if (builtin::isNull(argv[0]) || sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const qint64 n = sqlite3_value_int64(argv[1]);
    QString s = builtin::text(argv[0]);
    // Only pads: a text longer than n is handed on whole.
    if (s.size() < n)
        s += QString(n - s.size(), u' ');
    builtin::resultText(ctx, s);
}

void tLtrim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString s = builtin::text(argv[0]);
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    // A text of blanks only gives an empty text, not NULL; the same holds for tRtrim.
    builtin::resultText(ctx, s.mid(i));
}

void tRtrim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString s = builtin::text(argv[0]);
    builtin::resultText(ctx, s.left(trimmedRightLength(s)));
}

void changeCase(sqlite3_context *ctx, sqlite3_value **argv, bool upper)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString s = builtin::text(argv[0]);
    // Character by character, so that the length never changes (ß stays ß).
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Half of a surrogate pair has no case by itself, so characters outside the Basic
        // Multilingual Plane stay as they are.
        if (!c.isSurrogate())
            s[i] = upper ? c.toUpper() : c.toLower();
    }
    builtin::resultText(ctx, s);
}

void tUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    changeCase(ctx, argv, true);
}

void tLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    changeCase(ctx, argv, false);
}

void tChar(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    qint64 code = 0;
    if (!builtin::integer(ctx, argv[0], &code))
        return;
    // Codes that do not fit in one byte give NULL, not an error.
    if (code < 0 || code > 255)
        return sqlite3_result_null(ctx);
    builtin::resultText(ctx, QString(charOfWindows1252(int(code))));
}

void tAscii(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString s = builtin::text(argv[0]);
    if (s.isEmpty())
        return sqlite3_result_null(ctx);
    // Only the first character counts; one that the code page lacks gives 63, the code of "?".
    sqlite3_result_int(ctx, windows1252Code(s.at(0)));
}

void tNchar(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    qint64 code = 0;
    if (!builtin::integer(ctx, argv[0], &code))
        return;
    // The surrogate range is refused because those codes are not characters by themselves.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return sqlite3_result_null(ctx);
    // A code above 0xFFFF becomes two UTF-16 units, which tUnicode joins again into the one code.
    const char32_t c = char32_t(code);
    builtin::resultText(ctx, QString::fromUcs4(&c, 1));
}

void tUnicode(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString s = builtin::text(argv[0]);
    if (s.isEmpty())
        return sqlite3_result_null(ctx);
    // A full pair gives the code of the character it stands for; a lone half falls through and
    // gives its own unit.
    if (s.at(0).isHighSurrogate() && s.size() > 1 && s.at(1).isLowSurrogate())
        return sqlite3_result_int(ctx, int(QChar::surrogateToUcs4(s.at(0), s.at(1))));
    sqlite3_result_int(ctx, s.at(0).unicode());
}

void tReplicate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    qint64 n = 0;
    if (!builtin::integer(ctx, argv[1], &n))
        return;
    // A negative count gives NULL, while 0 gives an empty text.
    if (n < 0)
        return sqlite3_result_null(ctx);
    const QString s = builtin::text(argv[0]);
    // Both factors are passed, so the length is judged before repeated() takes the memory.
    if (!fits(ctx, s.size(), n))
        return;
    builtin::resultText(ctx, s.repeated(qsizetype(n)));
}

void tSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    qint64 n = 0;
    if (!builtin::integer(ctx, argv[0], &n))
        return;
    if (n < 0)
        return sqlite3_result_null(ctx);
    if (!fits(ctx, n))
        return;
    builtin::resultText(ctx, QString(qsizetype(n), u' '));
}

void tConcat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // One NULL makes the whole result NULL, as with SQL Server's + and unlike its CONCAT, which
    // reads NULL as an empty text.
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    QByteArray out;
    for (int i = 0; i < argc; ++i) {
        // Texts are joined as the UTF-8 bytes SQLite holds, without a detour through UTF-16; other
        // values are turned into text first.
        if (sqlite3_value_type(argv[i]) == SQLITE_TEXT) {
            int length = 0;
            const char *p = builtin::utf8(argv[i], &length);
            out.append(p, length);
        } else {
            out.append(builtin::text(argv[i]).toUtf8());
        }
    }
    // SQLite has to copy the bytes, as `out` is gone when the function returns.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void tDataLength(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // The second argument is either a size in bytes, answered as it is for any value but NULL, or
    // one of the markers kStoredValue and kUnicodeText compared below.
    const qint64 bytes = sqlite3_value_int64(argv[1]);
    if (bytes > 0)
        return sqlite3_result_int64(ctx, bytes);
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_BLOB:
        return sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
    case SQLITE_INTEGER:
        if (bytes == kStoredValue) {
            // With no declared size the value itself decides: 2147483647 still fits an int and
            // gives 4, 2147483648 gives 8.
            const qint64 v = sqlite3_value_int64(argv[0]);
            return sqlite3_result_int64(ctx, v >= -2147483648LL && v <= 2147483647LL ? 4 : 8);
        }
        // A number without the kStoredValue marker is measured as its text: 123 gives 3, or 6
        // under kUnicodeText.
        break;
    case SQLITE_FLOAT:
        if (bytes == kStoredValue)
            return sqlite3_result_int64(ctx, 8);
        break;
    default:
        break;
    }
    // Text: one byte per character in the code page, two in UTF-16 (kUnicodeText).
    const qint64 units = builtin::text(argv[0]).size();
    sqlite3_result_int64(ctx, bytes == kUnicodeText ? units * 2 : units);
}

void tNewId(sqlite3_context *ctx, int, sqlite3_value **)
{
    builtin::resultText(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

} // namespace

// Below 0x80 and from 0xA0 on, the code is the Unicode value itself; between them the table
// decides, so 0x80 gives its entry 0, U+20AC. Codes outside 0 to 255 give a null QChar.
QChar charOfWindows1252(int code)
{
    if (code < 0 || code > 255)
        return QChar();
    if (code >= 0x80 && code < 0xA0)
        return QChar(kWindows1252High[code - 0x80]);
    return QChar(char16_t(code));
}

// The reverse of charOfWindows1252: a character found at entry i of the table has the code 0x80 +
// i. Since "?" also stands for characters without a code, 63 does not prove that the text held
// one.
int windows1252Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] == u)
            return 0x80 + i;
    return '?';
}

// Defines the functions under the names used in the translated SQL. A name that takes an optional
// argument is defined once per argument count.
void install(sqlite3 *db, const BuiltinContext *context)
{
    using builtin::define;
    define(db, "t_isnull", 2, true, tIsNull);
    define(db, "t_len", 1, true, tLen);
    define(db, "t_left", 2, true, tLeft);
    define(db, "t_right", 2, true, tRight);
    define(db, "t_substring", 3, true, tSubstring);
    define(db, "t_stuff", 4, true, tStuff);
    define(db, "t_datalength", 2, true, tDataLength);
    // The context goes to just the functions that call sessionFlags; the *_in forms below take one
    // argument more, the collation name, and do without it.
    define(db, "t_charindex", 2, true, tCharIndex, context);
    define(db, "t_charindex", 3, true, tCharIndex, context);
    define(db, "t_replace", 3, true, tReplace, context);
    define(db, "t_charindex_in", 3, true, tCharIndexIn);
    define(db, "t_charindex_in", 4, true, tCharIndexIn);
    define(db, "t_replace_in", 4, true, tReplaceIn);
    define(db, "t_padchar", 2, true, tPadChar);
    define(db, "t_ltrim", 1, true, tLtrim);
    define(db, "t_rtrim", 1, true, tRtrim);
    define(db, "t_upper", 1, true, tUpper);
    define(db, "t_lower", 1, true, tLower);
    define(db, "t_char", 1, true, tChar);
    define(db, "t_ascii", 1, true, tAscii);
    define(db, "t_nchar", 1, true, tNchar);
    define(db, "t_unicode", 1, true, tUnicode);
    define(db, "t_replicate", 2, true, tReplicate);
    define(db, "t_space", 1, true, tSpace);
    // An argument count of -1 lets SQLite accept any number of them.
    define(db, "t_concat", -1, true, tConcat);
    // The one function here defined with false: it gives a new value at each call, so its result
    // must not be reused.
    define(db, "t_newid", 0, false, tNewId);
}

} // namespace server::text
