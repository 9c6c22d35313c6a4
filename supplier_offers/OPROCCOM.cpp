// TfOPROCCOM: creation, the apply, the loading of the offer lines, navigation and the actions
// that lead to the request and the offer.
#include "supplier_offers/OPROCCOM.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "supplier_offers/OPROOFER.h"
#include "supplier_offers/OPROSOLI.h"
#include "offers/Opromodu.h"
#include "offers/TablaTemporal.h"

#include "ui_OPROCCOM.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// The database name used by the silent statements of this form, both in Leer and in the order
// look-up of CargarTemporal.
const QString kDatabaseComparacion = QStringLiteral("Database");

// The first column of the first row of a silent statement; empty on failure.
QString Leer(const QString &sentencia)
{
    // The answer is plain text, with rows separated by line breaks and columns by bars: "12|3"
    // followed by "14|1" on the next row gives "12". Errors arrive as text too, so they must be
    // recognised before the answer is split.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sentencia, kDatabaseComparacion, QStringLiteral("Silenciosa"));
    if (genemodu::EsTextoError(r)) return QString();
    return ObtenerElemento(0, r.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("|"));
}

// The work table: the offer lines of one reference, keyed by reference, offer and line. The
// reference is as long as the requests' and offers' own, so that every reference keys its rows.
QString ScriptTemporal()
{
    // Each entry gives name, type, size and whether the field belongs to the key. The order of the
    // three key fields is the order in which CargarTemporal passes values to FindKey. Each name in
    // kCamposLinea must also appear here, or copying that field would fail.
    return ScriptTablaTemporal({{"NuestraReferencia", "ftString", 40, true},
                                {"NumeroOferta", "ftInteger", 0, true},
                                {"Linea", "ftSmallint", 0, true},
                                {"CodigoArticulo", "ftString", 30, false},
                                {"Descripcion", "ftString", 40, false},
                                {"Cantidad", "ftFloat", 0, false},
                                {"Precio", "ftFloat", 0, false},
                                {"Dto1", "ftFloat", 0, false},
                                {"Dto2", "ftFloat", 0, false},
                                {"Dto3", "ftFloat", 0, false},
                                {"Importe", "ftFloat", 0, false},
                                {"FechaEntrega", "ftDateTime", 0, false},
                                {"PorcentajeIVA", "ftFloat", 0, false},
                                {"PorcentajeRgo", "ftFloat", 0, false},
                                {"CodigoProveedor", "ftInteger", 0, false},
                                {"NumeroSolicitud", "ftInteger", 0, false},
                                {"LineaSolicitud", "ftSmallint", 0, false},
                                {"Estado", "ftString", 10, false},
                                {"DescripcionReferencia", "ftString", 40, false},
                                {"BaseImponible", "ftFloat", 0, false},
                                {"Impuestos", "ftFloat", 0, false},
                                {"TotalOferta", "ftFloat", 0, false},
                                {"UnidadMedida", "ftString", 5, false},
                                {"FechaValidez", "ftDateTime", 0, false},
                                {"NumeroPedido", "ftInteger", 0, false},
                                {"LineaPedido", "ftSmallint", 0, false},
                                {"Revision", "ftString", 10, false}});
}

// The offer-line fields copied into the work table.
const char *const kCamposLinea[] = {"CodigoArticulo", "Descripcion",  "Cantidad",        "Precio",          "Dto1",
                                    "Dto2",           "Dto3",         "Importe",         "FechaEntrega",    "PorcentajeIVA",
                                    "PorcentajeRgo",  "CodigoProveedor", "NumeroSolicitud", "LineaSolicitud", "Estado",
                                    "UnidadMedida"};

// Called from inside a catch block: an exception from Cancel itself would leave the loading loop
// and lose the remaining lines.
void CancelarSinError(TDataSet *d)
{
    try {
        d->Cancel();
    } catch (const std::exception &) {
    }
}

} // namespace

