// The end of TMDOdette::GenerarFacturae: the invoice lines, the payment instalments, the
// legal literal and the additional information; the file saved where the user confirms and
// its signed copy made with the company's certificate.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUFacturae.h"
#include "edi/ODETMODUXmlPropio.h"

#include "accounting/Contmodu.h"
#include "fiscal/TBAIMODU.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/comlib/bcFacturaE.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/FileDialogs.h"
#include "warehouse/Almamodu.h"

#include <QDir>
#include <QFile>

#include <memory>

// Completes a document begun by GenerarFacturae and turns it into a file. CompletarFacturae reads
// the lines, passing each to LineaFacturae, then the bills and the closing texts, and ends the
// elements that its caller left open. The finished text is then joined into one line, saved where
// the dialog says and handed to the signer by its path. The result is that path, and an empty text
// tells the caller that there is nothing to send. The stages must keep this order, since the
// document can only grow at its end.
QString TMDOdette::PathFacturaeFirmada(const QString &PathArchivo)
{
    return TbcFacturaE::PathFirmado(PathArchivo);
}

namespace {

// Takes the date as a number, which is how TDateTime values reach it, and gives the year-month-day
// form that XML dates use.
QString Fecha(double Valor)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), Valor);
}

// The five references of a line from the customer's instructions.
void Referencias(TDocumentoFacturae &d, const TKRMQuery &l, const QString &Instrucciones)
{
    // The order is that of the elements in the output, and index 4 must stay FileReference,
    // because the fallback below writes to that position.
    static const char *const claves[] = {"IssuerContractReference", "IssuerTransactionReference", "ReceiverContractReference",
                                         "ReceiverTransactionReference", "FileReference"};
    const QString suPedido = TextoCampoXmlPropio(l, QStringLiteral("SuPedido"));
    const QString registro = TextoCampoXmlPropio(l, QStringLiteral("NumeroRegistro"));
    QString valores[5];
    bool algunaVacia = false;
    for (int i = 0; i < 5; ++i) {
        // The setting's name is the element's name with FacturaE in front, as in
        // FacturaEFileReference. S/Pedido stands for the customer's order number, N/Pedido for the
        // line's NumeroRegistro, and any other text is used literally.
        const QString instruccion = ObtenerValorParametro(QStringLiteral("FacturaE") + QLatin1String(claves[i]), Instrucciones);
        algunaVacia = algunaVacia || instruccion.isEmpty();
        valores[i] = instruccion == QLatin1String("S/Pedido")   ? suPedido
                     : instruccion == QLatin1String("N/Pedido") ? registro
                                                                : instruccion;
    }
    const QString propia = ObtenerValorParametro(QStringLiteral("FacturaEFileReference"), Instrucciones);
    // The customer's order number becomes the FileReference unless that setting names one of the
    // two orders or all five settings are filled. So with no settings at all, FileReference
    // carries SuPedido and the other four are left out.
    if (propia != QLatin1String("S/Pedido") && propia != QLatin1String("N/Pedido") && algunaVacia) valores[4] = suPedido;
    // Empty references are left out, and the rest are cut to the 20 characters that the format
    // allows.
    for (int i = 0; i < 5; ++i)
        if (!valores[i].isEmpty()) d.Valor(QLatin1String(claves[i]), valores[i].left(20));
}

