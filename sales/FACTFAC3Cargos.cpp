// TfFACTFAC3: the charges of a delivery note.
#include "sales/FACTFAC3Cargos.h"

#include "platform/db/DataSet.h"
#include "sales/FACTFAC3Campos.h"

facturacion::CargoAlbaran facturacion::CargoDe(const TDataSet *Albaran)
{
    // The note's columns, their places kept from one note to the next.
    thread_local PosicionesLiterales posiciones;
    const auto real = [&](const char *campo) { return posiciones.Real(Albaran, campo); };
    CargoAlbaran cargo;
    cargo.Importe = real("ImporteEmbalaje")
        + (posiciones.Texto(Albaran, "TipoPortes") == QLatin1String("En Factura") ? real("ImportePortes") : 0) + real("Seguros")
        + real("Fletes");
    cargo.PorcentajeIVA = real("PorcentajeIVAPortes");
    cargo.PorcentajeRgo = real("PorcentajeRgoPortes");
    return cargo;
}
