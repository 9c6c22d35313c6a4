// The records of the document-exchange platform: the customer register and the configuration
// as XML texts (escaped), saved into the documents folder and uploaded with their manifest to
// the platform, played by an HTTP server of the test on 127.0.0.1.
#include "FacturasVentaPrueba.h"

#include "edi/ODETMODU.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/rtl/Crlf.h"
#include "tests/support/PlataformaQBXPrueba.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {


// The fixture adds the exchange platform to the sales fixture: the PARAODET table, the MDOdette
// module, a secrets key file and, on request, a test server that plays the platform. Two tests
// call the MDFacturacion methods that build the XML texts and compare the whole result or its
// ending. The other two send a text, then compare the file left in the documents folder, the
// upload the server received and the messages collected in dialogos. In those two, Carpeta runs
// before the platform's parameters are applied, because it replaces the PARAODET row.
class PlataformaDocumentos : public FacturasVenta
{
protected:
    void SetUp() override
    {
        FacturasVenta::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it is
        // checked here before anything is built on it.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARAODET")});
        Crear(MDOdette);
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
    }
    // GoogleTest also runs this after a SetUp that stopped early, so each step must cope with
    // something never created. What this class added goes first, the base fixture last.
    void TearDown() override
    {
        plataforma.reset();
        ArchivoClaveSecretos.clear();
        delete MDOdette;
        MDOdette = nullptr;
        FacturasVenta::TearDown();
    }

    // The code is filled in first and the five texts in a single arg call, so a "%1" inside a text
    // is not taken for a placeholder. Instrucciones takes "key=value" lines separated by CR LF.
    void Cliente(int codigo, const QString &cif, const QString &razon, const QString &nombre, const QString &instrucciones,
                 const QString &edi)
    {
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, CIF, RazonSocial, Nombre, Instrucciones, CadenaConexionEDI) VALUES (%1, %2, %3, %4, %5, %6)")
                     .arg(codigo)
                     .arg(Entrecomillar(cif), Entrecomillar(razon), Entrecomillar(nombre), Entrecomillar(instrucciones), Entrecomillar(edi)));
    }

    // Leaves exactly one row in PARAODET. Values that other statements had put in the old row are
    // lost, so the platform's parameters have to be applied again after each call.
    void Carpeta(const QString &ruta)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
        Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, CarpetaDocumentosTESKANET) VALUES (1, %1)").arg(Entrecomillar(ruta)));
    }

    // The EDI parameters pointed at the test's platform.
    void Plataforma()
    {
        plataforma = std::make_unique<PlataformaQBXPrueba>();
        Ejecutar(plataforma->ParametrosEDI());
    }

    // Null until Plataforma() is called, so a test must call it before using this pointer. The
    // server then lives until TearDown, and its uploads can still be read after the send.
    std::unique_ptr<PlataformaQBXPrueba> plataforma;

    // A file that cannot be opened gives a marker text, so a failed comparison tells it apart from
    // an empty file. The file is opened without text mode, so line ends are compared as they were
    // written.
    static QString Leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(no existe)");
    }
};

} // namespace

