// Filling .docx documents and reading their text: every kind of field, values that hold
// markup, what stays untouched, and documents that cannot be read.
#include "platform/comlib/RellenoDocx.h"
#include "platform/comlib/TextoDocx.h"
#include "platform/comlib/ValoresDocumento.h"
#include "tests/support/DocumentoWordPrueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <libxml/parser.h>

namespace {

// Entries are "name=value". "Cliente" comes twice and the first one counts: the tests expect
// "Comercial Núñez & Hijos" and never the last entry's text.
const QStringList kValores = {
    QStringLiteral("Cliente=Comercial Núñez & Hijos"),
    QStringLiteral("importe=1.234,50 €"), // names are found whatever their letter case
    QStringLiteral("Fecha=14/12/2026"),
    QStringLiteral("Referencia=R<2026>"),
    QStringLiteral("Articulo=Tornillos <w:br/></w:t> & tuercas"),
    QStringLiteral("Pie=Página «Cliente»"),
    QStringLiteral("Cliente=segundo valor que no cuenta"),
};

// Gives an empty array when the file cannot be opened, so a document that does not exist compares
// equal before and after a call.
QByteArray Leer(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test works in its own temporary folder on a fresh "oferta.docx"; a test that needs another
// body writes it over `origen` first.
class RellenoDocx : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder.
        ASSERT_TRUE(dir.isValid());
        origen = dir.filePath(QStringLiteral("oferta.docx"));
        CrearDocxPrueba(origen);
    }
    // Hidden files are listed too, so a work file left behind under a dotted name would show up in
    // the comparison.
    QStringList Archivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString origen;
};

} // namespace

TEST_F(RellenoDocx, EveryFieldTakesItsValueAsTextAndTheRestStays)
{
    const QString destino = dir.filePath(QStringLiteral("rellena.docx"));
    // Taken before the call: filling into another file must leave every byte of the source as it
    // was.
    const QByteArray antes = Leer(origen);
    RellenarDocx(origen, destino, TValoresDocumento(kValores));
    EXPECT_EQ(Leer(origen), antes);

    // The text holds the body's paragraphs, each ended by "\r\n"; the header is checked apart,
    // further down. «Desconocido» has no value in the list and stays as written.
    EXPECT_EQ(TextoDocx(destino), QStringLiteral("Oferta para Comercial Núñez & Hijos y nadie más\r\n"
                                                 "Importe: 1.234,50 €\r\n"
                                                 "Fecha: 14/12/2026 Ref. R<2026>\r\n"
                                                 "Tornillos <w:br/></w:t> & tuercas\r\n"
                                                 "«Desconocido»\r\n"
                                                 "Fin\r\n"));
    const QMap<QString, QByteArray> original = PartesPaquete(origen);
    const QMap<QString, QByteArray> relleno = PartesPaquete(destino);
    // The keys of a QMap come sorted, so this compares which parts the packages have, not their
    // order in the zip. It is fatal because the loop below relies on both having the same parts.
    ASSERT_EQ(relleno.keys(), original.keys());
    for (const QString &parte : original.keys()) {
        // Just these two parts hold fields to fill; the others must come out byte for byte the
        // same.
        if (parte == QLatin1String("word/document.xml") || parte == QLatin1String("word/header1.xml")) continue;
        EXPECT_EQ(relleno.value(parte), original.value(parte)) << parte.toStdString();
    }
    // The parts written are well-formed; the values are text, the fields their results, and the
    // bookmark still marks its value.
    for (const char *parte : {"word/document.xml", "word/header1.xml"}) {
        // xmlReadMemory gives null for a part that is not well-formed, which is how a value pasted
        // in as raw markup would show. XML_PARSE_NONET keeps the parser off the network, and
        // xmlFreeDoc accepts the null.
        const QByteArray xml = relleno.value(QString::fromLatin1(parte));
        xmlDoc *doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
        EXPECT_NE(doc, nullptr) << parte;
        xmlFreeDoc(doc);
    }
    const QByteArray documento = relleno.value(QStringLiteral("word/document.xml"));
    // The value's own markup must be stored escaped; left as it is, its "</w:t>" would close the
    // text element early.
    EXPECT_TRUE(documento.contains("Tornillos &lt;w:br/&gt;&lt;/w:t&gt; &amp; tuercas"));
    // Neither the field instruction nor the marks that delimit a complex field may remain, or Word
    // could still treat the text as a field and recalculate it.
    EXPECT_FALSE(documento.contains("MERGEFIELD"));
    EXPECT_FALSE(documento.contains("fldChar"));
    EXPECT_TRUE(documento.contains("w:name=\"Referencia\""));
    EXPECT_TRUE(documento.contains("<w:b/>")); // the runs' formatting stays
    // A value that looks like a placeholder is not filled again.
    EXPECT_TRUE(QString::fromUtf8(relleno.value(QStringLiteral("word/header1.xml"))).contains(QStringLiteral("Cabecera Página «Cliente»")));
}

