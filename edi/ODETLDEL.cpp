// TfODETLDEL: the controls, the presets, the format list and the listing run.
#include "edi/ODETLDEL.h"

#include "edi/ListadoMensajeEDI.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_ODETLDEL.h"

// Runs the form that prints stored EDI messages. The constructor binds controls and handlers and
// calls Create(); FormCreate loads the formats and takes over a waiting preset; pbListarClick
// passes the checks and the row filling to listado_documento::Listar as closures. The opening form
// must set the shared preset before constructing this one, and Listando links the run with the
// close handlers.
TPresetListadoMensajeEDI PresetListadoMensajeEDI;

TfODETLDEL::TfODETLDEL(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfODETLDEL)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETLDEL"));
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeNumeroMensaje = ui->DesdeNumeroMensaje;
    HastaNumeroMensaje = ui->HastaNumeroMensaje;
    SoloAtrasosUrgentes = ui->SoloAtrasosUrgentes;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);
    // Together with the empty lower edit this leaves the range open by default; the bound is text
    // because message numbers are.
    HastaNumeroMensaje->setText(QString(20, u'z'));
    SoloAtrasosUrgentes->setChecked(false);
    VisualizacionPrevia->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *) { FormCreate(); };
    OnActivate = [this](QObject *) { update(); };
    // Closing is refused during a run, since the closures given to Listar hold a pointer to this
    // form.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        // Clearing the character keeps the focused control from also reacting to Enter.
        k = QChar();
        focusNextChild();
    };
    // Called once the handlers are in place, as FormCreate is reached through OnCreate.
    Create();
}

TfODETLDEL::~TfODETLDEL()
{
    delete ui;
}

void TfODETLDEL::FormCreate()
{
    Listando = false;
    setWindowTitle(QStringLiteral("Listado de Documento de Mensaje EDI de Pedido de Cliente"));
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // The text must equal the stored document type exactly; the comparative listing uses a
    // different one, so the two forms offer separate formats.
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + Entrecomillar(QStringLiteral("Mensaje DELINS"));
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    // Either bound is enough to apply the preset, and both edits are then replaced, whatever they
    // held.
    if (!PresetListadoMensajeEDI.DesdeMensaje.isEmpty() || !PresetListadoMensajeEDI.HastaMensaje.isEmpty()) {
        DesdeNumeroMensaje->setText(PresetListadoMensajeEDI.DesdeMensaje);
        HastaNumeroMensaje->setText(PresetListadoMensajeEDI.HastaMensaje);
        // Resetting the whole structure makes the preset serve one opening only; the next one
        // without a preset starts with the full range.
        PresetListadoMensajeEDI = TPresetListadoMensajeEDI();
    }
}

void TfODETLDEL::pbSalirClick(QObject *)
{
    Close();
}

bool TfODETLDEL::ValidacionDatosOK()
{
    // Only the format is handed over for checking: this form has no date range, and the message
    // bounds are left out.
    return listado_documento::ValidarSeleccion(EditFormatoImpreso, {}, {});
}

void TfODETLDEL::MensajeEstado(const QString &Texto)
{
    listado_documento::MensajeEstado(StatusBar1, Texto);
}

void TfODETLDEL::pbListarClick(QObject *)
{
    listado_documento::TListado listado = listadomensaje::Listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional,
                                                                  ScriptTemporal(), ScriptLTemporal());
    listado.Validar = [this] { return ValidacionDatosOK(); };
    // Only the headers are started here; RellenarCabeceras calls RellenarLineas for the messages
    // it walks, so the lines need no step of their own.
    listado.Rellenar = [this](TfGENELIMP &Motor) { RellenarCabeceras(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
