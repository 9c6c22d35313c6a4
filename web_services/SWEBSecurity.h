#pragma once
// SWEBSecurity: the OASIS WS-Security 1.0 header with a user-name token, as elements of a SOAP
// message, and the standard's timestamp element and fault code. The token writes its wsu:Id
// itself; optional attributes are written only when set. No message carries the timestamp.
#include "platform/net/ClienteSOAP.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace wsse {

// The WS-Security 1.0 extension ("secext") and utility namespaces.
extern const QString EspacioSecext;
extern const QString EspacioUtility;
// The PasswordText type of the user-name token profile and the Base64Binary encoding type.
extern const QString TipoPasswordText;
extern const QString CodificacionBase64Binary;

// The simple type Id of the utility namespace.
using Id = QString;

enum class tTimestampFault { wsu_MessageExpired };
// "wsu:MessageExpired".
QString TextoDe(tTimestampFault Valor);

class AttributedString
{
public:
    virtual ~AttributedString() = default;
    QString Text;
    std::optional<wsse::Id> Id; // the wsu:Id attribute
    // The element of that name in the secext namespace.
    TElementoSOAP Elemento(const QString &Nombre) const;

protected:
    virtual void AgregarAtributos(TElementoSOAP &) const {}
};

class Password : public AttributedString
{
public:
    std::optional<QString> Type_; // written as "Type"
    TElementoSOAP Elemento() const { return AttributedString::Elemento(QStringLiteral("Password")); }

protected:
    void AgregarAtributos(TElementoSOAP &e) const override;
};

class Nonce : public AttributedString
{
public:
    std::optional<QString> EncodingType;
    TElementoSOAP Elemento() const { return AttributedString::Elemento(QStringLiteral("Nonce")); }

protected:
    void AgregarAtributos(TElementoSOAP &e) const override;
};

class Username
{
public:
    QString Text;
    TElementoSOAP Elemento() const;
};

// Created and Expires: XML date-times of the utility namespace, written in UTC with "Z".
class Created
{
public:
    QDateTime Value;
    TElementoSOAP Elemento() const;
};

class Expires
{
public:
    QDateTime Value;
    TElementoSOAP Elemento() const;
};

class UsernameToken
{
public:
    std::optional<wsse::Username> Username;
    std::optional<wsse::Password> Password;
    std::optional<wsse::Nonce> Nonce;
    std::optional<wsse::Created> Created;
    // Not a serialised member: when not empty the token declares the prefix "wsu" and carries
    // wsu:Id with this value.
    QString Id;
    TElementoSOAP Elemento() const;
};

class Timestamp
{
public:
    std::optional<wsse::Created> Created;
    std::optional<wsse::Expires> Expires;
    std::optional<wsse::Id> Id;
    TElementoSOAP Elemento() const;
};

// The header: its token, and soapenv:mustUnderstand when set.
class Security
{
public:
    std::optional<wsse::UsernameToken> UsernameToken;
    std::optional<bool> MustUnderstand;
    TElementoSOAP Elemento() const;
};

} // namespace wsse
