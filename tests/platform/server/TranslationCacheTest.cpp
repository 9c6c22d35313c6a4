// The translation cache: batches found by shape or by text, the keys that keep them apart,
// its capacity, and translations made again when a schema changes under them.
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlParser.h"
#include "platform/server/TranslationCache.h"
#include "SessionFixture.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace server;

namespace {

const QString kDates = QStringLiteral("mm/dd/yyyy");
const QString kDatabase = QStringLiteral("PRUEBA");

// Looks `text` up and, the first time a shaped batch is seen, records a translation of it
// that binds every literal but those at `inlined` (their ordinals).
std::shared_ptr<CachedBatch> find(TranslationCache &cache, const QString &text, QStringList *literals,
                                  const QList<int> &inlined = {}, const QString &dates = kDates,
                                  const QString &database = kDatabase)
{
    auto batch = cache.lookup(text, dates, database, literals);
    if (batch && batch->shaped && !batch->inlinedKnown) {
        sql::Translation tr;
        for (int i = 0; i < batch->literalPositions.size(); ++i) {
            if (inlined.contains(i))
                continue;
            sql::Binding b;
            b.kind = sql::Binding::Literal;
            b.literalPos = batch->literalPositions.at(i);
            tr.bindings.push_back(b);
        }
        batch->noteTranslation(tr);
    }
    return batch;
}

} // namespace

TEST(TranslationCache, DataStatementsShareABatchByShape)
{
    struct Case
    {
        const char *first;
        const char *second;
        bool shared;                // the second text gets the first one's batch
        const char *literals;       // the second text's literal values, joined by "|"
    };
    const Case cases[] = {
        {"SELECT * FROM T WHERE a = 1", "SELECT * FROM T WHERE a = 2", true, "2"},
        {"SELECT * FROM T WHERE a = 'x' AND b = N'y'", "SELECT * FROM T WHERE a = 'it''s' AND b = N'z'", true, "it's|z"},
        {"UPDATE T SET a = 1.5 WHERE b = 1e3", "UPDATE T SET a = 2.7 WHERE b = 2E3", true, "2.7|2E3"},
        {"INSERT INTO T (a, b) VALUES (1, 'x')", "INSERT INTO T (a, b) VALUES (7, 'y')", true, "7|y"},
        {"DELETE FROM T WHERE a = 10", "delete from T where a = 11", false, ""},
        // Each kind of literal is its own shape: integer, decimal by its decimals, float,
        // string, national string.
        {"SELECT * FROM T WHERE a = 1", "SELECT * FROM T WHERE a = 1.0", false, ""},
        {"SELECT * FROM T WHERE a = 1.5", "SELECT * FROM T WHERE a = 1.25", false, ""},
        {"SELECT * FROM T WHERE a = 1.5", "SELECT * FROM T WHERE a = 1e5", false, ""},
        {"SELECT * FROM T WHERE a = 'x'", "SELECT * FROM T WHERE a = N'x'", false, ""},
        {"SELECT * FROM T WHERE a = '1'", "SELECT * FROM T WHERE a = 1", false, ""},
        // The row count of TOP belongs to the shape: it is no literal.
        {"SELECT TOP 1 a FROM T", "SELECT TOP 2 a FROM T", false, ""},
        {"SELECT TOP 3 a FROM T", "SELECT TOP 4 a FROM T", false, ""},
        {"SELECT TOP (3) a FROM T WHERE b = 1", "SELECT TOP (3) a FROM T WHERE b = 2", true, "2"},
        {"SELECT TOP 50 a FROM T WHERE b = 'x'", "SELECT TOP 50 a FROM T WHERE b = 'y'", true, "y"},
        // The text between literals is kept as written.
        {"SELECT * FROM T WHERE a = 1", "SELECT * FROM T WHERE a  = 2", false, ""},
        {"SELECT * FROM T WHERE a = 1", "SELECT * FROM T WHERE b = 1", false, ""},
    };
    for (const Case &c : cases) {
        TranslationCache cache;
        QStringList firstLiterals;
        const auto first = find(cache, QString::fromUtf8(c.first), &firstLiterals);
        ASSERT_TRUE(first) << c.first;
        EXPECT_TRUE(first->shaped) << c.first;
        QStringList literals;
        const auto second = find(cache, QString::fromUtf8(c.second), &literals);
        ASSERT_TRUE(second) << c.second;
        EXPECT_EQ(second == first, c.shared) << c.first << " / " << c.second;
        if (c.shared) {
            EXPECT_EQ(literals.join(u'|'), QString::fromUtf8(c.literals)) << c.second;
        }
    }
}

