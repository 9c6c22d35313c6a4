// TfCCOMFAC3: the totals of the run's invoice from its receipts and lines: the gross amount,
// the discounts per VAT rate pair, packaging and carriage, the financing surcharge, three VAT
// bases with their VAT and surcharge amounts and the total. Rate pairs are kept as keys
// "VAT/RE" in the order met; an invoice holds three of them, a fourth one is refused.
#include "purchasing/CCOMFAC3.h"

#include "purchasing/CcomConsultaRepetida.h"

#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <bit>
#include <memory>

namespace {

// Slots held per invoice. ranura() gives out indexes below kTiposFactura only, so the slots past
// those stay at zero and add nothing to the sums.
constexpr int kRanuras = 10;
// Also the length of the pointer arrays over the numbered output fields (1 to 3), so raising it
// needs matching output parameters and members as well.
constexpr int kTiposFactura = 3;

// One rate pair's running figures. The base starts as the sum of line amounts, loses the
// discounts, gains packaging and carriage and may gain the financing surcharge. The other fields
// keep the amounts taken or added on the way, to be summed at the end.
struct Ranura
{
    double base = 0, dtoComercial = 0, dtoEspecial = 0, dtoPPago = 0, rgoFinanciacion = 0;
};

// The text is both the identity of a slot and the source of the invoice's rates: 21 and 0 give
// "21/0", which TotalesParte splits again in step 7. The order of the two parts must match the
// part numbers used there.
QString TotalesClave(double iva, double rgo)
{
    return FloatToStr(iva) + QStringLiteral("/") + FloatToStr(rgo);
}

// Part 0 is the VAT and part 1 the surcharge, so "21/0" gives 21 and then 0. A part that is absent
// or does not parse as a number counts as 0 instead of raising an error.
double TotalesParte(const QString &clave, int parte)
{
    double valor = 0;
    return TryStrToFloat(clave.section(u'/', parte, parte), valor) ? valor : 0;
}

double TotalesNumero(const TKRMQuery &q, const char *campo)
{
    return q.FieldByName(QString::fromLatin1(campo))->AsFloat();
}

// What the totals take of a receipt line.
struct LineaTotales
{
    double importe = 0, iva = 0, rgo = 0;
};

// The lines of a receipt by their number, as the server holds them now, read by the kept
// statement of the receipt's lines.
QHash<int, LineaTotales> LineasRegistro(compras::ConsultaRepetida &Lineas, int NumeroRegistro)
{
    // Stays empty when the reading cannot be opened or the receipt has no lines; the caller then
    // finds no line and adds nothing. Should a line number come twice, the later row replaces the
    // earlier one.
    QHash<int, LineaTotales> lineas;
    const compras::LecturaRepetida l(Lineas, {{QStringLiteral("NumeroRegistro"), Variant(NumeroRegistro)}});
    for (; l && !l->Eof(); l->Next())
        lineas.insert(l->FieldByName(QStringLiteral("Linea"))->AsInteger(),
                      {TotalesNumero(*l, "Importe"), TotalesNumero(*l, "PorcentajeIVA"), TotalesNumero(*l, "PorcentajeRgo")});
    return lineas;
}

} // namespace

// The query must stand on a row and select every field named here; the SELECT in leerEntrada lists
// the same twelve columns, so a field added here has to be added there too.
TfCCOMFAC3::DatosEntrada TfCCOMFAC3::LeerDatosEntrada(const TKRMQuery &q)
{
    DatosEntrada d;
    d.CodigoMoneda = q.FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    // Each entry ties a member of d to its column, so one loop fills them all and a new numeric
    // field needs just one more pair.
    const std::pair<double *, const char *> numeros[] = {
        {&d.Cambio, "Cambio"}, {&d.DtoPPago, "DtoPPago"}, {&d.RgoFinanciacion, "RgoFinanciacion"},
        {&d.DtoComercial, "DtoComercial"}, {&d.DtoEspecial, "DtoEspecial"}, {&d.PorcentajeIVAPortes, "PorcentajeIVAPortes"},
        {&d.PorcentajeRgoPortes, "PorcentajeRgoPortes"}, {&d.ImporteAnticipo, "ImporteAnticipo"},
        {&d.ImporteEmbalaje, "ImporteEmbalaje"}, {&d.ImportePortes, "ImportePortes"}};
    for (const auto &[valor, campo] : numeros) *valor = TotalesNumero(q, campo);
    // The match is exact in case once blanks are trimmed; any other value leaves the receipt's
    // carriage out of both the carriage total and the bases.
    d.PortesEnFactura = q.FieldByName(QStringLiteral("TipoPortes"))->AsString().trimmed() == QLatin1String("En Factura");
    return d;
}

