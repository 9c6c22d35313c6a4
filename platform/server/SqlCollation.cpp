/*
 * Orders and matches UTF-8 texts the way SQL Server collations do, on three levels: base letter,
 * then accent, then case. A collation name is parsed into flags, and each decoded character is
 * looked up in a table of weights that is built once and shared by all collations. Whole texts are
 * compared level by level, while single characters can be compared directly or turned into integer
 * keys. Binary collations skip the weights and compare bytes or code points.
 */
#include "platform/server/SqlCollation.h"

#include "platform/server/Builtins.h"

#include <QChar>

#include <cstdint>
#include <cstring>
#include <memory>

namespace server::collation {

namespace {

// Primary weights: controls, blank, punctuation and symbols, digits, Latin letters, other
// letters, characters outside the basic plane.
constexpr uint32_t kSpace = 0x80;
// The ranges must not overlap, since their order is the order of the classes. A symbol adds its
// code point, at most 0xFFFF, and so ends at 0x100FF, below the digits; "z" lies at 0x20164, below
// the other letters.
constexpr uint32_t kPunctuation = 0x100;
constexpr uint32_t kDigit = 0x20000;
constexpr uint32_t kLatin = 0x20100;
constexpr uint32_t kOtherLetter = 0x30000;
constexpr uint32_t kSupplementary = 0x100000;
// With a step of 4, "n" is kLatin + 52 and "o" kLatin + 56, which leaves 54 for a Spanish "ñ".
constexpr uint32_t kLetterStep = 4; // room for letters sorted between two others (ñ, æ, þ)

struct Weight
{
    uint32_t primary;
    // Holds a code unit, so it fits 16 bits; charKeys relies on that width and on tertiary fitting
    // in 8 bits.
    uint16_t secondary; // accent: the accented letter itself, 0 without accent
    uint8_t tertiary;   // 1 for upper case
};

uint32_t latinLetter(char16_t c)
{
    return kLatin + uint32_t(c - u'a') * kLetterStep;
}

// Letters of Latin-1 and Latin Extended-A that have no canonical decomposition, as the
// base letter they sort with (primary) or a letter slot of their own.
bool specialLetter(char32_t lower, uint32_t *primary)
{
    // Letters given the plain slot of a base letter, such as ø with o, tie with it on the first
    // level and differ only by accent. Those given +2 are letters of their own, even where accents
    // are ignored.
    switch (lower) {
    case 0xE6: *primary = latinLetter(u'a') + 2; return true;   // æ after a
    case 0x153: *primary = latinLetter(u'o') + 2; return true;  // œ after o
    case 0xF8: *primary = latinLetter(u'o'); return true;       // ø
    case 0xF0: case 0x111: *primary = latinLetter(u'd'); return true; // ð đ
    case 0x142: *primary = latinLetter(u'l'); return true;      // ł
    case 0x127: *primary = latinLetter(u'h'); return true;      // ħ
    case 0x131: *primary = latinLetter(u'i'); return true;      // ı
    case 0xDF: *primary = latinLetter(u's'); return true;       // ß
    case 0x167: *primary = latinLetter(u't'); return true;      // ŧ
    case 0x14B: *primary = latinLetter(u'n'); return true;      // ŋ
    case 0xFE: *primary = latinLetter(u'z') + 2; return true;   // þ after z
    default: return false;
    }
}

// Follows the first character of each canonical decomposition until none is left: ấ gives â, then
// a. Compatibility decompositions are not followed, so such characters stay themselves.
char32_t baseLetter(char32_t c)
{
    for (int depth = 0; depth < 4; ++depth) {
        if (QChar::decompositionTag(c) != QChar::Canonical)
            break;
        const QString d = QChar::decomposition(c);
        if (d.isEmpty())
            break;
        const char32_t first = d.at(0).isHighSurrogate() && d.size() > 1
            ? QChar::surrogateToUcs4(d.at(0), d.at(1)) : d.at(0).unicode();
        if (first == c)
            break;
        c = first;
    }
    return c;
}

Weight computeWeight(char32_t c)
{
    if (c == u' ')
        return {kSpace, 0, 0};
    // A no-break space ties with a blank on the first level and differs as an accent would.
    if (c == 0xA0)
        return {kSpace, 0xA0, 0};
    // Both groups of controls stay below kSpace: 0x00–0x1F take 1 to 0x20, and 0x7F–0x9F take 0x21
    // to 0x41.
    if (c < 0x20)
        return {1 + c, 0, 0};
    if (c >= 0x7F && c <= 0x9F)
        return {0x21 + (c - 0x7F), 0, 0};
    if (QChar::isDigit(c)) {
        const int d = QChar::digitValue(c);
        // Digits of other scripts rank by value and differ from ASCII ones only as accents: U+0663
        // gets the primary weight of "3" and secondary 0x663.
        return {kDigit + uint32_t(d < 0 ? 0 : d), uint16_t(c >= u'0' && c <= u'9' ? 0 : c), 0};
    }
    if (!QChar::isLetter(c) || (c >= 0xD800 && c <= 0xDFFF))
        return {kPunctuation + c, 0, 0};
    const char32_t lower = QChar::toLower(c);
    const uint8_t tertiary = lower != c ? 1 : 0;
    uint32_t primary = 0;
    if (specialLetter(lower, &primary))
        return {primary, uint16_t(lower), tertiary};
    // For "É" this gives lower "é" and base "e": the primary weight of "e", secondary 0xE9 and
    // tertiary 1.
    const char32_t base = QChar::toLower(baseLetter(lower));
    const uint16_t secondary = base != lower ? uint16_t(lower) : 0;
    if (base >= u'a' && base <= u'z')
        return {latinLetter(char16_t(base)), secondary, tertiary};
    // The base can itself be a special letter: ǽ decomposes to æ, so it takes the slot of æ with
    // its own code as the accent.
    if (specialLetter(base, &primary))
        return {primary, uint16_t(lower), tertiary};
    return {kOtherLetter + base, secondary, tertiary};
}

// Weights of the basic plane, computed once.
struct WeightTable
{
    Weight bmp[0x10000];
    uint32_t asciiPrimary[128];
    WeightTable()
    {
        for (char32_t c = 0; c < 0x10000; ++c)
            bmp[c] = computeWeight(c);
        for (int c = 0; c < 128; ++c)
            asciiPrimary[c] = bmp[c].primary;
    }
};

const WeightTable &table()
{
    // Built at the first call, under the language's guarantee that one thread initializes a local
    // static while others wait. It is on the heap because 65536 weights are too large for a stack.
    static const std::unique_ptr<WeightTable> t = std::make_unique<WeightTable>();
    return *t;
}

inline Weight weightOf(const WeightTable &t, const Flags &f, char32_t c)
{
    if (c < 0x10000) {
        // In Spanish "ñ" is a letter between "n" and "o", not an accented "n", so its secondary is
        // 0 and it differs from "n" even when accents are ignored. This is decided at lookup
        // because the table serves every collation.
        if (f.spanish && (c == 0xF1 || c == 0xD1))
            return {latinLetter(u'n') + 2, 0, uint8_t(c == 0xD1 ? 1 : 0)};
        return t.bmp[c];
    }
    // Characters outside the basic plane rank by code point alone and have no accent or case
    // level.
    return {kSupplementary + c, 0, 0};
}

inline bool continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Next code point of UTF-8 text; a byte that starts no valid sequence stands for itself
// as U+DC80–U+DCFF, so every text has one reading.
inline char32_t decode(const unsigned char *&p, const unsigned char *end)
{
    const unsigned c = *p++;
    if (c < 0x80)
        return c;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (c >= 0xC2 && c < 0xE0 && p < end && continuation(p[0])) {
        const char32_t cp = ((c & 0x1F) << 6) | (p[0] & 0x3F);
        p += 1;
        return cp;
    }
    if (c >= 0xE0 && c < 0xF0 && end - p >= 2 && continuation(p[0]) && continuation(p[1])) {
        const char32_t cp = ((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F);
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            p += 2;
            return cp;
        }
    }
    if (c >= 0xF0 && c < 0xF5 && end - p >= 3 && continuation(p[0]) && continuation(p[1])
        && continuation(p[2])) {
        const char32_t cp = ((c & 0x07) << 18) | ((p[0] & 0x3F) << 12) | ((p[1] & 0x3F) << 6)
            | (p[2] & 0x3F);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            p += 3;
            return cp;
        }
    }
    // Only the first byte has been consumed, so the bytes after it are read afresh. Each call
    // advances by at least one byte, which ends every loop over a text.
    return 0xDC00 + c;
}

int trimmedLength(const char *s, int n)
{
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

// Second and third levels: accents, then case, character by character. Only reached when
// the first level found the texts equal (so they have as many characters).
int compareLevel(const WeightTable &t, const Flags &f, const unsigned char *pa,
                 const unsigned char *ea, const unsigned char *pb, const unsigned char *eb,
                 bool accents)
{
    while (pa < ea && pb < eb) {
        const Weight wa = weightOf(t, f, decode(pa, ea));
        const Weight wb = weightOf(t, f, decode(pb, eb));
        if (accents) {
            if (wa.secondary != wb.secondary)
                return wa.secondary < wb.secondary ? -1 : 1;
        } else if (wa.tertiary != wb.tertiary) {
            return wa.tertiary < wb.tertiary ? -1 : 1;
        }
    }
    return 0;
}

} // namespace

// Returns false for a name it can't read and then leaves *flags as it was; flags may be null when
// only the validity matters.
bool parseName(const QString &name, Flags *flags)
{
    QString n = name.trimmed().toUpper();
    static const char *const ignored[] = {"_KS", "_WS", "_SC", "_UTF8", "_VSS", "_KI", "_WI"};
    // Repeats until nothing is removed, since the suffixes may come in any order: "_CI_AS_KS_WS"
    // loses "_WS" in the first pass and "_KS" in the second.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const char *suffix : ignored) {
            if (n.endsWith(QLatin1String(suffix))) {
                n.chop(qsizetype(std::strlen(suffix)));
                stripped = true;
            }
        }
    }
    Flags f;
    qsizetype prefix = 0;
    if (n.endsWith(QLatin1String("_BIN2"))) {
        f.binary = true;
        prefix = n.size() - 5;
    } else if (n.endsWith(QLatin1String("_BIN"))) {
        f.binary = true;
        prefix = n.size() - 4;
    } else if (n.size() > 6 && n.at(n.size() - 6) == u'_' && n.at(n.size() - 3) == u'_'
               && n.at(n.size() - 5) == u'C' && n.at(n.size() - 2) == u'A') {
        const QChar c = n.at(n.size() - 4);
        const QChar a = n.at(n.size() - 1);
        if ((c != u'I' && c != u'S') || (a != u'I' && a != u'S'))
            return false;
        f.caseSensitive = c == u'S';
        f.accentSensitive = a == u'S';
        prefix = n.size() - 6;
    } else {
        return false;
    }
    // A bare suffix such as "_BIN2", with no collation name before it, is not accepted.
    if (prefix <= 0)
        return false;
    f.spanish = n.startsWith(QLatin1String("MODERN_SPANISH"))
        || n.startsWith(QLatin1String("TRADITIONAL_SPANISH"));
    if (flags)
        *flags = f;
    return true;
}

