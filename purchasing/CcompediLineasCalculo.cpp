// TfCCOMPEDI: what a line fills in by itself while it is edited: the header's supplier and
// date, VAT and surcharge, the article's version, lot and the supplier's agreement, the range
// price for the quantity, the cost of a customer-offer line, the data of work-order units, the
// amount and the quantity in the other unit. Only the changes listed in CamposModificados
// drive it.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "purchasing/CCommodu.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

namespace {

// Derives the fields of an order line from the one just changed. RecalcularLinea runs its steps in
// a fixed order: header data, article, quantity, amount, other unit; each step reads the line's
// fields as the earlier ones left them. The helpers above it turn typed references into whole
// numbers for SQL, and statement answers into columns and numbers, with empty or 0 standing for
// "not found". Without the warehouse module Almacen() throws, and the exception leaves
// RecalcularLinea with the fields already written still changed, whereas ParametroAlmacenSI just
// answers false.
TMDAlmacen &Almacen()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

// Answers false when the module is missing, its parameter table is closed or the parameter does
// not exist, so an optional feature stays off instead of stopping the edit.
bool ParametroAlmacenSI(const char *nombre)
{
    const TField *f = MDAlmacen && MDAlmacen->Parametros->Active() ? MDAlmacen->Parametros->FindField(QString::fromLatin1(nombre))
                                                                     : nullptr;
    return f && EsSI(f->AsString());
}

// The columns of the first row of a silent statement; empty for no row or a failure.
QStringList Fila(const QString &sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return {};
    // Rows are separated by a line break and columns by "|". Empty columns are kept by the split,
    // so "|5|20" still gives 5 at position 1. A row made of one empty column looks the same as no
    // row.
    const QString linea = r.section(QStringLiteral("\r\n"), 0, 0);
    return linea.isEmpty() ? QStringList() : linea.split(u'|');
}

// A number of a statement's answer, written with the regional decimal separator; 0 when it is
// not one.
double Numero(const QString &texto)
{
    return ConvertirTextoEnReal(texto.trimmed(), QString());
}

// A part of a typed reference as a whole number: only digits reach SQL; anything else is 0,
// which names nothing.
qint64 EnteroCalculo(const QString &texto)
{
    // The whole text must be a number: "120" gives 120, while "120a" or an empty text gives 0.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Null for a position beyond the array, or when the reading gave no array at all, so callers can
// ask for an element without testing the result first.
Variant ElementoCalculo(const Variant &fila, int i)
{
    return fila.isArray() && i < fila.count() ? fila[i] : Variant::null();
}

// The operation of an "OF:" reference (order and sequence read as whole numbers) with the
// order's route; `existe` false when the order has no such operation.
struct OperacionSubcontratada {
    bool existe = false;
    int orden = 0, secuencia = 0, operacion = 0;
    QString componente, ruta;
    double cantidad = 0;
    // FactorConversionCompra, 1 when it is 0.
    double factor = 1;
};

// Splits the reference into order and sequence and reads the operation, then the order's route.
// Without a usable order number no statement is run. The route stays empty when the order itself
// is not found, while existe depends only on the operation.
OperacionSubcontratada OperacionOrden(const QString &Referencia)
{
    OperacionSubcontratada o;
    o.orden = int(EnteroCalculo(ObtenerParteReferencia(QStringLiteral("OF"), Referencia)));
    o.secuencia = int(EnteroCalculo(ObtenerParteReferencia(QStringLiteral("SEC"), Referencia)));
    if (o.orden == 0) return o;
    const QStringList fila =
        Fila(QStringLiteral("SELECT CodigoComponente, Cantidad, NumeroOperacion, FactorConversionCompra FROM OORDEN "
                            "WHERE NumeroOrden = ")
             + QString::number(o.orden) + QStringLiteral("   AND NumeroSecuencia = ") + QString::number(o.secuencia));
    if (fila.isEmpty()) return o;
    o.existe = true;
    o.componente = fila.value(0);
    o.cantidad = Numero(fila.value(1));
    o.operacion = int(EnteroCalculo(fila.value(2)));
    const double factor = Numero(fila.value(3));
    // The factor multiplies the order's quantity later on, so a 0 here would turn the line's
    // quantity into 0; the default of 1 leaves it unchanged.
    if (factor != 0) o.factor = factor;
    o.ruta = Fila(QStringLiteral("SELECT CodigoRuta FROM ORDEN WHERE Numero = ") + QString::number(o.orden)).value(0);
    return o;
}

// A price of 0 from the agreements means they have none for the article: the line keeps the
// price it had.
void AsignarPrecioLeido(TField *Precio, const Variant &Valor)
{
    if (ConvertirVariantEnReal(Valor) != 0) AsignarValorLeido(Precio, Valor);
}

} // namespace

// Campo names the field that was changed; when empty, the grid's selected column is taken. Needs
// the line in edit or insert mode, and otherwise does nothing. CamposModificados is read and added
// to here but not emptied.
void TfCCOMPEDI::RecalcularLinea(const QString &Campo)
{
    // While a text or offers are being imported nothing is derived, so the imported values are not
    // replaced by those of the agreements.
    if (ImportandoTexto || ImportandoOfertas || !EnEdicion(Table2)) return;
    QString cambiado = Campo;
    if (cambiado.isEmpty()) {
        const TField *seleccionado = DBGrid1->SelectedField();
        if (seleccionado) cambiado = seleccionado->FieldName();
    }
    // Both conditions matter: passing over a column without editing it derives nothing, and a
    // field that an earlier step fills in does not set off its own step. After an article change,
    // for instance, the quantity set by step 3 does not start step 4, because cambiado is still
    // CodigoArticulo.
    const auto cambio = [&](const char *nombre) {
        const QString n = QString::fromLatin1(nombre);
        return cambiado == n && CamposModificados.contains(n);
    };
    const auto campo = [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
    const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    const double cambioMoneda = Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    // DescripcionAmpliada is copied from an agreement only when this general parameter says so;
    // otherwise the line keeps the text it has.
    const bool ampliada = ModuloDatos && ModuloDatos->ParamGeneralesIncorporarDAmpliadaCompra
        && EsSI(ModuloDatos->ParamGeneralesIncorporarDAmpliadaCompra->AsString());
    // Both rates depend on supplier, article and the series' VAT modality. The article is read
    // from the line at the moment of the call, not when the lambda is created.
    const auto impuestos = [&] {
        const QString articulo = campo("CodigoArticulo")->AsString();
        campo("PorcentajeIVA")->SetAsFloat(Almacen().PorcentajeIVACompra(proveedor, articulo, ModalidadIVASerie));
        campo("PorcentajeRgo")->SetAsFloat(Almacen().PorcentajeRgoCompra(proveedor, articulo, ModalidadIVASerie));
    };

    // 2. The state and the header's data.
    if (campo("Estado")->AsString().isEmpty()) campo("Estado")->SetAsString(ParametroCompras("SituacionPedido"));
    // Copied on every recalculation, not just for a new line, so a line edited after the header
    // changed takes on the new supplier and date.
    campo("CodigoProveedor")->SetValue(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->Value());
    campo("Fecha")->SetValue(Table1->FieldByName(QStringLiteral("Fecha"))->Value());

    // 3. The article.
    if (cambio("CodigoArticulo")) {
        impuestos();
        const QString articulo = campo("CodigoArticulo")->AsString();
        if (EsReferenciaOF(articulo)) {
            // A subcontracted operation: its texts and price come from the operation and the
            // supplier's agreement for it, the quantity from the order, the price for that
            // quantity from the supplier's ranges.
            const OperacionSubcontratada o = OperacionOrden(articulo);
            // When the order has no such operation the line keeps its texts, price, quantity and
            // destination.
            if (o.existe) {
                const Variant especificacion = Almacen().MirarEspecificacionOperacion(
                    proveedor, o.componente, o.ruta, o.operacion, o.orden, o.secuencia,
                    QStringLiteral("Descripcion;DescripcionAmpliada;Precio"), 0);
                AsignarValorLeido(campo("Descripcion"), ElementoCalculo(especificacion, 0));
                if (ampliada) AsignarValorLeido(campo("DescripcionAmpliada"), ElementoCalculo(especificacion, 1));
                AsignarPrecioLeido(campo("Precio"), ElementoCalculo(especificacion, 2));
                campo("Destino")->SetAsString(articulo);
                // The order's quantity is converted to purchase units: 500 with a factor of 0.01
                // gives 5. It must be set before the range price below, which is looked up for
                // this quantity. If no range applies, the price of the agreement just assigned
                // remains.
                campo("Cantidad")->SetAsFloat(o.cantidad * o.factor);
                AsignarPrecioLeido(campo("Precio"),
                                   ElementoCalculo(Almacen().MirarEspecificacionRangoOperacion(
                                                proveedor, o.componente, o.ruta, o.operacion, o.orden, o.secuencia, fecha,
                                                campo("Cantidad")->AsFloat(), cambioMoneda, 0),
                                            0));
            }
        } else {
            const QStringList lote =
                Fila(QStringLiteral("SELECT Version, LoteMinimo, LoteOptimo FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo));
            // An article that is not in ARTICULO, such as a typed UC or UE reference, leaves
            // version and quantity alone.
            if (!lote.isEmpty()) {
                if (ParametroAlmacenSI("ControlVersion")) campo("Version")->SetAsString(lote.value(0));
                // Only an empty quantity is filled, so one already typed survives a change of
                // article. The minimum lot goes first: 10 and 50 give 10, while 0 and 50 give the
                // optimum, 50.
                if (campo("Cantidad")->AsFloat() == 0) {
                    const double minimo = Numero(lote.value(1));
                    campo("Cantidad")->SetAsFloat(minimo != 0 ? minimo : Numero(lote.value(2)));
                }
            }
            // The supplier's own texts and price replace those of the line. No array means there
            // is no agreement to take them from, and the line keeps what it had.
            const Variant especificacion = Almacen().MirarEspecificacionProveedor(
                proveedor, articulo, QStringLiteral("Descripcion;DescripcionAmpliada;PrecioCompra"), cambioMoneda);
            if (especificacion.isArray()) {
                AsignarValorLeido(campo("Descripcion"), ElementoCalculo(especificacion, 0));
                if (ampliada) AsignarValorLeido(campo("DescripcionAmpliada"), ElementoCalculo(especificacion, 1));
                AsignarPrecioLeido(campo("Precio"), ElementoCalculo(especificacion, 2));
            }
        }
        // The amount in step 5 follows quantity, price and discounts, not the article. Listing the
        // price as changed makes it run after every change of article, even if the price itself
        // stayed the same.
        if (!CamposModificados.contains(QStringLiteral("Precio"))) CamposModificados << QStringLiteral("Precio");
        if (EsReferenciaUC(articulo) || EsReferenciaUE(articulo)) {
            if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
            // The reference is kept in Destino because the unit's real article may replace it in
            // CodigoArticulo below. The local variable articulo still holds the reference as
            // typed, and the branches that follow rely on that.
            campo("Destino")->SetAsString(articulo);
        }
        if (EsReferenciaUC(articulo)) {
            const Variant unidad = ModuloDatos->MirarRegistroSinTabla(
                QStringLiteral("UDADCOM"), ClaveUnidadOrden(articulo, QStringLiteral("UC")),
                QStringLiteral("CodigoArticulo;Cantidad;FechaFinal;Precio;Descuento;Importe"));
            if (unidad.isArray()) {
                const QString articuloUnidad = ElementoCalculo(unidad, 0).toString();
                // A unit without an article leaves the reference in the line as its article.
                if (!articuloUnidad.isEmpty()) AsignarValorLeido(campo("CodigoArticulo"), ElementoCalculo(unidad, 0));
                const QString codigo = campo("CodigoArticulo")->AsString();
                // If the line still holds a UC reference there is no article to ask for a factor.
                // That case, an article not found and a factor of 0 all end up as 1, which also
                // avoids the division by zero in the quantity.
                double factor = EsReferenciaUC(codigo)
                    ? 0
                    : Numero(Fila(QStringLiteral("SELECT ISNULL(FactorConversionCompra, 0) FROM ARTICULO WHERE Codigo = ")
                                  + Entrecomillar(codigo))
                                 .value(0));
                if (factor == 0) factor = 1;
                // The unit's quantity is divided by the factor and its price multiplied by it, so
                // their product does not change: 100 at 2.00 with a factor of 10 becomes 10 at
                // 20.00, 200.00 both ways.
                AsignarValorLeido(campo("Cantidad"), Variant(ConvertirVariantEnReal(ElementoCalculo(unidad, 1)) / factor));
                AsignarValorLeido(campo("FechaEntrega"), ElementoCalculo(unidad, 2));
                AsignarValorLeido(campo("Precio"), Variant(ConvertirVariantEnReal(ElementoCalculo(unidad, 3)) * factor));
                AsignarValorLeido(campo("Dto1"), ElementoCalculo(unidad, 4));
                AsignarValorLeido(campo("Importe"), ElementoCalculo(unidad, 5));
            }
        } else if (EsReferenciaUE(articulo)) {
            const Variant unidad =
                ModuloDatos->MirarRegistroSinTabla(QStringLiteral("UDADEXT"), ClaveUnidadOrden(articulo, QStringLiteral("UE")),
                                                   QStringLiteral("Cantidad;FechaFinal;PrecioTrabajos;PrecioMateriales"));
            if (unidad.isArray()) {
                AsignarValorLeido(campo("Cantidad"), ElementoCalculo(unidad, 0));
                AsignarValorLeido(campo("FechaEntrega"), ElementoCalculo(unidad, 1));
                // The line has a single price, so work and materials are added: 30.00 and 12.00
                // give 42.00.
                AsignarValorLeido(campo("Precio"), Variant(ConvertirVariantEnReal(ElementoCalculo(unidad, 2)) + ConvertirVariantEnReal(ElementoCalculo(unidad, 3))));
            }
        }
    }

    // 4. The quantity.
    if (cambio("Cantidad")) {
        // The rates are read again for the article now in the line, which may differ from the
        // reference first typed.
        impuestos();
        const QString articulo = campo("CodigoArticulo")->AsString();
        if (EsReferenciaOF(articulo)) {
            // Same range lookup as in step 3, now for the quantity just entered; without a price
            // for it the line keeps its own.
            const OperacionSubcontratada o = OperacionOrden(articulo);
            if (o.existe)
                AsignarPrecioLeido(campo("Precio"),
                                   ElementoCalculo(Almacen().MirarEspecificacionRangoOperacion(
                                                proveedor, o.componente, o.ruta, o.operacion, o.orden, o.secuencia, fecha,
                                                campo("Cantidad")->AsFloat(), cambioMoneda, 0),
                                            0));
        } else {
            const Variant rango =
                Almacen().MirarEspecificacionRangoProveedor(proveedor, articulo, fecha, campo("Cantidad")->AsFloat(), cambioMoneda);
            // The discounts come with the range and are written together with its price. A range
            // price of 0 is ignored, but its discounts still replace those of the line.
            if (rango.isArray()) {
                AsignarPrecioLeido(campo("Precio"), ElementoCalculo(rango, 0));
                AsignarValorLeido(campo("Dto1"), ElementoCalculo(rango, 1));
                AsignarValorLeido(campo("Dto2"), ElementoCalculo(rango, 2));
                AsignarValorLeido(campo("Dto3"), ElementoCalculo(rango, 3));
            }
        }
        // A line for a customer's order without an agreement takes the cost of the customer's
        // offer line, unless that line was priced by the tariff.
        const QString destino = campo("Destino")->AsString();
        // This comes after the range lookup, so the offer's cost has the last word on the price.
        if (EsReferenciaPC(destino)
            && Fila(QStringLiteral("SELECT CodigoProveedor FROM PROVARTI WHERE CodigoProveedor = ") + QString::number(proveedor)
                    + QStringLiteral("   AND CodigoArticulo = ") + Entrecomillar(articulo))
                   .isEmpty()) {
            const qint64 registro = EnteroCalculo(ObtenerElemento(0, destino.mid(3), QStringLiteral("/")));
            const qint64 linea = EnteroCalculo(ObtenerElemento(1, destino, QStringLiteral("/")));
            if (registro != 0 && linea != 0) {
                const QStringList coste = Fila(
                    QStringLiteral("SELECT LO.TipoPrecio, LO.PrecioCosto FROM LPEDIDO LP INNER JOIN LOFERTA LO ON LO.NumeroOferta = "
                                   "LP.NumeroOferta AND LO.Linea = LP.LineaOferta WHERE LP.NumeroRegistro = ")
                    + QString::number(registro) + QStringLiteral("   AND LP.Linea = ") + QString::number(linea));
                // A cost of 0 counts as not known and leaves the price alone.
                if (!coste.isEmpty() && Numero(coste.value(1)) != 0 && coste.value(0).trimmed() != QLatin1String("Tarifa")) {
                    campo("Precio")->SetAsFloat(Numero(coste.value(1)));
                    // Discounts left from before would be taken off the cost, so they are cleared
                    // along with the change of price.
                    for (const char *d : {"Dto1", "Dto2", "Dto3"}) campo(d)->SetAsFloat(0);
                }
            }
        }
    }

    // 5. The amount, rounded after every step to the currency's decimals.
    static const QStringList importes = {QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Dto1"),
                                         QStringLiteral("Dto2"), QStringLiteral("Dto3")};
    // Looks at every change recorded in CamposModificados, not just the field in cambiado. It has
    // to follow steps 3 and 4, which may still set the quantity, price and discounts it reads.
    if (std::any_of(importes.begin(), importes.end(), [this](const QString &n) { return CamposModificados.contains(n); }))
        campo("Importe")->SetAsFloat(Almacen().CalculaImporteLinea(
            campo("Cantidad")->AsFloat(), campo("Precio")->AsFloat(), campo("Dto1")->AsFloat(), campo("Dto2")->AsFloat(),
            campo("Dto3")->AsFloat(), Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger()));

    // 6. The quantity in the other unit.
    if (cambio("Cantidad") || cambio("Cantidad2") || cambio("CodigoArticulo")) {
        // Read again because step 3 may have put the unit's real article in place of the
        // reference.
        const QString articulo = campo("CodigoArticulo")->AsString();
        if (Almacen().TieneUnidadAlternativa(articulo, QStringLiteral("Compra"))) {
            // Only the quantity that was not typed is written: a change of Cantidad2 sets
            // Cantidad, while a change of Cantidad or of the article sets Cantidad2. Converting
            // both ways could alter the typed figure through rounding.
            if (cambiado == QLatin1String("Cantidad2"))
                campo("Cantidad")->SetAsFloat(
                    Almacen().ConvertirCantidad(campo("Cantidad2")->AsFloat(), articulo, QStringLiteral("MedidaACompra")));
            else
                campo("Cantidad2")->SetAsFloat(
                    Almacen().ConvertirCantidad(campo("Cantidad")->AsFloat(), articulo, QStringLiteral("CompraAMedida")));
        }
    }
}
