// TfODETLDCP: the print engine's rows. The header of each message is the message listing's;
// its lines compare the message with the customer's pending order lines by JIT date. Values
// reach SQL as quoted literals (quotes doubled), integers and SQL date literals only.
#include "edi/ODETLDCP.h"

#include "edi/ListadoMensajeEDI.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "sales/FilasImpresionVenta.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>

#include <iterator>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
using listadomensaje::CopiarCampos;
using listadomensaje::Texto;

namespace {

// Builds the rows of the comparison. RellenarCabeceras lets the shared message helper walk the
// messages and calls RellenarLineas for them; there a message line inside the delivery range is
// written after the pending order lines that fall before it, and orders for articles absent from
// the message follow at the end when asked. One TEstadoLineas passes through the row writers with
// the next line number and the last printed article and unloading point, so rows must be written
// in printing order and the state updated after each one.
const QString kEnPedido = QStringLiteral("En Pedido");
// Both labels go to SituacionPrograma, where a message line keeps its own value, so the printed
// rows can be told apart.
const QString kPedidoSinMensaje = QStringLiteral("Pedido sin mensaje");

// Callers append the result to the SQL without adding quotes, so the conversion has to give a
// complete literal.
QString LiteralFecha(TDateTime Fecha)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(Fecha), QString());
}

// A missing column and a null both give 0, which is 30 December 1899. In RellenarLineas such a
// line lies before any ordinary starting date and is skipped.
TDateTime FechaDe(TDataSet *Fila, const char *Campo)
{
    const TField *f = Fila->FindField(QLatin1String(Campo));
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}

// The date an order line is due: its JIT date, or its delivery date when it has none.
TDateTime FechaPedido(TDataSet *Fila)
{
    const TDateTime jit = FechaDe(Fila, "FechaEntregaJIT");
    // Anything up to 1 counts as no date: a null JIT date arrives as 0 and the delivery date is
    // taken instead. The query behind Fila must select both columns, since a missing one reads as
    // 0 without an error.
    return jit > 1 ? jit : FechaDe(Fila, "FechaEntrega");
}

// Raises when the warehouse module is absent, so that a missing module does not print as a pending
// quantity of zero. The row must carry NumeroRegistro and Linea, which together identify the order
// line.
double PendienteLinea(TDataSet *Fila)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteEnviarPedido"));
    return MDAlmacen->CantidadPteEnviarPedido(Fila->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(),
                                              Fila->FieldByName(QStringLiteral("Linea"))->AsInteger());
}

} // namespace

QString TfODETLDCP::ScriptTemporal()
{
    return listadomensaje::ScriptTemporal("ftInteger");
}

QString TfODETLDCP::ScriptLTemporal()
{
    // Entries read name/type/size, and the two marked with an asterisk are the columns of the
    // primary index. Linea must therefore be unique within a message, which is why the rows use
    // their own counter and not the number stored in LDELINS. CopiarCampos uses one name for
    // source and target, so a copied column must keep its LDELINS name.
    static const char *const columnas[] = {
        "NumeroMensaje/ftString/35/*",     "Linea/ftInteger/0/*",             "SuPedido/ftString/30",
        "CodigoAlternativo/ftString/30",   "CodigoArticulo/ftString/30",      "Descripcion/ftString/40",
        "Cantidad/ftFloat/0",              "FechaEntrega/ftDateTime/0",       "UltimoAlbaran/ftInteger/0",
        "FechaUltimoAlbaran/ftDateTime/0", "CantidadUltimoAlbaran/ftFloat/0", "TipoEntrega/ftString/30",
        "SituacionPrograma/ftString/30",   "CantidadAtraso/ftFloat/0",        "CodigoDireccionEnvio/ftString/10",
        "CantidadPedido/ftFloat/0"};
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal 1"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroMensaje;Linea"));
}

void TfODETLDCP::RellenarCabeceras(TfGENELIMP &Motor)
{
    // The message date is ignored here, because the lines are chosen by the delivery range of the
    // form.
    listadomensaje::RellenarCabeceras(Motor, DesdeNumeroMensaje->text(), HastaNumeroMensaje->text(),
                                      [&](const QString &Numero, int Cliente, TDateTime) { RellenarLineas(Motor, Numero, Cliente); });
}

