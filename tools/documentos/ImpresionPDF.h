#pragma once
// Printing a PDF document on a named printer as one print job: each page drawn by poppler's
// painter back end (text and lines stay vector, so a PDF-writing printer keeps the text),
// scaled to fit the paper. An empty printer name means the default printer.
#include <QString>

// Raises std::runtime_error with a Spanish text when the document cannot be read, the printer
// is not installed or the job cannot start.
void ImprimirDocumentoPDF(const QString &Documento, const QString &Impresora);
