// TMDProduccion: the read-only detail views behind the figures of a manufacturing order (work
// reports, material reports, subcontracting purchase orders, customer-order lines served and
// components) and the calendar questions of a production process on a date.
#include "production/Prodmodu.h"

#include "genew/dialogos/GenevdetDetalle.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

namespace {

using almacen::Literal;
using almacen::LiteralFecha;

QString Numero(int Valor) { return QString::number(Valor); }

// The first value of a statement as a whole number; Hay tells whether there was a row.
int Entero(const QString &Sentencia, bool *Hay = nullptr)
{
    const Variant valor = produccion::PrimerDato(Sentencia);
    // A row whose first column is null counts as no row. That is why the queries that only ask for
    // existence select the constant 1.
    if (Hay) *Hay = !valor.isNullOrEmpty();
    return int(std::llround(produccion::NumeroDe(valor)));
}

} // namespace

// Lists the work reports of an order, or of one of its operations when NumeroSecuencia is not 0.
// The title, the columns and the filter all depend on that same choice and must change together.
void TMDProduccion::VerDetalledePartesdeTrabajo(int NumeroOrden, int NumeroSecuencia)
{
    const bool todas = NumeroSecuencia == 0;
    const QString titulo = todas ? QStringLiteral("Detalle de Partes de Trabajo de la Orden: ") + Numero(NumeroOrden)
                                 : QStringLiteral("Detalle de Partes de Trabajo de la Orden/Secuencia: ") + Numero(NumeroOrden)
                                       + u'/' + Numero(NumeroSecuencia);
    // Each column gives its heading, the field of the statement and its width. The sequence is
    // added in the middle, and only for the whole order, since otherwise the title already shows
    // it.
    QList<TColumnaDetalle> columnas{{"Oper", "CodigoOperario", 33}, {"Fecha", "Fecha", 53}};
    if (todas) columnas.append({"Sec", "NumeroSecuencia", 33});
    columnas.append({{"Proceso", "CodigoProceso", 51},
                     {"Cantidad", "CantidadTerminada", 57},
                     {"Defctuosas", "CantidadDefectuosas", 57},
                     {"Recuperab", "CantidadRecuperable", 57},
                     {"T.Prep", "TiempoPreparacion", 57},
                     {"T.Ejec", "TiempoEjecucion", 57},
                     {"T.Oper", "TiempoOperario", 57},
                     {"GA", "GradoAvance", 17}});
    // The fields named in the columns must be in this SELECT. NumeroSecuencia is read in both
    // cases, although its column is not always shown.
    QString sentencia = QStringLiteral("SELECT CodigoOperario, Fecha, NumeroSecuencia, CodigoProceso     , CantidadTerminada, "
                                       "CantidadDefectuosas, CantidadRecuperable     , TiempoPreparacion, TiempoEjecucion, "
                                       "TiempoOperario, GradoAvance FROM PARTE WHERE NumeroOrden = ")
                        + Numero(NumeroOrden);
    if (!todas) sentencia += QStringLiteral("   AND NumeroSecuencia = ") + Numero(NumeroSecuencia);
    MostrarDetalleSentencia(titulo, columnas, sentencia, QString(), false);
}

// Material reports of the order; an empty CodigoComponente means those of all its components.
void TMDProduccion::VerDetalledePartesdeMateriales(int NumeroOrden, const QString &CodigoComponente)
{
    const bool todos = CodigoComponente.isEmpty();
    const QString titulo = todos ? QStringLiteral("Detalle de Partes de Materiales de la Orden: ") + Numero(NumeroOrden)
                                 : QStringLiteral("Detalle de Partes de Materiales de la Orden/Componente: ") + Numero(NumeroOrden)
                                       + u'/' + CodigoComponente;
    QList<TColumnaDetalle> columnas;
    // Goes in first to be the leftmost column; with a single component it would repeat the same
    // value in each row.
    if (todos) columnas.append({"Componente", "CodigoComponente", 67});
    columnas.append({{"Material", "CodigoMaterial", 67},
                     {"Descripción", "Descripcion", 140},
                     {"Fecha", "Fecha", 53},
                     {"Cantidad", "Cantidad", 57},
                     {"Precio", "Precio", 57},
                     {"Importe", "Importe", 57}});
    QString sentencia = QStringLiteral("SELECT CodigoComponente, CodigoMaterial, Descripcion     , Fecha, Cantidad, Precio, "
                                       "Importe FROM PARTMAT WHERE NumeroOrden = ")
                        + Numero(NumeroOrden);
    if (!todos) sentencia += QStringLiteral("   AND CodigoComponente = ") + Literal(CodigoComponente);
    MostrarDetalleSentencia(titulo, columnas, sentencia, QString(), false);
}

