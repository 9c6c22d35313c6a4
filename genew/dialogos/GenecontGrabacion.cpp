// TfGENECONT: new contacts, the check of a typed code, saving under the lock "Nuevo Contacto",
// cancelling a new contact and deleting a contact with its photo in one unit of work.
#include "genew/dialogos/Genecont.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"

namespace {

const QString kBloqueoContacto = QStringLiteral("Nuevo Contacto");
const QString kTransaccionIncompletaContacto = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

} // namespace

QString TfGENECONT::PosicionClaveTecleada(const QString &Clave) const
{
    // The code is unique within its owner only.
    return m_tabla + u';' + ClaveContactos + u';' + Clave;
}

void TfGENECONT::Table1BeforeInsert()
{
    EditCodigo->setFocus();
}

void TfGENECONT::Table1NewRecord()
{
    Table1->FieldByName(QStringLiteral("NombreTabla"))->SetAsString(m_tabla);
    Table1->FieldByName(QStringLiteral("CodigoTabla"))->SetAsString(ClaveContactos);
}

void TfGENECONT::Table1BeforePost()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LockTableON"));
    // The numbering of Codigo is serialised between workstations; whatever fails before the
    // row is written lets the lock go.
    ModuloDatos->LockTableON(kBloqueoContacto);
    m_bloqueoTomado = true;
    try {
        Table1->FieldByName(QStringLiteral("FKeyNombreTabla"))->SetAsString(Table1->FieldByName(QStringLiteral("NombreTabla"))->AsString());
        Table1->FieldByName(QStringLiteral("FKeyClaveRegistro"))->SetAsString(Table1->FieldByName(QStringLiteral("CodigoTabla"))->AsString());
        bool fallida = false;
        const QString maximo = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT MAX(Codigo) FROM CONTACTO"),
                                                                  QStringLiteral("Database"), QString(), fallida);
        if (fallida) DatabaseError(maximo);
        Table1->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(maximo.trimmed().toInt() + 1);
    } catch (...) {
        LiberarBloqueo();
        throw;
    }
}

void TfGENECONT::Table1AfterPost()
{
    try {
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
    } catch (...) {
        LiberarBloqueo();
        throw;
    }
    LiberarBloqueo();
}

void TfGENECONT::GrabacionFallida()
{
    // A refused save does not keep the other workstations waiting.
    LiberarBloqueo();
}

void TfGENECONT::LiberarBloqueo()
{
    if (!m_bloqueoTomado) return;
    m_bloqueoTomado = false;
    if (ModuloDatos) ModuloDatos->LockTableOFF();
}

bool TfGENECONT::EliminarFoto(const QString &Clave)
{
    bool fallida = false;
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM BLOBTAB   WHERE NombreTabla = ") + Entrecomillar(QStringLiteral("CONTACTO"))
                                           + QStringLiteral("  AND ClaveTabla = ") + Entrecomillar(Clave),
                                       QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    return !fallida;
}

void TfGENECONT::Table1BeforeCancel()
{
    LiberarBloqueo();
    // A new contact that goes takes the photo dropped for it, unless a saved contact of the
    // same key owns that photo.
    if (Table1->State() != TDataSetState::dsInsert) return;
    const QString codigo = Table1->FieldByName(QStringLiteral("CodigoContacto"))->AsString();
    if (codigo.trimmed().isEmpty()) return;
    if (ModuloDatos && ModuloDatos->ExisteRegistro(Table1, PosicionClaveTecleada(codigo))) return;
    EliminarFoto(ClaveFoto());
    Foto->Clear();
}

void TfGENECONT::EliminarRegistroActual()
{
    // Inside a unit of work the caller opened, the contact goes with it.
    if (TransaccionEnCurso || ErrorEnTransaccion || !fGENEINIC) {
        Table1->Delete();
        return;
    }
    if (!fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kTransaccionIncompletaContacto);
        Abort();
    }
    m_eliminacionPropia = true;
    bool completada = true;
    try {
        Table1->Delete();
    } catch (const std::exception &) {
        completada = false;
    }
    m_eliminacionPropia = false;
    if (completada && fGENEINIC->FinalizarTransaccion()) {
        TransaccionEnCurso = false;
        Table1AfterScroll();
        return;
    }
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    MensajeSegunSilencio(kTransaccionIncompletaContacto);
    TModuloDatos::RefrescarTabla(Table1);
    Table1AfterScroll();
    Abort();
}

void TfGENECONT::Table1BeforeDelete()
{
    // The photo goes with the contact, in the unit of work of its deletion.
    if (!EliminarFoto(ClaveFoto()) && TransaccionEnCurso) ErrorEnTransaccion = true;
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
    if (m_eliminacionPropia && ErrorEnTransaccion) DatabaseError(kTransaccionIncompletaContacto);
}
