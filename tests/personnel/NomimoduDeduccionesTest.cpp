// The employee's rates and deductions of a payslip and its net pay.
#include "CalculoNominaPrueba.h"


namespace {

// These tests check the worker's contribution rates, deductions, income tax and net pay as they
// end up stored in the payslip. Each one inserts its parameters, rates, worker and payslip,
// creates the module, and calls Releer so that the datasets hold those rows.
// CalcularTiposEImportes then writes the rates and deductions, and CalcularLiquido works out
// gross, total deductions and net from the salary lines and the stored deductions, so it has to
// come second. Guardado reads the results back by column and payslip type.
class Deducciones : public CalculoNomina
{
protected:
    // The BASE row with the employee's rates.
    void BasesConTipos()
    {
        // The four unemployment rates differ, so the resulting percentage tells which one a
        // contract used: with 0.10 of FPOperario added, 1.65 comes from 1.55, 1.70 from 1.60 and
        // 1.80 from 1.70. The Aprendizaje columns are amounts, not percentages, as the apprentice
        // cases show.
        Bases(Fila({{"CCOperario", "4.70"}, {"CCOperarioExceptoIT", "4.00"}, {"DesempleoOperario", "1.55"},
                    {"DesempleoOperario2", "1.60"}, {"DesempleoOperario3", "1.65"}, {"DesempleoOperario4", "1.70"},
                    {"FogasaOperario", "0"}, {"FPOperario", "0.10"}, {"HEEOperario", "4.70"}, {"HENEOperario", "2.00"},
                    {"CCOperarioAprendizaje", "2.54"}, {"FogasaOperarioAprendizaje", "0.40"},
                    {"FPOperarioAprendizaje", "0.18"}, {"DesempOperarioAprendizaje", "1.10"},
                    {"CCParcialesOperario", "3.10"}, {"FogasaParcialesOperario", "0.20"}}));
    }

    // A salary line of the payslip that takes part in the income tax.
    void Linea(int linea, const char *importe, const char *eventual = "'NO'", const char *oculto = "'NO'",
               const char *salarial = "'SI'", const QString &tipo = QStringLiteral("Normal"))
    {
        // The flags and the amount arrive as SQL text with their own quotes, which lets a caller
        // pass NULL. The type is a plain string and goes through Literal, since one test uses a
        // type with an apostrophe.
        Insertar(QStringLiteral("LNOMINA"),
                 Fila({{"CodigoOperario", "7"}, {"Ano", "2024"}, {"Mes", "3"}, {"IntervieneIRPF", "'SI'"}, {"Importe", importe},
                       {"Eventual", eventual}, {"Oculto", oculto}, {"ConceptoSalarial", salarial}})
                     + Columnas{{QStringLiteral("TipoNomina"), nominas::Literal(tipo)},
                                {QStringLiteral("Linea"), QString::number(linea)}});
    }
};

// One row of the table test: the columns that differ from the common setup and the stored values
// to check. Payslip columns not named in esperado are not compared.
struct CasoDeducciones
{
    const char *nombre;
    const char *tipoContrato;
    CalculoNomina::Columnas contrato, nomina, bonificacion;
    QList<std::pair<const char *, double>> esperado;
};

} // namespace