// Purchase order lines for the subcontracting of one operation. The title names only the order,
// but the filter also requires the sequence.
void TMDProduccion::VerDetalledePedidosaProveedorOrden(int NumeroOrden, int NumeroSecuencia)
{
    const QList<TColumnaDetalle> columnas{{"N.Pedido", "NumeroPedido", 53},   {"Línea", "Linea", 33},
                                          {"Proveedor", "CodigoProveedor", 53}, {"Nombre", "Nombre", 120},
                                          {"Fecha", "Fecha", 60},               {"FechaEntrega", "FechaEntrega", 60},
                                          {"Cantidad", "Cantidad", 57},         {"Precio", "Precio", 57}};
    // The purchase line has no separate order field in this query: the link is the text in its
    // CodigoArticulo. Order 1250, sequence 30 is looked up as "OF:1250/30" and compared whole, so
    // a change in this format would stop finding the existing lines.
    const QString referencia = QStringLiteral("OF:") + Numero(NumeroOrden) + u'/' + Numero(NumeroSecuencia);
    MostrarDetalleSentencia(QStringLiteral("Detalle de Pedidos a Proveedor de la Orden: ") + Numero(NumeroOrden), columnas,
                            QStringLiteral("SELECT T1.NumeroPedido, T1.Linea, T1.CodigoProveedor, T2.Nombre, T1.Fecha, "
                                           "T1.FechaEntrega, T1.Cantidad, T1.Precio  FROM LPEDIDOC T1 JOIN PROVEEDR T2  ON "
                                           "T1.CodigoProveedor = T2.Codigo  WHERE T1.CodigoArticulo = ")
                                + Literal(referencia),
                            QString(), true);
}

// Customer-order lines that the order serves. ORDEN.NumeroPedido keeps them as a list of
// record/line pairs, such as "1520/1,1533/2", and each pair becomes a condition. An order without
// customer orders opens no window.
void TMDProduccion::VerDetalledePedidosdeClienteOrden(int NumeroOrden)
{
    const Variant pedidos = produccion::PrimerDato(QStringLiteral("SELECT NumeroPedido FROM ORDEN WHERE Numero = ") + Numero(NumeroOrden));
    const QString texto = pedidos.isNullOrEmpty() ? QString() : pedidos.toString();
    if (texto.trimmed().isEmpty()) return;
    QStringList condiciones;
    for (const QString &item : texto.split(u',')) {
        // An empty item ends the reading, so a trailing comma adds no condition; whatever follows
        // an empty item is not read.
        if (item.trimmed().isEmpty()) break;
        // From "1520/1" this takes 1520 as the record and 1 as the line; the spaces around each
        // are removed before quoting them.
        const QString registro = item.section(u'/', 0, 0).trimmed();
        const QString linea = item.section(u'/', 1, 1).trimmed();
        condiciones << QStringLiteral("(T1.NumeroRegistro = ") + Entrecomillar(registro) + QStringLiteral(" AND T1.Linea = ")
                           + Entrecomillar(linea) + u')';
    }
    // A list that begins with a comma reaches this point without conditions. Going on would leave
    // the WHERE empty and the statement invalid.
    if (condiciones.isEmpty()) return;
    const QList<TColumnaDetalle> columnas{{"N.Registro", "NumeroRegistro", 53}, {"Línea", "Linea", 33},
                                          {"Fecha", "Fecha", 53},              {"Cliente", "CodigoCliente", 53},
                                          {"Nombre", "Nombre", 120},           {"S/Lin", "SuLineaPedido", 33},
                                          {"Cantidad", "Cantidad", 53},        {"F.Entrega", "FechaEntrega", 53},
                                          {"Estado", "Estado", 53}};
    // The conditions are joined with OR, as each line served is a different record. The inner join
    // leaves out lines whose customer is not in CLIENTE.
    MostrarDetalleSentencia(QStringLiteral("Detalle de Pedidos de Cliente de la Orden: ") + Numero(NumeroOrden), columnas,
                            QStringLiteral("SELECT T1.NumeroRegistro, T1.Linea, T1.Fecha, T1.CodigoCliente, T2.Nombre, "
                                           "T1.SuLineaPedido, T1.Cantidad, T1.FechaEntrega, T1.Estado FROM LPEDIDO T1 JOIN "
                                           "CLIENTE T2 ON T1.CodigoCliente = T2.Codigo WHERE ")
                                + condiciones.join(QStringLiteral(" OR ")),
                            QString(), false);
}

