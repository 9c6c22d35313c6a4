// TfOPROOFER: creation, the browse and edit sets of commands, navigation and the commands of
// the "&Ficha" menu and of the toolbar.
#include "supplier_offers/OPROOFER.h"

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
#include "platform/db/NumericFields.h"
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
#include "purchasing/CCommodu.h"
#include "offers/Opromodu.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

#include "ui_OPROOFER.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace {

// The line fields shown with the amounts' format.
const char *const kCamposImporte[] = {"Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA",
                                      "PorcentajeRgo"};

} // namespace

TfOPROOFER::TfOPROOFER(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfOPROOFER)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROOFER"));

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
    Table1 = tabla("Table1", "OFERTAP");
    DataSource1 = fuente("DataSource1", Table1);
    Table2 = tabla("Table2", "LOFERTAP");
    Table2->SetMasterFields(QStringLiteral("NumeroOferta"));
    Table2->SetMasterSource(DataSource1);
    DataSource2 = fuente("DataSource2", Table2);
    Moneda = tabla("Moneda", "MONEDA");
    DataSourceMoneda = fuente("DataSourceMoneda", Moneda);
    FPago = tabla("FPago", "FPAGO");
    DataSourceFPago = fuente("DataSourceFPago", FPago);
    Transporte = tabla("Transporte", "TRANSPRT");
    DataSourceTransporte = fuente("DataSourceTransporte", Transporte);
    DirRecepcion = tabla("DirRecepcion", "DIRRECEP");
    Solicitud = tabla("Solicitud", "SOLICTD");
    LSolicitud = tabla("LSolicitud", "LSOLICTD");

    EnlazarControles();
    CrearMenu();
    CrearColumnas();

    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table2->BeforeInsert = [this](TDataSet *) { Table2BeforeInsert(); };
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->BeforeEdit = [this](TDataSet *) { Table2BeforeEdit(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->AfterCancel = [this](TDataSet *) { Table2AfterCancel(); };
    Table2->BeforeDelete = [this](TDataSet *) { Table2BeforeDelete(); };
    Table2->AfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    Table2->AfterScroll = [this](TDataSet *) { CargarVersionesArticulo(); };
    Table2->AfterOpen = [this](TDataSet *) {
        for (const char *c : kCamposImporte)
            if (auto *f = dynamic_cast<TNumericField *>(Table2->FindField(QString::fromLatin1(c))))
                f->SetDisplayFormat(QStringLiteral("#,###.##"));
    };
    Moneda->AfterScroll = [this](TDataSet *) { MonedaAfterScroll(); };
    // The line fields whose change the line calculation follows.
    VigilarCamposLinea(Table2,
                       {QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("Precio"),
                        QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Destino"),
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

TfOPROOFER::~TfOPROOFER()
{
    delete ui;
}

void TfOPROOFER::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    PanelPie = ui->PanelPie;
    PanelTotales = ui->PanelTotales;
    PanelControl = ui->PanelControl;
    pbDocumentacionElectronica = ui->pbDocumentacionElectronica;
    pbImportar_Solicitud = ui->pbImportar_Solicitud;
    pbImportar2_Produccion = ui->pbImportar2_Produccion;
    pbZoom = ui->pbZoom;
    pbFiltrar_NuestraReferencia = ui->pbFiltrar_NuestraReferencia;
    pbGenerar_Especificacion = ui->pbGenerar_Especificacion;
    pbMailing_EnviarEMail = ui->pbMailing_EnviarEMail;
    pbImprimir2 = ui->pbImprimir2;
    pbImprimir_ConDialogo = ui->pbImprimir_ConDialogo;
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
    LabelNumeroOferta = ui->LabelNumeroOferta;
    EditNumeroOferta = ui->EditNumeroOferta;
    EditFecha = ui->EditFecha;
    EditFechaValidez = ui->EditFechaValidez;
    EditCodigoProveedor = ui->EditCodigoProveedor;
    EditNuestraReferencia = ui->EditNuestraReferencia;
    EditDescripcionReferencia = ui->EditDescripcionReferencia;
    EditEstadoGlobal = ui->EditEstadoGlobal;
    EditSuOferta = ui->EditSuOferta;
    EditRevision = ui->EditRevision;
    EditCambio = ui->EditCambio;
    EditDtoComercial = ui->EditDtoComercial;
    EditDtoPPago = ui->EditDtoPPago;
    EditRgoFinanciacion = ui->EditRgoFinanciacion;
    EditDtoEspecial = ui->EditDtoEspecial;
    EditCodigoDireccionRecepcion = ui->EditCodigoDireccionRecepcion;
    EditTipoPortes = ui->EditTipoPortes;
    EditCodigoFPago = ui->EditCodigoFPago;
    EditCodigoMoneda = ui->EditCodigoMoneda;
    EditCodigoTransporte = ui->EditCodigoTransporte;
    EditObservaciones = ui->EditObservaciones;
    PageControlDirecciones = ui->PageControlDirecciones;
    PageControlPie = ui->PageControlPie;
    TabDescuentos = ui->TabDescuentos;
    TabFormaPago = ui->TabFormaPago;
    TabMoneda = ui->TabMoneda;
    TabTransporte = ui->TabTransporte;
    TabObservaciones = ui->TabObservaciones;
    DBGrid1 = ui->DBGrid1;
    CampoClave = EditNumeroOferta;

    const auto enlazar = [this](TDBEdit *e, const char *campo) {
        e->SetDataSource(DataSource1);
        e->SetDataField(QString::fromLatin1(campo));
    };
    enlazar(EditNumeroOferta, "NumeroOferta");
    enlazar(EditFecha, "Fecha");
    enlazar(EditFechaValidez, "FechaValidez");
    enlazar(EditCodigoProveedor, "CodigoProveedor");
    enlazar(EditNuestraReferencia, "NuestraReferencia");
    enlazar(EditEstadoGlobal, "EstadoGlobal");
    enlazar(EditSuOferta, "SuOferta");
    enlazar(EditRevision, "Revision");
    enlazar(EditCambio, "Cambio");
    enlazar(EditDtoComercial, "DtoComercial");
    enlazar(EditDtoPPago, "DtoPPago");
    enlazar(EditRgoFinanciacion, "RgoFinanciacion");
    enlazar(EditDtoEspecial, "DtoEspecial");
    enlazar(ui->EditNombre, "Nombre");
    enlazar(ui->EditRazonSocial, "RazonSocial");
    enlazar(ui->EditDireccion, "Direccion");
    enlazar(ui->EditCodigoPostal, "CodigoPostal");
    enlazar(ui->EditPoblacion, "Poblacion");
    enlazar(ui->EditProvincia, "Provincia");
    enlazar(ui->EditPais, "Pais");
    EditEstadoGlobal->SetReadOnly(true);
    // The reference's description, the discounts' amounts and the totals are worked out when
    // an offer is read; they are shown, not edited.
    for (TDBEdit *e : {EditDescripcionReferencia, ui->EditImporteDtoComercial, ui->EditImporteDtoPPago,
                       ui->EditImporteRgoFinanciacion, ui->EditImporteDtoEspecial, ui->EditSubtotal,
                       ui->EditBaseImponible, ui->EditImpuestos, ui->EditTotalRegistro, ui->RecepcionNombre,
                       ui->RecepcionDireccion, ui->RecepcionCodigoPostal, ui->RecepcionPoblacion,
                       ui->RecepcionProvincia, ui->RecepcionPais})
        e->SetReadOnly(true);
    for (TDBEdit *e : {ui->EditImporteDtoComercial, ui->EditImporteDtoPPago, ui->EditImporteRgoFinanciacion,
                       ui->EditImporteDtoEspecial, ui->EditSubtotal, ui->EditBaseImponible, ui->EditImpuestos,
                       ui->EditTotalRegistro})
        e->setAlignment(Qt::AlignRight);
    EditCodigoDireccionRecepcion->SetDataSource(DataSource1);
    EditCodigoDireccionRecepcion->SetDataField(QStringLiteral("CodigoDireccionRecepcion"));
    EditTipoPortes->SetDataSource(DataSource1);
    EditTipoPortes->SetDataField(QStringLiteral("TipoPortes"));
    EditTipoPortes->SetItems({QStringLiteral("Debidos"), QStringLiteral("Pagados"), QStringLiteral("En Factura")});
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    EditObservaciones->setTabChangesFocus(false);
    const auto lista = [this](TDBLookupComboBox *c, const char *campo, TKRMDataSource *fuente, const char *mostrado) {
        c->SetDataSource(DataSource1);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetListSource(fuente);
        c->SetKeyField(QStringLiteral("Codigo"));
        c->SetListField(QString::fromLatin1(mostrado));
    };
    lista(EditCodigoFPago, "CodigoFPago", DataSourceFPago, "Descripcion");
    lista(EditCodigoMoneda, "CodigoMoneda", DataSourceMoneda, "Descripcion");
    lista(EditCodigoTransporte, "CodigoTransporte", DataSourceTransporte, "Nombre");
    EditCodigoMoneda->setMaxVisibleItems(4);
    EditCodigoTransporte->setMaxVisibleItems(4);

    QObject::connect(EditNumeroOferta, &QLineEdit::textEdited, this,
                     [this] { elDatoHaCambiado = Table1->State() == TDataSetState::dsEdit; });
    EditNumeroOferta->OnExit = [this](QObject *s) { CampoClaveExit(s); };
    EditCodigoProveedor->OnExit = [this](QObject *s) { EditCodigoProveedorExit(s); };
    EditCodigoProveedor->OnDblClick = [this](QObject *s) { EditCodigoProveedorDblClick(s); };
    EditCodigoMoneda->OnClick = [this](QObject *s) { EditCodigoMonedaCloseUp(s); };
    for (TDBEdit *e : {EditDtoComercial, EditDtoPPago, EditRgoFinanciacion, EditDtoEspecial})
        e->OnExit = [this](QObject *s) { EditDescuentoExit(s); };
    EditCodigoDireccionRecepcion->OnExit = [this](QObject *) { MostrarDireccionRecepcion(); };

    const auto clic = [this](TSpeedButton *b, void (TfOPROOFER::*accion)(QObject *)) {
        b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(pbConforme, &TfOPROOFER::pbConformeClick);
    clic(pbCancelar, &TfOPROOFER::pbCancelarClick);
    clic(pbPrimero, &TfOPROOFER::pbPrimeroClick);
    clic(pbAnterior, &TfOPROOFER::pbAnteriorClick);
    clic(pbSiguiente, &TfOPROOFER::pbSiguienteClick);
    clic(pbUltimo, &TfOPROOFER::pbUltimoClick);
    clic(pbRefrescar, &TfOPROOFER::pbRefrescarClick);
    clic(pbEliminar, &TfOPROOFER::Eliminar1Click);
    clic(pbAgregar, &TfOPROOFER::AgregarClick);
    clic(pbSalir, &TfOPROOFER::pbSalirClick);
    clic(pbZoom, &TfOPROOFER::pbZoomClick);
    clic(pbDocumentacionElectronica, &TfOPROOFER::pbDocumentacionElectronicaClick);
    clic(pbFiltrar_NuestraReferencia, &TfOPROOFER::pbFiltrar_NuestraReferenciaClick);
    clic(pbImportar_Solicitud, &TfOPROOFER::pbImportar_SolicitudClick);
    clic(pbImprimir2, &TfOPROOFER::pbImprimir2Click);
    clic(pbImprimir_ConDialogo, &TfOPROOFER::pbImprimir_ConDialogoClick);
    clic(pbMailing_EnviarEMail, &TfOPROOFER::pbMailing_EnviarEMailClick);
    clic(pbImportar2_Produccion, &TfOPROOFER::pbImportar2_ProduccionClick);
    clic(pbGenerar_Especificacion, &TfOPROOFER::pbGenerar_EspecificacionClick);
    pbZoom->setCheckable(true);
}

void TfOPROOFER::CrearMenu()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Ficha1 = new TMenuItem(this);
    Ficha1->setObjectName(QStringLiteral("Ficha1"));
    Ficha1->SetCaption(QStringLiteral("&Ficha"));
    Ficha1->SetGroupIndex(3);
    MainMenu1->Items()->Add(Ficha1);
    const auto item = [&](TMenuItem *padre, const char *nombre, const char *titulo, const char *atajo,
                          void (TfOPROOFER::*accion)(QObject *)) {
        auto *m = new TMenuItem(this);
        if (nombre) m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        if (atajo) m->SetShortCut(QKeySequence(QString::fromLatin1(atajo)));
        if (accion) m->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
        padre->Add(m);
        return m;
    };
    IralPaneldeControl1 = item(Ficha1, "IralPaneldeControl1", "&Ir al Panel de Control", "F3",
                               &TfOPROOFER::IralPaneldeControl1Click);
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    Agregar = item(Ficha1, "Agregar", "&Agregar", "F5", &TfOPROOFER::AgregarClick);
    Eliminar1 = item(Ficha1, "Eliminar1", "&Eliminar", "F6", &TfOPROOFER::Eliminar1Click);
    EliminacionMultiple1 = item(Ficha1, "EliminacionMultiple1", "Eliminación &Múltiple...", nullptr,
                                &TfOPROOFER::EliminacionMultiple1Click);
    EliminacionMultiple1->SetHint(QStringLiteral("Eliminacion de registros seleccionable"));
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    Buscar = item(Ficha1, "Buscar", "&Buscar Registro...", "F11", &TfOPROOFER::Buscar1Click);
    FiltrarRegistros1 = item(Ficha1, "FiltrarRegistros1", "&Filtrar Registros...", "F12", &TfOPROOFER::FiltrarRegistros1Click);
    CopiarRegistrosaOtrasEmpresas1 = item(Ficha1, "CopiarRegistrosaOtrasEmpresas1", "Copiar &Registros a Otras Empresas...",
                                          nullptr, &TfOPROOFER::CopiarRegistrosaOtrasEmpresas1Click);
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    CancelarEdicion1 = item(Ficha1, "CancelarEdicion1", "&Cancelar Edición", "Esc", &TfOPROOFER::pbCancelarClick);
    ListadoProgramable1 = item(Ficha1, "ListadoProgramable1", "Listado &Programable...", nullptr,
                               &TfOPROOFER::ListadoProgramable1Click);
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    DocumentacionElectronica1 = item(Ficha1, "DocumentacionElectronica1", "&Documentación Electrónica...", nullptr,
                                     &TfOPROOFER::DocumentacionElectronica1Click);
    item(Ficha1, nullptr, "-", nullptr, nullptr);
    Cerrar1 = item(Ficha1, "Cerrar1", "C&errar", nullptr, &TfOPROOFER::pbSalirClick);

    PopupMenuRejilla = new TPopupMenu(this);
    PopupMenuRejilla->setObjectName(QStringLiteral("PopupMenuRejilla"));
    RestaurarConfiguracionOriginalRejilla1 = new TMenuItem(this);
    RestaurarConfiguracionOriginalRejilla1->setObjectName(QStringLiteral("RestaurarConfiguracionOriginalRejilla1"));
    RestaurarConfiguracionOriginalRejilla1->SetCaption(QStringLiteral("&Restaurar Configuración Original Rejilla"));
    RestaurarConfiguracionOriginalRejilla1->OnClick = [this](QObject *s) { RestaurarConfiguracionOriginalRejilla1Click(s); };
    PopupMenuRejilla->Items()->Add(RestaurarConfiguracionOriginalRejilla1);
    DBGrid1->SetPopupMenu(PopupMenuRejilla);
}

void TfOPROOFER::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    // Lines are selected (Ctrl+click) for the supplier agreements made from them.
    DBGrid1->SetOptions(DBGrid1->Options() | TDBGridOption::dgMultiSelect);
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
    };
    const Columna columnas[] = {
        {"DocumentacionElectronica", " ", 16}, {"CodigoArticulo", "Artículo", 110},
        {"Version", "Versión", 60},           {"Descripcion", "Descripción", 200},
        {"DescripcionAmpliada", "...", 24},  {"Cantidad", "Cantidad", 100},
        {"Cantidad2", "Cantidad (2)", 100},   {"FechaEntrega", "F. Entrega", 80},
        {"Precio", "Precio", 80},             {"Dto1", "%Dto1", 50},
        {"Dto2", "%Dto2", 50},                {"Dto3", "%Dto3", 50},
        {"Importe", "Importe", 90},           {"Estado", "Estado", 70},
        {"PorcentajeIVA", "%IVA", 50},        {"PorcentajeRgo", "%Rgo", 50},
        {"NumeroSolicitud", "Nº Solicitud", 80}, {"LineaSolicitud", "L.Solic.", 50},
        {"Destino", "Destino", 100}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        // The documents column is drawn from the line's documents, not from a field.
        if (qstrcmp(c.campo, "DocumentacionElectronica") != 0) col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    DBGrid1->Columns()[4]->SetAlignment(TAlignment::taCenter);
    DBGrid1->Columns()[13]->SetPickList({QStringLiteral("Ofertada"), QStringLiteral("Aceptada"), QStringLiteral("Denegada")});
    DBGrid1->Columns()[16]->SetReadOnly(true);
    DBGrid1->Columns()[17]->SetReadOnly(true);
    DBGrid1->SetDefaultDrawing(true);
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, int(st));
    };
    DBGrid1->OnEnter = [this](QObject *s) { DBGrid1Enter(s); };
    DBGrid1->OnExit = [this](QObject *s) { DBGrid1Exit(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(s, k, m); };
}

void TfOPROOFER::FormCreate()
{
    setWindowTitle(QStringLiteral("Introducción de Ofertas de Proveedor"));
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    for (TDataSet *p : {MDAlmacen ? static_cast<TDataSet *>(MDAlmacen->Parametros) : nullptr,
                        MDCompras ? static_cast<TDataSet *>(MDCompras->Parametros) : nullptr,
                        MDOfProveedor ? static_cast<TDataSet *>(MDOfProveedor->Parametros) : nullptr})
        if (p && p->Active()) TModuloDatos::RefrescarTabla(p);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);

    ActivarModoEdicion(false);
    DataSourceStateChange();
    elDatoHaCambiado = false;
    pbSalir->setFocus();

    // Columns the company does not use.
    const TField *version = MDAlmacen && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlVersion"))
        : nullptr;
    if (!version || version->AsString() != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("Version"), DBGrid1);
    const int descuentos = ModuloDatos && ModuloDatos->ParamGeneralesNumeroDtosLineaCompra
        ? ModuloDatos->ParamGeneralesNumeroDtosLineaCompra->AsInteger()
        : 0;
    if (descuentos < 3) OcultarColumnaDBGrid(QStringLiteral("Dto3"), DBGrid1);
    if (descuentos < 2) OcultarColumnaDBGrid(QStringLiteral("Dto2"), DBGrid1);
    if (descuentos <= 0) OcultarColumnaDBGrid(QStringLiteral("Dto1"), DBGrid1);
    const bool dosUnidades = ModuloDatos && ModuloDatos->ParamGeneralesCantidadUdAltCompra
        && ModuloDatos->ParamGeneralesCantidadUdAltCompra->AsString() == QLatin1String("SI");
    if (!dosUnidades) OcultarColumnaDBGrid(QStringLiteral("Cantidad2"), DBGrid1);

    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControlPie, TabDescuentos);
    else PageControlPie->setCurrentWidget(TabDescuentos);
    for (TKRMTable *t : {FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));
    if (DirRecepcion->Active() && ModuloDatos)
        EditCodigoDireccionRecepcion->SetItems(TModuloDatos::ListaParaComboBox(QStringLiteral("DIRRECEP"), QStringLiteral("Codigo"),
                                                                               QString(), QString(), QString())
                                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));

    ClaveAnterior2 = Variant::null();
    DatosAnteriores = Variant::null();
    ForzadoRecalculoLineas = false;
    if (Table1->Active()) Table1->Last();
    MonedaAfterScroll();
}