// Each test here also runs on both database engines.
INSTANTIATE_TEST_SUITE_P(Motores, Deducciones, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Deducciones, TablaDeNominas)
{
    const auto fila = &CalculoNomina::Fila;
    const auto bases = fila({{"BaseTarifaOperario", "1000.00"}, {"BaseATEPOperario", "1000.00"}});
    // A base with cents brings rounding into play: 4.70 % of 1000.50 is 47.0235, stored as 47.02,
    // and 3.10 % is 31.0155, stored as 31.02.
    const auto bases50 = fila({{"BaseTarifaOperario", "1000.50"}, {"BaseATEPOperario", "1000.50"}});
    const auto inicio = [](const char *fecha) {
        return CalculoNomina::Columnas{{QStringLiteral("FechaInicioContrato"), QString::fromLatin1(fecha)}};
    };
    // The reduction case takes 4.00 off 4.70 and leaves 0.70 %, so 1000.50 gives 7.00, and its
    // unemployment part drops to 0. Apprentices pay amounts whatever the base: half a bonus turns
    // 2.54 into 1.27 and 0.40 + 0.18 into 0.29, while group 4204 without bonus adds 1.10 and
    // reaches 1.68. Overtime is rounded per base: 4.70 % of 100.50 is 4.72 and 2.00 % of 200.30 is
    // 4.01.
    const CasoDeducciones casos[] = {
        {"an ordinary contract: each part of the unemployment deduction rounded apart", "Indefinido", {}, bases, {},
         {{"PorcentajeCC", 4.70}, {"DeduccionCC", 47.00}, {"PorcentajeATEP", 1.65}, {"DeduccionATEP", 15.50 + 0 + 1.00}}},
        {"fixed term full time", "Duracion Determinada a Tiempo Completo", {}, bases50, {},
         {{"PorcentajeATEP", 1.70}, {"DeduccionCC", 47.02}, {"DeduccionATEP", 16.01 + 1.00}}},
        {"excluded from unemployment", "Duracion Determinada a Tiempo Completo", fila({{"ExcluidoDesempleo", "'S'"}}),
         bases50, {}, {{"PorcentajeATEP", 0.10}, {"DeduccionATEP", 1.00}}},
        {"temporary agency", "ETTs", {}, bases, {}, {{"PorcentajeATEP", 1.80}, {"DeduccionATEP", 17.00 + 1.00}}},
        {"reduction of common contingencies except incapacity", "Indefinido", fila({{"PorReduccionCCExceptoIT", "100"}}),
         bases50, {}, {{"PorcentajeCC", 0.70}, {"DeduccionCC", 7.00}, {"PorcentajeATEP", 0}, {"DeduccionATEP", 0}}},
        {"overtime", "Indefinido", {}, bases + fila({{"BaseHEE", "100.50"}, {"BaseHENE", "200.30"}}), {},
         {{"PorcentajeHEE", 4.70}, {"DeduccionHEE", 4.72}, {"PorcentajeHENE", 2.00}, {"DeduccionHENE", 4.01}}},
        {"apprentice, full bonus, contract from 1 July 2010", "Aprendizaje", {}, bases,
         fila({{"Porcentaje", "100"}}), {{"PorcentajeCC", 0}, {"DeduccionCC", 1.26}, {"DeduccionATEP", 0}}},
        {"apprentice, full bonus, contract from 1 June 2010", "Aprendizaje", {}, bases,
         fila({{"Porcentaje", "100"}}), {{"DeduccionCC", 0}, {"DeduccionATEP", 0}}},
        {"apprentice, half bonus", "Aprendizaje", {}, bases, fila({{"Porcentaje", "50"}}),
         {{"DeduccionCC", 1.27}, {"DeduccionATEP", 0.29}}},
        {"apprentice of group 4204 without bonus pays unemployment too", "Formacion", {}, bases,
         fila({{"Porcentaje", "0"}, {"ClaveColectivo", "'4204'"}}), {{"DeduccionCC", 2.54}, {"DeduccionATEP", 1.68}}},
        {"part time reduced", "Parcial Reducido", {}, bases50, {},
         {{"PorcentajeCC", 3.10}, {"DeduccionCC", 31.02}, {"PorcentajeATEP", 0.20}, {"DeduccionATEP", 2.00}}},
        {"employer alone contributes", "Indefinido", {}, bases + fila({{"CotExclusivamenteEmpresa", "'SI'"}}), {},
         {{"PorcentajeCC", 0}, {"DeduccionCC", 0}, {"DeduccionATEP", 0}}},
    };
    for (const CasoDeducciones &c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases use worker 7 and the same month, so the rows of the previous case must go
        // first or they would mix with the new ones.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE", "HBONIFIC"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Parametros();
        BasesConTipos();
        Operario({}, c.contrato, QString::fromLatin1(c.tipoContrato));
        // The case's name chooses the contract's start date: the word June gives 1 June 2010 and
        // any other name 1 July. Renaming a case can therefore change its data. The date matters
        // for the full bonus, where a July contract still pays 1.26 and a June one pays 0.
        const bool junio = QByteArray(c.nombre).contains("June");
        Nomina(c.nomina + inicio(junio ? "'2010-06-01'" : "'2010-07-01'"));
        // The bonus row starts on 1 July 2010 in every case that has one, the June contract
        // included. Cases without bonus columns get no row at all.
        if (!c.bonificacion.isEmpty())
            Insertar(QStringLiteral("HBONIFIC"), fila({{"CodigoOperario", "7"}, {"NumeroContrato", "1"}})
                                                     + Columnas{{QStringLiteral("FechaInicio"), F(2010, 7, 1)}}
                                                     + c.bonificacion);
        TMDNominas &m = Crear();
        Releer(m);
        m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Normal"));
        // The tolerance absorbs binary noise in sums such as 15.50 + 0 + 1.00; a difference of one
        // cent still fails.
        for (const auto &[columna, valor] : c.esperado) EXPECT_NEAR(Guardado(columna), valor, 1e-9) << columna;
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // A warning from one case must not make the following ones fail as well.
        dialogos.clear();
    }
}