TEST(TranslationCache, ATextLikeTheLastOneIsReadAsTheTokenizerReadsIt)
{
    // The second text follows the first at once, so that it is compared with it: it must get
    // the batch, the kinds and the literal values a cache that never saw the first gives it.
    struct Case
    {
        const char *first;
        const char *second;
        bool shared;
    };
    const Case cases[] = {
        {"SELECT a FROM T WHERE b = 1", "SELECT a FROM T WHERE b = 12345", true},
        {"SELECT a FROM T WHERE b = 1", "SELECT a FROM T WHERE b = 1 ", false},
        {"SELECT a FROM T WHERE b = 1 AND c = 2", "SELECT a FROM T WHERE b = 1 AND c = ", false},
        {"SELECT a FROM T WHERE b = 1.50", "SELECT a FROM T WHERE b = 22.07", true},
        {"SELECT a FROM T WHERE b = 1.50", "SELECT a FROM T WHERE b = 22.0", false},
        {"SELECT a FROM T WHERE b = 1.50 AND c = 2", "SELECT a FROM T WHERE b = 1.50.5 AND c = 2", false},
        {"SELECT a FROM T WHERE b = N'x'", "SELECT a FROM T WHERE b = n'y'", true},
        {"SELECT a FROM T WHERE b = 'x' AND c = 'y'", "SELECT a FROM T WHERE b = 'x'' AND c = ''y'", false},
        {"SELECT a FROM T WHERE b = 'x' AND c = 'y'", "SELECT a FROM T WHERE b = 'x''' AND c = 'y'''", true},
        {"SELECT a FROM T WHERE b = 'x'", "SELECT a FROM T WHERE b = 'x", false},
        // A 0 before an x starts a hexadecimal, and a number before a letter may be no literal.
        {"SELECT 5xAB FROM T", "SELECT 0xAB FROM T", false},
        {"SELECT 5 FROM T WHERE b = 1", "SELECT 5 FROM T WHERE b = 1e5", false},
    };
    for (const Case &c : cases) {
        const QString second = QString::fromUtf8(c.second);
        TranslationCache cold;
        QStringList coldLiterals;
        std::shared_ptr<CachedBatch> expected;
        try {
            expected = find(cold, second, &coldLiterals);
        } catch (const ServerError &) {
        }
        TranslationCache cache;
        QStringList literals;
        const auto first = find(cache, QString::fromUtf8(c.first), &literals);
        ASSERT_TRUE(first) << c.first;
        ASSERT_TRUE(first->shaped) << c.first;
        literals.clear();
        std::shared_ptr<CachedBatch> got;
        try {
            got = find(cache, second, &literals);
        } catch (const ServerError &) {
        }
        EXPECT_EQ(got == first, c.shared) << c.second;
        ASSERT_EQ(bool(got), bool(expected)) << c.second;
        if (!got)
            continue;
        EXPECT_EQ(got->shaped, expected->shaped) << c.second;
        EXPECT_EQ(got->literalKinds, expected->literalKinds) << c.second;
        EXPECT_EQ(literals, coldLiterals) << c.second;
    }
}