void TfOPROOFER::FormClose(TCloseAction &Action)
{
    CamposModificados.clear();
    if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid1);
    Action = TCloseAction::caFree;
}

bool TfOPROOFER::EnEdicionAlguna() const
{
    return EnEdicion(Table1) || EnEdicion(Table2);
}

bool TfOPROOFER::SeriesOfertas() const
{
    const TField *series = MDOfProveedor && MDOfProveedor->Parametros->Active()
        ? MDOfProveedor->Parametros->FindField(QStringLiteral("Series"))
        : nullptr;
    return series && series->AsString() == QLatin1String("SI");
}

void TfOPROOFER::ActivarModoEdicion(bool Edicion)
{
    for (TSpeedButton *b : {pbConforme, pbCancelar}) b->setEnabled(Edicion);
    CancelarEdicion1->SetEnabled(Edicion);
    for (TSpeedButton *b : {pbRefrescar, pbEliminar, pbAgregar}) b->setEnabled(!Edicion);
    for (TMenuItem *m : {Eliminar1, Agregar, EliminacionMultiple1, Buscar, FiltrarRegistros1,
                         CopiarRegistrosaOtrasEmpresas1, DocumentacionElectronica1, Cerrar1})
        m->SetEnabled(!Edicion);
}

void TfOPROOFER::DataSourceStateChange()
{
    ActivarModoEdicion(EnEdicionAlguna());
    // The number is typed only while a new header is inserted.
    const bool clave = Table1->State() == TDataSetState::dsInsert;
    EditNumeroOferta->setEnabled(clave);
    EditNumeroOferta->SetReadOnly(!clave);
    QPalette paleta = EditNumeroOferta->palette();
    paleta.setColor(QPalette::Base, clave ? QColor(Qt::white) : palette().color(QPalette::Button));
    EditNumeroOferta->setPalette(paleta);
}

