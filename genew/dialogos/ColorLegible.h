#pragma once
// A colour of the system's palette (a Delphi colour number: clRed, clNavy …) as the kernel's
// current look shows it legibly; without the kernel or its looks, the colour itself.
#include <QColor>

QColor ColorLegible(int Color);

constexpr int clNavy = 0x800000;
constexpr int clRed = 0x0000FF;
constexpr int clFuchsia = 0xFF00FF;
