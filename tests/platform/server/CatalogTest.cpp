/*
 * Checks what a declared table, view or index becomes on each engine: a change goes in through the
 * catalogue of one connection and is then read back from that catalogue and, in T-SQL, through a
 * session on the same server and database. Most tests build a TableDef in memory, hand it to
 * cat(), and compare the definition read back, the rows of the catalogue views and the error
 * numbers raised. Connection and session are separate objects, so a change made by one has to be
 * visible to the other without reopening. Checks of SQLite's own storage run only where embedded()
 * holds. The derived fixture near the end compares a catalogue in use with one opened at that
 * moment, across own changes, another connection's changes and rollbacks.
 */
#include "platform/server/Catalog.h"
#include "platform/server/sqlite/SqliteConnection.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/Session.h"
#include "platform/server/engine/EngineConnection.h"
#include "SqlTestPrinters.h"
#include "TestSites.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace server;

namespace {

// A size of -1 stands for (max), and precision and scale matter to the decimal types: col("D",
// SqlType::Decimal, 0, 12, 2) is decimal(12,2). Whatever is not set here keeps the default of
// ColumnDef, so the column is nullable and has no identity until the test says otherwise.
ColumnDef col(const QString &name, SqlType type, int size = 0, int precision = 0, int scale = 0)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.size = size;
    c.precision = precision;
    c.scale = scale;
    return c;
}

// In each pair of columns the bool is true for a descending key, so {{"Fecha", true}, {"Numero",
// false}} sorts Fecha downwards and Numero upwards. The order of the pairs is the order of the
// key.
IndexDef index(const QString &name, QList<QPair<QString, bool>> columns, bool unique = false,
               bool primaryKey = false)
{
    IndexDef i;
    i.name = name;
    i.columns = columns;
    i.unique = unique;
    i.primaryKey = primaryKey;
    return i;
}

// The catalogue of declared DDL on both engines: the Catalog interface of a session's
// connection, and the SQL Server catalogue views as T-SQL reads them through a session. What
// the embedded engine keeps in its own file (SQLite's storage classes, pragmas, stored texts)
// is checked there only, through the engine's own handle.
class CatalogFixture : public ::testing::TestWithParam<Engine>
{
protected:
    // The database must exist before the connection and the session are opened on it. When the
    // site is not available GTEST_SKIP leaves this method and the test body does not run, but
    // TearDown still does, with the pointers below still null.
    void SetUp() override
    {
        site = std::make_unique<TestSite>(GetParam());
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
        srv->createDatabase("EMP7");
        conn = connect("EMP7");
        session = std::make_unique<Session>(srv, QStringLiteral("EMP7"));
    }

    // Session and connection go before the server they were opened on. The site was declared
    // first, so it is destroyed last, after the body of this method has let go of everything
    // opened from it.
    void TearDown() override
    {
        session.reset();
        conn.reset();
        srv.reset();
    }

    bool embedded() const { return GetParam() == Engine::Sqlite; }

    // Gives a new connection owned by the caller. Tests open a second one to act as somebody else
    // working on the same database, or to read the catalogue with nothing remembered from before.
    std::unique_ptr<EngineConnection> connect(const QString &database)
    {
        return srv->driver().connect(srv, database, nullptr);
    }

    Catalog &cat() { return conn->catalog(); }

    // The rows of a T-SQL query on `s` (the fixture's session by default), their cells
    // joined by "|".
    QStringList rows(const QString &tsql) { return rows(*session, tsql); }

    // Takes the last result set, so a batch that inserts and then selects yields the rows of the
    // SELECT. A batch without a result set yields an empty list, which is why tests also use this
    // for plain INSERT, UPDATE and SET statements. A ServerError is not caught here, so
    // errorNumber() can wrap a call.
    static QStringList rows(Session &s, const QString &tsql)
    {
        const ExecResult r = s.execute(tsql);
        return r.resultSets.isEmpty() ? QStringList() : rowTexts(r.resultSets.last());
    }

    // The same for the embedded engine's own SQL on the fixture's connection.
    QStringList sqliteRows(const QString &sql)
    {
        // The cast gives null on any other engine. The misuse is then recorded as a test failure
        // and an empty list is returned, instead of going on with a null connection.
        auto *c = dynamic_cast<SqliteConnection *>(conn.get());
        if (!c) {
            ADD_FAILURE() << "the embedded engine's SQL on another engine";
            return {};
        }
        QStringList out;
        sqlite3_stmt *st = c->prepareHandle(sql);
        // Declared outside the loop because the code that ended it is needed afterwards:
        // SQLITE_DONE is the normal end, anything else is an error.
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // sqlite3_column_text gives a null pointer for an SQL NULL, shown here as the word
                // NULL. A text holding that same word would look alike, so queries that care use
                // quote(), which puts quotation marks around a text only.
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                cols << (t ? QString::fromUtf8(t) : QStringLiteral("NULL"));
            }
            out << cols.join(QLatin1Char('|'));
        }
        if (rc != SQLITE_DONE)
            throw errorFromSqlite(c->handle(), rc, st);
        // Ends the statement's read of the database, so that it does not stay open while the test
        // goes on to change the schema.
        sqlite3_reset(st);
        return out;
    }

    // Returns 0 when f raises no ServerError, so comparing with an expected number also fails when
    // the call wrongly succeeds. An exception of another type passes through and fails the test.
    int errorNumber(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const ServerError &e) {
            return e.number();
        }
        return 0;
    }

    // FACTURA(Serie varchar(5), Numero int, Fecha datetime) keyed by FACTURA_Clave1.
    void createFactura()
    {
        TableDef t;
        t.name = "FACTURA";
        t.columns = {col("Serie", SqlType::VarChar, 5), col("Numero", SqlType::Int),
                     col("Fecha", SqlType::DateTime), col("Importe", SqlType::Decimal, 0, 12, 2)};
        // The primary key is listed second on purpose of the checks on numbering: FACTURA_Clave1
        // must still come out as index 1, which shows that the place in this list does not decide
        // it.
        t.indexes = {index("FACTURA_Clave2", {{"Fecha", true}, {"Numero", false}}),
                     index("FACTURA_Clave1", {{"Serie", false}, {"Numero", false}}, true, true)};
        cat().createTable(t);
    }

    // Members are destroyed in reverse order of declaration, so this order (site, server,
    // connection, session) has to stay: each one is opened from those above it.
    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
    std::unique_ptr<EngineConnection> conn;
    std::unique_ptr<Session> session;
};

KRM_ON_EVERY_ENGINE(CatalogFixture);

} // namespace

