// Working time against a company calendar: the shift's hours and schedule of a calendar day,
// and a span of days and times fitted to the bands of each day's schedule.
#include "HorariosPrueba.h"

namespace {

class HorasCalendario : public HorariosMotores
{
protected:
    const TDateTime lunes = EncodeDate(2025, 3, 3);
    void SetUp() override
    {
        HorariosMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Horario(1, "Fijo", "Normal", H(8), H(13), H(15), H(18), "", 8.25);
        Horario(2, "Fijo", "Normal", H(8), H(13), H(15), H(18), "", 8.25, H(10), H(10, 30));
        Horario(3, "Fijo", "Normal", H(6), H(14), 0, 0, "", 7.5);
        Horario(4, "Fijo", "Normal", H(14), H(22), 0, 0, "", 7.5);
        Horario(5, "Automatico", "Normal", H(6), H(14), 0, 0, "3,4", 8);
        Horario(6, "Fijo", "Nocturno", H(22), H(6), 0, 0, "", 8);
        for (int d = 0; d < 3; ++d) {
            Dia(calendario.get(), "Codigo", 1, lunes + d, 1);
            Dia(calendario.get(), "Codigo", 2, lunes + d, 2);
            Dia(calendario.get(), "Codigo", 3, lunes + d, 5);
            Dia(calendario.get(), "Codigo", 4, lunes + d, 6);
        }
    }
    double Tiempo(int calendario, TDateTime hi, TDateTime hf, int dias = 0)
    {
        return MDPresencia->CalculaTiempoCalendario(calendario, lunes, hi, lunes + dias, hf);
    }
};

KRM_ON_EVERY_ENGINE(HorasCalendario);

TEST_P(HorasCalendario, ElTurnoYElHorarioDelDia)
{
    EXPECT_DOUBLE_EQ(MDPresencia->HorasPorTurnoCalendario(1, lunes), 8.25);
    EXPECT_DOUBLE_EQ(MDPresencia->HorasPorTurnoCalendario(1, lunes + 10), 0); // no calendar day
    EXPECT_DOUBLE_EQ(MDPresencia->HorasPorTurnoCalendario(9, lunes), 0);
    EXPECT_EQ(MDPresencia->CalculaNumeroHorarioCalendario(1, lunes, H(9), H(12)), 1);
    EXPECT_EQ(MDPresencia->CalculaNumeroHorarioCalendario(3, lunes, 0, 0), 3); // the group's first
    EXPECT_EQ(MDPresencia->CalculaNumeroHorarioCalendario(3, lunes, H(14), H(21)), 4);
    EXPECT_EQ(MDPresencia->CalculaNumeroHorarioCalendario(1, lunes + 10, H(9), H(12)), 0);
}

TEST_P(HorasCalendario, UnTramoDeUnDiaAjustadoALasBandas)
{
    const struct
    {
        const char *caso;
        int calendario;
        TDateTime hi, hf;
        double esperado;
    } casos[] = {
        {"inside a band", 1, H(9), H(12), 3},
        {"over both bands", 1, H(7), H(16), 6},
        {"between the bands", 1, H(13, 30), H(14, 30), 1},
        {"before the first band", 1, H(6), H(7, 30), 1.5},
        {"after the last band", 1, H(18, 30), H(20), 1.5},
        {"the stop is deducted", 2, H(9), H(12), 2.5},
        {"a start after the end", 1, H(12), H(9), 0},
        {"a day with no schedule", 9, H(9), H(12, 15), 3.25},
        {"night: into the evening band", 4, H(20), H(23), 1},
        {"night: inside the morning band", 4, H(1), H(5), 4},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_NEAR(Tiempo(c.calendario, c.hi, c.hf), c.esperado, 1e-9);
    }
    Parametros(QStringLiteral("AjusteTiempoAHorario = 'NO'"));
    EXPECT_NEAR(Tiempo(2, H(7), H(16)), 9 - 0.5, 1e-9);
    EXPECT_NEAR(Tiempo(1, H(7), H(16)), 9, 1e-9);
}

TEST_P(HorasCalendario, UnTramoDeVariosDias)
{
    // Monday from 10:00 to the end of its bands, Tuesday's shift, Wednesday up to 12:00.
    EXPECT_NEAR(Tiempo(1, H(10), H(12), 2), (3 + 3) + 8.25 + 4, 1e-9);
    EXPECT_NEAR(MDPresencia->CalculaTiempoCalendario(1, lunes + 1, H(8), lunes, H(9)), 0, 1e-9);
    // Monday's rest carries the stop of its schedule.
    EXPECT_NEAR(Tiempo(2, H(10), H(12), 2), (3 - 0.5 + 3) + 8.25 + (4 - 0.5), 1e-9);
}

TEST_P(HorasCalendario, ElTiempoSegunLosHorariosDelOperario)
{
    // The operator follows calendar 1, except on Tuesday, which his own calendar gives schedule 3.
    Dia(calenope.get(), "CodigoOperario", 1, lunes + 1, 3);
    EXPECT_NEAR(MDPresencia->CalculaTiempoSegunCalendario(1, lunes, H(10), lunes + 2, H(12)), 6 + 7.5 + 4, 1e-9);
    EXPECT_NEAR(MDPresencia->CalculaTiempoSegunCalendario(1, lunes, H(7), lunes, H(16)), 6, 1e-9);
    EXPECT_NEAR(MDPresencia->CalculaTiempoSegunCalendario(1, lunes, H(16), lunes, H(7)), 0, 1e-9);
}

} // namespace
