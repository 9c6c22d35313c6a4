// The thread's pool of rows: a stack of rows let go, bounded in number and in the room of each,
// so that an unusually wide row or a burst of rows is not kept.
#include "platform/rtl/VariantRowPool.h"

#include <vector>

namespace VariantRowPool {

namespace {

constexpr size_t kMaxRows = 4096;       // two windows of 1,000 rows and then some
constexpr qsizetype kMaxValues = 256;   // the room of a row kept

// Set once the thread's pool has ended: rows given back while the thread's objects end are let
// go, and rows taken then are new.
thread_local bool t_ended = false;

struct Pool
{
    std::vector<QList<Variant>> rows;
    ~Pool() { t_ended = true; }
};

std::vector<QList<Variant>> *rows()
{
    if (t_ended) return nullptr;
    thread_local Pool pool;
    return &pool.rows;
}

} // namespace

QList<Variant> take(qsizetype values)
{
    std::vector<QList<Variant>> *kept = rows();
    if (!kept || kept->empty()) {
        QList<Variant> row;
        row.reserve(values);
        return row;
    }
    QList<Variant> row = std::move(kept->back());
    kept->pop_back();
    if (row.capacity() < values) row.reserve(values);
    return row;
}

void give(QList<Variant> &&row) noexcept
{
    QList<Variant> taken = std::move(row);
    if (!taken.isDetached() || taken.capacity() == 0 || taken.capacity() > kMaxValues) return;
    std::vector<QList<Variant>> *kept = rows();
    if (!kept || kept->size() >= kMaxRows) return;
    // Texts stay (the next texts are written into them); bytes and arrays, which may be large,
    // are ended now.
    for (Variant &v : taken)
        if (v.type() == VarType::Bytes || v.type() == VarType::Array) v = Variant();
    try {
        kept->push_back(std::move(taken));
    } catch (...) {
    }
}

} // namespace VariantRowPool
