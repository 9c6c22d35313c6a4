#pragma once
// Checks of values that users type or files bring, warning in the system's words through the
// silent-mode message routines when a name is given (with an empty name they only answer),
// the question asked when a record is locked, and the text filters the checks build on.
//
// Conversions follow the regional settings (decimal separator, short date and time formats);
// a value that does not convert makes the check false, nothing is ever raised.
#include <QString>

// "¡El valor de " + name + " es incorrecto! Repita por favor." when false.
bool ValidarEntero(const QString &texto, const QString &nombre);      // a 32-bit integer
bool ValidarEnteroCorto(const QString &texto, const QString &nombre); // -32768 to 32767
bool ValidarReal(const QString &texto, const QString &nombre);        // a number
bool ValidarSoloLetras(const QString &texto, const QString &nombre);  // A-Z, a-z only
bool ValidarAlfanumerico(const QString &texto, const QString &nombre); // A-Z, a-z, 0-9 only

// A date strictly later than 1/1/1890; a text with a time part does not pass.
// "¡La fecha de " + name + " es incorrecta! Repita por favor." when false.
bool ValidarFecha(const QString &texto, const QString &nombre);
// A time of day. "¡La hora de " + name + " es incorrecta! Repita por favor." when false.
bool ValidarHora(const QString &texto, const QString &nombre);
// A date (no lower limit) or else an integer.
// "¡" + name + " es incorrecto como Fecha o como Número!" when false.
bool ValidarFechaONumero(const QString &texto, const QString &nombre);

// A period written year first: four digits, "/", two digits from 00 to 12 (2024/03).
bool ValidarMesAnio(const QString &texto);

// The value against a range "low...high", split at the first "...": both bounds numbers, or
// both dates, or both texts (compared by character codes); an empty bound leaves its side open
// ("...20" accepts every number up to 20); a range without "..." sets no limit.
bool ComprobarValorEspecificacion(const QString &valor, const QString &especificacion);

// The two check digits (positions 9 and 10) of a 20-digit Spanish bank account code; the
// empty text is valid.
bool ComprobarDigitosControlCCC(const QString &cuenta);

// Asks whether to try a locked record again; silently the answer is "NO".
bool PreguntarReintentoBloqueo();

QString FiltrarLetras(const QString &texto);       // upper case, only A-Z kept
QString FiltrarAlfanumericos(const QString &texto); // upper case, only A-Z and 0-9 kept

// Accented vowels and ñ without their marks (Á → A, ñ → n); any other character from code
// 127 on becomes a blank. The length never changes.
QString QuitarAcentos(const QString &texto);

// A valid identifier from the text: a leading digit becomes "_", at most 25 characters, every
// character but "_", a-z, A-Z and 0-9 becomes "_". True when the text was already valid (the
// empty text is not).
bool NormalizarIdentificador(const QString &texto, QString &identificador);

// True when the text is a plain SQL name that may stand unquoted in a statement: a letter or
// "_" first, then letters a-z and A-Z, digits and "_", at most 128 characters.
bool EsIdentificadorSQL(const QString &texto);

// True when nothing is left after removing every CR LF pair, tab and blank.
bool EsTextoEnBlanco(const QString &texto);
