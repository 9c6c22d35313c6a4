// Posting and reversal of work reports: the operation's data written into the report, the
// operator's bonus record, the consumption, the finished and defective entries with their lots,
// the successor report of an operation marked "Sig:3", the reversal of all of it, and a posting
// that fails half-way leaving nothing behind.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QRegularExpression>

namespace {

// Fixture for one order, 55, whose data is small enough to work out each expected figure by hand.
// Reports are written straight into PARTE, posted or taken back through MDProduccion, and judged
// by reading the tables back as text, columns joined with a bar and decimals with a comma. SetUp
// replaces the dialogs, so a posting that asks for a lot or a warehouse takes its answer from
// respuestas and leaves a trace in dialogos.
class PosteoPartes : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // A fatal failure or a skip inside the base SetUp only leaves that function, so it has to
        // be tested here before anything uses the database. The same goes for the table creation
        // below.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PARTMAT"), QStringLiteral("CORDEN"), QStringLiteral("ARTICULO"), QStringLiteral("BONO"),
                            QStringLiteral("INCIDENC"), QStringLiteral("PARAPRIM"), QStringLiteral("PROCESO"),
                            QStringLiteral("OPERARIO"), QStringLiteral("NALMACEN"), QStringLiteral("ALMACEN")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, MantenerStockEntradasComp, SolicitarDtoMateriales, "
                                "OperarioPorDefecto, RecalculoCosteAutomatico) VALUES (1, 'NO', 'NO', 3, 'NO')"));
        // The row was inserted by SQL behind the module's back, so its parameter table is read
        // again before any posting relies on it. The tests that replace the PARAALMA row do the
        // same with the warehouse module.
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        // Three different activities, so that the figure found in a bonus record tells which kind
        // of work the posting took it for.
        Ejecutar(QStringLiteral("INSERT INTO PARAPRIM (IdRegistro, ActANoControl, ActParadaImputable, ActParadaNoImputable) "
                                "VALUES (1, 85.5, 70.25, 60.75)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORN', 'Tornillo'), ('PATA', 'Pata'), "
                                "('MESA', 'Mesa')"));
        // Two TORN for each PATA at operation 2. The consumption follows finished plus defective
        // pieces: 10 and 1 give an exit of 2 × 11 = 22.
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, "
                                "NumeroOperacion, Cantidad, Tipo, Precio, DescuentoManual, Descripcion) VALUES (55, 'PATA', 1, "
                                "'TORN', 2, 2, 'Pieza', 1.25, 'NO', 'x')"));
        // The run time planned here, 0.25, and the preparation time, 0.75, differ on purpose: the
        // bonus record shows which of the two was used as the planned time.
        Ejecutar(QStringLiteral("UPDATE OORDEN SET TiempoEjecucionPrev = 0.25, UnidadTiempo = 'Horas', OperacionCronometrada = 'SI', "
                                "TiempoPreparacionPrev = 0.75 WHERE NumeroOrden = 55 AND NumeroSecuencia = 20"));
        // Stands in for showing the dialog, so a posting never waits for a user. Every message is
        // kept as type, bar, text, and the answer is always OK.
        TfGENEMENS::Presentar() = [this](TfGENEMENS &) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            // Only a message of type P consumes an answer, and answers go out in the order the
            // posting asks. With the queue empty MensajeRespuesta stays as it was, so a test must
            // queue one answer for each question whose reply matters.
            if (MensajeTipo == QLatin1String("P") && !respuestas.isEmpty()) MensajeRespuesta = respuestas.takeFirst();
            return int(TfGENEMENS::mrOk);
        };
    }

    static TDateTime Dia(int d) { return EncodeDate(2024, 2, d); }
    static TDateTime Hora(int h, int m = 0, int s = 0) { return EncodeTime(h, m, s, 0); }

    // The report of the last operation of the legs: 10 finished, 1 defective, 3 recoverable.
    Informe UltimaOperacion(int parte = 10)
    {
        Informe i;
        i.fecha = "2024-02-01";
        i.parte = parte;
        i.secuencia = 20;
        i.operacion = 2;
        i.grado = "2";
        i.terminada = 10;
        i.defectuosas = 1;
        // Recoverable pieces count towards the worked quantity, 10 + 1 + 3 = 14 in the bonus
        // record and in planned times, but neither consume components nor enter stock.
        i.recuperable = 3;
        i.ejecucion = 2.5;
        return i;
    }

    // A report is identified by operator, date, time and number together. Day and time are fixed
    // here, so two reports of one test must differ in operator or number.
    bool Actualizar(int operario, int parte) { return MDProduccion->ActualizarParte(operario, Dia(1), Hora(8), parte); }
    bool Desactualizar(int operario, int parte) { return MDProduccion->DesactualizarParte(operario, Dia(1), Hora(8), parte); }

    // Listed in the order of the movement numbers but without showing them: a comparison proves
    // what was written and in which order, not which numbers were given. NumerosParte covers
    // those.
    QString Movimientos()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, CodigoArticulo, Cantidad, NumeroLote, NumeroDocumento, "
                                                      "LineaDocumento FROM MOVIMTO ORDER BY Numero"))
            .join(u'\n');
    }
    // Returns the count as text, so it is compared with strings. The condition goes into the SQL
    // unchanged, and an empty one counts the whole table.
    QString Contar(const QString &tabla, const QString &donde = QString())
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + (donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde));
    }
    // Entry, defective entry and exits, in that order. The exits are a text with one number to a
    // line, since a report may consume several components, so tests interested in the entries cut
    // the result after the second field.
    QString NumerosParte(int parte)
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroMovimientoEntrada, NumeroMovimientoDefect, NumeroMovimientoSalida FROM "
                                                 "PARTE WHERE NumeroParte = %1")
                                      .arg(parte));
    }

    // Answers still to be given to type P messages, the first one next.
    QStringList respuestas;
};