// Writes one complete InvoiceLine and leaves the stack as it found it. It reads the fields by
// name, so both queries of CompletarFacturae must offer the same names.
void LineaFacturae(TDocumentoFacturae &d, const TKRMQuery &l, const TDatosFacturae &datos)
{
    const auto N = [&](const char *c) { return NumeroCampoXmlPropio(l, QLatin1String(c)); };
    // The line number matters beyond its order: from 9000 on, TotalCost and GrossAmount are
    // written as 0, whereas the taxes still use the line's amount.
    const int linea = int(N("Linea"));
    const double cantidad = N("Cantidad"), precio = N("Precio"), importe = N("Importe");
    const double dtos[3] = {N("Dto1"), N("Dto2"), N("Dto3")};
    const int moneda = int(N("CodigoMoneda"));
    d.Abrir(QStringLiteral("InvoiceLine"));
    Referencias(d, l, datos.Instrucciones);
    d.Abrir(QStringLiteral("DeliveryNotesReferences"));
    d.Abrir(QStringLiteral("DeliveryNote"));
    d.Valor(QStringLiteral("DeliveryNoteNumber"), TextoCampoXmlPropio(l, QStringLiteral("NumeroAlbaran")));
    d.Cerrar();
    d.Cerrar();
    QString descripcion = TextoCampoXmlPropio(l, QStringLiteral("Descripcion"));
    if (datos.DescripcionesAmpliadas) {
        const TField *ampliada = l.FindField(QStringLiteral("DescripcionAmpliada"));
        // The cut to 2500 characters applies to the joined text, so the short description comes
        // through first and the long one loses its end.
        descripcion = (descripcion + u' ' + (ampliada ? ampliada->AsString() : QString())).left(2500);
    }
    // A single blank replaces an empty description, so that the element always has some content.
    d.Valor(QStringLiteral("ItemDescription"), descripcion.isEmpty() ? QStringLiteral(" ") : descripcion);
    d.Numero(QStringLiteral("Quantity"), cantidad, 2);
    d.Valor(QStringLiteral("UnitOfMeasure"), QStringLiteral("01"));
    d.Numero(QStringLiteral("UnitPriceWithoutTax"), precio, 6);
    if (linea < 9000) {
        // The module is needed to work out the cost. Without it the exception leaves the whole
        // generation, and no file is written.
        if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
        // The three zeros are the discounts: TotalCost is the cost before them, and GrossAmount
        // below carries the line's amount after them.
        d.Numero(QStringLiteral("TotalCost"), MDAlmacen->CalculaImporteLinea(cantidad, precio, 0, 0, 0, moneda), 6);
    } else {
        d.Valor(QStringLiteral("TotalCost"), QStringLiteral("0"));
    }
    d.Abrir(QStringLiteral("DiscountsAndRebates"));
    if (dtos[0] != 0 || dtos[1] != 0 || dtos[2] != 0) {
        // Rounds to the decimals of the line's currency, or to two when there is no data module to
        // ask.
        const int decimales = ModuloDatos ? ModuloDatos->DecimalesMoneda(moneda) : 2;
        const double bruto = cantidad * precio;
        const double segundo = RedondearDecimales(decimales, bruto * dtos[1] / 100);
        const double tercero = RedondearDecimales(decimales, bruto * dtos[2] / 100);
        // The second and third discounts are taken on the full cost, and the first receives what
        // is left, so the amounts add up to the real difference. With 10 units at 10.00, discounts
        // of 10 and 5 and an amount of 85.50, the second is 5.00, the total 14.50 and the first
        // 9.50, not 10.00.
        const double primero = RedondearDecimales(decimales, RedondearDecimales(decimales, bruto - importe) - segundo - tercero);
        const double importes[3] = {primero, segundo, tercero};
        for (int i = 0; i < 3; ++i) {
            if (dtos[i] == 0) continue;
            d.Abrir(QStringLiteral("Discount"));
            d.Valor(QStringLiteral("DiscountReason"), QStringLiteral("Descuento Artículo"));
            d.Numero(QStringLiteral("DiscountRate"), dtos[i], 4);
            d.Numero(QStringLiteral("DiscountAmount"), importes[i], 6);
            d.Cerrar();
        }
    } else {
        // A line without discounts gets one entry of zero, so that DiscountsAndRebates is not left
        // empty.
        d.Abrir(QStringLiteral("Discount"));
        d.Valor(QStringLiteral("DiscountReason"), QStringLiteral("Descuento"));
        d.Valor(QStringLiteral("DiscountRate"), QStringLiteral("0.0000"));
        d.Valor(QStringLiteral("DiscountAmount"), QStringLiteral("0.000000"));
        d.Cerrar();
    }
    d.Cerrar();
    if (linea < 9000) d.Numero(QStringLiteral("GrossAmount"), importe, 6);
    else d.Valor(QStringLiteral("GrossAmount"), QStringLiteral("0"));
    const double iva = N("PorcentajeIVA");
    d.Abrir(QStringLiteral("TaxesOutputs"));
    d.Abrir(QStringLiteral("Tax"));
    d.Valor(QStringLiteral("TaxTypeCode"), iva != 0 ? QStringLiteral("01") : QStringLiteral("07"));
    d.Numero(QStringLiteral("TaxRate"), iva, 2);
    d.Total(QStringLiteral("TaxableBase"), importe);
    // Calculated from the line's own rate, as the line stores no tax amount: 200 at 21 gives
    // 42.00.
    d.Total(QStringLiteral("TaxAmount"), importe * iva / 100);
    d.Cerrar();
    d.Cerrar();
    d.Valor(QStringLiteral("TransactionDate"), Fecha(FechaCampoXmlPropio(l, QStringLiteral("Fecha"))));
    d.Cerrar();
}

