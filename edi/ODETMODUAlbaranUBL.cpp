// TMDOdette::GenerarAlbaranUBLTeskaNet: the customer delivery note as a UBL document. The note
// is first written as an intermediate document of the system's own layout (root `Albaran`:
// issuer, receiver, delivery address, advance, discounts, surcharge, taxes, totals and lines
// with their amounts), which the stylesheet XmlAlbaranToUBLInvoice.xslt turns into the UBL
// file; the intermediate file is deleted either way. Texts are escaped; a line's discount and
// tax amounts are quantity × price × percentage / 100.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUXmlPropio.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcQBX.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"
#include "sales/Factmodu.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Builds the UBL version of a customer delivery note in two stages. The first stage reads the
// note, its totals and its lines and assembles an intermediate XML text in memory; the second
// writes that text to a file and runs the stylesheet named here over it. An empty string is the
// failure signal throughout: the first stage returns it for a failed query, an unknown note or a
// missing tax identifier, and the second passes it on before touching the disk. A module that is
// not loaded is reported by an ENoDisponible exception instead. The elements are written strictly
// in document order through one writer, whose open and close calls have to balance.
QString TMDOdette::HojaAlbaranUBLTeskaNet()
{
    return HojaInstalada(QStringLiteral("XmlAlbaranToUBLInvoice.xslt"));
}