TEST_P(Deducciones, ImpuestoSobreLaRentaTecleadoPrevalece)
{
    Parametros();
    BasesConTipos();
    Operario(Fila({{"TipoIRPF", "15"}}));
    // The payslip carries its own income tax rate, 12.5, against the worker's 15. The extra
    // payslip is inserted without one, so the two calls below show both sources.
    Nomina(Fila({{"PorcentajeIRPF", "12.5"}}));
    Nomina({}, QStringLiteral("Extra"));
    // The income tax base is the sum of the lines of the payslip's own type: 1200.40 for Normal
    // and 1200.40 + 300.20 = 1500.60 for Extra. Adding lines of both types would show up in either
    // result.
    Linea(1, "1200.40");
    Linea(1, "1200.40", "'NO'", "'NO'", "'SI'", QStringLiteral("Extra"));
    Linea(2, "300.20", "'NO'", "'NO'", "'SI'", QStringLiteral("Extra"));
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Normal"));
    EXPECT_DOUBLE_EQ(Guardado("PorcentajeIRPF"), 12.5);
    EXPECT_DOUBLE_EQ(Guardado("BaseIRPF"), 1200.40);
    // 12.5 % of 1200.40 is exactly 150.05; the worker's 15 % would have given 180.06.
    EXPECT_DOUBLE_EQ(Guardado("DeduccionIRPF"), 150.05);
    // An empty rate takes the operator's.
    m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Extra"));
    EXPECT_DOUBLE_EQ(Guardado("PorcentajeIRPF", QStringLiteral("Extra")), 15);
    // 15 % of 1500.60, the sum of both extra lines.
    EXPECT_DOUBLE_EQ(Guardado("DeduccionIRPF", QStringLiteral("Extra")), 225.09);
}

TEST_P(Deducciones, ExtraDeAprendizSoloImpuestoSobreLaRenta)
{
    Parametros();
    BasesConTipos();
    Operario(Fila({{"TipoIRPF", "15"}, {"TipoPSVOperario", "2.5"}}), {}, QStringLiteral("Aprendizaje"));
    // The bases, the payment in kind and its rate are filled in on purpose, and the worker has a
    // pension plan rate too. The zeros expected below therefore come from the rule for an
    // apprentice's extra pay and not from missing data.
    Nomina(Fila({{"BaseTarifaOperario", "1000.50"}, {"BaseEspecie", "100.50"}, {"PorcentajeEspecie", "10"}}),
           QStringLiteral("Extra"));
    Linea(1, "1200.40", "'NO'", "'NO'", "'SI'", QStringLiteral("Extra"));
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Extra"));
    for (const char *c : {"PorcentajeCC", "DeduccionCC", "DeduccionATEP", "PorcentajePSV", "DeduccionPSV", "DeduccionEspecie"})
        EXPECT_EQ(Guardado(c, QStringLiteral("Extra")), 0) << c;
    // 15 % of the single line of 1200.40.
    EXPECT_DOUBLE_EQ(Guardado("DeduccionIRPF", QStringLiteral("Extra")), 180.06);
}

