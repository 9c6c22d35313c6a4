// Totals of works invoices and the works retention of a real sales invoice.
#include "sales/TotalesFacturaObra.h"

#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"

#include <QList>

#include <memory>

namespace {

// One tax group: the lines of one pair of VAT and surcharge rates.
struct GrupoImpuestos
{
    // Both rates joined as text, such as "21/5.2"; lines with the same key share a group.
    QString clave;
    double iva = 0, rgo = 0;
    // Running base: it starts as the sum of the lines, and each discount or works amount changes
    // it before the next step reads it. The order of the steps is therefore part of the result.
    double base = 0;
    double dtoComercial = 0, dtoEspecial = 0, dtoPPago = 0, rgoFinanciacion = 0;
    double revision = 0, coeficiente = 0, gastosGeneralesBI = 0, gastosGenerales = 0, beneficioIndustrial = 0;
    double retencion = 0, irpf = 0;
};

// Opens (and on a new company creates) the works tables the totals read.
bool AbrirTablasObra()
{
    for (const char *nombre : {"OBRA", "FACTROB", "LFACTROB", "PARAOBRA", "COEFICOB"}) {
        TKRMTable tabla;
        tabla.SetTableName(QString::fromLatin1(nombre));
        // The first table that cannot be opened ends the attempt, and the totals are then not
        // calculated.
        if (!TModuloDatosBase::AbrirEIniciarTabla(&tabla)) return false;
    }
    return true;
}

QString Columna(const QString &Fila, int i)
{
    return Fila.section(u'|', i, i).trimmed();
}

double NumeroColumna(const TKRMQuery &q, const char *Campo)
{
    // A column missing from the query and a NULL both count as 0, which the calculations below
    // treat as a percentage or amount that does not apply.
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

QString TextoColumna(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return !f || f->IsNull() ? QString() : f->AsString().trimmed();
}

} // namespace

double ObtenerCoeficienteObra(double Importe)
{
    const QString importe = almacen::LiteralNumero(Importe);
    // Both ends of a band belong to it, so an amount of 1000 fits a band of 500 to 1000.
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("SELECT Coeficiente FROM COEFICOB WHERE DesdeBase <= ") + importe
                                                   + QStringLiteral("   AND HastaBase >= ") + importe,
                                                   QStringLiteral("Silenciosa"));
    if (almacen::EsFallo(r)) return 0;
    QStringList filas = r.texto.split(QStringLiteral("\r\n"));
    while (!filas.isEmpty() && filas.last().isEmpty()) filas.removeLast();
    // Exactly one band must match. None or several give 0, which the caller takes as no
    // coefficient. Empty pieces after the last row separator are removed first, or a single row
    // would count as two.
    if (filas.size() != 1) return 0;
    return ConvertirTextoEnReal(filas.first().trimmed(), QString());
}