// Components that enter CodigoArticulo within the order. NumeroOperacion 0 shows those of all its
// operations; another value limits the list and is added to the title.
void TMDProduccion::VerDetalledeComponentesOrden(int NumeroOrden, const QString &CodigoArticulo, int NumeroOperacion)
{
    const bool todas = NumeroOperacion == 0;
    QString titulo = (todas ? QStringLiteral("Detalle de Componentes de la Orden/Componente: ")
                            : QStringLiteral("Detalle de Componentes de la Orden/Componente/Op: "))
                     + Numero(NumeroOrden) + u'/' + CodigoArticulo;
    if (!todas) titulo += u'/' + Numero(NumeroOperacion);
    // CodigoArticulo is the parent and CodigoComponente the part listed. The description comes
    // from ARTICULO by inner join, so a component without an article record does not appear.
    QString sentencia = QStringLiteral("SELECT T1.NumeroOrden, T1.CodigoComponente, T2.Descripcion, T1.Cantidad, T1.Tipo, "
                                       "T1.NumeroOperacion FROM CORDEN T1 JOIN ARTICULO T2 ON T1.CodigoComponente = T2.Codigo "
                                       "WHERE T1.NumeroOrden = ")
                        + Entrecomillar(Numero(NumeroOrden)) + QStringLiteral("  AND T1.CodigoArticulo = ")
                        + Entrecomillar(CodigoArticulo);
    if (!todas) sentencia += QStringLiteral(" AND T1.NumeroOperacion = ") + Entrecomillar(Numero(NumeroOperacion));
    MostrarDetalleSentencia(titulo,
                            {{"Componente", "CodigoComponente", 67},
                             {"Descripcioón", "Descripcion", 180},
                             {"Cantidad", "Cantidad", 53},
                             {"Tipo", "Tipo", 53},
                             {"Op", "NumeroOperacion", 33}},
                            sentencia);
}

// Schedule number of a process on a date. The process's own calendar is consulted first and then
// the general one to which it is assigned. The result is 0 when neither has the day.
int TMDProduccion::NumeroHorarioProceso(const QString &CodigoProceso, TDateTime Fecha)
{
    const QString fecha = LiteralFecha(Fecha);
    // External work does not go through PROCESO or CALENPRO: its calendar is a single one for all,
    // set in the production parameters.
    if (CodigoProceso == QLatin1String("Exterior"))
        return Entero(QStringLiteral("SELECT NumeroHorario FROM CALENDAR WHERE Codigo = ")
                      + Numero(Entero(QStringLiteral("SELECT CodigoCalendarioPExternos FROM PARAPROD")))
                      + QStringLiteral("   AND Fecha = ") + fecha);
    bool hay = false;
    const int calendario =
        Entero(QStringLiteral("SELECT CodigoCalendario FROM PROCESO WHERE Codigo = ") + Literal(CodigoProceso), &hay);
    // A process that does not exist, or has no calendar assigned, has no day to look up.
    if (!hay) return 0;
    // The search includes the calendar as well as the process, so the days entered for a process
    // stop applying if it is assigned to another calendar.
    const int propio = Entero(QStringLiteral("SELECT NumeroHorario FROM CALENPRO WHERE CodigoProceso = ") + Literal(CodigoProceso)
                                  + QStringLiteral("   AND CodigoCalendario = ") + Numero(calendario)
                                  + QStringLiteral("   AND Fecha = ") + fecha,
                              &hay);
    // The day entered for the process prevails. If the general calendar has schedule 1 and
    // CALENPRO has 2 for that date, the result is 2.
    if (hay) return propio;
    return Entero(QStringLiteral("SELECT NumeroHorario FROM CALENDAR WHERE Codigo = ") + Numero(calendario)
                  + QStringLiteral("   AND Fecha = ") + fecha);
}

// Follows the same path as NumeroHorarioProceso but answers whether the day exists, which a
// returned 0 does not make clear there. A change in the order of the searches has to be made in
// both.
bool TMDProduccion::HayCalendarioProceso(const QString &CodigoProceso, TDateTime Fecha)
{
    const QString fecha = LiteralFecha(Fecha);
    bool hay = false;
    if (CodigoProceso == QLatin1String("Exterior")) {
        // The number returned is ignored; only the flag matters. It is rewritten by each call, so
        // it has to be read before the next one.
        Entero(QStringLiteral("SELECT 1 FROM CALENDAR WHERE Codigo = ")
                   + Numero(Entero(QStringLiteral("SELECT CodigoCalendarioPExternos FROM PARAPROD")))
                   + QStringLiteral("   AND Fecha = ") + fecha,
               &hay);
        return hay;
    }
    const int calendario =
        Entero(QStringLiteral("SELECT CodigoCalendario FROM PROCESO WHERE Codigo = ") + Literal(CodigoProceso), &hay);
    if (!hay) return false;
    Entero(QStringLiteral("SELECT 1 FROM CALENPRO WHERE CodigoProceso = ") + Literal(CodigoProceso)
               + QStringLiteral("   AND CodigoCalendario = ") + Numero(calendario) + QStringLiteral("   AND Fecha = ") + fecha,
           &hay);
    // A day of the process itself is enough; the general calendar is asked only when there is
    // none.
    if (hay) return true;
    Entero(QStringLiteral("SELECT 1 FROM CALENDAR WHERE Codigo = ") + Numero(calendario) + QStringLiteral("   AND Fecha = ")
               + fecha,
           &hay);
    return hay;
}
