// TfGENECSQL: the tool buttons over the statement's settings (users allowed, programs whose
// "Adicional" menu offers it, copies to other statements and companies) and over the result
// (text export and import, workbook, printing, chart, grid font) and the statement written by
// the AI assistant.
#include "genew/dialogos/Genecsql.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/dialogos/ResultadoSQL.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/SpeedButton.h"

#include <QPlainTextEdit>


namespace {

// Edits the settings of the selected statement and sends its result to files, paper or a chart.
// Changes of users, programs and font go to ListaInstrucciones through AsignarInstrucciones and
// stay in memory until the statement is saved, while the two copy operations work on the Filtro
// table itself. Moving over Filtro reloads ListaInstrucciones, so the copies keep the settings
// aside and put them back at the end. The output buttons work on QryConsultasSQL as the last run
// left it. The assistant's statement is put in the box and run through pbEjecutarClick like one
// typed by the user.
const QString kGenecsqlCRLF = QStringLiteral("\r\n");

// Accepts both line endings and drops empty lines, so an empty text gives an empty list and the
// callers can take that as nothing chosen.
QStringList GenecsqlHerramientasLineas(const QString &Texto)
{
    QString t = Texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.split(u'\n', Qt::SkipEmptyParts);
}

// Elements are trimmed and empty ones dropped, which lets the writers below end each element with
// a comma: "3,12," gives 3 and 12.
QStringList GenecsqlElementos(const QString &Valor)
{
    QStringList elementos;
    for (const QString &e : Valor.split(u','))
        if (!e.trimmed().isEmpty()) elementos << e.trimmed();
    return elementos;
}

// Integer columns count as chart series here, although the grid layout does not treat them as
// numeric.
bool GenecsqlEsSerie(TFieldType Tipo)
{
    return Tipo == TFieldType::ftFloat || Tipo == TFieldType::ftBCD || Tipo == TFieldType::ftFMTBcd
           || Tipo == TFieldType::ftInteger || Tipo == TFieldType::ftSmallint;
}

// Bar colours by series position. TextoGrafico limits the index to 4, so the fifth series and
// those after it share the last colour; adding a colour means raising that limit too.
const char *const kGenecsqlColores[] = {"Rojo", "Verde", "Azul", "Amarillo", "Magenta"};

} // namespace

// Called after the settings have changed in memory. Only the answer "SI" saves; with any other
// answer the change stays in ListaInstrucciones and is not written here.
void TfGENECSQL::RecordarGuardar()
{
    Esperar(500);
    MensajeInformacionSegunSilencio(QStringLiteral("Recuerde que los cambios realizados no serán efectivos hasta que las "
                                                   "aplicaciones de los usuarios afectados sean cerradas y abiertas de nuevo"));
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("Para que los cambios realizados queden registrados debe guardar la Sentencia "
                                             "SQL actual. ¿Desea hacerlo a continuación?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta == QLatin1String("SI")) pbGuardar_FiltroClick(pbGuardar_Filtro);
}

void TfGENECSQL::pbUsuarios_RestringirAccesoClick(QObject *)
{
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.SeleccionOpciones");
    // 1, 2.
    const QStringList actuales = GenecsqlElementos(ValorInstruccion(QStringLiteral("UsuariosAutorizados")));
    bool fallida = false;
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Codigo, Nombre FROM USUARIO   ORDER BY Codigo"),
                                                             QStringLiteral("DatabaseGeneral"), QString(), fallida);
    // A failed reading of the users leaves the current list as it was.
    if (fallida) return;
    QStringList lineas;
    // A row "12|Ventas" becomes "12 - Ventas", with a star at the end if code 12 is already
    // allowed. Everything after the first bar is kept, so a name may itself contain bars.
    for (const QString &fila : GenecsqlHerramientasLineas(filas)) {
        const QString codigo = fila.section(u'|', 0, 0);
        QString linea = codigo + QStringLiteral(" - ") + fila.section(u'|', 1);
        if (actuales.contains(codigo)) linea += u'*';
        lineas << linea;
    }
    // 3.
    const QString elegidas = nucleo.SeleccionOpciones(
        QStringLiteral("Titulo=Seleccion de Usuarios\r\nFormato=0,0,300,0\r\nModo=Multiple"), lineas.join(kGenecsqlCRLF));
    // 4. No user chosen lets every user run the statement.
    QString valor;
    // Only the text before the first space is stored, that is the code: "12 - Ventas" adds "12,".
    for (const QString &l : GenecsqlHerramientasLineas(elegidas)) valor += l.section(u' ', 0, 0) + u',';
    AsignarInstrucciones(QStringLiteral("UsuariosAutorizados=") + valor);
    // 5.
    RecordarGuardar();
}

