// T-SQL as SQL Server documents it, run through a real session on each engine (a temporary
// data folder, or a site database of its own on the PostgreSQL cluster): each case is a batch
// and the rows SQL Server returns for it, the same on both engines.
#include "platform/server/Builtins.h"
#include "platform/server/Server.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/Session.h"
#include "SqlTestPrinters.h"
#include "TestSites.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace server;

namespace {

// The test databases of one engine, made anew on demand (on a server opened the first time),
// and a session on PRUEBA. On PostgreSQL the databases as made are kept once per process in a
// template site that nobody connects to after, and each site is a copy of it: making them
// anew is then copying the template into a new site instead of dropping and making them
// statement by statement.
class ConformanceSite
{
public:
    // Building a site on PostgreSQL may first build the template: keptTemplate() is an argument in
    // the initializer list, so it has finished before the site is made. It gives an empty name on
    // the embedded engine and when no template could be made; the site then starts without the
    // test databases, and fresh() makes them by statements.
    explicit ConformanceSite(Engine engine)
        : m_site(std::make_unique<TestSite>(engine, keptTemplate(engine), TestSite::Copy::Files))
    {
        // With no site there is nothing to open, so `server` stays null and available() says so.
        // The constructor does not throw for this; a caller has to ask available() before it calls
        // fresh() or run().
        if (!m_site->available())
            return;
        // Registration comes before open() here, as it does where the template is made. It runs
        // for each site that is built, so it is called many times in one process and has to bear
        // being repeated.
        registerFoundationObjects();
        server = m_site->open();
        // Whether the databases came with the site is read from the site itself and not from the
        // engine. A PostgreSQL site that had no template to copy reports an empty origin, and
        // fresh() then treats it just like one of the embedded engine.
        m_copied = !m_site->madeFrom().isEmpty();
    }

    // False after a constructor that returned early, and also if open() gave no server. Both
    // fixtures assert it before fresh(), because fresh() passes `server` on to the sessions it
    // opens.
    bool available() const { return server != nullptr; }

    // Leaves the test databases in their first state and opens a new session on PRUEBA. There are
    // three ways: the first call on a copied site takes the copy as it is, a later one replaces
    // the whole site with a new copy, and a site without a template drops and makes its databases
    // by statements. What a caller took from `server` and `session` before the call must be taken
    // again after it.
    void fresh()
    {
        // The old session ends before the databases it works on are dropped or its site is
        // replaced. A raw pointer taken from it earlier dangles from here on. Its settings, such
        // as a date format or the current database, go with it, so the next batch starts from a
        // new session's defaults.
        session.reset();
        // A copy nobody has used yet needs no replacing. The first call finds m_used false and
        // hands out the copy made by the constructor; the second call finds it true and makes
        // another. A table test that asks for anew databases in each case therefore runs its first
        // case on the second copy already, since SetUp took the first.
        if (m_copied && m_used) {
            // A new copy of the template, the earlier site dropped once its server is closed.
            const QString from = m_site->madeFrom();
            // Gives up this object's share of the server before the site under it is replaced. The
            // server closes here only if nobody else holds it: a shared pointer kept by a caller
            // across fresh() would keep the old server open. The name in `from` was copied
            // beforehand because m_site is about to be overwritten.
            server.reset();
            // The engine can be written out because only PostgreSQL has a template, so m_copied is
            // true nowhere else. The new site is complete before the assignment destroys the old
            // one, so for a moment both exist beside the template.
            m_site = std::make_unique<TestSite>(Engine::Postgres, from, TestSite::Copy::Files);
            server = m_site->open();
            // Asked again, since the new site need not be a copy. If it reports no origin, control
            // falls through to the statements below; m_made is still false there, so nothing is
            // dropped and make() runs on a site that has neither database.
            m_copied = !m_site->madeFrom().isEmpty();
        }
        // The copy already holds PRUEBA and GENERAL with their rows, so a session is all that is
        // left to open. m_used records that this copy has been given out and may be changed, which
        // makes the next call replace it.
        if (m_copied) {
            m_used = true;
            session = std::make_unique<Session>(server, QStringLiteral("PRUEBA"));
            return;
        }
        {
            // The drop runs from master, so that neither database being dropped is the one the
            // session stands in. The braces end this session before make() opens its own.
            Session master(server, QStringLiteral("master"));
            // On the first call neither database exists yet, so there is nothing to drop. From the
            // second call on both are there, made by make(), and one batch drops the two.
            if (m_made)
                master.execute(QStringLiteral("DROP DATABASE PRUEBA DROP DATABASE GENERAL"));
        }
        // Set before make() runs, so the flag says that making was begun. If make() throws
        // halfway, the next call still tries the drop first instead of creating a database that
        // may already be there.
        m_made = true;
        make(server);
        // Opened last, because PRUEBA has to exist before a session can start on it.
        session = std::make_unique<Session>(server, QStringLiteral("PRUEBA"));
    }

    // The last result set of the batch as text, or "ERR n" for the SQL Server error n.
    QString run(const QString &tsql, const QHash<QString, Variant> &params = {})
    {
        // The whole answer becomes one string so that a case can be a plain pair of texts. Only
        // the last result set counts: a batch with SELECT 'a' and then SELECT 'b' gives "b". A
        // batch with no result set and one whose last set has no rows both give an empty text, so
        // an empty expectation does not tell the two apart.
        try {
            // The parameters are keyed by name without the colon: the entry "Nombre" fills :Nombre
            // in the batch. Without any, the default is an empty hash.
            ExecResult r = session->execute(tsql, params);
            return r.resultSets.isEmpty() ? QString() : rowsText(r.resultSets.last());
        } catch (const ServerError &e) {
            // Only a ServerError turns into text; any other exception leaves run() and fails the
            // test. The number is kept and the message is lost, which is why the tests that check
            // messages call execute() on the session directly. A result set whose one value were
            // the text "ERR 208" would read the same as the error.
            return QStringLiteral("ERR %1").arg(e.number());
        }
    }

    // Public and shared so that a test can open a second session on the same server. It is null
    // until the constructor has opened the site, and fresh() may put another server in its place.
    std::shared_ptr<Server> server;
    // Owned here and replaced by each fresh(). It is null between construction and the first
    // fresh(), so run() may not be called before that.
    std::unique_ptr<Session> session;

private:
    // Makes the databases PRUEBA and GENERAL and their tables and rows on a server that has
    // neither.
    static void make(const std::shared_ptr<Server> &server)
    {
        // Static, so that the template can be filled without a ConformanceSite around it. Each
        // Session here is a temporary that ends with its own statement, so when make() returns
        // none of its sessions is still open on the databases. The databases come first, because
        // the next two sessions start in them. An error is thrown to the caller: in the template's
        // constructor it is caught, in fresh() it goes on to the test.
        Session(server, QStringLiteral("master")).execute(QStringLiteral("CREATE DATABASE PRUEBA CREATE DATABASE GENERAL"));
        // A second database, so that three-part names such as GENERAL.dbo.PAIS and the short form
        // GENERAL..PAIS have something to reach. Its two rows are counted by later cases, and the
        // code column is CHAR(2), so a one-character code stored there comes back with a blank
        // after it.
        Session(server, QStringLiteral("GENERAL")).execute(QStringLiteral(
            "CREATE TABLE PAIS (Codigo CHAR(2) NOT NULL PRIMARY KEY, Nombre VARCHAR(30) NULL)\n"
            "INSERT INTO PAIS VALUES ('ES', 'España'), ('FR', 'Francia')"));
        // The rows are chosen for their edges and a great many answers depend on them. Peña and
        // PENA are equal without case and accents; client 3 has neither balance nor date; client 4
        // has a negative balance; order B/1 names a client 5 that does not exist and has no date.
        // So the full join of clients and orders counts 3 matches, 2 clients without orders and 1
        // order without client, 6 in all. One more row here changes answers throughout the file.
        Session(server, QStringLiteral("PRUEBA")).execute(QStringLiteral(
            "CREATE TABLE CLIENTE (Codigo INT NOT NULL, Nombre VARCHAR(40) NULL, Saldo DECIMAL(12,2) NULL, "
            "  Alta DATETIME NULL, CONSTRAINT CLIENTE_Clave1 PRIMARY KEY (Codigo))\n"
            "INSERT INTO CLIENTE VALUES (1, 'Peña', 100.50, '01/15/2020'), "
            "  (2, 'Álvarez', 0, '02/20/2020 10:30:00'), (3, 'zeta', NULL, NULL), (4, 'PENA', -5.25, '12/31/2019')\n"
            "CREATE TABLE PEDIDO (Serie CHAR(1) NOT NULL, Numero INT NOT NULL, Cliente INT NULL, Fecha DATETIME NULL, "
            "  Importe MONEY NULL, CONSTRAINT PEDIDO_Clave1 PRIMARY KEY (Serie, Numero))\n"
            "INSERT INTO PEDIDO VALUES ('A', 1, 1, '01/10/2020', 10), ('A', 2, 1, '01/11/2020', 20), "
            "  ('A', 3, 2, '03/01/2020', 30), ('B', 1, 5, NULL, 40)\n"
            "CREATE TABLE LPEDIDO (Serie CHAR(1) NOT NULL, Numero INT NOT NULL, Linea INT NOT NULL, "
            "  Articulo VARCHAR(10) NULL, CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (Serie, Numero, Linea))\n"
            "INSERT LPEDIDO VALUES ('A', 1, 1, 'X'), ('A', 1, 2, 'Y'), ('A', 2, 1, 'X')"));
    }

    // The template site of the process on PostgreSQL, made on first use with the databases as
    // `make` leaves them and every connection to it closed; empty on the embedded engine or
    // when it could not be made (each site then makes its own databases).
    static QString keptTemplate(Engine engine)
    {
        // Returns before the static below is reached, so a run on the embedded engine alone never
        // builds a template. Without a cluster the name is empty as well and is asked for again on
        // the next call, because nothing has been kept yet.
        if (engine != Engine::Postgres || !clusterAvailable())
            return QString();
        // The work is done in the constructor of a local type so that the static of that type runs
        // it once. C++ initialises such a static the first time control passes it, and other
        // threads wait for it to finish.
        struct Kept
        {
            // Holds the template for the rest of the process, since the copies are made from it by
            // name. It stays null when any step of the constructor failed.
            std::unique_ptr<TestSite> site;
            Kept()
            {
                // An exception leaving this constructor would leave the static uninitialised, and
                // the next call would go through the same failure again. Caught here, one failure
                // settles it for the process: the object exists, its site is null, and later calls
                // get an empty name at once.
                try {
                    // Made from the engine alone, without an origin, so this site is no copy. It
                    // stays in a local pointer until everything has worked; if a later step
                    // throws, the half-made site is destroyed on the way out.
                    auto made = std::make_unique<TestSite>(Engine::Postgres);
                    registerFoundationObjects();
                    // The server that open() returns is a temporary that this object keeps no
                    // share of. It is passed to make() and let go at the end of the statement, so
                    // the template is not held open while sites are copied from it.
                    make(made->open());
                    // The last step, so a non-null `site` means that the databases were completely
                    // made.
                    site = std::move(made);
                } catch (const std::exception &) {
                    // No template: every site makes its own databases.
                }
            }
        };
        // The first call with a cluster pays for making the template and every later call finds it
        // ready. A change to make() reaches the copies of the next run through here, since nothing
        // else fills the template.
        static Kept kept;
        // The name given back here is what TestSite copies from and what madeFrom() later reports,
        // so an empty one makes the constructor set m_copied to false.
        return kept.site ? kept.site->database() : QString();
    }

    // Owns the place where the databases live. On a copied site fresh() replaces it whole; on the
    // others it stays the same object for the life of this one, and only the databases in it
    // change.
    std::unique_ptr<TestSite> m_site;
    // Used by the way through statements alone: true once make() has been started on this site. A
    // copied site leaves it false, even though it has databases.
    bool m_made = false;
    bool m_copied = false; // the site is a copy of the template
    bool m_used = false;   // … and its databases were handed out already
};

// For the tests that need more than a batch and its rows: several steps on one session,
// parameters, a second session, column types or the text of an error. Each TEST_P runs once for
// each engine given as its parameter and gets databases of its own, so a test may change or drop
// tables without touching the next test. Within one test nothing is reset, and later steps see
// what earlier ones left.
class TsqlConformance : public ::testing::TestWithParam<Engine>
{
protected:
    // Opens the site for the engine under test and takes its server and session. An assertion that
    // fails here keeps the body from running, so the tests use `session` and `m_server` without
    // checking them.
    void SetUp() override
    {
        // A missing cluster is a skip, so the suite still passes on a machine that has only the
        // embedded engine. Once the cluster is there, a site that cannot be made is a failure at
        // the assertion further down.
        if (GetParam() == Engine::Postgres && !clusterAvailable())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        ASSERT_TRUE(m_files.isValid());
        m_site = std::make_unique<ConformanceSite>(GetParam());
        ASSERT_TRUE(m_site->available());
        // Has to come before the two lines that follow: it creates the session and may replace the
        // server. A test of this fixture that called it again would have to take both anew,
        // because `session` would dangle and `m_server` would keep the old server open.
        m_site->fresh();
        m_server = m_site->server;
        session = m_site->session.get();
    }

    // Called by GoogleTest also after a SetUp that skipped or failed. The three pointers may then
    // still be null, which each of these lines accepts.
    void TearDown() override
    {
        // Cleared before the site that owns the session is destroyed, so the raw pointer does not
        // outlive what it points to.
        session = nullptr;
        // Drops the fixture's own share of the server first. Otherwise the server would still be
        // held from here while the site is taken down.
        m_server.reset();
        m_site.reset();
    }

    // Runs on the same session object that `session` points to, so the two ways of running a batch
    // can be mixed: a transaction begun through session->execute() is still open in the next
    // run(). Use run() where rows or an error number are the answer, and session->execute() where
    // an error should end the test.
    QString run(const QString &tsql, const QHash<QString, Variant> &params = {})
    {
        return m_site->run(tsql, params);
    }

    // The folder is removed with its contents when the fixture object is destroyed, so a file
    // written by a statement needs no cleaning up. SetUp asserts that it could be made, since a
    // path in an invalid folder would only show up later as a failing statement.
    QTemporaryDir m_files; // files the statements write (backups)
    std::unique_ptr<ConformanceSite> m_site;
    // A share of the site's server, for tests that open a further session beside `session`. Such a
    // session has to end within the test body, before TearDown lets the server go.
    std::shared_ptr<Server> m_server;
    // Not owned: it belongs to m_site and is valid from the end of SetUp to the start of TearDown.
    Session *session = nullptr;
};

// A batch and the text that run() must give for it. Columns are joined by a comma, rows by a bar,
// and a null reads NULL: "1,2|2,1" is two rows of two columns. An empty string stands for no rows
// or no result set. Values are not quoted, so a value containing a comma or bar cannot be told
// from two values.
struct ConformanceCase
{
    // Has to go through fromUtf8() before it is run: names like Peña take more bytes than
    // characters, and another conversion would change both the text and the lengths the cases
    // check.
    const char *tsql;     // UTF-8
    // Compared as bytes with the answer converted to UTF-8, so blanks count. A CHAR(5) holding ab
    // must be written here with its three trailing blanks.
    const char *expected; // UTF-8 rows, or "ERR n"
};

// The tables of cases: every case runs on every engine there is (the embedded one always,
// PostgreSQL under scripts/pg_cluster) and must give SQL Server's answer on each; a case whose
// answers differ between the engines says so with both answers.
class TsqlConformanceTable : public ::testing::Test
{
protected:
    // Unlike the parameterised fixture, this one opens all engines for one test and skips nothing:
    // without a cluster the cases run on the embedded engine alone and the comparison between
    // engines drops out. Each site is made anew once here, so cases that do not ask for new
    // databases share what SetUp made, and so do their sessions.
    void SetUp() override
    {
        // The order fixes the positions in m_sites and so in the answers: the embedded engine is
        // first, PostgreSQL second when it is there.
        for (Engine e : {Engine::Sqlite, Engine::Postgres}) {
            if (e == Engine::Postgres && !clusterAvailable())
                continue;
            auto site = std::make_unique<ConformanceSite>(e);
            // Returns from SetUp, and the test body does not run. An engine that claims to be
            // there but gives no site is thus a failure and is not quietly left out of the
            // comparison.
            ASSERT_TRUE(site->available());
            site->fresh();
            // The site is moved in because the vector becomes its owner. Both engines stay open
            // side by side for the whole test, so each case can run on one right after the other.
            m_sites.push_back({e, std::move(site)});
        }
    }

    // Runs `batch` on every engine (on databases made anew first with `fresh`) and then
    // `check`, when there is one; each engine's answers must be SQL Server's.
    void expectOnEveryEngine(const char *batch, const char *result, const char *check = nullptr,
                             const char *expected = nullptr, bool fresh = false)
    {
        // Collects one text per engine, the batch's answer and the check's, for the comparison at
        // the end.
        QStringList answers;
        // Bound by reference, since a pair holding a unique_ptr cannot be copied.
        for (auto &[engine, site] : m_sites) {
            // Done before the batch, so a case with `fresh` depends on nothing that ran earlier:
            // neither tables, nor rows, nor session settings. It costs a new copy or a new set of
            // databases for each case and engine, which is why cases that only read leave it out.
            if (fresh)
                site->fresh();
            const std::string name = engine == Engine::Sqlite ? "SQLite" : "PostgreSQL";
            // The batch goes through run(), so an error becomes "ERR n" and the check below still
            // runs after it. That is how a case can show that a refused statement changed nothing.
            QString answer = site->run(QString::fromUtf8(batch));
            // An expectation and not an assertion, so a wrong answer on one engine still lets the
            // other engine and the remaining cases run. The text is converted to a std::string so
            // that it compares with the literal by content and prints readably.
            EXPECT_EQ(answer.toStdString(), result) << name << ": " << batch;
            // Whoever passes `check` has to pass `expected` too, because a std::string is compared
            // with it as a C string and a null pointer there is undefined. `result` must not be
            // null for the same reason; an empty string is the way to say that the batch answers
            // nothing.
            if (check) {
                // Runs in the session that ran the batch, so it sees session state as well as
                // data: after USE GENERAL it stands in GENERAL, and after SET DATEFORMAT dmy it
                // reads '15/01/2020' as 15 January. An open transaction left by the batch would
                // still be open here too.
                const QString then = site->run(QString::fromUtf8(check));
                EXPECT_EQ(then.toStdString(), expected) << name << ": " << batch << "\n  then: " << check;
                // The check's answer joins the batch's, for example "ERR 2627 / 0". Two engines
                // that agree on the batch and differ only in what it left behind are then still
                // caught by the last comparison.
                answer += QStringLiteral(" / ") + then;
            }
            answers << answer;
        }
        // With one engine there is nothing to compare. With two, a single wrong engine is reported
        // twice, once against the expected text and once here, while two engines that are wrong in
        // the same way fail only against the expected text.
        if (answers.size() == 2)
            EXPECT_EQ(answers.at(0), answers.at(1)) << "the engines answer differently: " << batch;
    }

    // Runs `batch`, which makes tables and rows and answers nothing, on every engine.
    void makeOnEverySite(const char *batch)
    {
        // Any answer other than an empty text fails, including "ERR n", so an error in the set-up
        // is not mistaken for success. The assertion returns from this function alone: the caller
        // goes on with its cases. The tables are added to those that SetUp made, and they stay for
        // all the cases of the test.
        for (auto &[engine, site] : m_sites)
            ASSERT_EQ(site->run(QString::fromUtf8(batch)), QString());
    }

    // One site for each engine that is there, owned by the fixture and destroyed with it. Never
    // more than two, since SetUp goes through two engines.
    std::vector<std::pair<Engine, std::unique_ptr<ConformanceSite>>> m_sites;
};

KRM_ON_EVERY_ENGINE(TsqlConformance);

} // namespace

