// TfCCOMLETI: the controls, the presets, the stored list of ranges, the checks of the
// selection and the listing run.
#include "purchasing/CCOMLETI.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/ColorLegible.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_CCOMLETI.h"

#include <QPalette>

// Prepares the label listing's selection and hands it to the print engine. The constructor binds
// the controls, sets default limits and wires the events, and FormCreate then loads formats,
// tariffs, the stored list and a caller's presets, in that order. pbListarClick bundles the check,
// the Temporal script and the row filler into one TListado that Listar works through. Six of the
// globals carry presets into a new form and are emptied once used. EtiquetasListaRangos lives on
// beside the form, and while it is not blank the row filler reads it instead of the limit boxes.
QString EtiquetasDesdeRegistro;
QString EtiquetasHastaRegistro;
QString EtiquetasDesdeLinea;
QString EtiquetasHastaLinea;
QString EtiquetasDesdeArticulo;
QString EtiquetasHastaArticulo;
QString EtiquetasListaRangos;

namespace {

// One key with two uses: it limits IMPRESO to the label formats and names the stored list of
// ranges. Changing it cuts the form off from formats and lists saved under the old text.
const QString kSeleccionEtiquetas = QStringLiteral("Etiqueta Recepcion");

} // namespace

TfCCOMLETI::TfCCOMLETI(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCCOMLETI)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeRegistro = ui->DesdeRegistro;
    HastaRegistro = ui->HastaRegistro;
    DesdeLinea = ui->DesdeLinea;
    HastaLinea = ui->HastaLinea;
    DesdeArticulo = ui->DesdeArticulo;
    HastaArticulo = ui->HastaArticulo;
    NumeroCopias = ui->NumeroCopias;
    NumeroTarifa = ui->NumeroTarifa;
    ClasificadoPorArticulo = ui->ClasificadoPorArticulo;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    pbSeleccionar_PorRangos = ui->pbSeleccionar_PorRangos;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = new TKRMTable(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    Impreso->SetTableName(QStringLiteral("IMPRESO"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    // The widest selection by default; 999999999 still fits a 32-bit int, which the row filler
    // needs when it converts the limit.
    DesdeRegistro->SetText(QStringLiteral("0"));
    HastaRegistro->SetText(QStringLiteral("999999999"));
    DesdeLinea->SetText(QStringLiteral("0"));
    HastaLinea->SetText(QStringLiteral("9999"));
    // Articles are compared by character code, and z (122) lies above the digits and the
    // unaccented letters, so A100 falls below this limit. Thirty characters is the width of
    // CodigoArticulo in Temporal.
    HastaArticulo->SetText(QString(30, u'z'));
    // The box stays editable because a count such as 25 must be typed; DatosListadoOK therefore
    // checks its text. The tariff box below only offers its list.
    NumeroCopias->SetStyle(TComboBoxStyle::csDropDown);
    NumeroCopias->SetItems({QStringLiteral("1"), CopiasPorCantidad(), CopiasPorCantidadUnitaria()});
    NumeroCopias->SetText(QStringLiteral("1"));
    NumeroTarifa->SetStyle(TComboBoxStyle::csDropDownList);
    VisualizacionPrevia->SetChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    pbSeleccionar_PorRangos->OnClick = [this](QObject *s) { pbSeleccionar_PorRangosClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    // Create comes last, so that whatever it sets off finds the controls, the default limits and
    // the handlers in place.
    Create();
}

TfCCOMLETI::~TfCCOMLETI()
{
    delete ui;
}

// The list of the box, DatosListadoOK and CopiasLinea all take the word from here, because they
// compare the whole text exactly.
QString TfCCOMLETI::CopiasPorCantidad()
{
    return QStringLiteral("Por Cantidad");
}

QString TfCCOMLETI::CopiasPorCantidadUnitaria()
{
    return QStringLiteral("Por Cantidad Unitaria");
}

void TfCCOMLETI::FormCreate(QObject *)
{
    // 1.
    resize(width(), StatusBar1->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // A failure while opening the formats does not stop the form from opening; it leaves no format
    // chosen, and DatosListadoOK then refuses to list.
    try {
        if (!Impreso->Active() && fGENEINIC) fGENEINIC->AperturaTablaOK(Impreso);
        if (Impreso->Active()) {
            // The label formats: the range of their type in the type's index.
            Impreso->Close();
            // Range values are matched against the fields of the current index, so the index has
            // to be set before SetRange.
            Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
            Impreso->Open();
            Impreso->SetRange({TVarRec(kSeleccionEtiquetas)}, {TVarRec(kSeleccionEtiquetas)});
            Impreso->First();
            EditFormatoImpreso->SetKeyValue(Impreso->Eof() ? QVariant()
                                                           : QVariant(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString()));
        }
    } catch (const std::exception &) {
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    // 2. The sale tariffs, the first one chosen.
    QStringList tarifas;
    const QString lista = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT DISTINCT NumeroTarifa FROM TARIFA ORDER BY 1"),
                                                            QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // The query answers with one text, a tariff per line; an answer starting with Error counts as
    // no tariffs.
    if (!lista.startsWith(QLatin1String("Error")))
        for (const QString &t : lista.split(kCRLF))
            if (!t.trimmed().isEmpty()) tarifas << t.trimmed();
    NumeroTarifa->SetItems(tarifas);
    // With no tariffs the index is -1, and the row filler then writes a sale price of 0.
    NumeroTarifa->SetItemIndex(tarifas.isEmpty() ? -1 : 0);
    // 3. The stored list of ranges.
    EtiquetasListaRangos = ModuloDatos ? ModuloDatos->GestionSeleccionRangos(kSeleccionEtiquetas, QStringLiteral("Leer"), QString()) : QString();
    // With a stored list the labels start out ordered by article: the row filler puts the article
    // into Prefijo, the first field of Temporal's primary index.
    ClasificadoPorArticulo->SetChecked(!EtiquetasListaRangos.isEmpty());
    ColorearSeleccionRangos();
    // 4. The presets.
    if (!EtiquetasDesdeRegistro.isEmpty() || !EtiquetasHastaRegistro.isEmpty()) {
        // One receipt preset is enough to copy all six, empty ones included, so a caller has to
        // fill them all: an empty EtiquetasHastaLinea replaces the default 9999.
        DesdeRegistro->SetText(EtiquetasDesdeRegistro);
        HastaRegistro->SetText(EtiquetasHastaRegistro);
        DesdeLinea->SetText(EtiquetasDesdeLinea);
        HastaLinea->SetText(EtiquetasHastaLinea);
        DesdeArticulo->SetText(EtiquetasDesdeArticulo);
        HastaArticulo->SetText(EtiquetasHastaArticulo);
        // Emptied after use, so that the next form opened without presets starts from its own
        // defaults.
        for (QString *p : {&EtiquetasDesdeRegistro, &EtiquetasHastaRegistro, &EtiquetasDesdeLinea, &EtiquetasHastaLinea,
                           &EtiquetasDesdeArticulo, &EtiquetasHastaArticulo})
            p->clear();
    }
    Listando = false;
}

void TfCCOMLETI::FormActivate(QObject *)
{
    update();
}

void TfCCOMLETI::FormClose(QObject *, TCloseAction &Action)
{
    // The row filler processes events between lines, so a close request can arrive in the middle
    // of a run. It is refused then, because the run still uses this form and its controls;
    // otherwise closing frees the form.
    Action = Listando ? TCloseAction::caNone : TCloseAction::caFree;
}

void TfCCOMLETI::pbSalirClick(QObject *)
{
    Close();
}

QString TfCCOMLETI::ParametrosSeleccionRangos()
{
    // The order of the fields is a contract with GenerarEtiquetas, which reads items 0 to 5 as
    // limits and item 6 as the copies. NumeroCampos must agree with the number of definitions.
    return QStringLiteral("Titulo=Seleccion de Rangos de Etiquetas de Recepción") + kCRLF + QStringLiteral("NumeroCampos=7") + kCRLF
           + QStringLiteral("Formato=0,0,540,0") + kCRLF
           + QStringLiteral("DefinicionCampos=DesdeRegistro,ftInteger,0;HastaRegistro,ftInteger,0;DesdeLinea,ftInteger,0;"
                            "HastaLinea,ftInteger,0;DesdeArticulo,ftString,30;HastaArticulo,ftString,30;NumeroCopias,ftInteger,0;")
           + kCRLF;
}

void TfCCOMLETI::pbSeleccionar_PorRangosClick(QObject *)
{
    if (!ModuloDatos) return;
    // The edited list replaces the one in memory and takes effect at the next run;
    // ClasificadoPorArticulo keeps the state it had.
    EtiquetasListaRangos = ModuloDatos->MantenimientoSeleccionRangos(kSeleccionEtiquetas, ParametrosSeleccionRangos(), QString());
    ColorearSeleccionRangos();
}

void TfCCOMLETI::ColorearSeleccionRangos()
{
    QColor color;
    if (!EtiquetasListaRangos.isEmpty()) {
        color = ColorLegible(clRed);
    } else {
        int normal = clWindowText;
        try {
            if (fGENEINIC) normal = fGENEINIC->GetStyleSystemColor(clWindowText);
        } catch (const std::exception &) {
            // without looks the system's text colour stays
        }
        color = QColorDeColor(normal);
    }
    // Starting from the button's own palette keeps its other colours; only the two text roles
    // change.
    QPalette paleta = pbSeleccionar_PorRangos->palette();
    paleta.setColor(QPalette::ButtonText, color);
    paleta.setColor(QPalette::WindowText, color);
    pbSeleccionar_PorRangos->setPalette(paleta);
}

// The boxes are checked even when a stored list will replace the limits, since the copies box
// still serves ranges without a whole number of their own. The order of two limits is not checked:
// receipts 20 to 10 pass and select no line.
bool TfCCOMLETI::DatosListadoOK()
{
    // 1.
    if (EditFormatoImpreso->KeyValue().toString().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        return false;
    }
    // 2. The first failing limit ends the checks.
    const struct
    {
        const TEdit *edit;
        const char *nombre;
    } enteros[] = {{DesdeRegistro, "Desde Registro"},
                   {HastaRegistro, "Hasta Registro"},
                   {DesdeLinea, "Desde Línea"},
                   {HastaLinea, "Hasta Línea"}};
    // The names are UTF-8 because of the accent in Línea, hence fromUtf8.
    for (const auto &e : enteros)
        if (!ValidarEntero(e.edit->Text(), QString::fromUtf8(e.nombre))) return false;
    // 3.
    const QString copias = NumeroCopias->Text();
    // The two words pass as they are; any other text has to be a whole number.
    if (copias != CopiasPorCantidad() && copias != CopiasPorCantidadUnitaria()
        && !ValidarEntero(copias, QStringLiteral("Numero Copias")))
        return false;
    return true;
}

void TfCCOMLETI::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return DatosListadoOK(); };
    listado.SinDialogos = false;
    // GenerarEtiquetas writes to Temporal by field name, so this script and the row filler must
    // change together.
    listado.ScriptTemporal = ScriptTemporal();
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarEtiquetas(Motor); };
    // Listando goes along as the run's flag, the same one FormClose consults.
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

