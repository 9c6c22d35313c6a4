// Sending's customer port: each operation's element with its named text parameters, the text
// of "return" read.
#include "web_services/SerSENDING.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

namespace {

// Turns each customer operation into one SOAP exchange. The public methods hand the operation's
// name and an ordered list of name and value pairs to Llamar, which builds the body, sends it and
// returns the text of the reply. The operation the object holds is a template that no call
// changes, so calls leave nothing behind for one another. The factory fills that template from the
// settings and the caller's arguments.
class PuertoSENDING : public WS_clientes
{
public:
    explicit PuertoSENDING(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    QString entrada_expediciones(const QString &cliente, const QString &fichero, const QString &formato,
                                 const QString &param1) override
    {
        return Llamar(QStringLiteral("entrada_expediciones"),
                      {{"cliente", cliente}, {"fichero", fichero}, {"formato", formato}, {"param1", param1}});
    }
    QString etiquetarExpedicionZPL(const QString &cliente, const QString &expedicion) override
    {
        return Llamar(QStringLiteral("etiquetarExpedicionZPL"), {{"cliente", cliente}, {"expedicion", expedicion}});
    }
    QString etiquetarExpedicionPDF(const QString &cliente, const QString &expedicion, const QString &usuario,
                                   const QString &param1) override
    {
        return Llamar(QStringLiteral("etiquetarExpedicionPDF"),
                      {{"cliente", cliente}, {"expedicion", expedicion}, {"usuario", usuario}, {"param1", param1}});
    }
    QString cancelarExpedicion(const QString &cliente, const QString &expedicion, const QString &param1) override
    {
        return Llamar(QStringLiteral("cancelarExpedicion"), {{"cliente", cliente}, {"expedicion", expedicion}, {"param1", param1}});
    }

private:
    // Children are added in the order of the list, so each caller's list fixes both names and
    // order in the message. The names are read as Latin-1 and must stay within it.
    QString Llamar(const QString &Nombre, const QList<std::pair<const char *, QString>> &Parametros)
    {
        TOperacionSOAP o = m_operacion;
        o.Operacion = Nombre;
        TElementoSOAP cuerpo(Nombre);
        for (const auto &[nombre, valor] : Parametros) cuerpo.Agregar(QLatin1String(nombre), valor);
        // The expected reply element is derived from the operation: cancelarExpedicion waits for
        // cancelarExpedicionResponse.
        return LlamarSOAP(o, cuerpo, Nombre + QStringLiteral("Response")).TextoHijo(QStringLiteral("return"));
    }

    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<WS_clientes> GetWS_clientes(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    // The empty last argument is the SOAPAction, which this service leaves blank.
    return std::make_unique<PuertoSENDING>(servicios_web::Operacion(
        QStringLiteral("GetWS_clientes"), UseWSDL, Addr, servicios_web::AjusteServicio(QStringLiteral("SENDING.Direccion")), Transporte,
        servicios_web::AjusteServicio(QStringLiteral("SENDING.EspacioNombres")), QString()));
}
