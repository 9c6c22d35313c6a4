// The programmable listing configuration: its making, the opening of a listing in either
// data-source mode, the page changes, the field lists' dragging and menu, and the closing that
// gives the caller's table its filters back.
#include "genew/dialogos/Genecpro.h"

#include "ui_Genecpro.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/GestionExcepcionesDialogo.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QDropEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

TfGENECPRO *fGENECPRO = nullptr;

TfGENECPRO::TfGENECPRO(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENECPRO)
{
    ui->setupUi(this);
    Titulo = ui->Titulo;
    NombreFormato = ui->NombreFormato;
    DBNavigator1 = ui->DBNavigator1;
    PageControl1 = ui->PageControl1;
    PagSeleccionCampos = ui->PagSeleccionCampos;
    PagDesdeHasta = ui->PagDesdeHasta;
    PagFiltros = ui->PagFiltros;
    PagAjustar = ui->PagAjustar;
    LBDisponible = ui->LBDisponible;
    LBSeleccionado = ui->LBSeleccionado;
    StringGrid = ui->StringGrid;
    ListaCamposFiltros = ui->ListaCamposFiltros;
    Operador = ui->Operador;
    Valor = ui->Valor;
    pbAgregar = ui->pbAgregar;
    MemoFiltros = ui->MemoFiltros;
    DBGrid1 = ui->DBGrid1;
    FormatoFicha = ui->FormatoFicha;
    SepararPorPaginas = ui->SepararPorPaginas;
    NumeroColumnasFicha = ui->NumeroColumnasFicha;
    NumeroLineasMemoFicha = ui->NumeroLineasMemoFicha;
    cbTamanio = ui->cbTamanio;
    cbApaisado = ui->cbApaisado;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    cbClasificado = ui->cbClasificado;
    LimitarPalabras = ui->LimitarPalabras;
    pbGuardar = ui->pbGuardar;
    pbGuardar2_Como = ui->pbGuardar2_Como;
    pbEliminar = ui->pbEliminar;
    pbRestablecer_Standard = ui->pbRestablecer_Standard;
    pbFont = ui->pbFont;
    pbDatabase_TablaLogica = ui->pbDatabase_TablaLogica;
    pbExcel_Exportar = ui->pbExcel_Exportar;
    pbConforme = ui->pbConforme;
    pbSalir = ui->pbSalir;
    Borrarfiltros1 = ui->Borrarfiltros1;
    DeseleccionarTodos1 = ui->DeseleccionarTodos1;
    SeleccionarTodos1 = ui->SeleccionarTodos1;

    Operador->SetItems({QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">="),
                        QStringLiteral("<="), QStringLiteral("<>")});
    cbTamanio->SetItems({QStringLiteral("A3"), QStringLiteral("A4")});
    cbTamanio->SetItemIndex(1);
    LBDisponible->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LBSeleccionado->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (TListBox *l : {LBDisponible, LBSeleccionado}) {
        l->setDragEnabled(true);
        l->setAcceptDrops(true);
        l->setDragDropMode(QAbstractItemView::DragDrop);
        l->setDefaultDropAction(Qt::IgnoreAction);
    }
    // A drop on the other list moves the names; the platform's own move is not made.
    LBSeleccionado->viewport()->installEventFilter(this);
    LBDisponible->viewport()->installEventFilter(this);
    StringGrid->SetColCount(3);
    DBGrid1->SetReadOnly(true);
    for (QAction *a : {Borrarfiltros1, DeseleccionarTodos1, SeleccionarTodos1}) addAction(a);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    Formato = new TKRMTable(this);
    Formato->setObjectName(QStringLiteral("Formato"));
    Formato->SetDatabaseName(QStringLiteral("KRMPDX"));
    Formato->SetTableName(QStringLiteral("FORMLIST"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Formato);
    Query1 = new TKRMQuery(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DSAjustar = new TKRMDataSource(this);
    DSAjustar->setObjectName(QStringLiteral("DSAjustar"));
    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    LaTabla = new TKRMTable(this);
    LaTabla->setObjectName(QStringLiteral("LaTabla"));
    NombreFormato->SetListSource(DataSource1);
    NombreFormato->SetKeyField(QStringLiteral("Nombre"));
    NombreFormato->SetListField(QStringLiteral("Nombre"));
    DBNavigator1->SetDataSource(DataSource1);
    for (TNavigateBtn b : {TNavigateBtn::nbInsert, TNavigateBtn::nbDelete, TNavigateBtn::nbEdit, TNavigateBtn::nbPost,
                           TNavigateBtn::nbCancel, TNavigateBtn::nbRefresh})
        DBNavigator1->SetVisibleButton(b, false);

    NombreFormato->OnClick = [this](QObject *s) { NombreFormatoClick(s); };
    DBNavigator1->OnClick = [this](QObject *s, TNavigateBtn) { DBNavigator1Click(s); };
    DataSource1->OnDataChange = [this](QObject *s, TField *f) { DataSource1DataChange(s, f); };
    StringGrid->SetDefaultDrawing(false);
    StringGrid->OnDrawCell = [this](QObject *s, int c, int f, const QRect &r, TGridDrawState e) {
        StringGridDrawCell(s, c, f, r, e);
    };
    connect(pbAgregar, &QPushButton::clicked, this,
            [this] { ConGestionExcepciones(pbAgregar, [&] { pbAgregarClick(pbAgregar); }); });
    connect(pbConforme, &QPushButton::clicked, this,
            [this] { ConGestionExcepciones(pbConforme, [&] { pbConformeClick(pbConforme); }); });
    connect(pbSalir, &QPushButton::clicked, this, [this] { pbSalirClick(pbSalir); });
    pbGuardar->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { pbGuardarClick(s); }); };
    pbGuardar2_Como->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { pbGuardar2_ComoClick(s); }); };
    pbEliminar->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { pbEliminarClick(s); }); };
    pbRestablecer_Standard->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { pbRestablecer_StandardClick(s); }); };
    pbFont->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { pbFontClick(s); }); };
    pbDatabase_TablaLogica->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { pbDatabase_TablaLogicaClick(s); }); };
    FormatoFicha->OnClick = [this](QObject *s) { FormatoFichaClick(s); };
    connect(Borrarfiltros1, &QAction::triggered, this, [this] { Borrarfiltros1Click(Borrarfiltros1); });
    connect(DeseleccionarTodos1, &QAction::triggered, this, [this] { DeseleccionarTodos1Click(DeseleccionarTodos1); });
    connect(SeleccionarTodos1, &QAction::triggered, this, [this] { SeleccionarTodos1Click(SeleccionarTodos1); });
    m_paginaActual = PageControl1->currentWidget();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (m_cambiandoPagina) return;
        QWidget *anterior = m_paginaActual;
        m_paginaActual = PageControl1->currentWidget();
        PaginaCambiada(anterior, m_paginaActual);
    });
    // A column moved on the grid moves its field: the report prints the fields in their order.
    DBGrid1->OnColumnMoved = [this](QObject *, int, int Nuevo) {
        TColumn *c = DBGrid1->Columns().Items(Nuevo);
        if (c && c->Field()) c->Field()->SetIndex(Nuevo);
    };
    SetKeyPreview(true);
    OnShow = [this](QObject *s) { FormShow(s); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    Create();
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
}

