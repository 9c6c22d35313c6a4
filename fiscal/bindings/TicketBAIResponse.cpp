#include "fiscal/bindings/TicketBAIResponse.h"

namespace TicketBAIResponse {

QString &TargetNamespace()
{
    static QString espacio = QStringLiteral("urn:ticketbai:emision");
    return espacio;
}

std::shared_ptr<IXMLTicketBaiResponse> GetTicketBaiResponse(const std::shared_ptr<XMLBinding::TXMLDocument> &Doc)
{
    Doc->RegisterDocBinding(QString::fromUtf16(kRaiz), TargetNamespace(), &TXMLNode::Make<TXMLTicketBaiResponse>);
    IXMLTicketBaiResponse *root = XMLBinding::AsInterface<IXMLTicketBaiResponse>(Doc->DocumentElement());
    return std::shared_ptr<IXMLTicketBaiResponse>(Doc, root);
}

} // namespace TicketBAIResponse
