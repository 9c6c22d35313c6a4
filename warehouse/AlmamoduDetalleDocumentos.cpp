// TMDAlmacen: the read-only lists behind the open-business counters of the customer and
// supplier masters (pending offers, orders, delivery notes or receipts, invoices), the stock
// movements of a document, and whether a manufacturing order belongs to production or to the
// work orders. Each list asks for its sort column and opens in the kernel's list window with a
// total; amounts are in the base currency by the rule of ValorAlCambio.
#include "warehouse/Almamodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/AlmamoduSQL.h"

#include <functional>
#include "platform/rtl/Crlf.h"

using namespace almacen;

namespace {


// A column computed for each row from its document number (item 0) and line (item 1), inserted
// at its item position.
struct ColumnaCalculada {
    // Counted from 0 in the row as it stands when this column is inserted, so it must allow for
    // the calculated columns inserted before it.
    int posicion;
    std::function<double(int documento, int linea)> valor;
};

// Everything Mostrar needs to ask for the order, read the rows and open the window. The Vista
// functions fill it in, and some callers complete it. The selected columns plus the calculated
// ones must agree in number and order with numeroCampos and definicion.
struct VistaDocumentos {
    QString titulo;
    // Ends in "partner column =" when a Vista function returns it; MostrarCon adds the code and
    // Mostrar the ORDER BY, so nothing may follow that condition.
    QString sentencia;
    // The sort question's title differs between the offer views and the others.
    bool tituloOrdenacionOfertas = false;
    // Names of table columns, without alias. Calculated columns can't be offered, since the
    // statement doesn't know them.
    QStringList ordenables;
    // The alias the chosen sort column is written with.
    std::function<QString(const QString &columna)> alias;
    QList<ColumnaCalculada> calculadas;
    // Counts the calculated columns too.
    int numeroCampos = 0;
    int tamano = 600;
    // One "name,type,size" entry for each item of the finished row, separated by ";". These names
    // are the window's own and may differ from the statement's.
    QString definicion;
    bool redimensionable = false;
    // A name from definicion, not from the statement: the invoice lists select TotalFactura but
    // total Importe.
    QString total = QStringLiteral("Importe");
};

// Meant for the inside of an IN (...), so the list must have at least one value: empty parentheses
// are not valid SQL.
QString Literales(const QStringList &valores)
{
    QStringList l;
    for (const QString &v : valores) l << Literal(v);
    return l.join(u',');
}

// The amount in the base currency under the column name.
QString ImporteAlCambio(const QString &importe, const QString &cambio, const QString &nombre = QStringLiteral("Importe"))
{
    // The conversion is written into the statement, so without the data module the list can't be
    // built at all and the caller gets an exception before anything is asked or shown.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
    return ModuloDatos->ExpresionValorAlCambio(importe, cambio) + QStringLiteral(" AS ") + nombre;
}

// The window belongs to the kernel and is reached through a hook; an unset hook throws rather than
// passing for an empty choice.
QString Seleccionar(const QString &parametros, const QString &datos)
{
    const auto &seleccion = HooksGenemodu().seleccionOpciones;
    if (!seleccion) throw ENoDisponible(QStringLiteral("TfGENEINIC.SeleccionOpciones"));
    return seleccion(parametros, datos);
}

// Each row travels as one line of the text, its items separated by "|".
void MostrarLista(const QString &parametros, const QStringList &filas)
{
    const auto &mantenimiento = HooksGenemodu().mantenimientoLista;
    if (!mantenimiento) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    mantenimiento(parametros, filas.join(kCRLF));
}

// Asks for the sort column, runs the statement, inserts the calculated columns into each row and
// opens the window. The statement must already carry the partner's code; the code is passed again
// for the title and to stop at 0.
void Mostrar(const VistaDocumentos &v, int codigo)
{
    if (codigo == 0) return;
    QString sentencia = v.sentencia;
    const QString respuesta = Seleccionar(
        (v.tituloOrdenacionOfertas ? QStringLiteral("Titulo=Selección de la Ordenación")
                                   : QStringLiteral("Titulo=Seleccion de Ordenación"))
            + kCRLF + QStringLiteral("Formato=0,0,300,0") + kCRLF + QStringLiteral("Opciones=Ordenada"),
        v.ordenables.join(kCRLF));
    // Only one of the offered columns orders the list.
    const QString columna = respuesta.section(kCRLF, 0, 0).section(u'|', 0, 0).trimmed();
    // The answer is text that goes straight into the ORDER BY, so it is used only if it equals one
    // of the offered names. An empty answer still shows the list, in no set order.
    if (!columna.isEmpty() && v.ordenables.contains(columna))
        sentencia += QStringLiteral("  ORDER BY ") + v.alias(respuesta) + columna;
    QStringList filas;
    {
        // The cursor object lives only while the rows are read and computed, and is gone before
        // the list window opens.
        CursorEspera cursor;
        const Respuesta r = Ejecutar(sentencia);
        // A failing statement leaves the rows empty and the window still opens.
        if (!EsFallo(r)) filas = Lineas(r.texto);
        for (QString &fila : filas) {
            // Both numbers are read before the first insertion. The invoice lists have a date as
            // item 1, which does no harm because they have no calculated columns to use it.
            const int documento = ObtenerElemento(0, fila, QStringLiteral("|")).trimmed().toInt();
            const int linea = ObtenerElemento(1, fila, QStringLiteral("|")).trimmed().toInt();
            // Each calculation is called once for every row, so its cost grows with the length of
            // the list. The columns go in by the order of the list, each one moving the items
            // after it.
            for (const ColumnaCalculada &c : v.calculadas)
                fila = InsertarLinea(c.posicion, fila, FloatToStr(c.valor(documento, linea)), QStringLiteral("|"));
        }
    }
    QString parametros = QStringLiteral("Titulo=") + v.titulo + QString::number(codigo) + kCRLF + QStringLiteral("Formato=0,0,")
        + QString::number(v.tamano) + QStringLiteral(",0;") + kCRLF + QStringLiteral("NumeroCampos=")
        + QString::number(v.numeroCampos) + kCRLF + QStringLiteral("DefinicionCampos=") + v.definicion + kCRLF;
    if (!v.redimensionable) parametros += QStringLiteral("Opciones=NoRedimensionarGrid") + kCRLF;
    parametros += QStringLiteral("Modo=Consulta") + kCRLF + QStringLiteral("CamposTotalizadores=") + v.total;
    MostrarLista(parametros, filas);
}

// The alias is copied into the function, which outlives the call that makes it.
std::function<QString(const QString &)> AliasFijo(const QString &alias)
{
    return [alias](const QString &) { return alias; };
}

// Dates are the header's; the other columns the line's.
std::function<QString(const QString &)> AliasFecha(const QString &cabecera)
{
    // Looks for "Fecha" anywhere in the answer, so FechaEntrega would match as well. That suits
    // the delivery lists, whose only date is the header's; the order lists, which offer the line's
    // FechaEntrega, use a fixed alias instead.
    return [cabecera](const QString &respuesta) {
        return respuesta.contains(QLatin1String("Fecha")) ? cabecera : QStringLiteral("L.");
    };
}

// Ten items, of which the statement selects nine: CantidadPendiente is calculated and takes
// position 6.
const QString kColumnasOfertas = QStringLiteral(
    "NumeroOferta,ftInteger,0;Linea,ftSmallint,0;FechaOferta,ftDateTime,0;CodigoArticulo,ftString,30;"
    "Descripcion,ftString,40;Cantidad,ftFloat,0;CantidadPendiente,ftFloat,0;FechaEntrega,ftDateTime,0;Importe,ftFloat,0;"
    "Estado,ftString,10");
// CantidadPendiente is missing on purpose, as it is no column of the offer line.
const QStringList kOrdenOfertas{"NumeroOferta", "Linea", "FechaOferta", "CodigoArticulo", "Descripcion",
                                "Cantidad",     "FechaEntrega", "Importe", "Estado"};
// Shared by delivery notes and receipts, so the first item is shown as NumeroRegistro even where
// the table's column is NumeroAlbaran.
const QString kColumnasEntregas = QStringLiteral(
    "NumeroRegistro,ftInteger,0;Linea,ftSmallint,0;Fecha,ftDateTime,0;CodigoArticulo,ftString,30;"
    "Descripcion,ftString,40;Cantidad,ftFloat,0;Importe,ftFloat,0");
const QString kColumnasFacturas = QStringLiteral("NumeroFactura,ftInteger,0;Fecha,ftDateTime,0;Importe,ftFloat,0");
// These are the table's names, hence TotalFactura here and Importe in the window's definition.
const QStringList kOrdenFacturas{"NumeroFactura", "Fecha", "TotalFactura"};

// The number column is the only name that differs between customer and supplier orders.
QStringList OrdenPedidos(const char *numero)
{
    return {QString::fromLatin1(numero), "Linea", "Fecha", "CodigoArticulo", "Descripcion", "Cantidad", "FechaEntrega",
            "Importe", "Estado"};
}

QStringList OrdenEntregas(const char *numero)
{
    return {QString::fromLatin1(numero), "Linea", "Fecha", "CodigoArticulo", "Descripcion", "Cantidad", "Importe"};
}

// Serves customer and supplier offers. The state filter comes with its own operator, "IN (...)" or
// "= ...", because it is placed directly after "L.Estado ".
VistaDocumentos VistaOfertas(const char *cabecera, const char *lineas, const char *socio, const QString &filtroEstado,
                             const QString &titulo, std::function<double(int, int)> pendiente)
{
    VistaDocumentos v;
    v.titulo = titulo;
    v.sentencia = QStringLiteral("SELECT L.NumeroOferta, L.Linea, L.FechaOferta, L.CodigoArticulo, L.Descripcion,        "
                                 "L.Cantidad, L.FechaEntrega, ")
        + ImporteAlCambio(QStringLiteral("L.Importe"), QStringLiteral("O.Cambio")) + QStringLiteral(", L.Estado  FROM ")
        + QLatin1String(cabecera) + QStringLiteral(" O JOIN ") + QLatin1String(lineas)
        + QStringLiteral(" L ON O.NumeroOferta = L.NumeroOferta  WHERE L.Estado ") + filtroEstado
        + QStringLiteral("    AND L.") + QLatin1String(socio) + u'=';
    v.tituloOrdenacionOfertas = true;
    v.ordenables = kOrdenOfertas;
    v.alias = AliasFijo(QStringLiteral("L."));
    // The row arrives with FechaEntrega as item 6, right after Cantidad; inserting there pushes
    // FechaEntrega, Importe and Estado to 7, 8 and 9, as the definition lists them.
    v.calculadas = {{6, std::move(pendiente)}};
    v.numeroCampos = 10;
    v.definicion = kColumnasOfertas;
    return v;
}

// One row per invoice, read from the header alone, with no state filter and no calculated columns.
VistaDocumentos VistaFacturas(const char *tabla, const char *socio, const QString &titulo, int tamano)
{
    VistaDocumentos v;
    v.titulo = titulo;
    v.sentencia = QStringLiteral("SELECT F.NumeroFactura, F.Fecha, ")
        + ImporteAlCambio(QStringLiteral("F.TotalFactura"), QStringLiteral("F.Cambio"), QStringLiteral("TotalFactura"))
        + QStringLiteral("  FROM ") + QLatin1String(tabla) + QStringLiteral(" F   WHERE F.") + QLatin1String(socio) + u'=';
    v.ordenables = kOrdenFacturas;
    v.alias = AliasFijo(QStringLiteral("F."));
    v.numeroCampos = 3;
    v.tamano = tamano;
    v.definicion = kColumnasFacturas;
    v.redimensionable = true;
    return v;
}

// Lines not invoiced yet, whose invoice number is either null or the value passed in `sinFactura`.
// That value is SQL text placed as it is, since one table is compared with a number and the other
// with a text literal. The partner is looked up in the header.
VistaDocumentos VistaEntregas(const char *cabecera, const char *lineas, const char *numero, const char *socio,
                              const QString &sinFactura, const QString &titulo)
{
    const QString n = QLatin1String(numero);
    VistaDocumentos v;
    v.titulo = titulo;
    v.sentencia = QStringLiteral("SELECT L.") + n + QStringLiteral(", L.Linea, A.Fecha, L.CodigoArticulo, L.Descripcion, "
                                                                   "L.Cantidad, ")
        + ImporteAlCambio(QStringLiteral("L.Importe"), QStringLiteral("A.Cambio")) + QStringLiteral("  FROM ")
        + QLatin1String(cabecera) + QStringLiteral(" A JOIN ") + QLatin1String(lineas) + QStringLiteral(" L ON A.") + n
        + QStringLiteral("=L.") + n + QStringLiteral("  WHERE (L.NumeroFactura IS NULL OR L.NumeroFactura = ") + sinFactura
        + QStringLiteral(")   AND A.") + QLatin1String(socio) + u'=';
    v.ordenables = OrdenEntregas(numero);
    v.alias = AliasFecha(QStringLiteral("A."));
    v.numeroCampos = 7;
    v.definicion = kColumnasEntregas;
    return v;
}

// Leaves the calculated columns, the field count and the definition unset: customer orders show
// one column more than supplier orders, so each caller must fill them in before showing the view.
VistaDocumentos VistaPedidos(const char *cabecera, const char *lineas, const char *numero, const char *socio,
                             const QString &titulo)
{
    const QString n = QLatin1String(numero);
    VistaDocumentos v;
    v.titulo = titulo;
    // Selects nine items, with FechaEntrega as item 6 and Estado as item 8; the callers' insert
    // positions depend on this order.
    v.sentencia = QStringLiteral("SELECT L.") + n + QStringLiteral(", L.Linea, L.Fecha, L.CodigoArticulo,       L.Descripcion, "
                                                                   "L.Cantidad, L.FechaEntrega, ")
        + ImporteAlCambio(QStringLiteral("L.Importe"), QStringLiteral("P.Cambio")) + QStringLiteral(", L.Estado  FROM ")
        + QLatin1String(cabecera) + QStringLiteral(" P JOIN ") + QLatin1String(lineas) + QStringLiteral(" L ON P.") + n
        + QStringLiteral(" = L.") + n + QStringLiteral("  WHERE L.Estado IN (") + Literales({"Previsto", "Pendiente"})
        + QStringLiteral(")   AND L.") + QLatin1String(socio) + u'=';
    v.ordenables = OrdenPedidos(numero);
    v.alias = AliasFijo(QStringLiteral("L."));
    return v;
}

// The view with the code at the end of its statement.
void MostrarCon(VistaDocumentos v, int codigo)
{
    // The view is taken by value, so the caller's statement stays without the code.
    v.sentencia += QString::number(codigo);
    Mostrar(v, codigo);
}

} // namespace

