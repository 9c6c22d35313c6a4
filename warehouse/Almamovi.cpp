// TfALMAMOVI: creation, controls, the grid, the parameters' dimensions, the calculated names
// and the states of the boxes.
#include "warehouse/Almamovi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"
#include "ui_Almamovi.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The 17 movement types, in the order the type box lists them.
const char *const kTiposMovimiento[] = {"EC",  "EDE", "EDF", "EDV", "EEX", "EI",  "EOF", "ET", "I",
                                        "R",   "SDC", "SDF", "SEX", "SI",  "SOF", "ST",  "SV"};

// The system's colours are blue-green-red numbers.
constexpr int kVerde = 0x008000, kAzul = 0xFF0000, kRojo = 0x0000FF;

// The type box's list shows each code as its name.
class TNombreTipoMovimiento : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &valor, const QLocale &) const override
    {
        return ObtenerNombreTipoMovimiento(valor.toString());
    }
};

// The colour as the kernel's look shows it; a look that has none for it keeps it.
QColor ColorTipo(int color)
{
    int adaptado = color;
    try {
        if (fGENEINIC) adaptado = fGENEINIC->GetBetterColor(color);
    } catch (const std::exception &) {
    }
    return QColorDeColor(adaptado == 0 ? color : adaptado);
}

} // namespace

TfALMAMOVI::TfALMAMOVI(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fALMAMOVI"));
    CrearTablas();
    CrearControles();
    CampoClave = EditNumero;
    ClaveDeshabilitadaSinAlta = true;
    IniciarMaestro(QStringLiteral("Introducción de Movimientos"), QStringLiteral("MOVIMTO"));
    FormCreate();
}

TfALMAMOVI::~TfALMAMOVI() = default;

TDateTime TfALMAMOVI::HoraActual()
{
    return std::floor(TimeOf(Now()) * 86400.0 + 1e-6) / 86400.0;
}

QString TfALMAMOVI::ParametroAlmacen(const char *Campo) const
{
    if (!MDAlmacen || !MDAlmacen->Parametros || !MDAlmacen->Parametros->Active()) return QString();
    const TField *campo = MDAlmacen->Parametros->FindField(QString::fromLatin1(Campo));
    return campo ? campo->AsString() : QString();
}

void TfALMAMOVI::CrearTablas()
{
    // The ledger carries the calculated names of its article, account and location.
    delete Table1;
    Movimientos = new TTablaCamposCalculados(this);
    Movimientos->setObjectName(QStringLiteral("Table1"));
    Table1 = Movimientos;
    DataSource1->SetDataSet(Table1);
    Movimientos->AgregarCampoCalculado(QStringLiteral("DescripcionArticulo"), TFieldType::ftString, 40, QString());
    Movimientos->AgregarCampoCalculado(QStringLiteral("NombreCuenta"), TFieldType::ftString, 40, QString());
    Movimientos->AgregarCampoCalculado(QStringLiteral("DescripcionUbicacion"), TFieldType::ftString, 40, QString());
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    Table1->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"Cantidad", "Precio", "Importe", "PrecioMedio", "StockArticulo", "StockAlmacen", "StockLote",
                              "StockVersion", "StockUbicacion"})
            if (auto *f = dynamic_cast<TNumericField *>(Table1->FindField(QString::fromLatin1(c))))
                f->SetDisplayFormat(QStringLiteral("#,###.##"));
        if (auto *hora = dynamic_cast<TDateTimeField *>(Table1->FindField(QStringLiteral("Hora")))) {
            hora->SetDisplayFormat(QStringLiteral("HH:MM:SS"));
            hora->SetEditMask(QStringLiteral("!90:00:00;1; "));
            if (ModuloDatos) {
                hora->OnGetText = [](TField *f, QString &t, bool d) { ModuloDatos->GetTextHora(f, t, d); };
                hora->OnSetText = [](TField *f, const QString &t) { ModuloDatos->SetTextHora(f, t); };
            }
        }
    };

    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        return t;
    };
    Articulo = tabla("Articulo", "ARTICULO");
    Cliente = tabla("Cliente", "CLIENTE");
    Proveedor = tabla("Proveedor", "PROVEEDR");
    Almacen = tabla("Almacen", "ALMACEN");
    NAlmacen = tabla("NAlmacen", "NALMACEN");
    DSNAlmacen = new TKRMDataSource(this);
    DSNAlmacen->setObjectName(QStringLiteral("DSNAlmacen"));
    DSNAlmacen->SetDataSet(NAlmacen);
}

