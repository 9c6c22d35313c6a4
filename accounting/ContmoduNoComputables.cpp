// TMDContabilidad: the invoices of a date range that do not count in the tax books, as the
// company database's two views tell them, written as the value list of an SQL IN clause so that
// the VAT summaries can leave them out; and the two exports of a tax-office request, which do
// nothing. A statement that fails leaves nothing out: its error is reported by the statement
// service and the list is the one empty value, so the caller's statement stays well formed.
#include "accounting/Contmodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"

namespace {

const QString kNoComputablesCRLF = QStringLiteral("\r\n");

// The rows of the statement on the view within the date range, each quoted (quotes inside
// doubled) and joined by ","; '' when there is none or the statement fails.
QString ContmoduNoComputablesLista(const QString &Seleccion, const QString &Vista, TDateTime DesdeFecha, TDateTime HastaFecha)
{
    const QString condicion =
        ConstruirFiltroRango(QStringLiteral("Fecha"), DateTimeToStr(DesdeFecha), DateTimeToStr(HastaFecha), QStringLiteral("ftDateTime"));
    bool fallida = false;
    QString filas = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ") + Seleccion + QStringLiteral(" FROM ") + Vista
                                                           + QStringLiteral("  WHERE ") + condicion,
                                                       QStringLiteral("Database"), QString(), fallida);
    if (fallida) return QStringLiteral("''");
    filas = QuitarCRLFFinal(ReemplazarRepetidamente(kNoComputablesCRLF + kNoComputablesCRLF, kNoComputablesCRLF, filas)).trimmed();
    QStringList valores = filas.split(kNoComputablesCRLF);
    for (QString &v : valores) v = u'\'' + QString(v).replace(u'\'', QStringLiteral("''")) + u'\'';
    return valores.join(u',');
}

} // namespace

QString TMDContabilidad::GetClausulaINFacturasNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha)
{
    return ContmoduNoComputablesLista(QStringLiteral("NumeroDocumento"), QStringLiteral("dbo.vwPralix_EmitidasNoComputables"),
                                      DesdeFecha, HastaFecha);
}

QString TMDContabilidad::GetClausulaINEmitidasNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha)
{
    return ContmoduNoComputablesLista(QStringLiteral("CAST(Ejercicio AS VARCHAR) + '/' + CAST(NumeroDocumento AS VARCHAR)"),
                                      QStringLiteral("dbo.vwPralix_EmitidasNoComputables"), DesdeFecha, HastaFecha);
}

QString TMDContabilidad::GetClausulaINRecibidasNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha)
{
    return ContmoduNoComputablesLista(QStringLiteral("CAST(Ejercicio AS VARCHAR) + '/' + CAST(NumeroDocumento AS VARCHAR)"),
                                      QStringLiteral("dbo.vwPralix_RecibidasNoComputables"), DesdeFecha, HastaFecha);
}

void TMDContabilidad::ExportarRequerimientoFacturasEmitidas(int /*Ejercicio*/) {}

void TMDContabilidad::ExportarRequerimientoFacturasRecibidas(int /*Ejercicio*/) {}
