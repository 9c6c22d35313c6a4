// TMDEfectos: what the situation of a receivable tells about its posting.
#include "accounting/Efecmodu.h"

#include <QString>

bool TMDEfectos::EsEfectoCobroContabilizado(const QString &Situacion) const
{
    const QString situacion = Situacion.trimmed();
    return situacion != QLatin1String("Pendiente Aceptar") && situacion != QLatin1String("Remesable")
           && situacion != QLatin1String("No Remesable");
}
