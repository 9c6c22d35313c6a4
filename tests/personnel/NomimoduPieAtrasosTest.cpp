// The footer of an arrears payslip over the month recalculated in the "Auxiliar" payslip.
#include "CalculoNominaPrueba.h"
#include "ModuloRegistroPrueba.h"

#include <stdexcept>

namespace {

// Fixture for the arrears footer. A test seeds the month's payslips and the "Atrasos" one, calls
// the module, then reads back the "Auxiliar" payslip the calculation rebuilds and the differences
// stored in "Atrasos". Operator 7 and March 2024 are fixed in the helpers, so a test names just
// the payslip type and the line.
class PieAtrasos : public CalculoNomina
{
protected:
    // Starts from empty tables and returns a module with the month's parameters, bases and
    // operator in place. Payslips and lines are left to the test, which inserts them after this
    // call.
    ModuloRegistro &Preparar()
    {
        // The tables are emptied because some tests call Preparar once per case of a loop; rows of
        // the previous case would otherwise stay and spoil the sums and the line counts.
        for (const char *t : {"NOMINA", "LNOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE", "BAJA", "LTRAMOS"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Parametros();
        Bases();
        Operario();
        auto *m = new ModuloRegistro;
        Crear(m);
        Releer(*m);
        // Messages raised while preparing must not count: several tests check that the list is
        // empty or holds exactly one text.
        dialogos.clear();
        return *m;
    }

    // A line of operator 7's payslip of March 2024.
    void Linea(const QString &tipo, int linea, int concepto, const char *precio, const char *importe,
               const Columnas &mas = {})
    {
        // Defaults describe a line of one unit that enters the Social Security base. Type is
        // quoted through Literal, whereas the amounts go in as bare SQL numbers.
        Columnas c{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                          {QStringLiteral("Ano"), QStringLiteral("2024")},
                          {QStringLiteral("Mes"), QStringLiteral("3")},
                          {QStringLiteral("TipoNomina"), nominas::Literal(tipo)},
                          {QStringLiteral("Linea"), QString::number(linea)},
                          {QStringLiteral("NumeroConcepto"), QString::number(concepto)},
                          {QStringLiteral("Cantidad"), QStringLiteral("1")},
                          {QStringLiteral("Precio"), QString::fromLatin1(precio)},
                          {QStringLiteral("Importe"), QString::fromLatin1(importe)},
                          {QStringLiteral("IntervieneSS"), QStringLiteral("'SI'")}};
        // A column given replaces the default one.
        for (const auto &[k, v] : mas) {
            // The default is removed before the new value is appended, so a column is never named
            // twice in the INSERT. Passing Cantidad 4 thus leaves a single Cantidad, the 4.
            c.removeIf([&](const auto &p) { return p.first == k; });
            c.append({k, v});
        }
        Insertar(QStringLiteral("LNOMINA"), c);
    }

    // Reads one numeric column of a line. A line that does not exist reads as 0, so an expected 0
    // does not by itself prove that the line is there; the tests pair it with Lineas where that
    // matters.
    double LineaGuardada(const char *columna, const QString &tipo, int linea)
    {
        return nominas::Numero(QStringLiteral("SELECT %1 FROM LNOMINA WHERE CodigoOperario = 7 AND Ano = 2024 AND Mes = 3 "
                                              "AND TipoNomina = %2 AND Linea = %3")
                                   .arg(QLatin1String(columna), nominas::Literal(tipo))
                                   .arg(linea));
    }
    // Counts by type alone, without operator or month, which is enough because Preparar has
    // emptied LNOMINA.
    int Lineas(const QString &tipo)
    {
        return nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LNOMINA WHERE TipoNomina = ") + nominas::Literal(tipo));
    }
};

} // namespace

// Every test of the suite runs once on SQLite and once on PostgreSQL, so the SQL behind the
// calculation has to give the same figures on both.
INSTANTIATE_TEST_SUITE_P(Motores, PieAtrasos, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(PieAtrasos, NominaAuxiliarReconstruida)
{
    ModuloRegistro &m = Preparar();
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"BaseTotalCotizacion", "200.25"}, {"DiasDeVacaciones", "2"}}),
           QStringLiteral("3"));
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"BaseTarifa", "999.99"}}), QStringLiteral("Atrasos"));
    Linea(QStringLiteral("3"), 7, 5, "200.25", "200.25");
    Linea(QStringLiteral("3"), 8, 105, "12.50", "12.50");
    Linea(QStringLiteral("3"), 9, 107, "12.50", "12.50");
    Linea(QStringLiteral("3"), 10, 107, "12.50", "12.50", Fila({{"Porcentaje", "75"}}));
    Linea(QStringLiteral("3"), 11, 108, "12.50", "12.50");
    // Concept 116 must be left out altogether: its 3.25 appears neither in the line count nor in
    // the total remuneration.
    Linea(QStringLiteral("3"), 12, 116, "3.25", "3.25");
    Linea(QStringLiteral("Atrasos"), 205, 10, "15.50", "15.50");
    Linea(QStringLiteral("Atrasos"), 600, 101, "7.25", "7.25");
    // An earlier auxiliary payslip goes.
    Nomina(Fila({{"DiasDeAlta", "1"}}), QStringLiteral("Auxiliar"));
    Linea(QStringLiteral("Auxiliar"), 1999, 5, "1", "1");

    // The fifth argument turns the readjustment of leave lines on or off; the last is the
    // percentage for leave lines without one of their own.
    m.CalculoPieAtrasos(7, 2024, 3, QStringLiteral("Atrasos"), false, 100);

    const QString aux = QStringLiteral("Auxiliar");
    EXPECT_EQ(Lineas(aux), 7); // every line but concept 116
    EXPECT_NEAR(LineaGuardada("Importe", aux, 307), 200.25, 1e-9);
    EXPECT_NEAR(LineaGuardada("Importe", aux, 308), 0, 1e-9);     // concept 105 at 0
    EXPECT_NEAR(LineaGuardada("Importe", aux, 309), 12.50, 1e-9); // 107 without percentage
    EXPECT_NEAR(LineaGuardada("Importe", aux, 310), 0, 1e-9);     // 107 at 75 %
    EXPECT_NEAR(LineaGuardada("Importe", aux, 311), 12.50, 1e-9); // 108 unchanged
    EXPECT_NEAR(LineaGuardada("Importe", aux, 1205), 15.50, 1e-9);
    EXPECT_NEAR(LineaGuardada("Importe", aux, 1600), 7.25, 1e-9); // 600 or more: as it is
    EXPECT_EQ(LineaGuardada("Importe", aux, 1999), 0);
    // The total is 248.00: the five amounts that are not 0. The old auxiliary line's 1 and the
    // 3.25 of concept 116 would show up here if they slipped in.
    EXPECT_NEAR(Guardado("RemuneracionTotal", aux), 200.25 + 12.50 + 12.50 + 15.50 + 7.25, 1e-9);
    // The 31 days come from the month's payslip of type 3; the earlier auxiliary payslip had 1.
    EXPECT_EQ(Guardado("DiasDeAlta", aux), 31);
    EXPECT_EQ(Guardado("BaseILTEnfermedad", aux), 0);
    // The arrears payslip: the month's days, the auxiliary bases less the month's.
    EXPECT_EQ(Guardado("DiasDeVacaciones", QStringLiteral("Atrasos")), 2);
    // Stated as a difference of stored values, so the check holds whatever base the chain works
    // out for the auxiliary payslip; 200.25 is what the month had already declared.
    EXPECT_NEAR(Guardado("BaseTotalCotizacion", QStringLiteral("Atrasos")), Guardado("BaseTotalCotizacion", aux) - 200.25, 1e-9);
    // The recalculation chain has to run on the auxiliary payslip, which is why the recorded call
    // carries that type and not "Atrasos".
    EXPECT_TRUE(m.llamadas.contains(QStringLiteral("BonificacionERE(7,2024,3,Auxiliar)"))) << m.llamadas.join(u' ').toStdString();
}

