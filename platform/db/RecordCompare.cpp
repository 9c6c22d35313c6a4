#include "platform/db/RecordCompare.h"

namespace {

bool IsNumberLike(const Variant &v)
{
    return v.isNumeric() || v.isDateTime() || v.type() == VarType::Boolean;
}

int CompareTexts(const QString &a, const QString &b, bool caseInsensitive)
{
    const int ci = QString::compare(a, b, Qt::CaseInsensitive);
    if (ci != 0 || caseInsensitive) return ci < 0 ? -1 : (ci > 0 ? 1 : 0);
    // same letters: lower case first, as a dictionary orders them
    for (int i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (a[i].isLower() && b[i].isUpper()) return -1;
        if (a[i].isUpper() && b[i].isLower()) return 1;
        return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// Wildcard match with one back-tracking point per "%": linear in practice, never exponential.
bool LikeMatch(const QString &t, const QString &p)
{
    int ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '%') {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && (p[pi] == '_' || p[pi] == t[ti])) {
            ++ti;
            ++pi;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '%') ++pi;
    return pi == p.size();
}

} // namespace

int CompareValues(const Variant &a, const Variant &b, bool caseInsensitive)
{
    const bool an = a.isNullOrEmpty(), bn = b.isNullOrEmpty();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (a.isNumeric() && b.isNumeric()) return CompareNumbers(a, b);
    if (IsNumberLike(a) && IsNumberLike(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type() == VarType::Bytes || b.type() == VarType::Bytes) {
        const QByteArray x = a.toBytes(), y = b.toBytes();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return CompareTexts(a.toString(), b.toString(), caseInsensitive);
}

bool MatchesLike(const QString &text, const QString &pattern, bool caseInsensitive)
{
    if (caseInsensitive) return LikeMatch(text.toLower(), pattern.toLower());
    return LikeMatch(text, pattern);
}
