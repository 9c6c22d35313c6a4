// TfCCOMRECE: what a receipt line fills in by itself once a check of it succeeds: from its
// article the location, version, tax rates, the supplier's description, price and discount and,
// for production references, the destination and quantity; from its quantity the quantity in
// the measuring unit and the supplier's range price (the operation's price for an "OF:" line);
// from quantity, price and discounts the amount. Only the changes listed in CamposModificados
// drive it.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "offers/ReglasLineas.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"

namespace {

// The order and sequence of an "OF:" reference, as the key of OORDEN; empty when they do not
// read as whole numbers.
QString ClaveOperacion(const QString &Referencia)
{
    // The order alone decides whether there is a key. Order 120 with sequence 10 gives "120;10"; a
    // sequence that cannot be read counts as 0 and gives "120;0".
    const int orden = recepcion::ParteEntera(QStringLiteral("OF"), Referencia);
    if (orden == 0) return QString();
    return QString::number(orden) + u';' + QString::number(recepcion::ParteEntera(QStringLiteral("SEC"), Referencia));
}

} // namespace

// Steps 1 and 2 each need their own column selected in the grid, so at most one of them runs per
// call. Step 3 looks only at the list of changes and comes last because it multiplies the
// quantity, price and discounts the earlier steps may just have written.
void TfCCOMRECE::CompletarLineaEntrada()
{
    if (EsImportacionPedidos || EsImportacionDatos || !EnEdicion(Table2)) return;
    // Thrown before any field is written, so a missing module cannot leave the line half filled.
    // The lookups below and DecimalesMonedaRegistro use ModuloDatos without testing it again.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    // Without a grid or a selected field the column name stays empty, which rules out steps 1 and
    // 2 and leaves only the amount to recalculate.
    const TField *seleccionado = DBGrid1 ? DBGrid1->SelectedField() : nullptr;
    const QString columna = seleccionado ? seleccionado->FieldName() : QString();
    const auto modificado = [this](const char *nombre) { return CamposModificados.contains(QString::fromLatin1(nombre)); };
    const auto campo = [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
    const int proveedor = EnteroCampo(Table1, QStringLiteral("CodigoProveedor"));
    const double cambio = Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();

    // 1. The article.
    if (columna == QLatin1String("CodigoArticulo") && modificado("CodigoArticulo")) {
        const QString articulo = campo("CodigoArticulo")->AsString();
        campo("Ubicacion")->SetAsString(recepcion::Almacen().UbicacionEntradaAlmacen(campo("CodigoAlmacenEntrada")->AsString()));
        if (recepcion::ParametroAlmacen("ControlVersion") == QLatin1String("SI"))
            campo("Version")->SetAsString(
                recepcion::Valor(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo)).trimmed());
        campo("PorcentajeIVA")->SetAsFloat(recepcion::Almacen().PorcentajeIVACompra(proveedor, articulo, QString()));
        campo("PorcentajeRgo")->SetAsFloat(recepcion::Almacen().PorcentajeRgoCompra(proveedor, articulo, QString()));
        // Both column lists keep the same order, so positions 0 to 3 below mean the same for
        // either. Only the name of the discount column differs for a "UC" reference. A column
        // added or moved in one list has to be added or moved in the other.
        const Variant especificacion = recepcion::Almacen().MirarEspecificacionProveedor(
            proveedor, articulo,
            EsReferenciaUC(articulo) ? QStringLiteral("Descripcion;DescripcionAmpliada;PrecioCompra;Descuento")
                                     : QStringLiteral("Descripcion;DescripcionAmpliada;PrecioCompra;DtoLinea1"),
            cambio);
        AsignarValorLeido(campo("Descripcion"), recepcion::Elemento(especificacion, 0));
        if (recepcion::ParametroGeneral("IncorporarDAmpliadaVenta") == QLatin1String("SI"))
            AsignarValorLeido(campo("DescripcionAmpliada"), recepcion::Elemento(especificacion, 1));
        AsignarValorLeido(campo("Precio"), recepcion::Elemento(especificacion, 2));
        AsignarValorLeido(campo("Dto1"), recepcion::Elemento(especificacion, 3));
        // Step 3 reacts to quantity, price and discounts, not to the article. Listing Precio here
        // makes the amount follow an article change within the same call; the test keeps the name
        // from being listed twice.
        if (!CamposModificados.contains(QStringLiteral("Precio"))) {
            CamposModificados << QStringLiteral("Precio");
            CamposModificados.sort();
        }
        if (EsReferenciaOF(articulo)) {
            // An "OF:" reference stays in CodigoArticulo as well, where step 2 and the consignment
            // transfer read the order and sequence from it again.
            campo("Destino")->SetAsString(articulo);
            const QString clave = ClaveOperacion(articulo);
            if (!clave.isEmpty())
                AsignarValorLeido(campo("Cantidad"),
                                  recepcion::Elemento(ModuloDatos->MirarRegistroSinTabla(QStringLiteral("OORDEN"), clave, QStringLiteral("Cantidad")), 0));
        } else if (EsReferenciaUC(articulo)) {
            // Destino keeps the typed reference because CodigoArticulo is replaced just below by
            // the article of the unit. When the lookup brings no article, the reference stays in
            // both fields. The lookup key comes from the local copy, so the replacement does not
            // affect it.
            campo("Destino")->SetAsString(articulo);
            const Variant unidad = ModuloDatos->MirarRegistroSinTabla(
                QStringLiteral("UDADCOM"), ClaveUnidadOrden(articulo, QStringLiteral("UC")), QStringLiteral("CodigoArticulo;Cantidad"));
            if (!recepcion::Elemento(unidad, 0).toString().trimmed().isEmpty()) AsignarValorLeido(campo("CodigoArticulo"), recepcion::Elemento(unidad, 0));
            AsignarValorLeido(campo("Cantidad"), recepcion::Elemento(unidad, 1));
        } else if (EsReferenciaUE(articulo)) {
            // Unlike the "UC" case, CodigoArticulo keeps the typed reference here; the lookup
            // supplies only the quantity.
            campo("Destino")->SetAsString(articulo);
            AsignarValorLeido(campo("Cantidad"),
                              recepcion::Elemento(ModuloDatos->MirarRegistroSinTabla(QStringLiteral("UDADEXT"),
                                                                          ClaveUnidadOrden(articulo, QStringLiteral("UE")),
                                                                          QStringLiteral("Cantidad")),
                                       0));
        }
    }

    // 2. The quantity.
    if (columna == QLatin1String("Cantidad") && modificado("Cantidad")) {
        // Read from the line again, since step 1 of an earlier call may have put a unit's real
        // article in place of the reference typed.
        const QString articulo = campo("CodigoArticulo")->AsString();
        // For an article without an alternative purchase unit Cantidad2 is not touched and keeps
        // its value.
        if (recepcion::Almacen().TieneUnidadAlternativa(articulo, QStringLiteral("Compra")))
            campo("Cantidad2")->SetAsFloat(
                recepcion::Almacen().ConvertirCantidad(campo("Cantidad")->AsFloat(), articulo, QStringLiteral("CompraAMedida")));
        if (EsReferenciaOF(articulo)) {
            const int orden = recepcion::ParteEntera(QStringLiteral("OF"), articulo);
            const int secuencia = recepcion::ParteEntera(QStringLiteral("SEC"), articulo);
            const QString ruta = recepcion::Valor(QStringLiteral("SELECT CodigoRuta FROM ORDEN WHERE Numero = ") + QString::number(orden)).trimmed();
            const QList<QStringList> operacion =
                recepcion::Filas(QStringLiteral("SELECT CodigoComponente, NumeroOperacion, FactorConversionCompra FROM OORDEN WHERE NumeroOrden = ")
                      + QString::number(orden) + QStringLiteral("   AND NumeroSecuencia = ") + QString::number(secuencia));
            // An unreadable order has become 0 in the statements above, so it is ruled out here
            // along with an operation that was not found. In both cases the line keeps its price.
            if (orden != 0 && !operacion.isEmpty()) {
                const QStringList &o = operacion.first();
                double factor = recepcion::Numero(o.value(2));
                // A blank, unreadable or zero factor counts as 1, which avoids dividing by zero
                // and leaves the price as it was read.
                if (factor == 0) factor = 1;
                const Variant precio = recepcion::Almacen().MirarEspecificacionRangoOperacion(
                    proveedor, o.value(0), ruta, int(recepcion::Numero(o.value(1))), orden, secuencia, fecha, campo("Cantidad")->AsFloat(),
                    cambio, 0);
                // The division depends on AsignarValorLeido having returned true, so a price
                // already on the line is not divided again when no new one arrives. With a price
                // of 12, a factor of 4 and "NO" in the second element, the line gets 3.
                if (precio.isArray() && AsignarValorLeido(campo("Precio"), recepcion::Elemento(precio, 0))
                    && recepcion::Elemento(precio, 1).toString().trimmed() == QLatin1String("NO"))
                    // The operation's own tariff is per measuring unit; the line counts purchase units.
                    campo("Precio")->SetAsFloat(campo("Precio")->AsFloat() / factor);
            }
        } else {
            // The range depends on date and quantity, so changing the quantity can replace the
            // price and first discount that step 1 brought in, as well as the other two discounts.
            const Variant rango =
                recepcion::Almacen().MirarEspecificacionRangoProveedor(proveedor, articulo, fecha, campo("Cantidad")->AsFloat(), cambio);
            AsignarValorLeido(campo("Precio"), recepcion::Elemento(rango, 0));
            AsignarValorLeido(campo("Dto1"), recepcion::Elemento(rango, 1));
            AsignarValorLeido(campo("Dto2"), recepcion::Elemento(rango, 2));
            AsignarValorLeido(campo("Dto3"), recepcion::Elemento(rango, 3));
        }
    }

    // 3. The amount, rounded after every step to the currency's decimals.
    if (modificado("Cantidad") || modificado("Precio") || modificado("Dto1") || modificado("Dto2") || modificado("Dto3")) {
        const int decimales = DecimalesMonedaRegistro(EnteroCampo(Table1, QStringLiteral("CodigoMoneda")));
        // The discounts apply in cascade, each to the amount already rounded. With two decimals, 2
        // × 0.57 gives 1.14, and three discounts of 10 % give 1.03, 0.93 and 0.84; rounding only
        // once at the end would give 0.83.
        double importe = RedondearDecimales(decimales, static_cast<long double>(campo("Cantidad")->AsFloat()) * campo("Precio")->AsFloat());
        for (const char *d : {"Dto1", "Dto2", "Dto3"})
            importe = RedondearDecimales(decimales, static_cast<long double>(importe) * (1 - campo(d)->AsFloat() / 100));
        campo("Importe")->SetAsFloat(importe);
    }
}

int TfCCOMRECE::DecimalesMonedaRegistro(int CodigoMoneda)
{
    // A negative count means nothing has been read yet. The decimals are kept together with their
    // currency, so further lines in the same currency need no new lookup, while another currency
    // forces one.
    if (DecimalesMonedaLeidos < 0 || MonedaDecimalesLeidos != CodigoMoneda) {
        DecimalesMonedaLeidos = ModuloDatos->DecimalesMoneda(CodigoMoneda);
        MonedaDecimalesLeidos = CodigoMoneda;
    }
    return DecimalesMonedaLeidos;
}