// All these cases share one session and one set of databases per engine, so none of them may
// change a row or a table; one that writes belongs in the tests that make the databases anew.
// Variables end with their batch, but options set by a case stay for those after it. A batch
// answers with its last SELECT: the loop that skips 2 with CONTINUE adds 1, 3, 4 and 5 and gives
// 13.
TEST_F(TsqlConformanceTable, Queries)
{
    // Some answers follow from arithmetic. TOP 30 PERCENT of 4 clients is 1.2 rows, rounded up to
    // 2. A datetime is rounded to the nearest 1/300 s: .998 is 299.4 ticks, so 299, printed .997;
    // .999 is 299.7 ticks, so 300, which carries into the next second and at 23:59:59 into the
    // next day; .002 is 0.6 ticks, so 1, printed .003; .005 is 1.5 ticks, so 2, printed .007. A
    // text cast to date only loses its time and does not round up.
    const ConformanceCase cases[] = {
        // collation SQL_Latin1_General_Cp1_CI_AI: case and accents ignored, trailing blanks too
        {"SELECT Nombre FROM CLIENTE WHERE Nombre = 'pena' ORDER BY Codigo", "Peña|PENA"},
        {"SELECT Codigo FROM CLIENTE WHERE Nombre = 'Pena   ' ORDER BY Codigo", "1|4"},
        {"SELECT Codigo FROM CLIENTE ORDER BY Nombre, Codigo", "2|1|4|3"},
        {"SELECT MAX(Nombre) FROM CLIENTE", "zeta"},
        {"SELECT Codigo FROM CLIENTE WHERE Nombre LIKE 'p%' ORDER BY 1", "1|4"},
        {"SELECT Codigo FROM CLIENTE WHERE Nombre LIKE '[a-c]%'", "2"},
        // TOP, PERCENT (rounded up), ORDER BY ordinals, brackets, dbo., hints
        {"SELECT TOP 2 Codigo FROM CLIENTE ORDER BY Codigo DESC", "4|3"},
        {"SELECT TOP 30 PERCENT Codigo FROM CLIENTE ORDER BY Codigo", "1|2"},
        {"SELECT TOP (1) [Nombre] FROM [dbo].[CLIENTE] WITH (NOLOCK) ORDER BY [Codigo]", "Peña"},
        {"SELECT Nombre, Codigo FROM CLIENTE (NOLOCK) WHERE Codigo < 3 ORDER BY 2 DESC", "Álvarez,2|Peña,1"},
        {"SELECT N'ñ' + 'a'", "ña"},
        // functions
        {"SELECT ISNULL(Saldo, -1), COALESCE(Saldo, 7), NULLIF(Codigo, 3) FROM CLIENTE WHERE Codigo = 3", "-1,7,NULL"},
        {"SELECT CAST(12.7 AS INT), CAST(Codigo AS VARCHAR(5)) + 'x', CONVERT(DECIMAL(5,1), 2.25) FROM CLIENTE WHERE Codigo = 1", "12,1x,2.3"},
        // A text kept whole when it fits (in characters, not bytes), cut when it does not, padded as CHAR.
        {"SELECT CAST('Peñalén' AS VARCHAR(7)), CAST('Peñalén' AS VARCHAR(4)), CAST('añ' AS CHAR(3)) + '|', CAST(N'€😀' AS NVARCHAR(3))", "Peñalén,Peña,añ |,€😀"},
        {"SELECT CONVERT(VARCHAR(10), Alta, 103), CONVERT(VARCHAR(8), Alta, 112), CONVERT(VARCHAR(10), Alta, 101) FROM CLIENTE WHERE Codigo = 1",
         "15/01/2020,20200115,01/15/2020"},
        {"SELECT LEN('abc  '), LEFT('abcdef', 2), RIGHT('abcdef', 2), SUBSTRING('abcdef', 2, 3), CHARINDEX('c', 'abcd')", "3,ab,ef,bcd,3"},
        {"SELECT REPLACE('a-b-c', '-', ''), LTRIM('  x'), RTRIM('x  ') + '|', UPPER('ñu'), LOWER('AB')", "abc,x,x|,ÑU,ab"},
        {"SELECT CHAR(65), ASCII('A'), REPLICATE('ab', 2), SPACE(2) + 'x', STR(12.5, 6, 1)", "A,65,abab,  x,  12.5"},
        {"SELECT ISNUMERIC('12.5'), ISNUMERIC('abc'), ROUND(2.567, 2), ROUND(2.567, 2, 1), FLOOR(-1.5), CEILING(1.2), ABS(-3)",
         "1,0,2.57,2.56,-2,2,3"},
        {"SELECT DATEADD(day, 1, '01/31/2020'), DATEDIFF(day, '01/01/2020', '03/01/2020'), DATEPART(month, '03/15/2020')",
         "2020-02-01 00:00:00.000,60,3"},
        {"SELECT DAY(Alta), MONTH(Alta), YEAR(Alta) FROM CLIENTE WHERE Codigo = 2", "20,2,2020"},
        {"SELECT dbo.fnPralix_GetToken(1, 'a,b,c', ',')", "b"},
        {"SELECT NCHAR(241), UNICODE(N'ñ')", "ñ,241"},
        // STUFF: NULL for a start outside the text or a negative length; a NULL replacement deletes
        {"SELECT STUFF('abcdef', 2, 3, 'ijklmn'), STUFF('abc', 3, 0, 'x'), STUFF('abc', 2, 10, 'x'), STUFF('abc', 2, 1, NULL)",
         "aijklmnef,abxc,ax,ac"},
        {"SELECT STUFF('abc', 0, 1, 'x'), STUFF('abc', -1, 1, 'x'), STUFF('abc', 4, 0, 'x'), STUFF('abc', 2, -1, 'x'), STUFF('', 1, 0, 'x')",
         "NULL,NULL,NULL,NULL,NULL"},
        {"SELECT STUFF(NULL, 1, 1, 'x'), STUFF('abc', NULL, 1, 'x'), STUFF('abc', 1, NULL, 'x')", "NULL,NULL,NULL"},
        {"SELECT STUFF(Nombre, 1, 1, 'X'), STUFF(Nombre, LEN(Nombre), 1, '') FROM CLIENTE WHERE Codigo = 1", "Xeña,Peñ"},
        {"SELECT STUFF('abc', 1, 1)", "ERR 174"},
        // DATALENGTH: the bytes of the value as the declared type stores it
        {"SELECT DATALENGTH('abc'), DATALENGTH(N'abc'), DATALENGTH('ab  '), DATALENGTH(''), DATALENGTH(NULL), DATALENGTH('ñ')",
         "3,6,4,0,NULL,1"},
        {"SELECT DATALENGTH(1), DATALENGTH(CAST(1 AS BIGINT)), DATALENGTH(CAST(1 AS SMALLINT)), DATALENGTH(CAST(1 AS TINYINT)), "
         "DATALENGTH(CAST(1 AS BIT)), DATALENGTH(GETDATE()), DATALENGTH(CAST(1 AS MONEY)), DATALENGTH(CAST(1 AS FLOAT))",
         "4,8,2,1,1,8,8,8"},
        {"SELECT DATALENGTH(CAST(1 AS DECIMAL(9,2))), DATALENGTH(CAST(1 AS DECIMAL(10,2))), DATALENGTH(CAST(1 AS NUMERIC(28,0))), "
         "DATALENGTH(CAST(1 AS DECIMAL(38,2))), DATALENGTH(1.5)",
         "5,9,13,17,5"},
        {"SELECT DATALENGTH(CAST('ab' AS CHAR(5))), DATALENGTH(CAST('ab' AS NCHAR(5))), DATALENGTH(CAST('ab' AS NVARCHAR(5))), "
         "DATALENGTH(RTRIM(CAST('ab' AS CHAR(5)))), DATALENGTH(0x1F2E)",
         "5,10,4,2,2"},
        {"SELECT DATALENGTH(Codigo), DATALENGTH(Nombre), DATALENGTH(Saldo), DATALENGTH(Alta) FROM CLIENTE ORDER BY Codigo",
         "4,4,9,8|4,7,9,8|4,4,NULL,NULL|4,4,9,8"},
        {"SELECT DATALENGTH(Serie), DATALENGTH(Importe) FROM PEDIDO WHERE Serie = 'B'", "1,8"},
        {"DECLARE @n NVARCHAR(10) = 'abc', @c CHAR(4) = 'a' SELECT DATALENGTH(@n), DATALENGTH(@c), DATALENGTH(@n + 'x')", "6,4,8"},
        // PATINDEX: LIKE's wildcards; without a leading or trailing % the match is anchored there
        {"SELECT PATINDEX('%ter%', 'interesting'), PATINDEX('%t_r%t%', 'interesting'), PATINDEX('ter%', 'interesting'), "
         "PATINDEX('inter%', 'interesting'), PATINDEX('%ing', 'interesting')",
         "3,3,0,1,9"},
        {"SELECT PATINDEX('a%', 'abc'), PATINDEX('%a', 'cba'), PATINDEX('%en_ure%', 'please ensure the door is locked'), "
         "PATINDEX('%[0-9]%', 'abc123'), PATINDEX('%z%', 'abc')",
         "1,3,8,4,0"},
        {"SELECT PATINDEX(NULL, 'a'), PATINDEX('%a%', NULL)", "NULL,NULL"},
        {"SELECT Codigo, PATINDEX('%ez', Nombre), PATINDEX('%PENA%', Nombre) FROM CLIENTE WHERE Codigo < 3 ORDER BY Codigo",
         "1,0,1|2,6,0"},
        // IIF is CASE WHEN … THEN … ELSE … END, typed as CASE is
        {"SELECT IIF(1 > 0, 'si', 'no'), IIF(NULL = NULL, 'si', 'no'), IIF(1 = 1 AND 2 < 1, 1, 0)", "si,no,0"},
        {"SELECT IIF(Saldo > 0, 'pos', 'no') FROM CLIENTE ORDER BY Codigo", "pos|no|no|no"},
        {"SELECT IIF(Codigo = 1, 'uno', IIF(Codigo = 2, 'dos', 'otro')) FROM CLIENTE ORDER BY Codigo", "uno|dos|otro|otro"},
        {"SELECT IIF(Saldo IS NULL, -1, Saldo), IIF(Nombre LIKE 'z%', Nombre, NULL) FROM CLIENTE WHERE Codigo = 3", "-1,zeta"},
        {"SELECT IIF(Codigo = 1, Alta, '01/02/2020'), IIF(Codigo <> 1, Alta, '01/02/2020') FROM CLIENTE WHERE Codigo = 1",
         "2020-01-15 00:00:00.000,2020-01-02 00:00:00.000"},
        {"SELECT Codigo FROM CLIENTE WHERE IIF(Saldo < 0, 1, 0) = 1", "4"},
        {"SELECT IIF(1, 'a', 'b')", "ERR 4145"},
        {"SELECT IIF(1 = 1, 'a')", "ERR 174"},
        // + by operand type
        {"SELECT Saldo + '100.000000' FROM CLIENTE WHERE Codigo = 1", "200.5"},
        // division: integers truncate toward zero, a zero divisor is error 8134
        {"SELECT 7 / 2, -7 / 2, 7 % 3, 7.0 / 2, '9' / 3", "3,-3,1,3.5,3"},
        {"SELECT 1 / 0", "ERR 8134"},
        // a decimal column converted to text keeps its declared scale
        {"SELECT CAST(Saldo AS VARCHAR(20)), CONVERT(VARCHAR(20), Saldo) FROM CLIENTE WHERE Codigo = 1", "100.50,100.50"},
        // a text type without a length is 30 long in CAST and CONVERT
        {"SELECT CAST('abcdefghijklmnopqrstuvwxyz0123456789' AS VARCHAR), CONVERT(CHAR, 'x') + '|'",
         "abcdefghijklmnopqrstuvwxyz0123,x                             |"},
        {"SELECT 5 % 0", "ERR 8134"},
        {"SELECT Codigo / 0.0 FROM CLIENTE", "ERR 8134"},
        {"SELECT NULL / 0, Saldo / NULL FROM CLIENTE WHERE Codigo = 1", "NULL,NULL"},
        {"SELECT Codigo + '1' FROM CLIENTE WHERE Codigo = 1", "2"},
        {"SELECT Nombre + '!', Nombre + CAST(Saldo AS VARCHAR(10)) FROM CLIENTE WHERE Codigo = 3", "zeta!,NULL"},
        // CASE, subqueries, EXISTS, IN, NOT IN
        {"SELECT CASE WHEN Saldo > 0 THEN 'pos' WHEN Saldo < 0 THEN 'neg' ELSE 'cero' END FROM CLIENTE ORDER BY Codigo",
         "pos|cero|cero|neg"},
        {"SELECT CASE Codigo WHEN 1 THEN 'uno' ELSE 'otro' END FROM CLIENTE WHERE Codigo IN (1, 2) ORDER BY Codigo", "uno|otro"},
        {"SELECT Codigo, (SELECT COUNT(*) FROM PEDIDO p WHERE p.Cliente = c.Codigo) FROM CLIENTE c ORDER BY Codigo",
         "1,2|2,1|3,0|4,0"},
        {"SELECT Codigo FROM CLIENTE c WHERE EXISTS (SELECT 1 FROM PEDIDO WHERE Cliente = c.Codigo) ORDER BY 1", "1|2"},
        {"SELECT Codigo FROM CLIENTE WHERE Codigo NOT IN (SELECT Cliente FROM PEDIDO WHERE Cliente IS NOT NULL) ORDER BY 1", "3|4"},
        {"SELECT Codigo FROM CLIENTE WHERE Codigo IN (SELECT Cliente FROM PEDIDO) ORDER BY 1", "1|2"},
        {"SELECT Codigo FROM CLIENTE WHERE Saldo = (SELECT MAX(Saldo) FROM CLIENTE)", "1"},
        // subqueries of the outer query's own table, unaliased: their names are the inner table's;
        // one row of an ordered walk, or null
        {"SELECT Codigo, (SELECT TOP 1 1 FROM CLIENTE WHERE (Codigo < 2) AND (Saldo > 50) ORDER BY Codigo DESC) AS A, "
         "(SELECT TOP 1 1 FROM CLIENTE WHERE (Codigo > 2) AND (Saldo > 50) ORDER BY Codigo) AS D FROM CLIENTE "
         "WHERE (Codigo = 2)",
         "2,1,NULL"},
        {"SELECT *, (SELECT TOP 1 1 FROM LPEDIDO WHERE Numero < 2 ORDER BY Serie DESC, Numero DESC) AS A FROM LPEDIDO "
         "WHERE Serie = 'A' AND Numero = 2",
         "A,2,1,X,1"},
        // UNION, derived tables, common tables, grouping
        {"SELECT Serie FROM PEDIDO UNION SELECT 'Z' ORDER BY 1", "A|B|Z"},
        {"SELECT Serie FROM PEDIDO WHERE Numero = 1 UNION ALL SELECT Serie FROM PEDIDO WHERE Numero = 1 ORDER BY 1", "A|A|B|B"},
        {"SELECT Codigo FROM CLIENTE WHERE Codigo = 1 UNION (SELECT TOP 1 Codigo FROM CLIENTE ORDER BY Codigo DESC) ORDER BY 1", "1|4"},
        {"SELECT Codigo FROM CLIENTE WHERE Codigo < 3 UNION ALL (SELECT TOP 2 Codigo FROM CLIENTE ORDER BY Codigo DESC) ORDER BY 1",
         "1|2|3|4"},
        {"SELECT Codigo FROM CLIENTE EXCEPT (SELECT TOP 2 Codigo FROM CLIENTE ORDER BY Codigo) ORDER BY 1 DESC", "4|3"},
        {"SELECT Codigo FROM CLIENTE INTERSECT (SELECT TOP 50 PERCENT Codigo FROM CLIENTE ORDER BY Codigo DESC) ORDER BY 1", "3|4"},
        {"SELECT Serie FROM PEDIDO WHERE Numero = 2 UNION SELECT TOP 1 Serie FROM PEDIDO WHERE Serie = 'B' ORDER BY 1", "A|B"},
        // UNION drops rows equal under the collation
        {"SELECT COUNT(*) FROM (SELECT Nombre FROM CLIENTE WHERE Codigo = 1 UNION SELECT Nombre FROM CLIENTE WHERE Codigo = 4) x", "1"},
        {"SELECT x.n FROM (SELECT COUNT(*) AS n FROM PEDIDO) x", "4"},
        {"SELECT d.s FROM (SELECT Serie, SUM(Importe) FROM PEDIDO GROUP BY Serie) d (s, t) WHERE d.t > 50", "A"},
        {"SELECT TOP 1 x.Numero FROM (SELECT TOP 2 Numero FROM PEDIDO WHERE Serie = 'A' ORDER BY Numero DESC) x ORDER BY x.Numero", "2"},
        {"WITH T (s, n) AS (SELECT Serie, COUNT(*) FROM PEDIDO GROUP BY Serie) SELECT s, n FROM T ORDER BY s", "A,3|B,1"},
        {"SELECT Serie, COUNT(*), SUM(Importe) FROM PEDIDO GROUP BY Serie HAVING COUNT(*) > 1", "A,3,60"},
        {"SELECT COUNT(DISTINCT Cliente), COUNT(Fecha), COUNT(*) FROM PEDIDO", "3,3,4"},
        // the average of a group with no value is NULL, as NULL divided by anything
        {"SELECT Codigo, AVG(Saldo), SUM(Saldo) / COUNT(Saldo) FROM CLIENTE WHERE Codigo IN (2, 3) GROUP BY Codigo ORDER BY Codigo",
         "2,0,0|3,NULL,NULL"},
        // HAVING without GROUP BY: the rows are one group
        {"SELECT COUNT(*) FROM PEDIDO HAVING COUNT(*) > 1", "4"},
        {"SELECT COUNT(*) FROM PEDIDO HAVING COUNT(*) > 10", ""},
        {"SELECT SUM(Importe) FROM PEDIDO WHERE Serie = 'Q' HAVING COUNT(*) = 0", "NULL"},
        {"SELECT MAX(Numero) FROM PEDIDO HAVING MIN(Numero) = 1 AND MAX(Serie) = 'b'", "3"},
        // … even when nothing aggregates them: one row when the condition holds, none otherwise
        {"SELECT 1 HAVING 1 > 2", ""},
        {"SELECT 1 HAVING 1 < 2", "1"},
        {"SELECT 'x', 2 + 3 FROM PEDIDO WHERE Serie = 'Q' HAVING 1 < 2", "x,5"},
        {"SELECT 'x' FROM PEDIDO HAVING 1 > 2", ""},
        // … so that a column of its own FROM is read only inside an aggregate: 8120 in the select
        // list, 8121 in HAVING; a column of an enclosing query is one value there
        {"SELECT Numero FROM PEDIDO HAVING MIN(Numero) < MAX(Numero)", "ERR 8120"},
        {"SELECT 1 AS one FROM PEDIDO HAVING Numero > 1", "ERR 8121"},
        {"SELECT p.Numero + 1 FROM PEDIDO p HAVING 1 > 2", "ERR 8120"},
        {"SELECT COUNT(*) FROM PEDIDO p HAVING MAX(p.Numero) > 1 OR p.Serie = 'A'", "ERR 8121"},
        {"SELECT * FROM PEDIDO HAVING COUNT(*) > 1", "ERR 8120"},
        {"SELECT 1 AS one FROM PEDIDO HAVING 1 > 2", ""},
        {"SELECT MIN(Numero), MAX(Numero) FROM PEDIDO HAVING MIN(Numero) < MAX(Numero)", "1,3"},
        {"SELECT 'x' AS y, 2 FROM PEDIDO HAVING COUNT(*) > 3", "x,2"},
        {"SELECT 1 FROM PEDIDO WHERE Serie = 'Q' HAVING COUNT(*) = 0", "1"},
        {"SELECT c.Codigo FROM CLIENTE c WHERE EXISTS (SELECT 1 FROM PEDIDO p WHERE p.Cliente = c.Codigo "
         "HAVING COUNT(*) > 1 AND c.Codigo > 0)", "1"},
        {"SELECT c.Codigo, (SELECT SUM(p.Importe) FROM PEDIDO p WHERE p.Cliente = c.Codigo HAVING c.Codigo < 3) "
         "FROM CLIENTE c ORDER BY 1", "1,30|2,30|3,NULL|4,NULL"},
        // joins
        {"SELECT c.Codigo, p.Numero FROM CLIENTE c LEFT JOIN PEDIDO p ON p.Cliente = c.Codigo WHERE c.Codigo > 1 ORDER BY 1",
         "2,3|3,NULL|4,NULL"},
        {"SELECT p.Cliente, c.Codigo FROM CLIENTE c RIGHT OUTER JOIN PEDIDO p ON p.Cliente = c.Codigo WHERE p.Serie = 'B'", "5,NULL"},
        {"SELECT COUNT(*) FROM CLIENTE c FULL JOIN PEDIDO p ON p.Cliente = c.Codigo", "6"},
        {"SELECT COUNT(*) FROM CLIENTE CROSS JOIN PEDIDO", "16"},
        {"SELECT COUNT(*) FROM CLIENTE c, PEDIDO p WHERE p.Cliente = c.Codigo", "3"},
        {"SELECT p.*, c.Nombre FROM PEDIDO p JOIN CLIENTE c ON c.Codigo = p.Cliente WHERE p.Numero = 3",
         "A,3,2,2020-03-01 00:00:00.000,30,Álvarez"},
        // other databases
        {"SELECT Nombre FROM GENERAL.dbo.PAIS WHERE Codigo = 'ES'", "España"},
        {"SELECT COUNT(*) FROM GENERAL..PAIS", "2"},
        {"SELECT c.Nombre FROM PRUEBA.dbo.CLIENTE c WHERE c.Codigo = 2", "Álvarez"},
        // dates against DATETIME columns
        {"SELECT Codigo FROM CLIENTE WHERE Alta >= '01/15/2020' ORDER BY 1", "1|2"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta BETWEEN '12/31/2019' AND '01/15/2020' ORDER BY 1", "1|4"},
        {"SELECT Codigo FROM CLIENTE WHERE '01/15/2020' = Alta", "1"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta = '2020-02-20 10:30:00'", "2"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta IN ('12/31/2019', '01/15/2020') ORDER BY 1", "1|4"},
        {"SELECT Alta + 1, Alta - 1 FROM CLIENTE WHERE Codigo = 4", "2020-01-01 00:00:00.000,2019-12-30 00:00:00.000"},
        {"SELECT COUNT(*) FROM CLIENTE WHERE Alta > 0", "3"},
        {"SELECT COUNT(*) FROM PEDIDO p JOIN CLIENTE c ON p.Fecha < c.Alta WHERE c.Codigo = 1", "2"},
        // datetime keeps ticks of 1/300 s: every value made as a datetime is rounded
        {"SELECT CAST('2022-07-18 23:59:59.999' AS datetime)", "2022-07-19 00:00:00.000"},
        {"SELECT CAST('2022-07-18 10:00:00.998' AS datetime), CAST('2022-07-18 10:00:00.001' AS datetime)",
         "2022-07-18 10:00:00.997,2022-07-18 10:00:00.000"},
        {"SELECT CONVERT(datetime, '2022-07-18 10:00:00.002'), CONVERT(datetime, '2022-07-18 10:00:00.005')",
         "2022-07-18 10:00:00.003,2022-07-18 10:00:00.007"},
        {"SELECT DATEADD(ms, 2, CAST('2022-01-01' AS datetime)), DATEADD(ms, 1, CAST('2022-01-01' AS datetime))",
         "2022-01-01 00:00:00.003,2022-01-01 00:00:00.000"},
        {"SELECT CAST('2022-01-01 00:00:00.002' AS datetime) + 1", "2022-01-02 00:00:00.003"},
        {"SELECT CONVERT(VARCHAR(23), CAST('2022-07-18 10:00:00.998' AS datetime), 121)", "2022-07-18 10:00:00.997"},
        {"DECLARE @d DATETIME = '2022-07-18 10:00:00.998' SELECT @d", "2022-07-18 10:00:00.997"},
        {"DECLARE @d DATETIME SET @d = '2022-07-18 23:59:59.999' SELECT @d", "2022-07-19 00:00:00.000"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta = '2020-01-15 00:00:00.001'", "1"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta = '2020-01-14 23:59:59.999'", "1"},
        {"SELECT CAST('9999-12-31 23:59:59.999' AS datetime)", "ERR 242"},
        // date drops the time (kept as the same text at midnight)
        {"SELECT CAST('2022-07-18 23:59:59.999' AS date), CONVERT(date, '18 July 2022 10:30')",
         "2022-07-18 00:00:00.000,2022-07-18 00:00:00.000"},
        {"SELECT CAST(CAST('2022-07-18 23:59:59.999' AS datetime) AS date)", "2022-07-19 00:00:00.000"},
        {"SELECT Codigo FROM CLIENTE WHERE CAST(Alta AS date) = '2020-02-20'", "2"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta > CAST('2020-02-20 23:00' AS date) ORDER BY 1", "2"},
        {"DECLARE @d DATE = '2022-07-18 23:59:59.999' SELECT @d", "2022-07-18 00:00:00.000"},
        {"SELECT CAST('2020-01-05 13:14:29.999' AS smalldatetime), CONVERT(smalldatetime, '2020-01-05 13:14:29.998')",
         "2020-01-05 13:15:00.000,2020-01-05 13:14:00.000"},
        {"DECLARE @d DATE SELECT @d = Alta FROM CLIENTE WHERE Codigo = 2 SELECT @d", "2020-02-20 00:00:00.000"},
        {"DECLARE @d DATE = '2020-02-20' SELECT Codigo FROM CLIENTE WHERE Alta > @d", "2"},
        // the date texts of us_english, two-digit years up to 49 in this century
        {"SELECT CAST('18 July 2022' AS datetime), CAST('July 18, 2022' AS datetime), CAST('Jul 18 2022' AS datetime)",
         "2022-07-18 00:00:00.000,2022-07-18 00:00:00.000,2022-07-18 00:00:00.000"},
        {"SELECT CAST('2022-07-18' AS datetime), CAST('20220718' AS datetime), CAST('220718' AS datetime)",
         "2022-07-18 00:00:00.000,2022-07-18 00:00:00.000,2022-07-18 00:00:00.000"},
        {"SELECT CAST('18 July 2022 10:30' AS datetime), CAST('20220718 10:30:15.123' AS datetime)",
         "2022-07-18 10:30:00.000,2022-07-18 10:30:15.123"},
        {"SELECT CAST('10:30 PM' AS datetime), CAST('Jul 18 2022 4PM' AS datetime)",
         "1900-01-01 22:30:00.000,2022-07-18 16:00:00.000"},
        {"SELECT CAST('7/18/49' AS datetime), CAST('7/18/50' AS datetime)", "2049-07-18 00:00:00.000,1950-07-18 00:00:00.000"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta = 'January 15, 2020'", "1"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta BETWEEN '31 Dec 2019' AND '20200115' ORDER BY 1", "1|4"},
        {"SELECT CAST('18/07/2022' AS datetime)", "ERR 242"},
        {"SELECT CAST('02/31/2022' AS datetime)", "ERR 242"},
        {"SELECT CAST('2022-13-01' AS datetime)", "ERR 242"},
        {"SELECT CAST('Jul 18 1752' AS datetime)", "ERR 242"},
        {"SELECT CAST('18 Juli 2022' AS datetime)", "ERR 241"},
        {"SELECT CAST('2022-07-18 25:00' AS datetime)", "ERR 241"},
        {"SELECT CAST('2022-07-18 10:00:00.1234' AS datetime)", "ERR 241"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta = '13/01/2020'", "ERR 242"},
        // date parts: unknown ones are error 155; DATENAME in us_english
        {"SELECT DATEADD(xyz, 1, GETDATE())", "ERR 155"},
        {"SELECT DATEDIFF(fortnight, GETDATE(), GETDATE())", "ERR 155"},
        {"SELECT DATEPART(xyz, GETDATE())", "ERR 155"},
        {"SELECT DATENAME(xyz, GETDATE())", "ERR 155"},
        {"SELECT DATEPART(iso_week, '2022-01-01'), DATEPART(isowk, '2022-01-03')", "52,1"},
        {"SELECT DATENAME(month, '2022-07-18'), DATENAME(weekday, '2022-07-18'), DATENAME(dw, '2022-07-17')",
         "July,Monday,Sunday"},
        {"SELECT DATENAME(year, '2022-07-18'), DATENAME(dd, '2022-07-18'), DATENAME(dy, '2022-07-18'), DATENAME(hh, '2022-07-18 09:30')",
         "2022,18,199,9"},
        {"SELECT DATENAME(month, Alta) + ' ' + DATENAME(year, Alta) FROM CLIENTE WHERE Codigo = 2", "February 2020"},
        {"SELECT DATENAME(month, Alta) FROM CLIENTE WHERE Codigo = 3", "NULL"},
        {"SELECT DATENAME(month)", "ERR 174"},
        // batches: IF, variables, WHILE
        {"IF OBJECT_ID('CLIENTE', 'U') IS NOT NULL SELECT 'si' ELSE SELECT 'no'", "si"},
        {"IF OBJECT_ID('NOEXISTE', 'U') IS NOT NULL SELECT 'si' ELSE SELECT 'no'", "no"},
        {"IF EXISTS (SELECT * FROM PEDIDO WHERE Serie = 'B') SELECT 1 ELSE SELECT 0", "1"},
        {"IF NOT EXISTS (SELECT * FROM PEDIDO WHERE Serie = 'Q') BEGIN SELECT 'a' SELECT 'b' END", "b"},
        {"IF NULL = NULL SELECT 1 ELSE SELECT 0", "0"},
        {"DECLARE @n INT, @s VARCHAR(3)\nSET @n = 5\nSET @s = 'abcdef'\nSELECT @n * 2, @s", "10,abc"},
        {"DECLARE @c INT = 0; SELECT @c = Codigo FROM CLIENTE ORDER BY Codigo; SELECT @c", "4"},
        {"DECLARE @c INT = 7 SELECT @c = Codigo FROM CLIENTE WHERE Codigo = 99 SELECT @c", "7"},
        {"DECLARE @i INT = 0, @t INT = 0 WHILE @i < 5 BEGIN SET @i = @i + 1 IF @i = 2 CONTINUE SET @t = @t + @i END SELECT @t", "13"},
        {"DECLARE @i INT SET @i = 0 WHILE 1 = 1 BEGIN SET @i += 1 IF @i >= 3 BREAK END SELECT @i", "3"},
        {"DECLARE @i INT = 0 WHILE @i < 3 BEGIN DECLARE @k INT = 10 SET @i = @i + 1 SET @k = @k + @i END SELECT @k", "13"},
        {"DECLARE @a INT DECLARE @a INT", "ERR 134"},
        {"DECLARE @d DATETIME SET @d = '02/20/2020 10:30:00' SELECT Codigo FROM CLIENTE WHERE Alta = @d", "2"},
        {"DECLARE @s VARCHAR(10) = 'Pe' SELECT Codigo FROM CLIENTE WHERE Nombre LIKE @s + '%' ORDER BY 1", "1|4"},
        {"DECLARE @t DECIMAL(10,2) SELECT @t = SUM(Importe) FROM PEDIDO SELECT @t", "100"},
        // SELECT @v = … that reads what it assigns runs row by row, in the rows' order
        {"DECLARE @t VARCHAR(100) = '' SELECT @t = @t + Nombre + ';' FROM CLIENTE ORDER BY Codigo SELECT @t",
         "Peña;Álvarez;zeta;PENA;"},
        {"DECLARE @t VARCHAR(100) SELECT @t = ISNULL(@t + ',', '') + Serie + CAST(Numero AS VARCHAR(5)) FROM PEDIDO "
         "ORDER BY Serie DESC, Numero SELECT @t", "B1,A1,A2,A3"},
        {"DECLARE @s MONEY = 0, @n INT = 0 SELECT @s = @s + Importe, @n = @n + 1 FROM PEDIDO WHERE Serie = 'A' SELECT @s, @n",
         "60,3"},
        {"DECLARE @a INT = 0, @b INT = 0 SELECT @a = @a + Numero, @b = @a FROM PEDIDO WHERE Serie = 'A' ORDER BY Numero "
         "SELECT @a, @b", "6,6"},
        {"DECLARE @t VARCHAR(10) = 'x' SELECT @t = @t + Nombre FROM CLIENTE WHERE Codigo > 9 SELECT @t, @@ROWCOUNT", "x,0"},
        {"DECLARE @m INT = 0 SELECT @m = CASE WHEN Numero > @m THEN Numero ELSE @m END FROM PEDIDO SELECT @m", "3"},
        {"SELECT @@TRANCOUNT", "0"},
        {"SET NOCOUNT ON SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED SET XACT_ABORT ON SET ANSI_NULLS ON SELECT 1", "1"},
        {"EXEC sp_helpindex 'PEDIDO'", "PEDIDO_Clave1,clustered, unique, primary key located on PRIMARY,Serie, Numero"},
        {"EXEC ('SELECT COUNT(*) FROM PEDIDO')", "4"},
        {"SELECT name FROM sysobjects WHERE name = 'PEDIDO'", "PEDIDO"},
        // errors, with SQL Server's numbers
        {"SELECT * FROM NOEXISTE", "ERR 208"},
        {"SELECT Nada FROM CLIENTE", "ERR 207"},
        {"SELECT Numero FROM PEDIDO p JOIN LPEDIDO l ON l.Serie = p.Serie", "ERR 209"},
        {"SELECT * FROM", "ERR 156"},
        {"SELECT 1 +", "ERR 102"},
        {"EXEC spNoExiste 1", "ERR 2812"},
        {"SELECT dbo.fnNoExiste(1)", "ERR 195"},
        {"SELECT @x", "ERR 137"},
        {"COMMIT", "ERR 3902"},
        {"ROLLBACK", "ERR 3903"},
        {"SELECT Codigo FROM CLIENTE WHERE Alta = 'mañana'", "ERR 241"},
        {"SELECT * FROM OTRA.dbo.T", "ERR 911"},
        // a number ends at its first letter: "1AND" reads as "1 AND"
        {"SELECT Numero FROM PEDIDO WHERE Numero = 1AND  Serie = 'A'", "1"},
        {"SELECT Numero FROM PEDIDO WHERE Serie = 'A' AND Numero = 2OR Numero = 3 ORDER BY 1", "2|3"},
        {"SELECT 12AS x", "12"},
    };
    // Only the batch and its answer are passed, so no check follows and the databases are not made
    // anew between cases. On a failure the message carries the engine's name and the batch, which
    // is enough to find the row in the table.
    for (const ConformanceCase &c : cases)
        expectOnEveryEngine(c.tsql, c.expected);
}

// Three collations can meet in one comparison. An explicit COLLATE decides first, then the
// collation a column was declared with, and literals and variables fall back to that of the
// database, which ignores case and accents. So CHARINDEX('é', 'cafe') is 4, while the same search
// under a collation that tells accents apart is 0.
TEST_P(TsqlConformance, LiteralsAndVariablesCompareUnderTheDatabaseCollation)
{
    // Two rows that differ in case alone, in a column that tells case apart. The same condition
    // gives one row under the column's collation and both under the database's, so each answer
    // shows which of the two was used. The batch runs through execute(), so a failure here throws
    // and ends the test instead of being turned into a text nobody looks at.
    session->execute(QStringLiteral(
        "CREATE TABLE SENSIBLE (Codigo INT NOT NULL, Texto VARCHAR(10) COLLATE Latin1_General_CS_AS NULL)\n"
        "INSERT INTO SENSIBLE VALUES (1, 'abc'), (2, 'ABC')"));
    // Where a function takes two texts, the collation named on either of them rules the search:
    // REPLACE('ABC', 'b', 'x') gives AxC, but with a case-sensitive COLLATE on the first or on the
    // second argument nothing matches and ABC comes back. The start position of CHARINDEX counts
    // from the beginning of the text: 'c' in 'abcabc' from position 4 is 6, not 3.
    const ConformanceCase cases[] = {
        // literal to literal, variable to literal, variable to variable: case, accents and
        // trailing blanks ignored as for the database's columns
        {"DECLARE @Modo VARCHAR(2) SET @Modo = 'SI' IF @Modo = 'si' SELECT 'igual' ELSE SELECT 'distinto'", "igual"},
        {"SELECT CASE WHEN 'a' = 'A' THEN 1 ELSE 0 END, CASE WHEN 'a' <> 'A' THEN 1 ELSE 0 END", "1,0"},
        {"SELECT CASE WHEN 'Peña' = 'pena' THEN 1 ELSE 0 END, CASE WHEN 'abc  ' = 'ABC' THEN 1 ELSE 0 END", "1,1"},
        {"DECLARE @a VARCHAR(5), @b VARCHAR(5) SELECT @a = 'ÁBC', @b = 'abc' "
         "SELECT CASE WHEN @a = @b THEN 1 ELSE 0 END, CASE WHEN @b = @a THEN 1 ELSE 0 END", "1,1"},
        {"DECLARE @v NVARCHAR(5) = N'X' SELECT CASE WHEN @v = 'x' THEN 1 ELSE 0 END", "1"},
        // order under the collation, not by code point ('a' > 'B' in binary)
        {"SELECT CASE WHEN 'a' < 'B' THEN 1 ELSE 0 END, CASE WHEN 'B' > 'a' THEN 1 ELSE 0 END, "
         "CASE WHEN 'b' <= 'B' THEN 1 ELSE 0 END, CASE WHEN 'Z' >= 'z' THEN 1 ELSE 0 END", "1,1,1,1"},
        {"DECLARE @v VARCHAR(5) = 'B' SELECT CASE WHEN @v BETWEEN 'a' AND 'c' THEN 1 ELSE 0 END, "
         "CASE WHEN @v NOT BETWEEN 'a' AND 'c' THEN 1 ELSE 0 END", "1,0"},
        {"DECLARE @v VARCHAR(5) = 'X' SELECT CASE WHEN @v IN ('a', 'x') THEN 1 ELSE 0 END, "
         "CASE WHEN @v NOT IN ('a', 'x') THEN 1 ELSE 0 END", "1,0"},
        {"SELECT CASE 'A' WHEN 'a' THEN 'uno' ELSE 'otro' END", "uno"},
        {"DECLARE @v VARCHAR(5) = 'ABC' SELECT CASE WHEN @v LIKE 'a%' THEN 1 ELSE 0 END", "1"},
        {"DECLARE @v VARCHAR(5) = 'ZETA' SELECT Codigo FROM CLIENTE WHERE @v = Nombre", "3"},
        {"DECLARE @n INT = 2 IF @n = 2 SELECT 'dos'", "dos"},
        // an explicit COLLATE wins over the database's collation
        {"SELECT CASE WHEN 'a' = 'A' COLLATE Latin1_General_CS_AS THEN 1 ELSE 0 END", "0"},
        {"SELECT CASE WHEN 'a' COLLATE Latin1_General_CS_AS = 'A' THEN 1 ELSE 0 END", "0"},
        {"DECLARE @v VARCHAR(5) = 'ABC' SELECT CASE WHEN @v LIKE 'a%' COLLATE Latin1_General_CS_AS THEN 1 ELSE 0 END, "
         "CASE WHEN @v COLLATE Latin1_General_CS_AS LIKE 'A%' THEN 1 ELSE 0 END", "0,1"},
        {"SELECT CASE WHEN 'ABC' NOT LIKE 'a%' COLLATE Latin1_General_CS_AS THEN 1 ELSE 0 END", "1"},
        // a column keeps its own collation against a literal or a variable
        {"SELECT Codigo FROM SENSIBLE WHERE Texto = 'ABC'", "2"},
        {"SELECT Codigo FROM SENSIBLE WHERE 'abc' = Texto", "1"},
        {"DECLARE @t VARCHAR(10) = 'abc' SELECT Codigo FROM SENSIBLE WHERE Texto = @t", "1"},
        {"SELECT Codigo FROM SENSIBLE WHERE Texto IN ('ABC', 'x')", "2"},
        {"SELECT Codigo FROM SENSIBLE WHERE Texto = 'ABC' COLLATE SQL_Latin1_General_Cp1_CI_AI ORDER BY 1", "1|2"},
        // CHARINDEX, REPLACE: the database's collation, or the one an argument names
        {"SELECT CHARINDEX('A', 'abc'), CHARINDEX('A' COLLATE Latin1_General_CS_AS, 'abc'), "
         "CHARINDEX('b', 'ABC' COLLATE Latin1_General_CS_AS), CHARINDEX('é', 'cafe')", "1,0,0,4"},
        {"SELECT CHARINDEX('é' COLLATE Latin1_General_CI_AS, 'cafe'), CHARINDEX('c', 'abcabc' COLLATE Latin1_General_CS_AS, 4)", "0,6"},
        {"SELECT REPLACE('ABC', 'b', 'x'), REPLACE('ABC' COLLATE Latin1_General_CS_AS, 'b', 'x'), "
         "REPLACE('ABC', 'b' COLLATE Latin1_General_CS_AS, 'x')", "AxC,ABC,ABC"},
        {"DECLARE @s VARCHAR(10) = 'Peña' SELECT REPLACE(@s, 'N', 'n'), REPLACE(@s COLLATE Latin1_General_CI_AS, 'n', 'm')", "Pena,Peña"},
        // … or the one the column searched in is declared with
        {"SELECT Codigo, CHARINDEX('B', Texto), REPLACE(Texto, 'B', 'x') FROM SENSIBLE ORDER BY Codigo", "1,0,abc|2,2,AxC"},
        {"SELECT COUNT(*) FROM SENSIBLE WHERE Texto LIKE 'a%'", "1"},
    };
    // The cases only read, so they can share SENSIBLE in any order. The batch is added to the
    // message because the two texts alone, often just 1 and 0, would not say which case failed.
    for (const ConformanceCase &c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.tsql)).toStdString(), c.expected) << c.tsql;
}

// Covers what is stored and what comes back for BIT and the fixed-length texts. Blanks added by
// padding are part of the value when it is joined to something and are left out by LEN: for 'ab'
// in a CHAR(5), LEN(Fijo) is 2 and LEN(Fijo + '|') is 6.
TEST_P(TsqlConformance, BitAndCharValues)
{
    // The rows put each type at its edges: BIT from words in either case and from digits, CHAR
    // filled exactly, short, empty and null, and VARCHAR with trailing blanks of its own. The
    // empty CHAR(5) of row 4 comes back as five blanks, the empty VARCHAR as nothing.
    session->execute(QStringLiteral(
        "CREATE TABLE VALORES (Id INT NOT NULL, Marca BIT NULL, Fijo CHAR(5) NULL, Nacional NCHAR(3) NULL, Libre VARCHAR(5) NULL)\n"
        "INSERT INTO VALORES VALUES (1, 'true', 'ab', N'x', 'ab'), (2, 'FALSE', 'abcde', NULL, 'ab  '), "
        "(3, '1', NULL, N'xyz', NULL), (4, '0', '', N'', '')"));
    // The order of these cases matters, because they run on one table and some of them change it.
    // The listing of all rows comes before row 3 gets its 'z' and row 5 is added, and the BIT
    // column is listed before row 1 is set to false. The count of rows with Id 9 comes after the
    // two refused INSERTs and is 0 only if neither left a row behind.
    const ConformanceCase cases[] = {
        // bit takes 'true'/'false' in any case and '1'/'0'; other texts are error 245
        {"SELECT Id, Marca FROM VALORES ORDER BY Id", "1,1|2,0|3,1|4,0"},
        {"DECLARE @b BIT = 'True' SELECT @b", "1"},
        {"DECLARE @b BIT SET @b = 'false' SELECT @b", "0"},
        {"DECLARE @b BIT, @c BIT SELECT @b = '1', @c = '0' SELECT @b, @c", "1,0"},
        {"DECLARE @b BIT SET @b = 'si'", "ERR 245"},
        {"DECLARE @b BIT SELECT @b = 'x'", "ERR 245"},
        {"INSERT INTO VALORES (Id, Marca) VALUES (9, 'si')", "ERR 245"},
        {"UPDATE VALORES SET Marca = 'no' WHERE Id = 1", "ERR 245"},
        {"INSERT INTO VALORES (Id, Marca) SELECT 9, 'x'", "ERR 245"},
        {"UPDATE VALORES SET Marca = 'False' WHERE Id = 1 SELECT Marca FROM VALORES WHERE Id = 1", "0"},
        {"SELECT COUNT(*) FROM VALORES WHERE Id = 9", "0"},
        // char(n) and nchar(n) come back blank-padded to n; varchar keeps its blanks as given
        {"SELECT Id, Fijo + '|', Nacional + '|', Libre + '|' FROM VALORES ORDER BY Id",
         "1,ab   |,x  |,ab||2,abcde|,NULL,ab  ||3,NULL,xyz|,NULL|4,     |,   |,|"},
        {"SELECT Fijo FROM VALORES WHERE Id = 1", "ab   "},
        {"SELECT Id FROM VALORES WHERE Fijo = 'ab' AND Fijo = 'ab   ' AND Fijo = Libre", "1"},
        {"SELECT LEN(Fijo), LEN(Fijo + '|') FROM VALORES WHERE Id = 1", "2,6"},
        {"DECLARE @c CHAR(4) = 'x' SELECT @c + '|', LEN(@c)", "x   |,1"},
        {"DECLARE @c NCHAR(3) SET @c = N'ñ' SELECT @c + '|'", "ñ  |"},
        {"DECLARE @c CHAR(4) SELECT @c = Libre FROM VALORES WHERE Id = 1 SELECT @c + '|'", "ab  |"},
        {"SELECT CAST('ab' AS CHAR(4)) + '|', CAST(N'ab' AS NCHAR(3)) + '|'", "ab  |,ab |"},
        {"UPDATE VALORES SET Fijo = 'z' WHERE Id = 3 SELECT Fijo + '|' FROM VALORES WHERE Id = 3", "z    |"},
        {"INSERT INTO VALORES (Id, Fijo) SELECT 5, 'q' SELECT Fijo + '|' FROM VALORES WHERE Id = 5", "q    |"},
    };
    // Runs in table order on the one session; nothing is put back between cases.
    for (const ConformanceCase &c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.tsql)).toStdString(), c.expected) << c.tsql;
}

