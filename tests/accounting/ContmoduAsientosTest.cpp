// Journal entries of the accounting data module: the fiscal year of a date, entry numbers by
// journal, headers that move past a taken number, items with their balances, deletion and the
// balance check.
#include "ContabilidadMotoresPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "platform/rtl/DateTime.h"

#include <algorithm>

namespace {

// Fixture for the cases that run on a single engine; those that must hold on both derive from
// ContabilidadMotores further down.
class Asientos : public Contabilidad
{
protected:
    void SetUp() override
    {
        Contabilidad::SetUp();
        // The base's SetUp can skip or fail without stopping this one, so the state is checked
        // before any table is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"),
                     QStringLiteral("SALDO")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("1"));
    }
};

TEST_F(Asientos, EjercicioDeUnaFechaSegunElMesDeInicio)
{
    struct Caso
    {
        // First month of the fiscal year, then the date, then the year expected for it.
        int mesInicio, anio, mes, dia, ejercicio;
    };
    // With a start in July, 15 March 2025 still belongs to 2024, while 1 July 2025 opens 2025. A
    // start month of 0 behaves like January.
    const Caso casos[] = {{0, 2025, 3, 15, 2025}, {1, 2024, 12, 31, 2024}, {7, 2025, 3, 15, 2024}, {7, 2025, 7, 1, 2025}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.mesInicio << " " << c.anio << "-" << c.mes);
        Parametros(QStringLiteral("MesInicioEjercicio = %1").arg(c.mesInicio));
        // The half added is noon of that day: a time of day must not move the date to another
        // fiscal year.
        EXPECT_EQ(MDContabilidad->GetEjercicio(EncodeDate(c.anio, c.mes, c.dia) + 0.5), c.ejercicio);
    }
}

TEST_F(Asientos, SiguienteNumeroPorDiario)
{
    struct Caso
    {
        const char *parametros;
        QList<int> asientos; // of 2025
        int diario, esperado;
        // True when the first number of a range is expected to be kept for the opening, which the
        // user is told in one dialog.
        bool reserva;
    };
    // Gives two journals number ranges of their own, receipts from 500000 in journal 5 and
    // analytic from 900000 in journal 9. The remaining numbers are left to the general journal.
    const char *ambos = "ContabilidadAnalitica = 'SI', ContadorAnalitica = 900000, NumeroDiarioAnalitica = 9, "
                        "ContabilAutoRecepciones = 'SI', ContadorRecepciones = 500000, NumeroDiarioRecepciones = 5";
    // In an empty year the general journal gives 2 and the analytic one 900001, each keeping the
    // number before it; receipts give 500001 and keep none. With 7, 500003 and 900004 present,
    // each journal follows its own highest number: 8, 500004 and 900005. The special ranges do not
    // push the general numbering up.
    const Caso casos[] = {
        {"NumeroDiarioGeneral = 1", {}, 1, 2, true},
        {ambos, {}, 0, 2, true},
        {ambos, {}, 5, 500001, false},
        {ambos, {}, 9, 900001, true},
        {ambos, {7, 500003, 900004}, 0, 8, false},
        {ambos, {7, 500003, 900004}, 5, 500004, false},
        {ambos, {7, 599999, 600000}, 5, 600000, false},
        {ambos, {7, 500003, 900004}, 9, 900005, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.parametros << " / " << c.diario);
        Parametros(QLatin1String(c.parametros));
        // The cases share one table, so the numbers of the previous case have to go first.
        Ejecutar(QStringLiteral("DELETE FROM ASIENTO"));
        // Entries of another year do not count.
        Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero) VALUES (2024, 400)"));
        // Written straight to the table, so that the numbers are exactly those of the case and no
        // numbering logic runs before the call under test.
        for (int n : c.asientos) Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero) VALUES (2025, %1)").arg(n));
        EXPECT_EQ(MDContabilidad->SiguienteAsientoDisponible(2025, c.diario), c.esperado);
        EXPECT_EQ(dialogos.size(), c.reserva ? 1 : 0) << dialogos.join(u'\n').toStdString();
    }
    // Without a year there is no numbering, and 0 stands for no number.
    EXPECT_EQ(MDContabilidad->SiguienteAsientoDisponible(0), 0);
    // The leading digit stays and the digits after it become nines: 500000 gives 599999 and
    // 1000000 gives 1999999. A start of 0 gives 9.
    EXPECT_EQ(TMDContabilidad::ObtenerLimiteSuperiorRango(500000), 599999);
    EXPECT_EQ(TMDContabilidad::ObtenerLimiteSuperiorRango(1000000), 1999999);
    EXPECT_EQ(TMDContabilidad::ObtenerLimiteSuperiorRango(0), 9);
}

