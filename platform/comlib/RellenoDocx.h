#pragma once
// Filling a .docx document with values. The fields the document marks take their value:
//   - merge fields, simple (w:fldSimple) or built of field characters (begin, instruction,
//     separate, result, end) within one paragraph: the field becomes its result, the value;
//   - bookmarks whose start and end lie in the same paragraph: the text between them becomes
//     the value and the bookmark stays around it;
//   - placeholders «Nombre» and marks $Nombre$ in the paragraphs' text, also when Word split
//     them across runs; a line break in such a value (CRLF, CR or LF) ends the paragraph there
//     and what follows goes to a new paragraph of the same properties.
// Names that have no value stay as they are. Values are written as text, never as markup.
// The body, headers, footers, footnotes and endnotes are filled; every other part of the
// package keeps its bytes.
#include <QString>

class TValoresDocumento;

// Fills the document Origen into Destino (a new file; Origen is left as it was). Raises
// std::runtime_error with a Spanish text when Origen is missing or is no valid document, and
// then leaves no Destino.
void RellenarDocx(const QString &Origen, const QString &Destino, const TValoresDocumento &Valores);

// Fills the document in place: the filled document is written to a work file beside it that
// takes its name only once complete.
void RellenarDocxEnSitio(const QString &Documento, const TValoresDocumento &Valores);
