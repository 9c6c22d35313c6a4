// The leave that the payslips of a period leave uncovered of a daily prorated amount, over a
// span of months that crosses the year, and the occupation quotas of a year from 2007 on.
#include "CalculoNominaPrueba.h"

namespace {

class PorcentajesBaja : public CalculoNomina
{
protected:
    void Linea(int operario, int ano, int mes, const char *tipo, int linea, int concepto, const char *porcentaje,
               const char *cantidad)
    {
        Insertar(QStringLiteral("LNOMINA"), {{QStringLiteral("CodigoOperario"), QString::number(operario)},
                                             {QStringLiteral("Ano"), QString::number(ano)},
                                             {QStringLiteral("Mes"), QString::number(mes)},
                                             {QStringLiteral("TipoNomina"), nominas::Literal(QString::fromLatin1(tipo))},
                                             {QStringLiteral("Linea"), QString::number(linea)},
                                             {QStringLiteral("NumeroConcepto"), QString::number(concepto)},
                                             {QStringLiteral("Porcentaje"), QString::fromLatin1(porcentaje)},
                                             {QStringLiteral("Cantidad"), QString::fromLatin1(cantidad)}});
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, PorcentajesBaja, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// One uncovered day in each month from November 2023 to February 2024, at 45.55 a day.
TEST_P(PorcentajesBaja, LosMesesDelPeriodoDeUnAnoAlSiguiente)
{
    Linea(7, 2023, 10, "1", 1, 101, "0", "1");    // before the period
    Linea(7, 2023, 11, "1", 1, 101, "75", "1");   // 11.3875 → 11.39
    Linea(7, 2023, 12, "1", 1, 102, "60", "1");   // 18.22
    Linea(7, 2024, 1, "1", 1, 104, "75", "1");    // 11.39
    Linea(7, 2024, 2, "1", 1, 105, "0", "1");     // 45.55
    Linea(7, 2024, 2, "1", 2, 103, "0", "3");     // not a leave concept counted
    Linea(7, 2024, 2, "1", 3, 101, "100", "5");   // wholly covered
    Linea(7, 2024, 2, "Atrasos", 1, 101, "0", "1"); // arrears
    Linea(7, 2024, 3, "1", 1, 101, "0", "1");     // after the period
    Linea(8, 2024, 1, "1", 1, 101, "0", "1");     // another operator
    TMDNominas &m = Crear();
    EXPECT_NEAR(m.AgregaPorcentajesBaja(7, 2023, 11, 2024, 2, 45.55), 11.39 + 18.22 + 11.39 + 45.55, 1e-9);
    EXPECT_NEAR(m.AgregaPorcentajesBaja(7, 2024, 2, 2024, 2, 45.55), 45.55, 1e-9);
    EXPECT_NEAR(m.AgregaPorcentajesBaja(7, 2023, 12, 2023, 12, 12.5), 5, 1e-9);
    // Nothing to add, or a period out of range.
    EXPECT_EQ(m.AgregaPorcentajesBaja(9, 2023, 11, 2024, 2, 45.55), 0);
    EXPECT_EQ(m.AgregaPorcentajesBaja(7, 2024, 2, 2023, 11, 45.55), 0);
    EXPECT_EQ(m.AgregaPorcentajesBaja(7, 2023, 0, 2024, 2, 45.55), 0);
    EXPECT_EQ(m.AgregaPorcentajesBaja(7, 2023, 11, 2024, 13, 45.55), 0);
    EXPECT_EQ(m.AgregaPorcentajesBaja(7, 0, 11, 2024, 2, 45.55), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// From 2007 an occupation missing from its table gives no quotas and no warning; before, a
// missing epigraph warns.
TEST_P(PorcentajesBaja, CuotasITIMSSinOcupacionOSinEpigrafe)
{
    Insertar(QStringLiteral("NOMINA"), {{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                        {QStringLiteral("Ano"), QStringLiteral("2006")},
                                        {QStringLiteral("Mes"), QStringLiteral("3")},
                                        {QStringLiteral("TipoNomina"), QStringLiteral("'1'")},
                                        {QStringLiteral("CodigoEpigrafe"), QStringLiteral("12")},
                                        {QStringLiteral("CodigoEpigrafeSecundario"), QStringLiteral("3")}});
    TMDNominas &m = Crear();
    Nominas::Releer(m.Nomina);
    double it = -1, ims = -1;
    m.CalculaCuotasITIMS(2000.40, 2007, 12, 3, QStringLiteral("zz"), it, ims);
    EXPECT_EQ(it, 0);
    EXPECT_EQ(ims, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    it = ims = -1;
    m.CalculaCuotasITIMS(2000.40, 2006, 12, 3, QString(), it, ims);
    EXPECT_EQ(it, 0);
    EXPECT_EQ(ims, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe el  epigrafe  12-3 para el Operario: 7")});
}
