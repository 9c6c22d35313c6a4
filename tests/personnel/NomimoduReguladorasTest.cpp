// The regulatory bases of a leave, the average overtime before it and the daily amount of a
// concept.
#include "CalculoNominaPrueba.h"

namespace {

// Runs each test on both engines. Preparar puts the payslips in February 2024 and inicio is a day
// in March, so they fall in the month before the leave, which is where the regulatory bases are
// looked up.
class Reguladoras : public CalculoNomina
{
protected:
    // Operator 7's payslips of February 2024, each of a kind with its columns; the parameters
    // with more columns.
    void Preparar(const QList<std::pair<QString, Columnas>> &nominas, const Columnas &parametros = {})
    {
        // Preparar is called once per case inside loops, so the rows of the case before must go
        // first or they would be summed with the new ones.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE", "BAJA", "CONCOPER", "CONCCATE", "CALENDAR"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Parametros(parametros);
        Bases();
        // Calendar 1 and category 2 are the keys that the daily amount tests use for their
        // calendar days and for the concept of the category.
        Operario(Fila({{"CodigoCalendario", "1"}, {"CodigoCategoria", "2"}}));
        for (const auto &[tipo, columnas] : nominas) Nomina(columnas, tipo, 2);
        // The reread follows the last insert so that the module works on the new rows, and the
        // dialogs are cleared last so that a test counts only those of its own calls.
        Releer(*MDNominas);
        dialogos.clear();
    }

    // Kinds are given here as bare text, which lets a case use one with a quote in it. The lambda
    // in MediaHorasExtra, by contrast, takes kinds already written as SQL literals.
    static QList<std::pair<QString, Columnas>> Nominas(std::initializer_list<std::pair<const char *, Columnas>> n)
    {
        QList<std::pair<QString, Columnas>> r;
        for (const auto &[t, c] : n) r.append({QString::fromUtf8(t), c});
        return r;
    }

    // A payslip of `dias` days with a common-contingency and an accident base.
    static Columnas Mes(const char *dias, const char *tarifa, const char *at)
    {
        return Fila({{"DiasDeAlta", dias}, {"BaseTarifa", tarifa}, {"BaseATNormalizada", at}});
    }

