// TMDOdette::GenerarPedidoComprasTeskaNet: a purchase order in the platform's own XML layout
// (ODETMODUXmlPropio.h): the order with its parties, delivery, discounts, taxes, totals,
// payment form and lines. A failed query or a missing tax identifier writes no file.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUXmlPropio.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"
#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

#include <QDir>

namespace {

QString Texto(const TKRMQuery &q, const char *campo)
{
    return TextoCampoXmlPropio(q, QString::fromLatin1(campo));
}

double Numero(const TKRMQuery &q, const char *campo)
{
    return NumeroCampoXmlPropio(q, QString::fromLatin1(campo));
}

// The supplier's own code of the article, from its supplier-article agreement.
QString CodigoVendedor(int CodigoProveedor, const QString &CodigoArticulo)
{
    // A missing warehouse module stops the whole order with an exception instead of leaving the
    // code out.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.MirarEspecificacionProveedor"));
    const Variant r = MDAlmacen->MirarEspecificacionProveedor(CodigoProveedor, CodigoArticulo,
                                                              QStringLiteral("CodigoAlternativo"), 1);
    // A result that is not an array gives an empty code, and Linea then writes no CODIGO_VENDEDOR
    // entry.
    return r.isArray() ? r[0].toString().trimmed() : QString();
}

// Writes the row the query stands on and leaves the writer at the depth it had on entry. Cerrar
// takes no name and closes the innermost open element, so each Abrir here needs its own Cerrar,
// also inside the conditional parts.
void Linea(TEscritorXmlPropio &x, const TKRMQuery &l)
{
    x.Abrir(QStringLiteral("Linea"), {{QStringLiteral("numeroLinea"), Texto(l, "Linea")}});
    const QString articulo = Texto(l, "CodigoArticulo");
    x.Abrir(QStringLiteral("ListArticulos"));
    // The buyer's code is written for every line; the EAN and the supplier's code are added just
    // when they are not empty, under the same element name and told apart by "tipo".
    x.Valor(QStringLiteral("ArticuloID"), articulo, {{QStringLiteral("tipo"), QStringLiteral("CODIGO_COMPRADOR")}});
    const QString ean = Texto(l, "ARTICULO_CodigoEAN");
    if (!ean.isEmpty()) x.Valor(QStringLiteral("ArticuloID"), ean, {{QStringLiteral("tipo"), QStringLiteral("EAN")}});
    // The supplier is the one on the line itself, not the one in the order's header.
    const QString vendedor = CodigoVendedor(int(Numero(l, "CodigoProveedor")), articulo);
    if (!vendedor.isEmpty())
        x.Valor(QStringLiteral("ArticuloID"), vendedor, {{QStringLiteral("tipo"), QStringLiteral("CODIGO_VENDEDOR")}});
    x.Cerrar();
    x.Abrir(QStringLiteral("Nombre"));
    x.Valor(QStringLiteral("Texto"), Texto(l, "Descripcion"));
    x.Cerrar();
    x.Numero(QStringLiteral("Cantidad"), Numero(l, "Cantidad"));
    x.Abrir(QStringLiteral("PrecioBruto"));
    x.Numero(QStringLiteral("Importe"), Numero(l, "Precio"));
    x.Cerrar();
    x.DescuentosEImpuestosLinea(l);
    const TField *entrega = l.FindField(QStringLiteral("FechaEntrega"));
    // A zero date counts as no date, like a missing or null field; the whole ListMovimientos block
    // is then left out rather than written empty.
    if (entrega && !entrega->IsNull() && entrega->AsDateTime() != 0) {
        x.Abrir(QStringLiteral("ListMovimientos"));
        x.Abrir(QStringLiteral("Movimiento"), {{QStringLiteral("tipo"), QStringLiteral("ENTREGA")}});
        x.Abrir(QStringLiteral("Fechas"));
        x.Valor(QStringLiteral("FechaRequerida"), DateToStr(entrega->AsDateTime()));
        x.Cerrar();
        x.Cerrar();
        x.Cerrar();
    }
    x.Cerrar();
}

} // namespace

