// TMDProduccion: posting an inspection report to production and stock and taking it back, the
// report's state from its lines, the completion of its open lines, the transfer of inspected
// goods out of the quality warehouse, and the countable-pieces flag of the ordinary work
// reports of an inspected operation. A posting, a reversal and a completion are each one unit
// of work (the caller's when one is open): a step that fails takes the whole of it back.
#include "production/Prodmodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "production/CALIMODU.h"
#include "production/ProduccionSQL.h"
#include "production/ProdmoduPartesClave.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace {

using almacen::Literal;

// Runs a write; raises EAbort with the message when it fails.
void Escribir(const QString &Sentencia, const QString &Mensaje)
{
    // Callers rely on the exception type: the handlers in ActualizaInspeccion and
    // DesactualizaInspeccion catch EAbort, undo the unit of work and show this message to the
    // user. A write made without this helper must check `fallo` itself, or a failed statement goes
    // unnoticed.
    if (almacen::Ejecutar(Sentencia, QStringLiteral("Silenciosa")).fallo) throw EAbort(Mensaje);
}

// The row of a report, or null.
std::unique_ptr<TKRMQuery> LeerInforme(int NumeroInforme)
{
    auto q = produccion::Consulta(QStringLiteral("SELECT * FROM INSPECC WHERE NumeroInforme = ") + QString::number(NumeroInforme));
    // A query that fails and a report that does not exist give the same null, so callers cannot
    // tell them apart. ActualizaInspeccion and DesactualizaInspeccion take null as nothing to do
    // and return true; AsignaEstadoInspeccion takes it as a failure.
    if (!q || q->Eof()) return nullptr;
    return q;
}


// Reads one field of the warehouse module's parameters as text. The result is empty when the
// module or its table is absent or the table is not open, so TraspasaMaterialInspeccionado then
// works with an empty warehouse code instead of dereferencing null.
QString ParametroAlmacen(const char *Campo)
{
    if (!MDAlmacen || !MDAlmacen->Parametros || !MDAlmacen->Parametros->Active()) return QString();
    return MDAlmacen->Parametros->FieldByName(QString::fromLatin1(Campo))->AsString();
}

// The current time of day by the module's clock, to the second.
TDateTime HoraActual()
{
    // RelojInspecciones, when set, replaces the system clock, which lets a caller fix the time
    // that postings are stamped with.
    const TDateTime ahora = MDProduccion && MDProduccion->RelojInspecciones ? MDProduccion->RelojInspecciones() : Now();
    // A day is 1.0, so multiplying by 86400 gives seconds. 10:15:30.4 becomes 36930.4, is rounded
    // to 36930 and divided back to exactly 10:15:30. The time is part of the key of PARTE and is
    // compared for equality in later statements, so fractions of a second must not remain in it.
    return std::round(TimeOf(ahora) * 86400.0) / 86400.0;
}

// Whether an operator of that code exists.
bool ExisteOperario(int Codigo)
{
    return almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM OPERARIO WHERE Codigo = ") + QString::number(Codigo)) > 0;
}

// The operator of the posting: the report's, else asked until an existing one is named. An
// empty answer (the only one a silent process gives) ends the question after the warning:
// false, and nothing is posted.
bool OperarioInforme(int Codigo, int &Operario)
{
    // A code other than 0 is taken as it stands, without looking it up in OPERARIO; only a typed
    // answer is checked for existence.
    Operario = Codigo;
    while (Operario == 0) {
        QString respuesta;
        PreguntaSegunSilencio(QStringLiteral("Introduzca el Código de Operario: "), respuesta);
        int codigo = 0;
        // The tests run in this order so that the table is queried only for a whole number other
        // than 0. Zero must be refused here because it is the value that stands for no operator
        // and keeps the loop going.
        if (produccion::EnteroDe(respuesta, codigo) && codigo != 0 && ExisteOperario(codigo)) {
            Operario = codigo;
            break;
        }
        // A wrong but non-empty answer, such as a code that is not in the table, gets the warning
        // and the question again. The empty-answer test after it is what keeps the loop from
        // running for ever when nobody can reply.
        MensajeSegunSilencio(QStringLiteral("¡No existe el operario!"));
        if (respuesta.trimmed().isEmpty()) return false;
    }
    return true;
}

