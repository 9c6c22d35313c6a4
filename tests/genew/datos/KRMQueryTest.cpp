/*
 * Checks how a query turns the database name it is given into a connection: either one shared with
 * the kernel form, or one of its own, copied from a kernel connection and pointed at another
 * catalog. Every test starts from a new server in a temporary directory, and reading the marker
 * row of DATO proves which catalog a query really reaches. Later tests cover owners without a
 * kernel, the hook that replaces the owner search, error messages, flags, time limits and refresh.
 * The message hook and the kernel hook live outside the fixture, so TearDown clears both before
 * the next test.
 */
#include "genew/datos/KRMQuery.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMDatabase.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Field.h"
#include "platform/server/Server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#ifndef KRM_PRINTTO_QSTRING
#define KRM_PRINTTO_QSTRING
// Must stand in the global namespace, where QString lives: the test library finds PrintTo by
// argument-dependent lookup, which would not see it inside the unnamed namespace below. Failed
// comparisons then print readable text.
static inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace {

// An application object owning the kernel form "fGENEINIC" with its connections Database
// (EMP1), DatabaseGeneral (GENERAL) and DatabaseAlt (EMP2), and a form owning the queries.
// Each database holds a table DATO with one row naming its database.
class KRMQueryTest : public ::testing::Test
{
protected:
    // The order matters: catalogs first, then the kernel's connections, then the tables, which
    // need their catalog to exist.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto servidor = server::Server::open(dir.path());
        // EMP3 exists on the server but gets no kernel connection, so it serves as the catalog the
        // kernel does not know.
        for (const char *nombre : {"EMP1", "EMP2", "EMP3", "GENERAL"})
            servidor->createDatabase(QString::fromLatin1(nombre));
        aplicacion.setObjectName(QStringLiteral("Application"));
        kernel = new QObject(&aplicacion);
        kernel->setObjectName(QStringLiteral("fGENEINIC"));
        // The creation order is part of the setup: "Database" is the first connection visited and
        // "DatabaseAlt" the last, and the tests of "?" names and of templates depend on that.
        database = Conexion(kernel, "Database", "EMP1");
        general = Conexion(kernel, "DatabaseGeneral", "GENERAL");
        alt = Conexion(kernel, "DatabaseAlt", "EMP2");
        for (const char *nombre : {"EMP1", "EMP2", "EMP3", "GENERAL"}) {
            // A short-lived connection per catalog fills the tables, so the kernel's connections
            // are still unused when a test begins.
            TKRMDatabase c;
            c.SetServerName(dir.path());
            c.SetDatabaseName(QString::fromLatin1(nombre));
            c.Execute(QStringLiteral("CREATE TABLE DATO (Codigo INT NOT NULL, Base VARCHAR(20) NULL)"));
            c.Execute(QStringLiteral("INSERT INTO DATO (Codigo, Base) VALUES (1, '%1')").arg(QLatin1String(nombre)));
        }
        formulario = new QObject(&aplicacion);
        formulario->setObjectName(QStringLiteral("fPRUEBA"));
        // The lambda captures the fixture, so it must not outlive it; TearDown removes it.
        // Messages collect in the list instead of being shown.
        HooksGeneruti().mensajeSimple = [this](const QString &t) { mensajes << t; };
    }

    void TearDown() override
    {
        HooksGeneruti().mensajeSimple = nullptr;
        AsignarConexionesKernel(nullptr);
    }

    // Builds a connection owned by the given object. The object name and the catalog are separate
    // on purpose: the company alias is resolved by the first, catalog names by the second. User,
    // password and application name are filled in so that tests can see them arrive in a copy.
    TKRMDatabase *Conexion(QObject *propietario, const char *nombre, const char *catalogo)
    {
        auto *c = new TKRMDatabase(propietario);
        c->setObjectName(QString::fromLatin1(nombre));
        c->SetServerName(dir.path());
        c->SetUserName(QStringLiteral("sa"));
        c->SetPassword(QStringLiteral("clave"));
        c->SetParam(QStringLiteral("APPLICATION NAME"), QStringLiteral("Dorvantix_prueba|U1"));
        c->SetDatabaseName(QString::fromLatin1(catalogo));
        return c;
    }

    // The name of the database whose DATO table the query reads.
    static QString BaseLeida(TKRMQuery &q)
    {
        // Replaces the query's SQL text and leaves it closed, so call it after the name is
        // assigned and before setting any SQL the test needs. The value is taken before Close.
        q.SetSQLText(QStringLiteral("SELECT Base FROM DATO"));
        q.Open();
        const QString base = q.FieldByName(QStringLiteral("Base"))->AsString();
        q.Close();
        return base;
    }

    // Declared first, therefore destroyed last: the directory outlives the application object and
    // the connections that point into it.
    QTemporaryDir dir;
    QObject aplicacion;
    // These pointers own nothing. The kernel, the form and the connections are deleted through
    // their parents when the application object goes.
    QObject *kernel = nullptr;
    QObject *formulario = nullptr;
    TKRMDatabase *database = nullptr, *general = nullptr, *alt = nullptr;
    QStringList mensajes;
};

