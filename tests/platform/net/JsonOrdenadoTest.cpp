// Order-keeping JSON: replies read with their members in order and within limits, and the
// floating-point numbers of the carriers' requests.
#include "platform/net/JsonOrdenado.h"

#include <gtest/gtest.h>

TEST(JsonOrdenado, LeeConSuOrdenYLoEscribeIgual)
{
    const QByteArray texto = R"({"Zeta":1,"Alfa":{"b":[true,null,"Pe\u00f1a \"A\""],"a":-12.50},"Medio":1e3,"Fin":"€"})";
    const TValorJSON valor = LeerJSONOrdenado(" \r\n" + texto + "\n");
    ASSERT_EQ(valor.Tipo(), TValorJSON::TTipo::Objeto);
    ASSERT_EQ(valor.Miembros().size(), 4u);
    EXPECT_EQ(valor.Miembros()[0].first, QStringLiteral("Zeta"));
    EXPECT_EQ(valor.Miembros()[3].first, QStringLiteral("Fin"));
    // Numbers keep their text; written again the reply reads as it came (escaped as ASCII).
    EXPECT_EQ(valor.Miembro(QStringLiteral("Alfa"))->Miembro(QStringLiteral("a"))->Texto(), QStringLiteral("-12.50"));
    EXPECT_EQ(valor.Miembro(QStringLiteral("Fin"))->Texto(), QStringLiteral("€"));
    const TValorJSON &lista = *valor.Miembro(QStringLiteral("Alfa"))->Miembro(QStringLiteral("b"));
    ASSERT_EQ(lista.Elementos().size(), 3u);
    EXPECT_EQ(lista.Elementos()[0].Texto(), QStringLiteral("true"));
    EXPECT_EQ(lista.Elementos()[1].Tipo(), TValorJSON::TTipo::Nulo);
    EXPECT_EQ(lista.Elementos()[2].Texto(), QStringLiteral("Peña \"A\""));
    EXPECT_EQ(valor.Escribir(), QByteArray(texto).replace("€", "\\u20ac"));
    // A missing name, or asking a list for a member, gives a null pointer instead of raising, so
    // callers must check before they dereference.
    EXPECT_EQ(valor.Miembro(QStringLiteral("Falta")), nullptr);
    EXPECT_EQ(lista.Miembro(QStringLiteral("b")), nullptr);
}

TEST(JsonOrdenado, TextoQueNoEsJSONOPasaLosLimites)
{
    for (const char *malo : {"", "<html/>", "{\"a\":1", "{\"a\":1}x", "{a:1}", "[1,]", "\"\x01\"", "01", "1.", "\"\\q\"",
                             "\"\xC3\"", "tru", "{\"a\" 1}"})
        EXPECT_THROW(LeerJSONOrdenado(QByteArray(malo)), EJsonOrdenado) << malo;
    // The brackets balance, so depth alone is at fault: 65 levels are refused and 64 pass.
    EXPECT_THROW(LeerJSONOrdenado(QByteArray(65, '[') + QByteArray(65, ']')), EJsonOrdenado);
    EXPECT_NO_THROW(LeerJSONOrdenado(QByteArray(64, '[') + QByteArray(64, ']')));
    EXPECT_THROW(LeerJSONOrdenado(QByteArray("\"") + QByteArray(100, 'x') + "\"", 50), EJsonOrdenado);
    // A member twice keeps its first place and its last value.
    EXPECT_EQ(LeerJSONOrdenado(R"({"a":1,"b":2,"a":3})").Escribir(), QByteArray(R"({"a":3,"b":2})"));
}

TEST(JsonOrdenado, NumerosReales)
{
    // Whole values keep a decimal so that they still read as reals. The double 0.1 + 0.2 is
    // 0.30000000000000004: 17 significant digits would show the tail, while fewer than 14 would
    // spoil 123456789012.25.
    const struct
    {
        double valor;
        const char *texto;
    } casos[] = {{12, "12.0"}, {12.5, "12.5"}, {-181.5, "-181.5"}, {0, "0.0"}, {0.1 + 0.2, "0.3"}, {123456789012.25, "123456789012.25"},
                 {1e20, "1e+20"}};
    for (const auto &c : casos) EXPECT_EQ(NumeroRealJSON(c.valor).Escribir(), QByteArray(c.texto)) << c.texto;
    // JSON has no form for NaN, so it becomes null.
    EXPECT_EQ(NumeroRealJSON(std::nan("")).Escribir(), QByteArray("null"));
}