// Builds everything in order of dependence: tables and their sources, then the controls bound to
// them, then the handlers. The controls of the generated form are also stored in members, which
// the other methods use.
TfOPROCCOM::TfOPROCCOM(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfOPROCCOM)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROCCOM"));
    // The name and the table are set before Loaded, which finishes the component's set-up. A null
    // table name is for the work table, which gets its real table only in FormCreate. The form
    // owns the tables, so none is deleted by hand.
    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        if (tablaBD) t->SetTableName(QString::fromLatin1(tablaBD));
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
    Solicitud = tabla("Solicitud", "SOLICTD");
    DataSourceSolicitud = fuente("DataSourceSolicitud", Solicitud);
    LSolicitud = tabla("LSolicitud", "LSOLICTD");
    // Makes the lines follow the current request: moving through the requests shows the lines of
    // each one without further code.
    LSolicitud->SetMasterFields(QStringLiteral("NumeroSolicitud"));
    LSolicitud->SetMasterSource(DataSourceSolicitud);
    DataSourceLSolicitud = fuente("DataSourceLSolicitud", LSolicitud);
    Oferta = tabla("Oferta", "OFERTAP");
    LOferta = tabla("LOferta", "LOFERTAP");
    LPedidoc = tabla("LPedidoc", "LPEDIDOC");
    Temporal = tabla("Temporal", nullptr);
    DataSourceTemporal = fuente("DataSourceTemporal", Temporal);

    EditDesdeNuestraReferencia = ui->EditDesdeNuestraReferencia;
    EditDescripcionNuestraReferencia = ui->EditDescripcionNuestraReferencia;
    EditNumeroSolicitudes = ui->EditNumeroSolicitudes;
    EditNumeroOfertas = ui->EditNumeroOfertas;
    pbTotales = ui->pbTotales;
    pbAplicar = ui->pbAplicar;
    pbImprimir = ui->pbImprimir;
    pbGenerar2_Pedido = ui->pbGenerar2_Pedido;
    pbAccederA_Solicitud = ui->pbAccederA_Solicitud;
    pbAccederA2_Oferta = ui->pbAccederA2_Oferta;
    pbSalir = ui->pbSalir;
    DBNavigator1 = ui->DBNavigator1;
    DBGridLSolicitud = ui->DBGridLSolicitud;
    DBGrid2 = ui->DBGrid2;
    PieTotales = ui->PieTotales;
    TextoTotales = ui->TextoTotales;

    // The request panel.
    const struct
    {
        TDBEdit *control;
        const char *campo;
    } panel[] = {{ui->EditNumeroSolicitud, "NumeroSolicitud"}, {ui->EditFecha, "Fecha"},
                 {ui->EditCodigoProveedor, "CodigoProveedor"}, {ui->EditPersonaContacto, "PersonaContacto"},
                 {ui->EditNuestraReferencia, "NuestraReferencia"}, {ui->EditPlazoEntrega, "PlazoEntrega"},
                 {ui->EditEstadoGlobal, "EstadoGlobal"},   {ui->EditFechaLimite, "FechaLimite"},
                 {ui->EditNombre, "Nombre"},               {ui->EditDireccion, "Direccion"},
                 {ui->EditCodigoPostal, "CodigoPostal"},   {ui->EditPoblacion, "Poblacion"},
                 {ui->EditProvincia, "Provincia"}};
    for (const auto &p : panel) {
        p.control->SetDataSource(DataSourceSolicitud);
        p.control->SetDataField(QString::fromLatin1(p.campo));
    }
    // The totals are read from the work table, not from the offer. Each row carries the totals of
    // its offer, so scrolling through the lines shows the right ones at once.
    for (const auto &p : {std::pair{ui->EditBaseImponible, "BaseImponible"}, std::pair{ui->EditImpuestos, "Impuestos"},
                          std::pair{ui->EditTotalOferta, "TotalOferta"}}) {
        p.first->SetDataSource(DataSourceTemporal);
        p.first->SetDataField(QString::fromLatin1(p.second));
    }
    DBNavigator1->SetDataSource(DataSourceSolicitud);
    // With these buttons hidden the navigator only moves between requests; nothing can be edited
    // from here.
    for (TNavigateBtn b : {TNavigateBtn::nbInsert, TNavigateBtn::nbDelete, TNavigateBtn::nbEdit, TNavigateBtn::nbPost,
                           TNavigateBtn::nbCancel, TNavigateBtn::nbRefresh})
        DBNavigator1->SetVisibleButton(b, false);
    // The offers listed are those of the current request's supplier, so each move to another
    // request has to load them again.
    DBNavigator1->OnClick = [this](QObject *, TNavigateBtn) { CargarTemporal(); };

    CrearColumnas();
    CrearMenu();
    // Starts pressed, so the first load works out the totals of the offers.
    pbTotales->setCheckable(true);
    pbTotales->setChecked(true);
    // Joins a button to a method of the form. The method pointer is captured by value, since the
    // handler outlives this constructor.
    const auto clic = [this](TSpeedButton *b, void (TfOPROCCOM::*accion)(QObject *)) {
        b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(pbAplicar, &TfOPROCCOM::pbAplicarClick);
    clic(pbGenerar2_Pedido, &TfOPROCCOM::pbGenerar2_PedidoClick);
    clic(pbAccederA_Solicitud, &TfOPROCCOM::pbAccederA_SolicitudClick);
    clic(pbAccederA2_Oferta, &TfOPROCCOM::pbAccederA2_OfertaClick);
    clic(pbImprimir, &TfOPROCCOM::pbImprimirClick);
    clic(pbTotales, &TfOPROCCOM::pbTotalesClick);
    clic(pbSalir, &TfOPROCCOM::pbSalirClick);
    // Leaving the reference applies it. When the focus goes to the exit button, the load is
    // skipped because the form is about to close.
    EditDesdeNuestraReferencia->OnExit = [this](QObject *s) {
        if (!pbSalir->hasFocus()) pbAplicarClick(s);
    };
    EditDesdeNuestraReferencia->OnDblClick = [this](QObject *s) { EditDesdeNuestraReferenciaDblClick(s); };
    // The caption names the offer of the current line, so it has to follow every move in the work
    // table.
    Temporal->AfterScroll = [this](TDataSet *) { MostrarTextoTotales(); };
    // The table component stores no empty values: the order of a line not ordered reads 0 and
    // shows nothing.
    Temporal->AfterOpen = [this](TDataSet *) {
        // Done after opening, when the fields exist. The cast gives null for a field that is
        // missing or not numeric, and that field is passed over.
        for (const char *campo : {"NumeroPedido", "LineaPedido"})
            if (auto *f = qobject_cast<TNumericField *>(Temporal->FindField(QString::fromLatin1(campo))))
                f->SetDisplayFormat(QStringLiteral("#"));
    };

    // The form sees the keys before the focused control does, which is what lets F9 work from
    // anywhere in it. F9 returns at once, so the standard key handling does not see it as well.
    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_F9) {
            pbAplicarClick(s);
            return;
        }
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnClose = [this](QObject *, TCloseAction &a) { FormClose(a); };
    OnCreate = [this](QObject *) { FormCreate(); };
    // Must stay last: it starts the creation that ends in FormCreate, which needs the tables, the
    // grids and the OnCreate handler in place.
    Create();
}

