// DDL in T-SQL through sessions, once per engine: tables, keys, indexes, views and defaults as
// declared, SQL Server's errors for DDL that cannot be done, DDL undone with its transaction,
// another session following a change of the schema, and databases reached by three-part names
// in one statement and one transaction.
#include "platform/server/Catalog.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/engine/EngineConnection.h"
#include "platform/server/engine/EngineDriver.h"

#include "TestSites.h"

#include <gtest/gtest.h>

using namespace server;

namespace {

// Each test starts from a new site with an EMP7 database and one session, s, open on it. The
// helpers come in pairs: the static form takes the session to use, and the short form uses s, so a
// test can check the same data through a second session.
class DeclaredSchema : public ::testing::TestWithParam<Engine>
{
protected:
    // The steps depend on each other: the site must be there before it can open a server, and EMP7
    // must exist before a session is opened on it. GTEST_SKIP returns from here, so on a skipped
    // engine srv and s stay null and the test body does not run.
    void SetUp() override
    {
        site = std::make_unique<TestSite>(GetParam());
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
        srv->createDatabase(QStringLiteral("EMP7"));
        s = std::make_unique<Session>(srv, QStringLiteral("EMP7"));
    }

    void TearDown() override
    {
        // The session goes before the server it was opened on. TearDown also runs after a skip,
        // when both pointers are null and reset does nothing.
        s.reset();
        srv.reset();
    }

    // The rows of `tsql`, each row its values joined by '|', rows joined by ';'.
    static QString rows(Session &session, const QString &tsql)
    {
        // A ServerError is not caught here, so a query that fails unexpectedly fails the test. No
        // rows give an empty string, which is also what a single row holding one empty text gives.
        const ResultSet rs = session.query(tsql);
        QStringList out;
        for (const QList<Variant> &row : rs.rows) {
            QStringList values;
            for (const Variant &v : row)
                values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            out << values.join(u'|');
        }
        return out.join(u';');
    }
    QString rows(const QString &tsql) { return rows(*s, tsql); }

    // Runs the statement for real and returns the number of the ServerError it raised, or 0 when
    // it went through. After a 0 its effects stay, and later steps may rely on them. Another type
    // of exception is not caught.
    static int errorNumber(Session &session, const QString &tsql)
    {
        try {
            session.execute(tsql);
        } catch (const ServerError &e) {
            return e.number();
        }
        return 0;
    }
    int errorNumber(const QString &tsql) { return errorNumber(*s, tsql); }

    // Members are destroyed in reverse order, so the site outlives the server and the server
    // outlives the session, even if TearDown has not reset them.
    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
    std::unique_ptr<Session> s;
};

} // namespace

KRM_ON_EVERY_ENGINE(DeclaredSchema);

