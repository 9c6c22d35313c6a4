// The bonus and reduction values of a payslip: the header's bonus and reduction, the bonus
// lines by kind, the agrarian reduction, the apprentice worker's reduction and the reduction
// of the voluntary social-provision contribution.
#include "ValoresNominaPrueba.h"

namespace {

// The cases ask the module for one value by name, once Preparar or Bonificada has filled the
// payslip and SQL has adjusted its rows. The contract and base tables are read again after such a
// change, as the module holds them open. R(...) in the comments is rounding to cents; the amounts
// are compared to 1e-9, so a single cent out of place fails the case.
class ValoresBonificados : public ValoresNomina
{
protected:
    // The payslip with a header bonus of a kind, its over-60 and training bonuses, and three
    // bonus lines: one of the bonus kinds, one of the reduction kinds and one of neither.
    TMDNominas &Bonificada(const char *tipo, const char *porcentaje, const char *clave = "", const char *intervieneCC = "SI",
                           const char *intervieneCP = "SI", const char *cuotaEmpresarial = "SI",
                           const QString &tipoContrato = QStringLiteral("Indefinido"))
    {
        // The values are pieces of SQL: the kind and the group key go through Literal to be
        // quoted, the percentage is written as a bare number. A BaseTarifa of 1000 makes the 23,6
        // % charge 236, so a 50 % bonus is 118.
        TMDNominas &m = Preparar(tipoContrato,
                                 Columnas{{QStringLiteral("TipoBonificacion"), nominas::Literal(QString::fromLatin1(tipo))},
                                          {QStringLiteral("PorcentajeBonificacion"), QString::fromLatin1(porcentaje)},
                                          {QStringLiteral("ClaveColectivo"), nominas::Literal(QString::fromLatin1(clave))},
                                          {QStringLiteral("BaseTarifa"), QStringLiteral("1000")}});
        // No WHERE: it reaches whatever contract Preparar left. The three flags are rewritten on
        // each call, so a NO from one row of a table of cases does not carry over to the next.
        Ejecutar(QStringLiteral("UPDATE CONTRATO SET IntervieneCC = '%1', IntervieneCP = '%2', CuotaEmpresarial = '%3'")
                     .arg(QLatin1String(intervieneCC), QLatin1String(intervieneCP), QLatin1String(cuotaEmpresarial)));
        Nominas::Releer(m.Contrato);
        return m;
    }

