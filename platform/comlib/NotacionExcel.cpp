/*
 * Turns the bracketed notation into a tree of Valor in one pass, with no separate token step. Leer
 * runs a Lector over the text: Documento hands the outer braces to Objeto, which calls Dato for
 * each member's value, and Dato calls back into Objeto or Lista for nested ones. The reading
 * methods share the position m_p; a failure is recorded by Fallo and its false is passed straight
 * up. Escapar serves the opposite direction, preparing a text to be written.
 */
#include "platform/comlib/NotacionExcel.h"

#include <QString>

#include <utility>

namespace notacionexcel {

namespace {

// Recursive descent over the text; the first fault stops the reading.
class Lector
{
public:
    explicit Lector(const QString &Texto) : m_t(Texto) {}

    bool Documento(Valor &v)
    {
        Blancos();
        if (!Objeto(v)) return false;
        Blancos();
        if (m_p < m_t.size()) return Fallo(QStringLiteral("texto sobrante tras el objeto"));
        return true;
    }

    QString error;

private:
    // Objects and lists count together: 64 open levels are read and the 65th is refused, which
    // bounds the recursion on deeply nested input.
    static constexpr int kProfundidadMaxima = 64;

    bool Fallo(const QString &que)
    {
        // m_p counts from 0 and the message from 1. The reason goes in last, so a "%" inside it is
        // not taken for a place marker.
        error = QStringLiteral("Error de sintaxis en la posición %1: %2.").arg(m_p + 1).arg(que);
        return false;
    }

    void Blancos()
    {
        while (m_p < m_t.size() && m_t[m_p].isSpace()) ++m_p;
    }

    // False at the end of the text, so callers can test for a character without checking the
    // bounds first.
    bool Es(QChar c) const { return m_p < m_t.size() && m_t[m_p] == c; }

    bool Nombre(QString &n)
    {
        const qsizetype inicio = m_p;
        while (m_p < m_t.size() && (m_t[m_p].isLetterOrNumber() || m_t[m_p] == u'_')) ++m_p;
        if (m_p == inicio || m_t[inicio].isDigit()) {
            // Going back makes the reported position that of the name's first character. A digit
            // may follow but not lead: "a1" is a name, "1a" is not.
            m_p = inicio;
            return Fallo(QStringLiteral("se esperaba un nombre"));
        }
        n = m_t.mid(inicio, m_p - inicio);
        return true;
    }

    bool Objeto(Valor &v)
    {
        if (!Es(u'{')) return Fallo(QStringLiteral("se esperaba \"{\""));
        if (++m_profundidad > kProfundidadMaxima) return Fallo(QStringLiteral("demasiados niveles"));
        ++m_p;
        // Drops whatever v held, since the search for repeated members below relies on starting
        // with none.
        v = Valor();
        v.tipo = Valor::Tipo::Objeto;
        Blancos();
        if (Es(u'}')) {
            ++m_p;
            // Each successful exit gives its level back, so siblings do not add up. The failing
            // exits leave the count as it is, because the reading ends there.
            --m_profundidad;
            return true;
        }
        for (;;) {
            Blancos();
            QString n;
            if (!Nombre(n)) return false;
            // Looked up before the value is read. In "{a: 1, a: 2}" the fault is reported at
            // position 9, just after the second name.
            if (v.Miembro(n)) return Fallo(QStringLiteral("miembro \"%1\" repetido").arg(n));
            Blancos();
            if (!Es(u':')) return Fallo(QStringLiteral("se esperaba \":\""));
            ++m_p;
            Blancos();
            Valor m;
            if (!Dato(m)) return false;
            v.miembros.emplace_back(n, std::move(m));
            Blancos();
            if (Es(u',')) {
                ++m_p;
                // A comma must be followed by another member: in "{a: 1,}" Nombre meets the brace
                // and fails.
                continue;
            }
            if (Es(u'}')) {
                ++m_p;
                --m_profundidad;
                return true;
            }
            return Fallo(QStringLiteral("se esperaba \",\" o \"}\""));
        }
    }