// A table-valued function of the server objects in FROM: with or without "dbo.", with an
// alias, a column list, WHERE, ORDER BY and a join; its arguments may be expressions.
TEST_F(TsqlConformanceTable, TableValuedFunctions)
{
    // A product of two levels: KIT takes 3 X and 2 SUB, and each SUB takes 4 C. The function lists
    // the direct components first and then those of the sub-assembly with their quantities
    // multiplied, 2 x 4 = 8 C. The quantities 3, 2 and 8 add up to the 13 that one of the cases
    // expects.
    makeOnEverySite("CREATE TABLE COMPONEN (CodigoArticulo VARCHAR(30) NOT NULL, CodigoRuta VARCHAR(10) NOT NULL, "
                    "  NumeroSecuencia SMALLINT NOT NULL, CodigoComponente VARCHAR(30) NULL, CodigoRutaComponente VARCHAR(10) NULL, "
                    "  Cantidad FLOAT NULL, Tipo VARCHAR(15) NULL, NumeroOperacion SMALLINT NULL, "
                    "  CONSTRAINT COMPONEN_Clave1 PRIMARY KEY (CodigoArticulo, CodigoRuta, NumeroSecuencia))\n"
                    "INSERT INTO COMPONEN VALUES ('KIT', '', 1, 'X', '', 3, 'Pieza', 10), ('KIT', '', 2, 'SUB', 'R1', 2, 'Conjunto', 20), "
                    "  ('SUB', 'R1', 1, 'C', '', 4, 'Pieza', 10)");
    // The first answer also fixes the order of the rows, since that query has no ORDER BY. Lookups
    // ignore case, so 'kit' finds KIT. A product that does not exist gives no rows and no error,
    // while a missing argument, an unknown function and an unknown column give three different
    // errors. The join keeps SUB alone, because it is the one listed article that has components
    // itself.
    const ConformanceCase cases[] = {
        {"SELECT * FROM fnPralix_ExplosionComponentes('KIT', '')", "X,,3,Pieza|SUB,R1,2,Conjunto|C,,8,Pieza"},
        {"SELECT CodigoArticulo, Cantidad FROM dbo.fnPralix_ExplosionComponentes('KIT', '') WHERE Tipo <> 'Conjunto' "
         "ORDER BY Cantidad DESC",
         "C,8|X,3"},
        {"SELECT E.CodigoArticulo FROM dbo.fnPralix_ExplosionComponentes('K' + 'IT', '') AS E WHERE E.Tipo = 'conjunto'", "SUB"},
        {"SELECT COUNT(*), SUM(E.Cantidad) FROM [dbo].[fnPralix_ExplosionComponentes]('kit', '') E", "3,13"},
        {"SELECT E.CodigoArticulo, C.CodigoComponente FROM fnPralix_ExplosionComponentes('KIT', '') E "
         "JOIN COMPONEN C ON C.CodigoArticulo = E.CodigoArticulo ORDER BY 1",
         "SUB,C"},
        {"SELECT CodigoArticulo FROM fnPralix_ExplosionComponentes('NADA', '')", ""},
        {"SELECT CodigoArticulo FROM fnPralix_ExplosionComponentes('KIT')", "ERR 313"},
        {"SELECT CodigoArticulo FROM fnPralix_NoExiste('KIT', '')", "ERR 208"},
        {"SELECT Otra FROM fnPralix_ExplosionComponentes('KIT', '')", "ERR 207"},
    };
    // Nothing here writes, so the table made at the start serves all the cases.
    for (const ConformanceCase &c : cases)
        expectOnEveryEngine(c.tsql, c.expected);
}

