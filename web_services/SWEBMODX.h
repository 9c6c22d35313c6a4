#pragma once
// TMDServiciosWebExt: the extension data module of the carrier web services, whose methods are
// the hooks that can replace the built-in body of TMDServiciosWeb's overridable routines. Each
// such routine asks TMDServiciosWeb::MetodoExtImplementado with its own name first; when
// ":" + name + ":" occurs in MetodosImplementados it hands its own arguments to the hook of the
// same name here instead of running its body. No hook is implemented in this system: the list
// is empty and every hook gives the empty answer.
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class TValorJSON;
class PutExpeditionRequest;
namespace dhlexpress {
class ShipmentRequest;
}
namespace mrw {
class TransmEnvio;
struct BultoRequest;
struct NotificacionRequest;
} // namespace mrw
namespace xpo {
class RegistraExpedicionRequest;
}
#include <QList>
class TMDServiciosWeb_DatosExpedicion;
struct TMDServiciosWeb_LineaDetalleExpedicion;

class TMDServiciosWebExt : public QObject
{
    Q_OBJECT
public:
    explicit TMDServiciosWebExt(QObject *Owner = nullptr);
    ~TMDServiciosWebExt() override;
    void ModuloDatosCreate(QObject *Sender);

    // The implemented hooks, each as ":" + name + ":"; empty in this system.
    static QString MetodosImplementados;

    // ---- Hooks: each leaves what it is handed as it came ----------------------------------
    void ObtenerDatosExpedicionAlbaran(int NumeroAlbaran, TMDServiciosWeb_DatosExpedicion &Datos, const QString &Opciones);
    void ObtenerLineasDetalleExpedicionAlbaran(int NumeroAlbaran, std::vector<TMDServiciosWeb_LineaDetalleExpedicion> &Lineas);
    void ObtenerDatosEnvioLOGISTICA(const QString &CfgEtiqueta, const QString &ProviderCode, const QString &Clave,
                                    int NumeroAlbaran, TValorJSON &Peticion);
    void ObtenerDatosEnvioTOURLINE(const QString &CfgEtiqueta, int NumeroAlbaran, double ValorMercancia,
                                   PutExpeditionRequest &Peticion);
    void ObtenerDatosEnvioDHLExpress(const QString &CfgEtiqueta, int NumeroAlbaran, double ValorMercancia,
                                     dhlexpress::ShipmentRequest &Request);
    void ObtenerDatosEnvioMRW(const QString &CfgEtiqueta, int NumeroAlbaran, mrw::TransmEnvio &Envio);
    void ObtenerListaBultosMRW(int NumeroAlbaran, QList<mrw::BultoRequest> &Bultos);
    void ObtenerNotificacionesMRW(const QString &Canal, const QString &Tipo, const QString &Email, const QString &Telefono,
                                  QList<mrw::NotificacionRequest> &Notificaciones);
    void ObtenerDatosEnvioSEUR(const QString &CfgEtiqueta, const QString &Usuario, const QString &ClaveAcceso,
                               int NumeroAlbaran, QString &Texto);
    void ObtenerDatosEnvioSEUR_REST(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Envio);
    void ObtenerDatosEnvio_UPS_REST(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Body);
    void ObtenerDatosEtiqueta_UPS_REST(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Body);
    void ObtenerDatosEnvioDHLParcel(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Body);
    void ObtenerDatosEnvioSENDING(const QString &CfgEtiqueta, const QString &Usuario, int NumeroAlbaran, QString &Texto);
    void ObtenerDatosEnvioLANGARRI(const QString &CfgEtiqueta, const QString &Usuario, const QString &Clave, int NumeroAlbaran,
                                   double ValorMercancia, QStringList &Datos);
    void ObtenerDatosEnvioASM(const QString &CfgEtiqueta, const QString &UidCliente, int NumeroAlbaran, QString &Documento);
    void ObtenerDatosEnvioNACEX(const QString &CfgEtiqueta, int NumeroAlbaran, double TotalAlbaran, QStringList &Lista);
    void ObtenerDatosEnvioDACHSER(const QString &CfgEtiqueta, int NumeroAlbaran, QString &Registro);
    void ObtenerDatosEnvioARGITRANSRDA(const QString &CfgEtiqueta, int NumeroAlbaran, QString &Registro);
    void ObtenerDatosEnvioXPO(const QString &CfgEtiqueta, const QString &Usuario, const QString &Clave, int NumeroAlbaran,
                              xpo::RegistraExpedicionRequest &Peticion);
};

extern TMDServiciosWebExt *MDServiciosWebExt;
