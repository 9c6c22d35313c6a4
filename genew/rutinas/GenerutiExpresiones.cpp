#include "genew/rutinas/GenerutiExpresiones.h"

#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

bool EsOperadorFactor(QChar c)
{
    return c == u'*' || c == u'/' || c == u'#';
}

// A factor's number read with the regional settings; one that does not read counts 1.
long double NumeroFactor(const QString &texto)
{
    double valor = 0;
    return TryStrToFloat(texto, valor) ? static_cast<long double>(valor) : 1.0L;
}

// One term without its sign: factors joined by "*", "/" and "#", evaluated left to right.
long double ValorTermino(const QString &termino)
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
            q = NumeroFactor(pieza);
            continue;
        }
        const QChar operador = pieza.at(0);
        const long double n = NumeroFactor(pieza.mid(1));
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

} // namespace

long double CalcularExpresionSimple(const QString &expresion)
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
            const long double valor = ValorTermino(termino);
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
    cerrarTermino();
    return resultado;
}

double EvaluarExpresion(const QString &expresion, const QString &variables)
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
        if (cierre < 0 || apertura < 0)
            return 0;
        const QString grupo = e.mid(apertura + 1, cierre - apertura - 1);
        e = e.left(apertura) + EscribirValorGrupo(CalcularExpresionSimple(grupo))
            + e.mid(cierre + 1);
        e.replace(QLatin1String("--"), QLatin1String("+"));
    }
    return static_cast<double>(CalcularExpresionSimple(e));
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
