/*
 * Parses SQL batches and single expressions and checks the trees that result, or the ServerError
 * raised instead. Most tests take a Batch from parseBatch, compare the statement kinds, then reach
 * the fields of one statement through the cast helper. Error tests go through syntaxErrorOf, which
 * turns the exception into a value. Further tests feed very deep, cut off and altered text to the
 * parser, and the last one compares parsing from text with parsing from tokens made beforehand.
 */
#include "platform/server/ServerTypes.h"
#include "platform/server/SqlParser.h"
#include "platform/server/SqlPrinter.h"
#include "platform/server/sqlite/SqliteDialect.h"
#include "SqlTestPrinters.h"

#include <functional>
#include <gtest/gtest.h>

using namespace server;
using namespace server::sql;

namespace {

// The cast is unchecked, so T must match the kind of the statement, and a wrong T is undefined
// behaviour. The reference points into the statement, so the Batch that owns it must outlive it.
template <typename T>
const T &as(const StmtPtr &s)
{
    return static_cast<const T &>(*s);
}

// Returns the error as a value so that a test can check its number and message after the call.
// Number 0 means the text parsed. Exceptions of other types are not caught and fail the test.
ServerError syntaxErrorOf(const QString &text)
{
    try {
        parseBatch(text);
    } catch (const ServerError &e) {
        return e;
    }
    return ServerError(0, QString());
}

} // namespace

TEST(SqlParser, StatementsNeedNoSeparators)
{
    // Only one semicolon appears, so each other statement must end where the next word can no
    // longer belong to it. DELETE and INSERT also come without FROM and INTO.
    const Batch b = parseBatch(QStringLiteral(
        "DECLARE @n INT\nSET @n = 1\nSELECT @n\nUPDATE T SET a = 1 WHERE b = 2 DELETE T WHERE a = 1;"
        "INSERT T VALUES (1) IF @n = 1 BEGIN PRINT 'x' END ELSE SELECT 2"));
    // The PRINT and the SELECT 2 hang under the IF and are not counted, which is why there are
    // seven statements and not nine.
    ASSERT_EQ(b.statements.size(), 7u);
    const StmtKind kinds[] = {StmtKind::Declare, StmtKind::SetVariable, StmtKind::Select, StmtKind::Update,
                              StmtKind::Delete, StmtKind::Insert, StmtKind::If};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(b.statements[i]->kind, kinds[i]) << i;
    const auto &i = as<IfStmt>(b.statements[6]);
    EXPECT_EQ(i.then->kind, StmtKind::Block);
    ASSERT_TRUE(i.otherwise);
    EXPECT_EQ(i.otherwise->kind, StmtKind::Select);
}