// Creates one table with a column for each case and checks every column three ways: the definition
// read back, its row in syscolumns and its row in INFORMATION_SCHEMA.COLUMNS. A new type needs
// only a new line in the table of cases.
TEST_P(CatalogFixture, EveryDeclaredTypeRoundTrips)
{
    struct Case
    {
        ColumnDef column;
        const char *declared;
        int xtype;
        // Counted in bytes, whereas the maximum length below counts characters: nvarchar(40) has
        // 80 here and 40 there. The (max) types have -1 in both, and text, ntext and image have
        // the 16 bytes of their pointer.
        int length;      // SYSCOLUMNS.length
        // The expected cells are texts because rows() returns texts, and "NULL" means that the
        // view answers with an SQL NULL.
        const char *maxLength; // INFORMATION_SCHEMA.COLUMNS.CHARACTER_MAXIMUM_LENGTH
        const char *precision; // NUMERIC_PRECISION
        const char *scale;     // NUMERIC_SCALE
    };
    // The position in this array matters: the case at index i is compared with column i of the
    // table and with colid i + 1. Decimal and numeric have different xtype values, 106 and 108,
    // and their length follows the precision: 9 bytes for 12 digits, 5 bytes for 5 digits.
    const Case cases[] = {
        {col("cVarchar", SqlType::VarChar, 50), "varchar(50)", 167, 50, "50", "NULL", "NULL"},
        {col("cVarcharMax", SqlType::VarChar, -1), "varchar(max)", 167, -1, "-1", "NULL", "NULL"},
        {col("cNVarchar", SqlType::NVarChar, 40), "nvarchar(40)", 231, 80, "40", "NULL", "NULL"},
        {col("cNVarcharMax", SqlType::NVarChar, -1), "nvarchar(max)", 231, -1, "-1", "NULL", "NULL"},
        {col("cChar", SqlType::Char, 3), "char(3)", 175, 3, "3", "NULL", "NULL"},
        {col("cSmallint", SqlType::SmallInt), "smallint", 52, 2, "NULL", "5", "0"},
        {col("cInt", SqlType::Int), "int", 56, 4, "NULL", "10", "0"},
        {col("cBigint", SqlType::BigInt), "bigint", 127, 8, "NULL", "19", "0"},
        {col("cTinyint", SqlType::TinyInt), "tinyint", 48, 1, "NULL", "3", "0"},
        {col("cBit", SqlType::Bit), "bit", 104, 1, "NULL", "NULL", "NULL"},
        {col("cFloat", SqlType::Float), "float", 62, 8, "NULL", "53", "NULL"},
        {col("cReal", SqlType::Real), "real", 59, 4, "NULL", "24", "NULL"},
        {col("cDecimal", SqlType::Decimal, 0, 12, 2), "decimal(12,2)", 106, 9, "NULL", "12", "2"},
        {col("cNumeric", SqlType::Numeric, 0, 5, 0), "numeric(5,0)", 108, 5, "NULL", "5", "0"},
        {col("cMoney", SqlType::Money), "money", 60, 8, "NULL", "19", "4"},
        {col("cDatetime", SqlType::DateTime), "datetime", 61, 8, "NULL", "NULL", "NULL"},
        {col("cDate", SqlType::Date), "date", 40, 3, "NULL", "NULL", "NULL"},
        {col("cText", SqlType::Text), "text", 35, 16, "2147483647", "NULL", "NULL"},
        {col("cNText", SqlType::NText), "ntext", 99, 16, "1073741823", "NULL", "NULL"},
        {col("cImage", SqlType::Image), "image", 34, 16, "2147483647", "NULL", "NULL"},
        {col("cVarbinary", SqlType::VarBinary, 16), "varbinary(16)", 165, 16, "16", "NULL", "NULL"},
        {col("cVarbinaryMax", SqlType::VarBinary, -1), "varbinary(max)", 165, -1, "-1", "NULL",
         "NULL"},
        {col("cGuid", SqlType::UniqueIdentifier), "uniqueidentifier", 36, 16, "NULL", "NULL", "NULL"},
    };
    TableDef t;
    t.name = "TIPOS";
    for (const Case &c : cases)
        t.columns << c.column;
    // One column that is not nullable among nullable ones lets the loop see both answers:
    // isnullable is 0 for the first column and 1 for the rest.
    t.columns[0].nullable = false;
    cat().createTable(t);

    // Asked for in lower case, while the name that comes back must be the one declared.
    const auto def = cat().table("tipos");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->name, "TIPOS");
    EXPECT_FALSE(def->isView);
    // A fatal check, because the loop below uses the column's position to index the array of cases
    // and would run past its end if the table had more columns.
    ASSERT_EQ(def->columns.size(), std::size(cases));
    for (int i = 0; i < def->columns.size(); ++i) {
        const Case &c = cases[i];
        const ColumnDef &d = def->columns.at(i);
        const std::string n = c.column.name.toStdString();
        EXPECT_EQ(d.name, c.column.name) << n;
        EXPECT_EQ(d.type, c.column.type) << n;
        EXPECT_EQ(d.declaredType(), c.declared) << n;
        EXPECT_EQ(d.nullable, i != 0) << n;
        // colid counts from 1 in order of declaration, so the first column, cVarchar, is expected
        // as "167|50|1|0".
        EXPECT_EQ(rows(QStringLiteral("SELECT C.xtype, C.length, C.colid, C.isnullable FROM "
                                      "syscolumns C JOIN sysobjects O ON C.id = O.id "
                                      "WHERE O.name = 'TIPOS' AND C.name = '%1'")
                           .arg(c.column.name)),
                  QStringList{QStringLiteral("%1|%2|%3|%4")
                                  .arg(c.xtype)
                                  .arg(c.length)
                                  .arg(i + 1)
                                  .arg(i == 0 ? 0 : 1)})
            << n;
        // The type name here is the bare one: varchar(50) answers "varchar" with its length in a
        // column of its own, giving "varchar|50|NULL|NULL".
        EXPECT_EQ(rows(QStringLiteral("SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, "
                                      "NUMERIC_PRECISION, NUMERIC_SCALE FROM "
                                      "INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'TIPOS' "
                                      "AND COLUMN_NAME = '%1'")
                           .arg(c.column.name)),
                  QStringList{QStringLiteral("%1|%2|%3|%4")
                                  .arg(sqlTypeName(c.column.type), c.maxLength, c.precision,
                                       c.scale)})
            << n;
    }
    // The systypes join the catalogue queries make finds one type per column.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SYSCOLUMNS C JOIN SYSOBJECTS O ON C.id = O.id "
                   "JOIN SYSTYPES T ON C.xtype = T.xtype WHERE O.Name = 'TIPOS'"),
              QStringList{QString::number(std::size(cases))});
    // Joining on xtype must not bring in numeric as well, so exactly one name is expected.
    EXPECT_EQ(rows("SELECT T.name FROM SYSCOLUMNS C JOIN SYSTYPES T ON C.xtype = T.xtype "
                   "WHERE C.name = 'cDecimal'"),
              QStringList{"decimal"});
    // Text columns carry the database collation, others none.
    EXPECT_EQ(rows("SELECT COLLATION_NAME FROM INFORMATION_SCHEMA.COLUMNS "
                   "WHERE COLUMN_NAME IN ('cVarchar', 'cInt') ORDER BY ORDINAL_POSITION"),
              (QStringList{"SQL_Latin1_General_Cp1_CI_AI", "NULL"}));
    // IS_NULLABLE is NO because this is the column made NOT NULL above.
    EXPECT_EQ(rows("SELECT TABLE_CATALOG, TABLE_SCHEMA, IS_NULLABLE FROM INFORMATION_SCHEMA.COLUMNS "
                   "WHERE COLUMN_NAME = 'cVarchar'"),
              QStringList{"EMP7|dbo|NO"});
}

