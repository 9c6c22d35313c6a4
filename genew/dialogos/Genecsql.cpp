// TfGENECSQL: making the console, its saved statements (choice, save, save as, delete), the
// per-user list, the modes, the change of database and the standard keys.
#include "genew/dialogos/Genecsql.h"

#include "ui_Genecsql.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GestionExcepcionesDialogo.h"
#include "genew/dialogos/ResultadoSQL.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>

// The destructor resets this pointer when it refers to the console being destroyed, so it does not
// dangle after a close.
TfGENECSQL *fGENECSQL = nullptr;

namespace {

// Value of NombreTabla in the rows this console stores in Filtro. The range, the key searches and
// the append must use the same value, or saved statements would not be found again.
const QString kGenecsqlTabla = QStringLiteral("SQL");

QString GenecsqlCampo(TKRMTable *Tabla, const char *Nombre)
{
    return Tabla->FieldByName(QString::fromLatin1(Nombre))->AsString();
}

// Only \r\n and \n count as line ends. Empty lines at the end are dropped, so "A=1\r\nB=2\r\n"
// gives two entries and an empty text gives none.
QStringList GenecsqlLineas(const QString &Texto)
{
    QString t = Texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lineas = t.split(u'\n');
    while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

// True when the name is a plain identifier and a database of that name exists on the server
// of the data folder.
bool GenecsqlExisteBaseDatos(const QString &Nombre)
{
    // Checked before the statement is built, so only letters, digits and underscores reach the
    // server: Datos_2 passes, while 2Datos and "Mi Base" are refused without a query.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(Nombre).hasMatch()) return false;
    bool fallida = false;
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT name FROM master.dbo.sysdatabases WHERE name = ") + Entrecomillar(Nombre),
        QStringLiteral("master"), QStringLiteral("Silenciosa"), fallida);
    // A failed query counts as a database that does not exist, so the caller keeps its current
    // one.
    if (fallida) return false;
    for (const QString &f : GenecsqlLineas(filas))
        if (f.compare(Nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

// Builds the widgets, then the data objects, then the menus and handlers. Create() stays at the
// end because FormCreate uses nearly all of them; a member added later has to be set before that
// call.
TfGENECSQL::TfGENECSQL(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfGENECSQL)
{
    ui->setupUi(this);
    // These members are shortcuts to the widgets made by setupUi. The widgets belong to the form
    // through Qt's parent ownership, so none of them is deleted by hand.
    PanelBotones = ui->PanelBotones;
    PanelSentencia = ui->PanelSentencia;
    PanelDescripcionFiltro = ui->PanelDescripcionFiltro;
    PanelInserciones = ui->PanelInserciones;
    EditDescripcionFiltro = ui->EditDescripcionFiltro;
    SentenciaSQL = ui->SentenciaSQL;
    DBGrid1 = ui->DBGrid1;
    LBComandosSQL = ui->LBComandosSQL;
    LBTablas = ui->LBTablas;
    LBCampos = ui->LBCampos;
    LBOperacion = ui->LBOperacion;
    pbEjecutar = ui->pbEjecutar;
    pbGuardar_Filtro = ui->pbGuardar_Filtro;
    pbGuardar2_FiltroComo = ui->pbGuardar2_FiltroComo;
    pbEliminar_Filtro = ui->pbEliminar_Filtro;
    pbEditar = ui->pbEditar;
    pbGrid = ui->pbGrid;
    pbDatabase_Cambiar = ui->pbDatabase_Cambiar;
    pbRefrescar = ui->pbRefrescar;
    pbUsuarios_RestringirAcceso = ui->pbUsuarios_RestringirAcceso;
    pbConfigurar_PersonalizarMenu = ui->pbConfigurar_PersonalizarMenu;
    pbCopiar_Configuracion = ui->pbCopiar_Configuracion;
    pbCopiar2_AOtrasEmpresas = ui->pbCopiar2_AOtrasEmpresas;
    pbExportar = ui->pbExportar;
    pbImportar = ui->pbImportar;
    pbExcel = ui->pbExcel;
    pbImprimir = ui->pbImprimir;
    pbImprimir2_Apaisado = ui->pbImprimir2_Apaisado;
    pbGrafico = ui->pbGrafico;
    pbFont = ui->pbFont;
    pbIAG = ui->pbIAG;
    pbSalir = ui->pbSalir;

    Filtro = new TKRMTable(this);
    Filtro->setObjectName(QStringLiteral("Filtro"));
    Filtro->SetDatabaseName(QStringLiteral("KRMPDX"));
    Filtro->SetTableName(QStringLiteral("FILTRO"));
    // The handler has no effect until FormCreate switches filtering on, once the table is open.
    Filtro->SetOnFilterRecord([this](TDataSet *d, bool &a) { FiltroFilterRecord(d, a); });
    DSFiltro = new TKRMDataSource(this);
    DSFiltro->setObjectName(QStringLiteral("DSFiltro"));
    DSFiltro->SetDataSet(Filtro);
    DSFiltro->OnDataChange = [this](QObject *s, TField *f) { DSFiltroDataChange(s, f); };
    EditDescripcionFiltro->SetListSource(DSFiltro);
    // The description is both the key and the text shown, which is why the other methods can use
    // the combo's text directly in FindKey.
    EditDescripcionFiltro->SetKeyField(QStringLiteral("Descripcion"));
    EditDescripcionFiltro->SetListField(QStringLiteral("Descripcion"));
    EditDescripcionFiltro->setMaxVisibleItems(27);
    EditDescripcionFiltro->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { EditDescripcionFiltroClick(s); }); };

    QryConsultasSQL = new TKRMQuery(this);
    QryConsultasSQL->setObjectName(QStringLiteral("QryConsultasSQL"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(QryConsultasSQL);
    DBGrid1->SetOptions(DBGrid1->Options() | TDBGridOption::dgTitleClick);
    // The grid starts read-only; the wish to modify data is held by pbEditar and read through
    // ModificacionDatos.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->OnTitleClick = [this](TColumn *c) { ConGestionExcepciones(this, [&] { DBGrid1TitleClick(c); }); };
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *c, TGridDrawState) {
        DibujarCeldaMemoSQL(DBGrid1, r, c);
    };

    PopUpGrid = new TPopupMenu(this);
    PopUpGrid->setObjectName(QStringLiteral("PopUpGrid"));
    // Adds one entry to the grid's menu. A null handler leaves the callback empty, which is how
    // the separators are made; with a handler, the click runs inside ConGestionExcepciones.
    const auto item = [this](const char *nombre, const QString &titulo, void (TfGENECSQL::*clic)(QObject *)) {
        std::function<void(QObject *)> alPulsar;
        if (clic) alPulsar = [this, clic](QObject *s) { ConGestionExcepciones(s, [&] { (this->*clic)(s); }); };
        return PopUpGrid->AddItem(this, QString::fromLatin1(nombre), titulo, std::move(alPulsar));
    };
    BuscarRegistroconValorIguala1 = item("BuscarRegistroconValorIguala1", QStringLiteral("&Buscar Registro con Valor Igual a..."),
                                         &TfGENECSQL::BuscarRegistroconValorIguala1Click);
    item(nullptr, QStringLiteral("-"), nullptr);
    FiltrarRegistrosporValorIgualA = item("FiltrarRegistrosporValorIgualA", QStringLiteral("Filtrar Registros por Valor &Igual a..."),
                                          &TfGENECSQL::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValorDesde = item("FiltrarRegistrosporValorDesde", QStringLiteral("Filtrar Registros por Valor &Desde..."),
                                         &TfGENECSQL::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValorHasta = item("FiltrarRegistrosporValorHasta", QStringLiteral("Filtrar Registros por Valor &Hasta..."),
                                         &TfGENECSQL::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValoresDesdeHasta1 =
        item("FiltrarRegistrosporValoresDesdeHasta1", QStringLiteral("Filtrar Registros por Valores Desde/Hasta..."),
             &TfGENECSQL::FiltrarRegistrosporValoresDesdeHasta1Click);
    CancelarFiltros1 = item("CancelarFiltros1", QStringLiteral("&Cancelar Filtros"), &TfGENECSQL::CancelarFiltros1Click);
    item(nullptr, QStringLiteral("-"), nullptr);
    CancelarOrdenadoPor1 = item("CancelarOrdenadoPor1", QStringLiteral("Cancelar &Ordenado Por"),
                                &TfGENECSQL::CancelarOrdenadoPor1Click);
    DBGrid1->SetPopupMenu(PopUpGrid);

    // Actions attached to the statement editor. The action itself is passed as sender, and the
    // form owns it.
    const auto accion = [this](const char *nombre, const QString &titulo, void (TfGENECSQL::*clic)(QObject *)) {
        auto *a = new QAction(titulo, this);
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, [this, a, clic] { (this->*clic)(a); });
        SentenciaSQL->addAction(a);
        return a;
    };
    InsertarComandoSQL1 = accion("InsertarComandoSQL1", QStringLiteral("Insertar Comando S&QL"), &TfGENECSQL::InsertarComandoSQL1Click);
    InsertarTabla1 = accion("InsertarTabla1", QStringLiteral("Insertar &Tabla"), &TfGENECSQL::InsertarTabla1Click);
    InsertarCampo1 = accion("InsertarCampo1", QStringLiteral("Insertar &Campo"), &TfGENECSQL::InsertarCampo1Click);

    LBComandosSQL->SetItems({QStringLiteral("SELECT"), QStringLiteral("DISTINCT"), QStringLiteral("FROM"),
                             QStringLiteral("WHERE"), QStringLiteral("GROUP BY"), QStringLiteral("HAVING"),
                             QStringLiteral("ORDER BY"), QStringLiteral("DESCENDING"), QStringLiteral("JOIN"),
                             QStringLiteral("ON"), QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
                             QStringLiteral("LIKE"), QStringLiteral("IS NULL"), QStringLiteral("IS NOT NULL"),
                             QStringLiteral("BETWEEN ... AND"), QStringLiteral("ALL"), QStringLiteral("ANY"),
                             QStringLiteral("SOME"), QStringLiteral("EXISTS"), QStringLiteral("SINGULAR"),
                             QStringLiteral("AVG( )"), QStringLiteral("COUNT( )"), QStringLiteral("MIN( )"),
                             QStringLiteral("MAX( )"), QStringLiteral("SUM( )")});
    LBOperacion->SetItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="),
                           QStringLiteral("<="), QStringLiteral("<>"), QStringLiteral("+"), QStringLiteral("-"),
                           QStringLiteral("*"), QStringLiteral("/")});
    LBTablas->setSortingEnabled(true);
    // A single click on a table runs LBTablasClick, while a double click in any of the four lists
    // has its own handler.
    LBTablas->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { LBTablasClick(s); }); };
    LBComandosSQL->OnDblClick = [this](QObject *s) { LBComandosSQLDblClick(s); };
    LBTablas->OnDblClick = [this](QObject *s) { LBTablasDblClick(s); };
    LBCampos->OnDblClick = [this](QObject *s) { LBCamposDblClick(s); };
    LBOperacion->OnDblClick = [this](QObject *s) { LBOperacionDblClick(s); };
    // Resizing the description panel and dragging the insertion panel are both handled in
    // eventFilter, which receives nothing from these panels without these two calls.
    PanelInserciones->installEventFilter(this);
    PanelDescripcionFiltro->installEventFilter(this);

    // The tool bar shows the buttons' pictures; their hints say what they do.
    for (TSpeedButton *b : PanelBotones->findChildren<TSpeedButton *>()) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The pressed state of these two buttons is the mode itself; no separate flag is kept.
    // ModificacionDatos reads the first, and pbGridClick and EditDescripcionFiltroClick read the
    // second.
    pbEditar->setCheckable(true);
    pbGrid->setCheckable(true);
    // Connects a button to its handler inside ConGestionExcepciones. The handler is captured by
    // value because the lambdas passed in below are temporaries that are gone when the button is
    // clicked.
    const auto enlazar = [](TSpeedButton *b, auto clic) {
        b->OnClick = [b, clic](QObject *s) { ConGestionExcepciones(b, [&] { clic(s); }); };
    };
    enlazar(pbEjecutar, [this](QObject *s) { pbEjecutarClick(s); });
    enlazar(pbGuardar_Filtro, [this](QObject *s) { pbGuardar_FiltroClick(s); });
    enlazar(pbGuardar2_FiltroComo, [this](QObject *s) { pbGuardar2_FiltroComoClick(s); });
    enlazar(pbEliminar_Filtro, [this](QObject *s) { pbEliminar_FiltroClick(s); });
    enlazar(pbEditar, [this](QObject *s) { pbEditarClick(s); });
    enlazar(pbGrid, [this](QObject *s) { pbGridClick(s); });
    enlazar(pbDatabase_Cambiar, [this](QObject *s) { pbDatabase_CambiarClick(s); });
    enlazar(pbRefrescar, [this](QObject *s) { pbRefrescarClick(s); });
    enlazar(pbSalir, [this](QObject *s) { pbSalirClick(s); });
    enlazar(pbUsuarios_RestringirAcceso, [this](QObject *s) { pbUsuarios_RestringirAccesoClick(s); });
    enlazar(pbConfigurar_PersonalizarMenu, [this](QObject *s) { pbConfigurar_PersonalizarMenuClick(s); });
    enlazar(pbCopiar_Configuracion, [this](QObject *s) { pbCopiar_ConfiguracionClick(s); });
    enlazar(pbCopiar2_AOtrasEmpresas, [this](QObject *s) { pbCopiar2_AOtrasEmpresasClick(s); });
    enlazar(pbExportar, [this](QObject *s) { pbExportarClick(s); });
    enlazar(pbImportar, [this](QObject *s) { pbImportarClick(s); });
    enlazar(pbExcel, [this](QObject *s) { pbExcelClick(s); });
    enlazar(pbImprimir, [this](QObject *s) { pbImprimirClick(s); });
    // Shares its handler with pbImprimir, so the sender is what tells the two orientations apart.
    enlazar(pbImprimir2_Apaisado, [this](QObject *s) { pbImprimirClick(s); });
    enlazar(pbGrafico, [this](QObject *s) { pbGraficoClick(s); });
    enlazar(pbFont, [this](QObject *s) { pbFontClick(s); });
    enlazar(pbIAG, [this](QObject *s) { pbIAGClick(s); });

    // Lets the form see the keys before the focused control does, so that F9 also runs the
    // statement while the cursor is in the editor.
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfGENECSQL::~TfGENECSQL()
{
    // The test matters when another console has taken the global pointer: closing this one must
    // leave that one registered.
    if (fGENECSQL == this) fGENECSQL = nullptr;
    // Frees only the structure of pointers; the widgets go with the form.
    delete ui;
}

// Prepares the form, opens the saved statements, shows the first one and connects to the main
// form's database. Without the main form, or when Filtro does not open, it stops after the first
// step: the output buttons stay disabled and no database is set.
void TfGENECSQL::FormCreate(QObject *)
{
    // 1.
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->ConfigurarForm(this);
    }
    ListaInstrucciones.clear();
    EstadoBotonesSalida(false);
    pbImportar->setEnabled(false);
    // 2.
    if (!fGENEINIC || !fGENEINIC->AperturaTablaOK(Filtro)) return;
    // 3.
    Filtro->SetRange({TVarRec(kGenecsqlTabla)}, {TVarRec(kGenecsqlTabla)});
    // The range keeps the rows of this console and the filter then removes the statements this
    // user is not authorised for. First comes after both, so it stops on a row that passes them.
    Filtro->SetFiltered(true);
    Filtro->First();
    // 4.
    if (TModuloDatos::EsTablaVacia(Filtro)) {
        // With no stored statement the combo is left empty and the editor gets the start of a
        // query; the cursor placed at its end below lets the user go on with the table name.
        SeleccionarDescripcion(QString());
        SentenciaSQL->setPlainText(QStringLiteral("SELECT * FROM "));
    } else {
        SeleccionarDescripcion(GenecsqlCampo(Filtro, "Descripcion"));
        CargarSentenciaActual();
    }
    // 5.
    NombreBaseDatos = fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString();
    // Needs NombreBaseDatos, set just above: Conectar returns at once when it is empty.
    Conectar();
    // 6.
    SentenciaSQL->setFocus();
    QTextCursor cursor = SentenciaSQL->textCursor();
    cursor.movePosition(QTextCursor::End);
    SentenciaSQL->setTextCursor(cursor);
    // 7.
    const bool configurador = ModuloDatos && ModuloDatos->EsUsuarioConfigurador(CodigoUsuarioActual, QStringLiteral("Silencio"));
    // Restricting access and customising the menu are open only to users that the data module
    // recognises as configurators; without the module both stay disabled.
    pbUsuarios_RestringirAcceso->setEnabled(configurador);
    pbConfigurar_PersonalizarMenu->setEnabled(configurador);
    pbIAG->setEnabled(true);
}

void TfGENECSQL::FormShow(QObject *)
{
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENECSQL::FormClose(QObject *, TCloseAction &Action)
{
    ListaInstrucciones.clear();
    // Asks for the form to be destroyed rather than hidden, which leads to the destructor and the
    // reset of fGENECSQL.
    Action = TCloseAction::caFree;
}

// Handles the console's own keys and passes the rest to the main form's standard handling. Setting
// Key to 0 marks a key as used. Ctrl+Shift+C and Ctrl+Shift+V copy and paste a whole record of the
// result, while Ctrl+F9 is left to the standard handling.
void TfGENECSQL::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    const bool ctrlMayus = Shift.testFlag(Qt::ControlModifier) && Shift.testFlag(Qt::ShiftModifier);
    if (ctrlMayus && Key == Qt::Key_C) {
        if (ModuloDatos) ModuloDatos->CopiarRegistroAlBuffer(QryConsultasSQL);
        Key = 0;
    } else if (ctrlMayus && Key == Qt::Key_V) {
        if (ModuloDatos) ModuloDatos->PegarRegistroDelBuffer(QryConsultasSQL, QString());
        Key = 0;
    } else if (Key == Qt::Key_F9 && !Shift.testFlag(Qt::ControlModifier)) {
        // Cleared before the run, so the key counts as used even if the statement fails.
        Key = 0;
        ConGestionExcepciones(this, [&] { pbEjecutarClick(pbEjecutar); });
    } else if (fGENEINIC) {
        fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
    }
}

void TfGENECSQL::FormKeyPress(QObject *, QChar &Key)
{
    // Enter moves on like Tab only while the grid has the focus; in the statement editor it must
    // still start a new line.
    if (Key == QChar(u'\r') && IntroComoTabulador && DBGrid1->hasFocus()) Key = QChar(u'\t');
}

// Returns what follows the '=' in the first line with this name, or an empty string when there is
// none. Including the '=' in the prefix keeps a name from matching a longer one that begins the
// same way.
QString TfGENECSQL::ValorInstruccion(const QString &Nombre) const
{
    const QString prefijo = Nombre + u'=';
    for (const QString &l : ListaInstrucciones)
        if (l.startsWith(prefijo)) return l.mid(prefijo.size());
    return QString();
}

// Merges "name=value" lines into the settings: a known name has its line replaced in place and a
// new one goes to the end. With A=1 and B=2 stored, the lines B=5 and C=3 leave A=1, B=5, C=3.
void TfGENECSQL::AsignarInstrucciones(const QString &Lineas)
{
    for (const QString &linea : GenecsqlLineas(Lineas)) {
        const qsizetype igual = linea.indexOf(u'=');
        // Skips lines without '=' (position -1) and lines with nothing before it (position 0).
        if (igual <= 0) continue;
        const QString prefijo = linea.left(igual + 1);
        bool asignada = false;
        for (QString &l : ListaInstrucciones)
            if (l.startsWith(prefijo)) {
                l = linea;
                asignada = true;
                break;
            }
        if (!asignada) ListaInstrucciones << linea;
    }
}

void TfGENECSQL::SeleccionarDescripcion(const QString &Descripcion)
{
    // An empty description becomes a null key, which clears the selection instead of searching for
    // a row with an empty name.
    EditDescripcionFiltro->SetKeyValue(Descripcion.isEmpty() ? QVariant() : QVariant(Descripcion));
}

// Puts the current row's statement in the editor, or an empty text when there is no row. It does
// not run the statement; the filter set on the previous result is removed because it may name
// fields the next one lacks.
void TfGENECSQL::CargarSentenciaActual()
{
    const bool hay = Filtro->Active() && !Filtro->IsEmpty() && !Filtro->Eof();
    SentenciaSQL->setPlainText(hay ? GenecsqlCampo(Filtro, "Filtro") : QString());
    try {
        QryConsultasSQL->SetFilter(QString());
    } catch (const std::exception &) {
    }
}

// Points the query at NombreBaseDatos and refills the table and field lists. The previous result
// is closed on the way, so the grid stays empty until a statement is run.
void TfGENECSQL::Conectar()
{
    if (NombreBaseDatos.isEmpty()) return;
    // 1. The query works on the named database, on a connection of its own when it is not
    // one of the kernel's.
    QryConsultasSQL->Close();
    QryConsultasSQL->SetDatabaseName(NombreBaseDatos);
    // 2.
    if (fGENEINIC) {
        // The general database lists only its own tables, and another database lists all but
        // those. The alias is compared without regard to case.
        const QString opcion = NombreBaseDatos.compare(AliasBaseDatosGeneral, Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("IncluirSoloTablasBDGeneral")
                                   : QStringLiteral("ExcluirTablasBDGeneral");
        LBTablas->SetItems(GenecsqlLineas(fGENEINIC->GetTablasFromArchivoCfg(opcion)));
        LBTablas->sortItems();
    }
    // 3.
    LBTablas->SetItemIndex(LBTablas->count() > 0 ? 0 : -1);
    // Called after the first table is selected, so the field list belongs to the table marked in
    // LBTablas.
    CargaLBCampos();
}

// Keeps ListaInstrucciones in step with the current row. Edits and appends in progress are
// ignored, but a move to another row replaces the list, including settings not yet saved; that is
// why both save methods work from a copy.
void TfGENECSQL::DSFiltroDataChange(QObject *, TField *)
{
    if (!Filtro->Active() || Filtro->State() != TDataSetState::dsBrowse) return;
    ListaInstrucciones = Filtro->IsEmpty() || Filtro->Eof() ? QStringList() : GenecsqlLineas(GenecsqlCampo(Filtro, "Instrucciones"));
}

void TfGENECSQL::FiltroFilterRecord(TDataSet *DataSet, bool &Accept)
{
    // Rows are accepted by default, and the answer of the data module replaces this when there is
    // one.
    Accept = true;
    if (!ModuloDatos || !DataSet) return;
    Accept = ModuloDatos->EsConsultaSQLAutorizada(DataSet->FieldByName(QStringLiteral("Descripcion"))->AsString(),
                                                  CodigoUsuarioActual);
}

// FindKey moves Filtro, and that change of row loads the statement's settings through
// DSFiltroDataChange. An unknown description leaves the editor as it was.
void TfGENECSQL::EditDescripcionFiltroClick(QObject *)
{
    const QString descripcion = EditDescripcionFiltro->Text();
    if (descripcion.isEmpty() || !Filtro->Active()) return;
    if (!Filtro->FindKey({Variant(kGenecsqlTabla), Variant(descripcion)})) return;
    CargarSentenciaActual();
    // In grid mode the editor is hidden, so choosing a statement runs it at once.
    if (pbGrid->isChecked()) pbEjecutarClick(pbEjecutar);
}

// Overwrites the saved statement named in the combo. When the description is empty or has no row,
// the work passes to pbGuardar2_FiltroComoClick, which asks for a name.
void TfGENECSQL::pbGuardar_FiltroClick(QObject *Sender)
{
    const QString descripcion = EditDescripcionFiltro->Text();
    // Finding the row reloads the settings from it: the ones being saved are kept aside.
    const QStringList instrucciones = ListaInstrucciones;
    if (descripcion.isEmpty() || !Filtro->Active() || !Filtro->FindKey({Variant(kGenecsqlTabla), Variant(descripcion)})) {
        // Put back before the other method runs, because it takes its own copy of the settings
        // from this list.
        ListaInstrucciones = instrucciones;
        pbGuardar2_FiltroComoClick(Sender);
        return;
    }
    ListaInstrucciones = instrucciones;
    try {
        Filtro->Edit();
        Filtro->FieldByName(QStringLiteral("Filtro"))->SetAsString(SentenciaSQL->toPlainText());
        // Written from the copy and not from the member, which a change of row may have replaced.
        // The lines are joined with the break that GenecsqlLineas splits on loading.
        Filtro->FieldByName(QStringLiteral("Instrucciones"))->SetAsString(instrucciones.join(QStringLiteral("\r\n")));
        Filtro->Post();
    } catch (const std::exception &) {
        Filtro->Cancel();
        // Cancel returns the table to browsing, and the notification then reloads the stored
        // settings; this line brings back the unsaved ones so the user can try again.
        ListaInstrucciones = instrucciones;
        MensajeSegunSilencio(QStringLiteral("¡El registro está siendo utilizado por otro usuario!"));
    }
}

void TfGENECSQL::pbGuardar2_FiltroComoClick(QObject *)
{
    QString descripcion;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Descripción de la Sentencia SQL: "), descripcion);
    // Trimmed so that a name made only of blanks counts as empty and stray blanks do not become
    // part of the key.
    descripcion = descripcion.trimmed();
    if (descripcion.isEmpty() || !Filtro->Active()) return;
    // Copied before Append for the same reason as in pbGuardar_FiltroClick.
    const QStringList instrucciones = ListaInstrucciones;
    try {
        Filtro->Append();
        Filtro->FieldByName(QStringLiteral("NombreTabla"))->SetAsString(kGenecsqlTabla);
        Filtro->FieldByName(QStringLiteral("Descripcion"))->SetAsString(descripcion);
        Filtro->FieldByName(QStringLiteral("Filtro"))->SetAsString(SentenciaSQL->toPlainText());
        Filtro->FieldByName(QStringLiteral("Instrucciones"))->SetAsString(instrucciones.join(QStringLiteral("\r\n")));
        Filtro->Post();
    } catch (const std::exception &) {
        Filtro->Cancel();
        ListaInstrucciones = instrucciones;
        MensajeSegunSilencio(QStringLiteral("¡Imposible grabar el registro!"));
        return;
    }
    // Places the table on the row just stored, so that the combo, the editor and the settings all
    // come from it.
    Filtro->FindKey({Variant(kGenecsqlTabla), Variant(descripcion)});
    SeleccionarDescripcion(descripcion);
    CargarSentenciaActual();
}

void TfGENECSQL::pbEliminar_FiltroClick(QObject *)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar la sentencia SQL?"), QStringLiteral("NO"), respuesta);
    if (respuesta == QLatin1String("NO")) return;
    try {
        const QString descripcion = EditDescripcionFiltro->Text();
        // The row to delete is found by the description in the combo, not by where the table
        // happens to stand.
        if (!Filtro->Active() || descripcion.isEmpty() || !Filtro->FindKey({Variant(kGenecsqlTabla), Variant(descripcion)})) return;
        Filtro->Delete();
        Filtro->First();
        // After the deletion the first remaining statement is shown. With none left, both the
        // combo and the editor are emptied.
        SeleccionarDescripcion(Filtro->Eof() ? QString() : GenecsqlCampo(Filtro, "Descripcion"));
        CargarSentenciaActual();
    } catch (const std::exception &) {
        // the row stays
    }
}

bool TfGENECSQL::ModificacionDatos() const
{
    return pbEditar->isChecked();
}

// Switching the mode off disables importing at once. Switching it on changes nothing in the open
// result, so the user is told to run the statement again.
void TfGENECSQL::pbEditarClick(QObject *)
{
    if (!pbEditar->isChecked()) {
        pbImportar->setEnabled(false);
        return;
    }
    MensajeInformacionSegunSilencio(QStringLiteral("Para hacer efectiva la activación de la Modificación de Datos debe "
                                                   "volver a ejecutar la Sentencia SQL."));
}

void TfGENECSQL::pbDatabase_CambiarClick(QObject *)
{
    // The current name is offered as the answer; leaving it unchanged ends the method without
    // closing the open result.
    QString respuesta = NombreBaseDatos;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el nombre de la nueva Base de Datos: "), respuesta);
    respuesta = respuesta.trimmed();
    if (respuesta.isEmpty() || respuesta == NombreBaseDatos) return;
    // The server would make an empty database for a mistyped name: only an existing one of
    // the data folder, named as a plain identifier, is taken.
    if (!GenecsqlExisteBaseDatos(respuesta)) {
        MensajeSegunSilencio(QStringLiteral("¡No existe la Base de Datos ") + respuesta
                             + QStringLiteral("! Indique el nombre de una Base de Datos existente."));
        return;
    }
    // Assigned only once the name has been checked, so a refused name leaves the current database
    // and its result in place.
    NombreBaseDatos = respuesta;
    Conectar();
}

void TfGENECSQL::pbRefrescarClick(QObject *)
{
    try {
        // A refresh that fails is ignored without a message; a closed query is left closed.
        if (QryConsultasSQL->Active()) QryConsultasSQL->Refresh();
    } catch (const std::exception &) {
    }
}

void TfGENECSQL::pbGridClick(QObject *)
{
    // A pressed button hides the statement panel, and releasing it shows the panel again.
    PanelSentencia->setVisible(!pbGrid->isChecked());
}

void TfGENECSQL::pbSalirClick(QObject *)
{
    Close();
}

void TfGENECSQL::BuscarDatosDBEdit(QObject *) {}

void TfGENECSQL::PanelDescripcionFiltroResize(QObject *)
{
    // Stretches the combo to the panel's right edge with a margin of 4: in a panel 600 wide with
    // the combo at 100, it becomes 496 wide.
    const int izquierda = EditDescripcionFiltro->x();
    EditDescripcionFiltro->resize(PanelDescripcionFiltro->width() - izquierda - 4, EditDescripcionFiltro->height());
}

// Serves the two panels registered in the constructor. The resize still goes on to the base class,
// while the press, move and release events on the insertion panel are consumed here.
bool TfGENECSQL::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PanelDescripcionFiltro && Event->type() == QEvent::Resize) {
        PanelDescripcionFiltroResize(PanelDescripcionFiltro);
    } else if (Watched == PanelInserciones) {
        // The panel moves with the mouse: it keeps its place plus the cursor's displacement.
        auto *raton = static_cast<QMouseEvent *>(Event);
        // The cast above is made for any event type, so raton may be used only in these three
        // mouse cases; in the default branch the event can be of another class.
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            EstaMoviendoPanelInserciones = true;
            // Screen coordinates are used because the panel moves under the cursor, and positions
            // relative to it would shift along with it. A panel at (40, 30) pressed at (500, 400)
            // and dragged to (510, 395) lands at (50, 25).
            PosicionInicialMouse = raton->globalPosition().toPoint();
            PosicionInicialPanel = PanelInserciones->pos();
            return true;
        case QEvent::MouseMove:
            if (EstaMoviendoPanelInserciones)
                PanelInserciones->move(PosicionInicialPanel + raton->globalPosition().toPoint() - PosicionInicialMouse);
            return true;
        case QEvent::MouseButtonRelease:
            // Ends the drag; later moves are still consumed but no longer shift the panel.
            EstaMoviendoPanelInserciones = false;
            return true;
        default:
            break;
        }
    }
    return TForm::eventFilter(Watched, Event);
}
