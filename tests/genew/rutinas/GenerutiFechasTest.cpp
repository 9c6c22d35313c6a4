#include "genew/rutinas/GenerutiFechas.h"

#include "NucleoDePrueba.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TDateTime Fecha(int anio, int mes, int dia, int h = 0, int m = 0, int s = 0, int ms = 0)
{
    return EncodeDateTime(anio, mes, dia, h, m, s, ms);
}

TEST(GenerutiFechas, PartesDeUnaFecha)
{
    const TDateTime f = Fecha(2024, 3, 5, 9, 5, 30, 250);
    EXPECT_EQ(ObtenerAnio(f), 2024);
    EXPECT_EQ(ObtenerMes(f), 3);
    EXPECT_EQ(ObtenerDia(f), 5);
    EXPECT_EQ(ObtenerAnioCorto(f), 24);
    EXPECT_EQ(ObtenerAnioCorto(Fecha(2005, 1, 1)), 5);
    EXPECT_EQ(ObtenerAnioCorto(0), 99);   // day zero is 30/12/1899
    EXPECT_EQ(FormatearAnio(f), "2024");
    EXPECT_EQ(FormatearAnio(Fecha(987, 6, 1)), "0987");
    EXPECT_EQ(FormatearAnioCorto(Fecha(2005, 1, 1)), "05");
    EXPECT_EQ(FormatearAnioCorto(Fecha(987, 6, 1)), "87");
    EXPECT_EQ(FormatearMes(f), "03");
    EXPECT_EQ(FormatearDia(f), "05");
    EXPECT_EQ(FormatearHora(f), "09");
    EXPECT_EQ(FormatearMinuto(f), "05");
    EXPECT_EQ(FormatearSegundo(f), "30");
}

TEST(GenerutiFechas, AnioCortoDeUnAnioDeDosCifrasEsUnErrorDeConversion)
{
    EXPECT_THROW(ObtenerAnioCorto(Fecha(99, 1, 1)), EConvertError);
    EXPECT_THROW(ObtenerAnioCorto(Fecha(5, 1, 1)), EConvertError);
    EXPECT_EQ(ObtenerAnioCorto(Fecha(123, 1, 1)), 3);
}

TEST(GenerutiFechas, TextosDeFecha)
{
    const TDateTime f = Fecha(2024, 3, 5, 9, 5, 30);
    EXPECT_EQ(FormatearFecha("", f), "05-03-2024");
    EXPECT_EQ(FormatearFecha("/", f), "05/03/2024");
    EXPECT_EQ(FormatearFecha(" de ", f), "05 de 03 de 2024");
    EXPECT_EQ(FormatearFechaCompacta(f), "240305");
    EXPECT_EQ(FormatearHoraCompleta(f), "09:05:30");
    EXPECT_EQ(FormatearHoraCompleta(Fecha(2024, 3, 5)), "00:00:00");
    EXPECT_EQ(FormatearFechaLarga(f), "5 de Marzo de 2024");
    EXPECT_EQ(FormatearFechaLarga(Fecha(2023, 12, 31)), "31 de Diciembre de 2023");
    EXPECT_EQ(FormatearFecha("", 0), "30-12-1899");
}

TEST(GenerutiFechas, SoloFechaYSoloHora)
{
    const TDateTime f = Fecha(2024, 3, 5, 9, 5, 30, 250);
    EXPECT_EQ(ObtenerSoloFecha(f), Fecha(2024, 3, 5));
    EXPECT_DOUBLE_EQ(ObtenerSoloHora(f), EncodeTime(9, 5, 30, 250));
    EXPECT_EQ(ObtenerSoloHora(Fecha(2024, 3, 5)), 0);
}

TEST(GenerutiFechas, PrincipioYFinDeMes)
{
    EXPECT_EQ(ObtenerPrimerDiaMes(Fecha(2024, 3, 5, 10, 0, 0)), Fecha(2024, 3, 1));
    for (int dia : {1, 14, 28})
        EXPECT_EQ(ObtenerUltimoDiaMes(Fecha(2023, 2, dia)), 28);
    EXPECT_EQ(ObtenerUltimoDiaMes(Fecha(2024, 2, 10)), 29);
    EXPECT_EQ(ObtenerUltimoDiaMes(Fecha(2024, 12, 1)), 31);
    EXPECT_EQ(ObtenerUltimoDiaMes(Fecha(2024, 4, 30)), 30);
    EXPECT_EQ(ObtenerFinDeMes(Fecha(2024, 2, 10, 23, 59, 0)), Fecha(2024, 2, 29));
    EXPECT_EQ(ObtenerFinDeMes(Fecha(1900, 2, 1)), Fecha(1900, 2, 28)); // 1900 is not leap
}

