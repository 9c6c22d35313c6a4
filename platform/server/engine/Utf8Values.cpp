// A text that is all ASCII (the usual codes, names and descriptions) is widened into the room
// of the text it replaces when that text is the variant's alone and has room for it; anything
// else is decoded into a new text.
#include "platform/server/engine/Utf8Values.h"

#include <QString>

namespace server {

void assignUtf8(Variant &into, const char *utf8, qsizetype bytes)
{
    // A text of plain ASCII goes into the room of the text it replaces when that room is the
    // variant's alone and large enough.
    QString *room = into.textRoom();
    if (room && bytes > 0 && room->isDetached() && room->capacity() >= bytes) {
        const auto *in = reinterpret_cast<const unsigned char *>(utf8);
        unsigned char any = 0;
        for (qsizetype i = 0; i < bytes; ++i) any |= in[i];
        if (any < 0x80) {
            room->resize(bytes);
            char16_t *out = reinterpret_cast<char16_t *>(room->data());
            for (qsizetype i = 0; i < bytes; ++i) out[i] = in[i];
            return;
        }
    }
    replaceValue(into, Variant(QString::fromUtf8(utf8, bytes)));
}

} // namespace server
