// TMDAlmacen: the EAN-13 check digit of an article code and the rounding of a quantity to an
// article's batch sizes.
#include "warehouse/Almamodu.h"

#include "genew/rutinas/GenerutiRedondeo.h"

namespace {

constexpr int kDigitosEAN = 12;
// A batch is completed from this fraction of it on: k batches cover a need up to k batches
// plus a millionth of one.
constexpr double kToleranciaLote = 0.499999;

double Lotes(double necesidad, double lote)
{
    return double(RedondearEntero(necesidad / lote + kToleranciaLote));
}

} // namespace

bool TMDAlmacen::CodigoEAN(const QString &CodigoAntiguo, QString &CodigoNuevo)
{
    if (CodigoAntiguo.size() != kDigitosEAN && CodigoAntiguo.size() != kDigitosEAN + 1) return false;
    int suma = 0;
    for (int i = 0; i < kDigitosEAN; ++i) {
        const QChar c = CodigoAntiguo.at(i);
        if (c < u'0' || c > u'9') return false;
        suma += (c.unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    CodigoNuevo = CodigoAntiguo.left(kDigitosEAN) + QChar(u'0' + (10 - suma % 10) % 10);
    return true;
}

double TMDAlmacen::CalcularLoteOptimo(double LoteMinimo, double LoteOptimo, double Cantidad)
{
    const bool minimo = LoteMinimo > 0;
    const bool optimo = LoteOptimo > 0;
    if (minimo && LoteMinimo > Cantidad) return LoteMinimo;
    if (!optimo) return Cantidad;
    if (!minimo) return LoteOptimo * Lotes(Cantidad, LoteOptimo);
    return LoteMinimo + LoteOptimo * Lotes(Cantidad - LoteMinimo, LoteOptimo);
}
