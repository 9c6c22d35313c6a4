#include "genew/rutinas/GenerutiExpresiones.h"

#include "NucleoDePrueba.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <iterator>

namespace {

struct CasoExpresion {
    const char *expresion;
    double esperado;
};

class CalcularExpresionSimpleCasos : public ::testing::TestWithParam<CasoExpresion> {};

// Both regional decimal marks: the results do not depend on them.
TEST_P(CalcularExpresionSimpleCasos, ConComaDecimal)
{
    NucleoDePrueba nucleo;
    const CasoExpresion &c = GetParam();
    EXPECT_DOUBLE_EQ(static_cast<double>(CalcularExpresionSimple(QString::fromUtf8(c.expresion))),
                     c.esperado)
        << c.expresion;
}

TEST_P(CalcularExpresionSimpleCasos, ConPuntoDecimal)
{
    NucleoDePrueba nucleo;
    FormatSettings = PuntoDecimalFormatSettings();
    const CasoExpresion &c = GetParam();
    EXPECT_DOUBLE_EQ(static_cast<double>(CalcularExpresionSimple(QString::fromUtf8(c.expresion))),
                     c.esperado)
        << c.expresion;
}

INSTANTIATE_TEST_SUITE_P(Generuti, CalcularExpresionSimpleCasos, ::testing::Values(
    // Multiplication, division and rounding before the terms are added.
    CasoExpresion{"2 + 3 x 4", 14},
    CasoExpresion{"2+3*4", 14},
    CasoExpresion{"2 * 3 + 4", 10},
    CasoExpresion{"10 - 2 x 3", 4},
    CasoExpresion{"10 / 4", 2.5},
    CasoExpresion{"10 : 4", 2.5},
    CasoExpresion{"8 / 2 / 2", 2},          // left to right inside a term
    CasoExpresion{"8 / 2 x 2", 8},
    CasoExpresion{"1 + 10 / 4 x 2", 6},
    CasoExpresion{"-5 + 2", -3},
    CasoExpresion{"+5 - 2", 3},
    CasoExpresion{"3x-2", -6},              // a signed factor after its operator
    CasoExpresion{"12/-4", -3},
    CasoExpresion{"-3x-2", 6},
    CasoExpresion{"1 - 2 - 3", -4},
    // Rounding to a multiple of the next number.
    CasoExpresion{"7 # 5", 5},
    CasoExpresion{"7,5 # 5", 10},
    CasoExpresion{"7.5 # 5", 10},
    CasoExpresion{"2 x 3.7 # 1", 7},
    CasoExpresion{"7 # 5 + 1", 6},
    CasoExpresion{"7 # 0", 7},
    CasoExpresion{"-7,5 # 5", -10},
    // Both decimal marks under any regional setting.
    CasoExpresion{"2.5 + 1,5", 4},
    CasoExpresion{"0,25 x 4", 1},
    // Division by zero gives 0, also inside a term.
    CasoExpresion{"10 : 0", 0},
    CasoExpresion{"10 / 0", 0},
    CasoExpresion{"0 / 0", 0},
    CasoExpresion{"10 / 0 x 3 + 1", 1},
    CasoExpresion{"5 - 10/0", 5},
    // A factor that is not a number counts 1.
    CasoExpresion{"3 / abc", 3},
    CasoExpresion{"3 * abc", 3},
    // Signs without a term: they combine with the next one, or add nothing.
    CasoExpresion{"5--2", 7},
    CasoExpresion{"5+-2", 3},
    CasoExpresion{"5-", 5},
    CasoExpresion{"", 0},
    CasoExpresion{"   ", 0},
    CasoExpresion{"42", 42}));

TEST(GenerutiExpresiones, CalcularExpresionSimpleEnPrecisionExtendida)
{
    NucleoDePrueba nucleo;
    EXPECT_EQ(CalcularExpresionSimple("1 / 3 x 3"), 1.0L / 3.0L * 3.0L);
}

struct CasoEvaluar {
    const char *expresion;
    const char *variables;
    double esperado;
};

class EvaluarExpresionCasos : public ::testing::TestWithParam<CasoEvaluar> {};

TEST_P(EvaluarExpresionCasos, ResuelveGruposYVariables)
{
    NucleoDePrueba nucleo;
    const CasoEvaluar &c = GetParam();
    EXPECT_DOUBLE_EQ(
        EvaluarExpresion(QString::fromUtf8(c.expresion), QString::fromUtf8(c.variables)),
        c.esperado)
        << c.expresion;
}

INSTANTIATE_TEST_SUITE_P(Generuti, EvaluarExpresionCasos, ::testing::Values(
    CasoEvaluar{"(2+3)x(1+1)", "", 10},
    CasoEvaluar{"2x(3+4)", "", 14},
    CasoEvaluar{"((1+2)x(3+4))/7", "", 3},
    CasoEvaluar{"5-(1-3)", "", 7},           // the inner -2 makes "--", read as "+"
    CasoEvaluar{"2x(0-3)", "", -6},
    CasoEvaluar{"10/(5-5)", "", 0},          // division by a group of zero
    CasoEvaluar{"(1/3)x3", "", 1},            // the group's value keeps its digits
    CasoEvaluar{"(100000x100000x100000x100000)/(1000x1000)", "", 1e14},
    CasoEvaluar{"(7,5)#5", "", 10},
    CasoEvaluar{"(0.0000001)x10000000", "", 1}, // a tiny group value stays a number
    CasoEvaluar{"2 + 3 x 4", "", 14},         // no parentheses
    // Unbalanced: 0.
    CasoEvaluar{"2x(3", "", 0},
    CasoEvaluar{")1(", "", 0},
    CasoEvaluar{"(2)x(3", "", 0},
    CasoEvaluar{"2+3)", "", 0},               // a ")" that closes nothing
    CasoEvaluar{"(2))", "", 0},
    // Variables, one per line, replaced in order and inside longer names too.
    CasoEvaluar{"LARGO x ANCHO", "LARGO=2\r\nANCHO=3", 6},
    CasoEvaluar{"(LARGO + 1) x ANCHO", "LARGO=2\r\nANCHO=3\r\n", 9},
    CasoEvaluar{"2ANCHO", "ANCHO=3", 23},
    CasoEvaluar{"SOBREANCHO", "ANCHO=3", 1},  // "SOBRE3" does not read: counts 1
    CasoEvaluar{"A x 2", "A=1,5", 3},
    CasoEvaluar{"largo x 2", "LARGO=4", 2}));  // names are case-sensitive: "largo" counts 1

// The checked evaluation: well-formed texts give what EvaluarExpresion gives; what it would
// count as 1 or 0 is refused.
TEST(GenerutiExpresiones, EvaluarExpresionComprobadaRechazaLoQueNoEsUnaExpresion)
{
    NucleoDePrueba nucleo;
    const struct
    {
        const char *expresion;
        double esperado;
    } buenas[] = {{"1*2", 2}, {"(1+2)*3-4/2", 7}, {"5-(1-3)", 7}, {"2 x -3", -6}, {"-4+1", -3}, {"(7,5)#5", 10}};
    for (const auto &c : buenas)
        EXPECT_DOUBLE_EQ(EvaluarExpresionComprobada(QString::fromUtf8(c.expresion), QString()), c.esperado) << c.expresion;
    EXPECT_DOUBLE_EQ(EvaluarExpresionComprobada(QStringLiteral("LARGO x 2"), QStringLiteral("LARGO=4")), 8);
    for (const char *mala : {"VARIABLE*2", "", "  ", "2*", "5-", "2*(3", "(2))", ")1(", "1++", "2*/3", "SOBREANCHO", "()"})
        EXPECT_THROW(EvaluarExpresionComprobada(QString::fromUtf8(mala), QString()), std::invalid_argument) << mala;
    // The unchecked evaluation keeps its answers.
    EXPECT_DOUBLE_EQ(EvaluarExpresion(QStringLiteral("VARIABLE*2"), QString()), 2);
}

TEST(GenerutiExpresiones, MultiplicarDimensiones)
{
    NucleoDePrueba nucleo;
    EXPECT_DOUBLE_EQ(MultiplicarDimensiones("2x3x4"), 24);
    EXPECT_DOUBLE_EQ(MultiplicarDimensiones("2,5x2x2"), 10);
    EXPECT_DOUBLE_EQ(MultiplicarDimensiones("2x3"), 0);       // the third is missing
    EXPECT_DOUBLE_EQ(MultiplicarDimensiones("2X3X4"), 0);     // lower-case "x" only
    EXPECT_DOUBLE_EQ(MultiplicarDimensiones("2xax4"), 0);
    EXPECT_DOUBLE_EQ(MultiplicarDimensiones("2x3x4x5"), 24);  // a fourth is not read
    EXPECT_DOUBLE_EQ(MultiplicarDimensiones(""), 0);
    EXPECT_DOUBLE_EQ(MultiplicarDimensiones("2.5x2x2"), 0);   // regional settings: "," here
    FormatSettings = PuntoDecimalFormatSettings();
    EXPECT_DOUBLE_EQ(MultiplicarDimensiones("2.5x2x2"), 10);
}

TEST(GenerutiExpresiones, ExtraerParentesis)
{
    EXPECT_EQ(ExtraerParentesis("a(b)c(d)"), "b\r\nd");
    EXPECT_EQ(ExtraerParentesis("a(b"), "");
    EXPECT_EQ(ExtraerParentesis("sin grupos"), "");
    EXPECT_EQ(ExtraerParentesis(""), "");
    EXPECT_EQ(ExtraerParentesis("(uno)"), "uno");
    EXPECT_EQ(ExtraerParentesis("(uno)(dos)(tres)"), "uno\r\ndos\r\ntres");
    EXPECT_EQ(ExtraerParentesis("()x"), "");
    EXPECT_EQ(ExtraerParentesis(")a(b"), "");   // the closing one stands before: nothing taken
}

} // namespace

namespace {

// Texts made of the characters the evaluators look at: every one gives a number and ends.
TEST(GenerutiExpresiones, TextosAlAzarNoFallan)
{
    NucleoDePrueba nucleo;
    const QChar caracteres[] = {u'1', u'2', u'0', u'+', u'-', u'*', u'x', u'/', u':', u'#',
                                u'(', u')', u'.', u',', u' ', u'e', u'A'};
    QRandomGenerator azar(716);
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        QString texto;
        const int largo = azar.bounded(0, 20);
        for (int k = 0; k < largo; ++k)
            texto += caracteres[azar.bounded(int(std::size(caracteres)))];
        CalcularExpresionSimple(texto);
        EvaluarExpresion(texto, "A=3");
        MultiplicarDimensiones(texto);
        const QString grupos = ExtraerParentesis(texto);
        EXPECT_LE(grupos.size(), texto.size() * 2) << texto.toStdString();
    }
}

} // namespace
