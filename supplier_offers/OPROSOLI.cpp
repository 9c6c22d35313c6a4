// TfOPROSOLI: creation, the browse and edit sets of commands, navigation and the commands of
// the "&Ficha" menu and of the toolbar.
#include "supplier_offers/OPROSOLI.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNavegacion.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "offers/Opromodu.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

#include "ui_OPROSOLI.h"

#include <QCoreApplication>
#include <QTabWidget>

TfOPROSOLI::TfOPROSOLI(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfOPROSOLI)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROSOLI"));

    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        t->Loaded();
        return t;
    };
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        f->Loaded();
        return f;
    };
    Table1 = tabla("Table1", "SOLICTD");
    DataSource1 = fuente("DataSource1", Table1);
    Table2 = tabla("Table2", "LSOLICTD");
    Table2->SetMasterFields(QStringLiteral("NumeroSolicitud"));
    Table2->SetMasterSource(DataSource1);
    DataSource2 = fuente("DataSource2", Table2);
    Articulo = tabla("Articulo", "ARTICULO");
    Proveedor = tabla("Proveedor", "PROVEEDR");
    DirRecepcion = tabla("DirRecepcion", "DIRRECEP");
    FPago = tabla("FPago", "FPAGO");
    DataSourceFPago = fuente("DataSourceFPago", FPago);
    Transporte = tabla("Transporte", "TRANSPRT");
    DataSourceTransporte = fuente("DataSourceTransporte", Transporte);

    EnlazarControles();
    CrearMenu();
    CrearColumnas();

    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table2->BeforeInsert = [this](TDataSet *) { Table2BeforeInsert(); };
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->AfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    Table2->AfterCancel = [this](TDataSet *) { Table2AfterCancel(); };
    Table2->AfterScroll = [this](TDataSet *) {
        if (Articulo->Active()) Articulo->FindKey({Variant(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())});
        CargarVersionesArticulo();
    };
    // The line fields whose change the line calculation follows.
    VigilarCamposLinea(Table2,
                       {QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("Destino"),
                        QStringLiteral("Cantidad2")},
                       [this](const QString &campo) {
                           if (!EnEdicion(Table2)) return;
                           if (!CamposModificados.contains(campo)) CamposModificados << campo;
                           if (campo == QLatin1String("CodigoArticulo")) CargarVersionesArticulo();
                       });
    for (TKRMDataSource *f : {DataSource1, DataSource2}) {
        f->SetAutoEdit(true);
        f->OnStateChange = [this](QObject *) { DataSourceStateChange(); };
    }

    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [this](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnActivate = [this](QObject *) { update(); };
    OnClose = [this](QObject *, TCloseAction &a) { FormClose(a); };
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfOPROSOLI::~TfOPROSOLI()
{
    delete ui;
}

void TfOPROSOLI::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    PanelControl = ui->PanelControl;
    pbDocumentacionElectronica = ui->pbDocumentacionElectronica;
    pbImportar = ui->pbImportar;
    pbExportar = ui->pbExportar;
    pbZoom = ui->pbZoom;
    pbImportar_Oferta = ui->pbImportar_Oferta;
    pbImportar2_Produccion = ui->pbImportar2_Produccion;
    pbDuplicar = ui->pbDuplicar;
    pbEnviar_QBX = ui->pbEnviar_QBX;
    pbMailing_EnviarEMail = ui->pbMailing_EnviarEMail;
    pbImprimir2 = ui->pbImprimir2;
    pbImprimir = ui->pbImprimir;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;
    pbPrimero = ui->pbPrimero;
    pbAnterior = ui->pbAnterior;
    pbSiguiente = ui->pbSiguiente;
    pbUltimo = ui->pbUltimo;
    pbRefrescar = ui->pbRefrescar;
    pbEliminar = ui->pbEliminar;
    pbAgregar = ui->pbAgregar;
    pbSalir = ui->pbSalir;
    LabelNumeroSolicitud = ui->LabelNumeroSolicitud;
    EditNumeroSolicitud = ui->EditNumeroSolicitud;
    EditFecha = ui->EditFecha;
    EditFechaLimite = ui->EditFechaLimite;
    EditCodigoProveedor = ui->EditCodigoProveedor;
    EditNuestraReferencia = ui->EditNuestraReferencia;
    EditDescripcionReferencia = ui->EditDescripcionReferencia;
    EditPersonaContacto = ui->EditPersonaContacto;
    EditEstadoGlobal = ui->EditEstadoGlobal;
    EditPlazoEntrega = ui->EditPlazoEntrega;
    EditCodigoDireccionRecepcion = ui->EditCodigoDireccionRecepcion;
    EditTipoPortes = ui->EditTipoPortes;
    EditCodigoFPago = ui->EditCodigoFPago;
    EditCodigoTransporte = ui->EditCodigoTransporte;
    EditObservaciones = ui->EditObservaciones;
    PageControlDirecciones = ui->PageControlDirecciones;
    PageControlPie = ui->PageControlPie;
    TabFormaPago = ui->TabFormaPago;
    TabTransporte = ui->TabTransporte;
    TabObservaciones = ui->TabObservaciones;
    DBGrid1 = ui->DBGrid1;
    CampoClave = EditNumeroSolicitud;

    // Every header control is named "Edit" + its column.
    for (TDBEdit *e : {EditNumeroSolicitud, EditFecha, EditFechaLimite, EditCodigoProveedor, EditNuestraReferencia,
                       EditDescripcionReferencia, EditPersonaContacto, EditEstadoGlobal, ui->EditNombre,
                       ui->EditRazonSocial, ui->EditDireccion, ui->EditCodigoPostal, ui->EditPoblacion,
                       ui->EditProvincia, ui->EditPais}) {
        e->SetDataSource(DataSource1);
        e->SetDataField(e->objectName().mid(4));
    }
    EditEstadoGlobal->SetReadOnly(true);
    for (TDBComboBox *c : {EditPlazoEntrega, EditCodigoDireccionRecepcion, EditTipoPortes}) {
        c->SetDataSource(DataSource1);
        c->SetDataField(c->objectName().mid(4));
    }
    EditTipoPortes->SetStyle(TComboBoxStyle::csDropDownList);
    EditTipoPortes->SetItems({QStringLiteral("Debidos"), QStringLiteral("Pagados"), QStringLiteral("En Factura")});
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    EditCodigoFPago->SetDataSource(DataSource1);
    EditCodigoFPago->SetDataField(QStringLiteral("CodigoFPago"));
    EditCodigoFPago->SetListSource(DataSourceFPago);
    EditCodigoFPago->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoFPago->SetListField(QStringLiteral("Descripcion"));
    EditCodigoTransporte->SetDataSource(DataSource1);
    EditCodigoTransporte->SetDataField(QStringLiteral("CodigoTransporte"));
    EditCodigoTransporte->SetListSource(DataSourceTransporte);
    EditCodigoTransporte->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoTransporte->SetListField(QStringLiteral("Nombre"));
    // The reception address is shown, not edited, on its page.
    for (TDBEdit *e : {ui->RecepcionNombre, ui->RecepcionRazonSocial, ui->RecepcionDireccion, ui->RecepcionCodigoPostal,
                       ui->RecepcionPoblacion, ui->RecepcionProvincia, ui->RecepcionPais})
        e->SetReadOnly(true);

    QObject::connect(EditNumeroSolicitud, &QLineEdit::textEdited, this,
                     [this] { elDatoHaCambiado = Table1->State() == TDataSetState::dsEdit; });
    EditNumeroSolicitud->OnExit = [this](QObject *s) { CampoClaveExit(s); };
    EditCodigoProveedor->OnExit = [this](QObject *s) { EditCodigoProveedorExit(s); };
    EditCodigoProveedor->OnDblClick = [this](QObject *s) { EditCodigoProveedorDblClick(s); };
    EditNuestraReferencia->OnExit = [this](QObject *s) { EditNuestraReferenciaExit(s); };
    EditFecha->OnEnter = [this](QObject *) {
        TField *fecha = Table1->FieldByName(QStringLiteral("Fecha"));
        if (EnEdicion(Table1) && fecha->IsNull()) fecha->SetValue(Variant::fromDateTime(Date()));
    };
    EditCodigoDireccionRecepcion->OnExit = [this](QObject *) { MostrarDireccionRecepcion(); };

    const auto clic = [this](TSpeedButton *b, void (TfOPROSOLI::*accion)(QObject *)) {
        b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(pbConforme, &TfOPROSOLI::pbConformeClick);
    clic(pbCancelar, &TfOPROSOLI::pbCancelarClick);
    clic(pbPrimero, &TfOPROSOLI::pbPrimeroClick);
    clic(pbAnterior, &TfOPROSOLI::pbAnteriorClick);
    clic(pbSiguiente, &TfOPROSOLI::pbSiguienteClick);
    clic(pbUltimo, &TfOPROSOLI::pbUltimoClick);
    clic(pbRefrescar, &TfOPROSOLI::pbRefrescarClick);
    clic(pbEliminar, &TfOPROSOLI::Eliminar1Click);
    clic(pbAgregar, &TfOPROSOLI::AgregarClick);
    clic(pbSalir, &TfOPROSOLI::pbSalirClick);
    clic(pbDuplicar, &TfOPROSOLI::pbDuplicarClick);
    clic(pbZoom, &TfOPROSOLI::pbZoomClick);
    clic(pbDocumentacionElectronica, &TfOPROSOLI::pbDocumentacionElectronicaClick);
    clic(pbImportar_Oferta, &TfOPROSOLI::pbImportar_OfertaClick);
    clic(pbImportar2_Produccion, &TfOPROSOLI::pbImportar2_ProduccionClick);
    clic(pbImprimir, &TfOPROSOLI::pbImprimirClick);
    clic(pbImprimir2, &TfOPROSOLI::pbImprimir2Click);
    clic(pbMailing_EnviarEMail, &TfOPROSOLI::pbMailing_EnviarEMailClick);
    clic(pbEnviar_QBX, &TfOPROSOLI::pbEnviar_QBXClick);
    clic(pbExportar, &TfOPROSOLI::pbExportarClick);
    clic(pbImportar, &TfOPROSOLI::pbImportarClick);
    pbZoom->setCheckable(true);
}

void TfOPROSOLI::CrearMenu()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Ficha1 = new TMenuItem(this);
    Ficha1->setObjectName(QStringLiteral("Ficha1"));
    Ficha1->SetCaption(QStringLiteral("&Ficha"));
    Ficha1->SetGroupIndex(3);
    MainMenu1->Items()->Add(Ficha1);
    const auto item = [&](TMenuItem *padre, const char *nombre, const char *titulo, const char *atajo,
                          void (TfOPROSOLI::*accion)(QObject *)) {
        auto *m = new TMenuItem(this);
        if (nombre) m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        if (atajo) m->SetShortCut(QKeySequence(QString::fromLatin1(atajo)));
        if (accion) m->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
        padre->Add(m);
        return m;
    };
    IralPaneldeControl1 = item(Ficha1, "IralPaneldeControl1", "&Ir al Panel de Control", "F3",
                               &TfOPROSOLI::IralPaneldeControl1Click);
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    Agregar = item(Ficha1, "Agregar", "&Agregar", "F5", &TfOPROSOLI::AgregarClick);
    Eliminar1 = item(Ficha1, "Eliminar1", "&Eliminar", "F6", &TfOPROSOLI::Eliminar1Click);
    EliminacionMultiple1 = item(Ficha1, "EliminacionMultiple1", "Eliminación &Múltiple...", nullptr,
                                &TfOPROSOLI::EliminacionMultiple1Click);
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    Buscar = item(Ficha1, "Buscar", "&Buscar Registro...", "F11", &TfOPROSOLI::Buscar1Click);
    FiltrarRegistros1 = item(Ficha1, "FiltrarRegistros1", "&Filtrar Registros...", "F12", &TfOPROSOLI::FiltrarRegistros1Click);
    CopiarRegistrosaOtrasEmpresas1 = item(Ficha1, "CopiarRegistrosaOtrasEmpresas1", "Copiar &Registros a Otras Empresas...",
                                          nullptr, &TfOPROSOLI::CopiarRegistrosaOtrasEmpresas1Click);
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    CancelarEdicion1 = item(Ficha1, "CancelarEdicion1", "&Cancelar Edición", "Esc", &TfOPROSOLI::pbCancelarClick);
    ListadoProgramable1 = item(Ficha1, "ListadoProgramable1", "Listado &Programable...", nullptr,
                               &TfOPROSOLI::ListadoProgramable1Click);
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    DocumentacionElectronica1 = item(Ficha1, "DocumentacionElectronica1", "&Documentación Electrónica...", nullptr,
                                     &TfOPROSOLI::DocumentacionElectronica1Click);
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    Cerrar1 = item(Ficha1, "Cerrar1", "C&errar", nullptr, &TfOPROSOLI::pbSalirClick);

    PopupMenuRejilla = new TPopupMenu(this);
    PopupMenuRejilla->setObjectName(QStringLiteral("PopupMenuRejilla"));
    RestaurarConfiguracionOriginalRejilla1 = new TMenuItem(this);
    RestaurarConfiguracionOriginalRejilla1->setObjectName(QStringLiteral("RestaurarConfiguracionOriginalRejilla1"));
    RestaurarConfiguracionOriginalRejilla1->SetCaption(QStringLiteral("&Restaurar Configuración Original Rejilla"));
    RestaurarConfiguracionOriginalRejilla1->OnClick = [this](QObject *s) { RestaurarConfiguracionOriginalRejilla1Click(s); };
    PopupMenuRejilla->Items()->Add(RestaurarConfiguracionOriginalRejilla1);
    DBGrid1->SetPopupMenu(PopupMenuRejilla);
}

