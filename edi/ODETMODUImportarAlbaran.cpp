// TMDOdette::ImportarAlbaranTeskaNet and ImportarAlbaranUBLTeskaNet: a supplier's delivery note
// as an XML file (the platform's layout, root "Albaran", or the system's own, root "Entrada")
// becomes a goods receipt: the ENTRADA header, one LENTRADA line per article with its "EC"
// stock entry, and the order line it answers marked "Terminado". The whole receipt is one unit
// of work: a refused header, line or movement leaves nothing, and so does a note that the
// receipts already hold for its supplier. Values from the file reach SQL only as doubled
// literals, and order numbers only as integers.
#include "edi/ODETMODU.h"

#include "edi/ODETMODUImportacionXML.h"
#include "edi/ODETMODUMensajesLeidos.h"

namespace ixml = importacionxml;

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/LectorAtributosXML.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

#include <optional>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Upper limit of header inserts tried for one receipt, counting the first.
constexpr int kIntentosCabeceraAlbaran = 3;

// Thrown inside the unit of work to leave it from any depth; the handler at the end of
// ImportarAlbaranXML rolls back and turns it into text for Problemas, so it never reaches the
// caller.
struct TFalloAlbaran
{
    // Text without the "Error: " prefix or the final line break, which the handler adds.
    QString Motivo;
};

// One delivery line as read from the file, with its warehouse and the order line it answers.
struct TLineaAlbaran
{
    // Position of the line in the file, counted from 1. It becomes Linea in LENTRADA and is also
    // passed to the stock entry, so both carry the same number.
    int Item;
    // Numbers stay as text, with the decimal mark they came with; NumeroSQL changes it when the
    // row is written.
    QString Articulo, Descripcion, Cantidad, Precio, Dto1, Dto2, Dto3, IVA, Rgo;
    double Importe;
    // Empty when warehouse control is off, or when the search was cancelled before any warehouse
    // had been chosen.
    QString Almacen;
    // Pedido can be set while LineaPedido is 0: the order is known but has no line for this
    // article. LineaPedido decides whether the receipt line is tied to the order.
    int Pedido, LineaPedido;
    double CantidadPedida;
};

} // namespace


// Gives the whole file as one text, or false with the reason in Motivo. The search for
// declarations runs over the raw text before any parser sees it, so the words refuse the file even
// inside an XML comment.
bool TMDOdette::LeerDocumentoXMLImportado(const QString &Fichero, QString &Texto, QString &Motivo)
{
    QStringList lineas;
    if (!LeerLineasMensaje(Fichero, lineas, Motivo)) return false;
    Texto = lineas.join(QStringLiteral("\n"));
    // A byte order mark left at the start would stand before the XML declaration, so it is dropped
    // before the text is parsed.
    if (!Texto.isEmpty() && Texto.at(0) == QChar(0xFEFF)) Texto.remove(0, 1);
    // Outside input: no document type, and so no DTD or entity, is read.
    if (Texto.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive) ||
        Texto.contains(QLatin1String("<!ENTITY"), Qt::CaseInsensitive)) {
        Motivo = QStringLiteral("Error: El archivo XML no puede declarar un DOCTYPE ni entidades: ") + Fichero;
        return false;
    }
    return true;
}

int TMDOdette::ImportarAlbaranTeskaNet(const QString &FicheroTeskaNetXML, int NumeroRegistro, QString &Problemas)
{
    return ImportarAlbaranXML(FicheroTeskaNetXML, NumeroRegistro, true, Problemas);
}

int TMDOdette::ImportarAlbaranUBLTeskaNet(const QString &FicheroTeskaNetXML, int NumeroRegistro, QString &Problemas)
{
    return ImportarAlbaranXML(FicheroTeskaNetXML, NumeroRegistro, false, Problemas);
}

