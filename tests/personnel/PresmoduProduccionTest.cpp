// Punches turned into production work reports: the reports of an end punch and its defect
// lines, the time shared by pieces, the end punch alone, the single punch that opens an
// operation, and the unit of work that leaves nothing when the production module refuses one.
#include "HorariosPrueba.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/DbError.h"
#include "production/Prodmodu.h"

namespace {

// The production module with its posting recorded and, when asked, refused at the n-th report.
class ProduccionPrueba : public TMDProduccion
{
public:
    using TMDProduccion::TMDProduccion;
    // Counts the call before deciding whether to refuse it, so fallarEn = 3 lets two reports
    // through and throws on the third. With fallarEn = 0 nothing is refused, because the counter
    // is already at least 1 when compared. Only accepted reports leave their hour in horas.
    bool ActualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte) override
    {
        Q_UNUSED(CodigoOperario);
        Q_UNUSED(Fecha);
        Q_UNUSED(NumeroParte);
        ++actualizados;
        if (actualizados == fallarEn) throw EAbort(QStringLiteral("Stock insuficiente"));
        horas << Hora;
        return true;
    }
    // Records the request as operator/order/sequence/mode and writes no report, so a test can tell
    // an operation that was opened from one that was reported.
    bool GenerarPartePorDefecto(int CodigoOperario, int NumeroOrden, int NumeroSecuencia, TDateTime, TDateTime,
                                TDateTime, TDateTime, const QString &Modo) override
    {
        iniciadas << QStringLiteral("%1/%2/%3/%4").arg(CodigoOperario).arg(NumeroOrden).arg(NumeroSecuencia).arg(Modo);
        return true;
    }
    int actualizados = 0;
    int fallarEn = 0;
    QList<TDateTime> horas;
    QStringList iniciadas;
};

class Traspaso : public HorariosMotores
{
protected:
    const TDateTime dia = EncodeDate(2025, 3, 3);
    ProduccionPrueba *produccion = nullptr;
    void SetUp() override
    {
        HorariosMotores::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked again before touching the database.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"PARTE", "OORDEN", "PROCESO", "GCNTROL", "PARAPROD"}) Tabla(t);
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, AsignarTiempoOperarioAuto) VALUES (1, 'NO')"));
        // The operator's rate (12.5) and the process rate (20.75) differ, so a report that took
        // its rate from the wrong table would show it.
        Ejecutar(QStringLiteral("UPDATE OPERARIO SET TarifaHoraria = 12.5"));
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, "
                                "CodigoProceso) VALUES (77, 10, 'PIEZA-1', 3, 'TORN')"));
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, TarifaCTS) VALUES ('TORN', 20.75)"));
        Horario(1, "Fijo", "Normal", H(8), H(13), H(15), H(20), "", 8);
        Dia(calendario.get(), "Codigo", 1, dia, 1);
        // The existing module is deleted before the global pointer is overwritten. From here
        // MDProduccion and produccion point to the same object: the code under test reaches it
        // through the first, the tests read its records through the second.
        delete MDProduccion;
        produccion = new ProduccionPrueba(QCoreApplication::instance());
        MDProduccion = produccion;
        MDProduccion->ModuloDatosCreate(MDProduccion);
        // Drops whatever the set-up reported, so that a test sees its own dialogs only.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The replacement module goes before the base fixture is taken down, and the global is
        // cleared so that nothing reaches the deleted object. produccion is not deleted as well,
        // since it is the same object.
        delete MDProduccion;
        MDProduccion = nullptr;
        HorariosMotores::TearDown();
    }
    // Writes the punch through Marcaje and then fills in the production columns with an UPDATE.
    // The punch belongs to order 77, sequence 10, and starts as not transferred. Quotes in the
    // remarks are doubled for the SQL literal: Pieza 'A' is sent as 'Pieza ''A'''.
    void Punch(int numero, TDateTime hora, const char *tipo, double buenas = 0, double defectuosas = 0,
               const QString &observaciones = QString())
    {
        Marcaje(numero, dia, hora, tipo, 1);
        Ejecutar(QStringLiteral("UPDATE MARCAJE SET NumeroOrden = 77, NumeroSecuencia = 10, TraspasadoProduccion = 'NO', "
                                "PiezasBuenas = %1, PiezasDefectuosas = %2, Observaciones = %3 WHERE Numero = %4")
                     .arg(buenas)
                     .arg(defectuosas)
                     .arg(u'\'' + QString(observaciones).replace(u'\'', QStringLiteral("''")) + u'\'')
                     .arg(numero));
    }
    // Gives one text per report with its columns separated by '|'. The tests address them by
    // position: 0 good pieces, 1 defective, 2 defect type, 3 run time, 4 preparation time, 5 rate,
    // 6 operator's rate, 7 component, 8 remarks. Reordering the SELECT breaks those indexes.
    // Sorting by Hora gives the order of writing, as the reports of one transfer are a second
    // apart.
    QStringList Partes()
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT CantidadTerminada, CantidadDefectuosas, CodigoTipoDefectuosas, TiempoEjecucion, "
                                    "TiempoPreparacion, Tarifa, TarifaOperario, CodigoComponente, Observaciones "
                                    "FROM PARTE ORDER BY Hora"));
    }
    QString Marcados()
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MARCAJE WHERE TraspasadoProduccion = 'SI'"));
    }
};

