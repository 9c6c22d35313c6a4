// TfFACTLFAC: the detailed lines of one invoice in the engine's LTemporal, one per
// delivery-note line in print order. Eco-tax lines (9000 and above) of one article merge into
// one numbered from 9000; with lot grouping, lines of one note, reference, article,
// description, version and price merge into one whose lot text lists the lots. Delivery-note
// and order headings with blank separators come before their lines when the invoice's
// alternative-lines configuration asks for them (never on a ticket); a customer with route
// detail gets the components after each line. Prices and amounts are valued as the header's.
#include "sales/Factlfac.h"

#include "sales/FactlfacValores.h"
#include "sales/FilasImpresionVenta.h"
#include "sales/Factmodu.h"
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduValoresListado.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"

#include <QStringList>

using namespace valoreslistado;
using namespace factlfac;

namespace factlfaclineas {

// PrecioNeto and ImporteConIVA of a print line from its Cantidad and Importe.
void RecalcularLineaImpresion(TDataSet *Linea, double PorcentajeIVA)
{
    // Both figures are read back from the row, so the caller must write the new Cantidad and
    // Importe first, with the row still in edit. For 5 units, an Importe of 2.50 and 21 % VAT,
    // PrecioNeto becomes 0.50 and ImporteConIVA 3.025.
    const double cantidad = Linea->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    const double importe = Linea->FieldByName(QStringLiteral("Importe"))->AsFloat();
    // A zero quantity leaves PrecioNeto as it was, which avoids the division by zero.
    if (cantidad != 0) Escribir(Linea, QStringLiteral("PrecioNeto"), Variant(importe / cantidad));
    Escribir(Linea, QStringLiteral("ImporteConIVA"), Variant(importe * (1 + PorcentajeIVA / 100.0)));
}

// A column the dataset lacks counts as 0, so sums over optional columns such as Cantidad2 work
// without a test at each call.
double NumeroCampoLinea(TDataSet *Datos, const char *Campo)
{
    const TField *f = Datos->FindField(QString::fromLatin1(Campo));
    return f ? f->AsFloat() : 0.0;
}

} // namespace factlfaclineas

using namespace factlfaclineas;
using namespace filasimpresion;

