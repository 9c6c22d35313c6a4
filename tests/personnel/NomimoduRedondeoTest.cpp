// The payslip rounding and the look-ups of contracts, leaves and payslips.
#include "NominasPrueba.h"

#include "platform/db/Field.h"

// The result depends on two parameters, the payroll month and the euro changeover date. Cents are
// kept only when the month begins after the changeover: with 31 December 2001, January 2002 turns
// 1234.565 into 1234.57, while with 1 January 2002 it gives 1235. A changeover date of 0 also
// gives whole units. Negative amounts mirror the positive ones, so a half moves away from zero.
TEST_F(Nominas, RedondeoNominaSegunElCambioDeEuroYElMesDeNomina)
{
    struct Caso
    {
        int ano, mes;
        TDateTime cambio;
        double valor, esperado;
    };
    // The pair around 2.4999999 pins the added constant: 2.4999999 + 0.5000001 reaches 3 and
    // truncates to 3, while 2.49999985 + 0.5000001 = 2.99999995 truncates to 2. With a plain 0.5
    // the first would give 2 as well. For -181.5 the constant is subtracted, which gives
    // -182.0000001 and so -182.
    const Caso casos[] = {
        {2002, 1, D(2001, 12, 31), 1234.565, 1234.57},
        {2002, 1, D(2002, 1, 1), 1234.565, 1235},
        {2002, 1, 0, 1234.565, 1235},
        {2002, 1, D(2001, 12, 31), -1234.565, -1234.57},
        {2024, 3, D(2001, 12, 31), 100.505, 100.51},
        // Whole units: 0.5000001, not 0.5, is added before the truncation.
        {2002, 1, 0, 2.4999999, 3},
        {2002, 1, 0, 2.49999985, 2},
        {2002, 1, 0, -181.5, -182},
        // No valid payroll month: whole units.
        {2024, 13, D(2001, 12, 31), 100.5, 101},
        {0, 0, D(2001, 12, 31), 12.5, 13},
    };
    TMDNominas &m = Crear();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + "/" + std::to_string(c.mes) + " " + std::to_string(c.valor));
        // The module is created once before the loop, so each case also relies on RedondeoNomina
        // seeing parameters that change after its creation.
        Parametros(c.ano, c.mes, c.cambio);
        EXPECT_DOUBLE_EQ(m.RedondeoNomina(c.valor), c.esperado);
    }
}

TEST_F(Nominas, SinParametrosRedondeaAUnidades)
{
    TMDNominas &m = Crear();
    EXPECT_DOUBLE_EQ(m.RedondeoNomina(100.50), 101);
    EXPECT_DOUBLE_EQ(m.RedondeoNomina(-100.49), -100);
}

// This rounding differs from RedondeoNomina at the half and below zero: 100.50 gives 100 here and
// 101 there, and -3.9 loses its fraction and gives -3. It is static, so it needs no module,
// payslip or parameters.
TEST_F(Nominas, RedondeoUnidadDeEuro)
{
    const std::pair<double, double> casos[] = {{2.5, 2}, {2.51, 3}, {12.5, 12}, {-3.9, -3}, {-2.7, -2}, {0, 0}, {100.50, 100}};
    for (const auto &[valor, esperado] : casos) EXPECT_DOUBLE_EQ(TMDNominas::RedondeoUnidadDeEuro(valor), esperado) << valor;
}

