#pragma once
// Destination references: the short texts in the Destino column of purchase, offer, stock and
// production lines (and in CodigoArticulo where a line is a document) that point at the
// document a line serves. A reference is a two-letter code, ":", a first number and, for most
// codes, "/" and a second value ("OF:1234/2", "PP:77/3", "UC:55/PINTURA"); a destination may
// hold two references joined by ",", the one for the parts "PP" and "LPP" first.
#include <QString>

// True when the text contains the code ("OF:", "II:" …) anywhere, letter case counting.
bool EsReferenciaOF(const QString &texto);
bool EsReferenciaII(const QString &texto);
bool EsReferenciaOT(const QString &texto);
bool EsReferenciaUC(const QString &texto);
bool EsReferenciaUE(const QString &texto);
bool EsReferenciaUI(const QString &texto);
bool EsReferenciaPP(const QString &texto);
bool EsReferenciaRE(const QString &texto);
bool EsReferenciaPC(const QString &texto);
bool EsReferenciaAL(const QString &texto);
bool EsReferenciaRU(const QString &texto);
bool EsReferenciaOE(const QString &texto);

// True when the text is not empty and holds none of the document codes: an article code.
// "AL:" is not among those codes, so "AL:5/1" counts as an article.
bool EsArticuloSinPrefijo(const QString &texto);

// One part of a destination:
// - "DOC" (any letter case): the first number, without its code;
// - "LIN" (any letter case) or "LPP": the second value;
// - "OF", "OE", "PP", "RE", "II", "PC", "AL": the first number; "SEC" and "LEX": the second
//   value of an "OF:" or "OE:" reference; "OT": the first number of an "OT:", "UC:", "UE:" or
//   "UI:" reference; "UC", "UE", "UI": everything after the first "/".
// A code part gives the empty text when the destination does not hold its code, and so does
// any other part name. The reference must begin with its code: the number is read from the
// fourth character on.
QString ObtenerParteReferencia(const QString &parte, const QString &destino);
