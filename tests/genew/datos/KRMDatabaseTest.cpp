/*
 * Checks a database component whose settings live in a list of NAME=value parameters, from which
 * it builds its connection string. The plain tests write through properties, SetParam or the whole
 * parameter text, then read back the parameters and the string, since a change made by one route
 * has to show in the others. The fixture tests connect for real to an embedded server on a
 * temporary folder, where the databases have to exist before the component opens. They cover
 * changing catalog, transactions and failed connections.
 */
#include "genew/datos/KRMDatabase.h"

#include "genew/datos/KRMHelpers.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#ifndef KRM_PRINTTO_QSTRING
#define KRM_PRINTTO_QSTRING
// GoogleTest finds this overload through the argument's namespace, which for QString is the global
// one, so it has to stay outside the anonymous namespace below. The macro guard keeps a second
// copy of it from clashing within one translation unit.
static inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace {

QString Valor(const TKRMDatabase &db, const char *nombre)
{
    // Parsing the string again lets a test check one setting without depending on the order or
    // quoting of the rest.
    return TConnectionString(db.ConnectionString()).Value(QString::fromLatin1(nombre));
}

TEST(KRMDatabase, FreshComponentHasSevenEmptyParameters)
{
    TKRMDatabase db;
    EXPECT_EQ(db.Params().toQStringList(),
              QStringList({QStringLiteral("ALIAS NAME="), QStringLiteral("DATABASE NAME="),
                           QStringLiteral("DRIVER NAME="), QStringLiteral("SERVER NAME="),
                           QStringLiteral("USER NAME="), QStringLiteral("HOST NAME="),
                           QStringLiteral("PASSWORD=")}));
    EXPECT_EQ(db.DriverName(), QString());
    // DRIVER NAME is empty here, yet the string still names a provider: SQLOLEDB is the fallback.
    EXPECT_TRUE(db.GetConnectionString().startsWith(QLatin1String("Provider=SQLOLEDB;")));
    EXPECT_FALSE(db.LoginPrompt());
    EXPECT_EQ(db.TransIsolation(), TTransIsolation::tiReadCommitted);
}

TEST(KRMDatabase, PropertiesWriteTheirParametersAndTheConnectionString)
{
    TKRMDatabase db;
    db.SetAliasName(QStringLiteral("EMPRESA"));
    db.SetDatabaseName(QStringLiteral("EMP1"));
    db.SetDriverName(QStringLiteral("SQLNCLI11"));
    db.SetServerName(QStringLiteral("SRV01"));
    db.SetUserName(QStringLiteral("sa"));
    db.SetHostName(QStringLiteral("PC1"));
    db.SetPassword(QStringLiteral("secreta"));
    // APPLICATION NAME is not among the seven initial lines, so this write adds one, which is why
    // the count below is 8. The properties above only fill lines that already exist.
    db.SetParam(QStringLiteral("APPLICATION NAME"), QStringLiteral("Dorvantix_OFERTAS|U1"));

    EXPECT_EQ(db.Params().Values(QStringLiteral("ALIAS NAME")), QStringLiteral("EMPRESA"));
    EXPECT_EQ(db.GetDatabaseName(), QStringLiteral("EMP1"));
    EXPECT_EQ(db.Params().Values(QStringLiteral("HOST NAME")), QStringLiteral("PC1"));
    EXPECT_EQ(db.Params().Count(), 8);
    // The full text fixes the order of the settings as well as their values. ALIAS NAME and HOST
    // NAME are kept as parameters but put nothing into the string.
    EXPECT_EQ(db.ConnectionString(),
              QStringLiteral("Provider=SQLNCLI11;Persist Security Info=False;User ID=sa;Password=secreta;"
                             "Connect Timeout=0;Initial Catalog=EMP1;Data Source=SRV01;"
                             "Application Name=Dorvantix_OFERTAS|U1"));
    EXPECT_EQ(db.ConnectionString(), db.GetConnectionString());
}

TEST(KRMDatabase, SettingTheValueParamsAlreadyHoldsRebuildsNothing)
{
    TKRMDatabase db;
    // This has to come before the handwritten string: it changes a parameter, and that rebuild
    // would overwrite the text.
    db.SetParam(QStringLiteral("SERVER NAME"), QStringLiteral("SRV01"));
    // A connection string given by hand stays until a parameter really changes.
    db.SetConnectionString(QStringLiteral("Provider=DISENO;Data Source=OTRO"));
    db.SetServerName(QStringLiteral("SRV01"));
    EXPECT_EQ(db.ConnectionString(), QStringLiteral("Provider=DISENO;Data Source=OTRO"));
    // SRV01 to SRV02 is a real change, so the handwritten string is replaced by one built from the
    // parameters.
    db.SetServerName(QStringLiteral("SRV02"));
    EXPECT_EQ(Valor(db, "Data Source"), QStringLiteral("SRV02"));
}

TEST(KRMDatabase, ParamsWrittenDirectlyReachPropertiesAndString)
{
    TKRMDatabase db;
    // Driver and server share one value on purpose: a write that looked for its line by value
    // instead of by name would mix up Provider and Data Source.
    db.SetDriverName(QStringLiteral("MISMO"));
    db.SetParam(QStringLiteral("SERVER NAME"), QStringLiteral("MISMO"));
    EXPECT_EQ(db.ServerName(), QStringLiteral("MISMO"));
    EXPECT_EQ(Valor(db, "Data Source"), QStringLiteral("MISMO"));
    EXPECT_EQ(Valor(db, "Provider"), QStringLiteral("MISMO"));

    // The text replaces the whole list, one parameter per CRLF line. DRIVER NAME comes in empty,
    // so Provider goes from MISMO back to SQLOLEDB.
    db.SetParamsText(QStringLiteral("ALIAS NAME=GENERAL\r\nDATABASE NAME=GENERAL\r\nDRIVER NAME=\r\n"
                                    "SERVER NAME=SRV09\r\nUSER NAME=u\r\nHOST NAME=\r\nPASSWORD=p\r\n"));
    EXPECT_EQ(db.AliasName(), QStringLiteral("GENERAL"));
    EXPECT_EQ(db.DatabaseName(), QStringLiteral("GENERAL"));
    EXPECT_EQ(db.DriverName(), QString());
    EXPECT_EQ(db.ServerName(), QStringLiteral("SRV09"));
    EXPECT_EQ(db.UserName(), QStringLiteral("u"));
    EXPECT_EQ(db.Password(), QStringLiteral("p"));
    EXPECT_EQ(Valor(db, "Provider"), QStringLiteral("SQLOLEDB"));
    EXPECT_EQ(Valor(db, "Initial Catalog"), QStringLiteral("GENERAL"));
}

TEST(KRMDatabase, WindowsAuthenticationAddsItsLineAndDropsCredentials)
{
    TKRMDatabase db;
    db.SetUserName(QStringLiteral("sa"));
    db.SetPassword(QStringLiteral("x"));
    db.SetAutenticacionWindows(QStringLiteral("SI"));
    EXPECT_EQ(db.Params().Count(), 8);
    // Strings counts from zero, so index 7 is the eighth line, added after the seven initial ones.
    EXPECT_EQ(db.Params().Strings(7), QStringLiteral("AUTENTICACION WINDOWS=SI"));
    EXPECT_TRUE(db.ConnectionString().contains(QLatin1String(";Integrated Security=SSPI;")));
    EXPECT_FALSE(db.ConnectionString().contains(QLatin1String("User ID")));
    EXPECT_FALSE(db.ConnectionString().contains(QLatin1String("Password")));
    EXPECT_FALSE(db.ConnectionString().contains(QLatin1String("Connect Timeout")));

    db.SetParam(QStringLiteral("AUTENTICACION WINDOWS"), QStringLiteral("NO"));
    EXPECT_EQ(db.AutenticacionWindows(), QStringLiteral("NO"));
    // Windows authentication only kept the user out of the string. The USER NAME parameter still
    // held it, so switching to NO brings it back.
    EXPECT_EQ(Valor(db, "User ID"), QStringLiteral("sa"));
}

TEST(KRMDatabase, MsOleDbSql19AddsItsSettings)
{
    TKRMDatabase db;
    db.SetDriverName(QStringLiteral("MSOLEDBSQL19"));
    EXPECT_TRUE(db.ConnectionString().endsWith(
        QLatin1String(";Use Encryption for Data=Optional;DataTypeCompatibility=80;MARS Connection=True")));
}

TEST(KRMDatabase, TransIsolationSetsTheConnectionLevel)
{
    TKRMDatabase db;
    db.SetTransIsolation(TTransIsolation::tiDirtyRead);
    EXPECT_EQ(db.IsolationLevel(), TIsolationLevel::ilReadUncommitted);
    db.SetTransIsolation(TTransIsolation::tiRepeatableRead);
    EXPECT_EQ(db.IsolationLevel(), TIsolationLevel::ilRepeatableRead);
    // A fresh component already reports this level, so it is tested last, when coming from
    // ilRepeatableRead makes it a visible change.
    db.SetTransIsolation(TTransIsolation::tiReadCommitted);
    EXPECT_EQ(db.IsolationLevel(), TIsolationLevel::ilReadCommitted);
    db.SetSessionName(QStringLiteral("S1"));
    EXPECT_EQ(db.SessionName(), QStringLiteral("S1"));
}

// On the embedded server: SERVER NAME is the data folder, DATABASE NAME the database.
class KRMDatabaseServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once, so no database is created under an invalid path.
        ASSERT_TRUE(dir.isValid());
        auto servidor = server::Server::open(dir.path());
        servidor->createDatabase(QStringLiteral("EMP1"));
        servidor->createDatabase(QStringLiteral("EMP2"));
        // Only parameters are set here and the component stays closed, so each test decides when
        // to connect and may still change the catalog.
        db.SetServerName(dir.path());
        db.SetDatabaseName(QStringLiteral("EMP1"));
        db.SetUserName(QStringLiteral("sa"));
    }

    int Filas(const QString &tabla)
    {
        // COUNT(*) without grouping returns one row with one column even for an empty table, so
        // both at(0) calls have something to read. The table name is pasted in as it is, so pass
        // plain names only.
        return db.Session().query(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).rows.at(0).at(0).toInt();
    }

    // Declared before db so that it is destroyed after it: the connection is gone by the time the
    // folder is removed.
    QTemporaryDir dir;
    TKRMDatabase db;
};

