// TfOCLILDOF: the controls, the presets, the checks of the selection and the listing run.
#include "sales/OCLILDOF.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_OCLILDOF.h"

// Prepares and launches the printed listing of customer offers. Another part of the program can
// leave a selection in the global SeleccionListadoOferta before the form is created; FormCreate
// copies its ranges into the edits, and CargarFormatos uses its document type and format code.
// Pressing the list button, or the direct start at creation, leads to pbListarClick, which
// describes the run in a TListado and passes it to listado_documento::Listar, with the validation
// and the filling of the documents as callbacks.
TSeleccionListadoOferta SeleccionListadoOferta;
// Points to the form created last; the constructor sets it.
TfOCLILDOF *fOCLILDOF = nullptr;

namespace {

// Condition covering both kinds of offer format. CargarFormatos uses it when no document type is
// preset, and passes it as the second condition in either case.
QString FormatosDeOfertas()
{
    return QStringLiteral("  WHERE TipoDocumento = ") + almacen::Literal(QStringLiteral("Oferta Cliente"))
           + QStringLiteral("     OR TipoDocumento = ") + almacen::Literal(QStringLiteral("Oferta E-Mail"));
}

} // namespace

// The order matters: the controls are bound first, then the missing tables and the format query
// are made, then the defaults and the handlers are set, and Create() comes last. FormCreate relies
// on all of that, and its presets must overwrite the defaults written here, not the reverse.
TfOCLILDOF::TfOCLILDOF(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfOCLILDOF)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOCLILDOF"));
    fOCLILDOF = this;
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeOferta = ui->DesdeOferta;
    HastaOferta = ui->HastaOferta;
    DesdeCliente = ui->DesdeCliente;
    HastaCliente = ui->HastaCliente;
    DesdeFechaOferta = ui->DesdeFechaOferta;
    HastaFechaOferta = ui->HastaFechaOferta;
    DesdeAgente = ui->DesdeAgente;
    HastaAgente = ui->HastaAgente;
    DesdeResponsableCuenta = ui->DesdeResponsableCuenta;
    HastaResponsableCuenta = ui->HastaResponsableCuenta;
    ListarOfertasValoradas = ui->ListarOfertasValoradas;
    ListarOfertasValoradasDependiendoCliente = ui->ListarOfertasValoradasDependiendoCliente;
    OpcionDetallarComponentesEnOferta = ui->OpcionDetallarComponentesEnOferta;
    OpcionDetallarOperacionesEnOferta = ui->OpcionDetallarOperacionesEnOferta;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    // The form reads the company's tables through its own statements: on a new company they
    // may not exist yet.
    CrearTablasQueFaltan({"IMPRESO", "OFERTA", "LOFERTA", "CLIENTE", "ARTICULO", "AGENTE", "RESPCTA", "FPAGO", "MONEDA",
                          "TRANSPRT", "RUTAAUX", "OPERAUX", "COMPOAUX"});
    // CargarFormatos works on this query and on the lookup box given here, so it has to exist
    // before FormCreate runs.
    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);

    // Wide starting ranges, which the user or a preset narrows. A code above an upper bound, such
    // as agent 10000 against 9999, is outside the range until that bound is raised.
    DesdeOferta->SetText(QStringLiteral("0"));
    HastaOferta->SetText(QStringLiteral("999999999"));
    DesdeCliente->SetText(QStringLiteral("0"));
    HastaCliente->SetText(QStringLiteral("999999999"));
    DesdeAgente->SetText(QStringLiteral("0"));
    HastaAgente->SetText(QStringLiteral("9999"));
    DesdeResponsableCuenta->SetText(QStringLiteral("0"));
    HastaResponsableCuenta->SetText(QStringLiteral("9999"));
    ListarOfertasValoradas->SetChecked(true);
    ListarOfertasValoradasDependiendoCliente->SetChecked(true);
    OpcionDetallarComponentesEnOferta->SetChecked(false);
    OpcionDetallarOperacionesEnOferta->SetChecked(false);
    VisualizacionPrevia->SetChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfOCLILDOF::~TfOCLILDOF()
{
    // Cleared only if it still points to this form: when a second form has been created meanwhile,
    // the pointer belongs to that one and must survive.
    if (fOCLILDOF == this) fOCLILDOF = nullptr;
    delete ui;
}

void TfOCLILDOF::CargarFormatos()
{
    // A preset type narrows the formats to that type and is quoted by Literal before entering the
    // SQL; an empty one gives both offer types. CodigoImpreso is handed on as the format to
    // choose.
    const QString tipo = SeleccionListadoOferta.TipoDocumento;
    listado_documento::CargarFormatosImpreso(
        Impreso, EditFormatoImpreso,
        tipo.isEmpty() ? FormatosDeOfertas() : QStringLiteral("  WHERE TipoDocumento = ") + almacen::Literal(tipo),
        FormatosDeOfertas(), SeleccionListadoOferta.CodigoImpreso);
}