TEST(SqlParser, SelectParts)
{
    // The four items show the ways to name a column: AS, a name and an equals sign in front, a
    // bare word behind, and no name at all. The first AND in the WHERE belongs to BETWEEN, and
    // only the second joins two conditions.
    const Batch b = parseBatch(QStringLiteral(
        "SELECT DISTINCT TOP 10 PERCENT a.Codigo AS C, Nombre = b.Nombre, 'x' y, COUNT(DISTINCT a.X) "
        "FROM EMP7.dbo.FACTURA a WITH (NOLOCK) LEFT OUTER JOIN GENERAL..CLIENTE b (NOLOCK) ON a.Cli = b.Cli "
        "WHERE a.Fecha BETWEEN '01/01/2020' AND '12/31/2020' AND a.Serie NOT IN ('A', 'B') "
        "GROUP BY a.Codigo, b.Nombre HAVING COUNT(*) > 1 ORDER BY 1 DESC, C"));
    ASSERT_EQ(b.statements.size(), 1u);
    const Select &s = *as<SelectStmt>(b.statements[0]).select;
    ASSERT_EQ(s.cores.size(), 1u);
    const SelectCore &c = s.cores[0];
    EXPECT_TRUE(c.distinct);
    EXPECT_TRUE(c.topPercent);
    ASSERT_EQ(c.items.size(), 4u);
    EXPECT_EQ(c.items[0].alias, "C");
    EXPECT_EQ(c.items[1].alias, "Nombre");
    EXPECT_EQ(c.items[2].alias, "y");
    // The DISTINCT inside COUNT is kept on the expression, apart from the one of the SELECT
    // itself, so both may be set at once.
    EXPECT_TRUE(c.items[3].expr->distinct);
    ASSERT_EQ(c.from.size(), 1u);
    const TableRef &j = *c.from[0];
    ASSERT_EQ(j.kind, TableKind::Join);
    // The optional word OUTER is dropped, so code reading the join type sees LEFT for both
    // spellings.
    EXPECT_EQ(j.joinType, "LEFT");
    EXPECT_EQ(j.left->name, (QStringList{"EMP7", "dbo", "FACTURA"}));
    EXPECT_EQ(j.left->alias, "a");
    // The two dots keep a place for the part between them, so the table is still the third of
    // three names.
    EXPECT_EQ(j.right->name, (QStringList{"GENERAL", "", "CLIENTE"}));
    EXPECT_EQ(j.right->alias, "b");
    EXPECT_EQ(c.groupBy.size(), 2u);
    ASSERT_TRUE(c.having);
    // The order belongs to the whole Select and not to a core, because it sorts the result after
    // any union. An item without a direction is ascending.
    ASSERT_EQ(s.orderBy.size(), 2u);
    EXPECT_TRUE(s.orderBy[0].descending);
    EXPECT_FALSE(s.orderBy[1].descending);
}

TEST(SqlParser, UnionBranchesDerivedTablesAndCommonTables)
{
    const Batch b = parseBatch(QStringLiteral(
        "WITH T (a, b) AS (SELECT 1, 2) "
        "SELECT a FROM T UNION ALL (SELECT TOP 1 x FROM (SELECT 3 AS x) d ORDER BY x) ORDER BY 1"));
    const Select &s = *as<SelectStmt>(b.statements[0]).select;
    ASSERT_EQ(s.with.size(), 1u);
    EXPECT_EQ(s.with[0].columns, (QStringList{"a", "b"}));
    ASSERT_EQ(s.cores.size(), 2u);
    // The operator at index 0 stands between cores 0 and 1.
    EXPECT_EQ(s.setOps[0], "UNION ALL");
    // The branch in parentheses has a TOP and an ORDER BY of its own. It is therefore kept as a
    // full nested Select inside the core, and its order is not mixed up with the final ORDER BY 1
    // of the union.
    ASSERT_TRUE(s.cores[1].nested);
    const SelectCore &inner = s.cores[1].nested->cores[0];
    ASSERT_TRUE(inner.top);
    EXPECT_EQ(inner.from[0]->kind, TableKind::Derived);
    EXPECT_EQ(inner.from[0]->alias, "d");
}

TEST(SqlParser, OperatorPrecedence)
{
    // AND binds tighter than OR; * tighter than +; NOT applies to the predicate.
    ExprPtr e = parseExpression(QStringLiteral("a = 1 OR b = 2 AND NOT c LIKE 'x%'"));
    // The tree is OR(a = 1, AND(b = 2, NOT(c LIKE 'x%'))). The checks walk down its right side,
    // where each step is an operator that binds tighter than the one above.
    ASSERT_EQ(e->kind, ExprKind::Binary_);
    EXPECT_EQ(e->text, "OR");
    EXPECT_EQ(e->args[1]->text, "AND");
    EXPECT_EQ(e->args[1]->args[1]->kind, ExprKind::Unary);
    EXPECT_EQ(e->args[1]->args[1]->args[0]->kind, ExprKind::Like);
    // Operators of equal rank group from the left: (1 + (2 * 3)) - 4, with the minus on top.
    // Grouping from the right would put the plus there and change the result of chained
    // subtractions.
    ExprPtr m = parseExpression(QStringLiteral("1 + 2 * 3 - 4"));
    EXPECT_EQ(m->text, "-");
    EXPECT_EQ(m->args[0]->text, "+");
    EXPECT_EQ(m->args[0]->args[1]->text, "*");
}