// Follows values from the literal written to the value read back, and checks that comparisons obey
// the collation of each column.
TEST_P(CatalogFixture, StoredAsTheDeclaredTypesNeed)
{
    TableDef t;
    t.name = "T";
    // Txt and Own are of the same type and differ only in their collation, so the different
    // answers to the comparisons below can come only from that.
    ColumnDef own = col("Own", SqlType::VarChar, 10);
    own.collation = "Latin1_General_CS_AS";
    t.columns = {col("Txt", SqlType::VarChar, 10), own, col("N", SqlType::Int),
                 col("D", SqlType::Decimal, 0, 12, 2), col("F", SqlType::DateTime),
                 col("B", SqlType::Image)};
    cat().createTable(t);
    if (embedded()) {
        // SQLite's storage classes of values written straight into the file.
        conn->exec("INSERT INTO T VALUES ('peña', 'Peña', '7', '1.50', '2024-01-02 03:04:05.000', x'00ff')");
        // '7' and '1.50' were written as texts, yet come out as integer and real: the type SQLite
        // gives the column converts them on the way in.
        EXPECT_EQ(sqliteRows("SELECT typeof(Txt), typeof(N), typeof(D), typeof(F), typeof(B) FROM T"),
                  QStringList{"text|integer|real|text|blob"});
        // The row must go before the T-SQL part. It was written past the session's translation,
        // which keeps a decimal in scaled form, and the queries below expect a single row.
        conn->exec("DELETE FROM T");
    }
    rows("INSERT INTO T VALUES ('peña', 'Peña', '7', '1.50', '2024-01-02 03:04:05.000', 0x00ff)");
    // The 1.50 reads back as 1.5, without the trailing zero. DATALENGTH is 2, which shows that the
    // leading zero byte of 0x00ff does not cut the value short.
    EXPECT_EQ(rows("SELECT Txt, N, D, F, DATALENGTH(B) FROM T"),
              QStringList{"peña|7|1.5|2024-01-02 03:04:05.000|2"});
    // The database's accent- and case-insensitive collation on Txt, the column's own on Own.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T WHERE Txt = 'PENA'"), QStringList{"1"});
    // Own holds 'Peña', which differs from 'peña' by case alone, and its collation is
    // case-sensitive, so nothing matches.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T WHERE Own = 'peña'"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT COLLATION_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE COLUMN_NAME = 'Own'"),
              QStringList{"Latin1_General_CS_AS"});
    // The column was declared as "Own" and is found as "own": a lookup by column name ignores case
    // too.
    EXPECT_EQ(cat().table("T")->column("own")->collation, "Latin1_General_CS_AS");
}

// First a row that leaves out every column but H takes the defaults, then defaults that cannot
// belong to their column are refused when the table is created, before there is a row to apply
// them to.
TEST_P(CatalogFixture, DefaultsAreApplied)
{
    TableDef t;
    t.name = "DEF";
    ColumnDef a = col("A", SqlType::Int);
    a.defaultSql = "((0))";
    ColumnDef b = col("B", SqlType::VarChar, 10);
    // An empty text must stay an empty text and not turn into NULL. The queries below wrap B in
    // quote() or in brackets to make the difference visible.
    b.defaultSql = "('')";
    ColumnDef c = col("C", SqlType::NVarChar, 10);
    // The doubled quotation mark inside the literal stands for one, so the value stored is x'y.
    c.defaultSql = "N'x''y'";
    ColumnDef d = col("D", SqlType::DateTime);
    d.defaultSql = "GETDATE()";
    ColumnDef e = col("E", SqlType::Decimal, 0, 10, 2);
    e.defaultSql = "(-1.5)";
    ColumnDef f = col("F", SqlType::DateTime);
    // A date without separators or time must be stored in the full form, as 2024-01-31
    // 00:00:00.000.
    f.defaultSql = "'20240131'";
    ColumnDef g = col("G", SqlType::UniqueIdentifier);
    g.defaultSql = "(newid())";
    ColumnDef h = col("H", SqlType::Int);
    ColumnDef zero = col("Z", SqlType::DateTime);
    zero.defaultSql = "((0))"; // day 0 of SQL Server: 01/01/1900
    t.columns = {a, b, c, d, e, f, g, h, zero};
    cat().createTable(t);
    rows("INSERT INTO DEF(H) VALUES (1)");
    if (embedded()) {
        // The stored values: E is kept as its value times 10^scale.
        const QStringList r = sqliteRows("SELECT A, quote(B), C, length(D), E, F, length(G), Z FROM DEF");
        // For E the scale is 2, so -1.5 is kept as -1.5 * 100 = -150. D and G change with each
        // run, so only their lengths are compared: 23 characters for a date with milliseconds and
        // 36 for a unique identifier.
        EXPECT_EQ(r, QStringList{"0|''|x'y|23|-150|2024-01-31 00:00:00.000|36|1900-01-01 00:00:00.000"});
    }
    // Through T-SQL the scaled decimal has to come back as -1.5. D and G are checked only for
    // having a value.
    EXPECT_EQ(rows("SELECT A, '[' + B + ']', C, CASE WHEN D IS NULL THEN 0 ELSE 1 END, E, F, "
                   "CASE WHEN G IS NULL THEN 0 ELSE 1 END, Z FROM DEF"),
              QStringList{"0|[]|x'y|1|-1.5|2024-01-31 00:00:00.000|1|1900-01-01 00:00:00.000"});
    // The default of A is reported as declared, while GETDATE() of D is reported in lower case and
    // within parentheses, so the text given is not simply echoed.
    EXPECT_EQ(rows("SELECT COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'DEF' "
                   "AND COLUMN_NAME IN ('A', 'D') ORDER BY ORDINAL_POSITION"),
              (QStringList{"((0))", "(getdate())"}));
    EXPECT_EQ(cat().table("DEF")->column("A")->defaultSql, "((0))");

    TableDef bad;
    bad.name = "BAD";
    ColumnDef x = col("X", SqlType::Int);
    x.defaultSql = "(SELECT 1)";
    bad.columns = {x};
    // A query is not accepted as a default, and the refusal is reported as the syntax error 102.
    EXPECT_EQ(errorNumber([&] { cat().createTable(bad); }), 102);
    ColumnDef when = col("W", SqlType::DateTime);
    when.defaultSql = "'31/31/2024'";
    bad.columns = {when};
    // '31/31/2024' looks like a date but has a part out of range whichever is taken as the month,
    // hence 242. The word 'tomorrow' below is no date at all and gives 241.
    EXPECT_EQ(errorNumber([&] { cat().createTable(bad); }), 242);
    when.defaultSql = "'tomorrow'";
    bad.columns = {when};
    EXPECT_EQ(errorNumber([&] { cat().createTable(bad); }), 241);
    ColumnDef number = col("N", SqlType::Int);
    number.defaultSql = "'abc'";
    bad.columns = {number};
    // A text that is not a number on an INT column has an error number of its own, 245.
    EXPECT_EQ(errorNumber([&] { cat().createTable(bad); }), 245);
    // None of the four refused attempts may leave a table behind.
    EXPECT_FALSE(cat().table("BAD"));
}

