// Statements and data kept per SQLite connection between calls of a server object's function:
// one kept statement per text, a second one of its own for a nested use, nothing kept for a
// text that does not prepare, data rebuilt after a change of the schema, and a connection
// that closes cleanly once its statements are released.
#include "platform/server/sqlite/ConnectionStatements.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using server::sqlite::CachedStatement;

class SentenciasDeConexion : public ::testing::Test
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
        // Every kept statement is finalized: the plain close (which refuses while statements
        // remain) succeeds.
        EXPECT_EQ(sqlite3_next_stmt(db, nullptr), nullptr);
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    }

    int statements() const
    {
        int n = 0;
        for (sqlite3_stmt *s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++n;
        return n;
    }

    sqlite3 *db = nullptr;
};

TEST_F(SentenciasDeConexion, UnaSentenciaGuardadaPorTextoYOtraPropiaSiEstaEnUso)
{
    sqlite3_stmt *primera = nullptr;
    {
        CachedStatement s(db, "SELECT a FROM T ORDER BY a");
        ASSERT_NE(s.handle(), nullptr);
        EXPECT_TRUE(s.kept());
        primera = s.handle();
        ASSERT_EQ(sqlite3_step(s.handle()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s.handle(), 0), 1);
        // A nested use of the same text while the first one runs gets a statement of its own.
        CachedStatement anidada(db, "SELECT a FROM T ORDER BY a");
        ASSERT_NE(anidada.handle(), nullptr);
        EXPECT_NE(anidada.handle(), primera);
        EXPECT_FALSE(anidada.kept());
        ASSERT_EQ(sqlite3_step(anidada.handle()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(anidada.handle(), 0), 1);
        // The first one goes on where it was.
        ASSERT_EQ(sqlite3_step(s.handle()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s.handle(), 0), 2);
    }
    // Given back: the kept one again, reset, with its bindings cleared; the nested one is gone.
    const int antes = statements();
    {
        CachedStatement s(db, "SELECT a FROM T WHERE a = ?1 OR ?1 IS NULL ORDER BY a");
        ASSERT_NE(s.handle(), nullptr);
        sqlite3_bind_int(s.handle(), 1, 2);
        ASSERT_EQ(sqlite3_step(s.handle()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s.handle(), 0), 2);
    }
    {
        CachedStatement s(db, "SELECT a FROM T WHERE a = ?1 OR ?1 IS NULL ORDER BY a");
        ASSERT_EQ(sqlite3_step(s.handle()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s.handle(), 0), 1);
    }
    {
        CachedStatement s(db, "SELECT a FROM T ORDER BY a");
        EXPECT_EQ(s.handle(), primera);
        ASSERT_EQ(sqlite3_step(s.handle()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s.handle(), 0), 1);
    }
    EXPECT_EQ(statements(), antes + 1);
}

TEST_F(SentenciasDeConexion, UnaTablaQueFaltaNoSeGuardaYSeEncuentraAlCrearse)
{
    {
        CachedStatement s(db, "SELECT b FROM U");
        EXPECT_EQ(s.handle(), nullptr);
    }
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE U (b INT); INSERT INTO U VALUES (7)", nullptr, nullptr, nullptr), SQLITE_OK);
    CachedStatement s(db, "SELECT b FROM U");
    ASSERT_NE(s.handle(), nullptr);
    ASSERT_EQ(sqlite3_step(s.handle()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s.handle(), 0), 7);
}

TEST_F(SentenciasDeConexion, LosDatosSeRehacenTrasUnCambioDeEsquema)
{
    const qint64 antes = server::sqlite::schemaGeneration(db);
    EXPECT_GE(antes, 0);
    auto primero = server::sqlite::ConnectionData<int>(db, "prueba");
    *primero = 5;
    EXPECT_EQ(*server::sqlite::ConnectionData<int>(db, "prueba"), 5);
    // Writing rows changes no schema; creating a table does.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO T VALUES (3)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(*server::sqlite::ConnectionData<int>(db, "prueba"), 5);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE V (c INT)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_GT(server::sqlite::schemaGeneration(db), antes);
    EXPECT_EQ(*server::sqlite::ConnectionData<int>(db, "prueba"), 0);
    // What a caller still holds stays valid.
    EXPECT_EQ(*primero, 5);
}

} // namespace
