// Dachser's result port: the request written, the reply's lists and totals read.
#include "web_services/SerDACHSEREtiqueta.h"

#include <utility>

namespace dachser {

namespace {

// Asks for the result of an uploaded file and turns the reply into lists and totals.
// GetObtencionResultadosWSPortType builds the port, whose single operation sends the request
// through the shared Dachser call. The reply's repeated members go through ItemsLista, its outcome
// through ResultadoOperacionVO::Leer and its totals through Entero.
const QString kUnidadEtiqueta = QStringLiteral("DACHSEREtiqueta");

// Text that is not a whole number gives 0, as toInt does, so a total of 0 can also mean that none
// was readable. The operation's code is stricter: there Leer raises.
int Entero(const TElementoSOAP &e, const char *Nombre)
{
    return e.TextoHijo(QLatin1String(Nombre)).trimmed().toInt();
}

class PuertoObtencionResultados : public ObtencionResultadosWSPortType
{
public:
    explicit PuertoObtencionResultados(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    ResultadoObtencionIntegracionVO consultaIntegracion(const DatosOperacionVO &arg0, const DatosObtencionIntegracionVO &arg1) override
    {
        const TElementoSOAP r =
            LlamarOperacionDACHSER(m_operacion, kUnidadEtiqueta, QStringLiteral("consultaIntegracion"), arg0, arg1.Elemento());
        ResultadoObtencionIntegracionVO v;
        // A label is the item's own text, whether it came in an anyType child or directly in
        // etiquetas.
        for (const TElementoSOAP *e : ItemsLista(r, QStringLiteral("etiquetas"), QStringLiteral("anyType"))) v.etiquetas << e->Texto;
        // The braces fill ExpedicionWSVO by position, so these five reads must keep the order of
        // its fields; all are texts, and the compiler would not notice a swap.
        for (const TElementoSOAP *e : ItemsLista(r, QStringLiteral("expediciones"), QStringLiteral("ExpedicionWSVO")))
            v.expediciones << ExpedicionWSVO{e->TextoHijo(QStringLiteral("fechaExpedicion")), e->TextoHijo(QStringLiteral("numExpedicion")),
                                             e->TextoHijo(QStringLiteral("numUnico")), e->TextoHijo(QStringLiteral("referencia")),
                                             e->TextoHijo(QStringLiteral("referencia2"))};
        for (const TElementoSOAP *e : ItemsLista(r, QStringLiteral("lineasErroneas"), QStringLiteral("LineasErroneasVO")))
            v.lineasErroneas << LineasErroneasVO{e->TextoHijo(QStringLiteral("error")), e->TextoHijo(QStringLiteral("linea"))};
        // Raises when the result is absent or its code unreadable, and then the lists already
        // gathered in v are lost with it. A code other than 0 does not stop the reading: the
        // totals below are still filled in.
        v.resultadoOperacion = ResultadoOperacionVO::Leer(r);
        v.totaLineasProcesadas = Entero(r, "totaLineasProcesadas");
        v.totalBultosIntegrados = Entero(r, "totalBultosIntegrados");
        v.totalExpedicionesCorrectas = Entero(r, "totalExpedicionesCorrectas");
        v.totalExpedicionesIntegradas = Entero(r, "totalExpedicionesIntegradas");
        v.totalExpedicionesRechazadas = Entero(r, "totalExpedicionesRechazadas");
        v.totalLineasErroneas = Entero(r, "totalLineasErroneas");
        return v;
    }

private:
    TOperacionSOAP m_operacion;
};

} // namespace

// Writes the request with idPeticion, the id that names the upload being asked about.
TElementoSOAP DatosObtencionIntegracionVO::Elemento() const
{
    TElementoSOAP e(QStringLiteral("arg1"));
    AgregarOpcional(e, QStringLiteral("clienteEtiqueta"), clienteEtiqueta);
    AgregarOpcional(e, QStringLiteral("idPeticion"), idPeticion);
    AgregarOpcional(e, QStringLiteral("password"), password);
    AgregarOpcional(e, QStringLiteral("usuario"), usuario);
    return e;
}

} // namespace dachser

std::unique_ptr<dachser::ObtencionResultadosWSPortType> GetObtencionResultadosWSPortType(bool UseWSDL, const QString &Addr,
                                                                                          const TOperacionSOAP *Transporte)
{
    return std::make_unique<dachser::PuertoObtencionResultados>(dachser::OperacionDACHSER(
        QStringLiteral("GetObtencionResultadosWSPortType"), dachser::kUnidadEtiqueta, UseWSDL, Addr, Transporte));
}