TEST(TranslationCache, AShapeNotYetTranslatedIsKeptForItsOwnText)
{
    // The first translation of the text failed (a table missing): nothing tells which of its
    // literals a translation writes into its SQL, so the shape serves the same text only, and
    // that text is not tokenized again, whether it comes back at once, after other texts, or
    // after it was seen twice.
    const QString text = QStringLiteral("SELECT a FROM Falta WHERE b = 'x' AND c = 1.5 AND d = dbo.f(:Numero, '')");
    const QStringList values = {QStringLiteral("x"), QStringLiteral("1.5"), QString()};
    TranslationCache cache;
    QStringList literals;
    const auto first = cache.lookup(text, kDates, kDatabase, &literals);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->shaped);
    ASSERT_FALSE(first->inlinedKnown);
    for (int others : {0, 5, 5, 0, 5}) {
        for (int i = 0; i < others; ++i)
            find(cache, QStringLiteral("SELECT a FROM T%1 WHERE b = 1").arg(i), &literals);
        literals.clear();
        EXPECT_EQ(cache.lookup(text, kDates, kDatabase, &literals), first) << others;
        EXPECT_EQ(literals, values) << others;
        EXPECT_FALSE(first->inlinedKnown);
    }
    for (const char *other : {"SELECT a FROM Falta WHERE b = 'y' AND c = 1.5 AND d = dbo.f(:Numero, '')",
                              "SELECT a FROM Falta WHERE b = 'x' AND c = 1.5 AND d = dbo.f(:Numero, ' ')"}) {
        const auto got = cache.lookup(QString::fromUtf8(other), kDates, kDatabase, &literals);
        ASSERT_TRUE(got) << other;
        EXPECT_NE(got, first) << other;
    }
}

TEST(TranslationCache, ShapesAreKeptApartByDateFormatDatabaseAndInlinedLiterals)
{
    struct Case
    {
        const char *second;
        const char *dates;
        const char *database;
        bool shared;
    };
    // The first text, SELECT a FROM T WHERE b = 1 AND c = 'x', was translated with its first
    // literal written into the SQL: only texts with the same value there share its batch.
    const Case cases[] = {
        {"SELECT a FROM T WHERE b = 1 AND c = 'y'", "mm/dd/yyyy", "PRUEBA", true},
        {"SELECT a FROM T WHERE b = 1 AND c = 'y'", "mm/dd/yyyy", "prueba", true},
        {"SELECT a FROM T WHERE b = 2 AND c = 'x'", "mm/dd/yyyy", "PRUEBA", false},
        {"SELECT a FROM T WHERE b = 1 AND c = 'y'", "dd/mm/yyyy", "PRUEBA", false},
        {"SELECT a FROM T WHERE b = 1 AND c = 'y'", "mm/dd/yyyy", "OTRA", false},
    };
    for (const Case &c : cases) {
        TranslationCache cache;
        QStringList literals;
        const auto first = find(cache, QStringLiteral("SELECT a FROM T WHERE b = 1 AND c = 'x'"), &literals, {0});
        ASSERT_TRUE(first);
        ASSERT_EQ(first->inlined, QList<int>{0});
        const auto second = find(cache, QString::fromUtf8(c.second), &literals, {0}, QString::fromUtf8(c.dates),
                                 QString::fromUtf8(c.database));
        ASSERT_TRUE(second) << c.second;
        EXPECT_EQ(second == first, c.shared) << c.second << ' ' << c.dates << ' ' << c.database;
        EXPECT_EQ(second->dateFormat, QString::fromUtf8(c.dates));
        EXPECT_EQ(second->database, QString::fromUtf8(c.database).toLower());
    }
}