TEST_F(RellenoDocx, TheTextOfAnUnfilledDocumentJoinsSplitPlaceholders)
{
    // Only the start is compared, up to the second paragraph. The document spells «Importe» with a
    // capital while the list above says "importe", which is what makes the letter case matter
    // there.
    EXPECT_TRUE(TextoDocx(origen).startsWith(QStringLiteral("Oferta para «Cliente» y nadie más\r\nImporte: «Importe»\r\n")));
    // No values: the document is written again with nothing changed.
    RellenarDocxEnSitio(origen, TValoresDocumento(QStringList{QStringLiteral("Otro=1")}));
    // "Otro" names no field of the document, so each placeholder must survive the rewriting.
    EXPECT_TRUE(TextoDocx(origen).startsWith(QStringLiteral("Oferta para «Cliente»")));
    // Writing in place must end with the one file: no work file or copy beside it.
    EXPECT_EQ(Archivos(), QStringList{QStringLiteral("oferta.docx")});
}

TEST_F(RellenoDocx, DocumentsThatCannotBeReadRaiseAndNothingIsWritten)
{
    // Writes a file and returns its path; the QFile closes when the lambda ends, so the bytes are
    // on disk before the path is used. The check is an EXPECT because a fatal ASSERT cannot be
    // used in a function that returns a value.
    auto escribir = [&](const QString &nombre, const QByteArray &datos) {
        QFile f(dir.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return dir.filePath(nombre);
    };
    // A package with a damaged document part: the start of a zip whose part is not XML.
    QByteArray truncado = Leer(origen);
    // The cut also loses the end record of the zip, which stands in its last bytes.
    truncado.truncate(truncado.size() / 2);
    const QString casos[] = {
        dir.filePath(QStringLiteral("no_existe.docx")),
        escribir(QStringLiteral("texto.docx"), "esto no es un paquete"),
        escribir(QStringLiteral("truncado.docx"), truncado),
    };
    // The listing and the bytes are taken before each call and compared after it. For the missing
    // file both reads are empty, so it is the listing that proves it was not created.
    for (const QString &documento : casos) {
        SCOPED_TRACE(documento.toStdString());
        const QStringList antes = Archivos();
        const QByteArray bytes = Leer(documento);
        // A try block instead of EXPECT_THROW, because the message is examined as well: it must
        // carry the full path, so that the user knows which document failed. Another type of
        // exception would leave the test body and count as a failure.
        try {
            RellenarDocxEnSitio(documento, TValoresDocumento(kValores));
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(documento)) << e.what();
        }
        // Reading the text must reject the same documents as filling them.
        EXPECT_THROW(TextoDocx(documento), std::runtime_error);
        EXPECT_EQ(Archivos(), antes);
        EXPECT_EQ(Leer(documento), bytes);
    }
}

