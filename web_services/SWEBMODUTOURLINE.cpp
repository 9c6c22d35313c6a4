// TMDServiciosWeb: Tourline Express. The booking request is filled from the note's shipment
// data and its label configuration; the booking fetches the labels as label-printer text or
// as PDF, stores them in BLOBTAB and prints them; the cancellation clears the note; the
// service-type query lists the services of shipment type "E".
//
// Once the carrier has accepted a booking the note records the shipment code before anything
// else, so that a failure with the labels leaves no booked shipment the note does not know:
// such a failure answers "Advertencia: " and its reason.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"
#include "web_services/SerTOURLINE.h"

#include "genew/dialogos/FacttranServicioWeb.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

// Turns a delivery note and its name=value settings into SOAP calls to Tourline and reports the
// outcome as text in Resultado, which stays empty when a booking or cancellation succeeds. Each
// operation fills a request, opens a log context, takes a new port from Puerto and checks HasError
// before it uses the reply. A booking has two stages: the first books and marks the note, the
// second uses the shipment code to fetch and print the labels. Each stage has its own catch,
// because only a failure in the first means that the booking did not complete.
const QString kProveedor = QStringLiteral("TOURLINE");

// Gives the settings text, one name=value pair per line, a form that Values can search by name. A
// missing name reads as empty, which CodigoCliente and the parcel count take as the sign to fall
// back.
TStringList Lineas(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

// An empty "CodigoCliente" counts as missing and gives way to "ClientCode". Every request in this
// file takes its client code from here, so booking, labels and cancellation name the same client
// for the same settings.
QString CodigoCliente(const TStringList &Etiqueta)
{
    const QString codigo = Etiqueta.Values(QStringLiteral("CodigoCliente"));
    return codigo.isEmpty() ? Etiqueta.Values(QStringLiteral("ClientCode")) : codigo;
}

// A whole number above 0, else 0.
int BultosDe(const QString &Texto)
{
    // " 4 " gives 4. "2.5", "abc" and an empty text do not convert, and "-3" converts but is not
    // above 0, so they all give 0, which the caller reads as not configured.
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The carrier's report of a refused request.
QString ErrorTOURLINE(const RespuestaTOURLINE &r)
{
    // Absent fields count as empty, but the space between them stays: code "5" without a message
    // gives "5 ".
    return r.ErrorCode.value_or(QString()) + u' ' + r.ErrorMessage.value_or(QString());
}

// The log context of one Tourline call.
class ContextoLog : public TContextoLogServicioWeb
{
public:
    // Use it as a named local in a block around the call: the context then lasts until the closing
    // brace, whereas an unnamed temporary would end at its own semicolon, before the call.
    ContextoLog(TMDServiciosWeb &Modulo, const QString &CfgServicioWeb, const QString &Operacion)
        : TContextoLogServicioWeb(Modulo, CfgServicioWeb, kProveedor, Operacion)
    {
    }
};

// The port on the component, with the account's headers (the key read in clear).
std::unique_ptr<IService1> Puerto(const TMDServiciosWeb &Modulo, const TOperacionSOAP &Componente, const QString &CfgServicioWeb)
{
    auto puerto = GetIService1(false, Modulo.ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), &Componente);
    puerto->EnviarCabeceras(UserId{Modulo.ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"))},
                            Password{Modulo.ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"))});
    return puerto;
}

// fromStdString reads UTF-8, the encoding that toStdString writes where this file throws, so
// accents in those messages survive the trip through the exception.
QString MensajeTOURLINE(const std::exception &e)
{
    return QString::fromStdString(e.what());
}

} // namespace

// Fills Peticion from the note's shipment data, with the label settings taking precedence for
// name, weight and parcel count. When the extension module implements the method it does the whole
// job and nothing below runs, but the parcel check in GenerarExpedicionTOURLINE still applies to
// its result.
void TMDServiciosWeb::ObtenerDatosEnvioTOURLINE(const QString &CfgEtiqueta, int NumeroAlbaran, double ValorMercancia,
                                                PutExpeditionRequest &Peticion)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioTOURLINE"))) {
        MDServiciosWebExt->ObtenerDatosEnvioTOURLINE(CfgEtiqueta, NumeroAlbaran, ValorMercancia, Peticion);
        return;
    }
    const TStringList etiqueta = Lineas(CfgEtiqueta);
    TMDServiciosWeb_DatosExpedicion datos;
    const QString nombre = etiqueta.Values(QStringLiteral("NombreORazonSocial"));
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, datos,
                                  nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);

    // The weight is read before anything is set: one with letters is refused.
    double peso = datos.Peso();
    const int indicePeso = etiqueta.IndexOfName(QStringLiteral("Peso"));
    // A "Peso" key that is present replaces the note's weight, and an empty value fails to convert
    // too. "12,5" is read as 12.5, while "1.234,5" becomes "1.234.5" and throws.
    if (indicePeso >= 0) {
        QString texto = etiqueta.ValueFromIndex(indicePeso).trimmed();
        texto.replace(u',', u'.');
        bool ok = false;
        // Invariant: the key's weight is written with either decimal mark and no thousands
        // separator; with "," made "." it is read with the point.
        peso = texto.toDouble(&ok);
        if (!ok) throw std::runtime_error(QStringLiteral("El peso '%1' no es un número.").arg(etiqueta.ValueFromIndex(indicePeso)).toStdString());
    }
    // "ItemsNum" is consulted only when "NumeroBultos" is empty, not when it is invalid: with
    // "abc" in the first and 3 in the second the configured count is 0, and the note's own count
    // is used.
    QString bultos = etiqueta.Values(QStringLiteral("NumeroBultos"));
    if (bultos.isEmpty()) bultos = etiqueta.Values(QStringLiteral("ItemsNum"));
    const int bultosConfigurados = BultosDe(bultos);

    Peticion.AgencyClientCode = etiqueta.Values(QStringLiteral("AgencyClientCode"));
    Peticion.AgencyOriginCode = etiqueta.Values(QStringLiteral("AgencyOriginCode"));
    Peticion.ClientCode = CodigoCliente(etiqueta);
    Peticion.ClientReference = QString::number(NumeroAlbaran);
    Peticion.ContactName = datos.Destinatario_PersonaContacto();
    const QString tipoEnvio = etiqueta.Values(QStringLiteral("TipoEnvio"));
    // Without a configured type the field is left untouched instead of being set to an empty text.
    if (!tipoEnvio.isEmpty()) Peticion.FreightTypeCode = tipoEnvio;
    Peticion.IgnoreError = false;
    Peticion.ItemsNum = bultosConfigurados > 0 ? bultosConfigurados : datos.Bultos();
    Peticion.RecipientAddress = datos.Destinatario_Direccion();
    Peticion.RecipientCountry = datos.Destinatario_CodigoPais();
    Peticion.RecipientName = datos.Destinatario_Nombre();
    Peticion.RecipientPhone = datos.Destinatario_Telefono();
    Peticion.RecipientPostalCode = datos.Destinatario_CodigoPostal();
    Peticion.RecipientTown = datos.Destinatario_Poblacion();
    Peticion.ReturnRequired = etiqueta.Values(QStringLiteral("Retorno")) == QLatin1String("SI");
    Peticion.SenderAddress = datos.Emisor_Direccion();
    Peticion.SenderCountry = QStringLiteral("ES");
    Peticion.SenderName = datos.Emisor_Nombre();
    Peticion.SenderTown = datos.Emisor_Poblacion();
    Peticion.ShippingDate = DateTimeToQDateTime(datos.FechaTransporte());
    Peticion.ShippingType = etiqueta.Values(QStringLiteral("TipoServicio"));
    Peticion.ShippingValue = ValorMercancia;
    Peticion.Weight = peso;
}

