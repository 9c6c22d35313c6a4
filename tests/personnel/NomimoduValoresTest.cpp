// The computed values of a payslip: their context, the employer's charges and quotas, the
// worker's deduction before reductions, the solidarity amounts, the contribution days and the
// rounding to the base currency.
#include "ValoresNominaPrueba.h"

namespace {

// Adds nothing to ValoresNomina; it gives these cases a suite name of their own to instantiate per
// engine. Most expected figures start from the fixture's common base of 1000,50 and accident base
// of 1100,25, on the March 2024 payslip of type 1 of operator 7. Sums such as 63.03 + 16.51 are
// left as sums because their parts are rounded one by one before they are added.
class Valores : public ValoresNomina
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Valores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Valores, CargosDeUnContratoOrdinario)
{
    // With no arguments the payslip is the reference one; the other cases change one thing and
    // compare with these figures.
    TMDNominas &m = Preparar();
    // The excess in CuotaDFP is the accident base less the common one: 1100,25 − 1000,50 = 99,75,
    // and 6,3 % of it is 6,28.
    Comprobar(m, {
                     {"CargoCCEmpresa", 236.12},           // R(1000,50 × 23,6 %)
                     {"DedCCTrabSinReducciones", 45.55},   // the payslip's deduction
                     {"CargoHEEEmpresa", 12.03},           // R(100,25 × 12 %)
                     {"CargoHENEEmpresa", 11.92},          // R(50,50 × 23,6 %)
                     {"CargoPSVEmpresa", 20.01},           // R(800,50 × 2,5 %)
                     {"CargoSolidaridadEmpresa", 0},       // no solidarity deduction
                     {"CargoATEPEmpresa", 69.32},          // R(6,3 % × 1100,25)
                     {"CuotaDFP", 63.03 + 16.51 + 6.28},   // employer, worker (1,65 %), the accident base's excess
                     {"CuotaIT", 13.50 + 3.00},            // 1,5 % of 900 and of the 200,25 on leave
                     {"CuotaIMS", 8.55 + 1.90},            // 0,95 %
                     {"CargoAdicionalSolidaridadEmp", 0},  // not above the maximum
                     {"CuotaAdicionalSolidaridadTra", 3.01},
                     {"DiasCotizacion", 33},
                 });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The call leaves the payslip, the month's row and the contract current.
    EXPECT_EQ(nominas::TextoCampo(m.Nomina, "TipoNomina"), QStringLiteral("1"));
    // The row in force since January serves the March payslip, so the month need not have a row
    // dated in it.
    EXPECT_EQ(nominas::FechaCampo(m.Base, QStringLiteral("FechaVigencia")), D(2024, 1, 1));
    EXPECT_EQ(nominas::EnteroCampo(m.Contrato, QStringLiteral("Codigo")), 100);
}