// The work table is removed first, while Temporal still exists: as a child of the form, it is
// destroyed only after this body has ended.
TfOPROCCOM::~TfOPROCCOM()
{
    EliminarTablaTemporal(Temporal);
    delete ui;
}

// Defines the columns of both grids, in display order. FormCreate later applies the user's stored
// layout on top, so these widths are the starting values.
void TfOPROCCOM::CrearColumnas()
{
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
    };
    // Field names are plain Latin text, but the titles carry accents and must be read as UTF-8.
    const auto crear = [](TKRMDBGrid *grid, std::initializer_list<Columna> columnas) {
        for (const Columna &c : columnas) {
            TColumn *col = grid->Columns().Add();
            col->SetFieldName(QString::fromLatin1(c.campo));
            col->Title().SetCaption(QString::fromUtf8(c.titulo));
            col->SetWidth(c.ancho);
        }
    };
    DBGridLSolicitud->SetDataSource(DataSourceLSolicitud);
    crear(DBGridLSolicitud, {{"Linea", "Línea", 40},
                             {"CodigoArticulo", "Artículo", 110},
                             {"Version", "Versión", 60},
                             {"Descripcion", "Descripción", 220},
                             {"Cantidad", "Cantidad", 80},
                             {"FechaEntrega", "F. Entrega", 80},
                             {"Estado", "Estado", 70}});
    // Index 6 is the state column, counting from 0. A column inserted before it in the list above
    // would receive the pick list instead, so the index must move with it.
    DBGridLSolicitud->Columns()[6]->SetPickList({QStringLiteral("Pendiente"), QStringLiteral("Terminada"), QString()});
    DBGridLSolicitud->SetReadOnly(true);
    // Set before the grid has its data: the work table does not exist yet.
    DBGrid2->SetOptions(DBGrid2->Options() | TDBGridOption::dgMultiSelect | TDBGridOption::dgRowSelect);
    DBGrid2->SetDataSource(DataSourceTemporal);
    crear(DBGrid2, {{"NumeroOferta", "N. Oferta", 60},  {"Revision", "Revisión", 50},   {"Linea", "Línea", 40},
                    {"FechaValidez", "F. Validez", 80}, {"CodigoArticulo", "Artículo", 100}, {"Descripcion", "Descripción", 200},
                    {"Cantidad", "Cantidad", 70},       {"UnidadMedida", "U.Medida", 50}, {"Precio", "Precio", 70},
                    {"Dto1", "Dto1", 40},               {"Dto2", "Dto2", 40},         {"Dto3", "Dto3", 40},
                    {"Importe", "Importe", 80},         {"FechaEntrega", "F.Entrega", 80}, {"PorcentajeIVA", "IVA", 40},
                    {"PorcentajeRgo", "Rgo", 40},       {"NumeroSolicitud", "N.Solicitud", 70},
                    {"LineaSolicitud", "Línea", 40},    {"Estado", "Estado", 70},     {"NumeroPedido", "N. Pedido", 60},
                    {"LineaPedido", "Línea", 40}});
    DBGrid2->SetReadOnly(true);
}

