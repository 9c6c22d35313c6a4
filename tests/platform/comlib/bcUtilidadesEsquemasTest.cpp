// TbcUtilidades::ValidarXMLConEsquema: a valid document answers nothing, an invalid one the
// validator's message; imported schemas are read under the base folder only, never from the
// network or from outside it; the published schemas read so, flat and in their layout.
#include "platform/comlib/bcUtilidades.h"

#include "tests/support/EsquemasPublicadosPrueba.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ValidacionEsquema : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = dir.filePath(QStringLiteral("XSD"));
        QDir().mkpath(base);
        Escribir(base + QStringLiteral("/tipos.xsd"),
                 "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:tipos\">"
                 "<xs:simpleType name=\"Importe\"><xs:restriction base=\"xs:decimal\"/></xs:simpleType></xs:schema>");
        Principal(QStringLiteral("tipos.xsd"));
    }

    void Escribir(const QString &ruta, const QByteArray &datos)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    void Principal(const QString &ubicacionTipos)
    {
        esquema = base + QStringLiteral("/principal.xsd");
        Escribir(esquema, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:t=\"urn:tipos\">"
                          "<xs:import namespace=\"urn:tipos\" schemaLocation=\"" + ubicacionTipos.toUtf8() + "\"/>"
                          "<xs:element name=\"Factura\"><xs:complexType><xs:sequence>"
                          "<xs:element name=\"Total\" type=\"t:Importe\"/></xs:sequence></xs:complexType></xs:element></xs:schema>");
    }
    QString Validar(const QByteArray &xml)
    {
        const QString doc = dir.filePath(QStringLiteral("doc.xml"));
        Escribir(doc, xml);
        QString resultado = QStringLiteral("sin llamar");
        TbcUtilidades().ValidarXMLConEsquema(doc, esquema, base, resultado);
        return resultado;
    }

    QTemporaryDir dir;
    QString base, esquema;
};

TEST_F(ValidacionEsquema, ValidoDaVacioEInvalidoElMensaje)
{
    EXPECT_EQ(Validar("<Factura><Total>100.50</Total></Factura>"), QString());
    const QString mensaje = Validar("<Factura><Total>cien</Total></Factura>");
    EXPECT_TRUE(mensaje.contains(QStringLiteral("cien"))) << mensaje.toStdString();
    EXPECT_TRUE(Validar("<Factura><Total>1</Total>").startsWith(QStringLiteral("El archivo no es un XML válido")));
}

// An import by web address reads the base folder's file of the same name, and no connection
// is made; a location that leaves the base folder, or names a file elsewhere, is not read
// there: only a file of its name in the base folder would be, and there is none.
TEST_F(ValidacionEsquema, ImportacionesSoloBajoLaCarpetaBase)
{
    QTcpServer escucha;
    ASSERT_TRUE(escucha.listen(QHostAddress::LocalHost));
    Principal(QStringLiteral("http://127.0.0.1:%1/tipos.xsd").arg(escucha.serverPort()));
    EXPECT_EQ(Validar("<Factura><Total>100.50</Total></Factura>"), QString());
    EXPECT_FALSE(Validar("<Factura><Total>cien</Total></Factura>").isEmpty());
    Principal(QStringLiteral("https://www.w3.org/esquemas/tipos.xsd"));
    EXPECT_EQ(Validar("<Factura><Total>100.50</Total></Factura>"), QString());
    EXPECT_FALSE(escucha.waitForNewConnection(300));

    // A schema outside the base folder, named by a relative path and by a file address.
    Escribir(dir.filePath(QStringLiteral("fuera.xsd")),
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:tipos\">"
             "<xs:simpleType name=\"Importe\"><xs:restriction base=\"xs:string\"/></xs:simpleType></xs:schema>");
    for (const QString &ubicacion : {QStringLiteral("../fuera.xsd"), QStringLiteral("file://") + dir.filePath(QStringLiteral("fuera.xsd")),
                                     QStringLiteral("../../x.xsd"), QStringLiteral("otros.xsd"),
                                     QStringLiteral("http://127.0.0.1:%1/otros.xsd").arg(escucha.serverPort())}) {
        Principal(ubicacion);
        const QString mensaje = Validar("<Factura><Total>100.50</Total></Factura>");
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No se puede leer el esquema ") + esquema)) << ubicacion.toStdString() << ": " << mensaje.toStdString();
        const QString buscado = ubicacion.section(u'/', -1);
        EXPECT_TRUE(mensaje.contains(QStringLiteral("No se encuentra el esquema importado ") + buscado + QStringLiteral(" en la carpeta ") + base))
            << ubicacion.toStdString() << ": " << mensaje.toStdString();
    }
    EXPECT_FALSE(escucha.waitForNewConnection(300));
}

