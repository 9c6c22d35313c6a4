// TMDServiciosWeb: Dachser, in two ways of working. "DACHSER" writes the note's shipment file
// into a folder where the carrier's own program takes it. "DACHSER_SOAP" writes the same file,
// uploads it to the carrier's upload service, asks the result service for the integration's
// expedition and label, and deletes shipments through the deletion service.
//
// Once the result service has given the expedition, the note records it before its label is
// stored and printed, so that a later failure leaves no booked shipment the note does not
// know: such a failure answers "Advertencia: " and its reason. A failure after the upload was
// accepted says so, with the file and the upload's request.
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODU.h"
#include "web_services/SerDACHSEREliminar.h"
#include "web_services/SerDACHSEREtiqueta.h"
#include "web_services/SerDACHSERExpedicion.h"

#include "genew/rutinas/GenerutiProcesos.h"

#include <stdexcept>

namespace {

// Hands a note's shipment to the carrier as a CSV file, either by leaving it in a folder or by
// also uploading it and collecting the outcome. Both bookings write the file through
// EscribirExpedicionFichero with the same builder, ObtenerDatosEnvioDACHSER. The SOAP booking then
// runs in a fixed order, each step needing the previous one: upload, request number, pause, query,
// marking of the note, label. The unique number it records is the key its cancellation sends. Each
// service has its own address in the configuration and its own HTTPRIO object in the module.
const QString kProveedorDACHSER = QStringLiteral("DACHSER");
// Answer of both cancellations once the note has been cleared; its prefix makes it a warning, not
// an error.
const QString kCancelacionDACHSER =
    QStringLiteral("Advertencia:Expedición eliminada correctamente de la Base de Datos. Elimine la expedición desde el programa de DACHSER.");

// The line of a request the service refused.
QString LineaErrorDACHSER(const dachser::ResultadoOperacionVO &r)
{
    // Code 12 with the description "X" gives "Error: 12 X" and a line break.
    return QStringLiteral("Error: ") + QString::number(r.codigoResultado) + u' ' + r.descripcionResultado + QStringLiteral("\r\n");
}

// The account of every request of the services.
struct CuentaDACHSER
{
    // Read from the configuration at the start of each SOAP operation and copied into every
    // request, so the upload and the query that follows it use the same account.
    QString Usuario, Clave, ClienteEtiqueta;
    explicit CuentaDACHSER(const QString &CfgServicioWeb)
        : Usuario(TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"))),
          Clave(TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"))),
          ClienteEtiqueta(TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClienteEtiqueta")))
    {
    }
};

} // namespace

// Succeeds when the file is written and the note marked; the carrier gives no answer, so the note
// is marked with an empty shipment code.
void TMDServiciosWeb::GenerarExpedicionDACHSER(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran, double,
                                               QString &Resultado)
{
    Resultado.clear();
    // Kept outside the try block for the handler: it is still empty if writing the file failed,
    // and holds the path if the failure came when marking the note.
    QString ruta;
    try {
        ruta = EscribirExpedicionFichero(&TMDServiciosWeb::ObtenerDatosEnvioDACHSER, CfgEtiqueta,
                                         ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")).trimmed(), NumeroAlbaran,
                                         QStringLiteral(".csv"));
        MarcarExpedicionCorrecta(NumeroAlbaran, QString());
    } catch (const std::exception &e) {
        Resultado = ErrorExpedicionFichero(QString::fromStdString(e.what()), ruta);
    }
}

// Leaves Resultado empty on full success. A refusal by either service returns at once with the
// service's own line, and exceptions are sorted in the handler by how far the booking had got.
void TMDServiciosWeb::GenerarExpedicionDACHSER_SOAP(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                    double, QString &Resultado)
{
    Resultado.clear();
    const QString numero = QString::number(NumeroAlbaran);
    // These values, with registrada, record the progress for the handler: each is filled only when
    // its step has succeeded.
    QString ruta, idPeticion, numUnico;
    bool registrada = false;
    try {
        // The folder has its own key here, URLFichero, while the booking by folder alone reads it
        // from URL.
        ruta = EscribirExpedicionFichero(&TMDServiciosWeb::ObtenerDatosEnvioDACHSER, CfgEtiqueta,
                                         ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLFichero")).trimmed(), NumeroAlbaran,
                                         QStringLiteral(".csv"));
        const CuentaDACHSER cuenta(CfgServicioWeb);
        QString contenido;
        // The file is read back from disk, so what is uploaded is what was left in the folder.
        ArchivoEnBase64(ruta, contenido);
        dachser::DatosCargarFicheroExpedicionesVO carga;
        carga.usuario = cuenta.Usuario;
        carga.password = cuenta.Clave;
        carga.clienteEtiqueta = cuenta.ClienteEtiqueta;
        carga.nombreFichero = ruta;
        carga.fichero = contenido;
        // The encoding is set on the shared HTTPRIO object before the port is obtained over it, so
        // that it is in place for the call.
        HTTPRIO_DACHSER.Codificacion = QStringLiteral("utf-8");
        const auto puertoCarga =
            GetCargarFicheroExpedicionesWSPortType(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLExpedicion")), &HTTPRIO_DACHSER);
        // Declared outside the block because the reply is read after the log context has ended.
        dachser::ResultadoCargarFicheroExpedicionesVO subida;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorDACHSER, QStringLiteral("GenerarExpedidion_") + numero,
                                              {cuenta.Clave});
            subida = puertoCarga->cargarFicheroExpediciones({}, carga);
        }
        // Zero means the file was taken; any other code ends the booking before a result is asked
        // for.
        if (subida.resultadoOperacion.codigoResultado != 0) {
            Resultado = LineaErrorDACHSER(subida.resultadoOperacion);
            return;
        }
        // From here on the carrier has the file, and a failure that raises must mention this
        // number.
        idPeticion = subida.idPeticion;

        dachser::DatosObtencionIntegracionVO consulta;
        consulta.usuario = cuenta.Usuario;
        consulta.password = cuenta.Clave;
        consulta.clienteEtiqueta = cuenta.ClienteEtiqueta;
        consulta.idPeticion = idPeticion;
        HTTPRIO_DACHSEREtiqueta.Codificacion = QStringLiteral("utf-8");
        const auto puertoResultado =
            GetObtencionResultadosWSPortType(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLEtiqueta")), &HTTPRIO_DACHSEREtiqueta);
        dachser::ResultadoObtencionIntegracionVO integracion;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorDACHSER, QStringLiteral("PedirEtiqueta_") + numero,
                                              {cuenta.Clave});
            // The upload answers only with a request number, and its outcome is fetched
            // separately; the pause gives the carrier time to process the file. The query is made
            // once, with no second attempt.
            Esperar(EsperaResultadoDACHSER);
            integracion = puertoResultado->consultaIntegracion({}, consulta);
        }
        if (integracion.resultadoOperacion.codigoResultado != 0) {
            Resultado = LineaErrorDACHSER(integracion.resultadoOperacion);
            return;
        }
        // The lists are tested before first() is used on them, and the unique number is required
        // because the cancellation depends on it. An incomplete reply leaves the note unmarked.
        if (integracion.expediciones.isEmpty() || integracion.etiquetas.isEmpty()
            || integracion.expediciones.first().numUnico.trimmed().isEmpty()) {
            Resultado = QStringLiteral("Error: Respuesta incompleta del transportista");
            return;
        }
        // Refers to an element of integracion, which must not be changed while this is in use.
        const dachser::ExpedicionWSVO &expedicion = integracion.expediciones.first();
        numUnico = expedicion.numUnico;
        // Booked: the note knows the shipment before its label is stored and printed.
        MarcarExpedicionCorrecta(NumeroAlbaran, numUnico, &expedicion.numExpedicion);
        // Has to come after the marking and before the label work: it decides whether the handler
        // answers with a warning or an error.
        registrada = true;
        // Only the first label is used. Strict decoding rejects a damaged text instead of giving a
        // broken PDF.
        const auto pdf = QByteArray::fromBase64Encoding(integracion.etiquetas.first().trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
        if (!pdf) throw std::runtime_error("La etiqueta recibida no está en Base64.");
        GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, *pdf, QStringLiteral("Etiqueta-") + numUnico,
                                 QStringLiteral("EtiquetaDACHSER"), QStringLiteral("PDF"), QStringLiteral("EtiquetaDACHSER-") + numUnico);
    } catch (const std::exception &e) {
        const QString motivo = QString::fromStdString(e.what());
        // The most advanced state is tested first. Marked note: warning with the shipment's
        // number. File accepted but note not marked: error with the path and the request number,
        // so the user can find the upload. Otherwise: error with whatever path there is.
        if (registrada) Resultado = AdvertenciaEtiquetas(numUnico, motivo);
        else if (!idPeticion.isEmpty())
            Resultado = ErrorExpedicionFichero(motivo + QStringLiteral(" DACHSER aceptó el fichero con la petición ") + idPeticion + u'.', ruta);
        else Resultado = ErrorExpedicionFichero(motivo, ruta);
    }
}

// Works on the note alone, so the configuration parameter has no name. Resultado is not cleared
// first because both paths assign it.
void TMDServiciosWeb::EliminarExpedicionDACHSER(const QString &IdEnvio, const QString &, int NumeroAlbaran, QString &Resultado)
{
    try {
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio, false);
        Resultado = kCancelacionDACHSER;
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}

// The carrier is asked first and the note cleared afterwards; a refusal or a failed call therefore
// leaves the note with its shipment, and the cancellation can be tried again.
void TMDServiciosWeb::EliminarExpedicionDACHSER_SOAP(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                     QString &Resultado)
{
    Resultado.clear();
    try {
        const CuentaDACHSER cuenta(CfgServicioWeb);
        dachser::DatosEliminarExpedicionDTO baja;
        baja.usuario = cuenta.Usuario;
        baja.password = cuenta.Clave;
        baja.clienteEtiqueta = cuenta.ClienteEtiqueta;
        // The unique number that the SOAP booking recorded on the note.
        baja.numUnico = IdEnvio;
        HTTPRIO_DACHSEREliminar.Codificacion = QStringLiteral("utf-8");
        const auto puerto = GetEliminarExpedicionWSPortType(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLEliminarExpedicion")),
                                                            &HTTPRIO_DACHSEREliminar);
        dachser::ResultadoEliminarExpedicionDTO r;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorDACHSER,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran), {cuenta.Clave});
            r = puerto->eliminarExpedicion({}, baja);
        }
        // As in the booking, only zero counts as accepted.
        if (r.resultadoOperacion.codigoResultado != 0) {
            Resultado = LineaErrorDACHSER(r.resultadoOperacion);
            return;
        }
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio, false);
        Resultado = kCancelacionDACHSER;
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}
