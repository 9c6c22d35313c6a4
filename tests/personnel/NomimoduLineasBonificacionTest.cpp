// The rebate lines of a payslip copied from its contract's rebates active in the month, and
// each line priced: its rebate days, and the amounts of the monthly, flat and first-500-euros
// rebates.
#include "ValoresNominaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/rtl/Variant.h"

#include <cmath>

namespace {

// The helpers write rows by SQL and then call Nominas::Releer on the module's open datasets, so a
// row added by a test has to be followed by a re-read before the dataset is used directly.
// Contract rebates go to HBONIFIC, the month's tranches to LTRAMOS and the payslip's own lines to
// LBONIFIC.
class LineasBonificacion : public ValoresNomina
{
protected:
    // A contract rebate of operator 7's contract 1; FechaFin as an SQL literal.
    void Rebaja(int linea, const char *tipo, TDateTime desde, const QString &hasta, const char *importe = "0")
    {
        // The end date and the amount go into the statement as raw SQL text, so a test can pass
        // NULL for either. The kind is converted from UTF-8 because some names carry accents or ñ.
        Insertar(QStringLiteral("HBONIFIC"), Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                                     {QStringLiteral("NumeroContrato"), QStringLiteral("1")},
                                                     {QStringLiteral("Linea"), QString::number(linea)},
                                                     {QStringLiteral("Tipo"), nominas::Literal(QString::fromUtf8(tipo))},
                                                     {QStringLiteral("FechaInicio"), nominas::LiteralFecha(desde)},
                                                     {QStringLiteral("FechaFin"), hasta},
                                                     {QStringLiteral("Importe"), QString::fromLatin1(importe)}});
    }

    // A tranche of the payslip "1" of March 2024.
    void Tramo(int linea, const char *tipo, int desde, int dias)
    {
        // The end day is inclusive, hence the − 1: Tramo(2, "Maternidad", 21, 7) runs from the
        // 21st to the 27th. The tranche has to end by the 31st, since start and end are both built
        // as days of March. The base amounts are not set here; a test that prices them must update
        // LTRAMOS itself.
        Insertar(QStringLiteral("LTRAMOS"), Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                                    {QStringLiteral("Ano"), QStringLiteral("2024")},
                                                    {QStringLiteral("Mes"), QStringLiteral("3")},
                                                    {QStringLiteral("TipoNomina"), QStringLiteral("'1'")},
                                                    {QStringLiteral("Linea"), QString::number(linea)},
                                                    {QStringLiteral("Tipo"), nominas::Literal(QString::fromLatin1(tipo))},
                                                    {QStringLiteral("FechaInicio"), F(2024, 3, desde)},
                                                    {QStringLiteral("FechaFin"), F(2024, 3, desde + dias - 1)},
                                                    {QStringLiteral("DiasDeCotizacion"), QString::number(dias)}});
    }

    // The line of March 2024 of a kind priced by the module, in edit; its fields after.
    TKRMTable *Precio(TMDNominas &m, int linea, const char *tipo, int desde, int hasta, const Columnas &mas = {},
                      const char *clave = "", const char *porcentaje = "0")
    {
        // The line is added without an amount unless the test passes one in mas, so an amount read
        // afterwards comes from the pricing or from the contract's rebate.
        ValoresNomina::LineaBonificacion(linea, tipo, clave, porcentaje,
                                         Columnas{{QStringLiteral("FechaInicio"), F(2024, 3, desde)},
                                                  {QStringLiteral("FechaFin"), F(2024, 3, hasta)}}
                                             + mas);
        Nominas::Releer(m.LBonificacion);
        m.LBonificacion->Last();
        // ModificaBonificacion puts its results in the fields of the current record, so the record
        // must be in edit first. Nothing is posted: the caller reads the fields and then calls
        // Cancel, before the table is emptied or read again.
        m.LBonificacion->Edit();
        m.ModificaBonificacion(m.LBonificacion);
        return m.LBonificacion;
    }

    // A month of 30 days in alta and no sick days unless the test says otherwise. The test's
    // columns go second in Combinar so that they win over these defaults, as with the 20 and 10
    // days of ImporteMensualPorDiasConBaja.
    TMDNominas &PrepararMes(const Columnas &nomina = {}, const Columnas &contrato = {}, const Columnas &parametros = {})
    {
        return Preparar(QStringLiteral("Indefinido"),
                        Combinar(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "30"}, {"DiasILTEnfermedad", "0"}}), nomina), contrato,
                        parametros);
    }
};

} // namespace

