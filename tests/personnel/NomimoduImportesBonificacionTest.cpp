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
