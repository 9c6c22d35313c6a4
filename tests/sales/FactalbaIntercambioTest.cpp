// The delivery notes' exchange file from the entry form: one header row with the marker "0"
// after the key and one row per line, each in the file's own column layout (a file in another
// layout refused by the column it cannot read, storing nothing), observations crossing on one row and coming back as
// lines, a filter on the notes respected, and a file read back into an empty book posting its
// lines with their stock movements.
#include "FactalbaPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class IntercambioAlbaranes : public LineasAlbaran
{
protected:
    QStringList TablasMas() const override { return {QStringLiteral("LPACKING")}; }
    void SetUp() override
    {
        LineasAlbaran::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        // "|" ends a field and "~" stands for a line break inside one. The tests split rows and
        // compare observations by these two characters.
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CaracterSeparadorASCII, CaracterSeparadorCRLF) VALUES (1, '|', '~')"));
        // The parameters table is already open, so it would go on using the old separators without
        // this refresh.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET Observaciones = 'Entregar por la tarde\r\nMuelle 2' "
                                "WHERE NumeroAlbaran = 7"));
        // Note 9 has no lines, so it adds exactly one row, its header, to an unfiltered export.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Cambio) VALUES "
                                "(9, '2026-11-03', 6, 1, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('ECO-RAEE', 'Tasa RAEE', 'Normal')"));
        Abrir();
        // Entered through the form and not by SQL, so that the lines get their stock movements.
        Agregar(1, QStringLiteral("A"), 3);
        Agregar(2, QStringLiteral("B"), 2.5);
        // Saving a new line opens the next one in insert; that empty line is cancelled before the
        // tables are changed by SQL and refreshed.
        if (EnEdicion(forma->Table2)) forma->Table2->Cancel();
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET Nombre = 'Hierros Sur', PesoBruto = 12.5 WHERE NumeroAlbaran = 7"));
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET Dto1 = 2.5 WHERE NumeroAlbaran = 7 AND Linea = 2"));
        // A negative price and amount, to see the sign travel through the file. Being inserted by
        // SQL, this line has no movement.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "CodigoCliente) VALUES (7, 9000, 'ECO-RAEE', 'Tasa RAEE', 1, -181.5, -181.5, 5)"));
        TModuloDatos::RefrescarTabla(forma->Table1);
        TModuloDatos::RefrescarTabla(forma->Table2);
        // Forgets the messages of the preparation, so that a test sees only its own.
        dialogos.clear();
    }
    void TearDown() override
    {
        // These hooks are static and capture the fixture, so they are emptied before it goes.
        TModuloDatos::VisorDetalle() = nullptr;
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        LineasAlbaran::TearDown();
    }
    void GuardarEnArchivo()
    {
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
    }
    QStringList Exportar()
    {
        GuardarEnArchivo();
        // Declines the definition lines, so the file holds data rows alone and row 0 is the first
        // header.
        respuestas = {QStringLiteral("NO")};
        forma->pbExportar->Click();
        QFile a(archivo);
        // A refused export that leaves no file therefore gives an empty list.
        if (!a.open(QIODevice::ReadOnly)) return {};
        QStringList filas = QString::fromLatin1(a.readAll()).split(QStringLiteral("\r\n"));
        // The last row also ends in a line break, which the split turns into an extra empty
        // string: four rows come out as five pieces.
        if (!filas.isEmpty() && filas.last().isEmpty()) filas.removeLast();
        return filas;
    }
    void Importar()
    {
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
        // Keeps the rejected detail that would otherwise be shown in a window, as "title|text".
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { vistos << titulo + u'|' + texto; };
        respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
        forma->pbImportar->Click();
    }
    void VaciarLibro()
    {
        // Movements go first, then lines, then headers, so no row outlives the one it belongs to.
        // LPACKING is not touched.
        Ejecutar(QStringLiteral("DELETE FROM MOVIMTO"));
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
        Ejecutar(QStringLiteral("DELETE FROM ALBARAN"));
        TModuloDatos::RefrescarTabla(forma->Table1);
        TModuloDatos::RefrescarTabla(forma->Table2);
        dialogos.clear();
    }
    QTemporaryDir dir;
    // Must stay declared after `dir`: members are initialised in order of declaration, and this
    // path is built from the directory.
    QString archivo = dir.filePath(QStringLiteral("ALBARAN.TXT"));
    QStringList vistos;
};