    void Lineas()
    {
        // The three amounts of this line count together: 40,5 + 2,25 + 1,5 = 44,25.
        LineaBonificacion(1, "16-Bonificacion Mayores 60 años", "", "0",
                          Fila({{"Importe", "40.5"}, {"BonificacionEnfermedad", "2.25"}, {"BonificacionRegulacion", "1.5"}}));
        // 33,3 + 0,2 = 33,5, the accident amount included. The 7 of the third line is there to
        // show up in a sum that takes a kind it should leave out.
        LineaBonificacion(2, "06-Reduccion", "", "0", Fila({{"Importe", "33.3"}, {"BonificacionAccidente", "0.2"}}));
        LineaBonificacion(3, "99-Otra", "", "0", Fila({{"Importe", "7"}}));
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, ValoresBonificados, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(ValoresBonificados, BonificacionDeContingenciasComunesDeLaCabecera)
{
    // A zero comes from a single difference to one of the first two rows. The maternity row has
    // both flags at NO and still gives 118, so neither flag reaches that kind.
    const struct
    {
        const char *nombre, *tipo, *clave, *intervieneCC, *cuotaEmpresarial;
        double esperado;
    } casos[] = {
        {"reduction at 50 %: R(0.5 × 236)", "Reduccion", "", "SI", "SI", 118},
        {"bonus", "Bonificacion", "", "SI", "SI", 118},
        {"the contract's quota is not reached", "Reduccion", "", "NO", "SI", 0},
        {"not the employer's quota", "Bonificacion", "", "SI", "NO", 0},
        {"maternity, whatever the contract", "Boni.Maternidad", "", "NO", "NO", 118},
        {"another kind", "Otra", "", "SI", "SI", 0},
        {"group key 4204: no header part", "Reduccion", "4204", "SI", "SI", 0},
        {"group key 4208", "Reduccion", "4208", "SI", "SI", 0},
        {"group key 9928", "Reduccion", "9928", "SI", "SI", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // IntervieneCP stays at SI, since this value follows IntervieneCC; the accident quotas
        // have their own table of cases.
        TMDNominas &m = Bonificada(c.tipo, "50", c.clave, c.intervieneCC, "SI", c.cuotaEmpresarial);
        EXPECT_NEAR(Valor(m, "BonificacionCCEmpresa"), c.esperado, 1e-9);
    }
}

TEST_P(ValoresBonificados, BonificacionCCEmpresaPorPartes)
{
    // Over 60: 20,25 + R(12,5 % of R(400,40 × 20,5 %) = 82,08) = 10,26; training 45,15; the
    // bonus line 40,5 + 2,25 + 1,5.
    const double comunes = 20.25 + 10.26 + 30.10 + 15.05 + 44.25;
    {
        SCOPED_TRACE("a bonus of the header at 50 %");
        TMDNominas &m = Bonificada("Bonificacion", "50");
        // ImporteBonificacion is added whole, whereas BaseRegulacionCC passes through the header's
        // 50 % and also serves as the base of the over-60 percentage.
        Ejecutar(QStringLiteral("UPDATE NOMINA SET ImporteBonificacion = 12.5, BaseRegulacionCC = 400.40, "
                                "ImporteBonificacion60 = 20.25, PorcentajeBonificacion60 = 12.5, "
                                "BoniFormacionPresencial = 30.10, BoniFormacionADistancia = 15.05"));
        Lineas();
        // 118 + 12,5 + R(400,40 × 23,6 % × 50 %) = 47,25.
        EXPECT_NEAR(Valor(m, "BonificacionCCEmpresa"), 118 + 12.5 + 47.25 + comunes, 1e-9);
    }
    {
        SCOPED_TRACE("group key 4204: the over-60, training and line parts only");
        // The key takes 118, 12,5 and 47,25 out of the sum; the 119,91 of the other parts stays as
        // in the block above.
        TMDNominas &m = Bonificada("Bonificacion", "50", "4204");
        Ejecutar(QStringLiteral("UPDATE NOMINA SET ImporteBonificacion = 12.5, BaseRegulacionCC = 400.40, "
                                "ImporteBonificacion60 = 20.25, PorcentajeBonificacion60 = 12.5, "
                                "BoniFormacionPresencial = 30.10, BoniFormacionADistancia = 15.05"));
        Lineas();
        EXPECT_NEAR(Valor(m, "BonificacionCCEmpresa"), comunes, 1e-9);
    }
}

TEST_P(ValoresBonificados, LineasPorTipo)
{
    // An empty kind and 0 % leave the header without a part, so both values come from the lines
    // alone.
    TMDNominas &m = Bonificada("", "0");
    Lineas();
    // The over-60 line is a bonus, the reduction line a reduction, the other kind neither.
    EXPECT_NEAR(Valor(m, "BonificacionCCEmpresa"), 44.25, 1e-9);
    // The 7 of the third line would turn this into 40,5, or the bonus into 51,25.
    EXPECT_NEAR(Valor(m, "ReduccionCCEmpresa"), 33.5, 1e-9);
}

TEST_P(ValoresBonificados, ReduccionDeLaCabeceraSalvoImporteCien)
{
    // The amount works as a switch and does not enter the sum: 12,5 and 100,01 both give 102,55,
    // while 0 and exactly 100 leave the lines' 33,5 alone.
    const struct
    {
        const char *importe;
        double esperado;
    } casos[] = {
        {"0", 33.5},
        {"100", 33.5},
        {"100.01", 102.55 + 33.5}, // R(50 % of R(1000,50 × 20,5 %) = 205,10)
        {"12.5", 102.55 + 33.5},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.importe);
        // Preparar is called directly, so the base stays at 1000,50 instead of Bonificada's 1000.
        // Both columns go on the payslip here; the contract has a percentage column of the same
        // name, which other cases fill through the third argument.
        TMDNominas &m = Preparar(QStringLiteral("Indefinido"),
                                 Columnas{{QStringLiteral("ImporReduccionCCExceptoIT"), QString::fromLatin1(c.importe)},
                                          {QStringLiteral("PorReduccionCCExceptoIT"), QStringLiteral("50")}});
        Lineas();
        EXPECT_NEAR(Valor(m, "ReduccionCCEmpresa"), c.esperado, 1e-9);
    }
}

TEST_P(ValoresBonificados, BonificacionDeLasCuotasDeAccidente)
{
    // 40 %: R(40 % × (13,50 + 8,55)) = 8,82; on the leave base R(40 % × (3,00 + 1,90)) = 1,96;
    // 40 % of R(6,3 % × 1100,25) = 27,728; R(40 % × 100,25 × 12 %) = 4,81;
    // R(40 % × 50,50 × 23,6 %) = 4,77.
    const double completa = 8.82 + 1.96 + 27.728 + 4.81 + 4.77;
    // The group keys part ways with the common-contingency bonus: 4204 keeps the whole amount
    // here, 9928 still removes it. The flag that counts is IntervieneCP, and a training contract
    // gets nothing even with both flags at SI.
    const struct
    {
        const char *nombre, *tipo, *clave, *intervieneCP, *cuotaEmpresarial;
        QString tipoContrato;
        double esperado;
    } casos[] = {
        {"bonus", "Bonificacion", "", "SI", "SI", QStringLiteral("Indefinido"), completa},
        {"maternity, whatever the contract", "Boni.Maternidad", "", "NO", "NO", QStringLiteral("Indefinido"), completa},
        {"the contract's quota is not reached", "Bonificacion", "", "NO", "SI", QStringLiteral("Indefinido"), 0},
        {"group key 9928", "Bonificacion", "9928", "SI", "SI", QStringLiteral("Indefinido"), 0},
        {"group key 4204 counts", "Bonificacion", "4204", "SI", "SI", QStringLiteral("Indefinido"), completa},
        {"a training contract", "Bonificacion", "", "SI", "SI", QStringLiteral("Formacion"), 0},
        {"another kind", "Otra", "", "SI", "SI", QStringLiteral("Indefinido"), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = Bonificada(c.tipo, "40", c.clave, "SI", c.intervieneCP, c.cuotaEmpresarial, c.tipoContrato);
        // The third part carries three decimals (40 % of 69,32 = 27,728), so the sum is 48,088 and
        // the value is rounded once more at the end, to 48,09.
        EXPECT_NEAR(Valor(m, "BonificacionATEPEmpresa"), std::round(c.esperado * 100) / 100, 1e-9);
    }
}

TEST_P(ValoresBonificados, ContratoDesconocido)
{
    TMDNominas &m = Bonificada("Bonificacion", "50");
    // Without a contract the 50 % part, 118, is lost, but this fixed amount needs no contract and
    // remains.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET ImporteBonificacion = 12.5"));
    Ejecutar(QStringLiteral("DELETE FROM CONTRATO"));
    Nominas::Releer(m.Contrato);
    EXPECT_NEAR(Valor(m, "BonificacionCCEmpresa"), 12.5, 1e-9);
    EXPECT_EQ(Valor(m, "BonificacionATEPEmpresa"), 0);
    // Two values were asked for, and each request looks for the contract and warns again.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡No existe el contrato 100 para el Operario: 7"),
                                     QStringLiteral("A|¡No existe el contrato 100 para el Operario: 7")}));
}

TEST_P(ValoresBonificados, ReduccionAgrariaYDelOperarioAprendiz)
{
    // Three decimals on purpose: 25,456 must come out as 25,46.
    TMDNominas &m = Preparar(QStringLiteral("Aprendizaje"), Fila({{"ReduccionAgraria", "25.456"}}));
    LineaBonificacion(1, "07-Bonificacion", "9928", "40");
    LineaBonificacion(2, "07-Bonificacion", "9928", "12.5");
    // A line with another key is left out; counted, it would add a further 3,48 to the 4,57.
    LineaBonificacion(3, "07-Bonificacion", "1234", "40");
    Comprobar(m, {
                     {"ReduccionAgraria", 25.46},
                     {"ReduccionCCOperario", 3.48 + 1.09}, // R(8,71 × 40 %), R(8,71 × 12,5 %)
                 });
    // A plain payslip, neither apprentice nor agrarian, gives zero for both values.
    TMDNominas &sin = Preparar();
    Comprobar(sin, {{"ReduccionAgraria", 0}, {"ReduccionCCOperario", 0}});
}

TEST_P(ValoresBonificados, ReduccionDeLaAportacionALaPrevision)
{
    // The base is the amount of concept 116 and the quota its product with the rate: 25,75 × 23,02
    // % = 5,93, and 25,75 × 2,52 % = 0,65 with the full reduction. The provision base must lie
    // strictly below 1000,50, so the equal one gives nothing. A missing contract code clears the
    // quota but leaves the base.
    const struct
    {
        const char *nombre, *cambio;
        Columnas contrato;
        double base, cuota;
    } casos[] = {
        {"2024: the rate 23,6 − 0,58", "", {}, 25.75, 5.93},
        {"full reduction: 23,6 − 20,5 − 0,58", "", Fila({{"PorReduccionCCExceptoIT", "100"}}), 25.75, 0.65},
        {"no contract code: no quota", "CodigoContrato = 0", {}, 25.75, 0},
        {"apprentice key 9928", "ClaveColectivo = '9928'", {}, 0, 0},
        {"the provision base is not below", "BasePSV = 1000.50", {}, 0, 0},
        {"no provision base", "BasePSV = 0", {}, 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = Preparar(QStringLiteral("Indefinido"), {}, c.contrato);
        // An empty change is skipped, as an UPDATE with nothing after SET is no valid statement.
        if (*c.cambio) Ejecutar(QStringLiteral("UPDATE NOMINA SET ") + QLatin1String(c.cambio));
        // Cleared first so that the two lines written next are the payslip's only ones; the 99,99
        // of concept 117 must stay out of the base.
        Ejecutar(QStringLiteral("DELETE FROM LNOMINA"));
        Ejecutar(QStringLiteral("INSERT INTO LNOMINA (CodigoOperario, Ano, Mes, TipoNomina, Linea, NumeroConcepto, Importe) "
                                "VALUES (7, 2024, 3, '1', 1, 116, 25.75), (7, 2024, 3, '1', 2, 117, 99.99)"));
        Comprobar(m, {{"BaseReducAportacionPSV", c.base}, {"CuotaReducAportacionPSV", c.cuota}});
    }
}

TEST_P(ValoresBonificados, MesSinFilaDeBasesNingunImporte)
{
    // Rates of a missing row would leave only the intergenerational rate, −0,58 %.
    TMDNominas &m = Bonificada("Reduccion", "50");
    // Neither amount depends on a rate, yet both must give 0 when the month has no row.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET ImporteBonificacion = 12.5, ReduccionAgraria = 25.456"));
    Ejecutar(QStringLiteral("INSERT INTO LNOMINA (CodigoOperario, Ano, Mes, TipoNomina, Linea, NumeroConcepto, Importe) "
                            "VALUES (7, 2024, 3, '1', 1, 116, 25.75)"));
    Ejecutar(QStringLiteral("DELETE FROM BASE"));
    Nominas::Releer(m.Base);
    Comprobar(m, {{"CuotaReducAportacionPSV", 0}, {"BonificacionCCEmpresa", 0}, {"ReduccionAgraria", 0}, {"DiasCotizacion", 33}});
    // One warning for each of the four values, DiasCotizacion included, although its 33 days need
    // no rates. A quota worked out on the leftover rate would have been −0,15 (25,75 × −0,58 %).
    EXPECT_EQ(dialogos, QStringList(4, QStringLiteral("A|¡No hay registros de bases definidos!")));
}
