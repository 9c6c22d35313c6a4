// The BASE row of a month or a date and the limits of the contribution bases.
#include "NominasPrueba.h"

#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

namespace {

// The limits without a date argument, Maximo and Minimo, depend on where the BASE table stands, so
// the tests call BuscaBasesYTipos2 before them. They also need the operator and contract rows that
// Limites writes.
class BasesNomina : public Nominas
{
protected:
    // Two BASE rows: from 1 January and from 1 July 2024.
    void DosBases()
    {
        // Group 8 has daily limits and groups 1 and 3 monthly ones, which is what the conversions
        // by 30 rest on. The minimum 900.125 has three decimals on purpose for the rounding check
        // of the under-18 floor.
        Ejecutar(QStringLiteral("INSERT INTO BASE (FechaVigencia, CCEmpresa, MaximoGC1, MinimoGC1, MaximoGC3, MaximoGC8, MinimoGC8, "
                                "MaximoTrabajadoresMas18, MinimoTrabajadoresMas18, MaximoTrabajadoresMenos18, "
                                "MinimoTrabajadoresMenos18) VALUES (%1, 23.6, 4720.50, 1000, 3000, 100, 40.5, 4720.50, "
                                "1000.50, 4000, 900.125)")
                     .arg(F(2024, 1, 1)));
        // Every figure given here differs from the January row, so a single value tells which row
        // was used. The columns left out, such as the minimum of group 8, have no value from July
        // on.
        Ejecutar(QStringLiteral("INSERT INTO BASE (FechaVigencia, CCEmpresa, MaximoGC1, MinimoGC1, MaximoGC3, MaximoGC8, "
                                "MaximoTrabajadoresMas18) VALUES (%1, 24.1, 4909.50, 1100, 3100, 103.5, 4909.50)")
                     .arg(F(2024, 7, 1)));
    }

    // The operator's own limits as SQL values (NULL: none), on Personal.
    void Limites(TMDNominas &m, const char *minimo, const char *maximo, double reduccion = 0)
    {
        // Operator 7 is written anew on each call, which lets a loop change his limits case after
        // case.
        Ejecutar(QStringLiteral("DELETE FROM PERSONAL"));
        Ejecutar(QStringLiteral("DELETE FROM HCONTRAT"));
        // The limits go into the statement as bare SQL text, so NULL and numbers both work without
        // quoting.
        Operario(7, 1, QStringLiteral(", MinimoSS, MaximoSS, TipoOperario"),
                 QStringLiteral(", %1, %2, 'Mayor 18'").arg(QLatin1String(minimo), QLatin1String(maximo)));
        Contrato(7, 1, 1, D(2020, 1, 1), 0, reduccion);
        // Only these two tables are reread. The position in BASE is left to the caller, who has to
        // search the month afterwards.
        Releer(m.Personal);
        Releer(m.HContrato);
    }

    // Reads the row the table stands on. The rate is 23.6 in one row and 24.1 in the other, so it
    // identifies the result of a search.
    double CCEmpresa(const TMDNominas &m) { return m.Base->FieldByName(QStringLiteral("CCEmpresa"))->AsFloat(); }
};

} // namespace