// Lines numbered 100 and up: a month line whose t × 100 + line is taken, or is an arrears
// line's number, takes the next free number from 2000; the arrears lines keep theirs.
TEST_P(PieAtrasos, NumerosDeLineaQueNoChocan)
{
    ModuloRegistro &m = Preparar();
    for (const char *tipo : {"1", "2", "3"})
        Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}}), QString::fromLatin1(tipo));
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}}), QStringLiteral("Atrasos"));
    // Takes 1 × 100 + 700 = 800, which is free.
    Linea(QStringLiteral("1"), 700, 5, "100.25", "100.25");
    // 2 × 100 + 600 is 800 again, already taken by type 1, so this line moves to 2000.
    Linea(QStringLiteral("2"), 600, 5, "12.50", "12.50");
    Linea(QStringLiteral("3"), 705, 5, "2.50", "2.50");
    Linea(QStringLiteral("3"), 8, 5, "1.25", "1.25");
    Linea(QStringLiteral("Atrasos"), 5, 10, "-181.50", "-181.50");
    m.CalculoPieAtrasos(7, 2024, 3, QStringLiteral("Atrasos"), false, 100);

    const QString aux = QStringLiteral("Auxiliar");
    // Five lines in, five lines out: a clash of numbers must neither overwrite a line nor lose
    // one.
    EXPECT_EQ(Lineas(aux), 5);
    EXPECT_NEAR(LineaGuardada("Importe", aux, 800), 100.25, 1e-9);
    EXPECT_NEAR(LineaGuardada("Importe", aux, 2000), 12.50, 1e-9);
    EXPECT_NEAR(LineaGuardada("Importe", aux, 2001), 2.50, 1e-9);
    EXPECT_NEAR(LineaGuardada("Importe", aux, 308), 1.25, 1e-9);
    EXPECT_NEAR(LineaGuardada("Importe", aux, 1005), -181.50, 1e-9);
    // The sum is −65.00; a negative arrears line may take the total below zero, and it is stored
    // as it is.
    EXPECT_NEAR(Guardado("RemuneracionTotal", aux), 100.25 + 12.50 + 2.50 + 1.25 - 181.50, 1e-9);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// An arrears line of three digits is still found by the readjustment at its number + 1000,
