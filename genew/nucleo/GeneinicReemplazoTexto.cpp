// Fast text replacement, for the long texts of the SQL result cache. With the exact case the
// matches are found by QStringView::indexOf (a vectorised scan for one character, a
// Boyer-Moore search for longer patterns) and the result is written once at its final size;
// ignoring case keeps the Boyer-Moore-Horspool search over a shift table of exact code units.
#include "genew/nucleo/Geneinic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int kReemplazarTodo = 1 << 0;
constexpr int kIgnorarMayusculas = 1 << 1;

inline char16_t MinusculaASCII(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

// The result built in place: its buffer at least doubles when it grows, so that many matches
// cost linear time; Cerrar() cuts it to what was written.
class Resultado
{
public:
    void Anadir(QStringView parte)
    {
        const qsizetype necesario = m_largo + parte.size();
        if (necesario > m_texto.size()) m_texto.resize(qMax(necesario, 2 * m_texto.size()));
        std::copy(parte.begin(), parte.end(), m_texto.data() + m_largo);
        m_largo = necesario;
    }
    void Reservar(qsizetype largo) { m_texto.resize(qMax(largo, m_texto.size())); }
    QString Cerrar()
    {
        m_texto.truncate(m_largo);
        return std::move(m_texto);
    }

private:
    QString m_texto;
    qsizetype m_largo = 0;
};

// The exact-case replacement: the matches, left to right and never overlapping, then the
// result at its final size.
QString ReemplazarExacto(const QString &fuente, const QString &patron, const QString &reemplazo, bool todos)
{
    const QStringView texto(fuente);
    const qsizetype m = patron.size();
    std::vector<qsizetype> posiciones;
    for (qsizetype at = texto.indexOf(patron); at >= 0; at = texto.indexOf(patron, at + m)) {
        posiciones.push_back(at);
        if (!todos) break;
    }
    if (posiciones.empty()) return fuente;
    const qsizetype r = reemplazo.size();
    QString resultado(fuente.size() + qsizetype(posiciones.size()) * (r - m), Qt::Uninitialized);
    QChar *destino = resultado.data();
    const QChar *origen = fuente.constData();
    qsizetype desde = 0;
    for (const qsizetype at : posiciones) {
        destino = std::copy(origen + desde, origen + at, destino);
        destino = std::copy(reemplazo.constData(), reemplazo.constData() + r, destino);
        desde = at + m;
    }
    std::copy(origen + desde, origen + fuente.size(), destino);
    return resultado;
}

} // namespace

QString TfGENEINIC::StringReplaceBoyerMoore(const QString &aSourceString, const QString &aFindString,
                                            const QString &aReplaceString, int Flags, const QString &)
{
    const qsizetype n = aSourceString.size();
    const qsizetype m = aFindString.size();
    // An empty pattern has no occurrence to replace.
    if (m == 0) return aSourceString;
    if (!(Flags & kIgnorarMayusculas))
        return ReemplazarExacto(aSourceString, aFindString, aReplaceString, (Flags & kReemplazarTodo) != 0);

    const char16_t *texto = reinterpret_cast<const char16_t *>(aSourceString.constData());
    const char16_t *patron = reinterpret_cast<const char16_t *>(aFindString.constData());
    // 1-based access, as the positions of the method are counted.
    auto T = [texto](qsizetype i) { return texto[i - 1]; };
    auto P = [patron](qsizetype i) { return patron[i - 1]; };
    const bool ignorar = (Flags & kIgnorarMayusculas) != 0;
    auto iguales = [ignorar](char16_t a, char16_t b) {
        return a == b || (ignorar && MinusculaASCII(a) == MinusculaASCII(b));
    };

    // 1. The shift table, one entry per code unit, in the call's own storage.
    std::array<std::uint32_t, 65536> desplazamiento;
    desplazamiento.fill(std::uint32_t(m));
    for (qsizetype p = 1; p <= m - 1; ++p)
        desplazamiento[P(p)] = std::uint32_t(m - p);
    const qsizetype desplazamientoUltimo = desplazamiento[P(m)];
    const qsizetype centinela = n + m + 1;
    desplazamiento[P(m)] = std::uint32_t(centinela);

    // 2. and 3. The search.
    Resultado resultado;
    bool coincidencia = false;
    qsizetype finAnterior = 1; // the position after the previous match
    qsizetype s = 1;
    bool buscar = true;
    while (buscar && s >= 1 && s <= n) {
        qsizetype q = s + m - 1;
        if (q > n) break;
        for (;;) {
            // Fast skip: stops on the pattern's last character by passing the sentinel.
            while (q <= n)
                q += desplazamiento[T(q)];
            if (q <= centinela) { // ran off the end: no further match
                buscar = false;
                break;
            }
            q -= centinela;
            qsizetype i = 1;
            while (i < m && iguales(P(m - i), T(q - i)))
                ++i;
            if (i >= m) {
                const qsizetype inicio = q - m + 1;
                if (!coincidencia) resultado.Reservar(n + qMax<qsizetype>(0, aReplaceString.size() - m));
                resultado.Anadir(QStringView(aSourceString).mid(finAnterior - 1, inicio - finAnterior));
                resultado.Anadir(aReplaceString);
                coincidencia = true;
                finAnterior = q + 1;
                s = q + 1;
                if (!(Flags & kReemplazarTodo)) buscar = false;
                break;
            }
            q += desplazamientoUltimo;
        }
    }

    // 4. The rest of the text after the last match.
    if (!coincidencia) return aSourceString;
    resultado.Anadir(QStringView(aSourceString).mid(finAnterior - 1));
    return resultado.Cerrar();
}
