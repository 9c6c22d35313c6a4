// TMDServiciosWeb: MRW. The booking request is filled from the note's shipment data, its label
// configuration, its packing list and the recipient's notification; the booking fetches the
// label as PDF or as ZPL text, stores it in BLOBTAB and prints it; the cancellation clears the
// note. Every call carries the account's AuthInfo header.
//
// Once the carrier has accepted a booking the note records the shipment before its label is
// asked for, so that a failure with the label leaves no booked shipment the note does not
// know: such a failure, or a label the carrier refuses, answers "Advertencia: " and its reason.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUBultos.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"
#include "web_services/SerMRW.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StringList.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

const QString kProveedorMRW = QStringLiteral("MRW");

// Loads a configuration of "name=value" lines so that its entries can be read by name with Values.
TStringList LineasMRW(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

// Creates the client of the service and gives it the account header before handing it over, so
// callers can go straight to their request. AuthInfo is filled by position: the five values must
// keep the order of its fields.
std::unique_ptr<mrw::MRWEnvioSoap> PuertoMRW(TMDServiciosWeb &Modulo, const QString &CfgServicioWeb)
{
    const auto valor = [&](const char *clave) { return TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QLatin1String(clave)); };
    auto puerto = GetMRWEnvioSoap(false, valor("URL"), &Modulo.HTTPRIO_MRW);
    puerto->EnviarCabecera(
        mrw::AuthInfo{valor("CodigoFranquicia"), valor("CodigoAbonado"), valor("CodigoDepartamento"), valor("Usuario"), valor("ClaveAcceso")});
    return puerto;
}

QString MensajeMRW(const std::exception &e)
{
    return QString::fromStdString(e.what());
}

} // namespace

// Leaves at most one notification in the list. An unknown channel, or a channel whose address or
// number is empty, gives an empty list and no error.
void TMDServiciosWeb::ObtenerNotificacionesMRW(const QString &Canal, const QString &Tipo, const QString &Email, const QString &Telefono,
                                               QList<mrw::NotificacionRequest> &Notificaciones)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerNotificacionesMRW"))) {
        if (!MDServiciosWebExt) throw ENoDisponible(QStringLiteral("TMDServiciosWebExt.ObtenerNotificacionesMRW"));
        MDServiciosWebExt->ObtenerNotificacionesMRW(Canal, Tipo, Email, Telefono, Notificaciones);
        return;
    }
    // Cleared before the choice of channel, because the last branch returns early and must not
    // leave earlier entries behind.
    Notificaciones.clear();
    QString destino;
    // Channel "1" uses only the first address of a list separated by semicolons: "a;b" gives "a".
    // Channel "2" takes the telephone as it stands.
    if (Canal == QLatin1String("1") && !Email.isEmpty()) destino = Email.section(u';', 0, 0);
    else if (Canal == QLatin1String("2") && !Telefono.isEmpty()) destino = Telefono;
    else return;
    Notificaciones.append(mrw::NotificacionRequest{Canal, Tipo, destino});
}

void TMDServiciosWeb::ObtenerListaBultosMRW(int NumeroAlbaran, QList<mrw::BultoRequest> &Bultos)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerListaBultosMRW"))) {
        if (!MDServiciosWebExt) throw ENoDisponible(QStringLiteral("TMDServiciosWebExt.ObtenerListaBultosMRW"));
        MDServiciosWebExt->ObtenerListaBultosMRW(NumeroAlbaran, Bultos);
        return;
    }
    // Filled apart and assigned at the end: if reading the packing list fails, the caller's list
    // keeps its content, and on success it is replaced, not extended.
    QList<mrw::BultoRequest> bultos;
    for (const TBultoPackingList &p : LeerBultosPackingList(NumeroAlbaran)) {
        // BultoRequest is filled by position, with the third measure first, then the first and the
        // second. Putting them in their natural order would swap the dimensions of the package.
        const auto m = MedidasBulto(p.Medidas);
        bultos.append(mrw::BultoRequest{m[2], m[0], m[1], p.Referencia, FormatFloat(QString(), p.Peso)});
    }
    Bultos = bultos;
}