void TfALMAMOVI::CrearControles()
{
    auto *contenido = new QWidget(this);
    Ui::Almamovi ui;
    ui.setupUi(contenido);
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(contenido, 1);
    principal->addWidget(PanelControl);

#define KRM_ENLAZAR(n) n = ui.n;
    KRM_ENLAZAR(PanelCabecera) KRM_ENLAZAR(PanelHerramientas) KRM_ENLAZAR(PanelRejilla) KRM_ENLAZAR(EditNumero)
    KRM_ENLAZAR(EditFecha) KRM_ENLAZAR(EditHora) KRM_ENLAZAR(EditCodigoArticulo) KRM_ENLAZAR(EditDescripcionArticulo)
    KRM_ENLAZAR(EditCodigoCuenta) KRM_ENLAZAR(EditNombreCuenta) KRM_ENLAZAR(EditCantidad) KRM_ENLAZAR(EditPrecio)
    KRM_ENLAZAR(EditImporte) KRM_ENLAZAR(EditNumeroDocumento) KRM_ENLAZAR(EditLineaDocumento)
    KRM_ENLAZAR(EditNumeroLote) KRM_ENLAZAR(EditFechaCaducidad) KRM_ENLAZAR(EditVersion) KRM_ENLAZAR(EditUbicacion)
    KRM_ENLAZAR(EditDescripcionUbicacion) KRM_ENLAZAR(EditTipoMovimiento) KRM_ENLAZAR(EditCodigoAlmacen)
    KRM_ENLAZAR(EditObservaciones) KRM_ENLAZAR(pbImprimir) KRM_ENLAZAR(pbRejilla) KRM_ENLAZAR(DBGrid1)
#undef KRM_ENLAZAR

    // Every data control is named "Edit" + its field.
    for (TDBEdit *e : contenido->findChildren<TDBEdit *>()) {
        e->SetDataSource(DataSource1);
        e->SetDataField(e->objectName().mid(4));
    }
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    EditTipoMovimiento->SetDataSource(DataSource1);
    EditTipoMovimiento->SetDataField(QStringLiteral("TipoMovimiento"));
    EditTipoMovimiento->SetStyle(TComboBoxStyle::csDropDownList);
    QStringList tipos;
    for (const char *t : kTiposMovimiento) tipos << QString::fromLatin1(t);
    EditTipoMovimiento->SetItems(tipos);
    EditTipoMovimiento->setItemDelegate(new TNombreTipoMovimiento(EditTipoMovimiento));
    EditTipoMovimiento->view()->setMinimumWidth(320);
    EditCodigoAlmacen->SetDataSource(DataSource1);
    EditCodigoAlmacen->SetDataField(QStringLiteral("CodigoAlmacen"));
    EditCodigoAlmacen->SetListSource(DSNAlmacen);
    EditCodigoAlmacen->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoAlmacen->SetListField(QStringLiteral("Nombre"));
    // The number is given by the data module: never typed.
    EditNumero->setFocusPolicy(Qt::NoFocus);
    for (TDBEdit *e : {EditDescripcionArticulo, EditNombreCuenta, EditDescripcionUbicacion}) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // The grid shows the ledger: it is read-only and never takes the focus.
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CrearColumnas();

    // The buttons and items whose action is the form's own.
    pbConforme->OnClick = [this](QObject *s) { pbConformeMovimientoClick(s); };
    pbAgregar->OnClick = [this](QObject *s) { AgregarMovimientoClick(s); };
    Agregar->OnClick = [this](QObject *s) { AgregarMovimientoClick(s); };
    pbEliminar->OnClick = [this](QObject *s) { EliminarMovimientoClick(s); };
    Eliminar1->OnClick = [this](QObject *s) { EliminarMovimientoClick(s); };
    pbPrimero->OnClick = [this](QObject *s) { pbPrimeroMovimientoClick(s); };
    pbAnterior->OnClick = [this](QObject *s) { pbAnteriorMovimientoClick(s); };
    pbSiguiente->OnClick = [this](QObject *s) { pbSiguienteMovimientoClick(s); };
    pbUltimo->OnClick = [this](QObject *s) { pbUltimoMovimientoClick(s); };
    EliminacionMultiple1->OnClick = [this](QObject *s) {
        EliminacionMultiple1Click(s);
        TModuloDatos::RefrescarTabla(Table1);
    };
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    pbRejilla->OnClick = [this](QObject *s) { pbRejillaClick(s); };

    // Leaving a box checks it; the quantity and the price give the amount.
    for (TDBEdit *e : {EditCodigoArticulo, EditCodigoCuenta, EditFecha, EditHora, EditNumeroLote, EditVersion,
                       EditFechaCaducidad, EditUbicacion})
        e->OnExit = [this](QObject *s) {
            if (!ValidarDatosMovimiento(s)) static_cast<QWidget *>(s)->setFocus();
        };
    EditCantidad->OnExit = [this](QObject *s) { EditCantidadExit(s); };
    EditPrecio->OnExit = [this](QObject *s) { EditPrecioExit(s); };
    EditPrecio->OnEnter = [this](QObject *s) { EditPrecioEnter(s); };
    EditImporte->OnEnter = [this](QObject *s) { EditImporteEnter(s); };
    // Double-clicking a box searches for its value.
    for (TDBEdit *e : {EditCodigoArticulo, EditCodigoCuenta, EditNumeroLote, EditUbicacion})
        e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
}

