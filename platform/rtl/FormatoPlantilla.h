#pragma once
// The one-argument formatter of user templates: a format text holding one conversion
// `%[flags][width][.prec](d|s|f|x)` (flags "-" to align left, "0" to pad numbers with zeros)
// written with one value; "%%" writes "%". Anything else, a second conversion included, is
// written literally, so a template typed by a user never reaches the C library's printf.
//
// As the platform's Format does: "s" takes a text (the precision is the most characters
// written), "d" and "x" take a whole number (the precision is the fewest digits written),
// "f" takes a number (the precision is the decimals, 2 when not given, with "." as the
// separator); the width pads on the left (right with "-") with blanks. A conversion that does
// not take the value's kind raises EConvertError ("Format '%d' invalid or incompatible with
// argument"). A format without a conversion is written as it is.
#include <QString>

namespace FormatoPlantilla {

QString Texto(const QString &Formato, const QString &Valor);
QString Entero(const QString &Formato, qint64 Valor);
QString Real(const QString &Formato, double Valor);

} // namespace FormatoPlantilla
