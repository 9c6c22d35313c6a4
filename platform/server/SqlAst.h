#pragma once
// The syntax tree of a T-SQL batch: expressions, SELECT, the data-changing statements, DDL
// and the batch statements (variables, control flow, transactions). The parser builds it,
// the translator rewrites copies of the DML parts into the form the engines run, the printer
// writes them in the engine's dialect.
#include "platform/server/SchemaTypes.h"
#include "platform/server/ServerTypes.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace server::sql {

// A type as written in DECLARE, CAST, CONVERT or a column definition.
struct TypeName
{
    QString name;               // lower case, as written ("varchar", "integer" …)
    SqlType type = SqlType::Unknown;
    int size = 0;               // text length, -1 = MAX, 0 = not given
    int precision = 0;
    int scale = 0;
    QString text() const;       // "varchar(10)", "decimal(12,2)", "int", "varchar(max)"
};

// What the translator knows of an expression's value.
struct TypeInfo
{
    SqlType type = SqlType::Unknown;
    int size = 0;
    int precision = 0;
    int scale = 0;
    bool nullable = true;
};

struct Select;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using SelectPtr = std::unique_ptr<Select>;

enum class ExprKind {
    Null,
    Number,
    String,
    Binary,        // 0x… (text = hex digits)
    Column,        // [qualifier.]name
    Star,          // * or qualifier.*
    Variable,      // @v (text with @)
    Global,        // @@name
    Parameter,     // :Name
    Unary,         // text = "-", "+", "~", "NOT"
    Binary_,       // text = operator ("+", "=", "AND", "||" …)
    Like,          // args: value, pattern[, escape]; negated; text = the collation it matches
                   // under (set by the translator)
    IsNull,        // args: value; negated = IS NOT NULL
    Between,       // args: value, low, high; negated
    InList,        // args: value, items…; negated
    InSelect,      // args: value; select; negated
    Exists,        // select; negated
    Function,      // text = name; qualifier = schema parts; args; distinct; star (COUNT(*))
    Cast,          // args: value; type
    Convert,       // type; args: value[, style]
    Case,          // args: [operand,] when, then, when, then … [else]; hasOperand, hasElse
    Subquery,      // select
    Collate,       // args: value; text = collation name
    DatePart,      // date-part keyword of DATEADD/DATEDIFF/DATEPART; text = canonical name
    Raw            // SQL text every engine reads alike (produced by rewrites: numbers)
};

struct Expr
{
    ExprKind kind = ExprKind::Null;
    int pos = 0;                // offset in the source, for messages
    QString text;
    QStringList qualifier;      // column/star/function qualifier parts, as written
    std::vector<ExprPtr> args;
    SelectPtr select;
    TypeName castType;
    bool negated = false;
    bool distinct = false;
    bool star = false;
    bool hasOperand = false;
    bool hasElse = false;
    bool parenthesized = false;
    // Number or String: source offset of the literal's own token (-1 when the literal was
    // not written as one token, e.g. "-5" or one the translator made).
    int literalPos = -1;
    bool national = false;      // String: written N'…'

    // Set by the translator.
    QString printName;                 // Function: the built-in to call (SqlDialect::call);
                                       // "scale" ("scale kept" where the value is kept) on the *
                                       // that brings a decimal to a larger scale
    // A literal written as a parameter of the engine's statement (its value bound at each run);
    // literalDate: bound as the stored date its text reads as in the session date format.
    bool bindLiteral = false;
    bool literalDate = false;
    // A text compared (=, <, BETWEEN, IN, CASE x WHEN …) whose value the engine may not keep
    // as a text whose trailing blanks never count: written through SqlDialect::blankPadded.
    bool blankPadded = false;
    // A text grouped, made distinct or united, already under its COLLATE: written through
    // SqlDialect::groupedText (SqlGroupingTexts.cpp).
    bool groupedText = false;
    TypeInfo typeInfo;
    std::shared_ptr<const ColumnInfo> origin; // resolved column reference: where it reads from

    ExprPtr clone() const;
    static ExprPtr make(ExprKind kind, const QString &text = QString(), int pos = 0);
};

enum class TableKind { Named, Derived, Join, Function };

