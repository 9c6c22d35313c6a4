#pragma once
// Opening a file or an address with the user's own programs (the desktop's default handler
// for its kind). Tests and unattended runs replace the opening through the hook, so that no
// program is started.
#include <QString>
#include <QUrl>

#include <functional>

// True when the desktop took the address (a local path is turned into a file address).
bool AbrirConProgramaDelUsuario(const QString &ArchivoODireccion);

// While set, it is called instead of the desktop and its answer is returned.
std::function<bool(const QUrl &Direccion)> &AperturaExterna();
