#pragma once
// What the sales document listings (invoices, delivery notes) do alike: the formats offered
// in their format box, the preselected format, the warehouse's lot control that governs their
// lot grouping, the status bar shown at once, the lines of a print list, and the run that
// prints their rows on a fresh print engine.
#include <QString>
#include <QStringList>

#include <functional>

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

// One run of a listing on its own print engine.
struct TEjecucionListado
{
    bool Previsualizar = false;
    QString CodigoImpreso;           // the format chosen; empty keeps the current one
    QString MarcaAgua;               // the engine's watermark for this run
    QString Impresora;               // the engine's unconditional printer ("PDF:" + path …)
    QString Clave;                   // the key column linking the lines to their document row
    QStringList BotonesApagados;     // engine buttons disabled for this run
    std::function<void()> CrearTablas;  // the engine's document and lines tables
    std::function<bool()> CrearFilas;   // the rows; false when there is nothing to print because
                                        // the selection failed and was reported already
};

// Sets the engine's presets (preview, format, the kernel's direct printing, watermark), creates
// the engine and points Motor at it, has the tables and rows written, links the lines to their
// document row by the key and prints. An error is shown over the engine; whatever ends the run,
// the engine is freed, Motor cleared and the presets of dialogs and watermark lowered.
void EjecutarListado(QObject *Forma, TfGENELIMP *&Motor, const TEjecucionListado &Ejecucion);

} // namespace listadoventa