TEST_P(DeclaredSchema, ATableKeepsItsDeclarationAndItsRows)
{
    // IDENTITY(10, 5) gives the first row Clave 10 and the second 15. CHAR(4) pads 'A1' to four
    // characters, which is why the expected row reads 'A1  '.
    s->execute(QStringLiteral(
        "CREATE TABLE FACTURA (Clave INT IDENTITY(10, 5) NOT NULL, Nombre VARCHAR(20) NULL, "
        "Codigo CHAR(4) NOT NULL, Importe DECIMAL(12,2) NOT NULL DEFAULT 0, Fecha DATETIME NULL, "
        "CONSTRAINT FACTURA_Clave1 PRIMARY KEY (Clave))"));
    s->execute(QStringLiteral("CREATE UNIQUE INDEX FACTURA_Codigo ON FACTURA (Codigo DESC)"));
    // Importe has two decimals, so 12.345 is stored rounded up to 12.35.
    s->execute(QStringLiteral("INSERT INTO FACTURA (Nombre, Codigo, Importe) VALUES ('uno', 'A1', 12.345)"));
    // The table is named in lower case to show that names match whatever their case. Importe is
    // left out and takes its DEFAULT, 0, which reads back as 0.00.
    s->execute(QStringLiteral("INSERT INTO factura (Nombre, Codigo) VALUES (NULL, 'B2')"));
    // CONVERT turns the amount into text on the server, so the comparison sees its two decimals as
    // SQL writes them.
    EXPECT_EQ(rows(QStringLiteral("SELECT Clave, Nombre, Codigo, CONVERT(VARCHAR(20), Importe) FROM FACTURA ORDER BY Clave")),
              "10|uno|A1  |12.35;15|NULL|B2  |0.00");

    // As another connection reads it from the catalogue.
    const auto connection = srv->driver().connect(srv, QStringLiteral("EMP7"), nullptr);
    const auto def = connection->catalog().table(QStringLiteral("factura"));
    // The definition is dereferenced below, so the test stops here if the table was not found. The
    // size checks further down guard the indexing in the same way.
    ASSERT_TRUE(def);
    // Asked for as 'factura', the table still reports the name as it was declared.
    EXPECT_EQ(def->name, "FACTURA");
    ASSERT_EQ(def->columns.size(), 5);
    EXPECT_EQ(def->columns[0].declaredType(), "int");
    EXPECT_TRUE(def->columns[0].identity);
    EXPECT_EQ(def->columns[0].identitySeed, 10);
    EXPECT_EQ(def->columns[0].identityIncrement, 5);
    EXPECT_FALSE(def->columns[0].nullable);
    EXPECT_EQ(def->columns[1].declaredType(), "varchar(20)");
    EXPECT_TRUE(def->columns[1].nullable);
    EXPECT_EQ(def->columns[2].declaredType(), "char(4)");
    EXPECT_EQ(def->columns[3].declaredType(), "decimal(12,2)");
    // The catalogue object holds the default without brackets, unlike INFORMATION_SCHEMA.COLUMNS,
    // which shows a default of 'A' as ('A').
    EXPECT_EQ(def->columns[3].defaultSql, "0");
    EXPECT_EQ(def->columns[4].declaredType(), "datetime");
    // The primary key counts as an index and comes first; the index created afterwards follows it.
    ASSERT_EQ(def->indexes.size(), 2);
    EXPECT_TRUE(def->indexes[0].primaryKey);
    EXPECT_EQ(def->indexes[0].name, "FACTURA_Clave1");
    EXPECT_TRUE(def->indexes[1].unique);
    ASSERT_EQ(def->indexes[1].columns.size(), 1);
    EXPECT_EQ(def->indexes[1].columns[0].first, "Codigo");
    // The second half of the pair is true for a column declared DESC.
    EXPECT_TRUE(def->indexes[1].columns[0].second);
    EXPECT_TRUE(def->objectId > 0);
}

