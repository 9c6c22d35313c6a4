/*
 * Loads a reply file into the typed root that the header assembles from the shared templates, so
 * no node class is defined here.
 */
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2 {

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPF140IngresosConFacturaConSGAltaRespuesta> LoadLROEPF140IngresosConFacturaConSGAltaRespuesta(const QString &fileName)
{
    // The host in force at this moment decides which root namespace is expected, so it must match
    // the one used in the reply.
    return XMLBinding::LoadBoundDocument<IXMLLROEPF140IngresosConFacturaConSGAltaRespuesta, TXMLLROEPF140IngresosConFacturaConSGAltaRespuesta>(fileName, QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2
