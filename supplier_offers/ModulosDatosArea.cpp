// The creation of the area data modules in their fixed order.
#include "supplier_offers/ModulosDatosArea.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "edi/ODETMODU.h"
#include "edi/ODETMODX.h"
#include "personnel/Nomimodu.h"
#include "personnel/PRIMMODU.h"
#include "personnel/Presmodu.h"
#include "personnel/PresmodX.h"
#include "production/CALIMODU.h"
#include "production/FABRMODU.h"
#include "production/MDEstadoPedidos.h"
#include "production/PRODLANZ.h"
#include "production/Prodmodu.h"
#include "purchasing/CCommodu.h"
#include "sales/Factmodu.h"
#include "sales/Oclimodu.h"
#include "sales/Pedimodu.h"
#include "offers/Opromodu.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/Almamodu.h"
#include "web_services/SWEBMODU.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// A module of the class into its global, owned by the application, then its creation handler
// with itself as sender. An instance the global still holds (the kernel did not free it) is
// freed first, so that one instance of each module exists.
template <class Modulo>
void CrearModulo(Modulo *&global)
{
    delete global;
    global = nullptr;
    auto *modulo = new Modulo(QCoreApplication::instance());
    global = modulo;
    modulo->ModuloDatosCreate(modulo);
}

} // namespace

void CrearModulosDatosArea(QWidget *Propietario)
{
    CrearModulo(MDCalidad);
    CrearModulo(MDAlmacen);
    CrearModulo(MDPrimas);
    CrearModulo(MDOfProveedor);
    CrearModulo(MDCompras);
    CrearModulo(MDEfectos);
    CrearModulo(MDContabilidad);
    CrearModulo(MDProduccion);
    CrearModulo(MDOdette);
    CrearModulo(MDFacturacion);
    // The order-state service the customer-orders module works through.
    delete MDEstadoPedidos;
    MDEstadoPedidos = new TMDEstadoPedidos(QCoreApplication::instance());
    CrearModulo(MDPedidos);
    // TMDOdette has already made its extension module; a second one would only replace it.
    if (!MDOdetteExt) CrearModulo(MDOdetteExt);
    CrearModulo(MDOfertas);
    CrearModulo(MDFabricacion);
    CrearModulo(MDPresencia);
    CrearModulo(MDPresenciaExt);
    CrearModulo(MDNominas);
    CrearModulo(MDAlmacenExt);
    CrearModulo(MDServiciosWeb);
    // The shipment data reach the delivery notes' packing lists through the invoicing module.
    ServiciosPackingListExpedicion() = {[](int n) { MDFacturacion->GenerarPackingList(n); },
                                        [](int n) { MDFacturacion->CalcularPesosPackingList(n); },
                                        [](int n) { return MDFacturacion->CalculaModalidadIVASerie(n); },
                                        [](const QString &a) {
                                            return MDAlmacen->TieneUnidadAlternativa(a, QStringLiteral("Venta"))
                                                   && !MDAlmacen->TieneTarifasEnUnidadAlternativa(a, QStringLiteral("Venta"));
                                        },
                                        [](int n, const QString &a) { return MDFacturacion->ListarAlbaranAduanaPDF(n, a); }};

    delete fPRODLANZ;
    fPRODLANZ = new TfPRODLANZ(Propietario ? static_cast<QObject *>(Propietario) : QCoreApplication::instance());
}
