// TfFACTLALB: the printed lines of one delivery note in the engine's LTemporal. With lot
// grouping, lines of one order reference, article, description, version (and price, when
// valued) merge into one row whose lot text lists each lot with its quantity, or the serial
// numbers one after the other. A heading row announces each customer order when the note's
// order-heading configuration asks for it, with a blank separator between orders; the
// components of each line follow it when the customer wants the route detailed. Prices and
// amounts are written only when the note prints valued.
#include "sales/Factlalb.h"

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
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"

#include <QString>
#include <QStringList>

#include <iterator>

using namespace valoreslistado;
using namespace filasimpresion;

namespace factlalblineas {


// A column the dataset lacks counts as 0, so the sums made when lines merge leave the other
// operand as it was instead of failing.
double NumeroCampoAlbaran(const TDataSet *Datos, const char *Campo)
{
    const TField *f = Datos->FindField(QString::fromLatin1(Campo));
    return f ? f->AsFloat() : 0.0;
}

// The lot text of a new grouped row: the serial number, or the lot, ": ", the quantity and a
// line break.
QString LoteNuevo(const QString &Lote, double Cantidad, bool Serie)
{
    // Lot A7 with 5 units gives "A7: 5" and a line break, the form LoteFusionado later takes apart
    // again. A serial number carries neither quantity nor break, because the next one is joined to
    // it with a comma.
    return Serie ? Lote : Lote + QStringLiteral(": ") + FloatToStr(Cantidad) + kCRLF;
}

// The lot text of a grouped row once a line of that lot has merged into it: the serial number
// after ", "; else the lot's entry with the quantity added, or a new entry at the end.
QString LoteFusionado(const QString &Texto, const QString &Lote, double Cantidad, bool Serie)
{
    if (Serie) return Texto + QStringLiteral(", ") + Lote;
    // SkipEmptyParts drops the empty piece after the closing break, which would otherwise come
    // back as a blank entry. Merging 3 units of A into "A: 5" and "B: 2" gives "A: 8" and "B: 2",
    // in the same order.
    QStringList entradas = Texto.split(kCRLF, Qt::SkipEmptyParts);
    bool hallada = false;
    for (QString &e : entradas) {
        const int dos = e.indexOf(u':');
        // The whole text before the first colon has to match, so lot A1 never takes the quantity
        // of A10.
        if (dos < 0 || e.left(dos) != Lote) continue;
        // The quantity so far exists only inside the printed text, so it is read back from there.
        // Changing the separator or the number format here means changing LoteNuevo as well.
        const double anterior = ConvertirTextoEnReal(e.mid(dos + 1).trimmed(), QString());
        e = Lote + QStringLiteral(": ") + FloatToStr(anterior + Cantidad);
        hallada = true;
        break;
    }
    if (!hallada) entradas << Lote + QStringLiteral(": ") + FloatToStr(Cantidad);
    // join puts breaks only between entries, so the last one is added by hand to leave the text in
    // the shape LoteNuevo starts with.
    return entradas.join(kCRLF) + kCRLF;
}

// A new row of the note's lines at the counter.
void NuevaLineaAlbaran(TKRMTable *Lineas, int NumeroAlbaran, int Linea)
{
    // The row is left open for the caller, who fills it and then has to Post it or cancel it. The
    // three values written here make up the primary key. LineaMemo is 0 in each row made this way,
    // and the merge search relies on that when it looks a row up by key.
    Lineas->Append();
    Escribir(Lineas, QStringLiteral("NumeroAlbaran"), Variant(NumeroAlbaran));
    Escribir(Lineas, QStringLiteral("Linea"), Variant(Linea));
    Escribir(Lineas, QStringLiteral("LineaMemo"), Variant(0));
}

// Called from catch blocks, where a second exception from Cancel would leave the handler and end
// the listing of the whole note because of one bad row.
void CancelarSinError(TKRMTable *Tabla)
{
    try {
        Tabla->Cancel();
    } catch (const std::exception &) {
    }
}

} // namespace factlalblineas

using namespace factlalblineas;

// Defined with the document row, which takes the decision.
bool AlbaranImpresoValorado(const TfFACTLALB &Forma);

