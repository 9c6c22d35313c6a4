// TMDAlmacen: the consultations of the pending quantities: each builds its list, turns every
// line into the row of its columns and shows the rows in the kernel's list editor, read-only.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// Each entry is name, type and size. Their order is that of the values VerDetalleEnvio joins for a
// row, so a column added here needs its value there, and a new field count in the call.
const QString kColumnasEnvio = QStringLiteral("FechaEntrega,ftDateTime,0;Cantidad,ftFloat,0;NumeroRegistro,ftString,15;"
                                              "CodigoCliente,ftInteger,0;Nombre,ftString,40;");
// Matches the first five values of FilaOrden. It must end in ";" because the view of reserved
// quantities appends two more columns to it.
const QString kColumnasFabricacion = QStringLiteral("FechaEntrega,ftDateTime,0;Cantidad,ftFloat,0;NumeroOrden,ftString,15;"
                                                    "CodigoCliente,ftInteger,0;Nombre,ftString,40;");

// The values of a row read by the statement, each as text; empty texts when there is none.
QStringList Valores(const QString &sentencia, int columnas)
{
    QStringList out;
    const QString fila = Ejecutar(sentencia, QStringLiteral("Silenciosa")).PrimeraFila();
    // The result has as many elements as were asked for, even when no row was found, which is why
    // the callers index it without testing its size.
    for (int i = 0; i < columnas; ++i) out << (fila.isEmpty() ? QString() : ObtenerElemento(i, fila, QStringLiteral("|")));
    return out;
}

// Takes rows whose columns are split by ";" and hands them to the editor split by "|". The field
// count, the definition and the number of values in each row have to agree; nothing here checks
// them against each other.
void MostrarPendientes(const QString &titulo, const QString &articulo, int numeroCampos, const QString &definicion,
             const QStringList &filas)
{
    const auto &mantenimiento = HooksGenemodu().mantenimientoLista;
    // With no list editor installed the view ends in this exception. The callers have built their
    // rows by then, so the queries have already run.
    if (!mantenimiento) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    QStringList datos;
    // The loop takes each row by value because replace changes the string in place and the
    // caller's list is const.
    for (QString fila : filas) datos << fila.replace(u';', u'|');
    const QString parametros = QStringLiteral("Titulo=") + titulo + articulo + QStringLiteral("\r\nFormato=0,0,600,0;\r\n")
        + QStringLiteral("NumeroCampos=") + QString::number(numeroCampos) + QStringLiteral("\r\nDefinicionCampos=") + definicion
        + QStringLiteral("\r\nOpciones=NoRedimensionarGrid\r\nModo=Consulta");
    mantenimiento(parametros, datos.join(QStringLiteral("\r\n")));
}

QStringList LineasLista(const QString &lista)
{
    return Lineas(lista);
}

} // namespace

// Rebuilds each line of the pending list as a row of kColumnasEnvio. Previstas chooses which of
// the two lists is walked, and the rest is common to both views.
void TMDAlmacen::VerDetalleEnvio(const QString &CodigoArticulo, const QString &Titulo, bool Previstas)
{
    QStringList filas;
    {
        // The inner block ends the life of this object before the list is shown, so it covers only
        // the queries and not the time the user spends looking at the result.
        CursorEspera cursor;
        QString lista;
        if (Previstas) CantidadPreEnviarYLista(CodigoArticulo, QString(), lista);
        else CantidadPteEnviarYLista(CodigoArticulo, QString(), lista);
        for (const QString &linea : LineasLista(lista)) {
            const QString documento = ObtenerElemento(0, linea, QStringLiteral(";"));
            const QString registro = ObtenerElemento(0, documento, QStringLiteral("/"));
            const QString numeroLinea = ObtenerElemento(1, documento, QStringLiteral("/"));
            const QString fecha = PrimerValor(QStringLiteral("SELECT FechaEntrega FROM LPEDIDO WHERE NumeroRegistro = ")
                                              + Literal(registro) + QStringLiteral(" AND Linea = ") + Literal(numeroLinea));
            // The list carries the quantity as text in the unit of the order line; it is read back
            // as a number and converted here, so the view shows the unit of measure.
            const double cantidad = ConvertirCantidad(ConvertirTextoEnReal(ObtenerElemento(1, linea, QStringLiteral(";")), QString()),
                                                      CodigoArticulo, QStringLiteral("VentaAMedida"));
            const QStringList pedido = Valores(QStringLiteral("SELECT CodigoCliente, Nombre FROM PEDIDO WHERE NumeroRegistro = ")
                                                   + Literal(registro),
                                               2);
            // The third value is the whole "record/line" text and not the record alone, hence a
            // text column in the definition.
            filas << QStringList{fecha, FloatToStr(cantidad), documento, pedido[0], pedido[1]}.join(u';');
        }
    }
    MostrarPendientes(Titulo, CodigoArticulo, 5, kColumnasEnvio, filas);
}

