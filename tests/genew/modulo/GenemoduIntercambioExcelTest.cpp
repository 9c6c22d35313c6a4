// Records exported to a spreadsheet: columns, titles, widths and cells as a workbook reader
// sees them, the dialogs around the export, and a refusal of the writer.
#include "tests/genew/GenemoduFixture.h"
#include "tests/platform/comlib/LectorXlsx.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/FileDialogs.h"

#include <QDir>

#include <cmath>
#include <memory>

namespace {

// Builds a small in-memory header data set and compares what the export makes of it with the cells
// a workbook reader finds. SetUp gives cab fields of several types and two records, the first with
// ordinary values and the second with edge cases. Tests replace the dialogs, the opening of files
// and the progress messages through hooks that live outside the fixture, so TearDown has to empty
// them again. With titles, which take row 1, the first record is in row 2; without them it is in
// row 1.
class IntercambioExcelTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        cab = std::make_unique<TClientDataSet>();
        cab->FieldDefs().Add(QStringLiteral("CodigoProveedor"), TFieldType::ftString, 12);
        cab->FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        cab->FieldDefs().Add(QStringLiteral("Cantidad"), TFieldType::ftInteger);
        cab->FieldDefs().Add(QStringLiteral("FechaAlta"), TFieldType::ftDateTime);
        cab->FieldDefs().Add(QStringLiteral("HoraLlegada"), TFieldType::ftDateTime);
        cab->FieldDefs().Add(QStringLiteral("Interno"), TFieldType::ftString, 5);
        cab->FieldDefs().Add(QStringLiteral("Notas"), TFieldType::ftMemo);
        cab->FieldDefs().Add(QStringLiteral("Foto"), TFieldType::ftBlob);
        cab->CreateDataSet();
        // The tag is set on a field object, so this follows CreateDataSet. The export leaves out a
        // field with this tag: eight fields give seven columns.
        cab->FieldByName(QStringLiteral("Interno"))->SetTag(999);
        // The memo carries a CRLF and the mark ULTIMALINEA; its cell is expected without the mark
        // and with the break reduced to a line feed.
        cab->AppendRecord({Variant(QStringLiteral("P1")), Variant(1234.5), Variant(7), Variant::fromDateTime(EncodeDate(2024, 3, 5)),
                           Variant::fromDateTime(EncodeTime(10, 30, 0, 0)), Variant(QStringLiteral("oculto")),
                           Variant(QStringLiteral("a\r\nb<ULTIMALINEA>")), Variant(QStringLiteral("bin"))});
        // Edge values: a negative integer, a date of 0.0 that must not show as a day in 1899, and
        // empty texts.
        cab->AppendRecord({Variant(QStringLiteral("P2")), Variant(0.25), Variant(-3), Variant::fromDateTime(0.0),
                           Variant::fromDateTime(EncodeTime(8, 0, 0, 0)), Variant(QStringLiteral("x")), Variant(QString()),
                           Variant(QString())});
    }
    void TearDown() override
    {
        // The hooks outlive the test, while lambdas put in them capture its local variables by
        // reference; one left behind would write to dead variables in a later test.
        TSaveDialog::AlEjecutar() = nullptr;
        AperturaExterna() = nullptr;
        HooksGeneruti().mensajeProgreso = nullptr;
        GenemoduFixture::TearDown();
    }
    QString Ruta(const QString &nombre) const { return dir.filePath(nombre); }
    // Every dialog answered by the question's own answer: "SI" unless listed as "NO".
    void Responder(const QStringList &noes)
    {
        // noes is captured by copy because the hook runs after Responder has returned, when the
        // caller's list may be gone. A log entry is the kind of dialog, "|" and its text.
        HooksGeneruti().mensaje = [this, noes](const QString &tipo, const QString &texto, QString &respuesta, const QString &) {
            nucleo.dialogos << tipo + u'|' + texto;
            // The whole text has to match: with one different character a listed question is
            // answered "SI".
            respuesta = noes.contains(texto) ? QStringLiteral("NO") : QStringLiteral("SI");
        };
    }

    std::unique_ptr<TClientDataSet> cab;
};

