// TfCCOMRECE: receiving purchase-order lines: the user picks the pending lines and quantities
// in TfCCOMIPED; each pass writes a new receipt (or adds to the one shown) with one line per
// picked order line, the states chosen for the order lines and the orders' states, all in one
// unit of work. Choosing by article and quantity repeats the pass on the receipt shown.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "purchasing/Ccomiped.h"
#include "warehouse/Almamodu.h"

#include <memory>

namespace {

// Mode that makes the import a single pass. The button's handler starts from it and repeats passes
// only while the dialog leaves another value in ModalidadPorDefectoImportacionPedidos, so this
// text must match what the dialog puts there for that choice.
const QString kProveedor = QStringLiteral("Proveedor");

// The order line's text fields the receipt line takes as they are.
const char *const kCamposCopiados[] = {"CodigoArticulo", "Version", "Descripcion", "DescripcionAmpliada"};

} // namespace

// Runs one or more passes of ImportarPasadaPedidos. The chosen mode lives in a member so that it
// carries from one pass to the next, and it is emptied on each way out once the passes have begun,
// so the next click starts from kProveedor again.
void TfCCOMRECE::pbImportar2_PedidoClick(QObject *)
{
    if (TModuloDatos::TieneFiltros(Table1)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!"));
        return;
    }
    if (ModalidadPorDefectoImportacionPedidos.isEmpty()) ModalidadPorDefectoImportacionPedidos = kProveedor;
    QString respuesta;
    // Just the answer SI creates a receipt; anything else adds the lines to the receipt shown in
    // Table1.
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea crear un nuevo registro de entrada?"), QStringLiteral("NO"), respuesta);
    bool nuevo = respuesta == QLatin1String("SI");
    if (nuevo) ModalidadPorDefectoImportacionPedidos = kProveedor;
    // Only the first pass can create the receipt. If the user answers SI and then picks another
    // mode in the dialog, pass one runs with Nuevo true and the later ones with false, adding to
    // the receipt shown. A pass that returns false ends the repetition.
    try {
        while (ImportarPasadaPedidos(nuevo) && ModalidadPorDefectoImportacionPedidos != kProveedor) nuevo = false;
    } catch (...) {
        ModalidadPorDefectoImportacionPedidos.clear();
        throw;
    }
    ModalidadPorDefectoImportacionPedidos.clear();
}