TEST(SqlParser, FunctionForms)
{
    ExprPtr d = parseExpression(QStringLiteral("DATEADD(dd, -1, GETDATE())"));
    ASSERT_EQ(d->kind, ExprKind::Function);
    ASSERT_EQ(d->args.size(), 3u);
    // The first argument is a part of a date and not a column called dd, so it gets a kind of its
    // own and its text is the full name.
    EXPECT_EQ(d->args[0]->kind, ExprKind::DatePart);
    EXPECT_EQ(d->args[0]->text, "day");
    // The sign is in the text of the argument itself, so no child has to be read to get the
    // number.
    EXPECT_EQ(d->args[1]->text, "-1");
    // Every name of a part is written as its full name.
    const struct { const char *written; const char *part; } parts[] = {
        {"yyyy", "year"}, {"q", "quarter"}, {"m", "month"}, {"y", "dayofyear"}, {"d", "day"},
        {"ww", "week"}, {"w", "weekday"}, {"hh", "hour"}, {"n", "minute"}, {"s", "second"},
        {"ms", "millisecond"}, {"isowk", "iso_week"}, {"MONTH", "month"},
    };
    // Several short names are easy to mix up: m is month but n is minute, y is the day of the year
    // and not the year, and w is weekday while ww is week.
    for (const auto &p : parts) {
        ExprPtr e = parseExpression(QStringLiteral("DATEPART(%1, x)").arg(QLatin1String(p.written)));
        EXPECT_EQ(e->args[0]->text, p.part) << p.written;
    }
    ExprPtr c = parseExpression(QStringLiteral("CONVERT(DECIMAL(12, 2), x, 1)"));
    ASSERT_EQ(c->kind, ExprKind::Convert);
    EXPECT_EQ(c->castType.text(), "decimal(12,2)");
    // The type goes to castType and is not an argument, so x and the style 1 are the two that
    // remain.
    EXPECT_EQ(c->args.size(), 2u);
    ExprPtr k = parseExpression(QStringLiteral("CAST(x AS VARCHAR(MAX))"));
    EXPECT_EQ(k->castType.text(), "varchar(max)");
    ExprPtr f = parseExpression(QStringLiteral("dbo.fnPralix_GetToken(a, 1, ',')"));
    // The name is split: the parts before the last dot form the qualifier and the last is the
    // text.
    EXPECT_EQ(f->qualifier, QStringList{"dbo"});
    EXPECT_EQ(f->text, "fnPralix_GetToken");
    // LEFT and RIGHT are also join words, so the parser has to take LEFT as a function name here.
    ExprPtr l = parseExpression(QStringLiteral("LEFT(x, 2) + RIGHT(y, 1)"));
    EXPECT_EQ(l->args[0]->kind, ExprKind::Function);
    ExprPtr n = parseExpression(QStringLiteral("COUNT(*)"));
    // The star is a flag on the call, which sets COUNT(*) apart from a count of an expression.
    EXPECT_TRUE(n->star);
}

