// TfPEDIPEDI: the lines of an order: new lines and their numbers, the questions before editing
// one, posting and what follows it, deleting a line, the grid's commands and drawing, the
// calculated pending quantity and the page "Stocks".
#include "sales/Pedipedi.h"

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
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Oclimodu.h"
#include "sales/Pedimodu.h"
#include "sales/RejillaLineasVenta.h"
#include "sales/VentasImpuestoEcologico.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QHash>
#include <QPainter>
#include <QTabWidget>

namespace {

// A question answered "NO" by default; true only for "SI".
bool Confirmado(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

} // namespace

// ---- New lines and editing ---------------------------------------------------------------------------

void TfPEDIPEDI::Table2BeforeInsert()
{
    TFormularioDocumento::Table2BeforeInsert();
    // Entry of a new line starts in the first column, wherever the cursor was before.
    DBGrid1->SetSelectedIndex(0);
}

void TfPEDIPEDI::Table2NewRecord()
{
    NumerarLineaNueva();
    // Ordinary lines are numbered up to 8999; the numbers above are the generated lines'.
    if (ModuloDatos)
        Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ModuloDatos->ContadorLinea(Table2, 1, 1, 8999));
    // The initial state is not fixed in the code; it comes from the order parameter
    // SituacionPedido.
    Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(ParametroPedido("SituacionPedido"));
    // The article remembered from the line left behind does not belong to the new one.
    CodigoArticuloAnterior.clear();
    MostrarStocksLinea();
}

void TfPEDIPEDI::InsertarLinea()
{
    // Orders have no insertion of a line between two others: Insert adds one at the end.
    if (EnEdicion(Table2) || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    // Append leads to Table2NewRecord, which gives the line its number and state. The test above
    // keeps an edit in progress from being posted by it.
    Table2->Append();
}

void TfPEDIPEDI::Table2BeforeEdit()
{
    // Values and position are saved before any change, since the record will no longer hold them
    // afterwards.
    if (ModuloDatos) {
        DatosAnteriores2 = ModuloDatos->GuardaValoresAnterioresRegistro(Table2);
        ClaveAnterior2 = ModuloDatos->GetPosicion(Table2);
    }
    // The questions are independent and are asked in turn; a single refusal aborts the edit before
    // the record changes state. A finished line with nothing pending is asked about here and again
    // in the last test.
    if (TextoCampo(Table2, QStringLiteral("Estado")) == QLatin1String("Terminado")
        && !Confirmado(QStringLiteral("La línea de pedido está completamente servida. ¿Desea continuar en cualquier caso?")))
        Abort();
    if (EnteroCampo(Table2, QStringLiteral("NumeroOrden")) != 0
        && !Confirmado(QStringLiteral("¡La línea tiene una OF asociada!. ¿Desea continuar con la edición?")))
        Abort();
    if (!TextoCampo(Table2, QStringLiteral("CodigoPromocion")).isEmpty()
        && !Confirmado(QStringLiteral("La línea de pedido tiene una promoción aplicada. ¿Desea continuar en cualquier caso?")))
        Abort();
    // With 10 ordered and 4 pending, 6 have been served and the question is asked; with 10 pending
    // nothing has been served and it is not. The field is a calculated one, and the test is left
    // out when the table does not have it.
    const TField *pendiente = Table2->FindField(QStringLiteral("PendienteEnviarLinea"));
    if (pendiente && Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat() > pendiente->AsFloat()
        && !Confirmado(QStringLiteral("La línea se ha servido parcialmente. ¿Desea continuar en cualquier caso?")))
        Abort();
}

// ---- Posting ---------------------------------------------------------------------------------------------

void TfPEDIPEDI::Table2BeforePost()
{
    // Lines posted under this reason skip both the validation and the standard handling.
    if (MotivoGrabacion == QLatin1String("GenerarLineaRangosLoteOptimo")) return;
    // A null control marks a check made for the post and not on leaving the grid, where DBGrid1 is
    // passed. Abort stops the post and leaves the line in edit.
    if (!ValidacionDatosOK(nullptr)) Abort();
    if (fGENEINIC) fGENEINIC->DataSetBeforePostStandard(Table2);
}

void TfPEDIPEDI::Table2AfterPost()
{
    // Posting a generated line must not start the calculations that follow an ordinary one, or
    // they could be set off again by their own result. Only the header is refreshed.
    if (EnteroCampo(Table2, QStringLiteral("Linea")) > 8999) {
        RefrescarCabecera();
        return;
    }
    // If the specification step fails, nothing below runs: the list of modified fields is kept and
    // the order's state and totals are not touched.
    if (!GenerarEspecificacionLinea()) return;
    CamposModificados.clear();
    if (MDPedidos) MDPedidos->AsignaEstadoPedido(NumeroPedido());
    // The order-level values that follow its ordinary lines.
    if (!EsImportacionOfertas && ventas::TieneImpuestoEcologico()) CalculaLineasImpuestoEcologico();
    // Freight and net weight come before RefrescarCabecera, so that the header on screen shows the
    // values just calculated.
    CalculoPortes();
    CalculoPesoNeto();
    RefrescarCabecera();
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
}

void TfPEDIPEDI::Table2AfterCancel()
{
    // A cancelled edit changed nothing, so its list of fields must not carry over to the next one.
    CamposModificados.clear();
}

// ---- Deleting a line ---------------------------------------------------------------------------------------

void TfPEDIPEDI::Table2BeforeDelete()
{
    // After the deletion the record is gone. Table2AfterDelete reads the line number and the
    // position from ClaveAnterior2.
    if (ModuloDatos) {
        DatosAnteriores2 = ModuloDatos->GuardaValoresAnterioresRegistro(Table2);
        ClaveAnterior2 = ModuloDatos->GetPosicion(Table2);
    }
    const int numero = EnteroCampo(Table2, QStringLiteral("NumeroRegistro"));
    const int linea = EnteroCampo(Table2, QStringLiteral("Linea"));
    // One delivery note line is enough to refuse the deletion, whatever quantity it served. The
    // check comes before the offer is changed, so a refused deletion leaves the offer as it was.
    if (almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroRegistro = ") + QString::number(numero)
                              + QStringLiteral(" AND LineaRegistro = ") + QString::number(linea))
        > 0) {
        MensajeSegunSilencio(QStringLiteral("¡No puede eliminar una línea parcial o totalmente servida!"));
        Abort();
    }
    // The offer line the order line came from is offered again.
    const int oferta = EnteroCampo(Table2, QStringLiteral("NumeroOferta"));
    // Zero means the line did not come from an offer.
    if (oferta != 0 && MDOfertas) {
        const QString documento = QString::number(numero) + u'/' + QString::number(linea);
        // The line's state is set before that of the whole offer, which is assigned next. A
        // failure in either is reported with order and line, such as 1520/3, but does not stop the
        // deletion.
        if (!MDOfertas->AsignaEstadoOfertadaLOferta(oferta, EnteroCampo(Table2, QStringLiteral("LineaOferta"))))
            MensajeSegunSilencio(QStringLiteral("El estado de la linea de la oferta asociada a la línea de pedido: ") + documento
                                 + QStringLiteral(" no ha sido actualizado a ofertada."));
        if (!MDOfertas->AsignaEstadoOferta(oferta))
            MensajeSegunSilencio(QStringLiteral("El estado global de la oferta asociada a la línea de pedido: ") + documento
                                 + QStringLiteral(" no ha sido asignado."));
    }
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table2);
}

