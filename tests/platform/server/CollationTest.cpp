// SQL Server collations: the flags of the names, CI/CS and AI/AS comparisons, trailing
// blanks, the dictionary order; through T-SQL on each engine, COLLATE names, ORDER BY and
// comparisons agreeing with that order; on SQLite's own connection, indexes agreeing exactly
// with ORDER BY and with range comparisons.
#include "BuiltinsFixture.h"
#include "SessionFixture.h"

#include "platform/server/SqlCollation.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

using server::compareUnderCollation;

namespace {

// The names here differ in prefix, in letter case (Cp1 and CP1) and in flags. kCiAi must stay the
// same collation as the one the SQL tests below write out for their columns, since those tests
// compare query results with compareUnderCollation(kCiAi, ...).
const QString kCiAi = QStringLiteral("SQL_Latin1_General_Cp1_CI_AI");
const QString kCiAs = QStringLiteral("SQL_Latin1_General_CP1_CI_AS");
const QString kCsAs = QStringLiteral("Latin1_General_CS_AS");
const QString kCsAi = QStringLiteral("Latin1_General_CS_AI");
const QString kBin = QStringLiteral("Latin1_General_BIN");
const QString kSpanish = QStringLiteral("Modern_Spanish_CI_AS");

// Reduces a comparison result to -1, 0 or 1, so that two results can be checked for opposite
// direction whatever their size: 5 and -2 become 1 and -1.
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

TEST(Collation, NamesAndTheirFlags)
{
    // One Flags object goes through all the calls, so a flag left over from an earlier name would
    // show: caseSensitive is true after the CS_AS name and must be false again after the
    // CI_AS_KS_WS one.
    server::collation::Flags f;
    ASSERT_TRUE(server::collation::parseName(kCiAi, &f));
    EXPECT_FALSE(f.caseSensitive);
    EXPECT_FALSE(f.accentSensitive);
    // All in lower case: the letter case of a collation name must not matter.
    ASSERT_TRUE(server::collation::parseName(QStringLiteral("sql_latin1_general_cp1_cs_as"), &f));
    EXPECT_TRUE(f.caseSensitive);
    EXPECT_TRUE(f.accentSensitive);
    // The suffixes after the accent flag must be accepted and must not disturb the two flags
    // before them.
    ASSERT_TRUE(server::collation::parseName(QStringLiteral("Latin1_General_CI_AS_KS_WS"), &f));
    EXPECT_FALSE(f.caseSensitive);
    EXPECT_TRUE(f.accentSensitive);
    ASSERT_TRUE(server::collation::parseName(kSpanish, &f));
    EXPECT_TRUE(f.spanish);
    ASSERT_TRUE(server::collation::parseName(QStringLiteral("Latin1_General_BIN2"), &f));
    EXPECT_TRUE(f.binary);
    // NOCASE and BINARY are SQLite's own collations, not server names. "_CI_AI" and "CI_AI" have
    // valid flags but no collation name before them, and "CX" is not a case flag.
    for (const char *bad : {"NOCASE", "BINARY", "_CI_AI", "Latin1_General_CX_AS", "", "CI_AI"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(server::collation::parseName(QString::fromLatin1(bad), &f));
    }
}

TEST(Collation, CaseAndAccentFlags)
{
    // Each row gives two texts and whether they are equal under the five collations, in the order
    // of the fields. "Peña" and "Pena" differ in the accent alone, so the two AI columns are true;
    // "peña" and "PEÑA" differ in case alone, so the two CI columns are true.
    const struct { const char *a; const char *b; bool ciAi, ciAs, csAi, csAs, bin; } cases[] = {
        {"Peña", "PENA", true, false, false, false, false},
        {"álvarez", "ALVAREZ", true, false, false, false, false},
        {"peña", "PEÑA", true, true, false, false, false},
        {"Peña", "Pena", true, false, true, false, false},
        {"abc", "abc", true, true, true, true, true},
        {"ç", "C", true, false, false, false, false},
        {"Müller", "muller", true, false, false, false, false},
        {"a", "b", false, false, false, false, false},
        // Trailing blanks never count.
        {"a", "a   ", true, true, true, true, true},
        {"", "   ", true, true, true, true, true},
        // Leading ones do.
        {" a", "a", false, false, false, false, false},
    };
    for (const auto &c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        SCOPED_TRACE((a + " / " + b).toStdString());
        // Equality alone is checked here, as a result of 0; which text comes first is left to the
        // order tests.
        EXPECT_EQ(compareUnderCollation(kCiAi, a, b) == 0, c.ciAi);
        EXPECT_EQ(compareUnderCollation(kCiAs, a, b) == 0, c.ciAs);
        EXPECT_EQ(compareUnderCollation(kCsAi, a, b) == 0, c.csAi);
        EXPECT_EQ(compareUnderCollation(kCsAs, a, b) == 0, c.csAs);
        EXPECT_EQ(compareUnderCollation(kBin, a, b) == 0, c.bin);
    }
}

TEST(Collation, DictionaryOrder)
{
    // Blanks and punctuation, then digits, then letters; accents and case do not move a
    // letter away from its base letter.
    const QStringList ordered = {QStringLiteral(" x"), QStringLiteral("-"), QStringLiteral("1"),
                                 QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("ab"),
                                 QStringLiteral("Ábaco"), QStringLiteral("b"), QStringLiteral("Ñ"),
                                 QStringLiteral("ñu"), QStringLiteral("Nz"), QStringLiteral("o"),
                                 QStringLiteral("z"), QStringLiteral("Zeta")};
    // Neighbours are compared, not every pair; that a chain of such results holds between distant
    // texts as well is what IsATotalOrder checks.
    for (qsizetype i = 0; i + 1 < ordered.size(); ++i) {
        SCOPED_TRACE((ordered[i] + " < " + ordered[i + 1]).toStdString());
        // The result must be strictly below 0, so no two neighbours may count as equal. For "Ñ",
        // "ñu", "Nz" the first letters are all equal under CI_AI, so the shorter text comes first
        // and then u before z decides.
        EXPECT_LT(compareUnderCollation(kCiAi, ordered[i], ordered[i + 1]), 0);
    }
    // Accent-sensitive: an accented letter sorts after the plain one, before the next letter.
    EXPECT_LT(compareUnderCollation(kCiAs, QStringLiteral("a"), QStringLiteral("á")), 0);
    // Together with the check before it this places á between a and b; the next two do the same
    // for ñ between n and o.
    EXPECT_LT(compareUnderCollation(kCiAs, QStringLiteral("á"), QStringLiteral("b")), 0);
    EXPECT_LT(compareUnderCollation(kCiAs, QStringLiteral("n"), QStringLiteral("ñ")), 0);
    EXPECT_LT(compareUnderCollation(kCiAs, QStringLiteral("ñ"), QStringLiteral("o")), 0);
    // Spanish collations keep ñ as a letter of its own, after every n.
    EXPECT_LT(compareUnderCollation(kSpanish, QStringLiteral("nz"), QStringLiteral("ña")), 0);
    // The same pair as in the check above, with the opposite result: here ñ stays with n, so the
    // second letters decide and z comes after a. In the Spanish collation the first letters
    // already decide.
    EXPECT_GT(compareUnderCollation(kCiAs, QStringLiteral("nz"), QStringLiteral("ña")), 0);
    // Even an accent-insensitive Spanish collation must not fold ñ into n, because there it is a
    // separate letter and not an accented one.
    EXPECT_NE(compareUnderCollation(QStringLiteral("Modern_Spanish_CI_AI"), QStringLiteral("ñ"), QStringLiteral("n")), 0);
    // Binary: code points.
    EXPECT_LT(compareUnderCollation(kBin, QStringLiteral("Z"), QStringLiteral("a")), 0);
    // z is U+007A and á is U+00E1, so an accented letter comes after the whole plain alphabet;
    // likewise Z (U+005A) comes before a (U+0061) above.
    EXPECT_LT(compareUnderCollation(kBin, QStringLiteral("z"), QStringLiteral("á")), 0);
}

// Letters in both cases and with accents, digits, punctuation and blanks (also trailing).
const char *const kEveryKind = "aAbBnNñÑeEéÉoOóÓuUüÜcCçÇzZ019 -.'_%/ßæø€ẞİı";

// Builds `count` texts by drawing characters at random from `characters`. The same seed and
// alphabet give the same texts on each run, so a failure can be repeated. Texts may occur more
// than once.
QStringList randomTexts(int count, quint32 seed, const char *characters = kEveryKind)
{
    // Characters are picked by UTF-16 unit, so an alphabet must hold only characters of a single
    // unit; one beyond U+FFFF would be split into lone surrogates.
    const QString alphabet = QString::fromUtf8(characters);
    QRandomGenerator random(seed);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        QString s;
        // The bound is exclusive: lengths run from 0 to 6, so empty texts and texts of blanks
        // alone can occur.
        const int length = int(random.bounded(7));
        for (int k = 0; k < length; ++k)
            s += alphabet.at(random.bounded(int(alphabet.size())));
        texts.append(s);
    }
    return texts;
}

TEST(Collation, IsATotalOrder)
{
    // The check below takes each pair of the 260 texts, 260 * 261 / 2 = 33930 pairs for each
    // collation, so a larger count costs quadratically more.
    const QStringList texts = randomTexts(260, 7);
    for (const QString &name : {kCiAi, kCiAs, kCsAi, kCsAs, kBin, kSpanish}) {
        SCOPED_TRACE(name.toStdString());
        QStringList sorted = texts;
        // std::sort needs a strict ordering, in which equal texts give false both ways; hence < 0
        // and not <= 0.
        std::sort(sorted.begin(), sorted.end(), [&](const QString &a, const QString &b) {
            return compareUnderCollation(name, a, b) < 0;
        });
        // Counted afresh for each collation: after five reports the loops stop, so that a broken
        // comparison does not flood the output.
        int failures = 0;
        for (qsizetype i = 0; i < sorted.size() && failures < 5; ++i) {
            // Comparing each text with all later ones, not just its neighbour, exposes an order
            // that is not transitive: some distant pair then compares the wrong way round.
            // Starting at j = i also compares each text with itself.
            for (qsizetype j = i; j < sorted.size() && failures < 5; ++j) {
                const int ij = compareUnderCollation(name, sorted[i], sorted[j]);
                const int ji = compareUnderCollation(name, sorted[j], sorted[i]);
                // An earlier text may be equal to a later one but never greater, and swapping the
                // arguments must reverse the sign. For a text against itself this demands 0, since
                // no other value is its own opposite.
                if (ij > 0 || sign(ij) != -sign(ji)) {
                    ++failures;
                    ADD_FAILURE() << sorted[i].toStdString() << " / " << sorted[j].toStdString();
                }
            }
        }
    }
}

TEST(Collation, CharacterKeysAgreeWithCharacterEquality)
{
    // The last character lies beyond U+FFFF and takes two UTF-16 units; toUcs4 turns it into one
    // code point, so it is tested as a single character.
    const QString sample = QString::fromUtf8("aAáÁàäâãåbBcCçÇnNñÑoOöøØsSßẞzZ09 -_.€İıæÆ𝄞");
    const QList<uint> chars = sample.toUcs4();
    for (const QString &name : {kCiAi, kCiAs, kCsAi, kCsAs, kBin, kSpanish}) {
        SCOPED_TRACE(name.toStdString());
        const server::collation::Flags flags = server::collation::flagsOrDefault(name);
        for (uint a : chars) {
            for (uint b : chars) {
                quint64 keys[2];
                const char32_t pair[2] = {a, b};
                // Fills one key for each of the two characters, in the same order.
                server::collation::charKeys(flags, pair, 2, keys);
                // Holds in both directions: equal characters must share a key, and different ones
                // must not collide on one. The loops cover each pair in both orders and each
                // character with itself.
                EXPECT_EQ(keys[0] == keys[1], server::collation::equalChars(flags, a, b))
                    << std::hex << a << " " << b;
                // Ties the third function in: compareChars may give 0 exactly where equalChars
                // says the characters are equal, so that ordering and equality cannot drift apart.
                EXPECT_EQ(server::collation::compareChars(flags, a, b) == 0,
                          server::collation::equalChars(flags, a, b));
            }
        }
    }
}

// T-SQL on each engine.
class CollationOnEngine : public EngineSessionFixture
{
public:
    // The first column of every row of `tsql`, trailing blanks dropped (they never count).
    QStringList column(const QString &tsql)
    {
        QStringList out;
        const server::ResultSet rs = session->query(tsql);
        // Chopping the blanks lets a test list its expected texts plainly. It does not affect
        // checks made with compareUnderCollation, for which trailing blanks carry no weight.
        for (const auto &row : rs.rows) {
            QString v = row.at(0).toString();
            while (v.endsWith(u' '))
                v.chop(1);
            out << v;
        }
        return out;
    }

