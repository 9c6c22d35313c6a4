// The rebates of a rebate line's percentage priced on the contribution tranches of its
// payslip: the common-contingency part less the intergenerational equity share of the year,
// the professional part (IT and IMS quotas, the DFP quota), the shares each setting of the
// line lets in, and the six tranche kinds of a line.
#include "ValoresNominaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/rtl/Variant.h"

namespace {

class BonificacionTramos : public ValoresNomina
{
protected:
    int lineaTramo = 0;
    // A payslip "1" of March of another year for operator 7, on contract 1.
    void NominaDelAno(int ano, const char *ocupacion = "")
    {
        Insertar(QStringLiteral("NOMINA"), {{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                            {QStringLiteral("Ano"), QString::number(ano)},
                                            {QStringLiteral("Mes"), QStringLiteral("3")},
                                            {QStringLiteral("TipoNomina"), QStringLiteral("'1'")},
                                            {QStringLiteral("CodigoContrato"), QStringLiteral("100")},
                                            {QStringLiteral("NumeroContrato"), QStringLiteral("1")},
                                            {QStringLiteral("CodigoOcupacion"), nominas::Literal(QString::fromLatin1(ocupacion))}});
    }
    // A tranche of the payslip "1" of March of the year.
    void Tramo(int ano, const char *tipo, int desde, int hasta, const char *baseCC, const char *baseAT, const char *nomina = "1",
               int mes = 3)
    {
        Insertar(QStringLiteral("LTRAMOS"), {{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                             {QStringLiteral("Ano"), QString::number(ano)},
                                             {QStringLiteral("Mes"), QString::number(mes)},
                                             {QStringLiteral("TipoNomina"), nominas::Literal(QString::fromLatin1(nomina))},
                                             {QStringLiteral("Linea"), QString::number(++lineaTramo)},
                                             {QStringLiteral("Tipo"), nominas::Literal(QString::fromLatin1(tipo))},
                                             {QStringLiteral("FechaInicio"), F(ano, mes, desde)},
                                             {QStringLiteral("FechaFin"), F(ano, mes, hasta)},
                                             {QStringLiteral("ImporteBaseCC"), QString::fromLatin1(baseCC)},
                                             {QStringLiteral("ImporteBaseAT"), QString::fromLatin1(baseAT)}});
    }
    // The module's rebate-line cursor on a line of March of the year, written anew with its
    // settings; open to the month's end.
    TKRMTable *Linea(TMDNominas &m, int ano, const QString &cc, const QString &cp, int mes = 3)
    {
        Ejecutar(QStringLiteral("DELETE FROM LBONIFIC"));
        Insertar(QStringLiteral("LBONIFIC"), {{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                              {QStringLiteral("Ano"), QString::number(ano)},
                                              {QStringLiteral("Mes"), QString::number(mes)},
                                              {QStringLiteral("TipoNomina"), QStringLiteral("'1'")},
                                              {QStringLiteral("Linea"), QStringLiteral("1")},
                                              {QStringLiteral("Tipo"), QStringLiteral("'07-Bonificacion'")},
                                              {QStringLiteral("FechaInicio"), F(ano, mes, 1)},
                                              {QStringLiteral("Porcentaje"), QStringLiteral("100")},
                                              {QStringLiteral("IntervieneCC"), nominas::Literal(cc)},
                                              {QStringLiteral("IntervieneCP"), nominas::Literal(cp)}});
        Nominas::Releer(m.LBonificacion);
        EXPECT_FALSE(m.LBonificacion->IsEmpty());
        return m.LBonificacion;
    }
    static double Tramo(TMDNominas &m, TKRMTable *linea, const char *tramo, const char *tipo = "Bonificacion", double p = 100)
    {
        return m.BonificacionTramo(linea, QString::fromLatin1(tipo), QString::fromLatin1(tramo), p);
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, BonificacionTramos, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(BonificacionTramos, LaCuotaDeEquidadPorAno)
{
    const struct
    {
        int ano;
        double empresa, operario;
    } casos[] = {{0, 0, 0}, {2022, 0, 0}, {2023, 0.5, 0.1}, {2024, 0.58, 0.12}, {2025, 0.67, 0.13}, {2026, 0.75, 0.15}, {2030, 0.75, 0.15}};
    for (const auto &c : casos) {
        double e = -1, o = -1;
        TMDNominas::CuotaEquidadIntergeneracional(c.ano, e, o);
        EXPECT_DOUBLE_EQ(e, c.empresa) << c.ano;
        EXPECT_DOUBLE_EQ(o, c.operario) << c.ano;
    }
}

// Rates 23.6 and 4.7 less the year's share, on a common base of 1000.50.
TEST_P(BonificacionTramos, ContingenciasComunesSegunElAno)
{
    TMDNominas &m = Preparar();
    const struct
    {
        int ano;
        double esperado;
    } casos[] = {{2022, 236.12 + 47.02}, {2023, 231.12 + 46.02}, {2024, 230.32 + 45.82}, {2030, 228.61 + 45.52}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ano);
        if (c.ano != 2024) NominaDelAno(c.ano);
        Tramo(c.ano, "Alta", 1, 31, "1000.50", "1000.50");
        // Tranches of another payslip, month or kind, or outside the line's period, count nothing.
        Tramo(c.ano, "Alta", 1, 31, "500", "500", "Extra");
        Tramo(c.ano, "Alta", 1, 30, "500", "500", "1", 4);
        Tramo(c.ano, "Huelga Total", 1, 31, "500", "500");
        Nominas::Releer(m.Nomina);
        EXPECT_NEAR(Tramo(m, Linea(m, c.ano, QStringLiteral("SI"), QStringLiteral("NO")), "Alta"), c.esperado, 1e-9);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(BonificacionTramos, LasPartesQueDejaEntrarLaLinea)
{
    TMDNominas &m = Preparar();
    Tramo(2024, "Alta", 1, 20, "1000.50", "1000.50");
    Tramo(2024, "Enfermedad", 21, 25, "1000.50", "1000.50");
    Tramo(2024, "Maternidad", 26, 31, "1000.50", "1000.50");
    const struct
    {
        const char *cc, *cp, *tramo, *tipo;
        double esperado;
    } casos[] = {
        // Common contingencies: 230.32 the company's, 45.82 the worker's.
        {"SI", "NO", "Alta", "Bonificacion", 230.32 + 45.82},
        {"SI Empresa", "NO", "Alta", "Bonificacion", 230.32},
        {"SI", "NO", "Maternidad", "Bonificacion", 230.32},
        {"Excepto IT", "NO", "Alta", "Bonificacion", 205.10 + 45.82},
        {"NO", "NO", "Alta", "Bonificacion", 0},
        {"si", "NO", "Alta", "Bonificacion", 0},
        {"NO", "NO", "Alta", "BonificacionMaxima", 230.32 + 45.82},
        // Professional contingencies: IT 15.01 and IMS 9.50 at the parameters' rates, DFP 63.03
        // the company's and 16.51 the worker's.
        {"NO", "SI", "Alta", "Bonificacion", 24.51 + 63.03 + 16.51},
        {"NO", "SE", "Alta", "Bonificacion", 24.51 + 63.03},
        {"NO", "SI", "Enfermedad", "Bonificacion", 24.51 + 63.03 + 16.51},
        {"NO", "SI", "Maternidad", "Bonificacion", 24.51 + 63.03},
        {"NO", "NO", "Enfermedad", "Bonificacion", 0},
        {"SI", "SI", "Enfermedad", "Bonificacion", 230.32 + 45.82 + 24.51 + 63.03 + 16.51},
        // A kind without tranches.
        {"SI", "SI", "Regulacion Empleo", "Bonificacion", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cc) + "/" + c.cp + "/" + c.tramo + "/" + c.tipo);
        TKRMTable *linea = Linea(m, 2024, QString::fromLatin1(c.cc), QString::fromLatin1(c.cp));
        EXPECT_NEAR(Tramo(m, linea, c.tramo, c.tipo), c.esperado, 1e-9);
        // The payslip of the line is the current one afterwards.
        EXPECT_EQ(nominas::EnteroCampo(m.Nomina, QStringLiteral("Ano")), 2024);
    }
    // The percentage applies to each part: half of 230.32 and of 45.82.
    EXPECT_NEAR(Tramo(m, Linea(m, 2024, QStringLiteral("SI"), QStringLiteral("NO")), "Alta", "Bonificacion", 50), 115.16 + 22.91, 1e-9);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Outside normal activity the accident quotas are those of heading 126 and, up to 2009, of
// occupation "c": occupation "a" 0.65 and 0.35, "c" 2 and 1.5, on 1000.50.
TEST_P(BonificacionTramos, EpigrafeYOcupacionFueraDeAlta)
{
    TMDNominas &m = Preparar();
    Ejecutar(QStringLiteral("INSERT INTO OCUPACION (Codigo, TipoIT, TipoIMS) VALUES ('a', 0.65, 0.35)"));
    Ejecutar(QStringLiteral("INSERT INTO OCUPACION (Codigo, TipoIT, TipoIMS) VALUES ('c', 2, 1.5)"));
    const struct
    {
        int ano;
        const char *tramo;
        double esperado;
    } casos[] = {
        {2009, "Alta", 6.50 + 3.50 + 63.03},
        {2009, "Enfermedad", 20.01 + 15.01 + 63.03},
        {2010, "Enfermedad", 6.50 + 3.50 + 63.03},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + " " + c.tramo);
        Ejecutar(QStringLiteral("DELETE FROM NOMINA WHERE Ano = %1").arg(c.ano));
        Ejecutar(QStringLiteral("DELETE FROM LTRAMOS"));
        NominaDelAno(c.ano, "a");
        Tramo(c.ano, c.tramo, 1, 31, "0", "1000.50");
        Nominas::Releer(m.Nomina);
        EXPECT_NEAR(Tramo(m, Linea(m, c.ano, QStringLiteral("NO"), QStringLiteral("SE")), c.tramo), c.esperado, 1e-9);
    }
}

TEST_P(BonificacionTramos, LasSeisClasesDeTramoDeUnaLinea)
{
    TMDNominas &m = Preparar();
    Tramo(2024, "Alta", 1, 20, "1000.50", "0");
    Tramo(2024, "Enfermedad", 21, 21, "200.25", "0");
    Tramo(2024, "Mat.Parcial", 22, 31, "333.50", "0");
    Tramo(2024, "Maternidad Parcial", 22, 31, "999", "0");
    double r[6] = {-1, -1, -1, -1, -1, -1};
    TKRMTable *linea = Linea(m, 2024, QStringLiteral("SI"), QStringLiteral("NO"));
    m.CalculaBonificacion2(linea, QStringLiteral("Bonificacion"), 100, r[0], r[1], r[2], r[3], r[4], r[5]);
    EXPECT_NEAR(r[0], 230.32 + 45.82, 1e-9);
    EXPECT_NEAR(r[1], 46.10 + 9.17, 1e-9);
    EXPECT_EQ(r[2], 0);
    EXPECT_EQ(r[3], 0);
    // Ten days of partial maternity, stored as "Mat.Parcial": the company's part only.
    EXPECT_NEAR(r[4], 76.77, 1e-9);
    EXPECT_EQ(r[5], 0);
    // A line whose payslip is not there: six zeros.
    for (double &v : r) v = -1;
    Tramo(2024, "Alta", 1, 30, "1000.50", "0", "1", 4);
    m.CalculaBonificacion2(Linea(m, 2024, QStringLiteral("SI"), QStringLiteral("NO"), 4), QStringLiteral("Bonificacion"), 100, r[0], r[1],
                           r[2], r[3], r[4], r[5]);
    for (double v : r) EXPECT_EQ(v, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Nominas, InstruccionesSinLineasDeValor)
{
    Operario(7, 1, QStringLiteral(", Instrucciones"), QStringLiteral(", 'sin valores\r\nTipoEmisionNomina'"));
    Operario(8, 1, QStringLiteral(", Instrucciones"), QStringLiteral(", 'TipoEmisionNomina=Papel'"));
    TMDNominas &m = Crear();
    EXPECT_EQ(m.GetValorInstruccionOperario(7, QStringLiteral("TipoEmisionNomina")), QString());
    EXPECT_EQ(m.GetValorInstruccionOperario(8, QStringLiteral("TipoEmisionNomina")), QStringLiteral("Papel"));
    EXPECT_EQ(m.GetValorInstruccionOperario(9, QStringLiteral("TipoEmisionNomina")), QString());
}
