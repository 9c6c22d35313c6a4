// The contribution tranches of a payslip: the runs of equal days from its leaves, calendar and
// rebate lines, and their corrections (30-day month, bases spread and capped).
#include "CalculoNominaPrueba.h"

#include "genew/datos/KRMQuery.h"

namespace {

// Baja is re-exported as public because the case lambdas of EtapasDeLasBajas call it through a
// ConstruccionTramos reference, which protected access would not allow from the class of a test.
class ConstruccionTramos : public CalculoNomina
{
public:
    using Nominas::Baja;

protected:
    // Operator 7 on contract 1 since 2020, his payslip "1" of the month with its period.
    TMDNominas &Preparar(int ano, int mes, const char *tipoCotizacion = "Diaria", const Columnas &nomina = {},
                         const QString &tipo = QStringLiteral("1"))
    {
        // Parameters, bases, operator and payslip are stored before the module is created and
        // reread, so it starts from complete data. Leaves, rebate lines and old tranches are not
        // touched here, so a test may store them before or after this call.
        Parametros();
        Bases();
        // The contribution type goes both to the operator and to the payslip below, so the two
        // agree in each test.
        Operario(Columnas{{QStringLiteral("TipoCotizacion"), nominas::Literal(QString::fromLatin1(tipoCotizacion))}});
        // The payslip period ends on the real last day, 28 for February 2023 and 31 for March. The
        // 30-day month has to come from ConstruyeTramos, not from this date.
        const TDateTime hasta = EncodeDate(ano, mes, DaysInMonth(EncodeDate(ano, mes, 1)));
        Columnas c{{QStringLiteral("DesdeFecha"), F(ano, mes, 1)},
                   {QStringLiteral("HastaFecha"), nominas::LiteralFecha(hasta)},
                   {QStringLiteral("TipoCotizacion"), nominas::Literal(QString::fromLatin1(tipoCotizacion))},
                   {QStringLiteral("BaseTarifa"), QStringLiteral("1500.00")},
                   {QStringLiteral("BaseATEP"), QStringLiteral("1500.00")},
                   {QStringLiteral("HorasMes"), QStringLiteral("160")},
                   {QStringLiteral("DiasDeAlta"), QStringLiteral("30")}};
        Nomina(c + nomina, tipo, mes);
        // Nomina takes no year and its row counts as 2024, so other years are patched in. The
        // UPDATE has no WHERE and changes each stored payslip, so a test that needs payslips of
        // different years cannot use it as it is.
        if (ano != 2024) Ejecutar(QStringLiteral("UPDATE NOMINA SET Ano = ") + QString::number(ano));
        TMDNominas &m = Crear();
        Releer(m);
        return m;
    }

    // The tranches of the payslip in order: "Tipo from-to subsidy company days".
    QStringList Tramos(int ano, int mes, const QString &tipo = QStringLiteral("1"))
    {
        QStringList r;
        // Linea gives the order in which the tranches were numbered, so the expected lists also
        // check the numbering. The kind goes through Literal because some tests use kinds with a
        // quote, such as O'1.
        auto q = nominas::Consulta(MDNominas, QStringLiteral("SELECT * FROM LTRAMOS WHERE CodigoOperario = 7 AND Ano = %1 AND Mes = %2 "
                                                             "AND TipoNomina = %3 ORDER BY Linea")
                                                  .arg(ano)
                                                  .arg(mes)
                                                  .arg(nominas::Literal(tipo)));
        // Only the day of each date is printed, and the last figure is the stored day count, not
        // the length of the range. The two can differ: "Enfermedad 20-28 NO NO 11" spans 9 days
        // and contributes for 11.
        for (q->First(); !q->Eof(); q->Next())
            r << QStringLiteral("%1 %2-%3 %4 %5 %6")
                     .arg(nominas::TextoCampo(q.get(), "Tipo"))
                     .arg(DayOf(nominas::FechaCampo(q.get(), QStringLiteral("FechaInicio"))))
                     .arg(DayOf(nominas::FechaCampo(q.get(), QStringLiteral("FechaFin"))))
                     .arg(nominas::TextoCampo(q.get(), "TramoSubsidiado"), nominas::TextoCampo(q.get(), "CotExclusivamenteEmpresa"))
                     .arg(nominas::NumeroCampo(q.get(), "DiasDeCotizacion"));
        return r;
    }

