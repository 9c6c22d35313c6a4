// The payslip footer summed from its lines, the base recalculation chain in its order, the
// prorated extra pays and the deletion of a payslip.
#include "CalculoNominaPrueba.h"
#include "ModuloRegistroPrueba.h"

#include <algorithm>
#include <cmath>

namespace {

// Fixture for the ordinary footer. Its module records the calls it receives, so a test can check
// both the stored figures and which steps of the chain ran, in what order and with which
// arguments.
class Pie : public CalculoNomina
{
protected:
    // The month's rates, operator 7 (with more columns) and the payslip of a kind.
    ModuloRegistro &Preparar(const Columnas &personal = {}, const Columnas &nomina = {},
                             const QString &tipo = QStringLiteral("1"), const Columnas &parametros = {})
    {
        // The recording module is made here and handed to the overload below, which also serves
        // tests that need another class of module.
        auto *m = new ModuloRegistro;
        Preparar(m, personal, nomina, tipo, parametros);
        return *m;
    }

    // The same data for a module given.
    void Preparar(TMDNominas *m, const Columnas &personal, const Columnas &nomina, const QString &tipo,
                  const Columnas &parametros, const Columnas &bases = {}, const Columnas &contrato = {})
    {
        Parametros(parametros);
        // Employee rates picked so that the deductions can be checked by hand: 4,80 % common
        // contingencies, 1,55 % unemployment, 0,12 % training and nothing for Fogasa.
        Bases(Fila({{"CCOperario", "4.80"}, {"DesempleoOperario", "1.55"}, {"FogasaOperario", "0"}, {"FPOperario", "0.12"}})
              + bases);
        Operario(Fila({{"TipoIRPF", "12.5"}}) + personal, contrato);
        // Liquido 999.99 and BaseHEE 50.50 are leftovers on purpose: a footer that runs must
        // replace them, and one that stops early must leave them.
        Nomina(Fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"Liquido", "999.99"}, {"BaseHEE", "50.50"}})
                   + nomina,
               tipo);
        Crear(m);
        // Comes last, once the rows are in. Tests that afterwards change the payslip or the staff
        // table with plain SQL call Releer again before calculating.
        Releer(*m);
    }

    // A line of the payslip with its amount (SQL text) and flags.
    void Linea(int linea, const char *importe, const char *ss, const char *at, const char *irpf, const char *especie,
               const QString &tipo = QStringLiteral("1"), const QString &descripcion = QStringLiteral("Concepto"))
    {
        // Amount and flags arrive as SQL text with their own quotes, so a test can pass NULL or a
        // flag in lower case. Type and description go through Literal instead, which lets them
        // hold an apostrophe.
        Insertar(QStringLiteral("LNOMINA"),
                 Fila({{"CodigoOperario", "7"}, {"Ano", "2024"}, {"Mes", "3"}, {"Importe", importe}, {"IntervieneSS", ss},
                       {"IntervieneAT", at}, {"IntervieneIRPF", irpf}, {"RetribucionEspecie", especie},
                       {"ConceptoSalarial", "'SI'"}, {"Eventual", "'NO'"}, {"Oculto", "'NO'"}})
                     + Columnas{{QStringLiteral("TipoNomina"), nominas::Literal(tipo)},
                                {QStringLiteral("Linea"), QString::number(linea)},
                                {QStringLiteral("Descripcion"), nominas::Literal(descripcion)}});
    }

    // Counts the whole table, whatever the operator, month or type, so a test has to know
    // everything it has inserted.
    int Filas(const char *tabla)
    {
        return nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla));
    }
};

// Description that marks the company's contribution line. The tests expect the footer to delete it
// or keep it depending on the operator's rate and the payslip type.
const QString kGeroa = QStringLiteral("Aportación Geroa Empresa");

} // namespace

