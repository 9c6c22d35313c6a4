// The SQL pieces of the programmable listing: filter lines, range conditions, the listing
// statement and the sorted work table's definition, with every typed value a literal.
#include "genew/dialogos/GenecproCondiciones.h"

#include "genew/modulo/GeneinicValores.h"

#include <gtest/gtest.h>

#include <ostream>

#ifndef KRM_PRINTTO_QSTRING
#define KRM_PRINTTO_QSTRING
// GoogleTest looks for PrintTo by argument-dependent lookup, and QString lives in the global
// namespace, so this overload is found from there. With it, a failed comparison prints the quoted
// text. Internal linkage and the guard keep repeated definitions from clashing.
static inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

using namespace genecpro;

// CondicionFiltro both returns the condition and may rewrite the value it receives by reference,
// so a row states two results. An empty condition means the typed value could not be used for that
// field type.
TEST(GenecproCondiciones, FilterLinesByFieldType)
{
    // Rows are filled by position, so the order of these members must match the columns of the
    // table below. The last two are expectations: the returned condition and the value left after
    // the call.
    struct Caso
    {
        QString tipo, operador, valor, formato, condicion, valorFinal;
    };
    // Both formats shape the literal that is written, not the way the typed date is read:
    // 31/01/2024 is day first in either case and becomes '01/31/2024' with this one, '31/01/2024'
    // with the next.
    const QString sql = QStringLiteral("mm/dd/yyyy");
    const QString tabla = QStringLiteral("dd/mm/yyyy");
    // For floats a lone point counts as the decimal mark, so 3.5 is handed back as 3,5; when a
    // comma is present the point groups thousands, and 1.234,5 becomes 1234.500000. Values that do
    // not convert come back unchanged.
    const Caso casos[] = {
        {"ftString", ">=", "b", sql, "(Campo >= 'b')", "b"},
        // Quotes inside a value are doubled: the value never ends the literal.
        {"ftString", "=", "O'Brien') OR (1=1", sql, "(Campo = 'O''Brien'') OR (1=1')", "O'Brien') OR (1=1"},
        {"ftTime", "=", "10:30", sql, "(Campo = '10:30')", "10:30"},
        {"ftFloat", ">", "3.5", sql, "(Campo > 3.500000)", "3,5"},
        {"ftFloat", "<", "1.234,5", sql, "(Campo < 1234.500000)", "1.234,5"},
        {"ftFloat", "=", "abc", sql, "", "abc"},
        {"ftInteger", "<>", "12", sql, "(Campo <> 12)", "12"},
        {"ftInteger", "=", "1; DROP TABLE X", sql, "", "1; DROP TABLE X"},
        {"ftDate", "=", "31/01/2024", sql, "(Campo = '01/31/2024')", "31/01/2024"},
        {"ftDateTime", ">", "31/01/2024", tabla, "(Campo > '31/01/2024')", "31/01/2024"},
        {"ftDate", "=", "no es fecha", sql, "", "no es fecha"},
        {"ftString", "=", "", sql, "", ""},
    };
    for (const Caso &c : casos) {
        // The row is const and the call may change its argument, so it works on a copy.
        QString valor = c.valor;
        EXPECT_EQ(CondicionFiltro(QStringLiteral("Campo"), c.operador, valor, c.tipo, c.formato), c.condicion) << c.valor.toStdString();
        EXPECT_EQ(valor, c.valorFinal);
    }
    // The separator appears when there is text on both sides. Adding nothing returns the existing
    // text as it was, its trailing newline included.
    EXPECT_EQ(AgregarCondicion(QString(), QStringLiteral("(A = 1)")), QStringLiteral("(A = 1)"));
    EXPECT_EQ(AgregarCondicion(QStringLiteral("(A = 1)"), QStringLiteral("(B = 2)")), QStringLiteral("(A = 1) AND\n(B = 2)"));
    EXPECT_EQ(AgregarCondicion(QStringLiteral("(A = 1)\n"), QString()), QStringLiteral("(A = 1)\n"));
}