// Takes one report through posting, posting again, reversal and a last posting, checking after
// each step the movements, the material line and the bonus record that belong to it.
TEST_F(PosteoPartes, LaUltimaOperacionEntraTerminadasYDefectuosasYSeDeshaceEntera)
{
    Parte(UltimaOperacion());
    ASSERT_TRUE(Actualizar(1, 10));
    // The components go out before the finished and the defective pieces come in. All three carry
    // the order as document and the sequence as line, 55 and 20.
    EXPECT_EQ(Movimientos(), QStringLiteral("SOF|TORN|22||55|20\nEOF|PATA|10||55|20\nEDF|PATA|1||55|20"));
    EXPECT_EQ(Contar(QStringLiteral("PARTMAT")), QStringLiteral("1"));
    // The finished parts enter at the real unit cost of the operation.
    const double coste = MDProduccion->CalculaPrecioCosteUnitario(kOrden, 20, 0);
    EXPECT_GT(coste, 0);
    // Stored at the column's six decimals.
    EXPECT_NEAR(PrimeraFilaEmpresa(QStringLiteral("SELECT Precio FROM MOVIMTO WHERE TipoMovimiento = 'EOF'")).replace(u',', u'.').toDouble(),
                coste, 1e-6);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT CodigoComponente, NumeroOperacion FROM PARTE WHERE NumeroParte = 10")),
              QStringLiteral("PATA|2"));
    const QString numeros = NumerosParte(10);
    EXPECT_TRUE(numeros.startsWith(PrimeraFilaEmpresa(QStringLiteral("SELECT Numero FROM MOVIMTO WHERE TipoMovimiento = 'EOF'")) + u'|'
                                   + PrimeraFilaEmpresa(QStringLiteral("SELECT Numero FROM MOVIMTO WHERE TipoMovimiento = 'EDF'"))))
        << numeros.toStdString();
    // A timed run report earns its bonus at the planned time.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT CodigoOperario, NumeroParte, TiempoPrevisto, UnidadTiempo, Tiempo, TipoTrabajo, "
                                                "Actividad, Cantidad FROM BONO")),
              QStringLiteral("1|10|0,25|Horas|2,5|A Prima||14"));

    // Posted again: the same entries, one bonus record, the exits written anew.
    ASSERT_TRUE(Actualizar(1, 10));
    // The entries are updated in place and keep their numbers, while the exit is deleted and
    // written with a higher one. That is why SOF moves from first to last here.
    EXPECT_EQ(Movimientos(), QStringLiteral("EOF|PATA|10||55|20\nEDF|PATA|1||55|20\nSOF|TORN|22||55|20"));
    EXPECT_TRUE(NumerosParte(10).startsWith(numeros.section(u'|', 0, 1))) << NumerosParte(10).toStdString();
    EXPECT_EQ(Contar(QStringLiteral("BONO")), QStringLiteral("1"));
    EXPECT_EQ(Contar(QStringLiteral("PARTMAT")), QStringLiteral("1"));

    // Taken back: nothing of the posting stays, the report does.
    ASSERT_TRUE(Desactualizar(1, 10));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("PARTMAT")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("BONO")), QStringLiteral("0"));
    // The two entry numbers go back to zero and the list of exits to empty, so the report no
    // longer points at movements that are gone.
    EXPECT_EQ(NumerosParte(10), QStringLiteral("0|0|"));

    // And it posts again.
    ASSERT_TRUE(Actualizar(1, 10));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("3"));
    EXPECT_EQ(Contar(QStringLiteral("BONO")), QStringLiteral("1"));
    // With neither lots nor warehouses under control nothing has to be asked. Messages of other
    // types would not fail this check.
    EXPECT_TRUE(dialogos.filter(QRegularExpression(QStringLiteral("^P\\|"))).isEmpty()) << dialogos.join(u'\n').toStdString();
}