// even when a month line's type × 100 + line would have been that number.
TEST_P(PieAtrasos, LineaDeAtrasosLeidaPorElReajuste)
{
    ModuloRegistro &m = Preparar();
    // The previous month's recomputed payslip gives the common base 50.02.
    Nomina(Fila({{"DiasDeAlta", "30"}, {"BaseTarifa", "1500.50"}}), QStringLiteral("Auxiliar"), 2);
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}}), QStringLiteral("9"));
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}}), QStringLiteral("Atrasos"));
    Linea(QStringLiteral("9"), 205, 5, "1000.50", "1000.50");
    // Four days of leave from 10 March, already paid with 100. Price 0 and amount 100 are what the
    // readjustment starts from.
    Linea(QStringLiteral("Atrasos"), 105, 101, "0", "100",
          Columnas{{QStringLiteral("FechaBaja"), F(2024, 3, 10)}, {QStringLiteral("Cantidad"), QStringLiteral("4")}});
    // Here the readjustment is on. It looks for the recalculated leave line at 1105; had the month
    // line kept that number, it would have read 1000.50 in place of 200.08.
    m.CalculoPieAtrasos(7, 2024, 3, QStringLiteral("Atrasos"), true, 100);
    const QString aux = QStringLiteral("Auxiliar");
    EXPECT_NEAR(LineaGuardada("Importe", aux, 2000), 1000.50, 1e-9);
    EXPECT_NEAR(LineaGuardada("Importe", aux, 1105), 200.08, 1e-9); // R(R(50.02) × 4)
    // The arrears line keeps what the recalculation adds: 200.08 − 100.
    EXPECT_NEAR(LineaGuardada("Importe", QStringLiteral("Atrasos"), 105), 100.08, 1e-9);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// When the month holds nothing but an extra pay, the auxiliary payslip is still created and takes
