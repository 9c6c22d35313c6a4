// TMDProduccion: the warehouse in which a manufacturing order's stock movements are written.
#include "production/Prodmodu.h"

#include "genew/modulo/Genemodu.h"

namespace {

QString ValorConfigurado(const QString &Sentencia)
{
    bool fallida = false;
    const QString valor = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    return fallida ? QString() : valor.trimmed();
}

} // namespace

QString TMDProduccion::CodigoAlmacenOF(int NumeroOrden)
{
    // Without warehouse control there is no warehouse, whatever the order names.
    if (ValorConfigurado(QStringLiteral("SELECT ControlAlmacenes FROM PARAALMA")) != QLatin1String("SI")) return QString();
    const QString almacen = ValorConfigurado(QStringLiteral("SELECT CodigoAlmacen FROM ORDEN WHERE Numero = ") + QString::number(NumeroOrden));
    if (!almacen.isEmpty()) return almacen;
    return ValorConfigurado(QStringLiteral("SELECT AlmacenProduccion FROM PARAALMA"));
}