void TMDAlmacen::VerDetalleCantidadPendienteEnviar(const QString &CodigoArticulo)
{
    VerDetalleEnvio(CodigoArticulo, QStringLiteral("Detalle de Cantidad Pendiente de Enviar del Artículo: "), false);
}

void TMDAlmacen::VerDetalleCantidadPrevistoEnviar(const QString &CodigoArticulo)
{
    VerDetalleEnvio(CodigoArticulo, QStringLiteral("Detalle de Cantidad Previsto de Enviar del Artículo: "), true);
}

void TMDAlmacen::VerDetalleCantidadPendienteRecibir(const QString &CodigoArticulo)
{
    // The extension takes over the entire view, window included; nothing below runs after it.
    if (MetodoExtImplementado(QStringLiteral("VerDetalleCantidadPendienteRecibir"))) {
        Extension().VerDetalleCantidadPendienteRecibir(CodigoArticulo);
        return;
    }
    QStringList filas;
    {
        CursorEspera cursor;
        QString lista;
        // The options stay empty on purpose: the quantities must arrive unconverted because the
        // loop converts them itself, and "UnidadMedida" here would convert them twice.
        CantidadPteRecibirYLista(CodigoArticulo, QString(), lista, QString());
        for (const QString &linea : LineasLista(lista)) {
            const QString documento = ObtenerElemento(0, linea, QStringLiteral(";"));
            const QString pedido = ObtenerElemento(0, documento, QStringLiteral("/"));
            const QString numeroLinea = ObtenerElemento(1, documento, QStringLiteral("/"));
            const QStringList l = Valores(QStringLiteral("SELECT L.FechaEntrega, C.CodigoProveedor, C.Nombre, L.Destino "
                                                         "FROM LPEDIDOC L INNER JOIN PEDIDOC C ON C.NumeroPedido = L.NumeroPedido "
                                                         "WHERE L.NumeroPedido = ")
                                              + Literal(pedido) + QStringLiteral(" AND L.Linea = ") + Literal(numeroLinea),
                                          4);
            // Valores answers four empty texts when the order line is not found, and this test is
            // how that shows. The row then keeps its place with six empty columns, which is five
            // separators, and its quantity is not shown.
            if (l[0].isEmpty() && l[1].isEmpty() && l[2].isEmpty() && l[3].isEmpty()) {
                filas << QStringLiteral(";;;;;");
                continue;
            }
            const double cantidad = ConvertirCantidad(ConvertirTextoEnReal(ObtenerElemento(1, linea, QStringLiteral(";")), QString()),
                                                      CodigoArticulo, QStringLiteral("CompraAMedida"));
            filas << QStringList{l[0], FloatToStr(cantidad), documento, l[1], l[2], l[3]}.join(u';');
        }
    }
    MostrarPendientes(QStringLiteral("Detalle de Cantidad Pendiente de Recibir del Artículo: "), CodigoArticulo, 6,
            QStringLiteral("FechaEntrega,ftDateTime,0;Cantidad,ftFloat,0;NumeroPedido,ftString,15;CodigoProveedor,ftInteger,0;"
                           "Nombre,ftString,40;Destino,ftString,20"),
            filas);
}

