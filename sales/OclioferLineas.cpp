// TfOCLIOFER: the lines of an offer: new lines and their numbers, the line checks, posting and
// what follows it, deleting a line with its route rows, inserting a line at a position with the
// route rows of the lines it moves, the grid's commands, and deleting a whole offer.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicColorAdaptado.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "offers/ReglasLineas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Oclimodu.h"
#include "sales/RejillaLineasVenta.h"
#include "sales/VentasImpuestoEcologico.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QHash>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {

// The five tables of an auxiliary route, all keyed by the line's document.
const char *const kTablasRuta[] = {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"};

const QString kTransaccion = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// A route-row deletion refused inside the deletion of a whole offer.
class ErrorRutaLinea : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace

QString TfOCLIOFER::DocumentoLinea() const
{
    return TextoCampo(Table2, QStringLiteral("NumeroOferta")) + u'/' + TextoCampo(Table2, QStringLiteral("Linea"));
}

// ---- New lines --------------------------------------------------------------------------------------

void TfOCLIOFER::Table2BeforeInsert()
{
    TFormularioDocumento::Table2BeforeInsert();
    DBGrid1->SetSelectedIndex(0);
}

void TfOCLIOFER::Table2NewRecord()
{
    Table2->FieldByName(QStringLiteral("NumeroOferta"))->SetValue(Table1->FieldByName(QStringLiteral("NumeroOferta"))->Value());
    // Duplication comes first, and only when the add button carries this caption and a source
    // position is held. The assignments that follow then replace whatever it left in those fields,
    // so a copy still gets its own line number and starting state.
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table2, PosicionRegistroDuplicacion);
    // Users' lines run from 1 to 8999; the generated eco-tax lines above are left alone.
    if (ModuloDatos) Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ModuloDatos->ContadorLinea(Table2, 1, 1, 8999));
    // Set after any duplication, so a line copied from one that was "Aceptada" or "Denegada" still
    // starts as "Ofertada".
    Table2->FieldByName(QStringLiteral("TipoPrecio"))->SetAsString(TipoPrecioPorDefecto());
    Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Ofertada"));
    for (const char *c : {"CodigoCliente", "FechaOferta", "FechaSolicitud"})
        Table2->FieldByName(QString::fromLatin1(c))->SetValue(Table1->FieldByName(QString::fromLatin1(c))->Value());
    MostrarStocksLinea();
}

void TfOCLIOFER::Table2BeforeEdit()
{
    // Taken before the first change: Table2BeforePost compares the fields with these old values to
    // find out whether margin, article or price changed. Without ModuloDatos both are null, and
    // Table2BeforePost then skips those comparisons.
    ClaveAnterior2 = ModuloDatos ? ModuloDatos->GetPosicion(Table2) : Variant::null();
    DatosAnteriores2 = ModuloDatos ? ModuloDatos->GuardaValoresAnterioresRegistro(Table2) : Variant::null();
}

// ---- Checks -----------------------------------------------------------------------------------------