TEST_F(Asientos, UnNumeroTomadoPasaAlSiguiente)
{
    const TDateTime fecha = EncodeDate(2025, 3, 15);
    // Two numbers in a row are taken, so moving on by a single step would not be enough.
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero) VALUES (2025, 57), (2025, 58)"));
    // The result is the number really used, which can differ from the one asked for; whoever adds
    // items afterwards must use the returned value.
    EXPECT_EQ(MDContabilidad->AgregarAsiento(2025, 57, fecha, 5, QStringLiteral("Normal")), 59);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroDiario, Tipo FROM ASIENTO WHERE Ejercicio = 2025 AND Numero = 59")), "5|Normal");
    // A header with neither year nor number is refused with 0.
    EXPECT_EQ(MDContabilidad->AgregarAsiento(0, 0, fecha, 5, QStringLiteral("Normal")), 0);
    // The last number of the integers taken: nothing is written.
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero) VALUES (2025, 2147483647)"));
    // 2147483647 is the largest 32-bit integer, so there is no following number to move to and the
    // search has to stop instead of overflowing.
    EXPECT_EQ(MDContabilidad->AgregarAsiento(2025, 2147483647, fecha, 5, QStringLiteral("Normal")), 0);
    // The three inserted rows and the 59 added above; the two refused calls left none.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "4");
}

