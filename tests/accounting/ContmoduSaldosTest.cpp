// Account balances and budgets: totals over months from the balance rows with the carry-forward
// of years without an opening entry, totals over dates from the items with entry types and
// destination ranges, budgets per account and per cost-centre range, the consolidation of
// several companies, the list of accounts of a range, a group's budget rebuilt and the missing
// groups of an account created.
#include "ContabilidadMotoresPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/DateTime.h"

#include <QLineEdit>

namespace {

// Runs the balance and budget routines of MDContabilidad against real tables, once on SQLite and
// once on PostgreSQL. Each case inserts its own rows with Ejecutar or Apunte, sets the parameters
// that matter and compares the totals as text through Totales. Apart from the tables, the cases
// share the parameter row and the list EmpresasAConsolidar, so SetUp and TearDown bring both back
// to a known state.
class Saldos : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function, not this one.
        // Without the return, the tables would be created without a usable engine.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"),
                     QStringLiteral("SALDO"), QStringLiteral("PRESPUES"), QStringLiteral("PRESCOST")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        MonedaConDosDecimales();
        // Full accounts have ten digits, so 5720000001 is an account and shorter codes such as 43
        // or 70000 are groups of accounts.
        Parametros(QStringLiteral("DigitosCuentas = 10"));
    }
    void TearDown() override
    {
        // The list lives outside the fixture and would carry the companies of one case into the
        // next one, where the consolidated totals expect it empty. GoogleTest calls TearDown after
        // a skipped SetUp too.
        EmpresasAConsolidar.Clear();
        ContabilidadMotores::TearDown();
    }

    // An item of entry 1 of the year, its type, account, date, amounts and destinations.
    void Apunte(int numero, const char *tipo, const char *cuenta, const char *fecha, double debe, double haber,
                const char *destino = "", const char *destino2 = "")
    {
        // Ejercicio is 2025 whatever the date, so a row dated 2026 or 2024 still belongs to year
        // 2025 by its column. Each arg call fills the lowest numbers left: %1, then %2 to %4, %5,
        // %6, and %7 with %8. The texts go in unescaped, so a quote in them would end the SQL
        // literal early.
        Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Tipo, CodigoCuenta, Fecha, ImporteDebe, "
                                "ImporteHaber, Destino, Destino2) VALUES (2025, 1, %1, '%2', '%3', '%4', %5, %6, '%7', '%8')")
                     .arg(numero)
                     .arg(QLatin1String(tipo), QLatin1String(cuenta), QLatin1String(fecha))
                     .arg(debe, 0, 'f', 2)
                     .arg(haber, 0, 'f', 2)
                     .arg(QLatin1String(destino), QLatin1String(destino2)));
    }

    QString Totales(std::function<void(double &, double &)> calcular)
    {
        // Starting at -1 makes an expected 0.00 meaningful: it shows that the routine wrote both
        // results and did not just leave them alone.
        double d = -1, h = -1;
        calcular(d, h);
        return QString::number(d, 'f', 2) + u'|' + QString::number(h, 'f', 2);
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, Saldos, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Saldos, MesesConElArrastreDeLosEjerciciosSinApertura)
{
    // Both accounts get identical rows, so a difference between their totals can come just from
    // the kind of account the code stands for.
    for (const char *c : {"5720000001", "7000000001"}) {
        // Columns 1 to 12 are the months and 13 the year's total. For 2024 the debit is 600.25 +
        // 400.25 = 1000.50 and the credit 400.25, a net debit of 600.25. That net makes the first
        // total 12.50 + 2.50 + 600.25 = 615.25.
        Ejecutar(QStringLiteral("INSERT INTO SALDO (CodigoCuenta, Ejercicio, SaldoD2, SaldoD11, SaldoH5, SaldoD13, SaldoH13) "
                                "VALUES ('%1', 2024, 600.25, 400.25, 400.25, 1000.5, 400.25)").arg(QLatin1String(c)));
        Ejecutar(QStringLiteral("INSERT INTO SALDO (CodigoCuenta, Ejercicio, SaldoD1, SaldoD2, SaldoH3, SaldoD4) "
                                "VALUES ('%1', 2025, 12.5, 2.5, 100.5, 7)").arg(QLatin1String(c)));
    }
    const auto meses = [this](const char *cuenta, int desde, int hasta, bool debe, bool haber, const char *opciones = "") {
        return Totales([&](double &d, double &h) {
            MDContabilidad->CalculaSaldosCuenta(QLatin1String(cuenta), 2025, desde, hasta, debe, haber, d, h, QLatin1String(opciones));
        });
    };
    // The balance-sheet account takes the net debit of 2024 (1000,50 - 400,25).
    EXPECT_EQ(meses("5720000001", 1, 3, true, true), "615.25|100.50");
    // The side not asked for comes back as zero, and the carry-forward, being a debit, goes with
    // it.
    EXPECT_EQ(meses("5720000001", 1, 3, false, true), "0.00|100.50");
    // The carry-forward counts as part of month 1. A range from month 2 leaves it out, and the
    // debit is 2.50 + 7.00 = 9.50.
    EXPECT_EQ(meses("5720000001", 2, 4, true, true), "9.50|100.50");
    // An income account: no carry-forward.
    EXPECT_EQ(meses("7000000001", 1, 3, true, true), "15.00|100.50");
    // A range the wrong way round, an account without row.
    EXPECT_EQ(meses("5720000001", 3, 1, true, true), "0.00|0.00");
    EXPECT_EQ(meses("1000000001", 2, 3, true, true), "0.00|0.00");
    // With an opening entry in 2025 the year stands on its own.
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, Fecha, Tipo) VALUES (2025, 1, '2025-01-01', 'Apertura')"));
    // The 600.25 of 2024 is no longer added, since the opening entry already stands for it: 12.50
    // + 2.50 = 15.00.
    EXPECT_EQ(meses("5720000001", 1, 3, true, true), "15.00|100.50");
    // Calendar months of a year from July: July to September are months 1 to 3.
    Parametros(QStringLiteral("DigitosCuentas = 10, MesInicioEjercicio = 7"));
    // The option turns month 7 into column 1 and month 9 into column 3, so the same rows give the
    // same totals as months 1 to 3 above.
    EXPECT_EQ(meses("7000000001", 7, 9, true, true, "DesdeHastaMesReal"), "15.00|100.50");
}

