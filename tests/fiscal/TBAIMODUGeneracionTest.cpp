// The TicketBAI generation: the document of an issued invoice signed with the company's
// certificate, validated against the schema and stored with its signature link and state; the
// companies and series it does not apply to; the unsigned document without a certificate; a
// failed regeneration that keeps what was stored; and the certificate test.
#include "GeneracionTicketBAIPrueba.h"

#include "fiscal/EsquemasTicketBAI.h"
#include "platform/comlib/bcUtilidades.h"
#include "tests/support/EsquemasPublicadosPrueba.h"
#include "platform/rtl/DateTime.h"

#include <QDateTime>

#include <gtest/gtest.h>

TEST_P(GeneracionTicketBAI, FirmaValidaYGuardaElDocumento)
{
    FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    ASSERT_EQ(Generar(120001), QString());

    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoObjeto, Nombre FROM BLOBTAB WHERE NombreTabla = 'FACTURA' AND ClaveTabla = '120001' "
                                   "AND IdObjeto = 'TBAI'")),
              QStringLiteral("XML|TBAI_120001"));
    QString ruta;
    const QString documento = Guardado(120001, &ruta);
    ASSERT_FALSE(documento.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM BLOBTAB WHERE ClaveTabla = '120001'")), documento);
    // The customer's name with its apostrophe reaches the stored texts as it is.
    EXPECT_TRUE(documento.contains(QStringLiteral("O'Brien SL"))) << qPrintable(documento);
    EXPECT_TRUE(documento.contains(QStringLiteral("<xades:Identifier>") + kPolitica + QStringLiteral("</xades:Identifier>")));
    EXPECT_TRUE(documento.contains(QStringLiteral("<ds:DigestValue>") + kHashPolitica + QStringLiteral("</ds:DigestValue>")));
    EXPECT_EQ(ErroresEsquema(documento), QString());

    const QString valor = Texto(documento, QStringLiteral("SignatureValue"));
    ASSERT_GT(valor.size(), 100); // an RSA-2048 signature: 344 characters of base64
    EXPECT_EQ(Valor(QStringLiteral("SELECT FirmaFactura FROM FACTURA WHERE NumeroFactura = 120001")), valor.left(100));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")), QStringLiteral("Pendiente"));
    // Both temporary files are gone.
    EXPECT_EQ(Temporales(), QStringList());

    if (QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty()) GTEST_SKIP() << "xmlsec1 is missing";
    QString salida;
    EXPECT_EQ(Verificar(ruta, salida), 0) << salida.toStdString();
}

// The next invoice of the chain carries the first 100 characters of this one's signature.
TEST_P(GeneracionTicketBAI, LaSiguienteFacturaSeEncadena)
{
    FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    ASSERT_EQ(Generar(120001), QString());
    FacturaConLinea(120002, QStringLiteral("CIF = '12345678Z', NumeroFacturaAnterior = 120001"));
    ASSERT_EQ(Generar(120002), QString());
    const QString segundo = Guardado(120002);
    EXPECT_EQ(Texto(segundo, QStringLiteral("SignatureValueFirmaFacturaAnterior")),
              Valor(QStringLiteral("SELECT FirmaFactura FROM FACTURA WHERE NumeroFactura = 120001")));
    EXPECT_EQ(Texto(segundo, QStringLiteral("NumFacturaAnterior")), QStringLiteral("0001"));
}

// A company without TicketBAI, or a pro-forma series: nothing is built, stored or deleted.
TEST_P(GeneracionTicketBAI, SinTicketBAIOSerieProformaNoHaceNada)
{
    FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    FacturaConLinea(130001, QStringLiteral("CIF = '12345678Z'"));
    DocumentoGuardado(QString(), 130001, QStringLiteral("13"), QStringLiteral("0001"));
    EXPECT_EQ(Generar(130001), QString());
    OrganismoTributario(QString());
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("NO"));
    DocumentoGuardado(QString(), 120001, QStringLiteral("12"), QStringLiteral("0001"));
    EXPECT_EQ(Generar(120001), QString());
    // The two documents stored by hand are there, and no generated one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE IdObjeto = 'TBAI'")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE Nombre LIKE 'TBAI%'")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FACTURA WHERE SituacionTBAI = 'Pendiente'")), QStringLiteral("0"));
    EXPECT_EQ(Temporales(), QStringList());
}

