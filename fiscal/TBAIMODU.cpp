// TMDTicketBAI: the module in use, the queueing of the sending and the series rule.
#include "fiscal/TBAIMODU.h"

#include "fiscal/SeriesFiscales.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "platform/db/Field.h"
#include "sales/Factmodu.h"

TMDTicketBAI *MDTicketBAI = nullptr;

// MDTicketBAI is consulted on each call, so setting or clearing it switches the module from the
// next call on. Nothing here deletes the object it points to.
TMDTicketBAI &ServicioTicketBAI()
{
    static TMDTicketBAI propio;
    return MDTicketBAI ? *MDTicketBAI : propio;
}

QString TMDTicketBAI::EncolarEnvioTicketBAI(int NumeroFactura, const QString &Accion)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.InsertarComando");
    // The queue instance is optional: without the invoicing module, its parameters or the field,
    // an empty instance is passed and the command is still inserted.
    const TField *campo = MDFacturacion && MDFacturacion->Parametros
                            ? MDFacturacion->Parametros->FindField(QStringLiteral("IdInstanciaQMAsync"))
                            : nullptr;
    const QString instancia = campo ? campo->AsString().trimmed() : QString();
    // The arguments travel as "name=value" lines, for example "NumeroFactura=125" and
    // "Accion=Enviar". An empty return value means only that the command was queued, not that the
    // invoice was sent.
    const QString id = modulo.InsertarComando(QStringLiteral("Funcion"), QStringLiteral("MDFacturacion.EnviarTicketBAI"),
                                              QStringLiteral("NumeroFactura=") + QString::number(NumeroFactura) + QStringLiteral("\r\n")
                                                  + QStringLiteral("Accion=") + Accion,
                                              QStringLiteral("MDFacturacion.EnviarTicketBAI_Async"), QString(), QString(), instancia);
    // InsertarComando reports failure through the identifier itself; its text is replaced by a
    // message naming the invoice.
    if (id.startsWith(QLatin1String("Error"))) return QStringLiteral("Error: No se ha podido encolar el envío de la factura ") + QString::number(NumeroFactura);
    return QString();
}

bool TMDTicketBAI::SerieSujetaATicketBAI(const QString &FuncionSerie)
{
    return SerieSujetaAServicioFiscal(FuncionSerie);
}
