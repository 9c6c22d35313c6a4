// TMDAlmacen: quantities written with their units, as document grids and stock consultations
// show them.
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduUnidadesInterno.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almamodu;

namespace {

// Writes quantities as text with their unit, using one number mask throughout. The unit names come
// from TextosUnidades, and a switch of the general parameters decides whether the alternative unit
// is shown. Where both units appear, the alternative one goes first and the measure unit follows
// after " / ", with ConvertirCantidad giving the second figure. Subcontracted operations take
// their unit from the supplier's record of the operation instead.
QString Q(double cantidad)
{
    return FormatFloat(TMDAlmacen::MascaraCantidad(), cantidad);
}

bool UsaUnidadAlternativa(const char *parametro, const QString &unidad)
{
    // The unit must exist and its switch must be "SI"; a parameter column that is not found counts
    // as off through EsSi.
    if (!ModuloDatos || unidad.isEmpty()) return false;
    return EsSi(ModuloDatos->ParamGenerales->FindField(QString::fromLatin1(parametro)));
}

// A whole number written in a text, or false.
bool LeerEntero(const QString &texto, int &valor)
{
    bool ok = false;
    // Surrounding blanks are accepted; "12.5", an empty text or a number too large for an int is
    // refused.
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

} // namespace

QString TMDAlmacen::MascaraCantidad()
{
    // The semicolons part the mask into the sections for positive, negative and zero values. The
    // negative section is left empty, and the last one makes a zero print as 0.
    return PlantillasNumericas[1] + QStringLiteral(" ;;0 ");
}

QString TMDAlmacen::TextoCantidad(const QString &CodigoArticulo, double Cantidad, const QString &Modo)
{
    QString medida, compra, venta;
    TextosUnidades(CodigoArticulo, medida, compra, venta);

    // This mode carries the supplier after a semicolon, as in "Subcontratación;25": element 0 is
    // the mode and element 1 the supplier code. The other modes are compared as a whole text.
    if (ObtenerElemento(0, Modo, QStringLiteral(";")) == QStringLiteral("Subcontratación")) {
        // The bare number is prepared first because every failure below returns it.
        const QString texto = Q(Cantidad);
        if (!TModuloDatosBase::AbrirEIniciarTabla(Orden) || !TModuloDatosBase::AbrirEIniciarTabla(OOrden)) return texto;
        // Grids draw their cells with this text: a code that is not a whole number gives the
        // number alone.
        int proveedor = 0, orden = 0, secuencia = 0;
        if (!LeerEntero(ObtenerElemento(1, Modo, QStringLiteral(";")), proveedor)
            || !LeerEntero(ObtenerParteReferencia(QStringLiteral("OF"), CodigoArticulo), orden)
            || !LeerEntero(ObtenerParteReferencia(QStringLiteral("SEC"), CodigoArticulo), secuencia))
            return texto;
        // A missing order only leaves the route empty and the search goes on, whereas a missing
        // operation ends it, since the component and operation number come from that row. Both
        // FindKey calls move the current record of the tables Orden and OOrden.
        const QString ruta = Orden->FindKey({Variant(orden)}) ? Orden->FieldByName(QStringLiteral("CodigoRuta"))->AsString()
                                                              : QString();
        if (!OOrden->FindKey({Variant(orden), Variant(secuencia)})) return texto;
        const almacen::Respuesta unidad = almacen::Ejecutar(
            QStringLiteral("SELECT UnidadMedida FROM PROVOPE WHERE CodigoProveedor = ") + QString::number(proveedor)
                + QStringLiteral(" AND CodigoArticulo = ")
                + ConvertirVariantEnTexto(Variant(OOrden->FieldByName(QStringLiteral("CodigoComponente"))->AsString()),
                                          QString())
                + QStringLiteral(" AND CodigoRuta = ") + ConvertirVariantEnTexto(Variant(ruta), QString())
                + QStringLiteral(" AND NumeroOperacion = ")
                + QString::number(OOrden->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger()));
        const QString primera = unidad.PrimeraFila();
        if (primera.isEmpty()) return texto;
        return texto + u' ' + primera;
    }
    // Only the name of the unit is chosen here; the number is written as given, so the caller must
    // pass it already in the unit that will be shown.
    if (Modo == QLatin1String("Compra"))
        return Q(Cantidad) + u' ' + (UsaUnidadAlternativa("CantidadUdAltCompra", compra) ? compra : medida);
    if (Modo == QLatin1String("Venta"))
        return Q(Cantidad) + u' ' + (UsaUnidadAlternativa("CantidadUdAltVenta", venta) ? venta : medida);
    if (Modo == QLatin1String("Medida")) return Q(Cantidad) + u' ' + medida;
    // An unknown Modo gives an empty text, not the bare number.
    return QString();
}

QString TMDAlmacen::TextoDisponible(const QString &CodigoArticulo, const QString &Modo)
{
    const bool esCompra = Modo == QLatin1String("Compra");
    // Modes other than "Compra" and "Venta" leave before any query is made.
    if (!esCompra && Modo != QLatin1String("Venta")) return QString();
    QString medida, compra, venta;
    TextosUnidades(CodigoArticulo, medida, compra, venta);
    const double disponible = Disponible(CodigoArticulo, QString());
    const QString enMedida = Q(disponible) + u' ' + medida;
    const QString alternativa = esCompra ? compra : venta;
    if (!UsaUnidadAlternativa(esCompra ? "CantidadUdAltCompra" : "CantidadUdAltVenta", alternativa)) return enMedida;
    // The available stock is in the measure unit and is converted towards the alternative one.
    // With a purchase factor of 12, a stock of 24 is shown as 2 purchase units, then 24 measure
    // units.
    const double convertido =
        ConvertirCantidad(disponible, CodigoArticulo, esCompra ? QStringLiteral("MedidaACompra") : QStringLiteral("MedidaAVenta"));
    return Q(convertido) + u' ' + alternativa + QStringLiteral(" / ") + enMedida;
}

QString TMDAlmacen::TextoPteEnviar(const QString &CodigoArticulo)
{
    // Pending quantities to send are held in the unit of the sale documents.
    QString medida, compra, venta;
    TextosUnidades(CodigoArticulo, medida, compra, venta);
    const double pendiente = CantidadPteEnviar(CodigoArticulo, QString());
    // Two switches must agree: sale orders must use the alternative unit, and quantities must be
    // shown in it. Otherwise the figure is labelled with the measure unit and not converted.
    const bool enPedido = ModuloDatos && EsSi(ModuloDatos->ParamGenerales->FindField(QStringLiteral("UdAltVentaEnPedido")));
    if (!enPedido || !UsaUnidadAlternativa("CantidadUdAltVenta", venta)) return Q(pendiente) + u' ' + medida;
    // The conversion runs the other way from TextoDisponible: the pending figure is already in the
    // sale unit, so the part after the slash is the calculated one.
    return Q(pendiente) + u' ' + venta + QStringLiteral(" / ")
           + Q(ConvertirCantidad(pendiente, CodigoArticulo, QStringLiteral("VentaAMedida"))) + u' ' + medida;
}

QString TMDAlmacen::TextoPteRecibir(const QString &CodigoArticulo)
{
    // Pending quantities to receive are held in the unit of the purchase documents.
    QString medida, compra, venta;
    TextosUnidades(CodigoArticulo, medida, compra, venta);
    const double pendiente = CantidadPteRecibir(CodigoArticulo, QString(), QString());
    // One switch decides here, as purchases have no separate one for their orders.
    if (!UsaUnidadAlternativa("CantidadUdAltCompra", compra)) return Q(pendiente) + u' ' + medida;
    return Q(pendiente) + u' ' + compra + QStringLiteral(" / ")
           + Q(ConvertirCantidad(pendiente, CodigoArticulo, QStringLiteral("CompraAMedida"))) + u' ' + medida;
}
