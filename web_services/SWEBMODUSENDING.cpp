// TMDServiciosWeb: Sending over its customer SOAP service. The booking sends the note's
// shipment text with entrada_expediciones and takes the expedition number from the reply; the
// label is a label-printer text (etiquetarExpedicionZPL) or a PDF downloaded from the address
// etiquetarExpedicionPDF gives. The cancellation calls cancelarExpedicion.
//
// Sending says yes to a shipment with "OK" as the first word of its reply (any case) followed
// by the expedition's number, and to a cancellation with "OK" as its reply's first word; any
// other reply is a refusal, answered "Error: " with Sending's text and nothing written.
//
// Once Sending has accepted the shipment the note records it before the label is fetched, so
// that a later failure leaves no booked shipment the note does not know: such a failure
// answers "Advertencia: " and its reason.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"
#include "web_services/SerSENDING.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StringList.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace {

const QString kProveedorSENDING = QStringLiteral("SENDING");

TStringList ParametrosSENDING(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

// One element of the shipment text, its value escaped as XML text.
QString ElementoSENDING(const char *Nombre, const QString &Valor)
{
    const QLatin1String nombre(Nombre);
    return u'<' + nombre + u'>' + Valor.toHtmlEscaped() + QStringLiteral("</") + nombre + u'>';
}

QStringList PalabrasSENDING(const QString &Respuesta)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return Respuesta.split(blancos, Qt::SkipEmptyParts);
}

// The expedition of an accepted booking ("OK 98765 grabada" is 98765); empty for any other
// reply.
QString ExpedicionAceptadaSENDING(const QString &Respuesta)
{
    const QStringList palabras = PalabrasSENDING(Respuesta);
    if (palabras.size() < 2 || palabras[0].toUpper() != QLatin1String("OK")) return QString();
    return palabras[1];
}

// A cancellation is accepted only by "OK" as written, alone or as the reply's first word.
bool CancelacionAceptadaSENDING(const QString &Respuesta)
{
    const QStringList palabras = PalabrasSENDING(Respuesta);
    return !palabras.isEmpty() && palabras[0] == QLatin1String("OK");
}

bool EnteroSENDING(const QString &Texto)
{
    if (Texto.isEmpty()) return false;
    for (const QChar c : Texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

void TMDServiciosWeb::ObtenerDatosEnvioSENDING(const QString &CfgEtiqueta, const QString &Usuario, int NumeroAlbaran, QString &Texto)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioSENDING"))) {
        MDServiciosWebExt->ObtenerDatosEnvioSENDING(CfgEtiqueta, Usuario, NumeroAlbaran, Texto);
        return;
    }
    const TStringList p = ParametrosSENDING(CfgEtiqueta);
    auto parametro = [&](const char *clave) { return p.Values(QLatin1String(clave)); };
    TMDServiciosWeb_DatosExpedicion d;
    const QString nombre = parametro("NombreORazonSocial");
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, d, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);
    const QString bultos = parametro("NumeroBultos");
    if (bultos.isEmpty() && d.Bultos() == 0) {
        Texto = QStringLiteral("Error: No se ha especificado la cantidad de Bultos.");
        return;
    }
    if (!bultos.isEmpty() && !EnteroSENDING(bultos)) {
        Texto = QStringLiteral("Error: '%1' no es un número de bultos válido.").arg(bultos);
        return;
    }
    QString kilos = parametro("Peso");
    double peso = 0;
    if (!kilos.isEmpty() && !LeerTextoComoReal(kilos, peso)) {
        Texto = QStringLiteral("Error: '%1' no es un peso válido.").arg(kilos);
        return;
    }
    // Sending's weight is a whole number: halves go to the even neighbour.
    if (kilos.isEmpty()) kilos = QString::number(static_cast<qlonglong>(std::nearbyint(d.Peso())));
    QString portes = parametro("TipoPortes");
    if (portes.isEmpty()) portes = d.TipoPortes() == QLatin1String("Debidos") ? QStringLiteral("D") : QStringLiteral("P");

    Texto = QStringLiteral("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><Expediciones><Expedicion>");
    Texto += ElementoSENDING("Fecha", FormatDateTime(QStringLiteral("dd/mm/yyyy"), TDateTime(d.FechaTransporte())));
    Texto += ElementoSENDING("ClienteRemitente", Usuario);
    Texto += ElementoSENDING("NombreRemitente", d.Emisor_Nombre().left(60));
    Texto += ElementoSENDING("DireccionRemitente", d.Emisor_Direccion().left(60));
    Texto += ElementoSENDING("CodigoPostalRemitente", d.Emisor_CodigoPostal().left(9));
    Texto += ElementoSENDING("PoblacionRemitente", d.Emisor_Poblacion().left(60));
    Texto += ElementoSENDING("NifRemitente", d.Emisor_CIF().left(16));
    Texto += ElementoSENDING("TelefonoContactoRemitente", d.Emisor_Telefono());
    Texto += ElementoSENDING("NombreDestinatario", d.Destinatario_Nombre());
    Texto += ElementoSENDING("DireccionDestinatario", d.Destinatario_Direccion());
    Texto += ElementoSENDING("CodigoPostalDestinatario", d.Destinatario_CodigoPostal().left(9));
    Texto += ElementoSENDING("PoblacionDestinatario", d.Destinatario_Poblacion());
    Texto += ElementoSENDING("PersonaContactoDestinatario", d.Destinatario_PersonaContacto());
    Texto += ElementoSENDING("TelefonoContactoDestinatario", d.Destinatario_Telefono());
    Texto += ElementoSENDING("ProductoServicio", parametro("TipoServicio"));
    Texto += ElementoSENDING("Bultos", bultos.isEmpty() ? QString::number(d.Bultos()) : bultos);
    Texto += ElementoSENDING("Kilos", kilos);
    Texto += ElementoSENDING("ReferenciaCliente", QString::number(NumeroAlbaran));
    Texto += ElementoSENDING("TipoPortes", portes);
    Texto += QStringLiteral("</Expedicion></Expediciones>]]>");
}