TfGENECPRO::~TfGENECPRO()
{
    EliminarTemporal();
    if (fGENECPRO == this) fGENECPRO = nullptr;
    delete ui;
}

bool TfGENECPRO::ModoTabla() const
{
    return pbDatabase_TablaLogica->isChecked();
}

TDataSet *TfGENECPRO::DatosAjustar() const
{
    return DSAjustar->DataSet();
}

QString TfGENECPRO::NombreTablaListado() const
{
    const TKRMTable *tabla = ModoTabla() ? qobject_cast<TKRMTable *>(DatosAjustar()) : LaTabla;
    if (ModoTabla() && !tabla) tabla = TablaOrigen;
    return tabla ? TModuloDatos::NombreTablaOriginal(tabla->TableName()) : QString();
}

QString TfGENECPRO::FormatoFechaModo() const
{
    return ModoTabla() ? QStringLiteral("dd/mm/yyyy") : FormatoFechaSQL;
}

void TfGENECPRO::ListadoProgramable(TKRMTable *Tabla, const QString &NombreTablaAlt, const QString &Opciones,
                                    const QString &TituloListado)
{
    if (!Tabla) return;
    // 1.
    TituloListadoPorDefecto = TituloListado;
    m_camposOrdenados = !Opciones.contains(QLatin1String("CamposOrdenadosOFF"));
    TablaOrigen = Tabla;
    NombreTablaAlternativo = NombreTablaAlt;
    Formato->Close();
    bool abiertas = fGENEINIC != nullptr;
    if (ModoTabla()) {
        // 2.
        FiltrosAnteriores = Tabla->Filter();
        FiltrosAnterioresCalculados = Tabla->FiltroCalculado();
        FilteredAnterior = Tabla->Filtered();
        m_restaurarFiltros = true;
        DBGrid1->Columns().Clear();
        DBGrid1->Columns().SetState(TDBGridColumnsState::csDefault);
        DSAjustar->SetDataSet(Tabla);
        DBGrid1->SetDataSource(DSAjustar);
    } else {
        // 3.
        DSAjustar->SetDataSet(Query1);
        LaTabla->Close();
        LaTabla->SetDatabaseName(Tabla->DatabaseName());
        LaTabla->SetTableName(TModuloDatos::NombreTablaReal(Tabla->TableName()));
        abiertas = abiertas && fGENEINIC->AperturaTablaOK(LaTabla);
    }
    // 4.
    abiertas = abiertas && fGENEINIC->AperturaTablaOK(Formato);
    if (!abiertas) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible abrir las tablas!"));
        RestaurarTablaOrigen();
        return;
    }
    // 5.
    try {
        const QString prefijo = (NombreTablaAlt.isEmpty() ? NombreTablaListado() : NombreTablaAlt).left(20);
        Formato->SetRange({TVarRec(prefijo)}, {TVarRec(prefijo)});
        Formato->First();
    } catch (const std::exception &) {
    }
    // 6. Re-entered from the mode button, the dialog stays on screen as it is.
    if (isVisible()) return;
    ActivarPagina(PagSeleccionCampos);
    ShowModal();
    FormClose(this);
}

