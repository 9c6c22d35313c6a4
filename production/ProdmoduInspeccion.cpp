// TMDProduccion: removing the inspection reports of a document with their lines.
//
// The report numbers of the document and of its lines are all read first; then every report's
// lines and header go in one unit of work (the caller's when one is open), so that a failure
// half-way leaves every report as it was.
#include "production/Prodmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/rtl/Variant.h"

namespace {

QString Sql(const QString &Sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
}

bool EsError(const QString &Respuesta)
{
    return Respuesta.startsWith(QLatin1String("Error"));
}

// Adds to `Numeros` the reports chosen by the condition on NumeroDocumento; false when they
// cannot be read.
bool LeerInformes(const QString &Condicion, QList<qint64> &Numeros)
{
    const QString informes = Sql(QStringLiteral("SELECT NumeroInforme FROM INSPECC WHERE ") + Condicion
                                 + QStringLiteral(" ORDER BY NumeroDocumento, NumeroInforme"));
    if (EsError(informes)) return false;
    for (const QString &fila : informes.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        bool esNumero = false;
        const qint64 numero = fila.trimmed().toLongLong(&esNumero);
        if (!esNumero) return false;
        Numeros << numero;
    }
    return true;
}

} // namespace

bool TMDProduccion::EliminarInformeInspeccion(const QString &NumeroDocumento)
{
    if (!AbrirEIniciarTabla(Inspeccion) || !AbrirEIniciarTabla(LInspeccion)) return false;
    // The document's own reports, then those of its lines.
    QList<qint64> numeros;
    if (!LeerInformes(QStringLiteral("NumeroDocumento = ") + Entrecomillar(NumeroDocumento), numeros)
        || !LeerInformes(QStringLiteral("NumeroDocumento >= ") + Entrecomillar(NumeroDocumento + u'/')
                             + QStringLiteral(" AND NumeroDocumento <= ") + Entrecomillar(NumeroDocumento + QStringLiteral("/z")),
                         numeros))
        return false;
    if (numeros.isEmpty()) return true;

    UnidadTrabajoServicio unidad;
    try {
        for (const qint64 numero : numeros) {
            const QString n = QString::number(numero);
            const QString lineas = Sql(QStringLiteral("DELETE FROM LINSPECC WHERE NumeroInforme = ") + n);
            if (EsError(lineas)) DatabaseError(lineas);
            // The header through the module's table, whose deletion events apply.
            if (Inspeccion->FindKey({Variant(numero)})) {
                Inspeccion->Delete();
            } else {
                const QString cabecera = Sql(QStringLiteral("DELETE FROM INSPECC WHERE NumeroInforme = ") + n);
                if (EsError(cabecera)) DatabaseError(cabecera);
            }
        }
    } catch (const std::exception &) {
        if (Inspeccion->State() != TDataSetState::dsBrowse) Inspeccion->Cancel();
        unidad.Deshacer();
        TModuloDatos::RefrescarTabla(Inspeccion);
        TModuloDatos::RefrescarTabla(LInspeccion);
        return false;
    }
    const bool grabado = unidad.Terminar(!ErrorEnTransaccion);
    TModuloDatos::RefrescarTabla(Inspeccion);
    TModuloDatos::RefrescarTabla(LInspeccion);
    return grabado;
}