TEST_F(BasesNomina, LaFilaVigenteDeUnMes)
{
    DosBases();
    TMDNominas &m = Crear();
    // A month takes the latest row that has started by then: June still has January's, July
    // already has the one dated 1 July, and February 2025 keeps it. December 2023 lies before both
    // and falls back to the first row.
    m.BuscaBasesYTipos2(2024, 6);
    EXPECT_DOUBLE_EQ(CCEmpresa(m), 23.6);
    m.BuscaBasesYTipos2(2024, 7);
    EXPECT_DOUBLE_EQ(CCEmpresa(m), 24.1);
    m.BuscaBasesYTipos2(2025, 2);
    EXPECT_DOUBLE_EQ(CCEmpresa(m), 24.1);
    m.BuscaBasesYTipos2(2023, 12);
    EXPECT_DOUBLE_EQ(CCEmpresa(m), 23.6);
    // Any table over BASE.
    m.BuscaBasesYTipos(m.Base, 2024, 8);
    EXPECT_DOUBLE_EQ(CCEmpresa(m), 24.1);
    // A month that is not one has no valid row: the table stays where it is.
    m.BuscaBasesYTipos2(2024, 6);
    // The search starts from the January row. If month 13 of 2024 rolled over into January 2025,
    // the table would move to the July row and show 24.1.
    for (const auto &[ano, mes] : {std::pair{2024, 13}, std::pair{2024, 0}, std::pair{0, 7}}) {
        m.BuscaBasesYTipos2(ano, mes);
        EXPECT_DOUBLE_EQ(CCEmpresa(m), 23.6) << ano << "/" << mes;
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The accident limits walk to the date themselves.
    Limites(m, "NULL", "NULL");
    // The table still stands on the January row here, so the 4909.50 for 1 July proves that
    // TopeMaximo looks up its own date. The change falls between 30 June and 1 July, and a date
    // before both rows uses the first.
    EXPECT_DOUBLE_EQ(m.TopeMaximo(7, QStringLiteral("Mensual"), D(2024, 6, 30)), 4720.50);
    EXPECT_DOUBLE_EQ(m.TopeMaximo(7, QStringLiteral("Mensual"), D(2024, 7, 1)), 4909.50);
    EXPECT_DOUBLE_EQ(m.TopeMaximo(7, QStringLiteral("Mensual"), D(2020, 1, 1)), 4720.50);
}

TEST_F(BasesNomina, SinFilasAvisaYLosLimitesSonCero)
{
    TMDNominas &m = Crear();
    Limites(m, "NULL", "NULL");
    m.BuscaBasesYTipos2(2024, 6);
    // An empty BASE table gives one message from the search, and the limits then come out as 0
    // instead of failing.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No hay registros de bases definidos!")});
    EXPECT_EQ(m.Maximo(1, QStringLiteral("Mensual")), 0);
    EXPECT_EQ(m.Minimo(8, QStringLiteral("Diaria")), 0);
    EXPECT_EQ(m.TopeMaximo(7, QStringLiteral("Mensual"), D(2024, 6, 1)), 0);
    EXPECT_EQ(m.TopeMinimo(7, QStringLiteral("Mensual"), D(2024, 6, 1)), 0);
}

TEST_F(BasesNomina, MaximoPorGrupoModoYLimitePropio)
{
    DosBases();
    TMDNominas &m = Crear();
    struct Caso
    {
        // A NULL maximum is passed as SQL text and means that the operator has no limit of his
        // own.
        int grupo;
        const char *tipo, *maximoSS;
        double esperado;
    };
    // The January row gives 100 × 30 = 3000 for group 8 by month and 3000 / 30 = 100 for group 3
    // by day. Groups 0 and 12 have no limit and give 0. An own maximum of 2500 is returned as it
    // is, even in daily mode, unlike an own minimum.
    const Caso casos[] = {
        {8, "Mensual", "NULL", 3000},  // a daily limit times 30
        {3, "Diaria", "NULL", 100},    // a monthly limit over 30
        {1, "Mensual", "NULL", 4720.50},
        {1, "Diaria", "NULL", 157.35}, // 4720.50 / 30, rounded to the currency
        {8, "Diaria", "NULL", 100},
        {12, "Mensual", "NULL", 0},
        {0, "Mensual", "NULL", 0},
        {1, "Autonomo", "NULL", 0},
        // The operator's own maximum, unless "0" or empty, whatever the mode but "Autonomo".
        {1, "Mensual", "0", 4720.50},
        {1, "Mensual", "2500", 2500},
        {8, "Diaria", "2500", 2500},
        {12, "Mensual", "2500", 2500},
        {1, "Autonomo", "2500", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.grupo) + " " + c.tipo + " " + c.maximoSS);
        Limites(m, "NULL", c.maximoSS);
        // June selects the January row, on which all expected values are based. The search must
        // come before Maximo, which takes no date.
        m.BuscaBasesYTipos2(2024, 6);
        EXPECT_DOUBLE_EQ(m.Maximo(c.grupo, QString::fromLatin1(c.tipo)), c.esperado);
    }
}

