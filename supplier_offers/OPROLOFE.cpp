// TfOPROLOFE: the dialog's controls, initial ranges, checks and the selection it hands to the
// report.
#include "supplier_offers/OPROLOFE.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "supplier_offers/OPQRLOFE.h"

#include "ui_OPROLOFE.h"

TfOPROLOFE *fOPROLOFE = nullptr;

TfOPROLOFE::TfOPROLOFE(QObject *Owner) : TListadoRangos(Owner), ui(new Ui::TfOPROLOFE)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROLOFE"));
    fOPROLOFE = this;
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
    DesdeFechaEntrega = ui->DesdeFechaEntrega;
    HastaFechaEntrega = ui->HastaFechaEntrega;
    DesdeNuestraReferencia = ui->DesdeNuestraReferencia;
    HastaNuestraReferencia = ui->HastaNuestraReferencia;
    PorOferta = ui->PorOferta;
    PorProveedor = ui->PorProveedor;
    PorNuestraReferencia = ui->PorNuestraReferencia;
    PorFechaOferta = ui->PorFechaOferta;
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
    Preparar();
    for (TEdit *e : {DesdeOferta, DesdeProveedor}) e->setText(QStringLiteral("0"));
    for (TEdit *e : {HastaOferta, HastaProveedor}) e->setText(QStringLiteral("999999999"));
    HastaArticulo->setText(QString(30, u'z'));
    HastaNuestraReferencia->setText(QString(20, u'z'));
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfOPROLOFE::~TfOPROLOFE()
{
    if (fOPROLOFE == this) fOPROLOFE = nullptr;
    delete ui;
}

void TfOPROLOFE::FormCreate(QObject *)
{
    CrearDialogo({DesdeFechaOferta}, {HastaFechaOferta, HastaFechaValidez, HastaFechaEntrega});
}

bool TfOPROLOFE::ValidarDatosListado()
{
    return ValidarEnteros({{DesdeOferta, "Desde Oferta"},
                           {HastaOferta, "Hasta Oferta"},
                           {DesdeProveedor, "Desde Proveedor"},
                           {HastaProveedor, "Hasta Proveedor"}})
        && ValidarFechas({{DesdeFechaOferta, "Desde Fecha Oferta"}, {HastaFechaOferta, "Hasta Fecha Oferta"}})
        && ValidarFechas({{DesdeFechaValidez, "Desde Fecha Validez"}, {HastaFechaValidez, "Hasta Fecha Validez"}}, true)
        && ValidarFechas({{DesdeFechaEntrega, "Desde Fecha Entrega"}, {HastaFechaEntrega, "Hasta Fecha Entrega"}}, true);
}

void TfOPROLOFE::AsignarSeleccion()
{
    TSeleccionListadoOfertas &s = SeleccionListadoOfertas;
    s.Clasificacion = PorOferta->isChecked()              ? QStringLiteral("PorOferta")
                      : PorNuestraReferencia->isChecked() ? QStringLiteral("PorNuestraReferencia")
                      : PorFechaOferta->isChecked()       ? QStringLiteral("PorFechaOferta")
                                                          : QStringLiteral("PorProveedor");
    s.Valoracion = SinValorar->isChecked()     ? QStringLiteral("SinValorar")
                   : EnMonedaBase->isChecked() ? QStringLiteral("EnMonedaBase")
                                               : QStringLiteral("EnMonedaOriginal");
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
    s.DesdeFechaEntrega = FechaOpcional(DesdeFechaEntrega);
    s.HastaFechaEntrega = FechaOpcional(HastaFechaEntrega);
    s.Ofertadas = Ofertadas->isChecked();
    s.Aceptadas = Aceptadas->isChecked();
    s.Denegadas = Denegadas->isChecked();
}

std::unique_ptr<TInformeListado> TfOPROLOFE::CrearInformeListado()
{
    return std::make_unique<TfOPQRLOFE>(nullptr, this);
}