// Returns the whole intermediate document as text, or an empty string if it cannot be built.
// Nothing reaches the disk here, so a return halfway through simply drops the writer and leaves no
// partial file behind.
QString TMDOdette::DocumentoIntermedioAlbaranUBL(int NumeroAlbaran)
{
    // Texto and Numero only spare the QLatin1String around field names; they take the query as a
    // parameter because the same two serve the note query and, further down, the line query.
    const auto Texto = [](const TKRMQuery &q, const char *campo) { return TextoCampoXmlPropio(q, QLatin1String(campo)); };
    const auto Numero = [](const TKRMQuery &q, const char *campo) { return NumeroCampoXmlPropio(q, QLatin1String(campo)); };

    TKRMQuery albaran(this);
    // The outer joins keep a note that has no delivery address or no customer row. D.Tipo =
    // 'Envio' stands in the ON clause for that reason: in the WHERE it would drop a note without
    // such an address. The delivery columns carry the suffix Envio so that they do not collide
    // with the note's own CIF, Poblacion and the rest.
    albaran.SetSQLText(
        QStringLiteral("SELECT A.NumeroAlbaran, A.Fecha, A.Hora, A.Observaciones, CL.CodigoProveedor, A.CodigoCliente, A.CIF, "
                       "A.RazonSocial, A.Poblacion,   A.CodigoPostal, A.Provincia, A.Direccion, CL.Telefono, CL.Fax, A.Pais, "
                       "A.CodigoDireccionEnvio, D.CIF AS CIFEnvio,D.RazonSocial AS RazonSocialEnvio, D.Poblacion AS "
                       "PoblacionEnvio,    D.CodigoPostal AS CodigoPostalEnvio, D.Provincia AS ProvinciaEnvio, D.Direccion AS "
                       "DireccionEnvio, D.Pais AS PaisEnvio,   A.ImporteAnticipo, A.DtoComercial, A.DtoEspecial, A.DtoPPago, "
                       "A.RgoFinanciacion   FROM ALBARAN A LEFT OUTER JOIN DIRCCION D                  ON "
                       "(A.CodigoDireccionEnvio = D.CodigoDireccion) AND (A.CodigoCliente = D.CodigoCliente) AND (D.Tipo = "
                       "'Envio')                  LEFT OUTER JOIN CLIENTE CL                  ON A.CodigoCliente = CL.Codigo "
                       "  WHERE A.NumeroAlbaran = ") +
        QString::number(NumeroAlbaran));
    // A failed query and a note number with no row end the same way, with an empty result and no
    // message from this line.
    if (!TModuloDatos::EjecutarQuery(&albaran, QStringLiteral("Open")) || albaran.Eof()) return QString();

    // The totals come from the billing module and are not recomputed here. Without that module
    // there is nothing sensible to write, so this throws rather than returning the empty string
    // used for data problems.
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaTotalesAlbaran"));
    // The braces set every total to zero, so an entry that the calculation leaves alone reads as 0
    // and the tests further down omit its element.
    TTotalesAlbaran t{};
    MDFacturacion->CalculaTotalesAlbaran(NumeroAlbaran, QStringLiteral("Todo"), false, t);

    // Reads one of the company's global parameters, trimmed. With no data module it gives an empty
    // text, which the CIF test just below then turns into a message and an empty result.
    const auto general = [](const char *campo) {
        return ModuloDatos ? ModuloDatos->ValorParamGenerales(QLatin1String(campo)).trimmed() : QString();
    };
    if (general("CIF").isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("Debe definir el CIF de su empresa en Parámetros Globales"));
        return QString();
    }
    // This tests the CIF stored on the note itself (A.CIF), the same value written under Receptor,
    // and not the one in the customer's record.
    if (Texto(albaran, "CIF").isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("El cliente no tiene el CIF definido"));
        return QString();
    }

    // From here on, each Abrir needs its own Cerrar. Cerrar takes no name, so a missing or extra
    // call would shift the nesting of whatever follows instead of failing at the spot.
    TEscritorXmlPropio x;
    x.Abrir(QStringLiteral("Albaran"));
    x.Valor(QStringLiteral("NumeroAlbaran"), QString::number(NumeroAlbaran));
    x.Valor(QStringLiteral("Fecha"), FechaXmlPropio(FechaCampoXmlPropio(albaran, QStringLiteral("Fecha"))));
    {
        // The time with the local offset, as the part of an XML Schema date-time after its "T".
        int h = 0, m = 0, s = 0, ms = 0;
        DecodeTime(FechaCampoXmlPropio(albaran, QStringLiteral("Hora")), h, m, s, ms);
        // offsetFromUtc gives seconds, so the division leaves minutes: 7200 becomes 120, written
        // as +02:00.
        const int desfase = QDateTime::currentDateTime().offsetFromUtc() / 60;
        // The sign is taken apart and the digits come from the absolute value. For -210 minutes
        // this yields "-", 210 / 60 = 3 and 210 % 60 = 30, hence -03:30; dividing the negative
        // number directly would put a minus sign in both parts.
        const QChar signo = desfase < 0 ? u'-' : u'+';
        // Every number is padded with zeros to a fixed width, two digits or three for the
        // milliseconds. A time of 9:05:07 and 80 ms at an offset of 120 minutes becomes
        // 09:05:07.080+02:00.
        x.Valor(QStringLiteral("Hora"), QStringLiteral("%1:%2:%3.%4%5%6:%7")
                                            .arg(h, 2, 10, QLatin1Char('0'))
                                            .arg(m, 2, 10, QLatin1Char('0'))
                                            .arg(s, 2, 10, QLatin1Char('0'))
                                            .arg(ms, 3, 10, QLatin1Char('0'))
                                            .arg(signo)
                                            .arg(std::abs(desfase) / 60, 2, 10, QLatin1Char('0'))
                                            .arg(std::abs(desfase) % 60, 2, 10, QLatin1Char('0')));
    }
    x.Valor(QStringLiteral("Observaciones"), TextoCampoXmlPropio(albaran, QStringLiteral("Observaciones")));
    x.Valor(QStringLiteral("UUID"), GenerarIdentificadorUnico());

    const QString codigoAlternativo = Texto(albaran, "CodigoProveedor");
    x.Abrir(QStringLiteral("Emisor"));
    x.Valor(QStringLiteral("CodigoAlternativo"), codigoAlternativo);
    // Each name in the list is both the global parameter that is read and the element that is
    // written, so adding an entry needs a parameter of exactly that name.
    for (const char *c : {"CIF", "RazonSocial", "Poblacion", "CodigoPostal", "Provincia", "CodigoProvincia", "Direccion",
                          "PersonaContacto", "Telefono", "Fax"})
        x.Valor(QLatin1String(c), general(c));
    x.Cerrar();
    x.Abrir(QStringLiteral("Receptor"));
    x.Valor(QStringLiteral("CodigoAlternativo"), codigoAlternativo);
    x.Valor(QStringLiteral("Codigo"), Texto(albaran, "CodigoCliente"));
    // Here the shared name is a column of the note query. Telefono and Fax come from the
    // customer's record, the others from the note.
    for (const char *c : {"CIF", "RazonSocial", "Poblacion", "CodigoPostal", "Provincia", "Direccion", "Telefono", "Fax", "Pais"})
        x.Valor(QLatin1String(c), Texto(albaran, c));
    x.Cerrar();
    x.Abrir(QStringLiteral("Entrega"));
    x.Valor(QStringLiteral("Codigo"), Texto(albaran, "CodigoDireccionEnvio"));
    x.Valor(QStringLiteral("CIF"), Texto(albaran, "CIFEnvio"));
    x.Valor(QStringLiteral("Nombre"), Texto(albaran, "RazonSocialEnvio"));
    // The element keeps the short name while the column has the suffix: Poblacion is filled from
    // PoblacionEnvio. With no matching address row these columns are null, but the Entrega element
    // is still written.
    for (const char *c : {"Poblacion", "CodigoPostal", "Provincia", "Direccion", "Pais"})
        x.Valor(QLatin1String(c), TextoCampoXmlPropio(albaran, QLatin1String(c) + QLatin1String("Envio")));
    x.Cerrar();
    // Read once and used three times: in Anticipo, in the totals as ImporteAnticipo, and in the
    // subtraction that gives TotalAPagar.
    const double anticipo = Numero(albaran, "ImporteAnticipo");
    x.Abrir(QStringLiteral("Anticipo"));
    x.Numero(QStringLiteral("Importe"), anticipo);
    x.Cerrar();

    // Writes one discount or surcharge. It captures the writer by reference, so the entry lands
    // inside whichever element is open at the call; the note's discounts, its surcharge and the
    // discounts of each line all go through it.
    const auto entrada = [&x](const QString &Elemento, const QString &Codigo, double Porcentaje, double Importe, double Base) {
        x.Abrir(Elemento);
        x.Valor(QStringLiteral("Codigo"), Codigo);
        x.Numero(QStringLiteral("Porcentaje"), Porcentaje);
        x.Numero(QStringLiteral("Importe"), Importe);
        x.Numero(QStringLiteral("BaseImponible"), Base);
        x.Cerrar();
    };
    // The outer test repeats the three inner ones so that a note without discounts gets no empty
    // Descuentos element.
    if (t[taImporteDtoComercial] != 0 || t[taImporteDtoEspecial] != 0 || t[taImporteDtoPPago] != 0) {
        x.Abrir(QStringLiteral("Descuentos"));
        // The percentage is the note's own field and the amount is the calculated total. All three
        // discounts quote the subtotal as their base, so none of them is shown as applied to what
        // another one left.
        if (t[taImporteDtoComercial] != 0)
            entrada(QStringLiteral("Descuento"), QStringLiteral("TD"), Numero(albaran, "DtoComercial"), t[taImporteDtoComercial],
                    t[taSubtotal]);
        if (t[taImporteDtoEspecial] != 0)
            entrada(QStringLiteral("Descuento"), QStringLiteral("TD"), Numero(albaran, "DtoEspecial"), t[taImporteDtoEspecial],
                    t[taSubtotal]);
        if (t[taImporteDtoPPago] != 0)
            entrada(QStringLiteral("Descuento"), QStringLiteral("EAB"), Numero(albaran, "DtoPPago"), t[taImporteDtoPPago],
                    t[taSubtotal]);
        x.Cerrar();
    }
    // Unlike the discounts, the financing surcharge quotes the taxable base, not the subtotal.
    if (t[taImporteRgoFinanciacion] != 0) {
        x.Abrir(QStringLiteral("Recargos"));
        entrada(QStringLiteral("Recargo"), QStringLiteral("FI"), Numero(albaran, "RgoFinanciacion"), t[taImporteRgoFinanciacion],
                t[taBaseImponible]);
        x.Cerrar();
    }
    // The exchange block is constant, EUR to EUR at 1; the note query selects no currency column.
    x.Abrir(QStringLiteral("Cambio"));
    x.Valor(QStringLiteral("MonedaBase"), QStringLiteral("EUR"));
    x.Valor(QStringLiteral("MonedaDestino"), QStringLiteral("EUR"));
    x.Valor(QStringLiteral("Ratio"), QStringLiteral("1"));
    x.Cerrar();

    // Writes one tax entry into the element that is open at the time. Like entrada, it serves both
    // the note's totals and the single lines.
    const auto impuesto = [&x](double Base, double Importe, double Porcentaje, const QString &Codigo) {
        x.Abrir(QStringLiteral("Impuesto"));
        x.Numero(QStringLiteral("Base"), Base);
        x.Numero(QStringLiteral("Importe"), Importe);
        x.Numero(QStringLiteral("Porcentaje"), Porcentaje);
        x.Valor(QStringLiteral("CodigoImpuesto"), Codigo);
        x.Cerrar();
    };
    // This element is opened even if no tax entry follows, with the tax total as an attribute,
    // whereas Descuentos and Recargos appear only when they have content.
    x.Abrir(QStringLiteral("TotalImpuestos"), {{QStringLiteral("Total"), NumeroXmlPropio(t[taImpuestos])}});
    // Up to three tax bands. The indexes are computed as the first constant plus k, so the three
    // bases, percentages and amounts must each stay consecutive in the enumeration of totals.
    for (int k = 0; k < 3; ++k) {
        const double base = t[taBaseImponible1 + k];
        if (base == 0) continue;
        // One band can give two entries on the same base, VAT and RE. The test is on the amount,
        // so a band whose VAT comes to 0 gets no VAT entry.
        if (t[taImporteIVA1 + k] != 0) impuesto(base, t[taImporteIVA1 + k], t[taPorcentajeIVA1 + k], QStringLiteral("VAT"));
        if (t[taImporteRGO1 + k] != 0) impuesto(base, t[taImporteRGO1 + k], t[taPorcentajeRGO1 + k], QStringLiteral("RE"));
    }
    x.Cerrar();
    x.Abrir(QStringLiteral("Total"));
    x.Numero(QStringLiteral("TotalBruto"), t[taSubtotal]);
    x.Numero(QStringLiteral("TotalAlbaran"), t[taTotalAlbaran]);
    x.Numero(QStringLiteral("ImporteDescuentos"), t[taImporteDtoComercial] + t[taImporteDtoEspecial] + t[taImporteDtoPPago]);
    x.Numero(QStringLiteral("ImporteRecargos"), t[taImporteRgoFinanciacion]);
    x.Numero(QStringLiteral("ImporteAnticipo"), anticipo);
    // The advance is subtracted only here; TotalAlbaran keeps the full figure. A note of 121 with
    // an advance of 21 shows 121 as its total and 100 as the amount to pay.
    x.Numero(QStringLiteral("TotalAPagar"), t[taTotalAlbaran] - anticipo);
    x.Cerrar();

    TKRMQuery lineas(this);
    // Outer joins again: a line without a matching article or order is still delivered and has to
    // appear. PEDIDO is joined by the register number alone, LPEDIDO by register and line.
    lineas.SetSQLText(
        QStringLiteral("SELECT L.CodigoArticulo, L.Linea, L.Version, L.Descripcion, L.DescripcionAmpliada, L.Cantidad,        "
                       "L.Precio, L.Importe, L.Dto1, L.Dto2, L.Dto3, L.NumeroRegistro, L.LineaRegistro,        L.PorcentajeIVA, "
                       "L.PorcentajeRgo, A.CodigoEAN, A.CodigoAlternativo AS ARTICULO_CodigoAlternativo, "
                       "A.ControlNumerosSerie AS ARTICULO_ControlNumerosSerie, LP.SuLineaPedido, P.SuPedido, "
                       "P.Fecha AS PEDIDO_Fecha, L.NumeroBultos, L.NumeroLote   FROM LALBARAN L LEFT OUTER JOIN ARTICULO A        "
                       "ON L.CodigoArticulo = A.Codigo        LEFT OUTER JOIN PEDIDO P        ON P.NumeroRegistro = "
                       "L.NumeroRegistro        LEFT OUTER JOIN LPEDIDO LP        ON LP.NumeroRegistro = L.NumeroRegistro AND "
                       "LP.Linea = L.LineaRegistro   WHERE L.NumeroAlbaran = ") +
        QString::number(NumeroAlbaran) + QStringLiteral("  ORDER BY L.Linea"));
    // A failed line query discards the header already built. A note without lines is not a
    // failure: it goes on and gives a Lineas element with Cantidad 0.
    if (!TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Open"))) return QString();
    int cantidadLineas = 0;
    // The number of lines is an attribute of the opening element, so it must be known before the
    // first line is written. Hence this counting pass, after which First() rewinds for the real
    // one.
    for (lineas.First(); !lineas.Eof(); lineas.Next()) ++cantidadLineas;
    const int cliente = int(Numero(albaran, "CodigoCliente"));
    x.Abrir(QStringLiteral("Lineas"), {{QStringLiteral("Cantidad"), QString::number(cantidadLineas)}});
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        const double cantidad = Numero(lineas, "Cantidad"), precio = Numero(lineas, "Precio");
        // Base for the discounts and taxes of the line. The Importe element does not use it; that
        // one is the amount stored in the line.
        const double bruto = cantidad * precio;
        x.Abrir(QStringLiteral("Linea"));
        x.Valor(QStringLiteral("ID"), Texto(lineas, "Linea"));
        x.Numero(QStringLiteral("Cantidad"), cantidad);
        x.Numero(QStringLiteral("Precio"), precio);
        x.Numero(QStringLiteral("Importe"), Numero(lineas, "Importe"));
        x.Valor(QStringLiteral("SuLineaPedido"), Texto(lineas, "SuLineaPedido"));
        x.Valor(QStringLiteral("LineaPedido"), Texto(lineas, "LineaRegistro"));
        x.Valor(QStringLiteral("SuPedido"), Texto(lineas, "SuPedido"));
        x.Valor(QStringLiteral("NumeroPedido"), Texto(lineas, "NumeroRegistro"));
        x.Valor(QStringLiteral("FechaPedido"), FechaXmlPropio(FechaCampoXmlPropio(lineas, QStringLiteral("PEDIDO_Fecha"))));
        const double dtos[3] = {Numero(lineas, "Dto1"), Numero(lineas, "Dto2"), Numero(lineas, "Dto3")};
        if (dtos[0] != 0 || dtos[1] != 0 || dtos[2] != 0) {
            x.Abrir(QStringLiteral("Descuentos"));
            // Each discount is taken on the full gross amount, not on what the previous one left.
            // With 10 units at 2.50 the gross is 25, so discounts of 10 and 5 give 2.50 and 1.25.
            // Zero entries are skipped.
            for (double d : dtos)
                if (d != 0) entrada(QStringLiteral("Descuento"), QStringLiteral("TD"), d, bruto * d / 100, bruto);
            x.Cerrar();
        }
        const double iva = Numero(lineas, "PorcentajeIVA"), rgo = Numero(lineas, "PorcentajeRgo");
        if (iva != 0 || rgo != 0) {
            // The total repeats the sum of the two entries below. On a gross of 25 with 21 and 5.2
            // percent these are 5.25 and 1.30, so the attribute carries 6.55.
            x.Abrir(QStringLiteral("Impuestos"), {{QStringLiteral("Total"), NumeroXmlPropio(bruto * iva / 100 + bruto * rgo / 100)}});
            if (iva != 0) impuesto(bruto, bruto * iva / 100, iva, QStringLiteral("VAT"));
            if (rgo != 0) impuesto(bruto, bruto * rgo / 100, rgo, QStringLiteral("RE"));
            x.Cerrar();
        }
        const QString articulo = Texto(lineas, "CodigoArticulo");
        // Tested inside the loop, so a note without lines can be written without the warehouse
        // module. FechaCaducidadLote below relies on this test too.
        if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.MirarEspecificacionCliente"));
        const Variant especificacion =
            MDAlmacen->MirarEspecificacionCliente(cliente, articulo, QStringLiteral("CodigoAlternativo"));
        // The customer's own code for the article wins. If there is no specification, or its first
        // value is blank, the alternative code in the article's record is used.
        QString alternativo = especificacion.isArray() ? especificacion[0].toString().trimmed() : QString();
        if (alternativo.isEmpty()) alternativo = Texto(lineas, "ARTICULO_CodigoAlternativo");
        const bool serie = Texto(lineas, "ARTICULO_ControlNumerosSerie") == QLatin1String("SI");
        const QString lote = Texto(lineas, "NumeroLote");
        x.Abrir(QStringLiteral("Articulo"));
        x.Valor(QStringLiteral("Descripcion"), Texto(lineas, "Descripcion"));
        x.Valor(QStringLiteral("DescripcionAmpliada"), TextoCampoXmlPropio(lineas, QStringLiteral("DescripcionAmpliada")));
        x.Valor(QStringLiteral("Codigo"), articulo);
        x.Valor(QStringLiteral("CodigoAlternativo"), alternativo);
        x.Valor(QStringLiteral("NumeroBultos"), Texto(lineas, "NumeroBultos"));
        x.Valor(QStringLiteral("Version"), Texto(lineas, "Version"));
        // NumeroLote carries either a lot or a serial number; the attribute EsSerie tells the
        // reader which. Only the exact value SI marks an article as controlled by serial number.
        x.Valor(QStringLiteral("NumeroLote"), lote,
                {{QStringLiteral("EsSerie"), serie ? QStringLiteral("True") : QStringLiteral("False")}});
        QString caducidad;
        // An expiry date is looked up only for a real lot: serial numbers and lines without a lot
        // skip the call. A date of 0 means none, and the element is then written empty.
        if (!serie && !lote.isEmpty()) {
            const TDateTime fecha = MDAlmacen->FechaCaducidadLote(articulo, lote);
            if (fecha != 0) caducidad = DateTimeToStr(fecha);
        }
        x.Valor(QStringLiteral("FechaCaducidad"), caducidad);
        x.Cerrar();
        x.Cerrar(); // Linea
    }
    x.Cerrar();
    x.Cerrar(); // Albaran
    // Takes every CR LF pair out of the finished text, so the document goes to the stylesheet
    // without those line breaks.
    return x.Texto().remove(QStringLiteral("\r\n"));
}

