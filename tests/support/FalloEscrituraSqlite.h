#pragma once
// A disk that refuses writes, for the embedded engine: a default SQLite VFS over the system's
// own that fails with SQLITE_IOERR_WRITE every write to the file named while a FalloEscritura
// lives, as a full disk fails them; everything else goes to the system's VFS unchanged. The
// VFS is installed once for the process (before the files to fail are opened).
#include <QByteArray>
#include <QString>

namespace prueba {

void InstalarVfsConFallos();

class FalloEscritura
{
public:
    // The writes to `archivo` (its full path) fail until this goes.
    explicit FalloEscritura(const QString &archivo);
    ~FalloEscritura();
    FalloEscritura(const FalloEscritura &) = delete;
    FalloEscritura &operator=(const FalloEscritura &) = delete;

    // The writes refused so far.
    int Fallos() const;
};

} // namespace prueba
