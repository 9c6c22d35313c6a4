// TMDOfProveedor: purchase orders from offer lines. An order made here copies the offer's
// supplier, address, discounts, payment, carrier, freight type (the purchasing parameter's
// when the offer has none) and currency with its current exchange rate; its number is taken
// inside the unit of work, and a number taken meanwhile by another workstation makes it try
// the next one a bounded number of times. The order line keeps the offer line's destination
// (the production unit or operation it serves), so that what it orders counts as ordered there.
// Every value reaches SQL as a literal.
#include "offers/Opromodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"
#include "purchasing/CCommodu.h"
#include "offers/GrabacionDocumento.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

#include <QStringList>

namespace {

// Turns one offer line into one purchase-order line, and first creates the order itself when the
// caller names none. The caller passes its data as one text of named values and gets the order and
// line numbers back. What the offer holds is read first, then the writes run inside a single unit
// of work: order header, order line, state of the offer line. The small helpers above the method
// turn read values into SQL literals and pick the next free number.
const QString kDatabasePedidos = QStringLiteral("Database");
const QString kSilenciosaPedidos = QStringLiteral("Silenciosa");
// How many numbers a new order tries when others are taken meanwhile.
constexpr int kIntentosNumero = 20;

// Runs one statement silently. A failure comes back as text and not as an exception, so whoever
// needs to know tests the answer with EsTextoError.
QString EjecutarPedido(const QString &sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(sentencia, kDatabasePedidos, kSilenciosaPedidos);
}

// The first column of the first row of a statement; empty on failure.
QString Leer(const QString &sentencia)
{
    // Callers cannot tell a failed read from an empty one: Siguiente then starts at 1 and the
    // exchange rate falls back to 1.
    const QString r = EjecutarPedido(sentencia);
    if (genemodu::EsTextoError(r)) return QString();
    // Rows are parted by CR LF and columns by "|", so an answer "120|7" gives "120".
    return ObtenerElemento(0, r.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("|"));
}

// The highest value read plus one; 1 when there is none or it does not read.
int Siguiente(const QString &sentencia)
{
    bool esNumero = false;
    const int mayor = Leer(sentencia).trimmed().toInt(&esNumero);
    return esNumero ? mayor + 1 : 1;
}

QString Numero(const Variant &v)
{
    return ConvertirVariantEnTexto(Variant(ConvertirVariantEnReal(v)), QString());
}
// Text that is not a whole number, empty text included, becomes 0, so codes written through here
// are never NULL.
QString Entero(const Variant &v)
{
    return QString::number(ConvertirVariantEnCadena(v).trimmed().toInt());
}
QString Texto(const Variant &v)
{
    return Entrecomillar(ConvertirVariantEnCadena(v));
}
QString Fecha(const Variant &v)
{
    // FechaLeida answers 0 for a missing date; it is written as NULL so that it is not stored as
    // the calendar's day zero.
    const double fecha = FechaLeida(v);
    return fecha == 0 ? QStringLiteral("NULL") : ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString());
}

} // namespace

