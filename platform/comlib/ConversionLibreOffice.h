#pragma once
// Document conversion through LibreOffice run headless ("soffice --headless --convert-to"),
// with a profile folder of the process's own, kept from one conversion to the next, so that
// it neither needs nor disturbs a LibreOffice the user has open. Conversions of one process
// run one at a time.
#include <QString>

// The LibreOffice program ("soffice", else "libreoffice", on the search path); empty when
// it is not installed.
QString ProgramaLibreOffice();

// Converts Archivo into the folder CarpetaDestino with the filter Formato (for example "pdf"
// or "txt:Text (encoded):UTF8") and returns the new file's path: the document's name with the
// extension Extension. A file of that name already there is replaced. Raises
// std::runtime_error with a Spanish text when LibreOffice is missing or the conversion fails.
QString ConvertirConLibreOffice(const QString &Archivo, const QString &Formato, const QString &Extension,
                                const QString &CarpetaDestino);