void TfGENECPRO::FormShow(QObject *)
{
    try {
        NombreFormato->SetKeyValue(Formato->Active() && !Formato->Eof()
                                       ? QVariant(Formato->FieldByName(QStringLiteral("Nombre"))->AsString())
                                       : QVariant());
    } catch (const std::exception &) {
    }
    CargarFormato();
    ActivarPagina(PagSeleccionCampos);
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENECPRO::RestaurarTablaOrigen()
{
    if (!m_restaurarFiltros || !TablaOrigen) return;
    m_restaurarFiltros = false;
    try {
        TablaOrigen->SetFiltered(false);
        TablaOrigen->SetFilter(FiltrosAnteriores);
        TablaOrigen->SetFiltroCalculado(FiltrosAnterioresCalculados);
        TablaOrigen->SetFiltered(FilteredAnterior);
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible restaurar los filtros de la tabla!"));
    }
}

void TfGENECPRO::EliminarTemporal()
{
    if (!Temporal->Active()) return;
    try {
        Temporal->Close();
        Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
}

void TfGENECPRO::FormClose(QObject *)
{
    RestaurarTablaOrigen();
    EliminarTemporal();
    // The caller's data set is no longer the dialog's.
    DBGrid1->SetDataSource(nullptr);
    DSAjustar->SetDataSet(nullptr);
    Query1->Close();
    LaTabla->Close();
}

void TfGENECPRO::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENECPRO::pbSalirClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
}

void TfGENECPRO::pbDatabase_TablaLogicaClick(QObject *)
{
    // Leaving the table mode gives the table its filters back before the fields reload.
    if (!ModoTabla()) RestaurarTablaOrigen();
    EliminarTemporal();
    ListadoProgramable(TablaOrigen, QString(), QString(), QString());
    ActivarPagina(PagSeleccionCampos);
    CargarFormato();
}

void TfGENECPRO::pbFontClick(QObject *)
{
    if (!ModuloDatos || !ModuloDatos->FontDialog1) return;
    TFontDialog *dialogo = ModuloDatos->FontDialog1;
    dialogo->SetFont(DBGrid1->font());
    if (!dialogo->Execute()) return;
    DBGrid1->setFont(dialogo->Font());
}

void TfGENECPRO::FormatoFichaClick(QObject *)
{
    const bool ficha = FormatoFicha->Checked();
    NumeroColumnasFicha->setEnabled(ficha);
    NumeroLineasMemoFicha->setEnabled(ficha);
    SepararPorPaginas->setEnabled(ficha);
    SepararPorPaginas->SetChecked(ficha);
    if (!ficha) {
        NumeroColumnasFicha->setValue(1);
        NumeroLineasMemoFicha->setValue(3);
    }
}

void TfGENECPRO::Borrarfiltros1Click(QObject *)
{
    MemoFiltros->clear();
}

void TfGENECPRO::DeseleccionarTodos1Click(QObject *)
{
    LBSeleccionado->clear();
}

void TfGENECPRO::SeleccionarTodos1Click(QObject *)
{
    LBSeleccionado->SetItems(LBDisponible->Items());
}

void TfGENECPRO::ArrastrarCampos(TListBox *Origen, TListBox *Destino)
{
    if (Origen == LBDisponible && Destino == LBSeleccionado) {
        QStringList elegidos = LBSeleccionado->Items();
        for (const QListWidgetItem *i : LBDisponible->selectedItems())
            if (!elegidos.contains(i->text())) elegidos << i->text();
        LBSeleccionado->SetItems(elegidos);
    } else if (Origen == LBSeleccionado && Destino == LBDisponible) {
        for (QListWidgetItem *i : LBSeleccionado->selectedItems()) delete i;
    }
}

bool TfGENECPRO::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Drop) {
        TListBox *destino = Watched == LBDisponible->viewport()     ? LBDisponible
                            : Watched == LBSeleccionado->viewport() ? LBSeleccionado
                                                                    : nullptr;
        auto *drop = static_cast<QDropEvent *>(Event);
        auto *origen = qobject_cast<TListBox *>(drop->source());
        if (destino && origen && origen != destino) {
            ArrastrarCampos(origen, destino);
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
    }
    return TForm::eventFilter(Watched, Event);
}

