#pragma once
// Printing a PDF document on a named printer as one print job: each page rendered by poppler
// at the paper's resolution (300 dots per inch at most) and scaled to fit the paper. An empty
// printer name means the default printer.
#include <QString>

// Raises std::runtime_error with a Spanish text when the document cannot be read, the printer
// is not installed or the job cannot start.
void ImprimirDocumentoPDF(const QString &Documento, const QString &Impresora);
