// TfCCOMLDOC: the controls, the presets, the checks of the selection and the listing run.
#include "purchasing/CCOMLDOC.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_CCOMLDOC.h"

// Lets the user choose a range of purchase orders and hands the printing of them to the common
// listing routine. The constructor binds the controls and sets wide defaults, then FormCreate
// loads the print formats and applies the presets held in these globals. The print button packs
// the checks, the table scripts and the row generator into one object that Listar works through.
// DatosListadoOK has to pass before rows are generated, because the row code turns the typed texts
// into SQL without checking them again.
int ListadoPedidoDesdeNumero = 0;
int ListadoPedidoHastaNumero = 0;
TDateTime ListadoPedidoDesdeFecha = 0;
TDateTime ListadoPedidoHastaFecha = 0;
int ListadoPedidoDesdeProveedor = 0;
int ListadoPedidoHastaProveedor = 0;
// Must stay equal to kTodas, which is defined further down and is the text TodasLasLineas compares
// with.
QString ListadoPedidoLineas = QStringLiteral("Todas");

namespace {

// Doubles as the marker for copies taken from the supplier. GenerarCabecerasPedidos compares the
// control with the same words written out as a literal, so both must change together.
const QString kPorProveedor = QStringLiteral("Por Proveedor");
const QString kTodas = QStringLiteral("Todas");

// The elements of a lines text, from the first until the first empty one.
QStringList ElementosLineas(const QString &Texto)
{
    // DatosListadoOK and FiltroLineasAImprimir both split through here, so the elements checked
    // are exactly those written to the statement. An empty text gives an empty list.
    QStringList elementos;
    for (const QString &e : Texto.split(u',')) {
        if (e.isEmpty()) break;
        elementos << e;
    }
    return elementos;
}

bool TodasLasLineas(const QString &Texto)
{
    // The comparison is exact: "todas" in lower case is not the marker and is taken as a list
    // whose single element has to pass as an integer.
    return Texto.isEmpty() || Texto == kTodas;
}

} // namespace

