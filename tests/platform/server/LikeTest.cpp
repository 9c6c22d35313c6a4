// LIKE as SQL Server documents it: wildcards, character classes and ranges, ESCAPE, the
// collation of the comparison, and trailing blanks (ignored in the value, significant in
// the pattern); PATINDEX by the same rules. The T-SQL cases run through a session on each
// engine; the embedded engine's own LIKE operator and function conventions are tested on a
// raw SQLite connection.
#include "BuiltinsFixture.h"
#include "SessionFixture.h"

#include "platform/server/SqlLike.h"

namespace {

class Like : public EngineSessionFixture
{
public:
    // The truth of `predicate`: "1", "0", or "NULL" when it is unknown.
    QString truth(const QString &predicate)
    {
        return run(QStringLiteral("SELECT CASE WHEN %1 THEN 1 WHEN NOT (%1) THEN 0 END").arg(predicate));
    }

    // Each predicate of a table against the truth SQL Server gives it.
    void checkTruths(std::initializer_list<ExpressionCase> cases)
    {
        for (const ExpressionCase &c : cases)
            EXPECT_EQ(truth(QString::fromUtf8(c.expression)).toStdString(), c.expected) << c.expression;
    }

    // Each expression of a table against the value SQL Server gives it.
    void checkValues(std::initializer_list<ExpressionCase> cases)
    {
        for (const ExpressionCase &c : cases)
            EXPECT_EQ(run(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression)).toStdString(), c.expected)
                << c.expression;
    }

    // A session on a database of its own whose collation is `collation`.
    std::unique_ptr<server::Session> sessionUnder(const QString &database, const QString &collation)
    {
        server::Session master(m_server, QStringLiteral("master"));
        master.execute(QStringLiteral("CREATE DATABASE %1 COLLATE %2").arg(database, collation));
        return std::make_unique<server::Session>(m_server, database);
    }
};

KRM_ON_EVERY_ENGINE(Like);

TEST_P(Like, Wildcards)
{
    checkTruths({
        {"'abc' LIKE 'a_c'", "1"},
        {"'abc' LIKE 'a_'", "0"},
        {"'abc' LIKE '%c'", "1"},
        {"'abc' LIKE 'a%'", "1"},
        {"'abc' LIKE '%b%'", "1"},
        {"'abc' LIKE '%d%'", "0"},
        {"'' LIKE '%'", "1"},
        {"'abc' LIKE ''", "0"},
        {"'abc' LIKE '___'", "1"},
        {"'abc' LIKE '____'", "0"},
        {"'aXbXc' LIKE '%X%X%c'", "1"},
        {"'abcabd' LIKE '%abd'", "1"},
        {"'abcab' LIKE '%abd'", "0"},
        {"'mississippi' LIKE '%s%s%s%s%i'", "1"},
        {"NULL LIKE '%'", "NULL"},
        {"'a' LIKE NULL", "NULL"},
        {"123 LIKE '1%'", "1"},
        {"'abc' NOT LIKE 'a_c'", "0"},
        {"'abc' NOT LIKE 'a_d'", "1"},
    });
}

TEST_P(Like, CharacterClasses)
{
    checkTruths({
        {"'b' LIKE '[abc]'", "1"},
        {"'d' LIKE '[abc]'", "0"},
        {"'m' LIKE '[a-z]'", "1"},
        {"'5' LIKE '[a-z]'", "0"},
        {"'5' LIKE '[0-9]'", "1"},
        {"'x' LIKE '[a-cx]'", "1"},
        {"'a' LIKE '[^a]'", "0"},
        {"'b' LIKE '[^a]'", "1"},
        {"'b' LIKE '[^a-c]'", "0"},
        {"'Carsen' LIKE '[CK]ars[eo]n'", "1"},
        {"'Karson' LIKE '[CK]ars[eo]n'", "1"},
        {"'Darsen' LIKE '[CK]ars[eo]n'", "0"},
        {"'50%' LIKE '%[%]%'", "1"},
        {"'50' LIKE '%[%]%'", "0"},
        {"'a_b' LIKE 'a[_]b'", "1"},
        {"'axb' LIKE 'a[_]b'", "0"},
        {"'a[b' LIKE '%[[]%'", "1"},
        {"'-' LIKE '[-a]'", "1"},
        // characters a regular expression would read as its own
        {"'a.c' LIKE 'a.c'", "1"},
        {"'abc' LIKE 'a.c'", "0"},
        {"'a\\c' LIKE 'a\\c'", "1"},
        {"'a+b' LIKE '[+]%'", "0"},
        {"'(x)' LIKE '(_)'", "1"},
        {"'x$' LIKE '%$'", "1"},
        {"'a^' LIKE '[a^][a^]'", "1"},
    });
}

