// TMDOdette::ImportarPedidoTeskaNet: a customer's purchase order in the platform's layout
// (root "Pedido", as the system writes its own purchase orders) becomes a customer order
// "Pendiente" with its lines, priced from the document or from the customer's conditions.
// Header and lines are one unit of work; the order's number is taken under the table's lock.
#include "edi/ODETMODU.h"

#include "edi/ODETMODUImportacionXML.h"
#include "edi/ODETMODUMensajesLeidos.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/LectorAtributosXML.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

#include <optional>
#include <utility>

namespace ixml = importacionxml;


namespace {

// Upper limit on header inserts, so that a lasting failure ends the import instead of repeating
// forever.
constexpr int kIntentosCabeceraPedido = 3;

// Carries a failure out of the transaction to the catch that undoes it. That catch adds the
// "Error: " prefix and the line break, so Motivo holds the bare sentence.
struct TFalloPedidoImportado
{
    QString Motivo;
};

// A date of the document: eight digits, or the regional short date the writer uses.
bool LeerFechaPedido(const QString &Texto, TDateTime &Fecha)
{
    // The digit form is tried first and the regional one only if it fails. An empty text is no
    // date, so a caller for whom the date is optional has to test for empty beforehand.
    if (ixml::FechaDigitos(Texto, Fecha)) return true;
    return !Texto.isEmpty() && TryStrToDate(Texto, Fecha);
}

} // namespace

