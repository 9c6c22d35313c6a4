#pragma once
// Printing a PDF document on a named printer: the document itself goes to the print system as
// one PDF job, which converts it for the printer (a PDF printer keeps its text as text). An
// empty printer name means the default printer.
#include <QString>

// Raises std::runtime_error with a Spanish text when the document cannot be read, the printer
// is not installed or the print system refuses the job.
void ImprimirDocumentoPDF(const QString &Documento, const QString &Impresora);
