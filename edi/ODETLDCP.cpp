// TfODETLDCP: the controls, the presets, the delivery-date range, the checks and the listing run.
#include "edi/ODETLDCP.h"

#include "edi/ListadoMensajeEDI.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_ODETLDCP.h"

// Runs the form that lists EDI messages against pending orders. The constructor binds the controls
// and handlers and then calls Create(); FormCreate loads the print formats and fills the ranges,
// from the preset if one is waiting. pbListarClick packs the checks and the row filling into one
// TListado and hands it to listado_documento::Listar. Listando is shared by that run and the close
// handlers, and the preset must be filled before the form is constructed.
TPresetListadoComparativoEDI PresetListadoComparativoEDI;

TfODETLDCP::TfODETLDCP(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfODETLDCP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETLDCP"));
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeNumeroMensaje = ui->DesdeNumeroMensaje;
    HastaNumeroMensaje = ui->HastaNumeroMensaje;
    DesdeFechaEntrega = ui->DesdeFechaEntrega;
    HastaFechaEntrega = ui->HastaFechaEntrega;
    IncluirArticulosSinMensaje = ui->IncluirArticulosSinMensaje;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);
    // Message numbers are text, so the open upper bound is a run of twenty z rather than a large
    // number; a preset replaces it in FormCreate.
    HastaNumeroMensaje->setText(QString(20, u'z'));
    IncluirArticulosSinMensaje->setChecked(false);
    VisualizacionPrevia->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *) { FormCreate(); };
    OnActivate = [this](QObject *) { update(); };
    // The form refuses to close while a listing runs, because the run's closures work on its
    // controls.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        // Enter moves the focus only when IntroComoTabulador is set. Clearing the key consumes it,
        // so the focused control does not handle it as well.
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    // Stays last: OnCreate has to be assigned by now for FormCreate to run.
    Create();
}

TfODETLDCP::~TfODETLDCP()
{
    delete ui;
}

void TfODETLDCP::FormCreate()
{
    Listando = false;
    setWindowTitle(QStringLiteral("Listado Comparativo de Mensajes EDI con Pedidos de Cliente"));
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + Entrecomillar(QStringLiteral("Mensaje DELINS C"));
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    // The delivery range runs from a week before the day to the end of the third month after it.
    TDateTime dia = Date();
    // One nonempty bound is enough to take the preset, and then both edits are overwritten. The
    // bounds are cleared afterwards so that the next opening starts with the full range.
    if (!PresetListadoComparativoEDI.DesdeMensaje.isEmpty() || !PresetListadoComparativoEDI.HastaMensaje.isEmpty()) {
        DesdeNumeroMensaje->setText(PresetListadoComparativoEDI.DesdeMensaje);
        HastaNumeroMensaje->setText(PresetListadoComparativoEDI.HastaMensaje);
        dia = PresetListadoComparativoEDI.FechaMensaje;
        PresetListadoComparativoEDI.DesdeMensaje.clear();
        PresetListadoComparativoEDI.HastaMensaje.clear();
    }
    DesdeFechaEntrega->setText(DateToStr(IncDay(dia, -7)));
    // With dia on 10 May 2024 the edits read 3 May 2024 and 31 August 2024.
    HastaFechaEntrega->setText(DateToStr(ObtenerFinDeMes(SumarMeses(3, dia))));
    // A direct run reads the edits as they stand, so the format and both ranges must be filled
    // before this call.
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TfODETLDCP::pbSalirClick(QObject *)
{
    Close();
}

bool TfODETLDCP::ValidacionDatosOK()
{
    // The two dates are named here because RellenarLineas later parses them with StrToDate, which
    // raises on text that is no date. The message bounds are not in the list.
    return listado_documento::ValidarSeleccion(EditFormatoImpreso, {},
                                               {{DesdeFechaEntrega, "Desde Fecha Entrega"}, {HastaFechaEntrega, "Hasta Fecha Entrega"}});
}

void TfODETLDCP::MensajeEstado(const QString &Texto)
{
    listado_documento::MensajeEstado(StatusBar1, Texto);
}

void TfODETLDCP::pbListarClick(QObject *)
{
    listado_documento::TListado listado = listadomensaje::Listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional,
                                                                  ScriptTemporal(), ScriptLTemporal());
    listado.Validar = [this] { return ValidacionDatosOK(); };
    listado.Rellenar = [this](TfGENELIMP &Motor) {
        RellenarCabeceras(Motor);
        // RellenarLineas leaves the last article in the status bar; this puts back the plain text
        // once the rows are done.
        MensajeEstado(QStringLiteral("Creando informe... "));
    };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