// Both engines run the same tests, so the SQL written in them, including the index and the view
// created further down, has to be valid in SQLite and in PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Motores, LineasBonificacion, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(LineasBonificacion, CopiaLasActivasEnElMes)
{
    TMDNominas &m = PrepararMes();
    // A line of an earlier calculation that the contract does not have. The count of 3 below
    // covers the whole table, so it also proves that this one was removed.
    ValoresNomina::LineaBonificacion(9, "Vieja", "", "2.5");
    Rebaja(1, "99-Otra", D(2024, 1, 1), F(2024, 2, 29), "12.5");  // ended the day before
    Rebaja(2, "99-Otra", D(2024, 1, 2), F(2024, 3, 1), "12.5");   // ends on the 1st
    // A NULL end date means the rebate is still running, and its NULL amount reads as 0 in the
    // copied line.
    Rebaja(3, "99-Otra", D(2024, 1, 3), QStringLiteral("NULL"), "NULL");
    // 30 December 1899 is the zero of TDateTime, and as an end date it counts as none. Taken as a
    // real date it would have ended the rebate long before March. The negative amount does not
    // keep the line from being copied either.
    Rebaja(4, "99-Otra", D(2024, 1, 4), nominas::LiteralFecha(EncodeDate(1899, 12, 30)), "-181.50");
    Rebaja(5, "99-Otra", D(2024, 4, 1), QStringLiteral("NULL"), "12.5"); // begins after the month
    m.CalculaBonificacionesNuevo(7, 2024, 3, 1, QStringLiteral("1"));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC")), 3);
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC WHERE Linea IN (2, 3, 4) AND Mes = 3")), 3);
    EXPECT_EQ(nominas::Numero(QStringLiteral("SELECT Importe FROM LBONIFIC WHERE Linea = 3")), 0);
    // Without contract rebates no line is left.
    Ejecutar(QStringLiteral("DELETE FROM HBONIFIC"));
    // The old lines are deleted even when there is nothing to copy in their place.
    m.CalculaBonificacionesNuevo(7, 2024, 3, 1, QStringLiteral("1"));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC")), 0);
}

TEST_P(LineasBonificacion, FiniquitoDelMesQueLiquida)
{
    TMDNominas &m = PrepararMes();
    // The settlement is stored in June but settles up to 31 May. The rebate below is active in May
    // alone, so it is found only if the month searched comes from NominaFiniquitada, while the
    // copied line is still stored under month 6.
    Nomina(Fila({{"NominaFiniquitada", "'2024/05/31'"}, {"TipoCotizacion", "'Mensual'"}}), QStringLiteral("Finiquito"), 6);
    Rebaja(1, "99-Otra", D(2024, 5, 1), F(2024, 5, 31), "12.5");
    Nominas::Releer(m.Nomina);
    // Preparar has already left a payslip of March, so the dataset is moved to the settlement
    // before the calculation. Without that row the rest of the test would mean nothing, hence the
    // ASSERT.
    ASSERT_TRUE(m.Nomina->Locate(QStringLiteral("TipoNomina"), Variant(QStringLiteral("Finiquito"))));
    m.CalculaBonificacionesNuevo(7, 2024, 6, 1, QStringLiteral("Finiquito"));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC WHERE Mes = 6 AND TipoNomina = 'Finiquito'")), 1);
}