    TDateTime inicio = D(2024, 3, 10);
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Reguladoras, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// Each base is the month's amount divided by its days and rounded to cents. Both methods share the
// payslips of a case but not the same exclusions, so each case states the two results.
TEST_P(Reguladoras, BasesDelMesAnterior)
{
    struct Caso
    {
        const char *nombre;
        QList<std::pair<QString, Columnas>> nominas;
        const char *ultimaNomina;
        double ss, at;
    };
    // With payslip 2 alone, 900.25 / 15 gives 60.02; with both, 2400.75 / 45 gives 53.35. Arrears
    // add to the amount but not to the days: 1600.75 / 30 = 53.36. A Finiquito leaves the common
    // base at 1500.50 / 30 = 50.02 but enters the accident base, (1200.60 + 300.25) / 35 = 42.88.
    // Under a whole regulation both amounts and days are joined: 1500.70 / 30 = 50.02.
    const Caso casos[] = {
        {"last payslip only: payslip 2 decides", Nominas({{"1", Mes("30", "1500.50", "1200.60")}, {"2", Mes("15", "900.25", "600.30")}}),
         "SI", 60.02, 40.02},
        {"every payslip summed", Nominas({{"1", Mes("30", "1500.50", "1200.60")}, {"2", Mes("15", "900.25", "600.30")}}), "NO",
         53.35, 40.02},
        {"an arrears payslip raises the base, not the days",
         Nominas({{"Normal", Mes("30", "1500.50", "1200.60")}, {"Atrasos", Mes("30", "100.25", "50.10")}}), "NO", 53.36, 41.69},
        {"a settlement: ignored by the common base, counted by the accident base",
         Nominas({{"Normal", Mes("30", "1500.50", "1200.60")}, {"Finiquito", Mes("5", "300.25", "300.25")}}), "NO", 50.02,
         42.88},
        {"a settlement of kind Finiquito1: ignored by both",
         Nominas({{"Normal", Mes("30", "1500.50", "1200.60")}, {"Finiquito1", Mes("5", "300.25", "300.25")}}), "NO", 50.02,
         40.02},
        {"the auxiliary payslip is ignored by both",
         Nominas({{"Normal", Mes("30", "1500.50", "1200.60")}, {"Auxiliar", Mes("30", "900.25", "900.25")}}), "NO", 50.02, 40.02},
        {"only arrears payslips: no days, 0", Nominas({{"Atrasos", Mes("30", "100.25", "50.10")}}), "NO", 0, 0},
        {"a kind with a quote", Nominas({{"Nor'mal", Mes("30", "1500.50", "1200.60")}}), "NO", 50.02, 40.02},
        {"null amounts count 0", Nominas({{"Normal", Fila({{"DiasDeAlta", "30"}})}}), "NO", 0, 0},
        {"regulation days count under a whole regulation",
         Nominas({{"Normal", Mes("20", "1000.50", "800.40") + Fila({{"DiasRegulacion", "10"}, {"BaseRegulacionCC", "500.20"},
                                                                     {"BaseRegulacionAT", "400.20"}})}}),
         "NO", 50.02, 40.02},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The comparison goes through std::string because two const char pointers would be
        // compared by address, not by text.
        Preparar(c.nominas, Fila({{"BaseReguladoraUltNomina", c.ultimaNomina == std::string("SI") ? "'SI'" : "'NO'"}}));
        // The case is recognised by the start of its name, so renaming it would drop this step.
        // The update has to follow Preparar, which deletes and inserts the operator again.
        if (QString::fromLatin1(c.nombre).startsWith(QLatin1String("regulation")))
            Ejecutar(QStringLiteral("UPDATE PERSONAL SET Instrucciones = 'TipoEmisionNomina=E-Mail\r\n%RegulacionEmpleo=100'"));
        EXPECT_NEAR(MDNominas->BuscaBaseReguladoraSS(7, inicio), c.ss, 1e-9);
        EXPECT_NEAR(MDNominas->BuscaBaseReguladoraAT(7, inicio), c.at, 1e-9);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

// At 50 % the regulation base still enters the sum, 1000.50 + 500.25, but its 10 days do not enter
// the divisor. Counting them would give 1500.75 / 30 = 50.03 instead.
TEST_P(Reguladoras, DiasDeRegulacionParcialExcluidos)
{
    Preparar(Nominas({{"Normal", Mes("20", "1000.50", "800.40")
                                     + Fila({{"DiasRegulacion", "10"}, {"BaseRegulacionCC", "500.25"}})}}));
    Ejecutar(QStringLiteral("UPDATE PERSONAL SET Instrucciones = '%RegulacionEmpleo=50'"));
    EXPECT_NEAR(MDNominas->BuscaBaseReguladoraSS(7, inicio), 75.04, 1e-9); // 1500.75 / 20
}

// A month with no payslip returns 0 and warns once per call, hence two dialogs. This differs from
// a month with only arrears, which returns 0 silently. The size is asserted so that reading the
// first dialog cannot go out of range.
TEST_P(Reguladoras, SinNominaDelMesAnterior)
{
    Preparar({});
    EXPECT_EQ(MDNominas->BuscaBaseReguladoraSS(7, inicio), 0);
    EXPECT_EQ(MDNominas->BuscaBaseReguladoraAT(7, inicio), 0);
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(dialogos.at(0).contains(QStringLiteral("¡ No existe nómina del mes anterior de la baja !")))
        << dialogos.at(0).toStdString();
}

// Preparar adds no payslip here, so the update without a condition moves just the December one to
// 2023.
TEST_P(Reguladoras, EneroMiraDiciembreDelAnoAnterior)
{
    Preparar({});
    Nomina(Mes("30", "1500.50", "1200.60"), QStringLiteral("Normal"), 12);
    Ejecutar(QStringLiteral("UPDATE NOMINA SET Ano = 2023"));
    EXPECT_NEAR(MDNominas->BuscaBaseReguladoraSS(7, D(2024, 1, 8)), 50.02, 1e-9);
}

// The average is the overtime of the twelve months before the leave's month divided by the days of
// their payslips. For June 2002 they run from June 2001 to May 2002, so May 2001 is left out.
TEST_P(Reguladoras, MediaHorasExtra)
{
    Preparar({});
    // Months of the twelve before June 2002: December 2001 in pesetas, February 2002 in euros,
    // an arrears payslip adding overtime but no days, and a month outside the span.
    const auto nomina = [&](int ano, int mes, const char *tipo, const char *hee, const char *dias) {
        Insertar(QStringLiteral("NOMINA"), Fila({{"CodigoOperario", "7"}, {"TipoNomina", tipo}, {"BaseHEE", hee}, {"DiasDeAlta", dias}})
                                               + Columnas{{QStringLiteral("Ano"), QString::number(ano)},
                                                          {QStringLiteral("Mes"), QString::number(mes)}});
    };
    // At 166.386 pesetas to the euro this is 100.00. With 50.25 and the 10.10 of arrears it makes
    // 160.35, over the 60 days of the two normal payslips; the auxiliary one adds nothing.
    nomina(2001, 12, "'Normal'", "16638.60", "30");
    nomina(2002, 2, "'Normal'", "50.25", "30");
    nomina(2002, 2, "'Atrasos'", "10.10", "30");
    nomina(2002, 2, "'Auxiliar'", "999.99", "30");
    nomina(2001, 5, "'Normal'", "999.99", "30");
    EXPECT_NEAR(MDNominas->MediaHE12MesesAnteriores(7, D(2002, 6, 15)), 2.67, 1e-9); // 160.35 / 60
    // No overtime: 0; overtime without days: 0.
    EXPECT_EQ(MDNominas->MediaHE12MesesAnteriores(7, D(2003, 6, 15)), 0);
    // Only the 10.10 of arrears is left, an amount with no days to divide by, which must give 0.
    Ejecutar(QStringLiteral("DELETE FROM NOMINA WHERE TipoNomina <> 'Atrasos'"));
    EXPECT_EQ(MDNominas->MediaHE12MesesAnteriores(7, D(2002, 6, 15)), 0);
}

// The bases for arrears come from the auxiliary payslip when there is one, and otherwise from a
// stored leave. The normal payslip has much larger amounts, so using it by mistake would show.
TEST_P(Reguladoras, BasesDeAtrasos)
{
    // The recomputed payslip of the previous month.
    Preparar(Nominas({{"Auxiliar", Mes("30", "1500.50", "1200.60")}, {"Normal", Mes("30", "3000.50", "3000.50")}}));
    EXPECT_NEAR(MDNominas->BuscaBaseReguladoraSSAtrasos(7, inicio), 50.02, 1e-9);
    EXPECT_NEAR(MDNominas->BuscaBaseReguladoraATAtrasos(7, inicio), 40.02, 1e-9);
    // With overtime in the auxiliary month: the accident base adds its average.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET BaseHEE = 60.30 WHERE TipoNomina = 'Normal'"));
    // The 60.30 sits on the normal payslip because the overtime average skips the auxiliary one:
    // 60.30 / 30 = 2.01 is added to 40.02.
    EXPECT_NEAR(MDNominas->BuscaBaseReguladoraATAtrasos(7, inicio), 40.02 + 2.01, 1e-9);

    // No auxiliary payslip: the bases of the latest leave begun by the date.
    Preparar(Nominas({{"Normal", Mes("30", "1500.50", "1200.60")}}));
    Ejecutar(QStringLiteral("INSERT INTO BAJA (CodigoOperario, FechaInicio, BaseReguladoraSS, BaseReguladoraAT) VALUES "
                            "(7, %1, 40.25, 35.50)")
                 .arg(F(2023, 5, 1)));
    Ejecutar(QStringLiteral("INSERT INTO BAJA (CodigoOperario, FechaInicio, BaseReguladoraSS, BaseReguladoraAT) VALUES "
                            "(7, %1, 45.25, 38.75)")
                 .arg(F(2024, 3, 10)));
    Ejecutar(QStringLiteral("INSERT INTO BAJA (CodigoOperario, FechaInicio, BaseReguladoraSS, BaseReguladoraAT) VALUES "
                            "(7, %1, 99.99, 99.99)")
                 .arg(F(2024, 4, 1)));
    // The second leave begins on the very date asked for and is chosen, so the limit is inclusive.
    // The one of April is later and is passed over, and the one of 2023 is older.
    EXPECT_NEAR(MDNominas->BuscaBaseReguladoraSSAtrasos(7, inicio), 45.25, 1e-9);
    EXPECT_NEAR(MDNominas->BuscaBaseReguladoraATAtrasos(7, inicio), 38.75, 1e-9);
    Ejecutar(QStringLiteral("DELETE FROM BAJA"));
    EXPECT_EQ(MDNominas->BuscaBaseReguladoraSSAtrasos(7, inicio), 0);
    EXPECT_EQ(MDNominas->BuscaBaseReguladoraATAtrasos(7, inicio), 0);

    // An auxiliary payslip without days: 0.
    Preparar(Nominas({{"Auxiliar", Fila({{"BaseTarifa", "1500.50"}, {"BaseATNormalizada", "1200.60"}})}}));
    // The auxiliary payslip has amounts but a null number of days, so there is nothing to divide
    // by.
    EXPECT_EQ(MDNominas->BuscaBaseReguladoraSSAtrasos(7, inicio), 0);
    EXPECT_EQ(MDNominas->BuscaBaseReguladoraATAtrasos(7, inicio), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The amount is resolved by the concept's type together with the kind of day. The 31 divides a
// natural month, 3100.31 / 31 = 100.01, and the 20 divides a worked month, 3000.50 / 20 = 150.025,
// which stays unrounded. The reduction does round: 100.50 less 25 % is 75.375 and gives 75.38.
TEST_P(Reguladoras, ImporteDiario)
{
    struct Caso
    {
        const char *nombre, *tipo, *importe;
        TDateTime fecha;
        double reduccion;
        const char *desactiva;
        double esperado;
    };
    // In March 2024 the 4th is a Monday and the 3rd a Sunday, which serve as the worked day and
    // the holiday.
    const TDateTime lunes = D(2024, 3, 4), domingo = D(2024, 3, 3);
    const Caso casos[] = {
        {"month worked, worked day", "Mes Trabajado", "3000", lunes, 0, "NO", 150},
        {"month worked, holiday", "Mes Trabajado", "3000", domingo, 0, "NO", 0},
        {"month worked with cents", "Mes Trabajado", "3000.50", lunes, 0, "NO", 150.025},
        {"hours without contract hours: 8", "Horas", "10", lunes, 0, "NO", 80},
        {"hours on a holiday", "Horas", "10.25", domingo, 0, "NO", 0},
        {"reduced hours cut 25 %", "Día Natural", "100", lunes, 25, "NO", 75},
        {"reduced hours cut, rounded", "Día Natural", "100.50", lunes, 25, "NO", 75.38},
        {"the cut disabled", "Día Natural", "100.50", lunes, 25, "SI", 100.50},
        {"holiday concept on a holiday", "Día Festivo", "12.50", domingo, 0, "NO", 12.50},
        {"working-day concept on a holiday", "Día Laboral", "12.50", domingo, 0, "NO", 0},
        {"natural month", "Mes Natural", "3100.31", domingo, 0, "NO", 100.01},
        {"vacation month without vacation days", "Mes Vacaciones", "300.50", lunes, 0, "NO", 0},
        {"fixed", "Fijo", "300.50", lunes, 0, "NO", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Preparar({}, Fila({{"DesactivaRedConceptos", c.desactiva == std::string("SI") ? "'SI'" : "'NO'"}}));
        // The calendar is filled after Preparar, which empties that table on each case.
        Calendario(1, D(2024, 3, 1), D(2024, 3, 31));
        // The type holds accented letters and is compared as text, so it is read as UTF-8 before
        // being quoted.
        Insertar(QStringLiteral("CONCOPER"), Fila({{"CodigoOperario", "7"}, {"NumeroConcepto", "5"}, {"Importe", c.importe}})
                                                 + Columnas{{QStringLiteral("TipoConcepto"), nominas::Literal(QString::fromUtf8(c.tipo))}});
        EXPECT_NEAR(MDNominas->CalculaImporteDiario(7, c.fecha, 5, 31, 21, 10, 20, 0, true, 99, 99, c.reduccion), c.esperado,
                    1e-9);
    }
}

// The concept is stored for category 2, the one Preparar gives the operator. Concept 6 exists in
// neither table and yields 0.
TEST_P(Reguladoras, ImporteDiarioDeLaCategoriaYSinConcepto)
{
    Preparar({});
    Calendario(1, D(2024, 3, 1), D(2024, 3, 31));
    Insertar(QStringLiteral("CONCCATE"), Fila({{"CodigoCategoria", "2"}, {"NumeroConcepto", "5"}, {"Importe", "20.50"},
                                               {"TipoConcepto", "'Día Trabajado'"}}));
    EXPECT_NEAR(MDNominas->CalculaImporteDiario(7, D(2024, 3, 4), 5, 31, 21, 10, 20, 0, false, 0, 0, 0), 20.50, 1e-9);
    EXPECT_EQ(MDNominas->CalculaImporteDiario(7, D(2024, 3, 4), 6, 31, 21, 10, 20, 0, false, 0, 0, 0), 0);
    // A day the calendar lacks is no worked day.
    EXPECT_EQ(MDNominas->CalculaImporteDiario(7, D(2024, 4, 1), 5, 30, 21, 9, 20, 0, false, 0, 0, 0), 0);
    // An operator without calendar earns nothing.
    Ejecutar(QStringLiteral("UPDATE PERSONAL SET CodigoCalendario = NULL"));
    // This repeats the call that gave 20.50, with the concept still stored, so the missing
    // calendar alone brings it to 0.
    EXPECT_EQ(MDNominas->CalculaImporteDiario(7, D(2024, 3, 4), 5, 31, 21, 10, 20, 0, false, 0, 0, 0), 0);
}