bool TfOCLIOFER::ValidacionLineaOK(QObject *Sender)
{
    // A Sender asks for the check of the column selected in the grid, and a null Sender for that
    // of the whole line. Outside an edit or insertion there is nothing to check and the answer is
    // true.
    if (!EnEdicion(Table2)) return true;
    const TField *seleccionado = Sender ? DBGrid1->SelectedField() : nullptr;
    const QString columna = seleccionado ? seleccionado->FieldName() : QString();
    // With "Cantidad" selected and a Sender given, paso("Cantidad") holds and
    // paso("CodigoArticulo") does not; with no Sender both hold. A Sender with no selected field
    // leaves columna empty, so none of the checks guarded by paso runs.
    const auto paso = [&](const char *campo) { return !Sender || columna == QLatin1String(campo); };
    // The assignments below would otherwise set off Table2CalcFields, with its queries, while the
    // line is half checked. The earlier value is put back on the normal way out and in the catch
    // block.
    const bool calculados = Table2->AutoCalcFields();
    Table2->SetAutoCalcFields(false);
    bool valida = true;
    try {
        Table2->FieldByName(QStringLiteral("FKeyNombreTabla"))->SetAsString(TextoCampo(Table1, QStringLiteral("FKeyNombreTabla")));
        Table2->FieldByName(QStringLiteral("FKeyClaveRegistro"))->SetAsString(TextoCampo(Table1, QStringLiteral("FKeyClaveRegistro")));
        TField *articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"));
        if (paso("CodigoArticulo") && !articulo->AsString().trimmed().isEmpty()) {
            if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ExisteCodigoClienteArticulo"));
            const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
            QString resuelto;
            // The code typed may come back as a different one in resuelto. The field is written
            // only when the two differ, and the queries that follow use the resolved code.
            if (MDAlmacen->ExisteCodigoClienteArticulo(cliente, articulo->AsString().trimmed(), resuelto)) {
                if (resuelto != articulo->AsString()) articulo->SetAsString(resuelto);
                // The article's own version is filled in only while the user is on the grid and
                // has changed the article. The check of the whole line before posting passes no
                // Sender, so it leaves a version chosen by hand as it is.
                if (Sender && CamposModificados.contains(QStringLiteral("CodigoArticulo")) && ControlVersiones())
                    Table2->FieldByName(QStringLiteral("Version"))
                        ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ") + almacen::Literal(resuelto)));
                // The memo's line breaks come back as "·" because of the option passed here, and
                // are turned into real ones before the notice is shown. The notice informs only
                // and does not make the line invalid.
                QString aviso = almacen::Ejecutar(QStringLiteral("SELECT TextoAviso FROM ARTICULO  WHERE Codigo = ") + almacen::Literal(resuelto),
                                                  QStringLiteral("Silenciosa,DelimitadorCRLFMemo=·"))
                                    .texto;
                aviso.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
                if (!aviso.trimmed().isEmpty() && ModuloDatos) ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Oferta:"), aviso);
            } else if (MDAlmacen->AltaArticulo(articulo->AsString().trimmed())) {
                // Reached when the code was not found but AltaArticulo accepted it, so description
                // and VAT rate are now taken for that article. A refusal there leads to the last
                // branch, which makes the line invalid.
                const QString codigo = articulo->AsString().trimmed();
                // A description holding "[Ref:" is kept as it is; the same mark decides further
                // down whether a denied line has its amounts set to zero.
                if (!TextoCampo(Table2, QStringLiteral("Descripcion")).contains(QLatin1String("[Ref:")))
                    Table2->FieldByName(QStringLiteral("Descripcion"))
                        ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                                           + almacen::Literal(codigo)));
                Table2->FieldByName(QStringLiteral("PorcentajeIVA"))
                    ->SetAsFloat(MDAlmacen->PorcentajeIVAVenta(EnteroCampo(Table1, QStringLiteral("CodigoCliente")), codigo, QString()));
            } else {
                valida = false;
            }
        }
        // Uses the field as the block above left it, so stocks and versions are those of the
        // resolved code. The versions are loaded again only when the article is not the one they
        // were last loaded for.
        if (valida && paso("CodigoArticulo") && !articulo->AsString().trimmed().isEmpty()) {
            MostrarStocksLinea();
            if (articulo->AsString() != m_articuloVersiones) CargarVersionesArticulo();
        }
        const double cantidad = Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        if (valida && paso("Cantidad") && cantidad != 0) {
            // A quantity below the minimum warns but does not refuse the line: with a minimum of
            // 10, a quantity of 4 shows the message and stays valid. A minimum of 0 means there is
            // none, and a quantity of 0 is not compared.
            const double minima = almacen::PrimerNumero(QStringLiteral("SELECT CantidadMinimaEnvio FROM ARTICULO   WHERE Codigo = ")
                                                        + almacen::Literal(articulo->AsString()));
            if (minima != 0 && cantidad < minima)
                MensajeSegunSilencio(QStringLiteral("La Cantidad introducida es inferior a la Cantidad Mínima de Envio del Artículo ")
                                     + articulo->AsString());
        }
        // Only a line priced from its route keeps a margin table.
        TField *margen = Table2->FieldByName(QStringLiteral("CodigoMargen"));
        // Not tied to the selected column: changing TipoPrecio away from "Costo" drops the margin
        // whichever column is being checked. The code is read after this, so a margin just cleared
        // is not looked up.
        if (TextoCampo(Table2, QStringLiteral("TipoPrecio")) != QLatin1String("Costo") && !margen->AsString().isEmpty()) margen->Clear();
        const QString codigoMargen = margen->AsString().trimmed();
        // Both an empty code and "0" count as no margin and pass without a query.
        if (valida && paso("CodigoMargen") && !codigoMargen.isEmpty() && codigoMargen != QLatin1String("0")
            && almacen::PrimerValor(QStringLiteral("SELECT CodigoMargen FROM MARGEN WHERE CodigoMargen = ") + almacen::Literal(codigoMargen))
                   .isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("No existe el Margen"));
            valida = false;
        }
        // A denied line whose description holds "[Ref:" has cost, price and quantity set to 0;
        // CalculoLineaOferta then works from those zeros.
        if (valida && paso("Estado") && TextoCampo(Table2, QStringLiteral("Estado")) == QLatin1String("Denegada")
            && TextoCampo(Table2, QStringLiteral("Descripcion")).contains(QLatin1String("[Ref:"))) {
            for (const char *c : {"PrecioCosto", "Precio", "Cantidad"}) Table2->FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
        }
        if (valida && seleccionado) valida = ValidacionColumnaPickList(DBGrid1, columna);
        // The whole line: every column with a pick list holds one of its items.
        if (valida && !Sender) valida = ValidacionPickListsFila(DBGrid1, QString(), false);
    } catch (...) {
        // The calls above can raise, for example ENoDisponible when MDAlmacen is missing; without
        // this the table would be left with its calculated fields switched off.
        Table2->SetAutoCalcFields(calculados);
        throw;
    }
    Table2->SetAutoCalcFields(calculados);
    // The amounts are worked out only for a line that passed, and after automatic calculation has
    // been given back its earlier setting.
    if (valida) CalculoLineaOferta();
    return valida;
}