// The rebate days seen through a monthly amount of 300.00 (10.00 a day).
TEST_P(LineasBonificacion, DiasDeBonificacion)
{
    const char *cee = "13-Bonificacion Centros Especiales Empleo";
    TMDNominas &m = PrepararMes();
    // The 300.00 is the contract's, as the priced lines are added without an amount. There is a
    // rebate for both line numbers used below.
    Rebaja(1, cee, D(2020, 1, 1), QStringLiteral("NULL"), "300.00");
    Rebaja(2, cee, D(2020, 1, 2), QStringLiteral("NULL"), "300.00");
    Tramo(1, "Alta", 1, 31);
    EXPECT_EQ(nominas::NumeroCampo(Precio(m, 1, cee, 1, 31), "Importe"), 300.00); // 31 days: 30
    m.LBonificacion->Cancel();
    Ejecutar(QStringLiteral("DELETE FROM LBONIFIC"));
    // From the 1st to the 15th are 15 days at 10.00.
    EXPECT_EQ(nominas::NumeroCampo(Precio(m, 1, cee, 1, 15), "Importe"), 150.00);
    m.LBonificacion->Cancel();
    // A later line after an older-worker one counts its days without the extra one.
    Ejecutar(QStringLiteral("DELETE FROM LBONIFIC"));
    ValoresNomina::LineaBonificacion(1, "16-Bonificacion Mayores 60 años", "", "0");
    // From the 16th to the 31st there are 16 days, which would be 160.00; after the older-worker
    // line they count as 15, so 150.00.
    EXPECT_EQ(nominas::NumeroCampo(Precio(m, 2, cee, 16, 31), "Importe"), 150.00);
    m.LBonificacion->Cancel();
    // Tranches of 20 days cap the days; a maternity tranche starting with the line gives its days.
    Ejecutar(QStringLiteral("DELETE FROM LBONIFIC"));
    Ejecutar(QStringLiteral("DELETE FROM LTRAMOS"));
    Tramo(1, "Alta", 1, 20);
    // The line covers the whole month, but the tranches add up to 20 days: 20 × 10.00.
    EXPECT_EQ(nominas::NumeroCampo(Precio(m, 1, cee, 1, 31), "Importe"), 200.00);
    m.LBonificacion->Cancel();
    Ejecutar(QStringLiteral("DELETE FROM LBONIFIC"));
    Tramo(2, "Maternidad", 21, 7);
    // The line has 11 days, from the 21st to the 31st, and the maternity tranche that begins on
    // the same day has 7, so 7 × 10.00.
    EXPECT_EQ(nominas::NumeroCampo(Precio(m, 1, cee, 21, 31), "Importe"), 70.00);
    m.LBonificacion->Cancel();
}

TEST_P(LineasBonificacion, ImporteMensualPorDiasConBaja)
{
    const char *cee = "13-Bonificacion Centros Especiales Empleo";
    // The 300.00 is shared out by the payslip's days: 20 in alta give 200.00 in Importe and 10
    // sick give 100.00 in BonificacionEnfermedad.
    TMDNominas &m = PrepararMes(Fila({{"DiasDeAlta", "20"}, {"DiasILTEnfermedad", "10"}}));
    Rebaja(1, cee, D(2020, 1, 1), QStringLiteral("NULL"), "300.00");
    Tramo(1, "Alta", 1, 31);
    TKRMTable *l = Precio(m, 1, cee, 1, 31);
    EXPECT_EQ(nominas::NumeroCampo(l, "Importe"), 200.00);
    EXPECT_EQ(nominas::NumeroCampo(l, "BonificacionEnfermedad"), 100.00);
    l->Cancel();
}

