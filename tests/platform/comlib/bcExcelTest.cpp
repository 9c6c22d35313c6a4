/*
 * Writes workbooks through the step by step calls of TbcExcel and reads the files back to check
 * cells, styles and widths. The calls follow a fixed order: create the document, optionally open
 * and close the column widths, open the sheet, write its rows one at a time, close the sheet and
 * close the document. A call out of that order returns false with a reason in its last argument.
 * The target file appears, or is replaced, only when the document closes well, so a failed or
 * discarded one leaves the folder as it was.
 */
#include "platform/comlib/bcExcel.h"
#include "tests/platform/comlib/LectorXlsx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class BcExcelTest : public ::testing::Test
{
protected:
    QString Ruta(const QString &nombre) const { return dir.filePath(nombre); }

    // A workbook with the given widths and one header row and one data row per call of `fila`.
    void Documento(const QString &archivo, const std::function<void(TbcExcel &)> &contenido)
    {
        QString e;
        // A fatal failure here returns from this helper but not from the test that called it, so
        // the tests still check that the sheet read back is valid.
        ASSERT_TRUE(x.CrearDocumentoMasivo(archivo, e)) << e.toStdString();
        contenido(x);
        ASSERT_TRUE(x.CerrarDocumentoMasivo(e)) << e.toStdString();
    }

    QTemporaryDir dir;
    // Declared after the folder and therefore destroyed before it, so the writer is gone by the
    // time the folder is removed.
    TbcExcel x;
};