// Fills the row being edited and neither appends nor posts it; the caller does both. Estado must
// still describe the previous printed row, so update it only after this call.
void TfODETLDCP::CopiarDatosLineaMensaje(TKRMTable *Lineas, TDataSet *LineaMensaje, const TEstadoLineas &Estado)
{
    EscribirTexto(Lineas, QStringLiteral("NumeroMensaje"), Texto(LineaMensaje, "NumeroMensaje"));
    // Lines A/01, A/01 and A/02 print their article columns on the first and third rows and leave
    // them blank on the second. The state starts empty, so the first line with a code prints them.
    if (Texto(LineaMensaje, "CodigoAlternativo") != Estado.Alternativo || Texto(LineaMensaje, "CodigoDireccionEnvio") != Estado.Descarga) {
        CopiarCampos(Lineas, LineaMensaje,
                     {"CodigoDireccionEnvio", "SuPedido", "CodigoArticulo", "CodigoAlternativo", "UltimoAlbaran", "FechaUltimoAlbaran",
                      "CantidadUltimoAlbaran"});
        EscribirTexto(Lineas, QStringLiteral("Descripcion"), listadomensaje::DescripcionArticulo(Texto(LineaMensaje, "CodigoArticulo")));
    }
    // These belong to the single line and are written on every row; AgregarLineasEnPedido then
    // overwrites them for its order rows.
    CopiarCampos(Lineas, LineaMensaje, {"Cantidad", "FechaEntrega", "TipoEntrega", "SituacionPrograma"});
}

void TfODETLDCP::RellenarLineas(TfGENELIMP &Motor, const QString &NumeroMensaje, int CodigoCliente)
{
    // The order matters: an article change and the previous delivery date are both judged against
    // the line just before.
    auto lineas = listadomensaje::Consulta(QStringLiteral("SELECT * FROM LDELINS WHERE NumeroMensaje = ") + Entrecomillar(NumeroMensaje)
                                           + QStringLiteral(" ORDER BY Linea"));
    if (!lineas) return;
    TKRMTable *lin = Motor.LTemporal;
    // The edits were checked before the run; read as dates at midnight.
    const TDateTime desde = StrToDate(DesdeFechaEntrega->text()), hasta = StrToDate(HastaFechaEntrega->text());
    // Lower limit for the first line of an article, low enough to take in all its earlier pending
    // orders.
    const TDateTime principio = EncodeDate(1900, 1, 1);
    TEstadoLineas estado;
    bool primera = true;
    QString alternativoPrevio;
    TDateTime fechaPrevia = principio;
    for (; !lineas->Eof(); lineas->Next()) {
        QCoreApplication::processEvents();
        // processEvents lets a cancel arrive during the loop. Returning here also skips the orders
        // without message; rows already posted stay in the table.
        if (ListadoCancelado) return;
        const TDateTime entrega = FechaDe(lineas.get(), "FechaEntrega");
        // Both ends of the range are included. A skipped line does not touch fechaPrevia or
        // estado, so the next line is compared with the last printed one.
        if (entrega < desde || entrega > hasta) continue;
        const QString articulo = Texto(lineas.get(), "CodigoArticulo");
        const QString alternativo = Texto(lineas.get(), "CodigoAlternativo");
        const QString descarga = Texto(lineas.get(), "CodigoDireccionEnvio");
        MensajeEstado(QStringLiteral("Creando informe... ") + articulo);
        // With article A due on 10 and 17 May, the first line takes orders before 10 May and the
        // second those after 10 and before 17 May. A new article starts again from 1900.
        const TDateTime cota = primera || alternativo != alternativoPrevio ? principio : fechaPrevia;
        // Must come before Append, since it appends and posts rows of its own. It also advances
        // estado, so when it writes a row the message line after it gets a later number and leaves
        // its article columns blank.
        AgregarLineasEnPedido(lin, lineas.get(), CodigoCliente, entrega, cota, estado);
        lin->Append();
        CopiarDatosLineaMensaje(lin, lineas.get(), estado);
        // Covers the orders due exactly on the delivery date, which the strict limits of
        // AgregarLineasEnPedido leave out, so the two do not count the same order line for this
        // date.
        EscribirColumna(lin, QStringLiteral("CantidadPedido"), Variant(CantidadPedidaFechaJIT(CodigoCliente, articulo, entrega, descarga)));
        EscribirColumna(lin, QStringLiteral("Linea"), Variant(estado.Linea));
        lin->Post();
        estado.Alternativo = alternativo;
        estado.Descarga = descarga;
        ++estado.Linea;
        primera = false;
        alternativoPrevio = alternativo;
        fechaPrevia = entrega;
    }
    if (IncluirArticulosSinMensaje->isChecked()) AgregarPedidosSinMensaje(lin, NumeroMensaje, CodigoCliente, estado);
}