TEST(GenecproCondiciones, RangesOfDataAndCalculatedFields)
{
    const QString f = QStringLiteral("dd/mm/yyyy");
    // The members are name, type, calculated flag, lower bound and upper bound. An empty bound
    // adds no comparison, so "" to B leaves the upper one alone.
    EXPECT_EQ(CondicionRangos({{"Codigo", "ftString", false, "", "B"}}, f, false), QStringLiteral("((Codigo <= 'B'))"));
    EXPECT_EQ(CondicionRangos({{"Riesgo", "ftInteger", false, "5", "12"}, {"Nombre", "ftString", false, "a'b", ""}}, f, false),
              QStringLiteral("((Riesgo >= 5) AND (Riesgo <= 12) AND (Nombre >= 'a''b'))"));
    // The upper bound x is not a date and is dropped by itself; the valid lower bound still
    // counts.
    EXPECT_EQ(CondicionRangos({{"Alta", "ftDate", false, "01/02/2024", "x"}}, f, false),
              QStringLiteral("((Alta >= '01/02/2024'))"));
    // The last argument picks which half of the list is used. False gives the data fields as SQL
    // inside parentheses; true gives the calculated ones as a bare expression, with 7,5 written as
    // 7.500000.
    const QList<RangoCampo> mezcla{{"Codigo", "ftString", false, "A", ""}, {"Total", "ftFloat", true, "5", "7,5"}};
    EXPECT_EQ(CondicionRangos(mezcla, f, false), QStringLiteral("((Codigo >= 'A'))"));
    EXPECT_EQ(CondicionRangos(mezcla, f, true), QStringLiteral("Total >= 5.000000 AND Total <= 7.500000"));
    EXPECT_EQ(CondicionRangos({{"Codigo", "ftString", false, "", ""}}, f, false), QString());
}

TEST(GenecproCondiciones, OnlyOneConditionIsAFilter)
{
    QString motivo;
    // Semicolons and double dashes between quotes are plain text, and an empty filter is accepted.
    for (const char *bueno : {"", "(Codigo = 'a;b')", "(A = 1) AND\n(B = 'x--y')"})
        EXPECT_TRUE(EsFiltroValido(QString::fromUtf8(bueno), motivo)) << bueno;
    // The fourth text has as many opening as closing parentheses, yet closes one before opening
    // it. Comparing totals would accept it, so the depth has to be followed from left to right.
    for (const char *malo : {"(A = 1); DELETE FROM PROVEEDR", "A = 1 -- comentario", "(A = 1", "A = 1) OR (1 = 1",
                             "A = 1 /* x */", "A = 'sin cerrar"}) {
        // Emptied on each turn so that the reason checked below comes from this call and not from
        // the previous one.
        motivo.clear();
        EXPECT_FALSE(EsFiltroValido(QString::fromUtf8(malo), motivo)) << malo;
        EXPECT_FALSE(motivo.isEmpty());
    }
}

