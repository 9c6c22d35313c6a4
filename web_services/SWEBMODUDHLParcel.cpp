// TMDServiciosWeb: DHL Parcel over its REST service. A login gives the bearer token of the
// operation, which is not kept; every call to the carrier waits EsperaPeticionesDHLParcel
// first. Once the carrier has accepted a shipment the note records it before its label is
// stored and printed, so a label failure leaves no booked shipment the note does not know: it
// answers "Advertencia: " and its reason.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/net/EscritorJSON.h"
#include "platform/net/JsonOrdenado.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/StringList.h"

#include <QUrl>

#include <stdexcept>

namespace {

const QString kProveedorDHLParcel = QStringLiteral("DHLParcel");

void EsperarDHLParcel(int Milisegundos)
{
    if (Milisegundos > 0) Esperar(Milisegundos);
}

// The login's token (the reply's text without its quotes), or the failure text of the login.
bool TokenDHLParcel(TMDServiciosWeb &Modulo, const QString &CfgServicioWeb, QString &Token, QString &Error)
{
    TValorJSON login = TValorJSON::Objeto();
    login.Agregar(QStringLiteral("Username"), TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario")));
    login.Agregar(QStringLiteral("Password"), TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso")));
    EsperarDHLParcel(Modulo.EsperaPeticionesDHLParcel);
    const auto r = Modulo.PeticionPOST(TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLAutenticacion")),
                                       QString(), &login, QString());
    Token = QString(r->StringContent).remove(u'"').trimmed();
    if (r->StatusCode == 200 && !Token.isEmpty()) return true;
    Error = TMDServiciosWeb::TextoErrorRespuesta(*r);
    return false;
}

// The carrier's "Message", else the status and the reply's text.
QString ErrorDHLParcel(const TMDServiciosWeb_RespuestaServicioWeb &r)
{
    if (r.JSONContent && r.JSONContent->contains(QStringLiteral("Message")))
        return QStringLiteral("Error: ") + r.JSONContent->value(QStringLiteral("Message")).toVariant().toString();
    return TMDServiciosWeb::TextoErrorRespuesta(r);
}

} // namespace

void TMDServiciosWeb::ObtenerDatosEnvioDHLParcel(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Body)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioDHLParcel"))) {
        MDServiciosWebExt->ObtenerDatosEnvioDHLParcel(CfgEtiqueta, NumeroAlbaran, Body);
        return;
    }
    TStringList p;
    p.setText(CfgEtiqueta);
    auto parametro = [&](const char *clave) { return p.Values(QLatin1String(clave)); };
    TMDServiciosWeb_DatosExpedicion d;
    const QString nombre = parametro("NombreORazonSocial");
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, d, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);

    int bultos = d.Bultos();
    if (!parametro("NumeroBultos").isEmpty()) {
        bool ok = false;
        bultos = parametro("NumeroBultos").trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error(
                QStringLiteral("'%1' no es un número entero válido (NumeroBultos).").arg(parametro("NumeroBultos")).toStdString());
    }
    const double peso = parametro("Peso").isEmpty() ? d.Peso() : ConvertirTextoEnReal(parametro("Peso"), QString());
    QString portes = parametro("TipoPortes");
    if (portes.isEmpty()) portes = d.TipoPortes() == QLatin1String("Debidos") ? QStringLiteral("D") : QStringLiteral("P");
    QString cliente = parametro("CodigoCliente");
    if (cliente.isEmpty()) cliente = parametro("Customer");

    TValorJSON destinatario = TValorJSON::Objeto();
    destinatario.Agregar(QStringLiteral("Name"), d.Destinatario_Nombre());
    destinatario.Agregar(QStringLiteral("Address"), d.Destinatario_Direccion());
    destinatario.Agregar(QStringLiteral("City"), d.Destinatario_Poblacion());
    destinatario.Agregar(QStringLiteral("PostalCode"), d.Destinatario_CodigoPostal());
    destinatario.Agregar(QStringLiteral("Country"), d.Destinatario_CodigoPais());
    TValorJSON remitente = TValorJSON::Objeto();
    remitente.Agregar(QStringLiteral("Name"), d.Emisor_Nombre());
    remitente.Agregar(QStringLiteral("Address"), d.Emisor_Direccion());
    remitente.Agregar(QStringLiteral("City"), d.Emisor_Poblacion());
    remitente.Agregar(QStringLiteral("PostalCode"), d.Emisor_CodigoPostal());

    Body.Agregar(QStringLiteral("Customer"), cliente);
    Body.Agregar(QStringLiteral("Receiver"), destinatario);
    Body.Agregar(QStringLiteral("Sender"), remitente);
    Body.Agregar(QStringLiteral("Reference"), QString::number(NumeroAlbaran));
    Body.Agregar(QStringLiteral("Quantity"), bultos);
    Body.Agregar(QStringLiteral("Weight"), NumeroRealJSON(peso));
    Body.Agregar(QStringLiteral("CODExpenses"), portes);
    Body.Agregar(QStringLiteral("Incoterms"), parametro("Incoterms").isEmpty() ? d.Incoterms() : parametro("Incoterms"));
    Body.Agregar(QStringLiteral("Format"), parametro("TipoEtiqueta"));
}