// Returns the path of the file, or an empty string when nothing was written. The document is built
// in memory and goes to disk in GuardarXmlPropio at the very end, so a return or an exception on
// the way leaves no partial file. Missing purchasing or warehouse modules raise ENoDisponible,
// which the caller must expect besides the empty result.
QString TMDOdette::GenerarPedidoComprasTeskaNet(int NumeroPedido)
{
    TKRMQuery pedido(this);
    // Left joins keep the order when a related record is missing; its columns are then null. The
    // DIRRECEP_ and TRANSPRT_ prefixes are the ones handed to DireccionCamposXmlPropio further
    // down, so aliases and prefixes must change together. From PROVEEDR just the tax identifier is
    // taken.
    pedido.SetSQLText(QStringLiteral(
        "SELECT PEDIDOC.*, DIRRECEP.Nombre AS DIRRECEP_Nombre, DIRRECEP.Direccion AS DIRRECEP_Direccion, "
        "DIRRECEP.CodigoPostal AS DIRRECEP_CodigoPostal, DIRRECEP.Pais AS DIRRECEP_Pais, "
        "DIRRECEP.Provincia AS DIRRECEP_Provincia, DIRRECEP.Poblacion AS DIRRECEP_Poblacion, "
        "TRANSPRT.Nombre AS TRANSPRT_Nombre, TRANSPRT.Direccion AS TRANSPRT_Direccion, "
        "TRANSPRT.CodigoPostal AS TRANSPRT_CodigoPostal, TRANSPRT.Pais AS TRANSPRT_Pais, "
        "TRANSPRT.Provincia AS TRANSPRT_Provincia, TRANSPRT.Poblacion AS TRANSPRT_Poblacion, "
        "FPAGO.SituacionEfecto AS FPAGO_SituacionEfecto, PROVEEDR.CIF AS PROVEEDR_CIF "
        "FROM PEDIDOC LEFT OUTER JOIN DIRRECEP ON PEDIDOC.CodigoDireccionRecepcion = DIRRECEP.Codigo "
        "LEFT OUTER JOIN TRANSPRT ON PEDIDOC.CodigoTransporte = TRANSPRT.Codigo "
        "LEFT OUTER JOIN MONEDA ON PEDIDOC.CodigoMoneda = MONEDA.Codigo "
        "LEFT OUTER JOIN FPAGO ON PEDIDOC.CodigoFPago = FPAGO.Codigo "
        "LEFT OUTER JOIN PROVEEDR ON PEDIDOC.CodigoProveedor = PROVEEDR.Codigo "
        "WHERE PEDIDOC.NumeroPedido = %1").arg(NumeroPedido));
    // A failed query and an unknown order number end alike, with an empty result and no message
    // from this method.
    if (!TModuloDatos::EjecutarQuery(&pedido, QStringLiteral("Open")) || pedido.Eof()) return QString();

    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.CalculaTotalesPedido"));
    TTotalesPedidoC totales;
    MDCompras->CalculaTotalesPedido(NumeroPedido, false, totales);

    const bool urgente = Texto(pedido, "TipoPedido") == QLatin1String("Urgente");
    const QString situacion = Texto(pedido, "FPAGO_SituacionEfecto");
    // Stays empty for any other situation, including an order without a payment form, and is
    // passed to Pago like that.
    QString formaPago;
    if (situacion == QLatin1String("No Remesable")) formaPago = QStringLiteral("CHEQUE");
    else if (situacion == QLatin1String("Remesable")) formaPago = QStringLiteral("PAYMENT_TO_BANK_ACCOUNT");

    const QString cifEmpresa = CIFEmpresaXmlPropio();
    // Both identifiers are checked before the first element is opened, because the parties below
    // are identified by them.
    if (cifEmpresa.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("Debe definir el CIF de su empresa en Parámetros Globales"));
        return QString();
    }
    const QString cifProveedor = Texto(pedido, "PROVEEDR_CIF");
    if (cifProveedor.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("El proveedor no tiene el CIF definido"));
        return QString();
    }
    const TDireccionXmlPropio empresa = DireccionEmpresaXmlPropio();

    TEscritorXmlPropio x;
    x.Abrir(QStringLiteral("Pedido"));
    // InfoGeneral stays open through the parties, delivery, discounts, taxes, totals and payment
    // form, and is closed just before the lines are queried. A block added in between must close
    // all it opens, or the later elements would land at the wrong level.
    x.Abrir(QStringLiteral("InfoGeneral"), {{QStringLiteral("tipo"), QStringLiteral("NORMAL")},
                                            {QStringLiteral("funcion"), QStringLiteral("ORIGINAL")},
                                            {QStringLiteral("urgente"), urgente ? QStringLiteral("true") : QStringLiteral("false")},
                                            // Fixed whatever the order's currency: the platform's readers rely on it.
                                            {QStringLiteral("moneda"), QStringLiteral("EUR")}});
    x.Abrir(QStringLiteral("Numeros"));
    x.Valor(QStringLiteral("NumeroTramitador"), QString::number(NumeroPedido));
    x.Cerrar();
    const TField *fecha = pedido.FindField(QStringLiteral("Fecha"));
    // A missing or null date still gives a Fecha element, with an empty value.
    x.Valor(QStringLiteral("Fecha"), fecha && !fecha->IsNull() ? FechaXmlPropio(fecha->AsDateTime()) : QString());
    x.Abrir(QStringLiteral("Entidades"));
    // The company appears twice, as the one handling the order and as the buyer, with the same
    // identifier and address.
    x.Entidad(QStringLiteral("Tramitador"), cifEmpresa, empresa, false);
    x.Entidad(QStringLiteral("Comprador"), cifEmpresa, empresa, false);
    x.Entidad(QStringLiteral("Vendedor"), cifProveedor, DireccionCamposXmlPropio(pedido, QString()), true);
    x.Cerrar();

    x.Abrir(QStringLiteral("Movimiento"), {{QStringLiteral("tipo"), QStringLiteral("ENTREGA")}});
    const TDireccionXmlPropio recepcion = DireccionCamposXmlPropio(pedido, QStringLiteral("DIRRECEP_"));
    // The place of delivery goes under the company's own tax identifier. With neither a name nor a
    // street, as when the join found no record, it is left out, but the Movimiento around it is
    // still written.
    if (!recepcion.NombreEntidad.isEmpty() || !recepcion.Direccion.isEmpty())
        x.Entidad(QStringLiteral("Entidad"), cifEmpresa, recepcion, true);
    const TDireccionXmlPropio transporte = DireccionCamposXmlPropio(pedido, QStringLiteral("TRANSPRT_"));
    // The same test as for the place of delivery avoids a Transporte block with an empty address.
    if (!transporte.NombreEntidad.isEmpty() || !transporte.Direccion.isEmpty()) {
        x.Abrir(QStringLiteral("Transporte"));
        x.Abrir(QStringLiteral("Agencia"));
        x.Direccion(transporte, true);
        x.Cerrar();
        x.Cerrar();
    }
    x.Cerrar();

    // The list is opened just when it will have an entry, so this condition must cover the same
    // amounts as the four tests inside; a new discount has to be added in both places.
    if (totales.ImporteDtoComercial != 0 || totales.ImporteDtoEspecial != 0 || totales.ImporteDtoPPago != 0 ||
        totales.ImporteRgoFinanciacion != 0) {
        x.Abrir(QStringLiteral("ListDescuentosCargos"));
        // The percentage shown comes from the order and the amount from the calculated totals. The
        // three discounts state Subtotal as their base, while the financing charge has a base of
        // its own and passes false where the discounts pass true.
        if (totales.ImporteDtoComercial != 0)
            x.DescuentoCargo(true, QStringLiteral("TD"), 1, totales.Subtotal, Numero(pedido, "DtoComercial"),
                             totales.ImporteDtoComercial);
        if (totales.ImporteDtoEspecial != 0)
            x.DescuentoCargo(true, QStringLiteral("TD"), 1, totales.Subtotal, Numero(pedido, "DtoEspecial"),
                             totales.ImporteDtoEspecial);
        if (totales.ImporteDtoPPago != 0)
            x.DescuentoCargo(true, QStringLiteral("EAB"), 1, totales.Subtotal, Numero(pedido, "DtoPPago"),
                             totales.ImporteDtoPPago);
        if (totales.ImporteRgoFinanciacion != 0)
            x.DescuentoCargo(false, QStringLiteral("FI"), 2, totales.BaseImponibleRgoFinanciacion,
                             Numero(pedido, "RgoFinanciacion"), totales.ImporteRgoFinanciacion);
        x.Cerrar();
    }
    x.Abrir(QStringLiteral("ListImpuestos"));
    // Each position holds one tax base with its VAT and surcharge, so a base can give two entries:
    // 100 with 20 of VAT and 5 of surcharge writes VAT 100/20 and RE 100/5. A base whose two
    // amounts are zero writes none. The loop reads positions 0 to 9, so the arrays need at least
    // ten.
    for (int i = 0; i < 10; ++i) {
        if (totales.BaseImponibleIVA[i] == 0) continue;
        if (totales.ImporteIVA[i] != 0)
            x.Impuesto(QStringLiteral("VAT"), totales.BaseImponibleIVA[i], totales.PorcentajeIVA[i], totales.ImporteIVA[i]);
        if (totales.ImporteRgo[i] != 0)
            x.Impuesto(QStringLiteral("RE"), totales.BaseImponibleIVA[i], totales.PorcentajeRgo[i], totales.ImporteRgo[i]);
    }
    x.Cerrar();
    x.Abrir(QStringLiteral("Totales"));
    // The totals are written as CalculaTotalesPedido gave them and are not added up again from the
    // entries above.
    x.Numero(QStringLiteral("BaseImponible"), totales.BaseImponible);
    x.Numero(QStringLiteral("ImporteImpuestos"), totales.Impuestos);
    x.Numero(QStringLiteral("ImportePagar"), totales.TotalPedido);
    x.Cerrar();
    x.Pago(formaPago);
    x.Cerrar(); // InfoGeneral

    TKRMQuery lineas(this);
    // The inner join leaves out lines whose article has no ARTICULO record; the order by Linea
    // fixes their sequence in the document.
    lineas.SetSQLText(QStringLiteral(
        "SELECT LPEDIDOC.*, ARTICULO.CodigoEAN AS ARTICULO_CodigoEAN FROM LPEDIDOC "
        "INNER JOIN ARTICULO ON LPEDIDOC.CodigoArticulo = ARTICULO.Codigo "
        "WHERE LPEDIDOC.NumeroPedido = %1 ORDER BY LPEDIDOC.Linea").arg(NumeroPedido));
    // A failure here drops the header already built, since nothing has been saved yet. An order
    // without lines is not a failure and gets an empty ListLineas.
    if (!TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Open"))) return QString();
    x.Abrir(QStringLiteral("ListLineas"));
    for (lineas.First(); !lineas.Eof(); lineas.Next()) Linea(x, lineas);
    x.Cerrar();
    x.Cerrar(); // Pedido

    return GuardarXmlPropio(x, QStringLiteral("Ppr"), NumeroPedido);
}