void TfPEDIPEDI::Table2AfterDelete()
{
    // When the lines go as part of a header change or a multiple deletion, the work below is not
    // repeated for each of them.
    if (MotivoGrabacion == QLatin1String("ModificacionCabecera") || (ModuloDatos && ModuloDatos->EsEliminacionMultiple)) return;
    // The key is an array whose second element is the line number: [1520, 3] recalculates the tax
    // lines, [1520, 9001] does not. The checks on the array also cover a key that was never saved.
    if (ventas::TieneImpuestoEcologico() && ClaveAnterior2.isArray() && ClaveAnterior2.count() > 1 && ClaveAnterior2[1].toInt() < 9000)
        CalculaLineasImpuestoEcologico();
    CalculoPortes();
    CalculoPesoNeto();
    if (MDPedidos) MDPedidos->AsignaEstadoPedido(NumeroPedido());
    RefrescarCabecera();
    // The cursor returns to where the deleted line was; if that position cannot be reached, the
    // last line becomes current.
    if (ModuloDatos && !ClaveAnterior2.isNull() && !ModuloDatos->GotoPosicion(Table2, ClaveAnterior2)) Table2->Last();
}

// ---- Scrolling and calculated fields ---------------------------------------------------------------------

void TfPEDIPEDI::Table2AfterScroll()
{
    MostrarStocksLinea();
}