// Gives a stock movement the inspected quantity and recomputes the ledger from it, unless its
// article keeps no stock; raises EAbort with the message when either fails.
void CorregirMovimiento(int NumeroMovimiento, double Cantidad)
{
    const QString mensaje = QStringLiteral("¡Ha sido imposible editar el Movimiento ") + QString::number(NumeroMovimiento) + u'!';
    // The row is read before the update and kept: its article, warehouse, lot, version, location,
    // date and time are needed afterwards to tell RegeneraMovimientos where the recalculation
    // starts. The update changes only Cantidad, so those values still hold.
    const auto m = produccion::Consulta(QStringLiteral("SELECT * FROM MOVIMTO WHERE Numero = ") + QString::number(NumeroMovimiento));
    if (!m || m->Eof()) throw EAbort(mensaje);
    Escribir(QStringLiteral("UPDATE MOVIMTO SET Cantidad = ") + almacen::LiteralNumero(Cantidad) + QStringLiteral(" WHERE Numero = ")
                 + QString::number(NumeroMovimiento),
             mensaje);
    const QString articulo = produccion::TextoCampo(m.get(), "CodigoArticulo");
    const QString comportamiento =
        almacen::PrimerValor(QStringLiteral("SELECT Comportamiento FROM ARTICULO WHERE Codigo = ") + Literal(articulo));
    // Articles with either of these behaviours have no ledger to recompute, so the corrected
    // quantity in MOVIMTO is all that is needed.
    if (comportamiento == QLatin1String("Sin Movimientos") || comportamiento == QLatin1String("Sin Stock")) return;
    if (!MDAlmacen->RegeneraMovimientos(articulo, produccion::TextoCampo(m.get(), "CodigoAlmacen"),
                                        produccion::TextoCampo(m.get(), "NumeroLote"), produccion::TextoCampo(m.get(), "Version"),
                                        produccion::TextoCampo(m.get(), "Ubicacion"),
                                        m->FieldByName(QStringLiteral("Fecha"))->AsDateTime(),
                                        m->FieldByName(QStringLiteral("Hora"))->AsDateTime(), NumeroMovimiento, QString()))
        throw EAbort(mensaje);
}

// Material received for a manufacturing operation and inspected in another quantity: the
// receipt line, its movement, and the order's consumption of it with its movement take the
// inspected quantity.
void CorregirEntradaOperacion(int Registro, int Linea, const QString &Destino, double Inspeccionada)
{
    // The destination has to name both an order and a sequence. If either part is missing or is
    // not a number, nothing is corrected and the posting carries on without an error.
    int orden = 0, secuencia = 0;
    if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("OF"), Destino), orden)
        || !produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("SEC"), Destino), secuencia))
        return;
    const auto linea = produccion::Consulta(QStringLiteral("SELECT L.CodigoArticulo, L.Cantidad, L.NumeroMovimiento, E.Fecha "
                                                           "FROM LENTRADA L, ENTRADA E WHERE E.NumeroRegistro = L.NumeroRegistro "
                                                           "AND L.NumeroRegistro = ")
                                            + QString::number(Registro) + QStringLiteral("   AND L.Linea = ") + QString::number(Linea));
    if (!linea || linea->Eof()) return;
    const QString articulo = produccion::TextoCampo(linea.get(), "CodigoArticulo");
    // The quantity received must be kept before LENTRADA is overwritten, because the consumption
    // row is found further down by this old quantity.
    const double recibida = produccion::NumeroCampo(linea.get(), "Cantidad");
    // The destination gives the sequence within the order, while PARTMAT is searched by operation
    // number, so the one is translated into the other through OORDEN.
    const int operacion = int(almacen::PrimerNumero(QStringLiteral("SELECT NumeroOperacion FROM OORDEN WHERE NumeroOrden = ")
                                                    + QString::number(orden) + QStringLiteral("   AND NumeroSecuencia =")
                                                    + QString::number(secuencia)));
    const QString clave = QString::number(Registro) + u'/' + QString::number(Linea);
    Escribir(QStringLiteral("UPDATE LENTRADA SET Cantidad = ") + almacen::LiteralNumero(Inspeccionada)
                 + QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(Registro) + QStringLiteral("   AND Linea = ")
                 + QString::number(Linea),
             QStringLiteral("¡Ha sido imposible editar la Línea de Entrada ") + clave + u'!');
    // A movement number of 0 means that the receipt line has no stock movement, and then only the
    // line itself changes.
    const int movimiento = int(produccion::NumeroCampo(linea.get(), "NumeroMovimiento"));
    if (movimiento > 0) CorregirMovimiento(movimiento, Inspeccionada);
    // Nothing links the receipt line to the consumption directly, so the row is matched by order,
    // material, operation, date of receipt and the quantity first received. With 100 received and
    // 96 inspected, the search is for Cantidad = 100 and the row found is then set to 96;
    // searching for 96 would miss it. If several rows match, the first one is taken.
    const auto consumo = produccion::Consulta(
        QStringLiteral("SELECT NumeroOrden, CodigoComponente, Linea, NumeroMovimiento FROM PARTMAT WHERE NumeroOrden = ")
        + QString::number(orden) + QStringLiteral(" AND CodigoMaterial = ") + Literal(articulo)
        + QStringLiteral(" AND NumeroOperacion = ") + QString::number(operacion) + QStringLiteral(" AND Fecha = ")
        + almacen::LiteralFecha(DateOf(linea->FieldByName(QStringLiteral("Fecha"))->AsDateTime()))
        + QStringLiteral(" AND Cantidad = ") + almacen::LiteralNumero(recibida));
    // Having no matching consumption is not an error: the receipt line and its movement stay
    // corrected and the method ends here.
    if (!consumo || consumo->Eof()) return;
    const QString componente = produccion::TextoCampo(consumo.get(), "CodigoComponente");
    const int lineaConsumo = int(produccion::NumeroCampo(consumo.get(), "Linea"));
    // The update goes by order, component and line of the row just found, not by the search
    // condition, so that other rows with the same material and quantity are left alone.
    Escribir(QStringLiteral("UPDATE PARTMAT SET Cantidad = ") + almacen::LiteralNumero(Inspeccionada)
                 + QStringLiteral(" WHERE NumeroOrden = ") + QString::number(orden) + QStringLiteral(" AND CodigoComponente = ")
                 + Literal(componente) + QStringLiteral(" AND Linea = ") + QString::number(lineaConsumo),
             QStringLiteral("¡Ha sido imposible editar el Parte de Materiales ") + QString::number(orden) + u'/' + componente + u'/'
                 + QString::number(lineaConsumo) + u'!');
    const int movimientoConsumo = int(produccion::NumeroCampo(consumo.get(), "NumeroMovimiento"));
    if (movimientoConsumo > 0) CorregirMovimiento(movimientoConsumo, Inspeccionada);
}

} // namespace