// Writes one row for each pending order line whose JIT date lies strictly between Desde and Fecha,
// for the article and unloading point of the message line. Order lines without a JIT date do not
// match, as a comparison with null is not true in SQL.
void TfODETLDCP::AgregarLineasEnPedido(TKRMTable *Lineas, TDataSet *LineaMensaje, int CodigoCliente, TDateTime Fecha, TDateTime Desde,
                                       TEstadoLineas &Estado)
{
    auto q = listadomensaje::Consulta(
        QStringLiteral("SELECT L.NumeroRegistro, L.Linea, L.CodigoArticulo, L.FechaEntrega, L.FechaEntregaJIT, P.CodigoCliente  FROM LPEDIDO L "
                       "JOIN PEDIDO P ON L.NumeroRegistro = P.NumeroRegistro WHERE L.CodigoArticulo = ")
        + Entrecomillar(Texto(LineaMensaje, "CodigoArticulo")) + QStringLiteral(" AND L.Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
        + QStringLiteral(" AND P.CodigoCliente = ") + QString::number(CodigoCliente) + QStringLiteral(" AND P.CodigoDireccionEnvio = ")
        + Entrecomillar(Texto(LineaMensaje, "CodigoDireccionEnvio")) + QStringLiteral(" AND L.FechaEntregaJIT > ") + LiteralFecha(Desde)
        + QStringLiteral(" AND L.FechaEntregaJIT < ") + LiteralFecha(Fecha)
        + QStringLiteral(" ORDER BY L.FechaEntregaJIT, L.NumeroRegistro, L.Linea"));
    if (!q) return;
    for (; !q->Eof(); q->Next()) {
        Lineas->Append();
        CopiarDatosLineaMensaje(Lineas, LineaMensaje, Estado);
        EscribirColumna(Lineas, QStringLiteral("CantidadPedido"), Variant(PendienteLinea(q.get())));
        // Has to follow CopiarDatosLineaMensaje, whose values it replaces. For a message line of
        // 500 due 17 May and an order line with 200 pending for 14 May, the row shows Cantidad 0,
        // CantidadPedido 200 and 14 May.
        EscribirColumna(Lineas, QStringLiteral("Cantidad"), Variant(0.0));
        EscribirColumna(Lineas, QStringLiteral("FechaEntrega"), Variant::fromDateTime(FechaPedido(q.get())));
        Lineas->FieldByName(QStringLiteral("TipoEntrega"))->Clear();
        EscribirTexto(Lineas, QStringLiteral("SituacionPrograma"), kEnPedido);
        EscribirColumna(Lineas, QStringLiteral("Linea"), Variant(Estado.Linea));
        Lineas->Post();
        // Updated inside the loop, so only the first of several order rows carries the article
        // columns.
        Estado.Alternativo = Texto(LineaMensaje, "CodigoAlternativo");
        Estado.Descarga = Texto(LineaMensaje, "CodigoDireccionEnvio");
        ++Estado.Linea;
    }
}

double TfODETLDCP::CantidadPedidaFechaJIT(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha, const QString &CodigoDireccionEnvio)
{
    // The query returns only the keys of the order lines, from which SumaPendiente works out the
    // total. The conditions on PEDIDO drop lines without an order header in spite of the LEFT
    // JOIN.
    return listadomensaje::SumaPendiente(
        QStringLiteral("SELECT L.NumeroRegistro, L.Linea   FROM LPEDIDO L LEFT JOIN PEDIDO P ON L.NumeroRegistro = P.NumeroRegistro  WHERE "
                       "P.CodigoCliente = ")
        + QString::number(CodigoCliente) + QStringLiteral("    AND P.CodigoDireccionEnvio = ") + Entrecomillar(CodigoDireccionEnvio)
        + QStringLiteral("    AND L.CodigoArticulo = ") + Entrecomillar(CodigoArticulo) + QStringLiteral("    AND L.Estado = ")
        + Entrecomillar(QStringLiteral("Pendiente")) + QStringLiteral("    AND L.FechaEntregaJIT = ") + LiteralFecha(Fecha));
}

// Lists the customer's pending lines for articles that the message does not name. The subquery
// looks at all lines of the message, so an article whose lines were skipped by the delivery range
// still counts as present. Neither the delivery range nor the unloading point limits these orders.
void TfODETLDCP::AgregarPedidosSinMensaje(TKRMTable *Lineas, const QString &NumeroMensaje, int CodigoCliente, TEstadoLineas &Estado)
{
    auto q = listadomensaje::Consulta(
        QStringLiteral("SELECT L.NumeroRegistro, L.Linea, L.CodigoArticulo, L.FechaEntrega, L.FechaEntregaJIT,  P.CodigoCliente, "
                       "P.CodigoDireccionEnvio, P.SuPedido  FROM LPEDIDO L JOIN PEDIDO P ON L.NumeroRegistro = P.NumeroRegistro WHERE "
                       "L.CodigoArticulo not in  (SELECT DISTINCT CodigoArticulo FROM LDELINS WHERE NumeroMensaje = ")
        + Entrecomillar(NumeroMensaje) + QStringLiteral(")") + QStringLiteral(" AND L.Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
        + QStringLiteral(" AND P.CodigoCliente = ") + QString::number(CodigoCliente)
        + QStringLiteral(" ORDER BY L.CodigoArticulo, L.FechaEntregaJIT, L.NumeroRegistro, L.Linea"));
    if (!q) return;
    // From here Alternativo holds the own article code instead of the customer's. Clearing both
    // stops a leftover value from hiding the article columns of the first order row.
    Estado.Alternativo.clear();
    Estado.Descarga.clear();
    for (; !q->Eof(); q->Next()) {
        QCoreApplication::processEvents();
        if (ListadoCancelado) return;
        const QString articulo = Texto(q.get(), "CodigoArticulo");
        const QString descarga = Texto(q.get(), "CodigoDireccionEnvio");
        Lineas->Append();
        EscribirTexto(Lineas, QStringLiteral("NumeroMensaje"), NumeroMensaje);
        MensajeEstado(QStringLiteral("Creando informe... ") + articulo);
        // Rows are sorted by article and JIT date, not by unloading point. Article X going to 01,
        // 02 and 01 again prints its columns three times.
        if (articulo != Estado.Alternativo || descarga != Estado.Descarga) {
            EscribirTexto(Lineas, QStringLiteral("CodigoDireccionEnvio"), descarga);
            EscribirTexto(Lineas, QStringLiteral("SuPedido"), Texto(q.get(), "SuPedido"));
            EscribirTexto(Lineas, QStringLiteral("CodigoArticulo"), articulo);
            EscribirTexto(Lineas, QStringLiteral("Descripcion"), listadomensaje::DescripcionArticulo(articulo));
            EscribirColumna(Lineas, QStringLiteral("UltimoAlbaran"), Variant(0));
            EscribirColumna(Lineas, QStringLiteral("CantidadUltimoAlbaran"), Variant(0.0));
        }
        EscribirColumna(Lineas, QStringLiteral("Cantidad"), Variant(0.0));
        EscribirColumna(Lineas, QStringLiteral("CantidadPedido"), Variant(PendienteLinea(q.get())));
        // The fallback to the delivery date matters here, because this query also returns lines
        // without a JIT date.
        EscribirColumna(Lineas, QStringLiteral("FechaEntrega"), Variant::fromDateTime(FechaPedido(q.get())));
        EscribirTexto(Lineas, QStringLiteral("SituacionPrograma"), kPedidoSinMensaje);
        EscribirColumna(Lineas, QStringLiteral("Linea"), Variant(Estado.Linea));
        Estado.Alternativo = articulo;
        Estado.Descarga = descarga;
        Lineas->Post();
        // The counter goes on from the message lines, which keeps the key NumeroMensaje;Linea
        // unique.
        ++Estado.Linea;
    }
}
