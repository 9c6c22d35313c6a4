// TMDPedidos: web orders, their totals, their state, their answers and their transfer into a
// customer order.
#include "sales/Pedimodu.h"
#include "sales/PedimoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

namespace {

// A field's value as a name-value pair of an order text: its line breaks written as "·" (the
// order text turns them back) and a "|", which would end the pair, written as "/".
QString Par(const QString &Nombre, QString Valor)
{
    // The pair "\r\n" goes first; replacing the single characters before it would write two dots
    // for one line break. The text "a", line break, "b|c" becomes "a·b/c".
    Valor.replace(QStringLiteral("\r\n"), QStringLiteral("·"));
    Valor.replace(u'\n', QStringLiteral("·"));
    Valor.replace(u'\r', QStringLiteral("·"));
    Valor.replace(u'|', u'/');
    return Nombre + u'=' + Valor;
}

// The pairs of the current row of a query, one per column; a name given in `Valores` takes
// that value instead (names compared in any case), and those the row lacks are added.
QString Pares(const TKRMQuery &q, const QList<std::pair<QString, QString>> &Valores)
{
    // Each column of the row is passed on, so a column added to the web tables reaches the order
    // text without a change here.
    QStringList pares;
    QStringList usados;
    for (const TField *f : q.Fields()) {
        QString valor = f->IsNull() ? QString() : f->AsString();
        for (const auto &[nombre, v] : Valores)
            if (nombre.compare(f->FieldName(), Qt::CaseInsensitive) == 0) {
                valor = v;
                // The name is noted as written in Valores, not as the field spells it, because the
                // loop below looks it up with an exact comparison; otherwise a difference in case
                // would add the pair twice.
                usados << nombre;
            }
        pares << Par(f->FieldName(), valor);
    }
    for (const auto &[nombre, v] : Valores)
        if (!usados.contains(nombre)) pares << Par(nombre, v);
    return pares.join(u'|');
}

// The key is both label and data: the tax calculation splits it again at "/" to get the two rates
// back. 21 and 0 give "21/0".
QString ClaveIVA(double Iva, double Rgo)
{
    return FloatToStr(Iva) + u'/' + FloatToStr(Rgo);
}

} // namespace