// its days, but the extra pay's lines are not copied.
TEST_P(PieAtrasos, MesSoloConPagaExtra)
{
    ModuloRegistro &m = Preparar();
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "30"}, {"DiasILTEnfermedad", "1"}, {"BaseHEE", "10.25"}}),
           QStringLiteral("Extra"));
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}}), QStringLiteral("Atrasos"));
    Linea(QStringLiteral("Extra"), 1, 5, "500.50", "500.50");
    m.CalculoPieAtrasos(7, 2024, 3, QStringLiteral("Atrasos"), false, 100);
    // The 500.50 of the extra pay must not enter the recalculated month.
    EXPECT_EQ(Lineas(QStringLiteral("Auxiliar")), 0);
    EXPECT_EQ(Guardado("DiasDeAlta", QStringLiteral("Auxiliar")), 30);
    // The sick-leave day reaches the arrears payslip too, as the month's days do in the ordinary
    // case.
    EXPECT_EQ(Guardado("DiasILTEnfermedad", QStringLiteral("Atrasos")), 1);
}

// Three leave lines over the same daily base of 50.02 show how price and amount depend on the
// stored amount, the leave date and the line's own percentage.
TEST_P(PieAtrasos, LineasDeBajaDeAtrasos)
{
    ModuloRegistro &m = Preparar();
    // The previous month's recomputed payslip gives the common base 50.02.
    Nomina(Fila({{"DiasDeAlta", "30"}, {"BaseTarifa", "1500.50"}}), QStringLiteral("Auxiliar"), 2);
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "20"}, {"DiasILTEnfermedad", "10"}}), QStringLiteral("1"));
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}}), QStringLiteral("Atrasos"));
    const Columnas baja{{QStringLiteral("FechaBaja"), F(2024, 3, 10)}, {QStringLiteral("Cantidad"), QStringLiteral("4")}};
    // With a stored amount of 0 the daily base is written as the price and the amount stays 0.
    Linea(QStringLiteral("Atrasos"), 101, 101, "0", "0", baja);
    // With an amount other than 0 the roles change: the price becomes 0 and the amount is
    // recalculated with the general percentage, 80 here. 50.02 × 0.8 = 40.016, rounded to 40.02,
    // times 4 days gives 160.08.
    Linea(QStringLiteral("Atrasos"), 102, 101, "0", "10", baja);
    // Its own 60 % is used in place of the general 80 %, not on top of it: 30.01 × 2 = 60.02.
    Linea(QStringLiteral("Atrasos"), 103, 101, "0", "10",
          Columnas{{QStringLiteral("Cantidad"), QStringLiteral("2")}, {QStringLiteral("Porcentaje"), QStringLiteral("60")}});
    m.CalculoPieAtrasos(7, 2024, 3, QStringLiteral("Atrasos"), false, 80);
    const QString aux = QStringLiteral("Auxiliar");
    EXPECT_NEAR(LineaGuardada("Precio", aux, 1101), 50.02, 1e-9);
    EXPECT_EQ(LineaGuardada("Importe", aux, 1101), 0);
    EXPECT_EQ(LineaGuardada("Precio", aux, 1102), 0);
    EXPECT_NEAR(LineaGuardada("Importe", aux, 1102), 160.08, 1e-9); // R(R(50.02 × 0.8) × 4)
    // Without a leave date: the bases of the previous line; R(R(50.02 × 0.6) × 2).
    EXPECT_NEAR(LineaGuardada("Importe", aux, 1103), 60.02, 1e-9);
    // One leave date: its days (the payslip's 10, no tranches) counted once.
    EXPECT_NEAR(Guardado("BaseILTEnfermedad", aux), 500.20, 1e-9);
}

// Without the arrears payslip there is nowhere to store the differences, so the calculation stops
// with one message before it creates an auxiliary payslip.
TEST_P(PieAtrasos, SinNominaDeAtrasosNadaSeEscribe)
{
    ModuloRegistro &m = Preparar();
    Nomina(Fila({{"DiasDeAlta", "31"}}), QStringLiteral("1"));
    m.CalculoPieAtrasos(7, 2024, 3, QStringLiteral("Atrasos"), false, 100);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.at(0).contains(QStringLiteral("¡No se puede encontrar la nómina!")));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE TipoNomina = 'Auxiliar'")), 0);
}

namespace {

// Module that breaks off in the middle of the chain, used to check that the arrears footer is
// undone as a whole.
class ReguladoraQueFalla : public TMDNominas
{
public:
    void BonificacionERE(int, int, int, const QString &) override { throw std::runtime_error("regulación fallida"); }
};

} // namespace

