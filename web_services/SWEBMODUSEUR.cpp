// TMDServiciosWeb: SEUR over its SOAP services. A carrier set for one-off pickups ("TipoRecogida"
// "Puntual") first asks for the pickup; the labels of the note's parcels come from the label
// printing service as printer text or as a PDF, are stored with the note and printed. The
// cancellation asks SEUR to cancel a one-off pickup, or only clears the note and reminds the
// user to phone. The service types come from SEUR's public catalogue.
//
// Once SEUR has accepted a pickup or a label the note records the shipment before anything
// else, so that a later failure leaves no booked shipment the note does not know: such a
// failure answers "Advertencia: " and its reason.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SerSEUR.h"
#include "web_services/SerSEUR2.h"
#include "web_services/SerSEURPrint.h"

#include "platform/rtl/Cp1252.h"
#include "platform/rtl/StringList.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <stdexcept>

namespace {

const QString kProveedorSEUR = QStringLiteral("SEUR");
const QString kFinLinea = QStringLiteral("\r\n");

TStringList ParametrosSEUR(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

bool RecogidaPuntual(const QString &CfgServicioWeb)
{
    return TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QStringLiteral("TipoRecogida")) == QLatin1String("Puntual");
}

// The account suffix as SEUR takes it: a whole number, else the booking fails.
int CCCServicio(const TStringList &Parametros)
{
    const QString texto = Parametros.Values(QStringLiteral("CCCServicio"));
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("'%1' no es un número entero válido (CCCServicio).").arg(texto).toStdString());
    return valor;
}

// What the pickup reply says: SEUR's refusal, or the pickup number and its locators.
struct RespuestaRecogida
{
    QString Error;
    QString NumeroRecogida;
    QStringList Localizadores;
};

RespuestaRecogida LeerRespuestaRecogida(const QString &Texto)
{
    QXmlStreamReader xml(Texto);
    RespuestaRecogida r;
    int profundidad = 0;
    QString raiz, hijo, codigo, descripcion;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) throw std::runtime_error("La respuesta de SEUR declara un tipo de documento.");
        if (token == QXmlStreamReader::StartElement) {
            ++profundidad;
            if (profundidad == 1) raiz = xml.name().toString();
            if (profundidad != 2) continue;
            hijo = xml.name().toString();
            const QString texto = LeerTextoElementoSOAP(xml);
            --profundidad;
            if (raiz == QLatin1String("ERROR")) {
                if (hijo == QLatin1String("CODIGO") && codigo.isNull()) codigo = texto;
                if (hijo == QLatin1String("DESCRIPCION") && descripcion.isNull()) descripcion = texto;
            } else if (hijo == QLatin1String("NUM_RECOGIDA")) {
                r.NumeroRecogida = texto;
            } else if (hijo == QLatin1String("LOCALIZADOR")) {
                r.Localizadores << texto;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --profundidad;
        }
    }
    if (xml.hasError() || raiz.isEmpty())
        throw std::runtime_error(QStringLiteral("La respuesta de SEUR no es un documento XML: %1").arg(Texto.left(200)).toStdString());
    if (raiz == QLatin1String("ERROR")) r.Error = QStringLiteral("Error: ") + codigo + QStringLiteral(" - ") + descripcion;
    return r;
}

QString MensajeSEUR(const std::exception &e)
{
    return QString::fromStdString(e.what());
}

} // namespace

QByteArray TMDServiciosWeb::LineasEtiquetaTexto(const QString &Texto)
{
    QStringList lineas = Texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return Cp1252::encode(lineas.join(kFinLinea) + kFinLinea);
}

