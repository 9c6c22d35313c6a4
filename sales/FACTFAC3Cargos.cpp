// TfFACTFAC3: the charges of a delivery note.
#include "sales/FACTFAC3Cargos.h"

#include "genew/rutinas/GenerutiCampos.h"
#include "platform/db/DataSet.h"

facturacion::CargoAlbaran facturacion::CargoDe(const TDataSet *Albaran)
{
    CargoAlbaran cargo;
    cargo.Importe = RealCampoSiExiste(Albaran, QStringLiteral("ImporteEmbalaje"))
        + (TextoCampoSiExiste(Albaran, QStringLiteral("TipoPortes")) == QLatin1String("En Factura")
               ? RealCampoSiExiste(Albaran, QStringLiteral("ImportePortes"))
               : 0)
        + RealCampoSiExiste(Albaran, QStringLiteral("Seguros")) + RealCampoSiExiste(Albaran, QStringLiteral("Fletes"));
    cargo.PorcentajeIVA = RealCampoSiExiste(Albaran, QStringLiteral("PorcentajeIVAPortes"));
    cargo.PorcentajeRgo = RealCampoSiExiste(Albaran, QStringLiteral("PorcentajeRgoPortes"));
    return cargo;
}
