// The rebate lines of a payslip kept within the ceiling of its rebatable contributions, and
// whether a contract's payslips carry a settled extra pay.
#include "ValoresNominaPrueba.h"

namespace {

// A test fixes the ceiling with Preparar100, adds rebate lines by SQL, runs the check through
// Comprobar and reads the stored amounts back with Importe.
class MaximoBonificaciones : public ValoresNomina
{
protected:
    // Payslip "1" of March 2024 whose ceiling is R(434,40 × 23,02 %) = 100,00: no accident base,
    // no overtime, no leave.
    TMDNominas &Preparar100()
    {
        // 434.40 × 0.2302 is 99.99888, which rounds to 100.00. The bases set to zero keep other
        // contributions from raising the ceiling.
        TMDNominas &m = Preparar(QStringLiteral("Indefinido"), Fila({{"BaseTarifa", "434.40"},
                                                                    {"BaseATEP", "0"},
                                                                    {"BaseHEE", "0"},
                                                                    {"BaseHENE", "0"}}));
        double b = 0, r = 0, b126 = 0, r126 = 0;
        m.CalculaBonificacionMaxima(7, 2024, 3, QStringLiteral("1"), QStringLiteral("BonificacionMaxima"), 100, false, b, r, b126, r126);
        // The ceiling comes back in two parts whose sum matters here. Checking it at once keeps a
        // wrong ceiling from looking like a fault in the trimming of the lines.
        EXPECT_NEAR(b + b126, 100, 1e-9);
        return m;
    }

    // A rebate line of an ordinary kind with its amount and leave amounts (SQL texts).
    void Linea(int linea, const char *importe, const char *enfermedad = "0", const char *tipo = "13-Bonificacion Centros Especiales Empleo")
    {
        // The amount and the sickness part are the two components that vary; the rest are written
        // as 0 so that nothing else uses up the ceiling.
        LineaBonificacion(linea, tipo, "", "0",
                          Columnas{{QStringLiteral("Importe"), QString::fromLatin1(importe)},
                                   {QStringLiteral("BonificacionEnfermedad"), QString::fromLatin1(enfermedad)},
                                   {QStringLiteral("BonificacionAccidente"), QStringLiteral("0")},
                                   {QStringLiteral("BonificacionMaternidad"), QStringLiteral("0")},
                                   {QStringLiteral("BonificacionMaternidadPar"), QStringLiteral("0")},
                                   {QStringLiteral("BonificacionRegulacion"), QStringLiteral("0")}});
    }

    static double Importe(int linea, const char *campo = "Importe")
    {
        return nominas::Numero(QStringLiteral("SELECT %1 FROM LBONIFIC WHERE Linea = %2").arg(QLatin1String(campo)).arg(linea));
    }

