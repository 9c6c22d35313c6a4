// The stored bonus for workers over 60, the reduction except temporary incapacity and the
// increment of very short contracts of a payslip.
#include "CalculoNominaPrueba.h"

namespace {

// Each calculation comes in two forms or writes one column, so the payslip starts with a marker
// amount in each of the three result columns. A marker that is still there proves that nothing was
// stored.
class Bonificaciones : public CalculoNomina
{
protected:
    // The month's rates, operator 7 on contract 1 with its end and increment, and his payslip
    // of a year and kind with a base of 1500.50, a leave base of 300.25 and earlier amounts.
    TMDNominas &Preparar(const Columnas &nomina, const Columnas &contrato = {}, int ano = 2024,
                         const QString &tipo = QStringLiteral("Normal"))
    {
        // Cases and even single tests prepare more than once with the same keys, so the old rows
        // are removed first.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Parametros();
        // The employer's rate 20.50 and the total rate 24.25 differ, so a result shows which of
        // them was applied.
        Bases(Fila({{"CCEmpresaExceptoIT", "20.50"}, {"CCTotalExceptoIT", "24.25"}, {"MinimoGC8", "42.50"}}));
        Operario({}, contrato);
        Insertar(QStringLiteral("NOMINA"),
                 Columnas{{QStringLiteral("Ano"), QString::number(ano)}, {QStringLiteral("TipoNomina"), nominas::Literal(tipo)}}
                     + Fila({{"CodigoOperario", "7"}, {"Mes", "3"}, {"NumeroContrato", "1"}, {"CodigoContrato", "100"},
                             {"BaseTarifaOperario", "1500.50"}, {"BaseBajaCC", "300.25"}, {"ImporteBonificacion60", "9.99"},
                             {"ImporReduccionCCExceptoIT", "8.88"}, {"ImporteIncInferior7Dias", "7.77"}})
                     + nomina);
        TMDNominas &m = Crear();
        Releer(m);
        return m;
    }