void TfALMAMOVI::CrearColumnas()
{
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"Numero", "Número", 60},
                    {"TipoMovimiento", "Tipo", 40},
                    {"Fecha", "Fecha", 75},
                    {"Hora", "Hora", 60},
                    {"CodigoArticulo", "Artículo", 110},
                    {"CodigoAlmacen", "AL", 40},
                    {"CodigoCuenta", "Cuenta", 60},
                    {"NumeroDocumento", "Documento", 70},
                    {"Cantidad", "Cantidad", 70},
                    {"Precio", "Precio", 70},
                    {"Importe", "Importe", 80},
                    {"NumeroLote", "N.Lote", 90},
                    {"FechaCaducidad", "Caducidad", 75},
                    {"Ubicacion", "Ubicación", 80},
                    {"Version", "Versión", 70},
                    {"LineaDocumento", "Línea Doc", 60},
                    {"PrecioMedio", "Precio Medio", 80},
                    {"StockArticulo", "Stock Artículo", 85},
                    {"StockAlmacen", "Stock Almacén", 85},
                    {"StockLote", "Stock Lote", 80},
                    {"StockVersion", "Stock Versión", 85},
                    {"StockUbicacion", "Stock Ubicación", 90}};
    DBGrid1->SetDataSource(DataSource1);
    for (const auto &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    // The grid's pop-up: back to the designed layout.
    PopupMenuRejilla = new TPopupMenu(this);
    PopupMenuRejilla->setObjectName(QStringLiteral("PopupMenuRejilla"));
    RestaurarConfiguracionOriginalRejilla1 = new TMenuItem(this);
    RestaurarConfiguracionOriginalRejilla1->setObjectName(QStringLiteral("RestaurarConfiguracionOriginalRejilla1"));
    RestaurarConfiguracionOriginalRejilla1->SetCaption(QStringLiteral("&Restaurar Configuración Original Rejilla"));
    RestaurarConfiguracionOriginalRejilla1->OnClick = [this](QObject *) {
        if (ModuloDatos) ModuloDatos->EliminarConfiguracionGrid(objectName(), DBGrid1);
    };
    PopupMenuRejilla->Items()->Add(RestaurarConfiguracionOriginalRejilla1);
    DBGrid1->SetPopupMenu(PopupMenuRejilla);
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        QPainter *lienzo = DBGrid1->Canvas();
        if (lienzo && col && col->FieldName() == QLatin1String("TipoMovimiento") && Table1->Active()) {
            const QString tipo = Table1->FieldByName(QStringLiteral("TipoMovimiento"))->AsString();
            int color = 0;
            if (EsTipoMovimientoDefectuosas(tipo))
                color = kVerde;
            else if (EsTipoMovimientoEntrada(tipo))
                color = kAzul;
            else if (EsTipoMovimientoSalida(tipo))
                color = kRojo;
            if (color) {
                lienzo->setPen(ColorTipo(color));
                DBGrid1->DefaultDrawColumnCell(r, c, col, st);
            }
        }
        if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(s, r, c, col, st);
    };
}

