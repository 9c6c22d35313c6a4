// TfODETLETI: the controls, the presets, the symbol pictures, the checks and the listing run.
#include "edi/ODETLETI.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_ODETLETI.h"

// Runs the listing form of a range of Odette labels. The constructor binds the controls and
// handlers and ends with Create(); FormCreate then loads the formats, takes over any preset and
// prepares the symbol pictures. pbListarClick describes the run to the shared listing code, which
// gets ValidacionDatosOK as its check and RellenarEtiquetas as its source of rows. The flag
// Listando ties the two halves together: while it is set, the form refuses to close. An opener
// must fill this global preset before it creates the form.
TPresetListadoEtiquetasOdette PresetListadoEtiquetasOdette;

// Q_INIT_RESOURCE has to be called from a function outside any namespace, hence this file-level
// wrapper.
static void IniciarSimbolosOdette()
{
    Q_INIT_RESOURCE(SimbolosOdette);
}

// The text is the lock's identity: runs exclude one another only while they ask for this same
// name.
QString BloqueoEtiquetasOdette()
{
    return QStringLiteral("Etiquetas Odette");
}

TfODETLETI::TfODETLETI(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfODETLETI)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETLETI"));
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeCodigo = ui->DesdeCodigo;
    HastaCodigo = ui->HastaCodigo;
    FechaEnvio = ui->FechaEnvio;
    NumeroEtiquetas = ui->NumeroEtiquetas;
    NumeroCopias = ui->NumeroCopias;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);
    // Twenty "z" fill the width of CodigoEtiqueta in the temporal, so with an empty first code the
    // default range takes in ordinary codes.
    HastaCodigo->setText(QString(20, u'z'));
    // A keyword rather than a date: ValidacionDatosOK lets it through unchecked, and the rows then
    // carry each record's own date.
    FechaEnvio->SetItems({QStringLiteral("Fecha Etiqueta")});
    FechaEnvio->lineEdit()->setMaxLength(20);
    NumeroEtiquetas->setText(QStringLiteral("1"));
    NumeroCopias->setText(QStringLiteral("1"));
    VisualizacionPrevia->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *) { FormCreate(); };
    OnActivate = [this](QObject *) { update(); };
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    // Enter moves to the next control; the key is blanked first so that the focused control does
    // not receive it as well.
    OnKeyPress = [this](QObject *, QChar &k) {
        if (k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    // Comes last, because the handlers assigned above must be in place when creation fires them.
    Create();
}

TfODETLETI::~TfODETLETI()
{
    delete ui;
}

void TfODETLETI::FormCreate()
{
    Listando = false;
    setWindowTitle(QStringLiteral("Listado de Etiquetas ODETTE"));
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + Entrecomillar(QStringLiteral("Etiqueta ODETTE"));
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    FechaEnvio->SetText(DateToStr(Date()));
    if (!PresetListadoEtiquetasOdette.DesdeCodigo.isEmpty() || !PresetListadoEtiquetasOdette.HastaCodigo.isEmpty()) {
        DesdeCodigo->setText(PresetListadoEtiquetasOdette.DesdeCodigo);
        HastaCodigo->setText(PresetListadoEtiquetasOdette.HastaCodigo);
        FechaEnvio->SetText(PresetListadoEtiquetasOdette.FechaEnvio);
        // Emptying the tested codes makes the preset serve one form only; the next one opened
        // without a preset keeps its defaults.
        PresetListadoEtiquetasOdette.DesdeCodigo.clear();
        PresetListadoEtiquetasOdette.HastaCodigo.clear();
    }
    // Must precede the two loads: a ":/odette/" path that is not registered yields a null image.
    IniciarSimbolosOdette();
    BMPSimboloVSP = QImage(QStringLiteral(":/odette/VSP"));
    BMPSimboloAQP = QImage(QStringLiteral(":/odette/AQP"));
    // Last step, since it may start the listing at once and that needs the formats, the range and
    // the pictures ready.
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TfODETLETI::pbSalirClick(QObject *)
{
    Close();
}

bool TfODETLETI::ValidacionDatosOK()
{
    const bool formato = listado_documento::FormatoImpresoDefinido(EditFormatoImpreso);
    if (FechaEnvio->Text() != QLatin1String("Fecha Etiqueta") && !ValidarFecha(FechaEnvio->Text(), QStringLiteral("Fecha Envio")))
        return false;
    // Both numbers are checked before the results are combined, so a wrong number of copies does
    // not skip the check of the labels. A wrong date has already ended the validation.
    const bool copias = ValidarEntero(NumeroCopias->text(), QStringLiteral("Número Copias"));
    const bool etiquetas = ValidarEntero(NumeroEtiquetas->text(), QStringLiteral("Número Etiquetas"));
    return formato && copias && etiquetas;
}

void TfODETLETI::MensajeEstado(const QString &Texto)
{
    listado_documento::MensajeEstado(StatusBar1, Texto);
}

void TfODETLETI::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ValidacionDatosOK(); };
    listado.ScriptTemporal = ScriptTemporal();
    // The first list is the key of the lines table, the second the part of it shared with the
    // label row.
    listado.Lineas(ScriptLTemporal(), QStringLiteral("CodigoEtiqueta;NumeroSerie;Linea"), QStringLiteral("CodigoEtiqueta;NumeroSerie"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { RellenarEtiquetas(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