void TfGENECPRO::ActivarPagina(QWidget *Pagina)
{
    // A page set by the code runs no leaving or arriving step.
    m_cambiandoPagina = true;
    PageControl1->setCurrentWidget(Pagina);
    m_cambiandoPagina = false;
    m_paginaActual = Pagina;
}

void TfGENECPRO::PaginaCambiada(QWidget *Anterior, QWidget *Nueva)
{
    // Leaving a page.
    if (Anterior == PagSeleccionCampos && ModoTabla()) SincronizarListaRejilla(QStringLiteral("De Lista a Rejilla"));
    if (Anterior == PagAjustar) SincronizarListaRejilla(QStringLiteral("De Rejilla a Lista"));
    // Arriving at one.
    if (Nueva == PagAjustar) {
        const bool hecho = ModoTabla() ? AplicarFiltrosTabla() : PrepararConsulta();
        if (!hecho) {
            ActivarPagina(PagSeleccionCampos);
            return;
        }
    }
    OcultarColumnasNoVisibles();
}

void TfGENECPRO::OcultarColumnasNoVisibles()
{
    if (!ModuloDatos) return;
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *c = DBGrid1->Columns().Items(i);
        if (ModuloDatos->EsCampoNoVisibleUsuarioActual(c->FieldName())) c->SetVisible(false);
    }
}

void ListadoProgramableEnModo(TKRMTable *Tabla, const QString &NombreTablaAlt, const QString &Opciones,
                              const QString &TituloListado, const QString &Modo)
{
    if (!fGENECPRO) fGENECPRO = new TfGENECPRO(QCoreApplication::instance());
    TSpeedButton *boton = fGENECPRO->pbDatabase_TablaLogica;
    const bool pulsado = boton->isChecked();
    const bool habilitado = boton->isEnabled();
    if (!Modo.isEmpty()) boton->setChecked(true);
    if (Modo == QLatin1String("DataSet")) boton->setEnabled(false);
    struct Restaurar
    {
        TSpeedButton *Boton;
        QString Modo;
        bool Pulsado, Habilitado;
        ~Restaurar()
        {
            if (Modo == QLatin1String("DataSet")) {
                Boton->setEnabled(true);
                Boton->setChecked(false);
            } else if (Modo == QLatin1String("TablaLogica")) {
                Boton->setChecked(Pulsado);
                Boton->setEnabled(Habilitado);
            }
        }
    } restaurar{boton, Modo, pulsado, habilitado};
    fGENECPRO->ListadoProgramable(Tabla, NombreTablaAlt, Opciones, TituloListado);
}
