// BACKUP and RESTORE on a PostgreSQL site in the embedded engine's backup format: a backup of
// the embedded engine restores on PostgreSQL and back with the same rows, every kind of value
// kept; RESTORE over a database follows SQL Server's rules, and FILELISTONLY reads the file.
#include "PgServerFixture.h"

#include "../SqlTestPrinters.h"

#include "platform/server/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace server;
using namespace server::postgres;

namespace {

// Three invoices and two lines, picked for values that are easily damaged on the way: quotes,
// control characters, a backslash, trailing spaces, an empty binary and an empty string next to
// NULLs, and numbers at the limits of their scale. The third row leaves every nullable column
// NULL.
const char *const kBackupRows[] = {
    "INSERT INTO FACTURA (Serie, Numero, Fecha, Total, Cambio, Nombre, Codigo, Precio, Grande, Activo, Datos) "
    "VALUES ('A', 1, '2024-01-31 10:11:12.997', 1234.56, 0.1E0, N'Peña ''la'' buena', 'ab', 12.3456, "
    "12345678901.12345678, 1, 0x00FF10)",
    "INSERT INTO FACTURA (Serie, Numero, Fecha, Total, Cambio, Nombre, Codigo, Precio, Grande, Activo, Datos) "
    "VALUES ('A', 2, '1900-01-01', -0.01, -1.5E300, 'tab' + CHAR(9) + 'nl' + CHAR(10) + 'cr' + CHAR(13) + 'bs\\', "
    "'x  ', -922337.2036, -0.00000001, 0, 0x)",
    "INSERT INTO FACTURA (Serie, Numero) VALUES ('B  ', 7)",
    "INSERT INTO LINEA VALUES ('A', 1, 1, 'Tornillo   ')",
    "INSERT INTO LINEA VALUES ('A', 1, 2, '')",
};

// Puts an embedded server with a filled ALMACEN database beside the PostgreSQL one, so a backup
// file can be carried between the two engines in either direction.
class PostgresBackupTest : public PgServerFixture
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns only from the base SetUp, so the skip has to be checked here before
        // more is built.
        PgServerFixture::SetUp();
        if (IsSkipped())
            return;
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing folder.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(backups.isValid());
        embedded = Server::open(folder.path());
        embedded->createDatabase(QStringLiteral("ALMACEN"));
        Session s(embedded, QStringLiteral("ALMACEN"));
        s.execute(QStringLiteral(
            "CREATE TABLE FACTURA (Id INT IDENTITY(1,1) NOT NULL, Serie VARCHAR(5) NOT NULL, Numero INT NOT NULL, "
            "Fecha DATETIME NULL, Total DECIMAL(12,2) NULL, Cambio FLOAT NULL, Nombre NVARCHAR(50) NULL, "
            "Codigo CHAR(6) NULL, Precio MONEY NULL, Grande DECIMAL(28,8) NULL, Activo BIT NULL, "
            "Datos VARBINARY(100) NULL, CONSTRAINT FACTURA_Clave1 PRIMARY KEY (Serie, Numero))"));
        // LINEA has no primary key and VACIA gets no rows, so a backup must also cope with both of
        // these.
        s.execute(QStringLiteral("CREATE TABLE LINEA (Serie VARCHAR(5) NOT NULL, Numero INT NOT NULL, "
                                 "Linea SMALLINT NOT NULL, Texto VARCHAR(40) NULL)"));
        s.execute(QStringLiteral("CREATE TABLE VACIA (k INT NOT NULL)"));
        for (const char *row : kBackupRows)
            s.execute(QString::fromUtf8(row));
    }

    void TearDown() override
    {
        // The embedded server is let go before the fixture's temporary folders are deleted, since
        // its data lives in one of them. After a skip the pointer is null and the reset does
        // nothing.
        embedded.reset();
        PgServerFixture::TearDown();
    }

    QString backupFile(const char *name) const { return QDir(backups.path()).filePath(QString::fromLatin1(name)); }

    // Every table of `database` of the embedded server, in a fixed order.
    QString embeddedRows(const QString &database)
    {
        // Rows come back in no promised order without ORDER BY, so the filled tables are sorted to
        // make two databases comparable as text. The '#' marks where one table ends, so a row
        // can't move to the next table unnoticed.
        Session s(embedded, database);
        return rowsText(s.query(QStringLiteral("SELECT * FROM FACTURA ORDER BY Serie, Numero"))) + u'#'
            + rowsText(s.query(QStringLiteral("SELECT * FROM LINEA ORDER BY Linea"))) + u'#'
            + rowsText(s.query(QStringLiteral("SELECT * FROM VACIA")));
    }

    // Declared before the server, so that it is destroyed after it.
    QTemporaryDir folder;
    QTemporaryDir backups;
    std::shared_ptr<Server> embedded;
};

} // namespace

