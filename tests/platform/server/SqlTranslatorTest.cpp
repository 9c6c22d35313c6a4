/*
 * Checks the T-SQL translator by comparing the text it prints, and the facts it reports beside
 * that text, with expected values kept in tables of cases; no statement is run. A Fixture parses a
 * query and translates it against the small in-memory catalogue of FakeSchema, with the variables,
 * date format and dialect it holds at that moment. The SQLite dialect is the default, and
 * MarkedDialect takes its place where a test must show which pieces the translator asks the
 * dialect to spell. Failures come back as ServerError, whose number and message are compared as
 * well. Since the expected texts spell out column order, types and database names, a change to the
 * catalogue changes many of them.
 */
#include "platform/server/ServerTypes.h"
#include "platform/server/SqlParser.h"
#include "platform/server/SqlTranslator.h"
#include "platform/server/sqlite/SqliteDialect.h"
#include "SqlTestPrinters.h"
#include "SqlTestPrinters.h"

#include <gtest/gtest.h>

using namespace server;
using namespace server::sql;

namespace {

// Arguments left out stay 0, and all other fields keep the defaults of ColumnDef, so identity has
// to be set afterwards. column("Total", SqlType::Decimal, 9, 12, 2) gives size 9, precision 12 and
// scale 2.
ColumnDef column(const char *name, SqlType type, int size = 0, int precision = 0, int scale = 0)
{
    ColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    c.precision = precision;
    c.scale = scale;
    return c;
}

// Two databases: EMP7 (current) with FACTURA and LINEA, GENERAL with CLIENTE.
class FakeSchema : public SchemaLookup
{
public:
    // Each table goes in under "database/table" in lower case, the key that table() rebuilds from
    // a query's names, while the definition keeps the catalogue's own spelling. A table added
    // under a key in upper or mixed case would not be found.
    FakeSchema()
    {
        auto f = std::make_shared<TableDef>();
        f->name = QStringLiteral("FACTURA");
        // The order here is the order in which an INSERT without a column list and the redo SELECT
        // of an UPDATE name the columns, so moving one breaks those expected texts. Total has
        // scale 2, which shows up in calls such as t_dconv("l"."Importe", 4, 12, 2) beside its
        // precision 12.
        f->columns = {column("Id", SqlType::Int), column("Serie", SqlType::VarChar, 5),
                      column("Numero", SqlType::Int), column("Fecha", SqlType::DateTime),
                      column("Total", SqlType::Decimal, 9, 12, 2), column("Cliente", SqlType::VarChar, 10)};
        // An identity column takes no value in an INSERT without a column list, which is why
        // INSERT FACTURA VALUES gives five values for six columns.
        f->columns[0].identity = true;
        IndexDef pk;
        pk.name = QStringLiteral("FACTURA_Clave1");
        // This key is what makes Serie report isKey in the result columns, while Total, outside
        // it, does not.
        pk.primaryKey = pk.unique = true;
        pk.columns = {{QStringLiteral("Serie"), false}, {QStringLiteral("Numero"), false}};
        f->indexes = {pk};
        m_tables.insert(QStringLiteral("emp7/factura"), f);
        auto l = std::make_shared<TableDef>();
        l->name = QStringLiteral("LINEA");
        // Serie and Numero exist in FACTURA too, on purpose for the tests: an unqualified Serie
        // over both tables must fail as ambiguous with error 209. The table has no index, and its
        // four columns are what INSERT INTO LINEA VALUES (1, 2) falls short of.
        l->columns = {column("Serie", SqlType::VarChar, 5), column("Numero", SqlType::Int),
                      column("Linea", SqlType::Int), column("Importe", SqlType::Money)};
        m_tables.insert(QStringLiteral("emp7/linea"), l);
        auto c = std::make_shared<TableDef>();
        c->name = QStringLiteral("CLIENTE");
        c->columns = {column("Cliente", SqlType::VarChar, 10), column("Nombre", SqlType::NVarChar, 50),
                      column("Alta", SqlType::DateTime)};
        m_tables.insert(QStringLiteral("general/cliente"), c);
    }

    // An empty database name stands for the current one. There are two ways to miss: an unknown
    // database throws error 911 with the name as typed, while an unknown table in a known database
    // gives a null pointer, which the translator reports as error 208.
    std::shared_ptr<const TableDef> table(const QString &database, const QString &name) override
    {
        const QString db = database.isEmpty() ? QStringLiteral("emp7") : database.toLower();
        // master is accepted although no table is registered under it, so a lookup there ends in a
        // null pointer and not in error 911.
        if (db != QLatin1String("emp7") && db != QLatin1String("general") && db != QLatin1String("master"))
            throw ServerError(911, QStringLiteral("Database '%1' does not exist.").arg(database));
        return m_tables.value(db + u'/' + name.toLower());
    }
    // Gives the prefix printed before a table's name, empty for the current database. So
    // EMP7.dbo.FACTURA is written as plain "FACTURA", GENERAL..CLIENTE as "GENERAL"."CLIENTE", and
    // master in lower case becomes "MASTER". An empty name also comes back empty.
    QString schemaOf(const QString &database) override
    {
        return database.compare(QLatin1String("EMP7"), Qt::CaseInsensitive) == 0 ? QString() : database.toUpper();
    }
    // The same name is written out in table() and schemaOf(), so the three must change together.
    // It also surfaces as the literal printed for DB_NAME() and as baseDatabase of a result
    // column.
    QString currentDatabase() const override { return QStringLiteral("EMP7"); }

private:
    // QHash::value() returns a default-constructed pointer for an absent key, which is how table()
    // reports a missing table without inserting anything.
    QHash<QString, std::shared_ptr<const TableDef>> m_tables;
};

// Everything a translation depends on besides the query text. The members are read anew at each
// translate(), so a test can change the format, the variables or the dialect between two calls on
// the same object.
struct Fixture
{
    FakeSchema schema;
    // Keys carry the @ sign and are in lower case here; a query that writes @S still finds @s. An
    // @ name missing from this table is an error, while a colon parameter such as :Hasta needs no
    // entry.
    QHash<QString, TypeInfo> variables;
    QString dateFormat = QStringLiteral("mm/dd/yyyy");
    // Not owned: a test that points this at its own dialect must keep that object alive for as
    // long as it calls translate().
    const SqlDialect *dialect = &SqliteDialect::instance();

    // Translates the first statement of the batch and ignores any that follow. The translator is
    // built afresh for each call, so parameter numbers start again at 1 and one case can't affect
    // the next.
    Translation translate(const QString &text)
    {
        const Batch b = parseBatch(text);
        SqlTranslator t(*dialect, schema, variables, dateFormat);
        return t.translate(*b.statements.at(0));
    }
    QString sql(const QString &text) { return translate(text).sql; }
    // Turns a thrown ServerError into a value the caller can compare. Number 0 means that the
    // statement translated without error, so a test that expects 208 fails on the number when
    // nothing is thrown. Exceptions of other types pass through and fail the test.
    ServerError error(const QString &text)
    {
        try {
            translate(text);
        } catch (const ServerError &e) {
            return e;
        }
        return ServerError(0, QString());
    }
};

} // namespace