struct TableRef
{
    TableKind kind = TableKind::Named;
    int pos = 0;
    // Named and Function: the name parts as written (database, schema, name; empty parts for "..").
    QStringList name;
    // Function: the arguments of a table-valued function "fn(a, b) AS x".
    std::vector<ExprPtr> args;
    QString alias;
    // Derived: the subquery and its column aliases "(…) AS x (a, b)".
    SelectPtr select;
    QStringList columnAliases;
    // Join: left JOIN right ON condition.
    QString joinType;           // "INNER", "LEFT", "RIGHT", "FULL", "CROSS"
    std::unique_ptr<TableRef> left;
    std::unique_ptr<TableRef> right;
    ExprPtr on;

    // Set by the translator: where a named table lives in the engine.
    QString engineSchema;       // empty = the current database (printed unqualified)
    QString engineName;         // Function: the name the engines call it by
    // Set by the translator: the table is printed as a subquery that also carries its rowid.
    bool exposeRowid = false;
    // WITH (UPDLOCK), (HOLDLOCK) and the like: inside a transaction the read keeps others
    // from reading the table the same way until the transaction ends.
    bool lockRead = false;

    std::unique_ptr<TableRef> clone() const;
    QString exposedName() const; // alias, or the table name
};
using TableRefPtr = std::unique_ptr<TableRef>;

struct SelectItem
{
    ExprPtr expr;
    QString alias;
    QString assignTo;           // SELECT @v = expr
};

struct OrderItem
{
    ExprPtr expr;
    bool descending = false;
};

struct SelectCore
{
    SelectPtr nested;           // a parenthesized branch "(SELECT …)" of a UNION
    bool distinct = false;
    ExprPtr top;
    bool topPercent = false;
    std::vector<SelectItem> items;
    QStringList into;           // SELECT … INTO t
    std::vector<TableRefPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct CommonTable
{
    QString name;
    QStringList columns;
    SelectPtr select;
};

struct Select
{
    std::vector<CommonTable> with;
    std::vector<SelectCore> cores;
    std::vector<QString> setOps; // between cores: "UNION", "UNION ALL", "EXCEPT", "INTERSECT"
    std::vector<OrderItem> orderBy;
    // Set by the translator (the LIMIT of a single SELECT).
    ExprPtr limit;