// Reads the three line forms of the manufacturing lists. "120;4" is order 120, "120/30;4" is
// sequence 30 of that order, and "88;2;OT" is work order 88, looked up in ORDENF instead of ORDEN.
// The row has five values, or seven with ConArticulo, and the quantity passes through as the text
// it came in.
QStringList TMDAlmacen::FilaOrden(const QString &Linea, bool ConArticulo)
{
    const QString documento = ObtenerElemento(0, Linea, QStringLiteral(";"));
    const QString cantidad = ObtenerElemento(1, Linea, QStringLiteral(";"));
    const bool trabajo = ObtenerElemento(2, Linea, QStringLiteral(";")) == QLatin1String("OT");
    const QString orden = ObtenerElemento(0, documento, QStringLiteral("/"));
    QStringList cabecera;
    QString articulo;
    if (trabajo) {
        // Work orders give their FechaInicio, which lands in the column titled FechaEntrega. The
        // article comes in the same statement, so no second query is needed for it.
        cabecera = Valores(QStringLiteral("SELECT O.FechaInicio, O.CodigoCliente, C.Nombre, O.CodigoArticulo FROM ORDENF O "
                                          "LEFT OUTER JOIN CLIENTE C ON C.Codigo = O.CodigoCliente WHERE O.NumeroOrden = ")
                               + Literal(orden),
                           4);
        articulo = cabecera[3];
    } else {
        cabecera = Valores(QStringLiteral("SELECT O.FechaEntrega, O.CodigoCliente, C.Nombre FROM ORDEN O "
                                          "LEFT OUTER JOIN CLIENTE C ON C.Codigo = O.CodigoCliente WHERE O.Numero = ")
                               + Literal(orden),
                           3);
        const QString secuencia = ObtenerElemento(1, documento, QStringLiteral("/"));
        // Needs the sequence, so ConArticulo suits the lines of ListaSecuencias; the lines of
        // manufacturing orders pending to be made carry no "/sequence".
        if (ConArticulo)
            articulo = PrimerValor(QStringLiteral("SELECT CodigoComponente FROM OORDEN WHERE NumeroOrden = ") + Literal(orden)
                                   + QStringLiteral(" AND NumeroSecuencia = ") + Literal(secuencia));
    }
    QStringList fila{cabecera[0], cantidad, documento, cabecera[1], cabecera[2]};
    // Both values are appended even when the article is empty, so that the row still fills seven
    // columns; only the query for the description is spared.
    if (ConArticulo)
        fila << articulo
             << (articulo.isEmpty() ? QString()
                                    : PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                                  + Literal(articulo)));
    return fila;
}

void TMDAlmacen::VerDetalleCantidadPendienteFabricar(const QString &CodigoArticulo)
{
    QStringList filas;
    {
        CursorEspera cursor;
        QString lista;
        PendienteFabricacionYLista(CodigoArticulo, lista);
        // The rows are asked for without the article, since it is the one the view was opened for
        // and already stands in the title.
        for (const QString &linea : LineasLista(lista)) filas << FilaOrden(linea, false).join(u';');
    }
    MostrarPendientes(QStringLiteral("Detalle de Cantidad Pendiente de Fabricar del Artículo: "), CodigoArticulo, 5,
            kColumnasFabricacion, filas);
}

void TMDAlmacen::VerDetalleCantidadReservadaFabricacion(const QString &CodigoArticulo)
{
    QStringList filas;
    {
        CursorEspera cursor;
        QString ordenes, secuencias;
        ListaReservadoFabricacion(CodigoArticulo, ordenes, secuencias);
        // Only the list by operation is shown; the one by order is filled because the function
        // builds both. Here each row names the article being made, which is not the reserved one
        // in the title.
        for (const QString &linea : LineasLista(secuencias)) filas << FilaOrden(linea, true).join(u';');
    }
    MostrarPendientes(QStringLiteral("Detalle de Cantidad Reservada en Fabricación del Artículo: "), CodigoArticulo, 7,
            kColumnasFabricacion + QStringLiteral("CodigoArticulo,ftString,30;Descripcion,ftString,40;"), filas);
}
