// The reply report of the TicketBAI sending.
#include "fiscal/TBAIMODU.h"

#include "fiscal/InformeRespuestaServicio.h"

void TMDTicketBAI::MostrarInformeRespuesta(const QString &Respuesta)
{
    MostrarInformeServicio(Respuesta, QStringLiteral("Ticket BAI"), true);
}
