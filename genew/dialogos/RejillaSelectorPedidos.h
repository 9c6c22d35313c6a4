#pragma once
// The grids of the order pickers (orders of a supplier or of a customer and their candidate
// lines): columns given as field, title, width and read-only, the mark cell of a row and the
// check of a value against its column's pick list.
#include <QRect>
#include <QString>

#include <initializer_list>
#include <tuple>

class TKRMDBGrid;

// The orders grid: titled, resizable, lined, read-only, whole rows selected.
void RejillaSelectorOpcionesPedidos(TKRMDBGrid *Grid);

// The candidate lines grid: titled, resizable, lined, editable, tab moves between cells.
void RejillaSelectorOpcionesLineas(TKRMDBGrid *Grid);

void RejillaSelectorColumnas(TKRMDBGrid *Grid,
                             std::initializer_list<std::tuple<const char *, const char *, int, bool>> Lista);

// The mark cell: the kernel's selection picture when marked, blank otherwise.
void RejillaSelectorMarca(TKRMDBGrid *Grid, const QRect &Rect, bool Marcado);

// True unless the grid's column of Campo has a pick list without Valor; then the warning
// "¡ El valor "…" de la columna "…" no es correcto !" is shown and the focus goes to the grid.
bool RejillaSelectorValorEnLista(TKRMDBGrid *Grid, const QString &Campo, const QString &Valor);
