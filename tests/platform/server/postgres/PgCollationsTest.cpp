/*
 * Checks that SQL Server collation names lead to the collations made in the krm schema, and that
 * these compare and sort text as compareUnderCollation does. The name mapping is tested without a
 * server; the other tests run on the fixture's site. The last two read or alter PostgreSQL's
 * collation catalog, to show that checkVersions() accepts a fresh site and refuses one whose
 * recorded version differs from the ICU library's.
 */
#include "PgSiteFixture.h"

#include "platform/server/Builtins.h"
#include "platform/server/postgres/PgCollations.h"
#include "platform/server/postgres/PostgresDialect.h"

#include <algorithm>

using namespace server;
using namespace server::postgres;

TEST(PgCollations, EverySqlServerNameHasItsCollation)
{
    struct Case
    {
        const char *name;
        const char *engine;
    };
    // Names are matched without regard to case, and an empty name gives the default. The KS and WS
    // parts are dropped, and Traditional_Spanish shares the Modern_Spanish collations. Binary
    // names of either family meet in Latin1_General_BIN, and so does an unknown name, which does
    // not fall back to the default.
    const Case cases[] = {
        {"", "SQL_Latin1_General_Cp1_CI_AI"},
        {"sql_latin1_general_cp1_ci_ai", "SQL_Latin1_General_Cp1_CI_AI"},
        {"SQL_Latin1_General_CP1_CI_AS", "SQL_Latin1_General_Cp1_CI_AS"},
        {"Latin1_General_CS_AI", "SQL_Latin1_General_Cp1_CS_AI"},
        {"Latin1_General_CS_AS_KS_WS", "SQL_Latin1_General_Cp1_CS_AS"},
        {"Modern_Spanish_CI_AS", "Modern_Spanish_CI_AS"},
        {"Traditional_Spanish_CS_AI", "Modern_Spanish_CS_AI"},
        {"Latin1_General_BIN2", "Latin1_General_BIN"},
        {"Modern_Spanish_BIN", "Latin1_General_BIN"},
        {"NoSuchCollation", "Latin1_General_BIN"},
    };
    QStringList made;
    for (const auto &d : collations::definitions())
        made << d.name;
    for (const Case &c : cases) {
        EXPECT_EQ(collations::engineName(QString::fromLatin1(c.name)).toStdString(), c.engine) << c.name;
        // The lookup is case-sensitive, so the mapped name has to be spelled exactly as a
        // definition that the site creates; a quoted identifier would not find it otherwise.
        EXPECT_TRUE(made.contains(QString::fromLatin1(c.engine))) << c.engine;
    }
    EXPECT_EQ(PostgresDialect::instance().collate(QStringLiteral("x"), QStringLiteral("modern_spanish_ci_ai")),
              QStringLiteral("(x COLLATE krm.\"Modern_Spanish_CI_AI\")"));
}

using PgCollationsOnServer = PgSiteFixture;

