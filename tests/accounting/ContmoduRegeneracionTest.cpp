// The regeneration of account balances: the missing balance and budget rows of a year, and the
// balances of the last-level accounts and of their groups recomputed from the items, all or
// nothing.
#include "ContabilidadMotoresPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/DateTime.h"

namespace {

// Checks that RegenerarSaldosCuentas rebuilds SALDO from APUNTE and that CrearSaldosInexistentes
// adds missing rows to SALDO and PRESPUES, on SQLite and PostgreSQL. SetUp creates a small tree of
// accounts; Contabilizar posts items that also update the balances, and SaldosTodos reads those
// back as text. The cases then falsify the items or balances, regenerate and compare. The last two
// remake a table with a CHECK constraint, to force a failure halfway and see that nothing stays
// changed.
class Regeneracion : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"),
                     QStringLiteral("SALDO"), QStringLiteral("PRESPUES")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        MonedaConDosDecimales();
        // With ten digits, codes such as 4300000001 are last-level accounts, while 4, 43 and 430
        // are groups over them. Group 5 has no account below it on purpose.
        Parametros(QStringLiteral("DigitosCuentas = 10"));
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('4'), ('43'), ('430'), ('4300000001'), ('4300000002'), "
                                "('5'), ('7'), ('7000000001')"));
    }

    // Items posted with their balances: March and May of 2025.
    void Contabilizar()
    {
        const TDateTime marzo = EncodeDate(2025, 3, 15), mayo = EncodeDate(2025, 5, 2);
        // The assertions return only from Contabilizar, so a caller has to ask HasFatalFailure
        // before it goes on.
        ASSERT_EQ(MDContabilidad->AgregarAsiento(2025, 10, marzo, 1, QStringLiteral("Normal")), 10);
        const auto apunte = [&](TDateTime fecha, const char *cuenta, double debe, double haber) {
            return MDContabilidad->AgregarApunte(2025, 10, 0, fecha, 1, QStringLiteral("Normal"), QLatin1String(cuenta), 1,
                                                 QStringLiteral("x"), QString(), QString(), debe, haber, QString(), QString(), 0);
        };
        // Debits of 100.5 + 12.5 + 2.5 equal the credit of 115.5. The May item sits in the same
        // entry but goes into period 5, which lets the cases tell periods apart.
        ASSERT_NE(apunte(marzo, "4300000001", 100.5, 0), 0);
        ASSERT_NE(apunte(marzo, "4300000002", 12.5, 0), 0);
        ASSERT_NE(apunte(mayo, "4300000002", 2.5, 0), 0);
        ASSERT_NE(apunte(marzo, "7000000001", 0, 115.5), 0);
    }

    QStringList SaldosTodos()
    {
        // Columns 3 and 5 hold March and May, and 13 the total of the year. Fields are joined with
        // a bar and decimals shown with a comma, hence texts like 100,5.
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoCuenta, SaldoD3, SaldoH3, SaldoD5, SaldoD13, SaldoH13 FROM SALDO "
                                                      "WHERE Ejercicio = 2025 ORDER BY CodigoCuenta"));
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, Regeneracion, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Regeneracion, FilasQueFaltan)
{
    // Account 43 already has its row for 2025, which must keep its 12.5; the row of 2024 must not
    // pass for one of 2025.
    Ejecutar(QStringLiteral("INSERT INTO SALDO (CodigoCuenta, Ejercicio, SaldoD1) VALUES ('43', 2025, 12.5), ('43', 2024, 1)"));
    // A code with a quote breaks any statement that inserts it without doubling the quote.
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('O''N')"));
    EXPECT_TRUE(MDContabilidad->CrearSaldosInexistentes(2025));
    // Eight accounts from SetUp and O'N make nine, one row for each in both tables.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SALDO WHERE Ejercicio = 2025")), "9");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PRESPUES WHERE Ejercicio = 2025")), "9");
    EXPECT_EQ(Valor(QStringLiteral("SELECT SaldoD1 FROM SALDO WHERE Ejercicio = 2025 AND CodigoCuenta = '43'")), "12,5");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SALDO WHERE CodigoCuenta = 'O''N'")), "1");
    // Nothing missing: nothing to run, true.
    EXPECT_TRUE(MDContabilidad->CrearSaldosInexistentes(2025));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SALDO WHERE Ejercicio = 2025")), "9");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(Regeneracion, TodoVuelveACuadrarConLosApuntes)
{
    Contabilizar();
    if (HasFatalFailure()) return;
    // A group without last-level accounts keeps what it has.
    Ejecutar(QStringLiteral("INSERT INTO SALDO (CodigoCuenta, Ejercicio, SaldoD3, SaldoD13) VALUES ('5', 2025, 7.25, 7.25)"));
    // Taken before the item is deleted, so the comparison at the end proves that the regeneration
    // changed the balances.
    const QStringList antes = SaldosTodos();
    // An item deleted directly in the table: the balances no longer agree.
    Ejecutar(QStringLiteral("DELETE FROM APUNTE WHERE CodigoCuenta = '4300000002' AND ImporteDebe = 12.5"));
    EXPECT_TRUE(MDContabilidad->RegenerarSaldosCuentas(2025, QStringLiteral("Todo")));
    // Account 4300000002 loses its 12.5 of March and keeps 2.5 of May, so its groups total 100.5 +
    // 2.5 = 103. Group 5 keeps 7.25.
    EXPECT_EQ(SaldosTodos(), QStringList({"4|100,5|0|2,5|103|0", "43|100,5|0|2,5|103|0", "430|100,5|0|2,5|103|0",
                                          "4300000001|100,5|0|0|100,5|0", "4300000002|0|0|2,5|2,5|0", "5|7,25|0|0|7,25|0",
                                          "7|0|115,5|0|0|115,5", "7000000001|0|115,5|0|0|115,5"}));
    EXPECT_NE(SaldosTodos(), antes);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(Regeneracion, UnaCuentaYSusGrupos)
{
    Contabilizar();
    if (HasFatalFailure()) return;
    // Wrong figures everywhere; only 4300000001 and its groups are recomputed.
    Ejecutar(QStringLiteral("UPDATE SALDO SET SaldoD3 = 999, SaldoD13 = 999"));
    EXPECT_TRUE(MDContabilidad->RegenerarSaldosCuentas(2025, QStringLiteral("4300000001")));
    // Groups are summed from the balances of their accounts, not from the items: group 4 gets
    // 100.5 + 999 = 1099.5, taking in the wrong figure of 4300000002. Group 7 is not above the
    // account asked for and keeps its 999.
    EXPECT_EQ(SaldosTodos(), QStringList({"4|1099,5|0|2,5|1099,5|0", "43|1099,5|0|2,5|1099,5|0", "430|1099,5|0|2,5|1099,5|0",
                                          "4300000001|100,5|0|0|100,5|0", "4300000002|999|0|2,5|999|0", "7|999|115,5|0|999|115,5",
                                          "7000000001|999|115,5|0|999|115,5"}));
    // A list of codes, one of them quoted.
    EXPECT_TRUE(MDContabilidad->RegenerarSaldosCuentas(2025, QStringLiteral("4300000002,7000000001,O'N")));
    // With both accounts right, the groups reach 100.5 + 12.5 = 113 in March and 115.5 with May.
    // The code O'N has no account: it adds no row and does not stop the others.
    EXPECT_EQ(SaldosTodos(), QStringList({"4|113|0|2,5|115,5|0", "43|113|0|2,5|115,5|0", "430|113|0|2,5|115,5|0",
                                          "4300000001|100,5|0|0|100,5|0", "4300000002|12,5|0|2,5|15|0", "7|0|115,5|0|0|115,5",
                                          "7000000001|0|115,5|0|0|115,5"}));
}

// The group update refused: the accounts' update goes back too, SALDO stays as it was.
TEST_P(Regeneracion, UnFalloDejaLosSaldosComoEstaban)
{
    QString columnas;
    // Builds the debit and credit columns of the 13 periods, as the table is made again by hand to
    // carry the constraint.
    for (int p = 1; p <= 13; ++p) columnas += QStringLiteral(", SaldoD%1 FLOAT NULL DEFAULT 0, SaldoH%1 FLOAT NULL DEFAULT 0").arg(p);
    Ejecutar(QStringLiteral("DROP TABLE SALDO"));
    // The limit of 110 lets the accounts through, with 100.5 and 12.5, and refuses group 43, whose
    // sum is 113. The failure therefore comes after the accounts were already updated.
    Ejecutar(QStringLiteral("CREATE TABLE SALDO (CodigoCuenta VARCHAR(10) NOT NULL, Ejercicio INT NOT NULL, SaldoOrigen FLOAT NULL DEFAULT 0")
             + columnas
             + QStringLiteral(", CONSTRAINT CK_SALDO_D13 CHECK (SaldoD13 < 110), CONSTRAINT SALDO_Clave1 PRIMARY KEY (CodigoCuenta, Ejercicio))"));
    Ejecutar(QStringLiteral("INSERT INTO SALDO (CodigoCuenta, Ejercicio, SaldoD13) VALUES ('43', 2025, 1.5), ('4300000001', 2025, 2.5), "
                            "('4300000002', 2025, 3.5)"));
    // Written straight into the table, so the balances do not follow and the regeneration has
    // something to change.
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, CodigoCuenta, ImporteDebe) VALUES "
                            "(2025, 1, 1, '2025-03-01', '4300000001', 100.5), (2025, 1, 2, '2025-03-01', '4300000002', 12.5)"));
    const QStringList antes = Filas(nucleo->Database, QStringLiteral("SELECT CodigoCuenta, SaldoD3, SaldoD13 FROM SALDO ORDER BY 1"));
    EXPECT_FALSE(MDContabilidad->RegenerarSaldosCuentas(2025, QStringLiteral("Todo")));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCuenta, SaldoD3, SaldoD13 FROM SALDO ORDER BY 1")), antes);
    // When the method opens its own transaction, it also closes it and leaves no error mark
    // behind.
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
    // Inside the caller's unit of work the failure marks it.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_FALSE(MDContabilidad->RegenerarSaldosCuentas(2025, QStringLiteral("Todo")));
    // Here the transaction belongs to the caller: the method only sets the mark, and the caller
    // must end the transaction without changes to get the old balances back.
    EXPECT_TRUE(ErrorEnTransaccion);
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCuenta, SaldoD3, SaldoD13 FROM SALDO ORDER BY 1")), antes);
}

// A refused balance row: neither table gets rows.
TEST_P(Regeneracion, UnLoteRechazadoNoDejaFilas)
{
    Ejecutar(QStringLiteral("DROP TABLE PRESPUES"));
    // Only account 5 is refused, yet the rows of the other seven accounts go too, and so do those
    // of SALDO, which has no such constraint.
    Ejecutar(QStringLiteral("CREATE TABLE PRESPUES (CodigoCuenta VARCHAR(10) NOT NULL, Ejercicio INT NOT NULL, "
                            "CONSTRAINT CK_PRESPUES CHECK (CodigoCuenta <> '5'), CONSTRAINT PRESPUES_Clave1 PRIMARY KEY (CodigoCuenta, Ejercicio))"));
    EXPECT_FALSE(MDContabilidad->CrearSaldosInexistentes(2025));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SALDO")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PRESPUES")), "0");
}

} // namespace
