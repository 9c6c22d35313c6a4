// TbcQBX's UBL writer and reader: the blocks written and read back, the attached files, the
// file the XML checker accepts, and the documents the reader refuses.
#include "platform/comlib/bcQBX.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Turns text blocks into UBL documents and back, and checks what survives the trip and what the
// reader turns away. A header block holds one name=value pair per line; a lines block holds one
// article per line, with its fields parted by "·". The writer embeds the attached files in the
// document, and the reader extracts them into the folder where the document lies and lists their
// paths. Both return an empty string on success and a text starting with "Error:" on failure.
// Besides its own output, the reader is given foreign, altered and oversized documents, and a last
// test covers the XSLT transformation.
const QString kCRLF = QStringLiteral("\r\n");

// GoogleTest allows a fatal assertion only in a function that returns void. A failure here leaves
// this helper but not the calling test, which goes on and fails on its own checks. The file is
// closed on return, so the next step reads it complete.
void EscribirUbl(const QString &path, const QByteArray &datos)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

QByteArray LeerUbl(const QString &path)
{
    QFile f(path);
    // A file that is missing gives an empty array, so a comparison with the expected content fails
    // without a separate existence check.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UblQBX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The documents go one level below the temporary folder, so that a name such as
        // "../fuera.txt" would land in a place the test can inspect and that is removed with the
        // fixture.
        carpeta = dir.filePath(QStringLiteral("docs"));
        QDir().mkpath(carpeta);
    }
    QString Ruta(const QString &nombre) const { return carpeta + u'/' + nombre; }

    QTemporaryDir dir;
    QString carpeta;
};

// The values are chosen to strain the round trip: quotes, "&" and angle brackets need care in XML,
// and the "·" in Observaciones is plain text in a header although it parts fields in a line. There
// is no line break after the last pair, and the reader has to return it that way.
const QString kCabecera = QStringLiteral(
    "NumeroSolicitud=7\r\nCodigoProveedor=56\r\nFecha=10/03/2025\r\nFechaLimite=31/03/2025\r\n"
    "Nombre=Aceros \"O'Brien\" & Hijos <SL>\r\nPROVEEDR_CIF=B12345678\r\nDIRRECEP_Direccion=Pol. Ind. 3\r\n"
    "DIRRECEP_Poblacion=Eibar\r\nTRANSPRT_Nombre=Transportes A & B\r\nObservaciones=Línea uno·dos\r\n"
    "CantidadLineas=2\r\nHora=10:15:30\r\nPARAGENE_RazonSocial=Talleres Vuvuri, S.L.\r\nPARAGENE_CIF=A00000001");
// The second line has a thousands separator and ends in a field with no value. Both must come
// back: "1.234,56" with its dot, and the empty PROVARTI_CodigoAlternativo with its equals sign.
const QString kLineas = QStringLiteral(
    "NumeroSolicitud=7\u00B7Linea=1\u00B7CodigoArticulo=TOR-12\u00B7Descripcion=Tornillo M12 & arandela\u00B7"
    "Cantidad=12,5\u00B7PROVARTI_CodigoAlternativo=X-1\r\n"
    "NumeroSolicitud=7\u00B7Linea=2\u00B7CodigoArticulo=CH-3\u00B7Descripcion=Chapa\u00B7Cantidad=1.234,56\u00B7"
    "PROVARTI_CodigoAlternativo=");

