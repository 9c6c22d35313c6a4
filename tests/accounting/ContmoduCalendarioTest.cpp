// The chart of accounts' group test and the fiscal calendar of the accounting data module, with
// a fiscal year from January and one from July.
#include "ContabilidadPrueba.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

namespace {

class Calendario : public Contabilidad
{
protected:
    // Dates are compared as text, which drops the time of day and makes a failure readable.
    static QString Dia(TDateTime fecha) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), fecha); }
};

TEST_F(Calendario, MesesRealesYRelativos)
{
    struct Caso
    {
        // With a start month of 1 to 12, real = (mesInicio + relativo - 2) mod 12 + 1. For 7 and 7
        // that is 12 mod 12 + 1 = 1, so January is the seventh month of a year begun in July.
        int mesInicio, relativo, real;
    };
    // 0 reads as January; with July the thirteenth month is July again.
    const Caso casos[] = {{0, 3, 3}, {1, 12, 12}, {7, 1, 7}, {7, 6, 12}, {7, 7, 1}, {7, 12, 6}, {7, 13, 7}, {12, 2, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.mesInicio << ": " << c.relativo);
        Parametros(QStringLiteral("MesInicioEjercicio = %1").arg(c.mesInicio));
        EXPECT_EQ(MDContabilidad->GetMesReal(c.relativo), c.real);
        // Month 13 falls on the same real month as month 1, so the way back is defined for 1 to 12
        // alone: from a July start, real month 7 gives 1, not 13.
        if (c.relativo <= 12) {
            EXPECT_EQ(MDContabilidad->GetMesRelativo(c.real), c.relativo);
        }
    }
}

TEST_F(Calendario, FechasDeUnEjercicioQueEmpiezaEnJulio)
{
    Parametros(QStringLiteral("MesInicioEjercicio = 7"));
    TMDContabilidad &m = *MDContabilidad;
    TDateTime desde = 0, hasta = 0;
    // Month 8 of fiscal year 2024 falls in the next calendar year, February 2025. The end is that
    // month's real last day, 28 here and 29 for fiscal year 2023 below.
    m.GetDesdeHastaFechaReal(2024, 8, 8, desde, hasta);
    EXPECT_EQ(Dia(desde), "01/02/2025");
    EXPECT_EQ(Dia(hasta), "28/02/2025");
    m.GetDesdeHastaFechaReal(2024, 1, 12, desde, hasta);
    EXPECT_EQ(Dia(desde), "01/07/2024");
    EXPECT_EQ(Dia(hasta), "30/06/2025");
    EXPECT_EQ(Dia(m.GetFechaReal(2024, 6, QStringLiteral("Desde"))), "01/12/2024");
    EXPECT_EQ(Dia(m.GetFechaReal(2024, 6, QStringLiteral("Hasta"))), "31/12/2024");
    // The word for the end of the month is accepted in lower case too.
    EXPECT_EQ(Dia(m.GetFechaReal(2023, 8, QStringLiteral("hasta"))), "29/02/2024");
    EXPECT_EQ(Dia(m.GetFechaInicioEjercicio(2024)), "01/07/2024");
    EXPECT_EQ(Dia(m.GetFechaFinEjercicio(2024)), "30/06/2025");
    // By a date: the fiscal year of 15/3/2025 began on 1/7/2024; 1/7/2025 begins the next.
    EXPECT_EQ(Dia(m.GetFechaInicioEjercicio(EncodeDate(2025, 3, 15) + 0.75)), "01/07/2024");
    EXPECT_EQ(Dia(m.GetFechaFinEjercicio(EncodeDate(2025, 3, 15))), "30/06/2025");
    EXPECT_EQ(Dia(m.GetFechaInicioEjercicio(EncodeDate(2025, 7, 1))), "01/07/2025");
    // The last day still belongs to the year that ends on it; the new one starts on the day after.
    EXPECT_EQ(Dia(m.GetFechaFinEjercicio(EncodeDate(2025, 6, 30))), "30/06/2025");
    // The server's fiscal year agrees.
    EXPECT_EQ(m.GetEjercicio(EncodeDate(2025, 3, 15)), 2024);
}

TEST_F(Calendario, FechasDeUnEjercicioNatural)
{
    // 0 and 1 must give the same calendar, the natural year, so every check runs for both.
    for (int mes : {0, 1}) {
        SCOPED_TRACE(mes);
        Parametros(QStringLiteral("MesInicioEjercicio = %1").arg(mes));
        TMDContabilidad &m = *MDContabilidad;
        for (int r = 1; r <= 12; ++r) EXPECT_EQ(m.GetMesReal(r), r);
        EXPECT_EQ(Dia(m.GetFechaInicioEjercicio(2024)), "01/01/2024");
        EXPECT_EQ(Dia(m.GetFechaFinEjercicio(2024)), "31/12/2024");
        EXPECT_EQ(Dia(m.GetFechaReal(2024, 12, QStringLiteral("Hasta"))), "31/12/2024");
        EXPECT_EQ(Dia(m.GetFechaReal(2024, 2, QStringLiteral("Desde"))), "01/02/2024");
        EXPECT_EQ(Dia(m.GetFechaInicioEjercicio(EncodeDate(2024, 12, 31))), "01/01/2024");
        EXPECT_EQ(Dia(m.GetFechaFinEjercicio(EncodeDate(2024, 1, 1))), "31/12/2024");
    }
}

TEST_F(Calendario, GruposPorLosDigitosDeLasCuentas)
{
    Parametros(QStringLiteral("DigitosCuentas = 10"));
    // A code is a group while it is shorter than the ten digits of a full account. Length decides,
    // not content: a quote counts as a character, and the empty code is a group.
    EXPECT_TRUE(MDContabilidad->EsGrupo(QStringLiteral("430")));
    EXPECT_TRUE(MDContabilidad->EsGrupo(QStringLiteral("43'0")));
    EXPECT_TRUE(MDContabilidad->EsGrupo(QString()));
    EXPECT_FALSE(MDContabilidad->EsGrupo(QStringLiteral("4300000001")));
    EXPECT_FALSE(MDContabilidad->EsGrupo(QStringLiteral("43000000011")));
}

TEST(ObtenerTrimestre, DeCadaMes)
{
    const int esperado[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(ObtenerTrimestre(EncodeDate(2024, mes, 15)), esperado[mes - 1]) << mes;
    // The fraction is the time of day, about 23:45, so the last hours of 31 March must stay in the
    // first quarter.
    EXPECT_EQ(ObtenerTrimestre(EncodeDate(2024, 3, 31) + 0.99), 1);
    EXPECT_EQ(ObtenerTrimestre(EncodeDate(2024, 10, 1)), 4);
}

} // namespace
