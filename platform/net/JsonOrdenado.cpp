// The order-keeping JSON reader and the floating-point numbers of the carriers' requests.
#include "platform/net/JsonOrdenado.h"

#include <QStringDecoder>

#include <cmath>

namespace {

class Lector
{
public:
    Lector(const QByteArray &Texto, int Profundidad) : m_texto(Texto), m_profundidadMaxima(Profundidad) {}

    TValorJSON Documento()
    {
        TValorJSON valor = Valor(0);
        Blancos();
        if (m_pos != m_texto.size()) Fallo(QStringLiteral("texto después del valor"));
        return valor;
    }

private:
    [[noreturn]] void Fallo(const QString &Motivo) const
    {
        throw EJsonOrdenado(QStringLiteral("El texto recibido no es JSON válido: %1 (posición %2).").arg(Motivo).arg(m_pos));
    }
    void Blancos()
    {
        while (m_pos < m_texto.size()) {
            const char c = m_texto[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++m_pos;
        }
    }
    char Actual() const { return m_pos < m_texto.size() ? m_texto[m_pos] : '\0'; }
    void Esperar(char c)
    {
        Blancos();
        if (Actual() != c) Fallo(QStringLiteral("se esperaba '%1'").arg(QLatin1Char(c)));
        ++m_pos;
    }
    bool Palabra(const char *p)
    {
        const qsizetype n = qsizetype(qstrlen(p));
        if (m_texto.mid(m_pos, n) != p) return false;
        m_pos += n;
        return true;
    }

    TValorJSON Valor(int Profundidad)
    {
        Blancos();
        switch (Actual()) {
        case '{': return Objeto(Profundidad + 1);
        case '[': return Lista(Profundidad + 1);
        case '"': return TValorJSON(Cadena());
        case 't':
            if (Palabra("true")) return TValorJSON(true);
            break;
        case 'f':
            if (Palabra("false")) return TValorJSON(false);
            break;
        case 'n':
            if (Palabra("null")) return TValorJSON();
            break;
        default:
            if (Actual() == '-' || (Actual() >= '0' && Actual() <= '9')) return Numero();
        }
        Fallo(QStringLiteral("valor no válido"));
    }

    void Profundidad(int Nivel) const
    {
        if (Nivel > m_profundidadMaxima) Fallo(QStringLiteral("demasiados niveles"));
    }

    TValorJSON Objeto(int Nivel)
    {
        Profundidad(Nivel);
        ++m_pos;
        TValorJSON objeto = TValorJSON::Objeto();
        Blancos();
        if (Actual() == '}') {
            ++m_pos;
            return objeto;
        }
        for (;;) {
            Blancos();
            if (Actual() != '"') Fallo(QStringLiteral("se esperaba un nombre"));
            const QString nombre = Cadena();
            Esperar(':');
            objeto.Agregar(nombre, Valor(Nivel));
            Blancos();
            if (Actual() == ',') {
                ++m_pos;
                continue;
            }
            Esperar('}');
            return objeto;
        }
    }

    TValorJSON Lista(int Nivel)
    {
        Profundidad(Nivel);
        ++m_pos;
        TValorJSON lista = TValorJSON::Lista();
        Blancos();
        if (Actual() == ']') {
            ++m_pos;
            return lista;
        }
        for (;;) {
            lista.Agregar(Valor(Nivel));
            Blancos();
            if (Actual() == ',') {
                ++m_pos;
                continue;
            }
            Esperar(']');
            return lista;
        }
    }

    TValorJSON Numero()
    {
        const qsizetype inicio = m_pos;
        auto digitos = [this] {
            const qsizetype desde = m_pos;
            while (Actual() >= '0' && Actual() <= '9') ++m_pos;
            return m_pos > desde;
        };
        if (Actual() == '-') ++m_pos;
        if (Actual() == '0') ++m_pos;
        else if (!digitos()) Fallo(QStringLiteral("número no válido"));
        if (Actual() == '.') {
            ++m_pos;
            if (!digitos()) Fallo(QStringLiteral("número no válido"));
        }
        if (Actual() == 'e' || Actual() == 'E') {
            ++m_pos;
            if (Actual() == '+' || Actual() == '-') ++m_pos;
            if (!digitos()) Fallo(QStringLiteral("número no válido"));
        }
        return TValorJSON::NumeroLiteral(m_texto.mid(inicio, m_pos - inicio));
    }

    unsigned Hex4()
    {
        if (m_pos + 4 > m_texto.size()) Fallo(QStringLiteral("escape no válido"));
        bool ok = false;
        const unsigned u = m_texto.mid(m_pos, 4).toUInt(&ok, 16);
        if (!ok) Fallo(QStringLiteral("escape no válido"));
        m_pos += 4;
        return u;
    }

    QString Cadena()
    {
        ++m_pos; // the opening quote
        QByteArray utf8;
        QString resultado;
        auto volcar = [&] {
            if (utf8.isEmpty()) return;
            QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString parte = decodificador(utf8);
            if (decodificador.hasError()) Fallo(QStringLiteral("texto que no es UTF-8"));
            resultado += parte;
            utf8.clear();
        };
        for (;;) {
            if (m_pos >= m_texto.size()) Fallo(QStringLiteral("texto sin cerrar"));
            const char c = m_texto[m_pos++];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 32) Fallo(QStringLiteral("carácter de control en un texto"));
            if (c != '\\') {
                utf8.append(c);
                continue;
            }
            volcar();
            const char e = Actual();
            ++m_pos;
            switch (e) {
            case '"': resultado += u'"'; break;
            case '\\': resultado += u'\\'; break;
            case '/': resultado += u'/'; break;
            case 'b': resultado += u'\b'; break;
            case 'f': resultado += u'\f'; break;
            case 'n': resultado += u'\n'; break;
            case 'r': resultado += u'\r'; break;
            case 't': resultado += u'\t'; break;
            case 'u': resultado += QChar(char16_t(Hex4())); break;
            default: Fallo(QStringLiteral("escape no válido"));
            }
        }
        volcar();
        return resultado;
    }

    const QByteArray &m_texto;
    const int m_profundidadMaxima;
    qsizetype m_pos = 0;
};

} // namespace

TValorJSON LeerJSONOrdenado(const QByteArray &Texto, qint64 TamanoMaximo, int ProfundidadMaxima)
{
    if (Texto.size() > TamanoMaximo)
        throw EJsonOrdenado(QStringLiteral("El texto recibido supera el tamaño máximo (%1 bytes).").arg(TamanoMaximo));
    QByteArray texto = Texto;
    if (texto.startsWith("\xEF\xBB\xBF")) texto.remove(0, 3);
    return Lector(texto, ProfundidadMaxima).Documento();
}

TValorJSON NumeroRealJSON(double Valor)
{
    if (!std::isfinite(Valor)) return TValorJSON();
    QByteArray texto = QByteArray::number(Valor, 'g', 15);
    if (!texto.contains('.') && !texto.contains('e') && !texto.contains("inf") && !texto.contains("nan")) texto += ".0";
    return TValorJSON::NumeroLiteral(texto);
}
