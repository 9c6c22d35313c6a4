// TMDAlmacen: the available quantity of an article.
#include "warehouse/Almamodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "warehouse/AlmamodX.h"

double TMDAlmacen::Disponible(const QString &CodigoArticulo, const QString &ComposicionDisponible)
{
    if (MetodoExtImplementado(QStringLiteral("Disponible")))
        return Extension().Disponible(CodigoArticulo, ComposicionDisponible);
    // The stock queries are not in this build yet.
    throw ENoDisponible(QStringLiteral("TMDAlmacen.Disponible"));
}
