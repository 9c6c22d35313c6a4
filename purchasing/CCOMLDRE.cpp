// TfCCOMLDRE: the controls, the presets, the checks of the selection and the listing run.
#include "purchasing/CCOMLDRE.h"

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

#include "ui_CCOMLDRE.h"

int DocumentoDesdeRegistro = 0;
int DocumentoHastaRegistro = 0;
TDateTime DocumentoDesdeFecha = 0;
TDateTime DocumentoHastaFecha = 0;
int DocumentoDesdeProveedor = 0;
int DocumentoHastaProveedor = 0;
bool ImpresionDirectaDocumento = false;

namespace {

const QString kCopiasPorProveedor = QStringLiteral("Por Proveedor");

} // namespace

TfCCOMLDRE::TfCCOMLDRE(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCCOMLDRE)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeNumeroRegistro = ui->DesdeNumeroRegistro;
    HastaNumeroRegistro = ui->HastaNumeroRegistro;
    DesdeProveedor = ui->DesdeProveedor;
    HastaProveedor = ui->HastaProveedor;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    NumeroCopias = ui->NumeroCopias;
    ListarRegistrosEntradaValorados = ui->ListarRegistrosEntradaValorados;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Entrada = new TKRMTable(this);
    Entrada->setObjectName(QStringLiteral("Entrada"));
    Entrada->SetTableName(QStringLiteral("ENTRADA"));
    Impreso = new TKRMTable(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    Impreso->SetTableName(QStringLiteral("IMPRESO"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    DesdeNumeroRegistro->SetText(QStringLiteral("0"));
    HastaNumeroRegistro->SetText(QStringLiteral("999999999"));
    DesdeProveedor->SetText(QStringLiteral("0"));
    HastaProveedor->SetText(QStringLiteral("999999999"));
    NumeroCopias->SetStyle(TComboBoxStyle::csDropDown);
    NumeroCopias->SetItems({kCopiasPorProveedor});
    NumeroCopias->SetText(kCopiasPorProveedor);
    ListarRegistrosEntradaValorados->SetChecked(true);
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

TfCCOMLDRE::~TfCCOMLDRE()
{
    delete ui;
}

void TfCCOMLDRE::FormCreate(QObject *)
{
    // 1.
    Listando = false;
    resize(width(), StatusBar1->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // 2. The formats of goods receipts: the range of their type in the type's index.
    try {
        if (!Impreso->Active() && fGENEINIC) fGENEINIC->AperturaTablaOK(Impreso);
        if (Impreso->Active()) {
            Impreso->Close();
            Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
            Impreso->Open();
            const QString tipo = QStringLiteral("Registro Entrada");
            Impreso->SetRange({TVarRec(tipo)}, {TVarRec(tipo)});
            Impreso->First();
            EditFormatoImpreso->SetKeyValue(Impreso->Eof() ? QVariant()
                                                           : QVariant(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString()));
        }
    } catch (const std::exception &) {
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    // 3.
    const QString anio = FormatDateTime(QStringLiteral("yy"), Date());
    DesdeFecha->SetText(QStringLiteral("1/1/") + anio);
    HastaFecha->SetText(QStringLiteral("31/12/") + anio);
    // 4.
    if (DocumentoDesdeRegistro != 0 || DocumentoHastaRegistro != 0) {
        DesdeNumeroRegistro->SetText(QString::number(DocumentoDesdeRegistro));
        HastaNumeroRegistro->SetText(QString::number(DocumentoHastaRegistro));
        DesdeFecha->SetText(DateToStr(DocumentoDesdeFecha));
        HastaFecha->SetText(DateToStr(DocumentoHastaFecha));
        DesdeProveedor->SetText(QString::number(DocumentoDesdeProveedor));
        HastaProveedor->SetText(QString::number(DocumentoHastaProveedor));
        DocumentoDesdeRegistro = 0;
        DocumentoHastaRegistro = 0;
    }
    // 5.
    ImpresoraIncondicional.clear();
    // 6.
    if (ImpresionDirectaDocumento) {
        VisualizacionPrevia->SetChecked(false);
        pbListarClick(this);
        Close();
    }
}

void TfCCOMLDRE::FormActivate(QObject *)
{
    update();
}

void TfCCOMLDRE::FormClose(QObject *, TCloseAction &Action)
{
    if (Listando) {
        Action = TCloseAction::caNone;
        return;
    }
    Action = TCloseAction::caFree;
    ImpresionDirectaDocumento = false;
}

void TfCCOMLDRE::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfCCOMLDRE::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfCCOMLDRE::pbSalirClick(QObject *)
{
    Close();
}

int TfCCOMLDRE::EnteroDe(const TEdit *Edit)
{
    return ConvertirTextoEnEntero(Edit->Text().trimmed());
}

bool TfCCOMLDRE::DatosListadoOK()
{
    // 1. A missing format is told, and the other checks still run.
    bool correcto = true;
    if (EditFormatoImpreso->KeyValue().toString().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        correcto = false;
    }
    // 2. The first failing check ends them.
    const struct
    {
        const TEdit *edit;
        const char *nombre;
    } enteros[] = {{DesdeNumeroRegistro, "Desde Nº Registro"},
                   {HastaNumeroRegistro, "Hasta Nº Registro"},
                   {DesdeProveedor, "Desde Proveedor"},
                   {HastaProveedor, "Hasta Proveedor"}};
    for (const auto &e : enteros)
        if (!ValidarEntero(e.edit->Text(), QString::fromUtf8(e.nombre))) return false;
    if (!ValidarFecha(DesdeFecha->Text(), QStringLiteral("Desde Fecha"))) return false;
    if (!ValidarFecha(HastaFecha->Text(), QStringLiteral("Hasta Fecha"))) return false;
    if (NumeroCopias->Text() != kCopiasPorProveedor && !ValidarEntero(NumeroCopias->Text(), QStringLiteral("Número Copias")))
        return false;
    return correcto;
}

void TfCCOMLDRE::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] {
        if (!DatosListadoOK()) return false;
        if (Entrada->Active() && !TModuloDatos::EsTablaVacia(Entrada)) return true;
        MensajeSegunSilencio(QStringLiteral("No existen datos para listar"));
        return false;
    };
    listado.SinDialogos = ImpresionDirectaDocumento;
    listado.ScriptTemporal = ScriptTemporal();
    listado.Lineas(ScriptLTemporal(), QStringLiteral("NumeroRegistro;Linea;LineaMemo"), QStringLiteral("NumeroRegistro"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarRegistros(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

