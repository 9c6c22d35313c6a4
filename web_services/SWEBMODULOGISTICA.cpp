// TMDServiciosWeb: LOGISTICA, a REST service that takes one JSON document per POST and answers
// one JSON object. Each request proves its origin with a checksum, the SHA-1 of a text that
// ends with the access key; the key itself is never sent.
//
// A reply says yes only with a ResultOK of true (a boolean or the text "true", any case): false,
// null, an empty text, 0 or any other value is a refusal, answered "Error: " with its ErrorCode
// and MsgKO. Under an accepted reply each expedition is booked only when its own ResultOK, if
// present, is true and its ExpeditionId is not empty; the refused ones are named in the answer.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/net/JsonOrdenado.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <QDateTime>

#include <stdexcept>

namespace {

// Derives from std::runtime_error so that the std::exception handlers of
// GenerarExpedicionLOGISTICA and EliminarExpedicionLOGISTICA turn it into an "Error: " text for
// the caller.
class ELogistica : public std::runtime_error
{
public:
    // toStdString writes UTF-8 and Mensaje reads what() back as UTF-8, so the accents of the
    // Spanish texts survive the trip. Both ends must keep the same encoding.
    explicit ELogistica(const QString &Mensaje) : std::runtime_error(Mensaje.toStdString()) {}
};

QString Mensaje(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// The weight typed on the note's label configuration: with a single kind of mark, "," or "."
// is the decimal point (2.5 and 2,5 are two and a half); with both, the regional reading
// ("1.234,5"). Text that is not a number weighs 0.
double LeerPeso(const QString &Texto)
{
    // "2,5" has only commas, and just one, so it becomes "2.5" and is read with a decimal point.
    // "1.234" takes the same path and weighs 1.234, not 1234. "12" has no mark, "1.234,5" has both
    // kinds and "1.234.567" repeats one, so these three get the regional reading.
    const QString t = Texto.trimmed();
    const bool punto = t.contains(u'.'), coma = t.contains(u',');
    if (punto != coma && t.count(punto ? u'.' : u',') == 1)
        return ConvertirTextoEnReal(QString(t).replace(u',', u'.'), QStringLiteral("PuntoDecimal"));
    return ConvertirTextoEnReal(t, QString());
}

// The pickup moment as 2024-05-10T09:30:00.000: the transport date with the transport time.
QString FechaRecogida(double Fecha, double Hora)
{
    // A TDateTime counts days, with the time of day as its fraction: the date comes from Fecha
    // alone and the time from Hora alone. The milliseconds are decoded because DecodeTime returns
    // them, but the text ends in a fixed ".000", so 09:30:15.750 is sent as 09:30:15.000.
    int anio = 0, mes = 0, dia = 0, h = 0, m = 0, s = 0, ms = 0;
    DecodeDate(TDateTime(Fecha), anio, mes, dia);
    DecodeTime(TDateTime(Hora), h, m, s, ms);
    return QStringLiteral("%1-%2-%3T%4:%5:%6.000")
        .arg(anio, 4, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(dia, 2, 10, QLatin1Char('0'))
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

// Joins the parts in this order and without separators, then digests them. For provider "AB" with
// 3 packages a booking digests "AB31" followed by the key, and a cancellation digests "AB02"
// followed by the key. Another order or an added separator gives another digest.
QString Checksum(const QString &Usuario, const QString &Medio, const QString &Tipo, const QString &Clave)
{
    QString resultado;
    TMDServiciosWeb::CalcularSHA1(Usuario + Medio + Tipo + Clave, resultado);
    return resultado;
}

// Returns a reference to the member instead of a copy, so the caller must keep the reply alive
// while it uses the result. A missing member throws, and the message names it.
const TValorJSON &Requerido(const TValorJSON &Objeto, const QString &Nombre)
{
    const TValorJSON *valor = Objeto.Miembro(Nombre);
    if (!valor) throw ELogistica(QStringLiteral("No se encuentra el miembro JSON \"%1\" en la respuesta.").arg(Nombre));
    return *valor;
}

// Compares the value's text, so a boolean true and the text "TRUE" both pass. Nothing is trimmed:
// " true" with a leading space is a refusal, and so is 1.
bool EsVerdadero(const TValorJSON &Valor)
{
    return Valor.Texto().toLower() == QLatin1String("true");
}

QByteArray Base64(const TValorJSON &Valor)
{
    // Decoding is strict: a character outside the Base64 alphabet, a line break included, ends in
    // the exception instead of being skipped and yielding a damaged label. An empty text is valid
    // Base64 and gives an empty label.
    const auto decodificado =
        QByteArray::fromBase64Encoding(Valor.Texto().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado) throw ELogistica(QStringLiteral("La etiqueta recibida no está codificada en Base64."));
    return *decodificado;
}

} // namespace

// Adds the members Header and Expeditions to Peticion, which the caller hands over as an empty
// JSON object. Bad configuration values throw here, before anything has been sent.
void TMDServiciosWeb::ObtenerDatosEnvioLOGISTICA(const QString &CfgEtiqueta, const QString &ProviderCode, const QString &Clave,
                                                 int NumeroAlbaran, TValorJSON &Peticion)
{
    // An extension that declares this method takes over the whole construction, including the
    // checksum; none of the code below runs then.
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioLOGISTICA"))) {
        if (!MDServiciosWebExt) throw std::runtime_error("MDServiciosWebExt");
        MDServiciosWebExt->ObtenerDatosEnvioLOGISTICA(CfgEtiqueta, ProviderCode, Clave, NumeroAlbaran, Peticion);
        return;
    }
    TStringList etiqueta;
    etiqueta.setText(CfgEtiqueta);
    const QString nombre = etiqueta.Values(QStringLiteral("NombreORazonSocial"));
    TMDServiciosWeb_DatosExpedicion datos;
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, datos,
                                  nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);

    const QString tipoServicio = etiqueta.Values(QStringLiteral("TipoServicio")).trimmed();
    bool ok = false;
    // An empty TipoServicio fails the conversion too, so the service type is mandatory in the
    // label configuration.
    const qint64 schedule = tipoServicio.toLongLong(&ok);
    if (!ok) throw ELogistica(QStringLiteral("El tipo de servicio \"%1\" no es un número.").arg(tipoServicio));
    const QString numeroBultos = etiqueta.Values(QStringLiteral("NumeroBultos")).trimmed();
    // The note's package count is only the default. A NumeroBultos of "3" replaces it, while "3,5"
    // throws instead of falling back to the note's count.
    qint64 paquetes = datos.Bultos();
    if (!numeroBultos.isEmpty()) {
        paquetes = numeroBultos.toLongLong(&ok);
        if (!ok) throw ELogistica(QStringLiteral("El número de bultos \"%1\" no es un número entero.").arg(numeroBultos));
    }
    QString portes = etiqueta.Values(QStringLiteral("TipoPortes"));
    // A TipoPortes in the configuration is sent as typed. Without one, "Debidos" on the note gives
    // "D" and any other value gives "P".
    if (portes.isEmpty()) portes = datos.TipoPortes() == QLatin1String("Debidos") ? QStringLiteral("D") : QStringLiteral("P");
    const QString peso = etiqueta.Values(QStringLiteral("Peso"));

    // The checksum digests the packages sent, so that the carrier checks what it receives.
    TValorJSON cabecera = TValorJSON::Objeto();
    cabecera.Agregar(QStringLiteral("ProviderCode"), ProviderCode);
    // The "1" digested here is the RequestType added just below, and paquetes is also the Packages
    // value of the expedition. A change to one of these must be made in both places, or the
    // checksum no longer describes the request.
    cabecera.Agregar(QStringLiteral("CheckSum"), Checksum(ProviderCode, QString::number(paquetes), QStringLiteral("1"), Clave));
    cabecera.Agregar(QStringLiteral("RequestType"), 1);
    cabecera.Agregar(QStringLiteral("NeedLabels"), true);

    TValorJSON destino = TValorJSON::Objeto();
    destino.Agregar(QStringLiteral("ExternalCode"), QString::number(datos.Destinatario_CodigoCliente()));
    destino.Agregar(QStringLiteral("CIF"), datos.Destinatario_CIF());
    destino.Agregar(QStringLiteral("Name"), datos.Destinatario_Nombre());
    destino.Agregar(QStringLiteral("CP"), datos.Destinatario_CodigoPostal());
    destino.Agregar(QStringLiteral("Town"), datos.Destinatario_Poblacion());
    destino.Agregar(QStringLiteral("Address"), datos.Destinatario_Direccion());
    destino.Agregar(QStringLiteral("Country"), datos.Destinatario_CodigoPais());

    TValorJSON expedicion = TValorJSON::Objeto();
    expedicion.Agregar(QStringLiteral("ClientDestination"), destino);
    expedicion.Agregar(QStringLiteral("PickupDate"), FechaRecogida(datos.FechaTransporte(), datos.HoraTransporte()));
    expedicion.Agregar(QStringLiteral("Schedule"), schedule);
    expedicion.Agregar(QStringLiteral("PortType"), portes);
    expedicion.Agregar(QStringLiteral("Packages"), paquetes);
    expedicion.Agregar(QStringLiteral("Reference"), QString::number(NumeroAlbaran));
    // Only an empty Peso falls back to the note's weight. A text that is present but unreadable
    // goes through LeerPeso and is sent as 0.
    expedicion.Agregar(QStringLiteral("Kilos"), NumeroRealJSON(peso.isEmpty() ? datos.Peso() : LeerPeso(peso)));
    expedicion.Agregar(QStringLiteral("Material"), 1);

    Peticion.Agregar(QStringLiteral("Header"), cabecera);
    // One note makes one expedition, yet it travels inside a list; GenerarExpedicionLOGISTICA
    // likewise reads the reply as a list of any length.
    Peticion.Agregar(QStringLiteral("Expeditions"), TValorJSON::Lista().Agregar(expedicion));
}

namespace {

// Posts the document to the carrier; its reply, which must be a JSON object.
TValorJSON Enviar(TMDServiciosWeb &Modulo, const QString &URL, const TValorJSON &Documento)
{
    const auto respuesta = Modulo.PeticionPOST(URL, QString(), &Documento, QString());
    // A StatusCode of -1 is handled as an exchange without a usable reply, with its reason in
    // MsgError. Other HTTP states are not judged here: a 500 whose body is a JSON object is
    // returned, and its ResultOK decides.
    if (respuesta->StatusCode == -1) throw ELogistica(respuesta->MsgError);
    TValorJSON valor = LeerJSONOrdenado(respuesta->StringContent.toUtf8());
    if (valor.Tipo() != TValorJSON::TTipo::Objeto)
        throw ELogistica(QStringLiteral("La respuesta del transportista no es un objeto JSON (estado HTTP %1).")
                             .arg(respuesta->StatusCode));
    return valor;
}

// "ErrorCode-MsgKO" of a refused request.
QString Rechazo(const TValorJSON &Respuesta)
{
    // An ErrorCode of 12 with the MsgKO "CP" gives "12-CP". If either member is missing Requerido
    // throws, and the caller then reports the missing member in place of the refusal.
    return Requerido(Respuesta, QStringLiteral("ErrorCode")).Texto() + u'-' + Requerido(Respuesta, QStringLiteral("MsgKO")).Texto();
}

// An expedition of the reply that its own ResultOK refuses.
bool RechazadaPorSuResultado(const TValorJSON &Expedicion)
{
    // An absent ResultOK is not a refusal: the expedition goes on to the check of its
    // ExpeditionId.
    const TValorJSON *ok = Expedicion.Miembro(QStringLiteral("ResultOK"));
    return ok && !EsVerdadero(*ok);
}

// What the carrier says of a refused expedition: its MsgKO, or which one it is without it.
QString MotivoRechazo(const TValorJSON &Expedicion, size_t Posicion)
{
    const TValorJSON *msg = Expedicion.Miembro(QStringLiteral("MsgKO"));
    const QString texto = msg ? msg->Texto().trimmed() : QString();
    if (!texto.isEmpty()) return texto;
    // Posicion counts from 0 and the text from 1, so the first element of the reply is named "la
    // expedición 1".
    return QStringLiteral("la expedición %1 no tiene identificador").arg(Posicion + 1);
}

const QString kRechazadas = QStringLiteral("Expediciones rechazadas por el transportista: ");

// What is kept of an accepted expedition until its label is stored. The joint label of the whole
// reply uses the same type. While ConEtiqueta is false, Etiqueta holds nothing to store.
struct EtiquetaLogistica
{
    QString IdExpedicion;
    bool ConEtiqueta = false;
    QByteArray Etiqueta;
};

} // namespace

// Works in two phases. Up to the recording of the shipments, an exception ends in "Error: ". After
// that the shipments exist, so label failures and refused expeditions only produce "Advertencia:
// ". An empty Resultado means complete success.
void TMDServiciosWeb::GenerarExpedicionLOGISTICA(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                 double, QString &Resultado)
{
    Resultado.clear();
    // These three live outside the try block because the label phase after it still needs them.
    std::vector<EtiquetaLogistica> expediciones;
    QStringList rechazadas;
    EtiquetaLogistica todas;
    try {
        const QString usuario = ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"));
        TValorJSON documento = TValorJSON::Objeto();
        // The request is built before the log is switched on, so an error in the note's data
        // leaves no active log behind.
        ObtenerDatosEnvioLOGISTICA(CfgEtiqueta, usuario, ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso")),
                                   NumeroAlbaran, documento);
        ActivarLog(CfgServicioWeb, QStringLiteral("LOGISTICA"), QStringLiteral("GenerarExpedicion_") + QString::number(NumeroAlbaran));
        TValorJSON respuesta;
        try {
            // The request is logged before it is sent, so its file exists even when the connection
            // fails. If the log file cannot be written, the exception stops the booking before the
            // carrier hears of it.
            GuardarLogEnvio(QString::fromLatin1(documento.Escribir()));
            respuesta = Enviar(*this, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), documento);
            GuardarLogRespuesta(QString::fromLatin1(respuesta.Escribir()));
        } catch (...) {
            // The log state belongs to the module, not to this call. It must be cleared on the
            // failing path too, or the next exchange would be logged under this operation's name.
            DesactivarLog();
            throw;
        }
        DesactivarLog();

        if (!EsVerdadero(Requerido(respuesta, QStringLiteral("ResultOK")))) {
            Resultado = QStringLiteral("Error: ") + Rechazo(respuesta);
            // A refused request may also list its expeditions. The MsgKO of each one refused by
            // its own ResultOK is appended, as in "Error: 12-CP, " and then that message.
            if (const TValorJSON *lista = respuesta.Miembro(QStringLiteral("Expeditions")))
                for (const TValorJSON &e : lista->Elementos())
                    if (RechazadaPorSuResultado(e)) Resultado += QStringLiteral(", ") + Requerido(e, QStringLiteral("MsgKO")).Texto();
            return;
        }
        // The whole reply is read before anything is written: a reply that lacks a member
        // changes nothing.
        const std::vector<TValorJSON> &elementos = Requerido(respuesta, QStringLiteral("Expeditions")).Elementos();
        // Runs by index because MotivoRechazo needs the position to name an expedition that came
        // without a message.
        for (size_t n = 0; n < elementos.size(); ++n) {
            const TValorJSON &e = elementos[n];
            if (RechazadaPorSuResultado(e)) {
                rechazadas << MotivoRechazo(e, n);
                continue;
            }
            EtiquetaLogistica x;
            x.IdExpedicion = Requerido(e, QStringLiteral("ExpeditionId")).Texto().trimmed();
            // The shipment is recorded on the note under this identifier, so a blank one is
            // treated as a refusal even if ResultOK was true.
            if (x.IdExpedicion.isEmpty()) {
                rechazadas << MotivoRechazo(e, n);
                continue;
            }
            // ContentLabelOK must be present in an accepted expedition, but ContentLabel is
            // demanded only when it is true. A missing member or bad Base64 throws here, while
            // nothing has been recorded yet.
            x.ConEtiqueta = EsVerdadero(Requerido(e, QStringLiteral("ContentLabelOK")));
            if (x.ConEtiqueta) x.Etiqueta = Base64(Requerido(e, QStringLiteral("ContentLabel")));
            expediciones.push_back(x);
        }
        // With no accepted expedition there is nothing to record. The answer gives the carrier's
        // reasons if some were refused, or says that the list came empty.
        if (expediciones.empty()) {
            Resultado = QStringLiteral("Error: ")
                + (rechazadas.isEmpty() ? QStringLiteral("La respuesta del transportista no contiene ninguna expedición.")
                                        : kRechazadas + rechazadas.join(QStringLiteral("; ")));
            return;
        }
        // Unlike ContentLabelOK, this member is optional: without it there is simply no joint
        // label.
        if (const TValorJSON *ok = respuesta.Miembro(QStringLiteral("ContentAllLabelsOK")); ok && EsVerdadero(*ok)) {
            todas.ConEtiqueta = true;
            // The joint label has no identifier of its own and borrows that of the last accepted
            // expedition for its file name.
            todas.IdExpedicion = expediciones.empty() ? QString() : expediciones.back().IdExpedicion;
            todas.Etiqueta = Base64(Requerido(respuesta, QStringLiteral("ContentAllLabels")));
        }
        // Accepted: the shipment is recorded before its labels, so that a label that fails
        // leaves no shipment unknown to the note.
        for (const EtiquetaLogistica &x : expediciones) MarcarExpedicionCorrecta(NumeroAlbaran, x.IdExpedicion);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + Mensaje(e);
        return;
    }
    QStringList fallos;
    // Catches the failure of each label separately, so that one that cannot be stored or printed
    // does not keep the following ones from being tried.
    auto guardar = [&](const EtiquetaLogistica &x, int n) {
        if (!x.ConEtiqueta) return;
        try {
            // The number keeps the names apart. With expeditions A1 and A2 they are "0Etiqueta-A1"
            // and "1Etiqueta-A2", and the joint label, numbered with the count, is "2Etiqueta-A2"
            // and does not replace the second.
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, x.Etiqueta,
                                     QString::number(n) + QStringLiteral("Etiqueta-") + x.IdExpedicion,
                                     QStringLiteral("EtiquetaLOGISTICA") + QString::number(n), QStringLiteral("PDF"));
        } catch (const std::exception &e) {
            fallos << Mensaje(e);
        }
    };
    for (size_t n = 0; n < expediciones.size(); ++n) guardar(expediciones[n], int(n));
    // Without a joint label todas still has ConEtiqueta false, and the call returns at once.
    guardar(todas, int(expediciones.size()));
    QStringList avisos;
    if (!rechazadas.isEmpty()) avisos << kRechazadas + rechazadas.join(QStringLiteral("; ")) + u'.';
    if (!fallos.isEmpty())
        avisos << QStringLiteral("La expedición se ha creado pero no se han podido guardar o imprimir sus etiquetas: ")
                + fallos.join(QStringLiteral("; "));
    // Refusals and label failures can occur together, so both sentences go into a single warning.
    if (!avisos.isEmpty()) Resultado = QStringLiteral("Advertencia: ") + avisos.join(u' ');
}

