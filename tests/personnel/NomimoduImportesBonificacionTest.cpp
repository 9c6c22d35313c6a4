// The amounts by which a bonus kind at a percentage bonuses or reduces a payslip's
// contributions.
#include "ValoresNominaPrueba.h"

namespace {

class ImportesBonificacion : public ValoresNomina
{
protected:
    struct Importes
    {
        double bonificacion = -1, reduccion = -1, bonificacion126 = -1, reduccion126 = -1;
    };

    // The payslip of a contract kind with the contract's flags (IntervieneCC, IntervieneCP,
    // CuotaObrera, CuotaEmpresarial) and the worker's overtime and apprentice rates.
    TMDNominas &Contrato(const char *flags, const Columnas &nomina = {}, const QString &tipoContrato = QStringLiteral("Indefinido"))
    {
        TMDNominas &m = Preparar(tipoContrato, nomina);
        const QString f = QString::fromLatin1(flags);
        const auto si = [&f](int i) { return f.at(i) == u'S' ? QStringLiteral("SI") : QStringLiteral("NO"); };
        Ejecutar(QStringLiteral("UPDATE CONTRATO SET IntervieneCC = '%1', IntervieneCP = '%2', CuotaObrera = '%3', "
                                "CuotaEmpresarial = '%4'")
                     .arg(si(0), si(1), si(2), si(3)));
        Ejecutar(QStringLiteral("UPDATE BASE SET HEEOperario = 2.5, HENEOperario = 4.7, ILTOperarioAprendizaje = 1.05, "
                                "IMSOperarioAprendizaje = 1.2"));
        Nominas::Releer(m.Contrato);
        Nominas::Releer(m.Base);
        return m;
    }

    static Importes Calcular(TMDNominas &m, const char *tipo, double porcentaje, bool regulacion = false, int mes = 3)
    {
        Importes r;
        m.CalculaBonificacion(7, 2024, mes, QStringLiteral("1"), QString::fromLatin1(tipo), porcentaje, regulacion,
                              r.bonificacion, r.reduccion, r.bonificacion126, r.reduccion126);
        return r;
    }

    // The same as the ceiling of the rebates.
    static Importes Maxima(TMDNominas &m, const char *tipo, double porcentaje, bool regulacion = false, int ano = 2024)
    {
        Importes r;
        m.CalculaBonificacionMaxima(7, ano, 3, QStringLiteral("1"), QString::fromLatin1(tipo), porcentaje, regulacion,
                                    r.bonificacion, r.reduccion, r.bonificacion126, r.reduccion126);
        return r;
    }

