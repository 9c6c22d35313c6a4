// The customer-order operations' shared reading of statements.
#include "sales/PedimoduSQL.h"

#include "genew/modulo/GenemoduHooks.h"
#include "warehouse/AlmamoduSQL.h"

namespace pedidos {

QStringList PrimeraFila(const QString &Sentencia, const QString &Opciones)
{
    const almacen::Respuesta r = almacen::Ejecutar(Sentencia, Opciones);
    const QString fila = r.PrimeraFila();
    return fila.isEmpty() ? QStringList() : fila.split(u'|');
}

int Entero(const QString &Texto)
{
    bool ok = false;
    const qint64 n = Texto.trimmed().toLongLong(&ok);
    return ok && n >= INT_MIN && n <= INT_MAX ? int(n) : 0;
}

QString BloqueoLectura()
{
    const auto &h = HooksGenemodu();
    return h.transaccionEnCurso && h.transaccionEnCurso() ? QStringLiteral(" WITH(UPDLOCK, HOLDLOCK)") : QString();
}

} // namespace pedidos