TEST(SqlTranslator, RewritesToSqlite)
{
    struct Case
    {
        const char *tsql;
        const char *sqlite;
    };
    // Some results depend on types taken from the catalogue. '100.000000' added to Total, a
    // decimal of scale 2, is printed as 10000, that is 100.00 counted in hundredths. Numero + 1 is
    // wrapped in t_integer with 'int' to keep its type. A date literal is converted on whichever
    // side of the comparison it stands, and a parameter beside a DATETIME column goes through
    // t_todate because its value isn't known yet. @@TRANCOUNT becomes a bound parameter, unlike
    // the other global values, which become function calls.
    const Case cases[] = {
        // TOP → LIMIT, names unbracketed and quoted, dbo. dropped, hints ignored
        {"SELECT TOP 1 [Serie] FROM dbo.FACTURA WITH (NOLOCK) ORDER BY Numero DESC",
         "SELECT \"Serie\" FROM \"FACTURA\" ORDER BY \"Numero\" DESC LIMIT (1)"},
        // built-ins become t_* functions; aggregates stay SQLite's
        {"SELECT ISNULL(Cliente, ''), LEN(Serie), COUNT(*), MAX(Total) FROM FACTURA",
         "SELECT coalesce(\"Cliente\", ''), t_len(\"Serie\"), count(*), max(\"Total\") FROM \"FACTURA\""},
        {"SELECT CAST(Numero AS VARCHAR(10)), CONVERT(DECIMAL(12,2), Total, 1) FROM FACTURA",
         "SELECT t_cast(\"Numero\", 'varchar(10)'), t_convert('decimal(12,2)', \"Total\", 1, 'decimal(12,2)') FROM \"FACTURA\""},
        {"SELECT DATEDIFF(dd, Fecha, GETDATE()) FROM FACTURA",
         "SELECT t_datediff('day', \"Fecha\", t_getdate()) FROM \"FACTURA\""},
        // + joins texts, adds numbers (a text literal does not make it a concatenation)
        {"SELECT Serie + '-' + Cliente, Total + '100.000000', Numero + 1 FROM FACTURA",
         "SELECT (\"Serie\" || '-' || \"Cliente\"), t_dadd(\"Total\", 2, 10000, 2, 2, 38, 0), t_integer((\"Numero\" + 1), 'int') FROM \"FACTURA\""},
        // date literals against DATETIME columns, in the session's format
        {"SELECT Id FROM FACTURA WHERE Fecha >= '01/31/2020' AND '02/01/2020 10:05:00' > Fecha",
         "SELECT \"Id\" FROM \"FACTURA\" WHERE ((\"Fecha\" >= '2020-01-31 00:00:00.000') AND ('2020-02-01 10:05:00.000' > \"Fecha\"))"},
        {"SELECT Id FROM FACTURA WHERE Fecha BETWEEN '20200101' AND :Hasta",
         "SELECT \"Id\" FROM \"FACTURA\" WHERE (\"Fecha\" BETWEEN '2020-01-01 00:00:00.000' AND t_todate(?1))"},
        // date ± days
        {"SELECT Fecha + 1, Fecha - 2 FROM FACTURA",
         "SELECT t_dateadd('day', 1, \"Fecha\"), t_dateadd('day', -(2), \"Fecha\") FROM \"FACTURA\""},
        // three-part and two-dot names reach the other database
        {"SELECT c.Nombre FROM EMP7.dbo.FACTURA f JOIN GENERAL..CLIENTE c ON c.Cliente = f.Cliente",
         "SELECT \"c\".\"Nombre\" FROM \"FACTURA\" AS \"f\" JOIN \"GENERAL\".\"CLIENTE\" AS \"c\" ON (\"c\".\"Cliente\" = \"f\".\"Cliente\")"},
        // catalogue views
        {"SELECT name FROM SYSOBJECTS WHERE xtype = 'U'",
         "SELECT \"name\" FROM \"sysobjects\" WHERE (\"xtype\" = 'U')"},
        {"SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS",
         "SELECT \"COLUMN_NAME\" FROM \"information_schema_columns\" AS \"COLUMNS\""},
        {"SELECT name FROM master.dbo.sysdatabases",
         "SELECT \"name\" FROM \"MASTER\".\"sysdatabases\""},
        // star expanded from the catalogue
        {"SELECT * FROM LINEA",
         "SELECT \"LINEA\".\"Serie\", \"LINEA\".\"Numero\", \"LINEA\".\"Linea\", \"LINEA\".\"Importe\" FROM \"LINEA\""},
        {"SELECT l.*, f.Id FROM LINEA l JOIN FACTURA f ON f.Serie = l.Serie",
         "SELECT \"l\".\"Serie\", \"l\".\"Numero\", \"l\".\"Linea\", \"l\".\"Importe\", \"f\".\"Id\" FROM \"LINEA\" AS \"l\" JOIN \"FACTURA\" AS \"f\" ON (\"f\".\"Serie\" = \"l\".\"Serie\")"},
        // UNION branches with TOP are wrapped
        {"SELECT Serie FROM FACTURA UNION (SELECT TOP 1 Serie FROM LINEA ORDER BY Linea)",
         "SELECT \"Serie\" FROM \"FACTURA\" UNION SELECT * FROM (SELECT \"Serie\" FROM \"LINEA\" ORDER BY \"Linea\" LIMIT (1)) AS krm_branch1"},
        // INSERT without a column list: every non-identity column, dates converted
        {"INSERT FACTURA VALUES ('A', 1, '12/31/2019', 0, NULL)",
         "INSERT INTO \"FACTURA\" (\"Serie\", \"Numero\", \"Fecha\", \"Total\", \"Cliente\") VALUES ('A', 1, '2019-12-31 00:00:00.000', 0, NULL)"},
        // UPDATE alias … FROM T alias JOIN …
        {"UPDATE f SET Total = l.Importe FROM FACTURA f JOIN LINEA l ON l.Serie = f.Serie WHERE l.Linea = 1",
         "UPDATE \"FACTURA\" AS \"f\" SET \"Total\" = t_dconv(\"l\".\"Importe\", 4, 12, 2) FROM \"LINEA\" AS \"l\" WHERE (\"l\".\"Serie\" = \"f\".\"Serie\") AND (\"l\".\"Linea\" = 1)"},
        {"UPDATE FACTURA SET Fecha = '01/02/2020'",
         "UPDATE \"FACTURA\" SET \"Fecha\" = '2020-01-02 00:00:00.000'"},
        // DELETE t FROM t JOIN …
        {"DELETE LINEA FROM LINEA JOIN FACTURA f ON f.Serie = LINEA.Serie",
         "DELETE FROM \"LINEA\" WHERE rowid IN (SELECT \"LINEA\".rowid FROM \"LINEA\" JOIN \"FACTURA\" AS \"f\" ON (\"f\".\"Serie\" = \"LINEA\".\"Serie\"))"},
        {"DELETE LINEA WHERE Linea = 0", "DELETE FROM \"LINEA\" WHERE (\"Linea\" = 0)"},
        // registered and global values
        {"SELECT @@ROWCOUNT, @@SPID, SCOPE_IDENTITY(), @@TRANCOUNT",
         "SELECT t_rowcount(), t_spid(), t_identity(), ?1"},
    };
    Fixture f;
    // EXPECT lets the remaining cases run after a mismatch, and the query is added to the message
    // because all cases fail on the same source line.
    for (const Case &c : cases)
        EXPECT_EQ(f.sql(QString::fromUtf8(c.tsql)).toStdString(), std::string(c.sqlite)) << c.tsql;
}

