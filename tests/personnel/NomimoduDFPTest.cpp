// The DFP quota of a payslip on a base, by contract kind and scheme, and the payslip's subsidy
// lines.
#include "ValoresNominaPrueba.h"

namespace {

// These tests fix the employer's and the worker's DFP quota that CalculoCuotaDFP returns for a
// payslip and a contribution base, and the days and amounts that CalculaSubsidios adds up from the
// payslip's lines. Preparar supplies a module with its rows in place; a test that then changes a
// table through SQL calls Releer so that the module's dataset sees the change. Calcular makes the
// call with fixed arguments and hands back both quotas. The warnings gather in dialogos, which the
// tests compare as a whole list, so both the texts and their order count.
class CuotaDFP : public ValoresNomina
{
protected:
    struct Cuotas
    {
        // Both start at -1, a value no test expects, so a result of 0 proves that the calculation
        // wrote it.
        double empresa = -1, operario = -1;
    };

    // The default key names the payslip of worker 7, the worker whose number appears in the
    // warnings. Year, month, reduction name and 12.5 stay the same for all tests, so only the
    // base, the key and the stored rows change a result.
    static Cuotas Calcular(TMDNominas &m, double base, const QString &clave = QStringLiteral("7;1"))
    {
        Cuotas c;
        m.CalculoCuotaDFP(2024, 3, clave, QStringLiteral("Bonificacion"), 12.5, base, c.empresa, c.operario);
        return c;
    }
};

} // namespace

// Each TEST_P below runs once on SQLite and once on PostgreSQL, with the same expected figures.
INSTANTIATE_TEST_SUITE_P(Motores, CuotaDFP, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(CuotaDFP, PorTipoDeContratoYRegimen)
{
    // With a base of 1000, a quota of 63 is a rate of 6.3 %. Scheme 0163 leaves only unemployment,
    // 5.5 % and 1.55 %, while the reduced part-time contract gives 2.5 and 1.5 under both schemes.
    // The training and apprentice cases expect fixed amounts: 21.17 for the employer both on 1000
    // and on 250.75. Group 9928 lacks the third amount that 4204 and 4208 have, so it gives 3.74
    // and 0.68.
    const struct
    {
        const char *tipoContrato, *regimen, *clave;
        double base, empresa, operario;
    } casos[] = {
        {"Indefinido", "0111", "", 1000, 63, 16.5},      // 5,5 + 0,2 + 0,6; 1,55 + 0 + 0,1
        {"Indefinido", "0163", "", 1000, 55, 15.5},      // unemployment only
        {"Indefinido", "0111", "", 1000.50, 63.03, 16.51},
        {"Duracion Determinada a Tiempo Completo", "0111", "", 1000, 75, 17},
        {"Parcial Reducido", "0111", "", 1000, 2.5, 1.5},
        {"Parcial Reducido", "0163", "", 1000, 2.5, 1.5},
        {"Otro", "0111", "", 1000, 8, 1},                // no unemployment rate
        {"Formacion", "0111", "4204", 1000, 2.43 + 1.31 + 17.43, 0.5 + 0.18 + 3.37},
        {"Aprendizaje", "0111", "4208", 250.75, 2.43 + 1.31 + 17.43, 0.5 + 0.18 + 3.37},
        {"Formacion", "0111", "9928", 1000, 2.43 + 1.31, 0.5 + 0.18},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipoContrato) + " " + c.regimen + " " + c.clave);
        // Each case gets its own rows. The column values go into SQL as written, so text such as
        // the group or the scheme has to pass through Literal to be quoted.
        TMDNominas &m = Preparar(QString::fromLatin1(c.tipoContrato),
                                 Columnas{{QStringLiteral("ClaveColectivo"), nominas::Literal(QString::fromLatin1(c.clave))}}, {},
                                 Columnas{{QStringLiteral("RegimenSS"), nominas::Literal(QString::fromLatin1(c.regimen))}});
        const Cuotas r = Calcular(m, c.base);
        EXPECT_NEAR(r.empresa, c.empresa, 1e-9);
        EXPECT_NEAR(r.operario, c.operario, 1e-9);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // The payslips are in their key order again, none hidden.
        EXPECT_TRUE(m.Nomina->IndexFieldNames().isEmpty());
        // The calculation may reorder or filter the shared payslip dataset while it searches, but
        // it has to leave it as it was for whoever uses it next.
        EXPECT_EQ(m.Nomina->IndexName(), QStringLiteral("Clave1"));
        EXPECT_TRUE(m.Nomina->Range().isEmpty());
    }
}