// Runs the numbered steps in an order that must hold, since the last one can start a listing
// straight away: formats, ranges, printer and the Listando flag have to be settled by then. In the
// first step, bottom() is the last pixel row inside the status bar, so 1 is added: a bar at 400
// with height 20 has bottom 419 and ends at 420.
void TfOCLILDOF::FormCreate(QObject *)
{
    // 1.
    resize(width(), StatusBar1->geometry().bottom() + 1 + AlturaExtraVentana);
    // The main form pointer may be null, and then the tables are not opened through it.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // 2, 3.
    CargarFormatos();
    // 4.
    const int anio = YearOf(Date());
    // The default range is the whole current year; a preset selection replaces it below.
    DesdeFechaOferta->SetText(DateToStr(EncodeDate(anio, 1, 1)));
    HastaFechaOferta->SetText(DateToStr(EncodeDate(anio, 12, 31)));
    TSeleccionListadoOferta &s = SeleccionListadoOferta;
    // One non-zero offer bound is enough to mark a preset: 0 to 150 counts, 0 to 0 does not. All
    // ten bounds are then copied, so whoever fills the selection must set them all; a client range
    // left at 0 to 0 would restrict the listing to client 0.
    if (s.DesdeOferta != 0 || s.HastaOferta != 0) {
        DesdeOferta->SetText(QString::number(s.DesdeOferta));
        HastaOferta->SetText(QString::number(s.HastaOferta));
        DesdeFechaOferta->SetText(DateToStr(s.DesdeFechaOferta));
        HastaFechaOferta->SetText(DateToStr(s.HastaFechaOferta));
        DesdeCliente->SetText(QString::number(s.DesdeCliente));
        HastaCliente->SetText(QString::number(s.HastaCliente));
        DesdeAgente->SetText(QString::number(s.DesdeAgente));
        HastaAgente->SetText(QString::number(s.HastaAgente));
        DesdeResponsableCuenta->SetText(QString::number(s.DesdeResponsableCuenta));
        HastaResponsableCuenta->SetText(QString::number(s.HastaResponsableCuenta));
        // s refers to the global itself, so zeroing the two offer bounds marks the preset as used
        // and the next form opens with its defaults. The other values remain but are ignored until
        // an offer bound is set again; the document type and format code still apply.
        s.DesdeOferta = 0;
        s.HastaOferta = 0;
    }
    // 5.
    ImpresoraIncondicional.clear();
    Listando = false;
    // 6.
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TfOCLILDOF::FormActivate(QObject *)
{
    update();
}

// The decision on Action rests on Listando, the same flag that pbListarClick passes to Listar.
void TfOCLILDOF::FormClose(QObject *, TCloseAction &Action)
{
    listado_documento::CerrarListado(Listando, Action);
}

void TfOCLILDOF::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    listado_documento::TeclaAbajoEstandar(Sender, Key, Shift);
}

void TfOCLILDOF::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfOCLILDOF::pbSalirClick(QObject *)
{
    Close();
}

// Reached through the Validar callback of the run, so it checks the values on screen at that time,
// presets included. The eight numeric bounds and the two dates are passed as separate lists, each
// with the caption that identifies it.
bool TfOCLILDOF::ValidacionSeleccionOK()
{
    // A missing format is told, and the other checks still run; the first failing range check
    // ends them.
    return listado_documento::ValidarSeleccion(EditFormatoImpreso,
                                               {{DesdeOferta, "Desde Oferta"},
                                                {HastaOferta, "Hasta Oferta"},
                                                {DesdeCliente, "Desde Cliente"},
                                                {HastaCliente, "Hasta Cliente"},
                                                {DesdeAgente, "Desde Agente"},
                                                {HastaAgente, "Hasta Agente"},
                                                {DesdeResponsableCuenta, "Desde Responsable de Cuenta"},
                                                {HastaResponsableCuenta, "Hasta Responsable de Cuenta"}},
                                               {{DesdeFechaOferta, "Desde Fecha Oferta"}, {HastaFechaOferta, "Hasta Fecha Oferta"}});
}

// Surrounding blanks are removed before the conversion, so " 1234 " reads as 1234.
int TfOCLILDOF::EnteroDe(const TEdit *Edit)
{
    return ConvertirTextoEnEntero(Edit->Text().trimmed());
}

// Serves both the button and the direct start from FormCreate, which is why the sender is not
// used. A new TListado is built for each run, from the options on screen at that moment.
void TfOCLILDOF::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ValidacionSeleccionOK(); };
    listado.ScriptTemporal = ScriptTemporal();
    // Lines are ordered by offer, then line, then LineaMemo, and linked to their document by
    // NumeroOferta. The link column leads the order, so the lines of one offer stay together.
    listado.Lineas(ScriptLTemporal(), QStringLiteral("NumeroOferta;Linea;LineaMemo"), QStringLiteral("NumeroOferta"));
    // The documents are produced inside the run, when Listar calls back with the print engine;
    // nothing is generated while the options are being set.
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarDocumentos(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