void TMDAlmacen::VerDetalleOfertasPendientesCliente(int CodigoCliente)
{
    // Checked before the view is built, because building it already needs the data module and
    // would throw without it. The other lists by partner do the same.
    if (CodigoCliente == 0) return;
    MostrarCon(VistaOfertas("OFERTA", "LOFERTA", "CodigoCliente",
                            QStringLiteral("IN (") + Literales({"Solicitada", "Ofertada"}) + u')',
                            QStringLiteral("Detalle de Ofertas Pendientes de Aceptar del Cliente: "),
                            [this](int d, int l) { return CantidadPteAceptarOferta(d, l); }),
               CodigoCliente);
}

// Differs from the customer's list in its tables, in accepting a single state and in the function
// that gives the pending quantity.
void TMDAlmacen::VerDetalleOfertasPendientesProveedor(int CodigoProveedor)
{
    if (CodigoProveedor == 0) return;
    // Supplier offer lines wait for acceptance in the state "Ofertada".
    MostrarCon(VistaOfertas("OFERTAP", "LOFERTAP", "CodigoProveedor", QStringLiteral("= ") + Literal(QStringLiteral("Ofertada")),
                            QStringLiteral("Detalle de Ofertas Pendientes de Aceptar del Proveedor: "),
                            [this](int d, int l) { return CantidadPteAceptarOfertaProveedor(d, l); }),
               CodigoProveedor);
}