TEST_P(CuotaDFP, BaseCeroSinLeerNada)
{
    TMDNominas &m = Preparar();
    // The statement logs start after Preparar, so they hold only what the calculation itself runs.
    // Empty logs show that a base of 0 returns before either dataset is queried, and the quotas
    // still come back as 0 instead of the initial -1. This zero gives no warning, unlike those in
    // AvisosDeCuotaCero.
    m.Nomina->IniciarRegistroSentencias();
    m.Contrato->IniciarRegistroSentencias();
    const Cuotas r = Calcular(m, 0);
    EXPECT_EQ(r.empresa, 0);
    EXPECT_EQ(r.operario, 0);
    EXPECT_TRUE(m.Nomina->RegistroSentencias().isEmpty());
    EXPECT_TRUE(m.Contrato->RegistroSentencias().isEmpty());
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_P(CuotaDFP, ReduccionTotalDaCerosSinAviso)
{
    // Only a nonzero amount together with 100 % removes the quota. A 50 % reduction does not halve
    // it, and 100 % with an amount of 0 changes nothing: both keep the full 63. The zero of the
    // first case is an expected result, so it raises no warning.
    const struct
    {
        const char *importe, *porcentaje;
        double empresa;
    } casos[] = {{"12.5", "100", 0}, {"12.5", "50", 63}, {"0", "100", 63}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.importe) + " " + c.porcentaje);
        TMDNominas &m = Preparar(QStringLiteral("Indefinido"),
                                 Columnas{{QStringLiteral("ImporReduccionCCExceptoIT"), QString::fromLatin1(c.importe)},
                                          {QStringLiteral("PorReduccionCCExceptoIT"), QString::fromLatin1(c.porcentaje)}});
        EXPECT_NEAR(Calcular(m, 1000).empresa, c.empresa, 1e-9);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

TEST_P(CuotaDFP, AvisosDeCuotaCero)
{
    {
        SCOPED_TRACE("a zero employer rate: both texts");
        TMDNominas &m = Preparar();
        // The rates are zeroed in the table after Preparar has run, so the BASE dataset must be
        // read again before the calculation. Only the employer's rates change: the worker's quota
        // stays at 1.65 % of 1000, which is 16.5.
        Ejecutar(QStringLiteral("UPDATE BASE SET DesempleoEmpresa = 0, FogasaEmpresa = 0, FPEmpresa = 0"));
        Nominas::Releer(m.Base);
        const Cuotas r = Calcular(m, 1000);
        EXPECT_EQ(r.empresa, 0);
        EXPECT_NEAR(r.operario, 16.5, 1e-9);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|La Cuota DFP de la empresa o del operario es 0. El porcentaje de DFP "
                                                       "de Empresa es 0. Para el Operario: 7")});
    }
    // The next block compares the whole list, so the warning already checked must not remain in
    // it.
    dialogos.clear();
    {
        SCOPED_TRACE("a quota rounded to 0: the first text only");
        TMDNominas &m = Preparar();
        EXPECT_EQ(Calcular(m, 0.05).empresa, 0); // R(0,05 × 6,3 %)
        // The rate is still 6.3 % and only the rounded amount is 0, so the sentence about the
        // percentage is absent.
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|La Cuota DFP de la empresa o del operario es 0. Para el Operario: 7")});
    }
    dialogos.clear();
    {
        SCOPED_TRACE("a missing contract");
        TMDNominas &m = Preparar();
        // Without its contract the calculation stops with one warning. The quotas are 0, but the
        // zero-quota text does not follow.
        Ejecutar(QStringLiteral("DELETE FROM CONTRATO"));
        Nominas::Releer(m.Contrato);
        const Cuotas r = Calcular(m, 1000);
        EXPECT_EQ(r.empresa, 0);
        EXPECT_EQ(r.operario, 0);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe el contrato 100 para el Operario: 7")});
    }
}

