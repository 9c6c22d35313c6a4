// The print engine's PDF writer, byte for byte: the file layout, the content operators of each
// drawing call, fonts, strings and pictures, and what qpdf and poppler make of the files.
#include "genew/modulo/GenelimpPdf.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenelimpPdfSintaxis.h"
#include "tests/genew/modulo/HerramientaPdf.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Colours hold red in the low byte and blue in the high one, the reverse of the usual RRGGBB
// notation.
constexpr int kRojo = 0x0000FF;
constexpr int kAzul = 0xFF0000;

// Each test gets its own writer and folder. Guardar leaves the path of the last file in ultimo,
// for the tests that then hand that file to an outside tool.
class GenelimpPdfTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The writer's file as bytes.
    QByteArray Guardar(const QString &nombre = QStringLiteral("doc.pdf"))
    {
        ultimo = dir.filePath(nombre);
        w.SaveToFile(ultimo);
        QFile f(ultimo);
        // A file that cannot be read comes back empty, so the comparisons of the caller fail
        // instead of passing on old data.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The content lines of the current page.
    QByteArrayList Contenido() const { return w.CurrentPage() ? w.CurrentPage()->Content : QByteArrayList(); }

    QTemporaryDir dir;
    TPdfVectorialWriter w;
    QString ultimo;
};

// Every cross-reference entry is 20 bytes and points at its object; "startxref" points at "xref".
void ComprobarReferencias(const QByteArray &pdf)
{
    const QRegularExpression re(QStringLiteral("startxref\n(\\d+)\n%%EOF$"));
    // Latin-1 turns each byte into one character, so binary picture data neither breaks the match
    // nor is lost.
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(pdf));
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // its next statement.
    ASSERT_TRUE(m.hasMatch());
    const qsizetype xref = m.captured(1).toLongLong();
    ASSERT_EQ(pdf.mid(xref, 5), "xref\n");
    // After "xref" comes a line such as "0 11": the first object number and the count of entries,
    // object 0 included.
    const qsizetype finCabecera = pdf.indexOf('\n', xref + 5);
    const QList<QByteArray> cabecera = pdf.mid(xref + 5, finCabecera - xref - 5).split(' ');
    ASSERT_EQ(cabecera.size(), 2);
    const int tamano = cabecera[1].toInt();
    const qsizetype entradas = finCabecera + 1;
    // Entry 0 is the head of the list of free objects, which the format fixes at generation 65535.
    EXPECT_EQ(pdf.mid(entradas, 20), "0000000000 65535 f \n");
    for (int n = 1; n < tamano; ++n) {
        // Entry n lies at entradas + 20 × n because the entries have a fixed size. With a count of
        // 11 the loop covers objects 1 to 10, and the trailer must follow at entradas + 220.
        const QByteArray e = pdf.mid(entradas + 20 * n, 20);
        ASSERT_TRUE(e.endsWith(" 00000 n \n")) << e.constData();
        const qsizetype pos = e.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(pos).startsWith(QByteArray::number(n) + " 0 obj\n")) << "object " << n;
    }
    EXPECT_EQ(pdf.mid(entradas + 20 * tamano, 8), "trailer ");
}

TEST_F(GenelimpPdfTest, EmptyWriterSavesAValidFileWithTheFontsAndNoPages)
{
    const QByteArray pdf = Guardar();
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4\n%GENELIMP vector PDF\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"));
    EXPECT_TRUE(pdf.contains("2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"));
    EXPECT_TRUE(pdf.contains(
        "10 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Courier-BoldOblique /Encoding /WinAnsiEncoding >>\nendobj\n"));
    // Eleven entries: the free one, the catalogue, the page tree and the eight fonts, which are
    // written even when there are no pages.
    EXPECT_TRUE(pdf.contains("xref\n0 11\n"));
    EXPECT_TRUE(pdf.contains("trailer << /Size 11 /Root 1 0 R >>\nstartxref\n"));
    // Without an information dictionary the file carries no creation time, which would make two
    // saves of the same pages differ.
    EXPECT_FALSE(pdf.contains("/Info"));
    EXPECT_TRUE(pdf.endsWith("%%EOF"));
    ComprobarReferencias(pdf);
    // pdfinfo refuses a document without pages; qpdf reads it.
    HERRAMIENTA_PDF(check, "qpdf", QStringLiteral("--check"), ultimo);
    EXPECT_EQ(check.codigo, 0) << check.salida.toStdString() << check.errores.toStdString();
}