TEST_F(Nominas, TipoContratoLoDejaEnSuFilaOAvisaYEsIndefinido)
{
    Ejecutar(QStringLiteral("INSERT INTO CONTRATO (Codigo, TipoContrato, IntervieneCC) VALUES (4, 'Aprendizaje', 'SI')"));
    // TipoContrato receives only the contract code. The operator 7 named in its warning comes from
    // this payslip.
    Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes, TipoNomina) VALUES (7, 2024, 3, '1')"));
    TMDNominas &m = Crear();
    EXPECT_EQ(m.TipoContrato(4), QStringLiteral("Aprendizaje"));
    // The dataset must be left on the contract found, because callers can read its other columns
    // straight after the look-up.
    EXPECT_EQ(m.Contrato->FieldByName(QStringLiteral("IntervieneCC"))->AsString(), QStringLiteral("SI"));
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(m.TipoContrato(9), QStringLiteral("Indefinido"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe el contrato 9 para el Operario: 7")});
}

// The months are an inclusive range within one year, so 3 to 3 finds the March payslip. Operator 8
// has only settlements, of two kinds, and so does not count as employed. Month 13 and year 0 give
// false without a dialog.
TEST_F(Nominas, EstaDeAltaEnPeriodoSinContarFiniquitos)
{
    Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes, TipoNomina) VALUES (7, 2024, 3, '1')"));
    Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes, TipoNomina) VALUES (8, 2024, 3, 'Finiquito')"));
    Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes, TipoNomina) VALUES (8, 2024, 4, 'FiniquitoV')"));
    TMDNominas &m = Crear();
    struct Caso
    {
        int operario, ano, desde, hasta;
        bool esperado;
    };
    const Caso casos[] = {
        {7, 2024, 1, 3, true}, {7, 2024, 3, 3, true}, {7, 2024, 4, 12, false}, {7, 2023, 1, 12, false},
        {8, 2024, 1, 12, false}, {9, 2024, 1, 12, false}, {7, 2024, 13, 13, false}, {7, 0, 0, 0, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(m.EstaDeAltaEnPeriodo(c.operario, c.ano, c.desde, c.hasta), c.esperado)
            << c.operario << " " << c.ano << " " << c.desde << "-" << c.hasta;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The row put in the replaced table matches the operator, year and months asked for, so a true
// result could only come from treating the failed statement as a payslip found. The module is
// created first, against the normal schema.
TEST_F(Nominas, EstaDeAltaEnPeriodoNoTomaUnErrorPorUnaNomina)
{
    TMDNominas &m = Crear();
    // A NOMINA without the payslip kind: the statement fails.
    Ejecutar(QStringLiteral("DROP TABLE NOMINA"));
    Ejecutar(QStringLiteral("CREATE TABLE NOMINA (CodigoOperario SMALLINT, Ano SMALLINT, Mes SMALLINT)"));
    Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes) VALUES (7, 2024, 3)"));
    EXPECT_FALSE(m.EstaDeAltaEnPeriodo(7, 2024, 1, 12));
    ASSERT_FALSE(dialogos.isEmpty()); // the core data module reported the error
}

// An end date of 0 marks a leave still open. The quote in the first code checks that it survives
// being placed in a statement, and "acc" finding nothing shows that codes are compared by case.
TEST_F(Nominas, FechaInicioBajaDelMes)
{
    Baja(7, D(2024, 2, 10), 0, QStringLiteral("Enf. O'Neil"));
    Baja(7, D(2024, 3, 1), D(2024, 3, 20), QStringLiteral("ACC"));
    Baja(7, D(2024, 4, 15), D(2024, 4, 18), QStringLiteral("ACC"));
    Baja(8, D(2024, 4, 2), 0, QStringLiteral("ACC"));
    TMDNominas &m = Crear();
    struct Caso
    {
        int operario, ano, mes;
        const char *codigo;
        TDateTime esperado;
    };
    const Caso casos[] = {
        // Open since an earlier month: that start.
        {7, 2024, 4, "Enf. O'Neil", D(2024, 2, 10)},
        {7, 2024, 2, "Enf. O'Neil", D(2024, 2, 10)},
        {7, 2024, 1, "Enf. O'Neil", 0},
        // Ended before the month: none; begun in the month: its start.
        {7, 2024, 4, "ACC", D(2024, 4, 15)},
        {7, 2024, 5, "ACC", 0},
        {7, 2024, 3, "ACC", D(2024, 3, 1)},
        {7, 2024, 4, "acc", 0},
        {9, 2024, 4, "ACC", 0},
        {7, 2024, 13, "ACC", 0},
        {7, 0, 4, "ACC", 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(m.FechaInicioBaja(c.operario, c.ano, c.mes, QString::fromUtf8(c.codigo)), c.esperado)
            << c.operario << " " << c.ano << "/" << c.mes << " " << c.codigo;
    // Baja stays on the operator.
    EXPECT_EQ(m.FechaInicioBaja(7, 2024, 4, QStringLiteral("ACC")), D(2024, 4, 15));
    EXPECT_EQ(m.Baja->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger(), 7);
    // Operator 8 also has a leave in the table, so moving to the last row and still reading 7
    // shows that the dataset is limited to the operator asked for.
    m.Baja->Last();
    EXPECT_EQ(m.Baja->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger(), 7);
}

// The period is passed as month and year of its start, then month and year of its end, and the
// last argument is the contract's start date, where 0 takes any contract. January to March gives
// 100.50 + 50.25 + 12.5 + 7.25 = 170.5; limited to the contract of 1 January 2024 it loses the
// 7.25 and gives 163.25.
TEST_F(Nominas, CalculoProrrateadaSumaLasNominasDelContratoNoFiniquitado)
{
    const auto nomina = [this](int ano, int mes, const char *tipo, TDateTime contrato, double prorrata) {
        // The call of arg with two values fills the two lowest markers left, %3 and %4, in one
        // pass, so the amount must come last to land in %5.
        Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes, TipoNomina, FechaInicioContrato, ProrrataPE) "
                                "VALUES (7, %1, %2, '%3', %4, %5)")
                     .arg(ano)
                     .arg(mes)
                     .arg(QLatin1String(tipo), nominas::LiteralFecha(contrato))
                     .arg(prorrata));
    };
    nomina(2024, 1, "1", D(2024, 1, 1), 100.50);
    nomina(2024, 2, "1", D(2024, 1, 1), 50.25);
    nomina(2024, 3, "1", D(2024, 1, 1), 12.5);
    nomina(2024, 1, "2", D(2023, 6, 1), 7.25);
    // April lies just after the period, and its 1000 would stand out in the sum if the upper limit
    // failed.
    nomina(2024, 4, "1", D(2024, 1, 1), 1000);
    TMDNominas &m = Crear();
    EXPECT_DOUBLE_EQ(m.CalculoProrrateada(7, 1, 2024, 3, 2024, 0), 170.5);
    EXPECT_DOUBLE_EQ(m.CalculoProrrateada(7, 1, 2024, 3, 2024, D(2024, 1, 1)), 163.25);
    EXPECT_DOUBLE_EQ(m.CalculoProrrateada(8, 1, 2024, 3, 2024, 0), 0);
    EXPECT_DOUBLE_EQ(m.CalculoProrrateada(7, 13, 2024, 13, 2024, 0), 0);
    EXPECT_DOUBLE_EQ(m.CalculoProrrateada(7, 0, 0, 0, 0, 0), 0);
    // The earlier contract settled in another period: its payslip no longer counts.
    nomina(2023, 12, "Finiquito", D(2023, 6, 1), 0);
    // The settlement is dated December 2023, outside the period, yet it removes the 7.25 of the
    // contract begun on 1 June 2023, since both rows share that start date.
    EXPECT_DOUBLE_EQ(m.CalculoProrrateada(7, 1, 2024, 3, 2024, 0), 163.25);
    EXPECT_EQ(m.Nomina->IndexName(), QStringLiteral("Clave1"));
    m.Nomina->Last();
    EXPECT_EQ(m.Nomina->FieldByName(QStringLiteral("Mes"))->AsInteger(), 4); // no range left
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// With the silent level set, warnings are appended to MensajeProceso, each preceded by a line
// break, instead of opening a dialog. There is no payslip here, so the first message ends without
// an operator, while the second takes 7 from the argument. The return values are those of a
// missing contract: "Indefinido" and 0 days.
TEST_F(Nominas, EnSilencioLosAvisosVanAlMensajeDelProceso)
{
    TMDNominas &m = Crear();
    nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
    nucleo->MensajeProceso.clear();
    EXPECT_EQ(m.TipoContrato(9), QStringLiteral("Indefinido"));
    EXPECT_EQ(m.DiasADevengar(QStringLiteral("Naturales"), QStringLiteral("Mensual"), 7, 1, 2024, 3), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(nucleo->MensajeProceso, QStringLiteral("\r\n¡No existe el contrato 9 para el Operario: \r\n¡ No existe Contrato para este Operario..7!"));
    nucleo->GradoSilencioProceso.clear();
}
