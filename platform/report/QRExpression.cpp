/*
 * Reads expression text into a tree of Nodo and computes values from it. Lector parses once, in
 * the constructor; Evaluar, Hojas and Recorrer then walk that same tree. Evaluation changes
 * nothing: a sum yields its stored total, which only Acumular and Reiniciar alter. A caller must
 * therefore accumulate a record before evaluating if the sum is to include it.
 */
#include "platform/report/QRExpression.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <vector>

struct TQRExpresion::Nodo
{
    enum class Tipo { Literal, Campo, Suma, Operacion } tipo = Tipo::Literal;
    Variant valor;           // Literal
    QString campo;           // Campo
    QChar operador;          // Operacion
    double total = 0;        // Suma
    // Two for Operacion, left then right; one for Suma; none for the others.
    std::vector<std::unique_ptr<Nodo>> hijos;
};

namespace {

using Nodo = TQRExpresion::Nodo;

const TField *CampoDe(const TDataSet *Datos, const QString &Nombre)
{
    const TField *campo = Datos ? Datos->FindField(Nombre) : nullptr;
    if (!campo)
        throw EQRExpresion(QStringLiteral("Campo desconocido en la expresión: %1").arg(Nombre)
                               .toStdString());
    return campo;
}

Variant ValorCampo(const TDataSet *Datos, const QString &Nombre)
{
    const TField *campo = CampoDe(Datos, Nombre);
    // A null field gives an empty Variant, which Numero counts as 0 and "+" accepts beside a
    // number.
    return campo->IsNull() ? Variant() : campo->AsVariant();
}

double Numero(const Variant &Valor)
{
    return Valor.isNullOrEmpty() ? 0.0 : Valor.toDouble();
}

Variant Evaluar(const Nodo &n, const TDataSet *Datos)
{
    switch (n.tipo) {
    case Nodo::Tipo::Literal: return n.valor;
    case Nodo::Tipo::Campo: return ValorCampo(Datos, n.campo);
    case Nodo::Tipo::Suma: return Variant(n.total);
    case Nodo::Tipo::Operacion: break;
    }
    const Variant a = Evaluar(*n.hijos[0], Datos);
    const Variant b = Evaluar(*n.hijos[1], Datos);
    const bool numeros = (a.isNumeric() || a.isNullOrEmpty()) && (b.isNumeric() || b.isNullOrEmpty());
    switch (n.operador.unicode()) {
    case '+':
        // A numeric 5 beside a null field gives 5; non-empty text on either side makes both join
        // as text.
        if (numeros) return Variant(Numero(a) + Numero(b));
        return Variant(a.toString() + b.toString());
    case '-': return Variant(Numero(a) - Numero(b));
    case '*': return Variant(Numero(a) * Numero(b));
    // Lector builds operations only with +, -, * and /, so what remains here is the division.
    default: {
        const double divisor = Numero(b);
        if (divisor == 0) throw EQRExpresion("División por cero en la expresión");
        return Variant(Numero(a) / divisor);
    }
    }
}

// The leaves are kept apart because joined values can coincide: text fields "AB" and "C" join to
// the same "ABC" as "A" and "BC", yet give different lists.
void Hojas(const Nodo &n, const TDataSet *Datos, QStringList &Salida)
{
    if (n.tipo == Nodo::Tipo::Operacion) {
        for (const auto &h : n.hijos) Hojas(*h, Datos, Salida);
        return;
    }
    if (n.tipo == Nodo::Tipo::Campo) {
        Salida << CampoDe(Datos, n.campo)->AsString();
        return;
    }
    Salida << Evaluar(n, Datos).toString();
}

// The node is visited before its children, an order the result of Acumular depends on.
template<typename F> void Recorrer(Nodo &n, F &&Visita)
{
    Visita(n);
    for (auto &h : n.hijos) Recorrer(*h, Visita);
}

// Recursive-descent reader of the grammar in the header.
class Lector
{
public:
    explicit Lector(const QString &Texto) : m_t(Texto) {}