// Each case changes something and then looks at what is left, in the rows or in the schema. For a
// refused statement the check is the important half: a duplicate key in the second row of an
// INSERT must leave no first row either. Each case starts from the same databases, so several can
// use the same table names and none depends on its place in the list.
TEST_F(TsqlConformanceTable, ChangesAndWhatTheyLeave)
{
    // The four texts are passed straight on to expectOnEveryEngine(), so none of them may be null.
    // A case with nothing to look at afterwards still needs a check, and some use a plain count
    // for it.
    struct Change
    {
        const char *batch;    // its last result set, or ERR n
        // Empty when the batch ends without a result set, as most changes do. A batch that ends in
        // SELECT @@ROWCOUNT shows the rows it touched: lines joined to the order with amount 20
        // give 1.
        const char *result;
        const char *check;    // a query run afterwards
        // Also the place for an expected error: after a batch that drops a table, the check
        // answers ERR 208.
        const char *expected;
    };
    const Change cases[] = {
        {"INSERT CLIENTE VALUES (5, 'Nuevo', 1, '03/04/2020')", "",
         "SELECT Nombre, Alta FROM CLIENTE WHERE Codigo = 5", "Nuevo,2020-03-04 00:00:00.000"},
        {"INSERT INTO PEDIDO (Serie, Numero, Cliente) SELECT 'C', Codigo, Codigo FROM CLIENTE WHERE Codigo < 3", "",
         "SELECT COUNT(*) FROM PEDIDO WHERE Serie = 'C'", "2"},
        // a statement never runs half
        {"INSERT INTO PEDIDO (Serie, Numero) VALUES ('C', 1), ('A', 1)", "ERR 2627",
         "SELECT COUNT(*) FROM PEDIDO WHERE Serie = 'C'", "0"},
        {"INSERT INTO PEDIDO (Serie, Numero) VALUES ('C', NULL)", "ERR 515", "SELECT COUNT(*) FROM PEDIDO", "4"},
        {"UPDATE p SET Importe = p.Importe + c.Saldo FROM PEDIDO p JOIN CLIENTE c ON c.Codigo = p.Cliente WHERE p.Serie = 'A'", "",
         "SELECT Numero, Importe FROM PEDIDO WHERE Serie = 'A' ORDER BY 1", "1,110.5|2,120.5|3,30"},
        {"UPDATE PEDIDO SET Importe = 0 FROM PEDIDO JOIN CLIENTE ON CLIENTE.Codigo = PEDIDO.Cliente WHERE CLIENTE.Nombre = 'Alvarez'", "",
         "SELECT Serie, Numero FROM PEDIDO WHERE Importe = 0", "A,3"},
        {"UPDATE c SET Saldo = ISNULL(p.Importe, -1) FROM CLIENTE c LEFT JOIN PEDIDO p ON p.Cliente = c.Codigo AND p.Numero = 3", "",
         "SELECT Codigo, Saldo FROM CLIENTE ORDER BY 1", "1,-1|2,30|3,-1|4,-1"},
        {"UPDATE CLIENTE SET Saldo = (SELECT TOP 1 Importe FROM PEDIDO p WHERE p.Cliente = CLIENTE.Codigo ORDER BY Numero DESC)", "",
         "SELECT Saldo FROM CLIENTE ORDER BY Codigo", "20|30|NULL|NULL"},
        {"UPDATE PEDIDO SET Fecha = '12/24/2020' WHERE Fecha IS NULL", "",
         "SELECT Fecha FROM PEDIDO WHERE Serie = 'B'", "2020-12-24 00:00:00.000"},
        {"UPDATE PEDIDO SET Fecha = Fecha + 7 WHERE Serie = 'A' AND Numero = 1", "",
         "SELECT Fecha FROM PEDIDO WHERE Serie = 'A' AND Numero = 1", "2020-01-17 00:00:00.000"},
        // datetime columns keep what SQL Server keeps; a bad date changes nothing
        {"INSERT CLIENTE (Codigo, Alta) VALUES (5, '2022-07-18 23:59:59.999'), (6, '18 July 2022 10:00:00.005')", "",
         "SELECT Alta FROM CLIENTE WHERE Codigo > 4 ORDER BY Codigo", "2022-07-19 00:00:00.000|2022-07-18 10:00:00.007"},
        {"UPDATE CLIENTE SET Alta = DATEADD(ms, 2, Alta) WHERE Codigo = 1", "",
         "SELECT Alta FROM CLIENTE WHERE Codigo = 1", "2020-01-15 00:00:00.003"},
        {"INSERT CLIENTE (Codigo, Alta) VALUES (5, '01/01/2022'), (6, '02/31/2022')", "ERR 242",
         "SELECT COUNT(*) FROM CLIENTE", "4"},
        {"UPDATE CLIENTE SET Alta = 'July 32, 2022' WHERE Codigo = 1", "ERR 242",
         "SELECT Alta FROM CLIENTE WHERE Codigo = 1", "2020-01-15 00:00:00.000"},
        {"UPDATE CLIENTE SET Alta = CAST('yesterday' AS datetime)", "ERR 241",
         "SELECT COUNT(*) FROM CLIENTE WHERE Alta IS NULL", "1"},
        {"SET DATEFORMAT dmy", "",
         "SELECT CAST('18/07/2022' AS datetime), CAST('2022-07-18' AS datetime), CAST('18 July 2022' AS datetime)",
         "2022-07-18 00:00:00.000,2022-07-18 00:00:00.000,2022-07-18 00:00:00.000"},
        {"SET DATEFORMAT dmy", "", "SELECT CAST('31/02/2022' AS datetime)", "ERR 242"},
        {"SET DATEFORMAT dmy", "", "SELECT Codigo FROM CLIENTE WHERE Alta = '20/02/2020 10:30'", "2"},
        {"SET DATEFORMAT ymd", "", "SELECT CAST('22/07/18' AS datetime)", "2022-07-18 00:00:00.000"},
        // date columns and variables keep no time and compare with datetime values
        {"CREATE TABLE AGENDA (Dia DATE NOT NULL, Nota VARCHAR(10) NULL)\n"
         "INSERT AGENDA VALUES ('2020-02-20 10:30', 'a'), ('July 19, 2022 23:59:59.999', 'b')", "",
         "SELECT Dia FROM AGENDA ORDER BY Dia", "2020-02-20 00:00:00.000|2022-07-19 00:00:00.000"},
        {"CREATE TABLE AGENDA (Dia DATE NULL) INSERT AGENDA VALUES ('02/20/2020')", "",
         "SELECT COUNT(*) FROM AGENDA WHERE Dia = '2020-02-20 18:00'", "1"},
        {"CREATE TABLE AGENDA (Dia DATE NULL) INSERT AGENDA SELECT Alta FROM CLIENTE WHERE Codigo = 2", "",
         "SELECT c.Codigo FROM CLIENTE c JOIN AGENDA a ON CAST(c.Alta AS date) = a.Dia", "2"},
        {"CREATE TABLE AGENDA (Dia DATE NULL) INSERT AGENDA VALUES ('20200220')", "",
         "SELECT c.Codigo FROM CLIENTE c JOIN AGENDA a ON a.Dia < c.Alta", "2"},
        {"CREATE TABLE AGENDA (Dia DATE NULL) INSERT AGENDA VALUES ('2020-01-01')\n"
         "UPDATE AGENDA SET Dia = DATEADD(hh, 30, Dia)", "",
         "SELECT Dia FROM AGENDA", "2020-01-02 00:00:00.000"},
        {"CREATE TABLE AGENDA (Dia DATE NULL) INSERT AGENDA VALUES ('2020-02-30')", "ERR 242",
         "SELECT COUNT(*) FROM AGENDA", "0"},
        {"DELETE PEDIDO WHERE Serie = 'B'", "", "SELECT COUNT(*) FROM PEDIDO", "3"},
        {"DELETE FROM PEDIDO", "", "SELECT COUNT(*) FROM PEDIDO", "0"},
        {"DELETE p FROM PEDIDO p JOIN CLIENTE c ON c.Codigo = p.Cliente WHERE c.Nombre = 'Pena'", "",
         "SELECT Serie, Numero FROM PEDIDO ORDER BY 1, 2", "A,3|B,1"},
        {"WITH T AS (SELECT Codigo FROM CLIENTE WHERE Saldo IS NULL OR Saldo < 0) DELETE FROM CLIENTE WHERE Codigo IN (SELECT Codigo FROM T)", "",
         "SELECT Codigo FROM CLIENTE ORDER BY 1", "1|2"},
        // the target of UPDATE/DELETE … FROM is its reference in FROM, by alias or by table name
        {"UPDATE LPEDIDO SET Articulo = 'Z' FROM LPEDIDO l JOIN PEDIDO p ON p.Serie = l.Serie AND p.Numero = l.Numero "
         "WHERE p.Importe = 20 SELECT @@ROWCOUNT", "1",
         "SELECT Numero, Linea, Articulo FROM LPEDIDO ORDER BY 1, 2", "1,1,X|1,2,Y|2,1,Z"},
        {"UPDATE p SET Importe = 0 FROM LPEDIDO l JOIN PEDIDO p ON p.Serie = l.Serie AND p.Numero = l.Numero SELECT @@ROWCOUNT", "2",
         "SELECT Serie, Numero FROM PEDIDO WHERE Importe = 0 ORDER BY 1, 2", "A,1|A,2"},
        {"DELETE LPEDIDO FROM PEDIDO p, LPEDIDO l WHERE l.Serie = p.Serie AND l.Numero = p.Numero AND p.Importe = 10 "
         "SELECT @@ROWCOUNT", "2", "SELECT Numero, Linea FROM LPEDIDO", "2,1"},
        {"UPDATE LPEDIDO SET Articulo = 'Z' FROM LPEDIDO a JOIN LPEDIDO b ON b.Numero = a.Numero", "ERR 8154",
         "SELECT COUNT(*) FROM LPEDIDO WHERE Articulo = 'Z'", "0"},
        {"DELETE LPEDIDO FROM LPEDIDO l WHERE LPEDIDO.Linea = 2", "ERR 4104", "SELECT COUNT(*) FROM LPEDIDO", "3"},
        // unique keys are checked at the end of the statement
        {"UPDATE LPEDIDO SET Linea = Linea + 1", "",
         "SELECT Serie, Numero, Linea FROM LPEDIDO ORDER BY 1, 2, 3", "A,1,2|A,1,3|A,2,2"},
        {"UPDATE LPEDIDO SET Linea = Linea * 100", "",
         "SELECT Numero, Linea, Articulo FROM LPEDIDO ORDER BY 1, 2", "1,100,X|1,200,Y|2,100,X"},
        {"UPDATE l SET Linea = l.Linea + 1 FROM LPEDIDO l JOIN PEDIDO p ON p.Serie = l.Serie AND p.Numero = l.Numero WHERE p.Cliente = 1", "",
         "SELECT Numero, Linea FROM LPEDIDO ORDER BY 1, 2", "1,2|1,3|2,2"},
        {"UPDATE LPEDIDO SET Linea = 1", "ERR 2627",
         "SELECT Numero, Linea FROM LPEDIDO ORDER BY 1, 2", "1,1|1,2|2,1"},
        {"UPDATE PEDIDO SET Importe = 1 WHERE Serie = 'A' SELECT @@ROWCOUNT", "3", "SELECT SUM(Importe) FROM PEDIDO", "43"},
        // DDL
        {"CREATE TABLE T1 (Id INT IDENTITY(1,1) PRIMARY KEY, Nombre VARCHAR(10) NOT NULL DEFAULT 'x', Alta DATETIME NULL)\n"
         "INSERT INTO T1 (Alta) VALUES ('01/02/2020')\nINSERT INTO T1 (Nombre) VALUES ('b')\nSELECT @@IDENTITY, SCOPE_IDENTITY()",
         "2,2", "SELECT Id, Nombre FROM T1 ORDER BY Id", "1,x|2,b"},
        {"CREATE TABLE T2 (A INT NULL) INSERT T2 VALUES (1) DROP TABLE T2", "", "SELECT * FROM T2", "ERR 208"},
        {"IF OBJECT_ID('PEDIDO', 'U') IS NOT NULL DROP TABLE PEDIDO", "", "SELECT COUNT(*) FROM PEDIDO", "ERR 208"},
        {"CREATE INDEX IX_Nombre ON CLIENTE (Nombre DESC)", "", "EXEC sp_helpindex 'CLIENTE'",
         "CLIENTE_Clave1,clustered, unique, primary key located on PRIMARY,Codigo|IX_Nombre,nonclustered located on PRIMARY,Nombre(-)"},
        {"CREATE UNIQUE INDEX IX_Articulo ON LPEDIDO (Articulo)", "ERR 1505", "SELECT COUNT(*) FROM LPEDIDO", "3"},
        {"CREATE INDEX IX_N ON CLIENTE (Nombre) DROP INDEX CLIENTE.IX_N", "", "EXEC sp_helpindex 'CLIENTE'",
         "CLIENTE_Clave1,clustered, unique, primary key located on PRIMARY,Codigo"},
        {"ALTER TABLE CLIENTE ADD Nota VARCHAR(20) NULL", "", "SELECT COUNT(Nota), COUNT(*) FROM CLIENTE", "0,4"},
        {"INSERT INTO GENERAL.dbo.PAIS VALUES ('PT', 'Portugal')", "", "SELECT COUNT(*) FROM GENERAL..PAIS", "3"},
        // another database's table filled in one statement from this one's rows, their optional
        // matches and whether further rows exist for them
        {"INSERT INTO GENERAL.dbo.PAIS (Codigo, Nombre) SELECT CAST(c.Codigo AS VARCHAR(2)), "
         "CASE WHEN DATALENGTH(p.Serie) > 0 THEN p.Serie ELSE c.Nombre END + CASE WHEN EXISTS (SELECT 1 FROM LPEDIDO l "
         "WHERE l.Serie = p.Serie AND l.Numero = p.Numero) THEN '+' ELSE '-' END "
         "FROM (SELECT Codigo, Nombre FROM CLIENTE WHERE Codigo < 4) c LEFT JOIN PEDIDO p ON p.Cliente = c.Codigo AND p.Numero = 1",
         "", "SELECT Codigo, Nombre FROM GENERAL..PAIS ORDER BY Codigo", "1 ,A+|2 ,Álvarez-|3 ,zeta-|ES,España|FR,Francia"},
        {"USE GENERAL", "", "SELECT Nombre, DB_NAME() FROM PAIS WHERE Codigo = 'FR'", "Francia,GENERAL"},
        {"SET DATEFORMAT dmy", "", "SELECT Codigo FROM CLIENTE WHERE Alta = '15/01/2020'", "1"},
        // CHECK constraints: kept, enforced on INSERT and UPDATE, the statement changes nothing
        {"CREATE TABLE CK1 (Id INT NOT NULL, Cantidad INT NULL CHECK (Cantidad > 0), "
         "Tipo CHAR(1) NOT NULL CONSTRAINT CK1_Tipo CHECK (Tipo IN ('A', 'B')))\n"
         "INSERT INTO CK1 VALUES (1, 5, 'a'), (2, NULL, 'B')", "",
         "SELECT Id, Cantidad, Tipo FROM CK1 ORDER BY Id", "1,5,a|2,NULL,B"},
        {"CREATE TABLE CK2 (Id INT NOT NULL, Cantidad INT NULL CHECK (Cantidad > 0))\n"
         "INSERT INTO CK2 VALUES (1, 5), (2, 0)", "ERR 547", "SELECT COUNT(*) FROM CK2", "0"},
        {"CREATE TABLE CK3 (Id INT NOT NULL, Tipo CHAR(1) NOT NULL CONSTRAINT CK3_Tipo CHECK (Tipo IN ('A', 'B')))\n"
         "INSERT INTO CK3 VALUES (1, 'A'), (2, 'B')\nUPDATE CK3 SET Tipo = 'C' WHERE Id = 2", "ERR 547",
         "SELECT Id, Tipo FROM CK3 ORDER BY Id", "1,A|2,B"},
        {"CREATE TABLE CK4 (Desde INT NULL, Hasta INT NULL, CONSTRAINT CK4_Rango CHECK (Desde <= Hasta), "
         "CHECK (Hasta < 100))\nINSERT INTO CK4 VALUES (1, 2), (3, 3), (NULL, 5)\nUPDATE CK4 SET Hasta = Hasta + 1", "",
         "SELECT Desde, Hasta FROM CK4 ORDER BY Hasta", "1,3|3,4|NULL,6"},
        {"CREATE TABLE CK5 (Desde INT NULL, Hasta INT NULL, CONSTRAINT CK5_Rango CHECK (Desde <= Hasta))\n"
         "INSERT INTO CK5 VALUES (1, 2)\nUPDATE CK5 SET Desde = Hasta + 1", "ERR 547",
         "SELECT Desde, Hasta FROM CK5", "1,2"},
        {"CREATE TABLE CK6 (Alta DATETIME NULL CHECK (Alta >= '01/01/2000'), Nombre VARCHAR(10) NULL CHECK (Nombre <> 'x'))\n"
         "INSERT INTO CK6 VALUES ('02/03/2020', 'a')\nINSERT INTO CK6 VALUES ('02/03/2020', 'X')", "ERR 547",
         "SELECT COUNT(*) FROM CK6", "1"},
        {"CREATE TABLE CK7 (Id INT NOT NULL CHECK (Id > 0))\nALTER TABLE CK7 ADD Nota VARCHAR(5) NULL CHECK (LEN(Nota) > 1)\n"
         "INSERT INTO CK7 VALUES (1, 'ab')\nINSERT INTO CK7 VALUES (2, 'a')", "ERR 547",
         "SELECT Id, Nota FROM CK7", "1,ab"},
        {"CREATE TABLE CK8 (Id INT NOT NULL CONSTRAINT CK8_Id CHECK (Id > 0))\n"
         "CREATE TABLE CK9 (Id INT NOT NULL CONSTRAINT CK8_Id CHECK (Id > 0))", "ERR 2714",
         "SELECT COUNT(*) FROM sysobjects WHERE name = 'CK9'", "0"},
        {"CREATE TABLE CK10 (Id INT NOT NULL CHECK (Nada > 0))", "ERR 207",
         "SELECT COUNT(*) FROM sysobjects WHERE name = 'CK10'", "0"},
        {"CREATE TABLE CK11 (Id INT NOT NULL CHECK (Id > 0)) DROP TABLE CK11 "
         "CREATE TABLE CK11 (Id INT NOT NULL CHECK (Id < 0)) INSERT INTO CK11 VALUES (-1)", "",
         "SELECT Id FROM CK11", "-1"},
        // an IDENTITY column is never nullable
        {"CREATE TABLE ID1 (Id INT IDENTITY(1,1) NULL, Nombre VARCHAR(5) NULL)", "ERR 8147",
         "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        {"CREATE TABLE ID2 (Id INT NULL IDENTITY)", "ERR 8147",
         "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID2'", "0"},
        {"ALTER TABLE LPEDIDO ADD Orden INT NULL IDENTITY(1,1)", "ERR 8147", "SELECT * FROM LPEDIDO WHERE Linea = 2", "A,1,2,Y"},
        {"CREATE TABLE ID3 (Id INT IDENTITY(1,1) NOT NULL, Nombre VARCHAR(5) NULL) INSERT ID3 (Nombre) VALUES ('a')", "",
         "SELECT Id, Nombre FROM ID3", "1,a"},
        // TRUNCATE TABLE: every row goes; IDENTITY starts again at its seed; undone by ROLLBACK
        {"CREATE TABLE T3 (Id INT IDENTITY(5,2) NOT NULL, N VARCHAR(5) NULL)\n"
         "INSERT T3 (N) VALUES ('a'), ('b')\nTRUNCATE TABLE T3\nSELECT COUNT(*) FROM T3", "0",
         "INSERT T3 (N) VALUES ('c') INSERT T3 (N) VALUES ('d') SELECT Id, N FROM T3 ORDER BY Id", "5,c|7,d"},
        {"DELETE T3", "ERR 208", "SELECT COUNT(*) FROM PEDIDO", "4"},
        {"TRUNCATE TABLE [dbo].[LPEDIDO]", "", "SELECT COUNT(*) FROM LPEDIDO", "0"},
        {"TRUNCATE TABLE GENERAL.dbo.PAIS", "", "SELECT COUNT(*) FROM GENERAL..PAIS", "0"},
        {"BEGIN TRAN TRUNCATE TABLE PEDIDO ROLLBACK", "", "SELECT COUNT(*) FROM PEDIDO", "4"},
        {"TRUNCATE TABLE NOEXISTE", "ERR 4701", "SELECT COUNT(*) FROM PEDIDO", "4"},
        {"TRUNCATE TABLE sysobjects", "ERR 4701", "SELECT COUNT(*) FROM sysobjects WHERE name = 'PEDIDO'", "1"},
        // ADD [CONSTRAINT n] DEFAULT v FOR c: later INSERTs get it, the rows there keep theirs
        {"ALTER TABLE CLIENTE ADD CONSTRAINT DF_CLIENTE_Saldo DEFAULT 0 FOR Saldo\n"
         "INSERT CLIENTE (Codigo, Nombre) VALUES (7, 'x')", "",
         "SELECT Codigo, Saldo FROM CLIENTE WHERE Codigo IN (3, 7) ORDER BY 1", "3,NULL|7,0"},
        {"ALTER TABLE dbo.CLIENTE ADD DEFAULT ('sin nombre') FOR Nombre, DEFAULT (getdate()) FOR [Alta]\n"
         "INSERT CLIENTE (Codigo) VALUES (8)", "",
         "SELECT Nombre, CASE WHEN Alta > '01/01/2021' THEN 1 ELSE 0 END FROM CLIENTE WHERE Codigo = 8", "sin nombre,1"},
        {"INSERT CLIENTE (Codigo) VALUES (9)\nALTER TABLE CLIENTE ADD DEFAULT 5 FOR Saldo\nINSERT CLIENTE (Codigo) VALUES (10)", "",
         "SELECT Codigo, Saldo FROM CLIENTE WHERE Codigo > 8 ORDER BY 1", "9,NULL|10,5"},
        {"ALTER TABLE GENERAL.dbo.PAIS ADD CONSTRAINT DF_PAIS_Nombre DEFAULT 'sin nombre' FOR Nombre\n"
         "INSERT INTO GENERAL.dbo.PAIS (Codigo) VALUES ('IT')", "",
         "SELECT Codigo, Nombre FROM GENERAL..PAIS ORDER BY Codigo", "ES,España|FR,Francia|IT,sin nombre"},
        {"BEGIN TRAN ALTER TABLE CLIENTE ADD DEFAULT 5 FOR Saldo ROLLBACK INSERT CLIENTE (Codigo) VALUES (9)", "",
         "SELECT Saldo FROM CLIENTE WHERE Codigo = 9", "NULL"},
        {"ALTER TABLE CLIENTE ADD CONSTRAINT DF_S DEFAULT ((1.5)) FOR Saldo", "",
         "SELECT COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'CLIENTE' AND COLUMN_NAME = 'Saldo'",
         "((1.5))"},
        {"CREATE TABLE T6 (Id INT IDENTITY(1,1) PRIMARY KEY, A INT NULL)\nINSERT T6 (A) VALUES (1)\n"
         "ALTER TABLE T6 ADD DEFAULT 9 FOR A\nINSERT T6 DEFAULT VALUES\nSELECT Id, A FROM T6 ORDER BY Id", "1,1|2,9",
         "EXEC sp_helpindex 'T6'", "PK_T6,clustered, unique, primary key located on PRIMARY,Id"},
        {"CREATE TABLE T4 (A INT NULL DEFAULT 1)\nALTER TABLE T4 ADD DEFAULT 2 FOR A", "ERR 1781",
         "INSERT T4 DEFAULT VALUES SELECT A FROM T4", "1"},
        {"ALTER TABLE CLIENTE ADD DEFAULT 0 FOR Nada", "ERR 1752", "SELECT COUNT(*) FROM CLIENTE", "4"},
        {"ALTER TABLE NOEXISTE ADD DEFAULT 0 FOR Nada", "ERR 4902", "SELECT COUNT(*) FROM CLIENTE", "4"},
        {"CREATE TABLE T5 (Id INT IDENTITY, A INT NULL)\nALTER TABLE T5 ADD DEFAULT 0 FOR Id", "ERR 1754",
         "INSERT T5 (A) VALUES (3) SELECT Id, A FROM T5", "1,3"},
        // filegroups and storage options as SQL Server scripts them
        {"CREATE TABLE [dbo].[T7]([Id] [int] NOT NULL, [Nota] [text] NULL, CONSTRAINT [PK_T7] PRIMARY KEY CLUSTERED ([Id] ASC) "
         "WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF) ON [PRIMARY]) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]\n"
         "INSERT T7 VALUES (1, 'x')", "",
         "SELECT Id, Nota FROM T7", "1,x"},
        {"CREATE NONCLUSTERED INDEX [IX_Nombre] ON [dbo].[CLIENTE] ([Nombre] ASC) WITH (PAD_INDEX = OFF, FILLFACTOR = 90) ON [PRIMARY]",
         "", "EXEC sp_helpindex 'CLIENTE'",
         "CLIENTE_Clave1,clustered, unique, primary key located on PRIMARY,Codigo|IX_Nombre,nonclustered located on PRIMARY,Nombre"},
    };
    // The last argument asks for new databases before each case. The table relies on it: DELETE T3
    // expects error 208 although the case just before it made a T3, and AGENDA is created by
    // several cases in turn.
    for (const Change &c : cases)
        expectOnEveryEngine(c.batch, c.result, c.check, c.expected, true);
}