void TfOPROSOLI::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
    };
    const Columna columnas[] = {{"DocumentacionElectronica", " ", 16}, {"CodigoArticulo", "Artículo", 110},
                                {"Version", "Versión", 60},           {"Descripcion", "Descripción", 220},
                                {"DescripcionAmpliada", "...", 24},  {"Cantidad", "Cantidad", 110},
                                {"Cantidad2", "Cantidad (2)", 110},   {"UnidadMedida", "U. Medida", 60},
                                {"FechaEntrega", "F. Entrega", 80},   {"Estado", "Estado", 70},
                                {"Destino", "Destino", 100}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        // The documents column is drawn from the record's documents, not from a field.
        if (qstrcmp(c.campo, "DocumentacionElectronica") != 0) col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    DBGrid1->Columns()[9]->SetPickList({QStringLiteral("Pendiente"), QStringLiteral("Terminada"), QString()});
    DBGrid1->SetDefaultDrawing(true);
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, int(st));
    };
    DBGrid1->OnEnter = [this](QObject *s) { DBGrid1Enter(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(s, k, m); };
}

void TfOPROSOLI::FormCreate()
{
    setWindowTitle(QStringLiteral("Introducción de Solicitudes de Oferta"));
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    for (TDataSet *p : {MDAlmacen ? static_cast<TDataSet *>(MDAlmacen->Parametros) : nullptr,
                        MDOfProveedor ? static_cast<TDataSet *>(MDOfProveedor->Parametros) : nullptr})
        if (p && p->Active()) TModuloDatos::RefrescarTabla(p);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    for (TKRMTable *t : {FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));

    const bool dosUnidades = ModuloDatos && ModuloDatos->ParamGeneralesCantidadUdAltCompra
        && ModuloDatos->ParamGeneralesCantidadUdAltCompra->AsString() == QLatin1String("SI");
    DBGrid1->Columns()[6]->SetVisible(dosUnidades);
    const TField *version = MDAlmacen && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlVersion"))
        : nullptr;
    DBGrid1->Columns()[2]->SetVisible(version && version->AsString() == QLatin1String("SI"));

    ActivarModoEdicion(false);
    DataSourceStateChange();
    pbSalir->setFocus();
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControlPie, TabFormaPago);
    else PageControlPie->setCurrentWidget(TabFormaPago);
    if (Table1->Active()) Table1->Last();
    if (ModuloDatos && Table1->Active())
        EditPlazoEntrega->SetItems(TModuloDatos::ListaParaComboBox(Table1->TableName(), QStringLiteral("PlazoEntrega"),
                                                                   QString(), QString(), QString())
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
}