TEST(GenerutiFechas, SumarMeses)
{
    EXPECT_EQ(SumarMeses(1, Fecha(2024, 1, 31)), Fecha(2024, 2, 29));
    EXPECT_EQ(SumarMeses(1, Fecha(2023, 1, 31)), Fecha(2023, 2, 28));
    EXPECT_EQ(SumarMeses(-1, Fecha(2024, 3, 31)), Fecha(2024, 2, 29));
    EXPECT_EQ(SumarMeses(12, Fecha(2024, 5, 15)), Fecha(2025, 5, 15));
    EXPECT_EQ(SumarMeses(-13, Fecha(2024, 1, 15)), Fecha(2022, 12, 15));
    EXPECT_DOUBLE_EQ(SumarMeses(1, Fecha(2024, 1, 31, 12, 0, 0)), Fecha(2024, 2, 29, 12, 0, 0));
    EXPECT_THROW(SumarMeses(1, Fecha(9999, 12, 1)), EConvertError);
}

TEST(GenerutiFechas, SumarAnios)
{
    EXPECT_EQ(SumarAnios(1, Fecha(2024, 2, 29)), Fecha(2025, 2, 28));
    EXPECT_EQ(SumarAnios(4, Fecha(2024, 2, 29)), Fecha(2028, 2, 29));
    EXPECT_EQ(SumarAnios(-1, Fecha(2024, 2, 29)), Fecha(2023, 2, 28));
    EXPECT_EQ(SumarAnios(1, Fecha(2023, 2, 28)), Fecha(2024, 2, 28));
    EXPECT_EQ(SumarAnios(100, Fecha(2000, 2, 29)), Fecha(2100, 2, 28));
    EXPECT_EQ(SumarAnios(1, Fecha(2024, 3, 5, 18, 30, 0)), Fecha(2025, 3, 5)); // time dropped
    EXPECT_THROW(SumarAnios(1, Fecha(9999, 1, 1)), EConvertError);
    EXPECT_THROW(SumarAnios(-2024, Fecha(2024, 1, 1)), EConvertError);
    EXPECT_THROW(SumarAnios(std::numeric_limits<int>::max(), Fecha(2024, 1, 1)), EConvertError);
}

TEST(GenerutiFechas, HorasDecimales)
{
    EXPECT_DOUBLE_EQ(ConvertirHoraEnDecimal(Fecha(2024, 3, 5, 8, 30, 0)), 8.5);
    EXPECT_DOUBLE_EQ(ConvertirHoraEnDecimal(EncodeTime(1, 15, 36, 900)), 1.26);
    EXPECT_DOUBLE_EQ(ConvertirHorasMinutosEnDecimal(8.30), 8.5);
    EXPECT_DOUBLE_EQ(ConvertirHorasMinutosEnDecimal(7.45), 7.75);
    EXPECT_DOUBLE_EQ(ConvertirHorasMinutosEnDecimal(10), 10);
    EXPECT_DOUBLE_EQ(ConvertirHorasMinutosEnDecimal(-1.30), -1.5);
}

struct CasoDecimalEnHora {
    double horas;
    int h, m, s;
};

class ConvertirDecimalEnHoraCasos : public ::testing::TestWithParam<CasoDecimalEnHora> {};

TEST_P(ConvertirDecimalEnHoraCasos, LeeHorasMinutosYSegundos)
{
    const CasoDecimalEnHora &c = GetParam();
    const TDateTime esperado = (c.h < 0) ? 0 : EncodeTime(c.h, c.m, c.s, 0);
    EXPECT_DOUBLE_EQ(ConvertirDecimalEnHora(c.horas), esperado) << c.horas;
}

INSTANTIATE_TEST_SUITE_P(Generuti, ConvertirDecimalEnHoraCasos, ::testing::Values(
    CasoDecimalEnHora{8.5, 8, 30, 0},
    CasoDecimalEnHora{8.7550, 8, 45, 30},     // third and fourth decimals: hundredths of a minute
    CasoDecimalEnHora{0, 0, 0, 0},
    CasoDecimalEnHora{23.9999, 23, 59, 59},
    CasoDecimalEnHora{12.25, 12, 15, 0},
    CasoDecimalEnHora{25, -1, 0, 0},          // not a time of day: 0
    CasoDecimalEnHora{24, -1, 0, 0},
    CasoDecimalEnHora{100, -1, 0, 0},
    CasoDecimalEnHora{-1, -1, 0, 0},
    CasoDecimalEnHora{std::numeric_limits<double>::quiet_NaN(), -1, 0, 0},
    CasoDecimalEnHora{std::numeric_limits<double>::infinity(), -1, 0, 0}));

TEST(GenerutiFechas, AniosYBisiestos)
{
    EXPECT_EQ(CompletarAnio(49), 2049);
    EXPECT_EQ(CompletarAnio(50), 1950);
    EXPECT_EQ(CompletarAnio(0), 2000);
    EXPECT_EQ(CompletarAnio(99), 1999);
    EXPECT_EQ(CompletarAnio(100), 100);
    EXPECT_EQ(CompletarAnio(1999), 1999);
    EXPECT_TRUE(EsBisiesto(2024));
    EXPECT_TRUE(EsBisiesto(2000));
    EXPECT_FALSE(EsBisiesto(1900));
    EXPECT_FALSE(EsBisiesto(2023));
}

