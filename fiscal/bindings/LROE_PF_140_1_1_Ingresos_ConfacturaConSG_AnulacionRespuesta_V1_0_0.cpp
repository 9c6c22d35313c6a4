/*
 * Opens a saved cancellation reply as a typed tree, whose classes are all instances of the shared
 * templates named in the header.
 */
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0 {

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPF140IngresosConFacturaConSGAnulacionRespuesta> LoadLROEPF140IngresosConFacturaConSGAnulacionRespuesta(const QString &fileName)
{
    // Root name and namespace go in with the file name, since they are what the loaded root is
    // held against.
    return XMLBinding::LoadBoundDocument<IXMLLROEPF140IngresosConFacturaConSGAnulacionRespuesta, TXMLLROEPF140IngresosConFacturaConSGAnulacionRespuesta>(
        fileName, QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0
