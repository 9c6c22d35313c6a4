#pragma once
// The platform library's own notices (the display plugin's, the run-time folder's) are not the
// program's: run without a screen they would bury its messages, so a message handler installed
// at start leaves them out and passes every other message on to the error output.
#include <QtGlobal>

class QString;

// True for a notice of the platform library rather than of the program: its categories
// "qt.*", and the plugin and environment notices it writes without a category.
bool EsAvisoDePlataforma(QtMsgType Tipo, const char *Categoria, const QString &Texto);

// Installs the handler that drops those notices; the program's messages and every fatal
// message still reach the error output.
void FiltrarAvisosPlataforma();
