// TMDServiciosWebExt: the extension module and its (empty) list of implemented hooks.
#include "web_services/SWEBMODX.h"
#include "web_services/SWEBMODUDatosExpedicion.h"

// Holds the module pointer and the hook list through which the carrier routines can be diverted,
// along with hook bodies that do no work. The constructor does not set the pointer: whoever
// creates the module must assign it, and the destructor clears it. ObtenerDatosEnvioXPO calls
// through the pointer as soon as its name is reported as implemented, so a listed name needs a
// live module.
TMDServiciosWebExt *MDServiciosWebExt = nullptr;
// The colons on both sides keep names apart: ":ObtenerDatosEnvioSEUR:" is not found inside
// ":ObtenerDatosEnvioSEUR_REST:".
QString TMDServiciosWebExt::MetodosImplementados;

TMDServiciosWebExt::TMDServiciosWebExt(QObject *Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("MDServiciosWebExt"));
}

TMDServiciosWebExt::~TMDServiciosWebExt()
{
    // The comparison matters if more than one module exists: destroying another instance leaves
    // the registered one reachable.
    if (MDServiciosWebExt == this) MDServiciosWebExt = nullptr;
}

void TMDServiciosWebExt::ModuloDatosCreate(QObject *) {}

void TMDServiciosWebExt::ObtenerDatosExpedicionAlbaran(int, TMDServiciosWeb_DatosExpedicion &, const QString &) {}

void TMDServiciosWebExt::ObtenerLineasDetalleExpedicionAlbaran(int, std::vector<TMDServiciosWeb_LineaDetalleExpedicion> &Lineas)
{
    // Unlike the other hooks, this one changes its argument: lines already in the vector are
    // discarded.
    Lineas.clear();
}

// Listing one of these names without writing its body would skip the built-in routine and leave
// the request unfilled.
void TMDServiciosWebExt::ObtenerDatosEnvioLOGISTICA(const QString &, const QString &, const QString &, int, TValorJSON &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioTOURLINE(const QString &, int, double, PutExpeditionRequest &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioDHLExpress(const QString &, int, double, dhlexpress::ShipmentRequest &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioMRW(const QString &, int, mrw::TransmEnvio &) {}
void TMDServiciosWebExt::ObtenerListaBultosMRW(int, QList<mrw::BultoRequest> &) {}
void TMDServiciosWebExt::ObtenerNotificacionesMRW(const QString &, const QString &, const QString &, const QString &,
                                                  QList<mrw::NotificacionRequest> &)
{
}
void TMDServiciosWebExt::ObtenerDatosEnvioSEUR(const QString &, const QString &, const QString &, int, QString &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioSEUR_REST(const QString &, int, TValorJSON &) {}
void TMDServiciosWebExt::ObtenerDatosEnvio_UPS_REST(const QString &, int, TValorJSON &) {}
void TMDServiciosWebExt::ObtenerDatosEtiqueta_UPS_REST(const QString &, int, TValorJSON &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioDHLParcel(const QString &, int, TValorJSON &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioSENDING(const QString &, const QString &, int, QString &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioLANGARRI(const QString &, const QString &, const QString &, int, double, QStringList &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioASM(const QString &, const QString &, int, QString &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioNACEX(const QString &, int, double, QStringList &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioDACHSER(const QString &, int, QString &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioARGITRANSRDA(const QString &, int, QString &) {}
void TMDServiciosWebExt::ObtenerDatosEnvioXPO(const QString &, const QString &, const QString &, int, xpo::RegistraExpedicionRequest &) {}
