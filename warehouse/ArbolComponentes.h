#pragma once
// What the two component-tree windows share: the article list of their selectors, the
// default route of an article, the small-letter toggle of their trees, the quantity and unit
// columns of a node's text, and the first row of a statement read column by column.
#include <QString>
#include <QStringList>

class QObject;
class TKRMQuery;
class TMenuItem;
class TOutlineView;

namespace almacen {

// Runs "SELECT Codigo, Descripcion FROM ARTICULO ORDER BY Codigo" into the query.
void AbrirListaArticulos(TKRMQuery &Articulo);

// The description of an article; empty when it does not exist.
QString DescripcionArticulo(const QString &Codigo);

// The article's default route, from the production data module
// (TMDProduccion.CodigoRutaPorDefecto); raises ENoDisponible while the module offers none.
QString RutaPorDefecto(const QString &CodigoArticulo);

// Toggles the item's check mark; the tree's letter becomes the kernel's standard size, scaled,
// two points less while the mark is set.
void CambiarLetraPequena(TMenuItem &Item, TOutlineView &Arbol);

// Five blanks, the quantity right-aligned in 3 characters and the unit left-aligned in 3.
QString ColumnaCantidad(const QString &Cantidad, const QString &Unidad);

// The columns of the first row of the statement as texts (nulls empty); none when it finds no
// row or cannot run.
QStringList PrimeraFila(const QString &Sentencia);

} // namespace almacen
