#pragma once
// TfFACTFAC3: reading rows of its work tables on the server, on the table's own connection
// (where the rows of the step in progress are), without moving or reloading the table.
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QString>

class TKRMTable;

namespace facturacion {

// The rows of a SELECT on the work table's connection, each as the server typed its columns.
// Values are bound as ":Name" parameters; the statement's text holds only names of the
// program's own.
QList<QList<Variant>> FilasTablaTrabajo(TKRMTable *Tabla, const QString &Sentencia,
                                        const QHash<QString, Variant> &Parametros);

} // namespace facturacion
