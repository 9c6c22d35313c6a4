// TfOPROOFER: creation, the controls' bindings, the grid's columns, the optional columns and the
// form's own commands of the toolbar.
#include "supplier_offers/OPROOFER.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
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
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "offers/Opromodu.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

#include "ui_OPROOFER.h"

#include <QTabWidget>

namespace {

// The line fields shown with the amounts' format.
const char *const kCamposImporte[] = {"Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA",
                                      "PorcentajeRgo"};

} // namespace

// The order matters: widgets, tables, bindings, grid columns, event handlers and only then
// Create(). Each step uses pointers set by an earlier one.
TfOPROOFER::TfOPROOFER(QObject *Owner) : TFormularioDocumento(Owner), ui(new Ui::TfOPROOFER)
{
    ui->setupUi(this);
    // Set after setupUi so that this name stands whatever the designer file says. FormCreate
    // passes it on to find the grid's configuration, so changing it would change the key used
    // there.
    setObjectName(QStringLiteral("fOPROOFER"));

    // Table1 is used from here on as the offers' headers and Table2 as their lines, with
    // DataSource1 and DataSource2 as their sources.
    CrearTablasDocumento("OFERTAP", "LOFERTAP");
    Moneda = CrearTabla("Moneda", "MONEDA");
    DataSourceMoneda = CrearFuente("DataSourceMoneda", Moneda);
    FPago = CrearTabla("FPago", "FPAGO");
    DataSourceFPago = CrearFuente("DataSourceFPago", FPago);
    Transporte = CrearTabla("Transporte", "TRANSPRT");
    DataSourceTransporte = CrearFuente("DataSourceTransporte", Transporte);
    // These three tables get no data source here, as no control is bound to them directly; the
    // reception address list is filled as plain text in FormCreate.
    DirRecepcion = CrearTabla("DirRecepcion", "DIRRECEP");
    Solicitud = CrearTabla("Solicitud", "SOLICTD");
    LSolicitud = CrearTabla("LSolicitud", "LSOLICTD");

    // Must follow the creation of the tables, because the lookup boxes take their list sources,
    // and before PrepararDocumento, so that the shared pointers such as CampoClave are already
    // set.
    EnlazarControles();
    PrepararDocumento();
    EliminacionMultiple1->SetHint(QStringLiteral("Eliminacion de registros seleccionable"));
    CrearColumnas();

    // All the table events are connected before Create(), so that openings and scrolls during the
    // start of the form already reach them.
    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->BeforeEdit = [this](TDataSet *) { Table2BeforeEdit(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->AfterCancel = [this](TDataSet *) { Table2AfterCancel(); };
    Table2->BeforeDelete = [this](TDataSet *) { Table2BeforeDelete(); };
    Table2->AfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    // Moving to another line means another article, so the versions on offer are loaded again. A
    // change of article within the same line is covered by the field watcher below.
    Table2->AfterScroll = [this](TDataSet *) { CargarVersionesArticulo(); };
    // The format is set after each opening, when the fields can be looked up. A name that is
    // missing or not numeric gives a null cast and is skipped. Only the display changes, not the
    // stored value.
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
                           // Values that change while the table is merely being read or scrolled
                           // are not the user's, so they are ignored.
                           if (!EnEdicion(Table2)) return;
                           // Each field is noted once: typing a price twice and then a quantity
                           // leaves Precio, Cantidad, in the order of the first change.
                           if (!CamposModificados.contains(campo)) CamposModificados << campo;
                           if (campo == QLatin1String("CodigoArticulo")) CargarVersionesArticulo();
                       });
    // Assigned just before Create() because FormCreate needs the tables, the controls and the
    // columns to exist.
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfOPROOFER::~TfOPROOFER()
{
    // Frees only the structure of pointers; the widgets are children of the form and go with it.
    delete ui;
}

// Copies the designer's widgets into the members that the rest of the form uses, then ties them to
// fields and handlers. Field names are plain strings, so a misspelt one is not caught by the
// compiler.
void TfOPROOFER::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    PanelPie = ui->PanelPie;
    PanelTotales = ui->PanelTotales;
    pbImportar_Solicitud = ui->pbImportar_Solicitud;
    pbImportar2_Produccion = ui->pbImportar2_Produccion;
    pbZoom = ui->pbZoom;
    pbFiltrar_NuestraReferencia = ui->pbFiltrar_NuestraReferencia;
    pbGenerar_Especificacion = ui->pbGenerar_Especificacion;
    pbMailing_EnviarEMail = ui->pbMailing_EnviarEMail;
    pbImprimir2 = ui->pbImprimir2;
    pbImprimir_ConDialogo = ui->pbImprimir_ConDialogo;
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
    // Second names for widgets already held above, under which the common document code can reach
    // them without knowing this form. Both pointers of each pair must go on naming the same
    // widget.
    CampoClave = EditNumeroOferta;
    LabelNumero = LabelNumeroOferta;
    BotonZoom = pbZoom;
    PanelZoom = PanelPie;

    // Binds to DataSource1, so it only suits fields of the offer's header, not of its lines.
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
    // The supplier's name and address are bound to the offer's own record, so editing them here
    // changes this offer and not the supplier's master record.
    enlazar(ui->EditNombre, "Nombre");
    enlazar(ui->EditRazonSocial, "RazonSocial");
    enlazar(ui->EditDireccion, "Direccion");
    enlazar(ui->EditCodigoPostal, "CodigoPostal");
    enlazar(ui->EditPoblacion, "Poblacion");
    enlazar(ui->EditProvincia, "Provincia");
    enlazar(ui->EditPais, "Pais");
    // The global state is bound to a field, unlike the boxes below, but it may only be looked at.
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
    // Tab writes a tab character into the remarks and does not move to the next control.
    EditObservaciones->setTabChangesFocus(false);
    // The offer stores the Codigo of the chosen row, while the user sees another column of it. The
    // payment box, for example, lists Descripcion from FPago and keeps the code in CodigoFPago.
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

    // textEdited is emitted for the user's typing only, not when the program sets the text, so
    // scrolling through offers leaves the flag alone. While a new offer is being inserted the
    // state is dsInsert and the flag becomes false.
    QObject::connect(EditNumeroOferta, &QLineEdit::textEdited, this,
                     [this] { elDatoHaCambiado = Table1->State() == TDataSetState::dsEdit; });
    EditCodigoProveedor->OnExit = [this](QObject *s) { EditCodigoProveedorExit(s); };
    EditCodigoProveedor->OnDblClick = [this](QObject *s) { EditCodigoProveedorDblClick(s); };
    // The choice of a currency is handled on the click event, although the handler is named after
    // the closing of the list.
    EditCodigoMoneda->OnClick = [this](QObject *s) { EditCodigoMonedaCloseUp(s); };
    // One handler serves the four header percentages and receives the box that was left as its
    // sender.
    for (TDBEdit *e : {EditDtoComercial, EditDtoPPago, EditRgoFinanciacion, EditDtoEspecial})
        e->OnExit = [this](QObject *s) { EditDescuentoExit(s); };
    EditCodigoDireccionRecepcion->OnExit = [this](QObject *) { MostrarDireccionRecepcion(); };

    // The method pointer is captured by value, as the button keeps the handler after this method
    // ends.
    const auto clic = [this](TSpeedButton *b, void (TfOPROOFER::*accion)(QObject *)) {
        b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(pbFiltrar_NuestraReferencia, &TfOPROOFER::pbFiltrar_NuestraReferenciaClick);
    clic(pbImportar_Solicitud, &TfOPROOFER::pbImportar_SolicitudClick);
    clic(pbImprimir2, &TfOPROOFER::pbImprimir2Click);
    clic(pbImprimir_ConDialogo, &TfOPROOFER::pbImprimir_ConDialogoClick);
    clic(pbMailing_EnviarEMail, &TfOPROOFER::pbMailing_EnviarEMailClick);
    clic(pbImportar2_Produccion, &TfOPROOFER::pbImportar2_ProduccionClick);
    clic(pbGenerar_Especificacion, &TfOPROOFER::pbGenerar_EspecificacionClick);
}

// Creates the columns in a fixed order, and the settings after the loop address them by position.
// It has to run before FormCreate, which hides some of them by field name.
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
    // Positions count from 0: DescripcionAmpliada is 4, Estado 13, NumeroSolicitud 16 and
    // LineaSolicitud 17. A column inserted before any of these shifts the indexes used after the
    // loop.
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
    // The narrow "..." column of the extended description.
    DBGrid1->Columns()[4]->SetAlignment(TAlignment::taCenter);
    // The three states a line can be given from the list of the Estado column.
    DBGrid1->Columns()[13]->SetPickList({QStringLiteral("Ofertada"), QStringLiteral("Aceptada"), QStringLiteral("Denegada")});
    // This column and the next tie the line to the request it comes from, so they are not typed by
    // hand in the grid.
    DBGrid1->Columns()[16]->SetReadOnly(true);
    DBGrid1->Columns()[17]->SetReadOnly(true);
    // The grid goes on drawing its cells itself, and DBGrid1DrawColumnCell is there for what the
    // fields alone do not give, such as the documents column without a field name.
    DBGrid1->SetDefaultDrawing(true);
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, int(st));
    };
    DBGrid1->OnEnter = [this](QObject *s) { DBGrid1Enter(s); };
    DBGrid1->OnExit = [this](QObject *s) { DBGrid1Exit(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
}

// Runs once from Create(). Parameters are refreshed before they are read, tables are opened before
// their indexes and lists are set, and the move to the last offer comes at the end, when the grid
// has its final columns.
void TfOPROOFER::FormCreate()
{
    setWindowTitle(QStringLiteral("Introducción de Ofertas de Proveedor"));
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    // Any of the three modules may be absent, which leaves a null in the list that the loop skips.
    // The casts give the three pointers the one type that the list needs.
    for (TDataSet *p : {MDAlmacen ? static_cast<TDataSet *>(MDAlmacen->Parametros) : nullptr,
                        MDCompras ? static_cast<TDataSet *>(MDCompras->Parametros) : nullptr,
                        MDOfProveedor ? static_cast<TDataSet *>(MDOfProveedor->Parametros) : nullptr})
        if (p && p->Active()) TModuloDatos::RefrescarTabla(p);
    // Without the kernel this step is skipped, which is why the code below tests Active() before
    // it uses a table.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);

    // The form opens for consultation. The buttons' state is then brought into line, and the
    // change flag is cleared in case the opening had touched it.
    ActivarModoEdicion(false);
    DataSourceStateChange();
    elDatoHaCambiado = false;
    pbSalir->setFocus();

    // Columns the company does not use.
    const TField *version = MDAlmacen && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlVersion"))
        : nullptr;
    // The column is kept only for an explicit SI. A missing module, a closed parameter table or an
    // absent field hides it.
    if (!version || version->AsString() != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("Version"), DBGrid1);
    // A missing parameter counts as 0. The tests below then leave no discount column for 0, Dto1
    // for 1, Dto1 and Dto2 for 2, and all three from 3 upwards.
    const int descuentos = ModuloDatos && ModuloDatos->ParamGeneralesNumeroDtosLineaCompra
        ? ModuloDatos->ParamGeneralesNumeroDtosLineaCompra->AsInteger()
        : 0;
    if (descuentos < 3) OcultarColumnaDBGrid(QStringLiteral("Dto3"), DBGrid1);
    if (descuentos < 2) OcultarColumnaDBGrid(QStringLiteral("Dto2"), DBGrid1);
    if (descuentos <= 0) OcultarColumnaDBGrid(QStringLiteral("Dto1"), DBGrid1);
    const bool dosUnidades = ModuloDatos && ModuloDatos->ParamGeneralesCantidadUdAltCompra
        && ModuloDatos->ParamGeneralesCantidadUdAltCompra->AsString() == QLatin1String("SI");
    // The second quantity follows the same rule as the version: anything other than SI hides it.
    if (!dosUnidades) OcultarColumnaDBGrid(QStringLiteral("Cantidad2"), DBGrid1);

    // Applied after the unused columns have been hidden, so the configuration stored for this grid
    // meets the set of columns in force.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControlPie, TabDescuentos);
    else PageControlPie->setCurrentWidget(TabDescuentos);
    // The logical name Clave2 is translated for each table, as the real index name can differ
    // between them. The lists of payment terms and carriers follow the order of that index.
    for (TKRMTable *t : {FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));
    // The addresses come as one text with a code per line. Empty parts are dropped, so
    // "01\r\n02\r\n" gives two entries and not a third blank one.
    if (DirRecepcion->Active() && ModuloDatos)
        EditCodigoDireccionRecepcion->SetItems(TModuloDatos::ListaParaComboBox(QStringLiteral("DIRRECEP"), QStringLiteral("Codigo"),
                                                                               QString(), QString(), QString())
                                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));

    // No earlier line or header is remembered yet, so nothing can be compared with values left
    // from before.
    ClaveAnterior2 = Variant::null();
    DatosAnteriores = Variant::null();
    ForzadoRecalculoLineas = false;
    // Starts on the last offer in the order of the current index, which also sets off
    // Table1AfterScroll.
    if (Table1->Active()) Table1->Last();
    // Called by hand because the captions depend on the offer as well as on the currency, and
    // Moneda need not have scrolled during the opening.
    MonedaAfterScroll();
}

