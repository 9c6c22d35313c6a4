#include "platform/server/SqlParser.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDateTime.h"
#include "platform/server/SqlLexer.h"
#include "platform/server/SqlRowAssignments.h"

#include <QSet>

namespace server::sql {

namespace {

const QSet<QString> &reservedWords()
{
    static const QSet<QString> words = [] {
        const char *const list[] = {
            "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "BACKUP", "BEGIN", "BETWEEN", "BREAK",
            "BY", "CASCADE", "CASE", "CHECK", "CLUSTERED", "COLLATE", "COLUMN", "COMMIT",
            "CONSTRAINT", "CONTINUE", "CONVERT", "CREATE", "CROSS", "CURRENT", "DATABASE",
            "DEALLOCATE", "DECLARE", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "END",
            "ESCAPE", "EXCEPT", "EXEC", "EXECUTE", "EXISTS", "FOREIGN", "FROM", "FULL", "FUNCTION",
            "GOTO", "GROUP", "HAVING", "IDENTITY", "IF", "IN", "INDEX", "INNER", "INSERT",
            "INTERSECT", "INTO", "IS", "JOIN", "KEY", "LEFT", "LIKE", "NONCLUSTERED", "NOT", "NULL",
            "OF", "ON", "OPTION", "OR", "ORDER", "OUTER", "PERCENT", "PRIMARY", "PRINT",
            "PROCEDURE", "PROC", "REFERENCES", "RESTORE", "RETURN", "RIGHT", "ROLLBACK", "SAVE",
            "SELECT", "SET", "TABLE", "THEN", "TO", "TOP", "TRAN", "TRANSACTION", "UNION", "UNIQUE",
            "UPDATE", "USE", "VALUES", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "CAST"};
        QSet<QString> s;
        for (const char *w : list)
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words;
}

const char *const kStatementWords[] = {
    "SELECT", "INSERT", "UPDATE", "DELETE", "DECLARE", "SET", "IF", "WHILE", "BEGIN", "COMMIT",
    "ROLLBACK", "SAVE", "USE", "CREATE", "DROP", "ALTER", "EXEC", "EXECUTE", "PRINT", "RETURN",
    "BREAK", "CONTINUE", "BACKUP", "RESTORE", "WITH", "GO", "TRUNCATE"};

// The full name of a date part written by any of its names; empty when it names none.
QString canonicalDatePart(const QString &word)
{
    dates::Part part;
    return dates::parsePart(word, &part) ? dates::partName(part) : QString();
}

bool isDatePartFunction(const QString &name)
{
    return name.compare(QLatin1String("DATEADD"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("DATEDIFF"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("DATEPART"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("DATENAME"), Qt::CaseInsensitive) == 0;
}

class Parser
{
public:
    explicit Parser(const QString &source) : m_source(source), m_t(tokenize(source)) {}
    Parser(const QString &source, std::vector<Token> tokens) : m_source(source), m_t(std::move(tokens))
    {
        completeTexts(source, m_t);
    }

    Batch batch()
    {
        Batch b;
        b.source = m_source;
        bool first = true;
        while (true) {
            while (op(";") || word("GO"))
                ;
            if (peek().kind == TokenKind::End)
                break;
            b.statements.push_back(statement(first));
            first = false;
        }
        return b;
    }

    ExprPtr wholeExpression()
    {
        auto e = expr();
        expectEnd();
        return e;
    }

    SelectPtr wholeSelect()
    {
        auto s = select();
        while (op(";"))
            ;
        expectEnd();
        return s;
    }

private:
    // Nesting (parentheses, subqueries, NOT/unary chains, IF/BEGIN blocks) is bounded, so that
    // no text can exhaust the stack: SQL Server's error 191.
    struct Nesting
    {
        explicit Nesting(Parser &p) : parser(p)
        {
            if (++parser.m_depth > kMaxDepth)
                throw ServerError(191, QStringLiteral("Some part of your SQL statement is nested too deeply. "
                                                      "Rewrite the query or break it up into smaller queries."));
        }
        ~Nesting() { --parser.m_depth; }
        Parser &parser;
    };

    // A chain of binary operators (a + b + c …) becomes a left-deep tree that everything after
    // the parser walks recursively, with deeper frames than a parenthesis costs: each operator
    // of a chain counts as two levels of nesting.
    struct ChainDepth
    {
        explicit ChainDepth(Parser &p) : parser(p) {}
        void grow()
        {
            added += 2;
            parser.m_depth += 2;
            if (parser.m_depth > kMaxDepth)
                throw ServerError(191, QStringLiteral("Some part of your SQL statement is nested too deeply. "
                                                      "Rewrite the query or break it up into smaller queries."));
        }
        ~ChainDepth() { parser.m_depth -= added; }
        Parser &parser;
        int added = 0;
    };
    static constexpr int kMaxDepth = 600;

    // ---- token helpers ----
    const Token &peek(int ahead = 0) const
    {
        const size_t i = std::min(m_i + size_t(ahead), m_t.size() - 1);
        return m_t[i];
    }
    const Token &next()
    {
        const Token &t = m_t[m_i];
        if (m_i + 1 < m_t.size())
            ++m_i;
        return t;
    }
    bool atWord(const char *w, int ahead = 0) const { return peek(ahead).isWord(w); }
    bool atOp(const char *o, int ahead = 0) const { return peek(ahead).isOp(o); }
    bool word(const char *w)
    {
        if (!atWord(w))
            return false;
        next();
        return true;
    }
    bool op(const char *o)
    {
        if (!atOp(o))
            return false;
        next();
        return true;
    }
    [[noreturn]] void fail(const Token &t) const
    {
        if (t.kind == TokenKind::End) {
            if (m_i > 0 && m_t.size() > 1) {
                const Token &last = m_t[m_t.size() - 2];
                if (last.kind == TokenKind::Identifier && isReservedWord(last.text))
                    throw errors::syntaxNearKeyword(last.text.toUpper());
                throw errors::syntaxNear(tokenText(last));
            }
            throw errors::syntaxNear(QString());
        }
        if (t.kind == TokenKind::Identifier && isReservedWord(t.text))
            throw errors::syntaxNearKeyword(t.text.toUpper());
        throw errors::syntaxNear(tokenText(t));
    }
    [[noreturn]] void fail() const { fail(peek()); }
    QString tokenText(const Token &t) const { return m_source.mid(t.pos, t.length); }
    void expectWord(const char *w)
    {
        if (!word(w))
            fail();
    }
    void expectOp(const char *o)
    {
        if (!op(o))
            fail();
    }
    void expectEnd()
    {
        if (peek().kind != TokenKind::End)
            fail();
    }
    bool atStatementStart() const
    {
        const Token &t = peek();
        if (t.kind != TokenKind::Identifier)
            return false;
        for (const char *w : kStatementWords)
            if (t.isWord(w))
                return true;
        return false;
    }
    // A plain identifier that is not a reserved word, or a quoted identifier.
    bool atName(int ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.kind == TokenKind::QuotedIdentifier
            || (t.kind == TokenKind::Identifier && !isReservedWord(t.text));
    }
    QString name()
    {
        if (!atName())
            fail();
        return next().text;
    }
    // a.b.c, a..c, [a].[b]: up to four parts; empty parts stay empty.
    QStringList nameParts()
    {
        QStringList parts;
        parts << name();
        while (atOp(".") && !atOp("*", 1)) {
            next();
            if (atOp(".")) {
                parts << QString();
                continue;
            }
            parts << name();
            if (parts.size() > 4)
                fail();
        }
        return parts;
    }
    int endOfPrevious() const
    {
        if (m_i == 0)
            return 0;
        const Token &t = m_t[m_i - 1];
        return t.pos + t.length;
    }
    void skipBalanced()
    {
        // at "(": skips to the matching ")"
        expectOp("(");
        int depth = 1;
        while (depth > 0) {
            const Token &t = next();
            if (t.kind == TokenKind::End)
                fail(t);
            if (t.isOp("("))
                ++depth;
            else if (t.isOp(")"))
                --depth;
        }
    }

    // ---- expressions ----
    ExprPtr expr()
    {
        Nesting n(*this);
        return orExpr();
    }

    ExprPtr binary(const QString &o, ExprPtr l, ExprPtr r, int pos)
    {
        auto e = Expr::make(ExprKind::Binary_, o, pos);
        e->args.push_back(std::move(l));
        e->args.push_back(std::move(r));
        return e;
    }

    ExprPtr orExpr()
    {
        auto l = andExpr();
        ChainDepth chain(*this);
        while (atWord("OR")) {
            const int pos = next().pos;
            chain.grow();
            l = binary(QStringLiteral("OR"), std::move(l), andExpr(), pos);
        }
        return l;
    }

    ExprPtr andExpr()
    {
        auto l = notExpr();
        ChainDepth chain(*this);
        while (atWord("AND")) {
            const int pos = next().pos;
            chain.grow();
            l = binary(QStringLiteral("AND"), std::move(l), notExpr(), pos);
        }
        return l;
    }

    ExprPtr notExpr()
    {
        Nesting n(*this);
        if (atWord("NOT")) {
            const int pos = next().pos;
            auto e = Expr::make(ExprKind::Unary, QStringLiteral("NOT"), pos);
            e->args.push_back(notExpr());
            return e;
        }
        return predicate();
    }

    ExprPtr predicate()
    {
        if (atWord("EXISTS")) {
            const int pos = next().pos;
            auto e = Expr::make(ExprKind::Exists, QString(), pos);
            expectOp("(");
            e->select = select();
            expectOp(")");
            return e;
        }
        auto l = additive();
        const Token &t = peek();
        static const char *const comparisons[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
        for (const char *c : comparisons) {
            if (t.isOp(c)) {
                const int pos = next().pos;
                QString o = QString::fromLatin1(c);
                if (o == QLatin1String("!="))
                    o = QStringLiteral("<>");
                else if (o == QLatin1String("!<"))
                    o = QStringLiteral(">=");
                else if (o == QLatin1String("!>"))
                    o = QStringLiteral("<=");
                if (atWord("ALL") || atWord("ANY") || atWord("SOME"))
                    fail();
                return binary(o, std::move(l), additive(), pos);
            }
        }
        if (atWord("IS")) {
            const int pos = next().pos;
            auto e = Expr::make(ExprKind::IsNull, QString(), pos);
            e->negated = word("NOT");
            expectWord("NULL");
            e->args.push_back(std::move(l));
            return e;
        }
        bool negated = false;
        if (atWord("NOT") && (atWord("LIKE", 1) || atWord("BETWEEN", 1) || atWord("IN", 1))) {
            next();
            negated = true;
        }
        if (atWord("LIKE")) {
            const int pos = next().pos;
            auto e = Expr::make(ExprKind::Like, QString(), pos);
            e->negated = negated;
            e->args.push_back(std::move(l));
            e->args.push_back(additive());
            if (word("ESCAPE"))
                e->args.push_back(additive());
            return e;
        }
        if (atWord("BETWEEN")) {
            const int pos = next().pos;
            auto e = Expr::make(ExprKind::Between, QString(), pos);
            e->negated = negated;
            e->args.push_back(std::move(l));
            e->args.push_back(additive());
            expectWord("AND");
            e->args.push_back(additive());
            return e;
        }
        if (atWord("IN")) {
            const int pos = next().pos;
            expectOp("(");
            if (atWord("SELECT") || atWord("WITH")) {
                auto e = Expr::make(ExprKind::InSelect, QString(), pos);
                e->negated = negated;
                e->args.push_back(std::move(l));
                e->select = select();
                expectOp(")");
                return e;
            }
            auto e = Expr::make(ExprKind::InList, QString(), pos);
            e->negated = negated;
            e->args.push_back(std::move(l));
            do {
                e->args.push_back(expr());
            } while (op(","));
            expectOp(")");
            return e;
        }
        if (negated)
            fail();
        return l;
    }

    ExprPtr additive()
    {
        auto l = multiplicative();
        ChainDepth chain(*this);
        while (true) {
            const Token &t = peek();
            if (t.isOp("+") || t.isOp("-") || t.isOp("&") || t.isOp("|") || t.isOp("^")) {
                const Token &o = next();
                chain.grow();
                l = binary(o.text, std::move(l), multiplicative(), o.pos);
            } else {
                return l;
            }
        }
    }

    ExprPtr multiplicative()
    {
        auto l = unary();
        ChainDepth chain(*this);
        while (true) {
            const Token &t = peek();
            if (t.isOp("*") || t.isOp("/") || t.isOp("%")) {
                const Token &o = next();
                chain.grow();
                l = binary(o.text, std::move(l), unary(), o.pos);
            } else {
                return l;
            }
        }
    }

    ExprPtr unary()
    {
        Nesting n(*this);
        const Token &t = peek();
        if (t.isOp("-") || t.isOp("+") || t.isOp("~")) {
            const Token &o = next();
            // A negative number literal stays one literal.
            if (o.text == QLatin1String("-") && peek().kind == TokenKind::Number) {
                const Token &n = next();
                auto e = Expr::make(ExprKind::Number, QStringLiteral("-") + n.text, o.pos);
                return postfix(std::move(e));
            }
            auto e = Expr::make(ExprKind::Unary, o.text, o.pos);
            e->args.push_back(unary());
            return e;
        }
        return postfix(primary());
    }

    ExprPtr postfix(ExprPtr e)
    {
        while (atWord("COLLATE")) {
            const int pos = next().pos;
            auto c = Expr::make(ExprKind::Collate, name(), pos);
            c->args.push_back(std::move(e));
            e = std::move(c);
        }
        return e;
    }

    ExprPtr primary()
    {
        const Token &t = peek();
        switch (t.kind) {
        case TokenKind::Number: {
            next();
            auto e = Expr::make(ExprKind::Number, t.text, t.pos);
            e->literalPos = t.pos;
            return e;
        }
        case TokenKind::String: {
            next();
            auto e = Expr::make(ExprKind::String, t.text, t.pos);
            e->literalPos = t.pos;
            e->national = t.national;
            return e;
        }
        case TokenKind::Binary:
            next();
            return Expr::make(ExprKind::Binary, t.text, t.pos);
        case TokenKind::Variable:
            next();
            return Expr::make(ExprKind::Variable, t.text, t.pos);
        case TokenKind::GlobalVariable:
            next();
            return Expr::make(ExprKind::Global, t.text.toUpper(), t.pos);
        case TokenKind::Parameter:
            next();
            return Expr::make(ExprKind::Parameter, t.text, t.pos);
        case TokenKind::Operator:
            if (t.isOp("(")) {
                next();
                if (atWord("SELECT") || atWord("WITH")) {
                    auto e = Expr::make(ExprKind::Subquery, QString(), t.pos);
                    e->select = select();
                    expectOp(")");
                    return e;
                }
                auto e = expr();
                expectOp(")");
                e->parenthesized = true;
                return e;
            }
            fail();
        case TokenKind::QuotedIdentifier:
        case TokenKind::Identifier:
            return identifierExpr();
        case TokenKind::End:
            fail();
        }
        fail();
    }

    ExprPtr identifierExpr()
    {
        const Token &t = peek();
        if (t.kind == TokenKind::Identifier) {
            if (t.isWord("NULL")) {
                next();
                return Expr::make(ExprKind::Null, QString(), t.pos);
            }
            if (t.isWord("CASE"))
                return caseExpr();
            if (t.isWord("CAST") && atOp("(", 1))
                return castExpr();
            if (t.isWord("CONVERT") && atOp("(", 1))
                return convertExpr();
            if (t.isWord("CURRENT_TIMESTAMP")) {
                next();
                return Expr::make(ExprKind::Function, QStringLiteral("GETDATE"), t.pos);
            }
            // LEFT and RIGHT are keywords and functions.
            if ((t.isWord("LEFT") || t.isWord("RIGHT")) && atOp("(", 1)) {
                next();
                return functionCall(t.text, QStringList(), t.pos);
            }
            if (isReservedWord(t.text))
                fail();
        }
        const int pos = t.pos;
        QStringList parts = nameParts();
        if (atOp(".") && atOp("*", 1)) {
            next();
            next();
            auto e = Expr::make(ExprKind::Star, QString(), pos);
            e->qualifier = parts;
            return e;
        }
        if (atOp("(")) {
            const QString fname = parts.takeLast();
            return functionCall(fname, parts, pos);
        }
        auto e = Expr::make(ExprKind::Column, parts.takeLast(), pos);
        e->qualifier = parts;
        return e;
    }

    ExprPtr functionCall(const QString &fname, const QStringList &qualifier, int pos)
    {
        expectOp("(");
        auto e = Expr::make(ExprKind::Function, fname, pos);
        e->qualifier = qualifier;
        if (op(")"))
            return e;
        if (qualifier.isEmpty() && isDatePartFunction(fname)) {
            const Token &p = peek();
            QString part;
            if (p.kind != TokenKind::Identifier && p.kind != TokenKind::QuotedIdentifier
                && p.kind != TokenKind::String)
                fail(p);
            part = canonicalDatePart(p.text);
            if (part.isEmpty())
                throw errors::unknownDatePart(p.text, fname.toLower());
            next();
            e->args.push_back(Expr::make(ExprKind::DatePart, part, p.pos));
            if (op(")"))
                return e;
            expectOp(",");
        }
        if (atOp("*")) {
            next();
            e->star = true;
            expectOp(")");
            return e;
        }
        if (word("DISTINCT"))
            e->distinct = true;
        else
            word("ALL");
        do {
            // A server function of the database takes `default` for an argument it has a
            // default for: the function sees NULL.
            if (!qualifier.isEmpty() && atWord("DEFAULT") && (atOp(",", 1) || atOp(")", 1)))
                e->args.push_back(Expr::make(ExprKind::Null, QString(), next().pos));
            else
                e->args.push_back(expr());
        } while (op(","));
        expectOp(")");
        if (atWord("OVER"))
            fail();
        return e;
    }

    ExprPtr caseExpr()
    {
        const int pos = next().pos;
        auto e = Expr::make(ExprKind::Case, QString(), pos);
        if (!atWord("WHEN")) {
            e->hasOperand = true;
            e->args.push_back(expr());
        }
        if (!atWord("WHEN"))
            fail();
        while (word("WHEN")) {
            e->args.push_back(expr());
            expectWord("THEN");
            e->args.push_back(expr());
        }
        if (word("ELSE")) {
            e->hasElse = true;
            e->args.push_back(expr());
        }
        expectWord("END");
        return e;
    }

    ExprPtr castExpr()
    {
        const int pos = next().pos;
        expectOp("(");
        auto e = Expr::make(ExprKind::Cast, QString(), pos);
        e->args.push_back(expr());
        expectWord("AS");
        e->castType = typeName(kCastTextLength);
        expectOp(")");
        return e;
    }

    ExprPtr convertExpr()
    {
        const int pos = next().pos;
        expectOp("(");
        auto e = Expr::make(ExprKind::Convert, QString(), pos);
        e->castType = typeName(kCastTextLength);
        expectOp(",");
        e->args.push_back(expr());
        if (op(","))
            e->args.push_back(expr());
        expectOp(")");
        return e;
    }

    // Length of a text type written without one: 1 in declarations, 30 in CAST and CONVERT.
    static constexpr int kDeclaredTextLength = 1;
    static constexpr int kCastTextLength = 30;

    TypeName typeName(int defaultTextLength = kDeclaredTextLength)
    {
        TypeName ts;
        const Token &t = peek();
        if (t.kind != TokenKind::Identifier && t.kind != TokenKind::QuotedIdentifier)
            fail();
        next();
        ts.name = t.text.toLower();
        if (ts.name == QLatin1String("double") && atWord("PRECISION")) {
            next();
            ts.name = QStringLiteral("double precision");
        }
        if (ts.name == QLatin1String("dbo") && atOp(".")) {
            next();
            return typeName(defaultTextLength);
        }
        ts.type = sqlTypeFromName(ts.name);
        if (ts.type == SqlType::Unknown) {
            if (ts.name == QLatin1String("sysname")) {
                ts.type = SqlType::NVarChar;
                ts.size = 128;
            } else if (ts.name == QLatin1String("character") || ts.name == QLatin1String("nationalcharacter")) {
                ts.type = SqlType::Char;
            } else if (ts.name == QLatin1String("dec")) {
                ts.type = SqlType::Decimal;
            } else if (ts.name == QLatin1String("smalldatetime") || ts.name == QLatin1String("time")) {
                ts.type = SqlType::DateTime;
            } else if (defaultTextLength == kCastTextLength) {
                throw ServerError(243, QStringLiteral("Type %1 is not a defined system type.").arg(t.text));
            } else {
                throw errors::unknownDataType(1, t.text);
            }
        }
        if (atOp("(")) {
            next();
            if (atWord("MAX")) {
                next();
                ts.size = -1;
            } else {
                const Token &n = next();
                if (n.kind != TokenKind::Number)
                    fail(n);
                const int v = n.text.toInt();
                if (ts.type == SqlType::Decimal || ts.type == SqlType::Numeric) {
                    ts.precision = v;
                    if (op(",")) {
                        const Token &s = next();
                        if (s.kind != TokenKind::Number)
                            fail(s);
                        ts.scale = s.text.toInt();
                    }
                } else if (ts.type == SqlType::Float || ts.type == SqlType::Real) {
                    ts.precision = v;
                } else {
                    ts.size = v;
                }
            }
            expectOp(")");
        }
        switch (ts.type) {
        case SqlType::Char: case SqlType::NChar: case SqlType::VarChar: case SqlType::NVarChar:
        case SqlType::VarBinary:
            if (ts.size == 0)
                ts.size = defaultTextLength;
            if (ts.size > 8000 || ts.size < -1)
                throw ServerError(131, QStringLiteral("The size (%1) given to the type '%2' exceeds the maximum allowed for any data type (8000).")
                                           .arg(ts.size).arg(ts.name));
            break;
        case SqlType::Decimal: case SqlType::Numeric:
            if (ts.precision == 0)
                ts.precision = 18;
            if (ts.precision > 38 || ts.scale > ts.precision || ts.scale < 0)
                throw ServerError(2750, QStringLiteral("Column or parameter #1: Specified column precision %1 is greater than the maximum precision of 38.")
                                            .arg(ts.precision));
            break;
        case SqlType::Money:
            ts.precision = 19;
            ts.scale = 4;
            break;
        default:
            break;
        }
        return ts;
    }

    // ---- SELECT ----
    std::vector<CommonTable> withClause()
    {
        std::vector<CommonTable> ctes;
        expectWord("WITH");
        do {
            CommonTable c;
            c.name = name();
            if (atOp("(")) {
                next();
                do {
                    c.columns << name();
                } while (op(","));
                expectOp(")");
            }
            expectWord("AS");
            expectOp("(");
            c.select = select();
            expectOp(")");
            ctes.push_back(std::move(c));
        } while (op(","));
        return ctes;
    }

    SelectPtr select()
    {
        Nesting n(*this);
        std::vector<CommonTable> ctes;
        if (atWord("WITH"))
            ctes = withClause();
        auto s = selectBody();
        s->with = std::move(ctes);
        return s;
    }

    SelectPtr selectBody()
    {
        auto s = std::make_unique<Select>();
        s->cores.push_back(selectCoreOrParen());
        while (true) {
            if (word("UNION")) {
                s->setOps.push_back(word("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION"));
            } else if (word("EXCEPT")) {
                s->setOps.push_back(QStringLiteral("EXCEPT"));
            } else if (word("INTERSECT")) {
                s->setOps.push_back(QStringLiteral("INTERSECT"));
            } else {
                break;
            }
            s->cores.push_back(selectCoreOrParen());
        }
        if (atWord("ORDER")) {
            next();
            expectWord("BY");
            s->orderBy = orderList();
        }
        if (atWord("OPTION")) {
            next();
            skipBalanced();
        }
        return s;
    }

    std::vector<OrderItem> orderList()
    {
        std::vector<OrderItem> items;
        do {
            OrderItem o;
            o.expr = expr();
            if (word("DESC"))
                o.descending = true;
            else
                word("ASC");
            items.push_back(std::move(o));
        } while (op(","));
        return items;
    }

    SelectCore selectCoreOrParen()
    {
        Nesting n(*this);
        if (atOp("(")) {
            next();
            SelectCore c;
            c.nested = select();
            expectOp(")");
            return c;
        }
        return selectCore();
    }

    SelectCore selectCore()
    {
        SelectCore c;
        expectWord("SELECT");
        if (word("DISTINCT"))
            c.distinct = true;
        else
            word("ALL");
        if (word("TOP")) {
            if (atOp("(")) {
                next();
                c.top = expr();
                expectOp(")");
            } else {
                const Token &n = peek();
                if (n.kind != TokenKind::Number && n.kind != TokenKind::Variable
                    && n.kind != TokenKind::Parameter)
                    fail();
                c.top = primary();
            }
            if (word("PERCENT"))
                c.topPercent = true;
            if (atWord("WITH") && atWord("TIES", 1))
                fail(peek(1));
        }
        do {
            c.items.push_back(selectItem());
        } while (op(","));
        if (word("INTO"))
            c.into = nameParts();
        if (word("FROM"))
            c.from = fromList();
        if (word("WHERE"))
            c.where = expr();
        if (atWord("GROUP")) {
            next();
            expectWord("BY");
            do {
                c.groupBy.push_back(expr());
            } while (op(","));
        }
        if (word("HAVING"))
            c.having = expr();
        return c;
    }

    SelectItem selectItem()
    {
        SelectItem item;
        const Token &t = peek();
        if (t.isOp("*")) {
            next();
            item.expr = Expr::make(ExprKind::Star, QString(), t.pos);
            return item;
        }
        if (t.kind == TokenKind::Variable && peek(1).kind == TokenKind::Operator
            && (peek(1).text == QLatin1String("=") || peek(1).text == QLatin1String("+="))) {
            next();
            const Token &o = next();
            item.assignTo = t.text;
            item.expr = expr();
            if (o.text == QLatin1String("+=")) {
                auto v = Expr::make(ExprKind::Variable, t.text, t.pos);
                item.expr = binary(QStringLiteral("+"), std::move(v), std::move(item.expr), o.pos);
            }
            return item;
        }
        // alias = expr
        if ((atName() || t.kind == TokenKind::String) && atOp("=", 1)) {
            next();
            next();
            item.alias = t.text;
            item.expr = expr();
            return item;
        }
        item.expr = expr();
        if (word("AS")) {
            const Token &a = peek();
            if (a.kind == TokenKind::String || a.kind == TokenKind::QuotedIdentifier
                || a.kind == TokenKind::Identifier) {
                next();
                item.alias = a.text;
            } else {
                fail();
            }
        } else if ((atName() && !atWord("GO")) || peek().kind == TokenKind::String) {
            item.alias = next().text;
        }
        return item;
    }

    std::vector<TableRefPtr> fromList()
    {
        std::vector<TableRefPtr> list;
        do {
            list.push_back(tableSource());
        } while (op(","));
        return list;
    }

    TableRefPtr tableSource()
    {
        Nesting n(*this);
        return joinsAfter(tablePrimary());
    }

    // The joins that follow `left`. The right operand of a join may itself be joined before
    // its ON comes ("A LEFT JOIN B LEFT JOIN C ON c… ON b…" is A LEFT JOIN (B LEFT JOIN C
    // ON c…) ON b…): each ON closes the innermost join still open.
    TableRefPtr joinsAfter(TableRefPtr left)
    {
        Nesting n(*this);
        while (true) {
            QString type;
            const int pos = peek().pos;
            if (word("JOIN")) {
                type = QStringLiteral("INNER");
            } else if (atWord("INNER") && atWord("JOIN", 1)) {
                next();
                next();
                type = QStringLiteral("INNER");
            } else if (atWord("LEFT") || atWord("RIGHT") || atWord("FULL")) {
                type = next().text.toUpper();
                word("OUTER");
                expectWord("JOIN");
            } else if (atWord("CROSS")) {
                next();
                if (atWord("APPLY"))
                    fail();
                expectWord("JOIN");
                type = QStringLiteral("CROSS");
            } else {
                return left;
            }
            auto j = std::make_unique<TableRef>();
            j->kind = TableKind::Join;
            j->pos = pos;
            j->joinType = type;
            j->left = std::move(left);
            j->right = tablePrimary();
            if (type != QLatin1String("CROSS")) {
                if (!atWord("ON"))
                    j->right = joinsAfter(std::move(j->right));
                expectWord("ON");
                j->on = expr();
            }
            left = std::move(j);
        }
    }

    // At "(": skips the hint list to its matching ")", noting on `t` the hints that lock
    // what the read reads until the transaction ends.
    void hintList(TableRef &t)
    {
        static const char *const locking[] = {"UPDLOCK", "HOLDLOCK", "XLOCK", "SERIALIZABLE",
                                              "REPEATABLEREAD", "TABLOCKX"};
        expectOp("(");
        int depth = 1;
        while (depth > 0) {
            const Token &tok = next();
            if (tok.kind == TokenKind::End)
                fail(tok);
            if (tok.isOp("("))
                ++depth;
            else if (tok.isOp(")"))
                --depth;
            else if (tok.kind == TokenKind::Identifier && depth == 1)
                for (const char *h : locking)
                    if (tok.text.compare(QLatin1String(h), Qt::CaseInsensitive) == 0)
                        t.lockRead = true;
        }
    }

    void tableHints(TableRef &t)
    {
        // WITH (NOLOCK, …) or the older (NOLOCK)
        if (atWord("WITH") && atOp("(", 1)) {
            next();
            hintList(t);
        } else if (atOp("(") && peek(1).kind == TokenKind::Identifier) {
            static const char *const hints[] = {"NOLOCK", "READUNCOMMITTED", "UPDLOCK", "ROWLOCK",
                                                "HOLDLOCK", "INDEX", "TABLOCK", "TABLOCKX",
                                                "PAGLOCK", "READPAST", "XLOCK", "SERIALIZABLE",
                                                "READCOMMITTED", "REPEATABLEREAD", "NOWAIT"};
            for (const char *h : hints) {
                if (atWord(h, 1)) {
                    hintList(t);
                    return;
                }
            }
        }
    }

    QString optionalAlias()
    {
        if (word("AS"))
            return name();
        if (atName() && !atWord("WITH") && !atWord("GO"))
            return next().text;
        return QString();
    }

    TableRefPtr derivedTable(TableRefPtr t)
    {
        // at the first token inside "(": the subquery of a derived table
        t->select = select();
        expectOp(")");
        t->kind = TableKind::Derived;
        t->alias = optionalAlias();
        if (t->alias.isEmpty())
            fail();
        if (atOp("(")) {
            next();
            do {
                t->columnAliases << name();
            } while (op(","));
            expectOp(")");
        }
        return t;
    }

    TableRefPtr tablePrimary()
    {
        auto t = std::make_unique<TableRef>();
        t->pos = peek().pos;
        if (atOp("(")) {
            const size_t save = m_i;
            next();
            if (atWord("SELECT") || atWord("WITH"))
                return derivedTable(std::move(t));
            if (atOp("(")) {
                // "((SELECT …) UNION (…)) x" or a parenthesized join
                try {
                    return derivedTable(std::move(t));
                } catch (const ServerError &) {
                    m_i = save + 1;
                    t = std::make_unique<TableRef>();
                }
            }
            auto inner = tableSource();
            expectOp(")");
            return inner;
        }
        t->kind = TableKind::Named;
        t->name = nameParts();
        tableHints(*t);
        if (atOp("(")) {
            // a table-valued function: "fn(a, b)"
            next();
            t->kind = TableKind::Function;
            if (!op(")")) {
                do {
                    t->args.push_back(expr());
                } while (op(","));
                expectOp(")");
            }
        }
        t->alias = optionalAlias();
        tableHints(*t);
        return t;
    }

    // ---- statements ----
    StmtPtr statement(bool firstOfBatch)
    {
        Nesting n(*this);
        const Token &t = peek();
        const int start = t.pos;
        StmtPtr s = statementBody(firstOfBatch);
        s->pos = start;
        s->endPos = endOfPrevious();
        return s;
    }

    StmtPtr statementBody(bool firstOfBatch)
    {
        const Token &t = peek();
        if (t.kind != TokenKind::Identifier) {
            if (t.kind == TokenKind::QuotedIdentifier && firstOfBatch)
                return execBody();
            if (t.isOp("(") )
                return selectStatement();
            fail();
        }
        if (t.isWord("SELECT") || t.isWord("WITH"))
            return withStatement();
        if (t.isWord("INSERT"))
            return insertStatement({});
        if (t.isWord("UPDATE"))
            return updateStatement({});
        if (t.isWord("DELETE"))
            return deleteStatement({});
        if (t.isWord("DECLARE"))
            return declareStatement();
        if (t.isWord("SET"))
            return setStatement();
        if (t.isWord("IF"))
            return ifStatement();
        if (t.isWord("WHILE"))
            return whileStatement();
        if (t.isWord("BEGIN"))
            return beginStatement();
        if (t.isWord("COMMIT") || t.isWord("ROLLBACK") || t.isWord("SAVE"))
            return transactionStatement();
        if (t.isWord("USE")) {
            next();
            auto s = std::make_unique<NameStmt>(StmtKind::Use);
            s->name = name();
            return s;
        }
        if ((t.isWord("CREATE") || t.isWord("ALTER")) && atWord("VIEW", 1))
            return viewStatement(firstOfBatch);
        if (t.isWord("CREATE"))
            return createStatement();
        if (t.isWord("DROP"))
            return dropStatement();
        if (t.isWord("ALTER"))
            return alterStatement();
        if (t.isWord("TRUNCATE")) {
            next();
            expectWord("TABLE");
            auto s = std::make_unique<TruncateTableStmt>();
            s->table = nameParts();
            return s;
        }
        if (t.isWord("EXEC") || t.isWord("EXECUTE")) {
            next();
            return execBody();
        }
        if (t.isWord("PRINT")) {
            next();
            expr();
            return std::make_unique<NameStmt>(StmtKind::NoOp);
        }
        if (t.isWord("RETURN")) {
            next();
            if (!atStatementStart() && peek().kind != TokenKind::End && !atOp(";")
                && !atWord("END") && !atWord("ELSE"))
                expr();
            return std::make_unique<Stmt>(StmtKind::Return);
        }
        if (t.isWord("BREAK")) {
            next();
            return std::make_unique<Stmt>(StmtKind::Break);
        }
        if (t.isWord("CONTINUE")) {
            next();
            return std::make_unique<Stmt>(StmtKind::Continue);
        }
        if (t.isWord("BACKUP"))
            return backupStatement();
        if (t.isWord("RESTORE"))
            return restoreStatement();
        if (firstOfBatch && !isReservedWord(t.text))
            return execBody();
        fail();
    }

    StmtPtr selectStatement()
    {
        auto s = std::make_unique<SelectStmt>();
        s->select = select();
        planRowAssignments(*s);
        return s;
    }

    StmtPtr withStatement()
    {
        std::vector<CommonTable> ctes;
        if (atWord("WITH"))
            ctes = withClause();
        if (atWord("INSERT"))
            return insertStatement(std::move(ctes));
        if (atWord("UPDATE"))
            return updateStatement(std::move(ctes));
        if (atWord("DELETE"))
            return deleteStatement(std::move(ctes));
        auto s = std::make_unique<SelectStmt>();
        s->select = selectBody();
        s->select->with = std::move(ctes);
        planRowAssignments(*s);
        return s;
    }

    TableRefPtr targetTable()
    {
        auto t = std::make_unique<TableRef>();
        t->pos = peek().pos;
        t->name = nameParts();
        tableHints(*t);
        return t;
    }

    StmtPtr insertStatement(std::vector<CommonTable> ctes)
    {
        expectWord("INSERT");
        auto s = std::make_unique<InsertStmt>();
        s->with = std::move(ctes);
        word("INTO");
        s->target = targetTable();
        if (atOp("(") && !atWord("SELECT", 1) && !atWord("WITH", 1)) {
            next();
            do {
                s->columns << nameParts().last();
            } while (op(","));
            expectOp(")");
        }
        if (word("VALUES")) {
            do {
                expectOp("(");
                std::vector<ExprPtr> row;
                do {
                    if (atWord("DEFAULT"))
                        fail();
                    row.push_back(expr());
                } while (op(","));
                expectOp(")");
                s->rows.push_back(std::move(row));
            } while (op(","));
        } else if (atWord("DEFAULT")) {
            next();
            expectWord("VALUES");
            s->defaultValues = true;
        } else if (atWord("SELECT") || atWord("WITH") || atOp("(")) {
            s->select = select();
        } else {
            fail();
        }
        return s;
    }

    StmtPtr updateStatement(std::vector<CommonTable> ctes)
    {
        expectWord("UPDATE");
        auto s = std::make_unique<UpdateStmt>();
        s->with = std::move(ctes);
        if (atWord("TOP"))
            fail();
        s->target = targetTable();
        expectWord("SET");
        do {
            SetClause c;
            const Token &t = peek();
            if (t.kind == TokenKind::Variable) {
                next();
                c.variable = t.text;
                expectOp("=");
                if (atName() && atOp("=", 1)) {
                    c.column = next().text;
                    next();
                }
            } else {
                c.column = nameParts().last();
            }
            const Token &o = peek();
            if (o.isOp("=")) {
                next();
                c.value = expr();
            } else if (o.isOp("+=") || o.isOp("-=") || o.isOp("*=") || o.isOp("/=")) {
                next();
                auto col = Expr::make(ExprKind::Column, c.column, o.pos);
                c.value = binary(o.text.left(1), std::move(col), expr(), o.pos);
            } else if (c.variable.isEmpty() || !c.column.isEmpty()) {
                fail();
            } else {
                c.value = expr();
            }
            if (!c.variable.isEmpty() && !c.column.isEmpty())
                fail(t);
            s->sets.push_back(std::move(c));
        } while (op(","));
        if (word("FROM"))
            s->from = fromList();
        if (word("WHERE")) {
            if (atWord("CURRENT"))
                fail();
            s->where = expr();
        }
        if (atWord("OPTION")) {
            next();
            skipBalanced();
        }
        return s;
    }

    StmtPtr deleteStatement(std::vector<CommonTable> ctes)
    {
        expectWord("DELETE");
        auto s = std::make_unique<DeleteStmt>();
        s->with = std::move(ctes);
        if (atWord("TOP"))
            fail();
        word("FROM");
        s->target = targetTable();
        if (!s->target->alias.isEmpty())
            fail();
        if (word("FROM"))
            s->from = fromList();
        if (word("WHERE"))
            s->where = expr();
        if (atWord("OPTION")) {
            next();
            skipBalanced();
        }
        return s;
    }

    StmtPtr declareStatement()
    {
        expectWord("DECLARE");
        auto s = std::make_unique<DeclareStmt>();
        do {
            const Token &v = peek();
            if (v.kind != TokenKind::Variable)
                fail();
            next();
            VariableDecl d;
            d.name = v.text;
            word("AS");
            if (atWord("TABLE") || atWord("CURSOR"))
                fail();
            d.type = typeName();
            if (op("="))
                d.init = expr();
            s->variables.push_back(std::move(d));
        } while (op(","));
        return s;
    }

    StmtPtr setStatement()
    {
        expectWord("SET");
        const Token &t = peek();
        if (t.kind == TokenKind::Variable) {
            next();
            auto s = std::make_unique<SetVariableStmt>();
            s->name = t.text;
            const Token &o = next();
            if (!(o.isOp("=") || o.isOp("+=") || o.isOp("-=") || o.isOp("*=") || o.isOp("/=")))
                fail(o);
            s->op = o.text;
            s->value = expr();
            return s;
        }
        if (t.kind != TokenKind::Identifier)
            fail();
        auto s = std::make_unique<SetOptionStmt>();
        s->option = next().text.toUpper();
        if (s->option == QLatin1String("TRANSACTION")) {
            expectWord("ISOLATION");
            expectWord("LEVEL");
            QStringList words;
            while (peek().kind == TokenKind::Identifier && !atStatementStart() && words.size() < 2)
                words << next().text.toUpper();
            s->value = words.join(u' ');
            static const char *const levels[] = {"READ UNCOMMITTED", "READ COMMITTED",
                                                 "REPEATABLE READ", "SNAPSHOT", "SERIALIZABLE"};
            bool ok = false;
            for (const char *l : levels)
                ok = ok || s->value == QLatin1String(l);
            if (!ok)
                fail();
            return s;
        }
        if (s->option == QLatin1String("IDENTITY_INSERT")) {
            nameParts();
        } else {
            // More options may share one SET: SET ANSI_NULLS, QUOTED_IDENTIFIER ON
            while (op(",")) {
                if (peek().kind != TokenKind::Identifier)
                    fail();
                next();
            }
        }
        const Token &v = peek();
        if (v.kind == TokenKind::Identifier || v.kind == TokenKind::Number
            || v.kind == TokenKind::String || v.kind == TokenKind::Variable) {
            if (v.kind == TokenKind::Identifier && atStatementStart() && !v.isWord("SET"))
                fail();
            next();
            s->value = v.text.toUpper();
        } else if (v.isOp("-") && peek(1).kind == TokenKind::Number) {
            next();
            s->value = QStringLiteral("-") + next().text;
        } else {
            fail();
        }
        return s;
    }

    StmtPtr ifStatement()
    {
        expectWord("IF");
        auto s = std::make_unique<IfStmt>();
        s->condition = expr();
        s->then = nestedStatement();
        while (op(";"))
            ;
        if (word("ELSE"))
            s->otherwise = nestedStatement();
        return s;
    }

    StmtPtr whileStatement()
    {
        expectWord("WHILE");
        auto s = std::make_unique<WhileStmt>();
        s->condition = expr();
        s->body = nestedStatement();
        return s;
    }

    StmtPtr nestedStatement()
    {
        while (op(";"))
            ;
        if (peek().kind == TokenKind::End)
            fail();
        return statement(false);
    }

    StmtPtr beginStatement()
    {
        expectWord("BEGIN");
        if (atWord("TRAN") || atWord("TRANSACTION") || atWord("DISTRIBUTED")) {
            word("DISTRIBUTED");
            next();
            auto s = std::make_unique<NameStmt>(StmtKind::BeginTran);
            if (atName() && !atStatementStart())
                s->name = next().text;
            return s;
        }
        if (atWord("TRY") || atWord("CATCH"))
            fail();
        auto b = std::make_unique<BlockStmt>();
        while (true) {
            while (op(";"))
                ;
            if (word("END"))
                break;
            if (peek().kind == TokenKind::End)
                fail();
            b->statements.push_back(statement(false));
        }
        return b;
    }

    StmtPtr transactionStatement()
    {
        const Token &t = next();
        StmtKind k = StmtKind::CommitTran;
        if (t.isWord("ROLLBACK"))
            k = StmtKind::RollbackTran;
        else if (t.isWord("SAVE"))
            k = StmtKind::SaveTran;
        auto s = std::make_unique<NameStmt>(k);
        if (word("TRAN") || word("TRANSACTION") || word("WORK")) {
            if (atName() && !atStatementStart())
                s->name = next().text;
        } else if (k == StmtKind::SaveTran) {
            fail();
        }
        if (k == StmtKind::SaveTran && s->name.isEmpty())
            fail();
        return s;
    }

    // ---- DDL ----
    StmtPtr createStatement()
    {
        expectWord("CREATE");
        if (word("DATABASE")) {
            auto s = std::make_unique<NameStmt>(StmtKind::CreateDatabase);
            s->name = name();
            // File specifications are accepted and left to the server.
            while (atWord("ON") || atWord("LOG") || atWord("PRIMARY") || atOp(",") || atOp("(")) {
                if (atOp("("))
                    skipBalanced();
                else
                    next();
            }
            if (word("COLLATE"))
                s->collation = name();
            return s;
        }
        if (word("TABLE"))
            return createTable();
        bool unique = false;
        if (word("UNIQUE"))
            unique = true;
        if (!word("CLUSTERED"))
            word("NONCLUSTERED");
        if (word("INDEX")) {
            auto s = std::make_unique<CreateIndexStmt>();
            s->index.unique = unique;
            s->index.name = name();
            expectWord("ON");
            s->table = nameParts();
            s->index.columns = indexColumns();
            indexTail();
            return s;
        }
        if (atWord("PROCEDURE") || atWord("PROC") || atWord("FUNCTION") || atWord("TRIGGER")) {
            throw errors::general(QStringLiteral("CREATE %1 is not supported by this server.")
                                         .arg(peek().text.toUpper()));
        }
        fail();
    }

    // CREATE VIEW / ALTER VIEW name [(columns)] AS select: the whole batch, as in SQL Server.
    StmtPtr viewStatement(bool firstOfBatch)
    {
        const bool alter = word("ALTER");
        if (!alter)
            expectWord("CREATE");
        expectWord("VIEW");
        const QString verb = alter ? QStringLiteral("ALTER VIEW") : QStringLiteral("CREATE VIEW");
        if (!firstOfBatch)
            throw ServerError(111, QStringLiteral("'%1' must be the first statement in a query batch.")
                                       .arg(verb));
        auto s = std::make_unique<CreateViewStmt>(alter ? StmtKind::AlterView : StmtKind::CreateView);
        s->view = nameParts();
        if (s->view.size() > 2)
            throw ServerError(166, QStringLiteral("'CREATE/ALTER VIEW' does not allow specifying the "
                                                  "database name as a prefix to the object name."));
        if (op("(")) {
            do {
                s->columns << name();
            } while (op(","));
            expectOp(")");
        }
        expectWord("AS");
        const int from = peek().pos;
        s->select = select();
        s->definition = m_source.mid(from, endOfPrevious() - from);
        while (op(";"))
            ;
        expectEnd();
        return s;
    }

    QList<QPair<QString, bool>> indexColumns()
    {
        QList<QPair<QString, bool>> cols;
        expectOp("(");
        do {
            const QString c = name();
            bool desc = false;
            if (word("DESC"))
                desc = true;
            else
                word("ASC");
            cols.append({c, desc});
        } while (op(","));
        expectOp(")");
        return cols;
    }

    // What may follow the column list of CREATE INDEX or CREATE TABLE: INCLUDE columns, the
    // filegroups (ON, TEXTIMAGE_ON, FILESTREAM_ON: PRIMARY, [PRIMARY], "PRIMARY", a name)
    // and WITH (…) options, in any order; all accepted and ignored (one file holds it all).
    void indexTail()
    {
        if (word("INCLUDE"))
            skipBalanced();
        while (true) {
            if (atWord("WITH") && atOp("(", 1)) {
                next();
                skipBalanced();
            } else if (word("ON") || word("TEXTIMAGE_ON") || word("FILESTREAM_ON")) {
                if (!word("PRIMARY"))
                    name();
            } else {
                break;
            }
        }
    }

    // CHECK [NOT FOR REPLICATION] (condition) of `column` (empty: of the table). Unnamed
    // constraints get SQL Server's form of name: CK__<table>__<column>__<8 hex digits>, the
    // digits a hash of what declares it.
    CheckDef checkConstraint(const QString &constraintName, const QString &table, const QString &column,
                             int ordinal)
    {
        expectWord("CHECK");
        if (word("NOT")) {
            expectWord("FOR");
            expectWord("REPLICATION");
        }
        expectOp("(");
        const int from = peek().pos;
        expr();
        CheckDef check;
        check.expression = m_source.mid(from, endOfPrevious() - from);
        expectOp(")");
        check.column = column;
        check.name = constraintName;
        if (check.name.isEmpty()) {
            quint32 hash = 2166136261u;
            const QString key = table + u'\n' + column + u'\n' + check.expression + u'\n'
                + QString::number(ordinal);
            for (const QChar c : key) {
                hash ^= c.unicode();
                hash *= 16777619u;
            }
            check.name = QStringLiteral("CK__") + table.left(9) + QStringLiteral("__")
                + (column.isEmpty() ? QString() : column.left(5) + QStringLiteral("__"))
                + QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0')).toUpper();
        }
        return check;
    }

    void skipConstraintTail()
    {
        // FOREIGN KEY / REFERENCES: accepted, not enforced.
        if (word("FOREIGN")) {
            expectWord("KEY");
            if (atOp("("))
                skipBalanced();
        }
        expectWord("REFERENCES");
        nameParts();
        if (atOp("("))
            skipBalanced();
        while (atWord("ON") && (atWord("DELETE", 1) || atWord("UPDATE", 1))) {
            next();
            next();
            if (word("NO"))
                expectWord("ACTION");
            else if (word("SET")) {
                if (!word("NULL"))
                    expectWord("DEFAULT");
            } else
                expectWord("CASCADE");
        }
        word("NOT");
        word("FOR");
        word("REPLICATION");
    }

    // PRIMARY KEY / UNIQUE of a table (columns given) or of a column (`column` given).
    IndexDef keyConstraint(const QString &constraintName, const QString &table, const QString &column)
    {
        IndexDef idx;
        if (word("PRIMARY")) {
            expectWord("KEY");
            idx.primaryKey = true;
            idx.unique = true;
        } else {
            expectWord("UNIQUE");
            idx.unique = true;
        }
        if (!word("CLUSTERED"))
            word("NONCLUSTERED");
        if (column.isEmpty())
            idx.columns = indexColumns();
        else
            idx.columns.append({column, false});
        if (atWord("WITH") && atOp("(", 1)) {
            next();
            skipBalanced();
        }
        if (atWord("ON") && !atWord("DELETE", 1) && !atWord("UPDATE", 1)) {
            next();
            if (!word("PRIMARY"))
                name();
        }
        idx.name = constraintName;
        if (idx.name.isEmpty()) {
            idx.name = (idx.primaryKey ? QStringLiteral("PK_") : QStringLiteral("UQ_")) + table;
            if (!idx.primaryKey)
                for (const auto &c : idx.columns)
                    idx.name += u'_' + c.first;
        }
        return idx;
    }

    ColumnDef columnDefinition(const QString &table, QList<IndexDef> *constraints, QList<CheckDef> *checks)
    {
        ColumnDef c;
        c.name = name();
        if (atWord("AS"))
            throw errors::general(QStringLiteral("Computed columns are not supported by this server."));
        const TypeName ts = typeName();
        c.type = ts.type;
        c.size = ts.size;
        c.precision = ts.precision;
        c.scale = ts.scale;
        switch (c.type) {
        case SqlType::Bit: c.size = 1; break;
        case SqlType::TinyInt: c.size = 1; break;
        case SqlType::SmallInt: c.size = 2; break;
        case SqlType::Int: c.size = 4; break;
        case SqlType::BigInt: c.size = 8; break;
        case SqlType::Float: c.size = 8; break;
        case SqlType::Real: c.size = 4; break;
        case SqlType::Money: c.size = 8; break;
        case SqlType::DateTime: c.size = 8; break;
        case SqlType::Date: c.size = 3; break;
        case SqlType::Decimal: case SqlType::Numeric:
            c.size = c.precision <= 9 ? 5 : c.precision <= 19 ? 9 : c.precision <= 28 ? 13 : 17;
            break;
        case SqlType::Text: case SqlType::NText: case SqlType::Image:
            c.size = 16;
            break;
        case SqlType::UniqueIdentifier: c.size = 16; break;
        default: break;
        }
        while (true) {
            QString constraintName;
            if (word("CONSTRAINT"))
                constraintName = name();
            if (word("IDENTITY")) {
                c.identity = true;
                if (op("(")) {
                    const Token seedToken = peek();
                    const ExprPtr seed = expr();
                    expectOp(",");
                    const Token incrementToken = peek();
                    const ExprPtr inc = expr();
                    expectOp(")");
                    if (seed->kind != ExprKind::Number)
                        fail(seedToken);
                    if (inc->kind != ExprKind::Number)
                        fail(incrementToken);
                    // Whole numbers only (2752, 2753); their range is the column type's
                    // (CatalogRules).
                    bool seedOk = false;
                    bool incrementOk = false;
                    c.identitySeed = seed->text.toLongLong(&seedOk);
                    c.identityIncrement = inc->text.toLongLong(&incrementOk);
                    if (!seedOk)
                        throw errors::identitySeed(c.name);
                    if (!incrementOk)
                        throw errors::identityIncrement(c.name);
                }
                c.nullable = c.nullWritten;
            } else if (atWord("NOT") && atWord("NULL", 1)) {
                next();
                next();
                c.nullable = false;
            } else if (word("NULL")) {
                c.nullable = true;
                c.nullWritten = true;
            } else if (atWord("DEFAULT")) {
                next();
                const int from = peek().pos;
                expr();
                c.defaultSql = m_source.mid(from, endOfPrevious() - from);
            } else if (atWord("PRIMARY") || atWord("UNIQUE")) {
                IndexDef idx = keyConstraint(constraintName, table, c.name);
                if (idx.primaryKey)
                    c.nullable = false;
                constraints->append(idx);
            } else if (atWord("CHECK")) {
                checks->append(checkConstraint(constraintName, table, c.name, int(checks->size())));
            } else if (atWord("REFERENCES") || atWord("FOREIGN")) {
                skipConstraintTail();
            } else if (word("COLLATE")) {
                c.collation = name();
            } else if (word("ROWGUIDCOL")) {
            } else {
                if (!constraintName.isEmpty())
                    fail();
                break;
            }
        }
        return c;
    }

    StmtPtr createTable()
    {
        auto s = std::make_unique<CreateTableStmt>();
        s->table = nameParts();
        s->def.name = s->table.last();
        expectOp("(");
        QList<IndexDef> constraints;
        do {
            if (atOp(")"))
                break; // a trailing comma, as SQL Server accepts
            if (atWord("CONSTRAINT") || atWord("PRIMARY") || atWord("UNIQUE") || atWord("FOREIGN")
                || atWord("CHECK")) {
                QString constraintName;
                if (word("CONSTRAINT"))
                    constraintName = name();
                if (atWord("PRIMARY") || atWord("UNIQUE"))
                    constraints.append(keyConstraint(constraintName, s->def.name, QString()));
                else if (atWord("CHECK"))
                    s->def.checks.append(checkConstraint(constraintName, s->def.name, QString(),
                                                         int(s->def.checks.size())));
                else
                    skipConstraintTail();
            } else {
                s->def.columns.append(columnDefinition(s->def.name, &constraints, &s->def.checks));
            }
        } while (op(","));
        expectOp(")");
        indexTail();
        for (auto &idx : constraints) {
            if (idx.primaryKey) {
                for (const auto &k : idx.columns)
                    for (auto &c : s->def.columns)
                        if (c.name.compare(k.first, Qt::CaseInsensitive) == 0)
                            c.nullable = false;
            }
            s->def.indexes.append(idx);
        }
        return s;
    }

    StmtPtr dropStatement()
    {
        expectWord("DROP");
        if (word("TABLE")) {
            auto s = std::make_unique<DropStmt>(StmtKind::DropTable);
            if (atWord("IF") && atWord("EXISTS", 1)) {
                next();
                next();
                s->ifExists = true;
            }
            do {
                s->tables.push_back(nameParts());
            } while (op(","));
            return s;
        }
        if (word("INDEX")) {
            auto s = std::make_unique<DropStmt>(StmtKind::DropIndex);
            QStringList parts = nameParts();
            if (word("ON")) {
                if (parts.size() != 1)
                    fail();
                s->index = parts.first();
                s->tables.push_back(nameParts());
            } else {
                if (parts.size() < 2)
                    fail();
                s->index = parts.takeLast();
                s->tables.push_back(parts);
            }
            return s;
        }
        if (word("DATABASE")) {
            auto s = std::make_unique<NameStmt>(StmtKind::DropDatabase);
            do {
                s->names << name();
            } while (op(","));
            return s;
        }
        if (word("VIEW")) {
            auto s = std::make_unique<DropStmt>(StmtKind::DropView);
            if (atWord("IF") && atWord("EXISTS", 1)) {
                next();
                next();
                s->ifExists = true;
            }
            do {
                s->tables.push_back(nameParts());
            } while (op(","));
            return s;
        }
        if (atWord("PROCEDURE") || atWord("PROC") || atWord("FUNCTION"))
            throw errors::general(QStringLiteral("DROP %1 is not supported by this server.")
                                         .arg(peek().text.toUpper()));
        fail();
    }

    StmtPtr alterStatement()
    {
        expectWord("ALTER");
        if (word("DATABASE")) {
            const QString database = name();
            if (atWord("MODIFY") && atWord("FILE", 1)) {
                next();
                next();
                return modifyFile(database);
            }
            auto s = std::make_unique<NameStmt>(StmtKind::NoOp);
            s->name = database;
            if (word("SET")) {
                do {
                    if (peek().kind != TokenKind::Identifier)
                        fail();
                    next();
                    op("=");
                    if (peek().kind == TokenKind::Identifier && !atStatementStart())
                        next();
                    else if (peek().kind == TokenKind::Number)
                        next();
                } while (op(","));
                if (atWord("WITH")) {
                    next();
                    if (word("ROLLBACK")) {
                        if (!word("IMMEDIATE")) {
                            expectWord("AFTER");
                            next();
                            word("SECONDS");
                        }
                    } else {
                        expectWord("NO_WAIT");
                    }
                }
            } else if (word("MODIFY")) {
                expectWord("NAME");
                expectOp("=");
                name();
            } else if (word("COLLATE")) {
                name();
            } else {
                fail();
            }
            return s;
        }
        if (word("TABLE")) {
            auto s = std::make_unique<AlterTableAddStmt>();
            s->table = nameParts();
            if (!word("ADD"))
                fail();
            do {
                if (atWord("CONSTRAINT") || atWord("PRIMARY") || atWord("UNIQUE") || atWord("DEFAULT")) {
                    QString constraintName;
                    if (word("CONSTRAINT"))
                        constraintName = name();
                    if (atWord("DEFAULT"))
                        s->defaults.append(defaultConstraint(constraintName));
                    else
                        s->constraints.append(keyConstraint(constraintName, s->table.last(), QString()));
                } else {
                    s->columns.append(columnDefinition(s->table.last(), &s->constraints, &s->checks));
                }
            } while (op(","));
            return s;
        }
        fail();
    }

    // DEFAULT value FOR column [WITH VALUES] of ALTER TABLE … ADD.
    DefaultConstraint defaultConstraint(const QString &constraintName)
    {
        DefaultConstraint d;
        d.name = constraintName;
        expectWord("DEFAULT");
        const int from = peek().pos;
        expr();
        d.defaultSql = m_source.mid(from, endOfPrevious() - from);
        expectWord("FOR");
        d.column = name();
        if (atWord("WITH") && atWord("VALUES", 1)) {
            next();
            next();
        }
        return d;
    }

    // The file specification of ALTER DATABASE … MODIFY FILE: NAME first, then NEWNAME,
    // FILENAME, SIZE, MAXSIZE, FILEGROWTH or OFFLINE, each at most once.
    StmtPtr modifyFile(const QString &database)
    {
        auto s = std::make_unique<ModifyFileStmt>();
        s->database = database;
        expectOp("(");
        expectWord("NAME");
        expectOp("=");
        s->logicalName = fileNameValue();
        QStringList seen;
        while (op(",")) {
            const Token &o = peek();
            if (o.kind != TokenKind::Identifier)
                fail(o);
            const QString option = o.text.toUpper();
            if (seen.contains(option))
                fail(o);
            seen << option;
            next();
            if (option == QLatin1String("OFFLINE"))
                continue;
            expectOp("=");
            if (option == QLatin1String("NEWNAME")) {
                s->newName = fileNameValue();
                if (s->newName.trimmed().isEmpty())
                    throw errors::general(QStringLiteral("MODIFY FILE failed. The new logical file name "
                                                         "cannot be empty."));
            } else if (option == QLatin1String("FILENAME")) {
                const Token &f = next();
                if (f.kind != TokenKind::String)
                    fail(f);
                s->fileName = f.text;
            } else if (option == QLatin1String("SIZE") || option == QLatin1String("MAXSIZE")
                       || option == QLatin1String("FILEGROWTH")) {
                if (option == QLatin1String("MAXSIZE") && word("UNLIMITED"))
                    continue;
                const Token &n = next();
                if (n.kind != TokenKind::Number)
                    fail(n);
                if (!op("%") && !word("KB") && !word("MB") && !word("GB"))
                    word("TB");
            } else {
                fail(o);
            }
        }
        expectOp(")");
        if (s->logicalName.isEmpty())
            fail();
        return s;
    }

    // A logical file name: a name or a text literal.
    QString fileNameValue()
    {
        if (peek().kind == TokenKind::String)
            return next().text;
        return name();
    }

    StmtPtr execBody()
    {
        auto s = std::make_unique<ExecStmt>();
        if (atOp("(")) {
            next();
            s->dynamicSql = expr();
            expectOp(")");
            return s;
        }
        if (peek().kind == TokenKind::Variable && atOp("=", 1)) {
            next(); // EXEC @ret = proc: the return value is not kept
            next();
        }
        s->procedure = nameParts();
        if (peek().kind == TokenKind::End || atOp(";") || atStatementStart())
            return s;
        do {
            ExecArgument a;
            if (peek().kind == TokenKind::Variable && atOp("=", 1)) {
                a.name = next().text;
                next();
            }
            const Token &v = peek();
            if (v.kind == TokenKind::Identifier && !isReservedWord(v.text) && !atOp("(", 1)
                && !atOp(".", 1)) {
                // A bare word argument is a text (EXEC sp_dbcmptlevel EMP7, 80).
                next();
                a.value = Expr::make(ExprKind::String, v.text, v.pos);
            } else if (v.isWord("DEFAULT")) {
                next();
                a.value = Expr::make(ExprKind::Null, QString(), v.pos);
            } else {
                a.value = expr();
            }
            if (word("OUTPUT") || word("OUT"))
                a.output = true;
            s->args.push_back(std::move(a));
        } while (op(","));
        return s;
    }

    QString diskFile()
    {
        expectWord("DISK");
        expectOp("=");
        const Token &f = next();
        if (f.kind != TokenKind::String && f.kind != TokenKind::Variable && f.kind != TokenKind::Parameter)
            fail(f);
        return f.kind == TokenKind::Parameter ? QStringLiteral(":") + f.text : f.text;
    }

    void withOptions(NameStmt *s)
    {
        if (!word("WITH"))
            return;
        do {
            const Token &o = peek();
            if (o.kind != TokenKind::Identifier)
                fail();
            next();
            if (o.isWord("REPLACE")) {
                s->replace = true;
            } else if (o.isWord("MOVE")) {
                const Token &from = next();
                if (from.kind != TokenKind::String)
                    fail(from);
                expectWord("TO");
                const Token &to = next();
                if (to.kind != TokenKind::String)
                    fail(to);
                if (to.text.trimmed().isEmpty())
                    throw ServerError(5105, QStringLiteral("A file activation error occurred. The physical "
                                                           "file name '%1' may be incorrect. Diagnose and "
                                                           "correct additional errors, and retry the "
                                                           "operation.").arg(to.text));
            } else if (op("=")) {
                const Token &v = next();
                if (v.kind == TokenKind::End)
                    fail(v);
            }
        } while (op(","));
    }

    StmtPtr backupStatement()
    {
        expectWord("BACKUP");
        if (!word("DATABASE"))
            fail();
        auto s = std::make_unique<NameStmt>(StmtKind::Backup);
        s->name = name();
        expectWord("TO");
        s->file = diskFile();
        withOptions(s.get());
        return s;
    }

    StmtPtr restoreStatement()
    {
        expectWord("RESTORE");
        if (word("FILELISTONLY")) {
            auto s = std::make_unique<NameStmt>(StmtKind::RestoreFileList);
            expectWord("FROM");
            s->file = diskFile();
            withOptions(s.get());
            return s;
        }
        if (!word("DATABASE"))
            fail();
        auto s = std::make_unique<NameStmt>(StmtKind::Restore);
        s->name = name();
        expectWord("FROM");
        s->file = diskFile();
        withOptions(s.get());
        return s;
    }

    const QString &m_source;
    std::vector<Token> m_t;
    size_t m_i = 0;
    int m_depth = 0;
};

} // namespace

bool isReservedWord(const QString &word)
{
    return reservedWords().contains(word.toUpper());
}

Batch parseBatch(const QString &source)
{
    return Parser(source).batch();
}

Batch parseBatch(const QString &source, std::vector<Token> tokens)
{
    return Parser(source, std::move(tokens)).batch();
}

ExprPtr parseExpression(const QString &source)
{
    return Parser(source).wholeExpression();
}

SelectPtr parseSelect(const QString &source)
{
    return Parser(source).wholeSelect();
}

} // namespace server::sql
