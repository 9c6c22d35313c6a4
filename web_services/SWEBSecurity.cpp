// The WS-Security header written as SOAP elements.
#include "web_services/SWEBSecurity.h"



namespace wsse {

// Turns the header's value classes into a tree of SOAP elements. Each Elemento builds its own node
// and appends its children's, so Security leads to UsernameToken and from there to the name,
// password, nonce and creation time. Password and Nonce share AttributedString::Elemento and add
// their own attribute through a virtual method. The objects are only read, so an element can be
// built again from the same values.
const QString EspacioSecext = QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd");
const QString EspacioUtility = QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd");
const QString TipoPasswordText =
    QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText");
const QString CodificacionBase64Binary =
    QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary");

namespace {

const QString kSobre = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

TElementoSOAP ElementoEn(const QString &Espacio, const QString &Nombre, const QString &Texto = QString())
{
    TElementoSOAP e(Nombre, Texto);
    e.EspacioNombres = Espacio;
    return e;
}

// Converts before formatting, because the final Z is a literal and would be wrong on a local time:
// 10:30 at UTC+2 is written as 08:30:00.000Z.
QString FechaUTC(const QDateTime &Valor)
{
    return Valor.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// Being set is what counts here: an Id that holds an empty text is still written.
void AgregarId(TElementoSOAP &e, const std::optional<Id> &Valor)
{
    if (Valor) e.Atributos.append({EspacioUtility, QStringLiteral("Id"), *Valor});
}

} // namespace

QString TextoDe(tTimestampFault)
{
    return QStringLiteral("wsu:MessageExpired");
}

TElementoSOAP AttributedString::Elemento(const QString &Nombre) const
{
    TElementoSOAP e = ElementoEn(EspacioSecext, Nombre, Text);
    AgregarId(e, Id);
    // The virtual call adds the derived class's attribute after the wsu:Id; the base version adds
    // nothing.
    AgregarAtributos(e);
    return e;
}

void Password::AgregarAtributos(TElementoSOAP &e) const
{
    // The empty namespace makes Type an unqualified attribute, unlike the wsu:Id.
    if (Type_) e.Atributos.append({QString(), QStringLiteral("Type"), *Type_});
}

void Nonce::AgregarAtributos(TElementoSOAP &e) const
{
    if (EncodingType) e.Atributos.append({QString(), QStringLiteral("EncodingType"), *EncodingType});
}

TElementoSOAP Username::Elemento() const
{
    return ElementoEn(EspacioSecext, QStringLiteral("Username"), Text);
}

TElementoSOAP Created::Elemento() const
{
    return ElementoEn(EspacioUtility, QStringLiteral("Created"), FechaUTC(Value));
}

TElementoSOAP Expires::Elemento() const
{
    return ElementoEn(EspacioUtility, QStringLiteral("Expires"), FechaUTC(Value));
}

TElementoSOAP UsernameToken::Elemento() const
{
    TElementoSOAP e = ElementoEn(EspacioSecext, QStringLiteral("UsernameToken"));
    // This Id is a plain text, so empty stands for absent, in contrast to the optional Id of
    // AgregarId.
    if (!Id.isEmpty()) {
        e.Prefijos.append({QStringLiteral("wsu"), EspacioUtility});
        e.Atributos.append({EspacioUtility, QStringLiteral("Id"), Id});
    }
    // Inside this class these names mean the optional members, not the classes of the same name.
    // The children are written in this fixed order, and unset ones leave no element.
    if (Username) e.Agregar(Username->Elemento());
    if (Password) e.Agregar(Password->Elemento());
    if (Nonce) e.Agregar(Nonce->Elemento());
    if (Created) e.Agregar(Created->Elemento());
    return e;
}

TElementoSOAP Timestamp::Elemento() const
{
    TElementoSOAP e = ElementoEn(EspacioUtility, QStringLiteral("Timestamp"));
    AgregarId(e, Id);
    if (Created) e.Agregar(Created->Elemento());
    if (Expires) e.Agregar(Expires->Elemento());
    return e;
}

TElementoSOAP Security::Elemento() const
{
    TElementoSOAP e = ElementoEn(EspacioSecext, QStringLiteral("Security"));
    // There are three cases: unset writes no attribute, false writes "0" and true writes "1".
    if (MustUnderstand) e.Atributos.append({kSobre, QStringLiteral("mustUnderstand"), *MustUnderstand ? QStringLiteral("1") : QStringLiteral("0")});
    if (UsernameToken) e.Agregar(UsernameToken->Elemento());
    return e;
}

} // namespace wsse