// The exception has to reach the caller, and the earlier auxiliary payslip, its line and the
// arrears bases must be as they were before the call.
TEST_P(PieAtrasos, UnFalloLoDejaTodoComoEstaba)
{
    Preparar();
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"BaseTotalCotizacion", "200.25"}}), QStringLiteral("1"));
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"BaseTotalCotizacion", "12.50"}}), QStringLiteral("Atrasos"));
    Linea(QStringLiteral("Atrasos"), 205, 10, "15.50", "15.50");
    Nomina(Fila({{"DiasDeAlta", "3"}}), QStringLiteral("Auxiliar"));
    Linea(QStringLiteral("Auxiliar"), 1999, 5, "1.25", "1.25");
    // A module whose regulation rebate fails in the chain.
    TMDNominas &m = Crear(new ReguladoraQueFalla);
    Releer(m);
    EXPECT_THROW(m.CalculoPieAtrasos(7, 2024, 3, QStringLiteral("Atrasos"), false, 100), std::runtime_error);
    EXPECT_EQ(Guardado("DiasDeAlta", QStringLiteral("Auxiliar")), 3);
    EXPECT_EQ(Lineas(QStringLiteral("Auxiliar")), 1);
    EXPECT_NEAR(LineaGuardada("Importe", QStringLiteral("Auxiliar"), 1999), 1.25, 1e-9);
    // Had the differences been stored, or the base cleared, before the failure and not undone, the
    // 12.50 would be gone.
    EXPECT_NEAR(Guardado("BaseTotalCotizacion", QStringLiteral("Atrasos")), 12.50, 1e-9);
}

// Calls the last step alone, with a hand-made auxiliary payslip: the arrears bases are the
// auxiliary ones less those of the month.
TEST_P(PieAtrasos, Diferencias)
{
    ModuloRegistro &m = Preparar();
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"BaseTotalCotizacion", "200.25"}, {"BaseTarifa", "4720.50"},
                 {"BaseILTMaternidad", "300.25"}, {"BaseILTMaternidadParcial", "200.25"}}),
           QStringLiteral("1"));
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"BaseTotalCotizacion", "215.75"}, {"BaseTarifa", "4720.50"},
                 {"BaseILTMaternidad", "600.75"}}),
           QStringLiteral("Auxiliar"));
    Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"ImporteExcesPrimerTramo", "9.99"}}), QStringLiteral("Atrasos"));
    m.AplicarDiferenciasAtrasos(7, 2024, 3, QStringLiteral("Atrasos"), false);
    const QString t = QStringLiteral("Atrasos");
    EXPECT_NEAR(Guardado("BaseTotalCotizacion", t), 15.50, 1e-9);
    // Both maternity bases of the month are taken off the auxiliary one: 600.75 − 300.25 − 200.25
    // = 100.25. Leaving out the partial one would give 300.50.
    EXPECT_NEAR(Guardado("BaseILTMaternidad", t), 100.25, 1e-9);
    EXPECT_EQ(Guardado("ImporteExcesPrimerTramo", t), 0); // no excess: an earlier run's amount does not survive
    // Sick-leave bases remain: the accident bases are rebuilt.
    EXPECT_NEAR(Guardado("BaseATNormalizada", t), 15.50 + 100.25, 1e-9);
    // The stored BaseTarifa is the same in both payslips, so a plain subtraction would give 0; the
    // expected value is the 15.50 by which the total contribution base grew.
    EXPECT_NEAR(Guardado("BaseTarifa", t), 15.50, 1e-9);
}