void TfOPROSOLI::FormClose(TCloseAction &Action)
{
    if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid1);
    Action = TCloseAction::caFree;
}

bool TfOPROSOLI::EnEdicionAlguna() const
{
    return EnEdicion(Table1) || EnEdicion(Table2);
}

bool TfOPROSOLI::SeriesSolicitudes() const
{
    const TField *series = MDOfProveedor && MDOfProveedor->Parametros->Active()
        ? MDOfProveedor->Parametros->FindField(QStringLiteral("SeriesSolicitudes"))
        : nullptr;
    return series && series->AsString() == QLatin1String("SI");
}

void TfOPROSOLI::ActivarModoEdicion(bool Edicion)
{
    for (TSpeedButton *b : {pbConforme, pbCancelar}) b->setEnabled(Edicion);
    CancelarEdicion1->SetEnabled(Edicion);
    for (TSpeedButton *b : {pbRefrescar, pbEliminar, pbAgregar}) b->setEnabled(!Edicion);
    for (TMenuItem *m : {Eliminar1, Agregar, EliminacionMultiple1, Buscar, FiltrarRegistros1,
                         CopiarRegistrosaOtrasEmpresas1, DocumentacionElectronica1, Cerrar1})
        m->SetEnabled(!Edicion);
}

void TfOPROSOLI::DataSourceStateChange()
{
    ActivarModoEdicion(EnEdicionAlguna());
    // The number is typed only while a new header is inserted.
    const bool clave = Table1->State() == TDataSetState::dsInsert;
    EditNumeroSolicitud->setEnabled(clave);
    EditNumeroSolicitud->SetReadOnly(!clave);
    QPalette paleta = EditNumeroSolicitud->palette();
    paleta.setColor(QPalette::Base, clave ? QColor(Qt::white) : palette().color(QPalette::Button));
    EditNumeroSolicitud->setPalette(paleta);
}

