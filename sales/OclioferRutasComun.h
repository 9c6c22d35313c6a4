#pragma once
// What the units of the offer entry's auxiliary routes share: a route row made from the current
// row of another table and posted through the form's events, the unit-of-work frame of a
// deletion that takes other route rows with it, and the return to a remembered key.
#include "platform/rtl/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;
class TKRMTable;

namespace rutasaux {

// Appends a row to Destino, copies the same-named fields of Origen's current row, sets the
// route key (document, article, route code), lets Completar set what else the row takes, and
// posts it: the table's checks and after-post run. The row that continuous entry starts after
// the post is cancelled. False when the post was refused (the row is cancelled; the checks
// have said why, if anything); an operation not available yet goes on as ENoDisponible.
bool AgregarFilaRuta(TKRMTable *Destino, TDataSet *Origen, const QString &Documento, const QString &Articulo,
                     const QString &CodigoRuta, const std::function<void()> &Completar = {});

// The frame of a deletion (before the row goes) that takes other route rows with it: the
// statements and the kernel's standard before-delete run in one unit of work with the row's
// deletion, the unit's own, or the one already open (which then answers for them all). On a
// failure the user is told "¡Se ha producido un error eliminando la oferta Nº: " + Oferta +
// "! Motivo: " + the reason and that the unit of work was not completed; everything is rolled
// back (the open unit of work is marked as failed) and the deletion aborts. A unit of work that
// has already failed deletes nothing: the deletion aborts.
void EliminarConCascada(TKRMTable *Tabla, const QString &Oferta, const QStringList &Sentencias);

// Moves a route table (its rows of one route, or of one operation, in key order) to the row
// at or after a key kept by TModuloDatos::GetPosicion, whose last value is the row's number
// in CampoNumero; to the last row when none is; nothing without a key.
void IrACercana(TKRMTable *Tabla, const QString &CampoNumero, const Variant &Clave);

} // namespace rutasaux