QString TfFACTLALB::ScriptLTemporal()
{
    // The three columns marked with an asterisk are the ones of the primary index below.
    // NumeroLote is a memo because the list of merged lots has no fixed length.
    // DescripcionOriginal keeps the line's description as a plain string, apart from the composed
    // memo Descripcion, so that the merge search can compare it.
    static const char *const columnas[] = {
        "NumeroAlbaran/ftInteger/0/*", "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*", "CodigoArticulo/ftString/30",
        "DescripcionOriginal/ftString/40", "Descripcion/ftMemo/10", "DescripcionAmpliada/ftMemo/10", "NumeroPlano/ftString/30",
        "Version/ftString/20", "NumeroLote/ftMemo/10", "Cantidad/ftFloat/0", "Cantidad2/ftFloat/0", "CantidadPdteEnviar/ftFloat/0",
        "Precio/ftFloat/0", "Dto1/ftFloat/0", "Dto2/ftFloat/0", "Dto3/ftFloat/0", "Importe/ftFloat/0", "PrecioNeto/ftFloat/0",
        "LineaAlbaran/ftSmallint/0", "SuPedido/ftString/100", "CodigoAlternativo/ftString/20", "CodigoAlternativo2/ftString/20",
        "VersionAlternativa/ftString/20", "CodigoEAN/ftString/20", "NumeroRegistro/ftInteger/0", "LineaRegistro/ftSmallint/0",
        "NumeroMovimiento/ftInteger/0", "NumeroBultos/ftFloat/0", "CodigoCliente/ftInteger/0", "CambioLinea/ftFloat/0",
        "NumeroOrden/ftInteger/0", "UbicacionLote/ftString/20", "NumeroRegistroWeb/ftInteger/0", "FechaCaducidad/ftDateTime/0"};
    return DefinicionTabla(QStringLiteral("Tabla Temporal 2"), columnas, int(std::size(columnas)),
                           QStringLiteral("/I/1/<Primary>/NumeroAlbaran;Linea;LineaMemo"));
}

// Works on the line QueryLAlbaran stands on, so the cursor must be on a valid line. The pieces
// come out in the order the configuration lists them, and an element with no branch here, such as
// SinLineaSeparadora, adds nothing. The result is empty when none of the pieces has data.
QString TfFACTLALB::ObtenerReferenciaPedido()
{
    const int registro = QueryLAlbaran->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    const TPedidoLinea pedido = LeerPedido(registro);
    QString texto;
    bool conReferencia = false;
    for (const QString &item : ElementosConfiguracion(CfgLineasAlternativas)) {
        if (item == QLatin1String("SuPedido")) {
            // The order's own reference wins, and the one of the note's header stands in when the
            // order has none or was not found.
            const QString referencia = !pedido.SuPedido.isEmpty() ? pedido.SuPedido : TextoCampo(QueryAlbaran, QStringLiteral("SuPedido"));
            conReferencia = !referencia.isEmpty();
            if (conReferencia) texto += QStringLiteral(" Su Pedido: ") + referencia;
        } else if (item == QLatin1String("FechaPedido")) {
            // The date completes the reference before it, so it depends on SuPedido coming earlier
            // in the configuration: reference 4711 gives "Su Pedido: 4711 del" and the date. With
            // FechaPedido listed first, conReferencia is still false and no date is written.
            if (conReferencia && pedido.Existe) texto += QStringLiteral(" del ") + DateToStr(pedido.Fecha);
        } else if (item == QLatin1String("NumeroRegistroWeb")) {
            if (pedido.Existe && pedido.NumeroRegistroWeb > 0) texto += QStringLiteral(" Cesta Web ") + QString::number(pedido.NumeroRegistroWeb);
        } else if (item == QLatin1String("NumeroRegistro")) {
            if (registro != 0) texto += QStringLiteral(" N.Reg: ") + QString::number(registro);
        }
    }
    return texto.trimmed().replace(QStringLiteral("  "), QStringLiteral(" "));
}

