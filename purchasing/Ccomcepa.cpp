// TfCCOMCEPA: the controls of the pivot editor, its creation, the loading of the pivot, the
// master code with its spin buttons and search, the two modes and the zoom.
#include "purchasing/Ccomcepa.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Ccomcepa.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {

// The pivot rows: one per article (supplier mode) or supplier (article mode).
QString CcomcepaScriptTemporal()
{
    // Codigo is text because it holds an article code in one mode and a supplier number in the
    // other. The field names are repeated in the INSERT of LlenarTemporal and in the grid columns,
    // so a rename has to be made in all of them. The two Hay... fields hold SI or NO.
    const char *lineas[] = {"/C/1/Codigo/ftString/30/*",         "/C/2/Descripcion/ftString/40/",
                            "/C/3/CodigoAlternativo/ftString/30/", "/C/4/DescripcionAmpliada/ftMemo/0/",
                            "/C/5/CuentaCompras/ftString/10/",     "/C/6/NumeroPlano/ftString/30/",
                            "/C/7/PrecioCompra/ftFloat/0/",        "/C/8/DtoLinea1/ftFloat/0/",
                            "/C/9/DtoLinea2/ftFloat/0/",           "/C/10/DtoLinea3/ftFloat/0/",
                            "/C/11/HayEspecificacion/ftString/2/", "/C/12/HayEspecificacionRango/ftString/2/",
                            "/I/1/<Primary>/Codigo"};
    QString s = QStringLiteral("Tabla Temporal") + kCRLF;
    for (const char *l : lineas) s += QString::fromLatin1(l) + kCRLF;
    return s;
}

// The condition of a table's filters while it is filtered (its own filter, the program's and
// the one the user chose in the filter dialog), without its range; empty when it is not.
QString CcomcepaFiltroTabla(const TKRMTable *Tabla)
{
    // Filter texts may stay set on a table while filtering is off; they count for nothing then.
    if (!Tabla->Filtered()) return QString();
    QStringList partes;
    // The brackets keep an OR inside one filter from mixing with the next: "A = 1 OR A = 2" and "B
    // = 3" become "(A = 1 OR A = 2) AND (B = 3)".
    for (const QString &f : {Tabla->Filter(), Tabla->FiltroWHERE(), Tabla->FiltroUsuario()})
        if (!f.trimmed().isEmpty()) partes << u'(' + f + u')';
    return partes.join(QStringLiteral(" AND "));
}

} // namespace

TfCCOMCEPA::TfCCOMCEPA(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCCOMCEPA)
{
    ui->setupUi(this);
    // Comes before the rest because the steps below work on the tables, data sources and buttons
    // it sets up.
    CrearControles();
    // The window in the main window's area takes the designed size, its frame around it.
    if (QMdiSubWindow *ventana = SubWindow()) ventana->resize(ventana->sizeHint() - sizeHint() + size());
    Create();
    // Opens the form's tables before the pivot is created. Without fGENEINIC this step is skipped,
    // and CrearTemporal then ends the construction with an exception.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    CrearTemporal();
    // The height is noted before the next call, which may hide the panel.
    P3Height = PanelRango->height();
    // Run once by hand so that the panel agrees with the initial state of the button.
    pbGrid_ZoomClick(pbGrid_Zoom);
    EditCodigoMaestro->setFocus();
}

