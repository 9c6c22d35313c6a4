/*
 * Forwards currency codes to the data module, remembering those answered true and asking again
 * otherwise.
 */
#include "genew/modulo/AvisoMonedas.h"

#include "genew/modulo/Genemodu.h"

void TAvisoMonedas::Avisar(int CodigoMoneda)
{
    if (!ModuloDatos || m_avisadas.contains(CodigoMoneda)) return;
    if (ModuloDatos->AvisarMonedaInexistente(CodigoMoneda)) m_avisadas.insert(CodigoMoneda);
}