    // Year and kind are part of the search because the increment cases store payslips of 2025 and
    // of other kinds.
    double Columna(const char *columna, int ano = 2024, const QString &tipo = QStringLiteral("Normal"))
    {
        return nominas::Numero(QStringLiteral("SELECT %1 FROM NOMINA WHERE Ano = %2 AND TipoNomina = %3")
                                   .arg(QLatin1String(columna))
                                   .arg(ano)
                                   .arg(nominas::Literal(tipo)));
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Bonificaciones, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Bonificaciones, MayoresDe60)
{
    TMDNominas &m = Preparar(Fila({{"PorcentajeBonificacion60", "12.5"}}));
    m.BonificacionMayores60(7, 2024, 3, QStringLiteral("Normal"));
    EXPECT_NEAR(Columna("ImporteBonificacion60"), 38.45, 1e-9); // 12,5 % of R(1500,50 × 20,50 %) = 307,60
    // On another base, returned; the payslip stays in edit, unchanged.
    EXPECT_NEAR(m.BonificacionMayores60126(7, 2024, 3, QStringLiteral("Normal"), 300.25), 7.69, 1e-9);
    // Cancel drops the pending edit. The column then still has to show the 38.45 of the storing
    // call.
    m.Nomina->Cancel();
    EXPECT_NEAR(Columna("ImporteBonificacion60"), 38.45, 1e-9);

    // No percentage: 0, whatever an earlier run stored.
    TMDNominas &sin = Preparar(Fila({{"PorcentajeBonificacion60", "0"}}));
    EXPECT_EQ(sin.BonificacionMayores60126(7, 2024, 3, QStringLiteral("Normal"), 300.25), 0);
    sin.Nomina->Cancel();
    // The marker 9.99 must become 0. Leaving early because there is no percentage would keep an
    // outdated bonus.
    sin.BonificacionMayores60(7, 2024, 3, QStringLiteral("Normal"));
    EXPECT_EQ(Columna("ImporteBonificacion60"), 0);
}

TEST_P(Bonificaciones, ReduccionExceptoIncapacidadTemporal)
{
    // Exactly 100 selects the total rate: 1500.50 × 24.25 % = 363.87. Anything lower uses the
    // employer's, so 99.99 % of 307.60 gives 307.57. The second amount is the same calculation on
    // the leave base: 300.25 × 24.25 % = 72.81.
    const struct
    {
        const char *porcentaje;
        double importe, importe126;
    } casos[] = {
        {"100", 363.87, 72.81},            // the total rate 24,25 %
        {"99.99", 307.57, 61.54},          // the employer's rate 20,50 %
        {"0", 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.porcentaje);
        TMDNominas &m = Preparar(Columnas{{QStringLiteral("PorReduccionCCExceptoIT"), QString::fromLatin1(c.porcentaje)}});
        // The returning form runs first, while the marker 8.88 is still stored, so the check after
        // Cancel can tell that it wrote nothing.
        EXPECT_NEAR(m.PorReduccionCCExceptoIT126(7, 2024, 3, QStringLiteral("Normal")), c.importe126, 1e-9);
        m.Nomina->Cancel();
        EXPECT_NEAR(Columna("ImporReduccionCCExceptoIT"), 8.88, 1e-9);
        m.PorReduccionCCExceptoIT(7, 2024, 3, QStringLiteral("Normal"));
        EXPECT_NEAR(Columna("ImporReduccionCCExceptoIT"), c.importe, 1e-9);
    }
}

TEST_P(Bonificaciones, IncrementoDeContratosMuyCortos)
{
    // For 30, three days at 42.50 are 127.50, and 23.6 % of that is 30.09. The percentage case
    // takes 23.6 % of 1500.50 = 354.12 and 10.5 % of it, 37.18. From 2025 the payslip's 10.5 only
    // says that an increment is due, and the amount 25.75 comes from the contract.
    const struct
    {
        const char *nombre;
        const char *incremento, *finContrato, *incrementoContrato;
        int ano;
        const char *tipo;
        double importe, incrementoQueda;
    } casos[] = {
        {"30, the contract ends this month: three days of the group-8 minimum", "30", "'2024-03-20'", "30", 2024, "Normal",
         30.09, 0},
        {"30, the contract ends next month: charged then", "30", "'2024-04-02'", "30", 2024, "Normal", 0, 30},
        {"a percentage before 2025 on the base", "10.5", "'2024-03-20'", "0", 2024, "Normal", 37.18, 10.5},
        {"from 2025 the contract's amount", "10.5", "'2025-03-20'", "25.75", 2025, "Normal", 25.75, 0},
        {"from 2025 not in a settlement", "10.5", "'2025-03-20'", "25.75", 2025, "Finiquito1", 0, 0},
        {"from 2025 not in arrears", "10.5", "'2025-03-20'", "25.75", 2025, "Atrasos", 0, 0},
        {"none", "0", "'2024-03-20'", "30", 2024, "Normal", 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString tipo = QString::fromLatin1(c.tipo);
        TMDNominas &m = Preparar(Columnas{{QStringLiteral("IncContratoInferior7Dias"), QString::fromLatin1(c.incremento)}},
                                 Columnas{{QStringLiteral("FechaFinalContrato"), QString::fromLatin1(c.finContrato)},
                                          {QStringLiteral("IncContratoInferior7Dias"), QString::fromLatin1(c.incrementoContrato)}},
                                 c.ano, tipo);
        m.IncrementoContratoInferior7Dias(7, c.ano, 3, tipo);
        EXPECT_NEAR(Columna("ImporteIncInferior7Dias", c.ano, tipo), c.importe, 1e-9);
        // The increment on the payslip is part of the result. It goes to 0 once the 30 is charged,
        // stays at 30 while the contract runs into the next month, and a percentage before 2025 is
        // kept.
        EXPECT_NEAR(Columna("IncContratoInferior7Dias", c.ano, tipo), c.incrementoQueda, 1e-9);
    }
}

TEST_P(Bonificaciones, NominaInexistenteNadaSeCalcula)
{
    TMDNominas &m = Preparar(Fila({{"PorcentajeBonificacion60", "12.5"}, {"PorReduccionCCExceptoIT", "100"}}));
    // The payslip is of March, so month 4 finds nothing, and neither does the kind with an
    // apostrophe. The returning forms answer 0 in that case.
    EXPECT_EQ(m.BonificacionMayores60126(7, 2024, 4, QStringLiteral("Normal"), 300.25), 0);
    EXPECT_EQ(m.PorReduccionCCExceptoIT126(7, 2024, 3, QStringLiteral("O'Normal")), 0);
    m.BonificacionMayores60(7, 2024, 4, QStringLiteral("Normal"));
    m.PorReduccionCCExceptoIT(7, 2024, 4, QStringLiteral("Normal"));
    m.IncrementoContratoInferior7Dias(7, 2024, 4, QStringLiteral("Normal"));
    // One message for each of the five calls, since the list is not cleared in between.
    EXPECT_EQ(dialogos.size(), 5);
    for (const QString &d : std::as_const(dialogos)) EXPECT_EQ(d, QStringLiteral("A|¡No se puede encontrar la nómina!"));
    // The markers of the March payslip are intact, so no call fell back on the row the table
    // happened to stand on.
    EXPECT_NEAR(Columna("ImporteBonificacion60"), 9.99, 1e-9);
    EXPECT_NEAR(Columna("ImporReduccionCCExceptoIT"), 8.88, 1e-9);
    EXPECT_NEAR(Columna("ImporteIncInferior7Dias"), 7.77, 1e-9);
}