// An entry is updated when its report is posted again, so the lot typed the first time has to
// survive, even when the quantity changes. The exit is written anew, so its lot is asked again.
TEST_F(PosteoPartes, PostearDeNuevoConservaElLoteDeLasEntradas)
{
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlNumeroLote) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Parte(UltimaOperacion());
    // The component's lot is left empty; the lots of the entries are typed, one with a quote.
    respuestas << QString() << QStringLiteral("L'10") << QStringLiteral("D-1");
    ASSERT_TRUE(Actualizar(1, 10));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, Cantidad, NumeroLote FROM MOVIMTO WHERE CodigoArticulo = "
                                                     "'PATA' ORDER BY Numero"))
                  .join(u'\n'),
              QStringLiteral("EOF|10|L'10\nEDF|1|D-1"));
    const QString numeros = NumerosParte(10).section(u'|', 0, 1);

    Ejecutar(QStringLiteral("UPDATE PARTE SET CantidadTerminada = 12.5 WHERE NumeroParte = 10"));
    // One answer is enough for the second posting, for the component. The messages are cleared as
    // well, so that the count at the end covers this posting alone.
    respuestas = {QString()};
    dialogos.clear();
    ASSERT_TRUE(Actualizar(1, 10));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, Cantidad, NumeroLote FROM MOVIMTO WHERE CodigoArticulo = "
                                                     "'PATA' ORDER BY Numero"))
                  .join(u'\n'),
              QStringLiteral("EOF|12,5|L'10\nEDF|1|D-1"));
    EXPECT_EQ(NumerosParte(10).section(u'|', 0, 1), numeros);
    // Only the component's lot was asked.
    EXPECT_EQ(dialogos.filter(QRegularExpression(QStringLiteral("^P\\|"))).size(), 1) << dialogos.join(u'\n').toStdString();
}