bool TfCCOMFAC3::CalcularTotalesFactura()
{
    // The rows are read in two goes: the current selection first, then the rows of the invoice
    // number found in it. The callback puts off the second read until that number is known.
    return CalcularTotalesFactura(FilasTemporal(), [this](const QString &NumeroFactura) { return FilasTemporal(NumeroFactura); });
}

// Takes rows the caller already holds, so Temporal is not read here, and leaves the results in the
// gFactura members.
bool TfCCOMFAC3::CalcularTotalesFactura(const QList<FilaTemporal> &Filas,
                                        const std::function<QList<FilaTemporal>(const QString &)> &FilasFactura)
{
    // The arguments go by position and nearly all are double references, so two swapped names
    // would still compile and put amounts in the wrong fields. Keep this list in the order of the
    // TotalesDeFilas signature.
    return TotalesDeFilas(
        Filas, FilasFactura, gFacturaCodigoMoneda, gFacturaImporteBruto, gFacturaImporteEmbalaje, gFacturaImportePortes, gFacturaCambio,
        gFacturaDtoPPago, gFacturaRgoFinanciacion, gFacturaDtoComercial, gFacturaDtoEspecial, gFacturaPorcentajeIVAPortes,
        gFacturaPorcentajeRgoPortes, gFacturaImporteDtoComercial, gFacturaImporteDtoEspecial, gFacturaImporteDtoPPago,
        gFacturaImporteRgoFinanciacion, gFacturaImporteAnticipo, gFacturaPorcentajeIVA1, gFacturaPorcentajeRgo1, gFacturaPorcentajeIVA2,
        gFacturaPorcentajeRgo2, gFacturaPorcentajeIVA3, gFacturaPorcentajeRgo3, gFacturaBaseImponible1, gFacturaBaseImponible2,
        gFacturaBaseImponible3, gFacturaImporteIVA1, gFacturaImporteIVA2, gFacturaImporteIVA3, gFacturaImporteRgo1, gFacturaImporteRgo2,
        gFacturaImporteRgo3, gFacturaTotalFactura, gFacturaOrigen);
}

// Copies the rows of Temporal into a plain list, so that the calculation can walk them more than
// once without moving the table's cursor.
QList<TfCCOMFAC3::FilaTemporal> TfCCOMFAC3::FilasTemporal(const QString &NumeroFactura)
{
    QList<FilaTemporal> filas;
    Temporal->DisableControls();
    // Undoes the two changes made to Temporal when the method ends, by return or by exception. It
    // is set up before the narrowing, so a failure while narrowing also enables the controls again
    // and resets the restriction.
    struct Reanudar
    {
        TfCCOMFAC3 *m;
        ~Reanudar()
        {
            m->Temporal->EnableControls();
            m->RestringirTemporal();
        }
    } reanudar{this};
    // The loop below has no move to the first row of its own: it starts wherever this call leaves
    // the cursor.
    RestringirTemporal(NumeroFactura);
    // The fields are looked up once and read the current row at each step, which saves four
    // searches by name per row.
    const TField *numero = Temporal->FieldByName(QStringLiteral("NumeroFactura"));
    const TField *proveedor = Temporal->FieldByName(QStringLiteral("CodigoProveedor"));
    const TField *registro = Temporal->FieldByName(QStringLiteral("NumeroRegistro"));
    const TField *linea = Temporal->FieldByName(QStringLiteral("Linea"));
    for (; !Temporal->Eof(); Temporal->Next())
        filas.append({numero->AsString(), proveedor->AsInteger(), registro->AsInteger(), linea->AsInteger()});
    return filas;
}