TfCCOMCEPA::~TfCCOMCEPA()
{
    // Both handlers capture this object, so they are detached before the table is closed and the
    // form taken apart.
    DBGrid1->OnDrawColumnCell = nullptr;
    Temporal->BeforePost = nullptr;
    // An exception leaving a destructor would end the program, so a failed close or deletion is
    // swallowed here.
    try {
        Temporal->Close();
        // The table is dropped only if this form managed to create it.
        if (m_temporalCreada) Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
    delete ui;
}

void TfCCOMCEPA::CrearControles()
{
    // The widgets remain children of the form; these members are just shortcuts, so that the other
    // methods need not go through ui.
    pbGrid_Zoom = ui->pbGrid_Zoom;
    pbConmutar_ArticuloProveedor = ui->pbConmutar_ArticuloProveedor;
    pbVer_SoloEspecificaciones = ui->pbVer_SoloEspecificaciones;
    pbPaginar = ui->pbPaginar;
    pbPrimero_RePrimeraPagina = ui->pbPrimero_RePrimeraPagina;
    pbAnterior_RePagina = ui->pbAnterior_RePagina;
    pbSiguiente_AvPagina = ui->pbSiguiente_AvPagina;
    pbUltimo_AvUltimaPagina = ui->pbUltimo_AvUltimaPagina;
    pbImportar = ui->pbImportar;
    pbExportar = ui->pbExportar;
    pbSalir = ui->pbSalir;
    pbAnterior_Maestro = ui->pbAnterior_Maestro;
    pbSiguiente_Maestro = ui->pbSiguiente_Maestro;
    LBMaestro = ui->LBMaestro;
    EditCodigoMaestro = ui->EditCodigoMaestro;
    EditDescripcionMaestro = ui->EditDescripcionMaestro;
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    PanelRango = ui->PanelRango;
    // The tool bar's buttons show their pictures; their hints say what they do.
    for (QToolButton *b : {pbGrid_Zoom, pbConmutar_ArticuloProveedor, pbVer_SoloEspecificaciones, pbPaginar,
                           static_cast<QToolButton *>(pbPrimero_RePrimeraPagina), static_cast<QToolButton *>(pbAnterior_RePagina),
                           static_cast<QToolButton *>(pbSiguiente_AvPagina), static_cast<QToolButton *>(pbUltimo_AvUltimaPagina),
                           static_cast<QToolButton *>(pbImportar), static_cast<QToolButton *>(pbExportar),
                           static_cast<QToolButton *>(pbAnterior_Maestro), static_cast<QToolButton *>(pbSiguiente_Maestro)})
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Builds a table owned by the form. A null tablaBD leaves it without a table name, which is
    // how Temporal starts. Loaded comes last, after the properties it may depend on.
    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        if (tablaBD) t->SetTableName(QString::fromLatin1(tablaBD));
        t->Loaded();
        return t;
    };
    // The table has to exist already, so below each data source is created after its table.
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        f->Loaded();
        return f;
    };
    Proveedor = tabla("Proveedor", "PROVEEDR");
    Articulo = tabla("Articulo", "ARTICULO");
    // The master has a cursor of its own, apart from Proveedor and Articulo. Those two carry the
    // user's filters and supply the pivot's rows, and stepping through master codes must not move
    // them. Its table name changes with the mode.
    Maestro = tabla("Maestro", "PROVEEDR");
    Maestro->SetReadOnly(true);
    DSMaestro = fuente("DSMaestro", Maestro);
    Especificacion = tabla("Especificacion", "PROVARTI");
    EspecificacionRango = tabla("EspecificacionRango", "PROVARTR");
    DSEspecificacionRango = fuente("DSEspecificacionRango", EspecificacionRango);
    Temporal = tabla("Temporal", nullptr);
    DSDetalle = fuente("DSDetalle", Temporal);

    DBGrid1->SetDataSource(DSDetalle);
    DBGrid1->SetOptions(TDBGridOption::dgEditing | TDBGridOption::dgTitles | TDBGridOption::dgIndicator
                        | TDBGridOption::dgColumnResize | TDBGridOption::dgColLines | TDBGridOption::dgRowLines
                        | TDBGridOption::dgTabs);
    // HayEspecificacion and HayEspecificacionRango get no column; they serve the filter that shows
    // only rows with terms. Captions are read as UTF-8 because of their accents.
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"Codigo", "Artículo", 110},      {"Descripcion", "Descripción Artículo", 220}, {"DescripcionAmpliada", "...", 24},
                    {"PrecioCompra", "P.Compra", 70}, {"DtoLinea1", "%Dto.1", 50},                  {"DtoLinea2", "%Dto.2", 50},
                    {"DtoLinea3", "%Dto.3", 50},      {"CuentaCompras", "Cta.Compras", 80},         {"CodigoAlternativo", "C.Alternativo", 100},
                    {"NumeroPlano", "N.Plano", 100}};
    for (const auto &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    // Codigo identifies the row's half of the supplier and article pair, so it cannot be edited.
    // It must stay the first column: CargarEspecificaciones changes the caption of column 0 to
    // suit the mode.
    DBGrid1->Columns()[0]->SetReadOnly(true);
    DBGrid2->SetDataSource(DSEspecificacionRango);
    const struct
    {
        const char *campo, *titulo;
    } rangos[] = {{"DesdeFecha", "Desde Fecha"},       {"HastaFecha", "Hasta Fecha"},     {"DesdeCantidad", "Desde Cantidad"},
                  {"HastaCantidad", "Hasta Cantidad"}, {"PrecioCompra", "Precio Compra"}, {"DtoLinea1", "%-Dto 1"},
                  {"DtoLinea2", "%-Dto 2"},            {"DtoLinea3", "%-Dto 3"}};
    for (const auto &c : rangos) {
        TColumn *col = DBGrid2->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
    }

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds an entry to the popup menu and returns it, so that callers can keep the pointer where
    // they need to recognise the entry later.
    const auto item = [this](const char *nombre, const char *titulo, const std::function<void(QObject *)> &accion) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        m->OnClick = accion;
        PopupMenu1->Items()->Add(m);
        return m;
    };
    // This filters the pivot rows already loaded. The two special filters further down act on the
    // article and supplier tables instead and load the pivot again.
    FiltrarRegistros1 = item("FiltrarRegistros1", "&Filtrar Registros...", [this](QObject *) {
        if (!fGENEFILT) fGENEFILT = new TfGENEFILT(QCoreApplication::instance());
        fGENEFILT->FiltrarRegistros(Temporal);
    });
    for (const auto &[nombre, titulo, opcion] :
         {std::tuple{"FiltrarValorIgual1", "Filtrar Registros por Valor &Igual a...", "Igual"},
          std::tuple{"FiltrarValorDesde1", "Filtrar Registros por Valor &Desde...", "Desde"},
          std::tuple{"FiltrarValorHasta1", "Filtrar Registros por Valor &Hasta...", "Hasta"}}) {
        // The option is copied into the closure, because the entry is clicked long after the loop
        // variable is gone.
        const QString o = QString::fromLatin1(opcion);
        item(nombre, titulo, [this, o](QObject *s) {
            if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.FiltrarRegistrosporValorClick"));
            fGENEINIC->FiltrarRegistrosporValorClick(s, DBGrid1, o);
        });
    }
    // Both special filters share one handler, which tells them apart by comparing the sender with
    // this stored pointer.
    FiltradoEspecialArticulo1 = item("FiltradoEspecialArticulo1", "Filtrado Especial por &Artículo...",
                                     [this](QObject *s) { FiltradoEspecialClick(s); });
    FiltradoEspecialProveedor1 = item("FiltradoEspecialProveedor1", "Filtrado Especial por &Proveedor...",
                                      [this](QObject *s) { FiltradoEspecialClick(s); });
    IrARegistro1 = item("IrARegistro1", "Ir a un Registro (&Buscar)...", [this](QObject *s) { IrARegistro1Click(s); });
    InicializarColumna1 = item("InicializarColumna1", "I&nicializar el Valor de Toda la Columna",
                               [this](QObject *s) { InicializarColumna1Click(s); });
    AsignarValorColumna1 = item("AsignarValorColumna1", "Asignar &Valor a Toda la Columna...",
                                [this](QObject *s) { AsignarValorColumna1Click(s); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the coordinates of the viewport, so it is the viewport that converts
    // it to screen coordinates.
    QObject::connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QPoint global = DBGrid1->viewport()->mapToGlobal(p);
        PopupMenu1->Popup(global.x(), global.y());
    });

    // Connects to clicked, which a change of state made from code does not emit. By the time the
    // action runs the button already has its new state, and the handlers read it from there.
    const auto conmutador = [](QToolButton *b, const std::function<void()> &accion) {
        QObject::connect(b, &QToolButton::clicked, b, [accion](bool) { accion(); });
    };
    conmutador(pbGrid_Zoom, [this] { pbGrid_ZoomClick(pbGrid_Zoom); });
    conmutador(pbConmutar_ArticuloProveedor, [this] { pbConmutar_ArticuloProveedorClick(pbConmutar_ArticuloProveedor); });
    conmutador(pbVer_SoloEspecificaciones, [this] { pbVer_SoloEspecificacionesClick(pbVer_SoloEspecificaciones); });
    conmutador(pbPaginar, [this] { pbPaginarClick(pbPaginar); });
    pbPrimero_RePrimeraPagina->OnClick = [this](QObject *) { PrimeraPagina(false); };
    pbAnterior_RePagina->OnClick = [this](QObject *) { PaginaAnterior(); };
    pbSiguiente_AvPagina->OnClick = [this](QObject *) { PaginaSiguiente(); };
    pbUltimo_AvUltimaPagina->OnClick = [this](QObject *) { UltimaPagina(); };
    pbImportar->OnClick = [this](QObject *s) { pbImportarClick(s); };
    pbExportar->OnClick = [this](QObject *s) { pbExportarClick(s); };
    pbSalir->OnClick = [this](QObject *) { Close(); };
    pbAnterior_Maestro->OnClick = [this](QObject *) { SpinMaestro(false); };
    pbSiguiente_Maestro->OnClick = [this](QObject *) { SpinMaestro(true); };
    EditCodigoMaestro->OnExit = [this](QObject *s) { EditCodigoMaestroExit(s); };
    EditCodigoMaestro->OnDblClick = [this](QObject *s) { EditCodigoMaestroDblClick(s); };
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *c, TGridDrawState) {
        DBGrid1DrawColumnCell(r, c);
    };
    DBGrid1->OnDblClick = [this](QObject *s) {
        // There may be no selected field, so the pointer is tested before its name. Double clicks
        // on other columns do nothing here.
        if (DBGrid1->SelectedField() && DBGrid1->SelectedField()->FieldName() == QLatin1String("DescripcionAmpliada"))
            DescripcionAmpliadaClick(s);
    };
    // The application reports each change of focus, and the handler picks those where the range
    // grid loses it. With the form as context object, the connection ends together with the form.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *) {
        if (antes == DBGrid2) DBGrid2Exit();
    });

    // The pivot's rows are those of the load: the grid adds none.
    Temporal->BeforeInsert = [](TDataSet *) { throw EAbort(); };
    Temporal->BeforePost = [this](TDataSet *) { TemporalBeforePost(); };
    // Each move to another pivot row puts the terms tables on that row's pair, which is what keeps
    // the lower grid in step.
    Temporal->AfterScroll = [this](TDataSet *) { SituarRangoEspecificacion(); };
    EspecificacionRango->OnNewRecord = [this](TDataSet *) { EspecificacionRangoNewRecord(); };
    // The program's standard step runs first, when available, and RangoModificado after it. A
    // deletion goes straight to RangoModificado.
    EspecificacionRango->AfterPost = [this](TDataSet *d) {
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(d);
        RangoModificado();
    };
    EspecificacionRango->AfterDelete = [this](TDataSet *) { RangoModificado(); };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    // Closing frees the form instead of hiding it, so the destructor runs and the temporary table
    // goes with it.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
}

