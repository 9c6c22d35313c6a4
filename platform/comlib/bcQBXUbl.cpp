// The UBL writer's and reader's shared helpers.
#include "platform/comlib/bcQBXUbl.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"

#include <QRegularExpression>

#include <cmath>

namespace qbxubl {

// Drops one CR before each LF and skips lines left empty: "a=1\r\n\r\nb=2" gives "a=1" and "b=2".
QStringList LineasBloque(const QString &Bloque)
{
    QStringList lineas;
    for (QString l : Bloque.split(u'\n')) {
        if (l.endsWith(u'\r')) l.chop(1);
        if (!l.isEmpty()) lineas << l;
    }
    return lineas;
}

std::pair<QString, QString> Par(const QString &Linea)
{
    const qsizetype igual = Linea.indexOf(u'=');
    // Covers a missing "=" (-1) and a leading one (0): "=x" stays whole as the value, so UnirPar
    // gives back the same text. "a=b=c" gives "a" and "b=c".
    if (igual <= 0) return {QString(), Linea};
    return {Linea.left(igual), Linea.mid(igual + 1)};
}

QString UnirPar(const std::pair<QString, QString> &Par)
{
    return Par.first.isEmpty() ? Par.second : Par.first + u'=' + Par.second;
}

// The match is case-sensitive, and an absent name looks the same as an empty value.
QString Valor(const Pares &Lista, const QString &Nombre)
{
    for (const auto &p : Lista)
        if (p.first == Nombre) return p.second;
    return QString();
}

// Writer and reader both apply this rule. It also refuses ":", and ".." anywhere in the name, so
// "a..b.pdf" fails.
bool NombreAdjuntoValido(const QString &Nombre)
{
    if (Nombre.isEmpty() || Nombre == QLatin1String(".") || Nombre.contains(QLatin1String(".."))) return false;
    for (const QChar c : Nombre)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c == u':') return false;
    return true;
}

QString FechaISO(const QString &Texto)
{
    TDateTime fecha = 0;
    // Only the first ten characters count, so a time after a full date is ignored: with a
    // day-first format "05/03/2024 10:30" gives "2024-03-05".
    if (Texto.trimmed().isEmpty() || !TryStrToDate(Texto.trimmed().left(10), fecha)) return QString();
    int a = 0, m = 0, d = 0;
    DecodeDate(fecha, a, m, d);
    return QStringLiteral("%1-%2-%3").arg(a, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

QString NumeroInvariante(const QString &Texto)
{
    double valor = 0;
    // The blocks hold the regional texts of the SQL result.
    if (!TryStrToFloatRegional(Texto.trimmed(), valor) || !std::isfinite(valor)) return QString();
    // Fifteen significant digits hide binary rounding; with a decimal comma, "1234,50" becomes
    // "1234.5".
    return QString::number(valor, 'g', 15);
}

} // namespace qbxubl
