#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiParametrosLectura.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Crlf.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {


TStringList ComoLista(const QString &texto)
{
    TStringList lista;
    lista.setText(texto);
    return lista;
}

// The section's header line: brackets given with the name are dropped first.
QString Cabecera(const QString &seccion)
{
    QString nombre = seccion;
    if (nombre.startsWith(u'['))
        nombre.remove(u'[').remove(u']');
    return u'[' + nombre + u']' + kCRLF;
}

} // namespace

namespace {

// Calls `linea(nombre, valor)` for each line of the block that has an "=", in order (lines
// broken at CR, LF or CRLF, the name before the first "="), until it answers true.
template <typename Linea> void RecorrerLineas(const QString &parametros, Linea &&linea)
{
    const QChar *const d = parametros.constData();
    const qsizetype n = parametros.size();
    qsizetype pos = 0;
    while (pos < n) {
        // The line's end and its first "=" found in one pass.
        const qsizetype inicio = pos;
        qsizetype igual = -1;
        for (; pos < n && d[pos] != u'\r' && d[pos] != u'\n'; ++pos)
            if (igual < 0 && d[pos] == u'=') igual = pos;
        if (igual >= 0
            && linea(QStringView(d + inicio, igual - inicio), QStringView(d + igual + 1, pos - igual - 1)))
            return;
        if (pos < n && d[pos] == u'\r')
            ++pos;
        if (pos < n && d[pos] == u'\n')
            ++pos;
    }
}

// Case is folded one character for one, so only names of the same length can match; a name
// written as asked needs no folding.
template <typename Nombre> bool MismoNombre(QStringView linea, const Nombre &nombre)
{
    return linea.size() == nombre.size() && (linea == nombre || linea.compare(nombre, Qt::CaseInsensitive) == 0);
}

} // namespace

QString ObtenerValorParametro(const QString &nombre, const QString &parametros)
{
    // The value a string list of the lines would give (the first line whose name matches, case
    // ignored), read without building it.
    QString valor;
    RecorrerLineas(parametros, [&](QStringView n, QStringView v) {
        if (!MismoNombre(n, nombre)) return false;
        valor = v.toString();
        return true;
    });
    return valor;
}

void ObtenerValoresParametros(const QString &parametros, std::span<const QLatin1String> nombres,
                              std::span<QStringView> valores)
{
    std::fill(valores.begin(), valores.end(), QStringView());
    qsizetype faltan = qsizetype(nombres.size());
    if (faltan == 0) return;
    QVarLengthArray<bool, 16> hallado(faltan, false);
    RecorrerLineas(parametros, [&](QStringView n, QStringView v) {
        for (qsizetype i = 0; i < qsizetype(nombres.size()); ++i) {
            if (hallado[i] || !MismoNombre(n, nombres[i])) continue;
            hallado[i] = true;
            valores[i] = v;
            --faltan;
        }
        return faltan == 0;
    });
}

QString ObtenerValorParametroDef(const QString &nombre, const QString &parametros,
                                 const QString &defecto)
{
    const QString valor = ObtenerValorParametro(nombre, parametros);
    return valor.isEmpty() ? defecto : valor;
}

void AsignarValorParametro(const QString &nombre, const QString &valor, QString &parametros)
{
    TStringList lista = ComoLista(parametros);
    lista.setValue(nombre, valor);
    parametros = lista.Text();
}

QString ObtenerValorLista(const QString &nombre, const TStringList &lista)
{
    return lista.Values(nombre);
}

void AsignarValorLista(const QString &nombre, const QString &valor, TStringList &lista)
{
    lista.setValue(nombre, valor);
}

QString ObtenerSeccion(const QString &seccion, const QString &texto)
{
    if (seccion.isEmpty())
        return texto;
    return ExtraerEntre(texto, Cabecera(seccion), QStringLiteral("["));
}

QString ReemplazarSeccion(const QString &seccion, const QString &texto, const QString &cuerpo)
{
    QString resultado = texto;
    if (!seccion.isEmpty()) {
        const QString cabecera = Cabecera(seccion);
        ReemplazarTodo(cabecera + ObtenerSeccion(seccion, texto), QString(), resultado);
        resultado += kCRLF + cabecera + cuerpo;
    }
    resultado = ReemplazarRepetidamente(kCRLF + kCRLF + kCRLF, kCRLF + kCRLF, resultado);
    qsizetype inicio = 0;
    while (inicio < resultado.size()
           && (resultado.at(inicio) == u'\r' || resultado.at(inicio) == u'\n'))
        ++inicio;
    return resultado.mid(inicio);
}
