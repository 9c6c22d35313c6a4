// TMDOdette::ImportarMensajeNexMart: NexMart orders.
#include "edi/ODETMODU.h"

#include "edi/ODETMODX.h"
#include "genew/modulo/GeneinicExcepciones.h"

QString TMDOdette::ImportarMensajeNexMart(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                         const QString &CodigoCliente)
{
    if (MetodoExtImplementado(QStringLiteral("ImportarMensajeNexMart")))
        return MDOdetteExt->ImportarMensajeNexMart(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    throw ENoDisponible(QStringLiteral("TMDOdette.ImportarMensajeNexMart"));
}