// Statements the two engines once answered differently, with SQL Server's answers: each case
// runs on databases made anew, then its check.
TEST_F(TsqlConformanceTable, SqlServerAnswers)
{
    // Same shape as the table of changes above, but the second query is more often a second probe
    // of the same rule than a look at what the first one left.
    struct Change
    {
        const char *batch;    // its last result set, or ERR n
        // Like the expectation of a plain case, this can be rows, an empty text or an error, and
        // the check runs whichever it is.
        const char *result;
        const char *check;    // a query run afterwards
        // Both probes run in one session on one set of databases, so this answer may build on
        // tables that the batch made.
        const char *expected;
    };
    // FROM reads the rows as they were: employee 3 takes the level of employee 2 before the
    // statement, 20 + 1 = 21, and not the new 11 + 1. Integer results stop at the type's range:
    // 46341 x 46341 is 2147488281, above 2147483647 and so error 8115, while 46341 x 46340 is
    // 2147441940 and fits. Sums of decimals are exact: six lists of ten make a million rows, half
    // with 0.10 and half with 0.1, and the sum is 100000.00 to the last digit.
    const Change cases[] = {
        // IDENTITY takes any seed and any non-zero increment of its column's type
        {"CREATE TABLE ID1 (Id INT IDENTITY(10,-1) NOT NULL, N CHAR(1) NULL) INSERT ID1 (N) VALUES ('a'), ('b') "
         "SELECT @@IDENTITY", "9",
         "SELECT Id, N FROM ID1 ORDER BY N", "10,a|9,b"},
        {"CREATE TABLE ID1 (Id INT IDENTITY(-5,1) NOT NULL, N CHAR(1) NULL) INSERT ID1 (N) VALUES ('a'), ('b')", "",
         "SELECT Id, N FROM ID1 ORDER BY N", "-5,a|-4,b"},
        {"CREATE TABLE ID1 (Id SMALLINT IDENTITY(0,-3) NOT NULL, N CHAR(1) NULL) INSERT ID1 (N) VALUES ('a') "
         "INSERT ID1 (N) VALUES ('b')", "",
         "SELECT Id, N FROM ID1 ORDER BY N", "0,a|-3,b"},
        {"CREATE TABLE ID1 (Id DECIMAL(5,0) IDENTITY(99999,-99999) NOT NULL, N CHAR(1) NULL) INSERT ID1 (N) VALUES ('a'), ('b')", "",
         "SELECT Id, N FROM ID1 ORDER BY N", "99999,a|0,b"},
        // … and refuses the others, making nothing
        {"CREATE TABLE ID1 (Id INT IDENTITY(1,0) NOT NULL)", "ERR 2753", "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        {"CREATE TABLE ID1 (Id INT IDENTITY(1,2.5) NOT NULL)", "ERR 2753", "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        {"CREATE TABLE ID1 (Id TINYINT IDENTITY(1,256) NOT NULL)", "ERR 2753", "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        {"CREATE TABLE ID1 (Id INT IDENTITY(1.5,1) NOT NULL)", "ERR 2752", "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        {"CREATE TABLE ID1 (Id TINYINT IDENTITY(-1,1) NOT NULL)", "ERR 2752", "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        {"CREATE TABLE ID1 (Id DECIMAL(3,0) IDENTITY(1000,1) NOT NULL)", "ERR 2752", "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        {"CREATE TABLE ID1 (Id INT IDENTITY(1) NOT NULL)", "ERR 102", "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        {"CREATE TABLE ID1 (Id INT IDENTITY(1,'a') NOT NULL)", "ERR 102", "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        {"CREATE TABLE ID1 (Id VARCHAR(5) IDENTITY(1,1) NOT NULL)", "ERR 2749", "SELECT COUNT(*) FROM sysobjects WHERE name = 'ID1'", "0"},
        // LIKE: a range holds what the collation sorts between its ends (nothing when they are
        // reversed; digits before letters, punctuation before digits); the escape character
        // is compared exactly, with case
        {"SELECT CASE WHEN 'b' LIKE '[c-a]' THEN 1 ELSE 0 END, CASE WHEN 'c' LIKE '[c-a]' THEN 1 ELSE 0 END, "
         "CASE WHEN 'b' LIKE '[^c-a]' THEN 1 ELSE 0 END", "0,0,1",
         "SELECT CASE WHEN '5' LIKE '[0-a]' THEN 1 ELSE 0 END, CASE WHEN 'Á' LIKE '[0-a]' THEN 1 ELSE 0 END, "
         "CASE WHEN 'B' LIKE '[0-a]' THEN 1 ELSE 0 END, CASE WHEN ':' LIKE '[0-a]' THEN 1 ELSE 0 END, "
         "CASE WHEN '#' LIKE '[!-/]' THEN 1 ELSE 0 END", "1,1,0,0,1"},
        {"SELECT CASE WHEN 'a%b' LIKE 'aX%b' ESCAPE 'x' THEN 1 ELSE 0 END, CASE WHEN 'a%b' LIKE 'ax%b' ESCAPE 'x' THEN 1 ELSE 0 END, "
         "CASE WHEN 'aXb' LIKE 'aX%' ESCAPE 'x' THEN 1 ELSE 0 END", "0,1,1",
         "SELECT COUNT(*) FROM CLIENTE WHERE Nombre LIKE 'P[d-f]%' AND Nombre NOT LIKE '%[a-c]'", "0"},
        // … pattern and escape read from columns: a NULL escape makes the comparison unknown
        {"CREATE TABLE PATRON (Id INT, V VARCHAR(10), Patron VARCHAR(10), Esc CHAR(1)) "
         "INSERT PATRON VALUES (1, 'a_b', 'a!_b', '!'), (2, 'axb', 'a!_b', '!'), (3, 'abc', '[a-c]%', NULL), "
         "(4, 'ABC', 'a%', 'x'), (5, 'a%', 'aX%', 'x'), (6, 'b', '[c-a]', '!'), (7, 'x!', 'x!', '!'), (8, 'x[', 'x[', '!') "
         "SELECT Id FROM PATRON WHERE V LIKE Patron ESCAPE Esc ORDER BY Id", "1|4",
         "SELECT Id, CASE WHEN V LIKE Patron THEN 1 ELSE 0 END, CASE WHEN V NOT LIKE Patron ESCAPE Esc THEN 1 "
         "WHEN V LIKE Patron ESCAPE Esc THEN 0 END FROM PATRON ORDER BY Id",
         "1,0,0|2,0,1|3,1,NULL|4,1,0|5,0,1|6,0,1|7,1,1|8,0,1"},
        // … a "[" no "]" closes, or an escape with nothing after it, makes a pattern that matches
        // nothing; an escape of other than one character is 506
        {"SELECT CASE WHEN 'a[' LIKE '%[%' THEN 1 ELSE 0 END, CASE WHEN 'a[' NOT LIKE '%[%' THEN 1 ELSE 0 END, "
         "CASE WHEN 'a!' LIKE 'a!' ESCAPE '!' THEN 1 ELSE 0 END, PATINDEX('%[%', 'a[b')", "0,1,0,0",
         "SELECT CASE WHEN 'a[' LIKE '%[[]%' THEN 1 ELSE 0 END, CASE WHEN 'a!' LIKE 'a!!' ESCAPE '!' THEN 1 ELSE 0 END", "1,1"},
        {"SELECT CASE WHEN 'a' LIKE 'a' ESCAPE '' THEN 1 ELSE 0 END", "ERR 506",
         "SELECT COUNT(*) FROM CLIENTE WHERE Nombre LIKE 'p!%' ESCAPE '!!'", "ERR 506"},
        // UPDATE … FROM and DELETE … FROM read every row as it was before the statement, also
        // where FROM joins the target to itself, through outer joins and chains of them
        {"CREATE TABLE EMPLEADO (Id INT NOT NULL PRIMARY KEY, Jefe INT NULL, Nivel INT NULL, Nombre VARCHAR(5) NULL) "
         "INSERT EMPLEADO VALUES (1, NULL, 10, 'a'), (2, 1, 20, 'b'), (3, 2, 30, 'c'), (4, 3, 40, 'd'), (5, 9, 50, 'e') "
         "UPDATE e SET Nivel = ISNULL(j.Nivel, -1) + 1 FROM EMPLEADO e LEFT JOIN EMPLEADO j ON j.Id = e.Jefe "
         "WHERE j.Id IS NOT NULL", "",
         "SELECT Id, Nivel FROM EMPLEADO ORDER BY Id", "1,10|2,11|3,21|4,31|5,50"},
        {"CREATE TABLE EMPLEADO (Id INT NOT NULL PRIMARY KEY, Jefe INT NULL, Nivel INT NULL, Nombre VARCHAR(5) NULL) "
         "INSERT EMPLEADO VALUES (1, NULL, 10, 'a'), (2, 1, 20, 'b'), (3, 2, 30, 'c'), (4, 3, 40, 'd'), (5, 9, 50, 'e') "
         "UPDATE e SET Nombre = ISNULL(j.Nombre, '-') + ISNULL(k.Nombre, '-') FROM EMPLEADO e "
         "LEFT JOIN EMPLEADO j ON j.Id = e.Jefe LEFT JOIN EMPLEADO k ON k.Id = j.Jefe", "",
         "SELECT Id, Nombre FROM EMPLEADO ORDER BY Id", "1,--|2,a-|3,ba|4,cb|5,--"},
        {"CREATE TABLE EMPLEADO (Id INT NOT NULL PRIMARY KEY, Jefe INT NULL, Nivel INT NULL, Nombre VARCHAR(5) NULL) "
         "INSERT EMPLEADO VALUES (1, NULL, 10, 'a'), (2, 1, 20, 'b'), (3, 2, 30, 'c') "
         "UPDATE x SET Nombre = j.Nombre FROM EMPLEADO j RIGHT JOIN EMPLEADO x ON j.Id = x.Jefe", "",
         "SELECT Id, Nombre FROM EMPLEADO ORDER BY Id", "1,NULL|2,a|3,b"},
        {"CREATE TABLE EMPLEADO (Id INT NOT NULL PRIMARY KEY, Jefe INT NULL, Nivel INT NULL, Nombre VARCHAR(5) NULL) "
         "INSERT EMPLEADO VALUES (1, NULL, 10, 'a'), (2, 1, 20, 'b'), (3, 2, 30, 'c') "
         "UPDATE e SET Id = j.Id + 10 FROM EMPLEADO e JOIN EMPLEADO j ON j.Id = e.Jefe", "",
         "SELECT Id, Jefe FROM EMPLEADO ORDER BY Id", "1,NULL|11,1|12,2"},
        {"CREATE TABLE EMPLEADO (Id INT NOT NULL PRIMARY KEY, Jefe INT NULL, Nivel INT NULL, Nombre VARCHAR(5) NULL) "
         "INSERT EMPLEADO VALUES (1, NULL, 10, 'a'), (2, 1, 20, 'b'), (3, 2, 30, 'c') "
         "DELETE j FROM EMPLEADO e LEFT JOIN EMPLEADO j ON j.Id = e.Jefe WHERE e.Nombre = 'c'", "",
         "SELECT Id FROM EMPLEADO ORDER BY Id", "1|3"},
        {"CREATE TABLE EMPLEADO (Id INT NOT NULL PRIMARY KEY, Jefe INT NULL, Nivel INT NULL, Nombre VARCHAR(5) NULL) "
         "UPDATE EMPLEADO SET Nivel = 0 FROM EMPLEADO x JOIN EMPLEADO y ON y.Id = x.Jefe", "ERR 8154",
         "DELETE EMPLEADO FROM EMPLEADO x, EMPLEADO y", "ERR 8154"},
        // … a join whose ON follows the next join's: "A LEFT JOIN B LEFT JOIN C ON … ON …"
        {"UPDATE l SET Articulo = c.Nombre FROM PEDIDO p LEFT JOIN LPEDIDO l JOIN CLIENTE c ON c.Codigo = l.Linea "
         "ON l.Serie = p.Serie AND l.Numero = p.Numero WHERE p.Cliente = 1", "",
         "SELECT Serie, Numero, Linea, Articulo FROM LPEDIDO ORDER BY Serie, Numero, Linea", "A,1,1,Peña|A,1,2,Álvarez|A,2,1,Peña"},
        {"DELETE l FROM PEDIDO p LEFT JOIN LPEDIDO l JOIN CLIENTE c ON c.Codigo = l.Linea "
         "ON l.Serie = p.Serie AND l.Numero = p.Numero WHERE c.Nombre = 'Peña'", "",
         "SELECT p.Numero, l.Linea FROM PEDIDO p LEFT JOIN LPEDIDO l JOIN CLIENTE c ON c.Codigo = l.Linea "
         "ON l.Serie = p.Serie AND l.Numero = p.Numero WHERE p.Serie = 'A' ORDER BY 1", "1,2|2,NULL|3,NULL"},
        // decimals: NUMERIC without precision is numeric(18,0), exact to its 18 digits; NUMERIC(p)
        // has scale 0 and rounds what it stores; a UNION of DECIMAL(18,2) and DECIMAL(7,2) is
        // DECIMAL(18,2), exact
        {"CREATE TABLE NUM (N NUMERIC NULL) INSERT NUM VALUES (999999999999999999), (-123456789012345678), (12) "
         "SELECT N FROM NUM ORDER BY N", "-123456789012345678|12|999999999999999999",
         "SELECT N + 1, CAST(N AS VARCHAR(20)), SUM(N), MAX(N) FROM NUM WHERE N < 0 GROUP BY N",
         "-123456789012345677,-123456789012345678,-123456789012345678,-123456789012345678"},
        {"CREATE TABLE NUM (A NUMERIC(5) NULL, B DECIMAL(5) NULL) INSERT NUM VALUES (1.2, 1.5), (2.5, -2.5) "
         "INSERT NUM (A) SELECT 7.49 SELECT A, B FROM NUM", "1,2|3,-3|7,NULL",
         "SELECT COLUMN_NAME, NUMERIC_PRECISION, NUMERIC_SCALE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'NUM' "
         "ORDER BY ORDINAL_POSITION", "A,5,0|B,5,0"},
        {"SELECT CAST(x AS VARCHAR(30)) FROM (SELECT CAST(1234567890123456.78 AS DECIMAL(18,2)) x "
         "UNION SELECT CAST(12345.67 AS DECIMAL(7,2))) u ORDER BY x", "12345.67|1234567890123456.78",
         "SELECT CAST(MAX(x) AS VARCHAR(30)), CAST(SUM(x) AS VARCHAR(30)) FROM (SELECT CAST(1234567890123456.78 AS DECIMAL(18,2)) x "
         "UNION ALL SELECT CAST(12345.67 AS DECIMAL(7,2))) u", "1234567890123456.78,1234567890135802.45"},
        // … whatever the set operation and wherever the union is read: exact, where a float
        // would make 9999999999999999.99 the 10000000000000000 that differs from neither
        {"SELECT CAST(col AS VARCHAR(30)) FROM (SELECT CAST(9999999999999999.99 AS decimal(18,2)) AS col "
         "UNION ALL SELECT CAST(99999.99 AS decimal(7,2))) d ORDER BY col", "99999.99|9999999999999999.99",
         "SELECT COUNT(*) FROM (SELECT CAST(9999999999999999.99 AS decimal(18,2)) AS col "
         "UNION ALL SELECT CAST(99999.99 AS decimal(7,2))) d WHERE col <> 10000000000000000", "2"},
        // … and read as it is, every digit reaches the client: no float on the way
        {"SELECT * FROM (SELECT CAST(9999999999999999.99 AS decimal(18,2)) AS col UNION ALL "
         "SELECT CAST(99999.99 AS decimal(7,2))) d ORDER BY col", "99999.99|9999999999999999.99",
         "SELECT col FROM (SELECT CAST(99999.99 AS decimal(7,2)) AS col UNION ALL "
         "SELECT CAST(9999999999999999.99 AS decimal(18,2))) d ORDER BY col DESC", "9999999999999999.99|99999.99"},
        {"SELECT CAST(-9999999999999999.99 AS decimal(18,2)), CAST(123456789012.345678 AS decimal(18,6)), "
         "CAST(999999999999999.9 AS decimal(18,1)) + 0.1, CAST(99999999999999.99 AS decimal(18,2))",
         "-9999999999999999.99,123456789012.345678,1000000000000000,99999999999999.99",
         "SELECT col FROM (SELECT CAST(1234567890123456.78 AS decimal(18,2)) AS col UNION "
         "SELECT CAST(1234567890123456.77 AS decimal(18,2))) d ORDER BY col", "1234567890123456.77|1234567890123456.78"},
        {"SELECT CAST(col AS VARCHAR(30)) FROM (SELECT CAST(9999999999999999.99 AS decimal(18,2)) AS col "
         "UNION SELECT CAST(99999.99 AS decimal(7,2)) EXCEPT SELECT CAST(99999.99 AS decimal(8,2))) d", "9999999999999999.99",
         "SELECT CAST(col AS VARCHAR(30)) FROM (SELECT CAST(9999999999999999.99 AS decimal(18,2)) AS col "
         "UNION ALL SELECT CAST(12.5 AS decimal(3,1)) INTERSECT SELECT CAST(9999999999999999.99 AS decimal(18,2))) d",
         "9999999999999999.99"},
        {"CREATE TABLE DOS (Grande DECIMAL(18,2) NULL, Chico DECIMAL(7,2) NULL) "
         "INSERT DOS VALUES (9999999999999999.99, 99999.99), (NULL, -12.50) "
         "SELECT CAST(x AS VARCHAR(30)) FROM (SELECT Grande AS x FROM DOS UNION SELECT Chico FROM DOS) u ORDER BY x",
         "NULL|-12.50|99999.99|9999999999999999.99",
         "SELECT CAST(x AS VARCHAR(30)) FROM (SELECT Grande AS x FROM DOS UNION SELECT Chico FROM DOS) u "
         "WHERE x > 99999 ORDER BY x DESC", "9999999999999999.99|99999.99"},
        // … and CASE, COALESCE and ISNULL the same way (ISNULL takes its first argument's type)
        {"CREATE TABLE DOS (Grande DECIMAL(18,2) NULL, Chico DECIMAL(7,2) NULL) "
         "INSERT DOS VALUES (9999999999999999.99, 99999.99), (NULL, -12.50) "
         "SELECT CAST(CASE WHEN Grande IS NULL THEN Chico ELSE Grande END AS VARCHAR(30)), "
         "CAST(COALESCE(Grande, Chico) AS VARCHAR(30)), CAST(ISNULL(Chico, Grande) AS VARCHAR(30)) FROM DOS ORDER BY Chico",
         "-12.50,-12.50,-12.50|9999999999999999.99,9999999999999999.99,99999.99",
         "SELECT COUNT(*) FROM DOS WHERE COALESCE(Grande, Chico) <> 10000000000000000", "2"},
        {"CREATE TABLE DOS (Grande DECIMAL(18,2) NULL, Chico DECIMAL(7,2) NULL) INSERT DOS VALUES (NULL, 1.25) "
         "SELECT ISNULL(Chico, Grande) FROM DOS", "1.25",
         "SELECT ISNULL(CAST(NULL AS decimal(7,2)), CAST(123456789.5 AS decimal(18,2)))", "ERR 8115"},
        // … a SUM over such a union adds exactly: 0.10 one million times is 100000.00
        {"WITH D (n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM D WHERE n < 9) "
         "SELECT CAST(SUM(x) AS VARCHAR(40)) FROM (SELECT CAST(0.10 AS decimal(5,2)) AS x FROM D a, D b, D c, D d, D e, D f "
         "WHERE a.n < 5 UNION ALL SELECT CAST(0.1 AS decimal(3,1)) FROM D a, D b, D c, D d, D e, D f WHERE a.n >= 5) u",
         "100000.00", "SELECT COUNT(*) FROM CLIENTE", "4"},
        // UPDATE … FROM and DELETE … FROM change the rows of the target that FROM joins, also
        // where the target is the inner side of a LEFT JOIN, or reached through a second one
        {"CREATE TABLE T2 (Id INT NOT NULL, City VARCHAR(20) NULL) CREATE TABLE T3 (City VARCHAR(20) NULL, Zona VARCHAR(10) NULL) "
         "CREATE TABLE T4 (City VARCHAR(20) NULL) "
         "INSERT T2 VALUES (1, 'mumbai'), (2, 'delhi'), (3, 'chennai'), (4, 'kolkata'), (5, 'pune'), (6, 'bangalore'), (7, 'goa') "
         "INSERT T3 VALUES ('mumbai', 'west'), ('delhi', 'north') INSERT T4 VALUES ('mumbai'), ('delhi'), ('surat') "
         "DELETE T2 FROM T4 LEFT JOIN T2 ON T4.City = T2.City LEFT JOIN T3 ON T3.City = T2.City WHERE T4.City = 'mumbai'", "",
         "SELECT Id, City FROM T2 ORDER BY Id", "2,delhi|3,chennai|4,kolkata|5,pune|6,bangalore|7,goa"},
        {"CREATE TABLE T2 (Id INT NOT NULL, City VARCHAR(20) NULL) CREATE TABLE T3 (City VARCHAR(20) NULL, Zona VARCHAR(10) NULL) "
         "CREATE TABLE T4 (City VARCHAR(20) NULL) "
         "INSERT T2 VALUES (1, 'mumbai'), (2, 'delhi'), (3, 'chennai') "
         "INSERT T3 VALUES ('mumbai', 'west'), ('delhi', 'north') INSERT T4 VALUES ('mumbai'), ('delhi'), ('surat') "
         "DELETE x FROM T4 LEFT JOIN T3 ON T3.City = T4.City LEFT JOIN T2 x ON x.City = T3.City WHERE T3.Zona = 'north'", "",
         "SELECT Id FROM T2 ORDER BY Id", "1|3"},
        {"CREATE TABLE T2 (Id INT NOT NULL, City VARCHAR(20) NULL) CREATE TABLE T3 (City VARCHAR(20) NULL, Zona VARCHAR(10) NULL) "
         "CREATE TABLE T4 (City VARCHAR(20) NULL) "
         "INSERT T2 VALUES (1, 'mumbai'), (2, 'delhi'), (3, 'chennai'), (4, 'kolkata') "
         "INSERT T3 VALUES ('mumbai', 'west'), ('delhi', 'north') INSERT T4 VALUES ('mumbai'), ('chennai'), ('surat') "
         "UPDATE T2 SET City = T2.City + '*' + ISNULL(T3.Zona, '?') FROM T4 LEFT JOIN T2 ON T4.City = T2.City "
         "LEFT JOIN T3 ON T3.City = T2.City WHERE T4.City <> 'surat'", "",
         "SELECT Id, City FROM T2 ORDER BY Id", "1,mumbai*west|2,delhi|3,chennai*?|4,kolkata"},
        {"CREATE TABLE T2 (Id INT NOT NULL, City VARCHAR(20) NULL) CREATE TABLE T3 (City VARCHAR(20) NULL, Zona VARCHAR(10) NULL) "
         "CREATE TABLE T4 (City VARCHAR(20) NULL) "
         "INSERT T2 VALUES (1, 'mumbai'), (2, 'delhi'), (3, 'chennai') "
         "INSERT T3 VALUES ('mumbai', 'west'), ('delhi', 'north') INSERT T4 VALUES ('mumbai'), ('delhi'), ('surat') "
         "UPDATE x SET City = x.City + '-' + T3.Zona FROM T4 LEFT JOIN T3 ON T3.City = T4.City "
         "LEFT JOIN T2 x ON x.City = T3.City", "",
         "SELECT Id, City FROM T2 ORDER BY Id", "1,mumbai-west|2,delhi-north|3,chennai"},
        // … and where the target is named by its table while FROM gives that table an alias:
        // the one instance of the table in FROM is the target, aliased or not
        {"CREATE TABLE T (fname VARCHAR(20) NULL, lname VARCHAR(20) NULL, city VARCHAR(20) NULL) "
         "CREATE TABLE T2 (lname VARCHAR(20) NULL) CREATE TABLE T3 (city VARCHAR(20) NULL) "
         "INSERT T VALUES ('a', 'x', 'mumbai'), ('b', 'y', 'delhi'), ('c', 'z', 'goa') "
         "INSERT T2 VALUES ('x'), ('y') INSERT T3 VALUES ('mumbai'), ('delhi') "
         "UPDATE T SET fname = 'fname17' FROM T3 t3 LEFT JOIN T t1 ON t3.city = t1.city "
         "LEFT JOIN T2 t2 ON t1.lname = t2.lname WHERE t3.city = 'mumbai'", "",
         "SELECT fname, city FROM T ORDER BY city", "b,delhi|c,goa|fname17,mumbai"},
        {"CREATE TABLE T2 (Id INT NOT NULL, City VARCHAR(20) NULL, lname VARCHAR(20) NULL) "
         "CREATE TABLE T3 (lname VARCHAR(20) NULL) CREATE TABLE T4 (City VARCHAR(20) NULL) "
         "INSERT T2 VALUES (1, 'mumbai', 'x'), (2, 'delhi', 'y'), (3, 'mumbai', 'q'), (4, 'goa', 'x') "
         "INSERT T3 VALUES ('x'), ('y') INSERT T4 VALUES ('mumbai'), ('delhi') "
         "DELETE T2 FROM T4 t4 LEFT JOIN T2 t2 ON t4.city = t2.city LEFT JOIN T3 t3 ON t2.lname = t3.lname "
         "WHERE t4.city = 'mumbai'", "",
         "SELECT Id FROM T2 ORDER BY Id", "2|4"},
        {"CREATE TABLE T (fname VARCHAR(20) NULL, lname VARCHAR(20) NOT NULL PRIMARY KEY, city VARCHAR(20) NULL) "
         "CREATE TABLE T2 (lname VARCHAR(20) NOT NULL PRIMARY KEY) CREATE TABLE T3 (city VARCHAR(20) NOT NULL PRIMARY KEY) "
         "INSERT T VALUES ('a', 'x', 'mumbai'), ('b', 'y', 'delhi'), ('c', 'z', 'goa') "
         "INSERT T2 VALUES ('x'), ('y') INSERT T3 VALUES ('mumbai'), ('delhi') "
         "UPDATE T SET fname = 'fname17' FROM T3 t3 LEFT JOIN T t1 ON t3.city = t1.city "
         "LEFT JOIN T2 t2 ON t1.lname = t2.lname WHERE t3.city = 'mumbai'", "",
         "SELECT fname, city FROM T ORDER BY city", "b,delhi|c,goa|fname17,mumbai"},
        {"CREATE TABLE T2 (Id INT NOT NULL PRIMARY KEY, City VARCHAR(20) NULL, lname VARCHAR(20) NULL) "
         "CREATE TABLE T3 (lname VARCHAR(20) NOT NULL PRIMARY KEY) CREATE TABLE T4 (City VARCHAR(20) NOT NULL PRIMARY KEY) "
         "INSERT T2 VALUES (1, 'mumbai', 'x'), (2, 'delhi', 'y'), (3, 'mumbai', 'q'), (4, 'goa', 'x') "
         "INSERT T3 VALUES ('x'), ('y') INSERT T4 VALUES ('mumbai'), ('delhi') "
         "DELETE T2 FROM T4 t4 LEFT JOIN T2 t2 ON t4.city = t2.city LEFT JOIN T3 t3 ON t2.lname = t3.lname "
         "WHERE t4.city = 'mumbai'", "",
         "SELECT Id FROM T2 ORDER BY Id", "2|4"},
        // … T2 only the target: a table of its own crossed with FROM, every row deleted
        {"CREATE TABLE T2 (Id INT NOT NULL, City VARCHAR(20) NULL, lname VARCHAR(20) NULL) "
         "CREATE TABLE T3 (lname VARCHAR(20) NULL) CREATE TABLE T4 (City VARCHAR(20) NULL, lname VARCHAR(20) NULL) "
         "INSERT T2 VALUES (1, 'mumbai', 'x'), (2, 'delhi', 'y') "
         "INSERT T3 VALUES ('x') INSERT T4 VALUES ('mumbai', 'x'), ('delhi', 'y') "
         "DELETE T2 FROM T4 t4 LEFT JOIN T3 t3 ON t3.lname = t4.lname WHERE t4.city = 'mumbai'", "",
         "SELECT COUNT(*) FROM T2", "0"},
        {"CREATE TABLE T2 (Id INT NOT NULL, City VARCHAR(20) NULL) CREATE TABLE T4 (City VARCHAR(20) NULL) "
         "INSERT T2 VALUES (1, 'mumbai'), (2, 'delhi') INSERT T4 VALUES ('mumbai') "
         "DELETE T2 FROM T4 t4 LEFT JOIN T2 a ON a.City = t4.City LEFT JOIN T2 b ON b.City = t4.City", "ERR 8154",
         "DELETE T9 FROM T4 t4 LEFT JOIN T2 a ON a.City = t4.City", "ERR 208"},
        // a table made, changed or dropped by the session: what reads it next sees it as it is
        // now, also through a statement prepared before; NUMERIC(4) has scale 0 and rounds
        {"CREATE TABLE t1 (col VARCHAR(10) NULL) INSERT INTO t1 VALUES ('x') SELECT * FROM t1", "x",
         "DROP TABLE t1 CREATE TABLE t1 (col numeric(4)) INSERT INTO t1 VALUES (1.2) SELECT * FROM t1", "1"},
        {"CREATE TABLE t1 (col numeric(4)) INSERT INTO t1 VALUES (1.2) SELECT * FROM t1", "1",
         "DROP TABLE t1 CREATE TABLE t1 (col DECIMAL(10,2) NULL) INSERT INTO t1 VALUES (2.555) SELECT * FROM t1", "2.56"},
        {"CREATE TABLE t1 (col INT NULL) INSERT INTO t1 VALUES (7) SELECT col FROM t1", "7",
         "ALTER TABLE t1 ADD Nota VARCHAR(5) NULL UPDATE t1 SET Nota = 'n' SELECT * FROM t1", "7,n"},
        // uniqueidentifier: read from a character string (braced, or its first 36 characters)
        // and written in upper case; 8169 for a string that is none, 8170 for a character type
        // shorter than 36, 529 from and to numbers
        {"CREATE TABLE GUIA (Id UNIQUEIDENTIFIER NOT NULL, N INT NULL) "
         "INSERT GUIA VALUES ('6f9619ff-8b86-d011-b42d-00c04fc964ff', 1), ('{0E984725-C51C-4BF4-9960-E1C80E27ABA0}', 2) "
         "SELECT Id, CAST(Id AS VARCHAR(36)), CONVERT(CHAR(36), Id) FROM GUIA WHERE N = 1",
         "6F9619FF-8B86-D011-B42D-00C04FC964FF,6F9619FF-8B86-D011-B42D-00C04FC964FF,6F9619FF-8B86-D011-B42D-00C04FC964FF",
         "SELECT N FROM GUIA WHERE Id = '0e984725-c51c-4bf4-9960-e1c80e27aba0'", "2"},
        {"CREATE TABLE GUIA (Id UNIQUEIDENTIFIER NOT NULL, N INT NULL) INSERT GUIA VALUES ('nope', 1)", "ERR 8169",
         "SELECT COUNT(*) FROM GUIA", "0"},
        {"SELECT CAST('6F9619FF-8B86-D011-B42D-00C04FC964FFxyz' AS UNIQUEIDENTIFIER), LEN(CAST(NEWID() AS VARCHAR(36)))",
         "6F9619FF-8B86-D011-B42D-00C04FC964FF,36",
         "SELECT CAST('6F9619FF-8B86-D011-B42D' AS UNIQUEIDENTIFIER)", "ERR 8169"},
        {"SELECT CAST(CAST('6F9619FF-8B86-D011-B42D-00C04FC964FF' AS UNIQUEIDENTIFIER) AS VARCHAR(35))", "ERR 8170",
         "SELECT CAST(1 AS UNIQUEIDENTIFIER)", "ERR 529"},
        // a NULL length or count gives NULL; a DATEADD beyond the DATETIME range is 517
        {"SELECT RIGHT('12.5', NULL), LEFT('', NULL), LEFT(NULL, 2), DATEADD(minute, NULL, '2020-02-29')", "NULL,NULL,NULL,NULL",
         "SELECT DATEADD(month, 2147483647, '2020-02-29')", "ERR 517"},
        // integer arithmetic stops at its type's range (8115), whatever the engine counts in
        {"SELECT 2147483647 + 1", "ERR 8115", "SELECT 2147483646 + 1, -2147483647 - 1, 46341 * 46340", "2147483647,-2147483648,2147441940"},
        {"SELECT 46341 * 46341", "ERR 8115", "SELECT CAST(30000 AS SMALLINT) * 2, CAST(4 AS BIGINT) * 1000000000", "60000,4000000000"},
        {"SELECT CAST(200 AS TINYINT) + CAST(100 AS TINYINT)", "ERR 8115", "SELECT CAST(200 AS TINYINT) + CAST(55 AS TINYINT)", "255"},
        {"SELECT CAST(30000 AS SMALLINT) + CAST(30000 AS SMALLINT)", "ERR 8115", "SELECT CAST(9223372036854775807 AS BIGINT) - 1", "9223372036854775806"},
        {"SELECT CAST(9223372036854775807 AS BIGINT) + 1", "ERR 8115", "SELECT Codigo * 1000000 FROM CLIENTE WHERE Codigo = 4", "4000000"},
        {"SELECT Codigo * 1000000000 FROM CLIENTE WHERE Codigo = 4", "ERR 8115", "SELECT Codigo FROM CLIENTE WHERE Codigo + 2147483640 = 2147483644", "4"},
        // a number never converts to a date explicitly, nor a date to a number (529); to a
        // datetime it does
        {"SELECT CAST(1 AS DATE)", "ERR 529", "SELECT CAST(1 AS DATETIME)", "1900-01-02 00:00:00.000"},
        {"SELECT CONVERT(DATE, 2.5)", "ERR 529", "SELECT CONVERT(DATE, '20200105')", "2020-01-05 00:00:00.000"},
        {"SELECT CAST(Saldo AS DATE) FROM CLIENTE", "ERR 529", "SELECT CAST(CAST('20200105' AS DATE) AS DATETIME) + 1", "2020-01-06 00:00:00.000"},
        {"SELECT CAST(CAST('20200105' AS DATE) AS INT)", "ERR 529", "SELECT COUNT(*) FROM CLIENTE", "4"},
        // names compare without case wherever they are written
        {"CREATE TABLE Cli (Codigo INT, Nombre VARCHAR(10)) INSERT Cli VALUES (1, 'a'), (2, 'b') "
         "SELECT codigo AS Cod FROM CLI ORDER BY cod DESC", "2|1",
         "WITH t (Num) AS (SELECT codigo FROM cli) SELECT NUM FROM T ORDER BY num", "1|2"},
        {"CREATE TABLE Cli (Codigo INT, Nombre VARCHAR(10)) INSERT Cli VALUES (1, 'a'), (2, 'b') "
         "SELECT CLI.codigo FROM cli WHERE Cli.NOMBRE = 'a'", "1",
         "SELECT Codigo cc FROM cli UNION SELECT 5 ORDER BY CC DESC", "5|2|1"},
        {"CREATE TABLE Cli (Codigo INT, Nombre VARCHAR(10)) INSERT Cli VALUES (1, 'a'), (2, 'b') "
         "UPDATE cli SET Nombre = 'x' FROM cli JOIN Cli c2 ON c2.codigo = CLI.Codigo WHERE CLI.codigo = 1 "
         "DELETE cli FROM CLI WHERE cli.Codigo = 2", "",
         "SELECT A.* FROM cli a", "1,x"},
    };
    // New databases for each case, as many of them create tables of the same name (ID1, EMPLEADO,
    // NUM, DOS, T2) and would collide with what an earlier case made.
    for (const Change &c : cases)
        expectOnEveryEngine(c.batch, c.result, c.check, c.expected, true);
}

// Clients may show or read these messages, so the whole text is checked and not only the number.
// The column is named at the end only when the constraint was written on a column; one written for
// the table ends after the table's name.
TEST_P(TsqlConformance, ConstraintErrorsCarrySqlServerTexts)
{
    // One named constraint on a column, one unnamed on a column and one named for the whole table,
    // so all three forms of the message can be provoked. The row ('X', 5, 1) satisfies all of them
    // and gives the UPDATE cases something to break.
    session->execute(QStringLiteral(
        "CREATE TABLE STOCK (Articulo VARCHAR(10) NOT NULL, Cantidad INT NULL CONSTRAINT CK_Stock_Cantidad CHECK (Cantidad >= 0), "
        "Minimo INT NULL CHECK (Minimo >= 0), CONSTRAINT CK_Stock_Minimo CHECK (Minimo <= Cantidad))\n"
        "INSERT INTO STOCK VALUES ('X', 5, 1)"));
    // Some statements break two rules at once. Setting Cantidad to -2 is below 0 and also below
    // Minimo, which is 1; the message expected names CK_Stock_Cantidad, so which constraint is
    // reported is fixed too. Setting Minimo to 6 breaks only the comparison with Cantidad, which
    // is 5.
    const struct
    {
        const char *tsql;
        const char *message;
    } cases[] = {
        {"INSERT INTO STOCK VALUES ('Y', -1, 0)",
         "The INSERT statement conflicted with the CHECK constraint \"CK_Stock_Cantidad\". The conflict occurred in "
         "database \"PRUEBA\", table \"dbo.STOCK\", column 'Cantidad'."},
        {"UPDATE STOCK SET Cantidad = -2",
         "The UPDATE statement conflicted with the CHECK constraint \"CK_Stock_Cantidad\". The conflict occurred in "
         "database \"PRUEBA\", table \"dbo.STOCK\", column 'Cantidad'."},
        {"UPDATE STOCK SET Minimo = 6",
         "The UPDATE statement conflicted with the CHECK constraint \"CK_Stock_Minimo\". The conflict occurred in "
         "database \"PRUEBA\", table \"dbo.STOCK\"."},
        {"CREATE TABLE MAL (Id INT IDENTITY NULL)",
         "Could not create IDENTITY attribute on nullable column 'Id', table 'MAL'."},
    };
    // The statements are refused one after another on the same table, and each needs the row as it
    // was first inserted. That holds because a refused statement leaves nothing changed.
    for (const auto &c : cases) {
        try {
            // Called on the session directly, because run() would reduce the error to its number.
            session->execute(QString::fromUtf8(c.tsql));
            // Reached only when the statement went through. Without it, a constraint that is not
            // enforced would pass unnoticed, since the comparison stands in the handler.
            ADD_FAILURE() << "no error: " << c.tsql;
        } catch (const ServerError &e) {
            EXPECT_EQ(e.message().toStdString(), c.message) << c.tsql;
        }
    }
    // An unnamed constraint gets a generated name in SQL Server's form (table and column cut to
    // 9 and 5 characters), the same every time.
    QString first;
    // The row has Minimo -1, which breaks only the unnamed constraint: -1 is still not above
    // Cantidad, which is 1. Being refused, it leaves the table as it was, so the second round
    // meets the same conditions.
    for (int round = 0; round < 2; ++round) {
        try {
            session->execute(QStringLiteral("INSERT INTO STOCK VALUES ('Z', 1, -1)"));
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.number(), 547);
            // STOCK has five characters and is kept whole, while Minimo is cut to Minim. Only this
            // beginning of the name is spelled out; what follows it is left open and merely has to
            // repeat.
            EXPECT_TRUE(e.message().contains(QLatin1String("constraint \"CK__STOCK__Minim__"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QLatin1String("column 'Minimo'."))) << e.message().toStdString();
            // The first message is kept and the second compared with it in full, so a name
            // generated anew for each error would fail here.
            if (round == 0)
                first = e.message();
            else
                EXPECT_EQ(e.message(), first);
        }
    }
}

// Looks at values and column descriptions before they become text, since the text of a row hides
// its types: 1 reads the same as integer, double or string.
TEST_P(TsqlConformance, ResultValuesHaveTheColumnTypes)
{
    // One row with each kind of value: plain columns, a date moved by a number, a cast and a
    // function. Client 1 is used because none of its columns is null, so every value has a type to
    // look at.
    const ResultSet rs = session->query(QStringLiteral(
        "SELECT Codigo, Nombre, Saldo, Alta, Alta + 1, CAST(Saldo AS INT), GETDATE() FROM CLIENTE WHERE Codigo = 1"));
    // An assertion, because the next line takes the first row and an empty result would have none.
    ASSERT_EQ(rs.rows.size(), 1);
    const QList<Variant> &r = rs.rows.first();
    EXPECT_EQ(r[0].type(), VarType::Integer);
    EXPECT_EQ(r[1].type(), VarType::String);
    // The column is DECIMAL(12,2) and this value, 100.50, arrives as a double. The double does not
    // carry the two decimals, so the scale has to travel in the column's description.
    EXPECT_EQ(r[2].type(), VarType::Double);
    EXPECT_EQ(rs.columns[2].scale, 2);
    EXPECT_EQ(r[3].type(), VarType::Date);
    // A date plus a number of days is still a date. Were it handed over as a number, clients would
    // get a day count here.
    EXPECT_EQ(r[4].type(), VarType::Date);
    EXPECT_EQ(r[5].type(), VarType::Integer);
    EXPECT_EQ(r[6].type(), VarType::Date);
    EXPECT_EQ(rs.columns[0].name, "Codigo");
    // The column's origin is followed back to its table, and with it whether it belongs to the
    // primary key. CLIENTE has Codigo as its only key column, so Nombre must say no.
    EXPECT_EQ(rs.columns[0].baseTable, "CLIENTE");
    EXPECT_TRUE(rs.columns[0].isKey);
    EXPECT_FALSE(rs.columns[1].isKey);
    // The declared length of VARCHAR(40), not the length of the value, which is 4 characters here.
    EXPECT_EQ(rs.columns[1].size, 40);
}

// Checks both the digits and the type they are reported with. The type of a result follows SQL
// Server's rules for its operands: 7 / 2.0 takes the integer as decimal(10,0) and the literal as
// decimal(2,1), so the scale is the larger of 6 and 0 + 2 + 1, that is 6, and the precision is 10
// - 0 + 1 + 6 = 17. 100.0 / 3 gives scale 1 + 10 + 1 = 12 and precision 4 - 1 + 0 + 12 = 15.
TEST_P(TsqlConformance, DecimalsAreExact)
{
    // Amounts such as 0.1, 0.2 and 0.3 have no exact binary form, so an engine that computed in
    // floating point would miss some of the equalities below. The NUMERIC column has no precision
    // and so keeps no decimals: 2.5 is stored as 3 and -2.5 as -3, rounded away from zero.
    session->execute(QStringLiteral(
        "CREATE TABLE IMPORTES (Id INT NOT NULL PRIMARY KEY, Importe DECIMAL(28,8) NULL, Cambio DECIMAL(28,12) NULL, "
        "  Pequeno DECIMAL(10,2) NULL, Precio MONEY NULL, Entero NUMERIC NULL)\n"
        "INSERT INTO IMPORTES VALUES (1, 0.1, 1.123456789012, 1.00, 1.5, 2.5), (2, 0.2, 0.5, 2.00, 2.25, -2.5), "
        "  (3, 0.3, NULL, 2.00, 0.1, NULL)"));
    // Statement → rows, and the type of the first result column as SQL Server reports it.
    const struct { const char *tsql; const char *rows; const char *type; } cases[] = {
        {"SELECT CASE WHEN CAST(0.1 AS DECIMAL(10,2)) + CAST(0.2 AS DECIMAL(10,2)) = CAST(0.3 AS DECIMAL(10,2)) "
         "THEN 1 ELSE 0 END", "1", "int"},
        {"SELECT 0.1 + 0.2", "0.3", "decimal(2,1)"},
        {"SELECT 7 / 2.0", "3.5", "decimal(17,6)"},
        {"SELECT 2.0 / 3", "0.666666666666", "decimal(13,12)"},
        {"SELECT 2 / 3.0", "0.666666", "decimal(17,6)"},
        {"SELECT 100.0 / 3", "33.333333333333", "decimal(15,12)"},
        {"SELECT CAST(2.5 AS DECIMAL(10,1)) * CAST(1.5 AS DECIMAL(10,1))", "3.75", "decimal(21,2)"},
        {"SELECT 10 % 3.5", "3", "decimal(2,1)"},
        {"SELECT Id FROM IMPORTES WHERE Importe * 3 = 0.3", "1", "int"},
        {"SELECT Id FROM IMPORTES WHERE Importe = 0.1 + 0.2", "3", "int"},
        {"SELECT Id FROM IMPORTES WHERE Importe IN (0.2, 0.30) ORDER BY Id", "2|3", "int"},
        {"SELECT Id FROM IMPORTES WHERE Importe BETWEEN 0.15 AND 0.25", "2", "int"},
        {"SELECT Id FROM IMPORTES WHERE Importe = '0.10'", "1", "int"},
        {"SELECT Id FROM IMPORTES WHERE Pequeno = Importe * 10 ORDER BY Id", "1|2", "int"},
        {"SELECT SUM(Importe) FROM IMPORTES", "0.6", "decimal(38,8)"},
        {"SELECT SUM(Precio) FROM IMPORTES", "3.85", "money"},
        {"SELECT AVG(Pequeno) FROM IMPORTES", "1.666666", "decimal(38,6)"},
        {"SELECT MAX(Cambio) FROM IMPORTES", "1.123456789012", "decimal(28,12)"},
        {"SELECT Entero FROM IMPORTES ORDER BY Id", "3|-3|NULL", "numeric(18,0)"},
        {"SELECT Importe * Cambio FROM IMPORTES WHERE Id = 1", "0.112346", "decimal(38,6)"},
        {"SELECT Precio * 3 FROM IMPORTES WHERE Id = 3", "0.3", "money"},
        {"SELECT CAST(10 AS MONEY) / 3", "3.3333", "money"},
        {"SELECT CAST(0.1 AS MONEY) + CAST(0.2 AS MONEY)", "0.3", "money"},
        {"SELECT CAST(CAST(1.56 AS MONEY) AS INT)", "2", "int"},
        {"SELECT CAST(CAST(1.56 AS DECIMAL(5,2)) AS INT)", "1", "int"},
        {"SELECT CAST(2.675 AS DECIMAL(10,2))", "2.68", "decimal(10,2)"},
        {"SELECT CAST(-2.5 AS DECIMAL(10,0))", "-3", "decimal(10,0)"},
        {"SELECT ROUND(CAST(2.675 AS DECIMAL(10,3)), 2)", "2.68", "decimal(10,3)"},
        {"SELECT ROUND(CAST(2.675 AS DECIMAL(10,3)), 2, 1)", "2.67", "decimal(10,3)"},
        {"SELECT FLOOR(CAST(-2.5 AS DECIMAL(10,1))), CEILING(CAST(-2.5 AS DECIMAL(10,1)))", "-3,-2", "decimal(10,0)"},
        {"SELECT ABS(CAST(-2.5 AS DECIMAL(10,1)))", "2.5", "decimal(10,1)"},
        {"SELECT CASE WHEN 1 = 1 THEN 1 ELSE 2.5 END", "1", "decimal(11,1)"},
        {"SELECT COALESCE(NULL, 2, 1.25)", "2", "decimal(12,2)"},
        {"SELECT ISNULL(Cambio, 0) FROM IMPORTES WHERE Id = 3", "0", "decimal(28,12)"},
        {"SELECT 0.5 UNION ALL SELECT 1.25", "0.5|1.25", "decimal(3,2)"},
        {"SELECT col FROM (SELECT CAST(1.5 AS decimal(18,2)) AS col UNION ALL SELECT CAST(99999.99 AS decimal(7,2))) d "
         "ORDER BY col", "1.5|99999.99", "decimal(18,2)"},
        {"SELECT CAST(1.5 AS decimal(7,2)) UNION SELECT CAST(2 AS decimal(18,0)) EXCEPT SELECT CAST(3 AS decimal(5,3)) "
         "ORDER BY 1", "1.5|2", "decimal(21,3)"},
        {"SELECT CAST(2 AS decimal(7,2)) INTERSECT SELECT CAST(2 AS decimal(18,1))", "2", "decimal(19,2)"},
        {"SELECT CAST(9999999999999999 AS decimal(16,0)) UNION ALL SELECT CAST(-1.25 AS decimal(7,2)) ORDER BY 1",
         "-1.25|9999999999999999", "decimal(18,2)"},
        // … whose values are held to 18 digits: 999999999999999999 at two decimals is 20
        {"SELECT CAST(999999999999999999 AS decimal(18,0)) UNION ALL SELECT CAST(1.5 AS decimal(7,2))", "ERR 8115", ""},
        {"SELECT (SELECT CAST(1.5 AS decimal(7,2))) UNION ALL (SELECT Pequeno FROM IMPORTES WHERE Id = 1)", "1.5|1",
         "decimal(10,2)"},
        {"SELECT CASE WHEN Id = 1 THEN Pequeno ELSE Importe END FROM IMPORTES ORDER BY Id", "1|0.2|0.3", "decimal(28,8)"},
        {"SELECT COALESCE(CAST(NULL AS decimal(7,2)), CAST(12.5 AS decimal(18,1)))", "12.5", "decimal(19,2)"},
        {"SELECT ISNULL(CAST(NULL AS decimal(7,2)), CAST(12.5 AS decimal(18,1)))", "12.5", "decimal(7,2)"},
        {"SELECT CONVERT(VARCHAR(20), CAST(12.5 AS DECIMAL(10,2)))", "12.50", "varchar(20)"},
        {"SELECT CONVERT(VARCHAR(20), Importe) FROM IMPORTES WHERE Id = 2", "0.20000000", "varchar(20)"},
        {"SELECT 'Total: ' + CAST(Pequeno AS VARCHAR(10)) FROM IMPORTES WHERE Id = 1", "Total: 1.00", "varchar(17)"},
        {"SELECT LEN(Importe) FROM IMPORTES WHERE Id = 1", "10", "int"},
        {"SELECT CAST(123.45 AS DECIMAL(4,2))", "ERR 8115", ""},
        {"SELECT CAST('abc' AS DECIMAL(10,2))", "ERR 8114", ""},
        // A text branch converts when it is taken, as SQL Server evaluates it.
        {"SELECT CASE WHEN Id = 1 THEN Importe ELSE 'n/a' END FROM IMPORTES WHERE Id = 1", "0.1", "decimal(28,8)"},
        {"SELECT CASE WHEN Id = 1 THEN Importe ELSE 'n/a' END FROM IMPORTES WHERE Id = 2", "ERR 8114", ""},
        {"SELECT 1.0 / 0", "ERR 8134", ""},
        {"SELECT CAST(CAST(999.99 AS DECIMAL(5,2)) AS DECIMAL(4,2))", "ERR 8115", ""},
    };
    // The cases read and do not write, so the three rows stay as inserted until the statements
    // after the loop.
    for (const auto &c : cases) {
        // Adds the statement to each failure reported inside this pass of the loop, so the
        // expectations need not repeat it.
        SCOPED_TRACE(c.tsql);
        try {
            const ExecResult r = session->execute(QString::fromUtf8(c.tsql));
            // Guards the calls to last() below, which need at least one result set. As an
            // assertion it ends the whole test and not just this case.
            ASSERT_FALSE(r.resultSets.isEmpty());
            EXPECT_EQ(rowsText(r.resultSets.last()).toStdString(), c.rows);
            // Only the first column's type is compared, though a case may return several. The
            // reference stays valid because `r` lives to the end of the block.
            const ColumnInfo &col = r.resultSets.last().columns.first();
            // Builds the type as it would be written in a declaration. Decimals get precision and
            // scale, texts get their length when one is known, and other types stay bare:
            // "decimal(17,6)", "varchar(20)", "money", "int".
            QString type = sqlTypeName(col.type);
            if (col.type == SqlType::Decimal || col.type == SqlType::Numeric)
                type += QStringLiteral("(%1,%2)").arg(col.precision).arg(col.scale);
            else if (isTextType(col.type) && col.size > 0)
                type += QStringLiteral("(%1)").arg(col.size);
            // Reached only when the statement gave rows. A case that expects an error leaves its
            // type empty, and if its statement went through after all, the comparison of the rows
            // with "ERR n" has failed already.
            EXPECT_EQ(type, QString::fromUtf8(c.type));
        } catch (const ServerError &e) {
            // An error is compared with the same field that otherwise holds the rows. An
            // unexpected error therefore shows up as a plain mismatch, with the server's message
            // beside it to tell why.
            EXPECT_EQ(QStringLiteral("ERR %1").arg(e.number()), QString::fromUtf8(c.rows)) << e.message().toStdString();
        }
    }
    // Values beyond a column's precision change nothing and say so as SQL Server does.
    EXPECT_EQ(run(QStringLiteral("INSERT INTO IMPORTES (Id, Pequeno) VALUES (9, 123456789012.5)")), "ERR 8115");
    // A DECIMAL(10,2) has room for eight digits before the point, and 1.00 times 100000000000
    // needs twelve. One row too large is enough to refuse the statement for all of them.
    EXPECT_EQ(run(QStringLiteral("UPDATE IMPORTES SET Pequeno = Pequeno * 100000000000")), "ERR 8115");
    // Proves that both refused statements left nothing: still three rows, and Pequeno still adds
    // up to 1 + 2 + 2 = 5.
    EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*), SUM(Pequeno) FROM IMPORTES")), "3,5");
    // That this statement fails is checked in the table of cases, which expects 8115 for it; here
    // only the wording of the error is looked at.
    try {
        session->execute(QStringLiteral("SELECT CAST(123.45 AS DECIMAL(4,2))"));
    } catch (const ServerError &e) {
        EXPECT_EQ(e.message().toStdString(), "Arithmetic overflow error converting numeric to data type numeric.");
    }
    // Variables keep their declared scale; money and decimals reach clients exactly.
    EXPECT_EQ(run(QStringLiteral("DECLARE @d DECIMAL(10,2) = 1.555 DECLARE @s DECIMAL(28,8) SET @s = 0.1 "
                                 "SET @s = @s + 0.2 SELECT @d, @s, CASE WHEN @s = 0.3 THEN 1 ELSE 0 END")),
              "1.56,0.3,1");
    const ResultSet rs = session->query(QStringLiteral("SELECT Precio, Importe FROM IMPORTES WHERE Id = 2"));
    EXPECT_EQ(rs.rows.first()[0].type(), VarType::Currency);
    // 2.25 is exact in binary, so a plain comparison is right here.
    EXPECT_EQ(rs.rows.first()[0].toCurrency(), 2.25);
    // Not a sum but the stored 0.2 itself, so it must give the very double that the literal 0.2
    // gives.
    EXPECT_EQ(rs.rows.first()[1].toDouble(), 0.2);
    // A value a double holds reaches the client as one (the trailing zeros of its scale are no
    // digits of it); a wider one as the exact decimal.
    const ResultSet anchos = session->query(QStringLiteral(
        "SELECT CAST(12345678.5 AS DECIMAL(28,8)), CAST(-9999999999999999.99 AS DECIMAL(18,2)), "
        "CAST(1234567.123456789 AS DECIMAL(28,9)), CAST(1234567890.1234567 AS DECIMAL(28,8))"));
    // debugText() shows the kind of the value next to its digits, which rowsText() does not, so
    // the four checks can tell a double from a decimal.
    const QList<Variant> &ancho = anchos.rows.first();
    // At scale 8 the value is written 12345678.50000000, sixteen digits, but only nine of them are
    // significant. Counting the zeros would wrongly make it a decimal.
    EXPECT_EQ(ancho[0].debugText(), QStringLiteral("Double(12345678.5)"));
    // Eighteen significant digits, more than a double keeps apart: near 10^16 its neighbours are a
    // whole unit or more from each other, so the .99 would be lost.
    EXPECT_EQ(ancho[1].debugText(), QStringLiteral("Decimal(-9999999999999999.99)"));
    EXPECT_EQ(ancho[2].debugText(), QStringLiteral("Decimal(1234567.123456789)"));
    // A value handed over as a decimal keeps its column's scale, here eight places, so the last
    // zero is printed although it was not written in the statement.
    EXPECT_EQ(ancho[3].debugText(), QStringLiteral("Decimal(1234567890.12345670)"));
    // Parameters meet decimals at the column's scale: 0.1 + 0.2 computed by a client is 0.3.
    QHash<QString, Variant> p;
    // Computed here on purpose: as doubles, 0.1 + 0.2 is 0.30000000000000004 and not equal to 0.3.
    // Rounded to the eight decimals of Importe it is 0.3 and finds row 3.
    p.insert(QStringLiteral("Valor"), Variant(0.1 + 0.2));
    EXPECT_EQ(run(QStringLiteral("SELECT Id FROM IMPORTES WHERE Importe = :Valor"), p), "3");
    // Here the same parameter is stored at two decimals. This changes row 3 and stands last, after
    // all the queries that rely on its first value.
    EXPECT_EQ(run(QStringLiteral("UPDATE IMPORTES SET Pequeno = :Valor WHERE Id = 3 SELECT Pequeno FROM IMPORTES WHERE Id = 3"), p),
              "0.3");
}

// A query made one group by HAVING names the column it may not read as its table is exposed.
TEST_P(TsqlConformance, UngroupedColumnsCarrySqlServerTexts)
{
    // One case for the select list and one for HAVING, each with its own number and wording. The
    // first names the column by its table because FROM gives no alias; the second has the alias p,
    // and the message must use that.
    const struct
    {
        const char *tsql;
        int number;
        const char *message;
    } cases[] = {
        {"SELECT Numero FROM PEDIDO HAVING MIN(Numero) < MAX(Numero)", 8120,
         "Column 'PEDIDO.Numero' is invalid in the select list because it is not contained in either an aggregate "
         "function or the GROUP BY clause."},
        {"SELECT 1 AS one FROM PEDIDO p HAVING p.Numero > 1", 8121,
         "Column 'p.Numero' is invalid in the HAVING clause because it is not contained in either an aggregate "
         "function or the GROUP BY clause."},
    };
    for (const auto &c : cases) {
        try {
            // Run on the session itself, since both the number and the message are needed and
            // run() gives only the number.
            session->execute(QString::fromUtf8(c.tsql));
            ADD_FAILURE() << "no error: " << c.tsql;
        } catch (const ServerError &e) {
            // Number and text are checked separately, so a failure shows whether the wrong rule
            // fired or only the wording differs.
            EXPECT_EQ(e.number(), c.number) << c.tsql;
            EXPECT_EQ(e.message().toStdString(), c.message) << c.tsql;
        }
    }
}

// Parameters are values and not pieces of the statement's text. That is what allows a date to
// arrive as a date, a LIKE pattern to keep its wildcard and an apostrophe to be stored as it is.
TEST_P(TsqlConformance, ParametersAreBoundByName)
{
    // The names are given without the colon that marks them in the statement.
    QHash<QString, Variant> p;
    p.insert(QStringLiteral("Desde"), Variant::fromDateTime(43845.0)); // 15/01/2020
    // The wildcard inside the value works as in a literal pattern: p% matches Peña and PENA, as
    // case is ignored. PENA dates from 31 December 2019, before the first parameter, so only
    // client 1 is left.
    p.insert(QStringLiteral("Nombre"), Variant(QStringLiteral("p%")));
    EXPECT_EQ(run(QStringLiteral("SELECT Codigo FROM CLIENTE WHERE Alta >= :Desde AND Nombre LIKE :Nombre"), p), "1");
    // A date parameter given as text is read in the session's date format.
    p.insert(QStringLiteral("Desde"), Variant(QStringLiteral("02/01/2020")));
    // Read month first, the text is 1 February 2020 and only client 2, from 20 February, is later.
    // Read day first it would be 2 January and client 1 would match as well, so the answer shows
    // which order was used. The hash still holds Nombre, which this statement does not mention: a
    // parameter without a place in the text is no error.
    EXPECT_EQ(run(QStringLiteral("SELECT Codigo FROM CLIENTE WHERE Alta >= :Desde"), p), "2");
    QHash<QString, Variant> v;
    v.insert(QStringLiteral("Codigo"), Variant(9));
    // The apostrophe is not doubled, as it would have to be in a literal. Put into the statement's
    // text as it stands, it would end the string early.
    v.insert(QStringLiteral("Nombre"), Variant(QStringLiteral("O'Brien")));
    // The answer is not looked at. If the INSERT failed, the next query would find no client 9 and
    // give an empty text.
    run(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (:Codigo, :Nombre)"), v);
    EXPECT_EQ(run(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = 9")), "O'Brien");
}

// A client may send any millisecond, while a datetime holds only steps of 1/300 s. The same
// rounding has to happen wherever the value enters: stored in a column, assigned to a variable or
// compared with a column.
TEST_P(TsqlConformance, DateTimesFromTheClientRoundAsDatetimeKeepsThem)
{
    // 15/01/2020 plus a time of day given to the millisecond.
    const auto at = [](int ms) { return Variant::fromDateTime(43845.0 + ms / 86400000.0); };
    // The numbers are milliseconds since midnight: 37800000 is 10:30. With 998 more the time is
    // 299.4 ticks past the second, which rounds to 299 and prints .997; 2 ms are 0.6 ticks and
    // round up to .003; 1 ms is 0.3 ticks and disappears. The first case is 1 ms before midnight,
    // rounds to a full second and so moves the date to the 16th.
    const struct { int ms; const char *stored; } cases[] = {
        {86399999, "2020-01-16 00:00:00.000"}, // 23:59:59.999
        {37800998, "2020-01-15 10:30:00.997"},
        {37800002, "2020-01-15 10:30:00.003"},
        {37800001, "2020-01-15 10:30:00.000"},
    };
    // Incremented before use, so the new clients are 11 to 14, clear of the four that are there
    // from the start and of each other.
    int codigo = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        QHash<QString, Variant> p;
        p.insert(QStringLiteral("Codigo"), Variant(++codigo));
        p.insert(QStringLiteral("Alta"), at(c.ms));
        // The row stays in the table for the following passes. That does no harm, as the four
        // cases round to four different moments.
        EXPECT_EQ(run(QStringLiteral("INSERT INTO CLIENTE (Codigo, Alta) VALUES (:Codigo, :Alta)"), p), "");
        // Reads the column back by key, without the parameter, so this shows what was stored.
        EXPECT_EQ(run(QStringLiteral("SELECT Alta FROM CLIENTE WHERE Codigo = %1").arg(codigo)), c.stored);
        // The same value through a variable instead of a column. The hash also holds Codigo, which
        // this batch does not use.
        EXPECT_EQ(run(QStringLiteral("DECLARE @d DATETIME SET @d = :Alta SELECT @d"), p), c.stored);
        // The stored value has been rounded, so the parameter has to be rounded before it is
        // compared. Taken as sent, .998 would not equal the stored .997 and the count would be 0.
        EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE Alta = :Alta"), p), "1");
    }
}

// Nested transactions are only counted. An inner COMMIT lowers the count and makes nothing final,
// and a ROLLBACK at any depth ends them all.
TEST_P(TsqlConformance, TransactionsNestAsSqlServerCountsThem)
{
    // Both spellings of BEGIN in one batch, and the count outlives the batch: it belongs to the
    // session.
    session->execute(QStringLiteral("BEGIN TRAN BEGIN TRANSACTION"));
    EXPECT_EQ(session->transactionCount(), 2);
    session->execute(QStringLiteral("INSERT INTO PEDIDO (Serie, Numero) VALUES ('T', 1)"));
    session->execute(QStringLiteral("COMMIT"));
    // One COMMIT for two BEGINs, so a transaction is still open and the row inserted above can
    // still be undone.
    EXPECT_EQ(session->transactionCount(), 1);
    // The session sees its own uncommitted row, and @@TRANCOUNT gives the statement the same
    // number as transactionCount() gives the test.
    EXPECT_EQ(run(QStringLiteral("SELECT @@TRANCOUNT, COUNT(*) FROM PEDIDO WHERE Serie = 'T'")), "1,1");
    // ROLLBACK undoes everything, whatever the nesting, and zeroes the count.
    session->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(session->transactionCount(), 0);
    // The row goes although a COMMIT followed its INSERT, because that COMMIT was the inner one.
    EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE Serie = 'T'")), "0");
    // The ROLLBACK closed both levels, so a COMMIT for the first BEGIN has nothing left to end.
    EXPECT_EQ(run(QStringLiteral("COMMIT TRAN")), "ERR 3902");

    // A failing statement is undone alone; the transaction stays open.
    session->execute(QStringLiteral("BEGIN TRAN INSERT INTO PEDIDO (Serie, Numero) VALUES ('T', 1)"));
    // The row ('T', 2) is fine in itself and comes first, but ('T', 1) is there already. The
    // statement fails as a whole and takes the good row with it.
    EXPECT_EQ(run(QStringLiteral("INSERT INTO PEDIDO (Serie, Numero) VALUES ('T', 2), ('T', 1)")), "ERR 2627");
    // An error in a statement must not end the transaction around it, or the row inserted at its
    // start would be lost as well.
    EXPECT_EQ(session->transactionCount(), 1);
    session->execute(QStringLiteral("COMMIT"));
    // Only the row from before the failing statement was committed; a 2 in the answer would mean
    // that half of that statement survived.
    EXPECT_EQ(run(QStringLiteral("SELECT Numero FROM PEDIDO WHERE Serie = 'T'")), "1");
}

TEST_P(TsqlConformance, AnotherSessionSeesOnlyCommittedWork)
{
    // A second session on the same server and database, local to the test, so it ends before
    // TearDown closes the server.
    Session other(m_server, QStringLiteral("PRUEBA"));
    // Each session has a number of its own, by which the server can tell the two apart.
    EXPECT_NE(other.spid(), session->spid());
    // The batch ends with its transaction still open, and the reads below depend on that.
    session->execute(QStringLiteral("BEGIN TRAN UPDATE CLIENTE SET Nombre = 'x' WHERE Codigo = 3"));
    // The other session gets the old value at once. A read that waited for the open transaction
    // would hang here for good, because the COMMIT comes later in this same thread.
    EXPECT_EQ(rowsText(other.query(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = 3"))), "zeta");
    session->execute(QStringLiteral("COMMIT"));
    // Only the COMMIT lies between the two reads, so it alone can account for the new value.
    EXPECT_EQ(rowsText(other.query(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = 3"))), "x");
}

// The text of the query stays the same while the table under it changes, so anything kept for that
// text has to be noticed as outdated. SELECT * shows it at once: the number of columns goes from 4
// to 5.
TEST_P(TsqlConformance, SchemaChangesReachCachedStatements)
{
    const QString q = QStringLiteral("SELECT * FROM LPEDIDO WHERE Linea = 1 ORDER BY Numero");
    // Run once before the change, so there is something kept that can become outdated.
    EXPECT_EQ(session->query(q).columns.size(), 4);
    session->execute(QStringLiteral("ALTER TABLE LPEDIDO ADD Nota VARCHAR(5) NULL"));
    // The list of columns behind the star has to be made again after the ALTER.
    EXPECT_EQ(session->query(q).columns.size(), 5);
    session->execute(QStringLiteral("DROP TABLE LPEDIDO"));
    // A dropped table must be reported as missing, even though the same text worked twice before.
    EXPECT_EQ(run(q), "ERR 208");
}

TEST_P(TsqlConformance, ATableMadeInARolledBackTransactionIsMadeAgainByTheNext)
{
    // The first transaction makes a table, reads it (its statement is kept) and makes another
    // table after it; the rollback takes both away.
    const QString q = QStringLiteral("SELECT Texto FROM NOTA WHERE Codigo = 1");
    session->execute(QStringLiteral("BEGIN TRAN CREATE TABLE NOTA (Codigo INT NOT NULL, Texto VARCHAR(10) NULL)"));
    // Empty because the table has no rows yet; a missing table would give "ERR 208" instead.
    EXPECT_EQ(run(q), "");
    // The table is made and the transaction undone in one batch, so at the ROLLBACK the schema is
    // a step further than when the query was last run.
    session->execute(QStringLiteral("CREATE TABLE OTRA (Codigo INT NULL) ROLLBACK"));
    EXPECT_EQ(run(q), "ERR 208");
    // The next one reads it in vain, makes it again and reads it: the same statement serves.
    session->execute(QStringLiteral("BEGIN TRAN"));
    // A failure inside the open transaction: it must neither end the transaction nor keep the
    // statement from working once the table is there.
    EXPECT_EQ(run(q), "ERR 208");
    session->execute(QStringLiteral("CREATE TABLE NOTA (Codigo INT NOT NULL, Texto VARCHAR(10) NULL) "
                                    "INSERT INTO NOTA VALUES (1, 'uno')"));
    // Asked twice, because the first run after the table is made may prepare the statement anew
    // and the second can use what was kept.
    EXPECT_EQ(run(q), "uno");
    EXPECT_EQ(run(q), "uno");
    // Still one level open, although a statement failed within it.
    EXPECT_EQ(session->transactionCount(), 1);
    EXPECT_EQ(run(QStringLiteral("COMMIT TRAN")), "");
    // After the COMMIT the table is there for good, so the same text still finds its row outside
    // the transaction.
    EXPECT_EQ(run(q), "uno");
}

// Damages correct statements at random and asks for just one thing: rows or a ServerError. Any
// other exception leaves the loop and fails the test, and a crash ends the run. Which of the two
// answers a text gets does not matter and is not checked.
TEST_P(TsqlConformance, AnyTextGivesRowsOrAServerError)
{
    // Four statements of different kinds, with subqueries, joins, grouping, variables and a loop,
    // so that the damage reaches different parts of the parser and translator. They have to stay
    // plain ASCII, as they are read as Latin-1 below.
    const char *const bases[] = {
        "SELECT TOP 2 c.Nombre, COUNT(p.Numero) FROM CLIENTE c LEFT JOIN PEDIDO p ON p.Cliente = c.Codigo "
        "WHERE c.Alta > '01/01/2019' GROUP BY c.Nombre HAVING COUNT(*) >= 0 ORDER BY 2 DESC",
        "UPDATE p SET Importe = (SELECT TOP 1 Saldo FROM CLIENTE ORDER BY Saldo DESC) FROM PEDIDO p "
        "JOIN CLIENTE c ON c.Codigo = p.Cliente WHERE p.Fecha + 1 < GETDATE()",
        "DECLARE @n INT SET @n = 1 WHILE @n < 3 BEGIN SET @n = @n + 1 END IF @n = 3 SELECT LEFT(Nombre, @n) FROM CLIENTE",
        "INSERT INTO LPEDIDO (Serie, Numero, Linea) SELECT Serie, Numero, 9 FROM PEDIDO WHERE Serie = 'A'",
    };
    // Mostly characters with a meaning of their own in T-SQL: brackets, quotes, separators,
    // operators and the marks of variables and parameters. N can turn a string into a national
    // one, 0 joins or starts a number, and a blank splits a word.
    const QString noise = QStringLiteral("()',;.*=+-[]@:N0 ");
    // A fixed start, so each run makes the same series of texts and a failure can be repeated.
    // Adding a base or changing the rounds shifts every text that comes after it.
    quint32 seed = 99;
    // Counts the texts that ran through, for the check at the end.
    int ran = 0;
    for (const char *base : bases) {
        const QString text = QString::fromLatin1(base);
        // 120 damaged versions of each of the four bases, 480 texts in all.
        for (int round = 0; round < 120; ++round) {
            // Starts again from the undamaged text, so damage does not add up over the rounds. At
            // most two characters differ, which leaves most of the statement readable and gets
            // past the first token.
            QString m = text;
            for (int k = 0; k < 2; ++k) {
                // A small generator of the form x * a + c. It relies on the unsigned type, whose
                // overflow wraps around at 2^32; a signed one would make the overflow undefined.
                // From 99 the first step gives 1178692198.
                seed = seed * 1664525u + 1013904223u;
                // The remainder is taken while the number is still unsigned and only then
                // converted, so the position is never negative and lies within the text. This
                // needs a text that is not empty.
                const int at = int(seed % quint32(m.size()));
                // A second step, so that position and character come from different states of the
                // generator.
                seed = seed * 1664525u + 1013904223u;
                // Replaces a character and inserts none, so the length stays the same. The second
                // pass may hit the same place, or write the character that was there already.
                m[at] = noise.at(int(seed % quint32(noise.size())));
            }
            try {
                // Straight to the session, with the result thrown away. Texts that run may change
                // rows, and the following ones meet the tables as they were left; since nothing is
                // expected of the rows, this does not matter.
                session->execute(m);
                ++ran;
            } catch (const ServerError &) {
            }
            // Texts must not run inside a transaction that an earlier one left open. One ROLLBACK
            // is enough, whatever the depth.
            if (session->transactionCount() > 0)
                session->execute(QStringLiteral("ROLLBACK"));
        }
    }
    // If each damaged text were refused, the loop would exercise little more than the error paths.
    // At least one has to run through.
    EXPECT_GT(ran, 0);
}

// A procedure here is a C++ function entered in a registry under a name, and a batch reaches it
// like a stored procedure. The test checks how it is called, how its arguments arrive and that its
// result sets come back in order.
TEST_P(TsqlConformance, ProceduresFromTheRegistry)
{
    Procedure echo;
    // Registered without the schema. The calls below use it with and without "dbo.", and both must
    // find it.
    echo.name = QStringLiteral("spPrueba_Eco");
    // Gets the session of the caller, and so its database and open transaction, and the arguments
    // as values already worked out: for @x it receives 5 and not the name.
    echo.call = [](Session &s, const QList<Variant> &args) {
        ExecResult r;
        ResultSet rs;
        ColumnInfo c;
        c.name = QStringLiteral("Valor");
        rs.columns << c;
        // One row for each argument, in the order given, so the rows show both the values and
        // their sequence.
        for (const Variant &a : args)
            rs.rows.append({a});
        // A procedure may run T-SQL on the caller's session.
        r.resultSets << rs << s.query(QStringLiteral("SELECT COUNT(*) FROM PEDIDO"));
        return r;
    };
    // The registry is one object for the whole process, so the entry stays after the test. The
    // test runs once per engine and so adds the same name again the next time.
    ServerObjects::instance().addProcedure(echo);
    // A procedure at the start of a batch may be called without EXEC. Its arguments are separated
    // by commas and may be of different types.
    ExecResult r = session->execute(QStringLiteral("dbo.spPrueba_Eco 7, 'a'"));
    // The lines after this one index both result sets, so their number is asserted first.
    ASSERT_EQ(r.resultSets.size(), 2);
    EXPECT_EQ(rowsText(r.resultSets[0]), "7|a");
    // The second set comes from the query that the procedure ran on the session it was given: the
    // four orders of PRUEBA.
    EXPECT_EQ(rowsText(r.resultSets[1]), "4");
    QHash<QString, Variant> p;
    // The name has no colon here; the statement writes :Pedido as the argument.
    p.insert(QStringLiteral("Pedido"), Variant(123));
    r = session->execute(QStringLiteral("EXEC dbo.spPrueba_Eco :Pedido"), p);
    EXPECT_EQ(rowsText(r.resultSets[0]), "123");
    // The variable is set in the same batch, as it would not outlive it. This is also the call
    // with the long EXECUTE and without a schema.
    r = session->execute(QStringLiteral("DECLARE @x INT SET @x = 5 EXECUTE spPrueba_Eco @x"));
    EXPECT_EQ(rowsText(r.resultSets[0]), "5");
}

TEST_P(TsqlConformance, BackupAndRestoreStatements)
{
    // In the fixture's temporary folder, so the file goes away with it. The path is placed between
    // quotes in the statements, so it must not contain an apostrophe.
    const QString file = m_files.filePath(QStringLiteral("prueba.bak"));
    session->execute(QStringLiteral("BACKUP DATABASE PRUEBA TO DISK = '%1' WITH INIT").arg(file));
    // Reads the backup's list of files without restoring anything. What the rows hold is not
    // checked, only that the file can be read and names at least one.
    EXPECT_FALSE(session->query(QStringLiteral("RESTORE FILELISTONLY FROM DISK = '%1'").arg(file)).rows.isEmpty());
    // Restored under another name, so PRUEBA stays as it is and the copy stands beside it. REPLACE
    // and MOVE are written as scripts for SQL Server write them and have to be accepted.
    session->execute(QStringLiteral("RESTORE DATABASE COPIA FROM DISK = '%1' WITH REPLACE, MOVE 'PRUEBA' TO 'x.mdf'").arg(file));
    // Nothing but the restore puts rows in COPIA, so the four orders can only have come from the
    // file.
    EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*) FROM COPIA..PEDIDO")), "4");
}


// A chain such as a OR b OR c is read as operators nested in one another, so its depth grows with
// its length. The answers place the bound: 250 alternatives have to run and 5000 terms have to be
// refused with an error.
TEST_P(TsqlConformance, LongOperatorChainsRunOrAnswerNestedTooDeeply)
{
    // A filter of a few hundred alternatives, as a multi-selection builds, runs.
    QStringList terms;
    // The codes run through 0 to 4 again and again. 0 matches no client and 1 to 4 match one each,
    // so all four clients are counted, each once however often its code is repeated.
    for (int i = 0; i < 250; ++i)
        terms << QStringLiteral("Codigo = %1").arg(i % 5);
    EXPECT_EQ(run("SELECT COUNT(*) FROM CLIENTE WHERE " + terms.join(" OR ")), "4");
    // Two hundred ones with 199 plus signs between them; the sum shows that none was lost.
    QStringList ones(200, QStringLiteral("1"));
    EXPECT_EQ(run("SELECT " + ones.join(" + ")), "200");

    // Chains longer than the nesting bound are SQL Server's error 191, never a crash.
    QStringList many(5000, QStringLiteral("1"));
    // The refusal has to be an error like any other, so the session is still usable for the next
    // statement.
    EXPECT_EQ(run("SELECT " + many.join(" + ")), "ERR 191");
    QStringList ors;
    for (int i = 0; i < 5000; ++i)
        ors << QStringLiteral("Codigo = 1");
    // The same bound for logical operators. The terms are all equal, so it is the length of the
    // chain that is refused and not its meaning.
    EXPECT_EQ(run("SELECT Codigo FROM CLIENTE WHERE " + ors.join(" OR ")), "ERR 191");
}

// The statements of the consultations of requests and offers: a manufacturing-order reference
// cut into the order's integer columns, a parenthesised join, and every column of the line
// beside header columns of the same names.
TEST_P(TsqlConformance, ConsultationStatements)
{
    // References such as OF:12/3 name an order and a sequence. In LINEA some are padded with zeros
    // and one names an order that does not exist. ESCRITA holds the badly written ones: letters,
    // no slash, two slashes, a number of eleven digits, nothing before the slash, nothing after
    // it. The answers of run() are not looked at here; if a table failed to be made, the queries
    // below would answer with errors.
    run(QStringLiteral(
        "CREATE TABLE OORD (NumeroOrden INT NOT NULL, NumeroSecuencia INT NOT NULL, CodigoComponente VARCHAR(30) NULL, "
        "  CONSTRAINT OORD_Clave1 PRIMARY KEY (NumeroOrden, NumeroSecuencia))\n"
        "CREATE TABLE CABE (Numero INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, Referencia VARCHAR(40) NULL, "
        "  FechaValidez DATETIME NULL)\n"
        "CREATE TABLE LINEA (Numero INT NOT NULL, Linea SMALLINT NOT NULL, CodigoArticulo VARCHAR(30) NULL, "
        "  CodigoProveedor INT NULL, Referencia VARCHAR(20) NULL, CONSTRAINT LINEA_Clave1 PRIMARY KEY (Numero, Linea))\n"
        "INSERT INTO OORD VALUES (12, 3, 'COMP-A'), (12, 30, 'COMP-B')\n"
        "INSERT INTO CABE VALUES (1, 7, 'CAB-1', NULL), (2, 8, 'CAB-2', '03/01/2025')\n"
        "INSERT INTO LINEA VALUES (1, 1, 'TOR-10', 70, 'LIN'), (1, 2, 'OF:12/3', 70, 'LIN'), (1, 3, 'OF:0012/030', 70, NULL), "
        "  (1, 4, 'OF:99/1', 70, NULL), (2, 1, 'TOR-20', 80, 'OTRA')\n"
        "CREATE TABLE ESCRITA (Linea SMALLINT NOT NULL PRIMARY KEY, CodigoArticulo VARCHAR(30) NULL)\n"
        "INSERT INTO ESCRITA VALUES (1, 'OF:12/3'), (2, 'OF:AB/C'), (3, 'OF:12'), (4, 'OF:1/2/3'), (5, 'OF:0012/030'), "
        "  (6, 'TOR-10'), (7, 'OF:99999999999/1'), (8, 'OF:/3'), (9, 'OF:12/')"));
    // Cuts the reference at its slash. In OF:12/3 the slash is at 6, so SUBSTRING takes 6 - 4 = 2
    // characters from the fourth, "12", and RIGHT takes 7 - 6 = 1, "3". In OF:0012/030 it is at 8
    // and gives "0012" and "030", which as integers are 12 and 30. The long runs of blanks belong
    // to the statement as it is sent and are kept.
    const QString articulo2 = QStringLiteral(
        "CASE WHEN LEFT(L.CodigoArticulo, 3) = 'OF:' THEN       (SELECT CodigoComponente FROM OORD        "
        "WHERE NumeroOrden = SUBSTRING(L.CodigoArticulo, 4, CHARINDEX('/', L.CodigoArticulo) - 4)          AND "
        "NumeroSecuencia = RIGHT(L.CodigoArticulo, LEN(L.CodigoArticulo) - CHARINDEX('/', L.CodigoArticulo)))       ELSE "
        "L.CodigoArticulo END");
    // The mark %1 stands for the expression above. Where it gives NULL, as for OF:99/1, the
    // reference is well written but no such order exists, so the subquery finds no row. In the
    // count, all four lines of document 1 qualify: three begin with OF: and one is exactly TOR-10.
    const ConformanceCase cases[] = {
        // the text cut from the code is converted to the integer column's type: "0012" is 12
        {"SELECT L.Linea, %1 CodigoArticulo2 FROM LINEA L WHERE L.Numero = 1 ORDER BY L.Linea",
         "1,TOR-10|2,COMP-A|3,COMP-B|4,NULL"},
        // a join between parentheses
        {"SELECT L.Linea, O.Referencia FROM (CABE O JOIN LINEA L ON O.Numero = L.Numero) WHERE O.CodigoProveedor = 8",
         "1,CAB-2"},
        {"SELECT COUNT(*) FROM (CABE O JOIN LINEA L ON O.Numero = L.Numero) WHERE (L.CodigoArticulo LIKE 'OF:%' OR "
         "(L.CodigoArticulo >= 'TOR-10' AND L.CodigoArticulo <= 'TOR-10')) AND O.FechaValidez IS NULL",
         "4"},
        // the line's columns come first, the header's columns of the same names after them
        {"SELECT L.*, O.CodigoProveedor, O.Referencia FROM (CABE O JOIN LINEA L ON O.Numero = L.Numero) WHERE L.Numero = 2",
         "2,1,TOR-20,80,OTRA,8,CAB-2"},
        {"SELECT L.*, %1 CodigoArticulo2 , O.FechaValidez FROM (CABE O JOIN LINEA L ON O.Numero = L.Numero) "
         "WHERE L.Numero = 1 AND L.Linea = 2 ORDER BY L.Linea",
         "1,2,OF:12/3,70,LIN,COMP-A,NULL"},
    };
    // Uses replace() and not arg(): it touches only the two characters %1 and leaves the % of the
    // LIKE patterns alone, and a case without the mark goes through unchanged.
    for (const ConformanceCase &c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.tsql).replace(QStringLiteral("%1"), articulo2)).toStdString(), c.expected)
            << c.tsql;
    // The purchase-order lines' form guards the look-up: a reference whose order or sequence is
    // not a number of up to nine digits gives no component instead of a conversion error.
    EXPECT_EQ(run(QStringLiteral(
                      "SELECT L.Linea, CASE WHEN LEFT(L.CodigoArticulo, 3) = 'OF:' AND PATINDEX('%[^0-9/]%', "
                      "SUBSTRING(L.CodigoArticulo, 4, 30)) = 0 AND PATINDEX('%/%/%', L.CodigoArticulo) = 0 AND CHARINDEX('/', "
                      "L.CodigoArticulo) BETWEEN 5 AND 13 AND LEN(L.CodigoArticulo) - CHARINDEX('/', L.CodigoArticulo) BETWEEN "
                      "1 AND 9 THEN (SELECT CodigoComponente FROM OORD WHERE NumeroOrden = SUBSTRING(L.CodigoArticulo, 4, "
                      "CHARINDEX('/', L.CodigoArticulo) - 4) AND NumeroSecuencia = RIGHT(L.CodigoArticulo, LEN(L.CodigoArticulo) "
                      "- CHARINDEX('/', L.CodigoArticulo))) WHEN LEFT(L.CodigoArticulo, 3) = 'OF:' THEN NULL ELSE "
                      "L.CodigoArticulo END CodigoArticulo2 FROM ESCRITA L ORDER BY L.Linea"))
                  .toStdString(),
              "1,COMP-A|2,NULL|3,NULL|4,NULL|5,COMP-B|6,TOR-10|7,NULL|8,NULL|9,NULL");
    // Run once more through the session to look at the names of the columns, which the text of the
    // rows does not contain.
    const ExecResult r = session->execute(
        QStringLiteral("SELECT L.*, O.CodigoProveedor FROM (CABE O JOIN LINEA L ON O.Numero = L.Numero) WHERE L.Numero = 2"));
    // Exactly one result set, so that first() below is the one meant.
    ASSERT_EQ(r.resultSets.size(), 1);
    QStringList nombres;
    for (const ColumnInfo &c : r.resultSets.first().columns) nombres << c.name;
    // Both columns called CodigoProveedor keep their name and place, the line's in fourth position
    // and the header's last. A client that looks a column up by name thus meets the line's first,
    // so neither renaming nor reordering is allowed.
    EXPECT_EQ(nombres, (QStringList{"Numero", "Linea", "CodigoArticulo", "CodigoProveedor", "Referencia", "CodigoProveedor"}));
}

// The customer-offer consultations: a chain of revisions counted by a subquery and completed
// by a UNION, and lines joined to their reasons by an outer join inside the parentheses,
// restricted to a list of states and of reason codes.
TEST_P(TsqlConformance, CustomerOfferConsultationStatements)
{
    run(QStringLiteral(
        "CREATE TABLE OFE (NumeroOferta INT NOT NULL PRIMARY KEY, NumeroOfertaOrigen INT NULL)\n"
        "CREATE TABLE LOFE (NumeroOferta INT NOT NULL, Linea SMALLINT NOT NULL, Estado VARCHAR(10) NULL, Precio FLOAT NULL, "
        "  CodigoMotivoDenegacion SMALLINT NULL, CONSTRAINT LOFE_Clave1 PRIMARY KEY (NumeroOferta, Linea))\n"
        "CREATE TABLE MOTI (Codigo SMALLINT NOT NULL PRIMARY KEY, Descripcion VARCHAR(40) NULL)\n"
        "CREATE TABLE LPED (Numero INT NOT NULL, Cantidad FLOAT NULL, NumeroOferta INT NULL, LineaOferta SMALLINT NULL)\n"
        "INSERT INTO OFE VALUES (40, 0), (41, 40), (42, 40), (43, 0)\n"
        "INSERT INTO LOFE VALUES (40, 1, 'Denegada', 2, 1), (40, 2, 'Denegada', 2, 2), (40, 3, 'Ofertada', 2, 0), "
        "  (40, 4, 'Ofertada', 2, NULL)\n"
        "INSERT INTO MOTI VALUES (1, 'Precio'), (2, 'Plazo')\n"
        "INSERT INTO LPED VALUES (7, 3, 40, 3), (8, 1, 40, 3)"));
    const ConformanceCase cases[] = {
        {"SELECT O.NumeroOferta, (SELECT COUNT(NumeroOferta) FROM OFE WHERE NumeroOfertaOrigen = O.NumeroOferta) AS Revisiones "
         "FROM OFE O WHERE NumeroOferta >= 40 AND NumeroOferta <= 40 UNION SELECT O.NumeroOferta, 0 AS Revisiones FROM OFE O "
         "WHERE NumeroOfertaOrigen = 40 ORDER BY 1",
         "40,2|41,0|42,0"},
        {"SELECT L.Linea, M.Descripcion AS DescripcionDen, (SELECT SUM(Cantidad) FROM LPED WHERE NumeroOferta = L.NumeroOferta "
         "AND LineaOferta = L.Linea) * L.Precio AS ImporteAceptado FROM (OFE O JOIN LOFE L ON O.NumeroOferta = L.NumeroOferta "
         "LEFT OUTER JOIN MOTI M ON L.CodigoMotivoDenegacion = M.Codigo) WHERE O.NumeroOferta >= 0 AND Estado IN "
         "('Ofertada','Denegada') AND (L.CodigoMotivoDenegacion IN (1,0)) ORDER BY L.Linea",
         "1,Precio,NULL|3,NULL,8"},
    };
    // Both queries only read, so their order does not matter. The second depends on the JOIN
    // inside the parentheses being complete before WHERE looks at the reason code.
    for (const ConformanceCase &c : cases) EXPECT_EQ(run(QString::fromUtf8(c.tsql)).toStdString(), c.expected) << c.tsql;
}

// What the irregularity searches send: a header written from constants, a value of its lines
// and the moment of the run, or from the party's row; deletions by a key that a subquery gives
// (none when it gives no row); the columns a table has; the lines whose article carries none of
// the special prefixes.
TEST_F(TsqlConformanceTable, HeaderRebuildsAndRepairs)
{
    // Batch, its answer, a query run afterwards in the same session and that query's answer, in
    // this order; all four must be given.
    struct Change
    {
        const char *batch;
        const char *result;
        const char *check;
        const char *expected;
    };
    // A subquery that finds no row gives NULL, and nothing equals NULL: the DELETE keyed by the
    // missing order 'Z' removes none of the three lines, while the one keyed by order A/2 removes
    // its single line. An INSERT from a client that does not exist adds no row and is no error.
    // The earliest order of client 1 is from 10 January, which is the date the rebuilt header
    // gets.
    const Change cases[] = {
        {"INSERT INTO PEDIDO (Serie, Numero, Cliente, Fecha)   SELECT 'C', 7, 1, (SELECT MIN(Fecha) FROM PEDIDO WHERE Cliente = 1)",
         "", "SELECT Cliente, Fecha FROM PEDIDO WHERE Serie = 'C'", "1,2020-01-10 00:00:00.000"},
        {"INSERT INTO PEDIDO (Serie, Numero, Fecha, Cliente)   SELECT 'D', 1, GETDATE(), Codigo     FROM CLIENTE     WHERE Codigo = 2",
         "", "SELECT Cliente, DATEDIFF(dd, Fecha, GETDATE()) FROM PEDIDO WHERE Serie = 'D'", "2,0"},
        {"INSERT INTO PEDIDO (Serie, Numero, Fecha, Cliente)   SELECT 'D', 1, GETDATE(), Codigo     FROM CLIENTE     WHERE Codigo = 9",
         "", "SELECT COUNT(*) FROM PEDIDO", "4"},
        {"DELETE FROM LPEDIDO   WHERE Numero = (SELECT Numero                     FROM PEDIDO                     WHERE Serie = 'A'"
         "                      AND Numero = 2)",
         "", "SELECT Serie, Numero, Linea FROM LPEDIDO ORDER BY 1, 2, 3", "A,1,1|A,1,2"},
        {"DELETE FROM LPEDIDO   WHERE Linea = (SELECT Numero FROM PEDIDO WHERE Serie = 'Z')", "", "SELECT COUNT(*) FROM LPEDIDO",
         "3"},
        {"SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'PEDIDO'", "5",
         "SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'NOEXISTE'", "0"},
        {"INSERT LPEDIDO VALUES ('A', 2, 2, 'OF:12'), ('A', 2, 3, NULL)", "",
         "SELECT Linea FROM LPEDIDO WHERE ISNULL(Articulo, '') <> ''    AND SUBSTRING(Articulo, 1, 3) <> 'OF:'"
         "    AND SUBSTRING(Articulo, 1, 3) <> 'UE:' ORDER BY Numero, Linea",
         "1|2|1"},
    };
    // New databases for each case, since almost all of them insert or delete in the same two
    // tables and count what is left.
    for (const Change &c : cases)
        expectOnEveryEngine(c.batch, c.result, c.check, c.expected, true);
}

// What the warehouse's movement listings send: the movement numbers of the selection compared
// as quoted texts with the integer column, a literal followed by AND without a blank, the
// account's name by movement type from a correlated subquery inside CASE, and the movement's
// traceability from a server function in the select list.
TEST_F(TsqlConformanceTable, MovementListingStatements)
{
    makeOnEverySite("CREATE TABLE MOVIMTO (Numero INT NOT NULL PRIMARY KEY, CodigoArticulo VARCHAR(30) NULL, "
                    "  TipoMovimiento VARCHAR(3) NULL, CodigoCuenta INT NULL, NumeroDocumento INT NULL, "
                    "  LineaDocumento SMALLINT NULL)\n"
                    "CREATE TABLE PROVEEDR (Codigo INT NOT NULL PRIMARY KEY, Nombre VARCHAR(40) NULL)\n"
                    "CREATE TABLE ARTICULO (Codigo VARCHAR(30) NOT NULL PRIMARY KEY, Descripcion VARCHAR(40) NULL)\n"
                    "CREATE TABLE ENTRADA (NumeroRegistro INT NOT NULL PRIMARY KEY, NumeroAlbaran VARCHAR(20) NULL)\n"
                    "CREATE TABLE LENTRADA (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Destino VARCHAR(50) NULL, "
                    "  NumeroPedido INT NULL, LineaPedido SMALLINT NULL, CONSTRAINT LENTRADA_Clave1 PRIMARY KEY "
                    "  (NumeroRegistro, Linea))\n"
                    "CREATE TABLE ALBARAN (NumeroAlbaran INT NOT NULL PRIMARY KEY, Cambio FLOAT NULL)\n"
                    "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, Importe FLOAT NULL, "
                    "  NumeroFactura INT NULL, NumeroRegistro INT NULL, LineaRegistro SMALLINT NULL, "
                    "  CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (NumeroAlbaran, Linea))\n"
                    "INSERT INTO PROVEEDR VALUES (1, 'Forjas del Norte')\n"
                    "INSERT INTO ARTICULO VALUES ('TORNILLO', 'Tornillo M8')\n"
                    "INSERT INTO ENTRADA VALUES (4, 'A-7')\n"
                    "INSERT INTO LENTRADA VALUES (4, 1, NULL, 12, 3)\n"
                    "INSERT INTO ALBARAN VALUES (8, 1.2)\n"
                    "INSERT INTO LALBARAN VALUES (8, 1, 120, 55, 9, 2)\n"
                    "INSERT INTO MOVIMTO VALUES (9, 'TORNILLO', 'EI', 1, 0, 0), (57, 'TORNILLO', 'EC', 1, 4, 1), "
                    "  (58, NULL, 'SV', 1, 8, 1), (100, '', 'EI', 2, 0, 0)");
    // A quoted number compared with an integer column counts as a number, blanks around it
    // included: above '9' and below '100' are 57 and 58, and from ' 57 ' on there are three with
    // 100. The traceability follows the movement to its document: 57 finds order 12/3 and note
    // A-7, 58 finds invoice 55 and register 9/2. "N.Ped:12/3, N.Alb:A-7" has 10 + 2 + 9 = 21
    // characters. A trailing comma in an answer is the empty last column.
    const ConformanceCase cases[] = {
        // the listing's selection: numbers between quotes, the article range admitting NULL;
        // 100 lies above '57' as a number, though not as a text
        {"SELECT M.Numero, A.Descripcion as DescripcionArticulo, C.Nombre as NombreCliente, P.Nombre as NombreProveedor   "
         "FROM MOVIMTO M   LEFT JOIN CLIENTE C ON M.CodigoCuenta = C.Codigo  LEFT JOIN PROVEEDR P ON M.CodigoCuenta = P.Codigo  "
         "LEFT JOIN ARTICULO A ON M.CodigoArticulo = A.Codigo  WHERE M.Numero >= '57'  AND M.Numero <= '999999999'  AND "
         "((M.CodigoARTICULO >= '' AND M.CodigoARTICULO <= 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz') OR (M.CodigoARTICULO IS NULL)) "
         "ORDER BY M.Numero",
         "57,Tornillo M8,Peña,Forjas del Norte|58,NULL,Peña,Forjas del Norte|100,NULL,Álvarez,NULL"},
        {"SELECT M.* FROM MOVIMTO M WHERE M.Numero >= '57'  AND M.Numero <= '57'", "57,TORNILLO,EC,1,4,1"},
        {"SELECT COUNT(*) FROM MOVIMTO WHERE Numero > '9' AND Numero < '100'", "2"},
        {"SELECT COUNT(*) FROM MOVIMTO WHERE Numero >= ' 57 '", "3"},
        // a literal followed by AND without a blank
        {"SELECT LA.Importe, A.Cambio FROM LALBARAN LA JOIN ALBARAN A ON LA.NumeroAlbaran = A.NumeroAlbaran WHERE "
         "LA.NumeroAlbaran = '8'AND LA.Linea = '1'",
         "120,1.2"},
        {"SELECT Numero FROM MOVIMTO WHERE TipoMovimiento = 'EI'AND CodigoCuenta = 1", "9"},
        // the account's name by type: a correlated subquery in each branch of a CASE
        {"SELECT Numero, CASE WHEN TipoMovimiento in ('SV','EDV','EOF','EDF','SOF') THEN (SELECT Nombre FROM CLIENTE where "
         "CLIENTE.Codigo = MOVIMTO.CodigoCuenta)       WHEN TipoMovimiento in ('EC','SDC','EEX','SEX') THEN (SELECT Nombre FROM "
         "PROVEEDR where PROVEEDR.Codigo = MOVIMTO.CodigoCuenta)       ELSE ''  END as NombreCuenta FROM MOVIMTO ORDER BY Numero",
         "9,|57,Forjas del Norte|58,Peña|100,"},
        // the traceability beside the ledger's columns
        {"SELECT Numero, dbo.fnPralix_TrazabilidadMovimiento(Numero,'ProduccionFabricacionSAT') as Trazabilidad , '' as "
         "NombreAlmacen FROM MOVIMTO ORDER BY Numero",
         "9,,|57,N.Ped:12/3, N.Alb:A-7,|58,Fra:55, Reg.Ped:9/2,|100,,"},
        {"SELECT dbo.fnPralix_TrazabilidadMovimiento('57', NULL)", "N.Ped:12/3, N.Alb:A-7"},
        {"SELECT LEN(dbo.fnPralix_TrazabilidadMovimiento(M.Numero, '')) FROM MOVIMTO M WHERE M.Numero = 57", "21"},
    };
    // All of them read the same tables, made once above, and none changes them.
    for (const ConformanceCase &c : cases)
        expectOnEveryEngine(c.tsql, c.expected);
}

// The VAT rates of the general parameters as the pre-invoicing checks read them: exact
// DECIMAL(28,8) rates and surcharges, so that a line's 21 % and 5,2 % are found among them,
// also as the texts the pair check compares, and a rate or a pair the table lacks is not.
TEST_F(TsqlConformanceTable, VatRatesOfTheGeneralParameters)
{
    // Five places for rates, of which three are filled. The lines of note 7 each stand for one
    // outcome: 1 to 3 are admitted pairs, 4 has a rate that is not in the table, 5 has two
    // admitted values that do not belong together, 6 has no surcharge and 7 has neither. Note 8 is
    // correct throughout.
    makeOnEverySite("CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, Iva1 DECIMAL(28,8) NULL, "
                    "  Iva2 DECIMAL(28,8) NULL, Iva3 DECIMAL(28,8) NULL, Iva4 DECIMAL(28,8) NULL, Iva5 DECIMAL(28,8) NULL, "
                    "  Recargo1 DECIMAL(28,8) NULL, Recargo2 DECIMAL(28,8) NULL, Recargo3 DECIMAL(28,8) NULL, "
                    "  Recargo4 DECIMAL(28,8) NULL, Recargo5 DECIMAL(28,8) NULL)\n"
                    "INSERT INTO PARAGENE VALUES (1, 21, 10, 4, NULL, NULL, 5.2, 1.4, 0.5, NULL, NULL)\n"
                    "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, "
                    "  PorcentajeIVA DECIMAL(28,8) NULL, PorcentajeRgo DECIMAL(28,8) NULL, "
                    "  CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (NumeroAlbaran, Linea))\n"
                    "INSERT INTO LALBARAN VALUES (7, 1, 21, 5.2), (7, 2, 10, 1.4), (7, 3, 4, 0.5), (7, 4, 7, 0), "
                    "  (7, 5, 21, 1.4), (7, 6, 10, 0), (7, 7, 0, 0), (8, 1, 21, 5.2), (8, 2, 10, 1.4)");
    const ConformanceCase cases[] = {
        {"SELECT IVA, Recargo FROM dbo.fnPralix_TiposIVA()", "21,5.2|10,1.4|4,0.5"},
        {"SELECT CAST(IVA AS VARCHAR) + '/' + CAST(Recargo AS VARCHAR) FROM dbo.fnPralix_TiposIVA()",
         "21.00000000/5.20000000|10.00000000/1.40000000|4.00000000/0.50000000"},
        {"SELECT SUM(IVA + Recargo), MAX(Recargo) FROM dbo.fnPralix_TiposIVA()", "42.1,5.2"},
        {"SELECT T.IVA FROM dbo.fnPralix_TiposIVA() T WHERE T.Recargo = 1.4", "10"},
        // the delivery-note checks: a rate not admitted, then a pair not admitted
        {"SELECT Linea   FROM LALBARAN   WHERE NumeroAlbaran = 7    AND PorcentajeIVA <> 0 "
         "    AND PorcentajeIVA NOT IN (SELECT IVA FROM dbo.fnPralix_TiposIVA()) ",
         "4"},
        {"SELECT Linea   FROM LALBARAN   WHERE NumeroAlbaran = 7    AND PorcentajeRgo <> 0 "
         "    AND CAST(PorcentajeIVA AS VARCHAR) + '/' + CAST(PorcentajeRgo AS VARCHAR) "
         "      NOT IN (SELECT CAST(IVA AS VARCHAR) + '/' + CAST(Recargo AS VARCHAR) FROM dbo.fnPralix_TiposIVA()) ",
         "5"},
        {"SELECT COUNT(*)   FROM LALBARAN   WHERE NumeroAlbaran = 8    AND PorcentajeIVA <> 0 "
         "    AND PorcentajeIVA NOT IN (SELECT IVA FROM dbo.fnPralix_TiposIVA()) ",
         "0"},
        {"SELECT COUNT(*)   FROM LALBARAN   WHERE NumeroAlbaran = 8    AND PorcentajeRgo <> 0 "
         "    AND CAST(PorcentajeIVA AS VARCHAR) + '/' + CAST(PorcentajeRgo AS VARCHAR) "
         "      NOT IN (SELECT CAST(IVA AS VARCHAR) + '/' + CAST(Recargo AS VARCHAR) FROM dbo.fnPralix_TiposIVA()) ",
         "0"},
    };
    // The cases read the two tables made above and leave them as they are, so each sees the same
    // rates and lines.
    for (const ConformanceCase &c : cases)
        expectOnEveryEngine(c.tsql, c.expected);
}