// The bonus record and the movements follow separate rules. Operator 0 gets no bonus but its
// pieces still move stock; a report with grade 1 and neither times nor pieces earns none, while
// one with grade 2 does; pieces that do not count leave the bonus and move nothing.
TEST_F(PosteoPartes, ElBonoDependeDelOperarioDelGradoYDeLasPiezas)
{
    // The expected counts are texts because Contar returns text. In the first case the two
    // movements are the exit of 2 × 4.5 = 9 TORN and the entry of 4.5 PATA; without defective
    // pieces there is no third one.
    const struct
    {
        const char *caso;
        int operario;
        const char *grado, *contables;
        double terminada, ejecucion;
        const char *bonos, *movimientos;
    } casos[] = {
        {"subcontratada", 0, "2", "SI", 4.5, 1.5, "0", "2"},
        {"inicio sin tiempos ni piezas", 1, "1", "SI", 0, 0, "0", "0"},
        {"adelantada sin tiempos ni piezas", 1, "2", "SI", 0, 0, "1", "0"},
        {"piezas no contables", 1, "2", "NO", 4.5, 1.5, "1", "0"},
    };
    int parte = 20;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The movements are counted over the whole table, so each case starts with it empty. Bonus
        // records are counted by report number instead, which is new in every case.
        Ejecutar(QStringLiteral("DELETE FROM MOVIMTO"));
        Informe i = UltimaOperacion(++parte);
        i.operario = c.operario;
        i.grado = c.grado;
        i.contables = c.contables;
        i.terminada = c.terminada;
        i.defectuosas = 0;
        i.recuperable = 0;
        i.ejecucion = c.ejecucion;
        Parte(i);
        ASSERT_TRUE(Actualizar(c.operario, parte));
        EXPECT_EQ(Contar(QStringLiteral("BONO"), QStringLiteral("NumeroParte = %1").arg(parte)), QLatin1String(c.bonos));
        // Counted parts consume and enter; nothing finished enters nothing.
        EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QLatin1String(c.movimientos)) << Movimientos().toStdString();
        // The reversal of uncounted parts only takes the bonus record back.
        ASSERT_TRUE(Desactualizar(c.operario, parte));
        EXPECT_EQ(Contar(QStringLiteral("BONO"), QStringLiteral("NumeroParte = %1").arg(parte)), QStringLiteral("0"));
    }
}

// The kind of work decides both the activity and the planned time of the bonus record. An incident
// makes it a stop, chargeable unless INCIDENC says otherwise, so an unknown code counts as
// chargeable. Recorded preparation time makes it uncontrolled work.
TEST_F(PosteoPartes, UnaParadaYUnaPreparacionTienenSuTipoDeTrabajo)
{
    Ejecutar(QStringLiteral("INSERT INTO INCIDENC (Codigo, Descripcion, Imputable) VALUES (4, 'Avería', 'NO')"));
    // The preparation case also carries the 2.5 of run time from UltimaOperacion, yet its record
    // holds the 0.5 of preparation against the 0.75 planned for it: preparation goes before the
    // run. The stops keep 2.5 against the planned run time of 0.25.
    const struct
    {
        const char *caso;
        int incidencia;
        double preparacion;
        const char *bono;
    } casos[] = {
        {"parada no imputable", 4, 0, "0,25|Horas|2,5|Parada No Imputable|60,75"},
        {"incidencia que no existe", 9, 0, "0,25|Horas|2,5|Parada Imputable|70,25"},
        {"preparación", 0, 0.5, "0,75|Horas|0,5|A No Control|85,5"},
    };
    int parte = 30;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Informe i = UltimaOperacion(++parte);
        // Uncounted pieces keep stock movements out of the test, and the bonus record is written
        // all the same.
        i.contables = "NO";
        i.preparacion = c.preparacion;
        Parte(i);
        // The incident has to be in the stored row before the posting, which reads the report from
        // the table.
        Ejecutar(QStringLiteral("UPDATE PARTE SET CodigoIncidencia = %1 WHERE NumeroParte = %2").arg(c.incidencia).arg(parte));
        ASSERT_TRUE(Actualizar(1, parte));
        EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT TiempoPrevisto, UnidadTiempo, Tiempo, TipoTrabajo, Actividad FROM BONO "
                                                    "WHERE NumeroParte = %1")
                                         .arg(parte)),
                  QLatin1String(c.bono));
    }
}