TEST_P(LineasBonificacion, PrimerosQuinientosEurosYJornadaReducida)
{
    const char *p500 = "34-Tarifa Reducida 500 primeros euros";
    // The rebate is on the smaller of the base and 500.00, at 23.6 − 0.58 = 23.02 %. A reduced
    // working day counts twice: with 25 % the limit falls to 500.00 × 75 % = 375.00, whose quota
    // is 86.33, and that amount is then cut by a quarter to 64.75. With 60 % only 40 % of the day
    // is worked, so there is no rebate.
    const struct
    {
        const char *base, *reduccion, *clave;
        int hasta;
        double esperado;
    } casos[] = {
        {"400.00", "0", "", 31, 92.08},     // the whole base: 23.02 % of 400.00
        {"1200.00", "0", "", 15, 57.55},    // 500.00 / 30 × 15 = 250.00
        {"400.00", "25", "", 31, 64.75},    // A 375.00: 86.33 less a quarter of it
        {"400.00", "60", "", 31, 0},        // under half a working day
        {"400.00", "0", "0016", 31, 0},     // that collective gets nothing
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.base + std::string(" ") + c.reduccion + " " + c.clave);
        TMDNominas &m = PrepararMes(Fila({{"BaseTarifa", c.base}}), Fila({{"PorcentajeReduccionJornad", c.reduccion}}));
        Ejecutar(QStringLiteral("DELETE FROM HBONIFIC"));
        Ejecutar(QStringLiteral("DELETE FROM LTRAMOS"));
        Rebaja(1, p500, D(2020, 1, 1), QStringLiteral("NULL"), "500.00");
        Tramo(1, "Alta", 1, 31);
        TKRMTable *l = Precio(m, 1, p500, 1, c.hasta, {}, c.clave);
        EXPECT_NEAR(nominas::NumeroCampo(l, "Importe"), c.esperado, 1e-9);
        l->Cancel();
    }
}

TEST_P(LineasBonificacion, TarifaPlanaHastaElDiez)
{
    const char *plana = "31-Reducciones RDL-3/2014";
    TMDNominas &m = PrepararMes(Fila({{"BaseATNormalizada", "1000.50"}}));
    Tramo(1, "Alta", 1, 31);
    // Fp = 33.33, X = (230.32 - 33.33) / 30 × 10
    const double X = (230.32 - 33.33) / 30 * 10;
    // The line is added by hand because Precio can only start one in March. This one begins in
    // February, and its days of March are the 10 up to its end date.
    ValoresNomina::LineaBonificacion(1, plana, "", "0",
                                     Columnas{{QStringLiteral("FechaInicio"), F(2024, 2, 1)}, {QStringLiteral("FechaFin"), F(2024, 3, 10)},
                                              {QStringLiteral("Importe"), QStringLiteral("100")}});
    Nominas::Releer(m.LBonificacion);
    m.LBonificacion->Edit();
    m.ModificaBonificacion(m.LBonificacion);
    EXPECT_NEAR(nominas::NumeroCampo(m.LBonificacion, "Importe"), X, 1e-9);
    m.LBonificacion->Cancel();
    // Leave parts over the cap make the line negative.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET DiasILTEnfermedad = 10, BaseILTEnfermedad = 3000.00"));
    Nominas::Releer(m.LBonificacion);
    m.LBonificacion->Edit();
    m.ModificaBonificacion(m.LBonificacion);
    // 3000.00 at 23.1 % is 693.00, less 33.33 leaves 659.67 for the sick leave. Taken from X it
    // makes the line about −594.01.
    const double enfermedad = std::round(3000.0 / 10 * 10 * 23.1) / 100 - 33.33;
    EXPECT_NEAR(nominas::NumeroCampo(m.LBonificacion, "BonificacionEnfermedad"), enfermedad, 1e-9);
    EXPECT_NEAR(nominas::NumeroCampo(m.LBonificacion, "Importe"), X - enfermedad, 1e-9);
    EXPECT_LT(nominas::NumeroCampo(m.LBonificacion, "Importe"), 0);
    m.LBonificacion->Cancel();
}

