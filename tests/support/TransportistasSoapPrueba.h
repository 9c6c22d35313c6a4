#pragma once
// NACEX, Sending, ASM and Langarri played by one SOAP server of the test on 127.0.0.1, answering
// each operation by its element's name; the carriers' configurations that book a note with them,
// and the label jobs they print on the printer "Etiquetas".
#include "platform/ui/Printers.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace prueba {

// A one-page PDF: the label Langarri returns.
inline QByteArray PdfEtiquetaPrueba()
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter escritor(&buffer);
        QPainter pintor(&escritor);
        pintor.drawRect(100, 100, 100, 50);
    }
    return pdf;
}

// The reply of each operation of the four services, by its element's name.
inline QHash<QString, QByteArray> RespuestasTransportistasSoap()
{
    return {
        {"putExpedicion", "<return><return>N1</return><return>01/777</return></return>"},
        {"getEtiqueta", "<result><return>^XA NACEX</return><return>^XZ</return></result>"},
        {"cancelExpedicion", "<return><return>N1</return></return>"},
        {"entrada_expediciones", "<return>OK S1</return>"},
        {"etiquetarExpedicionZPL", "<return>^XA SENDING ^XZ</return>"},
        {"cancelarExpedicion", "<return>OK</return>"},
        {"GrabaServicios", "<GrabaServiciosResult><Servicios><Envio codexp=\"A1\" uid=\"u\" codbarras=\"b\"><Resultado return=\"0\"/>"
                           "<Etiquetas><Etiqueta>" + QByteArray("^XA ASM ^XZ").toBase64() + "</Etiqueta></Etiquetas></Envio></Servicios>"
                           "</GrabaServiciosResult>"},
        {"Anula", "<AnulaResult><Servicios><Envio><Resultado return=\"0\"/></Envio></Servicios></AnulaResult>"},
        {"GrabarEnvio", "<GrabarEnvioResult><R><DatosAlbaran><Albaran>L1</Albaran><CodigoBarras>B</CodigoBarras></DatosAlbaran></R>"
                        "</GrabarEnvioResult>"},
        {"EtiquetaEnvio", "<EtiquetaEnvioResult><R><Imagen64>" + PdfEtiquetaPrueba().toBase64() + "</Imagen64></R></EtiquetaEnvioResult>"},
        {"BorrarEnvio", "<BorrarEnvioResult>OK</BorrarEnvioResult>"},
    };
}

// The envelope answering the request's operation with its reply from `respuestas`. The services
// whose reply is a list or a text have no result wrapper of their own.
inline RespuestaHttpPrueba ResponderTransportistaSoap(const PeticionHttpRecibida &p, const QHash<QString, QByteArray> &respuestas)
{
    static const QRegularExpression re(QStringLiteral("Body><(?:\\w+:)?(\\w+)"));
    const QByteArray operacion = re.match(QString::fromUtf8(p.cuerpo)).captured(1).toLatin1();
    RespuestaHttpPrueba r;
    r.cuerpo = "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + operacion
        + "Response>" + respuestas.value(QString::fromLatin1(operacion)) + "</" + operacion + "Response></s:Body></s:Envelope>";
    return r;
}

// A carrier of the four: its provider, its template, the shipment the server books and the label
// job printed for it.
struct TransportistaSoapPrueba
{
    const char *proveedor, *plantilla, *id, *trabajo;
};

inline constexpr TransportistaSoapPrueba TransportistasSoapPrueba[] = {
    {"NACEX", "TipoServicio=26", "N1", "RAW|Etiquetas|^XA NACEX ^XZ"},
    {"SENDING", "TipoServicio=24\r\nTipoEtiqueta=ZPL", "S1", "RAW|Etiquetas|^XA SENDING ^XZ"},
    {"ASM", "TipoServicio=1\r\nTipoEtiqueta=ZPL", "A1", "RAW|Etiquetas|^XA ASM ^XZ"},
    {"LANGARRI", "TipoServicio=9", "L1", "PDF|Etiquetas"},
};

// The carrier's web-service configuration against `url`, printing on "Etiquetas".
inline QString ConfiguracionTransportistaSoap(const TransportistaSoapPrueba &t, const QString &url)
{
    return QStringLiteral("[Configuracion]\r\nProveedorServicio=") + QLatin1String(t.proveedor) + QStringLiteral("\r\nURL=") + url
        + QStringLiteral("\r\nImpresora=Etiquetas\r\n[Plantilla]\r\n") + QLatin1String(t.plantilla);
}

// The printer "Etiquetas" while it lives: the jobs sent to it, as "RAW|printer|text" or
// "PDF|printer".
class ImpresoraEtiquetasPrueba
{
public:
    QStringList trabajos;

    ImpresoraEtiquetasPrueba()
    {
        ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("Etiquetas")}; };
        ServiciosImpresoras().trabajoPDF = [this](const QString &i, const QString &, const QByteArray &) {
            trabajos << QStringLiteral("PDF|") + i;
            return QString();
        };
        ServiciosImpresoras().trabajoCrudo = [this](const QString &i, const QString &, const QByteArray &d) {
            trabajos << QStringLiteral("RAW|") + i + u'|' + QString::fromLatin1(d).simplified();
            return QString();
        };
    }
    ~ImpresoraEtiquetasPrueba() { ServiciosImpresoras() = TServiciosImpresoras{}; }
    ImpresoraEtiquetasPrueba(const ImpresoraEtiquetasPrueba &) = delete;
    ImpresoraEtiquetasPrueba &operator=(const ImpresoraEtiquetasPrueba &) = delete;
};

} // namespace prueba
