#pragma once
// Opening a Word document filled with values for the user to work on. A filled copy is made
// beside the document and opened in the user's word processor; when the program waits for
// it, what the user saved in the copy becomes the document.
//
// With LibreOffice installed the copy opens in it, as an instance with a profile of its own
// (kept in the user's configuration folder, "KRMLEXTDX/libreoffice"), and the program waits
// until that process ends. Otherwise the copy opens through the desktop's handler for the document's type, which
// tells nothing of when the user is done: the user is then asked to confirm that he has saved
// and closed the document.
#include <QString>

class TValoresDocumento;

void AbrirDocumentoParaEdicion(const QString &Documento, const TValoresDocumento &Valores);