// For this working mode the posting replaces the reported run time with the planned time for all
// the pieces, 10 + 1 + 3 = 14. The reported 2.5 differs from every expected result, so a time left
// untouched would show.
TEST_F(PosteoPartes, UnProcesoVOVOFPrvTomaElTiempoDelPlan)
{
    Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, ModoTrabajo) VALUES ('PRV', 'VO-VOF-Prv')"));
    Ejecutar(QStringLiteral("UPDATE OORDEN SET CodigoProceso = 'PRV' WHERE NumeroOrden = 55 AND NumeroSecuencia = 20"));
    // The unit decides the sum: with Horas the plan is time per piece and is multiplied, with
    // P/Hora it is pieces per hour and divides. A rate of zero must give zero and not a division
    // by it.
    const struct
    {
        const char *unidad;
        double previsto;
        const char *tiempo;
    } casos[] = {
        {"Horas", 0.25, "3,5"},  // 14 pieces × 0,25
        {"P/Hora", 8, "1,75"},   // 14 pieces at 8 an hour
        {"P/Hora", 0, "0"},      // no rate, no time
    };
    int parte = 40;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.unidad);
        Ejecutar(QStringLiteral("UPDATE OORDEN SET UnidadTiempo = '%1', TiempoEjecucionPrev = %2 WHERE NumeroOrden = 55 AND "
                                "NumeroSecuencia = 20")
                     .arg(QLatin1String(c.unidad))
                     .arg(c.previsto));
        Informe i = UltimaOperacion(++parte);
        i.contables = "NO";
        Parte(i);
        ASSERT_TRUE(Actualizar(1, parte));
        EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT TiempoEjecucion FROM PARTE WHERE NumeroParte = %1").arg(parte)),
                  QLatin1String(c.tiempo));
    }
    // A report with an inspection report keeps its own time.
    Informe i = UltimaOperacion(++parte);
    i.contables = "NO";
    // The operation still has the zero rate of the last case, so a time taken from the plan would
    // be 0. Finding 2.5 proves that the inspection report number kept the plan out.
    i.inspeccion = 7;
    Parte(i);
    ASSERT_TRUE(Actualizar(1, parte));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT TiempoEjecucion FROM PARTE WHERE NumeroParte = %1").arg(parte)),
              QStringLiteral("2,5"));
}

// The tables' legs (sequence 30) pass on to sequence 40 when marked "Sig:3".
class PartesSiguientes : public PosteoPartes
{
protected:
    void SetUp() override
    {
        PosteoPartes::SetUp();
        // The early return of PosteoPartes::SetUp only leaves that function, so the check is
        // repeated before the order is changed.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("UPDATE OORDEN SET OperacionPERT = 'Sig:3' WHERE NumeroOrden = 55 AND NumeroSecuencia = 30"));
        // The plan the successor is filled from. For 4.5 pieces the run time is 4.5 × 0.5 = 2.25;
        // the 0.75 of preparation is added only for a finished operation, and the rate is copied
        // as it is.
        Ejecutar(QStringLiteral("UPDATE OORDEN SET UnidadTiempo = 'Horas', TiempoEjecucionPrev = 0.5, TiempoPreparacionPrev = 0.75, "
                                "Tarifa = 12.5, TipoOperacion = 'Interna' WHERE NumeroOrden = 55 AND NumeroSecuencia = 40"));
    }
    // A report of MESA at sequence 30, the operation before the last. The grade decides whether it
    // has a successor: 1 has none, 2 and 3 do, and the successor takes the same grade.
    Informe Patas(int operario, int parte, const char *grado)
    {
        Informe i;
        i.operario = operario;
        i.fecha = "2024-02-01";
        i.parte = parte;
        i.secuencia = 30;
        i.componente = "MESA";
        i.operacion = 1;
        i.grado = grado;
        i.terminada = 4.5;
        return i;
    }
    // Restricted to sequence 40, so the reports of order 56 that only occupy a second do not
    // appear.
    QString Sucesores()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, Hora, NumeroParte, CodigoComponente, NumeroOperacion, "
                                                      "GradoAvance, PiezasContables, CantidadTerminada, TiempoPreparacion, "
                                                      "TiempoEjecucion, Tarifa FROM PARTE WHERE NumeroSecuencia = 40 AND Fecha = "
                                                      "'2024-02-01' ORDER BY Hora, NumeroParte"))
            .join(u'\n');
    }
};

