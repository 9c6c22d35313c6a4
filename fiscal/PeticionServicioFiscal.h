#pragma once
// What the clients of the tax services share: the authorities they trust, the company's
// signing certificate presented as the client certificate, and their time limits.
#include "platform/net/ClienteHTTP.h"

#include <QString>

// The PEM file of the authorities that the tax services' certificates must chain to, instead
// of the system's; empty (the default): the system's. Server certificates are always checked.
QString &ArchivoCAServiciosFiscales();

// A request to a tax service: its address, 60 seconds to connect and 60 for the whole
// exchange, a reply of at most 20 MB, the trusted authorities above and, when the certificate
// folder holds it with its key, the company's signing certificate.
TPeticionHTTP PeticionServicioFiscal(const QString &Direccion);

// The temporary folder (CarpetaTemporal, else the system's), ending with its separator.
QString CarpetaTemporalFiscal();

// The largest reply a tax service may send, in bytes.
inline constexpr qint64 kMaxRespuestaServicioFiscal = 20LL * 1024 * 1024;
