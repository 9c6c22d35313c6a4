#pragma once
// What the sales document listings (invoices, delivery notes) do alike: the formats offered
// in their format box, the preselected format, the warehouse's lot control that governs their
// lot grouping, the status bar shown at once, the lines of a print list, and the options of
// the run that prints their rows on a fresh print engine.
#include "genew/dialogos/ListadoDocumentoComun.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QObject;
class TDBLookupComboBox;
class TfGENELIMP;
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

// The run of a sales listing (listado_documento::Listar) with the options on screen: the
// preview, the format chosen (the preset kept when none can be read), the kernel's direct
// printing, no watermark and the printer; the engine reached through Motor while it runs, its
// document table made from ScriptTemporal and its lines from ScriptLTemporal, ordered and linked
// to their document row by the key column Clave.
listado_documento::TListado Listado(const QCheckBox *VisualizacionPrevia, const TDBLookupComboBox *Formato,
                                    const QString &Impresora, TfGENELIMP *&Motor, const QString &ScriptTemporal,
                                    const QString &ScriptLTemporal, const QString &Clave);

// The definition of a lines table holding only the integer key Clave of its document row and
// the line numbers: the engine links lines to documents that have none.
QString ScriptLineasVacias(const QString &Clave);

} // namespace listadoventa
