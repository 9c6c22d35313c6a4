// TMDFacturacion: the rows an empty currency or grouping table gets when it is opened.
#include "sales/Factmodu.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TMDFacturacion::MonedaAfterOpen(TDataSet *)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.MonedaAfterOpen"));
}

void TMDFacturacion::AgrpcionAfterOpen(TDataSet *)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.AgrpcionAfterOpen"));
}
