// NACEX's port: each operation's element with its texts and lists, the reply's list read.
#include "web_services/SerNACEX.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

namespace {

// Sends positional texts and lists to the service and gives back each reply as a flat list of
// texts. An operation builds its body element and hands it to Llamar with the name of the result
// element to look for; Llamar derives the operation and reply names from the body, and
// LeerListaNACEX flattens the answer. The list items share this name in the requests, while
// replies are read without checking the item names.
const QString kItemNACEX = QStringLiteral("return");

// A list parameter: its element holding one "return" item per text.
TElementoSOAP ListaNACEX(const QString &Nombre, const authDevolucionResponse &Textos)
{
    TElementoSOAP lista(Nombre);
    // An empty text still gets its item, so later texts keep their positions; an empty list gives
    // the element with no items.
    for (const QString &t : Textos) lista.Agregar(kItemNACEX, t);
    return lista;
}

// The reply's list: the items of its result element, or, when the result elements carry
// their texts themselves, the texts of them all; an empty result element is the empty list.
authDevolucionResponse LeerListaNACEX(const TElementoSOAP &Respuesta, const QString &Resultado)
{
    authDevolucionResponse textos;
    const TElementoSOAP *resultado = Respuesta.Hijo(Resultado);
    // A reply lacking the result element gives an empty list and no error, the same answer as for
    // an empty result.
    if (!resultado) return textos;
    // Child elements mark the wrapped form: one "return" holding items A and B gives the list A,
    // B.
    if (!resultado->Hijos.isEmpty()) {
        for (const TElementoSOAP &item : resultado->Hijos) textos << item.Texto;
        return textos;
    }
    // In the flat form the result element itself repeats: two "return" elements with texts A and B
    // also give A, B. Elements of other names are skipped, and an empty text among several is kept
    // so that positions hold.
    for (const TElementoSOAP &e : Respuesta.Hijos)
        if (e.Nombre == Resultado) textos << e.Texto;
    // One empty result element is the empty list.
    if (textos.size() == 1 && textos.first().isEmpty()) textos.clear();
    return textos;
}

class PuertoNACEX : public nacexwsSEI
{
public:
    explicit PuertoNACEX(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    authDevolucionResponse putExpedicion(const QString &String_1, const QString &String_2,
                                         const authDevolucionResponse &arrayOfString_3) override
    {
        TElementoSOAP cuerpo(QStringLiteral("putExpedicion"));
        cuerpo.Agregar(QStringLiteral("String_1"), String_1);
        cuerpo.Agregar(QStringLiteral("String_2"), String_2);
        cuerpo.Agregar(ListaNACEX(QStringLiteral("arrayOfString_3"), arrayOfString_3));
        return Llamar(cuerpo, QStringLiteral("return"));
    }
    authDevolucionResponse getEtiqueta(const QString &String_1, const QString &String_2, const QString &String_3,
                                       const QString &String_4) override
    {
        TElementoSOAP cuerpo(QStringLiteral("getEtiqueta"));
        cuerpo.Agregar(QStringLiteral("String_1"), String_1);
        cuerpo.Agregar(QStringLiteral("String_2"), String_2);
        cuerpo.Agregar(QStringLiteral("String_3"), String_3);
        cuerpo.Agregar(QStringLiteral("String_4"), String_4);
        // This reply names its element "result", whereas the other two operations use "return";
        // with the wrong name the list would come back empty without an error.
        return Llamar(cuerpo, QStringLiteral("result"));
    }
    authDevolucionResponse cancelExpedicion(const QString &String_1, const QString &String_2,
                                            const authDevolucionResponse &arrayOfString_3) override
    {
        TElementoSOAP cuerpo(QStringLiteral("cancelExpedicion"));
        cuerpo.Agregar(QStringLiteral("String_1"), String_1);
        cuerpo.Agregar(QStringLiteral("String_2"), String_2);
        cuerpo.Agregar(ListaNACEX(QStringLiteral("arrayOfString_3"), arrayOfString_3));
        return Llamar(cuerpo, QStringLiteral("return"));
    }

private:
    authDevolucionResponse Llamar(const TElementoSOAP &Cuerpo, const QString &Resultado)
    {
        TOperacionSOAP o = m_operacion;
        // The body's own name drives the call: "getEtiqueta" is the operation and
        // "getEtiquetaResponse" the expected reply.
        o.Operacion = Cuerpo.Nombre;
        return LeerListaNACEX(LlamarSOAP(o, Cuerpo, Cuerpo.Nombre + QStringLiteral("Response")), Resultado);
    }

    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<nacexwsSEI> GetnacexwsSEI(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    // The last argument, the action, is empty for all operations, so no placeholder for the name
    // is needed.
    return std::make_unique<PuertoNACEX>(servicios_web::Operacion(
        QStringLiteral("GetnacexwsSEI"), UseWSDL, Addr, servicios_web::AjusteServicio(QStringLiteral("NACEX.Direccion")), Transporte,
        servicios_web::AjusteServicio(QStringLiteral("NACEX.EspacioNombres")), QString()));
}