// ---- Posting -----------------------------------------------------------------------------------------

void TfOCLIOFER::Table2BeforePost()
{
    // When the header's change is what posts the lines, neither the checks nor the follow-up on
    // margin, article and price apply. Table2AfterPost tests the same reason and stops early too.
    if (MotivoGrabacion == QLatin1String("ModificacionCabecera")) return;
    // Abort stops the post without a message of its own, so the line stays in edit. The null
    // Sender asks for the check of every column, where leaving a cell checked just one.
    if (!ValidacionLineaOK(nullptr)) Abort();
    // What follows compares with the values kept by Table2BeforeEdit, so it concerns an edited
    // line and not a new one.
    if (Table2->State() != TDataSetState::dsEdit || !ModuloDatos) return;
    const QString documento = almacen::Literal(DocumentoLinea());
    // The question is asked only when there is something to lose: MAX gives back a row even when
    // nothing matches, so it is the emptiness of its text that tells there are no margin rows.
    if (ModuloDatos->HaCambiadoValorCampo(Table2, QStringLiteral("CodigoMargen"), DatosAnteriores2)
        && !almacen::PrimerValor(QStringLiteral("SELECT MAX(NumeroDocumento) FROM MARGNAUX  WHERE NumeroDocumento = ") + documento)
                .trimmed()
                .isEmpty()) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("Al modificar el margen se eliminarán las líneas de márgenes de la ruta auxiliar. "
                                                 "¿Desea continuar?"),
                                  QStringLiteral("NO"), respuesta);
        // Only an exact "SI" goes on. Any other answer aborts the post before the margin rows are
        // touched.
        if (respuesta != QLatin1String("SI")) Abort();
        almacen::Ejecutar(QStringLiteral("DELETE FROM MARGNAUX  WHERE NumeroDocumento = ") + documento);
    }
    // SituarRutaLinea finds the route by document and article together, so rows still carrying the
    // old article would drop out of its range. The four tables are moved to the new code and
    // Table11 is then read again.
    if (ModuloDatos->HaCambiadoValorCampo(Table2, QStringLiteral("CodigoArticulo"), DatosAnteriores2) && Table11->Active()
        && !TModuloDatos::EsTablaVacia(Table11)) {
        for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX"})
            almacen::Ejecutar(QStringLiteral("UPDATE ") + QString::fromLatin1(t) + QStringLiteral(" SET CodigoArticulo = ")
                              + almacen::Literal(TextoCampo(Table2, QStringLiteral("CodigoArticulo")))
                              + QStringLiteral(" WHERE NumeroDocumento = ") + documento);
        TModuloDatos::RefrescarTabla(Table11);
    }
    // The order lines made from this line wait for its new price.
    ListaPedidosPropagarPrecio.clear();
    // Emptied just before, so an edit that leaves the price alone does not reuse the orders of an
    // earlier one. The rows are gathered here, while the old price is still known, for the
    // propagation that follows the post.
    if (ModuloDatos->HaCambiadoValorCampo(Table2, QStringLiteral("Precio"), DatosAnteriores2))
        ListaPedidosPropagarPrecio = almacen::Lineas(
            almacen::Ejecutar(QStringLiteral("SELECT lp.NumeroRegistro, lp.Linea, lp.Cantidad, lp.Dto1, lp.Dto2, lp.Dto3, p.CodigoMoneda  "
                                             "FROM LPEDIDO lp      JOIN PEDIDO p ON lp.NumeroRegistro = p.NumeroRegistro "
                                             "WHERE lp.NumeroOferta = ")
                                  + TextoCampo(Table2, QStringLiteral("NumeroOferta")) + QStringLiteral(" AND ")
                                  + QStringLiteral("      lp.LineaOferta = ") + TextoCampo(Table2, QStringLiteral("Linea")),
                              QStringLiteral("Silenciosa"))
                .texto);
}

