#include "genew/rutinas/GenerutiConversiones.h"

#include "NucleoDePrueba.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(GenerutiConversiones, ConvertirTextoEnEntero)
{
    EXPECT_EQ(ConvertirTextoEnEntero("12"), 12);
    EXPECT_EQ(ConvertirTextoEnEntero("-12"), -12);
    EXPECT_EQ(ConvertirTextoEnEntero("12a"), 0);
    EXPECT_EQ(ConvertirTextoEnEntero("$1F"), 31);
    EXPECT_EQ(ConvertirTextoEnEntero(""), 0);
    EXPECT_EQ(ConvertirTextoEnEntero("1,5"), 0);
    EXPECT_EQ(ConvertirTextoEnEntero("99999999999"), 0);   // does not fit 32 bits
}

struct CasoReal {
    const char *texto;
    const char *opciones;
    double esperado;
};

class ConvertirTextoEnRealCasos : public ::testing::TestWithParam<CasoReal> {};

TEST_P(ConvertirTextoEnRealCasos, ConAjustesEspanoles)
{
    NucleoDePrueba nucleo;
    const CasoReal &c = GetParam();
    EXPECT_DOUBLE_EQ(
        ConvertirTextoEnReal(QString::fromUtf8(c.texto), QString::fromUtf8(c.opciones)),
        c.esperado)
        << c.texto << " " << c.opciones;
}

INSTANTIATE_TEST_SUITE_P(Generuti, ConvertirTextoEnRealCasos, ::testing::Values(
    CasoReal{"1.234,5", "", 1234.5},
    CasoReal{"1234,5", "", 1234.5},
    CasoReal{"1,234.5", "PuntoDecimal", 1234.5},
    CasoReal{"1234.5", "Open,PuntoDecimal", 1234.5},
    // The option's letter case counts: read the regional way, a point that does not group the
    // thousands by threes makes no number.
    CasoReal{"1234.5", "puntodecimal", 0},
    CasoReal{"12.345,5", "puntodecimal", 12345.5},
    CasoReal{"4.30", "", 0},
    CasoReal{"1.2.3", "", 0},
    CasoReal{"-181,50", "", -181.5},
    CasoReal{"abc", "", 0},
    CasoReal{"abc", "PuntoDecimal", 0},
    CasoReal{"", "", 0},
    CasoReal{"-0,5", "", -0.5},
    CasoReal{"1,5E3", "", 1500}));

TEST(GenerutiConversiones, ConvertirTextoEnRealConPuntoDecimalBajoAjustesConPunto)
{
    NucleoDePrueba nucleo;
    FormatSettings = PuntoDecimalFormatSettings();
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal("1,234.5", "PuntoDecimal"), 1234.5);
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal("1,234.5", ""), 1234.5);
}

