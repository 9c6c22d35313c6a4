#pragma once
// The unit of work of a purchasing service that writes in several steps: the caller's when one
// is open (the service then only reports its failure, and the caller ends it), otherwise one of
// its own, ended with the changes on success and without them on failure or on an exception.
namespace compras {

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

private:
    bool m_propia = false;
};

} // namespace compras
