// TMDServiciosWeb: Langarri over its SOAP service. The booking sends the note's 58 arguments
// with GrabarEnvio and reads the carrier's delivery-note number and bar code from the reply;
// the labels come from EtiquetaEnvio as PDF documents in Base64. The cancellation calls
// BorrarEnvio.
//
// Once Langarri has accepted the booking the note records the shipment before the labels are
// fetched, so that a later failure leaves no booked shipment the note does not know: such a
// failure answers "Advertencia: " and its reason.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"
#include "web_services/SerLANGARRI.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StringList.h"

#include <stdexcept>

namespace {

const QString kProveedorLANGARRI = QStringLiteral("LANGARRI");
const QString kFinLineaLANGARRI = QStringLiteral("\r\n");

// Splits the configuration into its lines so that Values can look up each name=value pair.
TStringList ParametrosLANGARRI(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

// A number of the arguments: "," written ".", the text refused when it is no number.
QString NumeroLANGARRI(const QString &Texto, const char *Que)
{
    // The parsed number serves only as a check. What is sent is the original text with its comma
    // changed, so "12,50" goes out as "12.50" with its decimals kept. Que completes the message
    // and brings its own article, as in "'abc' no es un peso válido."
    double valor = 0;
    if (!LeerTextoComoReal(Texto, valor))
        throw std::runtime_error(QStringLiteral("'%1' no es %2 válido.").arg(Texto, QLatin1String(Que)).toStdString());
    return QString(Texto).replace(u',', u'.');
}

} // namespace

// Fills the booking's arguments by position, so an index here must stay the place the service
// expects. The list is first padded to 58 entries, which makes indexes up to 57 valid; positions
// not assigned below, such as 1, 5 and 6, stay empty in a list that arrived empty.
void TMDServiciosWeb::ObtenerDatosEnvioLANGARRI(const QString &CfgEtiqueta, const QString &Usuario, const QString &Clave,
                                                int NumeroAlbaran, double ValorMercancia, QStringList &Datos)
{
    // An implemented extension replaces the whole construction: neither the padding nor the
    // defaults below are applied to its list.
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioLANGARRI"))) {
        MDServiciosWebExt->ObtenerDatosEnvioLANGARRI(CfgEtiqueta, Usuario, Clave, NumeroAlbaran, ValorMercancia, Datos);
        return;
    }
    while (Datos.size() < 58) Datos << QString();
    const TStringList p = ParametrosLANGARRI(CfgEtiqueta);
    // The generic key wins over the argument's name.
    auto valor = [&](const char *clave, const char *alternativa) {
        // An empty value counts as a missing one: "NumeroBultos=" together with "wBUL=3" gives 3.
        // Keys passed with nullptr have no second name to try.
        const QString v = p.Values(QLatin1String(clave));
        return v.isEmpty() && alternativa ? p.Values(QLatin1String(alternativa)) : v;
    };
    TMDServiciosWeb_DatosExpedicion d;
    const QString nombre = valor("NombreORazonSocial", nullptr);
    // A configured name is handed on as a NombreORazonSocial= line; without one the shipment data
    // is read with an empty override.
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, d, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);

    Datos[0] = valor("CodigoCliente", "wCODCliente");
    Datos[2] = valor("TipoServicio", nullptr);
    Datos[3] = QString::number(NumeroAlbaran);
    Datos[4] = FormatDateTime(QStringLiteral("dd/mm/yyyy"), TDateTime(d.FechaTransporte()));
    // The texts of both addresses are cut to a maximum length, never padded, so a longer name
    // loses its end instead of failing the booking.
    Datos[7] = d.Emisor_Nombre().left(60);
    Datos[8] = d.Emisor_CodigoPostal().left(10);
    Datos[9] = d.Emisor_Poblacion().left(60);
    Datos[13] = d.Emisor_Direccion().left(50);
    Datos[16] = d.Emisor_Telefono().left(15);
    Datos[20] = d.Destinatario_Nombre().left(60);
    Datos[21] = d.Destinatario_CodigoPostal().left(10);
    Datos[22] = d.Destinatario_Poblacion().left(60);
    Datos[26] = d.Destinatario_Direccion().left(50);
    Datos[29] = d.Destinatario_Telefono().left(15);
    const QString bultos = valor("NumeroBultos", "wBUL");
    // A configured count wins over the note's own and must be a number, otherwise the booking
    // stops with an exception. A zero passes here and is refused by GenerarExpedicionLANGARRI.
    Datos[33] = bultos.isEmpty() ? QString::number(d.Bultos()) : NumeroLANGARRI(bultos, "un número de bultos");
    const QString kilos = valor("Peso", "wKIL");
    Datos[34] = kilos.isEmpty() ? TextoSOAP(d.Peso()) : NumeroLANGARRI(kilos, "un peso");
    Datos[40] = valor("Retorno", nullptr) == QLatin1String("SI") ? QStringLiteral("S") : QStringLiteral("N");
    const QString portes = valor("TipoPortes", "wPDBIDO");
    // A configured value goes out unchanged. Without one, "Debidos" on the note gives D and
    // anything else gives P.
    Datos[41] = !portes.isEmpty() ? portes : d.TipoPortes() == QLatin1String("Debidos") ? QStringLiteral("D") : QStringLiteral("P");
    // Only the exact word TotalAlbaran sends the goods' value; with any other setting this
    // position is not filled.
    if (valor("Reembolso", "wREEMB") == QLatin1String("TotalAlbaran")) Datos[43] = TextoSOAP(ValorMercancia);
    Datos[54] = d.DescripcionMercancia().left(200);
    Datos[55] = QStringLiteral("S");
    Datos[56] = Usuario;
    Datos[57] = Clave;
}