void TfALMAMOVI::FormCreate()
{
    ControlAlmacenes = ParametroAlmacen("ControlAlmacenes") == QLatin1String("SI");
    ControlNumeroLote = ParametroAlmacen("ControlNumeroLote") == QLatin1String("SI");
    ControlUbicaciones = ParametroAlmacen("ControlUbicaciones") == QLatin1String("SI");
    ControlVersion = ParametroAlmacen("ControlVersion") == QLatin1String("SI");
    // Each dimension not controlled hides its columns and disables its boxes.
    const struct
    {
        bool controlada;
        const char *campo, *stock;
        std::initializer_list<QWidget *> cajas;
    } dimensiones[] = {{ControlAlmacenes, "CodigoAlmacen", "StockAlmacen", {EditCodigoAlmacen}},
                       {ControlNumeroLote, "NumeroLote", "StockLote", {EditNumeroLote}},
                       {ControlUbicaciones, "Ubicacion", "StockUbicacion", {EditUbicacion, EditDescripcionUbicacion}},
                       {ControlVersion, "Version", "StockVersion", {EditVersion}}};
    for (const auto &d : dimensiones) {
        if (d.controlada) continue;
        OcultarColumnaDBGrid(QString::fromLatin1(d.campo), DBGrid1);
        OcultarColumnaDBGrid(QString::fromLatin1(d.stock), DBGrid1);
        for (QWidget *c : d.cajas) c->setEnabled(false);
    }
    for (TKRMTable *t : {Articulo, Cliente, Proveedor, Almacen, NAlmacen})
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    // The base's after-post step belongs to the save, which runs it itself.
    Table1->AfterPost = nullptr;
    DataSource1->OnDataChange = [this](QObject *, TField *) { DataSource1DataChange(); };
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    OnClose = [this](QObject *, TCloseAction &a) {
        if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid1);
        a = TCloseAction::caFree;
    };

    if (Table1->Active()) Table1->Last();
    DupFecha = Date();
    DupHora = HoraActual();
    DupTipoMovimiento = Table1->Active() && !TModuloDatos::EsTablaVacia(Table1)
        ? Table1->FieldByName(QStringLiteral("TipoMovimiento"))->AsString()
        : QStringLiteral("EC");
    if (DupTipoMovimiento.isEmpty()) DupTipoMovimiento = QStringLiteral("EC");
    DataSource1DataChange();
}

bool TfALMAMOVI::LocalizarMovimiento(int Numero)
{
    if (!Table1->Active()) return false;
    return Table1->Locate(QStringLiteral("Numero"), Variant(Numero));
}

void TfALMAMOVI::Table1CalcFields()
{
    const auto texto = [this](const char *campo) { return Table1->FieldByName(QString::fromLatin1(campo))->AsString(); };
    const auto poner = [this](const char *campo, const QString &valor) {
        if (TField *f = Table1->FindField(QString::fromLatin1(campo))) f->SetAsString(valor);
    };
    QString descripcion;
    if (Articulo->Active() && !texto("CodigoArticulo").isEmpty() && Articulo->FindKey({Variant(texto("CodigoArticulo"))}))
        descripcion = Articulo->FieldByName(QStringLiteral("Descripcion"))->AsString();
    poner("DescripcionArticulo", descripcion);

    QString nombre;
    const QString tipo = texto("TipoMovimiento");
    const int cuenta = Table1->FieldByName(QStringLiteral("CodigoCuenta"))->AsInteger();
    TKRMTable *cuentas = EsTipoMovimientoProveedor(tipo) ? Proveedor : EsTipoMovimientoVentaFabricacion(tipo) ? Cliente : nullptr;
    if (cuentas && cuenta != 0 && cuentas->Active() && cuentas->FindKey({Variant(cuenta)}))
        nombre = cuentas->FieldByName(QStringLiteral("Nombre"))->AsString();
    poner("NombreCuenta", nombre);

    QString ubicacion;
    if (ControlUbicaciones && !texto("Ubicacion").isEmpty())
        ubicacion = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Descripcion FROM UBICCION WHERE Ubicacion = ")
                                                           + Entrecomillar(texto("Ubicacion")),
                                                       QStringLiteral("Database"), QString());
    poner("DescripcionUbicacion", ubicacion);
}

void TfALMAMOVI::DataSource1DataChange()
{
    // The expiry date is typed for inventories and purchases only.
    const QString tipo = Table1->Active() ? Table1->FieldByName(QStringLiteral("TipoMovimiento"))->AsString() : QString();
    const bool conCaducidad = tipo == QLatin1String("I") || tipo == QLatin1String("EC");
    EditFechaCaducidad->setEnabled(conCaducidad);
    QPalette paleta = EditFechaCaducidad->palette();
    paleta.setColor(QPalette::Base, conCaducidad ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    EditFechaCaducidad->setPalette(paleta);
}
