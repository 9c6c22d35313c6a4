// TMDProduccion: operation times by the pace of work (the activity, 100 being the standard):
// a time at a given activity and the activity of a work centre, from its calendar, its own
// activity or a fixed figure.
#include "production/Prodmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

double TMDProduccion::GetTiempoSegunActividad(double Tiempo, double Actividad)
{
    if (Actividad == 0) return Tiempo;
    double estandar = 0;
    if (Parametros && Parametros->Active()) estandar = Parametros->FieldByName(QStringLiteral("ActividadStandard"))->AsFloat();
    return RedondearDecimales(4, estandar * Tiempo / Actividad);
}

double TMDProduccion::GetActividadCentro(const QString &CodigoProceso, const QString &CfgActividad, TDateTime Fecha)
{
    double actividad = 0;
    if (CfgActividad == QLatin1String("S/Calendario")) {
        if (Fecha != 0)
            actividad = almacen::PrimerNumero(QStringLiteral("SELECT Actividad FROM CALENPRO   WHERE CodigoProceso = ")
                                              + almacen::Literal(CodigoProceso) + QStringLiteral("    AND Fecha = ")
                                              + almacen::LiteralFecha(Fecha));
    } else {
        if (CfgActividad == QLatin1String("S/Centro"))
            actividad = almacen::PrimerNumero(QStringLiteral("SELECT Actividad FROM PROCESO   WHERE Codigo = ")
                                              + almacen::Literal(CodigoProceso));
        // A fixed figure, and the fallback of a centre without activity (0 for "S/Centro").
        if (actividad == 0) actividad = ConvertirTextoEnReal(CfgActividad, QString());
    }
    return actividad == 0 ? 100 : actividad;
}