// Tells whether the payment code has the money drawn from the buyer's account, as with a direct
// debit, or paid into the seller's. The codes are compared as text, so they need their leading
// zero.
bool CargoEnCuenta(const QString &Medio)
{
    static const QStringList cargos{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("05"),
                                    QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10")};
    return cargos.contains(Medio);
}

} // namespace

// Expects d with Invoices and Invoice open and nothing else on the stack, and ends both. Each
// early return gives the empty text before the save dialog appears, so an abandoned document
// leaves no file.
QString TMDOdette::CompletarFacturae(TDocumentoFacturae &d, const TDatosFacturae &datos)
{
    const QString numero = QString::number(datos.NumeroFactura);
    auto lineas = std::make_unique<TKRMQuery>(this);
    // The item is an outer join, so free lines without an item are kept; the delivery note is an
    // inner one, as the line takes its date, currency and order number from it.
    lineas->SetSQLText(QStringLiteral(
        "SELECT L.NumeroAlbaran, L.CodigoArticulo, L.Linea, L.Version, L.Descripcion, L.DescripcionAmpliada,        "
        "L.Cantidad, L.Precio, L.Importe, L.Dto1, L.Dto2, L.Dto3, L.NumeroRegistro, L.LineaRegistro,        "
        "L.PorcentajeIVA, L.PorcentajeRgo, A.CodigoEAN, AL.Fecha, AL.CodigoMoneda, AL.SuPedido   FROM LALBARAN L LEFT "
        "OUTER JOIN ARTICULO A ON L.CodigoArticulo = A.Codigo                   JOIN ALBARAN AL ON L.NumeroAlbaran = "
        "AL.NumeroAlbaran   WHERE L.NumeroFactura = ") + numero + QStringLiteral("  ORDER BY L.NumeroAlbaran, L.Linea"));
    if (!TModuloDatos::EjecutarQuery(lineas.get(), QStringLiteral("Open"))) return QString();
    // No delivery-note lines means looking for the invoice in LFACTROB instead. The aliases give
    // its columns the names that LineaFacturae reads: the invoice's own number stands as
    // NumeroAlbaran and CodigoObra as NumeroRegistro, while the second and third discounts are 0
    // and SuPedido is empty.
    if (lineas->Eof()) {
        lineas->Close();
        lineas->SetSQLText(
            QStringLiteral("SELECT L.NumeroFactura AS NumeroAlbaran, L.CodigoPartida AS CodigoArticulo, L.Linea, ") +
            QStringLiteral("''") + QStringLiteral(" AS Version, L.Descripcion, L.DescripcionAmpliada, ") +
            QStringLiteral("       L.Cantidad, L.Precio, L.Importe, L.Dto1, 0 AS Dto2, 0 AS Dto3, L.CodigoObra AS "
                           "NumeroRegistro, L.CodigoCapitulo AS LineaRegistro, ") +
            QStringLiteral("       L.PorcentajeIVA, L.PorcentajeRgo, A.CodigoEAN, AL.Fecha, AL.CodigoMoneda, ") +
            QStringLiteral("''") + QStringLiteral(" AS SuPedido ") +
            QStringLiteral("  FROM LFACTROB L LEFT OUTER JOIN ARTICULO A ON L.CodigoPartida = A.Codigo ") +
            QStringLiteral("                  JOIN FACTROB AL ON L.NumeroFactura = AL.NumeroFactura ") +
            QStringLiteral("  WHERE L.NumeroFactura = ") + numero + QStringLiteral("  ORDER BY L.NumeroFactura, L.Linea"));
        if (!TModuloDatos::EjecutarQuery(lineas.get(), QStringLiteral("Open"))) return QString();
    }
    d.Abrir(QStringLiteral("Items"));
    for (lineas->First(); !lineas->Eof(); lineas->Next()) LineaFacturae(d, *lineas, datos);
    d.Cerrar();
    lineas.reset();

    // The bills are numbered within their year: another year's bill of the same number is not
    // this invoice's.
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.GetEjercicio"));
    // The year comes from the invoice's date and not from today's, so an old invoice generated
    // again still finds its own bills.
    const QString ejercicio = QString::number(MDContabilidad->GetEjercicio(datos.Fecha));
    auto cobros = std::make_unique<TKRMQuery>(this);
    if (datos.Domiciliacion == QLatin1String("I"))
        cobros->SetSQLText(QStringLiteral("SELECT C.NumeroOrden, C.Importe, C.FechaVencimiento, B.CodigoIBAN   FROM COBRO C       "
                                          "LEFT OUTER JOIN BANCO B ON C.CodigoBanco=B.Codigo   WHERE C.Ejercicio = ") +
                           ejercicio + QStringLiteral(" AND C.NumeroEfecto = ") + numero +
                           QStringLiteral(" ORDER BY C.NumeroOrden"));
    else
        cobros->SetSQLText(QStringLiteral("SELECT NumeroOrden, Importe, FechaVencimiento, CodigoIBAN   FROM COBRO   WHERE "
                                          "Ejercicio = ") +
                           ejercicio + QStringLiteral(" AND NumeroEfecto = ") + numero + QStringLiteral(" ORDER BY NumeroOrden"));
    if (!TModuloDatos::EjecutarQuery(cobros.get(), QStringLiteral("Open"))) return QString();
    // PaymentDetails is opened only when there is a bill, so an invoice without any gets no empty
    // block.
    if (!cobros->Eof()) {
        d.Abrir(QStringLiteral("PaymentDetails"));
        for (cobros->First(); !cobros->Eof(); cobros->Next()) {
            const QString vencimiento = Fecha(FechaCampoXmlPropio(*cobros, QStringLiteral("FechaVencimiento")));
            const QString iban = TextoCampoXmlPropio(*cobros, QStringLiteral("CodigoIBAN"));
            d.Abrir(QStringLiteral("Installment"));
            d.Valor(QStringLiteral("InstallmentDueDate"), vencimiento);
            d.Numero(QStringLiteral("InstallmentAmount"), NumeroCampoXmlPropio(*cobros, QStringLiteral("Importe")), 2);
            d.Valor(QStringLiteral("PaymentMeans"), datos.CodigoPago);
            // A missing IBAN does not stop the document: the user is told which due date lacks it,
            // and the instalment is written without an account.
            if (iban.isEmpty()) {
                MensajeSegunSilencio(QStringLiteral("No se ha indicado el Código IBAN para el vencimiento del ") + vencimiento);
            } else {
                d.Abrir(CargoEnCuenta(datos.CodigoPago) ? QStringLiteral("AccountToBeDebited")
                                                        : QStringLiteral("AccountToBeCredited"));
                d.Valor(QStringLiteral("IBAN"), iban);
                d.Cerrar();
            }
            d.Cerrar();
        }
        d.Cerrar();
    }
    cobros.reset();

    // The reference to the law is written for customers under the reverse charge, where the buyer
    // and not the seller accounts for the tax.
    if (datos.OrigenCliente == QLatin1String("Inversion SP")) {
        d.Abrir(QStringLiteral("LegalLiterals"));
        d.Valor(QStringLiteral("LegalReference"),
                QStringLiteral("Se invierte el sujeto pasivo según el artículo 19.12 de la Ley 20/1991"));
        d.Cerrar();
    }
    QString adicional;
    const QString ticketBAI = ModuloDatos ? ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")).trimmed() : QString();
    if (ticketBAI == QLatin1String("SI")) {
        QString identificador, url;
        // An identifier that cannot be had stops the document with the reason: an invoice of a
        // TicketBAI company is never sent without it.
        QString respuesta;
        try {
            respuesta = ServicioTicketBAI().GetIdentificadorYURLQR(datos.NumeroFactura, identificador, url);
        } catch (const ENoDisponible &e) {
            respuesta = QString::fromUtf8(e.what());
        }
        // An empty answer means success; anything else is the reason of the failure and is shown
        // as it stands. The catch above turns a service that is not available into such a reason.
        if (!respuesta.isEmpty()) {
            MensajeSegunSilencio(respuesta);
            return QString();
        }
        adicional = identificador;
    }
    // The question about the invoice's concept is asked only when there is no TicketBAI
    // identifier, as both would go into the same element.
    if (adicional.isEmpty()) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿Desea incorporar el concepto de la factura?"), QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("SI")) adicional = QStringLiteral("Factura ") + numero;
    }
    if (!adicional.isEmpty()) {
        d.Abrir(QStringLiteral("AdditionalData"));
        d.Valor(QStringLiteral("InvoiceAdditionalInformation"), adicional);
        d.Cerrar();
    }
    d.Cerrar(); // Invoice
    d.Cerrar(); // Invoices
    d.Linea(QStringLiteral("</namespace:Facturae>"));

    QString texto = d.Texto();
    // Joins everything into one line; the indentation blanks remain. Line breaks inside the texts
    // themselves, such as a long description, disappear as well.
    texto.remove(QStringLiteral("\r\n"));

    if (!ModuloDatos || !ModuloDatos->SaveDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.SaveDialog1"));
    TSaveDialog &dialogo = *ModuloDatos->SaveDialog1;
    // Proposes a name with the number padded to eight digits: invoice 123 gives FacE00000123.xml
    // in the temporary folder. The user may change both.
    dialogo.SetFileName(QDir(DirectorioTemporalWindows).filePath(QStringLiteral("FacE") +
                                                                  QString::number(datos.NumeroFactura).rightJustified(8, u'0') +
                                                                  QStringLiteral(".xml")));
    dialogo.SetFilter(QStringLiteral("*.XML|Todos los Archivos (*.*)|*.*"));
    // A cancelled save writes nothing, signs nothing and answers the empty text, so that the
    // caller sends nothing.
    QString resultado;
    if (dialogo.Execute()) {
        resultado = dialogo.FileName();
        QFile archivo(resultado);
        // The file starts with the UTF-8 byte order mark and ends with a single line break.
        const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + (texto + QStringLiteral("\r\n")).toUtf8();
        // The write is tried only if the file opened, and a count short of the full size, as on a
        // full disk, is treated as a failure too.
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || archivo.write(bytes) != bytes.size()) {
            archivo.close();
            // Removes what may have been written in part, so that no truncated invoice stays
            // behind; the result is then cleared as for a cancelled save.
            archivo.remove();
            MensajeSegunSilencio(
                QStringLiteral("¡El directorio indicado no existe, o no tiene permisos para guardar en esta ubicación!"));
            resultado.clear();
        } else {
            // Closing comes before signing: the signer gets just the path, so the content has to
            // be on disk by then.
            archivo.close();
            const QString huella = ModuloDatos->GetHuellaDigitalCertificadoFirmaElectronica();
            const QString modo = ModuloDatos->ValorParamGenerales(QStringLiteral("ModoAplicHuellaDigital")).trimmed();
            // The commas added on both sides make the search match whole entries:
            // "Factura-E,Otros" becomes ",Factura-E,Otros," and is found, while "Factura-E2" is
            // not. An empty setting allows the certificate for any use.
            if (!huella.isEmpty() &&
                (modo.isEmpty() || (u',' + modo + u',').contains(QLatin1String(",Factura-E,")))) {
                QString error;
                TbcFacturaE firmador;
                // A failed signature is reported but does not clear the result, which still names
                // the file saved above.
                if (!firmador.FirmarFacturaE(resultado, huella, error)) MensajeSegunSilencio(QStringLiteral("Error: ") + error);
            } else {
                MensajeSegunSilencio(QStringLiteral("¡Ud. está enviando un Factura-e sin firma!"));
            }
        }
    }
    MensajeSegunSilencio(QStringLiteral("¡Ud. está generando el formato Factura-e v") + datos.Version + QStringLiteral(".!"));
    return resultado;
}
