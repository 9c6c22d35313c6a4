#include "genew/rutinas/GenerutiRedondeo.h"

#include "NucleoDePrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CasoEntero {
    long double valor;
    long double esperado;
};

class RedondearEnteroCasos : public ::testing::TestWithParam<CasoEntero> {};

TEST_P(RedondearEnteroCasos, MitadesLejosDeCeroConSesgo)
{
    const CasoEntero &c = GetParam();
    EXPECT_EQ(RedondearEntero(c.valor), c.esperado) << static_cast<double>(c.valor);
}

INSTANTIATE_TEST_SUITE_P(Generuti, RedondearEnteroCasos, ::testing::Values(
    CasoEntero{0.49999995L, 1},   // the bias lifts it over one half
    CasoEntero{0.4999998L, 0},
    CasoEntero{2.49999995L, 3},
    CasoEntero{2.4999998L, 2},
    CasoEntero{2.5L, 3},
    CasoEntero{-2.5L, -3},
    CasoEntero{-0.5L, -1},
    CasoEntero{-0.4999998L, 0},
    CasoEntero{0, 0},
    CasoEntero{7.0L, 7},
    CasoEntero{-7.6L, -8},
    CasoEntero{1e20L, 1e20L},     // beyond 64-bit integers: integer part and fraction
    CasoEntero{-1e20L, -1e20L},
    CasoEntero{9223372036854775807.5L, 9223372036854775807.0L})); // exactly one half stays down

TEST(GenerutiRedondeo, RedondearEnteroDeValoresNoFinitos)
{
    EXPECT_TRUE(std::isnan(RedondearEntero(std::numeric_limits<long double>::quiet_NaN())));
    EXPECT_EQ(RedondearEntero(std::numeric_limits<long double>::infinity()),
              std::numeric_limits<long double>::infinity());
    EXPECT_EQ(RedondearEntero(-std::numeric_limits<long double>::infinity()),
              -std::numeric_limits<long double>::infinity());
}

struct CasoDecimales {
    int decimales;
    double valor; // held as a double, as amounts are
    double esperado;
};

class RedondearDecimalesCasos : public ::testing::TestWithParam<CasoDecimales> {};

TEST_P(RedondearDecimalesCasos, DaElValorEsperado)
{
    const CasoDecimales &c = GetParam();
    EXPECT_EQ(RedondearDecimales(c.decimales, c.valor), c.esperado)
        << c.decimales << " decimals of " << c.valor;
}

INSTANTIATE_TEST_SUITE_P(Generuti, RedondearDecimalesCasos, ::testing::Values(
    // The double 1.005 is slightly below 1.005: the bias still rounds it up.
    CasoDecimales{2, 1.005, 1.01},
    CasoDecimales{2, -1.005, -1.01},
    CasoDecimales{2, 2.675, 2.68},
    CasoDecimales{2, 1.004, 1.0},
    CasoDecimales{2, 0.125, 0.13},
    CasoDecimales{3, 1.0005, 1.001},
    CasoDecimales{1, 0.05, 0.1},
    CasoDecimales{0, 2.5, 3},
    CasoDecimales{-2, 1234.5, 1235},     // fewer than one decimal: a whole number, not tens
    CasoDecimales{4, 3.14159265, 3.1416},
    CasoDecimales{2, 1e300, 1e300},      // the scaled value stays finite in extended precision
    CasoDecimales{6, 0.0, 0.0}));

TEST(GenerutiRedondeo, RedondearDecimalesDesbordadoDevuelveElValor)
{
    // 1e300 scaled by 10^5000 overflows even extended precision.
    EXPECT_EQ(RedondearDecimales(5000, 1e300), 1e300);
    EXPECT_EQ(RedondearDecimales(5000, 0.0), 0.0);
    const double infinito = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RedondearDecimales(2, infinito), infinito);
    EXPECT_TRUE(std::isnan(RedondearDecimales(2, std::numeric_limits<double>::quiet_NaN())));
}

