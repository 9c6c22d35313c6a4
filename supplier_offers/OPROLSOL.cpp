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

// Runs the range dialog of the request listing. The constructor binds the controls and sets the
// starting ranges, ValidarDatosListado checks the edits, and AsignarSeleccion copies ordering,
// ranges and the two state choices into the global SeleccionListadoSolicitudes before
// CrearInformeListado builds the report. Since that selection is global, it holds the values of
// the last dialog that wrote it.
TfOPROLSOL *fOPROLSOL = nullptr;

TfOPROLSOL::TfOPROLSOL(QObject *Owner) : TListadoRangos(Owner), ui(new Ui::TfOPROLSOL)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROLSOL"));
    fOPROLSOL = this;
    TomarControlesSolicitudes(ui);
    // These controls are members of this class, so TomarControlesSolicitudes does not cover them
    // and they are bound one by one.
    DesdeFechaEntrega = ui->DesdeFechaEntrega;
    HastaFechaEntrega = ui->HastaFechaEntrega;
    PorSolicitud = ui->PorSolicitud;
    PorProveedor = ui->PorProveedor;
    PorNuestraReferencia = ui->PorNuestraReferencia;
    PorFechaSolicitud = ui->PorFechaSolicitud;
    Pendientes = ui->Pendientes;
    Terminadas = ui->Terminadas;
    Preparar(ui);
    // Uses the edit pointers, so it can only run after they have been bound.
    IniciarRangos({DesdeSolicitud}, {HastaSolicitud});
    // The handler is set before Create so that it is in place when creation takes place.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfOPROLSOL::~TfOPROLSOL()
{
    // An older dialog that is destroyed late must not wipe the pointer to its successor.
    if (fOPROLSOL == this) fOPROLSOL = nullptr;
    delete ui;
}

void TfOPROLSOL::FormCreate(QObject *)
{
    // The deadline and delivery ranges pass their upper edits only.
    CrearDialogo({DesdeFechaSolicitud}, {HastaFechaSolicitud, HastaFechaLimite, HastaFechaEntrega});
}

bool TfOPROLSOL::ValidarDatosListado()
{
    // A failing group ends the check, so the numbers are tested before the dates.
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
    // Tested in this order, with "PorProveedor" as the result when none of the three tested
    // buttons is checked.
    s.Clasificacion = PorSolicitud->isChecked()           ? QStringLiteral("PorSolicitud")
                      : PorNuestraReferencia->isChecked() ? QStringLiteral("PorNuestraReferencia")
                      : PorFechaSolicitud->isChecked()    ? QStringLiteral("PorFechaSolicitud")
                                                          : QStringLiteral("PorProveedor");
    LeerRangosComunes(s);
    LeerRangosSolicitudes(s);
    s.DesdeFechaEntrega = FechaOpcional(DesdeFechaEntrega);
    s.HastaFechaEntrega = FechaOpcional(HastaFechaEntrega);
    // The two states are independent flags: both, one or neither can reach the report.
    s.Pendientes = Pendientes->isChecked();
    s.Terminadas = Terminadas->isChecked();
}

std::unique_ptr<TInformeListado> TfOPROLSOL::CrearInformeListado()
{
    return std::make_unique<TfOPQRLSOL>(nullptr, this);
}