// The values follow seed and increment, here 100, 110, 120 and so on. The checks depend on one
// another: each expected number results from all the inserts before it, so adding an insert shifts
// the ones that follow.
TEST_P(CatalogFixture, IdentityFollowsSqlServer)
{
    TableDef t;
    t.name = "MOV";
    ColumnDef id = col("Id", SqlType::Int);
    id.identity = true;
    id.identitySeed = 100;
    id.identityIncrement = 10;
    t.columns = {id, col("Txt", SqlType::VarChar, 10)};
    t.indexes = {index("MOV_Clave1", {{"Id", false}}, true, true)};
    cat().createTable(t);
    // The test never sets nullable to false on Id: the declaration as an identity column and
    // primary key is enough to make it NOT NULL.
    EXPECT_FALSE(cat().table("MOV")->column("Id")->nullable);
    EXPECT_TRUE(cat().table("MOV")->column("Id")->identity);
    EXPECT_EQ(cat().table("MOV")->column("Id")->identitySeed, 100);

    // Takes the session as a parameter because the value belongs to a session. The end of the test
    // compares two of them.
    const auto identity = [this](Session &s) { return rows(s, "SELECT @@IDENTITY").value(0); };
    // A session that has not inserted anything has no last identity, and the answer is NULL rather
    // than 0.
    EXPECT_EQ(identity(*session), "NULL");
    rows("INSERT INTO MOV(Txt) VALUES ('a')");
    EXPECT_EQ(identity(*session), "100");
    rows("INSERT INTO MOV(Txt) VALUES ('b')");
    EXPECT_EQ(identity(*session), "110");
    // Values are never given again after a delete.
    rows("DELETE FROM MOV WHERE Id = 110");
    rows("INSERT INTO MOV(Txt) VALUES ('c')");
    // 110 was given and deleted, and the next value is still 120.
    EXPECT_EQ(identity(*session), "120");
    // INSERT … SELECT of many rows numbers each of them.
    rows("INSERT INTO MOV(Txt) SELECT 'x1' UNION ALL SELECT 'x2' UNION ALL SELECT 'x3'");
    // The three rows of the SELECT take 130, 140 and 150 in order, and the gap at 110 stays.
    EXPECT_EQ(rows("SELECT Id, Txt FROM MOV ORDER BY Id"),
              (QStringList{"100|a", "120|c", "130|x1", "140|x2", "150|x3"}));
    // After an INSERT of several rows the last number given is the one reported.
    EXPECT_EQ(identity(*session), "150");
    // An explicit value (IDENTITY_INSERT) moves the counter forward only.
    rows("SET IDENTITY_INSERT MOV ON\n"
         "INSERT INTO MOV(Id, Txt) VALUES (500, 'e')\n"
         "INSERT INTO MOV(Id, Txt) VALUES (200, 'f')\n"
         "SET IDENTITY_INSERT MOV OFF\n"
         "INSERT INTO MOV(Txt) VALUES ('g')");
    // The 500 moves the counter on from 150, the 200 that follows leaves it at 500, and the next
    // row gets 500 + 10 = 510.
    EXPECT_EQ(identity(*session), "510");
    // The session's own value, as a data set reads it after posting a row.
    EXPECT_EQ(session->lastIdentity(), 510);

    // SQL Server refuses to change an IDENTITY value.
    EXPECT_EQ(errorNumber([&] { rows("UPDATE MOV SET Id = 1 WHERE Id = 100"); }), 8102);
    // Only the identity column is closed to updates. Changing another column of the same row must
    // not raise anything, and an error here would end the test.
    rows("UPDATE MOV SET Txt = 'A' WHERE Id = 100");

    // Another session continues the same sequence.
    Session other(srv, QStringLiteral("EMP7"));
    rows(other, "INSERT INTO MOV(Txt) VALUES ('h')");
    EXPECT_EQ(identity(other), "520");
    // The counter is shared by the sessions, the last identity is not: the insert of the other
    // session gave 520, and this one still answers 510.
    EXPECT_EQ(identity(*session), "510");
}

