// TMDContabilidad: the next document number of the book of received invoices and the removal of
// Intrastat items. Both work on the tables of the accounting company, reached through its
// database name when it is not the active company; values reach SQL as literals written by
// ConvertirVariantEnTexto, the year and the bounds as plain integers.
#include "accounting/Contmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTablas.h"

namespace {

QString ContmoduDocumentosSql(const QString &Sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString());
}

// The first value of an answer as an integer; 0 for an error, an empty answer or a text.
qint64 ContmoduDocumentosEntero(const QString &Respuesta)
{
    if (Respuesta.startsWith(QLatin1String("Error"))) return 0;
    bool ok = false;
    const qint64 n = Respuesta.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The prefix that names a table of the accounting company from the active company's database.
QString ContmoduDocumentosPrefijo(int EmpresaContable)
{
    if (EmpresaContable == 0 || EmpresaContable == CodigoEmpresaActual) return QString();
    return ObtenerDirectorioDatos(EmpresaContable) + QStringLiteral(".dbo.");
}

} // namespace

int TMDContabilidad::SiguienteDocumentoCompras(int Ejercicio, int EmpresaContable, const QString &Opciones)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const auto parametro = [this](const char *campo) {
        return QString::number(qint64(RealCampoSiExiste(Parametros, QString::fromLatin1(campo))));
    };
    const QString tabla = ContmoduDocumentosPrefijo(EmpresaContable) + QStringLiteral("RECIBIDA");
    const QString autoDesde = parametro("SerieAutofacturaRDesde"), autoHasta = parametro("SerieAutofacturaRHasta");
    const QString duaDesde = parametro("SerieDUARDesde"), duaHasta = parametro("SerieDUARHasta");
    const QString inicio = QStringLiteral("SELECT MAX(NumeroDocumento) FROM ") + tabla + QStringLiteral("  WHERE Ejercicio = ")
                           + QString::number(Ejercicio);
    const auto enSerie = [&](const QString &desde, const QString &hasta) {
        const qint64 ultimo = ContmoduDocumentosEntero(ContmoduDocumentosSql(
            inicio + QStringLiteral("    AND NumeroDocumento >= ") + desde + QStringLiteral("    AND NumeroDocumento <= ") + hasta));
        return int(ultimo != 0 ? ultimo + 1 : desde.toLongLong());
    };
    if (Opciones == QLatin1String("Autofactura")) return enSerie(autoDesde, autoHasta);
    if (Opciones == QLatin1String("DUA")) return enSerie(duaDesde, duaHasta);
    return int(ContmoduDocumentosEntero(ContmoduDocumentosSql(
                   inicio + QStringLiteral("    AND NOT (NumeroDocumento >= ") + autoDesde
                   + QStringLiteral("             AND NumeroDocumento <= ") + autoHasta + QStringLiteral(") ")
                   + QStringLiteral("    AND NOT (NumeroDocumento >= ") + duaDesde
                   + QStringLiteral("             AND NumeroDocumento <= ") + duaHasta + QStringLiteral(") ")))
               + 1);
}

bool TMDContabilidad::EliminarPartidasIntrastat(const QString &TipoTransaccion, const QString &DocumentoOrigen,
                                                int EmpresaContable)
{
    if (DocumentoOrigen.isEmpty()) return true;
    const QString respuesta = ContmoduDocumentosSql(
        QStringLiteral("DELETE FROM ") + ContmoduDocumentosPrefijo(EmpresaContable) + QStringLiteral("INTRSTAT ")
        + QStringLiteral("  WHERE TipoTransaccion = ") + ConvertirVariantEnTexto(Variant(TipoTransaccion), QString())
        + QStringLiteral("  AND DocumentoOrigen = ") + ConvertirVariantEnTexto(Variant(DocumentoOrigen), QString()));
    return !respuesta.contains(QLatin1String("Error"));
}

bool TMDContabilidad::ValidarNumeroFacturaRectificada(const QString &, const QString &, int, int, double, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDContabilidad.ValidarNumeroFacturaRectificada"));
}

QString TMDContabilidad::SeleccionarNumeroFacturaRectificada(const QString &, const QString &, const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDContabilidad.SeleccionarNumeroFacturaRectificada"));
}
