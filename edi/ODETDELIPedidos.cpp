// TfODETDELI: customer orders built one message line at a time on the form's current message
// and line: the order to extend or a new one, its line, the write-back of the order and line
// into the message line, and the adjustments of an article's earlier pending order lines by
// the customer's last accepted delivery note.
//
// Every order written from one message line (header, line, write-back) and every adjustment
// is one unit of work: a refused post undoes it whole and is told, so no order is left half
// built and no message line points at an order that was not stored.
#include "edi/ODETDELI.h"
#include "edi/ODETMODUModulosPedido.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

#include <memory>
#include <stdexcept>

namespace {

// Turns the message line current in Table2, under its header in Table1, into rows of Pedido and
// LPedido. TratarLineaDELINS marks the accepted note and searches for an order to extend, while
// TratarLineaPedidoCerrado goes straight to the writing. Both end in GrabarLineaEnPedido, which
// works on the members NumeroRegistro and LineaRegistro, where register 0 asks for a new header.
// The helpers turn failed statements and posts into TFalloLinea, which leaves the unit of work
// unconfirmed. The two adjustments change LPEDIDO by SQL and then refresh LPedido; ReajustaPedido
// depends on the mark set by MarcarUltimoAlbaranEnvioAceptado.
const QString kSaltoLineaPedido = QStringLiteral("\r\n");

// A step of a unit of work that failed, with its reason.
struct TFalloLinea : std::runtime_error
{
    // The base class keeps the reason as UTF-8, which is what toStdString gives, so handlers that
    // read what() through fromUtf8 get the accents back. Motivo holds the same text for handlers
    // that catch this type.
    explicit TFalloLinea(const QString &M) : std::runtime_error(M.toStdString()), Motivo(M) {}
    QString Motivo;
};

// The rows of a statement on the company database; a failure ends the unit of work.
QStringList FilasLineaPedido(const QString &Sql)
{
    bool fallida = false;
    // One text comes back for both outcomes: the rows on success, the reason when fallida is set.
    // That is why r can be thrown as the failure's text.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (fallida) throw TFalloLinea(r);
    // Each row is one string whose columns the callers cut at '|' with section. A statement
    // without rows gives an empty list, and value(0) on it is a null QString, which the callers
    // test with isNull() or isEmpty(), or let toInt() turn into 0.
    return r.split(kSaltoLineaPedido, Qt::SkipEmptyParts);
}

// Runs a statement whose rows do not matter. There are two signs of failure to look at: the one
// FilasLineaPedido throws on, and the global ErrorEnTransaccion, which must also be clear before
// the next step.
void SentenciaLineaPedido(const QString &Sql)
{
    FilasLineaPedido(Sql);
    if (ErrorEnTransaccion) throw TFalloLinea(QStringLiteral("Error en la sentencia ") + Sql);
}

// Gives a quantity as text to be joined into an UPDATE. Both adjustments go through here, so the
// number is written the same way in each statement.
QString RealLineaPedido(double Valor)
{
    return ConvertirVariantEnTexto(Variant(Valor), QStringLiteral("Desentrecomillar"));
}

// Has the order module assign the state of an order after one of its lines was added, changed or
// deleted. A false result and a raised ErrorEnTransaccion both end the unit, so the line change
// and the order's state are kept together or not at all.
void AsignarEstadoLineaPedido(int NumeroRegistro)
{
    if (!edi_pedidos::ModuloPedidos().AsignaEstadoPedido(NumeroRegistro) || ErrorEnTransaccion)
        throw TFalloLinea(QStringLiteral("No ha sido posible asignar el estado del pedido ") + QString::number(NumeroRegistro));
}

// Posts a table of the unit of work; a refusal cancels it and ends the unit.
void GrabarTablaLineaPedido(TDataSet *Tabla, const QString &Que)
{
    try {
        Tabla->Post();
    } catch (const std::exception &e) {
        // Takes the table out of edit mode before the failure travels up; otherwise the refused
        // values would still be pending in it when the handlers refresh the tables.
        Tabla->Cancel();
        throw TFalloLinea(Que + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

// One pending order line as the adjustments read it: order, line number and ordered quantity. It
// is a copy, so the UPDATE and DELETE statements run while the list is walked do not disturb it.
struct TLineaPedidoEDI
{
    int Registro = 0, Linea = 0;
    double Cantidad = 0;
};

// Expects the columns in the order register, line, quantity: "1204|3|50" becomes Registro 1204,
// Linea 3, Cantidad 50. Both callers' SELECTs must keep that order. Inside the body the parameter
// hides the function of the same name.
QList<TLineaPedidoEDI> LineasPedidoPendientes(const QStringList &FilasLineaPedido)
{
    QList<TLineaPedidoEDI> lineas;
    for (const QString &f : FilasLineaPedido)
        lineas << TLineaPedidoEDI{f.section(u'|', 0, 0).toInt(), f.section(u'|', 1, 1).toInt(),
                               ConvertirTextoEnReal(f.section(u'|', 2, 2), QString())};
    return lineas;
}

// Runs an adjustment in its own unit of work; a failure undoes it and is told.
template <class F>
void EnUnidadLineaPedido(const QString &Que, F &&Pasos)
{
    try {
        // The unit lives inside the try, so when Pasos throws it is destroyed unconfirmed before
        // the handler shows its message. A return inside Pasos ends only the steps, and the unit
        // is then confirmed with what they did. Exceptions other than TFalloLinea are not caught
        // here and go on to the caller.
        genemodu::UnidadTrabajo unidad;
        Pasos();
        if (ErrorEnTransaccion) throw TFalloLinea(QStringLiteral("Error en la transacción"));
        unidad.Confirmar();
    } catch (const TFalloLinea &f) {
        MensajeSegunSilencio(Que + f.Motivo);
    }
}

} // namespace

// ---- Treating one message line ---------------------------------------------------------------------

void TfODETDELI::TratarLineaDELINS()
{
    const QString articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const QString descarga = Table2->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->AsString();
    const int cliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    try {
        // The mark is written before the unit that GrabarLineaEnPedido opens, so refusing the
        // order later does not take it back. Note and address come from the line, the customer
        // from the message header.
        MarcarUltimoAlbaranEnvioAceptado(articulo, cliente, Table2->FieldByName(QStringLiteral("UltimoAlbaran"))->AsInteger(), descarga);
    } catch (const std::exception &) {
        // Without the mark the re-adjustment finds no accepted note.
    }
    try {
        // LineaRegistro goes before NumeroRegistro here. Both are int references, so swapping them
        // would compile and write the line under the wrong numbers.
        BuscarRegistroYLinea(articulo, cliente, LineaRegistro, NumeroRegistro, descarga,
                             Table2->FieldByName(QStringLiteral("SuPedido"))->AsString());
    } catch (const TFalloLinea &f) {
        // Without knowing the order to extend no line is written.
        MensajeSegunSilencio(QStringLiteral("No se ha generado el pedido de la línea ")
                             + QString::number(Table2->FieldByName(QStringLiteral("Linea"))->AsInteger()) + QStringLiteral(": ")
                             + f.Motivo);
        return;
    }
    GrabarLineaEnPedido();
}

// Writes the line without any search, on whatever NumeroRegistro and LineaRegistro hold, so the
// caller sets both first. With register 0 a header is created and the line becomes 1; with another
// register, LineaRegistro is used as it stands and must be free in that order.
void TfODETDELI::TratarLineaPedidoCerrado()
{
    GrabarLineaEnPedido();
}

// AltaCabeceraRegistro and AltaLineaRegistro report a failure as false, with the reason in
// MotivoFalloPedido. Here the false becomes an exception, because leaving the try before Confirmar
// is what undoes the rows already posted.
void TfODETDELI::GrabarLineaEnPedido()
{
    const int registroAnterior = NumeroRegistro, lineaAnterior = LineaRegistro;
    try {
        genemodu::UnidadTrabajo unidad;
        if (NumeroRegistro == 0) {
            if (!AltaCabeceraRegistro()) throw TFalloLinea(QStringLiteral("no se ha podido grabar la cabecera del pedido. ") + MotivoFalloPedido);
            NumeroRegistro = Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
            LineaRegistro = 1;
        }
        if (!AltaLineaRegistro()) throw TFalloLinea(QStringLiteral("no se ha podido grabar la línea del pedido. ") + MotivoFalloPedido);
        // The message line receives its order and line numbers last, once both rows are posted,
        // and inside the same unit.
        Table2->Edit();
        Table2->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(NumeroRegistro);
        Table2->FieldByName(QStringLiteral("LineaRegistro"))->SetAsInteger(LineaRegistro);
        GrabarTablaLineaPedido(Table2, QStringLiteral("no se ha podido grabar la línea del mensaje"));
        if (ErrorEnTransaccion) throw TFalloLinea(QStringLiteral("error en la transacción"));
        unidad.Confirmar();
    } catch (const std::exception &f) {
        // Nothing of this line's order stays, and the line is attached to no order.
        NumeroRegistro = registroAnterior;
        LineaRegistro = lineaAnterior;
        if (EnEdicion(Table2)) Table2->Cancel();
        // The order tables are read again from what the unit of work left.
        for (TKRMTable *t : {Pedido, LPedido}) TModuloDatos::RefrescarTabla(t, QStringLiteral("Apertura/Cierre"));
        TModuloDatos::RefrescarTabla(Table2);
        MensajeSegunSilencio(QStringLiteral("No se ha generado el pedido de la línea ")
                             + QString::number(Table2->FieldByName(QStringLiteral("Linea"))->AsInteger())
                             + QStringLiteral(" del mensaje ") + Table1->FieldByName(QStringLiteral("NumeroMensaje"))->AsString()
                             + QStringLiteral(": ") + QString::fromUtf8(f.what()));
    }
}

void TfODETDELI::BuscarRegistroYLinea(const QString &CodigoArticulo, int CodigoCliente, int &Linea, int &Registro,
                                      const QString &CodigoDireccionEnvio, const QString &SuPedido)
{
    Registro = 0;
    Linea = 0;
    const QStringList pedidos = FilasLineaPedido(QStringLiteral("SELECT NumeroRegistro, CodigoDireccionEnvio FROM PEDIDO WHERE CodigoCliente = ")
                                      + QString::number(CodigoCliente) + QStringLiteral(" AND SuPedido = ") + Entrecomillar(SuPedido)
                                      + QStringLiteral(" ORDER BY CodigoCliente, SuPedido, NumeroRegistro"));
    for (const QString &p : pedidos) {
        const int numero = p.section(u'|', 0, 0).toInt();
        bool vale = false;
        if (p.section(u'|', 1).trimmed() == CodigoDireccionEnvio.trimmed()) {
            const QString ultima = FilasLineaPedido(QStringLiteral("SELECT TOP 1 Linea, CodigoArticulo FROM LPEDIDO WHERE NumeroRegistro = ")
                                         + QString::number(numero) + QStringLiteral(" ORDER BY Linea DESC"))
                                       .value(0);
            const int linea = ultima.section(u'|', 0, 0).toInt();
            // An order without lines gives an empty text and is passed over, as is one whose last
            // line number is above 9999. Taking everything from column 1 on keeps an article code
            // whole even if it contains '|'.
            vale = !ultima.isEmpty() && ultima.section(u'|', 1) == CodigoArticulo && linea <= 9999;
            if (vale) {
                Registro = numero;
                Linea = linea;
                break;
            }
        }
        Registro = 0;
        Linea = 0;
    }
    ++Linea;
}

// Fills the header in layers, so the order of assignments matters: the customer's defaults first,
// then the delivery address, then the register number, payment code, portes rates and the
// message's own data, each overwriting what came before. An exception leaves its text in
// MotivoFalloPedido, the open row is cancelled and the result is false.
bool TfODETDELI::AltaCabeceraRegistro()
{
    const int cliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    const QString descarga = Table2->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->AsString();
    try {
        if (!Pedido->Active()) Pedido->Open();
        Pedido->Append();
        const QString datosCliente = FilasLineaPedido(QStringLiteral("SELECT CodigoFPago FROM CLIENTE WHERE Codigo = ") + QString::number(cliente)).value(0);
        if (!datosCliente.isNull()) edi_pedidos::ModuloPedidos().AsignaDatosPedidoPorDefecto(Pedido, cliente);
        const QString direccion = FilasLineaPedido(QStringLiteral("SELECT Nombre, RazonSocial, Direccion, CodigoPostal, Poblacion, Provincia, Pais "
                                                       "FROM DIRCCION WHERE CodigoCliente = ")
                                        + QString::number(cliente) + QStringLiteral(" AND Tipo = ") + Entrecomillar(QStringLiteral("Envio"))
                                        + QStringLiteral(" AND CodigoDireccion = ") + Entrecomillar(descarga))
                                      .value(0);
        if (!direccion.isEmpty()) {
            // The names follow the columns of the SELECT, and i counts along both: 0 is Nombre, 3
            // is CodigoPostal, 6 is Pais. A column added to one list needs the same place in the
            // other. Without an address row the fields keep what the defaults gave.
            int i = 0;
            for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"})
                Pedido->FieldByName(QLatin1String(c))->SetAsString(direccion.section(u'|', i, i)), ++i;
        }
        const int numero = edi_pedidos::ModuloPedidos().NuevoNumeroRegistro(0);
        Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(numero);
        if (!datosCliente.isNull()) Pedido->FieldByName(QStringLiteral("CodigoFPago"))->SetAsInteger(datosCliente.trimmed().toInt());
        const QString modalidad = edi_pedidos::ModalidadIVAPedido(numero);
        Pedido->FieldByName(QStringLiteral("PorcentajeIVAPortes"))->SetAsFloat(edi_pedidos::ModuloAlmacen().PorcentajeIVAPortes(cliente, modalidad));
        Pedido->FieldByName(QStringLiteral("PorcentajeRgoPortes"))->SetAsFloat(edi_pedidos::ModuloAlmacen().PorcentajeRgoPortes(cliente, modalidad));
        Pedido->FieldByName(QStringLiteral("Fecha"))->SetValue(Table1->FieldByName(QStringLiteral("FechaMensaje"))->Value());
        Pedido->FieldByName(QStringLiteral("SuPedido"))->SetAsString(Table2->FieldByName(QStringLiteral("SuPedido"))->AsString());
        Pedido->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->SetAsString(descarga);
        Pedido->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
        Pedido->Post();
        return true;
    } catch (const std::exception &e) {
        MotivoFalloPedido = QString::fromUtf8(e.what());
    }
    if (EnEdicion(Pedido)) Pedido->Cancel();
    return false;
}

// Appends line LineaRegistro to order NumeroRegistro, so both members must be settled first. The
// stored order row is consulted on the way, which is why the header is posted earlier in the unit.
// Failures are reported as in AltaCabeceraRegistro.
bool TfODETDELI::AltaLineaRegistro()
{
    const int cliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    const QString articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    try {
        if (!LPedido->Active()) LPedido->Open();
        LPedido->Append();
        const auto campo = [this](const char *Nombre) { return LPedido->FieldByName(QLatin1String(Nombre)); };
        campo("NumeroRegistro")->SetAsInteger(NumeroRegistro);
        campo("Linea")->SetAsInteger(LineaRegistro);
        campo("CodigoCliente")->SetAsInteger(cliente);
        campo("CodigoArticulo")->SetAsString(articulo);
        const QString datos = FilasLineaPedido(QStringLiteral("SELECT Descripcion, Version FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo)).value(0);
        if (!datos.isEmpty()) {
            // Version is the last column, so everything before the last '|' is the description,
            // even if it contains that sign: "Tapa|negra|B" gives "Tapa|negra" and version "B".
            // The version is stored only when PARAALMA has version control at "SI".
            campo("Descripcion")->SetAsString(datos.section(u'|', 0, -2));
            if (FilasLineaPedido(QStringLiteral("SELECT ControlVersion FROM PARAALMA")).value(0) == QLatin1String("SI"))
                campo("Version")->SetAsString(datos.section(u'|', -1));
        }
        const double cantidad = Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        const TDateTime fecha = Table1->FieldByName(QStringLiteral("FechaMensaje"))->AsDateTime();
        const TDateTime entrega = Table2->FieldByName(QStringLiteral("FechaEntrega"))->AsDateTime();
        campo("Cantidad")->SetAsFloat(cantidad);
        campo("Fecha")->SetAsDateTime(fecha);
        // The message's date is kept as it came, while FechaEntrega is brought forward by the
        // transit days of that customer and address: delivery on the 20th with 3 days of transit
        // gives the 17th.
        campo("FechaEntregaJIT")->SetAsDateTime(entrega);
        campo("FechaEntrega")->SetAsDateTime(entrega - edi_pedidos::ModuloPedidos().CalculaDiasTransito(
                                                          cliente, Table2->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->AsString()));
        campo("Estado")->SetAsString(QStringLiteral("Pendiente"));
        const QString modalidad = edi_pedidos::ModalidadIVAPedido(NumeroRegistro);
        campo("PorcentajeIVA")->SetAsFloat(edi_pedidos::ModuloAlmacen().PorcentajeIVAVenta(cliente, articulo, modalidad));
        campo("PorcentajeRgo")->SetAsFloat(edi_pedidos::ModuloAlmacen().PorcentajeRgoVenta(cliente, articulo, modalidad));
        const double cambio = ConvertirTextoEnReal(
            FilasLineaPedido(QStringLiteral("SELECT Cambio FROM PEDIDO WHERE NumeroRegistro = ") + QString::number(NumeroRegistro)).value(0), QString());
        const Variant especificacion = edi_pedidos::ModuloAlmacen().MirarEspecificacionRangoCliente(cliente, articulo, fecha, cantidad, cambio);
        // The price is the first element of the result. When no array comes back, or an empty one,
        // Precio is not assigned and the amount below is worked out from what the field already
        // holds.
        if (especificacion.isArray() && especificacion.count() > 0) campo("Precio")->SetAsFloat(ConvertirVariantEnReal(especificacion[0]));
        const int moneda = FilasLineaPedido(QStringLiteral("SELECT CodigoMoneda FROM CLIENTE WHERE Codigo = ") + QString::number(cliente)).value(0).toInt();
        const int decimales = ModuloDatos ? ModuloDatos->DecimalesMoneda(moneda) : 2;
        // The product is rounded, not the price: 0.127 by 3 is 0.381, stored as 0.38 with 2
        // decimals, where rounding the price first would give 0.39. The decimals are those of the
        // customer's currency, or 2 when ModuloDatos is null.
        campo("Importe")->SetAsFloat(RedondearDecimales(decimales, static_cast<long double>(campo("Precio")->AsFloat()) * cantidad));
        campo("Observaciones")->SetAsString(Table2->FieldByName(QStringLiteral("Observaciones"))->AsString());
        LPedido->Post();
        // Runs after the post but inside the try: if the state cannot be assigned, the method
        // returns false although the line was posted, and GrabarLineaEnPedido undoes that line
        // with the rest.
        AsignarEstadoLineaPedido(NumeroRegistro);
        return true;
    } catch (const std::exception &e) {
        MotivoFalloPedido = QString::fromUtf8(e.what());
    }
    if (EnEdicion(LPedido)) LPedido->Cancel();
    return false;
}

// ---- Adjusting earlier pending lines ---------------------------------------------------------------

void TfODETDELI::EliminaPedidosPendientesAnteriores(const QString &CodigoArticulo, int CodigoCliente,
                                                    const QString &CodigoDireccionEnvio)
{
    // Settles the pending lines of this article, customer and delivery address, and keeps only
    // what was already delivered. The lines are read into a list first, because the loop changes
    // and deletes rows of the table they come from.
    EnUnidadLineaPedido(QStringLiteral("No se han ajustado los pedidos pendientes: "), [&] {
        const QList<TLineaPedidoEDI> lineas = LineasPedidoPendientes(FilasLineaPedido(
            QStringLiteral("SELECT L.NumeroRegistro, L.Linea, L.Cantidad FROM LPEDIDO L JOIN PEDIDO P ON L.NumeroRegistro = "
                           "P.NumeroRegistro WHERE L.CodigoArticulo = ")
            + Entrecomillar(CodigoArticulo) + QStringLiteral(" AND L.Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
            + QStringLiteral(" AND L.CodigoCliente = ") + QString::number(CodigoCliente) + QStringLiteral(" AND P.CodigoDireccionEnvio = ")
            + Entrecomillar(CodigoDireccionEnvio) + QStringLiteral(" ORDER BY L.CodigoArticulo, L.Estado, L.NumeroRegistro, L.Linea")));
        for (const TLineaPedidoEDI &l : lineas) {
            // Example: 100 ordered and 40 still to send means 60 delivered, so the line stays with
            // quantity 60 and "Terminado". With 100 ordered and 100 still to send nothing was
            // delivered, and the line is deleted.
            const double pendiente = edi_pedidos::ModuloAlmacen().CantidadPteEnviarPedido(l.Registro, l.Linea);
            const QString clave = QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(l.Registro)
                                  + QStringLiteral(" AND Linea = ") + QString::number(l.Linea);
            // What was delivered stays as a finished line; a line without deliveries goes.
            if (l.Cantidad > pendiente)
                SentenciaLineaPedido(QStringLiteral("UPDATE LPEDIDO SET Cantidad = ") + RealLineaPedido(l.Cantidad - pendiente) + QStringLiteral(", Estado = ")
                          + Entrecomillar(QStringLiteral("Terminado")) + clave);
            else
                SentenciaLineaPedido(QStringLiteral("DELETE FROM LPEDIDO") + clave);
            AsignarEstadoLineaPedido(l.Registro);
        }
    });
    // The changes went by SQL, past the open table, so LPedido is refreshed to show them; after an
    // undone unit it shows the rows as they were.
    TModuloDatos::RefrescarTabla(LPedido);
}

void TfODETDELI::ReajustaPedido(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio)
{
    // Takes what was sent after the last accepted note off the article's pending lines, oldest
    // register first. No accepted note, or a failed lookup, leaves the number at 0, and without
    // that starting point nothing is adjusted.
    int albaran = 0;
    try {
        albaran = UltimoAlbaranEnvioAceptado(CodigoArticulo, CodigoCliente, CodigoDireccionEnvio);
    } catch (const std::exception &) {
    }
    if (albaran == 0) return;
    EnUnidadLineaPedido(QStringLiteral("No se han reajustado los pedidos pendientes: "), [&] {
        double enviado = ConvertirTextoEnReal(
            FilasLineaPedido(QStringLiteral("SELECT SUM(L.Cantidad) FROM LALBARAN L JOIN ALBARAN A ON L.NumeroAlbaran = A.NumeroAlbaran "
                                 "WHERE L.CodigoArticulo = ")
                  + Entrecomillar(CodigoArticulo) + QStringLiteral(" AND L.NumeroAlbaran > ") + QString::number(albaran)
                  + QStringLiteral(" AND A.CodigoCliente = ") + QString::number(CodigoCliente)
                  + QStringLiteral(" AND A.CodigoDireccionEnvio = ") + Entrecomillar(CodigoDireccionEnvio))
                .value(0),
            QString());
        // Leaves only the steps: EnUnidadLineaPedido then confirms a unit without changes, and the
        // refresh below still runs.
        if (enviado <= 0) return;
        const QList<TLineaPedidoEDI> lineas = LineasPedidoPendientes(
            FilasLineaPedido(QStringLiteral("SELECT NumeroRegistro, Linea, Cantidad FROM LPEDIDO WHERE CodigoArticulo = ") + Entrecomillar(CodigoArticulo)
                  + QStringLiteral(" AND Estado = ") + Entrecomillar(QStringLiteral("Pendiente")) + QStringLiteral(" AND CodigoCliente = ")
                  + QString::number(CodigoCliente) + QStringLiteral(" ORDER BY CodigoArticulo, Estado, NumeroRegistro, Linea")));
        QList<TLineaPedidoEDI> terminadas;
        for (const TLineaPedidoEDI &l : lineas) {
            // Example with 70 sent and two lines of 50 and 40, both wholly pending: the first is
            // covered and goes to terminadas, leaving 20; the second can take the remaining 20, so
            // its quantity drops from 40 to 20 and the loop stops.
            if (enviado <= 0) break;
            const double pendiente = edi_pedidos::ModuloAlmacen().CantidadPteEnviarPedido(l.Registro, l.Linea);
            if (pendiente >= enviado) {
                SentenciaLineaPedido(QStringLiteral("UPDATE LPEDIDO SET Cantidad = ") + RealLineaPedido(l.Cantidad - enviado) + QStringLiteral(" WHERE NumeroRegistro = ")
                          + QString::number(l.Registro) + QStringLiteral(" AND Linea = ") + QString::number(l.Linea));
                AsignarEstadoLineaPedido(l.Registro);
                break;
            }
            terminadas << l;
            enviado -= pendiente;
        }
        // Finished lines change state only after the loop, so CantidadPteEnviarPedido has been
        // asked about each line while it was still pending. Their quantity is left alone.
        for (const TLineaPedidoEDI &l : terminadas) {
            SentenciaLineaPedido(QStringLiteral("UPDATE LPEDIDO SET Estado = ") + Entrecomillar(QStringLiteral("Terminado"))
                      + QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(l.Registro) + QStringLiteral(" AND Linea = ")
                      + QString::number(l.Linea));
            AsignarEstadoLineaPedido(l.Registro);
        }
    });
    TModuloDatos::RefrescarTabla(LPedido);
}

// ---- The last accepted delivery note ---------------------------------------------------------------

void TfODETDELI::MarcarUltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente, int NumeroAlbaran,
                                                  const QString &CodigoDireccionEnvio)
{
    // Shared by both updates, so that marks held by other customers or other delivery addresses
    // for the same article are not touched. LALBARAN has neither value at hand here, so each is
    // looked up in the note's header.
    const QString delCliente =
        QStringLiteral(" AND (SELECT CodigoCliente FROM ALBARAN WHERE ALBARAN.NumeroAlbaran = LALBARAN.NumeroAlbaran) = ")
        + QString::number(CodigoCliente)
        + QStringLiteral(" AND (SELECT CodigoDireccionEnvio FROM ALBARAN WHERE ALBARAN.NumeroAlbaran = LALBARAN.NumeroAlbaran) = ")
        + Entrecomillar(CodigoDireccionEnvio);
    // The old mark goes before the new one is set; in the opposite order this statement would also
    // remove the mark just written. If the given note does not match the article, customer and
    // address, the second update changes nothing and no mark remains.
    TModuloDatos::EjecutarSentenciaADOSQL(QStringLiteral("UPDATE LALBARAN SET UltimoEnvioAceptado = ") + Entrecomillar(QString())
                                              + QStringLiteral(" WHERE CodigoArticulo = ") + Entrecomillar(CodigoArticulo)
                                              + QStringLiteral(" AND UltimoEnvioAceptado = ") + Entrecomillar(QStringLiteral("SI"))
                                              + delCliente,
                                          QStringLiteral("Database"), QString());
    TModuloDatos::EjecutarSentenciaADOSQL(QStringLiteral("UPDATE LALBARAN SET UltimoEnvioAceptado = ") + Entrecomillar(QStringLiteral("SI"))
                                              + QStringLiteral(" WHERE LALBARAN.NumeroAlbaran = ") + QString::number(NumeroAlbaran)
                                              + QStringLiteral(" AND LALBARAN.CodigoArticulo = ") + Entrecomillar(CodigoArticulo)
                                              + delCliente,
                                          QStringLiteral("Database"), QString());
}

// Gives the marked note with the newest date, and the lowest number among notes of the same date.
// The result is 0 both when no note is marked and when the query fails.
int TfODETDELI::UltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio)
{
    try {
        return FilasLineaPedido(QStringLiteral("SELECT TOP 1 L.NumeroAlbaran FROM LALBARAN L LEFT JOIN ALBARAN A ON L.NumeroAlbaran = A.NumeroAlbaran "
                                "WHERE L.CodigoArticulo = ")
                 + Entrecomillar(CodigoArticulo) + QStringLiteral(" AND L.UltimoEnvioAceptado = ") + Entrecomillar(QStringLiteral("SI"))
                 + QStringLiteral(" AND A.CodigoCliente = ") + QString::number(CodigoCliente) + QStringLiteral(" AND A.CodigoDireccionEnvio = ")
                     + Entrecomillar(CodigoDireccionEnvio) + QStringLiteral(" ORDER BY A.Fecha DESC, L.NumeroAlbaran"))
            .value(0)
            .toInt();
    } catch (const TFalloLinea &) {
        return 0;
    }
}