// An engine spelling every piece the printer asks for in a way of its own: whatever of
// SQLite's spelling is left in a translation shows up beside it.
class MarkedDialect : public SqlDialect
{
public:
    QString quoteIdentifier(const QString &name) const override { return u'[' + name + u']'; }
    // Doubles each quote inside the text, so A'B is written q'A''B'. The text is copied first
    // because replace() changes the string it is called on.
    QString quoteLiteral(const QString &text) const override
    {
        return QStringLiteral("q'") + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    QString parameter(int number) const override { return u'$' + QString::number(number); }
    // The arguments are joined by a bare comma, whereas the translator puts a comma and a blank
    // between the members of an IN list, so an expected text shows which of the two wrote a list.
    // DISTINCT goes inside the parentheses: fn.count(distinct [Cliente]).
    QString call(const QString &name, const QStringList &arguments, bool distinct) const override
    {
        return QStringLiteral("fn.") + name + u'(' + (distinct ? QStringLiteral("distinct ") : QString())
            + arguments.join(u',') + u')';
    }
    // The collation arrives as a bare name, and its quoting is left to the dialect: here it is
    // printed as it comes, while the SQLite texts show it between double quotes.
    QString collate(const QString &operand, const QString &collation) const override
    {
        return QStringLiteral("collate(") + operand + u',' + collation + u')';
    }
    // Has to be a plain name, since the translator prints it alone (WHERE ctid IN) as well as
    // after a table or alias ([l].ctid).
    QString rowId() const override { return QStringLiteral("ctid"); }
    // The SQLite texts expected in these tests carry no sign of padding, so this wrapper is what
    // makes the translator's requests for it visible.
    QString blankPadded(const QString &text) const override { return QStringLiteral("padded(") + text + u')'; }
    // The digits come without their 0x prefix and in the case they were written: 0x0aff gives
    // bytes(0aff).
    QString binaryLiteral(const QString &hex) const override { return QStringLiteral("bytes(") + hex + u')'; }
    // Adds no parentheses, as the translator puts them around the result: (([Numero] # 3) = $1).
    QString exclusiveOr(const QString &left, const QString &right) const override
    {
        return left + QStringLiteral(" # ") + right;
    }
    // The leading blank belongs to the result, because the clause is appended directly to the
    // query. The count may be a number or, for TOP with PERCENT, a whole subquery in its own
    // parentheses.
    QString limit(const QString &count) const override { return QStringLiteral(" FETCH FIRST ") + count; }
    // Transaction and savepoint commands are no part of a translated statement, so none of the
    // expected texts depends on these overrides and empty strings are enough.
    QString beginTransaction() const override { return QString(); }
    QString beginReadTransaction() const override { return QString(); }
    QString commit() const override { return QString(); }
    QString rollback() const override { return QString(); }
    QString savepoint(const QString &) const override { return QString(); }
    QString rollbackToSavepoint(const QString &) const override { return QString(); }
    QString releaseSavepoint(const QString &) const override { return QString(); }
    // An empty result will do because the tests using this dialect compare the main text alone;
    // the redo SELECT is checked with the SQLite dialect.
    TwoPhaseUpdate twoPhaseUpdate(const QString &, const QStringList &, const QString &) const override
    {
        return {};
    }
};

TEST(SqlTranslator, WritesInTheEnginesDialect)
{
    struct Case
    {
        const char *tsql;
        const char *written;
    };
    // In the UPDATE with a LEFT JOIN the changed table is on the side that may have no match, so
    // the row ids and new values are gathered first in krm_new, rows without an id are dropped,
    // and a target row matched several times takes one value through the limit of 1. TOP 10
    // PERCENT rounds the share up: 25 rows give 2.5, cut to 2, plus 1 because 2.5 > 2, so 3 rows;
    // 20 rows give exactly 2, and nothing is added.
    const Case cases[] = {
        {"SELECT TOP 2 LEN(Serie), COUNT(DISTINCT Cliente) FROM FACTURA WHERE Numero = @n GROUP BY Serie",
         "SELECT fn.t_len([Serie]), fn.count(distinct [Cliente]) FROM [FACTURA] WHERE ([Numero] = $1) GROUP BY [Serie] FETCH FIRST 2"},
        {"SELECT Id FROM FACTURA WHERE Cliente = 'A''B' OR Numero ^ 3 = :p",
         "SELECT [Id] FROM [FACTURA] WHERE (([Cliente] = q'A''B') OR (([Numero] # 3) = $1))"},
        {"SELECT c.Nombre FROM GENERAL..CLIENTE c WHERE c.Cliente > 'x' COLLATE Latin1_General_CS_AS",
         "SELECT [c].[Nombre] FROM [GENERAL].[CLIENTE] AS [c] WHERE ([c].[Cliente] > collate(q'x',Latin1_General_CS_AS))"},
        {"SELECT 0x0aff, @@SPID, @@IDENTITY, DB_NAME(), @@LANGUAGE",
         "SELECT bytes(0aff), fn.t_spid(), fn.t_identity(), q'EMP7', q'us_english'"},
        {"DELETE LINEA FROM LINEA JOIN FACTURA f ON f.Serie = LINEA.Serie WHERE f.Id = 1",
         "DELETE FROM [LINEA] WHERE ctid IN (SELECT [LINEA].ctid FROM [LINEA] JOIN [FACTURA] AS [f] ON ([f].[Serie] = [LINEA].[Serie]) WHERE ([f].[Id] = 1))"},
        {"UPDATE l SET Importe = 0 FROM FACTURA f LEFT JOIN LINEA l ON l.Serie = f.Serie",
         "WITH krm_new AS MATERIALIZED (SELECT [l].ctid AS krm_rowid, 0 AS krm_v0 FROM [FACTURA] AS [f] LEFT JOIN [LINEA] AS [l] "
         "ON ([l].[Serie] = [f].[Serie]) WHERE [l].ctid IS NOT NULL) UPDATE [LINEA] AS krm_target SET [Importe] = (SELECT krm_v0 "
         "FROM krm_new WHERE krm_new.krm_rowid = krm_target.ctid FETCH FIRST 1) WHERE krm_target.ctid IN (SELECT krm_rowid FROM krm_new)"},
        {"SELECT TOP 10 PERCENT Id FROM FACTURA",
         "SELECT [Id] FROM [FACTURA] FETCH FIRST (SELECT CAST(krm_n AS INTEGER) + (krm_n > CAST(krm_n AS INTEGER)) FROM (SELECT COUNT(*) * (10) / 100.0 AS krm_n FROM (SELECT [Id] FROM [FACTURA]) AS krm_rows) AS krm_share)"},
    };
    Fixture f;
    // The type has to be known before translating, because a variable that isn't declared is
    // rejected.
    f.variables.insert(QStringLiteral("@n"), TypeInfo{SqlType::Int});
    MarkedDialect dialect;
    f.dialect = &dialect;
    for (const Case &c : cases)
        EXPECT_EQ(f.sql(QString::fromUtf8(c.tsql)).toStdString(), std::string(c.written)) << c.tsql;
}

// Texts compare with their trailing blanks ignored: columns, and the literals, parameters
// and variables compared with them, are written as they are (a key keeps its index); the
// result of a conversion, a function, CASE or a computed column is padded, and so is what
// is compared with it.
TEST(SqlTranslator, TextsNotKeptPaddedComparePadded)
{
    struct Case
    {
        const char *tsql;
        const char *written;
    };
    // Padding and collation are decided separately. The collation goes on the first operand when
    // no operand is itself a column: CAST(...) = 'A  ' gets both, Cliente <= LTRIM(Serie) gets
    // padding alone, and @s = 'b' gets the collation alone. Two literals are padded on both sides.
    // In BETWEEN and IN each bound or member is treated by itself, so a column among them stays
    // bare while the literals beside it are padded. For IN with a subquery the padding goes
    // inside, around the selected expression.
    const Case cases[] = {
        {"SELECT f.Id FROM FACTURA f JOIN LINEA l ON f.Serie = l.Serie WHERE f.Cliente = 'A' AND f.Cliente > @s",
         "SELECT [f].[Id] FROM [FACTURA] AS [f] JOIN [LINEA] AS [l] ON ([f].[Serie] = [l].[Serie]) WHERE "
         "(([f].[Cliente] = q'A') AND ([f].[Cliente] > $1))"},
        {"SELECT Id FROM FACTURA WHERE CAST(Numero AS VARCHAR(10)) = 'A  '",
         "SELECT [Id] FROM [FACTURA] WHERE (collate(padded(fn.t_cast([Numero],q'varchar(10)')),"
         "SQL_Latin1_General_Cp1_CI_AI) = padded(q'A  '))"},
        {"SELECT Id FROM FACTURA WHERE Cliente <= LTRIM(Serie) OR @s = UPPER(Cliente)",
         "SELECT [Id] FROM [FACTURA] WHERE (([Cliente] <= padded(fn.t_ltrim([Serie]))) OR "
         "(collate(padded($1),SQL_Latin1_General_Cp1_CI_AI) = padded(fn.t_upper([Cliente]))))"},
        {"SELECT Id FROM FACTURA WHERE LTRIM(Serie) COLLATE Latin1_General_CS_AS = Cliente",
         "SELECT [Id] FROM [FACTURA] WHERE (collate(padded(fn.t_ltrim([Serie])),Latin1_General_CS_AS) = [Cliente])"},
        {"SELECT Id FROM FACTURA WHERE 'a' = 'a ' AND @s = 'b'",
         "SELECT [Id] FROM [FACTURA] WHERE ((collate(padded(q'a'),SQL_Latin1_General_Cp1_CI_AI) = padded(q'a ')) "
         "AND (collate($1,SQL_Latin1_General_Cp1_CI_AI) = q'b'))"},
        {"SELECT Id FROM FACTURA WHERE RTRIM(Serie) BETWEEN 'a' AND Cliente AND Serie IN (LEFT(Cliente, 2), 'x')",
         "SELECT [Id] FROM [FACTURA] WHERE ((padded(fn.t_rtrim([Serie])) BETWEEN padded(q'a') AND [Cliente]) AND "
         "([Serie] IN (padded(fn.t_left([Cliente],2)), padded(q'x'))))"},
        {"SELECT Id FROM FACTURA WHERE RTRIM(Serie) IN (SELECT Serie FROM LINEA) AND Serie IN (SELECT Serie + '' FROM LINEA)",
         "SELECT [Id] FROM [FACTURA] WHERE ((padded(fn.t_rtrim([Serie])) IN (SELECT [Serie] FROM [LINEA])) AND "
         "([Serie] IN (SELECT padded(([Serie] || q'')) FROM [LINEA])))"},
        {"SELECT CASE Serie + 'x' WHEN Cliente THEN 1 END FROM FACTURA",
         "SELECT CASE collate(padded(([Serie] || q'x')),SQL_Latin1_General_Cp1_CI_AI) WHEN [Cliente] THEN 1 END FROM [FACTURA]"},
        {"SELECT d.Id FROM (SELECT Id, UPPER(Serie) AS S, Cliente FROM FACTURA) d WHERE d.S = 'A' AND d.Cliente = 'B'",
         "SELECT [d].[Id] FROM (SELECT [Id], fn.t_upper([Serie]) AS [S], [Cliente] FROM [FACTURA]) AS [d] WHERE "
         "((collate(padded([d].[S]),SQL_Latin1_General_Cp1_CI_AI) = padded(q'A')) AND ([d].[Cliente] = q'B'))"},
        // LIKE, numbers and texts converted for another type's comparison are no texts compared
        {"SELECT Id FROM FACTURA WHERE LTRIM(Serie) LIKE 'a ' AND LTRIM(Serie) = 1 AND Numero = LEN(Serie)",
         "SELECT [Id] FROM [FACTURA] WHERE ((fn.t_ltrim([Serie]) LIKE q'a ') AND (fn.t_cast(fn.t_ltrim([Serie]),q'int') = 1) "
         "AND ([Numero] = fn.t_len([Serie])))"},
    };
    Fixture f;
    // Typed as text so that the rules for comparing texts apply to it.
    f.variables.insert(QStringLiteral("@s"), TypeInfo{SqlType::VarChar, 10, 0, 0, true});
    MarkedDialect dialect;
    f.dialect = &dialect;
    for (const Case &c : cases)
        EXPECT_EQ(f.sql(QString::fromUtf8(c.tsql)).toStdString(), std::string(c.written)) << c.tsql;
}

// The session's format decides at translation time how a literal compared with a DATETIME column
// is read. A literal that can't be a date in that format therefore fails before any SQL is
// produced, with error 242.
TEST(SqlTranslator, DayFirstDateFormat)
{
    Fixture f;
    f.dateFormat = QStringLiteral("dd/mm/yyyy");
    EXPECT_EQ(f.sql(QStringLiteral("SELECT Id FROM FACTURA WHERE Fecha = '31/01/2020'")),
              "SELECT \"Id\" FROM \"FACTURA\" WHERE (\"Fecha\" = '2020-01-31 00:00:00.000')");
    // The month-first reading of the same text names month 31: out of range.
    f.dateFormat = QStringLiteral("mm/dd/yyyy");
    EXPECT_EQ(f.error(QStringLiteral("SELECT Id FROM FACTURA WHERE Fecha = '31/01/2020'")).number(), 242);
}

TEST(SqlTranslator, DateLiteralForms)
{
    struct Case
    {
        const char *text;
        const char *format;
        const char *stored; // null: no date
    };
    // The slashed dates follow the format, and 13/01/2020 read month first is rejected, not
    // swapped to day first. The year-first forms ignore it: 2020-12-31 gives the same day under
    // dd/mm/yyyy. A time part is accepted whether or not the format mentions one, and the fraction
    // .5 is stored as 500 milliseconds. The two-digit year 99 is read as 1999.
    const Case cases[] = {
        {"01/02/2020", "mm/dd/yyyy", "2020-01-02 00:00:00.000"},
        {"01/02/2020", "dd/mm/yyyy", "2020-02-01 00:00:00.000"},
        {"12/31/2020 23:59:59", "mm/dd/yyyy hh:nn:ss", "2020-12-31 23:59:59.000"},
        {"2020-12-31", "dd/mm/yyyy", "2020-12-31 00:00:00.000"},
        {"2020-12-31T08:00:00.5", "mm/dd/yyyy", "2020-12-31 08:00:00.500"},
        {"20201231", "mm/dd/yyyy", "2020-12-31 00:00:00.000"},
        {"1/2/99", "mm/dd/yyyy", "1999-01-02 00:00:00.000"},
        {"", "mm/dd/yyyy", "1900-01-01 00:00:00.000"},
        {"02/30/2020", "mm/dd/yyyy", nullptr},
        {"13/01/2020", "mm/dd/yyyy", nullptr},
        {"hello", "mm/dd/yyyy", nullptr},
        {"01/01/2020 25:00", "mm/dd/yyyy", nullptr},
    };
    for (const Case &c : cases) {
        QString stored;
        const bool ok = dateLiteralToStored(QString::fromLatin1(c.text), QString::fromLatin1(c.format), &stored);
        EXPECT_EQ(ok, c.stored != nullptr) << c.text;
        // The stored text is compared just for literals that are dates; after a failed reading the
        // test expects nothing of it.
        if (c.stored) {
            EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.text;
        }
    }
}

// The same texts read again, in turn in each date format: each reading is its format's, and
// a date read again after one out of range is no longer out of range.
TEST(SqlTranslator, DateLiteralReadAgainInEachFormat)
{
    const QString mdy = QStringLiteral("mm/dd/yyyy");
    const QString dmy = QStringLiteral("dd/mm/yyyy");
    // From the second round on, every text has been read before in both formats. A reading
    // remembered by its text alone, without the format, would fail here: 01/02/2020 must give 2
    // January and then 1 February in each round.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QString stored;
        bool outOfRange = false;
        // ASSERT ends the test at once, since the text in stored would mean nothing after a failed
        // reading.
        ASSERT_TRUE(dateLiteralToStored(QStringLiteral("01/02/2020"), mdy, &stored, &outOfRange));
        EXPECT_EQ(stored, QStringLiteral("2020-01-02 00:00:00.000"));
        ASSERT_TRUE(dateLiteralToStored(QStringLiteral("01/02/2020"), dmy, &stored, &outOfRange));
        EXPECT_EQ(stored, QStringLiteral("2020-02-01 00:00:00.000"));
        EXPECT_FALSE(dateLiteralToStored(QStringLiteral("31/01/2020"), mdy, &stored, &outOfRange));
        EXPECT_TRUE(outOfRange);
        // The flag is still true from the call before, so a successful reading has to clear it and
        // can't merely leave it alone.
        ASSERT_TRUE(dateLiteralToStored(QStringLiteral("31/01/2020"), dmy, &stored, &outOfRange));
        EXPECT_FALSE(outOfRange);
        EXPECT_EQ(stored, QStringLiteral("2020-01-31 00:00:00.000"));
    }
}