void TMDServiciosWeb::GenerarExpedicionSENDING(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran, double,
                                               QString &Resultado)
{
    Resultado.clear();
    const QString albaran = QString::number(NumeroAlbaran);
    const QString usuario = ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"));
    const QString clave = ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"));
    QString expedicion;
    bool registrada = false;
    try {
        QString texto;
        ObtenerDatosEnvioSENDING(CfgEtiqueta, usuario, NumeroAlbaran, texto);
        if (texto.startsWith(QLatin1String("Error:"))) {
            Resultado = texto;
            return;
        }
        HTTPRIO_SENDING.Codificacion = QStringLiteral("UTF-8");
        const auto puerto = GetWS_clientes(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), &HTTPRIO_SENDING);
        QString respuesta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorSENDING, QStringLiteral("GenerarExpedicion_") + albaran);
            respuesta = puerto->entrada_expediciones(usuario, texto, QStringLiteral("xml"), clave);
        }
        // A refusal (a schema error, "ERRORES …", a token refused) or a reply that names no
        // expedition books nothing and asks for no label.
        expedicion = ExpedicionAceptadaSENDING(respuesta);
        if (expedicion.isEmpty()) {
            Resultado = QStringLiteral("Error: ") + respuesta;
            return;
        }
        // Booked: the note knows the expedition before its label is fetched.
        MarcarExpedicionCorrecta(NumeroAlbaran, expedicion);
        registrada = true;

        const bool zpl = ParametrosSENDING(CfgEtiqueta).Values(QStringLiteral("TipoEtiqueta")) == QLatin1String("ZPL");
        QString etiqueta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorSENDING, QStringLiteral("GenerarEtiqueta_") + albaran);
            etiqueta = zpl ? puerto->etiquetarExpedicionZPL(usuario, expedicion)
                           : puerto->etiquetarExpedicionPDF(usuario, expedicion, usuario, clave);
        }
        if (etiqueta.trimmed().isEmpty()) throw std::runtime_error("Sending no ha devuelto la etiqueta.");
        const QString nombre = QStringLiteral("Etiqueta-") + expedicion;
        if (zpl)
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, LineasEtiquetaTexto(etiqueta), nombre,
                                     QStringLiteral("EtiquetaSENDING"), QStringLiteral("TXT"));
        else
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, DescargarEtiquetaPDF(etiqueta), nombre,
                                     QStringLiteral("EtiquetaSENDING"), QStringLiteral("PDF"));
    } catch (const std::exception &e) {
        const QString motivo = QString::fromStdString(e.what());
        Resultado = registrada ? AdvertenciaEtiquetas(expedicion, motivo) : QStringLiteral("Error: ") + motivo;
    }
}

void TMDServiciosWeb::EliminarExpedicionSENDING(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                QString &Resultado)
{
    Resultado.clear();
    try {
        const auto puerto = GetWS_clientes(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), &HTTPRIO_SENDING);
        QString respuesta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorSENDING,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran));
            respuesta = puerto->cancelarExpedicion(ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario")), IdEnvio,
                                                   ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso")));
        }
        if (!CancelacionAceptadaSENDING(respuesta)) {
            Resultado = QStringLiteral("Error: ") + respuesta;
            return;
        }
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}