// Both engines run the whole suite, which matters for the deletions, the quoting and the sums over
// NULL.
INSTANTIATE_TEST_SUITE_P(Motores, Pie, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// Each total has its own flag, and a line may count in one and not in another. The type with an
// apostrophe checks that the key is quoted in every statement on the way.
TEST_P(Pie, TotalesPorLasMarcasDeLasLineas)
{
    const QString tipo = QStringLiteral("O'1");
    ModuloRegistro &m = Preparar({}, {}, tipo);
    Linea(1, "1000.25", "'SI'", "'HEE'", "'SI'", "'NO'", tipo);
    Linea(2, "100.50", "'SI'", "'HENE'", "'NO'", "'SI'", tipo);
    // Outside Social Security, so its 12.5 must not appear in the total remuneration.
    Linea(3, "12.5", "'NO'", "'NO'", "'SI'", "'NO'", tipo);
    // A negative amount subtracts, and NULL flags count as not set without spoiling the rest of
    // the line.
    Linea(4, "-181.50", "'SI'", "'SI'", "NULL", "NULL", tipo);
    Linea(5, "NULL", "'SI'", "'SI'", "'SI'", "'SI'", tipo); // no amount: adds nothing
    Linea(6, "7.25", "'si'", "'hee'", "'NO'", "'Si'", tipo); // flags compare exactly
    m.CalculoPieNomina(7, 2024, 3, tipo, 0, 0);
    // The accident and income-tax bases are worked out again by the chain (see the extra pay).
    const QList<std::pair<const char *, double>> esperado = {
        {"RemuneracionTotal", 1000.25 + 100.50 - 181.50}, {"BaseHEE", 1000.25}, {"BaseHENE", 100.50}, {"BaseEspecie", 100.50}};
    for (const auto &[columna, valor] : esperado) EXPECT_NEAR(Guardado(columna, tipo), valor, 1e-9) << columna;
    // The step receives the type as it is, with a single apostrophe, and not in its quoted SQL
    // form.
    EXPECT_TRUE(m.llamadas.contains(QStringLiteral("CotizacionAdicionalSolidaridad(7,2024,3,O'1)"))) << m.llamadas.join(u'\n').toStdString();
}

// A payslip without lines is not an error: the old totals become 0 and the later steps still run.
TEST_P(Pie, SinLineasTotalesACeroYLaCadenaSigue)
{
    ModuloRegistro &m = Preparar({}, Fila({{"BaseIRPF", "12.5"}, {"BaseEspecie", "2.5"}, {"RemuneracionTotal", "100.50"}}));
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
    for (const char *c : {"RemuneracionTotal", "BaseATEP", "BaseHEE", "BaseHENE", "BaseIRPF", "BaseEspecie", "Liquido"})
        EXPECT_EQ(Guardado(c, QStringLiteral("1")), 0) << c;
    // The whole list is compared, so it fixes the order of the steps and also that nothing else is
    // called: no social welfare contribution and no short-contract increase, as neither has a
    // value here.
    const QStringList esperado = {QStringLiteral("CotizacionAdicionalSolidaridad(7,2024,3,1)"),
                                  QStringLiteral("BonificacionMayores60(7,2024,3,1)"),
                                  QStringLiteral("PorReduccionCCExceptoIT(7,2024,3,1)"),
                                  QStringLiteral("BonificacionERE(7,2024,3,1)"),
                                  QStringLiteral("CalculaBonificacionesNuevo(7,2024,3,1,1)"),
                                  QStringLiteral("ComprobarMaximoBonificaciones(7,2024,3)")};
    EXPECT_EQ(m.llamadas, esperado);
}

// The new system drops the rebates for over-60s, the common-contingency reduction and the
// employment-regulation rebate from the chain, and checks the ceiling with a method that also
// takes the payslip type.
TEST_P(Pie, NuevoSistemaDeBonificacionEIncrementoDeContratoCorto)
{
    // An increase other than 0 is what brings IncrementoContratoInferior7Dias into the chain,
    // right after the solidarity contribution.
    ModuloRegistro &m = Preparar({}, Fila({{"IncContratoInferior7Dias", "10.5"}}), QStringLiteral("1"),
                                 Fila({{"NuevoSistemaBonificacion", "'SI'"}}));
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
    const QStringList esperado = {QStringLiteral("CotizacionAdicionalSolidaridad(7,2024,3,1)"),
                                  QStringLiteral("IncrementoContratoInferior7Dias(7,2024,3,1)"),
                                  QStringLiteral("CalculaBonificacionesNuevo(7,2024,3,1,1)"),
                                  QStringLiteral("ComprobarMaximoBonificacionesNuevo(7,2024,3,1)")};
    EXPECT_EQ(m.llamadas, esperado);
}

// The whole footer under direct settlement and the new rebates: the tranches and the rebate
// lines are built by the chain itself.
TEST_P(Pie, LiquidacionDirectaConstruyeTramosYLineasDeBonificacion)
{
    ModuloRegistro &m = Preparar({}, Fila({{"DesdeFecha", "NULL"}, {"HastaFecha", "NULL"}}), QStringLiteral("1"),
                                 Fila({{"NuevoSistemaBonificacion", "'SI'"}, {"SistemaLiquidacionDirecta", "'SI'"}}));
    // The payslip covers the whole of March, so the tranches have a period to be built from.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET DesdeFecha = %1, HastaFecha = %2").arg(F(2024, 3, 1), F(2024, 3, 31)));
    // The rebate starts before the month and no end date is given, so it applies to the March
    // payslip and yields one rebate line.
    Insertar(QStringLiteral("HBONIFIC"), Fila({{"CodigoOperario", "7"}, {"NumeroContrato", "1"}, {"Linea", "1"}, {"Importe", "300.50"},
                                               {"Tipo", "'13-Bonificacion Centros Especiales Empleo'"}})
                                             + Columnas{{QStringLiteral("FechaInicio"), F(2024, 1, 1)}});
    Releer(m);
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
    // A month without leave gives a single tranche, of type "Alta".
    EXPECT_EQ(Filas("LTRAMOS"), 1);
    EXPECT_EQ(nominas::Valor(QStringLiteral("SELECT Tipo FROM LTRAMOS")), QStringLiteral("Alta"));
    EXPECT_EQ(Filas("LBONIFIC"), 1);
    EXPECT_TRUE(m.llamadas.contains(QStringLiteral("ComprobarMaximoBonificacionesNuevo(7,2024,3,1)"))) << m.llamadas.join(u'\n').toStdString();
    dialogos.clear();
}

// A self-employed operator pays no additional solidarity contribution, so that step must not
// appear at all in the recorded calls.
TEST_P(Pie, AutonomoSinSolidaridad)
{
    ModuloRegistro &m = Preparar(Fila({{"TipoCotizacion", "'Autonomo'"}}));
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
    EXPECT_FALSE(m.llamadas.join(u'\n').contains(QStringLiteral("CotizacionAdicionalSolidaridad")));
}

// Without a staff row the contribution type is unknown, and the operator is treated like any other
// employee: the solidarity step runs and the footer does not stop.
TEST_P(Pie, OperarioDesconocidoNoEsAutonomo)
{
    ModuloRegistro &m = Preparar();
    Ejecutar(QStringLiteral("DELETE FROM PERSONAL"));
    Releer(m);
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
    EXPECT_TRUE(m.llamadas.contains(QStringLiteral("CotizacionAdicionalSolidaridad(7,2024,3,1)")));
    dialogos.clear();
}

TEST_P(Pie, PrevisionSocialVoluntaria)
{
    // 2013: recalculated, no concept added; the company's line is deleted.
    {
        ModuloRegistro &m = Preparar(Fila({{"TipoPSVOperario", "1.2"}}));
        // Moves the payslip itself to 2013, since the year of the key decides whether the concept
        // is added.
        Ejecutar(QStringLiteral("UPDATE NOMINA SET Ano = 2013"));
        Releer(m);
        m.CalculoPieNomina(7, 2013, 3, QStringLiteral("1"), 0, 0);
        EXPECT_TRUE(m.llamadas.contains(QStringLiteral("RecalculaGeroa(7,2013,3,1)"))) << m.llamadas.join(u'\n').toStdString();
        EXPECT_FALSE(m.llamadas.join(u'\n').contains(QStringLiteral("IncorporarConceptoGeroa")));
    }
    // No type: neither call.
    for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE"}) Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    {
        ModuloRegistro &m = Preparar(Fila({{"TipoPSVOperario", "0"}}));
        Linea(1, "12.5", "'NO'", "'NO'", "'NO'", "'NO'", QStringLiteral("1"), kGeroa);
        m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
        EXPECT_FALSE(m.llamadas.join(u'\n').contains(QStringLiteral("Geroa"))) << m.llamadas.join(u'\n').toStdString();
        // With a rate of 0 the company's line is not touched either.
        EXPECT_EQ(Filas("LNOMINA"), 1);
    }
}

