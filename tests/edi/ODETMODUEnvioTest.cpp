// Documents sent to the document platform, played by an HTTP server of the test on 127.0.0.1:
// the resend rule over the record of sendings, the recipient's tax identifier, the manifest,
// and a refused upload.
#include "OdettePrueba.h"

#include "tests/support/PlataformaQBXPrueba.h"

#include <QFile>
#include <QJsonObject>

#include <memory>

namespace {

// The tests compare the list of recorded dialogs by equality, so the "C|" prefix and the whole
// wording count, with the type SolcOferta and the number 7 that Enviar passes.
const QString kPregunta = QStringLiteral("C|El documento de SolcOferta N.7 ya ha sido enviado anteriormente. "
                                         "¿Desea reenviarlo y sustituirlo por el envío anterior?");

// Each test starts from request 7 to supplier 56 with one line and no sending recorded. A new
// sending gets number 101 even when rows 40 and 50 are already stored, so the number does not
// follow from the highest one in TESKADOC.
class EnvioTeskaNet : public ModuloOdette
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("SOLICTD"), QStringLiteral("LSOLICTD"), QStringLiteral("TESKADOC")};
    }
    void SetUp() override
    {
        ModuloOdette::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The server must exist first, because the statement that writes the EDI parameters is
        // obtained from it.
        plataforma = std::make_unique<PlataformaQBXPrueba>();
        Ejecutar(plataforma->ParametrosEDI());
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF) VALUES (56, 'Aceros & Hijos', 'B12345678')"));
        // The name holds double quotes, an apostrophe (doubled for SQL) and an ampersand,
        // characters that matter once the text goes into XML.
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, EstadoGlobal) "
                                "VALUES (7, '2025-03-10', 56, 'Aceros \"O''Brien\" & Hijos', 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoProveedor, CodigoArticulo, "
                                "Descripcion, Cantidad, Estado) VALUES (7, 1, 56, 'TOR-12', 'Tornillo', 12.5, 'Pendiente')"));
    }

    void TearDown() override
    {
        // The server goes before the base fixture is taken down, the reverse of the order in which
        // SetUp built them.
        plataforma.reset();
        ModuloOdette::TearDown();
    }

    // Returns the error text and gives the success flag apart, because an empty text does not mean
    // that the document was sent: an answer of "NO" and a refused upload both give an empty text
    // and false.
    QString Enviar(int identificador = 0, bool *enviado = nullptr)
    {
        QString error;
        const bool r = MDOdette->EnviarDocumentoTeskaNet(QStringLiteral("SolcOferta"), 7, error, QString(), identificador);
        if (enviado) *enviado = r;
        return error;
    }

    // One text per row with its fields joined by bars, as "101|OPEN|NEW". The ORDER BY keeps the
    // comparison with a fixed list independent of the engine's row order.
    QStringList Envios()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdDocumentoQBXT, SuperEstadoQBXT, EstadoQBXT "
                                                      "FROM TESKADOC ORDER BY IdDocumentoQBXT"));
    }

    std::unique_ptr<PlataformaQBXPrueba> plataforma;
};

TEST_F(EnvioTeskaNet, PrimerEnvioReenvioYBloqueo)
{
    bool enviado = false;
    EXPECT_EQ(Enviar(0, &enviado), QString()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(enviado);
    EXPECT_EQ(Envios(), QStringList{QStringLiteral("101|OPEN|NEW")});
    // A fatal check, since the next line takes the first upload.
    ASSERT_EQ(plataforma->Subidas().size(), 1);
    const QJsonObject cuerpo = plataforma->Subidas().at(0);
    const QString manifiesto = cuerpo.value(QStringLiteral("manifiesto")).toString();
    EXPECT_TRUE(manifiesto.startsWith(QStringLiteral("<?xml version=\"1.0\"?><qbxManifest version=\"1.0\">")));
    // The document's number is padded to eight digits in the file name: 7 gives 00000007.
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<filename>SolcOferta00000007.xml</filename>")));
    // The receiver is named by the CIF stored in PROVEEDR, not by the supplier code 56.
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<party role=\"receiver\" identifier=\"B12345678\" channel=\"default\" />")));
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<protocol>UBL20</protocol>")));
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<variable key=\"role\">REQUESTFORQUOTATION</variable>")));
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<security level=\"INSECURE\" />")));
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/Manifest.xml")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Sent before: the question; "NO" sends nothing.
    Responder(QStringLiteral("NO"));
    EXPECT_EQ(Enviar(0, &enviado), QString());
    EXPECT_FALSE(enviado);
    // The list was empty after the first sending, so one entry means the question was asked once.
    EXPECT_EQ(dialogos, QStringList{kPregunta});
    EXPECT_EQ(plataforma->Subidas().size(), 1);

    // Silent mode answers the default "NO".
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    EXPECT_EQ(Enviar(), QString());
    // The silent mode is lifted at once, or the "SI" prepared below would not be asked for.
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_EQ(plataforma->Subidas().size(), 1);

    // "SI": a new sending, the older one closed.
    Responder(QStringLiteral("SI"));
    EXPECT_EQ(Enviar(0, &enviado), QString());
    EXPECT_TRUE(enviado);
    EXPECT_EQ(Envios(), (QStringList{QStringLiteral("101|CLOSED|MODIFIED"), QStringLiteral("102|OPEN|NEW")}));

    // The latest closed: no resend.
    Ejecutar(QStringLiteral("UPDATE TESKADOC SET SuperEstadoQBXT = 'CLOSED' WHERE IdDocumentoQBXT = 102"));
    // Here the refusal comes back as the returned text, and the uploads stay at the two already
    // made.
    EXPECT_EQ(Enviar(), QStringLiteral("Error: El documento de SolcOferta N.7 ya ha sido enviado y no es posible su "
                                       "reenvío debido a su estado actual en la plataforma Teska Net."));
    EXPECT_EQ(plataforma->Subidas().size(), 2);
}