TEST_P(Valores, VariantesDeContratoYDeRegimen)
{
    {
        SCOPED_TRACE("fixed term: the second unemployment rates");
        // The figures are those of 7,5 % for the employer and 1,7 % for the worker: 1100,25 × 7,5
        // % = 82,52, 1000,50 × 1,7 % = 17,01, and 99,75 × 7,5 % = 7,48 on the excess.
        TMDNominas &m = Preparar(QStringLiteral("Duracion Determinada a Tiempo Completo"));
        Comprobar(m, {{"CargoATEPEmpresa", 82.52}, {"CuotaDFP", 75.04 + 17.01 + 7.48}});
    }
    {
        SCOPED_TRACE("scheme 0163: the accident base is the common-contingency base");
        // With both bases equal there is no excess, so the 6,28 of the ordinary contract is gone
        // from CuotaDFP.
        TMDNominas &m = Preparar(QStringLiteral("Indefinido"), {}, {}, Fila({{"RegimenSS", "'0163'"}}));
        Comprobar(m, {{"CargoATEPEmpresa", 63.03}, {"CuotaDFP", 63.03 + 16.51}});
    }
    {
        SCOPED_TRACE("contributions of the employer alone, solidarity deducted, leave of a short contract");
        // The worker's 16,51 drops out of CuotaDFP while the excess stays. The 12,5 of the short
        // leave is added whole to the common charge, and the total base of 1100,50 brings in the
        // additional solidarity charge, which is 0 on the ordinary payslip.
        TMDNominas &m = Preparar(QStringLiteral("Indefinido"),
                                 Fila({{"CotExclusivamenteEmpresa", "'SI'"}, {"DeduccionSolidaridad", "3.5"},
                                       {"ImporteIncInferior7Dias", "12.5"}, {"BaseTotalCotizacion", "1100.50"}}));
        Comprobar(m, {{"CuotaDFP", 63.03 + 6.28},
                      {"CargoSolidaridadEmpresa", 9.20},
                      {"CargoCCEmpresa", 236.12 + 12.5},
                      {"CargoAdicionalSolidaridadEmp", 0.92}});
    }
    {
        SCOPED_TRACE("reduced part time: the part-time rates");
        // The common charge corresponds to 12,5 % of 1000,50 and the accident one to 0,25 % of
        // 1100,25, in place of 23,6 % and 6,3 %.
        TMDNominas &m = Preparar(QStringLiteral("Parcial Reducido"));
        Comprobar(m, {{"CargoCCEmpresa", 125.06}, {"CargoATEPEmpresa", 2.75}, {"CuotaDFP", 4.40}});
    }
}