    static void Comprobar(TMDNominas &m)
    {
        // The lines were inserted behind the dataset's back, so LBonificacion must be read again
        // before the check walks through it.
        Nominas::Releer(m.LBonificacion);
        m.ComprobarMaximoBonificacionesNuevo(7, 2024, 3, QStringLiteral("1"));
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, MaximoBonificaciones, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(MaximoBonificaciones, LineasDentroDelMaximoQuedanIntactas)
{
    TMDNominas &m = Preparar100();
    Linea(1, "30.25", "20.5");
    Linea(2, "49.25");
    // 30.25 + 20.5 + 49.25 is exactly 100. Reaching the ceiling is allowed; going over it is what
    // leads to a cut.
    Comprobar(m);
    EXPECT_NEAR(Importe(1), 30.25, 1e-9);
    EXPECT_NEAR(Importe(1, "BonificacionEnfermedad"), 20.5, 1e-9);
    EXPECT_NEAR(Importe(2), 49.25, 1e-9);
}

TEST_P(MaximoBonificaciones, ElPrimerComponenteQueExcedeSeRecortaYLaComprobacionTermina)
{
    TMDNominas &m = Preparar100();
    Linea(1, "60", "30");
    Linea(2, "40", "5.5");
    Linea(3, "12.5");
    Comprobar(m);
    EXPECT_NEAR(Importe(1), 60, 1e-9);
    EXPECT_NEAR(Importe(1, "BonificacionEnfermedad"), 30, 1e-9);
    EXPECT_NEAR(Importe(2), 10, 1e-9);
    // The check ended: the later components and lines keep their amounts.
    EXPECT_NEAR(Importe(2, "BonificacionEnfermedad"), 5.5, 1e-9);
    EXPECT_NEAR(Importe(3), 12.5, 1e-9);
}

TEST_P(MaximoBonificaciones, ConElMaximoYaAlcanzadoElSiguienteComponenteEsCero)
{
    TMDNominas &m = Preparar100();
    Linea(1, "60.5", "39.5");
    Linea(2, "0", "2.5");
    Comprobar(m);
    EXPECT_NEAR(Importe(1), 60.5, 1e-9);
    EXPECT_NEAR(Importe(1, "BonificacionEnfermedad"), 39.5, 1e-9);
    // A zero component fits; the next positive one is cut to nothing.
    EXPECT_EQ(Importe(2), 0);
    EXPECT_EQ(Importe(2, "BonificacionEnfermedad"), 0);
}

TEST_P(MaximoBonificaciones, LasTresClasesExcluidasNiCuentanNiSeRecortan)
{
    TMDNominas &m = Preparar100();
    Linea(1, "500.5", "12.5", "28-Bonificaciones por Exped.Regulacion Empleo");
    Linea(2, "300.25", "0", "10-Bonificacion Formacion Teorica Presencial");
    Linea(3, "200.75", "0", "11-Bonificacion Formacion Teorica a Distancia");
    Linea(4, "99.5");
    Linea(5, "0.75");
    Comprobar(m);
    EXPECT_NEAR(Importe(1), 500.5, 1e-9);
    EXPECT_NEAR(Importe(1, "BonificacionEnfermedad"), 12.5, 1e-9);
    EXPECT_NEAR(Importe(2), 300.25, 1e-9);
    EXPECT_NEAR(Importe(3), 200.75, 1e-9);
    EXPECT_NEAR(Importe(4), 99.5, 1e-9);
    EXPECT_NEAR(Importe(5), 0.5, 1e-9);
}

TEST_P(MaximoBonificaciones, UnComponenteVacioCuentaCeroYSoloSeEscribeSiSeRecorta)
{
    TMDNominas &m = Preparar100();
    Linea(1, "NULL", "120.5");
    Linea(2, "NULL", "NULL");
    Comprobar(m);
    EXPECT_NEAR(Importe(1, "BonificacionEnfermedad"), 100, 1e-9);
    // The line cut is written whole, its empty amount as 0; the line untouched stays empty.
    EXPECT_EQ(nominas::Valor(QStringLiteral("SELECT Importe FROM LBONIFIC WHERE Linea = 1")), QStringLiteral("0"));
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC WHERE Importe IS NULL")), 1);
    EXPECT_EQ(nominas::Entero(QStringLiteral("SELECT COUNT(*) FROM LBONIFIC WHERE BonificacionEnfermedad IS NULL AND Linea = 2")), 1);
    EXPECT_NEAR(Importe(1, "BonificacionEnfermedad"), 100, 1e-9);
}

TEST_P(MaximoBonificaciones, SinNominaNadaCambia)
{
    TMDNominas &m = Preparar100();
    Linea(1, "150.5");
    // The payslip changes its kind while the rebate line stays under "1", so the check finds no
    // payslip for it and must leave the 150.5 alone, though it is over 100.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET TipoNomina = 'O''2'"));
    Nominas::Releer(m.Nomina);
    Comprobar(m);
    EXPECT_NEAR(Importe(1), 150.5, 1e-9);
    // A payslip kind with a quote reaches the statements doubled.
    Ejecutar(QStringLiteral("UPDATE LBONIFIC SET TipoNomina = 'O''2'"));
    Nominas::Releer(m.LBonificacion);
    m.ComprobarMaximoBonificacionesNuevo(7, 2024, 3, QStringLiteral("O'2"));
    EXPECT_NEAR(Importe(1), 100, 1e-9);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(MaximoBonificaciones, ContratoFiniquitadoParaPagaExtra)
{
    TMDNominas &m = Preparar(QStringLiteral("Indefinido"), Fila({{"FechaInicioContrato", "'2020-01-01'"}}));
    Nomina(Fila({{"FechaInicioContrato", "'2020-01-01'"}}), QStringLiteral("Atrasos"));
    // The concept number doubles as the line number, so a second line with concept 111 on the same
    // payslip would repeat the key. That is why the line is added below as 113 and then changed to
    // 111.
    const auto linea = [this](const char *tipo, int concepto, const char *importe) {
        Insertar(QStringLiteral("LNOMINA"), Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                                    {QStringLiteral("Ano"), QStringLiteral("2024")},
                                                    {QStringLiteral("Mes"), QStringLiteral("3")},
                                                    {QStringLiteral("TipoNomina"), nominas::Literal(QString::fromLatin1(tipo))},
                                                    {QStringLiteral("Linea"), QString::number(concepto)},
                                                    {QStringLiteral("NumeroConcepto"), QString::number(concepto)},
                                                    {QStringLiteral("Importe"), QString::fromLatin1(importe)}});
    };
    linea("Atrasos", 111, "250.75");
    linea("1", 111, "0");
    linea("1", 112, "181.50");
    // None of the three lines counts: the first is on an arrears payslip, the second has a zero
    // amount and the third belongs to another concept.
    EXPECT_FALSE(m.ContratoFiniquitadoParaPagaExtra(7, D(2020, 1, 1)));
    linea("1", 113, "-12.5");
    Ejecutar(QStringLiteral("UPDATE LNOMINA SET NumeroConcepto = 111 WHERE Linea = 113"));
    // A negative amount is enough: what counts is that concept 111 is not zero, not that it is
    // positive.
    EXPECT_TRUE(m.ContratoFiniquitadoParaPagaExtra(7, D(2020, 1, 1)));
    // The start date must match to the day; one day later is another contract.
    EXPECT_FALSE(m.ContratoFiniquitadoParaPagaExtra(7, D(2020, 1, 2)));
    EXPECT_FALSE(m.ContratoFiniquitadoParaPagaExtra(8, D(2020, 1, 1)));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
