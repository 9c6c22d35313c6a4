#pragma once
// The invoice listing's small routines for its print rows: how printed amounts are valued
// (the listing's percentage, then the invoice's currency or the base one), option values and
// table names taken from the callers' option text, and the invoice's order references.
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "sales/Factmodu.h"
#include "genew/datos/KRMTable.h"
#include "platform/rtl/Variant.h"
#include "warehouse/AlmamoduSQL.h"

#include <QString>

namespace factlfac {

// The figure at the listing's percentage: figure × p / 100 when the percentage text is not
// "100" (p its whole number, 100 when it holds none), else the figure itself.
inline double EscaladoListado(double Valor, const QString &Porcentaje)
{
    if (Porcentaje == QLatin1String("100")) return Valor;
    bool ok = false;
    const int p = Porcentaje.trimmed().toInt(&ok);
    return ok ? Valor * p / 100.0 : Valor;
}

// A printed amount or price: the scaled figure in the invoice's currency when MonedaOriginal,
// else its base-currency value at the invoice's rate (TModuloDatos::ValorAlCambio: × the rate,
// ÷ when the rate is inverted), rounded to the base decimals except for prices.
inline double ValoradoListado(double Valor, const QString &Porcentaje, bool MonedaOriginal, double Cambio, bool Precio = false)
{
    const double v = EscaladoListado(Valor, Porcentaje);
    if (MonedaOriginal || !ModuloDatos) return v;
    return ModuloDatos->ValorAlCambio(v, Cambio, Precio ? QStringLiteral("SinRedondeo") : QString());
}

// The value of "Clave=" in a "," separated option text, up to the next ","; empty when absent.
inline QString ValorOpcionListado(const QString &Opciones, const QString &Clave)
{
    const int i = Opciones.indexOf(Clave);
    if (i < 0) return QString();
    return Opciones.mid(i + Clave.size()).section(u',', 0, 0).trimmed();
}

// A table name a caller gives in the options: only a plain name (letters, digits, "_") is
// taken, anything else gives the default.
inline QString NombreTablaListado(const QString &Opciones, const QString &Clave, const QString &Defecto)
{
    const QString t = ValorOpcionListado(Opciones, Clave);
    if (t.isEmpty()) return Defecto;
    for (const QChar c : t)
        if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127) return Defecto;
    return t;
}

// The first column of the first row of a silent statement on the company database.
inline QString PrimerValorListado(const QString &Sentencia) { return almacen::PrimerValor(Sentencia); }

// A field of the invoicing parameters (PARAFACT) as text; empty without them.
inline QString ParametroFacturacionListado(const char *Campo)
{
    if (!MDFacturacion || !MDFacturacion->Parametros || !MDFacturacion->Parametros->Active()) return QString();
    const TField *f = MDFacturacion->Parametros->FindField(QString::fromLatin1(Campo));
    return f ? f->AsString() : QString();
}

// A field of the company's general parameters (PARAGENE) as text; empty without them.
inline QString ParametroGeneralListado(const char *Campo)
{
    return ModuloDatos ? ModuloDatos->ValorParamGenerales(QString::fromLatin1(Campo)) : QString();
}

// The line break of the listing's texts.

} // namespace factlfac