    SelectPtr clone() const;
};

// ---- statements ----

enum class StmtKind {
    Select, Insert, Update, Delete,
    Declare, SetVariable, SetOption, If, While, Block, Break, Continue, Return,
    BeginTran, CommitTran, RollbackTran, SaveTran,
    Use, CreateDatabase, DropDatabase, NoOp,
    Backup, Restore, RestoreFileList, ModifyFile,
    CreateTable, CreateIndex, DropTable, DropIndex, AlterTableAdd, TruncateTable,
    CreateView, AlterView, DropView,
    Exec
};

struct Stmt
{
    explicit Stmt(StmtKind k) : kind(k) {}
    virtual ~Stmt() = default;
    StmtKind kind;
    int pos = 0;
    int endPos = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct RowAssignments;

struct SelectStmt : Stmt
{
    SelectStmt();
    ~SelectStmt() override;
    SelectPtr select;
    // SELECT @v = … whose values read a variable it assigns (SELECT @t = @t + x FROM …): its
    // row-by-row form (SqlRowAssignments.h), made by the parser; null otherwise.
    std::unique_ptr<RowAssignments> rowByRow;
};

// A SELECT that assigns variables row by row, each row seeing what the rows before it
// assigned: `rows` gives, in the query's order, every value the assignments read from the
// rows, each carried by the hidden variable of the same place in `rowVariables`; the
// assignments, in the order written, read those variables instead of the rows.
struct RowAssignments
{
    std::unique_ptr<SelectStmt> rows;
    QStringList rowVariables;          // lower case, with "@"; no T-SQL text can name them
    struct Assignment
    {
        QString variable;
        ExprPtr value;
    };
    std::vector<Assignment> assignments;
};

struct InsertStmt : Stmt
{
    InsertStmt() : Stmt(StmtKind::Insert) {}
    std::vector<CommonTable> with;
    TableRefPtr target;
    QStringList columns;
    std::vector<std::vector<ExprPtr>> rows; // VALUES
    SelectPtr select;                       // INSERT … SELECT
    bool defaultValues = false;
};

struct SetClause
{
    QString column;             // unqualified column name
    QString variable;           // SET @v = … inside UPDATE
    ExprPtr value;
};

struct UpdateStmt : Stmt
{
    UpdateStmt() : Stmt(StmtKind::Update) {}
    std::vector<CommonTable> with;
    TableRefPtr target;         // as written after UPDATE (a table or an alias of FROM)
    std::vector<SetClause> sets;
    std::vector<TableRefPtr> from;
    ExprPtr where;
};

struct DeleteStmt : Stmt
{
    DeleteStmt() : Stmt(StmtKind::Delete) {}
    std::vector<CommonTable> with;
    TableRefPtr target;
    std::vector<TableRefPtr> from;
    ExprPtr where;
};

struct VariableDecl
{
    QString name;               // with @
    TypeName type;
    ExprPtr init;
};

struct DeclareStmt : Stmt
{
    DeclareStmt() : Stmt(StmtKind::Declare) {}
    std::vector<VariableDecl> variables;
};

struct SetVariableStmt : Stmt
{
    SetVariableStmt() : Stmt(StmtKind::SetVariable) {}
    QString name;
    QString op;                 // "=", "+=", "-=" …
    ExprPtr value;
};

struct SetOptionStmt : Stmt
{
    SetOptionStmt() : Stmt(StmtKind::SetOption) {}
    QString option;             // upper case ("NOCOUNT", "DATEFORMAT" …)
    QString value;              // upper case ("ON", "DMY" …)
};

struct IfStmt : Stmt
{
    IfStmt() : Stmt(StmtKind::If) {}
    ExprPtr condition;
    StmtPtr then;
    StmtPtr otherwise;
};

struct WhileStmt : Stmt
{
    WhileStmt() : Stmt(StmtKind::While) {}
    ExprPtr condition;
    StmtPtr body;
};

struct BlockStmt : Stmt
{
    BlockStmt() : Stmt(StmtKind::Block) {}
    std::vector<StmtPtr> statements;
};

struct NameStmt : Stmt // USE, CREATE/DROP DATABASE, transactions, NoOp, BACKUP/RESTORE
{
    explicit NameStmt(StmtKind k) : Stmt(k) {}
    QString name;
    QStringList names;          // DROP DATABASE a, b
    QString collation;
    QString file;
    bool replace = false;
};

struct ModifyFileStmt : Stmt // ALTER DATABASE d MODIFY FILE (NAME = f, NEWNAME = g, …)
{
    ModifyFileStmt() : Stmt(StmtKind::ModifyFile) {}
    QString database;
    QString logicalName;        // NAME
    QString newName;            // NEWNAME, empty when not given
    QString fileName;           // FILENAME, empty when not given
};

struct CreateTableStmt : Stmt
{
    CreateTableStmt() : Stmt(StmtKind::CreateTable) {}
    QStringList table;          // name parts
    TableDef def;
};

struct CreateViewStmt : Stmt // CREATE VIEW / ALTER VIEW name [(columns)] AS select
{
    explicit CreateViewStmt(StmtKind k) : Stmt(k) {}
    QStringList view;           // name parts (no database)
    QStringList columns;        // the column list, empty when none was written
    QString definition;         // the SELECT as written
    SelectPtr select;
};

struct CreateIndexStmt : Stmt
{
    CreateIndexStmt() : Stmt(StmtKind::CreateIndex) {}
    QStringList table;
    IndexDef index;
};

struct DropStmt : Stmt // DROP TABLE / DROP VIEW / DROP INDEX
{
    explicit DropStmt(StmtKind k) : Stmt(k) {}
    std::vector<QStringList> tables; // DROP TABLE a, b / DROP VIEW a, b / the table of DROP INDEX
    QString index;
    bool ifExists = false;
};

// ADD [CONSTRAINT name] DEFAULT value FOR column
struct DefaultConstraint
{
    QString name;               // empty when not named
    QString column;
    QString defaultSql;         // the value as written in T-SQL
};

struct AlterTableAddStmt : Stmt
{
    AlterTableAddStmt() : Stmt(StmtKind::AlterTableAdd) {}
    QStringList table;
    QList<ColumnDef> columns;
    QList<IndexDef> constraints;
    QList<CheckDef> checks;     // CHECK constraints of the added columns
    QList<DefaultConstraint> defaults;
};

struct TruncateTableStmt : Stmt
{
    TruncateTableStmt() : Stmt(StmtKind::TruncateTable) {}
    QStringList table;          // name parts
};

struct ExecArgument
{
    QString name;               // @param = … (empty when positional)
    ExprPtr value;
    bool output = false;
};

struct ExecStmt : Stmt
{
    ExecStmt() : Stmt(StmtKind::Exec) {}
    QStringList procedure;      // name parts
    std::vector<ExecArgument> args;
    ExprPtr dynamicSql;         // EXEC ('…')
};

struct Batch
{
    QString source;
    std::vector<StmtPtr> statements;
};

} // namespace server::sql
