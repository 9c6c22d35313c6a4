#include "genew/rutinas/GenerutiExpresiones.h"

#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace {

bool EsOperadorFactor(QChar c)
{
    return c == u'*' || c == u'/' || c == u'#';
}

// A factor's number read with the regional settings; one that does not read counts 1, or,
// when `estricto`, is refused.
long double NumeroFactor(const QString &texto, bool estricto)
{
    double valor = 0;
    if (TryStrToFloat(texto, valor)) return static_cast<long double>(valor);
    if (estricto) throw std::invalid_argument("not a number: " + texto.toStdString());
    return 1.0L;
}

// One term without its sign: factors joined by "*", "/" and "#", evaluated left to right.
long double ValorTermino(const QString &termino, bool estricto)
{
    // Each factor text but the first begins with its operator.
    QStringList piezas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < termino.size(); ++i) {
        if (EsOperadorFactor(termino.at(i))) {
            piezas.append(termino.mid(inicio, i - inicio));
            inicio = i;
        }
    }
    piezas.append(termino.mid(inicio));

    long double q = 0;
    for (qsizetype k = 0; k < piezas.size(); ++k) {
        const QString &pieza = piezas.at(k);
        if (k == 0) {
            q = NumeroFactor(pieza, estricto);
            continue;
        }
        const QChar operador = pieza.at(0);
        const long double n = NumeroFactor(pieza.mid(1), estricto);
        if (operador == u'*') {
            q *= n;
        } else if (operador == u'/') {
            const long double cociente = q / n;
            q = std::isfinite(cociente) ? cociente : 0;
        } else {
            q = RedondearAMultiplo(q, n);
        }
    }
    return q;
}

// The value of a group written back into the expression text with the regional decimal
// separator: the shortest digits that read back as the same double, in fixed notation (an
// exponent's "-" would read as a new term).
QString EscribirValorGrupo(long double valor)
{
    QString texto = QString::number(static_cast<double>(valor), 'f',
                                    QLocale::FloatingPointShortest);
    texto.replace(u'.', FormatSettings.DecimalSeparator);
    return texto;
}

long double CalcularSimple(const QString &expresion, bool estricto)
{
    const QChar decimal = FormatSettings.DecimalSeparator;
    QString t = expresion;
    t.remove(u' ');
    t.replace(u'.', decimal);
    t.replace(u',', decimal);
    t.replace(u'x', u'*');
    t.replace(u':', u'/');

    // Cut into terms at every "+" and "-" that does not follow a factor operator (a signed
    // factor such as "*-2" stays inside its term). A sign with no term after it passes on to
    // the next term, so "--" adds and "+-" subtracts.
    long double resultado = 0;
    bool negativo = false;
    QString termino;
    auto cerrarTermino = [&] {
        if (!termino.isEmpty()) {
            const long double valor = ValorTermino(termino, estricto);
            resultado += negativo ? -valor : valor;
            negativo = false;
            termino.clear();
        }
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const bool signo = c == u'+' || c == u'-';
        if (signo && (i == 0 || !EsOperadorFactor(t.at(i - 1)))) {
            cerrarTermino();
            if (c == u'-')
                negativo = !negativo;
        } else {
            termino += c;
        }
    }
    // Strictly, a sign must be followed by a term and the text must hold one.
    if (estricto && (termino.isEmpty() || t.endsWith(u'+') || t.endsWith(u'-')))
        throw std::invalid_argument("incomplete expression");
    cerrarTermino();
    return resultado;
}

double Evaluar(const QString &expresion, const QString &variables, bool estricto)
{
    QString e = expresion;
    const QString igual = QStringLiteral("=");
    for (const QString &linea : generuti::LeerLineas(variables)) {
        const QString nombre = ObtenerElemento(0, linea, igual);
        const QString valor = ObtenerElemento(1, linea, igual);
        ReemplazarTodo(nombre, valor, e);
    }

    while (e.contains(u'(')) {
        qsizetype apertura = -1;
        qsizetype cierre = -1;
        for (qsizetype i = 0; i < e.size(); ++i) {
            if (e.at(i) == u'(') {
                apertura = i;
            } else if (e.at(i) == u')') {
                cierre = i;
                break;
            }
        }
        if (cierre < 0 || apertura < 0) {
            if (estricto) throw std::invalid_argument("unbalanced parentheses");
            return 0;
        }
        const QString grupo = e.mid(apertura + 1, cierre - apertura - 1);
        e = e.left(apertura) + EscribirValorGrupo(CalcularSimple(grupo, estricto))
            + e.mid(cierre + 1);
        e.replace(QLatin1String("--"), QLatin1String("+"));
    }
    // A ")" left over closes nothing.
    if (e.contains(u')')) {
        if (estricto) throw std::invalid_argument("unbalanced parentheses");
        return 0;
    }
    return static_cast<double>(CalcularSimple(e, estricto));
}

} // namespace

long double CalcularExpresionSimple(const QString &expresion)
{
    return CalcularSimple(expresion, false);
}

double EvaluarExpresion(const QString &expresion, const QString &variables)
{
    return Evaluar(expresion, variables, false);
}

double EvaluarExpresionComprobada(const QString &expresion, const QString &variables)
{
    return Evaluar(expresion, variables, true);
}

double MultiplicarDimensiones(const QString &texto)
{
    const QString x = QStringLiteral("x");
    double producto = 1;
    for (int i = 0; i < 3; ++i) {
        double dimension = 0;
        if (!TryStrToFloat(ObtenerElemento(i, texto, x), dimension))
            return 0;
        producto *= dimension;
    }
    return producto;
}

QString ExtraerParentesis(const QString &texto)
{
    QString t = texto;
    QString resultado;
    for (qsizetype p = t.indexOf(u'('); p >= 0; p = t.indexOf(u'(')) {
        t.remove(p, 1);
        const qsizetype cierre = t.indexOf(u')');
        if (cierre < 0)
            continue;
        if (cierre > p)
            resultado += t.mid(p, cierre - p);
        if (t.contains(u'('))
            resultado += QLatin1String("\r\n");
        t.remove(cierre, 1);
    }
    return resultado;
}
