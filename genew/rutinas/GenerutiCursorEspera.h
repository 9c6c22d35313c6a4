#pragma once
// The hourglass cursor while the object lives, where the program has a window system (nothing
// without one); the previous cursor comes back when it ends, on every path, or earlier with
// Terminar.

class CursorEspera
{
public:
    CursorEspera();
    ~CursorEspera();
    // The previous cursor back now; the end of the object then does nothing more.
    void Terminar();
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;

private:
    bool m_activo;
};
