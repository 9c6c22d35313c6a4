// The records of the document-exchange platform: the customer register and the configuration
// as XML texts (escaped), and their saving into the documents folder before the upload.
#include "FacturasVentaPrueba.h"

#include "edi/ODETMODU.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/Crlf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {


class PlataformaDocumentos : public FacturasVenta
{
protected:
    void SetUp() override
    {
        FacturasVenta::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARAODET")});
        Crear(MDOdette);
    }
    void TearDown() override
    {
        delete MDOdette;
        MDOdette = nullptr;
        FacturasVenta::TearDown();
    }

    void Cliente(int codigo, const QString &cif, const QString &razon, const QString &nombre, const QString &instrucciones,
                 const QString &edi)
    {
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, CIF, RazonSocial, Nombre, Instrucciones, CadenaConexionEDI) VALUES (%1, %2, %3, %4, %5, %6)")
                     .arg(codigo)
                     .arg(Entrecomillar(cif), Entrecomillar(razon), Entrecomillar(nombre), Entrecomillar(instrucciones), Entrecomillar(edi)));
    }

    void Carpeta(const QString &ruta)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
        Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, CarpetaDocumentosTESKANET) VALUES (1, %1)").arg(Entrecomillar(ruta)));
    }

    static QString Leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(no existe)");
    }
};

} // namespace

TEST_F(PlataformaDocumentos, RegistroDeClientes)
{
    Cliente(1, QStringLiteral("B12345678"), QStringLiteral("Peña & <Hijos> ]]> S.L."), QStringLiteral("Peña"),
            QStringLiteral("TipoEmisionFactura=E-Mail QBX\r\nEMailEnvioFactura=fact&uras@pena.es"),
            QStringLiteral("NumeroBuzonPVA=8412345678901"));
    Cliente(2, QStringLiteral("B1234567"), QStringLiteral("Corto"), QString(), QString(), QString());
    Cliente(3, QStringLiteral("A8765432\"1"), QString(), QStringLiteral("Tienda \"Sol\""),
            QStringLiteral("TipoEmisionFactura=Papel\r\nEMailEnvioFactura=no@se.usa"), QString());
    Cliente(50, QStringLiteral("C11111111"), QStringLiteral("Fuera"), QString(), QString(), QString());

    const QString esperado = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kCRLF + QStringLiteral("<qbxBulkPartiesRegister>")
                           + kCRLF + QStringLiteral("  <party id=\"B12345678\">") + kCRLF
                           + QStringLiteral("    <name><![CDATA[Peña & <Hijos> ]]]]><![CDATA[> S.L.]]></name>") + kCRLF
                           + QStringLiteral("    <emailAddress>fact&amp;uras@pena.es</emailAddress>") + kCRLF
                           + QStringLiteral("    <ean13>8412345678901</ean13>") + kCRLF + QStringLiteral("  </party>") + kCRLF
                           + QStringLiteral("  <party id=\"A8765432&quot;1\">") + kCRLF
                           + QStringLiteral("    <name><![CDATA[Tienda \"Sol\"]]></name>") + kCRLF + QStringLiteral("  </party>")
                           + kCRLF + QStringLiteral("</qbxBulkPartiesRegister>");
    EXPECT_EQ(MDFacturacion->GetDatosClienteQBX(QStringLiteral("1"), QStringLiteral("10")), esperado);

    // Only whole numbers reach the statement; a range without a valid tax id gives nothing.
    const struct {
        const char *desde, *hasta;
    } vacios[] = {{"1 OR 1=1", "10"}, {"1", "10; DELETE FROM CLIENTE"}, {"abc", "10"}, {"", "10"}, {"2", "2"}, {"10", "1"}};
    for (const auto &v : vacios)
        EXPECT_EQ(MDFacturacion->GetDatosClienteQBX(QString::fromUtf8(v.desde), QString::fromUtf8(v.hasta)), QString()) << v.desde << " " << v.hasta;
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")), 4);
}

