#include "platform/server/SqlLexer.h"

#include "platform/server/ServerErrors.h"

namespace server::sql {

bool Token::isWord(const char *upperWord) const
{
    return kind == TokenKind::Identifier && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

bool Token::isOp(const char *op) const
{
    return kind == TokenKind::Operator && text == QLatin1String(op);
}

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'#';
}

bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

class Lexer
{
public:
    Lexer(const QString &s, bool light) : m_s(s), m_n(int(s.size())), m_light(light) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        out.reserve(m_n / 4 + 2);
        while (true) {
            skipBlanks();
            Token t;
            t.pos = m_i;
            if (m_i >= m_n) {
                t.kind = TokenKind::End;
                out.push_back(t);
                return out;
            }
            read(t);
            t.length = m_i - t.pos;
            out.push_back(std::move(t));
        }
    }

private:
    QChar at(int i) const { return i < m_n ? m_s.at(i) : QChar(); }

    void skipBlanks()
    {
        while (m_i < m_n) {
            const QChar c = m_s.at(m_i);
            if (c.isSpace()) {
                ++m_i;
            } else if (c == u'-' && at(m_i + 1) == u'-') {
                while (m_i < m_n && m_s.at(m_i) != u'\n')
                    ++m_i;
            } else if (c == u'/' && at(m_i + 1) == u'*') {
                // T-SQL block comments nest.
                int depth = 0;
                do {
                    if (m_s.at(m_i) == u'/' && at(m_i + 1) == u'*') {
                        ++depth;
                        m_i += 2;
                    } else if (m_s.at(m_i) == u'*' && at(m_i + 1) == u'/') {
                        --depth;
                        m_i += 2;
                    } else {
                        ++m_i;
                    }
                } while (depth > 0 && m_i < m_n);
                if (depth > 0)
                    throw ServerError(113, QStringLiteral("Missing end comment mark '*/'."));
            } else {
                return;
            }
        }
    }

    void readString(Token &t)
    {
        // m_i at the opening quote; the text runs to the next quote that is not doubled.
        ++m_i;
        QString v;
        while (true) {
            const qsizetype q = m_s.indexOf(u'\'', m_i);
            if (q < 0) {
                v += QStringView(m_s).mid(m_i);
                m_i = m_n;
                throw ServerError(105, QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                                           .arg(v));
            }
            v += QStringView(m_s).mid(m_i, q - m_i);
            m_i = int(q) + 1;
            if (at(m_i) == u'\'') {
                v += u'\'';
                ++m_i;
                continue;
            }
            break;
        }
        t.kind = TokenKind::String;
        t.text = v;
    }

    void readDelimited(Token &t, QChar close)
    {
        const int start = m_i;
        ++m_i;
        QString v;
        while (true) {
            if (m_i >= m_n) {
                if (close == u']')
                    throw ServerError(105, QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                                               .arg(m_s.mid(start + 1)));
                throw ServerError(105, QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                                           .arg(m_s.mid(start + 1)));
            }
            const QChar c = m_s.at(m_i++);
            if (c == close) {
                if (at(m_i) == close) {
                    v += close;
                    ++m_i;
                    continue;
                }
                break;
            }
            v += c;
        }
        t.kind = TokenKind::QuotedIdentifier;
        t.text = v;
    }

    void readNumber(Token &t)
    {
        const int start = m_i;
        if (m_s.at(m_i) == u'0' && (at(m_i + 1) == u'x' || at(m_i + 1) == u'X')) {
            m_i += 2;
            while (m_i < m_n && isxdigit(m_s.at(m_i).toLatin1()))
                ++m_i;
            t.kind = TokenKind::Binary;
            if (!m_light)
                t.text = m_s.mid(start + 2, m_i - start - 2);
            return;
        }
        while (m_i < m_n && m_s.at(m_i).isDigit())
            ++m_i;
        if (at(m_i) == u'.') {
            ++m_i;
            while (m_i < m_n && m_s.at(m_i).isDigit())
                ++m_i;
        }
        if ((at(m_i) == u'e' || at(m_i) == u'E')
            && (at(m_i + 1).isDigit()
                || ((at(m_i + 1) == u'+' || at(m_i + 1) == u'-') && at(m_i + 2).isDigit()))) {
            m_i += 2;
            while (m_i < m_n && m_s.at(m_i).isDigit())
                ++m_i;
        }
        t.kind = TokenKind::Number;
        t.text = m_s.mid(start, m_i - start);
    }