TEST(SqlParser, CreateTableBuildsTheDeclaredDefinition)
{
    // The column list mixes identity, collation, defaults and a table constraint, and all of it
    // ends in one TableDef. The filegroup after the closing parenthesis must not stop the parse.
    const Batch b = parseBatch(QStringLiteral(
        "CREATE TABLE dbo.[FACTURA] (Id INT IDENTITY(5, 2) NOT NULL, Serie VARCHAR(5) NOT NULL, "
        "Numero INTEGER NOT NULL, Nombre NVARCHAR(MAX) COLLATE SQL_Latin1_General_CP1_CS_AS NULL, "
        "Importe DECIMAL(12,2) DEFAULT (0), Alta DATETIME DEFAULT GETDATE(), Foto IMAGE, Activo BIT, "
        "CONSTRAINT FACTURA_Clave1 PRIMARY KEY CLUSTERED (Serie, Numero DESC)) ON [PRIMARY]"));
    const auto &c = as<CreateTableStmt>(b.statements[0]);
    EXPECT_EQ(c.table, (QStringList{"dbo", "FACTURA"}));
    const TableDef &t = c.def;
    EXPECT_EQ(t.name, "FACTURA");
    ASSERT_EQ(t.columns.size(), 8);
    EXPECT_TRUE(t.columns[0].identity);
    EXPECT_EQ(t.columns[0].identitySeed, 5);
    EXPECT_EQ(t.columns[0].identityIncrement, 2);
    EXPECT_EQ(t.columns[1].type, SqlType::VarChar);
    EXPECT_EQ(t.columns[1].size, 5);
    EXPECT_EQ(t.columns[2].type, SqlType::Int);
    // A size of -1 stands for MAX, so code that uses the size as a length must test for it first.
    EXPECT_EQ(t.columns[3].size, -1);
    EXPECT_EQ(t.columns[3].collation, "SQL_Latin1_General_CP1_CS_AS");
    EXPECT_TRUE(t.columns[3].nullable);
    EXPECT_EQ(t.columns[4].precision, 12);
    EXPECT_EQ(t.columns[4].scale, 2);
    // Defaults are kept as their source text, parentheses included, and are not evaluated while
    // parsing.
    EXPECT_EQ(t.columns[4].defaultSql, "(0)");
    EXPECT_EQ(t.columns[5].defaultSql, "GETDATE()");
    EXPECT_EQ(t.columns[6].type, SqlType::Image);
    // The PRIMARY KEY constraint becomes an index of the table, with the constraint name as its
    // own.
    ASSERT_EQ(t.indexes.size(), 1);
    EXPECT_TRUE(t.indexes[0].primaryKey);
    EXPECT_EQ(t.indexes[0].name, "FACTURA_Clave1");
    // The flag beside the column name is true for descending, as Numero DESC shows.
    EXPECT_EQ(t.indexes[0].columns[1], (QPair<QString, bool>("Numero", true)));
    EXPECT_FALSE(t.columns[1].nullable); // key columns are NOT NULL
}

