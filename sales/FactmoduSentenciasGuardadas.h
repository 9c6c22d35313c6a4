#pragma once
// The statements the invoicing module runs for every document it goes through (its checks,
// whether a note is invoiced, the last number of a series): the statement of each text is kept
// by the module for the next documents and bound again at each run with the fields it made, so
// that a run over many documents does not make, parse and free one for each of them. Every run
// reads the database as it stands then.
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QString>

namespace facturacion {

// EjecutarSentenciaSQLConValores through the statement the invoicing module keeps for the
// text, database and options (the same values bound at every run of a text); a statement of
// its own when there is no module or kernel.
QString EjecutarSentenciaGuardada(const QString &Sentencia, const QString &NombreDatabase, const QString &Opciones,
                                  const QHash<QString, Variant> &Valores, bool &Fallida);

} // namespace facturacion
