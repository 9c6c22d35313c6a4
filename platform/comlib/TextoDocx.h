#pragma once
// The plain text of a .docx document's body: each paragraph, in table cells too, on a line of
// its own in document order; tabs as tabs and line breaks inside a paragraph as CRLF; every
// line ends with CRLF. Field instructions and deleted text are left out, field results kept.
// Raises std::runtime_error with a Spanish text when the file is missing or is no valid
// document.
#include <QString>

QString TextoDocx(const QString &Documento);