// A location inside the base folder is read where it points, a subfolder's file before the
// base folder's file of the same name.
TEST_F(ValidacionEsquema, UbicacionDentroDeLaCarpetaBaseSeLeeDondeApunta)
{
    QDir().mkpath(base + QStringLiteral("/sub"));
    Escribir(base + QStringLiteral("/sub/tipos.xsd"),
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:tipos\">"
             "<xs:simpleType name=\"Importe\"><xs:restriction base=\"xs:string\"/></xs:simpleType></xs:schema>");
    Principal(QStringLiteral("sub/tipos.xsd"));
    EXPECT_EQ(Validar("<Factura><Total>cien</Total></Factura>"), QString());
    Principal(QStringLiteral("tipos.xsd"));
    EXPECT_FALSE(Validar("<Factura><Total>cien</Total></Factura>").isEmpty());
}

// Every published schema reads with its imports, installed flat in one folder as a site does
// and where it lies in the published layout, its root as the base; no connection is made.
TEST_F(ValidacionEsquema, LosEsquemasPublicadosSeLeenSinRed)
{
    KRM_REQUIERE_ESQUEMAS_PUBLICADOS();
    const QString raiz = CarpetaEsquemasPublicados();
    const QString plano = dir.filePath(QStringLiteral("instalado/XSD"));
    ASSERT_TRUE(InstalarEsquemasPublicados(plano));
    const QString doc = dir.filePath(QStringLiteral("vacio.xml"));
    Escribir(doc, "<Nada/>");
    QStringList leidos;
    for (const auto &[enLaDistribucion, nombre] : EsquemasPublicadosDeLaInstalacion()) {
        if (nombre.startsWith(QLatin1String("batuz_")) || nombre.startsWith(QLatin1String("X"))) continue; // imported ones
        const QString carpeta = raiz + u'/' + enLaDistribucion.section(u'/', 0, 0);
        for (const auto &[ruta, base] : {std::pair{plano + u'/' + nombre, plano}, std::pair{raiz + u'/' + enLaDistribucion, carpeta}}) {
            QString resultado;
            TbcUtilidades().ValidarXMLConEsquema(doc, ruta, base, resultado);
            // Read, the document is refused for its root element.
            EXPECT_FALSE(resultado.startsWith(QStringLiteral("No se puede leer"))) << ruta.toStdString() << ": " << resultado.toStdString();
            EXPECT_TRUE(resultado.contains(QStringLiteral("Nada"))) << ruta.toStdString() << ": " << resultado.toStdString();
        }
        leidos << nombre;
    }
    EXPECT_TRUE(leidos.contains(QStringLiteral("ticketBaiV1-2.xsd")));
    EXPECT_TRUE(leidos.contains(QStringLiteral("LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0.xsd")));
    for (const QString &facturae : {QStringLiteral("Facturaev3_2.xsd"), QStringLiteral("Facturaev3_2_1.xsd"), QStringLiteral("Facturaev3_2_2.xsd")}) {
        QString resultado;
        TbcUtilidades().ValidarXMLConEsquema(doc, raiz + QStringLiteral("/facturae/") + facturae, raiz + QStringLiteral("/facturae"), resultado);
        EXPECT_TRUE(resultado.contains(QStringLiteral("Nada"))) << facturae.toStdString() << ": " << resultado.toStdString();
    }
}

TEST_F(ValidacionEsquema, SinEsquemaOSinDocumentoDaMotivo)
{
    QString resultado;
    TbcUtilidades().ValidarXMLConEsquema(dir.filePath(QStringLiteral("no.xml")), esquema, base, resultado);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("No existe el archivo")));
    TbcUtilidades().ValidarXMLConEsquema(esquema, base + QStringLiteral("/no.xsd"), base, resultado);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("No existe el esquema")));
}

} // namespace
