// TfOPROOFER: the lines of an offer (defaults, numbering, saving, the header's state, commands
// of the grid and its drawing) and deleting a whole offer.
#include "supplier_offers/OPROOFER.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "supplier_offers/DibujoLineas.h"
#include "offers/Opromodu.h"
#include "warehouse/Almamodu.h"


// ---- New lines and their posts -------------------------------------------------------------------

void TfOPROOFER::Table2BeforeInsert()
{
    TFormularioDocumento::Table2BeforeInsert();
    // An insertion at a position takes the number of the line it goes before; the numbers after
    // it have already moved up.
    if (EsInsercionLinea) ContadorLineas = EnteroCampo(Table2, "Linea");
}

// Runs once the record is in insert state, after Table2BeforeInsert. The line starts with the
// header's supplier, dates and reference, so the header must already hold them; DBGrid1Enter saves
// it before opening a line.
void TfOPROOFER::Table2NewRecord()
{
    Table2->FieldByName(QStringLiteral("CodigoProveedor"))->SetValue(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->Value());
    Table2->FieldByName(QStringLiteral("FechaOferta"))->SetValue(Table1->FieldByName(QStringLiteral("Fecha"))->Value());
    Table2->FieldByName(QStringLiteral("FechaValidez"))->SetValue(Table1->FieldByName(QStringLiteral("FechaValidez"))->Value());
    Table2->FieldByName(QStringLiteral("NuestraReferencia"))->SetAsString(TextoCampo(Table1, "NuestraReferencia"));
    Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Ofertada"));
    DBGrid1->SetSelectedIndex(0);
    NumerarLineaNueva();
    // During an insertion the number read in Table2BeforeInsert replaces the one NumerarLineaNueva
    // left. Otherwise the counter follows the number just given, so Table2BeforePost writes that
    // same value again.
    if (EsInsercionLinea) Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ContadorLineas);
    else ContadorLineas = EnteroCampo(Table2, "Linea");
}

void TfOPROOFER::Table2BeforeEdit()
{
    ClaveAnterior2 = ModuloDatos ? ModuloDatos->GetPosicion(Table2) : Variant::null();
}

void TfOPROOFER::Table2BeforePost()
{
    // No control and no column name ask for the whole line to be checked. When the check passes,
    // ValidacionOfertaOK also recalculates the line, so rates and amounts are settled before the
    // row is stored. Abort throws, and the save stops there.
    if (!ValidacionOfertaOK(nullptr, QString())) Abort();
    // Only a new line takes its number from the counter; an edited one keeps the number it was
    // stored with.
    if (Table2->State() == TDataSetState::dsInsert) Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ContadorLineas);
}

void TfOPROOFER::Table2AfterPost()
{
    CamposModificados.clear();
    // Offer, line and article are read before the refreshes below, which may leave the cursor on
    // another row.
    const int numero = EnteroCampo(Table1, "NumeroOferta");
    const int linea = EnteroCampo(Table2, "Linea");
    const QString articulo = TextoCampo(Table2, "CodigoArticulo");
    // While the lines are being saved again in bulk, the offer's state and the header are not
    // refreshed for each one.
    if (!m_regrabandoLineas) {
        if (MDOfProveedor) MDOfProveedor->AsignaEstadoOferta(numero);
        RefrescarCabecera();
    }
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
    if (EsInsercionLinea) {
        TModuloDatos::RefrescarTabla(Table2);
        Table2->FindKey({Variant(numero), Variant(linea)});
        MarcaInsercion.clear();
        EsInsercionLinea = false;
    }
    // A missing module, a closed parameter table or a table without this column all mean that no
    // tariff is recalculated.
    const TField *recalculo = MDAlmacen && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QStringLiteral("RecalculoTarifaAuto"))
        : nullptr;
    if (recalculo && recalculo->AsString() == QLatin1String("SI")) {
        MDAlmacen->RecalculaTarifaAuto(articulo);
    }
}

void TfOPROOFER::Table2AfterCancel()
{
    CamposModificados.clear();
    // An insertion given up leaves the moved lines where they are.
    EsInsercionLinea = false;
    // With the flag down and the bookmark cleared, the next new line is numbered in the ordinary
    // way.
    MarcaInsercion.clear();
}

// ---- Deleting a line -----------------------------------------------------------------------------

