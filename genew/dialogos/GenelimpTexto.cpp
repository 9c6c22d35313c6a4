/*
 * Takes a print-format line apart and converts its pieces, giving an empty text or 0 where
 * something is missing or unreadable. A line passes through SustituirSeparadores first, then Clave
 * and TextoParametros split it, and Parametro with Numero or Entero reads a value. Reconstruir
 * joins with ";", so its result is a line before substitution.
 */
#include "genew/dialogos/GenelimpTexto.h"

#include "genew/dialogos/Genelimp.h"

#include "platform/rtl/StrConvert.h"

#include <QRegularExpression>

namespace genelimp {

QString SustituirSeparadores(const QString &Linea, QChar Libre)
{
    QString r = Linea;
    // The bars go first; in the other order the new separators would be replaced too.
    r.replace(u'|', Libre);
    r.replace(u';', u'|');
    return r;
}

QString Clave(const QString &Linea)
{
    const qsizetype igual = Linea.indexOf(u'=');
    return igual < 0 ? Linea : Linea.left(igual);
}

QString TextoParametros(const QString &Linea)
{
    const qsizetype igual = Linea.indexOf(u'=');
    if (igual < 0) return QString();
    const qsizetype fin = Linea.indexOf(u'=', igual + 1);
    return fin < 0 ? Linea.mid(igual + 1) : Linea.mid(igual + 1, fin - igual - 1);
}

QString Parametro(const QString &Parametros, int n)
{
    // A negative index makes section count from the end, so n = 0 would return the last parameter.
    if (n < 1) return QString();
    return Parametros.section(u'|', n - 1, n - 1);
}

QString Reconstruir(const QStringList &Partes, int n)
{
    return QStringList(Partes.mid(0, n)).join(u';');
}

double Numero(const QString &Texto)
{
    return StrToFloatDef(Texto.trimmed(), 0.0);
}

int Entero(const QString &Texto)
{
    return StrToIntDef(Texto.trimmed(), 0);
}

QString ValorNombre(const QStringList &Lineas, const QString &Nombre)
{
    for (const QString &l : Lineas) {
        const qsizetype igual = l.indexOf(u'=');
        if (igual >= 0 && l.left(igual) == Nombre) return l.mid(igual + 1);
    }
    return QString();
}

QStringList Lineas(const QString &Texto)
{
    static const QRegularExpression fin(QStringLiteral("\r\n|\n|\r"));
    QStringList l = Texto.split(fin);
    // Drops the empty piece after a final line break; blank lines before it stay.
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

bool EsSimulacion()
{
    return FormularioLlamadorImpreso == QLatin1String("fGENEIMPR");
}

} // namespace genelimp