TEST_F(Asientos, ApuntesConSusSaldosYSuEliminacion)
{
    // 4, 43 and 430 are prefixes of 4300000001 and act as its groups. 7000000001 has no groups, so
    // its posting touches its own row alone.
    for (const char *c : {"4", "43", "430", "4300000001", "7000000001"})
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('%1')").arg(QLatin1String(c)));
    const TDateTime marzo = EncodeDate(2025, 3, 15);
    ASSERT_EQ(MDContabilidad->AgregarAsiento(2025, 10, marzo, 1, QStringLiteral("Normal")), 10);
    // Both amounts zero: nothing is written.
    EXPECT_EQ(MDContabilidad->AgregarApunte(2025, 10, 0, marzo, 1, QStringLiteral("Normal"), QStringLiteral("4300000001"), 1,
                                            QStringLiteral("x"), QStringLiteral("1"), QString(), 0, 0, QString(), QString(), 0),
              0);
    // The amount has a third decimal and the text a quote: 100.004 must be stored as 100, and
    // "O'Neil" must arrive whole.
    EXPECT_EQ(MDContabilidad->AgregarApunte(2025, 10, 0, marzo, 1, QStringLiteral("Normal"), QStringLiteral("4300000001"), 3,
                                            QStringLiteral("O'Neil"), QStringLiteral("1"), QStringLiteral("7000000001"), 100.004,
                                            0, QStringLiteral("D1,D2"), QString(), 0),
              1);
    // The other side of the entry, so that it balances at 100.
    EXPECT_EQ(MDContabilidad->AgregarApunte(2025, 10, 0, marzo, 1, QStringLiteral("Normal"), QStringLiteral("7000000001"), 3,
                                            QStringLiteral("x"), QStringLiteral("1"), QString(), 0, 100, QStringLiteral("D1"),
                                            QString(), 0),
              2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion, Destino, Destino2, ImporteDebe FROM APUNTE WHERE NumeroApunte = 1")),
              "O'Neil|D1|D2|100");
    // Without a comma the whole text goes to Destino, and Destino2 stays empty.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino, Destino2 FROM APUNTE WHERE NumeroApunte = 2")), "D1|");
    // The account and its three groups, in March and in the whole year; the prefixes that are
    // no account get no row.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCuenta, SaldoD3, SaldoD13, SaldoH3 FROM SALDO "
                                                     "WHERE Ejercicio = 2025 AND CodigoCuenta LIKE '4%' ORDER BY CodigoCuenta")),
              QStringList({"4|100|100|0", "43|100|100|0", "430|100|100|0", "4300000001|100|100|0"}));
    // Debit and credit are compared as stored, 100 against 100, after the rounding of the first
    // item.
    EXPECT_TRUE(MDContabilidad->CuadreAsientoOK(2025, 10));

    // Takes the items, their header and what they added to the balances, for the groups as well as
    // the accounts.
    EXPECT_TRUE(MDContabilidad->EliminarAsiento(2025, 10));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "0");
    // DISTINCT folds equal rows together, so a single row of zeros proves that no balance was left
    // over in any account. The rows themselves are not deleted.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DISTINCT SaldoD3, SaldoD13, SaldoH3, SaldoH13 FROM SALDO")),
              QStringList({"0|0|0|0"}));
    // A header that does not exist.
    EXPECT_FALSE(MDContabilidad->EliminarAsiento(2025, 10));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Asientos, CuadreConMargenContable)
{
    struct Caso
    {
        double debe, haber;
        bool cuadra;
        // Debit minus credit, so negative when the credit is larger; 0 is expected when the
        // difference falls within the margin.
        double descuadre;
    };
    // A difference of 0.004 is accepted and reported as 0; one of 0.006 is not, and comes back
    // with its sign.
    const Caso casos[] = {{100.004, 100, true, 0}, {100.006, 100, false, 0.006}, {100, 100.006, false, -0.006}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.debe << " " << c.haber);
        Ejecutar(QStringLiteral("DELETE FROM APUNTE"));
        // Inserted directly because AgregarApunte stores amounts rounded to two decimals, which
        // would wipe out the thousandths under test.
        Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, ImporteDebe, ImporteHaber) "
                                "VALUES (2025, 3, 1, %1, 0), (2025, 3, 2, 0, %2)")
                     .arg(c.debe, 0, 'f', 3)
                     .arg(c.haber, 0, 'f', 3));
        // Starts at a value no case expects, so a result of 0 shows that the function wrote it.
        double descuadre = 1;
        EXPECT_EQ(MDContabilidad->CuadreAsientoOK(2025, 3, descuadre), c.cuadra);
        EXPECT_NEAR(descuadre, c.descuadre, 1e-9);
    }
    double descuadre = 1;
    // No year and no entry counts as balanced, and the difference is still set to 0.
    EXPECT_TRUE(MDContabilidad->CuadreAsientoOK(0, 0, descuadre));
    EXPECT_EQ(descuadre, 0);
}