void TfOPROOFER::Table2BeforeDelete()
{
    // The position is kept before the row goes; Table2AfterDelete uses it to place the cursor.
    ClaveAnterior2 = ModuloDatos ? ModuloDatos->GetPosicion(Table2) : Variant::null();
    const int solicitud = EnteroCampo(Table2, "NumeroSolicitud");
    const int lineaSolicitud = EnteroCampo(Table2, "LineaSolicitud");
    // Only a line that names both a request and a request line came from one; a 0 in either skips
    // this block. The request line goes back to pending first and the request's overall state is
    // set afterwards. A failure in either is told to the user but does not stop the deletion.
    if (solicitud != 0 && lineaSolicitud != 0 && MDOfProveedor) {
        const QString oferta = QString::number(EnteroCampo(Table2, "NumeroOferta"));
        if (!MDOfProveedor->AsignaEstadoPendienteLSolicitud(solicitud, lineaSolicitud))
            MensajeSegunSilencio(QStringLiteral("¡El estado de la linea de la solicitud asociada a la oferta: ") + oferta + u'/'
                                 + QString::number(EnteroCampo(Table2, "Linea")) + QStringLiteral(" no ha sido actualizado a pendiente!"));
        if (!MDOfProveedor->AsignaEstadoSolicitud(solicitud))
            MensajeSegunSilencio(QStringLiteral("¡El estado global de la solicitud asociada a la oferta: ") + oferta
                                 + QStringLiteral(" no ha sido asignado!"));
    }
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table2);
}

void TfOPROOFER::Table2AfterDelete()
{
    // While the whole offer goes, its header is left alone: it is about to go too.
    if (m_eliminandoOferta || (ModuloDatos && ModuloDatos->EsEliminacionMultiple)) return;
    // The row is already gone here, so the state is worked out without it, and the header is
    // refreshed to show the result.
    if (MDOfProveedor) MDOfProveedor->AsignaEstadoOferta(EnteroCampo(Table1, "NumeroOferta"));
    RefrescarCabecera();
    // When the kept position can no longer be reached, the cursor goes to the last line.
    if (ModuloDatos && !ClaveAnterior2.isNull() && !ModuloDatos->GotoPosicion(Table2, ClaveAnterior2)) Table2->Last();
}

// ---- The grid ------------------------------------------------------------------------------------

void TfOPROOFER::DBGrid1Enter(QObject *)
{
    // The header has to be stored before its lines. If it is still being edited after GrabarDatos,
    // the save was not completed and no line is opened.
    if (EnEdicion(Table1)) {
        GrabarDatos(Table1);
        if (EnEdicion(Table1)) return;
        DBGrid1->setFocus();
        DBGrid1->SetSelectedIndex(0);
    }
    // An offer without lines opens its first one as soon as the grid is entered. If Append throws,
    // the grid is simply left without a new line.
    if (!EnEdicion(Table2) && Table1->Active() && !TModuloDatos::EsTablaVacia(Table1) && TModuloDatos::EsTablaVacia(Table2)) {
        try {
            Table2->Append();
        } catch (const std::exception &) {
        }
    }
}

void TfOPROOFER::DBGrid1Exit(QObject *)
{
    if (!EnEdicion(Table2)) return;
    // Passing the grid with an empty column name checks the whole line. A refusal brings the focus
    // back to the grid, and the line stays in edition.
    if (!ValidacionOfertaOK(DBGrid1, QString())) DBGrid1->setFocus();
}

void TfOPROOFER::DBGrid1ColExit(QObject *)
{
    if (!EnEdicion(Table2)) return;
    const TField *campo = DBGrid1->SelectedField();
    // Only the column being left is named, so the article is looked up again only when leaving
    // CodigoArticulo; the pick list check and the recalculation run for the other columns too.
    // Abort cuts the move short when the check fails.
    if (!ValidacionOfertaOK(DBGrid1, campo ? campo->FieldName() : QString())) Abort();
}