TEST_F(KRMQueryTest, KrmpdxAndEmptyNameShareTheCompanyConnection)
{
    for (const QString &nombre : {QStringLiteral("KRMPDX"), QString()}) {
        TKRMQuery q(formulario);
        q.SetDatabaseName(QStringLiteral("GENERAL")); // something else first
        q.SetDatabaseName(nombre);
        EXPECT_EQ(q.Connection(), database) << nombre.toStdString();
        // An empty text marks a shared connection; a query with a connection of its own carries
        // the full text.
        EXPECT_EQ(q.ConnectionString(), QString());
        // The property returns the name as it was assigned, not the catalog it resolved to.
        EXPECT_EQ(q.DatabaseName(), nombre);
        EXPECT_EQ(BaseLeida(q), QStringLiteral("EMP1"));
    }
}

TEST_F(KRMQueryTest, CatalogNameSharesTheConnectionThatCarriesIt)
{
    TKRMQuery q(formulario);
    q.SetDatabaseName(QStringLiteral("GENERAL"));
    EXPECT_EQ(q.Connection(), general);
    EXPECT_EQ(BaseLeida(q), QStringLiteral("GENERAL"));
    q.SetDatabaseName(QStringLiteral("EMP2"));
    EXPECT_EQ(q.Connection(), alt);
    // The company connection is also found by its real catalog, not only through the alias.
    q.SetDatabaseName(QStringLiteral("EMP1"));
    EXPECT_EQ(q.Connection(), database);
}

TEST_F(KRMQueryTest, MatchByCatalogWinsWhereverTheConnectionStands)
{
    // A kernel whose company connection comes after the general one, and the reverse.
    QObject otraAplicacion;
    auto *otroKernel = new QObject(&otraAplicacion);
    otroKernel->setObjectName(QStringLiteral("fGENEINIC"));
    // Here the general connection is visited first, so taking the first one for the company alias
    // would give GENERAL instead of EMP1.
    TKRMDatabase *gen = Conexion(otroKernel, "DatabaseGeneral", "GENERAL");
    TKRMDatabase *emp = Conexion(otroKernel, "Database", "EMP1");
    auto *form = new QObject(&otraAplicacion);
    TKRMQuery q(form);
    q.SetDatabaseName(QStringLiteral("GENERAL"));
    EXPECT_EQ(q.Connection(), gen);
    q.SetDatabaseName(QStringLiteral("KRMPDX"));
    EXPECT_EQ(q.Connection(), emp);
}