TEST_P(CuotaDFP, ClaveDeNominaInexistente)
{
    TMDNominas &m = Preparar();
    // The payslip 7;1 exists throughout, so each zero comes from the key: another payslip, another
    // worker, a worker that is no number, a key without its second part, and one with quotes that
    // must be matched as plain text. An unknown key gives zeros silently, with no warning.
    for (const char *clave : {"7;2", "8;1", "x;1", "7", "7;1' OR '1'='1"}) {
        const Cuotas r = Calcular(m, 1000, QString::fromLatin1(clave));
        EXPECT_EQ(r.empresa, 0) << clave;
        EXPECT_EQ(r.operario, 0) << clave;
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(CuotaDFP, Subsidios)
{
    TMDNominas &m = Preparar();
    // Concept 101 fills the first pair of results, 102 the second and 103 the third; 104 belongs
    // to none and must not be added anywhere. The two 101 lines add up to 3 + 2.5 = 5.5 days and
    // 45.5 + 40.25 = 85.75. The 102 line sits in payslip type 2, so the first call must not see
    // it.
    Ejecutar(QStringLiteral("INSERT INTO LNOMINA (CodigoOperario, Ano, Mes, TipoNomina, Linea, NumeroConcepto, Cantidad, Importe) VALUES "
                            "(7, 2024, 3, '1', 1, 101, 3, 45.5), (7, 2024, 3, '1', 2, 101, 2.5, 40.25), "
                            "(7, 2024, 3, '1', 3, 103, 10.5, 250.25), (7, 2024, 3, '1', 4, 104, 9, 99.99), "
                            "(7, 2024, 3, '2', 1, 102, 4, 60.5)"));
    // These starting values match no stored line, so a result that still holds them was not
    // written.
    double dias[3] = {-1, -1, -1};
    double importes[3] = {-181.5, -181.5, -181.5};
    m.CalculaSubsidios(7, 2024, 3, QStringLiteral("1"), dias[0], dias[1], dias[2], importes[0], importes[1], importes[2]);
    EXPECT_DOUBLE_EQ(dias[0], 5.5);
    EXPECT_DOUBLE_EQ(importes[0], 85.75);
    // No accident line in this payslip: what the caller passed stays.
    EXPECT_DOUBLE_EQ(dias[1], -1);
    EXPECT_DOUBLE_EQ(importes[1], -181.5);
    EXPECT_DOUBLE_EQ(dias[2], 10.5);
    EXPECT_DOUBLE_EQ(importes[2], 250.25);
    // The arrays are not reset before this call. Type 2 has only a 102 line, so the second pair
    // changes and the first keeps the 5.5 days of the previous call.
    m.CalculaSubsidios(7, 2024, 3, QStringLiteral("2"), dias[0], dias[1], dias[2], importes[0], importes[1], importes[2]);
    EXPECT_DOUBLE_EQ(dias[1], 4);
    EXPECT_DOUBLE_EQ(importes[1], 60.5);
    EXPECT_DOUBLE_EQ(dias[0], 5.5);
}

TEST_P(CuotaDFP, MesSinFilaDeBases)
{
    TMDNominas &m = Preparar();
    // With no BASE row the calculation does not stop as it does for a missing contract. It warns,
    // goes on with rates of 0, and so adds the zero-quota warning with both sentences, in that
    // order.
    Ejecutar(QStringLiteral("DELETE FROM BASE"));
    Nominas::Releer(m.Base);
    const Cuotas r = Calcular(m, 1000);
    EXPECT_EQ(r.empresa, 0);
    EXPECT_EQ(r.operario, 0);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡No hay registros de bases definidos!"),
                                     QStringLiteral("A|La Cuota DFP de la empresa o del operario es 0. El porcentaje de DFP "
                                                    "de Empresa es 0. Para el Operario: 7")}));
}