TfCCOMLDOC::TfCCOMLDOC(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCCOMLDOC)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeNumeroPedido = ui->DesdeNumeroPedido;
    HastaNumeroPedido = ui->HastaNumeroPedido;
    LineasAImprimir = ui->LineasAImprimir;
    DesdeProveedor = ui->DesdeProveedor;
    HastaProveedor = ui->HastaProveedor;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    NumeroCopias = ui->NumeroCopias;
    ListarPedidosValorados = ui->ListarPedidosValorados;
    ListarPedidosValoradosDependiendoProveedor = ui->ListarPedidosValoradosDependiendoProveedor;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    // The table and its data source belong to the form and are freed with it. They are only
    // described here; FormCreate opens the table.
    Impreso = new TKRMTable(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    Impreso->SetTableName(QStringLiteral("IMPRESO"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    // The combo shows Descripcion but its key value is Codigo, which is what DatosListadoOK tests.
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    // The widest range by default, so an untouched form selects by date alone.
    DesdeNumeroPedido->SetText(QStringLiteral("0"));
    HastaNumeroPedido->SetText(QStringLiteral("999999999"));
    DesdeProveedor->SetText(QStringLiteral("0"));
    HastaProveedor->SetText(QStringLiteral("999999999"));
    LineasAImprimir->SetText(kTodas);
    // The drop-down style leaves the text editable: besides the single item, the user can type a
    // number of copies.
    NumeroCopias->SetStyle(TComboBoxStyle::csDropDown);
    NumeroCopias->SetItems({kPorProveedor});
    NumeroCopias->SetText(kPorProveedor);
    // Ticked before OnClick is assigned below, so these calls do not run
    // ListarPedidosValoradosClick.
    ListarPedidosValorados->SetChecked(true);
    ListarPedidosValoradosDependiendoProveedor->SetChecked(true);
    VisualizacionPrevia->SetChecked(true);

    ListarPedidosValorados->OnClick = [this](QObject *s) { ListarPedidosValoradosClick(s); };
    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Last on purpose of order: FormCreate uses the controls, the table and the handlers set
    // above.
    Create();
}

TfCCOMLDOC::~TfCCOMLDOC()
{
    delete ui;
}

void TfCCOMLDOC::FormCreate(QObject *)
{
    // Fits the height to the status bar. Qt's bottom() is the last row inside the rectangle, hence
    // the 1: a bar at 300 with height 20 has its bottom at 319 and needs 320, plus the extra
    // height of the window.
    resize(width(), StatusBar1->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    try {
        if (!Impreso->Active() && fGENEINIC) fGENEINIC->AperturaTablaOK(Impreso);
        if (Impreso->Active()) {
            // The formats of purchase orders: the range of their type in the type's index.
            Impreso->Close();
            // The index is changed while the table is closed. SetRange then works on that index,
            // and equal bounds keep just the formats of this one type.
            Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
            Impreso->Open();
            const QString tipo = QStringLiteral("Pedido Proveedor");
            Impreso->SetRange({TVarRec(tipo)}, {TVarRec(tipo)});
            Impreso->First();
            // Preselects the first format of the range. An empty range gives a null key, which
            // DatosListadoOK later reports as a missing format.
            EditFormatoImpreso->SetKeyValue(Impreso->Eof() ? QVariant()
                                                           : QVariant(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString()));
        }
    } catch (const std::exception &) {
        // A failure while loading the formats does not stop the form from opening; it merely
        // starts with no format chosen.
        EditFormatoImpreso->SetKeyValue(QVariant());
    }

    // The default is the whole current year, with two digits: in 2024 the edits read 1/1/24 and
    // 31/12/24.
    const QString anio = FormatDateTime(QStringLiteral("yy"), Date());
    DesdeFecha->SetText(QStringLiteral("1/1/") + anio);
    HastaFecha->SetText(QStringLiteral("31/12/") + anio);
    // The order numbers decide whether the other presets count. Dates and suppliers are therefore
    // not reset below: left-over values have no effect while both numbers are 0.
    if (ListadoPedidoDesdeNumero != 0 || ListadoPedidoHastaNumero != 0) {
        DesdeNumeroPedido->SetText(QString::number(ListadoPedidoDesdeNumero));
        HastaNumeroPedido->SetText(QString::number(ListadoPedidoHastaNumero));
        LineasAImprimir->SetText(ListadoPedidoLineas);
        DesdeFecha->SetText(DateToStr(ListadoPedidoDesdeFecha));
        HastaFecha->SetText(DateToStr(ListadoPedidoHastaFecha));
        DesdeProveedor->SetText(QString::number(ListadoPedidoDesdeProveedor));
        HastaProveedor->SetText(QString::number(ListadoPedidoHastaProveedor));
        ListadoPedidoDesdeNumero = 0;
        ListadoPedidoHastaNumero = 0;
        ListadoPedidoLineas = kTodas;
    }
    // Cleared as part of creation, so a caller that wants a given device has to set it after
    // constructing the form.
    ImpresoraIncondicional.clear();
}

void TfCCOMLDOC::FormActivate(QObject *)
{
    update();
}

void TfCCOMLDOC::FormClose(QObject *, TCloseAction &Action)
{
    // Row generation processes pending events, so a close request can arrive in the middle of a
    // run. Freeing the form then would destroy controls the loop still reads.
    Action = Listando ? TCloseAction::caNone : TCloseAction::caFree;
}

void TfCCOMLDOC::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfCCOMLDOC::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfCCOMLDOC::pbSalirClick(QObject *)
{
    Close();
}

void TfCCOMLDOC::ListarPedidosValoradosClick(QObject *)
{
    const bool valorados = ListarPedidosValorados->Checked();
    // Supplier-dependent pricing makes no sense without prices, so it is unticked and disabled.
    // Ticking the main box again enables it but does not restore the tick.
    if (!valorados) ListarPedidosValoradosDependiendoProveedor->SetChecked(false);
    ListarPedidosValoradosDependiendoProveedor->setEnabled(valorados);
}

bool TfCCOMLDOC::DatosListadoOK()
{
    // 1. A missing format is told, and the other checks still run.
    const QString formato = EditFormatoImpreso->KeyValue().toString();
    // Remembers a missing format while the remaining checks run; the later ones return false at
    // once.
    bool correcto = true;
    if (formato.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        correcto = false;
    }
    // 2. The first failing check ends them.
    const struct
    {
        const TEdit *edit;
        const char *nombre;
    } enteros[] = {{DesdeNumeroPedido, "Desde Nº Pedido"},
                   {HastaNumeroPedido, "Hasta Nº Pedido"},
                   {DesdeProveedor, "Desde Proveedor"},
                   {HastaProveedor, "Hasta Proveedor"}};
    for (const auto &e : enteros)
        if (!ValidarEntero(e.edit->Text(), QString::fromUtf8(e.nombre))) return false;
    if (!ValidarFecha(DesdeFecha->Text(), QStringLiteral("Desde Fecha"))) return false;
    if (!ValidarFecha(HastaFecha->Text(), QStringLiteral("Hasta Fecha"))) return false;
    // Either the supplier marker or an integer is accepted.
    if (NumeroCopias->Text() != kPorProveedor && !ValidarEntero(NumeroCopias->Text(), QStringLiteral("Número Copias")))
        return false;
    // The lines reach the statement: every element must be a line number.
    if (!TodasLasLineas(LineasAImprimir->Text()))
        for (const QString &e : ElementosLineas(LineasAImprimir->Text()))
            if (!ValidarEntero(e, QStringLiteral("Líneas a Imprimir"))) return false;
    // 3.
    return correcto;
}

QString TfCCOMLDOC::FiltroLineasAImprimir() const
{
    const QString texto = LineasAImprimir->Text();
    if (TodasLasLineas(texto)) return QString();
    QStringList condiciones;
    for (const QString &e : ElementosLineas(texto))
        condiciones << QStringLiteral(" Linea = ") + QString::number(ConvertirTextoEnEntero(e.trimmed()));
    // Without elements the join would leave " AND ()", which is not valid SQL.
    if (condiciones.isEmpty()) return QString();
    return QStringLiteral(" AND (") + condiciones.join(QStringLiteral(" OR ")) + u')';
}

int TfCCOMLDOC::EnteroDe(const TEdit *Edit)
{
    // Expects a text that DatosListadoOK has accepted; GenerarCabecerasPedidos uses it for the
    // four numeric bounds.
    return ConvertirTextoEnEntero(Edit->Text().trimmed());
}

void TfCCOMLDOC::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    // The callbacks capture the form, which must therefore outlive the run; FormClose sees to that
    // through Listando.
    listado.Validar = [this] { return DatosListadoOK(); };
    listado.SinDialogos = false;
    listado.ScriptTemporal = ScriptTemporal();
    // The index fields and the link to the header: lines are found by NumeroPedido, which leads
    // the index.
    listado.Lineas(ScriptLTemporal(), QStringLiteral("NumeroPedido;Linea;LineaMemo"), QStringLiteral("NumeroPedido"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarCabecerasPedidos(Motor); };
    // Listando goes along with the call; no other code here passes it on or changes it, and
    // FormClose reads it.
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
