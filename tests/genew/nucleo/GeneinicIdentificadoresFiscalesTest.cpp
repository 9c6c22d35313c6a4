// Spanish tax identifiers: NIF letters and the DNI, NIF, CIF and NIE checks.
#include "tests/genew/GeneinicPrueba.h"

namespace {

using IdentificadoresFiscales = NucleoGeneinic;

struct Caso
{
    const char *texto;
    bool valido;
};

} // namespace

TEST_F(IdentificadoresFiscales, CalcularNIF)
{
    const struct { const char *texto; const char *nif; } casos[] = {
        {"12345678", "12345678Z"},
        {"A-1.234.567", "1234567L"},   // only the digits count
        {"00000000", "00000000T"},     // leading zeros kept
        {"00000023", "00000023T"},
        {"22", "22E"},
        {"", ""},
        {"ABC-./", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(nucleo->CalcularNIF(QString::fromLatin1(c.texto)), QString::fromLatin1(c.nif)) << c.texto;

    // A number longer than any integer still gets the letter of its value modulo 23
    // (10^30 mod 23 = 2: "W").
    const QString grande = QStringLiteral("1") + QString(30, u'0');
    EXPECT_EQ(nucleo->CalcularNIF(grande), grande + u'W');
}

TEST_F(IdentificadoresFiscales, EsDNIValido)
{
    const Caso casos[] = {
        {"12345678Z", true},
        {"12345678z", true},  // a lower-case letter is accepted
        {"00000000T", true},
        {"1234567Z", false},  // eight characters
        {"12345678A", false},
        {"123456789Z", false},
        {"", false},
        // Number parts that are not plain digits are not DNIs.
        {"-1234567Z", false},
        {"+1234567L", false},
        {" 1234567L", false},
        {"$00BC614", false},
        {"0x12D687", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(nucleo->EsDNIValido(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST_F(IdentificadoresFiscales, EsNIFValido)
{
    const Caso casos[] = {
        {"12345678Z", true},
        {"12345678z", false}, // the letter is compared as written
        {"1234567L", true},   // seven digits are enough
        {"123456W", false},   // six are not
        {"12345678A", false},
        {"", false},
        {"Z", false},
        {"-1234567L", false},
        {"1234 567L", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(nucleo->EsNIFValido(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST_F(IdentificadoresFiscales, EsCIFValido)
{
    const Caso casos[] = {
        // Digit control: A1234567 sums 2+2+6+4+1+6+5+7 = 26 (odd positions doubled), control 4.
        {"A12345674", true},
        {"a12345674", true},
        {"A12345675", false},
        {"B00000000", true},
        {"A12345674XYZ", true}, // characters after the ninth are ignored
        // Letter control for K, N, P, Q, R, S and W.
        {"Q1234567D", true},
        {"q1234567d", true},
        {"Q12345674", false},
        {"K0000000J", true},
        {"W0000000J", true},
        {"P00000000", false},
        // NIE: the letter of the number, with X, Y, Z standing for nothing, 1 and 2.
        {"X1234567L", true},
        {"Y1234567X", true},
        {"Z1234567R", true},
        {"X1234567R", false},
        // First letters that are not accepted, short texts, number parts that are not digits.
        {"I12345674", false},
        {"O12345674", false},
        {"T12345674", false},
        {"112345674", false},
        {"A1234567", false},
        {"", false},
        {"A+1234564", false},
        {"A-1234564", false},
        {"A 1234564", false},
        {"A$12D6874", false},
        {"A0x12D684", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(nucleo->EsCIFValido(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}