TEST_F(RellenoDocx, DollarMarksTakeTheirValueWhereverTheRunsSplitThem)
{
    // "$Numero$" twice, once split across runs of different formatting; a lone "$" and a
    // "$…$" that names no value stay text, and the next "$" may still open a mark.
    CrearDocxCuerpo(origen, R"(<w:p><w:r><w:t xml:space="preserve">N.º $Numero$ / $Nu</w:t></w:r>)"
                            R"(<w:r><w:rPr><w:b/></w:rPr><w:t>mer</w:t></w:r><w:r><w:t xml:space="preserve">o$</w:t></w:r></w:p>)"
                            R"(<w:p><w:r><w:t xml:space="preserve">Precio $ 5 $Numero$ $Falta$ $$ «Numero» $Marca$</w:t></w:r></w:p>)");
    TValoresDocumento valores;
    valores.Agregar(QStringLiteral("Numero"), QStringLiteral("125"));
    // This value holds markup, an entity already escaped and a mark that does have a value. All of
    // it must arrive as plain text, with "$Numero$" not replaced by 125.
    valores.Agregar(QStringLiteral("Marca"), QStringLiteral("<w:p>&amp;</w:t> $Numero$"));
    const QString destino = dir.filePath(QStringLiteral("rellena.docx"));
    RellenarDocx(origen, destino, valores);
    // In "$ 5 $Numero$" the first two "$" enclose " 5 ", which names no value: the first stays as
    // text and the second opens "$Numero$", giving "$ 5 125". «Numero» is filled from the same
    // value as the dollar form.
    EXPECT_EQ(TextoDocx(destino), QStringLiteral("N.º 125 / 125\r\n"
                                                 "Precio $ 5 125 $Falta$ $$ 125 <w:p>&amp;</w:t> $Numero$\r\n"));
    const QByteArray xml = PartesPaquete(destino).value(QStringLiteral("word/document.xml"));
    // The "&amp;" of the value is five literal characters, so its "&" is escaped once more and
    // becomes "&amp;amp;".
    EXPECT_TRUE(xml.contains("&lt;w:p&gt;&amp;amp;&lt;/w:t&gt;")) << xml.constData();
}

TEST_F(RellenoDocx, AValueOfSeveralLinesBecomesParagraphsOfTheSameFormat)
{
    CrearDocxCuerpo(origen, R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:i/></w:rPr>)"
                            R"(<w:t xml:space="preserve">Envío: $Direccion$ (fin)</w:t></w:r><w:r><w:t>!</w:t></w:r></w:p>)"
                            R"(<w:p><w:r><w:t>Después</w:t></w:r></w:p>)");
    TValoresDocumento valores;
    // The value mixes a "\r\n" with a lone "\r". Each counts as a single line end, so it has three
    // lines and not four.
    valores.Agregar(QStringLiteral("Direccion"), QStringLiteral("Calle Mayor 1\r\n28001 Madrid\rEspaña"));
    const QString destino = dir.filePath(QStringLiteral("rellena.docx"));
    RellenarDocx(origen, destino, valores);
    // Text before the mark stays with the first line. What follows it, the rest of the run and the
    // later run "!", goes after the last line.
    EXPECT_EQ(TextoDocx(destino), QStringLiteral("Envío: Calle Mayor 1\r\n28001 Madrid\r\nEspaña (fin)!\r\nDespués\r\n"));
    const QByteArray xml = PartesPaquete(destino).value(QStringLiteral("word/document.xml"));
    // Each new paragraph keeps the paragraph's and the run's properties.
    EXPECT_EQ(xml.count("<w:p>"), 4) << xml.constData();
    // One for each line of the value; "Después" was never centred. With it the paragraphs add up
    // to the four counted above.
    EXPECT_EQ(xml.count("<w:jc w:val=\"center\"/>"), 3);
    // The italic run is repeated in each of the three paragraphs, while the "!" run keeps its lack
    // of format.
    EXPECT_EQ(xml.count("<w:i/>"), 3);
    EXPECT_FALSE(xml.contains("<w:br/>"));
}

TEST_F(RellenoDocx, ALineBreakInsideALinkStaysInItsRunAsABreak)
{
    // The mark lies in a run inside a link, not directly in the paragraph. Splitting the paragraph
    // there would cut the link in two.
    CrearDocxCuerpo(origen, R"(<w:p><w:hyperlink><w:r><w:t>$Web$</w:t></w:r></w:hyperlink><w:r><w:t xml:space="preserve"> fin</w:t></w:r></w:p>)");
    TValoresDocumento valores;
    valores.Agregar(QStringLiteral("Web"), QStringLiteral("uno\r\ndos"));
    const QString destino = dir.filePath(QStringLiteral("rellena.docx"));
    RellenarDocx(origen, destino, valores);
    const QByteArray xml = PartesPaquete(destino).value(QStringLiteral("word/document.xml"));
    EXPECT_EQ(xml.count("<w:p>"), 1) << xml.constData();
    EXPECT_TRUE(xml.contains("<w:t xml:space=\"preserve\">uno</w:t><w:br/><w:t xml:space=\"preserve\">dos</w:t>"))
        << xml.constData();
}