// Linea moves on only after a successful Post, so an empty reference or a failed row uses up no
// number and the next row takes it. The heading row has no CodigoArticulo, which keeps it out of
// the merge search.
void TfFACTLALB::AgregarLineaPedido(int &Linea)
{
    const QString texto = ObtenerReferenciaPedido();
    if (texto.isEmpty()) return;
    TKRMTable *lin = Motor->LTemporal;
    try {
        NuevaLineaAlbaran(lin, QueryAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), Linea);
        Escribir(lin, QStringLiteral("Descripcion"),
                 Variant(TraducidoCliente(texto, QueryLAlbaran->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger())));
        lin->Post();
        ++Linea;
    } catch (const std::exception &) {
        CancelarSinError(lin);
    }
}

// Only the key columns are filled, so the row prints blank. As with the heading, the counter
// advances only once the row is stored.
void TfFACTLALB::AgregarLineaSeparadora(int &Linea)
{
    TKRMTable *lin = Motor->LTemporal;
    try {
        NuevaLineaAlbaran(lin, QueryAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), Linea);
        lin->Post();
        ++Linea;
    } catch (const std::exception &) {
        CancelarSinError(lin);
    }
}

void TfFACTLALB::CrearLineasImpresionAlbaran()
{
    TKRMTable *lin = Motor->LTemporal;
    const int albaran = QueryAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    const int cliente = QueryAlbaran->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    const Variant cambio = QueryAlbaran->FieldByName(QStringLiteral("Cambio"))->Value();
    const bool valorado = AlbaranImpresoValorado(*this);
    const bool agrupar = AgruparArticulosConDistintoLote->isChecked();
    const QString cfgDescripcion = factlfac::ParametroFacturacionListado("CfgDescripcionAlbaran");
    // Just the exact value NO turns the headings off. The same setting also holds the
    // SinLineaSeparadora switch, which is looked for anywhere in its text.
    const bool cabeceras = CfgLineasAlternativas != QLatin1String("NO");
    const bool sinSeparador = CfgLineasAlternativas.contains(QLatin1String("SinLineaSeparadora"));

    // 1.
    QueryLAlbaran->Close();
    QueryLAlbaran->SetSQLText(QStringLiteral("SELECT * FROM LALBARAN WHERE NumeroAlbaran = ") + QString::number(albaran));
    try {
        TModuloDatos::EjecutarQuery(QueryLAlbaran, QStringLiteral("Open"));
    } catch (const std::exception &) {
    }
    // A query that failed to open is still inactive at this point. The method then ends without
    // adding rows or writing the goods codes.
    if (!QueryLAlbaran->Active()) return;
    int linea = 1;
    // A starting value that no built reference can equal, since those begin with one of the fixed
    // labels or are empty. The first line is therefore always treated as a change of order.
    QString pedidoAnterior = QStringLiteral("PrimerPedido");
    bool primera = true;
    QStringList mercancias;

    // 2.
    for (QueryLAlbaran->First(); !QueryLAlbaran->Eof(); QueryLAlbaran->Next()) {
        TDataSet *l = QueryLAlbaran;
        const QString articulo = TextoCampo(l, QStringLiteral("CodigoArticulo"));
        const QString descripcion = TextoCampo(l, QStringLiteral("Descripcion"));
        const QString ampliada = TextoCampo(l, QStringLiteral("DescripcionAmpliada"));
        const QString version = TextoCampo(l, QStringLiteral("Version"));
        const QString lote = TextoCampo(l, QStringLiteral("NumeroLote"));
        const double cantidad = NumeroCampoAlbaran(l, "Cantidad");
        const double precio = NumeroCampoAlbaran(l, "Precio");
        const double importe = NumeroCampoAlbaran(l, "Importe");
        const int lineaAlbaran = l->FieldByName(QStringLiteral("Linea"))->AsInteger();
        const int registro = l->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
        const TPedidoLinea pedido = LeerPedido(registro);

        // 2.1 Merging into an equal row of the note.
        if (agrupar && !articulo.isEmpty()) {
            bool fusionada = false;
            try {
                // The search reads the temporary table by SQL, so it finds the rows already posted
                // for this note. That is why each row is posted before the next line is read.
                QString sentencia = QStringLiteral("SELECT TOP 1 Linea, LineaMemo FROM ") + lin->TableName()
                                    + QStringLiteral("  WHERE NumeroAlbaran = ") + QString::number(albaran)
                                    + QStringLiteral("    AND SuPedido = ") + Entrecomillar(pedido.SuPedido)
                                    + QStringLiteral("    AND CodigoArticulo = ") + Entrecomillar(articulo)
                                    + QStringLiteral("    AND DescripcionOriginal = ") + Entrecomillar(descripcion)
                                    + QStringLiteral("    AND Version = ") + Entrecomillar(version);
                // Prices are floating-point numbers, so they are matched within a margin: 12.5
                // accepts rows from 12.49999 to 12.50001. In a note that is not valued the rows
                // carry no price, and lines that differ only in price become one.
                if (valorado)
                    sentencia += QStringLiteral("    AND Precio >= ")
                                 + ConvertirVariantEnTexto(Variant(precio - 0.00001), QStringLiteral("Desentrecomillar"))
                                 + QStringLiteral("    AND Precio <= ")
                                 + ConvertirVariantEnTexto(Variant(precio + 0.00001), QStringLiteral("Desentrecomillar"));
                bool fallida = false;
                const QString r = TModuloDatos::EjecutarSentenciaSQL(AjustarComparacionesVacias(sentencia), QStringLiteral("DatabaseGeneral"),
                                                                     QStringLiteral("XML,Silenciosa"), fallida);
                bool esNumero = false;
                const int encontrada = r.section(kCRLF, 0, 0).section(u'|', 0, 0).trimmed().toInt(&esNumero);
                if (!fallida && esNumero && lin->FindKey({Variant(albaran), Variant(encontrada), Variant(0)})) {
                    lin->Edit();
                    try {
                        // Quantities add up: rows of 4 and 6 units become one of 10. LineaAlbaran
                        // is not touched and keeps the number of the first line of the group.
                        for (const char *c : {"Cantidad", "Cantidad2", "NumeroBultos"})
                            Escribir(lin, QString::fromLatin1(c), Variant(NumeroCampoAlbaran(lin, c) + NumeroCampoAlbaran(l, c)));
                        if (valorado) Escribir(lin, QStringLiteral("Importe"), Variant(NumeroCampoAlbaran(lin, "Importe") + importe));
                        if (!lote.isEmpty())
                            Escribir(lin, QStringLiteral("NumeroLote"),
                                     Variant(LoteFusionado(TextoCampo(lin, QStringLiteral("NumeroLote")), lote, cantidad,
                                                           ControlSerieArticulo(articulo))));
                        lin->Post();
                        // Set only after the Post. If the edit fails it is cancelled and the flag
                        // stays false, so the line falls through and is printed as a separate row
                        // instead of being lost.
                        fusionada = true;
                    } catch (const std::exception &) {
                        CancelarSinError(lin);
                    }
                }
            } catch (const std::exception &) {
                fusionada = false;
            }
            // A merged line ends here without heading, new number or components, and
            // pedidoAnterior still refers to the last line that got a row.
            if (fusionada) continue;
        }

        // 2.2 Order headings.
        const QString referencia = cabeceras ? ObtenerReferenciaPedido() : QString();
        // Only neighbouring lines are compared. Lines of orders A, A, B give heading A, two rows,
        // separator, heading B and one row; if A came back later it would be announced again.
        if (cabeceras && referencia != pedidoAnterior) {
            if (!sinSeparador && !primera) AgregarLineaSeparadora(linea);
            AgregarLineaPedido(linea);
        }

        // 2.3 The article row.
        try {
            NuevaLineaAlbaran(lin, albaran, linea);
            EscribirTexto(lin, QStringLiteral("CodigoArticulo"), articulo);
            // Stored as it came from the line, because later lines compare their own description
            // with this column and not with the composed Descripcion.
            EscribirTexto(lin, QStringLiteral("DescripcionOriginal"), descripcion);
            Escribir(lin, QStringLiteral("Descripcion"), Variant(DescripcionLinea(cfgDescripcion, descripcion, ampliada)));
            EscribirTexto(lin, QStringLiteral("DescripcionAmpliada"), ampliada);
            EscribirTexto(lin, QStringLiteral("Version"), version);
            if (!agrupar) {
                EscribirTexto(lin, QStringLiteral("NumeroLote"), lote);
                if (MDAlmacen && !lote.isEmpty()) {
                    int movimiento = 0;
                    EscribirTexto(lin, QStringLiteral("UbicacionLote"), MDAlmacen->UbicacionLote(articulo, lote, movimiento));
                }
            } else if (!lote.isEmpty()) {
                // The first lot has to go in through LoteNuevo, so that LoteFusionado can find its
                // entry and quantity when another line joins the row.
                Escribir(lin, QStringLiteral("NumeroLote"), Variant(LoteNuevo(lote, cantidad, ControlSerieArticulo(articulo))));
            }
            if (MDAlmacen && !lote.isEmpty()) {
                // Only the text before a colon is looked up, so "A7:3" asks for lot A7. A date of
                // zero means there is none, and the column stays unset.
                const TDateTime caducidad = MDAlmacen->FechaCaducidadLote(articulo, lote.section(u':', 0, 0));
                if (caducidad != 0) Escribir(lin, QStringLiteral("FechaCaducidad"), Variant::fromDateTime(caducidad));
            }
            Copiar(lin, l, {"Cantidad", "Cantidad2"});
            if (MDAlmacen && registro != 0)
                Escribir(lin, QStringLiteral("CantidadPdteEnviar"),
                         Variant(MDAlmacen->CantidadPteEnviarPedido(registro, l->FieldByName(QStringLiteral("LineaRegistro"))->AsInteger())));
            if (valorado) {
                Copiar(lin, l, {"Precio", "Dto1", "Dto2", "Dto3", "Importe"});
                // The net price comes from the amount, so it includes the discounts: 10 units at
                // 10 with 10 percent off have an amount of 90 and a net price of 9. With quantity
                // 0 there is nothing to divide by and the column stays unset.
                if (cantidad != 0) Escribir(lin, QStringLiteral("PrecioNeto"), Variant(importe / cantidad));
            }
            Escribir(lin, QStringLiteral("LineaAlbaran"), Variant(lineaAlbaran));
            if (pedido.Existe) {
                // This value is also what the merge search compares, so lines of orders with
                // different references stay apart.
                EscribirTexto(lin, QStringLiteral("SuPedido"), pedido.SuPedido);
                Escribir(lin, QStringLiteral("NumeroRegistroWeb"), Variant(pedido.NumeroRegistroWeb));
            }
            EscribirCodigosArticulo(lin, cliente, articulo, mercancias);
            // Must follow EscribirCodigosArticulo, since it reads back what that call left in the
            // row and puts the line's own version only where the column is still empty.
            if (TextoCampo(lin, QStringLiteral("VersionAlternativa")).isEmpty())
                EscribirTexto(lin, QStringLiteral("VersionAlternativa"), version);
            Copiar(lin, l, {"NumeroRegistro", "LineaRegistro", "NumeroMovimiento", "NumeroBultos"});
            Escribir(lin, QStringLiteral("CodigoCliente"), Variant(cliente));
            Escribir(lin, QStringLiteral("CambioLinea"), cambio);
            lin->Post();
        } catch (const std::exception &) {
            CancelarSinError(lin);
        }

        // 2.4
        ++linea;
        pedidoAnterior = referencia;

        // 2.5 Components.
        if (DetallarRutaEnAlbaran)
            for (const TComponente &c : ComponentesLinea(albaran, lineaAlbaran, articulo, version, ampliada)) {
                try {
                    NuevaLineaAlbaran(lin, albaran, linea);
                    EscribirTexto(lin, QStringLiteral("CodigoArticulo"), c.Articulo);
                    Escribir(lin, QStringLiteral("Cantidad"), Variant(c.Cantidad));
                    EscribirTexto(lin, QStringLiteral("Descripcion"), DescripcionComponente(c.Articulo));
                    lin->Post();
                } catch (const std::exception &) {
                    CancelarSinError(lin);
                }
                ++linea;
            }
        // 2.6
        primera = false;
    }

    // 8. The goods codes of the note's articles.
    EscribirCodigosMercancia(Motor->Temporal, mercancias);
}
