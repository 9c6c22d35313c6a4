// The formatted workbook written in one call from its three texts, and the notation they are
// written in.
#include "platform/comlib/NotacionExcel.h"
#include "platform/comlib/bcExcel.h"
#include "tests/platform/comlib/LectorXlsx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The entries refer to each other by position, counted from 0, and a cell's "Estilo" is a position
// in FormatosCelda. Style 4, for example, takes font 2 (bold, FF008000) and border 2 (left and
// right sides only), aligned right. Position 5 repeats position 1 on purpose, to test that equal
// formats share one style.
const QString kEstilos = QStringLiteral(
    "{ Fuentes: [ {Nombre: \"Calibri\", Tamanio: 11}, {Nombre: \"Calibri\", Tamanio: 11, Negrita: true},\n"
    "             {Nombre: \"Calibri\", Tamanio: 11, Color: \"FF008000\", Negrita: true} ],\n"
    "  Rellenos: [ {Patron: \"Ninguno\"} ],\n"
    "  Bordes: [ {Izquierda: 0, Arriba: 0, Derecha: 0, Abajo: 0}, {Izquierda: 1, Arriba: 1, Derecha: 1, Abajo: 1},\n"
    "            {Izquierda: 1, Arriba: 0, Derecha: 1, Abajo: 0} ],\n"
    "  FormatosCelda: [ {IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 0},\n"
    "                   {IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 0, Alineado: \"Izquierda\"},\n"
    "                   {IdFormatoNumerico: 14, IdFuente: 0, IdRelleno: 0, IdBorde: 0, Alineado: \"Izquierda\"},\n"
    "                   {IdFormatoNumerico: 0, IdFuente: 1, IdRelleno: 0, IdBorde: 1, Alineado: \"Centro\"},\n"
    "                   {IdFormatoNumerico: 0, IdFuente: 2, IdRelleno: 0, IdBorde: 2, Alineado: \"Derecha\"},\n"
    "                   {IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 0, Alineado: \"Izquierda\"} ] }");

// Two ranges that do not touch: one in a single row, the other two rows by two columns. The column
// fitting has to leave out the texts in both.
const QString kOpciones = QStringLiteral("{CeldasAgrupadas:[{Desde: \"A1\", Hasta: \"C1\"}, {Desde: \"B3\", Hasta: \"C4\"}], ColumnasAutoFit: true}");

// Gives each test an empty folder, so that listing it afterwards shows whatever a call left there.
class CrearDocumento2 : public ::testing::Test
{
protected:
    QString Ruta(const QString &nombre) const { return dir.filePath(nombre); }
    QTemporaryDir dir;
};

