// TMDContabilidad: the VAT summary of sales. The issued invoices of a period (and the received
// "Extracomunitario PL" invoices when that kind is asked for) are added up into the caller's
// summary table, one row per line kind text, VAT rate and surcharge rate, in the base currency,
// with the changes that corrective invoices make to earlier invoices kept apart. The typed
// form writes a parameter block and calls the block form.
#include "accounting/Contmodu.h"
#include "accounting/ContmoduResumenIVA.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

#include <memory>

namespace {

const QString kVentasCRLF = QStringLiteral("\r\n");

// The exact text "SI" is the one value read as yes; "NO", an empty text or a lower-case "si" all
// count as no.
bool VentasSi(const QString &Valor) { return Valor == QLatin1String("SI"); }

// A column that the result lacks reads as 0 instead of failing, so a misspelt name shows up as
// missing amounts and not as an error.
double ContmoduVentasCampo(TKRMQuery *q, const QString &Campo)
{
    const TField *f = q->FindField(Campo);
    return f ? f->AsFloat() : 0;
}

// Trimming matters because the result is compared with fixed texts such as "Nacional" or "R2";
// padding blanks would make those tests fail. A missing column gives an empty text.
QString ContmoduVentasTexto(TKRMQuery *q, const QString &Campo)
{
    const TField *f = q->FindField(Campo);
    return f ? f->AsString().trimmed() : QString();
}

// Adds to what the current row already holds. The row must be open for change, which the main loop
// ensures with Edit or Append before any call, and the values stay pending until its Post. Valor
// may be negative, as it is when a corrected invoice is taken off.
void ContmoduVentasSumar(TKRMTable *t, const QString &Campo, double Valor)
{
    TField *f = t->FieldByName(Campo);
    f->SetAsFloat(f->AsFloat() + Valor);
}

// The four columns of a change, by their ending ("", "R2R3" or "DifR2R3").
void ContmoduVentasModificacion(TKRMTable *t, const QString &Final, double Base, double Iva, double Rgo)
{
    // The same base goes to the VAT and to the surcharge column, while each quota has its own.
    // With Base 100, Iva 21 and Rgo 5.2 the four columns grow by 100, 100, 21 and 5.2.
    ContmoduVentasSumar(t, QStringLiteral("ModificacionBasesIVA") + Final, Base);
    ContmoduVentasSumar(t, QStringLiteral("ModificacionBasesRE") + Final, Base);
    ContmoduVentasSumar(t, QStringLiteral("ModificacionCuotasIVA") + Final, Iva);
    ContmoduVentasSumar(t, QStringLiteral("ModificacionCuotasRE") + Final, Rgo);
}

} // namespace

