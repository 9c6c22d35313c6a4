// TfFACTLFAC: the lines the invoice listing adds around and instead of the detailed lines:
// a blank separator, a delivery-note heading (or, grouped, one valued line per delivery
// note), a customer-order heading, and the lines of the works invoice behind a real invoice.
// Look-ups run silently on the company database: one that finds nothing leaves its part out.
#include "sales/Factlfac.h"

#include "sales/FactlfacValores.h"
#include "sales/FilasImpresionVenta.h"
#include "sales/Factmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduValoresListado.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"

#include <QStringList>

#include <memory>

using namespace valoreslistado;
using namespace factlfac;

namespace factlfacoperaciones {

// The delivery note's customer reference; empty when the note is missing.
QString SuPedidoAlbaran(int NumeroAlbaran)
{
    // Existence is checked before reading, so a missing note gives an empty text without running
    // the SELECT.
    if (!ModuloDatos || !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ALBARAN"), QString::number(NumeroAlbaran), QString()))
        return QString();
    return PrimerValorListado(QStringLiteral("SELECT SuPedido FROM ALBARAN  WHERE NumeroAlbaran = ") + QString::number(NumeroAlbaran));
}

// Copies the named columns the source has; works-invoice lines of older databases lack some.
void CopiarSiExisten(TDataSet *Destino, TDataSet *Origen, std::initializer_list<const char *> Columnas)
{
    for (const char *c : Columnas)
        if (const TField *f = Origen->FindField(QString::fromLatin1(c))) Escribir(Destino, QString::fromLatin1(c), f->Value());
}

} // namespace factlfacoperaciones

using namespace factlfacoperaciones;
using namespace filasimpresion;

// A new row of the current invoice's lines at the counter.
static void NuevaLineaFactura(TKRMTable *Lineas, int NumeroFactura, int Linea)
{
    // Leaves the new row open for editing. The caller writes the rest and must then Post or
    // Cancel, and it also advances the counter itself.
    Lineas->Append();
    Escribir(Lineas, QStringLiteral("NumeroFactura"), Variant(NumeroFactura));
    Escribir(Lineas, QStringLiteral("Linea"), Variant(Linea));
    Escribir(Lineas, QStringLiteral("LineaMemo"), Variant(0));
}

// The row carries only its key values, and having no description or amounts is what makes it print
// as a blank line.
void TfFACTLFAC::AgregarLineaSeparadora(int &Linea)
{
    TKRMTable *lin = Motor->LTemporal;
    try {
        NuevaLineaFactura(lin, Factura->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger(), Linea);
        lin->Post();
    } catch (const std::exception &) {
        try {
            lin->Cancel();
        } catch (const std::exception &) {
        }
    }
    // Advances even if the row was cancelled. That leaves a gap in the numbering, not a repeated
    // number.
    ++Linea;
}

// Builds the text that decides whether the order has changed. It starts from the note's reference,
// lets the order's own replace it, and then adds what tells similar orders apart.
void TfFACTLFAC::ObtenerReferenciaPedido(QString &Referencia)
{
    // Needed because callers pass a variable that still holds the previous row's reference.
    Referencia.clear();
    const int albaran = LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    if (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ALBARAN"), QString::number(albaran), QString()))
        Referencia = PrimerValorListado(QStringLiteral("SELECT SuPedido FROM ALBARAN  WHERE NumeroAlbaran = ") + QString::number(albaran));
    const TPedidoLinea pedido = LeerPedido(LAlbaran->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger());
    // Without an order, the result is the note's reference, or empty if it has none.
    if (!pedido.Existe) return;
    if (!pedido.SuPedido.isEmpty()) {
        Referencia = pedido.SuPedido;
        // With the date in the text, two orders that share a reference but not a date count as
        // different and each gets its heading.
        if (CfgLineasAlternativasFactura.contains(QLatin1String("FechaPedido")))
            Referencia += QStringLiteral(" del: ") + DateToStr(pedido.Fecha);
    }
    // Added to whatever reference was found, even an empty one. A-100 with basket 57 gives "A-100
    // Cesta Web 57", and an order with only a basket still yields a text and so a heading.
    if (pedido.NumeroRegistroWeb > 0) Referencia += QStringLiteral(" Cesta Web ") + QString::number(pedido.NumeroRegistroWeb);
}

void TfFACTLFAC::AgregarLineaPedido(int &Linea)
{
    // 1.
    QString referencia;
    // The reference serves only to decide whether there is anything to print. The heading itself
    // is composed again below from the configured items.
    ObtenerReferenciaPedido(referencia);
    // Nothing to show means no row, and the counter keeps its value.
    if (referencia.isEmpty()) return;
    TKRMTable *lin = Motor->LTemporal;
    try {
        // 2.
        NuevaLineaFactura(lin, Factura->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger(), Linea);
        // 3.
        const int albaran = LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
        const TPedidoLinea pedido = LeerPedido(LAlbaran->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger());
        QString texto, partePedido;
        // The parts are joined in the order in which the configuration lists them, so that order
        // shapes the printed text.
        for (const QString &item : ElementosConfiguracion(CfgLineasAlternativasFactura)) {
            if (item == QLatin1String("SuPedido")) {
                const QString delAlbaran = SuPedidoAlbaran(albaran);
                if (!delAlbaran.isEmpty()) partePedido = QStringLiteral(" Su Pedido: ") + delAlbaran;
                // The order's reference takes precedence over the note's, as in
                // ObtenerReferenciaPedido.
                if (pedido.Existe && !pedido.SuPedido.isEmpty()) partePedido = QStringLiteral(" Su Pedido: ") + pedido.SuPedido;
                texto += partePedido;
            } else if (item == QLatin1String("FechaPedido")) {
                // The date is printed only if a reference was already composed, so FechaPedido has
                // an effect only when it comes after SuPedido in the configuration.
                if (!partePedido.isEmpty() && pedido.Existe) texto += QStringLiteral(" del ") + DateToStr(pedido.Fecha);
            } else if (item == QLatin1String("NumeroRegistroWeb")) {
                if (pedido.Existe && pedido.NumeroRegistroWeb > 0)
                    texto += QStringLiteral(" Cesta Web ") + QString::number(pedido.NumeroRegistroWeb);
            }
        }
        // 4.
        Escribir(lin, QStringLiteral("Descripcion"),
                 Variant(TraducidoCliente(texto, Factura->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger())));
        // 5.
        lin->Post();
        // Reached only once the row is posted; after a failure the same number is free for the
        // next row. The separator, by contrast, uses up its number either way.
        ++Linea;
    } catch (const std::exception &) {
        try {
            lin->Cancel();
        } catch (const std::exception &) {
        }
    }
}

// Adds one row for the note of the current LAlbaran row: a heading made of the configured items
// or, with AgruparAlbaranEnLinea checked, a line with the note's total. For the total to be
// complete, the cursor must stand on the first line of the note's block.
void TfFACTLFAC::AgregarLineaAlbaran(int &Linea)
{
    // 1.
    const int numero = LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    // The shared Albaran query is moved to this note and left open on it, so the caller finds it
    // there afterwards.
    Albaran->Close();
    Albaran->SetSQLText(QStringLiteral("SELECT * FROM ALBARAN  WHERE NumeroAlbaran = ") + QString::number(numero)
                        + QStringLiteral(" ORDER BY NumeroAlbaran"));
    try {
        // A note that cannot be read, or does not exist, gets no row and uses no number. The check
        // comes before the append, so no open row is left behind.
        if (!TModuloDatos::EjecutarQuery(Albaran, QStringLiteral("Open,Silencio")) || Albaran->Eof()) return;
    } catch (const std::exception &) {
        return;
    }
    TKRMTable *lin = Motor->LTemporal;
    // 2.
    NuevaLineaFactura(lin, Factura->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger(), Linea);
    const QString fecha = Albaran->FieldByName(QStringLiteral("Fecha"))->Text();
    QString texto;
    if (AgruparAlbaranEnLinea->isChecked()) {
        // 3. The sum of the consecutive lines of this note, back to where it started.
        const int decimales = ModuloDatos ? ModuloDatos->DecimalesMoneda(Albaran->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger())
                                          : 2;
        double suma = 0;
        // The caller is itself looping over LAlbaran, so its position has to survive the summing.
        const TBookmark marca = LAlbaran->GetBookmark();
        // Adds from the current row until the note changes. With notes 7, 7, 8 and amounts 10, 5,
        // 4, a call on the first row gives 15.
        for (; !LAlbaran->Eof() && LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger() == numero; LAlbaran->Next()) {
            suma += LAlbaran->FieldByName(QStringLiteral("Importe"))->AsFloat();
        }
        // Without this return the caller's next step would start beyond the block and skip lines.
        LAlbaran->GotoBookmark(marca);
        texto = QStringLiteral("Albarán ") + QString::number(numero) + QStringLiteral(" del ") + fecha;
        // The raw amounts are added first, the total is rounded to the decimals of the note's
        // currency, and the percentage is applied last. With two decimals, 10.004 and 5.003 become
        // 15.01 before scaling.
        Escribir(lin, QStringLiteral("Importe"),
                 Variant(EscaladoListado(RedondearDecimales(decimales, suma), PorcentajeImportes->text())));
    } else {
        // 4.
        for (const QString &item : ElementosConfiguracion(CfgLineasAlternativasFactura)) {
            // Without grouping, the wording and its order come from the configuration, and no
            // amount is written.
            if (item == QLatin1String("NumeroAlbaran")) texto += QStringLiteral("Albarán ") + QString::number(numero);
            else if (item == QLatin1String("FechaAlbaran")) texto += QStringLiteral(" del ") + fecha;
        }
    }
    // 5.
    Escribir(lin, QStringLiteral("Descripcion"),
             Variant(TraducidoCliente(texto, Albaran->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger())));
    // 6.
    lin->Post();
    ++Linea;
}

// Replaces the detailed lines with one row per block. It relies on AgregarLineaAlbaran putting the
// cursor back, and on the lines of a note being consecutive: notes 7, 7, 8, 7 give three rows,
// because only neighbours are compared.
void TfFACTLFAC::GenerarLineasAgrupadasPorAlbaran()
{
    // 1.
    int linea = 1;
    LAlbaran->First();
    // An invoice without delivery-note lines adds nothing. Past this point there is a first row to
    // read the note from.
    if (LAlbaran->Eof()) return;
    // 2, 3. One line at the start of each block of consecutive lines of one note.
    int anterior = LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    // The first block is started here, since the loop reacts only to a change of note.
    AgregarLineaAlbaran(linea);
    for (LAlbaran->Next(); !LAlbaran->Eof(); LAlbaran->Next()) {
        const int numero = LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
        if (numero != anterior) AgregarLineaAlbaran(linea);
        anterior = numero;
    }
}

void TfFACTLFAC::GenerarLineasFactura()
{
    // The detailed lines must exist first, because the works lines take their numbers from the
    // highest one already there.
    CrearLineasImpresionFactura();
    GenerarLineasFacturaObra();
}

void TfFACTLFAC::GenerarLineasFacturaObra()
{
    // Eof and Bof are both true only in an empty dataset. Eof alone may just mean that an earlier
    // pass reached the end, and the lines must still be printed then.
    if (!LFactrob->Active() || (LFactrob->Eof() && LFactrob->Bof())) return;
    TKRMTable *lin = Motor->LTemporal;
    const int factura = Factura->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger();
    const double cambio = Factura->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    const bool original = EnMonedaOriginal->isChecked();
    const QString porcentaje = PorcentajeImportes->text();
    // 1.
    QString configuracion = MDFacturacion && MDFacturacion->Parametros
                                ? MDFacturacion->Parametros->FieldByName(QStringLiteral("CfgDescripcionFactura"))->AsString()
                                : QString();
    // 2. Numbered after the rows the invoice already has, so that no key repeats.
    int linea = 1;
    // Looks for the highest number of this invoice only, passing over rows of others. The eco-tax
    // range counts too: after rows 1, 2 and 9000, the works lines start at 9001.
    for (lin->First(); !lin->Eof(); lin->Next())
        if (lin->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger() == factura)
            linea = std::max(linea, lin->FieldByName(QStringLiteral("Linea"))->AsInteger() + 1);
    // Gives 0 for a column the works lines do not have, so the valuation below can run in any
    // case.
    const auto numero = [&](const char *c) {
        const TField *f = LFactrob->FindField(QString::fromLatin1(c));
        return f ? f->AsFloat() : 0.0;
    };
    for (LFactrob->First(); !LFactrob->Eof(); LFactrob->Next()) {
        NuevaLineaFactura(lin, factura, linea++);
        CopiarSiExisten(lin, LFactrob, {"CodigoObra", "CodigoCapitulo", "CodigoPartida", "LineaPartida"});
        const QString descripcion = TextoCampoSiExiste(LFactrob, QStringLiteral("Descripcion"));
        const QString ampliada = TextoCampoSiExiste(LFactrob, QStringLiteral("DescripcionAmpliada"));
        // The same composition as for delivery-note lines, so both kinds of line follow the
        // configured description format.
        Escribir(lin, QStringLiteral("Descripcion"), Variant(DescripcionLinea(configuracion, descripcion, ampliada)));
        EscribirTexto(lin, QStringLiteral("DescripcionAmpliada"), ampliada);
        EscribirTexto(lin, QStringLiteral("DescripcionOriginal"), descripcion);
        CopiarSiExisten(lin, LFactrob, {"Cantidad", "Dto1"});
        const double importe = ValoradoListado(numero("Importe"), porcentaje, original, cambio);
        // Precio is written only if the source has the column; otherwise the field is left alone
        // instead of showing a price of 0. Importe is always written, as 0 when its column is
        // missing.
        if (LFactrob->FindField(QStringLiteral("Precio")))
            Escribir(lin, QStringLiteral("Precio"), Variant(ValoradoListado(numero("Precio"), porcentaje, original, cambio, true)));
        Escribir(lin, QStringLiteral("Importe"), Variant(importe));
        const double cantidad = numero("Cantidad");
        // The net price comes from the valued amount, so it already reflects the percentage and
        // currency chosen for the listing. An absent or zero quantity leaves it out.
        if (cantidad != 0) Escribir(lin, QStringLiteral("PrecioNeto"), Variant(importe / cantidad));
        CopiarSiExisten(lin, LFactrob, {"Unidad"});
        // The customer is taken from the invoice header, as for the detailed lines.
        Escribir(lin, QStringLiteral("CodigoCliente"), Factura->FieldByName(QStringLiteral("CodigoCliente"))->Value());
        lin->Post();
    }
}