TEST_F(IntercambioAlbaranes, FiltroCabeceraYLineas)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    const QStringList filas = Exportar();
    // The filter is taken off before the first assertion, so a failed one cannot leave it on.
    forma->Table1->SetFiltered(false);
    // One header and three lines: 1, 2 and 9000.
    ASSERT_EQ(filas.size(), 4) << filas.join(u'\n').toStdString();
    EXPECT_EQ(filas[0].split(u'|').value(1), QStringLiteral("0"));
    // A separator follows the last field as well, so 78 fields split into 79 pieces, the last one
    // empty.
    EXPECT_EQ(filas[0].split(u'|').size(), 79);
    EXPECT_TRUE(filas[0].contains(QStringLiteral("|Entregar por la tarde~Muelle 2|"))) << filas[0].toStdString();
    EXPECT_EQ(filas[1].split(u'|').value(1), QStringLiteral("1"));
    EXPECT_EQ(filas[2].split(u'|').value(1), QStringLiteral("2"));
    EXPECT_TRUE(filas[0].endsWith(u'|'));
}

TEST_F(IntercambioAlbaranes, SinFiltroTodasLasNotas)
{
    const QStringList filas = Exportar();
    // The four rows of note 7 and the lone header of note 9.
    ASSERT_EQ(filas.size(), 5) << filas.join(u'\n').toStdString();
    EXPECT_TRUE(filas[4].startsWith(QStringLiteral("9|0|")));
}

TEST_F(IntercambioAlbaranes, CadaCampoEnSuColumna)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    const QStringList filas = Exportar();
    forma->Table1->SetFiltered(false);
    ASSERT_EQ(filas.size(), 4) << filas.join(u'\n').toStdString();
    // Row, column (from 1) and its value.
    const struct
    {
        int fila, columna;
        const char *valor;
    } casos[] = {
        {0, 1, "7"},   {0, 2, "0"},          {0, 3, "02/11/2026"}, {0, 4, "5"},          {0, 7, "1"},
        {0, 15, "12,5"},   {0, 17, "Hierros Sur"}, {0, 35, "Entregar por la tarde~Muelle 2"},
        {1, 1, "7"},   {1, 2, "1"},          {1, 4, "A"},          {1, 9, "3"},
        {1, 10, "100,5"}, {1, 14, "301,5"},  {2, 4, "B"},          {2, 9, "2,5"},        {2, 11, "2,5"},
        {3, 2, "9000"}, {3, 4, "ECO-RAEE"}, {3, 7, "Tasa RAEE"},  {3, 9, "1"},          {3, 10, "-181,5"},
        {3, 14, "-181,5"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(filas[c.fila].split(u'|').value(c.columna - 1), QString::fromUtf8(c.valor))
            << "fila " << c.fila << " columna " << c.columna << ": " << filas[c.fila].toStdString();
    // Line rows have their own width: 30 fields and the empty piece after the last separator.
    for (int fila = 1; fila < 4; ++fila) EXPECT_EQ(filas[fila].split(u'|').size(), 31) << filas[fila].toStdString();
}

// A lone line feed is written as "~" just like a full line break. The file cannot tell them apart,
// so the import gives back a carriage return and line feed.
TEST_F(IntercambioAlbaranes, SaltoDeLineaSueltoViajaComoSustituto)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET Observaciones = 'Entregar por la tarde\nMuelle 2' WHERE NumeroAlbaran = 7"));
    TModuloDatos::RefrescarTabla(forma->Table1);
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    const QStringList filas = Exportar();
    forma->Table1->SetFiltered(false);
    ASSERT_EQ(filas.size(), 4);
    EXPECT_EQ(filas[0].split(u'|').value(34), QStringLiteral("Entregar por la tarde~Muelle 2"));
    VaciarLibro();
    Importar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Observaciones FROM ALBARAN WHERE NumeroAlbaran = 7")),
              QStringLiteral("Entregar por la tarde\r\nMuelle 2"));
}

