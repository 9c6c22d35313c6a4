// Incidence hours of an operator over a range of days, the incidence-list entry and the
// temporary table of yearly incidence hours.
#include "HorariosPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

namespace {

// Checks the hours that CalculaHorasIncidencia derives from an operator's punches and schedule,
// along with the text form of an incidence entry and the temporary table of yearly hours. The hour
// tests store one schedule, add punches in steps and ask for the total again after a change, so
// each expected value depends on the punches added before it. The fixture's counter numbers those
// punches, and some tests alter one by that number.
class Incidencias : public HorariosMotores
{
protected:
    const TDateTime dia = EncodeDate(2025, 3, 3);
    int numero = 0;
    void SetUp() override
    {
        HorariosMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Tabla("INCIDENC");
    }
    // Punches are numbered from 1 in call order within a test, so Numero = 3 in a later statement
    // means the third call. Adding a call before it would shift the target.
    void M(double fecha, TDateTime hora, const char *tipo, int horario, int incidencia = 0)
    {
        Marcaje(++numero, fecha, hora, tipo, horario, incidencia);
    }
    // The range takes in the following day, which the night shift and the stop across midnight
    // need.
    double Horas(double multiplo = 0.5, int codigo = 3)
    {
        return MDPresencia->CalculaHorasIncidencia(1, dia, dia + 1, codigo, multiplo);
    }
};

KRM_ON_EVERY_ENGINE(Incidencias);

TEST_P(Incidencias, UnaBandaHastaLaSiguienteEntradaOElFinal)
{
    Horario(1, "Fijo", "Normal", H(8), H(15));
    M(dia, H(8), "Entrada", 1);
    M(dia, H(11), "Incidencia", 1, 3);
    EXPECT_NEAR(Horas(), 4, 1e-9); // no later punch: up to the band end
    M(dia, H(12, 20), "Entrada", 1);
    EXPECT_NEAR(Horas(), 1.5, 1e-9);  // 1.3333 taken up to the multiple
    // A multiple of 0 leaves the hours unrounded: 11:00 to 12:20 is 1.3333.
    EXPECT_NEAR(Horas(0), 4.0 / 3, 1e-4);
    EXPECT_NEAR(Horas(0.5, 4), 0, 1e-9); // another code
}

TEST_P(Incidencias, DosBandasCadaTramoAlMultiplo)
{
    Horario(1, "Fijo", "Normal", H(8), H(13), H(15), H(19));
    M(dia, H(8), "Entrada", 1);
    M(dia, H(10), "Incidencia", 1, 3);
    M(dia, H(16), "Entrada", 1);
    // The gap between the bands does not count: 10:00-13:00 gives 3 and 15:00-16:00 gives 1.
    EXPECT_NEAR(Horas(), 4, 1e-9);
    // An incidence in the afternoon band with no later entry: up to its end.
    M(dia, H(17, 10), "Incidencia", 1, 3);
    // The new stretch runs from 17:10 to 19:00, 1.8333 h, and is taken up to 2.
    EXPECT_NEAR(Horas(), 4 + 2, 1e-9);
}

TEST_P(Incidencias, TurnoDeNocheCruzaLaMedianoche)
{
    Horario(1, "Fijo", "Nocturno", H(22), H(6));
    M(dia, H(22), "Entrada", 1);
    M(dia, H(23), "Incidencia", 1, 3);
    M(dia + 1, H(2), "Entrada", 1);
    EXPECT_NEAR(Horas(), 3, 1e-9);
    Ejecutar(QStringLiteral("DELETE FROM MARCAJE WHERE Numero = 3"));
    M(dia + 1, H(14), "Entrada", 1); // after the band's end
    // The 14:00 entry comes too late to close the incidence, so it runs from 23:00 to the band's
    // end at 06:00.
    EXPECT_NEAR(Horas(), 7, 1e-9);
}

TEST_P(Incidencias, LaParadaDelHorarioNoEsAusenciaSalvoQueCuenteComoPresencia)
{
    Horario(1, "Fijo", "Normal", H(8), H(15), 0, 0, "", 7, H(10), H(10, 30));
    M(dia, H(8), "Entrada", 1);
    M(dia, H(9), "Incidencia", 1, 3);
    // From 09:00 to 15:00 is 6 h, less the half-hour stop at 10:00.
    EXPECT_NEAR(Horas(), 5.5, 1e-9);
    Parametros(QStringLiteral("TiempoParadaEsPresencia = 'SI'"));
    EXPECT_NEAR(Horas(), 6, 1e-9);
}

TEST_P(Incidencias, ParadasSinRedondeoYSinPareja)
{
    Horario(1, "Fijo", "Normal", H(8), H(15));
    M(dia, H(23, 50), "Inicio Parada", 1, 3);
    M(dia + 1, H(0, 10), "Final Parada", 1, 3);
    // Twenty minutes stay 0.3333 although the multiple is 0.5, and they count although they lie
    // outside the 08:00-15:00 band.
    EXPECT_NEAR(Horas(), 1.0 / 3, 1e-4);
    M(dia + 1, H(1), "Final Parada", 1, 3); // an end without a start
    M(dia + 1, H(2), "Inicio Parada", 1, 3); // a start without an end
    EXPECT_NEAR(Horas(), 1.0 / 3, 1e-4);
}

TEST_P(Incidencias, UnaIncidenciaSinHoraCuentaDesdeMedianoche)
{
    Horario(1, "Fijo", "Normal", H(8), H(15));
    M(dia, H(8), "Entrada", 1);
    M(dia, H(9), "Incidencia", 1, 3);
    Ejecutar(QStringLiteral("UPDATE MARCAJE SET Hora = NULL WHERE Numero = 2"));
    // A null time sorts first: from midnight to the 08:00 entry.
    EXPECT_NEAR(Horas(0), 8, 1e-9);
}

TEST_P(Incidencias, LaEntradaDeLaLista)
{
    Ejecutar(QStringLiteral("INSERT INTO INCIDENC (Codigo, Descripcion, Imputable, HorasMaximoAno) "
                            "VALUES (5, 'Visita O''Brien', 'SI', 10.5)"));
    const struct
    {
        QString texto;
        int codigo;
        QString descripcion;
        bool imputable;
        QString tipo;
        double horas, maximo;
    } casos[] = {
        {"7;2,5;Parada", 7, "", false, "Parada", 2.5, 0},
        {"5;1,25;Ausencia", 5, "Visita O'Brien", true, "Ausencia", 1.25, 10.5},
        {"5", 5, "Visita O'Brien", true, "", 0, 10.5},
        {"5;abc;Ausencia", 5, "Visita O'Brien", true, "Ausencia", 0, 10.5},
        {"x;2,5;Parada", 0, "Incidencia NO Definida", true, "Ausencia", 0, 0},
        {"", 0, "Incidencia NO Definida", true, "Ausencia", 0, 0},
    };
    // An unknown but numeric code keeps the hours and kind from the text. A code that is not a
    // number discards them: 'x;2,5;Parada' gives 0 hours and Ausencia.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // The numbers start at -1, so an output the call failed to write would show.
        int codigo = -1;
        QString descripcion, tipo;
        bool imputable = false;
        double horas = -1, maximo = -1;
        MDPresencia->DesencadenaListaIncidencias(c.texto, codigo, descripcion, imputable, tipo, horas, maximo);
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_EQ(descripcion, c.descripcion);
        EXPECT_EQ(imputable, c.imputable);
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_NEAR(horas, c.horas, 1e-9);
        EXPECT_NEAR(maximo, c.maximo, 1e-9);
    }
    // The list is written with the regional comma and reads back exactly.
    const QString entrada = TMDPresencia::EntradaListaIncidencias(7, 1234.33333, QStringLiteral("Ausencia"));
    // The thousands point is written as well, so reading back has to drop it before converting the
    // comma.
    EXPECT_EQ(entrada, QStringLiteral("7;1.234,33333;Ausencia"));
    int codigo = 0;
    QString descripcion, tipo;
    bool imputable = false;
    double horas = 0, maximo = 0;
    MDPresencia->DesencadenaListaIncidencias(entrada, codigo, descripcion, imputable, tipo, horas, maximo);
    EXPECT_NEAR(horas, 1234.33333, 1e-9);
}

