/*
 * Turns texts, variants and memos into numbers, SQL literals and arrays, giving a fallback value
 * where a text does not read. The text readers rest on the Try and Def functions of the run-time
 * layer. ConvertirVariantEnTexto chooses a format by the variant's type and hands dates to the
 * generuti helpers, which ask ValorKernel for the format at each call, so literals follow the
 * kernel's setting of that moment.
 */
#include "genew/rutinas/GenerutiConversiones.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

#include <QStringList>

int ConvertirTextoEnEntero(const QString &texto)
{
    return StrToIntDef(texto, 0);
}

double ConvertirTextoEnReal(const QString &texto, const QString &opciones)
{
    double valor = 0;
    const bool punto = opciones.contains(QLatin1String("PuntoDecimal"), Qt::CaseSensitive);
    return TryStrToFloatRegional(texto, valor, punto ? PuntoDecimalFormatSettings() : FormatSettings) ? valor : 0;
}

bool LeerTextoComoReal(const QString &texto, double &valor)
{
    // Blank is settled before the reader is tried, so a null column counts as a valid 0 and not as
    // an unreadable text.
    if (texto.trimmed().isEmpty()) {
        valor = 0;
        return true;
    }
    return TryStrToFloatRegional(texto, valor);
}

TDateTime ConvertirTextoEnRealSimple(const QString &texto)
{
    TDateTime valor = 0;
    return TryStrToDateTime(texto, valor) ? valor : 0;
}

QString ConvertirVariantEnTexto(const Variant &valor, const QString &opciones)
{
    QString texto;
    switch (valor.type()) {
    case VarType::Double:
    case VarType::Currency:
        texto = FormatFloat(QStringLiteral("0.000000"), valor.toDouble(),
                            PuntoDecimalFormatSettings());
        break;
    case VarType::Decimal:
        // Formatted from the integer units and the scale, without passing through a double that
        // could lose digits.
        texto = FormatDecimal(QStringLiteral("0.000000"), valor.decimalUnits(), valor.decimalScale(),
                              PuntoDecimalFormatSettings());
        break;
    case VarType::SmallInt:
    case VarType::Integer:
        texto = QString::number(valor.toInt64());
        break;
    case VarType::String:
        texto = valor.toString();
        break;
    case VarType::Date:
        texto = valor.toDateTime() != 0 ? generuti::FechaEnFormatoSQL(valor.toDateTime(), true)
                                        : generuti::FechaCeroSQL();
        break;
    case VarType::Null:
    // An array has no single literal here, so like null it leaves the text empty, which becomes ''
    // once quoted.
    case VarType::Array:
        break;
    default:
        texto = valor.toString();
        break;
    }
    if (!opciones.contains(QLatin1String("Desentrecomillar"), Qt::CaseSensitive))
        texto = Entrecomillar(texto);
    return texto;
}

double ConvertirVariantEnReal(const Variant &valor)
{
    if (valor.isArray())
        return valor.count() > 0 ? valor[0].toDouble() : 0;
    return valor.toDouble();
}

QString ConvertirVariantEnCadena(const Variant &valor)
{
    switch (valor.type()) {
    case VarType::Array:
        return valor.count() > 0 ? valor[0].toString() : QString();
    case VarType::Byte:
        return {};
    default:
        return valor.toString();
    }
}

int ConvertirVariantEnEntero(const Variant &valor)
{
    switch (valor.type()) {
    case VarType::Integer:
        return valor.toInt();
    case VarType::Array:
        // The element is read through its text, so 2.5 inside an array gives 0 while a plain 2.5
        // gives 2.
        return valor.count() > 0 ? StrToIntDef(valor[0].toString(), 0) : 0;
    case VarType::String:
        return StrToIntDef(valor.toString(), 0);
    default:
        return valor.toInt();
    }
}

QString ConvertirBooleanoEnSiNo(bool valor)
{
    return valor ? QStringLiteral("SI") : QStringLiteral("NO");
}

Variant ConvertirMemoEnArray(const QString &memo)
{
    QString m = memo;
    if (m.contains(QLatin1String("(Memo)")))
        m.remove(0, 6);
    if (m.isEmpty())
        return Variant::null();
    // Noted before the carriage returns go, since the pair can no longer be found afterwards. "a",
    // CR LF, "b", CR LF splits into "a", "b" and an empty piece, and only that last piece is
    // dropped.
    const bool finalConSalto = m.endsWith(QLatin1String("\r\n"));
    m.remove(u'\r');
    QStringList lineas = m.split(u'\n');
    if (finalConSalto)
        lineas.removeLast();
    QList<Variant> elementos;
    elementos.reserve(lineas.size());
    for (const QString &linea : lineas)
        elementos.append(Variant(linea));
    return Variant::fromArray(elementos);
}

namespace generuti {

QString FormatoFechaSQL()
{
    const QString formato = ValorKernel(QStringLiteral("FormatoFechaSQL"));
    return formato.isEmpty() ? QStringLiteral("mm/dd/yyyy") : formato;
}

QString FechaCeroSQL()
{
    const QString cero = ValorKernel(QStringLiteral("FechaCeroSQL"));
    if (!cero.isEmpty())
        return cero;
    // Both texts are day zero of TDateTime, 30 December 1899; any format other than "dd/mm/yyyy"
    // gets the month first.
    return FormatoFechaSQL() == QLatin1String("dd/mm/yyyy")
               ? QStringLiteral("30/12/1899 00:00:00")
               : QStringLiteral("12/30/1899 00:00:00");
}

QString FechaEnFormatoSQL(TDateTime fecha, bool conHora)
{
    // A copy, so the process's regional settings stay as they are. FormatDateTime replaces "/" and
    // ":" in a format with the separators of the settings, hence both are fixed here.
    TFormatSettings sql = FormatSettings;
    sql.DateSeparator = u'/';
    sql.TimeSeparator = u':';
    QString formato = FormatoFechaSQL();
    if (conHora)
        formato += QLatin1String(" hh:nn:ss");
    return FormatDateTime(formato, fecha, sql);
}

} // namespace generuti