// Works the totals out here, line by line, instead of asking the server's function as
// CalculaTotalesPedido does. The steps run in a fixed order: lines, shipping, discounts, financing
// surcharge, taxes.
void TMDPedidos::CalculaTotalesPedidoWeb(int NumeroRegistro, bool EnMonedaBase, QList<double> &TotalesPedido)
{
    // With number 0 or an unknown order the list is left as it came, whereas CalculaTotalesPedido
    // writes zeros in that case.
    if (NumeroRegistro == 0) return;
    const QString numero = QString::number(NumeroRegistro);
    // The values below are taken by position, so a column added to this SELECT belongs at the end.
    const QStringList cabecera = pedidos::PrimeraFila(
        QStringLiteral("SELECT CodigoCliente, CodigoMoneda, ImportePortes, DtoPPago, DtoEspecial, DtoComercial, RgoFinanciacion, "
                       "TipoPortes FROM PEDIWEB WHERE NumeroRegistro = ")
        + numero);
    if (cabecera.isEmpty()) return;
    auto real = [](const QString &t) { return ConvertirTextoEnReal(t, QString()); };
    const int cliente = pedidos::Entero(cabecera.value(0));
    const int moneda = pedidos::Entero(cabecera.value(1));
    const double portes = real(cabecera.value(2)), dtoPPago = real(cabecera.value(3)), dtoEspecial = real(cabecera.value(4));
    const double dtoComercial = real(cabecera.value(5)), rgoFinanciacion = real(cabecera.value(6));
    const bool enFactura = cabecera.value(7).trimmed() == QLatin1String("En Factura");
    const QString cambioTexto = almacen::PrimerValor(QStringLiteral("SELECT Cambio FROM PEDIWEB WHERE NumeroRegistro = ") + numero).trimmed();
    // An order without an exchange rate counts as 1.
    const double cambio = cambioTexto.isEmpty() ? 1.0 : real(cambioTexto);
    // Rounding follows the currency of the result: the base currency's decimals when converting to
    // it, otherwise those of the order's currency.
    const int decimales = EnMonedaBase ? DecimalesMonedaBase : (ModuloDatos ? ModuloDatos->DecimalesMoneda(moneda) : 2);
    auto redondear = [decimales](double v) { return RedondearDecimales(decimales, v); };
    // Amounts change only when the base currency is asked for; otherwise they stay in the order's
    // own currency.
    auto convertido = [&](double v) {
        return EnMonedaBase && ModuloDatos ? ModuloDatos->ValorAlCambio(v, cambio, QStringLiteral("DecimalesMoneda=%1").arg(decimales)) : v;
    };

    // claves[i] names the rate pair whose taxable base is bases[i]. Pairs take slots as they first
    // appear: lines at 21/0, 10/0 and 21/0 use slots 0, 1 and 0. The list of keys can outgrow the
    // ten bases, so each use of a slot number checks that it is below 10.
    QStringList claves;
    double bases[10] = {};
    auto ranura = [&](const QString &clave) {
        qsizetype i = claves.indexOf(clave);
        if (i < 0) {
            claves << clave;
            i = claves.size() - 1;
        }
        return int(i);
    };
    double peso = 0, subtotal = 0;
    const std::unique_ptr<TKRMQuery> lineas = almacen::Abrir(
        nullptr, QStringLiteral("SELECT ISNULL(LP.Cantidad * A.MasaNeta, 0) AS Peso, LP.Importe, LP.PorcentajeIVA, LP.PorcentajeRgo FROM "
                                "LPEDIWEB LP INNER JOIN ARTICULO A ON LP.CodigoArticulo = A.Codigo WHERE LP.NumeroRegistro = ")
                     + numero);
    if (lineas)
        for (lineas->First(); !lineas->Eof(); lineas->Next()) {
            peso += almacen::NumeroCampo(*lineas, 0);
            // Each line is converted before it is added, so the subtotal and the bases are sums of
            // the same converted amounts.
            const double importe = convertido(almacen::NumeroCampo(*lineas, 1));
            subtotal += importe;
            // Pairs beyond the tenth take part in the subtotal, not in the slots.
            const int i = ranura(ClaveIVA(almacen::NumeroCampo(*lineas, 2), almacen::NumeroCampo(*lineas, 3)));
            if (i < 10) bases[i] += importe;
        }
    const QString clavePortes = MDAlmacen ? ClaveIVA(MDAlmacen->PorcentajeIVAPortes(cliente, QString()),
                                                     MDAlmacen->PorcentajeRgoPortes(cliente, QString()))
                                          : ClaveIVA(0, 0);
    // With "SI" the shipping cost joins its base before the discounts and is reduced by them; with
    // "NO" or no value it is added after them, further down. Any other value adds it in neither
    // place. It counts only when it is charged on the invoice, and it never enters the subtotal.
    const QString incluir = almacen::ParametroGeneral("IncluirPortesEnDtosVenta").trimmed();
    if (incluir == QLatin1String("SI") && enFactura) {
        const int i = ranura(clavePortes);
        if (i < 10) bases[i] += convertido(portes);
    }
    // Cascade is the default; only "NO" turns it off. For a base of 100 with 10 % commercial and 5
    // % special discount, the cascade takes 10 and then 5 % of 90, leaving 85.5, while the other
    // way takes both from 100 and leaves 85.
    const bool cascada = almacen::ParametroGeneral("DtosCascadaVenta").trimmed() != QLatin1String("NO");
    double totalComercial = 0, totalEspecial = 0, totalPPago = 0, totalRgo = 0;
    // By reference, because the discounts lower the bases themselves. Each discount is rounded
    // slot by slot before it is added up, so the totals match what was taken off the bases.
    for (double &base : bases) {
        double comercial, especial, ppago;
        if (!cascada) {
            comercial = redondear(dtoComercial * base / 100);
            especial = redondear(dtoEspecial * base / 100);
            ppago = redondear(dtoPPago * base / 100);
            base -= comercial + especial + ppago;
        } else {
            comercial = redondear(dtoComercial * base / 100);
            base -= comercial;
            especial = redondear(dtoEspecial * base / 100);
            base -= especial;
            ppago = redondear(dtoPPago * base / 100);
            base -= ppago;
        }
        totalComercial += comercial;
        totalEspecial += especial;
        totalPPago += ppago;
    }
    // Placed after the discounts so that they do not touch the shipping cost, and before the
    // surcharge, which does apply to it.
    if ((incluir.isEmpty() || incluir == QLatin1String("NO")) && enFactura) {
        const int i = ranura(clavePortes);
        if (i < 10) bases[i] += convertido(portes);
    }
    // Decides whether the financing surcharge is taxed. For a base of 100, a 2 % surcharge and 21
    // % VAT, "SI" gives 102 + 21.42 = 123.42; otherwise the result is 100 + 21 + 2 = 123.
    const bool rgoEnBase = almacen::ParametroGeneral("IVARgoFinanciacionVenta").trimmed() == QLatin1String("SI");
    for (double &base : bases) {
        const double rgo = redondear(rgoFinanciacion * base / 100);
        totalRgo += rgo;
        if (rgoEnBase) base += rgo;
    }
    double baseImponible = 0;
    for (double base : bases) baseImponible += base;
    double impuestos = 0;
    // The running sum is rounded after each slot, not once at the end. Both rates of the key apply
    // to the same base: "21/5" on 100 adds 26.
    for (int i = 0; i < claves.size() && i < 10; ++i)
        impuestos = redondear(impuestos + ConvertirTextoEnReal(claves[i].section(u'/', 0, 0), QString()) * bases[i] / 100
                              + ConvertirTextoEnReal(claves[i].section(u'/', 1), QString()) * bases[i] / 100);
    // When the surcharge is already inside the bases, adding it again here would count it twice.
    const double total = baseImponible + impuestos + (rgoEnBase ? 0 : totalRgo);
    if (TotalesPedido.size() < 9) TotalesPedido.resize(9);
    // The same nine places that CalculaTotalesPedido fills; the weight comes last.
    const double valores[9] = {totalComercial, totalEspecial, totalPPago, totalRgo, subtotal, baseImponible, impuestos, total, peso};
    for (int i = 0; i < 9; ++i) TotalesPedido[i] = valores[i];
}