// One menu serves both grids. Each action names the table or grid it works on, so it does the same
// whichever grid it was opened from.
void TfOPROCCOM::CrearMenu()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Creates an item, adds it to the menu and returns it for its member. A null shortcut means
    // none. The comparison actions capture the form and not the item, because the item does not
    // exist yet when its action is written; the member is read only at the click.
    const auto item = [this](const char *nombre, const char *titulo, const char *atajo, std::function<void()> accion) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        if (atajo) m->SetShortCut(QKeySequence(QString::fromLatin1(atajo)));
        m->OnClick = [accion](QObject *) { accion(); };
        PopupMenu1->Items()->Add(m);
        return m;
    };
    // The filter dialog is created at first use and shared by the program. It belongs to the
    // application, so it stays alive when this form closes.
    FiltrarRegistros1 = item("FiltrarRegistros1", "&Filtrar Registros...", nullptr, [this] {
        if (!fGENEFILT) fGENEFILT = new TfGENEFILT(QCoreApplication::instance());
        fGENEFILT->FiltrarRegistros(LSolicitud);
    });
    // The kernel reads the comparison from the item's name.
    FiltrarRegistrosporValorIgualA = item("FiltrarRegistrosporValorIgualA", "Filtrar Registros por Valor &Igual a...",
                                          "Ctrl+I", [this] { FiltrarRegistrosporValorClick(FiltrarRegistrosporValorIgualA); });
    FiltrarRegistrosporValorDesde = item("FiltrarRegistrosporValorDesde", "Filtrar Registros por Valor &Desde...", "Ctrl+D",
                                         [this] { FiltrarRegistrosporValorClick(FiltrarRegistrosporValorDesde); });
    FiltrarRegistrosporValorHasta = item("FiltrarRegistrosporValorHasta", "Filtrar Registros por Valor &Hasta...", "Ctrl+H",
                                         [this] { FiltrarRegistrosporValorClick(FiltrarRegistrosporValorHasta); });
    // Both the switch and the stored user filter are cleared, so that the old condition does not
    // come back the next time filtering is turned on.
    CancelarFiltros1 = item("CancelarFiltros1", "Cancelar Filtros", nullptr, [this] {
        LSolicitud->SetFiltered(false);
        LSolicitud->SetFiltroUsuario(QString());
        pbAplicarClick(CancelarFiltros1);
    });
    RestaurarConfiguracionOriginalRejilla1 =
        item("RestaurarConfiguracionOriginalRejilla1", "&Restaurar Configuración Original Rejilla", nullptr, [this] {
            if (ModuloDatos) ModuloDatos->EliminarConfiguracionGrid(objectName(), DBGrid2);
        });
    DBGrid2->SetPopupMenu(PopupMenu1);
    DBGridLSolicitud->SetPopupMenu(PopupMenu1);
}

