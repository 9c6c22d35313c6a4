#include "genew/nucleo/GeneinicColorAdaptado.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"

QColor ColorAdaptado(int Color, bool Fondo)
{
    int adaptado = Color;
    if (fGENEINIC) adaptado = Fondo ? fGENEINIC->GetStyleSystemColor(Color) : fGENEINIC->GetBetterColor(Color);
    if (adaptado == 0 && Color != 0) adaptado = Color;
    return QColorDeColor(adaptado);
}