TEST_F(PlataformaDocumentos, RegistroDeClientes)
{
    // This client fills every optional element and puts markup characters in both the name and the
    // e-mail address.
    Cliente(1, QStringLiteral("B12345678"), QStringLiteral("Peña & <Hijos> ]]> S.L."), QStringLiteral("Peña"),
            QStringLiteral("TipoEmisionFactura=E-Mail QBX\r\nEMailEnvioFactura=fact&uras@pena.es"),
            QStringLiteral("NumeroBuzonPVA=8412345678901"));
    // Inside the range 1 to 10, but its tax id has eight characters where client 1 has nine, and
    // it must be left out of the register.
    Cliente(2, QStringLiteral("B1234567"), QStringLiteral("Corto"), QString(), QString(), QString());
    // With no RazonSocial, the name comes from Nombre. The address must not appear because the
    // invoices go out on paper, and no mailbox number means no ean13 element.
    Cliente(3, QStringLiteral("A8765432\"1"), QString(), QStringLiteral("Tienda \"Sol\""),
            QStringLiteral("TipoEmisionFactura=Papel\r\nEMailEnvioFactura=no@se.usa"), QString());
    // A valid tax id outside the requested codes, which shows that the upper limit is applied.
    Cliente(50, QStringLiteral("C11111111"), QStringLiteral("Fuera"), QString(), QString(), QString());

    // A CDATA section ends at the first "]]>", so that sequence is split over two sections: "]]>
    // S.L." becomes "]]]]><![CDATA[> S.L.". The address and the id are ordinary XML text, where
    // "&" and the quote become entities instead. No line break follows the closing tag.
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
        // The last two pairs are proper numbers that select nobody usable: 2 to 2 finds only the
        // client with the short tax id, and 10 to 1 is an empty range.
        const char *desde, *hasta;
    } vacios[] = {{"1 OR 1=1", "10"}, {"1", "10; DELETE FROM CLIENTE"}, {"abc", "10"}, {"", "10"}, {"2", "2"}, {"10", "1"}};
    for (const auto &v : vacios)
        EXPECT_EQ(MDFacturacion->GetDatosClienteQBX(QString::fromUtf8(v.desde), QString::fromUtf8(v.hasta)), QString()) << v.desde << " " << v.hasta;
    // All four clients are still there, so the DELETE in the second pair did not run.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")), 4);
}

