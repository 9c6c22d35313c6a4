// The normalised accident base of a payslip and the bases of an arrears payslip.
#include "CalculoNominaPrueba.h"

namespace {

// Adds nothing to CalculoNomina. The separate type gives these tests a suite name of their own, to
// which the engine list below is bound.
class BasesAtrasos : public CalculoNomina
{
};

} // namespace

// Each TEST_P of the suite runs once on SQLite and once on PostgreSQL, so the SQL behind a
// calculation has to give the same figures on both.
INSTANTIATE_TEST_SUITE_P(Motores, BasesAtrasos, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(BasesAtrasos, BaseATNormalizada)
{
    // The three column sets hold what differs from the fixture's default rows, and an empty set
    // keeps the defaults. Both results are stated because the normalised base and BaseATEP part
    // ways: 1500.40 is stored as 1500 in the first and unrounded in the second.
    struct Caso
    {
        const char *nombre;
        CalculoNomina::Columnas nomina, parametros, contrato;
        const char *tipoContrato, *fijoDiscontinuo;
        double normalizada, atep;
    };
    const auto fila = &CalculoNomina::Fila;
    const auto mes = [&](const char *remuneracion) {
        return fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "31"}, {"RemuneracionTotal", remuneracion}});
    };
    // With a top of 4720.50, a regulation base of 1000.25 leaves 4720.50 - 1000.25 = 3720.25 for
    // the normalised base. The fixed-discontinuous case gets 4720.50 × 50 % = 2360.25 instead,
    // without taking the regulation base off. BaseATEP stays at the remuneration in both.
    const Caso casos[] = {
        {"limited by the top: unrounded", mes("5000.25"), {}, {}, "Indefinido", "NO", 4720.50, 4720.50},
        {"unlimited: whole units", mes("1500.40"), {}, {}, "Indefinido", "NO", 1500, 1500.40},
        {"unlimited, rounding disabled", mes("1500.40"), fila({{"DesactivaRedondeoBases", "'SI'"}}), {}, "Indefinido", "NO",
         1500.40, 1500.40},
        {"overtime is left out", mes("1500.40") + fila({{"BaseHEE", "100.25"}, {"BaseHENE", "50.50"}}), {}, {}, "Indefinido",
         "NO", 1500, 1500.40},
        {"a regulation base caps the sum of both at the top", mes("4000.40") + fila({{"BaseRegulacionAT", "1000.25"}}), {},
         {}, "Indefinido", "NO", 3720.25, 4000.40},
        {"fixed-discontinuous with a regulation base: the top times the working-time share",
         mes("4000.40") + fila({{"BaseRegulacionAT", "1000.25"}}), {}, fila({{"PorcentajeReduccionJornad", "50"}}),
         "Indefinido", "SI", 2360.25, 4000.40},
        {"an apprentice with 15 days: the prorated floor",
         fila({{"TipoCotizacion", "'Mensual'"}, {"DiasDeAlta", "15"}, {"RemuneracionTotal", "600.00"}}), {}, {},
         "Aprendizaje", "NO", 500.25, 600},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases reuse operator 7 and the same payslip key, so the rows of the previous case
        // have to go before new ones are inserted.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Parametros(c.parametros);
        Bases();
        Operario({}, c.contrato, QString::fromLatin1(c.tipoContrato), QString::fromLatin1(c.fijoDiscontinuo));
        Nomina(c.nomina);
        TMDNominas &m = Crear();
        // The rows were written by direct SQL, so the module's tables are reread before the
        // calculation looks the payslip up.
        Releer(m);
        m.CalcularBaseATNormalizada(7, 2024, 3, QStringLiteral("Normal"));
        EXPECT_NEAR(Guardado("BaseATNormalizada"), c.normalizada, 1e-9);
        EXPECT_NEAR(Guardado("BaseATEP"), c.atep, 1e-9);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // Expectations do not stop the loop. Without the clearing, a message of one case would
        // also fail the cases after it.
        dialogos.clear();
    }
}