TEST(SqlTranslator, ResultColumnsCarryCatalogueTypes)
{
    Fixture f;
    const Translation t = f.translate(QStringLiteral(
        "SELECT f.Serie, Total AS Importe, Fecha + 1 AS Manana, Numero * 2, LEFT(Cliente, 3) FROM FACTURA f"));
    // Stops the test here if the count differs, because the lines below index the list up to 4.
    ASSERT_EQ(t.columns.size(), 5);
    EXPECT_EQ(t.columns[0].name, "Serie");
    // The query names the table by its alias f, yet the column reports the table's catalogue name,
    // and the database is filled in although the query gives none.
    EXPECT_EQ(t.columns[0].baseTable, "FACTURA");
    EXPECT_EQ(t.columns[0].baseDatabase, "EMP7");
    EXPECT_TRUE(t.columns[0].isKey);
    EXPECT_EQ(t.columns[0].size, 5);
    EXPECT_EQ(t.columns[1].name, "Importe");
    EXPECT_EQ(t.columns[1].type, SqlType::Decimal);
    EXPECT_EQ(t.columns[1].scale, 2);
    EXPECT_FALSE(t.columns[1].isKey);
    EXPECT_EQ(t.columns[2].type, SqlType::DateTime);
    // A computed column has no base table, but it keeps a type: a DATETIME plus a number of days
    // is still a DATETIME.
    EXPECT_TRUE(t.columns[2].baseTable.isEmpty());
    EXPECT_EQ(t.columns[3].type, SqlType::Int);
    EXPECT_EQ(t.columns[4].type, SqlType::VarChar);
    // The length comes from the argument 3 of LEFT and not from the column, which holds 10.
    EXPECT_EQ(t.columns[4].size, 3);
    const Translation id = f.translate(QStringLiteral("SELECT Id FROM FACTURA"));
    EXPECT_TRUE(id.columns[0].isIdentity);
}

