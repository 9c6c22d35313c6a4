// TfPRODVSUP: creation, controls, validation and the simulation run.
#include "warehouse/Prodvsup.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/ProdvsupEstructura.h"
#include "warehouse/ServiciosProduccion.h"

#include "ui_Prodvsup.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace {

// The work table's definition.
QString ScriptTemporal()
{
    // The grid columns and the row writers reach these columns by name, so a rename here must be
    // repeated there. CantidadTiempo is missing on purpose: it is a calculated field added in the
    // constructor, not stored. Linea carries the primary index, and its numbering restarts at 1
    // with each run.
    return QStringLiteral("Tabla Temporal\r\n"
                          "/C/1/Linea/ftSmallint/0/*\r\n"
                          "/C/2/Nivel/ftString/10/\r\n"
                          "/C/3/Codigo/ftString/30/\r\n"
                          "/C/4/NumeroSecuencia/ftSmallint/0/\r\n"
                          "/C/5/Descripcion/ftString/40/\r\n"
                          "/C/6/Cantidad/ftFloat/0/\r\n"
                          "/C/7/Precio/ftFloat/0/\r\n"
                          "/C/8/Importe/ftFloat/0/\r\n"
                          "/C/9/TiempoPreparacion/ftFloat/0/\r\n"
                          "/C/10/Observacion/ftString/40/\r\n"
                          "/C/11/EsExterior/ftString/2/\r\n"
                          "/C/12/EsDesperdicio/ftString/2/\r\n"
                          "/C/13/CodigoArticulo/ftString/30/\r\n"
                          "/C/14/CodigoRuta/ftString/10/\r\n"
                          "/C/15/NumeroOperacion/ftString/10/\r\n"
                          "/C/16/OpAlternativa/ftString/10/\r\n"
                          "/I/1/<Primary>/Linea");
}

} // namespace

// Builds the form in a fixed order: the work table and its data source first, because
// CrearColumnas binds the grid to them; then the control pointers, which CrearMenu and
// ConectarEventos dereference; and Create() last, once the OnCreate and OnClose handlers are in
// place.
TfPRODVSUP::TfPRODVSUP(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfPRODVSUP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRODVSUP"));
    auto *temporal = new TTablaCamposCalculados(this);
    // A display field of up to 60 characters, titled "Cantidad", whose value comes from
    // TemporalCalcFields. It has to be registered before the table is opened in FormCreate.
    temporal->AgregarCampoCalculado(QStringLiteral("CantidadTiempo"), TFieldType::ftString, 60, QStringLiteral("Cantidad"));
    Temporal = temporal;
    Temporal->setObjectName(QStringLiteral("Temporal"));
    Temporal->Loaded();
    DataSourceTemporal = new TKRMDataSource(this);
    DataSourceTemporal->setObjectName(QStringLiteral("DataSourceTemporal"));
    DataSourceTemporal->SetDataSet(Temporal);
    DataSourceTemporal->Loaded();

    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditDescripcionArticulo = ui->EditDescripcionArticulo;
    EditCantidad = ui->EditCantidad;
    EditActividad = ui->EditActividad;
    CodigoRuta = ui->CodigoRuta;
    ExplosionTodaEstructura = ui->ExplosionTodaEstructura;
    PiezaConjunto = ui->PiezaConjunto;
    TarifaCTS = ui->TarifaCTS;
    TarifaCVS = ui->TarifaCVS;
    PrecioMedio = ui->PrecioMedio;
    UltimoPrecioCompra = ui->UltimoPrecioCompra;
    PrecioStandard = ui->PrecioStandard;
    IncluirDefectuosas = ui->IncluirDefectuosas;
    VerOperaciones = ui->VerOperaciones;
    VerOpAlternativas = ui->VerOpAlternativas;
    DBGrid1 = ui->DBGrid1;
    PanelTiempoPreparacion = ui->PanelTiempoPreparacion;
    PanelTiempoEjecucion = ui->PanelTiempoEjecucion;
    PanelCostoPreparacion = ui->PanelCostoPreparacion;
    PanelCostoEjecucion = ui->PanelCostoEjecucion;
    PanelCostoMaterial = ui->PanelCostoMaterial;
    PanelCostoExterior = ui->PanelCostoExterior;
    PanelCostoTotal = ui->PanelCostoTotal;
    PanelCostoUnitario = ui->PanelCostoUnitario;
    pbAplicar = ui->pbAplicar;
    pbSalir = ui->pbSalir;

    CrearColumnas();
    CrearMenu();
    ConectarEventos();
    OnCreate = [this](QObject *) { FormCreate(); };
    OnClose = [this](QObject *, TCloseAction &a) { FormClose(a); };
    Create();
}

