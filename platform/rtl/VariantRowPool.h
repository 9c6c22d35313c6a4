#pragma once
// Rows of variants kept for reuse. Results are read a window of rows at a time, and a window
// replaces the one before it: the rows a data set lets go hold the room the next window's rows
// need, and their texts the room of the next texts. A row given back keeps its room and its
// values (bytes and arrays are ended); a row taken holds values of a row read before, to be
// written over. The pool belongs to the thread and holds a bounded number of rows, so memory
// follows the largest windows and never grows with the rows read.
#include "platform/rtl/Variant.h"

#include <QList>

namespace VariantRowPool {

// A row to write `values` values over: one given back, with room for them, when there is one
// (its size and values are those it had), else a new empty row with that room.
QList<Variant> take(qsizetype values);

// A row no longer needed. Only a row that nothing else shares is kept.
void give(QList<Variant> &&row) noexcept;

} // namespace VariantRowPool