TEST_F(KRMQueryTest, QuestionMarkNameGetsAConnectionOfItsOwnOnTheFirstKernelConnection)
{
    TKRMQuery q(formulario);
    // EMP2 is carried by a kernel connection, yet the question mark prevents sharing it. The first
    // connection is copied instead, and its catalog EMP1 becomes EMP2.
    q.SetDatabaseName(QStringLiteral("?EMP2"));
    ASSERT_NE(q.Connection(), nullptr);
    for (TKRMDatabase *c : {database, general, alt}) EXPECT_NE(q.Connection(), c);
    EXPECT_EQ(q.ConnectionString(),
              QStringLiteral("Provider=SQLOLEDB;Persist Security Info=False;User ID=sa;Password=clave;"
                             "Connect Timeout=0;Initial Catalog=EMP2;Data Source=%1;"
                             "Application Name=Dorvantix_prueba|U1")
                  .arg(dir.path()));
    EXPECT_EQ(BaseLeida(q), QStringLiteral("EMP2"));
    // Every "?" goes, not only the first.
    q.SetDatabaseName(QStringLiteral("?EMP?3"));
    EXPECT_EQ(TConnectionString(q.ConnectionString()).Value(QStringLiteral("Initial Catalog")),
              QStringLiteral("EMP3"));
}

// The catalog is changed in the connection's settings, not in its text: a password that
// holds separators, quotes or the very words of a setting stays the password.
TEST_F(KRMQueryTest, ACopiedConnectionKeepsAPasswordWithSeparators)
{
    // In the first value, splitting the text at each semicolon would read catalog EMP1 and server
    // x out of the password; the checks below would then fail.
    for (const QString &clave : {QStringLiteral("a;Initial Catalog=EMP1;Data Source=x"), QStringLiteral("'cl\"a;ve'"),
                                 QStringLiteral("{cl;ave}")}) {
        SCOPED_TRACE(clave.toStdString());
        database->SetPassword(clave);
        TKRMQuery q(formulario);
        q.SetDatabaseName(QStringLiteral("?EMP2"));
        const TConnectionString cs(q.ConnectionString());
        EXPECT_EQ(cs.Value(QStringLiteral("Password")), clave);
        EXPECT_EQ(cs.Value(QStringLiteral("Initial Catalog")), QStringLiteral("EMP2"));
        EXPECT_EQ(cs.Value(QStringLiteral("Data Source")), dir.path());
        // Reading a row shows that the quoted text also opens a connection, beyond parsing back
        // correctly.
        EXPECT_EQ(BaseLeida(q), QStringLiteral("EMP2"));
    }
}

TEST_F(KRMQueryTest, UnknownCatalogGetsItsOwnConnectionOnTheCompanyServer)
{
    TKRMQuery q(formulario);
    q.SetDatabaseName(QStringLiteral("EMP3"));
    for (TKRMDatabase *c : {database, general, alt}) EXPECT_NE(q.Connection(), c);
    const TConnectionString cs(q.ConnectionString());
    EXPECT_EQ(cs.Value(QStringLiteral("Initial Catalog")), QStringLiteral("EMP3"));
    EXPECT_EQ(cs.Value(QStringLiteral("Application Name")), QStringLiteral("Dorvantix_prueba|U1"));
    EXPECT_EQ(BaseLeida(q), QStringLiteral("EMP3"));
}

TEST_F(KRMQueryTest, ResolutionResultsAsATableUsesThem)
{
    // A catalog that no kernel connection carries: the company connection is the candidate.
    TKRMQuery q(formulario);
    // Coincidencia is a connection to share as it is, Candidato the company connection offered
    // when nothing matches, and Plantilla the one whose settings are copied.
    ResultadoResolucion r = ResolverBaseDatos(&q, QStringLiteral("EMP3"));
    EXPECT_EQ(r.Coincidencia, nullptr);
    EXPECT_EQ(r.Candidato, database);
    // A question mark rules out both sharing and a candidate; the template is the first connection
    // visited.
    r = ResolverBaseDatos(&q, QStringLiteral("?EMP3"));
    EXPECT_EQ(r.Coincidencia, nullptr);
    EXPECT_EQ(r.Candidato, nullptr);
    EXPECT_EQ(r.Plantilla, database);
    r = ResolverBaseDatos(&q, QStringLiteral("KRMPDX"));
    EXPECT_EQ(r.Coincidencia, database);

    // Without a connection named "Database" an unknown name has no candidate: the last
    // connection visited is the one to copy.
    database->setObjectName(QStringLiteral("DatabaseEmpresa"));
    r = ResolverBaseDatos(&q, QStringLiteral("EMP3"));
    EXPECT_EQ(r.Coincidencia, nullptr);
    EXPECT_EQ(r.Candidato, nullptr);
    EXPECT_EQ(r.Plantilla, alt);
    // The alias looks for the object name "Database". After the rename nothing matches, although
    // the connection still carries EMP1.
    r = ResolverBaseDatos(&q, QStringLiteral("KRMPDX"));
    EXPECT_EQ(r.Coincidencia, nullptr);
}