TEST_F(PlataformaDocumentos, Configuracion)
{
    // The English subject and body without an English sender write no "@EN" variables.
    const QString texto = MDFacturacion->GetDatosConfiguracionQBX(
        QStringLiteral("envios@empresa.es"), QStringLiteral("Factura <n>"), QStringLiteral("Adjunta ]]> la factura"),
        QStringLiteral("es@empresa.es"), QStringLiteral("Factura"), QStringLiteral("Cuerpo"), QString(), QStringLiteral("Invoice"),
        QStringLiteral("Body"), QString(), QString(), QString(), QStringLiteral("MIIB"), QString(), QStringLiteral("Relaciones"));
    auto variable = [](const char *clave, const char *valor) {
        return QStringLiteral("  <variable key=\"%1\"><![CDATA[%2]]></variable>").arg(QString::fromUtf8(clave), QString::fromUtf8(valor)) + kCRLF;
    };
    const QString esperado = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kCRLF + QStringLiteral("<qbxPreferences>") + kCRLF
                           + variable("pdf_mail.from", "envios@empresa.es") + variable("pdf_mail.subject", "Factura <n>")
                           + variable("pdf_mail.body", "Adjunta ]]]]><![CDATA[> la factura") + variable("pdf_mail.from@ES", "es@empresa.es")
                           + variable("pdf_mail.subject@ES", "Factura") + variable("pdf_mail.body@ES", "Cuerpo")
                           + variable("certificate.public_key", "MIIB") + variable("trafficlight.body", "Relaciones")
                           + QStringLiteral("</qbxPreferences>");
    EXPECT_EQ(texto, esperado);
    // The company's EAN closes the list when there is one.
    EXPECT_TRUE(MDFacturacion
                    ->GetDatosConfiguracionQBX(QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                               QString(), QString(), QString(), QString(), QStringLiteral("8400000000000"), QString())
                    .endsWith(variable("certificate.public_key", "") + variable("ean13", "8400000000000") + QStringLiteral("</qbxPreferences>")));
}

TEST_F(PlataformaDocumentos, EnvioGuardaEnLaCarpetaYLaSubidaNoEstaDisponible)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Carpeta(dir.path());
    const QString registro = QStringLiteral("<qbxBulkPartiesRegister>Peña</qbxBulkPartiesRegister>");
    EXPECT_THROW(MDFacturacion->EnviarDatosClienteQBX(registro), ENoDisponible);
    EXPECT_EQ(Leer(QDir(dir.path()).filePath(QStringLiteral("BulkParties.xml"))), registro);

    // The configuration replaces Preferences.xml and leaves a dated copy.
    QFile viejo(QDir(dir.path()).filePath(QStringLiteral("Preferences.xml")));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior, más largo que el nuevo");
    viejo.close();
    const QString configuracion = QStringLiteral("<qbxPreferences>ñ</qbxPreferences>");
    EXPECT_THROW(MDFacturacion->EnviarDatosConfiguracionQBX(configuracion), ENoDisponible);
    EXPECT_EQ(Leer(QDir(dir.path()).filePath(QStringLiteral("Preferences.xml"))), configuracion);
    const QStringList copias = QDir(dir.path()).entryList({QStringLiteral("Preferences-*.xml")});
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Preferences-\\d{4}-\\d{2}-\\d{2}-\\d{6}\\.xml$")).match(copias.first()).hasMatch())
        << copias.first().toStdString();
    EXPECT_EQ(Leer(QDir(dir.path()).filePath(copias.first())), configuracion);

    // Without the folder nothing is written and the user is told.
    Carpeta(QDir(dir.path()).filePath(QStringLiteral("no-existe")));
    dialogos.clear();
    MDFacturacion->EnviarDatosClienteQBX(registro);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|Error: No existe la carpeta de documentos de Teska Net"))) << dialogos.first().toStdString();
}
