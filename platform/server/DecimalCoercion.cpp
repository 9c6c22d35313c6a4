#include "platform/server/DecimalCoercion.h"

#include "platform/server/DecimalTypes.h"
#include "platform/server/SqlDecimal.h"

#include <algorithm>

namespace server::sql::decimals {

namespace {

bool isFloat(const TypeInfo &t)
{
    return t.type == SqlType::Float || t.type == SqlType::Real;
}

bool isIntegral(const TypeInfo &t)
{
    return isIntegerType(t.type) || t.type == SqlType::Bit;
}

bool isLiteral(const Expr &e)
{
    return e.kind == ExprKind::Number || e.kind == ExprKind::String;
}

TypeInfo withNullable(TypeInfo t, bool nullable)
{
    t.nullable = nullable;
    return t;
}

// A literal string of type text (never a parameter): type names of t_cast.
ExprPtr text(const QString &value)
{
    auto e = Expr::make(ExprKind::String, value);
    e->typeInfo.type = SqlType::VarChar;
    e->typeInfo.size = int(value.size());
    return e;
}

QString typeText(const TypeInfo &t)
{
    TypeName n;
    n.type = t.type;
    n.size = t.size;
    n.precision = t.type == SqlType::Money ? 0 : precisionOf(t);
    n.scale = scaleOf(t);
    if (isScaled(t) || isFloat(t) || isIntegral(t) || t.type == SqlType::DateTime)
        n.size = 0;
    if (isTextType(t.type) && n.size == 0)
        n.size = 8000;
    return n.text();
}

// The scale a literal is written at, -1 when it is no exact number (a float literal).
int literalScale(const Expr &e)
{
    if (isScaled(e.typeInfo))
        return scaleOf(e.typeInfo);
    if (isIntegral(e.typeInfo))
        return 0;
    return -1;
}

ExprPtr times(ExprPtr e, int digits, bool kept)
{
    auto product = Expr::make(ExprKind::Binary_, QStringLiteral("*"), e->pos);
    // Marked so that an engine whose decimals are no scaled integers leaves the value as it
    // is, and one whose decimals are checks a value it keeps.
    product->printName = kept ? QStringLiteral("scale kept") : QStringLiteral("scale");
    product->args.push_back(std::move(e));
    product->args.push_back(integer(qint64(decimal::pow10(digits))));
    return product;
}

} // namespace

ExprPtr call(const char *name, std::vector<ExprPtr> args, const TypeInfo &type)
{
    const int pos = args.empty() ? 0 : args.front()->pos;
    auto f = Expr::make(ExprKind::Function, QString::fromLatin1(name), pos);
    f->printName = f->text;
    f->args = std::move(args);
    f->typeInfo = type;
    return f;
}

ExprPtr integer(qint64 value)
{
    auto e = Expr::make(ExprKind::Number, QString::number(value));
    e->typeInfo.type = value >= -2147483648LL && value <= 2147483647LL ? SqlType::Int : SqlType::BigInt;
    e->typeInfo.nullable = false;
    return e;
}

void toScale(ExprPtr &e, int scale, bool kept)
{
    const TypeInfo held = withNullable(decimalType(38, scale), e->typeInfo.nullable);
    if (e->kind == ExprKind::Null) {
        e->typeInfo = held;
        return;
    }
    const TypeInfo &t = e->typeInfo;
    if (isLiteral(*e)) {
        int own = literalScale(*e);
        if (e->kind == ExprKind::String) {
            // A text that reads as a number is written as one; any other text is converted
            // when it is evaluated, where SQL Server raises its error.
            decimal::Int128 v = 0;
            own = e->bindLiteral || decimal::parse(e->text, scale, false, false, &v) == decimal::Status::Ok
                ? scale : -1;
        }
        if (own >= 0 && own <= scale) {
            // Written at the new scale by the printer (or bound so).
            e->typeInfo = held;
            return;
        }
    }
    if (isScaled(t) || isIntegral(t)) {
        const int own = isScaled(t) ? scaleOf(t) : 0;
        if (own < scale)
            e = times(std::move(e), scale - own, kept);
        else if (own > scale)
            e = call("t_dconv", [&] {
                std::vector<ExprPtr> a;
                a.push_back(std::move(e));
                a.push_back(integer(own));
                a.push_back(integer(38));
                a.push_back(integer(scale));
                return a;
            }(), held);
        e->typeInfo = held;
        return;
    }
    std::vector<ExprPtr> a;
    a.push_back(std::move(e));
    a.push_back(integer(-1));
    a.push_back(integer(38));
    a.push_back(integer(scale));
    e = call("t_dconv", std::move(a), held);
}

void convert(ExprPtr &e, const TypeInfo &target)
{
    const TypeInfo source = e->typeInfo;
    if (e->kind == ExprKind::Null)
        return;
    if (isScaled(target)) {
        const int s = scaleOf(target);
        const int p = precisionOf(target);
        if (isScaled(source) && scaleOf(source) == s && precisionOf(source) <= p) {
            e->typeInfo = withNullable(target, source.nullable);
            return;
        }
        if (e->kind == ExprKind::Number && !e->bindLiteral && literalScale(*e) >= 0) {
            // A literal that fits is written at the target's scale right away.
            decimal::Int128 v = 0;
            if (decimal::parse(e->text, s, false, false, &v) == decimal::Status::Ok && decimal::fits(v, p)) {
                e->typeInfo = withNullable(target, false);
                return;
            }
        }
        int from = -1;
        if (isScaled(source))
            from = scaleOf(source);
        else if (isIntegral(source))
            from = 0;
        else if (isTextType(source.type) && target.type == SqlType::Money)
            from = -2;
        std::vector<ExprPtr> a;
        a.push_back(std::move(e));
        a.push_back(integer(from));
        a.push_back(integer(p));
        a.push_back(integer(s));
        e = call("t_dconv", std::move(a), withNullable(target, source.nullable));
        return;
    }
    if (!isScaled(source) || target.type == SqlType::Unknown)
        return;
    if (isFloat(target)) {
        toFloat(e);
        return;
    }
    std::vector<ExprPtr> a;
    a.push_back(std::move(e));
    a.push_back(text(typeText(target)));
    a.push_back(text(typeText(source)));
    e = call("t_cast", std::move(a), withNullable(target, source.nullable));
}

void toFloat(ExprPtr &e)
{
    if (!isScaled(e->typeInfo))
        return;
    TypeInfo t;
    t.type = SqlType::Float;
    t.nullable = e->typeInfo.nullable;
    if (e->kind == ExprKind::Number) {
        e->typeInfo = t; // written as it stands
        return;
    }
    const int scale = scaleOf(e->typeInfo);
    std::vector<ExprPtr> a;
    a.push_back(std::move(e));
    a.push_back(integer(scale));
    e = call("t_dreal", std::move(a), t);
}

void toText(ExprPtr &e)
{
    if (!isScaled(e->typeInfo))
        return;
    TypeInfo t;
    t.type = SqlType::VarChar;
    t.size = precisionOf(e->typeInfo) + 2;
    t.nullable = e->typeInfo.nullable;
    if (e->typeInfo.type == SqlType::Money) {
        // money converts to text with two decimals, as CONVERT style 0 writes it
        std::vector<ExprPtr> a;
        a.push_back(std::move(e));
        a.push_back(text(QStringLiteral("varchar(30)")));
        a.push_back(text(QStringLiteral("money")));
        e = call("t_cast", std::move(a), t);
        return;
    }
    const int scale = scaleOf(e->typeInfo);
    std::vector<ExprPtr> a;
    a.push_back(std::move(e));
    a.push_back(integer(scale));
    e = call("t_dtext", std::move(a), t);
}

void alignComparison(const std::vector<ExprPtr *> &sides)
{
    bool anyScaled = false;
    bool anyFloat = false;
    int scale = 0;
    for (ExprPtr *s : sides) {
        const TypeInfo &t = (*s)->typeInfo;
        if (isScaled(t)) {
            anyScaled = true;
            scale = std::max(scale, scaleOf(t));
        } else if (isFloat(t)) {
            anyFloat = true;
        }
    }
    if (!anyScaled)
        return;
    for (ExprPtr *s : sides) {
        if (anyFloat)
            toFloat(*s);
        else if ((*s)->typeInfo.type != SqlType::DateTime)
            toScale(*s, scale, false);
    }
}

bool arithmetic(ExprPtr &e)
{
    Expr &x = *e;
    ExprPtr &l = x.args[0];
    ExprPtr &r = x.args[1];
    const bool ls = isScaled(l->typeInfo);
    const bool rs = isScaled(r->typeInfo);
    if (!ls && !rs)
        return false;
    const auto floating = [](const Expr &side) {
        const SqlType t = side.typeInfo.type;
        return isFloat(side.typeInfo) || t == SqlType::DateTime
            || (t == SqlType::Unknown && side.kind != ExprKind::Null);
    };
    if (floating(*l) || floating(*r)) {
        toFloat(l);
        toFloat(r);
        return false;
    }
    // A text operand reads as a number of the other side's scale (SaldoDm + '100.000000').
    if (isTextType(l->typeInfo.type))
        toScale(l, scaleOf(r->typeInfo));
    if (isTextType(r->typeInfo.type))
        toScale(r, scaleOf(l->typeInfo));
    if (l->kind == ExprKind::Null || r->kind == ExprKind::Null) {
        const TypeInfo type = isScaled(l->typeInfo) ? l->typeInfo : r->typeInfo;
        e = Expr::make(ExprKind::Null, QString(), x.pos);
        e->typeInfo = type;
        return true;
    }
    const QChar op = x.text.at(0);
    TypeInfo result = arithmetic(l->typeInfo, r->typeInfo, op);
    result.nullable = l->typeInfo.nullable || r->typeInfo.nullable || op == u'/' || op == u'%';
    const char *name = op == u'+' ? "t_dadd" : op == u'-' ? "t_dsub" : op == u'*' ? "t_dmul"
                     : op == u'/' ? "t_ddiv" : "t_dmod";
    const int sa = isScaled(l->typeInfo) ? scaleOf(l->typeInfo) : 0;
    const int sb = isScaled(r->typeInfo) ? scaleOf(r->typeInfo) : 0;
    std::vector<ExprPtr> a;
    a.push_back(std::move(l));
    a.push_back(integer(sa));
    a.push_back(std::move(r));
    a.push_back(integer(sb));
    a.push_back(integer(scaleOf(result)));
    a.push_back(integer(precisionOf(result)));
    a.push_back(integer(result.type == SqlType::Money ? 1 : 0));
    e = call(name, std::move(a), result);
    return true;
}

bool unify(const std::vector<ExprPtr *> &branches, TypeInfo *result)
{
    bool anyScaled = false;
    bool anyFloat = false;
    for (ExprPtr *b : branches) {
        const TypeInfo &t = (*b)->typeInfo;
        if ((*b)->kind == ExprKind::Null)
            continue;
        if (isScaled(t))
            anyScaled = true;
        else if (isFloat(t))
            anyFloat = true;
        else if (!isIntegral(t) && !isTextType(t.type) && t.type != SqlType::Unknown)
            return false; // dates and the like: not a numeric result
    }
    if (!anyScaled)
        return false;
    if (anyFloat) {
        for (ExprPtr *b : branches)
            toFloat(*b);
        result->type = SqlType::Float;
        result->precision = result->scale = result->size = 0;
        result->nullable = true;
        return true;
    }
    bool first = true;
    TypeInfo common;
    for (ExprPtr *b : branches) {
        const TypeInfo &t = (*b)->typeInfo;
        if ((*b)->kind == ExprKind::Null || !(isScaled(t) || isIntegral(t)))
            continue;
        common = first ? (isScaled(t) ? t : asDecimal(t)) : decimals::common(common, t);
        first = false;
    }
    for (ExprPtr *b : branches)
        toScale(*b, scaleOf(common));
    common.nullable = true;
    *result = common;
    return true;
}

} // namespace server::sql::decimals
