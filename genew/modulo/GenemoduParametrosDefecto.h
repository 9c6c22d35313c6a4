#pragma once
// The rows of defaults of one-row parameter tables: the general parameters PARAGENE of a
// company that has none (written by the data module when it opens an empty table, and by the
// global parameters form for a table emptied meanwhile), the numeric templates that go with
// them, and the shared way of posting such a row when another workstation may post it first.
#include <QString>

#include <functional>

class TDataSet;
class TField;

namespace genemodu {

// Appends a row to the open table, has `Asignar` fill it and posts it. When the post fails
// because another workstation wrote the row meanwhile (a key violation), the append is
// cancelled and the table re-read, so it shows that row; any other failure propagates after
// the cancel.
void AgregarFilaPorDefecto(TDataSet *Tabla, const std::function<void(TDataSet *)> &Asignar);

// Sets the field when the table has it; a missing column is left out.
void AsignarSiExiste(TDataSet *Tabla, const char *Campo, const QString &Valor);

// The five default numeric templates, "PlantillaNumerica1=#,###.## Cantidad,Peso,…" to
// "PlantillaNumerica5=…", one line each with CR LF after every line.
QString PlantillasNumericasPorDefecto();

// Appends and posts the default PARAGENE row (IdRegistro 1) to the open, empty table;
// `PlantillaNumericaStd` takes `MascaraEstandar` (the standard mask in use).
void AgregarParamGeneralesPorDefecto(TDataSet *ParamGenerales, const QString &MascaraEstandar);

} // namespace genemodu
