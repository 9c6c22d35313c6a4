// Readings the check accepts: the reason given, a typed value, an integer.
#include <QString>

#include "platform/rtl/Variant.h"

double ImporteInvariante(const QString &json, const Variant &valor, const QString &clave)
{
    // Invariant: a JSON number, written with the point.
    const double a = json.toDouble();
    return a + valor.toDouble() + clave.toInt(); // typed value and integer
}