// Turns the note and its label configuration into the booking request. The request is assembled in
// a local object and handed to Envio in the last line, so an exception on the way leaves no
// half-filled request.
void TMDServiciosWeb::ObtenerDatosEnvioMRW(const QString &CfgEtiqueta, int NumeroAlbaran, mrw::TransmEnvio &Envio)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioMRW"))) {
        if (!MDServiciosWebExt) throw ENoDisponible(QStringLiteral("TMDServiciosWebExt.ObtenerDatosEnvioMRW"));
        MDServiciosWebExt->ObtenerDatosEnvioMRW(CfgEtiqueta, NumeroAlbaran, Envio);
        return;
    }
    const TStringList etiqueta = LineasMRW(CfgEtiqueta);
    TMDServiciosWeb_DatosExpedicion datos;
    const QString nombre = etiqueta.Values(QStringLiteral("NombreORazonSocial"));
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, datos, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);

    mrw::TransmEnvioRequest r;
    mrw::DatosDestinatarioRequest entrega;
    entrega.Direccion = mrw::DireccionRequest{datos.Destinatario_Direccion(), datos.Destinatario_CodigoPostal(), datos.Destinatario_Poblacion()};
    entrega.Nif = datos.Destinatario_CIF();
    entrega.Nombre = datos.Destinatario_Nombre();
    entrega.Telefono = datos.Destinatario_Telefono();
    entrega.ALaAtencionDe = datos.Destinatario_PersonaContacto();
    r.DatosEntrega = entrega;

    mrw::DatosServicioRequest servicio;
    // Capital MM is the month; in a Qt format mm would be the minutes. 10 May 2024 is sent as
    // 10/05/2024.
    servicio.Fecha = DateTimeToQDateTime(datos.FechaTransporte()).toString(QStringLiteral("dd/MM/yyyy"));
    servicio.Referencia = QString::number(NumeroAlbaran);
    const QString codigo = etiqueta.Values(QStringLiteral("TipoServicio"));
    servicio.CodigoServicio = codigo;
    // Frecuencia is sent only with these two service codes. They are compared as text, so the
    // leading zeros count: "5" or "800" would not match.
    if (codigo == QLatin1String("0005") || codigo == QLatin1String("0800")) servicio.Frecuencia = etiqueta.Values(QStringLiteral("Frecuencia"));
    // The breakdown by package is sent only for an exact "SI". The total count and weight set
    // below come from the note in both cases, not from the packing list.
    if (etiqueta.Values(QStringLiteral("DesgloseBultos")) == QLatin1String("SI")) {
        QList<mrw::BultoRequest> bultos;
        ObtenerListaBultosMRW(NumeroAlbaran, bultos);
        servicio.Bultos = bultos;
    }
    servicio.NumeroBultos = QString::number(datos.Bultos());
    servicio.Peso = FormatFloat(QString(), datos.Peso());
    const QString canal = etiqueta.Values(QStringLiteral("CanalNotificacion"));
    const QString tipo = etiqueta.Values(QStringLiteral("TipoNotificacion"));
    // A notification needs both its channel and its type; with only one of them configured, none
    // is requested.
    if (!canal.isEmpty() && !tipo.isEmpty()) {
        QList<mrw::NotificacionRequest> notificaciones;
        ObtenerNotificacionesMRW(canal, tipo, datos.Destinatario_Email(), datos.Destinatario_Telefono(), notificaciones);
        servicio.Notificaciones = notificaciones;
    }
    r.DatosServicio = servicio;
    Envio.request = r;
}