TEST_P(Saldos, TiposDeAsientoExcluidosOSolos)
{
    Apunte(1, "Normal", "7000000001", "2025-03-01", 0, 100.5);
    Apunte(2, "Regularizacion", "7000000001", "2025-03-02", 0, 12.5);
    Apunte(3, "Cierre", "7000000001", "2025-12-31", 2.5, 0);
    Apunte(4, "Normal", "7000000002", "2025-03-03", 0, 1);
    // This item has Ejercicio 2025 but a date past the range. Its 1000 would show in the totals if
    // the dates were not applied.
    Apunte(5, "Normal", "7000000001", "2026-01-01", 0, 1000);
    const auto dias = [this](const char *cuenta, const char *varios) {
        return Totales([&](double &d, double &h) {
            MDContabilidad->CalculaSaldosCuentaSinVariosPorDia(QLatin1String(cuenta), QString(), QString(), EncodeDate(2025, 1, 1),
                                                               EncodeDate(2025, 12, 31), d, h, QLatin1String(varios));
        });
    };
    EXPECT_EQ(dias("7000000001", ""), "2.50|113.00");
    // A plain list leaves those types out: of the credit of 100.50 + 12.50 = 113.00 the
    // regularisation goes, and of the debit the closing entry's 2.50.
    EXPECT_EQ(dias("7000000001", "Regularizacion;Cierre"), "0.00|100.50");
    // Brackets turn the list round, so that just these types are added: 2.50 of closing and 12.50
    // of regularisation.
    EXPECT_EQ(dias("7000000001", "[Regularizacion;Cierre]"), "2.50|12.50");
    // No item has this type, so nothing is excluded. The quote must reach the query as part of the
    // name without breaking the statement.
    EXPECT_EQ(dias("7000000001", "O'Neil"), "2.50|113.00");
    // A code takes its sub-accounts.
    EXPECT_EQ(dias("70000", ""), "2.50|114.00");
    // An empty code gives zeros. It must not be read as a prefix that fits every account.
    EXPECT_EQ(dias("", ""), "0.00|0.00");
    // By dates, without types.
    EXPECT_EQ(Totales([this](double &d, double &h) {
                  // Both end dates count: the item of 2 March brings the credit to 113.00, while
                  // the closing entry of 31 December stays out.
                  MDContabilidad->CalculaSaldosCuenta(QStringLiteral("7000000001"), EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 2), d, h);
              }),
              "0.00|113.00");
}

