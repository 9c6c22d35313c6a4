// The interface of the built-ins as a whole: the errors they raise, the session values,
// and the stored form of DATETIME values.
#include "BuiltinsFixture.h"
#include "ExpressionFixture.h"

#include <cmath>

namespace {

TEST(BuiltinErrors, MessagesCarryTheSqlServerNumber)
{
    const QByteArray text = server::builtinErrorText(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    int number = 0;
    QString message;
    ASSERT_TRUE(server::parseBuiltinError(text.constData(), &number, &message));
    EXPECT_EQ(number, 241);
    EXPECT_EQ(message, "Conversion failed when converting date and/or time from character string.");
    EXPECT_FALSE(server::parseBuiltinError("no such table: X", &number, &message));
    EXPECT_FALSE(server::parseBuiltinError("[[x]] text", &number, &message));
    EXPECT_FALSE(server::parseBuiltinError(nullptr, &number, &message));
}

// The embedded engine's built-ins read the session's values from the context they are given.
using SessionValues = BuiltinsFixture;

TEST_F(SessionValues, ComeFromTheContext)
{
    EXPECT_EQ(value("t_spid()"), "53");
    EXPECT_EQ(value("t_identity()"), "NULL");
    identity = 41;
    EXPECT_EQ(value("t_identity()"), "41");
    EXPECT_EQ(value("t_rowcount()"), "7");
    EXPECT_EQ(value("t_version()"),
              QStringLiteral("Embedded SQL server layer on SQLite ") + QString::fromLatin1(sqlite3_libversion()));
}

// @@SPID, SCOPE_IDENTITY, @@IDENTITY, @@ROWCOUNT and @@VERSION as a session sees them.
class SessionBuiltins : public EngineExpressions
{
};

TEST_P(SessionBuiltins, AnswerForTheSession)
{
    const int spid = value("@@SPID").toInt();
    EXPECT_GE(spid, 51);
    EXPECT_LE(spid, 32767);
    EXPECT_EQ(value("SCOPE_IDENTITY()").toStdString(), std::string("NULL"));
    run("CREATE TABLE CONTADOR (Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY, Nombre VARCHAR(10) NULL)");
    // The PostgreSQL connection does not read back the identity an INSERT gives yet (the
    // RETURNING of the identity column is not asked for): SCOPE_IDENTITY stays NULL there.
    if (GetParam() == Engine::Sqlite)
        EXPECT_EQ(run("INSERT INTO CONTADOR (Nombre) VALUES ('a') SELECT SCOPE_IDENTITY(), @@IDENTITY").toStdString(), "1,1");
    else
        run("INSERT INTO CONTADOR (Nombre) VALUES ('a')");
    EXPECT_EQ(run("INSERT INTO CONTADOR (Nombre) VALUES ('b'), ('c'), ('d') SELECT @@ROWCOUNT").toStdString(), "3");
    EXPECT_EQ(run("UPDATE CONTADOR SET Nombre = 'x' WHERE Id > 2 SELECT @@ROWCOUNT").toStdString(), "2");
    const QString version = value("@@VERSION");
    EXPECT_TRUE(version.contains(GetParam() == Engine::Sqlite ? QLatin1String("SQLite") : QLatin1String("PostgreSQL")))
        << version.toStdString();
    // Another session has a number of its own.
    auto other = openSession();
    EXPECT_NE(run(*other, QStringLiteral("SELECT @@SPID")), QString::number(spid));
}

KRM_ON_EVERY_ENGINE(SessionBuiltins);

TEST(Builtins, WorkWithoutASessionContext)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    server::registerBuiltins(db, nullptr);
    const auto text = [db](const char *sql) {
        sqlite3_stmt *st = nullptr;
        QString out = QStringLiteral("error");
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    // Defaults: no session number, month-first dates, the case- and accent-insensitive collation.
    EXPECT_EQ(text("SELECT t_spid()"), "0");
    EXPECT_EQ(text("SELECT t_todate('01/02/2020')"), "2020-01-02 00:00:00.000");
    EXPECT_EQ(text("SELECT t_like('Peña', 'PEN%')"), "1");
    EXPECT_EQ(text("SELECT t_charindex('N', 'peña')"), "3");
    sqlite3_close(db);
}

TEST(StoredDateTime, TDateTimeToTextAndBack)
{
    using server::toStoredDateTime;
    EXPECT_EQ(toStoredDateTime(0), "1899-12-30 00:00:00.000");
    EXPECT_EQ(toStoredDateTime(36526.5), "2000-01-01 12:00:00.000");
    EXPECT_EQ(toStoredDateTime(2.75), "1900-01-01 18:00:00.000");
    // Before day zero the fraction is still the time of day: -1.25 is 29/12/1899 06:00.
    EXPECT_EQ(toStoredDateTime(-1.25), "1899-12-29 06:00:00.000");
    EXPECT_EQ(toStoredDateTime(36526.0 + 0.999999999), "2000-01-02 00:00:00.000");
    EXPECT_EQ(toStoredDateTime(1e300), "");
    EXPECT_EQ(toStoredDateTime(std::nan("")), "");

    for (const double v : {0.0, 36526.5, 45000.123456, -1.25, 2958465.5}) {
        double back = 0;
        ASSERT_TRUE(server::fromStoredDateTime(toStoredDateTime(v), &back));
        EXPECT_NEAR(back, v, 1e-8);
    }
    double ignored = 0;
    for (const char *bad : {"2020-13-01 00:00:00.000", "2020-01-01", "2020-02-30 00:00:00.000",
                            "2020-01-01 24:00:00.000", "2020/01/01 00:00:00.000", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(server::fromStoredDateTime(QString::fromLatin1(bad), &ignored));
    }
}

} // namespace
