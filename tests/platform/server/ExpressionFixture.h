#pragma once
// T-SQL expressions evaluated one at a time through a session on the database PRUEBA, once
// per engine: `value` gives "SELECT <expression>"'s one cell as text ("NULL", "ERR n" for
// SQL Server error n), `check` compares a table of them with the answers SQL Server gives.
#include "ExpressionCase.h"
#include "SessionFixture.h"

#include <initializer_list>
#include <string>

class EngineExpressions : public EngineSessionFixture
{
protected:
    QString value(const QString &expression) { return run(QStringLiteral("SELECT ") + expression); }
    QString value(const char *expression) { return value(QString::fromUtf8(expression)); }

    // The cell itself, for its type; Empty when the statement failed.
    Variant scalar(const QString &expression)
    {
        try {
            const server::ExecResult r = session->execute(QStringLiteral("SELECT ") + expression);
            if (!r.resultSets.isEmpty() && !r.resultSets.last().rows.isEmpty())
                return r.resultSets.last().rows.first().value(0);
        } catch (const server::ServerError &) {
        }
        return Variant();
    }

    // The message of the error the expression raises ("" when it raises none).
    QString errorMessage(const char *expression)
    {
        try {
            session->execute(QStringLiteral("SELECT ") + QString::fromUtf8(expression));
        } catch (const server::ServerError &e) {
            return e.message();
        }
        return QString();
    }

    void check(std::initializer_list<ExpressionCase> cases)
    {
        for (const ExpressionCase &c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(value(c.expression).toStdString(), std::string(c.expected));
        }
    }

    static bool isInteger(const Variant &v)
    {
        switch (v.type()) {
        case VarType::Byte:
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Int64:
            return true;
        default:
            return false;
        }
    }
};