// Read from the parameters at each call and not kept, so a change there is noticed. Everything but
// an explicit SI, including an absent module or field, means a numbering without series.
bool TfOPROOFER::NumeracionPorSeries() const
{
    const TField *series = MDOfProveedor && MDOfProveedor->Parametros->Active()
        ? MDOfProveedor->Parametros->FindField(QStringLiteral("Series"))
        : nullptr;
    return series && series->AsString() == QLatin1String("SI");
}

// Works only while Moneda stands on the offer's own currency. If the table is closed, empty or on
// another record, the captions fall back to the bare field names, so no foreign currency is shown.
void TfOPROOFER::MonedaAfterScroll()
{
    // The price and amount columns name the currency of the offer.
    const bool deLaOferta = Moneda->Active() && !TModuloDatos::EsTablaVacia(Moneda) && Table1->Active()
        && Moneda->FieldByName(QStringLiteral("Codigo"))->AsInteger() == Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    // With the abbreviation EUR the captions become "Precio (EUR)" and "Importe (EUR)"; a blank
    // one gives plain "Precio" and "Importe".
    const QString abreviatura = deLaOferta ? Moneda->FieldByName(QStringLiteral("Abreviatura"))->AsString().trimmed() : QString();
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *c = DBGrid1->Columns()[i];
        // Columns are found by field name, since positions can change once columns have been
        // hidden or configured. The caption is rebuilt from the field name each time, so
        // abbreviations do not pile up when the currency changes.
        if (c->FieldName() == QLatin1String("Precio") || c->FieldName() == QLatin1String("Importe"))
            c->Title().SetCaption(abreviatura.isEmpty() ? c->FieldName() : c->FieldName() + QStringLiteral(" (") + abreviatura + u')');
    }
}

void TfOPROOFER::VerDesglosePendienteEnviarClick(QObject *)
{
    // Without the warehouse module the command reports itself as unavailable with an exception,
    // which names the call it would have made, and does not end in silence.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.VerDetalleCantidadPendienteEnviar"));
    // The article is that of the grid's current line, whatever other lines are selected.
    MDAlmacen->VerDetalleCantidadPendienteEnviar(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString());
}

// Counterpart of the previous command for the quantities still to be received, with the same
// exception when the warehouse module is absent.
void TfOPROOFER::VerDetallePendienteRecibirClick(QObject *)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.VerDetalleCantidadPendienteRecibir"));
    MDAlmacen->VerDetalleCantidadPendienteRecibir(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString());
}