TEST(TranslationCache, OtherBatchesAreFoundByTheirText)
{
    TranslationCache cache;
    const QString texts[] = {
        QStringLiteral("DECLARE @a INT = 1 SELECT @a"),
        QStringLiteral("SELECT 1 SELECT 2"),
        QStringLiteral("-- a comment\nEXEC ('SELECT 1')"),
        QStringLiteral("CREATE TABLE T (a INT)"),
        QStringLiteral("BEGIN TRAN"),
    };
    for (const QString &text : texts) {
        QStringList literals{QStringLiteral("kept")};
        const auto first = cache.lookup(text, kDates, kDatabase, &literals);
        ASSERT_TRUE(first) << text.toStdString();
        EXPECT_FALSE(first->shaped) << text.toStdString();
        EXPECT_EQ(literals, QStringList{QStringLiteral("kept")}) << text.toStdString();
        EXPECT_EQ(first->batch.source, text);
        // The same text again, also through batch(), is the same batch; a text differing only
        // in a literal is another.
        EXPECT_EQ(cache.lookup(text, kDates, kDatabase, &literals), first) << text.toStdString();
        EXPECT_EQ(cache.batch(text, kDates, kDatabase), first) << text.toStdString();
        EXPECT_NE(cache.lookup(text + QStringLiteral(" SELECT 3"), kDates, kDatabase, &literals), first);
        // Under another date format the text has a batch of its own, and both are kept.
        const auto other = cache.batch(text, QStringLiteral("dd/mm/yyyy"), kDatabase);
        EXPECT_NE(other, first);
        EXPECT_EQ(cache.batch(text, kDates, kDatabase), first);
        EXPECT_EQ(cache.batch(text, QStringLiteral("dd/mm/yyyy"), kDatabase), other);
    }
}

TEST(TranslationCache, ParseErrorsReachTheCallerAndAreNotCached)
{
    TranslationCache cache;
    for (const char *text : {"SELECT a FROM WHERE", "UPDATE T SET WHERE a = 1", "SELECT 'unclosed", "WHILE"}) {
        int expected = 0;
        try {
            sql::parseBatch(QString::fromUtf8(text));
        } catch (const ServerError &e) {
            expected = e.number();
        }
        ASSERT_NE(expected, 0) << text;
        QStringList literals;
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                cache.lookup(QString::fromUtf8(text), kDates, kDatabase, &literals);
                ADD_FAILURE() << text;
            } catch (const ServerError &e) {
                EXPECT_EQ(e.number(), expected) << text;
            }
        }
    }
    EXPECT_EQ(cache.size(), 0);
}

TEST(TranslationCache, StartsAgainWhenFull)
{
    TranslationCache cache(3);
    QStringList literals;
    std::vector<std::shared_ptr<CachedBatch>> kept;
    for (int i = 0; i < 3; ++i)
        kept.push_back(cache.lookup(QStringLiteral("DECLARE @v INT = %1").arg(i), kDates, kDatabase, &literals));
    EXPECT_EQ(cache.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cache.lookup(QStringLiteral("DECLARE @v INT = %1").arg(i), kDates, kDatabase, &literals), kept[size_t(i)]);
    // A fourth text empties the cache first: the others are parsed again.
    cache.lookup(QStringLiteral("DECLARE @v INT = 3"), kDates, kDatabase, &literals);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_NE(cache.lookup(QStringLiteral("DECLARE @v INT = 0"), kDates, kDatabase, &literals), kept[0]);
    // Shapes count too.
    TranslationCache shapes(2);
    find(shapes, QStringLiteral("SELECT a FROM T WHERE b = 1"), &literals);
    find(shapes, QStringLiteral("SELECT a FROM T WHERE c = 1"), &literals);
    EXPECT_EQ(shapes.size(), 2);
    find(shapes, QStringLiteral("SELECT a FROM T WHERE d = 1"), &literals);
    EXPECT_EQ(shapes.size(), 1);
    shapes.clear();
    EXPECT_EQ(shapes.size(), 0);
}

// Translations made again when the schema they were made for changes, by the same session or
// by another one; a change of data alone keeps them.
class TranslationCacheSchema : public EngineSessionFixture
{
};

