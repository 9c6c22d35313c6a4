// A text that is all ASCII (the usual codes, names and descriptions) is widened into the room
// of the text it replaces when that text is the variant's alone and has room for it; anything
// else is decoded into a new text.
#include "platform/server/engine/Utf8Values.h"

#include <QString>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace server {

namespace {

// Whether the `bytes` bytes at `in` are all ASCII, read eight at a time (the last eight
// again when they overlap the ones before).
bool allAscii(const char *in, qsizetype bytes)
{
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    if (bytes < 8) {
        unsigned any = 0;
        for (qsizetype i = 0; i < bytes; ++i) any |= static_cast<unsigned char>(in[i]);
        return any < 0x80;
    }
    quint64 any = 0, word;
    for (qsizetype i = 0; i + 8 <= bytes; i += 8) {
        std::memcpy(&word, in + i, 8);
        any |= word;
    }
    std::memcpy(&word, in + bytes - 8, 8);
    return ((any | word) & kHighBits) == 0;
}

// Widens `bytes` ASCII bytes into UTF-16: eight at a time where the processor has SSE2 (the
// last eight again when they overlap the ones before), one by one otherwise.
void widen(char16_t *out, const char *in, qsizetype bytes)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    if (bytes >= 8) {
        const __m128i zero = _mm_setzero_si128();
        const auto eight = [&](qsizetype at) {
            const __m128i narrow = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in + at));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), _mm_unpacklo_epi8(narrow, zero));
        };
        for (; i + 8 <= bytes; i += 8) eight(i);
        if (i < bytes) eight(bytes - 8);
        return;
    }
#endif
    for (; i < bytes; ++i) out[i] = char16_t(static_cast<unsigned char>(in[i]));
}

} // namespace

void assignUtf8(Variant &into, const char *utf8, qsizetype bytes)
{
    // A text of plain ASCII goes into the room of the text it replaces when that room is the
    // variant's alone and large enough.
    QString *room = into.textRoom();
    if (room && bytes > 0 && room->isDetached() && room->capacity() >= bytes && allAscii(utf8, bytes)) {
        room->resize(bytes);
        widen(reinterpret_cast<char16_t *>(room->data()), utf8, bytes);
        return;
    }
    replaceValue(into, Variant(QString::fromUtf8(utf8, bytes)));
}

bool shareUtf8(Variant &into, const char *utf8, qsizetype bytes, const Variant &previous)
{
    const QString *text = previous.textHeld();
    if (!text || text->size() != bytes) return false;
    // Compared byte for byte from the end, which tells codes and numbered texts of one length
    // apart at once, and inline: every text read is compared, equal or not. Bytes beyond ASCII
    // read that way are not the text they decode to, so those are read anew.
    const char16_t *chars = reinterpret_cast<const char16_t *>(text->constData());
    for (qsizetype i = bytes; i-- > 0;)
        if (chars[i] != char16_t(static_cast<unsigned char>(utf8[i]))) return false;
    if (!allAscii(utf8, bytes)) return false;
    const QString *held = into.textHeld();
    if (!held || held->constData() != text->constData()) into = previous;
    return true;
}

} // namespace server