TEST_P(LineasBonificacion, SinNominaLaLineaQuedaComoSeCopio)
{
    TMDNominas &m = PrepararMes();
    Ejecutar(QStringLiteral("DELETE FROM NOMINA"));
    // The line is given 12.5 so that a pricing that cleared or recalculated the amount without a
    // payslip would show.
    TKRMTable *l = Precio(m, 1, "13-Bonificacion Centros Especiales Empleo", 1, 31, Columnas{{QStringLiteral("Importe"), QStringLiteral("12.5")}});
    EXPECT_EQ(nominas::NumeroCampo(l, "Importe"), 12.5);
    l->Cancel();
}

// Training contracts: the percentage of the fixed monthly quotas, by collective key.
TEST_P(LineasBonificacion, ContratoDeFormacionPorClave)
{
    // The percentage is 100, so the quotas are seen whole. Key 9928 takes 43.68 + 8.71 = 52.39.
    // Key 4202 loses 9.26 and gains four smaller quotas, 47.55. The last case also adds 17.43 +
    // 3.37, which makes 68.35.
    const struct
    {
        const char *clave;
        double esperado;
    } casos[] = {{"9928", 43.68 + 8.71}, {"4202", 43.68 + 8.71 - 9.26 + 2.43 + 1.31 + 0.5 + 0.18},
                 {"", 43.68 + 8.71 - 9.26 + 2.43 + 1.31 + 0.5 + 0.18 + 17.43 + 3.37}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        TMDNominas &m = Preparar(QStringLiteral("Formacion"), Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "30"}}));
        Ejecutar(QStringLiteral("DELETE FROM LTRAMOS"));
        Tramo(1, "Alta", 1, 31);
        TKRMTable *l = Precio(m, 1, "07-Bonificacion", 1, 31, {}, c.clave, "100");
        EXPECT_NEAR(nominas::NumeroCampo(l, "Importe"), c.esperado, 1e-9);
        l->Cancel();
    }
}

// The contract's rebates cannot be read after the old lines were deleted: the old lines stay.
TEST_P(LineasBonificacion, SinLeerLasDelContratoQuedanLasAnteriores)
{
    TMDNominas &m = PrepararMes();
    ValoresNomina::LineaBonificacion(9, "Vieja", "", "2.5");
    Rebaja(1, "99-Otra", D(2024, 1, 2), F(2024, 3, 1), "12.5");
    Ejecutar(QStringLiteral("DROP TABLE HBONIFIC"));
    Ejecutar(QStringLiteral("CREATE VIEW HBONIFIC AS SELECT CodigoOperario FROM LBONIFIC"));
    m.CalculaBonificacionesNuevo(7, 2024, 3, 1, QStringLiteral("1"));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC WHERE Linea = 9 AND Tipo = 'Vieja'")), 1);
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC")), 1);
}

// A line that cannot be stored is left out; the others are stored and the old ones are gone.
TEST_P(LineasBonificacion, UnaLineaQueNoSeGrabaSeDejaFuera)
{
    TMDNominas &m = PrepararMes();
    ValoresNomina::LineaBonificacion(9, "Vieja", "", "2.5");
    Rebaja(1, "99-Otra", D(2024, 1, 2), F(2024, 3, 31), "12.5");
    Rebaja(2, "99-Otra", D(2024, 1, 3), F(2024, 3, 31), "-181.50");
    Rebaja(3, "98-Otra", D(2024, 1, 4), F(2024, 3, 31), "2.5");
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX LBONIFIC_UNA_POR_TIPO ON LBONIFIC (CodigoOperario, Ano, Mes, TipoNomina, Tipo)"));
    m.CalculaBonificacionesNuevo(7, 2024, 3, 1, QStringLiteral("1"));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC WHERE Linea IN (1, 3)")), 2);
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC")), 2);
}

