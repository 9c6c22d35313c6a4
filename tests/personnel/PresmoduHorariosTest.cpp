// The schedule of an operator's day, its hours and data, the entry tolerance, the stop inside
// a presence interval, and the roundings of times and hour amounts.
#include "HorariosPrueba.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace {

TEST_F(Horarios, LaToleranciaDeEntrada)
{
    Horario(1, "Fijo", "Normal", H(8), H(14), H(15), H(18, 30));
    Horario(2, "Variable", "Normal", H(8), H(14));
    Horario(3, "Fijo", "Normal", 0, 0);
    const struct
    {
        int horario;
        TDateTime entrada;
        double esperado;
    } casos[] = {
        {1, H(7, 58), 7.0 + 58.0 / 60}, // before the band: its own time
        {1, H(8, 0), 8.0},              // at the band start: not inside, the same value
        {1, H(8, 2), 8.0},              // inside and within the tolerance
        {1, H(8, 3), 8.0},              // at the tolerance's end: still moved
        {1, H(8, 4), 8.0 + 4.0 / 60},   // beyond it
        {1, H(15, 2), 15.0},            // the second band
        {1, H(14, 30), 14.5},           // between the bands
        {2, H(8, 2), 8.0 + 2.0 / 60},   // a variable schedule is not fitted
        {3, H(8, 2), 8.0 + 2.0 / 60},   // a schedule without bands
        {99, H(8, 2), 8.0 + 2.0 / 60},  // no such schedule
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada * 24);
        EXPECT_NEAR(MDPresencia->AplicarToleranciaEntrada(c.horario, c.entrada, 0.05), c.esperado, 1e-9);
    }
}