// Walks LAlbaran once. Each row is either added to an existing print row, ending its turn with
// continue, or gets its headings, its own row and its components. The heading helpers take no row
// argument: they read the current row of LAlbaran and of Factura, so neither cursor may be moved
// in the loop without being put back.
void TfFACTLFAC::CrearLineasImpresionFactura()
{
    TKRMTable *lin = Motor->LTemporal;
    const int factura = Factura->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger();
    const int cliente = Factura->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    const double cambio = Factura->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    const bool original = EnMonedaOriginal->isChecked();
    const QString porcentaje = PorcentajeImportes->text();
    const bool agruparLotes = AgruparArticulosConDistintoLote->isChecked();
    const bool impuestoEco = ParametroFacturacionListado("TieneImpuestoEcologico") == QLatin1String("SI");
    const QString cfgDescripcion = ParametroFacturacionListado("CfgDescripcionFactura");
    const QString cfg = CfgLineasAlternativasFactura;
    // An empty configuration and "NO" both switch headings off, and so does the ticket document
    // type whatever the configuration says.
    const bool alternativas =
        !cfg.isEmpty() && cfg != QLatin1String("NO") && ListadoFacturasTipoDocumento != QLatin1String("Ticket");
    const bool cabeceraAlbaran = cfg.contains(QLatin1String("Albaran"));
    const bool cabeceraPedido = cfg.contains(QLatin1String("Pedido"));
    const bool sinSeparador = cfg.contains(QLatin1String("SinLineaSeparadora"));

    // A marker meant to differ from any order reference, the empty one included, so that the first
    // row counts as a change of order.
    QString pedidoAnterior = QStringLiteral("PrimerPedido");
    int albaranAnterior = 0;
    bool primera = true;
    // Print numbers come from these two counters, since the line numbers of several notes can
    // repeat within one invoice. The heading helpers take linea by reference and advance it for
    // the rows they add.
    int linea = 1, lineaEco = 9000;
    QStringList mercancias;

    for (LAlbaran->First(); !LAlbaran->Eof(); LAlbaran->Next()) {
        const int albaran = LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
        const int lineaAlbaran = LAlbaran->FieldByName(QStringLiteral("Linea"))->AsInteger();
        const QString articulo = TextoCampo(LAlbaran, QStringLiteral("CodigoArticulo"));
        const QString descripcion = TextoCampo(LAlbaran, QStringLiteral("Descripcion"));
        const QString version = TextoCampo(LAlbaran, QStringLiteral("Version"));
        const QString lote = TextoCampo(LAlbaran, QStringLiteral("NumeroLote"));
        const double cantidad = NumeroCampoLinea(LAlbaran, "Cantidad");
        const double iva = NumeroCampoLinea(LAlbaran, "PorcentajeIVA");
        const double precio = ValoradoListado(NumeroCampoLinea(LAlbaran, "Precio"), porcentaje, original, cambio, true);
        const double importe = ValoradoListado(NumeroCampoLinea(LAlbaran, "Importe"), porcentaje, original, cambio);
        const QString cantidadTexto = LAlbaran->FieldByName(QStringLiteral("Cantidad"))->Text();
        // 1.1
        Albaran->Close();
        // The note is opened again for each line, because its customer and date are needed further
        // down. A failure is swallowed here and shows only as hayAlbaran being false.
        Albaran->SetSQLText(QStringLiteral("SELECT * FROM ALBARAN  WHERE NumeroAlbaran = ") + QString::number(albaran)
                            + QStringLiteral(" ORDER BY NumeroAlbaran"));
        try {
            TModuloDatos::EjecutarQuery(Albaran, QStringLiteral("Open,Silencio"));
        } catch (const std::exception &) {
        }
        // When false, the line is still printed: it uses the invoice's customer and gets neither
        // FechaAlbaran nor the note's own reference.
        const bool hayAlbaran = Albaran->Active() && !Albaran->Eof();

        // 2. Eco-tax lines of one article are one print line.
        if (impuestoEco && lineaAlbaran >= 9000) {
            // If Locate finds no row, the line falls through to the append below and takes its
            // number from lineaEco.
            if (lin->Locate(QStringLiteral("NumeroFactura;CodigoArticulo"), Variant::fromArray({Variant(factura), Variant(articulo)}))) {
                try {
                    lin->Edit();
                    for (const char *c : {"Cantidad", "Cantidad2"})
                        Escribir(lin, QString::fromLatin1(c), Variant(NumeroCampoLinea(lin, c) + NumeroCampoLinea(LAlbaran, c)));
                    // The valued importe is added, not the raw field, because the row already
                    // holds a valued amount. A row of 2 units and 1.00 that receives 3 units and
                    // 1.50 ends with 5 and 2.50.
                    Escribir(lin, QStringLiteral("Importe"), Variant(NumeroCampoLinea(lin, "Importe") + importe));
                    // Must follow the two sums, because it derives the net price and the
                    // VAT-inclusive amount from the stored totals.
                    RecalcularLineaImpresion(lin, iva);
                    lin->Post();
                } catch (const std::exception &) {
                    try {
                        lin->Cancel();
                    } catch (const std::exception &) {
                    }
                }
                // No row was appended, so the counters and the memory of the previous note and
                // order stay untouched.
                continue;
            }
        }

        // 3. Lot grouping.
        if (agruparLotes && !articulo.isEmpty()) {
            // Becomes true only after Post has succeeded. Any other outcome lets the line go on
            // and get a row of its own.
            bool fusionada = false;
            try {
                QString referencia;
                // The reference is worked out as in step 7, which stores it in SuPedido: the
                // note's own, replaced by the order's when that is not empty. Both places must
                // follow the same rule, or the search below would miss the rows already written.
                // ObtenerReferenciaPedido would not serve here, because it can add the order date
                // and the web basket to the text.
                if (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ALBARAN"), QString::number(albaran), QString()))
                    referencia = PrimerValorListado(QStringLiteral("SELECT SuPedido FROM ALBARAN  WHERE NumeroAlbaran = ") + QString::number(albaran));
                const int registro = LAlbaran->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
                if (registro != 0 && ModuloDatos
                    && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PEDIDO"), QString::number(registro), QString())) {
                    const QString delPedido =
                        PrimerValorListado(QStringLiteral("SELECT SuPedido FROM PEDIDO  WHERE NumeroRegistro = ") + QString::number(registro));
                    if (!delPedido.isEmpty()) referencia = delPedido;
                }
                // The description is compared with DescripcionOriginal because Descripcion holds
                // the text composed by DescripcionLinea. The price is matched within 0.00001 on
                // either side, so 12.5 accepts from 12.49999 to 12.50001 and a floating-point
                // difference does not split a group. The reference, description and version can be
                // empty, hence the pass through AjustarComparacionesVacias.
                const QString sentencia = AjustarComparacionesVacias(
                    QStringLiteral("SELECT TOP 1 Linea FROM ") + lin->TableName() + QStringLiteral("  WHERE NumeroFactura = ")
                    + QString::number(factura) + QStringLiteral("    AND NumeroAlbaran = ") + QString::number(albaran)
                    + QStringLiteral("    AND SuPedido = ") + Entrecomillar(referencia) + QStringLiteral("    AND CodigoArticulo = ")
                    + Entrecomillar(articulo) + QStringLiteral("    AND DescripcionOriginal = ") + Entrecomillar(descripcion)
                    + QStringLiteral("    AND Version = ") + Entrecomillar(version) + QStringLiteral("    AND Precio >= ")
                    + ConvertirVariantEnTexto(Variant(precio - 0.00001), QStringLiteral("Desentrecomillar"))
                    + QStringLiteral("    AND Precio <= ")
                    + ConvertirVariantEnTexto(Variant(precio + 0.00001), QStringLiteral("Desentrecomillar")));
                bool fallida = false;
                const QString r =
                    TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("DatabaseGeneral"), QString(), fallida);
                bool esNumero = false;
                // Only the first line of the answer counts. An empty answer is not a number, so
                // toInt leaves esNumero false and the line gets its own row.
                const int encontrada = r.section(kCRLF, 0, 0).trimmed().toInt(&esNumero);
                // The SQL only finds the line number; the sums are made through the table, so the
                // cursor has to be placed on that row before Edit.
                if (!fallida && esNumero && lin->FindKey({Variant(factura), Variant(encontrada)})) {
                    lin->Edit();
                    try {
                        // Packages are added up here too, unlike in the eco-tax merge, which sums
                        // the two quantities only.
                        for (const char *c : {"Cantidad", "Cantidad2", "NumeroBultos"})
                            Escribir(lin, QString::fromLatin1(c), Variant(NumeroCampoLinea(lin, c) + NumeroCampoLinea(LAlbaran, c)));
                        Escribir(lin, QStringLiteral("Importe"), Variant(NumeroCampoLinea(lin, "Importe") + importe));
                        if (!lote.isEmpty()) {
                            QString texto = TextoCampo(lin, QStringLiteral("NumeroLote"));
                            // Serial-controlled articles list bare numbers, as in "S1, S2". Others
                            // get one text line per lot with the quantity of that delivery-note
                            // line, such as "L1: 5" and below it "L2: 3". Step 5 writes the first
                            // entry in the same form, so appending is enough.
                            texto += ControlSerieArticulo(articulo) ? QStringLiteral(", ") + lote
                                                                    : lote + QStringLiteral(": ") + cantidadTexto + kCRLF;
                            Escribir(lin, QStringLiteral("NumeroLote"), Variant(texto));
                        }
                        RecalcularLineaImpresion(lin, iva);
                        lin->Post();
                        fusionada = true;
                    } catch (const std::exception &) {
                        // Cancel drops the half-made sums. With fusionada still false, the line is
                        // then printed separately and its quantity is not counted twice.
                        lin->Cancel();
                    }
                }
            } catch (const std::exception &) {
                fusionada = false;
            }
            if (fusionada) continue;
        }

        // 4. Headings of delivery notes and orders.
        if (alternativas) {
            if (cabeceraAlbaran && albaran != albaranAnterior) {
                // A new note forgets the last order, so the order heading is repeated under each
                // delivery-note heading even when the reference is the same.
                pedidoAnterior = QStringLiteral("PrimerPedido");
                // The separator goes between blocks, so none is placed above the first one.
                if (!sinSeparador && !primera) AgregarLineaSeparadora(linea);
                // This call may run LAlbaran forward to add up the note, but it returns the cursor
                // to this row by bookmark.
                AgregarLineaAlbaran(linea);
            }
            if (cabeceraPedido) {
                QString referencia;
                ObtenerReferenciaPedido(referencia);
                // Compared as full text, with the date and web basket where they apply, because
                // pedidoAnterior was filled by the same method.
                if (referencia != pedidoAnterior) {
                    // A separator is added only between two orders of one note. When the note
                    // changes, the branch above has already dealt with the separation if note
                    // headings are on.
                    if (!sinSeparador && albaran == albaranAnterior) AgregarLineaSeparadora(linea);
                    AgregarLineaPedido(linea);
                }
            }
        }

        // 5. Number, key and texts.
        lin->Append();
        Escribir(lin, QStringLiteral("NumeroFactura"), Variant(factura));
        // Two normal lines followed by an eco-tax line get 1, 2 and 9000. The number within the
        // note is kept apart in LineaAlbaran.
        Escribir(lin, QStringLiteral("Linea"), Variant(lineaAlbaran >= 9000 ? lineaEco : linea));
        Escribir(lin, QStringLiteral("LineaMemo"), Variant(0));
        EscribirTexto(lin, QStringLiteral("CodigoArticulo"), articulo);
        // The untouched description is stored beside the composed one because the lot search in
        // step 3 compares against it.
        EscribirTexto(lin, QStringLiteral("DescripcionOriginal"), descripcion);
        EscribirTexto(lin, QStringLiteral("DescripcionAmpliada"), TextoCampo(LAlbaran, QStringLiteral("DescripcionAmpliada")));
        EscribirTexto(lin, QStringLiteral("Version"), version);
        Escribir(lin, QStringLiteral("Descripcion"),
                 Variant(DescripcionLinea(cfgDescripcion, descripcion, TextoCampo(LAlbaran, QStringLiteral("DescripcionAmpliada")))));
        // With grouping on, the first lot is written in the list form that later merges extend.
        // Without it, the lot number stands alone.
        if (agruparLotes && !lote.isEmpty())
            Escribir(lin, QStringLiteral("NumeroLote"),
                     Variant(ControlSerieArticulo(articulo) ? lote : lote + QStringLiteral(": ") + cantidadTexto + kCRLF));
        else
            EscribirTexto(lin, QStringLiteral("NumeroLote"), lote);

        // 6. Codes, quantities and values.
        EscribirCodigosArticulo(lin, hayAlbaran ? Albaran->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger() : cliente, articulo,
                                mercancias);
        // Tested after EscribirCodigosArticulo, so an alternative version already in the row is
        // kept and the line's own version only fills a gap.
        if (TextoCampo(lin, QStringLiteral("VersionAlternativa")).isEmpty()) EscribirTexto(lin, QStringLiteral("VersionAlternativa"), version);
        Copiar(lin, LAlbaran, {"Cantidad", "Cantidad2", "Dto1", "Dto2", "Dto3"});
        Escribir(lin, QStringLiteral("Precio"), Variant(precio));
        Escribir(lin, QStringLiteral("Importe"), Variant(importe));
        // A line without quantity gets no net price, but its Importe is still written.
        if (cantidad != 0) Escribir(lin, QStringLiteral("PrecioNeto"), Variant(importe / cantidad));
        Escribir(lin, QStringLiteral("NumeroAlbaran"), Variant(albaran));
        Escribir(lin, QStringLiteral("LineaAlbaran"), Variant(lineaAlbaran));
        if (hayAlbaran) Escribir(lin, QStringLiteral("FechaAlbaran"), Albaran->FieldByName(QStringLiteral("Fecha"))->Value());

        // 7. Order data and VAT-inclusive values.
        if (!articulo.isEmpty()) {
            const int registro = LAlbaran->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
            QString suPedido;
            // The note's reference is only the starting value; the order's replaces it below if it
            // has one.
            if (hayAlbaran) suPedido = PrimerValorListado(QStringLiteral("SELECT SuPedido FROM ALBARAN  WHERE NumeroAlbaran = ") + QString::number(albaran));
            if (registro != 0 && ModuloDatos
                && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PEDIDO"), QString::number(registro), QString())) {
                const QString r = TModuloDatos::EjecutarSentenciaSQL(
                    QStringLiteral("SELECT SuPedido, NumeroRegistroWeb FROM PEDIDO  WHERE NumeroRegistro = ") + QString::number(registro),
                    QStringLiteral("Database"), QStringLiteral("Silenciosa"));
                // The answer separates columns with "|" and rows with a line break, and a failure
                // comes back as text starting with "Error", which is treated as no row. From
                // "A-100|57" the reference is A-100 and the web number 57; from "|57" the note's
                // reference stays.
                const QString fila = r.startsWith(QLatin1String("Error")) ? QString() : r.section(kCRLF, 0, 0);
                if (!fila.section(u'|', 0, 0).isEmpty()) suPedido = fila.section(u'|', 0, 0);
                const int web = ConvertirTextoEnEntero(fila.section(u'|', 1, 1).trimmed());
                Escribir(lin, QStringLiteral("NumeroRegistroWeb"), Variant(web));
            }
            EscribirTexto(lin, QStringLiteral("SuPedido"), suPedido);
        }
        Copiar(lin, LAlbaran, {"NumeroRegistro", "LineaRegistro", "NumeroMovimiento", "NumeroBultos"});
        Escribir(lin, QStringLiteral("CodigoCliente"), Variant(cliente));
        // The line's own VAT rate is applied to the valued figures: a price of 100 at 21 % gives
        // 121.
        Escribir(lin, QStringLiteral("PrecioConIVA"), Variant(precio * (1 + iva / 100.0)));
        Escribir(lin, QStringLiteral("ImporteConIVA"), Variant(importe * (1 + iva / 100.0)));
        lin->Post();

        // 1.6
        if (lineaAlbaran < 9000) ++linea;
        else ++lineaEco;
        albaranAnterior = albaran;
        // Refreshed after each appended row with the method used for the comparison in step 4, so
        // that like is compared with like.
        ObtenerReferenciaPedido(pedidoAnterior);

        // 8. Route components.
        if (DetallarRutaEnFactura) {
            const QString ampliada = TextoCampo(LAlbaran, QStringLiteral("DescripcionAmpliada"));
            for (const TComponente &c : ComponentesLinea(albaran, lineaAlbaran, articulo, version, ampliada)) {
                lin->Append();
                Escribir(lin, QStringLiteral("NumeroFactura"), Variant(factura));
                Escribir(lin, QStringLiteral("NumeroAlbaran"), Variant(albaran));
                Escribir(lin, QStringLiteral("Linea"), Variant(linea++));
                Escribir(lin, QStringLiteral("LineaMemo"), Variant(0));
                EscribirTexto(lin, QStringLiteral("CodigoArticulo"), c.Articulo);
                Escribir(lin, QStringLiteral("Cantidad"), Variant(c.Cantidad));
                EscribirTexto(lin, QStringLiteral("Descripcion"), DescripcionComponente(c.Articulo));
                lin->Post();
            }
        }
        // 1.8
        primera = false;
    }

    // 9. The goods codes of the invoice's articles.
    EscribirCodigosMercancia(Motor->Temporal, mercancias);
}
