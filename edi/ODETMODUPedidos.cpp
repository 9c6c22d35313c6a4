// TMDOdette: customer orders (PEDIDO, LPEDIDO) made from a stored message of the delivery-
// schedule store. A delivery schedule replaces the pending open lines of each article and
// delivery address and takes off what was shipped after the customer's last acknowledged
// delivery note; a firm order is added to the order of its customer order number and address.
// One message is one unit of work: a statement that fails undoes the whole run.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUModulosPedido.h"

#include "edi/ODETMODX.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

#include <memory>

namespace {

// Separates the rows in the text a statement returns; the columns within a row are separated by
// '|'. Code that needs a single row takes section 0 of a split on this value.
const QString kSaltoPedidos = QStringLiteral("\r\n");

// Thrown to abandon the run from any depth of the helpers. GenerarPedidosDeCliente catches it,
// undoes the transaction and shows the reason; the marking and the reading of the acknowledged
// delivery note also have a local catch.
struct TFalloPedido
{
    // Ends up in the message to the user, after the number of the message that failed.
    QString Motivo;
};

// Runs a statement of the run; a failure ends the unit of work.
QString SentenciaPedido(const QString &Sql)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    // The shared flag is tested as well as the statement's own result, so an error already noted
    // in the transaction stops the run even when this statement reports success. The reason is the
    // text the statement returned or, if that is empty, the statement itself.
    if (fallida || ErrorEnTransaccion) throw TFalloPedido{r.isEmpty() ? QStringLiteral("Error en la sentencia ") + Sql : r};
    return r;
}

// Gives a number as text without surrounding quotes, for use directly in an UPDATE or as a value
// of the inserted row.
QString RealPedido(double v)
{
    return ConvertirVariantEnTexto(Variant(v), QStringLiteral("Desentrecomillar"));
}

// Has the order's state worked out again by the orders module. It must run after the lines of the
// order have changed, and a refusal counts as a failure of the whole run.
void AsignarEstadoPedidoEDI(int NumeroRegistro)
{
    if (!edi_pedidos::ModuloPedidos().AsignaEstadoPedido(NumeroRegistro) || ErrorEnTransaccion)
        throw TFalloPedido{QStringLiteral("No ha sido posible asignar el estado del pedido ") + QString::number(NumeroRegistro)};
}

// One open order line as read at the time of the query. Cantidad is the ordered quantity, not what
// is left to ship; callers ask the warehouse module for that.
struct TLineaPendiente
{
    int Registro = 0, Linea = 0;
    double Cantidad = 0;
};

// Reads the lines in state 'Pendiente' of one article, customer and delivery address. The result
// is a list in memory, so callers can update or delete the lines while they walk through it. The
// order by NumeroRegistro matters: both callers detect the end of an order by the change of
// number.
QList<TLineaPendiente> LineasPendientes(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio)
{
    const QString r = SentenciaPedido(
        QStringLiteral("SELECT L.NumeroRegistro, L.Linea, L.Cantidad FROM LPEDIDO L JOIN PEDIDO P ON L.NumeroRegistro = "
                       "P.NumeroRegistro  WHERE L.CodigoArticulo = ")
        + Entrecomillar(CodigoArticulo) + QStringLiteral(" AND P.CodigoCliente = ") + QString::number(CodigoCliente)
        + QStringLiteral(" AND P.CodigoDireccionEnvio = ") + Entrecomillar(CodigoDireccionEnvio)
        + QStringLiteral(" AND L.Estado = 'Pendiente' ORDER BY L.NumeroRegistro, L.Linea "));
    QList<TLineaPendiente> lineas;
    // Empty pieces are skipped, so a result without rows gives an empty list and not a line with
    // number 0.
    for (const QString &fila : r.split(kSaltoPedidos, Qt::SkipEmptyParts)) {
        TLineaPendiente l;
        l.Registro = fila.section(u'|', 0, 0).toInt();
        l.Linea = fila.section(u'|', 1, 1).toInt();
        l.Cantidad = ConvertirTextoEnReal(fila.section(u'|', 2, 2), QString());
        lineas << l;
    }
    return lineas;
}

// Reads a column of the current message row as text. A column that the query does not have gives
// an empty text, which the callers' toInt() turns into 0.
QString CampoMensaje(TDataSet *Fila, const char *Nombre)
{
    TField *f = Fila->FindField(QLatin1String(Nombre));
    return f ? f->AsString() : QString();
}

} // namespace

