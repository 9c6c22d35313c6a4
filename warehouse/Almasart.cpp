// TfALMASART: creation of the article tracking, its controls, components and commands.
#include "warehouse/Almasart.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"
#include "warehouse/ConsultaAlmacen.h"

#include "ui_Almasart.h"

using namespace consulta_almacen;

// Builds the form in dependency order: the widgets, the two data sets with their sources, the
// bindings and grid columns that name their fields, then the menu and the handlers. Create and
// FormCreate come last because they open tables and use the grid, the boxes and the data sets,
// which must all exist by then.
TfALMASART::TfALMASART(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfALMASART)
{
    ui->setupUi(this);
    // This name is also the key under which the grid's layout is saved on closing and read back in
    // FormCreate; with another name the layouts already saved would no longer be found.
    setObjectName(QStringLiteral("fALMASART"));
    // These members only point at the widgets setupUi has just created, so they cannot be filled
    // before it runs. The form owns the widgets.
    EditDesdeFecha = ui->EditDesdeFecha;
    EditHastaFecha = ui->EditHastaFecha;
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditDescripcion = ui->EditDescripcion;
    EditNombreCuenta = ui->EditNombreCuenta;
    EditNombreAlmacen = ui->EditNombreAlmacen;
    EditTotalFecha = ui->EditTotalFecha;
    EditTotalStockArticulo = ui->EditTotalStockArticulo;
    EditTotalPrecioMedio = ui->EditTotalPrecioMedio;
    EditTotalImporte = ui->EditTotalImporte;
    cbValoracionMonedaBase = ui->cbValoracionMonedaBase;
    pbAplicar = ui->pbAplicar;
    pbAccederA_Movimiento = ui->pbAccederA_Movimiento;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    DBGrid1 = ui->DBGrid1;

    // The movements of the range.
    Movimiento = new TKRMQuery(this);
    Movimiento->setObjectName(QStringLiteral("Movimiento"));
    using T = TFieldType;
    const char *cifra = "#,###.##";
    // The grid columns, the two name boxes and the list of dimensions in FormCreate refer to these
    // fields by name, so a renamed field has to change there too. The numeric ones marked with
    // cifra share one display format.
    CrearCampos(Movimiento, {{"Numero", T::ftInteger},
                             {"CodigoArticulo", T::ftString, 30},
                             {"Fecha", T::ftDateTime},
                             {"Hora", T::ftDateTime},
                             {"TipoMovimiento", T::ftString, 3},
                             {"CodigoCuenta", T::ftInteger},
                             {"CodigoAlmacen", T::ftString, 8},
                             {"Cantidad", T::ftFloat, 0, false, cifra},
                             {"Precio", T::ftFloat, 0, false, cifra},
                             {"Importe", T::ftFloat, 0, false, cifra},
                             {"NumeroDocumento", T::ftInteger},
                             {"LineaDocumento", T::ftSmallint},
                             {"NumeroLote", T::ftString, 20},
                             {"FechaCaducidad", T::ftDateTime},
                             {"Version", T::ftString, 20},
                             {"StockArticulo", T::ftFloat, 0, false, cifra},
                             {"StockAlmacen", T::ftFloat, 0, false, cifra},
                             {"StockLote", T::ftFloat, 0, false, cifra},
                             {"StockVersion", T::ftFloat, 0, false, cifra},
                             {"StockUbicacion", T::ftFloat, 0, false, cifra},
                             {"PrecioMedio", T::ftFloat, 0, false, cifra},
                             {"Ubicacion", T::ftString, 20},
                             {"NombreCuenta", T::ftString, 40},
                             {"NombreAlmacen", T::ftString, 40},
                             {"Trazabilidad", T::ftString, 100},
                             {"PrecioVenta", T::ftFloat, 0, true, cifra},
                             {"ImporteVenta", T::ftFloat, 0, true, cifra},
                             {"FechaCaducidadCalc", T::ftDateTime, 0, true}});
    // The time of the movement shows as a time of day (the kernel gives date columns its date
    // text when the query opens).
    Movimiento->AfterOpen = [this](TDataSet *) {
        auto *hora = qobject_cast<TDateTimeField *>(Movimiento->FindField(QStringLiteral("Hora")));
        // The text handler set below calls ModuloDatos without testing it, so it is installed only
        // when the module exists; otherwise the field keeps the format it already has.
        if (!hora || !ModuloDatos) return;
        hora->SetDisplayFormat(QStringLiteral("HH:MM:SS"));
        hora->OnGetText = [](TField *f, QString &t, bool d) { ModuloDatos->GetTextHora(f, t, d); };
    };
    Movimiento->OnCalcFields = [this](TDataSet *ds) { CalcularCamposMovimientos(ds); };
    DSMovimiento = new TKRMDataSource(this);
    DSMovimiento->setObjectName(QStringLiteral("DSMovimiento"));
    DSMovimiento->SetDataSet(Movimiento);
    DSMovimiento->Loaded();

    // The article and its situation after the range's last movement.
    auto *articulo = new TTablaCamposCalculados(this);
    articulo->setObjectName(QStringLiteral("Articulo"));
    articulo->SetTableName(QStringLiteral("ARTICULO"));
    // These totals and TotalFecha are not columns of ARTICULO. They are added as calculated
    // fields, which CalcularCamposArticulos fills through OnCalcFields for the row being read, and
    // the boxes at the top of the form show them like stored fields.
    for (const char *campo : {"TotalStockArticulo", "TotalPrecioMedio", "TotalImporte"})
        articulo->AgregarCampoCalculado(QString::fromLatin1(campo), T::ftFloat, 0, QString());
    articulo->AgregarCampoCalculado(QStringLiteral("TotalFecha"), T::ftDateTime, 0, QString());
    articulo->Loaded();
    // The format is set at each opening, when the fields can be looked up. A name that is missing
    // or not numeric is passed over, and TotalFecha is left out because it is a date. The lambda
    // captures the local pointer by value, so it stays usable after the constructor returns.
    articulo->AfterOpen = [articulo](TDataSet *) {
        for (const char *campo : {"TotalStockArticulo", "TotalPrecioMedio", "TotalImporte"})
            if (auto *n = qobject_cast<TNumericField *>(articulo->FindField(QString::fromLatin1(campo))))
                n->SetDisplayFormat(QStringLiteral("#,###.##"));
    };
    articulo->OnCalcFields = [this](TDataSet *ds) { CalcularCamposArticulos(ds); };
    Articulo = articulo;
    DSArticulo = new TKRMDataSource(this);
    DSArticulo->setObjectName(QStringLiteral("DSArticulo"));
    DSArticulo->SetDataSet(Articulo);
    DSArticulo->Loaded();

    // The source decides which row a box follows: those on DSArticulo show the current article,
    // while the account and warehouse names on DSMovimiento change with the movement selected in
    // the grid.
    const auto enlazar = [](TDBEdit *Edit, TKRMDataSource *Fuente, const char *Campo) {
        Edit->SetDataSource(Fuente);
        Edit->SetDataField(QString::fromLatin1(Campo));
    };
    enlazar(EditDescripcion, DSArticulo, "Descripcion");
    enlazar(EditTotalFecha, DSArticulo, "TotalFecha");
    enlazar(EditTotalStockArticulo, DSArticulo, "TotalStockArticulo");
    enlazar(EditTotalPrecioMedio, DSArticulo, "TotalPrecioMedio");
    enlazar(EditTotalImporte, DSArticulo, "TotalImporte");
    enlazar(EditNombreCuenta, DSMovimiento, "NombreCuenta");
    enlazar(EditNombreAlmacen, DSMovimiento, "NombreAlmacen");

    // Each entry gives the field, the title and the width. The columns of dimensions that are not
    // kept are created here as well and hidden later in FormCreate, so this list stays the same
    // for every configuration.
    CrearColumnas(DBGrid1, {{"Fecha", "Fecha", 80},
                            {"Hora", "Hora", 60},
                            {"TipoMovimiento", "TM", 34},
                            {"CodigoCuenta", "Cuenta", 56},
                            {"CodigoAlmacen", "AL", 40},
                            {"Cantidad", "Cantidad", 70},
                            {"Precio", "Precio", 70},
                            {"Importe", "Importe", 80},
                            {"StockArticulo", "Stock Artículo", 80},
                            {"PrecioMedio", "P.Medio", 70},
                            {"StockAlmacen", "Stock Almacén", 80},
                            {"NumeroLote", "N.Lote", 80},
                            {"FechaCaducidadCalc", "Caducidad", 70},
                            {"StockLote", "Stock Lote", 70},
                            {"Version", "Versión", 60},
                            {"StockVersion", "Stock Versión", 80},
                            {"Ubicacion", "Ubicación", 70},
                            {"StockUbicacion", "Stock Ubicación", 80},
                            {"NumeroDocumento", "Documento", 70},
                            {"LineaDocumento", "Línea", 40},
                            {"PrecioVenta", "Precio Venta", 70},
                            {"ImporteVenta", "Importe Venta", 80},
                            {"Numero", "Núm.Movimiento", 70},
                            {"NombreCuenta", "Nombre Cuenta", 200},
                            {"NombreAlmacen", "Nombre Almacén", 160},
                            {"Trazabilidad", "Trazabilidad", 300}});
    // Nothing is edited in the grid; a double click opens the movement in its own entry form
    // instead.
    DBGrid1->SetReadOnly(true);
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int dc, TColumn *col, TGridDrawState st) {
        DibujarCelda(r, dc, col, int(st));
    };
    DBGrid1->OnDblClick = [this](QObject *s) { pbAccederA_MovimientoClick(s); };

    // The menu works on this grid and query but gets two actions from the form: running the
    // tracking again and clearing the filter. Its items are then kept in members so that the form
    // can reach them.
    const TMenuFiltros menu = CrearMenuFiltros(
        this, DBGrid1, Movimiento, [this] { AplicarSeguimiento(); }, [this] { CancelarFiltros(); });
    PopupMenu1 = menu.Menu;
    FiltrarRegistros1 = menu.FiltrarRegistros;
    FiltrarRegistrosporValorIgualA = menu.PorValorIgualA;
    FiltrarRegistrosporValorDesde = menu.PorValorDesde;
    FiltrarRegistrosporValorHasta = menu.PorValorHasta;
    CancelarFiltros1 = menu.CancelarFiltros;
    CancelarFiltros1->SetCaption(QStringLiteral("Cancelar Filtros"));
    RestaurarConfiguracionOriginalRejilla1 = menu.RestaurarConfiguracion;
    EditarMovimientoSeleccionado1 = AnadirItem(menu, "EditarMovimientoSeleccionado1",
                                               QStringLiteral("Editar el Movimiento Seleccionado"),
                                               [this](QObject *s) { pbAccederA_MovimientoClick(s); });

    EditCodigoArticulo->OnDblClick = [this](QObject *s) { EditCodigoArticuloDblClick(s); };
    EditCodigoArticulo->OnExit = [this](QObject *s) { EditCodigoArticuloExit(s); };
    // Qt sends clicked when the user operates the box but not when code calls setChecked, so
    // setting the box from code does not run the tracking again.
    connect(cbValoracionMonedaBase, &QCheckBox::clicked, this, [this] { cbValoracionMonedaBaseClick(cbValoracionMonedaBase); });
    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbAccederA_Movimiento->OnClick = [this](QObject *s) { pbAccederA_MovimientoClick(s); };
    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    // With the preview on, the form receives the keys before the focused control does, which lets
    // the standard handling of the main form work from any box.
    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnResize = [this](QObject *s) { FormResize(s); };
    OnClose = [this](QObject *, TCloseAction &a) {
        // The layout has to be saved here, while the grid still exists: caFree below has the form
        // destroyed once it is closed.
        if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid1);
        a = TCloseAction::caFree;
    };
    Create();
    FormCreate();
}

