#pragma once
// The reply of the territories' TicketBAI services: the root "TicketBaiResponse" in the
// namespace "urn:ticketbai:emision" with its output ("Salida") and the validation results.
// Only read: the sender parses the reply (outside input, with the bindings' limits) and binds
// its root here. Children are looked up by their local tag name in the root's namespace, so a
// reply whose prefix the sender removed reads as one that never had it; a child the reply
// lacks reads as empty text.
#include "fiscal/bindings/XMLDocument.h"
#include "fiscal/bindings/XMLHostedList.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace TicketBAIResponse {

using XMLBinding::IXMLNode;
using XMLBinding::TXMLNode;

inline constexpr char16_t kRaiz[] = u"TicketBaiResponse";

// The unit's namespace: "urn:ticketbai:emision" by default.
QString &TargetNamespace();

// "ResultadosValidacion".
class IXMLResultadosValidacion : public virtual IXMLNode
{
public:
    virtual QString Codigo() = 0;
    virtual QString Descripcion() = 0;
    virtual QString Azalpena() = 0;
    virtual void SetCodigo(const QString &value) = 0;
    virtual void SetDescripcion(const QString &value) = 0;
    virtual void SetAzalpena(const QString &value) = 0;
};

class TXMLResultadosValidacion : public TXMLNode, public IXMLResultadosValidacion
{
public:
    QString Codigo() override { return ChildText(QStringLiteral("Codigo")); }
    QString Descripcion() override { return ChildText(QStringLiteral("Descripcion")); }
    QString Azalpena() override { return ChildText(QStringLiteral("Azalpena")); }
    void SetCodigo(const QString &value) override { SetChildText(QStringLiteral("Codigo"), value); }
    void SetDescripcion(const QString &value) override { SetChildText(QStringLiteral("Descripcion"), value); }
    void SetAzalpena(const QString &value) override { SetChildText(QStringLiteral("Azalpena"), value); }
};

// The repeated "ResultadosValidacion" of "Salida": Add, Insert, Items and Count.
using IXMLResultadosValidacionList = XMLBinding::IXMLHostedList<IXMLResultadosValidacion>;
using TXMLResultadosValidacionList = XMLBinding::TXMLHostedList<IXMLResultadosValidacion>;

// "Salida".
class IXMLSalida : public virtual IXMLNode
{
public:
    virtual QString IdentificadorTBAI() = 0;
    virtual QString FechaRecepcion() = 0;
    virtual QString Estado() = 0;
    virtual QString Descripcion() = 0;
    virtual QString Azalpena() = 0;
    virtual IXMLResultadosValidacionList *ResultadosValidacion() = 0;
    virtual QString CSV() = 0;
    virtual void SetIdentificadorTBAI(const QString &value) = 0;
    virtual void SetFechaRecepcion(const QString &value) = 0;
    virtual void SetEstado(const QString &value) = 0;
    virtual void SetDescripcion(const QString &value) = 0;
    virtual void SetAzalpena(const QString &value) = 0;
    virtual void SetCSV(const QString &value) = 0;
};

class TXMLSalida : public TXMLNode, public IXMLSalida
{
public:
    QString IdentificadorTBAI() override { return ChildText(QStringLiteral("IdentificadorTBAI")); }
    QString FechaRecepcion() override { return ChildText(QStringLiteral("FechaRecepcion")); }
    QString Estado() override { return ChildText(QStringLiteral("Estado")); }
    QString Descripcion() override { return ChildText(QStringLiteral("Descripcion")); }
    QString Azalpena() override { return ChildText(QStringLiteral("Azalpena")); }
    IXMLResultadosValidacionList *ResultadosValidacion() override { return m_resultados; }
    QString CSV() override { return ChildText(QStringLiteral("CSV")); }
    void SetIdentificadorTBAI(const QString &value) override { SetChildText(QStringLiteral("IdentificadorTBAI"), value); }
    void SetFechaRecepcion(const QString &value) override { SetChildText(QStringLiteral("FechaRecepcion"), value); }
    void SetEstado(const QString &value) override { SetChildText(QStringLiteral("Estado"), value); }
    void SetDescripcion(const QString &value) override { SetChildText(QStringLiteral("Descripcion"), value); }
    void SetAzalpena(const QString &value) override { SetChildText(QStringLiteral("Azalpena"), value); }
    void SetCSV(const QString &value) override { SetChildText(QStringLiteral("CSV"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLResultadosValidacion>(QStringLiteral("ResultadosValidacion"));
        m_resultados = MakeHostedList<TXMLResultadosValidacionList>(QStringLiteral("ResultadosValidacion"),
                                                                    &TXMLNode::Make<TXMLResultadosValidacion>);
    }

private:
    TXMLResultadosValidacionList *m_resultados = nullptr;
};

// The root "TicketBaiResponse".
class IXMLTicketBaiResponse : public virtual IXMLNode
{
public:
    virtual IXMLSalida *Salida() = 0;
};

class TXMLTicketBaiResponse : public TXMLNode, public IXMLTicketBaiResponse
{
public:
    IXMLSalida *Salida() override { return ChildAs<IXMLSalida>(QStringLiteral("Salida")); }

protected:
    void AfterConstruction() override { RegisterChildNode<TXMLSalida>(QStringLiteral("Salida")); }
};

// Binds the parsed document's root "TicketBaiResponse" in the unit's namespace; any other
// root fails with "Interface not supported". The returned reference holds the document.
std::shared_ptr<IXMLTicketBaiResponse> GetTicketBaiResponse(const std::shared_ptr<XMLBinding::TXMLDocument> &Doc);

} // namespace TicketBAIResponse
