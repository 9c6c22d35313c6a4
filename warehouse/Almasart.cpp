// TfALMASART: creation of the article tracking, its controls and components.
#include "warehouse/Almasart.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Almasart.h"

TfALMASART::TfALMASART(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfALMASART)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fALMASART"));
    EditDesdeFecha = ui->EditDesdeFecha;
    EditHastaFecha = ui->EditHastaFecha;
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditDescripcion = ui->EditDescripcion;
    EditNombreCuenta = ui->EditNombreCuenta;
    EditNombreAlmacen = ui->EditNombreAlmacen;
    EditTotalFecha = ui->EditTotalFecha;
    EditTotalStockArticulo = ui->EditTotalStockArticulo;
    EditTotalPrecioMedio = ui->EditTotalPrecioMedio;
    EditTotalImporte = ui->EditTotalImporte;
    cbValoracionMonedaBase = ui->cbValoracionMonedaBase;
    pbAplicar = ui->pbAplicar;
    pbIr_AlMovimiento = ui->pbIr_AlMovimiento;
    pbListado = ui->pbListado;
    pbSalir = ui->pbSalir;
    DBGrid1 = ui->DBGrid1;

    Movimiento = new TKRMQuery(this);
    Movimiento->setObjectName(QStringLiteral("Movimiento"));
    DSMovimiento = new TKRMDataSource(this);
    DSMovimiento->setObjectName(QStringLiteral("DSMovimiento"));
    DSMovimiento->SetDataSet(Movimiento);
    Articulo = new TKRMTable(this);
    Articulo->setObjectName(QStringLiteral("Articulo"));
    Articulo->SetTableName(QStringLiteral("ARTICULO"));
    Articulo->Loaded();
    DSArticulo = new TKRMDataSource(this);
    DSArticulo->setObjectName(QStringLiteral("DSArticulo"));
    DSArticulo->SetDataSet(Articulo);

    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbIr_AlMovimiento->OnClick = [this](QObject *s) { pbIr_AlMovimientoClick(s); };
    pbListado->OnClick = [this](QObject *s) { pbListadoClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
    Create();
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
}

TfALMASART::~TfALMASART()
{
    delete ui;
}

void TfALMASART::pbAplicarClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMASART.AplicarSeguimiento"));
}

void TfALMASART::cbValoracionMonedaBaseClick(QObject *Sender)
{
    pbAplicarClick(Sender);
}

void TfALMASART::pbIr_AlMovimientoClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMASART.IrAlMovimiento"));
}

void TfALMASART::pbListadoClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMASART.ListadoProgramable"));
}

void TfALMASART::pbSalirClick(QObject *)
{
    Close();
}

void TfALMASART::EditCodigoArticuloDblClick(QObject *) {}

void TfALMASART::EditCodigoArticuloExit(QObject *) {}

bool TfALMASART::ValidarDatosSeguimiento(bool)
{
    throw ENoDisponible(QStringLiteral("TfALMASART.ValidarDatosSeguimiento"));
}

void TfALMASART::AplicarSeguimiento()
{
    throw ENoDisponible(QStringLiteral("TfALMASART.AplicarSeguimiento"));
}

QString TfALMASART::SentenciaMovimientos() const
{
    throw ENoDisponible(QStringLiteral("TfALMASART.SentenciaMovimientos"));
}
