#pragma once
// The web-service configuration text of a carrier (TRANSPRT.CfgServicioWeb): the section
// "[Configuracion]" with one key=value line per setting and the section "[Plantilla]" with the
// carrier's shipment defaults, lines separated by CR LF; each section runs from its header to
// the next "[" or the end of the text.
//
// The credentials of the account ("ClaveAcceso", "ClaveAnulacion", "ClientSecret") are secrets:
// stored encrypted with the secrets key and shown as a mask (SecretosLineas); an untouched mask
// keeps the stored value, a clear value already stored is read as it is and encrypted at the
// next save.
#include <QString>
#include <QStringList>

// The known keys of "[Configuracion]", in their order.
QStringList ClavesConocidasServicioWeb();
// The lines of "[Configuracion]" (without its header), as stored.
QString SeccionConfiguracionServicioWeb(const QString &Texto);
// The lines of "[Plantilla]" without the header and without empty lines.
QString SeccionPlantillaServicioWeb(const QString &Texto);
// The editor's field list: the known keys, each followed by "=" and CR LF, then every other key
// of the configuration lines in their order.
QString CamposServicioWeb(const QString &Configuracion);
// The stored text made of both sections.
QString UnirServicioWeb(const QString &Configuracion, const QString &Plantilla);
// The keys of "[Configuracion]" whose values are secrets.
QStringList ClavesSecretasServicioWeb();
// The clear access key of a stored configuration text, as the carrier services read it.
QString ClaveAccesoServicioWeb(const QString &CfgServicioWeb);
