// The built-ins that answer about the session and the server on PostgreSQL: @@SPID,
// @@IDENTITY and @@ROWCOUNT as the session knows them, @@VERSION, DB_ID, OBJECT_ID in every
// spelling of a name, and texts and numbers read as DATETIME.
#include "PgServerFixture.h"

#include "platform/server/Builtins.h"

using namespace server;
using namespace server::postgres;

namespace {

class PgSessionBuiltinsTest : public PgServerFixture
{
};

} // namespace

TEST_F(PgSessionBuiltinsTest, SessionValuesAreTheSessionsOwn)
{
    // The callback captures this variable by reference, so assigning to it changes what the
    // connection reports without any call on the connection. The identity works the other way: it
    // is pushed in with setLastIdentity.
    qint64 rows = 0;
    BuiltinContext context;
    context.spid = [] { return 77; };
    context.rowCount = [&rows] { return rows; };
    PostgresConnection &c = connect(QStringLiteral("EMP7"), &context);
    // concat_ws leaves out NULL arguments. Without the coalesce an unset identity would vanish and
    // the first result would read "77,0" instead of "77,NULL,0". The same text is run each time,
    // so a value frozen at its first run would show.
    const QString values = QStringLiteral("SELECT concat_ws(',', krm.t_spid(), coalesce(krm.t_identity()::text, 'NULL'), "
                                          "krm.t_rowcount())");
    EXPECT_EQ(valueOn(c, values), "77,NULL,0");
    c.setLastIdentity(42);
    rows = 3;
    EXPECT_EQ(valueOn(c, values), "77,42,3");
    // Inside a transaction, in the round trip of the statement.
    c.beginTransaction();
    // Changed after the transaction has begun, so values handed over only at its start would still
    // read 42 and 3.
    c.setLastIdentity(43);
    rows = 1;
    EXPECT_EQ(valueOn(c, values), "77,43,1");
    c.commit();
    // Another session has its own.
    BuiltinContext other;
    // Only the spid is set here. A row count without a callback must read as 0, and the identity
    // 43 given to the first connection must not appear.
    other.spid = [] { return 78; };
    PostgresConnection &d = connect(QStringLiteral("EMP7"), &other);
    EXPECT_EQ(valueOn(d, values), "78,NULL,0");
}

TEST_F(PgSessionBuiltinsTest, ServerFunctionsAnswerAsTheEmbeddedEngine)
{
    // A second database is needed to tell names looked up in the current database from names
    // qualified with another one.
    srv->createDatabase(QStringLiteral("General"));
    PostgresConnection &c = connect();
    // On the site each database is a schema of the same name, so plain PostgreSQL DDL can put
    // objects into both from one connection.
    c.exec(QStringLiteral("CREATE TABLE \"EMP7\".\"FACTURA\" (n int); CREATE VIEW \"EMP7\".\"VFACTURA\" AS SELECT n FROM "
                          "\"EMP7\".\"FACTURA\"; CREATE TABLE \"General\".\"PAIS\" (c int)"));
    // Object ids differ from run to run, so the expected ones are read from PostgreSQL itself. The
    // objects must exist by now, as the cast to regclass fails for an unknown name.
    const QString factura = lookUp(QStringLiteral("SELECT '\"EMP7\".\"FACTURA\"'::regclass::oid::text"));
    const QString vista = lookUp(QStringLiteral("SELECT '\"EMP7\".\"VFACTURA\"'::regclass::oid::text"));
    const QString pais = lookUp(QStringLiteral("SELECT '\"General\".\"PAIS\"'::regclass::oid::text"));
    const QString emp7 = QString::number(srv->databaseId(QStringLiteral("EMP7")));
    const QString general = QString::number(srv->databaseId(QStringLiteral("General")));
    struct Case
    {
        const char *expression;
        QString expected;
    };
    // An object type that doesn't fit gives NULL, as does a bare PAIS while EMP7 is current.
    // DATETIME counts in 1/300 second: .345 is 103.5 ticks, rounded to 104, which reads back as
    // .347. Numbers are days from 1900-01-01, so 2 is January 3 and 1.5 is noon on January 2.
    const Case cases[] = {
        {"krm.t_db_id()", emp7},
        {"krm.t_db_id('master')", QStringLiteral("1")},
        {"krm.t_db_id('[MSDB]')", QStringLiteral("4")},
        {"krm.t_db_id('general')", general},
        {"krm.t_db_id('nada')", QStringLiteral("NULL")},
        {"krm.t_db_id(NULL::text)", QStringLiteral("NULL")},
        {"krm.t_object_id('FACTURA')", factura},
        {"krm.t_object_id('factura')", factura},
        {"krm.t_object_id('[dbo].[FACTURA]')", factura},
        {"krm.t_object_id('EMP7.dbo.FACTURA')", factura},
        {"krm.t_object_id('emp7..FACTURA')", factura},
        {"krm.t_object_id('FACTURA', 'U')", factura},
        {"krm.t_object_id('FACTURA', 'V')", QStringLiteral("NULL")},
        {"krm.t_object_id('VFACTURA', 'V')", vista},
        {"krm.t_object_id('VFACTURA', 'U')", QStringLiteral("NULL")},
        {"krm.t_object_id('PAIS')", QStringLiteral("NULL")},
        {"krm.t_object_id('General.dbo.PAIS')", pais},
        {"krm.t_object_id('Nada.dbo.PAIS')", QStringLiteral("NULL")},
        {"krm.t_object_id('a.b.c.FACTURA')", QStringLiteral("NULL")},
        {"krm.t_object_id('EMP7.dbo.')", QStringLiteral("NULL")},
        {"krm.t_object_id(NULL::text)", QStringLiteral("NULL")},
        {"krm.t_todate('2024-01-31')", QStringLiteral("2024-01-31 00:00:00")},
        {"krm.t_todate('2024-01-31 10:11:12.345'::bpchar)", QStringLiteral("2024-01-31 10:11:12.347")},
        {"krm.t_todate(2)", QStringLiteral("1900-01-03 00:00:00")},
        {"krm.t_todate(1.5)", QStringLiteral("1900-01-02 12:00:00")},
        {"krm.t_todate(NULL::text)", QStringLiteral("NULL")},
        {"krm.t_todate('no es fecha')", QStringLiteral("ERR 241")},
        {"krm.t_version() LIKE 'SQL server layer on PostgreSQL 1%'", QStringLiteral("true")},
    };
    // The parentheses matter for the LIKE case: a cast binds tighter than LIKE, so without them
    // only the pattern would be cast and not the result.
    for (const Case &k : cases)
        EXPECT_EQ(valueOn(c, QStringLiteral("SELECT (%1)::text").arg(QString::fromUtf8(k.expression))), k.expected)
            << k.expression;
    // USE changes the current database the functions see.
    c.useDatabase(QStringLiteral("General"));
    // The bare name PAIS gave NULL in the cases above and must now be found, on the same
    // connection.
    EXPECT_EQ(valueOn(c, QStringLiteral("SELECT krm.t_db_id()::text")), general);
    EXPECT_EQ(valueOn(c, QStringLiteral("SELECT krm.t_object_id('PAIS')::text")), pais);
}