TEST_P(DeclaredSchema, DdlThatCannotBeDoneFailsAsOnSqlServer)
{
    s->execute(QStringLiteral("CREATE TABLE T (k INT NOT NULL, v VARCHAR(5) NULL, CONSTRAINT T_Clave1 PRIMARY KEY (k))"));
    s->execute(QStringLiteral("CREATE INDEX T_v ON T (v)"));
    // This row is needed by two of the cases below: the insert of a second k = 1 must break the
    // primary key, and adding w as NOT NULL without a default is refused because the table is not
    // empty.
    s->execute(QStringLiteral("INSERT INTO T (k, v) VALUES (1, 'a')"));
    // Several cases differ from the existing name in letter case alone: t against T, X against x,
    // T_V against T_v. DECIMAL(40,2) fails because the precision may not go above 38. No case may
    // succeed, since the later ones count on T being unchanged.
    const struct
    {
        const char *tsql;
        int error;
    } cases[] = {
        {"CREATE TABLE t (x INT)", 2714},
        {"CREATE TABLE U (x INT, X INT)", 2705},
        {"CREATE TABLE U (x INT IDENTITY, y INT IDENTITY)", 2744},
        {"CREATE TABLE U (x DECIMAL(40,2))", 2750},
        {"DROP TABLE Nowhere", 3701},
        {"CREATE INDEX T_V ON T (k)", 1913},
        {"CREATE INDEX T_w ON T (w)", 1911},
        {"DROP INDEX T.Nowhere", 3703},
        {"ALTER TABLE T ADD v INT", 2705},
        {"ALTER TABLE T ADD w INT NOT NULL", 4901},
        {"INSERT INTO T (k, v) VALUES (1, 'b')", 2627},
        {"DROP VIEW T", 3705},
        {"TRUNCATE TABLE Nowhere", 4701},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorNumber(QString::fromUtf8(c.tsql)), c.error) << c.tsql;
    // Nothing of the refused DDL stayed.
    EXPECT_EQ(rows(QStringLiteral("SELECT k, v FROM T")), "1|a");
    // Three of the cases tried to create U, and error 208 shows that none of them left a table
    // behind.
    EXPECT_EQ(errorNumber(QStringLiteral("SELECT * FROM U")), 208);
    // A primary key's name is an object of the database on PostgreSQL, as on SQL Server (the
    // embedded engine scopes it per table).
    if (GetParam() == Engine::Postgres) {
        EXPECT_EQ(errorNumber(QStringLiteral("CREATE TABLE U (x INT NOT NULL, CONSTRAINT T_Clave1 PRIMARY KEY (x))")),
                  2714);
        EXPECT_EQ(errorNumber(QStringLiteral("SELECT * FROM U")), 208);
    }
    // Dropping the index frees its name, so T_v can be made again, this time over two columns.
    s->execute(QStringLiteral("DROP INDEX T.T_v"));
    s->execute(QStringLiteral("CREATE INDEX T_v ON T (v, k)"));
}

