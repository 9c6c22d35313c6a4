// Failures of the engine reach the session's caller as EngineError values: the SQL Server
// number the callers test for, the kind of failure the executor acts on, and the engine's own
// code (SQLite's extended result code, PostgreSQL's SQLSTATE) and message beside them.
#include "SessionFixture.h"

#include "platform/server/engine/EngineError.h"

#include <functional>
#include <optional>

namespace {

using server::EngineError;

class EngineErrors : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        run("CREATE TABLE T (Id INT NOT NULL, Nombre VARCHAR(10) NULL, CONSTRAINT PK_T PRIMARY KEY (Id))");
        run("INSERT INTO T (Id, Nombre) VALUES (1, 'uno')");
    }

    static std::optional<EngineError> failure(server::Session &s, const char *tsql)
    {
        try {
            s.execute(QString::fromUtf8(tsql));
        } catch (const EngineError &e) {
            return e;
        } catch (const server::ServerError &) {
        }
        return std::nullopt;
    }
};

KRM_ON_EVERY_ENGINE(EngineErrors);

TEST_P(EngineErrors, CarryTheKindAndTheEnginesCode)
{
    struct Case
    {
        const char *tsql;
        int number;
        EngineError::Kind kind;
        const char *sqliteCode;   // SQLite's extended result code
        const char *postgresCode; // PostgreSQL's SQLSTATE
    };
    const Case cases[] = {
        {"SELECT CONVERT(INT, Nombre) FROM T", 245, EngineError::Kind::Statement, "1", "22000"},
        {"INSERT INTO T (Id, Nombre) VALUES (1, 'otro')", 2627, EngineError::Kind::Constraint, "2067", "23505"},
        {"INSERT INTO T (Id, Nombre) VALUES (NULL, 'nulo')", 515, EngineError::Kind::Constraint, "1299", "23502"},
    };
    for (const Case &c : cases) {
        const std::optional<EngineError> e = failure(*session, c.tsql);
        ASSERT_TRUE(e.has_value()) << c.tsql;
        EXPECT_EQ(e->number(), c.number) << c.tsql;
        EXPECT_EQ(e->kind(), c.kind) << c.tsql;
        EXPECT_EQ(e->engineCode(),
                  QString::fromLatin1(GetParam() == Engine::Sqlite ? c.sqliteCode : c.postgresCode))
            << c.tsql;
        EXPECT_FALSE(e->engineText().isEmpty()) << c.tsql;
    }
}

TEST_P(EngineErrors, ALockNotGrantedInTimeIsBusy)
{
    // The holder's change keeps the row locked to its end; a second writer of the row waits no
    // longer than its lock timeout.
    auto holder = openSession();
    run(*holder, "BEGIN TRANSACTION");
    run(*holder, "UPDATE T SET Nombre = 'dos' WHERE Id = 1");
    run("SET LOCK_TIMEOUT 0");
    const std::optional<EngineError> e = failure(*session, "UPDATE T SET Nombre = 'tres' WHERE Id = 1");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->number(), 1222);
    EXPECT_EQ(e->kind(), EngineError::Kind::Busy);
    run(*holder, "ROLLBACK");
    // The failed statement left nothing behind, and the session goes on.
    EXPECT_EQ(run("SELECT Nombre FROM T"), "uno");
    EXPECT_EQ(run("INSERT INTO T (Id, Nombre) VALUES (3, 'tres'); SELECT COUNT(*) FROM T"), "2");
}

} // namespace
