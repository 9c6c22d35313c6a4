#pragma once
// TGrupoEscrituras: a long run of row writes on one connection, committed in groups of rows
// instead of one by one. Outside a unit of work the server commits every statement on its own,
// and a commit costs it many times the write of one row. A group opens a unit of work on the
// connection and commits it each time it holds its number of writes, and when the group ends,
// whichever way the run ends: what was written stays written, as it would statement by
// statement, and other sessions wait at most one group to write. Inside a unit of work that
// the caller opened it does nothing: the writes belong to the caller's unit of work.
class TADOConnection;

class TGrupoEscrituras
{
public:
    static constexpr int kFilasPorGrupo = 1000;

    // No connection, or one whose unit of work cannot be opened, leaves every statement
    // committed on its own.
    explicit TGrupoEscrituras(TADOConnection *conexion, int filasPorGrupo = kFilasPorGrupo);
    // Commits the open group; a failure goes unreported here (call Terminar to know).
    ~TGrupoEscrituras();
    TGrupoEscrituras(const TGrupoEscrituras &) = delete;
    TGrupoEscrituras &operator=(const TGrupoEscrituras &) = delete;

    // Before each write: the first write of a group opens its unit of work, as the write would
    // take the database for itself anyway.
    void Escribir();
    // After each write: a full group is committed. False when that commit failed, which loses
    // the group's writes.
    bool Escrita();
    // Commits the open group; false when the commit failed. Nothing is grouped after it.
    bool Terminar();

private:
    void Abrir();
    bool Confirmar();

    TADOConnection *fConexion = nullptr;
    int fFilasPorGrupo = kFilasPorGrupo;
    int fEscritas = 0;
    bool fAbierto = false;
    bool fIntentado = false; // the group was opened, or could not be
};
