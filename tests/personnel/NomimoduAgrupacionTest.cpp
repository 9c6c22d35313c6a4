// The value of a report line's grouping formula over an operator's payslips.
#include "ValoresNominaPrueba.h"

#include "genew/datos/KRMQuery.h"

#include <cmath>
#include <memory>

namespace {

// Runs CalculaValorDatosAgrupacionInforme and its month-window variant against payslips and
// concept lines stored in a real database, and checks the number each formula yields. Preparar
// fills the tables first and then opens nominasOperario, the one query that Valor hands to the
// method on each call. Tests that change NOMINA afterwards must refresh that query before
// evaluating again. Expected totals are built from amounts rounded to cents per payslip, so
// 900.254 counts as 900.25.
class Agrupacion : public ValoresNomina
{
protected:
    // The payslips' query belongs to the module, which goes first.
    void TearDown() override
    {
        nominasOperario.reset();
        ValoresNomina::TearDown();
    }

    // Operator 7's payslips: "1" of December 2023 and of March 2024, "Finiquito2" and
    // "Atrasos" of March 2024, and concept lines of the March ones.
    TMDNominas &Preparar()
    {
        // The base fixture already stores operator 7's "1" payslip of March 2024, with base
        // 1000.50, deduction 45.55 and no contract start date. The totals below depend on it as
        // much as on the rows added here.
        TMDNominas &m = ValoresNomina::Preparar();
        const auto nomina = [this](int ano, int mes, const char *tipo, const char *baseTarifa, const char *deduccion,
                                   const char *alta) {
            Insertar(QStringLiteral("NOMINA"),
                     Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                              {QStringLiteral("Ano"), QString::number(ano)},
                              {QStringLiteral("Mes"), QString::number(mes)},
                              {QStringLiteral("TipoNomina"), nominas::Literal(QString::fromLatin1(tipo))},
                              {QStringLiteral("CodigoContrato"), QStringLiteral("100")},
                              {QStringLiteral("NumeroContrato"), QStringLiteral("1")},
                              {QStringLiteral("FechaInicioContrato"), F(2020, 1, 1)},
                              {QStringLiteral("BaseTarifa"), QString::fromLatin1(baseTarifa)},
                              {QStringLiteral("DeduccionCC"), QString::fromLatin1(deduccion)},
                              {QStringLiteral("DiasDeAlta"), QString::fromLatin1(alta)}});
        };
        nomina(2023, 12, "1", "900.254", "40.5", "31");
        nomina(2024, 3, "Finiquito2", "100.25", "4.7", "5");
        nomina(2024, 3, "Atrasos", "50.5", "2.35", "2");
        // Operator 8's line shares concept 101, month and type with operator 7's, so a lookup that
        // forgot the operator would add 99.99.
        Ejecutar(QStringLiteral("INSERT INTO LNOMINA (CodigoOperario, Ano, Mes, TipoNomina, Linea, NumeroConcepto, Cantidad, Importe) "
                                "VALUES (7, 2024, 3, '1', 1, 101, 3, 45.5), (7, 2024, 3, '1', 2, 101, 2.5, 40.254), "
                                "(7, 2024, 3, '1', 3, 102, 4, 60.5), (7, 2024, 3, 'Atrasos', 1, 101, 1, 10), "
                                "(8, 2024, 3, '1', 1, 101, 9, 99.99)"));
        // Opened after the inserts so that it holds all four payslips. The order matters for
        // columns that are not summed, such as Ano or CodigoContrato, because those take the last
        // counting row.
        nominasOperario = nominas::Consulta(&m, QStringLiteral("SELECT * FROM NOMINA WHERE CodigoOperario = 7 ORDER BY Ano, Mes, TipoNomina"));
        return m;
    }

    double Valor(TMDNominas &m, const char *formula, const char *tipos = "1,Finiquito", const QList<double> &lineas = {})
    {
        // Each call walks the shared query to its end, yet the next one still gets full totals, so
        // the method has to return to the first row itself.
        return m.CalculaValorDatosAgrupacionInforme(7, QString::fromLatin1(tipos), QString::fromUtf8(formula), nominasOperario.get(),
                                                   lineas);
    }