// Asks the carrier to cancel first and touches the note only after its yes. A refusal, a failed
// connection or an unreadable reply leaves the note as it was and fills Resultado.
void TMDServiciosWeb::EliminarExpedicionLOGISTICA(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                  QString &Resultado)
{
    Resultado.clear();
    try {
        const QString usuario = ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"));
        TValorJSON cabecera = TValorJSON::Objeto();
        cabecera.Agregar(QStringLiteral("ProviderCode"), usuario);
        // A cancellation carries no packages, so "0" takes their place in the digest, and "2" must
        // match the RequestType added next.
        cabecera.Agregar(QStringLiteral("CheckSum"), Checksum(usuario, QStringLiteral("0"), QStringLiteral("2"),
                                                             ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"))));
        cabecera.Agregar(QStringLiteral("RequestType"), 2);
        TValorJSON expedicion = TValorJSON::Objeto();
        expedicion.Agregar(QStringLiteral("ExpeditionId"), IdEnvio);
        TValorJSON documento = TValorJSON::Objeto();
        documento.Agregar(QStringLiteral("Header"), cabecera);
        documento.Agregar(QStringLiteral("Expeditions"), TValorJSON::Lista().Agregar(expedicion));
        const TValorJSON respuesta = Enviar(*this, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), documento);
        if (!EsVerdadero(Requerido(respuesta, QStringLiteral("ResultOK")))) {
            Resultado = QStringLiteral("Error: ") + Rechazo(respuesta);
            return;
        }
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + Mensaje(e);
    }
}