// Same calculation as CalcularTotalesFactura over the same rows, but the results go to the
// caller's variables instead of the gFactura members. The decimals read for a currency are still
// noted in m_leido.
bool TfCCOMFAC3::CalcularTotalesFactura2(
    int &vFacturaCodigoMoneda, double &vFacturaImporteBruto, double &vFacturaImporteEmbalaje, double &vFacturaImportePortes,
    double &vFacturaCambio, double &vFacturaDtoPPago, double &vFacturaRgoFinanciacion, double &vFacturaDtoComercial,
    double &vFacturaDtoEspecial, double &vFacturaPorcentajeIVAPortes, double &vFacturaPorcentajeRgoPortes,
    double &vFacturaImporteDtoComercial, double &vFacturaImporteDtoEspecial, double &vFacturaImporteDtoPPago,
    double &vFacturaImporteRgoFinanciacion, double &vFacturaImporteAnticipo, double &vFacturaPorcentajeIVA1,
    double &vFacturaPorcentajeRgo1, double &vFacturaPorcentajeIVA2, double &vFacturaPorcentajeRgo2, double &vFacturaPorcentajeIVA3,
    double &vFacturaPorcentajeRgo3, double &vFacturaBaseImponible1, double &vFacturaBaseImponible2, double &vFacturaBaseImponible3,
    double &vFacturaImporteIVA1, double &vFacturaImporteIVA2, double &vFacturaImporteIVA3, double &vFacturaImporteRgo1,
    double &vFacturaImporteRgo2, double &vFacturaImporteRgo3, double &vFacturaTotalFactura, QString &vFacturaOrigen)
{
    return TotalesDeFilas(
        FilasTemporal(), [this](const QString &NumeroFactura) { return FilasTemporal(NumeroFactura); }, vFacturaCodigoMoneda,
        vFacturaImporteBruto, vFacturaImporteEmbalaje, vFacturaImportePortes, vFacturaCambio, vFacturaDtoPPago, vFacturaRgoFinanciacion,
        vFacturaDtoComercial, vFacturaDtoEspecial, vFacturaPorcentajeIVAPortes, vFacturaPorcentajeRgoPortes, vFacturaImporteDtoComercial,
        vFacturaImporteDtoEspecial, vFacturaImporteDtoPPago, vFacturaImporteRgoFinanciacion, vFacturaImporteAnticipo,
        vFacturaPorcentajeIVA1, vFacturaPorcentajeRgo1, vFacturaPorcentajeIVA2, vFacturaPorcentajeRgo2, vFacturaPorcentajeIVA3,
        vFacturaPorcentajeRgo3, vFacturaBaseImponible1, vFacturaBaseImponible2, vFacturaBaseImponible3, vFacturaImporteIVA1,
        vFacturaImporteIVA2, vFacturaImporteIVA3, vFacturaImporteRgo1, vFacturaImporteRgo2, vFacturaImporteRgo3, vFacturaTotalFactura,
        vFacturaOrigen);
}

