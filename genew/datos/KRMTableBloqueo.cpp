// TKRMTable: the record lock of the pessimistic lock type. The lock is the server layer's
// cross-process named lock (the one LOCKTAB rows are held with), named after the table and the
// record's primary-key values, so that every connection of every process that edits the same
// record under this lock type asks for the same name. It is taken when Edit begins and fails at
// once when someone else holds it; it is released when the edit ends (Post, Cancel) and when
// the table closes. A failed post keeps the record in edit mode and so keeps its lock.
#include "genew/datos/KRMTable.h"

#include "platform/db/DbError.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Field.h"
#include "platform/server/NamedLock.h"
#include "platform/server/Session.h"

namespace {

// The text of the lock's request that failed, as the server answers a lock it cannot take.
const char *const kBloqueoOcupado = "Lock request time out period exceeded.";

} // namespace

QString TKRMTable::NombreBloqueoRegistro() const
{
    const QString tabla = QuitarPropietario(fTableName).toUpper();
    QStringList columnas;
    const int i = ListaCamposIndices.IndexOfName(tabla + QStringLiteral("_Clave1"));
    if (i >= 0)
        for (const QString &c : ListaCamposIndices.ValueFromIndex(i).split(u'|'))
            if (!c.isEmpty()) columnas << c;
    if (columnas.isEmpty()) columnas = NombresCamposIndice;
    QStringList valores;
    for (const QString &c : columnas) {
        const TField *f = FindField(c);
        valores << (f ? f->AsString().trimmed().toUpper() : QString());
    }
    return QStringLiteral("TKRMTable|") + tabla + u'|' + valores.join(u'|');
}

void TKRMTable::InternalEdit()
{
    if (LockType() != TLockType::ltPessimistic) {
        TADOQuery::InternalEdit();
        return;
    }
    TADOConnection *conexion = Connection();
    if (!conexion) DatabaseError(QStringLiteral("Missing Connection or ConnectionString"));
    fBloqueoRegistro.reset();
    const QString nombre = NombreBloqueoRegistro();
    RunOnServer([&] {
        server::Session &sesion = conexion->Session();
        fBloqueoRegistro = server::NamedLock::acquire(sesion.server(), sesion.currentDatabase(), nombre, 0);
    });
    if (!fBloqueoRegistro) throw EOleException(QString::fromLatin1(kBloqueoOcupado));
}

void TKRMTable::InternalEditEnded()
{
    fBloqueoRegistro.reset();
    TADOQuery::InternalEditEnded();
}

void TKRMTable::InternalClose()
{
    fBloqueoRegistro.reset();
    TADOQuery::InternalClose();
}

bool TKRMTable::TieneBloqueoRegistro() const
{
    return fBloqueoRegistro != nullptr;
}
