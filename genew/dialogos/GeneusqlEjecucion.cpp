// TfGENEUSQL: checking the variables' values, running the statement into the client data set,
// the grid's layout and the form's size, saving the edits and the outputs of the result.
#include "genew/dialogos/Geneusql.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/ResultadoSQL.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include <QLayout>

// Runs the saved statement and looks after its result. EjecutarConsulta checks the boxes with
// ValoresCorrectos, hands their texts to QryConsultasSQL and, for a query, opens ClientDataSet1;
// PrepararRejilla then sets font and column widths, and AjustarTamano fits the form to those
// widths, so the order matters. The state of pbEditar is read at each run and decides whether the
// rows can be edited, imported and saved. Saving, exporting, printing and filtering work on
// ClientDataSet1, which stays open after the query is closed.
bool TfGENEUSQL::ValoresCorrectos()
{
    // 1. A repeated variable's box takes the text of the first one.
    for (TEdit *e : std::as_const(edParametros)) {
        // A box whose name has an underscore is a repeat: "X_2" is cut to "X" and takes the text
        // of the box named "X". This runs before the checks, so EjecutarConsulta later collects
        // texts that already agree.
        const qsizetype guion = e->objectName().indexOf(u'_');
        if (guion < 0) continue;
        const QString base = e->objectName().left(guion);
        for (TEdit *o : std::as_const(edParametros))
            if (o->objectName() == base) e->SetText(o->Text());
    }
    // 2.
    const QStringList variables = VariablesSentenciaSQL(SentenciaSQL);
    bool correctos = true;
    // Variables, labels and boxes are matched by position, so the three lists must keep the same
    // order; the second bound covers a panel with fewer boxes than variables.
    for (int i = 0; i < variables.size() && i < edParametros.size(); ++i) {
        const QString &variable = variables[i];
        // Repeats are skipped because their text was copied from a box that is checked itself,
        // which avoids reporting one bad value twice.
        if (variable.isEmpty() || variable.contains(u'_')) continue;
        const QString nombre = lbParametros[i]->Caption();
        const QString valor = edParametros[i]->Text();
        bool valido = true;
        if (variable.startsWith(u'#')) {
            // A number without decimals is checked as an integer, another one as a real: "12"
            // equals its truncated value 12 and goes to ValidarEntero, while "12.5" differs from
            // 12 and goes to ValidarReal. Text that is not a number fails the first test, so it is
            // never converted here and ValidarReal gets it along with the label.
            const bool entero = ValidarReal(valor, QString()) && ConvertirTextoEnReal(valor, QString()) == double(qint64(ConvertirTextoEnReal(valor, QString())));
            valido = entero ? ValidarEntero(valor, nombre) : ValidarReal(valor, nombre);
        } else if (variable.startsWith(u'&')) {
            valido = ValidarFecha(valor, nombre);
        }
        // The loop goes on after a failure so that each wrong box gets its own check in one pass.
        correctos = correctos && valido;
    }
    return correctos;
}

