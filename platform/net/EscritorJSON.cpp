// The order-keeping JSON writer: compact ASCII output, \u escapes outside 32..127.
#include "platform/net/EscritorJSON.h"

#include <QLocale>

#include <cmath>

TValorJSON::TValorJSON(const QString &Texto) : m_tipo(TTipo::Texto), m_texto(Texto) {}
TValorJSON::TValorJSON(const char *Texto) : m_tipo(TTipo::Texto), m_texto(QString::fromUtf8(Texto)) {}
TValorJSON::TValorJSON(bool Valor) : m_tipo(TTipo::Logico), m_logico(Valor) {}
TValorJSON::TValorJSON(int Valor) : m_tipo(TTipo::Numero), m_entero(true), m_valorEntero(Valor) {}
TValorJSON::TValorJSON(qint64 Valor) : m_tipo(TTipo::Numero), m_entero(true), m_valorEntero(Valor) {}
TValorJSON::TValorJSON(double Valor) : m_tipo(TTipo::Numero), m_numero(Valor) {}

TValorJSON TValorJSON::Lista()
{
    TValorJSON v;
    v.m_tipo = TTipo::Lista;
    return v;
}

TValorJSON TValorJSON::Objeto()
{
    TValorJSON v;
    v.m_tipo = TTipo::Objeto;
    return v;
}

TValorJSON TValorJSON::Lista(const QStringList &Textos)
{
    TValorJSON v = Lista();
    for (const QString &t : Textos) v.m_elementos.emplace_back(t);
    return v;
}

TValorJSON TValorJSON::NumeroLiteral(const QByteArray &Literal)
{
    TValorJSON v;
    v.m_tipo = TTipo::Numero;
    v.m_literal = Literal;
    v.m_numero = Literal.toDouble();
    return v;
}

const TValorJSON *TValorJSON::Miembro(const QString &Nombre) const
{
    for (const auto &[nombre, valor] : m_miembros)
        if (nombre == Nombre) return &valor;
    return nullptr;
}

QString TValorJSON::Texto() const
{
    switch (m_tipo) {
    case TTipo::Texto: return m_texto;
    case TTipo::Logico: return m_logico ? QStringLiteral("true") : QStringLiteral("false");
    case TTipo::Numero: {
        QByteArray s;
        EscribirEn(s);
        return QString::fromLatin1(s);
    }
    default: return QString();
    }
}

TValorJSON &TValorJSON::Agregar(const QString &Nombre, const TValorJSON &Valor)
{
    for (auto &[nombre, valor] : m_miembros)
        if (nombre == Nombre) {
            valor = Valor;
            return *this;
        }
    m_miembros.emplace_back(Nombre, Valor);
    return *this;
}

TValorJSON &TValorJSON::Agregar(const TValorJSON &Valor)
{
    m_elementos.push_back(Valor);
    return *this;
}

QByteArray TextoJSON(const QString &Texto)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray s;
    s.reserve(Texto.size() + 2);
    s.append('"');
    for (const QChar c : Texto) {
        const char16_t u = c.unicode();
        if (u == '"') s.append("\\\"");
        else if (u == '\\') s.append("\\\\");
        else if (u < 32 || u > 127) {
            s.append("\\u");
            s.append(hex[(u >> 12) & 0xF]).append(hex[(u >> 8) & 0xF]).append(hex[(u >> 4) & 0xF]).append(hex[u & 0xF]);
        } else s.append(char(u));
    }
    s.append('"');
    return s;
}

void TValorJSON::EscribirEn(QByteArray &Salida) const
{
    switch (m_tipo) {
    case TTipo::Nulo: Salida.append("null"); break;
    case TTipo::Logico: Salida.append(m_logico ? "true" : "false"); break;
    case TTipo::Numero:
        if (!m_literal.isEmpty()) Salida.append(m_literal);
        else if (m_entero) Salida.append(QByteArray::number(m_valorEntero));
        else if (!std::isfinite(m_numero)) Salida.append("null");
        // The shortest text that reads back as the same double: 21.11, not 21.109999999999999.
        else Salida.append(QByteArray::number(m_numero, 'g', QLocale::FloatingPointShortest));
        break;
    case TTipo::Texto: Salida.append(TextoJSON(m_texto)); break;
    case TTipo::Lista:
        Salida.append('[');
        for (size_t i = 0; i < m_elementos.size(); ++i) {
            if (i) Salida.append(',');
            m_elementos[i].EscribirEn(Salida);
        }
        Salida.append(']');
        break;
    case TTipo::Objeto:
        Salida.append('{');
        for (size_t i = 0; i < m_miembros.size(); ++i) {
            if (i) Salida.append(',');
            Salida.append(TextoJSON(m_miembros[i].first)).append(':');
            m_miembros[i].second.EscribirEn(Salida);
        }
        Salida.append('}');
        break;
    }
}

QByteArray TValorJSON::Escribir() const
{
    QByteArray s;
    EscribirEn(s);
    return s;
}