// Typed front of the block form: it turns the switches into comma-ended lists of kinds and writes
// each value as a name=value line. The names must match, letter for letter, those the block form
// asks for. Temporal is handed on untouched; emptying and filling it is left to the block form.
void TMDContabilidad::CalculaResumenIVAVentas(
    TKRMTable *Temporal, int /*ElEjercicio*/, int DesdeDocumento, int HastaDocumento, const QString &DesdeCuenta,
    const QString &HastaCuenta, TDateTime DesdeFechaContable, TDateTime HastaFechaContable, TDateTime DesdeFechaDocumento,
    TDateTime HastaFechaDocumento, bool ListarDocumentosNacionales, bool ListarDocumentosIntracomunitarios,
    bool ListarDocumentosIntracomunitariosSP, bool ListarDocumentosExtraComunitarios, bool ListarDocumentosExtraComunitariosPL,
    bool ListarDocumentosExtraComunitariosSP, bool ListarDocumentosInversionSP, bool ListarDocumentosPlazaExenta,
    bool ListarDocumentosAutofacturaSP, bool ListarDocumentosAutofacturaIntracomunitario,
    bool ListarDocumentosAutofacturaIntracomunitarioSP, bool ListarDocumentosAutofacturaExtracomunitarioSP,
    bool ListarDocumentosREGE, bool /*ListarDocumentosDUA*/, bool ListarSinContabilizar, bool ListarContabilizadas,
    bool ListarAnticipos, bool ListarAnuladas, bool EsModelo, const QString &DesdePeriodoImpositivo,
    const QString &HastaPeriodoImpositivo, const QString &opciones)
{
    QString origenes, autofacturas;
    // These texts are compared with the Origen column of the invoices, so they are data values and
    // not captions; changing one here drops that kind from the summary.
    const std::pair<bool, const char *> kinds[] = {
        {ListarDocumentosNacionales, "Nacional,"},
        {ListarDocumentosIntracomunitarios, "Intracomunitario,"},
        {ListarDocumentosInversionSP, "Inversion SP,"},
        {ListarDocumentosIntracomunitariosSP, "Intracomunitario SP,"},
        {ListarDocumentosExtraComunitariosPL, "Extracomunitario PL,"},
        {ListarDocumentosExtraComunitarios, "Extracomunitario,"},
        {ListarDocumentosExtraComunitariosSP, "Extracomunitario SP,"},
        {ListarDocumentosPlazaExenta, "Plaza-Exenta,"},
        {ListarDocumentosREGE, "REGE,"},
    };
    for (const auto &[si, texto] : kinds)
        if (si) origenes += QString::fromLatin1(texto);
    // Self-issued invoices share the single Origen value "Autofactura". Their finer kind is worked
    // out for each invoice in the block form, which builds the same text with the brackets and
    // looks for it in this list.
    const std::pair<bool, const char *> propias[] = {
        {ListarDocumentosAutofacturaIntracomunitario, "Autofactura (Intracomunitario),"},
        {ListarDocumentosAutofacturaSP, "Autofactura (Inversion SP),"},
        {ListarDocumentosAutofacturaIntracomunitarioSP, "Autofactura (Intracomunitario SP),"},
        {ListarDocumentosAutofacturaExtracomunitarioSP, "Autofactura (Extracomunitario SP),"},
    };
    for (const auto &[si, texto] : propias)
        if (si) autofacturas += QString::fromLatin1(texto);
    // The query can select by Origen alone, so asking for one or more of the finer kinds lets all
    // the "Autofactura" rows in, and the row loop then drops the kinds not wanted. Without this
    // line none of them would be fetched.
    if (!autofacturas.isEmpty()) origenes += QStringLiteral("Autofactura,");
    // One parameter per line, ended by CRLF. A value that held a CRLF itself would be cut there
    // and its rest would read as another parameter, which is why the options are flattened further
    // down.
    const auto linea = [](const char *nombre, const QString &valor) { return QString::fromLatin1(nombre) + u'=' + valor + kVentasCRLF; };
    QString bloque;
    bloque += linea("DesdeDocumento", QString::number(DesdeDocumento));
    bloque += linea("HastaDocumento", QString::number(HastaDocumento));
    bloque += linea("DesdeCuenta", DesdeCuenta);
    bloque += linea("HastaCuenta", HastaCuenta);
    bloque += linea("DesdeFechaContable", DateToStr(DesdeFechaContable));
    bloque += linea("HastaFechaContable", DateToStr(HastaFechaContable));
    bloque += linea("DesdeFechaDocumento", DateToStr(DesdeFechaDocumento));
    bloque += linea("HastaFechaDocumento", DateToStr(HastaFechaDocumento));
    // The operation date gets the same limits as the document date. The block form joins both
    // conditions with AND, so an invoice has to meet the two of them.
    bloque += linea("DesdeFechaOperacion", DateToStr(DesdeFechaDocumento));
    bloque += linea("HastaFechaOperacion", DateToStr(HastaFechaDocumento));
    bloque += linea("OrigenDocumentos", origenes);
    bloque += linea("DesdePeriodoImpositivo", DesdePeriodoImpositivo);
    bloque += linea("HastaPeriodoImpositivo", HastaPeriodoImpositivo);
    bloque += linea("OrigenAutofactura", autofacturas);
    bloque += linea("ListarSinContabilizar", ConvertirBooleanoEnSiNo(ListarSinContabilizar));
    bloque += linea("ListarContabilizadas", ConvertirBooleanoEnSiNo(ListarContabilizadas));
    bloque += linea("SituacionSIIPendiente", QStringLiteral("SI"));
    bloque += linea("SituacionSIIEnviadoAlta", QStringLiteral("SI"));
    bloque += linea("SituacionSIIEnviadoModificacion", QStringLiteral("SI"));
    bloque += linea("SituacionSIIEnviadoBaja", QStringLiteral("SI"));
    bloque += linea("EsBATUZ", QStringLiteral("NO"));
    bloque += linea("ListarAnticipos", ConvertirBooleanoEnSiNo(ListarAnticipos));
    bloque += linea("ListarAnuladas", ConvertirBooleanoEnSiNo(ListarAnuladas));
    // Fixed to NO here, so the exclusion of non-computable invoices can be asked for through the
    // block form but not through this one.
    bloque += linea("ExcluirNoComputables", QStringLiteral("NO"));
    bloque += linea("EsModelo", ConvertirBooleanoEnSiNo(EsModelo));
    // Every option line reaches the block form, joined as one line.
    bloque += linea("Opciones", QuitarCRLFFinal(opciones).replace(kVentasCRLF, QStringLiteral("·")));
    MDContabilidad->CalculaResumenIVAVentas(Temporal, bloque);
}

