// TfPRODVSUP: creation, controls, validation and the simulation run.
#include "warehouse/Prodvsup.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Prodvsup.h"

#include <QGroupBox>
#include <QRadioButton>

TfPRODVSUP::TfPRODVSUP(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfPRODVSUP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRODVSUP"));
    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    Temporal->Loaded();
    DataSourceTemporal = new TKRMDataSource(this);
    DataSourceTemporal->setObjectName(QStringLiteral("DataSourceTemporal"));
    DataSourceTemporal->SetDataSet(Temporal);
    DataSourceTemporal->Loaded();

    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditDescripcionArticulo = ui->EditDescripcionArticulo;
    EditCantidad = ui->EditCantidad;
    EditActividad = ui->EditActividad;
    CodigoRuta = ui->CodigoRuta;
    ExplosionTodaEstructura = ui->ExplosionTodaEstructura;
    PiezaConjunto = ui->PiezaConjunto;
    TarifaCTS = ui->TarifaCTS;
    TarifaCVS = ui->TarifaCVS;
    PrecioMedio = ui->PrecioMedio;
    UltimoPrecioCompra = ui->UltimoPrecioCompra;
    PrecioStandard = ui->PrecioStandard;
    IncluirDefectuosas = ui->IncluirDefectuosas;
    VerOperaciones = ui->VerOperaciones;
    VerOpAlternativas = ui->VerOpAlternativas;
    DBGrid1 = ui->DBGrid1;
    PanelTiempoPreparacion = ui->PanelTiempoPreparacion;
    PanelTiempoEjecucion = ui->PanelTiempoEjecucion;
    PanelCostoPreparacion = ui->PanelCostoPreparacion;
    PanelCostoEjecucion = ui->PanelCostoEjecucion;
    PanelCostoMaterial = ui->PanelCostoMaterial;
    PanelCostoExterior = ui->PanelCostoExterior;
    PanelCostoTotal = ui->PanelCostoTotal;
    PanelCostoUnitario = ui->PanelCostoUnitario;
    pbAplicar = ui->pbAplicar;
    pbSalir = ui->pbSalir;
    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    OnClose = [this](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
    Create();
}

TfPRODVSUP::~TfPRODVSUP()
{
    delete ui;
}

void TfPRODVSUP::pbAplicarClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODVSUP.pbAplicarClick"));
}

void TfPRODVSUP::pbSalirClick(QObject *)
{
    Close();
}

void TfPRODVSUP::SustituirOperacionClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPRODVSUP.SustituirOperacionClick"));
}
