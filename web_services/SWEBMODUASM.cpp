// TMDServiciosWeb: ASM over its B2B SOAP service, which takes and returns whole XML documents.
// The booking writes the note's document, sends it with GrabaServicios and reads the shipment
// code, its identifiers and its labels (Base64) from the reply; the cancellation sends a small
// document with Anula. Values are escaped as XML, so any name keeps the document well formed.
//
// Once ASM has accepted the booking the note records the shipment before its labels are stored
// and printed, so that a later failure leaves no booked shipment the note does not know: such a
// failure answers "Advertencia: " and its reason.
#include "web_services/PuertoSOAP.h"
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"
#include "web_services/SerASM.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StringList.h"

#include <stdexcept>

namespace {

// Turns a delivery note into an XML booking document, sends it and unpacks the reply, and cancels
// a booking with a short document of its own. ObtenerDatosEnvioASM builds the text and
// GenerarExpedicionASM sends it; the reply is a tree of TNodoASM whose first child is the
// shipment, and LeerResultadoASM decides whether that shipment was refused. The code stored on the
// note at booking is what the cancellation later sends back as codigo. Both operations touch the
// note only after the reply has been checked, and both report failures as text in Resultado.
const QString kProveedorASM = QStringLiteral("ASM");
const QString kFinLineaASM = QStringLiteral("\r\n");

// Splits the label configuration into its "Key=value" lines so that Values can look a key up; a
// key that is not there reads as empty, which the callers treat as "use the note's own data or the
// default".
TStringList ParametrosASM(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

// Escapes the ampersand, the angle brackets and the double quote, but not the apostrophe, so
// attributes built with it must stay inside double quotes, as they are in the documents below.
QString EscaparASM(const QString &Valor)
{
    return Valor.toHtmlEscaped();
}

// Nombre and Cierre are written unescaped, so they must be literals of the program; only Valor may
// carry data. Cierre goes between the value and the closing tag: "Poblacion", "Irun" and a blank
// give <Poblacion>Irun </Poblacion>.
QString ElementoASM(const char *Nombre, const QString &Valor, const QString &Cierre = QString())
{
    const QLatin1String nombre(Nombre);
    return u'<' + nombre + u'>' + EscaparASM(Valor) + Cierre + QStringLiteral("</") + nombre + u'>';
}

// Accepts blanks around the number but nothing else: " 74 " gives 74, while "7,4" and an empty
// text give false. Valor is left untouched on failure, so the caller's initial value survives.
bool EnteroASM(const QString &Texto, int *Valor = nullptr)
{
    bool ok = false;
    const int v = Texto.trimmed().toInt(&ok);
    if (ok && Valor) *Valor = v;
    return ok;
}

// What the shipment element of a reply says: refused (with its messages) or not.
struct ResultadoASM
{
    // Stays false when the reply carries no Resultado element, which is one reason why the booking
    // also insists on a codexp.
    bool Fallido = false;
    QString Errores;
};

// Returns a reference into Raiz, so the caller must keep the root alive for as long as it reads
// the shipment. A reply without children raises here instead of failing on first().
const TNodoASM &EnvioASM(const TNodoASM &Raiz)
{
    if (Raiz.Hijos.isEmpty()) throw std::runtime_error("La respuesta de ASM no contiene ningún envío.");
    return Raiz.Hijos.first();
}

ResultadoASM LeerResultadoASM(const TNodoASM &Envio)
{
    ResultadoASM r;
    for (const TNodoASM &hijo : Envio.Hijos) {
        // Anything but "0" is a refusal, and so is a Resultado element without the return
        // attribute, because the missing value reads as empty.
        if (hijo.Nombre == QLatin1String("Resultado") && hijo.Atributos.value(QStringLiteral("return")) != QLatin1String("0"))
            r.Fallido = true;
        // The messages are gathered whatever the result says, since the two elements may come in
        // either order; the callers use them only when Fallido is set.
        if (hijo.Nombre == QLatin1String("Errores"))
            for (const TNodoASM &e : hijo.Hijos) r.Errores += e.Texto + kFinLineaASM;
    }
    return r;
}

} // namespace

// Leaves in Documento either the finished XML or a text starting with "Error:" when the packages
// are unknown; a malformed number in the configuration raises instead. The caller has to tell the
// first two apart before sending.
void TMDServiciosWeb::ObtenerDatosEnvioASM(const QString &CfgEtiqueta, const QString &UidCliente, int NumeroAlbaran, QString &Documento)
{
    // An extension that implements this method replaces the whole document, so none of the checks
    // below apply to its text.
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioASM"))) {
        MDServiciosWebExt->ObtenerDatosEnvioASM(CfgEtiqueta, UidCliente, NumeroAlbaran, Documento);
        return;
    }
    const TStringList p = ParametrosASM(CfgEtiqueta);
    auto parametro = [&](const char *clave) { return p.Values(QLatin1String(clave)); };
    TMDServiciosWeb_DatosExpedicion d;
    const QString nombre = parametro("NombreORazonSocial");
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, d, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);
    const QString bultos = parametro("NumeroBultos");
    // The number of packages may come from the configuration or from the note, and the booking
    // stops when the first is empty and the second is zero.
    if (bultos.isEmpty() && d.Bultos() == 0) {
        Documento = QStringLiteral("Error: No se ha especificado la cantidad de Bultos.");
        return;
    }
    if (!bultos.isEmpty() && !EnteroASM(bultos))
        throw std::runtime_error(QStringLiteral("'%1' no es un número entero válido (NumeroBultos).").arg(bultos).toStdString());
    const QString peso = parametro("Peso");
    // Only proves that the configured weight reads as a number; the element below carries the text
    // as it was typed, not this value.
    double kilos = 0;
    if (!peso.isEmpty() && !LeerTextoComoReal(peso, kilos))
        throw std::runtime_error(QStringLiteral("'%1' no es un peso válido.").arg(peso).toStdString());
    const QString servicio = parametro("TipoServicio");
    int codigoServicio = 0;
    // There is no default service: an empty TipoServicio fails this check too. The parsed code is
    // kept because two services need extra recipient data.
    if (!EnteroASM(servicio, &codigoServicio))
        throw std::runtime_error(QStringLiteral("'%1' no es un número entero válido (TipoServicio).").arg(servicio).toStdString());
    const QString etiqueta = parametro("TipoEtiqueta");

    // The opening tags are joined by hand because ElementoASM writes no attributes, hence the
    // explicit escaping of the customer identifier and the namespace.
    QString t = QStringLiteral("<Servicios uidcliente=\"") + EscaparASM(UidCliente) + QStringLiteral("\" xmlns=\"")
        + EscaparASM(servicios_web::AjusteServicio(QStringLiteral("ASM.EspacioNombres"))) + QStringLiteral("\"><Envio codbarras=\"\">");
    t += ElementoASM("Fecha", FormatDateTime(QStringLiteral("dd/mm/yyyy"), TDateTime(d.FechaTransporte())));
    t += ElementoASM("Servicio", servicio);
    t += ElementoASM("Horario", parametro("TipoEnvio"));
    t += ElementoASM("Bultos", bultos.isEmpty() ? QString::number(d.Bultos()) : bultos);
    t += ElementoASM("Peso", peso.isEmpty() ? FloatToStr(d.Peso()) : peso);
    t += QStringLiteral("<Remite>") + ElementoASM("Nombre", d.Emisor_Nombre()) + ElementoASM("Direccion", d.Emisor_Direccion())
        + ElementoASM("Poblacion", d.Emisor_Poblacion(), QStringLiteral(" ")) + ElementoASM("Pais", QStringLiteral("34"))
        + ElementoASM("CP", d.Emisor_CodigoPostal()) + ElementoASM("Telefono", d.Emisor_Telefono()) + QStringLiteral("</Remite>");
    t += QStringLiteral("<Destinatario>") + ElementoASM("Nombre", d.Destinatario_Nombre())
        + ElementoASM("Direccion", d.Destinatario_Direccion()) + ElementoASM("Poblacion", d.Destinatario_Poblacion())
        + ElementoASM("Pais", d.Destinatario_CodigoPais()) + ElementoASM("CP", d.Destinatario_CodigoPostal())
        + ElementoASM("Telefono", d.Destinatario_Telefono());
    // These two services add a mobile number and an e-mail; the mobile is the same telephone
    // already sent above.
    if (codigoServicio == 74 || codigoServicio == 76)
        t += ElementoASM("Movil", d.Destinatario_Telefono()) + ElementoASM("Email", d.Destinatario_Email());
    // The note's number is the customer reference and needs no escaping, being only digits and
    // perhaps a sign. An empty TipoEtiqueta asks for PDF; the booking applies the same default
    // when it decodes the labels, and both must change together.
    t += QStringLiteral("</Destinatario><Referencias><Referencia tipo=\"C\">") + QString::number(NumeroAlbaran)
        + QStringLiteral("</Referencia></Referencias><DevuelveAdicionales><Etiqueta tipo=\"")
        + EscaparASM(etiqueta.isEmpty() ? QStringLiteral("PDF") : etiqueta)
        + QStringLiteral("\"></Etiqueta></DevuelveAdicionales></Envio></Servicios>");
    Documento = t;
}

