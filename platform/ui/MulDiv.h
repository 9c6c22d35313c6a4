#pragma once
// Number × Numerator / Denominator in one step, in 64 bits, rounded to the nearest integer
// (halves away from zero); -1 when the denominator is 0, as the platform's routine answers.
#include <cstdint>

inline int MulDiv(int Number, int Numerator, int Denominator)
{
    if (Denominator == 0)
        return -1;
    const std::int64_t producto = std::int64_t(Number) * Numerator;
    std::int64_t d = Denominator;
    std::int64_t p = producto;
    if (d < 0) {
        d = -d;
        p = -p;
    }
    const std::int64_t mitad = d / 2;
    return int(p >= 0 ? (p + mitad) / d : -((-p + mitad) / d));
}
