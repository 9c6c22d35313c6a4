// The engine an ADO connection reaches: "Provider=PostgreSQL" a PostgreSQL site (the data
// source names it: host[:port][/database] or a socket folder), any other provider the
// embedded server on a data folder. A login refused names the login and never the password.
#include "platform/db/ADOConnection.h"
#include "platform/db/DbError.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the data source from the environment. With PGHOST=/tmp/pg, PGPORT=5433 and database krm
// it gives "/tmp/pg:5433/krm"; without PGPORT the colon is left out too.
QString socketSource(const QString &database)
{
    const QString port = qEnvironmentVariable("PGPORT");
    return qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + database;
}

// A site database of the test's own on the cluster the environment names.
class PostgresSite
{
public:
    // The process id in the name keeps test processes that share a cluster apart. Two of these
    // objects alive at once in one process would ask for the same name.
    PostgresSite()
    {
        m_name = QStringLiteral("krm_ado_%1").arg(QCoreApplication::applicationPid());
        // PostgreSQL lets a new database choose its encoding freely only when it is copied from
        // template0.
        admin().exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(m_name));
    }
    // FORCE ends the sessions still open on the database, which would otherwise make the DROP
    // fail.
    ~PostgresSite() { admin().exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name)); }
    QString name() const { return m_name; }

private:
    // The connection is a function static: it is made on the first call from the settings built
    // then, and reused afterwards. It goes to PGDATABASE, or postgres, and not to the test's
    // database, because PostgreSQL cannot drop the database a session is connected to.
    static server::postgres::PgConnection &admin()
    {
        server::postgres::PgSettings s;
        s.serverName = socketSource(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres")));
        s.user = qEnvironmentVariable("PGUSER");
        static server::postgres::PgConnection connection(s);
        return connection;
    }
    QString m_name;
};

} // namespace

TEST(ADOConnectionEngine, AnyOtherProviderIsTheEmbeddedServer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty provider counts as "any other" and reaches the embedded server too.
    for (const char *provider : {"SQLOLEDB.1", "MSOLEDBSQL19", ""}) {
        SCOPED_TRACE(provider);
        TADOConnection c;
        c.SetConnectionString(QStringLiteral("Provider=%1;User ID=sa;Password=x;Initial Catalog=master;Data Source=%2")
                                  .arg(QString::fromLatin1(provider), folder.path()));
        c.Open();
        EXPECT_TRUE(c.Session().server().driver().hasFeature(server::EngineDriver::Feature::DatabaseFiles));
        // The server reports its folder with links resolved, so the temporary path is made
        // canonical before comparing.
        EXPECT_EQ(c.Session().server().dataFolder(), QFileInfo(folder.path()).canonicalFilePath());
    }
}

TEST(ADOConnectionEngine, ProviderPostgreSQLOpensTheSiteItNames)
{
    if (qEnvironmentVariableIsEmpty("PGHOST"))
        GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
    // Declared before the connections so that it is destroyed after them, when the database can
    // go.
    PostgresSite site;
    // The setting is static, shared by the connections of the process; the last line of the test
    // clears it for the tests that follow.
    TADOConnection::SetPostgresParameters(QStringLiteral("connect_timeout=5"));
    {
        TADOConnection c;
        c.SetConnectionString(QStringLiteral("Provider=PostgreSQL;User ID=%1;Password=;Initial Catalog=master;"
                                             "Data Source=%2")
                                  .arg(qEnvironmentVariable("PGUSER"), socketSource(site.name())));
        c.Open();
        EXPECT_TRUE(c.Connected());
        const server::EngineDriver &driver = c.Session().server().driver();
        // The two features tell the engines apart: the embedded one has database files, while this
        // one has none but offers locks across processes.
        EXPECT_FALSE(driver.hasFeature(server::EngineDriver::Feature::DatabaseFiles));
        EXPECT_TRUE(driver.hasFeature(server::EngineDriver::Feature::CrossProcessLocks));
        EXPECT_TRUE(c.Session().server().databaseExists(QStringLiteral("master")));
        c.Close();
    }
    {
        TADOConnection c;
        // The provider is written in lower case here, so its name must be matched without regard
        // to case.
        c.SetConnectionString(QStringLiteral("Provider=postgresql;User ID=nobody_here;Password=Hidden-Pw9;"
                                             "Initial Catalog=master;Data Source=%1")
                                  .arg(socketSource(site.name())));
        try {
            c.Open();
            ADD_FAILURE() << "opened with an unknown login";
        } catch (const EOleException &e) {
            // The PostgreSQL refusal has to arrive as this error number, with the login in the
            // message and the password left out.
            EXPECT_EQ(e.ErrorCode(), 18456);
            EXPECT_TRUE(e.Message().contains(QStringLiteral("nobody_here"))) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("Hidden-Pw9"))) << e.Message().toStdString();
        }
        EXPECT_FALSE(c.Connected());
    }
    TADOConnection::SetPostgresParameters(QString());
}