void TfOPROOFER::DBGrid1DblClick(QObject *)
{
    const TColumn *columna = DBGrid1->SelectedColumn();
    if (!columna) return;
    // The first column opens the documents attached to the line instead of editing it. Their key
    // is offer and line joined by a bar, for example 1200|3, the same form DBGrid1DrawColumnCell
    // uses.
    if (DBGrid1->SelectedIndex() == 0) {
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
        ModuloDatos->DocumentacionElectronica(Table2->TableName(), QString::number(EnteroCampo(Table2, "NumeroOferta")) + u'|'
                                                                         + QString::number(EnteroCampo(Table2, "Linea")));
        return;
    }
    // The line must be in edition before a field can be assigned. If Edit throws, the double click
    // does nothing more.
    if (!EnEdicion(Table2)) {
        try {
            Table2->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    if (columna->FieldName() == QLatin1String("CodigoArticulo")) {
        // A choice comes back as an array whose first element is the article code; anything else
        // leaves the line's article as it was.
        const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
        if (elegido.isArray() && elegido.count() > 0)
            Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(elegido[0].toString());
    } else if (columna->FieldName() == QLatin1String("DescripcionAmpliada")) {
        DBGrid1EditButtonClick(DBGrid1);
    }
}

void TfOPROOFER::DBGrid1EditButtonClick(QObject *)
{
    // The text dialog writes into DescripcionAmpliada, so the line is put in edition before it
    // opens.
    if (!EnEdicion(Table2)) {
        try {
            Table2->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    VisualizarAsignarCampoTexto(Table2, QStringLiteral("Artículo ") + TextoCampo(Table2, "CodigoArticulo")
                                            + QStringLiteral(" - Descripción Ampliada"),
                                QStringLiteral("DescripcionAmpliada"), QString());
}

// Makes room before the current line and opens a new one there. The pieces are linked by
// EsInsercionLinea: Table2BeforeInsert and Table2NewRecord take the number from it, and
// Table2AfterPost or Table2AfterCancel turn it off.
void TfOPROOFER::InsertarLinea()
{
    // Unsaved changes are dropped, so the line number used below is that of a stored row.
    if (EnEdicion(Table2)) Table2->Cancel();
    if (!ModuloDatos || TModuloDatos::EsTablaVacia(Table2)) return;
    // A line ordered from this one on keeps its number: the order line points at it.
    const QString pedidos = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT NumeroPedido FROM LPEDIDOC   WHERE NumeroOferta = ") + QString::number(EnteroCampo(Table1, "NumeroOferta"))
            + QStringLiteral("    AND LineaOferta >= ") + QString::number(EnteroCampo(Table2, "Linea")),
        QStringLiteral("Database"), QString());
    if (!pedidos.isEmpty()) {
        if (!pedidos.startsWith(QLatin1String("Error")))
            MensajeSegunSilencio(QStringLiteral(
                "¡No es posible la inserción en la posición actual porque hay líneas de oferta asignadas a pedidos!"));
        return;
    }
    MarcaInsercion = Table2->GetBookmark();
    if (!ModuloDatos->InsertaLineaTablaOK(Table2, MarcaInsercion)) {
        MarcaInsercion.clear();
        return;
    }
    // The flag goes up before Insert, since Insert fires the events that read it. Raised later,
    // the line would be numbered as an appended one.
    EsInsercionLinea = true;
    DBGrid1->setFocus();
    Table2->Insert();
}

void TfOPROOFER::DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    const QString clave = QString::number(EnteroCampo(Table2, "NumeroOferta")) + u'|' + QString::number(EnteroCampo(Table2, "Linea"));
    // The flag passed is true for a line in any state other than Ofertada.
    DibujarCeldaLinea(DBGrid1, Table2, Sender, Rect, DataCol, Column, State,
                      TextoCampo(Table2, "Estado") != QLatin1String("Ofertada"), QStringLiteral("LOFERTAP"), clave);
}

// ---- Deleting an offer ---------------------------------------------------------------------------

void TfOPROOFER::EliminarDocumento()
{
    // Delete fires Table1BeforeDelete, which removes the lines and ends in Abort when something
    // fails. That case has already shown its message, so it is caught apart from the general
    // error.
    try {
        Table1->Delete();
    } catch (const EAbort &) {
        // refused and already told
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
    }
}

// Turns a failure into false instead of letting it through, so that Table1BeforeDelete can undo
// the unit of work and lower its flag.
bool TfOPROOFER::EliminarLineasOferta()
{
    bool eliminadas = true;
    try {
        EliminarFilas(Table2);
    } catch (const EAbort &) {
        eliminadas = false;
    } catch (const std::exception &e) {
        eliminadas = false;
        const QString motivo = ExceptionMessage(e);
        MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando el registro: ")
                             + QString::number(EnteroCampo(Table1, "NumeroOferta")) + u'!'
                             + (motivo.isEmpty() ? QString() : QStringLiteral(" Motivo: ") + motivo));
    }
    return eliminadas;
}

void TfOPROOFER::Table1BeforeDelete()
{
    CursorEspera espera;
    // The lines and the header go in one unit of work: this form's own, or the one already
    // open, which then answers for them all.
    bool propia = false;
    // propia tells whether this call opened the unit of work; the same value has to reach
    // whichever call ends it below.
    bool correcto = IniciarUnidadEliminacion(propia);
    if (correcto) {
        // The flag keeps Table2AfterDelete from updating the header and moving the cursor for each
        // line removed.
        m_eliminandoOferta = true;
        correcto = EliminarLineasOferta();
        m_eliminandoOferta = false;
    }
    if (correcto) {
        try {
            fGENEINIC->DataSetBeforeDeleteStandard(Table1);
        } catch (const std::exception &) {
            correcto = false;
        }
    }
    // A database error may have been noted without an exception reaching this point, so the shared
    // flag is checked as well.
    if (correcto && ErrorEnTransaccion) correcto = false;
    if (!correcto) {
        MensajeSegunSilencio(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
        DeshacerUnidadEliminacion(propia);
        // The undo comes first, because Abort leaves the method. It also prevents the header from
        // being deleted after its lines were restored.
        Abort();
    }
    // Reached only when the lines are gone without error. The header row itself is deleted once
    // this handler returns.
    CerrarUnidadConEliminacion(propia);
}
