// TMDProduccion: removing the inspection reports of a document with their lines.
#include "production/Prodmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"

namespace {

QString Sql(const QString &Sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
}

bool EsError(const QString &Respuesta)
{
    return Respuesta.startsWith(QLatin1String("Error"));
}

// Deletes every report chosen by the condition on NumeroDocumento, each with its lines first.
bool EliminarInformes(const QString &Condicion)
{
    const QString informes = Sql(QStringLiteral("SELECT NumeroInforme FROM INSPECC WHERE ") + Condicion
                                 + QStringLiteral(" ORDER BY NumeroDocumento, NumeroInforme"));
    if (EsError(informes)) return false;
    for (const QString &fila : informes.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        bool esNumero = false;
        const qint64 numero = fila.trimmed().toLongLong(&esNumero);
        if (!esNumero) return false;
        const QString n = QString::number(numero);
        if (EsError(Sql(QStringLiteral("DELETE FROM LINSPECC WHERE NumeroInforme = ") + n))) return false;
        if (EsError(Sql(QStringLiteral("DELETE FROM INSPECC WHERE NumeroInforme = ") + n))) return false;
    }
    return true;
}

} // namespace

bool TMDProduccion::EliminarInformeInspeccion(const QString &NumeroDocumento)
{
    if (!AbrirEIniciarTabla(Inspeccion) || !AbrirEIniciarTabla(LInspeccion)) return false;
    // The document's own reports, then those of its lines.
    if (!EliminarInformes(QStringLiteral("NumeroDocumento = ") + Entrecomillar(NumeroDocumento))) return false;
    return EliminarInformes(QStringLiteral("NumeroDocumento >= ") + Entrecomillar(NumeroDocumento + u'/')
                                           + QStringLiteral(" AND NumeroDocumento <= ")
                                           + Entrecomillar(NumeroDocumento + QStringLiteral("/z")));
}
