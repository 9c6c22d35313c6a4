// The manifest that travels with every upload to the document platform.
#include "OdettePrueba.h"

#include "genew/rutinas/GenerutiTextos.h"

#include <QFile>

namespace {

class Manifiesto : public ModuloOdette
{
protected:
    void SetUp() override
    {
        ModuloOdette::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        archivo = carpeta + QStringLiteral("/Factura 5 & co.pdf");
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
    }

    QString PdfEmail(const QString &cultura = QStringLiteral("ES"))
    {
        return MDOdette->GetManifestTeskaNet(QStringLiteral("PDF_EMAIL"), archivo, QStringLiteral("B12345678"),
                                             QStringLiteral("Factura"), QStringLiteral("5"), QStringLiteral("10/03/2025"),
                                             cultura);
    }

    QString archivo;
};

TEST_F(Manifiesto, CorreoConSusVariables)
{
    struct Caso
    {
        const char *dias, *politica, *formato, *enlaces, *huella;
        const char *diasManifiesto, *tipo, *plantilla, *pie, *nivel;
    };
    const Caso casos[] = {
        {"0", "Reenviar y notificar al emisor", "PDF Adjunto", "SI", "", "5", "resend_and_warn", "2", "2", "INSECURE"},
        {"7", "Solo notificar al emisor", "Enlace", "NO", "AB12", "7", "only_warn", "1", "1", "SIGNED_VERIFY"},
        {"-3", "No reenviar y no notificar", "", "", "", "5", "none", "1", "1", "INSECURE"},
        {"2", "", "", "", "", "2", "resend_and_warn", "1", "1", "INSECURE"},
    };
    for (const Caso &c : casos) {
        Ejecutar(QStringLiteral("UPDATE PARAODET SET DiasReenvioTESKANET = %1, TipoReenvioTESKANET = '%2', "
                                "FormatoEnvioTESKANET = '%3', EnlacesPieEMailTESKANET = '%4', HuellaDigitalTESKANET = '%5'")
                     .arg(QLatin1String(c.dias), QLatin1String(c.politica), QLatin1String(c.formato),
                          QLatin1String(c.enlaces), QLatin1String(c.huella)));
        const QString m = PdfEmail();
        EXPECT_TRUE(m.contains(QStringLiteral("<variable key=\"pdf_mail.resend_days\">%1</variable>").arg(QLatin1String(c.diasManifiesto))))
            << c.dias;
        EXPECT_TRUE(m.contains(QStringLiteral("<variable key=\"pdf_mail.resend_type\">%1</variable>").arg(QLatin1String(c.tipo))))
            << c.politica;
        EXPECT_TRUE(m.contains(QStringLiteral("<variable key=\"pdf_mail.template\">%1</variable>").arg(QLatin1String(c.plantilla))));
        EXPECT_TRUE(m.contains(QStringLiteral("<variable key=\"pdf_mail.skip_footer\">%1</variable>").arg(QLatin1String(c.pie))));
        EXPECT_TRUE(m.contains(QStringLiteral("<security level=\"%1\" />").arg(QLatin1String(c.nivel))));
    }
}

TEST_F(Manifiesto, UnaLineaConSusCopias)
{
    const QString m = PdfEmail();
    EXPECT_FALSE(m.contains(u'\n'));
    EXPECT_TRUE(m.startsWith(QStringLiteral("<?xml version=\"1.0\"?><qbxManifest version=\"1.0\">  <message>    <filename>")));
    EXPECT_TRUE(m.contains(QStringLiteral("<filename>Factura 5 &amp; co.pdf</filename>")));
    EXPECT_TRUE(m.contains(QStringLiteral("<party role=\"sender\" identifier=\"A00000001\" channel=\"default\" />")));
    EXPECT_TRUE(m.contains(QStringLiteral("<party role=\"receiver\" identifier=\"B12345678\" channel=\"PDF_EMAIL\" />")));
    EXPECT_TRUE(m.contains(QStringLiteral("<channel name=\"default\"></channel>    <channel name=\"PDF_EMAIL\">")));
    EXPECT_TRUE(m.contains(QStringLiteral("<variable key=\"culture\">ES</variable>")));
    EXPECT_TRUE(m.contains(QStringLiteral("<variable key=\"FechaDocumento\">10/03/2025</variable>")));
    EXPECT_TRUE(m.endsWith(QStringLiteral("  <updates>  </updates></qbxManifest>")));
    const QString sinCultura = PdfEmail(QString());
    EXPECT_FALSE(sinCultura.contains(QStringLiteral("culture")));
    EXPECT_TRUE(sinCultura.contains(QStringLiteral("<variable key=\"TipoDocumento\">Factura</variable>")));
    // "Manifest.xml" holds the last manifest; a dated copy beside it.
    QFile copia(carpeta + QStringLiteral("/Manifest.xml"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(copia.readAll()), sinCultura);
    EXPECT_FALSE(QDir(carpeta).entryList({QStringLiteral("Manifest-*.xml")}, QDir::Files).isEmpty());
}

TEST_F(Manifiesto, ProtocolosDeListasYEDI)
{
    const QString preferencias = MDOdette->GetManifestTeskaNet(QStringLiteral("PREFERENCES"), archivo, QString(), QString(),
                                                               QString(), QString(), QString());
    EXPECT_TRUE(preferencias.contains(QStringLiteral("<filename>Preferences.xml</filename>")));
    EXPECT_TRUE(preferencias.contains(QStringLiteral("<protocol>PREFERENCES</protocol>")));
    EXPECT_TRUE(preferencias.contains(QStringLiteral("<channel name=\"default\"></channel>    <channel name=\"PREFERENCES\">    </channel>")));
    const QString edi = MDOdette->GetManifestTeskaNet(QStringLiteral("EDI_EDIVERSA"), archivo, QStringLiteral("B12345678"),
                                                      QString(), QString(), QString(), QString());
    EXPECT_TRUE(edi.contains(QStringLiteral("<filename>Factura 5 &amp; co.pdf</filename>")));
    EXPECT_TRUE(edi.contains(QStringLiteral("<channel name=\"EDI_EDIVERSA\">      <variable key=\"role\">EDI</variable>")));
    // The own layout travels as UBL does: file, receiver and the document's role.
    const QString propio = MDOdette->GetManifestTeskaNet(QStringLiteral("XMLTLR"), archivo, QStringLiteral("B12345678"),
                                                         QStringLiteral("Pedido"), QStringLiteral("52"), QString(), QString());
    EXPECT_TRUE(propio.contains(QStringLiteral("<protocol>UBL20</protocol>")));
    EXPECT_TRUE(propio.contains(QStringLiteral("<party role=\"receiver\" identifier=\"B12345678\" channel=\"default\" />")));
    EXPECT_TRUE(propio.contains(QStringLiteral("<channel name=\"default\">      <variable key=\"role\">ORDER</variable>")));
}

} // namespace

// The lists go to the platform's operator: "CIFOperador" of the section "[TESKANET]" of the EDI
// settings when set (escaped in the manifest), else the operator's usual identifier.
TEST_F(Manifiesto, OperadorDeLasListas)
{
    const struct
    {
        const char *caso, *cfg, *receptor;
    } casos[] = {{"sin ajustes", "", "B95000000"},
                 {"otra sección", "[EDICOM]\r\nCIFOperador=A11111111", "B95000000"},
                 {"vacío", "[TESKANET]\r\nCIFOperador=  ", "B95000000"},
                 {"ajustado", "[NEXMART]\r\nCodigoConfigNexMartPedidos=3\r\n[TESKANET]\r\nCIFOperador= A48&000001 ", "A48&amp;000001"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Ejecutar(QStringLiteral("UPDATE PARAODET SET CfgEDI = %1").arg(Entrecomillar(QString::fromUtf8(c.cfg))));
        for (const QString protocolo : {QStringLiteral("PREFERENCES"), QStringLiteral("BULK_PARTIES")}) {
            const QString m =
                MDOdette->GetManifestTeskaNet(protocolo, archivo, QStringLiteral("B12345678"), QString(), QString(), QString(), QString());
            EXPECT_TRUE(m.contains(QStringLiteral("<party role=\"receiver\" identifier=\"") + QString::fromUtf8(c.receptor) +
                                   QStringLiteral("\" channel=\"") + protocolo + QStringLiteral("\" />")))
                << m.toStdString();
        }
    }
    // The documents keep their own receiver.
    const QString pedido = MDOdette->GetManifestTeskaNet(QStringLiteral("UBL"), archivo, QStringLiteral("B12345678"),
                                                         QStringLiteral("Pedido"), QStringLiteral("52"), QString(), QString());
    EXPECT_TRUE(pedido.contains(QStringLiteral("<party role=\"receiver\" identifier=\"B12345678\" channel=\"default\" />")));
}
