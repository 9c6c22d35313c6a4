// TfOPROLANA: the dialog's controls, initial ranges, checks and the selection it hands to the
// report.
#include "supplier_offers/OPROLANA.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "supplier_offers/OPQRLANA.h"

#include "ui_OPROLANA.h"

TfOPROLANA *fOPROLANA = nullptr;

TfOPROLANA::TfOPROLANA(QObject *Owner) : TListadoRangos(Owner), ui(new Ui::TfOPROLANA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROLANA"));
    fOPROLANA = this;
    DesdeSolicitud = ui->DesdeSolicitud;
    HastaSolicitud = ui->HastaSolicitud;
    DesdeFechaSolicitud = ui->DesdeFechaSolicitud;
    HastaFechaSolicitud = ui->HastaFechaSolicitud;
    DesdeFechaLimite = ui->DesdeFechaLimite;
    HastaFechaLimite = ui->HastaFechaLimite;
    DesdeOferta = ui->DesdeOferta;
    HastaOferta = ui->HastaOferta;
    DesdeFechaOferta = ui->DesdeFechaOferta;
    HastaFechaOferta = ui->HastaFechaOferta;
    DesdeFechaValidez = ui->DesdeFechaValidez;
    HastaFechaValidez = ui->HastaFechaValidez;
    DesdeProveedor = ui->DesdeProveedor;
    HastaProveedor = ui->HastaProveedor;
    DesdeArticulo = ui->DesdeArticulo;
    HastaArticulo = ui->HastaArticulo;
    DesdeNuestraReferencia = ui->DesdeNuestraReferencia;
    HastaNuestraReferencia = ui->HastaNuestraReferencia;
    Ofertadas = ui->Ofertadas;
    Aceptadas = ui->Aceptadas;
    Denegadas = ui->Denegadas;
    SinValorar = ui->SinValorar;
    EnMonedaBase = ui->EnMonedaBase;
    EnMonedaOriginal = ui->EnMonedaOriginal;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    PanelControl = ui->PanelControl;
    Preparar(true);
    for (TEdit *e : {DesdeSolicitud, DesdeOferta, DesdeProveedor}) e->setText(QStringLiteral("0"));
    for (TEdit *e : {HastaSolicitud, HastaOferta, HastaProveedor}) e->setText(QStringLiteral("999999999"));
    HastaArticulo->setText(QString(30, u'z'));
    HastaNuestraReferencia->setText(QString(20, u'z'));
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfOPROLANA::~TfOPROLANA()
{
    if (fOPROLANA == this) fOPROLANA = nullptr;
    delete ui;
}

void TfOPROLANA::FormCreate(QObject *)
{
    CrearDialogo({DesdeFechaSolicitud, DesdeFechaOferta},
                 {HastaFechaSolicitud, HastaFechaLimite, HastaFechaOferta, HastaFechaValidez});
}

bool TfOPROLANA::ValidarDatosListado()
{
    return ValidarEnteros({{DesdeSolicitud, "Desde Solicitud"}, {HastaSolicitud, "Hasta Solicitud"}})
        && ValidarFechas({{DesdeFechaSolicitud, "Desde Fecha Solicitud"}, {HastaFechaSolicitud, "Hasta Fecha Solicitud"}})
        && ValidarEnteros({{DesdeOferta, "Desde Oferta"},
                           {HastaOferta, "Hasta Oferta"},
                           {DesdeProveedor, "Desde Proveedor"},
                           {HastaProveedor, "Hasta Proveedor"}})
        && ValidarFechas({{DesdeFechaOferta, "Desde Fecha Oferta"}, {HastaFechaOferta, "Hasta Fecha Oferta"}})
        && ValidarFechas({{DesdeFechaValidez, "Desde Fecha Validez"}, {HastaFechaValidez, "Hasta Fecha Validez"}}, true)
        && ValidarFechas({{DesdeFechaLimite, "Desde Fecha Limite"}, {HastaFechaLimite, "Hasta Fecha Limite"}}, true);
}

void TfOPROLANA::AsignarSeleccion()
{
    TSeleccionAnalisisComparativo &s = SeleccionAnalisisComparativo;
    s.Valoracion = SinValorar->isChecked()     ? QStringLiteral("SinValorar")
                   : EnMonedaBase->isChecked() ? QStringLiteral("EnMonedaBase")
                                               : QStringLiteral("EnMonedaOriginal");
    s.DesdeSolicitud = Entero(DesdeSolicitud);
    s.HastaSolicitud = Entero(HastaSolicitud);
    s.DesdeFechaSolicitud = Fecha(DesdeFechaSolicitud);
    s.HastaFechaSolicitud = Fecha(HastaFechaSolicitud);
    s.DesdeFechaLimite = FechaOpcional(DesdeFechaLimite);
    s.HastaFechaLimite = FechaOpcional(HastaFechaLimite);
    s.DesdeOferta = Entero(DesdeOferta);
    s.HastaOferta = Entero(HastaOferta);
    s.DesdeFechaOferta = Fecha(DesdeFechaOferta);
    s.HastaFechaOferta = Fecha(HastaFechaOferta);
    s.DesdeFechaValidez = FechaOpcional(DesdeFechaValidez);
    s.HastaFechaValidez = FechaOpcional(HastaFechaValidez);
    s.DesdeProveedor = Entero(DesdeProveedor);
    s.HastaProveedor = Entero(HastaProveedor);
    s.DesdeArticulo = DesdeArticulo->text();
    s.HastaArticulo = HastaArticulo->text();
    s.DesdeNuestraReferencia = DesdeNuestraReferencia->text();
    s.HastaNuestraReferencia = HastaNuestraReferencia->text();
    s.GruposAnalisis = GruposAnalisisSeleccionados;
    s.Ofertadas = Ofertadas->isChecked();
    s.Aceptadas = Aceptadas->isChecked();
    s.Denegadas = Denegadas->isChecked();
}

std::unique_ptr<TInformeListado> TfOPROLANA::CrearInformeListado()
{
    return std::make_unique<TfOPQRLANA>(nullptr, this);
}