TEST(GenerutiConversiones, ConvertirTextoEnRealSimple)
{
    NucleoDePrueba nucleo;
    EXPECT_DOUBLE_EQ(ConvertirTextoEnRealSimple("05/03/2024"), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(ConvertirTextoEnRealSimple("05/03/2024 10:20:30"),
                     EncodeDateTime(2024, 3, 5, 10, 20, 30, 0));
    EXPECT_DOUBLE_EQ(ConvertirTextoEnRealSimple("10:20"), EncodeTime(10, 20, 0, 0));
    EXPECT_EQ(ConvertirTextoEnRealSimple("31/02/2024"), 0);
    EXPECT_EQ(ConvertirTextoEnRealSimple("mañana"), 0);
    EXPECT_EQ(ConvertirTextoEnRealSimple(""), 0);
}

struct CasoLiteral {
    Variant valor;
    const char *opciones;
    const char *esperado;
};

class ConvertirVariantEnTextoCasos : public ::testing::TestWithParam<CasoLiteral> {};

TEST_P(ConvertirVariantEnTextoCasos, EscribeElLiteralSQL)
{
    NucleoDePrueba nucleo;
    const CasoLiteral &c = GetParam();
    EXPECT_EQ(ConvertirVariantEnTexto(c.valor, QString::fromUtf8(c.opciones)),
              QString::fromUtf8(c.esperado))
        << c.valor.debugText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Generuti, ConvertirVariantEnTextoCasos, ::testing::Values(
    CasoLiteral{Variant(3.5), "", "'3.500000'"},
    CasoLiteral{Variant(3.5), "Desentrecomillar", "3.500000"},
    CasoLiteral{Variant(1234.5), "", "'1234.500000'"},  // no thousands separators
    CasoLiteral{Variant::fromCurrency(12.3456), "", "'12.345600'"},
    CasoLiteral{Variant(7), "", "'7'"},
    CasoLiteral{Variant::fromSmallInt(-3), "", "'-3'"},
    CasoLiteral{Variant(qint64(5000000000)), "", "'5000000000'"},
    CasoLiteral{Variant("abc"), "", "'abc'"},
    CasoLiteral{Variant("O'Brien"), "", "'O''Brien'"},  // quotes inside are doubled
    CasoLiteral{Variant("O'Brien"), "Desentrecomillar", "O'Brien"},
    CasoLiteral{Variant::null(), "", "''"},
    CasoLiteral{Variant::null(), "Desentrecomillar", ""},
    CasoLiteral{Variant(), "", "''"},
    CasoLiteral{Variant::fromArray({Variant(1)}), "", "''"},
    CasoLiteral{Variant(true), "Desentrecomillar", "True"},
    CasoLiteral{Variant(3.5), "desentrecomillar", "'3.500000'"}));

TEST(GenerutiConversiones, ConvertirVariantEnTextoDeFechas)
{
    NucleoDePrueba nucleo;
    const Variant fecha = Variant::fromDateTime(EncodeDateTime(2024, 3, 5, 10, 20, 30, 0));
    EXPECT_EQ(ConvertirVariantEnTexto(fecha, ""), "'03/05/2024 10:20:30'");
    EXPECT_EQ(ConvertirVariantEnTexto(Variant::fromDateTime(0), ""), "'12/30/1899 00:00:00'");

    // Regional separators never reach SQL text.
    FormatSettings.DateSeparator = u'-';
    FormatSettings.TimeSeparator = u'.';
    EXPECT_EQ(ConvertirVariantEnTexto(fecha, ""), "'03/05/2024 10:20:30'");

    nucleo.valores["FormatoFechaSQL"] = "dd/mm/yyyy";
    EXPECT_EQ(ConvertirVariantEnTexto(fecha, "Desentrecomillar"), "05/03/2024 10:20:30");
    EXPECT_EQ(ConvertirVariantEnTexto(Variant::fromDateTime(0), ""), "'30/12/1899 00:00:00'");
    nucleo.valores["FechaCeroSQL"] = "30/12/1899 00:00:00";
    EXPECT_EQ(ConvertirVariantEnTexto(Variant::fromDateTime(0), ""), "'30/12/1899 00:00:00'");
}

TEST(GenerutiConversiones, ConvertirVariantEnTextoDeNumerosConAjustesConPunto)
{
    NucleoDePrueba nucleo;
    FormatSettings = PuntoDecimalFormatSettings();
    EXPECT_EQ(ConvertirVariantEnTexto(Variant(1234.5), ""), "'1234.500000'");
}

TEST(GenerutiConversiones, ConvertirVariantEnReal)
{
    NucleoDePrueba nucleo;
    EXPECT_DOUBLE_EQ(ConvertirVariantEnReal(Variant(2.5)), 2.5);
    EXPECT_DOUBLE_EQ(ConvertirVariantEnReal(Variant(7)), 7);
    EXPECT_DOUBLE_EQ(ConvertirVariantEnReal(Variant("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(ConvertirVariantEnReal(Variant("abc")), 0);
    EXPECT_DOUBLE_EQ(ConvertirVariantEnReal(Variant::null()), 0);
    EXPECT_DOUBLE_EQ(ConvertirVariantEnReal(Variant()), 0);
    EXPECT_DOUBLE_EQ(ConvertirVariantEnReal(Variant::fromArray({Variant(4.5), Variant(1)})), 4.5);
    EXPECT_DOUBLE_EQ(ConvertirVariantEnReal(Variant::fromArray({})), 0);
    EXPECT_DOUBLE_EQ(ConvertirVariantEnReal(Variant::fromDateTime(45356.25)), 45356.25);
}

TEST(GenerutiConversiones, ConvertirVariantEnCadena)
{
    NucleoDePrueba nucleo;
    EXPECT_EQ(ConvertirVariantEnCadena(Variant::fromByte(5)), "");
    EXPECT_EQ(ConvertirVariantEnCadena(Variant(5)), "5");
    EXPECT_EQ(ConvertirVariantEnCadena(Variant("texto")), "texto");
    EXPECT_EQ(ConvertirVariantEnCadena(Variant(2.5)), "2,5");
    EXPECT_EQ(ConvertirVariantEnCadena(Variant::null()), "");
    EXPECT_EQ(ConvertirVariantEnCadena(Variant::fromArray({Variant("a"), Variant("b")})), "a");
    EXPECT_EQ(ConvertirVariantEnCadena(Variant::fromArray({})), "");
}

TEST(GenerutiConversiones, ConvertirVariantEnEntero)
{
    NucleoDePrueba nucleo;
    EXPECT_EQ(ConvertirVariantEnEntero(Variant(42)), 42);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant("12")), 12);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant("12x")), 0);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant("2,5")), 0);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant(2.5)), 2);    // a half to the even neighbour
    EXPECT_EQ(ConvertirVariantEnEntero(Variant(3.5)), 4);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant(-2.5)), -2);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant(2.6)), 3);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant(1e12)), 0);   // does not fit
    EXPECT_EQ(ConvertirVariantEnEntero(Variant(std::numeric_limits<double>::quiet_NaN())), 0);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant::null()), 0);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant::fromArray({Variant("7"), Variant(1)})), 7);
    EXPECT_EQ(ConvertirVariantEnEntero(Variant::fromArray({Variant(2.5)})), 0); // "2,5" as text
    EXPECT_EQ(ConvertirVariantEnEntero(Variant::fromArray({})), 0);
}