TEST_F(CrearDocumento2, WritesValuesFormatsMergesAndWidths)
{
    const QString archivo = Ruta(QStringLiteral("oferta.xlsx"));
    // Backslashes are escaped twice, once for C++ and once for the notation: the four before
    // "datos" reach the reader as two and the cell as one. D5 is empty but has a style, and "e6"
    // is in lower case.
    const QString datos = QStringLiteral(
        "{Celdas:[{ Id: \"A1\",  Valor: \"Montajes \\\"El Sur\\\" S.L.\",  Estilo: 1 },"
        "{ Id: \"A2\",  Valor: \"C:\\\\datos\\\\\",  Estilo: 5 },"
        "{ Id: \"B2\",  Valor: \"15/03/2025\",  Estilo: 2 },"
        "{ Id: \"A3\",  Valor: \"Código\",  Estilo: 3 },"
        "{ Id: \"B3\",  Valor: \"una descripción muy larga que no cuenta\",  Estilo: 0 },"
        "{ Id: \"D5\",  Valor: \"\",  Estilo: 4 },"
        "{ Id: \"E5\",  Valor: \"1.234,50\",  Estilo: 4 },"
        "{ Id: \"e6\",  Valor: \"x\",  Estilo: 0 }]}");
    // Starts with an old message, so the check for an empty one proves that a successful call
    // clears it.
    QString msgError = QStringLiteral("anterior");
    ASSERT_TRUE(TbcExcel().CrearDocumento_2(archivo, kEstilos, datos, kOpciones, msgError)) << msgError.toStdString();
    EXPECT_TRUE(msgError.isEmpty());

    // Cells are addressed by row and then column, both from 1: Texto(2, 1) is A2 and Texto(5, 5)
    // is E5.
    const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(archivo);
    ASSERT_TRUE(h.Valida);
    EXPECT_EQ(h.Texto(1, 1), QStringLiteral("Montajes \"El Sur\" S.L.")) << "an escaped quote is a plain quote in the cell";
    EXPECT_EQ(h.Texto(2, 1), QStringLiteral("C:\\datos\\"));
    EXPECT_EQ(h.Texto(2, 2), QStringLiteral("15/03/2025")) << "values are texts";
    EXPECT_EQ(h.Texto(5, 5), QStringLiteral("1.234,50"));
    EXPECT_EQ(h.Texto(6, 5), QStringLiteral("x")) << "column letters in either case";
    EXPECT_EQ(lectorxlsx::LeerAgrupadas(archivo), QStringList({"A1:C1", "B3:C4"}));
    // B3 is the top left cell of the range B3:C4, the one whose text stays visible once merged.
    EXPECT_EQ(h.Texto(3, 2), QStringLiteral("una descripción muy larga que no cuenta")) << "a merged range keeps its first value";

    // Each cell format is the style of its position, the earlier equal one for a repeated one.
    const QList<lectorxlsx::Formato> f = lectorxlsx::LeerFormatos(archivo);
    // A3 asked for style 3 and gets number 3 in the file. Positions 0 to 4 are all different, so
    // they keep their numbers; only the repeated position 5 is folded into an earlier one.
    EXPECT_EQ(h.Estilos[3][1], 3);
    EXPECT_EQ(h.Estilos[5][4], 4) << "an empty value keeps its format";
    EXPECT_EQ(h.Estilos[2][1], 1) << "position 5 equals position 1";
    // Fatal because the checks that follow read up to f[4].
    ASSERT_GE(f.size(), 5);
    EXPECT_TRUE(f[3].negrita);
    EXPECT_EQ(f[3].alineado, QStringLiteral("center"));
    EXPECT_TRUE(f[3].Recuadro());
    // Style 2 carries number format 14, a built-in date format, yet B2 was read back above as
    // text: the format does not convert the value.
    EXPECT_EQ(f[2].formatoNumerico, 14);
    EXPECT_EQ(f[2].alineado, QStringLiteral("left"));
    EXPECT_EQ(f[4].colorFuente, QStringLiteral("FF008000"));
    // Border 2 draws just the two sides, which tells it apart from the full box of border 1.
    EXPECT_TRUE(f[4].izquierda && f[4].derecha && !f[4].arriba && !f[4].abajo);
    EXPECT_EQ(f[4].alineado, QStringLiteral("right"));
    EXPECT_FALSE(f[0].negrita || f[0].Recuadro());

    // Fitted columns follow their longest text outside merged ranges.
    EXPECT_GT(h.Anchos.value(2), h.Anchos.value(1)) << "\"15/03/2025\" against \"C:\\datos\\\"";
    // Column A is measured by A2, "C:\datos\", with 9 characters; the longer A1 is in a merged
    // range and does not count. The width has to exceed the character count to leave some margin.
    EXPECT_GT(h.Anchos.value(1), 9);
    // B3's text has 39 characters, so a width under 20 shows that column B was fitted to the 10 of
    // "15/03/2025".
    EXPECT_LT(h.Anchos.value(2), 20) << "B3's text lies in a merged range";
    // Column C has no cell of its own, only its share of the merged ranges, so no width is written
    // for it.
    EXPECT_FALSE(h.Anchos.contains(3));
    EXPECT_FALSE(h.Anchos.contains(4)) << "an empty value takes no width";

    // Without the option the widths stay the default.
    const QString sinAjuste = Ruta(QStringLiteral("sin.xlsx"));
    // The same data with empty options: both the widths and the merged ranges come from the
    // options alone.
    ASSERT_TRUE(TbcExcel().CrearDocumento_2(sinAjuste, kEstilos, datos, QStringLiteral("{}"), msgError)) << msgError.toStdString();
    EXPECT_TRUE(lectorxlsx::LeerHoja(sinAjuste).Anchos.isEmpty());
    EXPECT_TRUE(lectorxlsx::LeerAgrupadas(sinAjuste).isEmpty());
}

