#include "fiscal/bindings/ticketBaiV12.h"

#include "fiscal/bindings/XMLDocument.h"

namespace ticketBaiV12 {

std::shared_ptr<IXMLTicketBai> NewTicketBai()
{
    return XMLBinding::NewBoundDocument<IXMLTicketBai, TXMLTicketBai>(QString::fromUtf16(kRaiz),
                                                                      QString::fromUtf16(kEspacioNombres));
}

} // namespace ticketBaiV12
