// TfOCLIOFER: typing in the route panel: the time-entry mode of the operations' times, the
// searches of the route grids' code columns and of the route header's edits, the memo editor of
// the memo columns, and the drawing of memos of codes.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "warehouse/AlmamoduSQL.h"

#include <QPainter>

// ---- Time-entry mode ----------------------------------------------------------------------------

void TfOCLIOFER::DataSource12DataChange(QObject *, TField *Field)
{
    // convirtiendoTiempos is true while the converted value is written back further down, so a
    // change notice raised by that write stops here. Without it the result would be converted
    // again: 90 minutes become 1.5 hours, and a second pass would turn that into 0.025.
    if (!Field || importandoOperaciones || convirtiendoTiempos || !EnEdicion(Table12)) return;
    const QString campo = Field->FieldName();
    if (campo != QLatin1String("TiempoPreparacionPrev") && campo != QLatin1String("TiempoEjecucionPrev")) return;
    // Zero is the same time in every mode (and is what a post writes into an empty time): no
    // question for it.
    if (Field->IsNull() || Field->AsFloat() == 0) return;
    if (SexagesimalOCentesimal.isEmpty()) {
        // Asked once; the answer holds while the form is open.
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.SeleccionOpciones"));
        const QString modo = fGENEINIC
                                 ->SeleccionOpciones(QStringLiteral("Titulo=Modo Introducción Tiempos\r\nFormato=0,0,300,0\r\n"
                                                                    "Opciones=Modo en que introducir los tiempos"),
                                                     QStringLiteral("Sexagesimal\r\nCentesimal\r\nMinutos"))
                                 .section(QStringLiteral("\r\n"), 0, 0)
                                 .trimmed();
        // Any other answer, an empty one included, leaves the mode unset. The time stays as typed,
        // and the next nonzero time typed brings the question up again.
        if (modo != QLatin1String("Sexagesimal") && modo != QLatin1String("Centesimal") && modo != QLatin1String("Minutos")) return;
        SexagesimalOCentesimal = modo;
    }
    const double tecleado = Field->AsFloat();
    // The fields hold decimal hours, so Centesimal matches neither branch and the value passes
    // unchanged. In Minutos mode 100 becomes 1.667. ValidacionOperacionRutaOK relies on this: it
    // switches the mode to Centesimal while it copies the times of a standard operation, then
    // restores it.
    double horas = tecleado;
    if (SexagesimalOCentesimal == QLatin1String("Sexagesimal")) horas = ConvertirHorasMinutosEnDecimal(tecleado);
    else if (SexagesimalOCentesimal == QLatin1String("Minutos")) horas = RedondearDecimales(3, static_cast<long double>(tecleado) / 60);
    if (horas == tecleado) return;
    convirtiendoTiempos = true;
    try {
        Field->SetAsFloat(horas);
    } catch (...) {
        // The flag has to be cleared on the failure path too. Left set, it would make every later
        // time go in unconverted while the form is open.
        convirtiendoTiempos = false;
        throw;
    }
    convirtiendoTiempos = false;
}

// ---- Searches, memo editing, drawing -------------------------------------------------------------

void TfOCLIOFER::DBGridDblClick(QObject *Sender)
{
    auto *rejilla = qobject_cast<TKRMDBGrid *>(Sender);
    TKRMTable *tabla = TablaDeRejilla(rejilla);
    const TColumn *columna = rejilla ? rejilla->SelectedColumn() : nullptr;
    if (!tabla || !columna || !tabla->Active()) return;
    const QString campo = columna->FieldName();
    // Handled before the Edit below, because the memo editor's own handler decides whether the
    // table qualifies and puts the row in edit state itself.
    if (campo == QLatin1String("DescripcionAmpliada")) {
        DBGridEditButtonClick(Sender);
        return;
    }
    // The row enters edit state before the column is matched to a search, so double-clicking a
    // column without one, or picking nothing, still leaves the row being edited.
    if (!EnEdicion(tabla)) {
        try {
            tabla->Edit();
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡El registro está bloqueado por otro usuario!"));
            return;
        }
    }
    QString busqueda;
    // Table13 holds the components and has a single searchable column, CodigoComponente; the other
    // searches belong to the operation and alternative grids. What CodigoProceso means depends on
    // the row: suppliers when TipoOperacion is Externa, process centres for any other value, even
    // an empty one.
    if (campo == QLatin1String("CodigoOperacion") && tabla != Table13) busqueda = QStringLiteral("CODIGOOP");
    else if (campo == QLatin1String("CodigoProceso") && tabla != Table13)
        busqueda = TextoCampo(tabla, QStringLiteral("TipoOperacion")) == QLatin1String("Externa") ? QStringLiteral("PROVEEDR") : QStringLiteral("PROCESO");
    else if (campo == QLatin1String("CodigoOperario") && tabla != Table13) busqueda = QStringLiteral("OPERARIO");
    else if (campo == QLatin1String("CodigoGama") && tabla != Table13) busqueda = QStringLiteral("GCNTROL");
    else if (campo == QLatin1String("CodigoUtillaje") && tabla != Table13) busqueda = QStringLiteral("UTILLAJE");
    else if (campo == QLatin1String("CodigoComponente") && tabla == Table13) busqueda = QStringLiteral("ARTICULO");
    if (busqueda.isEmpty()) return;
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    const Variant elegido = fGENEINIC->BuscarRegistro(busqueda, 0, QString());
    // The first element of the result is the code. It replaces the whole field, also in the memo
    // columns that can hold several codes. It is not checked here; that happens in
    // ValidacionRutaAuxiliarOK when the column is left or the row is posted.
    if (elegido.isArray() && elegido.count() > 0) tabla->FieldByName(campo)->SetAsString(elegido[0].toString());
}