// Names of columns compare without case, wherever they come from (a table, a catalogue view, a
// derived table), and a result column keeps the name the query wrote.
TEST_P(CatalogFixture, ColumnNamesIgnoreCaseAndKeepTheirWrittenName)
{
    createFactura();
    // The names are written in another case than they were declared in, and so are those of the
    // UPDATE after it, which doubles the 4 of the second row to 8.
    rows("INSERT INTO FACTURA (serie, NUMERO, importe) VALUES ('A', 1, 2.5), ('A', 2, 4)");
    rows("UPDATE factura SET IMPORTE = importe * 2 WHERE numero = 2");
    struct Case
    {
        const char *tsql;
        // Joined by commas and compared exactly, since the case of a result column must be the one
        // the query wrote: a column declared as Numero and selected as numero is called numero.
        const char *columns; // the result's names
        QStringList rows;
    };
    const Case cases[] = {
        {"SELECT numero, IMPORTE FROM FACTURA ORDER BY NUMERO", "numero,IMPORTE", {"1|2.5", "2|8"}},
        {"SELECT f.SERIE, F.numero FROM Factura f WHERE f.Numero = 2", "SERIE,numero", {"A|2"}},
        {"SELECT x.NUMERO FROM (SELECT Numero FROM FACTURA) x ORDER BY x.numero DESC", "NUMERO", {"2", "1"}},
        {"SELECT serie, COUNT(*) AS n FROM FACTURA GROUP BY SERIE", "serie,n", {"A|2"}},
        {"SELECT C.NAME FROM SYSCOLUMNS C JOIN sysobjects o ON o.ID = c.id WHERE O.Name = 'FACTURA' AND c.COLID = 2",
         "NAME", {"Numero"}},
        {"SELECT column_name FROM INFORMATION_SCHEMA.COLUMNS WHERE table_name = 'FACTURA' AND ordinal_position = 1",
         "column_name", {"Serie"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tsql);
        const ExecResult r = session->execute(QString::fromUtf8(c.tsql));
        // Fatal, because the first result set is taken right below.
        ASSERT_EQ(r.resultSets.size(), 1);
        QStringList names;
        for (const ColumnInfo &column : r.resultSets.first().columns)
            names << column.name;
        EXPECT_EQ(names.join(u','), QLatin1String(c.columns));
        EXPECT_EQ(rows(QString::fromUtf8(c.tsql)), c.rows);
    }
}

// Two refused declarations and an accepted one share the name TWO, so the last creation also shows
// that the refused ones left nothing in its way.
TEST_P(CatalogFixture, IdentityDeclarationErrors)
{
    TableDef t;
    t.name = "TWO";
    ColumnDef a = col("A", SqlType::Int);
    a.identity = true;
    ColumnDef b = col("B", SqlType::BigInt);
    b.identity = true;
    t.columns = {a, b};
    // A table can have one identity column only.
    EXPECT_EQ(errorNumber([&] { cat().createTable(t); }), 2744);
    ColumnDef v = col("V", SqlType::VarChar, 10);
    v.identity = true;
    t.columns = {v};
    // The type decides: VARCHAR cannot count, whereas the decimal without decimals below can.
    EXPECT_EQ(errorNumber([&] { cat().createTable(t); }), 2749);
    ColumnDef dec = col("D", SqlType::Decimal, 0, 10, 0);
    dec.identity = true;
    t.columns = {dec};
    cat().createTable(t);
    rows("INSERT INTO TWO DEFAULT VALUES");
    // No seed or increment was set, so the first value is the default, 1.
    EXPECT_EQ(rows("SELECT CAST(D AS INT) FROM TWO"), QStringList{"1"});
}

// The numbering of indexes is a contract for the catalogue queries: the primary key has indid 1
// and the other indexes follow from 2.
TEST_P(CatalogFixture, PrimaryKeyIsIndexOneInSysindexes)
{
    createFactura();
    // Each entry is name, indid and number of key columns.
    const QStringList expected{"FACTURA_Clave1|1|2", "FACTURA_Clave2|2|2"};
    EXPECT_EQ(rows("SELECT I.name, I.indid, I.keycnt FROM SYSINDEXES I JOIN SYSOBJECTS O "
                   "ON I.id = O.id WHERE O.name = 'FACTURA' ORDER BY I.indid"),
              expected);
    // The catalogue query of the key fields of an index.
    EXPECT_EQ(rows("SELECT C.Name FROM SYSINDEXES I JOIN SYSINDEXKEYS K ON I.id = K.id AND "
                   "I.indid = K.indid JOIN SYSCOLUMNS C ON I.id = C.id AND K.colid = C.colid "
                   "WHERE I.Name = 'FACTURA_Clave2' ORDER BY K.KeyNo"),
              (QStringList{"Fecha", "Numero"}));
    const auto def = cat().table("FACTURA");
    ASSERT_TRUE(def->primaryKey());
    EXPECT_EQ(def->primaryKey()->name, "FACTURA_Clave1");
    ASSERT_EQ(def->indexes.size(), 2);
    // The definition lists its indexes in the same order as indid, so FACTURA_Clave2 is now second
    // although it was declared first, and it keeps the descending mark on Fecha.
    EXPECT_EQ(def->indexes.at(1).columns.at(0), (QPair<QString, bool>{"Fecha", true}));
    // Primary key columns are NOT NULL.
    EXPECT_FALSE(def->column("Serie")->nullable);
    if (embedded()) {
        // The SQLite table is a rowid table with unique indexes.
        EXPECT_EQ(sqliteRows("SELECT COUNT(*) FROM pragma_table_info('FACTURA') WHERE pk > 0"),
                  QStringList{"0"});
        // In order of name the primary key comes first and is unique (1), and FACTURA_Clave2 is
        // not (0).
        EXPECT_EQ(sqliteRows("SELECT \"unique\" FROM pragma_index_list('FACTURA') ORDER BY name"),
                  (QStringList{"1", "0"}));
        EXPECT_EQ(sqliteRows("SELECT desc FROM pragma_index_xinfo('FACTURA$FACTURA_Clave2') WHERE key = 1"),
                  (QStringList{"1", "0"}));
    }
}

// Two tables may each have an index called Clave1, whereas within one table the name must be
// unique without regard to case.
TEST_P(CatalogFixture, IndexNamesAreScopedPerTable)
{
    createFactura();
    TableDef t;
    t.name = "ALBARAN";
    t.columns = {col("Numero", SqlType::Int)};
    t.indexes = {index("Clave1", {{"Numero", false}}, true, true)};
    cat().createTable(t);
    // ALBARAN already has a Clave1, and that must not matter to FACTURA.
    cat().createIndex("FACTURA", index("Clave1", {{"Fecha", false}}));
    EXPECT_EQ(errorNumber([&] { cat().createIndex("factura", index("clave1", {{"Serie", false}})); }),
              1913);
    // A missing column and a missing table have different numbers: 1911 for the column, 1088 for
    // the table.
    EXPECT_EQ(errorNumber([&] { cat().createIndex("FACTURA", index("X", {{"Nada", false}})); }), 1911);
    EXPECT_EQ(errorNumber([&] { cat().createIndex("NADA", index("X", {{"A", false}})); }), 1088);
    EXPECT_EQ(errorNumber([&] {
                  // The name PK2 is free and the column exists, so what is refused here is the
                  // second primary key.
                  cat().createIndex("FACTURA", index("PK2", {{"Fecha", false}}, true, true));
              }),
              1779);
    // The 1 is the primary key of ALBARAN, the 3 is the index just added to FACTURA after its two
    // own.
    EXPECT_EQ(rows("SELECT indid FROM sysindexes WHERE name = 'Clave1' ORDER BY indid"),
              (QStringList{"1", "3"}));

    // Must remove the index of FACTURA alone. The last check of the test looks for the one of the
    // same name in ALBARAN.
    cat().dropIndex("FACTURA", "clave1");
    EXPECT_EQ(cat().table("FACTURA")->indexes.size(), 2);
    EXPECT_EQ(errorNumber([&] { cat().dropIndex("FACTURA", "Clave1"); }), 3703);
    // The index of a primary key exists but cannot be dropped this way, so its number, 3723,
    // differs from the 3703 of a missing index.
    EXPECT_EQ(errorNumber([&] { cat().dropIndex("FACTURA", "FACTURA_Clave1"); }), 3723);
    EXPECT_TRUE(cat().table("ALBARAN")->primaryKey());
}

// Besides the names, this test covers the limits of the types, with creating a table and adding a
// column held to the same answers.
TEST_P(CatalogFixture, TableNamesAreCaseInsensitiveAndKeepTheirCase)
{
    createFactura();
    EXPECT_EQ(cat().table("factura")->name, "FACTURA");
    EXPECT_TRUE(cat().tableNames().contains("FACTURA"));
    TableDef t;
    t.name = "Factura";
    t.columns = {col("A", SqlType::Int)};
    EXPECT_EQ(errorNumber([&] { cat().createTable(t); }), 2714);
    t.name = "T2";
    t.columns = {col("A", SqlType::Int), col("a", SqlType::Int)};
    // "A" and "a" are the same column, so the table is refused for a duplicate name.
    EXPECT_EQ(errorNumber([&] { cat().createTable(t); }), 2705);
    EXPECT_FALSE(cat().table("T2"));
    struct Bad
    {
        ColumnDef column;
        int number;
    };
    // Each case is just outside a limit: precision 39 where 38 is the highest, scale 6 above
    // precision 5, and lengths one over 8000 and 4000.
    const Bad bad[] = {
        {col("A", SqlType::Unknown), 2715},
        {col("A", SqlType::Decimal, 0, 39, 2), 2750},
        {col("A", SqlType::Decimal, 0, 5, 6), 183},
        {col("A", SqlType::VarChar, 8001), 131},
        {col("A", SqlType::NVarChar, 4001), 2717},
    };
    for (const Bad &b : bad) {
        t.columns = {b.column};
        EXPECT_EQ(errorNumber([&] { cat().createTable(t); }), b.number) << b.number;
        EXPECT_EQ(errorNumber([&] { cat().addColumn("FACTURA", b.column); }), b.number) << b.number;
    }
    // The limits themselves are allowed. The table is still called T2, so this also fails if one
    // of the refused attempts left something under that name.
    t.columns = {col("A", SqlType::VarChar, 8000), col("B", SqlType::NVarChar, 4000),
                 col("C", SqlType::Decimal, 0, 38, 38)};
    cat().createTable(t);
}

TEST_P(CatalogFixture, DropTableRemovesEverything)
{
    createFactura();
    // Only a change of this number is checked, not its direction or step.
    const qint64 before = cat().generation();
    cat().dropTable("factura");
    EXPECT_NE(cat().generation(), before);
    EXPECT_FALSE(cat().table("FACTURA"));
    // FACTURA was the only table, so a count above 0 means that rows of it were left in the
    // catalogue.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM sysindexes"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM syscolumns"), QStringList{"0"});
    EXPECT_EQ(errorNumber([&] { cat().dropTable("FACTURA"); }), 3701);
    // A catalogue view is there to be found, but it is not a user table, and the error is 3705
    // instead of the 3701 for a missing one.
    EXPECT_EQ(errorNumber([&] { cat().dropTable("sysobjects"); }), 3705);
    createFactura(); // the names are free again
    EXPECT_TRUE(cat().table("FACTURA"));
}

// The two rows inserted first are what makes this test: they show what each kind of new column
// does to rows that already exist, which depends on its nullability, default and identity.
TEST_P(CatalogFixture, AddColumnAsSqlServerDoes)
{
    createFactura();
    rows("INSERT INTO FACTURA(Serie, Numero) VALUES ('A', 1), ('A', 2)");

    cat().addColumn("FACTURA", col("Nota", SqlType::VarChar, 20));
    ColumnDef withDefault = col("Estado", SqlType::Int);
    withDefault.defaultSql = "((3))";
    cat().addColumn("factura", withDefault); // nullable: the rows there stay NULL
    ColumnDef notNull = col("Activo", SqlType::Bit);
    notNull.nullable = false;
    notNull.defaultSql = "((1))";
    cat().addColumn("FACTURA", notNull); // NOT NULL with DEFAULT: the rows get it
    ColumnDef stamp = col("Alta", SqlType::DateTime);
    stamp.nullable = false;
    stamp.defaultSql = "(getdate())";
    cat().addColumn("FACTURA", stamp);
    ColumnDef ident = col("Orden", SqlType::Int);
    ident.identity = true;
    // With the increment left at 1, the two existing rows get 5 and 6, and the next insert gets 7.
    ident.identitySeed = 5;
    cat().addColumn("FACTURA", ident); // existing rows numbered in order

    if (embedded())
        EXPECT_EQ(sqliteRows("SELECT Numero, quote(Nota), quote(Estado), Activo, length(Alta), Orden "
                             "FROM FACTURA ORDER BY Numero"),
                  (QStringList{"1|NULL|NULL|1|23|5", "2|NULL|NULL|1|23|6"}));
    EXPECT_EQ(rows("SELECT Numero, Nota, Estado, Activo, CASE WHEN Alta > '20000101' THEN 1 ELSE 0 END, Orden "
                   "FROM FACTURA ORDER BY Numero"),
              (QStringList{"1|NULL|NULL|1|1|5", "2|NULL|NULL|1|1|6"}));
    rows("INSERT INTO FACTURA(Serie, Numero) VALUES ('A', 3)");
    // A row inserted later does take the default of Estado, 3, whereas the two older rows keep
    // NULL.
    EXPECT_EQ(rows("SELECT Estado, Orden FROM FACTURA WHERE Numero = 3"), QStringList{"3|7"});
    EXPECT_EQ(rows("SELECT @@IDENTITY"), QStringList{"7"});
    // Indexes survive the rebuild.
    EXPECT_EQ(cat().table("FACTURA")->indexes.size(), 2);
    EXPECT_EQ(errorNumber([&] {
                  // ('A', 3) is there already, so the primary key must still be enforced after all
                  // the added columns, not just listed.
                  rows("INSERT INTO FACTURA(Serie, Numero) VALUES ('A', 3)");
              }),
              2627);
    // Four columns from createFactura, then Nota, Estado, Activo, Alta and Orden, which is the
    // ninth.
    EXPECT_EQ(rows("SELECT colid FROM syscolumns WHERE name = 'Orden'"), QStringList{"9"});

    ColumnDef required = col("Obligatorio", SqlType::Int);
    required.nullable = false;
    // With rows in the table there is no value to give them for a NOT NULL column without a
    // default.
    EXPECT_EQ(errorNumber([&] { cat().addColumn("FACTURA", required); }), 4901);
    EXPECT_EQ(errorNumber([&] { cat().addColumn("FACTURA", col("nota", SqlType::Int)); }), 2705);
    EXPECT_EQ(errorNumber([&] { cat().addColumn("NADA", col("X", SqlType::Int)); }), 4902);
    // The column would also be a second identity, but the name already taken is what gets
    // reported: 2705 and not 2744.
    EXPECT_EQ(errorNumber([&] { cat().addColumn("FACTURA", ident); }), 2705);

    // An empty table takes a NOT NULL column without DEFAULT.
    TableDef e;
    e.name = "VACIA";
    e.columns = {col("A", SqlType::Int)};
    cat().createTable(e);
    // The very column that FACTURA refused is accepted here because there is no row to fill.
    cat().addColumn("VACIA", required);
    EXPECT_FALSE(cat().table("VACIA")->column("Obligatorio")->nullable);
    EXPECT_EQ(errorNumber([&] { rows("INSERT INTO VACIA(A) VALUES (1)"); }), 515);
}

TEST_P(CatalogFixture, CatalogueViewsAnswer)
{
    createFactura();
    // No filter: the table has to be the only object listed, so its indexes and the catalogue
    // views themselves must not appear as rows.
    EXPECT_EQ(rows("SELECT name, xtype, type FROM sysobjects"), QStringList{"FACTURA|U|U"});
    EXPECT_EQ(rows("SELECT T.name FROM SYSOBJECTS T WHERE T.name = 'factura'"),
              QStringList{"FACTURA"});
    EXPECT_EQ(rows("SELECT type_desc FROM sys.objects WHERE name = 'FACTURA'"),
              QStringList{"USER_TABLE"});
    EXPECT_EQ(rows("SELECT TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE "
                   "FROM INFORMATION_SCHEMA.TABLES"),
              QStringList{"EMP7|dbo|FACTURA|BASE TABLE"});
    EXPECT_EQ(rows("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'FACTURA' "
                   "ORDER BY ORDINAL_POSITION"),
              (QStringList{"Serie", "Numero", "Fecha", "Importe"}));
    if (embedded()) // kept as text to the millisecond
        EXPECT_EQ(sqliteRows("SELECT length(crdate) FROM sysobjects"), QStringList{"23"});
    // The upper limit compares the creation time with the session's GETDATE(), so both have to
    // come from the same notion of local time.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM sysobjects WHERE crdate > '20000101' AND crdate <= GETDATE()"),
              QStringList{"1"});

    // Every view's columns are those its table definition gives the translator.
    const struct
    {
        const char *name; // as the catalogue keeps it
        const char *tsql; // as T-SQL writes it
    } views[] = {{"sysobjects", "sysobjects"},
                 {"sysindexes", "sysindexes"},
                 {"sysindexkeys", "sysindexkeys"},
                 {"syscolumns", "syscolumns"},
                 {"systypes", "systypes"},
                 {"sys_objects", "sys.objects"},
                 {"sys_sysaltfiles", "sys.sysaltfiles"},
                 {"information_schema_columns", "INFORMATION_SCHEMA.COLUMNS"},
                 {"information_schema_tables", "INFORMATION_SCHEMA.TABLES"}};
    // For each view the names the catalogue gives must match, in number and order, those that
    // SELECT * returns, since the translator works from the former and the caller sees the latter.
    for (const auto &view : views) {
        const QString name = QString::fromLatin1(view.name);
        SCOPED_TRACE(view.name);
        const auto def = cat().table(name);
        ASSERT_TRUE(def);
        EXPECT_TRUE(def->isView);
        QStringList expected;
        for (const ColumnDef &c : def->columns) {
            EXPECT_NE(c.type, SqlType::Unknown) << c.name.toStdString();
            expected << c.name;
        }
        // A PostgreSQL site's views are T-SQL the translator types: their names only.
        if (expected.isEmpty())
            expected = def->viewColumns;
        EXPECT_FALSE(expected.isEmpty());
        if (embedded())
            EXPECT_EQ(sqliteRows("SELECT name FROM pragma_table_info('" + name + "')"), expected);
        const ExecResult r = session->execute(QStringLiteral("SELECT * FROM ") + QLatin1String(view.tsql));
        ASSERT_EQ(r.resultSets.size(), 1);
        QStringList columns;
        for (const ColumnInfo &c : r.resultSets.first().columns)
            columns << c.name;
        EXPECT_EQ(columns, expected);
    }
    // The list of databases belongs to master, so the catalogue of an ordinary database must not
    // know it, while the same connection can reach it by asking for master's catalogue.
    EXPECT_FALSE(cat().table("sysdatabases"));
    Catalog &master = conn->catalog("master");
    EXPECT_TRUE(master.table("sysdatabases"));
    EXPECT_TRUE(master.table("SYSPROCESSES"));
    // The system databases are numbered before those that a site creates, so EMP7 comes last.
    EXPECT_EQ(rows("SELECT name FROM master..sysdatabases ORDER BY dbid"), (QStringList{"master", "msdb", "EMP7"}));
    // DB_ID() means the session's current database, EMP7, even though the rows are read from
    // master.
    EXPECT_EQ(rows("SELECT name FROM master.dbo.sysdatabases WHERE dbid = DB_ID()"), QStringList{"EMP7"});
}

