#pragma once
// What the offer and order entry forms share for a document's carriage and net weight: the
// customer's carriage terms, and the header's carriage type, carriage amount and net weight
// written with their messages when the write is refused.
#include <QString>

class TKRMTable;

namespace ventas {

// The carriage terms of a customer (CLIENTE.TipoPortes and PortesPagadosDesde): empty and 0
// for a customer that is not found.
struct PortesCliente {
    QString Tipo;
    double PagadosDesde = 0;
};
PortesCliente LeerPortesCliente(int CodigoCliente);

// Writes the carriage type and amount into the header at Posicion (its key); when the write is
// refused says "¡El tipo de portes no ha sido reasignado!" and the header stays as it was.
bool ReasignarPortes(TKRMTable *Cabecera, const QString &Posicion, const QString &Tipo, double Importe);
// Writes the net weight into the header at Posicion; when the write is refused says "¡El peso
// neto no ha sido calculado!" and the header stays as it was.
bool AsignarPesoNeto(TKRMTable *Cabecera, const QString &Posicion, double Peso);

} // namespace ventas
