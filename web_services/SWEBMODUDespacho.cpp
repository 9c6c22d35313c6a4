// TMDServiciosWeb: the three dispatchers, which read the carrier's configuration and hand the
// note to the routine of its provider. Each of the sixteen providers has routines of its own,
// in the provider's unit (SWEBMODUDHLExpress.cpp, SWEBMODUNACEX.cpp …; both Dachser roads in
// SWEBMODUDACHSER.cpp); a routine that meets a service the program lacks (the kernel's
// not-available error, such as a missing packing-list service) is answered as "Error: " and its
// text. Once the carrier's routine has recorded the shipment on the note, a later failure
// answers "Advertencia: " and the note keeps it.
#include "web_services/SWEBMODU.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <array>

namespace {

using RutinaGenerar = void (TMDServiciosWeb::*)(const QString &, const QString &, int, double, QString &);
using RutinaEliminar = void (TMDServiciosWeb::*)(const QString &, const QString &, int, QString &);

struct Proveedor
{
    const char *Codigo;
    RutinaGenerar Generar;
    RutinaEliminar Eliminar;
};

#define KRM_PROVEEDOR(P) Proveedor{#P, &TMDServiciosWeb::GenerarExpedicion##P, &TMDServiciosWeb::EliminarExpedicion##P}
// Tested in this order, by substring: "SEUR_REST" before "SEUR", "DACHSER_SOAP" before "DACHSER".
const std::array<Proveedor, 16> kProveedores{
    KRM_PROVEEDOR(DHLExpress),   KRM_PROVEEDOR(NACEX),   KRM_PROVEEDOR(TOURLINE),     KRM_PROVEEDOR(ASM),
    KRM_PROVEEDOR(LANGARRI),     KRM_PROVEEDOR(LOGISTICA), KRM_PROVEEDOR(XPO),        KRM_PROVEEDOR(SEUR_REST),
    KRM_PROVEEDOR(SEUR),         KRM_PROVEEDOR(SENDING), KRM_PROVEEDOR(DACHSER_SOAP), KRM_PROVEEDOR(DACHSER),
    KRM_PROVEEDOR(ARGITRANSRDA), KRM_PROVEEDOR(MRW),     KRM_PROVEEDOR(DHLParcel),    KRM_PROVEEDOR(UPS),
};
#undef KRM_PROVEEDOR

const QString kSinProveedor = QStringLiteral("Error: El transportista no tiene configurado ningún servicio web.");

bool Nombra(const QString &CfgServicioWeb, const char *Codigo)
{
    return CfgServicioWeb.contains(QStringLiteral("ProveedorServicio=") + QLatin1String(Codigo));
}

const Proveedor *ProveedorDe(const QString &CfgServicioWeb)
{
    for (const Proveedor &p : kProveedores)
        if (Nombra(CfgServicioWeb, p.Codigo)) return &p;
    return nullptr;
}

// A statement's single text value; a failing statement raises with its error text.
QString Valor(const QString &SentenciaSQL)
{
    bool fallida = false;
    const QString valor = TModuloDatos::EjecutarSentenciaSQL(SentenciaSQL, QString(), QString(), fallida);
    if (fallida) throw std::runtime_error(valor.toStdString());
    return valor;
}

QString ConfiguracionTransportista(int NumeroAlbaran, int CodigoTransporte)
{
    if (CodigoTransporte != 0)
        return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = ")
                     + Entrecomillar(QString::number(CodigoTransporte)));
    return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = (SELECT CodigoTransporte FROM ALBARAN "
                                "WHERE NumeroAlbaran = ")
                 + Entrecomillar(QString::number(NumeroAlbaran)) + QStringLiteral(")"));
}

QString ConfiguracionEtiqueta(int NumeroAlbaran, const QString &CfgEtiqueta)
{
    if (!CfgEtiqueta.isEmpty()) return CfgEtiqueta;
    return Valor(QStringLiteral("SELECT CfgEtiquetaServicioWeb FROM ALBARAN WHERE NumeroAlbaran = ")
                 + Entrecomillar(QString::number(NumeroAlbaran)));
}

