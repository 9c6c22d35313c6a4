#include "genew/rutinas/GenerutiFiltrosSQL.h"

#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

enum class Clase { Entero, Decimal, Fecha, Texto };

Clase ClaseDeTipo(const QString &tipo)
{
    if (tipo == QLatin1String("ftInteger") || tipo == QLatin1String("ftSmallint")
        || tipo == QLatin1String("CAST_AS_INTEGER"))
        return Clase::Entero;
    if (tipo == QLatin1String("ftFloat") || tipo == QLatin1String("ftBCD"))
        return Clase::Decimal;
    if (tipo == QLatin1String("ftDate") || tipo == QLatin1String("ftDateTime"))
        return Clase::Fecha;
    return Clase::Texto;
}

// An integer bound as SQL text: its decimal value; "0" when it does not read.
QString LimiteEntero(const QString &limite)
{
    int valor = 0;
    return TryStrToInt(limite, valor) ? QString::number(valor) : QStringLiteral("0");
}

// A decimal bound as SQL text with "." as decimal point: a plain number written so stays as
// it is; one written with the regional settings is rewritten; anything else is "0".
QString LimiteDecimal(const QString &limite, double &valor)
{
    static const QRegularExpression numeroSQL(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = limite.trimmed();
    if (numeroSQL.match(t).hasMatch()) {
        valor = StrToFloatDef(t, 0, PuntoDecimalFormatSettings());
        return t;
    }
    if (TryStrToFloat(t, valor))
        return FloatToStr(valor, PuntoDecimalFormatSettings());
    valor = 0;
    return QStringLiteral("0");
}

QString LimiteFecha(const QString &limite)
{
    return Entrecomillar(generuti::FechaEnFormatoSQL(ConvertirTextoEnRealSimple(limite), false));
}

// ---- Empty comparisons ----------------------------------------------------------------

// A stretch of the statement the rewriting looks through: a text literal, a bracketed name or
// a comment.
enum class ClaseTramo { Literal, Nombre, Comentario };

struct Tramo
{
    qsizetype inicio; // its first character
    qsizetype fin;    // past its last character
    ClaseTramo clase;
};

// The statement with texts between double quotes turned into single-quoted literals (their
// single quotes doubled, their doubled double quotes single), and the stretches of every
// literal, bracketed name and comment, which are copied as they are.
QString NormalizarComillas(const QString &s, QList<Tramo> &tramos)
{
    QString r;
    r.reserve(s.size() + 8);
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Copies a name or a comment as it is, up to its closing text (included unless
    // `incluirCierre` is false) or to the end.
    auto copiarHasta = [&](const QString &cierre, qsizetype desde, ClaseTramo clase,
                           bool incluirCierre) {
        const qsizetype inicio = r.size();
        qsizetype fin = s.indexOf(cierre, desde);
        fin = fin < 0 ? n : fin + (incluirCierre ? cierre.size() : 0);
        r += s.mid(i, fin - i);
        tramos.append({inicio, r.size(), clase});
        i = fin;
    };
    while (i < n) {
        const QChar c = s.at(i);
        const QChar siguiente = i + 1 < n ? s.at(i + 1) : QChar();
        if (c == u'[') {
            copiarHasta(QStringLiteral("]"), i + 1, ClaseTramo::Nombre, true);
            continue;
        }
        if (c == u'-' && siguiente == u'-') {
            copiarHasta(QStringLiteral("\n"), i + 2, ClaseTramo::Comentario, false);
            continue;
        }
        if (c == u'/' && siguiente == u'*') {
            copiarHasta(QStringLiteral("*/"), i + 2, ClaseTramo::Comentario, true);
            continue;
        }
        if (c != u'\'' && c != u'"') {
            r += c;
            ++i;
            continue;
        }
        const QChar cierre = c;
        const qsizetype inicio = r.size();
        r += u'\'';
        ++i;
        while (i < n) {
            const QChar d = s.at(i);
            if (d == cierre) {
                if (i + 1 < n && s.at(i + 1) == cierre) {
                    r += cierre == u'\'' ? QStringLiteral("''") : QStringLiteral("\"");
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            if (d == u'\'')
                r += u'\''; // a single quote inside a double-quoted text
            r += d;
            ++i;
        }
        r += u'\'';
        tramos.append({inicio, r.size(), ClaseTramo::Literal});
    }
    return r;
}

// True when NormalizarComillas would copy the statement as it is and it holds no empty
// literal: no text between double quotes, and every single-quoted literal closed, not empty
// and without doubled quotes inside. The stretches are told apart as NormalizarComillas
// tells them; a literal the check is not sure of sends the statement the whole way.
bool SinComparacionesQueAjustar(const QString &s)
{
    const qsizetype n = s.size();
    const QChar *c = s.constData();
    qsizetype i = 0;
    while (i < n) {
        const QChar siguiente = i + 1 < n ? c[i + 1] : QChar();
        // A bracketed name or a comment, up to past its closing text; one left open runs to
        // the end and is copied as it is.
        if (c[i] == u'[' || (c[i] == u'-' && siguiente == u'-') || (c[i] == u'/' && siguiente == u'*')) {
            const QLatin1String cierre = c[i] == u'[' ? QLatin1String("]")
                : c[i] == u'-'                        ? QLatin1String("\n")
                                                      : QLatin1String("*/");
            const qsizetype fin = s.indexOf(cierre, i + (c[i] == u'[' ? 1 : 2));
            if (fin < 0) return true;
            i = fin + cierre.size();
            continue;
        }
        if (c[i] == u'"') return false;
        if (c[i] == u'\'') {
            const qsizetype cierre = s.indexOf(u'\'', i + 1);
            if (cierre < 0 || cierre == i + 1 || (cierre + 1 < n && c[cierre + 1] == u'\'')) return false;
            i = cierre + 1;
            continue;
        }
        ++i;
    }
    return true;
}

bool EsCaracterPalabra(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

bool EsFinDeOperando(QChar c)
{
    return c == u' ' || c == u'(' || c == u')' || c == u'\r' || c == u'\n' || c == u'\t';
}

struct Comparacion
{
    qsizetype blanco; // the blank before the operator
    qsizetype fin;    // past the empty literal
    bool igual;       // " = ''" (else " <> ''")
};

} // namespace

QString ConstruirFiltroRango(const QString &campo, const QString &desde, const QString &hasta,
                             const QString &tipo)
{
    const Clase clase = ClaseDeTipo(tipo);
    const bool cast = tipo == QLatin1String("CAST_AS_INTEGER");
    QString d = desde;
    QString h = hasta;
    bool aceptaNulo = false;
    switch (clase) {
    case Clase::Entero:
        d = LimiteEntero(desde);
        h = LimiteEntero(hasta);
        aceptaNulo = d == QLatin1String("0");
        break;
    case Clase::Decimal: {
        double valorDesde = 0, valorHasta = 0;
        d = LimiteDecimal(desde, valorDesde);
        h = LimiteDecimal(hasta, valorHasta);
        aceptaNulo = valorDesde == 0;
        break;
    }
    case Clase::Fecha:
        aceptaNulo = desde.isEmpty();
        break;
    case Clase::Texto:
        aceptaNulo = tipo == QLatin1String("ftString") && desde.isEmpty();
        break;
    }
    const bool iguales = d == h;
    if (clase == Clase::Fecha) {
        d = LimiteFecha(d);
        h = LimiteFecha(h);
    } else if (clase == Clase::Texto) {
        d = Entrecomillar(d);
        h = Entrecomillar(h);
    }

    const QString columna = cast ? QStringLiteral("CAST(") + campo + QStringLiteral(" AS INTEGER)")
                                 : campo;
    QString condicion;
    if (iguales)
        condicion = u'(' + columna + QStringLiteral(" = ") + d + u')';
    else
        condicion = u'(' + columna + QStringLiteral(" >= ") + d
                    + (cast ? QStringLiteral(" AND  ") : QStringLiteral(" AND ")) + columna
                    + QStringLiteral(" <= ") + h + u')';
    if (aceptaNulo)
        condicion = u'(' + condicion + QStringLiteral(" OR (") + campo
                    + QStringLiteral(" IS NULL))");
    return condicion;
}

QString AjustarComparacionesVacias(const QString &sentencia)
{
    // Most statements have nothing to rewrite: they are handed back without the stretches and
    // the positions the rewriting needs.
    if (SinComparacionesQueAjustar(sentencia)) return sentencia;
    QList<Tramo> tramos;
    const QString s = NormalizarComillas(sentencia, tramos);
    const qsizetype n = s.size();

    // Which stretch, if any, begins or ends at each position.
    QList<int> tramoQueEmpieza(n + 1, -1);
    QList<int> tramoQueTermina(n + 1, -1);
    for (int k = 0; k < tramos.size(); ++k) {
        tramoQueEmpieza[tramos[k].inicio] = k;
        tramoQueTermina[tramos[k].fin - 1] = k;
    }
    // Past the empty text literal at `pos` that is the whole right side of a comparison; -1
    // when there is none.
    auto literalVacioEn = [&](qsizetype pos) -> qsizetype {
        if (pos >= n || tramoQueEmpieza[pos] < 0)
            return -1;
        const Tramo &t = tramos[tramoQueEmpieza[pos]];
        if (t.clase != ClaseTramo::Literal || t.fin - t.inicio != 2)
            return -1;
        if (t.fin < n && !EsFinDeOperando(s.at(t.fin)) && s.at(t.fin) != u';')
            return -1;
        return t.fin;
    };

    // Find the comparisons that stand in a WHERE condition: WHERE opens one; SET, SELECT,
    // UPDATE, DELETE, INSERT and ";" leave it; parentheses keep the state of their outside.
    QList<Comparacion> comparaciones;
    QList<bool> pila;
    bool enCondicion = false;
    qsizetype i = 0;
    while (i < n) {
        if (tramoQueEmpieza[i] >= 0) {
            i = tramos[tramoQueEmpieza[i]].fin;
            continue;
        }
        const QChar c = s.at(i);
        if (EsCaracterPalabra(c)) {
            qsizetype j = i;
            while (j < n && EsCaracterPalabra(s.at(j)) && tramoQueEmpieza[j] < 0)
                ++j;
            const QString palabra = s.mid(i, j - i).toUpper();
            if (palabra == QLatin1String("WHERE"))
                enCondicion = true;
            else if (palabra == QLatin1String("SET") || palabra == QLatin1String("SELECT")
                     || palabra == QLatin1String("UPDATE") || palabra == QLatin1String("DELETE")
                     || palabra == QLatin1String("INSERT"))
                enCondicion = false;
            i = j;
            continue;
        }
        if (c == u'(') {
            pila.append(enCondicion);
        } else if (c == u')') {
            if (!pila.isEmpty())
                enCondicion = pila.takeLast();
        } else if (c == u';') {
            enCondicion = false;
        } else if (c == u' ' && enCondicion) {
            qsizetype fin = -1;
            bool igual = false;
            if (s.mid(i, 3) == QLatin1String(" = ")) {
                fin = literalVacioEn(i + 3);
                igual = true;
            } else if (s.mid(i, 4) == QLatin1String(" <> ")) {
                fin = literalVacioEn(i + 4);
            }
            if (fin >= 0) {
                comparaciones.append({i, fin, igual});
                i = fin;
                continue;
            }
        }
        ++i;
    }

    // Rewrite each comparison with its operand: the text before it back to a blank, "(",
    // ")", a tab, a line break or a comment (literals and bracketed names taken whole). An
    // empty operand stays as it is.
    QString resultado;
    qsizetype copiado = 0;
    for (const Comparacion &comp : std::as_const(comparaciones)) {
        qsizetype j = comp.blanco - 1;
        while (j >= copiado) {
            if (tramoQueTermina[j] >= 0) {
                const Tramo &t = tramos[tramoQueTermina[j]];
                if (t.clase == ClaseTramo::Comentario)
                    break;
                j = t.inicio - 1;
                continue;
            }
            if (EsFinDeOperando(s.at(j)))
                break;
            --j;
        }
        const qsizetype inicioOperando = j + 1;
        if (inicioOperando < copiado || inicioOperando >= comp.blanco)
            continue;
        const QString operando = s.mid(inicioOperando, comp.blanco - inicioOperando);
        resultado += s.mid(copiado, inicioOperando - copiado);
        if (comp.igual)
            resultado += u'(' + operando + QStringLiteral(" = '' OR ") + operando
                         + QStringLiteral(" IS NULL)");
        else
            resultado += u'(' + operando + QStringLiteral(" <> '' AND ") + operando
                         + QStringLiteral(" IS NOT NULL)");
        copiado = comp.fin;
    }
    resultado += s.mid(copiado);
    return resultado;
}

QString DescribirRangos(const QString &definicion)
{
    const QString barra = QStringLiteral("|");
    QString texto;
    for (const QString &linea : generuti::LeerLineas(definicion)) {
        const QString desde = ObtenerElemento(1, linea, barra);
        const QString hasta = ObtenerElemento(2, linea, barra);
        if (desde.isEmpty() && hasta.isEmpty())
            continue;
        const QString nombre = SepararPalabras(ObtenerElemento(0, linea, barra));
        texto += QStringLiteral("Desde ") + nombre + QStringLiteral(": ") + desde
                 + QStringLiteral(", ") + QStringLiteral("Hasta ") + nombre + QStringLiteral(": ")
                 + hasta + QStringLiteral(", ");
    }
    return texto;
}

QString EntrecomillarLista(const QString &lista)
{
    QString l = lista;
    if (l.endsWith(u','))
        l.chop(1);
    const QStringList items = l.split(u',');
    QStringList citados;
    for (qsizetype k = 0; k < items.size(); ++k) {
        QString item = items.at(k);
        // One blank after a comma and one before a comma belong to the separator.
        if (k > 0 && item.startsWith(u' '))
            item.remove(0, 1);
        if (k + 1 < items.size() && item.endsWith(u' '))
            item.chop(1);
        if (!item.isEmpty())
            citados.append(Entrecomillar(item));
    }
    return citados.isEmpty() ? QStringLiteral("''") : citados.join(u',');
}

QString LiteralLike(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        if (c == u'[' || c == u'%' || c == u'_') r += u'[' + QString(c) + u']';
        else r += c;
    }
    return r;
}