void TfGENECSQL::pbConfigurar_PersonalizarMenuClick(QObject *)
{
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.SeleccionOpciones");
    // 1, 2. The program-map entries 100 to 9900; this program holds no container programs.
    const QStringList actuales = GenecsqlElementos(ValorInstruccion(QStringLiteral("AplicacionesContenedoras")));
    QStringList candidatos;
    // Goes through 100, 200 and so on up to 9900, which makes 99 possible entries; numbers without
    // a name are not offered.
    for (int numero = 100; numero <= 9900; numero += 100) {
        const QString nombre = nucleo.GetEntradaKRMVEXMAP(numero);
        if (nombre.isEmpty()) continue;
        // 3.
        candidatos << (actuales.contains(nombre) ? nombre + u'*' : nombre);
    }
    // 4.
    const QString elegidas = nucleo.SeleccionOpciones(
        QStringLiteral("Titulo=Seleccion de Aplicaciones Contenedoras\r\nFormato=0,0,300,0\r\nModo=Multiple\r\n"
                       "Opciones=Ordenada"),
        candidatos.join(kGenecsqlCRLF));
    // 5.
    QString valor;
    // Here the whole line is the value, as the program's name is what gets stored and compared the
    // next time the list is built.
    for (const QString &l : GenecsqlHerramientasLineas(elegidas)) valor += l + u',';
    AsignarInstrucciones(QStringLiteral("AplicacionesContenedoras=") + valor);
    // 6.
    RecordarGuardar();
}

void TfGENECSQL::pbCopiar_ConfiguracionClick(QObject *)
{
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.SeleccionOpciones");
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetFormatosPersonalizados");
    // 1.
    const QString descripcion = EditDescripcionFiltro->Text();
    // Taken from memory and not from the record, so changes not yet saved are copied too. It must
    // be read before the FindKey calls below, which replace ListaInstrucciones.
    const QString instrucciones = ListaInstrucciones.join(kGenecsqlCRLF);
    // 2.
    const QStringList elegidas = GenecsqlHerramientasLineas(nucleo.SeleccionOpciones(
        QStringLiteral("Titulo=Selección de Consultas SQL\r\nFormato=0,0,300,0\r\nModo=Multiple"),
        modulo.GetFormatosPersonalizados(0, QString(), QStringLiteral("ConsultasSQL"))));
    // 3.
    if (elegidas.isEmpty()) return;
    Esperar(500);
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer copiar la configuración a las consultas SQL indicadas?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    {
        CursorEspera cursor;
        for (const QString &d : elegidas) {
            // A description with no record under "SQL" is passed over without a message and the
            // copy goes on with the next one.
            if (!Filtro->FindKey({Variant(QStringLiteral("SQL")), Variant(d)})) continue;
            try {
                Filtro->Edit();
                Filtro->FieldByName(QStringLiteral("Instrucciones"))->SetAsString(instrucciones);
                Filtro->Post();
            } catch (const std::exception &) {
                // Cancel leaves the edit state so that the next FindKey can move on. One locked
                // record does not stop the rest, and those already posted stay copied.
                Filtro->Cancel();
                MensajeSegunSilencio(QStringLiteral("¡El registro está siendo utilizado por otro usuario!"));
            }
        }
        // Returning to the initial row reloads its settings, so the copied text is put back only
        // after this move.
        if (!descripcion.isEmpty()) Filtro->FindKey({Variant(QStringLiteral("SQL")), Variant(descripcion)});
        ListaInstrucciones = GenecsqlHerramientasLineas(instrucciones);
    }
    MensajeInformacionSegunSilencio(QStringLiteral("Recuerde que los cambios realizados no serán efectivos hasta que las "
                                                   "aplicaciones de los usuarios afectados sean cerradas y abiertas de nuevo"));
}

