// The extra-pay base of a payslip, its proration and the value of one automatic pay.
#include "CalculoNominaPrueba.h"

namespace {

// Rows are written by SQL first and the module is created afterwards. The results are then read
// from the stored payslip, or taken from the return value where a method gives one.
class Pagas : public CalculoNomina
{
protected:
    // Category 3's concept 1 of a kind and amount.
    void ConceptoCategoria(int numero, const char *tipo, const char *importe, const char *antiguedad = "'NO'",
                           const char *diasPE = "30", const char *baseAntiguedad = "0")
    {
        // Kind, amount and flags are SQL texts, so strings bring their own quotes. Category 3 is
        // the one that the payslips, or the operator in the automatic-pay test, refer to.
        Insertar(QStringLiteral("CONCCATE"),
                 Fila({{"CodigoCategoria", "3"}, {"TipoConcepto", tipo}, {"Importe", importe},
                       {"IntervieneAntiguedad", antiguedad}, {"DiasPE", diasPE}, {"BaseAntiguedad", baseAntiguedad}})
                     + Columnas{{QStringLiteral("NumeroConcepto"), QString::number(numero)}});
    }

    void Linea(const QString &tipoNomina, int linea, const Columnas &c)
    {
        Insertar(QStringLiteral("LNOMINA"), Fila({{"CodigoOperario", "7"}, {"Ano", "2024"}, {"Mes", "3"}})
                                                + Columnas{{QStringLiteral("TipoNomina"), nominas::Literal(tipoNomina)},
                                                           {QStringLiteral("Linea"), QString::number(linea)}}
                                                + c);
    }