// Filas yields the invoice number, the supplier and the receipts' terms; FilasFactura yields the
// rows whose lines are added up. The steps depend on their order, since each slot's base is
// changed in place from one to the next. False comes back only when a fourth rate pair turns up,
// and the outputs then hold whatever was worked out up to that point.
bool TfCCOMFAC3::TotalesDeFilas(
    const QList<FilaTemporal> &Filas, const std::function<QList<FilaTemporal>(const QString &)> &FilasFactura,
    int &vFacturaCodigoMoneda, double &vFacturaImporteBruto, double &vFacturaImporteEmbalaje, double &vFacturaImportePortes,
    double &vFacturaCambio, double &vFacturaDtoPPago, double &vFacturaRgoFinanciacion, double &vFacturaDtoComercial,
    double &vFacturaDtoEspecial, double &vFacturaPorcentajeIVAPortes, double &vFacturaPorcentajeRgoPortes,
    double &vFacturaImporteDtoComercial, double &vFacturaImporteDtoEspecial, double &vFacturaImporteDtoPPago,
    double &vFacturaImporteRgoFinanciacion, double &vFacturaImporteAnticipo, double &vFacturaPorcentajeIVA1,
    double &vFacturaPorcentajeRgo1, double &vFacturaPorcentajeIVA2, double &vFacturaPorcentajeRgo2, double &vFacturaPorcentajeIVA3,
    double &vFacturaPorcentajeRgo3, double &vFacturaBaseImponible1, double &vFacturaBaseImponible2, double &vFacturaBaseImponible3,
    double &vFacturaImporteIVA1, double &vFacturaImporteIVA2, double &vFacturaImporteIVA3, double &vFacturaImporteRgo1,
    double &vFacturaImporteRgo2, double &vFacturaImporteRgo3, double &vFacturaTotalFactura, QString &vFacturaOrigen)
{
    // Tested before any output is touched, because redondear uses ModuloDatos without testing it
    // again.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DecimalesMoneda"));
    // 1.
    vFacturaCodigoMoneda = 0;
    // Several of these are built up by adding to them, so values left from an earlier invoice
    // would get into the new totals.
    for (double *v : {&vFacturaImporteBruto, &vFacturaImporteEmbalaje, &vFacturaImportePortes, &vFacturaCambio, &vFacturaDtoPPago,
                      &vFacturaRgoFinanciacion, &vFacturaDtoComercial, &vFacturaDtoEspecial, &vFacturaPorcentajeIVAPortes,
                      &vFacturaPorcentajeRgoPortes, &vFacturaImporteDtoComercial, &vFacturaImporteDtoEspecial,
                      &vFacturaImporteDtoPPago, &vFacturaImporteRgoFinanciacion, &vFacturaImporteAnticipo, &vFacturaPorcentajeIVA1,
                      &vFacturaPorcentajeRgo1, &vFacturaPorcentajeIVA2, &vFacturaPorcentajeRgo2, &vFacturaPorcentajeIVA3,
                      &vFacturaPorcentajeRgo3, &vFacturaBaseImponible1, &vFacturaBaseImponible2, &vFacturaBaseImponible3,
                      &vFacturaImporteIVA1, &vFacturaImporteIVA2, &vFacturaImporteIVA3, &vFacturaImporteRgo1, &vFacturaImporteRgo2,
                      &vFacturaImporteRgo3, &vFacturaTotalFactura})
        *v = 0;
    vFacturaOrigen.clear();
    CursorEspera espera;
    // The currency's decimals, read once for each currency met.
    int monedaLeida = 0, decimalesLeidos = 0;
    // Needed because a currency code of 0 equals the starting value of monedaLeida; without the
    // flag, the first rounding in currency 0 would use 0 decimals that were never read.
    bool decimalesConocidos = false;
    // The currency is looked at on each call, not when the lambda is made, so vFacturaCodigoMoneda
    // must be set before an amount is rounded.
    const auto redondear = [&](double valor) {
        if (!decimalesConocidos || monedaLeida != vFacturaCodigoMoneda) {
            decimalesLeidos = ModuloDatos->DecimalesMoneda(vFacturaCodigoMoneda);
            monedaLeida = vFacturaCodigoMoneda;
            m_leido.Decimales.insert(monedaLeida, decimalesLeidos);
            decimalesConocidos = true;
        }
        return RedondearDecimales(decimalesLeidos, valor);
    };

    // 2. The receipts' data.
    QString numeroFactura;
    int proveedor = 0;
    // A receipt read in the invoice's unit of work is taken as read; any other is read now.
    DatosEntrada entrada;
    // Fills the shared entrada. On false it still holds the previous receipt's data, so callers
    // must test the result before using it. A receipt read from the server here is not added to
    // m_leido, so step 6 reads it again.
    const auto leerEntrada = [&](int registro) {
        if (const auto leida = m_leido.Entradas.constFind(registro); leida != m_leido.Entradas.cend()) {
            entrada = *leida;
            return true;
        }
        const std::unique_ptr<TKRMQuery> q = almacen::Abrir(
            nullptr, QStringLiteral("SELECT CodigoMoneda, Cambio, DtoPPago, RgoFinanciacion, DtoComercial, DtoEspecial, "
                                    "PorcentajeIVAPortes, PorcentajeRgoPortes, ImporteAnticipo, ImporteEmbalaje, TipoPortes, "
                                    "ImportePortes FROM ENTRADA WHERE NumeroRegistro = ")
                         + QString::number(registro));
        if (!q || q->Eof()) return false;
        entrada = LeerDatosEntrada(*q);
        return true;
    };
    for (const FilaTemporal &fila : Filas) {
        const int registro = fila.NumeroRegistro;
        if (registro == 0) {
            vFacturaImporteBruto = 0;
            numeroFactura = fila.NumeroFactura;
            proveedor = fila.CodigoProveedor;
            continue;
        }
        // The line test comes first, so no query is run for line rows. A receipt that is not found
        // is passed over.
        if (fila.Linea != 0 || !leerEntrada(registro)) continue;
        // The terms are replaced at each receipt, so the last one read sets the currency and the
        // percentages for the whole invoice, while packaging and carriage add up. The currency
        // goes first because the roundings below depend on it.
        vFacturaCodigoMoneda = entrada.CodigoMoneda;
        vFacturaCambio = entrada.Cambio;
        vFacturaDtoPPago = entrada.DtoPPago;
        vFacturaRgoFinanciacion = entrada.RgoFinanciacion;
        vFacturaDtoComercial = entrada.DtoComercial;
        vFacturaDtoEspecial = entrada.DtoEspecial;
        vFacturaPorcentajeIVAPortes = entrada.PorcentajeIVAPortes;
        vFacturaPorcentajeRgoPortes = entrada.PorcentajeRgoPortes;
        vFacturaImporteAnticipo = entrada.ImporteAnticipo;
        vFacturaImporteEmbalaje = redondear(vFacturaImporteEmbalaje + entrada.ImporteEmbalaje);
        if (entrada.PortesEnFactura) vFacturaImportePortes = redondear(vFacturaImportePortes + entrada.ImportePortes);
        // Set only once a receipt has been read; with none, the origin stays empty and step 12
        // counts all the taxes.
        vFacturaOrigen = Origen;
    }

    // 3.
    std::array<Ranura, kRanuras> ranuras{};
    // Runs parallel to ranuras: the key at position i names the rates of slot i.
    QStringList claves;
    // The supplier read while the invoice was written, or read now.
    const auto leido = m_leido.Proveedores.constFind(proveedor);
    const QString rgoSobreBaseMasIva =
        leido != m_leido.Proveedores.cend()
            ? leido->RgoFinancSBaseMasIVA
            : almacen::PrimerValor(QStringLiteral("SELECT RgoFinancSBaseMasIVA FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor))
                  .trimmed();
    // Decides in step 8 whether the financing surcharge is worked out on the base plus its VAT or,
    // for any value other than "SI", on the base alone.
    const bool sobreBaseMasIva = rgoSobreBaseMasIva == QLatin1String("SI");
    // The slot of a rate pair, appended the first time it is met; -1 past what an invoice holds.
    // The same pair of values, bit for bit, gives the same key: each pair met is written once.
    QHash<std::pair<quint64, quint64>, qsizetype> posiciones;
    // With the pairs 21/0, 10/0 and 21/0 the results are 0, 1 and 0. A fourth distinct pair gets
    // position 3, which is not below kTiposFactura, and so returns -1.
    const auto ranura = [&](double iva, double rgo) {
        const std::pair<quint64, quint64> bits{std::bit_cast<quint64>(iva), std::bit_cast<quint64>(rgo)};
        auto posicion = posiciones.constFind(bits);
        if (posicion == posiciones.cend()) {
            const QString clave = TotalesClave(iva, rgo);
            // Values that differ in their bits may still print as the same text; the search by key
            // brings them to one slot, so the invoice does not show the same rates twice.
            qsizetype i = claves.indexOf(clave);
            if (i < 0) {
                claves << clave;
                i = claves.size() - 1;
            }
            posicion = posiciones.insert(bits, i);
        }
        return *posicion < kTiposFactura ? int(*posicion) : -1;
    };
    // Returns false so that a caller can show the message and leave in a single statement.
    const auto demasiadosTipos = [&]() {
        MensajeSegunSilencio(QStringLiteral("¡La factura tiene más de tres tipos de IVA distintos!"));
        return false;
    };

    // 4. The lines, in the selection's order; each receipt's lines read in one statement when
    // its first line comes (a line gone from the receipt adds nothing).
    vFacturaImporteBruto = 0;
    // Has to wait until step 2 has found the invoice number.
    const QList<FilaTemporal> filasFactura = FilasFactura(numeroFactura);
    int registroLeido = 0;
    QHash<int, LineaTotales> lineasRegistro;
    for (const FilaTemporal &fila : filasFactura) {
        const int linea = fila.Linea;
        if (linea == 0) continue;
        const int registro = fila.NumeroRegistro;
        // Only the current receipt's lines are kept, so rows grouped by receipt cost one statement
        // each, while a receipt that comes back after another is read again. The empty test covers
        // the first pass, and repeats the read for a receipt that gave no lines.
        if (registro != registroLeido || lineasRegistro.isEmpty()) {
            lineasRegistro = LineasRegistro(*m_lineasTotales, registro);
            registroLeido = registro;
        }
        const auto l = lineasRegistro.constFind(linea);
        if (l == lineasRegistro.cend()) continue;
        // Line amounts are added as stored, without rounding, and the gross is taken before any
        // discount.
        vFacturaImporteBruto += l->importe;
        const int i = ranura(l->iva, l->rgo);
        if (i < 0) return demasiadosTipos();
        ranuras[size_t(i)].base += l->importe;
    }

    // 5. The discounts of each slot, in cascade or each on the undiscounted base.
    const bool cascada = almacen::ParametroGeneral("DtosCascadaVenta").trimmed() != QLatin1String("NO");
    // With a base of 1000 and discounts of 10, 5 and 2 per cent, the cascade takes 100, then 45 of
    // 900, then 17.10 of 855, leaving 837.90. Without it the amounts are 100, 50 and 20, leaving
    // 830. Each amount is rounded before it is subtracted, so the base and the discount totals
    // agree.
    for (Ranura &r : ranuras) {
        if (cascada) {
            r.dtoComercial = redondear(vFacturaDtoComercial / 100 * r.base);
            r.base -= r.dtoComercial;
            r.dtoEspecial = redondear(vFacturaDtoEspecial / 100 * r.base);
            r.base -= r.dtoEspecial;
            r.dtoPPago = redondear(vFacturaDtoPPago / 100 * r.base);
            r.base -= r.dtoPPago;
        } else {
            r.dtoComercial = redondear(vFacturaDtoComercial / 100 * r.base);
            r.dtoEspecial = redondear(vFacturaDtoEspecial / 100 * r.base);
            r.dtoPPago = redondear(vFacturaDtoPPago / 100 * r.base);
            r.base -= r.dtoComercial + r.dtoEspecial + r.dtoPPago;
        }
    }

    // 6. Packaging and carriage, undiscounted, at the carriage's rate pair.
    if (vFacturaImporteEmbalaje != 0 || vFacturaImportePortes != 0) {
        // Each receipt's charges go to the slot of its own carriage rates, so two receipts may
        // feed different slots. This comes after step 5 because anything already in the base there
        // would be discounted.
        for (const FilaTemporal &fila : filasFactura) {
            const int registro = fila.NumeroRegistro;
            if (registro == 0 || fila.Linea != 0 || !leerEntrada(registro)) continue;
            // A pair that no line bore opens a new slot here and counts towards the limit of
            // three.
            const int i = ranura(entrada.PorcentajeIVAPortes, entrada.PorcentajeRgoPortes);
            if (i < 0) return demasiadosTipos();
            ranuras[size_t(i)].base += entrada.ImporteEmbalaje + (entrada.PortesEnFactura ? entrada.ImportePortes : 0);
        }
    }

    // 7. The invoice's rates.
    double *ivas[kTiposFactura] = {&vFacturaPorcentajeIVA1, &vFacturaPorcentajeIVA2, &vFacturaPorcentajeIVA3};
    double *rgos[kTiposFactura] = {&vFacturaPorcentajeRgo1, &vFacturaPorcentajeRgo2, &vFacturaPorcentajeRgo3};
    // Done after step 6, which may still add a key. With the keys "21/0" and "10/0" the first two
    // rate pairs are filled and the third stays at zero.
    for (int i = 0; i < kTiposFactura && i < claves.size(); ++i) {
        *ivas[i] = TotalesParte(claves[i], 0);
        *rgos[i] = TotalesParte(claves[i], 1);
    }

    // 8. The financing surcharge of each slot. On base plus VAT it joins the slot's base when the
    // surcharge bears VAT, as it does on the base alone.
    const bool ivaRgoFinanciacion = almacen::ParametroGeneral("IVARgoFinanciacionCompra").trimmed() == QLatin1String("SI");
    // For a base of 1000, VAT of 21 and a surcharge of 2 per cent, the result is 24.20 on base
    // plus VAT and 20 on the base alone. The equivalence surcharge does not enter into it.
    for (int i = 0; i < kRanuras; ++i) {
        Ranura &r = ranuras[size_t(i)];
        if (sobreBaseMasIva) {
            // Rates exist for the first three slots only; the test keeps the index inside ivas.
            const double iva = i < kTiposFactura ? *ivas[i] : 0;
            r.rgoFinanciacion = redondear((iva / 100 + 1) * r.base * vFacturaRgoFinanciacion / 100);
        } else {
            r.rgoFinanciacion = redondear(r.base * vFacturaRgoFinanciacion / 100);
        }
        // Once in the base, the surcharge is taxed in step 11 and reaches the total through the
        // bases. Otherwise step 13 adds it to the total separately.
        if (ivaRgoFinanciacion) r.base += r.rgoFinanciacion;
    }

    // 9 and 10.
    double *bases[kTiposFactura] = {&vFacturaBaseImponible1, &vFacturaBaseImponible2, &vFacturaBaseImponible3};
    // The bases are copied out here, after their last change in the slots; from now on the steps
    // work on the output fields through these pointers.
    for (int i = 0; i < kTiposFactura; ++i) *bases[i] = ranuras[size_t(i)].base;
    for (const Ranura &r : ranuras) {
        vFacturaImporteDtoComercial += r.dtoComercial;
        vFacturaImporteDtoEspecial += r.dtoEspecial;
        vFacturaImporteDtoPPago += r.dtoPPago;
        vFacturaImporteRgoFinanciacion += r.rgoFinanciacion;
    }

    // 11.
    double *importesIva[kTiposFactura] = {&vFacturaImporteIVA1, &vFacturaImporteIVA2, &vFacturaImporteIVA3};
    double *importesRgo[kTiposFactura] = {&vFacturaImporteRgo1, &vFacturaImporteRgo2, &vFacturaImporteRgo3};
    // A base of 1000 at 21 and 5.2 gives 210 and 52. This must come before step 13, which may put
    // an untaxed amount into one of these bases.
    for (int i = 0; i < kTiposFactura; ++i) {
        *importesIva[i] = redondear(*bases[i] * *ivas[i] / 100);
        *importesRgo[i] = redondear(*bases[i] * *rgos[i] / 100);
    }

    // 12. The taxes the total counts, by the origin: each rate's VAT with its equivalence
    // surcharge, which the supplier charges with it and is owed as the VAT is.
    double ivaContado = vFacturaImporteIVA1 + vFacturaImporteIVA2 + vFacturaImporteIVA3 + vFacturaImporteRgo1
                        + vFacturaImporteRgo2 + vFacturaImporteRgo3;
    // Only the total is affected: the VAT and surcharge amounts already in the outputs stay as
    // calculated. The two "SP" origins leave out just the first slot, the one opened by the first
    // rate pair met, so amounts of 210 and 50 count as 50.
    if (vFacturaOrigen == QLatin1String("Intracomunitario") || vFacturaOrigen == QLatin1String("Plaza-Exenta"))
        ivaContado = 0;
    else if (vFacturaOrigen == QLatin1String("Inversion SP") || vFacturaOrigen == QLatin1String("Intracomunitario SP"))
        ivaContado = vFacturaImporteIVA2 + vFacturaImporteIVA3 + vFacturaImporteRgo2 + vFacturaImporteRgo3;

    // 13.
    const double bases123 = vFacturaBaseImponible1 + vFacturaBaseImponible2 + vFacturaBaseImponible3;
    // bases123 was taken before the surcharge is put into a base below, so the surcharge is
    // counted once: 1000 + 210 + 20 gives 1230.
    if (!ivaRgoFinanciacion) {
        vFacturaTotalFactura = bases123 + ivaContado + vFacturaImporteRgoFinanciacion;
        if (vFacturaImporteRgoFinanciacion != 0) {
            // The surcharge is registered as a base without VAT in the first slot that fits.
            bool registrado = false;
            for (int i = 0; i < kTiposFactura && !registrado; ++i) {
                // An empty base takes the surcharge whole; one with an amount but no VAT has it
                // added. Either way the taxes already worked out remain as they are. With 1000 at
                // 21 in the first slot and the second empty, a surcharge of 20 becomes the second
                // base.
                if (*bases[i] == 0) {
                    *bases[i] = vFacturaImporteRgoFinanciacion;
                    registrado = true;
                } else if (*importesIva[i] == 0) {
                    *bases[i] += vFacturaImporteRgoFinanciacion;
                    registrado = true;
                }
            }
            // Only a notice: the total already includes the surcharge and the method still returns
            // true, but no base shows it.
            if (!registrado) MensajeSegunSilencio(QStringLiteral("¡ No hay suficientes bases para registrar el documento !"));
        }
    } else {
        // The surcharge is inside the bases since step 8, so adding it again would count it twice:
        // 1000 + 20 at 21 gives 1020 + 214.20 = 1234.20.
        vFacturaTotalFactura = bases123 + ivaContado;
    }
    return true;
}