// A report numbered 0 gets a successor numbered 0 as well, so the time has to make its key unique:
// one second is added, then another while the key is taken.
TEST_F(PartesSiguientes, UnaOperacionAdelantadaPasaSuParteALaSiguiente)
{
    // Started only: no successor.
    Parte(Patas(1, 0, "1"));
    ASSERT_TRUE(Actualizar(1, 0));
    EXPECT_TRUE(Sucesores().isEmpty()) << Sucesores().toStdString();

    // Advanced: the next operation's report by the default operator, one second later; that
    // second is taken by another report, so the next one.
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia) VALUES (3, "
                            "'2024-02-01', '1899-12-30 08:00:01', 0, 56, 1)"));
    Parte(Patas(2, 0, "2"));
    ASSERT_TRUE(Actualizar(2, 0));
    // Run time 4.5 × 0.5 = 2.25 and no preparation, as the operation is only advanced. The time is
    // 08:00:02 because 08:00:01 already belongs to operator 3.
    EXPECT_EQ(Sucesores(), QStringLiteral("3|30/12/1899 08:00:02|0|MESA|2|2|SI|4,5|0|2,25|12,5"));
    // Sequence 40 is the last of the tables: its report entered them.
    EXPECT_EQ(Movimientos(), QStringLiteral("EOF|MESA|4,5||55|40"));

    // The reversal takes the successor with it.
    ASSERT_TRUE(MDProduccion->DesactualizarParte(2, Dia(1), Hora(8), 0));
    EXPECT_TRUE(Sucesores().isEmpty()) << Sucesores().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("PARTE"), QStringLiteral("NumeroSecuencia = 30 AND CodigoOperario = 2")), QStringLiteral("1"));
}

// Ten seconds taken one after the other: the successor gives up, and the posting fails whole
// with the key violation.
TEST_F(PartesSiguientes, ElSucesorSeIntentaDiezVeces)
{
    // Occupies 08:00:01 to 08:00:10 for operator 3 and number 0, exactly the ten keys the
    // successor may try. The second is padded to two digits to form a valid time.
    for (int segundo = 1; segundo <= 10; ++segundo)
        Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia) VALUES (3, "
                                "'2024-02-01', '1899-12-30 08:00:%1', 0, 56, 1)")
                     .arg(segundo, 2, 10, QLatin1Char('0')));
    Parte(Patas(2, 0, "2"));
    try {
        Actualizar(2, 0);
        FAIL() << "the successor found a free second";
    } catch (const EAbort &e) {
        // The violation of the last try reaches the caller as an EAbort that keeps the engine's
        // text.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("PRIMARY KEY"))) << e.Message().toStdString();
    }
    // The bonus of the first report was part of the same posting, so it goes too. The transaction
    // must be closed by now, as the test posts again on the same connection.
    EXPECT_TRUE(Sucesores().isEmpty()) << Sucesores().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("BONO")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);

    // With the tenth second free, the tenth try takes it.
    Ejecutar(QStringLiteral("DELETE FROM PARTE WHERE NumeroOrden = 56 AND Hora = '1899-12-30 08:00:10'"));
    // Seconds 1 to 9 are still taken, so nine tries fail and the tenth succeeds within one
    // posting: a failed try must not spoil the transaction for the next one.
    ASSERT_TRUE(Actualizar(2, 0));
    EXPECT_TRUE(Sucesores().startsWith(QStringLiteral("3|30/12/1899 08:00:10|"))) << Sucesores().toStdString();
}

// A numbered report passes on with the next number, 50 to 51, and the same time, since the number
// already makes the key different. Only reports numbered 0 move by seconds.
TEST_F(PartesSiguientes, UnParteNumeradoPasaConElNumeroSiguiente)
{
    Parte(Patas(1, 50, "3"));
    ASSERT_TRUE(Actualizar(1, 50));
    // Finished: the preparation time is planned too.
    EXPECT_EQ(Sucesores(), QStringLiteral("3|30/12/1899 08:00:00|51|MESA|2|3|SI|4,5|0,75|2,25|12,5"));
}

// The refusal comes late on purpose: the exit of the component has already been accepted when the
// finished entry fails, so the test shows that work already done is undone and not merely that
// nothing was started.
TEST_F(PosteoPartes, UnaEntradaRechazadaNoDejaNadaDelPosteo)
{
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('A1', 'Uno')"));
    // TORN is registered in A1, so its exit passes the warehouse control and the posting gets as
    // far as the entry of the legs.
    Ejecutar(QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen) VALUES ('TORN', 'A1')"));
    Parte(UltimaOperacion());
    // The component goes out of warehouse A1; the finished legs are given none.
    respuestas << QStringLiteral("A1") << QString();
    try {
        Actualizar(1, 10);
        FAIL() << "the refused entry did not stop the posting";
    } catch (const EAbort &e) {
        // Only the beginning is compared: it names the movement that failed, and the reason after
        // it comes from the warehouse control.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("¡Movimiento EOF no actualizado!. Motivo: "))) << e.Message().toStdString();
    }
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("PARTMAT")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("BONO")), QStringLiteral("0"));
    EXPECT_EQ(NumerosParte(10), QStringLiteral("0|0|"));
    EXPECT_FALSE(TransaccionEnCurso);
    // The error flag must be down as well as the transaction closed, or the failure would carry
    // over into later work.
    EXPECT_FALSE(ErrorEnTransaccion);
}

