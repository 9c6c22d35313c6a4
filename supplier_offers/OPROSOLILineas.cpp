// TfOPROSOLI: the lines of a request (defaults, saving, the header's state, commands of the
// grid and its drawing), and deleting and duplicating a whole request.
#include "supplier_offers/OPROSOLI.h"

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
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "supplier_offers/DibujoLineas.h"
#include "offers/Opromodu.h"
#include "warehouse/Almamodu.h"

// ---- New lines and their posts -------------------------------------------------------------------

void TfOPROSOLI::Table2NewRecord()
{
    DBGrid1->SetSelectedIndex(0);
    // The line gets its number before the rest of its defaults are filled in.
    NumerarLineaNueva();
    Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
    // Date, reference and supplier start as copies of the header's. Later header saves renew the
    // supplier and the reference through Table1AfterPost, but not this date.
    Table2->FieldByName(QStringLiteral("FechaSolicitud"))->SetValue(Table1->FieldByName(QStringLiteral("Fecha"))->Value());
    Table2->FieldByName(QStringLiteral("NuestraReferencia"))->SetAsString(TextoCampo(Table1, "NuestraReferencia"));
    Table2->FieldByName(QStringLiteral("CodigoProveedor"))->SetValue(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->Value());
}

void TfOPROSOLI::Table2BeforePost()
{
    // Abort raises EAbort, which stops the post; GrabarDatos catches it and leaves the line in
    // insert to be corrected.
    if (!ValidacionSolicitudOK(nullptr)) Abort();
}

