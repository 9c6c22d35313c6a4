// TMDOdette::GenerarFacturaEDI: the EDI invoice of a sales invoice written from a template
// (ODETMODUPlantillas.h): the header with the invoice's first delivery note, the lines section
// once per invoiced delivery-note line with an article (each with its own delivery note), the
// footer; its field values in ValorCampoFacturaEDI.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUPlantillas.h"

#include "edi/ODETMODX.h"
#include "fiscal/TBAIMODU.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <memory>

namespace {

// Maps each section mark a template may contain to the section name the generator asks for through
// plantilla.Seccion. Two spellings, [LINEA] and [LINEAS], lead to the same LINEAS section, so a
// template can use either. The right-hand names must stay equal to the ones GenerarFacturaEDI
// passes to Seccion, as nothing else ties the two together.
const TCabecerasPlantillaEDI kCabecerasFactura{{QStringLiteral("[SISTEMA]"), QStringLiteral("SISTEMA")},
                                               {QStringLiteral("[CABECERA]"), QStringLiteral("CABECERA")},
                                               {QStringLiteral("[LINEA]"), QStringLiteral("LINEAS")},
                                               {QStringLiteral("[LINEAS]"), QStringLiteral("LINEAS")},
                                               {QStringLiteral("[PIE]"), QStringLiteral("PIE")}};

// Reopens a query with new SQL and puts it on its first row. It closes first because the same
// query object is used again, as the delivery-note query is for each line. True means only that
// the query ran: with no matching row it is still true and the query stands at Eof.
bool AbrirEnPrimera(TKRMQuery *q, const QString &Sql)
{
    q->Close();
    q->SetSQLText(Sql);
    if (!TModuloDatos::EjecutarQuery(q, QStringLiteral("Open"))) return false;
    q->First();
    return true;
}

} // namespace

