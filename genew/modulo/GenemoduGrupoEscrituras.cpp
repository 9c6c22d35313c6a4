#include "genew/modulo/GenemoduGrupoEscrituras.h"

#include "platform/db/ADOConnection.h"

#include <exception>

TGrupoEscrituras::TGrupoEscrituras(TADOConnection *conexion, int filasPorGrupo)
    : fConexion(conexion), fFilasPorGrupo(filasPorGrupo > 0 ? filasPorGrupo : 1)
{
}

TGrupoEscrituras::~TGrupoEscrituras()
{
    Confirmar();
}

void TGrupoEscrituras::Abrir()
{
    fIntentado = true;
    fEscritas = 0;
    if (!fConexion || fConexion->InTransaction()) return;
    try {
        fConexion->BeginTrans();
        fAbierto = true;
    } catch (const std::exception &) {
        // Another session holds the database: the statements wait for it one by one.
        fAbierto = false;
    }
}

bool TGrupoEscrituras::Confirmar()
{
    if (!fAbierto) return true;
    fAbierto = false;
    // A failure that ended the unit of work on the server has left nothing to commit.
    if (!fConexion->InTransaction()) return true;
    try {
        fConexion->CommitTrans();
        return true;
    } catch (const std::exception &) {
        try {
            if (fConexion->InTransaction()) fConexion->RollbackTrans();
        } catch (const std::exception &) {
        }
        return false;
    }
}

void TGrupoEscrituras::Escribir()
{
    if (!fIntentado) Abrir();
}

bool TGrupoEscrituras::Escrita()
{
    if (!fAbierto || ++fEscritas < fFilasPorGrupo) return true;
    // The next write opens the next group.
    fIntentado = false;
    return Confirmar();
}

bool TGrupoEscrituras::Terminar()
{
    const bool confirmado = Confirmar();
    fIntentado = true;
    return confirmado;
}