TEST_F(UblQBX, LaSolicitudLeidaDevuelveLosMismosBloquesYAdjuntos)
{
    // The attachments lie in the documents folder, as the EDI module extracts them.
    const QByteArray pdf("%PDF-1.4 plano\x00\x01\xFF", 18);
    // The length of 18 is passed explicitly because the content has a zero byte in it: 14 bytes of
    // text, 3 binary ones and the literal's closing zero. A constructor without a length would
    // stop after the text.
    EscribirUbl(Ruta(QStringLiteral("Plano A.pdf")), pdf);
    EscribirUbl(Ruta(QStringLiteral("nota.txt")), "nota de la línea");
    // Each entry is a key, a semicolon and a path, closed by a line break. The first key is the
    // request number alone and the second is "7|1"; the reader must give each file back under its
    // own key.
    const QString adjuntos = QStringLiteral("7;") + Ruta(QStringLiteral("Plano A.pdf")) + kCRLF +
                             QStringLiteral("7|1;") + Ruta(QStringLiteral("nota.txt")) + kCRLF;
    const QString ubl = Ruta(QStringLiteral("SolcOferta00000007.xml"));
    TbcQBX qbx;
    ASSERT_EQ(qbx.GenerarDocumentoSolicitudOfertaUBL(ubl, kCabecera, kLineas, adjuntos), QString());

    // Well-formed for the XML checker, with the UBL elements other readers know.
    QProcess xmllint;
    // With --noout the checker prints no document and its exit code tells whether the XML is
    // well-formed; it does not validate against the UBL schemas.
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), ubl});
    ASSERT_TRUE(xmllint.waitForFinished(20000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(LeerUbl(ubl));
    EXPECT_TRUE(texto.contains(QStringLiteral("<cbc:ID>7</cbc:ID>")));
    // The block writes day, month and year, and UBL wants the ISO order, so 10/03/2025 is the
    // tenth of March and not the third of October.
    EXPECT_TRUE(texto.contains(QStringLiteral("<cbc:IssueDate>2025-03-10</cbc:IssueDate>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<cbc:Quantity unitCode=\"C62\">12.5</cbc:Quantity>")));
    // The dot in "1.234,56" groups thousands and is dropped, and the comma becomes the decimal
    // point, giving 1234.56.
    EXPECT_TRUE(texto.contains(QStringLiteral("<cbc:Quantity unitCode=\"C62\">1234.56</cbc:Quantity>")));
    // In element text "&" and the angle brackets are escaped, while both kinds of quotes may stay
    // as they are.
    EXPECT_TRUE(texto.contains(QStringLiteral("Aceros \"O'Brien\" &amp; Hijos &lt;SL&gt;")));

    // The extracted files are gone (the sender deletes them); reading brings them back.
    QFile::remove(Ruta(QStringLiteral("Plano A.pdf")));
    QFile::remove(Ruta(QStringLiteral("nota.txt")));
    QString cabecera, lineas, leidos;
    ASSERT_EQ(qbx.ImportarDocumentoSolicitudOfertaUBL(ubl, cabecera, lineas, leidos), QString());
    EXPECT_EQ(cabecera, kCabecera);
    // The elements hold 1234.56, yet the block returns "1.234,56", so for a document of its own
    // the reader gives back the text as it was written.
    EXPECT_EQ(lineas, kLineas);
    // The paths match because the document lies in the same folder as the original files, and that
    // is where the reader extracts them.
    EXPECT_EQ(leidos, adjuntos);
    EXPECT_EQ(LeerUbl(Ruta(QStringLiteral("Plano A.pdf"))), pdf);
    EXPECT_EQ(LeerUbl(Ruta(QStringLiteral("nota.txt"))), QByteArray("nota de la línea"));
}

TEST_F(UblQBX, SinLineasNiAdjuntosLosBloquesVuelvenVacios)
{
    const QString ubl = Ruta(QStringLiteral("SolcOferta00000008.xml"));
    const QString cabecera = QStringLiteral("NumeroSolicitud=8\r\nCantidadLineas=0");
    TbcQBX qbx;
    ASSERT_EQ(qbx.GenerarDocumentoSolicitudOfertaUBL(ubl, cabecera, QString(), QString()), QString());
    // The attachment list starts with a leftover text to show that the reader clears it when the
    // document has none, and does not merely leave it alone.
    QString c, l, a = QStringLiteral("x");
    ASSERT_EQ(qbx.ImportarDocumentoSolicitudOfertaUBL(ubl, c, l, a), QString());
    EXPECT_EQ(c, cabecera);
    EXPECT_EQ(l, QString());
    EXPECT_EQ(a, QString());
}

TEST_F(UblQBX, LaOfertaSeEscribeComoQuotationYNoSeLeeComoSolicitud)
{
    const QString ubl = Ruta(QStringLiteral("Oferta00000003.xml"));
    TbcQBX qbx;
    ASSERT_EQ(qbx.GenerarDocumentoOfertaUBL(ubl, QStringLiteral("NumeroOferta=3"),
                                            QStringLiteral("Linea=1\u00B7Precio=100,50"), true, QString()),
              QString());
    QString c, l, a;
    EXPECT_EQ(qbx.ImportarDocumentoOfertaUBL(ubl, c, l, a), QString());
    // The price keeps its two decimals in the block, though the element checked next holds 100.5.
    EXPECT_EQ(l, QStringLiteral("Linea=1\u00B7Precio=100,50"));
    // The closing "<" in the pattern matters: it proves that the number ends after 100.5, which a
    // match on the digits alone would not show.
    EXPECT_TRUE(QString::fromUtf8(LeerUbl(ubl)).contains(QStringLiteral("<cbc:PriceAmount currencyID=\"EUR\">100.5<")));
    // The same file was accepted by the offer reader just above, so the refusal comes from the
    // kind of document and not from its content.
    EXPECT_TRUE(qbx.ImportarDocumentoSolicitudOfertaUBL(ubl, c, l, a).startsWith(QStringLiteral("Error:")));
}

TEST_F(UblQBX, ElEscritorRechazaUnAdjuntoIlegibleOConNombreNoValido)
{
    TbcQBX qbx;
    const QString ubl = Ruta(QStringLiteral("S.xml"));
    // falta.pdf does not exist. The writer has to report it instead of producing a document that
    // silently lacks an attachment.
    EXPECT_TRUE(qbx.GenerarDocumentoSolicitudOfertaUBL(ubl, kCabecera, QString(),
                                                       QStringLiteral("7;") + Ruta(QStringLiteral("falta.pdf")))
                    .startsWith(QStringLiteral("Error:")));
    // On Linux a backslash is an ordinary character in a file name, so this file exists and can be
    // read; it is the name that must cause the refusal. Elsewhere the same name would be a path.
    EscribirUbl(Ruta(QStringLiteral("a\\b.pdf")), "x");
    EXPECT_TRUE(qbx.GenerarDocumentoSolicitudOfertaUBL(ubl, kCabecera, QString(),
                                                       QStringLiteral("7;") + Ruta(QStringLiteral("a\\b.pdf")))
                    .startsWith(QStringLiteral("Error:")));
}

// A document of ours with the attachment's file name replaced.
QByteArray ConNombreAdjunto(const QByteArray &ubl, const QByteArray &nombre)
{
    // This relies on the writer giving the attribute exactly as filename="nota.txt". If that form
    // changed, nothing would be replaced, the documents would be read without error, and the test
    // using them would fail.
    QByteArray r = ubl;
    return r.replace("filename=\"nota.txt\"", "filename=\"" + nombre + "\"");
}

TEST_F(UblQBX, ElLectorRechazaNombresDeAdjuntoConRutaYNoExtraeNada)
{
    EscribirUbl(Ruta(QStringLiteral("nota.txt")), "dato");
    const QString original = Ruta(QStringLiteral("S.xml"));
    TbcQBX qbx;
    ASSERT_EQ(qbx.GenerarDocumentoSolicitudOfertaUBL(original, kCabecera, kLineas,
                                                     QStringLiteral("7;") + Ruta(QStringLiteral("nota.txt"))),
              QString());
    // The original is removed so that any .txt file found at the end can only have come from the
    // reader.
    QFile::remove(Ruta(QStringLiteral("nota.txt")));
    const QByteArray ubl = LeerUbl(original);
    int i = 0;
    // The names climb to the parent, name the parent itself, enter a subfolder with either kind of
    // slash, start at the root, or are empty. None is a plain file name, and the reader must
    // refuse the document, not shorten the name to its last part.
    for (const QByteArray &nombre : {QByteArray("../fuera.txt"), QByteArray(".."), QByteArray("sub/dentro.txt"),
                                    QByteArray("sub\\dentro.txt"), QByteArray("/tmp/abs.txt"), QByteArray("")}) {
        const QString path = Ruta(QStringLiteral("R%1.xml").arg(++i));
        EscribirUbl(path, ConNombreAdjunto(ubl, nombre));
        QString c, l, a;
        EXPECT_TRUE(qbx.ImportarDocumentoSolicitudOfertaUBL(path, c, l, a).startsWith(QStringLiteral("Error:")))
            << nombre.constData();
        // A refused document reports no attachments, so a caller that goes through the list finds
        // nothing to open.
        EXPECT_EQ(a, QString());
    }
    // This is where "../fuera.txt" would have ended up, one level above the documents folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fuera.txt"))));
    // Only .txt files are listed, because the altered documents themselves remain in this folder
    // as R1.xml to R6.xml.
    EXPECT_EQ(QDir(carpeta).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
}

TEST_F(UblQBX, ElLectorRechazaDoctypeEntidadesYArchivosGrandes)
{
    EscribirUbl(dir.filePath(QStringLiteral("secreto.txt")), "secreto");
    // The right namespace goes into the first three documents, so their root element gives no
    // cause for refusal and the DOCTYPE is what they have in common.
    const QString ns = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:RequestForQuotation-2");
    // A bare DOCTYPE, an entity that points to a file, entities built on one another, and a text
    // that is no XML at all. The nested ones would expand to just 6 times 10 characters, so that
    // document must be refused for its declarations and not for its size.
    const QList<QByteArray> documentos{
        "<?xml version=\"1.0\"?><!DOCTYPE RequestForQuotation><RequestForQuotation xmlns=\"" + ns.toLatin1() +
            "\"/>",
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
            dir.filePath(QStringLiteral("secreto.txt")).toUtf8() + "\">]><RequestForQuotation xmlns=\"" +
            ns.toLatin1() + "\"><ID>&x;</ID></RequestForQuotation>",
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
        "<RequestForQuotation xmlns=\"" + ns.toLatin1() + "\">&b;</RequestForQuotation>",
        "no es XML"};
    TbcQBX qbx;
    int i = 0;
    for (const QByteArray &doc : documentos) {
        const QString path = Ruta(QStringLiteral("D%1.xml").arg(++i));
        EscribirUbl(path, doc);
        QString c, l, a;
        const QString r = qbx.ImportarDocumentoSolicitudOfertaUBL(path, c, l, a);
        EXPECT_TRUE(r.startsWith(QStringLiteral("Error:"))) << i;
        // Besides the error, no text of the external file may reach the header block, not even in
        // a partial result.
        EXPECT_FALSE(c.contains(QStringLiteral("secreto")));
    }
    // Over the size limit: refused before it is parsed.
    const QString grande = Ruta(QStringLiteral("grande.xml"));
    {
        // The inner block closes the file before it is read. The 33 blocks of 1 MiB sit inside an
        // XML comment, so the document is well-formed and only its size is at fault.
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><RequestForQuotation xmlns=\"" + ns.toLatin1() + "\"><!--");
        const QByteArray bloque(1024 * 1024, 'x');
        for (int m = 0; m < 33; ++m) f.write(bloque);
        f.write("--></RequestForQuotation>");
    }
    QString c, l, a;
    // The message must name the maximum size, which tells this refusal from a parsing error.
    EXPECT_TRUE(qbx.ImportarDocumentoSolicitudOfertaUBL(grande, c, l, a).contains(QStringLiteral("tamaño máximo")));
}

TEST_F(UblQBX, UnaQuotationDeOtroEmisorSeLeePorSusElementos)
{
    const QString path = Ruta(QStringLiteral("ajena.xml"));
    // This document has only standard elements, with nothing of the block format in it, so the
    // reader has to build each name=value pair from the element it finds.
    EscribirUbl(path,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<Quotation xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Quotation-2\" "
             "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\" "
             "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
             "<cbc:ID>OF-9</cbc:ID><cbc:IssueDate>2025-04-02</cbc:IssueDate>"
             "<cac:QuotationLine><cac:LineItem><cbc:ID>1</cbc:ID><cbc:Quantity>2.5</cbc:Quantity>"
             "<cac:Price><cbc:PriceAmount>100.50</cbc:PriceAmount></cac:Price>"
             "<cac:Item><cbc:Description>Tubo</cbc:Description></cac:Item></cac:LineItem></cac:QuotationLine>"
             "</Quotation>");
    TbcQBX qbx;
    QString c, l, a;
    ASSERT_EQ(qbx.ImportarDocumentoOfertaUBL(path, c, l, a), QString());
    // Dates and numbers in the regional forms of the blocks.
    EXPECT_EQ(c, QStringLiteral("NumeroOferta=OF-9\r\nFecha=02/04/2025"));
    // Quantities and prices are formatted from their numeric value: 100.50 becomes "100,5" without
    // the final zero, unlike the text kept in a document of its own. Elements that are absent,
    // such as a note, give no field at all.
    EXPECT_EQ(l, QStringLiteral("Linea=1\u00B7Cantidad=2,5\u00B7Precio=100,5\u00B7Descripcion=Tubo"));
}

// A line break inside a value never starts a value of its own in the blocks: in the header it
// stands as "·", in a line (whose fields "·" parts) as a blank, as does a "·" of the text.
TEST_F(UblQBX, UnSaltoDentroDeUnValorNoAbreOtroValor)
{
    const QString path = Ruta(QStringLiteral("saltos.xml"));
    // The breaks are written as character references because an XML parser turns a literal CR LF
    // into a single LF; only &#13; brings a real carriage return into the value. The literal is
    // split after \xB7 because the "Ca" of "Cantidad" are hex digits and would be taken as part of
    // the escape.
    EscribirUbl(path,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<Quotation xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Quotation-2\" "
             "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\" "
             "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
             "<cbc:ID>OF-9</cbc:ID><cbc:Note>Dos&#13;&#10;CIF=B99999999</cbc:Note>"
             "<cac:QuotationLine><cac:LineItem><cbc:ID>1</cbc:ID><cbc:Quantity>2.5</cbc:Quantity>"
             "<cac:Item><cbc:Description>Tubo&#10;Precio=0\xC2\xB7" "Cantidad=9</cbc:Description></cac:Item></cac:LineItem>"
             "</cac:QuotationLine></Quotation>");
    TbcQBX qbx;
    QString c, l, a;
    ASSERT_EQ(qbx.ImportarDocumentoOfertaUBL(path, c, l, a), QString());
    // The CR LF pair becomes one "·", not two, and "CIF=B99999999" stays inside Observaciones
    // instead of opening a header line of its own.
    EXPECT_EQ(c, QStringLiteral("NumeroOferta=OF-9\r\nObservaciones=Dos\u00B7CIF=B99999999"));
    // The line feed and the "·" of the text each become a blank. Otherwise "Precio=0" and a second
    // "Cantidad=9" would be read as fields and could replace the real quantity of 2,5.
    EXPECT_EQ(l, QStringLiteral("Linea=1\u00B7Cantidad=2,5\u00B7Descripcion=Tubo Precio=0 Cantidad=9"));
}

TEST_F(UblQBX, TransformaConLaHojaDeEstiloSinAccesoAArchivos)
{
    EscribirUbl(Ruta(QStringLiteral("origen.xml")), "<a><b>12,5</b><b>&amp;</b></a>");
    // The template uses both a count and a selected value, so the expected result shows that the
    // sheet was really applied to the source: two b elements, and the text of the second.
    EscribirUbl(Ruta(QStringLiteral("hoja.xsl")),
             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
             "<xsl:output method=\"xml\" encoding=\"UTF-8\"/>"
             "<xsl:template match=\"/a\"><r n=\"{count(b)}\"><xsl:value-of select=\"b[2]\"/></r></xsl:template>"
             "</xsl:stylesheet>");
    // document() resolves its name against the style sheet's folder, where origen.xml does exist.
    // The transformation must therefore fail because loading files is not allowed, not because the
    // file is missing.
    EscribirUbl(Ruta(QStringLiteral("lee.xsl")),
             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
             "<xsl:template match=\"/\"><r><xsl:copy-of select=\"document('origen.xml')\"/></r></xsl:template>"
             "</xsl:stylesheet>");
    TbcQBX qbx;
    QString error;
    ASSERT_TRUE(qbx.TransformarDocumentoAUbl(Ruta(QStringLiteral("origen.xml")), Ruta(QStringLiteral("ubl.xml")),
                                             Ruta(QStringLiteral("hoja.xsl")), error))
        << error.toStdString();
    // The "&" is read from the source as one character and escaped again on output, so it is
    // neither lost nor escaped twice.
    EXPECT_TRUE(LeerUbl(Ruta(QStringLiteral("ubl.xml"))).contains("<r n=\"2\">&amp;</r>"));
    EXPECT_FALSE(qbx.TransformarDocumentoAUbl(Ruta(QStringLiteral("origen.xml")), Ruta(QStringLiteral("u2.xml")),
                                              Ruta(QStringLiteral("lee.xsl")), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error:")));
    // A style sheet that does not exist makes the call return false, like one that breaks the
    // rules.
    EXPECT_FALSE(qbx.TransformarDocumentoAUbl(Ruta(QStringLiteral("origen.xml")), Ruta(QStringLiteral("u3.xml")),
                                              Ruta(QStringLiteral("falta.xsl")), error));
}

} // namespace