void TfPEDIPEDI::DataSource2DataChange(TField *Campo)
{
    // A null field means that the whole record changed, as when moving to another line, so the
    // versions are loaded then as well as on a change of article. Changes to other fields do not
    // reload them.
    if (!Campo || Campo->FieldName() == QLatin1String("CodigoArticulo")) CargarVersionesArticulo();
}

void TfPEDIPEDI::Table2CalcFields()
{
    TField *pendiente = Table2->FindField(QStringLiteral("PendienteEnviarLinea"));
    if (!pendiente || !MDAlmacen) return;
    const int numero = EnteroCampo(Table2, QStringLiteral("NumeroRegistro"));
    const int linea = EnteroCampo(Table2, QStringLiteral("Linea"));
    // A record without an order number yet gets 0 without asking the warehouse module. This
    // handler runs for each record the data set calculates, so anything added here is repeated
    // many times.
    pendiente->SetAsFloat(numero == 0 ? 0 : MDAlmacen->CantidadPteEnviarPedido(numero, linea));
}

// ---- The page "Stocks" -----------------------------------------------------------------------------------

void TfPEDIPEDI::MostrarStocksLinea()
{
    // The boxes are emptied before any early return, so figures of another line never stay on
    // view.
    for (TEdit *e : {EditDisponible, EditPteEnviar, EditPteRecibir, EditEnviado}) e->clear();
    // The figures are fetched only when the page can be seen: not while the grid is zoomed or
    // another page is in front.
    if (!MDAlmacen || !Table2->Active() || pbGrid_Zoom->isChecked() || PageControlPie->currentWidget() != TabStocks) return;
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    if (articulo.isEmpty()) return;
    EditDisponible->setText(MDAlmacen->TextoDisponible(articulo, QStringLiteral("Venta")));
    EditPteEnviar->setText(MDAlmacen->TextoPteEnviar(articulo));
    EditPteRecibir->setText(MDAlmacen->TextoPteRecibir(articulo));
    // This figure belongs to the order line, while the three above are for the article as a whole.
    EditEnviado->setText(FormatearNumero(0, MDAlmacen->CantidadEnviadaPedido(EnteroCampo(Table2, QStringLiteral("NumeroRegistro")),
                                                                             EnteroCampo(Table2, QStringLiteral("Linea"))))
                         + u' ');
    // A figure below zero stands out in red.
    EditDisponible->setStyleSheet(EditDisponible->text().startsWith(u'-')
                                      ? QStringLiteral("color: %1").arg(ColorAdaptado(0x0000FF, false).name())
                                      : QString());
}

void TfPEDIPEDI::PageControlPieChange()
{
    QWidget *pagina = PageControlPie->currentWidget();
    if (pagina == TabTPVVirtual) {
        ConsultarPagoTPVVirtual();
        return;
    }
    if (pagina != TabStocks) return;
    // A line being edited is posted before the figures are read, so that they can take it into
    // account.
    if (EnEdicion(Table2)) {
        PageControlPie->setFocus();
        // A refused post does not block the page: the exception ends here and the figures are
        // shown for the line as it stands.
        try {
            Table2->Post();
        } catch (const std::exception &) {
        }
    } else if (Table2->Active()) {
        TModuloDatos::RefrescarTabla(Table2);
    }
    MostrarStocksLinea();
}

// ---- The grid --------------------------------------------------------------------------------------------

void TfPEDIPEDI::DBGrid1Enter(QObject *)
{
    // The header has to be stored before its lines are entered. If it is still in edit after
    // GrabarDatos, it was refused and the grid is not entered.
    if (EnEdicion(Table1)) {
        GrabarDatos(Table1);
        if (EnEdicion(Table1)) return;
    }
    DBGrid1->setFocus();
    DBGrid1->SetSelectedIndex(0);
    ventas::AbrirPrimeraLinea(Table1, Table2);
}

void TfPEDIPEDI::DBGrid1Exit(QObject *)
{
    // With the focus on the cancel button the user is discarding the line, so it must be neither
    // validated nor posted.
    if (!EnEdicion(Table2) || pbCancelar->hasFocus()) return;
    if (!ValidacionDatosOK(DBGrid1)) {
        // The focus goes back to the grid, so an invalid line cannot be left behind in edit.
        DBGrid1->setFocus();
        return;
    }
    GrabarDatos(Table2);
}

void TfPEDIPEDI::DBGrid1ColExit(QObject *)
{
    if (!EnEdicion(Table2)) return;
    // Abort interrupts the column change, so the cursor stays on the cell that failed.
    if (!ValidacionDatosOK(DBGrid1)) Abort();
}

