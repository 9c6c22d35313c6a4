// TMDOdette::ImportarMensajeXML: XML delivery schedules.
#include "edi/ODETMODU.h"

#include "edi/ODETMODX.h"
#include "genew/modulo/GeneinicExcepciones.h"

QString TMDOdette::ImportarMensajeXML(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                     const QString &CodigoCliente)
{
    if (MetodoExtImplementado(QStringLiteral("ImportarMensajeXML")))
        return MDOdetteExt->ImportarMensajeXML(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    throw ENoDisponible(QStringLiteral("TMDOdette.ImportarMensajeXML"));
}