void TMDServiciosWeb::GenerarExpedicionASM(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran, double,
                                           QString &Resultado)
{
    Resultado.clear();
    // These two live outside the try block so that the handler knows how far the booking got and
    // under which code.
    QString codexp;
    bool registrada = false;
    try {
        QString documento;
        ObtenerDatosEnvioASM(CfgEtiqueta, ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario")), NumeroAlbaran, documento);
        // This text already has its prefix, so it is passed on as it is and nothing is sent.
        if (documento.startsWith(QLatin1String("Error:"))) {
            Resultado = documento;
            return;
        }
        const auto puerto = Getb2bSoap(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), &HTTPRIO_ASM);
        // Declared outside the block because the shipment read below is a reference into it, while
        // the log context must end with the exchange.
        TNodoASM raiz;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorASM,
                                              QStringLiteral("GenerarExpedicion_") + QString::number(NumeroAlbaran));
            raiz = puerto->GrabaServicios(documento);
        }
        const TNodoASM &envio = EnvioASM(raiz);
        const ResultadoASM r = LeerResultadoASM(envio);
        if (r.Fallido) {
            Resultado = QStringLiteral("Error: ") + r.Errores;
            return;
        }
        codexp = envio.Atributos.value(QStringLiteral("codexp"));
        // Without a code the note would be marked with nothing the cancellation could send, so the
        // reply is refused before the note is touched.
        if (codexp.trimmed().isEmpty()) {
            Resultado = QStringLiteral("Error: Respuesta vacía del transportista");
            return;
        }
        // Looks for the reference of type "N"; if several came, the last would remain.
        QString referencia;
        for (const TNodoASM &hijo : envio.Hijos)
            if (hijo.Nombre == QLatin1String("Referencias"))
                for (const TNodoASM &ref : hijo.Hijos)
                    if (ref.Atributos.value(QStringLiteral("tipo")) == QLatin1String("N")) referencia = ref.Texto;
        // Joins the identifiers with commas: uid "U", codbarras "B" and reference "R" give
        // "U,B,R", and without a reference "U,B".
        const QString idEtiquetas = envio.Atributos.value(QStringLiteral("uid")) + u',' + envio.Atributos.value(QStringLiteral("codbarras"))
            + (referencia.isEmpty() ? QString() : u',' + referencia);
        // Booked: the note knows the shipment before its labels are stored and printed.
        MarcarExpedicionCorrecta(NumeroAlbaran, codexp, &idEtiquetas);
        // Must follow the marking directly: from here on a failure is a warning about labels, not
        // a failed booking.
        registrada = true;

        const QString tipo = ParametrosASM(CfgEtiqueta).Values(QStringLiteral("TipoEtiqueta"));
        const bool pdf = tipo.isEmpty() || tipo == QLatin1String("PDF");
        for (const TNodoASM &hijo : envio.Hijos) {
            if (hijo.Nombre != QLatin1String("Etiquetas")) continue;
            for (int i = 0; i < hijo.Hijos.size(); ++i) {
                // A label has to be plain text; nested elements would leave Texto without the
                // encoded content.
                if (!hijo.Hijos[i].Hijos.isEmpty()) throw std::runtime_error("Una etiqueta de ASM no es un texto.");
                // Strict decoding makes a damaged label fail here instead of being stored with the
                // bad characters skipped.
                const auto contenido = QByteArray::fromBase64Encoding(hijo.Hijos[i].Texto.trimmed().toLatin1(),
                                                                      QByteArray::AbortOnBase64DecodingErrors);
                if (!contenido) throw std::runtime_error(QStringLiteral("La etiqueta %1 recibida no está en Base64.").arg(i).toStdString());
                // PDF bytes are kept as decoded, while text labels are read as Windows-1252 first.
                // The index starts at 0 and keeps the names of several labels apart: "0Etiqueta-"
                // and the code, then "1Etiqueta-" and the code.
                GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb,
                                         pdf ? *contenido : LineasEtiquetaTexto(Cp1252::decode(*contenido)),
                                         QString::number(i) + QStringLiteral("Etiqueta-") + codexp,
                                         QStringLiteral("EtiquetaASM") + QString::number(i),
                                         pdf ? QStringLiteral("PDF") : QStringLiteral("TXT"));
            }
        }
    } catch (const std::exception &e) {
        const QString motivo = QString::fromStdString(e.what());
        Resultado = registrada ? AdvertenciaEtiquetas(codexp, motivo) : QStringLiteral("Error: ") + motivo;
    }
}

// IdEnvio is the codexp the booking recorded. The note is cleared only after the carrier's reply
// shows no refusal, so a refusal or a failed call leaves the shipment on the note and the
// cancellation can be repeated.
void TMDServiciosWeb::EliminarExpedicionASM(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                            QString &Resultado)
{
    Resultado.clear();
    try {
        const QString documento = QStringLiteral("<Servicios uidcliente=\"")
            + EscaparASM(ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"))) + QStringLiteral("\"><Envio codigo=\"")
            + EscaparASM(IdEnvio) + QStringLiteral("\" /></Servicios>");
        const auto puerto = Getb2bSoap(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), &HTTPRIO_ASM);
        TNodoASM raiz;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorASM,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran));
            raiz = puerto->Anula(documento);
        }
        const ResultadoASM r = LeerResultadoASM(EnvioASM(raiz));
        if (r.Fallido) {
            Resultado = QStringLiteral("Error: ") + r.Errores;
            return;
        }
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}