    // The line is filed under the year and month of its start date, for payslip '1' of operator 7,
    // so it only reaches a payslip of that month. The percentage is pasted into the SQL as it
    // stands and must be a plain number.
    void LineaBonificacion(int linea, const char *tipo, TDateTime desde, TDateTime hasta, const char *porcentaje = "0")
    {
        Insertar(QStringLiteral("LBONIFIC"), Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                                     {QStringLiteral("Ano"), QString::number(YearOf(desde))},
                                                     {QStringLiteral("Mes"), QString::number(MonthOf(desde))},
                                                     {QStringLiteral("TipoNomina"), QStringLiteral("'1'")},
                                                     {QStringLiteral("Linea"), QString::number(linea)},
                                                     {QStringLiteral("Tipo"), nominas::Literal(QString::fromUtf8(tipo))},
                                                     {QStringLiteral("FechaInicio"), nominas::LiteralFecha(desde)},
                                                     {QStringLiteral("FechaFin"), nominas::LiteralFecha(hasta)},
                                                     {QStringLiteral("Porcentaje"), QString::fromLatin1(porcentaje)}});
    }
};

} // namespace

// Each TEST_P of the suite runs once on SQLite and once on PostgreSQL, so the SQL written in the
// tests has to be valid in both.
INSTANTIATE_TEST_SUITE_P(Motores, ConstruccionTramos, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// With no leave, special calendar day or rebate line nothing splits the month, so one tranche
// covers it. The seeded row has number 9, which a new single tranche would not overwrite, so it
// disappears only if the old rows are really deleted.
TEST_P(ConstruccionTramos, SinBajasUnSoloTramoDeAlta)
{
    TMDNominas &m = Preparar(2024, 4);
    // Old tranches go.
    Insertar(QStringLiteral("LTRAMOS"), Fila({{"CodigoOperario", "7"}, {"Ano", "2024"}, {"Mes", "4"}, {"TipoNomina", "'1'"}, {"Linea", "9"}}));
    m.ConstruyeTramos(7, 2024, 4, QStringLiteral("1"));
    EXPECT_EQ(Tramos(2024, 4), QStringList{QStringLiteral("Alta 1-30 NO NO 30")});
    // The month's base over its 30 days, hours 160 / 30 × 30.
    EXPECT_NEAR(nominas::Numero(QStringLiteral("SELECT ImporteBaseCC FROM LTRAMOS")), 1500.00, 1e-9);
    // 160 / 30 has no exact decimal form, while 1500.00 / 30 is exactly 50.00, so the hours are
    // compared with a wider tolerance than the base.
    EXPECT_NEAR(nominas::Numero(QStringLiteral("SELECT Horas FROM LTRAMOS")), 160, 1e-4);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The stage of a sick day depends on its position in the leave: days 1 to 15 carry no subsidy, 16
// to 20 carry 60 and from 21 on 75. A leave over the whole of April therefore gives tranches of
// 15, 5 and 10 days, which add up to 30.
TEST_P(ConstruccionTramos, EtapasDeLasBajas)
{
    const struct
    {
        const char *nombre;
        // Each lambda stores the leaves of its case. An end date of 0 leaves the leave open, and
        // it then runs to the end of the payslip period.
        std::function<void(ConstruccionTramos &)> bajas;
        // The day of an accident still counts as alta: from the 10th there are 10 days of alta and
        // 20 at 75. With the COVID19 code the subsidy starts on the day itself, which gives 9 and
        // 21. A code without subsidy gives NO and marks the days as paid by the company alone, SI.
        QStringList esperado;
    } casos[] = {
        {"enfermedad común todo el mes",
         [](ConstruccionTramos &t) { t.Baja(7, D(2024, 4, 1), D(2024, 4, 30), QStringLiteral("EC")); },
         {"Enfermedad 1-15 NO NO 15", "Enfermedad 16-20 60 NO 5", "Enfermedad 21-30 75 NO 10"}},
        {"recaída con 20 días antes",
         [](ConstruccionTramos &t) {
             // The March leave lasts 20 days and the April one names its start date as the origin.
             // The count goes on from there, so 5 April is day 21 and gets 75 at once instead of
             // starting again without subsidy.
             t.Baja(7, D(2024, 3, 1), D(2024, 3, 20), QStringLiteral("EC"));
             t.Baja(7, D(2024, 4, 5), D(2024, 4, 10), QStringLiteral("EC"), D(2024, 3, 1));
         },
         {"Alta 1-4 NO NO 4", "Enfermedad 5-10 75 NO 6", "Alta 11-30 NO NO 20"}},
        {"accidente el día 10",
         [](ConstruccionTramos &t) { t.Baja(7, D(2024, 4, 10), 0, QStringLiteral("AT")); },
         {"Alta 1-10 NO NO 10", "Accidente Trabajo 11-30 75 NO 20"}},
        {"accidente COVID19 el día 10",
         [](ConstruccionTramos &t) { t.Baja(7, D(2024, 4, 10), 0, QStringLiteral("AT COVID19")); },
         {"Alta 1-9 NO NO 9", "Accidente Trabajo 10-30 75 NO 21"}},
        {"sin subsidio",
         [](ConstruccionTramos &t) { t.Baja(7, D(2024, 4, 1), D(2024, 4, 10), QStringLiteral("E'C S/Subsidio")); },
         {"Enfermedad 1-10 NO SI 10", "Alta 11-30 NO NO 20"}},
        {"fechas al revés o vacías no cubren días",
         [](ConstruccionTramos &t) { t.Baja(7, D(2024, 4, 20), D(2024, 4, 10), QStringLiteral("EC")); },
         {"Alta 1-30 NO NO 30"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Preparar inserts the same operator, contract, bases and payslip on each lap, and the
        // leaves of one case would split the month of the next, so all of them are removed first.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE", "BAJA", "TSUBSDIO", "LTRAMOS"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The second argument is the text that ends up in Tipo of the tranche, so two codes can
        // share it and still differ in their subsidy. The quote in one code checks that it is
        // escaped when the leave is looked up.
        Subsidio(QStringLiteral("EC"), QStringLiteral("Enfermedad"));
        Subsidio(QStringLiteral("E'C S/Subsidio"), QStringLiteral("Enfermedad"));
        Subsidio(QStringLiteral("AT"), QStringLiteral("Accidente Trabajo"));
        Subsidio(QStringLiteral("AT COVID19"), QStringLiteral("Accidente Trabajo"));
        // The leaves are stored before Preparar, whose reread then comes after them.
        c.bajas(*this);
        TMDNominas &m = Preparar(2024, 4);
        m.ConstruyeTramos(7, 2024, 4, QStringLiteral("1"));
        EXPECT_EQ(Tramos(2024, 4), c.esperado);
    }
}

// A tranche is a run of days with the same conditions, so each start and end of a line cuts the
// month even though the days remain Alta. Cuts at 10, 21, 25 and 28 give 9 + 11 + 4 + 3 + 3 = 30
// days.
TEST_P(ConstruccionTramos, LineasDeBonificacionYExoneracion)
{
    TMDNominas &m = Preparar(2024, 4);
    // This line and the next cover the same days, 10 to 20. Their days are equal among themselves,
    // so they form one tranche and not one per line.
    LineaBonificacion(1, "07-Bonificacion", D(2024, 4, 10), D(2024, 4, 20));
    LineaBonificacion(2, "16-Bonificacion Mayores 60 años", D(2024, 4, 10), D(2024, 4, 20));
    LineaBonificacion(3, "Exoneracion de Cuotas", D(2024, 4, 25), D(2024, 4, 27), "50");
    m.ConstruyeTramos(7, 2024, 4, QStringLiteral("1"));
    // The second tranche has 11 days, so its share of the base is 11 × 50.00 = 550.00, checked
    // below.
    EXPECT_EQ(Tramos(2024, 4), (QStringList{QStringLiteral("Alta 1-9 NO NO 9"), QStringLiteral("Alta 10-20 NO NO 11"),
                                            QStringLiteral("Alta 21-24 NO NO 4"), QStringLiteral("Alta 25-27 NO NO 3"),
                                            QStringLiteral("Alta 28-30 NO NO 3")}));
    // The month's base spread by days: 1500.00 / 30 a day.
    EXPECT_NEAR(nominas::Numero(QStringLiteral("SELECT ImporteBaseCC FROM LTRAMOS WHERE Linea = 2")), 550.00, 1e-9);
}

// A monthly contributor has 30 days whatever the length of the month: February gains one or two
// and March loses one. A daily contributor keeps the calendar days, 28 or 31.
TEST_P(ConstruccionTramos, MesDeTreintaDias)
{
    const struct
    {
        int ano, mes;
        const char *cotizacion;
        int dias;
    } casos[] = {{2023, 2, "Mensual", 30}, {2024, 2, "Mensual", 30}, {2024, 3, "Mensual", 30}, {2024, 3, "Diaria", 31}, {2023, 2, "Diaria", 28}};
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.ano).arg(c.mes).arg(QLatin1String(c.cotizacion)).toStdString());
        // LTRAMOS is emptied too: the query below has no WHERE, so it relies on the single tranche
        // of the current case.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE", "LTRAMOS"}) Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        TMDNominas &m = Preparar(c.ano, c.mes, c.cotizacion);
        m.ConstruyeTramos(7, c.ano, c.mes, QStringLiteral("1"));
        EXPECT_EQ(nominas::Numero(QStringLiteral("SELECT DiasDeCotizacion FROM LTRAMOS")), c.dias);
    }
}

// The two days that February 2023 lacks go to the last tranche, here the sick one: 20 to 28 are 9
// days, stored as 11, and 19 + 11 = 30. The dates are not stretched, and the leave is still in its
// first 15 days, so without subsidy.
TEST_P(ConstruccionTramos, FebreroDeBajaAlFinalYDosNominasDelMes)
{
    Subsidio(QStringLiteral("EC"), QStringLiteral("Enfermedad"));
    Baja(7, D(2023, 2, 20), 0, QStringLiteral("EC"));
    TMDNominas &m = Preparar(2023, 2, "Mensual");
    m.ConstruyeTramos(7, 2023, 2, QStringLiteral("1"));
    EXPECT_EQ(Tramos(2023, 2), (QStringList{QStringLiteral("Alta 1-19 NO NO 19"), QStringLiteral("Enfermedad 20-28 NO NO 11")}));
}

// A leave with its own daily base gets that base times its days, not its share of the month's
// base: 10 × 200.00 = 2000.00. Under a maximum of 4000.00 it stays, under 1800.00 it is cut to
// 1800.00.
TEST_P(ConstruccionTramos, BaseDiariaTopada)
{
    Subsidio(QStringLiteral("EC"), QStringLiteral("Enfermedad"));
    Ejecutar(QStringLiteral("INSERT INTO BAJA (CodigoOperario, FechaInicio, FechaFinal, CodigoBaja, BaseReguladoraSS, BaseReguladoraAT) "
                            "VALUES (7, %1, %2, 'EC', 200.00, 200.00)")
                 .arg(F(2024, 4, 21), F(2024, 4, 30)));
    for (const char *techo : {"4000.00", "1800.00"}) {
        TMDNominas &m = Preparar(2024, 4);
        Ejecutar(QStringLiteral("UPDATE BASE SET MaximoTrabajadoresMas18 = ") + QLatin1String(techo));
        // Preparar has already read the bases, so the table is reread to make the new maximum
        // visible to the calculation.
        Nominas::Releer(m.Base);
        m.ConstruyeTramos(7, 2024, 4, QStringLiteral("1"));
        EXPECT_NEAR(nominas::Numero(QStringLiteral("SELECT ImporteBaseCC FROM LTRAMOS WHERE Tipo = 'Enfermedad'")),
                    std::min(2000.00, QString::fromLatin1(techo).toDouble()), 1e-9)
            << techo;
        // The leave and its type stay, since both laps use them. The tranches stay as well,
        // because the next run replaces those of its payslip.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE"}) Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
}

// A self-employed operator gets no tranches, but the old ones are still deleted, which the seeded
// row proves. The second call names an operator and a kind that do not exist: it adds nothing, and
// the quote in the kind must not break its SQL.
TEST_P(ConstruccionTramos, AutonomoONominaDesconocidaSinTramos)
{
    TMDNominas &m = Preparar(2024, 4, "Autonomo");
    Insertar(QStringLiteral("LTRAMOS"), Fila({{"CodigoOperario", "7"}, {"Ano", "2024"}, {"Mes", "4"}, {"TipoNomina", "'1'"}, {"Linea", "1"}}));
    m.ConstruyeTramos(7, 2024, 4, QStringLiteral("1"));
    m.ConstruyeTramos(8, 2024, 4, QStringLiteral("O'1"));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LTRAMOS")), 0);
}

TEST_P(ConstruccionTramos, PeriodoAlRevesSinTramosYConAviso)
{
    TMDNominas &m = Preparar(2024, 4);
    // The period now ends on 31 March, before its start on 1 April. The change comes after the
    // reread in Preparar, so ConstruyeTramos has to read the period from the database when it is
    // called.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET HastaFecha = ") + F(2024, 3, 31));
    m.ConstruyeTramos(7, 2024, 4, QStringLiteral("1"));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LTRAMOS")), 0);
    EXPECT_TRUE(dialogos.join(u'\n').contains(QStringLiteral("¡El periodo de la nómina no es válido!"))) << dialogos.join(u'\n').toStdString();
    dialogos.clear();
}

// Two unpaid contributing days take their minimum bases (50.00 a day) out of the month's base,
// the rest is spread over the active tranches by their days.
TEST_P(ConstruccionTramos, BaseDelMesRepartidaYDiasNoRetribuidos)
{
    TMDNominas &m = Preparar(2024, 4, "Mensual");
    // Minimum bases of 1500.00 a month make 50.00 for each of the 30 days.
    Ejecutar(QStringLiteral("UPDATE BASE SET MinimoGC1 = 1500.00, MinimoTrabajadoresMas18 = 1500.00"));
    // Two consecutive days in the same situation join into one tranche, 19 to 20.
    for (int dia : {19, 20})
        Insertar(QStringLiteral("CALENOPE"), Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                                     {QStringLiteral("Fecha"), F(2024, 4, dia)},
                                                     {QStringLiteral("Situacion"), QStringLiteral("'No Retribuido Cotizable'")}});
    Releer(m);
    m.ConstruyeTramos(7, 2024, 4, QStringLiteral("1"));
    EXPECT_EQ(Tramos(2024, 4), (QStringList{QStringLiteral("Alta 1-18 NO NO 18"), QStringLiteral("No Retribuido Cotizable 19-20 NO NO 2"),
                                            QStringLiteral("Alta 21-30 NO NO 10")}));
    // The unpaid tranche takes 2 × 50.00 = 100.00. The remaining 1400.00 spread over the 18 + 10 =
    // 28 active days is 50.00 a day, so 900.00 and 500.00, and the three together give back the
    // 1500.00 of the month.
    const QString base = QStringLiteral("SELECT ImporteBaseCC FROM LTRAMOS WHERE Linea = %1");
    EXPECT_NEAR(nominas::Numero(base.arg(1)), 900.00, 1e-6);
    EXPECT_NEAR(nominas::Numero(base.arg(2)), 100.00, 1e-6);
    EXPECT_NEAR(nominas::Numero(base.arg(3)), 500.00, 1e-6);
    // A settlement has one tranche whatever the calendar says, and no 30-day adjustment.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET TipoNomina = 'Finiquito', DesdeFecha = %1, HastaFecha = %2").arg(F(2024, 3, 1), F(2024, 3, 31)));
    // The month is part of the payslip's key, so it has to match the call below. The contributor
    // is still monthly, and yet the settlement keeps its 31 days.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET Mes = 3"));
    m.ConstruyeTramos(7, 2024, 3, QStringLiteral("Finiquito"));
    EXPECT_EQ(Tramos(2024, 3, QStringLiteral("Finiquito")), QStringList{QStringLiteral("Alta 1-31 NO NO 31")});
}

TEST_P(ConstruccionTramos, SinAjusteDeTreintaDias)
{
    // Two ordinary payslips over the whole of March add up to 62 days: nothing changes.
    {
        const QString tipo = QStringLiteral("O'1");
        TMDNominas &m = Preparar(2024, 3, "Mensual", {}, tipo);
        // The other payslip of the month is represented only by its stored tranche of 31 days.
        // Without it the 31 days of this monthly contributor would be brought down to 30, as in
        // MesDeTreintaDias.
        Insertar(QStringLiteral("LTRAMOS"), Fila({{"CodigoOperario", "7"}, {"Ano", "2024"}, {"Mes", "3"}, {"TipoNomina", "'2'"}, {"Linea", "1"},
                                                  {"Tipo", "'Alta'"}, {"DiasDeCotizacion", "31"}}));
        m.ConstruyeTramos(7, 2024, 3, tipo);
        EXPECT_EQ(Tramos(2024, 3, tipo), QStringList{QStringLiteral("Alta 1-31 NO NO 31")});
    }
    // A part-time contributor on leave at the end of February keeps the month's days.
    for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE", "LTRAMOS"}) Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Subsidio(QStringLiteral("EC"), QStringLiteral("Enfermedad"));
    Baja(7, D(2023, 2, 20), 0, QStringLiteral("EC"));
    TMDNominas &m = Preparar(2023, 2, "Mensual");
    // This is the only difference from the February test above, where the sick tranche gets 11
    // days. With half the working time it keeps its 9, and the total stays at 28.
    Ejecutar(QStringLiteral("UPDATE HCONTRAT SET PorcentajeReduccionJornad = 50"));
    Releer(m);
    m.ConstruyeTramos(7, 2023, 2, QStringLiteral("1"));
    EXPECT_EQ(Tramos(2023, 2), (QStringList{QStringLiteral("Alta 1-19 NO NO 19"), QStringLiteral("Enfermedad 20-28 NO NO 9")}));
}

// The second tranche cannot be stored: the tranches of the earlier run are back, none of this one's.
TEST_P(ConstruccionTramos, UnTramoQueNoSeGrabaLoDejaTodoComoEstaba)
{
    TMDNominas &m = Preparar(2024, 4);
    // The exoneration splits April into 1-9, 10-12 and 13-30, all of type Alta, so the run needs
    // more than one row of that type.
    LineaBonificacion(1, "Exoneracion de Cuotas", D(2024, 4, 10), D(2024, 4, 12), "50");
    Insertar(QStringLiteral("LTRAMOS"), Fila({{"CodigoOperario", "7"}, {"Ano", "2024"}, {"Mes", "4"}, {"TipoNomina", "'1'"}, {"Linea", "1"},
                                              {"Tipo", "'Alta'"}, {"DiasDeCotizacion", "30"}, {"ImporteBaseCC", "1234.56"},
                                              {"TramoSubsidiado", "'NO'"}, {"CotExclusivamenteEmpresa", "'NO'"}}));
    Ejecutar(QStringLiteral("UPDATE LTRAMOS SET FechaInicio = %1, FechaFin = %2").arg(F(2024, 4, 1), F(2024, 4, 30)));
    // The index allows one tranche of each type per payslip: the first Alta is stored and the
    // second is refused. At that point the old row is already deleted, so both that deletion and
    // the first insert have to be undone.
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX LTRAMOS_UNO_POR_TIPO ON LTRAMOS (CodigoOperario, Ano, Mes, TipoNomina, Tipo)"));
    m.ConstruyeTramos(7, 2024, 4, QStringLiteral("1"));
    EXPECT_EQ(Tramos(2024, 4), QStringList{QStringLiteral("Alta 1-30 NO NO 30")});
    // A new run would store 1500.00 for the whole month, so 1234.56 shows that the earlier row
    // itself is back and not a recalculated one.
    EXPECT_NEAR(nominas::Numero(QStringLiteral("SELECT ImporteBaseCC FROM LTRAMOS")), 1234.56, 1e-9);
    EXPECT_TRUE(dialogos.join(u'\n').contains(QStringLiteral("No se ha podido generar el Tramo Op: 7"))) << dialogos.join(u'\n').toStdString();
    dialogos.clear();
}

// A part-time contributor of 80.5 hours a month, sick from the 21st: with the contract's own
// monthly hours the sick days count in the day count, with other hours only the days in alta do.
TEST_P(ConstruccionTramos, HorasDeJornadaParcialSegunLasDelContrato)
{
    Subsidio(QStringLiteral("EC"), QStringLiteral("Enfermedad"));
    Baja(7, D(2024, 4, 21), 0, QStringLiteral("EC"));
    const struct
    {
        const char *horasContrato;
        // With 80.5 hours in the contract the divisor is all 30 days: 80.5 / 30 × 20 = 53.67 for
        // the 20 days in alta. With 160.25 or 0 the divisor is the 20 days in alta, and they take
        // the whole 80.5.
        double horasAlta;
    } casos[] = {{"80.5", 80.5 / 30 * 20}, {"160.25", 80.5}, {"0", 80.5}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.horasContrato);
        TMDNominas &m = Preparar(2024, 4);
        Ejecutar(QStringLiteral("UPDATE NOMINA SET HorasMes = 80.5, DiasDeAlta = 20, DiasILTEnfermedad = 10"));
        Ejecutar(QStringLiteral("UPDATE HCONTRAT SET PorcentajeReduccionJornad = 50, HorasMes = ") + QLatin1String(c.horasContrato));
        // The contract was changed behind the module's open tables, so they are reread before the
        // calculation.
        Releer(m);
        m.ConstruyeTramos(7, 2024, 4, QStringLiteral("1"));
        // value(0) yields an empty string when no tranche was built, so the check fails instead of
        // reading past the end of the list.
        EXPECT_EQ(Tramos(2024, 4).value(0), QStringLiteral("Alta 1-20 NO NO 20"));
        EXPECT_NEAR(nominas::Numero(QStringLiteral("SELECT Horas FROM LTRAMOS WHERE Tipo = 'Alta'")), c.horasAlta, 1e-4);
        // The sick tranches hold no hours in any case. In the first case the hours of those days,
        // 26.83, are therefore left out and not moved to the tranche in alta.
        EXPECT_EQ(nominas::Numero(QStringLiteral("SELECT SUM(Horas) FROM LTRAMOS WHERE Tipo <> 'Alta'")), 0);
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE", "LTRAMOS"}) Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
}
