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

// Writes Fila into the open Tabla: one bound insert, or an append and a post while handlers
// hook the table's new rows, inserts or posts or a master table gives its new rows their keys. A refusal
// of the server is raised, the append cancelled.
void GrabarFila(TKRMTable *Tabla, const FilaNueva &Fila);

// Writes Filas into the open Tabla, in their order. Where nothing hooks the table's new rows
// (TKRMTable::AltaSinManejadores) they go in with the table's multi-row bound inserts
// (TKRMTable::InsertarFilas), each statement's rows whole or none; otherwise each row is written
// by GrabarFila. A refusal of the server is raised.
void GrabarFilas(TKRMTable *Tabla, const QList<FilaNueva> &Filas);

// A column of Fila, converted as its field converts what it is given.
Variant ValorFila(const FilaNueva &Fila, const TField *Campo);

} // namespace compras
