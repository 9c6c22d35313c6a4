// The text forms of amounts, rates and XML text in the tax documents.
#include "fiscal/CFACMODU.h"

#include <gtest/gtest.h>

TEST(FormatosFiscales, Importe)
{
    // 12345678.125 is held exactly in binary, so its .13 shows that a half rounds up and not to
    // the even digit. -0.004 rounds to zero and must lose its sign.
    const std::pair<double, const char *> casos[] = {{1234.5, "1234.50"}, {0.005, "0.01"},     {-181.5, "-181.50"},
                                                     {-0.004, "0.00"},    {12345678.125, "12345678.13"}, {0, "0.00"}};
    for (const auto &[v, t] : casos) EXPECT_EQ(TMDCFactura::FormatearImporte(v), QString::fromLatin1(t)) << v;
}

TEST(FormatosFiscales, Porcentaje)
{
    EXPECT_EQ(TMDCFactura::FormatearPorcentaje(4), QStringLiteral("4.00"));
    EXPECT_EQ(TMDCFactura::FormatearPorcentaje(2.5), QStringLiteral("2.50"));
    EXPECT_EQ(TMDCFactura::FormatearPorcentaje(5.2), QStringLiteral("5.20"));
}

TEST(FormatosFiscales, EscaparXML)
{
    EXPECT_EQ(TMDCFactura::EscaparXML(QStringLiteral("a&b <c>")), QStringLiteral("a&amp;b &lt;c&gt;"));
    // Quotes pass unescaped, so the result suits element content but not an attribute value
    // delimited by the same quote.
    EXPECT_EQ(TMDCFactura::EscaparXML(QStringLiteral("O'Brien \"SL\"")), QStringLiteral("O'Brien \"SL\""));
}