    // BasePE after the lines of the payslip, in edit as the footer leaves it.
    double BasePE(TMDNominas &m, const QString &tipo, double porcentaje, double importe)
    {
        // The order matters. The tables are read again so that the payslip can be found, and the
        // record is put in edit because CalcularBasePagas changes the current record and leaves
        // the posting to its caller. Without the Post, Guardado would read the old value.
        Releer(m);
        EXPECT_TRUE(m.Nomina->FindKey({Variant(7), Variant(2024), Variant(3), Variant(tipo)}));
        m.Nomina->Edit();
        m.CalcularBasePagas(7, 2024, 3, tipo, porcentaje, importe);
        m.Nomina->Post();
        return Guardado("BasePE", tipo);
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Pagas, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Pagas, BaseDeLasLineas)
{
    struct Caso
    {
        const char *nombre;
        const char *tipoNomina;
        const char *reduccion;
        CalculoNomina::Columnas linea;
        double porcentaje, importe, esperado;
    };
    const auto fila = &CalculoNomina::Fila;
    // A month concept goes by the category's amount: 1200.50 / 30 × 30, halved to 600.25 by a 50 %
    // reduction. The arrears line uses its own figures instead: 1100.40 / 30 × 15 = 550.20. The
    // typed line gives 100 / 3 × 1, rounded to 33.33. The percentage of 1 adds nothing, as no line
    // is marked for seniority.
    const Caso casos[] = {
        {"a category month concept, full time", "Normal", "0",
         fila({{"OrigenConcepto", "'C'"}, {"NumeroConcepto", "1"}, {"TipoConcepto", "'Mes Natural'"}, {"Cantidad", "1"},
               {"Importe", "1200.50"}, {"DiasPE", "30"}}),
         1, 0, 1200.50},
        {"the same at half time", "Normal", "50",
         fila({{"OrigenConcepto", "'C'"}, {"NumeroConcepto", "1"}, {"TipoConcepto", "'Mes Natural'"}, {"Cantidad", "1"},
               {"Importe", "1200.50"}, {"DiasPE", "30"}}),
         1, 0, 600.25},
        {"on an arrears payslip the line's amount by its quantity", "Atrasos", "0",
         fila({{"OrigenConcepto", "'C'"}, {"NumeroConcepto", "1"}, {"TipoConcepto", "'Mes Natural'"}, {"Cantidad", "30"},
               {"Importe", "1100.40"}, {"DiasPE", "15"}}),
         1, 0, 550.20},
        {"a fixed concept gives its full amount for any days", "Normal", "0",
         fila({{"OrigenConcepto", "'C'"}, {"NumeroConcepto", "2"}, {"TipoConcepto", "'Fijo'"}, {"Importe", "250.75"},
               {"DiasPE", "7"}}),
         1, 0, 250.75},
        {"a day concept: price times days", "Normal", "0",
         fila({{"OrigenConcepto", "'C'"}, {"NumeroConcepto", "3"}, {"TipoConcepto", "'Día Natural'"}, {"Precio", "40.25"},
               {"Importe", "1207.50"}, {"DiasPE", "30"}}),
         1, 0, 1207.50},
        {"a line without days adds nothing", "Normal", "0",
         fila({{"OrigenConcepto", "'C'"}, {"NumeroConcepto", "2"}, {"TipoConcepto", "'Fijo'"}, {"Importe", "250.75"},
               {"DiasPE", "0"}}),
         1, 0, 0},
        {"a typed line by its quantity, rounded", "Normal", "0",
         fila({{"OrigenConcepto", "'X'"}, {"NumeroConcepto", "9"}, {"TipoConcepto", "'Variable'"}, {"Cantidad", "3"},
               {"Importe", "100.00"}, {"DiasPE", "1"}}),
         1, 0, 33.33},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char *t : {"NOMINA", "LNOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "CONCCATE"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // DiasNaturalesPE is the number of days by which a calendar-month concept is divided.
        Parametros(Fila({{"DiasNaturalesPE", "30"}}));
        Operario({}, Fila({{"PorcentajeReduccionJornad", c.reduccion}}));
        ConceptoCategoria(1, "'Mes Natural'", "1200.50");
        ConceptoCategoria(2, "'Fijo'", "250.75");
        ConceptoCategoria(3, "'Día Natural'", "40.25");
        const QString tipo = QString::fromLatin1(c.tipoNomina);
        Nomina(Fila({{"CodigoCategoria", "3"}, {"BasePE", "0"}}), tipo);
        Linea(tipo, 1, c.linea);
        TMDNominas &m = Crear();
        EXPECT_NEAR(BasePE(m, tipo, c.porcentaje, c.importe), c.esperado, 1e-9);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // Messages pile up across the cases, so they are cleared to keep one case's warning from
        // failing the next.
        dialogos.clear();
    }
}

TEST_P(Pagas, AntiguedadPorLineaYBaseArrastrada)
{
    Parametros(Fila({{"DiasNaturalesPE", "30"}}));
    Operario();
    ConceptoCategoria(1, "'Mes Natural'", "1200.50", "'SI'");
    Nomina(Fila({{"CodigoCategoria", "3"}, {"BasePE", "0"}}));
    const auto fila = &CalculoNomina::Fila;
    const auto mes = fila({{"OrigenConcepto", "'C'"}, {"NumeroConcepto", "1"}, {"TipoConcepto", "'Mes Natural'"},
                           {"Cantidad", "1"}, {"Importe", "1200.50"}, {"DiasPE", "30"}, {"IntervieneAntiguedad", "'SI'"}});
    // A line that sets no seniority base of its own uses the one set before it.
    const auto sinBase = fila({{"OrigenConcepto", "'A'"}, {"NumeroConcepto", "5"}, {"TipoConcepto", "'Horas'"},
                               {"Precio", "0"}, {"DiasPE", "30"}, {"IntervieneAntiguedad", "'SI'"}});
    Linea(QStringLiteral("Normal"), 2, sinBase);
    Linea(QStringLiteral("Normal"), 1, mes);
    Linea(QStringLiteral("Normal"), 750, sinBase); // lines 701 to 798 never add seniority
    Linea(QStringLiteral("Normal"), 799, sinBase);
    TMDNominas &m = Crear();
    // A seniority amount: 20.50 a day for each line that takes part.
    EXPECT_NEAR(BasePE(m, QStringLiteral("Normal"), 0, 20.50), 1200.50 + 3 * 20.50 * 30, 1e-9);
    // A percentage of the base carried from line 1 to lines 2 and 799: 1200.50 × 10 % three times.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET BasePE = 0"));
    EXPECT_NEAR(BasePE(m, QStringLiteral("Normal"), 10, 0), 1200.50 + 3 * 120.05, 1e-9);
}

TEST_P(Pagas, ProrrataDeLasPagas)
{
    struct Caso
    {
        const char *nombre;
        const char *tipoCotizacion, *pagas, *manual, *dias, *prorrata360;
        double atrasos, basePE, automatica, manual1, prorrataPE;
    };
    // Two pays of 1000 make 2000. By 360 days: 2000 / 12 = 166.67, then / 30 × 30 / 2 = 83.34, or
    // 86.11 with 31 days. By 365 days the daily value is rounded first: 5.48 × 31 / 2 = 84.94. The
    // manual pay gives 1500.36 / 12 = 125.03; with arrears of 10 % it is 1650.40, which gives
    // 137.53.
    const Caso casos[] = {
        {"two automatic pays of a monthly contributor", "'Mensual'", "2", "0", "30", "'SI'", 0, 2000, 83.34, 0, 166.68},
        {"a daily contributor by 365 days", "'Diaria'", "2", "0", "31", "'NO'", 0, 2000, 84.94, 0, 169.88},
        {"a daily contributor by 360 days", "'Diaria'", "2", "0", "31", "'SI'", 0, 2000, 86.11, 0, 172.22},
        {"a manual pay", "'Mensual'", "2", "1500.36", "30", "'SI'", 0, 3500.36, 83.34, 125.03, 291.71},
        {"arrears of 10 % on the manual pay only", "'Mensual'", "2", "1500.36", "30", "'SI'", 10, 3650.40, 83.34, 137.53,
         304.21},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Parametros(Fila({{"ProrrataOperarios360", c.prorrata360}}));
        Operario(Fila({{"TipoCotizacion", c.tipoCotizacion}, {"PagasAutomaticas", c.pagas}, {"PagaManual1", c.manual}}));
        // The third automatic pay starts with a leftover of 55.50. With two pays in force it must
        // be put back to 0, or an old value would stay on the payslip.
        Nomina(Fila({{"BasePE", "1000.00"}, {"DiasDeAlta", c.dias}, {"DiasNoRetribuidos", "0"}, {"ProrrataPE", "0"},
                     {"ProrrataPagaAutomatica3", "55.50"}}));
        TMDNominas &m = Crear();
        Releer(m);
        m.CalcularProrrataPagaExtra(7, 2024, 3, QStringLiteral("Normal"), c.atrasos);
        EXPECT_NEAR(Guardado("BasePE"), c.basePE, 1e-9);
        EXPECT_NEAR(Guardado("ProrrataPagaAutomatica1"), c.automatica, 1e-9);
        EXPECT_NEAR(Guardado("ProrrataPagaAutomatica2"), c.automatica, 1e-9);
        EXPECT_EQ(Guardado("ProrrataPagaAutomatica3"), 0);
        EXPECT_NEAR(Guardado("ProrrataPagaManual1"), c.manual1, 1e-9);
        // The total is the sum of the rounded parts, 83.34 + 83.34 + 125.03 = 291.71 with the
        // manual pay, so it always agrees with the parts stored beside it.
        EXPECT_NEAR(Guardado("ProrrataPE"), c.prorrataPE, 1e-9);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

TEST_P(Pagas, MasDeCincoPagasAutomaticasSonCinco)
{
    Parametros();
    Operario(Fila({{"TipoCotizacion", "'Mensual'"}, {"PagasAutomaticas", "7"}}));
    Nomina(Fila({{"BasePE", "1000.50"}, {"DiasDeAlta", "30"}, {"DiasNoRetribuidos", "0"}, {"ProrrataPE", "0"}}));
    TMDNominas &m = Crear();
    Releer(m);
    m.CalcularProrrataPagaExtra(7, 2024, 3, QStringLiteral("Normal"), 0);
    // Seven pays are brought down to five with a warning, and the calculation goes on: 5 × 1000.50
    // = 5002.50.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Se consideran 5 pagas automáticas.")});
    EXPECT_NEAR(Guardado("BasePE"), 5002.50, 1e-9);
    // R(R(5002.50 / 12) / 30 × 30 / 5)
    EXPECT_NEAR(Guardado("ProrrataPagaAutomatica5"), 83.38, 1e-9);
    // 5002.50 / 12 rounds to 416.88, and a fifth of that to 83.38. The total is five times the
    // rounded part, 416.90, not the 416.88 it was split from.
    EXPECT_NEAR(Guardado("ProrrataPE"), 5 * 83.38, 1e-9);
    // A payslip that does not exist changes nothing.
    dialogos.clear();
    m.CalcularProrrataPagaExtra(7, 2024, 4, QStringLiteral("Normal"), 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede encontrar la nómina!")});
}

TEST_P(Pagas, PagaAutomaticaDeLosConceptos)
{
    Parametros(Fila({{"DiasNaturalesPE", "30"}, {"DiasLaborablesPE", "0"}}));
    Operario(Fila({{"CodigoCategoria", "3"}}));
    ConceptoCategoria(1, "'Mes Natural'", "1200.60", "'SI'", "15");
    ConceptoCategoria(2, "'Día Natural'", "40.25", "'SI'", "30", "10.50");
    ConceptoCategoria(3, "'Mes Laboral'", "900.30", "'SI'", "30"); // a divisor of 0: nothing
    ConceptoCategoria(4, "'Otro'", "70.10", "'SI'", "30");
    Insertar(QStringLiteral("CONCOPER"), Fila({{"CodigoOperario", "7"}, {"NumeroConcepto", "1"}, {"TipoConcepto", "'Fijo'"},
                                               {"Importe", "250.75"}, {"DiasPE", "2"}, {"IntervieneAntiguedad", "'NO'"}}));
    TMDNominas &m = Crear();
    Releer(m);
    // Concept 1 gives 1200.60 / 30 × 15 = 600.30 and concept 2 gives 40.25 × 30 = 1207.50. The
    // operator's own fixed concept adds its full 250.75 although it shares number 1 with a
    // category concept. The kind "Otro" adds nothing. Seniority by amount is added once, 20.50 ×
    // 30 = 615, and not once per concept.
    const double S = 600.30 + 1207.50 + 250.75;
    // Seniority by percentage of the seniority bases: 600.30 and 10.50 × 30.
    EXPECT_NEAR(m.CalcularPagaAutomatica(7, 2024, 3, 10, 0), S + (600.30 + 315) * 10 / 100, 1e-9);
    // Seniority by amount: 20.50 a day.
    EXPECT_NEAR(m.CalcularPagaAutomatica(7, 2024, 3, 0, 20.50), S + 20.50 * 30, 1e-9);

    // Starting at -1 shows that both outputs are written even when there are no days and the
    // result is 0.
    double base = -1, antiguedad = -1;
    m.CalcularBasePagasConcepto(QStringLiteral("Fijo"), 250.75, 0, QStringLiteral("SI"), 0, base, antiguedad);
    EXPECT_EQ(base, 0);
    EXPECT_EQ(antiguedad, 0);
    // A fixed concept ignores how many days there are once there are some. With a seniority base
    // of 0 the concept's own result serves as that base.
    m.CalcularBasePagasConcepto(QStringLiteral("Fijo"), 250.75, 3, QStringLiteral("SI"), 0, base, antiguedad);
    EXPECT_DOUBLE_EQ(base, 250.75);
    EXPECT_DOUBLE_EQ(antiguedad, 250.75);
    m.CalcularBasePagasConcepto(QStringLiteral("Mes Natural"), 1200.60, 15, QStringLiteral("NO"), 0, base, antiguedad);
    EXPECT_DOUBLE_EQ(base, 600.30);
    EXPECT_EQ(antiguedad, 0);
}

TEST_P(Pagas, SinContratoAvisaYSigue)
{
    Parametros(Fila({{"DiasNaturalesPE", "30"}}));
    Operario();
    // The contract is taken away after Operario has created it, leaving an operator with payslips
    // and no contract.
    Ejecutar(QStringLiteral("DELETE FROM HCONTRAT"));
    ConceptoCategoria(2, "'Fijo'", "250.75");
    Nomina(Fila({{"CodigoCategoria", "3"}, {"BasePE", "100.50"}}));
    Linea(QStringLiteral("Normal"), 1,
          Fila({{"OrigenConcepto", "'C'"}, {"NumeroConcepto", "2"}, {"TipoConcepto", "'Fijo'"}, {"Importe", "250.75"},
                {"DiasPE", "30"}}));
    // A concept no longer defined gives its line nothing.
    Linea(QStringLiteral("Normal"), 2,
          Fila({{"OrigenConcepto", "'C'"}, {"NumeroConcepto", "8"}, {"TipoConcepto", "'Fijo'"}, {"Importe", "99.99"},
                {"DiasPE", "30"}}));
    TMDNominas &m = Crear();
    // The 250.75 is added to the 100.50 already on the payslip, making 351.25. The missing
    // contract does not stop the calculation, and the line of the undefined concept 8 does not
    // fall back on its own 99.99.
    EXPECT_NEAR(BasePE(m, QStringLiteral("Normal"), 1, 0), 100.50 + 250.75, 1e-9);
    // One warning for the whole payslip, though it has two lines, and none for the undefined
    // concept.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No existe el contrato")});
}