KRM_ON_EVERY_ENGINE(Traspaso);

TEST_P(Traspaso, UnParteParaLasBuenasYUnoPorCadaDefecto)
{
    // 08:00 to 17:00 not fitted to the schedule: 9 hours.
    Parametros(QStringLiteral("AjusteTiempoAHorario = 'NO'"));
    Punch(1, H(8), "Inicio");
    // The remarks carry the defect list as quantity/type pairs: 3 pieces of type 12 and 2 of type
    // 15. With the report of the end punch itself that makes three reports.
    Punch(2, H(17), "Final", 40, 1, QStringLiteral("Def:3/12;2/15"));
    MDPresencia->TraspasarMarcajeAProduccion(1, 2, QString());
    const QStringList p = Partes();
    ASSERT_EQ(p.size(), 3);
    auto campo = [&](int fila, int i) { return ConvertirTextoEnReal(p[fila].split(u'|')[i], QString()); };
    EXPECT_DOUBLE_EQ(campo(0, 0), 40);
    EXPECT_DOUBLE_EQ(campo(0, 1), 1);
    EXPECT_DOUBLE_EQ(campo(1, 1), 3);
    EXPECT_DOUBLE_EQ(campo(1, 2), 12);
    EXPECT_DOUBLE_EQ(campo(2, 1), 2);
    EXPECT_DOUBLE_EQ(campo(2, 2), 15);
    EXPECT_NEAR(campo(0, 3), 41.0 / 45 * 9, 1e-6);
    EXPECT_NEAR(campo(1, 3), 3.0 / 45 * 9, 1e-6);
    EXPECT_NEAR(campo(2, 3), 2.0 / 45 * 9, 1e-6);
    EXPECT_DOUBLE_EQ(campo(0, 5), 20.75);
    EXPECT_DOUBLE_EQ(campo(0, 6), 12.5);
    EXPECT_EQ(p[0].split(u'|')[7], QStringLiteral("PIEZA-1"));
    EXPECT_EQ(p[0].split(u'|')[8], QString()); // the defect list is not copied
    ASSERT_EQ(produccion->horas.size(), 3);
    // A difference of TDateTime values is in days, so 86400 turns it into seconds. The reports are
    // stamped from the start punch onwards: 08:00:00, 08:00:01 and 08:00:02.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR((produccion->horas[i] - H(8)) * 86400, i, 1e-3);
    EXPECT_EQ(Marcados(), QStringLiteral("2"));
}