// Returns the path of the UBL file, or an empty string if none was produced. The document is built
// before the folder is looked at, so problems with the note's data are reported first.
QString TMDOdette::GenerarAlbaranUBLTeskaNet(int NumeroAlbaran)
{
    const QString documento = DocumentoIntermedioAlbaranUBL(NumeroAlbaran);
    if (documento.isEmpty()) return QString();
    const QString carpeta = CarpetaDocumentosTeskaNet();
    // The folder is only checked, never created. Without this test a wrong setting would show up
    // as a less clear write error further down.
    if (carpeta.isEmpty() || !QDir(generuti::RutaNativa(carpeta)).exists()) {
        MensajeSegunSilencio(QStringLiteral("No existe la carpeta de documentos de Teska Net: ") + carpeta);
        return QString();
    }
    // The number is padded to eight digits: note 1234 gives Alb00001234.xml for the intermediate
    // file and AlbUBL00001234.xml for the result. The different prefixes keep the source and the
    // target of the transformation apart in the same folder.
    const QString ocho = QStringLiteral("%1").arg(NumeroAlbaran, 8, 10, QLatin1Char('0'));
    const QString intermedio =
        generuti::RutaNativa(generuti::AnadirSeparador(carpeta) + QStringLiteral("Alb") + ocho + QStringLiteral(".xml"));
    const QString ubl =
        generuti::RutaNativa(generuti::AnadirSeparador(carpeta) + QStringLiteral("AlbUBL") + ocho + QStringLiteral(".xml"));
    QFile f(intermedio);
    // Truncate replaces an intermediate file left by an earlier run. The text is converted to
    // UTF-8 explicitly, and a write result below zero counts as a failure just as a failed open
    // does.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(documento.toUtf8()) < 0) {
        MensajeSegunSilencio(QStringLiteral("No se puede escribir el archivo ") + intermedio);
        return QString();
    }
    // QFile buffers its writes, so the file has to be closed before the transformation opens it by
    // name; otherwise the end of the document could still be in memory.
    f.close();
    TbcQBX qbx;
    QString error;
    const bool hecho = qbx.TransformarDocumentoAUbl(intermedio, ubl, HojaAlbaranUBLTeskaNet(), error);
    // Removed before the result is tested, so that success and failure both clean up the
    // intermediate file.
    QFile::remove(intermedio);
    if (!hecho) {
        MensajeSegunSilencio(QStringLiteral("Error: ") + error);
        return QString();
    }
    return ubl;
}