// One connection works with two databases, and each must list only its own tables under its own
// name.
TEST_P(CatalogFixture, AttachedDatabaseAnswersForItself)
{
    createFactura();
    srv->createDatabase("GENERAL");
    // Found under another case, and the name reported next is the one it was created with.
    Catalog &general = conn->catalog("general");
    EXPECT_EQ(general.databaseName(), "GENERAL");
    TableDef t;
    t.name = "TXIDIOMA";
    t.columns = {col("Codigo", SqlType::VarChar, 3)};
    general.createTable(t);
    EXPECT_TRUE(general.table("TXIDIOMA"));
    // The table was made through the catalogue of GENERAL and must not show up in that of EMP7.
    EXPECT_FALSE(cat().table("TXIDIOMA"));
    rows("INSERT INTO GENERAL..TXIDIOMA VALUES ('ESP')");
    EXPECT_EQ(rows("SELECT Codigo FROM GENERAL.dbo.TXIDIOMA"), QStringList{"ESP"});
    EXPECT_EQ(rows("SELECT name FROM GENERAL..sysobjects"), QStringList{"TXIDIOMA"});
    EXPECT_EQ(rows("SELECT TOP 1 COLLATION_NAME FROM GENERAL.INFORMATION_SCHEMA.COLUMNS "
                   "WHERE TABLE_NAME = 'TXIDIOMA'"),
              QStringList{"SQL_Latin1_General_Cp1_CI_AI"});
    EXPECT_EQ(rows("SELECT TABLE_CATALOG FROM GENERAL.INFORMATION_SCHEMA.TABLES"), QStringList{"GENERAL"});

    // A schema change made by another connection is seen.
    auto other = connect("GENERAL");
    // Taken before the other connection changes the table. The catalogue held here must notice by
    // itself, as nothing in between tells it to reload.
    const qint64 before = general.generation();
    other->catalog().addColumn("TXIDIOMA", col("Nombre", SqlType::VarChar, 30));
    EXPECT_NE(general.generation(), before);
    EXPECT_TRUE(general.table("TXIDIOMA")->column("Nombre"));
}