void CalculaTotalesFacturaObra(int NumeroFactura, bool EnMonedaBase, TTotalesFacturaObra &Totales)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DecimalesMoneda"));
    // 1.
    if (!AbrirTablasObra() || NumeroFactura == 0) return;
    const std::unique_ptr<TKRMQuery> factura =
        almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM FACTROB WHERE NumeroFactura = ") + QString::number(NumeroFactura));
    if (!factura || factura->Eof()) return;
    // Two precisions are used: lines, discounts and financing round to the decimals of the
    // invoice's currency, while works amounts and taxes round to d. The two differ only when the
    // base currency is asked for and has other decimals.
    const int c = ModuloDatos->DecimalesMoneda(int(NumeroColumna(*factura, "CodigoMoneda")));
    const int d = EnMonedaBase ? DecimalesMonedaBase : c;
    const auto rc = [c](long double v) { return RedondearDecimales(c, v); };
    const auto rd = [d](long double v) { return RedondearDecimales(d, v); };

    TTotalesFacturaObra t;
    // 2. Lines, grouped by their pair of rates in order of first appearance.
    QList<GrupoImpuestos> grupos;
    const std::unique_ptr<TKRMQuery> lineas = almacen::Abrir(
        nullptr, QStringLiteral("SELECT Importe, PorcentajeIVA, PorcentajeRgo FROM LFACTROB WHERE NumeroFactura = ")
                     + QString::number(NumeroFactura) + QStringLiteral(" ORDER BY NumeroFactura, Linea"));
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        // Each line is rounded before it is added, so the subtotal equals the sum of the rounded
        // lines.
        const double importe = rc(NumeroColumna(*lineas, "Importe"));
        t.Subtotal += importe;
        const double iva = NumeroColumna(*lineas, "PorcentajeIVA");
        const double rgo = NumeroColumna(*lineas, "PorcentajeRgo");
        // Fifteen significant digits keep different rates apart while hiding the last noise of a
        // double.
        const QString clave = QString::number(iva, 'g', 15) + u'/' + QString::number(rgo, 'g', 15);
        qsizetype i = 0;
        while (i < grupos.size() && grupos.at(i).clave != clave) ++i;
        if (i == grupos.size()) {
            GrupoImpuestos g;
            g.clave = clave;
            g.iva = iva;
            g.rgo = rgo;
            grupos << g;
        }
        grupos[i].base += importe;
    }

    // 3. and 4. Discounts and financing.
    const bool cascada = almacen::ParametroGeneral("DtosCascadaVenta").trimmed() != QLatin1String("NO");
    const bool ivaFinanciacion = almacen::ParametroGeneral("IVARgoFinanciacionVenta").trimmed() == QLatin1String("SI");
    const double dtoComercial = NumeroColumna(*factura, "DtoComercial");
    const double dtoEspecial = NumeroColumna(*factura, "DtoEspecial");
    const double dtoPPago = NumeroColumna(*factura, "DtoPPago");
    const double rgoFinanciacion = NumeroColumna(*factura, "RgoFinanciacion");
    for (GrupoImpuestos &g : grupos) {
        // On a base of 1000 with discounts of 10, 5 and 2 per cent, this branch takes 100, 50 and
        // 20 and leaves 830. The cascade takes 100, then 45 of 900, then 17.10 of 855, and leaves
        // 837.90.
        if (!cascada) {
            g.dtoComercial = rc(dtoComercial * g.base / 100);
            g.dtoEspecial = rc(dtoEspecial * g.base / 100);
            g.dtoPPago = rc(dtoPPago * g.base / 100);
            g.base -= g.dtoComercial + g.dtoEspecial + g.dtoPPago;
        } else {
            g.dtoComercial = rc(dtoComercial * g.base / 100);
            g.base -= g.dtoComercial;
            g.dtoEspecial = rc(dtoEspecial * g.base / 100);
            g.base -= g.dtoEspecial;
            g.dtoPPago = rc(dtoPPago * g.base / 100);
            g.base -= g.dtoPPago;
        }
        // Figured on the discounted base, so it must follow the discounts.
        g.rgoFinanciacion = rc(rgoFinanciacion * g.base / 100);
        if (ivaFinanciacion) g.base += g.rgoFinanciacion;
    }

    // 5. and 6. The works amounts.
    const double k = ObtenerCoeficienteObra(t.Subtotal);
    const std::unique_ptr<TKRMQuery> obra = almacen::Abrir(
        nullptr, QStringLiteral("SELECT LlevaCoeficienteRevision, LlevaCoeficiente, LlevaGG FROM OBRA WHERE Codigo = ")
                     + almacen::Literal(TextoColumna(*factura, "CodigoObra")));
    // Without the work's record, all the works amounts stay at 0 and the discounted bases go
    // straight to the taxes.
    if (obra && !obra->Eof()) {
        const double revision = NumeroColumna(*factura, "CoeficienteRevision");
        const bool conRevision = TextoColumna(*obra, "LlevaCoeficienteRevision") == QLatin1String("SI") && revision != 0;
        const bool conCoeficiente = TextoColumna(*obra, "LlevaCoeficiente") == QLatin1String("SI") && k != 0;
        const QString gg = TextoColumna(*obra, "LlevaGG");
        const double pGG = NumeroColumna(*factura, "GastosGenerales");
        const double pSoloGG = NumeroColumna(*factura, "SoloGastosGenerales");
        const double pSoloBI = NumeroColumna(*factura, "SoloBeneficioIndustrial");
        const double retencion = NumeroColumna(*factura, "Retencion");
        const double irpf = NumeroColumna(*factura, "PorcentajeIRPF");
        for (GrupoImpuestos &g : grupos) {
            // The revision is a factor, not a percentage: 1.05 on 1000 adds 50. The coefficient
            // then works on the revised base, so 1.02 on 1050 adds 21 and gives 1071.
            g.revision = conRevision ? rd(revision * g.base - g.base) : 0;
            g.base += g.revision;
            g.coeficiente = conCoeficiente ? rd(k * g.base - g.base) : 0;
            g.base += g.coeficiente;
            // General expenses and industrial profit are taken from the same base, which grows
            // only after all of them are known. On 1071, 13 and 6 per cent give 139.23 and 64.26,
            // and the base becomes 1274.49. The texts compared must match the values stored in
            // LlevaGG letter by letter.
            if (gg == QStringLiteral("Gastos G. y Bº.Industrial") && pGG != 0) g.gastosGeneralesBI = rd(pGG * g.base / 100);
            if ((gg == QStringLiteral("Bº Industrial") || gg == QStringLiteral("G.G. y B.I. Separados")) && pSoloBI != 0)
                g.beneficioIndustrial = rd(pSoloBI * g.base / 100);
            if ((gg == QStringLiteral("Gastos Generales") || gg == QStringLiteral("G.G. y B.I. Separados")) && pSoloGG != 0)
                g.gastosGenerales = rd(pSoloGG * g.base / 100);
            g.base += g.gastosGeneralesBI + g.beneficioIndustrial + g.gastosGenerales;
            // Retention and IRPF are measured on the enlarged base but not taken from it, so they
            // do not lower the taxes.
            g.retencion = retencion != 0 ? rd(retencion / 100 * g.base) : 0;
            g.irpf = irpf != 0 ? rd(irpf / 100 * g.base) : 0;
        }
    }

    // 7. and 8. Totals and taxes.
    for (const GrupoImpuestos &g : grupos) {
        t.ImporteDtoComercial += g.dtoComercial;
        t.ImporteDtoEspecial += g.dtoEspecial;
        t.ImporteDtoPPago += g.dtoPPago;
        t.ImporteRgoFinanciacion += g.rgoFinanciacion;
        t.ImporteRevision += g.revision;
        t.ImporteCoeficiente += g.coeficiente;
        t.ImporteGastosGeneralesBI += g.gastosGeneralesBI;
        t.ImporteGastosGenerales += g.gastosGenerales;
        t.ImporteBeneficioIndustrial += g.beneficioIndustrial;
        t.ImporteRetencion += g.retencion;
        t.ImporteIRPF += g.irpf;
        t.BaseImponible += g.base;
        // VAT and surcharge are rounded separately for each group, and the running sum is rounded
        // again so that binary remainders do not build up.
        t.Impuestos = rd(g.iva * g.base / 100) + rd(t.Impuestos) + rd(g.rgo * g.base / 100);
    }
    // 9.
    t.TotalFactura = t.BaseImponible + t.Impuestos;
    const QString dtoRetencion =
        Columna(almacen::Ejecutar(QStringLiteral("SELECT DtoRetencionFactura FROM PARAOBRA WHERE IdRegistro = 1")).PrimeraFila(), 0);
    // Retention and IRPF reduce the total only when the works parameters say so; their amounts are
    // reported in either case.
    if (dtoRetencion == QLatin1String("SI")) {
        t.TotalFactura -= t.ImporteRetencion;
        t.TotalFactura -= t.ImporteIRPF;
    }
    // 10.
    double *bases[] = {&t.BaseImponible1, &t.BaseImponible2, &t.BaseImponible3};
    double *porcentajes[] = {&t.PorcentajeIVA1, &t.PorcentajeIVA2, &t.PorcentajeIVA3};
    double *cuotas[] = {&t.ImporteIVA1, &t.ImporteIVA2, &t.ImporteIVA3};
    // Only the first three groups, in order of appearance, have places of their own. Further
    // groups still count in BaseImponible and Impuestos. The amounts listed here are VAT without
    // the surcharge.
    for (int i = 0; i < 3 && i < grupos.size(); ++i) {
        *bases[i] = grupos.at(i).base;
        *porcentajes[i] = grupos.at(i).iva;
        *cuotas[i] = rd(grupos.at(i).base * grupos.at(i).iva / 100);
    }
    // The percentage is given only when it produced an amount, so a rate that had no effect is not
    // shown.
    t.PorcentajeRetencion = t.ImporteRetencion != 0 ? NumeroColumna(*factura, "Retencion") : 0;
    t.PorcentajeIRPF = t.ImporteIRPF != 0 ? NumeroColumna(*factura, "PorcentajeIRPF") : 0;
    // Copied at the very end, so an exception on the way never leaves the caller with half-made
    // totals.
    Totales = t;
}