// Works in two phases: first everything is read, looked up and checked without writing, then
// header, movements, lines and order states are written in one transaction. Returns the receipt
// number, or 0 when nothing was stored. Problemas may hold text even on success, since an unknown
// supplier is reported but does not stop the import; success is told by the result. NumeroRegistro
// 0 asks for the next free number.
int TMDOdette::ImportarAlbaranXML(const QString &Fichero, int NumeroRegistro, bool Plataforma, QString &Problemas)
{
    Problemas.clear();
    // Both modules are required up front, so their absence raises an exception before the file is
    // even opened.
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.GetValorAtributoXML"));
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.InsertarMovimiento"));
    QString xml;
    if (!LeerDocumentoXMLImportado(Fichero, xml, Problemas)) return 0;
    // The document is parsed once; every value is then read from it.
    std::optional<TLectorAtributosXML> lector;
    // The parser throws from its constructor. The optional lets it be built inside this try and
    // still be used by the lambdas below for the rest of the method.
    try {
        lector.emplace(QString(), xml);
    } catch (const EXMLDocError &e) {
        Problemas = QStringLiteral("Error: El archivo XML ") + Fichero + QStringLiteral(" no se lee: ") + e.Message() + ixml::kSalto;
        return 0;
    }
    const auto valor = [&](const QString &Ruta) { return lector->Valor(Ruta, QStringLiteral("Texto")).trimmed(); };
    const auto enLista = [&](const QString &Lista, const QString &Ruta, const QString &Condicion, int Item) {
        return lector->Valor(Lista, QStringLiteral("Texto"), Ruta, Condicion, Item).trimmed();
    };
    // The two layouts differ in paths, attribute case and lists; what follows picks the path by
    // Plataforma and then shares the same logic.
    const QString p = Plataforma ? QStringLiteral("Albaran.InfoGeneral.") : QStringLiteral("Entrada.");

    const QString numeroAlbaran = valor(Plataforma ? p + QStringLiteral("NumeroAlbaran") : p + QStringLiteral("NumeroAlbaran"));
    QString fecha = valor(p + QStringLiteral("Fecha"));
    // "2024-03-15" becomes "20240315", the form that FechaDigitos expects and that is written to
    // the Fecha column.
    fecha.remove(u'-');
    const QString cif = Plataforma ? enLista(p + QStringLiteral("Entidades.Tramitador.ListIdentificadores"),
                                             QStringLiteral("Identificador"), QStringLiteral("tipo=NIF"), 0)
                                   : valor(QStringLiteral("Entrada.Emisor.CIF"));
    // A note without a tax number ends here, whereas one whose number matches no supplier goes on
    // with an empty supplier code.
    if (cif.isEmpty()) {
        Problemas = QStringLiteral("El archivo XML no tiene el CIF/NIF definido.") + ixml::kSalto;
        return 0;
    }
    // The date must read as a date before anything is written.
    TDateTime fechaDocumento = 0;
    if (!ixml::FechaDigitos(fecha, fechaDocumento)) {
        Problemas = QStringLiteral("Error: La fecha del albarán no es una fecha: ") + valor(p + QStringLiteral("Fecha")) +
                    ixml::kSalto;
        return 0;
    }
    // The platform layout gives no time here, so Hora receives the bare date. The same value
    // serves when the other layout's time cannot be read.
    QString hora = fecha;
    if (!Plataforma) {
        const QString texto = valor(QStringLiteral("Entrada.Hora"));
        QDateTime dt = QDateTime::fromString(texto, Qt::ISODate);
        if (!dt.isValid()) dt = QDateTime::fromString(texto, Qt::ISODateWithMs);
        // "2024-03-15T10:30:00" becomes "20240315 10:30:00". The day is the one inside
        // Entrada.Hora, not the one in Fecha.
        hora = dt.isValid() ? FormatDateTime(QStringLiteral("yyyymmdd hh:nn:ss"), QDateTimeToDateTime(dt)) : fecha;
    }
    const QString descuentos = Plataforma ? p + QStringLiteral("ListDescuentosCargos") : QStringLiteral("Entrada.Descuentos");
    const QString elementoDescuento =
        Plataforma ? QStringLiteral("DescuentoCargo.Porcentaje") : QStringLiteral("Descuento.Porcentaje");
    // The attribute name is written in lower case in one layout and with a capital in the other,
    // so the conditions are built from this prefix.
    const QString tipo = Plataforma ? QStringLiteral("tipo=") : QStringLiteral("Tipo=");
    const QString dtoComercial = enLista(descuentos, elementoDescuento, tipo + QStringLiteral("TD"), 0);
    const QString dtoPPago = enLista(descuentos, elementoDescuento, tipo + QStringLiteral("EAB"), 0);
    // The platform keeps the finance charge in the same list as the discounts; the other layout
    // has a separate list of charges.
    const QString rgoFinanciacion =
        Plataforma ? enLista(descuentos, elementoDescuento, QStringLiteral("tipo=FI"), 0)
                   : enLista(QStringLiteral("Entrada.Cargos"), QStringLiteral("Cargo.Porcentaje"), QStringLiteral("Tipo=FI"), 0);

    // One row with four columns separated by "|". An answer like "12|P|30|1" gives supplier 12,
    // carriage P, payment 30 and currency 1. With no match the list holds one empty text and
    // value() returns empty for the rest, so no index needs checking. ORDER BY makes the choice
    // stable when several suppliers share the tax number.
    const QStringList proveedor =
        ixml::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo, TipoPortes, CodigoFPago, CodigoMoneda FROM PROVEEDR   WHERE CIF = ") +
                           Entrecomillar(cif) + QStringLiteral("  ORDER BY Codigo"))
            .split(u'|');
    const QString codigoProveedor = proveedor.value(0).trimmed();
    // This is a warning and not a stop: the import continues, and the text stays in Problemas even
    // if the receipt is stored.
    if (codigoProveedor.isEmpty())
        Problemas += QStringLiteral("No existe ningún proveedor con el CIF/NIF ") + cif + ixml::kSalto;
    const QString monedaProveedor = proveedor.value(3).trimmed();
    QString transporte, formaPago;
    if (Plataforma) {
        // Agency and payment come as names in the file and are exchanged for this database's
        // codes. A name that matches nothing leaves the code empty.
        transporte = ixml::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM TRANSPRT   WHERE Nombre = ") +
                                        Entrecomillar(valor(p + QStringLiteral("Movimiento.Transporte.Agencia.Direccion.NombreEntidad"))) +
                                        QStringLiteral("  ORDER BY Codigo"))
                         .trimmed();
        formaPago = ixml::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM FPAGO   WHERE Descripcion = ") +
                                       Entrecomillar(valor(p + QStringLiteral("Pago.Forma"))) + QStringLiteral("  ORDER BY Codigo"))
                        .trimmed();
    }
    // Covers both an unmatched payment name and the layout that does not look one up: the
    // supplier's own payment code is used.
    if (formaPago.isEmpty()) formaPago = proveedor.value(2).trimmed();
    const QString direccion =
        ixml::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM DIRRECEP   WHERE Nombre = ") +
                           Entrecomillar(valor(Plataforma ? p + QStringLiteral("Movimiento.PuntoEntrega.Direccion.NombreEntidad")
                                                          : QStringLiteral("Entrada.Entrega.Nombre"))) +
                           QStringLiteral("  ORDER BY Codigo"))
            .trimmed();
    // The document's order: an integer or none.
    int pedidoDocumento = 0;
    if (Plataforma) {
        QString texto = valor(p + QStringLiteral("NumerosPedidos.NumeroTramitador"));
        if (texto.isEmpty())
            texto = enLista(p + QStringLiteral("ListDocumentosVinculados.DocumentoVinculado"), QStringLiteral("Identicador"),
                            QStringLiteral("tipo=PEDIDO"), 0);
        pedidoDocumento = ixml::NumeroEntero(texto);
        // The number is kept if PEDIDOC really has that order. Otherwise it drops to 0, which lets
        // each line fall back on the order it names itself.
        if (pedidoDocumento != 0)
            pedidoDocumento = ixml::NumeroEntero(ixml::PrimerValor(
                QStringLiteral("SELECT NumeroPedido FROM PEDIDOC WHERE NumeroPedido = ") + QString::number(pedidoDocumento)));
    } else {
        // In this layout one number serves all the lines and is not looked up in PEDIDOC; if there
        // is no such order, the search in LPEDIDOC finds no line and the receipt is not tied to
        // it.
        pedidoDocumento = ixml::NumeroEntero(valor(QStringLiteral("Entrada.Lineas.Linea.NumeroPedido")));
    }
    const bool controlAlmacenes =
        MDAlmacen->Parametros && TextoCampoSiExiste(MDAlmacen->Parametros, QStringLiteral("ControlAlmacenes")) == QLatin1String("SI");
    // 0 when the supplier is unknown or the code is not an integer; the check for repeated notes
    // is then skipped.
    const int proveedorNumero = codigoProveedor.toInt();
    // The article the supplier sells under his own code.
    const auto articuloDelProveedor = [&](const QString &Alternativo) {
        // MIN settles on one article when several share the same alternative code for this
        // supplier.
        return ixml::PrimerValor(QStringLiteral("SELECT MIN(CodigoArticulo) FROM PROVARTI   WHERE CodigoProveedor = ") +
                                 QString::number(proveedorNumero) + QStringLiteral("    AND CodigoAlternativo = ") +
                                 Entrecomillar(Alternativo))
            .trimmed();
    };
    // The file's numbers carry "." or "," as their decimal mark (the row stores either with
    // "."); one that does not read so refuses the note before anything is written.
    const auto real = [](const QString &t) { return NumeroEDI(t).value_or(0); };
    QString numeroIlegible;
    // Returns false and leaves the message in numeroIlegible, which the caller must append to
    // Problemas. Linea 0 marks a value of the whole document and leaves the line out of the
    // message. In the chains below, the first unreadable value stops the evaluation, so one
    // message is reported.
    const auto legible = [&](const QString &Nombre, const QString &Texto, int Linea) {
        if (NumeroEDI(Texto)) return true;
        numeroIlegible = QStringLiteral("Error: ") + Nombre + QStringLiteral(" \"") + Texto + u'"'
                         + (Linea > 0 ? QStringLiteral(" de la línea ") + QString::number(Linea) : QString())
                         + QStringLiteral(" del albarán no es un número.") + ixml::kSalto;
        return false;
    };
    if (!legible(QStringLiteral("el descuento comercial"), dtoComercial, 0) ||
        !legible(QStringLiteral("el descuento por pronto pago"), dtoPPago, 0) ||
        !legible(QStringLiteral("el recargo financiero"), rgoFinanciacion, 0)) {
        Problemas += numeroIlegible;
        return 0;
    }
    // The lines are read, and their warehouses chosen, before the unit of work begins: no
    // search waits for the user while the receipt table is locked.
    std::vector<TLineaAlbaran> lineas;
    // Declared outside the loop so that a chosen warehouse carries over to the next lines.
    QString almacen;
    // The number of lines is not asked for: items are read from 1 until one comes back blank,
    // which the break below detects.
    for (int i = 1;; ++i) {
        const QString l = Plataforma ? QStringLiteral("Albaran.ListLineas") : QStringLiteral("Entrada.Lineas");
        QString articulo, descripcion, cantidad, precio, dto1, dto2, dto3, iva, rgo, pedidoLinea;
        if (Plataforma) {
            const QString ids = QStringLiteral("Linea.Articulo.ListArticulos.ArticuloID");
            articulo = enLista(l, ids, QStringLiteral("tipo=CODIGO_COMPRADOR"), i);
            // The article is sought in order of certainty: the buyer's code, then the EAN, then
            // the seller's code for this supplier. If all fail, the line is still kept when it has
            // a description, a quantity or a price.
            if (articulo.isEmpty()) {
                const QString ean = enLista(l, ids, QStringLiteral("tipo=EAN"), i);
                if (!ean.isEmpty())
                    articulo = ixml::PrimerValor(QStringLiteral("SELECT MIN(Codigo) FROM ARTICULO   WHERE CodigoEAN = ") +
                                                  Entrecomillar(ean))
                                   .trimmed();
            }
            if (articulo.isEmpty()) {
                const QString alternativo = enLista(l, ids, QStringLiteral("tipo=CODIGO_VENDEDOR"), i);
                if (!alternativo.isEmpty()) articulo = articuloDelProveedor(alternativo);
            }
            descripcion = enLista(l, QStringLiteral("Linea.Articulo.Nombre.Texto"), QString(), i);
            cantidad = enLista(l, QStringLiteral("Linea.Articulo.Cantidad"), QString(), i);
            // A unit price is taken when there is a quantity; without one, the price is derived
            // from the gross total just below.
            if (!cantidad.isEmpty())
                precio = enLista(l, QStringLiteral("Linea.Articulo.PrecioBruto.Importe"), QStringLiteral("codeMoneda=EUR"), i);
            if (precio.isEmpty()) {
                const QString bruto = enLista(l, QStringLiteral("Linea.Articulo.PrecioBrutoTotal"), QString(), i);
                // Both texts are checked before the division, ahead of the general check further
                // down, because real would turn a bad one into 0.
                if (!legible(QStringLiteral("el precio bruto total"), bruto, i) || !legible(QStringLiteral("la cantidad"), cantidad, i)) {
                    Problemas += numeroIlegible;
                    return 0;
                }
                const double total = real(bruto);
                double q = cantidad.isEmpty() ? 1 : real(cantidad);
                if (!cantidad.isEmpty() && q == 0 && !cantidad.contains(u'0')) q = 1;
                // A gross total of 50 for 4 units gives 12.5. An absent quantity counts as 1, so
                // the price is the total itself. A written quantity of 0 would give an infinite or
                // undefined result, and isfinite replaces it with 0.
                const double unitario = total / q;
                precio = ixml::NumeroSQL(FloatToStr(std::isfinite(unitario) ? unitario : 0.0));
            }
            const QString d = QStringLiteral("Linea.Articulo.ListDescuentosCargos.DescuentoCargo.Porcentaje");
            dto1 = enLista(l, d, QStringLiteral("tipo=TD"), i);
            // The three numbered discounts are asked for when the plain request finds nothing;
            // otherwise the second and third stay empty.
            if (dto1.isEmpty()) {
                dto1 = enLista(l, d, QStringLiteral("tipo=TD|secuencia=1"), i);
                dto2 = enLista(l, d, QStringLiteral("tipo=TD|secuencia=2"), i);
                dto3 = enLista(l, d, QStringLiteral("tipo=TD|secuencia=3"), i);
            }
            iva = enLista(l, QStringLiteral("Linea.Articulo.ListImpuestos.Impuesto.Porcentaje"), QStringLiteral("tipo=VAT"), i);
            rgo = enLista(l, QStringLiteral("Linea.Articulo.ListImpuestos.Impuesto.Porcentaje"), QStringLiteral("tipo=RE"), i);
            // Takes what follows the first ";": "A;4500" gives 4500. A text without ";" gives an
            // empty one, which NumeroEntero later reads as no order.
            pedidoLinea = enLista(l, QStringLiteral("Linea.Articulo.ListDocumentosVinculados.DocumentoVinculado.Identicador"),
                                  QStringLiteral("tipo=PEDIDO"), i)
                              .section(u';', 1);
        } else {
            articulo = enLista(l, QStringLiteral("Linea.Articulo.Codigo"), QString(), i);
            if (articulo.isEmpty()) {
                const QString alternativo = enLista(l, QStringLiteral("Linea.Articulo.CodigoAlternativo"), QString(), i);
                if (!alternativo.isEmpty()) articulo = articuloDelProveedor(alternativo);
            }
            descripcion = enLista(l, QStringLiteral("Linea.Articulo.Descripcion"), QString(), i);
            cantidad = enLista(l, QStringLiteral("Linea.Cantidad"), QString(), i);
            if (!cantidad.isEmpty()) precio = enLista(l, QStringLiteral("Linea.Precio"), QString(), i);
            dto1 = enLista(l, QStringLiteral("Linea.Descuentos.Descuento.Porcentaje"), QStringLiteral("Tipo=TD"), i);
            iva = enLista(l, QStringLiteral("Linea.Impuestos.Impuesto.Porcentaje"), QStringLiteral("Tipo=VAT"), i);
            rgo = enLista(l, QStringLiteral("Linea.Impuestos.Impuesto.Porcentaje"), QStringLiteral("Tipo=RE"), i);
        }
        // A missing VAT rate brings both rates from MDAlmacen, replacing even a surcharge read
        // from the file, so that the pair comes from one source. When the file gives the VAT, its
        // surcharge is kept as read, empty or not.
        if (iva.isEmpty()) {
            iva = FloatToStr(MDAlmacen->PorcentajeIVACompra(proveedorNumero, articulo, QString()));
            rgo = FloatToStr(MDAlmacen->PorcentajeRgoCompra(proveedorNumero, articulo, QString()));
        }
        // Runs after prices and rates have been filled in and before real is applied to them for
        // the amount. One bad number refuses the whole note, not just its line.
        if (!legible(QStringLiteral("la cantidad"), cantidad, i) || !legible(QStringLiteral("el precio"), precio, i) ||
            !legible(QStringLiteral("el descuento 1"), dto1, i) || !legible(QStringLiteral("el descuento 2"), dto2, i) ||
            !legible(QStringLiteral("el descuento 3"), dto3, i) || !legible(QStringLiteral("el IVA"), iva, i) ||
            !legible(QStringLiteral("el recargo de equivalencia"), rgo, i)) {
            Problemas += numeroIlegible;
            return 0;
        }
        // A line without price takes the supplier's conditions, whatever the line before it left.
        if (precio.isEmpty() && !articulo.isEmpty()) {
            // Platform lines arrive with a price already, at least the 0 derived above, so this
            // serves the other layout. The answer holds the price and three discounts in that
            // order, and those discounts replace the one read from the file. If no array comes
            // back, the price stays empty and counts as 0.
            const Variant r = MDAlmacen->MirarEspecificacionRangoProveedor(proveedorNumero, articulo, fechaDocumento, real(cantidad), 1);
            if (r.isArray()) {
                precio = ixml::NumeroSQL(ConvertirVariantEnCadena(r[0]));
                dto1 = ixml::NumeroSQL(ConvertirVariantEnCadena(r[1]));
                dto2 = ixml::NumeroSQL(ConvertirVariantEnCadena(r[2]));
                dto3 = ixml::NumeroSQL(ConvertirVariantEnCadena(r[3]));
            }
        }
        // The amount is worked out here from quantity, price and discounts, not read from the
        // file, so it agrees with the values stored beside it. An empty currency is passed as 0.
        const double importe =
            MDAlmacen->CalculaImporteLinea(real(cantidad), real(precio), real(dto1), real(dto2), real(dto3), monedaProveedor.toInt());
        // Zero counts as empty because the platform branch yields a price of 0 for an item that
        // does not exist; testing for empty text alone would keep the loop from ending.
        const bool precioVacio = precio.isEmpty() || real(precio) == 0;
        // This must come before the warehouse search, or the user would be asked for a warehouse
        // for the blank item after the last line. A fully blank line in the middle also ends the
        // reading.
        if (articulo.isEmpty() && descripcion.isEmpty() && cantidad.isEmpty() && precioVacio) break;
        if (controlAlmacenes) {
            // The first key value of the search; a cancelled search keeps the previous line's.
            const Variant elegido = fGENEINIC->BuscarRegistro(QStringLiteral("NALMACEN"), 0, QString());
            if (elegido.isArray() && elegido.count() > 0) almacen = ConvertirVariantEnCadena(elegido[0]).trimmed();
        }
        // The order line the delivery line answers: the document's order, else the line's own.
        int pedido = pedidoDocumento;
        if (pedido == 0 && Plataforma) pedido = ixml::NumeroEntero(pedidoLinea);
        int lineaPedido = 0;
        double cantidadPedida = 0;
        if (pedido != 0) {
            // Typed: the ordered quantity is a number, not the text of one.
            bool fallida = false;
            const QList<Variant> lp = TModuloDatos::EjecutarSentenciaSQLFila(
                QStringLiteral("SELECT TOP 1 Linea, Cantidad FROM LPEDIDOC  WHERE NumeroPedido = ") + QString::number(pedido) +
                    QStringLiteral("  AND CodigoArticulo = ") + Entrecomillar(articulo) + QStringLiteral(" ORDER BY Linea"),
                QStringLiteral("Database"), QString(), fallida);
            lineaPedido = std::max(lp.value(0).toInt(), 0);
            cantidadPedida = lp.value(1).toDouble();
        }
        // The values are matched to the fields of TLineaAlbaran by position, not by name. Most are
        // texts, so a swapped pair such as two discounts would compile unnoticed; a new field has
        // to be added in the struct, here and in the binding of the write loop, in the same order.
        lineas.push_back({i, articulo, descripcion, cantidad, precio, dto1, dto2, dto3, iva, rgo, importe, almacen, pedido,
                          lineaPedido, cantidadPedida});
    }

    // A transaction that is already open belongs to someone else and is not joined, since a
    // failure here would roll back their work too. The test stands outside the try for that
    // reason: this exit must not pass through the rollback.
    if (TransaccionEnCurso || !fGENEINIC->IniciarTransaccion()) {
        Problemas += QStringLiteral("Error: No ha sido posible iniciar la importación del albarán.") + ixml::kSalto;
        return 0;
    }
    // The next receipt number, read under the receipt table's lock: from the first read on,
    // another workstation's import waits for this unit of work to end.
    const auto siguienteRegistro = [] {
        // A highest number of 1041 gives 1042; an empty table gives 0 and so 1.
        return ixml::NumeroEntero(ixml::PrimerValor(QStringLiteral("SELECT MAX(NumeroRegistro) FROM ENTRADA WITH(UPDLOCK, HOLDLOCK)"))) + 1;
    };
    int numero = NumeroRegistro;
    try {
        // Read even when the caller gave the number: this statement is what takes the lock that
        // the search for a repeated note relies on.
        const int siguiente = siguienteRegistro();
        if (NumeroRegistro == 0) numero = siguiente;
        // A note the supplier sent before is not received twice. Under the lock, no other
        // workstation can store the same note between this check and the insert below. A note
        // of an unknown supplier cannot be told from another unknown supplier's: not checked.
        if (!numeroAlbaran.isEmpty() && proveedorNumero != 0) {
            bool fallida = false;
            const QList<Variant> previa = TModuloDatos::EjecutarSentenciaSQLFila(
                QStringLiteral("SELECT TOP 1 NumeroRegistro FROM ENTRADA WHERE NumeroAlbaran = ") + Entrecomillar(numeroAlbaran) +
                    QStringLiteral(" AND CodigoProveedor = ") + QString::number(proveedorNumero) +
                    QStringLiteral(" ORDER BY NumeroRegistro"),
                QStringLiteral("Database"), QString(), fallida);
            // A failed search cannot be told from one without rows by its result, so it refuses
            // the note instead of letting a possible repeat through.
            if (fallida || ErrorEnTransaccion)
                throw TFalloAlbaran{QStringLiteral("No ha sido posible insertar el Registro ") + QString::number(numero)};
            if (!previa.isEmpty())
                throw TFalloAlbaran{QStringLiteral("El albarán ") + numeroAlbaran + QStringLiteral(" del proveedor ") +
                                    codigoProveedor + QStringLiteral(" ya está en la entrada ") +
                                    QString::number(previa.value(0).toInt()) + u'.'};
        }
        TFilaInsercion fila;
        bool escrita = false;
        for (int intento = 0; intento < kIntentosCabeceraAlbaran && !escrita; ++intento) {
            // A receipt without a given number takes the next one again after a refused insert.
            if (NumeroRegistro == 0 && intento > 0) numero = siguienteRegistro();
            // The row is built anew on each attempt, because the number may have changed and pairs
            // left from the previous attempt would be repeated.
            fila = TFilaInsercion(QStringLiteral("ENTRADA"));
            fila.Par(QStringLiteral("NumeroRegistro"), QString::number(numero));
            fila.Par(QStringLiteral("Fecha"), fecha);
            fila.Par(QStringLiteral("Hora"), hora);
            fila.Par(QStringLiteral("NumeroAlbaran"), numeroAlbaran);
            fila.Par(QStringLiteral("CodigoProveedor"), codigoProveedor);
            fila.Par(QStringLiteral("CodigoFPago"), formaPago);
            fila.Par(QStringLiteral("CodigoMoneda"), monedaProveedor);
            fila.Par(QStringLiteral("Cambio"), QStringLiteral("1"));
            fila.Par(QStringLiteral("CodigoTransporte"), transporte);
            fila.Par(QStringLiteral("CodigoDireccionRecepcion"), direccion);
            fila.Par(QStringLiteral("DtoPPago"), ixml::NumeroSQL(dtoPPago));
            fila.Par(QStringLiteral("RgoFinanciacion"), ixml::NumeroSQL(rgoFinanciacion));
            fila.Par(QStringLiteral("DtoComercial"), ixml::NumeroSQL(dtoComercial));
            fila.Par(QStringLiteral("TipoPortes"), proveedor.value(1).trimmed());
            // Both conditions are needed: an insert that reports success does not count if the
            // transaction is already marked with an error. With a number given by the caller, the
            // further attempts use that same number.
            escrita = TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QString()) &&
                      !ErrorEnTransaccion;
        }
        if (!escrita)
            throw TFalloAlbaran{QStringLiteral("No ha sido posible insertar el Registro ") + QString::number(numero)};
        const QString n = QString::number(numero);
        for (const TLineaAlbaran &ln : lineas) {
            // Binds by position, in the order in which TLineaAlbaran declares its fields. The
            // names hide the outer almacen, so each line uses the warehouse chosen for it and not
            // the last one.
            const auto &[i, articulo, descripcion, cantidad, precio, dto1, dto2, dto3, iva, rgo, importe, almacen, pedido,
                         lineaPedido, cantidadPedida] = ln;
            int movimiento = 0;
            QString error;
            // The stock entry goes first because it returns in movimiento the number that the
            // receipt line stores in NumeroMovimiento. It is dated with the current day and time,
            // not with the date of the note.
            if (!MDAlmacen->InsertarMovimiento(articulo, Date(), Time(), QStringLiteral("EC"), proveedorNumero, almacen, real(cantidad),
                                               real(precio), importe, numero, i, QString(), 0, QString(), QString(), QString(),
                                               movimiento, error) ||
                ErrorEnTransaccion)
                throw TFalloAlbaran{QStringLiteral("No ha sido posible insertar el Registro/Línea ") + n + QStringLiteral(" / ") +
                                    QString::number(i) + (error.isEmpty() ? QString() : ixml::kSalto + error)};
            TFilaInsercion filaLinea(QStringLiteral("LENTRADA"));
            filaLinea.Par(QStringLiteral("NumeroRegistro"), n);
            filaLinea.Par(QStringLiteral("Linea"), QString::number(i));
            filaLinea.Par(QStringLiteral("CodigoAlmacenEntrada"), almacen);
            filaLinea.Par(QStringLiteral("CodigoArticulo"), articulo);
            filaLinea.Par(QStringLiteral("Descripcion"), descripcion);
            filaLinea.Par(QStringLiteral("Cantidad"), ixml::NumeroSQL(cantidad));
            filaLinea.Par(QStringLiteral("Precio"), ixml::NumeroSQL(precio));
            filaLinea.Par(QStringLiteral("Dto1"), ixml::NumeroSQL(dto1));
            filaLinea.Par(QStringLiteral("Dto2"), ixml::NumeroSQL(dto2));
            filaLinea.Par(QStringLiteral("Dto3"), ixml::NumeroSQL(dto3));
            // FloatToStr may write the decimal mark of the local settings, so even amounts
            // calculated here go through NumeroSQL.
            filaLinea.Par(QStringLiteral("Importe"), ixml::NumeroSQL(FloatToStr(importe)));
            filaLinea.Par(QStringLiteral("PorcentajeIVA"), ixml::NumeroSQL(iva));
            filaLinea.Par(QStringLiteral("PorcentajeRgo"), ixml::NumeroSQL(rgo));
            // The order is written together with its line or not at all; an order without a line
            // for this article leaves both columns out of the row.
            if (lineaPedido != 0) {
                filaLinea.Par(QStringLiteral("NumeroPedido"), QString::number(pedido));
                filaLinea.Par(QStringLiteral("LineaPedido"), QString::number(lineaPedido));
            }
            filaLinea.Par(QStringLiteral("CodigoProveedor"), codigoProveedor);
            filaLinea.Par(QStringLiteral("NumeroMovimiento"), QString::number(movimiento));
            if (!TModuloDatos::InsertSQL(filaLinea, QStringLiteral("Database"), QString()) ||
                ErrorEnTransaccion)
                throw TFalloAlbaran{QStringLiteral("No ha sido posible insertar el Registro/Línea ") + n + QStringLiteral(" / ") +
                                    QString::number(i)};
            // Only the order line answered becomes "Terminado", when the delivery covers it.
            if (lineaPedido != 0 && real(cantidad) >= cantidadPedida) {
                bool fallida = false;
                // Each delivery line is compared on its own. With 10 ordered, a line of 10 or 12
                // finishes the order line, while one of 6 leaves its state as it was.
                TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LPEDIDOC SET Estado = 'Terminado' WHERE NumeroPedido = ") +
                                                       QString::number(pedido) + QStringLiteral("  AND Linea = ") +
                                                       QString::number(lineaPedido),
                                                   QStringLiteral("Database"), QString(), fallida);
                // Called after the line's update, so that the order's own state is set with the
                // new line state already in place. A missing MDCompras refuses the whole receipt,
                // but it is noticed only when some order line is finished.
                if (fallida || ErrorEnTransaccion || !MDCompras || !MDCompras->AsignaEstadoPedido(pedido))
                    throw TFalloAlbaran{QStringLiteral("No ha sido posible actualizar el estado del pedido ") + QString::number(pedido)};
            }
        }
        // A commit that fails is thrown like any other refusal, so the handler below reports it
        // and 0 is returned.
        if (ErrorEnTransaccion || !fGENEINIC->FinalizarTransaccion())
            throw TFalloAlbaran{QStringLiteral("No ha sido posible insertar el Registro ") + n};
    } catch (const TFalloAlbaran &f) {
        // The transaction may already be closed, for instance after a failed commit, so the
        // rollback runs only if one is still open. Earlier warnings in Problemas are kept, as the
        // reason is appended.
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        Problemas += QStringLiteral("Error: ") + f.Motivo + ixml::kSalto;
        return 0;
    } catch (...) {
        // Any other exception also undoes the writes, so the receipt table does not stay locked,
        // and then goes on to the caller unchanged.
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        throw;
    }
    // The number actually stored, which can differ from the first one tried if an insert was
    // refused and a new number was taken.
    return numero;
}
