// TMDProduccion: the component consumption of a posted work report. The exits of an earlier
// posting of the report are removed first; then the components of the operation are proposed
// in proportion to the parts reported (reserved lots first, then the oldest lots with stock,
// then a lot asked for or none), those consumed by hand are confirmed through the list editor,
// and every proposal line becomes a stock movement and a material report (PARTMAT).
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QStringList>

using almacen::Literal;

namespace consumo {

// Ties a work report to its stock exits through the report field NumeroMovimientoSalida, a list of
// movement numbers each followed by a line break. GrabarMaterialesParte appends to it and
// EliminarSalidasParte reads it to take the exits back. ConsumirMaterialesParte runs the removal
// first, then builds one list of proposal lines per pass and hands it to GrabarMaterialesParte.
// Those lines are plain text whose field order is shared by Linea, the list editor and
// GrabarMaterialesParte. Failures are thrown as exceptions, and no unit of work is opened here.
const QString kDesperdicio = QStringLiteral("Desperdicio");

// How many times a material report is tried with a new line number before the posting fails.
constexpr int kIntentosLinea = 10;

QString Campo(const TDataSet &d, const char *Nombre)
{
    return d.FieldByName(QString::fromLatin1(Nombre))->AsString();
}

double Real(const TDataSet &d, const char *Nombre)
{
    return produccion::NumeroDe(d.FieldByName(QString::fromLatin1(Nombre))->Value());
}

bool ParametroAlmacenSI(const char *Nombre)
{
    // A warehouse module that is absent, or whose parameter table is missing or closed, counts as
    // the control being off.
    return MDAlmacen && MDAlmacen->Parametros && MDAlmacen->Parametros->Active()
           && MDAlmacen->Parametros->FieldByName(QString::fromLatin1(Nombre))->AsString() == QLatin1String("SI");
}

// Whether list editors offer the on-screen keypad, as the attendance parameters (PARAPRES) of
// the company say; read here, so that production does not depend on the attendance module.
bool TecladoEnPantalla()
{
    return almacen::PrimerValor(QStringLiteral("SELECT ActivarKeyPadEnPantalla FROM PARAPRES")).trimmed() == QLatin1String("SI");
}

// A proposal line: its fields, each followed by "|".
QString Linea(const TDataSet &Fila, double Cantidad, const QString &Version, const QString &Lote, TDateTime Caducidad)
{
    // Eight fields in fixed order, for example "T8|Tornillo|Material|2.5|0.1||L7||" for a
    // component without version or expiry date. Empty fields keep their separator, because
    // GrabarMaterialesParte finds each value by its position. The quantity keeps at most six
    // decimals.
    QString linea = Campo(Fila, "CodigoComponente") + u'|' + Campo(Fila, "Descripcion") + u'|' + Campo(Fila, "Tipo") + u'|'
                    + FormatFloat(QStringLiteral("0.######"), Cantidad) + u'|' + Campo(Fila, "Precio") + u'|' + Version + u'|'
                    + Lote + u'|';
    // Date 0 means no expiry date and leaves the field empty instead of writing the day zero of
    // the calendar.
    if (Caducidad != 0) linea += DateToStr(Caducidad);
    return linea + u'|';
}

// The reserved lots of the order as "component;lot" lines.
QStringList LotesReservados(const QString &Texto)
{
    QStringList lineas;
    for (const QString &l : Texto.split(QStringLiteral("\r\n"))) {
        // Stray line-end characters are stripped so that a line can later be compared whole with
        // "component;lot". "A;L1", an empty line and "B;L2" give two entries.
        const QString t = QString(l).remove(u'\r').remove(u'\n');
        if (!t.isEmpty()) lineas << t;
    }
    return lineas;
}

} // namespace consumo