// The two directions report a missing record differently: posting raises EAbort, while the
// reversal returns false and shows a warning.
TEST_F(PosteoPartes, UnParteQueNoExisteNoSePostea)
{
    try {
        Actualizar(1, 99);
        FAIL() << "a missing report was posted";
    } catch (const EAbort &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Registro no encontrado en la tabla PARTE"));
    }
    EXPECT_FALSE(Desactualizar(1, 99));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No ha sido posible desactualizar el parte!")});
    // Without messages while many are removed.
    dialogos.clear();
    // The flag silences the warning but not the result: the caller still gets false. It is set
    // back at once because ModuloDatos is shared with whatever runs next.
    ModuloDatos->EsEliminacionMultiple = true;
    EXPECT_FALSE(Desactualizar(1, 99));
    ModuloDatos->EsEliminacionMultiple = false;
    EXPECT_TRUE(dialogos.isEmpty());
}

// A number stored in the report is not enough to own a movement: the movement must also belong to
// the report. The first posting and reversal leave MOVIMTO empty, so numbers 1 to 3 can be given
// to the receipt.
TEST_F(PosteoPartes, LaDesactualizacionNoBorraMovimientosDeOtroDocumento)
{
    Parte(UltimaOperacion());
    ASSERT_TRUE(Actualizar(1, 10));
    ASSERT_TRUE(Desactualizar(1, 10));
    // The numbers are reused by a receipt; stale numbers written back into the report must not
    // reach it.
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, NumeroDocumento, "
                            "LineaDocumento) VALUES (1, 'TORN', '2024-02-01', '1899-12-30 08:00:00', 'EC', 7.5, 900, 1), "
                            "(2, 'PATA', '2024-02-01', '1899-12-30 08:00:00', 'EC', 2.5, 900, 2), "
                            "(3, 'PATA', '2024-02-01', '1899-12-30 08:00:00', 'EC', 1.5, 900, 3)"));
    // Exits are stored as a text with one number to a line, hence the line break after the 1; the
    // two entries are plain numbers.
    Ejecutar(QStringLiteral("UPDATE PARTE SET NumeroMovimientoSalida = '1\r\n', NumeroMovimientoEntrada = 2, "
                            "NumeroMovimientoDefect = 3 WHERE NumeroParte = 10"));
    ASSERT_TRUE(Desactualizar(1, 10));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO"), QStringLiteral("NumeroDocumento = 900")), QStringLiteral("3"));
    EXPECT_EQ(NumerosParte(10), QStringLiteral("0|0|"));
    // Nor a posting of the report over them.
    Ejecutar(QStringLiteral("UPDATE PARTE SET NumeroMovimientoSalida = '1\r\n', NumeroMovimientoEntrada = 2, "
                            "NumeroMovimientoDefect = 3 WHERE NumeroParte = 10"));
    ASSERT_TRUE(Actualizar(1, 10));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO"), QStringLiteral("NumeroDocumento = 900")), QStringLiteral("3"));
    // The posting wrote three movements of its own for order 55 instead of updating the receipt's
    // rows, which the stale numbers pointed at.
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO"), QStringLiteral("NumeroDocumento = 55")), QStringLiteral("3"));
}

