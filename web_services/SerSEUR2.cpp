// SEUR's catalogue port: the reply's variant list read as its entries, each entry's items as
// texts in order.
#include "web_services/SerSEUR2.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

namespace {

// Asks SEUR's catalogue for the services and flattens the nested reply into a list of text lists.
// The single method works on a copy of the stored operation, numbers its four parameters from in0
// to in3 and walks two levels below "out": entries, then their items.
class PuertoConsultasSEUR : public WSServiciosWebPublicosPortType
{
public:
    explicit PuertoConsultasSEUR(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    QList<QStringList> infoServicio(const QString &in0, const QString &in1, const QString &in2, const QString &in3) override
    {
        TOperacionSOAP o = m_operacion;
        o.Operacion = QStringLiteral("infoServicio");
        TElementoSOAP cuerpo(o.Operacion);
        const QStringList parametros{in0, in1, in2, in3};
        for (int i = 0; i < parametros.size(); ++i) cuerpo.Agregar(QStringLiteral("in") + QString::number(i), parametros[i]);
        const TElementoSOAP respuesta = LlamarSOAP(o, cuerpo, QStringLiteral("infoServicioResponse"));
        QList<QStringList> entradas;
        // A reply without "out" gives an empty list rather than an error, so the caller cannot
        // tell it from an empty catalogue.
        if (const TElementoSOAP *out = respuesta.Hijo(QStringLiteral("out")))
            for (const TElementoSOAP &entrada : out->Hijos) {
                // Element names are not checked and an empty item still adds its text, so
                // positions hold: items A, empty, C give three texts. An entry without items gives
                // an empty list, so check the size before indexing.
                QStringList items;
                for (const TElementoSOAP &item : entrada.Hijos) items << item.Texto;
                entradas << items;
            }
        return entradas;
    }

private:
    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<WSServiciosWebPublicosPortType> GetWSServiciosWebPublicosPortType(bool UseWSDL, const QString &Addr,
                                                                                  const TOperacionSOAP *Transporte)
{
    return std::make_unique<PuertoConsultasSEUR>(servicios_web::Operacion(
        QStringLiteral("GetWSServiciosWebPublicosPortType"), UseWSDL, Addr,
        servicios_web::AjusteServicio(QStringLiteral("SEURConsultas.Direccion")), Transporte,
        servicios_web::AjusteServicio(QStringLiteral("SEURConsultas.EspacioNombres")), QString()));
}