void TfOCLIOFER::Table2AfterPost()
{
    const int linea = EnteroCampo(Table2, QStringLiteral("Linea"));
    // Generated eco-tax lines, numbered from 9000, stop after the header refresh. Going on would
    // start the tax calculation again from one of its own lines.
    if (linea >= 9000) {
        RefrescarCabecera();
        return;
    }
    CamposModificados.clear();
    if (MotivoGrabacion == QLatin1String("ModificacionCabecera")) return;
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
    // The offer's state is assigned before the header is refreshed, so the refresh comes after
    // that change.
    if (MDOfertas) MDOfertas->AsignaEstadoOferta(EnteroCampo(Table1, QStringLiteral("NumeroOferta")));
    RefrescarCabecera();
    if (ventas::TieneImpuestoEcologico()) CalculaLineasImpuestoEcologico();
    CalculoPortes();
    CalculoPesoNeto();
    // A false answer here ends the work, and the new price is then not carried to the order lines.
    if (!EspecificacionDesdeLinea()) return;
    PropagarPrecioLinea();
}

void TfOCLIOFER::Table2AfterCancel()
{
    // A cancelled insertion must not leave its flag or its list of changed fields behind for the
    // next line.
    CamposModificados.clear();
    EsInsercionLinea = false;
    RefrescarCabecera();
}

void TfOCLIOFER::Table2AfterScroll()
{
    MostrarStocksLinea();
    CargarVersionesArticulo();
    // While the line is being edited its article may be half typed, so the route keeps the range
    // it had.
    if (EnEdicion(Table2)) return;
    SituarRutaLinea();
}

void TfOCLIOFER::SituarRutaLinea()
{
    // Nothing is opened or moved when the route panel is hidden and auxiliary routes are switched
    // off, which spares that work on each scroll.
    if (!PanelRutas->isVisible() && ParametroOferta("RutasAuxiliaresActivadas") != QLatin1String("SI")) return;
    if (TModuloDatos::EsTablaVacia(Table2)) return;
    const QString documento = DocumentoLinea();
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    try {
        if (!Table11->Active()) Table11->Open();
        Table11->SetRange({TVarRec(documento), TVarRec(articulo), TVarRec(QString())},
                          {TVarRec(documento), TVarRec(articulo), TVarRec(QStringLiteral("zzzzzz"))});
    } catch (const std::exception &) {
    }
}

// ---- Deleting a line --------------------------------------------------------------------------------

QString TfOCLIOFER::EliminarRutaDocumento(const QString &Documento)
{
    // Gives back an empty text on success. It stops at the first table that fails and undoes
    // nothing itself: rows already deleted from earlier tables come back only if the caller undoes
    // its unit of work.
    for (const char *t : kTablasRuta) {
        const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)
                                                           + QStringLiteral(" WHERE NumeroDocumento = ") + almacen::Literal(Documento),
                                                       QStringLiteral("Silenciosa"));
        // The callers take an empty text as success, so a failure that brings no text is given
        // one.
        if (almacen::EsFallo(r)) return r.texto.isEmpty() ? QStringLiteral("Error") : r.texto;
    }
    return QString();
}

void TfOCLIOFER::Table2BeforeDelete()
{
    // Kept because the row is gone by the time Table2AfterDelete needs its line number and its
    // position.
    ClaveAnterior2 = ModuloDatos ? ModuloDatos->GetPosicion(Table2) : Variant::null();
    const QString documento = DocumentoLinea();
    if (EliminandoTable1) {
        // Inside the offer's unit of work: a refusal stops the offer's deletion.
        const QString error = EliminarRutaDocumento(documento);
        // Ends in the std::exception handler of Table1BeforeDelete, which shows this text as the
        // reason and undoes the whole deletion.
        if (!error.isEmpty()) throw ErrorRutaLinea(error.toStdString());
        if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table2);
        return;
    }
    CursorEspera espera;
    // Another operation's unit of work answers for itself.
    if (TransaccionEnCurso || ErrorEnTransaccion) return;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // With no unit of work open nothing has been deleted yet, so stopping here leaves line and
    // route as they were.
    if (!fGENEINIC->IniciarTransaccion()) Abort();
    QString error = EliminarRutaDocumento(documento);
    if (error.isEmpty()) {
        try {
            // An EAbort undoes the route deletion and goes on up without a message. Any other
            // exception becomes the error text, handled below together with a failed route
            // deletion.
            fGENEINIC->DataSetBeforeDeleteStandard(Table2);
        } catch (const EAbort &) {
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            throw;
        } catch (const std::exception &e) {
            error = ExceptionMessage(e);
        }
    }
    if (!error.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando la oferta Nº: ") + documento + u'!'
                             + QStringLiteral(" Motivo: ") + error);
        MensajeSegunSilencio(kTransaccion);
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        Abort();
    }
    // The line goes in the same unit of work as its route rows.
    Table2->OnDeleteEnded = [this](bool eliminado) {
        Table2->OnDeleteEnded = nullptr;
        // Runs once the outcome of the row's deletion is known. If the row was not deleted, or the
        // changes could not be confirmed, everything is undone, so a line does not stay behind
        // without its route.
        if (!eliminado || !fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    };
}