// Opens the tables and applies the stored grid layouts before the work table is created; the
// cursor ends in the reference, the one value the user must give.
void TfOPROCCOM::FormCreate()
{
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    if (ModuloDatos) {
        ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGridLSolicitud);
        ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid2);
    }
    // Creates the work table from its script. Until it is active, CargarTemporal returns at once,
    // so an early apply loads no offers.
    if (fGENEINIC) fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal());
    EditDesdeNuestraReferencia->setFocus();
}

// caFree destroys the form after closing, and with it goes the work table, which the destructor
// removes. The layout must therefore be saved here, while the grid still exists.
void TfOPROCCOM::FormClose(TCloseAction &Action)
{
    if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid2);
    Action = TCloseAction::caFree;
}

// The one place where the reference is read. Trimming it keeps stray spaces out of the ranges, the
// count and the keys of the work table.
QString TfOPROCCOM::Referencia() const
{
    return EditDesdeNuestraReferencia->text().trimmed();
}

// Selects the requests of the reference, counts them, shows the description of the first and then
// loads the offers through CargarTemporal. The sender is not used, so buttons, menu actions, F9
// and leaving the edit can all call it. An empty reference is not rejected; it is looked up like
// any other.
void TfOPROCCOM::pbAplicarClick(QObject *)
{
    CursorEspera reloj;
    const QString referencia = Referencia();
    // Keeps the grids and the navigator from following the counting loop row by row. The catch
    // below absorbs a standard exception, so the controls are enabled again after a failed search
    // too.
    Solicitud->DisableControls();
    try {
        // A filter left on would hide requests and make the count too low.
        Solicitud->SetFiltered(false);
        // The index must be chosen before the range, because the range values apply to the fields
        // of the active index. Using the same value at both ends keeps only the requests with
        // exactly this reference.
        Solicitud->SetIndexName(TModuloDatos::IndexNameReal(Solicitud, QStringLiteral("Clave3")));
        Solicitud->SetRange({TVarRec(referencia)}, {TVarRec(referencia)});
        int solicitudes = 0;
        for (Solicitud->First(); !Solicitud->Eof(); Solicitud->Next()) ++solicitudes;
        EditNumeroSolicitudes->setText(QString::number(solicitudes));
        // The count left the table at its end. Going back to the first request matters twice: for
        // the description here and for the supplier that CargarTemporal reads.
        Solicitud->First();
        EditDescripcionNuestraReferencia->setText(
            Solicitud->IsEmpty() ? QString() : Solicitud->FieldByName(QStringLiteral("DescripcionReferencia"))->AsString());
    } catch (const std::exception &) {
        // the requests stay as they were
    }
    Solicitud->EnableControls();
    CargarTemporal();
    if (fGENEINIC) fGENEINIC->ConfigurarFormFinal(this);
}

