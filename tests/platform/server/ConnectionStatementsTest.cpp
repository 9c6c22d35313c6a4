// Statements and data kept per SQLite connection between calls of a server object's function:
// one kept statement per text, a second one of its own for a nested use, nothing kept for a
// text that does not prepare, data rebuilt after a change of the schema, and a connection
// that closes cleanly once its statements are released; rows' data kept only while no row can
// have changed.
#include "platform/server/sqlite/ConnectionStatements.h"

#include <QTemporaryDir>

#include <string>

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

// The transactions ended are counted from the first ask: a commit, a rollback and an
// autocommit statement each end one; a savepoint's rollback, a statement inside a transaction
// and a read do not.
TEST_F(SentenciasDeConexion, LasTransaccionesTerminadasCuentanCommitYRollbackPeroNoUnSavepoint)
{
    const qint64 inicio = server::sqlite::transactionsEnded(db);
    ASSERT_GE(inicio, 0);
    const struct
    {
        const char *sql;
        qint64 terminadas;
    } pasos[] = {
        {"BEGIN; INSERT INTO T VALUES (3)", 0},
        {"SAVEPOINT s; INSERT INTO T VALUES (4); ROLLBACK TO s; RELEASE s", 0},
        {"COMMIT", 1},
        {"BEGIN; DELETE FROM T WHERE a = 3; ROLLBACK", 2},
        {"SELECT COUNT(*) FROM T", 2},
        {"UPDATE T SET a = a + 1", 3},
    };
    for (const auto &p : pasos) {
        ASSERT_EQ(sqlite3_exec(db, p.sql, nullptr, nullptr, nullptr), SQLITE_OK) << p.sql;
        EXPECT_EQ(server::sqlite::transactionsEnded(db) - inicio, p.terminadas) << p.sql;
    }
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

// Two connections to one database file: `db`, whose kept data is checked, and `otra`.
class DosConexiones : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QByteArray fichero = dir.filePath(QStringLiteral("datos.db")).toUtf8();
        ASSERT_EQ(sqlite3_open(fichero.constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_open(fichero.constData(), &otra), SQLITE_OK);
    }
    void TearDown() override
    {
        server::sqlite::releaseConnectionStatements(db);
        server::sqlite::releaseConnectionStatements(otra);
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
        EXPECT_EQ(sqlite3_close(otra), SQLITE_OK);
    }
    static int sql(sqlite3 *c, const char *texto) { return sqlite3_exec(c, texto, nullptr, nullptr, nullptr); }

    QTemporaryDir dir;
    sqlite3 *db = nullptr, *otra = nullptr;
};

// Within one read transaction the generation is read once; a table created between two
// transactions, here or by another connection, is seen by the next one.
TEST_F(DosConexiones, LaGeneracionDeEsquemaSigueALasLecturas)
{
    ASSERT_EQ(sql(db, "CREATE TABLE T (a INT)"), SQLITE_OK);
    ASSERT_EQ(sql(db, "BEGIN; SELECT * FROM T"), SQLITE_OK);
    const qint64 primera = server::sqlite::schemaGeneration(db);
    EXPECT_EQ(server::sqlite::schemaGeneration(db), primera);
    ASSERT_EQ(sql(db, "COMMIT; CREATE TABLE V (c INT); BEGIN; SELECT * FROM T"), SQLITE_OK);
    const qint64 segunda = server::sqlite::schemaGeneration(db);
    EXPECT_GT(segunda, primera);
    ASSERT_EQ(sql(db, "COMMIT"), SQLITE_OK);
    ASSERT_EQ(sql(otra, "CREATE TABLE X (d INT)"), SQLITE_OK);
    ASSERT_EQ(sql(db, "BEGIN; SELECT * FROM T"), SQLITE_OK);
    EXPECT_GT(server::sqlite::schemaGeneration(db), segunda);
    ASSERT_EQ(sql(db, "COMMIT"), SQLITE_OK);
}