void TfOCLIOFER::Table2AfterDelete()
{
    // The recalculation is left out while the header is being saved, the offer deleted or several
    // lines removed at once, where it would run again for each line.
    if (!MotivoGrabacion.isEmpty() || EliminandoTable1 || (ModuloDatos && ModuloDatos->EsEliminacionMultiple)) return;
    if (ventas::TieneImpuestoEcologico() && ClaveAnterior2.isArray() && ClaveAnterior2.count() > 1 && ClaveAnterior2[1].toInt() < 9000)
        CalculaLineasImpuestoEcologico();
    CalculoPortes();
    CalculoPesoNeto();
    if (MDOfertas) MDOfertas->AsignaEstadoOferta(EnteroCampo(Table1, QStringLiteral("NumeroOferta")));
    RefrescarCabecera();
    // The steps above may have moved the cursor. The old key is tried first, and when no line
    // answers to it the cursor goes to the last one.
    if (ModuloDatos && !ClaveAnterior2.isNull() && !ModuloDatos->GotoPosicion(Table2, ClaveAnterior2)) Table2->Last();
}

// ---- Eco-tax lines ------------------------------------------------------------------------------------

void TfOCLIOFER::CalculaLineasImpuestoEcologico()
{
    ventas::DocumentoImpuestoEcologico documento;
    documento.TablaLineas = QStringLiteral("LOFERTA");
    documento.CampoNumero = QStringLiteral("NumeroOferta");
    documento.Numero = EnteroCampo(Table1, QStringLiteral("NumeroOferta"));
    documento.CodigoCliente = TextoCampo(Table1, QStringLiteral("CodigoCliente"));
    documento.CodigoMoneda = EnteroCampo(Table1, QStringLiteral("CodigoMoneda"));
    // Table2 is read again only when the calculation changed something, which spares moving the
    // grid for nothing.
    if (ventas::CalculaLineasImpuestoEcologico(documento, ModalidadIVASerie) == ventas::ResultadoImpuestoEcologico::SinCambios) return;
    TModuloDatos::RefrescarTabla(Table2);
}

// ---- Inserting a line --------------------------------------------------------------------------------

void TfOCLIOFER::InsertarLinea()
{
    // A line being edited loses its changes here: it is cancelled, not posted, before the
    // insertion.
    if (EnEdicion(Table2)) Table2->Cancel();
    if (!ModuloDatos || TModuloDatos::EsTablaVacia(Table2)) return;
    // An order line made from this line or a later one keeps pointing at its number.
    const almacen::Respuesta pedidos = almacen::Ejecutar(
        QStringLiteral("SELECT NumeroRegistro FROM LPEDIDO   WHERE NumeroOferta = ") + TextoCampo(Table1, QStringLiteral("NumeroOferta"))
        + QStringLiteral("    AND LineaOferta >= ") + TextoCampo(Table2, QStringLiteral("Linea")));
    // If the orders could not be read, nothing tells whether lines are tied to them, so the
    // insertion is not attempted.
    if (almacen::EsFallo(pedidos)) return;
    if (!pedidos.texto.trimmed().isEmpty()) {
        MensajeSegunSilencio(
            QStringLiteral("¡No es posible la inserción en la posición actual porque hay líneas de oferta asignadas a pedidos!"));
        return;
    }
    // Set before the base class does the insertion, so code run during it can tell it from a line
    // added normally. It is cleared again if the table did not end up in edit, and by
    // Table2AfterCancel if the user gives up.
    EsInsercionLinea = true;
    TFormularioDocumento::InsertarLinea();
    if (!EnEdicion(Table2)) EsInsercionLinea = false;
}

