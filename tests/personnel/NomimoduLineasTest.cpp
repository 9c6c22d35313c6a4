// Payslip lines written with the next free number, and an operator's day totals over a span of
// months.
#include "CalculoNominaPrueba.h"

#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <array>

namespace {

// Grabar writes through the module, while LineaAjena and Numeradas go straight to LNOMINA by SQL,
// so what is checked is what was stored and not what the module's dataset holds. Operator, year
// and month are fixed at 7, 2024 and 3, which leaves the payslip kind as the one part of the
// payslip's key that a test varies.
class Lineas : public CalculoNomina
{
protected:
    // A line of a payslip of operator 7 in March 2024, with decimals in every amount.
    void Grabar(TMDNominas &m, const QString &tipo, const QString &descripcion, TDateTime fechaBaja = 0)
    {
        // The amounts agree with each other (2.5 × 12.5 = 31.25) and have exact binary values, so
        // they can be compared without a tolerance after the trip through the database.
        m.GrabarLNomina(7, 2024, 3, tipo, QStringLiteral("C"), 12, descripcion, 2.5, 12.5, 2.5, 31.25, QStringLiteral("SI"),
                        QStringLiteral("HEE"), QStringLiteral("NO"), QStringLiteral("NO"), 1.5, QStringLiteral("Día Natural"),
                        QStringLiteral("NO"), QStringLiteral("SI"), QStringLiteral("SI"), fechaBaja);
    }

    // The payslip's lines as "line:description", in line order.
    QString Numeradas(const QString &tipo)
    {
        // The result comes back as text, with columns parted by a bar and rows by a line break.
        // Turning the breaks into spaces gives one comparable string, such as "1|Salario base
        // 2|Horas" for two lines.
        return TModuloDatos::EjecutarSentenciaSQL(
                   QStringLiteral("SELECT Linea, Descripcion FROM LNOMINA WHERE CodigoOperario = 7 AND Ano = 2024 AND Mes = 3 "
                                  "AND TipoNomina = %1 ORDER BY Linea")
                       .arg(nominas::Literal(tipo)),
                   QStringLiteral("Database"), QString())
            .replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    }

    // Another workstation's line written by SQL with that number.
    void LineaAjena(const QString &tipo, int linea, const QString &descripcion)
    {
        // The row carries its key and description and nothing else. It does not pass through the
        // module's LNomina, so it fires no BeforePost there, which lets the handlers below call
        // this helper without calling themselves.
        Ejecutar(QStringLiteral("INSERT INTO LNOMINA (CodigoOperario, Ano, Mes, TipoNomina, Linea, Descripcion) "
                                "VALUES (7, 2024, 3, %1, %2, %3)")
                     .arg(nominas::Literal(tipo))
                     .arg(linea)
                     .arg(nominas::Literal(descripcion)));
    }
};

} // namespace