// Runs the whole generation for one message and returns true once the transaction is committed.
// Open orders are handled in groups of consecutive rows with the same article and address: old
// pending lines are removed, the new ones added, and then the shipped quantity is taken off.
// Closed orders are handled row by row, with no removal and no adjustment.
bool TMDOdette::GenerarPedidosDeCliente(const QString &NumeroMensaje)
{
    // An extension that implements the method takes over the complete job; neither the transaction
    // nor the progress window below is started for it.
    if (MetodoExtImplementado(QStringLiteral("GenerarPedidosDeCliente")))
        return MDOdetteExt->GenerarPedidosDeCliente(NumeroMensaje);
    QString tipo = PrimerValorEDI(QStringLiteral("SELECT Tipo FROM DELINS WHERE NumeroMensaje = ") + Entrecomillar(NumeroMensaje));
    // A message without a type is treated as an open order. With any other type than the two known
    // ones the method returns false before it opens or changes anything.
    if (tipo.isEmpty()) tipo = QStringLiteral("Pedido Abierto");
    const bool abierto = tipo == QLatin1String("Pedido Abierto");
    if (!abierto && tipo != QLatin1String("Pedido Cerrado")) return false;

    std::unique_ptr<TKRMQuery> query(new TKRMQuery(this));
    // The row helpers read the current row through this member instead of receiving it, so it has
    // to point to the open query for as long as the loop runs.
    QryMensaje = query.get();
    // Clears the member on each way out, exceptions included. It is declared after the query, so
    // it is destroyed first and the member does not point to a freed object.
    struct Liberar
    {
        TKRMQuery *&q;
        ~Liberar() { q = nullptr; }
    } liberar{QryMensaje};
    QryMensaje->SetSQLText(QStringLiteral("SELECT * FROM LDELINS L JOIN DELINS D ON L.NumeroMensaje = D.NumeroMensaje "
                                          "WHERE L.NumeroMensaje = ")
                           + Entrecomillar(NumeroMensaje) + QStringLiteral(" ORDER BY L.Linea"));
    if (!TModuloDatos::EjecutarQuery(QryMensaje, QStringLiteral("Open")) || !QryMensaje->Active()) return false;

    const QString titulo = abierto ? QStringLiteral("Generando Pedidos Abiertos") : QStringLiteral("Generando Pedidos Cerrados");
    MostrarProgreso(QStringLiteral("ON"), titulo, QStringLiteral("Generando..."), QString());
    // Closes the progress window when the method ends, whether by a return or by an exception. It
    // keeps a reference to titulo, which is declared earlier and therefore outlives it.
    struct Cierre
    {
        const QString &titulo;
        ~Cierre() { MostrarProgreso(QStringLiteral("OFF"), titulo, QString(), QString()); }
    } cierre{titulo};

    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // The run needs a transaction of its own: if one is already open it refuses to start, because
    // undoing this message would also undo the work of the other one.
    if (TransaccionEnCurso || !fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible iniciar la generación de pedidos del mensaje ") + NumeroMensaje);
        return false;
    }
    try {
        QString ultimoArticulo, ultimaDireccion;
        int ultimoCliente = 0;
        // Tells the first row apart from a row whose article and address happen to be empty, which
        // would otherwise equal the initial values and be taken as part of an existing group.
        bool hayUltimo = false;
        for (QryMensaje->First(); !QryMensaje->Eof(); QryMensaje->Next()) {
            const QString articulo = CampoMensaje(QryMensaje, "CodigoArticulo");
            const QString direccion = CampoMensaje(QryMensaje, "CodigoDireccionEnvio");
            const int cliente = CampoMensaje(QryMensaje, "CodigoCliente").toInt();
            MostrarProgreso(QString(), QString(),
                            QStringLiteral("Grabando linea de pedido ") + NumeroMensaje + QStringLiteral(" - ")
                                + CampoMensaje(QryMensaje, "Linea") + QStringLiteral(" - ") + articulo + QStringLiteral(" - ")
                                + CampoMensaje(QryMensaje, "Cantidad") + QStringLiteral(" - ") + CampoMensaje(QryMensaje, "FechaEntrega"),
                            QString());
            if (abierto) {
                // A change of article or address starts a new group. For rows A, A, B the old
                // lines of A are removed at row 1, A is adjusted and the old lines of B are
                // removed at row 3, and B is adjusted after the loop.
                if (!hayUltimo || articulo != ultimoArticulo || direccion != ultimaDireccion) {
                    // The previous group is adjusted here because all its new lines now exist; the
                    // shipped quantity is spread over them in order. Groups with an empty article
                    // are not adjusted.
                    if (hayUltimo && !ultimoArticulo.isEmpty()) ReajustaPedido(ultimoArticulo, ultimoCliente, ultimaDireccion);
                    // This must come before the first new line of the group is added, because new
                    // lines are also 'Pendiente' and would be removed with the old ones.
                    EliminaPedidosPendientesAnteriores(articulo, cliente, direccion);
                }
                TratarLineaPedidoAbierto();
                ultimoArticulo = articulo;
                ultimaDireccion = direccion;
                ultimoCliente = cliente;
                hayUltimo = true;
            } else {
                TratarLineaPedidoCerrado();
            }
        }
        // The loop adjusts a group when the next one begins, so the last group is still waiting at
        // this point.
        if (abierto && hayUltimo && !ultimoArticulo.isEmpty()) ReajustaPedido(ultimoArticulo, ultimoCliente, ultimaDireccion);
        // A failed commit is turned into the same exception as a failed statement, so that both go
        // through the rollback and the message below.
        if (ErrorEnTransaccion || !fGENEINIC->FinalizarTransaccion())
            throw TFalloPedido{QStringLiteral("No ha sido posible grabar los pedidos")};
        return true;
    } catch (const TFalloPedido &f) {
        // The transaction may already have ended when the commit was what failed, so it is rolled
        // back only if it is still in progress.
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        // The flag is shared and SentenciaPedido tests it after each statement; left set, it would
        // make the next run fail at its first one.
        ErrorEnTransaccion = false;
        MensajeSegunSilencio(QStringLiteral("No se han generado los pedidos del mensaje ") + NumeroMensaje + QStringLiteral(": ")
                             + f.Motivo);
        return false;
    } catch (...) {
        // Other exceptions get the same rollback and reset of the flag, but are passed on to the
        // caller instead of being reported here as a false result.
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        ErrorEnTransaccion = false;
        throw;
    }
}