// Drops the work table here as well as in FormClose, which covers a form destroyed without being
// closed. Temporal is a child object of the form, so it still exists while this body runs; Qt
// deletes the children afterwards.
TfPRODVSUP::~TfPRODVSUP()
{
    EliminarTemporal();
    delete ui;
}

// Adds the grid columns from left to right in the order of the array. NumeroSecuencia goes last,
// and the other work table columns, such as CodigoRuta or OpAlternativa, are left out of the grid
// though the rows still carry them.
void TfPRODVSUP::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSourceTemporal);
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"Nivel", "Nivel", 55},
                    {"Codigo", "Código", 130},
                    {"Descripcion", "Descripción", 200},
                    {"CantidadTiempo", "Cantd/Tiempo", 100},
                    {"Precio", "Precio", 70},
                    {"Importe", "Importe", 80},
                    {"Observacion", "Observaciones", 90},
                    {"NumeroSecuencia", "SECU", 40}};
    for (const auto &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        // The captions hold accented letters and so are read as UTF-8; the field names are plain
        // ASCII, for which Latin-1 is enough.
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    DBGrid1->SetReadOnly(true);
}

void TfPRODVSUP::CrearMenu()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SustituirOperacion1 = new TMenuItem(this);
    SustituirOperacion1->setObjectName(QStringLiteral("SustituirOperacion1"));
    SustituirOperacion1->SetCaption(QStringLiteral("&Sustituir la Operación por la Operación Alternativa Actual"));
    SustituirOperacion1->OnClick = [this](QObject *s) { SustituirOperacionClick(s); };
    PopupMenu1->Items()->Add(SustituirOperacion1);
    // The menu state is worked out each time the menu opens, since it depends on the row that is
    // current at that moment.
    PopupMenu1->OnPopup = [this](QObject *) { ActualizarMenu(); };
    DBGrid1->SetPopupMenu(PopupMenu1);
}

// Wires the controls to the methods. Handlers that start a run test Calculando first, because the
// code itself also changes these controls and such a change must not start a run inside another.
void TfPRODVSUP::ConectarEventos()
{
    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    // The options run the simulation again, keeping the alternatives chosen.
    for (QRadioButton *b : {ExplosionTodaEstructura, PiezaConjunto, TarifaCTS, TarifaCVS, PrecioMedio, UltimoPrecioCompra,
                            PrecioStandard})
        QObject::connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            // Choosing another radio button fires toggled twice, once for the button going off and
            // once for the one going on. Reacting only to the checked one gives a single run per
            // choice.
            if (marcado && !Calculando) CalcularSimulacion();
        });
    IncluirDefectuosas->OnClick = [this](QObject *) {
        if (!Calculando) CalcularSimulacion();
    };
    CodigoRuta->OnChange = [this](QObject *) {
        if (!Calculando) CalcularSimulacion();
    };
    CodigoRuta->installEventFilter(this);
    VerOperaciones->OnClick = [this](QObject *) { VerOperacionesClick(); };
    VerOpAlternativas->OnClick = [this](QObject *) { AplicarFiltroVista(); };
    // Remembers the code on entry, so that on exit ValidarDatosSimulacion reads the article again
    // only if the text has changed.
    EditCodigoArticulo->OnEnter = [this](QObject *) { CodigoArticuloAnt = EditCodigoArticulo->text(); };
    EditCodigoArticulo->OnDblClick = [this](QObject *) { EditCodigoArticuloDblClick(); };
    for (TEdit *e : {EditCodigoArticulo, EditCantidad, EditActividad})
        e->OnExit = [this, e](QObject *) {
            // No check is made when the focus has moved to the exit button; otherwise a wrong
            // value would pull the focus back to its box and keep the user from leaving.
            if (!pbSalir->hasFocus()) ValidarDatosSimulacion(e);
        };
    // The calculated text and the row filter are attached before the table is first filled, so
    // they hold for the rows of the first run too.
    Temporal->OnCalcFields = [this](TDataSet *d) { TemporalCalcFields(d); };
    Temporal->SetOnFilterRecord([this](TDataSet *d, bool &Accept) { Accept = FiltroRegistro(d); });
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DibujarCelda(s, r, c, col, st);
    };

    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
}

// Fills the route list just before the combo box handles the event that opens it: a mouse press,
// F4 or Alt+Down. The event is then passed on to the base class, not consumed, so the box still
// drops down as usual.
bool TfPRODVSUP::eventFilter(QObject *Objeto, QEvent *Evento)
{
    // The route list is read when it drops down (mouse or keyboard).
    if (Objeto == CodigoRuta) {
        bool desplegar = Evento->type() == QEvent::MouseButtonPress;
        if (Evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(Evento);
            desplegar = tecla->key() == Qt::Key_F4
                || (tecla->key() == Qt::Key_Down && tecla->modifiers().testFlag(Qt::AltModifier));
        }
        if (desplegar) CodigoRutaDropDown();
    }
    return TForm::eventFilter(Objeto, Evento);
}