bool TfOCLIOFER::MoverReferenciasLinea(int Numero, int Linea)
{
    // The route rows of every moved line follow it, the highest first so that no document is
    // ever held twice.
    const QString prefijo = QString::number(Numero) + u'/';
    for (const char *t : kTablasRuta) {
        const QString tabla = QString::fromLatin1(t);
        // The prefix ends in the slash, so "120/%" matches "120/3" but not "1200/3".
        const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("SELECT DISTINCT NumeroDocumento FROM ") + tabla
                                                       + QStringLiteral(" WHERE NumeroDocumento LIKE ") + almacen::Literal(prefijo + u'%'));
        if (almacen::EsFallo(r)) return false;
        QList<int> lineas;
        for (const QString &documento : almacen::Lineas(r.texto)) {
            bool esNumero = false;
            // For "120/12" this takes "12", compared as a number: as text, "12" would sort before
            // "3". A document whose rest is not a whole number is left where it is.
            const int l = documento.trimmed().mid(prefijo.size()).toInt(&esNumero);
            if (esNumero && l >= Linea) lineas << l;
        }
        // With Linea 3 and rows at 3 and 4, 4 moves to 5 first and 3 then moves to 4. In rising
        // order the rows of 3 would join those of 4 and both would go on to 5 together.
        std::sort(lineas.begin(), lineas.end(), std::greater<int>());
        for (int l : lineas) {
            const almacen::Respuesta u = almacen::Ejecutar(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET NumeroDocumento = ")
                                                           + almacen::Literal(prefijo + QString::number(l + 1))
                                                           + QStringLiteral(" WHERE NumeroDocumento = ")
                                                           + almacen::Literal(prefijo + QString::number(l)));
            // Stops at the first failure without taking back the rows already renumbered, so the
            // caller has to treat false as a reason to undo the whole move.
            if (almacen::EsFallo(u)) return false;
        }
    }
    return true;
}

// ---- The grid -----------------------------------------------------------------------------------------

void TfOCLIOFER::DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    if (!lienzo || !Column || !Table2->Active()) return;
    // The text follows the line's state; the generated eco-tax lines stand on money green.
    static const QHash<QString, int> colores = {{QStringLiteral("Solicitada"), 0x008000},
                                                 {QStringLiteral("Aceptada"), 0x0000FF},
                                                 {QStringLiteral("Denegada"), 0x808080},
                                                 {QStringLiteral("Sustituida"), 0x800080}};
    // A state without an entry, such as "Ofertada", finds nothing here and keeps the usual text
    // colour.
    const auto color = colores.constFind(TextoCampo(Table2, QStringLiteral("Estado")));
    const bool ecotasa = EnteroCampo(Table2, QStringLiteral("Linea")) > 8999;
    const QString campo = Column->FieldName();
    const bool conRuta = TextoCampo(Table2, QStringLiteral("TieneRutaAuxiliar")) == QLatin1String("SI");
    // The order of the tests matters: the route cost is worked out only for the PrecioCosto cell
    // of a line with a route, not for each cell painted.
    const bool rojo = conRuta && (campo == QLatin1String("TieneRutaAuxiliar") || (campo == QLatin1String("PrecioCosto") && CostoLineaDesfasado()));
    if (color != colores.constEnd() || ecotasa || rojo) {
        if (color != colores.constEnd()) lienzo->setPen(ColorAdaptado(*color, false));
        if (ecotasa) lienzo->setBrush(ColorAdaptado(0xC0DCC0, true));
        // Set after the green, so red wins on a cell where both apply. The colour numbers hold red
        // in the lowest byte, which makes 0x0000FF red and not blue.
        if (rojo) lienzo->setBrush(ColorAdaptado(0x0000FF, true));
        DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState(State));
    }
    if (campo == QLatin1String("DocumentacionElectronica")) {
        // The kernel's document icon for a line with documents, blank otherwise.
        lienzo->fillRect(Rect, DBGrid1->palette().base());
        if (fGENEINIC && TextoCampo(Table2, QStringLiteral("DocumentacionElectronica")) == QLatin1String("SI"))
            lienzo->drawPixmap(Rect.topLeft(), fGENEINIC->BMPDocElectronicaON.scaled(Rect.size(), Qt::KeepAspectRatio));
        // Returns before the standard drawing, which would paint over the icon or the blank cell.
        return;
    }
    if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(Sender, Rect, DataCol, Column, TGridDrawState(State));
}

QColor TfOCLIOFER::ColorLinea(int Color)
{
    return ColorAdaptado(Color, false);
}

