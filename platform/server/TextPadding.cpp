#include "platform/server/TextPadding.h"

namespace server::sql::padding {

namespace {

// What a side of a comparison of texts is to the engine.
enum class Side {
    Column,     // a table's text column, kept blank-padded
    Typed,      // a parameter or a text variable: typed by what it is compared with
    Literal,    // a text literal: typed by what it is compared with, if anything
    Null,
    Expression, // any other text
    NoText      // a number, a date, or a value of unknown type: no comparison of texts
};

Side sideOf(const Expr &e)
{
    const bool text = isTextType(e.typeInfo.type);
    switch (e.kind) {
    case ExprKind::Null:
        return Side::Null;
    case ExprKind::Parameter:
        return Side::Typed;
    case ExprKind::Variable:
        return text ? Side::Typed : Side::NoText;
    case ExprKind::String:
        return text ? Side::Literal : Side::NoText;
    case ExprKind::Column:
        // A derived table's column is a table's when it reads one; a column of unknown shape
        // has no type here.
        if (!text)
            return Side::NoText;
        return e.origin && e.origin->baseTable.isEmpty() ? Side::Expression : Side::Column;
    default:
        return text ? Side::Expression : Side::NoText;
    }
}

} // namespace

Expr &underCollations(Expr &e)
{
    Expr *x = &e;
    while (x->kind == ExprKind::Collate && !x->args.empty())
        x = x->args[0].get();
    return *x;
}

void padComparison(const std::vector<ExprPtr *> &sides)
{
    std::vector<Side> kinds;
    kinds.reserve(sides.size());
    bool expression = false;
    bool typed = false;
    for (ExprPtr *s : sides) {
        const Side k = sideOf(underCollations(**s));
        if (k == Side::NoText)
            return;
        expression = expression || k == Side::Expression;
        typed = typed || k == Side::Column || k == Side::Typed;
        kinds.push_back(k);
    }
    // Beside an expression a parameter or a literal is padded too, so that the engine types
    // it alike in every comparison it takes part in (an IN list makes it one with each item).
    if (!expression && typed)
        return;
    for (size_t i = 0; i < sides.size(); ++i)
        if (kinds[i] != Side::Column && kinds[i] != Side::Null)
            underCollations(**sides[i]).blankPadded = true;
}

} // namespace server::sql::padding