namespace {

// A field of the production parameters' current row; null without the module or the row.
const TField *CampoParametroProduccion(const char *Campo)
{
    TKRMTable *parametros = ServiciosProduccion ? ServiciosProduccion->ParametrosProduccion() : nullptr;
    // A closed table has no current row to read, so it counts the same as an absent module.
    if (!parametros || !parametros->Active()) return nullptr;
    return parametros->FindField(QString::fromLatin1(Campo));
}

} // namespace

// Gives 0 when the parameter can't be read, so a caller can't tell a missing parameter from one
// whose value is zero. The text variant below gives an empty string in the same case.
double TfPRODVSUP::ParametroProduccion(const char *Campo)
{
    const TField *f = CampoParametroProduccion(Campo);
    return f ? f->AsFloat() : 0;
}

QString TfPRODVSUP::TextoParametroProduccion(const char *Campo)
{
    const TField *f = CampoParametroProduccion(Campo);
    return f ? f->AsString().trimmed() : QString();
}

// Prepares the first simulation. The production parameters are refreshed before ActividadStandard
// is read from them, and the work table is created before CalcularSimulacion, which returns at
// once while Temporal is not active.
void TfPRODVSUP::FormCreate()
{
    TModuloDatos::RefrescarTabla(ProduccionPara(QStringLiteral("TMDProduccion")).ParametrosProduccion());
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
        fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal());
        fGENEINIC->SetDBGridStyleColor(DBGrid1, QString());
    }
    // The activity box takes whole numbers, so the decimals are cut off, not rounded: 87.9 is
    // shown as 87.
    EditActividad->setText(QString::number(int(ParametroProduccion("ActividadStandard"))));
    // Starts with the lowest article code. CodigoArticuloAnt is still empty, so the run below sees
    // a new article and fills in its description, route and, if the box is empty, the quantity.
    EditCodigoArticulo->setText(almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM ARTICULO ORDER BY Codigo")));
    ListaOpAlternativas.clear();
    CalcularSimulacion();
}

void TfPRODVSUP::FormClose(TCloseAction &Action)
{
    EliminarTemporal();
    Action = TCloseAction::caFree;
}

