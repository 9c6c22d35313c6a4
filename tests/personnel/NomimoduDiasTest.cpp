// Calendar, leave and accrual days, seniority and month codes.
#include "NominasPrueba.h"

#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

namespace {

// These tests check how the payroll module counts calendar, leave and accrual days, and how it
// works out seniority, month codes and a leave's day number within the year. SetUp fills a
// calendar and the leave codes with their kinds; each test adds workers, contracts and leaves,
// creates the module and compares what it returns. The tables mostly give each case its own
// worker, numbered by position, so the loop that inserts and the loop that checks must walk the
// cases in the same order.
class DiasNomina : public Nominas
{
protected:
    void SetUp() override
    {
        Nominas::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the inserts below would still run, with no database ready for them.
        if (IsSkipped() || HasFatalFailure()) return;
        // Calendar 1: February 2023 and February to April 2024, Monday to Friday worked.
        Calendario(1, D(2023, 2, 1), D(2023, 2, 28));
        // Months outside these ranges have no calendar rows, which some cases rely on to get 0.
        Calendario(1, D(2024, 2, 1), D(2024, 4, 30));
        Subsidio(QStringLiteral("ENF"), QStringLiteral("Enfermedad"));
        Subsidio(QStringLiteral("AT"), QStringLiteral("Accidente Trabajo"));
        Subsidio(QStringLiteral("MP"), QStringLiteral("Mat.Parcial"));
        // A second code of the same kind, with an apostrophe, shows that leaves are classed by the
        // kind behind the code and that the code is quoted correctly in SQL.
        Subsidio(QStringLiteral("Enf. O'Neil"), QStringLiteral("Enfermedad"));
    }
};

} // namespace

