#pragma once
// Conversions that never fail: texts to numbers (a text that is not a number reads 0),
// variants to numbers and texts, a variant to an SQL literal, a boolean to "SI" or "NO", and
// a memo text to an array of lines.
#include <QString>

#include "platform/rtl/Variant.h"

// The text as an integer (decimal, or hexadecimal after "$"); 0 when it does not read.
int ConvertirTextoEnEntero(const QString &texto);

// The text as a number read by the run-time layer's regional reader (TryStrToFloatRegional:
// thousands separators grouping the integer part by threes); 0 when it does not read. With
// "PuntoDecimal" in the options (letter case counting) the text uses "." as decimal point and
// "," as thousands separator, whatever the regional settings.
double ConvertirTextoEnReal(const QString &texto, const QString &opciones);

// The text as a number read by the run-time layer's regional reader, a blank text (a null
// column handed over as text) reading 0; false, with the value untouched, when the text is
// something else, so that the caller keeps its own answer for an invalid value.
bool LeerTextoComoReal(const QString &texto, double &valor);

// The text read as a date, a date and a time, or a time alone, with the regional settings,
// as its TDateTime number; 0 when it does not read.
TDateTime ConvertirTextoEnRealSimple(const QString &texto);

// The value as an SQL literal: numbers with "." and six decimals (1234.5 → '1234.500000'),
// integers in decimal, texts as they are, dates in the SQL date format followed by
// " hh:nn:ss" (the zero date as FechaCeroSQL), null as nothing; all between single quotes
// with the single quotes inside doubled, unless the options hold "Desentrecomillar".
QString ConvertirVariantEnTexto(const Variant &valor, const QString &opciones);

// The value as a number (an array gives its element 0); 0 when it does not convert.
double ConvertirVariantEnReal(const Variant &valor);

// The value as a text (an array gives its element 0); a byte value gives the empty text.
QString ConvertirVariantEnCadena(const Variant &valor);

// The value as an integer: a text (or an array's element 0) read as an integer, 0 when it does
// not read; a fraction goes to the nearest integer, a half to the even neighbour (2.5 → 2,
// 3.5 → 4); 0 when it does not fit.
int ConvertirVariantEnEntero(const Variant &valor);

QString ConvertirBooleanoEnSiNo(bool valor); // "SI" or "NO"

// The lines of a memo as an array of texts from index 0 (a final line break adds no element,
// empty lines in between are empty texts); null for an empty memo. A memo holding "(Memo)"
// loses its first six characters first.
Variant ConvertirMemoEnArray(const QString &memo);

namespace generuti {

// The kernel's SQL date format (default "mm/dd/yyyy") and the zero date in it
// ("12/30/1899 00:00:00", or "30/12/1899 00:00:00" under "dd/mm/yyyy").
QString FormatoFechaSQL();
QString FechaCeroSQL();

// A date written for SQL text: the SQL date format with "/" and ":" as they stand, whatever
// the regional separators, followed by " hh:nn:ss" when `conHora`.
QString FechaEnFormatoSQL(TDateTime fecha, bool conHora);

} // namespace generuti