// Resultado tells the caller the outcome: empty when booking and labels both succeeded, "Error: "
// while the note has not recorded the shipment, and the warning text once it has.
void TMDServiciosWeb::GenerarExpedicionLANGARRI(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                double ValorMercancia, QString &Resultado)
{
    Resultado.clear();
    const QString albaran = QString::number(NumeroAlbaran);
    const QString usuario = ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"));
    const QString clave = ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"));
    QString idEnvio;
    // Set once the note holds the shipment; the catch block reads it to choose between error and
    // warning.
    bool registrada = false;
    try {
        QStringList datos;
        ObtenerDatosEnvioLANGARRI(CfgEtiqueta, usuario, clave, NumeroAlbaran, ValorMercancia, datos);
        // Checked before the service is contacted, so a note without packages books nothing.
        // value() also yields an empty text when an extension returned a list shorter than 34
        // entries.
        if (datos.value(33).isEmpty() || datos.value(33) == QLatin1String("0")) {
            Resultado = QStringLiteral("Error: No se ha especificado la cantidad de Bultos.");
            return;
        }
        HTTPRIO_LANGARRI.Codificacion = QStringLiteral("utf-8");
        const auto puerto = GetWSIntegracionesLangarriSoap(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")),
                                                           &HTTPRIO_LANGARRI);
        // Declared outside the block so that the reply outlives the log context, which covers just
        // this one call.
        TElementoSOAP reserva;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorLANGARRI, QStringLiteral("GenerarExpedicion_") + albaran);
            reserva = puerto->GrabarEnvio(datos);
        }
        QString errores;
        QString codigoBarras;
        for (const TElementoSOAP &hijo : reserva.Hijos) {
            if (hijo.Nombre == QLatin1String("ControlErrores")) {
                // Each message ends with a line break, and the collected text is what marks a
                // refusal: a ControlErrores element without children is no error.
                for (const TElementoSOAP &mensaje : hijo.Hijos) errores += mensaje.Texto + kFinLineaLANGARRI;
            } else if (hijo.Nombre == QLatin1String("DatosAlbaran")) {
                idEnvio = hijo.TextoHijo(QStringLiteral("Albaran"));
                codigoBarras = hijo.TextoHijo(QStringLiteral("CodigoBarras"));
            }
        }
        // Errors take precedence, even if the same reply also carries a delivery-note number.
        if (!errores.isEmpty()) {
            Resultado = QStringLiteral("Error: ") + errores;
            return;
        }
        // A reply without the carrier's delivery note books nothing.
        if (idEnvio.trimmed().isEmpty()) {
            Resultado = QStringLiteral("Error: Respuesta vacía del transportista");
            return;
        }
        // Booked: the note knows the shipment before its labels are fetched.
        MarcarExpedicionCorrecta(NumeroAlbaran, idEnvio, &codigoBarras);
        // Set only after the recording has returned, so an exception thrown by it is still
        // reported as an error.
        registrada = true;

        TElementoSOAP etiquetas;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorLANGARRI, QStringLiteral("GenerarEtiqueta_") + albaran);
            etiquetas = puerto->EtiquetaEnvio(idEnvio, albaran, usuario, clave);
        }
        bool alguna = false;
        // i counts all children of the reply, not just the images. If child 0 is something else,
        // the first label is numbered 1; the numbers may have gaps but never repeat within a
        // reply.
        for (int i = 0; i < etiquetas.Hijos.size(); ++i) {
            if (etiquetas.Hijos[i].Nombre != QLatin1String("Imagen64")) continue;
            alguna = true;
            // Decoding is strict: an invalid character makes the result false instead of being
            // skipped, which would yield a damaged PDF. Surrounding blanks are trimmed first
            // because they would count as invalid.
            const auto pdf = QByteArray::fromBase64Encoding(etiquetas.Hijos[i].Texto.trimmed().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
            if (!pdf) throw std::runtime_error(QStringLiteral("La etiqueta %1 recibida no está en Base64.").arg(i).toStdString());
            // The name must keep ending in "Etiqueta-" and the shipment number, for example
            // 0Etiqueta-4711, because AnularExpedicionAlbaran finds the stored labels by that
            // ending.
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, *pdf, QString::number(i) + QStringLiteral("Etiqueta-") + idEnvio,
                                     QStringLiteral("EtiquetaLANGARRI") + QString::number(i), QStringLiteral("PDF"));
        }
        // The shipment is already recorded here, so a reply without images ends as a warning.
        if (!alguna) throw std::runtime_error("Langarri no ha devuelto ninguna etiqueta.");
    } catch (const std::exception &e) {
        const QString motivo = QString::fromStdString(e.what());
        Resultado = registrada ? AdvertenciaEtiquetas(idEnvio, motivo) : QStringLiteral("Error: ") + motivo;
    }
}

// The carrier cancels first and the note is cleared only after its "OK", so a refused cancellation
// leaves the shipment and its labels on the note. Resultado stays empty on success.
void TMDServiciosWeb::EliminarExpedicionLANGARRI(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                 QString &Resultado)
{
    Resultado.clear();
    try {
        HTTPRIO_LANGARRI.Codificacion = QStringLiteral("UTF-8");
        const auto puerto = GetWSIntegracionesLangarriSoap(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")),
                                                           &HTTPRIO_LANGARRI);
        QString respuesta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorLANGARRI,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran));
            respuesta = puerto->BorrarEnvio(IdEnvio, QString::number(NumeroAlbaran), ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario")),
                                            ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso")));
        }
        // The comparison is exact: any other reply, an empty one included, counts as a refusal and
        // is passed on as the reason.
        if (respuesta != QLatin1String("OK")) {
            Resultado += QStringLiteral("Error: ") + respuesta + kFinLineaLANGARRI;
            return;
        }
        // A failing statement throws into the catch below, so the caller gets its reason in
        // Resultado.
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}