void TfOPROOFER::MonedaAfterScroll()
{
    // The price and amount columns name the currency of the offer.
    const bool deLaOferta = Moneda->Active() && !TModuloDatos::EsTablaVacia(Moneda) && Table1->Active()
        && Moneda->FieldByName(QStringLiteral("Codigo"))->AsInteger() == Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    const QString abreviatura = deLaOferta ? Moneda->FieldByName(QStringLiteral("Abreviatura"))->AsString().trimmed() : QString();
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *c = DBGrid1->Columns()[i];
        if (c->FieldName() == QLatin1String("Precio") || c->FieldName() == QLatin1String("Importe"))
            c->Title().SetCaption(abreviatura.isEmpty() ? c->FieldName() : c->FieldName() + QStringLiteral(" (") + abreviatura + u')');
    }
}

// ---- Navigation and commands -------------------------------------------------------------------

void TfOPROOFER::pbPrimeroClick(QObject *)
{
    Table1->First();
}

void TfOPROOFER::pbUltimoClick(QObject *)
{
    Table1->Last();
}

void TfOPROOFER::pbAnteriorClick(QObject *)
{
    RegistroAnterior(Table1);
}

void TfOPROOFER::pbSiguienteClick(QObject *)
{
    RegistroSiguiente(Table1);
}

