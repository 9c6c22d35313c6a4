#pragma once
// NACEX, Sending, ASM, Langarri and XPO played by one SOAP server of the test on 127.0.0.1,
// answering each operation by its element's name (and XPO's label address with a PDF); the
// carriers' configurations that book a note with them, and the label jobs they print on the
// printer "Etiquetas".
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

// A one-page PDF: the label Langarri returns and XPO's address gives.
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

// The reply of each operation of the five services, by its element's name. "%HOST%" stands for
// the server's own host and port.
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
        {"RegistraExpedicionRequest", "<Codigo>201</Codigo><Descripcion>OK</Descripcion><ConsignmentID>X1</ConsignmentID>"
                                      "<Cuerpo>http://%HOST%/xpo/etiqueta.pdf&lt;br&gt;</Cuerpo>"},
    };
}

// The envelope answering the request's operation with its reply from `respuestas`. The services
// whose reply is a list or a text have no result wrapper of their own; XPO's reply element has a
// name of its own. A GET is a label download: the PDF.
inline RespuestaHttpPrueba ResponderTransportistaSoap(const PeticionHttpRecibida &p, const QHash<QString, QByteArray> &respuestas)
{
    RespuestaHttpPrueba r;
    if (p.metodo == "GET") {
        r.tipo = "application/pdf";
        r.cuerpo = PdfEtiquetaPrueba();
        return r;
    }
    static const QRegularExpression re(QStringLiteral("Body><(?:\\w+:)?(\\w+)"));
    const QByteArray operacion = re.match(QString::fromUtf8(p.cuerpo)).captured(1).toLatin1();
    const QByteArray respuesta = operacion == "RegistraExpedicionRequest" ? QByteArray("Response_RegistraExpedicion") : operacion + "Response";
    r.cuerpo = "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + respuesta + '>'
        + QByteArray(respuestas.value(QString::fromLatin1(operacion))).replace("%HOST%", p.Cabecera("host")) + "</" + respuesta
        + "></s:Body></s:Envelope>";
    return r;
}

// A carrier of the five: its provider, its template, the shipment the server books and the label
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
    {"XPO", "TipoServicio=1\r\nNumeroBultos=3", "X1", "PDF|Etiquetas"},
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
