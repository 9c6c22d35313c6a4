// Text templates filled in by questions: each line of a TEXTO row is a question that the user
// answers in the record dialog, and comes back followed by its answer.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiTextos.h"

using namespace genemodu;

namespace {

// Turns the stored text into field definitions for the record dialog and turns the dialog's
// name=value reply back into readable lines. Template and reply are both cut by the same splitter,
// which accepts CRLF, CR or LF breaks and drops one final break, so "A\r\nB\r\n" gives two lines
// and not three. An empty text gives no lines at all. GetTextoFromTEXTO ends here when the row's
// Tipo is "Plantilla".
QStringList LineasCuestionario(const QString &texto)
{
    if (texto.isEmpty()) return {};
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    if (t.endsWith(u'\n')) t.chop(1);
    return t.split(u'\n');
}

QString MantenimientoRegistro(const QString &parametros, const QString &datos)
{
    const auto &h = HooksGenemodu();
    // With no dialog hook installed the reply is empty, so CumplimentarTexto returns an empty text
    // instead of raising.
    return h.mantenimientoRegistro ? h.mantenimientoRegistro(parametros, datos) : QString();
}

} // namespace

QString TModuloDatos::CumplimentarTexto(const QString &Codigo)
{
    const QString condicion = QStringLiteral(" FROM TEXTO WHERE Codigo = ") + Entrecomillar(Codigo);
    const QString texto = EjecutarSentenciaSQL(QStringLiteral("SELECT Texto") + condicion, QStringLiteral("Database"), QString());
    if (EsTextoError(texto)) return QString();
    QString definiciones;
    for (const QString &linea : LineasCuestionario(texto)) {
        // What follows the first colon is left out of the field name: "Nombre: su nombre" becomes
        // "Nombre,ftString,100;".
        const qsizetype dosPuntos = linea.indexOf(u':');
        definiciones += (dosPuntos < 0 ? linea : linea.left(dosPuntos)) + QStringLiteral(",ftString,100;");
    }
    QString titulo = EjecutarSentenciaSQL(QStringLiteral("SELECT Descripcion") + condicion, QStringLiteral("Database"), QString());
    // A failed title query costs only the title; the questions are still asked.
    if (EsTextoError(titulo)) titulo.clear();
    const QString respuesta = MantenimientoRegistro(QStringLiteral("Titulo=") + titulo + QStringLiteral("\r\n")
                                                        + QStringLiteral("DefinicionCampos=") + definiciones
                                                        + QStringLiteral("\r\n")
                                                        + QStringLiteral("Opciones=RespetarNombresCampos\r\n"),
                                                    QString());
    QStringList resultado;
    for (QString linea : LineasCuestionario(respuesta)) {
        // A reply line with neither name nor value stands for a blank line and keeps its place in
        // the result.
        if (linea == QLatin1String("=")) {
            resultado << QString();
            continue;
        }
        const qsizetype igual = linea.indexOf(u'=');
        // Just the first "=" separates name from answer, so "Nota=a=b" becomes "Nota: a=b".
        if (igual >= 0) linea.replace(igual, 1, QStringLiteral(": "));
        resultado << linea;
    }
    return resultado.join(QStringLiteral("\r\n"));
}