// Undoes an earlier posting of the report so that it can be posted again. Each movement still
// belonging to the report goes together with its material report, and the list of numbers is then
// emptied.
void TMDProduccion::EliminarSalidasParte(TKRMTable *Parte)
{
    const QStringList numeros = Parte->FieldByName(QStringLiteral("NumeroMovimientoSalida"))->AsString().split(kCRLF);
    const int orden = Parte->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger();
    bool habia = false;
    for (const QString &texto : numeros) {
        // The list ends in a line break, so "12, 15" is stored as two lines and splits into 12, 15
        // and an empty piece. Only values above zero are taken as movement numbers.
        const int numero = int(ConvertirTextoEnReal(texto.trimmed(), QString()));
        if (numero <= 0) continue;
        habia = true;
        // A movement removed before (by a reversal, say) counts as removed, even when its
        // number now belongs to another document's or another report's movement, whose
        // material report stays.
        if (!produccion::MovimientoPropio(numero, *Parte, {QStringLiteral("SOF"), QStringLiteral("EDE")})) continue;
        // The order is part of the condition as well as the movement number, so only material
        // reports of this order are deleted.
        almacen::Ejecutar(QStringLiteral("DELETE FROM PARTMAT WHERE NumeroMovimiento = ") + Literal(QString::number(numero))
                          + QStringLiteral(" AND NumeroOrden = ") + QString::number(orden));
        // The exception leaves before the list is emptied, so the report still names its
        // movements.
        if (!MDAlmacen->EliminarMovimiento(numero))
            throw EAbort(QStringLiteral("¡Error eliminando el movimiento de salida de materiales!"));
    }
    // A report whose list was already empty is not edited or posted needlessly; a list without any
    // usable number is still cleared.
    if (habia || !Parte->FieldByName(QStringLiteral("NumeroMovimientoSalida"))->AsString().isEmpty()) {
        Parte->Edit();
        Parte->FieldByName(QStringLiteral("NumeroMovimientoSalida"))->SetAsString(QString());
        Parte->Post();
    }
}