TEST_F(Horarios, ElHorarioDelDia)
{
    const TDateTime dia1 = EncodeDate(2025, 3, 1), dia2 = EncodeDate(2025, 3, 2);
    Horario(5, "Fijo", "Normal", H(8), H(14), 0, 0, "", 7.5);
    Horario(6, "Fijo", "Nocturno", H(22), H(6), 0, 0, "", 8.25);
    Horario(7, "Automatico", "Normal", H(6), H(14), 0, 0, "8,9", 8);
    Horario(8, "Fijo", "Normal", H(6), H(19), 0, 0, "", 12.5);
    Horario(9, "Fijo", "Normal", H(14), H(22), 0, 0, "", 8);
    Horario(10, "Automatico", "Normal", H(6), H(14), 0, 0, "8", 8);
    Horario(11, "Automatico", "Normal", H(6), H(14), 0, 0, "9,,8", 8);
    Dia(calendario.get(), "Codigo", 1, dia1, 5);
    Dia(calendario.get(), "Codigo", 1, dia2, 5);
    Dia(calenope.get(), "CodigoOperario", 1, dia2, 6);
    const struct
    {
        const char *caso;
        int operario;
        TDateTime fecha, primero, ultimo;
        int esperado;
    } casos[] = {
        {"company calendar", 1, dia1, H(8), H(14), 5},
        {"operator calendar first", 1, dia2, H(8), H(14), 6},
        {"night on the day it starts", 1, dia1, H(22), H(6), 5},
        {"no such operator", 3, dia1, H(8), H(14), 0},
        {"operator without calendar", 2, dia1, H(8), H(14), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(MDPresencia->CalculaNumeroHorario(c.operario, c.fecha, c.primero, c.ultimo), c.esperado);
    }
    // A night shift counts on the day it ends.
    Parametros(QStringLiteral("ImputarNocturnasDiaSalida = 'SI'"));
    EXPECT_EQ(MDPresencia->CalculaNumeroHorario(1, dia1, H(22), H(6)), 6);
    EXPECT_EQ(MDPresencia->CalculaNumeroHorario(1, dia1, H(8), H(14)), 5);

    // Automatic schedules choose by the overlap with the punches, under half a day.
    Ejecutar(QStringLiteral("UPDATE CALENDAR SET NumeroHorario = 7"));
    EXPECT_EQ(MDPresencia->CalculaNumeroHorario(1, dia1, H(6), H(19)), 9);  // 8 overlaps 13 hours
    EXPECT_EQ(MDPresencia->CalculaNumeroHorario(1, dia1, H(7), H(13)), 8);  // 8 overlaps most
    EXPECT_EQ(MDPresencia->CalculaNumeroHorario(1, dia1, 0, 0), 8);         // no punches: the group's first
    Ejecutar(QStringLiteral("UPDATE CALENDAR SET NumeroHorario = 10"));
    EXPECT_EQ(MDPresencia->CalculaNumeroHorario(1, dia1, H(6), H(19)), 0);
    Ejecutar(QStringLiteral("UPDATE CALENDAR SET NumeroHorario = 11"));
    EXPECT_EQ(MDPresencia->CalculaNumeroHorario(1, dia1, H(7), H(13)), 0); // the group ends at the empty entry
    Ejecutar(QStringLiteral("UPDATE HORARIO SET Agrupacion = '9,X' WHERE Numero = 11"));
    EXPECT_THROW(MDPresencia->CalculaNumeroHorario(1, dia1, H(7), H(13)), EConvertError);
    // Schedule without a row in HORARIO: its number.
    Ejecutar(QStringLiteral("UPDATE CALENDAR SET NumeroHorario = 44"));
    EXPECT_EQ(MDPresencia->CalculaNumeroHorario(1, dia1, H(7), H(13)), 44);

    // The hours of the day's schedule.
    EXPECT_DOUBLE_EQ(MDPresencia->HorasPorTurno(1, dia2), 8.25);
    Ejecutar(QStringLiteral("UPDATE CALENDAR SET NumeroHorario = 8"));
    EXPECT_DOUBLE_EQ(MDPresencia->HorasPorTurno(1, dia1), 12.5);
    EXPECT_DOUBLE_EQ(MDPresencia->HorasPorTurno(1, EncodeDate(2025, 3, 3)), 0);
    EXPECT_DOUBLE_EQ(MDPresencia->HorasPorTurno(3, dia1), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Horarios, LosDatosDelHorarioDeUnDia)
{
    const TDateTime dia = EncodeDate(2025, 3, 1);
    Horario(5, "Fijo", "Normal", H(8), H(14), H(15), H(18, 30), "", 7.5, H(10), H(10, 15));
    Horario(6, "Variable", "Nocturno", H(22), H(6), 0, 0, "", 8.25);
    int numero = -1;
    QString grupo = QStringLiteral("x");
    bool simple = false, nocturno = true, variable = true;
    double suplementario = 9, minimo = 9;
    TDateTime i1 = 9, f1 = 9, i2 = 9, f2 = 9, ip = 9, fp = 9;
    auto calcular = [&](TDateTime fecha) {
        MDPresencia->CalcularDatosHorario(1, fecha, numero, grupo, simple, nocturno, variable, suplementario, minimo, i1, f1,
                                          i2, f2, ip, fp);
    };
    // No punches: the reset values, the bands untouched.
    calcular(dia);
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(grupo, QString());
    EXPECT_TRUE(simple);
    EXPECT_FALSE(nocturno);
    EXPECT_FALSE(variable);
    EXPECT_EQ(suplementario, 0);
    EXPECT_EQ(i1, 9);

    Marcaje(1, dia, H(7), "Inicio Trabajo", 6);  // not an entry, exit or incidence
    Marcaje(2, dia, H(8), "Salida", 5);
    Marcaje(3, dia, H(9), "Entrada", 6);
    Marcaje(4, dia + 1, H(7), "Entrada", 6);     // another day
    calcular(dia);
    EXPECT_EQ(numero, 5);
    EXPECT_EQ(grupo, QStringLiteral("G-5"));
    EXPECT_FALSE(simple);
    EXPECT_TRUE(nocturno); // the day's first punch is an exit
    EXPECT_FALSE(variable);
    EXPECT_DOUBLE_EQ(suplementario, 0.25);
    EXPECT_DOUBLE_EQ(minimo, 6.5);
    EXPECT_NEAR(i1 - std::floor(i1), H(8), 1e-8);
    EXPECT_NEAR(f2 - std::floor(f2), H(18, 30), 1e-8);
    EXPECT_NEAR(fp - std::floor(fp), H(10, 15), 1e-8);

    calcular(dia + 1);
    EXPECT_EQ(numero, 6);
    EXPECT_TRUE(nocturno);
    EXPECT_TRUE(variable);
    EXPECT_TRUE(simple);

    // Punches whose schedule does not exist leave the last number seen.
    Ejecutar(QStringLiteral("UPDATE MARCAJE SET NumeroHorario = 77"));
    calcular(dia);
    EXPECT_EQ(numero, 77);
    EXPECT_TRUE(simple);
}

TEST_F(EmpresaPresencia, ElTiempoDeParada)
{
    const struct
    {
        TDateTime ip, fp;
        const char *turno;
        TDateTime entrada, salida;
        double horas;
    } casos[] = {
        {H(23, 30), H(0, 30), "Nocturno", H(22), H(6), 1.0},     // crossing midnight
        {H(10), H(10, 15), "Normal", H(8), H(14), 0.25},         // inside a day interval
        {H(10), H(10, 15), "Normal", H(10, 5), H(14), 0},        // starts before the entry
        {H(13, 45), H(14, 15), "Normal", H(8), H(14), 0},        // ends after the exit
        {0, 0, "Normal", H(8), H(14), 0},                        // no stop
        {H(2), H(2, 30), "Nocturno", H(22), H(6), 0.5},          // the morning part of a night
        {H(23), H(23, 30), "Nocturno", H(22), H(6), 0.5},        // the evening part
        {H(7), H(7, 30), "Nocturno", H(22), H(6), 0},            // after the exit
        {H(21), H(21, 30), "Nocturno", H(22), H(6), 0},          // before the entry, after the exit
        {H(23, 30), H(6, 30), "Nocturno", H(22), H(6), 0},       // crossing midnight, beyond the exit
        {H(10), H(10, 15), "Nocturno", H(8), H(14), 0.25},       // a night shift on a day interval
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1-%2 %3").arg(c.ip * 24).arg(c.fp * 24).arg(QLatin1String(c.turno)).toStdString());
        EXPECT_NEAR(MDPresencia->TiempoParada(c.ip, c.fp, QString::fromLatin1(c.turno), c.entrada, c.salida), c.horas, 1e-9);
    }
}

TEST_F(EmpresaPresencia, LosRedondeos)
{
    const struct
    {
        const char *modo;
        double valor, paso, esperado;
    } modos[] = {
        {"Arriba", 8.10, 0.25, 8.25}, {"Abajo", 8.10, 0.25, 8.00}, {"Ninguno", 8.10, 0.25, 8.10},
        {"", 8.10, 0.25, 8.10},       {"Arriba", 8.10, 0, 8.10},   {"Arriba", 8.25, 0.25, 8.25},
        {"X'Y", 8.10, 0.25, 8.00},    {"Arriba", -1.10, 0.5, -0.5},
    };
    for (const auto &c : modos)
        EXPECT_NEAR(MDPresencia->RedondearSegunModo(QString::fromLatin1(c.modo), c.valor, c.paso), c.esperado, 1e-12)
            << c.modo << " " << c.valor;

    const struct
    {
        double horas, multiplo, direccion, esperado;
    } multiplos[] = {
        {7.8, 0.5, 0, 7.5}, {1.2, 0.5, 24, 1.5}, {-0.3, 0.5, 0, -0.5}, {7.8, 0, 0, 7.8},
        {25.3, 0.5, 24, 25.0}, {2.5, 0.5, 24, 2.5}, {12.5, 0.25, 0, 12.5}, {-181.5, 0.5, 0, -181.5},
    };
    for (const auto &c : multiplos)
        EXPECT_NEAR(MDPresencia->AplicarMultiplo(c.horas, c.multiplo, c.direccion), c.esperado, 1e-12)
            << c.horas << " " << c.multiplo << " " << c.direccion;

    // The rounding of entries, exits and incidences by the parameters (quantum 0.25).
    Parametros(QStringLiteral("RedondeoEntradas = 'Arriba', RedondeoSalidas = 'Abajo', RedondeoIncidencias = NULL"));
    EXPECT_DOUBLE_EQ(MDPresencia->RedondearEntrada(8.10), 8.25);
    EXPECT_DOUBLE_EQ(MDPresencia->RedondearSalida(8.10), 8.00);
    EXPECT_DOUBLE_EQ(MDPresencia->RedondearIncidencia(8.10), 8.10);
    Parametros(QStringLiteral("CuantificacionHoras = NULL"));
    EXPECT_DOUBLE_EQ(MDPresencia->RedondearEntrada(8.10), 8.10);
}

} // namespace
