#pragma once
// The plain-text printing of the general data module (GenemoduImpresion.cpp): the lines
// ImprimirTexto writes, and their writing on a print job.
#include <QString>
#include <QStringList>

namespace genemodu {

// The lines of ImprimirTexto: the margin n of "Margen=" n in the options (0 when absent, not a
// number or negative), n empty lines, the upper-cased title with n blanks on each side, an
// empty line, and every line of the text with n blanks on each side.
QStringList LineasTextoImpreso(const QString &Texto, const QString &Titulo, const QString &Opciones);

// Writes the lines on a print job of the current printer in the platform's fixed-pitch font,
// one printed line per line, starting a new page when one is full. False when the printer
// could not be written.
bool ImprimirLineas(const QStringList &Lineas, const QString &NombreTrabajo);

} // namespace genemodu
