// The embedded engine's reader of a server object's function: its statements are the
// connection's kept ones, so a function called once per row prepares each statement once; a
// statement comes back reset with its bindings cleared; a nested use of the same text gets one
// of its own; a text that does not prepare raises the engine's error and is not kept.
#include "platform/server/engine/EngineError.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/sqlite/ConnectionStatements.h"
#include "platform/server/sqlite/SqliteReader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using server::ColumnReading;
using server::EngineStatement;
using server::SqliteReader;
using server::SqlType;

class LectorSqlite : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (a INT); INSERT INTO T VALUES (1), (2)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override
    {
        server::sqlite::releaseConnectionStatements(db);
        EXPECT_EQ(sqlite3_next_stmt(db, nullptr), nullptr);
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    }

    int statements() const
    {
        int n = 0;
        for (sqlite3_stmt *s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++n;
        return n;
    }

    static qint64 entero(EngineStatement &s) { return s.value(0, ColumnReading{SqlType::Int, -1}).toInt64(); }

    sqlite3 *db = nullptr;
};

TEST_F(LectorSqlite, CadaLlamadaUsaLaSentenciaGuardadaDeLaConexion)
{
    const QString sql = QStringLiteral("SELECT ?1");
    for (int llamada = 0; llamada < 3; ++llamada) {
        SqliteReader lector(db);
        EngineStatement &s = lector.prepare(sql);
        // Given back reset and without bindings: the previous call's value is not there.
        ASSERT_TRUE(s.next());
        EXPECT_TRUE(s.value(0, ColumnReading{SqlType::Int, -1}).isNullOrEmpty()) << llamada;
        s.reset();
        s.bindInteger(1, 5 + llamada);
        ASSERT_TRUE(s.next());
        EXPECT_EQ(entero(s), 5 + llamada);
        // Left running: the reader gives it back reset.
    }
    // One statement kept by the connection between the calls, beside the one that reads the
    // schema generation.
    EXPECT_EQ(statements(), 2);
}

TEST_F(LectorSqlite, UnUsoAnidadoTieneSuPropiaSentencia)
{
    const QString sql = QStringLiteral("SELECT a FROM T ORDER BY a");
    SqliteReader fuera(db);
    EngineStatement &primera = fuera.prepare(sql);
    ASSERT_TRUE(primera.next());
    EXPECT_EQ(entero(primera), 1);
    {
        SqliteReader dentro(db);
        EngineStatement &anidada = dentro.prepare(sql);
        ASSERT_TRUE(anidada.next());
        EXPECT_EQ(entero(anidada), 1);
        ASSERT_TRUE(anidada.next());
        EXPECT_EQ(entero(anidada), 2);
    }
    ASSERT_TRUE(primera.next());
    EXPECT_EQ(entero(primera), 2);
    EXPECT_FALSE(primera.next());
}

TEST_F(LectorSqlite, UnTextoQueNoSePreparaLanzaElErrorDelMotor)
{
    {
        SqliteReader lector(db);
        EXPECT_THROW(lector.prepare(QStringLiteral("SELECT b FROM U")), server::EngineError);
    }
    // Not kept: the table created afterwards is found.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE U (b INT); INSERT INTO U VALUES (7)", nullptr, nullptr, nullptr), SQLITE_OK);
    SqliteReader lector(db);
    EngineStatement &s = lector.prepare(QStringLiteral("SELECT b FROM U"));
    ASSERT_TRUE(s.next());
    EXPECT_EQ(entero(s), 7);
}

// A text changed after it was prepared is prepared as it reads now, whether it owns its
// characters or runs over characters of the caller's.
TEST_F(LectorSqlite, UnTextoCambiadoSePreparaComoEsAhora)
{
    const auto leer = [this](const QString &sql) {
        SqliteReader lector(db);
        EngineStatement &s = lector.prepare(sql);
        EXPECT_TRUE(s.next());
        return entero(s);
    };
    QString propio = QString::fromLatin1("SELECT 1");
    EXPECT_EQ(leer(propio), 1);
    propio[7] = u'2';
    EXPECT_EQ(leer(propio), 2);
    char16_t caracteres[] = u"SELECT 3";
    const QString ajeno = QString::fromRawData(reinterpret_cast<const QChar *>(caracteres), 8);
    EXPECT_EQ(leer(ajeno), 3);
    caracteres[7] = u'4';
    EXPECT_EQ(leer(ajeno), 4);
}

} // namespace