TEST(SqlTranslator, TextsWithoutAColumnCompareUnderTheDatabaseCollation)
{
    struct Case
    {
        const char *tsql;
        const char *sqlite;
    };
    // One COLLATE on the first operand is enough to govern a whole BETWEEN or IN. An explicit
    // collation inside a function's argument also applies outside it, so UPPER(@s COLLATE ...) is
    // labelled twice. Text functions that search receive it as an extra argument: CHARINDEX
    // becomes t_charindex_in with the collation's name first, while REPLACE without one stays
    // plain t_replace. LIKE with an explicit collation turns into a call of t_like, and NOT is put
    // around that call.
    const Case cases[] = {
        // a column side keeps its own collation
        {"SELECT Id FROM FACTURA WHERE Serie = 'A' AND @s = Cliente",
         "SELECT \"Id\" FROM \"FACTURA\" WHERE ((\"Serie\" = 'A') AND (?1 = \"Cliente\"))"},
        // literals, variables and expressions take the database's
        {"SELECT Id FROM FACTURA WHERE @s = 'a' OR UPPER(Serie) <> 'B'",
         "SELECT \"Id\" FROM \"FACTURA\" WHERE (((?1 COLLATE \"SQL_Latin1_General_Cp1_CI_AI\") = 'a') OR "
         "((t_upper(\"Serie\") COLLATE \"SQL_Latin1_General_Cp1_CI_AI\") <> 'B'))"},
        {"SELECT Id FROM FACTURA WHERE @s BETWEEN 'a' AND 'c' AND @s IN ('x', 'y')",
         "SELECT \"Id\" FROM \"FACTURA\" WHERE (((?1 COLLATE \"SQL_Latin1_General_Cp1_CI_AI\") BETWEEN 'a' AND 'c') "
         "AND ((?1 COLLATE \"SQL_Latin1_General_Cp1_CI_AI\") IN ('x', 'y')))"},
        // numbers and dates compare as they are
        {"SELECT Id FROM FACTURA WHERE Numero + 1 = 2 AND @d = GETDATE()",
         "SELECT \"Id\" FROM \"FACTURA\" WHERE ((t_integer((\"Numero\" + 1), 'int') = 2) AND (?1 = t_getdate()))"},
        // an explicit COLLATE inside an operand labels the comparison and the text functions
        {"SELECT Id FROM FACTURA WHERE UPPER(@s COLLATE Latin1_General_CS_AS) = 'A'",
         "SELECT \"Id\" FROM \"FACTURA\" WHERE ((t_upper((?1 COLLATE \"Latin1_General_CS_AS\")) COLLATE \"Latin1_General_CS_AS\") = 'A')"},
        {"SELECT CHARINDEX('a' COLLATE Latin1_General_CS_AS, Serie), REPLACE(Serie, 'a', 'b') FROM FACTURA",
         "SELECT t_charindex_in('Latin1_General_CS_AS', ('a' COLLATE \"Latin1_General_CS_AS\"), \"Serie\"), "
         "t_replace(\"Serie\", 'a', 'b') FROM \"FACTURA\""},
        {"SELECT Id FROM FACTURA WHERE Serie NOT LIKE 'a%' COLLATE Latin1_General_CS_AS",
         "SELECT \"Id\" FROM \"FACTURA\" WHERE NOT (t_like(\"Serie\", ('a%' COLLATE \"Latin1_General_CS_AS\"), 'Latin1_General_CS_AS'))"},
    };
    Fixture f;
    f.variables.insert(QStringLiteral("@s"), TypeInfo{SqlType::VarChar, 10, 0, 0, true});
    // Declared as a date so that its comparison with GETDATE() shows that no collation is added to
    // values that aren't texts.
    f.variables.insert(QStringLiteral("@d"), TypeInfo{SqlType::DateTime, 0, 0, 0, true});
    for (const Case &c : cases)
        EXPECT_EQ(f.sql(QString::fromUtf8(c.tsql)).toStdString(), c.sqlite) << c.tsql;
}

