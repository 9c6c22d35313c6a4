// The bonus record of a stop between a start and an end punch.
#include "HorariosPrueba.h"

#include "genew/rutinas/GenerutiConversiones.h"

namespace {

// Checks that a start and end stop punch become one bonus record whose type and activity follow
// the incidence, and that nothing is written when the start is missing. The fixture stores one
// chargeable and one non-chargeable incidence, the activity values for both and a schedule for the
// day. Tests add the punches, run the transfer and read back the bonus and the transferred marks.
class Primas : public HorariosMotores
{
protected:
    const TDateTime dia = EncodeDate(2025, 3, 3);
    void SetUp() override
    {
        HorariosMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Tabla("INCIDENC");
        Tabla("BONO");
        Tabla("PARAPRIM");
        Ejecutar(QStringLiteral("INSERT INTO INCIDENC (Codigo, Descripcion, Imputable, HorasMaximoAno) "
                                "VALUES (4, 'Avería', 'NO', 0), (5, 'Ajuste', 'SI', 0)"));
        Ejecutar(QStringLiteral("INSERT INTO PARAPRIM (IdRegistro, ActANoControl, ActParadaImputable, "
                                "ActParadaNoImputable) VALUES (1, 70.5, 80.5, 60.25)"));
        Horario(1, "Fijo", "Normal", H(8), H(13), H(15), H(18), "", 8);
        Dia(calendario.get(), "Codigo", 1, dia, 1);
    }
    // Uses two consecutive numbers, inicio and inicio + 1, for a stop of 2.5 hours, the time
    // expected in the bonus.
    void Parada(int inicio, int incidencia)
    {
        Marcaje(inicio, dia, H(9), "Inicio Parada", 1, incidencia);
        Marcaje(inicio + 1, dia, H(11, 30), "Final Parada", 1, incidencia);
    }
    QString Marcados()
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MARCAJE WHERE TraspasadoProduccion = 'SI'"));
    }
};

KRM_ON_EVERY_ENGINE(Primas);

TEST_P(Primas, LaParadaSegunSuIncidencia)
{
    const struct
    {
        int incidencia;
        const char *tipo;
        double actividad;
    } casos[] = {
        {4, "Parada No Imputable", 60.25},
        {5, "Parada Imputable", 80.5},
        {9, "Parada Imputable", 80.5}, // no such incidence
    };
    int numero = 1;
    // Rows build up over the cases: punch pairs 1-2, 3-4 and 5-6 must give bonuses 1, 2 and 3,
    // which is what (numero + 1) / 2 works out.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.incidencia);
        Parada(numero, c.incidencia);
        MDPresencia->TraspasarMarcajeAPrimas(numero, numero + 1);
        const QString bono = PrimeraFilaEmpresa(
            QStringLiteral("SELECT CodigoOperario, TipoTrabajo, Actividad, Tiempo FROM BONO WHERE NumeroBono = ")
            + QString::number((numero + 1) / 2));
        const QStringList f = bono.split(u'|');
        ASSERT_EQ(f.size(), 4) << bono.toStdString();
        EXPECT_EQ(f[0].toInt(), 1);
        EXPECT_EQ(f[1], QString::fromUtf8(c.tipo));
        EXPECT_NEAR(ConvertirTextoEnReal(f[2], QString()), c.actividad, 1e-9);
        EXPECT_NEAR(ConvertirTextoEnReal(f[3], QString()), 2.5, 1e-9);
        EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MARCAJE WHERE TraspasadoProduccion = 'SI' "
                                                    "AND Numero IN (%1, %2)").arg(numero).arg(numero + 1)),
                  QStringLiteral("2"));
        numero += 2;
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(Primas, SinElMarcajeDeInicioNoHaceNada)
{
    Parada(1, 4);
    // Punch 7 does not exist but 2 does, and the existing end must stay unmarked.
    MDPresencia->TraspasarMarcajeAPrimas(7, 2);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM BONO")), QStringLiteral("0"));
    EXPECT_EQ(Marcados(), QStringLiteral("0"));
}

} // namespace