    void readWord(int from)
    {
        m_i = from;
        while (m_i < m_n && isIdentPart(m_s.at(m_i)))
            ++m_i;
    }

    void read(Token &t)
    {
        const QChar c = m_s.at(m_i);
        if ((c == u'N' || c == u'n') && at(m_i + 1) == u'\'') {
            ++m_i;
            readString(t);
            t.national = true;
            return;
        }
        if (c == u'\'') {
            readString(t);
            return;
        }
        if (c == u'[') {
            readDelimited(t, u']');
            return;
        }
        if (c == u'"') {
            readDelimited(t, u'"');
            return;
        }
        if (c.isDigit() || (c == u'.' && at(m_i + 1).isDigit())) {
            readNumber(t);
            return;
        }
        if (c == u'@') {
            const bool global = at(m_i + 1) == u'@';
            const int nameStart = m_i + (global ? 2 : 1);
            if (!isIdentStart(at(nameStart)) && !at(nameStart).isDigit())
                throw errors::syntaxNear(QStringLiteral("@"));
            readWord(nameStart);
            t.kind = global ? TokenKind::GlobalVariable : TokenKind::Variable;
            if (!m_light)
                t.text = m_s.mid(t.pos, m_i - t.pos);
            return;
        }
        if (c == u':' && (isIdentStart(at(m_i + 1)) || at(m_i + 1).isDigit())) {
            readWord(m_i + 1);
            t.kind = TokenKind::Parameter;
            if (!m_light)
                t.text = m_s.mid(t.pos + 1, m_i - t.pos - 1);
            return;
        }
        if (isIdentStart(c)) {
            readWord(m_i);
            t.kind = TokenKind::Identifier;
            if (!m_light)
                t.text = m_s.mid(t.pos, m_i - t.pos);
            return;
        }
        // Operators take their text from constant strings: no allocation per token.
        static const QString twoChar[] = {
            QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="), QStringLiteral(">="),
            QStringLiteral("!<"), QStringLiteral("!>"), QStringLiteral("+="), QStringLiteral("-="),
            QStringLiteral("*="), QStringLiteral("/="), QStringLiteral("::")};
        for (const QString &op : twoChar) {
            if (c == op.at(0) && at(m_i + 1) == op.at(1)) {
                t.kind = TokenKind::Operator;
                t.text = op;
                m_i += 2;
                return;
            }
        }
        static const QString single = QStringLiteral("(),.;=<>+-*/%&|^~");
        static const QString singleText[] = {
            QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","), QStringLiteral("."),
            QStringLiteral(";"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"),
            QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
            QStringLiteral("%"), QStringLiteral("&"), QStringLiteral("|"), QStringLiteral("^"),
            QStringLiteral("~")};
        static_assert(sizeof(singleText) / sizeof(singleText[0]) == 17);
        const qsizetype which = single.indexOf(c);
        if (which >= 0) {
            t.kind = TokenKind::Operator;
            t.text = singleText[which];
            ++m_i;
            return;
        }
        throw errors::syntaxNear(QString(c));
    }

    const QString &m_s;
    const int m_n;
    const bool m_light;
    int m_i = 0;
};

} // namespace

std::vector<Token> tokenize(const QString &source)
{
    return Lexer(source, false).run();
}

std::vector<Token> tokenizeLight(const QString &source)
{
    return Lexer(source, true).run();
}

void completeTexts(const QString &source, std::vector<Token> &tokens)
{
    for (Token &t : tokens) {
        if (!t.text.isEmpty())
            continue;
        switch (t.kind) {
        case TokenKind::Identifier:
        case TokenKind::Variable:
        case TokenKind::GlobalVariable:
            t.text = source.mid(t.pos, t.length);
            break;
        case TokenKind::Parameter:
            t.text = source.mid(t.pos + 1, t.length - 1);
            break;
        case TokenKind::Binary:
            t.text = source.mid(t.pos + 2, t.length - 2);
            break;
        default:
            break;
        }
    }
}

} // namespace server::sql
