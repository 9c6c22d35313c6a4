// The customer-order operations' shared reading of statements.
#include "sales/PedimoduSQL.h"

#include "genew/modulo/GenemoduBloqueoNumeracion.h"
#include "warehouse/AlmamoduSQL.h"

#include <climits>
#include <stdexcept>

namespace pedidos {

// The columns are split on "|" and read by position, so a caller's indexes must follow the order
// of its SELECT.
QStringList PrimeraFila(const QString &Sentencia, const QString &Opciones)
{
    const almacen::Respuesta r = almacen::Ejecutar(Sentencia, Opciones);
    const QString fila = r.PrimeraFila();
    // Splitting an empty text would give a list with one empty string; the empty list lets callers
    // test isEmpty() for "no row".
    return fila.isEmpty() ? QStringList() : fila.split(u'|');
}

QString EjecutarObligatoria(const QString &Sentencia)
{
    const almacen::Respuesta r = almacen::Ejecutar(Sentencia, QStringLiteral("Silenciosa"));
    if (r.fallo) throw std::runtime_error(r.texto.toStdString());
    return r.texto;
}

int Entero(const QString &Texto)
{
    bool ok = false;
    const qint64 n = Texto.trimmed().toLongLong(&ok);
    // The range is checked before narrowing: "3000000000" gives 0, not a wrapped number.
    return ok && n >= INT_MIN && n <= INT_MAX ? int(n) : 0;
}

QString BloqueoLectura()
{
    return genemodu::BloqueoNumeracion();
}

} // namespace pedidos