// Works out what the reported parts consumed and records it in two passes: components discounted
// automatically, then those whose DescuentoManual is SI. Within a pass the need of a component is
// reduced lot by lot, and what no lot covers becomes a last line.
void TMDProduccion::ConsumirMaterialesParte(TKRMTable *Parte, const TDataSet *Operacion, const QString &CodigoAlmacen)
{
    // Comes before the check on the operation, so old exits go even when there is nothing to
    // consume. It also comes before any lot stock is read, so the need is spread without the
    // report's old exits in the way.
    EliminarSalidasParte(Parte);
    if (!Operacion || Operacion->Eof()) return;

    const QString orden = consumo::Campo(*Operacion, "NumeroOrden");
    const QString secuencia = consumo::Campo(*Operacion, "NumeroSecuencia");
    const QString componente = consumo::Campo(*Operacion, "CodigoComponente");
    const QString operacion = consumo::Campo(*Operacion, "NumeroOperacion");
    const QStringList reservados = consumo::LotesReservados(consumo::Campo(*Operacion, "NumerosLoteReservados"));
    // Defective parts used up material too: 95 finished and 5 defective make 100, and a component
    // with Cantidad 2 then needs 200.
    const double piezas = consumo::Real(*Parte, "CantidadTerminada") + consumo::Real(*Parte, "CantidadDefectuosas");
    const bool mantenerStock = ParametroProduccion("MantenerStockEntradasComp") == QLatin1String("SI");
    const bool lotes = consumo::ParametroAlmacenSI("ControlNumeroLote");
    const bool versiones = consumo::ParametroAlmacenSI("ControlVersion");

    // Looks for a purchase order line bought for exactly this operation, with a Destino such as
    // "OF:120/30" for order 120, sequence 30. Both passes skip a component that has one. With
    // MantenerStockEntradasComp at SI the column is a constant 0, so the queries keep the same
    // shape and nothing is skipped.
    const QString columnaPedido =
        mantenerStock ? QStringLiteral(" ,0 AS NumeroPedidoCompra ")
                      : QStringLiteral(" ,COALESCE((SELECT TOP 1 LP.NumeroPedido           FROM LPEDIDOC LP           WHERE "
                                       "LP.CodigoArticulo = CO.CodigoComponente             AND LP.Destino = ")
                            + Literal(QStringLiteral("OF:") + orden + u'/' + secuencia) + QStringLiteral("),0) AS NumeroPedidoCompra ");
    // Shared by the queries of both passes, which must therefore name CORDEN as CO and add only
    // their DescuentoManual condition.
    const QString donde = QStringLiteral(" WHERE CO.NumeroOrden = ") + Literal(orden) + QStringLiteral("   AND CO.CodigoArticulo = ")
                          + Literal(componente) + QStringLiteral("   AND CO.NumeroOperacion = ") + Literal(operacion);

    // Lots of the order reserved for a component, while need remains.
    auto usarReservados = [&](const TDataSet &fila, const QString &version, double &necesidad, QStringList &lista) {
        const QString articulo = consumo::Campo(fila, "CodigoComponente");
        for (const QString &reservado : reservados) {
            // necesidad is taken by reference, so what remains here is what the next source of
            // lots has to cover.
            if (necesidad <= 0) break;
            // The list holds the reserved lots of all components of the operation; entries of
            // others are passed over.
            if (ObtenerElemento(0, reservado, QStringLiteral(";")) != articulo) continue;
            const QString lote = ObtenerElemento(1, reservado, QStringLiteral(";"));
            const double stock = MDAlmacen->StockLote(articulo, lote);
            if (stock <= 0) continue;
            // The lot gives all it has or just what is missing. With a need of 10 and lots holding
            // 4 and 9, the lines are 4 and 6, and the loop then stops.
            const double cantidad = stock >= necesidad ? necesidad : stock;
            lista << consumo::Linea(fila, cantidad, version, lote, MDAlmacen->FechaCaducidadLote(articulo, lote));
            necesidad -= cantidad;
        }
    };
    // The oldest lots with stock that the order does not reserve.
    auto usarAntiguos = [&](const TDataSet &fila, const QString &version, double &necesidad, QStringList &lista,
                            const QString &error) {
        const QString articulo = consumo::Campo(fila, "CodigoComponente");
        // MovLote is a dataset of the class, used again for each component, so it is closed before
        // its statement is replaced and again when the search ends.
        MovLote->Close();
        MovLote->SetSQLText(MDAlmacen->SentenciaSQLMovLote(articulo, CodigoAlmacen));
        // A failed search stops the posting with the text of the pass that asked, instead of being
        // taken for a component without lots.
        if (!TModuloDatos::EjecutarQuery(MovLote, QStringLiteral("Open,Silencio")) || !MovLote->Active()) throw EAbort(error);
        for (MovLote->First(); necesidad > 0 && !MovLote->Eof(); MovLote->Next()) {
            const double stock = consumo::Real(*MovLote, "StockLote");
            const QString lote = consumo::Campo(*MovLote, "NumeroLote");
            // Reserved lots of this component were already offered by usarReservados; taking them
            // here again would count their stock twice.
            if (stock <= 0 || reservados.contains(articulo + u';' + lote)) continue;
            const double cantidad = stock < necesidad ? stock : necesidad;
            lista << consumo::Linea(fila, cantidad, version, lote, MDAlmacen->FechaCaducidadLote(articulo, lote));
            necesidad -= cantidad;
        }
        MovLote->Close();
    };

    // Automatic pass.
    QStringList lista;
    {
        const auto filas = produccion::Consulta(QStringLiteral("SELECT CO.CodigoComponente, CO.Descripcion, CO.Cantidad, CO.Tipo, "
                                                               "CO.Precio ")
                                                + columnaPedido + QStringLiteral("FROM CORDEN CO ") + donde
                                                + QStringLiteral("   AND CO.DescuentoManual <> ") + Literal(QStringLiteral("SI")));
        for (; filas && !filas->Eof(); filas->Next()) {
            // Bought for this very operation, so it is not taken out of stock.
            if (!mantenerStock && consumo::Real(*filas, "NumeroPedidoCompra") != 0) continue;
            double necesidad = piezas * consumo::Real(*filas, "Cantidad");
            // Waste carries no lot: its whole need goes into one line, and no lot number is asked
            // for.
            const bool conLote = lotes && consumo::Campo(*filas, "Tipo") != consumo::kDesperdicio;
            if (conLote && !reservados.isEmpty() && necesidad > 0) usarReservados(*filas, QString(), necesidad, lista);
            if (conLote && necesidad > 0)
                usarAntiguos(*filas, QString(), necesidad, lista, QStringLiteral("Error filtrando los movimientos de lotes mas antiguos"));
            // What the lots did not cover: a need of 10 with 7 found leaves a line of 3. The test
            // is against zero, not above it, so a negative need skips the lot searches and is
            // still recorded in one line.
            if (necesidad != 0) {
                // Stays empty when no answer is given, and the line is then recorded without a
                // lot.
                QString lote;
                if (conLote)
                    PreguntaSegunSilencio(QStringLiteral("¡El movimiento de salida del componente ") + consumo::Campo(*filas, "CodigoComponente")
                                              + QStringLiteral(" no lleva número de lote!. Introduzca ahora el Número de Lote si lo "
                                                               "desea: "),
                                          lote);
                lista << consumo::Linea(*filas, necesidad, QString(), lote, 0);
            }
        }
    }
    // Recorded before the second pass starts, so the lot stocks read there are read after these
    // exits. The version in these lines is empty and is looked up by GrabarMaterialesParte.
    GrabarMaterialesParte(lista, Parte, *Operacion, CodigoAlmacen);
    // The list is used again; without this the automatic lines would be proposed and recorded a
    // second time.
    lista.clear();

    // Components consumed by hand.
    {
        const auto filas = produccion::Consulta(QStringLiteral("SELECT CO.NumeroOrden, CO.CodigoComponente, CO.Descripcion, "
                                                               "CO.Cantidad, CO.Tipo, CO.Precio ")
                                                + columnaPedido + QStringLiteral("FROM CORDEN CO ") + donde
                                                + QStringLiteral("   AND CO.DescuentoManual = ") + Literal(QStringLiteral("SI")));
        for (; filas && !filas->Eof(); filas->Next()) {
            const QString articulo = consumo::Campo(*filas, "CodigoComponente");
            // Resolved here, unlike in the automatic pass, so that the user sees the version in
            // the editor.
            const QString version = versiones ? VersionComponenteOF(orden.toInt(), articulo) : QString();
            if (!mantenerStock && consumo::Real(*filas, "NumeroPedidoCompra") != 0) continue;
            double necesidad = 0;
            if (consumo::Real(*filas, "Cantidad") != 0) {
                necesidad = piezas * consumo::Real(*filas, "Cantidad");
            } else {
                // A component without a quantity in the order has it asked for. The answer is per
                // part, so 0.5 for 100 parts makes 50; the initial "0" makes no line.
                QString respuesta = QStringLiteral("0");
                PreguntaSegunSilencio(QStringLiteral("Introduzca la cantidad para el componente ") + articulo
                                          + QStringLiteral(" de la OF/Secuencia ") + orden + u'/' + secuencia + u':',
                                      respuesta);
                necesidad = ConvertirTextoEnReal(respuesta, QString()) * piezas;
            }
            if (lotes && !reservados.isEmpty() && necesidad > 0) usarReservados(*filas, version, necesidad, lista);
            if (lotes && necesidad > 0)
                usarAntiguos(*filas, version, necesidad, lista, QStringLiteral("Error con los movimientos de los lotes mas antiguos"));
            // No lot is asked for here, since the line still goes through the editor, where the
            // lot column can be filled in.
            if (necesidad != 0) lista << consumo::Linea(*filas, necesidad, version, QString(), 0);
        }
    }
    // Lines of this pass are recorded only through the editor: with the parameter at NO there is
    // neither a question nor a movement for them.
    if (ParametroProduccion("SolicitarDtoMateriales") != QLatin1String("NO") && !lista.isEmpty()) {
        const bool teclado = consumo::TecladoEnPantalla();
        // The eight columns follow the field order of Linea. Version, lot and expiry stay in the
        // definition, with -1, even when their control is off; dropping one would shift the
        // positions read back from the answer.
        const QString parametros =
            QStringLiteral("Titulo=Material Utilizado Propuesto") + kCRLF + QStringLiteral("Formato=0,0,700,0;") + kCRLF
            + QStringLiteral("NumeroCampos=8") + kCRLF
            + (teclado ? QStringLiteral("Opciones=ActivarKeyPadEnPantalla") : QStringLiteral("Opciones=")) + kCRLF
            + QStringLiteral("DefinicionCampos=CodigoArticulo,ftString,30,,,,ARTICULO;Descripcion,ftString,40;Tipo,ftString,15;"
                             "Cantidad,ftFloat,0;Precio,ftFloat,0;")
            + (versiones ? QStringLiteral("Version,ftString,15;") : QStringLiteral("Version,ftString,-1;"))
            + (lotes ? QStringLiteral("NumeroLote,ftString,20;FechaCaducidad,ftDateTime,0;")
                     : QStringLiteral("NumeroLote,ftString,-1;FechaCaducidad,ftDateTime,-1;"));
        const auto &mantenimiento = HooksGenemodu().mantenimientoLista;
        // Without an editor the posting fails here rather than recording lines that nobody
        // confirmed.
        if (!mantenimiento) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
        // The answer replaces the proposal, so lines changed or removed in the editor count as the
        // user left them, and an empty answer records nothing.
        const QString respuesta = mantenimiento(parametros, lista.join(kCRLF));
        QStringList confirmada;
        for (const QString &l : respuesta.split(kCRLF))
            if (!l.isEmpty()) confirmada << l;
        GrabarMaterialesParte(confirmada, Parte, *Operacion, CodigoAlmacen);
    }
}

