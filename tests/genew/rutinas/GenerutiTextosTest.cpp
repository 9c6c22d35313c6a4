#include "genew/rutinas/GenerutiTextos.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "platform/rtl/StringList.h"

namespace {

struct CasoElemento {
    int item;
    const char *texto;
    const char *separador;
    const char *esperado;
};

void PrintTo(const CasoElemento &c, std::ostream *os)
{
    *os << c.item << " de \"" << c.texto << "\" por \"" << c.separador << '"';
}

class ObtenerElementoCasos : public ::testing::TestWithParam<CasoElemento> {};

TEST_P(ObtenerElementoCasos, DaElItemPedido)
{
    const CasoElemento &c = GetParam();
    EXPECT_EQ(ObtenerElemento(c.item, QString::fromUtf8(c.texto), QString::fromUtf8(c.separador)),
              QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Generuti, ObtenerElementoCasos, ::testing::Values(
    CasoElemento{0, "a|b|c", "|", "a"},
    CasoElemento{2, "a|b|c", "|", "c"},
    CasoElemento{3, "a|b|c", "|", ""},
    CasoElemento{0, "", "|", ""},
    CasoElemento{1, "a||b", "|", ""},
    CasoElemento{2, "a||b", "|", "b"},
    CasoElemento{1, "a|", "|", ""},        // a final separator makes an empty last item
    CasoElemento{1, "x|y", "", "y"},        // empty separator cuts at "|"
    CasoElemento{1, "uno, dos, tres", ", ", "dos"},
    CasoElemento{1, "a\r\nb\r\n", "\r\n", "b"},
    CasoElemento{-1, "a|b", "|", ""},
    CasoElemento{1, "ñandú;ópera", ";", "ópera"}));

// Every item of a text cut at the separator, empty items and a final empty item included.
TEST(GenerutiTextos, ObtenerElementoRecorreTodosLosItems)
{
    QRandomGenerator azar(777);
    const QString separadores[] = {"|", "||", "ab", "\r\n"};
    for (int vuelta = 0; vuelta < 500; ++vuelta) {
        QString texto;
        const int largo = int(azar.bounded(12));
        for (int i = 0; i < largo; ++i)
            texto += QStringLiteral("ab|\r\n").at(int(azar.bounded(5)));
        for (const QString &sep : separadores) {
            const QStringList items = texto.isEmpty() ? QStringList() : texto.split(sep);
            for (int i = 0; i <= items.size(); ++i)
                ASSERT_EQ(ObtenerElemento(i, texto, sep), i < items.size() ? items.at(i) : "")
                    << texto.toStdString() << " / " << sep.toStdString() << " / " << i;
        }
    }
}

TEST(GenerutiTextos, ObtenerElementoDesdeFinal)
{
    EXPECT_EQ(ObtenerElementoDesdeFinal(0, "a;b;c", ";"), "c");
    EXPECT_EQ(ObtenerElementoDesdeFinal(1, "a;b;c", ";"), "b");
    EXPECT_EQ(ObtenerElementoDesdeFinal(7, "a;b;c", ";"), "a");
    EXPECT_EQ(ObtenerElementoDesdeFinal(0, "a;b;", ";"), "");
    // An empty separator counts no occurrences: always item 0 of the text cut at "|".
    EXPECT_EQ(ObtenerElementoDesdeFinal(0, "a|b", ""), "a");
    EXPECT_EQ(ObtenerElementoDesdeFinal(0, "", ";"), "");
}

TEST(GenerutiTextos, ExtraerEntre)
{
    EXPECT_EQ(ExtraerEntre("x[abc]y", "[", "]"), "abc");
    EXPECT_EQ(ExtraerEntre("xyz", "[", "]"), "");
    EXPECT_EQ(ExtraerEntre("x[ab[cd]y", "[", "]"), "ab"); // second opening marker ends it
    EXPECT_EQ(ExtraerEntre("x[abc", "[", "]"), "abc");
    EXPECT_EQ(ExtraerEntre("<a>1</a>", "<a>", "</a>"), "1");
    EXPECT_EQ(ExtraerEntre("a|b|c", "", ""), "b");
}

TEST(GenerutiTextos, ContarOcurrencias)
{
    EXPECT_EQ(ContarOcurrencias(",", "a,b,c"), 2);
    EXPECT_EQ(ContarOcurrencias("ab", "aabb"), 2);
    EXPECT_EQ(ContarOcurrencias("", "abc"), 0);
    EXPECT_EQ(ContarOcurrencias("x", ""), 0);
    EXPECT_EQ(ContarOcurrencias("aa", "aaa"), 1);
    EXPECT_EQ(ContarOcurrencias("abc", "aabcbc"), 2);
    EXPECT_EQ(ContarOcurrencias("A", "aaa"), 0); // case-sensitive
}

// The count must equal the literal process: remove the first occurrence until nothing changes.
TEST(GenerutiTextos, ContarOcurrenciasIgualAQuitarLaPrimeraRepetidamente)
{
    QRandomGenerator azar(12345);
    const QString patrones[] = {"ab", "aab", "aba", "abab", "a", "bb", "abba"};
    for (int vuelta = 0; vuelta < 2000; ++vuelta) {
        QString texto;
        const int largo = int(azar.bounded(14));
        for (int i = 0; i < largo; ++i)
            texto += QChar(u'a' + char16_t(azar.bounded(2)));
        for (const QString &patron : patrones) {
            QString t = texto;
            int esperado = 0;
            for (qsizetype p; (p = t.indexOf(patron)) >= 0; ++esperado)
                t.remove(p, patron.size());
            ASSERT_EQ(ContarOcurrencias(patron, texto), esperado)
                << texto.toStdString() << " / " << patron.toStdString();
        }
    }
}

TEST(GenerutiTextos, ContarCaracterYCaracterLibre)
{
    EXPECT_EQ(ContarCaracter(u'|', "a|b||c"), 3);
    EXPECT_EQ(ContarCaracter(u'x', ""), 0);
    EXPECT_EQ(ObtenerCaracterLibre("abc"), QString(QChar(char16_t(255))));
    EXPECT_EQ(ObtenerCaracterLibre(QString(QChar(char16_t(255)))), QString(QChar(char16_t(254))));
    QString todos;
    for (int c = 0; c < 256; ++c)
        todos += QChar(char16_t(c));
    EXPECT_EQ(ObtenerCaracterLibre(todos), "");
    todos.remove(10, 1);
    EXPECT_EQ(ObtenerCaracterLibre(todos), QString(QChar(char16_t(10))));
}

TEST(GenerutiTextos, ReemplazarTodoCambiaLaVariableYDevuelveLaCopia)
{
    QString texto = "a-b-c";
    EXPECT_EQ(ReemplazarTodo("-", "+", texto), "a+b+c");
    EXPECT_EQ(texto, "a+b+c");
    QString sinCambio = "abc";
    EXPECT_EQ(ReemplazarTodo("", "x", sinCambio), "abc");
    QString mayusculas = "aAa";
    EXPECT_EQ(ReemplazarTodo("a", "b", mayusculas), "bAb");
    QString solapado = "aaa";
    EXPECT_EQ(ReemplazarTodo("aa", "b", solapado), "ba"); // one pass, left to right
    const QString fijo = "x.y";
    EXPECT_EQ(ReemplazarTodo(".", "/", fijo), "x/y");
    EXPECT_EQ(fijo, "x.y");
}

TEST(GenerutiTextos, ReemplazarRepetidamente)
{
    EXPECT_EQ(ReemplazarRepetidamente("  ", " ", "    "), " ");
    EXPECT_EQ(ReemplazarRepetidamente("  ", " ", "   "), " ");
    EXPECT_EQ(ReemplazarRepetidamente("a", "ba", "a"), "ba"); // replacement holds the pattern
    EXPECT_EQ(ReemplazarRepetidamente("a", "aa", "xax"), "xaax");
    EXPECT_EQ(ReemplazarRepetidamente("\r\n\r\n\r\n", "\r\n\r\n", "a\r\n\r\n\r\n\r\n\r\nb"),
              "a\r\n\r\nb");
    EXPECT_EQ(ReemplazarRepetidamente("", "x", "abc"), "abc");
    EXPECT_EQ(ReemplazarRepetidamente("ab", "b", "aaaab"), "b");
}

TEST(GenerutiTextos, RepetirYEspacios)
{
    EXPECT_EQ(RepetirCaracter(u'-', 3), "---");
    EXPECT_EQ(RepetirCaracter(u'-', 0), "");
    EXPECT_EQ(RepetirCaracter(u'-', -2), "");
    EXPECT_EQ(GenerarEspacios(4), "    ");
    EXPECT_EQ(GenerarEspacios(-1), "");
}

TEST(GenerutiTextos, QuitarCRLFFinalYLineasVacias)
{
    EXPECT_EQ(QuitarCRLFFinal("a\r\n\r\n"), "a\r\n");
    EXPECT_EQ(QuitarCRLFFinal("a\n"), "a\n");
    EXPECT_EQ(QuitarCRLFFinal(""), "");
    EXPECT_EQ(QuitarLineasVacias("a\r\n\r\nb\n\nc\r\r"), "a\r\nb\r\nc");
    EXPECT_EQ(QuitarLineasVacias("a\r\n  \r\n"), "a\r\n  ");
    EXPECT_EQ(QuitarLineasVacias("\r\n\r\n"), "");
}

TEST(GenerutiTextos, QuitarSufijo)
{
    EXPECT_EQ(QuitarSufijo("a AND b AND ", " AND "), "a AND b");
    EXPECT_EQ(QuitarSufijo("abc", ""), "ab");
    EXPECT_EQ(QuitarSufijo("", ""), "");
    EXPECT_EQ(QuitarSufijo("a and ", " AND "), "a and ");
    EXPECT_EQ(QuitarSufijo("abc", "x"), "abc");
}

TEST(GenerutiTextos, EntrecomillarDuplicaLasComillasSimples)
{
    EXPECT_EQ(Entrecomillar("abc"), "'abc'");
    EXPECT_EQ(Entrecomillar(""), "''");
    EXPECT_EQ(Entrecomillar("D'Alba"), "'D''Alba'");
    EXPECT_EQ(Entrecomillar("x' OR '1'='1"), "'x'' OR ''1''=''1'");
}

TEST(GenerutiTextos, InsertarLinea)
{
    EXPECT_EQ(InsertarLinea(1, "a;b", "x", ";"), "a;x;b;");
    EXPECT_EQ(InsertarLinea(0, "a;b", "x", ";"), "x;a;b;");
    EXPECT_EQ(InsertarLinea(2, "a;b", "x", ";"), "a;b;x;");
    EXPECT_EQ(InsertarLinea(2, "a;b;", "x", ";"), "a;b;x;");
    EXPECT_EQ(InsertarLinea(0, "", "x", ";"), "x;");
    EXPECT_THROW(InsertarLinea(3, "a;b", "x", ";"), EStringListError);
    EXPECT_THROW(InsertarLinea(-1, "a;b", "x", ";"), EStringListError);
}

TEST(GenerutiTextos, EliminarDuplicados)
{
    EXPECT_EQ(EliminarDuplicados("a;B;b;c", ";"), "a;B;c");
    EXPECT_EQ(EliminarDuplicados("a;b;a", ";"), "a;b;");
    EXPECT_EQ(EliminarDuplicados("a;b;", ";"), "a;b;");
    EXPECT_EQ(EliminarDuplicados("a;b;c", ";"), "a;b;c");
    EXPECT_EQ(EliminarDuplicados("Ñu;ñu;nu", ";"), "Ñu;nu");
    EXPECT_EQ(EliminarDuplicados("", ";"), "");
}

TEST(GenerutiTextos, OrdenarLineasSinMayusculas)
{
    EXPECT_EQ(OrdenarLineas("b\r\nA\r\na\r\nC"), "A\r\na\r\nb\r\nC\r\n");
    EXPECT_EQ(OrdenarLineas("x\ny\n"), "x\r\ny\r\n");
    EXPECT_EQ(OrdenarLineas(""), "");
}

TEST(GenerutiTextos, CambiarSeparador)
{
    EXPECT_EQ(CambiarSeparador("a;b;", ","), "a,b");
    EXPECT_EQ(CambiarSeparador("a;b", ","), "a,b");
    EXPECT_EQ(CambiarSeparador("a;b;", ", "), "a, b, "); // several characters never removed
    EXPECT_EQ(CambiarSeparador("a;b;", ""), "ab");
}

TEST(GenerutiTextos, ObtenerTablaPrincipalSQL)
{
    EXPECT_EQ(ObtenerTablaPrincipalSQL("SELECT * FROM dbo.Clientes WHERE Codigo = 1"),
              "DBO.CLIENTES");
    EXPECT_EQ(ObtenerTablaPrincipalSQL("SELECT * from dbo.Clientes WHERE Codigo = 1"), "");
    EXPECT_EQ(ObtenerTablaPrincipalSQL("SELECT COUNT(*) FROM(Pedido)"), "PEDIDO");
    EXPECT_EQ(ObtenerTablaPrincipalSQL("SELECT *\r\nFROM\r\nArticulo\r\nWHERE 1=1"), "ARTICULO");
    EXPECT_EQ(ObtenerTablaPrincipalSQL("SELECT a FROM  T1 FROM T2"), "T1");
    EXPECT_EQ(ObtenerTablaPrincipalSQL(""), "");
}

} // namespace