// The state stored in the web order holds unless the latest event for that order says "Aceptado"
// or "Rechazado". Only that one event counts: if it says something else, an earlier acceptance is
// not looked for.
QString TMDPedidos::EstadoGlobalPedidoWeb(int NumeroRegistro)
{
    if (NumeroRegistro == 0) return QString();
    QString estado = almacen::PrimerValor(QStringLiteral("SELECT Estado FROM PEDIWEB WHERE NumeroRegistro = ") + QString::number(NumeroRegistro));
    QString respuesta = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 CAST(ParametrosAccion AS CHAR(20)) FROM EVENTO WHERE "
                                                            "ClaveParametrosAccion = ")
                                             + Entrecomillar(QString::number(NumeroRegistro)) + QStringLiteral(" ORDER BY FECHA DESC, HORA DESC"));
    // CHAR(20) pads the text with spaces, and with them the comparisons below would fail.
    respuesta.remove(u' ');
    if (respuesta == QLatin1String("Aceptado") || respuesta == QLatin1String("Rechazado")) estado = respuesta;
    return estado;
}

// Inside a unit of work the query also takes the read lock, and outside one the lock text is
// empty. That is why the transfer calls it twice, before and after starting its own.
bool TMDPedidos::ExistePedidoClienteDelPedidoWeb(int NumeroRegistro)
{
    return !pedidos::PrimeraFila(QStringLiteral("SELECT NumeroRegistro FROM PEDIDO WHERE NumeroRegistroWeb = ")
                                 + Entrecomillar(QString::number(NumeroRegistro)) + pedidos::BloqueoLectura())
                .isEmpty();
}