TEST_P(Like, EscapeCharacter)
{
    checkTruths({
        {"'10%' LIKE '10!%' ESCAPE '!'", "1"},
        {"'100' LIKE '10!%' ESCAPE '!'", "0"},
        {"'a_b' LIKE 'a!_b' ESCAPE '!'", "1"},
        {"'axb' LIKE 'a!_b' ESCAPE '!'", "0"},
        {"'a!b' LIKE 'a!!b' ESCAPE '!'", "1"},
        {"'a%' LIKE '%[!%]' ESCAPE '!'", "1"},
        {"'a[b' LIKE 'a![b' ESCAPE '!'", "1"},
        {"'ab' LIKE 'a![b' ESCAPE '!'", "0"},
        {"'10%' LIKE '10\\%' ESCAPE '\\'", "1"},
        {"'x' LIKE 'x' ESCAPE 'ab'", "ERR 506"},
    });
}

TEST_P(Like, FollowsTheCollation)
{
    checkTruths({
        {"'Peña' LIKE 'pen%'", "1"},
        {"'ÁLVAREZ' LIKE '%alv%'", "1"},
        {"'á' LIKE '[a-c]'", "1"},
        {"'Á' LIKE '[^a]'", "0"},
        {"'Peña' LIKE 'pen%' COLLATE Latin1_General_CS_AS", "0"},
        {"'Peña' LIKE 'Peñ%' COLLATE Latin1_General_CS_AS", "1"},
        {"'peña' LIKE 'PEÑ%' COLLATE SQL_Latin1_General_CP1_CI_AS", "1"},
        {"'peña' LIKE 'PEN%' COLLATE SQL_Latin1_General_CP1_CI_AS", "0"},
        {"'B' LIKE '[a-c]' COLLATE Latin1_General_BIN", "0"},
        {"'b' LIKE '[a-c]' COLLATE Latin1_General_BIN", "1"},
        {"'B' LIKE '[^a-c]' COLLATE Latin1_General_BIN", "1"},
        {"'B' LIKE '[a-c]' COLLATE SQL_Latin1_General_CP1_CI_AS", "1"},
        {"'x' LIKE '[A-C]' COLLATE SQL_Latin1_General_CP1_CI_AS", "0"},
        {"'ñ' LIKE '[n]' COLLATE Modern_Spanish_CI_AI", "0"},
        {"'ñ' LIKE '[n]'", "1"},
        // a range holds what sorts between its ends: accents and case after the base letter,
        // ñ after n in Spanish; code points under a binary collation
        {"'á' LIKE '[a-c]' COLLATE SQL_Latin1_General_CP1_CI_AS", "1"},
        {"'Á' LIKE '[^a-c]' COLLATE SQL_Latin1_General_CP1_CI_AS", "0"},
        {"'é' LIKE '[a-c]' COLLATE SQL_Latin1_General_CP1_CI_AS", "0"},
        {"'B' LIKE '[a-c]' COLLATE Latin1_General_CS_AS", "1"},
        {"'C' LIKE '[a-c]' COLLATE Latin1_General_CS_AS", "0"},
        {"'a' LIKE '[A-C]' COLLATE Latin1_General_CS_AS", "0"},
        {"'d' LIKE '[^a-c]' COLLATE Latin1_General_CS_AS", "1"},
        {"'ñ' LIKE '[a-z]' COLLATE Modern_Spanish_CI_AI", "1"},
        {"'ñ' LIKE '[a-n]' COLLATE Modern_Spanish_CI_AS", "0"},
        {"'á' LIKE '[a-c]' COLLATE Latin1_General_BIN", "0"},
        {"'5' LIKE '[0-9]' COLLATE Latin1_General_CS_AS", "1"},
    });
    // The database's collation where the comparison names none.
    session = sessionUnder(QStringLiteral("SENSIBLE"), QStringLiteral("Latin1_General_CS_AS"));
    checkTruths({
        {"'Peña' LIKE 'pen%'", "0"},
        {"'Peña' LIKE 'Peñ%'", "1"},
        {"'Peña' LIKE 'pen%' COLLATE SQL_Latin1_General_Cp1_CI_AI", "1"},
    });
}