// A balance row that refuses more than 1000 in the year's debit stands for an update the server
// refuses: the user is asked at most three times, then the update is given up and the open unit
// of work is marked failed; "NO" gives it up at the first question.
TEST_F(Asientos, SaldoRechazadoSePreguntaComoMaximoTresVeces)
{
    QString columnas;
    // Builds a debit and a credit column for each of the twelve months plus the pair 13 for the
    // year. The check is placed right behind the year's debit, before the next column begins.
    for (int p = 1; p <= 13; ++p) {
        columnas += QStringLiteral(", SaldoD%1 FLOAT NULL DEFAULT 0").arg(p);
        if (p == 13) columnas += QStringLiteral(" CONSTRAINT CK_SALDO_D13 CHECK (SaldoD13 < 1000)");
        columnas += QStringLiteral(", SaldoH%1 FLOAT NULL DEFAULT 0").arg(p);
    }
    Ejecutar(QStringLiteral("DROP TABLE SALDO"));
    Ejecutar(QStringLiteral("CREATE TABLE SALDO (CodigoCuenta VARCHAR(10) NOT NULL, Ejercicio INT NOT NULL, "
                            "SaldoOrigen FLOAT NULL DEFAULT 0")
             + columnas + QStringLiteral(", CONSTRAINT SALDO_Clave1 PRIMARY KEY (CodigoCuenta, Ejercicio))"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('4300000001')"));
    const TDateTime marzo = EncodeDate(2025, 3, 15);
    // 600.5 is under the limit and creates the row, in March and in the year's total.
    ASSERT_TRUE(MDContabilidad->ActualizaSaldoCuenta(QStringLiteral("4300000001"), marzo, 600.5, 12.5));
    ASSERT_EQ(Valor(QStringLiteral("SELECT SaldoD3, SaldoD13, SaldoH13 FROM SALDO")), "600,5|600,5|12,5");

    // Counts the recorded dialogs that start with 'C', which are the questions; messages of
    // another kind do not disturb the count.
    const auto preguntas = [this] {
        return int(std::count_if(dialogos.cbegin(), dialogos.cend(), [](const QString &d) { return d.startsWith(u'C'); }));
    };
    // "SI" (up to ten times, so that an endless retry shows as a count): three questions, then
    // the update is given up inside the unit of work.
    int sies = 0;
    responder = [&sies](TfGENEMENS &) { return int(++sies <= 10 ? TfGENEMENS::mrYes : TfGENEMENS::mrNo); };
    dialogos.clear();
    // The unit of work is opened so that giving up has something to mark.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    // 600.5 plus 500.25 is 1100.75, over the limit, so the update is refused again however often
    // the user answers yes.
    EXPECT_FALSE(MDContabilidad->ActualizaSaldoCuenta(QStringLiteral("4300000001"), marzo, 500.25, 0));
    EXPECT_EQ(preguntas(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(ErrorEnTransaccion);
    // Closes the marked unit without keeping anything, and the year's debit reads 600.5 as before.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT SaldoD13 FROM SALDO")), "600,5");

    // "NO": one question, false; outside a unit of work nothing is marked.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    dialogos.clear();
    // Cleared because the part above set it; the check below must see just what this part does.
    ErrorEnTransaccion = false;
    // A negative amount lowers the balance: 600.5 less 181.5 is 419, which the check accepts.
    EXPECT_TRUE(MDContabilidad->ActualizaSaldoCuenta(QStringLiteral("4300000001"), marzo, -181.5, 0));
    // 419 plus 600.5 is 1019.5, refused once more; this time the first answer ends it.
    EXPECT_FALSE(MDContabilidad->ActualizaSaldoCuenta(QStringLiteral("4300000001"), marzo, 600.5, 0));
    EXPECT_EQ(preguntas(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(ErrorEnTransaccion);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SaldoD13 FROM SALDO")), "419");
}

// Codes with letters and quotes reach the statements as literals: their balances are their own.
TEST_F(Asientos, SaldosDeCodigosConLetrasYComillas)
{
    // The groups here are the first one, two and three characters of O'NEIL0001. Quotes are
    // doubled since the code is placed inside an SQL literal.
    for (const char *c : {"O", "O'", "O'N", "O'NEIL0001"})
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('%1')").arg(QString::fromLatin1(c).replace(u'\'', QLatin1String("''"))));
    EXPECT_TRUE(MDContabilidad->ActualizaSaldoCuenta(QStringLiteral("O'NEIL0001"), EncodeDate(2025, 7, 2), 12.5, 2.5));
    // This code is no account itself, but its prefixes O and O' are, so they receive the amount:
    // 12.5 less 181.5 is -169. O'N is not a prefix of it and keeps 12.5. Outside a literal, the
    // two dashes would turn the rest of the statement into a comment.
    EXPECT_TRUE(MDContabilidad->ActualizaSaldoCuenta(QStringLiteral("O'--1"), EncodeDate(2025, 7, 2), -181.5, 0));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCuenta, SaldoD7, SaldoH7, SaldoD13 FROM SALDO ORDER BY CodigoCuenta")),
              QStringList({"O|-169|2,5|-169", "O'|-169|2,5|-169", "O'N|12,5|2,5|12,5", "O'NEIL0001|12,5|2,5|12,5"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Asientos, DescripcionDeLaOperacionPorLaFuncionDelConcepto)
{
    // Needed by this case alone, as the description is found through the function of each item's
    // concept.
    CrearTablas({QStringLiteral("CONCEPTO")});
    Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Funcion) VALUES (1, 'Ventas'), (2, 'Clientes Varios')"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('7000000001', 'Ventas de mercaderías'), "
                            "('7050000001', 'Prestación de servicios'), ('7000000002', ''), ('4300000001', 'Cliente O''Neil')"));
    // Entry 4 repeats one account and has one with an empty title; entry 5 uses the same concept
    // and must stay out of the result.
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoCuenta, CodigoConcepto, ImporteHaber) "
                            "VALUES (2025, 4, 1, '7050000001', 1, 100.5), (2025, 4, 2, '7000000001', 1, 12.5), "
                            "(2025, 4, 3, '7000000001', 1, 2.5), (2025, 4, 4, '7000000002', 1, 1), "
                            "(2025, 4, 5, '4300000001', 2, -181.5), (2025, 5, 1, '7000000001', 1, 3)"));
    // Items 2 and 3 share an account, so its title appears once, and the empty title of item 4
    // adds neither text nor comma.
    EXPECT_EQ(MDContabilidad->GetDescripcionOperacion(2025, 4, QStringLiteral("Ventas"), 500),
              "Prestación de servicios, Ventas de mercaderías");
    // The last argument limits the length in characters, not bytes: "Prestación d" is twelve
    // characters with the accented letter counted as one.
    EXPECT_EQ(MDContabilidad->GetDescripcionOperacion(2025, 4, QStringLiteral("Ventas"), 12), "Prestación d");
    EXPECT_EQ(MDContabilidad->GetDescripcionOperacion(2025, 4, QStringLiteral("Clientes Varios"), 500), "Cliente O'Neil");
    // The quotes belong to the text searched for. No concept has such a function, so the answer is
    // empty instead of listing every item.
    EXPECT_EQ(MDContabilidad->GetDescripcionOperacion(2025, 4, QStringLiteral("Ventas' OR 'a'='a"), 500), "");
    // An entry without items gives an empty text.
    EXPECT_EQ(MDContabilidad->GetDescripcionOperacion(2025, 9, QStringLiteral("Ventas"), 500), "");
}

// A balance row the server refuses to create (a condition on SALDO stands for any refusal): the
// code's balance cannot be posted, so the update answers false and a posting in a unit of
// work keeps nothing; on both engines.
class SaldoSinFila : public ContabilidadMotores
{
protected:
    // Prepares the accounts first and then replaces SALDO with a table that refuses one particular
    // code.
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"),
                     QStringLiteral("SALDO")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("1"));
        MonedaConDosDecimales();
        for (const char *c : {"4", "43", "430", "4300000001", "7000000001"})
            Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('%1')").arg(QLatin1String(c)));
        QString columnas;
        for (int p = 1; p <= 13; ++p) columnas += QStringLiteral(", SaldoD%1 FLOAT NULL DEFAULT 0, SaldoH%1 FLOAT NULL DEFAULT 0").arg(p);
        Ejecutar(QStringLiteral("DROP TABLE SALDO"));
        // The check turns away the row of the middle group 430 and no other. A posting to
        // 4300000001 needs four rows and misses one; 7000000001 is not affected.
        Ejecutar(QStringLiteral("CREATE TABLE SALDO (CodigoCuenta VARCHAR(10) NOT NULL, Ejercicio INT NOT NULL, "
                                "SaldoOrigen FLOAT NULL DEFAULT 0")
                 + columnas
                 + QStringLiteral(", CONSTRAINT CK_SALDO_PRUEBA CHECK (CodigoCuenta <> '430'), "
                                  "CONSTRAINT SALDO_Clave1 PRIMARY KEY (CodigoCuenta, Ejercicio))"));
    }

    // Reads the debit of March and of the year, ordered by code so that the lists can be compared
    // by position.
    QStringList Saldos()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoCuenta, SaldoD3, SaldoD13 FROM SALDO ORDER BY CodigoCuenta"));
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, SaldoSinFila, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(SaldoSinFila, ActualizacionFallida)
{
    const TDateTime marzo = EncodeDate(2025, 3, 15);
    ErrorEnTransaccion = false;
    // One refused row out of four is enough for the answer to be false.
    EXPECT_FALSE(MDContabilidad->ActualizaSaldoCuenta(QStringLiteral("4300000001"), marzo, 100.25, 0));
    // Outside a unit of work the other codes keep what they were given; nothing is marked.
    EXPECT_EQ(Saldos(), QStringList({"4|100,25|100,25", "43|100,25|100,25", "4300000001|100,25|100,25"}));
    EXPECT_FALSE(ErrorEnTransaccion);
    // The refusal is not silent: at least one dialog reaches the user.
    EXPECT_FALSE(dialogos.isEmpty());
    // A code whose rows can be made is posted as before.
    EXPECT_TRUE(MDContabilidad->ActualizaSaldoCuenta(QStringLiteral("7000000001"), marzo, 0, 12.5));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SaldoH3, SaldoH13 FROM SALDO WHERE CodigoCuenta = '7000000001'")), "12,5|12,5");
}

TEST_P(SaldoSinFila, AsientoEnUnaUnidadDeTrabajoNoDejaNada)
{
    const TDateTime marzo = EncodeDate(2025, 3, 15);
    {
        // The inner block bounds the life of the unit, so it is over before the tables are
        // counted.
        UnidadTrabajoServicio unidad;
        ASSERT_EQ(MDContabilidad->AgregarAsiento(2025, 10, marzo, 1, QStringLiteral("Normal")), 10);
        // A first posting that succeeds, so there is something valid to lose when the second one
        // fails.
        EXPECT_EQ(MDContabilidad->AgregarApunte(2025, 10, 1, marzo, 1, QStringLiteral("Normal"), QStringLiteral("7000000001"), 3,
                                                QStringLiteral("Venta"), QStringLiteral("1"), QString(), 0, 100.25, QString(),
                                                QString(), 0),
                  1);
        EXPECT_FALSE(ErrorEnTransaccion);
        // The number returned is not looked at here; inside a unit of work the failure of the
        // balance is read from ErrorEnTransaccion.
        MDContabilidad->AgregarApunte(2025, 10, 2, marzo, 1, QStringLiteral("Normal"), QStringLiteral("4300000001"), 3,
                                      QStringLiteral("Cliente"), QStringLiteral("1"), QString(), 100.25, 0, QString(), QString(), 0);
        EXPECT_TRUE(ErrorEnTransaccion);
        // Ending with false discards the work and answers false.
        EXPECT_FALSE(unidad.Terminar(!ErrorEnTransaccion));
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE")), "0");
    // Even the balance of 7000000001, posted without trouble, is gone, unlike the partial balances
    // that stay when no unit of work is open.
    EXPECT_TRUE(Saldos().isEmpty()) << Saldos().join(u' ').toStdString();

    // Without the refusal the same posting gives the account and its groups 100,25.
    Ejecutar(QStringLiteral("DROP TABLE SALDO"));
    // Makes the table again in its usual form, without the check on 430.
    CrearTablas({QStringLiteral("SALDO")});
    // The mark from the failed unit would otherwise make Terminar receive false and throw away a
    // good posting.
    ErrorEnTransaccion = false;
    {
        UnidadTrabajoServicio unidad;
        ASSERT_EQ(MDContabilidad->AgregarAsiento(2025, 10, marzo, 1, QStringLiteral("Normal")), 10);
        EXPECT_EQ(MDContabilidad->AgregarApunte(2025, 10, 1, marzo, 1, QStringLiteral("Normal"), QStringLiteral("4300000001"), 3,
                                                QStringLiteral("Cliente"), QStringLiteral("1"), QString(), 100.25, 0, QString(),
                                                QString(), 0),
                  1);
        // With no mark set the unit is ended with true, and the answer tells that the changes were
        // kept.
        EXPECT_TRUE(unidad.Terminar(!ErrorEnTransaccion));
    }
    // The row of 430 now exists, so the account and its three groups carry the same 100.25.
    EXPECT_EQ(Saldos(), QStringList({"4|100,25|100,25", "43|100,25|100,25", "430|100,25|100,25", "4300000001|100,25|100,25"}));
}

} // namespace