// The data sets and the grid are children of the form and are destroyed after this body, when the
// TfALMASART part is already gone. Their handlers capture this form, so they are cleared first;
// otherwise a late recalculation, opening or repaint would call into a destroyed object.
TfALMASART::~TfALMASART()
{
    Movimiento->OnCalcFields = nullptr;
    Movimiento->AfterOpen = nullptr;
    Articulo->OnCalcFields = nullptr;
    Articulo->AfterOpen = nullptr;
    DBGrid1->OnDrawColumnCell = nullptr;
    // Frees only the structure holding the pointers; the widgets themselves go with the form,
    // their parent.
    delete ui;
}

// Answers true only for a parameter that can be read and holds exactly SI. A missing data module,
// a closed parameter table or an unknown field all count as no, so the callers hide the dimension
// instead of failing.
bool TfALMASART::ParametroSI(const char *Campo)
{
    if (!MDAlmacen || !MDAlmacen->Parametros || !MDAlmacen->Parametros->Active()) return false;
    const TField *f = MDAlmacen->Parametros->FindField(QString::fromLatin1(Campo));
    return f && f->AsString() == QLatin1String("SI");
}

// Prepares the first view: tables, saved grid layout, first article, date range and visible
// columns. The order matters, as the layout must come before the hiding and the range before the
// final refresh.
void TfALMASART::FormCreate()
{
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    // The movement query reads the ledger and the account and warehouse names.
    CrearTablasQueFaltan({"MOVIMTO", "CLIENTE", "PROVEEDR", "NALMACEN"});
    // Covers the case in which the main form does not exist or has not opened the table, since
    // First below needs it open.
    if (!Articulo->Active()) Articulo->Open();
    // Applied before the columns are hidden below, so that a layout saved while a dimension was in
    // use cannot bring its columns back.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    Articulo->First();
    // The first article is only a starting proposal; with no articles the box is left as it is.
    if (!Articulo->Eof()) EditCodigoArticulo->setText(Articulo->FieldByName(QStringLiteral("Codigo"))->AsString());
    // The range proposed is the whole current year: with a year text of 24 it runs from 1/1/24 to
    // 31/12/24.
    const QString anio = FormatearAnioCorto(Date());
    EditDesdeFecha->setText(QStringLiteral("1/1/") + anio);
    EditHastaFecha->setText(QStringLiteral("31/12/") + anio);
    // The columns of the dimensions the company does not keep.
    const struct
    {
        const char *parametro;
        std::initializer_list<const char *> campos;
    } dimensiones[] = {{"ControlAlmacenes", {"CodigoAlmacen", "NombreAlmacen", "StockAlmacen"}},
                       {"ControlVersion", {"Version", "StockVersion"}},
                       {"ControlNumeroLote", {"NumeroLote", "StockLote", "FechaCaducidadCalc"}},
                       {"ControlUbicaciones", {"Ubicacion", "StockUbicacion"}}};
    // Each parameter that is not SI hides its whole group; without ControlVersion, for example,
    // both Version and StockVersion go. If the parameters cannot be read, all four groups are
    // hidden, which takes 10 of the 26 columns away.
    for (const auto &d : dimensiones)
        if (!ParametroSI(d.parametro))
            for (const char *campo : d.campos) OcultarColumnaDBGrid(QString::fromLatin1(campo), DBGrid1);
    // The warehouse name is also shown outside the grid, so its box and label have to follow the
    // same parameter as the columns.
    EditNombreAlmacen->setVisible(ParametroSI("ControlAlmacenes"));
    ui->LabelNombreAlmacen->setVisible(ParametroSI("ControlAlmacenes"));
    // The article was opened before the boxes held a code and a range, so the refresh has its
    // calculated totals worked out again with them in place.
    Articulo->Refresh();
    EditCodigoArticulo->setFocus();
}

