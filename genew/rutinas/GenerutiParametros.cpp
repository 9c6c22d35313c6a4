#include "genew/rutinas/GenerutiParametros.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Crlf.h"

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

QString ObtenerValorParametro(const QString &nombre, const QString &parametros)
{
    // The value a string list of the lines would give (lines broken at CR, LF or CRLF, the first
    // line whose name before the first '=' matches, case ignored), read without building it.
    const qsizetype n = parametros.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype inicio = pos;
        while (pos < n && parametros.at(pos) != u'\r' && parametros.at(pos) != u'\n')
            ++pos;
        const QStringView linea = QStringView(parametros).mid(inicio, pos - inicio);
        const qsizetype igual = linea.indexOf(u'=');
        // Case is folded one character for one, so only names of the same length can match.
        if (igual == nombre.size() && linea.left(igual).compare(nombre, Qt::CaseInsensitive) == 0)
            return linea.mid(igual + 1).toString();
        if (pos < n && parametros.at(pos) == u'\r')
            ++pos;
        if (pos < n && parametros.at(pos) == u'\n')
            ++pos;
    }
    return QString();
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
