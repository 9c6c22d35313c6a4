#include "platform/server/SqlLike.h"

#include "platform/server/BuiltinValues.h"
#include "platform/server/Builtins.h"

#include <QVarLengthArray>
#include <sqlite3.h>

namespace server::like {

namespace {

template <typename Out>
void toCodePoints(const QString &s, Out &out)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out.append(QChar::surrogateToUcs4(c, s.at(i + 1)));
            ++i;
        } else {
            out.append(c.unicode());
        }
    }
}

} // namespace

Pattern::Pattern(const QString &pattern, char32_t escape, const collation::Flags &flags)
    : m_flags(flags)
{
    QList<char32_t> p;
    toCodePoints(pattern, p);
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (escape && c == escape) {
            m_tokens.append(Token{Token::Literal, i + 1 < n ? p[i + 1] : c});
            ++i;
        } else if (c == U'%') {
            if (m_tokens.isEmpty() || m_tokens.last().kind != Token::Any)
                m_tokens.append(Token{Token::Any});
        } else if (c == U'_') {
            m_tokens.append(Token{Token::One});
        } else if (c == U'[') {
            // The class runs to the next "]" that is not escaped; without one "[" is literal.
            qsizetype close = -1;
            for (qsizetype j = i + 1; j < n; ++j) {
                if (escape && p[j] == escape) {
                    ++j;
                    continue;
                }
                if (p[j] == U']') {
                    close = j;
                    break;
                }
            }
            if (close < 0) {
                m_tokens.append(Token{Token::Literal, c});
                continue;
            }
            Token t{Token::Class};
            t.first = int(m_ranges.size());
            qsizetype j = i + 1;
            if (j < close && p[j] == U'^' && close - j > 1) {
                t.negated = true;
                ++j;
            }
            while (j < close) {
                char32_t lo = p[j];
                if (escape && lo == escape && j + 1 < close)
                    lo = p[++j];
                char32_t hi = lo;
                if (j + 2 < close && p[j + 1] == U'-') {
                    hi = p[j + 2];
                    if (escape && hi == escape && j + 3 < close) {
                        hi = p[j + 3];
                        ++j;
                    }
                    j += 2;
                }
                m_ranges.append({lo, hi});
                ++j;
            }
            t.count = int(m_ranges.size()) - t.first;
            m_tokens.append(t);
            i = close;
        } else {
            m_tokens.append(Token{Token::Literal, c});
        }
    }
    for (Token &t : m_tokens)
        if (t.kind == Token::Literal)
            collation::charKeys(m_flags, &t.c, 1, &t.key);
    char32_t ascii[128];
    for (int c = 0; c < 128; ++c)
        ascii[c] = char32_t(c);
    collation::charKeys(m_flags, ascii, 128, m_asciiKeys.data());
}

bool Pattern::tokenMatches(const Token &token, char32_t c, quint64 key) const
{
    switch (token.kind) {
    case Token::One:
        return true;
    case Token::Literal:
        return token.key == key;
    case Token::Class: {
        bool in = false;
        for (int r = token.first; r < token.first + token.count && !in; ++r) {
            const auto &range = m_ranges[r];
            if (range.first == range.second)
                in = collation::equalChars(m_flags, range.first, c);
            else
                in = collation::compareChars(m_flags, range.first, c) <= 0
                    && collation::compareChars(m_flags, c, range.second) <= 0;
        }
        return in != token.negated;
    }
    case Token::Any:
        break;
    }
    return false;
}

bool Pattern::matchCharacters(const char32_t *value, const quint64 *keys, qsizetype length,
                              qsizetype from) const
{
    // Greedy matching that returns to the last "%" on a mismatch: exact for patterns whose
    // only variable-length element is "%".
    const qsizetype count = m_tokens.size();
    qsizetype i = 0;
    qsizetype t = from;
    qsizetype starToken = -1;
    qsizetype starValue = 0;
    while (i < length) {
        if (t < count && m_tokens[t].kind == Token::Any) {
            starToken = t++;
            starValue = i;
            continue;
        }
        if (t < count
            && (m_tokens[t].kind == Token::Literal ? m_tokens[t].key == keys[i]
                                                   : tokenMatches(m_tokens[t], value[i], keys[i]))) {
            ++i;
            ++t;
            continue;
        }
        if (starToken < 0)
            return false;
        t = starToken + 1;
        i = ++starValue;
    }
    while (t < count && m_tokens[t].kind == Token::Any)
        ++t;
    return t == count;
}

bool Pattern::matchIgnoringTrailingBlanks(const char32_t *value, const quint64 *keys,
                                          qsizetype length, qsizetype from) const
{
    if (matchCharacters(value, keys, length, from))
        return true;
    // Trailing blanks of the value are not significant.
    qsizetype n = length;
    while (n > 0 && value[n - 1] == U' ')
        --n;
    return n < length && matchCharacters(value, keys, n, from);
}