TEST_F(BasesNomina, MinimoReducidoPorLaJornadaSalvoElPropio)
{
    DosBases();
    TMDNominas &m = Crear();
    struct Caso
    {
        int grupo;
        const char *tipo, *minimoSS;
        double reduccion, esperado;
    };
    // The reduction is taken off the table's minimum: 1000 less 12.5 % is 875, and 40.5 less 50 %
    // is 20.25 a day. The daily figure of group 8 becomes 40.5 × 30 = 1215 by month. An own 900
    // stays whole, but is divided by 30 in daily mode.
    const Caso casos[] = {
        {1, "Mensual", "NULL", 0, 1000},
        {1, "Mensual", "NULL", 50, 500},
        {1, "Mensual", "NULL", 12.5, 875},
        {8, "Mensual", "NULL", 0, 1215},
        {8, "Diaria", "NULL", 50, 20.25},
        {1, "Mensual", "900", 50, 900},   // the operator's own minimum is not reduced
        {1, "Diaria", "900", 0, 30},      // a monthly own minimum per day
        {1, "Mensual", "0", 0, 1000},
        {1, "Autonomo", "NULL", 50, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.grupo) + " " + c.tipo + " " + c.minimoSS + " " + std::to_string(c.reduccion));
        Limites(m, c.minimoSS, "NULL", c.reduccion);
        m.BuscaBasesYTipos2(2024, 6);
        EXPECT_DOUBLE_EQ(m.Minimo(c.grupo, QString::fromLatin1(c.tipo)), c.esperado);
    }
    // The maximum is never reduced.
    Limites(m, "NULL", "NULL", 50);
    m.BuscaBasesYTipos2(2024, 6);
    EXPECT_DOUBLE_EQ(m.Maximo(1, QStringLiteral("Mensual")), 4720.50);
}

TEST_F(BasesNomina, TopesDelAccidentePorEdadYLimitesPropios)
{
    DosBases();
    TMDNominas &m = Crear();
    // Four operators cover the adult limits, the under-18 limits, a kind in other letter case and
    // own accident limits. Only operator 1 has a contract, and it carries the 50 % reduction.
    Parametros(2024, 6, D(2001, 12, 31));
    Operario(1, 1, QStringLiteral(", TipoOperario"), QStringLiteral(", 'Mayor 18'"));
    Operario(2, 1, QStringLiteral(", TipoOperario"), QStringLiteral(", 'Menor 18'"));
    Operario(3, 1, QStringLiteral(", TipoOperario"), QStringLiteral(", 'mayor 18'"));
    Operario(4, 1, QStringLiteral(", TipoOperario, MinimoATEP, MaximoATEP"), QStringLiteral(", 'Mayor 18', 800.25, 3500.75"));
    Contrato(1, 1, 1, D(2020, 1, 1), 0, 50);
    Releer(m.Personal);
    Releer(m.HContrato);
    const TDateTime junio = D(2024, 6, 15);
    EXPECT_DOUBLE_EQ(m.TopeMaximo(1, QStringLiteral("Mensual"), junio), 4720.50);
    EXPECT_DOUBLE_EQ(m.TopeMaximo(2, QStringLiteral("Mensual"), junio), 4000);
    // The kind is compared with its exact letter case, so 'mayor 18' matches neither age group and
    // gets 0. Operator 9 does not exist and gets 0 as well.
    EXPECT_DOUBLE_EQ(m.TopeMaximo(3, QStringLiteral("Mensual"), junio), 0);
    EXPECT_DOUBLE_EQ(m.TopeMaximo(4, QStringLiteral("Mensual"), junio), 3500.75);
    EXPECT_DOUBLE_EQ(m.TopeMaximo(4, QStringLiteral("Autonomo"), junio), 0);
    EXPECT_DOUBLE_EQ(m.TopeMaximo(9, QStringLiteral("Mensual"), junio), 0);
    // HContrato on the 50 % contract: minima without an own one are halved by the payslip rounding.
    ASSERT_TRUE(m.HContrato->FindKey({Variant(1), Variant(1)}));
    // 1000.50 halved is 500.25. The under-18 floor is rounded before and after the cut: 900.125
    // becomes 900.13, its half 450.065 becomes 450.07. The own 800.25 of operator 4 is not
    // reduced.
    EXPECT_DOUBLE_EQ(m.TopeMinimo(1, QStringLiteral("Mensual"), junio), 500.25);
    EXPECT_DOUBLE_EQ(m.TopeMinimo(2, QStringLiteral("Mensual"), junio), 450.07); // 900.13 halved, half up
    EXPECT_DOUBLE_EQ(m.TopeMinimo(4, QStringLiteral("Mensual"), junio), 800.25);
    EXPECT_DOUBLE_EQ(m.TopeMinimo(1, QStringLiteral("Autonomo"), junio), 0);
    EXPECT_DOUBLE_EQ(m.TopeMinimo(9, QStringLiteral("Mensual"), junio), 0);
}
