// A listing drawn through the PDF writer as the print engine draws one: 40 lines with accents
// and amounts, 30 a page, a framing rectangle and a dotted rule on each page; then what qpdf
// and poppler read in the file.
#include "genew/modulo/GenelimpPdf.h"

#include "genew/modulo/GenelimpPdfSintaxis.h"
#include "tests/genew/modulo/HerramientaPdf.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kLineas = 40;
constexpr int kLineasPagina = 30;

QString Linea(int n)
{
    // One arg call fills both %1 marks. The number is padded to two digits, so 7 gives "Línea 07";
    // unpadded, a search for "Línea 1" would also match "Línea 10".
    return QStringLiteral("Línea %1  Peña Ñandú, artículo nº %1  1.234,50 €").arg(n, 2, 10, QLatin1Char('0'));
}

class GenelimpPdfDocumentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        archivo = dir.filePath(QStringLiteral("listado.pdf"));
        TPdfVectorialWriter w;
        for (int n = 1; n <= kLineas; ++n) {
            // Row within the page, from 0: n = 31 gives 0 and opens the second page. Rows stand 8
            // mm apart from y = 30, so the last, row 29, is at 262 and stays above the frame's
            // lower edge at 287.
            const int fila = (n - 1) % kLineasPagina;
            if (fila == 0) {
                w.BeginPage(210, 297);
                w.DrawRect(10, 10, 200, 287, 0, 0, 2, 150, 0, Qt::SolidLine, 0xFFFFFF, Qt::NoBrush);
                w.DrawLine(15, 25, 195, 25, 1, 150, 0x808080, Qt::DotLine);
                w.SetFont(QStringLiteral("Arial"), 12, 0, genelimppdf::kNegrita);
                w.DrawText(15, 15, QStringLiteral("Listado de artículos"));
                // The heading leaves the writer in bold Arial, and the font carries over between
                // calls, so the listing's font is set again on each page.
                w.SetFont(QStringLiteral("Courier New"), 10, 0, 0);
            }
            w.DrawText(15, 30 + fila * 8, Linea(n));
        }
        w.SaveToFile(archivo);
    }

    QTemporaryDir dir;
    QString archivo;
};

TEST_F(GenelimpPdfDocumentoTest, QpdfFindsNoFaultAndTwoPages)
{
    HERRAMIENTA_PDF(check, "qpdf", QStringLiteral("--check"), archivo);
    // qpdf exits with a code other than 0 for warnings as well as errors; the text checks below
    // show what it complained about.
    EXPECT_EQ(check.codigo, 0) << check.salida.toStdString() << check.errores.toStdString();
    EXPECT_FALSE(check.salida.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive)) << check.salida.toStdString();
    EXPECT_TRUE(check.errores.isEmpty()) << check.errores.toStdString();
    HERRAMIENTA_PDF(paginas, "qpdf", QStringLiteral("--show-npages"), archivo);
    EXPECT_EQ(paginas.salida.trimmed(), "2");
}

TEST_F(GenelimpPdfDocumentoTest, PdfinfoReadsVersionAndA4)
{
    HERRAMIENTA_PDF(info, "pdfinfo", archivo);
    ASSERT_EQ(info.codigo, 0) << info.errores.toStdString();
    EXPECT_TRUE(info.salida.contains(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.4\\n")))) << info.salida.toStdString();
    // 210 mm × 72 / 25.4 = 595.276 points and 297 mm gives 841.890, which pdfinfo prints without
    // the final zero.
    EXPECT_TRUE(info.salida.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\.276 x 841\\.89 pts \\(A4\\)"))))
        << info.salida.toStdString();
    EXPECT_TRUE(info.salida.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
}

TEST_F(GenelimpPdfDocumentoTest, TheEightStandardFontsAreType1WinAnsiAndNotEmbedded)
{
    HERRAMIENTA_PDF(fuentes, "pdffonts", archivo);
    ASSERT_EQ(fuentes.codigo, 0) << fuentes.errores.toStdString();
    // The first two lines of pdffonts are the column titles and the dashes under them.
    const QStringList filas = fuentes.salida.split(u'\n', Qt::SkipEmptyParts).mid(2);
    QStringList nombres;
    // The three "no" columns are embedded, subset and Unicode map; the last two numbers are the
    // object and its generation. All eight fonts are expected although the listing draws with two,
    // because the writer names the whole set in each page's resources.
    const QRegularExpression re(QStringLiteral("^(\\S+)\\s+Type 1\\s+WinAnsi\\s+no\\s+no\\s+no\\s+\\d+\\s+0$"));
    for (const QString &fila : filas) {
        const QRegularExpressionMatch m = re.match(fila.trimmed());
        EXPECT_TRUE(m.hasMatch()) << fila.toStdString();
        nombres << m.captured(1);
    }
    // Sorted so that the comparison does not depend on the order in which pdffonts lists them.
    nombres.sort();
    EXPECT_EQ(nombres, QStringList({"Courier", "Courier-Bold", "Courier-BoldOblique", "Courier-Oblique", "Helvetica",
                                    "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique"}));
}

TEST_F(GenelimpPdfDocumentoTest, PdftotextReadsTheAccentsTheEuroAndTheLinesInOrder)
{
    // The final "-" sends the text to standard output, and -layout keeps the lines as they lie on
    // the page.
    HERRAMIENTA_PDF(texto, "pdftotext", QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                    archivo, QStringLiteral("-"));
    ASSERT_EQ(texto.codigo, 0) << texto.errores.toStdString();
    EXPECT_TRUE(texto.salida.contains(QStringLiteral("Peña")));
    EXPECT_TRUE(texto.salida.contains(QStringLiteral("1.234,50 €")));
    EXPECT_EQ(texto.salida.count(QStringLiteral("Listado de artículos")), 2);
    // Starting at -1 lets the first line stand at position 0, and still fails a line that is not
    // found, since indexOf then returns -1 and that is not greater.
    qsizetype anterior = -1;
    for (int n = 1; n <= kLineas; ++n) {
        const QString esperada = QStringLiteral("Línea %1").arg(n, 2, 10, QLatin1Char('0'));
        const qsizetype pos = texto.salida.indexOf(esperada);
        EXPECT_GT(pos, anterior) << esperada.toStdString();
        anterior = pos;
    }
    // The page break falls after line 30.
    const qsizetype salto = texto.salida.indexOf(u'\f');
    // pdftotext ends each page with a form feed, so the first one found marks the end of page one.
    EXPECT_GT(salto, texto.salida.indexOf(QStringLiteral("Línea 30")));
    EXPECT_LT(salto, texto.salida.indexOf(QStringLiteral("Línea 31")));
}

} // namespace