// Turns the current row of a delivery schedule into an order line. It first marks the delivery
// note the customer has acknowledged, which ReajustaPedido reads at the end of the group, then
// finds or creates the order, adds the line and notes in the message row where it went.
void TMDOdette::TratarLineaPedidoAbierto()
{
    const QString articulo = CampoMensaje(QryMensaje, "CodigoArticulo");
    const QString direccion = CampoMensaje(QryMensaje, "CodigoDireccionEnvio");
    const int cliente = CampoMensaje(QryMensaje, "CodigoCliente").toInt();
    try {
        MarcarUltimoAlbaranEnvioAceptado(articulo, cliente, direccion, CampoMensaje(QryMensaje, "UltimoAlbaran").toInt());
    } catch (const TFalloPedido &) {
        // Not marking the acknowledged note leaves the adjustment without it.
    }
    int registro = 0;
    short linea = 0;
    BuscarRegistroYLinea(QStringLiteral("Pedido Abierto"), articulo, cliente, CampoMensaje(QryMensaje, "SuPedido"), direccion,
                         registro, linea);
    // Zero means that no order with this article, customer, address and customer order number has
    // a line left. The removal of the old lines may have deleted that order, in which case a new
    // header is made.
    if (registro == 0) {
        AltaCabeceraRegistro();
        // The new number is read from the Pedido dataset, which AltaCabeceraRegistro leaves on the
        // saved record.
        registro = Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
        linea = 1;
    }
    AltaLineaRegistro(registro, linea);
    // Links the message row to the order line made from it. It runs after the insertion, within
    // the same transaction, so a rollback takes away the link together with the line.
    SentenciaPedido(QStringLiteral("UPDATE LDELINS SET  NumeroRegistro = ") + QString::number(registro) + QStringLiteral(",  LineaRegistro = ")
              + QString::number(linea) + QStringLiteral(" WHERE NumeroMensaje = ") + Entrecomillar(CampoMensaje(QryMensaje, "NumeroMensaje"))
              + QStringLiteral(" AND Linea = ") + QString::number(CampoMensaje(QryMensaje, "Linea").toInt()));
}

// Adds the current row of a firm order. The article is left empty in the search because the order
// is identified by customer, address and customer order number alone; rows with different articles
// thus become lines of one order. The first row creates the header and the following ones find it
// through the line already added.
void TMDOdette::TratarLineaPedidoCerrado()
{
    int registro = 0;
    short linea = 0;
    BuscarRegistroYLinea(QStringLiteral("Pedido Cerrado"), QString(), CampoMensaje(QryMensaje, "CodigoCliente").toInt(),
                         CampoMensaje(QryMensaje, "SuPedido"), CampoMensaje(QryMensaje, "CodigoDireccionEnvio"), registro, linea);
    if (registro == 0) {
        AltaCabeceraRegistro();
        registro = Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
        linea = 1;
    }
    AltaLineaRegistro(registro, linea);
    SentenciaPedido(QStringLiteral("UPDATE LDELINS SET  NumeroRegistro = ") + QString::number(registro) + QStringLiteral(",  LineaRegistro = ")
              + QString::number(linea) + QStringLiteral(" WHERE NumeroMensaje = ") + Entrecomillar(CampoMensaje(QryMensaje, "NumeroMensaje"))
              + QStringLiteral(" AND Linea = ") + QString::number(CampoMensaje(QryMensaje, "Linea").toInt()));
}