TEST(SqlTranslator, VariablesAreBoundAndTyped)
{
    Fixture f;
    f.variables.insert(QStringLiteral("@s"), TypeInfo{SqlType::VarChar, 10, 0, 0, true});
    f.variables.insert(QStringLiteral("@d"), TypeInfo{SqlType::DateTime, 0, 0, 0, true});
    const Translation t = f.translate(QStringLiteral("SELECT @s + Serie, Id FROM FACTURA WHERE Fecha > @d AND Serie = @S"));
    // Three uses need two parameters: @s takes ?1, @d takes ?2, and @S is the same variable in
    // another case, so it uses ?1 again. The bindings follow those numbers, which lets the caller
    // fill ?1 from bindings[0].
    EXPECT_EQ(t.sql, "SELECT (?1 || \"Serie\"), \"Id\" FROM \"FACTURA\" WHERE ((\"Fecha\" > ?2) AND (\"Serie\" = ?1))");
    ASSERT_EQ(t.bindings.size(), 2u);
    EXPECT_EQ(t.bindings[0].kind, Binding::Variable);
    EXPECT_EQ(t.bindings[0].name, "@s");
    // In a select list, a variable followed by = is an assignment and not a comparison, so its
    // name is reported in assignTo.
    const Translation a = f.translate(QStringLiteral("SELECT @s = Serie FROM FACTURA"));
    EXPECT_EQ(a.assignTo, QStringList{"@s"});
    EXPECT_EQ(f.error(QStringLiteral("SELECT @nope")).message(), "Must declare the scalar variable \"@nope\".");
}

TEST(SqlTranslator, NameErrorsBeforeRunning)
{
    struct Case
    {
        const char *tsql;
        int number;
        const char *message;
    };
    // Messages repeat the name as the query wrote it, with its dbo. prefix if there was one. A
    // wrong column after a known alias is error 207, but a qualifier that matches no table is
    // 4104. A null message means that the number alone is checked.
    const Case cases[] = {
        {"SELECT * FROM NOEXISTE", 208, "Invalid object name 'NOEXISTE'."},
        {"SELECT * FROM dbo.NOEXISTE", 208, "Invalid object name 'dbo.NOEXISTE'."},
        {"INSERT INTO NOEXISTE VALUES (1)", 208, "Invalid object name 'NOEXISTE'."},
        {"SELECT Nada FROM FACTURA", 207, "Invalid column name 'Nada'."},
        {"SELECT f.Nada FROM FACTURA f", 207, "Invalid column name 'Nada'."},
        {"UPDATE FACTURA SET Nada = 1", 207, "Invalid column name 'Nada'."},
        {"INSERT INTO FACTURA (Serie, Nada) VALUES ('A', 1)", 207, "Invalid column name 'Nada'."},
        {"SELECT Serie FROM FACTURA, LINEA", 209, "Ambiguous column name 'Serie'."},
        {"SELECT x.Serie FROM FACTURA", 4104, "The multi-part identifier \"x.Serie\" could not be bound."},
        {"SELECT FOO(1)", 195, "'FOO' is not a recognized built-in function name."},
        {"SELECT LEFT('a')", 174, "The left function requires 2 argument(s)."},
        {"INSERT INTO LINEA VALUES (1, 2)", 109, nullptr},
        {"SELECT 1 FROM LINEA WHERE Serie IN (SELECT Serie, Numero FROM FACTURA)", 116, nullptr},
    };
    Fixture f;
    for (const Case &c : cases) {
        const ServerError e = f.error(QString::fromUtf8(c.tsql));
        EXPECT_EQ(e.number(), c.number) << c.tsql;
        if (c.message) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.tsql;
        }
    }
}

// The redo SELECT returns the row id and then each column of the table in catalogue order, with
// the new expression in place of a changed column and the stored value for the others. Column i of
// redoColumns is thus column i + 1 of the result: Linea is at index 2, and its new value, Linea *
// 100, at index 3.
TEST(SqlTranslator, UpdateRedoSelectComputesEveryColumn)
{
    Fixture f;
    const Translation t = f.translate(QStringLiteral("UPDATE LINEA SET Linea = Linea * 100 WHERE Serie = 'A'"));
    EXPECT_EQ(t.redoTable, "\"LINEA\"");
    EXPECT_EQ(t.redoColumns, (QStringList{"Serie", "Numero", "Linea", "Importe"}));
    EXPECT_EQ(t.redoSelect,
              "SELECT \"LINEA\".rowid, \"LINEA\".\"Serie\", \"LINEA\".\"Numero\", t_integer((\"Linea\" * 100), 'int'), "
              "\"LINEA\".\"Importe\" FROM \"LINEA\" WHERE (\"Serie\" = 'A')");
}

