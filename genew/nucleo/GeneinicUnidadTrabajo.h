#pragma once
// The unit of work of a service that writes in several steps: the caller's when one is open
// (the service then only reports its failure, and the caller ends it), otherwise one of its
// own, ended with the changes on success and without them on failure or on an exception.

class UnidadTrabajoServicio
{
public:
    UnidadTrabajoServicio();
    ~UnidadTrabajoServicio(); // without the changes when it was not ended
    UnidadTrabajoServicio(const UnidadTrabajoServicio &) = delete;
    UnidadTrabajoServicio &operator=(const UnidadTrabajoServicio &) = delete;

    // Ends an own unit with the changes when `Correcto` (without them when that fails) or
    // without them otherwise; answers whether the changes stand.
    bool Terminar(bool Correcto);
    // Ends an own unit without its changes; the caller's unit, when the service runs in one,
    // is marked failed, so that its owner ends it without what was written in it.
    void Deshacer();
    // Whether the service opened the unit itself (and it is still open).
    bool Propia() const { return m_propia; }

private:
    bool m_propia = false;
};