// A payslip recalculated as one the employer alone contributes to keeps none of the worker's
// deductions of its earlier calculation, and gets them back when switched back.
TEST_P(Deducciones, CotizacionSoloDeLaEmpresaRecalculada)
{
    Parametros();
    BasesConTipos();
    Operario();
    // The two bases differ so that each deduction shows which one it used: 4.70 % of 1834.04 is
    // 86.20. On 1834.27 the parts are rounded apart, 28.43 + 1.83 = 30.26; rounding 1.65 % in one
    // step would give 30.27.
    Nomina(Fila({{"BaseTarifaOperario", "1834.04"}, {"BaseATEPOperario", "1834.27"}, {"CotExclusivamenteEmpresa", "'NO'"}}));
    Linea(1, "1834.27");
    TMDNominas &m = Crear();
    // The switch below is changed straight in the table, so each calculation has to start by
    // reading the datasets again. The net pay goes last because it subtracts the deductions just
    // stored.
    const auto calcular = [&] {
        Releer(m);
        m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Normal"));
        m.CalcularLiquido(7, 2024, 3, QStringLiteral("Normal"));
    };
    calcular();
    EXPECT_NEAR(Guardado("DeduccionCC"), 86.20, 1e-9);
    EXPECT_NEAR(Guardado("DeduccionATEP"), 28.43 + 1.83, 1e-9);
    // 1834.27 - 86.20 - 30.26. The worker has no income tax rate here, so nothing else is taken
    // off.
    EXPECT_NEAR(Guardado("Liquido"), 1717.81, 1e-9);

    Ejecutar(QStringLiteral("UPDATE NOMINA SET CotExclusivamenteEmpresa = 'SI'"));
    calcular();
    // The rates have to be cleared along with the amounts, so that the payslip does not show a
    // percentage with no deduction.
    for (const char *c : {"PorcentajeCC", "PorcentajeATEP", "PorcentajeHEE", "PorcentajeHENE", "DeduccionCC", "DeduccionATEP",
                          "DeduccionHEE", "DeduccionHENE"})
        EXPECT_EQ(Guardado(c), 0) << c;
    // With no deductions left, the net pay equals the gross. A deduction kept from the first
    // calculation would lower it.
    EXPECT_NEAR(Guardado("Liquido"), 1834.27, 1e-9);

    Ejecutar(QStringLiteral("UPDATE NOMINA SET CotExclusivamenteEmpresa = 'NO'"));
    calcular();
    // The stored rate was 0 after the previous step, so 4.70 shows that it is taken from the BASE
    // row again.
    EXPECT_NEAR(Guardado("PorcentajeCC"), 4.70, 1e-9);
    EXPECT_NEAR(Guardado("DeduccionCC"), 86.20, 1e-9);
    EXPECT_NEAR(Guardado("DeduccionATEP"), 30.26, 1e-9);
    EXPECT_NEAR(Guardado("Liquido"), 1717.81, 1e-9);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// An extra pay of a reduced part-time worker, which no contract case covers, keeps nothing of
// stale deductions: only the income tax.
TEST_P(Deducciones, ExtraDeParcialReducidoSinDeduccionesAnteriores)
{
    Parametros();
    BasesConTipos();
    Operario(Fila({{"TipoIRPF", "15"}}), {}, QStringLiteral("Parcial Reducido"));
    // These are nonzero results as an earlier calculation could have stored them. A calculation
    // that merely skipped this contract would leave them in place.
    Nomina(Fila({{"BaseTarifaOperario", "1000.50"}, {"BaseATEPOperario", "1000.50"}, {"PorcentajeCC", "3.10"},
                 {"PorcentajeATEP", "0.20"}, {"PorcentajeHEE", "4.70"}, {"PorcentajeHENE", "2.00"}, {"DeduccionCC", "31.02"},
                 {"DeduccionATEP", "2.00"}, {"DeduccionHEE", "4.72"}, {"DeduccionHENE", "4.01"}}),
           QStringLiteral("Extra"));
    Linea(1, "1200.40", "'NO'", "'NO'", "'SI'", QStringLiteral("Extra"));
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Extra"));
    m.CalcularLiquido(7, 2024, 3, QStringLiteral("Extra"));
    for (const char *c : {"PorcentajeCC", "PorcentajeATEP", "PorcentajeHEE", "PorcentajeHENE", "DeduccionCC", "DeduccionATEP",
                          "DeduccionHEE", "DeduccionHENE"})
        EXPECT_EQ(Guardado(c, QStringLiteral("Extra")), 0) << c;
    EXPECT_NEAR(Guardado("DeduccionIRPF", QStringLiteral("Extra")), 180.06, 1e-9);
    // The net pay subtracts stored deductions, so the stale ones, 31.02 + 2.00 + 4.72 + 4.01,
    // would have lowered it by another 41.75.
    EXPECT_NEAR(Guardado("Liquido", QStringLiteral("Extra")), 1200.40 - 180.06, 1e-9);
}

TEST_P(Deducciones, EspecieYPlanDePensiones)
{
    Parametros(Fila({{"ClaveSILCON", "'NO'"}}));
    BasesConTipos();
    Operario(Fila({{"TipoRetencionEspecie", "10"}, {"TipoPSVOperario", "2.5"}}));
    // The payslip has no rate of its own for payments in kind, so the worker's 10 % applies: 10.05
    // on 100.50. The pension plan base is 1500.50 - 100.10 = 1400.40; neither the payment in kind
    // nor the 50.25 of BaseRegulacionCC enters it. At 2.5 % that gives 35.01.
    Nomina(Fila({{"BaseTarifa", "1500.50"}, {"BaseBajaCC", "100.10"}, {"BaseEspecie", "100.50"},
                 {"BaseRegulacionCC", "50.25"}, {"ClaveColectivo", "'9999'"}}));
    // This row's group differs from the payslip's 9999. The calculation also writes the payslip's
    // group, and the last check expects the 4204 from here.
    Insertar(QStringLiteral("HBONIFIC"), Fila({{"CodigoOperario", "7"}, {"NumeroContrato", "1"}, {"ClaveColectivo", "'4204'"}})
                                             + Columnas{{QStringLiteral("FechaInicio"), F(2020, 1, 1)}});
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Normal"));
    EXPECT_DOUBLE_EQ(Guardado("PorcentajeEspecie"), 10);
    EXPECT_DOUBLE_EQ(Guardado("DeduccionEspecie"), 10.05);
    EXPECT_DOUBLE_EQ(Guardado("BasePSV"), 1400.40);
    EXPECT_DOUBLE_EQ(Guardado("DeduccionPSV"), 35.01);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ClaveColectivo FROM NOMINA")), QStringLiteral("4204"));
}

TEST_P(Deducciones, SinNominaOSinOperarioNoSeEscribeNada)
{
    Parametros();
    BasesConTipos();
    // There is a payslip but no worker, so the first call finds one and not the other. The second
    // call asks for April, which has no payslip.
    Nomina(Fila({{"BaseTarifaOperario", "1000.50"}}));
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Normal"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede encontrar localizar el operario!")});
    // Each message is compared alone, so the first must be removed before the second call.
    dialogos.clear();
    m.CalcularTiposEImportes(7, 2024, 4, QStringLiteral("Normal"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede encontrar la nómina!")});
    // Neither call may write anything, although the base and the rates for a deduction are there.
    EXPECT_EQ(Guardado("DeduccionCC"), 0);
}

// Under direct settlement the rates and the net pay build the payslip's tranches first.
TEST_P(Deducciones, LiquidacionDirectaConstruyeLosTramos)
{
    Parametros(Fila({{"SistemaLiquidacionDirecta", "'SI'"}}));
    BasesConTipos();
    Operario();
    // The payslip covers the whole of March without any change inside it, so a single Alta tranche
    // is expected.
    Nomina(Fila({{"BaseTarifa", "1500.50"}, {"BaseATEP", "1500.50"}})
           + Columnas{{QStringLiteral("DesdeFecha"), F(2024, 3, 1)}, {QStringLiteral("HastaFecha"), F(2024, 3, 31)}});
    TMDNominas &m = Crear();
    Releer(m);
    const QString tramos = QStringLiteral("SELECT COUNT(*) FROM LTRAMOS WHERE TipoNomina = 'Normal' AND Tipo = 'Alta'");
    m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Normal"));
    EXPECT_EQ(nominas::Entero(tramos), 1);
    // The tranches are removed so that the next count proves CalcularLiquido builds them itself
    // and does not rely on CalcularTiposEImportes having run before.
    Ejecutar(QStringLiteral("DELETE FROM LTRAMOS"));
    m.CalcularLiquido(7, 2024, 3, QStringLiteral("Normal"));
    EXPECT_EQ(nominas::Entero(tramos), 1);
    // An extra pay has no tranches.
    Ejecutar(QStringLiteral("DELETE FROM LTRAMOS"));
    m.CalcularTiposEImportes(7, 2024, 3, QStringLiteral("Extra"));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LTRAMOS")), 0);
    dialogos.clear();
}

TEST_P(Deducciones, LiquidoSinLineasEventualesNiOcultas)
{
    Parametros();
    // The deductions are stored directly, since only CalcularLiquido runs here, and no worker is
    // needed for it. The apostrophe in the type checks that the type is quoted correctly wherever
    // the rows are looked up.
    Nomina(Fila({{"DeduccionCC", "47.02"}, {"DeduccionIRPF", "150.05"}, {"DeduccionATEP", "16.51"}}),
           QStringLiteral("O'Normal"));
    const QString tipo = QStringLiteral("O'Normal");
    Linea(1, "1500.25", "'NO'", "'NO'", "'SI'", tipo);
    Linea(2, "100.10", "'SI'", "'NO'", "'SI'", tipo);
    Linea(3, "50.20", "'NO'", "'SI'", "'SI'", tipo);
    Linea(4, "-20.50", "'NO'", "'NO'", "'SI'", tipo);  // a negative salary line is gross pay
    Linea(5, "-181.50", "'NO'", "'NO'", "'NO'", tipo); // a negative non-salary line is deducted
    Linea(6, "-30.25", "'SI'", "'NO'", "'NO'", tipo);  // … unless it is occasional
    Linea(7, "12.5", "NULL", "NULL", "NULL", tipo);    // empty flags mark nothing
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularLiquido(7, 2024, 3, tipo);
    // 1500.25 - 20.50 + 12.5. The occasional line of 100.10 and the hidden one of 50.20 stay out,
    // and the line with NULL flags counts.
    EXPECT_NEAR(Guardado("TotalDevengado", tipo), 1492.25, 1e-9);
    // The total is stored as a negative number, -395.08, although the single deductions are stored
    // as positive ones. The net pay is therefore gross plus this total: 1492.25 - 395.08 =
    // 1097.17.
    EXPECT_NEAR(Guardado("TotalDeducir", tipo), -181.50 - 47.02 - 150.05 - 16.51, 1e-9);
    EXPECT_NEAR(Guardado("Liquido", tipo), 1492.25 - 181.50 - 47.02 - 150.05 - 16.51, 1e-9);
}
