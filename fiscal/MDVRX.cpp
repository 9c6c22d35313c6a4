// TMDVRX: the module in use, the series rule; the operations this build does not offer yet
// answer so.
#include "fiscal/MDVRX.h"

#include "fiscal/SeriesFiscales.h"
#include "genew/modulo/GeneinicExcepciones.h"

TMDVRX *MDVRX = nullptr;

TMDVRX &ServicioVRX()
{
    static TMDVRX propio;
    return MDVRX ? *MDVRX : propio;
}

void TMDVRX::MostrarInformeRespuesta(const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDVRX.MostrarInformeRespuesta"));
}

bool TMDVRX::SerieSujetaAVRX(const QString &FuncionSerie)
{
    return SerieSujetaAServicioFiscal(FuncionSerie);
}

void TMDVRX::EnviarDocumentoDeCA(int, const QString &, QString &Respuesta)
{
    Respuesta = RespuestaNoDisponible(QStringLiteral("TMDVRX.EnviarDocumentoDeCA"));
}

void TMDVRX::MostrarInformeRespuestaDeCA(const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDVRX.MostrarInformeRespuestaDeCA"));
}
