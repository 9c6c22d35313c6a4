// TfALMALDMO: the selection and its checks, the engine's header table and its rows, and the
// run of the print engine.
#include "warehouse/ALMALDMO.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_ALMALDMO.h"

TfALMALDMO::TfALMALDMO(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfALMALDMO)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeArticulo = ui->DesdeArticulo;
    HastaArticulo = ui->HastaArticulo;
    DesdeMovimiento = ui->DesdeMovimiento;
    HastaMovimiento = ui->HastaMovimiento;
    NumeroCopias = ui->NumeroCopias;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = new TKRMTable(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    Impreso->SetDatabaseName(QStringLiteral("KRMPDX"));
    Impreso->SetTableName(QStringLiteral("IMPRESO"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));
    Impreso->Loaded();
    DSImpreso->Loaded();

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfALMALDMO::~TfALMALDMO()
{
    delete ui;
}

void TfALMALDMO::FormCreate(QObject *)
{
    resize(width(), PanelControl->geometry().bottom() + 1 + StatusBar1->height() + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    Listando = false;
}

void TfALMALDMO::FormClose(QObject *, TCloseAction &Action)
{
    Action = Listando ? TCloseAction::caNone : TCloseAction::caFree;
}

void TfALMALDMO::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfALMALDMO::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfALMALDMO::pbSalirClick(QObject *)
{
    Close();
}

void TfALMALDMO::pbListarClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMALDMO.Listado"));
}

QString TfALMALDMO::DefinicionTablaTemporal()
{
    throw ENoDisponible(QStringLiteral("TfALMALDMO.DefinicionTablaTemporal"));
}

bool TfALMALDMO::ParametrosListadoOK()
{
    return false;
}

void TfALMALDMO::Listado() {}

void TfALMALDMO::CargarTemporal(TfGENELIMP &) {}

void TfALMALDMO::MostrarEstado(const QString &) {}
