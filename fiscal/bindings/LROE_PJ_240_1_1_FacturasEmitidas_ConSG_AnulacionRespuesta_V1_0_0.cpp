/*
 * Opens a cancellation reply through the shared loader; its root is the shared reply template
 * filled in with cancellation records, so no node class has to be defined here, only the root name
 * and namespace supplied.
 */
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0 {

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasConSGAnulacionRespuesta> LoadLROEPJ240FacturasEmitidasConSGAnulacionRespuesta(const QString &fileName)
{
    return XMLBinding::LoadBoundDocument<IXMLLROEPJ240FacturasEmitidasConSGAnulacionRespuesta, TXMLLROEPJ240FacturasEmitidasConSGAnulacionRespuesta>(
        fileName, QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0