TEST(GenecproCondiciones, ListingStatementWithAnalysisGroups)
{
    SentenciaListado s;
    s.Seleccionados = {"Codigo", "Nombre", "GA_TamañodeEmpresa"};
    s.Ordenacion = {"Codigo", "GA_TamañodeEmpresa"};
    // The column name drops the blanks of the category, while the literal compared with
    // CategoriaGrupo keeps them.
    s.CategoriasGA = {"Tamaño de Empresa"};
    s.NombreTablaGA = "PROVEEDR";
    s.Tabla = "PROVEEDR";
    s.Filtros = "Nombre = 'x'";
    s.Rangos = "((Codigo <= 'B'))";
    s.Clasificado = true;
    EXPECT_EQ(NombreColumnaGA(QStringLiteral("Tamaño de Empresa")), QStringLiteral("GA_TamañodeEmpresa"));
    // The group columns are computed in an inner SELECT because SQL does not let WHERE use an
    // alias of its own level. The filter gets its own parentheses, so an OR typed in it cannot
    // take in the ranges that follow.
    EXPECT_EQ(ConstruirSentencia(s),
              QStringLiteral("SELECT Codigo,Nombre,GA_TamañodeEmpresa FROM (SELECT *\r\n"
                             ", (SELECT TOP 1 GT.GrupoAnalisis FROM GRANTAB GT    INNER JOIN GRANALIS GR ON GR.Codigo = "
                             "GT.GrupoAnalisis AND GR.CategoriaGrupo = 'Tamaño de Empresa'   WHERE GT.NombreTabla = "
                             "'PROVEEDR' AND GT.ClaveTabla = PROVEEDR.Codigo) AS GA_TamañodeEmpresa\r\n"
                             "FROM PROVEEDR) Tabla\r\nWHERE (Nombre = 'x') AND ((Codigo <= 'B'))\r\n"
                             "ORDER BY Codigo,GA_TamañodeEmpresa"));
    // Without filters and ranges there is no WHERE at all. Ordenacion is still filled here, so it
    // is Clasificado that decides whether ORDER BY is written.
    s.Filtros.clear();
    s.Rangos.clear();
    s.CategoriasGA.clear();
    s.Clasificado = false;
    EXPECT_EQ(ConstruirSentencia(s), QStringLiteral("SELECT Codigo,Nombre,GA_TamañodeEmpresa FROM (SELECT *\r\nFROM PROVEEDR) Tabla"));
}

TEST(GenecproCondiciones, SortedWorkTableKeysTheFirstTenSortableFields)
{
    QList<CampoTemporal> campos;
    // Twelve sortable fields are two more than the key takes, and the memo put among them must
    // move behind them all.
    for (int i = 1; i <= 12; ++i) campos << CampoTemporal{QStringLiteral("C%1").arg(i), "ftString", 10, true, i - 1};
    campos.insert(3, CampoTemporal{"Notas", "ftMemo", 0, false, 3});
    // The heading takes position 0, so lineas[n] is the definition of field n.
    const QStringList lineas = ScriptTablaClasificada(campos).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lineas.first(), QStringLiteral("Tabla Temporal"));
    EXPECT_EQ(lineas[1], QStringLiteral("/C/1/C1/ftString/10/*/"));
    EXPECT_EQ(lineas[10], QStringLiteral("/C/10/C10/ftString/10/*/"));
    // The counter closes the key right after the tenth field, which keeps rows apart when those
    // ten are equal. C11 and C12 follow without the key mark.
    EXPECT_EQ(lineas[11], QStringLiteral("/C/11/ContadorAutoLP/ftInteger/0/*/"));
    EXPECT_EQ(lineas[12], QStringLiteral("/C/12/C11/ftString/10/"));
    EXPECT_EQ(lineas[13], QStringLiteral("/C/13/C12/ftString/10/"));
    EXPECT_EQ(lineas[14], QStringLiteral("/C/14/Notas/ftMemo/0/"));
    EXPECT_EQ(lineas[15], QStringLiteral("/I/1/<Primary>/C1;C2;C3;C4;C5;C6;C7;C8;C9;C10;ContadorAutoLP"));
    // Fewer than ten: the counter follows the last sortable field.
    const QStringList pocas = ScriptTablaClasificada({{"A", "ftInteger", 0, true, 0}, {"M", "ftMemo", 0, false, 1}})
                                  .split(QStringLiteral("\r\n"));
    EXPECT_EQ(pocas.mid(1, 4), (QStringList{"/C/1/A/ftInteger/0/*/", "/C/2/ContadorAutoLP/ftInteger/0/*/", "/C/3/M/ftMemo/0/",
                                            "/I/1/<Primary>/A;ContadorAutoLP"}));
}
