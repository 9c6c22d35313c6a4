#include "genew/rutinas/GenerutiFiltrosSQL.h"

#include "NucleoDePrueba.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <iterator>

namespace {

struct CasoRango {
    const char *campo;
    const char *desde;
    const char *hasta;
    const char *tipo;
    const char *condicion;
};

class ConstruirFiltroRangoCasos : public ::testing::TestWithParam<CasoRango> {};

TEST_P(ConstruirFiltroRangoCasos, EscribeLaCondicion)
{
    NucleoDePrueba nucleo;
    const CasoRango &c = GetParam();
    EXPECT_EQ(ConstruirFiltroRango(QString::fromUtf8(c.campo), QString::fromUtf8(c.desde),
                                   QString::fromUtf8(c.hasta), QString::fromUtf8(c.tipo)),
              QString::fromUtf8(c.condicion))
        << c.tipo << " " << c.desde << " " << c.hasta;
}

INSTANTIATE_TEST_SUITE_P(Generuti, ConstruirFiltroRangoCasos, ::testing::Values(
    // Integers.
    CasoRango{"Codigo", "1", "10", "ftInteger", "(Codigo >= 1 AND Codigo <= 10)"},
    CasoRango{"Codigo", "0", "10", "ftInteger",
              "((Codigo >= 0 AND Codigo <= 10) OR (Codigo IS NULL))"},
    CasoRango{"Codigo", "abc", "abc", "ftInteger", "((Codigo = 0) OR (Codigo IS NULL))"},
    CasoRango{"Codigo", "", "99", "ftSmallint",
              "((Codigo >= 0 AND Codigo <= 99) OR (Codigo IS NULL))"},
    CasoRango{"Codigo", "5", "5", "ftInteger", "(Codigo = 5)"},
    CasoRango{"Codigo", "7", "x", "ftInteger", "(Codigo >= 7 AND Codigo <= 0)"},
    CasoRango{"Codigo", "1 OR 1=1", "2", "ftInteger",   // only numbers reach the text
              "((Codigo >= 0 AND Codigo <= 2) OR (Codigo IS NULL))"},
    CasoRango{"Codigo", "$10", "+20", "ftInteger", "(Codigo >= 16 AND Codigo <= 20)"},
    CasoRango{"Serie", "1", "10", "CAST_AS_INTEGER",
              "(CAST(Serie AS INTEGER) >= 1 AND  CAST(Serie AS INTEGER) <= 10)"},
    CasoRango{"Serie", "3", "3", "CAST_AS_INTEGER", "(CAST(Serie AS INTEGER) = 3)"},
    CasoRango{"Serie", "", "3", "CAST_AS_INTEGER",
              "((CAST(Serie AS INTEGER) >= 0 AND  CAST(Serie AS INTEGER) <= 3)"
              " OR (Serie IS NULL))"},
    // Decimals, always with "." in the text.
    CasoRango{"Precio", "1.5", "10.25", "ftFloat", "(Precio >= 1.5 AND Precio <= 10.25)"},
    CasoRango{"Precio", "1,5", "10,25", "ftBCD", "(Precio >= 1.5 AND Precio <= 10.25)"},
    CasoRango{"Precio", "0", "100", "ftFloat",
              "((Precio >= 0 AND Precio <= 100) OR (Precio IS NULL))"},
    CasoRango{"Precio", "0.0", "100", "ftFloat",
              "((Precio >= 0.0 AND Precio <= 100) OR (Precio IS NULL))"},
    CasoRango{"Precio", "", "100", "ftFloat",
              "((Precio >= 0 AND Precio <= 100) OR (Precio IS NULL))"},
    CasoRango{"Precio", "2.5", "2.5", "ftFloat", "(Precio = 2.5)"},
    CasoRango{"Precio", "-1", "1'; DROP TABLE T --", "ftFloat", "(Precio >= -1 AND Precio <= 0)"},
    // Texts.
    CasoRango{"Nombre", "", "ZZZ", "ftString",
              "((Nombre >= '' AND Nombre <= 'ZZZ') OR (Nombre IS NULL))"},
    CasoRango{"Nombre", "A", "M", "ftString", "(Nombre >= 'A' AND Nombre <= 'M')"},
    CasoRango{"Nombre", "ACME", "ACME", "ftString", "(Nombre = 'ACME')"},
    CasoRango{"Nombre", "", "", "ftString", "((Nombre = '') OR (Nombre IS NULL))"},
    CasoRango{"Nombre", "O'Brien", "Z", "ftString", "(Nombre >= 'O''Brien' AND Nombre <= 'Z')"},
    CasoRango{"Notas", "", "Z", "ftMemo", "(Notas >= '' AND Notas <= 'Z')"},  // no null clause
    // Dates, typed with the regional settings, written in the SQL date format.
    CasoRango{"Fecha", "1/3/2024", "31/3/2024", "ftDate",
              "(Fecha >= '03/01/2024' AND Fecha <= '03/31/2024')"},
    CasoRango{"Fecha", "", "31/3/2024", "ftDateTime",
              "((Fecha >= '12/30/1899' AND Fecha <= '03/31/2024') OR (Fecha IS NULL))"},
    CasoRango{"Fecha", "5/3/2024", "5/3/2024", "ftDate", "(Fecha = '03/05/2024')"},
    CasoRango{"Fecha", "mañana", "31/3/2024", "ftDate",
              "(Fecha >= '12/30/1899' AND Fecha <= '03/31/2024')"}));

TEST(GenerutiFiltrosSQL, ConstruirFiltroRangoConOtroFormatoYAjustes)
{
    NucleoDePrueba nucleo;
    nucleo.valores["FormatoFechaSQL"] = "dd/mm/yyyy";
    FormatSettings.DateSeparator = u'-';
    FormatSettings.ShortDateFormat = "dd-mm-yyyy";
    EXPECT_EQ(ConstruirFiltroRango("Fecha", "1-3-2024", "31-3-2024", "ftDate"),
              "(Fecha >= '01/03/2024' AND Fecha <= '31/03/2024')");
    FormatSettings = PuntoDecimalFormatSettings();
    EXPECT_EQ(ConstruirFiltroRango("Precio", "1.5", "2", "ftFloat"),
              "(Precio >= 1.5 AND Precio <= 2)");
}

struct CasoAjuste {
    const char *sentencia;
    const char *resultado;
};

class AjustarComparacionesVaciasCasos : public ::testing::TestWithParam<CasoAjuste> {};

TEST_P(AjustarComparacionesVaciasCasos, Reescribe)
{
    const CasoAjuste &c = GetParam();
    EXPECT_EQ(AjustarComparacionesVacias(QString::fromUtf8(c.sentencia)),
              QString::fromUtf8(c.resultado))
        << c.sentencia;
}

INSTANTIATE_TEST_SUITE_P(Generuti, AjustarComparacionesVaciasCasos, ::testing::Values(
    CasoAjuste{"SELECT * FROM T WHERE A = '' AND B <> ''",
               "SELECT * FROM T WHERE (A = '' OR A IS NULL) AND (B <> '' AND B IS NOT NULL)"},
    CasoAjuste{"SELECT * FROM T WHERE (A = '' OR C = 1)",
               "SELECT * FROM T WHERE ((A = '' OR A IS NULL) OR C = 1)"},
    CasoAjuste{"select * from T where T.A = '' and T.B = ''",
               "select * from T where (T.A = '' OR T.A IS NULL) and (T.B = '' OR T.B IS NULL)"},
    CasoAjuste{"SELECT *\r\nFROM T\r\nWHERE\r\nA = ''",
               "SELECT *\r\nFROM T\r\nWHERE\r\n(A = '' OR A IS NULL)"},
    // Nothing to do.
    CasoAjuste{"SELECT * FROM T", "SELECT * FROM T"},
    CasoAjuste{"SELECT * FROM T WHERE A = 'x'", "SELECT * FROM T WHERE A = 'x'"},
    CasoAjuste{"SELECT * FROM T WHERE A=''", "SELECT * FROM T WHERE A=''"},
    CasoAjuste{"", ""},
    // Before the WHERE, and in assignments: unchanged.
    CasoAjuste{"SELECT A = '' FROM T", "SELECT A = '' FROM T"},
    CasoAjuste{"UPDATE T SET A = '' WHERE B = 1", "UPDATE T SET A = '' WHERE B = 1"},
    CasoAjuste{"UPDATE T SET A = '' WHERE B = ''",
               "UPDATE T SET A = '' WHERE (B = '' OR B IS NULL)"},
    CasoAjuste{"UPDATE T SET A = 1 WHERE B = ''; UPDATE U SET C = '' WHERE D <> ''",
               "UPDATE T SET A = 1 WHERE (B = '' OR B IS NULL); UPDATE U SET C = '' WHERE "
               "(D <> '' AND D IS NOT NULL)"},
    // Subqueries keep the state of their outside after they close.
    CasoAjuste{"SELECT * FROM T WHERE X IN (SELECT Y FROM U) AND A = ''",
               "SELECT * FROM T WHERE X IN (SELECT Y FROM U) AND (A = '' OR A IS NULL)"},
    CasoAjuste{"SELECT * FROM T WHERE X IN (SELECT Y FROM U WHERE Z <> '')",
               "SELECT * FROM T WHERE X IN (SELECT Y FROM U WHERE (Z <> '' AND Z IS NOT NULL))"},
    // An operand that ends in ")" is not rewritten.
    CasoAjuste{"SELECT * FROM T WHERE (A) = ''", "SELECT * FROM T WHERE (A) = ''"},
    CasoAjuste{"SELECT * FROM T WHERE ISNULL(A,'') = '' AND B = ''",
               "SELECT * FROM T WHERE ISNULL(A,'') = '' AND (B = '' OR B IS NULL)"},
    // Literals: nothing inside them changes.
    CasoAjuste{"SELECT * FROM T WHERE A = 'x = '''",
               "SELECT * FROM T WHERE A = 'x = '''"},
    CasoAjuste{"SELECT * FROM T WHERE A = ' = '' ' AND B = ''",
               "SELECT * FROM T WHERE A = ' = '' ' AND (B = '' OR B IS NULL)"},
    CasoAjuste{"SELECT * FROM T WHERE Medida = '3/4\"' AND Nota = ''",
               "SELECT * FROM T WHERE Medida = '3/4\"' AND (Nota = '' OR Nota IS NULL)"},
    CasoAjuste{"SELECT * FROM T WHERE C = 'WHERE A = '''",
               "SELECT * FROM T WHERE C = 'WHERE A = '''"},
    CasoAjuste{"SELECT 'WHERE' , A = '' FROM T", "SELECT 'WHERE' , A = '' FROM T"},
    CasoAjuste{"SELECT * FROM T WHERE A = '''x'",      // a literal that begins with a quote
               "SELECT * FROM T WHERE A = '''x'"},
    CasoAjuste{"SELECT * FROM T WHERE A = ''+B", "SELECT * FROM T WHERE A = ''+B"},
    // Double quotes become single quotes, even without a WHERE.
    CasoAjuste{"SELECT * FROM T WHERE Nombre = \"Pedro\"",
               "SELECT * FROM T WHERE Nombre = 'Pedro'"},
    CasoAjuste{"SELECT \"Nombre\" FROM T", "SELECT 'Nombre' FROM T"},
    CasoAjuste{"SELECT * FROM T WHERE A = \"\"", "SELECT * FROM T WHERE (A = '' OR A IS NULL)"},
    CasoAjuste{"SELECT * FROM T WHERE A = \"O'Brien\"",
               "SELECT * FROM T WHERE A = 'O''Brien'"},
    CasoAjuste{"SELECT * FROM T WHERE A = \"3/4\"\"\"", "SELECT * FROM T WHERE A = '3/4\"'"},
    // An operand that holds a literal is taken whole.
    CasoAjuste{"SELECT * FROM T WHERE 'a b'+A = ''",
               "SELECT * FROM T WHERE ('a b'+A = '' OR 'a b'+A IS NULL)"},
    // Bracketed names and comments are looked through.
    CasoAjuste{"SELECT * FROM T WHERE [Nombre Cliente] = ''",
               "SELECT * FROM T WHERE ([Nombre Cliente] = '' OR [Nombre Cliente] IS NULL)"},
    CasoAjuste{"SELECT [WHERE] = '' FROM T", "SELECT [WHERE] = '' FROM T"},
    CasoAjuste{"SELECT * FROM T -- don't WHERE\r\nWHERE A = ''",
               "SELECT * FROM T -- don't WHERE\r\nWHERE (A = '' OR A IS NULL)"},
    CasoAjuste{"SELECT * FROM T WHERE /* it's */A = ''",
               "SELECT * FROM T WHERE /* it's */(A = '' OR A IS NULL)"},
    CasoAjuste{"SELECT * FROM T WHERE /* it's */ A = \"\"",
               "SELECT * FROM T WHERE /* it's */ (A = '' OR A IS NULL)"},
    // A word that only contains WHERE is not the keyword.
    CasoAjuste{"SELECT NOWHERE = '' FROM T", "SELECT NOWHERE = '' FROM T"},
    // An unterminated literal runs to the end.
    CasoAjuste{"SELECT * FROM T WHERE A = 'abc", "SELECT * FROM T WHERE A = 'abc'"},
    CasoAjuste{"SELECT * FROM T WHERE A = '", "SELECT * FROM T WHERE (A = '' OR A IS NULL)"},
    CasoAjuste{"SELECT * FROM T -- it's\nWHERE A = 'x", "SELECT * FROM T -- it's\nWHERE A = 'x'"},
    // Quotes inside names and comments are not literals; what follows them still counts.
    CasoAjuste{"SELECT [it's] FROM T WHERE A = 'x'", "SELECT [it's] FROM T WHERE A = 'x'"},
    CasoAjuste{"SELECT [it's] FROM T WHERE A = ''", "SELECT [it's] FROM T WHERE (A = '' OR A IS NULL)"},
    CasoAjuste{"SELECT * FROM T /* a */* \"x\" */ WHERE A = 1", "SELECT * FROM T /* a */* 'x' */ WHERE A = 1"},
    // A name left open runs to the end.
    CasoAjuste{"SELECT * FROM [T WHERE A = ''", "SELECT * FROM [T WHERE A = ''"}));

TEST(GenerutiFiltrosSQL, DescribirRangos)
{
    EXPECT_EQ(DescribirRangos("FechaEntrega|1/1/2024|"),
              "Desde Fecha Entrega: 1/1/2024, Hasta Fecha Entrega: , ");
    EXPECT_EQ(DescribirRangos("CodigoArticulo|A|M\r\nNombre||\r\nPrecio||100\r\n"),
              "Desde Codigo Articulo: A, Hasta Codigo Articulo: M, "
              "Desde Precio: , Hasta Precio: 100, ");
    EXPECT_EQ(DescribirRangos(""), "");
    EXPECT_EQ(DescribirRangos("Nombre"), "");
}

TEST(GenerutiFiltrosSQL, EntrecomillarLista)
{
    EXPECT_EQ(EntrecomillarLista("A, B ,C,"), "'A','B','C'");
    EXPECT_EQ(EntrecomillarLista("A,,B"), "'A','B'");
    EXPECT_EQ(EntrecomillarLista(""), "''");
    EXPECT_EQ(EntrecomillarLista(","), "''");
    EXPECT_EQ(EntrecomillarLista(",A"), "'A'");
    EXPECT_EQ(EntrecomillarLista("A, ,B"), "'A','B'");
    EXPECT_EQ(EntrecomillarLista(" A"), "' A'");       // blanks away from commas stay
    EXPECT_EQ(EntrecomillarLista("A,  B"), "'A',' B'");
    EXPECT_EQ(EntrecomillarLista("O'Brien,X"), "'O''Brien','X'");
    EXPECT_EQ(EntrecomillarLista("3/4\",X"), "'3/4\"','X'");
}

} // namespace

namespace {

// Statements made of the characters the rewriting looks at: it must end and keep every
// character outside the comparisons it rewrites.
TEST(GenerutiFiltrosSQL, AjustarComparacionesVaciasConTextosAlAzar)
{
    const QString piezas[] = {" = ''", " <> ''", "WHERE", "SET", "SELECT", " ", "(", ")", "'",
                              "\"", "[", "]", "--", "/*", "*/", "\r\n", "A", ";", "''", "x"};
    QRandomGenerator azar(20240305);
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        QString sentencia;
        const int largo = azar.bounded(1, 25);
        for (int k = 0; k < largo; ++k)
            sentencia += piezas[azar.bounded(int(std::size(piezas)))];
        const QString resultado = AjustarComparacionesVacias(sentencia);
        if (!sentencia.contains(u'"')) {
            EXPECT_GE(resultado.size(), sentencia.size()) << sentencia.toStdString();
        }
    }
}

} // namespace