TEST_F(CrearDocumento2, TextsThatDoNotReadWriteNoFile)
{
    // A cell that reads well, used where the error lies in the styles or the options, so that it
    // cannot be the cause of the failure.
    const QString celda = QStringLiteral("{Celdas:[{ Id: \"A1\",  Valor: \"a\",  Estilo: 0 }]}");
    // One case: a label for the failure output, the three texts in the order the call takes them,
    // and a fragment its message must contain.
    struct Caso
    {
        const char *que;
        QString estilos, datos, opciones, reason;
    };
    // Positions in messages count from 1: in "{Fuentes [] }" the "[" found instead of a colon is
    // character 10. Several cases sit just past a limit: kEstilos has six formats, so style 6 is
    // the first one refused; 164 is the first number above the built-in formats; XFD is the last
    // column of a sheet, so XFE is off it. The overlapping merges share the single cell C1. In
    // "unclosed text" the escaped quote belongs to the value, so nothing closes it.
    const Caso casos[] = {
        {"unclosed object", kEstilos, QStringLiteral("{Celdas:[{ Id: \"A1\", Valor: \"a\", Estilo: 0 }]"), QStringLiteral("{}"), "Datos: Error de sintaxis"},
        {"unclosed text", kEstilos, QStringLiteral("{Celdas:[{ Id: \"A1\", Valor: \"a\\\", Estilo: 0 }]}"), QStringLiteral("{}"), "texto sin cerrar"},
        {"bare quote inside a value", kEstilos, QStringLiteral("{Celdas:[{ Id: \"A1\",  Valor: \"Tuerca 1/2\"\",  Estilo: 0 }]}"),
         QStringLiteral("{}"), "Error de sintaxis"},
        {"missing colon", QStringLiteral("{Fuentes [] }"), celda, QStringLiteral("{}"), "Estilos: Error de sintaxis en la posición 10"},
        {"text after the object", kEstilos, celda, QStringLiteral("{} x"), "Opciones: Error de sintaxis"},
        {"not an object", kEstilos, QStringLiteral("[1]"), QStringLiteral("{}"), "Datos: Error de sintaxis"},
        {"repeated member", kEstilos, celda, QStringLiteral("{ColumnasAutoFit: true, ColumnasAutoFit: true}"), "repetido"},
        {"unknown member", kEstilos, QStringLiteral("{Celdas:[{ Id: \"A1\",  Valor: \"a\",  Estilo: 0,  Color: 1 }]}"),
         QStringLiteral("{}"), "miembro desconocido \"Color\""},
        {"style out of range", kEstilos, QStringLiteral("{Celdas:[{ Id: \"A1\",  Valor: \"a\",  Estilo: 6 }]}"), QStringLiteral("{}"),
         "\"Estilo\" debe ser un número entre 0 y 5"},
        {"font out of range", QStringLiteral("{Fuentes:[], FormatosCelda:[{IdFuente: 0}]}"), celda, QStringLiteral("{}"), "IdFuente"},
        {"number format not built in", QStringLiteral("{FormatosCelda:[{IdFormatoNumerico: 164}]}"), celda, QStringLiteral("{}"),
         "IdFormatoNumerico"},
        {"bad alignment", QStringLiteral("{FormatosCelda:[{Alineado: \"Arriba\"}]}"), celda, QStringLiteral("{}"), "alineación"},
        {"bad colour", QStringLiteral("{Fuentes:[{Color: \"verde\"}]}"), celda, QStringLiteral("{}"), "color"},
        {"bad reference", kEstilos, QStringLiteral("{Celdas:[{ Id: \"1A\",  Valor: \"a\",  Estilo: 0 }]}"), QStringLiteral("{}"), "referencia"},
        {"reference off the sheet", kEstilos, QStringLiteral("{Celdas:[{ Id: \"XFE1\",  Valor: \"a\",  Estilo: 0 }]}"), QStringLiteral("{}"),
         "fuera de la hoja"},
        {"cell without Id", kEstilos, QStringLiteral("{Celdas:[{ Valor: \"a\" }]}"), QStringLiteral("{}"), "falta \"Id\""},
        {"overlapping merges", kEstilos, celda, QStringLiteral("{CeldasAgrupadas:[{Desde: \"A1\", Hasta: \"C1\"}, {Desde: \"C1\", Hasta: \"C2\"}]}"),
         "se cruza"},
        {"reversed merge", kEstilos, celda, QStringLiteral("{CeldasAgrupadas:[{Desde: \"C1\", Hasta: \"A1\"}]}"), "rango agrupado no válido"},
        {"flag not true", kEstilos, celda, QStringLiteral("{ColumnasAutoFit: \"SI\"}"), "ColumnasAutoFit"},
    };
    // All the cases aim at the same name; since none may create it, the check after each one stays
    // valid for the next.
    const QString archivo = Ruta(QStringLiteral("mal.xlsx"));
    for (const Caso &c : casos) {
        // A fresh message for each case, so that the text of an earlier failure cannot satisfy the
        // check.
        QString msgError;
        EXPECT_FALSE(TbcExcel().CrearDocumento_2(archivo, c.estilos, c.datos, c.opciones, msgError)) << c.que;
        EXPECT_TRUE(msgError.contains(c.reason)) << c.que << ": " << msgError.toStdString();
        EXPECT_FALSE(QFile::exists(archivo)) << c.que;
    }
    // Hidden files count as well, so a work file with a dotted name would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "no work file left behind";

    // A failure over an existing workbook leaves it as it was.
    QString msgError;
    ASSERT_TRUE(TbcExcel().CrearDocumento_2(archivo, kEstilos, celda, QStringLiteral("{}"), msgError));
    // The sheet's XML is compared, taken out of the zip, before and after a call whose data text
    // breaks off inside the list.
    const QByteArray antes = lectorxlsx::LeerZip(archivo).value(QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_FALSE(TbcExcel().CrearDocumento_2(archivo, kEstilos, QStringLiteral("{Celdas:[}"), QStringLiteral("{}"), msgError));
    EXPECT_EQ(lectorxlsx::LeerZip(archivo).value(QStringLiteral("xl/worksheets/sheet1.xml")), antes);
}

TEST_F(CrearDocumento2, NamesThatCannotBeWritten)
{
    const QString celda = QStringLiteral("{Celdas:[{ Id: \"A1\",  Valor: \"a\",  Estilo: 0 }]}");
    // In order: a name with nothing before the extension, a folder that does not exist, an empty
    // name and the path of a folder. Each must fail with a message instead of raising an
    // exception.
    for (const QString &nombre : {Ruta(QStringLiteral(".xlsx")), Ruta(QStringLiteral("falta/oferta.xlsx")), QString(), dir.path()}) {
        QString msgError;
        EXPECT_FALSE(TbcExcel().CrearDocumento_2(nombre, kEstilos, celda, QStringLiteral("{}"), msgError)) << nombre.toStdString();
        EXPECT_FALSE(msgError.isEmpty());
    }
    // Folders are listed too: the missing "falta" must not be created on the way to failing.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST(NotacionExcel, ReadsValuesAndEscapesRoundTrip)
{
    notacionexcel::Valor v;
    QString e;
    // Names go without quotes, and spaces may stand around names, colons, commas and brackets or
    // be left out. Empty objects and lists are valid values.
    ASSERT_TRUE(notacionexcel::Leer(QStringLiteral(" { a : \"x\" , b:-12,c:true, d:[ 1 ,\"2\" ,{ }], e:{f:[]} } "), v, e))
        << e.toStdString();
    // Fatal because Miembro gives null for a name that is not there, and the lines below use its
    // result directly.
    ASSERT_EQ(v.miembros.size(), 5u);
    EXPECT_EQ(v.Miembro(QStringLiteral("a"))->texto, QStringLiteral("x"));
    // Numbers are read with their sign, as numbers and not as text.
    EXPECT_EQ(v.Miembro(QStringLiteral("b"))->numero, -12);
    EXPECT_EQ(v.Miembro(QStringLiteral("c"))->tipo, notacionexcel::Valor::Tipo::Verdadero);
    EXPECT_EQ(v.Miembro(QStringLiteral("d"))->elementos.size(), 3u);
    EXPECT_EQ(v.Miembro(QStringLiteral("d"))->elementos[1].texto, QStringLiteral("2"));
    EXPECT_EQ(v.Miembro(QStringLiteral("e"))->Miembro(QStringLiteral("f"))->tipo, notacionexcel::Valor::Tipo::Lista);
    EXPECT_EQ(v.Miembro(QStringLiteral("z")), nullptr);

    // Any text written escaped reads back unchanged; a lone backslash stands for itself.
    for (const QString &t : {QStringLiteral("Tornillo \"M8\""), QStringLiteral("fin\\"), QStringLiteral("a\\\"b"),
                             QStringLiteral("{ Id: \"A1\" },"), QStringLiteral("ñ\n\t"), QString()}) {
        // Escapes the text, puts it between quotes and reads it back. The hard case is the one
        // ending in a backslash: unescaped, it would join the closing quote and leave the text
        // open. The null string comes back empty, which compares equal.
        ASSERT_TRUE(notacionexcel::Leer(QStringLiteral("{t:\"") + notacionexcel::Escapar(t) + QStringLiteral("\"}"), v, e)) << t.toStdString();
        EXPECT_EQ(v.Miembro(QStringLiteral("t"))->texto, t);
    }
    EXPECT_EQ(notacionexcel::Escapar(QStringLiteral("Tornillo \"M8\"")), QStringLiteral("Tornillo \\\"M8\\\""));
    // The reader gets "C:\temp" with a single backslash. It must not turn "\t" into a tab, so
    // paths written without escaping still read as meant.
    ASSERT_TRUE(notacionexcel::Leer(QStringLiteral("{t:\"C:\\temp\"}"), v, e));
    EXPECT_EQ(v.Miembro(QStringLiteral("t"))->texto, QStringLiteral("C:\\temp"));
    // A word that merely begins with "true" is not the value true.
    EXPECT_FALSE(notacionexcel::Leer(QStringLiteral("{t:truex}"), v, e));
    // A member's name cannot begin with a digit.
    EXPECT_FALSE(notacionexcel::Leer(QStringLiteral("{1t:1}"), v, e));
    // Eighty lists are opened and none closed. The message has to speak of the levels, which shows
    // that the depth limit stopped the reading and not the missing brackets.
    EXPECT_FALSE(notacionexcel::Leer(QString(80, u'[').prepend(QStringLiteral("{t:")), v, e)) << "nesting is bounded";
    EXPECT_TRUE(e.contains(QStringLiteral("niveles"))) << e.toStdString();
}

} // namespace
