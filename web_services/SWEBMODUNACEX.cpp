// TMDServiciosWeb: NACEX over its SOAP service. The booking sends the list of 83 texts of the
// note with putExpedicion, then fetches the labels with getEtiqueta as label-printer text or
// as pictures in Base64, stores and prints them. The cancellation calls cancelExpedicion.
//
// Once NACEX has accepted the booking the note records the shipment before the labels are
// fetched, so that a later failure leaves no booked shipment the note does not know: such a
// failure answers "Advertencia: " and its reason.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"
#include "web_services/SerNACEX.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StringList.h"

#include <stdexcept>

namespace {

const QString kProveedorNACEX = QStringLiteral("NACEX");
const QString kFinLineaNACEX = QStringLiteral("\r\n");
const QString kSinBultosNACEX = QStringLiteral("Error: No se ha especificado la cantidad de Bultos.");
const QString kRespuestaVaciaNACEX = QStringLiteral("Error: Respuesta vacía del transportista");
constexpr int kItemsNACEX = 83;

TStringList ParametrosNACEX(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

// A number as NACEX writes it: five whole digits, three decimals, a point.
QString ImporteNACEX(double Valor)
{
    return FormatFloat(QStringLiteral("00000.000"), Valor).replace(u',', u'.');
}

// The item of the reply, empty beyond its end.
QString ItemNACEX(const QStringList &Respuesta, int Indice)
{
    return Respuesta.value(Indice);
}

bool SoloDigitosNACEX(const QString &Texto)
{
    if (Texto.isEmpty()) return false;
    for (const QChar c : Texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

void TMDServiciosWeb::ObtenerDatosEnvioNACEX(const QString &CfgEtiqueta, int NumeroAlbaran, double TotalAlbaran, QStringList &Lista)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioNACEX"))) {
        MDServiciosWebExt->ObtenerDatosEnvioNACEX(CfgEtiqueta, NumeroAlbaran, TotalAlbaran, Lista);
        return;
    }
    while (Lista.size() < kItemsNACEX) Lista << QString();
    const TStringList p = ParametrosNACEX(CfgEtiqueta);
    auto parametro = [&](const char *clave) { return p.Values(QLatin1String(clave)); };
    auto otro = [&](const char *clave, const char *alternativa) {
        const QString v = parametro(clave);
        return v.isEmpty() ? parametro(alternativa) : v;
    };
    TMDServiciosWeb_DatosExpedicion d;
    const QString nombre = parametro("NombreORazonSocial");
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, d, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);

    Lista[0] = parametro("DelegacionDeCliente");
    Lista[1] = otro("CodigoCliente", "NumeroAbonado");
    Lista[3] = FormatDateTime(QStringLiteral("dd/mm/yyyy"), TDateTime(d.FechaTransporte()));
    Lista[4] = parametro("TipoServicio");
    const QString portes = otro("TipoPortes", "TipoCobro");
    Lista[5] = !portes.isEmpty() ? portes : d.TipoPortes() == QLatin1String("Debidos") ? QStringLiteral("D") : QStringLiteral("O");
    Lista[7] = QString::number(NumeroAlbaran);
    Lista[8] = parametro("TipoEnvio");
    const QString bultos = parametro("NumeroBultos");
    if (!bultos.isEmpty()) {
        if (!SoloDigitosNACEX(bultos))
            throw std::runtime_error(QStringLiteral("'%1' no es un número de bultos válido.").arg(bultos).toStdString());
        Lista[9] = bultos.rightJustified(3, u'0').left(3);
    } else {
        Lista[9] = QString::number(d.Bultos()).rightJustified(3, u'0');
    }
    const QString peso = otro("Peso", "Kilos");
    double kilos = d.Peso();
    if (!peso.isEmpty() && !LeerTextoComoReal(peso, kilos))
        throw std::runtime_error(QStringLiteral("'%1' no es un peso válido.").arg(peso).toStdString());
    Lista[10] = ImporteNACEX(kilos);
    Lista[11] = d.Emisor_Nombre().left(35);
    Lista[12] = d.Emisor_Direccion().left(45);
    Lista[13] = d.Emisor_CodigoPostal();
    Lista[14] = d.Emisor_Poblacion().left(30);
    Lista[15] = d.Emisor_Telefono().left(15);
    Lista[16] = d.Destinatario_Nombre().left(50);
    Lista[17] = d.Destinatario_PersonaContacto().left(35);
    Lista[18] = d.Destinatario_Direccion().left(45);
    Lista[19] = d.Destinatario_CodigoPais();
    Lista[20] = d.Destinatario_CodigoPostal();
    Lista[21] = d.Destinatario_Poblacion().left(40);
    Lista[22] = d.Destinatario_Telefono().left(20);
    const QString retorno = parametro("Retorno");
    if (!retorno.isEmpty())
        Lista[29] = retorno.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0 ? QStringLiteral("S") : QStringLiteral("N");
    Lista[40] = d.DescripcionMercancia().left(60);
    Lista[41] = ImporteNACEX(TotalAlbaran);
}

void TMDServiciosWeb::GenerarExpedicionNACEX(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                             double ValorMercancia, QString &Resultado)
{
    Resultado.clear();
    const QString albaran = QString::number(NumeroAlbaran);
    const QString usuario = ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario"));
    const QString clave = ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"));
    const QString tipoEtiqueta = ParametrosNACEX(CfgEtiqueta).Values(QStringLiteral("TipoEtiqueta"));
    QString idEnvio;
    bool registrada = false;
    try {
        QStringList lista;
        ObtenerDatosEnvioNACEX(CfgEtiqueta, NumeroAlbaran, ValorMercancia, lista);
        if (lista.value(9).isEmpty() || lista.value(9) == QLatin1String("000")) {
            Resultado = kSinBultosNACEX;
            return;
        }
        HTTPRIO_NACEX.Codificacion = QStringLiteral("utf-8");
        const auto puerto = GetnacexwsSEI(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), &HTTPRIO_NACEX);
        QStringList respuesta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorNACEX, QStringLiteral("GenerarExpedidion_") + albaran);
            respuesta = puerto->putExpedicion(usuario, clave, lista);
        }
        // A reply without a shipment identifier books nothing.
        if (ItemNACEX(respuesta, 0).isEmpty()) {
            Resultado = kRespuestaVaciaNACEX;
            return;
        }
        if (ItemNACEX(respuesta, 0) == QLatin1String("ERROR")) {
            Resultado = QStringLiteral("Error: ") + ItemNACEX(respuesta, 1);
            return;
        }
        idEnvio = ItemNACEX(respuesta, 0);
        const QString expedicion = ObtenerElemento(1, ItemNACEX(respuesta, 1), QStringLiteral("/"));
        const QString idEtiquetas = ItemNACEX(respuesta, 1) + kFinLineaNACEX + ItemNACEX(respuesta, 9) + kFinLineaNACEX
            + QStringLiteral("NumeroExpedicion=") + expedicion;
        // Booked: the note knows the shipment before its labels are fetched.
        MarcarExpedicionCorrecta(NumeroAlbaran, idEnvio, &idEtiquetas);
        registrada = true;

        QStringList etiquetas;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorNACEX, QStringLiteral("GenerarEtiqueta_") + albaran);
            etiquetas = puerto->getEtiqueta(usuario, clave, idEnvio, tipoEtiqueta);
        }
        const QString nombre = QStringLiteral("Etiqueta-") + idEnvio + u'-' + expedicion;
        if (tipoEtiqueta != QLatin1String("IMAGEN")) {
            const QString texto = etiquetas.join(kFinLineaNACEX);
            if (!texto.isEmpty())
                GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, LineasEtiquetaTexto(texto), nombre,
                                         QStringLiteral("EtiquetaNACEX"), QStringLiteral("TXT"));
            return;
        }
        for (int k = 0; k < etiquetas.size(); ++k) {
            const auto imagen = QByteArray::fromBase64Encoding(etiquetas[k].trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!imagen) throw std::runtime_error(QStringLiteral("La etiqueta %1 recibida no está en Base64.").arg(k).toStdString());
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, *imagen, QString::number(k) + nombre,
                                     QStringLiteral("EtiquetaNACEX") + QString::number(k), QStringLiteral("PNG"));
        }
    } catch (const std::exception &e) {
        const QString motivo = QString::fromStdString(e.what());
        Resultado = registrada ? AdvertenciaEtiquetas(idEnvio, motivo) : QStringLiteral("Error: ") + motivo;
    }
}

void TMDServiciosWeb::EliminarExpedicionNACEX(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                              QString &Resultado)
{
    Resultado.clear();
    try {
        // A client of its own for this call: the runtime's defaults, no exchange log.
        const auto puerto = GetnacexwsSEI(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")));
        QStringList respuesta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorNACEX,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran));
            respuesta = puerto->cancelExpedicion(ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario")),
                                                 ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso")), {IdEnvio});
        }
        if (respuesta.isEmpty()) {
            Resultado = kRespuestaVaciaNACEX;
            return;
        }
        if (ItemNACEX(respuesta, 0) == QLatin1String("ERROR")) {
            Resultado = QStringLiteral("Error: ") + ItemNACEX(respuesta, 1);
            return;
        }
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
        // The labels carry the expedition number behind the shipment's identifier.
        bool fallida = false;
        const QString error = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("DELETE FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' AND ClaveTabla = ")
                + Entrecomillar(QString::number(NumeroAlbaran)) + QStringLiteral(" AND Nombre LIKE ")
                + Entrecomillar(QStringLiteral("%Etiqueta-") + IdEnvio + QStringLiteral("-%")),
            QString(), QString(), fallida);
        if (fallida) throw std::runtime_error(error.toStdString());
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}
