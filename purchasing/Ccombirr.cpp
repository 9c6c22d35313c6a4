// TfCCOMBIRR: the form, its options and the order in which the run checks them.
#include "purchasing/Ccombirr.h"

#include "ui_Ccombirr.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

// Ties the option boxes of the purchasing irregularity search to the checks they switch on. The
// constructor copies the controls of the generated form into the public pointers, and
// EjecutarComprobaciones later reads those boxes to decide which member functions to call. The
// checks themselves are defined elsewhere in the class, and running them, reporting and correcting
// rest on the base class. The global pointer refers to the first form created while none was
// registered.
TfCCOMBIRR *fCCOMBIRR = nullptr;

// The order matters: setupUi creates the controls, so no pointer can be copied before it, and the
// copies must be complete before Create, since handlers and checks use the members and not ui.
TfCCOMBIRR::TfCCOMBIRR(QObject *Owner) : TBusquedaIrregularidades(Owner), ui(new Ui::TfCCOMBIRR)
{
    ui->setupUi(this);
    EnlazarControles();
    PanelOpciones = ui->PanelOpciones;
    cbBuscarSolicitudesOfertaSinCabecera = ui->cbBuscarSolicitudesOfertaSinCabecera;
    cbBuscarSolicitudesOfertaSinLineas = ui->cbBuscarSolicitudesOfertaSinLineas;
    cbBuscarOfertasProveedorSinCabecera = ui->cbBuscarOfertasProveedorSinCabecera;
    cbBuscarOfertasProveedorSinLineas = ui->cbBuscarOfertasProveedorSinLineas;
    cbBuscarSolicitudesMaterialSinCabecera = ui->cbBuscarSolicitudesMaterialSinCabecera;
    cbBuscarSolicitudesMaterialSinLineas = ui->cbBuscarSolicitudesMaterialSinLineas;
    cbBuscarMovimientosInconexos = ui->cbBuscarMovimientosInconexos;
    cbBuscarPedidosProveedorSinCabecera = ui->cbBuscarPedidosProveedorSinCabecera;
    cbBuscarPedidosProveedorSinLineas = ui->cbBuscarPedidosProveedorSinLineas;
    cbBuscarRegistrosEntradaSinCabecera = ui->cbBuscarRegistrosEntradaSinCabecera;
    cbBuscarRegistrosEntradaSinLineas = ui->cbBuscarRegistrosEntradaSinLineas;
    cbBuscarAlbaranesConsignacionSinCabecera = ui->cbBuscarAlbaranesConsignacionSinCabecera;
    cbBuscarAlbaranesConsignacionSinLineas = ui->cbBuscarAlbaranesConsignacionSinLineas;
    cbBuscarLineasRegistrosEntradaSinMovimiento = ui->cbBuscarLineasRegistrosEntradaSinMovimiento;
    cbBuscarLineasAlbaranesConsignacionSinMovimiento = ui->cbBuscarLineasAlbaranesConsignacionSinMovimiento;
    cbBuscarMovimientosDuplicadosdeLineasdeEntrada = ui->cbBuscarMovimientosDuplicadosdeLineasdeEntrada;
    pbActivar_OpcionesCompras = ui->pbActivar_OpcionesCompras;
    pbDesactivar_OpcionesCompras = ui->pbDesactivar_OpcionesCompras;
    connect(CorregirIrregularidades, &QCheckBox::clicked, this, [this] { CorregirIrregularidadesClick(CorregirIrregularidades); });
    // Assigned before Create so that the handler is already in place if creation fires it.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
    // A second form leaves the global on the first one.
    if (!fCCOMBIRR) fCCOMBIRR = this;
}

TfCCOMBIRR::~TfCCOMBIRR()
{
    // Only the registered form clears the global, so destroying a second form does not drop the
    // pointer to the first.
    if (fCCOMBIRR == this) fCCOMBIRR = nullptr;
    delete ui;
}

void TfCCOMBIRR::FormCreate(QObject *)
{
    PrepararBusqueda();
}

void TfCCOMBIRR::CorregirIrregularidadesClick(QObject *)
{
    // Acts only on a ticked check: ticking the correction sets it to !true, unticked, while
    // unticking the correction sets it to true, which it already was. An unticked check stays as
    // it is.
    if (cbBuscarLineasRegistrosEntradaSinMovimiento->Checked())
        cbBuscarLineasRegistrosEntradaSinMovimiento->SetChecked(!CorregirIrregularidades->Checked());
}

QString TfCCOMBIRR::TituloInforme() const
{
    return QStringLiteral("Informe de Búsqueda de Irregularidades de Compras");
}

void TfCCOMBIRR::EjecutarComprobaciones()
{
    // Each box is paired with its check, and the array order is the execution order whatever the
    // layout of the form. A new check needs its box copied in the constructor and an entry here,
    // or it never runs from this method.
    const std::pair<TCheckBox *, void (TfCCOMBIRR::*)()> orden[] = {
        {cbBuscarSolicitudesOfertaSinCabecera, &TfCCOMBIRR::BuscarSolicitudesOfertaSinCabecera},
        {cbBuscarSolicitudesOfertaSinLineas, &TfCCOMBIRR::BuscarSolicitudesOfertaSinLineas},
        {cbBuscarOfertasProveedorSinCabecera, &TfCCOMBIRR::BuscarOfertasProveedorSinCabecera},
        {cbBuscarOfertasProveedorSinLineas, &TfCCOMBIRR::BuscarOfertasProveedorSinLineas},
        {cbBuscarSolicitudesMaterialSinCabecera, &TfCCOMBIRR::BuscarSolicitudesMaterialSinCabecera},
        {cbBuscarSolicitudesMaterialSinLineas, &TfCCOMBIRR::BuscarSolicitudesMaterialSinLineas},
        {cbBuscarMovimientosInconexos, &TfCCOMBIRR::BuscarMovimientosInconexos},
        {cbBuscarPedidosProveedorSinCabecera, &TfCCOMBIRR::BuscarPedidosProveedorSinCabecera},
        {cbBuscarPedidosProveedorSinLineas, &TfCCOMBIRR::BuscarPedidosProveedorSinLineas},
        {cbBuscarRegistrosEntradaSinCabecera, &TfCCOMBIRR::BuscarRegistrosEntradaSinCabecera},
        {cbBuscarRegistrosEntradaSinLineas, &TfCCOMBIRR::BuscarRegistrosEntradaSinLineas},
        {cbBuscarAlbaranesConsignacionSinCabecera, &TfCCOMBIRR::BuscarAlbaranesConsignacionSinCabecera},
        {cbBuscarAlbaranesConsignacionSinLineas, &TfCCOMBIRR::BuscarAlbaranesConsignacionSinLineas},
        {cbBuscarLineasRegistrosEntradaSinMovimiento, &TfCCOMBIRR::BuscarLineasRegistrosEntradaSinMovimiento},
        {cbBuscarLineasAlbaranesConsignacionSinMovimiento, &TfCCOMBIRR::BuscarLineasAlbaranesConsignacionSinMovimiento},
        {cbBuscarMovimientosDuplicadosdeLineasdeEntrada, &TfCCOMBIRR::BuscarMovimientosDuplicadosLineasEntrada},
    };
    for (const auto &[caja, comprobacion] : orden)
        if (caja->Checked()) (this->*comprobacion)();
}