    static void Comprobar(const Importes &r, double bonificacion, double reduccion, double bonificacion126,
                          double reduccion126)
    {
        EXPECT_NEAR(r.bonificacion, bonificacion, 1e-9);
        EXPECT_NEAR(r.reduccion, reduccion, 1e-9);
        EXPECT_NEAR(r.bonificacion126, bonificacion126, 1e-9);
        EXPECT_NEAR(r.reduccion126, reduccion126, 1e-9);
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, ImportesBonificacion, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// Payslip: BaseTarifa 1000,50, BaseATEP 1100,25, BaseHEE 100,25, BaseHENE 50,50; rates of 2024:
// CC 23,6 − 0,58 (employer) and 4,7 − 0,12 (worker); IT 1,5 %, IMS 0,95 %; DFP 6,3 % and 1,65 %.
TEST_P(ImportesBonificacion, SegunLasCuotasQueAlcanzaElContrato)
{
    const struct
    {
        const char *nombre, *flags, *tipo;
        double porcentaje;
        double bonificacion, reduccion;
    } casos[] = {
        // R(1000,50 × 23,02 %) = 230,32, at 50 %.
        {"reduction on the employer's common contingencies", "SNNS", "Reduccion", 50, 0, 115.16},
        // + overtime R(100,25 × 14,5 %) and R(50,50 × 28,3 %), IT and IMS 16,50 + 10,45, DFP 69,32 + 18,15.
        {"every quota of both", "SSSS", "Bonificacion", 100, 276.14 + 14.54 + 14.29 + 26.95 + 87.47, 0},
        // The employer's full quotas only, whatever the contract says.
        {"maximum bonus", "NNNN", "BonificacionMaxima", 100, 230.32 + 12.03 + 11.92 + 26.95 + 69.32, 0},
        {"maximum bonus, a worker's contract", "SSSS", "BonificacionMaxima", 100, 230.32 + 12.03 + 11.92 + 26.95 + 69.32, 0},
        {"nothing reached", "NNSS", "Bonificacion", 100, 0, 0},
        {"another kind", "SSSS", "Otra", 100, 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = Contrato(c.flags);
        Comprobar(Calcular(m, c.tipo, c.porcentaje), c.bonificacion, c.reduccion, 0, 0);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

TEST_P(ImportesBonificacion, ParteDeLasBajas)
{
    {
        SCOPED_TRACE("a negative ordinary base: no common-contingency bonus, the leave part stays");
        TMDNominas &m = Contrato("SNNS", Fila({{"BaseTarifa", "100.50"}, {"BaseBajaCC", "300.25"}}));
        // R(300,25 × 23,02 %) = 69,12, at 50 %.
        Comprobar(Calcular(m, "Bonificacion", 50), 0, 0, 34.56, 0);
    }
    {
        SCOPED_TRACE("leave bases of every quota");
        TMDNominas &m = Contrato("SSNS", Fila({{"BaseBajaCC", "300.25"}, {"BaseBajaAT", "400.40"}}));
        // Ordinary: R(700,25 × 23,02 %) = 161,20; IT, IMS on 699,85: 10,50 + 6,65; DFP R(699,85 × 6,3 %) = 44,09;
        // overtime 12,03 + 11,92. Leave: 69,12; IT, IMS on 400,40 (heading 126): 6,01 + 3,80; DFP 25,23.
        Comprobar(Calcular(m, "Reduccion", 100), 0, 161.20 + 12.03 + 11.92 + 17.15 + 44.09, 0, 69.12 + 9.81 + 25.23);
    }
    {
        SCOPED_TRACE("maternity: all in the leave part, on the maternity base");
        TMDNominas &m = Contrato("NNNN", Fila({{"BaseILTMaternidad", "500.40"}}));
        // R(500,40 × 23,02 %) = 115,19; IT and IMS on 500,40: 7,51 + 4,75.
        Comprobar(Calcular(m, "Boni.Maternidad", 100), 0, 0, 115.19 + 12.26, 0);
    }
}

TEST_P(ImportesBonificacion, NominaDeRegulacion)
{
    TMDNominas &m = Contrato("SSSS", Fila({{"BaseRegulacionCC", "400.40"}, {"BaseRegulacionAT", "420.25"},
                                           {"BaseBajaCC", "300.25"}, {"BaseBajaAT", "400.40"}}));
    // Only the employer's part on the regulation bases: R(400,40 × 23,02 %) = 92,17; IT and IMS
    // on 420,25 under heading 126: 6,30 + 3,99; DFP R(420,25 × 6,3 %) = 26,48. No overtime.
    Comprobar(Calcular(m, "Bonificacion", 100, true), 92.17 + 10.29 + 26.48, 0, 0, 0);
    Comprobar(Calcular(m, "Reduccion", 50, true), 0, 46.09 + 5.15 + 13.24, 0, 0);
}

TEST_P(ImportesBonificacion, ClaveDeExclusionDeIncapacidadTemporal)
{
    TMDNominas &m = Contrato("SNNS", Fila({{"ClaveColectivo", "'3141'"}}));
    Comprobar(Calcular(m, "Bonificacion", 100), 205.10, 0, 0, 0); // R(1000,50 × 20,5 %)
    Comprobar(Calcular(m, "Bonificacion", 50), 115.16, 0, 0, 0);  // the usual rate below 100 %
}

TEST_P(ImportesBonificacion, ContratoDeFormacion)
{
    // The ten amounts: 43,68 + 5,5 + 6,75 + 2,43 + 1,31 + 8,71 + 1,05 + 1,2 + 0,5 + 0,18.
    const double diez = 71.31;
    const double desempleo = 17.43 + 3.37;
    const struct
    {
        const char *nombre, *clave, *inicio, *tipo;
        double bonificacion, reduccion;
    } casos[] = {
        {"4204 from 2015", "4204", "'2015-03-01'", "Bonificacion", diez - 9.26 + desempleo, 0},
        {"9928 from 2015", "9928", "'2015-03-01'", "Bonificacion", diez + desempleo, 0},
        {"4204 before 18 June 2010", "4204", "'2010-06-17'", "Bonificacion", diez - 9.26, 0},
        {"4204 on 18 June 2010", "4204", "'2010-06-18'", "Bonificacion", diez - 9.26 + desempleo, 0},
        {"4208 reduction: the twelve amounts", "4208", "'2015-03-01'", "Reduccion", 0, diez + desempleo},
        {"4208 bonus: nothing", "4208", "'2015-03-01'", "Bonificacion", 0, 0},
        {"another key: nothing", "1234", "'2015-03-01'", "Bonificacion", 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMDNominas &m = Contrato("SSSS",
                                 Columnas{{QStringLiteral("ClaveColectivo"), nominas::Literal(QString::fromLatin1(c.clave))},
                                          {QStringLiteral("FechaInicioContrato"), QString::fromLatin1(c.inicio)}},
                                 QStringLiteral("Formacion"));
        Comprobar(Calcular(m, c.tipo, 100), c.bonificacion, c.reduccion, 0, 0);
    }
}

TEST_P(ImportesBonificacion, SinNominaOSinContrato)
{
    TMDNominas &m = Contrato("SSSS");
    Comprobar(Calcular(m, "Bonificacion", 100, false, 4), 0, 0, 0, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    Ejecutar(QStringLiteral("DELETE FROM CONTRATO"));
    Nominas::Releer(m.Contrato);
    Comprobar(Calcular(m, "Bonificacion", 100), 0, 0, 0, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe el contrato 100 para el Operario: 7")});
    dialogos.clear();
    // A maximum bonus still reaches the employer's quotas but the DFP, whose contract is missing
    // (the quota on the empty leave base reads nothing).
    Comprobar(Calcular(m, "BonificacionMaxima", 100), 230.32 + 12.03 + 11.92 + 26.95, 0, 0, 0);
    EXPECT_EQ(dialogos, QStringList(2, QStringLiteral("A|¡No existe el contrato 100 para el Operario: 7")));
}

TEST_P(ImportesBonificacion, MesSinFilaDeBases)
{
    TMDNominas &m = Contrato("SNNS");
    Ejecutar(QStringLiteral("DELETE FROM BASE"));
    Nominas::Releer(m.Base);
    Comprobar(Calcular(m, "Bonificacion", 100), 0, 0, 0, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No hay registros de bases definidos!")});
}

// ---- The same as the ceiling of the rebates ------------------------------------------------------

TEST_P(ImportesBonificacion, MaximaDeUnContratoDeFormacionSonSusCuotasDeAprendizaje)
{
    const double diez = 71.31;
    const double desempleo = 17.43 + 3.37;
    const struct
    {
        const char *inicio, *tipo;
        double porcentaje;
        double esperado;
    } casos[] = {
        {"'2010-06-17'", "BonificacionMaxima", 100, diez},
        {"'2010-06-18'", "BonificacionMaxima", 100, diez + desempleo},
        // Whatever the kind and the percentage.
        {"'2015-03-01'", "Reduccion", 37.5, diez + desempleo},
        {"'2015-03-01'", "Otra", 2.5, diez + desempleo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.tipo);
        TMDNominas &m = Contrato("NNNN", Columnas{{QStringLiteral("FechaInicioContrato"), QString::fromLatin1(c.inicio)},
                                                  {QStringLiteral("ClaveColectivo"), QStringLiteral("'1234'")},
                                                  {QStringLiteral("BaseTarifa"), QStringLiteral("0")}},
                                 QStringLiteral("Formacion"));
        Comprobar(Maxima(m, c.tipo, c.porcentaje), c.esperado, 0, 0, 0);
    }
}

TEST_P(ImportesBonificacion, MaximaConLaCuotaDeEquidadDelAnoDeLaNomina)
{
    // A worker's and company's rebate on the common contingencies only (BaseTarifa 1000,50).
    {
        SCOPED_TRACE("2022: the whole rates, 4,7 + 23,6");
        TMDNominas &m = Contrato("SNSS");
        Ejecutar(QStringLiteral("UPDATE NOMINA SET Ano = 2022"));
        Nominas::Releer(m.Nomina);
        Comprobar(Maxima(m, "Bonificacion", 100, false, 2022), 283.14, 0, 0, 0); // R(1000,50 × 28,3 %)
    }
    {
        SCOPED_TRACE("2024: less 0,12 and 0,58");
        TMDNominas &m = Contrato("SNSS");
        Comprobar(Maxima(m, "Bonificacion", 100), 276.14, 0, 0, 0); // R(1000,50 × 27,6 %)
    }
}

TEST_P(ImportesBonificacion, MaximaConLaClave3141)
{
    TMDNominas &m = Contrato("SNNS", Fila({{"ClaveColectivo", "'3141'"}}));
    Comprobar(Maxima(m, "Bonificacion", 100), 205.10, 0, 0, 0); // R(1000,50 × 20,5 %)
    Comprobar(Maxima(m, "Bonificacion", 99), 228.02, 0, 0, 0);  // R(230,32 × 99 %)
}

TEST_P(ImportesBonificacion, MaximaDeMaternidadSoloEnLasBajas)
{
    // Overtime and an accident base that the maternity rebate does not reach; the leave results on
    // the maternity base: R(500,40 × 23,02 %) = 115,19 and IT + IMS 7,51 + 4,75.
    TMDNominas &m = Contrato("NSNN", Fila({{"BaseILTMaternidad", "500.40"}, {"BaseBajaCC", "300.25"}, {"BaseBajaAT", "0"}}));
    Comprobar(Maxima(m, "Boni.Maternidad", 100), 0, 0, 115.19 + 12.26, 0);
    // The whole ceiling of the same payslip: the month and the sick leave.
    const Importes r = Maxima(m, "BonificacionMaxima", 100);
    EXPECT_GT(r.bonificacion, 0);
    EXPECT_NEAR(r.bonificacion126, 69.12, 1e-9); // R(300,25 × 23,02 %)
}

TEST_P(ImportesBonificacion, MaximaSinFilaDeBasesSigueConTiposACero)
{
    TMDNominas &m = Contrato("SNNS");
    Ejecutar(QStringLiteral("DELETE FROM BASE"));
    Nominas::Releer(m.Base);
    // The accident quotas, whose rates are the parameters' (IT and IMS on 1100,25), and the
    // common contingencies at a rate of 0 less the equity share: R(1000,50 × −0,58 %).
    const Importes r = Maxima(m, "BonificacionMaxima", 100);
    EXPECT_NEAR(r.bonificacion, 16.50 + 10.45 - 5.80, 1e-9);
    EXPECT_EQ(r.bonificacion126, 0);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡No hay registros de bases definidos!"))) << dialogos.join(u'\n').toStdString();
    dialogos.clear();
}

TEST_P(ImportesBonificacion, MaximaSinNominaEsCero)
{
    TMDNominas &m = Contrato("SSSS");
    const Importes r = Maxima(m, "BonificacionMaxima", 100, false, 2023);
    Comprobar(r, 0, 0, 0, 0);
}