TEST(GenerutiConversiones, ConvertirBooleanoEnSiNo)
{
    EXPECT_EQ(ConvertirBooleanoEnSiNo(true), "SI");
    EXPECT_EQ(ConvertirBooleanoEnSiNo(false), "NO");
}

TEST(GenerutiConversiones, ConvertirMemoEnArray)
{
    const Variant dos = ConvertirMemoEnArray("uno\r\ndos\r\n");
    ASSERT_TRUE(dos.isArray());
    ASSERT_EQ(dos.count(), 2);
    EXPECT_EQ(dos[0].toString(), "uno");
    EXPECT_EQ(dos[1].toString(), "dos");
    EXPECT_TRUE(dos[0].isText());

    const Variant sinFinal = ConvertirMemoEnArray("uno\r\n\r\ntres");
    ASSERT_EQ(sinFinal.count(), 3);
    EXPECT_EQ(sinFinal[1].toString(), "");
    EXPECT_EQ(sinFinal[2].toString(), "tres");

    EXPECT_TRUE(ConvertirMemoEnArray("").isNull());
    EXPECT_TRUE(ConvertirMemoEnArray("(Memo)").isNull());

    const Variant vacio = ConvertirMemoEnArray("\r\n");
    ASSERT_EQ(vacio.count(), 1);
    EXPECT_EQ(vacio[0].toString(), "");

    const Variant soloLF = ConvertirMemoEnArray("a\nb\n");
    ASSERT_EQ(soloLF.count(), 3);   // only CR LF ends the memo without an extra element
    EXPECT_EQ(soloLF[2].toString(), "");

    // A line's own "|" and a line reading "finmemo" are kept as they are.
    const Variant raros = ConvertirMemoEnArray("a|b\r\nfinmemo\r\nc");
    ASSERT_EQ(raros.count(), 3);
    EXPECT_EQ(raros[0].toString(), "a|b");
    EXPECT_EQ(raros[1].toString(), "finmemo");
    EXPECT_EQ(raros[2].toString(), "c");
}

} // namespace
