#pragma once
// What the UBL writer and reader of TbcQBX share: the namespaces, the extension that carries
// the blocks whole, the two document kinds, the blocks' parsing and the attachment name rule.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qbxubl {

inline constexpr const char *kNsCac = "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
inline constexpr const char *kNsCbc = "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";
inline constexpr const char *kNsExt = "urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2";
// The extension of ours that carries the name-value blocks.
inline constexpr const char *kNsBloques = "urn:krm:ubl:bloques:1";

struct TipoDocumento
{
    const char *raiz;        // root element
    const char *espacio;     // its namespace
    const char *elementoLinea; // line element (cac:)
    const char *claveNumero; // header key of the document's number
};
inline constexpr TipoDocumento kSolicitudOferta{
    "RequestForQuotation", "urn:oasis:names:specification:ubl:schema:xsd:RequestForQuotation-2",
    "RequestForQuotationLine", "NumeroSolicitud"};
inline constexpr TipoDocumento kOferta{"Quotation", "urn:oasis:names:specification:ubl:schema:xsd:Quotation-2",
                                       "QuotationLine", "NumeroOferta"};

using Pares = QList<std::pair<QString, QString>>; // name (empty: a line without "="), value

// The block's non-empty lines, CR LF or LF separated.
QStringList LineasBloque(const QString &Bloque);
// A "name=value" line (split at the first "="); a line without "=" gives an empty name.
std::pair<QString, QString> Par(const QString &Linea);
QString UnirPar(const std::pair<QString, QString> &Par);
// The first value of the name, empty when absent.
QString Valor(const Pares &Lista, const QString &Nombre);

// True when the file name may be written into a folder: not empty, no "..", "/", "\" or
// control characters, and not "." alone.
bool NombreAdjuntoValido(const QString &Nombre);

// A date of the blocks (regional short format) as "yyyy-mm-dd"; empty when it is none.
QString FechaISO(const QString &Texto);
// A number of the blocks (regional format) with "." as decimal point; empty when it is none.
QString NumeroInvariante(const QString &Texto);

} // namespace qbxubl