// For each line it inserts the stock movement, then the PARTMAT row that refers to it, then adds
// the movement number to the report. The order matters because the number is known only once the
// movement has been inserted. The first failure throws and leaves the remaining lines unprocessed.
void TMDProduccion::GrabarMaterialesParte(const QStringList &Lista, TKRMTable *Parte, const TDataSet &Operacion,
                                          const QString &CodigoAlmacen)
{
    const bool lotes = consumo::ParametroAlmacenSI("ControlNumeroLote");
    const bool versiones = consumo::ParametroAlmacenSI("ControlVersion");
    const int orden = int(consumo::Real(Operacion, "NumeroOrden"));
    const int secuencia = int(consumo::Real(Operacion, "NumeroSecuencia"));
    const QString componente = consumo::Campo(Operacion, "CodigoComponente");
    const QString operacion = QString::number(int(consumo::Real(Operacion, "NumeroOperacion")));
    const TDateTime fecha = Parte->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const TDateTime hora = Parte->FieldByName(QStringLiteral("Hora"))->AsDateTime();
    // The location depends on the process of the operation, so it is the same for all lines of the
    // call.
    const QString ubicacion = MDAlmacen->UbicacionEntradaProceso(consumo::Campo(Operacion, "CodigoProceso"));
    const QString versionOrden = VersionComponenteOF(orden, componente);

    for (const QString &linea : Lista) {
        // Positions 0 to 6 match Linea. The eighth field, the expiry date, is there for the editor
        // and is not read back.
        const QString articulo = ObtenerElemento(0, linea, QStringLiteral("|"));
        const QString descripcion = ObtenerElemento(1, linea, QStringLiteral("|"));
        const QString tipo = ObtenerElemento(2, linea, QStringLiteral("|"));
        const double cantidad = ConvertirTextoEnReal(ObtenerElemento(3, linea, QStringLiteral("|")), QString());
        const double precio = ConvertirTextoEnReal(ObtenerElemento(4, linea, QStringLiteral("|")), QString());
        QString version;
        if (versiones) {
            version = ObtenerElemento(5, linea, QStringLiteral("|"));
            // Covers the lines of the automatic pass, and those whose version was left blank in
            // the editor.
            if (version.isEmpty()) version = VersionComponenteOF(orden, articulo);
        }
        // With lot control off, a lot present in the line is ignored.
        const QString lote = lotes ? ObtenerElemento(6, linea, QStringLiteral("|")) : QString();
        // EliminarSalidasParte passes exactly these two types to its ownership check; a type added
        // here has to be added there, or its movements would not be recognised when the report is
        // posted again.
        const QString tipoMovimiento = tipo == consumo::kDesperdicio ? QStringLiteral("EDE") : QStringLiteral("SOF");

        MDAlmacen->ComprobacionAlertaStockArticulo(articulo, CodigoAlmacen, versionOrden, lote, ubicacion, cantidad);
        int numero = 0;
        QString mensaje;
        if (!MDAlmacen->InsertarMovimiento(articulo, fecha, hora, tipoMovimiento, 0, CodigoAlmacen, cantidad, 0, 0, orden, secuencia,
                                           lote, 0, version, QString(), ubicacion, numero, mensaje))
            throw EAbort(QStringLiteral("¡Error insertando movimiento!. Motivo: ") + mensaje);

        QString descripcionMaterial = descripcion;
        double precioMaterial = 0, importe = 0;
        // A line with an article code takes its description from ARTICULO and stores price and
        // amount as 0. A line without one keeps its own description and price: 3 units at 2.5 give
        // an amount of 7.5.
        if (!articulo.isEmpty()) {
            descripcionMaterial = almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + Literal(articulo));
        } else {
            precioMaterial = precio;
            importe = cantidad * precio;
        }
        // The line number is the highest in use plus one; another workstation may take it first.
        almacen::Respuesta r;
        // The highest line is read again on each try, so a number taken meanwhile is not tried
        // twice. Any failure is retried, not only a duplicate key, and only the last one is
        // reported.
        for (int intento = 0; intento < consumo::kIntentosLinea; ++intento) {
            // Lines are counted per order and produced component: with 1 to 4 in use the next is
            // 5. Inside this loop the name linea means that number and hides the proposal text of
            // the outer loop.
            const int linea = int(almacen::PrimerNumero(QStringLiteral("SELECT MAX(Linea) FROM PARTMAT   WHERE NumeroOrden = ")
                                                        + QString::number(orden) + QStringLiteral("    AND CodigoComponente = ")
                                                        + Literal(componente)))
                              + 1;
            // The description is cut to 40 characters, the same width the editor gives it. The
            // statement runs silently because a failed try may still be followed by a good one.
            r = almacen::Ejecutar(QStringLiteral("INSERT INTO PARTMAT (NumeroOrden, CodigoComponente, Linea, CodigoMaterial, "
                                                 "NumeroLote, Version, Descripcion, Fecha, Hora, Cantidad, Precio, Importe, "
                                                 "NumeroOperacion, NumeroMovimiento) VALUES (")
                                      + QString::number(orden) + u',' + Literal(componente) + u',' + QString::number(linea) + u','
                                      + Literal(articulo) + u',' + Literal(lote) + u',' + Literal(version) + u','
                                      + Literal(descripcionMaterial.left(40)) + u',' + almacen::LiteralFecha(fecha) + u','
                                      + almacen::LiteralFecha(hora) + u',' + almacen::LiteralNumero(cantidad) + u','
                                      + almacen::LiteralNumero(precioMaterial) + u',' + almacen::LiteralNumero(importe) + u','
                                      + operacion + u',' + QString::number(numero) + u')',
                                  QStringLiteral("Silenciosa"));
            if (!r.fallo) break;
        }
        // Reached with a failure only after the tenth try; the text is the one given for that last
        // attempt.
        if (r.fallo) throw EAbort(r.texto);

        // Posted line by line, not once at the end, so that the report already names the earlier
        // movements if a later line fails.
        Parte->Edit();
        TField *salidas = Parte->FieldByName(QStringLiteral("NumeroMovimientoSalida"));
        salidas->SetAsString(salidas->AsString() + QString::number(numero) + kCRLF);
        Parte->Post();
    }
}

// Keeps one row per lot, that of its last movement, and only while stock remains. If the movements
// of a lot left 10, 6 and then 4, just the row with 4 passes, and the lot counts with its present
// stock.
void TMDProduccion::MovLoteFilterRecord(TDataSet *DataSet, bool &Accept)
{
    try {
        // Accept is assigned only once the whole expression has been evaluated, so an exception
        // thrown while reading a field leaves the value it came in with.
        Accept = MDAlmacen->EsUltimoMovimientoLote(consumo::Campo(*DataSet, "CodigoArticulo"), QString(), consumo::Campo(*DataSet, "NumeroLote"),
                                                   int(consumo::Real(*DataSet, "Numero")))
                 && consumo::Real(*DataSet, "StockLote") > 0;
    } catch (const std::exception &) {
        // A field that cannot be read leaves the decision as it was.
    }
}
