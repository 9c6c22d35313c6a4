// TbcUtilidades::ValidarXMLConEsquema: a valid document answers nothing, an invalid one the
// validator's message; imported schemas are read under the base folder only, never from the
// network or from outside it.
#include "platform/comlib/bcUtilidades.h"

#include <QDir>
#include <QFile>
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

TEST_F(ValidacionEsquema, ImportacionesSoloBajoLaCarpetaBase)
{
    // A schema outside the base folder, named by a relative path and by an address.
    Escribir(dir.filePath(QStringLiteral("fuera.xsd")),
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:tipos\">"
             "<xs:simpleType name=\"Importe\"><xs:restriction base=\"xs:string\"/></xs:simpleType></xs:schema>");
    for (const QString &ubicacion : {QStringLiteral("../fuera.xsd"), QStringLiteral("http://127.0.0.1:9/tipos.xsd"),
                                     QStringLiteral("file://") + dir.filePath(QStringLiteral("fuera.xsd"))}) {
        Principal(ubicacion);
        // The import is not read: the type it names is missing, and nothing validates.
        const QString mensaje = Validar("<Factura><Total>100.50</Total></Factura>");
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No se puede leer el esquema "))) << ubicacion.toStdString() << ": " << mensaje.toStdString();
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