    std::unique_ptr<Nodo> Leer()
    {
        auto raiz = Expresion();
        Blancos();
        // Anything left over, such as the second name in "A B", makes the whole text invalid.
        if (m_i < m_t.size()) Error();
        return raiz;
    }

private:
    [[noreturn]] void Error() const
    {
        throw EQRExpresion(QStringLiteral("Expresión incorrecta: %1").arg(m_t).toStdString());
    }
    void Blancos()
    {
        while (m_i < m_t.size() && m_t.at(m_i).isSpace()) ++m_i;
    }
    bool Toma(QChar c)
    {
        // Blanks are skipped even when the character does not match, so callers can test several
        // operators in turn.
        Blancos();
        if (m_i < m_t.size() && m_t.at(m_i) == c) { ++m_i; return true; }
        return false;
    }
    std::unique_ptr<Nodo> Operacion(QChar Op, std::unique_ptr<Nodo> a, std::unique_ptr<Nodo> b)
    {
        auto n = std::make_unique<Nodo>();
        n->tipo = Nodo::Tipo::Operacion;
        n->operador = Op;
        n->hijos.push_back(std::move(a));
        n->hijos.push_back(std::move(b));
        return n;
    }
    std::unique_ptr<Nodo> Expresion()
    {
        auto n = Termino();
        for (;;) {
            // The loop groups to the left: 10-4-3 becomes (10-4)-3, which is 3. Operands come from
            // Termino, so * and / bind tighter.
            if (Toma(u'+')) n = Operacion(u'+', std::move(n), Termino());
            else if (Toma(u'-')) n = Operacion(u'-', std::move(n), Termino());
            else return n;
        }
    }
    std::unique_ptr<Nodo> Termino()
    {
        auto n = Factor();
        for (;;) {
            if (Toma(u'*')) n = Operacion(u'*', std::move(n), Factor());
            else if (Toma(u'/')) n = Operacion(u'/', std::move(n), Factor());
            else return n;
        }
    }
    // No sign is accepted, so "-5" is an error and has to be written as "0-5".
    std::unique_ptr<Nodo> Factor()
    {
        Blancos();
        if (m_i >= m_t.size()) Error();
        auto n = std::make_unique<Nodo>();
        const QChar c = m_t.at(m_i);
        if (Toma(u'(')) {
            n = Expresion();
            if (!Toma(u')')) Error();
        } else if (c == u'\'') {
            QString texto;
            for (++m_i;; ++m_i) {
                if (m_i >= m_t.size()) Error();
                if (m_t.at(m_i) == u'\'') {
                    // A doubled quote stands for one: 'it''s' reads as it's.
                    if (m_i + 1 < m_t.size() && m_t.at(m_i + 1) == u'\'') { texto += u'\''; ++m_i; continue; }
                    ++m_i;
                    break;
                }
                texto += m_t.at(m_i);
            }
            n->valor = Variant(texto);
        } else if (c.isDigit()) {
            const qsizetype inicio = m_i;
            while (m_i < m_t.size() && (m_t.at(m_i).isDigit() || m_t.at(m_i) == u'.')) ++m_i;
            bool ok = false;
            const double v = m_t.mid(inicio, m_i - inicio).toDouble(&ok);
            if (!ok) Error();
            n->valor = Variant(v);
        } else if (c.isLetter() || c == u'_') {
            const qsizetype inicio = m_i;
            while (m_i < m_t.size() && (m_t.at(m_i).isLetterOrNumber() || m_t.at(m_i) == u'_'
                                        || m_t.at(m_i) == u'.'))
                ++m_i;
            QString nombre = m_t.mid(inicio, m_i - inicio);
            if (Toma(u'(')) {
                if (nombre.compare(QStringLiteral("Sum"), Qt::CaseInsensitive) != 0) Error();
                n->tipo = Nodo::Tipo::Suma;
                n->hijos.push_back(Expresion());
                if (!Toma(u')')) Error();
            } else {
                // Only the part after the last dot is kept: "Tabla.Importe" gives "Importe", while
                // "Tabla." leaves nothing and is an error.
                if (const qsizetype punto = nombre.lastIndexOf(u'.'); punto >= 0) nombre = nombre.mid(punto + 1);
                if (nombre.isEmpty()) Error();
                n->tipo = Nodo::Tipo::Campo;
                n->campo = nombre;
            }
        } else {
            Error();
        }
        return n;
    }

    const QString m_t;
    qsizetype m_i = 0;
};

} // namespace

TQRExpresion::TQRExpresion(const QString &Texto) : m_texto(Texto), m_raiz(Lector(Texto).Leer()) {}

// Defined here because deleting the tree needs Nodo complete, and the header only declares it.
TQRExpresion::~TQRExpresion() = default;

Variant TQRExpresion::Evaluar(const TDataSet *Datos) const
{
    // The :: is needed, as the member of the same name hides the free function.
    return ::Evaluar(*m_raiz, Datos);
}

QStringList TQRExpresion::Clave(const TDataSet *Datos) const
{
    QStringList clave;
    Hojas(*m_raiz, Datos, clave);
    return clave;
}

bool TQRExpresion::TieneSumas() const
{
    bool hay = false;
    Recorrer(*m_raiz, [&](Nodo &n) { hay = hay || n.tipo == Nodo::Tipo::Suma; });
    return hay;
}

void TQRExpresion::Acumular(const TDataSet *Datos)
{
    // Sums inside sums add the inner running totals as they stand, as the engine reads them.
    Recorrer(*m_raiz, [&](Nodo &n) {
        // With Sum(Sum(A)) and A at 1 in each of three records, the inner total goes 1, 2, 3 and
        // the outer 0, 1, 3, because the outer node is visited first.
        if (n.tipo == Nodo::Tipo::Suma) n.total += Numero(::Evaluar(*n.hijos[0], Datos));
    });
}

void TQRExpresion::Reiniciar()
{
    Recorrer(*m_raiz, [](Nodo &n) { n.total = 0; });
}