// Writes the whole message into the emitter in memory and hands it to the file writer at the end.
// The invoice row stays open in the member QueryFacturaEDI, which ValorCampoFacturaEDI reads
// directly, so it must be opened before any section is emitted. The result is an error text when
// the invoice is not found or a field value stops the run, and otherwise what
// GrabarFicheroPlantillaEDI returns.
QString TMDOdette::GenerarFacturaEDI(int NumeroFactura, const QString &PathArchivo, const QString &CodigoCfgEDI,
                                    const QString &TipoMensaje, bool IncluirCRLF)
{
    // An extension that implements this method replaces it completely: nothing below runs and its
    // result goes back unchanged.
    if (MetodoExtImplementado(QStringLiteral("GenerarFacturaEDI")))
        return MDOdetteExt->GenerarFacturaEDI(NumeroFactura, PathArchivo, CodigoCfgEDI, TipoMensaje, IncluirCRLF);
    const QString numero = QString::number(NumeroFactura);
    QueryFacturaEDI->Close();
    QueryFacturaEDI->SetSQLText(QStringLiteral("SELECT A.*  FROM FACTURA AS A  WHERE A.NumeroFactura = ") + Entrecomillar(numero));
    // An invoice of no row is not answered with an empty message.
    if (!TModuloDatos::EjecutarQuery(QueryFacturaEDI, QStringLiteral("Open")) || QueryFacturaEDI->Eof())
        return QStringLiteral("Error: No se ha encontrado la factura");

    // One customer row serves the header, the lines and the footer. Unlike the invoice, a customer
    // that is not found does not end the generation here.
    auto cliente = std::make_unique<TKRMQuery>(this);
    AbrirEnPrimera(cliente.get(), QStringLiteral("SELECT * FROM CLIENTE WHERE Codigo = ")
                                      + QString::number(EnteroCampoEDI(QueryFacturaEDI, QStringLiteral("CodigoCliente"))));
    // Both queries are created now because the value callback holds their pointers for the whole
    // run. The lines query is deliberately still closed while the header is written:
    // ValorCampoFacturaEDI looks at its Active state to decide whether line fields exist.
    auto albaran = std::make_unique<TKRMQuery>(this);
    auto lineas = std::make_unique<TKRMQuery>(this);

    const TPlantillaEDI plantilla = LeerPlantillaEDI(CodigoCfgEDI, kCabecerasFactura);
    TEmisorPlantillaEDI emisor(SinContarEDIFACT() + SinContarX12(), true);
    // Set before the first Emitir so that header, lines and footer are all written under the same
    // escaping.
    emisor.Escape = EscapeSegunSintaxisEDI(plantilla);
    int numeroLineas = 0;
    // Captures by reference, so each field sees the counters and the query rows as they are when
    // it is asked for. With three invoiced lines, NumeroLineas is 0 in the header, 2 in the second
    // line and 3 in the footer. Copying the counters here would freeze them at their starting
    // values.
    const TValorCampoEDI valor = [&](const QString &Nombre, const QString &Formato) {
        return ValorCampoFacturaEDI(Nombre, Formato, numeroLineas, emisor.NumeroSegmentos, lineas.get(), albaran.get(),
                                    cliente.get());
    };
    // A field value can stop the run by throwing EParadaPlantillaEDI from inside Emitir.
    // Everything that emits is inside this block, and the file is written after it, so a stopped
    // invoice leaves no partial file.
    try {
        // An invoice can gather several delivery notes, but the header has room for the data of
        // one, taken through any of the invoice's lines. The header is also emitted when this
        // query runs and finds no note.
        if (AbrirEnPrimera(albaran.get(), QStringLiteral("SELECT * FROM ALBARAN WHERE NumeroAlbaran = (SELECT TOP 1 NumeroAlbaran "
                                                         "FROM LALBARAN WHERE NumeroFactura = ")
                                              + numero + QStringLiteral(")")))
            emisor.Emitir(plantilla.Seccion(QStringLiteral("CABECERA")), valor);
        // The comparison also drops lines whose article is NULL, since in SQL NULL <> '' is not
        // true. Lines left out here are neither written nor counted.
        lineas->SetSQLText(QStringLiteral("SELECT * FROM LALBARAN WHERE NumeroFactura = ") + numero
                           + QStringLiteral(" AND CodigoArticulo <> '' "));
        if (TModuloDatos::EjecutarQuery(lineas.get(), QStringLiteral("Open"))) {
            for (lineas->First(); !lineas->Eof(); lineas->Next()) {
                // Moves the shared delivery-note query to the note of this line, so the note's
                // fields follow the line being written. After the loop it stays on the last note
                // opened, and that is the one the footer sees.
                if (!AbrirEnPrimera(albaran.get(), QStringLiteral("SELECT * FROM ALBARAN WHERE NumeroAlbaran = ")
                                                       + QString::number(EnteroCampoEDI(lineas.get(), QStringLiteral("NumeroAlbaran")))))
                    continue;
                // Counted after the note has been opened and before the section is emitted: the
                // first line written is number 1, and a line skipped above leaves no gap in the
                // numbering.
                ++numeroLineas;
                emisor.Emitir(plantilla.Seccion(QStringLiteral("LINEAS")), valor);
            }
        }
        // Emitted last, when the line and segment counters have reached their totals, and also
        // when the invoice has no line to write.
        emisor.Emitir(plantilla.Seccion(QStringLiteral("PIE")), valor);
    } catch (const EParadaPlantillaEDI &e) {
        // The text of the stop becomes the result of the generation, and what was emitted so far
        // is discarded.
        return e.Texto;
    }
    return GrabarFicheroPlantillaEDI(emisor.Salida, PathArchivo, IncluirCRLF, QStringLiteral("Factura"), NumeroFactura);
}