TEST_P(Like, TrailingBlanksCountInThePatternOnly)
{
    checkTruths({
        {"'abc  ' LIKE 'abc'", "1"},
        {"'abc' LIKE 'abc '", "0"},
        {"'abc ' LIKE 'abc '", "1"},
        {"'abc  ' LIKE '%c'", "1"},
        {"'abc' LIKE 'abc%'", "1"},
    });
}

// Values and patterns read from rows: under the column's collation, a pattern or an escape
// that changes from row to row, and a constant beginning that bounds the values an index may serve.
TEST_P(Like, ValuesAndPatternsFromColumns)
{
    ASSERT_EQ(run("CREATE TABLE P (N VARCHAR(20) NULL, S VARCHAR(20) COLLATE Latin1_General_CS_AS NULL)\n"
                  "CREATE INDEX P_N ON P (N)\n"
                  "INSERT INTO P VALUES ('Núñez', 'Núñez'), ('NUNEZ', 'NUNEZ'), ('Nuño', 'Nuño'), ('Pérez', 'Pérez'), "
                  "(NULL, NULL), ('nu_ez', 'nu_ez')\n"
                  "CREATE TABLE Q (Pattern VARCHAR(20) NULL)\n"
                  "INSERT INTO Q VALUES ('n%'), ('%z'), ('x%'), ('[m-o]%'), ('%ñ%'), (NULL)\n"
                  "CREATE TABLE E (Id INT NOT NULL, V VARCHAR(20) NULL, Esc CHAR(1) NULL)\n"
                  "INSERT INTO E VALUES (1, 'a_b', '!'), (2, 'a_b', 'x'), (3, 'a!xb', 'x')"),
              QString());
    const ExpressionCase cases[] = {
        {"SELECT COUNT(*) FROM P WHERE N LIKE 'nu_ez'", "3"},
        {"SELECT COUNT(*) FROM P WHERE S LIKE 'nu_ez'", "1"},
        {"SELECT COUNT(*) FROM P WHERE N LIKE 'NU%'", "4"},
        {"SELECT COUNT(*) FROM P WHERE S LIKE 'NU%'", "1"},
        {"SELECT COUNT(*) FROM P WHERE N NOT LIKE 'NU%'", "1"},
        {"SELECT COUNT(*) FROM P WHERE N LIKE 'nu!_ez' ESCAPE '!'", "1"},
        {"SELECT COUNT(*) FROM P WHERE N LIKE '[m-o]%[^z]'", "1"},
        {"SELECT N FROM P WHERE N LIKE 'p[ée]rez'", "Pérez"},
        {"SELECT COUNT(*) FROM P WHERE N LIKE 'Nu' + '%'", "4"},
        {"SELECT COUNT(*) FROM Q WHERE 'Núñez' LIKE Pattern", "4"},
        {"SELECT COUNT(*) FROM Q WHERE 'Nuño' LIKE Pattern AND Pattern NOT LIKE '[%]%'", "2"},
        {"SELECT COUNT(*) FROM P, Q WHERE P.N LIKE Q.Pattern", "16"},
        // One pattern, an escape that changes from row to row: each row's escape decides.
        {"SELECT SUM(Id) FROM E WHERE V LIKE 'a!_b' ESCAPE Esc", "4"},
        {"SELECT PATINDEX('%u_e%', S), PATINDEX('%u_e%', N), PATINDEX('%U_E%', S) FROM P WHERE S = 'NUNEZ'", "0,2,2"},
    };
    for (const ExpressionCase &c : cases)
        EXPECT_EQ(run(c.expression).toStdString(), c.expected) << c.expression;
}