// Works out the state of the report from its lines and stores it in INSPECC. Pending lines
// outweigh held ones, and held ones outweigh the rest: lines Aceptado, Retenido and Pendiente give
// Pendiente, while Aceptado and Retenido give Retenido. A report without lines ends as Terminado
// unless its document is a "PP:" one. It opens no unit of work of its own, so a caller that needs
// the write undone with others must have one open.
bool TMDProduccion::AsignaEstadoInspeccion(int NumeroInforme)
{
    // Number 0 stands for no report: there is nothing to assign, and that counts as success.
    if (NumeroInforme == 0) return true;
    const auto informe = LeerInforme(NumeroInforme);
    if (!informe) return false;
    // A report still tied to a "PP:" document starts as Pendiente and stays so whatever its lines
    // say, since the held-lines test below applies only to Terminado. ActualizaInspeccion replaces
    // that reference with the goods receipt, after which the report can reach another state.
    QString estado = produccion::TextoCampo(informe.get(), "NumeroDocumento").startsWith(QLatin1String("PP:")) ? QStringLiteral("Pendiente")
                                                                                                : QStringLiteral("Terminado");
    const QString n = QString::number(NumeroInforme);
    const auto cuenta = [&](const char *e) {
        return almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE NumeroInforme = ") + n
                                     + QStringLiteral(" AND Estado = ") + Literal(QString::fromLatin1(e)));
    };
    if (cuenta("Pendiente") > 0) estado = QStringLiteral("Pendiente");
    if (estado == QLatin1String("Terminado") && cuenta("Retenido") > 0) estado = QStringLiteral("Retenido");
    if (almacen::Ejecutar(QStringLiteral("UPDATE INSPECC SET Estado = ") + Literal(estado) + QStringLiteral(" WHERE NumeroInforme = ") + n,
                          QStringLiteral("Silenciosa"))
            .fallo) {
        MensajeSegunSilencio(QStringLiteral("¡ El estado de la inspección no ha sido asignado !"));
        return false;
    }
    return true;
}

// Gives the state `Estado` to the lines still pending or held and leaves decided lines as they
// are. The result is then carried further in one unit of work: with "Aceptado" the report is
// posted through ActualizaInspeccion, and with any state the header is recalculated through
// AsignaEstadoInspeccion. Nothing is returned, so a caller learns of the outcome only from the
// messages or from the data.
void TMDProduccion::CumplimentaInspeccion(int NumeroInforme, const QString &Estado)
{
    if (!LeerInforme(NumeroInforme)) return;
    const QString n = QString::number(NumeroInforme);
    // Without open lines the method stops before posting, so completing an already completed
    // report does not post it a second time.
    if (almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE NumeroInforme = ") + n
                              + QStringLiteral(" AND (Estado = 'Pendiente' OR Estado = 'Retenido')"))
        == 0)
        return;
    UnidadTrabajoServicio unidad;
    const almacen::Respuesta r = almacen::Ejecutar(
        QStringLiteral("UPDATE LINSPECC SET Estado = ") + Literal(Estado) + QStringLiteral(" WHERE NumeroInforme = ") + n
            + QStringLiteral(" AND (Estado = 'Pendiente' OR Estado = 'Retenido')"),
        QStringLiteral("Silenciosa"));
    if (r.fallo) {
        MensajeSegunSilencio(QStringLiteral("¡El registro está siendo utilizado por otro usuario!"));
        unidad.Deshacer();
        return;
    }
    // Posting comes before the state is assigned because it may rewrite the document of the report
    // from "PP:" to a receipt, and AsignaEstadoInspeccion reads that document afresh. In the
    // reverse order such a report would stay Pendiente. ActualizaInspeccion has its own
    // UnidadTrabajoServicio, which joins the one opened here.
    if (Estado == QLatin1String("Aceptado")) {
        if (!ActualizaInspeccion(NumeroInforme)) {
            unidad.Deshacer();
            return;
        }
    }
    if (!AsignaEstadoInspeccion(NumeroInforme)) {
        unidad.Deshacer();
        return;
    }
    // The steps may have raised the error flag without returning a failure, so it is looked at
    // once more before the unit is closed as good.
    unidad.Terminar(!ErrorEnTransaccion);
}