// Books first, records the shipment on the note, and only then asks for the label. The two try
// blocks mark the border: the first answers "Error: ", the second a warning, because by then the
// shipment exists.
void TMDServiciosWeb::GenerarExpedicionMRW(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran, double,
                                           QString &Resultado)
{
    Resultado.clear();
    const QString tipoEtiqueta = LineasMRW(CfgEtiqueta).Values(QStringLiteral("TipoEtiqueta"));
    QString envio;
    try {
        mrw::TransmEnvio peticion;
        ObtenerDatosEnvioMRW(CfgEtiqueta, NumeroAlbaran, peticion);
        mrw::TransmEnvioResponse2 respuesta;
        {
            // The inner block limits the log context to the booking call. As log is declared after
            // puerto, it is destroyed first, also when the call throws.
            const auto puerto = PuertoMRW(*this, CfgServicioWeb);
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorMRW,
                                              QStringLiteral("GenerarExpedicion_") + QString::number(NumeroAlbaran));
            respuesta = puerto->TransmEnvio(peticion);
        }
        // Only "1", ignoring surrounding blanks, is an acceptance. An empty Estado is therefore a
        // refusal too.
        if (respuesta.Estado.trimmed() != QLatin1String("1")) {
            Resultado = QStringLiteral("Error: ") + respuesta.Mensaje;
            return;
        }
        envio = respuesta.NumeroEnvio.trimmed();
        // An acceptance without a shipment number cannot be recorded or have its label requested,
        // so it is answered as an error.
        if (envio.isEmpty()) {
            Resultado = QStringLiteral("Error: Respuesta incompleta del transportista: NumeroEnvio");
            return;
        }
        // Booked: the note knows the shipment before its label is asked for.
        const QString sinEtiquetas;
        MarcarExpedicionCorrecta(NumeroAlbaran, envio, &sinEtiquetas);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + MensajeMRW(e);
        return;
    }
    // Common start of the warnings below: the caller learns the shipment number together with the
    // reason the label is missing.
    const QString aviso = QStringLiteral("Advertencia: La expedición ") + envio + QStringLiteral(" está registrada pero su etiqueta no: ");
    try {
        mrw::EtiquetaEnvioRequest p;
        p.NumeroEnvio = envio;
        if (tipoEtiqueta == QLatin1String("ZPL")) p.TipoEtiquetaEnvio = QStringLiteral("3");
        // A new port is created for the label, and PuertoMRW gives it its own AuthInfo header. The
        // temporary lives until the whole statement ends, so it outlasts the call.
        const mrw::EtiquetaEnvioResponse etiqueta = PuertoMRW(*this, CfgServicioWeb)->EtiquetaEnvio(p);
        if (etiqueta.Estado.trimmed() != QLatin1String("1")) {
            Resultado = aviso + etiqueta.Mensaje;
            return;
        }
        // Only an exact "PDF" reads EtiquetaFile; other values of TipoEtiqueta take the text
        // branch and read EtiquetaFileZpl.
        if (tipoEtiqueta == QLatin1String("PDF")) {
            const auto pdf = QByteArray::fromBase64Encoding(etiqueta.EtiquetaFile.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // An empty EtiquetaFile decodes without error to zero bytes, so emptiness needs its
            // own test to keep a blank label from being stored and printed.
            if (!pdf || pdf.decoded.isEmpty()) throw std::runtime_error("Respuesta incompleta del transportista: EtiquetaFile");
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, *pdf, QStringLiteral("Etiqueta-") + envio, QStringLiteral("EtiquetaMRw"),
                                     QStringLiteral("PDF"));
        } else {
            // Brings the line ends to "\r\n" whatever the carrier used and drops a final break:
            // "^XA\n^XZ\n" splits into three pieces, loses the empty last one and is stored as
            // "^XA\r\n^XZ".
            QStringList lineas = etiqueta.EtiquetaFileZpl.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, Cp1252::encode(lineas.join(QStringLiteral("\r\n"))),
                                     QStringLiteral("Etiqueta-") + envio, QStringLiteral("EtiquetaMRW"), QStringLiteral("TXT"));
        }
    } catch (const std::exception &e) {
        Resultado = aviso + MensajeMRW(e);
    }
}

// The shipment is cancelled at the carrier before the note is cleared. If the carrier refuses or
// the call throws, AnularExpedicionAlbaran is not reached and the note keeps its shipment.
void TMDServiciosWeb::EliminarExpedicionMRW(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran, QString &Resultado)
{
    Resultado.clear();
    try {
        mrw::CancelarEnvioRequest p;
        p.NumeroEnvioOriginal = IdEnvio;
        mrw::CancelarEnvioResponse2 respuesta;
        {
            // As in the booking, the log context ends with this block, before the reply is judged
            // and the note is changed.
            const auto puerto = PuertoMRW(*this, CfgServicioWeb);
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorMRW,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran));
            respuesta = puerto->CancelarEnvio(p);
        }
        if (respuesta.Estado.trimmed() != QLatin1String("1")) {
            Resultado = QStringLiteral("Error: ") + respuesta.Mensaje;
            return;
        }
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + MensajeMRW(e);
    }
}
