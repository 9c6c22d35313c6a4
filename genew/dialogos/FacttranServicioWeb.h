#pragma once
// The web-service configuration text of a carrier (TRANSPRT.CfgServicioWeb): the section
// "[Configuracion]" with one key=value line per setting and the section "[Plantilla]" with the
// carrier's shipment defaults, lines separated by CR LF; each section runs from its header to
// the next "[" or the end of the text.
//
// "ClaveAcceso" is a secret: it is stored encrypted with the secrets key and shown as a mask;
// an untouched mask keeps the stored value, a clear value already stored is read as it is and
// encrypted at the next save.
#include <QString>
#include <QStringList>

// The mask that stands for a stored access key.
extern const QString kMascaraClaveAcceso;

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
// The lines with the value of "ClaveAcceso" replaced by the mask (an empty value stays empty).
QString OcultarClaveAcceso(const QString &Lineas);
// The lines to store after editing: a "ClaveAcceso" still showing the mask takes the value of
// the stored lines (encrypted when it was clear), any other value is encrypted.
QString GuardarClaveAcceso(const QString &Editadas, const QString &Guardadas);
// The clear access key of a stored configuration text, as the carrier services read it.
QString ClaveAccesoServicioWeb(const QString &CfgServicioWeb);
