// Temporary work tables: their register names, the copy of a query's rows, the rows of the
// current connection, emptying tables and inserting by trial.
#include "tests/genew/GenemoduFixture.h"
#include "tests/platform/server/ChildProcess.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

namespace {

// Exercises the static helpers of TModuloDatos against an embedded server holding a general
// database and a company database. SetUp puts process number 53 and user 7 in the kernel's values,
// creates the name register NOMBTTEM in the general database and fills CLIENTE in the company one,
// so expected names and rows can be written as literals. The tests then call a helper and check
// its effect through separate SQL as well as through the dataset, and usually end by requiring
// that no dialog was raised. One test starts this program again as a child process, which shares
// the data folder and competes for the same register.
class GenemoduTemporalesTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        nucleo.valores.insert(QStringLiteral("FormatoFechaSQL"), QStringLiteral("mm/dd/yyyy"));
        nucleo.valores.insert(QStringLiteral("FechaCeroSQL"), QStringLiteral("12/30/1899"));
        // Process number and user code become part of the key a temporary name is registered
        // under, so changing 53 later makes the same owner count as another connection.
        nucleo.valores.insert(QStringLiteral("IdProcesoSQL"), QStringLiteral("53"));
        nucleo.valores.insert(QStringLiteral("CodigoUsuarioActual"), QStringLiteral("7"));
        // Contador is the primary key, so two connections cannot both keep the same number; the
        // digits in a temporary table's name come from it.
        general.Execute(QStringLiteral("CREATE TABLE NOMBTTEM (Contador INT NOT NULL, NombreTablaTemporalOrg VARCHAR(255) NOT NULL, "
                                       "NombreTablaTemporal VARCHAR(50) NULL, CONSTRAINT NOMBTTEM_Clave1 PRIMARY KEY (Contador))"));
        // The columns cover the types a copy has to carry over, among them two decimal scales, a
        // date and a long text, and Visitas is the one column besides the key that refuses NULL.
        Ejecutar(QStringLiteral("CREATE TABLE CLIENTE (Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, Alta DATETIME NULL, "
                                "Saldo DECIMAL(28,8) NULL, Cambio DECIMAL(28,12) NULL, Visitas INT NOT NULL, Notas TEXT NULL, "
                                "CONSTRAINT CLIENTE_Clave1 PRIMARY KEY (Codigo))"));
        // C1 has a value in every column, with a quote inside the name; C2 has NULL wherever the
        // table allows it, so a copy has to cope with both.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE VALUES ('C1', 'O''Brien', '2024-03-05 00:00:00', 10.5, 1.123456789, 3, 'a'), "
                                "('C2', NULL, NULL, NULL, NULL, 0, NULL)"));
    }

    // Reads the general database, where the register and the temporary tables live; columns come
    // back joined by "|" and rows by a line break.
    QString General(const QString &sql)
    {
        return TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("DatabaseGeneral"), QString());
    }
};

// A name depends on the owner and the number passed with it: the same pair gets its registered
// name back, a new pair takes the next Contador.
TEST_F(GenemoduTemporalesTest, NamesAreRegisteredOncePerUse)
{
    const QString nombre = TModuloDatos::NombreTablaTemporal(modulo.get(), 0);
    EXPECT_EQ(nombre, QStringLiteral("TEMP000001_ModuloDat"));
    EXPECT_EQ(TModuloDatos::NombreTablaTemporal(modulo.get(), 0), nombre);
    EXPECT_EQ(TModuloDatos::NombreTablaTemporal(modulo.get(), 1), QStringLiteral("TEMP000002_ModuloDat"));
    // A null owner is accepted and registered as "Unknown", using up number 3 like any other
    // owner.
    EXPECT_EQ(TModuloDatos::NombreTablaTemporal(nullptr, 0), QStringLiteral("TEMP000003_Unknown"));
    // The register keeps the owner's name whole, followed by the number passed (0), the process
    // (53) and the user (7), whereas the table name cuts the owner to "ModuloDat".
    EXPECT_EQ(General(QStringLiteral("SELECT NombreTablaTemporalOrg FROM NOMBTTEM WHERE Contador = 1")),
              QStringLiteral("TEMP_000000000000_ModuloDatos_0_53_7"));
    QObject otro;
    // The quote has to survive the SQL that looks up and writes the register; unescaped, it would
    // end the literal early.
    otro.setObjectName(QStringLiteral("fPRUEBA'X"));
    EXPECT_EQ(TModuloDatos::NombreTablaTemporal(&otro, 0), QStringLiteral("TEMP000004_fPRUEBA'X"));
}

