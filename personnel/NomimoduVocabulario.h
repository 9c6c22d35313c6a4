#pragma once
// The payroll vocabulary that several operations of TMDNominas test: payslip kinds,
// contribution modes and contract kinds, compared exactly as they are stored.
#include <QString>

namespace nominas {

// A settlement payslip: "Finiquito" and the kinds that begin with it.
inline bool EsFiniquito(const QString &TipoNomina)
{
    return TipoNomina.left(9) == QLatin1String("Finiquito");
}

// A contribution mode whose months count 30 days.
inline bool EsMesComercial(const QString &TipoCotizacion)
{
    return TipoCotizacion == QLatin1String("Mensual") || TipoCotizacion == QLatin1String("Autonomo");
}

// An apprenticeship or training contract kind, to which the apprentice amounts of BASE apply.
inline bool EsAprendizaje(const QString &TipoContrato)
{
    return TipoContrato == QLatin1String("Aprendizaje") || TipoContrato == QLatin1String("Formacion");
}

// The suffix of the unemployment rates of BASE (DesempleoEmpresa2 …) that a contract kind
// uses: "2", "3" or "4" for the fixed-term and agency kinds, empty for every other kind.
inline QString SufijoDesempleo(const QString &TipoContrato)
{
    if (TipoContrato == QLatin1String("Duracion Determinada a Tiempo Completo")) return QStringLiteral("2");
    if (TipoContrato == QLatin1String("Duracion Determinada a Tiempo Parcial")) return QStringLiteral("3");
    if (TipoContrato == QLatin1String("ETTs")) return QStringLiteral("4");
    return QString();
}

} // namespace nominas