void TfCCOMCEPA::CrearTemporal()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    // Each open editor has a table of its own.
    m_temporalCreada = fGENEINIC->CreacionTablaOK(Temporal, CcomcepaScriptTemporal(), -1);
    // Without its table the form stays open with Temporal inactive; the methods below test Active
    // before using it.
    if (!m_temporalCreada) return;
    // The order is that of text, so in article mode supplier 10 comes before supplier 9.
    Temporal->SetIndexFieldNames(QStringLiteral("Codigo"));
    Temporal->Open();
    // A field that is missing or not numeric is passed over and keeps its own format.
    for (const char *campo : {"PrecioCompra", "DtoLinea1", "DtoLinea2", "DtoLinea3"})
        if (auto *f = dynamic_cast<TNumericField *>(Temporal->FindField(QString::fromLatin1(campo))))
            f->SetDisplayFormat(QStringLiteral("#,###.##"));
}

bool TfCCOMCEPA::ModoArticulo() const
{
    // Checked means that the master is an article and the rows are suppliers; unchecked, the
    // reverse. The state of the button is the only record of the mode.
    return pbConmutar_ArticuloProveedor->isChecked();
}

QPair<QString, QString> TfCCOMCEPA::ParFila() const
{
    // The pair comes out as supplier first, article second, in both modes. Master 430 with row
    // TOR-8 in supplier mode and master TOR-8 with row 430 in article mode both give (430, TOR-8).
    // An empty or closed pivot gives an empty row code. The master is the last one accepted, not
    // what is being typed.
    const QString codigo =
        Temporal->Active() && !Temporal->IsEmpty() ? Temporal->FieldByName(QStringLiteral("Codigo"))->AsString() : QString();
    return ModoArticulo() ? qMakePair(codigo, CodigoMaestroAnt) : qMakePair(CodigoMaestroAnt, codigo);
}