// ---------------------------------------------------------------- commands

void TfALMASART::pbAplicarClick(QObject *)
{
    AplicarSeguimiento();
}

void TfALMASART::cbValoracionMonedaBaseClick(QObject *)
{
    // Changing the valuation runs the whole tracking again at once, as the apply button does, so
    // the figures shown do not stay in the previous one.
    AplicarSeguimiento();
}

void TfALMASART::EditCodigoArticuloDblClick(QObject *)
{
    // The first element of the result is the article code. Any result without elements leaves the
    // box unchanged. The code chosen is not checked here but when the box is left.
    const Variant elegido = BuscarRegistroTabla(Articulo, 0, QString());
    if (elegido.isArray() && elegido.count() > 0) EditCodigoArticulo->setText(elegido[0].toString());
}

void TfALMASART::EditCodigoArticuloExit(QObject *)
{
    // A refused article brings the focus back, so the user stays in the box until its content
    // passes the check.
    if (!ValidarDatosSeguimiento(false)) EditCodigoArticulo->setFocus();
}

void TfALMASART::CancelarFiltros()
{
    // The filter text goes; filtering stays on.
    Movimiento->SetFilter(QString());
}

void TfALMASART::pbAccederA_MovimientoClick(QObject *)
{
    // A double click can arrive before a tracking has run or when it found nothing; there is then
    // no current movement to open.
    if (!Movimiento->Active() || Movimiento->IsEmpty()) return;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    // The permission is asked for under the title of the entry program, not of this form, and
    // without it the request ends here.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Movimientos"))) return;
    const int numero = Movimiento->FieldByName(QStringLiteral("Numero"))->AsInteger();
    QWidget *entrada = ModuloDatos->LlamarPrograma(QStringLiteral("TfALMAMOVI"), QStringLiteral("fALMAMOVI"));
    if (!entrada) return;
    bool hallado = false;
    // The entry form is reached by method name through Qt's meta-object, so this file does not
    // depend on its class. LocalizarMovimiento must therefore stay invokable, taking an int and
    // returning a bool: a change there still compiles but makes invokeMethod return false, which
    // raises the exception below.
    if (!QMetaObject::invokeMethod(entrada, "LocalizarMovimiento", Q_RETURN_ARG(bool, hallado), Q_ARG(int, numero)))
        throw ENoDisponible(QStringLiteral("TfALMAMOVI.LocalizarMovimiento"));
}

void TfALMASART::pbListarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListadoProgramableDataSet"));
    // The heading joins the code in the box with the description of the current article, as in
    // "Seguimiento del Artículo A1 - Tornillo".
    ModuloDatos->ListadoProgramableDataSet(Movimiento, QStringLiteral("S.Articulos"),
                                           QStringLiteral("Seguimiento del Artículo ") + EditCodigoArticulo->text()
                                               + QStringLiteral(" - ") + EditDescripcion->text());
}

void TfALMASART::FormResize(QObject *)
{
    PosicionarPanel(pbSalir, QStringLiteral("Derecha"));
}

void TfALMASART::pbSalirClick(QObject *)
{
    // Nothing is saved here because OnClose does it, so closing the window by other means keeps
    // the grid layout as well.
    Close();
}
