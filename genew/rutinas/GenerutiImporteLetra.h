#pragma once
// Amounts in Spanish words for printed documents: 1234.50 → "mil doscientos treinta y cuatro
// con cincuenta ". Every word is followed by one blank, so the words end with a blank.
//
// The words are built in upper case with feminine forms; without the option "FEMENINO" (any
// letter case) they come back in lower case with masculine forms, and a thousands group that
// ends in one takes the short form before "mil" (veintiún mil, ciento un mil).
#include <QString>

// The amount in words with its hundredths after "CON " ("cero con veinticinco "). The amount
// is first rounded to hundredths; a negative amount begins with "MENOS ". Amounts up to
// 999,999,999,999.99 are written ("mil millones" and on); beyond that, or for a value that is
// not a number, the result is empty.
QString ConvertirImporteEnLetra(const QString &opciones, double importe);

// True when the whole part of the amount, as the words read it (rounded to hundredths), is a
// number of whole millions: 1,000,000, 2,000,000, 1,000,000,000. A noun written after such
// words takes "DE" (un millón de euros, dos millones de euros); after 1,500,000 or 1,000,001
// it does not. The hundredths do not count: they follow the noun ("un millón de euros con
// cincuenta"). False for amounts the words are not written for.
bool ImporteTerminaEnMillones(double importe);

// The words of one group of three digits ("Millones", "Miles" or "Unidades", compared
// exactly): the millions group takes the masculine forms (UN, VEINTIÚN, DOSCIENTOS), the
// others the feminine ones (UNA, VEINTIUNA, DOSCIENTAS); a lone 1 of the thousands group is
// written by "MIL" alone, so it has no words here. A character that is not a digit counts 0.
QString ConvertirGrupoEnLetra(const QString &grupo, const QString &digitos);

// The word of the hundreds, tens or units digit of the group (empty for 0).
QString ObtenerCentenasEnLetra(const QString &grupo, const QString &digitos);
QString ObtenerDecenasEnLetra(const QString &grupo, const QString &digitos);
QString ObtenerUnidadesEnLetra(const QString &grupo, const QString &digitos);