// Older workers on the rates without temporary incapacity, employment regulation and the
// unemployment exemption; 20 days in alta and 10 sick, base 1000.50 less 200.25 on leave.
TEST_P(LineasBonificacion, MayoresRegulacionYDesempleo)
{
    // The fields are in the same order as the six values of esperado, as the loop below pairs them
    // by index.
    const char *campos[] = {"Importe", "BonificacionEnfermedad", "BonificacionAccidente", "BonificacionMaternidad", "BonificacionMaternidadPar",
                            "BonificacionRegulacion"};
    const char *indefinido = "Indefinido";
    // The expected values follow from the bases in comunes: 1000.50 − 200.25 = 800.25 for the days
    // worked and 200.25 for the sick ones. The older-worker kinds count the 16th to the 31st as 16
    // days here. The unemployment cases amount to 7.05 % and 8.3 % of 1100.25, and a training
    // contract gets 0.
    const struct
    {
        const char *tipo, *contrato, *porcentaje;
        int desde;
        Columnas nomina;
        double esperado[6];
    } casos[] = {
        // 20.5 % of 800.25 / 30 × 16 = 426.80 is 87.49, a quarter 21.87; sick 106.80 → 21.89 → 5.47.
        {"16-Bonificacion Mayores 60 años", indefinido, "25", 16, {}, {21.87, 5.47, 0, 0, 0, 0}},
        {"06-Trabajadores de 59 años de edad y 5 o más años", indefinido, "25", 16, {}, {21.87, 5.47, 0, 0, 0, 0}},
        // 24.3 % over the whole month (30 days): 194.46 → 77.78, sick 48.66 → 19.46.
        {"17-Reduccion CC excepto IT Mayores 65 años", indefinido, "40", 1, {}, {77.78, 19.46, 0, 0, 0, 0}},
        // No days: nothing divided, nothing rebated.
        {"16-Bonificacion Mayores 60 años", indefinido, "25", 1, Fila({{"DiasDeAlta", "0"}, {"DiasILTEnfermedad", "0"}}), {0, 0, 0, 0, 0, 0}},
        // 600.75 × (23.6 − 0.58) % = 138.29, 40 % of it; the rest as copied.
        {"28-Bonificaciones por Exped.Regulacion Empleo", indefinido, "40", 1, Fila({{"BaseRegulacionCC", "600.75"}}), {12.5, 0, 0, 0, 0, 55.32}},
        // 1100.25 at the unemployment rates of the contract, the percentage not applied.
        {"25-Exención desempleo hijos < 30 años Autónomos", indefinido, "50", 1, {}, {77.57, 0, 0, 0, 0, 0}},
        {"25-Exención desempleo hijos < 30 años Autónomos", "Duracion Determinada a Tiempo Completo", "50", 1, {}, {91.32, 0, 0, 0, 0, 0}},
        {"25-Exención desempleo hijos < 30 años Autónomos", "Formacion", "50", 1, {}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.contrato + " " + std::to_string(c.desde));
        const Columnas comunes = Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "20"}, {"DiasILTEnfermedad", "10"}, {"BaseTarifa", "1000.50"},
                                      {"BaseBajaCC", "200.25"}, {"BaseILTEnfermedad", "200.25"}, {"BaseILTAccidente", "0"}, {"BaseILTMaternidad", "0"},
                                      {"BaseILTMaternidadParcial", "0"}, {"BaseRegulacionCC", "0"}, {"BaseATEP", "1100.25"}});
        TMDNominas &m = Preparar(QString::fromUtf8(c.contrato), Combinar(comunes, c.nomina));
        // 24.3 is the rate that the case of the over-65s expects. The re-read has to follow, since
        // the module's Base dataset was opened with the earlier value.
        Ejecutar(QStringLiteral("UPDATE BASE SET CCTotalExceptoIT = 24.3"));
        Nominas::Releer(m.Base);
        Ejecutar(QStringLiteral("DELETE FROM LTRAMOS"));
        Tramo(1, "Alta", 1, 31);
        // The line starts with 12.5 in Importe to tell the kinds that rewrite it, even with 0,
        // from the employment regulation one, which leaves it and fills BonificacionRegulacion.
        TKRMTable *l = Precio(m, 1, c.tipo, c.desde, 31, Fila({{"Importe", "12.5"}}), "", c.porcentaje);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(nominas::NumeroCampo(l, campos[i]), c.esperado[i], 1e-9) << campos[i];
        l->Cancel();
    }
}