// Rebuilds the work table for the reference and the supplier of the current request: offers
// outside, their lines inside, one row per line. It is called after an apply and after each move
// of the navigator, and relies on Solicitud already being on the right request.
void TfOPROCCOM::CargarTemporal()
{
    if (!Temporal->Active()) return;
    const QString referencia = Referencia();
    Temporal->DisableControls();
    Temporal->EmptyTable();
    // Counts the offers of the reference from all suppliers, while the grid shows only those of
    // the current request's supplier. With two offers from one supplier and one from another, it
    // reads 3 whichever request is current.
    EditNumeroOfertas->setText(
        Leer(QStringLiteral("SELECT COUNT(*) FROM OFERTAP WHERE NuestraReferencia = ") + Entrecomillar(referencia)));
    // Without a request there is no supplier to choose offers by, so the work table stays empty.
    const bool conSolicitud = Solicitud->Active() && !Solicitud->IsEmpty();
    const int proveedor = conSolicitud ? Solicitud->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger() : 0;
    try {
        if (conSolicitud) {
            Oferta->SetIndexName(TModuloDatos::IndexNameReal(Oferta, QStringLiteral("Clave3")));
            // Both ends carry reference and supplier, so only the offers that match the two
            // exactly are left.
            Oferta->SetRange({TVarRec(referencia), TVarRec(proveedor)}, {TVarRec(referencia), TVarRec(proveedor)});
        }
        QHash<int, QString> descripciones;
        // conSolicitud is tested here as well because without a request no range was set, and the
        // loop would otherwise walk through whatever offers the table holds.
        for (Oferta->First(); conSolicitud && !Oferta->Eof(); Oferta->Next()) {
            const int numero = Oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
            // The offer's totals are the same for each of its lines.
            TTotalesOferta totales;
            // Worked out once per offer and only with the totals button pressed. The variable is
            // declared inside the loop, so one offer's totals cannot pass to the next.
            if (pbTotales->isChecked() && MDOfProveedor) MDOfProveedor->CalculaTotalesOferta(numero, totales);
            LOferta->SetRange({TVarRec(numero)}, {TVarRec(numero)});
            for (LOferta->First(); !LOferta->Eof(); LOferta->Next()) {
                const int linea = LOferta->FieldByName(QStringLiteral("Linea"))->AsInteger();
                // Each line has its own try: a line that fails is cancelled and left out, and the
                // loop goes on with the next.
                try {
                    // The values follow the key order of the work table: reference, offer, line. A
                    // line already present is edited, since appending it again would break the
                    // key.
                    if (Temporal->FindKey({Variant(referencia), Variant(numero), Variant(linea)})) Temporal->Edit();
                    else Temporal->Append();
                    const auto campo = [this](const char *nombre) { return Temporal->FieldByName(QString::fromLatin1(nombre)); };
                    campo("NuestraReferencia")->SetAsString(referencia);
                    campo("NumeroOferta")->SetAsInteger(numero);
                    campo("Revision")->SetAsString(Oferta->FieldByName(QStringLiteral("Revision"))->AsString());
                    campo("Linea")->SetAsInteger(linea);
                    // Copied as Variants, so one loop serves texts, numbers and dates alike.
                    for (const char *c : kCamposLinea) campo(c)->SetValue(LOferta->FieldByName(QString::fromLatin1(c))->Value());
                    campo("BaseImponible")->SetAsFloat(totales.BaseImponible);
                    campo("Impuestos")->SetAsFloat(totales.Impuestos);
                    campo("TotalOferta")->SetAsFloat(totales.TotalOferta);
                    const int solicitud = LOferta->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
                    // Several lines can come from the same request, so its description is read
                    // once per load. The test is on the key, so an empty description counts as
                    // read and is not asked for again.
                    if (!descripciones.contains(solicitud))
                        descripciones.insert(solicitud, Leer(QStringLiteral("SELECT DescripcionReferencia FROM SOLICTD WHERE "
                                                                            "NumeroSolicitud = ")
                                                             + QString::number(solicitud)));
                    campo("DescripcionReferencia")->SetAsString(descripciones.value(solicitud));
                    campo("FechaValidez")->SetValue(Oferta->FieldByName(QStringLiteral("FechaValidez"))->Value());
                    const QString pedido = TModuloDatos::EjecutarSentenciaSQL(
                        QStringLiteral("SELECT TOP 1 NumeroPedido, Linea FROM LPEDIDOC WHERE NumeroOferta = ")
                            + QString::number(numero) + QStringLiteral(" AND LineaOferta = ") + QString::number(linea)
                            + QStringLiteral(" ORDER BY NumeroPedido, Linea"),
                        kDatabaseComparacion, QStringLiteral("Silenciosa"));
                    // Only an offer line that has been ordered has an order.
                    const QString fila = genemodu::EsTextoError(pedido) ? QString() : pedido.section(QStringLiteral("\r\n"), 0, 0);
                    if (!fila.trimmed().isEmpty()) {
                        // Text that is not a number becomes 0 in toInt, which the display format
                        // of these columns shows as blank.
                        campo("NumeroPedido")->SetAsInteger(ObtenerElemento(0, fila, QStringLiteral("|")).trimmed().toInt());
                        campo("LineaPedido")->SetAsInteger(ObtenerElemento(1, fila, QStringLiteral("|")).trimmed().toInt());
                    }
                    Temporal->Post();
                } catch (const std::exception &) {
                    CancelarSinError(Temporal);
                }
            }
        }
    } catch (...) {
        // The controls are enabled before the exception goes on; otherwise the grid would stay
        // frozen after a failed load.
        Temporal->EnableControls();
        throw;
    }
    // Positioned before the controls are enabled, so the grid is drawn once, from the top.
    Temporal->First();
    Temporal->EnableControls();
    // The selected rows belonged to the previous contents, which were emptied above.
    DBGrid2->SelectedRows().Clear();
    MostrarTextoTotales();
}

