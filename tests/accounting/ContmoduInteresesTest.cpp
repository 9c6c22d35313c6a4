// Interest on invoices paid over more than a year: which effects are long-term, the rate
// implicit in an amount's growth, the legal rate at a date and the split of each long-term
// effect's interest by fiscal year, at the legal rate or at the rate of a financing surcharge.
#include "ContabilidadMotoresPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/DateTime.h"

#include <cmath>

namespace {

TEST(TIR, TasaAnualDeUnCrecimiento)
{
    // GetTIR counts both end dates as days of the span, so dates 364 days apart make a full year
    // of 365. The exponent 365/365 is then 1 and the rate is plainly 110/100 - 1 = 0.1.
    const TDateTime d = EncodeDate(2025, 3, 1);
    EXPECT_DOUBLE_EQ(TMDContabilidad::GetTIR(110, 100, d, d + 364), 0.1);
    // A starting amount of 0 has no growth rate; the answer is -1, which a caller can tell from
    // the 0 given when the span has no days.
    EXPECT_DOUBLE_EQ(TMDContabilidad::GetTIR(110, 0, d, d + 364), -1);
    // No days: the exponent is not finite and counts 0.
    EXPECT_DOUBLE_EQ(TMDContabilidad::GetTIR(110, 100, d, d - 1), 0);
    // 729 days apart count as 730, so the growth 1.21 is raised to 365/730 = 0.5 and gives 1.1, a
    // yearly 10 %.
    EXPECT_DOUBLE_EQ(TMDContabilidad::GetTIR(121, 100, d, d + 729), 0.1);
}

// The cases store invoices and their effects, then take apart the list that
// CalculaInteresesFactura fills: one line per fiscal year, as "date|amount|order number".
class Intereses : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // has to be asked for here before touching the database.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("RECIBIDA"), QStringLiteral("EMITIDA"), QStringLiteral("PAGO"),
                     QStringLiteral("COBRO"), QStringLiteral("INTERES")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        MonedaConDosDecimales();
        Parametros(QStringLiteral("1"));
        // Each rate holds from its date until the next one begins: nothing before 2020, 3 % up to
        // the end of 2024, 3.25 % afterwards. The invoices of June 2025 therefore use 3.25.
        Ejecutar(QStringLiteral("INSERT INTO INTERES (FechaInicioVigencia, PorcentajeInteres) VALUES ('2020-01-01', 3), "
                                "('2025-01-01', 3.25)"));
    }

    // The fiscal year is fixed at 2025, so numero alone ties an effect to its invoice and orden
    // tells apart the effects of one invoice. The amount is written with a decimal point whatever
    // the locale, as SQL needs.
    void Efecto(const char *tabla, int numero, int orden, const char *factura, const char *vencimiento, double importe)
    {
        Ejecutar(QStringLiteral("INSERT INTO %1 (Ejercicio, NumeroEfecto, NumeroOrden, FechaFactura, FechaVencimiento, Importe) "
                                "VALUES (2025, %2, %3, '%4', '%5', %6)")
                     .arg(QLatin1String(tabla))
                     .arg(numero)
                     .arg(orden)
                     .arg(QLatin1String(factura), QLatin1String(vencimiento))
                     .arg(importe));
    }

    // Each line of the list ends in a line break, so the split leaves an empty last item; dropping
    // it makes the size the number of portions, 0 for an empty list.
    static QStringList Lineas(const QString &lista)
    {
        QStringList l = lista.split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    static double Importe(const QString &linea) { return linea.section(u'|', 1, 1).replace(u',', u'.').toDouble(); }
};

INSTANTIATE_TEST_SUITE_P(Motores, Intereses, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Intereses, EfectoALargoPlazoDesde366Dias)
{
    // From 10 January 2025 to 10 January 2026 there are 365 days, still short-term; effect 6 falls
    // due one day later, at 366, and is long-term.
    Efecto("PAGO", 5, 1, "2025-01-10", "2026-01-10", 100.5);
    Efecto("PAGO", 6, 1, "2025-01-10", "2026-01-11", 100.5);
    // It shares number 6 with the long-term payment but lasts 365 days, so the "Emitida" check
    // below fails if it reads PAGO instead of COBRO.
    Efecto("COBRO", 6, 1, "2025-01-10", "2026-01-10", 100.5);
    EXPECT_FALSE(MDContabilidad->HayContabilizacionIntereses(2025, 5, QStringLiteral("Recibida")));
    EXPECT_TRUE(MDContabilidad->HayContabilizacionIntereses(2025, 6, QStringLiteral("Recibida")));
    EXPECT_FALSE(MDContabilidad->HayContabilizacionIntereses(2025, 6, QStringLiteral("Emitida")));
    EXPECT_FALSE(MDContabilidad->HayContabilizacionIntereses(2025, 7, QStringLiteral("Recibida")));
}

TEST_P(Intereses, TipoLegalEnVigor)
{
    EXPECT_DOUBLE_EQ(MDContabilidad->GetInteresTabla(EncodeDate(2019, 12, 31)), 0);
    EXPECT_DOUBLE_EQ(MDContabilidad->GetInteresTabla(EncodeDate(2024, 12, 31)), 3);
    // The first day of a rate already belongs to it.
    EXPECT_DOUBLE_EQ(MDContabilidad->GetInteresTabla(EncodeDate(2025, 1, 1)), 3.25);
}