TEST(SqlParser, OtherStatements)
{
    const Batch b = parseBatch(QStringLiteral(
        "CREATE UNIQUE NONCLUSTERED INDEX IX_1 ON T (a, b DESC)\n"
        "DROP INDEX T.IX_1\nDROP INDEX IX_2 ON T\nDROP TABLE A, B\n"
        "ALTER TABLE T ADD c INT NULL, d VARCHAR(3)\n"
        "BEGIN TRANSACTION COMMIT TRAN ROLLBACK\n"
        "USE EMP7\nCREATE DATABASE X COLLATE Modern_Spanish_CI_AS\nDROP DATABASE X\n"
        "ALTER DATABASE X SET RECOVERY SIMPLE\nALTER DATABASE X MODIFY FILE (NAME = X, SIZE = 10MB)\n"
        "EXEC sp_dbcmptlevel X, 80\n"
        "BACKUP DATABASE X TO DISK = 'c:\\x.bak' WITH INIT, NAME = 'x'\n"
        "RESTORE DATABASE X FROM DISK = 'x.bak' WITH REPLACE, MOVE 'X' TO 'y.mdf', MOVE 'X_log' TO 'y.ldf'\n"
        "RESTORE FILELISTONLY FROM DISK = 'x.bak'\n"
        "SET NOCOUNT ON SET DATEFORMAT dmy SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED "
        "SET XACT_ABORT ON SET ANSI_NULLS ON SET LOCK_TIMEOUT -1"));
    // The kinds follow the order of the batch, and the checks below pick statements by the same
    // indexes. A statement added in the middle shifts them all. ALTER DATABASE gives two kinds:
    // the recovery setting parses to a NoOp, while MODIFY FILE keeps a kind of its own.
    const StmtKind kinds[] = {StmtKind::CreateIndex, StmtKind::DropIndex, StmtKind::DropIndex,
                              StmtKind::DropTable, StmtKind::AlterTableAdd, StmtKind::BeginTran,
                              StmtKind::CommitTran, StmtKind::RollbackTran, StmtKind::Use,
                              StmtKind::CreateDatabase, StmtKind::DropDatabase, StmtKind::NoOp,
                              StmtKind::ModifyFile, StmtKind::Exec, StmtKind::Backup, StmtKind::Restore,
                              StmtKind::RestoreFileList, StmtKind::SetOption, StmtKind::SetOption,
                              StmtKind::SetOption, StmtKind::SetOption, StmtKind::SetOption,
                              StmtKind::SetOption};
    ASSERT_EQ(b.statements.size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(b.statements[i]->kind, kinds[i]) << i;
    const auto &idx = as<CreateIndexStmt>(b.statements[0]);
    EXPECT_TRUE(idx.index.unique);
    EXPECT_TRUE(idx.index.columns[1].second);
    // DROP INDEX has two spellings, T.IX_1 and IX_2 ON T. Both give a DropStmt; the index name is
    // checked on the first and the table on the second.
    EXPECT_EQ(as<DropStmt>(b.statements[1]).index, "IX_1");
    EXPECT_EQ(as<DropStmt>(b.statements[2]).tables.front(), QStringList{"T"});
    EXPECT_EQ(as<DropStmt>(b.statements[3]).tables.size(), 2u);
    EXPECT_EQ(as<AlterTableAddStmt>(b.statements[4]).columns.size(), 2);
    EXPECT_EQ(as<NameStmt>(b.statements[9]).collation, "Modern_Spanish_CI_AS");
    // NameStmt serves CREATE DATABASE as well as RESTORE, so which of its fields matter depends on
    // the kind of the statement.
    EXPECT_TRUE(as<NameStmt>(b.statements[15]).replace);
    EXPECT_EQ(as<NameStmt>(b.statements[15]).file, "x.bak");
    // The option was written dmy and comes back in capitals, so a reader of the value compares
    // with DMY.
    EXPECT_EQ(as<SetOptionStmt>(b.statements[18]).value, "DMY");
    EXPECT_EQ(as<SetOptionStmt>(b.statements[22]).value, "-1");
}

TEST(SqlParser, FilegroupsAndStorageOptionsAreAcceptedAndIgnored)
{
    struct Case
    {
        const char *text;
        StmtKind kind;
    };
    const Case cases[] = {
        {"CREATE TABLE T (A INT NULL) ON [PRIMARY]", StmtKind::CreateTable},
        {"CREATE TABLE T (A INT NULL) ON \"PRIMARY\"", StmtKind::CreateTable},
        {"CREATE TABLE T (A INT NULL) ON PRIMARY", StmtKind::CreateTable},
        {"CREATE TABLE T (A INT NULL, B TEXT NULL) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]", StmtKind::CreateTable},
        {"CREATE TABLE [dbo].[T]([A] [int] NOT NULL, CONSTRAINT [PK_T] PRIMARY KEY CLUSTERED ([A] ASC) "
         "WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF) ON [PRIMARY]) "
         "ON [PRIMARY] WITH (DATA_COMPRESSION = NONE)", StmtKind::CreateTable},
        {"CREATE NONCLUSTERED INDEX [IX] ON [dbo].[T] ([A] ASC) WITH (PAD_INDEX = OFF, FILLFACTOR = 90) "
         "ON [PRIMARY]", StmtKind::CreateIndex},
        {"CREATE INDEX IX ON T (A) ON \"PRIMARY\"", StmtKind::CreateIndex},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The SELECT appended to each text shows that the storage clause was consumed to its end
        // and no further. Two statements must come out, the second of them the SELECT.
        const Batch b = parseBatch(text + QStringLiteral("\nSELECT 1"));
        ASSERT_EQ(b.statements.size(), 2u) << c.text;
        EXPECT_EQ(b.statements[0]->kind, c.kind) << c.text;
        EXPECT_EQ(b.statements[1]->kind, StmtKind::Select) << c.text;
    }
    // Ignored does not mean unchecked: a name must still follow ON and TEXTIMAGE_ON. The number is
    // 156 when the token blamed is a keyword and 102 when it is something else, such as a comma.
    EXPECT_EQ(syntaxErrorOf(QStringLiteral("CREATE TABLE T (A INT NULL) ON")).number(), 156);
    EXPECT_EQ(syntaxErrorOf(QStringLiteral("CREATE TABLE T (A INT NULL) TEXTIMAGE_ON ,")).number(), 102);
}

TEST(SqlParser, TruncateAndAddDefault)
{
    const Batch b = parseBatch(QStringLiteral(
        "TRUNCATE TABLE EMP7.dbo.[FACTURA]\n"
        "ALTER TABLE dbo.T ADD CONSTRAINT DF_T_A DEFAULT ((0)) FOR A, DEFAULT GETDATE() FOR [B], "
        "C INT NULL, DEFAULT 'x' FOR D WITH VALUES\nTRUNCATE TABLE T"));
    ASSERT_EQ(b.statements.size(), 3u);
    EXPECT_EQ(as<TruncateTableStmt>(b.statements[0]).table, (QStringList{"EMP7", "dbo", "FACTURA"}));
    const auto &a = as<AlterTableAddStmt>(b.statements[1]);
    // Defaults and new columns share one comma list but are sorted into two. The default for D is
    // the fourth item written and the third default, because C INT NULL goes to the columns.
    ASSERT_EQ(a.defaults.size(), 3);
    EXPECT_EQ(a.defaults[0].name, "DF_T_A");
    EXPECT_EQ(a.defaults[0].defaultSql, "((0))");
    EXPECT_EQ(a.defaults[0].column, "A");
    EXPECT_EQ(a.defaults[1].name, "");
    EXPECT_EQ(a.defaults[1].defaultSql, "GETDATE()");
    EXPECT_EQ(a.defaults[1].column, "B");
    EXPECT_EQ(a.defaults[2].defaultSql, "'x'");
    EXPECT_EQ(a.defaults[2].column, "D");
    EXPECT_EQ(a.columns.size(), 1);
    EXPECT_EQ(as<TruncateTableStmt>(b.statements[2]).table, QStringList{"T"});
    // The word TABLE is required here, and in the next check so is the FOR between a default and
    // its column.
    EXPECT_EQ(syntaxErrorOf(QStringLiteral("TRUNCATE T")).number(), 102);
    EXPECT_EQ(syntaxErrorOf(QStringLiteral("ALTER TABLE T ADD DEFAULT 0 A")).number(), 102);
}

TEST(SqlParser, BareProcedureCallOnlyAsFirstStatement)
{
    // Without EXEC, a name that opens the batch is taken as a procedure, and the values after it
    // as its arguments.
    const Batch b = parseBatch(QStringLiteral("dbo.spPralix_SetEstadoPedidoC 123, 'A'"));
    ASSERT_EQ(b.statements.size(), 1u);
    const auto &e = as<ExecStmt>(b.statements[0]);
    EXPECT_EQ(e.procedure, (QStringList{"dbo", "spPralix_SetEstadoPedidoC"}));
    EXPECT_EQ(e.args.size(), 2u);
    const Batch p = parseBatch(QStringLiteral("EXEC dbo.spX :Pedido, @p = 2 OUTPUT"));
    const auto &x = as<ExecStmt>(p.statements[0]);
    EXPECT_EQ(x.args[0].value->kind, ExprKind::Parameter);
    // An argument given by name keeps the @ in it, and OUTPUT is a mark on that one argument.
    EXPECT_EQ(x.args[1].name, "@p");
    EXPECT_TRUE(x.args[1].output);
    // After another statement the bare form is not a call, so the leftover text is a syntax error.
    EXPECT_EQ(syntaxErrorOf(QStringLiteral("SELECT 1 spX 2")).number(), 102);
}

TEST(SqlParser, SyntaxErrorsNameTheToken)
{
    struct Case
    {
        const char *text;
        int number;
        const char *message;
    };
    // When the text ends too early, the error names the last token there was: "SELECT (1" blames
    // the 1, and "SELECT * FROM" blames the keyword FROM. An unknown date part gives 155 with the
    // function name in small letters, even when the part is quoted or in brackets, but a number in
    // its place is plain incorrect syntax.
    const Case cases[] = {
        {"SELECT * FROM", 156, "Incorrect syntax near the keyword 'FROM'."},
        {"SELECT a FROM t WHERE", 156, "Incorrect syntax near the keyword 'WHERE'."},
        {"SELECT a,, b FROM t", 102, "Incorrect syntax near ','."},
        {"SELECT a FROM t ORDER a", 102, "Incorrect syntax near 'a'."},
        {"UPDATE t a = 1", 102, "Incorrect syntax near 'a'."},
        {"SELECT (1", 102, "Incorrect syntax near '1'."},
        {"INSERT INTO t (a) VALUES (1", 102, "Incorrect syntax near '1'."},
        {"CREATE PROCEDURE p AS SELECT 1", 50000, "CREATE PROCEDURE is not supported by this server."},
        {"SELECT a FROM t GROUP a", 102, "Incorrect syntax near 'a'."},
        {"DECLARE @x FOO", 2715, "Column, parameter, or variable #1: Cannot find data type FOO."},
        {"FROM t", 156, "Incorrect syntax near the keyword 'FROM'."},
        {"SELECT DATEADD(xyz, 1, d) FROM t", 155, "'xyz' is not a recognized dateadd option."},
        {"SELECT DATEDIFF([fortnight], a, b)", 155, "'fortnight' is not a recognized datediff option."},
        {"SELECT DATEPART('xyz', d)", 155, "'xyz' is not a recognized datepart option."},
        {"SELECT DATENAME(xyz, d)", 155, "'xyz' is not a recognized datename option."},
        {"SELECT DATEPART(1, d)", 102, "Incorrect syntax near '1'."},
    };
    for (const Case &c : cases) {
        const ServerError e = syntaxErrorOf(QString::fromUtf8(c.text));
        EXPECT_EQ(e.number(), c.number) << c.text;
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.text;
    }
}

TEST(SqlParser, DeepNestingIsAnErrorNotACrash)
{
    // A parser that recurses once per parenthesis would run out of stack on this text, so the
    // depth has to be limited and reported as error 191. The chains of NOT and of IF below nest in
    // other parts of the grammar, and the limit must hold there too.
    const QString deep = QStringLiteral("SELECT ") + QString(100000, u'(') + u'1' + QString(100000, u')');
    EXPECT_EQ(syntaxErrorOf(deep).number(), 191);
    const QString nots = QStringLiteral("SELECT 1 WHERE ") + QStringLiteral("NOT ").repeated(50000) + QStringLiteral("1 = 1");
    EXPECT_EQ(syntaxErrorOf(nots).number(), 191);
    const QString ifs = QStringLiteral("IF 1 = 1 ").repeated(50000) + QStringLiteral("SELECT 1");
    EXPECT_EQ(syntaxErrorOf(ifs).number(), 191);
    // Ordinary nesting is far below the limit.
    const QString fine = QStringLiteral("SELECT ") + QString(50, u'(') + u'1' + QString(50, u')');
    // Number 0 is what syntaxErrorOf gives for text that parses.
    EXPECT_EQ(syntaxErrorOf(fine).number(), 0);
}

TEST(SqlParser, GarbageNeverCrashes)
{
    // Every prefix of a rich batch, and byte-level mutations of it, either parses or raises a
    // ServerError.
    const QString base = QStringLiteral(
        "WITH T (a) AS (SELECT 1) SELECT TOP (5) [x].a, CASE WHEN a > 1 THEN 'y' ELSE N'z' END "
        "FROM T x LEFT JOIN (SELECT 2 AS b) d ON d.b = x.a WHERE a IN (1, 2) AND EXISTS (SELECT 1) "
        "ORDER BY 1; UPDATE t SET a = (SELECT TOP 1 b FROM u ORDER BY b DESC) FROM t JOIN u ON 1 = 1 "
        "IF @@TRANCOUNT > 0 BEGIN COMMIT END /* c */ -- d\n");
    int parsed = 0;
    // The bound is inclusive, so the last round parses the whole batch. Cutting at each length
    // ends the text inside strings, comments and parentheses in turn.
    for (int i = 0; i <= base.size(); ++i) {
        try {
            parseBatch(base.left(i));
            ++parsed;
        } catch (const ServerError &) {
        }
    }
    const QString noise = QStringLiteral("()',;[]\"@:*.-/=<>N0x");
    // The generator is written out with a fixed seed, and its unsigned arithmetic wraps by
    // definition, so each run makes the same changes and a failure can be repeated.
    quint32 seed = 12345;
    for (int round = 0; round < 600; ++round) {
        // Each round starts again from the intact batch, so at most three characters differ from
        // it.
        QString text = base;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1103515245u + 12345u;
            // The remainder is taken while the number is still unsigned. Casting first could give
            // a negative index.
            const int at = int(seed % quint32(text.size()));
            seed = seed * 1103515245u + 12345u;
            text[at] = noise.at(int(seed % quint32(noise.size())));
        }
        try {
            parseBatch(text);
        } catch (const ServerError &) {
        }
    }
    // Without this check, a batch whose prefixes were all refused would still pass the test while
    // showing little.
    EXPECT_GT(parsed, 0);
}