// With a non-zero identifier the question is skipped and that very row is closed: 40 becomes
// CLOSED although 50 is the later one, and 50 stays open beside the new 101.
TEST_F(EnvioTeskaNet, ConIdentificadorSeReenviaSinPreguntar)
{
    Ejecutar(QStringLiteral("INSERT INTO TESKADOC (IdDocumentoQBXT, TipoDocumento, NumeroDocumento, SuperEstadoQBXT, "
                            "EstadoQBXT) VALUES (40, 'SolcOferta', 7, 'OPEN', 'NEW')"));
    Ejecutar(QStringLiteral("INSERT INTO TESKADOC (IdDocumentoQBXT, TipoDocumento, NumeroDocumento, SuperEstadoQBXT, "
                            "EstadoQBXT) VALUES (50, 'SolcOferta', 7, 'OPEN', 'NEW')"));
    EXPECT_EQ(Enviar(40), QString());
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(Envios(), (QStringList{QStringLiteral("40|CLOSED|MODIFIED"), QStringLiteral("50|OPEN|NEW"),
                                     QStringLiteral("101|OPEN|NEW")}));
}

TEST_F(EnvioTeskaNet, CIFIncorrectoYTiposAjenos)
{
    // One digit short, a dot, a hyphen, a blank and nothing at all, against the accepted B12345678
    // of the other tests.
    const char *cifs[] = {"B1234567", "B1234.5678", "B-12345678", "B 12345678", ""};
    for (const char *cif : cifs) {
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET CIF = '%1'").arg(QLatin1String(cif)));
        EXPECT_EQ(Enviar(), QStringLiteral("Error: El destinatario del documento de SolcOferta N.7 no tiene el CIF "
                                           "definido o es incorrecto."))
            << cif;
    }
    // Starts with a text so that finding it empty afterwards proves the call cleared it. A type
    // the platform does not take returns false without an error.
    QString error = QStringLiteral("x");
    EXPECT_FALSE(MDOdette->EnviarDocumentoTeskaNet(QStringLiteral("FacturaPDF"), 7, error, QString(), 0));
    EXPECT_EQ(error, QString());
    EXPECT_TRUE(plataforma->Subidas().isEmpty());
    EXPECT_TRUE(Envios().isEmpty());
    // The identifier is checked before anything is written, so not even the XML is left in the
    // folder.
    EXPECT_EQ(ArchivosCarpeta(), QStringList());
}

TEST_F(EnvioTeskaNet, SubidaRechazadaNoRegistraYElArchivoQueda)
{
    plataforma->rechazar = true;
    // Starts as true, so the false below must come from the call.
    bool enviado = true;
    // A refused upload is told to the user in a dialog, so the returned text is empty and the flag
    // is what shows the failure.
    EXPECT_EQ(Enviar(0, &enviado), QString());
    EXPECT_FALSE(enviado);
    EXPECT_TRUE(Envios().isEmpty());
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/SolcOferta00000007.xml")));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("A|")));
    EXPECT_TRUE(dialogos[0].contains(QStringLiteral("No ha sido posible enviar el documento Teska Net ")));
}

TEST_F(EnvioTeskaNet, ProveedorConFormatoUBL)
{
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET Instrucciones = 'FormatoQBXSolicitudOferta=UBL'"));
    EXPECT_EQ(Enviar(), QString()) << dialogos.join(u'\n').toStdString();
    ASSERT_EQ(plataforma->Subidas().size(), 1);
    const QString manifiesto =
        plataforma->Subidas().at(0).value(QStringLiteral("manifiesto")).toString();
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<protocol>UBL20</protocol>")));
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<party role=\"receiver\" identifier=\"B12345678\" channel=\"default\" />")));
    // The six blanks are part of the expected text: the two elements follow each other with no
    // line break between them.
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<channel name=\"default\">      <variable key=\"role\">REQUESTFORQUOTATION</variable>")));
}

// The tables are static and need no database. An asterisk answers a name that is not in them, and
// the match minds the case: "Albaran" gives ASN while "albaran" gives the asterisk.
TEST(TiposTeskaNet, TablasDeTiposYFormatos)
{
    EXPECT_EQ(TMDOdette::GetTipoDocumentoTeskaNet(QStringLiteral("Albaran")), QStringLiteral("ASN"));
    EXPECT_EQ(TMDOdette::GetTipoDocumentoTeskaNet(QStringLiteral("albaran")), QStringLiteral("*"));
    EXPECT_EQ(TMDOdette::GetTipoDocumentoPralix(QStringLiteral("QUOTATION")), QStringLiteral("Oferta"));
    EXPECT_EQ(TMDOdette::GetFormatoDocumentoTeskaNet(QStringLiteral("Factura PDF")), QStringLiteral("PDF_EMAIL"));
    EXPECT_EQ(TMDOdette::GetFormatoDocumentoTeskaNet(QStringLiteral("SolcOferta")), QStringLiteral("UBL20"));
    EXPECT_EQ(TMDOdette::GetFormatoDocumentoTeskaNet(QStringLiteral("XML")), QStringLiteral("*"));
}

} // namespace
