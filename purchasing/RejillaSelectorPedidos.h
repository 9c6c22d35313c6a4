#pragma once
// The grids of the order pickers (orders of a supplier or of a customer and their candidate
// lines): columns given as field, title, width and read-only, and the mark cell of a row.
#include <QRect>

#include <initializer_list>
#include <tuple>

class TKRMDBGrid;

void RejillaSelectorColumnas(TKRMDBGrid *Grid,
                             std::initializer_list<std::tuple<const char *, const char *, int, bool>> Lista);

// The mark cell: the kernel's selection picture when marked, blank otherwise.
void RejillaSelectorMarca(TKRMDBGrid *Grid, const QRect &Rect, bool Marcado);
