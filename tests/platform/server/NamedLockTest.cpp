/*
 * Takes locks by database and name and checks who is shut out, first within one process and then
 * between this process and a child. A lock lasts as long as the object that acquire returns; a
 * null result means it was not obtained in the given time, where 0 tries once and -1 waits without
 * limit. The cross-process tests start this program's own HoldLock test as the child, which opens
 * the same site, takes the lock and reports LOCKED. The parent must wait for that report before it
 * expects to be refused, as until then the child may not have the lock.
 */
#include "platform/server/NamedLock.h"
#include "platform/server/Server.h"
#include "platform/server/ServerTypes.h"

#include "ChildProcess.h"
#include "TestSites.h"

#include <QDir>
#include <thread>
#include <gtest/gtest.h>

using namespace server;

namespace {

// Once per engine: the named locks of two connections to one site (two processes on one data
// folder, two processes on one PostgreSQL site database).
class NamedLockFixture : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        site = std::make_unique<TestSite>(GetParam());
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
    }

    // The role is the one HoldLock asks for before it does anything; the site's own entries let
    // the child open the same site.
    QList<QPair<QByteArray, QByteArray>> childEnvironment() const
    {
        QList<QPair<QByteArray, QByteArray>> env = {{"KRM_CHILD_ROLE", "lock"}};
        return env + site->childEnvironment();
    }

    // Declared before srv so that it is destroyed after it.
    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
};

// The longest a released lock may take to be free for another process: a killed process's
// connection ends a moment after the process.
constexpr int kReleaseWaitMs = 10000;

} // namespace

KRM_ON_EVERY_ENGINE(NamedLockFixture);

TEST_P(NamedLockFixture, SecondHolderInTheSameProcessIsExcluded)
{
    // The pointer is kept because destroying it frees the lock; the refusals below hold only while
    // it lives.
    auto first = NamedLock::acquire(*srv, "EMP7", "PEDIDO 12", 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "PEDIDO 12");
    EXPECT_FALSE(NamedLock::acquire(*srv, "EMP7", "PEDIDO 12", 0));
    EXPECT_FALSE(NamedLock::acquire(*srv, "emp7", "pedido 12", 0)); // names ignore case
    EXPECT_FALSE(NamedLock::acquire(*srv, "EMP7", "PEDIDO 12", 20)); // bounded wait gives up

    // Other names and other databases are independent.
    auto other = NamedLock::acquire(*srv, "EMP7", "PEDIDO 13", 0);
    EXPECT_TRUE(other);
    auto elsewhere = NamedLock::acquire(*srv, "EMP8", "PEDIDO 12", 0);
    EXPECT_TRUE(elsewhere);

    first.reset();
    auto again = NamedLock::acquire(*srv, "EMP7", "PEDIDO 12", 0);
    EXPECT_TRUE(again);
}

TEST_P(NamedLockFixture, WaitingHolderGetsTheLockWhenReleased)
{
    auto held = NamedLock::acquire(*srv, "EMP7", "X", 0);
    ASSERT_TRUE(held);
    std::unique_ptr<NamedLock> waited;
    // The release may come before or after the thread starts to wait, and the lock must be
    // obtained either way. The result is read only after the join, so the two threads never touch
    // it at once.
    std::thread waiter([&] { waited = NamedLock::acquire(*srv, "EMP7", "X", -1); });
    held.reset();
    waiter.join();
    EXPECT_TRUE(waited);
}

TEST_P(NamedLockFixture, BadDatabaseNameIsAnError)
{
    // A name that could lead out of a folder is an exception, not the null that stands for a lock
    // held elsewhere.
    EXPECT_THROW(NamedLock::acquire(*srv, "../x", "A", 0), ServerError);
}

TEST_P(NamedLockFixture, LocksFolderRemovedBetweenLocksIsMadeAgain)
{
    if (site->engine() != Engine::Sqlite)
        GTEST_SKIP() << "the locks folder belongs to the embedded engine";
    // Taken and released at once, so that no lock is held when the folder is removed.
    NamedLock::acquire(*srv, "EMP7", "ALBARAN 4", 0).reset();
    ASSERT_TRUE(QDir(site->folder() + QStringLiteral("/locks")).removeRecursively());

    auto held = NamedLock::acquire(*srv, "EMP7", "ALBARAN 4", 0);
    ASSERT_TRUE(held);
    EXPECT_TRUE(QDir(site->folder() + QStringLiteral("/locks")).exists());
    // The folder's return is not enough: the lock made in it must still exclude, and still ignore
    // case.
    EXPECT_FALSE(NamedLock::acquire(*srv, "EMP7", "albaran 4", 0));
}

// The child side of the cross-process tests.
TEST(NamedLockChild, HoldLock)
{
    // An ordinary run of the whole program also reaches this test, where it must not take the
    // lock.
    if (childRole() != "lock")
        GTEST_SKIP() << "runs only as the child of the cross-process lock tests";
    auto srv = TestSite::openInChild();
    // The unlimited wait lets a parent start the child while holding the lock itself. Database and
    // name must match those the parent tests use.
    auto lock = NamedLock::acquire(*srv, "EMP7", "LOCKTAB ROW", -1);
    reportAndHold("LOCKED", lock ? "yes" : "no");
}

TEST_P(NamedLockFixture, AnotherProcessIsExcludedUntilItReleases)
{
    ChildProcess child("NamedLockChild.HoldLock",
                       childEnvironment());
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.waitFor("LOCKED"), "yes");
    EXPECT_FALSE(NamedLock::acquire(*srv, "EMP7", "LOCKTAB ROW", 0));
    EXPECT_FALSE(NamedLock::acquire(*srv, "EMP7", "LOCKTAB ROW", 10));
    // This result is a temporary, so its lock is freed at the end of the statement.
    EXPECT_TRUE(NamedLock::acquire(*srv, "EMP7", "OTHER ROW", 0));
    EXPECT_EQ(child.finish(), 0);
    // Bounded rather than immediate, because the other side may notice the child's end a little
    // late.
    EXPECT_TRUE(NamedLock::acquire(*srv, "EMP7", "LOCKTAB ROW", kReleaseWaitMs));
}

TEST_P(NamedLockFixture, LockDiesWithItsProcess)
{
    ChildProcess child("NamedLockChild.HoldLock",
                       childEnvironment());
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.waitFor("LOCKED"), "yes");
    EXPECT_FALSE(NamedLock::acquire(*srv, "EMP7", "LOCKTAB ROW", 0));
    // A killed process runs no destructors, so the lock has to be freed by the system or the
    // database behind it.
    child.kill();
    EXPECT_TRUE(NamedLock::acquire(*srv, "EMP7", "LOCKTAB ROW", kReleaseWaitMs));
}

TEST_P(NamedLockFixture, ChildWaitsForTheHolderInThisProcess)
{
    auto held = NamedLock::acquire(*srv, "EMP7", "LOCKTAB ROW", 0);
    ASSERT_TRUE(held);
    ChildProcess child("NamedLockChild.HoldLock",
                       childEnvironment());
    ASSERT_TRUE(child.started());
    held.reset(); // the child, blocked in its wait, takes it now
    // The child reports only after acquire returns, so the lock has changed hands by now and the
    // attempt below must fail.
    ASSERT_EQ(child.waitFor("LOCKED"), "yes");
    EXPECT_FALSE(NamedLock::acquire(*srv, "EMP7", "LOCKTAB ROW", 0));
}