void TfOPROOFER::pbRefrescarClick(QObject *)
{
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
}

void TfOPROOFER::pbSalirClick(QObject *)
{
    Close();
}

void TfOPROOFER::pbCancelarClick(QObject *)
{
    Table2->Cancel();
    Table1->Cancel();
    if (SeriesOfertas()) LabelNumeroOferta->setText(QStringLiteral("Nº Oferta"));
}

void TfOPROOFER::pbZoomClick(QObject *)
{
    PanelPie->setVisible(!pbZoom->isChecked());
    if (!pbZoom->isChecked()) {
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(Table2);
    }
}

void TfOPROOFER::pbDocumentacionElectronicaClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
    ModuloDatos->DocumentacionElectronica(Table1->TableName(),
                                          QString::number(Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger()));
}

void TfOPROOFER::DocumentacionElectronica1Click(QObject *Sender)
{
    pbDocumentacionElectronicaClick(Sender);
}

void TfOPROOFER::IralPaneldeControl1Click(QObject *)
{
    PanelControl->setFocus();
}

void TfOPROOFER::Buscar1Click(QObject *)
{
    BuscarRegistroTabla(Table1, IndiceBusqueda, QString());
}

void TfOPROOFER::FiltrarRegistros1Click(QObject *)
{
    if (!fGENEFILT) fGENEFILT = new TfGENEFILT(QCoreApplication::instance());
    fGENEFILT->FiltrarRegistros(Table1);
}