// One pass: questions first, then the unit of work, then cerrar. Every return before the zoom is
// changed leaves nothing to undo; from there on the way out goes through cerrar, which restores
// the screen and EsImportacionPedidos. True means that the pass reached its end, not that its unit
// was committed; false stops the caller's loop.
bool TfCCOMRECE::ImportarPasadaPedidos(bool Nuevo)
{
    // These modules are checked before any question is asked or flag set, so a missing one raises
    // its error with no unit of work open and no row half filled.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos"));
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.AsignaEstadoPedido"));
    TMDAlmacen &almacen = recepcion::Almacen();

    // 4. A new receipt takes the next number now.
    const int registroNuevo = Nuevo ? recepcion::Valor(QStringLiteral("SELECT MAX(NumeroRegistro) FROM ENTRADA")).trimmed().toInt() + 1 : 0;

    // 5. The entry warehouse of every line.
    QString almacenEntrada;
    // Without warehouse control almacenEntrada stays empty, and the lines are written with an
    // empty entry warehouse. With it, the parameter is just the proposed answer, and a code not
    // found in NALMACEN ends the pass before the dialog opens.
    if (recepcion::ParametroAlmacen("ControlAlmacenes") == QLatin1String("SI")) {
        almacenEntrada = recepcion::ParametroAlmacen("AlmacenEntrada");
        PreguntaSegunSilencio(QStringLiteral("Introduzca el Almacén de Entrada por Defecto:"), almacenEntrada);
        if (recepcion::Valor(QStringLiteral("SELECT COUNT(*) FROM NALMACEN WHERE Codigo = ") + Entrecomillar(almacenEntrada)).trimmed()
            .toInt() == 0) {
            MensajeSegunSilencio(QStringLiteral("¡ No Existe el Almacén !"));
            return false;
        }
    }

    // 6, 7. The lines to receive.
    auto dialogo = std::make_unique<TfCCOMIPED>(this);
    // Members carry values between this form and the dialog: supplier and mode are set before
    // ImportacionPedidos runs, and the mode is read back straight after it, because the user's
    // choice there decides whether the caller makes another pass.
    CodigoProveedorImportacionPedidos = EnteroCampo(Table1, QStringLiteral("CodigoProveedor"));
    ModalidadImportacionPedidos = ModalidadPorDefectoImportacionPedidos;
    dialogo->ImportacionPedidos();
    ModalidadPorDefectoImportacionPedidos = ModalidadImportacionPedidos;
    // The picked rows belong to the dialog, so dialogo has to live until the last loop over
    // seleccion is done.
    TKRMTable *seleccion = dialogo->LTemporal;
    // Picking nothing is how a repeated import ends: false stops the caller's loop with no unit of
    // work opened.
    if (TModuloDatos::EsTablaVacia(seleccion)) return false;
    seleccion->First();
    // Reads the order number at the cursor's present row, so its result changes with each First
    // and Next. Outside the loops it means the first picked order, which is why First comes before
    // each such use.
    const auto pedidoActual = [seleccion] { return seleccion->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(); };

    // 8-10. The delivery note, date and time.
    QString albaran;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Número de Albarán de Entrada"), albaran);
    // Date and time are proposed as today and now, and kept as text until the header takes them.
    // An answer that fails its validation ends the pass with nothing written.
    QString fecha = DateToStr(Date());
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Fecha de Recepción:"), fecha);
    if (!ValidarFecha(fecha, QStringLiteral("Fecha de Recepción"))) return false;
    QString hora = TimeToStr(Time());
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Hora de Recepción:"), hora);
    if (!ValidarHora(hora, QStringLiteral("Hora de Recepción"))) return false;

    // 11. Lines added to the receipt shown are of its supplier.
    if (!Nuevo
        && recepcion::Valor(QStringLiteral("SELECT CodigoProveedor FROM PEDIDOC WHERE NumeroPedido = ") + QString::number(pedidoActual()))
                   .trimmed()
            != TextoCampo(Table1, QStringLiteral("CodigoProveedor"))) {
        MensajeSegunSilencio(QStringLiteral("¡El Código de Proveedor debe ser igual al del registro existente!"));
        return false;
    }

    // 12, 13. The footer (totals and stocks) stays hidden while the lines are written.
    const bool zoomAntes = pbGrid_Zoom->isChecked();
    // The earlier zoom state is kept in zoomAntes and put back by cerrar; CambiarZoom follows the
    // button's change in both places.
    pbGrid_Zoom->setChecked(true);
    CambiarZoom();
    // Must be set before the first Post and stay set until the unit of work has ended. With it,
    // Table2BeforePost opens no unit for the line, and Table2AfterPost neither ends one nor
    // refreshes the totals nor updates the purchase order's situation; this method does that work
    // once for the whole pass.
    EsImportacionPedidos = true;
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Importación de Pedidos de Compra"),
                                  QStringLiteral("Importando..."), QString());
    seleccion->First();

    // Single way out once the screen has changed. ErrorEnTransaccion decides between giving up the
    // whole unit, header, lines and states together, and committing it. Table1 is read again only
    // after that, so the screen shows what the database really kept.
    const auto cerrar = [&] {
        TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        if (ErrorEnTransaccion) {
            MensajeSegunSilencio(recepcion::kTransaccionIncompleta);
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        } else {
            fGENEINIC->FinalizarTransaccion();
            TransaccionEnCurso = false;
        }
        EsImportacionPedidos = false;
        TModuloDatos::RefrescarTabla(Table1);
        pbGrid_Zoom->setChecked(zoomAntes);
        CambiarZoom();
    };

    // 14. A unit of work already open or failed is ended without importing.
    if (TransaccionEnCurso || ErrorEnTransaccion) {
        // The progress message, the zoom and EsImportacionPedidos are already set at this point,
        // so leaving needs cerrar and not a bare return.
        cerrar();
        return false;
    }
    try {
        fGENEINIC->IniciarTransaccion();

        // 15. The receipt's header from the first order.
        bool importar = true;
        // When adding to an existing receipt this block is skipped, and the lines go under the row
        // Table1 stands on.
        if (Nuevo) {
            TKRMQuery pedido(nullptr);
            pedido.SetSQLText(QStringLiteral("SELECT NumeroPedido, CodigoProveedor, CodigoFPago, CodigoMoneda, Cambio     , "
                                             "CodigoTransporte, CodigoDireccionRecepcion, DtoPPago, RgoFinanciacion     , "
                                             "DtoComercial, DtoEspecial, ImporteAnticipo, TipoPortes     , DestinoContable, "
                                             "DestinoContable2 FROM PEDIDOC WHERE NumeroPedido = ")
                              + QString::number(pedidoActual()));
            // A query that fails to open and one that finds no row are treated alike: no header is
            // appended, and importar turns false.
            if (TModuloDatos::EjecutarQuery(&pedido, QStringLiteral("Open,Silencio")) && !pedido.Eof()) {
                TModuloDatos::MensajeProgreso(QString(), QString(), QStringLiteral("Importando Pedido ") + QString::number(pedidoActual()),
                                              QString());
                Table1->Append();
                Table1->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(registroNuevo);
                Table1->FieldByName(QStringLiteral("Fecha"))->SetAsString(fecha);
                Table1->FieldByName(QStringLiteral("Hora"))->SetAsString(hora);
                Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsString(albaran);
                for (const char *c : {"CodigoProveedor", "CodigoFPago", "CodigoMoneda", "Cambio", "CodigoTransporte",
                                      "CodigoDireccionRecepcion", "DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial",
                                      "ImporteAnticipo", "TipoPortes", "DestinoContable", "DestinoContable2"}) {
                    const QString campo = QString::fromLatin1(c);
                    TField *origen = pedido.FieldByName(campo);
                    // A NULL in the order stays NULL in the receipt, instead of turning into a
                    // zero or an empty text.
                    if (origen->IsNull()) Table1->FieldByName(campo)->Clear();
                    else Table1->FieldByName(campo)->SetAsVariant(origen->AsVariant());
                }
                // The carriage percentages are looked up by supplier and not copied from the
                // order, so this has to follow the loop that fills CodigoProveedor.
                const int proveedor = EnteroCampo(Table1, QStringLiteral("CodigoProveedor"));
                Table1->FieldByName(QStringLiteral("PorcentajeIVAPortes"))->SetAsFloat(MDCompras->PorcentajeIVAPortes(proveedor));
                Table1->FieldByName(QStringLiteral("PorcentajeRgoPortes"))->SetAsFloat(MDCompras->PorcentajeRgoPortes(proveedor));
                GrabarDatos(Table1);
                // A header still in edit after GrabarDatos was not written. It is cancelled and
                // the unit marked as failed, so that no line is posted under a receipt that does
                // not exist.
                if (EnEdicion(Table1)) {
                    Table1->Cancel();
                    recepcion::MarcarUnidadFallida();
                }
            } else {
                // The order vanished after it was picked: there is no receipt to take its lines.
                MensajeSegunSilencio(QStringLiteral("¡ No existe el Pedido ") + QString::number(pedidoActual()) + QStringLiteral(" !"));
                // Skips both the lines and the order states; cerrar still runs and ends the unit,
                // in which nothing was written.
                importar = false;
            }
        }

        // 16. One receipt line per picked order line.
        const int moneda = EnteroCampo(Table1, QStringLiteral("CodigoMoneda"));
        const int proveedor = EnteroCampo(Table1, QStringLiteral("CodigoProveedor"));
        const bool avisosHomologacion = recepcion::ParametroCompras("AlertaAvisosHomologacion") == QLatin1String("SI");
        // The loop stops at the first failure, since the unit will be given up whole and further
        // lines would be lost with it.
        for (seleccion->First(); importar && !ErrorEnTransaccion && !seleccion->Eof(); seleccion->Next()) {
            const int numero = pedidoActual();
            const int lineaPedido = seleccion->FieldByName(QStringLiteral("Linea"))->AsInteger();
            TKRMQuery origen(nullptr);
            origen.SetSQLText(QStringLiteral("SELECT * FROM LPEDIDOC WHERE NumeroPedido = ") + QString::number(numero)
                              + QStringLiteral("   AND Linea = ") + QString::number(lineaPedido));
            // An order line that can no longer be read is passed over without a message, and the
            // remaining picked lines go on.
            if (!TModuloDatos::EjecutarQuery(&origen, QStringLiteral("Open,Silencio")) || origen.Eof()) continue;
            TModuloDatos::MensajeProgreso(QString(), QString(),
                                          QStringLiteral("Importando Pedido ") + QString::number(numero) + QStringLiteral(" Linea ")
                                              + QString::number(lineaPedido),
                                          QString());
            // Both helpers refer to this turn's query, so they are valid only inside the loop
            // body.
            const auto texto = [&origen](const char *c) { return origen.FieldByName(QString::fromLatin1(c))->AsString(); };
            const auto numeroDe = [&origen](const char *c) { return origen.FieldByName(QString::fromLatin1(c))->AsFloat(); };
            try {
                Table2->Append();
                // The fields as the appended line has them: an append may bind the lines' fields anew.
                TField *campoPedido = Table2->FieldByName(QStringLiteral("NumeroPedido"));
                TField *campoLineaPedido = Table2->FieldByName(QStringLiteral("LineaPedido"));
                const auto poner = [this](const char *c, const QString &v) { Table2->FieldByName(QString::fromLatin1(c))->SetAsString(v); };
                const auto ponerNumero = [this](const char *c, double v) { Table2->FieldByName(QString::fromLatin1(c))->SetAsFloat(v); };
                poner("CodigoAlmacenEntrada", almacenEntrada);
                for (const char *c : kCamposCopiados) poner(c, texto(c));
                const QString articulo = texto("CodigoArticulo");
                poner("Ubicacion", almacen.UbicacionEntradaAlmacen(almacenEntrada));
                Table2->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(proveedor);
                // The quantity comes from the selection, not from the order line, so part of a
                // line can be received: with 100 ordered and 40 picked, the receipt line gets 40.
                const double cantidad = seleccion->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
                ponerNumero("Cantidad", cantidad);
                // For such articles InsertarMovimientoLinea takes Cantidad2 as the movement's
                // quantity and divides the amount by it. With 10 converted to 60 and an amount of
                // 120 after exchange, the stock movement is 60 units at 2 each; without this step
                // it would not get the converted quantity.
                if (almacen.TieneUnidadAlternativa(articulo, QStringLiteral("Compra")))
                    ponerNumero("Cantidad2", almacen.ConvertirCantidad(cantidad, articulo, QStringLiteral("CompraAMedida")));
                for (const char *c : {"Precio", "Dto1", "Dto2", "Dto3", "PorcentajeIVA", "PorcentajeRgo"}) ponerNumero(c, numeroDe(c));
                // The amount is worked out again from the picked quantity, as the order line's own
                // amount answers the quantity ordered.
                ponerNumero("Importe", almacen.CalculaImporteLinea(cantidad, numeroDe("Precio"), numeroDe("Dto1"), numeroDe("Dto2"),
                                                                   numeroDe("Dto3"), moneda));
                const QString destino = texto("Destino");
                // Where the text contains "PP:", only the second comma-separated piece is kept:
                // "PP:12,OF:345" gives "OF:345", and "PP:12" alone gives an empty destination. The
                // result matters at the post, where EnlazarProduccionLinea chooses the production
                // link from it.
                poner("Destino", destino.contains(QLatin1String("PP:")) ? destino.split(u',').value(1) : destino);
                const QString lote = seleccion->FieldByName(QStringLiteral("NumeroLote"))->AsString();
                // The expiry is taken over only together with a lot typed in the selection, and a
                // NULL one clears the field. Without a lot, one is assigned and no expiry is set
                // here.
                if (!lote.isEmpty()) {
                    poner("NumeroLote", lote);
                    TField *caducidad = seleccion->FieldByName(QStringLiteral("FechaCaducidad"));
                    if (caducidad->IsNull()) Table2->FieldByName(QStringLiteral("FechaCaducidad"))->Clear();
                    else Table2->FieldByName(QStringLiteral("FechaCaducidad"))->SetAsVariant(caducidad->AsVariant());
                } else {
                    // The lot is built from the receipt and line numbers. Nothing in this loop
                    // sets Linea, so the append must already have given it; this call cannot move
                    // before Append.
                    poner("NumeroLote", almacen.AsignaNumeroLoteAutomatico(QStringLiteral("EC"), EnteroCampo(Table1, QStringLiteral("NumeroRegistro")),
                                                                           EnteroCampo(Table2, QStringLiteral("Linea"))));
                }
                poner("DestinoContable", texto("DestinoContable"));
                poner("DestinoContable2", texto("DestinoContable2"));
                // The link to the order line is read-only in the grid's dataset. Each field's own
                // setting is kept, lifted for the two assignments and put back, so it ends as it
                // was.
                const bool soloLectura = campoPedido->ReadOnly(), soloLecturaLinea = campoLineaPedido->ReadOnly();
                campoPedido->SetReadOnly(false);
                campoLineaPedido->SetReadOnly(false);
                campoPedido->SetAsInteger(numero);
                campoLineaPedido->SetAsInteger(lineaPedido);
                campoPedido->SetReadOnly(soloLectura);
                campoLineaPedido->SetReadOnly(soloLecturaLinea);

                if (!articulo.isEmpty()) {
                    const QString aviso =
                        recepcion::Valor(QStringLiteral("SELECT TextoAviso FROM ARTICULO WHERE Codigo= ") + Entrecomillar(articulo));
                    // A single space counts as no notice. The notice is shown before the post and
                    // does not stop the line.
                    if (!aviso.isEmpty() && aviso != QLatin1String(" "))
                        ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Recepción:"),
                                                  aviso + QStringLiteral("\r\n\r\nArtículo: ") + articulo + QStringLiteral(" - ")
                                                      + texto("Descripcion"));
                }
                // The plain tests come first, so the two queries run only for articles that need
                // them. The warning appears when the article is marked Homologable and HOMOARTI
                // has no row for this supplier and article; the line is posted all the same.
                if (avisosHomologacion && !articulo.isEmpty() && EsArticuloSinPrefijo(articulo)
                    && recepcion::Valor(QStringLiteral("SELECT Homologable FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo)).trimmed()
                        == QLatin1String("SI")
                    && recepcion::Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOARTI WHERE CodigoProveedor = ") + QString::number(proveedor)
                                        + QStringLiteral(" AND CodigoArticulo = ") + Entrecomillar(articulo))
                               .trimmed()
                               .toInt()
                        == 0)
                    MensajeSegunSilencio(QStringLiteral("¡Artículo No Homologado!"));
                // Runs Table2BeforePost and Table2AfterPost, which validate the line, write its
                // stock movement and try its production links inside this pass's unit of work.
                Table2->Post();
            } catch (const std::exception &) {
                // A failure while filling or posting leaves the row in edit, and it must be
                // cancelled before the tables can be read again. Marking the unit as failed makes
                // the loop's condition end it after the continue.
                if (EnEdicion(Table2)) Table2->Cancel();
                MensajeSegunSilencio(QStringLiteral("¡ El registro ya existe !"));
                if (TransaccionEnCurso) recepcion::MarcarUnidadFallida();
                continue;
            }
            // A post that returns normally can still have failed the unit: Table2AfterPost marks
            // it, without throwing, when the eco-tax lines or the accounting entry fail. The order
            // line's state is written only if that did not happen.
            if (!ErrorEnTransaccion) {
                bool fallida = false;
                TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LPEDIDOC SET Estado = ")
                                                       + Entrecomillar(seleccion->FieldByName(QStringLiteral("Estado"))->AsString())
                                                       + QStringLiteral(" WHERE NumeroPedido = ") + QString::number(numero)
                                                       + QStringLiteral(" AND Linea = ") + QString::number(lineaPedido),
                                                   QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
                if (fallida) {
                    MensajeSegunSilencio(QStringLiteral("¡ El estado del pedido no ha sido actualizado !"));
                    if (TransaccionEnCurso) recepcion::MarcarUnidadFallida();
                }
            }
        }

        // 17. The state of every order touched.
        if (importar && !ErrorEnTransaccion) {
            // Runs after all the picked lines have their new Estado. Only consecutive repeats are
            // skipped: rows of orders 5, 5, 8 give one call for 5 and one for 8, while 5, 8, 5
            // would call twice for 5. The initial -1 makes the first row count as a change.
            int anterior = -1;
            for (seleccion->First(); !seleccion->Eof(); seleccion->Next())
                if (pedidoActual() != anterior) {
                    anterior = pedidoActual();
                    MDCompras->AsignaEstadoPedido(anterior);
                }
        }
    } catch (const std::exception &) {
        // The line is cancelled before its header, and both before cerrar reads Table1 again, so
        // no half-filled row is left in edit.
        for (TDataSet *t : {static_cast<TDataSet *>(Table2), static_cast<TDataSet *>(Table1)})
            if (EnEdicion(t)) t->Cancel();
        if (TransaccionEnCurso) recepcion::MarcarUnidadFallida();
    }
    // Reached after success and after a caught error alike; the failure mark set above decides
    // which ending the unit gets.
    cerrar();
    return true;
}