// Rows' data outlives calls only while nothing can have changed a row: a write of this
// connection (a rolled-back one included), a commit of another connection, a change of schema.
// While this connection has a write transaction open nothing is kept.
TEST_F(DosConexiones, LosDatosDeFilasSeRehacenCuandoUnaFilaPuedeHaberCambiado)
{
    ASSERT_EQ(sql(db, "CREATE TABLE T (a INT); INSERT INTO T VALUES (1)"), SQLITE_OK);

    // Each step leaves the value 1 in the kept data, then reads it again: 1 when it was kept,
    // 0 when it was built anew.
    struct Caso
    {
        const char *que;
        sqlite3 *conexion;
        const char *sentencia;
        int esperado;
    };
    const Caso casos[] = {
        {"nothing changed", nullptr, nullptr, 1},
        {"a read of this connection", db, "SELECT * FROM T", 1},
        {"a read of another one", otra, "SELECT * FROM T", 1},
        {"a row written here", db, "INSERT INTO T VALUES (2)", 0},
        {"a row committed by another connection", otra, "UPDATE T SET a = 3 WHERE a = 2", 0},
        {"a transaction of this connection rolled back", db, "BEGIN; DELETE FROM T; ROLLBACK", 0},
        {"a transaction that wrote nothing", db, "BEGIN; SELECT * FROM T; COMMIT", 1},
        {"a new table", otra, "CREATE TABLE V (b INT)", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        *server::sqlite::RowData<int>(db, "prueba") = 1;
        if (c.conexion) {
            ASSERT_EQ(sql(c.conexion, c.sentencia), SQLITE_OK) << sqlite3_errmsg(c.conexion);
        }
        EXPECT_EQ(*server::sqlite::RowData<int>(db, "prueba"), c.esperado);
    }
    // The same when the data is kept and read inside read transactions, as a function called
    // by a statement does: the change comes between the two.
    int tabla = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string("within reads: ") + c.que);
        // A new table each round, so that the last case changes the schema again.
        const std::string crear = "CREATE TABLE W" + std::to_string(++tabla) + " (b INT)";
        const char *sentencia = c.sentencia && std::string(c.sentencia).starts_with("CREATE") ? crear.c_str() : c.sentencia;
        ASSERT_EQ(sql(db, "BEGIN; SELECT * FROM T"), SQLITE_OK);
        *server::sqlite::RowData<int>(db, "prueba") = 1;
        EXPECT_EQ(*server::sqlite::RowData<int>(db, "prueba"), 1);
        ASSERT_EQ(sql(db, "COMMIT"), SQLITE_OK);
        if (c.conexion) {
            ASSERT_EQ(sql(c.conexion, sentencia), SQLITE_OK) << sqlite3_errmsg(c.conexion);
        }
        ASSERT_EQ(sql(db, "BEGIN; SELECT * FROM T"), SQLITE_OK);
        EXPECT_EQ(*server::sqlite::RowData<int>(db, "prueba"), c.esperado);
        ASSERT_EQ(sql(db, "COMMIT"), SQLITE_OK);
    }

    // Within a write transaction every call builds its own, and what was kept before is
    // built anew once the transaction ends.
    *server::sqlite::RowData<int>(db, "prueba") = 1;
    ASSERT_EQ(sql(db, "BEGIN; UPDATE T SET a = a"), SQLITE_OK);
    *server::sqlite::RowData<int>(db, "prueba") = 2;
    EXPECT_EQ(*server::sqlite::RowData<int>(db, "prueba"), 0);
    ASSERT_EQ(sql(db, "ROLLBACK"), SQLITE_OK);
    EXPECT_EQ(*server::sqlite::RowData<int>(db, "prueba"), 0);
}

} // namespace

// While held, the schema version is read once: another connection's DDL shows once the hold
// ends; this connection's own DDL, in any way it runs, shows at once: alone, in a transaction
// (read there each time) and after that transaction is rolled back.
TEST_F(DosConexiones, LaVersionRetenidaVeLoPropioEnseguidaYLoAjenoAlSoltarla)
{
    ASSERT_EQ(sql(db, "CREATE TABLE T (a INT)"), SQLITE_OK);
    int lecturas = 0;
    const auto version = [&] {
        return server::sqlite::heldSchemaVersion(db, QStringLiteral("main"), [&] {
            ++lecturas;
            return server::sqlite::schemaGeneration(db);
        });
    };
    const auto actual = [&] { return server::sqlite::schemaGeneration(otra); };

    server::sqlite::holdSchemaVersions(db);
    const qint64 antes = version();
    ASSERT_EQ(sql(otra, "CREATE TABLE Ajena (a INT)"), SQLITE_OK);
    EXPECT_EQ(version(), antes);
    EXPECT_EQ(lecturas, 1);
    // Rows written end a write transaction: the version is read again, and is the same.
    ASSERT_EQ(sql(db, "INSERT INTO T VALUES (1)"), SQLITE_OK);
    EXPECT_EQ(version(), actual());

    ASSERT_EQ(sql(db, "CREATE TABLE Propia (a INT)"), SQLITE_OK);
    EXPECT_EQ(version(), actual());
    const qint64 propia = version();
    ASSERT_EQ(sql(db, "BEGIN; CREATE TABLE EnTransaccion (a INT)"), SQLITE_OK);
    const qint64 dentro = version();
    EXPECT_GT(dentro, propia);
    ASSERT_EQ(sql(db, "CREATE INDEX EnTransaccion_A ON EnTransaccion (a)"), SQLITE_OK);
    EXPECT_GT(version(), dentro);
    ASSERT_EQ(sql(db, "ROLLBACK"), SQLITE_OK);
    EXPECT_EQ(version(), propia);
    EXPECT_EQ(version(), actual());

    server::sqlite::holdSchemaVersions(db); // nested: released once, still held
    server::sqlite::releaseSchemaVersions(db);
    ASSERT_EQ(sql(otra, "DROP TABLE Ajena"), SQLITE_OK);
    EXPECT_EQ(version(), propia);
    server::sqlite::releaseSchemaVersions(db);
    EXPECT_GT(version(), propia);
    EXPECT_EQ(version(), actual());
}