TEST_F(GenelimpPdfTest, PageSizeAndTextAtTheTopLeftCorner)
{
    w.BeginPage(210, 297);
    w.DrawText(0, 0, QStringLiteral("Hola"));
    ASSERT_EQ(Contenido().size(), 1);
    // PDF measures y upwards from the bottom, and Td takes the baseline: y = 0 at size 10 gives
    // 833.690, which is 8.200 below the top edge at 841.890. With no SetFont before it, the text
    // comes out in Helvetica 10, black.
    EXPECT_EQ(Contenido()[0], "BT /F1 10.000 Tf 0.000 0.000 0.000 rg 0.000 833.690 Td (Hola) Tj ET");
    const QByteArray pdf = Guardar();
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.276 841.890]"));
    // The stream's Length counts the CR LF that ends the content line, and "endstream" follows
    // directly after it.
    const QByteArray linea = "BT /F1 10.000 Tf 0.000 0.000 0.000 rg 0.000 833.690 Td (Hola) Tj ET\r\n";
    EXPECT_TRUE(pdf.contains("11 0 obj\n<< /Length " + QByteArray::number(linea.size()) + " >>\nstream\n" + linea
                             + "endstream\nendobj\n"));
    EXPECT_TRUE(pdf.contains(
        "12 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.276 841.890] /Resources << /Font << /F1 3 0 R "
        "/F2 4 0 R /F3 5 0 R /F4 6 0 R /F5 7 0 R /F6 8 0 R /F7 9 0 R /F8 10 0 R >> >> /Contents 11 0 R >>\nendobj\n"));
    ComprobarReferencias(pdf);
}

TEST_F(GenelimpPdfTest, NumbersStringsAndColours)
{
    using namespace genelimppdf;
    EXPECT_EQ(Real(10), "10.000");
    EXPECT_EQ(Real(-3.25), "-3.250");
    EXPECT_EQ(Real(1234567.5), "1234567.500");
    // A negative value that rounds to zero must lose its sign; plain formatting would give
    // "-0.000".
    EXPECT_EQ(Real(-0.0001), "0.000");
    const struct
    {
        QString texto;
        QByteArray pdf;
    } cadenas[] = {
        {QStringLiteral("a(b)\\c"), "(a\\(b\\)\\\\c)"},
        {QStringLiteral("ñ"), "(\\361)"},
        {QStringLiteral("é€"), "(\\351\\200)"},
        {QStringLiteral("a\tb\r"), "(a\\011b\\015)"},
        {QStringLiteral("漢字"), "(?" "?)"},
        {QString(), "()"},
    };
    for (const auto &c : cadenas) EXPECT_EQ(Cadena(c.texto), c.pdf) << c.texto.toStdString();
    EXPECT_EQ(Color(kRojo), "1.000 0.000 0.000");
    // Each byte is divided by 255, the low one first: 0x20 gives 0.125, 0x40 gives 0.251 and 0x80
    // gives 0.502.
    EXPECT_EQ(Color(0x804020), "0.125 0.251 0.502");
    // The width in points is the pen width × 72 / DPI, with a width of 0 taken as 1 and a DPI of 0
    // as 150. Below, 3 × 72 / 300 = 0.72.
    EXPECT_EQ(AnchoPluma(0, 0), 72.0 / 150);
    EXPECT_EQ(AnchoPluma(3, 300), 72.0 / 100);
}

TEST_F(GenelimpPdfTest, FontKeysByNameAndStyle)
{
    using namespace genelimppdf;
    // Helvetica has keys 1 to 4 and Courier 5 to 8, in the order plain, bold, italic, both. Names
    // are compared without regard to case, and the names here that are not Courier fall to
    // Helvetica. Underline and strikeout do not change the key.
    const struct
    {
        const char *nombre;
        int estilo;
        int clave;
    } casos[] = {
        {"Arial", kSubrayado, 1},           {"Arial", kNegrita, 2},
        {"Times New Roman", kCursiva, 3},   {"Small Fonts", kNegrita | kCursiva | kTachado, 4},
        {"Courier", 0, 5},                  {"courier new", kNegrita, 6},
        {"Courier New", kCursiva, 7},       {"Courier New", kNegrita | kCursiva, 8},
    };
    w.BeginPage(210, 297);
    for (const auto &c : casos) {
        w.SetFont(QString::fromLatin1(c.nombre), 12, kAzul, c.estilo);
        w.DrawText(10, 20, QStringLiteral("x"));
        // All cases draw on one page, so only the last content line belongs to the current case.
        EXPECT_TRUE(Contenido().last().startsWith("BT /F" + QByteArray::number(c.clave) + " 12.000 Tf 0.000 0.000 1.000 rg "))
            << c.nombre << ' ' << Contenido().last().constData();
    }
    EXPECT_EQ(FuenteBase(1), "Helvetica");
    EXPECT_EQ(FuenteBase(6), "Courier-Bold");
}