// INSERT, UPDATE and DELETE in each of their forms: the text, the two-phase form of UPDATE,
// and the variables in the order of their parameter numbers (a WITH prefix first, then an
// UPDATE's WHERE before its new values).
TEST(SqlTranslator, ChangeStatementTextsAndParameterOrder)
{
    struct Case
    {
        const char *tsql;
        const char *sqlite;
        const char *redo; // UPDATE only
        const char *variables;
    };
    // Numbers are given in the order in which the clauses are translated, not the order in which
    // they are printed. In SET Serie = @a WHERE Numero = @n the WHERE comes first, so @n is ?1 and
    // @a is ?2 although ?2 is printed first; with a JOIN, its condition falls between the two. The
    // redo SELECT uses the same numbers, so one list of bindings serves both texts. A DELETE
    // target inside a nested join is wrapped in a subquery that exposes its row id as krm_rowid.
    const Case cases[] = {
        {"INSERT INTO FACTURA DEFAULT VALUES", "INSERT INTO \"FACTURA\" DEFAULT VALUES", nullptr, ""},
        {"INSERT INTO LINEA (Serie, Numero) VALUES (@a, @n), ('B', @n)",
         "INSERT INTO \"LINEA\" (\"Serie\", \"Numero\") VALUES (?1, ?2), ('B', ?2)", nullptr, "@a @n"},
        {"WITH s AS (SELECT Serie FROM FACTURA WHERE Cliente = @a) "
         "INSERT INTO LINEA (Serie, Numero) SELECT Serie, @n FROM s",
         "WITH RECURSIVE \"s\" AS (SELECT \"Serie\" FROM \"FACTURA\" WHERE (\"Cliente\" = ?1)) "
         "INSERT INTO \"LINEA\" (\"Serie\", \"Numero\") SELECT \"Serie\", ?2 FROM \"s\"", nullptr, "@a @n"},
        {"UPDATE LINEA SET Serie = @a WHERE Numero = @n",
         "UPDATE \"LINEA\" SET \"Serie\" = ?2 WHERE (\"Numero\" = ?1)",
         "SELECT \"LINEA\".rowid, ?2, \"LINEA\".\"Numero\", \"LINEA\".\"Linea\", "
         "\"LINEA\".\"Importe\" FROM \"LINEA\" WHERE (\"Numero\" = ?1)",
         "@n @a"},
        {"UPDATE FACTURA SET Numero = @n FROM LINEA l WHERE l.Serie = FACTURA.Serie AND l.Linea = @m",
         "UPDATE \"FACTURA\" SET \"Numero\" = ?2 FROM \"LINEA\" AS \"l\" WHERE ((\"l\".\"Serie\" "
         "= \"FACTURA\".\"Serie\") AND (\"l\".\"Linea\" = ?1))",
         "SELECT \"FACTURA\".rowid, \"FACTURA\".\"Id\", \"FACTURA\".\"Serie\", ?2, "
         "\"FACTURA\".\"Fecha\", \"FACTURA\".\"Total\", \"FACTURA\".\"Cliente\" FROM \"FACTURA\", "
         "\"LINEA\" AS \"l\" WHERE ((\"l\".\"Serie\" = \"FACTURA\".\"Serie\") AND "
         "(\"l\".\"Linea\" = ?1))",
         "@m @n"},
        {"UPDATE f SET Numero = @n FROM FACTURA f JOIN LINEA l ON l.Serie = f.Serie AND l.Linea = @m "
         "WHERE f.Cliente = @a",
         "UPDATE \"FACTURA\" AS \"f\" SET \"Numero\" = ?3 FROM \"LINEA\" AS \"l\" WHERE "
         "((\"l\".\"Serie\" = \"f\".\"Serie\") AND (\"l\".\"Linea\" = ?2)) AND (\"f\".\"Cliente\" = ?1)",
         "SELECT \"f\".rowid, \"f\".\"Id\", \"f\".\"Serie\", ?3, \"f\".\"Fecha\", \"f\".\"Total\", "
         "\"f\".\"Cliente\" FROM \"FACTURA\" AS \"f\" JOIN \"LINEA\" AS \"l\" ON ((\"l\".\"Serie\" = "
         "\"f\".\"Serie\") AND (\"l\".\"Linea\" = ?2)) WHERE \"f\".rowid IS NOT NULL AND "
         "(\"f\".\"Cliente\" = ?1)",
         "@a @m @n"},
        {"WITH s AS (SELECT Serie FROM FACTURA WHERE Cliente = @a) "
         "UPDATE l SET Numero = @n FROM LINEA l LEFT JOIN s ON s.Serie = l.Serie WHERE l.Linea = @m",
         "WITH RECURSIVE \"s\" AS (SELECT \"Serie\" FROM \"FACTURA\" WHERE (\"Cliente\" = ?1))"
         ", krm_new AS MATERIALIZED (SELECT \"l\".rowid AS krm_rowid, ?3 AS krm_v0 FROM \"LINEA\" AS \"l\" "
         "LEFT JOIN \"s\" ON (\"s\".\"Serie\" = \"l\".\"Serie\") WHERE \"l\".rowid IS NOT NULL AND "
         "(\"l\".\"Linea\" = ?2)) UPDATE \"LINEA\" AS krm_target SET \"Numero\" = (SELECT krm_v0 FROM "
         "krm_new WHERE krm_new.krm_rowid = krm_target.rowid LIMIT (1)) WHERE krm_target.rowid IN (SELECT "
         "krm_rowid FROM krm_new)",
         "WITH RECURSIVE \"s\" AS (SELECT \"Serie\" FROM \"FACTURA\" WHERE (\"Cliente\" = ?1)) "
         "SELECT \"l\".rowid, \"l\".\"Serie\", ?3, \"l\".\"Linea\", \"l\".\"Importe\" FROM "
         "\"LINEA\" AS \"l\" LEFT JOIN \"s\" ON (\"s\".\"Serie\" = \"l\".\"Serie\") WHERE "
         "\"l\".rowid IS NOT NULL AND (\"l\".\"Linea\" = ?2)",
         "@a @m @n"},
        {"DELETE FACTURA FROM LINEA l WHERE l.Serie = FACTURA.Serie AND l.Linea = @m",
         "DELETE FROM \"FACTURA\" WHERE rowid IN (SELECT \"FACTURA\".rowid FROM \"FACTURA\", "
         "\"LINEA\" AS \"l\" WHERE ((\"l\".\"Serie\" = \"FACTURA\".\"Serie\") AND "
         "(\"l\".\"Linea\" = ?1)))", nullptr, "@m"},
        {"DELETE l FROM FACTURA f JOIN (LINEA l JOIN FACTURA g ON g.Serie = l.Serie) ON f.Serie = l.Serie",
         "DELETE FROM \"LINEA\" WHERE rowid IN (SELECT \"l\".krm_rowid FROM \"FACTURA\" AS \"f\" "
         "JOIN ((SELECT rowid AS krm_rowid, * FROM \"LINEA\") AS \"l\" JOIN \"FACTURA\" AS \"g\" "
         "ON (\"g\".\"Serie\" = \"l\".\"Serie\")) ON (\"f\".\"Serie\" = \"l\".\"Serie\"))", nullptr, ""},
        {"WITH s AS (SELECT Serie FROM FACTURA WHERE Numero = @n) DELETE LINEA WHERE Linea = @m AND Serie IN (SELECT Serie FROM s)",
         "WITH RECURSIVE \"s\" AS (SELECT \"Serie\" FROM \"FACTURA\" WHERE (\"Numero\" = ?1)) "
         "DELETE FROM \"LINEA\" WHERE ((\"Linea\" = ?2) AND (\"Serie\" IN (SELECT \"Serie\" FROM "
         "\"s\")))", nullptr, "@n @m"},
    };
    Fixture f;
    f.variables.insert(QStringLiteral("@a"), TypeInfo{SqlType::VarChar, 10, 0, 0, true});
    f.variables.insert(QStringLiteral("@n"), TypeInfo{SqlType::Int, 0, 0, 0, true});
    f.variables.insert(QStringLiteral("@m"), TypeInfo{SqlType::Int, 0, 0, 0, true});
    for (const Case &c : cases) {
        const Translation t = f.translate(QString::fromUtf8(c.tsql));
        EXPECT_EQ(t.sql.toStdString(), std::string(c.sqlite)) << c.tsql;
        // A null redo marks the INSERT and DELETE cases, for which no redo text is compared.
        if (c.redo) {
            EXPECT_EQ(t.redoSelect.toStdString(), std::string(c.redo)) << c.tsql;
        }
        // Joining the names in binding order checks their count, order and repetition at once: @n
        // used twice in the INSERT must appear once, as "@a @n".
        QStringList names;
        for (const Binding &b : t.bindings) {
            EXPECT_EQ(b.kind, Binding::Variable) << c.tsql;
            names << b.name;
        }
        EXPECT_EQ(names.join(u' ').toStdString(), std::string(c.variables)) << c.tsql;
    }
}

TEST(SqlTranslator, GarbageNeverCrashes)
{
    // Mutated statements either translate or fail with a ServerError.
    const char *const bases[] = {
        "SELECT TOP 5 f.Serie, SUM(l.Importe) FROM FACTURA f LEFT JOIN LINEA l ON l.Serie = f.Serie "
        "WHERE f.Fecha > '01/01/2020' GROUP BY f.Serie HAVING COUNT(*) > 1 ORDER BY 2 DESC",
        "UPDATE f SET Total = (SELECT TOP 1 Importe FROM LINEA ORDER BY Linea DESC) FROM FACTURA f "
        "JOIN GENERAL..CLIENTE c ON c.Cliente = f.Cliente WHERE f.Fecha + 1 < GETDATE()",
        "INSERT INTO FACTURA (Serie, Numero, Fecha) SELECT Serie, Numero, '12/31/2020' FROM LINEA",
    };
    // Punctuation that opens, closes or separates parts of a statement, with a few letters and a
    // digit, so that a change tends to disturb the structure and not merely a name.
    const QString noise = QStringLiteral("()',;.*=+-[]fl0@:");
    // A fixed start makes the same 600 statements on each run, so a failure can be repeated. The
    // arithmetic is unsigned and wraps at 32 bits, which is well defined.
    quint32 seed = 7;
    Fixture f;
    int translated = 0;
    for (const char *base : bases) {
        const QString text = QString::fromLatin1(base);
        for (int round = 0; round < 200; ++round) {
            QString m = text;
            // Replaces two characters and keeps the length. Both may fall on the same place or put
            // back the character already there, so some of the texts may equal the original.
            for (int k = 0; k < 2; ++k) {
                seed = seed * 1664525u + 1013904223u;
                const int at = int(seed % quint32(m.size()));
                seed = seed * 1664525u + 1013904223u;
                m[at] = noise.at(int(seed % quint32(noise.size())));
            }
            // Rejection by the parser or the translator is an accepted outcome. Any other
            // exception leaves the loop and fails the test.
            try {
                f.translate(m);
                ++translated;
            } catch (const ServerError &) {
            }
        }
    }
    // If every changed statement were rejected, the loop above would pass without showing that
    // translation still works.
    EXPECT_GT(translated, 0);
}