bool TfCCOMCEPA::LocalizarPar(const QString &CodigoProveedor, const QString &CodigoArticulo)
{
    // Moves the cursors of both tables as well as answering. A supplier code that is not a whole
    // number fails before either moves; if only the article is missing, Proveedor has moved
    // already.
    bool numero = false;
    const qint64 proveedor = CodigoProveedor.toLongLong(&numero);
    return numero && Proveedor->Active() && Articulo->Active()
           && Proveedor->Locate(QStringLiteral("Codigo"), Variant(proveedor))
           && Articulo->Locate(QStringLiteral("Codigo"), Variant(CodigoArticulo));
}

void TfCCOMCEPA::SituarRangoEspecificacion()
{
    const auto [proveedor, articulo] = ParFila();
    // The pair is remembered here, so these two members name the row the terms tables were last
    // placed for.
    CodigoProveedorAnt = proveedor;
    CodigoArticuloAnt = articulo;
    bool numero = false;
    const qint64 p = proveedor.toLongLong(&numero);
    // A pair that cannot exist gets an empty range rather than none.
    const Variant v = numero ? Variant(p) : Variant(qint64(-1));
    // Lower and upper bound are the same, which narrows each table to exactly one pair. A table
    // being edited is left where it is, because a new range would move it off the record in
    // progress.
    for (TKRMTable *t : {Especificacion, EspecificacionRango})
        if (t->Active() && !EnEdicion(t)) t->SetRange({TVarRec(v), TVarRec(articulo)}, {TVarRec(v), TVarRec(articulo)});
    DBGrid2->viewport()->update();
}