void TfOCLIOFER::DBGridEditButtonClick(QObject *Sender)
{
    auto *rejilla = qobject_cast<TKRMDBGrid *>(Sender);
    TKRMTable *tabla = TablaDeRejilla(rejilla);
    const TColumn *columna = rejilla ? rejilla->SelectedColumn() : nullptr;
    if (!tabla || tabla == Table13 || !columna || !tabla->Active()) return;
    const QString campo = columna->FieldName();
    QString titulo, busqueda;
    if (campo == QLatin1String("CodigoGama")) {
        titulo = QStringLiteral(" - Gamas de Control");
        busqueda = QStringLiteral("GCNTROL;0");
    } else if (campo == QLatin1String("CodigoUtillaje")) {
        titulo = QStringLiteral(" - Utillajes");
        busqueda = QStringLiteral("UTILLAJE;0");
    } else if (campo == QLatin1String("DescripcionAmpliada")) {
        titulo = QStringLiteral(" - Descripción Ampliada");
    } else {
        return;
    }
    if (!EnEdicion(tabla)) {
        try {
            tabla->Edit();
        } catch (const std::exception &) {
            // Unlike in DBGridDblClick, a refused edit ends without a message here.
            return;
        }
    }
    if (!busqueda.isEmpty()) {
        // The memo form is created on first use, since it must exist before its search text can be
        // set.
        if (!fGENEVMEM) fGENEVMEM = new TfGENEVMEM();
        fGENEVMEM->DatosBusquedas = busqueda;
    }
    // The number of the operation goes into the title, for example "Operación 10 - Utillajes".
    VisualizarAsignarCampoTexto(tabla, QStringLiteral("Operación ") + TextoCampo(tabla, QStringLiteral("NumeroOperacion")) + titulo, campo,
                                QString());
}

// Blank lines are dropped before counting, and trimming also removes the carriage return of each
// line. "A1\r\n\r\n" gives "A1", while "A1\r\nB2" gives "A1...". PrimerCodigoInexistente splits
// the memo by the same rule, so the codes shown are the ones validated.
QString TfOCLIOFER::TextoCeldaCodigos(const QString &Memo)
{
    QStringList codigos;
    for (const QString &l : Memo.split(u'\n'))
        if (!l.trimmed().isEmpty()) codigos << l.trimmed();
    if (codigos.isEmpty()) return QString();
    return codigos.size() > 1 ? codigos.first() + QStringLiteral("...") : codigos.first();
}

void TfOCLIOFER::DBGridDrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    auto *rejilla = qobject_cast<TKRMDBGrid *>(Sender);
    TKRMTable *tabla = TablaDeRejilla(rejilla);
    QPainter *lienzo = rejilla ? rejilla->Canvas() : nullptr;
    if (!lienzo || !Column || !tabla || !tabla->Active()) return;
    const QString campo = Column->FieldName();
    if (tabla != Table13 && (campo == QLatin1String("CodigoGama") || campo == QLatin1String("CodigoUtillaje"))) {
        // A memo of codes shows its first code, "..." when it holds more.
        const bool seleccionada = TGridDrawState(State).testFlag(TGridDrawStateFlag::gdSelected);
        lienzo->fillRect(Rect, seleccionada ? rejilla->palette().highlight() : rejilla->palette().base());
        lienzo->setPen(ColorLinea(0x808080));
        // The text comes from the table's current record, so the table must stand on the row being
        // painted. Two pixels are kept free on either side.
        lienzo->drawText(Rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, TextoCeldaCodigos(TextoCampo(tabla, campo)));
        return;
    }
    if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(Sender, Rect, DataCol, Column, TGridDrawState(State));
}

void TfOCLIOFER::EditRutaDblClick(QObject *Sender)
{
    if (Sender == EditCodigoRuta) {
        // The code of one of the article's production routes.
        if (!EnEdicion(Table11)) return;
        if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
        const Variant elegido = fGENEINIC->BuscarRegistroConFiltro(QStringLiteral("RUTA"), 0,
                                                        QStringLiteral("CodigoArticulo = ")
                                                            + almacen::Literal(TextoCampo(Table11, QStringLiteral("CodigoArticulo"))),
                                                        QString());
        // In this search the route code is the second element, hence the test for more than one.
        if (elegido.isArray() && elegido.count() > 1) Table11->FieldByName(QStringLiteral("CodigoRuta"))->SetAsString(elegido[1].toString());
        return;
    }
    // Another line's route: the form goes to its offer and line.
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    const Variant elegido = fGENEINIC->BuscarRegistro(QStringLiteral("RUTAAUX"), 0, QString());
    // Checked after the search, so the user can still look routes up during an edit, but the form
    // does not move away from a row being edited.
    if (!elegido.isArray() || elegido.count() < 1 || EnEdicionAlguna() || TablaRutaEnEdicion()) return;
    const QString documento = elegido[0].toString();
    bool ok1 = false, ok2 = false;
    const int oferta = documento.section(u'/', 0, 0).toInt(&ok1);
    const int linea = documento.section(u'/', 1, 1).toInt(&ok2);
    if (!ok1 || !ok2) return;
    // The offer is located first, and the line is looked for only if that offer was found.
    if (Table1->Locate(QStringLiteral("NumeroOferta"), Variant(oferta))) Table2->Locate(QStringLiteral("Linea"), Variant(linea));
}

