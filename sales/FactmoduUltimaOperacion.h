#pragma once
// The date of a provisional invoice's last operation read as columns of a statement that reads
// the invoice for something else: the end of its period when that is one calendar month, else
// the latest date of the delivery notes its lines come from, else the server's smallest date.
#include "platform/rtl/DateTime.h"

#include <QString>

#include <optional>

namespace facturacion {

// The three columns UltimaOperacionMensual, UltimaOperacionAlbaranes and UltimaOperacionMinima
// of the provisional invoice joined as Alias (a FACTURA2 row, NULL columns when there is none),
// its lines bound as :NumeroLineas.
QString ColumnasUltimaOperacionProvisional(const QString &Alias);

// The date those columns give: the month's end when there is one, else the notes' latest date,
// else the smallest date.
TDateTime UltimaOperacionProvisional(std::optional<TDateTime> Mensual, TDateTime Albaranes, TDateTime Minima);

} // namespace facturacion