// ---- Loading --------------------------------------------------------------------------------------

bool TfCCOMCEPA::ValidarCodigoMaestro()
{
    // Cleared first, so that no failed check leaves the description of the previous code on show.
    EditDescripcionMaestro->clear();
    QString codigo = EditCodigoMaestro->text().trimmed();
    // An empty code is valid and loads an empty pivot.
    if (codigo.isEmpty()) return true;
    // Suppliers are numbered, so a code that is not a whole number is replaced by 0 and looked up
    // as such. CodigoMaestroAnt takes the same value, which keeps the edit's exit from seeing a
    // change and loading again.
    if (!ModoArticulo() && !ValidarEntero(codigo, QStringLiteral("Proveedor"))) {
        codigo = QStringLiteral("0");
        EditCodigoMaestro->setText(codigo);
        CodigoMaestroAnt = codigo;
    }
    bool hallado = false;
    if (Maestro->Active()) {
        if (ModoArticulo())
            hallado = Maestro->Locate(QStringLiteral("Codigo"), Variant(codigo));
        else
            hallado = Maestro->Locate(QStringLiteral("Codigo"), Variant(codigo.toLongLong()));
    }
    if (!hallado) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el ") + LBMaestro->text() + QStringLiteral("!"));
        return false;
    }
    // The search has also left Maestro on this record, and that is where SpinMaestro continues
    // from.
    EditDescripcionMaestro->setText(Maestro->FieldByName(ModoArticulo() ? QStringLiteral("Descripcion") : QStringLiteral("Nombre"))->AsString());
    return true;
}