TEST_P(Like, PatIndexFindsTheFirstMatchWithTheSameRules)
{
    checkValues({
        // a pattern without a leading "%" matches only from the first character
        {"PATINDEX('ab%', 'abc')", "1"},
        {"PATINDEX('bc%', 'abc')", "0"},
        {"PATINDEX('abc', 'abc')", "1"},
        {"PATINDEX('abc', 'abcd')", "0"},
        // with one, the rest must match from the position to the end
        {"PATINDEX('%bc', 'abcbc')", "4"},
        {"PATINDEX('%b%', 'abcbc')", "2"},
        {"PATINDEX('%%b%', 'abcbc')", "2"},
        {"PATINDEX('%b_b%', 'abcbc')", "2"},
        {"PATINDEX('%c%c', 'abcbc')", "3"},
        {"PATINDEX('%bcx', 'abcbc')", "0"},
        {"PATINDEX('%a%', '')", "0"},
        {"PATINDEX('%', 'abc')", "1"},
        // classes, ranges and their negation
        {"PATINDEX('%[0-9]%', 'ref-27')", "5"},
        {"PATINDEX('%[^a-z]%', 'abc d')", "4"},
        {"PATINDEX('%[%]%', '50%')", "3"},
        {"PATINDEX('%[xyz]%', 'abc')", "0"},
        {"PATINDEX('%.%', 'abc')", "0"},
        // the collation: case and accents folded; trailing blanks of the value do not count
        {"PATINDEX('%PEÑA%', 'la pena')", "4"},
        {"PATINDEX('%alv%', 'ÁLVAREZ')", "1"},
        {"PATINDEX('%z', 'Álvarez  ')", "7"},
        {"PATINDEX('%ñez', 'Núñez')", "3"},
        // positions count characters, not bytes
        {"PATINDEX('%z%', 'ñññz')", "4"},
        {"PATINDEX(NULL, 'a')", "NULL"},
        {"PATINDEX('%a%', NULL)", "NULL"},
        {"PATINDEX('%2%', 123)", "2"},
        {"PATINDEX('%PEÑA%', 'la peña' COLLATE Latin1_General_CS_AS)", "0"},
        {"PATINDEX('%peña%' COLLATE Latin1_General_CS_AS, 'la peña')", "4"},
        {"PATINDEX('%[a-c]%', 'xyÁ' COLLATE SQL_Latin1_General_CP1_CI_AS)", "3"},
    });
    session = sessionUnder(QStringLiteral("SENSIBLE"), QStringLiteral("Latin1_General_CS_AS"));
    checkValues({{"PATINDEX('%PEÑA%', 'la peña')", "0"}, {"PATINDEX('%peña%', 'la peña')", "4"}});
}

// The embedded engine's LIKE operator (SQLite's, replaced by the layer's) and its LIKE
// function's way of taking a collation without an escape character: SQLite's own.
using SqliteLike = BuiltinsFixture;

TEST_F(SqliteLike, FunctionTakesACollationWithoutAnEscape)
{
    check({
        {"t_like('x', 'x', NULL)", "1"},
        {"t_like('Peña', 'pen%', 'Latin1_General_CS_AS')", "0"},
        {"t_like('B', '[a-c]', 'Latin1_General_BIN')", "0"},
        {"t_like_escape('a_', 'a!_', '!', 'Latin1_General_CS_AS')", "1"},
        {"t_like_escape('a_', 'a!_', NULL, 'Latin1_General_CS_AS')", "NULL"},
    });
    collation = QStringLiteral("Latin1_General_CS_AS");
    check({{"t_like('Peña', 'pen%')", "0"}, {"t_patindex('%PEÑA%', 'la peña')", "0"}});
}