// The maternity rebate: the tranche pricing's maternity amounts whole for a whole month of
// maternity, otherwise by the line's days out of the maternity days.
TEST_P(LineasBonificacion, BonificacionMaternidad)
{
    const char *mat = "07-Bonificacion Maternidad";
    const struct
    {
        const char *nombre;
        Columnas nomina;
        int desde;
        double parte; // share of the priced amounts
    } casos[] = {
        {"the whole of March", Fila({{"DiasDeAlta", "0"}, {"DiasILTMaternidad", "31"}, {"DiasILTMaternidadParcial", "31"}}), 1, 1.0},
        {"ten days, the line on the last seven", Fila({{"DiasDeAlta", "21"}, {"DiasILTMaternidad", "10"}, {"DiasILTMaternidadParcial", "10"}}), 25, 7.0 / 10},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = PrepararMes(Combinar(c.nomina, Fila({{"BaseILTMaternidad", "1000.50"}, {"BaseILTMaternidadParcial", "333.50"}})));
        Ejecutar(QStringLiteral("DELETE FROM LTRAMOS"));
        // With a line from the 25th, alta takes days 1 to 24 and both maternity tranches the 7
        // from 25 to 31 (32 − 25). From the 1st there is no room for alta, and a tranche of 0 days
        // would end on day 0.
        if (c.desde > 1) Tramo(1, "Alta", 1, c.desde - 1);
        Tramo(2, "Maternidad", c.desde, 32 - c.desde);
        Tramo(3, "Mat.Parcial", c.desde, 32 - c.desde);
        Ejecutar(QStringLiteral("UPDATE LTRAMOS SET ImporteBaseCC = 1000.50, ImporteBaseAT = 1000.50 WHERE Tipo = 'Maternidad'"));
        Ejecutar(QStringLiteral("UPDATE LTRAMOS SET ImporteBaseCC = 333.50, ImporteBaseAT = 333.50 WHERE Tipo = 'Mat.Parcial'"));
        TKRMTable *l = Precio(m, 1, mat, c.desde, 31, Fila({{"IntervieneCC", "'SI'"}, {"IntervieneCP", "'SI'"}, {"Importe", "12.5"}}), "", "50");
        double r[6];
        // The whole amounts come from the module itself, so this test checks the share given to
        // the line and not the rates. r[3] is the full maternity amount and r[4] the partial one.
        m.CalculaBonificacion2(l, QStringLiteral("Boni.Maternidad"), 50, r[0], r[1], r[2], r[3], r[4], r[5]);
        // Amounts of 0 would satisfy the comparisons below whatever the share, so they stop the
        // test.
        ASSERT_GT(r[3], 0);
        ASSERT_GT(r[4], 0);
        // The share is applied to the priced amount and the result is rounded to cents: 7 days of
        // the line out of 10 of maternity give 0.7 of r[3].
        EXPECT_NEAR(nominas::NumeroCampo(l, "BonificacionMaternidad"), std::round(r[3] * c.parte * 100) / 100, 1e-9);
        EXPECT_NEAR(nominas::NumeroCampo(l, "BonificacionMaternidadPar"), std::round(r[4] * c.parte * 100) / 100, 1e-9);
        EXPECT_EQ(nominas::NumeroCampo(l, "Importe"), 12.5);
        l->Cancel();
    }
}