void TfCCOMCEPA::CargarEspecificaciones(QObject *Sender)
{
    // When focus goes to the exit button the user is leaving, so a half-typed code is neither
    // checked nor loaded.
    if (pbSalir->hasFocus()) return;
    const bool articulo = ModoArticulo();
    // Set before the validation, whose message is built from this label. The first grid column
    // gets the opposite word, as it shows the other half of the pair.
    LBMaestro->setText(articulo ? QStringLiteral("Artículo") : QStringLiteral("Proveedor"));
    DBGrid1->Columns()[0]->Title().SetCaption(articulo ? QStringLiteral("Proveedor") : QStringLiteral("Artículo"));
    // The ranges belong to the previous pair. SituarRangoEspecificacion sets new ones once the
    // rows are in.
    for (TKRMTable *t : {Especificacion, EspecificacionRango})
        if (t->Active()) t->CancelRange();
    TKRMTable *fuenteFiltro = articulo ? Articulo : Proveedor;
    Maestro->Close();
    Maestro->SetTableName(TModuloDatos::NombreTablaReal(articulo ? QStringLiteral("ARTICULO") : QStringLiteral("PROVEEDR")));
    // The master takes over the filter of the table it mirrors, so the spin buttons and the
    // validation see the same records the user filtered. The table is closed meanwhile because its
    // name may change.
    const QString filtro = CcomcepaFiltroTabla(fuenteFiltro);
    Maestro->SetFilter(filtro);
    Maestro->SetFiltered(!filtro.isEmpty());
    Maestro->Open();
    // After a change of mode the old code belongs to the other table, so it is discarded and the
    // pivot starts empty.
    if (Sender == pbConmutar_ArticuloProveedor) {
        Maestro->First();
        EditCodigoMaestro->clear();
    }
    // Stored before the validation, so that leaving the edit with the same rejected code does not
    // start another load.
    CodigoMaestroAnt = EditCodigoMaestro->text().trimmed();
    if (!ValidarCodigoMaestro()) {
        EditCodigoMaestro->setFocus();
        return;
    }
    // Read again because the validation may have put 0 in the edit.
    CodigoMaestroAnt = EditCodigoMaestro->text().trimmed();
    if (!Temporal->Active()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Progreso"), QStringLiteral("Leyendo..."), QString());
    // The remembered terms of each pair may be out of date, so a load starts with none.
    m_estados.clear();
    try {
        // The rows are written on the server while the table is closed, and read when it opens.
        Temporal->Close();
        Temporal->EmptyTable();
        const QString codigo = CodigoMaestroAnt;
        // An empty code is not searched for. If the source table lacks the code nothing is
        // written, and the pivot opens empty.
        const bool hallado = !codigo.isEmpty()
                             && (articulo ? Articulo->Locate(QStringLiteral("Codigo"), Variant(codigo))
                                          : Proveedor->Locate(QStringLiteral("Codigo"), Variant(codigo.toLongLong())));
        if (hallado) LlenarTemporal(codigo);
        Temporal->Open();
    } catch (...) {
        // The pivot is reopened so that the form stays usable. A second failure is swallowed,
        // which leaves the first error as the one thrown again below, once the progress window and
        // the cursor have been put back.
        try {
            if (!Temporal->Active()) Temporal->Open();
        } catch (...) {
        }
        MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        QApplication::restoreOverrideCursor();
        throw;
    }
    Temporal->First();
    // Called directly instead of relying on the scroll event: the ranges were cancelled above, and
    // an empty pivot needs its empty range as well.
    SituarRangoEspecificacion();
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    QApplication::restoreOverrideCursor();
    DBGrid1->viewport()->update();
}

void TfCCOMCEPA::LlenarTemporal(const QString &CodigoMaestro)
{
    const bool articulo = ModoArticulo();
    qint64 proveedor = 0;
    // In supplier mode the master goes into the statement as a number, so a code that does not
    // convert writes no rows.
    if (!articulo && !TryStrToInt64(CodigoMaestro, proveedor)) return;
    // The rows are those of the row table as its page and filters leave it; each pair is the
    // row's code with the master's, the master given as a whole number or a quoted text.
    TKRMTable *filas = articulo ? Proveedor : Articulo;
    const QString condicion = filas->CalculaRangoFiltro();
    // For supplier 430 the pair is 430 and A.Codigo, one row per article; for article TOR-8 it is
    // F.Codigo and 'TOR-8', one row per supplier. The rest of the statement uses these two texts
    // and need not know the mode.
    const QString parProveedor = articulo ? QStringLiteral("F.Codigo") : QString::number(proveedor);
    const QString parArticulo = articulo ? Entrecomillar(CodigoMaestro) : QStringLiteral("A.Codigo");
    const QString seleccion = QStringLiteral(" FROM ") + filas->TableName()
                              + (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion);
    // A terms row's text replaces the article's unless it is empty; its number unless it
    // is 0, which stands for a number it does not set. The article has no price of its own.
    static const char *const textos[] = {"Descripcion", "CodigoAlternativo", "DescripcionAmpliada", "CuentaCompras", "NumeroPlano"};
    static const char *const descuentos[] = {"DtoLinea1", "DtoLinea2", "DtoLinea3"};
    // The order of valores must match the column list of the INSERT: five texts, the price, three
    // discounts. In supplier mode propios lists the article columns the inner SELECT has to
    // supply; the price is not among them.
    QStringList valores, propios;
    for (const char *c : textos) {
        // DATALENGTH also works on long text columns, where a comparison with an empty string is
        // not possible. If the terms hold an empty description, the article's is shown.
        valores << QStringLiteral("CASE WHEN E.CodigoArticulo IS NOT NULL AND DATALENGTH(E.%1) > 0 THEN E.%1 ELSE A.%1 END")
                       .arg(QLatin1String(c));
        propios << QLatin1String(c);
    }
    // There is no ELSE, so a pair without a price of its own gets NULL and not 0.
    valores << QStringLiteral("CASE WHEN E.PrecioCompra <> 0 THEN E.PrecioCompra END");
    for (const char *c : descuentos) {
        // With a 0 in the terms and 5 in the article the result is 5; with 10 in the terms it is
        // 10. Without a terms row the comparison with NULL fails, and the article's value is used
        // too.
        valores << QStringLiteral("CASE WHEN E.%1 <> 0 THEN E.%1 ELSE A.%1 END").arg(QLatin1String(c));
        propios << QLatin1String(c);
    }
    // In supplier mode the rows are the articles themselves; in article mode every supplier
    // row shows the one article.
    const QString origen =
        articulo ? QStringLiteral("(SELECT Codigo") + seleccion + QStringLiteral(") F LEFT JOIN ") + Articulo->TableName()
                       + QStringLiteral(" A ON A.Codigo = ") + parArticulo
                 : QStringLiteral("(SELECT Codigo, ") + propios.join(QStringLiteral(", ")) + seleccion + QStringLiteral(") A");
    // One INSERT ... SELECT fills the pivot without bringing rows to the client. The target is
    // named with its database because it lies in the general one. Ranges are tested with EXISTS
    // and not joined, so a pair with several ranges still gives one row. Supplier numbers are cast
    // to text to fit Codigo.
    const QString sentencia =
        QStringLiteral("INSERT INTO ") + generuti::ValorKernel(QStringLiteral("AliasBaseDatosGeneral")) + QStringLiteral(".dbo.")
        + TModuloDatos::NombreTablaOriginal(Temporal->TableName())
        + QStringLiteral(" (Codigo, Descripcion, CodigoAlternativo, DescripcionAmpliada, CuentaCompras, NumeroPlano, "
                         "PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3, HayEspecificacion, HayEspecificacionRango) SELECT ")
        + (articulo ? QStringLiteral("CAST(F.Codigo AS VARCHAR(30))") : QStringLiteral("A.Codigo")) + QStringLiteral(", ")
        + valores.join(QStringLiteral(", "))
        + QStringLiteral(", CASE WHEN E.CodigoArticulo IS NULL THEN 'NO' ELSE 'SI' END, CASE WHEN EXISTS (SELECT 1 FROM ")
        + EspecificacionRango->TableName() + QStringLiteral(" R WHERE R.CodigoProveedor = ") + parProveedor
        + QStringLiteral(" AND R.CodigoArticulo = ") + parArticulo + QStringLiteral(") THEN 'SI' ELSE 'NO' END FROM ") + origen
        + QStringLiteral(" LEFT JOIN ") + Especificacion->TableName() + QStringLiteral(" E ON E.CodigoProveedor = ")
        + parProveedor + QStringLiteral(" AND E.CodigoArticulo = ") + parArticulo;
    bool fallida = false;
    TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QString(), fallida);
    // The failure has been shown; the load stops with the pivot empty.
    if (fallida) throw EAbort();
}