bool TfOCLIOFER::CostoLineaDesfasado()
{
    // A stored cost that no longer matches its route's unit cost, both in the standard mask;
    // settled lines keep the cost they were settled with.
    static const QStringList cerrados = {QStringLiteral("Aceptada"), QStringLiteral("Denegada"), QStringLiteral("Sustituida")};
    // Without the warehouse module the cost cannot be worked out, and the line is then not marked.
    if (!MDAlmacen || cerrados.contains(TextoCampo(Table2, QStringLiteral("Estado")))) return false;
    try {
        double materiales = 0, internas = 0, externas = 0;
        const double ruta = MDAlmacen->PrecioCostoUnitario(DocumentoLinea(), Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(),
                                                           materiales, internas, externas);
        // Compared as formatted text, so differences the user cannot see do not count: under a
        // mask of two decimals, 12.341 and 12.344 both read 12.34 and match.
        return FormatearNumero(0, Table2->FieldByName(QStringLiteral("PrecioCosto"))->AsFloat()) != FormatearNumero(0, ruta);
    } catch (const std::exception &) {
        // This runs while cells are painted, so a cost that cannot be worked out counts as up to
        // date instead of raising.
        return false;
    }
}

void TfOCLIOFER::Table2CalcFields()
{
    if (!Table2->Active()) return;
    const auto asignar = [this](const char *nombre, const QString &valor) {
        // FindField gives null for a field the table lacks, so a missing calculated field is
        // passed over.
        if (TField *f = Table2->FindField(QString::fromLatin1(nombre))) f->SetAsString(valor);
    };
    const QString documento = DocumentoLinea();
    // With auxiliary routes switched off the query for route rows is not run at all and the field
    // reads "NO".
    const bool rutas = ParametroOferta("RutasAuxiliaresActivadas") == QLatin1String("SI");
    asignar("TieneRutaAuxiliar",
            rutas && !almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroDocumento FROM RUTAAUX WHERE NumeroDocumento = ")
                                           + almacen::Literal(documento))
                          .trimmed()
                          .isEmpty()
                ? QStringLiteral("SI")
                : QStringLiteral("NO"));
    const QString margen = TextoCampo(Table2, QStringLiteral("CodigoMargen"));
    asignar("DescripcionMargen", margen.isEmpty() ? QString()
                                                  : almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM MARGEN WHERE CodigoMargen = ")
                                                                         + almacen::Literal(margen))
                                                        .trimmed());
    // Documents are keyed with a bar, "120|3", while route rows use a slash, "120/3".
    // DBGrid1DblClick builds the same bar key to open them.
    const QString clave = TextoCampo(Table2, QStringLiteral("NumeroOferta")) + u'|' + TextoCampo(Table2, QStringLiteral("Linea"));
    asignar("DocumentacionElectronica",
            TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("LOFERTA"), clave) ? QStringLiteral("SI") : QStringLiteral("  "));
}

void TfOCLIOFER::DBGrid1Enter(QObject *)
{
    if (EnEdicion(Table1)) {
        // The lines take their offer number from the header, so the header is saved before the
        // user works on them. If it is still in edit afterwards the save did not go through, and
        // the lines are not opened.
        GrabarDatos(Table1);
        if (EnEdicion(Table1)) return;
        DBGrid1->setFocus();
        DBGrid1->SetSelectedIndex(0);
    }
    ventas::AbrirPrimeraLinea(Table1, Table2);
}

void TfOCLIOFER::DBGrid1Exit(QObject *)
{
    // Going to the cancel button must not check or save the very line the user is about to
    // discard.
    if (!EnEdicion(Table2) || pbCancelar->hasFocus()) return;
    // Only the selected column is checked here; the whole line is checked when GrabarDatos posts
    // it. On failure the focus returns to the grid and the line stays in edit.
    if (!ValidacionLineaOK(DBGrid1)) {
        DBGrid1->setFocus();
        return;
    }
    GrabarDatos(Table2);
}

void TfOCLIOFER::DBGrid1ColExit(QObject *)
{
    if (!EnEdicion(Table2)) return;
    // Abort keeps the user in the cell that failed instead of letting the move to another column
    // go on.
    if (!ValidacionLineaOK(DBGrid1)) Abort();
}

