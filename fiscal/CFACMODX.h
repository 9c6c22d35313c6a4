#pragma once
// TMDCFacturaExt: the extension module of the fiscal invoice module. An installation may put
// its own module in its place and name the operations it implements in
// fiscal::MetodosExtImplementados, each between colons (":GetLineasDetalleParaTicketBAI:"); the fiscal
// invoice module then answers those operations with the extension's result. This program
// implements none: the list is empty and every operation answers an empty result.
#include "fiscal/LineasDetalleTicketBAI.h"

#include <QString>

class TMDCFacturaExt
{
public:
    virtual ~TMDCFacturaExt() = default;

    virtual QString GetSentenciaSQLContable_CSG_240(int Ejercicio, int NumeroDocumento);
    virtual QString GetSentenciaSQLContable_SSG_240(int Ejercicio, int NumeroDocumento);
    virtual TListaLineasDetalleTicketBAI GetLineasDetalleParaTicketBAI(int NumeroFactura);
};

namespace fiscal {
// The operations the extension implements, each between colons; empty in this program.
extern QString MetodosExtImplementados;
} // namespace fiscal

// The extension that takes this one's place, when an installation creates one; none by default.
extern TMDCFacturaExt *MDCFacturaExt;

// The extension in use: MDCFacturaExt when set, else this program's own.
TMDCFacturaExt &ExtensionCFactura();