// A table of names as callers write them: with and without brackets, schema and database, and with
// an optional type that has to match the object.
TEST_P(CatalogFixture, ObjectIdUnderstandsTheNamesCallersWrite)
{
    createFactura();
    srv->createDatabase("GENERAL");
    {
        auto g = connect("GENERAL");
        TableDef t;
        t.name = "PAISES";
        t.columns = {col("A", SqlType::Int)};
        g->catalog().createTable(t);
    }
    // The id is assigned by the site, so it is read from sysobjects, and OBJECT_ID must give the
    // same one for each way of writing the name.
    const QString id = rows("SELECT id FROM sysobjects WHERE name = 'FACTURA'").value(0);
    const QString found = QStringLiteral("found");
    enum Kind { Any, Registered, Temporary };
    struct Case
    {
        const char *arguments;
        QString expected; // the id, "found" for any, or NULL
        Kind kind;        // a function registered at run time or a temporary table: embedded engine
    };
    // What cannot be found is NULL and never an error, even when the database does not exist. A
    // wrong type counts as not found: 'FACTURA' with 'V' is NULL because it is a table, not a
    // view.
    const Case cases[] = {
        {"'FACTURA'", id, Any},
        {"'factura', 'U'", id, Any},
        {"'[FACTURA]'", id, Any},
        {"'dbo.FACTURA'", id, Any},
        {"'[dbo].[FACTURA]', 'U'", id, Any},
        {"'EMP7.dbo.FACTURA'", id, Any},
        {"'EMP7..FACTURA'", id, Any},
        {"'FACTURA', 'V'", "NULL", Any},
        {"'NADA'", "NULL", Any},
        {"NULL", "NULL", Any},
        {"'NOBASE.dbo.FACTURA'", "NULL", Any},
        {"'GENERAL.dbo.NADA'", "NULL", Any},
        {"'GENERAL.dbo.PAISES'", found, Any},
        {"'dbo.fnCatalogTest_Registered'", found, Registered},
        {"'[dbo].[fnCatalogTest_Registered]', 'FN'", found, Registered},
        {"'fnCatalogTest_Registered', 'U'", "NULL", Registered},
        {"'fnCatalogTest_Registered', 'P'", "NULL", Registered},
        {"'tempdb..#Work'", found, Temporary},
        {"'#work', 'U'", found, Temporary},
        {"'#Other'", "NULL", Any},
    };
    // The embedded engine's temporary tables of the connection (T-SQL's CREATE TABLE #T makes
    // an ordinary table of the database on both engines).
    if (embedded())
        conn->exec("CREATE TEMP TABLE \"#Work\"(x)");
    // Functions registered at run time live in the embedded engine only (a PostgreSQL site runs
    // the SQL bodies of its own functions), as do its connection's temporary tables.
    ScalarFunction f;
    f.name = "fnCatalogTest_Registered";
    f.call = [](const QList<Variant> &) { return Variant(1); };
    // The function goes into an instance shared with other code in the process and is not taken
    // out afterwards, so other tests should keep clear of this name.
    ServerObjects::instance().addFunction(f);
    for (const Case &c : cases) {
        if (c.kind != Any && !embedded())
            continue;
        SCOPED_TRACE(c.arguments);
        // The temporary table is the fixture connection's own.
        const QString value =
            c.kind == Temporary
                ? sqliteRows(QStringLiteral("SELECT t_object_id(%1)").arg(QLatin1String(c.arguments))).value(0)
                : rows(QStringLiteral("SELECT OBJECT_ID(%1)").arg(QLatin1String(c.arguments))).value(0);
        // For these cases the number is not known beforehand, so having one at all is what is
        // checked.
        if (c.expected == found)
            EXPECT_NE(value, "NULL");
        else
            EXPECT_EQ(value, c.expected);
    }
}

