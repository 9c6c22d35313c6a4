#include "platform/db/NumericOrder.h"

#include "platform/db/DataSet.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

struct Key
{
    double Value;
    bool Null;
};

// As CompareValues orders two such values: null first, then by value.
int Compare(const Key &a, const Key &b)
{
    if (a.Null || b.Null) return a.Null == b.Null ? 0 : (a.Null ? -1 : 1);
    return a.Value < b.Value ? -1 : (a.Value > b.Value ? 1 : 0);
}

// Whether the double of a value orders it as CompareValues does: anything but a whole number
// beyond 2^53.
bool FitsDouble(const Variant &v)
{
    constexpr qint64 exactBound = qint64(1) << 53;
    return !v.isInteger() || (v.toInt64() <= exactBound && v.toInt64() >= -exactBound);
}

} // namespace

bool SortByNumericKeys(QList<TRecord *> &rows, std::span<const TNumericKeyPart> parts)
{
    const size_t width = parts.size();
    if (width == 0) return false;
    std::vector<Key> keys;
    keys.reserve(size_t(rows.size()) * width);
    for (const TRecord *rec : std::as_const(rows))
        for (const TNumericKeyPart &p : parts) {
            if (p.Column < 0 || p.Column >= rec->Values.size()) return false;
            const Variant &v = rec->Values.at(p.Column);
            if (v.isNullOrEmpty()) keys.push_back({0, true});
            else if (v.type() == VarType::Decimal || !FitsDouble(v)) return false; // digits a double key would lose
            else if (v.isNumeric() || v.isDateTime() || v.type() == VarType::Boolean) keys.push_back({v.toDouble(), false});
            else return false;
        }
    const auto before = [&](size_t a, size_t b) {
        const Key *x = &keys[a * width], *y = &keys[b * width];
        for (size_t i = 0; i < width; ++i) {
            int c = Compare(x[i], y[i]);
            if (parts[i].Descending) c = -c;
            if (c != 0) return c < 0;
        }
        return false;
    };
    std::vector<size_t> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), size_t(0));
    // Rows often come in the order asked for already: one pass tells.
    if (std::is_sorted(order.begin(), order.end(), before)) return true;
    std::stable_sort(order.begin(), order.end(), before);
    QList<TRecord *> sorted;
    sorted.reserve(rows.size());
    for (const size_t i : order) sorted.append(rows.at(qsizetype(i)));
    rows.swap(sorted);
    return true;
}