namespace {

// What a parse gives, as text: each statement's kind (and a SELECT as printed), or the error.
QString parseOutcome(const std::function<Batch()> &parse)
{
    // The parse runs inside this try, which is why callers pass a function and not a finished
    // Batch: an error must be thrown here to become text.
    try {
        const Batch b = parse();
        QStringList out;
        for (const StmtPtr &st : b.statements) {
            QString line = QString::number(int(st->kind));
            // A SELECT is printed back as SQL, so a difference deep in its tree shows in the
            // outcome. Other statements are compared by their kind alone.
            if (st->kind == StmtKind::Select && as<SelectStmt>(st).select)
                line += u' ' + SqlPrinter(SqliteDialect::instance()).select(*as<SelectStmt>(st).select);
            out << line;
        }
        return out.join(u'\n');
    } catch (const ServerError &e) {
        return QStringLiteral("error %1: %2").arg(e.number()).arg(e.message());
    }
}

} // namespace

TEST(SqlParser, ParsesTokensMadeBeforeAsItsOwn)
{
    // Three of the texts are meant to fail or to strain the parser near their end, such as "SELECT
    // a FROM WHERE", because errors must match in number and message too.
    const char *texts[] = {
        "SELECT a.Codigo, b.[Nombre Largo], @v, :Param, 0x1F, N'Peña' FROM FACTURA a JOIN CLIENTE b ON a.C = b.C "
        "WHERE a.Total >= 12.5 ORDER BY a.Codigo",
        "DECLARE @n INT SET @n = 1 WHILE @n < 3 BEGIN SET @n = @n + 1 IF @n = 2 BREAK END SELECT @@ROWCOUNT",
        "UPDATE T SET a = 1 WHERE b = 'x' DELETE FROM T WHERE a = :Clave INSERT INTO T (a) VALUES (2)",
        "CREATE TABLE T (a INT NOT NULL PRIMARY KEY, b VARCHAR(10) NULL)",
        "SELECT a FROM WHERE",
        "SELECT a FROM T WHERE b = ",
        "EXEC ('SELECT 1')",
        "SELECT a FROM T T2 T3",
    };
    for (const char *t : texts) {
        const QString text = QString::fromUtf8(t);
        const QString own = parseOutcome([&] { return parseBatch(text); });
        // The light tokens go in without a call to completeTexts, so the parser has to manage with
        // them and the source text. The next line does the same with full tokens, and both must
        // give the outcome of parsing the text alone.
        EXPECT_EQ(parseOutcome([&] { return parseBatch(text, tokenizeLight(text)); }), own) << t;
        EXPECT_EQ(parseOutcome([&] { return parseBatch(text, tokenize(text)); }), own) << t;
    }
}