void TfOPROOFER::EliminacionMultiple1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EliminacionMultipleRegistros"));
    ModuloDatos->EliminacionMultipleRegistros(Table1, QString());
}

void TfOPROOFER::CopiarRegistrosaOtrasEmpresas1Click(QObject *)
{
    if (!fGENECOPI) throw ENoDisponible(QStringLiteral("CopiarRegistrosAOtrasEmpresasCabLin"));
    fGENECOPI->CopiarRegistrosAOtrasEmpresasCabLin(Table1, Table2);
}

void TfOPROOFER::ListadoProgramable1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListadoProgramableTabla"));
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea realizar el Listado Programable de las Líneas?"), QStringLiteral("NO"),
                              respuesta);
    ModuloDatos->ListadoProgramableTabla(respuesta == QLatin1String("SI") ? Table2 : Table1);
}

void TfOPROOFER::RestaurarConfiguracionOriginalRejilla1Click(QObject *)
{
    if (ModuloDatos) ModuloDatos->EliminarConfiguracionGrid(objectName(), DBGrid1);
}

void TfOPROOFER::VerDesglosePendienteEnviarClick(QObject *)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.VerDetalleCantidadPendienteEnviar"));
    MDAlmacen->VerDetalleCantidadPendienteEnviar(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString());
}

void TfOPROOFER::VerDetallePendienteRecibirClick(QObject *)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.VerDetalleCantidadPendienteRecibir"));
    MDAlmacen->VerDetalleCantidadPendienteRecibir(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString());
}