TEST_P(Intereses, ImplicitoUnaPorcionPorEjercicio)
{
    // With no financing surcharge the legal rate applies. The invoice total, 1452.61, is shared
    // out between the two effects below.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, BaseImponible1, ImporteIVA1, "
                            "ImporteRgoFinanciacion) VALUES (2025, 8, '2025-06-15', 1200.5, 252.11, 0)"));
    Efecto("PAGO", 8, 1, "2025-06-15", "2027-06-15", 1000.5);
    Efecto("PAGO", 8, 2, "2025-06-15", "2025-12-15", 452.11); // within the year: no interest
    QString lista;
    const double total = MDContabilidad->CalculaInteresesFactura(2025, 8, QStringLiteral("Recibida"), lista);
    const QStringList l = Lineas(lista);
    // Two year ends plus the due date make three portions; the short effect of 452.11 adds none,
    // which is why every line ends in order number 1.
    ASSERT_EQ(l.size(), 3) << lista.toStdString();
    EXPECT_TRUE(l.at(0).startsWith(QStringLiteral("31/12/2025|"))) << l.at(0).toStdString();
    EXPECT_TRUE(l.at(1).startsWith(QStringLiteral("31/12/2026|"))) << l.at(1).toStdString();
    EXPECT_TRUE(l.at(2).startsWith(QStringLiteral("15/06/2027|"))) << l.at(2).toStdString();
    for (const QString &linea : l) EXPECT_TRUE(linea.endsWith(QStringLiteral("|1")));
    // The present value discounts 731 days, both ends included, at 3.25 %: 1000.5 becomes 938.42
    // once rounded to cents, leaving 62.08 of interest.
    const double inicial = std::round(1000.5 / std::pow(1.0325, 731.0 / 365) * 100) / 100;
    EXPECT_NEAR(total, 1000.5 - inicial, 1e-9);
    // Portions rounded one by one must still add up to the total, with no cent lost between years.
    EXPECT_NEAR(Importe(l.at(0)) + Importe(l.at(1)) + Importe(l.at(2)), 1000.5 - inicial, 1e-9);
    // 2026 bears interest for the whole year, 2025 only from 15 June.
    EXPECT_GT(Importe(l.at(1)), Importe(l.at(0)));
}

TEST_P(Intereses, ExplicitoAlTipoDelRecargoDeFinanciacion)
{
    // Bases 1.100 of which 100 are the financing surcharge, VAT 210: the effect of 1.310 holds
    // 1.000 and grows to 1.100.
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, Fecha, BaseImponible1, ImporteIVA1, "
                            "ImporteRgoFinanciacion) VALUES (2025, 9, '2025-06-15', 1100, 210, 100), "
                            "(2025, 10, '2025-06-15', 50.5, 0, 50.5)"));
    Efecto("COBRO", 9, 1, "2025-06-15", "2027-06-15", 1310);
    // The whole base of invoice 10 is surcharge, so nothing remains as the starting amount. Its
    // effect is long-term all the same, so the 0 expected below comes from the rate and not from a
    // lack of effects.
    Efecto("COBRO", 10, 1, "2025-06-15", "2027-06-15", 1310);
    QString lista;
    EXPECT_NEAR(MDContabilidad->CalculaInteresesFactura(2025, 9, QStringLiteral("Emitida"), lista), 100, 1e-9);
    const QStringList l = Lineas(lista);
    ASSERT_EQ(l.size(), 3);
    EXPECT_NEAR(Importe(l.at(0)) + Importe(l.at(1)) + Importe(l.at(2)), 100, 1e-9);
    // Neither rate can be told: nothing.
    EXPECT_EQ(MDContabilidad->CalculaInteresesFactura(2025, 10, QStringLiteral("Emitida"), lista), 0);
    // The list still held the three lines of invoice 9, so this also shows that it is emptied when
    // there is no interest.
    EXPECT_EQ(lista, "");
}

TEST_P(Intereses, SinEfectosALargoPlazoNiFactura)
{
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, BaseImponible1) VALUES (2025, 11, '2025-06-15', 80.5)"));
    // Invoice 11 exists but its effect lasts 365 days; effect 12 is long-term but has no invoice
    // row. Either lack gives 0.
    Efecto("PAGO", 11, 1, "2025-06-15", "2026-06-15", 80.5);
    Efecto("PAGO", 12, 1, "2025-06-15", "2027-06-15", 80.5);
    // Starts filled so that the check for an empty list proves that the call clears it.
    QString lista = QStringLiteral("x");
    EXPECT_EQ(MDContabilidad->CalculaInteresesFactura(2025, 11, QStringLiteral("Recibida"), lista), 0);
    EXPECT_EQ(lista, "");
    EXPECT_EQ(MDContabilidad->CalculaInteresesFactura(2025, 12, QStringLiteral("Recibida"), lista), 0);
    EXPECT_EQ(lista, "");
}

} // namespace