// Deletes the "ST" and "ET" movements of the article whose document number is this report, which
// is the pair that TraspasaMaterialInspeccionado writes. It reports failure by EAbort only and
// opens no unit of work, so the caller must undo what was already deleted.
void TMDProduccion::EliminaTraspasosMaterialInspeccionado(int NumeroInforme, const QString &CodigoArticulo)
{
    const auto q = produccion::Consulta(QStringLiteral("SELECT Numero FROM MOVIMTO WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                                        + QStringLiteral("   AND (TipoMovimiento = 'ST' OR TipoMovimiento = 'ET')")
                                        + QStringLiteral("   AND NumeroDocumento = ") + QString::number(NumeroInforme));
    if (!q) throw EAbort(QStringLiteral("¡Ha sido imposible traspasar los artículos desde el almacén de calidad!"));
    // The numbers are collected first, so that the query is not being walked while
    // EliminarMovimiento removes the rows it selected.
    QList<int> numeros;
    for (; !q->Eof(); q->Next()) numeros << int(produccion::NumeroCampo(q.get(), "Numero"));
    for (int numero : numeros)
        if (!MDAlmacen->EliminarMovimiento(numero))
            throw EAbort(QStringLiteral("¡Ha sido imposible traspasar los artículos desde el almacén de calidad!"));
}

// Moves the inspected quantity from the quality warehouse to the outgoing one as two movements,
// "ST" and "ET". Article, price, amount, lot, expiry date and version come from the "EC" movement
// of the goods receipt in the quality warehouse; without such a movement nothing was received
// there and nothing is done. Failures leave as EAbort, for ActualizaInspeccion to undo.
void TMDProduccion::TraspasaMaterialInspeccionado(int NumeroInforme, const QString &NumeroDocumento, double Cantidad)
{
    int registro = 0, linea = 0;
    if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("DOC"), NumeroDocumento), registro)
        || !produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("LIN"), NumeroDocumento), linea))
        return;
    const QString calidad = ParametroAlmacen("AlmacenCalidad");
    const auto e = produccion::Consulta(
        QStringLiteral("SELECT CodigoArticulo, Cantidad, Precio, Importe, NumeroLote, FechaCaducidad, Version FROM MOVIMTO "
                       "WHERE NumeroDocumento = ")
        + QString::number(registro) + QStringLiteral("   AND LineaDocumento = ") + QString::number(linea)
        + QStringLiteral("   AND TipoMovimiento = ") + Literal(QStringLiteral("EC")) + QStringLiteral("   AND CodigoAlmacen = ")
        + Literal(calidad));
    if (!e || e->Eof()) return;
    const QString articulo = produccion::TextoCampo(e.get(), "CodigoArticulo");
    // Earlier transfers of the report are removed before new ones are written, so posting again
    // replaces them. If 100 were transferred before and 96 are inspected now, the result is one
    // pair of 96 and not a second pair beside the first.
    EliminaTraspasosMaterialInspeccionado(NumeroInforme, articulo);
    // This test has to come after the deletion: a quantity of 0 means that no goods leave the
    // quality warehouse, so the old transfers go and no new ones take their place.
    if (Cantidad == 0) return;
    // Date and time are taken once, so that both movements of the pair carry the same moment.
    const TDateTime hoy = Date(), hora = HoraActual();
    const QString n = QString::number(NumeroInforme);
    const auto escribir = [&](const char *tipo, const QString &alm) {
        int numero = 0;
        QString error;
        // The report number is stored as the document number of the movement, which is what
        // EliminaTraspasosMaterialInspeccionado searches by. Changing it here without changing it
        // there would leave old transfers in place on the next posting.
        if (!MDAlmacen->InsertarMovimiento(articulo, hoy, hora, QString::fromLatin1(tipo), 0, alm, Cantidad, produccion::NumeroCampo(e.get(), "Precio"),
                                           produccion::NumeroCampo(e.get(), "Importe"), NumeroInforme, 0, produccion::TextoCampo(e.get(), "NumeroLote"),
                                           e->FieldByName(QStringLiteral("FechaCaducidad"))->AsDateTime(), produccion::TextoCampo(e.get(), "Version"),
                                           QStringLiteral("II:") + n, QString(), numero, error))
            throw EAbort(QStringLiteral("¡Ha sido imposible traspasar los artículos desde el almacén de calidad!"));
    };
    escribir("ST", calidad);
    escribir("ET", ParametroAlmacen("AlmacenSalida"));
}