// The site's collations compare as the layer's own collations do: one table of pairs, each
// compared on the server and by compareUnderCollation.
TEST_F(PgCollationsOnServer, ComparisonsAgreeWithTheEmbeddedEngine)
{
    struct Case
    {
        const char *collation;
        const char *a;
        const char *b;
        int expected; // -1, 0, 1
    };
    // "10" sorts before "9" because digits compare as characters, not as numbers. "peñas" follows
    // "penz" in Spanish since ñ is a letter after n, which settles the order before s and z are
    // reached. Where case counts, lower case comes first; in the binary collation "B" (66)
    // precedes "a" (97).
    const Case cases[] = {
        {"SQL_Latin1_General_Cp1_CI_AI", "Camión", "CAMION", 0},
        {"SQL_Latin1_General_Cp1_CI_AI", "ab", "ab   ", 0},
        {"SQL_Latin1_General_Cp1_CI_AI", "a", "B", -1},
        {"SQL_Latin1_General_Cp1_CI_AI", "Zorro", "ábaco", 1},
        {"SQL_Latin1_General_Cp1_CI_AI", "10", "9", -1},
        {"SQL_Latin1_General_Cp1_CI_AI", "pena", "peña", 0},
        {"SQL_Latin1_General_Cp1_CI_AS", "Camión", "camion", 1},
        {"SQL_Latin1_General_Cp1_CI_AS", "ABC", "abc", 0},
        {"SQL_Latin1_General_Cp1_CS_AI", "ABC", "abc", 1},
        {"SQL_Latin1_General_Cp1_CS_AI", "résumé", "resume", 0},
        {"SQL_Latin1_General_Cp1_CS_AS", "abc", "ABC", -1},
        {"SQL_Latin1_General_Cp1_CS_AS", "abc", "abc  ", 0},
        {"Modern_Spanish_CI_AI", "pena", "peña", -1},
        {"Modern_Spanish_CI_AI", "peñas", "penz", 1},
        {"Modern_Spanish_CI_AI", "PEÑA", "peña", 0},
        {"Modern_Spanish_CS_AS", "Ñu", "ñu", 1},
        {"Latin1_General_BIN", "B", "a", -1},
        {"Latin1_General_BIN", "a", "á", -1},
        {"Latin1_General_BIN", "a ", "a", 0},
    };
    const PostgresDialect &d = PostgresDialect::instance();
    for (const Case &c : cases) {
        const QString collation = QString::fromLatin1(c.collation);
        // An explicit COLLATE on one operand governs the whole comparison, so the other stays
        // plain. The bpchar type makes trailing blanks insignificant, as "ab" against "ab   "
        // requires.
        const QString a = d.collate(d.quoteLiteral(QString::fromUtf8(c.a)) + QLatin1String("::bpchar"), collation);
        const QString b = d.quoteLiteral(QString::fromUtf8(c.b)) + QLatin1String("::bpchar");
        // Both operands go in with a single arg() call, so a percent sign inside the first could
        // not be taken for a placeholder.
        const QString sign = value(QStringLiteral("CASE WHEN %1 < %2 THEN -1 WHEN %1 = %2 THEN 0 ELSE 1 END").arg(a, b));
        EXPECT_EQ(sign.toInt(), c.expected) << c.collation << ": " << c.a << " vs " << c.b;
        const int embedded = compareUnderCollation(collation, QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // The embedded comparison promises a sign, not a size, so it is reduced to -1, 0 or 1.
        EXPECT_EQ((embedded > 0) - (embedded < 0), c.expected) << "embedded " << c.collation << ": " << c.a << " vs " << c.b;
    }
}

// ORDER BY under the default collation gives the order the embedded engine gives.
TEST_F(PgCollationsOnServer, OrderingFollowsTheEmbeddedEngine)
{
    const QStringList words = {QStringLiteral("zorro"), QStringLiteral("Árbol"), QStringLiteral("arbol "),
                               QStringLiteral("Ñandú"), QStringLiteral("nube"), QStringLiteral("oso"),
                               QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("B"), QStringLiteral("a")};
    connection().exec(QStringLiteral("CREATE TABLE w (t bpchar COLLATE krm.\"Modern_Spanish_CS_AS\")"));
    const PostgresDialect &d = PostgresDialect::instance();
    for (const QString &w : words)
        connection().exec(QStringLiteral("INSERT INTO w VALUES (%1)").arg(d.quoteLiteral(w)));
    QStringList expected = words;
    std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        return compareUnderCollation(QStringLiteral("Modern_Spanish_CS_AS"), a, b) < 0;
    });
    // Casting bpchar to text drops trailing blanks, so 'arbol ' comes back without its blank. The
    // trimming follows the sort, which sees the words as they were inserted.
    for (QString &w : expected)
        w = w.trimmed();
    // The aggregate joins the text form but orders by the column itself, so the column's collation
    // decides.
    EXPECT_EQ(text(QStringLiteral("SELECT string_agg(t::text, ',' ORDER BY t) FROM w")), expected.join(u','));
}

// The collations are made once; a second run of the script changes nothing, and a fresh
// site has no collation whose version moved.
TEST_F(PgCollationsOnServer, BootstrapRunsTwiceAndVersionsAreCurrent)
{
    const QString count = QStringLiteral(
        "SELECT count(*)::text FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace WHERE n.nspname = 'krm'");
    const QString before = text(count);
    // The count already matches before the script runs here, so the run below is the repeated one.
    EXPECT_EQ(before.toInt(), int(collations::definitions().size()));
    connection().exec(postgres::builtins::bootstrapScript());
    EXPECT_EQ(text(count), before);
    EXPECT_EQ(text(collations::staleCollationsQuery()), QStringLiteral("no row"));
    EXPECT_NO_THROW(collations::checkVersions(connection()));
}

// A collation whose ICU version moved since it was made stops the connection with a message
// that names it and says to rebuild the indexes.
TEST_F(PgCollationsOnServer, AMovedVersionStopsWithAReindexMessage)
{
    const QString version = text(QStringLiteral(
        "SELECT coalesce(collversion, 'none') FROM pg_collation WHERE collname = 'Modern_Spanish_CI_AI'"));
    // Without a recorded version there is nothing to compare, so the test is skipped instead of
    // failing.
    if (version == QLatin1String("none"))
        GTEST_SKIP() << "the ICU library gives no collation versions";
    // Writing to the catalog imitates an upgraded ICU library: the recorded version no longer
    // equals the one the library reports.
    connection().exec(QStringLiteral("UPDATE pg_collation SET collversion = '0.0' WHERE collname = 'Modern_Spanish_CI_AI'"));
    try {
        collations::checkVersions(connection());
        // Reached just when nothing was thrown; ADD_FAILURE records the failure without throwing
        // into the handler below.
        ADD_FAILURE() << "a stale collation passed";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), 50000);
        EXPECT_TRUE(e.message().contains(QLatin1String("Modern_Spanish_CI_AI"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("REINDEX"))) << e.message().toStdString();
    }
}