TEST_P(DeclaredSchema, DdlIsUndoneWithItsTransaction)
{
    s->execute(QStringLiteral("BEGIN TRANSACTION"));
    s->execute(QStringLiteral("CREATE TABLE T (k INT NOT NULL)"));
    s->execute(QStringLiteral("INSERT INTO T (k) VALUES (1)"));
    // The session sees its own table and row before they are committed.
    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM T")), "1");
    s->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    // Error 208, not an empty result, is expected: the rollback removes the table itself as well
    // as its row.
    EXPECT_EQ(errorNumber(QStringLiteral("SELECT k FROM T")), 208);

    s->execute(QStringLiteral("BEGIN TRANSACTION"));
    s->execute(QStringLiteral("CREATE TABLE T (k INT NOT NULL)"));
    // A failing DDL statement inside is undone alone; the transaction lives on.
    EXPECT_EQ(errorNumber(QStringLiteral("CREATE TABLE T (j INT)")), 2714);
    // The insert names column k, so it works only if the first T is still there and the refused
    // one, with column j, left nothing.
    s->execute(QStringLiteral("INSERT INTO T (k) VALUES (2)"));
    s->execute(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM T")), "2");
}

TEST_P(DeclaredSchema, AnotherSessionFollowsAChangedSchema)
{
    s->execute(QStringLiteral("CREATE TABLE T (k INT NOT NULL)"));
    s->execute(QStringLiteral("INSERT INTO T (k) VALUES (1)"));
    Session other(srv, QStringLiteral("EMP7"));
    // This first read matters: the other session has now met T with one column, so the reads that
    // follow show whether it notices the changes made through s.
    EXPECT_EQ(rows(other, QStringLiteral("SELECT * FROM T")), "1");

    s->execute(QStringLiteral("ALTER TABLE T ADD n VARCHAR(10) NULL DEFAULT 'x'"));
    s->execute(QStringLiteral("INSERT INTO T (k) VALUES (2)"));
    // The rows that were there keep NULL; the new one takes the DEFAULT.
    EXPECT_EQ(rows(other, QStringLiteral("SELECT * FROM T ORDER BY k")), "1|NULL;2|x");

    // T comes back under the same name with different columns. The other session must read the new
    // a and b, not the k and n it saw before.
    s->execute(QStringLiteral("DROP TABLE T"));
    s->execute(QStringLiteral("CREATE TABLE T (a VARCHAR(3) NOT NULL, b INT NULL)"));
    s->execute(QStringLiteral("INSERT INTO T (a) VALUES ('z')"));
    EXPECT_EQ(rows(other, QStringLiteral("SELECT * FROM T")), "z|NULL");
}

TEST_P(DeclaredSchema, ViewsDefaultsAndTruncate)
{
    // IDENTITY without arguments starts at 1 and steps by 1, so the two rows get k = 1 and k = 2.
    s->execute(QStringLiteral("CREATE TABLE T (k INT IDENTITY NOT NULL, v INT NULL)"));
    s->execute(QStringLiteral("INSERT INTO T (v) VALUES (5)"));
    s->execute(QStringLiteral("INSERT INTO T (v) VALUES (7)"));
    s->execute(QStringLiteral("CREATE VIEW V AS SELECT k, v * 2 AS doble FROM T"));
    EXPECT_EQ(rows(QStringLiteral("SELECT doble FROM V ORDER BY k")), "10;14");
    // The view V already holds this name, letter case aside.
    EXPECT_EQ(errorNumber(QStringLiteral("CREATE VIEW v AS SELECT 1 AS x")), 2714);
    // Only the row with v = 7 passes v > 6, and its k is 2. A single value in the result of SELECT
    // * also shows that the old column doble is gone.
    s->execute(QStringLiteral("ALTER VIEW V AS SELECT k FROM T WHERE v > 6"));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM V")), "2");
    EXPECT_EQ(errorNumber(QStringLiteral("DROP TABLE V")), 3705);
    s->execute(QStringLiteral("DROP VIEW V"));
    EXPECT_EQ(errorNumber(QStringLiteral("SELECT * FROM V")), 208);

    s->execute(QStringLiteral("ALTER TABLE T ADD CONSTRAINT DF_T_v DEFAULT 3 FOR v"));
    // A column can have one default. The first constraint was accepted because v was declared
    // without one; the second is refused.
    EXPECT_EQ(errorNumber(QStringLiteral("ALTER TABLE T ADD CONSTRAINT DF_T_v2 DEFAULT 4 FOR v")), 1781);
    s->execute(QStringLiteral("TRUNCATE TABLE T"));
    // TRUNCATE starts the identity again, so this row gets k = 1 rather than 3, and v takes 3 from
    // DF_T_v.
    s->execute(QStringLiteral("INSERT INTO T DEFAULT VALUES"));
    EXPECT_EQ(rows(QStringLiteral("SELECT k, v FROM T")), "1|3");
}

TEST_P(DeclaredSchema, ThreePartNamesReachOtherDatabasesInOneTransaction)
{
    srv->createDatabase(QStringLiteral("GENERAL"));
    s->execute(QStringLiteral("CREATE TABLE FACTURA (Clave INT NOT NULL, Cliente INT NOT NULL)"));
    // With the owner left blank, GENERAL..CLIENTES is the same table as GENERAL.dbo.CLIENTES,
    // which the next insert uses.
    s->execute(QStringLiteral("CREATE TABLE GENERAL..CLIENTES (Cliente INT NOT NULL, Nombre VARCHAR(20) NOT NULL)"));
    s->execute(QStringLiteral("INSERT INTO GENERAL.dbo.CLIENTES (Cliente, Nombre) VALUES (1, 'Ana')"));
    s->execute(QStringLiteral("INSERT INTO EMP7.dbo.FACTURA (Clave, Cliente) VALUES (100, 1)"));
    EXPECT_EQ(rows(QStringLiteral("SELECT f.Clave, c.Nombre FROM EMP7.dbo.FACTURA f "
                                  "JOIN GENERAL..CLIENTES c ON c.Cliente = f.Cliente")),
              "100|Ana");

    s->execute(QStringLiteral("BEGIN TRANSACTION"));
    s->execute(QStringLiteral("INSERT INTO GENERAL..CLIENTES (Cliente, Nombre) VALUES (2, 'Luis')"));
    s->execute(QStringLiteral("INSERT INTO FACTURA (Clave, Cliente) VALUES (101, 2)"));
    s->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    // One rollback undoes the inserts in both databases, so each table is back to its single row.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM GENERAL..CLIENTES")), "1");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), "1");

    // UPDATE … FROM and DELETE through three-part names, in one transaction that commits.
    s->execute(QStringLiteral("BEGIN TRANSACTION"));
    // The target is the alias c, a table of GENERAL, chosen through a join with EMP7. Invoice 100
    // belongs to client 1, so 'Ana' becomes 'Ana María'.
    s->execute(QStringLiteral("UPDATE c SET Nombre = 'Ana María' FROM GENERAL.dbo.CLIENTES c "
                              "JOIN EMP7..FACTURA f ON f.Cliente = c.Cliente WHERE f.Clave = 100"));
    s->execute(QStringLiteral("INSERT INTO GENERAL..CLIENTES (Cliente, Nombre) VALUES (3, 'Eva')"));
    // FACTURA holds just client 1, because the invoice for client 2 was rolled back. The delete
    // therefore removes client 3, added one statement earlier, and keeps client 1.
    s->execute(QStringLiteral("DELETE FROM GENERAL..CLIENTES WHERE Cliente NOT IN (SELECT Cliente FROM FACTURA)"));
    s->execute(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Cliente, Nombre FROM GENERAL..CLIENTES")), "1|Ana María");

    // From the other database the names read the other way round.
    Session general(srv, QStringLiteral("GENERAL"));
    // A bare CLIENTES is looked up in the session's own database, here GENERAL, and FACTURA now
    // needs the three-part name.
    EXPECT_EQ(rows(general, QStringLiteral("SELECT c.Nombre FROM CLIENTES c JOIN EMP7..FACTURA f "
                                           "ON f.Cliente = c.Cliente")),
              "Ana María");
    EXPECT_EQ(errorNumber(general, QStringLiteral("SELECT * FROM Nowhere..T")), 911);
}

TEST_P(DeclaredSchema, CatalogueViewsDescribeTheDeclaredObjects)
{
    // A new database lists no objects, so the exact lists expected below hold just what this test
    // declares.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM sysobjects")), "0");
    // The key spans two columns so that keycnt and sysindexkeys have more than one column to
    // report.
    s->execute(QStringLiteral(
        "CREATE TABLE FACTURA (Clave INT NOT NULL, Serie VARCHAR(3) NOT NULL DEFAULT 'A', Nombre NVARCHAR(40) NULL, "
        "Importe DECIMAL(12,2) NULL, CONSTRAINT FACTURA_Clave1 PRIMARY KEY (Clave, Serie))"));
    s->execute(QStringLiteral("CREATE INDEX FACTURA_Nombre ON FACTURA (Nombre)"));
    s->execute(QStringLiteral("CREATE VIEW VFACTURA AS SELECT Clave FROM FACTURA"));
    // Lengths differ by view: syscolumns counts bytes, so NVARCHAR(40) is 80 and DECIMAL(12,2) is
    // 9, while CHARACTER_MAXIMUM_LENGTH counts characters and gives 40. The primary key has indid
    // 1 and the next index 2. The join with systypes must match one type per column, or the list
    // would show repeated rows.
    const struct
    {
        const char *tsql;
        const char *expected;
    } cases[] = {
        {"SELECT name, xtype FROM sysobjects ORDER BY name", "FACTURA|U;VFACTURA|V"},
        {"SELECT COUNT(*) FROM sysobjects o JOIN sys.objects s ON s.object_id = o.id WHERE o.name = 'factura'", "1"},
        {"SELECT c.name, c.length, c.isnullable FROM syscolumns c JOIN sysobjects o ON o.id = c.id "
         "WHERE o.name = 'FACTURA' ORDER BY c.colid",
         "Clave|4|0;Serie|3|0;Nombre|80|1;Importe|9|1"},
        {"SELECT i.name, i.indid, i.keycnt FROM sysindexes i JOIN sysobjects o ON o.id = i.id "
         "WHERE o.name = 'FACTURA' ORDER BY i.indid",
         "FACTURA_Clave1|1|2;FACTURA_Nombre|2|1"},
        {"SELECT k.keyno, k.colid FROM sysindexkeys k JOIN sysindexes i ON i.id = k.id AND i.indid = k.indid "
         "WHERE i.name = 'FACTURA_Clave1' ORDER BY k.keyno",
         "1|1;2|2"},
        {"SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, IS_NULLABLE, "
         "COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'FACTURA' ORDER BY ORDINAL_POSITION",
         "Clave|int|NULL|10|0|NO|NULL;Serie|varchar|3|NULL|NULL|NO|('A');Nombre|nvarchar|40|NULL|NULL|YES|NULL;"
         "Importe|decimal|NULL|12|2|YES|NULL"},
        {"SELECT TABLE_CATALOG, TABLE_NAME, TABLE_TYPE FROM INFORMATION_SCHEMA.TABLES ORDER BY TABLE_NAME",
         "EMP7|FACTURA|BASE TABLE;EMP7|VFACTURA|VIEW"},
        {"SELECT TABLE_NAME FROM INFORMATION_SCHEMA.VIEWS", "VFACTURA"},
        {"SELECT name, type_desc FROM sys.objects ORDER BY name", "FACTURA|USER_TABLE;VFACTURA|VIEW"},
        {"SELECT name FROM sys.views", "VFACTURA"},
        {"SELECT t.name, t.length, t.prec FROM syscolumns c JOIN systypes t ON t.xtype = c.xtype "
         "JOIN sysobjects o ON o.id = c.id WHERE o.name = 'FACTURA' ORDER BY c.colid",
         "int|4|10;varchar|8000|8000;nvarchar|8000|4000;decimal|17|38"},
        {"SELECT COUNT(*) FROM systypes", "24"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows(QString::fromUtf8(c.tsql)).toStdString(), c.expected) << c.tsql;
    EXPECT_EQ(errorNumber(QStringLiteral("CREATE TABLE sysobjects (x INT)")), 2714);
}

TEST_P(DeclaredSchema, CheckConstraintsHoldAndTheirNamesAreTheDatabases)
{
    s->execute(QStringLiteral("CREATE TABLE C (x INT NOT NULL CONSTRAINT CK_C_x CHECK (x > 0))"));
    s->execute(QStringLiteral("ALTER TABLE C ADD y INT NULL CONSTRAINT CK_C_y CHECK (y < 10)"));
    // The order counts: the third insert succeeds and leaves the row (1, 5), which the UPDATE
    // needs to have something to break. The last two cases reuse a check's name, once from another
    // table and once from the same one, and are refused both times.
    const struct
    {
        const char *tsql;
        int error;
    } cases[] = {
        {"INSERT INTO C (x) VALUES (0)", 547},
        {"INSERT INTO C (x, y) VALUES (1, 11)", 547},
        {"INSERT INTO C (x, y) VALUES (1, 5)", 0},
        {"UPDATE C SET x = -1", 547},
        {"CREATE TABLE D (z INT NULL CONSTRAINT CK_C_x CHECK (z > 0))", 2714},
        {"ALTER TABLE C ADD w INT NULL CONSTRAINT CK_C_y CHECK (w > 0)", 2714},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorNumber(QString::fromUtf8(c.tsql)), c.error) << c.tsql;
    // The row still has x = 1, so the refused UPDATE changed nothing.
    EXPECT_EQ(rows(QStringLiteral("SELECT x, y FROM C")), "1|5");
    const auto connection = srv->driver().connect(srv, QStringLiteral("EMP7"), nullptr);
    const auto def = connection->catalog().table(QStringLiteral("C"));
    ASSERT_TRUE(def);
    ASSERT_EQ(def->checks.size(), 2);
    EXPECT_EQ(def->checks[0].name, "CK_C_x");
    EXPECT_EQ(def->checks[0].column, "x");
    EXPECT_EQ(def->checks[1].name, "CK_C_y");
    // The engine may give the expression back with other spacing or with brackets around it, so
    // blanks are removed and the text need only contain y<10.
    EXPECT_TRUE(def->checks[1].expression.simplified().remove(u' ').contains(QLatin1String("y<10")));
}

TEST_P(DeclaredSchema, MasterListsTheDatabasesAndTheLiveSessions)
{
    srv->createDatabase(QStringLiteral("GENERAL"));
    // Ids follow the order of creation after msdb, which has 4: EMP7 gets 5 and GENERAL 6. The
    // filter leaves out the system databases with lower ids.
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM master..sysdatabases WHERE dbid >= 4 ORDER BY dbid")),
              "msdb;EMP7;GENERAL");
    EXPECT_EQ(rows(QStringLiteral("SELECT dbid FROM master.dbo.sysdatabases WHERE name = 'emp7'")), "5");
    const QString live = QStringLiteral("SELECT COUNT(*) FROM master..sysprocesses WHERE program_name IS NOT NULL");
    // The session asking is counted too, hence at least 1. The checks below compare with this
    // number instead of a fixed one.
    const int before = rows(live).toInt();
    EXPECT_GE(before, 1);
    {
        // The block ends the second session's life before the last count, which must then fall
        // back to the starting number.
        Session other(srv, QStringLiteral("GENERAL"));
        EXPECT_EQ(rows(live).toInt(), before + 1);
    }
    EXPECT_EQ(rows(live).toInt(), before);
    // From EMP7, sysdatabases is also found without the master prefix. The condition is false for
    // all rows, so this checks the name alone.
    EXPECT_EQ(errorNumber(QStringLiteral("SELECT * FROM sysdatabases WHERE 1 = 0")), 0);
}

// An object has one id wherever it is read: OBJECT_ID, sys.objects and sysobjects agree, for
// tables and views alike, and a table made again under the same name gets another one.
TEST_P(DeclaredSchema, ObjectIdsAgreeWhereverTheyAreRead)
{
    s->execute(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL PRIMARY KEY)"));
    s->execute(QStringLiteral("CREATE VIEW VARTICULO AS SELECT Codigo FROM ARTICULO"));
    for (const char *name : {"ARTICULO", "VARTICULO"}) {
        const QString n = QString::fromLatin1(name);
        const QString id = rows(QStringLiteral("SELECT OBJECT_ID('%1')").arg(n));
        // Without this check, an OBJECT_ID that finds nothing would go on as the text 'NULL' and
        // make the comparisons below harder to read.
        EXPECT_NE(id, "NULL") << name;
        EXPECT_EQ(rows(QStringLiteral("SELECT object_id FROM sys.objects WHERE name = '%1'").arg(n)), id) << name;
        EXPECT_EQ(rows(QStringLiteral("SELECT id FROM sysobjects WHERE name = '%1'").arg(n)), id) << name;
        EXPECT_EQ(rows(QStringLiteral("SELECT OBJECT_ID('EMP7.dbo.%1')").arg(n)), id) << name;
    }
    // The id is kept as text before the drop, to be compared with the one the new table gets.
    const QString before = rows(QStringLiteral("SELECT OBJECT_ID('ARTICULO')"));
    // The whole batch goes in one call, with two DROP statements on one line and no separator
    // between them.
    s->execute(QStringLiteral("DROP VIEW VARTICULO DROP TABLE ARTICULO\n"
                              "CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL PRIMARY KEY)"));
    const QString after = rows(QStringLiteral("SELECT OBJECT_ID('ARTICULO')"));
    EXPECT_NE(after, before);
    // sys.objects must follow the new table as well, not keep the id of the dropped one.
    EXPECT_EQ(rows(QStringLiteral("SELECT object_id FROM sys.objects WHERE name = 'ARTICULO'")), after);
}
