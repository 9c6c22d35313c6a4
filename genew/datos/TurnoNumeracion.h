#pragma once
// The turn of one workstation at numbering a document table's headers. Every workstation that
// stores a new header of the table with the next number asks for the same cross-process named
// lock first, so that two never insert the same number at the same moment: the later one
// meets the number already stored, not a row still being written, and the server has no
// waiting between inserters to break as a deadlock. The turn is held for one attempt (the
// insert and its unit of work's end) and never while a question is open. A turn not given
// within the wait lets the attempt go on as without it.
#include <QString>

#include <memory>

class TADOConnection;

namespace server {
class NamedLock;
}

class TTurnoNumeracion
{
public:
    static constexpr int kEsperaMs = 30000;

    TTurnoNumeracion(TADOConnection *Conexion, const QString &Tabla, int EsperaMs = kEsperaMs);
    ~TTurnoNumeracion();
    TTurnoNumeracion(const TTurnoNumeracion &) = delete;
    TTurnoNumeracion &operator=(const TTurnoNumeracion &) = delete;

    bool Tomado() const { return fBloqueo != nullptr; }
    // Gives the turn back before the end of its scope.
    void Devolver();

private:
    std::unique_ptr<server::NamedLock> fBloqueo;
};
