// The calibration dates of the measuring equipment: the last calibration, the next one planned
// from it or asked of the user, and the equipment due for calibration.
#include "OrdenFabricacionPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"

namespace {

// Each test writes its own equipment and calibrations, calls MDCalidad and then reads the planned
// date back from the table, so what is checked is the stored value.
class Equipos : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("EQUIPO"), QStringLiteral("CALIBRAC")});
    }

    // The code and the lock flag are quoted here, but the planned and retirement dates go into the
    // SQL as they come. That lets NULL be the default, and means a caller must pass a date with
    // its own quotes.
    void Equipo(const QString &codigo, int intervalo, const QString &bloqueada = QStringLiteral("NO"),
                const QString &proxima = QStringLiteral("NULL"), int antelacion = 0, const QString &baja = QStringLiteral("NULL"))
    {
        Ejecutar(QStringLiteral("INSERT INTO EQUIPO (CodigoEquipo, Descripcion, IntervaloCalibracion, FechaProxCalBloqueada, "
                                "FechaProximaCalibracion, DiasAntelacion, FechaBaja) VALUES (%1, 'Calibre', %2, %3, %4, %5, %6)")
                     .arg(Literal(codigo))
                     .arg(intervalo)
                     .arg(Literal(bloqueada), proxima)
                     .arg(antelacion)
                     .arg(baja));
    }

    void Calibracion(const QString &codigo, const char *fecha)
    {
        Ejecutar(QStringLiteral("INSERT INTO CALIBRAC (CodigoEquipo, Fecha) VALUES (%1, '%2')").arg(Literal(codigo), QLatin1String(fecha)));
    }

    // Reads the first row without a filter, so it suits tests with a single equipment. An empty
    // value comes back as 0.
    TDateTime ProximaCalibracion()
    {
        return StrToDateTimeDef(PrimeraFilaEmpresa(QStringLiteral("SELECT FechaProximaCalibracion FROM EQUIPO")), 0);
    }
};

TEST_F(Equipos, LaUltimaCalibracion)
{
    // The apostrophe in the code checks that it is quoted properly in the queries.
    Equipo(QStringLiteral("CAL'1"), 6);
    Calibracion(QStringLiteral("CAL'1"), "2023-07-15");
    Calibracion(QStringLiteral("CAL'1"), "2024-01-15");
    // Later than the others but of another equipment; it must not be taken as the last one.
    Calibracion(QStringLiteral("OTRO"), "2024-06-01");
    EXPECT_EQ(MDCalidad->FechaUltimaCalibracion(QStringLiteral("CAL'1")), EncodeDate(2024, 1, 15));
    // With no calibrations the answer is 0, the value that stands for no date.
    EXPECT_EQ(MDCalidad->FechaUltimaCalibracion(QStringLiteral("NINGUNO")), 0);
}