TEST_P(Traspaso, PreparacionYSinPiezas)
{
    Punch(1, H(9), "Inicio");
    // The type of the end punch chooses the column: the 2 hours from 09:00 to 11:00 go to the
    // preparation time, not to the run time.
    Punch(2, H(11), "Final Preparacion");
    MDPresencia->TraspasarMarcajeAProduccion(1, 2, QString());
    QStringList p = Partes();
    ASSERT_EQ(p.size(), 1);
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(p[0].split(u'|')[4], QString()), 2);
    Ejecutar(QStringLiteral("DELETE FROM PARTE"));
    Punch(3, H(15), "Inicio");
    // Three entries that cannot be used: a quantity that is no number, a negative one, and one
    // with both halves missing. With no pieces to share the time, the single report takes all of
    // it, 15:00 to 16:30.
    Punch(4, H(16, 30), "Final", 0, 0, QStringLiteral("Def:x/1;-2/3;/"));
    MDPresencia->TraspasarMarcajeAProduccion(3, 4, QString());
    p = Partes();
    ASSERT_EQ(p.size(), 1); // the bad defect entries make no report
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(p[0].split(u'|')[3], QString()), 1.5);
}

TEST_P(Traspaso, ElMarcajeFinalSoloTomaElTiempoDeLosParametros)
{
    Punch(5, H(12), "Final", 10, 0, QStringLiteral("Pieza 'A'"));
    // Start number 0 means there is no start punch to measure from, so both times come from the
    // text, one name=value per line with a decimal comma.
    MDPresencia->TraspasarMarcajeAProduccion(0, 5, QStringLiteral("Tiempo=2,25\r\nTiempoPreparacion=0,5"));
    const QStringList p = Partes();
    ASSERT_EQ(p.size(), 1);
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(p[0].split(u'|')[3], QString()), 2.25);
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(p[0].split(u'|')[4], QString()), 0.5);
    EXPECT_EQ(p[0].split(u'|')[8], QStringLiteral("Pieza 'A'"));
    // The end punch is gone once its report is written, unlike the punches of a pair, which stay
    // and are marked 'SI'.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MARCAJE")), QStringLiteral("0"));
}

TEST_P(Traspaso, UnMarcajeUnicoAbreLaOperacion)
{
    Punch(6, H(9), "Inicio");
    // The same number as start and end marks a single punch. It opens the operation in the
    // production module, writes no report and stays unmarked, so it is still there to be paired
    // with its end.
    MDPresencia->TraspasarMarcajeAProduccion(6, 6, QString());
    EXPECT_EQ(produccion->iniciadas, QStringList{QStringLiteral("1/77/10/Iniciar Operacion")});
    EXPECT_EQ(Partes().size(), 0);
    EXPECT_EQ(Marcados(), QStringLiteral("0"));
}

TEST_P(Traspaso, UnParteRechazadoNoDejaNada)
{
    Punch(1, H(8), "Inicio");
    Punch(2, H(17), "Final", 40, 0, QStringLiteral("Def:3/12;2/15"));
    // The first two reports are accepted before the third is refused, so the empty table checked
    // below shows that those two are undone as well.
    produccion->fallarEn = 3;
    try {
        MDPresencia->TraspasarMarcajeAProduccion(1, 2, QString());
        FAIL() << "no abort";
    } catch (const EAbort &e) {
        // The module's reason comes back inside the transfer's own message, still as an EAbort.
        EXPECT_EQ(e.Message(), QStringLiteral("¡Parte no registrado!. Motivo: Stock insuficiente"));
    }
    EXPECT_EQ(Partes().size(), 0);
    EXPECT_EQ(Marcados(), QStringLiteral("0"));
    // Run again once the module accepts: the reports are written once.
    produccion->fallarEn = 0;
    // The counter is not reset and goes on from 3 to 6; that does no harm, since fallarEn is 0
    // again.
    MDPresencia->TraspasarMarcajeAProduccion(1, 2, QString());
    EXPECT_EQ(Partes().size(), 3);
    EXPECT_EQ(Marcados(), QStringLiteral("2"));
}