void TfOCLIOFER::DBGrid1DblClick(QObject *)
{
    const TColumn *columna = DBGrid1->SelectedColumn();
    if (!columna) return;
    // The column with no field behind it opens the line's documents. It is handled before
    // EditarLinea, so looking at documents does not put the line in edit.
    if (columna->FieldName().isEmpty()) {
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
        ModuloDatos->DocumentacionElectronica(QStringLiteral("LOFERTA"), TextoCampo(Table2, QStringLiteral("NumeroOferta")) + u'|'
                                                                             + TextoCampo(Table2, QStringLiteral("Linea")));
        return;
    }
    if (!ventas::EditarLinea(Table2)) return;
    const QString campo = columna->FieldName();
    Variant elegido;
    if (campo == QLatin1String("CodigoArticulo")) elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    else if (campo == QLatin1String("CodigoProveedor")) elegido = BuscarRegistro(QStringLiteral("PROVEEDR"), 0, QString());
    else if (campo == QLatin1String("CodigoMargen") && TextoCampo(Table2, QStringLiteral("TipoPrecio")) == QLatin1String("Costo")) {
        if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
        // Offered only for a line priced by "Costo", as ValidacionLineaOK clears the margin of the
        // others, and limited to margins of the auxiliary route type.
        elegido = fGENEINIC->BuscarRegistroConFiltro(QStringLiteral("MARGEN"), 1,
                                                     QStringLiteral("Tipo=") + almacen::Literal(QStringLiteral("Hoja Ruta Aux.")), QString());
    } else if (campo == QLatin1String("DescripcionAmpliada")) {
        DBGrid1EditButtonClick(DBGrid1);
    }
    // A search that chose nothing leaves no array, and the field then keeps its value. The first
    // element is the code written to the field that was double-clicked.
    if (elegido.isArray() && elegido.count() > 0) Table2->FieldByName(campo)->SetAsString(elegido[0].toString());
}

void TfOCLIOFER::DBGrid1EditButtonClick(QObject *)
{
    if (!ventas::EditarLinea(Table2)) return;
    VisualizarAsignarCampoTexto(Table2, QStringLiteral("Artículo ") + TextoCampo(Table2, QStringLiteral("CodigoArticulo"))
                                            + QStringLiteral(" - Descripción Ampliada"),
                                QStringLiteral("DescripcionAmpliada"), QString());
}

// ---- Deleting an offer --------------------------------------------------------------------------------

void TfOCLIOFER::EliminarDocumento()
{
    try {
        // The work on lines, routes and associated records hangs from this call through
        // Table1BeforeDelete, which has already shown its message when it aborts.
        Table1->Delete();
    } catch (const EAbort &) {
        // refused and already told
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
    }
}

void TfOCLIOFER::Table1BeforeDelete()
{
    CursorEspera espera;
    // The lines, their route rows and the header go in one unit of work: this deletion's own,
    // or the one already open, which then answers for them all.
    bool propia = false;
    // Sets propia when the unit of work was opened here. The same flag goes to the calls that undo
    // or close it, so that a unit opened by someone else is not ended on their behalf.
    bool correcto = IniciarUnidadEliminacion(propia);
    QString motivo;
    if (correcto) {
        // While this is set, Table2BeforeDelete opens no unit of its own and throws on a route
        // failure, and Table2AfterDelete skips its recalculations. It must be on before the first
        // line is deleted.
        EliminandoTable1 = true;
        try {
            EliminarFilas(Table2);
            if (ModuloDatos && !ModuloDatos->EliminarRegistrosAsociados(Table1)) correcto = false;
            if (correcto && fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
        } catch (const EAbort &) {
            correcto = false;
        } catch (const std::exception &e) {
            correcto = false;
            motivo = ExceptionMessage(e);
            // Some exceptions carry no text for ExceptionMessage, so their plain what() text is
            // used before the message goes out without a reason.
            if (motivo.isEmpty()) motivo = QString::fromUtf8(e.what());
            MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando la oferta Nº: ")
                                 + TextoCampo(Table1, QStringLiteral("NumeroOferta")) + u'!'
                                 + (motivo.isEmpty() ? QString() : QStringLiteral(" Motivo: ") + motivo));
        }
        // Placed after the handlers, so a failed deletion also clears it; left on, later deletions
        // of single lines would behave as part of an offer's.
        EliminandoTable1 = false;
    }
    // An error may have been noted in the transaction without an exception reaching this point,
    // and it too has to stop the deletion.
    if (correcto && ErrorEnTransaccion) correcto = false;
    if (!correcto) {
        MensajeSegunSilencio(kTransaccion);
        DeshacerUnidadEliminacion(propia);
        // Stops the delete of the header row itself, which would otherwise follow this handler
        // after its lines had been restored.
        Abort();
    }
    // The header row is deleted only after this handler returns, so the closing has to depend on
    // how that deletion ends.
    CerrarUnidadConEliminacion(propia);
}
