// TMDContabilidad: fixed-asset values read from the asset's history (HISTBIEN): its acquisition
// value and its accumulated depreciation at a date, and the group asset it belongs to (BIEN
// with EsBienGrupo "SI" whose code is a prefix of the asset's). An investment record of the
// history carries neither percentage nor amount. Codes and dates reach SQL as literals.
#include "accounting/Contmodu.h"

#include "accounting/ContabilidadSQL.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

using contabilidad::Literal;
using contabilidad::RealCampo;

namespace {

QString BienesCondicion(const QString &CodigoBien, TDateTime Fecha)
{
    return QStringLiteral(" WHERE CodigoBien = ") + Literal(CodigoBien) + QStringLiteral(" AND ") + QStringLiteral("      Fecha <= ")
           + Literal(Variant::fromDateTime(Fecha));
}

} // namespace

double TMDContabilidad::ValorAdquisicionBien(const QString &CodigoBien, TDateTime Fecha)
{
    // The history in date order: the first record is the acquisition, whatever its kind.
    TKRMQuery q(nullptr);
    q.SetSQLText(QStringLiteral("SELECT Porcentaje, Importe, ValorInversion FROM HISTBIEN") + BienesCondicion(CodigoBien, Fecha)
                 + QStringLiteral(" ORDER BY Fecha, Linea"));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return 0;
    double valor = 0;
    bool primero = true;
    for (q.First(); !q.Eof(); q.Next()) {
        if (primero || (EsCero(RealCampo(&q, "Porcentaje")) && EsCero(RealCampo(&q, "Importe"))))
            valor += RealCampo(&q, "ValorInversion");
        primero = false;
    }
    return valor;
}

double TMDContabilidad::AmortizacionAcumuladaBien(const QString &CodigoBien, TDateTime Fecha)
{
    return contabilidad::Numero(QStringLiteral("SELECT SUM(Importe) FROM HISTBIEN") + BienesCondicion(CodigoBien, Fecha));
}

QString TMDContabilidad::GetCodigoBienGrupo(const QString &CodigoBien)
{
    for (qsizetype largo = CodigoBien.size() - 1; largo >= 1; --largo) {
        const QString prefijo = CodigoBien.left(largo);
        if (!contabilidad::Valor(QStringLiteral("SELECT Codigo FROM BIEN   WHERE Codigo = ") + Entrecomillar(prefijo)
                                 + QStringLiteral("    AND EsBienGrupo = ") + Entrecomillar(QStringLiteral("SI")))
                 .isEmpty())
            return prefijo;
    }
    return QString();
}
