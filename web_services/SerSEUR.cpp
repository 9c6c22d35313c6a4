// SEUR's pickup port: each operation's element with its text parameters, the text of "out" read.
#include "web_services/SerSEUR.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

namespace {

// Sends SEUR pickup requests whose parameters have no names of their own, only positions. Each
// public method passes its values as a list to Llamar, which numbers them, makes the exchange and
// returns the reply's text; the factory prepares the operation that Llamar copies for each call.
class PuertoRecogidasSEUR : public WSCrearRecogidaPortType
{
public:
    explicit PuertoRecogidasSEUR(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    QString crearRecogida(const QString &in0) override { return Llamar(QStringLiteral("crearRecogida"), {in0}); }
    QString anularRecogida(const QString &in0, const QString &in1, const QString &in2, const QString &in3) override
    {
        return Llamar(QStringLiteral("anularRecogida"), {in0, in1, in2, in3});
    }

private:
    QString Llamar(const QString &Nombre, const QStringList &Parametros)
    {
        TOperacionSOAP o = m_operacion;
        o.Operacion = Nombre;
        TElementoSOAP cuerpo(Nombre);
        // The index becomes the element name, so the order of the list is the contract:
        // anularRecogida's four values go out as in0, in1, in2 and in3, and leaving one out would
        // rename those after it.
        for (int i = 0; i < Parametros.size(); ++i) cuerpo.Agregar(QStringLiteral("in") + QString::number(i), Parametros[i]);
        return LlamarSOAP(o, cuerpo, Nombre + QStringLiteral("Response")).TextoHijo(QStringLiteral("out"));
    }

    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<WSCrearRecogidaPortType> GetWSCrearRecogidaPortType(bool UseWSDL, const QString &Addr,
                                                                    const TOperacionSOAP *Transporte)
{
    return std::make_unique<PuertoRecogidasSEUR>(servicios_web::Operacion(
        QStringLiteral("GetWSCrearRecogidaPortType"), UseWSDL, Addr, servicios_web::AjusteServicio(QStringLiteral("SEURRecogidas.Direccion")),
        Transporte, servicios_web::AjusteServicio(QStringLiteral("SEURRecogidas.EspacioNombres")), QString()));
}