TEST_P(GeneracionTicketBAI, SinCertificadoGuardaElDocumentoSinFirmar)
{
    Huella(QString());
    FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    ASSERT_EQ(Generar(120001), QString());
    const QString documento = Guardado(120001);
    EXPECT_TRUE(documento.startsWith(QStringLiteral("<T:TicketBai"))) << qPrintable(documento);
    EXPECT_FALSE(documento.contains(QStringLiteral("Signature")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT FirmaFactura FROM FACTURA WHERE NumeroFactura = 120001")), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")), QStringLiteral("Pendiente"));
    FacturaConLinea(120002, QStringLiteral("CIF = '12345678Z', NumeroFacturaAnterior = 120001"));
    ASSERT_EQ(Generar(120002), QString());
    EXPECT_FALSE(Guardado(120002).contains(QStringLiteral("EncadenamientoFacturaAnterior")));
    EXPECT_EQ(Temporales(), QStringList());
}

// A regeneration whose document fails the schema answers the validator's message, leaves the
// signed copy for inspection and keeps the stored document, its link and its state.
TEST_P(GeneracionTicketBAI, DocumentoQueNoValidaConservaElAnterior)
{
    FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    ASSERT_EQ(Generar(120001), QString());
    const QString antes = Guardado(120001);
    const QString firma = Valor(QStringLiteral("SELECT FirmaFactura FROM FACTURA WHERE NumeroFactura = 120001"));
    Ejecutar(QStringLiteral("UPDATE FACTURA SET SituacionTBAI = 'Enviada' WHERE NumeroFactura = 120001"));
    // A schema that wants another version element.
    QFile esquema(Esquema());
    ASSERT_TRUE(esquema.open(QIODevice::ReadOnly));
    QByteArray texto = esquema.readAll();
    esquema.close();
    texto.replace("name=\"IDVersionTBAI\"", "name=\"IDVersion\"");
    ASSERT_TRUE(esquema.open(QIODevice::WriteOnly | QIODevice::Truncate));
    esquema.write(texto);
    esquema.close();

    const QString resultado = Generar(120001);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: "))) << resultado.toStdString();
    EXPECT_TRUE(resultado.contains(QStringLiteral("IDVersionTBAI"))) << resultado.toStdString();
    EXPECT_EQ(Temporales(), QStringList{QStringLiteral("TBAI_120001.xml")});
    EXPECT_EQ(Guardado(120001), antes);
    EXPECT_EQ(Valor(QStringLiteral("SELECT FirmaFactura FROM FACTURA WHERE NumeroFactura = 120001")), firma);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")), QStringLiteral("Enviada"));
}

