// TfOPROLSOL: the dialog's controls, initial ranges, checks and the selection it hands to the
// report.
#include "supplier_offers/OPROLSOL.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "supplier_offers/OPQRLSOL.h"

#include "ui_OPROLSOL.h"

TfOPROLSOL *fOPROLSOL = nullptr;

TfOPROLSOL::TfOPROLSOL(QObject *Owner) : TListadoRangos(Owner), ui(new Ui::TfOPROLSOL)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROLSOL"));
    fOPROLSOL = this;
    DesdeSolicitud = ui->DesdeSolicitud;
    HastaSolicitud = ui->HastaSolicitud;
    DesdeFechaSolicitud = ui->DesdeFechaSolicitud;
    HastaFechaSolicitud = ui->HastaFechaSolicitud;
    DesdeFechaLimite = ui->DesdeFechaLimite;
    HastaFechaLimite = ui->HastaFechaLimite;
    DesdeProveedor = ui->DesdeProveedor;
    HastaProveedor = ui->HastaProveedor;
    DesdeArticulo = ui->DesdeArticulo;
    HastaArticulo = ui->HastaArticulo;
    DesdeFechaEntrega = ui->DesdeFechaEntrega;
    HastaFechaEntrega = ui->HastaFechaEntrega;
    DesdeNuestraReferencia = ui->DesdeNuestraReferencia;
    HastaNuestraReferencia = ui->HastaNuestraReferencia;
    PorSolicitud = ui->PorSolicitud;
    PorProveedor = ui->PorProveedor;
    PorNuestraReferencia = ui->PorNuestraReferencia;
    PorFechaSolicitud = ui->PorFechaSolicitud;
    Pendientes = ui->Pendientes;
    Terminadas = ui->Terminadas;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    PanelControl = ui->PanelControl;
    Preparar();
    for (TEdit *e : {DesdeSolicitud, HastaSolicitud, DesdeProveedor, HastaProveedor}) e->setText(QStringLiteral("0"));
    HastaSolicitud->setText(QStringLiteral("999999999"));
    HastaProveedor->setText(QStringLiteral("999999999"));
    HastaArticulo->setText(QString(30, u'z'));
    HastaNuestraReferencia->setText(QString(20, u'z'));
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfOPROLSOL::~TfOPROLSOL()
{
    if (fOPROLSOL == this) fOPROLSOL = nullptr;
    delete ui;
}

void TfOPROLSOL::FormCreate(QObject *)
{
    CrearDialogo({DesdeFechaSolicitud}, {HastaFechaSolicitud, HastaFechaLimite, HastaFechaEntrega});
}

bool TfOPROLSOL::ValidarDatosListado()
{
    return ValidarEnteros({{DesdeSolicitud, "Desde Solicitud"},
                           {HastaSolicitud, "Hasta Solicitud"},
                           {DesdeProveedor, "Desde Proveedor"},
                           {HastaProveedor, "Hasta Proveedor"}})
        && ValidarFechas({{DesdeFechaSolicitud, "Desde Fecha Solicitud"}, {HastaFechaSolicitud, "Hasta Fecha Solicitud"}})
        && ValidarFechas({{DesdeFechaLimite, "Desde Fecha Limite"}, {HastaFechaLimite, "Hasta Fecha Limite"}}, true)
        && ValidarFechas({{DesdeFechaEntrega, "Desde Fecha Entrega"}, {HastaFechaEntrega, "Hasta Fecha Entrega"}}, true);
}

void TfOPROLSOL::AsignarSeleccion()
{
    TSeleccionListadoSolicitudes &s = SeleccionListadoSolicitudes;
    s.Clasificacion = PorSolicitud->isChecked()           ? QStringLiteral("PorSolicitud")
                      : PorNuestraReferencia->isChecked() ? QStringLiteral("PorNuestraReferencia")
                      : PorFechaSolicitud->isChecked()    ? QStringLiteral("PorFechaSolicitud")
                                                          : QStringLiteral("PorProveedor");
    s.DesdeSolicitud = Entero(DesdeSolicitud);
    s.HastaSolicitud = Entero(HastaSolicitud);
    s.DesdeFechaSolicitud = Fecha(DesdeFechaSolicitud);
    s.HastaFechaSolicitud = Fecha(HastaFechaSolicitud);
    s.DesdeFechaLimite = FechaOpcional(DesdeFechaLimite);
    s.HastaFechaLimite = FechaOpcional(HastaFechaLimite);
    s.DesdeProveedor = Entero(DesdeProveedor);
    s.HastaProveedor = Entero(HastaProveedor);
    s.DesdeArticulo = DesdeArticulo->text();
    s.HastaArticulo = HastaArticulo->text();
    s.DesdeNuestraReferencia = DesdeNuestraReferencia->text();
    s.HastaNuestraReferencia = HastaNuestraReferencia->text();
    s.GruposAnalisis = GruposAnalisisSeleccionados;
    s.DesdeFechaEntrega = FechaOpcional(DesdeFechaEntrega);
    s.HastaFechaEntrega = FechaOpcional(HastaFechaEntrega);
    s.Pendientes = Pendientes->isChecked();
    s.Terminadas = Terminadas->isChecked();
}

std::unique_ptr<TInformeListado> TfOPROLSOL::CrearInformeListado()
{
    return std::make_unique<TfOPQRLSOL>(nullptr, this);
}
