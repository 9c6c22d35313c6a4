#pragma once
// The card-payment gateway played by an HTTP server of the test on 127.0.0.1, over a fixture
// with the customer-orders data module: the order parameters point both services at it, each
// call is answered with the SOAP envelope of the answer the test sets, and the XML documents
// received are kept. Secrets are encrypted with a key file of the test; the clock of the
// payment operations is the test's (20/05/2024 10:30).
#include "VentasPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/net/ClienteSOAP.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>

#include <memory>

template <class Base>
class ConPasarelaTPV : public Base
{
protected:
    // base64 of the 24 bytes "0123456789abcdefABCDEFGH".
    static inline const QString kClave = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZkFCQ0RFRkdI");

    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        ArchivoClaveSecretos = this->dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(this->dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = this->dir.filePath(QStringLiteral("temporal"));
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) {
            RespuestaHttpPrueba r;
            QMutexLocker l(&mutex);
            const bool consulta = p.ruta.endsWith("SerClsWSConsulta");
            const QString resultado = consulta ? QStringLiteral("consultaOperacionesReturn") : QStringLiteral("trataPeticionReturn");
            if (!cuerpoCrudo.isEmpty()) {
                r.cuerpo = cuerpoCrudo;
                return r;
            }
            const QString &texto = consulta && !respuestaConsulta.isEmpty() ? respuestaConsulta : respuesta;
            r.cuerpo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
                       "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><"
                + resultado.toUtf8() + ">" + texto.toHtmlEscaped().toUtf8() + "</" + resultado.toUtf8()
                + "></soapenv:Body></soapenv:Envelope>";
            return r;
        });
        reloj = EncodeDateTime(2024, 5, 20, 10, 30, 0, 0);
        MDPedidos->RelojTPVVirtual = [this] { return reloj; };
        if (this->Valor(QStringLiteral("SELECT COUNT(*) FROM PARAPEDI")) == QLatin1String("0"))
            this->Ejecutar(QStringLiteral("INSERT INTO PARAPEDI (IdRegistro, Series) VALUES (1, 'NO')"));
        Configurar(QStringLiteral("CaducidadEnlace=7"));
        this->Ejecutar(QStringLiteral("UPDATE PARAPEDI SET ErroresTPVVirtual = '099=Operación denegada' + CHAR(13) + CHAR(10) + "
                                "'101=Tarjeta caducada' + CHAR(13) + CHAR(10) + 'SIS0051=Número de pedido repetido' + CHAR(13) + "
                                "CHAR(10) + 'SIS0431=Error en el objeto JSON'"));
    }

    void TearDown() override
    {
        if (MDPedidos) MDPedidos->RelojTPVVirtual = nullptr;
        servidor.reset();
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Base::TearDown();
    }

    // CfgTPVVirtual: the gateway's values, the addresses of the test's server and the lines
    // given (a line with a name given replaces it).
    void Configurar(const QString &extra, const QString &clave = kClave)
    {
        QStringList lineas = {QStringLiteral("CodigoFPago=4"),      QStringLiteral("CodigoComercio=999008881"),
                              QStringLiteral("Terminal=1"),         QStringLiteral("Moneda=978"),
                              QStringLiteral("TipoTransaccion=0"),  QStringLiteral("ClaveSHA256=") + clave,
                              QStringLiteral("URLServicioWeb=") + servidor->Direccion(QStringLiteral("/sis/services/SerClsWSEntrada")),
                              QStringLiteral("URLServicioWebConsultas=")
                                  + servidor->Direccion(QStringLiteral("/apl02/services/SerClsWSConsulta"))};
        for (const QString &l : extra.split(u'\n', Qt::SkipEmptyParts)) {
            const QString nombre = l.section(u'=', 0, 0);
            lineas.erase(std::remove_if(lineas.begin(), lineas.end(), [&](const QString &x) { return x.section(u'=', 0, 0) == nombre; }),
                         lineas.end());
            lineas << l;
        }
        QString texto = lineas.join(QStringLiteral("\r\n"));
        texto.replace(u'\'', QStringLiteral("''"));
        this->Ejecutar(QStringLiteral("UPDATE PARAPEDI SET CfgTPVVirtual = '") + texto + u'\'');
    }

    void Responder(const QString &xml)
    {
        QMutexLocker l(&mutex);
        respuesta = xml;
        cuerpoCrudo.clear();
    }
    // The query service's answer, when it differs from the request service's.
    void ResponderConsulta(const QString &xml)
    {
        QMutexLocker l(&mutex);
        respuestaConsulta = xml;
    }
    // A query answer of one payment.
    static QString RespuestaEstado(const QString &estado, const QString &codigo)
    {
        return QStringLiteral("<Messages><Version Ds_Version=\"0.0\"><Message><Response Ds_Version=\"0.0\"><Ds_Order>7</Ds_Order>"
                              "<Ds_Date>2024-05-20</Ds_Date><Ds_Hour>11:02</Ds_Hour><Ds_Amount>2420</Ds_Amount><Ds_Response>")
            + codigo + QStringLiteral("</Ds_Response><Ds_State>") + estado
            + QStringLiteral("</Ds_State></Response></Message></Version></Messages>");
    }
    void ResponderCrudo(const QByteArray &cuerpo)
    {
        QMutexLocker l(&mutex);
        cuerpoCrudo = cuerpo;
    }
    static QString RespuestaCodigo(const QString &codigo)
    {
        return QStringLiteral("<RETORNOXML><CODIGO>") + codigo + QStringLiteral("</CODIGO><OPERACION></OPERACION></RETORNOXML>");
    }

    // The XML documents the gateway received, in order.
    QStringList Recibidos() const
    {
        QStringList r;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) {
            const bool consulta = p.ruta.endsWith("SerClsWSConsulta");
            r << LeerRespuestaSOAP(p.cuerpo, consulta ? QStringLiteral("cadenaXML") : QStringLiteral("datoEntrada"));
        }
        return r;
    }

    // The text of the first element of that name (as sent: still escaped).
    static QString Elemento(const QString &xml, const QString &nombre)
    {
        const QRegularExpression re(u'<' + nombre + QStringLiteral("[^>]*>(.*?)</") + nombre + u'>');
        return re.match(xml).captured(1);
    }

    QString FechaSolicitud(int pedido)
    {
        // The empty date (30/12/1899) reads as none.
        const QString f = this->Valor(QStringLiteral("SELECT CONVERT(VARCHAR(19), FechaSolicitudTPVVirtual, 120) FROM PEDIDO "
                                               "WHERE NumeroRegistro = %1")
                                    .arg(pedido));
        return f.startsWith(QLatin1String("1899-12-30")) ? QString() : f;
    }

    std::unique_ptr<ServidorHttpPrueba> servidor;
    TDateTime reloj = 0;
    QMutex mutex;
    QString respuesta;
    QString respuestaConsulta;
    QByteArray cuerpoCrudo;
};

// Customer 5 with two addresses (the first one counts), customer 6 without any; orders 7 (customer
// 5) and 8 (customer 6) paid by the configured method 4, order 9 by another.
class TPVVirtual : public ConPasarelaTPV<Ventas>
{
protected:
    void SetUp() override
    {
        ConPasarelaTPV<Ventas>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, DirecCorreoElectronico) VALUES "
                                "(5, 'Cliente', 'pagos@cliente.test; otra@cliente.test'), (6, 'Sin correo', NULL)"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, CodigoFPago) VALUES (7, 5, 4), (8, 6, 4), (9, 5, 3)"));
    }
};
