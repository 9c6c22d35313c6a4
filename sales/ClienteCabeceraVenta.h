// The customer's defaults that a sales document's header takes when its customer code is typed:
// the row read from CLIENTE, the discounts, transport, payment, agent, names and address, the
// customer's notice, the usual delivery address and the carriage, terms and currency.
#pragma once

#include <QString>
#include <QStringList>

class TDataSet;
class TField;

namespace ventas {

// Assigns a looked-up text to a field: an empty one clears it; a value the field cannot take
// leaves it as it was.
void AsignarTextoCampo(TField *campo, const QString &valor);

// The customer's row from CLIENTE, the fifteenth column (from 0) being columnaContacto; empty
// when the code is not a whole number other than 0 or no such customer exists.
QStringList LeerClienteCabecera(int codigo, bool esNumero, const QString &columnaContacto);

// Puts the customer's code, its discounts, transport, payment form (the series' own one when it
// has one), agent, names and address on the header and shows its notice under tituloAviso.
void AplicarClienteCabecera(TDataSet *cabecera, int codigo, const QStringList &fila, const QString &tituloAviso,
                            int formaPagoSerie);

// The lowest delivery address number the customer has, as read.
QString DireccionEnvioMinima(int codigo);

// The carriage amount (when billed on the invoice), terms, forwarder, the carriage's VAT and
// surcharge rates and the currency with its exchange rate. With cambioMonedaCero, the rate of
// currency 0 is looked up as any other; without it, currency 0 takes 1.
void AplicarCondicionesCliente(TDataSet *cabecera, int codigo, const QStringList &fila,
                               const QString &modalidadIVASerie, bool cambioMonedaCero);

} // namespace ventas
