#pragma once
// LIKE as SQL Server matches it: "%" any run of characters, "_" one character, "[abc]",
// "[a-z]" and "[^a]" classes (a range holds the characters the collation sorts between its
// ends: none when they are reversed), an optional escape character, compared exactly;
// characters compared under a collation; trailing blanks of the value do not prevent a match.
// A pattern with a "[" that no "]" closes, or that ends in its escape character, is not valid
// and matches nothing, as on SQL Server. PATINDEX finds with the
// same matcher where a pattern first matches.
#include "platform/server/SqlCollation.h"

#include <QList>
#include <QString>

#include <array>

namespace server::like {

class Pattern
{
public:
    // `escape` 0 = none.
    Pattern(const QString &pattern, char32_t escape, const collation::Flags &flags);
    bool matches(const QString &value) const;
    bool matchesUtf8(const char *value, int length) const;
    // PATINDEX: the 0-based character (code point) position where the pattern matches, -1
    // when it does not. A pattern that does not start with "%" matches only from the start;
    // one that does matches the value from the first position where the rest of it matches
    // the remainder of the value. A pattern of "%" alone matches at 0 any value but "".
    qsizetype firstMatch(const QString &value) const;

private:
    struct Token
    {
        enum Kind { Literal, One, Any, Class } kind;
        char32_t c = 0;        // Literal
        quint64 key = 0;       // Literal: its collation key
        int first = 0;         // Class: first range in m_ranges
        int count = 0;         // Class: number of ranges
        bool negated = false;  // Class
    };
    // The value as code points and as collation keys (collation::charKeys).
    // Matching starts at token `from`.
    bool matchCharacters(const char32_t *value, const quint64 *keys, qsizetype length,
                         qsizetype from = 0) const;
    bool matchIgnoringTrailingBlanks(const char32_t *value, const quint64 *keys,
                                     qsizetype length, qsizetype from = 0) const;
    // The same, given the number of trailing blanks of the value; `value` may be null when the
    // pattern has no class with a range (m_needsCharacters false): keys alone decide then.
    bool matchWithTrailingBlanks(const char32_t *value, const quint64 *keys, qsizetype length,
                                 qsizetype blanks, qsizetype from = 0) const;
    bool tokenMatches(const Token &token, char32_t c, quint64 key) const;
    // False when a UTF-8 value of Latin-1 characters lacks a character some literal of the
    // pattern needs: none of its bytes is one its candidates are written with. True otherwise,
    // and for any value holding other characters.
    bool mayMatchUtf8(const unsigned char *value, int length) const;

    QList<Token> m_tokens;
    QList<QPair<char32_t, char32_t>> m_ranges; // character classes, by index in tokens
    QList<quint64> m_rangeKeys; // the collation key of each range's first character
    collation::Flags m_flags;
    std::array<quint64, 256> m_latin1Keys{}; // keys of the Latin-1 characters
    // For each distinct literal, the bytes that write a Latin-1 character of its key in
    // UTF-8: ASCII characters as themselves, the others by their second byte (bits 0-191).
    QList<std::array<quint64, 3>> m_literalBytes;
    bool m_matchesNothing = false;
    bool m_needsCharacters = false; // a class holds a range: matching reads the characters
};

} // namespace server::like