namespace {

// Everything a catalogue says of a table, one line, to compare two catalogues.
QString described(const std::shared_ptr<const TableDef> &t)
{
    // A missing table has a text too, so two catalogues that agree that it is gone compare as
    // equal, and one that still has it shows up in the failure message.
    if (!t)
        return QStringLiteral("(none)");
    // The object id is part of the text, so a table made anew under the same name does not pass
    // for the one before it.
    QStringList parts{t->name, QString::number(t->objectId), t->isView ? "view" : "table",
                      t->viewDefinition, t->viewColumns.join(',')};
    for (const ColumnDef &c : t->columns)
        parts << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 [%10] [%11]")
                     .arg(c.name, sqlTypeName(c.type))
                     .arg(c.size)
                     .arg(c.precision)
                     .arg(c.scale)
                     .arg(c.nullable)
                     .arg(c.identity)
                     .arg(c.identitySeed)
                     .arg(c.identityIncrement)
                     .arg(c.defaultSql, c.collation);
    // Written in the order the definition lists them, so two catalogues that number the indexes
    // differently do not compare as equal.
    for (const IndexDef &i : t->indexes) {
        QStringList keys;
        for (const auto &k : i.columns)
            keys << k.first + (k.second ? " DESC" : "");
        parts << QStringLiteral("%1 %2 %3 (%4)").arg(i.name).arg(i.unique).arg(i.primaryKey).arg(keys.join(','));
    }
    for (const CheckDef &c : t->checks)
        parts << c.name + ' ' + c.column + ' ' + c.expression;
    return parts.join(" | ");
}

// Uses a freshly opened connection as the reference: it has remembered nothing, so any difference
// from it means that the catalogue in use is out of date.
class CatalogueFollowsFixture : public CatalogFixture
{
protected:
    // The catalogue of `conn` says of `names` and of the table list what a connection opened
    // now reads.
    void expectAsRead(const QStringList &names)
    {
        auto fresh = connect("EMP7");
        // Compares lists, so the order of the tables counts as well as their names.
        EXPECT_EQ(cat().tableNames(), fresh->catalog().tableNames());
        for (const QString &n : names)
            EXPECT_EQ(described(cat().table(n)), described(fresh->catalog().table(n))) << n.toStdString();
    }

    // A table with a key column Numero and one decimal column named by the caller. That second
    // name tells apart two tables that are otherwise of the same shape, such as the TRABAJO tables
    // with Propia and Ajena.
    TableDef lineas(const QString &name, const QString &extra)
    {
        TableDef t;
        t.name = name;
        t.columns = {col("Numero", SqlType::Int), col(extra, SqlType::Decimal, 0, 12, 2)};
        t.columns[0].nullable = false;
        t.indexes = {index(name + "_Clave1", {{"Numero", false}}, true, true)};
        return t;
    }
};

// Each change of the schema made through a connection's catalogue is there at once, as a
// connection opened afterwards reads it, with the tables in the same order.
TEST_P(CatalogueFollowsFixture, OwnChangesAreReadAsAFreshConnectionReadsThem)
{
    createFactura();
    cat().table("FACTURA"); // read before the changes below
    cat().createTable(lineas("LFACTURA", "Importe"));
    // FACTURA is compared too: making one table must not disturb what was already read of another.
    expectAsRead({"FACTURA", "LFACTURA"});

    ColumnDef nota = col("Nota", SqlType::VarChar, 40);
    nota.defaultSql = "('sin nota')";
    cat().addColumn("lfactura", nota);
    cat().addColumn("LFACTURA", col("Cantidad", SqlType::Decimal, 0, 12, 3));
    cat().createIndex("LFACTURA", index("LFACTURA_Clave2", {{"Importe", true}}));
    // Gives a default to a column that already exists, added above without one.
    cat().addDefault("LFACTURA", "Cantidad", "((2.5))");
    expectAsRead({"FACTURA", "LFACTURA"});

    TableDef vista;
    vista.name = "VLFACTURA";
    vista.isView = true;
    vista.viewDefinition = "SELECT Numero, Importe FROM LFACTURA";
    vista.columns = {col("Numero", SqlType::Int), col("Importe", SqlType::Decimal, 0, 12, 2)};
    cat().createView(vista);
    expectAsRead({"VLFACTURA"});
    vista.viewDefinition = "SELECT Numero, Importe FROM LFACTURA WHERE Importe > 100.50";
    cat().alterView(vista);
    // The view must show its new definition, and the table it reads from must be unchanged by
    // that.
    expectAsRead({"VLFACTURA", "LFACTURA"});

    cat().dropIndex("LFACTURA", "LFACTURA_Clave2");
    cat().dropView("VLFACTURA");
    cat().dropTable("FACTURA");
    // Two of these names are gone now, so both connections are expected to answer "(none)" for
    // them.
    expectAsRead({"FACTURA", "LFACTURA", "VLFACTURA"});
    EXPECT_FALSE(cat().table("FACTURA"));
    EXPECT_EQ(errorNumber([&] { cat().dropIndex("LFACTURA", "LFACTURA_Clave2"); }), 3703);
}

// Changes of another connection made between this connection's changes are seen as well.
TEST_P(CatalogueFollowsFixture, ChangesOfAnotherConnectionAreSeenBetweenOwnChanges)
{
    createFactura();
    auto other = connect("EMP7");
    cat().table("FACTURA");
    other->catalog().createTable(lineas("OTRA", "Importe"));
    // This connection's own change comes right after one it has not looked at yet. Bringing its
    // catalogue up to date with PROPIA must not hide OTRA.
    cat().createTable(lineas("PROPIA", "Importe"));
    EXPECT_TRUE(cat().table("OTRA"));
    EXPECT_TRUE(cat().table("PROPIA"));
    // The other way round: the table was made here and is changed there.
    other->catalog().addColumn("PROPIA", col("Descuento", SqlType::Decimal, 0, 5, 2));
    EXPECT_TRUE(cat().table("PROPIA")->column("Descuento"));
    cat().addColumn("FACTURA", col("Nota", SqlType::VarChar, 40));
    other->catalog().dropTable("OTRA");
    EXPECT_FALSE(cat().table("OTRA"));
    expectAsRead({"FACTURA", "OTRA", "PROPIA"});
}

// A table made inside a transaction that is rolled back is gone, also when another connection
// then makes one of the same name and shape with other columns.
TEST_P(CatalogueFollowsFixture, ARolledBackChangeLeavesNothingBehind)
{
    createFactura();
    cat().table("FACTURA");
    conn->beginTransaction();
    cat().createTable(lineas("TRABAJO", "Propia"));
    // Inside the transaction the new table is visible to the connection that made it, and the
    // rollback below has to take it back out of the catalogue as well as out of the database.
    EXPECT_TRUE(cat().table("TRABAJO")->column("Propia"));
    conn->rollback();
    EXPECT_FALSE(cat().table("TRABAJO"));

    conn->beginTransaction();
    cat().createTable(lineas("TRABAJO", "Propia"));
    EXPECT_TRUE(cat().table("TRABAJO"));
    // Unlike the first round, nothing is read between this rollback and the other connection's
    // CREATE. The catalogue last saw a TRABAJO and will find one again, so the name being present
    // proves nothing and the columns have to be compared.
    conn->rollback();
    auto other = connect("EMP7");
    other->catalog().createTable(lineas("TRABAJO", "Ajena"));
    // Fatal, because the next lines use the definition.
    ASSERT_TRUE(cat().table("TRABAJO"));
    EXPECT_TRUE(cat().table("TRABAJO")->column("Ajena"));
    EXPECT_FALSE(cat().table("TRABAJO")->column("Propia"));
    expectAsRead({"TRABAJO"});
}

// Parameterised tests are instantiated for each suite, so the line for CatalogFixture does not
// cover the tests of this derived fixture.
KRM_ON_EVERY_ENGINE(CatalogueFollowsFixture);

} // namespace