// From 2014 on the contribution is added as a concept of the payslip, and the company's line is
// removed before the figures are worked out again.
TEST_P(Pie, PrevisionSocialDesde2014IncorporaElConcepto)
{
    ModuloRegistro &m = Preparar(Fila({{"TipoPSVOperario", "1"}}));
    Linea(1, "1200.00", "'SI'", "'SI'", "'SI'", "'NO'");
    Linea(2, "12.5", "'NO'", "'NO'", "'NO'", "'NO'", QStringLiteral("1"), kGeroa);
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
    // The company's line is gone; 1 % of the base of 1200,00.
    EXPECT_EQ(Filas("LNOMINA"), 1);
    // Stops the test here if the calls are missing, as the next two lines index into the list.
    ASSERT_GE(m.llamadas.size(), 2);
    EXPECT_EQ(m.llamadas[0], QStringLiteral("IncorporarConceptoGeroa(7,2024,3,1,12.00)"));
    // The concept is added first and the recalculation comes after it, so that it can take the new
    // concept into account.
    EXPECT_EQ(m.llamadas[1], QStringLiteral("RecalculaGeroa(7,2024,3,1)"));
}

// In an arrears payslip the company's line stays, although the operator has a rate that would have
// it deleted in an ordinary payslip.
TEST_P(Pie, AtrasosConservaLaLineaDeLaEmpresa)
{
    ModuloRegistro &m = Preparar(Fila({{"TipoPSVOperario", "1.2"}}), {}, QStringLiteral("Atrasos"));
    Linea(1, "12.5", "'NO'", "'NO'", "'NO'", "'NO'", QStringLiteral("Atrasos"), kGeroa);
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("Atrasos"), 0, 0);
    EXPECT_EQ(Filas("LNOMINA"), 1);
}

