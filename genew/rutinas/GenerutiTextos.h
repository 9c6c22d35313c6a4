#pragma once
// Text tokens, replacement and line lists: picking items out of separated texts, replacing
// patterns, and cleaning, sorting and rebuilding lists of lines or items.
//
// A separated text is cut at every occurrence of the separator, left to right; items are
// numbered from 0 and empty items count ("a||b" has three items); the empty text has none.
// A line list read from text ends its lines at CR LF, a lone CR or a lone LF, and a final line
// break makes no extra empty line. All comparisons are exact and case-sensitive unless a
// routine says it ignores letter case (then in the user's locale).
#include <QChar>
#include <QString>
#include <QStringList>

// Item `item` (from 0) of the text cut at the separator; empty when there is no such item
// (a negative number included). An empty separator means "|".
QString ObtenerElemento(int item, const QString &texto, const QString &separador);

// Item counted from the end: 0 the last one, 1 the one before; a position past the first item
// gives item 0.
QString ObtenerElementoDesdeFinal(int posicion, const QString &texto, const QString &separador);

// What follows the first opening marker, up to the first closing marker or the next opening
// marker; empty when the opening marker does not occur.
QString ExtraerEntre(const QString &texto, const QString &marcaInicial, const QString &marcaFinal);

// How many times removing the first occurrence of the pattern changes the text ("ab" in
// "aabb" counts 2); 0 for the empty pattern.
int ContarOcurrencias(const QString &patron, const QString &texto);

int ContarCaracter(QChar caracter, const QString &texto);

// The first of the characters 255, 254 … 0 that does not occur in the text, or the empty text
// when all 256 occur.
QString ObtenerCaracterLibre(const QString &texto);

// Replaces every occurrence of the pattern in `texto` (one pass) and returns the new text too.
QString ReemplazarTodo(const QString &patron, const QString &reemplazo, QString &texto);
// The same on a text that is not to change: only the new text is returned.
QString ReemplazarTodo(const QString &patron, const QString &reemplazo, const QString &texto);

// Replaces the pattern again and again until nothing changes; a replacement that contains the
// pattern is replaced once, through a free character, so the routine always ends.
QString ReemplazarRepetidamente(const QString &patron, const QString &reemplazo,
                                const QString &texto);

QString RepetirCaracter(QChar caracter, int cantidad);
QString GenerarEspacios(int cantidad);

// The text without one final CR LF.
QString QuitarCRLFFinal(const QString &texto);

// The lines that are not empty (blanks count as content), joined by CR LF, no final CR LF.
QString QuitarLineasVacias(const QString &lineas);

// The text without the suffix when it ends with it; an empty suffix drops the last character.
QString QuitarSufijo(const QString &texto, const QString &sufijo);

// The text between single quotes, single quotes inside doubled: a safe SQL text literal.
QString Entrecomillar(const QString &texto);

// Inserts the new item before item `item` of the separated text (the number of items means at
// the end). The result ends with the separator. Throws EStringListError ("List index out of
// bounds (n)") for a negative number or one past the end.
QString InsertarLinea(int item, const QString &texto, const QString &nuevo,
                      const QString &separador);

// The items without repeats, letter case ignored, the first of equal items kept, joined by
// the separator; a separator follows the last kept item only when that item is not the last
// of the list, or when the text itself ends with the separator.
QString EliminarDuplicados(const QString &texto, const QString &separador);

// The lines sorted without regard to letter case (repeats kept), CR LF after every line.
QString OrdenarLineas(const QString &lineas);

// Every ";" becomes the new separator; a one-character separator left at the very end goes.
QString CambiarSeparador(const QString &texto, const QString &separador);

// The first word after the first " FROM " (upper case) of a statement, in upper case.
QString ObtenerTablaPrincipalSQL(const QString &sentencia);

// Helpers the shared routines build on.
namespace generuti {

// The lines of a line list (CR LF, CR or LF end a line; a final break adds no empty line).
QStringList LeerLineas(const QString &texto);

// The lines with CR LF after every one, the last one included.
QString EscribirLineas(const QStringList &lineas);

// The text without characters up to the blank (controls and blanks) at both ends.
QString RecortarBlancos(const QString &texto);

// Compares ignoring letter case, as the program's string lists do (<0, 0, >0).
int CompararSinMayusculas(const QString &a, const QString &b);

// Compares ignoring letter case and accents (every non-spacing mark), as the locale's
// comparison does when told to ignore both (<0, 0, >0).
int CompararSinMayusculasNiAcentos(const QString &a, const QString &b);

} // namespace generuti