TEST(GenerutiRedondeo, RedondearAMultiplo)
{
    EXPECT_EQ(RedondearAMultiplo(7, 5), 5);
    EXPECT_EQ(RedondearAMultiplo(7.5L, 5), 10);
    EXPECT_EQ(RedondearAMultiplo(7.5L, 0), 7.5L);
    EXPECT_EQ(RedondearAMultiplo(-7.5L, 5), -10);
    EXPECT_EQ(RedondearAMultiplo(7.5L, -5), 10);   // a negative step works the same way
    EXPECT_EQ(RedondearAMultiplo(12, 0.25L), 12);
    EXPECT_EQ(RedondearAMultiplo(1.13L, 0.25L), 1.25L);
}

TEST(GenerutiRedondeo, EsCero)
{
    EXPECT_TRUE(EsCero(0));
    EXPECT_TRUE(EsCero(0.000009999));
    EXPECT_TRUE(EsCero(-0.000005));
    EXPECT_FALSE(EsCero(0.00001));   // the double lies just above the extended tolerance
    EXPECT_FALSE(EsCero(-0.00001));
    EXPECT_FALSE(EsCero(0.0000101));
    EXPECT_FALSE(EsCero(1));
    EXPECT_FALSE(EsCero(std::numeric_limits<double>::quiet_NaN()));
}

TEST(GenerutiRedondeo, SustituirValorNoFinito)
{
    EXPECT_EQ(SustituirValorNoFinito(3.5, 9), 3.5);
    EXPECT_EQ(SustituirValorNoFinito(-0.0, 9), 0.0);
    EXPECT_EQ(SustituirValorNoFinito(std::numeric_limits<double>::denorm_min(), 9),
              std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(SustituirValorNoFinito(std::numeric_limits<double>::infinity(), 9), 9);
    EXPECT_EQ(SustituirValorNoFinito(-std::numeric_limits<double>::infinity(), 9), 9);
    EXPECT_EQ(SustituirValorNoFinito(std::numeric_limits<double>::quiet_NaN(), 9), 9);
}

TEST(GenerutiRedondeo, FormatearNumeroConLasPlantillasDelNucleo)
{
    NucleoDePrueba nucleo;
    nucleo.valores["PlantillasNumericas[0]"] = "#,###.##";
    nucleo.valores["PlantillasNumericas[1]"] = "#,##0.000";
    nucleo.valores["PlantillasNumericas[2]"] = "0";
    EXPECT_EQ(FormatearNumero(0, 1234.5L), "1.234,5");
    EXPECT_EQ(FormatearNumero(0, 1234567.891L), "1.234.567,89");
    EXPECT_EQ(FormatearNumero(1, 0.5L), "0,500");
    EXPECT_EQ(FormatearNumero(2, 2.5L), "3");
    EXPECT_EQ(FormatearNumero(2, -2.5L), "-3");
    // Not a finite number: written as 0 with the mask.
    EXPECT_EQ(FormatearNumero(0, std::numeric_limits<long double>::infinity()),
              FormatearNumero(0, 0));
    EXPECT_EQ(FormatearNumero(1, std::numeric_limits<long double>::quiet_NaN()), "0,000");
    // An empty mask ("Ninguna"): the general format.
    EXPECT_EQ(FormatearNumero(3, 1234.5L), "1234,5");
    EXPECT_EQ(FormatearNumero(3, 0.1L), "0,1");
}

TEST(GenerutiRedondeo, FormatearNumeroConPuntoDecimal)
{
    NucleoDePrueba nucleo;
    FormatSettings = PuntoDecimalFormatSettings();
    nucleo.valores["PlantillasNumericas[0]"] = "#,##0.00";
    EXPECT_EQ(FormatearNumero(0, 1234.5L), "1,234.50");
}

} // namespace
