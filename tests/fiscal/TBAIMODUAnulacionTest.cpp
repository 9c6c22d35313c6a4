// The cancellation of a TicketBAI invoice: written from the stored signed document, signed,
// valid against the published cancellation schema and stored beside the invoice's document,
// then sent to the territory's service the test plays on 127.0.0.1, or in Bizkaia inside the
// model 240 cancellation book; the invoice's document and signature link untouched; an
// invoice never signed, or no certificate, writes and sends nothing.
#include "EnvioFiscalPrueba.h"

#include "platform/comlib/bcUtilidades.h"
#include "tests/support/EsquemasPublicadosPrueba.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

RespuestaHttpPrueba Aceptada()
{
    RespuestaHttpPrueba r;
    r.cuerpo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TicketBaiResponse xmlns=\"urn:ticketbai:emision\"><Salida>"
               "<IdentificadorTBAI>TBAI-1</IdentificadorTBAI><Estado>00</Estado><Descripcion>Recibido</Descripcion></Salida>"
               "</TicketBaiResponse>";
    return r;
}

} // namespace

class AnulacionTicketBAI : public EnvioFiscal
{
protected:
    QStringList TablasAdicionales() const override
    {
        return EnvioFiscal::TablasAdicionales() << QStringLiteral("LOGSII") << QStringLiteral("RELACION") << QStringLiteral("QMANAGER");
    }

    void SetUp() override
    {
        EnvioFiscal::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        OrganismoTributario(QStringLiteral("Gipuzkoa"));
        AjustesDeFirma(QStringLiteral("Real"), QStringLiteral("URLAlta=%1\r\nURLAnulacion=%2\r\n")
                                                   .arg(Direccion(QStringLiteral("/alta")), Direccion(QStringLiteral("/anulacion"))));
        FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    }

    // The published schemas installed as a site does, and the invoice signed and stored.
    void Firmada()
    {
        ASSERT_TRUE(InstalarEsquemasPublicados(CarpetaPrograma + QStringLiteral("XSD")));
        ASSERT_EQ(Generar(120001), QString());
    }