// An extra pay gets its own sums, deductions and net, but its contribution bases are left as
// stored.
TEST_P(Pie, ExtraSinBasesPeroConTiposYLiquido)
{
    // A base unlike the line's amount, so the test can tell which of the two a deduction was taken
    // from.
    ModuloRegistro &m = Preparar({}, Fila({{"BaseTarifa", "1234.56"}, {"BaseTarifaOperario", "1234.56"}}), QStringLiteral("Extra"));
    Linea(1, "500.25", "'SI'", "'HEE'", "'SI'", "'NO'", QStringLiteral("Extra"));
    // Enters no base at all, yet it is paid: its 12.5 is part of the net below.
    Linea(2, "12.5", "'NO'", "'NO'", "'NO'", "'NO'", QStringLiteral("Extra"));
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("Extra"), 0, 0);
    const QString extra = QStringLiteral("Extra");
    // The footer's own sums stay.
    EXPECT_NEAR(Guardado("BaseATEP", extra), 500.25, 1e-9);
    EXPECT_NEAR(Guardado("BaseHEE", extra), 500.25, 1e-9);
    EXPECT_NEAR(Guardado("BaseTarifa", extra), 1234.56, 1e-9); // the bases are not recalculated
    EXPECT_EQ(Guardado("BaseTotalCotizacion", extra), 0);
    EXPECT_NEAR(Guardado("DeduccionIRPF", extra), 62.53, 1e-9); // 12,5 % of 500,25
    EXPECT_NEAR(Guardado("DeduccionCC", extra), 59.26, 1e-9); // 4,80 % of the base kept
    // 390.96. Just the income tax and the common contingencies are taken off; no unemployment or
    // training deduction is subtracted from an extra pay.
    EXPECT_NEAR(Guardado("Liquido", extra), 500.25 + 12.5 - 62.53 - 59.26, 1e-9);
    EXPECT_TRUE(m.llamadas.contains(QStringLiteral("CotizacionAdicionalSolidaridad(7,2024,3,Extra)")));
}