    struct Caso
    {
        const char *formula, *tipos;
        double esperado;
    };

    void Comprobar(TMDNominas &m, std::initializer_list<Caso> casos, const QList<double> &lineas = {})
    {
        // The tolerance is far below a cent, so a payslip added as 900.254 instead of 900.25
        // fails. The formula and types are printed because all cases share this one line.
        for (const Caso &c : casos) EXPECT_NEAR(Valor(m, c.formula, c.tipos, lineas), c.esperado, 1e-9) << c.formula << " / " << c.tipos;
    }

    std::unique_ptr<TKRMQuery> nominasOperario;
};

} // namespace

// Every test runs once on SQLite and once on PostgreSQL, so the results may not depend on one
// engine's typing or sorting.
INSTANTIATE_TEST_SUITE_P(Motores, Agrupacion, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Agrupacion, ColumnasConceptosYTipos)
{
    TMDNominas &m = Preparar();
    // The type "Finiquito" also takes in "Finiquito2", while "Atrasos" stays out unless named:
    // with it the first base would be 2051.50, not 2001.00. A bare number is a concept's amount
    // and # its quantity, and "0101" does not match concept 101.
    Comprobar(m, {
                     // 900,25 + 1000,50 + 100,25 − (40,50 + 45,55 + 4,70)
                     {"BaseTarifa,-DeduccionCC", "1,Finiquito", 2001.00 - 90.75},
                     {"BaseTarifa,,CuotaIT", "1,Finiquito", 2001.00},
                     // Amounts 45,50 + 40,25, then days 3 + 2,5.
                     {"101,#101", "1,Finiquito", 85.75 + 5.5},
                     {"101", "Atrasos", 10},
                     {"0101", "1", 0},
                     {"BaseTarifa", "Finiquito", 100.25},
                     {"BaseTarifa", "Atrasos", 50.5},
                     {"BaseTarifa", "Normal", 0},
                     {"DiasDeAlta", "1,Finiquito", 64},
                     // The last counting payslip's code, not a sum; the operator asked for.
                     {"Ano", "1,Finiquito", 2024},
                     {"Mes", "1", 3},
                     {"CodigoContrato", "1,Finiquito", 100},
                     {"CodigoOperario", "1,Finiquito", 7},
                     {"FechaInicioContrato", "Finiquito", D(2020, 1, 1)},
                     {"FechaInicioContrato", "1", 0}, // the last one has none
                     {"Ano", "Normal", 0},
                 });
    // Reading concept lines must not leave the module's own LNomina table narrowed to one payslip.
    EXPECT_TRUE(m.LNomina->Range().isEmpty());
    // The payslips are left at their end.
    EXPECT_TRUE(nominasOperario->Eof());
}

TEST_P(Agrupacion, LineasYConstantes)
{
    TMDNominas &m = Preparar();
    // Items apply strictly left to right, without precedence: 12.5 - 181.5 = -169, and -169 / 2.5
    // = -67.6. L counts lines from 1, and a percentage is rounded to two decimals before
    // multiplying, so 4.7 % acts as 0.05.
    Comprobar(m,
              {
                  {"L1,%K50", "", 100.25},  // 200,50 × R(0,5)
                  {"L3,xK2", "", 6.5},
                  {"L9", "", 0},            // three lines
                  {"L0", "", 0},
                  {"L-1", "", 0},
                  {"Lx", "", 0},
                  {"K100,%K4.7", "", 5},    // × R(0,047) = 0,05
                  {"K12.5,-K181.5,/K2.5", "", -67.6},
              },
              {200.5, 10, 3.25});
    // Here a division by zero gives infinity, unlike the month-window variant, which gives 0.
    EXPECT_TRUE(std::isinf(Valor(m, "K5,/K0")));
    // Whole units in the payroll month: R(0,047) is 0.
    Nominas::Parametros(2024, 3, 0);
    EXPECT_EQ(Valor(m, "K100,%K4.7"), 0);
}

