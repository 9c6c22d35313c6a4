#pragma once
// The namespaces of the LROE documents: the address of each schema file on the tax
// authority's web host, "https://" + host + "/fitxategiak/batuz/LROE/esquemas/" + the unit's
// name + ".xsd". The host is one value for every LROE unit, read by each entry function when
// it is called; the fiscal reporting sets it from its configuration and rewrites its
// documents' prefixes with the same value. An address that is not the schema's
// targetNamespace makes the authority refuse every request and every reply fail to load.
#include <QString>

namespace XMLBinding::LROE {

// The authority's schema host, the value in force until the configuration gives another.
inline constexpr char16_t kHostEsquemasPorDefecto[] = u"www.batuz.eus";

QString HostEsquemas();
// An empty host restores the default.
void EstablecerHostEsquemas(const QString &host);
// The namespace of the unit's document.
QString EspacioNombres(const QString &unidad);

} // namespace XMLBinding::LROE