void TMDServiciosWeb::GenerarExpedicionDHLParcel(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                 double, QString &Resultado)
{
    Resultado.clear();
    QString envio;
    QString etiqueta;
    try {
        TValorJSON cuerpo = TValorJSON::Objeto();
        ObtenerDatosEnvioDHLParcel(CfgEtiqueta, NumeroAlbaran, cuerpo);
        std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> respuesta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorDHLParcel,
                                              QStringLiteral("GenerarExpedicion_") + QString::number(NumeroAlbaran));
            GuardarLogEnvio(QString::fromUtf8(cuerpo.Escribir()));
            QString token;
            if (!TokenDHLParcel(*this, CfgServicioWeb, token, Resultado)) return;
            EsperarDHLParcel(EsperaPeticionesDHLParcel);
            respuesta = PeticionPOST(ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), token, &cuerpo, QString());
            if (respuesta->StatusCode != 200) {
                Resultado = ErrorDHLParcel(*respuesta);
                return;
            }
            GuardarLogRespuesta(respuesta->StringContent);
        }
        if (!respuesta->JSONContent) throw std::runtime_error("La respuesta de DHL Parcel no es un objeto JSON.");
        envio = respuesta->JSONContent->value(QStringLiteral("Tracking")).toVariant().toString();
        if (envio.isEmpty()) throw std::runtime_error("La respuesta de DHL Parcel no contiene el número de seguimiento.");
        etiqueta = respuesta->JSONContent->value(QStringLiteral("Label")).toString();
        // Booked: the note knows the shipment before its label is stored and printed.
        MarcarExpedicionCorrecta(NumeroAlbaran, envio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
        return;
    }
    if (etiqueta.isEmpty()) return;
    try {
        TStringList parametros;
        parametros.setText(CfgEtiqueta);
        const bool pdf = parametros.Values(QStringLiteral("TipoEtiqueta")) == QLatin1String("PDF");
        const auto contenido = QByteArray::fromBase64Encoding(etiqueta.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!contenido) throw std::runtime_error("La etiqueta recibida no está en Base64.");
        GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, pdf ? *contenido : LineasEtiquetaTexto(Cp1252::decode(*contenido)),
                                 QStringLiteral("Etiqueta-") + envio, QStringLiteral("EtiquetaDHLParcel"),
                                 pdf ? QStringLiteral("PDF") : QStringLiteral("TXT"));
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Advertencia: La expedición ") + envio + QStringLiteral(" está registrada pero su etiqueta no: ")
            + QString::fromStdString(e.what());
    }
}

void TMDServiciosWeb::EliminarExpedicionDHLParcel(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                  QString &Resultado)
{
    Resultado.clear();
    try {
        QString token;
        if (!TokenDHLParcel(*this, CfgServicioWeb, token, Resultado)) return;
        EsperarDHLParcel(EsperaPeticionesDHLParcel);
        const auto respuesta = PeticionGET(ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")) + QStringLiteral("?Year=0&Tracking=")
                                               + QString::fromLatin1(QUrl::toPercentEncoding(IdEnvio)) + QStringLiteral("&Action=DELETE"),
                                           token);
        if (respuesta->StatusCode != 200) {
            Resultado = ErrorDHLParcel(*respuesta);
            return;
        }
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}
