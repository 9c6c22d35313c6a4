// TfALMACEXI: creation of the stock query, its controls and components.
#include "warehouse/Almacexi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Almacexi.h"

#include <QRadioButton>

TfALMACEXI::TfALMACEXI(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfALMACEXI)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fALMACEXI"));
    EditDesdeArticulo = ui->EditDesdeArticulo;
    EditHastaArticulo = ui->EditHastaArticulo;
    EnUnidadMedida = ui->EnUnidadMedida;
    EnUnidadAlternativaCompra = ui->EnUnidadAlternativaCompra;
    EnUnidadAlternativaVenta = ui->EnUnidadAlternativaVenta;
    pbAplicar = ui->pbAplicar;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    pbListado = ui->pbListado;
    pbAcceso_MaestroArticulos = ui->pbAcceso_MaestroArticulos;
    pbSalir = ui->pbSalir;
    DBGrid1 = ui->DBGrid1;

    Articulo = new TKRMQuery(this);
    Articulo->setObjectName(QStringLiteral("Articulo"));
    DSArticulo = new TKRMDataSource(this);
    DSArticulo->setObjectName(QStringLiteral("DSArticulo"));
    DSArticulo->SetDataSet(Articulo);

    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbRangoGruposAnalisis->OnClick = [this](QObject *s) { pbRangoGruposAnalisisClick(s); };
    pbListado->OnClick = [this](QObject *s) { pbListadoClick(s); };
    pbAcceso_MaestroArticulos->OnClick = [this](QObject *s) { pbAcceso_MaestroArticulosClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
    Create();
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
}

TfALMACEXI::~TfALMACEXI()
{
    delete ui;
}

void TfALMACEXI::pbAplicarClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMACEXI.ConsultarExistencias"));
}

void TfALMACEXI::pbRangoGruposAnalisisClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMACEXI.SeleccionGruposAnalisis"));
}

void TfALMACEXI::pbListadoClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMACEXI.ListadoProgramable"));
}

void TfALMACEXI::pbAcceso_MaestroArticulosClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMACEXI.AccesoMaestroArticulos"));
}

void TfALMACEXI::pbSalirClick(QObject *)
{
    Close();
}
