// Expression typing and rewriting: gives every expression of the tree its SQL Server type
// (literals, variables, operators, CASE, subqueries, built-in and server functions, CAST and
// CONVERT) and rewrites what SQLite would do otherwise: "+" of texts into ||, date ± days, a
// date literal by the date on the other side, / and % by zero, the T-SQL built-ins into their
// t_* functions, texts without a column's collation compared under the database's, texts
// that are no column compared with their trailing blanks ignored (TextPadding), and every
// meeting of decimal or money values through DecimalCoercion. Columns are resolved, and
// subqueries lowered, by the calls this file makes into SqlResolve and SqlLowerSelect.
#include "platform/server/SqlTranslatorImpl.h"

#include "platform/server/Builtins.h"
#include "platform/server/ColumnTypes.h"
#include "platform/server/DecimalCoercion.h"
#include "platform/server/DecimalTypes.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/SqlCollation.h"
#include "platform/server/TextPadding.h"

#include <QSet>

namespace server::sql {

using namespace translation;

namespace {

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
// type, or how to count a value of a variable-size one (builtins::kCodePageText …).
int dataLengthBytes(const Expr &arg)
{
    const TypeInfo &t = arg.typeInfo;
    if (arg.kind == ExprKind::String)
        return arg.national ? builtins::kUnicodeText : builtins::kCodePageText;
    switch (t.type) {
    case SqlType::Unknown: case SqlType::VarBinary: case SqlType::Image:
        return builtins::kStoredValue;
    case SqlType::VarChar: case SqlType::Text:
        return builtins::kCodePageText;
    case SqlType::NVarChar: case SqlType::NText:
        return builtins::kUnicodeText;
    case SqlType::Char:
        return t.size > 0 ? t.size : builtins::kCodePageText;
    case SqlType::NChar:
        return t.size > 0 ? t.size * 2 : builtins::kUnicodeText;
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

// A call of the layer's built-in `name`, typed `type`; without arguments yet (the session's
// values take none).
ExprPtr builtinCall(const char *name, SqlType type, int pos)
{
    auto f = Expr::make(ExprKind::Function, QString::fromLatin1(name), pos);
    f->printName = f->text;
    f->typeInfo.type = type;
    return f;
}

// `arg` as the only argument of the built-in `name`.
ExprPtr wrapFunction(const char *name, ExprPtr arg, SqlType type)
{
    auto f = builtinCall(name, type, arg->pos);
    f->args.push_back(std::move(arg));
    return f;
}

ExprPtr raw(const QString &text, SqlType type, int pos)
{
    auto e = Expr::make(ExprKind::Raw, text, pos);
    e->typeInfo.type = type;
    return e;
}

// A text constant the translation writes itself.
ExprPtr textConstant(const QString &text, int pos)
{
    auto e = Expr::make(ExprKind::String, text, pos);
    e->typeInfo.type = SqlType::NVarChar;
    return e;
}

// True when SQLite compares `e` under a collation of its own: an explicit COLLATE, or a
// column that reads a table's column (declared with the column's or the database's
// collation) or whose shape is not known here.
bool carriesCollation(const Expr &e)
{
    if (e.kind == ExprKind::Collate)
        return true;
    if (e.kind == ExprKind::Column)
        return !e.origin || !e.origin->baseTable.isEmpty();
    return false;
}

bool mayBeText(const Expr &e)
{
    return e.typeInfo.type == SqlType::Unknown || isTextType(e.typeInfo.type);
}

// Explicit collation of an argument of LIKE, CHARINDEX or REPLACE: empty when none.
QString argumentsCollation(const std::vector<ExprPtr> &args)
{
    for (const ExprPtr &a : args) {
        const QString c = explicitCollation(*a);
        if (!c.isEmpty())
            return c;
    }
    return QString();
}

// A character string where a uniqueidentifier is wanted converts as CAST converts it (8169
// when it is none), in the form the engines keep.
void guidSide(ExprPtr &text)
{
    const bool nullable = text->typeInfo.nullable;
    auto f = wrapFunction("t_cast", std::move(text), SqlType::UniqueIdentifier);
    f->args.push_back(Expr::make(ExprKind::String, QStringLiteral("uniqueidentifier"), f->pos));
    f->typeInfo.nullable = nullable;
    text = std::move(f);
}

// A value stored in a column as SQL Server keeps it: bit from 'true'/'false' and number
// texts (245 for any other text), char(n) and nchar(n) blank-padded to n.
void storedValue(ExprPtr &value, const ColumnDef &column)
{
    if (value->kind == ExprKind::Null)
        return;
    if (column.type == SqlType::Bit && numericRank(value->typeInfo.type) == 0) {
        auto f = wrapFunction("t_cast", std::move(value), SqlType::Bit);
        f->args.push_back(Expr::make(ExprKind::String, QStringLiteral("bit"), f->pos));
        value = std::move(f);
    } else if (column.type == SqlType::UniqueIdentifier && isTextType(value->typeInfo.type)) {
        guidSide(value);
    } else if ((column.type == SqlType::Char || column.type == SqlType::NChar) && column.size > 0) {
        auto f = wrapFunction("t_padchar", std::move(value), column.type);
        f->args.push_back(Expr::make(ExprKind::Number, QString::number(column.size), f->pos));
        f->typeInfo.size = column.size;
        value = std::move(f);
    }
}

// The items x IN (SELECT item …) compares x with: the one of a single query, or those of
// every branch of a compound one (UNION …), nested branches included.
void branchItems(Select &s, std::vector<ExprPtr *> &items)
{
    for (SelectCore &core : s.cores) {
        if (core.nested)
            branchItems(*core.nested, items);
        else if (core.items.size() == 1 && core.items[0].expr->kind != ExprKind::Star)
            items.push_back(&core.items[0].expr);
    }
}

} // namespace

// The collation a COLLATE inside an expression gives it (SQL Server's explicit label goes
// through functions and operators); empty when there is none.
QString translation::explicitCollation(const Expr &e)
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

TypeInfo translation::typeOf(const ColumnDef &c)
{
    TypeInfo t = declaredType(c);
    t.nullable = c.nullable;
    return t;
}

namespace {

bool isVariableLengthText(SqlType t)
{
    switch (t) {
    case SqlType::VarChar:
    case SqlType::NVarChar:
    case SqlType::Text:
    case SqlType::NText:
        return true;
    default:
        return false;
    }
}

// `column || ''`: a column of variable-length text made text of its own, as the CAST below
// writes it.
bool isColumnMadeText(const Expr &e)
{
    return e.kind == ExprKind::Binary_ && e.text == QLatin1String("||") && e.args.size() == 2
        && e.args[0]->kind == ExprKind::Column && isVariableLengthText(e.args[0]->typeInfo.type)
        && e.args[1]->kind == ExprKind::String && e.args[1]->text.isEmpty();
}

// An operand of a concatenation is converted to text by the concatenation itself, which
// carries no collation: a column made text of its own is then the column, alone or as the
// value ISNULL or COALESCE tests first. The search's condition concatenates every column so,
// and the conversion saved is one text built per column and row.
void dropOwnTextConversion(ExprPtr &operand)
{
    if (isColumnMadeText(*operand)) {
        ExprPtr column = std::move(operand->args[0]);
        operand = std::move(column);
        return;
    }
    if (operand->kind == ExprKind::Function && !operand->args.empty()
        && (operand->printName == QLatin1String("t_isnull") || operand->printName == QLatin1String("coalesce"))
        && isColumnMadeText(*operand->args[0])) {
        ExprPtr column = std::move(operand->args[0]->args[0]);
        operand->args[0] = std::move(column);
    }
}

} // namespace

// CAST of a column of variable-length text (VARCHAR, NVARCHAR, TEXT, NTEXT) to VARCHAR(MAX) or
// NVARCHAR(MAX): the value unchanged. Fixed-length columns are not taken (an engine may drop
// their padding in a concatenation).
bool translation::isUnlimitedTextOfColumn(const Expr &cast)
{
    if (cast.args.size() != 1 || cast.args[0]->kind != ExprKind::Column || cast.castType.size != -1)
        return false;
    if (cast.castType.type != SqlType::VarChar && cast.castType.type != SqlType::NVarChar)
        return false;
    return isVariableLengthText(cast.args[0]->typeInfo.type);
}

TypeInfo translation::typeOf(const TypeName &s)
{
    return decimals::declared(declaredType(s));
}

TypeInfo translation::typeOf(const ColumnInfo &c)
{
    TypeInfo t = declaredType(c);
    t.nullable = c.nullable;
    return t;
}

// The other side of a comparison or assignment whose one side is a DATETIME or, with
// `target` Date, a DATE.
void SqlTranslator::Impl::dateSide(ExprPtr &other, SqlType target)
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
    const QString source = sourceTypeText(other->typeInfo);
    if (!source.isEmpty()) {
        // A decimal or money value is a day number the conversion must be told the scale of.
        auto cast = wrapFunction("t_cast", std::move(other), SqlType::DateTime);
        cast->args.push_back(Expr::make(ExprKind::String, QStringLiteral("datetime"), cast->pos));
        cast->args.push_back(Expr::make(ExprKind::String, source, cast->pos));
        other = std::move(cast);
        return;
    }
    other = wrapFunction("t_todate", std::move(other), SqlType::DateTime);
}

// SQL Server's chart of explicit conversions: a number or bit never becomes a date (it may
// become a datetime), nor a date a number; a uniqueidentifier converts only to and from
// character and binary strings (529).
static void explicitConversionAllowed(SqlType from, SqlType to)
{
    const auto number = [](SqlType t) { return t == SqlType::Bit || numericRank(t) > 0; };
    const auto guidPartner = [&](SqlType t) { return number(t) || isDateType(t); };
    if ((to == SqlType::Date && number(from)) || (from == SqlType::Date && number(to))
        || (to == SqlType::UniqueIdentifier && guidPartner(from))
        || (from == SqlType::UniqueIdentifier && guidPartner(to)))
        throw errors::explicitConversion(sqlTypeName(from), sqlTypeName(to));
}

// An integer or float read as text (LIKE, PATINDEX, CHARINDEX, REPLACE) converts as
// CONVERT(varchar(30), x) writes it, on every engine.
static void numberAsText(ExprPtr &value)
{
    const SqlType type = value->typeInfo.type;
    if (!isIntegerType(type) && type != SqlType::Float && type != SqlType::Real)
        return;
    const bool nullable = value->typeInfo.nullable;
    auto cast = wrapFunction("t_cast", std::move(value), SqlType::VarChar);
    cast->args.push_back(Expr::make(ExprKind::String, QStringLiteral("varchar(30)"), cast->pos));
    cast->typeInfo.size = 30;
    cast->typeInfo.nullable = nullable;
    value = std::move(cast);
}

// A text expression compared with an integer converts to the integer's type, as SQL Server's
// type precedence has it ("0012" equals 12; a text that is no number is error 245). A text
// literal is left to the engine, which reads it as the other side's type.
static void integerSide(ExprPtr &text, const Expr &number)
{
    if (!isIntegerType(number.typeInfo.type) || !isTextType(text->typeInfo.type) || text->kind == ExprKind::String)
        return;
    const SqlType type = number.typeInfo.type;
    const bool nullable = text->typeInfo.nullable;
    auto cast = wrapFunction("t_cast", std::move(text), type);
    cast->args.push_back(Expr::make(ExprKind::String, sqlTypeName(type), cast->pos));
    cast->typeInfo.nullable = nullable;
    text = std::move(cast);
}

void SqlTranslator::Impl::comparison(ExprPtr &l, ExprPtr &r)
{
    integerSide(l, *r);
    integerSide(r, *l);
    if (l->typeInfo.type == SqlType::UniqueIdentifier && isTextType(r->typeInfo.type))
        guidSide(r);
    else if (r->typeInfo.type == SqlType::UniqueIdentifier && isTextType(l->typeInfo.type))
        guidSide(l);
    const bool ld = isDateType(l->typeInfo.type);
    const bool rd = isDateType(r->typeInfo.type);
    if (ld && !rd)
        dateSide(r, l->typeInfo.type);
    else if (rd && !ld)
        dateSide(l, r->typeInfo.type);
    parameter(*l);
    parameter(*r);
    decimals::alignComparison({&l, &r});
    padding::padComparison({&l, &r});
    coercibleDefault(l, {r.get()});
}

QString SqlTranslator::Impl::declaredCollation(const Expr &e)
{
    if (e.kind != ExprKind::Column || !e.origin || e.origin->baseTable.isEmpty())
        return QString();
    const bool current = e.origin->baseDatabase.isEmpty() || sameName(e.origin->baseDatabase, schema.currentDatabase());
    const auto def = schema.table(current ? QString() : e.origin->baseDatabase, e.origin->baseTable);
    const ColumnDef *column = def ? def->column(e.origin->baseColumn) : nullptr;
    if (!column || column->collation.isEmpty())
        return QString();
    const collation::Flags own = collation::flagsOrDefault(column->collation);
    const collation::Flags database = collation::flagsOrDefault(defaultCollation());
    const bool same = own.binary == database.binary && own.caseSensitive == database.caseSensitive
        && own.accentSensitive == database.accentSensitive && own.spanish == database.spanish;
    return same ? QString() : column->collation;
}

QString SqlTranslator::Impl::defaultCollation()
{
    if (databaseCollation.isEmpty()) {
        databaseCollation = schema.collation();
        if (databaseCollation.isEmpty())
            databaseCollation = QStringLiteral("SQL_Latin1_General_Cp1_CI_AI");
    }
    return databaseCollation;
}

// A comparison whose `operand` (the left side of =, <, BETWEEN, IN, a simple CASE) and
// `others` are texts that SQLite would compare byte by byte: `operand` gets the collation
// an explicit COLLATE inside gives it, or the database's (coercible-default). Where a
// side is a column or carries its own COLLATE, SQLite already picks that one.
void SqlTranslator::Impl::coercibleDefault(ExprPtr &operand, std::initializer_list<const Expr *> others,
                                           bool othersMayCarry)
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

// A literal compared (=, <, BETWEEN, IN …), assigned to a column or limiting the rows
// (TOP): only its kind shapes the translation.
void SqlTranslator::Impl::parameter(Expr &e)
{
    if (literalParameters && e.literalPos >= 0
        && (e.kind == ExprKind::String || e.kind == ExprKind::Number))
        e.bindLiteral = true;
}

// A value given to `column` by INSERT or UPDATE … SET: the other side of a date column read as
// a date, made a parameter with `asParameter` (a literal of VALUES or SET), converted to the
// column's type and kept as the column stores it.
void SqlTranslator::Impl::assignedValue(ExprPtr &value, const ColumnDef &column, bool asParameter)
{
    if (isDateType(column.type))
        dateSide(value, column.type);
    if (asParameter)
        parameter(*value);
    decimals::convert(value, typeOf(column));
    storedValue(value, column);
}

void SqlTranslator::Impl::expr(ExprPtr &e, const Scope &scope)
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
            numberAsText(a);
        }
        x.typeInfo.type = SqlType::Bit;
        QString named = argumentsCollation(x.args);
        if (named.isEmpty())
            named = declaredCollation(*x.args[0]);
        if (named.isEmpty()) {
            x.text = defaultCollation();
            return;
        }
        // t_like(value, pattern, collation) and t_like_escape(value, pattern, escape,
        // collation) match under that collation.
        auto f = Expr::make(ExprKind::Function,
                            x.args.size() > 2 ? QStringLiteral("t_like_escape") : QStringLiteral("t_like"), x.pos);
        f->printName = f->text;
        f->typeInfo.type = SqlType::Bit;
        f->args = std::move(x.args);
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
        padding::padComparison({&x.args[0], &x.args[1], &x.args[2]});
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
            padding::padComparison(sides);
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
        // Compared as x = item is.
        std::vector<ExprPtr *> items;
        branchItems(*x.select, items);
        if (x.select->cores.size() == 1 && !x.select->cores[0].nested && items.size() == 1) {
            decimals::alignComparison({&x.args[0], items[0]});
            padding::padComparison({&x.args[0], items[0]});
            coercibleDefault(x.args[0], {items[0]->get()});
        } else {
            // A compound query: x is compared with each branch's item as with a single one's,
            // so that the engine gives the compound's column the type of texts compared so.
            bool texts = !items.empty();
            for (ExprPtr *item : items) {
                padding::padComparison({&x.args[0], item});
                texts = texts && mayBeText(**item);
            }
            if (texts)
                coercibleDefault(x.args[0], {}, false);
        }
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
        explicitConversionAllowed(x.args[0]->typeInfo.type, x.castType.type);
        if (x.kind == ExprKind::Cast && isUnlimitedTextOfColumn(x)) {
            // A column of variable-length text as text of unlimited length is its value: its
            // concatenation with the empty text gives it without a conversion per row, and, as
            // the conversion's result, without the column's collation.
            auto joined = Expr::make(ExprKind::Binary_, QStringLiteral("||"), x.pos);
            joined->args.push_back(std::move(x.args[0]));
            joined->args.push_back(Expr::make(ExprKind::String, QString(), x.pos));
            joined->typeInfo = typeOf(x.castType);
            e = std::move(joined);
            return;
        }
        const QString typeText = x.castType.text();
        auto typeArg = Expr::make(ExprKind::String, typeText, x.pos);
        // SQLite keeps decimals, money and dates without their declared type: the
        // conversion is told what the value is, so 12.5 in a decimal(14,2) prints "12.50".
        // … and a uniqueidentifier, which SQLite keeps as text, so that it keeps its 36 characters.
        const QString source = x.args[0]->typeInfo.type == SqlType::UniqueIdentifier
            ? QStringLiteral("uniqueidentifier") : sourceTypeText(x.args[0]->typeInfo);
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
            padding::padComparison(sides);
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
    case ExprKind::Collate: {
        collation::Flags flags;
        if (!collation::parseName(x.text, &flags))
            throw errors::invalidCollation(x.text);
        expr(x.args[0], scope);
        x.typeInfo = x.args[0]->typeInfo;
        return;
    }
    case ExprKind::DatePart:
    case ExprKind::Raw:
        return;
    }
}

