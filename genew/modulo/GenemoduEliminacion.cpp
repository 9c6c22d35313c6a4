// The rows that the general tables hold for a record, deleted with it: documentary
// responsibility, electronic documents, stored files, analysis groups, contacts, relations and
// extra data. A satellite table the database does not have holds no rows.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

using namespace genemodu;

namespace {

const QString kSinTabla = QStringLiteral("Invalid object name");
const QString kMotivoEliminacion = QStringLiteral("Motivo: ");

} // namespace

bool TModuloDatos::EliminarRegistrosAsociados(TKRMTable *Tabla)
{
    if (!Tabla) return true;
    QStringList valores;
    for (int i = 0; i < Tabla->IndexFieldCount() && i < Tabla->FieldCount(); ++i)
        valores << TextoPosicion(Tabla->Fields()[i]);
    const QString K = valores.join(u'|');
    const QString nombre = NombreTablaOriginal(Tabla->TableName());
    const QString T = Entrecomillar(nombre);
    const QString k = Entrecomillar(K);
    const QList<QPair<QString, QString>> satelites = {
        {QStringLiteral("DELETE FROM RESPDOC   WHERE NombreTabla=") + T + QStringLiteral("    AND ((ClaveTabla = ") + k
             + QStringLiteral(") ") + QStringLiteral("      OR (ClaveTabla = ") + Entrecomillar(K + u'|') + QStringLiteral(")) "),
         QStringLiteral("El registro de Responsabilidad Documental asociado a la tabla ")},
        {QStringLiteral("DELETE FROM DOCUTRON   WHERE NombreTabla=") + T + QStringLiteral("  AND ClaveTabla=") + k,
         QStringLiteral("El registro de Documentación Electrónica asociado a la tabla ")},
        {QStringLiteral("DELETE FROM BLOBTAB   WHERE NombreTabla=") + T + QStringLiteral("  AND ClaveTabla=") + k,
         QStringLiteral("El registro de BLOB asociado a la tabla ")},
        {QStringLiteral("DELETE FROM GRANTAB   WHERE NombreTabla=") + T + QStringLiteral("  AND ClaveTabla=") + k,
         QStringLiteral("El registro de G.A. de Tablas asociado a la tabla ")},
        {QStringLiteral("DELETE FROM CONTACTO   WHERE NombreTabla=") + T + QStringLiteral("  AND CodigoTabla=") + k,
         QStringLiteral("El registro de Contactos asociado a la tabla ")},
        {QStringLiteral("DELETE FROM RELACION   WHERE (NombreTablaA=") + T + QStringLiteral("  AND ClaveTablaA=") + k
             + QStringLiteral(") OR ") + QStringLiteral("      (NombreTablaB=") + T + QStringLiteral("       AND ClaveTablaB=")
             + k + u')',
         QStringLiteral("El registro de Relación asociado a la tabla ")},
        {QStringLiteral("DELETE FROM EXTRADATA   WHERE FKeyNombreTabla=") + T + QStringLiteral("  AND FKeyClaveRegistro=") + k,
         QStringLiteral("El registro de datos extra asociado a la tabla ")},
    };
    bool todos = true;
    for (const auto &[sentencia, satelite] : satelites) {
        const QString r = EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QStringLiteral("No Crear Tabla,Silenciosa"));
        if (r.isEmpty() || r.contains(kSinTabla)) continue;
        const qsizetype motivo = r.indexOf(kMotivoEliminacion);
        MensajeSegunSilencio(satelite + nombre + QStringLiteral(" con clave ") + K + QStringLiteral(" no ha sido eliminado.")
                             + QStringLiteral(" Motivo: ") + (motivo < 0 ? r : r.mid(motivo + kMotivoEliminacion.size())));
        todos = false;
    }
    return todos;
}
