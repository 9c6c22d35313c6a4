#pragma once
// Rounding and number formatting: every amount, price and quantity is rounded here, half away
// from zero with a small bias (0.5000001) that absorbs the representation error of decimal
// fractions, so 1.005 rounds to 1.01 and -1.005 to -1.01.
//
// The rounding routines work in extended precision (long double, 64-bit mantissa on x86-64).
#include <QString>

// The value rounded to a whole number, half away from zero: the magnitude plus 0.5000001,
// truncated, and the sign put back (2.5 → 3, -2.5 → -3, 0.49999995 → 1, 0.4999998 → 0).
// A magnitude beyond the 64-bit integers (or not a number) is rounded from its integer part and
// fraction instead, where exactly one half stays down.
long double RedondearEntero(long double valor);

// The value rounded to `decimales` decimals (0 or fewer round to a whole number). When the
// scaled value overflows, the value comes back unchanged.
double RedondearDecimales(int decimales, long double valor);

// The value rounded to a multiple of the step (7 to 5 → 5, 7.5 to 5 → 10); a step of 0 leaves
// the value unchanged.
long double RedondearAMultiplo(long double valor, long double paso);

// True when the magnitude is at most 0.00001 (in extended precision: the double nearest to
// 0.00001 lies just above it and is not zero).
bool EsCero(double valor);

// The value when it is a finite number, else the substitute.
double SustituirValorNoFinito(double valor, double sustituto);

// The value written with display mask `mascara` (0 to 5) of the kernel's PlantillasNumericas,
// with the regional separators; an empty mask gives the general number format, and an
// infinite or undefined value is written as 0.
QString FormatearNumero(int mascara, long double valor);
