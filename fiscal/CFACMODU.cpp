// The fiscal invoice module's instance, its extension lookup and the text forms of amounts,
// rates and XML text.
#include "fiscal/CFACMODU.h"

#include "fiscal/CFACMODX.h"

#include "genew/rutinas/GenerutiRedondeo.h"

bool TMDCFactura::MetodoExtImplementado(const QString &Metodo) const
{
    return fiscal::MetodosExtImplementados.contains(u':' + Metodo + u':');
}

namespace {

QString DosDecimales(double Valor)
{
    const double v = RedondearDecimales(2, Valor);
    return QString::number(v == 0 ? 0.0 : v, 'f', 2);
}

} // namespace

QString TMDCFactura::FormatearImporte(double Importe)
{
    return DosDecimales(Importe);
}

QString TMDCFactura::FormatearPorcentaje(double Porcentaje)
{
    return DosDecimales(Porcentaje);
}

QString TMDCFactura::EscaparXML(const QString &Texto)
{
    QString t = Texto;
    t.replace(u'&', QStringLiteral("&amp;"));
    t.replace(u'<', QStringLiteral("&lt;"));
    t.replace(u'>', QStringLiteral("&gt;"));
    return t;
}

TMDCFactura &MDCFactura()
{
    static TMDCFactura modulo;
    return modulo;
}