    static QString literal(const QString &text)
    {
        // A quote inside the text is doubled, so a'b becomes N'a''b'. The copy is needed because
        // replace changes the string it is called on. The N prefix makes it a Unicode literal, so
        // accented letters do not depend on a code page.
        return QStringLiteral("N'") + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
    }

    // `texts` as rows of the table T (K), a thousand to a statement as SQL Server takes them.
    void insertAll(const QStringList &texts)
    {
        // 3000 texts give three statements; the last one takes whatever remains, and an empty list
        // runs none.
        for (qsizetype from = 0; from < texts.size(); from += 1000) {
            QStringList rows;
            for (qsizetype i = from; i < qMin(from + 1000, texts.size()); ++i)
                rows << u'(' + literal(texts[i]) + u')';
            // An empty text from run is what these tests take as success. A failed assertion here
            // leaves this helper, not the test that called it.
            ASSERT_EQ(run(QStringLiteral("INSERT INTO T (K) VALUES ") + rows.join(QLatin1String(", "))), QString());
        }
    }
};

KRM_ON_EVERY_ENGINE(CollationOnEngine);

TEST_P(CollationOnEngine, AnyServerCollationNameIsAvailable)
{
    for (const char *name : {"SQL_Latin1_General_Cp1_CI_AI", "SQL_Latin1_General_CP1_CI_AS",
                             "Modern_Spanish_CI_AS", "Latin1_General_CS_AS", "Latin1_General_BIN",
                             "latin1_general_bin2", "Latin1_General_CI_AI_WS"}) {
        // Trailing blanks do not count under any of these collations, the binary ones included, so
        // the answer is 1 for each name that is accepted. The CASE is needed because T-SQL cannot
        // select a comparison as a value.
        EXPECT_EQ(run(QStringLiteral("SELECT CASE WHEN 'abc' = 'abc   ' COLLATE %1 THEN 1 ELSE 0 END")
                          .arg(QLatin1String(name))).toStdString(), "1") << name;
    }
    // COLLATE is attached to the right-hand operand but governs the whole comparison. Several
    // cases come in pairs in which the collation alone changes and the answer flips. The last one
    // has an invalid case flag and must end in error 448.
    const ExpressionCase cases[] = {
        {"SELECT CASE WHEN 'Peña' = 'PENA' COLLATE SQL_Latin1_General_Cp1_CI_AI THEN 1 ELSE 0 END", "1"},
        {"SELECT CASE WHEN 'Peña' = 'PENA' COLLATE Latin1_General_CS_AS THEN 1 ELSE 0 END", "0"},
        {"SELECT CASE WHEN 'álvarez' = 'ALVAREZ' COLLATE SQL_Latin1_General_CP1_CI_AI THEN 1 ELSE 0 END", "1"},
        {"SELECT CASE WHEN 'álvarez' = 'ALVAREZ' COLLATE SQL_Latin1_General_CP1_CI_AS THEN 1 ELSE 0 END", "0"},
        {"SELECT CASE WHEN 'Z' < 'a' COLLATE Latin1_General_BIN THEN 1 ELSE 0 END", "1"},
        {"SELECT CASE WHEN 'Z' < 'a' COLLATE Latin1_General_CS_AS THEN 1 ELSE 0 END", "0"},
        {"SELECT CASE WHEN 'nz' < 'ña' COLLATE Modern_Spanish_CI_AS THEN 1 ELSE 0 END", "1"},
        {"SELECT CASE WHEN 'a' = 'a' COLLATE Latin1_General_XX_AS THEN 1 ELSE 0 END", "ERR 448"},
    };
    for (const ExpressionCase &c : cases)
        EXPECT_EQ(run(c.expression).toStdString(), c.expected) << c.expression;
}

TEST_P(CollationOnEngine, OrderByOfAMixedList)
{
    ASSERT_EQ(run("CREATE TABLE T (K VARCHAR(20) COLLATE SQL_Latin1_General_Cp1_CI_AI NULL)"), QString());
    // The rows go in out of order, so a result in the right order cannot come from the order of
    // insertion.
    insertAll({QStringLiteral("b"), QStringLiteral("Zeta"), QStringLiteral("ñu"), QStringLiteral("1"),
               QStringLiteral("Ábaco"), QStringLiteral("nz"), QStringLiteral("-"), QStringLiteral("ab"),
               QStringLiteral(" x")});
    EXPECT_EQ(column(QStringLiteral("SELECT K FROM T ORDER BY K")),
              QStringList({QStringLiteral(" x"), QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("ab"),
                           QStringLiteral("Ábaco"), QStringLiteral("b"), QStringLiteral("ñu"), QStringLiteral("nz"),
                           QStringLiteral("Zeta")}));
    // One search that needs case, accent and trailing blanks all ignored to find its row. It names
    // no collation, so the column's own must apply.
    EXPECT_EQ(column(QStringLiteral("SELECT K FROM T WHERE K = 'ABACO  '")), QStringList({QStringLiteral("Ábaco")}));
    EXPECT_EQ(column(QStringLiteral("SELECT K FROM T WHERE K = 'NU'")), QStringList({QStringLiteral("ñu")}));
    // "ñu" equals 'NU' under this collation, so a strict > must leave it out although its first
    // letter is accented.
    EXPECT_EQ(column(QStringLiteral("SELECT K FROM T WHERE K > 'NU' ORDER BY K DESC")),
              QStringList({QStringLiteral("Zeta"), QStringLiteral("nz")}));
}

// ORDER BY through an index, and equality and range searches, find exactly what
// compareUnderCollation says, for texts of letters in both cases and with accents, digits
// and blanks (also trailing). Punctuation, and letters such as ß or æ, ICU orders otherwise
// than the embedded engine: they are left to the embedded engine's test below.
TEST_P(CollationOnEngine, OrderAndRangesAgreeWithTheCollation)
{
    // The texts have at most 6 characters, so none is cut or refused by the column's length of 10.
    ASSERT_EQ(run("CREATE TABLE T (K NVARCHAR(10) COLLATE SQL_Latin1_General_Cp1_CI_AI NULL)\n"
                  "CREATE INDEX T_K ON T (K)"),
              QString());
    const char *letters = "aAbBnNñÑeEéÉoOóÓuUüÜcCçÇzZ019 ";
    const QStringList texts = randomTexts(3000, 11, letters);
    insertAll(texts);

    const QStringList ordered = column(QStringLiteral("SELECT K FROM T ORDER BY K"));
    // Checked before the order, because a result with rows missing could still be well ordered.
    ASSERT_EQ(ordered.size(), texts.size());
    int failures = 0;
    // Equal neighbours are allowed, as the random texts hold duplicates and variants such as "a"
    // and "Á"; only a step backwards is a failure.
    for (qsizetype i = 0; i + 1 < ordered.size() && failures < 5; ++i)
        if (compareUnderCollation(kCiAi, ordered[i], ordered[i + 1]) > 0) {
            ++failures;
            ADD_FAILURE() << ordered[i].toStdString() << " / " << ordered[i + 1].toStdString();
        }

    // A different seed gives pivots independent of the rows. The two fixed ones are equal under
    // the collation, so both must give the same counts, whatever the random ones happen to cover.
    const QStringList pivots = randomTexts(40, 99, letters) + QStringList({QStringLiteral("N"), QStringLiteral("ñ  ")});
    for (const QString &pivot : pivots) {
        // The expected counts come from comparing the pivot with each inserted text in C++,
        // without the database.
        qint64 less = 0, equal = 0, greater = 0;
        for (const QString &t : texts) {
            const int c = compareUnderCollation(kCiAi, t, pivot);
            (c < 0 ? less : (c == 0 ? equal : greater))++;
        }
        // An error text from run converts to 0, so a failing query shows as a wrong count wherever
        // the expected count is not 0.
        const auto count = [&](const char *op) {
            return run(QStringLiteral("SELECT COUNT(*) FROM T WHERE K %1 %2").arg(QLatin1String(op), literal(pivot))).toLongLong();
        };
        EXPECT_EQ(count("<"), less) << pivot.toStdString();
        EXPECT_EQ(count("="), equal) << pivot.toStdString();
        EXPECT_EQ(count(">"), greater) << pivot.toStdString();
        // Checks that the boundary itself is included: with 15 equal and 1785 greater texts, the
        // answer must be 1800.
        EXPECT_EQ(count(">="), equal + greater) << pivot.toStdString();
    }
}

// Works through the SQLite C interface on the fixture's connection `db`. Unlike its namesake
// above, column returns texts unchanged, trailing blanks included, so results can be compared
// exactly with what was inserted.
class CollationInSqlite : public BuiltinsFixture
{
protected:
    QStringList column(const QString &sql)
    {
        QStringList out;
        sqlite3_stmt *stmt = nullptr;
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. After
        // a failed prepare the statement stays null; stepping it returns an error code, so the
        // loop does not run and the result is empty.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        // The text pointer is valid only until the next step, so each value is copied into a
        // QString at once.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        return out;
    }

