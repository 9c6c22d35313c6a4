/*
 * Each recording override puts its name and arguments in one shared list before doing anything
 * else. Since the methods are virtual, calls that TMDNominas makes to itself land here too, and a
 * nested call appears after the one that made it. Overrides that only record cut the chain at that
 * point, while those that go on to the base class keep their effects on the data.
 */
#pragma once
// A payroll module that records the chain's calls with their arguments; the provision steps,
// the regulation rebate and the rebate ceilings do nothing else, the others run as well.
#include "personnel/Nomimodu.h"

#include <QStringList>

class ModuloRegistro : public TMDNominas
{
public:
    // Nothing here empties the list: a second run on the same object adds to the first.
    QStringList llamadas;

    // Clave(17, 2024, 3, "Normal") gives "17,2024,3,Normal". The text is replaced last, so a
    // percent sign in it is not read as a place marker.
    static QString Clave(int c, int a, int m, const QString &t)
    {
        return QStringLiteral("%1,%2,%3,%4").arg(c).arg(a).arg(m).arg(t);
    }
    void IncorporarConceptoGeroa(int c, int a, int m, const QString &t, double importe) override
    {
        // The amount is recorded with two decimals, 12.5 as 12.50, so a difference below half a
        // cent may not show in the list.
        llamadas << QStringLiteral("IncorporarConceptoGeroa(%1,%2)").arg(Clave(c, a, m, t)).arg(importe, 0, 'f', 2);
    }
    void RecalculaGeroa(int c, int a, int m, const QString &t) override { llamadas << "RecalculaGeroa(" + Clave(c, a, m, t) + ")"; }
    void BonificacionERE(int c, int a, int m, const QString &t) override { llamadas << "BonificacionERE(" + Clave(c, a, m, t) + ")"; }
    void CalculaBonificacionesNuevo(int c, int a, int m, int contrato, const QString &t) override
    {
        // Here the contract stands between the month and the kind, so Clave does not serve.
        llamadas << QStringLiteral("CalculaBonificacionesNuevo(%1,%2,%3,%4,%5)").arg(c).arg(a).arg(m).arg(contrato).arg(t);
        TMDNominas::CalculaBonificacionesNuevo(c, a, m, contrato, t);
    }
    void ComprobarMaximoBonificaciones(int c, int a, int m) override
    {
        // This one takes no kind, and its entry has three arguments instead of four.
        llamadas << QStringLiteral("ComprobarMaximoBonificaciones(%1,%2,%3)").arg(c).arg(a).arg(m);
    }
    void ComprobarMaximoBonificacionesNuevo(int c, int a, int m, const QString &t) override
    {
        llamadas << "ComprobarMaximoBonificacionesNuevo(" + Clave(c, a, m, t) + ")";
    }
    void CotizacionAdicionalSolidaridad(int c, int a, int m, const QString &t) override
    {
        llamadas << "CotizacionAdicionalSolidaridad(" + Clave(c, a, m, t) + ")";
        TMDNominas::CotizacionAdicionalSolidaridad(c, a, m, t);
    }
    void BonificacionMayores60(int c, int a, int m, const QString &t) override
    {
        llamadas << "BonificacionMayores60(" + Clave(c, a, m, t) + ")";
        TMDNominas::BonificacionMayores60(c, a, m, t);
    }
    void PorReduccionCCExceptoIT(int c, int a, int m, const QString &t) override
    {
        llamadas << "PorReduccionCCExceptoIT(" + Clave(c, a, m, t) + ")";
        TMDNominas::PorReduccionCCExceptoIT(c, a, m, t);
    }
    void IncrementoContratoInferior7Dias(int c, int a, int m, const QString &t) override
    {
        llamadas << "IncrementoContratoInferior7Dias(" + Clave(c, a, m, t) + ")";
        TMDNominas::IncrementoContratoInferior7Dias(c, a, m, t);
    }
};