TEST_P(Valores, NombreDesconocidoOSinNominaDaCero)
{
    TMDNominas &m = Preparar();
    // The name has to match exactly: a different initial, a trailing space or the name of a mere
    // column gives 0, and text with SQL in it is just one more unknown name.
    for (const char *nombre : {"", "cargoCCEmpresa", "CargoCCEmpresa ", "BaseTarifa", "ReduccionATEPEmpresa", "x'; DROP TABLE NOMINA;--"})
        EXPECT_EQ(Valor(m, nombre), 0) << nombre;
    EXPECT_EQ(m.ValoresCalculados(7, 2024, 4, QStringLiteral("1"), QStringLiteral("CargoCCEmpresa")), 0);
    // The type is compared as a value. Taken as part of the condition, it would match the payslip
    // and return 236,12.
    EXPECT_EQ(m.ValoresCalculados(7, 2024, 3, QStringLiteral("1' OR '1'='1"), QStringLiteral("CargoCCEmpresa")), 0);
    // Asked last, to show that the table and the module still work after the odd names.
    EXPECT_NEAR(Valor(m, "CargoCCEmpresa"), 236.12, 1e-9);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(Valores, AprendizSinLineasDeBonificacion)
{
    // An apprentice's figures no longer follow the percentages of the ordinary contract: the
    // common charge is 43,68 and not 236,12. CuotaDFP repeats the 2,43 + 1,31 of the accident
    // charge and adds 0,5 + 0,18, 4,42 in all.
    TMDNominas &m = Preparar(QStringLiteral("Aprendizaje"));
    Comprobar(m, {
                     {"CargoATEPEmpresa", 2.43 + 1.31},
                     {"CuotaDFP", 2.43 + 1.31 + 0.5 + 0.18},
                     {"CargoCCEmpresa", 43.68},
                     {"DedCCTrabSinReducciones", 8.71},
                     {"CuotaCCOperarioForm", 8.71},
                     {"CuotaIT", 5.5},
                     {"CuotaIMS", 6.75},
                 });
    // An extra pay of an apprentice carries none of them.
    Nomina(Fila({{"BaseTarifa", "1000.50"}}), QStringLiteral("Extra"));
    // The type goes as the last argument; without it the values would be those of the monthly
    // payslip, which still exists beside this one.
    Comprobar(m,
              {{"CargoATEPEmpresa", 0}, {"CuotaDFP", 0}, {"CargoCCEmpresa", 0}, {"DedCCTrabSinReducciones", 0},
               {"CuotaCCOperarioForm", 0}},
              QStringLiteral("Extra"));
}

TEST_P(Valores, AprendizPorClaveDeColectivo)
{
    // The key is that of the bonus line, not the one in the payslip's header. 4204 and 4208 add
    // 17,43 to the charge and 17,43 + 3,37 to the quota, giving 21,17 and 25,22; 9928 cancels
    // both; 1234 leaves the plain apprentice's amounts.
    const struct
    {
        const char *clave;
        double cargoATEP, cuotaDFP;
    } casos[] = {
        {"4204", 2.43 + 1.31 + 17.43, 2.43 + 1.31 + 0.5 + 0.18 + 17.43 + 3.37},
        {"4208", 2.43 + 1.31 + 17.43, 2.43 + 1.31 + 0.5 + 0.18 + 17.43 + 3.37},
        {"9928", 0, 0},
        {"1234", 2.43 + 1.31, 2.43 + 1.31 + 0.5 + 0.18},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        TMDNominas &m = Preparar(QStringLiteral("Formacion"));
        // The 12,5 % plays no part in these two values: the amounts come out whole.
        LineaBonificacion(1, "07-Bonificacion", c.clave, "12.5");
        Comprobar(m, {{"CargoATEPEmpresa", c.cargoATEP}, {"CuotaDFP", c.cuotaDFP}});
    }
}

TEST_P(Valores, CuotaDelAprendizConBonificacionTotal)
{
    // The 1,26 is taken off for a single line at exactly 100 %, leaving 7,45. Two lines at 100 %
    // count as having no percentage, the same as none at all.
    const struct
    {
        const char *nombre;
        std::vector<const char *> porcentajes;
        double esperado;
    } casos[] = {
        {"one line at 100 %", {"100"}, 8.71 - 1.26},
        {"one line at 99.5 %", {"99.5"}, 8.71},
        {"two lines: no single percentage", {"100", "100"}, 8.71},
        {"no line", {}, 8.71},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = Preparar(QStringLiteral("Aprendizaje"));
        int linea = 0;
        // The line numbers start at 1 and rise, so that two lines of the same payslip stay
        // distinct.
        for (const char *p : c.porcentajes) LineaBonificacion(++linea, "07-Bonificacion", "", p);
        EXPECT_NEAR(Valor(m, "CuotaCCOperarioForm"), c.esperado, 1e-9);
    }
}

TEST_P(Valores, ExoneracionDeCuotasSoloPorcentajesEnteros)
{
    // A regulation base of 400,40 charges R(400,40 × 23,6 %) = 94,49 unless exonerated.
    const struct
    {
        const char *nombre, *clave, *porcentaje;
        double cargoCC, cargoHEE;
    } casos[] = {
        {"activity at 75 %: the worked bases × 0.25", "Alta", "75", 59.03 + 94.49, 3.01},
        {"activity at 75.5 %: counts as 0", "Alta", "75.5", 236.12 + 94.49, 12.03},
        {"regulation at 50 %: only the regulation base", "RE", "50", 236.12 + 47.25, 12.03},
        {"another key", "XX", "75", 236.12 + 94.49, 12.03},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The regulation base is filled in all rows so that the two keys can be told apart: Alta
        // cuts the worked part, 1000,50 × 23,6 % × 0,25 = 59,03, and leaves 94,49 whole, while RE
        // does the reverse.
        TMDNominas &m = Preparar(QStringLiteral("Indefinido"), Fila({{"BaseRegulacionCC", "400.40"}}));
        LineaBonificacion(1, "Exoneracion de Cuotas", c.clave, c.porcentaje);
        Comprobar(m, {{"CargoCCEmpresa", c.cargoCC}, {"CargoHEEEmpresa", c.cargoHEE}});
    }
}

TEST_P(Valores, ReduccionTotalExceptoIncapacidadTemporal)
{
    // The percentage goes in the contract's columns, the third argument. Exactly 100 is treated as
    // a case of its own.
    TMDNominas &m = Preparar(QStringLiteral("Indefinido"), {}, Fila({{"PorReduccionCCExceptoIT", "100"}}));
    Comprobar(m, {
                     {"CargoATEPEmpresa", 0},
                     {"CuotaDFP", 0},
                     {"CargoCCEmpresa", 31.02},          // R(1000,50 × (23,6 − 20,5) %)
                     {"DedCCTrabSinReducciones", 47.02}, // R(1000,50 × 4,7 %) instead of the deduction
                 });
    // Any other reduction is no full one.
    TMDNominas &parcial = Preparar(QStringLiteral("Indefinido"), {}, Fila({{"PorReduccionCCExceptoIT", "99.5"}}));
    // 99,5 % is not applied in proportion either: the three values are those of the ordinary
    // contract.
    Comprobar(parcial, {{"CargoATEPEmpresa", 69.32}, {"CargoCCEmpresa", 236.12}, {"DedCCTrabSinReducciones", 45.55}});
    // A reduction amount on the payslip leaves no DFP quota.
    TMDNominas &importe = Preparar(QStringLiteral("Indefinido"), Fila({{"ImporReduccionCCExceptoIT", "12.5"}}));
    // The amount is a payslip column, the second argument. It clears the quota but not the
    // accident charge, unlike the full reduction.
    Comprobar(importe, {{"CuotaDFP", 0}, {"CargoATEPEmpresa", 69.32}});
}

TEST_P(Valores, AntesDelCambioDeEuroEnPesetas)
{
    // The changeover is moved after Preparar because Parametros deletes the one row and writes it
    // anew; that is also why TipoIT has to be given again.
    TMDNominas &m = Preparar();
    // The euro comes after the payslip's month (and after the payroll month: whole units).
    Nominas::Parametros(2024, 3, D(2024, 6, 1), QStringLiteral(", TipoIT"), QStringLiteral(", 1.5"));
    // Amounts are rounded to whole pesetas first and then divided by 166,386: 236 gives 1,42, 12
    // gives 0,07 and 3 gives 0,02.
    Comprobar(m, {
                     {"CargoCCEmpresa", 1.42},    // R(236,118) = 236 pesetas
                     {"CargoHEEEmpresa", 0.07},   // 12 pesetas
                     {"CuotaAdicionalSolidaridadTra", 0.02},
                     {"DiasCotizacion", 33},      // days are not divided
                 });
}

TEST_P(Valores, TasaNulaDejaFueraSoloSuProducto)
{
    // The 12,5 is there to show that a null rate removes its own product and not the whole sum.
    TMDNominas &m = Preparar(QStringLiteral("Indefinido"), Fila({{"ImporteIncInferior7Dias", "12.5"}}));
    Ejecutar(QStringLiteral("UPDATE BASE SET CCEmpresa = NULL, FPEmpresa = NULL"));
    Nominas::Releer(m.Base);
    // FPEmpresa enters both the charge and the employer's parts of the quota, so the charge falls
    // to 0 and the quota keeps the worker's 16,51. The overtime charge uses another rate and does
    // not change.
    Comprobar(m, {
                     {"CargoCCEmpresa", 12.5},       // only the short-contract amount
                     {"CuotaDFP", 16.51},            // only the worker's part
                     {"CargoATEPEmpresa", 0},
                     {"CargoHEEEmpresa", 12.03},
                 });
}

TEST_P(Valores, MesSinFilaDeBases)
{
    TMDNominas &m = Preparar(QStringLiteral("Aprendizaje"));
    Ejecutar(QStringLiteral("DELETE FROM BASE"));
    Nominas::Releer(m.Base);
    EXPECT_EQ(Valor(m, "CargoCCEmpresa"), 0);
    // The days are still counted without a row of bases, but the warning comes for this value too.
    EXPECT_EQ(Valor(m, "DiasCotizacion"), 33);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡No hay registros de bases definidos!"),
                                     QStringLiteral("A|¡No hay registros de bases definidos!")}));
}

TEST_P(Valores, ContratoDesconocidoAvisaUnaVezYEsIndefinido)
{
    TMDNominas &m = Preparar();
    Ejecutar(QStringLiteral("DELETE FROM CONTRATO"));
    Nominas::Releer(m.Contrato);
    // 69,32 is the charge at the indefinite contract's 6,3 %; a fixed-term one would give 82,52.
    EXPECT_NEAR(Valor(m, "CargoATEPEmpresa"), 69.32, 1e-9);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe el contrato 100 para el Operario: 7")});
}
