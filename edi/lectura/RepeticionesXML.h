#pragma once
// The repeated elements of an XML delivery schedule told apart by number before it is read:
// the text of the document, never its tree, as the schedule's instructions name them.
#include <QString>

// The repeated element's occurrences numbered in document order, in one pass: the n-th opening
// becomes Elemento + n, and so does the n-th closing while there are that many openings.
// Answers how many were numbered.
int NumerarRepeticiones(QString &Xml, const QString &Elemento, bool ConAtributo);