void TfPEDIPEDI::DBGrid1DblClick(QObject *)
{
    const TColumn *columna = DBGrid1->SelectedColumn();
    if (!columna) return;
    // The extended description opens in its own text window, the same one the cell's button uses.
    if (columna->FieldName() == QLatin1String("DescripcionAmpliada")) {
        DBGrid1EditButtonClick(DBGrid1);
        return;
    }
    // The line must be in edit before the article found can be assigned; if that is not possible,
    // the search is not opened.
    if (!ventas::EditarLinea(Table2)) Abort();
    if (columna->FieldName() != QLatin1String("CodigoArticulo")) return;
    const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    // The first element of the result is the article code. A result that is not a filled array, as
    // when nothing was chosen, leaves the line's article unchanged.
    if (elegido.isArray() && elegido.count() > 0)
        Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(elegido[0].toString());
}

void TfPEDIPEDI::DBGrid1EditButtonClick(QObject *)
{
    if (!ventas::EditarLinea(Table2)) return;
    VisualizarAsignarCampoTexto(Table2, QStringLiteral("Artículo ") + TextoCampo(Table2, QStringLiteral("CodigoArticulo"))
                                            + QStringLiteral(" - Descripción Ampliada"),
                                QStringLiteral("DescripcionAmpliada"), QString());
}

void TfPEDIPEDI::DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    if (!lienzo || !Column || !Table2->Active()) return;
    // The text follows the line's state: planned green, finished red, cancelled grey; an open
    // line partly served blue, or with a promotion purple. Generated lines stand on money green.
    const QString estado = TextoCampo(Table2, QStringLiteral("Estado"));
    // A value of -1 means that the state gives no colour. The others are written with blue first
    // and red last, so 0x0000FF is red and 0xFF0000 is blue.
    int color = -1;
    if (estado == QLatin1String("Previsto")) color = 0x008000;
    else if (estado == QLatin1String("Terminado")) color = 0x0000FF;
    else if (estado == QLatin1String("Anulado")) color = 0x808080;
    else {
        const TField *f = Table2->FindField(QStringLiteral("PendienteEnviarLinea"));
        const double pendiente = f ? f->AsFloat() : 0;
        // With 10 ordered, 4 pending gives blue, while 10 or 0 pending goes on to the promotion
        // test. A partly served line with a promotion is therefore blue and not purple.
        if (pendiente != 0 && pendiente != Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat()) color = 0xFF0000;
        else if (!TextoCampo(Table2, QStringLiteral("CodigoPromocion")).isEmpty()) color = 0x800080;
    }
    const bool generada = EnteroCampo(Table2, QStringLiteral("Linea")) > 8999;
    if (color >= 0) lienzo->setPen(ColorAdaptado(color, false));
    if (generada) lienzo->setBrush(ColorAdaptado(0xC0DCC0, true));
    // Pen and brush must be set before this call, which draws the cell with them. Cells with
    // neither a colour nor a generated line are not drawn again here.
    if (color >= 0 || generada) DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState(State));
    if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(Sender, Rect, DataCol, Column, TGridDrawState(State));
    if (Column->FieldName() != QLatin1String("Cantidad") || !MDAlmacen) return;
    // The quantity with its unit.
    const QString unidad = ParametroGeneral("UdAltVentaEnPedido") == QLatin1String("NO") ? QStringLiteral("Medida")
                                                                                        : QStringLiteral("Venta");
    const QString texto = MDAlmacen->TextoCantidad(TextoCampo(Table2, QStringLiteral("CodigoArticulo")),
                                                   Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), unidad);
    // The plain number already drawn in the cell is painted over before the text with its unit
    // takes its place. One pixel is left on each side for the grid's lines, and the background
    // repeats the one used for generated lines.
    lienzo->fillRect(Rect.adjusted(1, 1, -1, -1), generada ? ColorAdaptado(0xC0DCC0, true) : DBGrid1->palette().base().color());
    lienzo->drawText(Rect.adjusted(2, 2, -2, -2), int(Qt::AlignRight | Qt::AlignTop), texto);
}

void TfPEDIPEDI::TitulosMoneda()
{
    // The price and amount columns name the currency of the list.
    const QString abreviatura = Moneda->Active() && !TModuloDatos::EsTablaVacia(Moneda)
        ? Moneda->FieldByName(QStringLiteral("Abreviatura"))->AsString().trimmed()
        : QString();
    // With the currency list closed or empty the abbreviation is an empty text, and it is still
    // passed on, so the titles are set in that case too.
    ventas::TitulosMonedaRejilla(DBGrid1, abreviatura);
}