TEST_P(Saldos, DestinosEnterosComparadosComoEnteros)
{
    // The first element names std::pair so that the type of the whole list can be deduced. The
    // amounts are multiples of 10.25, 10.25 for destination 9 up to 51.25 for 21, so a total tells
    // which items were taken.
    for (const auto &[n, destino] : {std::pair{1, "9"}, {2, "10"}, {3, "15"}, {4, "20"}, {5, "21"}})
        Apunte(n, "Normal", "7000000001", "2025-03-01", 0, 10.25 * n, destino, "B");
    const auto rango = [this](const char *desde, const char *hasta) {
        return Totales([&](double &d, double &h) {
            MDContabilidad->CalculaSaldosCuentaSinVariosPorDia(QStringLiteral("7000000001"), QLatin1String(desde), QLatin1String(hasta),
                                                               EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31), d, h, QString());
        });
    };
    // The module normally works this type out when it is created. Setting the field directly
    // changes how the range is compared without touching the rows.
    MDContabilidad->TipoCampoDestino = QStringLiteral("ftInteger");
    // 10, 15 and 20: 20,50 + 30,75 + 41,00; 9 is below 10.
    EXPECT_EQ(rango("10", "20"), "0.00|92.25");
    // As numbers the range is reversed and holds nothing.
    EXPECT_EQ(rango("10", "9"), "0.00|0.00");
    // As texts, "9" sorts after "20": from "10" to "9" takes them all.
    MDContabilidad->TipoCampoDestino = QStringLiteral("ftString");
    // The text range gives the same 92.25 here, because both "21" and "9" sort after "20".
    EXPECT_EQ(rango("10", "20"), "0.00|92.25");
    // All five texts lie between "10" and "9", so the total is 10.25 * (1 + 2 + 3 + 4 + 5) =
    // 153.75.
    EXPECT_EQ(rango("10", "9"), "0.00|153.75");
    // The second destination: "A" to "A" leaves all out.
    EXPECT_EQ(rango(",A", ",A"), "0.00|0.00");
    // The part before the comma limits the first destination and is empty here, which sets no
    // limit on it. Every item has "B" as its second destination.
    EXPECT_EQ(rango(",B", ",B"), "0.00|153.75");
}

TEST_P(Saldos, EjercicioQueEmpiezaEnJulio)
{
    Parametros(QStringLiteral("DigitosCuentas = 10, MesInicioEjercicio = 7"));
    // The two items of 1000 lie one day outside the year on either side. Apunte stores Ejercicio
    // 2025 in all four rows, yet year 2024 is asked for and found, so the dates from 1 July 2024
    // to 30 June 2025 decide.
    Apunte(1, "Normal", "7000000001", "2024-06-30", 0, 1000);
    Apunte(2, "Normal", "7000000001", "2024-07-01", 0, 12.5);
    Apunte(3, "Normal", "7000000001", "2025-06-30", 0, 2.5);
    Apunte(4, "Normal", "7000000001", "2025-07-01", 0, 1000);
    EXPECT_EQ(Totales([this](double &d, double &h) {
                  MDContabilidad->CalculaSaldosCuentaSinVarios(QStringLiteral("7000000001"), 2024, 1, 12, d, h, QString());
              }),
              "0.00|15.00");
}

TEST_P(Saldos, PresupuestosPorCuentaYPorCentros)
{
    // The group 62 has a budget row of its own, 100.50 + 12.50 + 2.50 = 115.50. The ones of its
    // sub-account are not added to it.
    Ejecutar(QStringLiteral("INSERT INTO PRESPUES (CodigoCuenta, Ejercicio, Presupuesto1, Presupuesto2, Presupuesto3) VALUES "
                            "('62', 2025, 100.5, 12.5, 2.5), ('6200000001', 2025, 1, 1, 1)"));
    // Centres A to B and months 1 to 2 give 10.25 + 1 + 20.50 + 2 = 33.75 for the accounts under
    // 62. The rows of 1000 differ in one thing each, the centre, the account or the year, and must
    // stay out.
    Ejecutar(QStringLiteral("INSERT INTO PRESCOST (CodigoCentro, CodigoCuenta, Ejercicio, Presupuesto1, Presupuesto2) VALUES "
                            "('A', '6200000001', 2025, 10.25, 1), ('B', '6200000002', 2025, 20.5, 2), "
                            "('C', '6200000001', 2025, 1000, 0), ('A', '6300000001', 2025, 1000, 0), ('A', '6200000001', 2024, 1000, 0)"));
    EXPECT_DOUBLE_EQ(MDContabilidad->PresupuestoCuenta(QStringLiteral("62"), 2025, 1, 3), 115.5);
    EXPECT_DOUBLE_EQ(MDContabilidad->PresupuestoCuenta(QStringLiteral("62"), 2025, 2, 2), 12.5);
    EXPECT_DOUBLE_EQ(MDContabilidad->PresupuestoCuenta(QStringLiteral("62"), QStringLiteral("A"), QStringLiteral("B"), 2025, 1, 2), 33.75);
    EXPECT_DOUBLE_EQ(MDContabilidad->PresupuestoCuenta(QStringLiteral("62'"), 2025, 1, 3), 0);
    // With no companies in EmpresasAConsolidar the consolidated budget is that of the active
    // company.
    EXPECT_DOUBLE_EQ(MDContabilidad->ConsolidaPresupuestoCuenta(QStringLiteral("62"), 2025, 1, 3), 115.5);
}

