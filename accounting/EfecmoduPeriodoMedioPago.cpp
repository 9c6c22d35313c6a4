// TMDEfectos: the average payment period of suppliers for a calendar year. Two statements
// (paid and pending operations) each return one row per payment effect of the purchase
// invoices: its amount in the base currency and its days beyond the legal term, weighted here
// by amount. An item pays an effect when its document list names the effect's reference (or,
// for a gathered effect, the grouping reference) followed by ",", on the effect's account and
// with a payment concept. A statement that fails stops the computation: its error text is the
// answer instead of figures.
#include "accounting/Efecmodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatFloat.h"

#include <QStringList>

namespace {

const QString kCrLfPeriodo = QStringLiteral("\r\n");

// The payment concepts as the value list of an IN clause: -1 and the codes, integers only.
QString PeriodoConceptosPago()
{
    QStringList conceptos{QStringLiteral("-1")};
    const Variant parametros = !ModuloDatos ? Variant::null() : ModuloDatos->MirarRegistroSinTabla(QStringLiteral("PARACONT"), QStringLiteral("1"),
                                                                   QStringLiteral("CodigoConceptoPago;CodigoConceptoTransf"));
    if (parametros.isArray()) {
        for (const Variant &v : parametros.items()) {
            const int codigo = ConvertirTextoEnEntero(ConvertirVariantEnCadena(v).trimmed());
            if (codigo != 0) conceptos << QString::number(codigo);
        }
    }
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Codigo FROM CONCEPTO WHERE Funcion = 'Pagos Facturas'"), QStringLiteral("Database"), QString());
    if (!filas.startsWith(QLatin1String("Error")))
        for (const QString &fila : filas.split(kCrLfPeriodo, Qt::SkipEmptyParts)) {
            bool ok = false;
            const int codigo = fila.section(u'|', 0, 0).trimmed().toInt(&ok);
            if (ok) conceptos << QString::number(codigo);
        }
    return conceptos.join(u',');
}

// One of the two statements: the paid operations, or the pending ones.
QString PeriodoSentencia(bool Pagadas, int PlazoLegalPago, const QString &FechaInicio, const QString &PrimerDia,
                         const QString &UltimoDia, const QString &Conceptos)
{
    const QString efecto = QStringLiteral("CAST(C.NumeroEfecto AS VARCHAR) + '/' + CAST(C.NumeroOrden AS VARCHAR)");
    const QString finDias = Pagadas ? QStringLiteral(", F.Fecha), A.Fecha)))") : QStringLiteral(", F.Fecha), ") + UltimoDia + QStringLiteral(")))");
    const QString condiciones = Pagadas ? QStringLiteral("    AND (A.NumeroAsiento IS NOT NULL ") + QStringLiteral("    AND A.Fecha >= ")
                                              + PrimerDia + QStringLiteral("    AND A.Fecha <= ") + UltimoDia + QStringLiteral(") ")
                                        : QStringLiteral("    AND (A.NumeroAsiento IS NULL OR A.Fecha > ") + UltimoDia
                                              + QStringLiteral(") ");
    const QString limiteFactura = Pagadas ? QString() : QStringLiteral("    AND F.Fecha <= ") + UltimoDia;
    const QString blancos(46, u' ');
    const auto select = [&](bool ConReferencia) {
        return QStringLiteral("SELECT ") + efecto + QStringLiteral(", F.Fecha, ")
               + QStringLiteral("       SUM(ISNULL(C.Importe, 0) * ISNULL(NULLIF(C.Cambio, 0),1)), ")
               + QStringLiteral("       SUM((DATEDIFF(dd, DATEADD(day, ") + QString::number(PlazoLegalPago) + finDias
               + QStringLiteral("  FROM RECIBIDA F ") + QStringLiteral("  LEFT OUTER JOIN PAGO C ")
               + QStringLiteral("    ON C.Ejercicio = F.Ejercicio ") + QStringLiteral("       AND C.NumeroEfecto = F.NumeroDocumento ")
               + QStringLiteral("  LEFT OUTER JOIN APUNTE A ")
               + (ConReferencia ? QStringLiteral("    ON A.NumeroDocumento + ',' LIKE '%' + C.Referencia + ',%'")
                                : QStringLiteral("    ON A.NumeroDocumento + ',' LIKE '%' + CAST(C.Ejercicio AS VARCHAR) + '/' + ")
                                      + blancos + QStringLiteral("CAST(C.NumeroEfecto AS VARCHAR) + '/' + ") + blancos
                                      + QStringLiteral("CAST(C.NumeroOrden AS VARCHAR) + ',%'"))
               + QStringLiteral("       AND A.CodigoCuenta = C.CodigoCuenta ") + QStringLiteral("       AND A.CodigoConcepto IN (")
               + Conceptos + QStringLiteral(")") + QStringLiteral("  WHERE F.Fecha >= ") + FechaInicio + limiteFactura
               + (ConReferencia ? QStringLiteral("    AND (C.Referencia <> '' AND C.Referencia IS NOT NULL) ")
                                : QStringLiteral("    AND (C.Referencia = '' OR C.Referencia IS NULL) "))
               + condiciones + QStringLiteral("  GROUP BY ") + efecto + QStringLiteral(", F.Fecha ");
    };
    return select(false) + QStringLiteral("UNION ") + select(true) + QStringLiteral("  ORDER BY 1, 2 ");
}

} // namespace

QString TMDEfectos::InfoPeriodoMedioPagoProveedores(int Ejercicio, int PlazoLegalPago, TDateTime FechaInicio)
{
    const TDateTime primerDia = EncodeDate(Ejercicio, 1, 1);
    const TDateTime ultimoDia = EncodeDate(Ejercicio, 12, 31);
    const QString conceptos = PeriodoConceptosPago();
    const TDateTime inicioLegal = EncodeDate(2016, 1, 29);
    if (FechaInicio < inicioLegal) FechaInicio = inicioLegal;
    const auto fecha = [](TDateTime d) { return ConvertirVariantEnTexto(Variant::fromDateTime(d), QString()); };

    double total[2] = {0, 0}, ratio[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        bool fallida = false;
        const QString filas = TModuloDatos::EjecutarSentenciaSQL(
            PeriodoSentencia(i == 0, PlazoLegalPago, fecha(FechaInicio), fecha(primerDia), fecha(ultimoDia), conceptos),
            QStringLiteral("Database"), QString(), fallida);
        if (fallida) return filas;
        double ponderado = 0;
        for (const QString &fila : filas.split(kCrLfPeriodo, Qt::SkipEmptyParts)) {
            const QStringList columnas = fila.split(u'|');
            const double importe = ConvertirTextoEnReal(columnas.value(2), QString());
            const double dias = ConvertirTextoEnReal(columnas.value(3), QString());
            total[i] += importe;
            ponderado += dias * importe;
        }
        ratio[i] = total[i] == 0 ? 0 : ponderado / total[i];
    }
    const double suma = total[0] + total[1];
    const double periodo = suma == 0 ? 0 : (total[0] * ratio[0] + total[1] * ratio[1]) / suma;
    const auto linea = [](const char *Nombre, double Valor) {
        return QString::fromLatin1(Nombre) + u'=' + FormatFloat(QStringLiteral("#,##0.00"), Valor) + kCrLfPeriodo;
    };
    return linea("RatioOperacionesPagadas", ratio[0]) + linea("ImporteTotalPagosRealizados", total[0])
           + linea("RatioOperacionesPendientesPago", ratio[1]) + linea("ImporteTotalPagosPendientes", total[1])
           + linea("PeriodoMedioPagoProveedores", periodo);
}
