#pragma once
// Texts of result rows written over the values of rows read before. A window of rows is read
// into the rows of a window let go (VariantRowPool): a text value there that nothing else
// shares lends its room to the new text, so reading a text that fits allocates nothing.
#include "platform/rtl/Variant.h"

#include <new>
#include <utility>

namespace server {

// `into` becomes the text of the `bytes` bytes of UTF-8 at `utf8`, as QString::fromUtf8 reads
// them; its earlier value is no longer needed.
void assignUtf8(Variant &into, const char *utf8, qsizetype bytes);

// When `previous` is a text equal to the `bytes` bytes of UTF-8 at `utf8`, `into` shares it
// (no room taken, none decoded) and the answer is true; otherwise nothing changes.
bool shareUtf8(Variant &into, const char *utf8, qsizetype bytes, const Variant &previous);

// `into` takes `value` over, its earlier value ended first: the variant's constructor and
// destructor, which handle numbers without a call, instead of its assignment.
inline void replaceValue(Variant &into, Variant &&value) noexcept
{
    into.~Variant();
    new (&into) Variant(std::move(value));
}

} // namespace server