namespace {

// Counts the sessions the server knows, the one of `c` included, so callers compare two counts
// instead of expecting an absolute one. It runs a statement, so a connection still waiting to make
// its session would make it here.
int Sesiones(TADOConnection &c)
{
    const server::ExecResult r = c.Session().execute(QStringLiteral("SELECT count(*) FROM master..sysprocesses"));
    return r.resultSets.first().rows.first().first().toInt();
}

} // namespace

// A connection opened on first use is open at once, but its session on the database is made
// by its first statement; closing it forgets the session still to be made.
TEST(ADOConnectionEngine, AConnectionOpenedOnFirstUseMakesItsSessionWithItsFirstStatement)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString texto = QStringLiteral("Provider=SQLOLEDB.1;User ID=sa;Password=x;Initial Catalog=master;Data Source=%1")
                              .arg(folder.path());
    TADOConnection primera;
    primera.SetConnectionString(texto);
    primera.Open();
    // The baseline counts through `primera`, which is open throughout, so later differences come
    // from `segunda` alone.
    const int antes = Sesiones(primera);
    TADOConnection segunda;
    segunda.SetConnectionString(texto);
    int conectada = 0;
    segunda.AfterConnect = [&](QObject *) { ++conectada; };
    segunda.OpenOnFirstUse();
    EXPECT_TRUE(segunda.Connected());
    EXPECT_EQ(conectada, 1);
    // Asking about a transaction must not be what creates the session; the count on the next line
    // would show it.
    EXPECT_FALSE(segunda.InTransaction());
    EXPECT_EQ(Sesiones(primera), antes);
    segunda.Execute(QStringLiteral("CREATE TABLE T (A int)"));
    // The CREATE TABLE was the first statement, and it added exactly one session.
    EXPECT_EQ(Sesiones(primera), antes + 1);
    segunda.OpenOnFirstUse(); // already open: nothing happens
    EXPECT_EQ(conectada, 1);
    segunda.Close();
    EXPECT_FALSE(segunda.Connected());
    EXPECT_EQ(Sesiones(primera), antes);
}

// Delaying the session must not delay the refusal of a login: no statement is run here, so the
// error has to come from OpenOnFirstUse itself.
TEST(ADOConnectionEngine, AConnectionOpenedOnFirstUseStillReachesTheSiteAtOnce)
{
    if (qEnvironmentVariableIsEmpty("PGHOST"))
        GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
    PostgresSite site;
    TADOConnection c;
    c.SetConnectionString(QStringLiteral("Provider=PostgreSQL;User ID=nobody_here;Password=;Initial Catalog=master;"
                                         "Data Source=%1")
                              .arg(socketSource(site.name())));
    try {
        c.OpenOnFirstUse();
        ADD_FAILURE() << "opened with an unknown login";
    } catch (const EOleException &e) {
        EXPECT_EQ(e.ErrorCode(), 18456);
    }
    // After the refusal the connection must not count as open, although one opened on first use
    // reports itself connected before it has a session.
    EXPECT_FALSE(c.Connected());
}
