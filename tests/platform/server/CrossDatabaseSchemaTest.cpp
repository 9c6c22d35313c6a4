#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include "TestSites.h"

#include <gtest/gtest.h>

using namespace server;

namespace {
class CrossDatabaseSchema : public ::testing::TestWithParam<Engine>
{
};
} // namespace

KRM_ON_EVERY_ENGINE(CrossDatabaseSchema);

// A table of another database, dropped and created again with other columns by that
// database's own connection, is read with its new columns through a three-part name.
TEST_P(CrossDatabaseSchema, ATableRecreatedInAnotherDatabaseIsReadWithItsNewColumns)
{
    TestSite site(GetParam());
    if (!site.available())
        GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
    auto srv = site.open();
    srv->createDatabase(QStringLiteral("GENERAL"));
    srv->createDatabase(QStringLiteral("EMP7"));
    Session general(srv, QStringLiteral("GENERAL"));
    Session empresa(srv, QStringLiteral("EMP7"));

    general.execute(QStringLiteral("CREATE TABLE TMP1 (A INT NULL, B VARCHAR(10) NULL)"));
    general.execute(QStringLiteral("INSERT INTO TMP1 (A, B) VALUES (1, 'x')"));
    const QString sql = QStringLiteral("SELECT * FROM GENERAL.dbo.TMP1");
    auto antes = empresa.query(sql);
    ASSERT_EQ(antes.columns.size(), 2);

    general.execute(QStringLiteral("DROP TABLE TMP1"));
    general.execute(QStringLiteral("CREATE TABLE TMP1 (C INT NULL)"));
    general.execute(QStringLiteral("INSERT INTO TMP1 (C) VALUES (5)"));
    auto despues = empresa.query(sql);
    ASSERT_EQ(despues.columns.size(), 1);
    EXPECT_EQ(despues.rows.value(0).value(0).toInt(), 5);

    // The same when the company connection itself drops and creates it.
    empresa.execute(QStringLiteral("DROP TABLE GENERAL.dbo.TMP1"));
    empresa.execute(QStringLiteral("CREATE TABLE GENERAL.dbo.TMP1 (D VARCHAR(5) NULL, E INT NULL)"));
    EXPECT_EQ(empresa.query(sql).columns.size(), 2);
    EXPECT_EQ(general.query(sql).columns.size(), 2);
}