// Two companies with the same accounts: each account listed once, totals and budgets summed;
// a company without databases is left out; the module's tables stay on the active company.
TEST_P(Saldos, ConsolidacionDeDosEmpresas)
{
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('43', 'Clientes'), ('4300000001', 'Cliente O''Neil'), "
                            "('5720000001', 'Banco')"));
    Apunte(1, "Normal", "4300000001", "2025-03-01", 100.5, 0);
    Ejecutar(QStringLiteral("INSERT INTO PRESPUES (CodigoCuenta, Ejercicio, Presupuesto1) VALUES ('4300000001', 2025, 12.5)"));
    // From here to the return to company 1, Ejecutar, CrearTablas and Apunte work on company 2's
    // database.
    ActivarEmpresa(2);
    CrearTablas({QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"), QStringLiteral("SALDO"),
                 QStringLiteral("PRESPUES")});
    // Account 4300000001 exists in both companies under different titles. The merged list below
    // keeps the one of company 1.
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('4300000001', 'Otro título'), ('4300000002', 'Cliente dos')"));
    Apunte(1, "Normal", "4300000002", "2025-03-05", 2.5, 0);
    Ejecutar(QStringLiteral("INSERT INTO PRESPUES (CodigoCuenta, Ejercicio, Presupuesto1) VALUES ('4300000001', 2025, 2.5)"));
    ActivarEmpresa(1);
    Parametros(QStringLiteral("DigitosCuentas = 10"));

    // The list of companies is still empty, so just the active one is read. The limits compare as
    // texts, which puts 5720000001 after "5" and out of the range. Codes are padded to the ten
    // digits before the title.
    EXPECT_EQ(MDContabilidad->CreaListaCuentasConsolidada(QStringLiteral("4"), QStringLiteral("5"), QString()),
              "43        ;Clientes\r\n4300000001;Cliente O'Neil");
    EmpresasAConsolidar.Add(QStringLiteral("1"));
    EmpresasAConsolidar.Add(QStringLiteral("2"));
    // Company 7 has no databases. The check on dialogos at the end shows that it is passed over
    // without a message.
    EmpresasAConsolidar.Add(QStringLiteral("7"));
    EXPECT_EQ(MDContabilidad->CreaListaCuentasConsolidada(QStringLiteral("4"), QStringLiteral("5"), QString()),
              "43        ;Clientes\r\n4300000001;Cliente O'Neil\r\n4300000002;Cliente dos");
    EXPECT_EQ(MDContabilidad->CreaListaCuentasConsolidada(QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("SinTitulo")),
              "43\r\n4300000001\r\n4300000002");
    // A group is a code shorter than the ten digits, which leaves 43 alone.
    EXPECT_EQ(MDContabilidad->CreaListaCuentasConsolidada(QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("SoloGrupos")),
              "43        ;Clientes");
    // Group 43 takes in 100.50 of account 4300000001 in company 1 and 2.50 of 4300000002 in
    // company 2.
    EXPECT_EQ(Totales([this](double &d, double &h) {
                  MDContabilidad->ConsolidaSaldosCuentaSinVariosPorDia(QStringLiteral("43"), EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31),
                                                                       d, h, QString());
              }),
              "103.00|0.00");
    EXPECT_DOUBLE_EQ(MDContabilidad->ConsolidaPresupuestoCuenta(QStringLiteral("4300000001"), 2025, 1, 1), 15);
    // The active company's own figures afterwards.
    EXPECT_EQ(Totales([this](double &d, double &h) {
                  // A total of 103.00 or 2.50 here would mean that the consolidation had left the
                  // tables on other data than company 1's.
                  MDContabilidad->CalculaSaldosCuentaSinVariosPorDia(QStringLiteral("43"), QString(), QString(), EncodeDate(2025, 3, 1),
                                                                     EncodeDate(2025, 3, 31), d, h, QString());
              }),
              "100.50|0.00");
    EXPECT_DOUBLE_EQ(MDContabilidad->PresupuestoCuenta(QStringLiteral("4300000001"), 2025, 1, 1), 12.5);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(Saldos, PresupuestoDeUnGrupoRehecho)
{
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('62'), ('6200000001'), ('6200000002'), ('620'), ('6300000001')"));
    // Just the full accounts of 2025 under 62 count: 100.50 + 12.50 = 113. The row of subgroup 620
    // is left out, as are the other group and the other year.
    Ejecutar(QStringLiteral("INSERT INTO PRESPUES (CodigoCuenta, Ejercicio, Presupuesto1, Presupuesto13) VALUES "
                            "('6200000001', 2025, 100.5, 100.5), ('6200000002', 2025, 12.5, 12.5), ('620', 2025, 1000, 1000), "
                            "('6300000001', 2025, 1000, 1000), ('6200000001', 2024, 1000, 1000)"));
    Ejecutar(QStringLiteral("INSERT INTO PRESCOST (CodigoCentro, CodigoCuenta, Ejercicio, Presupuesto2) VALUES "
                            "('A', '6200000001', 2025, 2.5), ('B', '6200000001', 2025, 10.25)"));
    // Group 62 has no budget row yet, so this call also has to create it.
    EXPECT_TRUE(MDContabilidad->RegenerarPresupuestosGrupo(QStringLiteral("62"), 2025, QString()));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Presupuesto1, Presupuesto2, Presupuesto13 FROM PRESPUES WHERE CodigoCuenta = '62'")), "113|0|113");
    // The same row is now rebuilt from the cost centres. Month 2 becomes 2.50 + 10.25 = 12.75 and
    // month 1 falls back to 0, so the old figures are replaced and not added to. Column 13 is
    // taken from column 13 of the source rows, which these leave unset, and not from the sum of
    // the months.
    EXPECT_TRUE(MDContabilidad->RegenerarPresupuestosGrupo(QStringLiteral("62"), 2025, QStringLiteral("CCoste")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Presupuesto1, Presupuesto2, Presupuesto13 FROM PRESPUES WHERE CodigoCuenta = '62'")),
              "0|12,75|0");
    // An empty group code is accepted and answered with true.
    EXPECT_TRUE(MDContabilidad->RegenerarPresupuestosGrupo(QString(), 2025, QString()));
}

TEST_P(Saldos, GruposQueFaltanDeUnaCuenta)
{
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, Tipo) VALUES ('4', 'Acreedores y deudores', 'A'), "
                            "('43', 'Clientes', 'A'), ('4300000001', 'Cliente O''Neil', 'D')"));
    // Answers the question in the user's place and has to be set before the call that opens it.
    // The title holds a quote and brackets, which must be stored as typed.
    responder = [](TfGENEMENS &f) {
        if (f.EditRespuesta) f.EditRespuesta->setText(QStringLiteral("Clientes (euros) d'O"));
        return int(TfGENEMENS::mrOk);
    };
    MDContabilidad->AltaGruposPorDefecto(QStringLiteral("4300000001"));
    // An assertion that stops the case, because the next line reads dialogos[0].
    ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("P|Introduzca el Título del Grupo 430"))) << dialogos[0].toStdString();
    // The new group takes type D, as the account has, although the groups 4 and 43 above it have
    // A.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Titulo, Tipo FROM CUENTA WHERE Codigo = '430'")), "Clientes (euros) d'O|D");
    // Three accounts plus 430. Longer prefixes such as 4300 are not created, although they are
    // missing as well.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CUENTA")), "4");
    // An account that does not exist: nothing asked.
    dialogos.clear();
    MDContabilidad->AltaGruposPorDefecto(QStringLiteral("6000000001"));
    EXPECT_TRUE(dialogos.isEmpty());
}

} // namespace
