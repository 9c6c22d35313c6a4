#pragma once
// A colour of the system (blue-green-red number) as the active look shows it: a text colour
// through the kernel's better colour of the look, a background through the look's system
// colour. Without a kernel, or when the look gives none, the colour stays as it is.
#include <QColor>

QColor ColorAdaptado(int Color, bool Fondo = false);
