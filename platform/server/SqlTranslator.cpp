#include "platform/server/SqlTranslator.h"

#include "platform/server/ColumnTypes.h"
#include "platform/server/DecimalCoercion.h"
#include "platform/server/DecimalTypes.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/SqlDateTime.h"
#include "platform/server/SqlParser.h"
#include "platform/server/TextFunctions.h"

#include <QSet>

namespace server::sql {

// ---------------------------------------------------------------- date literals

bool dateLiteralToStored(const QString &text, const QString &dateFormat, QString *stored,
                         bool *outOfRange)
{
    dates::DateTime dt;
    if (!dates::fromText(text, dates::orderOfDateFormat(dateFormat), &dt, outOfRange))
        return false;
    *stored = dates::toStored(dt);
    return true;
}

// ---------------------------------------------------------------- translation

namespace {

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

struct Scope
{
    std::vector<Source> sources;
    const Scope *outer = nullptr;
};

enum class Ret { Fixed, Arg0, FirstKnown, Sum };

struct FunctionInfo
{
    const char *sqlite;
    Ret ret;
    SqlType type;
    int minArgs;
    int maxArgs;  // -1 = any
    int dateArgs; // bit mask of arguments that are dates
};

const QHash<QString, FunctionInfo> &builtinFunctions()
{
    static const QHash<QString, FunctionInfo> table = [] {
        QHash<QString, FunctionInfo> h;
        auto add = [&h](const char *name, FunctionInfo f) { h.insert(QString::fromLatin1(name), f); };
        add("ISNULL", {"t_isnull", Ret::FirstKnown, SqlType::Unknown, 2, 2, 0});
        add("LEN", {"t_len", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("LEFT", {"t_left", Ret::Arg0, SqlType::VarChar, 2, 2, 0});
        add("RIGHT", {"t_right", Ret::Arg0, SqlType::VarChar, 2, 2, 0});
        add("SUBSTRING", {"t_substring", Ret::Arg0, SqlType::VarChar, 3, 3, 0});
        add("CHARINDEX", {"t_charindex", Ret::Fixed, SqlType::Int, 2, 3, 0});
        add("PATINDEX", {"t_patindex", Ret::Fixed, SqlType::Int, 2, 2, 0});
        add("STUFF", {"t_stuff", Ret::Fixed, SqlType::VarChar, 4, 4, 0});
        add("DATALENGTH", {"t_datalength", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("REPLACE", {"t_replace", Ret::Fixed, SqlType::VarChar, 3, 3, 0});
        add("LTRIM", {"t_ltrim", Ret::Arg0, SqlType::VarChar, 1, 1, 0});
        add("RTRIM", {"t_rtrim", Ret::Arg0, SqlType::VarChar, 1, 1, 0});
        add("UPPER", {"t_upper", Ret::Arg0, SqlType::VarChar, 1, 1, 0});
        add("LOWER", {"t_lower", Ret::Arg0, SqlType::VarChar, 1, 1, 0});
        add("CHAR", {"t_char", Ret::Fixed, SqlType::Char, 1, 1, 0});
        add("ASCII", {"t_ascii", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("NCHAR", {"t_nchar", Ret::Fixed, SqlType::NChar, 1, 1, 0});
        add("UNICODE", {"t_unicode", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("REPLICATE", {"t_replicate", Ret::Fixed, SqlType::VarChar, 2, 2, 0});
        add("SPACE", {"t_space", Ret::Fixed, SqlType::VarChar, 1, 1, 0});
        add("STR", {"t_str", Ret::Fixed, SqlType::VarChar, 1, 3, 0});
        add("ISNUMERIC", {"t_isnumeric", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("ROUND", {"t_round", Ret::Arg0, SqlType::Float, 2, 3, 0});
        add("FLOOR", {"t_floor", Ret::Arg0, SqlType::Float, 1, 1, 0});
        add("CEILING", {"t_ceiling", Ret::Arg0, SqlType::Float, 1, 1, 0});
        add("ABS", {"t_abs", Ret::Arg0, SqlType::Float, 1, 1, 0});
        add("SIGN", {"t_sign", Ret::Arg0, SqlType::Float, 1, 1, 0});
        add("POWER", {"t_power", Ret::Arg0, SqlType::Float, 2, 2, 0});
        add("SQRT", {"t_sqrt", Ret::Fixed, SqlType::Float, 1, 1, 0});
        add("NEWID", {"t_newid", Ret::Fixed, SqlType::UniqueIdentifier, 0, 0, 0});
        add("GETDATE", {"t_getdate", Ret::Fixed, SqlType::DateTime, 0, 0, 0});
        add("DATEADD", {"t_dateadd", Ret::Fixed, SqlType::DateTime, 3, 3, 4});
        add("DATEDIFF", {"t_datediff", Ret::Fixed, SqlType::Int, 3, 3, 6});
        add("DATEPART", {"t_datepart", Ret::Fixed, SqlType::Int, 2, 2, 2});
        add("DATENAME", {"t_datename", Ret::Fixed, SqlType::NVarChar, 2, 2, 2});
        add("DAY", {"t_day", Ret::Fixed, SqlType::Int, 1, 1, 1});
        add("MONTH", {"t_month", Ret::Fixed, SqlType::Int, 1, 1, 1});
        add("YEAR", {"t_year", Ret::Fixed, SqlType::Int, 1, 1, 1});
        add("OBJECT_ID", {"t_object_id", Ret::Fixed, SqlType::Int, 1, 2, 0});
        add("DB_ID", {"t_db_id", Ret::Fixed, SqlType::SmallInt, 0, 1, 0});
        add("SCOPE_IDENTITY", {"t_identity", Ret::Fixed, SqlType::BigInt, 0, 0, 0});
        add("COALESCE", {"coalesce", Ret::FirstKnown, SqlType::Unknown, 2, -1, 0});
        add("NULLIF", {"nullif", Ret::Arg0, SqlType::Unknown, 2, 2, 0});
        add("COUNT", {"count", Ret::Fixed, SqlType::Int, 1, 1, 0});
        add("COUNT_BIG", {"count", Ret::Fixed, SqlType::BigInt, 1, 1, 0});
        add("SUM", {"sum", Ret::Sum, SqlType::Unknown, 1, 1, 0});
        add("MIN", {"min", Ret::Arg0, SqlType::Unknown, 1, 1, 0});
        add("MAX", {"max", Ret::Arg0, SqlType::Unknown, 1, 1, 0});
        add("AVG", {"avg", Ret::Arg0, SqlType::Unknown, 1, 1, 0});
        return h;
    }();
    return table;
}

const QSet<QString> &catalogueViews()
{
    static const QSet<QString> names = {
        QStringLiteral("sysobjects"), QStringLiteral("sysindexes"), QStringLiteral("sysindexkeys"),
        QStringLiteral("syscolumns"), QStringLiteral("systypes"), QStringLiteral("sys_objects"),
        QStringLiteral("sys_sysaltfiles"), QStringLiteral("information_schema_columns"),
        QStringLiteral("information_schema_tables"), QStringLiteral("sysdatabases"),
        QStringLiteral("sysprocesses")};
    return names;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Type, size, precision and scale of anything that declares them.
template <typename Declared>
TypeInfo declaredType(const Declared &d)
{
    TypeInfo t;
    t.type = d.type;
    t.size = d.size;
    t.precision = d.precision;
    t.scale = d.scale;
    return t;
}

TypeInfo typeOf(const ColumnDef &c)
{
    TypeInfo t = declaredType(c);
    t.nullable = c.nullable;
    return t;
}

TypeInfo typeOf(const TypeName &s)
{
    return decimals::declared(declaredType(s));
}

TypeInfo typeOf(const ColumnInfo &c)
{
    TypeInfo t = declaredType(c);
    t.nullable = c.nullable;
    return t;
}

int numericRank(SqlType t)
{
    switch (t) {
    case SqlType::Bit: return 1;
    case SqlType::TinyInt: return 2;
    case SqlType::SmallInt: return 3;
    case SqlType::Int: return 4;
    case SqlType::BigInt: return 5;
    case SqlType::Decimal: case SqlType::Numeric: return 6;
    case SqlType::Money: return 7;
    case SqlType::Real: return 8;
    case SqlType::Float: return 9;
    default: return 0;
    }
}

TypeInfo arithmeticType(const TypeInfo &a, const TypeInfo &b, const QString &op)
{
    const int ra = numericRank(a.type);
    const int rb = numericRank(b.type);
    TypeInfo r;
    if (ra == 0 && rb == 0) {
        // texts that read as numbers ('100.000000' + '1'): leave it to the value
        return r;
    }
    r = ra >= rb ? a : b;
    if (r.type == SqlType::Bit)
        r.type = SqlType::Int;
    if (r.type == SqlType::Decimal || r.type == SqlType::Numeric) {
        const int sa = (a.type == SqlType::Decimal || a.type == SqlType::Numeric) ? a.scale : 0;
        const int sb = (b.type == SqlType::Decimal || b.type == SqlType::Numeric) ? b.scale : 0;
        if (op == QLatin1String("*"))
            r.scale = std::min(sa + sb, 38);
        else if (op == QLatin1String("/"))
            r.scale = std::max(6, sa);
        else
            r.scale = std::max(sa, sb);
        r.precision = 38;
    }
    r.nullable = true;
    return r;
}

// The SQL Server type of a value that SQLite cannot tell by itself (decimals, money, dates),
// as the conversions take it; empty for every other type.
QString sourceTypeText(const TypeInfo &t)
{
    switch (t.type) {
    case SqlType::Decimal: case SqlType::Numeric:
        return QStringLiteral("decimal(%1,%2)").arg(decimals::precisionOf(t)).arg(decimals::scaleOf(t));
    case SqlType::Money:
        return QStringLiteral("money");
    case SqlType::DateTime: case SqlType::Date:
        return QStringLiteral("datetime");
    default:
        return QString();
    }
}

// What t_datalength is told of its argument: the bytes of every value of a fixed-size
// type, or how to count a value of a variable-size one (text::kCodePageText …).
int dataLengthBytes(const Expr &arg)
{
    const TypeInfo &t = arg.typeInfo;
    if (arg.kind == ExprKind::String)
        return arg.national ? text::kUnicodeText : text::kCodePageText;
    switch (t.type) {
    case SqlType::Unknown: case SqlType::VarBinary: case SqlType::Image:
        return text::kStoredValue;
    case SqlType::VarChar: case SqlType::Text:
        return text::kCodePageText;
    case SqlType::NVarChar: case SqlType::NText:
        return text::kUnicodeText;
    case SqlType::Char:
        return t.size > 0 ? t.size : text::kCodePageText;
    case SqlType::NChar:
        return t.size > 0 ? t.size * 2 : text::kUnicodeText;
    default: {
        ColumnDef c;
        c.type = t.type;
        c.precision = t.precision > 0 ? t.precision : 38;
        return columns::normalized(c).size;
    }
    }
}

// True for an expression SQL Server takes as a condition (a comparison, a predicate, or
// AND / OR / NOT of them).
bool isCondition(const Expr &e)
{
    switch (e.kind) {
    case ExprKind::Like: case ExprKind::IsNull: case ExprKind::Between: case ExprKind::InList:
    case ExprKind::InSelect: case ExprKind::Exists:
        return true;
    case ExprKind::Unary:
        return e.text == QLatin1String("NOT");
    case ExprKind::Binary_: {
        static const QSet<QString> operators = {
            QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
            QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("!<"),
            QStringLiteral("!>"), QStringLiteral("AND"), QStringLiteral("OR")};
        return operators.contains(e.text.toUpper());
    }
    default:
        return false;
    }
}

ExprPtr wrapFunction(const char *name, ExprPtr arg, SqlType type)
{
    auto f = Expr::make(ExprKind::Function, QString::fromLatin1(name), arg->pos);
    f->printName = f->text;
    f->args.push_back(std::move(arg));
    f->typeInfo.type = type;
    return f;
}

ExprPtr raw(const QString &text, SqlType type, int pos)
{
    auto e = Expr::make(ExprKind::Raw, text, pos);
    e->typeInfo.type = type;
    return e;
}

void flattenJoins(TableRef &t, std::vector<TableRef *> *leaves, std::vector<Expr *> *conditions,
                  bool *onlyInner)
{
    if (t.kind != TableKind::Join) {
        leaves->push_back(&t);
        return;
    }
    if (t.joinType != QLatin1String("INNER") && t.joinType != QLatin1String("CROSS"))
        *onlyInner = false;
    flattenJoins(*t.left, leaves, conditions, onlyInner);
    flattenJoins(*t.right, leaves, conditions, onlyInner);
    if (t.on)
        conditions->push_back(t.on.get());
}

// Whether the leaf `t` lies inside a join that is the right operand of another join. Such a
// join is printed in parentheses, and SQLite sees the columns of its tables there but not their
// rowids.
bool inNestedJoin(const TableRef &node, const TableRef *t, bool nested)
{
    if (&node == t)
        return nested;
    if (node.kind != TableKind::Join)
        return false;
    return inNestedJoin(*node.left, t, nested)
        || inNestedJoin(*node.right, t, nested || node.right->kind == TableKind::Join);
}

QString writtenName(const QStringList &parts)
{
    return parts.join(u'.');
}

} // namespace

struct SqlTranslator::Impl
{
    SchemaLookup &schema;
    const QHash<QString, TypeInfo> &variables;
    QString dateFormat;
    QStringList databases;
    std::vector<QHash<QString, QList<ColumnInfo>>> commonTables; // lower-case name → columns
    bool columnsFromStatement = false;
    bool literalParameters = false;
    QString databaseCollation; // read from the schema on first use

    Impl(SchemaLookup &s, const QHash<QString, TypeInfo> &v, const QString &f)
        : schema(s), variables(v), dateFormat(f)
    {
    }

    void noteDatabase(const QString &db)
    {
        const QString l = db.toLower();
        if (!databases.contains(l))
            databases.append(l);
    }

    // ---------------------------------------------------------- tables

    const QList<ColumnInfo> *commonTable(const QString &name) const
    {
        const QString l = name.toLower();
        for (auto it = commonTables.rbegin(); it != commonTables.rend(); ++it) {
            auto f = it->constFind(l);
            if (f != it->constEnd())
                return &f.value();
        }
        return nullptr;
    }

    // Resolves a named table; may turn `t` into a derived table (a registered view).
    Source resolveNamed(TableRef &t, const Scope *outer)
    {
        QStringList parts = t.name;
        if (parts.size() == 4)
            parts.removeFirst();
        const QString written = writtenName(t.name);
        const QString nm = parts.last();
        QString db, sch;
        if (parts.size() == 3) {
            db = parts[0];
            sch = parts[1];
        } else if (parts.size() == 2) {
            sch = parts[0];
        }
        Source src;
        src.exposed = t.exposedName();
        src.ref = &t;
        if (db.isEmpty() && sch.isEmpty()) {
            if (const QList<ColumnInfo> *cols = commonTable(nm)) {
                src.derived = true;
                src.columns = *cols;
                src.unknownShape = cols->isEmpty();
                src.derived = !src.unknownShape;
                t.sqliteName = nm;
                return src;
            }
        }
        const QString lower = nm.toLower();
        const QString schLower = sch.toLower();
        QString mapped = nm;
        if (schLower == QLatin1String("sys"))
            mapped = QStringLiteral("sys_") + lower;
        else if (schLower == QLatin1String("information_schema"))
            mapped = QStringLiteral("information_schema_") + lower;
        else if (!sch.isEmpty() && schLower != QLatin1String("dbo"))
            throw errors::invalidObject(written);
        if (catalogueViews().contains(mapped.toLower()))
            mapped = mapped.toLower();
        if (db.isEmpty() && (lower == QLatin1String("sysdatabases") || lower == QLatin1String("sysprocesses")))
            db = QStringLiteral("master");
        const QString current = schema.currentDatabase();
        const bool isCurrent = db.isEmpty() || sameName(db, current);
        auto def = schema.table(isCurrent ? QString() : db, mapped);
        noteDatabase(isCurrent ? current : db);
        if (!def) {
            if (isCurrent && (sch.isEmpty() || schLower == QLatin1String("dbo"))) {
                if (const ViewDefinition *view = ServerObjects::instance().view(nm)) {
                    t.kind = TableKind::Derived;
                    if (t.alias.isEmpty())
                        t.alias = nm;
                    t.select = parseSelect(view->tsql);
                    return resolveDerived(t, outer);
                }
            }
            if (!catalogueViews().contains(mapped.toLower()))
                throw errors::invalidObject(written);
            src.unknownShape = true;
        }
        src.def = def;
        src.database = isCurrent ? current : db;
        t.sqliteSchema = isCurrent ? QString() : schema.schemaOf(db);
        t.sqliteName = def ? def->name : mapped;
        // A catalogue view written with its schema ("sys.sysaltfiles" is "sys_sysaltfiles" here)
        // keeps the name it was written with, so that columns qualified by it (as "*" expands
        // them) find it.
        if (t.alias.isEmpty() && !t.name.isEmpty()
            && t.sqliteName.compare(t.name.last(), Qt::CaseInsensitive) != 0)
            t.alias = t.name.last();
        return src;
    }

    Source resolveDerived(TableRef &t, const Scope *outer)
    {
        Source src;
        src.exposed = t.alias;
        src.derived = true;
        src.ref = &t;
        bool fromStatement = false;
        src.columns = translateSelect(*t.select, outer, &fromStatement);
        if (fromStatement) {
            src.derived = false;
            src.unknownShape = true;
        }
        if (!t.columnAliases.isEmpty()) {
            if (t.columnAliases.size() != src.columns.size() && !fromStatement)
                throw ServerError(8158, QStringLiteral("'%1' has more columns than were specified in the column list.")
                                            .arg(t.alias));
            // SQLite has no column list on a derived table: name the subquery's columns.
            for (SelectCore &core : t.select->cores) {
                if (core.nested)
                    continue;
                for (int i = 0; i < t.columnAliases.size() && i < int(core.items.size()); ++i)
                    core.items[size_t(i)].alias = t.columnAliases[i];
                break;
            }
            for (int i = 0; i < src.columns.size() && i < t.columnAliases.size(); ++i)
                src.columns[i].name = t.columnAliases[i];
            t.columnAliases.clear();
        }
        return src;
    }

    void addFrom(TableRef &t, Scope &scope)
    {
        switch (t.kind) {
        case TableKind::Named:
            scope.sources.push_back(resolveNamed(t, scope.outer));
            return;
        case TableKind::Derived:
            scope.sources.push_back(resolveDerived(t, scope.outer));
            return;
        case TableKind::Join:
            addFrom(*t.left, scope);
            addFrom(*t.right, scope);
            if (t.on)
                expr(t.on, scope);
            return;
        }
    }

    // ---------------------------------------------------------- columns

    static bool matchesQualifier(const Source &src, const QStringList &qualifier)
    {
        return sameName(src.exposed, qualifier.last());
    }

    void resolveColumn(ExprPtr &e, const Scope &scope)
    {
        const QString &name = e->text;
        const bool qualified = !e->qualifier.isEmpty();
        for (const Scope *s = &scope; s; s = s->outer) {
            const Source *found = nullptr;
            const ColumnDef *def = nullptr;
            const ColumnInfo *info = nullptr;
            int matches = 0;
            bool unknownCandidate = false;
            bool qualifierMatched = false;
            for (const Source &src : s->sources) {
                if (qualified && !matchesQualifier(src, e->qualifier))
                    continue;
                qualifierMatched = true;
                if (src.def) {
                    if (const ColumnDef *c = src.def->column(name)) {
                        ++matches;
                        found = &src;
                        def = c;
                    }
                } else if (src.derived) {
                    for (const ColumnInfo &c : src.columns) {
                        if (sameName(c.name, name)) {
                            ++matches;
                            found = &src;
                            info = &c;
                            break;
                        }
                    }
                } else if (src.unknownShape) {
                    if (qualified) {
                        ++matches;
                        found = &src;
                    } else {
                        unknownCandidate = true;
                    }
                }
            }
            if (matches > 1)
                throw errors::ambiguousColumn(name);
            if (matches == 1) {
                if (qualified)
                    e->qualifier = QStringList{found->exposed};
                if (def) {
                    auto ci = std::make_shared<ColumnInfo>();
                    ci->name = def->name;
                    ci->baseTable = found->def->name;
                    ci->baseColumn = def->name;
                    ci->baseDatabase = found->database;
                    ci->type = def->type;
                    ci->size = def->size;
                    ci->precision = def->precision;
                    ci->scale = def->scale;
                    ci->nullable = def->nullable;
                    ci->isIdentity = def->identity;
                    if (const IndexDef *pk = found->def->primaryKey())
                        for (const auto &k : pk->columns)
                            if (sameName(k.first, def->name))
                                ci->isKey = true;
                    e->typeInfo = typeOf(*def);
                    e->origin = ci;
                } else if (info) {
                    e->typeInfo = typeOf(*info);
                    e->origin = std::make_shared<ColumnInfo>(*info);
                }
                return;
            }
            if (unknownCandidate)
                return;
            if (qualified && qualifierMatched)
                throw errors::invalidColumn(name);
        }
        if (qualified)
            throw errors::multiPartNotBound(writtenName(e->qualifier + QStringList{name}));
        throw errors::invalidColumn(name);
    }

    // ---------------------------------------------------------- expressions

    // The other side of a comparison or assignment whose one side is a DATETIME or, with
    // `target` Date, a DATE.
    void dateSide(ExprPtr &other, SqlType target = SqlType::DateTime)
    {
        if (!other || other->kind == ExprKind::Null)
            return;
        if (target == SqlType::Date) {
            // A date keeps no time: anything else converts as CAST(x AS date) does.
            if (other->typeInfo.type != SqlType::Date) {
                auto cast = wrapFunction("t_cast", std::move(other), SqlType::Date);
                cast->args.push_back(Expr::make(ExprKind::String, QStringLiteral("date"), cast->pos));
                other = std::move(cast);
            }
            return;
        }
        if (other->kind == ExprKind::String) {
            QString stored;
            bool outOfRange = false;
            if (!dateLiteralToStored(other->text, dateFormat, &stored, &outOfRange))
                throw outOfRange ? errors::dateOutOfRange() : errors::dateConversionFailed();
            other->text = stored;
            other->typeInfo.type = SqlType::DateTime;
            other->literalDate = true;
            return;
        }
        if (isDateType(other->typeInfo.type))
            return;
        other = wrapFunction("t_todate", std::move(other), SqlType::DateTime);
    }

    void comparison(ExprPtr &l, ExprPtr &r)
    {
        const bool ld = isDateType(l->typeInfo.type);
        const bool rd = isDateType(r->typeInfo.type);
        if (ld && !rd)
            dateSide(r, l->typeInfo.type);
        else if (rd && !ld)
            dateSide(l, r->typeInfo.type);
        parameter(*l);
        parameter(*r);
        decimals::alignComparison({&l, &r});
        coercibleDefault(l, {r.get()});
    }

    // ---------------------------------------------------------- collation

    QString defaultCollation()
    {
        if (databaseCollation.isEmpty()) {
            databaseCollation = schema.collation();
            if (databaseCollation.isEmpty())
                databaseCollation = QStringLiteral("SQL_Latin1_General_Cp1_CI_AI");
        }
        return databaseCollation;
    }

    // True when SQLite compares `e` under a collation of its own: an explicit COLLATE, or a
    // column that reads a table's column (declared with the column's or the database's
    // collation) or whose shape is not known here.
    static bool carriesCollation(const Expr &e)
    {
        if (e.kind == ExprKind::Collate)
            return true;
        if (e.kind == ExprKind::Column)
            return !e.origin || !e.origin->baseTable.isEmpty();
        return false;
    }

    // The collation a COLLATE inside an expression gives it (SQL Server's explicit label goes
    // through functions and operators); empty when there is none.
    static QString explicitCollation(const Expr &e)
    {
        if (e.kind == ExprKind::Collate)
            return e.text;
        if (e.kind != ExprKind::Function && e.kind != ExprKind::Binary_ && e.kind != ExprKind::Unary
            && e.kind != ExprKind::Case && e.kind != ExprKind::Cast && e.kind != ExprKind::Convert)
            return QString();
        for (const ExprPtr &a : e.args) {
            const QString c = explicitCollation(*a);
            if (!c.isEmpty())
                return c;
        }
        return QString();
    }

    static bool mayBeText(const Expr &e)
    {
        return e.typeInfo.type == SqlType::Unknown || isTextType(e.typeInfo.type);
    }

    // A comparison whose `operand` (the left side of =, <, BETWEEN, IN, a simple CASE) and
    // `others` are texts that SQLite would compare byte by byte: `operand` gets the collation
    // an explicit COLLATE inside gives it, or the database's (coercible-default). Where a
    // side is a column or carries its own COLLATE, SQLite already picks that one.
    void coercibleDefault(ExprPtr &operand, std::initializer_list<const Expr *> others,
                          bool othersMayCarry = true)
    {
        if (!mayBeText(*operand) || carriesCollation(*operand))
            return;
        QString name = explicitCollation(*operand);
        for (const Expr *o : others) {
            if (!mayBeText(*o) || (othersMayCarry && carriesCollation(*o)))
                return;
            if (name.isEmpty())
                name = explicitCollation(*o);
        }
        if (name.isEmpty())
            name = defaultCollation();
        auto c = Expr::make(ExprKind::Collate, name, operand->pos);
        c->typeInfo = operand->typeInfo;
        c->args.push_back(std::move(operand));
        operand = std::move(c);
    }

    // Explicit collation of an argument of LIKE, CHARINDEX or REPLACE: empty when none.
    static QString argumentsCollation(const std::vector<ExprPtr> &args)
    {
        for (const ExprPtr &a : args) {
            const QString c = explicitCollation(*a);
            if (!c.isEmpty())
                return c;
        }
        return QString();
    }

    // A value stored in a column as SQL Server keeps it: bit from 'true'/'false' and number
    // texts (245 for any other text), char(n) and nchar(n) blank-padded to n.
    static void storedValue(ExprPtr &value, const ColumnDef &column)
    {
        if (value->kind == ExprKind::Null)
            return;
        if (column.type == SqlType::Bit && numericRank(value->typeInfo.type) == 0) {
            auto f = wrapFunction("t_cast", std::move(value), SqlType::Bit);
            f->args.push_back(Expr::make(ExprKind::String, QStringLiteral("bit"), f->pos));
            value = std::move(f);
        } else if ((column.type == SqlType::Char || column.type == SqlType::NChar) && column.size > 0) {
            auto f = wrapFunction("t_padchar", std::move(value), column.type);
            f->args.push_back(Expr::make(ExprKind::Number, QString::number(column.size), f->pos));
            f->typeInfo.size = column.size;
            value = std::move(f);
        }
    }

    // A literal compared (=, <, BETWEEN, IN …), assigned to a column or limiting the rows
    // (TOP): only its kind shapes the translation.
    void parameter(Expr &e)
    {
        if (literalParameters && e.literalPos >= 0
            && (e.kind == ExprKind::String || e.kind == ExprKind::Number))
            e.bindLiteral = true;
    }

    void expr(ExprPtr &e, const Scope &scope)
    {
        Expr &x = *e;
        switch (x.kind) {
        case ExprKind::Null:
            return;
        case ExprKind::Number:
            x.typeInfo = decimals::literalType(x.text);
            return;
        case ExprKind::String:
            x.typeInfo.type = SqlType::VarChar;
            x.typeInfo.size = int(x.text.size());
            x.typeInfo.nullable = false;
            return;
        case ExprKind::Binary:
            x.typeInfo.type = SqlType::VarBinary;
            return;
        case ExprKind::Column:
            resolveColumn(e, scope);
            return;
        case ExprKind::Star:
            throw errors::syntaxNear(QStringLiteral("*"));
        case ExprKind::Variable: {
            auto it = variables.constFind(x.text.toLower());
            if (it == variables.constEnd())
                throw errors::undeclaredVariable(x.text);
            x.typeInfo = it.value();
            return;
        }
        case ExprKind::Global:
            global(e);
            return;
        case ExprKind::Parameter:
            return;
        case ExprKind::Unary:
            expr(x.args[0], scope);
            if (x.text == QLatin1String("NOT"))
                x.typeInfo.type = SqlType::Bit;
            else
                x.typeInfo = x.args[0]->typeInfo;
            return;
        case ExprKind::Binary_:
            binary(e, scope);
            return;
        case ExprKind::Like: {
            for (auto &a : x.args) {
                expr(a, scope);
                decimals::toText(a);
            }
            x.typeInfo.type = SqlType::Bit;
            const QString named = argumentsCollation(x.args);
            if (named.isEmpty())
                return;
            // t_like(value, pattern, escape or NULL, collation) matches under that collation.
            auto f = Expr::make(ExprKind::Function, QStringLiteral("t_like"), x.pos);
            f->printName = f->text;
            f->typeInfo.type = SqlType::Bit;
            f->args = std::move(x.args);
            if (f->args.size() < 3)
                f->args.push_back(Expr::make(ExprKind::Null, QString(), x.pos));
            f->args.push_back(Expr::make(ExprKind::String, named, x.pos));
            if (x.negated) {
                auto n = Expr::make(ExprKind::Unary, QStringLiteral("NOT"), x.pos);
                n->typeInfo.type = SqlType::Bit;
                n->args.push_back(std::move(f));
                f = std::move(n);
            }
            e = std::move(f);
            return;
        }
        case ExprKind::IsNull:
            expr(x.args[0], scope);
            x.typeInfo.type = SqlType::Bit;
            return;
        case ExprKind::Between:
            for (auto &a : x.args)
                expr(a, scope);
            if (isDateType(x.args[0]->typeInfo.type)) {
                dateSide(x.args[1], x.args[0]->typeInfo.type);
                dateSide(x.args[2], x.args[0]->typeInfo.type);
            }
            for (auto &a : x.args)
                parameter(*a);
            decimals::alignComparison({&x.args[0], &x.args[1], &x.args[2]});
            coercibleDefault(x.args[0], {x.args[1].get(), x.args[2].get()});
            x.typeInfo.type = SqlType::Bit;
            return;
        case ExprKind::InList: {
            for (auto &a : x.args)
                expr(a, scope);
            if (isDateType(x.args[0]->typeInfo.type))
                for (size_t i = 1; i < x.args.size(); ++i)
                    dateSide(x.args[i], x.args[0]->typeInfo.type);
            for (auto &a : x.args)
                parameter(*a);
            {
                std::vector<ExprPtr *> sides;
                for (auto &a : x.args)
                    sides.push_back(&a);
                decimals::alignComparison(sides);
            }
            // SQLite compares every item under the collation of the value on the left.
            bool texts = true;
            for (size_t i = 1; i < x.args.size(); ++i)
                texts = texts && mayBeText(*x.args[i]);
            if (texts)
                coercibleDefault(x.args[0], {}, false);
            x.typeInfo.type = SqlType::Bit;
            return;
        }
        case ExprKind::InSelect: {
            expr(x.args[0], scope);
            bool fromStatement = false;
            const auto cols = translateSelect(*x.select, &scope, &fromStatement);
            if (!fromStatement && cols.size() != 1)
                throw ServerError(116, QStringLiteral("Only one expression can be specified in the select list when the subquery is not introduced with EXISTS."));
            alignWithSubquery(x.args[0], *x.select);
            x.typeInfo.type = SqlType::Bit;
            return;
        }
        case ExprKind::Exists: {
            bool fromStatement = false;
            translateSelect(*x.select, &scope, &fromStatement);
            x.typeInfo.type = SqlType::Bit;
            return;
        }
        case ExprKind::Function:
            function(e, scope);
            return;
        case ExprKind::Cast:
        case ExprKind::Convert: {
            for (auto &a : x.args)
                expr(a, scope);
            const QString typeText = x.castType.text();
            auto typeArg = Expr::make(ExprKind::String, typeText, x.pos);
            // SQLite keeps decimals, money and dates without their declared type: the
            // conversion is told what the value is, so 12.5 in a decimal(14,2) prints "12.50".
            const QString source = sourceTypeText(x.args[0]->typeInfo);
            auto sourceArg = [&] { return Expr::make(ExprKind::String, source, x.pos); };
            if (x.kind == ExprKind::Cast || (x.args.size() == 1 && !source.isEmpty())) {
                x.printName = QStringLiteral("t_cast");
                x.args.push_back(std::move(typeArg));
                if (!source.isEmpty())
                    x.args.push_back(sourceArg());
            } else {
                x.printName = QStringLiteral("t_convert");
                x.args.insert(x.args.begin(), std::move(typeArg));
                if (!source.isEmpty())
                    x.args.push_back(sourceArg());
            }
            x.typeInfo = typeOf(x.castType);
            return;
        }
        case ExprKind::Case: {
            for (auto &a : x.args)
                expr(a, scope);
            const size_t first = x.hasOperand ? 1 : 0;
            const size_t pairsEnd = x.args.size() - (x.hasElse ? 1 : 0);
            std::vector<size_t> results;
            for (size_t i = first + 1; i < pairsEnd; i += 2)
                results.push_back(i);
            if (x.hasElse)
                results.push_back(x.args.size() - 1);
            if (x.hasOperand && isDateType(x.args[0]->typeInfo.type))
                for (size_t i = first; i < pairsEnd; i += 2)
                    dateSide(x.args[i], x.args[0]->typeInfo.type);
            if (x.hasOperand) {
                bool texts = true;
                for (size_t i = first; i < pairsEnd; i += 2)
                    texts = texts && mayBeText(*x.args[i]);
                if (texts)
                    coercibleDefault(x.args[0], {}, false);
            }
            for (size_t i : results) {
                if (x.args[i]->typeInfo.type != SqlType::Unknown && x.args[i]->kind != ExprKind::Null) {
                    x.typeInfo = x.args[i]->typeInfo;
                    if (x.args[i]->kind != ExprKind::String)
                        break;
                }
            }
            // A date branch makes the others dates (SQL Server's type precedence).
            for (size_t i : results)
                if (isDateType(x.args[i]->typeInfo.type))
                    x.typeInfo = x.args[i]->typeInfo;
            if (isDateType(x.typeInfo.type))
                for (size_t i : results)
                    if (x.args[i]->kind == ExprKind::String)
                        dateSide(x.args[i], x.typeInfo.type);
            if (x.hasOperand) {
                std::vector<ExprPtr *> sides{&x.args[0]};
                for (size_t i = first; i < pairsEnd; i += 2)
                    sides.push_back(&x.args[i]);
                decimals::alignComparison(sides);
            }
            {
                std::vector<ExprPtr *> branches;
                for (size_t i : results)
                    branches.push_back(&x.args[i]);
                TypeInfo common;
                if (decimals::unify(branches, &common))
                    x.typeInfo = common;
            }
            x.typeInfo.nullable = true;
            return;
        }
        case ExprKind::Subquery: {
            bool fromStatement = false;
            const auto cols = translateSelect(*x.select, &scope, &fromStatement);
            if (!fromStatement && cols.size() != 1)
                throw ServerError(116, QStringLiteral("Only one expression can be specified in the select list when the subquery is not introduced with EXISTS."));
            if (!cols.isEmpty())
                x.typeInfo = typeOf(cols.first());
            x.typeInfo.nullable = true;
            return;
        }
        case ExprKind::Collate:
            expr(x.args[0], scope);
            x.typeInfo = x.args[0]->typeInfo;
            return;
        case ExprKind::DatePart:
        case ExprKind::Raw:
            return;
        }
    }

    // x IN (SELECT item …): a decimal on either side brings both to one scale.
    static void alignWithSubquery(ExprPtr &value, Select &s)
    {
        if (s.cores.size() != 1 || s.cores[0].nested || s.cores[0].items.size() != 1)
            return;
        decimals::alignComparison({&value, &s.cores[0].items[0].expr});
    }

    void global(ExprPtr &e)
    {
        const QString n = e->text.toUpper();
        const int pos = e->pos;
        if (n == QLatin1String("@@TRANCOUNT")) {
            e->text = n;
            e->typeInfo.type = SqlType::Int;
        } else if (n == QLatin1String("@@SPID")) {
            e = raw(QStringLiteral("t_spid()"), SqlType::SmallInt, pos);
        } else if (n == QLatin1String("@@IDENTITY")) {
            e = raw(QStringLiteral("t_identity()"), SqlType::BigInt, pos);
        } else if (n == QLatin1String("@@ROWCOUNT")) {
            e = raw(QStringLiteral("t_rowcount()"), SqlType::Int, pos);
        } else if (n == QLatin1String("@@VERSION")) {
            e = raw(QStringLiteral("t_version()"), SqlType::NVarChar, pos);
        } else if (n == QLatin1String("@@ERROR")) {
            e = raw(QStringLiteral("0"), SqlType::Int, pos);
        } else if (n == QLatin1String("@@DATEFIRST")) {
            e = raw(QStringLiteral("7"), SqlType::TinyInt, pos);
        } else if (n == QLatin1String("@@MAX_PRECISION")) {
            e = raw(QStringLiteral("38"), SqlType::TinyInt, pos);
        } else if (n == QLatin1String("@@LANGUAGE")) {
            e = raw(QStringLiteral("'us_english'"), SqlType::NVarChar, pos);
        } else {
            throw errors::undeclaredVariable(e->text);
        }
    }

    void binary(ExprPtr &e, const Scope &scope)
    {
        Expr &x = *e;
        expr(x.args[0], scope);
        expr(x.args[1], scope);
        const QString &o = x.text;
        const TypeInfo &lt = x.args[0]->typeInfo;
        const TypeInfo &rt = x.args[1]->typeInfo;
        if (o == QLatin1String("AND") || o == QLatin1String("OR")) {
            x.typeInfo.type = SqlType::Bit;
            return;
        }
        if (o == QLatin1String("=") || o == QLatin1String("<>") || o == QLatin1String("<")
            || o == QLatin1String(">") || o == QLatin1String("<=") || o == QLatin1String(">=")) {
            comparison(x.args[0], x.args[1]);
            x.typeInfo.type = SqlType::Bit;
            return;
        }
        const bool lDate = isDateType(lt.type);
        const bool rDate = isDateType(rt.type);
        const bool lText = isTextType(lt.type);
        const bool rText = isTextType(rt.type);
        if (o == QLatin1String("+") || o == QLatin1String("-")) {
            // date ± days
            if ((lDate && !rDate && !rText) || (rDate && !lDate && !lText && o == QLatin1String("+"))) {
                ExprPtr date = std::move(lDate ? x.args[0] : x.args[1]);
                ExprPtr days = std::move(lDate ? x.args[1] : x.args[0]);
                if (o == QLatin1String("-")) {
                    auto neg = Expr::make(ExprKind::Unary, QStringLiteral("-"), days->pos);
                    neg->typeInfo = days->typeInfo;
                    neg->args.push_back(std::move(days));
                    days = std::move(neg);
                }
                auto f = Expr::make(ExprKind::Function, QStringLiteral("t_dateadd"), x.pos);
                f->printName = f->text;
                f->args.push_back(Expr::make(ExprKind::DatePart, QStringLiteral("day"), x.pos));
                f->args.push_back(std::move(days));
                f->args.push_back(std::move(date));
                f->typeInfo.type = SqlType::DateTime;
                e = std::move(f);
                return;
            }
        }
        if (o == QLatin1String("+")) {
            const bool lNum = numericRank(lt.type) > 0;
            const bool rNum = numericRank(rt.type) > 0;
            if ((lText && rText) || (lText && !rNum && !rDate) || (rText && !lNum && !lDate)) {
                x.text = QStringLiteral("||");
                x.typeInfo.type = (lt.type == SqlType::NVarChar || rt.type == SqlType::NVarChar)
                    ? SqlType::NVarChar : SqlType::VarChar;
                x.typeInfo.size = (lt.size < 0 || rt.size < 0) ? -1 : lt.size + rt.size;
                return;
            }
        }
        if (o == QLatin1String("+") || o == QLatin1String("-") || o == QLatin1String("*")
            || o == QLatin1String("/") || o == QLatin1String("%")) {
            if (decimals::arithmetic(e))
                return;
        }
        x.typeInfo = arithmeticType(x.args[0]->typeInfo, x.args[1]->typeInfo, o);
        if (o == QLatin1String("/") || o == QLatin1String("%")) {
            // SQLite answers NULL for a zero divisor; SQL Server raises 8134.
            auto f = Expr::make(ExprKind::Function,
                                o == QLatin1String("/") ? QStringLiteral("t_divide")
                                                        : QStringLiteral("t_modulo"), x.pos);
            f->printName = f->text;
            f->args.push_back(std::move(x.args[0]));
            f->args.push_back(std::move(x.args[1]));
            f->typeInfo = x.typeInfo;
            e = std::move(f);
            return;
        }
        if (x.typeInfo.type == SqlType::Unknown && (o == QLatin1String("&") || o == QLatin1String("|")
                                                    || o == QLatin1String("^")))
            x.typeInfo.type = SqlType::Int;
    }

    void function(ExprPtr &e, const Scope &scope)
    {
        Expr &x = *e;
        const QString upper = x.text.toUpper();
        if (upper == QLatin1String("DB_NAME") && x.qualifier.isEmpty() && x.args.empty() && !x.star) {
            // The current database is part of the translation's key: a constant here.
            e = raw(SqlPrinter::quoteString(schema.currentDatabase()), SqlType::NVarChar, x.pos);
            return;
        }
        if (upper == QLatin1String("IIF") && x.qualifier.isEmpty() && !x.star && !x.distinct) {
            iif(e, scope);
            return;
        }
        const auto &table = builtinFunctions();
        auto it = x.qualifier.isEmpty() ? table.constFind(upper) : table.constEnd();
        const int argc = x.star ? 1 : int(x.args.size());
        if (it != table.constEnd()) {
            const FunctionInfo &f = it.value();
            if (argc < f.minArgs || (f.maxArgs >= 0 && argc > f.maxArgs)) {
                if (f.minArgs == f.maxArgs)
                    throw ServerError(174, QStringLiteral("The %1 function requires %2 argument(s).")
                                               .arg(x.text.toLower()).arg(f.minArgs));
                throw ServerError(189, QStringLiteral("The %1 function requires %2 to %3 arguments.")
                                           .arg(x.text.toLower()).arg(f.minArgs)
                                           .arg(f.maxArgs < 0 ? 255 : f.maxArgs));
            }
            if (x.star && upper != QLatin1String("COUNT") && upper != QLatin1String("COUNT_BIG"))
                throw errors::syntaxNear(QStringLiteral("*"));
            for (auto &a : x.args)
                expr(a, scope);
            for (int i = 0; i < int(x.args.size()) && i < 8; ++i)
                if (f.dateArgs & (1 << i))
                    dateSide(x.args[size_t(i)]);
            x.printName = QString::fromLatin1(f.sqlite);
            if (upper == QLatin1String("DATALENGTH"))
                x.args.push_back(Expr::make(ExprKind::Number,
                                            QString::number(dataLengthBytes(*x.args[0])), x.pos));
            if (upper == QLatin1String("CHARINDEX") || upper == QLatin1String("REPLACE")) {
                const QString named = argumentsCollation(x.args);
                if (!named.isEmpty()) {
                    x.printName += QLatin1String("_in");
                    x.args.insert(x.args.begin(), Expr::make(ExprKind::String, named, x.pos));
                }
            }
            switch (f.ret) {
            case Ret::Fixed:
                x.typeInfo.type = f.type;
                if (f.type == SqlType::Char || f.type == SqlType::NChar)
                    x.typeInfo.size = 1;
                break;
            case Ret::Arg0:
                x.typeInfo = x.args.empty() ? TypeInfo{} : x.args[0]->typeInfo;
                if (f.type == SqlType::VarChar && !isTextType(x.typeInfo.type))
                    x.typeInfo = TypeInfo{SqlType::VarChar, 0, 0, 0, true};
                if (upper == QLatin1String("LEFT") || upper == QLatin1String("RIGHT")) {
                    if (x.args[1]->kind == ExprKind::Number)
                        x.typeInfo.size = x.args[1]->text.toInt();
                }
                // These give varchar of a char argument: its padding is not kept.
                if (upper == QLatin1String("LEFT") || upper == QLatin1String("RIGHT")
                    || upper == QLatin1String("SUBSTRING") || upper == QLatin1String("LTRIM")
                    || upper == QLatin1String("RTRIM")) {
                    if (x.typeInfo.type == SqlType::Char)
                        x.typeInfo.type = SqlType::VarChar;
                    else if (x.typeInfo.type == SqlType::NChar)
                        x.typeInfo.type = SqlType::NVarChar;
                }
                if (upper == QLatin1String("AVG") && x.typeInfo.type == SqlType::Bit)
                    x.typeInfo.type = SqlType::Int;
                break;
            case Ret::FirstKnown:
                for (const auto &a : x.args) {
                    if (a->typeInfo.type != SqlType::Unknown) {
                        x.typeInfo = a->typeInfo;
                        break;
                    }
                }
                if (isDateType(x.typeInfo.type))
                    for (auto &a : x.args)
                        if (a->kind == ExprKind::String)
                            dateSide(a, x.typeInfo.type);
                break;
            case Ret::Sum: {
                x.typeInfo = x.args[0]->typeInfo;
                const SqlType t = x.typeInfo.type;
                if (t == SqlType::TinyInt || t == SqlType::SmallInt || t == SqlType::Bit)
                    x.typeInfo.type = SqlType::Int;
                else if (decimals::isScaled(t))
                    x.typeInfo = decimals::sum(x.typeInfo);
                else if (t == SqlType::Real)
                    x.typeInfo.type = SqlType::Float;
                break;
            }
            }
            x.typeInfo.nullable = true;
            decimalArguments(e, upper);
            return;
        }
        const ScalarFunction *registered = ServerObjects::instance().function(x.text);
        if (!registered || x.star || x.distinct)
            throw errors::unknownFunction(x.qualifier.isEmpty() ? x.text : writtenName(x.qualifier + QStringList{x.text}));
        if (registered->argumentCount >= 0 && registered->argumentCount != argc)
            throw ServerError(313, QStringLiteral("An insufficient number of arguments were supplied for the procedure or function %1.")
                                       .arg(writtenName(x.qualifier + QStringList{x.text})));
        for (auto &a : x.args) {
            expr(a, scope);
            decimals::toFloat(a);
        }
        x.printName = registered->name.toLower();
        x.typeInfo.type = registered->returnType;
        x.qualifier.clear();
        if (decimals::isScaled(registered->returnType)) {
            // The function answers a plain number: kept as the server keeps decimals.
            const TypeInfo type = registered->returnType == SqlType::Money ? decimals::moneyType()
                                                                            : decimals::decimalType(38, 8);
            x.typeInfo.type = SqlType::Float;
            decimals::convert(e, type);
        }
    }

    // Built-ins meeting decimal or money arguments: the ones that compute on decimals get
    // the scaled forms; the others receive the float or text value SQL Server would convert
    // the argument to.
    void decimalArguments(ExprPtr &e, const QString &upper)
    {
        Expr &x = *e;
        bool any = false;
        for (const auto &a : x.args)
            any = any || decimals::isScaled(a->typeInfo);
        if (!any && upper == QLatin1String("ISNULL") && x.args.size() == 2
            && (isNumericType(x.args[0]->typeInfo.type) || x.args[0]->typeInfo.type == SqlType::Bit)
            && isTextType(x.args[1]->typeInfo.type)) {
            // ISNULL takes its first argument's type: a text second argument is converted.
            auto typeArg = Expr::make(ExprKind::String, sqlTypeName(x.args[0]->typeInfo.type), x.pos);
            typeArg->typeInfo.type = SqlType::VarChar;
            std::vector<ExprPtr> a;
            a.push_back(std::move(x.args[1]));
            a.push_back(std::move(typeArg));
            x.args[1] = decimals::call("t_cast", std::move(a), x.args[0]->typeInfo);
            x.typeInfo = x.args[0]->typeInfo;
            x.typeInfo.nullable = true;
            return;
        }
        if (!any)
            return;
        const auto scaled = [](const ExprPtr &a) { return decimals::isScaled(a->typeInfo); };
        if (upper == QLatin1String("ISNULL")) {
            if (scaled(x.args[0])) {
                decimals::convert(x.args[1], x.args[0]->typeInfo);
                x.typeInfo = x.args[0]->typeInfo;
            } else if (x.args[0]->typeInfo.type == SqlType::Unknown || x.args[0]->kind == ExprKind::Null) {
                x.typeInfo = x.args[1]->typeInfo;
            } else {
                decimals::convert(x.args[1], x.args[0]->typeInfo);
            }
            x.typeInfo.nullable = x.args[1]->typeInfo.nullable;
            return;
        }
        if (upper == QLatin1String("COALESCE")) {
            std::vector<ExprPtr *> branches;
            for (auto &a : x.args)
                branches.push_back(&a);
            TypeInfo common;
            if (decimals::unify(branches, &common))
                x.typeInfo = common;
            return;
        }
        if (upper == QLatin1String("NULLIF")) {
            decimals::alignComparison({&x.args[0], &x.args[1]});
            x.typeInfo = x.args[0]->typeInfo;
            x.typeInfo.nullable = true;
            return;
        }
        if (upper == QLatin1String("SUM") || upper == QLatin1String("MIN") || upper == QLatin1String("MAX")
            || upper == QLatin1String("COUNT") || upper == QLatin1String("COUNT_BIG")
            || upper == QLatin1String("ABS"))
            return;
        const TypeInfo t = x.args[0]->typeInfo;
        const int scale = decimals::scaleOf(t);
        const bool money = t.type == SqlType::Money;
        if (upper == QLatin1String("AVG") && scaled(x.args[0])) {
            // SUM / COUNT, truncated as SQL Server's AVG of decimals is.
            const TypeInfo result = decimals::average(t);
            auto total = decimals::call("sum", {}, t);
            total->distinct = x.distinct;
            total->args.push_back(x.args[0]->clone());
            auto count = decimals::call("count", {}, TypeInfo{SqlType::Int, 0, 0, 0, false});
            count->distinct = x.distinct;
            count->args.push_back(std::move(x.args[0]));
            std::vector<ExprPtr> a;
            a.push_back(std::move(total));
            a.push_back(decimals::integer(scale));
            a.push_back(std::move(count));
            a.push_back(decimals::integer(0));
            a.push_back(decimals::integer(decimals::scaleOf(result)));
            a.push_back(decimals::integer(decimals::precisionOf(result)));
            a.push_back(decimals::integer(money ? 1 : 0));
            e = decimals::call("t_ddiv", std::move(a), result);
            e->typeInfo.nullable = true;
            return;
        }
        if (upper == QLatin1String("ROUND") && scaled(x.args[0])) {
            for (size_t i = 1; i < x.args.size(); ++i)
                decimals::toFloat(x.args[i]);
            std::vector<ExprPtr> a;
            a.push_back(std::move(x.args[0]));
            a.push_back(decimals::integer(scale));
            a.push_back(std::move(x.args[1]));
            a.push_back(x.args.size() > 2 ? std::move(x.args[2]) : Expr::make(ExprKind::Null));
            a.push_back(decimals::integer(decimals::precisionOf(t)));
            e = decimals::call("t_dround", std::move(a), t);
            e->typeInfo.nullable = true;
            return;
        }
        const bool floor = upper == QLatin1String("FLOOR");
        if ((floor || upper == QLatin1String("CEILING") || upper == QLatin1String("SIGN")) && scaled(x.args[0])) {
            // FLOOR, CEILING and SIGN of a decimal are decimal(p, 0); of money, money.
            std::vector<ExprPtr> a;
            a.push_back(std::move(x.args[0]));
            const TypeInfo whole = decimals::decimalType(decimals::precisionOf(t), 0);
            if (upper == QLatin1String("SIGN"))
                e = decimals::call("t_sign", std::move(a), whole);
            else {
                a.push_back(decimals::integer(scale));
                e = decimals::call(floor ? "t_dfloor" : "t_dceiling", std::move(a), whole);
            }
            if (money)
                decimals::convert(e, t);
            e->typeInfo.nullable = true;
            return;
        }
        if (upper == QLatin1String("POWER") && scaled(x.args[0])) {
            // POWER of a decimal is a decimal of 38 digits with the argument's scale.
            decimals::toFloat(x.args[0]);
            decimals::toFloat(x.args[1]);
            x.typeInfo.type = SqlType::Float;
            decimals::convert(e, money ? t : decimals::decimalType(38, scale));
            return;
        }
        static const QSet<QString> textArguments = {
            QStringLiteral("LEN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
            QStringLiteral("SUBSTRING"), QStringLiteral("CHARINDEX"), QStringLiteral("REPLACE"),
            QStringLiteral("LTRIM"), QStringLiteral("RTRIM"), QStringLiteral("UPPER"),
            QStringLiteral("LOWER"), QStringLiteral("REPLICATE"), QStringLiteral("ISNUMERIC"),
            QStringLiteral("ASCII"), QStringLiteral("UNICODE"), QStringLiteral("STUFF"),
            QStringLiteral("PATINDEX")};
        const bool asText = textArguments.contains(upper);
        for (size_t i = 0; i < x.args.size(); ++i) {
            // Only the text arguments of these read as text; counts and positions are numbers.
            const bool textArgument = asText && (i == 0 || (upper == QLatin1String("CHARINDEX") && i < 2)
                                                 || upper == QLatin1String("REPLACE")
                                                 || (upper == QLatin1String("STUFF") && i == 3)
                                                 || (upper == QLatin1String("PATINDEX") && i == 1));
            if (textArgument)
                decimals::toText(x.args[i]);
            else
                decimals::toFloat(x.args[i]);
        }
        if (decimals::isScaled(x.typeInfo)) {
            // A function typed after its first argument that answered a plain number.
            const TypeInfo type = x.typeInfo;
            x.typeInfo.type = SqlType::Float;
            decimals::convert(e, type);
        }
    }

    // IIF(condition, a, b) is CASE WHEN condition THEN a ELSE b END, typed as CASE is.
    void iif(ExprPtr &e, const Scope &scope)
    {
        Expr &x = *e;
        if (x.args.size() != 3)
            throw ServerError(174, QStringLiteral("The iif function requires 3 argument(s)."));
        if (!isCondition(*x.args[0]))
            throw ServerError(4145, QStringLiteral("An expression of non-boolean type specified in a "
                                                   "context where a condition is expected, near ','."));
        auto c = Expr::make(ExprKind::Case, QString(), x.pos);
        c->hasElse = true;
        c->parenthesized = x.parenthesized;
        c->args = std::move(x.args);
        e = std::move(c);
        expr(e, scope);
    }

    // ---------------------------------------------------------- SELECT

    // WITH: each common table is visible to the ones after it and, for recursion, to itself.
    void registerCommonTables(std::vector<CommonTable> &with, const Scope *outer)
    {
        for (CommonTable &c : with) {
            QList<ColumnInfo> declared;
            for (const QString &n : c.columns) {
                ColumnInfo ci;
                ci.name = n;
                declared.append(ci);
            }
            commonTables.back().insert(c.name.toLower(), declared);
            bool fs = false;
            QList<ColumnInfo> cols = translateSelect(*c.select, outer, &fs);
            if (!c.columns.isEmpty()) {
                if (!fs && cols.size() != c.columns.size())
                    throw ServerError(8158, QStringLiteral("'%1' has more columns than were specified in the column list.")
                                                .arg(c.name));
                for (int i = 0; i < cols.size() && i < c.columns.size(); ++i)
                    cols[i].name = c.columns[i];
            }
            commonTables.back().insert(c.name.toLower(), fs ? QList<ColumnInfo>() : cols);
        }
    }

    QList<ColumnInfo> translateSelect(Select &s, const Scope *outer, bool *fromStatement)
    {
        commonTables.emplace_back();
        registerCommonTables(s.with, outer);
        QList<ColumnInfo> result;
        Scope firstScope;
        const bool compound = s.cores.size() > 1;
        for (size_t i = 0; i < s.cores.size(); ++i) {
            SelectCore &core = s.cores[i];
            QList<ColumnInfo> cols;
            bool fs = false;
            if (core.nested) {
                cols = translateSelect(*core.nested, outer, &fs);
            } else if (i == 0) {
                cols = translateCore(core, outer, firstScope, &fs);
            } else {
                Scope scope;
                cols = translateCore(core, outer, scope, &fs);
            }
            if (i == 0) {
                result = cols;
                *fromStatement = fs;
            } else if (!fs && !*fromStatement && cols.size() != result.size()) {
                throw ServerError(205, QStringLiteral("All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of expressions in their target lists."));
            }
        }
        if (compound)
            unifyBranches(s, result);
        for (OrderItem &o : s.orderBy) {
            Expr &x = *o.expr;
            if (x.kind == ExprKind::Number)
                continue;
            if (x.kind == ExprKind::Column && x.qualifier.isEmpty()) {
                bool isAlias = false;
                for (const SelectItem &item : s.cores[0].items)
                    if (sameName(item.alias, x.text))
                        isAlias = true;
                if (isAlias)
                    continue;
            }
            if (compound || s.cores[0].nested) {
                if (x.kind == ExprKind::Column)
                    x.qualifier.clear();
                continue;
            }
            expr(o.expr, firstScope);
        }
        // A query over a single derived table of at most one row needs no ordering: SQLite
        // would sort that row in a temporary b-tree.
        if (atMostOneRow(s))
            s.orderBy.clear();
        commonTables.pop_back();
        return result;
    }

    // The columns of UNION branches take their common type where one is a decimal or money.
    static void unifyBranches(Select &s, QList<ColumnInfo> &columns)
    {
        for (const SelectCore &core : s.cores) {
            if (core.nested || int(core.items.size()) != columns.size())
                return;
            for (const SelectItem &item : core.items)
                if (item.expr->kind == ExprKind::Star)
                    return;
        }
        for (int i = 0; i < columns.size(); ++i) {
            std::vector<ExprPtr *> branches;
            for (SelectCore &core : s.cores)
                branches.push_back(&core.items[size_t(i)].expr);
            TypeInfo common;
            if (!decimals::unify(branches, &common))
                continue;
            ColumnInfo &c = columns[i];
            c.type = common.type;
            c.precision = common.precision;
            c.scale = common.scale;
            c.nullable = true;
        }
    }

    static bool isTopOne(const SelectCore &c)
    {
        return c.top && !c.topPercent && c.top->kind == ExprKind::Number && c.top->text == QLatin1String("1");
    }

    static bool atMostOneRow(const Select &s)
    {
        if (s.orderBy.empty() || s.cores.size() != 1 || s.cores[0].nested || s.cores[0].from.size() != 1)
            return false;
        const TableRef &from = *s.cores[0].from[0];
        if (from.kind != TableKind::Derived || !from.select)
            return false;
        const Select &inner = *from.select;
        return inner.cores.size() == 1 && !inner.cores[0].nested && isTopOne(inner.cores[0]);
    }

    QList<ColumnInfo> translateCore(SelectCore &c, const Scope *outer, Scope &scope, bool *fromStatement)
    {
        scope.outer = outer;
        if (!c.into.isEmpty())
            throw errors::general(QStringLiteral("SELECT … INTO is not supported by this server; create the table and use INSERT … SELECT."));
        for (auto &f : c.from)
            addFrom(*f, scope);
        if (c.top) {
            Scope empty;
            empty.outer = outer;
            expr(c.top, empty);
            // TOP 1 stays in the text: the translation of a query over it may rely on the
            // single row (see atMostOneRow); other limits are parameters.
            if (!c.topPercent && !isTopOne(c))
                parameter(*c.top);
        }
        // Expand * from the catalogue, so that every result column has its type.
        bool unknownStar = false;
        for (const SelectItem &item : c.items) {
            if (item.expr->kind != ExprKind::Star)
                continue;
            if (scope.sources.empty())
                throw ServerError(263, QStringLiteral("Must specify table to select from."));
            for (const Source &src : scope.sources)
                if (src.unknownShape && (item.expr->qualifier.isEmpty() || matchesQualifier(src, item.expr->qualifier)))
                    unknownStar = true;
        }
        if (unknownStar) {
            *fromStatement = true;
            columnsFromStatement = true;
        }
        std::vector<SelectItem> items;
        items.reserve(c.items.size());
        for (SelectItem &item : c.items) {
            if (item.expr->kind != ExprKind::Star || unknownStar) {
                items.push_back(std::move(item));
                continue;
            }
            bool matched = false;
            for (const Source &src : scope.sources) {
                if (!item.expr->qualifier.isEmpty() && !matchesQualifier(src, item.expr->qualifier))
                    continue;
                matched = true;
                QStringList names;
                if (src.def)
                    for (const ColumnDef &cd : src.def->columns)
                        names << cd.name;
                else
                    for (const ColumnInfo &ci : src.columns)
                        names << ci.name;
                for (const QString &n : names) {
                    auto col = Expr::make(ExprKind::Column, n, item.expr->pos);
                    col->qualifier = QStringList{src.exposed};
                    items.push_back(SelectItem{std::move(col), QString(), QString()});
                }
            }
            if (!matched)
                throw ServerError(107, QStringLiteral("The column prefix '%1' does not match with a table name or alias name used in the query.")
                                           .arg(writtenName(item.expr->qualifier)));
        }
        c.items = std::move(items);
        QList<ColumnInfo> cols;
        for (SelectItem &item : c.items) {
            if (item.expr->kind == ExprKind::Star)
                continue;
            expr(item.expr, scope);
            if (!item.assignTo.isEmpty()) {
                auto v = variables.constFind(item.assignTo.toLower());
                if (v == variables.constEnd())
                    throw errors::undeclaredVariable(item.assignTo);
                if (isDateType(v.value().type) && item.expr->typeInfo.type != v.value().type)
                    dateSide(item.expr, v.value().type);
            }
            ColumnInfo ci;
            if (item.expr->kind == ExprKind::Column && item.expr->origin) {
                ci = *item.expr->origin;
                ci.name = item.expr->text;
            } else {
                const TypeInfo &t = item.expr->typeInfo;
                ci.type = t.type;
                ci.size = t.size;
                ci.precision = t.precision;
                ci.scale = t.scale;
                ci.nullable = t.nullable;
                if (item.expr->kind == ExprKind::Column)
                    ci.name = item.expr->text;
            }
            if (!item.alias.isEmpty())
                ci.name = item.alias;
            cols.append(ci);
        }
        if (c.where)
            expr(c.where, scope);
        for (auto &g : c.groupBy)
            expr(g, scope);
        if (c.having)
            expr(c.having, scope);
        return cols;
    }

    // ---------------------------------------------------------- INSERT / UPDATE / DELETE

    std::shared_ptr<const TableDef> targetDef(const Source &src, const TableRef &t)
    {
        if (!src.def || src.derived)
            throw errors::general(QStringLiteral("The target '%1' of the statement is not a table.")
                                         .arg(writtenName(t.name)));
        return src.def;
    }

    QString withPrefix(std::vector<CommonTable> &with, SqlPrinter &printer)
    {
        if (with.empty())
            return QString();
        commonTables.emplace_back();
        registerCommonTables(with, nullptr);
        return printer.with(with);
    }

    Translation insert(InsertStmt &s)
    {
        Translation tr;
        tr.kind = StmtKind::Insert;
        SqlPrinter printer;
        const size_t frames = commonTables.size();
        const QString prefix = withPrefix(s.with, printer);
        Scope scope;
        const Source src = resolveNamed(*s.target, nullptr);
        auto def = targetDef(src, *s.target);
        QList<const ColumnDef *> cols;
        if (s.columns.isEmpty()) {
            for (const ColumnDef &c : def->columns)
                if (!c.identity)
                    cols.append(&c);
        } else {
            for (const QString &n : s.columns) {
                const ColumnDef *c = def->column(n);
                if (!c)
                    throw errors::invalidColumn(n);
                cols.append(c);
            }
        }
        for (const ColumnDef &c : def->columns)
            if (c.identity)
                tr.insertsIdentity = true;
        InsertText text;
        text.with = prefix;
        text.target = s.target.get();
        for (const ColumnDef *c : cols)
            text.columns << c->name;
        text.defaultValues = s.defaultValues;
        if (s.select && !s.defaultValues) {
            bool fs = false;
            const auto selCols = translateSelect(*s.select, nullptr, &fs);
            if (!fs && selCols.size() != cols.size())
                throw ServerError(selCols.size() < cols.size() ? 120 : 121,
                                  selCols.size() < cols.size()
                                      ? QStringLiteral("The select list for the INSERT statement contains fewer items than the insert list. The number of SELECT values must match the number of INSERT columns.")
                                      : QStringLiteral("The select list for the INSERT statement contains more items than the insert list. The number of SELECT values must match the number of INSERT columns."));
            for (SelectCore &core : s.select->cores) {
                if (core.nested)
                    continue;
                for (int i = 0; i < cols.size() && i < int(core.items.size()); ++i) {
                    if (isDateType(cols[i]->type))
                        dateSide(core.items[size_t(i)].expr, cols[i]->type);
                    decimals::convert(core.items[size_t(i)].expr, typeOf(*cols[i]));
                    storedValue(core.items[size_t(i)].expr, *cols[i]);
                }
            }
            text.select = s.select.get();
        } else if (!s.defaultValues) {
            for (size_t r = 0; r < s.rows.size(); ++r) {
                auto &row = s.rows[r];
                if (int(row.size()) != cols.size())
                    throw ServerError(int(row.size()) > cols.size() ? 110 : 109,
                                      int(row.size()) > cols.size()
                                          ? QStringLiteral("There are fewer columns in the INSERT statement than values specified in the VALUES clause. The number of values in the VALUES clause must match the number of columns specified in the INSERT statement.")
                                          : QStringLiteral("There are more columns in the INSERT statement than values specified in the VALUES clause. The number of values in the VALUES clause must match the number of columns specified in the INSERT statement."));
                QStringList values;
                for (size_t i = 0; i < row.size(); ++i) {
                    expr(row[i], scope);
                    if (isDateType(cols[int(i)]->type))
                        dateSide(row[i], cols[int(i)]->type);
                    parameter(*row[i]);
                    decimals::convert(row[i], typeOf(*cols[int(i)]));
                    storedValue(row[i], *cols[int(i)]);
                    values << printer.expr(*row[i]);
                }
                text.rows.push_back(values);
            }
        }
        tr.sql = printer.insert(text);
        commonTables.resize(frames);
        tr.bindings = printer.bindings();
        return tr;
    }

    // Whether two written names (table, schema.table, db.schema.table) name the same table:
    // the same table name in the same database, the current one when none is written.
    bool sameTable(const QStringList &a, const QStringList &b) const
    {
        if (a.isEmpty() || b.isEmpty() || !sameName(a.last(), b.last()))
            return false;
        const QString current = schema.currentDatabase();
        const QString dbA = a.size() >= 3 && !a[a.size() - 3].isEmpty() ? a[a.size() - 3] : current;
        const QString dbB = b.size() >= 3 && !b[b.size() - 3].isEmpty() ? b[b.size() - 3] : current;
        return sameName(dbA, dbB);
    }

    // The FROM entry that is the target of UPDATE/DELETE … FROM, bound as SQL Server binds it:
    // the entry whose exposed name (its alias, or its table name when it has none) the target
    // is; else the one entry that references the target's table under an alias. A table
    // referenced under two or more aliases is ambiguous (8154). No entry at all: the target is
    // a table of its own, crossed with the FROM clause.
    TableRef *targetInFrom(const TableRef &target, std::vector<TableRefPtr> &from) const
    {
        std::vector<TableRef *> leaves;
        std::vector<Expr *> conditions;
        bool inner = true;
        for (auto &f : from)
            flattenJoins(*f, &leaves, &conditions, &inner);
        for (TableRef *t : leaves) {
            const bool named = !t->alias.isEmpty()
                ? target.name.size() == 1 && sameName(t->alias, target.name.first())
                : t->kind == TableKind::Named && sameTable(t->name, target.name);
            if (named)
                return t;
        }
        TableRef *found = nullptr;
        for (TableRef *t : leaves) {
            if (t->kind != TableKind::Named || !sameTable(t->name, target.name))
                continue;
            if (found)
                throw errors::ambiguousTable(writtenName(target.name));
            found = t;
        }
        return found;
    }

    const Source &sourceOf(const Scope &scope, const TableRef *t)
    {
        for (const Source &s : scope.sources)
            if (s.ref == t)
                return s;
        throw errors::invalidObject(writtenName(t->name));
    }

    // The target of an UPDATE or DELETE and the scope its clauses see: a table of its own, or
    // one of the FROM tables (UPDATE alias … FROM T alias).
    struct ChangeTarget
    {
        Scope scope;
        TableRef *inFrom = nullptr;
        TableRef *target = nullptr;
    };

    template <typename Statement>
    ChangeTarget changeTarget(Statement &s)
    {
        ChangeTarget t;
        t.inFrom = s.from.empty() ? nullptr : targetInFrom(*s.target, s.from);
        t.target = t.inFrom ? t.inFrom : s.target.get();
        if (t.inFrom)
            for (auto &f : s.from)
                if (inNestedJoin(*f, t.inFrom, false))
                    t.inFrom->exposeRowid = true;
        if (!t.inFrom)
            t.scope.sources.push_back(resolveNamed(*s.target, nullptr));
        for (auto &f : s.from)
            addFrom(*f, t.scope);
        return t;
    }

    Translation update(UpdateStmt &s)
    {
        Translation tr;
        tr.kind = StmtKind::Update;
        SqlPrinter printer;
        const size_t frames = commonTables.size();
        const QString prefix = withPrefix(s.with, printer);
        ChangeTarget change = changeTarget(s);
        Scope &scope = change.scope;
        TableRef *inFrom = change.inFrom;
        TableRef *target = change.target;
        const Source &src = sourceOf(scope, target);
        auto def = targetDef(src, *target);
        UpdateText text;
        text.with = prefix;
        text.target = target;
        text.exposed = src.exposed;
        text.from = &s.from;
        text.inFrom = inFrom != nullptr;
        QHash<QString, const SetClause *> setByColumn;
        for (SetClause &c : s.sets) {
            if (!c.variable.isEmpty())
                throw errors::general(QStringLiteral("Assigning variables inside UPDATE is not supported by this server."));
            const ColumnDef *cd = def->column(c.column);
            if (!cd)
                throw errors::invalidColumn(c.column);
            expr(c.value, scope);
            if (isDateType(cd->type))
                dateSide(c.value, cd->type);
            parameter(*c.value);
            decimals::convert(c.value, typeOf(*cd));
            storedValue(c.value, *cd);
            setByColumn.insert(cd->name.toLower(), &c);
            text.sets.push_back(Assignment{cd->name, c.value.get()});
        }
        if (s.where)
            expr(s.where, scope);
        text.where = s.where.get();
        if (inFrom) {
            std::vector<TableRef *> leaves;
            std::vector<Expr *> conditions;
            bool onlyInner = true;
            for (auto &f : s.from)
                flattenJoins(*f, &leaves, &conditions, &onlyInner);
            for (TableRef *t : leaves)
                if (t != inFrom)
                    text.joined.push_back(t);
            text.joinConditions.assign(conditions.begin(), conditions.end());
            text.outerJoin = !onlyInner;
        }
        for (const ColumnDef &c : def->columns) {
            const SetClause *sc = setByColumn.value(c.name.toLower());
            text.redo.push_back(Assignment{c.name, sc ? sc->value.get() : nullptr});
            tr.redoColumns << c.name;
        }
        const UpdateSql sql = printer.update(text);
        tr.redoSelect = sql.redoSelect;
        tr.redoTable = sql.redoTable;
        commonTables.resize(frames);
        tr.sql = sql.sql;
        tr.bindings = printer.bindings();
        return tr;
    }

    Translation remove(DeleteStmt &s)
    {
        Translation tr;
        tr.kind = StmtKind::Delete;
        SqlPrinter printer;
        const size_t frames = commonTables.size();
        const QString prefix = withPrefix(s.with, printer);
        ChangeTarget change = changeTarget(s);
        Scope &scope = change.scope;
        TableRef *inFrom = change.inFrom;
        TableRef *target = change.target;
        const Source &src = sourceOf(scope, target);
        targetDef(src, *target);
        if (s.where)
            expr(s.where, scope);
        ChangeText text;
        text.with = prefix;
        text.target = target;
        text.exposed = src.exposed;
        text.from = &s.from;
        text.inFrom = inFrom != nullptr;
        text.where = s.where.get();
        tr.sql = printer.remove(text);
        commonTables.resize(frames);
        tr.bindings = printer.bindings();
        return tr;
    }

    Translation select(Select &s)
    {
        Translation tr;
        tr.kind = StmtKind::Select;
        bool fs = false;
        tr.columns = translateSelect(s, nullptr, &fs);
        tr.columnsFromStatement = fs;
        if (s.cores.size() == 1 && !s.cores[0].nested) {
            const auto &items = s.cores[0].items;
            int assigned = 0;
            for (const SelectItem &i : items)
                if (!i.assignTo.isEmpty())
                    ++assigned;
            if (assigned && assigned != int(items.size()))
                throw ServerError(141, QStringLiteral("A SELECT statement that assigns a value to a variable must not be combined with data-retrieval operations."));
            if (assigned)
                for (const SelectItem &i : items)
                    tr.assignTo << i.assignTo.toLower();
        }
        SqlPrinter printer;
        tr.sql = printer.select(s);
        tr.bindings = printer.bindings();
        return tr;
    }
};

SqlTranslator::SqlTranslator(SchemaLookup &schema, const QHash<QString, TypeInfo> &variables,
                             const QString &dateFormat)
    : d(std::make_unique<Impl>(schema, variables, dateFormat))
{
}

SqlTranslator::~SqlTranslator() = default;

void SqlTranslator::setLiteralParameters(bool on)
{
    d->literalParameters = on;
}

Translation SqlTranslator::translate(const Stmt &statement)
{
    d->databases.clear();
    d->commonTables.clear();
    d->columnsFromStatement = false;
    d->noteDatabase(d->schema.currentDatabase());
    Translation tr;
    switch (statement.kind) {
    case StmtKind::Select: {
        SelectPtr copy = static_cast<const SelectStmt &>(statement).select->clone();
        tr = d->select(*copy);
        break;
    }
    case StmtKind::Insert: {
        const auto &src = static_cast<const InsertStmt &>(statement);
        InsertStmt copy;
        for (const auto &c : src.with)
            copy.with.push_back(CommonTable{c.name, c.columns, c.select->clone()});
        copy.target = src.target->clone();
        copy.columns = src.columns;
        for (const auto &row : src.rows) {
            std::vector<ExprPtr> r;
            for (const auto &v : row)
                r.push_back(v->clone());
            copy.rows.push_back(std::move(r));
        }
        if (src.select)
            copy.select = src.select->clone();
        copy.defaultValues = src.defaultValues;
        tr = d->insert(copy);
        break;
    }
    case StmtKind::Update: {
        const auto &src = static_cast<const UpdateStmt &>(statement);
        UpdateStmt copy;
        for (const auto &c : src.with)
            copy.with.push_back(CommonTable{c.name, c.columns, c.select->clone()});
        copy.target = src.target->clone();
        for (const auto &s : src.sets)
            copy.sets.push_back(SetClause{s.column, s.variable, s.value->clone()});
        for (const auto &f : src.from)
            copy.from.push_back(f->clone());
        if (src.where)
            copy.where = src.where->clone();
        tr = d->update(copy);
        break;
    }
    case StmtKind::Delete: {
        const auto &src = static_cast<const DeleteStmt &>(statement);
        DeleteStmt copy;
        for (const auto &c : src.with)
            copy.with.push_back(CommonTable{c.name, c.columns, c.select->clone()});
        copy.target = src.target->clone();
        for (const auto &f : src.from)
            copy.from.push_back(f->clone());
        if (src.where)
            copy.where = src.where->clone();
        tr = d->remove(copy);
        break;
    }
    default:
        throw errors::general(QStringLiteral("Statement cannot be translated."));
    }
    tr.databases = d->databases;
    return tr;
}

Translation SqlTranslator::translateValues(const std::vector<const Expr *> &values)
{
    d->databases.clear();
    d->commonTables.clear();
    d->noteDatabase(d->schema.currentDatabase());
    Select s;
    s.cores.emplace_back();
    for (const Expr *v : values)
        s.cores[0].items.push_back(SelectItem{v->clone(), QString(), QString()});
    Translation tr = d->select(s);
    tr.databases = d->databases;
    return tr;
}

namespace {

// The first variable, parameter or subquery in `e`; null when there is none.
const Expr *notAllowedInCheck(const Expr &e)
{
    if (e.kind == ExprKind::Variable || e.kind == ExprKind::Parameter || e.select)
        return &e;
    for (const ExprPtr &a : e.args)
        if (const Expr *found = notAllowedInCheck(*a))
            return found;
    return nullptr;
}

} // namespace

QString SqlTranslator::translateCheck(const TableDef &table, const QString &condition)
{
    d->databases.clear();
    d->commonTables.clear();
    ExprPtr e = parseExpression(condition);
    if (const Expr *bad = notAllowedInCheck(*e)) {
        if (bad->select)
            throw ServerError(1046, QStringLiteral("Subqueries are not allowed in this context. Only scalar expressions are allowed."));
        throw ServerError(128, QStringLiteral("The name \"%1\" is not permitted in this context. Valid expressions are constants, constant expressions, and (in some contexts) variables. Column names are not permitted.")
                                   .arg(bad->text));
    }
    Source src;
    src.exposed = table.name;
    src.database = d->schema.currentDatabase();
    src.def = std::make_shared<TableDef>(table);
    Scope scope;
    scope.sources.push_back(src);
    d->expr(e, scope);
    SqlPrinter printer;
    return printer.expr(*e);
}

} // namespace server::sql