// Each test of the suite runs once on SQLite and once on PostgreSQL, so the expected texts and
// numbers have to hold for both engines.
INSTANTIATE_TEST_SUITE_P(Motores, Lineas, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Lineas, LineasConsecutivasPorNomina)
{
    TMDNominas &m = Crear();
    LineaAjena(QStringLiteral("2"), 5, QStringLiteral("otra"));
    Grabar(m, QStringLiteral("1"), QStringLiteral("Salario base"), D(2024, 3, 4));
    Grabar(m, QStringLiteral("1"), QStringLiteral("Plus de 'transporte'"));
    // The apostrophes around transporte must come back as they went in, neither doubled nor cut.
    EXPECT_EQ(Numeradas(QStringLiteral("1")), QStringLiteral("1|Salario base 2|Plus de 'transporte'"));
    // The other payslip goes on from its own last line.
    Grabar(m, QStringLiteral("2"), QStringLiteral("Horas"));
    // The next number is the last one plus one, 5 + 1 = 6. Counting the lines would have given 2,
    // so gaps in the numbering are left open.
    EXPECT_EQ(Numeradas(QStringLiteral("2")), QStringLiteral("5|otra 6|Horas"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Every column as given; ConceptoSalarial left empty.
    const QStringList fila =
        TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT OrigenConcepto, NumeroConcepto, Cantidad, Precio, Porcentaje, Importe, IntervieneSS, "
                           "IntervieneAT, IntervieneIRPF, RetribucionEspecie, DiasPE, TipoConcepto, Eventual, Oculto, "
                           "IntervieneAntiguedad, ConceptoSalarial FROM LNOMINA WHERE TipoNomina = '1' AND Linea = 1"),
            QStringLiteral("Database"), QString())
            .split(u'|');
    // This has to be an ASSERT: the indexes below would run past the end of a shorter list. The
    // split keeps empty parts, so the empty last column still counts towards the 16.
    ASSERT_EQ(fila.size(), 16);
    EXPECT_EQ(fila[0], QStringLiteral("C"));
    EXPECT_EQ(fila[1], QStringLiteral("12"));
    // Amounts are compared as numbers because their text may differ in trailing zeros, as 2.5 and
    // 2.50 do.
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(fila[2], QString()), 2.5);
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(fila[3], QString()), 12.5);
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(fila[4], QString()), 2.5);
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(fila[5], QString()), 31.25);
    EXPECT_EQ(fila.mid(6, 4), (QStringList{"SI", "HEE", "NO", "NO"}));
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(fila[10], QString()), 1.5);
    // From position 11 on come TipoConcepto, Eventual, Oculto, IntervieneAntiguedad and
    // ConceptoSalarial. The closing empty string is ConceptoSalarial, which Grabar has no value
    // for.
    EXPECT_EQ(fila.mid(11), (QStringList{QStringLiteral("Día Natural"), "NO", "SI", "SI", ""}));
    // Opening the dataset again makes the search below work on stored rows. The key values go in
    // the order operator, year, month, payslip kind and line.
    m.LNomina->Close();
    m.LNomina->Open();
    ASSERT_TRUE(m.LNomina->FindKey({Variant(7), Variant(2024), Variant(3), Variant(QStringLiteral("1")), Variant(1)}));
    EXPECT_EQ(nominas::FechaCampo(m.LNomina, QStringLiteral("FechaBaja")), D(2024, 3, 4));
}