// ---- Navigation and commands -------------------------------------------------------------------

void TfOPROSOLI::pbPrimeroClick(QObject *)
{
    Table1->First();
}

void TfOPROSOLI::pbUltimoClick(QObject *)
{
    Table1->Last();
}

void TfOPROSOLI::pbAnteriorClick(QObject *)
{
    RegistroAnterior(Table1);
}

void TfOPROSOLI::pbSiguienteClick(QObject *)
{
    RegistroSiguiente(Table1);
}

void TfOPROSOLI::pbRefrescarClick(QObject *)
{
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
}

void TfOPROSOLI::pbSalirClick(QObject *)
{
    Close();
}

void TfOPROSOLI::pbCancelarClick(QObject *)
{
    Table2->Cancel();
    Table1->Cancel();
    if (SeriesSolicitudes()) LabelNumeroSolicitud->setText(QStringLiteral("Nº Solicitud"));
}

void TfOPROSOLI::pbZoomClick(QObject *)
{
    PageControlPie->setVisible(!pbZoom->isChecked());
    if (!pbZoom->isChecked()) {
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(Table2);
    }
}

void TfOPROSOLI::pbDocumentacionElectronicaClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
    ModuloDatos->DocumentacionElectronica(
        Table1->TableName(), QString::number(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()));
}