TEST(GenerutiFechas, NombresDeMesesYDias)
{
    const char *const meses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                 "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(ObtenerNombreMes(m), QString::fromUtf8(meses[m - 1]));
    EXPECT_EQ(ObtenerNombreMes(0), "");
    EXPECT_EQ(ObtenerNombreMes(13), "");
    EXPECT_EQ(ObtenerNombreMes(-1), "");
    const char *const dias[] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado",
                                "Domingo"};
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(ObtenerNombreDiaSemana(d), QString::fromUtf8(dias[d - 1]));
    EXPECT_EQ(ObtenerNombreDiaSemana(0), "");
    EXPECT_EQ(ObtenerNombreDiaSemana(8), "");
}

struct CasoTextoFecha {
    const char *texto;
    int anio, mes, dia; // anio 0: the result is 0
};

class ConvertirTextoEnFechaCasos : public ::testing::TestWithParam<CasoTextoFecha> {};

TEST_P(ConvertirTextoEnFechaCasos, LeeLaFechaSinAvisar)
{
    NucleoDePrueba nucleo;
    const CasoTextoFecha &c = GetParam();
    const TDateTime esperado = c.anio == 0 ? 0 : Fecha(c.anio, c.mes, c.dia);
    EXPECT_EQ(ConvertirTextoEnFecha(QString::fromUtf8(c.texto)), esperado) << c.texto;
    EXPECT_TRUE(nucleo.dialogos.isEmpty()) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(Generuti, ConvertirTextoEnFechaCasos, ::testing::Values(
    CasoTextoFecha{"20240305", 2024, 3, 5},
    CasoTextoFecha{"240305", 2024, 3, 5},
    CasoTextoFecha{"490101", 2049, 1, 1},
    CasoTextoFecha{"500101", 1950, 1, 1},
    CasoTextoFecha{"40305", 2004, 3, 5},
    CasoTextoFecha{"2024030512", 2024, 3, 5},  // longer: its first eight characters
    CasoTextoFecha{"20240229", 2024, 2, 29},
    CasoTextoFecha{"20241305", 0, 0, 0},       // month 13
    CasoTextoFecha{"20230229", 0, 0, 0},
    CasoTextoFecha{"20240300", 0, 0, 0},
    CasoTextoFecha{"XXXX0305", 0, 0, 0},       // no year: year 0 cannot be built
    CasoTextoFecha{"XX0305", 2000, 3, 5},      // an unreadable short year counts 0
    CasoTextoFecha{"X0305", 2000, 3, 5},
    CasoTextoFecha{"2024AB05", 0, 0, 0},
    CasoTextoFecha{"240399", 0, 0, 0}));

TEST(GenerutiFechas, ConvertirTextoEnFechaDeLongitudIncorrectaAvisa)
{
    NucleoDePrueba nucleo;
    EXPECT_EQ(ConvertirTextoEnFecha("2403"), 0);
    EXPECT_EQ(nucleo.dialogos, QStringList{"A|El formato de la fecha 2403 es incorrecto"});
    nucleo.dialogos.clear();
    EXPECT_EQ(ConvertirTextoEnFecha("2024035"), 0);
    EXPECT_EQ(ConvertirTextoEnFecha(""), 0);
    EXPECT_EQ(nucleo.dialogos.size(), 2);

    // Silently the warning is collected.
    nucleo.grado = "Silenciosa";
    nucleo.dialogos.clear();
    EXPECT_EQ(ConvertirTextoEnFecha("1"), 0);
    EXPECT_TRUE(nucleo.dialogos.isEmpty());
    EXPECT_EQ(nucleo.coleccion, "\r\nEl formato de la fecha 1 es incorrecto");
}

} // namespace

namespace {

// Values no date can hold: every routine answers or raises the conversion error, nothing else.
TEST(GenerutiFechas, ValoresFueraDeRangoNoRompenNada)
{
    NucleoDePrueba nucleo;
    const double valores[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e300, -1e300,
                              3000000.0, -700000.0};
    for (double v : valores) {
        try {
            ObtenerAnio(v);
            ObtenerMes(v);
            ObtenerDia(v);
            FormatearFecha("/", v);
            FormatearFechaCompacta(v);
            FormatearHoraCompleta(v);
            FormatearFechaLarga(v);
            ObtenerSoloFecha(v);
            ObtenerUltimoDiaMes(v);
            ConvertirHoraEnDecimal(v);
            ConvertirHorasMinutosEnDecimal(v);
        } catch (...) {
            ADD_FAILURE() << "raised for " << v;
        }
        for (auto rutina : {+[](double x) { return ObtenerSoloHora(x); },
                            +[](double x) { return ObtenerPrimerDiaMes(x); },
                            +[](double x) { return ObtenerFinDeMes(x); },
                            +[](double x) { return SumarMeses(1, x); },
                            +[](double x) { return SumarAnios(1, x); },
                            +[](double x) { return double(ObtenerAnioCorto(x)); }}) {
            try {
                rutina(v);
            } catch (const EConvertError &) {
            }
        }
    }
}

} // namespace
