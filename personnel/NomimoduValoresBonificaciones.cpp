// TMDNominas: the bonus and reduction values of a payslip, on the context of its computed values.
#include "personnel/NomimoduValores.h"

bool TMDNominas::ValorBonificacion(const QString &, const ContextoValores &, double &)
{
    return false;
}