TEST_F(SqliteLike, LikeOperatorHasTheSameRules)
{
    check({
        {"'Peña' LIKE 'PEN%'", "1"},
        {"'b' LIKE '[abc]'", "1"},
        {"'10%' LIKE '10!%' ESCAPE '!'", "1"},
        {"'100' LIKE '10!%' ESCAPE '!'", "0"},
        {"'abc' NOT LIKE 'a_c'", "0"},
    });
    exec(QStringLiteral("CREATE TABLE p (n TEXT)"));
    exec(QString::fromUtf8("INSERT INTO p VALUES ('Núñez'), ('NUNEZ'), ('Nuño'), ('Pérez')"));
    EXPECT_EQ(value("(SELECT count(*) FROM p WHERE n LIKE 'nu_ez')"), "2");
    // A pattern that changes from row to row.
    exec(QStringLiteral("CREATE TABLE q (pattern TEXT)"));
    exec(QStringLiteral("INSERT INTO q VALUES ('n%'), ('%z'), ('x%'), ('[m-o]%'), ('%ñ%')"));
    EXPECT_EQ(value("(SELECT group_concat(pattern, ' ') FROM q WHERE 'Núñez' LIKE pattern)"),
              QString::fromUtf8("n% %z [m-o]% %ñ%"));
}

TEST(LikePattern, CompiledPatternMatchesTexts)
{
    server::collation::Flags ciAi;
    const server::like::Pattern p(QStringLiteral("%[0-9]-[^x]_"), 0, ciAi);
    EXPECT_TRUE(p.matches(QStringLiteral("ref 7-ab")));
    EXPECT_FALSE(p.matches(QStringLiteral("ref 7-xb")));
    EXPECT_FALSE(p.matches(QStringLiteral("ref a-ab")));
    // A "[" that no "]" closes, or an escape with nothing after it, makes the pattern invalid:
    // it matches nothing, not even its own text.
    const server::like::Pattern open(QStringLiteral("a[b"), 0, ciAi);
    EXPECT_FALSE(open.matches(QStringLiteral("A[B")));
    EXPECT_EQ(open.firstMatch(QStringLiteral("a[b")), -1);
    const server::like::Pattern stray(QStringLiteral("a!"), U'!', ciAi);
    EXPECT_FALSE(stray.matches(QStringLiteral("a!")));
    EXPECT_FALSE(stray.matches(QStringLiteral("a")));
}

TEST(LikePattern, Utf8ValuesMatchAsTexts)
{
    // Values whose characters go from ASCII to Latin-1 and beyond, in either order: the UTF-8
    // matcher answers as the one on texts, and both as LIKE does.
    server::collation::Flags ciAi;
    const struct { const char *pattern, *value; bool matches; } cases[] = {
        {"%ez 1%", "Pérez 1", true},
        {"%ez 1%", "€ Pérez 12", true},     // beyond Latin-1 before the match
        {"%ez 1%", "Pérez € 1", false},
        {"%[eé]z%", "PÉREZ", true},         // a class of single characters, accent-blind
        {"%[eé]z%", "PARIZ", false},
        {"%ñ", "año€ñ", true},
        {"_€_", "a€b", true},
        {"%😀", "Peña 😀", true},
        {"%ez", "Pérez  ", true},           // trailing blanks of the value
        {"%ez", "Pérez € ", false},
        // Latin-1 values that lack a character a literal needs are refused from their bytes;
        // one that has it, in any case or accent, goes on to be matched.
        {"%ez 1%", "Pérez 2", false},
        {"%x%", "Pérez", false},
        {"%ÉZ%", "perez", true},
        {"%é%", "PEREZ", true},             // a literal whose other forms are two bytes long
        {"%é%", "PARIS", false},
        {"_a%", "ña", true},
        {"%€%", "Peseta", false},           // no Latin-1 character has the key of "€"
        {"%€%", "5 €", true},
        {"%ez%", "P€rez", true},            // beyond Latin-1: nothing is refused from the bytes
        {"%xz%", "P€rez", false},
        {"%z ", "Pérez", false},            // a blank of the pattern is a literal too
        {"%z ", "Pérez ", true},
    };
    for (const auto &c : cases) {
        const server::like::Pattern p(QString::fromUtf8(c.pattern), 0, ciAi);
        const QByteArray value(c.value);
        EXPECT_EQ(p.matches(QString::fromUtf8(value)), c.matches) << c.pattern << " / " << c.value;
        EXPECT_EQ(p.matchesUtf8(value.constData(), int(value.size())), c.matches) << c.pattern << " / " << c.value;
    }
}

} // namespace
