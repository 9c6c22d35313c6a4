/*
 * Turns a reply file into the typed tree set up by the header's aliases: the entry function hands
 * the shared loader the file name, the expected root name and the namespace, and does no parsing
 * of its own.
 */
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1 {

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasConSGAltaRespuesta> LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(const QString &fileName)
{
    return XMLBinding::LoadBoundDocument<IXMLLROEPJ240FacturasEmitidasConSGAltaRespuesta, TXMLLROEPJ240FacturasEmitidasConSGAltaRespuesta>(fileName, QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1