void TfGENECSQL::pbCopiar2_AOtrasEmpresasClick(QObject *)
{
    if (!fGENECOPI) throw ENoDisponible(QStringLiteral("CopiarRegistrosAOtrasEmpresas"));
    // The copy is made by the server from the table's range and filter text; the statements
    // hidden from this user by the record filter are left out through that text.
    // Moving over the rows reloads the settings: the unsaved ones and the current row come back.
    const QString descripcion = EditDescripcionFiltro->Text();
    const QStringList instrucciones = ListaInstrucciones;
    QStringList vistas;
    int todas = 0;
    if (Filtro->Active()) {
        // This loop sees only the rows the record filter accepts, while the count below covers all
        // the SQL statements. A difference between the two numbers means that some are hidden from
        // this user.
        for (Filtro->First(); !Filtro->Eof(); Filtro->Next())
            vistas << Entrecomillar(Filtro->FieldByName(QStringLiteral("Descripcion"))->AsString());
        bool fallida = false;
        todas = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM FILTRO WHERE NombreTabla = 'SQL'"),
                                                   QStringLiteral("Database"), QString(), fallida)
                    .trimmed()
                    .toInt();
    }
    // With 3 statements visible out of 5, the filter becomes "Descripcion IN (...)" with those
    // three names. With none visible it is "1 = 0", which matches no row, so nothing is copied.
    // When both numbers agree no filter is set.
    const bool restringir = vistas.size() != todas;
    if (restringir)
        Filtro->SetFilter(vistas.isEmpty() ? QStringLiteral("1 = 0")
                                           : QStringLiteral("Descripcion IN (") + vistas.join(QStringLiteral(", ")) + u')');
    try {
        fGENECOPI->CopiarRegistrosAOtrasEmpresas(Filtro, QString());
    } catch (...) {
        // The temporary filter must not outlive the copy, or the statement list would stay
        // restricted; it is removed here as well before the error goes on.
        if (restringir) Filtro->SetFilter(QString());
        ListaInstrucciones = instrucciones;
        throw;
    }
    if (restringir) Filtro->SetFilter(QString());
    if (!descripcion.isEmpty() && Filtro->Active()) Filtro->FindKey({Variant(QStringLiteral("SQL")), Variant(descripcion)});
    // Assigned last, because the FindKey above reloads the settings from the record.
    ListaInstrucciones = instrucciones;
}

void TfGENECSQL::pbExportarClick(QObject *)
{
    ModuloDatosRequerido("TModuloDatos.ExportarRegistros").ExportarRegistros(QryConsultasSQL, nullptr, QStringLiteral("SQL.TXT"), QString());
}

// Writes into the open result, which is why EjecutarConsulta enables its button only after a query
// opened with data modification on.
void TfGENECSQL::pbImportarClick(QObject *)
{
    ModuloDatosRequerido("TModuloDatos.ImportarRegistros").ImportarRegistros(QryConsultasSQL, nullptr, QStringLiteral("SQL.TXT"), QString());
}

void TfGENECSQL::pbExcelClick(QObject *)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.ExportarRegistrosAExcel");
    // A row still being edited or inserted has to be finished first, so that the workbook is not
    // made from a half-written record.
    if (QryConsultasSQL->State() == TDataSetState::dsEdit || QryConsultasSQL->State() == TDataSetState::dsInsert) {
        MensajeInformacionSegunSilencio(QStringLiteral("Debe finalizar la edición o grabación del registro antes de exportar"));
        return;
    }
    // Keeps the grid from following the export row by row. Each DisableControls needs its
    // EnableControls, also when the export throws; otherwise the grid would stop showing changes.
    QryConsultasSQL->DisableControls();
    try {
        modulo.ExportarRegistrosAExcel(QryConsultasSQL, nullptr, QStringLiteral("SQL"), QString());
    } catch (...) {
        QryConsultasSQL->EnableControls();
        throw;
    }
    QryConsultasSQL->EnableControls();
}

// Serves both print buttons; the sender decides whether the page is landscape.
void TfGENECSQL::pbImprimirClick(QObject *Sender)
{
    ImprimirResultadoSQL(QryConsultasSQL, EditDescripcionFiltro->Text(), DBGrid1->font(), Sender == pbImprimir2_Apaisado);
}

