#pragma once
// Pieces of the kernel's standard data-set and closing handlers that other kernel files share:
// the application's components and the printed-document check of a delete.
#include <QList>
#include <QString>

class QObject;

namespace geneinic {

// The application's components in creation order: the objects the application owns, then its
// top-level windows, then the children of the main window's MDI area (each once).
QList<QObject *> ComponentesAplicacion();

// A data module: an object of the system's own classes ("T…") that the application owns and
// that is not a window.
bool EsModuloDeDatos(const QObject *componente);

// The check of a delete against the print log, given the table's print-control mode: nothing
// for "Ninguno" or a document never printed; a printed document under "Bloqueo" is refused
// with a warning, under "Advertencia" unless the user confirms. A refusal raises the silent
// abort.
void ControlImpresionEliminacion(const QString &Modo, const QString &NombreTabla,
                                 const QString &Clave);

} // namespace geneinic
