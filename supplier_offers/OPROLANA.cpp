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

// Runs the range dialog of the offer comparison listing. The constructor binds the request and
// offer controls and sets the starting ranges; ValidarDatosListado then checks the edits,
// AsignarSeleccion writes them into the global SeleccionAnalisisComparativo and
// CrearInformeListado builds the report. These three are overrides of TListadoRangos hooks, and
// fOPROLANA points to the dialog constructed last while it lives.
TfOPROLANA *fOPROLANA = nullptr;

TfOPROLANA::TfOPROLANA(QObject *Owner) : TListadoRangos(Owner), ui(new Ui::TfOPROLANA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROLANA"));
    fOPROLANA = this;
    TomarControlesSolicitudes(ui);
    TomarControlesOfertas(ui);
    Preparar(ui, true);
    // The edit pointers come from the two TomarControles calls, so this has to follow them.
    IniciarRangos({DesdeSolicitud, DesdeOferta}, {HastaSolicitud, HastaOferta});
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfOPROLANA::~TfOPROLANA()
{
    // Destroying an older dialog must not clear the pointer to a newer one, hence the comparison.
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
    // The && chain stops at the first group that fails, so later groups are not checked in that
    // pass.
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
    // This is a reference: the three readers fill the global itself, not a local copy.
    TSeleccionAnalisisComparativo &s = SeleccionAnalisisComparativo;
    LeerRangosComunes(s);
    LeerRangosSolicitudes(s);
    LeerRangosOfertas(s);
}

std::unique_ptr<TInformeListado> TfOPROLANA::CrearInformeListado()
{
    return std::make_unique<TfOPQRLANA>(nullptr, this);
}