TEST_F(KRMDatabaseServidor, ConnectsToTheCatalogOfItsParameters)
{
    db.Open();
    ASSERT_TRUE(db.Connected());
    EXPECT_EQ(db.Session().currentDatabase().toUpper(), QStringLiteral("EMP1"));
    // A new catalog closes the connection; the next open reaches the new one.
    db.SetDatabaseName(QStringLiteral("EMP2"));
    EXPECT_FALSE(db.Connected());
    db.Open();
    EXPECT_EQ(db.Session().currentDatabase().toUpper(), QStringLiteral("EMP2"));
}

TEST_F(KRMDatabaseServidor, TransactionsCommitAndRollBack)
{
    // Created outside the transaction, so the rollback undoes only the insert and the count finds
    // an empty table, not a missing one. There is no Open call before it, so Execute has to work
    // from a closed component.
    db.Execute(QStringLiteral("CREATE TABLE T (Id INT NOT NULL)"));
    db.StartTransaction();
    EXPECT_TRUE(db.InTransaction());
    db.Execute(QStringLiteral("INSERT INTO T (Id) VALUES (1)"));
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Filas(QStringLiteral("T")), 0);

    db.StartTransaction();
    db.Execute(QStringLiteral("INSERT INTO T (Id) VALUES (2)"));
    db.Commit();
    EXPECT_EQ(Filas(QStringLiteral("T")), 1);
}

TEST_F(KRMDatabaseServidor, MissingServerOrDatabaseGiveClearErrors)
{
    // A separate component, because the one in the fixture already has its server name set.
    TKRMDatabase sinServidor;
    sinServidor.SetDatabaseName(QStringLiteral("EMP1"));
    EXPECT_THROW(sinServidor.Open(), EOleException);
    EXPECT_FALSE(sinServidor.Connected());

    db.SetDatabaseName(QStringLiteral("NOEXISTE"));
    // Caught by hand because the message matters too. An exception of another type would leave the
    // test and be reported as a failure.
    try {
        db.Open();
        FAIL() << "connected to a missing database";
    } catch (const EOleException &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Cannot open database"))) << e.Message().toStdString();
    }
}

} // namespace