// Runs a carrier routine; a carrier the program cannot reach answers with its reason.
template <class F>
QString Resultado(F &&rutina)
{
    QString resultado;
    try {
        rutina(resultado);
    } catch (const ENoDisponible &e) {
        resultado = QStringLiteral("Error: ") + e.Message();
    }
    return resultado;
}

} // namespace

QString TMDServiciosWeb::GenerarExpedicion(int NumeroAlbaran, int CodigoTransporte, const QString &CfgEtiquetaServicioWeb,
                                           double TotalAlbaran)
{
    if (NumeroAlbaran == 0) return QString();
    const QString cfg = ConfiguracionTransportista(NumeroAlbaran, CodigoTransporte);
    const QString etiqueta = ConfiguracionEtiqueta(NumeroAlbaran, CfgEtiquetaServicioWeb);
    const Proveedor *p = ProveedorDe(cfg);
    if (!p) return kSinProveedor;
    ExpedicionesRegistradas.clear();
    QString resultado;
    try {
        resultado = Resultado([&](QString &r) { (this->*(p->Generar))(etiqueta, cfg, NumeroAlbaran, TotalAlbaran, r); });
    } catch (const std::exception &e) {
        if (ExpedicionesRegistradas.isEmpty()) throw;
        resultado = QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
    // Booked means kept: what failed after the note recorded the shipment is a warning.
    if (!ExpedicionesRegistradas.isEmpty() && resultado.startsWith(QLatin1String("Error:")))
        resultado = AdvertenciaEtiquetas(ExpedicionesRegistradas.last(), resultado.mid(6).trimmed());
    ExpedicionesRegistradas.clear();
    return resultado;
}

QString TMDServiciosWeb::EliminarExpedicion(int NumeroAlbaran, int CodigoTransporte, const QString &IdEnvio)
{
    if (NumeroAlbaran == 0) return QString();
    const QString cfg = ConfiguracionTransportista(NumeroAlbaran, CodigoTransporte);
    const Proveedor *p = ProveedorDe(cfg);
    if (!p) return kSinProveedor;
    return Resultado([&](QString &r) { (this->*(p->Eliminar))(IdEnvio, cfg, NumeroAlbaran, r); });
}

QString TMDServiciosWeb::ObtenerTiposServicio(int NumeroAlbaran, int CodigoTransporte, const QString &CfgEtiquetaServicioWeb,
                                              double TotalAlbaran)
{
    if (NumeroAlbaran == 0) return QString();
    const QString cfg = ConfiguracionTransportista(NumeroAlbaran, CodigoTransporte);
    const QString etiqueta = ConfiguracionEtiqueta(NumeroAlbaran, CfgEtiquetaServicioWeb);
    const QString sinServicio = QStringLiteral("No hay servicio");
    if (Nombra(cfg, "DHLExpress"))
        return Resultado([&](QString &r) { ObtenerTiposServicioDHLExpress(etiqueta, cfg, NumeroAlbaran, TotalAlbaran, r); });
    if (Nombra(cfg, "NACEX")) return sinServicio;
    if (Nombra(cfg, "TOURLINE"))
        return Resultado([&](QString &r) { ObtenerTiposServicioTOURLINE(etiqueta, cfg, NumeroAlbaran, r); });
    for (const char *codigo : {"ASM", "LANGARRI", "LOGISTICA", "XPO"})
        if (Nombra(cfg, codigo)) return sinServicio;
    if (Nombra(cfg, "SEUR")) return Resultado([&](QString &r) { ObtenerTiposServicioSEUR(etiqueta, cfg, NumeroAlbaran, r); });
    if (Nombra(cfg, "MRW")) return sinServicio;
    return QString();
}
