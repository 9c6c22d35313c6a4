// TbcUtilidades::EsCertificadoExpirado: the certificate test of the TicketBAI signer, seen
// from the other side.
#include "platform/comlib/bcTicketBAI.h"
#include "platform/comlib/bcUtilidades.h"

bool TbcUtilidades::EsCertificadoExpirado(const QString &HuellaDigital, TDateTime &FechaExpiracion)
{
    QString motivo;
    return !TbcTicketBAI().EsCertificadoTBAIValido(HuellaDigital, FechaExpiracion, motivo);
}