// Resolves one template field name to its value by a chain of comparisons in which the first match
// returns. Plantilla is the format given with the field and may be empty. Header and footer names
// are tried first, line names only while the lines query is open, then totals. The order matters
// for names with more than one source, such as NumeroAlbaran.
TCampoEDI TMDOdette::ValorCampoFacturaEDI(const QString &NombreCampo, const QString &Plantilla, int NumeroLineas,
                                          int NumeroSegmentos, TKRMQuery *QueryLAlbaran, TKRMQuery *QueryAlbaran,
                                          TKRMQuery *QueryCliente)
{
    const QString &n = NombreCampo;
    // The comparison is exact and case-sensitive, so numerofactura does not match NumeroFactura.
    const auto es = [&](const char *nombre) { return n == QLatin1String(nombre); };
    const auto factura = [&](const char *campo) { return TextoCampoEDI(QueryFacturaEDI, QString::fromLatin1(campo)); };
    const auto realFactura = [&](const char *campo) { return RealCampoEDI(QueryFacturaEDI, QString::fromLatin1(campo)); };
    const auto albaran = [&](const char *campo) { return TextoCampoEDI(QueryAlbaran, QString::fromLatin1(campo)); };
    const auto cliente = [&](const char *campo) { return TextoCampoEDI(QueryCliente, QString::fromLatin1(campo)); };
    const auto razon = [](const QString &r, const QString &nombre) { return r.isEmpty() ? nombre : r; };
    // Without a format the text goes out as stored; with one it is treated as a whole number and
    // formatted.
    const auto conFormato = [&](const QString &texto) {
        return Plantilla.isEmpty() ? TCampoEDI(texto) : EnteroPrintfEDI(Plantilla, texto);
    };
    // True from the moment the lines query is opened, which includes the footer, since the query
    // is not closed after the loop. It tells that the query is open, not that a line section is
    // being written.
    const bool enLineas = QueryLAlbaran && QueryLAlbaran->Active();
    if (n.isEmpty()) return QString();

    // The date alone for FechaMensaje and the current moment with its time for HoraMensaje; the
    // field's format decides which parts are shown.
    if (es("FechaMensaje") || es("HoraMensaje")) return FechaCampoEDI(Plantilla, es("FechaMensaje") ? Date() : Now());
    if (es("BuzonEmisor")) return BuzonEmisorEDI();
    if (es("BuzonReceptor")) return BuzonReceptorEDI(cliente("CadenaConexionEDI"));
    if (es("NumeroFactura")) return conFormato(factura("NumeroFactura"));
    if (es("FechaFactura")) return FechaCampoEDI(Plantilla, FechaCampoDatosEDI(QueryFacturaEDI, QStringLiteral("Fecha")));
    if (es("FechaAlbaran")) return FechaCampoEDI(Plantilla, FechaCampoDatosEDI(QueryAlbaran, QStringLiteral("Fecha")));
    if (es("HoraAlbaran")) return FechaCampoEDI(Plantilla, FechaCampoDatosEDI(QueryAlbaran, QStringLiteral("Hora")));
    // Answered from the delivery-note query only while there is no open lines query, which is the
    // header's case. Afterwards the same name falls through to the line block and takes the number
    // stored in the line.
    if (es("NumeroAlbaran") && !enLineas) return conFormato(albaran("NumeroAlbaran"));
    if (es("PesoBrutoAlbaran")) return DecimalCampoEDI(Plantilla, RealCampoEDI(QueryAlbaran, QStringLiteral("PesoBruto")));
    if (es("PesoNetoAlbaran")) return DecimalCampoEDI(Plantilla, RealCampoEDI(QueryAlbaran, QStringLiteral("PesoNeto")));
    if (es("NombreEmisor")) return Corte35EDI(NombreEmisorEDI());
    // A supplier code that is not a whole number, asked for with a format, stops the generation.
    if (es("CodigoProveedor")) return conFormato(cliente("CodigoProveedor"));
    if (es("NombreCliente")) return Corte35EDI(cliente("Nombre"));
    if (es("DireccionCliente")) return Corte35EDI(cliente("Direccion"));
    if (es("PoblacionCliente")) return Corte35EDI(cliente("Poblacion"));
    if (es("ProvinciaCliente")) return Corte35EDI(cliente("Provincia"));
    if (es("PaisCliente")) return Corte35EDI(cliente("Pais"));
    if (es("TelefonoCliente")) return cliente("Telefono");
    if (es("CIFCliente")) return cliente("CIF");
    if (es("CodigoPostalCliente")) return cliente("CodigoPostal");
    if (es("CodigoPaisCliente")) return cliente("CodigoPais");
    if (es("RazonSocialCliente")) return razon(cliente("RazonSocial"), cliente("Nombre"));
    if (es("NombreFactura")) return Corte35EDI(factura("Nombre"));
    if (es("DireccionFactura")) return Corte35EDI(factura("Direccion"));
    if (es("PoblacionFactura")) return Corte35EDI(factura("Poblacion"));
    if (es("ProvinciaFactura")) return Corte35EDI(factura("Provincia"));
    if (es("PaisFactura")) return Corte35EDI(factura("Pais"));
    if (es("CIFFactura")) return factura("CIF");
    if (es("CodigoPostalFactura")) return factura("CodigoPostal");
    if (es("RazonSocialFactura")) return razon(factura("RazonSocial"), factura("Nombre"));
    // The identifier is requested only when the template has this field. The service answers with
    // an empty text on success and a message otherwise; thrown as a stop, that message ends up as
    // the result of GenerarFacturaEDI.
    if (es("IdTicketBAI")) {
        QString identificador, url;
        const QString respuesta = ServicioTicketBAI().GetIdentificadorYURLQR(EnteroCampoEDI(QueryFacturaEDI, QStringLiteral("NumeroFactura")),
                                                                            identificador, url);
        // No invoice goes out with an empty or unsure identifier.
        if (!respuesta.isEmpty()) throw EParadaPlantillaEDI{respuesta};
        return identificador;
    }
    if (es("CodigoDireccionEnvio")) return albaran("CodigoDireccionEnvio");
    // Three fields share one lookup and differ in the column read. The address is identified by
    // the customer and address codes of the delivery note, not by those of the invoice. Only
    // BuzonEnvio falls back to the customer's own mailbox when the address has none; the other two
    // may come out empty.
    if (es("BuzonEnvio") || es("BuzonPedido") || es("BuzonFactura")) {
        const QString columna = es("BuzonEnvio") ? QStringLiteral("PuntoOperacional")
                                : es("BuzonPedido") ? QStringLiteral("PuntoOperacionalPedido")
                                                    : QStringLiteral("PuntoOperacionalFactura");
        const QString punto = PuntoDireccionEDI(columna, albaran("CodigoCliente"), albaran("CodigoDireccionEnvio"), es("BuzonEnvio"));
        return punto.isEmpty() && es("BuzonEnvio") ? BuzonReceptorEDI(cliente("CadenaConexionEDI")) : punto;
    }
    if (es("NombreEnvio")) return Corte35EDI(albaran("Nombre"));
    if (es("DireccionEnvio")) return Corte35EDI(albaran("Direccion"));
    if (es("PoblacionEnvio")) return Corte35EDI(albaran("Poblacion"));
    if (es("ProvinciaEnvio")) return Corte35EDI(albaran("Provincia"));
    if (es("PaisEnvio")) return Corte35EDI(albaran("Pais"));
    if (es("RazonSocialEnvio")) return razon(albaran("RazonSocial"), albaran("Nombre"));
    if (es("CodigoPostalEnvio")) return albaran("CodigoPostal");
    if (es("CodigoPaisEnvio")) return albaran("CodigoPais");
    if (es("NombreTransportista"))
        return ValorSentenciaEDI(QStringLiteral("SELECT Nombre FROM TRANSPRT WHERE Codigo = ") + Entrecomillar(albaran("CodigoTransporte")));
    if (es("CIFProveedor")) return EmpresaEDI(QStringLiteral("CIF"));
    if (es("CodigoPostalProveedor")) return EmpresaEDI(QStringLiteral("CodigoPostal"));
    if (es("TelefonoProveedor")) return EmpresaEDI(QStringLiteral("Telefono"));
    if (es("NombreProveedor") || es("RazonSocialProveedor")) return Corte35EDI(EmpresaEDI(QStringLiteral("RazonSocial")));
    // Cuts the nine letters of Proveedor from the field name to get the company field:
    // DireccionProveedor has 18 letters and leaves Direccion. A name added to this condition must
    // end in the same word.
    if (es("DireccionProveedor") || es("PoblacionProveedor") || es("ProvinciaProveedor"))
        return Corte35EDI(EmpresaEDI(n.left(n.size() - 9)));
    if (es("AbreviaturaMoneda"))
        return ValorSentenciaEDI(QStringLiteral("SELECT Abreviatura FROM MONEDA WHERE Codigo = ") + Entrecomillar(factura("CodigoMoneda")));
    // The customer's order reference for the whole invoice: first from one of its delivery notes
    // and, if that is empty, from one of the orders its lines come from.
    if (es("SuPedidoCabecera")) {
        const QString r = ValorSentenciaEDI(QStringLiteral("SELECT TOP 1 SuPedido FROM ALBARAN A JOIN LALBARAN L ON A.NumeroAlbaran = "
                                                           "L.NumeroAlbaran  AND L.NumeroFactura = ")
                                            + factura("NumeroFactura"));
        if (!r.isEmpty()) return r;
        return ValorSentenciaEDI(QStringLiteral("SELECT TOP 1 SuPedido FROM PEDIDO P JOIN LALBARAN L ON P.NumeroRegistro = "
                                                "L.NumeroRegistro   AND L.NumeroFactura = ")
                                 + factura("NumeroFactura"));
    }

    // Names that exist only per line. While the lines query is closed they are not recognised, so
    // CodigoArticulo in a header runs on to the last return of the method.
    if (enLineas) {
        const auto linea = [&](const char *campo) { return TextoCampoEDI(QueryLAlbaran, QString::fromLatin1(campo)); };
        const auto real = [&](const char *campo) { return RealCampoEDI(QueryLAlbaran, QString::fromLatin1(campo)); };
        const QString articulo = linea("CodigoArticulo");
        // The running counter doubles as the line number, because the caller raises it just before
        // emitting each line.
        if (es("NumeroLinea")) return QString::number(NumeroLineas);
        if (es("NumeroAlbaran")) return conFormato(linea("NumeroAlbaran"));
        if (es("LineaAlbaran")) return linea("Linea");
        if (es("LineaRegistroPedido")) return linea("LineaRegistro");
        if (es("CodigoArticulo")) return articulo;
        // Looked up by the customer of the invoice; a customer code that is not a number becomes 0
        // in toInt.
        if (es("CodigoAlternativo")) return CodigoAlternativoClienteEDI(cliente("Codigo").toInt(), articulo);
        if (es("DescripcionArticulo")) return Corte35EDI(linea("Descripcion"));
        if (es("CodigoEAN"))
            return ValorSentenciaEDI(QStringLiteral("SELECT CodigoEAN FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo));
        // Here the order comes first and the delivery note is the fallback, the reverse of
        // SuPedidoCabecera.
        if (es("SuPedido")) {
            const QString r = ValorSentenciaEDI(QStringLiteral("SELECT SuPedido FROM PEDIDO WHERE NumeroRegistro = ")
                                                + Entrecomillar(linea("NumeroRegistro")));
            return r.isEmpty() ? albaran("SuPedido") : r;
        }
        if (es("CantidadLinea")) return DecimalCampoEDI(Plantilla, real("Cantidad"));
        if (es("CantidadLinea2")) return DecimalCampoEDI(Plantilla, real("Cantidad2"));
        if (es("UnidadMedida")) return UnidadMedidaArticuloEDI(articulo);
        if (es("UnidadMedida2"))
            return UnidadMedidaEDI(
                ValorSentenciaEDI(QStringLiteral("SELECT UnidadMedida FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo)));
        if (es("PesoNetoArticulo")) return PesoNetoArticuloEDI(articulo, Plantilla);
        if (es("PrecioLinea")) return DecimalCampoEDI(Plantilla, real("Precio"));
        if (es("Dto1")) return DecimalCampoEDI(Plantilla, real("Dto1"));
        if (es("ImporteLinea")) return DecimalCampoEDI(Plantilla, real("Importe"));
    }
    // Outside the line block so that header and footer can use it too. The footer gets the number
    // of lines written, the header 0.
    if (es("NumeroLineas")) return QString::number(NumeroLineas);
    if (es("NumeroSegmentos")) return QString::number(NumeroSegmentos);
    if (es("FechaVencimiento")) {
        // The earliest due date of the invoice's receivable, read typed; the invoice date
        // when it has none.
        const TDateTime fecha = FechaCampoDatosEDI(QueryFacturaEDI, QStringLiteral("Fecha"));
        // The year of the invoice date is part of the search, together with the invoice number as
        // the bill's number.
        TKRMQuery cobro(this);
        cobro.SetSQLText(QStringLiteral("SELECT MIN(FechaVencimiento) AS FechaVencimiento  FROM COBRO  WHERE Ejercicio = ")
                         + QString::number(YearOf(fecha)) + QStringLiteral("   AND NumeroEfecto = ") + factura("NumeroFactura"));
        // Zero stands for no due date. MIN over no rows still returns one row holding NULL, so the
        // Eof test does not detect an invoice without bills; the comparison with 0 below chooses
        // the invoice date.
        TDateTime vencimiento = 0;
        if (TModuloDatos::EjecutarQuery(&cobro, QStringLiteral("Open")) && !cobro.Eof())
            vencimiento = FechaCampoDatosEDI(&cobro, QStringLiteral("FechaVencimiento"));
        return FechaCampoEDI(Plantilla, vencimiento != 0 ? vencimiento : fecha);
    }
    // The invoice keeps its tax data in up to three numbered columns, and the message carries
    // their sum: bases of 100, 50 and 0 give 150. PorcentajeIVA below cannot be added up and takes
    // the first rate.
    if (es("BaseImponible"))
        return DecimalCampoEDI(Plantilla, realFactura("BaseImponible1") + realFactura("BaseImponible2") + realFactura("BaseImponible3"));
    if (es("ImporteIVA"))
        return DecimalCampoEDI(Plantilla, realFactura("ImporteIVA1") + realFactura("ImporteIVA2") + realFactura("ImporteIVA3"));
    if (es("PorcentajeIVA")) return DecimalCampoEDI(Plantilla, realFactura("PorcentajeIVA1"));
    // These names are at once template field and invoice column, so a total of that kind needs
    // only its name added to the list.
    for (const char *total : {"ImporteBruto", "ImporteDtoPPago", "ImporteDtoComercial", "ImporteDtoEspecial", "ImporteEmbalaje",
                              "ImportePortes", "ImporteAnticipo", "TotalFactura"})
        if (es(total)) return DecimalCampoEDI(Plantilla, realFactura(total));
    // A name that nothing above recognised is returned marked as coming from the template, not as
    // an empty value.
    return TCampoEDI::DePlantilla(n);
}
