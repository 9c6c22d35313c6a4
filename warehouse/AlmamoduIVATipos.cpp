// The VAT and surcharge rates of a VAT type, guarded against types without an entry.
#include "warehouse/AlmamoduIVATipos.h"

#include "genew/modulo/Genemodu.h"

#include <iterator>

namespace almacen {

namespace {

template<std::size_t N>
double Entrada(const double (&tabla)[N], int tipo)
{
    if (tipo < 0 || static_cast<std::size_t>(tipo) >= N) return 0;
    return tabla[tipo];
}

} // namespace

double PorcentajeIVATipo(int tipo)
{
    return ModuloDatos ? Entrada(ModuloDatos->PorcentajeIVA, tipo) : 0;
}

double PorcentajeRgoTipo(int tipo)
{
    return ModuloDatos ? Entrada(ModuloDatos->PorcentajeRgo, tipo) : 0;
}

} // namespace almacen