// Returns the order to add to and the number of its next free line, or 0 in both when there is
// none. The search joins the lines, so an order without lines is not found. Of several matching
// orders the one with the highest number wins.
void TMDOdette::BuscarRegistroYLinea(const QString &TipoPedido, const QString &CodigoArticulo, int CodigoCliente,
                                     const QString &SuPedido, const QString &CodigoDireccionEnvio, int &NumeroRegistro,
                                     short &LineaRegistro)
{
    NumeroRegistro = 0;
    LineaRegistro = 0;
    QString sql = QStringLiteral("SELECT TOP 1 L.NumeroRegistro, L.Linea FROM LPEDIDO L JOIN PEDIDO P ON L.NumeroRegistro = "
                                 "P.NumeroRegistro  WHERE ");
    // Only a firm order is searched for without its article; for an open order the article must
    // already be on a line of the order.
    if (TipoPedido != QLatin1String("Pedido Cerrado"))
        sql += QStringLiteral("L.CodigoArticulo = ") + Entrecomillar(CodigoArticulo) + QStringLiteral(" AND ");
    sql += QStringLiteral("P.CodigoCliente = ") + QString::number(CodigoCliente) + QStringLiteral(" AND P.CodigoDireccionEnvio = ")
           + Entrecomillar(CodigoDireccionEnvio) + QStringLiteral(" AND P.SuPedido = ") + Entrecomillar(SuPedido)
           + QStringLiteral(" ORDER BY L.NumeroRegistro DESC, L.Linea DESC");
    const QString r = SentenciaPedido(sql).section(kSaltoPedidos, 0, 0);
    NumeroRegistro = r.section(u'|', 0, 0).toInt();
    int linea = r.section(u'|', 1, 1).toInt();
    if (NumeroRegistro == 0) return;
    // The line found for an open order is the last one of that article, while other articles may
    // have later lines. If the article's last line is 2 and the order goes up to 5, the new line
    // is 6 and does not collide with an existing one.
    const int maximo = SentenciaPedido(QStringLiteral("SELECT MAX(Linea) FROM LPEDIDO WHERE NumeroRegistro = ") + QString::number(NumeroRegistro))
                           .section(kSaltoPedidos, 0, 0).toInt();
    LineaRegistro = short(qMax(linea, maximo) + 1);
}