// Makes the order line for the offer line named in DatosOferta. Both outputs stay 0 unless
// everything was written and confirmed, which is how a caller recognises that no order line was
// made. Missing data modules throw, while unreadable input, missing records and failed statements
// just return.
void TMDOfProveedor::GeneraPedidoComprasOfertaProveedor(const QString &DatosOferta, int &NumeroPedido, int &LineaPedido)
{
    NumeroPedido = 0;
    LineaPedido = 0;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    bool ofertaLeida = false, lineaLeida = false;
    const int oferta = ObtenerValorParametro(QStringLiteral("NumeroOferta"), DatosOferta).trimmed().toInt(&ofertaLeida);
    const int lineaOferta = ObtenerValorParametro(QStringLiteral("LineaOferta"), DatosOferta).trimmed().toInt(&lineaLeida);
    // Both keys must be whole numbers. The quantity is not tested here, and a missing or
    // unreadable NumeroPedido reads as 0, which asks for a new order.
    if (!ofertaLeida || !lineaLeida) return;
    const double cantidad = ConvertirTextoEnReal(ObtenerValorParametro(QStringLiteral("Cantidad"), DatosOferta), QString());
    const int pedidoDado = ObtenerValorParametro(QStringLiteral("NumeroPedido"), DatosOferta).trimmed().toInt();

    // What the order and its line are made of, read before anything is written.
    const Variant cabecera = ModuloDatos->MirarRegistroSinTabla(
        QStringLiteral("OFERTAP"), QString::number(oferta),
        QStringLiteral("CodigoProveedor;DtoComercial;DtoPPago;RgoFinanciacion;CodigoTransporte;CodigoFPago;Nombre;"
                       "RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;Pais;TipoPortes;CodigoMoneda;"
                       "CodigoDireccionRecepcion"));
    const Variant linea = ModuloDatos->MirarRegistroSinTabla(
        QStringLiteral("LOFERTAP"), QString::number(oferta) + u';' + QString::number(lineaOferta),
        QStringLiteral("CodigoArticulo;PorcentajeIVA;PorcentajeRgo;Descripcion;DescripcionAmpliada;Version;Precio;Dto1;"
                       "Dto2;Dto3;Importe;FechaEntrega;Destino"));
    // The offer line is needed in both cases, but the offer header only for a new order, so it is
    // tested further down in that branch.
    if (!linea.isArray()) return;
    int proveedor = 0;
    int moneda = 0;
    if (pedidoDado != 0) {
        // A line added to a named order is that order's supplier's, in that order's currency.
        const Variant pedido = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("PEDIDOC"), QString::number(pedidoDado),
                                                                  QStringLiteral("CodigoProveedor;CodigoMoneda"));
        if (!pedido.isArray()) return;
        proveedor = Entero(pedido[0]).toInt();
        moneda = Entero(pedido[1]).toInt();
    } else {
        if (!cabecera.isArray()) return;
        proveedor = Entero(cabecera[0]).toInt();
        moneda = Entero(cabecera[14]).toInt();
    }
    // Tested before the unit of work opens, so that this exception cannot interrupt a half-written
    // order.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    // The amount is worked out again from the quantity being ordered, the offer's price and its
    // three discounts, because the caller's quantity need not be the one offered.
    const double importe = MDAlmacen->CalculaImporteLinea(cantidad, ConvertirVariantEnReal(linea[6]),
                                                          ConvertirVariantEnReal(linea[7]), ConvertirVariantEnReal(linea[8]),
                                                          ConvertirVariantEnReal(linea[9]), moneda);
    const QString hoy = ConvertirVariantEnTexto(Variant::fromDateTime(Date()), QString());

    // From here to Confirmar, each return leaves the unit unconfirmed and both outputs at 0.
    genemodu::UnidadTrabajo unidad;
    int pedido = pedidoDado;
    if (pedido == 0) {
        // The offer's own freight type wins. The purchasing parameter is used only when that is
        // empty and the parameter table is open; otherwise an empty text is written.
        QString portes = ConvertirVariantEnCadena(cabecera[13]);
        if (portes.isEmpty() && MDCompras && MDCompras->Parametros && MDCompras->Parametros->Active())
            portes = MDCompras->Parametros->FieldByName(QStringLiteral("TipoPortes"))->AsString();
        const QString leido = Leer(QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = ") + QString::number(moneda));
        // A currency without a readable rate counts as 1, that is, no conversion.
        const double cambio = leido.trimmed().isEmpty() ? 1 : ConvertirTextoEnReal(leido, QString());
        // These values follow the INSERT's column list from Fecha to Estado, so a column added
        // there needs its value at the same place here. The number is left out because it is the
        // only part that changes between attempts.
        const QString valores = hoy + u',' + QString::number(proveedor) + u',' + Numero(cabecera[1]) + u','
            + Numero(cabecera[2]) + u',' + Numero(cabecera[3]) + u',' + Entero(cabecera[4]) + u',' + Entero(cabecera[5])
            + u',' + Texto(cabecera[6]) + u',' + Texto(cabecera[7]) + u',' + Texto(cabecera[8]) + u',' + Texto(cabecera[9])
            + u',' + Texto(cabecera[10]) + u',' + Texto(cabecera[11]) + u',' + Texto(cabecera[12]) + u','
            + Entrecomillar(portes) + u',' + QString::number(moneda) + u',' + Texto(cabecera[15]) + u','
            + Numero(Variant(cambio)) + QStringLiteral(",'Pendiente'");
        int numero = Siguiente(QStringLiteral("SELECT MAX(NumeroPedido) FROM PEDIDOC"));
        bool escrito = false;
        // If the highest number is 500, the attempts run from 501 to 520. The increment also runs
        // after a success: when 501 is taken and 502 goes in, numero ends at 503, which is why the
        // number is kept in pedido inside the body.
        for (int intento = 0; intento < kIntentosNumero && !escrito; ++intento, ++numero) {
            const QString r = EjecutarPedido(
                QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, DtoComercial, DtoPPago, "
                               "RgoFinanciacion, CodigoTransporte, CodigoFPago, Nombre, RazonSocial, Direccion, CodigoPostal, "
                               "Poblacion, Provincia, Pais, TipoPortes, CodigoMoneda, CodigoDireccionRecepcion, Cambio, Estado) "
                               "VALUES( ")
                + QString::number(numero) + u',' + valores + u')');
            if (!genemodu::EsTextoError(r)) {
                escrito = true;
                pedido = numero;
            } else if (!EsErrorClaveDuplicada(r)) {
                return;
            }
        }
        if (!escrito) return;
    }

    // Read after the header exists, so one statement serves both a new order, which has no lines
    // yet, and a named order that already has some.
    const int nuevaLinea = Siguiente(QStringLiteral("SELECT MAX(Linea) FROM LPEDIDOC WHERE NumeroPedido = ")
                                     + QString::number(pedido));
    const bool conAmpliada = ModuloDatos->ParamGeneralesIncorporarDAmpliadaCompra
        && EsSI(ModuloDatos->ParamGeneralesIncorporarDAmpliadaCompra->AsString());
    // The long description is copied only when the general parameter says "SI"; otherwise the line
    // gets an empty one.
    const QString ampliada = conAmpliada ? ConvertirVariantEnCadena(linea[4]) : QString();
    // NumeroOferta and LineaOferta tie the order line to its offer line; CantidadPteRecibirOferta
    // and CantidadRecibidaOferta sum by these two columns.
    const QString r = EjecutarPedido(
        QStringLiteral("INSERT INTO LPEDIDOC(NumeroPedido, Linea, Fecha, CodigoProveedor, CodigoArticulo, PorcentajeIVA, "
                       "PorcentajeRgo, Descripcion, DescripcionAmpliada, Version, Precio, Dto1, Dto2, Dto3, Importe, "
                       "FechaEntrega, Cantidad, NumeroOferta, LineaOferta, Estado, Destino) VALUES( ")
        + QString::number(pedido) + u',' + QString::number(nuevaLinea) + u',' + hoy + u',' + QString::number(proveedor)
        + u',' + Texto(linea[0]) + u',' + Numero(linea[1]) + u',' + Numero(linea[2]) + u',' + Texto(linea[3]) + u','
        + Entrecomillar(ampliada) + u',' + Texto(linea[5]) + u',' + Numero(linea[6]) + u',' + Numero(linea[7]) + u','
        + Numero(linea[8]) + u',' + Numero(linea[9]) + u',' + Numero(Variant(importe)) + u',' + Fecha(linea[11]) + u','
        + Numero(Variant(cantidad)) + u',' + QString::number(oferta) + u',' + QString::number(lineaOferta)
        + QStringLiteral(",'Pendiente',") + Texto(linea[12]) + u')');
    if (genemodu::EsTextoError(r)) return;
    // Once "Aceptada", the offer line is no longer open, so CantidadPteRecibirOferta answers 0 for
    // it even if less than the offered quantity was ordered. The header's state is not touched
    // here; AsignaEstadoOferta derives it from the lines.
    if (genemodu::EsTextoError(EjecutarPedido(QStringLiteral("UPDATE LOFERTAP SET Estado = ") + Entrecomillar(QStringLiteral("Aceptada"))
                                        + QStringLiteral(" WHERE NumeroOferta = ") + QString::number(oferta)
                                        + QStringLiteral(" AND Linea = ") + QString::number(lineaOferta))))
        return;
    unidad.Confirmar();
    // Set only after confirming, so a caller never sees the number of an order that was not kept.
    NumeroPedido = pedido;
    LineaPedido = nuevaLinea;
}