void TMDAlmacen::VerDetallePedidosPendientesCliente(int CodigoCliente)
{
    if (CodigoCliente == 0) return;
    VistaDocumentos v = VistaPedidos("PEDIDO", "LPEDIDO", "NumeroRegistro", "CodigoCliente",
                                     QStringLiteral("Detalle de Pedidos Pendientes de Enviar del Cliente: "));
    // Order matters: inserting at 6 moves Importe to 8 and Estado to 9, so the pending amount
    // inserted at 9 falls between them and Estado ends as item 10. Swapping the two would misplace
    // the columns.
    v.calculadas = {{6, [this](int d, int l) { return CantidadPteEnviarPedido(d, l); }},
                    {9, [this](int d, int l) { return ImportePteEnviarPedido(d, l, QString()); }}};
    v.numeroCampos = 11;
    v.definicion = QStringLiteral("NumeroRegistro,ftInteger,0;Linea,ftSmallint,0;Fecha,ftDateTime,0;CodigoArticulo,ftString,30;"
                                  "Descripcion,ftString,40;Cantidad,ftFloat,0;CantidadPendiente,ftFloat,0;"
                                  "FechaEntrega,ftDateTime,0;Importe,ftFloat,0;ImportePendiente,ftFloat,0;Estado,ftString,10");
    // The total is of what remains to be sent, not of the full line amounts.
    v.total = QStringLiteral("ImportePendiente");
    MostrarCon(v, CodigoCliente);
}