void TfOPROSOLI::Table2AfterPost()
{
    CamposModificados.clear();
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
    // The request's state depends on its lines, so it is worked out after each line post. It is
    // changed outside Table1, which is why the header is read again afterwards.
    if (MDOfProveedor) MDOfProveedor->AsignaEstadoSolicitud(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
    RefrescarCabecera();
}

void TfOPROSOLI::Table2AfterDelete()
{
    // While a whole request is being deleted its header is about to go too, so working out its
    // state after each line would be wasted and would refresh Table1 in mid-deletion.
    if (m_eliminandoSolicitud) return;
    RefrescarCabecera();
    if (MDOfProveedor) MDOfProveedor->AsignaEstadoSolicitud(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
    RefrescarCabecera();
}

void TfOPROSOLI::Table2AfterCancel()
{
    CamposModificados.clear();
}

// ---- The grid ------------------------------------------------------------------------------------

void TfOPROSOLI::DBGrid1Enter(QObject *)
{
    if (EnEdicion(Table1)) {
        GrabarDatos(Table1);
        // A header still in edit or insert was not saved. No line is opened for it then.
        if (EnEdicion(Table1)) return;
        DBGrid1->setFocus();
        DBGrid1->SetSelectedIndex(0);
    }
    // A first line is opened for a request that has none; entering the grid of a request with
    // lines adds nothing.
    if (!EnEdicion(Table2) && Table1->Active() && !TModuloDatos::EsTablaVacia(Table1) && TModuloDatos::EsTablaVacia(Table2))
        Table2->Append();
}

void TfOPROSOLI::DBGrid1ColExit(QObject *)
{
    if (!EnEdicion(Table2)) return;
    // Abort stops the move, so the user stays in the column whose value was refused.
    if (!ValidacionSolicitudOK(DBGrid1)) Abort();
}

void TfOPROSOLI::DBGrid1DblClick(QObject *)
{
    const TColumn *columna = DBGrid1->SelectedColumn();
    if (!columna) return;
    // The first column opens the line's documents, whatever field it shows, and does so without
    // putting the line in edit.
    if (DBGrid1->SelectedIndex() == 0) {
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
        ModuloDatos->DocumentacionElectronica(
            Table2->TableName(), QString::number(Table2->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()) + u'|'
                                     + QString::number(Table2->FieldByName(QStringLiteral("Linea"))->AsInteger()));
        return;
    }
    if (!EnEdicion(Table2)) {
        try {
            Table2->Edit();
        } catch (const std::exception &) {
            // A line that cannot be edited ends the command quietly, before any search window is
            // opened.
            return;
        }
    }
    if (columna->FieldName() == QLatin1String("CodigoArticulo")) {
        const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
        if (elegido.isArray() && elegido.count() > 0)
            Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(elegido[0].toString());
    } else if (columna->FieldName() == QLatin1String("DescripcionAmpliada")) {
        VisualizarAsignarCampoTexto(Table2,
                                    QStringLiteral("Artículo ") + TextoCampo(Table2, "CodigoArticulo")
                                        + QStringLiteral(" - Descripción Ampliada"),
                                    QStringLiteral("DescripcionAmpliada"), QString());
    }
}

void TfOPROSOLI::DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    const QString clave = QString::number(Table2->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()) + u'|'
        + QString::number(Table2->FieldByName(QStringLiteral("Linea"))->AsInteger());
    // Finished lines are told apart by the exact text "Terminada"; the result goes to the drawing
    // routine as a flag.
    DibujarCeldaLinea(DBGrid1, Table2, Sender, Rect, DataCol, Column, State,
                      TextoCampo(Table2, "Estado") == QLatin1String("Terminada"), QStringLiteral("LSOLICTD"), clave);
}

// ---- Inserting a line ----------------------------------------------------------------------------

bool TfOPROSOLI::MoverReferenciasLinea(int Numero, int Linea)
{
    return TModuloDatos::EjecutarSentenciaSQL(
               QStringLiteral("UPDATE LOFERTAP SET LineaSolicitud = LineaSolicitud + 1 WHERE NumeroSolicitud = ")
                   + QString::number(Numero) + QStringLiteral(" AND LineaSolicitud >= ") + QString::number(Linea),
               QStringLiteral("Database"), QStringLiteral("Silenciosa"))
        .isEmpty();
}

// ---- Deleting a request --------------------------------------------------------------------------

void TfOPROSOLI::EliminarDocumento()
{
    if (!EliminarSolicitud()) MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
}

bool TfOPROSOLI::EliminarSolicitud()
{
    // The lines and the header go in one unit of work: this form's own, or the one already
    // open, which then answers for them all. A line that cannot go, or a header that the
    // kernel's check keeps, leaves the request whole: this form's unit of work is undone, the
    // one already open is marked as failed. A unit of work that has already failed deletes
    // nothing more.
    bool propia = false;
    // Sets propia to tell whether this call opened the unit of work; that decides below who closes
    // it.
    if (!IniciarUnidadEliminacion(propia)) return false;
    m_eliminandoSolicitud = true;
    bool eliminada = false;
    try {
        // The lines go before their header, so at no moment is there a line without its request.
        EliminarFilas(Table2);
        Table1->Delete();
        // A failure may be noted in the unit of work without an exception reaching this point, so
        // coming through both deletions is not enough.
        eliminada = !ErrorEnTransaccion;
    } catch (const EAbort &) {
    } catch (const std::exception &) {
    }
    // Reached after success and failure alike, because the handlers above swallow the exception.
    // Left raised, the flag would stop later line deletions from updating the header's state.
    m_eliminandoSolicitud = false;
    // Just the unit opened here is closed here, and the result of closing it becomes the answer: a
    // commit that fails counts as a request not deleted.
    if (eliminada && propia) eliminada = fGENEINIC->FinalizarTransaccion();
    else if (!eliminada) DeshacerUnidadEliminacion(propia);
    if (!eliminada) {
        // The tables may have lost rows on screen that the undo brought back, so both are read
        // again.
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(Table2);
    }
    return eliminada;
}

// ---- Duplicating a request -----------------------------------------------------------------------

void TfOPROSOLI::pbDuplicarClick(QObject *)
{
    // Duplicating works from saved records, so nothing is done while a header or line is being
    // typed.
    if (EnEdicionAlguna() || !ModuloDatos) return;
    TDateTime fecha = 0;
    // The date is asked before anything is copied, so cancelling the question leaves no duplicate
    // behind.
    if (!PreguntarFechaDocumentoNuevo(QStringLiteral("Introduzca la Fecha de la nueva solicitud: "), DateTimeToStr(Now()), fecha))
        return;
    const QString resultado = ModuloDatos->DuplicarCabecerasLineas(Table1, Table2);
    // An empty text means success; with any other result the updates below must not run, since
    // Table1 may still be on the source request.
    if (!resultado.isEmpty()) return;
    // Read after the duplication, when Table1 is expected on the new request. The updates rely on
    // that position: taken earlier, this number would reset the source request.
    const QString numero = QString::number(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
    // The lines are closed while their rows are changed by direct statements, and opened again
    // below to show the new values.
    Table2->Close();
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LSOLICTD SET Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
                                           + QStringLiteral("  WHERE NumeroSolicitud = ") + numero,
                                       QStringLiteral("Database"), QString());
    // The copy must not keep the progress of its source: header and lines go back to pending, and
    // the header takes the date typed at the start.
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE SOLICTD SET EstadoGlobal = ") + Entrecomillar(QStringLiteral("Pendiente"))
                                           + u',' + QStringLiteral("  Fecha = ")
                                           + ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString())
                                           + QStringLiteral("  WHERE NumeroSolicitud = ") + numero,
                                       QStringLiteral("Database"), QString());
    Table2->Open();
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}
