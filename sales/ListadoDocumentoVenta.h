#pragma once
// What the sales document listings (invoices, delivery notes) do alike: the formats offered
// in their format box, the preselected format, the warehouse's lot control that governs their
// lot grouping, the status bar shown at once, and the lines of a print list.
#include <QString>
#include <QStringList>

class TDBLookupComboBox;
class TKRMQuery;
class TStatusBar;

namespace listadoventa {

// Opens Impreso on the formats of IMPRESO of the preset document type by code, or, when
// none is preset or the preset one has no format, of the two types given (by code without a
// preset, by description as the fallback); the query stands on its first row. The preset type
// reaches SQL as a quoted literal.
void CargarFormatos(TKRMQuery *Impreso, const QString &TipoPreset, const QString &Tipo, const QString &TipoEMail);

// Selects the preset format in the box, else the first offered, else none.
void ElegirFormato(TDBLookupComboBox *Formato, TKRMQuery *Impreso, const QString &CodigoPreset);

// The chosen format's code, empty when none is chosen.
QString FormatoElegido(const TDBLookupComboBox *Formato);

// The warehouse parameter PARAALMA.ControlNumeroLote holds "SI".
bool ControlNumeroLote();

// Shows the text in the status bar at once (pending window messages run); a failure is ignored.
void MostrarEstado(TStatusBar *Barra, const QString &Texto);

// The lines of a print list, trimmed, without the empty ones.
QStringList LineasListaImpresion(const QString &Texto);

} // namespace listadoventa