// Resultado is emptied first because the caller reads the outcome from it: text means an error or
// a warning. The shipment code lives outside the first try block since the label stage needs it.
void TMDServiciosWeb::GenerarExpedicionTOURLINE(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                double ValorMercancia, QString &Resultado)
{
    Resultado.clear();
    const TStringList etiqueta = Lineas(CfgEtiqueta);
    const QString albaran = QString::number(NumeroAlbaran);
    QString envio;
    try {
        PutExpeditionRequest peticion;
        ObtenerDatosEnvioTOURLINE(CfgEtiqueta, NumeroAlbaran, ValorMercancia, peticion);
        // An absent count and a count of 0 are both refused here, before the carrier is contacted,
        // so nothing has to be undone.
        if (peticion.ItemsNum.value_or(0) == 0) {
            Resultado = QStringLiteral("Error: No se ha especificado la cantidad de Bultos.");
            return;
        }
        HTTPRIO_TOURLINE.Codificacion = QStringLiteral("UTF-8");
        PutExpedicionResponse respuesta;
        {
            // The block ends the log context once the reply is in, so judging the reply and
            // marking the note happen outside it. The reply is declared before the block for that
            // reason.
            const ContextoLog log(*this, CfgServicioWeb, QStringLiteral("GenerarExpedicion_") + albaran);
            respuesta = Puerto(*this, HTTPRIO_TOURLINE, CfgServicioWeb)->PutExpedition(peticion);
        }
        if (respuesta.HasError) {
            Resultado = QStringLiteral("Error: ") + ErrorTOURLINE(respuesta);
            return;
        }
        // Trimming makes a code of blanks count as missing. Without a code the note could not be
        // marked, nor the labels requested.
        envio = respuesta.ShipmentCode.value_or(QString()).trimmed();
        if (envio.isEmpty()) {
            Resultado = QStringLiteral("Error: El transportista no ha devuelto el código de la expedición.");
            return;
        }
        // Booked: the note knows the shipment before its labels are asked for.
        MarcarExpedicionCorrecta(NumeroAlbaran, envio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + MensajeTOURLINE(e);
        return;
    }

    // From here on the shipment exists, so an exception must reach the catch below, which names
    // the shipment in its text, and not the one above.
    try {
        const QString tipoEtiqueta = etiqueta.Values(QStringLiteral("TipoEtiqueta"));
        // The comparison is exact: "pdf" in lower case takes the text branch and is sent there as
        // the label type.
        const bool pdf = tipoEtiqueta == QLatin1String("PDF");
        QStringList etiquetas;
        {
            const ContextoLog log(*this, CfgServicioWeb, QStringLiteral("GenerarEtiqueta_") + albaran);
            const auto puerto = Puerto(*this, HTTPRIO_TOURLINEEtiquetas, CfgServicioWeb);
            RespuestaTOURLINE informe;
            if (pdf) {
                GetEtiquetaImgRequest p;
                p.AgencyClientCode = etiqueta.Values(QStringLiteral("AgencyClientCode"));
                p.ClientCode = CodigoCliente(etiqueta);
                p.ShipmentCode = envio;
                p.ImageFormat = QStringLiteral("PDF");
                const GetEtiquetaImgResponse r = puerto->GetEtiquetaImg(p);
                // Keeps the part that both kinds of reply share, so the single HasError check
                // after the branches serves PDF and text alike.
                informe = r;
                etiquetas = r.Label_;
            } else {
                GetEtiquetaTxtRequest p;
                p.AgencyClientCode = etiqueta.Values(QStringLiteral("AgencyClientCode"));
                p.ClientCode = CodigoCliente(etiqueta);
                p.ShipmentCode = envio;
                p.ShipmentLabelType = tipoEtiqueta;
                const GetEtiquetaResponse r = puerto->GetEtiquetaTxt(p);
                informe = r;
                etiquetas = r.Label_;
            }
            if (informe.HasError) {
                Resultado = QStringLiteral("Advertencia: ") + ErrorTOURLINE(informe);
                return;
            }
        }
        // PDF labels count from 1, text labels (lines with CR LF, in Windows-1252) from 0.
        for (int i = 0; i < etiquetas.size(); ++i) {
            // For shipment "X1" the first PDF label is named "1Etiqueta-X1" and the first text
            // label "0Etiqueta-X1".
            const QString n = QString::number(pdf ? i + 1 : i);
            QByteArray contenido;
            if (pdf) {
                // Strict decoding fails on a character outside the Base64 alphabet instead of
                // skipping it and storing a damaged PDF. Labels are handled one by one, so if the
                // second of three is bad the first is already stored and printed and the third is
                // not reached.
                const auto decodificado =
                    QByteArray::fromBase64Encoding(etiquetas[i].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                if (!decodificado) throw std::runtime_error("La etiqueta PDF recibida no está en Base64.");
                contenido = *decodificado;
            } else {
                // CR LF comes first in the pattern so that the pair counts as one break; otherwise
                // an empty line would appear between every two. A final break leaves one empty
                // piece, which is removed because the closing CR LF is added again: "A", LF, "B",
                // LF gives two lines, not three. Further blank lines at the end are kept.
                QStringList lineas = etiquetas[i].split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
                if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
                contenido = Cp1252::encode(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            }
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, contenido, n + QStringLiteral("Etiqueta-") + envio,
                                     QStringLiteral("EtiquetaTOURLINE") + n, pdf ? QStringLiteral("PDF") : QStringLiteral("TXT"));
        }
    } catch (const std::exception &e) {
        Resultado = AdvertenciaEtiquetas(envio, MensajeTOURLINE(e));
    }
}

void TMDServiciosWeb::EliminarExpedicionTOURLINE(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                 QString &Resultado)
{
    Resultado.clear();
    try {
        bool fallida = false;
        // The settings come from the note's row because the caller passes none. When the query
        // fails, the returned text is the reason and not the settings, so fallida must be tested
        // before cfg is parsed.
        const QString cfg = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT A.CfgEtiquetaServicioWeb  FROM ALBARAN A  WHERE NumeroAlbaran = ")
                + Entrecomillar(QString::number(NumeroAlbaran)),
            QString(), QString(), fallida);
        if (fallida) throw std::runtime_error(cfg.toStdString());
        const TStringList etiqueta = Lineas(cfg);
        AnulExpeditionRequest p;
        p.AgencyClientCode = etiqueta.Values(QStringLiteral("AgencyClientCode"));
        p.ClientCode = CodigoCliente(etiqueta);
        p.ShipmentCode = IdEnvio;
        p.ShipmentType = etiqueta.Values(QStringLiteral("ShippingType"));
        AnulExpeditionResponse respuesta;
        {
            const ContextoLog log(*this, CfgServicioWeb, QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran));
            respuesta = Puerto(*this, HTTPRIO_TOURLINE, CfgServicioWeb)->AnulExpedition(p);
        }
        if (respuesta.HasError) {
            Resultado = QStringLiteral("Error: ") + ErrorTOURLINE(respuesta);
            return;
        }
        // Reached only after the carrier has accepted the cancellation; a refusal or an exception
        // before this leaves the note with its shipment.
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + MensajeTOURLINE(e);
    }
}