// The second parameter is unnamed because the settings are read from Instrucciones in
// PrepararRejilla. Salida gets text only when the statement itself fails; invalid box values end
// the run early with Salida empty.
void TfGENEUSQL::EjecutarConsulta(const QString &Sentencia, const QString &, QString &Salida)
{
    // 1.
    Salida.clear();
    // Switched off first, so a run that stops or fails leaves nothing to export, import or save;
    // only a successful query switches them on again.
    for (TSpeedButton *b : {pbExportar, pbImportar, pbGuardar_Cambios}) b->setEnabled(false);
    ClientDataSet1->Close();
    QryConsultasSQL->Close();
    QryConsultasSQL->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    // 2.
    if (!ValoresCorrectos()) return;
    // 3, 4.
    QStringList valores;
    for (TEdit *e : std::as_const(edParametros)) valores << e->Text();
    // The text goes in before the values, since the parameters being filled belong to that text.
    QryConsultasSQL->SetSQLText(Sentencia);
    AsignarParametrosSentenciaSQL(QryConsultasSQL, valores);
    // 5.
    const bool consulta = EsConsulta(Sentencia);
    const QString progreso = consulta ? QStringLiteral("Ejecutando la consulta...") : QStringLiteral("Procesando datos...");
    CursorEspera cursor;
    if (EsConsultaInteractiva)
        StatusBar1->SetSimpleText(progreso);
    else
        MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Consulta SQL"), progreso, QString());
    // 6, 7.
    const bool editable = pbEditar->isChecked();
    // The mode was read once above, so data set, grid and buttons agree for the whole result.
    if (TModuloDatos::EjecutarQuery(QryConsultasSQL, QString())) {
        if (consulta) {
            ClientDataSet1->SetReadOnly(!editable);
            ClientDataSet1->Open();
            ClientDataSet1->First();
            DBGrid1->SetReadOnly(!editable);
            pbExportar->setEnabled(true);
            pbExcel_Exportar->setEnabled(true);
            pbImportar->setEnabled(editable);
            pbGuardar_Cambios->setEnabled(editable);
            PrepararRejilla();
            AjustarTamano();
        } else {
            MensajeInformacionSegunSilencio(QStringLiteral("El proceso ha finalizado correctamente"));
        }
        // Set after AjustarTamano, which still needs the old value to size the form. A failed run
        // leaves it true, so the next successful one does the first sizing.
        EsPrimeraConsulta = false;
    } else {
        Salida = QStringLiteral("Error: No ha sido posible realizar la consulta SQL");
    }
    // 8.
    QryConsultasSQL->Close();
    // These three follow pbExportar, so after a failure or a statement that is not a query they
    // end up disabled too.
    pbExcel_Exportar->setEnabled(pbExportar->isEnabled());
    pbImprimir->setEnabled(pbExportar->isEnabled());
    pbImprimir2_Apaisado->setEnabled(pbExportar->isEnabled());
    if (EsConsultaInteractiva)
        StatusBar1->SetSimpleText(QString());
    else
        MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

// The "Font" setting is a comma list: family, style, colour, size. If reading it throws, the
// columns are still prepared with whatever font the grid has by then.
void TfGENEUSQL::PrepararRejilla()
{
    // 1.
    try {
        const QString fuente = ObtenerValorParametro(QStringLiteral("Font"), Instrucciones);
        if (!fuente.isEmpty()) {
            QFont f = DBGrid1->font();
            const QString nombre = ObtenerElemento(0, fuente, QStringLiteral(","));
            f.setFamily(nombre == QLatin1String("MS Sans Serif") ? FuenteAplicacion.family() : nombre);
            const int estilo = ObtenerEstiloFuente(ObtenerElemento(1, fuente, QStringLiteral(",")));
            // The style is a single number, so at most one of the four attributes is on; a value
            // outside 0 to 3 clears them all.
            f.setBold(estilo == 0);
            f.setItalic(estilo == 1);
            f.setUnderline(estilo == 2);
            f.setStrikeOut(estilo == 3);
            int tamano = ObtenerElemento(3, fuente, QStringLiteral(",")).trimmed().toInt();
            // Sizes 8 and 9 give way to the application's own size, scaled; a 12 stays 12. A
            // missing or unreadable size converts to 0 and leaves the grid's size alone.
            if (tamano == 8 || tamano == 9) tamano = Escala(FuenteAplicacion.pointSize() > 0 ? FuenteAplicacion.pointSize() : tamano);
            if (tamano > 0) f.setPointSize(tamano);
            DBGrid1->setFont(f);
            QPalette paleta = DBGrid1->palette();
            paleta.setColor(QPalette::Text, QColorDeColor(ObtenerColorPorNombre(ObtenerElemento(2, fuente, QStringLiteral(",")))));
            DBGrid1->setPalette(paleta);
        }
    } catch (const std::exception &) {
    }
    // 2.
    OcultarCamposNoVisiblesUsuario(this);
    // 3.
    const int anchoLetra = QFontMetrics(DBGrid1->font()).horizontalAdvance(u'A') + 2;
    // Widths are measured after the font is set. If an "A" is 8 pixels wide, each character counts
    // 10, so a field of 15 characters gets 150 pixels.
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *columna = DBGrid1->Columns()[i];
        TField *campo = columna->Field();
        columna->Title().SetCaption(AbreviarNombre(columna->Title().Caption(), 1));
        if (!campo) continue;
        if (campo->DataType() == TFieldType::ftMemo || campo->DataType() == TFieldType::ftWideMemo)
            columna->SetWidth(Escala(200));
        else
            columna->SetWidth(CalcularAnchoCampo(campo) * anchoLetra);
        if (auto *numero = qobject_cast<TFloatField *>(campo); numero && fGENEINIC)
            numero->SetDisplayFormat(fGENEINIC->ReasignaPlantilla(campo->FieldName()));
        PrepararCampoFechaHoraSQL(campo);
    }
}

void TfGENEUSQL::AjustarTamano()
{
    const int columnas = TModuloDatos::GeTKRMDBGridColumnsSize(DBGrid1);
    if (EsPrimeraConsulta) {
        int ancho = width();
        // With a form 1000 wide, columns adding up to 500 give 540, raised to the minimum of 640;
        // a variables panel 700 wide then raises it to 740. Columns wider than the form leave its
        // width as it is. Later runs skip this and keep the user's size.
        if (columnas < ancho) ancho = columnas + 40;
        ancho = qMax(ancho, 640);
        if (PanelParametros->isVisibleTo(this)) ancho = qMax(ancho, PanelParametrosInterno->width() + 40);
        resize(ancho, height());
        if (!EsConsultaInteractiva) PosicionarPanel(this, QStringLiteral("Centro"));
    }
    // The grid has its place in the restored form before its columns fill its width.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // Applies the pending layout now; otherwise it could later undo the width given to the grid
    // below.
    if (layout()) layout()->activate();
    if (columnas < width() && ModuloDatos) {
        DBGrid1->resize(width(), DBGrid1->height());
        ModuloDatos->RedimensionarDBGrid(DBGrid1);
    }
}

void TfGENEUSQL::pbEjecutarClick(QObject *)
{
    QString salida;
    EjecutarConsulta(SentenciaSQL, Instrucciones, salida);
}