TEST_P(Incidencias, LaTablaTemporalDeHorasAnuales)
{
    MDPresencia->CrearTablaTemporalIncidencias();
    TKRMTable *t = MDPresencia->TemporalIncidencias;
    ASSERT_TRUE(t->Active());
    t->Append();
    t->FieldByName(QStringLiteral("CodigoOperario"))->SetAsInteger(1);
    t->FieldByName(QStringLiteral("CodigoIncidencia"))->SetAsInteger(3);
    t->FieldByName(QStringLiteral("Imputable"))->SetAsString(QStringLiteral("SI"));
    t->FieldByName(QStringLiteral("HorasAcumuladasAnt"))->SetAsFloat(9.5);
    t->FieldByName(QStringLiteral("HorasAcumuladasPost"))->SetAsFloat(2.25);
    t->Post();
    // The key takes the operator first and the incidence second.
    EXPECT_TRUE(t->FindKey({Variant(1), Variant(3)}));
    // Created again, it starts empty.
    MDPresencia->CrearTablaTemporalIncidencias();
    // The table is reached through the member again, so the check holds even if the object was
    // replaced.
    EXPECT_TRUE(MDPresencia->TemporalIncidencias->Active());
    EXPECT_EQ(MDPresencia->TemporalIncidencias->RecordCount(), 0);
}

} // namespace