// Creates the header of a new order from the current message row and leaves Pedido on it. Defaults
// go in first and the values of the message afterwards, so that the message prevails where both
// set a field.
void TMDOdette::AltaCabeceraRegistro()
{
    if (!ModuloDatos || !ModuloDatos->AbrirEIniciarTablaOK(Pedido))
        throw TFalloPedido{QStringLiteral("No se puede abrir la tabla de pedidos")};
    int serie = 0;
    if (PrimerValorEDI(QStringLiteral("SELECT Series FROM PARAPEDI")) == QLatin1String("SI")) {
        // The first series code found is the proposal for the question. Whatever codigo holds
        // afterwards is converted, and a text that is not a number gives series 0, the same as
        // when series are not in use.
        QString codigo = TModuloDatos::EjecutarSentenciaADOSQL(QStringLiteral("SELECT TOP 1 Codigo FROM SERIE"), QStringLiteral("Database"),
                                                               QString())
                             .section(kSaltoPedidos, 0, 0);
        PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie por Defecto:"), codigo);
        serie = StrToIntDef(codigo.trimmed(), 0);
    }
    const int cliente = CampoMensaje(QryMensaje, "CodigoCliente").toInt();
    const QString direccion = CampoMensaje(QryMensaje, "CodigoDireccionEnvio");
    Pedido->Append();
    try {
        edi_pedidos::ModuloPedidos().AsignaDatosPedidoPorDefecto(Pedido, cliente);
        const QString datos = SentenciaPedido(QStringLiteral("SELECT Nombre, RazonSocial, Direccion, CodigoPostal, Poblacion, Provincia, Pais "
                                                       "FROM DIRCCION  WHERE CodigoCliente = ")
                                        + QString::number(cliente) + QStringLiteral(" AND Tipo = 'Envio' AND CodigoDireccion = ")
                                        + Entrecomillar(direccion))
                                  .section(kSaltoPedidos, 0, 0);
        // Without a matching delivery address the fields keep what the customer's defaults put
        // there, instead of being overwritten with empty texts.
        if (!datos.isEmpty()) {
            int i = 0;
            // The names must be in the order of the SELECT above, because column i of the result
            // goes to name i: Nombre takes section 0 and Pais section 6.
            for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"})
                Pedido->FieldByName(QLatin1String(c))->SetAsString(datos.section(u'|', i, i)), ++i;
        }
        const int numero = edi_pedidos::ModuloPedidos().NuevoNumeroRegistro(serie);
        Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(numero);
        const QString modalidad = edi_pedidos::ModalidadIVAPedido(numero);
        Pedido->FieldByName(QStringLiteral("PorcentajeIVAPortes"))->SetAsFloat(edi_pedidos::ModuloAlmacen().PorcentajeIVAPortes(cliente, modalidad));
        Pedido->FieldByName(QStringLiteral("PorcentajeRgoPortes"))->SetAsFloat(edi_pedidos::ModuloAlmacen().PorcentajeRgoPortes(cliente, modalidad));
        // The order carries the date of the message, not the day on which it is processed.
        Pedido->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(QryMensaje->FieldByName(QStringLiteral("FechaMensaje"))->AsDateTime());
        Pedido->FieldByName(QStringLiteral("SuPedido"))->SetAsString(CampoMensaje(QryMensaje, "SuPedido"));
        Pedido->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->SetAsString(direccion);
        Pedido->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
        ModuloDatos->GrabarRegistroSeguro(Pedido, Pedido->FieldByName(QStringLiteral("NumeroRegistro")));
        if (ErrorEnTransaccion) throw TFalloPedido{QStringLiteral("No ha sido posible grabar el pedido")};
    } catch (...) {
        // Drops the half-filled record, so that the dataset is not left in insert mode for the
        // next use. The exception then goes on to end the run.
        Pedido->Cancel();
        throw;
    }
}

