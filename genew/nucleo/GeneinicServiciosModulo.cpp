// The general data module's services that the kernel's standard handlers reach by link.
#include "genew/nucleo/GeneinicServiciosModulo.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/Field.h"

namespace geneinic {

void ServicioNoDisponible(const char *servicio)
{
    throw ENoDisponible(QStringLiteral("TModuloDatos.") + QString::fromLatin1(servicio));
}

bool EsCampoHora(const TField *campo)
{
    if (!campo) return false;
    if (const auto &f = ServiciosModuloDatos().esCampoHora) return f(campo);
    return campo->DataType() == TFieldType::ftTime
        || (campo->DataType() == TFieldType::ftDateTime
            && campo->FieldName().toUpper().contains(QLatin1String("HORA")));
}

} // namespace geneinic
