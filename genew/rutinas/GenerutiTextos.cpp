#include "genew/rutinas/GenerutiTextos.h"

#include "platform/rtl/StringList.h"

#include <algorithm>
#include "platform/rtl/Crlf.h"


namespace generuti {

QStringList LeerLineas(const QString &texto)
{
    QStringList lineas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lineas.append(texto.mid(inicio, i - inicio));
        if (c == u'\r' && i + 1 < n && texto.at(i + 1) == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        lineas.append(texto.mid(inicio));
    return lineas;
}

QString EscribirLineas(const QStringList &lineas)
{
    QString texto;
    for (const QString &linea : lineas) {
        texto += linea;
        texto += kCRLF;
    }
    return texto;
}

QString RecortarBlancos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio).unicode() <= u' ')
        ++inicio;
    while (fin > inicio && texto.at(fin - 1).unicode() <= u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

int CompararSinMayusculas(const QString &a, const QString &b)
{
    static const TStringList lista; // compares as every string list of the program
    return lista.CompareStrings(a, b);
}

int CompararSinMayusculasNiAcentos(const QString &a, const QString &b)
{
    const auto plegar = [](const QString &texto) {
        const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
        QString resultado;
        resultado.reserve(descompuesto.size());
        for (const QChar c : descompuesto)
            if (c.category() != QChar::Mark_NonSpacing)
                resultado.append(c);
        return resultado.toCaseFolded();
    };
    return plegar(a).compare(plegar(b));
}

} // namespace generuti

QString ObtenerElemento(int item, const QString &texto, const QString &separador)
{
    const QString sep = separador.isEmpty() ? QStringLiteral("|") : separador;
    if (item < 0 || texto.isEmpty())
        return {};
    // Walk to the item instead of cutting the whole text: callers step through long results.
    qsizetype inicio = 0;
    for (int i = 0; i < item; ++i) {
        const qsizetype pos = texto.indexOf(sep, inicio, Qt::CaseSensitive);
        if (pos < 0)
            return {};
        inicio = pos + sep.size();
    }
    const qsizetype fin = texto.indexOf(sep, inicio, Qt::CaseSensitive);
    return fin < 0 ? texto.mid(inicio) : texto.mid(inicio, fin - inicio);
}

QString ObtenerElementoDesdeFinal(int posicion, const QString &texto, const QString &separador)
{
    const int n = ContarOcurrencias(separador, texto);
    return ObtenerElemento(n - std::min(n, posicion), texto, separador);
}

QString ExtraerEntre(const QString &texto, const QString &marcaInicial, const QString &marcaFinal)
{
    return ObtenerElemento(0, ObtenerElemento(1, texto, marcaInicial), marcaFinal);
}

int ContarOcurrencias(const QString &patron, const QString &texto)
{
    if (patron.isEmpty())
        return 0;
    // Removing the leftmost occurrence again and again leaves the same text as removing an
    // occurrence whenever one is completed while the text is read from the left, so one pass
    // with a buffer counts the same removals.
    const qsizetype m = patron.size();
    QString resto;
    resto.reserve(texto.size());
    int cuenta = 0;
    for (const QChar c : texto) {
        resto.append(c);
        if (resto.size() >= m && QStringView(resto).right(m) == patron) {
            resto.chop(m);
            ++cuenta;
        }
    }
    return cuenta;
}

int ContarCaracter(QChar caracter, const QString &texto)
{
    return int(texto.count(caracter));
}

QString ObtenerCaracterLibre(const QString &texto)
{
    bool usado[256] = {};
    for (const QChar c : texto)
        if (c.unicode() < 256)
            usado[c.unicode()] = true;
    for (int codigo = 255; codigo >= 0; --codigo)
        if (!usado[codigo])
            return QString(QChar(char16_t(codigo)));
    return {};
}

QString ReemplazarTodo(const QString &patron, const QString &reemplazo, QString &texto)
{
    if (!patron.isEmpty())
        texto.replace(patron, reemplazo, Qt::CaseSensitive);
    return texto;
}

QString ReemplazarTodo(const QString &patron, const QString &reemplazo, const QString &texto)
{
    QString copia = texto;
    return ReemplazarTodo(patron, reemplazo, copia);
}