void TfGENECSQL::TextoGrafico(TDataSet *Datos, const QString &Titulo, int Valores, bool Tarta, QString &Parametros,
                              QString &Series)
{
    // The parameters are filled before the data is checked, so without an open data set the caller
    // gets them together with an empty Series.
    Parametros = QStringLiteral("Titulo=") + Titulo + u';' + (Tarta ? QStringLiteral("Medidas=450x300;") : QStringLiteral("Medidas=400x300;"))
                 + QStringLiteral("PanelControl=SI;StatusBar=SI;Leyenda=SI;");
    Series.clear();
    if (!Datos || !Datos->Active() || Datos->Fields().isEmpty()) return;
    // The first column labels the points and, if it is of a series type, is also drawn as a series
    // of its own.
    TField *etiqueta = Datos->Fields().first();
    int serie = 0;
    for (TField *campo : Datos->Fields()) {
        if (!GenecsqlEsSerie(campo->DataType())) continue;
        QString valores;
        int k = 0;
        double resto = 0;
        // The rows are walked once per series column. With Valores 2 and the rows A 10, B 20, C 5
        // and D 7, the text is "1:10:A:/2:20:B:/3:12:Otros:/", where 12 is the sum of the last
        // two.
        for (Datos->First(); !Datos->Eof(); Datos->Next()) {
            if (k < Valores) {
                ++k;
                valores += QString::number(k) + u':' + campo->AsString() + u':' + etiqueta->AsString() + QStringLiteral(":/");
            } else {
                resto += campo->AsFloat();
            }
        }
        if (resto != 0)
            valores += QString::number(Valores + 1) + u':' + FloatToStr(resto) + QStringLiteral(":Otros:/");
        if (Tarta)
            Series += QStringLiteral("Titulo=") + campo->FieldName() + QStringLiteral(";Tipo=Tarta;Color=;Marcas=SI;IncluirEnLeyenda=SI;Valores=")
                      + valores + kGenecsqlCRLF;
        else
            Series += QStringLiteral("Titulo=") + campo->FieldName() + QStringLiteral(";Tipo=Barras;Color=")
                      + QString::fromLatin1(kGenecsqlColores[qMin(serie, 4)]) + QStringLiteral(";IncluirEnLeyenda=SI;Valores=")
                      + valores + kGenecsqlCRLF;
        // Counts only the columns drawn, so columns of other types do not use up a colour.
        ++serie;
    }
    Datos->First();
}

void TfGENECSQL::pbGraficoClick(QObject *)
{
    // 1.
    if (!QryConsultasSQL->Active() || QryConsultasSQL->IsEmpty()) {
        MensajeInformacionSegunSilencio(QStringLiteral("No es posible realizar una representación gráfica de los datos"));
        return;
    }
    // 2.
    QString numero = QStringLiteral("10");
    PreguntaSegunSilencio(QStringLiteral("Introduzca el número de Valores a Representar"), numero);
    if (!ValidarEntero(numero, QStringLiteral("Valores a Representar"))) return;
    // 3.
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea que la representación sea en forma de tarta?"), QStringLiteral("NO"), respuesta);
    // 4, 5.
    QString parametros, series;
    // A negative number becomes 0, which puts every row into the point "Otros".
    TextoGrafico(QryConsultasSQL, EditDescripcionFiltro->Text(), qMax(0, numero.trimmed().toInt()),
                 respuesta == QLatin1String("SI"), parametros, series);
    // 6.
    ModuloDatosRequerido("TModuloDatos.VisualizarGrafico").VisualizarGrafico(parametros, series);
}

void TfGENECSQL::pbFontClick(QObject *)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.FontDialog1");
    if (!modulo.FontDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.FontDialog1"));
    modulo.FontDialog1->SetFont(DBGrid1->font());
    if (!modulo.FontDialog1->Execute()) return;
    const QFont fuente = modulo.FontDialog1->Font();
    DBGrid1->setFont(fuente);
    // The setting has room for one style only, and the first match wins: a font both bold and
    // italic is shown so in the grid now but stored with the code for bold.
    int estilo = 0;
    if (fuente.bold()) estilo = 1;
    else if (fuente.italic()) estilo = 2;
    else if (fuente.underline()) estilo = 4;
    else if (fuente.strikeOut()) estilo = 8;
    const int color = DBGrid1->palette().color(QPalette::Text).rgb() & 0xFFFFFF;
    // Qt gives the colour as red, green, blue from the high byte down, and the VCL order is the
    // reverse, so the outer bytes change places: 0xFF8000 becomes 0x0080FF.
    const int colorVCL = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
    // The order family, style, colour, size must match the indexes EjecutarConsulta reads.
    AsignarInstrucciones(QStringLiteral("Font=") + fuente.family() + u',' + ObtenerNombreEstiloFuente(estilo) + u','
                         + ObtenerNombreColor(colorVCL) + u',' + QString::number(fuente.pointSize()));
}

void TfGENECSQL::pbIAGClick(QObject *)
{
    QString respuesta;
    const QString sentencia = AbrirConsultaIA(QString(), QStringLiteral("Origen:GetTransactSQL(FullAccess)"), respuesta);
    // An assistant that hands back nothing leaves the statement being written as it is.
    if (sentencia.trimmed().isEmpty()) return;
    SentenciaSQL->setPlainText(sentencia);
    // Released before the run, so that the assistant's statement is not executed with the edit
    // button still down from earlier work.
    pbEditar->setChecked(false);
    pbImportar->setEnabled(false);
    pbEjecutarClick(pbEjecutar);
}
