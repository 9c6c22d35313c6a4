// TfCCOMPEDI: the lines grid: entering and leaving it (the header is posted first, a line is
// checked when a column or the grid is left), the searches of a double click, the extended
// description and the deletion key.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/SpeedButton.h"

// Turns what the user does in the lines grid into edits, checks and posts of Table2.
// PrepararEdicionLineas ties the grid and table events to their handlers and has to run before the
// grid is used for editing. Entering the grid saves the header and may open a first line, leaving
// a column checks that column, and leaving the grid checks the whole line and posts it. The post,
// edit and delete handlers hang from the table itself, so their checks also run when the change
// does not start in the grid.
void TfCCOMPEDI::DBGrid1Enter(QObject *)
{
    if (EnEdicion(Table1)) {
        GrabarDatos(Table1);
        // Still in edit means the header was not saved, and no line is begun under it.
        if (EnEdicion(Table1)) return;
        DBGrid1->setFocus();
        DBGrid1->SetSelectedIndex(0);
    }
    // Only an order that exists and has no lines gets one opened by itself. With lines present, or
    // one already in edit, entering the grid adds nothing.
    if (Table2->State() == TDataSetState::dsBrowse && Table1->Active() && !TModuloDatos::EsTablaVacia(Table1)
        && TModuloDatos::EsTablaVacia(Table2)) {
        // A refused Append is passed over: the user is in the grid all the same, without a new
        // line.
        try {
            Table2->Append();
        } catch (const std::exception &) {
        }
    }
}

void TfCCOMPEDI::DBGrid1ColExit(QObject *)
{
    if (!EnEdicion(Table2)) return;
    // Checks just the column being left; a refused value ends in Abort.
    if (!ValidarDatos(DBGrid1, DBGrid1->SelectedField())) Abort();
}

void TfCCOMPEDI::DBGrid1Exit(QObject *)
{
    // When the focus has gone to the cancel button the line is about to be discarded. Without this
    // test an unfinished line would be checked, or even posted, on the way to cancelling it.
    if (pbCancelar->hasFocus() || !EnEdicion(Table2)) return;
    // No field is passed, so the line is checked as a whole. If it fails it stays in edit,
    // unposted.
    if (ValidarDatos(DBGrid1, nullptr)) GrabarDatos(Table2);
}

void TfCCOMPEDI::DBGrid1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    // The modifiers must be exactly Ctrl: Ctrl+Shift+Delete is not taken.
    if (Key != Qt::Key_Delete || Shift != Qt::ControlModifier) return;
    // Marks the key as used before the deletion asks its question, so it is not handled again as a
    // plain Delete.
    Key = 0;
    EliminarLinea();
}

void TfCCOMPEDI::DBGrid1EditButtonClick(QObject *)
{
    if (!EnEdicion(Table2)) {
        try {
            Table2->Edit();
        } catch (const std::exception &) {
            // The edit was refused, for instance by a NO in Table2BeforeEdit, so the description
            // is not opened.
            return;
        }
    }
    VisualizarAsignarCampoTexto(Table2,
                                QStringLiteral("Artículo ") + Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString()
                                    + QStringLiteral(" - Descripción Ampliada"),
                                QStringLiteral("DescripcionAmpliada"), QString());
}

// Opens the search that fits the column and writes the chosen record into it. The kind of
// reference already typed decides which table is searched.
void TfCCOMPEDI::DBGrid1DblClick(QObject *)
{
    const TColumn *columna = DBGrid1->SelectedColumn();
    if (!columna || columna->FieldName().isEmpty()) return;
    if (columna->FieldName() == QLatin1String("DescripcionAmpliada")) {
        DBGrid1EditButtonClick(DBGrid1);
        return;
    }
    if (!EnEdicion(Table2)) Table2->Edit();
    const QString campo = columna->FieldName();
    const QString articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const QString destino = Table2->FieldByName(QStringLiteral("Destino"))->AsString();
    Variant elegido;
    QString prefijo;
    if (campo == QLatin1String("CodigoArticulo")) {
        // The destination is looked at before the article: a line meant for a planned order
        // searches the planned order lines, whatever article it holds.
        if (EsReferenciaPP(destino)) {
            elegido = BuscarRegistroConFiltro(QStringLiteral("LPEDIDOC"), 0,
                                              QStringLiteral("Estado=") + Entrecomillar(QStringLiteral("Previsto")), QString());
            prefijo = QStringLiteral("PP:");
        } else if (EsReferenciaOF(articulo)) {
            elegido = BuscarRegistroConFiltro(QStringLiteral("OORDEN"), 0,
                                              QStringLiteral("TipoOperacion = ") + Entrecomillar(QStringLiteral("Externa")), QString());
            prefijo = QStringLiteral("OF:");
        } else if (EsReferenciaUC(articulo)) {
            elegido = BuscarRegistro(QStringLiteral("UDADCOM"), 0, QString());
            prefijo = QStringLiteral("UC:");
        } else if (EsReferenciaUE(articulo)) {
            elegido = BuscarRegistro(QStringLiteral("UDADEXT"), 0, QString());
            prefijo = QStringLiteral("UE:");
        } else {
            elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
        }
    } else if (campo == QLatin1String("Destino")) {
        // The text now in the destination selects the row: "OF:" searches the operations in
        // OORDEN. A destination of none of these kinds opens no search.
        const struct
        {
            bool (*es)(const QString &);
            const char *tabla, *prefijo;
        } referencias[] = {{EsReferenciaOF, "OORDEN", "OF:"}, {EsReferenciaUC, "UDADCOM", "UC:"}, {EsReferenciaUE, "UDADEXT", "UE:"}};
        for (const auto &r : referencias)
            if (r.es(destino)) {
                elegido = BuscarRegistro(QString::fromLatin1(r.tabla), 0, QString());
                prefijo = QString::fromLatin1(r.prefijo);
                break;
            }
        if (prefijo.isEmpty()) return;
    } else if (campo == QLatin1String("DestinoContable") || campo == QLatin1String("DestinoContable2")) {
        // The table to search is itself a parameter; while it is not set, the double click does
        // nothing.
        const QString tabla = ParametroContabilidad(campo == QLatin1String("DestinoContable") ? "NombreTablaDestino" : "NombreTablaDestino2");
        if (tabla.isEmpty()) return;
        elegido = BuscarRegistro(tabla, 0, QString());
    } else {
        return;
    }
    // With nothing chosen the field keeps its value.
    if (!elegido.isArray() || elegido.count() == 0) return;
    // With a prefix, the first two columns form the reference: 1520 and 10 under "OF:" give
    // "OF:1520/10". Without one, the first column is the value.
    const QString valor = prefijo.isEmpty()
        ? elegido[0].toString()
        : prefijo + elegido[0].toString() + u'/' + (elegido.count() > 1 ? elegido[1].toString() : QString());
    Table2->FieldByName(campo)->SetAsString(valor);
}

// Until this has run, Table2 would post and delete without the questions, checks and linked
// changes of these handlers.
void TfCCOMPEDI::PrepararEdicionLineas()
{
    DBGrid1->SetReadOnly(false);
    Table2->BeforeEdit = [this](TDataSet *) { Table2BeforeEdit(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->BeforeDelete = [this](TDataSet *) { Table2BeforeDelete(); };
    Table2->AfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    DBGrid1->OnEnter = [this](QObject *s) { DBGrid1Enter(s); };
    DBGrid1->OnExit = [this](QObject *s) { DBGrid1Exit(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
}
