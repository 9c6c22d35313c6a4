// The TicketBAI settings and the number formats of the document's detail lines.
#include "fiscal/TBAIMODU.h"

#include "sales/Factmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"

#include <QtMath>

#include <algorithm>

namespace {

const QString VersionActual = QStringLiteral("1.2");

// The digits after the decimal point of the quantity's general text (15 significant digits).
int DecimalesDe(double Cantidad)
{
    QString t = QString::number(Cantidad, 'g', 15);
    if (t.contains(u'e')) {
        t = QString::number(Cantidad, 'f', 15);
        while (t.endsWith(u'0')) t.chop(1);
    }
    const int punto = t.indexOf(u'.');
    return punto < 0 ? 0 : int(t.size() - punto - 1);
}

QString ConDecimales(double Valor, int Decimales)
{
    const double v = RedondearDecimales(Decimales, Valor);
    return QString::number(v == 0 ? 0.0 : v, 'f', Decimales);
}

} // namespace

QString TMDTicketBAI::GetParametroTBAI(const QString &Clave, bool IgnorarModo)
{
    if (!MDFacturacion || !MDFacturacion->Parametros)
        throw ENoDisponible(QStringLiteral("TMDFacturacion.Parametros"));
    const TField *campo = MDFacturacion->Parametros->FindField(QStringLiteral("CfgOrganismoTributario"));
    const QString memo = campo ? campo->AsString() : QString();
    QString seccion = ObtenerSeccion(QStringLiteral("TBAI"), memo);
    if (seccion.isEmpty()) seccion = memo;
    const QString modo = IgnorarModo ? QString() : ObtenerValorParametro(QStringLiteral("Modo"), seccion).trimmed();
    if (!modo.isEmpty() && modo != QLatin1String("Real")) return ObtenerValorParametro(Clave + QStringLiteral("Pruebas"), seccion);
    return ObtenerValorParametro(Clave, seccion);
}

QString TMDTicketBAI::FormatearCantidad(const QString &Version, double Cantidad)
{
    if (Version != VersionActual) return ConDecimales(Cantidad, 8);
    const int d = DecimalesDe(Cantidad);
    if (d > 2) Cantidad *= qPow(10.0, std::min(d, 8) - 2);
    return ConDecimales(Cantidad, 2);
}

QString TMDTicketBAI::FormatearImporteUnitario(const QString &Version, double Importe, double Cantidad)
{
    const int d = DecimalesDe(Cantidad);
    if (Version != VersionActual || d <= 2) return ConDecimales(Importe, 8);
    const int k = std::min(d, 8) - 2;
    const int r = std::min(k + 4, 8);
    return ConDecimales(Importe / qPow(10.0, k), r);
}
