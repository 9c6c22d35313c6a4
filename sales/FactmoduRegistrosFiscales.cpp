// TMDFacturacion: invoices written under the rules of the fiscal reporting services.
#include "sales/Factmodu.h"

#include "genew/modulo/GeneinicExcepciones.h"

QString TMDFacturacion::GenerarFacturaTicketBAI(int, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.GenerarFacturaTicketBAI"));
}

QString TMDFacturacion::GenerarFacturaVRX(int, const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.GenerarFacturaVRX"));
}