const TfCCOMCEPA::TEstadoPar &TfCCOMCEPA::EstadoPar(const QString &CodigoProveedor, const QString &CodigoArticulo)
{
    // The separator keeps pairs apart that would otherwise join into the same text, such as 1 with
    // 23 and 12 with 3.
    const QString clave = CodigoProveedor + u'\x1f' + CodigoArticulo;
    auto it = m_estados.find(clave);
    // A pair is read from the database once and then answered from memory until the next load
    // clears it.
    if (it != m_estados.end()) return it.value();
    TEstadoPar estado;
    bool numero = false;
    const qint64 proveedor = CodigoProveedor.toLongLong(&numero);
    if (numero && ModuloDatos) {
        // The order matters: the first five are texts, and the loop below treats everything from
        // index 5 on as a number.
        static const QStringList campos = {QStringLiteral("Descripcion"), QStringLiteral("DescripcionAmpliada"),
                                           QStringLiteral("CodigoAlternativo"), QStringLiteral("NumeroPlano"),
                                           QStringLiteral("CuentaCompras"), QStringLiteral("PrecioCompra"),
                                           QStringLiteral("DtoLinea1"), QStringLiteral("DtoLinea2"), QStringLiteral("DtoLinea3")};
        // The key is given as supplier and article joined by a semicolon, for example "430;TOR-8",
        // and the field names are joined the same way.
        const Variant fila = ModuloDatos->MirarRegistroSinTabla(
            QStringLiteral("PROVARTI"), QString::number(proveedor) + u';' + CodigoArticulo, campos.join(u';'));
        if (fila.isArray()) {
            estado.Especificacion = true;
            for (int i = 0; i < campos.size() && i < fila.count(); ++i) {
                // Where the comma is the decimal separator, "12,50" is stored as "12.5", so equal
                // amounts compare as equal texts. Texts and empty values are stored as they come.
                QString v = fila[i].toString();
                // Numbers are kept in one writing whatever the regional separator of the text.
                double d = 0;
                // Invariant: the second reading takes back a value in the program's own "." writing
                // (QString::number), which it checks by writing the value again.
                if (i >= 5 && !v.isEmpty() && (TryStrToFloat(v, d) || (d = v.toDouble(), v == QString::number(d))))
                    v = QString::number(d, 'g', 15);
                estado.Valores.insert(campos[i], v);
            }
        }
        // The supplier is a whole number and the article is quoted: no text of the row reaches
        // the statement unquoted.
        bool fallida = false;
        const QString linea = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT TOP 1 Linea FROM PROVARTR  WHERE CodigoProveedor = ") + QString::number(proveedor)
                + QStringLiteral(" AND CodigoArticulo =  ") + Entrecomillar(CodigoArticulo),
            QStringLiteral("Database"), QStringLiteral("Silencio"), fallida);
        bool entero = false;
        // Whether a range exists is all that matters, so one Linea is enough. An empty result does
        // not convert and leaves entero false, as does a failed query; a Linea of 0 still counts
        // as a range.
        const int l = fallida ? -1 : linea.section(kCRLF, 0, 0).toInt(&entero);
        estado.Rangos = entero && l != -1;
    }
    // The result refers to the entry inside m_estados, so callers must not keep it across a load,
    // which clears them all. A supplier code that is no number is stored too, with its state left
    // at the defaults.
    return m_estados.insert(clave, estado).value();
}

// ---- Master code, spin, search, modes ----------------------------------------------------------