// Price and amount are readjusted separately as auxiliary − arrears − type 6: 45 − 40 − 2 = 3 and
// 450 − 400 − 20 = 30.
TEST_P(PieAtrasos, ReajusteDelSubsidio)
{
    struct Caso
    {
        const char *nombre;
        int linea;
        const char *importe6;
        bool recalculo;
        double precio, importe;
    };
    const Caso casos[] = {
        {"readjusted against the auxiliary and type 6 lines", 105, "20", true, 3, 30},
        {"a negative amount makes both 0", 105, "60", true, 0, 0},
        {"line 50 is found as 150", 50, "20", true, 3, 30},
        {"line over 700 ends at 0", 701, "20", true, 0, 0},
        {"without readjustment the line keeps its values", 105, "20", false, 40, 400},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModuloRegistro &m = Preparar();
        Nomina(Fila({{"TipoCotizacion", "'Mensual'"}}), QStringLiteral("Auxiliar"));
        Nomina(Fila({{"TipoCotizacion", "'Mensual'"}}), QStringLiteral("Atrasos"));
        // The auxiliary line is found by writing a 1 before the first three digits of the number,
        // not by adding 1000. Both agree for 105 (1105) but not for 50, which becomes 150.
        const int clave = (QStringLiteral("1") + QString::number(c.linea).left(3)).toInt();
        Linea(QStringLiteral("Atrasos"), c.linea, 101, "40", "400");
        Linea(QStringLiteral("Auxiliar"), clave, 101, "45", "450");
        Linea(QStringLiteral("6"), c.linea, 101, "2", c.importe6);
        m.AplicarDiferenciasAtrasos(7, 2024, 3, QStringLiteral("Atrasos"), c.recalculo);
        EXPECT_NEAR(LineaGuardada("Precio", QStringLiteral("Atrasos"), c.linea), c.precio, 1e-9);
        EXPECT_NEAR(LineaGuardada("Importe", QStringLiteral("Atrasos"), c.linea), c.importe, 1e-9);
    }
}

// The short variant works on the arrears payslip itself, without an auxiliary one: the daily base
// comes from its own remuneration and days.
TEST_P(PieAtrasos, Abreviado)
{
    struct Caso
    {
        const char *nombre, *dias;
        double precio, importe101, baseBajaCC, importe105;
    };
    const Caso casos[] = {
        // 300.50 of remuneration (the leave lines add none) over 30 days: 10.02 a day.
        {"30 days", "30", 10.02, 30.06, 50.10, 20.04},
        {"no days: leave lines at 0", "0", 0, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModuloRegistro &m = Preparar();
        Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", c.dias}, {"BaseBajaCC", "99.99"}}), QStringLiteral("Atrasos"));
        Linea(QStringLiteral("Atrasos"), 1, 5, "300.50", "300.50");
        // Takes the line out of the Social Security sum; otherwise its starting amount of 1 would
        // enter the remuneration from which the daily base is worked out.
        const auto sinSS = [](const char *cantidad, const char *porcentaje) {
            return Fila({{"IntervieneSS", "'NO'"}, {"Cantidad", cantidad}, {"Porcentaje", porcentaje}});
        };
        Linea(QStringLiteral("Atrasos"), 2, 101, "1", "1", sinSS("5", "60"));
        Linea(QStringLiteral("Atrasos"), 3, 105, "1", "1", sinSS("2", "100"));
        // The general percentage of 50 plays no part here because both leave lines carry their
        // own, 60 and 100.
        m.CalculoPieAtrasosAbreviado(7, 2024, 3, QStringLiteral("Atrasos"), true, 50);
        const QString t = QStringLiteral("Atrasos");
        EXPECT_NEAR(LineaGuardada("Precio", t, 2), c.precio, 1e-9);
        EXPECT_NEAR(LineaGuardada("Importe", t, 2), c.importe101, 1e-9);
        EXPECT_NEAR(LineaGuardada("Importe", t, 3), c.importe105, 1e-9);
        // The 99.99 stored earlier is replaced, not added to. The two days of concept 105 do not
        // count either: with them the base would be 70.14.
        EXPECT_NEAR(Guardado("BaseBajaCC", t), c.baseBajaCC, 1e-9);
        EXPECT_NEAR(Guardado("BaseBajaAT", t), c.baseBajaCC, 1e-9);
        EXPECT_NEAR(Guardado("BaseILTEnfermedad", t), c.baseBajaCC, 1e-9);
        EXPECT_NEAR(Guardado("BaseTotalCotizacion", t), 300.50, 1e-9);
        // The leave base is added on top of the remuneration: 300.50 + 50.10 = 350.60 with 30
        // days, and 300.50 alone with none.
        EXPECT_NEAR(Guardado("BaseTarifa", t), 300.50 + c.baseBajaCC, 1e-9);
        EXPECT_NEAR(Guardado("BaseATEP", t), 300.50 + c.baseBajaCC, 1e-9);
    }
}