TEST_F(DiasNomina, DiasCalendarioPorClase)
{
    TMDNominas &m = Crear();
    Ejecutar(QStringLiteral("UPDATE CALENDAR SET EsDiaVacaciones = 'SI' WHERE Codigo = 1 AND Fecha = %1").arg(F(2024, 3, 4)));
    Ejecutar(QStringLiteral("UPDATE CALENDAR SET EsDiaVacaciones = 'si' WHERE Codigo = 1 AND Fecha = %1").arg(F(2024, 3, 5)));
    struct Caso
    {
        const char *tipo;
        TDateTime desde, hasta;
        int esperado;
    };
    // March 2024 has 31 days: 21 from Monday to Friday and 10 at weekends. Both ends of a range
    // count. The kind must match exactly, so an unknown one or a lower-case "naturales" gives 0
    // without a warning. May gives 0 even for Naturales, because the count is of calendar rows and
    // not of the difference between dates.
    const Caso casos[] = {
        {"Naturales", D(2024, 3, 1), D(2024, 3, 31), 31},
        {"Trabajados", D(2024, 3, 1), D(2024, 3, 31), 21},
        {"Laborables", D(2024, 3, 1), D(2024, 3, 31), 21},
        {"Festivos", D(2024, 3, 1), D(2024, 3, 31), 10},
        {"Vacaciones", D(2024, 3, 1), D(2024, 3, 31), 1}, // "si" is not "SI"
        {"Semanas", D(2024, 3, 1), D(2024, 3, 31), 0},
        {"naturales", D(2024, 3, 1), D(2024, 3, 31), 0},
        // Equal dates: that one day.
        {"Naturales", D(2024, 3, 4), D(2024, 3, 4), 1},
        {"Trabajados", D(2024, 3, 4), D(2024, 3, 4), 1},
        {"Trabajados", D(2024, 3, 2), D(2024, 3, 2), 0},
        {"Festivos", D(2024, 3, 2), D(2024, 3, 2), 1},
        // An empty range, and days the calendar lacks.
        {"Naturales", D(2024, 3, 10), D(2024, 3, 9), 0},
        {"Naturales", D(2024, 5, 1), D(2024, 5, 31), 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(m.DiasCalendario(QString::fromLatin1(c.tipo), 1, c.desde, c.hasta), c.esperado)
            << c.tipo << " " << c.desde << "-" << c.hasta;
    // Calendar 2 has no rows, so the days of calendar 1 must not be counted for it.
    EXPECT_EQ(m.DiasCalendario(QStringLiteral("Naturales"), 2, D(2024, 3, 1), D(2024, 3, 31)), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(DiasNomina, DiasDeBajaEnElPeriodo)
{
    struct Caso
    {
        const char *codigo;
        // A final date of 0 is a leave still open. A nonzero inicial marks a relapse and holds the
        // start of the first leave.
        TDateTime inicio, final, inicial, contrato;
        const char *fijoDiscontinuo;
        int esperado;
    };
    const TDateTime antiguo = D(2020, 1, 1);
    // The period is March 2024. From 10 to 14 March there are 5 days, and 4 for an accident, whose
    // first day is dropped. An accident from 25 February keeps 1 to 3 March whole, as its first
    // day lies outside the period. The relapse keeps all 5 only if it has an earlier first leave,
    // begins with the contract and the contract is marked exactly "SI"; if the mark is "si" or the
    // first leave is absent, it drops to 4.
    const Caso casos[] = {
        {"ENF", D(2024, 3, 10), D(2024, 3, 14), 0, antiguo, "NO", 5},
        {"Enf. O'Neil", D(2024, 3, 10), D(2024, 3, 14), 0, antiguo, "NO", 5},
        // The day of the accident is no leave day, when the leave begins in the period.
        {"AT", D(2024, 3, 10), D(2024, 3, 14), 0, antiguo, "NO", 4},
        {"AT", D(2024, 2, 25), D(2024, 3, 3), 0, antiguo, "NO", 3},
        // Open: to the end of the period.
        {"ENF", D(2024, 3, 25), 0, 0, antiguo, "NO", 7},
        {"ENF", D(2024, 2, 20), 0, 0, antiguo, "NO", 31},
        {"ENF", D(2024, 4, 2), 0, 0, antiguo, "NO", 0},
        {"ENF", D(2024, 2, 1), D(2024, 2, 29), 0, antiguo, "NO", 0},
        // Partial maternity never counts; a leave of an earlier contract neither.
        {"MP", D(2024, 3, 10), D(2024, 3, 14), 0, antiguo, "NO", 0},
        {"ENF", D(2024, 2, 20), 0, 0, D(2024, 3, 1), "NO", 0},
        // The relapse that opens a fixed-discontinuous contract keeps its first day.
        {"AT", D(2024, 3, 10), D(2024, 3, 14), D(2024, 1, 5), D(2024, 3, 10), "SI", 5},
        {"AT", D(2024, 3, 10), D(2024, 3, 14), D(2024, 1, 5), D(2024, 3, 10), "si", 4},
        {"AT", D(2024, 3, 10), D(2024, 3, 14), 0, D(2024, 3, 10), "SI", 4},
    };
    // Three contract codes, one for each spelling of the mark; the loop below picks the code that
    // fits the case.
    Ejecutar(QStringLiteral("INSERT INTO CONTRATO (Codigo, FijoDiscontinuo) VALUES (1, 'SI')"));
    Ejecutar(QStringLiteral("INSERT INTO CONTRATO (Codigo, FijoDiscontinuo) VALUES (2, 'si')"));
    Ejecutar(QStringLiteral("INSERT INTO CONTRATO (Codigo, FijoDiscontinuo) VALUES (3, 'NO')"));
    int operario = 0;
    // Each case has its own worker, so no leave can be counted in another case.
    for (const Caso &c : casos) {
        ++operario;
        Operario(operario, 1);
        Baja(operario, c.inicio, c.final, QString::fromUtf8(c.codigo), c.inicial);
        const QString fijo = QString::fromLatin1(c.fijoDiscontinuo);
        Contrato(operario, 1, fijo == QLatin1String("SI") ? 1 : fijo == QLatin1String("si") ? 2 : 3, c.contrato, 0);
    }
    TMDNominas &m = Crear();
    // The numbering starts again to match the workers inserted above.
    operario = 0;
    for (const Caso &c : casos) {
        ++operario;
        EXPECT_EQ(m.DiasDeBaja(QStringLiteral("Naturales"), operario, D(2024, 3, 1), D(2024, 3, 31), c.contrato), c.esperado)
            << "operario " << operario << " " << c.codigo;
    }
    // Other kinds count the calendar's days of the kind: 11 to 15 March are worked days.
    Operario(50, 1);
    // The leave begins on Saturday the 9th, so it splits into two weekend days, Festivos, and five
    // worked ones.
    Baja(50, D(2024, 3, 9), D(2024, 3, 15), QStringLiteral("ENF"));
    EXPECT_EQ(m.DiasDeBaja(QStringLiteral("Trabajados"), 50, D(2024, 3, 1), D(2024, 3, 31), antiguo), 5);
    EXPECT_EQ(m.DiasDeBaja(QStringLiteral("Festivos"), 50, D(2024, 3, 1), D(2024, 3, 31), antiguo), 2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(DiasNomina, DiasADevengarDelMes)
{
    struct Caso
    {
        const char *tipo, *cotizacion;
        TDateTime inicio, final;
        int ano, mes;
        int esperado;
        // The leave dates default to 0, so cases without a leave can omit them.
        TDateTime bajaDesde = 0, bajaHasta = 0;
    };
    const TDateTime antiguo = D(2020, 6, 1);
    // A whole month counts 30 for monthly contributors, in February and March alike, and leave
    // comes off that: 30 - 5 = 25. A month entirely on leave gives 0, where 30 - 28 would leave 2.
    // A month begun or ended midway counts its real days: from 15 to 31 March is 17. Daily
    // contributors always get real days. Worked days come from the calendar, 21 - 5 = 16. A month
    // 13 or a year 0 gives 0 and no warning.
    const Caso casos[] = {
        // The commercial month counts 30.
        {"Naturales", "Mensual", antiguo, 0, 2023, 2, 30},
        {"Naturales", "Autonomo", antiguo, 0, 2024, 3, 30},
        {"Naturales", "Mensual", antiguo, 0, 2023, 2, 0, D(2023, 2, 1), D(2023, 2, 28)}, // all of it on leave
        {"Naturales", "Mensual", antiguo, 0, 2024, 3, 25, D(2024, 3, 10), D(2024, 3, 14)},
        {"Naturales", "Mensual", D(2024, 3, 15), 0, 2024, 3, 17},
        {"Naturales", "Mensual", antiguo, D(2024, 3, 10), 2024, 3, 10},
        {"Naturales", "Mensual", D(2024, 2, 1), 0, 2024, 2, 30},  // a leap February begun on its first day
        {"Naturales", "Mensual", antiguo, 0, 2024, 2, 30},
        // A contract not in force in the month.
        {"Naturales", "Mensual", antiguo, D(2024, 1, 31), 2024, 2, 0},
        {"Naturales", "Mensual", D(2024, 5, 1), 0, 2024, 4, 0},
        // The daily contributor: the real days.
        {"Naturales", "Diaria", antiguo, 0, 2023, 2, 28},
        {"Naturales", "Diaria", antiguo, 0, 2024, 2, 29},
        {"Naturales", "Diaria", antiguo, 0, 2024, 3, 31},
        {"Naturales", "Diaria", antiguo, 0, 2024, 4, 30},
        {"Naturales", "Diaria", D(2024, 4, 11), 0, 2024, 4, 20},
        // Other kinds: the calendar's days, leave days off.
        {"Trabajados", "Mensual", antiguo, 0, 2024, 3, 16, D(2024, 3, 9), D(2024, 3, 15)},
        {"Festivos", "Diaria", antiguo, 0, 2024, 3, 10},
        // Not a month.
        {"Naturales", "Mensual", antiguo, 0, 2024, 13, 0},
        {"Naturales", "Mensual", antiguo, 0, 0, 3, 0},
    };
    int operario = 0;
    for (const Caso &c : casos) {
        ++operario;
        Operario(operario, 1);
        Contrato(operario, 1, 1, c.inicio, c.final);
        if (c.bajaDesde != 0) Baja(operario, c.bajaDesde, c.bajaHasta, QStringLiteral("ENF"));
    }
    TMDNominas &m = Crear();
    operario = 0;
    for (const Caso &c : casos) {
        ++operario;
        // The worker's row is made current before the call. ASSERT ends the test if it is missing,
        // so no case is checked against another worker's row.
        ASSERT_TRUE(m.Personal->FindKey({Variant(operario)}));
        EXPECT_EQ(m.DiasADevengar(QString::fromLatin1(c.tipo), QString::fromLatin1(c.cotizacion), operario, 1, c.ano, c.mes),
                  c.esperado)
            << "operario " << operario << " " << c.tipo << " " << c.cotizacion << " " << c.ano << "/" << c.mes;
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(DiasNomina, DiasADevengarSinContratoOSinFechaDeInicio)
{
    Operario(7, 1);
    // Contract 2 exists but has no start date, while contract 1 does not exist at all. Both give 0
    // days, each with its own message.
    Ejecutar(QStringLiteral("INSERT INTO HCONTRAT (CodigoOperario, NumeroContrato, CodigoContrato) VALUES (7, 2, 1)"));
    TMDNominas &m = Crear();
    EXPECT_EQ(m.DiasADevengar(QStringLiteral("Naturales"), QStringLiteral("Mensual"), 7, 1, 2024, 3), 0);
    EXPECT_EQ(m.DiasADevengar(QStringLiteral("Naturales"), QStringLiteral("Mensual"), 7, 2, 2024, 3), 0);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("I|¡ No existe Contrato para este Operario..7!"),
                                     QStringLiteral("I|¡ El dato de Fecha de Inicio del Contrato es un dato obligatorio !")}));
}

TEST_F(DiasNomina, PorcentajeAntiguedadSegunComoCuentaElAno)
{
    // The third step of GEN has a percentage but no years, so it ends the list and its 99 must
    // never appear. IMP has EsPorcentaje set to 'NO', so its values come back as amounts and the
    // percentage stays 0.
    Ejecutar(QStringLiteral("INSERT INTO ANTIGUED (Codigo, Anos1, Porcentaje1, Anos2, Porcentaje2, Anos3, Porcentaje3, EsPorcentaje) "
                            "VALUES ('GEN', 3, 5, 6, 10, NULL, 99, 'SI')"));
    Ejecutar(QStringLiteral("INSERT INTO ANTIGUED (Codigo, Anos1, Porcentaje1, Anos2, Porcentaje2, Anos3, Porcentaje3, EsPorcentaje) "
                            "VALUES ('IMP', 0, 12.5, 3, 0, 6, 100.50, 'NO')"));
    // Seniority from 15 May 2018 completes six years in May 2024, the year all cases ask for, so
    // the step from 5 to 10 % falls within it.
    Operario(7, 1, QStringLiteral(", CodigoTablaAntiguedad, FechaAntiguedad"), QStringLiteral(", 'GEN', %1").arg(F(2018, 5, 15)));
    Operario(8, 1, QStringLiteral(", CodigoTablaAntiguedad, FechaAntiguedad"), QStringLiteral(", 'IMP', %1").arg(F(2018, 5, 15)));
    Operario(9, 1, QStringLiteral(", CodigoTablaAntiguedad"), QStringLiteral(", 'GEN'"));
    Operario(10, 1, QStringLiteral(", CodigoTablaAntiguedad, FechaAntiguedad"), QStringLiteral(", 'OTRA', %1").arg(F(2018, 5, 15)));
    Operario(11, 1, QStringLiteral(", CodigoTablaAntiguedad, FechaAntiguedad"), QStringLiteral(", 'GEN', %1").arg(F(2018, 9, 15)));
    TMDNominas &m = Crear();
    struct Caso
    {
        const char *forma;
        int operario, mes;
        double porcentaje, importe;
    };
    // With "Mismo mes" the sixth year counts from May, with "Mes siguiente" from June. By
    // semesters, worker 7's May anniversary already counts in January, while worker 11's September
    // one does not count even in December. An empty or unrecognised form counts the anniversary
    // from January. In May worker 8 has five years; the three-year step holds 0, so the 12.5 of
    // the first step stays. Worker 12 does not exist and gets zeros.
    const Caso casos[] = {
        {"Mes siguiente", 7, 5, 5, 0}, // the anniversary month does not count yet
        {"Mes siguiente", 7, 6, 10, 0},
        {"Mismo mes", 7, 4, 5, 0},
        {"Mismo mes", 7, 5, 10, 0},
        {"Por semestres", 7, 1, 10, 0},
        {"Por semestres", 11, 12, 5, 0},
        {"", 11, 1, 10, 0},
        {"mes siguiente", 7, 5, 10, 0},
        {"Mes 'siguiente'", 7, 5, 10, 0},
        // Amounts; a step without value keeps the one before; the list ends at an empty step.
        {"Mes siguiente", 8, 6, 0, 100.50},
        {"Mes siguiente", 8, 5, 0, 12.5},
        // No seniority date, no table.
        {"Mes siguiente", 9, 6, 0, 0},
        {"Mes siguiente", 10, 6, 0, 0},
        {"Mes siguiente", 12, 6, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.forma) + " " + std::to_string(c.operario) + " " + std::to_string(c.mes));
        // The parameters are rewritten for each case while the module stays the same, so the form
        // has to be read at each call. Literal is needed because one form contains quotes.
        Parametros(2024, c.mes, 0, QStringLiteral(", TipoAntiguedad"), QStringLiteral(", %1").arg(nominas::Literal(QString::fromLatin1(c.forma))));
        // Neither starts at 0, so the zeros in the table prove that both results are written even
        // when no seniority applies.
        double porcentaje = -1, importe = -1;
        m.PorcentajeAntiguedad(c.operario, 2024, c.mes, porcentaje, importe);
        EXPECT_DOUBLE_EQ(porcentaje, c.porcentaje);
        EXPECT_DOUBLE_EQ(importe, c.importe);
    }
}

TEST_F(DiasNomina, CodificaMes)
{
    // The code is the last two digits of the year times 12 plus the month: 99 × 12 + 12 = 1200, 0
    // × 12 + 1 = 1 and 24 × 12 + 3 = 291.
    EXPECT_EQ(TMDNominas::CodificaMes(D(1999, 12, 31)), 1200);
    EXPECT_EQ(TMDNominas::CodificaMes(D(2000, 1, 1)), 1);
    // The century is lost, so codes keep the order of the months only within one century: December
    // 1999 is greater than January 2000.
    EXPECT_GT(TMDNominas::CodificaMes(D(1999, 12, 1)), TMDNominas::CodificaMes(D(2000, 1, 1)));
    EXPECT_EQ(TMDNominas::CodificaMes(D(2024, 3, 15)), 291);
}

TEST_F(DiasNomina, EsFechaPrimeraBajaCuentaLasBajasAnterioresDelAno)
{
    // Written out of order: the leaves are walked by their start.
    Baja(7, D(2024, 1, 20), 0, QStringLiteral("Enf. O'Neil"));
    // This leave began in the previous year, so its two days in January must not be added to the
    // later ones.
    Baja(7, D(2023, 12, 20), D(2024, 1, 2), QStringLiteral("Enf. O'Neil"));
    Baja(7, D(2024, 1, 5), D(2024, 1, 14), QStringLiteral("Enf. O'Neil"));
    // An accident between two sick leaves: its three days have another code and must not count
    // either.
    Baja(7, D(2024, 1, 16), D(2024, 1, 18), QStringLiteral("AT"));
    Baja(8, D(2024, 1, 20), 0, QStringLiteral("ENF"), D(2023, 11, 1)); // a relapse of last year's
    TMDNominas &m = Crear();
    const QString codigo = QStringLiteral("Enf. O'Neil");
    // The 4th day of the leave after a 10-day one of the same code is day 14.
    EXPECT_TRUE(m.EsFechaPrimeraBaja(7, 2024, D(2024, 1, 23), 14, 14, codigo));
    // The day number is compared with a range that includes both ends. Day 14 lies within 4 to 15
    // and, below, just outside 1 to 13.
    EXPECT_TRUE(m.EsFechaPrimeraBaja(7, 2024, D(2024, 1, 23), 4, 15, codigo));
    EXPECT_FALSE(m.EsFechaPrimeraBaja(7, 2024, D(2024, 1, 23), 1, 13, codigo));
    // 7 January is the third day of the leave begun on the 5th. Adding the days of the December
    // leave would push it out of the range.
    EXPECT_TRUE(m.EsFechaPrimeraBaja(7, 2024, D(2024, 1, 7), 3, 3, codigo));
    EXPECT_FALSE(m.EsFechaPrimeraBaja(7, 2024, D(2024, 1, 17), 1, 99, codigo)); // between leaves of the code
    // A range of 1 to 99 would accept almost any day, so the refusal comes from the leave being a
    // relapse of one begun in 2023. Likewise, a year of 0 is refused below.
    EXPECT_FALSE(m.EsFechaPrimeraBaja(8, 2024, D(2024, 1, 23), 1, 99, QStringLiteral("ENF")));
    EXPECT_FALSE(m.EsFechaPrimeraBaja(7, 0, D(2024, 1, 23), 1, 99, codigo));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
