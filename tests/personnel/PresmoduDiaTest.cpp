// An operator's day in hours: entries and exits paired under the day's schedule, the day's
// incidence list, the yearly imputation of incidences, supplementary time and overtime.
#include "HorariosPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"

namespace {

class DiaOperario : public HorariosMotores
{
protected:
    const TDateTime dia = EncodeDate(2025, 3, 3);
    int numero = 0;
    double presencia = -1, imputadas = -1, actividad = -1, turno = -1, extra = -1;
    int horario = -1;
    QString grupo;
    bool nocturno = false, ausencia = false, suplementario = false;
    TStringList lista;

    void M(double fecha, TDateTime hora, const char *tipo, int incidencia = 0)
    {
        Marcaje(++numero, fecha, hora, tipo, 1, incidencia);
    }
    void Calcular(double tolerancia = 0, double multiploExtra = 0.5)
    {
        MDPresencia->CalculaHorasOperario(1, dia, tolerancia, multiploExtra, 0, 0, presencia, imputadas, actividad,
                                          turno, extra, horario, grupo, nocturno, ausencia, suplementario, lista);
    }
    void Acumulado(int incidencia, double anterior, double posterior)
    {
        TKRMTable *t = MDPresencia->TemporalIncidencias;
        t->Append();
        t->FieldByName(QStringLiteral("CodigoOperario"))->SetAsInteger(1);
        t->FieldByName(QStringLiteral("CodigoIncidencia"))->SetAsInteger(incidencia);
        t->FieldByName(QStringLiteral("HorasAcumuladasAnt"))->SetAsFloat(anterior);
        t->FieldByName(QStringLiteral("HorasAcumuladasPost"))->SetAsFloat(posterior);
        t->Post();
    }
    double Posterior(int incidencia)
    {
        TKRMTable *t = MDPresencia->TemporalIncidencias;
        return t->FindKey({Variant(1), Variant(incidencia)})
                   ? t->FieldByName(QStringLiteral("HorasAcumuladasPost"))->AsFloat()
                   : -1;
    }
};

KRM_ON_EVERY_ENGINE(DiaOperario);

TEST_P(DiaOperario, SinMarcajesEsAusenciaYLasHorasExtraSonNegativas)
{
    Horario(1, "Fijo", "Normal", H(8), H(15), 0, 0, "", 7.75);
    Dia(calendario.get(), "Codigo", 1, dia, 1);
    lista.Add(QStringLiteral("restos"));
    Calcular();
    EXPECT_TRUE(ausencia);
    EXPECT_EQ(horario, 0);
    EXPECT_DOUBLE_EQ(turno, 7.75);
    EXPECT_DOUBLE_EQ(presencia, 0);
    EXPECT_DOUBLE_EQ(actividad, 0);
    EXPECT_DOUBLE_EQ(extra, MDPresencia->AplicarMultiplo(-7.75, 0.5, 0));
    EXPECT_EQ(lista.Count(), 0);
}

TEST_P(DiaOperario, ParesDeEntradaYSalida)
{
    Horario(1, "Fijo", "Normal", H(8), H(15));
    Ejecutar(QStringLiteral("UPDATE HORARIO SET TiempoSuplementario = 0"));
    M(dia, H(7), "Entrada");
    M(dia, H(7, 2), "Salida"); // under the hour quantum: nothing
    M(dia, H(8), "Entrada");
    M(dia, H(10), "Salida");
    M(dia, H(12), "Salida"); // both exits pair with the 08:00 entry
    M(dia + 1, H(9), "Salida"); // another day
    Calcular();
    EXPECT_FALSE(ausencia);
    EXPECT_EQ(horario, 1);
    EXPECT_EQ(grupo, QStringLiteral("G-1"));
    EXPECT_NEAR(presencia, 2 + 4, 1e-9);
    EXPECT_NEAR(actividad, 6, 1e-9);
    EXPECT_FALSE(suplementario);
}

TEST_P(DiaOperario, TurnoDeNocheConTiempoSuplementario)
{
    Horario(1, "Fijo", "Nocturno", H(22), H(6), 0, 0, "", 8);
    M(dia - 1, H(23), "Entrada"); // the night before: not this day's
    M(dia, H(5), "Salida");
    M(dia, H(22), "Entrada");
    M(dia + 1, H(6), "Salida");
    Calcular();
    EXPECT_TRUE(nocturno);
    EXPECT_NEAR(presencia, 8, 1e-9);
    EXPECT_TRUE(suplementario); // 8 reaches 6.5
    EXPECT_NEAR(actividad, 8.25, 1e-9);
    // Imputed to the day it ends: the previous night's pair.
    Parametros(QStringLiteral("ImputarNocturnasDiaSalida = 'SI'"));
    Calcular();
    EXPECT_NEAR(presencia, 6, 1e-9);
}

TEST_P(DiaOperario, ImputacionHastaElMaximoAnual)
{
    Horario(1, "Fijo", "Normal", H(8), H(15));
    Ejecutar(QStringLiteral("UPDATE HORARIO SET TiempoSuplementario = 0"));
    Tabla("INCIDENC");
    Ejecutar(QStringLiteral("INSERT INTO INCIDENC (Codigo, Descripcion, Imputable, HorasMaximoAno) "
                            "VALUES (5, 'Médico', 'SI', 10), (6, 'Sin máximo', 'SI', 0), (7, 'Sin fila', 'SI', 10)"));
    MDPresencia->CrearTablaTemporalIncidencias();
    Acumulado(5, 0, 9.5);
    Acumulado(6, 0, 1.25);
    M(dia, H(8), "Entrada");
    M(dia, H(9), "Incidencia", 5);
    M(dia, H(11), "Entrada");
    M(dia, H(11, 30), "Incidencia", 6);
    M(dia, H(12), "Entrada");
    M(dia, H(12, 30), "Incidencia", 7);
    M(dia, H(13), "Entrada");
    M(dia, H(15), "Salida");
    Calcular();
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista[0], QStringLiteral("5;2;Ausencia"));
    EXPECT_EQ(lista[1], QStringLiteral("6;0,5;Ausencia"));
    EXPECT_NEAR(presencia, 2, 1e-9);
    EXPECT_NEAR(imputadas, 0.5, 1e-9);
    EXPECT_NEAR(actividad, 2.5, 1e-9);
    EXPECT_NEAR(Posterior(5), 11.5, 1e-9);
    EXPECT_NEAR(Posterior(6), 1.75, 1e-9); // counted, not imputed
    EXPECT_NEAR(Posterior(7), -1, 1e-9);   // no row: nothing written
}

TEST_P(DiaOperario, UnHorarioVariablePerdonaLaToleranciaQueFalta)
{
    Horario(1, "Variable", "Normal", H(8), H(16), 0, 0, "", 8);
    Ejecutar(QStringLiteral("UPDATE HORARIO SET TiempoSuplementario = 0"));
    Dia(calendario.get(), "Codigo", 1, dia, 1);
    M(dia, H(8), "Entrada");
    M(dia, H(15, 57), "Salida");
    Calcular(0.1, 0);
    EXPECT_NEAR(actividad, 8, 1e-9);
    EXPECT_NEAR(extra, -0.05, 1e-9);
    Calcular(0.01, 0); // beyond the tolerance
    EXPECT_NEAR(actividad, 7.95, 1e-9);
}

} // namespace