double CalculaRetencionObraFactura(int NumeroFactura)
{
    // While the works program is not running the retention is 0 and no works table is touched.
    if (!EsProgramaEnEjecucion(QString::fromLatin1(ProgramaObras))) return 0;
    return RetencionObraFactura(NumeroFactura);
}

double RetencionObraFactura(int NumeroFactura)
{
    const almacen::Respuesta r =
        almacen::Ejecutar(QStringLiteral("SELECT NumeroFactura   FROM FACTROB   WHERE NumeroFacturaReal = ") + QString::number(NumeroFactura));
    if (almacen::EsFallo(r)) return 0;
    QStringList filas = r.texto.split(QStringLiteral("\r\n"));
    while (!filas.isEmpty() && filas.last().isEmpty()) filas.removeLast();
    bool ok = false;
    // The real invoice must correspond to exactly one works invoice. With none or several, ok
    // stays false and the retention is 0.
    const int obra = filas.size() == 1 ? filas.first().trimmed().toInt(&ok) : 0;
    if (!ok || obra == 0) return 0;
    TTotalesFacturaObra totales;
    // Asked for in the invoice's own currency, so the retention has the decimals of that currency.
    CalculaTotalesFacturaObra(obra, false, totales);
    return totales.ImporteRetencion;
}