// Both reports have the same order, component, date and time, so only the operator, the report
// number and the stored movement numbers tell them apart.
TEST_F(PosteoPartes, DosPartesDelMismoComponenteNumeranSusMateriales)
{
    Parte(UltimaOperacion(10));
    Informe otro = UltimaOperacion(11);
    otro.operario = 2;
    Parte(otro);
    ASSERT_TRUE(Actualizar(1, 10));
    ASSERT_TRUE(Actualizar(2, 11));
    // The line number runs on within the order and component, so the second report takes 2. Each
    // one consumes 2 × 11 = 22.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, Cantidad FROM PARTMAT WHERE NumeroOrden = 55 AND CodigoComponente = "
                                                     "'PATA' ORDER BY Linea"))
                  .join(u'\n'),
              QStringLiteral("1|22\n2|22"));
    // Each reversal takes only its own line and its own movements, though both reports have
    // the same moment.
    ASSERT_TRUE(Desactualizar(1, 10));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Linea FROM PARTMAT")), QStringLiteral("2"));
    EXPECT_EQ(Movimientos(), QStringLiteral("SOF|TORN|22||55|20\nEOF|PATA|10||55|20\nEDF|PATA|1||55|20"));
    // The two reports wrote identical movements, so the list above would look the same whichever
    // set had been removed. The numbers stored in report 11 prove that the remaining entries are
    // its own.
    EXPECT_EQ(NumerosParte(11).section(u'|', 0, 1),
              PrimeraFilaEmpresa(QStringLiteral("SELECT Numero FROM MOVIMTO WHERE TipoMovimiento = 'EOF'")) + u'|'
                  + PrimeraFilaEmpresa(QStringLiteral("SELECT Numero FROM MOVIMTO WHERE TipoMovimiento = 'EDF'")));
    ASSERT_TRUE(Desactualizar(2, 11));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("PARTMAT")), QStringLiteral("0"));
}

// Revaluing takes an order and a moment, and the moment itself is included: an entry dated exactly
// then is priced again.
TEST_F(PosteoPartes, LasEntradasPosterioresSeRevaloran)
{
    Parte(UltimaOperacion());
    ASSERT_TRUE(Actualizar(1, 10));
    // Puts a wrong cost on the entry, 10 pieces at 0.5 making an amount of 5, so that a
    // revaluation can be told from none.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET Precio = 0.5, Importe = 5 WHERE TipoMovimiento = 'EOF'"));
    // From a later moment nothing is revalued; from the report's moment its entries are.
    EXPECT_TRUE(MDProduccion->RecalculaEntradasPosteriores(kOrden, Dia(2), Hora(8)));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Precio FROM MOVIMTO WHERE TipoMovimiento = 'EOF'")), QStringLiteral("0,5"));
    EXPECT_TRUE(MDProduccion->RecalculaEntradasPosteriores(kOrden, Dia(1), Hora(8)));
    // Only the change is checked, not the new price; the first test compares the entry price with
    // the calculated cost.
    EXPECT_NE(PrimeraFilaEmpresa(QStringLiteral("SELECT Precio FROM MOVIMTO WHERE TipoMovimiento = 'EOF'")), QStringLiteral("0,5"));
}

} // namespace

namespace {

// The automatic lot of the finished legs joins the order number, the sequence and the order's
// lot: too long for its column, it is refused by name and nothing of the posting stays.
TEST_F(PosteoPartes, UnLoteAutomaticoDemasiadoLargoSeRechaza)
{
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    // This prefix makes the program build the lot itself: the order padded to six digits, then the
    // sequence to four, with the order's own lot behind them.
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlNumeroLote, PrefijoNLote) VALUES (1, 'SI', 'DOC:6/LIN')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    // These 19 characters would fit in a lot of 20 by themselves. With 000055/ and 0020/ in front
    // the result is 7 + 5 + 19 = 31 characters.
    Ejecutar(QStringLiteral("UPDATE ORDEN SET NumeroLote = 'LOTE-DE-LA-ORDEN-55' WHERE Numero = 55"));
    Informe i = UltimaOperacion();
    i.defectuosas = 0;
    Parte(i);
    try {
        Actualizar(1, 10);
        FAIL() << "the long lot was accepted";
    } catch (const EAbort &e) {
        // The whole text is compared, so the message must show the lot as built and the limit. An
        // automatic lot is refused and not cut short, as a shortened one could match that of
        // another order.
        EXPECT_EQ(e.Message(), QStringLiteral("¡Movimiento EOF no actualizado!. Motivo: ¡El Número de Lote "
                                              "000055/0020/LOTE-DE-LA-ORDEN-55 excede de 20 caracteres!"));
    }
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("BONO")), QStringLiteral("0"));
}

} // namespace