TEST_F(BcExcelTest, WritesTypedCellsAndWidthsThatReadBack)
{
    const QString archivo = Ruta(QStringLiteral("libro.xlsx"));
    Documento(archivo, [](TbcExcel &x) {
        QString e;
        // Widths go before the sheet's data, in their own open and close pair.
        ASSERT_TRUE(x.IniciarDatosColumnas(e));
        ASSERT_TRUE(x.AsignarAnchoColumnaMasivo(1, 8, e));
        // 255 is the widest column Excel allows, so this tests the upper limit.
        ASSERT_TRUE(x.AsignarAnchoColumnaMasivo(2, 255, e));
        ASSERT_TRUE(x.CerrarDatosColumnas(e));
        ASSERT_TRUE(x.IniciarDatosHoja(e));
        ASSERT_TRUE(x.IniciarFilaMasivo(1, e));
        ASSERT_TRUE(x.AsignarValorCeldaStringMasivo(1, 1, QStringLiteral("Código"), e));
        ASSERT_TRUE(x.AsignarValorCeldaStringMasivo(1, 2, QStringLiteral("Fecha"), e));
        ASSERT_TRUE(x.CerrarFilaMasivo(e));
        ASSERT_TRUE(x.IniciarFilaMasivo(2, e));
        ASSERT_TRUE(x.AsignarValorCeldaStringMasivo(2, 1, QStringLiteral("a\"b;c<d>&ñ"), e));
        ASSERT_TRUE(x.AsignarValorCeldaFechaMasivo(2, 2, QStringLiteral("31/12/2024"), e));
        ASSERT_TRUE(x.AsignarValorCeldaHoraMasivo(2, 3, QStringLiteral("12:00:00"), e));
        ASSERT_TRUE(x.AsignarValorCeldaDecimalMasivo(2, 4, QStringLiteral("1234.5"), e));
        ASSERT_TRUE(x.AsignarValorCeldaIntegerMasivo(2, 5, QStringLiteral("-42"), e));
        // Text that is not a number is accepted by the decimal call and must not make the row
        // fail.
        ASSERT_TRUE(x.AsignarValorCeldaDecimalMasivo(2, 6, QStringLiteral("no es número"), e));
        ASSERT_TRUE(x.CerrarFilaMasivo(e));
        ASSERT_TRUE(x.CerrarDatosHoja(e));
    });
    const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(archivo);
    ASSERT_TRUE(h.Valida);
    EXPECT_EQ(h.Texto(1, 1), QStringLiteral("Código"));
    EXPECT_EQ(h.Texto(2, 1), QStringLiteral("a\"b;c<d>&ñ"));
    // Dates are stored as a count of days, so the cell holds a number; the style other than 0,
    // checked next, is what makes it show as a date.
    EXPECT_EQ(h.Texto(2, 2), QStringLiteral("45657")); // 31/12/2024 as a serial date
    EXPECT_NE(h.Estilos[2][2], 0);
    // A time is a fraction of a day: 12:00:00 is 0.5.
    EXPECT_DOUBLE_EQ(h.Texto(2, 3).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(h.Texto(2, 4).toDouble(), 1234.5);
    EXPECT_EQ(h.Texto(2, 5), QStringLiteral("-42"));
    EXPECT_EQ(h.Texto(2, 6), QStringLiteral("no es número")); // kept as text
    // Only the whole part is compared, which leaves room for a fraction added to the width asked
    // for.
    EXPECT_EQ(int(std::floor(h.Anchos.value(1))), 8);
    EXPECT_EQ(int(std::floor(h.Anchos.value(2))), 255);
}

TEST_F(BcExcelTest, RefusesOperationsOutOfOrderWithAReason)
{
    QString e;
    // No document has been created yet, so neither a row nor a closing is possible, and each
    // refusal must give its reason.
    EXPECT_FALSE(x.IniciarFilaMasivo(1, e));
    EXPECT_FALSE(e.isEmpty());
    EXPECT_FALSE(x.CerrarDocumentoMasivo(e));
    EXPECT_FALSE(e.isEmpty());

    ASSERT_TRUE(x.CrearDocumentoMasivo(Ruta(QStringLiteral("orden.xlsx")), e));
    EXPECT_FALSE(x.AsignarAnchoColumnaMasivo(1, 10, e)) << "widths only between IniciarDatosColumnas and CerrarDatosColumnas";
    ASSERT_TRUE(x.IniciarDatosHoja(e));
    // The first row may be 2: numbers can be skipped as long as they increase.
    ASSERT_TRUE(x.IniciarFilaMasivo(2, e));
    EXPECT_FALSE(x.AsignarValorCeldaStringMasivo(3, 1, QStringLiteral("x"), e)) << "cell outside the open row";
    // Columns count from 1, so 0 is refused even in the open row.
    EXPECT_FALSE(x.AsignarValorCeldaStringMasivo(2, 0, QStringLiteral("x"), e));
    ASSERT_TRUE(x.CerrarFilaMasivo(e));
    EXPECT_FALSE(x.IniciarFilaMasivo(2, e)) << "rows go in increasing order";
    EXPECT_FALSE(x.AsignarValorCeldaStringMasivo(2, 1, QString(TbcExcel::kMaxTexto + 1, u'x'), e));
    // Closing an unfinished document fails and writes nothing.
    EXPECT_FALSE(x.CerrarDocumentoMasivo(e));
    // The sheet is still open at this point, so the document cannot be completed and its name must
    // stay unused.
    EXPECT_FALSE(QFile::exists(Ruta(QStringLiteral("orden.xlsx"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "no work file left";
}

TEST_F(BcExcelTest, FailsToCreateInAMissingFolderAndKeepsAnExistingFileOnFailure)
{
    QString e;
    EXPECT_FALSE(x.CrearDocumentoMasivo(Ruta(QStringLiteral("no/existe/libro.xlsx")), e));
    EXPECT_FALSE(e.isEmpty());
    // A path that ends in a slash names a folder and no file.
    EXPECT_FALSE(x.CrearDocumentoMasivo(dir.path() + QStringLiteral("/"), e));

    const QString archivo = Ruta(QStringLiteral("previo.xlsx"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior");
    f.close();
    // Creating over an existing file must not touch it yet: after discarding, the old bytes are
    // still there.
    ASSERT_TRUE(x.CrearDocumentoMasivo(archivo, e));
    x.DescartarDocumentoMasivo();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
    f.close();

    // A finished document replaces it.
    Documento(archivo, [](TbcExcel &x) {
        // A sheet without rows is complete, so it is enough to replace the old file with a valid
        // workbook.
        QString e;
        ASSERT_TRUE(x.IniciarDatosHoja(e));
        ASSERT_TRUE(x.CerrarDatosHoja(e));
    });
    EXPECT_TRUE(lectorxlsx::LeerHoja(archivo).Valida);
}

} // namespace
