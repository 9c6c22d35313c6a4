// The kernel's legible version of a palette colour.
#include "genew/dialogos/ColorLegible.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"

QColor ColorLegible(int Color)
{
    try {
        if (fGENEINIC) Color = fGENEINIC->GetBetterColor(Color);
    } catch (const std::exception &) {
        // without looks the colour stays
    }
    return QColorDeColor(Color);
}
