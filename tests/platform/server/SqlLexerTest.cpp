/*
 * Runs short SQL texts through the tokenizer and checks the kind, text and source position of what
 * comes back. A successful run ends with an End token, so the expected counts are one more than
 * the visible tokens. Bad input is reported by a thrown ServerError carrying an SQL Server number
 * and message. The last test makes light tokens, completes them from the same source and holds
 * them to the full tokens field by field.
 */
#include "platform/server/ServerTypes.h"
#include "platform/server/SqlLexer.h"
#include "SqlTestPrinters.h"

#include <gtest/gtest.h>

using namespace server;
using namespace server::sql;

namespace {

std::vector<Token> lex(const char *text)
{
    return tokenize(QString::fromUtf8(text));
}

} // namespace

TEST(SqlLexer, KindsAndTexts)
{
    struct Case
    {
        const char *source;
        TokenKind kind;
        const char *text;
    };
    // The text of a token comes without its wrapping: quotes, brackets, the N, the 0x and the
    // colon of a parameter are dropped, while @, @@ and # stay. A doubled closing mark stands for
    // one, so [a]]b] gives a]b.
    const Case cases[] = {
        {"FACTURA", TokenKind::Identifier, "FACTURA"},
        {"[Fecha Alta]", TokenKind::QuotedIdentifier, "Fecha Alta"},
        {"[a]]b]", TokenKind::QuotedIdentifier, "a]b"},
        {"\"Col\"", TokenKind::QuotedIdentifier, "Col"},
        {"'it''s'", TokenKind::String, "it's"},
        {"N'Peña'", TokenKind::String, "Peña"},
        {"''", TokenKind::String, ""},
        {"12", TokenKind::Number, "12"},
        {"12.50", TokenKind::Number, "12.50"},
        {".5", TokenKind::Number, ".5"},
        {"1e3", TokenKind::Number, "1e3"},
        {"0x1F", TokenKind::Binary, "1F"},
        {"@Var_1", TokenKind::Variable, "@Var_1"},
        {"@@ROWCOUNT", TokenKind::GlobalVariable, "@@ROWCOUNT"},
        {":Codigo", TokenKind::Parameter, "Codigo"},
        {"#Temp", TokenKind::Identifier, "#Temp"},
        {"<>", TokenKind::Operator, "<>"},
        {"!=", TokenKind::Operator, "!="},
        {">=", TokenKind::Operator, ">="},
    };
    for (const Case &c : cases) {
        const auto tokens = lex(c.source);
        // One token plus End. An operator split in two, such as < and > for <>, would make three
        // and stop here before the indexes are used.
        ASSERT_EQ(tokens.size(), 2u) << c.source;
        EXPECT_EQ(tokens[0].kind, c.kind) << c.source;
        EXPECT_EQ(tokens[0].text, QString::fromUtf8(c.text)) << c.source;
        EXPECT_EQ(tokens[1].kind, TokenKind::End);
    }
}

TEST(SqlLexer, ANumberEndsAtItsFirstLetter)
{
    struct Case
    {
        const char *source;
        const char *number, *word;
    };
    // No space is needed after a number. The letter e is the exception seen above, where 1e3 stays
    // one number.
    const Case cases[] = {{"12AND", "12", "AND"}, {"3OR", "3", "OR"}, {"1.5AS", "1.5", "AS"}};
    for (const Case &c : cases) {
        const auto tokens = lex(c.source);
        ASSERT_EQ(tokens.size(), 3u) << c.source;
        EXPECT_EQ(tokens[0].kind, TokenKind::Number) << c.source;
        EXPECT_EQ(tokens[0].text, QString::fromLatin1(c.number)) << c.source;
        EXPECT_EQ(tokens[1].kind, TokenKind::Identifier) << c.source;
        EXPECT_EQ(tokens[1].text, QString::fromLatin1(c.word)) << c.source;
    }
}

TEST(SqlLexer, NationalFlagAndPositions)
{
    const auto tokens = lex("SELECT N'x', 'y'");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_TRUE(tokens[1].national);
    EXPECT_FALSE(tokens[3].national);
    // Positions count from zero, so the literal after "SELECT " starts at 7. Its length is that of
    // the source N'x', prefix and quotes included, not of the text x.
    EXPECT_EQ(tokens[1].pos, 7);
    EXPECT_EQ(tokens[1].length, 4);
}

TEST(SqlLexer, CommentsAreSkippedAndBlockCommentsNest)
{
    // The first closing mark ends only the inner comment. If it ended both, the word "still" and
    // what follows would turn into tokens and the count would be wrong.
    const auto tokens = lex("SELECT -- a comment\n 1 /* outer /* inner */ still */ + 2");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_TRUE(tokens[0].isWord("select"));
    EXPECT_EQ(tokens[1].text, "1");
    EXPECT_TRUE(tokens[2].isOp("+"));
    EXPECT_EQ(tokens[3].text, "2");
}

TEST(SqlLexer, MinusMinusInsideStringIsText)
{
    const auto tokens = lex("'a -- b'");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].text, "a -- b");
}

TEST(SqlLexer, UnclosedQuotesAreSqlServerErrors)
{
    for (const char *bad : {"SELECT 'abc", "SELECT [abc", "SELECT \"abc", "/* never closed"}) {
        try {
            lex(bad);
            // Reached only when nothing was thrown. FAIL also leaves the test, so later texts are
            // not tried.
            FAIL() << bad;
        } catch (const ServerError &e) {
            EXPECT_TRUE(e.number() == 105 || e.number() == 113) << bad << " " << e.number();
        }
    }
    try {
        lex("SELECT 'abc");
        FAIL();
    } catch (const ServerError &e) {
        // The message quotes what follows the opening quote.
        EXPECT_EQ(e.message(), "Unclosed quotation mark after the character string 'abc'.");
    }
}

TEST(SqlLexer, StrayCharacterIsIncorrectSyntax)
{
    try {
        lex("SELECT 1 ? 2");
        FAIL();
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), 102);
        EXPECT_EQ(e.message(), "Incorrect syntax near '?'.");
    }
}

TEST(SqlLexer, CompletedLightTokensAreTheFullTokens)
{
    const char *sources[] = {
        "SELECT a.[Fecha Alta], @v, @@ROWCOUNT, :Codigo, 0x1F, 0x, N'Peña', 12.5 FROM T WHERE x <> 'it''s'",
        "UPDATE FACTURA SET Total = Total * 1.21 WHERE Serie = :Serie -- comment\n AND Numero >= @n",
        "/* a /* nested */ comment */ EXEC sp_helpindex 'FACTURA'",
        "DECLARE @Año INT SET @Año = 1e3 IF @Año !< .5 PRINT \"Col\"",
        "",
    };
    for (const char *s : sources) {
        const QString source = QString::fromUtf8(s);
        const std::vector<Token> full = tokenize(source);
        std::vector<Token> light = tokenizeLight(source);
        // Fills the light tokens in place. It must get the same source they were made from, since
        // their positions count in it.
        completeTexts(source, light);
        // The sizes must agree before the loop, which indexes light by the length of full.
        ASSERT_EQ(light.size(), full.size()) << s;
        for (size_t i = 0; i < full.size(); ++i) {
            EXPECT_EQ(light[i].kind, full[i].kind) << s << " #" << i;
            EXPECT_EQ(light[i].text, full[i].text) << s << " #" << i;
            EXPECT_EQ(light[i].pos, full[i].pos) << s << " #" << i;
            EXPECT_EQ(light[i].length, full[i].length) << s << " #" << i;
            EXPECT_EQ(light[i].national, full[i].national) << s << " #" << i;
        }
    }
}
