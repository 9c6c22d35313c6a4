// TfCCOMLFAC: the controls, the presets, the checks of the selection and the listing run.
#include "purchasing/CCOMLFAC.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_CCOMLFAC.h"

// Builds the selection form, gives it its starting values and hands the listing run its checks,
// table layouts and row filler. The constructor creates the print-format lookup and sets the
// handlers; FormCreate then narrows the formats, proposes the current year and lets a preset left
// in these globals overwrite that proposal. pbListarClick passes DatosListadoOK and
// GenerarFacturas on as callbacks, so the rows can rely on texts the check has accepted. Listando
// is shared with the run and decides whether the window may close.
QString FacturaDesdeListado;
QString FacturaHastaListado;
int ProveedorDesdeListado = 0;
int ProveedorHastaListado = 0;
TDateTime FechaDesdeListado = 0;
TDateTime FechaHastaListado = 0;

TfCCOMLFAC::TfCCOMLFAC(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCCOMLFAC)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeFactura = ui->DesdeFactura;
    HastaFactura = ui->HastaFactura;
    DesdeProveedor = ui->DesdeProveedor;
    HastaProveedor = ui->HastaProveedor;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    VisualizacionPrevia = ui->VisualizacionPrevia;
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

    // Upper bound by character codes: digits, capitals and the usual separators sort before a
    // lower-case z, so a number such as A-2031 falls inside it.
    HastaFactura->SetText(QStringLiteral("zzzzzzzzzz"));
    DesdeProveedor->SetText(QStringLiteral("0"));
    HastaProveedor->SetText(QStringLiteral("999999999"));
    VisualizacionPrevia->SetChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    // While Listando is set the close is refused: GenerarFacturas processes window events between
    // invoices, and freeing the form there would destroy the object whose method is still running.
    OnClose = [this](QObject *, TCloseAction &a) { a = Listando ? TCloseAction::caNone : TCloseAction::caFree; };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    Create();
}

TfCCOMLFAC::~TfCCOMLFAC()
{
    delete ui;
}

void TfCCOMLFAC::FormCreate(QObject *)
{
    // bottom() is the last pixel row inside the bar, hence the + 1: a bar at 200 that is 20 high
    // ends at 219 and needs 220, plus the extra height.
    resize(width(), StatusBar1->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    try {
        if (!Impreso->Active() && fGENEINIC) fGENEINIC->AperturaTablaOK(Impreso);
        if (Impreso->Active()) {
            // SetRange works on the fields of the current index, so the table is reopened under
            // Clave2 before the range on the kind of document is set.
            Impreso->Close();
            Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
            Impreso->Open();
            const QString tipo = QStringLiteral("Factura Proveedor");
            Impreso->SetRange({TVarRec(tipo)}, {TVarRec(tipo)});
            Impreso->First();
            // Eof right after First means that no format of this kind exists; the combo is then
            // left without a value.
            EditFormatoImpreso->SetKeyValue(Impreso->Eof() ? QVariant()
                                                           : QVariant(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString()));
        }
    } catch (const std::exception &) {
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    const QString anio = FormatDateTime(QStringLiteral("yy"), Date());
    DesdeFecha->SetText(QStringLiteral("1/1/") + anio);
    HastaFecha->SetText(QStringLiteral("31/12/") + anio);
    // One filled invoice number is enough to take the preset, and all six globals are copied then,
    // so a caller has to set them all.
    if (!FacturaDesdeListado.isEmpty() || !FacturaHastaListado.isEmpty()) {
        DesdeFactura->SetText(FacturaDesdeListado);
        HastaFactura->SetText(FacturaHastaListado);
        DesdeProveedor->SetText(QString::number(ProveedorDesdeListado));
        HastaProveedor->SetText(QString::number(ProveedorHastaListado));
        DesdeFecha->SetText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), FechaDesdeListado));
        HastaFecha->SetText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), FechaHastaListado));
        // Emptied so that the next form opened starts from the defaults; the other four globals
        // are not read while both numbers are empty.
        FacturaDesdeListado.clear();
        FacturaHastaListado.clear();
    }
    Listando = false;
}

void TfCCOMLFAC::pbSalirClick(QObject *)
{
    Close();
}

bool TfCCOMLFAC::DatosListadoOK()
{
    // The chain stops at the first text refused, so one run gives the warning of one field. The
    // invoice numbers need no check because they are never converted.
    return ValidarEntero(DesdeProveedor->Text(), QStringLiteral("Desde Proveedor"))
           && ValidarEntero(HastaProveedor->Text(), QStringLiteral("Hasta Proveedor"))
           && ValidarFecha(DesdeFecha->Text(), QStringLiteral("Desde Fecha"))
           && ValidarFecha(HastaFecha->Text(), QStringLiteral("Hasta Fecha"));
}

void TfCCOMLFAC::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return DatosListadoOK(); };
    listado.SinDialogos = false;
    listado.ScriptTemporal = ScriptTemporal();
    listado.Lineas(ScriptLTemporal(), QStringLiteral("CodigoProveedor;NumeroFactura;Linea;LineaMemo"),
                   QStringLiteral("CodigoProveedor;NumeroFactura"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarFacturas(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
