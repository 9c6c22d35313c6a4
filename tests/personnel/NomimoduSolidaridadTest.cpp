// The additional solidarity contribution of a payslip: the worker's three stored tranches and
// the company's returned total.
#include "CalculoNominaPrueba.h"

namespace {

// Each test calls Preparar, which rebuilds the rows and returns a fresh module, then runs an
// operation for operator 7, March 2024, kind Normal. The worker's operation is judged by the
// amounts it leaves in NOMINA, read back with Tramos, and the company's by its return value. The
// earlier amounts 9.99, 8.88 and 7.77 are markers: finding them again proves that nothing was
// written.
class Solidaridad : public CalculoNomina
{
protected:
    // The BASE row with the tranches' percentages, the operator on a contract of that kind and
    // his payslip with a maximum base of 100.00 and earlier tranche amounts.
    TMDNominas &Preparar(const char *baseTotal, const char *bajaCC = "0", const QString &tipoContrato = QStringLiteral("Indefinido"),
                         const Columnas &nomina = {})
    {
        // Preparar runs several times within one test, so the rows of the previous case must go
        // before the same keys are inserted again.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Parametros();
        Bases(Fila({{"CotAdicSolidaridadTraTr1", "12.34"}, {"CotAdicSolidaridadTraTr2", "2.5"},
                    {"CotAdicSolidaridadTraTr3", "7.77"}, {"CotAdicSolidaridadEmpTr1", "3.33"},
                    {"CotAdicSolidaridadEmpTr2", "4.44"}, {"CotAdicSolidaridadEmpTr3", "5.56"}}));
        Operario(Fila({{"TipoCotizacion", "'General'"}}), {}, tipoContrato);
        Nomina(Columnas{{QStringLiteral("BaseTarifa"), QStringLiteral("100.00")},
                        {QStringLiteral("BaseTotalCotizacion"), QString::fromLatin1(baseTotal)},
                        {QStringLiteral("BaseBajaCC"), QString::fromLatin1(bajaCC)}}
               + Fila({{"ImporteExcesPrimerTramo", "9.99"}, {"ImporteExcesSegundoTramo", "8.88"},
                       {"ImporteExcesTercerTramo", "7.77"}})
               + nomina);
        TMDNominas &m = Crear();
        Releer(m);
        return m;
    }

    std::array<double, 3> Tramos()
    {
        return {Guardado("ImporteExcesPrimerTramo"), Guardado("ImporteExcesSegundoTramo"), Guardado("ImporteExcesTercerTramo")};
    }
};

// Base and leave base are text because they go into the INSERT as they stand. The company's figure
// is written as a sum of parts because each tranche is rounded to the cent before adding.
struct CasoSolidaridad
{
    const char *nombre;
    const char *baseTotal, *bajaCC;
    std::array<double, 3> trabajador;
    double empresa;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Solidaridad, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// First case: 150.50 + 9.50 = 160.00, so 10.00, 40.00 and 10.00 fall in the tranches. The worker
// pays 1.234, 1.00 and 0.777, stored as 1.23, 1.00 and 0.78; the company 0.333, 1.776 and 0.556,
// together 2.67.
TEST_P(Solidaridad, TramosSobreLaBaseMaxima)
{
    // T = 100.00, L1 = 110.00, L2 = 150.00.
    const CasoSolidaridad casos[] = {
        {"the three tranches, the leave base counting", "150.50", "9.50", {1.23, 1.00, 0.78}, 0.33 + 1.78 + 0.56},
        {"tranche 1 only", "105.00", "0", {0.62, 0, 0}, 0.17},
        {"exactly the first limit: all in tranche 1", "110.00", "0", {1.23, 0, 0}, 0.33},
        {"within the second tranche", "130.25", "0", {1.23, 0.51, 0}, 0.33 + 0.90},
        {"not above the maximum: earlier amounts cleared", "100.00", "0", {0, 0, 0}, 0},
    };
    for (const CasoSolidaridad &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = Preparar(c.baseTotal, c.bajaCC);
        // The company's total comes first, while the markers are still in the row; after the
        // worker's operation the check for 9.99 could no longer tell whether this call writes.
        EXPECT_NEAR(m.CotizacionAdicionalSolidaridadEmpresa(7, 2024, 3, QStringLiteral("Normal")), c.empresa, 1e-9);
        // The company's amount writes nothing.
        EXPECT_DOUBLE_EQ(Guardado("ImporteExcesPrimerTramo"), 9.99);
        m.CotizacionAdicionalSolidaridad(7, 2024, 3, QStringLiteral("Normal"));
        const auto tramos = Tramos();
        // The tolerance only absorbs binary noise: an unrounded 1.234 in place of 1.23 fails.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(tramos[i], c.trabajador[i], 1e-9) << "tranche " << i + 1;
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

TEST_P(Solidaridad, ContratoDeFormacionExento)
{
    // A base of 160.00 would fill all three tranches under another contract. Exemption leaves the
    // stored amounts as they were, unlike a base at the maximum, which sets them to zero.
    for (const char *tipo : {"Formacion", "Aprendizaje"}) {
        SCOPED_TRACE(tipo);
        TMDNominas &m = Preparar("160.00", "0", QString::fromLatin1(tipo));
        m.CotizacionAdicionalSolidaridad(7, 2024, 3, QStringLiteral("Normal"));
        EXPECT_EQ(Tramos(), (std::array<double, 3>{9.99, 8.88, 7.77}));
        EXPECT_EQ(m.CotizacionAdicionalSolidaridadEmpresa(7, 2024, 3, QStringLiteral("Normal")), 0);
    }
}

TEST_P(Solidaridad, AutonomoEnLaNominaSinCuotaDeEmpresa)
{
    // The operator's record says "General"; the payslip's own kind decides.
    TMDNominas &m = Preparar("160.00", "0", QStringLiteral("Indefinido"), Fila({{"TipoCotizacion", "'Autonomo'"}}));
    // With the kind General the same base would give 2.67.
    EXPECT_EQ(m.CotizacionAdicionalSolidaridadEmpresa(7, 2024, 3, QStringLiteral("Normal")), 0);
}

TEST_P(Solidaridad, NominaInexistenteNoEscribeNada)
{
    TMDNominas &m = Preparar("160.00");
    m.CotizacionAdicionalSolidaridad(7, 2024, 4, QStringLiteral("Normal"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede encontrar la nómina!")});
    dialogos.clear();
    // The quote in the kind must reach the query as data: the lookup then finds no row and gives
    // the one usual message, with no report of a failed statement.
    EXPECT_EQ(m.CotizacionAdicionalSolidaridadEmpresa(7, 2024, 3, QStringLiteral("O'Normal")), 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede encontrar la nómina!")});
    EXPECT_EQ(Tramos(), (std::array<double, 3>{9.99, 8.88, 7.77}));
}
