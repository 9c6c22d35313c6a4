// Units of work: one at a time, program-wide, on one connection and its paired plain
// connection. A unit of work that an earlier process left open is rolled back, never
// committed: nobody can tell whether it was complete.
#include "genew/nucleo/Geneinic.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/datos/KRMDatabase.h"
#include "platform/server/Session.h"

namespace {

// The paired plain connection of a kernel connection, when it is configured and can hold a
// unit of work of its own: the embedded server admits one writer per database, so a pair on
// the very same database would only wait for the first one; it takes no part then.
TADOConnection *Pareja(const TfGENEINIC &n, const TKRMDatabase *db)
{
    TADOConnection *pareja = nullptr;
    if (db == n.Database) pareja = n.ADOConnection;
    else if (db == n.DatabaseAlt) pareja = n.ADOConnectionAlt;
    if (!pareja || pareja->ConnectionString().isEmpty()) return nullptr;
    if (pareja->DatabaseName().compare(db->DatabaseName(), Qt::CaseInsensitive) == 0) return nullptr;
    return pareja;
}

} // namespace

bool TfGENEINIC::IniciarTransaccion(TKRMDatabase *TransDatabase)
{
    TKRMDatabase *db = TransDatabase ? TransDatabase : Database;
    bool abierta = db->InTransaction();
    if (!abierta) {
        if (db == Database) {
            // A unit of work starts bound to no other company's database.
            EscriturasOtrasEmpresas.clear();
            server::Session::bindUnitOfWork(nullptr, {});
        }
        try {
            db->StartTransaction();
            if (TADOConnection *p = Pareja(*this, db); p && !p->InTransaction()) p->BeginTrans();
            abierta = true;
        } catch (const std::exception &) {
            if (db->InTransaction()) {
                try {
                    db->Rollback();
                } catch (const std::exception &) {
                }
            }
            abierta = false;
        }
    }
    TransaccionEnCurso = abierta;
    return abierta;
}

bool TfGENEINIC::IntentarIniciarTransaccionOK(TKRMDatabase *TransDatabase)
{
    if (ErrorEnTransaccion || TransaccionEnCurso) {
        MensajeSegunSilencio(QStringLiteral("¡ Hay otra transacción activa en curso !. Debe finalizarla previamente."));
        return false;
    }
    return IniciarTransaccion(TransDatabase);
}

namespace {

// Ends the unit of work on the connection (commit or rollback), then on its pair, then the
// writes it made into other companies' books (taken back unless the connection committed);
// the error text of a failure, empty on success.
QString Terminar(TfGENEINIC &n, TKRMDatabase *db, bool confirmar)
{
    QString error;
    bool confirmada = false;
    try {
        if (confirmar) {
            db->Commit();
            confirmada = true;
        } else {
            db->Rollback();
        }
        if (TADOConnection *p = Pareja(n, db); p && p->InTransaction()) {
            if (confirmar) p->CommitTrans();
            else p->RollbackTrans();
        }
    } catch (const std::exception &e) {
        error = TextoExcepcion(e);
        if (error.isEmpty()) error = QStringLiteral("?");
    }
    if (db == n.Database) n.TerminarEscriturasOtrasEmpresas(confirmada);
    return error;
}

} // namespace

bool TfGENEINIC::FinalizarTransaccion(TKRMDatabase *TransDatabase)
{
    TKRMDatabase *db = TransDatabase ? TransDatabase : Database;
    if (db->InTransaction()) {
        const QString error = Terminar(*this, db, true);
        if (!error.isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡No se puede finalizar la transacción!. Mensaje Original: ") + error);
            return false;
        }
    }
    TransaccionEnCurso = false;
    ErrorEnTransaccion = false;
    return true;
}

bool TfGENEINIC::FinalizarTransaccionSinCambios(TKRMDatabase *TransDatabase)
{
    TKRMDatabase *db = TransDatabase ? TransDatabase : Database;
    if (db->InTransaction()) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿Realmente desea finalizar la transacción sin grabar los cambios realizados?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return false;
        if (!Terminar(*this, db, false).isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡No se puede finalizar la transacción!"));
            return false;
        }
    }
    TransaccionEnCurso = false;
    ErrorEnTransaccion = false;
    return true;
}

bool TfGENEINIC::FinalizarTransaccionSinCambiosSinConfirmar(TKRMDatabase *TransDatabase)
{
    TKRMDatabase *db = TransDatabase ? TransDatabase : Database;
    if (db->InTransaction()) {
        const QString error = Terminar(*this, db, false);
        if (!error.isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡No se puede finalizar la transacción! Mensaje: ") + error);
            return false;
        }
    }
    TransaccionEnCurso = false;
    ErrorEnTransaccion = false;
    return true;
}

bool TfGENEINIC::IntentarFinalizarTransaccionOK(TKRMDatabase *TransDatabase)
{
    if (ErrorEnTransaccion) {
        MensajeSegunSilencio(QStringLiteral("¡ La transacción no ha sido completada !. Inténtelo de nuevo."));
        FinalizarTransaccionSinCambiosSinConfirmar(TransDatabase);
        return false;
    }
    return FinalizarTransaccion(TransDatabase);
}

bool TfGENEINIC::CheckHayTransaccionActivaNOK()
{
    if (!TransaccionEnCurso) return true;
    MensajeSegunSilencio(QStringLiteral("Un proceso anterior no ha finalizado correctamente y la aplicación cerrará la transacción de forma autómática. Compruebe que sus últimas acciones realizadas han sido registradas y después continúe con el proceso actual, si lo desea."));
    if (ErrorEnTransaccion)
        MensajeSegunSilencio(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    FinalizarTransaccionSinCambiosSinConfirmar(Database);
    TransaccionEnCurso = false;
    return false;
}
