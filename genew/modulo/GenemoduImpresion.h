#pragma once
// The printing services of the general data module: the lines ImprimirTexto and ListarOutline
// write and their writing on a print job (GenemoduImpresion.cpp), and the values text of a
// header's Word document (GenemoduDocumentoWord.cpp).
#include <QString>
#include <QStringList>

class TDataSet;
class TOutline;

namespace genemodu {

// The lines of ImprimirTexto: the margin n of "Margen=" n in the options (0 when absent, not a
// number or negative), n empty lines, the upper-cased title with n blanks on each side, an
// empty line, and every line of the text with n blanks on each side.
QStringList LineasTextoImpreso(const QString &Texto, const QString &Titulo, const QString &Opciones);

// Writes the lines on a print job of the current printer in the platform's fixed-pitch font,
// one printed line per line, starting a new page when one is full. False when the printer
// could not be written.
bool ImprimirLineas(const QStringList &Lineas, const QString &NombreTrabajo);

// The lines of ListarOutline: 10 blanks + "LISTADO DE " + the upper-cased title, an empty
// line, then each item in order with 10 blanks per level before its text.
QStringList LineasOutline(TOutline &Outline, const QString &Titulo);

// The values text of a Word document: one line name "=" value per field of the header's
// current record; then, with lines, one line per line record from the first, "Linea=" and
// name "=" value "|" per field (CR LF inside a text value turned into "·"), the lines' position
// kept. Floats and BCDs with the mask "#,###.##", a zero date-time empty, others as text.
QString ValoresDocumentoWord(TDataSet &Cabecera, TDataSet *Lineas);

} // namespace genemodu