// Reads WITH (UPDLOCK), (HOLDLOCK) and the like name the tables the transaction must lock
// before the statement runs; other hints, views and derived tables lock nothing.
TEST(SqlTranslator, LockingHintsNameTheTablesToLock)
{
    using Locks = QList<QPair<QString, QString>>;
    struct Case
    {
        const char *tsql;
        Locks locked;
    };
    // The expected table name has the catalogue's spelling even where the query writes factura in
    // lower case. In a join, just the table carrying the hint is listed, and a table of another
    // database comes with that database's name.
    const Case cases[] = {
        {"SELECT Numero FROM FACTURA WITH (UPDLOCK) WHERE Serie = 'A'", {{"EMP7", "FACTURA"}}},
        {"SELECT Numero FROM FACTURA f WITH (ROWLOCK, HOLDLOCK) WHERE f.Serie = 'A'", {{"EMP7", "FACTURA"}}},
        {"SELECT Numero FROM factura (updlock) WHERE Serie = 'A'", {{"EMP7", "FACTURA"}}},
        {"SELECT Numero FROM FACTURA WITH (XLOCK)", {{"EMP7", "FACTURA"}}},
        {"SELECT Numero FROM FACTURA WITH(UPDLOCK, HOLDLOCK) WHERE Serie = 'A'", {{"EMP7", "FACTURA"}}},
        {"SELECT f.Numero FROM FACTURA f WITH (NOLOCK) JOIN LINEA l WITH (UPDLOCK) ON l.Serie = f.Serie",
         {{"EMP7", "LINEA"}}},
        {"SELECT c.Nombre FROM GENERAL..CLIENTE c WITH (UPDLOCK)", {{"GENERAL", "CLIENTE"}}},
        {"SELECT Numero FROM FACTURA WITH (NOLOCK)", {}},
        {"SELECT Numero FROM FACTURA WITH (INDEX(FACTURA_Clave1))", {}},
        {"SELECT Numero FROM FACTURA", {}},
    };
    Fixture f;
    for (const Case &c : cases) {
        const Locks locked = f.translate(QString::fromUtf8(c.tsql)).lockedTables;
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(locked.size(), c.locked.size()) << c.tsql;
        for (qsizetype i = 0; i < locked.size(); ++i) {
            // The letter case of the database name is left open, while the table name on the next
            // line must match exactly.
            EXPECT_EQ(locked.at(i).first.compare(c.locked.at(i).first, Qt::CaseInsensitive), 0) << c.tsql;
            EXPECT_EQ(locked.at(i).second, c.locked.at(i).second) << c.tsql;
        }
    }
}

// When the outer query merely turns round the order of an inner TOP, the inner query is printed
// alone and reverseRows tells the reader to hand out the rows from last to first. With Numero 1 to
// 4, a TOP 2 in descending order reads 4, 3, and reversed that gives 3, 4, the order the outer
// query asked for.
TEST(SqlTranslator, TheLastRowsOfAKeyAreReadBackwardsWithoutSortingThemAgain)
{
    struct Case
    {
        const char *tsql;
        const char *sqlite; // empty: the query is printed as written, sorted again
    };
    // The outer ORDER BY must name the same columns as the inner one, each in the opposite
    // direction, and the outer list must keep the inner columns as they are. The cases with an
    // empty text each break one condition: columns reordered, dropped or renamed, the same
    // direction, another or a shorter sort list, an outer WHERE or DISTINCT, TOP with PERCENT, or
    // an inner sort by an expression or by a column that isn't selected.
    const Case cases[] = {
        {"SELECT C.Serie, C.Numero, C.Total FROM (SELECT TOP 50 FACTURA.Serie, FACTURA.Numero, FACTURA.Total "
         "FROM FACTURA WHERE Serie = 'A' ORDER BY Serie DESC, Numero DESC) AS C ORDER BY Serie, Numero",
         "SELECT \"FACTURA\".\"Serie\", \"FACTURA\".\"Numero\", \"FACTURA\".\"Total\" FROM \"FACTURA\" "
         "WHERE (\"Serie\" = 'A') ORDER BY \"Serie\" DESC, \"Numero\" DESC LIMIT (50)"},
        {"SELECT * FROM (SELECT TOP 5 Serie, Numero FROM FACTURA ORDER BY Serie ASC, Numero DESC) C "
         "ORDER BY Serie DESC, C.Numero ASC",
         "SELECT \"Serie\", \"Numero\" FROM \"FACTURA\" ORDER BY \"Serie\", \"Numero\" DESC LIMIT (5)"},
        // Anything else in the outer query keeps its own ordering.
        {"SELECT C.Numero, C.Serie FROM (SELECT TOP 5 Serie, Numero FROM FACTURA ORDER BY Numero DESC) AS C "
         "ORDER BY Numero", ""},
        {"SELECT C.Serie FROM (SELECT TOP 5 Serie, Numero FROM FACTURA ORDER BY Numero DESC) AS C ORDER BY Numero",
         ""},
        {"SELECT C.Serie, C.Numero FROM (SELECT TOP 5 Serie, Numero FROM FACTURA ORDER BY Numero DESC) AS C "
         "ORDER BY Numero DESC", ""},
        {"SELECT C.Serie, C.Numero FROM (SELECT TOP 5 Serie, Numero FROM FACTURA ORDER BY Numero DESC) AS C "
         "ORDER BY Serie", ""},
        {"SELECT C.Serie, C.Numero FROM (SELECT TOP 5 Serie, Numero FROM FACTURA ORDER BY Serie DESC, Numero DESC) "
         "AS C ORDER BY Serie", ""},
        {"SELECT C.Serie, C.Numero FROM (SELECT TOP 5 Serie, Numero FROM FACTURA ORDER BY Numero DESC) AS C "
         "WHERE C.Numero > 2 ORDER BY Numero", ""},
        {"SELECT C.Serie, C.Numero AS N FROM (SELECT TOP 5 Serie, Numero FROM FACTURA ORDER BY Numero DESC) AS C "
         "ORDER BY Numero", ""},
        {"SELECT C.Serie, C.Total FROM (SELECT TOP 5 Serie, Numero + 1 AS Total FROM FACTURA ORDER BY Total DESC) "
         "AS C ORDER BY Total", ""},
        {"SELECT C.Serie, C.Numero FROM (SELECT TOP 5 PERCENT Serie, Numero FROM FACTURA ORDER BY Numero DESC) AS C "
         "ORDER BY Numero", ""},
        {"SELECT DISTINCT C.Serie, C.Numero FROM (SELECT TOP 5 Serie, Numero FROM FACTURA ORDER BY Numero DESC) AS C "
         "ORDER BY Numero", ""},
        {"SELECT C.Serie, C.Numero FROM (SELECT TOP 5 f.Serie, f.Numero FROM FACTURA f JOIN LINEA l ON l.Serie = f.Serie "
         "ORDER BY l.Numero DESC) AS C ORDER BY Numero", ""},
    };
    Fixture f;
    for (const Case &c : cases) {
        const Translation tr = f.translate(QString::fromUtf8(c.tsql));
        // The empty expected text doubles as the flag for a query that must not be reversed.
        const bool reversed = *c.sqlite != 0;
        EXPECT_EQ(tr.reverseRows, reversed) << c.tsql;
        // A reversed query is compared in full. For the others it is enough that the derived table
        // C is still in the text, which shows that the outer query was kept.
        if (reversed)
            EXPECT_EQ(tr.sql, QString::fromUtf8(c.sqlite)) << c.tsql;
        else
            EXPECT_TRUE(tr.sql.contains(QLatin1String(") AS \"C\""))) << tr.sql.toStdString();
    }
}