void TfCCOMCEPA::EditCodigoMaestroExit(QObject *)
{
    // Passing through the edit without changing the code costs no load.
    if (EditCodigoMaestro->text().trimmed() != CodigoMaestroAnt) CargarEspecificaciones(EditCodigoMaestro);
}

void TfCCOMCEPA::EditCodigoMaestroDblClick(QObject *)
{
    const bool articulo = ModoArticulo();
    // The search offers the master's table under the same filters as its source table, so a code
    // left out by the filter is not offered.
    const Variant elegido = BuscarRegistroConFiltro(articulo ? QStringLiteral("ARTICULO") : QStringLiteral("PROVEEDR"), 0,
                                                    CcomcepaFiltroTabla(articulo ? Articulo : Proveedor), QString());
    if (elegido.isArray() && elegido.count() > 0) EditCodigoMaestro->setText(elegido[0].toString());
    // Moving the focus takes it out of the edit, and the exit handler then loads the chosen code.
    // If the search was cancelled the text is unchanged and nothing is loaded.
    DBGrid1->setFocus();
}

void TfCCOMCEPA::SpinMaestro(bool Siguiente)
{
    if (!Maestro->Active()) return;
    if (Siguiente)
        Maestro->Next();
    else
        Maestro->Prior();
    if (Maestro->IsEmpty()) return;
    EditCodigoMaestro->setText(Maestro->FieldByName(QStringLiteral("Codigo"))->AsString());
    // At either end of the table the record stays the same, so the code does not differ and
    // nothing is loaded. The sender is the same button in both directions, since the load only
    // compares it with the mode button.
    if (EditCodigoMaestro->text() != CodigoMaestroAnt) CargarEspecificaciones(pbSiguiente_Maestro);
}

void TfCCOMCEPA::pbConmutar_ArticuloProveedorClick(QObject *Sender)
{
    // The button has already switched, so the load sees the new mode; passing it as sender is what
    // makes the load clear the old code.
    CargarEspecificaciones(Sender);
}

void TfCCOMCEPA::pbVer_SoloEspecificacionesClick(QObject *)
{
    if (!Temporal->Active()) return;
    // The rows shown are chosen on the server by what the load wrote in them.
    Temporal->SetFiltroWHERE(pbVer_SoloEspecificaciones->isChecked()
                                 ? QStringLiteral("HayEspecificacion <> 'NO' OR HayEspecificacionRango <> 'NO'")
                                 : QString());
    // The condition has no effect while filtering is off. It stays on when the button is released,
    // with an empty condition.
    if (!Temporal->Filtered()) Temporal->SetFiltered(true);
    Temporal->Refresh();
    Temporal->First();
    DBGrid1->viewport()->update();
}

void TfCCOMCEPA::pbGrid_ZoomClick(QObject *)
{
    // Pressed hides the range panel; released shows it again.
    PanelRango->setVisible(!pbGrid_Zoom->isChecked());
}

void TfCCOMCEPA::FiltradoEspecialClick(QObject *Sender)
{
    if (!fGENEFILT) fGENEFILT = new TfGENEFILT(QCoreApplication::instance());
    // Either table can be filtered in either mode, so the filter may fall on the master or on the
    // rows.
    fGENEFILT->FiltrarRegistros(Sender == FiltradoEspecialArticulo1 ? Articulo : Proveedor);
    // The rows and the master's filter both derive from these tables, so the pivot has to be
    // loaded again. The code is kept, and if the new filter excludes it the validation reports it
    // as not existing.
    CargarEspecificaciones(Sender);
}

void TfCCOMCEPA::IrARegistro1Click(QObject *)
{
    // The search runs on the table of the rows, the opposite of the one used by a double click on
    // the master code.
    const bool articulo = ModoArticulo();
    const Variant elegido = BuscarRegistroConFiltro(articulo ? QStringLiteral("PROVEEDR") : QStringLiteral("ARTICULO"), 0,
                                                    CcomcepaFiltroTabla(articulo ? Proveedor : Articulo), QString());
    if (pbPaginar->isChecked()) {
        // With paging the chosen code starts a page.
        if (elegido.isArray() && elegido.count() > 0) {
            // Has to be set before the call below, which is told to start from a searched code and
            // not from the beginning.
            DatoBusqueda = elegido[0].toString();
            PrimeraPagina(true);
        }
    } else if (elegido.isArray() && elegido.count() > 0) {
        // The search covers the whole row table, while the pivot may be showing only rows with
        // terms, so a chosen code can be absent here.
        if (!Temporal->Locate(QStringLiteral("Codigo"), Variant(elegido[0].toString())))
            MensajeInformacionSegunSilencio(QStringLiteral("No existe el registro"));
    }
    DBGrid1->setFocus();
}
