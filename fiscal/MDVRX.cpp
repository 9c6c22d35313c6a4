// TMDVRX: the module in use, the series rule and the reply reports.
#include "fiscal/MDVRX.h"

#include "fiscal/InformeRespuestaServicio.h"
#include "fiscal/SeriesFiscales.h"

TMDVRX *MDVRX = nullptr;

// The static object is built on the first call even when MDVRX is set, and MDVRX is looked up on
// each call, so a replacement takes effect at once.
TMDVRX &ServicioVRX()
{
    static TMDVRX propio;
    return MDVRX ? *MDVRX : propio;
}

void TMDVRX::MostrarInformeRespuesta(const QString &Respuesta)
{
    MostrarInformeServicio(Respuesta, QStringLiteral("VRX"), true);
}

bool TMDVRX::SerieSujetaAVRX(const QString &FuncionSerie)
{
    return SerieSujetaAServicioFiscal(FuncionSerie);
}

// Unlike MostrarInformeRespuesta, it keeps the "Recibido - ALTA" lines.
void TMDVRX::MostrarInformeRespuestaDeCA(const QString &Respuesta)
{
    MostrarInformeServicio(Respuesta, QStringLiteral("VRX"), false);
}