TEST_F(Equipos, LaProximaEsLaUltimaMasElIntervalo)
{
    Equipo(QStringLiteral("CAL'1"), 6);
    Calibracion(QStringLiteral("CAL'1"), "2023-07-15");
    Calibracion(QStringLiteral("CAL'1"), "2024-01-15");
    MDCalidad->AjustaFechaProximaCalibracion(QStringLiteral("CAL'1"));
    // The interval counts in months from the last calibration: 15 January 2024 plus 6 gives 15
    // July 2024. From the older one it would give 15 January.
    EXPECT_EQ(ProximaCalibracion(),
              EncodeDate(2024, 7, 15));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Equipos, UnaFechaBloqueadaNoCambia)
{
    Equipo(QStringLiteral("CAL-2"), 6, QStringLiteral("SI"), QStringLiteral("'2030-01-01'"));
    Calibracion(QStringLiteral("CAL-2"), "2024-01-15");
    MDCalidad->AjustaFechaProximaCalibracion(QStringLiteral("CAL-2"));
    // Without the lock the date would have become 15 July 2024.
    EXPECT_EQ(ProximaCalibracion(),
              EncodeDate(2030, 1, 1));
    // An equipment that does not exist: nothing is asked or written.
    MDCalidad->AjustaFechaProximaCalibracion(QStringLiteral("NINGUNO"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Equipos, SinCalibracionesSePreguntaLaFecha)
{
    Equipo(QStringLiteral("CAL-3"), 6);
    // The first answer has the right form but is no day of the calendar, so it must lead to a
    // warning and a second question.
    QStringList respuestas = {QStringLiteral("31/02/2024"), QStringLiteral("15/03/2025")};
    // Only questions, type "P", use up an answer; warnings are just accepted. Once the list runs
    // out the answer is empty, which ends the asking.
    responder = [&respuestas](TfGENEMENS &) {
        if (MensajeTipo == QLatin1String("P")) MensajeRespuesta = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
        return int(TfGENEMENS::mrOk);
    };
    MDCalidad->AjustaFechaProximaCalibracion(QStringLiteral("CAL-3"));
    EXPECT_EQ(dialogos,
              (QStringList{QStringLiteral("P|Introduzca la Fecha de Próxima Calibración para el Equipo CAL-3"),
                           QStringLiteral("A|¡La fecha de Fecha de Próxima Calibración es incorrecta! Repita por favor."),
                           QStringLiteral("P|Introduzca la Fecha de Próxima Calibración para el Equipo CAL-3")}));
    EXPECT_EQ(ProximaCalibracion(),
              EncodeDate(2025, 3, 15));
    // An empty answer writes nothing.
    Ejecutar(QStringLiteral("UPDATE EQUIPO SET FechaProximaCalibracion = NULL"));
    dialogos.clear();
    MDCalidad->AjustaFechaProximaCalibracion(QStringLiteral("CAL-3"));
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM EQUIPO WHERE FechaProximaCalibracion IS NULL")), "1");
}

TEST_F(Equipos, UnIntervaloFueraDelCalendarioNoSeEscribe)
{
    // Fits in an int, but that many months after 2024 lies far beyond any date that can be stored;
    // the planned date must stay empty.
    Equipo(QStringLiteral("CAL-4"), 2000000000);
    Calibracion(QStringLiteral("CAL-4"), "2024-01-15");
    MDCalidad->AjustaFechaProximaCalibracion(QStringLiteral("CAL-4"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM EQUIPO WHERE FechaProximaCalibracion IS NULL")), "1");
}

TEST_F(Equipos, EquiposACalibrar)
{
    // Due on 10/03 with 5 days' warning: due from 05/03.
    Equipo(QStringLiteral("E1"), 6, QStringLiteral("NO"), QStringLiteral("'2024-03-10'"), 5);
    // No days of warning, so it's due from the planned day itself, 1 March.
    Equipo(QStringLiteral("E2"), 6, QStringLiteral("NO"), QStringLiteral("'2024-03-01'"));
    Equipo(QStringLiteral("E3"), 6, QStringLiteral("NO"), QStringLiteral("'2024-03-20'"));                 // not yet
    Equipo(QStringLiteral("E4"), 6, QStringLiteral("NO"), QStringLiteral("'2024-02-01'"), 0, QStringLiteral("'2024-01-01'")); // retired
    Equipo(QStringLiteral("E5"), 6);                                                                        // none planned
    const QStringList filas = MDCalidad->GetEquiposSinCalibrar(EncodeDate(2024, 3, 5)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList codigos;
    // The code is the second field of each row, number 1 counting from 0.
    for (const QString &f : filas) codigos << f.section(u'|', 1, 1);
    // Ordered by planned date and not by code: E2 is planned for 1 March and E1 for 10 March. E1
    // also shows that the first day of the warning period counts.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("E2"), QStringLiteral("E1")}));
    // E4 is planned for this very day, so the empty result rests on its being retired.
    EXPECT_TRUE(MDCalidad->GetEquiposSinCalibrar(EncodeDate(2024, 2, 1)).isEmpty());
}

} // namespace
