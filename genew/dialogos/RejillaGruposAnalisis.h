#pragma once
// The analysis-groups grid of a master (GRANTAB rows of one record): the looked-up category and
// description, the multiple selection that copies or deletes groups on other records, and the
// double-click search of a group.
#include <QString>

class TDataSet;
class TKRMDBGrid;
class TKRMTable;
class TMenuItem;

namespace grupos_analisis {

// Fills the calculated CategoriaGA and DescripcionGA of the current row from GRANALIS.
void CalcularCampos(TDataSet *Grupos);

// Switches the grid between editing and multiple selection; Copiar and Eliminar work only in
// multiple selection. A row being edited is posted before selecting.
void AlternarSeleccionMultiple(TMenuItem *SeleccionMultiple, TKRMDBGrid *Rejilla, TDataSet *Grupos, TMenuItem *Copiar,
                               TMenuItem *Eliminar);

// On a double click on the group's code (not in multiple selection) searches the groups of
// TipoTabla ("Articulo", "Proveedor", "Operario") and puts the chosen one in the row. A row that
// cannot be edited is left as it was.
void ElegirGrupo(const TMenuItem *SeleccionMultiple, TKRMDBGrid *Rejilla, TDataSet *Grupos, const QString &TipoTabla);

// Copies or deletes the groups selected in the grid on other records of Tabla.
void CopiarSeleccionados(TKRMTable *Tabla, TKRMDBGrid *Rejilla);
void EliminarSeleccionados(TKRMTable *Tabla, TKRMDBGrid *Rejilla);

} // namespace grupos_analisis