void SqlTranslator::Impl::global(ExprPtr &e)
{
    const QString n = e->text.toUpper();
    const int pos = e->pos;
    if (n == QLatin1String("@@TRANCOUNT")) {
        e->text = n;
        e->typeInfo.type = SqlType::Int;
    } else if (n == QLatin1String("@@SPID")) {
        e = builtinCall("t_spid", SqlType::SmallInt, pos);
    } else if (n == QLatin1String("@@IDENTITY")) {
        e = builtinCall("t_identity", SqlType::BigInt, pos);
    } else if (n == QLatin1String("@@ROWCOUNT")) {
        e = builtinCall("t_rowcount", SqlType::Int, pos);
    } else if (n == QLatin1String("@@VERSION")) {
        e = builtinCall("t_version", SqlType::NVarChar, pos);
    } else if (n == QLatin1String("@@ERROR")) {
        e = raw(QStringLiteral("0"), SqlType::Int, pos);
    } else if (n == QLatin1String("@@DATEFIRST")) {
        e = raw(QStringLiteral("7"), SqlType::TinyInt, pos);
    } else if (n == QLatin1String("@@MAX_PRECISION")) {
        e = raw(QStringLiteral("38"), SqlType::TinyInt, pos);
    } else if (n == QLatin1String("@@LANGUAGE")) {
        e = textConstant(QStringLiteral("us_english"), pos);
    } else {
        throw errors::undeclaredVariable(e->text);
    }
}