TEST_P(Agrupacion, ValoresCalculadosDeCadaNomina)
{
    TMDNominas &m = Preparar();
    // R(1000,50 × 23,6 %) + R(900,254 × 23,6 %) (the only BASE row serves December too).
    Comprobar(m, {{"CargoCCEmpresa", "1", 236.12 + 212.46}, {"DiasCotizacion", "1", 33 + 31}, {"-CargoCCEmpresa", "Ninguno", 0}});
}

TEST_P(Agrupacion, NominasAnterioresAlEuro)
{
    TMDNominas &m = Preparar();
    // Puts the start of the euro on 1 February 2024, between the two "1" payslips, so a single sum
    // mixes both currencies.
    Nominas::Parametros(2024, 3, D(2024, 2, 1));
    // December 2023 predates the euro: 900,254 pesetas are 5,41 euros; days are not divided.
    Comprobar(m, {{"BaseTarifa", "1", 5.41 + 1000.50}, {"DiasDeAlta", "1", 59}, {"Ano", "1", 2024}});
}

TEST_P(Agrupacion, EntradaExtranaDaCeroSinEjecutar)
{
    TMDNominas &m = Preparar();
    // An item that is not a known name, number or operand contributes nothing, whatever SQL it
    // carries.
    for (const char *formula : {"x'; DROP TABLE NOMINA;--", "BaseTarifa;DELETE FROM NOMINA", "\"BaseTarifa\"", "Base Tarifa",
                                "[BaseTarifa]", "@@version", "NoExiste", "1=1", "BaseTarifa)--", "#", "-", "%"})
        EXPECT_EQ(Valor(m, formula), 0) << formula;
    // Unknown items are skipped without ending the formula: 5 + 2 + 0.5 = 7.5.
    EXPECT_NEAR(Valor(m, "K5,NoExiste,+K2,'x',+K0.5"), 7.5, 1e-9);
    // Four payslips and five concept lines are what Preparar leaves, so the counts show that no
    // statement inside a formula ran.
    EXPECT_EQ(Nominas::Valor(QStringLiteral("SELECT COUNT(*) FROM NOMINA")), QStringLiteral("4"));
    EXPECT_EQ(Nominas::Valor(QStringLiteral("SELECT COUNT(*) FROM LNOMINA")), QStringLiteral("5"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Only NOMINA's columns, and only those of the payslips given.
    auto parcial = nominas::Consulta(&m, QStringLiteral("SELECT CodigoOperario, Ano, Mes, TipoNomina, BaseTarifa, "
                                                        "BaseTarifa * 2 AS Doble FROM NOMINA WHERE CodigoOperario = 7"));
    ASSERT_TRUE(parcial);
    const auto valor = [&](const char *formula) {
        return m.CalculaValorDatosAgrupacionInforme(7, QStringLiteral("1"), QString::fromLatin1(formula), parcial.get(), {});
    };
    // 900.25 + 1000.50. DeduccionCC is a NOMINA column absent from this query, and Doble is in the
    // query but not in NOMINA, so both give 0.
    EXPECT_NEAR(valor("BaseTarifa"), 1900.75, 1e-9);
    EXPECT_EQ(valor("DeduccionCC"), 0);
    EXPECT_EQ(valor("Doble"), 0);
}

TEST_P(Agrupacion, NominasEnUnaTablaConClave)
{
    TMDNominas &m = Preparar();
    TKRMTable tabla;
    tabla.SetTableName(QStringLiteral("NOMINA"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla));
    // The range on the key's first column does the work of the query's WHERE, and needs the table
    // already open.
    tabla.SetRange({TVarRec(7)}, {TVarRec(7)});
    EXPECT_NEAR(m.CalculaValorDatosAgrupacionInforme(7, QStringLiteral("1,Finiquito"), QStringLiteral("BaseTarifa,-DeduccionCC"),
                                                     &tabla, {}),
                2001.00 - 90.75, 1e-9);
    EXPECT_TRUE(tabla.Eof());
}

// The formula over a range of months: settling payslips by the month they settle, concept
// lines of every payslip left in, a division by 0 as 0.
TEST_P(Agrupacion, FormulaEnUnaVentanaDeMeses)
{
    TMDNominas &m = Preparar();
    Ejecutar(QStringLiteral("UPDATE NOMINA SET BaseBajaCC = 12.5 WHERE CodigoOperario = 7"));
    Ejecutar(QStringLiteral("UPDATE NOMINA SET NominaFiniquitada = '2024;3' WHERE TipoNomina = 'Finiquito2'"));
    Ejecutar(QStringLiteral("INSERT INTO LNOMINA (CodigoOperario, Ano, Mes, TipoNomina, Linea, NumeroConcepto, Cantidad, Importe) "
                            "VALUES (7, 2024, 3, 'Finiquito2', 1, 15, 1.5, 181.5), (7, 2024, 3, 'Atrasos', 2, 15, 2, 20.254)"));
    // The query was opened before these updates, so it must be read again to show the new
    // BaseBajaCC and NominaFiniquitada.
    nominasOperario->Refresh();
    const auto valor = [&](const char *formula, int desde, int hasta, const char *tipos = "1,Finiquito",
                           const QList<double> &lineas = {}) {
        return m.CalculaValorDatosAgrupacionInforme2(7, 2024, desde, hasta, QString::fromLatin1(tipos), QString::fromUtf8(formula),
                                                     nominasOperario.get(), lineas);
    };
    // Only the settlement is tied to the window. For months 4 to 6 it drops out, leaving 900.25 +
    // 1000.50 - 2 × 12.50, while the December and March payslips still count. Amounts of concept
    // 15 stay unrounded, hence 20.254.
    const struct
    {
        const char *formula;
        int desde, hasta;
        const char *tipos;
        double esperado;
    } casos[] = {
        // 900,25 + 1000,50 + 100,25 − 3 × 12,50; without the settlement out of its month.
        {"BaseTarifa,-BaseBajaCC", 1, 3, "1,Finiquito", 2001.00 - 37.5},
        {"BaseTarifa,-BaseBajaCC", 4, 6, "1,Finiquito", 1900.75 - 25},
        {"BaseTarifa", 4, 6, "Finiquito", 0},
        // Concept 15 of every payslip in the window whatever its kind, amounts as stored.
        {"15", 1, 12, "", 181.5 + 20.254},
        {"#15", 1, 12, "1", 3.5},
        {"15", 4, 6, "", 20.254},
        {"K100,%K21", 1, 12, "", 21},
        {"CodigoOperario", 1, 12, "Ninguno", 0},
        {"CodigoOperario", 1, 12, "1", 7},
        {"Desconocido,K2.5,Kabc,,K9", 1, 12, "1", 2.5},
        {"K5,/K0,+K1.5", 1, 12, "", 1.5},
    };
    for (const auto &c : casos)
        EXPECT_NEAR(valor(c.formula, c.desde, c.hasta, c.tipos), c.esperado, 1e-9) << c.formula << " " << c.desde << "-" << c.hasta;
    EXPECT_NEAR(valor("L2", 1, 12, "", {10, 20, 30}), 20, 1e-9);
    EXPECT_EQ(valor("LX", 1, 12, "", {10, 20, 30}), 0);
    EXPECT_EQ(valor("L9", 1, 12, "", {10, 20, 30}), 0);
    // A settled month that is no "year;month" always counts.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET NominaFiniquitada = '2024' WHERE TipoNomina = 'Finiquito2'"));
    nominasOperario->Refresh();
    // With '2024' there is no month to compare, so the settlement's 100.25 returns in the window
    // where it gave 0 above.
    EXPECT_NEAR(valor("BaseTarifa", 4, 6, "Finiquito"), 100.25, 1e-9);
}

TEST_P(Agrupacion, SistemaLiquidacionDirecta)
{
    TMDNominas &m = Preparar();
    for (const auto &[valor, esperado] : {std::pair{"'SI'", true}, {"'NO'", false}, {"''", false}, {"NULL", false}}) {
        // The value is spliced in as SQL text, quotes included, so that NULL is a real null and
        // not a word.
        Ejecutar(QStringLiteral("UPDATE PARANOMI SET SistemaLiquidacionDirecta = ") + QLatin1String(valor));
        // Parametros keeps the row it has read, so without this the previous value would be tested
        // again.
        m.Parametros->Refresh();
        EXPECT_EQ(m.SistemaLiquidacionDirecta(), esperado) << valor;
    }
}