// The payslip is looked up before anything else, so a missing one gives a message and neither a
// step of the chain nor a write.
TEST_P(Pie, NominaInexistenteNadaSeEscribe)
{
    ModuloRegistro &m = Preparar();
    // April has no payslip; the March one is there to show that it keeps its net of 999.99.
    m.CalculoPieNomina(7, 2024, 4, QStringLiteral("1"), 0, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede encontrar la nómina!")});
    EXPECT_TRUE(m.llamadas.isEmpty());
    EXPECT_NEAR(Guardado("Liquido", QStringLiteral("1")), 999.99, 1e-9);

    // Running silently, the text goes to the process messages.
    dialogos.clear();
    // In this mode a dialog would halt an unattended process, so the text is appended to
    // MensajeProceso, with a line break before it even when it is the first.
    nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
    nucleo->MensajeProceso.clear();
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("O'1"), 0, 0);
    // Restored before the checks, so that the silent mode does not outlast the call it was meant
    // for.
    nucleo->GradoSilencioProceso.clear();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(nucleo->MensajeProceso, QStringLiteral("\r\n¡No se puede encontrar la nómina!"));
    EXPECT_TRUE(m.llamadas.isEmpty());
}

// Follows two lines through to the net with no step replaced by hand-made figures: the net comes
// to 1000.29.
TEST_P(Pie, DeExtremoAExtremo)
{
    ModuloRegistro &m = Preparar();
    Linea(1, "1000.25", "'SI'", "'SI'", "'SI'", "'NO'");
    Linea(2, "234.25", "'SI'", "'SI'", "'SI'", "'NO'");
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
    const QString t = QStringLiteral("1");
    EXPECT_NEAR(Guardado("RemuneracionTotal", t), 1234.50, 1e-9);
    // Contributions are taken from the base in whole units, 1235, and not from 1234.50: 4,80 % of
    // the latter would be 59.26 instead of 59.28.
    EXPECT_NEAR(Guardado("BaseTarifa", t), 1235, 1e-9); // unlimited: whole units
    EXPECT_NEAR(Guardado("DeduccionCC", t), 59.28, 1e-9); // 4,80 %
    EXPECT_NEAR(Guardado("DeduccionATEP", t), 19.14 + 1.48, 1e-9); // 1,55 % and 0,12 %, each rounded
    // Income tax uses the exact sum of the lines; on the rounded base it would be 154.38.
    EXPECT_NEAR(Guardado("DeduccionIRPF", t), 154.31, 1e-9); // 12,5 % of 1234,50
    EXPECT_NEAR(Guardado("Liquido", t), 1234.50 - 59.28 - 19.14 - 1.48 - 154.31, 1e-9);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A settlement payslip has no prorated extra pays to work out, so the call must leave the base it
// already holds.
TEST_P(Pie, ProrrataNoEnFiniquitos)
{
    ModuloRegistro &m = Preparar({}, Fila({{"BasePE", "100.50"}}), QStringLiteral("Finiquito1"));
    m.CalculoProrrata(7, 2024, 3, QStringLiteral("Finiquito1"), 0, 0);
    EXPECT_NEAR(Guardado("BasePE", QStringLiteral("Finiquito1")), 100.50, 1e-9);
}

// Deleting a payslip also deletes its lines, rebate lines and tranches, and it is all or nothing.
TEST_P(Pie, EliminaNominaMes)
{
    // Gives a payslip one row in each dependent table, so after every step the four tables should
    // hold the same number of rows.
    const auto dependientes = [this](const QString &tipo, int mes) {
        const Columnas clave = Fila({{"CodigoOperario", "7"}, {"Ano", "2024"}})
            + Columnas{{QStringLiteral("Mes"), QString::number(mes)}, {QStringLiteral("TipoNomina"), nominas::Literal(tipo)},
                       {QStringLiteral("Linea"), QStringLiteral("1")}};
        Insertar(QStringLiteral("LNOMINA"), clave + Fila({{"Importe", "100.50"}}));
        Insertar(QStringLiteral("LBONIFIC"), clave + Fila({{"Porcentaje", "2.5"}}));
        Insertar(QStringLiteral("LTRAMOS"), clave + Fila({{"ImporteBaseCC", "12.5"}}));
    };
    const QString tipo = QStringLiteral("O'1");
    ModuloRegistro &m = Preparar({}, {}, tipo);
    // Two neighbours of the payslip to be deleted: one shares its month but not its type, the next
    // its type but not its month. A condition missing from any of the deletions would take one of
    // them along.
    Nomina({}, QStringLiteral("1"));
    Nomina({}, tipo, 4);
    dependientes(tipo, 3);
    dependientes(QStringLiteral("1"), 3);
    dependientes(tipo, 4);
    // A missing payslip: nothing changes.
    EXPECT_TRUE(m.EliminaNominaMes(7, 2024, 5, tipo));
    for (const char *t : {"NOMINA", "LNOMINA", "LBONIFIC", "LTRAMOS"}) EXPECT_EQ(Filas(t), 3) << t;
    EXPECT_TRUE(m.EliminaNominaMes(7, 2024, 3, tipo));
    for (const char *t : {"NOMINA", "LNOMINA", "LBONIFIC", "LTRAMOS"}) EXPECT_EQ(Filas(t), 2) << t;
    // The counts alone would not tell which payslip went; this makes sure it was the one asked
    // for.
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE Mes = 3 AND TipoNomina = ") + nominas::Literal(tipo)), 0);

    // The bonus lines cannot be deleted: nothing is.
    Ejecutar(QStringLiteral("DROP TABLE LBONIFIC"));
    // A view with DISTINCT can be read but not deleted from on either engine, so the deletion
    // fails at this table while the others still work.
    Ejecutar(QStringLiteral("CREATE VIEW LBONIFIC AS SELECT DISTINCT CodigoOperario, Ano, Mes, TipoNomina FROM LNOMINA"));
    dialogos.clear();
    EXPECT_FALSE(m.EliminaNominaMes(7, 2024, 4, tipo));
    EXPECT_FALSE(dialogos.isEmpty());
    // The payslip, its lines and its tranches are still there, so whatever had been deleted before
    // the failure was undone. LBONIFIC is left out because it is now a view over LNOMINA.
    for (const char *t : {"NOMINA", "LNOMINA", "LTRAMOS"}) EXPECT_EQ(Filas(t), 2) << t;
    dialogos.clear();
}

// ---- The whole footer under each rebate system ----------------------------------------------------

namespace {

// Runs the footer with the real module, without recording calls: the rebate steps do their work
// and the tests read the stored amounts.
class PieCompleto : public Pie
{
protected:
    // The real module on a payslip of one line of 1500,50 for a monthly operator, the
    // employer's common-contingency rate 23,6 %, the contract's rebate amount 9000,50 and its
    // rebates: an amount the pricing leaves as copied (a kind with a quote) and an
    // employment-regulation rebate of 40 %.
    TMDNominas &Preparar(const char *nuevoSistema)
    {
        auto *m = new TMDNominas;
        // The class name is needed because the Preparar declared here hides the overloads of the
        // base class.
        Pie::Preparar(m, Fila({{"TipoCotizacion", "'Mensual'"}}), {}, QStringLiteral("1"),
                      Fila({{"NuevoSistemaBonificacion", nuevoSistema}}), Fila({{"CCEmpresa", "23.6"}}),
                      Fila({{"ImporteBonificacion", "9000.50"}}));
        Linea(1, "1500.50", "'SI'", "'SI'", "'SI'", "'NO'");
        // The apostrophe in the kind checks that it survives being copied to the rebate lines. The
        // amount is far above what the payslip can contribute, so the ceiling has to act.
        Rebaja(1, "35-Bonificación O'Brien", "0", "9000.50");
        Rebaja(2, "28-Bonificaciones por Exped.Regulacion Empleo", "40", "75.25");
        // The rebates were inserted after the base class had already called Releer, so it is
        // called again.
        Releer(*m);
        return *m;
    }

    // The line number is also the day of January on which the rebate starts, so two rebates never
    // share a start date; it has to be a valid day.
    void Rebaja(int linea, const char *tipo, const char *porcentaje, const char *importe)
    {
        Insertar(QStringLiteral("HBONIFIC"), Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                                     {QStringLiteral("NumeroContrato"), QStringLiteral("1")},
                                                     {QStringLiteral("Linea"), QString::number(linea)},
                                                     {QStringLiteral("FechaInicio"), F(2024, 1, linea)},
                                                     {QStringLiteral("Tipo"), nominas::Literal(QString::fromUtf8(tipo))},
                                                     {QStringLiteral("Porcentaje"), QString::fromLatin1(porcentaje)},
                                                     {QStringLiteral("Importe"), QString::fromLatin1(importe)}});
    }

    // What a rebate of all the rebatable contributions of the stored payslip is worth: only the
    // employer's common contingencies have a rate, 23,6 − 0,58 %.
    double MaximoAMano()
    {
        const double base = Guardado("BaseTarifa", QStringLiteral("1")) - Guardado("BaseBajaCC", QStringLiteral("1"))
                            + Guardado("BaseRegulacionCC", QStringLiteral("1"));
        // Guards against an empty check: with a base of 0 the ceiling would be 0, and a rebate
        // wrongly set to 0 would pass.
        EXPECT_GT(base, 0);
        // Base × 23.02 is the amount in cents, rounded before the division. A base of 1501 gives
        // 34553.02, that is 345.53.
        return std::round(std::max(base, 0.0) * 23.02) / 100;
    }

    // The line number is enough as a key because the test holds a single payslip.
    static double Rebajado(const char *campo, int linea)
    {
        return nominas::Numero(QStringLiteral("SELECT %1 FROM LBONIFIC WHERE Linea = %2").arg(QLatin1String(campo)).arg(linea));
    }
};

} // namespace

