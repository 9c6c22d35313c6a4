// Opening a site makes the layer's objects (collations and built-ins in krm) once, gives the
// tables of a site made by an older layer what a table is made with today, and stops when the
// ICU library changed the order of a collation the site's indexes were built in.
#include "PgServerFixture.h"

#include "platform/server/Session.h"
#include "../SqlTestPrinters.h"

#include "platform/server/postgres/PgBuiltins.h"
#include "platform/server/postgres/PgCollations.h"
#include "platform/server/postgres/PostgresDriver.h"

using namespace server;
using namespace server::postgres;

namespace {

class PostgresBootstrapTest : public PgServerFixture
{
protected:
    // What another process opening the site does.
    void openAgain() { PostgresDriver driver(siteSettings(site->database())); }
};

QString messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ServerError &e) {
        return QString::number(e.number()) + u' ' + e.message();
    }
    return QString();
}

} // namespace

TEST_F(PostgresBootstrapTest, OpeningASiteMakesTheBuiltinsAndCollationsOnce)
{
    // Made by the server the fixture opened, usable by any connection to the site.
    EXPECT_EQ(lookUp(QStringLiteral("SELECT krm.t_len('ab  '::bpchar)::text")), "2");
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace "
                                    "WHERE n.nspname = 'krm'")),
              QString::number(collations::definitions().size()));
    const QString made = QStringLiteral("SELECT p.xmin::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                        "WHERE n.nspname = 'krm' AND p.proname = 't_len' ORDER BY 1 LIMIT 1");
    const QString first = lookUp(made);
    ASSERT_FALSE(first.isEmpty());
    // A new site's built-ins come with its tables, in the transaction that made them, and the
    // site records which script made them: they are not made a second time on that opening.
    EXPECT_EQ(lookUp(QStringLiteral("SELECT xmin::text FROM pg_class WHERE oid = 'krm.databases'::regclass")), first);
    EXPECT_EQ(lookUp(QStringLiteral("SELECT script_hash FROM krm.layer WHERE part = 'builtins'")),
              server::postgres::builtins::bootstrapHash());

    // A second process opening the same site finds them made and leaves them.
    openAgain();
    EXPECT_EQ(lookUp(made), first);

    // A site made by another build of the layer gets this build's objects.
    look->exec(QStringLiteral("UPDATE krm.layer SET script_hash = 'older' WHERE part = 'builtins'; "
                              "DROP FUNCTION krm.t_version()"));
    openAgain();
    EXPECT_NE(lookUp(made), first);
    EXPECT_TRUE(lookUp(QStringLiteral("SELECT krm.t_version()")).startsWith(QLatin1String("SQL server layer on PostgreSQL")));
}

// A site in use is opened without its setup; one missing what the setup makes gets it back
// on the next opening.
TEST_F(PostgresBootstrapTest, AnOpeningRemakesWhatTheSiteLacks)
{
    struct Case
    {
        const char *removal;
        const char *check;
    };
    const Case cases[] = {
        {"DROP VIEW master.krm_sessions, master.krm_sysdatabases",
         "SELECT to_regclass('master.krm_sessions') IS NOT NULL AND to_regclass('master.krm_sysdatabases') IS NOT NULL"},
        {"DELETE FROM krm.databases WHERE name = 'msdb'", "SELECT count(*) = 1 FROM krm.databases WHERE dbid = 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.removal);
        look->exec(QString::fromUtf8(c.removal));
        EXPECT_EQ(lookUp(QString::fromUtf8(c.check)), "0");
        openAgain();
        EXPECT_EQ(lookUp(QString::fromUtf8(c.check)), "1");
    }
}

// A table with an IDENTITY column made before the layer gave such columns their triggers:
// opened by this build, it counts @@IDENTITY and moves its counter past values given.
TEST_F(PostgresBootstrapTest, IdentityColumnsOfAnOlderSiteGetTheirTriggers)
{
    {
        Session s(srv, QStringLiteral("EMP7"));
        s.execute(QStringLiteral("CREATE TABLE VIEJA (Id INT IDENTITY(10,-1) NOT NULL, N CHAR(1) NULL)"));
    }
    look->exec(QStringLiteral("DROP TRIGGER \"VIEJA$identity\" ON \"EMP7\".\"VIEJA\"; "
                              "DROP TRIGGER \"VIEJA$identity_fixed\" ON \"EMP7\".\"VIEJA\"; "
                              "UPDATE krm.layer SET script_hash = 'older' WHERE part = 'builtins'"));
    srv.reset();
    connections.clear();
    srv = site->open();
    Session s(srv, QStringLiteral("EMP7"));
    EXPECT_EQ(rowsText(s.execute(QStringLiteral("INSERT VIEJA (N) VALUES ('a'), ('b') SELECT @@IDENTITY")).resultSets.last()),
              "9");
    EXPECT_EQ(rowsText(s.execute(QStringLiteral("SET IDENTITY_INSERT VIEJA ON INSERT VIEJA (Id, N) VALUES (3, 'c') "
                                                 "SET IDENTITY_INSERT VIEJA OFF INSERT VIEJA (N) VALUES ('d') "
                                                 "SELECT Id FROM VIEJA WHERE N = 'd'")).resultSets.last()),
              "2");
    EXPECT_EQ(errorNumber([&] { s.execute(QStringLiteral("UPDATE VIEJA SET Id = 1")); }), 8102);
}

TEST_F(PostgresBootstrapTest, ACollationWhoseVersionChangedStopsTheConnectionWithTheReindexMessage)
{
    const QString name = collations::engineName(QStringLiteral("Modern_Spanish_CI_AS"));
    look->exec(QStringLiteral("UPDATE pg_collation SET collversion = '0.1' WHERE collnamespace = 'krm'::regnamespace "
                              "AND collname = '%1'")
                   .arg(name));
    // Checked once per start of the server: the version moved with a new ICU library, which
    // comes with a restart.
    EXPECT_EQ(messageOf([&] { openAgain(); }), QString());
    look->exec(QStringLiteral("UPDATE krm.layer SET script_hash = 'before the restart' WHERE part = 'collations'"));
    const QString message = messageOf([&] { openAgain(); });
    EXPECT_TRUE(message.startsWith(QLatin1String("50000 "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("REINDEX"))) << message.toStdString();
    EXPECT_TRUE(message.contains(name)) << message.toStdString();

    look->exec(QStringLiteral("ALTER COLLATION krm.\"%1\" REFRESH VERSION").arg(name));
    EXPECT_EQ(messageOf([&] { openAgain(); }), QString());
}
