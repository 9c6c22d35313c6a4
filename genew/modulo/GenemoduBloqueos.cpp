// Workstation locks: a named lock is the LOCKTAB row of that name held in edit by the module's
// LockTable, a pessimistic table on the kernel's plain company connection. The data layer keeps
// the edited row locked for every other connection until the edit ends, so a second
// workstation that asks for the same name waits in its Edit until the first one lets go, or its
// process ends. The module holds one lock at a time, and never reports one the server does not
// hold: whatever fails on the way closes LockTable before the error leaves.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduHooks.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

namespace {

const QString kCampoBloqueo = QStringLiteral("IdRegistro");

// Moves onto the row of the lock's name; false when there is none.
bool SituarEnBloqueo(TADOTable &tabla, const QString &nombre)
{
    return tabla.Locate(kCampoBloqueo, Variant(nombre), TLocateOption::loCaseInsensitive);
}

// Adds the row of the lock's name. Another workstation may add it at the same moment: then the
// rows are read again and that one is taken.
void AgregarBloqueo(TADOTable &tabla, const QString &nombre)
{
    try {
        tabla.Append();
        tabla.FieldByName(kCampoBloqueo)->SetAsString(nombre);
        tabla.Post();
    } catch (const std::exception &) {
        tabla.Cancel();
        tabla.Requery();
        if (!SituarEnBloqueo(tabla, nombre)) throw;
    }
}

} // namespace

void TModuloDatos::LockTableON(const QString &Funcion)
{
    if (LockTable->Active()) return;
    const auto &h = HooksGenemodu();
    TADOConnection *conexion = h.conexionADO ? h.conexionADO() : nullptr;
    if (!conexion) throw ENoDisponible(QStringLiteral("TfGENEINIC.ADOConnection"));
    try {
        LockTable->SetConnection(conexion);
        LockTable->SetTableName(QStringLiteral("LOCKTAB"));
        LockTable->SetLockType(TLockType::ltPessimistic);
        LockTable->SetCursorLocation(TCursorLocation::clUseServer);
        LockTable->Open();
        if (!SituarEnBloqueo(*LockTable, Funcion)) AgregarBloqueo(*LockTable, Funcion);
        LockTable->Edit();
    } catch (...) {
        try {
            LockTable->Cancel();
        } catch (const std::exception &) {
        }
        LockTable->Close();
        throw;
    }
}

void TModuloDatos::LockTableOFF()
{
    if (!LockTable->Active()) return;
    try {
        LockTable->Cancel();
    } catch (const std::exception &) {
        // the row is released with the table all the same
    }
    LockTable->Close();
}