// A derived fixture needs its own instantiation; the one for Pie covers the tests declared on Pie
// and no others.
INSTANTIATE_TEST_SUITE_P(Motores, PieCompleto, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// Under the new system the ceiling is applied to the rebate lines themselves.
TEST_P(PieCompleto, SistemaNuevoLimitaLasLineasDeBonificacion)
{
    TMDNominas &m = Preparar("'SI'");
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
    // Required before reading the lines, since a missing one could not be told from a wrong
    // amount.
    ASSERT_EQ(Filas("LBONIFIC"), 2);
    // The amount copied is cut to the ceiling; the regulation rebate neither counts nor is cut.
    EXPECT_NEAR(Rebajado("Importe", 1), MaximoAMano(), 1e-9);
    EXPECT_NEAR(Rebajado("Importe", 2), 75.25, 1e-9);
    // The older system's columns are not touched.
    EXPECT_EQ(Guardado("BonificacionERE", QStringLiteral("1")), 0);
    EXPECT_EQ(Guardado("ImporteBonificacion", QStringLiteral("1")), 0);
    dialogos.clear();
}

// Under the older system the ceiling is applied to the amount in the payslip's own column, not to
// the rebate lines.
TEST_P(PieCompleto, SistemaAnteriorLimitaLaBonificacionDeLaNomina)
{
    TMDNominas &m = Preparar("'NO'");
    m.CalculoPieNomina(7, 2024, 3, QStringLiteral("1"), 0, 0);
    // The contract's 9000,50 over 31 days is far above the ceiling: cut to it.
    EXPECT_NEAR(Guardado("ImporteBonificacion", QStringLiteral("1")), MaximoAMano(), 1e-9);
    EXPECT_EQ(Guardado("ImporteBonificacion60", QStringLiteral("1")), 0);
    // The contribution on the regulation base is rounded to cents first, and the 40 % of it is
    // rounded again, in the same two steps as the stored value.
    const double regulacion = std::round(Guardado("BaseRegulacionCC", QStringLiteral("1")) * 23.02) / 100;
    EXPECT_NEAR(Guardado("BonificacionERE", QStringLiteral("1")), std::round(regulacion * 40) / 100, 1e-9);
    // The rebate lines are built too, and not cut under this system.
    EXPECT_NEAR(Rebajado("Importe", 1), 9000.50, 1e-9);
    dialogos.clear();
}