    bool Lista(Valor &v)
    {
        if (++m_profundidad > kProfundidadMaxima) return Fallo(QStringLiteral("demasiados niveles"));
        ++m_p; // "["
        v.tipo = Valor::Tipo::Lista;
        Blancos();
        if (Es(u']')) {
            ++m_p;
            --m_profundidad;
            return true;
        }
        for (;;) {
            Blancos();
            Valor e;
            if (!Dato(e)) return false;
            v.elementos.push_back(std::move(e));
            Blancos();
            if (Es(u',')) {
                ++m_p;
                continue;
            }
            if (Es(u']')) {
                ++m_p;
                --m_profundidad;
                return true;
            }
            return Fallo(QStringLiteral("se esperaba \",\" o \"]\""));
        }
    }

    bool Texto(Valor &v)
    {
        ++m_p; // opening quote
        v.tipo = Valor::Tipo::Texto;
        while (m_p < m_t.size()) {
            const QChar c = m_t[m_p++];
            if (c == u'"') return true;
            // Only these two pairs are shortened, so C:\dir and C:\\dir both read as C:\dir. A
            // text that ends in a backslash needs it doubled, or the closing quote would be taken
            // as part of the text.
            if (c == u'\\' && m_p < m_t.size() && (m_t[m_p] == u'"' || m_t[m_p] == u'\\')) {
                v.texto += m_t[m_p++];
                continue;
            }
            v.texto += c;
        }
        return Fallo(QStringLiteral("texto sin cerrar"));
    }

    bool Numero(Valor &v)
    {
        const qsizetype inicio = m_p;
        if (Es(u'-')) ++m_p;
        while (m_p < m_t.size() && m_t[m_p].isDigit()) ++m_p;
        bool ok = false;
        v.tipo = Valor::Tipo::Numero;
        v.numero = m_t.mid(inicio, m_p - inicio).toLongLong(&ok);
        // Catches a lone "-" and values outside 64 bits, such as 9223372036854775808. A decimal
        // like 1.5 passes here as 1 and fails in the caller, which finds "." where it expects a
        // comma or a closing bracket.
        if (!ok) {
            m_p = inicio;
            return Fallo(QStringLiteral("número no válido"));
        }
        return true;
    }

    bool Dato(Valor &v)
    {
        if (Es(u'{')) return Objeto(v);
        if (Es(u'[')) return Lista(v);
        if (Es(u'"')) return Texto(v);
        if (Es(u'-') || (m_p < m_t.size() && m_t[m_p].isDigit())) return Numero(v);
        // The character after the word is checked too, so "true1" or "true_x" is refused rather
        // than read as true with a remainder.
        if (m_t.mid(m_p, 4) == QLatin1String("true")
            && !(m_p + 4 < m_t.size() && (m_t[m_p + 4].isLetterOrNumber() || m_t[m_p + 4] == u'_'))) {
            m_p += 4;
            v.tipo = Valor::Tipo::Verdadero;
            return true;
        }
        return Fallo(QStringLiteral("se esperaba un valor"));
    }

    // A reference, not a copy: the text must outlive the reader, as it does in Leer.
    const QString &m_t;
    qsizetype m_p = 0;
    int m_profundidad = 0;
};

} // namespace

// The pointer leads into miembros, so it holds only while this Valor lives and its members are not
// changed.
const Valor *Valor::Miembro(const QString &Nombre) const
{
    for (const auto &[n, v] : miembros)
        if (n == Nombre) return &v;
    return nullptr;
}

bool Leer(const QString &Texto, Valor &Resultado, QString &msgError)
{
    Lector l(Texto);
    // Read into a local value, so that Resultado keeps its former content when the text fails.
    Valor v;
    if (!l.Documento(v)) {
        msgError = l.error;
        return false;
    }
    Resultado = std::move(v);
    msgError.clear();
    return true;
}

QString Escapar(const QString &Texto)
{
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        // Mirrors what Lector::Texto undoes: a"b\c becomes a\"b\\c. The surrounding quotes are
        // left to the caller.
        if (c == u'"' || c == u'\\') r += u'\\';
        r += c;
    }
    return r;
}

} // namespace notacionexcel