// Cancels a pending edit, closes the table and deletes it. It may run twice, from FormClose and
// from the destructor. Standard exceptions are swallowed because one that escaped a destructor
// would end the program.
void TfPRODVSUP::EliminarTemporal()
{
    if (!Temporal) return;
    try {
        if (Temporal->State() == TDataSetState::dsEdit || Temporal->State() == TDataSetState::dsInsert) Temporal->Cancel();
        Temporal->Close();
        if (!Temporal->TableName().isEmpty()) Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
}

// Unlike the option controls, which keep the alternatives chosen, this starts again from the main
// operations.
void TfPRODVSUP::pbAplicarClick(QObject *)
{
    ListaOpAlternativas.clear();
    CalcularSimulacion();
}

void TfPRODVSUP::pbSalirClick(QObject *)
{
    Close();
}

void TfPRODVSUP::EditCodigoArticuloDblClick()
{
    const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    // The search result is an array whose first element is the code. Anything else, or an empty
    // code, leaves the box as it was. The new code is loaded by the next validation, because it
    // differs from CodigoArticuloAnt.
    const Variant codigo = elegido.isArray() && elegido.count() > 0 ? elegido[0] : Variant();
    if (!codigo.isNullOrEmpty()) EditCodigoArticulo->setText(ConvertirVariantEnCadena(codigo));
}

// Lists the routes of the article now in the box, even if that code has not been validated yet.
void TfPRODVSUP::CodigoRutaDropDown()
{
    QStringList rutas;
    if (auto q = almacen::Abrir(this, QStringLiteral("SELECT CodigoRuta FROM RUTA WHERE CodigoArticulo = ")
                                          + almacen::Literal(EditCodigoArticulo->text().trimmed())
                                          + QStringLiteral(" ORDER BY CodigoRuta DESC")))
        for (q->First(); !q->Eof(); q->Next()) rutas << q->Fields().first()->AsString();
    const QString actual = CodigoRuta->Text();
    // Replacing the items and putting the text back may fire OnChange, so Calculando is raised
    // meanwhile. The former value is restored, not simply cleared, so a run already in progress
    // stays marked as such.
    const bool antes = Calculando;
    Calculando = true;
    CodigoRuta->SetItems(rutas);
    CodigoRuta->SetText(actual);
    Calculando = antes;
}

// Besides checking, a changed article also loads its description, a default quantity and a default
// route. The checks stop at the first failure, in the order article, quantity, activity.
bool TfPRODVSUP::ValidarDatosSimulacion(QWidget *Control)
{
    const auto devolverFoco = [](QWidget *w) {
        w->setFocus();
        return false;
    };
    if (!Control || Control == EditCodigoArticulo) {
        const QString codigo = EditCodigoArticulo->text().trimmed();
        if (codigo != CodigoArticuloAnt) {
            auto q = almacen::Abrir(this, QStringLiteral("SELECT Codigo, Descripcion, LoteOptimo FROM ARTICULO WHERE Codigo = ")
                                              + almacen::Literal(codigo));
            // CodigoArticuloAnt is not updated on this path, so the unknown code is looked up and
            // refused again at the next check.
            if (!q || q->Eof()) {
                MensajeSegunSilencio(QStringLiteral("¡No existe el artículo!"));
                return devolverFoco(EditCodigoArticulo);
            }
            CodigoArticuloAnt = codigo;
            EditDescripcionArticulo->setText(q->FieldByName(QStringLiteral("Descripcion"))->AsString());
            // A quantity already typed survives a change of article. Only an empty box takes the
            // optimum lot: a LoteOptimo of 250 gives "250", and one of 0 gives "1".
            if (EditCantidad->text().trimmed().isEmpty()) {
                const double lote = q->FieldByName(QStringLiteral("LoteOptimo"))->AsFloat();
                EditCantidad->setText(lote == 0 ? QStringLiteral("1") : FormatFloat(QStringLiteral("0.######"), lote));
            }
            const QString articulo = almacen::Literal(codigo);
            QString ruta;
            // A blank route code is a valid route. If the article has one, the box stays blank and
            // selects it; otherwise the first code is taken, so routes "B" and "A" give "A".
            if (almacen::PrimerValor(QStringLiteral("SELECT COUNT(*) FROM RUTA WHERE CodigoArticulo = ") + articulo
                                     + QStringLiteral(" AND CodigoRuta = ''"))
                    .toInt()
                == 0)
                ruta = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 CodigoRuta FROM RUTA WHERE CodigoArticulo = ") + articulo
                                            + QStringLiteral(" ORDER BY CodigoRuta"));
            const bool antes = Calculando;
            Calculando = true;
            CodigoRuta->SetText(ruta);
            Calculando = antes;
        }
    }
    if ((!Control || Control == EditCantidad) && !ValidarReal(EditCantidad->text().trimmed(), QStringLiteral("Cantidad")))
        return devolverFoco(EditCantidad);
    if ((!Control || Control == EditActividad) && !ValidarEntero(EditActividad->text().trimmed(), QStringLiteral("Actividad")))
        return devolverFoco(EditActividad);
    return true;
}

void TfPRODVSUP::CalcularSimulacion()
{
    // Stops a nested run, and also a run asked for before the work table is open.
    if (Calculando || !Temporal->Active()) return;
    // Validation comes before Calculando is raised and before the table is emptied, so a refused
    // value leaves the previous results on screen.
    if (!ValidarDatosSimulacion()) return;
    Calculando = true;
    CursorEspera reloj;
    Temporal->DisableControls();
    try {
        Unidades = ConvertirTextoEnReal(EditCantidad->text().trimmed(), QString());
        Actividad = ConvertirTextoEnReal(EditActividad->text().trimmed(), QString());
        // The view filter is taken off first, so that emptying and refilling work on all the rows
        // and not just on the visible ones.
        Temporal->SetFiltered(false);
        Temporal->EmptyTable();
        Temporal->Refresh();
        SiguienteLinea = 1;
        Estructura estructura;
        ExplosionarEstructura(estructura);
        CalcularCantidades(estructura);
        // Node 0 is the article itself. If it is the only node there is nothing to break down and
        // no row is written, but the totals are still computed, which clears those of the previous
        // run.
        if (estructura.Nodos.size() > 1)
            for (int n : estructura.Orden) {
                if (estructura.Nodos[n].Operacion) GrabarOperacion(estructura, n);
                else GrabarFilaMaterial(estructura, n);
            }
        CalcularTotales();
        // Reported after the totals, because a cycle doesn't stop the run: the repeated article
        // was kept as a leaf. Only the first one found is named.
        if (!estructura.ArticuloCiclico.isEmpty())
            MensajeSegunSilencio(QStringLiteral("¡La estructura del artículo ") + estructura.ArticuloCiclico
                                 + QStringLiteral(" contiene al propio artículo (estructura cíclica)!"));
    } catch (...) {
        // The view comes back as it was before the error is reported.
        Temporal->SetFiltered(true);
        // Both ways out must undo DisableControls and lower Calculando; otherwise the grid would
        // stay frozen and later runs would return at once.
        Temporal->EnableControls();
        Calculando = false;
        throw;
    }
    Temporal->EnableControls();
    Calculando = false;
}