// Writes the caption with the offer of the current line, or without a number when the table is
// closed or empty. It is called on each scroll and at the end of a load.
void TfOPROCCOM::MostrarTextoTotales()
{
    const QString numero = Temporal->Active() && !Temporal->IsEmpty()
        ? Temporal->FieldByName(QStringLiteral("NumeroOferta"))->AsString()
        : QString();
    TextoTotales->setText(QStringLiteral("Totales de la Oferta Número ") + numero + QStringLiteral(": "));
}

// Releasing the button only hides the footer and leaves the loaded rows alone. Pressing it reloads
// everything, because rows loaded with the button up were given no calculated totals.
void TfOPROCCOM::pbTotalesClick(QObject *Sender)
{
    if (!pbTotales->isChecked()) {
        PieTotales->setMinimumHeight(1);
        PieTotales->setMaximumHeight(1);
        PieTotales->setVisible(false);
        return;
    }
    PieTotales->setMinimumHeight(44);
    PieTotales->setMaximumHeight(44);
    PieTotales->setVisible(true);
    pbAplicarClick(Sender);
}

void TfOPROCCOM::pbSalirClick(QObject *)
{
    Close();
}

// The sender must be the menu item itself, as its name carries the comparison. The value comes
// from the request-lines grid, and the form is reloaded only when the kernel answers true.
void TfOPROCCOM::FiltrarRegistrosporValorClick(QObject *Sender)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.FiltrarRegistrosporValorClick"));
    if (fGENEINIC->FiltrarRegistrosporValorClick(Sender, DBGridLSolicitud, QString())) pbAplicarClick(Sender);
}

// Lets the user look for a request and takes its reference. A search that returns no array, or an
// empty one, changes nothing.
void TfOPROCCOM::EditDesdeNuestraReferenciaDblClick(QObject *Sender)
{
    const Variant elegido = BuscarRegistro(QStringLiteral("SOLICTD"), 0, QString());
    if (!elegido.isArray() || elegido.count() == 0 || !ModuloDatos) return;
    const Variant fila = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("SOLICTD"), elegido[0].toString(),
                                                            QStringLiteral("NuestraReferencia;DescripcionReferencia"));
    // The reference is the first field asked for above, hence element 0. If the record cannot be
    // read, the text already in the edit stays and is applied.
    if (fila.isArray()) EditDesdeNuestraReferencia->setText(fila[0].toString());
    pbAplicarClick(Sender);
}

// Prints from the request table, with the range the last apply left on it, not from the work
// table.
void TfOPROCCOM::pbImprimirClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListadoProgramableDataSet"));
    ModuloDatos->ListadoProgramableDataSet(Solicitud, QString(), QStringLiteral("C.Analisis"));
}

// Opens the request that the current offer line answers, which need not be the one shown in the
// request panel. An empty table or a line without a request gives 0, and nothing is opened.
void TfOPROCCOM::pbAccederA_SolicitudClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const int numero = Temporal->Active() && !Temporal->IsEmpty()
        ? Temporal->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()
        : 0;
    if (numero <= 0
        || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Solicitudes de Oferta")))
        return;
    // The cast gives null when the program did not open or is of another type, and then nothing
    // more is done. Otherwise the form is placed on the request by its key, and closed again if
    // the request is not found, so that it does not stay on some other record.
    auto *forma = qobject_cast<TfOPROSOLI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfOPROSOLI"), QStringLiteral("fOPROSOLI")));
    if (forma && !forma->Table1->FindKey({Variant(numero)})) forma->Close();
}

// Follows the same path as the request button, with the offer number of the current line.
void TfOPROCCOM::pbAccederA2_OfertaClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const int numero = Temporal->Active() && !Temporal->IsEmpty()
        ? Temporal->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger()
        : 0;
    // The number is checked first, so an empty grid does not reach the permission check. The
    // permission is looked up by the program's title, so this text must match the registered one
    // exactly.
    if (numero <= 0
        || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Ofertas de Proveedor")))
        return;
    auto *forma = qobject_cast<TfOPROOFER *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfOPROOFER"), QStringLiteral("fOPROOFER")));
    if (forma && !forma->Table1->FindKey({Variant(numero)})) forma->Close();
}
