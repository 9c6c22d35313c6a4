#pragma once
// The translator's implementation, shared by its files and included by no other unit. One job
// per file:
//   SqlResolve.cpp        names: tables, views, derived and common tables, columns, * expansion
//   SqlExprTyping.cpp     the types of expressions and the rewrites they call for
//   SqlFunctionTable.cpp  the T-SQL built-in functions and the layer's built-in each becomes
//   SqlLowerSelect.cpp    SELECT
//   SqlGrouping.cpp       columns a grouped query may not read outside an aggregate
//   SqlGroupingTexts.cpp  texts grouped, made distinct, united and ordered as SQL Server
//                         compares them
//   SqlLowerInsert.cpp    INSERT
//   SqlLowerTarget.cpp    the target of INSERT, UPDATE and DELETE, and the opening UPDATE and
//                         DELETE share (WITH, the target bound in FROM, the scope)
//   SqlLowerUpdate.cpp    UPDATE
//   SqlLowerDelete.cpp    DELETE
//   SqlTranslator.cpp     the public entry points
// Every lowering works on its own copy of the statement and rewrites that tree in place: names
// are resolved into their sources before the expressions over them are typed, and each
// expression carries its SQL Server type (typeInfo) once typed. No SQL text is written here:
// SqlPrinter writes it, and the order of printing numbers the parameters.
#include "platform/server/SqlTranslator.h"

#include <initializer_list>

namespace server::sql {

namespace translation {

// A FROM entry as the names of its query see it: a table or view of the catalogue (`def`), a
// derived or common table (`columns`), or one whose shape only SQLite knows (`unknownShape`).
struct Source
{
    QString exposed;
    QString database;                     // server name
    std::shared_ptr<const TableDef> def;  // a table or view of the catalogue
    QList<ColumnInfo> columns;            // a derived table or common table
    bool derived = false;
    bool unknownShape = false;
    TableRef *ref = nullptr;
};

// The sources of one query level, and the level a correlated subquery sees around it.
struct Scope
{
    std::vector<Source> sources;
    const Scope *outer = nullptr;
};

// How a built-in's result type is found: fixed, its first argument's, the first argument of a
// known type, or SUM's.
enum class Ret { Fixed, Arg0, FirstKnown, Sum };

struct FunctionInfo
{
    const char *engineName; // the layer's built-in it becomes (Builtins.h) or the engine's aggregate
    Ret ret;
    SqlType type;
    int minArgs;
    int maxArgs;  // -1 = any
    int dateArgs; // bit mask of arguments that are dates
};

// The built-ins by upper-case T-SQL name (SqlFunctionTable.cpp).
const QHash<QString, FunctionInfo> &builtinFunctions();

inline bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

inline QString writtenName(const QStringList &parts)
{
    return parts.join(u'.');
}

// Type, size, precision, scale and nullability of a declared column, type name or result column
// (SqlExprTyping.cpp).
TypeInfo typeOf(const ColumnDef &c);
TypeInfo typeOf(const TypeName &s);
TypeInfo typeOf(const ColumnInfo &c);
// Whether a CAST gives its column's text unchanged (SqlExprTyping.cpp).
bool isUnlimitedTextOfColumn(const Expr &cast);

// The collation a COLLATE inside an expression gives it; empty when there is none
// (SqlExprTyping.cpp).
QString explicitCollation(const Expr &e);
// Whether `e` calls an aggregate: COUNT, SUM, MIN, MAX … (SqlGrouping.cpp).
bool isAggregate(const Expr &e);

// The leaves of the joins of `t`, their ON conditions, and whether every join is INNER or
// CROSS (SqlLowerTarget.cpp).
void flattenJoins(TableRef &t, std::vector<TableRef *> *leaves, std::vector<Expr *> *conditions,
                  bool *onlyInner);

} // namespace translation

struct SqlTranslator::Impl
{
    using Source = translation::Source;
    using Scope = translation::Scope;

    const SqlDialect &dialect;
    SchemaLookup &schema;
    const QHash<QString, TypeInfo> &variables;
    QString dateFormat;
    QStringList databases;
    QList<QPair<QString, QString>> lockedTables; // see Translation::lockedTables
    // A common table of a WITH: its name as declared and its columns.
    struct CommonTableShape
    {
        QString name;
        QList<ColumnInfo> columns;
    };
    std::vector<QHash<QString, CommonTableShape>> commonTables; // by lower-case name
    bool columnsFromStatement = false;
    bool literalParameters = false;
    QString databaseCollation; // read from the schema on first use
    // While the definition of a view of another database is resolved: that database, where
    // the names it writes without a database are looked for.
    QString viewDatabase;
    int viewNesting = 0;