bool Pattern::matches(const QString &value) const
{
    QVarLengthArray<char32_t, 256> v;
    toCodePoints(value, v);
    QVarLengthArray<quint64, 256> keys(v.size());
    collation::charKeys(m_flags, v.constData(), v.size(), keys.data());
    return matchIgnoringTrailingBlanks(v.constData(), keys.constData(), v.size());
}

qsizetype Pattern::firstMatch(const QString &value) const
{
    QVarLengthArray<char32_t, 256> v;
    toCodePoints(value, v);
    QVarLengthArray<quint64, 256> keys(v.size());
    collation::charKeys(m_flags, v.constData(), v.size(), keys.data());
    const qsizetype n = v.size();
    if (m_tokens.isEmpty() || m_tokens.first().kind != Token::Any)
        return matchIgnoringTrailingBlanks(v.constData(), keys.constData(), n) ? 0 : -1;
    // The tokens after the leading "%" (consecutive ones are merged) must match from `at`.
    if (m_tokens.size() == 1)
        return n > 0 ? 0 : -1;
    for (qsizetype at = 0; at < n; ++at)
        if (matchIgnoringTrailingBlanks(v.constData() + at, keys.constData() + at, n - at, 1))
            return at;
    return -1;
}

bool Pattern::matchesUtf8(const char *value, int length) const
{
    QVarLengthArray<char32_t, 256> v(length);
    QVarLengthArray<quint64, 256> keys(length);
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(value[i]) < 0x80;
    if (ascii) {
        for (int i = 0; i < length; ++i) {
            v[i] = char32_t(value[i]);
            keys[i] = m_asciiKeys[static_cast<unsigned char>(value[i])];
        }
    } else {
        const qsizetype n = collation::decodeUtf8(value, length, v.data());
        v.resize(n);
        keys.resize(n);
        collation::charKeys(m_flags, v.constData(), n, keys.data());
    }
    return matchIgnoringTrailingBlanks(v.constData(), keys.constData(), v.size());
}

namespace {

struct Compiled
{
    Pattern pattern;
    QByteArray text;      // the pattern as UTF-8
    char32_t escape;
    QByteArray collation; // the collation argument, empty when none was given
};

void deleteCompiled(void *p)
{
    delete static_cast<Compiled *>(p);
}

QByteArray bytesOf(sqlite3_value *v)
{
    int length = 0;
    const char *p = builtin::utf8(v, &length);
    return QByteArray::fromRawData(p, length);
}

// The compiled pattern of a call, kept with the statement while the pattern, escape and
// collation arguments do not change (the session's collation does not change during a
// statement). Null when it cannot be had: the call's result is set then (an error).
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
    const QByteArray patternBytes = bytesOf(pattern);
    const QByteArray collationBytes = namedCollation ? bytesOf(collationName) : QByteArray();
    auto *compiled = static_cast<Compiled *>(sqlite3_get_auxdata(ctx, patternArgument));
    if (compiled && compiled->text == patternBytes && compiled->escape == esc
        && compiled->collation == collationBytes)
        return compiled;
    QString collationText;
    if (namedCollation) {
        collationText = QString::fromUtf8(collationBytes);
    } else {
        const auto *context = static_cast<const BuiltinContext *>(sqlite3_user_data(ctx));
        if (context && context->defaultCollation)
            collationText = context->defaultCollation();
    }
    compiled = new Compiled{Pattern(QString::fromUtf8(patternBytes), esc,
                                    collation::flagsOrDefault(collationText)),
                            QByteArray(patternBytes.constData(), patternBytes.size()), esc,
                            QByteArray(collationBytes.constData(), collationBytes.size())};
    sqlite3_set_auxdata(ctx, patternArgument, compiled, deleteCompiled);
    // SQLite may have freed it already (out of memory); read it back.
    compiled = static_cast<Compiled *>(sqlite3_get_auxdata(ctx, patternArgument));
    if (!compiled)
        sqlite3_result_error_nomem(ctx);
    return compiled;
}

// Shared by t_like and like(): arguments already in value, pattern, escape, collation order.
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

void tLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A NULL escape argument of t_like means "no escape" (the translator passes NULL when it
    // names a collation without an ESCAPE clause).
    sqlite3_value *escape = argc > 2 && !builtin::isNull(argv[2]) ? argv[2] : nullptr;
    likeCall(ctx, argv[0], argv[1], escape, argc > 3 ? argv[3] : nullptr, 1);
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

} // namespace

void install(sqlite3 *db, const BuiltinContext *context)
{
    void *user = const_cast<BuiltinContext *>(context);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int argc = 2; argc <= 4; ++argc)
        sqlite3_create_function_v2(db, "t_like", argc, flags, user, tLike, nullptr, nullptr, nullptr);
    for (int argc = 2; argc <= 3; ++argc)
        sqlite3_create_function_v2(db, "like", argc, flags, user, sqliteLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "t_patindex", 2, flags, user, tPatIndex, nullptr, nullptr, nullptr);
}

} // namespace server::like
