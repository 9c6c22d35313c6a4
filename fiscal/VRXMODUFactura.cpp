// TMDVRX: the invoice's QR-link check and the query on one invoice with its customer's
// residence key.
#include "fiscal/VRXMODU.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTextos.h"

// The link counts as missing when the query's result is empty. The invoice number goes through
// Entrecomillar as text, like the other two values, because ClaveTabla is compared with a quoted
// value.
bool TMDVRX::NoExisteEnlaceQR(int NumeroFactura)
{
    const QString sql = QStringLiteral("SELECT ClaveTabla FROM DOCUTRON  WHERE NombreTabla = ") + Entrecomillar(QStringLiteral("FACTURA"))
                      + QStringLiteral("   AND ClaveTabla = ") + Entrecomillar(QString::number(NumeroFactura))
                      + QStringLiteral("   AND Nombre = ") + Entrecomillar(QStringLiteral("urlQR"));
    return TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString()).isEmpty();
}

void TMDVRX::AbrirQryFactura(TKRMQuery *Query, int NumeroFactura, const QString &NombreTabla)
{
    // The comparison is exact, so "factura2" or an empty name falls back to FACTURA. The name
    // placed in the SQL is therefore one of two fixed literals, whatever the caller passes.
    const QString t = NombreTabla == QLatin1String("FACTURA2") ? QStringLiteral("FACTURA2") : QStringLiteral("FACTURA");
    Query->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    Query->Close();
    // Each arg() call fills the lowest marker left, so the table name replaces every %1 and the
    // number then replaces %2. The outer joins keep the invoice row when it has no customer or
    // previous invoice; ClaveIdPaisResidencia is then null.
    Query->SetSQLText(QStringLiteral("SELECT %1.*, CLIENTE.ClaveIdPaisResidencia AS ClaveIdPaisResidencia FROM %1 "
                                         "LEFT OUTER JOIN CLIENTE ON %1.CodigoCliente = CLIENTE.Codigo "
                                         "LEFT OUTER JOIN %1 F2 ON %1.NumeroFacturaAnterior = F2.NumeroFactura "
                                         "WHERE %1.NumeroFactura = %2")
                              .arg(t)
                              .arg(NumeroFactura));
    try {
        // A std::exception raised while opening ends here, so callers learn of a failure by
        // testing Active() on the query.
        TModuloDatos::EjecutarQuery(Query, QStringLiteral("Open,Silencio"));
    } catch (const std::exception &) {
    }
    if (Query->Active()) Query->First();
}
