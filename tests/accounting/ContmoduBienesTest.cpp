// Fixed-asset values: the acquisition value and the accumulated depreciation of an asset at a
// date from its history, and the group asset it belongs to.
#include "ContabilidadMotoresPrueba.h"

#include "platform/rtl/DateTime.h"

namespace {

class Bienes : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        // A skip or fatal failure in the base SetUp only returns from the base, so it is checked
        // here before any statement runs on an engine that was not made ready.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("BIEN"), QStringLiteral("HISTBIEN")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("1"));
        // An investment, two depreciations and an extension.
        Ejecutar(QStringLiteral("INSERT INTO HISTBIEN (CodigoBien, Linea, Fecha, Porcentaje, Importe, ValorInversion) VALUES "
                                "('B-001', 1, '2020-01-10', 0, 0, 5000.5), ('B-001', 2, '2020-12-31', 10, 500.05, 0), "
                                "('B-001', 3, '2021-12-31', 10, 500.05, 0), ('B-001', 4, '2022-03-01', 0, 0, 1200.25), "
                                "('B-002', 1, '2021-05-01', 12.5, 100.5, 804)"));
        // 1 and 12 are groups, one a prefix of the other, while 123 and 12345 are not: they let a
        // longer prefix exist that must be passed over.
        Ejecutar(QStringLiteral("INSERT INTO BIEN (Codigo, EsBienGrupo) VALUES ('1', 'SI'), ('12', 'SI'), ('123', 'NO'), "
                                "('12345', 'NO'), ('O''1', 'SI')"));
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, Bienes, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Bienes, ValorDeAdquisicion)
{
    // 5000.5 + 1200.25 = 6200.75. One day before the extension of 1 March 2022 the value is still
    // 5000.5.
    EXPECT_NEAR(MDContabilidad->ValorAdquisicionBien(QStringLiteral("B-001"), EncodeDate(2022, 12, 31)), 6200.75, 1e-9);
    EXPECT_NEAR(MDContabilidad->ValorAdquisicionBien(QStringLiteral("B-001"), EncodeDate(2022, 2, 28)), 5000.5, 1e-9);
    EXPECT_EQ(MDContabilidad->ValorAdquisicionBien(QStringLiteral("B-001"), EncodeDate(2019, 12, 31)), 0);
    // The first record counts whatever its kind.
    EXPECT_NEAR(MDContabilidad->ValorAdquisicionBien(QStringLiteral("B-002"), EncodeDate(2022, 1, 1)), 804, 1e-9);
    // The quotes belong to the code being looked up. Read as SQL, the condition would match other
    // assets and the sum would not be 0.
    EXPECT_EQ(MDContabilidad->ValorAdquisicionBien(QStringLiteral("x' OR '1'='1"), EncodeDate(2022, 12, 31)), 0);
}

TEST_P(Bienes, AmortizacionAcumulada)
{
    EXPECT_EQ(MDContabilidad->AmortizacionAcumuladaBien(QStringLiteral("B-001"), EncodeDate(2020, 6, 1)), 0);
    // The date asked for is included: the depreciation of 2020-12-31 already counts on that day.
    EXPECT_NEAR(MDContabilidad->AmortizacionAcumuladaBien(QStringLiteral("B-001"), EncodeDate(2020, 12, 31)), 500.05, 1e-9);
    EXPECT_NEAR(MDContabilidad->AmortizacionAcumuladaBien(QStringLiteral("B-001"), EncodeDate(2023, 1, 1)), 1000.1, 1e-9);
}

TEST_P(Bienes, GrupoDeMayorPrefijo)
{
    // The prefixes 123, 12 and 1 all exist, but 123 is no group, so 12 is the longest that
    // qualifies.
    EXPECT_EQ(MDContabilidad->GetCodigoBienGrupo(QStringLiteral("12345")), "12");
    EXPECT_EQ(MDContabilidad->GetCodigoBienGrupo(QStringLiteral("1999")), "1");
    // An asset is not its own group, although 12 is one, so the search starts from a shorter
    // prefix. For the same reason 1 has no group at all.
    EXPECT_EQ(MDContabilidad->GetCodigoBienGrupo(QStringLiteral("12")), "1");
    EXPECT_EQ(MDContabilidad->GetCodigoBienGrupo(QStringLiteral("1")), "");
    EXPECT_EQ(MDContabilidad->GetCodigoBienGrupo(QStringLiteral("2000")), "");
    EXPECT_EQ(MDContabilidad->GetCodigoBienGrupo(QStringLiteral("O'1-7")), "O'1");
    EXPECT_EQ(MDContabilidad->GetCodigoBienGrupo(QString()), "");
}

} // namespace
