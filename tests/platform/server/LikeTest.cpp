// LIKE as SQL Server documents it: wildcards, character classes and ranges, ESCAPE, the
// collation of the comparison, and trailing blanks (ignored in the value, significant in
// the pattern); also through SQLite's own LIKE operator.
#include "BuiltinsFixture.h"

#include "platform/server/SqlLike.h"

namespace {

using Like = BuiltinsFixture;

TEST_F(Like, Wildcards)
{
    check({
        {"t_like('abc', 'a_c')", "1"},
        {"t_like('abc', 'a_')", "0"},
        {"t_like('abc', '%c')", "1"},
        {"t_like('abc', 'a%')", "1"},
        {"t_like('abc', '%b%')", "1"},
        {"t_like('abc', '%d%')", "0"},
        {"t_like('', '%')", "1"},
        {"t_like('abc', '')", "0"},
        {"t_like('abc', '___')", "1"},
        {"t_like('abc', '____')", "0"},
        {"t_like('aXbXc', '%X%X%c')", "1"},
        {"t_like('abcabd', '%abd')", "1"},
        {"t_like('abcab', '%abd')", "0"},
        {"t_like('mississippi', '%s%s%s%s%i')", "1"},
        {"t_like(NULL, '%')", "NULL"},
        {"t_like('a', NULL)", "NULL"},
        {"t_like(123, '1%')", "1"},
    });
}

TEST_F(Like, CharacterClasses)
{
    check({
        {"t_like('b', '[abc]')", "1"},
        {"t_like('d', '[abc]')", "0"},
        {"t_like('m', '[a-z]')", "1"},
        {"t_like('5', '[a-z]')", "0"},
        {"t_like('5', '[0-9]')", "1"},
        {"t_like('x', '[a-cx]')", "1"},
        {"t_like('a', '[^a]')", "0"},
        {"t_like('b', '[^a]')", "1"},
        {"t_like('b', '[^a-c]')", "0"},
        {"t_like('Carsen', '[CK]ars[eo]n')", "1"},
        {"t_like('Karson', '[CK]ars[eo]n')", "1"},
        {"t_like('Darsen', '[CK]ars[eo]n')", "0"},
        {"t_like('50%', '%[%]%')", "1"},
        {"t_like('50', '%[%]%')", "0"},
        {"t_like('a_b', 'a[_]b')", "1"},
        {"t_like('axb', 'a[_]b')", "0"},
        {"t_like('a[b', '%[[]%')", "1"},
        {"t_like('-', '[-a]')", "1"},
    });
}

TEST_F(Like, EscapeCharacter)
{
    check({
        {"t_like('10%', '10!%', '!')", "1"},
        {"t_like('100', '10!%', '!')", "0"},
        {"t_like('a_b', 'a!_b', '!')", "1"},
        {"t_like('axb', 'a!_b', '!')", "0"},
        {"t_like('a!b', 'a!!b', '!')", "1"},
        {"t_like('a%', '%[!%]', '!')", "1"},
        {"t_like('x', 'x', 'ab')", "ERR 506"},
        {"t_like('x', 'x', NULL)", "1"},
    });
}

TEST_F(Like, FollowsTheCollation)
{
    check({
        {"t_like('Peña', 'pen%')", "1"},
        {"t_like('ÁLVAREZ', '%alv%')", "1"},
        {"t_like('á', '[a-c]')", "1"},
        {"t_like('Peña', 'pen%', NULL, 'Latin1_General_CS_AS')", "0"},
        {"t_like('Peña', 'Peñ%', NULL, 'Latin1_General_CS_AS')", "1"},
        {"t_like('peña', 'PEÑ%', NULL, 'SQL_Latin1_General_CP1_CI_AS')", "1"},
        {"t_like('peña', 'PEN%', NULL, 'SQL_Latin1_General_CP1_CI_AS')", "0"},
        {"t_like('B', '[a-c]', NULL, 'Latin1_General_BIN')", "0"},
    });
    collation = QStringLiteral("Latin1_General_CS_AS");
    check({{"t_like('Peña', 'pen%')", "0"}});
}

TEST_F(Like, TrailingBlanksCountInThePatternOnly)
{
    check({
        {"t_like('abc  ', 'abc')", "1"},
        {"t_like('abc', 'abc ')", "0"},
        {"t_like('abc ', 'abc ')", "1"},
        {"t_like('abc  ', '%c')", "1"},
        {"t_like('abc', 'abc%')", "1"},
    });
}

TEST_F(Like, SqliteLikeOperatorHasTheSameRules)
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

TEST_F(Like, PatIndexFindsTheFirstMatchWithTheSameRules)
{
    check({
        // a pattern without a leading "%" matches only from the first character
        {"t_patindex('ab%', 'abc')", "1"},
        {"t_patindex('bc%', 'abc')", "0"},
        {"t_patindex('abc', 'abc')", "1"},
        {"t_patindex('abc', 'abcd')", "0"},
        // with one, the rest must match from the position to the end
        {"t_patindex('%bc', 'abcbc')", "4"},
        {"t_patindex('%b%', 'abcbc')", "2"},
        {"t_patindex('%%b%', 'abcbc')", "2"},
        {"t_patindex('%b_b%', 'abcbc')", "2"},
        {"t_patindex('%c%c', 'abcbc')", "3"},
        {"t_patindex('%bcx', 'abcbc')", "0"},
        {"t_patindex('%a%', '')", "0"},
        {"t_patindex('%', 'abc')", "1"},
        // classes, ranges and their negation
        {"t_patindex('%[0-9]%', 'ref-27')", "5"},
        {"t_patindex('%[^a-z]%', 'abc d')", "4"},
        {"t_patindex('%[%]%', '50%')", "3"},
        {"t_patindex('%[xyz]%', 'abc')", "0"},
        // the collation: case and accents folded; trailing blanks of the value do not count
        {"t_patindex('%PEÑA%', 'la pena')", "4"},
        {"t_patindex('%alv%', 'ÁLVAREZ')", "1"},
        {"t_patindex('%z', 'Álvarez  ')", "7"},
        {"t_patindex('%ñez', 'Núñez')", "3"},
        // positions count characters, not bytes
        {"t_patindex('%z%', 'ñññz')", "4"},
        {"t_patindex(NULL, 'a')", "NULL"},
        {"t_patindex('%a%', NULL)", "NULL"},
        {"t_patindex('%2%', 123)", "2"},
    });
    collation = QStringLiteral("Latin1_General_CS_AS");
    check({{"t_patindex('%PEÑA%', 'la peña')", "0"}, {"t_patindex('%peña%', 'la peña')", "4"}});
}

TEST(LikePattern, CompiledPatternMatchesTexts)
{
    server::collation::Flags ciAi;
    const server::like::Pattern p(QStringLiteral("%[0-9]-[^x]_"), 0, ciAi);
    EXPECT_TRUE(p.matches(QStringLiteral("ref 7-ab")));
    EXPECT_FALSE(p.matches(QStringLiteral("ref 7-xb")));
    EXPECT_FALSE(p.matches(QStringLiteral("ref a-ab")));
    // An unclosed "[" is an ordinary character.
    const server::like::Pattern open(QStringLiteral("a[b"), 0, ciAi);
    EXPECT_TRUE(open.matches(QStringLiteral("A[B")));
}

} // namespace