QString ReemplazarRepetidamente(const QString &patron, const QString &reemplazo,
                                const QString &texto)
{
    if (patron.isEmpty())
        return texto;
    QString resultado = texto;
    QString buscado = patron;
    if (reemplazo.contains(patron)) {
        const QString libre = ObtenerCaracterLibre(patron + reemplazo + texto);
        if (libre.isEmpty()) // every character in use: one pass is all that can end
            return ReemplazarTodo(patron, reemplazo, resultado);
        resultado = ReemplazarRepetidamente(patron, libre, resultado);
        buscado = libre;
    }
    // A rewrite that keeps making new occurrences would never end: the passes are bounded by
    // what a shrinking or length-keeping replacement can need.
    const qsizetype maximoPasadas = resultado.size() + 64;
    for (qsizetype pasada = 0; pasada < maximoPasadas; ++pasada) {
        const QString anterior = resultado;
        ReemplazarTodo(buscado, reemplazo, resultado);
        if (resultado == anterior)
            break;
    }
    return resultado;
}

QString RepetirCaracter(QChar caracter, int cantidad)
{
    return cantidad > 0 ? QString(cantidad, caracter) : QString();
}

QString GenerarEspacios(int cantidad)
{
    return RepetirCaracter(u' ', cantidad);
}

QString QuitarCRLFFinal(const QString &texto)
{
    return texto.endsWith(kCRLF) ? texto.left(texto.size() - 2) : texto;
}

QString QuitarLineasVacias(const QString &lineas)
{
    QString resultado;
    for (const QString &linea : generuti::LeerLineas(lineas)) {
        if (!linea.isEmpty()) {
            resultado += linea;
            resultado += kCRLF;
        }
    }
    return QuitarCRLFFinal(resultado);
}

QString QuitarSufijo(const QString &texto, const QString &sufijo)
{
    if (sufijo.isEmpty())
        return texto.left(std::max<qsizetype>(0, texto.size() - 1));
    return texto.endsWith(sufijo, Qt::CaseSensitive) ? texto.left(texto.size() - sufijo.size())
                                                     : texto;
}

QString Entrecomillar(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size() + 2);
    resultado += u'\'';
    if (texto.contains(u'\'')) {
        QString dentro = texto;
        resultado += dentro.replace(u'\'', QStringLiteral("''"));
    } else {
        resultado += texto;
    }
    resultado += u'\'';
    return resultado;
}

QString InsertarLinea(int item, const QString &texto, const QString &nuevo,
                      const QString &separador)
{
    QString lineasTexto = texto;
    ReemplazarTodo(separador, kCRLF, lineasTexto);
    TStringList lineas;
    lineas.setText(lineasTexto);
    lineas.Insert(item, nuevo);
    QString resultado = lineas.Text();
    return ReemplazarTodo(kCRLF, separador, resultado);
}

QString EliminarDuplicados(const QString &texto, const QString &separador)
{
    QString lineasTexto = texto;
    ReemplazarTodo(separador, kCRLF, lineasTexto);
    const QStringList items = generuti::LeerLineas(lineasTexto);
    const bool acabaEnSeparador = !separador.isEmpty() && texto.endsWith(separador);

    QStringList guardados;
    QString resultado;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString &elemento = items.at(i);
        const bool repetido = std::any_of(guardados.cbegin(), guardados.cend(),
            [&](const QString &g) { return generuti::CompararSinMayusculas(g, elemento) == 0; });
        if (repetido)
            continue;
        guardados.append(elemento);
        resultado += elemento;
        if (i + 1 < items.size() || acabaEnSeparador)
            resultado += separador;
    }
    return resultado;
}

QString OrdenarLineas(const QString &lineas)
{
    QStringList lista = generuti::LeerLineas(lineas);
    std::stable_sort(lista.begin(), lista.end(), [](const QString &a, const QString &b) {
        return generuti::CompararSinMayusculas(a, b) < 0;
    });
    return generuti::EscribirLineas(lista);
}

QString CambiarSeparador(const QString &texto, const QString &separador)
{
    QString resultado = texto;
    resultado.replace(u';', separador);
    if (separador.size() == 1 && resultado.endsWith(separador))
        resultado.chop(1);
    return resultado;
}

QString ObtenerTablaPrincipalSQL(const QString &sentencia)
{
    QString s = sentencia;
    s.replace(u'(', u' ').replace(u')', u' ').replace(kCRLF, QStringLiteral(" "));
    s = generuti::RecortarBlancos(s);
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    s.replace(QStringLiteral(" FROM "), QStringLiteral("|"));
    s = generuti::RecortarBlancos(s);
    const QString tras = ObtenerElemento(1, s, QStringLiteral("|"));
    return generuti::RecortarBlancos(ObtenerElemento(0, tras, QStringLiteral(" "))).toUpper();
}