TEST_F(GenelimpPdfTest, SetFontKeepsAnEmptyNameAndASizeBelowOneAndSurvivesClear)
{
    w.SetFont(QStringLiteral("Courier New"), 14, kRojo, genelimppdf::kNegrita);
    // The empty name and the size 0 leave the earlier values in place, while the colour and the
    // style of the same call are taken.
    w.SetFont(QString(), 0, kAzul, 0);
    EXPECT_EQ(w.CurrentFontName(), "Courier New");
    EXPECT_EQ(w.CurrentFontSize(), 14);
    EXPECT_EQ(w.CurrentFontColor(), kAzul);
    EXPECT_EQ(w.CurrentFontStyle(), 0);
    w.BeginPage(100, 100);
    // Clear drops the pages and with them the current page, but the font state belongs to the
    // writer and stays.
    w.Clear();
    EXPECT_EQ(w.PageCount(), 0);
    EXPECT_EQ(w.CurrentPage(), nullptr);
    EXPECT_EQ(w.CurrentFontName(), "Courier New");
    EXPECT_EQ(w.CurrentFontSize(), 14);
}

TEST_F(GenelimpPdfTest, LinesAndRectanglesByPenAndBrush)
{
    // Expected content for each pen and brush. 10 mm is 28.346 points, and y is turned over:
    // 841.890 - 28.346 = 813.543. Rectangles end in S to stroke, f to fill or B for both. Only a
    // solid brush fills, so a hatched one without a pen draws nothing. The dash line stands before
    // q, where Q does not undo it, so each shape drawn sets its own. The rounding of 2 passed to
    // DrawRect leaves no trace in the output.
    const struct
    {
        const char *caso;
        bool rectangulo;
        int ancho, dpi;
        Qt::PenStyle pluma;
        Qt::BrushStyle brocha;
        QByteArrayList lineas;
    } casos[] = {
        {"line, pen 0 at DPI 0", false, 0, 0, Qt::SolidLine, Qt::NoBrush,
         {"[] 0 d", "q 1.000 0.000 0.000 RG 0.480 w 28.346 813.543 m 85.039 756.850 l S Q"}},
        {"dotted line", false, 2, 300, Qt::DotLine, Qt::NoBrush,
         {"[1 2] 0 d", "q 1.000 0.000 0.000 RG 0.480 w 28.346 813.543 m 85.039 756.850 l S Q"}},
        {"dashed line draws solid", false, 1, 150, Qt::DashLine, Qt::NoBrush,
         {"[] 0 d", "q 1.000 0.000 0.000 RG 0.480 w 28.346 813.543 m 85.039 756.850 l S Q"}},
        {"clear pen line", false, 1, 150, Qt::NoPen, Qt::NoBrush, {}},
        {"clear pen and brush", true, 1, 150, Qt::NoPen, Qt::NoBrush, {}},
        {"clear pen, hatched brush", true, 1, 150, Qt::NoPen, Qt::CrossPattern, {}},
        {"clear pen, solid brush", true, 1, 150, Qt::NoPen, Qt::SolidPattern,
         {"[] 0 d", "q 1.000 0.000 0.000 RG 0.000 0.000 1.000 rg 0.480 w 28.346 756.850 56.693 56.693 re f Q"}},
        {"solid pen, clear brush", true, 1, 150, Qt::SolidLine, Qt::NoBrush,
         {"[] 0 d", "q 1.000 0.000 0.000 RG 0.000 0.000 1.000 rg 0.480 w 28.346 756.850 56.693 56.693 re S Q"}},
        {"dotted pen, solid brush", true, 3, 72, Qt::DotLine, Qt::SolidPattern,
         {"[1 2] 0 d", "q 1.000 0.000 0.000 RG 0.000 0.000 1.000 rg 3.000 w 28.346 756.850 56.693 56.693 re B Q"}},
        {"solid pen, hatched brush strokes", true, 1, 150, Qt::SolidLine, Qt::DiagCrossPattern,
         {"[] 0 d", "q 1.000 0.000 0.000 RG 0.000 0.000 1.000 rg 0.480 w 28.346 756.850 56.693 56.693 re S Q"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Starts each case on a fresh page, so that Contenido holds the lines of that case alone.
        w.Clear();
        w.BeginPage(210, 297);
        if (c.rectangulo)
            w.DrawRect(10, 10, 30, 30, 2, 2, c.ancho, c.dpi, kRojo, c.pluma, kAzul, c.brocha);
        else
            w.DrawLine(10, 10, 30, 30, c.ancho, c.dpi, kRojo, c.pluma);
        EXPECT_EQ(Contenido(), c.lineas);
    }
}

TEST_F(GenelimpPdfTest, DrawingWithoutAPageOrWithoutContentIsIgnored)
{
    // Drawing does not open a page by itself: before BeginPage these calls do nothing, and the
    // page count stays at 0.
    w.DrawText(1, 1, QStringLiteral("x"));
    w.DrawLine(1, 1, 2, 2, 1, 150, 0, Qt::SolidLine);
    w.DrawRect(1, 1, 2, 2, 0, 0, 1, 150, 0, Qt::SolidLine, 0, Qt::SolidPattern);
    w.DrawGraphic(1, 1, 2, 2, QImage(4, 4, QImage::Format_RGB32));
    EXPECT_EQ(w.PageCount(), 0);
    w.BeginPage(210, 297);
    // With a page open, empty text and a null picture still add neither content nor an image
    // entry.
    w.DrawText(1, 1, QString());
    w.DrawGraphic(1, 1, 2, 2, QImage());
    EXPECT_TRUE(Contenido().isEmpty());
    EXPECT_TRUE(w.CurrentPage()->Images.empty());
}

TEST_F(GenelimpPdfTest, PagesAndPicturesAreNumberedInOrder)
{
    w.BeginPage(210, 297);
    w.BeginPage(210, 297);
    QByteArray pdf = Guardar();
    // Each page takes two objects after the fonts, its content and then the page itself: 11 and
    // 12, then 13 and 14. Hence the Kids are 12 and 14.
    EXPECT_TRUE(pdf.contains("/Kids [12 0 R 14 0 R ] /Count 2"));
    ComprobarReferencias(pdf);

    QImage imagen(5, 3, QImage::Format_RGB32);
    imagen.fill(Qt::green);
    w.Clear();
    w.BeginPage(210, 297);
    w.DrawGraphic(10, 10, 30, 20, imagen);
    w.DrawGraphic(40, 10, 60, 20, imagen);
    // The matrix scales a unit square to 20 by 10 mm and puts its lower left corner at x = 10 mm.
    // The bottom edge is at 20 mm from the top, so y = 841.890 - 56.693 = 785.197.
    EXPECT_EQ(Contenido()[0], "q 56.693 0 0 28.346 28.346 785.197 cm /Im1 Do Q");
    EXPECT_EQ(Contenido()[1], "q 56.693 0 0 28.346 113.386 785.197 cm /Im2 Do Q");
    pdf = Guardar();
    // The pictures come before the page's content and take 11 and 12, one object for each drawing
    // even though both use the same QImage. Length 45 is 5 × 3 pixels × 3 bytes.
    EXPECT_TRUE(pdf.contains("11 0 obj\n<< /Type /XObject /Subtype /Image /Width 5 /Height 3 /ColorSpace /DeviceRGB "
                             "/BitsPerComponent 8 /Length 45 >>\nstream\n"));
    EXPECT_TRUE(pdf.contains("\nendstream\nendobj\n12 0 obj\n<< /Type /XObject"));
    EXPECT_TRUE(pdf.contains("13 0 obj\n<< /Length "));
    EXPECT_TRUE(pdf.contains("/XObject << /Im1 11 0 R /Im2 12 0 R  >> >> /Contents 13 0 R >>"));
    EXPECT_TRUE(pdf.contains("14 0 obj\n<< /Type /Page "));
    // Fourteen objects and the free entry 0 make a Size of 15.
    EXPECT_TRUE(pdf.contains("trailer << /Size 15 /Root 1 0 R >>"));
    ComprobarReferencias(pdf);
    HERRAMIENTA_PDF(lista, "pdfimages", QStringLiteral("-list"), ultimo);
    const QStringList filas = lista.salida.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(filas.size(), 2) << lista.salida.toStdString();
    for (const QString &fila : filas) {
        // Columns of pdfimages, from 0: 2 is the type, 3 and 4 the width and height, 5 the colour,
        // 7 the bits per component and 9 the interpolation. value gives an empty string for a
        // missing column, so a short row fails the check without going out of range.
        const QStringList c = fila.simplified().split(u' ');
        EXPECT_EQ(c.value(2), "image");
        EXPECT_EQ(c.value(3), "5");
        EXPECT_EQ(c.value(4), "3");
        EXPECT_EQ(c.value(5), "rgb");
        EXPECT_EQ(c.value(7), "8");
        EXPECT_EQ(c.value(9), "no");
    }

    w.BeginPage(210, 297);
    w.DrawGraphic(10, 10, 30, 20, imagen);
    ASSERT_EQ(w.PageCount(), 2);
    // Picture names start again at Im1 on each page. They do not clash, because a name is looked
    // up in the resources of its own page.
    EXPECT_EQ(w.Page(0).Images[1]->Name, "Im2");
    EXPECT_EQ(w.Page(1).Images[0]->Name, "Im1");
}

TEST_F(GenelimpPdfTest, PicturePixelsAreRowsOfRgbOnWhite)
{
    // An odd width, so that the rows of the work picture are padded.
    QImage imagen(3, 2, QImage::Format_ARGB32);
    // Pixels that stay transparent must come out white, as a PDF image in DeviceRGB has no alpha.
    imagen.fill(Qt::transparent);
    imagen.setPixelColor(0, 0, QColor(255, 0, 0));
    imagen.setPixelColor(2, 0, QColor(0, 0, 255));
    imagen.setPixelColor(1, 1, QColor(10, 20, 30));
    w.BeginPage(100, 100);
    w.DrawGraphic(0, 0, 10, 10, imagen);
    const TPdfVectorialImage &i = *w.CurrentPage()->Images.at(0);
    EXPECT_EQ(i.Width, 3);
    EXPECT_EQ(i.Height, 2);
    // Two rows of three pixels, top row first, 3 bytes each: 18 bytes in all, with nothing between
    // the rows. Padding copied by mistake would shift the second row.
    const QByteArray esperado = QByteArray::fromHex("ff0000" "ffffff" "0000ff"
                                                    "ffffff" "0a141e" "ffffff");
    EXPECT_EQ(i.Data.toHex(), esperado.toHex());
}

TEST_F(GenelimpPdfTest, SavingAgainWritesTheSameFile)
{
    w.BeginPage(210, 297);
    w.DrawText(10, 10, QStringLiteral("Uno"));
    w.DrawGraphic(10, 20, 20, 30, QImage(2, 2, QImage::Format_RGB32));
    const QByteArray primero = Guardar(QStringLiteral("a.pdf"));
    // Saving must not change the writer: object numbers and offsets have to come out the same the
    // second time.
    EXPECT_EQ(Guardar(QStringLiteral("b.pdf")), primero);
    // Overwritten, not appended.
    EXPECT_EQ(Guardar(QStringLiteral("a.pdf")), primero);
}

TEST_F(GenelimpPdfTest, AFileThatCannotBeWrittenRaisesAndTheWriterKeepsItsPages)
{
    w.BeginPage(210, 297);
    w.DrawText(10, 10, QStringLiteral("Uno"));
    // The folder "falta" does not exist and SaveToFile does not create it, so opening the file
    // fails.
    const QString destino = dir.filePath(QStringLiteral("falta/doc.pdf"));
    try {
        w.SaveToFile(destino);
        FAIL() << "no error";
    } catch (const EFCreateError &e) {
        // Only the fixed start of the message is compared; what follows the quote is left open.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create file \""))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(destino));
    // The failed save leaves the page in place, so the same writer can then save to a path that
    // works.
    EXPECT_EQ(w.PageCount(), 1);
    EXPECT_FALSE(Guardar().isEmpty());
}

TEST_F(GenelimpPdfTest, AnyUnicodeTextKeepsTheFileValid)
{
    QString texto;
    // Covers the string delimiters, control codes, both ends of the 0x80 to 0xA0 stretch where
    // WinAnsi and Unicode part ways, characters WinAnsi lacks, and one beyond 16 bits that QString
    // holds as two units.
    for (char32_t c : {U'\0', U'\x1f', U'(', U')', U'\\', U'\x7f', U'\x80', U'\xa0', U'ÿ', U'Ā', U'€', U'\x2028',
                       U'\xfffd', U'😀', U'\xd7ff'})
        texto += QString::fromUcs4(&c, 1);
    texto += QChar(0xD800); // a lone surrogate
    w.BeginPage(210, 297);
    w.DrawText(10, 10, texto);
    // Whatever the text, the content line must be printable ASCII, since other characters are
    // written as octal escapes or question marks. A raw byte here would mean that one of them got
    // through unescaped.
    for (const char c : Contenido()[0]) EXPECT_TRUE(c >= 32 && c <= 126) << int(c);
    Guardar();
    HERRAMIENTA_PDF(check, "qpdf", QStringLiteral("--check"), ultimo);
    EXPECT_EQ(check.codigo, 0) << check.salida.toStdString() << check.errores.toStdString();
}

} // namespace