void TMDAlmacen::VerDetallePedidosPendientesProveedor(int CodigoProveedor)
{
    if (CodigoProveedor == 0) return;
    VistaDocumentos v = VistaPedidos("PEDIDOC", "LPEDIDOC", "NumeroPedido", "CodigoProveedor",
                                     QStringLiteral("Detalle de Pedidos Pendientes de Enviar del Proveedor: "));
    // Only the pending quantity is calculated here, giving ten items; the total stays on Importe,
    // the whole amount of each line.
    v.calculadas = {{6, [this](int d, int l) { return CantidadPteRecibirPedido(d, l); }}};
    v.numeroCampos = 10;
    v.definicion = QStringLiteral("NumeroRegistro,ftInteger,0;Linea,ftSmallint,0;Fecha,ftDateTime,0;CodigoArticulo,ftString,30;"
                                  "Descripcion,ftString,40;Cantidad,ftFloat,0;CantidadPendiente,ftFloat,0;"
                                  "FechaEntrega,ftDateTime,0;Importe,ftFloat,0;Estado,ftString,10");
    MostrarCon(v, CodigoProveedor);
}

void TMDAlmacen::VerDetalleAlbaranesPendientesCliente(int CodigoCliente)
{
    if (CodigoCliente == 0) return;
    // Delivery note lines keep the invoice number as a number, so 0 counts as not invoiced,
    // besides null.
    MostrarCon(VistaEntregas("ALBARAN", "LALBARAN", "NumeroAlbaran", "CodigoCliente", QStringLiteral("0 "),
                             QStringLiteral("Detalle de Albaranes Pendientes de Facturar del Cliente: ")),
               CodigoCliente);
}

