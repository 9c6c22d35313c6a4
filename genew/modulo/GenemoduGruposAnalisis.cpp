// Analysis groups: the categories of profiles, group look-ups and assignments, SQL clauses and
// record tests for range selections, named range selections and group accounts.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicExcepciones.h"

QString TModuloDatos::SeleccionGruposAnalisis(const QString &, const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TModuloDatos.SeleccionGruposAnalisis"));
}