KRM_ON_EVERY_ENGINE(TranslationCacheSchema);

TEST_P(TranslationCacheSchema, AChangedSchemaMakesTheTranslationAgain)
{
    struct Case
    {
        const char *change;
        bool byOtherSession;
        bool translatedAgain;
        const char *rows;           // SELECT * FROM T afterwards
    };
    const Case cases[] = {
        {"INSERT INTO T VALUES (2, 'b')", false, false, "1,a|2,b"},
        {"INSERT INTO T VALUES (2, 'b')", true, false, "1,a|2,b"},
        {"ALTER TABLE T ADD c INT NULL", false, true, "1,a,NULL"},
        {"ALTER TABLE T ADD c INT NULL", true, true, "1,a,NULL"},
        {"DROP TABLE T CREATE TABLE T (x VARCHAR(5) NULL) INSERT INTO T VALUES ('z')", false, true, "z"},
        {"DROP TABLE T CREATE TABLE T (x VARCHAR(5) NULL) INSERT INTO T VALUES ('z')", true, true, "z"},
        {"CREATE TABLE U (a INT NULL)", true, true, "1,a"},
        {"DROP TABLE T", true, true, "ERR 208"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Every case reads T by the same text, so each one starts from the same table.
        run("DROP TABLE IF EXISTS T DROP TABLE IF EXISTS U "
            "CREATE TABLE T (a INT NULL, b VARCHAR(5) NULL) INSERT INTO T VALUES (1, 'a')");
        // The first runs after the table was made again may translate again; then the
        // translation holds.
        ASSERT_EQ(run("SELECT * FROM T"), "1,a") << n;
        ASSERT_EQ(run("SELECT * FROM T"), "1,a") << n;
        const qint64 before = TranslationCache::translationsMade();
        ASSERT_EQ(run("SELECT * FROM T"), "1,a") << n;
        ASSERT_EQ(TranslationCache::translationsMade(), before) << n;
        if (c.byOtherSession) {
            auto other = openSession();
            ASSERT_EQ(run(*other, QString::fromUtf8(c.change)), QString()) << c.change;
        } else {
            ASSERT_EQ(run(c.change), QString()) << c.change;
        }
        const qint64 changed = TranslationCache::translationsMade();
        EXPECT_EQ(run("SELECT * FROM T"), QString::fromUtf8(c.rows)) << c.change;
        EXPECT_EQ(TranslationCache::translationsMade() > changed, c.translatedAgain) << c.change;
        ++n;
    }
}

// A statement whose translation fails (its table is missing) fails alike each time it runs
// again by its kept shape, and once the table is there it and the texts of its shape read
// their rows.
TEST_P(TranslationCacheSchema, AStatementThatFailedToTranslateRunsAgainByItsShape)
{
    run("DROP TABLE IF EXISTS FALTA");
    const char *text = "SELECT a FROM FALTA WHERE b = 'x' AND c = 1.5";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run(text), "ERR 208") << i;
    ASSERT_EQ(run("CREATE TABLE FALTA (a INT NULL, b VARCHAR(5) NULL, c DECIMAL(9, 2) NULL) "
                  "INSERT INTO FALTA VALUES (1, 'x', 1.5) INSERT INTO FALTA VALUES (2, 'y', 1.5) "
                  "INSERT INTO FALTA VALUES (3, 'x', 2.5)"),
              QString());
    EXPECT_EQ(run(text), "1");
    EXPECT_EQ(run(text), "1");
    EXPECT_EQ(run("SELECT a FROM FALTA WHERE b = 'y' AND c = 1.5"), "2");
    EXPECT_EQ(run("SELECT a FROM FALTA WHERE b = 'x' AND c = 2.5"), "3");
    const qint64 before = TranslationCache::translationsMade();
    EXPECT_EQ(run(text), "1");
    EXPECT_EQ(TranslationCache::translationsMade(), before);
}
