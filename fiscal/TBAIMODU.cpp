// TMDTicketBAI: the module in use and the series rule; sending and queueing, which this build
// does not offer, answer so.
#include "fiscal/TBAIMODU.h"

#include "fiscal/SeriesFiscales.h"
#include "genew/modulo/GeneinicExcepciones.h"

TMDTicketBAI *MDTicketBAI = nullptr;

TMDTicketBAI &ServicioTicketBAI()
{
    static TMDTicketBAI propio;
    return MDTicketBAI ? *MDTicketBAI : propio;
}

QString TMDTicketBAI::EnviarTicketBAI(int, const QString &)
{
    return RespuestaNoDisponible(QStringLiteral("TMDTicketBAI.EnviarTicketBAI"));
}

QString TMDTicketBAI::EncolarEnvioTicketBAI(int, const QString &)
{
    return RespuestaNoDisponible(QStringLiteral("TMDTicketBAI.EncolarEnvioTicketBAI"));
}

void TMDTicketBAI::MostrarInformeRespuesta(const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDTicketBAI.MostrarInformeRespuesta"));
}

bool TMDTicketBAI::SerieSujetaATicketBAI(const QString &FuncionSerie)
{
    return SerieSujetaAServicioFiscal(FuncionSerie);
}