TEST_F(PlataformaDocumentos, Configuracion)
{
    // The English subject and body without an English sender write no "@EN" variables.
    const QString texto = MDFacturacion->GetDatosConfiguracionQBX(
        QStringLiteral("envios@empresa.es"), QStringLiteral("Factura <n>"), QStringLiteral("Adjunta ]]> la factura"),
        QStringLiteral("es@empresa.es"), QStringLiteral("Factura"), QStringLiteral("Cuerpo"), QString(), QStringLiteral("Invoice"),
        QStringLiteral("Body"), QString(), QString(), QString(), QStringLiteral("MIIB"), QString(), QStringLiteral("Relaciones"));
    // The value goes in exactly as given, so an expected text containing "]]>" must be passed
    // already split.
    auto variable = [](const char *clave, const char *valor) {
        return QStringLiteral("  <variable key=\"%1\"><![CDATA[%2]]></variable>").arg(QString::fromUtf8(clave), QString::fromUtf8(valor)) + kCRLF;
    };
    // Comparing the whole text also fixes the order of the variables and proves that the empty
    // ones are absent. certificate.public_key is the exception: the last check of this test
    // expects it even with an empty value.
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

// Each record is saved into the documents folder and uploaded with its manifest, addressed to
// the platform's operator on the record's own channel.
TEST_F(PlataformaDocumentos, EnvioGuardaEnLaCarpetaYSubeConSuManifiesto)
{
    // This local folder hides the fixture's own dir, which holds the key file, and is deleted when
    // the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Carpeta(dir.path());
    Plataforma();
    // The "ñ" checks the encoding on disk and in the upload, and "&amp;" would show a text escaped
    // a second time.
    const QString registro = QStringLiteral("<qbxBulkPartiesRegister>Peña &amp; Hijos</qbxBulkPartiesRegister>");
    MDFacturacion->EnviarDatosClienteQBX(registro);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Leer(QDir(dir.path()).filePath(QStringLiteral("BulkParties.xml"))), registro);
    // An ASSERT, because the block below reads element 0 and must not run on an empty list.
    ASSERT_EQ(plataforma->Subidas().size(), 1);
    {
        const QJsonObject subida = plataforma->Subidas().at(0);
        EXPECT_EQ(subida.value(QStringLiteral("nombre")).toString(), QStringLiteral("BulkParties.xml"));
        EXPECT_EQ(QString::fromUtf8(PlataformaQBXPrueba::Contenido(subida)), registro);
        const QString manifiesto = PlataformaQBXPrueba::Manifiesto(subida);
        EXPECT_TRUE(manifiesto.contains(QStringLiteral("<filename>BulkParties.xml</filename>"))) << manifiesto.toStdString();
        EXPECT_TRUE(manifiesto.contains(QStringLiteral("<protocol>BULK_PARTIES</protocol>"))) << manifiesto.toStdString();
        EXPECT_TRUE(manifiesto.contains(QStringLiteral("<party role=\"receiver\" identifier=\"B95000000\" channel=\"BULK_PARTIES\" />")))
            << manifiesto.toStdString();
    }
    // The manifest kept in the folder is the one that was uploaded. It is compared before the
    // second send, while the first upload is the latest.
    EXPECT_EQ(Leer(QDir(dir.path()).filePath(QStringLiteral("Manifest.xml"))), PlataformaQBXPrueba::Manifiesto(plataforma->Subidas().at(0)));

    // The configuration replaces Preferences.xml, leaves a dated copy and uploads the first.
    QFile viejo(QDir(dir.path()).filePath(QStringLiteral("Preferences.xml")));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior, más largo que el nuevo");
    // Closing writes the buffered text to disk before the send replaces the file.
    viejo.close();
    const QString configuracion = QStringLiteral("<qbxPreferences>ñ</qbxPreferences>");
    MDFacturacion->EnviarDatosConfiguracionQBX(configuracion);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Leer(QDir(dir.path()).filePath(QStringLiteral("Preferences.xml"))), configuracion);
    // The hyphen in the pattern keeps Preferences.xml itself out, so only dated copies are
    // counted.
    const QStringList copias = QDir(dir.path()).entryList({QStringLiteral("Preferences-*.xml")});
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Preferences-\\d{4}-\\d{2}-\\d{2}-\\d{6}\\.xml$")).match(copias.first()).hasMatch())
        << copias.first().toStdString();
    EXPECT_EQ(Leer(QDir(dir.path()).filePath(copias.first())), configuracion);
    // One upload more than before: the dated copy stays in the folder and is not sent as a second
    // document.
    ASSERT_EQ(plataforma->Subidas().size(), 2);
    {
        const QJsonObject subida = plataforma->Subidas().at(1);
        EXPECT_EQ(subida.value(QStringLiteral("nombre")).toString(), QStringLiteral("Preferences.xml"));
        EXPECT_EQ(QString::fromUtf8(PlataformaQBXPrueba::Contenido(subida)), configuracion);
        const QString manifiesto = PlataformaQBXPrueba::Manifiesto(subida);
        EXPECT_TRUE(manifiesto.contains(QStringLiteral("<filename>Preferences.xml</filename>"))) << manifiesto.toStdString();
        EXPECT_TRUE(manifiesto.contains(QStringLiteral("<protocol>PREFERENCES</protocol>"))) << manifiesto.toStdString();
        EXPECT_TRUE(manifiesto.contains(QStringLiteral("<party role=\"receiver\" identifier=\"B95000000\" channel=\"PREFERENCES\" />")))
            << manifiesto.toStdString();
    }

    // Without the folder nothing is written or sent and the user is told.
    Carpeta(QDir(dir.path()).filePath(QStringLiteral("no-existe")));
    // Carpeta has just replaced the row, so the parameters are applied again. That leaves the
    // folder that does not exist as the only thing changed from the sends that worked.
    Ejecutar(plataforma->ParametrosEDI());
    dialogos.clear();
    MDFacturacion->EnviarDatosClienteQBX(registro);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|Error: No existe la carpeta de documentos de Teska Net"))) << dialogos.first().toStdString();
    // Still the two earlier uploads, so the send stopped before reaching the platform.
    EXPECT_EQ(plataforma->Subidas().size(), 2);
}

// An upload the platform refuses is told with the platform's reason; the saved file stays.
TEST_F(PlataformaDocumentos, SubidaRechazadaSeAvisa)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Carpeta(dir.path());
    Plataforma();
    // Set after Plataforma(), which creates the server object, and before the send that has to be
    // refused.
    plataforma->rechazar = true;
    const QString registro = QStringLiteral("<qbxBulkPartiesRegister/>");
    MDFacturacion->EnviarDatosClienteQBX(registro);
    // The platform's reason and the program's own notice must arrive together in one message.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("Documento rechazado"))) << dialogos.first().toStdString();
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("No ha sido posible enviar el documento Teska Net"))) << dialogos.first().toStdString();
    // The file is complete although the upload failed, so a refusal does not undo the save.
    EXPECT_EQ(Leer(QDir(dir.path()).filePath(QStringLiteral("BulkParties.xml"))), registro);
    // The server lists refused uploads too, so a count of one means that the document was sent
    // once and not tried again.
    EXPECT_EQ(plataforma->Subidas().size(), 1);
}
