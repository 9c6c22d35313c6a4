// Failures of the engine reach the session's caller as EngineError values: the SQL Server
// number the callers test for, the kind of failure the executor acts on, and SQLite's own
// result code and message beside them.
#include "SessionFixture.h"

#include "platform/server/engine/EngineError.h"

#include <functional>
#include <optional>

namespace {

using server::EngineError;

class EngineErrors : public SessionFixture
{
public:
    void SetUp() override
    {
        SessionFixture::SetUp();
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

TEST_F(EngineErrors, CarryTheKindAndTheEnginesCode)
{
    struct Case
    {
        const char *tsql;
        int number;
        EngineError::Kind kind;
        const char *engineCode; // SQLite's extended result code
    };
    const Case cases[] = {
        {"SELECT CONVERT(INT, Nombre) FROM T", 245, EngineError::Kind::Statement, "1"},
        {"INSERT INTO T (Id, Nombre) VALUES (1, 'otro')", 2627, EngineError::Kind::Constraint, "2067"},
        {"INSERT INTO T (Id, Nombre) VALUES (NULL, 'nulo')", 515, EngineError::Kind::Constraint, "1299"},
    };
    for (const Case &c : cases) {
        const std::optional<EngineError> e = failure(*session, c.tsql);
        ASSERT_TRUE(e.has_value()) << c.tsql;
        EXPECT_EQ(e->number(), c.number) << c.tsql;
        EXPECT_EQ(e->kind(), c.kind) << c.tsql;
        EXPECT_EQ(e->engineCode(), QString::fromLatin1(c.engineCode)) << c.tsql;
        EXPECT_FALSE(e->engineText().isEmpty()) << c.tsql;
    }
}

TEST_F(EngineErrors, ALockNotGrantedInTimeIsBusy)
{
    auto holder = openSession();
    run(*holder, "BEGIN TRANSACTION");
    run(*holder, "INSERT INTO T (Id, Nombre) VALUES (2, 'dos')");
    run("SET LOCK_TIMEOUT 0");
    const std::optional<EngineError> e = failure(*session, "INSERT INTO T (Id, Nombre) VALUES (3, 'tres')");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->number(), 1222);
    EXPECT_EQ(e->kind(), EngineError::Kind::Busy);
    run(*holder, "ROLLBACK");
    // The failed statement left nothing behind, and the session goes on.
    EXPECT_EQ(run("INSERT INTO T (Id, Nombre) VALUES (3, 'tres'); SELECT COUNT(*) FROM T"), "2");
}

} // namespace