// Builds the complete LPEDIDO row for the current message row and inserts it. Texts come from the
// article and are overridden by the customer's own specification; price and discounts come from
// the message or, failing that, from that specification. The header must already be saved, because
// currency and exchange rate are read back from PEDIDO.
void TMDOdette::AltaLineaRegistro(int NumeroRegistro, short LineaRegistro)
{
    const QString articulo = CampoMensaje(QryMensaje, "CodigoArticulo");
    const int cliente = CampoMensaje(QryMensaje, "CodigoCliente").toInt();
    const bool versiones = PrimerValorEDI(QStringLiteral("SELECT ControlVersion FROM PARAALMA")) == QLatin1String("SI");
    const QString datosArticulo = MemoEDI(QStringLiteral("SELECT Descripcion, DescripcionAmpliada, Version FROM ARTICULO   WHERE Codigo = ")
                                          + Entrecomillar(articulo));
    QString descripcion = datosArticulo.section(u'|', 0, 0);
    // The long description may itself contain '|', so it is everything between the first and the
    // last column. For 'Tornillo|M8|zinc|B' the description is 'Tornillo', the long one 'M8|zinc'
    // and the version 'B'.
    QString ampliada = datosArticulo.section(u'|', 1, -2);
    QString version = versiones ? datosArticulo.section(u'|', -1, -1) : QString();
    if (datosArticulo.isEmpty()) ampliada.clear();

    const TDateTime fechaMensaje = QryMensaje->FieldByName(QStringLiteral("FechaMensaje"))->AsDateTime();
    const TDateTime fechaJIT = QryMensaje->FieldByName(QStringLiteral("FechaEntrega"))->AsDateTime();
    const int transito = edi_pedidos::ModuloPedidos().CalculaDiasTransito(cliente, CampoMensaje(QryMensaje, "CodigoDireccionEnvio"));
    const QString modalidad = edi_pedidos::ModalidadIVAPedido(NumeroRegistro);
    const double iva = edi_pedidos::ModuloAlmacen().PorcentajeIVAVenta(cliente, articulo, modalidad);
    const double rgo = edi_pedidos::ModuloAlmacen().PorcentajeRgoVenta(cliente, articulo, modalidad);
    const QString moneda = SentenciaPedido(QStringLiteral("SELECT CodigoMoneda, Cambio FROM PEDIDO  WHERE NumeroRegistro = ")
                                     + QString::number(NumeroRegistro))
                               .section(kSaltoPedidos, 0, 0);
    // Currency 1 is used when the order has no readable currency code.
    const int codigoMoneda = StrToIntDef(moneda.section(u'|', 0, 0).trimmed(), 1);
    const double cambio = ConvertirTextoEnReal(moneda.section(u'|', 1, 1), QString());
    const double cantidad = QryMensaje->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    double precio = QryMensaje->FieldByName(QStringLiteral("Precio"))->AsFloat(), dto1 = 0, dto2 = 0, dto3 = 0;
    // A price in the message is taken together with its own discounts. Without one, the customer's
    // specification for this date and quantity supplies all four values, so a price from one
    // source is not combined with discounts from the other. If there is no specification either,
    // the line is stored with price 0.
    if (precio > 0) {
        dto1 = QryMensaje->FieldByName(QStringLiteral("Dto1"))->AsFloat();
        dto2 = QryMensaje->FieldByName(QStringLiteral("Dto2"))->AsFloat();
        dto3 = QryMensaje->FieldByName(QStringLiteral("Dto3"))->AsFloat();
    } else {
        precio = 0;
        const Variant e = edi_pedidos::ModuloAlmacen().MirarEspecificacionRangoCliente(cliente, articulo, fechaMensaje, cantidad, cambio);
        if (e.isArray() && e.count() >= 4) {
            precio = ConvertirVariantEnReal(e[0]);
            dto1 = ConvertirVariantEnReal(e[1]);
            dto2 = ConvertirVariantEnReal(e[2]);
            dto3 = ConvertirVariantEnReal(e[3]);
        }
    }
    const Variant esp = edi_pedidos::ModuloAlmacen().MirarEspecificacionCliente(cliente, articulo, QStringLiteral("Descripcion;DescripcionAmpliada;Version"));
    // Each text of the specification replaces the article's only if it is filled in. The long
    // description also depends on a general parameter, and the version on version control being in
    // use.
    if (esp.isArray() && esp.count() >= 3) {
        if (!esp[0].toString().isEmpty()) descripcion = esp[0].toString();
        if (PrimerValorEDI(QStringLiteral("SELECT IncorporarDAmpliadaVenta FROM PARAGENE")) == QLatin1String("SI")
            && !esp[1].toString().isEmpty())
            ampliada = esp[1].toString();
        if (versiones && !esp[2].toString().isEmpty()) version = esp[2].toString();
    }
    // Line breaks in the long description become a middle dot, which keeps the text on one line.
    ampliada.replace(kSaltoPedidos, QStringLiteral("·"));
    const double importe = edi_pedidos::ModuloAlmacen().CalculaImporteLinea(cantidad, precio, dto1, dto2, dto3, codigoMoneda);
    const QString tipoEntrega = CampoMensaje(QryMensaje, "TipoEntrega"), situacion = CampoMensaje(QryMensaje, "SituacionPrograma");
    QString observaciones = CampoMensaje(QryMensaje, "Observaciones");
    // The delivery type and the schedule situation go in front of the remarks so that the cut to
    // 40 characters falls on the remarks first. With type '1', situation '4' and remarks 'Urgente'
    // the result is '1 4 Urgente'; if one of the codes is empty its space stays.
    if (!tipoEntrega.isEmpty() || !situacion.isEmpty())
        observaciones = tipoEntrega + u' ' + situacion + u' ' + observaciones;
    observaciones = observaciones.left(40);

    const auto fecha = [](TDateTime f) { return ConvertirVariantEnTexto(Variant::fromDateTime(f), QStringLiteral("Desentrecomillar")); };
    TFilaInsercion fila(QStringLiteral("LPEDIDO"));
    const auto campo = [&](const QString &n, const QString &v) { fila.Par(n, v); };
    campo(QStringLiteral("NumeroRegistro"), QString::number(NumeroRegistro));
    campo(QStringLiteral("Linea"), QString::number(LineaRegistro));
    campo(QStringLiteral("CodigoCliente"), QString::number(cliente));
    campo(QStringLiteral("CodigoArticulo"), articulo);
    campo(QStringLiteral("Descripcion"), descripcion);
    campo(QStringLiteral("DescripcionAmpliada"), ampliada);
    campo(QStringLiteral("Version"), version);
    campo(QStringLiteral("Cantidad"), RealPedido(cantidad));
    campo(QStringLiteral("Fecha"), fecha(fechaMensaje));
    campo(QStringLiteral("FechaEntregaJIT"), fecha(fechaJIT));
    // The customer's date is the arrival, so the transit days are subtracted to get the day the
    // goods must leave. With delivery on the 20th and 3 days of transit, FechaEntregaJIT is the
    // 20th and FechaEntrega the 17th.
    campo(QStringLiteral("FechaEntrega"), fecha(fechaJIT - transito));
    campo(QStringLiteral("Estado"), QStringLiteral("Pendiente"));
    campo(QStringLiteral("PorcentajeIVA"), RealPedido(iva));
    campo(QStringLiteral("PorcentajeRgo"), RealPedido(rgo));
    campo(QStringLiteral("Precio"), RealPedido(precio));
    campo(QStringLiteral("Dto1"), RealPedido(dto1));
    campo(QStringLiteral("Dto2"), RealPedido(dto2));
    campo(QStringLiteral("Dto3"), RealPedido(dto3));
    campo(QStringLiteral("Importe"), RealPedido(importe));
    // Keeps the line number of the message, which can differ from the order's own Linea.
    campo(QStringLiteral("SuLineaPedido"), QString::number(CampoMensaje(QryMensaje, "Linea").toInt()));
    campo(QStringLiteral("Observaciones"), observaciones);
    // Each value is its column's literal, quotes and line breaks included.
    if (!TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QStringLiteral("Silenciosa,SustituirCRLF"))
        || ErrorEnTransaccion)
        throw TFalloPedido{QStringLiteral("No ha sido posible grabar la línea ") + QString::number(LineaRegistro)
                           + QStringLiteral(" del pedido ") + QString::number(NumeroRegistro)};
    // The order has gained a pending line, so its state is worked out again after each insertion.
    AsignarEstadoPedidoEDI(NumeroRegistro);
}