TEST_F(IntercambioExcelTest, OneColumnPerFieldWithTitlesWidthsAndCellsByType)
{
    const QString archivo = Ruta(QStringLiteral("x.xlsx"));
    modulo->ExportarRegistrosAExcel(cab.get(), nullptr, archivo, QStringLiteral("SinDialogo,Silenciosa"));
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
    // The name given already ends in ".xlsx"; a second extension would show as x.xlsx.xlsx.
    EXPECT_FALSE(QFile::exists(archivo + QStringLiteral(".xlsx")));
    const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(archivo);
    ASSERT_TRUE(h.Valida);
    // Interno (Tag 999) is left out.
    const QStringList titulos{"Codigo Proveedor", "Importe", "Cantidad", "Fecha Alta", "Hora Llegada", "Notas", "Foto"};
    // The reader counts rows and columns from 1. Titles are the field names split before a
    // capital: CodigoProveedor becomes "Codigo Proveedor".
    for (int c = 0; c < titulos.size(); ++c) EXPECT_EQ(h.Texto(1, c + 1), titulos[c]);
    EXPECT_EQ(h.Texto(1, 8), QString());
    // The first column takes the field's size, 12, although its title has 16 characters. Widths
    // are rounded down before comparing, so a stored fraction does not matter.
    const int anchos[] = {12, 15, 10, 10, 10, 40};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(int(std::floor(h.Anchos.value(c + 1))), anchos[c]) << "column " << c + 1;
    EXPECT_FALSE(h.Anchos.contains(7)) << "a blob keeps the default width";
    EXPECT_EQ(h.Texto(2, 1), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(h.Texto(2, 2).toDouble(), 1234.5);
    EXPECT_EQ(h.Texto(2, 3), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(h.Texto(2, 4).toDouble(), EncodeDate(2024, 3, 5));
    // A time alone is a fraction of a day: 10:30 is 10.5 / 24 = 0.4375.
    EXPECT_NEAR(h.Texto(2, 5).toDouble(), 10.5 / 24, 1e-9);
    EXPECT_EQ(h.Texto(2, 6), QStringLiteral("a\nb"));
    EXPECT_EQ(h.Texto(2, 7), QString()) << "a header's blob stays empty";
    EXPECT_DOUBLE_EQ(h.Texto(3, 2).toDouble(), 0.25);
    // Looks for the cell itself, since an empty text would not tell a blank cell from a missing
    // one.
    EXPECT_FALSE(h.Celdas.value(3).contains(4)) << "a zero date leaves its cell empty";
    EXPECT_EQ(h.Filas(), 3);
}

TEST_F(IntercambioExcelTest, WithLinesEachHeaderHasItsBlockAndABlobKeepsItsColumn)
{
    auto cabecera = std::make_unique<TClientDataSet>();
    cabecera->FieldDefs().Add(QStringLiteral("Numero"), TFieldType::ftInteger);
    // The blob stands between two other fields, so dropping its column would move PROV from column
    // 3 to column 2.
    cabecera->FieldDefs().Add(QStringLiteral("Imagen"), TFieldType::ftBlob);
    cabecera->FieldDefs().Add(QStringLiteral("Proveedor"), TFieldType::ftString, 10);
    cabecera->CreateDataSet();
    cabecera->AppendRecord({Variant(1), Variant(QStringLiteral("bits")), Variant(QStringLiteral("PROV"))});
    auto lineas = std::make_unique<TClientDataSet>();
    lineas->FieldDefs().Add(QStringLiteral("Linea"), TFieldType::ftInteger);
    lineas->FieldDefs().Add(QStringLiteral("Adjunto"), TFieldType::ftBlob);
    lineas->FieldDefs().Add(QStringLiteral("Articulo"), TFieldType::ftString, 10);
    lineas->CreateDataSet();
    // Blobs differ by level: the text in a line's blob is expected in its cell, while "bits" in
    // the header's blob is not.
    lineas->AppendRecord({Variant(1), Variant(QStringLiteral("datos")), Variant(QStringLiteral("ART1"))});
    lineas->AppendRecord({Variant(2), Variant(QString()), Variant(QStringLiteral("ART2"))});
    // No extension here; the export adds ".xlsx", so the file is read under the longer name.
    const QString archivo = Ruta(QStringLiteral("lineas"));
    modulo->ExportarRegistrosAExcel(cabecera.get(), lineas.get(), archivo, QStringLiteral("SinDialogo,Silenciosa"));
    const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(archivo + QStringLiteral(".xlsx"));
    ASSERT_TRUE(h.Valida);
    EXPECT_TRUE(h.Anchos.isEmpty()) << "no widths with lines";
    const QList<QStringList> filas{
        {"Numero", "Imagen", "Proveedor"}, {"1", "", "PROV"}, {"Linea", "Adjunto", "Articulo"},
        {"1", "datos", "ART1"}, {"2", "", "ART2"},
    };
    ASSERT_EQ(h.Filas(), filas.size());
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(h.Texto(f + 1, c + 1), filas[f][c]) << "row " << f + 1 << " column " << c + 1;

    // An inactive line data set counts as none.
    lineas->Close();
    modulo->ExportarRegistrosAExcel(cabecera.get(), lineas.get(), archivo, QStringLiteral("SinDialogo,Silenciosa"));
    // The titles and one header. The first export left five rows under this name, so its file was
    // replaced.
    EXPECT_EQ(lectorxlsx::LeerHoja(archivo + QStringLiteral(".xlsx")).Filas(), 2);
}

TEST_F(IntercambioExcelTest, ARefusedCellEndsTheExportWithItsReasonAndLeavesNoFile)
{
    cab->First();
    cab->Edit();
    // Excel allows 32,767 characters in a cell, so 40,000 make the writer refuse this one.
    cab->FieldByName(QStringLiteral("Notas"))->SetAsString(QString(40000, u'n'));
    cab->Post();
    const QString archivo = Ruta(QStringLiteral("roto.xlsx"));
    // Stands in for a user who picks a path, which replaces the short name "roto" passed below.
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        d.SetFileName(archivo);
        return true;
    };
    modulo->ExportarRegistrosAExcel(cab.get(), nullptr, QStringLiteral("roto"), QStringLiteral("Silenciosa"));
    EXPECT_FALSE(QFile::exists(archivo));
    // Searches the folder, hidden files too, for names containing ".xlsx", so a half-written file
    // under a similar name would also be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".xlsx")), QStringList());
    ASSERT_FALSE(Dialogos().isEmpty());
    EXPECT_TRUE(Dialogos().last().startsWith(QStringLiteral("A|¡No ha sido posible grabar el archivo!. Motivo: ")))
        << Dialogos().last().toStdString();

    // Without dialogs the failure is silent, and still leaves no file.
    nucleo.dialogos.clear();
    modulo->ExportarRegistrosAExcel(cab.get(), nullptr, archivo, QStringLiteral("SinDialogo,Silenciosa"));
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(IntercambioExcelTest, TheDialogsAroundTheExport)
{
    const QString archivo = Ruta(QStringLiteral("elegido.xlsx"));
    QStringList propuestas;
    // One run of the dialog adds three strings, so the comparison below also shows that it ran
    // once.
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        propuestas << d.Title() << d.FileName() << d.Filter();
        d.SetFileName(archivo);
        return true;
    };
    QStringList abiertos;
    // Returning false means the file could not be opened, which leads to the last "A|" message
    // expected below.
    AperturaExterna() = [&](const QUrl &u) {
        abiertos << u.toLocalFile();
        return false;
    };
    Responder({QStringLiteral("¿Desea incluir la definición del formato de los campos?")});
    modulo->ExportarRegistrosAExcel(cab.get(), nullptr, QStringLiteral("Consulta"), QStringLiteral("Silenciosa"));
    EXPECT_EQ(propuestas, QStringList({"Introducir el Nombre del Fichero de Excel", "Consulta.xlsx",
                                       "Archivos Excel (*.xlsx)|*.XLSX|Todos los Archivos (*.*)"}));
    EXPECT_EQ(modulo->SaveDialog1->Title(), QString()) << "the module's dialog keeps its own title";
    EXPECT_EQ(lectorxlsx::LeerHoja(archivo).Texto(1, 1), QStringLiteral("P1")) << "no title row";
    EXPECT_EQ(abiertos, QStringList{archivo});
    // The option "Silenciosa" does not suppress these questions; it holds back the progress
    // messages.
    EXPECT_EQ(Dialogos(), QStringList({"C|¿Desea incluir la definición del formato de los campos?",
                                       "C|El resultado ha sido guardado en " + archivo + ". ¿Desea abrir el archivo y visualizar su contenido?",
                                       "A|¡Imposible ejecutar la aplicación!"}));

    // Over an existing file, "NO" keeps it; silently the answer is "NO".
    nucleo.dialogos.clear();
    Responder({QStringLiteral("El archivo ya existe. ¿Desea remplazarlo?")});
    const qint64 antes = QFileInfo(archivo).size();
    // A third record makes a rewritten file differ: with titles it would have 4 rows in place of
    // 2.
    cab->AppendRecord({Variant(QStringLiteral("P3"))});
    modulo->ExportarRegistrosAExcel(cab.get(), nullptr, archivo, QStringLiteral("SinDialogo,Silenciosa"));
    EXPECT_EQ(Dialogos(), QStringList{"C|El archivo ya existe. ¿Desea remplazarlo?"});
    // The silent grade is set in nucleo, apart from the option of the same name. Responder({})
    // would say "SI" to everything, so a kept file shows that this answer did not decide.
    nucleo.grado = QStringLiteral("Silenciosa");
    Responder({});
    modulo->ExportarRegistrosAExcel(cab.get(), nullptr, archivo, QStringLiteral("SinDialogo,Silenciosa"));
    EXPECT_EQ(QFileInfo(archivo).size(), antes);
    EXPECT_EQ(lectorxlsx::LeerHoja(archivo).Filas(), 2);

    // A name with nothing before its first "." exports nothing.
    nucleo.grado.clear();
    modulo->ExportarRegistrosAExcel(cab.get(), nullptr, Ruta(QStringLiteral(".oculto")), QStringLiteral("SinDialogo,Silenciosa"));
    EXPECT_FALSE(QFile::exists(Ruta(QStringLiteral(".oculto.xlsx"))));
}

TEST_F(IntercambioExcelTest, ProgressBeforeEachHeaderUnlessSilent)
{
    QStringList progreso;
    HooksGeneruti().mensajeProgreso = [&](const QString &f, const QString &t, const QString &m, const QString &) {
        progreso << f + u'|' + t + u'|' + m;
    };
    modulo->ExportarRegistrosAExcel(cab.get(), nullptr, Ruta(QStringLiteral("p.xlsx")), QStringLiteral("SinDialogo"));
    // Two records give four messages: the opening one, one per header, and a closing OFF with
    // empty title and text.
    EXPECT_EQ(progreso, QStringList({"ON|Exportar a Excel|Procesando...", "|Exportar a Excel|Exportando 1 de 2",
                                     "|Exportar a Excel|Exportando 2 de 2", "OFF||"}));
    progreso.clear();
    // Another file name, so no question about replacing p.xlsx can come up.
    modulo->ExportarRegistrosAExcel(cab.get(), nullptr, Ruta(QStringLiteral("q.xlsx")), QStringLiteral("SinDialogo,Silenciosa"));
    EXPECT_TRUE(progreso.isEmpty());
}

} // namespace