// Releasing the button locks the grid at once. Pressing it is not enough to edit, because
// ClientDataSet1 and the import and save buttons only take the new mode in EjecutarConsulta, hence
// the message.
void TfGENEUSQL::pbEditarClick(QObject *)
{
    DBGrid1->SetReadOnly(!pbEditar->isChecked());
    if (!pbEditar->isChecked()) {
        pbImportar->setEnabled(false);
        return;
    }
    QryConsultasSQL->SetReadOnly(false);
    MensajeInformacionSegunSilencio(
        QStringLiteral("Para hacer efectiva la activación de la Modificación de Datos debe volver a ejecutar la consulta."));
}

void TfGENEUSQL::pbGuardar_CambiosClick(QObject *)
{
    if (!ClientDataSet1->Active()) return;
    // Posts the row still being typed, so that it is among the changes to apply.
    if (ClientDataSet1->State() == TDataSetState::dsEdit || ClientDataSet1->State() == TDataSetState::dsInsert)
        ClientDataSet1->Post();
    // The changes go to the statement's one table, located by its whole primary key.
    QString tabla;
    bool varias = false;
    QStringList columnas;
    for (const TFieldDef &d : ClientDataSet1->FieldDefs().Items()) {
        // Result columns with no base table are ignored. Names that differ only in case count as
        // one table, while columns from two tables set varias and the save is refused.
        if (d.BaseTable.isEmpty()) continue;
        if (tabla.isEmpty()) tabla = d.BaseTable;
        else if (d.BaseTable.compare(tabla, Qt::CaseInsensitive) != 0) varias = true;
        columnas << d.BaseColumn.toUpper();
    }
    QStringList clave;
    if (!tabla.isEmpty() && !varias)
        for (const QString &c : ModuloDatosRequerido("TModuloDatos.NombreCamposIndice").NombreCamposIndice(tabla, QString()).split(u';'))
            if (!c.trimmed().isEmpty()) clave << c.trimmed().toUpper();
    // An empty key is refused as well. With key "A;B" and a result holding only B, completa
    // becomes false, since a row could not be told apart from others sharing that B.
    bool completa = !clave.isEmpty();
    for (const QString &c : std::as_const(clave)) completa = completa && columnas.contains(c);
    if (tabla.isEmpty() || varias || !completa) {
        MensajeSegunSilencio(QStringLiteral("¡No es posible guardar los cambios! La consulta debe leer una sola tabla e "
                                            "incluir todas las columnas de su clave principal."));
        return;
    }
    CursorEspera cursor;
    // Zero is the number of errors tolerated, so the first one stops the update.
    ClientDataSet1->ApplyUpdates(0);
}

// The chosen font lasts until the next successful query, when PrepararRejilla applies the "Font"
// setting again if there is one. Column widths are not recalculated here.
void TfGENEUSQL::pbFontClick(QObject *)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.FontDialog1");
    if (!modulo.FontDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.FontDialog1"));
    modulo.FontDialog1->SetFont(DBGrid1->font());
    if (modulo.FontDialog1->Execute()) DBGrid1->setFont(modulo.FontDialog1->Font());
}

void TfGENEUSQL::pbExportarClick(QObject *)
{
    ModuloDatosRequerido("TModuloDatos.ExportarRegistros").ExportarRegistros(ClientDataSet1, nullptr, QStringLiteral("SQL.TXT"), QString());
}

void TfGENEUSQL::pbImportarClick(QObject *)
{
    ModuloDatosRequerido("TModuloDatos.ImportarRegistros").ImportarRegistros(ClientDataSet1, nullptr, QStringLiteral("SQL.TXT"), QString());
}

void TfGENEUSQL::pbExcel_ExportarClick(QObject *)
{
    ModuloDatosRequerido("TModuloDatos.ExportarRegistrosAExcel")
        .ExportarRegistrosAExcel(ClientDataSet1, nullptr, QStringLiteral("SQL.XLS"), QString());
}

// Serves both print buttons; the sender tells whether the landscape one was pressed.
void TfGENEUSQL::pbImprimirClick(QObject *Sender)
{
    ImprimirResultadoSQL(ClientDataSet1, windowTitle(), DBGrid1->font(), Sender == pbImprimir2_Apaisado);
}

void TfGENEUSQL::FiltrarRegistrosporValorClick(QObject *Sender)
{
    if (fGENEINIC) fGENEINIC->FiltrarRegistrosporValorClick(Sender, DBGrid1, QString());
}

void TfGENEUSQL::CancelarFiltros1Click(QObject *)
{
    try {
        ClientDataSet1->SetFilter(QString());
        ClientDataSet1->SetFiltered(false);
    } catch (const std::exception &) {
    }
}

void TfGENEUSQL::DBGrid1EditButtonClick(QObject *)
{
    EditarCeldaMemoSQL(DBGrid1, ClientDataSet1);
}

void TfGENEUSQL::pbSalirClick(QObject *)
{
    Close();
}

void TfGENEUSQL::BuscarDatosDBEdit(QObject *) {}