TEST_F(KRMQueryTest, NoOwnerChainOrKernelLeavesTheNameSilently)
{
    TKRMQuery sinPropietario;
    sinPropietario.SetDatabaseName(QStringLiteral("KRMPDX"));
    EXPECT_EQ(sinPropietario.Connection(), nullptr);
    EXPECT_EQ(sinPropietario.DatabaseName(), QStringLiteral("KRMPDX"));

    // The kernel is a child of this very owner, but the search needs the owner's own owner, and
    // the application has none.
    TKRMQuery deLaAplicacion(&aplicacion); // owner without owner
    deLaAplicacion.SetDatabaseName(QStringLiteral("KRMPDX"));
    EXPECT_EQ(deLaAplicacion.Connection(), nullptr);

    QObject sinKernel;
    auto *form = new QObject(&sinKernel);
    TKRMQuery q(form);
    q.SetDatabaseName(QStringLiteral("GENERAL"));
    EXPECT_EQ(q.Connection(), nullptr);
    EXPECT_EQ(q.DatabaseName(), QStringLiteral("GENERAL"));
    // Finding no kernel is not an error, so no message appears.
    EXPECT_TRUE(mensajes.isEmpty());
}

TEST_F(KRMQueryTest, OnlyTheFirstKernelFormIsSearched)
{
    auto *segundo = new QObject(&aplicacion);
    segundo->setObjectName(QStringLiteral("fGENEINIC"));
    // This connection would match EMP3 exactly if the search went on past the first kernel form.
    Conexion(segundo, "DatabaseOtra", "EMP3");
    TKRMQuery q(formulario);
    q.SetDatabaseName(QStringLiteral("EMP3"));
    // Not the second kernel's connection: an own one, built on the first kernel's company.
    EXPECT_NE(q.Connection()->parent(), segundo);
    // A connection made for the query has no parent, which tells it apart from the kernel's.
    EXPECT_EQ(q.Connection()->parent(), nullptr);
}

TEST_F(KRMQueryTest, KernelHookReplacesTheOwnerSearch)
{
    // Declared before the query, so the connection it owns is still alive when the query is
    // destroyed.
    QObject suelto;
    TKRMDatabase *propia = Conexion(&suelto, "Database", "EMP2");
    AsignarConexionesKernel([propia](QObject *) { return QList<TKRMDatabase *>{propia}; });
    TKRMQuery q; // no owner at all: the hook answers anyway
    q.SetDatabaseName(QStringLiteral("KRMPDX"));
    EXPECT_EQ(q.Connection(), propia);
    EXPECT_EQ(BaseLeida(q), QStringLiteral("EMP2"));
    AsignarConexionesKernel(nullptr);
    TKRMQuery r(formulario);
    r.SetDatabaseName(QStringLiteral("KRMPDX"));
    EXPECT_EQ(r.Connection(), database);
}

TEST_F(KRMQueryTest, ResolutionErrorsAreShownUnlessAccessViolations)
{
    // The return type is written out because a body that only throws would deduce void.
    AsignarConexionesKernel([](QObject *) -> QList<TKRMDatabase *> {
        throw std::runtime_error("conexión perdida");
    });
    TKRMQuery q(formulario);
    q.setObjectName(QStringLiteral("QueryArticulos"));
    q.SetDatabaseName(QStringLiteral("KRMPDX"));
    // Stops the test here if no message came, since the next line indexes the list.
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_EQ(mensajes[0], QStringLiteral("Error en la asignación de la propiedad DatabaseName en el TKRMQuery "
                                          "QueryArticulos\r\nMotivo: conexión perdida"));
    EXPECT_EQ(q.DatabaseName(), QStringLiteral("KRMPDX"));

    AsignarConexionesKernel([](QObject *) -> QList<TKRMDatabase *> {
        throw std::runtime_error("Access violation at address 00000000");
    });
    // The exception type is the same as before; only its text differs, and that keeps the count at
    // 1.
    q.SetDatabaseName(QStringLiteral("GENERAL"));
    EXPECT_EQ(mensajes.size(), 1);
}