// Clears the way for a new schedule by closing the pending lines of the article at this address.
// What was already shipped stays on record as a finished line; the rest disappears, since the new
// message states it again.
void TMDOdette::EliminaPedidosPendientesAnteriores(const QString &CodigoArticulo, int CodigoCliente,
                                                   const QString &CodigoDireccionEnvio)
{
    int anterior = 0;
    // Finishes with one order after its lines have been handled: if lines remain, its state is
    // worked out again, and if none remain the empty header is deleted.
    const auto liquidar = [](int registro) {
        if (SentenciaPedido(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = ") + QString::number(registro)).toInt() > 0)
            AsignarEstadoPedidoEDI(registro);
        else
            SentenciaPedido(QStringLiteral("DELETE FROM PEDIDO WHERE NumeroRegistro = ") + QString::number(registro));
    };
    for (const TLineaPendiente &l : LineasPendientes(CodigoArticulo, CodigoCliente, CodigoDireccionEnvio)) {
        const double pendiente = edi_pedidos::ModuloAlmacen().CantidadPteEnviarPedido(l.Registro, l.Linea);
        const QString clave = QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(l.Registro) + QStringLiteral(" AND Linea = ")
                              + QString::number(l.Linea);
        // A line of 100 with 30 still to ship has 70 delivered: it is kept with quantity 70 and
        // 'Terminado'. A line of 100 with 100 to ship has nothing delivered and is deleted.
        if (l.Cantidad > pendiente)
            SentenciaPedido(QStringLiteral("UPDATE LPEDIDO SET Cantidad = ") + RealPedido(l.Cantidad - pendiente)
                      + QStringLiteral(", Estado = 'Terminado'") + clave);
        else
            SentenciaPedido(QStringLiteral("DELETE FROM LPEDIDO") + clave);
        // The lines come sorted by order, so a different number means the previous order is
        // complete. Settling it earlier could delete or assess an order that still has lines to be
        // handled.
        if (anterior != 0 && anterior != l.Registro) liquidar(anterior);
        anterior = l.Registro;
    }
    if (anterior != 0) liquidar(anterior);
}

// Takes off the new lines what was shipped after the delivery note the customer last acknowledged,
// because the customer's schedule does not count those goods yet. It starts with the lowest order
// and line number and carries the remainder over to the next line.
void TMDOdette::ReajustaPedido(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio)
{
    if (MetodoExtImplementado(QStringLiteral("ReajustaPedido"))) {
        MDOdetteExt->ReajustaPedido(CodigoArticulo, CodigoCliente, CodigoDireccionEnvio);
        return;
    }
    int albaran = 0;
    try {
        albaran = GetUltimoAlbaranEnvioAceptado(CodigoArticulo, CodigoCliente, CodigoDireccionEnvio);
    } catch (const TFalloPedido &) {
        albaran = 0;
    }
    // Without an acknowledged note there is no point from which to count shipments, so the
    // schedule stays as received.
    if (albaran == 0) return;
    // Adds up the quantities of this article, customer and address on delivery notes with a number
    // higher than the acknowledged one; later notes are recognised by number, not by date.
    double enviado = ConvertirTextoEnReal(
        SentenciaPedido(QStringLiteral("SELECT SUM(Cantidad) FROM LALBARAN L JOIN ALBARAN A ON L.NumeroAlbaran = A.NumeroAlbaran "
                                 "WHERE L.CodigoArticulo = ")
                  + Entrecomillar(CodigoArticulo) + QStringLiteral(" AND A.CodigoCliente = ") + QString::number(CodigoCliente)
                  + QStringLiteral(" AND A.CodigoDireccionEnvio = ") + Entrecomillar(CodigoDireccionEnvio)
                  + QStringLiteral(" AND L.NumeroAlbaran > ") + QString::number(albaran))
            .section(kSaltoPedidos, 0, 0),
        QString());
    if (enviado <= 0) return;
    int anterior = 0;
    for (const TLineaPendiente &l : LineasPendientes(CodigoArticulo, CodigoCliente, CodigoDireccionEnvio)) {
        const double pendiente = edi_pedidos::ModuloAlmacen().CantidadPteEnviarPedido(l.Registro, l.Linea);
        const QString clave = QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(l.Registro) + QStringLiteral(" AND Linea = ")
                              + QString::number(l.Linea);
        // With 120 shipped and new lines of 50 and 100, the first is covered in full and becomes
        // 'Terminado', leaving 70; the second can absorb that and goes down to 30. From then on
        // enviado is 0 and further lines keep their quantity.
        if (pendiente >= enviado) {
            SentenciaPedido(QStringLiteral("UPDATE LPEDIDO SET Cantidad = ") + RealPedido(l.Cantidad - enviado) + clave);
            enviado = 0;
        } else {
            SentenciaPedido(QStringLiteral("UPDATE LPEDIDO SET Estado = 'Terminado'") + clave);
            enviado -= pendiente;
        }
        if (anterior != 0 && anterior != l.Registro) AsignarEstadoPedidoEDI(anterior);
        anterior = l.Registro;
    }
    if (anterior != 0) AsignarEstadoPedidoEDI(anterior);
}

// Returns the highest delivery note number marked as acknowledged for the article, customer and
// address, or 0 if none is marked.
int TMDOdette::GetUltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio)
{
    return PrimerValorEDI(QStringLiteral("SELECT TOP 1 L.NumeroAlbaran FROM LALBARAN L JOIN ALBARAN A ON L.NumeroAlbaran = "
                                         "A.NumeroAlbaran WHERE L.UltimoEnvioAceptado = 'SI' AND L.CodigoArticulo = ")
                          + Entrecomillar(CodigoArticulo) + QStringLiteral(" AND A.CodigoCliente = ") + QString::number(CodigoCliente)
                          + QStringLiteral(" AND A.CodigoDireccionEnvio = ") + Entrecomillar(CodigoDireccionEnvio)
                          + QStringLiteral(" ORDER BY L.NumeroAlbaran DESC"))
        .toInt();
}

// Moves the acknowledgement mark to the given note. The mark belongs to an article at one customer
// and address, so both updates are limited to the delivery notes of that customer and address.
void TMDOdette::MarcarUltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente,
                                                 const QString &CodigoDireccionEnvio, int NumeroAlbaran)
{
    // A message that names no delivery note leaves the earlier mark in place.
    if (NumeroAlbaran == 0) return;
    const QString albaranes = QStringLiteral(" AND NumeroAlbaran IN (SELECT NumeroAlbaran FROM ALBARAN WHERE CodigoCliente = ")
                              + QString::number(CodigoCliente) + QStringLiteral(" AND CodigoDireccionEnvio = ")
                              + Entrecomillar(CodigoDireccionEnvio) + u')';
    // The old marks are cleared before the new one is set; in the reverse order this statement
    // would wipe out the new mark as well.
    SentenciaPedido(QStringLiteral("UPDATE LALBARAN SET UltimoEnvioAceptado = '' WHERE CodigoArticulo = ") + Entrecomillar(CodigoArticulo)
              + albaranes);
    SentenciaPedido(QStringLiteral("UPDATE LALBARAN SET UltimoEnvioAceptado = 'SI' WHERE CodigoArticulo = ") + Entrecomillar(CodigoArticulo)
              + QStringLiteral(" AND NumeroAlbaran = ") + QString::number(NumeroAlbaran) + albaranes);
}
