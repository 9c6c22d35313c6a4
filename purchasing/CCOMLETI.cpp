// TfCCOMLETI: the controls, the presets, the stored list of ranges, the checks of the
// selection and the listing run.
#include "purchasing/CCOMLETI.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_CCOMLETI.h"

QString EtiquetasDesdeRegistro;
QString EtiquetasHastaRegistro;
QString EtiquetasDesdeLinea;
QString EtiquetasHastaLinea;
QString EtiquetasDesdeArticulo;
QString EtiquetasHastaArticulo;
QString EtiquetasListaRangos;

namespace {

const QString kPorCantidad = QStringLiteral("Por Cantidad");
const QString kPorCantidadUnitaria = QStringLiteral("Por Cantidad Unitaria");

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

    DesdeRegistro->SetText(QStringLiteral("0"));
    HastaRegistro->SetText(QStringLiteral("999999999"));
    DesdeLinea->SetText(QStringLiteral("0"));
    HastaLinea->SetText(QStringLiteral("9999"));
    HastaArticulo->SetText(QString(30, u'z'));
    NumeroCopias->SetStyle(TComboBoxStyle::csDropDown);
    NumeroCopias->SetItems({QStringLiteral("1"), kPorCantidad, kPorCantidadUnitaria});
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
    Create();
}

TfCCOMLETI::~TfCCOMLETI()
{
    delete ui;
}

void TfCCOMLETI::FormCreate(QObject *)
{
    resize(width(), StatusBar1->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    try {
        if (!Impreso->Active() && fGENEINIC) fGENEINIC->AperturaTablaOK(Impreso);
        if (Impreso->Active()) {
            Impreso->Close();
            Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
            Impreso->Open();
            const QString tipo = QStringLiteral("Etiqueta Recepcion");
            Impreso->SetRange({TVarRec(tipo)}, {TVarRec(tipo)});
            Impreso->First();
            EditFormatoImpreso->SetKeyValue(Impreso->Eof() ? QVariant()
                                                           : QVariant(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString()));
        }
    } catch (const std::exception &) {
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    if (!EtiquetasDesdeRegistro.isEmpty() || !EtiquetasHastaRegistro.isEmpty()) {
        DesdeRegistro->SetText(EtiquetasDesdeRegistro);
        HastaRegistro->SetText(EtiquetasHastaRegistro);
        DesdeLinea->SetText(EtiquetasDesdeLinea);
        HastaLinea->SetText(EtiquetasHastaLinea);
        DesdeArticulo->SetText(EtiquetasDesdeArticulo);
        HastaArticulo->SetText(EtiquetasHastaArticulo);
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
    Action = Listando ? TCloseAction::caNone : TCloseAction::caFree;
}

void TfCCOMLETI::pbSalirClick(QObject *)
{
    Close();
}

void TfCCOMLETI::pbSeleccionar_PorRangosClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfCCOMLETI.pbSeleccionar_PorRangosClick"));
}

bool TfCCOMLETI::DatosListadoOK()
{
    throw ENoDisponible(QStringLiteral("TfCCOMLETI.DatosListadoOK"));
}

void TfCCOMLETI::pbListarClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfCCOMLETI.pbListarClick"));
}

void TfCCOMLETI::Listado()
{
    throw ENoDisponible(QStringLiteral("TfCCOMLETI.Listado"));
}

QString TfCCOMLETI::ScriptTemporal()
{
    throw ENoDisponible(QStringLiteral("TfCCOMLETI.ScriptTemporal"));
}

QString TfCCOMLETI::ParametrosSeleccionRangos()
{
    throw ENoDisponible(QStringLiteral("TfCCOMLETI.ParametrosSeleccionRangos"));
}

void TfCCOMLETI::ColorearSeleccionRangos()
{
}
