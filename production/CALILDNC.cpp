// TfCALILDNC: the controls, the presets, the format list, the checks of the options, the
// selection of reports and the listing run.
#include "production/CALILDNC.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_CALILDNC.h"

// Sets up the options form and turns its ranges into a list of report numbers. The constructor
// binds the controls and handlers, and FormCreate then fills in the format list and the default or
// preset ranges. pbListarClick hands the shared listing routine two callbacks, one that checks the
// ranges and one that fills Temporal through GenerarTemporal, which takes its numbers from
// InformesSeleccionados. Listando is the shared flag that blocks closing during a run. The globals
// below carry a caller's presets into the next FormCreate, so they must be set before the form is
// constructed.
int DesdeNumeroInformeInicial = 0;
int HastaNumeroInformeInicial = 0;
TDateTime DesdeFechaInicial = 0;
TDateTime HastaFechaInicial = 0;

QString TfCALILDNC::TituloPrograma()
{
    return QStringLiteral("Listado de Informes de No Conformidad");
}

TfCALILDNC::TfCALILDNC(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCALILDNC)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeNumeroInforme = ui->DesdeNumeroInforme;
    HastaNumeroInforme = ui->HastaNumeroInforme;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);
    // The number range starts wide open, so without a preset only the dates narrow the listing.
    DesdeNumeroInforme->setText(QStringLiteral("0"));
    HastaNumeroInforme->setText(QStringLiteral("999999999"));
    VisualizacionPrevia->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    // GenerarTemporal processes events between reports, so a click on pbSalir can arrive in the
    // middle of a run; refusing to close while Listando is true keeps the form alive until the run
    // ends.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        // Clearing the key consumes the Enter, which then only moves the focus to the next
        // control.
        k = QChar();
        focusNextChild();
    };
    // Create() stays last: FormCreate, hooked to OnCreate above, uses the control pointers and the
    // format query assigned earlier.
    Create();
}

TfCALILDNC::~TfCALILDNC()
{
    delete ui;
}

void TfCALILDNC::FormCreate(QObject *)
{
    Listando = false;
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    CrearTablasQueFaltan({"IMPRESO", "NOCONFM"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + almacen::Literal(QStringLiteral("No Conformidad"));
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    // The default is the whole current year: a short year of 25 gives 1/1/25 to 31/12/25.
    const QString anio = QString::number(ObtenerAnioCorto(Date()));
    DesdeFecha->setText(QStringLiteral("1/1/") + anio);
    HastaFecha->setText(QStringLiteral("31/12/") + anio);
    // One number other than 0 is enough to take all four presets, so a caller sets the dates along
    // with the numbers. Presets of 57 and 57 list report 57 if its date lies in the preset dates.
    // Zeroing both numbers afterwards makes the next opening fall back to the current year,
    // whatever the dates still hold.
    if (DesdeNumeroInformeInicial != 0 || HastaNumeroInformeInicial != 0) {
        DesdeNumeroInforme->setText(QString::number(DesdeNumeroInformeInicial));
        HastaNumeroInforme->setText(QString::number(HastaNumeroInformeInicial));
        DesdeFecha->setText(DateToStr(DesdeFechaInicial));
        HastaFecha->setText(DateToStr(HastaFechaInicial));
        DesdeNumeroInformeInicial = 0;
        HastaNumeroInformeInicial = 0;
    }
}

void TfCALILDNC::pbSalirClick(QObject *)
{
    Close();
}

bool TfCALILDNC::ValidacionOpcionesOK()
{
    return listado_documento::ValidarSeleccion(
        EditFormatoImpreso, {{DesdeNumeroInforme, "Desde Número Informe"}, {HastaNumeroInforme, "Hasta Número Informe"}},
        {{DesdeFecha, "Desde Fecha"}, {HastaFecha, "Hasta Fecha"}});
}

QList<int> TfCALILDNC::InformesSeleccionados() const
{
    // The numbers reach SQL as the whole numbers they were checked to be; the dates are
    // compared here, as dates without their time of day.
    const TDateTime desde = StrToDateDef(DesdeFecha->text().trimmed(), 0);
    // Text that is no date becomes 0, which as an upper limit would drop practically every report,
    // so ValidacionOpcionesOK has to pass first.
    const TDateTime hasta = StrToDateDef(HastaFecha->text().trimmed(), 0);
    QList<int> informes;
    auto q = produccion::Consulta(QStringLiteral("SELECT NumeroInforme, Fecha FROM NOCONFM WHERE NumeroInforme >= ")
                                      + QString::number(DesdeNumeroInforme->text().trimmed().toLongLong())
                                      + QStringLiteral(" AND NumeroInforme <= ")
                                      + QString::number(HastaNumeroInforme->text().trimmed().toLongLong())
                                      + QStringLiteral(" ORDER BY NumeroInforme"),
                                  QStringLiteral("Open,Silencio"));
    // A query that could not be opened gives an empty list, the same as ranges without reports.
    for (; q && !q->Eof(); q->Next()) {
        const TDateTime fecha = ObtenerSoloFecha(q->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
        // Both limits are inclusive. With the time removed, a report of 31/12 at 18:30 still
        // passes an upper limit of 31/12.
        if (fecha < desde || fecha > hasta) continue;
        informes << q->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger();
    }
    return informes;
}

void TfCALILDNC::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ValidacionOpcionesOK(); };
    listado.ScriptTemporal = ScriptTemporal();
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarTemporal(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