TEST_P(Lineas, NumeroTomadoPorOtroPuestoPasaAlSiguiente)
{
    TMDNominas &m = Crear();
    Grabar(m, QStringLiteral("1"), QStringLiteral("primera"));
    // Another workstation writes the number this one has just taken, once.
    bool ajena = true;
    // BeforePost runs when Linea already holds the chosen number but the row is not yet written,
    // so the rival row lands on exactly that number. The flag is captured by reference and dropped
    // at the first call, so the second attempt meets no rival.
    m.LNomina->BeforePost = [&](TDataSet *ds) {
        if (!ajena) return;
        ajena = false;
        LineaAjena(QStringLiteral("1"), ds->FieldByName(QStringLiteral("Linea"))->AsInteger(), QStringLiteral("ajena"));
    };
    Grabar(m, QStringLiteral("1"), QStringLiteral("segunda"));
    // The second Grabar picks 2, finds it taken by "ajena" and goes on to 3. The rival's row keeps
    // its number and its text.
    EXPECT_EQ(Numeradas(QStringLiteral("1")), QStringLiteral("1|primera 2|ajena 3|segunda"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(Lineas, TrasVeinteChoquesAvisaSinSobrescribir)
{
    TMDNominas &m = Crear();
    int ajenas = 0;
    // With no flag to stop it, this handler takes the number of each attempt, so no attempt can
    // succeed and the loop in the module has to end by its own limit.
    m.LNomina->BeforePost = [&](TDataSet *ds) {
        ++ajenas;
        LineaAjena(QStringLiteral("1"), ds->FieldByName(QStringLiteral("Linea"))->AsInteger(), QStringLiteral("ajena"));
    };
    Grabar(m, QStringLiteral("1"), QStringLiteral("mía"));
    // The handler runs once per attempt, so 20 calls mean 20 tries and no twenty-first. They leave
    // 20 rival rows, and none of them may have been overwritten by "mía".
    EXPECT_EQ(ajenas, 20);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No se ha podido grabar la línea de la nómina.")});
    const QString lineas = Numeradas(QStringLiteral("1"));
    EXPECT_FALSE(lineas.contains(QStringLiteral("mía"))) << lineas.toStdString();
    EXPECT_EQ(lineas.count(QStringLiteral("ajena")), 20);
    // Giving up must also drop the pending row. A dataset still in insert would carry the unsaved
    // line into whatever is done with it next.
    EXPECT_FALSE(m.LNomina->State() == TDataSetState::dsInsert);
}

TEST_P(Lineas, OtroFalloAvisaYCancela)
{
    TMDNominas &m = Crear();
    Grabar(m, QStringLiteral("1"), QStringLiteral("primera"));
    // An error that is not a taken number. It must not escape from Grabar, and it ends in a
    // different message from the one for used-up attempts, this one naming the operator.
    m.LNomina->BeforePost = [](TDataSet *) { throw EDatabaseError(QStringLiteral("Disk full")); };
    Grabar(m, QStringLiteral("1"), QStringLiteral("segunda"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No se ha podido grabar la línea del operario 7")});
    EXPECT_EQ(Numeradas(QStringLiteral("1")), QStringLiteral("1|primera"));
    // Here too the half-written line has to be cancelled, leaving the first line as the payslip's
    // single row.
    EXPECT_FALSE(m.LNomina->State() == TDataSetState::dsInsert);
}

namespace {

// Operator 7 on contract 1 (from 1 January 2020) and contract 2 (from 1 July 2024), with
// payslips whose day columns tell them apart.
class DiasOperario : public CalculoNomina
{
protected:
    // The fields start at -1, which no total can be, so a result the module fails to set shows up
    // as -1 and is not mistaken for a true zero. They stand in the order in which both
    // calculations take their output arguments.
    struct Totales
    {
        int totales = -1, alta = -1, noRetribuidos = -1, noCotizables = -1, regulacion = -1, enfermedad = -1,
            accidente = -1, maternidad = -1, vacaciones = -1, ere = -1;
    };

    // All rows are written by SQL before the module is created and its tables are read again.
    // Payslips added later with NominaDias are left for the calculation itself to find.
    TMDNominas &Preparar(const QString &tipoCotizacion)
    {
        Parametros();
        Operario(Columnas{{QStringLiteral("TipoCotizacion"), nominas::Literal(tipoCotizacion)}});
        Insertar(QStringLiteral("HCONTRAT"), Fila({{"CodigoOperario", "7"}, {"NumeroContrato", "2"}, {"CodigoContrato", "100"},
                                                  {"FechaInicioContrato", "'2024-07-01'"}}));
        TMDNominas &m = Crear();
        Releer(m);
        return m;
    }

    // A payslip of a month with DiasDeAlta `alta` and the other day columns derived from it.
    void NominaDias(int ano, int mes, const QString &tipo, int alta, const char *inicioContrato = "'2020-01-01'",
                    const char *baseIRPF = "0")
    {
        // Apart from DiasDeAlta, the day columns hold the constants 1 to 7, one value per column,
        // so two columns swapped in a sum give a wrong total. The contract start and the
        // income-tax base are SQL texts, which is why the default date brings its own quotes.
        Insertar(QStringLiteral("NOMINA"),
                 Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                          {QStringLiteral("Ano"), QString::number(ano)},
                          {QStringLiteral("Mes"), QString::number(mes)},
                          {QStringLiteral("TipoNomina"), nominas::Literal(tipo)},
                          {QStringLiteral("FechaInicioContrato"), QString::fromLatin1(inicioContrato)},
                          {QStringLiteral("BaseIRPF"), QString::fromLatin1(baseIRPF)},
                          {QStringLiteral("DiasDeAlta"), QString::number(alta)},
                          {QStringLiteral("DiasILTEnfermedad"), QStringLiteral("1")},
                          {QStringLiteral("DiasILTAccidente"), QStringLiteral("2")},
                          {QStringLiteral("DiasILTMaternidad"), QStringLiteral("3")},
                          {QStringLiteral("DiasNoRetribuidos"), QStringLiteral("4")},
                          {QStringLiteral("DiasNoRetribuidosNoCotiza"), QStringLiteral("5")},
                          {QStringLiteral("DiasRegulacion"), QStringLiteral("6")},
                          {QStringLiteral("DiasDeVacaciones"), QStringLiteral("7")}});
    }

    Totales Dias(TMDNominas &m, int desdeAno, int desdeMes, int hastaAno, int hastaMes)
    {
        Totales t;
        m.CalcularDiasOperario(7, desdeAno, desdeMes, hastaAno, hastaMes, t.totales, t.alta, t.noRetribuidos, t.noCotizables,
                               t.regulacion, t.enfermedad, t.accidente, t.maternidad, t.vacaciones, t.ere);
        return t;
    }

    // Unlike Dias, this takes the operator and a contract's start date, so tests can ask for an
    // unknown operator or for one contract alone.
    Totales DiasFiniquito(TMDNominas &m, int operario, int desdeAno, int desdeMes, int hastaAno, int hastaMes,
                          TDateTime inicioContrato)
    {
        Totales t;
        m.CalcularDiasOperarioPagaFiniquito(operario, desdeAno, desdeMes, hastaAno, hastaMes, inicioContrato, t.totales,
                                            t.alta, t.noRetribuidos, t.noCotizables, t.regulacion, t.enfermedad,
                                            t.accidente, t.maternidad, t.vacaciones, t.ere);
        return t;
    }

    // Totals of n payslips whose DiasDeAlta add up to `alta`.
    static void Comprobar(const Totales &t, int totales, int alta, int n)
    {
        // The span's total days are given apart from n because they come from the calendar and not
        // from payslips. With n = 4, for example, sickness must be 4, regulation 24 and holidays
        // 28, and ere must repeat the regulation days.
        EXPECT_EQ(t.totales, totales);
        EXPECT_EQ(t.alta, alta);
        EXPECT_EQ(t.enfermedad, 1 * n);
        EXPECT_EQ(t.accidente, 2 * n);
        EXPECT_EQ(t.maternidad, 3 * n);
        EXPECT_EQ(t.noRetribuidos, 4 * n);
        EXPECT_EQ(t.noCotizables, 5 * n);
        EXPECT_EQ(t.regulacion, 6 * n);
        EXPECT_EQ(t.vacaciones, 7 * n);
        EXPECT_EQ(t.ere, t.regulacion);
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, DiasOperario, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(DiasOperario, DiasTotalesPorModoDeCotizacion)
{
    // "Mensual" and "Autonomo" count 30 days a month: 6 × 30 = 180. "Diaria" counts calendar days:
    // 31 + 29 + 31 + 30 + 31 + 30 = 182 in leap year 2024, and 181 in 2023. The lower-case
    // "mensual" gets the 29 days of February 2024, so the mode is matched by exact case and other
    // texts fall to calendar days.
    const struct
    {
        const char *modo;
        int desdeAno, desdeMes, hastaAno, hastaMes, totales;
    } casos[] = {
        {"Mensual", 2024, 1, 2024, 6, 180},    {"Autonomo", 2024, 1, 2024, 6, 180}, {"Diaria", 2024, 1, 2024, 6, 182},
        {"Diaria", 2023, 1, 2023, 6, 181},     {"Diaria", 2023, 11, 2024, 2, 30 + 31 + 31 + 29},
        {"Mensual", 2023, 11, 2024, 2, 120},   {"mensual", 2024, 2, 2024, 2, 29},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.desdeAno) + "/" + std::to_string(c.desdeMes));
        // The cases share one database, so the rows of the last case must go before Preparar
        // inserts the same operator and contracts again.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        TMDNominas &m = Preparar(QString::fromLatin1(c.modo));
        Comprobar(Dias(m, c.desdeAno, c.desdeMes, c.hastaAno, c.hastaMes), c.totales, 0, 0);
    }
}

TEST_P(DiasOperario, PeriodoQueCruzaElAno)
{
    TMDNominas &m = Preparar(QStringLiteral("Mensual"));
    // The amounts tell which months were added. Inside the span are 100 + 200 + 300 + 400 = 1000.
    // October 2023 and March 2024 lie just outside, and December 2022 has a month of the span but
    // the wrong year, which catches a test on the month alone.
    NominaDias(2023, 10, QStringLiteral("1"), 1000);
    NominaDias(2023, 11, QStringLiteral("1"), 100);
    NominaDias(2023, 12, QStringLiteral("1"), 200);
    NominaDias(2024, 1, QStringLiteral("1"), 300);
    NominaDias(2024, 2, QStringLiteral("1"), 400);
    NominaDias(2024, 3, QStringLiteral("1"), 2000);
    NominaDias(2022, 12, QStringLiteral("1"), 4000);
    Comprobar(Dias(m, 2023, 11, 2024, 2), 120, 1000, 4);
    Comprobar(DiasFiniquito(m, 7, 2023, 11, 2024, 2, 0), 120, 1000, 4);
    Comprobar(Dias(m, 2024, 1, 2024, 2), 60, 700, 2);
}

TEST_P(DiasOperario, ExtraCuentaAtrasosYFiniquitoNo)
{
    TMDNominas &m = Preparar(QStringLiteral("Diaria"));
    NominaDias(2024, 3, QStringLiteral("1"), 20);
    NominaDias(2024, 3, QStringLiteral("Extra"), 10);
    NominaDias(2024, 3, QStringLiteral("Atrasos"), 500);
    NominaDias(2024, 4, QStringLiteral("Finiquito2"), 700); // no income-tax base: the contract is not settled
    // The 61 days are March and April by the calendar, 31 + 30. The days in service are 20 + 10
    // from the ordinary and the extra payslip; had the other two kinds counted, 500 or 700 would
    // stand out.
    Comprobar(Dias(m, 2024, 3, 2024, 4), 61, 30, 2);
    Comprobar(DiasFiniquito(m, 7, 2024, 3, 2024, 4, D(2020, 1, 1)), 61, 30, 2);
}

TEST_P(DiasOperario, ContratoFiniquitadoConBaseIRPFNoSuma)
{
    TMDNominas &m = Preparar(QStringLiteral("Mensual"));
    NominaDias(2024, 5, QStringLiteral("1"), 20);
    // The income-tax base above zero is what marks contract 1 as settled in 2024. From then on its
    // May payslip of 20 days drops out together with the settlement's own 30.
    NominaDias(2024, 6, QStringLiteral("Finiquito"), 30, "'2020-01-01'", "100.50");
    NominaDias(2024, 7, QStringLiteral("1"), 40, "'2024-07-01'");
    NominaDias(2023, 12, QStringLiteral("1"), 300); // the settlement is of another year
    // Only the second contract's payslip of 2024 counts.
    Comprobar(Dias(m, 2024, 1, 2024, 12), 360, 40, 1);
    Comprobar(DiasFiniquito(m, 7, 2024, 1, 2024, 12, 0), 360, 40, 1);
    // Thirteen months of 30 days make 390. Asking for contract 1 leaves its 300 days of December
    // 2023, since a settlement removes the payslips of its own year and not those of earlier ones.
    Comprobar(DiasFiniquito(m, 7, 2023, 12, 2024, 12, D(2020, 1, 1)), 390, 300, 1);
    Comprobar(DiasFiniquito(m, 7, 2024, 1, 2024, 12, D(2024, 7, 1)), 360, 40, 1);
}

TEST_P(DiasOperario, NominasDeContratoFueraDelHistorialNoCuentan)
{
    TMDNominas &m = Preparar(QStringLiteral("Mensual"));
    NominaDias(2024, 5, QStringLiteral("1"), 20);
    NominaDias(2024, 6, QStringLiteral("1"), 30, "'2019-01-01'");
    // Dias goes by the operator's contracts, and the start date 2019-01-01 belongs to neither of
    // them, so the June payslip's 30 days are left out. The 60 total days do not depend on it.
    Comprobar(Dias(m, 2024, 5, 2024, 6), 60, 20, 1);
    // Read through the payslips themselves, every contract counts with a start of 0.
    Comprobar(DiasFiniquito(m, 7, 2024, 5, 2024, 6, 0), 60, 50, 2);
}

TEST_P(DiasOperario, OperarioDesconocidoParaElFiniquito)
{
    TMDNominas &m = Preparar(QStringLiteral("Mensual"));
    NominaDias(2024, 5, QStringLiteral("1"), 20);
    // For an operator who does not exist even the total days are 0, not the 60 of the span, and no
    // output stays at its starting -1.
    Comprobar(DiasFiniquito(m, 8, 2024, 5, 2024, 6, 0), 0, 0, 0);
    // The range is gone afterwards.
    Comprobar(DiasFiniquito(m, 7, 2024, 5, 2024, 6, 0), 60, 20, 1);
    // A range left on the shared Nomina table would hide the other payslips from whatever reads it
    // next.
    EXPECT_TRUE(m.Nomina->Range().isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