TEST_P(BasesAtrasos, SumasDeLaNominaDeAtrasos)
{
    // The apostrophe would end a string literal early in SQL built by plain concatenation, so this
    // kind also checks the quoting in both calculations.
    const QString tipo = QStringLiteral("At'rasos");
    // The full and the abbreviated calculation must store the same six bases. Deleting the
    // payslips first keeps the second pass from finding the figures of the first.
    for (bool abreviado : {false, true}) {
        SCOPED_TRACE(abreviado ? "abbreviated" : "full");
        Ejecutar(QStringLiteral("DELETE FROM NOMINA"));
        Ejecutar(QStringLiteral("DELETE FROM BASE"));
        Parametros();
        Bases();
        // No maternity base: an empty amount counts as 0.
        Nomina(Fila({{"RemuneracionTotal", "100.25"}, {"ProrrataPE", "10.50"}, {"BaseILTEnfermedad", "5.25"},
                     {"BaseILTAccidente", "1.10"}, {"BaseHEE", "2.50"}, {"BaseHENE", "3.25"}}),
               tipo);
        // A second payslip in another month and kind, in whole amounts. It gives the maternity
        // base as an explicit 0, where the first one leaves it out.
        Nomina(Fila({{"RemuneracionTotal", "100"}, {"ProrrataPE", "10"}, {"BaseILTEnfermedad", "5"}, {"BaseILTAccidente", "0"},
                     {"BaseILTMaternidad", "0"}, {"BaseHEE", "2"}, {"BaseHENE", "3"}}),
               QStringLiteral("Atrasos"), 4);
        TMDNominas &m = Crear();
        Releer(m);
        // Both payslips are calculated before anything is checked, so a calculation that wrote
        // into the other payslip's row would show up below.
        for (const auto &[t, mes] : {std::pair{tipo, 3}, std::pair{QStringLiteral("Atrasos"), 4}}) {
            if (abreviado)
                m.CalcularBasesAtrasosAbreviado(7, 2024, mes, t);
            else
                m.CalcularBasesAtrasos(7, 2024, mes, t);
        }
        // Each base adds to the one before: 100.25 + 10.50 = 110.75, plus the sickness and
        // accident bases 5.25 + 1.10 = 117.10, plus both overtime bases 2.50 + 3.25 = 122.85.
        EXPECT_NEAR(Guardado("BaseTotalCotizacion", tipo), 110.75, 1e-9);
        EXPECT_NEAR(Guardado("BaseATNormalizada", tipo), 117.10, 1e-9);
        EXPECT_NEAR(Guardado("BaseTarifa", tipo), 117.10, 1e-9);
        EXPECT_NEAR(Guardado("BaseATEP", tipo), 122.85, 1e-9);
        EXPECT_NEAR(Guardado("BaseTarifaOperario", tipo), 117.10, 1e-9);
        EXPECT_NEAR(Guardado("BaseATEPOperario", tipo), 122.85, 1e-9);
        // The figures of the arrears rules.
        const QString atrasos = QStringLiteral("Atrasos");
        // The same sums in whole numbers, compared exactly: 100 + 10 = 110, + 5 = 115, + 2 + 3 =
        // 120.
        EXPECT_EQ(Guardado("BaseTotalCotizacion", atrasos, 4), 110);
        EXPECT_EQ(Guardado("BaseATNormalizada", atrasos, 4), 115);
        EXPECT_EQ(Guardado("BaseTarifa", atrasos, 4), 115);
        EXPECT_EQ(Guardado("BaseATEP", atrasos, 4), 120);
        EXPECT_EQ(Guardado("BaseTarifaOperario", atrasos, 4), 115);
        EXPECT_EQ(Guardado("BaseATEPOperario", atrasos, 4), 120);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

TEST_P(BasesAtrasos, NominaQueNoExiste)
{
    Parametros();
    Bases();
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularBasesAtrasos(7, 2024, 3, QStringLiteral("Atrasos"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede encontrar la nómina!")});
    // The next check compares the whole list, so the first message has to be removed for the
    // second calculation to show exactly one of its own.
    dialogos.clear();
    m.CalcularBaseATNormalizada(7, 2024, 3, QStringLiteral("Normal"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede encontrar la nómina!")});
    // Neither calculation may create the payslip it failed to find.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM NOMINA")), QStringLiteral("0"));
}
