/*
 * Exports a prepared two-row report as text, CSV, HTML and a workbook, then compares what was
 * written with the expected lines, cells and positions. The fixture adds the rows and prepares the
 * pages once; a filter then works from the report's printer and not from the data. Files go to a
 * temporary directory that disappears with the fixture, so tests share nothing. Two tests export
 * to a path that cannot be created and expect an exception and no file.
 */
#include "QRInformeFixture.h"

#include "platform/report/QRExcelFilter.h"
#include "platform/report/QRExportFilters.h"
#include "tests/platform/comlib/LectorXlsx.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty text, so a failed export shows up in the content
// checks of the caller.
QString Leer(const QString &Archivo)
{
    QFile f(Archivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct InformeExportado : InformeDePrueba
{
    QTemporaryDir dir;
    InformeExportado()
    {
        // The values are picked for the filters: the semicolon and quotes force CSV quoting, the
        // angle brackets need HTML escaping, and 1234.5 shows the decimal comma.
        Fila(QStringLiteral("A"), QStringLiteral("Tornillo; \"M8\""), 1234.5);
        Fila(QStringLiteral("B"), QStringLiteral("<Tuerca>"), 2);
        // Must follow the rows, since the pages laid out here are what the filters export.
        informe->Prepare();
    }
    QString Exportar(const TQRExportFilter &Filtro, const QString &Nombre)
    {
        const QString archivo = dir.filePath(Nombre);
        Filtro.Export(*informe->QRPrinter(), archivo);
        return Leer(archivo);
    }
};

TEST(QRExportFilters, TextPlacesTheItemsOfALineAtTheirColumns)
{
    InformeExportado f;
    const QStringList lineas = f.Exportar(TQRAsciiExportFilter(), QStringLiteral("a.txt")).split(QStringLiteral("\r\n"));
    // Stops the test before at(3) could go out of range. The columns expected below agree with x /
    // 8 rounded down: 37 gives 4, 107 gives 13 and 337 gives 42.
    ASSERT_GE(lineas.size(), 4);
    EXPECT_EQ(lineas.at(0).trimmed(), QStringLiteral("Listado de prueba"));
    // Categoria at x 37 (column 4), Nombre at 107 (13), Importe at 337 (42).
    EXPECT_EQ(lineas.at(1), QStringLiteral("    A        Tornillo; \"M8\"               1234,5"));
    EXPECT_TRUE(lineas.at(3).trimmed().startsWith(QStringLiteral("Página  1")));
}

TEST(QRExportFilters, CsvJoinsTheItemsOfALineAndQuotesWhereNeeded)
{
    InformeExportado f;
    TQRCSVFilter csv;
    csv.SetSeparator(QStringLiteral(";"));
    const QStringList lineas = f.Exportar(csv, QStringLiteral("a.csv")).split(QStringLiteral("\r\n"));
    // The name is quoted because it contains the separator, and its inner quotes are doubled. The
    // comma in 1234,5 needs no quotes while the separator is a semicolon.
    EXPECT_EQ(lineas.at(1), QStringLiteral("A;\"Tornillo; \"\"M8\"\"\";1234,5"));
    EXPECT_EQ(lineas.at(2), QStringLiteral("B;<Tuerca>;2"));
}

TEST(QRExportFilters, HtmlEscapesTheTextsAndKeepsTheirPlaces)
{
    InformeExportado f;
    const QString html = f.Exportar(TQRHTMLDocumentFilter(), QStringLiteral("a.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;Tuerca&gt;")));
    // Left is the 37 px margin plus the field's 70; top is 37 plus the 30 px header plus one 20 px
    // row, as this is the second detail.
    EXPECT_TRUE(html.contains(QStringLiteral("left:107px;top:87px;width:200px;height:17px;text-align:left\">&lt;Tuerca&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<Tuerca>")));
}

TEST(QRExportFilters, AnUnwritableFileRaisesAndLeavesNothing)
{
    InformeExportado f;
    // The folder "no" is never created, so opening the file for writing has to fail.
    const QString archivo = f.dir.filePath(QStringLiteral("no/existe.txt"));
    EXPECT_THROW(TQRAsciiExportFilter().Export(*f.informe->QRPrinter(), archivo), EQRImpresion);
    EXPECT_FALSE(QFile::exists(archivo));
}

TEST(QRExportFilters, WorkbookHasALineARowAndRegionalNumbersAsNumbers)
{
    InformeExportado f;
    const QString archivo = f.dir.filePath(QStringLiteral("a.XLSX"));
    TQRExcelFilter().Export(*f.informe->QRPrinter(), archivo);
    const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(archivo);
    ASSERT_TRUE(h.Valida);
    EXPECT_EQ(h.Texto(1, 1), QStringLiteral("Listado de prueba"));
    EXPECT_EQ(h.Texto(2, 1), QStringLiteral("A"));
    EXPECT_EQ(h.Texto(2, 2), QStringLiteral("Tornillo; \"M8\""));
    EXPECT_EQ(h.Texto(2, 3).toDouble(), 1234.5);
    EXPECT_EQ(h.Texto(3, 2), QStringLiteral("<Tuerca>"));
    EXPECT_TRUE(h.Texto(4, 1).startsWith(QStringLiteral("Página  1")));
}

TEST(QRExportFilters, OnlyRegionalDecimalsReadAsNumbers)
{
    struct Caso { const char *texto, *numero; };
    // An empty result means the text stays text. A decimal comma is required, so 0012 keeps its
    // leading zeros and 12.34 is not taken for a number; points must part groups of three, which
    // 1.23,4 breaks. Trailing zeros survive and outer spaces are dropped.
    for (const Caso c : {Caso{"1.234,50", "1234.50"}, Caso{"-3,5", "-3.5"}, Caso{"0012", ""}, Caso{"12.34", ""},
                         Caso{"1.23,4", ""}, Caso{"A-1,5", ""}, Caso{" 7,25 ", "7.25"}})
        EXPECT_EQ(TQRExcelFilter::NumeroDecimal(QString::fromUtf8(c.texto)), QString::fromUtf8(c.numero)) << c.texto;
}

TEST(QRExportFilters, AnUnwritableWorkbookRaisesAndLeavesNothing)
{
    InformeExportado f;
    const QString archivo = f.dir.filePath(QStringLiteral("no/existe.xlsx"));
    EXPECT_THROW(TQRExcelFilter().Export(*f.informe->QRPrinter(), archivo), EQRImpresion);
    EXPECT_FALSE(QFile::exists(archivo));
}

} // namespace
