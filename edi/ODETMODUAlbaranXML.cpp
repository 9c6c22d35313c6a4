// TMDOdette::GenerarAlbaranTeskaNet: a customer delivery note in the platform's own XML layout
// (ODETMODUXmlPropio.h): the note with its parties, collection and delivery points, carrier,
// discounts, taxes, totals, payment form and the lines with a quantity. A failed query or a
// missing tax identifier writes no file.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUXmlPropio.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "sales/Factmodu.h"

// Writes a delivery note straight into an XML layout, with no stylesheet in between. It reads the
// note with its joined address, carrier and payment form, obtains the totals from the billing
// module, fills one writer in document order and hands it to GuardarXmlPropio as the very last
// step. Because of that order, an earlier return leaves nothing on disk. An empty string means the
// note was not found, a query failed or a tax identifier is missing, while a missing billing
// module throws ENoDisponible.
QString TMDOdette::GenerarAlbaranTeskaNet(int NumeroAlbaran)
{
    const auto Texto = [](const TKRMQuery &q, const char *campo) { return TextoCampoXmlPropio(q, QLatin1String(campo)); };
    const auto Numero = [](const TKRMQuery &q, const char *campo) { return NumeroCampoXmlPropio(q, QLatin1String(campo)); };
    // The currency attribute shared by the amounts that carry one. It is the constant EUR, in line
    // with the moneda attribute of InfoGeneral.
    const TEscritorXmlPropio::Atributos Euros{{QStringLiteral("codeMoneda"), QStringLiteral("EUR")}};

    TKRMQuery albaran(this);
    // The aliases matter: DIRCCION_ and TRANSPRT_ are the prefixes later passed to
    // DireccionCamposXmlPropio, which gathers an address from the columns that start with them.
    // Renaming an alias here would break that link without any compile error. The address type is
    // tested in the join, so a note without a delivery address is still found.
    albaran.SetSQLText(QStringLiteral(
        "SELECT ALBARAN.*, DIRCCION.Nombre AS DIRCCION_Nombre, DIRCCION.Direccion AS DIRCCION_Direccion, "
        "DIRCCION.CodigoPostal AS DIRCCION_CodigoPostal, DIRCCION.Pais AS DIRCCION_Pais, "
        "DIRCCION.Provincia AS DIRCCION_Provincia, DIRCCION.Poblacion AS DIRCCION_Poblacion, "
        "TRANSPRT.Nombre AS TRANSPRT_Nombre, TRANSPRT.Direccion AS TRANSPRT_Direccion, "
        "TRANSPRT.CodigoPostal AS TRANSPRT_CodigoPostal, TRANSPRT.Pais AS TRANSPRT_Pais, "
        "TRANSPRT.Provincia AS TRANSPRT_Provincia, TRANSPRT.Poblacion AS TRANSPRT_Poblacion, "
        "FPAGO.SituacionEfectoPago AS FPAGO_SituacionEfectoPago, CLIENTE.CIF AS CLIENTE_CIF "
        "FROM ALBARAN LEFT OUTER JOIN DIRCCION ON ALBARAN.CodigoDireccionEnvio = DIRCCION.CodigoDireccion "
        "AND ALBARAN.CodigoCliente = DIRCCION.CodigoCliente AND DIRCCION.Tipo = 'Envio' "
        "LEFT OUTER JOIN TRANSPRT ON ALBARAN.CodigoTransporte = TRANSPRT.Codigo "
        "LEFT OUTER JOIN MONEDA ON ALBARAN.CodigoMoneda = MONEDA.Codigo "
        "LEFT OUTER JOIN FPAGO ON ALBARAN.CodigoFPago = FPAGO.Codigo "
        "LEFT OUTER JOIN CLIENTE ON ALBARAN.CodigoCliente = CLIENTE.Codigo "
        "WHERE ALBARAN.NumeroAlbaran = %1").arg(NumeroAlbaran));
    // An unknown note number ends here like a failed query, without a message from this line.
    if (!TModuloDatos::EjecutarQuery(&albaran, QStringLiteral("Open")) || albaran.Eof()) return QString();

    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaTotalesAlbaran"));
    // Zeroed first, so that totals the calculation does not set count as absent in the tests for
    // discounts and taxes.
    TTotalesAlbaran t{};
    MDFacturacion->CalculaTotalesAlbaran(NumeroAlbaran, QStringLiteral("Todo"), false, t);

    const QString situacion = Texto(albaran, "FPAGO_SituacionEfectoPago");
    QString formaPago;
    // Only two payment situations are translated. With any other text, or with no payment form
    // joined, formaPago stays empty and Pago is still called with it.
    if (situacion == QLatin1String("Iniciativa Proveedor")) formaPago = QStringLiteral("CHEQUE");
    else if (situacion == QLatin1String("Iniciativa Propia")) formaPago = QStringLiteral("PAYMENT_TO_BANK_ACCOUNT");

    const QString cifEmpresa = CIFEmpresaXmlPropio();
    if (cifEmpresa.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("Debe definir el CIF de su empresa en Parámetros Globales"));
        return QString();
    }
    // The identifier comes from the customer's record, unlike the UBL document, which takes the
    // one stored on the note. A note can therefore pass this test in one format and fail it in the
    // other.
    const QString cifCliente = Texto(albaran, "CLIENTE_CIF");
    if (cifCliente.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("El cliente no tiene el CIF definido"));
        return QString();
    }
    // Read once because the company appears three times below: as Tramitador, as Vendedor and as
    // PuntoEmision, each time with the same identifier.
    const TDireccionXmlPropio empresa = DireccionEmpresaXmlPropio();
    // Kept for the line loop, where ArticulosLineaCliente needs the customer next to the line's
    // own fields.
    const int codigoCliente = int(Numero(albaran, "CodigoCliente"));

    TEscritorXmlPropio x;
    x.Abrir(QStringLiteral("Albaran"),
            {{QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")}});
    // InfoGeneral stays open until after the payment form; parties, movement, discounts, taxes and
    // totals are all nested in it, and ListLineas follows as its sibling.
    x.Abrir(QStringLiteral("InfoGeneral"), {{QStringLiteral("tipo"), QStringLiteral("DESPATCH_ADVICE")},
                                            {QStringLiteral("funcion"), QStringLiteral("ORIGINAL")},
                                            {QStringLiteral("moneda"), QStringLiteral("EUR")}});
    x.Valor(QStringLiteral("NumeroAlbaran"), QString::number(NumeroAlbaran));
    x.Valor(QStringLiteral("Fecha"), FechaXmlPropio(FechaCampoXmlPropio(albaran, QStringLiteral("Fecha"))));
    x.Abrir(QStringLiteral("NumerosPedidos"));
    const QString suPedido = Texto(albaran, "SuPedido");
    // The element is never left empty: without a customer order number it says Ninguno.
    x.Valor(QStringLiteral("NumeroTramitador"), suPedido.isEmpty() ? QStringLiteral("Ninguno") : suPedido);
    x.Cerrar();
    x.Abrir(QStringLiteral("Entidades"));
    x.Entidad(QStringLiteral("Tramitador"), cifEmpresa, empresa, false);
    // The empty prefix selects the note's own address columns, which come from ALBARAN.* without
    // an alias.
    x.Entidad(QStringLiteral("Comprador"), cifCliente, DireccionCamposXmlPropio(albaran, QString()), true);
    x.Entidad(QStringLiteral("Vendedor"), cifEmpresa, empresa, false);
    x.Cerrar();

    x.Abrir(QStringLiteral("Movimiento"), {{QStringLiteral("tipo"), QStringLiteral("RECOGIDA")}});
    x.Valor(QStringLiteral("NumeroBultos"), Texto(albaran, "NumeroBultos"));
    x.Entidad(QStringLiteral("PuntoEmision"), cifEmpresa, empresa, false);
    const TDireccionXmlPropio entrega = DireccionCamposXmlPropio(albaran, QStringLiteral("DIRCCION_"));
    // With no delivery address the outer join returns null columns, so both texts are blank and
    // the delivery point is left out. Either a name or a street is enough to write it.
    if (!entrega.NombreEntidad.isEmpty() || !entrega.Direccion.isEmpty())
        x.Entidad(QStringLiteral("PuntoEntrega"), cifCliente, entrega, true);
    const TDireccionXmlPropio transporte = DireccionCamposXmlPropio(albaran, QStringLiteral("TRANSPRT_"));
    // The same test for the carrier. The freight amount is nested in this block, so a note without
    // carrier data shows no ImportePortes either.
    if (!transporte.NombreEntidad.isEmpty() || !transporte.Direccion.isEmpty()) {
        x.Abrir(QStringLiteral("Transporte"));
        x.Abrir(QStringLiteral("Agencia"));
        x.Direccion(transporte, true);
        x.Cerrar();
        x.Numero(QStringLiteral("Importe"), Numero(albaran, "ImportePortes"));
        x.Cerrar();
    }
    x.Cerrar();

    // Discounts and the financing surcharge share one list here, so the surcharge takes part in
    // the test. Leaving it out would lose the surcharge of a note that has no discounts.
    if (t[taImporteDtoComercial] != 0 || t[taImporteDtoEspecial] != 0 || t[taImporteDtoPPago] != 0 ||
        t[taImporteRgoFinanciacion] != 0) {
        x.Abrir(QStringLiteral("ListDescuentosCargos"));
        // The first argument separates discounts (true) from the surcharge (false). The discounts
        // pass 1 and quote the subtotal as base; the surcharge passes 2 and quotes the taxable
        // base.
        if (t[taImporteDtoComercial] != 0)
            x.DescuentoCargo(true, QStringLiteral("TD"), 1, t[taSubtotal], Numero(albaran, "DtoComercial"),
                             t[taImporteDtoComercial]);
        if (t[taImporteDtoEspecial] != 0)
            x.DescuentoCargo(true, QStringLiteral("TD"), 1, t[taSubtotal], Numero(albaran, "DtoEspecial"),
                             t[taImporteDtoEspecial]);
        if (t[taImporteDtoPPago] != 0)
            x.DescuentoCargo(true, QStringLiteral("EAB"), 1, t[taSubtotal], Numero(albaran, "DtoPPago"),
                             t[taImporteDtoPPago]);
        if (t[taImporteRgoFinanciacion] != 0)
            x.DescuentoCargo(false, QStringLiteral("FI"), 2, t[taBaseImponible], Numero(albaran, "RgoFinanciacion"),
                             t[taImporteRgoFinanciacion]);
        x.Cerrar();
    }
    x.Abrir(QStringLiteral("ListImpuestos"));
    // Three tax bands, addressed as first constant plus i, which needs consecutive constants. A
    // band without base is skipped; one with a base can give a VAT entry, an RE entry, or both on
    // that same base.
    for (int i = 0; i < 3; ++i) {
        const double base = t[taBaseImponible1 + i];
        if (base == 0) continue;
        if (t[taImporteIVA1 + i] != 0)
            x.Impuesto(QStringLiteral("VAT"), base, t[taPorcentajeIVA1 + i], t[taImporteIVA1 + i]);
        if (t[taImporteRGO1 + i] != 0)
            x.Impuesto(QStringLiteral("RE"), base, t[taPorcentajeRGO1 + i], t[taImporteRGO1 + i]);
    }
    x.Cerrar();
    x.Abrir(QStringLiteral("Totales"));
    x.Valor(QStringLiteral("BaseImponible"), NumeroXmlPropio(t[taBaseImponible]), Euros);
    x.Valor(QStringLiteral("ImporteImpuestos"), NumeroXmlPropio(t[taImpuestos]), Euros);
    x.Valor(QStringLiteral("ImportePagar"), NumeroXmlPropio(t[taTotalAlbaran]), Euros);
    x.Cerrar();
    x.Pago(formaPago);
    x.Cerrar(); // InfoGeneral

    // The order a line comes from is joined, so that its date is read as a date.
    TKRMQuery lineas(this);
    lineas.SetSQLText(QStringLiteral(
        "SELECT LALBARAN.*, ARTICULO.CodigoEAN AS ARTICULO_CodigoEAN, PEDIDO.SuPedido AS PEDIDO_SuPedido, "
        "PEDIDO.Fecha AS PEDIDO_Fecha FROM LALBARAN "
        "LEFT OUTER JOIN ARTICULO ON LALBARAN.CodigoArticulo = ARTICULO.Codigo "
        "LEFT OUTER JOIN PEDIDO ON LALBARAN.NumeroRegistro = PEDIDO.NumeroRegistro "
        "WHERE LALBARAN.NumeroAlbaran = %1 ORDER BY LALBARAN.Linea").arg(NumeroAlbaran));
    // The header is already in the writer at this point, but nothing has been saved, so returning
    // here still produces no file.
    if (!TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Open"))) return QString();
    x.Abrir(QStringLiteral("ListLineas"));
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        const double cantidad = Numero(lineas, "Cantidad");
        if (cantidad == 0) continue;
        x.Abrir(QStringLiteral("Linea"), {{QStringLiteral("numeroLinea"), Texto(lineas, "Linea")}});
        x.Abrir(QStringLiteral("Articulo"), {{QStringLiteral("tipo"), QStringLiteral("NORMAL")}});
        x.ArticulosLineaCliente(lineas, codigoCliente);
        x.Abrir(QStringLiteral("Nombre"));
        x.Valor(QStringLiteral("Texto"), Texto(lineas, "Descripcion"));
        x.Cerrar();
        x.Numero(QStringLiteral("Cantidad"), cantidad);
        // Gross amount, price times quantity before any discount: 4 units at 12.50 give 50. The
        // net amount further down is not derived from it but read from the line's stored Importe.
        x.Valor(QStringLiteral("PrecioBrutoTotal"), NumeroXmlPropio(Numero(lineas, "Precio") * cantidad), Euros);
        x.DescuentosEImpuestosLinea(lineas);
        x.Numero(QStringLiteral("PrecioNetoTotal"), Numero(lineas, "Importe"));
        // A register number of 0 means the line comes from no order, and the list of linked
        // documents is then omitted altogether.
        if (Numero(lineas, "NumeroRegistro") != 0) {
            x.Abrir(QStringLiteral("ListDocumentosVinculados"));
            x.PedidoVinculado(lineas);
            x.Cerrar();
        }
        x.Cerrar(); // Articulo
        x.Cerrar(); // Linea
    }
    x.Cerrar();
    x.Cerrar(); // Albaran
    // The only step that stores anything, and its result is the method's result. All elements have
    // been closed by now.
    return GuardarXmlPropio(x, QStringLiteral("Alb"), NumeroAlbaran);
}