void TMDAlmacen::VerDetalleRecepcionesPendientesProveedor(int CodigoProveedor)
{
    if (CodigoProveedor == 0) return;
    // The invoice number of a receipt line is compared with a text literal, unlike the number used
    // for delivery notes.
    MostrarCon(VistaEntregas("ENTRADA", "LENTRADA", "NumeroRegistro", "CodigoProveedor", Literal(QString()),
                             QStringLiteral("Detalle de Recepciones Pendientes de Facturar del Proveedor: ")),
               CodigoProveedor);
}

void TMDAlmacen::VerDetalleFacturasCliente(int CodigoCliente)
{
    if (CodigoCliente == 0) return;
    // Three columns need less width than the default of 600.
    MostrarCon(VistaFacturas("FACTURA", "CodigoCliente", QStringLiteral("Detalle de Facturas Realizadas del Cliente: "), 450),
               CodigoCliente);
}

void TMDAlmacen::VerDetalleFacturasProveedor(int CodigoProveedor)
{
    if (CodigoProveedor == 0) return;
    MostrarCon(VistaFacturas("FACTURAC", "CodigoProveedor", QStringLiteral("Detalle de Facturas Realizadas del Proveedor: "),
                             600),
               CodigoProveedor);
}

void TMDAlmacen::VerDetalleMovimientosDocumento(const QString &NumeroDocumento, const QString &TiposMovimiento)
{
    if (NumeroDocumento.isEmpty()) return;
    QStringList filas;
    {
        CursorEspera cursor;
        // The number and the line reach the statement only as whole numbers; other text lists
        // nothing.
        bool numeroOk = false, lineaOk = true;
        const qint64 numero = ObtenerElemento(0, NumeroDocumento, QStringLiteral("/")).trimmed().toLongLong(&numeroOk);
        // The slash alone decides that a line was given, so "123/" has a line that can't be read
        // and lists nothing, rather than the whole document.
        const bool conLinea = NumeroDocumento.contains(u'/');
        qint64 linea = 0;
        if (conLinea) linea = ObtenerElemento(1, NumeroDocumento, QStringLiteral("/")).trimmed().toLongLong(&lineaOk);
        // When either number is unreadable no statement runs, and the window opens without rows.
        if (numeroOk && lineaOk) {
            // The inner join gives the description and also leaves out movements whose article is
            // not in ARTICULO.
            QString sentencia = QStringLiteral(
                "SELECT M.CodigoArticulo, A.Descripcion, M.Fecha, M.TipoMovimiento, M.CodigoCuenta, M.CodigoAlmacen, "
                "M.Cantidad, M.Version, M.NumeroLote FROM MOVIMTO M JOIN ARTICULO A ON M.CodigoArticulo = A.Codigo"
                " WHERE M.NumeroDocumento = ")
                + QString::number(numero);
            if (conLinea) sentencia += QStringLiteral(" AND M.LineaDocumento = ") + QString::number(linea);
            const QStringList tipos = TiposMovimiento.split(u',', Qt::SkipEmptyParts);
            if (!tipos.isEmpty()) {
                QStringList literales;
                // Each type is trimmed, so "EC, SA" works like "EC,SA", and quoted as a literal
                // before it joins the statement.
                for (const QString &t : tipos) literales << Literal(t.trimmed());
                sentencia += QStringLiteral(" AND M.TipoMovimiento IN (") + literales.join(u',') + u')';
            }
            sentencia += QStringLiteral(" ORDER BY M.Fecha");
            const Respuesta r = Ejecutar(sentencia, QStringLiteral("Silenciosa"));
            // Unlike the partner lists, a failure here gives a message and no window, so it can't
            // be taken for a document without movements.
            if (EsFallo(r)) {
                MensajeSegunSilencio(QStringLiteral("¡Error al intentar ver detalle de movimientos!"));
                return;
            }
            for (const QString &fila : Lineas(r.texto)) {
                QString campos;
                // Rebuilds each row with exactly nine items, each closed by "|", to match the
                // NumeroCampos given below.
                for (int i = 0; i < 9; ++i) campos += ObtenerElemento(i, fila, QStringLiteral("|")) + u'|';
                filas << campos;
            }
        }
    }
    MostrarLista(QStringLiteral("Titulo=Detalle de Movimientos del Documento: ") + NumeroDocumento + kCRLF
                     + QStringLiteral("Formato=0,0,600,0;") + kCRLF + QStringLiteral("NumeroCampos=9") + kCRLF
                     + QStringLiteral("DefinicionCampos=CodigoArticulo,ftString,30;Descripcion,ftString,40;Fecha,ftDateTime,0;"
                                      "TipoMovimiento,ftString,5;CodigoCuenta,ftInteger,0;CodigoAlmacen,ftString,8;"
                                      "Cantidad,ftFloat,0;Version,ftString,6;NumeroLote,ftString,20")
                     + kCRLF + QStringLiteral("Opciones=NoRedimensionarGrid") + kCRLF + QStringLiteral("Modo=Consulta"),
                 filas);
}

// Looks in ORDEN first and in ORDENF only if the number isn't there, so a number present in both
// answers "Produccion". An empty answer means neither table gave it.
QString TMDAlmacen::OrigenOF(int NumeroOrden)
{
    const QString numero = QString::number(NumeroOrden);
    if (!PrimerValor(QStringLiteral("SELECT Numero FROM ORDEN WHERE Numero = ") + numero).isEmpty())
        return QStringLiteral("Produccion");
    if (!PrimerValor(QStringLiteral("SELECT NumeroOrden FROM ORDENF WHERE NumeroOrden = ") + numero).isEmpty())
        return QStringLiteral("Fabricacion");
    return QString();
}