// Returns the number of the order written, or 0 when nothing was. Success is told by that number
// and not by Problemas, which can also hold a notice about an unknown customer when the order was
// written. A NumeroRegistro of 0 asks for the next number.
int TMDOdette::ImportarPedidoTeskaNet(const QString &FicheroTeskaNetXML, int NumeroRegistro, QString &Problemas)
{
    Problemas.clear();
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.GetValorAtributoXML"));
    // The warehouse module is needed to price every line, so its absence stops the import before
    // anything is read. The orders and invoicing modules are optional and are tested where they
    // are used.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    QString xml;
    // The reading function is handed Problemas to explain its own failure, so nothing is added
    // here.
    if (!LeerDocumentoXMLImportado(FicheroTeskaNetXML, xml, Problemas)) return 0;
    // The document is parsed once; every value is then read from it.
    std::optional<TLectorAtributosXML> lector;
    try {
        // The optional lets the reader be built inside the try and still be used after it. The two
        // lambdas below dereference it, which is valid because a failed parse has already
        // returned.
        lector.emplace(QString(), xml);
    } catch (const EXMLDocError &e) {
        Problemas = QStringLiteral("Error: El archivo XML ") + FicheroTeskaNetXML + QStringLiteral(" no se lee: ") + e.Message() + ixml::kSalto;
        return 0;
    }
    const auto valor = [&](const QString &Ruta) { return lector->Valor(Ruta, QStringLiteral("Texto")).trimmed(); };
    // Reads one value from a repeated element: Lista is the path of the list, Ruta the path inside
    // it, Condicion the attributes to match and Item the position. Header lookups pass 0 as
    // position and choose by condition; order lines pass their number, from 1.
    const auto enLista = [&](const QString &Lista, const QString &Ruta, const QString &Condicion, int Item) {
        return lector->Valor(Lista, QStringLiteral("Texto"), Ruta, Condicion, Item).trimmed();
    };
    const QString p = QStringLiteral("Pedido.InfoGeneral.");
    const QString suPedido = valor(p + QStringLiteral("Numeros.NumeroTramitador"));
    QString fecha = valor(p + QStringLiteral("Fecha"));
    // Removing the dashes turns "2024-03-05" into "20240305". This text, not the parsed date, is
    // what the header and every line store, so the digit check further down also guards the
    // inserts.
    fecha.remove(u'-');
    const QString cif = enLista(p + QStringLiteral("Entidades.Tramitador.ListIdentificadores"), QStringLiteral("Identificador"),
                                QStringLiteral("tipo=NIF"), 0);
    // Without a tax number there is nothing to look the customer up by, so the import ends here,
    // before the transaction.
    if (cif.isEmpty()) {
        Problemas = QStringLiteral("El archivo XML no tiene el CIF/NIF definido.") + ixml::kSalto;
        return 0;
    }
    TDateTime fechaPedido = 0;
    if (!ixml::FechaDigitos(fecha, fechaPedido)) {
        // The message reads the date again from the document, so the user sees it as written and
        // not with the dashes removed.
        Problemas = QStringLiteral("Error: La fecha del pedido no es una fecha: ") + valor(p + QStringLiteral("Fecha")) + ixml::kSalto;
        return 0;
    }
    // The prefix ends in a dot, so each address column below only adds its last element.
    const QString comprador = p + QStringLiteral("Entidades.Comprador.Direccion.");
    const QString descuentos = p + QStringLiteral("ListDescuentosCargos");
    const QString porcentaje = QStringLiteral("DescuentoCargo.Porcentaje");

    // The answer is one row split at "|": code, carriage terms, payment method and currency, read
    // by position. With no match the list holds one empty text and value() gives empty for the
    // rest.
    const QStringList cliente =
        ixml::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo, TipoPortes, CodigoFPago, CodigoMoneda FROM CLIENTE   WHERE CIF = ") +
                    Entrecomillar(cif) + QStringLiteral("  ORDER BY Codigo"))
            .split(u'|');
    const QString codigoCliente = cliente.value(0).trimmed();
    // The code is kept both as text, for the columns, and as a number, for the calls to other
    // modules. From here on a 0 in the number means "no known customer" and switches off the
    // delivery address, the transit days and the customer's prices.
    const int clienteNumero = ixml::NumeroEntero(codigoCliente);
    // An unknown customer is reported but doesn't stop the import: the order is written with an
    // empty customer code and the name and address from the document.
    if (codigoCliente.isEmpty()) Problemas += QStringLiteral("No existe ningún cliente con el CIF/NIF ") + cif + ixml::kSalto;
    const QString moneda = cliente.value(3).trimmed();
    const QString transporte =
        ixml::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM TRANSPRT   WHERE Nombre = ") +
                    Entrecomillar(valor(p + QStringLiteral("Movimiento.Transporte.Agencia.Direccion.NombreEntidad"))) +
                    QStringLiteral("  ORDER BY Codigo"))
            .trimmed();
    QString formaPago = ixml::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM FPAGO   WHERE Descripcion = ") +
                                    Entrecomillar(valor(p + QStringLiteral("Pago.Forma"))) + QStringLiteral("  ORDER BY Codigo"))
                            .trimmed();
    // The document's payment method counts only if its description matches one in the master;
    // otherwise the customer's usual one applies.
    if (formaPago.isEmpty()) formaPago = cliente.value(2).trimmed();
    // The delivery address: only of a known customer, by the parts the document gives.
    const QString entrega = p + QStringLiteral("Movimiento.Entidad.Direccion.");
    const QString nombreEntrega = valor(entrega + QStringLiteral("NombreEntidad"));
    const QString direccionEntrega = valor(entrega + QStringLiteral("Direccion"));
    const QString postalEntrega = valor(entrega + QStringLiteral("CodigoPostal"));
    QString direccionEnvio;
    // At least one of the three parts must be given. With none of them the statement would match
    // whichever delivery address of the customer came first.
    if (clienteNumero != 0 && !(nombreEntrega.isEmpty() && direccionEntrega.isEmpty() && postalEntrega.isEmpty())) {
        QString sql = QStringLiteral("SELECT TOP 1 CodigoDireccion FROM DIRCCION   WHERE CodigoCliente = ") +
                      QString::number(clienteNumero) + QStringLiteral("    AND Tipo = ") + Entrecomillar(QStringLiteral("Envio"));
        // Each part the document gives narrows the search and an absent one adds no condition.
        // With only a postal code, the customer, the address type and that code decide.
        if (!nombreEntrega.isEmpty()) sql += QStringLiteral(" AND Nombre = ") + Entrecomillar(nombreEntrega);
        if (!direccionEntrega.isEmpty()) sql += QStringLiteral(" AND Direccion = ") + Entrecomillar(direccionEntrega);
        if (!postalEntrega.isEmpty()) sql += QStringLiteral(" AND CodigoPostal = ") + Entrecomillar(postalEntrega);
        direccionEnvio = ixml::PrimerValor(sql).trimmed();
    }
    // The days that the required date of each line is later moved back by. They are 0 without a
    // known customer or without the orders module, and both dates of a line are then equal.
    const int diasTransito =
        clienteNumero != 0 && MDPedidos ? MDPedidos->CalculaDiasTransito(clienteNumero, direccionEnvio) : 0;
    // Only the text "SI" turns series on; a missing module or a missing parameter table counts as
    // off.
    const bool series = MDPedidos && MDPedidos->Parametros &&
                        TextoCampoSiExiste(MDPedidos->Parametros, QStringLiteral("Series")).trimmed() == QLatin1String("SI");

    // Every number of the document reads in its own syntax before anything is written.
    const auto noEsNumero = [](const QString &Nombre, const QString &Texto, int Linea) {
        return Nombre + QStringLiteral(" \"") + Texto + u'"'
            + (Linea > 0 ? QStringLiteral(" de la línea ") + QString::number(Linea) : QString())
            + QStringLiteral(" del pedido no es un número.");
    };
    // The three header percentages sit in the same list, and the type attribute alone tells them
    // apart.
    const QString dtoComercial = enLista(descuentos, porcentaje, QStringLiteral("tipo=TD"), 0);
    const QString dtoPPago = enLista(descuentos, porcentaje, QStringLiteral("tipo=EAB"), 0);
    const QString rgoFinanciacion = enLista(descuentos, porcentaje, QStringLiteral("tipo=FI"), 0);
    for (const auto &[nombre, texto] : {std::pair{QStringLiteral("el descuento comercial"), dtoComercial},
                                        std::pair{QStringLiteral("el descuento por pronto pago"), dtoPPago},
                                        std::pair{QStringLiteral("el recargo financiero"), rgoFinanciacion}}) {
        // Tested before the transaction opens, so a bad header number returns with nothing to
        // undo. The numbers of the lines are tested later, inside it.
        if (NumeroEDI(texto)) continue;
        Problemas += QStringLiteral("Error: ") + noEsNumero(nombre, texto, 0) + ixml::kSalto;
        return 0;
    }

    // An open transaction is refused because the rollbacks below would take the caller's changes
    // with them. The message is appended, so a notice about an unknown customer is kept.
    if (TransaccionEnCurso || !fGENEINIC->IniciarTransaccion()) {
        Problemas += QStringLiteral("Error: No ha sido posible iniciar la importación del pedido.") + ixml::kSalto;
        return 0;
    }
    // Starts as the caller's number. When that is 0, each attempt in the loop replaces it.
    int numero = NumeroRegistro;
    try {
        bool escrita = false;
        // Each attempt reads the maximum again, so a retry doesn't insist on a number that is
        // already taken; a number given by the caller is retried unchanged. UPDLOCK and HOLDLOCK
        // last until the transaction ends, which keeps a second import from reading the same
        // maximum, and so the statement must run inside the transaction.
        for (int intento = 0; intento < kIntentosCabeceraPedido && !escrita; ++intento) {
            // An order without a given number takes the next one under the table's lock.
            if (NumeroRegistro == 0)
                numero = ixml::NumeroEntero(ixml::PrimerValor(QStringLiteral("SELECT MAX(NumeroRegistro) FROM PEDIDO WITH(UPDLOCK, HOLDLOCK)"))) + 1;
            // The row is built anew in each attempt because its number may have changed.
            TFilaInsercion fila(QStringLiteral("PEDIDO"));
            fila.Par(QStringLiteral("NumeroRegistro"), QString::number(numero));
            fila.Par(QStringLiteral("Fecha"), fecha);
            fila.Par(QStringLiteral("SuPedido"), suPedido);
            fila.Par(QStringLiteral("CodigoCliente"), codigoCliente);
            fila.Par(QStringLiteral("CIF"), cif);
            fila.Par(QStringLiteral("Estado"), QStringLiteral("Pendiente"));
            // The name and address are those the document gives for the buyer, even when the
            // customer is known. Carriage terms and currency come from the customer's record.
            fila.Par(QStringLiteral("Nombre"), valor(comprador + QStringLiteral("NombreEntidad")));
            fila.Par(QStringLiteral("Direccion"), valor(comprador + QStringLiteral("Direccion")));
            fila.Par(QStringLiteral("CodigoPostal"), valor(comprador + QStringLiteral("CodigoPostal")));
            fila.Par(QStringLiteral("Poblacion"), valor(comprador + QStringLiteral("Ciudad")));
            fila.Par(QStringLiteral("Provincia"), valor(comprador + QStringLiteral("Region")));
            fila.Par(QStringLiteral("Pais"), valor(comprador + QStringLiteral("Pais")));
            fila.Par(QStringLiteral("CodigoDireccionEnvio"), direccionEnvio);
            fila.Par(QStringLiteral("CodigoTransporte"), transporte);
            fila.Par(QStringLiteral("TipoPortes"), cliente.value(1).trimmed());
            fila.Par(QStringLiteral("CodigoFPago"), formaPago);
            fila.Par(QStringLiteral("CodigoMoneda"), moneda);
            fila.Par(QStringLiteral("Cambio"), QStringLiteral("1"));
            fila.Par(QStringLiteral("DtoComercial"), ixml::NumeroSQL(dtoComercial));
            fila.Par(QStringLiteral("DtoPPago"), ixml::NumeroSQL(dtoPPago));
            fila.Par(QStringLiteral("RgoFinanciacion"), ixml::NumeroSQL(rgoFinanciacion));
            fila.Par(QStringLiteral("PlazoEntrega"), valor(p + QStringLiteral("Movimiento.Fechas.FechaRequerida")));
            // An insert that reports success still counts as failed if the transaction is marked
            // with an error.
            escrita = TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QString()) &&
                      !ErrorEnTransaccion;
        }
        if (!escrita) throw TFalloPedidoImportado{QStringLiteral("No ha sido posible insertar el Pedido ") + QString::number(numero)};
        // Fixed only after the loop, once the number can no longer change; all the lines hang from
        // it.
        const QString n = QString::number(numero);
        // The calculation takes the order's number, so it has to follow the header insert. Without
        // series the mode stays empty and is passed on like that to the tax rates.
        const QString modalidad = series && MDFacturacion ? MDFacturacion->CalculaModalidadIVASerie(numero) : QString();
        const QString l = QStringLiteral("Pedido.ListLineas");
        const auto real = [](const QString &t) { return ConvertirTextoEnReal(t, QStringLiteral("PuntoDecimal")); };
        // The loop has no upper limit because no line count is read from the document; it ends at
        // the first position where nothing is found. The counter also becomes the stored line
        // number.
        for (int i = 1;; ++i) {
            const QString ids = QStringLiteral("Linea.ListArticulos.ArticuloID");
            // The article is looked for in three steps, each taken only if the one before gave
            // nothing: our own code as the customer quotes it, the EAN, and last the customer's
            // own code. The first is used as written, without asking the article master.
            QString articulo = enLista(l, ids, QStringLiteral("tipo=CODIGO_VENDEDOR"), i);
            if (articulo.isEmpty()) {
                const QString ean = enLista(l, ids, QStringLiteral("tipo=EAN"), i);
                // MIN gives a single article, the lowest code, when several share an EAN.
                if (!ean.isEmpty())
                    articulo = ixml::PrimerValor(QStringLiteral("SELECT MIN(Codigo) FROM ARTICULO   WHERE CodigoEAN = ") + Entrecomillar(ean))
                                   .trimmed();
            }
            if (articulo.isEmpty()) {
                const QString suCodigo = enLista(l, ids, QStringLiteral("tipo=CODIGO_COMPRADOR"), i);
                // The customer's code means something only together with that customer, so both
                // are in the condition.
                if (!suCodigo.isEmpty())
                    articulo = ixml::PrimerValor(QStringLiteral("SELECT MIN(CodigoArticulo) FROM CLIEARTI   WHERE CodigoCliente = ") +
                                           Entrecomillar(codigoCliente) + QStringLiteral("    AND CodigoAlternativo = ") +
                                           Entrecomillar(suCodigo))
                                   .trimmed();
            }
            const QString descripcion = enLista(l, QStringLiteral("Linea.Nombre.Texto"), QString(), i);
            const QString cantidad = enLista(l, QStringLiteral("Linea.Cantidad"), QString(), i);
            QString precio = enLista(l, QStringLiteral("Linea.PrecioBruto.Importe"), QString(), i);
            // This is the end of the list. A line with just a description, or with a quantity but
            // no article found, is still a line and is written.
            if (articulo.isEmpty() && descripcion.isEmpty() && cantidad.isEmpty() && precio.isEmpty()) break;
            const QString d = QStringLiteral("Linea.ListDescuentosCargos.DescuentoCargo.Porcentaje");
            // The bar joins two conditions: the discount type and its place in the sequence. That
            // is how the three discounts of a line stay in order.
            QString dto1 = enLista(l, d, QStringLiteral("tipo=TD|secuencia=1"), i);
            QString dto2 = enLista(l, d, QStringLiteral("tipo=TD|secuencia=2"), i);
            QString dto3 = enLista(l, d, QStringLiteral("tipo=TD|secuencia=3"), i);
            QString iva = enLista(l, QStringLiteral("Linea.ListImpuestos.Impuesto.Porcentaje"), QStringLiteral("tipo=VAT"), i);
            QString rgo = enLista(l, QStringLiteral("Linea.ListImpuestos.Impuesto.Porcentaje"), QStringLiteral("tipo=RE"), i);
            // Runs before this line's row is built. A failure here throws, which also undoes the
            // header and the lines already inserted.
            for (const auto &[nombre, texto] : {std::pair{QStringLiteral("la cantidad"), cantidad}, std::pair{QStringLiteral("el precio"), precio},
                                                std::pair{QStringLiteral("el descuento 1"), dto1}, std::pair{QStringLiteral("el descuento 2"), dto2},
                                                std::pair{QStringLiteral("el descuento 3"), dto3}, std::pair{QStringLiteral("el IVA"), iva},
                                                std::pair{QStringLiteral("el recargo"), rgo}})
                if (!NumeroEDI(texto)) throw TFalloPedidoImportado{noEsNumero(nombre, texto, i)};
            // The two rates are replaced together, and only when the document gives no VAT. A rate
            // of "0" is not empty, so an exempt line keeps it, along with whatever surcharge the
            // document states.
            if (iva.isEmpty()) {
                iva = FloatToStr(MDAlmacen->PorcentajeIVAVenta(clienteNumero, articulo, modalidad));
                rgo = FloatToStr(MDAlmacen->PorcentajeRgoVenta(clienteNumero, articulo, modalidad));
            }
            // A line without price takes the customer's conditions, whatever the line before it left.
            if (precio.isEmpty() && !articulo.isEmpty() && clienteNumero != 0) {
                // The order's own date and the line's quantity go into the search, so an order
                // imported later is still priced by the conditions of its date.
                const Variant r =
                    MDAlmacen->MirarEspecificacionRangoCliente(clienteNumero, articulo, fechaPedido, real(cantidad), 1);
                // An answer that isn't an array means no conditions were found; the price then
                // stays empty and the document's discounts remain.
                if (r.isArray()) {
                    // The answer holds the price and then the three discounts, and all four
                    // replace the document's. If the line states a discount of 5 without a price
                    // and the conditions give 10, 2, 0 and 0, the line takes price 10 and discount
                    // 2.
                    precio = ixml::NumeroSQL(ConvertirVariantEnCadena(r[0]));
                    dto1 = ixml::NumeroSQL(ConvertirVariantEnCadena(r[1]));
                    dto2 = ixml::NumeroSQL(ConvertirVariantEnCadena(r[2]));
                    dto3 = ixml::NumeroSQL(ConvertirVariantEnCadena(r[3]));
                }
            }
            // The amount is calculated from the quantity, price and discounts chosen above. No
            // line amount is read from the document.
            const double importe = MDAlmacen->CalculaImporteLinea(real(cantidad), real(precio), real(dto1), real(dto2),
                                                                  real(dto3), ixml::NumeroEntero(moneda));
            QString requerida = enLista(l, QStringLiteral("Linea.ListMovimientos.Movimiento.Fechas.FechaRequerida"),
                                        QStringLiteral("tipo=ENTREGA"), i);
            requerida.remove(u'-');
            QString fechaJIT, fechaEntrega;
            // A line without a required date is accepted and both of its dates stay empty.
            if (!requerida.isEmpty()) {
                TDateTime f = 0;
                if (!LeerFechaPedido(requerida, f))
                    throw TFalloPedidoImportado{QStringLiteral("La fecha requerida de la línea ") + QString::number(i) +
                                       QStringLiteral(" no es una fecha: ") + requerida};
                fechaJIT = FormatDateTime(QStringLiteral("yyyymmdd"), f);
                // Dates count in days, so the transit days are simply subtracted. A line required
                // on 20240302 with 3 days of transit stores 20240302 as FechaEntregaJIT and
                // 20240228 as FechaEntrega.
                fechaEntrega = FormatDateTime(QStringLiteral("yyyymmdd"), f - diasTransito);
            }
            TFilaInsercion fila(QStringLiteral("LPEDIDO"));
            fila.Par(QStringLiteral("NumeroRegistro"), n);
            fila.Par(QStringLiteral("Linea"), QString::number(i));
            fila.Par(QStringLiteral("Fecha"), fecha);
            // Customer and date are repeated from the header so that they agree on every line.
            fila.Par(QStringLiteral("CodigoCliente"), codigoCliente);
            fila.Par(QStringLiteral("CodigoArticulo"), articulo);
            fila.Par(QStringLiteral("Descripcion"), descripcion);
            fila.Par(QStringLiteral("Cantidad"), ixml::NumeroSQL(cantidad));
            fila.Par(QStringLiteral("Precio"), ixml::NumeroSQL(precio));
            fila.Par(QStringLiteral("Dto1"), ixml::NumeroSQL(dto1));
            fila.Par(QStringLiteral("Dto2"), ixml::NumeroSQL(dto2));
            fila.Par(QStringLiteral("Dto3"), ixml::NumeroSQL(dto3));
            fila.Par(QStringLiteral("Importe"), ixml::NumeroSQL(FloatToStr(importe)));
            fila.Par(QStringLiteral("FechaEntregaJIT"), fechaJIT);
            fila.Par(QStringLiteral("FechaEntrega"), fechaEntrega);
            fila.Par(QStringLiteral("PorcentajeIVA"), ixml::NumeroSQL(iva));
            fila.Par(QStringLiteral("PorcentajeRgo"), ixml::NumeroSQL(rgo));
            fila.Par(QStringLiteral("Estado"), QStringLiteral("Pendiente"));
            // One line that fails abandons the whole order; the message gives order and line, such
            // as 42/3.
            if (!TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QString()) ||
                ErrorEnTransaccion)
                throw TFalloPedidoImportado{QStringLiteral("No ha sido posible insertar el Pedido/Línea ") + n + u'/' + QString::number(i)};
        }
        // A transaction marked with an error is not sent to commit, and a commit that fails ends
        // in the catch below like any other failure.
        if (ErrorEnTransaccion || !fGENEINIC->FinalizarTransaccion())
            throw TFalloPedidoImportado{QStringLiteral("No ha sido posible insertar el Pedido ") + n};
    } catch (const TFalloPedidoImportado &f) {
        // Undoes header and lines together, which also gives up the number taken. The flag is
        // asked so that a transaction already ended is not ended twice.
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        Problemas += QStringLiteral("Error: ") + f.Motivo + ixml::kSalto;
        return 0;
    } catch (...) {
        // Any other exception must not leave the transaction open, since the next import would
        // refuse to start. It is then passed on unchanged.
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        throw;
    }
    // The number actually stored, which the caller can't know beforehand when it passed 0.
    return numero;
}