TEST_F(PostgresBackupTest, AnEmbeddedBackupRestoresOnPostgresqlAndBackWithTheSameRows)
{
    const QString there = backupFile("almacen.bak");
    embedded->backupDatabase(QStringLiteral("ALMACEN"), there);

    // The last argument is REPLACE. False is enough here, because COPIA doesn't exist yet.
    srv->restoreDatabase(QStringLiteral("COPIA"), there, false);
    // Lookup ignores case but returns the name as it was given to the restore.
    EXPECT_EQ(srv->databaseName(QStringLiteral("copia")), "COPIA");
    // The values as PostgreSQL keeps them.
    struct Case
    {
        const char *sql;
        const char *value;
    };
    // Casting a bpchar to text strips trailing spaces, so LINEA's text is read through bpcharout
    // and textin, which keep the three after Tornillo. An uncast boolean is read as "1". The
    // comparison with chr() checks each control character without having to print it.
    const Case cases[] = {
        {"SELECT count(*) FROM \"COPIA\".\"FACTURA\"", "3"},
        {"SELECT \"Total\"::text || '|' || \"Precio\"::text || '|' || \"Grande\"::text FROM \"COPIA\".\"FACTURA\" "
         "WHERE \"Numero\" = 1",
         "1234.56|12.3456|12345678901.12345678"},
        {"SELECT \"Fecha\"::text FROM \"COPIA\".\"FACTURA\" WHERE \"Numero\" = 1", "2024-01-31 10:11:12.997"},
        {"SELECT \"Nombre\" FROM \"COPIA\".\"FACTURA\" WHERE \"Numero\" = 1", "Peña 'la' buena"},
        {"SELECT \"Nombre\" = 'tab' || chr(9) || 'nl' || chr(10) || 'cr' || chr(13) || 'bs\\' FROM \"COPIA\".\"FACTURA\" "
         "WHERE \"Numero\" = 2",
         "1"},
        {"SELECT encode(\"Datos\", 'hex') FROM \"COPIA\".\"FACTURA\" WHERE \"Numero\" = 1", "00ff10"},
        {"SELECT \"Cambio\"::text FROM \"COPIA\".\"FACTURA\" WHERE \"Numero\" = 2", "-1.5e+300"},
        {"SELECT '|' || textin(bpcharout(\"Texto\")) || '|' FROM \"COPIA\".\"LINEA\" WHERE \"Linea\" = 1", "|Tornillo   |"},
        {"SELECT textin(bpcharout(\"Texto\")) = '' FROM \"COPIA\".\"LINEA\" WHERE \"Linea\" = 2", "1"},
        {"SELECT count(*) FROM \"COPIA\".\"VACIA\"", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lookUp(QString::fromUtf8(c.sql)), QString::fromUtf8(c.value)) << c.sql;
    // The identity and the key came along: new rows number on, a repeated key is refused.
    look->exec(QStringLiteral("INSERT INTO \"COPIA\".\"FACTURA\" (\"Serie\", \"Numero\") VALUES ('C', 1)"));
    // The restored rows hold identities 1 to 3, so the next must be 4. A counter that started
    // afresh would give 1.
    EXPECT_EQ(lookUp(QStringLiteral("SELECT \"Id\" FROM \"COPIA\".\"FACTURA\" WHERE \"Serie\" = 'C'")), "4");
    // Any error number will do; what matters is that the key (A, 1) is already taken.
    EXPECT_NE(errorNumber([&] {
                  look->exec(QStringLiteral("INSERT INTO \"COPIA\".\"FACTURA\" (\"Serie\", \"Numero\") VALUES ('A', 1)"));
              }),
              0);
    // Removes the extra row, or the comparison with ALMACEN below would find four invoices instead
    // of three.
    look->exec(QStringLiteral("DELETE FROM \"COPIA\".\"FACTURA\" WHERE \"Serie\" = 'C'"));

    // And back: the embedded engine restores the PostgreSQL backup with the same rows.
    const QString back = backupFile("copia.bak");
    // Asked for in lower case on purpose: the file must record the database's real name, which the
    // file list below shows as COPIA.
    srv->backupDatabase(QStringLiteral("copia"), back);
    embedded->restoreDatabase(QStringLiteral("VUELTA"), back, false);
    // Compares the rows after two backups and two restores with the untouched source, identity
    // values included.
    EXPECT_EQ(embeddedRows(QStringLiteral("VUELTA")), embeddedRows(QStringLiteral("ALMACEN")));
    const ResultSet files = embedded->restoreFileList(back);
    // Stops the test here if the list is empty, as first() needs an element.
    ASSERT_FALSE(files.rows.isEmpty());
    EXPECT_EQ(files.rows.first().first().toString(), "COPIA");
}

TEST_F(PostgresBackupTest, RestoreFollowsSqlServersRules)
{
    const QString file = backupFile("almacen.bak");
    embedded->backupDatabase(QStringLiteral("ALMACEN"), file);

    // The list has one row for the data file, type D, and one for the log, type L. Column 0 is the
    // logical name and column 2 the type.
    const ResultSet files = srv->restoreFileList(file);
    ASSERT_EQ(files.rows.size(), 2);
    EXPECT_EQ(files.rows.at(0).at(0).toString(), "ALMACEN");
    EXPECT_EQ(files.rows.at(0).at(2).toString(), "D");
    EXPECT_EQ(files.rows.at(1).at(2).toString(), "L");

    // This restore must succeed first: the first case below needs an ALMACEN that already exists.
    srv->restoreDatabase(QStringLiteral("ALMACEN"), file, false);
    const QString junk = backupFile("junk.bak");
    {
        // The inner block closes the file, so its text is on disk before a restore reads it.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una copia");
    }
    struct Case
    {
        const char *what;
        std::function<void()> restore;
        int number;
    };
    // Where an error has a factory, its number is taken from there, and the 'x' only fills the
    // factory's argument. The same database in another case still counts as the same one. krm is
    // refused because that schema holds the layer's own objects.
    const Case cases[] = {
        {"over the same database without REPLACE", [&] { srv->restoreDatabase(QStringLiteral("almacen"), file, false); },
         errors::tailNotBackedUp(QStringLiteral("x")).number()},
        {"over another database without REPLACE", [&] { srv->restoreDatabase(QStringLiteral("EMP7"), file, false); },
         errors::backupOfOtherDatabase(QStringLiteral("x")).number()},
        {"a file that is no backup", [&] { srv->restoreDatabase(QStringLiteral("OTRA"), junk, false); }, 3241},
        {"a file that is not there", [&] { srv->restoreDatabase(QStringLiteral("OTRA"), backupFile("none.bak"), false); },
         3201},
        {"a name that cannot be a database", [&] { srv->restoreDatabase(QStringLiteral("krm"), file, false); },
         errors::syntaxNear(QStringLiteral("krm")).number()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorNumber(c.restore), c.number);
    }
    // An id of 0 means there is no such database, so neither failed restore into OTRA left one
    // behind.
    EXPECT_EQ(srv->databaseId(QStringLiteral("OTRA")), 0);

    // REPLACE over a database in use is refused; once free, it takes the backup's tables.
    look->exec(QStringLiteral("CREATE TABLE \"EMP7\".\"PROPIA\" (k int)"));
    {
        // This open connection is what puts EMP7 in use. The plain connection `look` stays open
        // throughout and doesn't count, as the restore after the block succeeds.
        PostgresConnection &c = connect(QStringLiteral("EMP7"));
        (void)c;
        EXPECT_EQ(errorNumber([&] { srv->restoreDatabase(QStringLiteral("EMP7"), file, true); }),
                  errors::databaseInUse(QStringLiteral("EMP7")).number());
        // Closes the connection, which leaves the reference c dangling, so nothing may use it
        // after this.
        connections.clear();
    }
    srv->restoreDatabase(QStringLiteral("EMP7"), file, true);
    // The backup's tables, declared in the database's catalogue (whose own tables are there
    // beside them); the table the backup does not have is gone.
    EXPECT_EQ(lookUp(QStringLiteral("SELECT string_agg(tablename, ',' ORDER BY tablename) FROM pg_tables "
                                    "WHERE schemaname = 'EMP7' AND tablename NOT LIKE 'krm\\_%'")),
              "FACTURA,LINEA,VACIA");
    // The layer's own list of tables must agree with PostgreSQL's, with PROPIA gone from both.
    EXPECT_EQ(lookUp(QStringLiteral("SELECT string_agg(name, ',' ORDER BY name) FROM \"EMP7\".krm_tables")),
              "FACTURA,LINEA,VACIA");
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM \"EMP7\".\"FACTURA\"")), "3");
}