// Switches the countable-pieces flag of the work reports of an operation that do not come from an
// inspection. When an inspection of the operation counts pieces, those marked "SI" turn to "NO",
// so that the same pieces are not counted twice; when none does, those marked "NO" turn to "SI".
// Only reports with the opposite flag are selected, so a second call with nothing changed finds no
// rows.
void TMDProduccion::AjustaPiezasContablesPartes(int NumeroOrden, int NumeroSecuencia)
{
    // Both callers run this inside a try block that catches EAbort, so a missing quality module
    // takes back the whole posting or reversal.
    if (!MDCalidad) throw EAbort(QStringLiteral("¡El parte no ha sido correctamente registrado!"));
    const QString desde = MDCalidad->HayInspeccionConPiezasContables(NumeroOrden, NumeroSecuencia) ? QStringLiteral("SI")
                                                                                                    : QStringLiteral("NO");
    const QString hacia = desde == QLatin1String("SI") ? QStringLiteral("NO") : QStringLiteral("SI");
    const auto q = produccion::Consulta(QStringLiteral("SELECT CodigoOperario, Fecha, Hora, NumeroParte FROM PARTE   WHERE NumeroOrden = ")
                                        + QString::number(NumeroOrden) + QStringLiteral("  AND NumeroSecuencia = ")
                                        + QString::number(NumeroSecuencia)
                                        + QStringLiteral("  AND (NumeroInformeInspeccion IS NULL OR NumeroInformeInspeccion = 0)")
                                        + QStringLiteral("  AND PiezasContables = ") + Literal(desde));
    if (!q) return;
    struct Clave { int operario; TDateTime fecha, hora; int parte; };
    // The four key values are copied out before the loop because the loop updates PiezasContables,
    // the very column the query selects by.
    QList<Clave> claves;
    for (; !q->Eof(); q->Next())
        claves.append({int(produccion::NumeroCampo(q.get(), "CodigoOperario")), q->FieldByName(QStringLiteral("Fecha"))->AsDateTime(),
                       q->FieldByName(QStringLiteral("Hora"))->AsDateTime(), int(produccion::NumeroCampo(q.get(), "NumeroParte"))});
    for (const Clave &c : claves) {
        try {
            // The order matters: the report is taken back with its old flag, then the flag is
            // changed and the movement numbers cleared, and then it is posted again with the new
            // flag. Changing the flag first would make the reversal work from a value other than
            // the one it was posted with.
            if (!DesactualizarParte(c.operario, c.fecha, c.hora, c.parte))
                throw EAbort(QStringLiteral("¡Error desactualizando el parte de trabajo!"));
            Escribir(QStringLiteral("UPDATE PARTE SET PiezasContables = ") + Literal(hacia)
                         + QStringLiteral(", NumeroMovimientoEntrada = NULL, NumeroMovimientoSalida = NULL, "
                                          "NumeroMovimientoDefect = NULL WHERE CodigoOperario = ")
                         + QString::number(c.operario) + QStringLiteral(" AND Fecha = ") + almacen::LiteralFecha(c.fecha)
                         + QStringLiteral(" AND Hora = ") + almacen::LiteralFecha(c.hora) + QStringLiteral(" AND NumeroParte = ")
                         + QString::number(c.parte),
                     QStringLiteral("¡El parte no ha sido correctamente registrado!"));
            if (!ActualizarParte(c.operario, c.fecha, c.hora, c.parte))
                throw EAbort(QStringLiteral("¡Error actualizando el parte de trabajo!"));
        } catch (const EAbort &) {
            // An EAbort is dealt with report by report: the user gets the message and the loop
            // goes on with the next key. It does not reach the caller as an exception.
            MensajeSegunSilencio(QStringLiteral("¡El parte no ha sido correctamente registrado!"));
        }
    }
}