TEST_P(GeneracionTicketBAI, SinEsquemaDaErrorYNoGuarda)
{
    ASSERT_TRUE(QFile::remove(Esquema()));
    FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    const QString resultado = Generar(120001);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: No existe el esquema "))) << resultado.toStdString();
    EXPECT_TRUE(resultado.contains(QStringLiteral("ticketBaiV1-2.xsd")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")), QStringLiteral("0"));
}

// Certificate files that do not read, or the wrong password: the reason, nothing stored, and
// the password in no text.
TEST_P(GeneracionTicketBAI, ClaveErroneaDaErrorSinLaClaveYNoGuarda)
{
    claveAlmacen = QStringLiteral("Mala'Clave");
    // The bundle opens with its own password only.
    QFile basura(certificados + QStringLiteral("/roto.pem"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("-----BEGIN CERTIFICATE-----\nMIIroto\n-----END CERTIFICATE-----\n");
    basura.close();
    FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    const QString resultado = Generar(120001);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: No se encuentra el certificado"))) << resultado.toStdString();
    EXPECT_TRUE(resultado.contains(QStringLiteral("empresa.p12")));
    EXPECT_TRUE(resultado.contains(QStringLiteral("roto.pem")));
    EXPECT_FALSE(resultado.contains(claveAlmacen));
    EXPECT_FALSE(resultado.contains(cert.clavePkcs12));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")), QString());
    EXPECT_EQ(Temporales(), QStringList());
}

TEST_P(GeneracionTicketBAI, CertificadoValidoYCaducado)
{
    TDateTime caducidad = 0;
    QString mensaje = QStringLiteral("anterior");
    EXPECT_TRUE(TMDTicketBAI().CertificadoTBAIValido(cert.huellaSha1.toLower(), caducidad, mensaje));
    EXPECT_EQ(mensaje, QString());
    EXPECT_EQ(DateTimeToQDate(caducidad), QDateTime::currentDateTimeUtc().addDays(365).toLocalTime().date());

    const CertificadoPrueba caducado = CrearCertificadoPrueba(dir.path(), QStringLiteral("Caducado"), QStringLiteral("prueba"), 0, -3);
    ASSERT_TRUE(QFile::copy(caducado.archivoCertificado, certificados + QStringLiteral("/caducado.pem")));
    ASSERT_TRUE(QFile::copy(caducado.archivoClave, certificados + QStringLiteral("/caducado.key")));
    EXPECT_FALSE(TMDTicketBAI().CertificadoTBAIValido(caducado.huellaSha1, caducidad, mensaje));
    const QDate fecha = QDateTime::currentDateTimeUtc().addDays(-3).toLocalTime().date();
    EXPECT_EQ(DateTimeToQDate(caducidad), fecha);
    EXPECT_EQ(mensaje, QStringLiteral("El certificado ha caducado el ") + fecha.toString(QStringLiteral("dd/MM/yyyy")));
}

// With the published schema installed flat in "XSD" as a site does (its signature schema
// beside it), an invoice is signed, stored and "Pendiente"; it, the next one of its chain and
// a corrective one are valid against the published schema where it lies in its layout too.
TEST_P(GeneracionTicketBAI, ConElEsquemaPublicadoFirmaYGuarda)
{
    KRM_REQUIERE_ESQUEMAS_PUBLICADOS();
    ASSERT_TRUE(InstalarEsquemasPublicados(CarpetaPrograma + QStringLiteral("XSD")));
    FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    ASSERT_EQ(Generar(120001), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")), QStringLiteral("Pendiente"));
    FacturaConLinea(120002, QStringLiteral("CIF = '12345678Z', NumeroFacturaAnterior = 120001"));
    ASSERT_EQ(Generar(120002), QString());
    FacturaConLinea(120003, QStringLiteral("CIF = '12345678Z', NumeroFacturaAnterior = 120002, NumeroFacturaRectificada = '120001', "
                                           "ClaveTipoFactura = 'R1', TipoFacturaRectificativa = 'Sustitucion'"));
    ASSERT_EQ(Generar(120003), QString());
    const QString raiz = CarpetaEsquemasPublicados() + QStringLiteral("/ticketbai_api");
    for (int numero : {120001, 120002, 120003}) {
        QString ruta, resultado = QStringLiteral("sin validar");
        const QString documento = Guardado(numero, &ruta);
        ASSERT_FALSE(documento.isEmpty()) << numero;
        TbcUtilidades().ValidarXMLConEsquema(ruta, raiz + QStringLiteral("/v1.2/ticketBai V1-2.xsd"), raiz, resultado);
        EXPECT_EQ(resultado, QString()) << numero;
    }
    EXPECT_TRUE(Guardado(120002).contains(QStringLiteral("<EncadenamientoFacturaAnterior>")));
    EXPECT_TRUE(Guardado(120003).contains(QStringLiteral("<FacturaRectificativa>")));
}

// The published schema requires the signature: without a certificate the generation answers
// the validator's message and stores nothing.
TEST_P(GeneracionTicketBAI, SinCertificadoElEsquemaPublicadoNoLoAdmite)
{
    KRM_REQUIERE_ESQUEMAS_PUBLICADOS();
    ASSERT_TRUE(InstalarEsquemasPublicados(CarpetaPrograma + QStringLiteral("XSD")));
    Huella(QString());
    FacturaConLinea(120001, QStringLiteral("CIF = '12345678Z'"));
    const QString resultado = Generar(120001);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: "))) << resultado.toStdString();
    EXPECT_TRUE(resultado.contains(QStringLiteral("Signature"))) << resultado.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")), QString());
}

KRM_ON_EVERY_ENGINE(GeneracionTicketBAI);

// The schema below the program folder, or in the writable data folder when the program folder
// does not hold it.
TEST(EsquemasTicketBAI, CarpetaDelProgramaODeDatos)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString programa = CarpetaPrograma;
    CarpetaPrograma = dir.path() + u'/';
    const QString enDatos = CarpetaEsquemasDatos() + QStringLiteral("ticketBaiV9-8.xsd");
    // Neither holds it: the program folder's path, for the message.
    EXPECT_EQ(RutaEsquemaTicketBAI(QStringLiteral("9.8")), CarpetaPrograma + QStringLiteral("XSD/ticketBaiV9-8.xsd"));
    ASSERT_TRUE(QDir().mkpath(CarpetaEsquemasDatos()));
    QFile datos(enDatos);
    ASSERT_TRUE(datos.open(QIODevice::WriteOnly));
    datos.close();
    EXPECT_EQ(RutaEsquemaTicketBAI(QStringLiteral("9.8")), enDatos);
    EXPECT_EQ(CarpetaDeEsquemas(enDatos) + u'/', CarpetaEsquemasDatos());
    ASSERT_TRUE(QDir().mkpath(CarpetaPrograma + QStringLiteral("XSD")));
    QFile propio(CarpetaPrograma + QStringLiteral("XSD/ticketBaiV9-8.xsd"));
    ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
    propio.close();
    EXPECT_EQ(RutaEsquemaTicketBAI(QStringLiteral(" 9.8 ")), CarpetaPrograma + QStringLiteral("XSD/ticketBaiV9-8.xsd"));
    QFile::remove(enDatos);
    CarpetaPrograma = programa;
    QStandardPaths::setTestModeEnabled(false);
}
