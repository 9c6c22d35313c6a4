#include "platform/server/SqlLike.h"

#include <QVarLengthArray>

#include <algorithm>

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
            // An escape with nothing after it makes the pattern invalid: it matches nothing.
            if (i + 1 >= n) {
                m_matchesNothing = true;
                return;
            }
            m_tokens.append(Token{Token::Literal, p[i + 1]});
            ++i;
        } else if (c == U'%') {
            if (m_tokens.isEmpty() || m_tokens.last().kind != Token::Any)
                m_tokens.append(Token{Token::Any});
        } else if (c == U'_') {
            m_tokens.append(Token{Token::One});
        } else if (c == U'[') {
            // The class runs to the next "]" that is not escaped; without one the pattern
            // matches nothing.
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
                m_matchesNothing = true;
                return;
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
                m_needsCharacters = m_needsCharacters || lo != hi;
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
    m_rangeKeys.resize(m_ranges.size());
    for (qsizetype r = 0; r < m_ranges.size(); ++r)
        collation::charKeys(m_flags, &m_ranges[r].first, 1, &m_rangeKeys[r]);
    char32_t latin1[256];
    for (int c = 0; c < 256; ++c)
        latin1[c] = char32_t(c);
    collation::charKeys(m_flags, latin1, 256, m_latin1Keys.data());
    QList<quint64> seen;
    for (const Token &t : m_tokens) {
        if (t.kind != Token::Literal || seen.contains(t.key))
            continue;
        seen.append(t.key);
        std::array<quint64, 3> bytes{};
        for (int c = 0; c < 256; ++c) {
            if (m_latin1Keys[c] != t.key)
                continue;
            const int b = c < 0x80 ? c : (0x80 | (c & 0x3F));
            bytes[b >> 6] |= quint64(1) << (b & 63);
        }
        m_literalBytes.append(bytes);
    }
}

bool Pattern::mayMatchUtf8(const unsigned char *value, int length) const
{
    quint64 present[4] = {0, 0, 0, 0};
    for (int i = 0; i < length; ++i)
        present[value[i] >> 6] |= quint64(1) << (value[i] & 63);
    // A lead byte other than 0xC2 and 0xC3 starts a character beyond Latin-1 (or is not UTF-8):
    // its key is not in the table, so nothing is ruled out.
    constexpr quint64 latin1Leads = (quint64(1) << 2) | (quint64(1) << 3);
    if (present[3] & ~latin1Leads)
        return true;
    for (const std::array<quint64, 3> &bytes : m_literalBytes)
        if (((present[0] & bytes[0]) | (present[1] & bytes[1]) | (present[2] & bytes[2])) == 0)
            return false;
    return true;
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
            // Characters equal under the collation are those of equal keys.
            if (range.first == range.second)
                in = m_rangeKeys[r] == key;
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
                                                   : tokenMatches(m_tokens[t], value ? value[i] : 0, keys[i]))) {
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
    qsizetype n = length;
    while (n > 0 && value[n - 1] == U' ')
        --n;
    return matchWithTrailingBlanks(value, keys, length, length - n, from);
}

bool Pattern::matchWithTrailingBlanks(const char32_t *value, const quint64 *keys, qsizetype length,
                                      qsizetype blanks, qsizetype from) const
{
    if (matchCharacters(value, keys, length, from))
        return true;
    // Trailing blanks of the value are not significant.
    return blanks > 0 && matchCharacters(value, keys, length - blanks, from);
}

bool Pattern::matches(const QString &value) const
{
    if (m_matchesNothing)
        return false;
    QVarLengthArray<char32_t, 256> v;
    toCodePoints(value, v);
    QVarLengthArray<quint64, 256> keys(v.size());
    collation::charKeys(m_flags, v.constData(), v.size(), keys.data());
    return matchIgnoringTrailingBlanks(v.constData(), keys.constData(), v.size());
}

qsizetype Pattern::firstMatch(const QString &value) const
{
    if (m_matchesNothing)
        return -1;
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
    if (m_matchesNothing)
        return false;
    // A value that cannot hold every literal of the pattern is answered from its bytes alone.
    if (!m_literalBytes.isEmpty() && !mayMatchUtf8(reinterpret_cast<const unsigned char *>(value), length))
        return false;
    // The characters are kept only when a class with a range needs them.
    QVarLengthArray<char32_t, 256> v(m_needsCharacters ? length : 0);
    QVarLengthArray<quint64, 256> keys(length);
    // Latin-1 characters (one byte, or two bytes led by 0xC2 or 0xC3) take their keys from the
    // pattern's table; from the first other character on, the value is decoded in full.
    const auto *p = reinterpret_cast<const unsigned char *>(value);
    qsizetype n = 0;
    int i = 0;
    while (i < length) {
        const unsigned char b = p[i];
        char32_t c;
        if (b < 0x80) {
            c = b;
            ++i;
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < length && (p[i + 1] & 0xC0) == 0x80) {
            c = (char32_t(b & 0x1F) << 6) | char32_t(p[i + 1] & 0x3F);
            i += 2;
        } else {
            break;
        }
        if (m_needsCharacters)
            v[n] = c;
        keys[n++] = m_latin1Keys[c];
    }
    if (i < length) {
        QVarLengthArray<char32_t, 256> rest(length - i);
        const qsizetype count = collation::decodeUtf8(value + i, length - i, rest.data());
        collation::charKeys(m_flags, rest.constData(), count, keys.data() + n);
        if (m_needsCharacters)
            std::copy(rest.constData(), rest.constData() + count, v.data() + n);
        n += count;
    }
    // Trailing blanks: U+0020 is the byte 0x20 alone in UTF-8.
    qsizetype blanks = 0;
    while (blanks < length && p[length - 1 - blanks] == 0x20)
        ++blanks;
    return matchWithTrailingBlanks(m_needsCharacters ? v.constData() : nullptr, keys.constData(), n, blanks);
}

} // namespace server::like