// Builds one SQL query from the block, then walks its rows and posts up to three lines per invoice
// into Temporal. Filters that SQL can't express, such as the kind of a self-issued invoice, are
// applied in the loop. Temporal must be keyed by line kind, VAT rate and surcharge rate, in that
// order, because FindKey is called with those three values.
void TMDContabilidad::CalculaResumenIVAVentas(TKRMTable *Temporal, const QString &Parametros)
{
    const auto parametro = [&Parametros](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), Parametros); };
    // Emptied before anything else, so rows of an earlier run never mix with the new ones, and a
    // query that fails to open leaves an empty table.
    Temporal->EmptyTable();
    // This text serves twice: inside the IN (...) list of the query, and as the text searched by
    // the origin test in the loop.
    const QString origenes = ContmoduResumenIVAOrigenes(parametro("OrigenDocumentos"));
    const QString situacion = ContmoduResumenIVAFiltroSituacion(Parametros);
    QString opciones = parametro("Opciones");
    // Undoes the flattening of the typed form and also accepts ";" as separator.
    // "Rectificativas=NO·AgruparR2R3=SI" becomes two lines again, which lets ObtenerValorParametro
    // find each option by its name.
    opciones = ReemplazarTodo(QStringLiteral(";"), kVentasCRLF, ReemplazarTodo(QStringLiteral("·"), kVentasCRLF, opciones));
    const QString autofacturas = parametro("OrigenAutofactura");
    // Shared by the two halves of the UNION, so issued and received invoices go through the same
    // ranges. Fecha carries the table name because the joined ASIENTO has a column of that name
    // too.
    const auto rangos = [&Parametros](const QString &tabla) {
        return QStringList{ContmoduResumenIVARango(QStringLiteral("NumeroDocumento"), Parametros, QStringLiteral("Documento"),
                                                   QStringLiteral("ftInteger")),
                           ContmoduResumenIVARango(QStringLiteral("CodigoCuenta"), Parametros, QStringLiteral("Cuenta"),
                                                   QStringLiteral("ftString")),
                           ContmoduResumenIVARango(QStringLiteral("PeriodoImpositivo"), Parametros, QStringLiteral("PeriodoImpositivo"),
                                                   QStringLiteral("ftString")),
                           ContmoduResumenIVARango(tabla + QStringLiteral(".Fecha"), Parametros, QStringLiteral("FechaDocumento"),
                                                   QStringLiteral("ftDateTime")),
                           ContmoduResumenIVARango(tabla + QStringLiteral(".FechaOperacion"), Parametros,
                                                   QStringLiteral("FechaOperacion"), QStringLiteral("ftDateTime"))}
            .join(QStringLiteral(" AND "));
    };
    // The outer join keeps invoices without an accounting entry; their FechaAsiento comes back
    // null, and the loop relies on that to tell them apart. An inner join would lose them before
    // ListarSinContabilizar could be looked at.
    QString sql = QStringLiteral(
                      "SELECT EMITIDA.Ejercicio, NumeroDocumento, EMITIDA.Fecha, CodigoCuenta, Nombre,        EMITIDA.CIF, "
                      "EMITIDA.NumeroAsiento, NumeroApunte, Origen,        BaseImponible1, BaseImponible2, BaseImponible3,        "
                      "PorcentajeIVA1, PorcentajeIVA2, PorcentajeIVA3,        ImporteIVA1, ImporteIVA2, ImporteIVA3,        "
                      "PorcentajeRgo1, PorcentajeRgo2, PorcentajeRgo3,        ImporteRgo1, ImporteRgo2, ImporteRgo3,        "
                      "CodigoMoneda, Cambio, NBaseNoSujeta, ClaveTipoFactura,        EMITIDA.NumeroFacturaRectificada, "
                      "EMITIDA.TipoFacturaRectificativa, EMITIDA.CausaExencion,       ASIENTO.Fecha as FechaAsiento   FROM EMITIDA "
                      "       LEFT OUTER JOIN ASIENTO ON ASIENTO.Numero = EMITIDA.NumeroAsiento AND ASIENTO.Ejercicio = EMITIDA.Ejercicio  WHERE ")
                  + rangos(QStringLiteral("EMITIDA"));
    // EsModelo wins over ListarAnticipos: with EsModelo=SI the advances stay out even if they were
    // asked for.
    if (VentasSi(parametro("EsModelo")) || !VentasSi(parametro("ListarAnticipos"))) sql += QStringLiteral(" AND Anticipo <> 'SI'");
    // The IS NULL part is needed because in SQL a comparison with NULL is not true, and invoices
    // with no situation would otherwise vanish along with the cancelled ones.
    if (!VentasSi(parametro("ListarAnuladas"))) sql += QStringLiteral(" AND (Situacion <>'Anulada'      OR Situacion IS NULL) ");
    sql += QStringLiteral(" AND (Origen IN (") + origenes + QStringLiteral(")) ");
    // An invoice that corrects nothing may hold '0', an empty text or NULL in this column, so all
    // three are accepted. The loop uses the same rule for esRectificativa.
    if (ObtenerValorParametro(QStringLiteral("Rectificativas"), opciones) == QLatin1String("NO"))
        sql += QStringLiteral("    AND (NumeroFacturaRectificada = '0' OR NumeroFacturaRectificada = '' OR NumeroFacturaRectificada IS NULL) ");
    if (VentasSi(parametro("ExcluirNoComputables"))) {
        const TDateTime desde = StrToDateTime(parametro("DesdeFechaDocumento")), hasta = StrToDateTime(parametro("HastaFechaDocumento"));
        // The two sources identify an invoice differently. For "Facturación" the number alone is
        // compared; otherwise year and number are joined as in "2024/15", and the list has to be
        // written in that same form.
        if (GetProcedenciaFactura(parametro("DesdeFechaDocumento"), parametro("HastaFechaDocumento")) == QStringLiteral("Facturación"))
            sql += QStringLiteral(" AND EMITIDA.NumeroDocumento NOT IN (") + GetClausulaINFacturasNoComputables(desde, hasta) + u')';
        else
            sql += QStringLiteral(" AND CAST(EMITIDA.Ejercicio AS VARCHAR) + '/' + CAST(EMITIDA.NumeroDocumento AS VARCHAR) NOT IN (")
                   + GetClausulaINEmitidasNoComputables(desde, hasta) + u')';
    }
    if (!situacion.isEmpty()) sql += QStringLiteral(" AND ") + situacion;
    if (origenes.contains(QLatin1String("Extracomunitario PL"))) {
        // The columns must keep the number and order of the first SELECT, whose names the result
        // takes. The constant 0 stands in the place of NBaseNoSujeta, so received invoices never
        // get a "No Sujeta" row. Of the filters above, this half repeats the ranges and the
        // situation, and its origin is fixed.
        sql += QStringLiteral(
                   "UNION SELECT RECIBIDA.Ejercicio, NumeroDocumento, RECIBIDA.Fecha, CodigoCuenta, Nombre,        RECIBIDA.CIF, "
                   "RECIBIDA.NumeroAsiento, NumeroApunte, Origen,        BaseImponible1, BaseImponible2, BaseImponible3,        "
                   "PorcentajeIVA1, PorcentajeIVA2, PorcentajeIVA3,        ImporteIVA1, ImporteIVA2, ImporteIVA3,        "
                   "PorcentajeRgo1, PorcentajeRgo2, PorcentajeRgo3,        ImporteRgo1, ImporteRgo2, ImporteRgo3,        "
                   "CodigoMoneda, Cambio, 0, ClaveTipoFactura,        RECIBIDA.NumeroFacturaRectificada, "
                   "RECIBIDA.TipoFacturaRectificativa, RECIBIDA.CausaExencion,        ASIENTO.Fecha as FechaAsiento   FROM RECIBIDA "
                   "       LEFT OUTER JOIN ASIENTO ON ASIENTO.Numero = RECIBIDA.NumeroAsiento AND ASIENTO.Ejercicio =  RECIBIDA.Ejercicio  WHERE ")
               + rangos(QStringLiteral("RECIBIDA")) + QStringLiteral(" AND (Origen IN ('Extracomunitario PL')) ");
        if (!situacion.isEmpty()) sql += QStringLiteral(" AND ") + situacion;
    }
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(sql);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return;

    const bool agruparR2R3 = ObtenerValorParametro(QStringLiteral("AgruparR2R3"), opciones) == QLatin1String("SI");
    const bool desglosar = ObtenerValorParametro(QStringLiteral("DesglosarRectificativas"), opciones) == QLatin1String("SI");
    for (q->First(); !q->Eof(); q->Next()) {
        const auto campo = [&q](const QString &nombre) { return ContmoduVentasCampo(q.get(), nombre); };
        const auto texto = [&q](const char *nombre) { return ContmoduVentasTexto(q.get(), QString::fromLatin1(nombre)); };
        const QString origen = texto("Origen");
        const int ejercicio = int(campo(QStringLiteral("Ejercicio"))), numero = int(campo(QStringLiteral("NumeroDocumento")));
        QString clase = origen;
        // Gives a self-issued invoice its full kind, for example "Autofactura (Inversion SP)",
        // which is both what the next test looks for and the start of the row's text in the
        // summary.
        if (origen == QLatin1String("Autofactura"))
            clase = QStringLiteral("Autofactura (") + GetOrigenAutofactura(ejercicio, numero, QStringLiteral("EMITIDA")) + u')';
        // The closing bracket takes part in the search: "Autofactura (Intracomunitario)" is not
        // found inside "Autofactura (Intracomunitario SP)", so asking for the second doesn't let
        // the first in. This test must come before clase gets its " - Rectificativas" ending,
        // which the lists don't contain.
        if (origen == QLatin1String("Autofactura") ? !autofacturas.contains(clase) : !origenes.contains(origen)) continue;
        const TField *asiento = q->FindField(QStringLiteral("FechaAsiento"));
        // An invoice counts as not posted when it has no entry number, and also when it has one
        // but the join found no entry with a date.
        if (int(campo(QStringLiteral("NumeroAsiento"))) == 0 || !asiento || asiento->IsNull()) {
            if (!VentasSi(parametro("ListarSinContabilizar"))) continue;
        } else {
            // A text that is no date stops the summary here, with the rows posted so far.
            const TDateTime fecha = asiento->AsDateTime();
            const bool enRango = fecha >= StrToDate(parametro("DesdeFechaContable")) && fecha <= StrToDate(parametro("HastaFechaContable"));
            // A posted invoice needs a date within the accounting range and
            // ListarContabilizadas=SI, unless EsModelo is SI, which lets it through whatever its
            // entry date. EsModelo doesn't help unposted invoices; those depend on the switch
            // above.
            if (!(enRango && VentasSi(parametro("ListarContabilizadas"))) && !VentasSi(parametro("EsModelo"))) continue;
        }
        const QString rectificada = texto("NumeroFacturaRectificada");
        const bool esRectificativa = !rectificada.isEmpty() && rectificada != QLatin1String("0");
        if (desglosar && esRectificativa) clase += QStringLiteral(" - Rectificativas");
        const QString tipo = texto("TipoFacturaRectificativa"), clave = texto("ClaveTipoFactura");
        const bool r2r3 = clave == QLatin1String("R2") || clave == QLatin1String("R3");
        // When true, the invoice's amounts stay out of BaseImponible, ImporteIVA and ImporteRgo.
        // Its row is still found or created, and a Nacional corrective invoice still reaches the
        // change columns further down.
        const bool agrupada = agruparR2R3 && tipo == QLatin1String("Diferencias") && origen != QLatin1String("Inversion SP")
                              && origen != QLatin1String("Intracomunitario");
        const double cambio = campo(QStringLiteral("Cambio"));
        // Each amount is converted with the rate of its own invoice before it is added, because
        // one summary row can gather invoices in several currencies.
        const auto C = [cambio](double x) { return ModuloDatos->ValorAlCambio(x, cambio, QString()); };
        const int noSujeta = int(campo(QStringLiteral("NBaseNoSujeta")));
        const QString exencion = texto("CausaExencion");
        double basesPropias = 0;
        // Sum over the three rates, taken before the line loop because its sign decides for the
        // whole invoice how a substitution is treated.
        for (int n = 1; n <= 3; ++n) basesPropias += campo(QStringLiteral("BaseImponible") + QString::number(n));
        // The corrected invoices' totals are taken once per corrective invoice.
        bool corregidas = false;
        for (int n = 1; n <= 3; ++n) {
            const QString sufijo = QString::number(n);
            const double base = campo(QStringLiteral("BaseImponible") + sufijo), iva = campo(QStringLiteral("ImporteIVA") + sufijo),
                         rgo = campo(QStringLiteral("ImporteRgo") + sufijo);
            // A line is skipped when its three amounts are all zero. An exempt line with a base of
            // 500 and no VAT still counts.
            if (base == 0 && iva == 0 && rgo == 0) continue;
            QString fila = clase;
            // Each ending is built from clase again, so a later one replaces an earlier one: a
            // line that is not subject on an invoice with cause E4 ends up as " - E4". The
            // not-subject mark touches one line of the invoice, the exemption cause all of them.
            if (noSujeta == n) fila = clase + QStringLiteral(" - No Sujeta");
            if (exencion == QLatin1String("E4")) fila = clase + QStringLiteral(" - E4");
            if (exencion == QLatin1String("E1")) fila = clase + QStringLiteral(" - E1");
            // The rates are part of the key as text, so the search and the new row must use the
            // same conversion; 21 is looked up and stored as "21".
            const QString pIva = FloatToStr(campo(QStringLiteral("PorcentajeIVA") + sufijo));
            const QString pRgo = FloatToStr(campo(QStringLiteral("PorcentajeRgo") + sufijo));
            // An existing row is opened for adding, otherwise a new one is started with its key
            // fields. Both ways leave the row open, and the steps below work on it until the
            // common Post.
            if (Temporal->FindKey({Variant(fila), Variant(pIva), Variant(pRgo)})) {
                Temporal->Edit();
                if (!agrupada) {
                    ContmoduVentasSumar(Temporal, QStringLiteral("BaseImponible"), C(base));
                    ContmoduVentasSumar(Temporal, QStringLiteral("ImporteIVA"), C(iva));
                    ContmoduVentasSumar(Temporal, QStringLiteral("ImporteRgo"), C(rgo));
                }
            } else {
                Temporal->Append();
                Temporal->FieldByName(QStringLiteral("Origen"))->SetAsString(fila);
                Temporal->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsString(pIva);
                Temporal->FieldByName(QStringLiteral("PorcentajeRgo"))->SetAsString(pRgo);
                if (!agrupada) {
                    Temporal->FieldByName(QStringLiteral("BaseImponible"))->SetAsFloat(C(base));
                    Temporal->FieldByName(QStringLiteral("ImporteIVA"))->SetAsFloat(C(iva));
                    Temporal->FieldByName(QStringLiteral("ImporteRgo"))->SetAsFloat(C(rgo));
                }
            }
            // Recomputed from the row's running totals instead of being added to, so it has to
            // follow the two branches above. With 210 of VAT and 52 of surcharge accumulated,
            // Cuota becomes 262.
            Temporal->FieldByName(QStringLiteral("Cuota"))
                ->SetAsFloat(Temporal->FieldByName(QStringLiteral("ImporteIVA"))->AsFloat()
                             + Temporal->FieldByName(QStringLiteral("ImporteRgo"))->AsFloat());
            if (esRectificativa && origen == QLatin1String("Nacional")) {
                // One corrective invoice may name several corrected ones, separated by commas,
                // each as "2023/145" or as a bare number. The continue statements inside act on
                // this list and not on the line loop, so the Post below is still reached.
                for (const QString &parte : rectificada.split(u',')) {
                    QString anio, num;
                    if (parte.contains(u'/')) {
                        // Passing through an integer strips blanks and leading zeros, so "
                        // 2023/0145" gives 2023 and 145 for the SQL conditions.
                        anio = QString::number(ConvertirTextoEnEntero(ObtenerElemento(0, parte, QStringLiteral("/")).trimmed()));
                        num = QString::number(ConvertirTextoEnEntero(ObtenerElemento(1, parte, QStringLiteral("/")).trimmed()));
                    } else {
                        // Without a year in the text, it is looked up in EMITIDA by the number and
                        // the first row of the answer is used. If nothing is found or the query
                        // fails, the year stays empty and this part is skipped.
                        num = QString::number(ConvertirTextoEnEntero(parte.trimmed()));
                        bool fallida = false;
                        anio = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Ejercicio FROM EMITIDA WHERE NumeroDocumento = ") + num,
                                                                  QStringLiteral("Database"), QString(), fallida)
                                   .section(kVentasCRLF, 0, 0)
                                   .trimmed();
                        if (fallida) anio.clear();
                    }
                    if (anio.isEmpty() || num.isEmpty()) continue;
                    // A substitution with positive bases replaces the earlier invoice whole: its
                    // own amounts are already in the ordinary columns, and the old totals go in as
                    // a negative change. If 900 replaces an invoice of 1000 plus 210 VAT, the
                    // changes are -1000 and -210. A substitution whose bases add up to zero or
                    // less is handled like a difference, below.
                    if (tipo == QLatin1String("Sustitucion") && basesPropias > 0) {
                        // The totals read below cover all three rates of the corrected invoice, so
                        // subtracting them again on the second or third line would count them
                        // twice. The flag is raised after the whole list has been walked, which
                        // lets the first line take off every invoice named.
                        if (corregidas) continue;
                        bool fallida = false;
                        const QString totales = TModuloDatos::EjecutarSentenciaSQL(
                            QStringLiteral("SELECT BaseImponible1 + BaseImponible2 + BaseImponible3,         ImporteIva1 + ImporteIva2 + "
                                           "ImporteIva3, ImporteRgo1 + ImporteRgo2 + ImporteRgo3    FROM EMITIDA   WHERE Ejercicio = ")
                                + anio + QStringLiteral(" AND NumeroDocumento = ") + num,
                            QStringLiteral("Database"), QString(), fallida);
                        // The answer is text, with rows ended by CRLF and columns separated by
                        // "|"; the three sums are columns 0, 1 and 2 of the first row.
                        const QString fila0 = fallida ? QString() : totales.section(kVentasCRLF, 0, 0);
                        const auto valor = [&fila0](int i) { return ConvertirTextoEnReal(fila0.section(u'|', i, i), QString()); };
                        ContmoduVentasModificacion(Temporal, r2r3 ? QStringLiteral("R2R3") : QString(), -valor(0), -valor(1), -valor(2));
                        continue;
                    }
                    // Here the corrective invoice's own line is the change, with its sign as it
                    // stands. Differences with key R2 or R3 go to the "DifR2R3" columns, the rest
                    // to the plain ones.
                    ContmoduVentasModificacion(Temporal, tipo == QLatin1String("Diferencias") && r2r3 ? QStringLiteral("DifR2R3") : QString(),
                                               C(base), C(iva), C(rgo));
                    // The line's amounts belong to the corrective invoice and not to each invoice
                    // it names, so they are added once: a line of -100 that corrects
                    // "2023/12,2023/13" changes the base by -100, not -200.
                    break;
                }
                // A substituting corrective invoice subtracts what it corrects on its first line with amounts only.
                if (tipo == QLatin1String("Sustitucion") && basesPropias > 0) corregidas = true;
            }
            Temporal->Post();
        }
    }
}
