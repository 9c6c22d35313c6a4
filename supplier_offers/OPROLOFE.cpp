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

// Runs the range dialog of the supplier offer listing. The constructor binds the controls and sets
// the starting ranges, ValidarDatosListado checks the edits, AsignarSeleccion stores ordering and
// ranges in the global SeleccionListadoOfertas, and CrearInformeListado builds the report. The
// selection is shared by all instances, so a later dialog overwrites it.
TfOPROLOFE *fOPROLOFE = nullptr;

TfOPROLOFE::TfOPROLOFE(QObject *Owner) : TListadoRangos(Owner), ui(new Ui::TfOPROLOFE)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROLOFE"));
    fOPROLOFE = this;
    TomarControlesOfertas(ui);
    // The delivery dates and ordering buttons are bound here because they are members of this
    // class, not of TControlesOfertas.
    DesdeFechaEntrega = ui->DesdeFechaEntrega;
    HastaFechaEntrega = ui->HastaFechaEntrega;
    PorOferta = ui->PorOferta;
    PorProveedor = ui->PorProveedor;
    PorNuestraReferencia = ui->PorNuestraReferencia;
    PorFechaOferta = ui->PorFechaOferta;
    Preparar(ui);
    IniciarRangos({DesdeOferta}, {HastaOferta});
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfOPROLOFE::~TfOPROLOFE()
{
    // Leaves the global alone when it already points to another dialog.
    if (fOPROLOFE == this) fOPROLOFE = nullptr;
    delete ui;
}

void TfOPROLOFE::FormCreate(QObject *)
{
    // The lower validity and delivery dates are not passed, although their upper limits are.
    CrearDialogo({DesdeFechaOferta}, {HastaFechaOferta, HastaFechaValidez, HastaFechaEntrega});
}

bool TfOPROLOFE::ValidarDatosListado()
{
    // Checking stops at the first failing group, in the order written.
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
    // The first checked button wins, and PorProveedor is the fallback: it is stored even if no
    // button is checked.
    s.Clasificacion = PorOferta->isChecked()              ? QStringLiteral("PorOferta")
                      : PorNuestraReferencia->isChecked() ? QStringLiteral("PorNuestraReferencia")
                      : PorFechaOferta->isChecked()       ? QStringLiteral("PorFechaOferta")
                                                          : QStringLiteral("PorProveedor");
    LeerRangosComunes(s);
    LeerRangosOfertas(s);
    // The delivery range is read here because it is a field pair of this dialog; its edits go
    // through FechaOpcional, unlike a mandatory date.
    s.DesdeFechaEntrega = FechaOpcional(DesdeFechaEntrega);
    s.HastaFechaEntrega = FechaOpcional(HastaFechaEntrega);
}

std::unique_ptr<TInformeListado> TfOPROLOFE::CrearInformeListado()
{
    // Ownership passes to the caller; the dialog goes along as the second argument.
    return std::make_unique<TfOPQRLOFE>(nullptr, this);
}
