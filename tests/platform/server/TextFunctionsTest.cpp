// String functions as SQL Server documents them (LEN, LEFT, RIGHT, SUBSTRING, CHARINDEX,
// REPLACE, LTRIM, RTRIM, UPPER, LOWER, CHAR, ASCII, NCHAR, UNICODE, REPLICATE, SPACE, NEWID),
// text concatenation with + and ISNULL, evaluated through a session on every engine.
#include "ExpressionFixture.h"

#include <QRegularExpression>

namespace {

// Expected results are plain text: a NULL result reads NULL and a failure reads ERR with its
// number, so one table can mix values and errors.
class TextFunctions : public EngineExpressions
{
};

TEST_P(TextFunctions, LengthIgnoresTrailingBlanksOnly)
{
    // 'Peña' gives 4 because characters are counted, not its five UTF-8 bytes; a number is
    // measured as its text.
    check({
        {"LEN('abc  ')", "3"},
        {"LEN('  abc')", "5"},
        {"LEN('')", "0"},
        {"LEN('   ')", "0"},
        {"LEN(NULL)", "NULL"},
        {"LEN('Peña')", "4"},
        {"LEN(12345)", "5"},
    });
}

TEST_P(TextFunctions, LeftRightAndSubstringCountFromOne)
{
    // A length past the end is cut to what is there. With start -5 and length 3 the sum falls
    // below zero, which gives an empty text, not the error a negative length argument raises.
    check({
        {"LEFT('abcdef', 3)", "abc"},
        {"LEFT('abc', 10)", "abc"},
        {"LEFT('abc', 0)", ""},
        {"LEFT('ñandú', 2)", "ña"},
        {"RIGHT('abcdef', 2)", "ef"},
        {"RIGHT('abc', 10)", "abc"},
        {"LEFT(NULL, 2)", "NULL"},
        {"SUBSTRING('abcdef', 2, 3)", "bcd"},
        // A start below 1 still counts its positions: start + length - 1 characters remain.
        {"SUBSTRING('abcdef', 0, 3)", "ab"},
        {"SUBSTRING('abcdef', -5, 3)", ""},
        {"SUBSTRING('abc', 5, 2)", ""},
        {"SUBSTRING('abc', 2, 100)", "bc"},
        {"SUBSTRING('abc', 2, 0)", ""},
        {"SUBSTRING('abc', NULL, 1)", "NULL"},
    });
}

TEST_P(TextFunctions, LeftCountsCharactersWhereAsciiMeetsOtherLetters)
{
    // In UTF-8 ñ takes two bytes and € three, so a cut made by bytes would split 'a€b' at 2. In
    // numbers the sign and the point count as characters: -181 is four.
    check({
        {"LEFT('OF:12/3', 3)", "OF:"},
        {"LEFT('abñ', 2)", "ab"},
        {"LEFT('abñ', 3)", "abñ"},
        {"LEFT('abñ', 10)", "abñ"},
        {"LEFT('a€b', 1)", "a"},
        {"LEFT('a€b', 2)", "a€"},
        {"LEFT('€ab', 2)", "€a"},
        {"LEFT('', 3)", ""},
        {"LEFT(12345, 2)", "12"},
        {"LEFT(-181.5, 4)", "-181"},
        {"RIGHT(12345, 2)", "45"},
        {"RIGHT(-181.5, 3)", "1.5"},
    });
}

TEST_P(TextFunctions, NegativeLengthsAreErrors)
{
    // The text 'x' fails earlier, when it is converted to a number, hence 245 and not 536.
    check({
        {"LEFT('abc', -1)", "ERR 536"},
        {"RIGHT('abc', -1)", "ERR 536"},
        {"SUBSTRING('abc', 1, -1)", "ERR 537"},
        {"LEFT('abc', 'x')", "ERR 245"},
    });
    EXPECT_EQ(errorMessage("LEFT('abc', -1)"), "Invalid length parameter passed to the left function.");
}

TEST_P(TextFunctions, CharIndexFollowsTheCollation)
{
    // The third argument only moves where the search begins; the position is still counted from
    // the first character, so 'b' sought from 3 is found at 5. A collation on one argument governs
    // the whole search.
    check({
        {"CHARINDEX('b', 'abcabc')", "2"},
        {"CHARINDEX('b', 'abcabc', 3)", "5"},
        {"CHARINDEX('b', 'abcabc', 0)", "2"},
        {"CHARINDEX('z', 'abc')", "0"},
        {"CHARINDEX('', 'abc')", "0"},
        {"CHARINDEX('b', 'abc', 10)", "0"},
        {"CHARINDEX(NULL, 'abc')", "NULL"},
        {"CHARINDEX('PEN', 'la peña')", "4"},
        {"CHARINDEX('ÁLV', 'Sr. alvarez')", "5"},
        {"CHARINDEX('PEN', 'la peña' COLLATE Latin1_General_CS_AS)", "0"},
        {"CHARINDEX('peñ', 'la peña' COLLATE Latin1_General_CS_AS)", "4"},
    });
}

TEST_P(TextFunctions, ReplaceFollowsTheCollation)
{
    // The default collation matches n with Ñ, so both letters of 'Ñandú' become N. The search
    // resumes after each match: 'aaa' gives b for the first two letters and keeps the third.
    check({
        {"REPLACE('abcdefghicde', 'cde', 'xxx')", "abxxxfghixxx"},
        {"REPLACE('abcabc', 'B', 'x')", "axcaxc"},
        {"REPLACE('Ñandú', 'n', 'N')", "NaNdú"},
        {"REPLACE('abc', '', 'x')", "abc"},
        {"REPLACE('aaa', 'aa', 'b')", "ba"},
        {"REPLACE('abc', NULL, 'x')", "NULL"},
        {"REPLACE('abc', 'b', '')", "ac"},
        {"REPLACE('abcabc' COLLATE Latin1_General_CS_AS, 'B', 'x')", "abcabc"},
    });
}

TEST_P(TextFunctions, StuffReplacesCharactersFromAStart)
{
    // Length 0 inserts before the start, which must still lie on an existing character: 3 works in
    // 'abc', 4 does not. 2.9E0 is truncated to 2; rounding it to 3 would give abx.
    check({
        {"STUFF('abcdef', 2, 3, 'ijklmn')", "aijklmnef"},
        {"STUFF('abc', 3, 0, 'x')", "abxc"},
        {"STUFF('abc', 2, 10, 'x')", "ax"},
        // A NULL replacement only deletes.
        {"STUFF('abc', 2, 1, NULL)", "ac"},
        // A start outside the text, a negative length or any other NULL gives NULL.
        {"STUFF('abc', 0, 1, 'x')", "NULL"},
        {"STUFF('abc', 4, 0, 'x')", "NULL"},
        {"STUFF('abc', 2, -1, 'x')", "NULL"},
        {"STUFF('', 1, 0, 'x')", "NULL"},
        {"STUFF(NULL, 1, 1, 'x')", "NULL"},
        {"STUFF('abc', NULL, 1, 'x')", "NULL"},
        {"STUFF('abc', 1, NULL, 'x')", "NULL"},
        {"STUFF('abc', 2.9E0, 1, 'x')", "axc"},
    });
}

TEST_P(TextFunctions, TrimAndCaseChanges)
{
    // The bar shows that LTRIM leaves the trailing blanks. ß stays as it is, where a full Unicode
    // mapping would give SS and lengthen the text.
    check({
        {"LTRIM('  a  ') + '|'", "a  |"},
        {"RTRIM('  a  ')", "  a"},
        {"LTRIM(NULL)", "NULL"},
        {"UPPER('peña álvarez ç')", "PEÑA ÁLVAREZ Ç"},
        {"LOWER('CORAZÓN ÑU ÇA')", "corazón ñu ça"},
        {"UPPER('straße')", "STRAßE"},
    });
}

TEST_P(TextFunctions, CodesUseWindows1252AndUnicode)
{
    // € tells the two pairs apart, 128 in the code page and 8364 in Unicode, while ñ is 241 in
    // both.
    check({
        {"CHAR(65)", "A"},
        {"CHAR(128)", "€"},
        {"CHAR(241)", "ñ"},
        {"CHAR(256)", "NULL"},
        {"CHAR(-1)", "NULL"},
        {"ASCII('A')", "65"},
        {"ASCII('Ábc')", "193"},
        {"ASCII('€')", "128"},
        {"ASCII('')", "NULL"},
        {"NCHAR(241)", "ñ"},
        {"NCHAR(8364)", "€"},
        {"UNICODE(N'€uro')", "8364"},
        {"UNICODE('')", "NULL"},
    });
}

TEST_P(TextFunctions, ReplicateAndSpace)
{
    check({
        {"REPLICATE('ab', 3)", "ababab"},
        {"REPLICATE('ab', 0)", ""},
        {"REPLICATE('a', -1)", "NULL"},
        {"SPACE(3) + '|'", "   |"},
        {"SPACE(-1)", "NULL"},
    });
    // Absurd sizes are refused, never attempted.
    EXPECT_TRUE(value("REPLICATE('abc', 4000000000)").startsWith("ERR ")) << value("REPLICATE('abc', 4000000000)").toStdString();
    // Cut to 32 bits this count would be 2043514880, still positive, so a narrowing conversion
    // would try to build a huge text. Only the prefix is compared, so any error number passes.
    EXPECT_TRUE(value("SPACE(9000000000000)").startsWith("ERR ")) << value("SPACE(9000000000000)").toStdString();
}

TEST_P(TextFunctions, ConcatenationAndIsNull)
{
    // The CAST matters: + with a number operand means addition in SQL Server, not concatenation.
    check({
        {"'a' + 'b'", "ab"},
        {"'a' + NULL", "NULL"},
        {"NULL + 'b'", "NULL"},
        {"'N.' + CAST(7 AS VARCHAR(5))", "N.7"},
        {"ISNULL(NULL, 'x')", "x"},
        {"ISNULL('a', 'x')", "a"},
        {"ISNULL(NULL, NULL)", "NULL"},
    });
}

TEST_P(TextFunctions, NewIdIsAnUpperCaseGuidWithoutBraces)
{
    // 32 hexadecimal digits and four hyphens fill the 36 characters exactly.
    const QString a = value("CAST(NEWID() AS VARCHAR(36))");
    const QString b = value("CAST(NEWID() AS VARCHAR(36))");
    static const QRegularExpression guid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(guid.match(a).hasMatch()) << a.toStdString();
    // These values come from separate calls, so they cannot show whether one statement repeats its
    // value for each row; the three-row count below does.
    EXPECT_NE(a, b);
    // Not folded into one value per statement.
    EXPECT_EQ(value("COUNT(DISTINCT g) FROM (SELECT NEWID() AS g FROM "
                    "(SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) t) u"),
              "3");
}

KRM_ON_EVERY_ENGINE(TextFunctions);

} // namespace