// A restored database is declared as the backup's was: T-SQL runs over it on either engine,
// its CHECK constraints refuse what they refused and its views read what they read.
TEST_F(PostgresBackupTest, ARestoredDatabaseIsDeclaredOnEitherEngine)
{
    {
        // These objects are added before the backup is taken, so that it carries a CHECK, a
        // primary key, a bit column and a view with renamed columns.
        Session s(embedded, QStringLiteral("ALMACEN"));
        s.execute(QStringLiteral("CREATE TABLE TARIFA (Codigo VARCHAR(10) NOT NULL PRIMARY KEY, "
                                 "Nombre NVARCHAR(30) NULL, Precio MONEY NULL CHECK (Precio >= 0), Activa BIT NULL)"));
        s.execute(QStringLiteral("INSERT INTO TARIFA VALUES ('T1', N'Peña', 12.3456, 1), ('T2', N'Ñandú', 0, 0)"));
        s.execute(QStringLiteral("CREATE VIEW VACTIVAS (Clave, Importe) AS "
                                 "SELECT Codigo, Precio FROM TARIFA WHERE Activa = 1"));
    }
    const QString there = backupFile("almacen.bak");
    embedded->backupDatabase(QStringLiteral("ALMACEN"), there);
    srv->restoreDatabase(QStringLiteral("COPIA"), there, false);

    struct Case
    {
        const char *tsql;
        const char *expected; // the last result set's rows, "ERR n" for SQL Server error n
    };
    // The cases run in order in one session, and the last depends on those before it: T2 is
    // inactive, T3 breaks the CHECK (547) and the second T1 repeats a key (2627), so with T4 the
    // view holds two rows. N'peña' must match 'Peña' regardless of case, giving 12.3456 * 2 =
    // 24.6912.
    const Case cases[] = {
        {"SELECT Nombre, Precio, Activa FROM TARIFA ORDER BY Codigo", "Peña,12.3456,1|Ñandú,0,0"},
        {"SELECT Precio * 2 FROM TARIFA WHERE Nombre = N'peña'", "24.6912"},
        {"SELECT Codigo FROM TARIFA WHERE Activa = 0", "T2"},
        {"SELECT Clave, Importe FROM VACTIVAS", "T1,12.3456"},
        {"SELECT Texto FROM LINEA WHERE Linea = 1", "Tornillo   "},
        {"SELECT COUNT(*) FROM FACTURA WHERE Serie = 'A'", "2"},
        {"SELECT COLUMN_NAME, DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'TARIFA' "
         "ORDER BY ORDINAL_POSITION",
         "Codigo,varchar|Nombre,nvarchar|Precio,money|Activa,bit"},
        {"INSERT INTO TARIFA VALUES ('T3', N'x', -1, 1)", "ERR 547"},
        {"INSERT INTO TARIFA VALUES ('T1', N'x', 1, 1)", "ERR 2627"},
        {"INSERT INTO TARIFA VALUES ('T4', N'Cuatro', 4.5, 1) SELECT COUNT(*) FROM VACTIVAS", "2"},
    };
    // Keeps only the last result set, so a batch that inserts and then selects gives the rows of
    // its SELECT. A batch without a result set gives an empty text, and a server error becomes its
    // number, which lets one table hold both outcomes.
    auto run = [](Session &s, const char *tsql) {
        try {
            const ExecResult r = s.execute(QString::fromUtf8(tsql));
            return r.resultSets.isEmpty() ? QString() : rowsText(r.resultSets.last());
        } catch (const ServerError &e) {
            return QStringLiteral("ERR %1").arg(e.number());
        }
    };
    {
        Session s(srv, QStringLiteral("COPIA"));
        for (const Case &c : cases)
            EXPECT_EQ(run(s, c.tsql).toStdString(), c.expected) << c.tsql;
    }

    // And back: the embedded engine has the same declarations, the row added on PostgreSQL too.
    const QString back = backupFile("copia.bak");
    srv->backupDatabase(QStringLiteral("COPIA"), back);
    embedded->restoreDatabase(QStringLiteral("VUELTA"), back, false);
    Session s(embedded, QStringLiteral("VUELTA"));
    // T4 was inserted on PostgreSQL only, so seeing it here shows that the second backup took the
    // current rows and not those of the first file.
    EXPECT_EQ(run(s, "SELECT Clave, Importe FROM VACTIVAS ORDER BY Clave"), "T1,12.3456|T4,4.5");
    EXPECT_EQ(run(s, "SELECT Nombre, Activa FROM TARIFA WHERE Codigo = 'T2'"), "Ñandú,0");
    // The CHECK has now been through both engines and must still refuse a negative price.
    EXPECT_EQ(run(s, "INSERT INTO TARIFA VALUES ('T5', N'x', -1, 1)"), "ERR 547");
    EXPECT_EQ(run(s, "SELECT DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'TARIFA' "
                     "AND COLUMN_NAME = 'Precio'"),
              "money");
}

// A backup that cannot be loaded whole leaves nothing behind.
TEST_F(PostgresBackupTest, ARestoreThatFailsLeavesNothing)
{
    {
        // ALMACEN is otherwise sound, so this single row is what makes the restore fail.
        Session s(embedded, QStringLiteral("ALMACEN"));
        // A value PostgreSQL refuses in a text column.
        s.execute(QStringLiteral("INSERT INTO LINEA VALUES ('A', 9, 9, 'nul' + CHAR(0) + 'x')"));
    }
    const QString file = backupFile("almacen.bak");
    embedded->backupDatabase(QStringLiteral("ALMACEN"), file);
    // The exact number isn't fixed, only that the failure reaches the caller as a ServerError, the
    // one type errorNumber catches.
    EXPECT_NE(errorNumber([&] { srv->restoreDatabase(QStringLiteral("ROTA"), file, false); }), 0);
    EXPECT_EQ(srv->databaseId(QStringLiteral("ROTA")), 0);
    // Looks past the layer's own list: a schema left half filled would show here even if the layer
    // no longer knew a database of that name.
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'ROTA'")), "0");
}