// Expects a finished document, with its elements closed, and gives back the path or, after a
// message, an empty string. The name is the prefix and the number padded to eight digits: "Ppr"
// and 1234 give Ppr00001234.xml.
QString TMDOdette::GuardarXmlPropio(const TEscritorXmlPropio &Documento, const QString &Prefijo, int Numero)
{
    const QString carpeta = CarpetaDocumentosTeskaNet();
    // The empty path is tested on its own because QDir takes it as the current directory, which
    // would pass as existing. The folder is not created when it is missing.
    if (carpeta.isEmpty() || !QDir(generuti::RutaNativa(carpeta)).exists()) {
        MensajeSegunSilencio(QStringLiteral("No existe la carpeta de documentos de Teska Net: ") + carpeta);
        return QString();
    }
    const QString path = generuti::RutaNativa(generuti::AnadirSeparador(carpeta) + Prefijo +
                                              QStringLiteral("%1").arg(Numero, 8, 10, QLatin1Char('0')) +
                                              QStringLiteral(".xml"));
    // The path is returned just after a successful save, so a caller that gets one can count on
    // the file having been written.
    if (!Documento.Guardar(path)) {
        MensajeSegunSilencio(QStringLiteral("No se puede escribir el archivo ") + path);
        return QString();
    }
    return path;
}