void TfOPROSOLI::DocumentacionElectronica1Click(QObject *Sender)
{
    pbDocumentacionElectronicaClick(Sender);
}

void TfOPROSOLI::IralPaneldeControl1Click(QObject *)
{
    PanelControl->setFocus();
}

void TfOPROSOLI::Buscar1Click(QObject *)
{
    BuscarRegistroTabla(Table1, IndiceBusqueda, QString());
}

void TfOPROSOLI::FiltrarRegistros1Click(QObject *)
{
    if (!fGENEFILT) fGENEFILT = new TfGENEFILT(QCoreApplication::instance());
    fGENEFILT->FiltrarRegistros(Table1);
}

void TfOPROSOLI::EliminacionMultiple1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EliminacionMultipleRegistros"));
    ModuloDatos->EliminacionMultipleRegistros(Table1, QString());
}

void TfOPROSOLI::CopiarRegistrosaOtrasEmpresas1Click(QObject *)
{
    if (!fGENECOPI) throw ENoDisponible(QStringLiteral("CopiarRegistrosAOtrasEmpresasCabLin"));
    fGENECOPI->CopiarRegistrosAOtrasEmpresasCabLin(Table1, Table2);
}

void TfOPROSOLI::ListadoProgramable1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListadoProgramableTabla"));
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea realizar el Listado Programable de las Líneas?"), QStringLiteral("NO"),
                              respuesta);
    ModuloDatos->ListadoProgramableTabla(respuesta == QLatin1String("SI") ? Table2 : Table1);
}

void TfOPROSOLI::RestaurarConfiguracionOriginalRejilla1Click(QObject *)
{
    if (ModuloDatos) ModuloDatos->EliminarConfiguracionGrid(objectName(), DBGrid1);
}
