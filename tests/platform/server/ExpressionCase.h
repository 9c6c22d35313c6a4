#pragma once
// One case of a table of expressions: the expression and the text SQL Server gives for it.
#include <ostream>

struct ExpressionCase
{
    const char *expression; // UTF-8
    const char *expected;   // UTF-8; "ERR n" for SQL Server error n, "NULL" for NULL
};

inline std::ostream &operator<<(std::ostream &os, const ExpressionCase &c)
{
    return os << c.expression;
}
