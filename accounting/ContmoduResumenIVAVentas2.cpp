// TMDContabilidad: the VAT summary of sales by regime. Issued invoices taxed on accrual give
// rows of regime "Devengado"; invoices under the cash-basis regime give rows of regime "RECC"
// through their collections settled in the period, each in proportion to the part of the
// invoice it collects. Amounts reach the base currency through TModuloDatos::ValorAlCambio.
#include "accounting/Contmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"

#include <memory>

namespace {

// Reads a numeric column of the current row by name. A column the query does not return reads as 0
// instead of failing, so a misspelt name shows up as a zero amount and not as an error. Both
// passes of CalculaResumenIVAVentas2 read their amounts through it.
double ContmoduVentas2Campo(TKRMQuery *q, const QString &Campo)
{
    const TField *f = q->FindField(Campo);
    return f ? f->AsFloat() : 0;
}

// A date bound in the regional short date format, followed by the time when it is not midnight.
QString ContmoduVentas2Fecha(TDateTime Fecha)
{
    // The whole part of a TDateTime is the day and the fraction is the time: 45000.5 less 45000
    // leaves 0.5, so the time is written too, while 45000.0 leaves 0 and gives the date alone.
    return Fecha - double(qint64(Fecha)) != 0 ? DateTimeToStr(Fecha) : DateToStr(Fecha);
}

// Adds the amounts to the row of the key, appending it when missing, and sets its quota.
void ContmoduVentas2Sumar(TKRMTable *t, const QString &Regimen, const QString &Origen, const Variant &Iva, const Variant &Rgo,
                          double Base, double ImporteIva, double ImporteRgo)
{
    // Adds to what the field already holds, so one call serves both a row just appended and one
    // being edited. The table must be in Edit or Append state by then.
    const auto sumar = [t](const char *campo, double v) {
        TField *f = t->FieldByName(QString::fromLatin1(campo));
        f->SetAsFloat(f->AsFloat() + v);
    };
    // The four values are matched by position against the table's active index, so Temporal must
    // be indexed by regime, origin, VAT rate and surcharge rate, in that order. Each combination
    // keeps a single row, however many invoices feed it.
    if (t->FindKey({Variant(Regimen), Variant(Origen), Iva, Rgo})) {
        t->Edit();
    } else {
        t->Append();
        t->FieldByName(QStringLiteral("Regimen"))->SetAsString(Regimen);
        t->FieldByName(QStringLiteral("Origen"))->SetAsString(Origen);
        t->FieldByName(QStringLiteral("PorcentajeIVA"))->SetValue(Iva);
        t->FieldByName(QStringLiteral("PorcentajeRgo"))->SetValue(Rgo);
    }
    sumar("BaseImponible", Base);
    sumar("ImporteIVA", ImporteIva);
    sumar("ImporteRgo", ImporteRgo);
    // The quota is worked out again from the accumulated amounts, so it has to follow the three
    // additions. A row holding 210 of ImporteIVA and 52 of ImporteRgo that receives 21 and 5.2
    // ends with 231, 57.2 and a Cuota of 288.2.
    t->FieldByName(QStringLiteral("Cuota"))
        ->SetAsFloat(t->FieldByName(QStringLiteral("ImporteIVA"))->AsFloat() + t->FieldByName(QStringLiteral("ImporteRgo"))->AsFloat());
    t->Post();
}

} // namespace

