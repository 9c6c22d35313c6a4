// TMDCompras: the states of material requests: a request's overall state follows its lines,
// and a line whose order line goes returns to "Cursada".
#include "purchasing/CCommodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "purchasing/CcommodX.h"

// Works out the request's EstadoGlobal from the states of its lines and saves it in the request's
// row. Order 0 is not special here, but request 0 and an unopened table answer true as nothing to
// do, while a request that is not found answers false. When the extension implements the method,
// its answer replaces all of this.
bool TMDCompras::AsignaEstadoSolicitudMaterial(int NumeroSolicitud)
{
    if (TMDComprasExt::MetodoExtImplementado(QStringLiteral("AsignaEstadoSolicitudMaterial")) && MDComprasExt)
        return MDComprasExt->AsignaEstadoSolicitudMaterial(NumeroSolicitud);
    if (NumeroSolicitud == 0 || !AbrirEIniciarTabla(Solimat)) return true;
    if (!Solimat->FindKey({Variant(NumeroSolicitud)})) return false;
    const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Estado FROM LSOLIMAT WHERE NumeroSolicitud = ") + QString::number(NumeroSolicitud),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // The lines could not be read, so the state saved before stays.
    if (respuesta.startsWith(QLatin1String("Error"))) return true;
    bool cursada = false, denegada = false;
    for (const QString &estado : respuesta.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        cursada = cursada || estado.trimmed() == QLatin1String("Cursada");
        denegada = denegada || estado.trimmed() == QLatin1String("Denegada");
    }
    // "Cursada" on one line outweighs the rest, then "Denegada": lines Aceptada, Denegada and
    // Cursada give "Cursada". A request without lines ends as "Aceptada".
    const QString estado = cursada ? QStringLiteral("Cursada") : denegada ? QStringLiteral("Denegada") : QStringLiteral("Aceptada");
    try {
        Solimat->Edit();
        Solimat->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(estado);
        Solimat->Post();
    } catch (const std::exception &) {
        Solimat->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡ El estado del Solicitud no ha sido asignado !"));
        return false;
    }
    return true;
}

// Puts a request line back to "Cursada" and cuts its link to the order line. A missing line
// answers true; only a failed save answers false.
bool TMDCompras::AsignaEstadoCursadaLSolicitud(int NumeroSolicitud, int Linea)
{
    if (NumeroSolicitud == 0 || !AbrirEIniciarTabla(LSolimat)) return true;
    if (!LSolimat->FindKey({Variant(NumeroSolicitud), Variant(Linea)})) return true;
    try {
        LSolimat->Edit();
        LSolimat->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Cursada"));
        // State and link are saved in the same Post, so the line is not left "Cursada" and still
        // pointing to an order.
        LSolimat->FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(0);
        LSolimat->FieldByName(QStringLiteral("LineaPedido"))->SetAsInteger(0);
        LSolimat->Post();
    } catch (const std::exception &) {
        LSolimat->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡ El estado de la linea de solicitud no ha sido asignado !"));
        return false;
    }
    return true;
}
