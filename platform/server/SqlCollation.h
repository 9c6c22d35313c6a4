#pragma once
// SQL Server collations on SQLite: the names ("SQL_Latin1_General_Cp1_CI_AI",
// "Modern_Spanish_CI_AS", "Latin1_General_BIN" …) and their comparison of UTF-8 texts.
//
// The order is a total one, the same for ORDER BY, comparisons and indexes: trailing
// blanks are ignored; texts compare first by their letters without accents or case (the
// Latin-1 dictionary order: blanks and punctuation, then digits, then letters a–z, accented
// letters as their base letter), then, for accent-sensitive collations, by the accents,
// then, for case-sensitive ones, by case (lower case first). Spanish collations keep ñ as
// the letter after n. Binary collations compare code points.
#include <QString>

namespace server::collation {

struct Flags
{
    bool binary = false;
    bool caseSensitive = false;
    bool accentSensitive = false;
    bool spanish = false;
};

// The flags a collation name stands for; false when the name is not a SQL Server
// collation name. Names compare case-insensitively; _KS/_WS/_SC/_UTF8 suffixes are ignored.
bool parseName(const QString &name, Flags *flags);
// The flags of `name`, or of SQL_Latin1_General_Cp1_CI_AI when `name` is empty; an
// unknown name compares as binary.
Flags flagsOrDefault(const QString &name);
// flagsOrDefault, remembering the last name asked for on this thread (for per-row calls).
Flags cachedFlags(const QString &name);

// Comparison of two UTF-8 texts (<0, 0, >0).
int compare(const Flags &flags, const char *a, int aLength, const char *b, int bLength);
// Comparison of two characters (no trailing-blank rule), for LIKE ranges.
int compareChars(const Flags &flags, char32_t a, char32_t b);
bool equalChars(const Flags &flags, char32_t a, char32_t b);
// Keys that two characters share exactly when equalChars says they are equal, for `count`
// characters at once.
void charKeys(const Flags &flags, const char32_t *chars, qsizetype count, quint64 *keys);

// Decodes UTF-8 text into code points as the comparisons read it (a byte that starts no
// valid sequence stands for itself as U+DC80–U+DCFF). `out` needs `length` places; returns
// how many code points were written.
qsizetype decodeUtf8(const char *text, int length, char32_t *out);

// Builds the weights now rather than on the first comparison.
void prepareWeights();

} // namespace server::collation