// Does not touch PEDIWEB: the new state is added as an event, which EstadoGlobalPedidoWeb then
// reads as the latest one. Earlier events stay as they are.
bool TMDPedidos::ModificarEstadoPedidoWeb(int NumeroRegistro, const QString &Estado)
{
    const QString guid = GenerarIdentificadorUnico();
    const almacen::Respuesta r = almacen::Ejecutar(
        QStringLiteral("INSERT INTO EVENTO (Codigo, Fecha, Hora, Accion, ParametrosAccion, ClaveParametrosAccion)  VALUES (")
            + Entrecomillar(guid) + u',' + ConvertirVariantEnTexto(Variant::fromDateTime(Date()), QString()) + u','
            + ConvertirVariantEnTexto(Variant::fromDateTime(TimeOf(Now())), QString()) + u','
            + Entrecomillar(QStringLiteral("CambiarEstadoPedidoWeb")) + u',' + Entrecomillar(Estado) + u','
            + Entrecomillar(QString::number(NumeroRegistro)) + u')',
        QStringLiteral("Silenciosa"));
    // An INSERT answers no rows, so any text coming back is also taken as a failure.
    return !r.fallo && r.texto.isEmpty();
}

// Creates the customer order from a web order, with a new number and the customer's current terms.
// True means that the order was generated and, when the unit of work was started here, also
// confirmed.
bool TMDPedidos::TraspasarPedidoWeb(int CodigoSerie, int NumeroRegistro)
{
    // A quick way out for orders already transferred, before a unit of work is opened. It does not
    // settle the matter, as another workstation may transfer the order right after it.
    if (ExistePedidoClienteDelPedidoWeb(NumeroRegistro)) return false;
    const QString web = QString::number(NumeroRegistro);
    // The check, the number and the order are one unit of work: a second transfer of the same
    // web order waits for this one and then finds its order.
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
    // From here on each return goes through this function, so that a unit of work started here is
    // not left open. When it belongs to the caller, only the result is passed on and the caller
    // confirms or undoes. A failed confirmation is undone and reported as false.
    auto terminar = [&](bool correcto) {
        if (!propia) return correcto;
        if (correcto && fGENEINIC->FinalizarTransaccion()) return true;
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        return false;
    };
    // The check that decides: it runs under the lock, which is held until the unit of work ends.
    if (ExistePedidoClienteDelPedidoWeb(NumeroRegistro)) return terminar(false);
    // Taken only after the check, so a web order already transferred uses up no number. A negative
    // value means that none could be had.
    const int numero = NuevoNumeroRegistro(CodigoSerie);
    if (numero < 0) return terminar(false);

    const std::unique_ptr<TKRMQuery> cabecera = almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM PEDIWEB WHERE NumeroRegistro = ") + web);
    if (!cabecera || cabecera->Eof()) return terminar(false);
    const int cliente = cabecera->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    // Read by position below. For a customer that is not found the list is empty and value() gives
    // empty texts, which still replace those of the web order.
    const QStringList datosCliente = pedidos::PrimeraFila(
        QStringLiteral("SELECT TextoAviso, CodigoReexpedidor, Reexpedidor, RgoFinanciacion, Incoterms, CodigoAgente, CodigoFPago  FROM "
                       "CLIENTE WHERE Codigo = ")
        + QString::number(cliente));
    // Series 0 has no VAT mode to look up, so an empty one is passed to the rate functions.
    const QString modalidad = CodigoSerie != 0 ? almacen::PrimerValor(QStringLiteral("SELECT ModalidadIVA FROM SERIE WHERE Codigo = ")
                                                                      + QString::number(CodigoSerie))
                                               : QString();
    const QString direccion = cabecera->FindField(QStringLiteral("CodigoDireccionEnvio"))
        ? cabecera->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->AsString()
        : QString();
    // These values win over the columns of the same name in the web order; the rest of the row is
    // copied as it is.
    QList<std::pair<QString, QString>> valores = {{QStringLiteral("NumeroRegistro"), QString::number(numero)},
                                                  {QStringLiteral("TipoPedido"), QStringLiteral("Web")},
                                                  {QStringLiteral("NumeroRegistroWeb"), web},
                                                  {QStringLiteral("CodigoReexpedidor"), datosCliente.value(1)},
                                                  {QStringLiteral("Reexpedidor"), datosCliente.value(2)},
                                                  {QStringLiteral("RgoFinanciacion"), datosCliente.value(3)},
                                                  {QStringLiteral("Incoterms"), datosCliente.value(4)},
                                                  {QStringLiteral("CodigoAgente"), datosCliente.value(5)},
                                                  {QStringLiteral("Estado"), QStringLiteral("Pendiente")}};
    // The payment method chosen on the web is kept. Only when it is 0, empty or not a number does
    // the customer's own take its place.
    if (pedidos::Entero(almacen::PrimerValor(QStringLiteral("SELECT CodigoFPago FROM PEDIWEB WHERE NumeroRegistro = ") + web)) == 0)
        valores.append({QStringLiteral("CodigoFPago"), datosCliente.value(6)});
    if (MDAlmacen) {
        valores.append({QStringLiteral("PorcentajeIVAPortes"), FloatToStr(MDAlmacen->PorcentajeIVAPortes(cliente, modalidad))});
        valores.append({QStringLiteral("PorcentajeRgoPortes"), FloatToStr(MDAlmacen->PorcentajeRgoPortes(cliente, modalidad))});
    }
    const QString datosCabecera = Pares(*cabecera, valores);

    // Worked out once for the customer and delivery address, and applied to every line below.
    const int dias = CalculaDiasTransito(cliente, direccion);
    const std::unique_ptr<TKRMQuery> lineas =
        almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM LPEDIWEB WHERE NumeroRegistro = ") + web + QStringLiteral(" ORDER BY Linea"));
    QStringList filas;
    int posicion = 0;
    if (lineas)
        for (lineas->First(); !lineas->Eof(); lineas->Next()) {
            ++posicion;
            const QString articulo = lineas->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
            QString ampliada = lineas->FieldByName(QStringLiteral("DescripcionAmpliada"))->AsString();
            if (ampliada.endsWith(QLatin1String("\r\n"))) ampliada.chop(2);
            const TField *entrega = lineas->FieldByName(QStringLiteral("FechaEntrega"));
            const TField *linea = lineas->FindField(QStringLiteral("Linea"));
            // The new order number replaces the web one, and the description is the article's
            // current one, not the text kept in the web line.
            QList<std::pair<QString, QString>> v = {
                {QStringLiteral("NumeroRegistro"), QString::number(numero)},
                {QStringLiteral("Linea"), QString::number(linea && linea->AsInteger() > 0 ? linea->AsInteger() : posicion)},
                {QStringLiteral("CodigoCliente"), QString::number(cliente)},
                {QStringLiteral("Descripcion"),
                 almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo))},
                {QStringLiteral("Estado"), QStringLiteral("Pendiente")},
                {QStringLiteral("DescripcionAmpliada"), ampliada.trimmed()}};
            // VAT and surcharge are determined again for this customer, article and VAT mode, so
            // they can differ from the rates stored in the web line.
            if (MDAlmacen) {
                v.append({QStringLiteral("PorcentajeIVA"), FloatToStr(MDAlmacen->PorcentajeIVAVenta(cliente, articulo, modalidad))});
                v.append({QStringLiteral("PorcentajeRgo"), FloatToStr(MDAlmacen->PorcentajeRgoVenta(cliente, articulo, modalidad))});
            }
            if (!entrega->IsNull()) {
                // The web line's date is the date at the customer; the order ships it the
                // transit days before.
                const TDateTime fecha = DateOf(entrega->AsDateTime());
                // With 3 transit days, a web date of the 10th gives FechaEntregaJIT the 10th and
                // FechaEntrega the 7th. A line without a date skips this and keeps its empty one.
                v.append({QStringLiteral("FechaEntregaJIT"), DateToStr(fecha)});
                v.append({QStringLiteral("FechaEntrega"), DateToStr(fecha - dias)});
            }
            filas << Pares(*lineas, v);
        }
    // Rows are joined with line breaks and their pairs with "|". This works because Par has
    // removed both from the values; a raw line break would split a row in two.
    if (!GenerarPedido(datosCabecera, filas.join(QStringLiteral("\r\n")), QString())) return terminar(false);
    return terminar(true);
}