// Answers one "code-description" line per matching service, with no line break after the last. A
// service "A1" described as "Normal" gives "A1-Normal"; when no service matches, the answer has no
// lines. The note number is not used.
void TMDServiciosWeb::ObtenerTiposServicioTOURLINE(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int,
                                                   QString &Resultado)
{
    Resultado.clear();
    try {
        const TStringList etiqueta = Lineas(CfgEtiqueta);
        GetServicesRequest p;
        p.AgencyClientCode = etiqueta.Values(QStringLiteral("AgencyClientCode"));
        p.ClientCode = CodigoCliente(etiqueta);
        GetServicesResponse respuesta;
        {
            const ContextoLog log(*this, CfgServicioWeb, QStringLiteral("ConsultaTipoServicio"));
            respuesta = Puerto(*this, HTTPRIO_TOURLINE, CfgServicioWeb)->GetServices(p);
        }
        if (respuesta.HasError) {
            Resultado = QStringLiteral("Error: ") + ErrorTOURLINE(respuesta);
            return;
        }
        for (const Service &s : respuesta.Services)
            if (s.ShipmentType == QLatin1String("E"))
                Resultado += s.ShippingTypeCode + u'-' + s.ShippingTypeDescription + QStringLiteral("\r\n");
        Resultado = QuitarCRLFFinal(Resultado);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + MensajeTOURLINE(e);
    }
}