Flags flagsOrDefault(const QString &name)
{
    Flags f;
    if (name.trimmed().isEmpty())
        return f;
    // An unknown name falls back to binary comparison, whereas an empty one keeps the default
    // flags.
    if (!parseName(name, &f)) {
        f = Flags();
        f.binary = true;
    }
    return f;
}

Flags cachedFlags(const QString &name)
{
    thread_local QString lastName;
    // Starts with the flags of an empty name to match the empty lastName. Each thread remembers
    // one name, so calls that alternate between two collations parse every time.
    thread_local Flags lastFlags = flagsOrDefault(QString());
    if (name != lastName) {
        lastFlags = flagsOrDefault(name);
        lastName = name;
    }
    return lastFlags;
}

int compare(const Flags &flags, const char *a, int aLength, const char *b, int bLength)
{
    // Trailing blanks never count, in binary collations as well: "ab" equals "ab  ".
    aLength = trimmedLength(a, aLength);
    bLength = trimmedLength(b, bLength);
    if (flags.binary) {
        // Bytes compare as unsigned, which for valid UTF-8 is code point order; when one text is a
        // prefix of the other, the shorter comes first.
        const int c = std::memcmp(a, b, size_t(qMin(aLength, bLength)));
        if (c != 0)
            return c < 0 ? -1 : 1;
        return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
    }
    const WeightTable &t = table();
    const auto *pa = reinterpret_cast<const unsigned char *>(a);
    const auto *pb = reinterpret_cast<const unsigned char *>(b);
    const unsigned char *const ea = pa + aLength;
    const unsigned char *const eb = pb + bLength;
    const unsigned char *const startA = pa;
    const unsigned char *const startB = pb;
    while (pa < ea && pb < eb) {
        const unsigned ca = *pa;
        const unsigned cb = *pb;
        // Two ASCII bytes are whole characters, and no flag changes their primary weight, so they
        // need no decoding. "a" and "A" differ as bytes but tie here, and the loop goes on.
        if (ca < 0x80 && cb < 0x80) {
            if (ca != cb) {
                const uint32_t wa = t.asciiPrimary[ca];
                const uint32_t wb = t.asciiPrimary[cb];
                if (wa != wb)
                    return wa < wb ? -1 : 1;
            }
            ++pa;
            ++pb;
            continue;
        }
        // Each side advances by its own character length, so "e" (one byte) can be matched with
        // "é" (two bytes).
        const uint32_t wa = weightOf(t, flags, decode(pa, ea)).primary;
        const uint32_t wb = weightOf(t, flags, decode(pb, eb)).primary;
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    // Accents of the whole text are weighed before any case: "E" sorts before "é" because 0 is
    // less than 0xE9, although case alone would put it after. Both passes restart from the
    // beginning of the texts.
    if (flags.accentSensitive) {
        const int c = compareLevel(t, flags, startA, ea, startB, eb, true);
        if (c != 0)
            return c;
    }
    if (flags.caseSensitive)
        return compareLevel(t, flags, startA, ea, startB, eb, false);
    return 0;
}

// Applies the three levels to one pair of characters; a binary collation orders them by code
// point.
int compareChars(const Flags &flags, char32_t a, char32_t b)
{
    if (flags.binary || a == b)
        return a == b ? 0 : (a < b ? -1 : 1);
    const WeightTable &t = table();
    const Weight wa = weightOf(t, flags, a);
    const Weight wb = weightOf(t, flags, b);
    if (wa.primary != wb.primary)
        return wa.primary < wb.primary ? -1 : 1;
    if (flags.accentSensitive && wa.secondary != wb.secondary)
        return wa.secondary < wb.secondary ? -1 : 1;
    if (flags.caseSensitive && wa.tertiary != wb.tertiary)
        return wa.tertiary < wb.tertiary ? -1 : 1;
    return 0;
}

bool equalChars(const Flags &flags, char32_t a, char32_t b)
{
    return a == b || (!flags.binary && compareChars(flags, a, b) == 0);
}

// Builds the table ahead of time, so that the first comparison doesn't bear the cost; later calls
// do nothing more.
void prepareWeights()
{
    table();
}

// `out` needs room for `length` elements, since each byte may become a character of its own when
// the text is ASCII or invalid. Returns how many were written.
qsizetype decodeUtf8(const char *text, int length, char32_t *out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *const end = p + length;
    qsizetype n = 0;
    while (p < end)
        out[n++] = decode(p, end);
    return n;
}

// Under the same flags, two keys are equal exactly when equalChars holds, and they order as
// compareChars does. Comparing sequences of keys is not the order of compare: "éa" sorts before
// "eb" there because "a" precedes "b", but its first key is larger when accents count.
void charKeys(const Flags &flags, const char32_t *chars, qsizetype count, quint64 *keys)
{
    if (flags.binary) {
        for (qsizetype i = 0; i < count; ++i)
            keys[i] = chars[i];
        return;
    }
    const WeightTable &t = table();
    for (qsizetype i = 0; i < count; ++i) {
        const Weight w = weightOf(t, flags, chars[i]);
        // Primary goes in the high 32 bits, accent in bits 8 to 23 and case in the low byte; a
        // level the collation ignores stays 0. "É" with both levels on gives 0x20110 above
        // 0x0000E901.
        keys[i] = (quint64(w.primary) << 32) | (flags.accentSensitive ? quint64(w.secondary) << 8 : 0)
            | (flags.caseSensitive ? w.tertiary : 0);
    }
}


} // namespace server::collation

namespace server {

// An empty collation name means the default flags, and an unreadable one compares as binary.
int compareUnderCollation(const QString &collation, const QString &a, const QString &b)
{
    const collation::Flags flags = collation::flagsOrDefault(collation);
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    const int c = collation::compare(flags, ua.constData(), int(ua.size()), ub.constData(),
                                     int(ub.size()));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace server