    QString Anular(int numero = 120001) { return TMDTicketBAI().EnviarTicketBAI(numero, QStringLiteral("Anular")); }
    QString Estado() { return Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")); }
    QString Firma() { return Valor(QStringLiteral("SELECT FirmaFactura FROM FACTURA WHERE NumeroFactura = 120001")); }
    QString Anulaciones() { return Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE IdObjeto = 'TBAIAnulada'")); }

    // The validator's verdict on the text against the published cancellation schema where it
    // lies in its layout.
    QString ErroresAnulacionPublicada(const QByteArray &texto)
    {
        const QString archivo = dir.filePath(QStringLiteral("recibida.xml"));
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QStringLiteral("no se escribe");
        f.write(texto);
        f.close();
        const QString raiz = CarpetaEsquemasPublicados() + QStringLiteral("/ticketbai_api");
        QString errores = QStringLiteral("sin validar");
        TbcUtilidades().ValidarXMLConEsquema(archivo, raiz + QStringLiteral("/v1.2/Anula_ticketBai V1-2.xsd"), raiz, errores);
        return errores;
    }
};

TEST_P(AnulacionTicketBAI, AnularEnviaLaAnulacionFirmadaYValida)
{
    KRM_REQUIERE_ESQUEMAS_PUBLICADOS();
    Firmada();
    const QString documento = Guardado(120001);
    const QString firma = Firma();
    ASSERT_FALSE(firma.isEmpty());
    Responder([](const PeticionHttpRecibida &, int) { return Aceptada(); });
    EXPECT_EQ(Anular(), QStringLiteral("Recibido"));
    EXPECT_EQ(Estado(), QStringLiteral("Anulado-Correcto"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Tipo, Procedencia, Documentos FROM LOGSII")),
              QStringList{QStringLiteral("Anulado|TicketBAI|120001")});
    const QList<PeticionHttpRecibida> p = Peticiones();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].ruta, "/anulacion");
    const QString recibida = QString::fromUtf8(p[0].cuerpo);
    EXPECT_EQ(ErroresAnulacionPublicada(p[0].cuerpo), QString()) << qPrintable(recibida);
    // It names the invoice as its stored document does.
    for (const QString &elemento : {QStringLiteral("SerieFactura"), QStringLiteral("NumFactura"), QStringLiteral("FechaExpedicionFactura"),
                                    QStringLiteral("IDVersionTBAI"), QStringLiteral("LicenciaTBAI")})
        EXPECT_EQ(Texto(recibida, elemento), Texto(documento, elemento)) << qPrintable(elemento);
    EXPECT_EQ(Texto(recibida, QStringLiteral("NIF")), Texto(documento, QStringLiteral("NIF")));
    EXPECT_TRUE(recibida.contains(QStringLiteral("<T:AnulaTicketBai xmlns:T=\"urn:ticketbai:anulacion\">"))) << qPrintable(recibida);
    // Stored as "TBAIAnulada" beside the invoice's document, which stays as it was.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoObjeto, Nombre FROM BLOBTAB WHERE IdObjeto = 'TBAIAnulada' AND ClaveTabla = '120001'")),
              QStringLiteral("XML|TBAIAnulada_120001"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM BLOBTAB WHERE IdObjeto = 'TBAIAnulada'")), recibida);
    EXPECT_EQ(Guardado(120001), documento);
    EXPECT_EQ(Firma(), firma);
    EXPECT_EQ(Temporales(), QStringList());

    // A stored cancellation is sent again as it is.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET SituacionTBAI = 'Pendiente'"));
    EXPECT_EQ(Anular(), QStringLiteral("Recibido"));
    ASSERT_EQ(Peticiones().size(), 2);
    EXPECT_EQ(Peticiones()[1].cuerpo, p[0].cuerpo);
    EXPECT_EQ(Anulaciones(), QStringLiteral("1"));

    if (QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty()) GTEST_SKIP() << "xmlsec1 is missing";
    const QString archivo = dir.filePath(QStringLiteral("anulacion_recibida.xml"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(p[0].cuerpo);
    f.close();
    QString salida;
    EXPECT_EQ(Verificar(archivo, salida), 0) << salida.toStdString();
}

// An invoice never signed has nothing to cancel; without a certificate the cancellation is not
// signed: an error, nothing stored, nothing sent.
TEST_P(AnulacionTicketBAI, SinDocumentoOSinCertificadoNadaSeEscribeNiEnvia)
{
    EXPECT_EQ(Anular(), QStringLiteral("Error: La factura 120001 no tiene documento 'TBAI' almacenado."));
    EXPECT_EQ(Anulaciones(), QStringLiteral("0"));
    EXPECT_EQ(Estado(), QString());

    KRM_REQUIERE_ESQUEMAS_PUBLICADOS();
    Firmada();
    const QString firma = Firma();
    Huella(QString());
    const QString r = Anular();
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error: "))) << qPrintable(r);
    EXPECT_EQ(Anulaciones(), QStringLiteral("0"));
    EXPECT_TRUE(Peticiones().isEmpty());
    EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT Id FROM LOGSII")).isEmpty());
    EXPECT_EQ(Estado(), QStringLiteral("Pendiente"));
    EXPECT_EQ(Firma(), firma);
    EXPECT_EQ(Temporales(), QStringList());
}

// In Bizkaia the model 240 cancellation book carries the signed cancellation, the request
// valid against the published schema installed flat in "XSD".
TEST_P(AnulacionTicketBAI, BizkaiaLaLlevaElLibroDeAnulaciones240)
{
    KRM_REQUIERE_ESQUEMAS_PUBLICADOS();
    OrganismoTributario(QStringLiteral("Bizkaia 240"));
    Firmada();
    const QByteArray respuesta = Gzip(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns2:LROEPJ240FacturasEmitidasConSGAnulacionRespuesta xmlns:ns2=\"https://www.batuz.eus/"
        "fitxategiak/batuz/LROE/esquemas/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0.xsd\"><ns2:Registros>"
        "<ns2:Registro><ns2:Identificador><ns2:IDFactura><ns2:NumFactura>120001</ns2:NumFactura></ns2:IDFactura></ns2:Identificador>"
        "<ns2:SituacionRegistro><ns2:EstadoRegistro>Correcto</ns2:EstadoRegistro></ns2:SituacionRegistro></ns2:Registro>"
        "</ns2:Registros></ns2:LROEPJ240FacturasEmitidasConSGAnulacionRespuesta>");
    Responder([&](const PeticionHttpRecibida &, int) {
        RespuestaHttpPrueba r;
        r.cuerpo = respuesta;
        r.cabeceras = {{"eus-bizkaia-n3-tipo-respuesta", "Correcto"}, {"eus-bizkaia-n3-identificativo", "A1"}};
        return r;
    });
    const QString mensaje = Anular();
    EXPECT_FALSE(mensaje.startsWith(QLatin1String("Error"))) << qPrintable(mensaje);
    ASSERT_EQ(Peticiones().size(), 1);
    const QString enviado = QString::fromUtf8(Gzip(Peticiones()[0].cuerpo, false));
    EXPECT_TRUE(enviado.contains(QStringLiteral("<L:LROEPJ240FacturasEmitidasConSGAnulacionPeticion"))) << qPrintable(enviado);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<AnulacionTicketBai>([^<]+)</AnulacionTicketBai>")).match(enviado);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(enviado);
    const QByteArray anulacion = QByteArray::fromBase64(m.captured(1).toLatin1());
    EXPECT_EQ(ErroresAnulacionPublicada(anulacion), QString()) << anulacion.constData();
    // The stored cancellation, its lines joined with CR LF.
    EXPECT_EQ(QString::fromUtf8(anulacion).remove(u'\r').trimmed(),
              Valor(QStringLiteral("SELECT Descripcion FROM BLOBTAB WHERE IdObjeto = 'TBAIAnulada'")).remove(u'\r').trimmed());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Tipo, Libro FROM LOGSII")), QStringList{QStringLiteral("Baja|240_FE_A_CSG")});
}

// Queued, the command carries the action for the queue manager's sending.
TEST_P(AnulacionTicketBAI, EncoladaLlevaLaAccion)
{
    EXPECT_EQ(TMDTicketBAI().EncolarEnvioTicketBAI(120001, QStringLiteral("Anular")), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Parametros FROM QMANAGER")).split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("NumeroFactura=120001"), QStringLiteral("Accion=Anular")}));
    EXPECT_TRUE(Peticiones().isEmpty());
}

KRM_ON_EVERY_ENGINE(AnulacionTicketBAI);