void SqlTranslator::Impl::binary(ExprPtr &e, const Scope &scope)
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
            dropOwnTextConversion(x.args[0]);
            dropOwnTextConversion(x.args[1]);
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

void SqlTranslator::Impl::function(ExprPtr &e, const Scope &scope)
{
    Expr &x = *e;
    const QString upper = x.text.toUpper();
    if (upper == QLatin1String("DB_NAME") && x.qualifier.isEmpty() && x.args.empty() && !x.star) {
        // The current database is part of the translation's key: a constant here.
        e = textConstant(schema.currentDatabase(), x.pos);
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
        x.printName = QString::fromLatin1(f.engineName);
        if (upper == QLatin1String("DATALENGTH"))
            x.args.push_back(Expr::make(ExprKind::Number,
                                        QString::number(dataLengthBytes(*x.args[0])), x.pos));
        // The texts these search and match in: numbers read as their text.
        for (size_t i = 0; i < x.args.size(); ++i)
            if ((upper == QLatin1String("CHARINDEX") && i < 2) || upper == QLatin1String("REPLACE")
                || upper == QLatin1String("PATINDEX"))
                numberAsText(x.args[i]);
        if (upper == QLatin1String("CHARINDEX") || upper == QLatin1String("REPLACE")
            || upper == QLatin1String("PATINDEX")) {
            // An explicit COLLATE first, then a column's own (SQL Server's precedence).
            QString named = argumentsCollation(x.args);
            for (size_t i = 0; named.isEmpty() && i < x.args.size() && i < 2; ++i)
                named = declaredCollation(*x.args[i]);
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
void SqlTranslator::Impl::decimalArguments(ExprPtr &e, const QString &upper)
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
    if (!any && upper == QLatin1String("NULLIF") && x.args.size() == 2 && isTextType(x.args[0]->typeInfo.type)
        && isTextType(x.args[1]->typeInfo.type)) {
        // Two texts: NULLIF(a, b) is CASE WHEN a = b THEN NULL ELSE a END, as SQL Server defines
        // it, so that they compare as = compares them (under the database's collation when
        // neither carries one, with trailing blanks ignored) and a keeps its own value and type.
        const TypeInfo type = x.typeInfo;
        auto equal = Expr::make(ExprKind::Binary_, QStringLiteral("="), x.pos);
        equal->args.push_back(x.args[0]->clone());
        equal->args.push_back(std::move(x.args[1]));
        comparison(equal->args[0], equal->args[1]);
        equal->typeInfo = TypeInfo{SqlType::Bit, 0, 0, 0, true};
        auto null = Expr::make(ExprKind::Null, QString(), x.pos);
        null->typeInfo = type;
        auto c = Expr::make(ExprKind::Case, QString(), x.pos);
        c->hasElse = true;
        c->args.push_back(std::move(equal));
        c->args.push_back(std::move(null));
        c->args.push_back(std::move(x.args[0]));
        c->typeInfo = type;
        e = std::move(c);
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
void SqlTranslator::Impl::iif(ExprPtr &e, const Scope &scope)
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

} // namespace server::sql