    Impl(const SqlDialect &l, SchemaLookup &s, const QHash<QString, TypeInfo> &v, const QString &f)
        : dialect(l), schema(s), variables(v), dateFormat(f)
    {
    }

    void noteDatabase(const QString &db)
    {
        const QString l = db.toLower();
        if (!databases.contains(l))
            databases.append(l);
    }

    // ---------------------------------------------------------- names (SqlResolve.cpp)

    const CommonTableShape *commonTable(const QString &name) const;
    Source resolveNamed(TableRef &t, const Scope *outer);
    Source resolveDerived(TableRef &t, const Scope *outer);
    Source resolveFunction(TableRef &t, const Scope *outer);
    Source resolveView(TableRef &t, const TableDef &view, const QString &database, const Scope *outer);
    void addFrom(TableRef &t, Scope &scope);
    void registerCommonTables(std::vector<CommonTable> &with, const Scope *outer);
    void resolveColumn(ExprPtr &e, const Scope &scope);
    bool expandStars(SelectCore &c, const Scope &scope);

    // ---------------------------------------------------------- expressions (SqlExprTyping.cpp)

    void expr(ExprPtr &e, const Scope &scope);
    void dateSide(ExprPtr &other, SqlType target = SqlType::DateTime);
    void comparison(ExprPtr &l, ExprPtr &r);
    QString defaultCollation();
    // The COLLATE a column reference's table declares for it; empty for any other expression
    // and for a column of the database's collation.
    QString declaredCollation(const Expr &e);
    void coercibleDefault(ExprPtr &operand, std::initializer_list<const Expr *> others,
                          bool othersMayCarry = true);
    void parameter(Expr &e);
    void assignedValue(ExprPtr &value, const ColumnDef &column, bool asParameter);
    void global(ExprPtr &e);
    void binary(ExprPtr &e, const Scope &scope);
    void function(ExprPtr &e, const Scope &scope);
    void decimalArguments(ExprPtr &e, const QString &upper);
    void iif(ExprPtr &e, const Scope &scope);

    // ---------------------------------------------------------- SELECT (SqlLowerSelect.cpp)

    QList<ColumnInfo> translateSelect(Select &s, const Scope *outer, bool *fromStatement);
    QList<ColumnInfo> translateCore(SelectCore &c, const Scope *outer, Scope &scope, bool *fromStatement);
    Translation select(Select &s);
    // A query whose HAVING makes its rows one group (no GROUP BY): a column of its own FROM
    // read outside an aggregate, in HAVING (8121) or in the select list (8120), is refused
    // as SQL Server refuses it (SqlGrouping.cpp). Runs before the expressions are typed.
    void checkOneGroup(const SelectCore &c, const Scope &scope);
    // The texts `s` groups by, makes distinct or unites (GROUP BY, SELECT DISTINCT, COUNT(DISTINCT
    // …), UNION, EXCEPT, INTERSECT), where they are no table's column, written under their
    // collation and blank-padded, so that texts differing only in trailing blanks or in what the
    // collation ignores are one value; the select list, HAVING and ORDER BY read each such
    // expression as it is grouped. Texts ordered (ORDER BY, MIN, MAX) are written the same way
    // (SqlGroupingTexts.cpp). Runs once the expressions are typed.
    void groupTexts(Select &s);

    // ---------------------------------------------------------- targets (SqlLowerTarget.cpp)

    std::shared_ptr<const TableDef> targetDef(const Source &src, const TableRef &t);
    QString withPrefix(std::vector<CommonTable> &with, SqlPrinter &printer);
    bool sameTable(const QStringList &a, const QStringList &b) const;
    TableRef *targetInFrom(const TableRef &target, std::vector<TableRefPtr> &from) const;
    const Source &sourceOf(const Scope &scope, const TableRef *t);

    // The target of an UPDATE or DELETE and the scope its clauses see: a table of its own, or
    // one of the FROM tables (UPDATE alias … FROM T alias).
    struct ChangeTarget
    {
        size_t frames = 0; // common-table frames of the enclosing statement, kept at the end
        Scope scope;
        TableRef *inFrom = nullptr;
        TableRef *target = nullptr;
        std::shared_ptr<const TableDef> def;
    };
    ChangeTarget openChange(std::vector<CommonTable> &with, TableRefPtr &target,
                            std::vector<TableRefPtr> &from, SqlPrinter &printer, ChangeText *text);

    // ---------------------------------------------------------- statements

    Translation insert(InsertStmt &s); // SqlLowerInsert.cpp
    Translation update(UpdateStmt &s); // SqlLowerUpdate.cpp
    Translation remove(DeleteStmt &s); // SqlLowerDelete.cpp
};

} // namespace server::sql
