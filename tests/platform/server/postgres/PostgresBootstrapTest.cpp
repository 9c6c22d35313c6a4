// Opening a site makes the layer's objects (collations and built-ins in krm) once, and stops
// when the ICU library changed the order of a collation the site's indexes were built in.
#include "PgServerFixture.h"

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

TEST_F(PostgresBootstrapTest, ACollationWhoseVersionChangedStopsTheConnectionWithTheReindexMessage)
{
    const QString name = collations::engineName(QStringLiteral("Modern_Spanish_CI_AS"));
    look->exec(QStringLiteral("UPDATE pg_collation SET collversion = '0.1' WHERE collnamespace = 'krm'::regnamespace "
                              "AND collname = '%1'")
                   .arg(name));
    const QString message = messageOf([&] { openAgain(); });
    EXPECT_TRUE(message.startsWith(QLatin1String("50000 "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("REINDEX"))) << message.toStdString();
    EXPECT_TRUE(message.contains(name)) << message.toStdString();

    look->exec(QStringLiteral("ALTER COLLATION krm.\"%1\" REFRESH VERSION").arg(name));
    EXPECT_EQ(messageOf([&] { openAgain(); }), QString());
}
