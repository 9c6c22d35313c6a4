// The tax number and name of the company that keeps the accounts of an invoice: the invoice's
// accounting company when it is another one, read from that company's general parameters,
// else the active company's own.
#include "genew/modulo/Genemodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"

namespace {

// Builds a two-line text from up to three sources, each tried when the one before does not apply.
// The invoice's row gives a company number; one that is neither zero nor the active company's
// sends the next query to that company's own database. Otherwise the open parameters table answers
// without a query, and PARAGENE of the active database is read last. Query results arrive as text,
// and an error text counts as no row.
QString PrimeraFila(const QString &resultado)
{
    if (resultado.startsWith(QLatin1String("Error"))) return QString();
    return resultado.section(QStringLiteral("\r\n"), 0, 0);
}

QString DatosEmpresa(const QString &CIF, const QString &RazonSocial)
{
    return QStringLiteral("CIF=") + CIF + QStringLiteral("\r\nRazonSocial=") + RazonSocial;
}

} // namespace

QString TModuloDatos::GetDatosEmpresaContable(int NumeroFactura)
{
    // No row, an error or a text that is not a number all become 0 here, which leads to the active
    // company.
    const int empresa = PrimeraFila(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT EmpresaContable FROM FACTURA WHERE NumeroFactura = ")
                                                             + QString::number(NumeroFactura),
                                                         QStringLiteral("Database"), QString()))
                            .trimmed()
                            .toInt();
    if (empresa != 0 && empresa != CodigoEmpresaActual) {
        const QString fila = PrimeraFila(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CIF, RazonSocial FROM ")
                                                                  + AliasBaseDatosModelo + QString::number(empresa)
                                                                  + QStringLiteral(".dbo.PARAGENE"),
                                                              QStringLiteral("Database"), QString()));
        // The row reads "CIF|RazonSocial". A failed query leaves both values empty and does not
        // fall back on the active company's data.
        return DatosEmpresa(fila.section(u'|', 0, 0), fila.section(u'|', 1, 1));
    }
    if (ModuloDatos && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active()
        && ModuloDatos->ParamGeneralesCIF && ModuloDatos->ParamGeneralesRazonSocial)
        return DatosEmpresa(ModuloDatos->ParamGeneralesCIF->AsString(), ModuloDatos->ParamGeneralesRazonSocial->AsString());
    const QString fila = PrimeraFila(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CIF, RazonSocial FROM PARAGENE"),
                                                          QStringLiteral("Database"), QString()));
    return DatosEmpresa(fila.section(u'|', 0, 0), fila.section(u'|', 1, 1));
}