// The query starts on the company's CLIENTE and ends on a table of the general database, with its
// own SQL text replaced by a SELECT on the copy.
TEST_F(GenemoduTemporalesTest, TemporalModeCopiesTheRowsAndReopensOnTheCopy)
{
    TKRMQuery q;
    q.SetSQLText(QStringLiteral("SELECT * FROM CLIENTE ORDER BY Codigo"));
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open,Temporal")));
    EXPECT_EQ(q.SQLText(), QStringLiteral("SELECT * FROM GENERAL.dbo.TEMP000001_ModuloDat"));
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.Fields().size(), 7);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("O'Brien"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("Saldo"))->AsFloat(), 10.5);
    // Cambio has nine decimals here. A copy made at Saldo's scale of 8 would hold 1.12345679, off
    // by 1e-9, far more than the 1e-12 allowed.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("Cambio"))->AsFloat(), 1.123456789, 1e-12);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Visitas"))->AsInteger(), 3);
    EXPECT_TRUE(Dialogos().isEmpty());
}

// Covers a table on its second row, a table in edit state, a plain query with both modes, and a
// null dataset.
TEST_F(GenemoduTemporalesTest, RefrescarTablaReadsTheRowsAgainWhereItWas)
{
    QObject form;
    auto *t = new TKRMTable(&form);
    t->setObjectName(QStringLiteral("Table1"));
    t->SetDatabaseName(QString());
    t->SetTableName(QStringLiteral("CLIENTE"));
    t->Loaded();
    t->Open();
    t->First();
    t->Next();
    ASSERT_EQ(t->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("C2"));
    // C0 sorts before C2, so C2 moves from second to third place; a refresh that returned to the
    // old position instead of the key would land on C1.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Visitas) VALUES ('C0', 0), ('C3', 0)"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Nombre = 'Dos' WHERE Codigo = 'C2'"));
    TModuloDatos::RefrescarTabla(t, QStringLiteral("Apertura/Cierre"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("C2"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Dos"));
    int filas = 0;
    for (t->First(); !t->Eof(); t->Next()) ++filas;
    EXPECT_EQ(filas, 4);

    // A record being edited is left as it is.
    t->First();
    t->Edit();
    // The text is not posted, so it exists in the edit buffer alone and a refresh that reopened
    // the table would lose it.
    t->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("local"));
    TModuloDatos::RefrescarTabla(t, QString());
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("local"));
    t->Cancel();

    // Another dataset: its own refresh, or closed and opened again.
    for (const QString modo : {QString(), QStringLiteral("Apertura/Cierre")}) {
        SCOPED_TRACE(modo.toStdString());
        TKRMQuery q;
        q.SetDatabaseName(QStringLiteral("EMP1"));
        q.SetSQLText(QStringLiteral("SELECT Codigo FROM CLIENTE ORDER BY Codigo"));
        q.Open();
        const int antes = q.RecordCount();
        // The row count doubles as a unique key: the table has 4 rows on the first pass, giving
        // N4, and 5 on the second, giving N5.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Visitas) VALUES ('N%1', 0)").arg(antes));
        TModuloDatos::RefrescarTabla(&q, modo);
        EXPECT_TRUE(q.Active());
        EXPECT_EQ(q.RecordCount(), antes + 1);
    }
    // A null dataset is accepted and does nothing that raises a dialog.
    TModuloDatos::RefrescarTabla(nullptr, QString());
    EXPECT_TRUE(Dialogos().isEmpty());
}

// "Registro": the current row read again in place, with what was written since; a row that
// is gone has the whole table read again, as without the mode.
TEST_F(GenemoduTemporalesTest, RefrescarTablaByItsRowFollowsTheRowOrReadsTheTableAgain)
{
    QObject form;
    auto *t = new TKRMTable(&form);
    t->SetDatabaseName(QString());
    t->SetTableName(QStringLiteral("CLIENTE"));
    t->Loaded();
    t->Open();
    t->First();
    t->Next();
    ASSERT_EQ(t->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("C2"));
    // Written by SQL behind the open table's back, so the new values can reach its fields only
    // through the refresh.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Nombre = 'Dos', Saldo = -181.5 WHERE Codigo = 'C2'"));
    TModuloDatos::RefrescarTabla(t, QStringLiteral("Registro"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("C2"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Dos"));
    EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("Saldo"))->AsFloat(), -181.5);

    // The row went and another came: the table is read again and stands on a row it holds.
    Ejecutar(QStringLiteral("DELETE FROM CLIENTE WHERE Codigo = 'C2'"));
    // One row out and one in leaves the count at two, which is why the check below compares the
    // codes and not the number of rows.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Visitas) VALUES ('C3', 'Tres', 0)"));
    TModuloDatos::RefrescarTabla(t, QStringLiteral("Registro"));
    EXPECT_TRUE(t->Active());
    QStringList codigos;
    for (t->First(); !t->Eof(); t->Next()) codigos << t->FieldByName(QStringLiteral("Codigo"))->AsString();
    EXPECT_EQ(codigos, QStringList({QStringLiteral("C1"), QStringLiteral("C3")}));
    EXPECT_TRUE(Dialogos().isEmpty());
}

// Varies one part of the registered key at a time, first the number passed and then the process,
// and expects a new name for each change.
TEST_F(GenemoduTemporalesTest, EachFormInstanceAndConnectionHasItsOwnName)
{
    QObject form;
    form.setObjectName(QStringLiteral("fOPROLIST"));
    const QString uno = TModuloDatos::NombreTablaTemporal(&form, 1);
    EXPECT_EQ(TModuloDatos::NombreTablaTemporal(&form, 1), uno);
    const QString dos = TModuloDatos::NombreTablaTemporal(&form, 2);
    EXPECT_NE(uno, dos);
    // Another process (another server connection) on the same register takes another number.
    nucleo.valores.insert(QStringLiteral("IdProcesoSQL"), QStringLiteral("54"));
    const QString otroProceso = TModuloDatos::NombreTablaTemporal(&form, 1);
    EXPECT_EQ(QStringList({uno, dos, otroProceso}),
              QStringList({QStringLiteral("TEMP000001_fOPROLIST"), QStringLiteral("TEMP000002_fOPROLIST"),
                           QStringLiteral("TEMP000003_fOPROLIST")}));
    // A twelve-character owner keeps nine: twenty characters in all.
    form.setObjectName(QStringLiteral("fABCDEFGHIJK"));
    // Four letters, six digits, the underscore and nine characters of the owner: 4 + 6 + 1 + 9 =
    // 20.
    EXPECT_EQ(TModuloDatos::NombreTablaTemporal(&form, 1), QStringLiteral("TEMP000004_fABCDEFGH"));
}

TEST_F(GenemoduTemporalesTest, InicializarDatosTemporalesClearsOnlyThisConnectionsRowsWhereTheTableLives)
{
    general.Execute(QStringLiteral("CREATE TABLE TEMP000001_fPRUEBA (IdSesion INT NOT NULL, Linea INT NOT NULL, Texto VARCHAR(10) NULL, "
                                   "CONSTRAINT TEMP000001_fPRUEBA_Clave1 PRIMARY KEY (IdSesion, Linea))"));
    // Two rows belong to this connection's number 53 and one to 54, which must survive the
    // clearing.
    general.Execute(QStringLiteral("INSERT INTO TEMP000001_fPRUEBA VALUES (53, 1, 'mio'), (53, 2, 'mio'), (54, 1, 'otro')"));
    QObject form;
    auto *t = new TKRMTable(&form);
    t->setObjectName(QStringLiteral("Table1"));
    // The table object names the general database itself, so the clearing has to follow that name
    // and not fall back on the company database.
    t->SetDatabaseName(QStringLiteral("GENERAL"));
    t->SetTableName(QStringLiteral("TEMP000001_fPRUEBA"));
    t->Loaded();
    t->Open();
    TModuloDatos::InicializarDatosTemporales(t);
    EXPECT_EQ(General(QStringLiteral("SELECT IdSesion, Texto FROM TEMP000001_fPRUEBA")), QStringLiteral("54|otro"));
    // Nothing was looked for in the company database.
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
    general.Execute(QStringLiteral("INSERT INTO TEMP000001_fPRUEBA VALUES (53, 7, 'nuevo')"));
    // The table now holds a row of 54 and a row of 53; the loop below must meet just the second,
    // so the open table shows its own connection's rows.
    TModuloDatos::RefrescarTabla(t);
    int filas = 0;
    for (t->First(); !t->Eof(); t->Next()) {
        EXPECT_EQ(t->FieldByName(QStringLiteral("IdSesion"))->AsInteger(), 53);
        ++filas;
    }
    EXPECT_EQ(filas, 1);
}

TEST_F(GenemoduTemporalesTest, VaciarTablaEmptiesTheTable)
{
    QObject form;
    auto *t = new TKRMTable(&form);
    t->setObjectName(QStringLiteral("Table1"));
    t->SetDatabaseName(QString());
    t->SetTableName(QStringLiteral("CLIENTE"));
    t->Loaded();
    t->Open();
    t->Edit();
    // An edit is left pending on purpose: emptying the table has to deal with it without a dialog
    // and without writing the row back.
    t->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("pendiente"));
    TModuloDatos::VaciarTabla(t);
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM CLIENTE"), QString(), QString()),
              QStringLiteral("0"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

// The helper puts a number in place of the mark, tries the INSERT and moves on to the next number
// when the key is taken, returning the number that went in or the error text.
TEST_F(GenemoduTemporalesTest, DoInsertarRegistroTriesKeysUpToItsBound)
{
    Ejecutar(QStringLiteral("CREATE TABLE CONTADOR (Numero INT NOT NULL, Texto VARCHAR(10) NULL, "
                            "CONSTRAINT CONTADOR_Clave1 PRIMARY KEY (Numero))"));
    for (int i = 1; i <= 100; ++i) Ejecutar(QStringLiteral("INSERT INTO CONTADOR VALUES (%1, 'ocupado')").arg(i));
    const QString sentencia = QStringLiteral("INSERT INTO CONTADOR VALUES (#N#, 'nuevo')");

    // A hundred collisions: the collision's text comes back and nothing was written.
    const QString error = TModuloDatos::DoInsertarRegistro(sentencia, QStringLiteral("#N#"), 1, QString());
    // Key 101 is free, so a single attempt beyond the hundred from 1 to 100 would have returned
    // "101" instead of the error.
    EXPECT_TRUE(error.contains(QLatin1String("PRIMARY KEY"))) << error.toStdString();
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM CONTADOR WHERE Texto = 'nuevo'"), QString(),
                                                 QString()),
              QStringLiteral("0"));
    // Three attempts at most: from 97, 99 is the last one tried.
    EXPECT_TRUE(TModuloDatos::DoInsertarRegistro(sentencia, QStringLiteral("#N#"), 97, QStringLiteral("MaxIteraciones=3"))
                    .contains(QLatin1String("PRIMARY KEY")));
    // The same bound of three succeeds from 99: 99 and 100 are taken and 101 is the third attempt.
    EXPECT_EQ(TModuloDatos::DoInsertarRegistro(sentencia, QStringLiteral("#N#"), 99, QStringLiteral("MaxIteraciones=3")),
              QStringLiteral("101"));
    // A bound that is no number does not stop the insertion; 200 is free and goes in at the first
    // attempt.
    EXPECT_EQ(TModuloDatos::DoInsertarRegistro(sentencia, QStringLiteral("#N#"), 200, QStringLiteral("MaxIteraciones=x")),
              QStringLiteral("200"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

// The child side of the two-process test: a second workstation takes its own name.
TEST(GenemoduTemporalesHijo, TomarNombre)
{
    // In an ordinary run the role is not set, so this body is skipped and does no work of its own.
    if (childRole() != "nombre") GTEST_SKIP() << "runs only as a child of the temporary-table tests";
    PuestoHijo puesto;
    // A process number other than the parent's 53 makes this a second connection in the register,
    // although the user is the same.
    puesto.nucleo.valores.insert(QStringLiteral("IdProcesoSQL"), QStringLiteral("54"));
    puesto.nucleo.valores.insert(QStringLiteral("CodigoUsuarioActual"), QStringLiteral("7"));
    QObject forma;
    forma.setObjectName(QStringLiteral("fHIJO"));
    // "NOMBRE" is the label the parent waits for, so both sides must use the same text.
    reportAndHold("NOMBRE", TModuloDatos::NombreTablaTemporal(&forma, 0).toUtf8());
}

// Two processes that start on an empty register at once get two different numbers.
TEST_F(GenemoduTemporalesTest, TwoProcessesOnAnEmptyRegisterGetTwoNumbers)
{
    // The filter limits the child to the one suite above, and passing the parent's folder makes
    // both processes work on the same databases.
    ChildProcess hijo(QStringLiteral("GenemoduTemporalesHijo.*"),
                      {{"KRM_CHILD_ROLE", "nombre"}, {"KRM_CHILD_FOLDER", dir.path().toLocal8Bit()}});
    ASSERT_TRUE(hijo.started());
    // Taken without waiting for the child's answer, so either process may reach the register
    // first.
    const QString propio = TModuloDatos::NombreTablaTemporal(modulo.get(), 0);
    const QString delHijo = QString::fromUtf8(hijo.waitFor("NOMBRE"));
    EXPECT_EQ(hijo.finish(), 0);
    ASSERT_EQ(propio.size(), 20) << propio.toStdString();
    ASSERT_TRUE(delHijo.startsWith(QLatin1String("TEMP")) && delHijo.endsWith(QLatin1String("_fHIJO"))) << delHijo.toStdString();
    // Characters 4 to 9 are the six digits after "TEMP". Both orders are accepted, but a repeated
    // number or a gap is not.
    const QString numeros = QStringList{propio.mid(4, 6), delHijo.mid(4, 6)}.join(u',');
    EXPECT_TRUE(numeros == QLatin1String("000001,000002") || numeros == QLatin1String("000002,000001")) << numeros.toStdString();
    // Row 1 must hold the name of whichever process got 000001, so the expected text is put
    // together from the order actually seen.
    EXPECT_EQ(General(QStringLiteral("SELECT Contador, NombreTablaTemporal FROM NOMBTTEM ORDER BY 1")),
              QStringLiteral("1|") + (numeros.startsWith(QLatin1String("000001")) ? propio : delHijo) + QStringLiteral("\r\n2|")
                  + (numeros.startsWith(QLatin1String("000001")) ? delHijo : propio));
}

TEST(InvertirOrdenBytesHex, ReversesTheGroupsOfTwoDigits)
{
    EXPECT_EQ(InvertirOrdenBytesHex(QStringLiteral("A1B2C3")), QStringLiteral("C3B2A1"));
    // With an odd number of digits the pairs are taken from the right: C3, then B2, then the
    // single 1 left over.
    EXPECT_EQ(InvertirOrdenBytesHex(QStringLiteral("1B2C3")), QStringLiteral("C3B21"));
    EXPECT_EQ(InvertirOrdenBytesHex(QString()), QString());
}

} // namespace