// Fills Temporal in two passes. The first reads EMITIDA and filters by document dates, accounting
// dates, advances and cancellations; the second reads COBRO and filters by VAT settlement dates
// instead. Number range, account range and origin flags bear on both. With RelacionFacturas the
// second pass is not run and cash-basis invoices are taken in the first one, at their full amount.
void TMDContabilidad::CalculaResumenIVAVentas2(
    TKRMTable *Temporal, bool RelacionFacturas, int /*ElEjercicio*/, int DesdeDocumento, int HastaDocumento,
    const QString &DesdeCuenta, const QString &HastaCuenta, TDateTime DesdeFechaLiquidacionIVA, TDateTime HastaFechaLiquidacionIVA,
    TDateTime DesdeFechaContable, TDateTime HastaFechaContable, TDateTime DesdeFechaDocumento, TDateTime HastaFechaDocumento,
    bool ListarDocumentosNacionales, bool ListarDocumentosIntracomunitarios, bool ListarDocumentosIntracomunitariosSP,
    bool ListarDocumentosExtraComunitarios, bool ListarDocumentosExtraComunitariosSP, bool ListarDocumentosInversionSP,
    bool ListarDocumentosPlazaExenta, bool ListarDocumentosAutofacturaSP, bool ListarDocumentosAutofacturaIntracomunitario,
    bool ListarDocumentosAutofacturaIntracomunitarioSP, bool ListarDocumentosREGE, bool ListarSinContabilizar,
    bool ListarContabilizadas, bool ListarAnticipos, bool ListarAnuladas, bool EsModelo, bool ExcluirNoComputables)
{
    // Asiento must be open because the first pass looks up each invoice's entry in it. Leaving
    // here happens before the table is emptied, so Temporal keeps the rows it had.
    if (!ModuloDatos || !ModuloDatos->AbrirEIniciarTablaOK(Asiento)) return;
    Temporal->EmptyTable();
    QString fuera;
    // The filter is built from the kinds that are switched off, so an origin absent from this list
    // is never removed by it. The self-invoice flags are missing here because their subtype is not
    // in the Origen column; they are applied row by row further down.
    const std::pair<bool, const char *> kinds[] = {
        {ListarDocumentosNacionales, "'Nacional',"},         {ListarDocumentosIntracomunitarios, "'Intracomunitario',"},
        {ListarDocumentosInversionSP, "'Inversion SP',"},     {ListarDocumentosIntracomunitariosSP, "'Intracomunitario SP',"},
        {ListarDocumentosExtraComunitarios, "'Extracomunitario',"}, {ListarDocumentosExtraComunitariosSP, "'Extracomunitario SP',"},
        {ListarDocumentosPlazaExenta, "'Plaza-Exenta',"},     {ListarDocumentosREGE, "'REGE',"},
    };
    for (const auto &[si, texto] : kinds)
        if (!si) fuera += QString::fromLatin1(texto);
    // Drops the trailing comma: with only Nacional and REGE off, the result is Origen NOT IN
    // ('Nacional','REGE'). With every kind on, the condition stays empty, since an empty NOT IN
    // list is not valid SQL.
    const QString condicionFuera = fuera.isEmpty() ? QString() : QStringLiteral("Origen NOT IN (") + fuera.chopped(1) + u')';
    // Kept apart because the same text is used again inside the subquery on the view. The column
    // has no table alias, so in each place it refers to the table of the nearest FROM.
    const QString rangoFecha = ConstruirFiltroRango(QStringLiteral("Fecha"), ContmoduVentas2Fecha(DesdeFechaDocumento),
                                                    ContmoduVentas2Fecha(HastaFechaDocumento), QStringLiteral("ftDateTime"));
    QString sql = QStringLiteral("SELECT * FROM EMITIDA WHERE ")
                  + QStringList{ConstruirFiltroRango(QStringLiteral("NumeroDocumento"), QString::number(DesdeDocumento),
                                                     QString::number(HastaDocumento), QStringLiteral("ftInteger")),
                                ConstruirFiltroRango(QStringLiteral("CodigoCuenta"), DesdeCuenta, HastaCuenta, QStringLiteral("ftString")),
                                rangoFecha}
                        .join(QStringLiteral(" AND "));
    // EsModelo leaves advances out even when ListarAnticipos asks for them.
    if (EsModelo || !ListarAnticipos) sql += QStringLiteral(" AND Anticipo <>'SI'");
    if (!ListarAnuladas) sql += QStringLiteral(" AND Situacion <>'Anulada'");
    if (!condicionFuera.isEmpty()) sql += QStringLiteral(" AND ") + condicionFuera;
    // Cash-basis invoices are dropped here because the second pass counts them through their
    // collections; leaving them in would count their VAT twice. With RelacionFacturas there is no
    // second pass, so they stay and are labelled "Devengado" like the rest.
    if (!RelacionFacturas) sql += QStringLiteral(" AND IvaCaja <> 'SI'");
    if (ExcluirNoComputables) {
        // The source of the invoices decides how they are matched with the view: by number alone,
        // or by year and number together. In the second form invoice 15 of 2023 becomes '2023/15',
        // so excluding it does not touch number 15 of 2024.
        if (GetProcedenciaFactura(DateToStr(DesdeFechaDocumento), DateToStr(HastaFechaDocumento)) == QStringLiteral("Facturación"))
            sql += QStringLiteral(" AND NumeroDocumento NOT IN (SELECT NumeroDocumento                                "
                                  "FROM dbo.vwPralix_EmitidasNoComputables                                WHERE ")
                   + rangoFecha + QStringLiteral(") ");
        else
            sql += QStringLiteral(" AND CAST(Ejercicio AS VARCHAR) + '/' + CAST(NumeroDocumento AS VARCHAR)        NOT IN (SELECT "
                                  "CAST(Ejercicio AS VARCHAR) + '/' + CAST(NumeroDocumento AS VARCHAR)                  FROM "
                                  "dbo.vwPralix_EmitidasNoComputables                  WHERE ")
                   + rangoFecha + QStringLiteral(") ");
    }
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(sql);
    // A failure here ends the whole calculation: Temporal is left empty and the collections are
    // not read either.
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return;
    for (q->First(); !q->Eof(); q->Next()) {
        const auto campo = [&q](const QString &nombre) { return ContmoduVentas2Campo(q.get(), nombre); };
        const TField *origenCampo = q->FindField(QStringLiteral("Origen"));
        QString clase = origenCampo ? origenCampo->AsString().trimmed() : QString();
        const int ejercicio = int(campo(QStringLiteral("Ejercicio")));
        // The stored origin says only "Autofactura"; the subtype is asked for by year and number
        // and put in brackets, as in "Autofactura (Inversion SP)". This longer text is also the
        // Origen under which the amounts are summed, so each subtype gets its own rows.
        if (clase == QLatin1String("Autofactura"))
            clase = QStringLiteral("Autofactura (")
                    + GetOrigenAutofactura(ejercicio, int(campo(QStringLiteral("NumeroDocumento"))), QStringLiteral("EMITIDA")) + u')';
        // These comparisons depend on the exact text composed just above. A self-invoice of any
        // other subtype passes, whatever the flags say.
        if ((clase == QLatin1String("Autofactura (Intracomunitario)") && !ListarDocumentosAutofacturaIntracomunitario)
            || (clase == QLatin1String("Autofactura (Inversion SP)") && !ListarDocumentosAutofacturaSP)
            || (clase == QLatin1String("Autofactura (Intracomunitario SP)") && !ListarDocumentosAutofacturaIntracomunitarioSP))
            continue;
        // An invoice counts as posted when its year and entry number are found in Asiento. It then
        // needs ListarContabilizadas and an entry date within the accounting range, both ends
        // included. When no entry is found, the accounting dates play no part and only
        // ListarSinContabilizar decides.
        if (Asiento->FindKey({Variant(ejercicio), Variant(int(campo(QStringLiteral("NumeroAsiento"))))})) {
            const TDateTime fecha = Asiento->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
            if (!(fecha >= DesdeFechaContable && fecha <= HastaFechaContable && ListarContabilizadas)) continue;
        } else if (!ListarSinContabilizar) {
            continue;
        }
        const double cambio = campo(QStringLiteral("Cambio"));
        // An invoice carries up to three sets of base, rates and amounts in columns numbered 1 to
        // 3. Each set is added on its own, so one invoice may feed several rows, or the same row
        // more than once if two sets share their rates.
        for (int n = 1; n <= 3; ++n) {
            const QString s = QString::number(n);
            const double base = campo(QStringLiteral("BaseImponible") + s), iva = campo(QStringLiteral("ImporteIVA") + s),
                         rgo = campo(QStringLiteral("ImporteRgo") + s);
            // Only a set with all three amounts at zero is skipped. A base taxed at 0 % still gets
            // its row.
            if (base == 0 && iva == 0 && rgo == 0) continue;
            ContmoduVentas2Sumar(Temporal, QStringLiteral("Devengado"), clase,
                                 Variant(FloatToStr(campo(QStringLiteral("PorcentajeIVA") + s))),
                                 Variant(FloatToStr(campo(QStringLiteral("PorcentajeRgo") + s))),
                                 ModuloDatos->ValorAlCambio(base, cambio, QString()), ModuloDatos->ValorAlCambio(iva, cambio, QString()),
                                 ModuloDatos->ValorAlCambio(rgo, cambio, QString()));
        }
    }
    // Everything after this point concerns collections of cash-basis invoices, already included
    // above in this mode.
    if (RelacionFacturas) return;

    // The test on E.IvaCaja also discards collections that have no invoice: the outer join leaves
    // that column null for them, and null is not equal to 'SI'.
    QString condiciones =
        QStringLiteral("WHERE ")
        + ConstruirFiltroRango(QStringLiteral("C.NumeroEfecto"), QString::number(DesdeDocumento), QString::number(HastaDocumento),
                               QStringLiteral("ftString"))
        + QStringLiteral(" AND  C.Situacion IN ('Contabilizado','Fuera Riesgo') AND  (E.IvaCaja = 'SI') AND ")
        + ConstruirFiltroRango(QStringLiteral("C.FechaLiquidacionIVA"), DateToStr(DesdeFechaLiquidacionIVA),
                               DateToStr(HastaFechaLiquidacionIVA), QStringLiteral("ftDateTime"))
        + QStringLiteral(" AND ") + ConstruirFiltroRango(QStringLiteral("C.CodigoCuenta"), DesdeCuenta, HastaCuenta, QStringLiteral("ftString"));
    // The condition names Origen without an alias, which works while only one of the joined tables
    // has a column of that name.
    if (!condicionFuera.isEmpty()) condiciones += QStringLiteral(" AND (") + condicionFuera + u')';
    auto c = std::make_unique<TKRMQuery>(nullptr);
    // There is one row per collection and each repeats the full amounts of its invoice, which is
    // why the loop below scales them. The Cambio selected is that of the collection, not that of
    // the invoice.
    c->SetSQLText(
        QStringLiteral("SELECT C.Ejercicio, C.NumeroEfecto, C.NumeroOrden, C.FechaVencimiento, C.CodigoCuenta, C.CodigoBanco, C.Situacion, "
                       "C.FechaFactura,  C.Importe, C.CodigoFPago, C.CodigoEntidad, C.CodigoSucursal, C.DigitosControl, C.NumeroCuenta, "
                       "C.CodigoSWIFT, C.CodigoIBAN,  C.CodigoMoneda, C.Cambio, C.FechaLiquidacionIva, E.Origen, E.IvaCaja, F.Descripcion,  "
                       "E.BaseImponible1, E.BaseImponible2, E.BaseImponible3, E.PorcentajeIVA1, E.PorcentajeIVA2, E.PorcentajeIVA3, "
                       "E.ImporteIVA1, E.ImporteIVA2, E.ImporteIVA3,  E.PorcentajeRgo1, E.PorcentajeRgo2, E.PorcentajeRgo3, E.ImporteRgo1, "
                       "E.ImporteRgo2, E.ImporteRgo3,  E.Nombre, E.CIF, E.NumeroAsiento  FROM COBRO C "
                       " LEFT OUTER JOIN CUENTA  ON CUENTA.Codigo = C.CodigoCuenta  LEFT OUTER JOIN FPAGO F ON C.CodigoFPago = F.Codigo "
                       " LEFT OUTER JOIN EMITIDA E ON C.Ejercicio = E.Ejercicio AND  C.NumeroEfecto = E.NumeroDocumento ")
        + condiciones + QStringLiteral("  ORDER BY C.Ejercicio, C.NumeroEfecto, C.NumeroOrden"));
    if (!TModuloDatos::EjecutarQuery(c.get(), QStringLiteral("Open"))) return;
    // Origins that give no "RECC" rows even when their listing flag is on. The comparison is with
    // the origin as stored, so "Autofactura" covers all its subtypes here.
    static const QStringList sinCaja = {QStringLiteral("Autofactura"),      QStringLiteral("Intracomunitario"),
                                        QStringLiteral("Inversion SP"),     QStringLiteral("Intracomunitario SP"),
                                        QStringLiteral("Extracomunitario"), QStringLiteral("Extracomunitario SP"),
                                        QStringLiteral("Plaza-Exenta")};
    for (c->First(); !c->Eof(); c->Next()) {
        const auto campo = [&c](const QString &nombre) { return ContmoduVentas2Campo(c.get(), nombre); };
        const TField *origenCampo = c->FindField(QStringLiteral("Origen"));
        const QString origen = origenCampo ? origenCampo->AsString().trimmed() : QString();
        if (sinCaja.contains(origen)) continue;
        // The total adds the bases, VAT and surcharge of the three sets before any currency
        // conversion, since it is compared with Importe, which is not converted either.
        double total = 0;
        for (int n = 1; n <= 3; ++n) {
            const QString s = QString::number(n);
            total += campo(QStringLiteral("BaseImponible") + s) + campo(QStringLiteral("ImporteIVA") + s) + campo(QStringLiteral("ImporteRgo") + s);
        }
        // The share of an invoice of no total is nothing: its collections add nothing.
        if (EsCero(total)) continue;
        // With a base of 1000 and VAT of 210 the total is 1210, so a collection of 605 gives a
        // share of 0.5. A negative collection on a positive invoice gives a negative share and
        // subtracts from the row. The check on a zero total must stay ahead of this division.
        const double parte = RedondearDecimales(15, campo(QStringLiteral("Importe")) / total);
        const double cambio = campo(QStringLiteral("Cambio"));
        for (int n = 1; n <= 3; ++n) {
            const QString s = QString::number(n);
            const double base = campo(QStringLiteral("BaseImponible") + s), iva = campo(QStringLiteral("ImporteIVA") + s),
                         rgo = campo(QStringLiteral("ImporteRgo") + s);
            if (base == 0 && iva == 0 && rgo == 0) continue;
            // Each amount is converted first and scaled afterwards. At a share of 0.5, converted
            // amounts of 1000 and 210 add 500 to the base and 105 to the VAT; the other
            // collections of that invoice add their own shares to the same row.
            ContmoduVentas2Sumar(Temporal, QStringLiteral("RECC"), origen, Variant(campo(QStringLiteral("PorcentajeIVA") + s)),
                                 Variant(campo(QStringLiteral("PorcentajeRgo") + s)),
                                 ModuloDatos->ValorAlCambio(base, cambio, QString()) * parte,
                                 ModuloDatos->ValorAlCambio(iva, cambio, QString()) * parte,
                                 ModuloDatos->ValorAlCambio(rgo, cambio, QString()) * parte);
        }
    }
}
