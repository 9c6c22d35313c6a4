#pragma once
// The rows a purchasing run writes many of (invoice headers, book rows, bills, work-table
// rows): each written with one bound insert of the keyed table, or appended and posted where
// something hooks the table's inserts and posts, so that those handlers still run.
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>

class TField;
class TKRMTable;

namespace compras {

// The columns of a row to be written, by field of its table; a column left out is written as
// a post completes a null.
using FilaNueva = QHash<const TField *, Variant>;

// Whether a bound insert writes a new row of Tabla as an append and a post would: no handler
// hooks the table's new rows, inserts or posts and no master table gives its new rows their keys.
bool AltaSinManejadores(const TKRMTable *Tabla);

// Writes Fila into the open Tabla: one bound insert, or an append and a post while handlers
// hook the table's new rows, inserts or posts or a master table gives its new rows their keys. A refusal
// of the server is raised, the append cancelled.
void GrabarFila(TKRMTable *Tabla, const FilaNueva &Fila);

// Writes Filas into the open Tabla, in their order. Where nothing hooks the table's new rows
// (AltaSinManejadores) and every row gives every column of the table's fields a value, they go
// in with bound multi-row inserts on the table's connection, each row whole or none of the
// statement's; otherwise each row is written by GrabarFila. A refusal of the server is raised.
void GrabarFilas(TKRMTable *Tabla, const QList<FilaNueva> &Filas);

// A column of Fila, converted as its field converts what it is given.
Variant ValorFila(const FilaNueva &Fila, const TField *Campo);

} // namespace compras
