#pragma once
// Verification of every signature of a PDF with poppler. The result is the lines the document
// program writes: the document, "Correcta" or "Error", then one "Nombre=valor" line per fact.
// A document is "Correcta" when it holds at least one signature and every signature is
// cryptographically valid, covers the whole document (nothing changed after signing) and its
// certificate is neither revoked nor expired. The trust in the certificate's issuer is told
// in "EstadoCertificado" and does not decide. Revocation is not asked over the network.
#include <QStringList>

// Raises std::runtime_error with a Spanish text when the file is missing or is no PDF.
QStringList VerificarFirmasPDF(const QString &Documento);