// Posts a report along one of two paths chosen by its document. An "OF:" document becomes a work
// report in PARTE; other documents, if the report counts pieces, correct or transfer the goods
// received. A "PP:" document is first replaced by its goods receipt and then takes the second
// path. Operator and grade are written last. True also covers the cases with nothing to post, such
// as a report that is not found or a reference that cannot be read.
bool TMDProduccion::ActualizaInspeccion(int NumeroInforme)
{
    auto informe = LeerInforme(NumeroInforme);
    if (!informe) return true;
    int operario = 0;
    // The operator is settled before the unit of work is created, so giving up at this question
    // leaves nothing to undo.
    if (!OperarioInforme(int(produccion::NumeroCampo(informe.get(), "CodigoOperario")), operario)) return false;
    QString grado = produccion::TextoCampo(informe.get(), "GradoAvance");
    QString documento = produccion::TextoCampo(informe.get(), "NumeroDocumento");
    const QString n = QString::number(NumeroInforme);

    UnidadTrabajoServicio unidad;
    try {
        if (documento.startsWith(QLatin1String("PP:"))) {
            int pedido = 0, lineaPedido = 0;
            if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("PP"), documento), pedido)
                || !produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("LIN"), documento), lineaPedido))
                return true;
            // An order line can be received in several deliveries and so have several receipt
            // lines. The first row is only a proposal, which is why the user is asked below
            // whether to choose another.
            const QString fila = almacen::Ejecutar(QStringLiteral("SELECT NumeroRegistro, Linea FROM LENTRADA WHERE NumeroPedido = ")
                                                   + QString::number(pedido) + QStringLiteral("   AND LineaPedido = ")
                                                   + QString::number(lineaPedido))
                                     .PrimeraFila();
            if (fila.isEmpty()) {
                MensajeSegunSilencio(QStringLiteral("¡Debe realizar la recepción del pedido previamente!"));
                return false;
            }
            const QStringList partes = fila.split(u'|');
            const QString recepcion = partes.value(0).trimmed() + u'/' + partes.value(1).trimmed();
            QString respuesta;
            // The default answer is "NO", which keeps the receipt found, so the search window
            // opens only on an explicit "SI".
            ConfirmacionSegunSilencio(QStringLiteral("El Documento de Registro de Entrada asociado es el ") + recepcion
                                          + QStringLiteral(". ¿Desea escoger otro en su lugar?"),
                                      QStringLiteral("NO"), respuesta);
            documento = recepcion;
            if (respuesta == QLatin1String("SI")) {
                const Variant elegida = BuscarRegistro(QStringLiteral("LENTRADA"), 0, QString());
                // The choice must bring both parts of the key, register and line. A cancelled
                // search does not, and then the posting is abandoned before the header is changed.
                if (!elegida.isArray() || elegida.count() < 2) return false;
                documento = elegida[0].toString() + u'/' + elegida[1].toString();
            }
            Escribir(QStringLiteral("UPDATE INSPECC SET NumeroDocumento = ") + Literal(documento)
                         + QStringLiteral(" WHERE NumeroInforme = ") + n,
                     QStringLiteral("¡Error grabando la cabecera de la Inspección!"));
        }
        // From here on `documento` must be used and not the field of `informe`: that row was read
        // before the reference was replaced and still holds the old one.
        if (documento.startsWith(QLatin1String("OF:"))) {
            int orden = 0, secuencia = 0;
            if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("OF"), documento), orden)
                || !produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("SEC"), documento), secuencia))
                return true;
            const auto op = produccion::Consulta(
                QStringLiteral("SELECT CodigoComponente, NumeroOperacion, TipoOperacion, CodigoProceso FROM OORDEN WHERE NumeroOrden = ")
                + QString::number(orden) + QStringLiteral("   AND NumeroSecuencia = ") + QString::number(secuencia));
            if (!op || op->Eof()) return true;
            const bool externa = produccion::TextoCampo(op.get(), "TipoOperacion") == QLatin1String("Externa");
            // The grade is asked for only when the report has none: "SI" gives "3" and any other
            // answer gives "2". The value goes into PARTE and, in the final step, into the report
            // itself.
            if (grado.isEmpty()) {
                QString respuesta;
                ConfirmacionSegunSilencio(QStringLiteral("¿Desea que la operación queda terminada?"), QStringLiteral("NO"), respuesta);
                grado = respuesta == QLatin1String("SI") ? QStringLiteral("3") : QStringLiteral("2");
            }
            // Work reports of external operations are stored under operator 0 and carry an amount,
            // while internal ones carry the operator's hourly rate and time.
            // DesactualizaInspeccion applies the same rule to find the row again, so both places
            // must change together.
            const int operarioParte = externa ? 0 : operario;
            const TDateTime fecha = DateOf(informe->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
            QString tarifa = QStringLiteral("NULL"), tiempo = QStringLiteral("NULL"), importe = QStringLiteral("NULL");
            if (externa) {
                importe = almacen::LiteralNumero(produccion::NumeroCampo(informe.get(), "Importe"));
            } else {
                tarifa = almacen::LiteralNumero(produccion::NumeroDe(produccion::PrimerDato(
                    QStringLiteral("SELECT TarifaHoraria FROM OPERARIO  WHERE Codigo = ") + QString::number(operario))));
                tiempo = almacen::LiteralNumero(produccion::NumeroCampo(informe.get(), "Tiempo"));
            }
            // Another posting of the operator and date may hold this second (reports posted one
            // after another): then one of the next seconds.
            TDateTime hora = HoraActual();
            int numeroParte = 0;
            // The lambda receives each time to be tried and must insert with that value, not with
            // `hora`. NumeroParte is written as 0 every time, the same number that ActualizarParte
            // is given below. The report number in the last column is what ties the row to the
            // inspection, both for the reversal and for leaving it out of
            // AjustaPiezasContablesPartes.
            const almacen::Respuesta r = partes::InsertarEnClaveLibre(hora, numeroParte, false, [&](TDateTime h, int) {
                return almacen::Ejecutar(
                    QStringLiteral("INSERT INTO PARTE (CodigoOperario, TarifaOperario, TiempoOperario, Importe, Fecha, Hora, "
                                   "NumeroParte, NumeroOrden, NumeroSecuencia, CodigoProceso, CodigoComponente, NumeroOperacion, "
                                   "CantidadTerminada, CantidadDefectuosas, CantidadRecuperable, PiezasContables, GradoAvance, "
                                   "NumeroInformeInspeccion) VALUES (")
                        + QString::number(operarioParte) + u',' + tarifa + u',' + tiempo + u',' + importe + u','
                        + almacen::LiteralFecha(fecha) + u',' + almacen::LiteralFecha(h) + QStringLiteral(",0,")
                        + QString::number(orden) + u',' + QString::number(secuencia) + u','
                        + Literal(produccion::TextoCampo(op.get(), "CodigoProceso")) + u','
                        + Literal(produccion::TextoCampo(op.get(), "CodigoComponente")) + u','
                        + QString::number(int(produccion::NumeroCampo(op.get(), "NumeroOperacion"))) + u','
                        + almacen::LiteralNumero(produccion::NumeroCampo(informe.get(), "Cantidad")) + u','
                        + almacen::LiteralNumero(produccion::NumeroCampo(informe.get(), "CantidadDefectuosas")) + u','
                        + almacen::LiteralNumero(produccion::NumeroCampo(informe.get(), "CantidadRecuperable")) + u','
                        + Literal(produccion::TextoCampo(informe.get(), "PiezasContables")) + u',' + Literal(grado) + u',' + n + u')',
                    QStringLiteral("Silenciosa"));
            });
            // For a duplicate key the text of the database is shown, since it tells the user more;
            // other failures get the general message.
            if (r.fallo)
                throw EAbort(produccion::EsClaveDuplicada(r.texto) ? r.texto.trimmed()
                                                                   : QStringLiteral("¡Error actualizando el parte de trabajo!"));
            bool posteado = false;
            // The handler at the end catches only EAbort. Other exceptions are turned into a plain
            // failure here, so that they too end in the undo and the message.
            try {
                posteado = ActualizarParte(operarioParte, fecha, hora, 0);
            } catch (const std::exception &) {
                posteado = false;
            }
            if (!posteado) throw EAbort(QStringLiteral("¡Error actualizando el parte de trabajo!"));
            // The new work report may change whether the operation has an inspection with
            // countable pieces, so the ordinary reports are adjusted after it and within the same
            // unit of work.
            AjustaPiezasContablesPartes(orden, secuencia);
        } else if (produccion::TextoCampo(informe.get(), "PiezasContables") == QLatin1String("SI")) {
            // Work orders and their units record operator and grade only: their reference names
            // no goods receipt.
            const bool ordenTrabajo = documento.startsWith(QLatin1String("OT:")) || documento.startsWith(QLatin1String("UI:"))
                                      || documento.startsWith(QLatin1String("UE:")) || documento.startsWith(QLatin1String("UC:"));
            int registro = 0, linea = 0;
            if (!ordenTrabajo && produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("DOC"), documento), registro)
                && produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("LIN"), documento), linea)) {
                const auto l = produccion::Consulta(QStringLiteral("SELECT Cantidad, Destino FROM LENTRADA WHERE NumeroRegistro = ")
                                                    + QString::number(registro) + QStringLiteral("   AND Linea = ")
                                                    + QString::number(linea));
                if (!l || l->Eof()) return true;
                const QString destino = produccion::TextoCampo(l.get(), "Destino");
                const double inspeccionada = produccion::NumeroCampo(informe.get(), "Cantidad");
                // Goods received straight for a manufacturing operation were consumed by the
                // order, so their quantities are corrected in place. Goods with any other
                // destination are transferred out of the quality warehouse instead.
                if (destino.startsWith(QLatin1String("OF:"))) {
                    // Equal quantities need no correction. This also makes a repeated posting
                    // harmless: after 100 received have been corrected to 96, the receipt line
                    // itself says 96 and the comparison finds no difference.
                    if (inspeccionada != produccion::NumeroCampo(l.get(), "Cantidad"))
                        CorregirEntradaOperacion(registro, linea, destino, inspeccionada);
                } else {
                    TraspasaMaterialInspeccionado(NumeroInforme, documento, inspeccionada);
                }
            }
        }
        // Final step: operator and grade.
        if (!(produccion::NumeroCampo(informe.get(), "CodigoOperario") != 0 && !produccion::TextoCampo(informe.get(), "GradoAvance").isEmpty()))
            Escribir(QStringLiteral("UPDATE INSPECC SET CodigoOperario = ") + QString::number(operario)
                         + QStringLiteral(", GradoAvance = ") + (grado.isEmpty() ? QStringLiteral("NULL") : Literal(grado))
                         + QStringLiteral(" WHERE NumeroInforme = ") + n,
                     QStringLiteral("¡Error grabando la cabecera de la Inspección!"));
        // The flag is tested first, so the unit is not closed as good after an error noted on the
        // way. A closing that fails is turned into EAbort as well and ends in the same undo.
        if (ErrorEnTransaccion || !unidad.Terminar(true)) throw EAbort(QStringLiteral("¡Error grabando la cabecera de la Inspección!"));
    } catch (const EAbort &e) {
        // The changes are undone before the message is shown, so that they do not stay pending
        // while the user reads it.
        unidad.Deshacer();
        MensajeSegunSilencio(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Takes back the posting of an "OF:" report: its work reports are reversed and deleted, and then
// the flags of the ordinary ones are adjusted. Reports on other documents return true untouched.
// `DatosAnteriores` holds lines of the form Field=value with the operator and date from before an
// edit; they are needed because PARTE is searched by the values the report was posted with, which
// INSPECC may no longer hold.
bool TMDProduccion::DesactualizaInspeccion(int NumeroInforme, const QString &DatosAnteriores)
{
    const auto informe = LeerInforme(NumeroInforme);
    if (!informe) return true;
    const QString documento = produccion::TextoCampo(informe.get(), "NumeroDocumento");
    int orden = 0, secuencia = 0;
    if (!documento.startsWith(QLatin1String("OF:")) || !produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("OF"), documento), orden)
        || !produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("SEC"), documento), secuencia))
        return true;
    int operario = 0;
    TDateTime fecha = 0;
    for (const QString &l : DatosAnteriores.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        // The prefix with its equals sign is 15 characters long, so "CodigoOperario=7" leaves "7".
        // Lines with other field names are skipped.
        if (l.startsWith(QLatin1String("CodigoOperario="))) produccion::EnteroDe(l.mid(15), operario);
        if (l.startsWith(QLatin1String("Fecha="))) {
            // The date as a field shows it (regional), or in ISO form.
            TDateTime valor = 0;
            const QDateTime f = QDateTime::fromString(l.mid(6).trimmed(), Qt::ISODate);
            // The regional form is tried first and wins when both can be read. Only the day is
            // kept, because the posting stored the date without a time.
            if (TryStrToDateTime(l.mid(6).trimmed(), valor)) fecha = DateOf(valor);
            else if (f.isValid()) fecha = DateOf(QDateTimeToDateTime(f));
        }
    }
    const auto op = produccion::Consulta(QStringLiteral("SELECT NumeroOrden, TipoOperacion FROM OORDEN WHERE NumeroOrden = ")
                                         + QString::number(orden) + QStringLiteral("   AND NumeroSecuencia = ")
                                         + QString::number(secuencia));
    if (!op || op->Eof()) return true;
    // Without an earlier operator, or for an external operation, the report row itself gives the
    // key, including its date; a date read from `DatosAnteriores` is then dropped. External
    // operations search under operator 0, as they were posted.
    if (produccion::TextoCampo(op.get(), "TipoOperacion") == QLatin1String("Externa") || operario == 0) {
        operario = produccion::TextoCampo(op.get(), "TipoOperacion") == QLatin1String("Externa") ? 0 : int(produccion::NumeroCampo(informe.get(), "CodigoOperario"));
        fecha = DateOf(informe->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
    }
    UnidadTrabajoServicio unidad;
    try {
        // Operator and date alone would also match the day's other work, so the inspection number
        // limits the search to rows that this report created. Finding none is no error: the loop
        // does nothing and only the flags are adjusted.
        const auto partes = produccion::Consulta(QStringLiteral("SELECT Hora, NumeroParte FROM PARTE WHERE CodigoOperario = ")
                                                 + QString::number(operario) + QStringLiteral(" AND Fecha = ")
                                                 + almacen::LiteralFecha(fecha) + QStringLiteral(" AND NumeroInformeInspeccion = ")
                                                 + QString::number(NumeroInforme));
        if (!partes) throw EAbort(QStringLiteral("¡Error desactualizando el Parte!"));
        QList<QPair<TDateTime, int>> claves;
        for (; !partes->Eof(); partes->Next())
            claves.append({partes->FieldByName(QStringLiteral("Hora"))->AsDateTime(), int(produccion::NumeroCampo(partes.get(), "NumeroParte"))});
        for (const auto &c : claves) {
            // The effects are taken back while the row still exists, because DesactualizarParte is
            // given only its key. Deleting first would leave it no row to work from.
            if (!DesactualizarParte(operario, fecha, c.first, c.second)) throw EAbort(QStringLiteral("¡Error desactualizando el Parte!"));
            Escribir(QStringLiteral("DELETE FROM PARTE WHERE CodigoOperario = ") + QString::number(operario)
                         + QStringLiteral(" AND Fecha = ") + almacen::LiteralFecha(fecha) + QStringLiteral(" AND Hora = ")
                         + almacen::LiteralFecha(c.first) + QStringLiteral(" AND NumeroParte = ") + QString::number(c.second),
                     QStringLiteral("¡Error eliminando el Parte!"));
        }
        // This must follow the deletions: once the inspection's work report is gone, the ordinary
        // reports of the operation may have to count their pieces again.
        AjustaPiezasContablesPartes(orden, secuencia);
        if (ErrorEnTransaccion || !unidad.Terminar(true)) throw EAbort(QStringLiteral("¡Error desactualizando el Parte!"));
    } catch (const EAbort &e) {
        unidad.Deshacer();
        MensajeSegunSilencio(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