    void insertAll(const QString &table, const QStringList &texts)
    {
        // One transaction around all rows; otherwise SQLite would commit each insert on its own,
        // which is far slower for thousands of rows.
        exec(QStringLiteral("BEGIN"));
        sqlite3_stmt *stmt = nullptr;
        // A table name cannot be a bound parameter, so it is put into the SQL text. The values are
        // bound, so quotes in them need no doubling.
        ASSERT_EQ(sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO %1 (k) VALUES (?)").arg(table).toUtf8().constData(),
                                     -1, &stmt, nullptr), SQLITE_OK);
        for (const QString &t : texts) {
            const QByteArray b = t.toUtf8();
            // The length is in bytes of UTF-8, not in characters. SQLITE_TRANSIENT makes SQLite
            // take its own copy, as `b` ends with each pass of the loop.
            sqlite3_bind_text(stmt, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        exec(QStringLiteral("COMMIT"));
    }
};

TEST_F(CollationInSqlite, AnyServerCollationNameIsAvailable)
{
    for (const char *name : {"SQL_Latin1_General_Cp1_CI_AI", "SQL_Latin1_General_CP1_CI_AS",
                             "Modern_Spanish_CI_AS", "Latin1_General_CS_AS", "Latin1_General_BIN",
                             "latin1_general_bin2", "Latin1_General_CI_AI_WS"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(value(QStringLiteral("'abc' = 'abc   ' COLLATE %1").arg(QLatin1String(name))), "1");
    }
    EXPECT_EQ(value("'Peña' = 'PENA' COLLATE SQL_Latin1_General_Cp1_CI_AI"), "1");
    EXPECT_EQ(value("'Peña' = 'PENA' COLLATE Latin1_General_CS_AS"), "0");
    EXPECT_EQ(value("'álvarez' = 'ALVAREZ' COLLATE SQL_Latin1_General_CP1_CI_AI"), "1");
    // Only the start of the error is compared, so the test does not depend on the wording of the
    // message.
    EXPECT_TRUE(value("'a' = 'a' COLLATE Latin1_General_XX_AS").startsWith("SQLITE "));
}

TEST_F(CollationInSqlite, OrderByOfAMixedList)
{
    exec(QStringLiteral("CREATE TABLE t (k TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI)"));
    insertAll(QStringLiteral("t"), {QStringLiteral("b"), QStringLiteral("Zeta"), QStringLiteral("ñu"),
                                    QStringLiteral("1"), QStringLiteral("Ábaco"), QStringLiteral("nz"),
                                    QStringLiteral("-"), QStringLiteral("ab"), QStringLiteral(" x")});
    EXPECT_EQ(column(QStringLiteral("SELECT k FROM t ORDER BY k")),
              QStringList({QStringLiteral(" x"), QStringLiteral("-"), QStringLiteral("1"),
                           QStringLiteral("ab"), QStringLiteral("Ábaco"), QStringLiteral("b"),
                           QStringLiteral("ñu"), QStringLiteral("nz"), QStringLiteral("Zeta")}));
    EXPECT_EQ(column(QStringLiteral("SELECT k FROM t WHERE k = 'ABACO  '")),
              QStringList({QStringLiteral("Ábaco")}));
    EXPECT_EQ(column(QStringLiteral("SELECT k FROM t WHERE k = 'NU'")), QStringList({QStringLiteral("ñu")}));
}

TEST_F(CollationInSqlite, IndexOrderAndRangesAgreeWithTheCollation)
{
    exec(QStringLiteral("CREATE TABLE t (k TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI)"));
    // The default alphabet, punctuation and letters such as ß and æ included, unlike the test on
    // each engine, which keeps to letters, digits and blanks.
    const QStringList texts = randomTexts(3000, 11);
    insertAll(QStringLiteral("t"), texts);
    // Created after the rows, so the index is built from a filled table; the unique index test
    // below covers inserting into an index that already exists.
    exec(QStringLiteral("CREATE INDEX t_k ON t (k)"));

    // ORDER BY through the index is in collation order and holds every row.
    const QStringList byIndex = column(QStringLiteral("SELECT k FROM t INDEXED BY t_k ORDER BY k"));
    ASSERT_EQ(byIndex.size(), texts.size());
    for (qsizetype i = 0; i + 1 < byIndex.size(); ++i)
        ASSERT_LE(compareUnderCollation(kCiAi, byIndex[i], byIndex[i + 1]), 0)
            << byIndex[i].toStdString() << " / " << byIndex[i + 1].toStdString();
    // Both lists are sorted by plain QString order, which ignores the collation, so that they
    // match only if they hold exactly the same texts, each the same number of times.
    // Collation-equal texts may come out of the index in another order than they went in.
    QStringList a = byIndex;
    QStringList b = texts;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);

    // Range and equality searches through the index find exactly what the order says.
    const QStringList pivots = randomTexts(40, 99) + QStringList({QStringLiteral("N"), QStringLiteral("ñ  ")});
    for (const QString &pivot : pivots) {
        qint64 less = 0, equal = 0, greater = 0;
        for (const QString &t : texts) {
            const int c = compareUnderCollation(kCiAi, t, pivot);
            (c < 0 ? less : (c == 0 ? equal : greater))++;
        }
        // The pivot goes into the SQL text, and the default alphabet contains a quote, which must
        // be doubled.
        const QString quoted = QString(pivot).replace(u'\'', QStringLiteral("''"));
        SCOPED_TRACE(pivot.toStdString());
        // The same counts are required both from a search in the index and from a scan that
        // compares each row, so a disagreement between the two shows which one is wrong.
        for (const char *access : {"INDEXED BY t_k", "NOT INDEXED"}) {
            SCOPED_TRACE(access);
            // All three values go in through a single arg call. Pivots can contain a percent sign
            // followed by a digit, and chained calls would take such a "%1" for a placeholder.
            const auto count = [&](const char *op) {
                return column(QStringLiteral("SELECT count(*) FROM t %1 WHERE k %2 '%3'")
                                  .arg(QLatin1String(access), QLatin1String(op), quoted)).value(0).toLongLong();
            };
            EXPECT_EQ(count("<"), less);
            EXPECT_EQ(count("="), equal);
            EXPECT_EQ(count(">"), greater);
            EXPECT_EQ(count(">="), equal + greater);
        }
    }
}

TEST_F(CollationInSqlite, UniqueIndexTreatsCollationEqualTextsAsDuplicates)
{
    exec(QStringLiteral("CREATE TABLE t (k TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI)"));
    // The index is there before any row, so uniqueness is decided at insertion by the column's
    // collation.
    exec(QStringLiteral("CREATE UNIQUE INDEX t_k ON t (k)"));
    exec(QStringLiteral("INSERT INTO t VALUES ('Peña')"));
    char *error = nullptr;
    // 'PENA  ' differs from 'Peña' in case, accent and trailing blanks, none of which count here,
    // so the insert must be refused as a duplicate.
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO t VALUES ('PENA  ')", nullptr, nullptr, &error), SQLITE_OK);
    // The message is allocated by SQLite and must be released with its own function, which accepts
    // null when there was no error.
    sqlite3_free(error);
}

} // namespace