TEST_F(IntercambioAlbaranes, ImportadaIgualALaOriginal)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    const QStringList original = Exportar();
    ASSERT_EQ(original.size(), 4);
    VaciarLibro();
    Importar();
    EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'\n').toStdString();
    TModuloDatos::RefrescarTabla(forma->Table1);
    TModuloDatos::RefrescarTabla(forma->Table2);
    // The filter on note 7 is still on here, so the second export covers the same note as the
    // first.
    QStringList copia = Exportar();
    forma->Table1->SetFiltered(false);
    ASSERT_EQ(copia.size(), 4) << copia.join(u'\n').toStdString();
    // The stock movements are the new book's own: their numbers (columns 19 and 24) aside.
    const auto sinMovimientos = [](QStringList filas) {
        // Starts at 1 because row 0 is the header, which holds no movement number.
        for (int i = 1; i < filas.size(); ++i) {
            QStringList c = filas[i].split(u'|');
            c[18].clear();
            c[23].clear();
            filas[i] = c.join(u'|');
        }
        return filas;
    };
    EXPECT_EQ(sinMovimientos(copia), sinMovimientos(original));
}

TEST_F(IntercambioAlbaranes, FicheroEnOtraDisposicionRechazado)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    // The tables' fields in their stored order.
    GuardarEnArchivo();
    // Written past the form's button, in a layout the form's import does not expect.
    ModuloDatos->ExportarRegistros(forma->Table1, forma->Table2, archivo, QStringLiteral("SinFormatoCampos"));
    forma->Table1->SetFiltered(false);
    // Without a file the import would also store nothing, and the zero counts below would prove
    // nothing about the layout.
    ASSERT_TRUE(QFile::exists(archivo));
    VaciarLibro();
    Importar();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")), 0);
    const QString avisos = dialogos.join(u'\n');
    EXPECT_TRUE(avisos.contains(archivo) && avisos.contains(QStringLiteral("columna"))) << avisos.toStdString();
}

TEST_F(IntercambioAlbaranes, ImportacionEnLibroVacio)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    ASSERT_EQ(Exportar().size(), 4);
    forma->Table1->SetFiltered(false);
    VaciarLibro();
    Importar();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 7")), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea < 9000")), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Observaciones FROM ALBARAN WHERE NumeroAlbaran = 7")),
              QStringLiteral("Entregar por la tarde\r\nMuelle 2"));
    // VaciarLibro had deleted the movements, so these were made anew when the import posted the
    // lines.
    EXPECT_EQ(Movimientos(1), QStringLiteral("SV|3"));
    EXPECT_EQ(Movimientos(2), QStringLiteral("SV|2,5"));
}

// The packing rows a deleted note 7 left behind do not pass to the note 7 read from the file;
// rows of another number stay.
TEST_F(IntercambioAlbaranes, UnAlbaranImportadoEmpiezaSinListaDeEmpaque)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    ASSERT_EQ(Exportar().size(), 4);
    forma->Table1->SetFiltered(false);
    VaciarLibro();
    // Inserted after the emptying, to stand for rows left by a deleted note. Note 9 is gone as
    // well, yet its row must stay because the file brings in only note 7.
    Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, Cantidad) VALUES (7, 1, 1, 10), (7, 2, 1, 2.5), "
                            "(9, 1, 1, 4)"));
    Importar();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 7")), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LPACKING WHERE NumeroAlbaran = 7")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LPACKING WHERE NumeroAlbaran = 9")), 1);
}

TEST_F(IntercambioAlbaranes, FilaCortaSeListaYNoSeGuarda)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    QStringList filas = Exportar();
    forma->Table1->SetFiltered(false);
    ASSERT_EQ(filas.size(), 4);
    filas[2] = filas[2].section(u'|', 0, 5) + u'|';
    {
        QFile a(archivo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written in Latin-1 with the same row ends that Exportar reads, so the short row is the
        // only irregularity.
        a.write(filas.join(QStringLiteral("\r\n")).toLatin1());
    }
    VaciarLibro();
    Importar();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 2")), 0);
    // The rejection may reach the user in the detail viewer or in a message; either will do.
    EXPECT_FALSE(vistos.isEmpty() && dialogos.isEmpty());
}

TEST_F(IntercambioAlbaranes, UnValorConElSeparadorNoDejaFichero)
{
    // The name holds the field separator, which would push the later columns one place along when
    // read back. Note 9 comes after note 7 in the file, so the refusal must not leave a
    // half-written one.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET Nombre = 'Hierros | Sur' WHERE NumeroAlbaran = 9"));
    TModuloDatos::RefrescarTabla(forma->Table1);
    dialogos.clear();
    EXPECT_TRUE(Exportar().isEmpty());
    EXPECT_FALSE(QFile::exists(archivo));
    // The question on the definition lines, then the reason.
    EXPECT_GE(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
}

} // namespace
