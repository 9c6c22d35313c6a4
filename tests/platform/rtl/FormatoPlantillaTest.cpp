// The one-argument formatter of user templates: the accepted conversions, their widths and
// precisions, and everything else written literally.
#include "platform/rtl/FormatoPlantilla.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct CasoTexto
{
    const char *formato;
    const char *valor;
    const char *esperado;
};

TEST(FormatoPlantilla, Textos)
{
    const CasoTexto casos[] = {
        {"%s", "ABC", "ABC"},
        {"%9.9s", "", "         "},
        {"%9.9s", "O'Neill Motor Iberica", "O'Neill M"},
        {"%-6s|", "AB", "AB    |"},
        {"%6s|", "AB", "    AB|"},
        {"NAD+BY+%s::9'", "8400000000011", "NAD+BY+8400000000011::9'"},
        {"", "ABC", ""},
        {"sin conversión", "ABC", "sin conversión"},
        {"%n%s", "X", "%nX"},
        {"%s-%s", "X", "X-%s"},
        {"100%% %s", "X", "100% X"},
        {"%", "X", "%"},
        {"%.s", "ABC", ""},
    };
    for (const CasoTexto &c : casos)
        EXPECT_EQ(FormatoPlantilla::Texto(QString::fromUtf8(c.formato), QString::fromUtf8(c.valor)),
                  QString::fromUtf8(c.esperado))
            << c.formato;
}

TEST(FormatoPlantilla, Enteros)
{
    EXPECT_EQ(FormatoPlantilla::Entero(QStringLiteral("%d"), 125), QStringLiteral("125"));
    EXPECT_EQ(FormatoPlantilla::Entero(QStringLiteral("%08d"), 125), QStringLiteral("00000125"));
    EXPECT_EQ(FormatoPlantilla::Entero(QStringLiteral("%.5d"), -42), QStringLiteral("-00042"));
    EXPECT_EQ(FormatoPlantilla::Entero(QStringLiteral("%6d|"), -42), QStringLiteral("   -42|"));
    EXPECT_EQ(FormatoPlantilla::Entero(QStringLiteral("%x"), 255), QStringLiteral("FF"));
    EXPECT_EQ(FormatoPlantilla::Entero(QString(), 125), QString());
    // A conversion that does not take a whole number.
    EXPECT_THROW(FormatoPlantilla::Entero(QStringLiteral("%s"), 125), EConvertError);
    EXPECT_THROW(FormatoPlantilla::Texto(QStringLiteral("%d"), QStringLiteral("P-12")), EConvertError);
}

TEST(FormatoPlantilla, Reales)
{
    EXPECT_EQ(FormatoPlantilla::Real(QStringLiteral("%f"), 100.5), QStringLiteral("100.50"));
    EXPECT_EQ(FormatoPlantilla::Real(QStringLiteral("%.3f"), -181.5), QStringLiteral("-181.500"));
    EXPECT_EQ(FormatoPlantilla::Real(QStringLiteral("%010.2f"), 12.5), QStringLiteral("0000012.50"));
    EXPECT_THROW(FormatoPlantilla::Real(QStringLiteral("%d"), 2.5), EConvertError);
}

} // namespace
