#pragma once
// The document program's operations. Arguments: the operation word and the parameter file.
//   ReemplazarValoresDocumentoWord  PathDocumento, PathArchivoValores: fills the .docx in place
//   AbrirDocumentoWord              the same: fills a copy, lets the user work on it, keeps it
//   ImprimirDocumentoWord           PathDocumento, NombreImpresora: converts to PDF, prints
//   ImprimirDocumentoPDF            PathDocumento, NombreImpresora: prints the PDF
//   VerificarFirmaElectronica       PathDocumento, PathResultado: writes the result there
// Failures raise std::runtime_error with a Spanish text; nothing is written then.
#include <QStringList>

// True for the operations that need the graphical platform (printing, the word processor).
bool OperacionNecesitaPantalla(const QString &Operacion);
void EjecutarOperacionDocumentos(const QStringList &Argumentos);