TEST_F(KRMQueryTest, FlagsAndDecimalMode)
{
    TKRMQuery q(formulario);
    EXPECT_FALSE(q.EnableBCD()); // created by code: decimals read as floats
    EXPECT_TRUE(TKRMQuery(formulario, true).EnableBCD());
    q.SetRequestLive(true);
    q.SetUniDirectional(true);
    EXPECT_TRUE(q.RequestLive());
    EXPECT_TRUE(q.UniDirectional());
    q.SetReadOnly(true);
    EXPECT_TRUE(q.ReadOnly());
    // ReadOnly and LockType move together: true gives ltReadOnly, false goes back to ltOptimistic.
    EXPECT_EQ(q.LockType(), TLockType::ltReadOnly);
    q.SetReadOnly(false);
    EXPECT_EQ(q.LockType(), TLockType::ltOptimistic);

    // RequestLive and UniDirectional change nothing in the data: the query still moves back.
    q.SetDatabaseName(QStringLiteral("KRMPDX"));
    q.SetSQLText(QStringLiteral("SELECT Codigo FROM DATO"));
    q.Open();
    q.Last();
    q.Prior();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(KRMQueryTest, OpenAndExecSqlHaveNoTimeLimit)
{
    TKRMQuery q(formulario);
    q.SetDatabaseName(QStringLiteral("KRMPDX"));
    q.SetSQLText(QStringLiteral("INSERT INTO DATO (Codigo, Base) VALUES (2, 'x'); INSERT INTO DATO (Codigo, Base) VALUES (3, 'y')"));
    // The limit is still 30 after the SQL is set; running the query is what turns it to 0, meaning
    // no limit.
    EXPECT_EQ(q.CommandTimeout(), 30);
    q.ExecSQL();
    EXPECT_EQ(q.CommandTimeout(), 0);
    q.SetSQLText(QStringLiteral("UPDATE DATO SET Base = 'z' WHERE Codigo >= 2"));
    // ExecSQL returns the rows affected: codes 2 and 3 match, the fixture's row 1 does not.
    EXPECT_EQ(q.ExecSQL(), 2);

    TKRMQuery r(formulario);
    r.SetDatabaseName(QStringLiteral("KRMPDX"));
    r.SetSQLText(QStringLiteral("SELECT * FROM DATO"));
    r.Open();
    EXPECT_EQ(r.CommandTimeout(), 0);
    EXPECT_EQ(r.RecordCount(), 3);
}

TEST_F(KRMQueryTest, RefreshRereadsAndKeepsTheCurrentRow)
{
    database->Execute(QStringLiteral("INSERT INTO DATO (Codigo, Base) VALUES (2, 'dos')"));
    database->Execute(QStringLiteral("INSERT INTO DATO (Codigo, Base) VALUES (3, 'tres')"));
    TKRMQuery q(formulario);
    q.SetDatabaseName(QStringLiteral("KRMPDX"));
    q.SetSQLText(QStringLiteral("SELECT Codigo, Base FROM DATO ORDER BY Codigo"));
    q.Refresh(); // closed: nothing happens
    EXPECT_FALSE(q.Active());
    q.Open();
    // Moves to code 2, so a refresh that fell back to the first row would show code 1 below.
    q.Next();
    // Changed through the connection, not the query, so only a real reread can show 'DOS'.
    database->Execute(QStringLiteral("UPDATE DATO SET Base = 'DOS' WHERE Codigo = 2"));
    q.Refresh();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Base"))->AsString(), QStringLiteral("DOS"));

    // A failing re-run is ignored.
    database->Execute(QStringLiteral("DROP TABLE DATO"));
    // The query is still open here, so Refresh does run the statement again, unlike the closed
    // case above.
    EXPECT_NO_THROW(q.Refresh());
}

} // namespace
