// A unit of work of one operation of the module on the company connection.
#include "genew/modulo/GenemoduInterno.h"

#include "genew/modulo/GenemoduHooks.h"
#include "genew/datos/KRMDatabase.h"

using namespace genemodu;

UnidadTrabajo::UnidadTrabajo()
{
    m_database = ConexionKernel(QStringLiteral("Database"));
    // A transaction already open is joined, not nested; whoever started it keeps the commit.
    if (!m_database || m_database->InTransaction()) return;
    m_database->StartTransaction();
    m_propia = true;
}

UnidadTrabajo::~UnidadTrabajo()
{
    if (m_terminada || !m_database) return;
    if (m_propia) {
        try {
            // An exception leaving a destructor would end the program.
            m_database->Rollback();
        } catch (const std::exception &) {
        }
        return;
    }
    const auto &h = HooksGenemodu();
    // A joined transaction is not rolled back here, only reported through the hook.
    if (h.marcarErrorEnTransaccion) h.marcarErrorEnTransaccion();
}

void UnidadTrabajo::Confirmar()
{
    // If Commit throws, m_terminada stays unset and the destructor rolls back.
    if (m_propia && !m_terminada) m_database->Commit();
    m_terminada = true;
}