void TMDServiciosWeb::GenerarExpedicionSEUR(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran, double,
                                            QString &Resultado)
{
    Resultado.clear();
    const TStringList parametros = ParametrosSEUR(CfgEtiqueta);
    const QString albaran = QString::number(NumeroAlbaran);
    const QString usuario = ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"));
    const QString clave = ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"));
    QString idEnvio;
    QString idEtiquetas;
    // Set once SEUR holds a pickup the note records: later failures are warnings.
    bool registrada = false;
    auto fallo = [&](const QString &motivo) {
        Resultado = registrada ? AdvertenciaEtiquetas(idEnvio, motivo) : QStringLiteral("Error: ") + motivo;
    };
    try {
        if (RecogidaPuntual(CfgServicioWeb)) {
            QString texto;
            ObtenerDatosEnvioSEUR(CfgEtiqueta, usuario, clave, NumeroAlbaran, texto);
            if (texto.startsWith(QLatin1String("Error:"))) {
                Resultado = texto;
                return;
            }
            HTTPRIO_SEURRecogidas.Codificacion = QStringLiteral("UTF-8");
            QString respuesta;
            {
                const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorSEUR, QStringLiteral("GenerarExpedicion_") + albaran,
                                                  {clave});
                respuesta = GetWSCrearRecogidaPortType(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLRecogida")),
                                                       &HTTPRIO_SEURRecogidas)
                                ->crearRecogida(texto);
            }
            const RespuestaRecogida recogida = LeerRespuestaRecogida(respuesta);
            if (!recogida.Error.isEmpty()) {
                Resultado = recogida.Error;
                return;
            }
            idEnvio = recogida.NumeroRecogida;
            for (const QString &l : recogida.Localizadores) idEtiquetas += l + kFinLinea;
            if (!idEnvio.isEmpty()) {
                MarcarExpedicionCorrecta(NumeroAlbaran, idEnvio, &idEtiquetas);
                registrada = true;
            }
        }

        TMDServiciosWeb_DatosExpedicion datos;
        const QString nombre = parametros.Values(QStringLiteral("NombreORazonSocial"));
        ObtenerDatosExpedicionAlbaran(NumeroAlbaran, datos, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);
        QString textoEtiqueta;
        ObtenerDatosEtiquetaSEUR(CfgEtiqueta, NumeroAlbaran, datos, textoEtiqueta);
        const int ccc = CCCServicio(parametros);
        const QString invoker = parametros.Values(QStringLiteral("Invoker"));
        const QString tipoEtiqueta = parametros.Values(QStringLiteral("TipoEtiqueta"));
        const bool pdf = tipoEtiqueta == QLatin1String("PDF");

        HTTPRIO_SEUR.Codificacion = QStringLiteral("UTF-8");
        QStringList ecb;
        QString mensaje;
        QByteArray contenido;
        QString traza, pdfBase64;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorSEUR, QStringLiteral("GenerarEtiqueta_") + albaran,
                                              {clave});
            const auto puerto = GetImprimirECBWebServicePortType(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")),
                                                                 &HTTPRIO_SEUR);
            if (pdf) {
                const ResponseImprPDFConECBWS r = puerto->impresionIntegracionPDFConECBWS(
                    usuario, clave, textoEtiqueta, QStringLiteral("aa.xml"), datos.Emisor_CIF(), ccc, -1, invoker);
                ecb = r.ECB;
                mensaje = r.mensaje;
                pdfBase64 = r.PDF;
            } else {
                const ResponseImprConECBWS r = puerto->impresionIntegracionConECBWS(
                    usuario, clave, tipoEtiqueta, parametros.Values(QStringLiteral("ModeloImpresora")),
                    parametros.Values(QStringLiteral("ModeloEtiqueta")), textoEtiqueta, QStringLiteral("aa.xml"), datos.Emisor_CIF(),
                    ccc, -1, invoker);
                ecb = r.ECB;
                mensaje = r.mensaje;
                traza = r.traza;
            }
        }
        if (mensaje.toUpper().contains(QLatin1String("ERROR"))) {
            fallo(mensaje);
            return;
        }
        if (ecb.isEmpty()) {
            fallo(QStringLiteral("SEUR no ha devuelto ningún código de etiqueta."));
            return;
        }
        if (pdf) {
            const auto decodificado = QByteArray::fromBase64Encoding(pdfBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decodificado) {
                fallo(QStringLiteral("La etiqueta PDF recibida no está en Base64."));
                return;
            }
            contenido = *decodificado;
        } else {
            contenido = LineasEtiquetaTexto(traza);
        }
        if (idEnvio.isEmpty()) idEnvio = ecb.first();
        idEtiquetas += ecb.first() + kFinLinea;
        // Booked: the note knows the shipment before its label is stored and printed.
        MarcarExpedicionCorrecta(NumeroAlbaran, idEnvio, &idEtiquetas);
        registrada = true;
        GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, contenido, QStringLiteral("Etiqueta-") + idEnvio,
                                 QStringLiteral("EtiquetaSEUR"), pdf ? QStringLiteral("PDF") : QStringLiteral("TXT"));
    } catch (const std::exception &e) {
        fallo(MensajeSEUR(e));
    }
}

void TMDServiciosWeb::EliminarExpedicionSEUR(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                             QString &Resultado)
{
    Resultado.clear();
    try {
        if (!RecogidaPuntual(CfgServicioWeb)) {
            AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
            Resultado = QStringLiteral("Advertencia:Expedición eliminada correctamente de la Base de Datos. Recuerde en llamar por "
                                       "teléfono a SEUR para confirmar la eliminación.");
            return;
        }
        // The account SEUR's cancellation takes; the program's own when not configured.
        QString cuentaAnulacion = ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAnulacion"));
        if (cuentaAnulacion.isEmpty()) cuentaAnulacion = QStringLiteral("bermaFolix");
        QString respuesta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorSEUR,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran),
                                              {cuentaAnulacion});
            respuesta = GetWSCrearRecogidaPortType(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLRecogida")), &HTTPRIO_SEUR)
                            ->anularRecogida(QString(), IdEnvio, cuentaAnulacion, cuentaAnulacion);
        }
        if (!respuesta.contains(QStringLiteral("anulada con éxito"))) {
            Resultado += QStringLiteral("Error: ") + respuesta + kFinLinea;
            return;
        }
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + MensajeSEUR(e);
    }
}

void TMDServiciosWeb::ObtenerTiposServicioSEUR(const QString &, const QString &CfgServicioWeb, int, QString &Resultado)
{
    try {
        QList<QStringList> entradas;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorSEUR, QStringLiteral("ConsultaTipoServicio"),
                                              {ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"))});
            entradas = GetWSServiciosWebPublicosPortType(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLConsultas")),
                                                         &HTTPRIO_SEURConsultas)
                           ->infoServicio(QString(), QString(), ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario")),
                                          ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso")));
        }
        for (const QStringList &e : entradas) {
            if (e.size() < 2) throw std::runtime_error("La respuesta de SEUR trae un servicio sin código o sin descripción.");
            Resultado += e[0] + u'-' + e[1] + kFinLinea;
        }
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + MensajeSEUR(e);
    }
}
