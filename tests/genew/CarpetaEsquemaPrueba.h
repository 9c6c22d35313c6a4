#pragma once
// The project's schema folder, where DATABASE.TXT and its companions are kept.
#include "../support/CarpetaFuentesPrueba.h"

inline QString CarpetaEsquema()
{
    return CarpetaFuentes() + QStringLiteral("/schema");
}
