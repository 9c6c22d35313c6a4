// TMDOdette::GenerarFacturaTeskaNet: a customer invoice in the platform's own XML layout
// (ODETMODUXmlPropio.h): the stored invoice with its parties, discounts and charges, taxes,
// totals, payment form with its due dates, and the invoiced delivery-note lines numbered from
// 1 across the notes. A failed query or a missing tax identifier writes no file.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUXmlPropio.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"

// Builds the XML of one invoice in memory, in document order, and saves it in the last statement.
// The helper x keeps the open elements, so each Abrir needs its Cerrar on the same path and the
// order of the calls is the order of the document. An early return gives an empty string and drops
// what was built, which is why a failed query halfway leaves no file. A missing accounting module
// is reported by exception instead, and only for invoices that carry a payment form.
QString TMDOdette::GenerarFacturaTeskaNet(int NumeroFactura)
{
    const auto Texto = [](const TKRMQuery &q, const char *campo) { return TextoCampoXmlPropio(q, QLatin1String(campo)); };
    const auto Numero = [](const TKRMQuery &q, const char *campo) { return NumeroCampoXmlPropio(q, QLatin1String(campo)); };
    const TEscritorXmlPropio::Atributos Euros{{QStringLiteral("codeMoneda"), QStringLiteral("EUR")}};

    TKRMQuery factura(this);
    // FACTURA has its own name, address and CIF columns, so those of the customer record get the
    // prefix CLIENTE_, which DireccionCamposXmlPropio is given below to tell the two sets apart.
    // The outer joins keep the invoice when its payment form or customer is not found.
    factura.SetSQLText(QStringLiteral(
        "SELECT FACTURA.*, FPAGO.SituacionEfectoPago AS FPAGO_SituacionEfectoPago, CLIENTE.Nombre AS CLIENTE_Nombre, "
        "CLIENTE.Direccion AS CLIENTE_Direccion, CLIENTE.CodigoPostal AS CLIENTE_CodigoPostal, "
        "CLIENTE.Pais AS CLIENTE_Pais, CLIENTE.Poblacion AS CLIENTE_Poblacion, CLIENTE.Provincia AS CLIENTE_Provincia, "
        "CLIENTE.CIF AS CLIENTE_CIF FROM FACTURA "
        "LEFT OUTER JOIN MONEDA ON FACTURA.CodigoMoneda = MONEDA.Codigo "
        "LEFT OUTER JOIN FPAGO ON FACTURA.CodigoFPago = FPAGO.Codigo "
        "LEFT OUTER JOIN CLIENTE ON FACTURA.CodigoCliente = CLIENTE.Codigo "
        "WHERE FACTURA.NumeroFactura = %1").arg(NumeroFactura));
    if (!TModuloDatos::EjecutarQuery(&factura, QStringLiteral("Open")) || factura.Eof()) return QString();

    const double total = Numero(factura, "TotalFactura");
    const QString situacion = Texto(factura, "FPAGO_SituacionEfectoPago");
    // Stays empty for any other situation, and then the whole Pago element, due dates included, is
    // left out.
    QString formaPago;
    if (situacion == QLatin1String("Iniciativa Proveedor")) formaPago = QStringLiteral("CHEQUE");
    else if (situacion == QLatin1String("Iniciativa Propia")) formaPago = QStringLiteral("PAYMENT_TO_BANK_ACCOUNT");

    // Both tax identifiers are checked before the writer is created, so the user hears of a
    // missing one before any work is done.
    const QString cifEmpresa = CIFEmpresaXmlPropio();
    if (cifEmpresa.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("Debe definir el CIF de su empresa en Parámetros Globales"));
        return QString();
    }
    // This is the CIF stored in the invoice itself; the one in the customer record is used only
    // for Comprador.
    const QString cifFactura = Texto(factura, "CIF");
    if (cifFactura.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("El cliente no tiene el CIF definido"));
        return QString();
    }
    const TDireccionXmlPropio empresa = DireccionEmpresaXmlPropio();
    // Without the general data module the registry text is simply empty.
    const QString registroMercantil =
        ModuloDatos ? ModuloDatos->ValorParamGenerales(QStringLiteral("DatosRegistroMercantil")).trimmed() : QString();

    TEscritorXmlPropio x;
    x.Abrir(QStringLiteral("Factura"));
    // The sign of the total decides the type: -121 gives CREDIT_NOTE, while 121 and also 0 give
    // COMMERCIAL.
    x.Abrir(QStringLiteral("InfoGeneral"),
            {{QStringLiteral("tipo"), total < 0 ? QStringLiteral("CREDIT_NOTE") : QStringLiteral("COMMERCIAL")},
             {QStringLiteral("funcion"), QStringLiteral("ORIGINAL")},
             {QStringLiteral("moneda"), QStringLiteral("EUR")}});
    x.Valor(QStringLiteral("NumeroFactura"), QString::number(NumeroFactura));
    const TDateTime fecha = FechaCampoXmlPropio(factura, QStringLiteral("Fecha"));
    x.Valor(QStringLiteral("Fecha"), FechaXmlPropio(fecha));
    x.Abrir(QStringLiteral("Entidades"));
    // Entidad closes what it opens, so the tax identifier and registry data that follow are its
    // neighbours inside Entidades. Only their position says whose they are; keep them right after
    // their party.
    x.Entidad(QStringLiteral("Tramitador"), cifEmpresa, empresa, false);
    x.Valor(QStringLiteral("IdentifacionFiscal"), cifEmpresa);
    x.Valor(QStringLiteral("DatosRegistroMercantil"), registroMercantil);
    // The empty prefix selects the address stored in the invoice; Comprador below uses the
    // prefixed columns of the customer record.
    x.Entidad(QStringLiteral("DestinoFactura"), cifFactura, DireccionCamposXmlPropio(factura, QString()), true);
    x.Valor(QStringLiteral("IdentifacionFiscal"), cifFactura);
    x.Entidad(QStringLiteral("Comprador"), Texto(factura, "CLIENTE_CIF"),
              DireccionCamposXmlPropio(factura, QStringLiteral("CLIENTE_")), true);
    x.Entidad(QStringLiteral("Vendedor"), cifEmpresa, empresa, false);
    x.Cerrar();

    const double bruto = Numero(factura, "ImporteBruto");
    const double dtoComercial = Numero(factura, "ImporteDtoComercial"), dtoEspecial = Numero(factura, "ImporteDtoEspecial"),
                 dtoPPago = Numero(factura, "ImporteDtoPPago"), rgoFinanciacion = Numero(factura, "ImporteRgoFinanciacion"),
                 portes = Numero(factura, "ImportePortes");
    // Added up before anything else because the financing charge and the totals both need them.
    // The equivalence surcharge counts as tax: a base of 100 with 21 of IVA and 5.2 of surcharge
    // gives bases 100 and impuestos 26.2.
    double bases = 0, impuestos = 0;
    for (int i = 1; i <= 3; ++i) {
        const QByteArray n = QByteArray::number(i);
        bases += Numero(factura, ("BaseImponible" + n).constData());
        impuestos += Numero(factura, ("ImporteIVA" + n).constData()) + Numero(factura, ("ImporteRgo" + n).constData());
    }
    // Opens the list only when it will have content. The condition must name the same amounts as
    // the tests inside, or an entry would be lost or an empty list written.
    if (dtoComercial != 0 || dtoEspecial != 0 || dtoPPago != 0 || rgoFinanciacion != 0 || portes != 0) {
        x.Abrir(QStringLiteral("ListDescuentosCargos"));
        // Discounts are sequence 1 and refer to the gross amount; charges are sequence 2, and the
        // financing charge refers to the sum of the tax bases.
        if (dtoComercial != 0)
            x.DescuentoCargo(true, QStringLiteral("TD"), 1, bruto, Numero(factura, "DtoComercial"), dtoComercial, true);
        if (dtoEspecial != 0)
            x.DescuentoCargo(true, QStringLiteral("TD"), 1, bruto, Numero(factura, "DtoEspecial"), dtoEspecial, true);
        if (dtoPPago != 0)
            x.DescuentoCargo(true, QStringLiteral("EAB"), 1, bruto, Numero(factura, "DtoPPago"), dtoPPago, true);
        if (rgoFinanciacion != 0)
            x.DescuentoCargo(false, QStringLiteral("FI"), 2, bases, Numero(factura, "RgoFinanciacion"), rgoFinanciacion, true);
        // Carriage has an amount but no percentage or base, so its element is written by hand with
        // the same three attributes.
        if (portes != 0) {
            x.Abrir(QStringLiteral("DescuentoCargo"), {{QStringLiteral("descuento"), QStringLiteral("false")},
                                                       {QStringLiteral("tipo"), QStringLiteral("FC")},
                                                       {QStringLiteral("secuencia"), QStringLiteral("2")}});
            x.Valor(QStringLiteral("Importe"), NumeroXmlPropio(portes), Euros);
            x.Cerrar();
        }
        x.Cerrar();
    }
    x.Abrir(QStringLiteral("ListImpuestos"));
    for (int i = 1; i <= 3; ++i) {
        const QByteArray n = QByteArray::number(i);
        const double base = Numero(factura, ("BaseImponible" + n).constData());
        // A tax group without a base is skipped together with its surcharge. For the others the
        // surcharge is a second entry, RE, on the same base as the VAT entry, and only when it is
        // not zero.
        if (base == 0) continue;
        x.Impuesto(QStringLiteral("VAT"), base, Numero(factura, ("PorcentajeIVA" + n).constData()),
                   Numero(factura, ("ImporteIVA" + n).constData()), true);
        const double rgo = Numero(factura, ("ImporteRgo" + n).constData());
        if (rgo != 0) x.Impuesto(QStringLiteral("RE"), base, Numero(factura, ("PorcentajeRgo" + n).constData()), rgo, true);
    }
    x.Cerrar();
    x.Abrir(QStringLiteral("Totales"));
    x.Valor(QStringLiteral("ImporteNeto"), NumeroXmlPropio(bruto), Euros);
    x.Valor(QStringLiteral("BaseImponible"), NumeroXmlPropio(bases), Euros);
    x.Valor(QStringLiteral("ImporteImpuestos"), NumeroXmlPropio(impuestos), Euros);
    // The amount to pay is the total stored in the invoice, not a sum worked out from the figures
    // above.
    x.Valor(QStringLiteral("ImportePagar"), NumeroXmlPropio(total), Euros);
    x.Cerrar();
    if (!formaPago.isEmpty()) {
        x.Abrir(QStringLiteral("Pago"));
        x.Valor(QStringLiteral("Forma"), formaPago);
        // The bills are numbered within their year: another year's bill of the same number is
        // not this invoice's.
        if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.GetEjercicio"));
        TKRMQuery cobros(this);
        cobros.SetSQLText(QStringLiteral("SELECT NumeroOrden, Importe, FechaVencimiento   FROM COBRO   WHERE Ejercicio = %1 "
                                         "AND NumeroEfecto = %2 ORDER BY NumeroOrden")
                              .arg(MDContabilidad->GetEjercicio(fecha))
                              .arg(NumeroFactura));
        // A failed query abandons the invoice, whereas an invoice without bills goes on and just
        // has no ListVencimientos.
        if (!TModuloDatos::EjecutarQuery(&cobros, QStringLiteral("Open"))) return QString();
        if (!cobros.Eof()) {
            x.Abrir(QStringLiteral("ListVencimientos"));
            for (cobros.First(); !cobros.Eof(); cobros.Next()) {
                x.Abrir(QStringLiteral("Vencimiento"), {{QStringLiteral("numeroVencimiento"), Texto(cobros, "NumeroOrden")}});
                x.Valor(QStringLiteral("Importe"), NumeroXmlPropio(Numero(cobros, "Importe")), Euros);
                x.Valor(QStringLiteral("Fecha"), FechaXmlPropio(FechaCampoXmlPropio(cobros, QStringLiteral("FechaVencimiento"))));
                x.Cerrar();
            }
            x.Cerrar();
        }
        x.Cerrar();
    }
    x.Cerrar(); // InfoGeneral

    TKRMQuery lineas(this);
    // The inner join ties each line to its delivery note; the outer joins keep lines that have no
    // article or order. Some aliased columns, such as ARTICULO_CodigoEAN and PEDIDO_SuPedido, are
    // not read here by name but travel with the query to the helpers of x, so check those before
    // renaming one. The ORDER BY fixes the numbering given below.
    lineas.SetSQLText(QStringLiteral(
        "SELECT LALBARAN.*, ARTICULO.CodigoEAN AS ARTICULO_CodigoEAN, ALBARAN.Fecha AS ALBARAN_Fecha, "
        "ALBARAN.CodigoCliente AS ALBARAN_CodigoCliente, PEDIDO.SuPedido AS PEDIDO_SuPedido, "
        "PEDIDO.Fecha AS PEDIDO_Fecha FROM LALBARAN "
        "INNER JOIN ALBARAN ON LALBARAN.NumeroAlbaran = ALBARAN.NumeroAlbaran "
        "LEFT OUTER JOIN ARTICULO ON LALBARAN.CodigoArticulo = ARTICULO.Codigo "
        "LEFT OUTER JOIN PEDIDO ON LALBARAN.NumeroRegistro = PEDIDO.NumeroRegistro "
        "WHERE LALBARAN.NumeroFactura = %1 ORDER BY LALBARAN.NumeroAlbaran, LALBARAN.Linea").arg(NumeroFactura));
    if (!TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Open"))) return QString();
    x.Abrir(QStringLiteral("ListLineas"));
    int numeroLinea = 0;
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        // The number is the position in the invoice, not the stored line: two lines of one note
        // and the first of the next become 1, 2 and 3.
        x.Abrir(QStringLiteral("Linea"), {{QStringLiteral("numeroLinea"), QString::number(++numeroLinea)},
                                          {QStringLiteral("tipo"), QStringLiteral("NORMAL")}});
        // The customer passed is that of the delivery note, which is read per line and need not be
        // the invoice's.
        x.ArticulosLineaCliente(lineas, int(Numero(lineas, "ALBARAN_CodigoCliente")));
        x.Abrir(QStringLiteral("Nombre"));
        x.Valor(QStringLiteral("Texto"), Texto(lineas, "Descripcion"), {{QStringLiteral("language"), QStringLiteral("es-es")}});
        x.Cerrar();
        x.Numero(QStringLiteral("Cantidad"), Numero(lineas, "Cantidad"));
        x.Abrir(QStringLiteral("PrecioBruto"));
        x.Valor(QStringLiteral("Importe"), NumeroXmlPropio(Numero(lineas, "Precio")), Euros);
        // Declares that the price above is for one unit.
        x.Valor(QStringLiteral("UnidadBasePrecio"), QStringLiteral("1"));
        x.Cerrar();
        x.DescuentosEImpuestosLinea(lineas);
        x.Valor(QStringLiteral("PrecioNetoTotal"), NumeroXmlPropio(Numero(lineas, "Importe")), Euros);
        // Never empty, since the delivery note is always added after the order, if any.
        x.Abrir(QStringLiteral("ListDocumentosVinculados"));
        x.PedidoVinculado(lineas);
        x.Abrir(QStringLiteral("DocumentoVinculado"), {{QStringLiteral("tipo"), QStringLiteral("ALBARAN")}});
        x.Valor(QStringLiteral("Identicador"), Texto(lineas, "NumeroAlbaran"));
        x.Valor(QStringLiteral("Fecha"), FechaXmlPropio(FechaCampoXmlPropio(lineas, QStringLiteral("ALBARAN_Fecha"))));
        x.Cerrar();
        // Closes ListDocumentosVinculados; the call before it closed the delivery-note entry.
        x.Cerrar();
        x.Cerrar(); // Linea
    }
    x.Cerrar();
    x.Cerrar(); // Factura
    // The only point where a file is produced, reached once all queries have succeeded and all
    // elements are closed.
    return GuardarXmlPropio(x, QStringLiteral("Fac"), NumeroFactura);
}