TEST_P(Traspaso, UnaClaveExistenteSeReintentaUnSegundoDespues)
{
    Punch(1, H(8), "Inicio");
    Punch(2, H(10), "Final", 5);
    // Takes the key the transfer tries first: operator 1, the same day, 08:00, report 0. The
    // transfer has to move on to 08:00:01.
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte) VALUES (1, %1, %2, 0)")
                 .arg(ConvertirVariantEnTexto(Variant::fromDateTime(dia), QString()),
                      ConvertirVariantEnTexto(Variant::fromDateTime(H(8)), QString())));
    MDPresencia->TraspasarMarcajeAProduccion(1, 2, QString());
    ASSERT_EQ(produccion->horas.size(), 1);
    EXPECT_NEAR((produccion->horas[0] - H(8)) * 86400, 1, 1e-3);
    // The row planted above and the new report; the collision neither replaces the first nor loses
    // the second.
    EXPECT_EQ(Partes().size(), 2);
}

// With the production parameter AsignarTiempoOperarioAuto "SI" each report also records the
// operator's time, its share of T as the run time's; with "NO" none.
TEST_P(Traspaso, ElTiempoDelOperarioSoloConElParametro)
{
    Parametros(QStringLiteral("AjusteTiempoAHorario = 'NO'"));
    // Flattens the reports into one list, three values to a report: run time, operator's time,
    // operator's rate. The second report therefore starts at index 3.
    const auto operario = [this] {
        QList<double> tiempos;
        for (const QString &fila : Filas(nucleo->Database, QStringLiteral("SELECT TiempoEjecucion, TiempoOperario, TarifaOperario FROM "
                                                                          "PARTE ORDER BY Fecha, Hora")))
            for (const QString &v : fila.split(u'|')) tiempos << ConvertirTextoEnReal(v, QString());
        return tiempos;
    };
    Punch(1, H(8), "Inicio");
    Punch(2, H(10, 30), "Final", 12.5);
    MDPresencia->TraspasarMarcajeAProduccion(1, 2, QString());
    // The 12.5 at the end is the operator's rate; the end punch's 12.5 pieces only happen to be
    // the same number.
    EXPECT_EQ(operario(), (QList<double>{2.5, 0, 12.5}));

    Ejecutar(QStringLiteral("DELETE FROM PARTE"));
    Ejecutar(QStringLiteral("UPDATE PARAPROD SET AsignarTiempoOperarioAuto = 'SI'"));
    // The UPDATE goes straight to the database, so the module's own open parameter table is
    // refreshed for the new value to be seen.
    TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
    Punch(3, H(8), "Inicio");
    Punch(4, H(17), "Final", 40, 1, QStringLiteral("Def:4/12"));
    MDPresencia->TraspasarMarcajeAProduccion(3, 4, QString());
    const QList<double> t = operario();
    ASSERT_EQ(t.size(), 6);
    EXPECT_NEAR(t[0], 41.0 / 44 * 9, 1e-6);
    EXPECT_NEAR(t[1], 41.0 / 44 * 9, 1e-6);
    EXPECT_NEAR(t[3], 4.0 / 44 * 9, 1e-6);
    EXPECT_NEAR(t[4], 4.0 / 44 * 9, 1e-6);
    EXPECT_DOUBLE_EQ(t[2], 12.5);
    EXPECT_DOUBLE_EQ(t[5], 12.5);
    // Without pieces the operator's time is the whole of T, also for a preparation.
    Ejecutar(QStringLiteral("DELETE FROM PARTE"));
    Punch(5, H(15), "Inicio");
    Punch(6, H(16, 15), "Final Preparacion");
    MDPresencia->TraspasarMarcajeAProduccion(5, 6, QString());
    // From 15:00 to 16:15 is 1.25 hours. The run time stays 0 because the work was a preparation.
    EXPECT_EQ(operario(), (QList<double>{0, 1.25, 12.5}));
}

} // namespace
