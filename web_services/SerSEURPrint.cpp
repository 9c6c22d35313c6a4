// SEUR's label printing port: the operation's element with its parameters in order, the reply
// part "out" read into its class.
#include "web_services/SerSEURPrint.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

namespace {

// Requests SEUR labels in two forms, printer text and PDF, over one shared exchange. Both public
// methods flatten their arguments into a text list, let Llamar send it and return the "out"
// element, then copy that element's children into the reply class. Transport errors, faults and a
// missing "out" surface as exceptions from Llamar, so a result object is filled only from a reply
// that has the part.
class PuertoImpresionSEUR : public ImprimirECBWebServicePortType
{
public:
    explicit PuertoImpresionSEUR(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    ResponseImprConECBWS impresionIntegracionConECBWS(const QString &in0, const QString &in1, const QString &in2, const QString &in3,
                                                      const QString &in4, const QString &in5, const QString &in6, const QString &in7,
                                                      int in8, int in9, const QString &in10) override
    {
        // The place in this list decides the element name, so the integers are turned into text
        // where they stand: TextoSOAP(in8) is the ninth entry, index 8, and goes out as in8.
        const TElementoSOAP out = Llamar(QStringLiteral("impresionIntegracionConECBWS"),
                                         {in0, in1, in2, in3, in4, in5, in6, in7, TextoSOAP(in8), TextoSOAP(in9), in10});
        ResponseImprConECBWS r;
        // ECB and refExped are arrays in the reply, one text per item, while mensaje and traza are
        // single texts.
        r.ECB = TextosArreglo(out, QStringLiteral("ECB"));
        r.mensaje = out.TextoHijo(QStringLiteral("mensaje"));
        r.refExped = TextosArreglo(out, QStringLiteral("refExped"));
        r.traza = out.TextoHijo(QStringLiteral("traza"));
        return r;
    }

    ResponseImprPDFConECBWS impresionIntegracionPDFConECBWS(const QString &in0, const QString &in1, const QString &in2,
                                                            const QString &in3, const QString &in4, int in5, int in6,
                                                            const QString &in7) override
    {
        // Here the integers sit at index 5 and 6, not 8 and 9 as in the printer form; the two
        // lists are not interchangeable.
        const TElementoSOAP out = Llamar(QStringLiteral("impresionIntegracionPDFConECBWS"),
                                         {in0, in1, in2, in3, in4, TextoSOAP(in5), TextoSOAP(in6), in7});
        ResponseImprPDFConECBWS r;
        r.ECB = TextosArreglo(out, QStringLiteral("ECB"));
        r.PDF = out.TextoHijo(QStringLiteral("PDF"));
        r.mensaje = out.TextoHijo(QStringLiteral("mensaje"));
        r.refExped = TextosArreglo(out, QStringLiteral("refExped"));
        return r;
    }

private:
    // The reply's "out" element; a reply without it is refused.
    TElementoSOAP Llamar(const QString &Nombre, const QStringList &Parametros)
    {
        TOperacionSOAP o = m_operacion;
        o.Operacion = Nombre;
        TElementoSOAP cuerpo(Nombre);
        for (int i = 0; i < Parametros.size(); ++i) cuerpo.Agregar(QStringLiteral("in") + QString::number(i), Parametros[i]);
        const TElementoSOAP respuesta = LlamarSOAP(o, cuerpo, Nombre + QStringLiteral("Response"));
        const TElementoSOAP *out = respuesta.Hijo(QStringLiteral("out"));
        // Without this check an unexpected reply would look like a label with every field empty.
        if (!out) throw ESOAPError(QStringLiteral("La respuesta SOAP no contiene el elemento out."));
        // Returned by value because respuesta ends with this method, and a pointer into it would
        // dangle.
        return *out;
    }

    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<ImprimirECBWebServicePortType> GetImprimirECBWebServicePortType(bool UseWSDL, const QString &Addr,
                                                                                const TOperacionSOAP *Transporte)
{
    return std::make_unique<PuertoImpresionSEUR>(servicios_web::Operacion(
        QStringLiteral("GetImprimirECBWebServicePortType"), UseWSDL, Addr,
        servicios_web::AjusteServicio(QStringLiteral("SEURImpresion.Direccion")), Transporte,
        servicios_web::AjusteServicio(QStringLiteral("SEURImpresion.EspacioNombres")), QString()));
}
