// TbcQBX's stylesheet transform over libxslt, with the transform's file and network access
// forbidden and both inputs parsed as outside input (no DOCTYPE, no network, size limit).
#include "platform/comlib/bcQBX.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace {

// The limit applies to the stylesheet and to the document alike, each measured before it is
// loaded; it also keeps the size within the int that xmlReadMemory takes.
constexpr qint64 kTamanoMaximoXslt = 32 * 1024 * 1024;

// Returns a tree that the caller must free, or nullptr with Error set. Neither entity substitution
// nor DTD loading is asked of the parser, and a tree that carries a DTD is freed here, so no
// caller sees one.
xmlDocPtr LeerXmlTransformacion(const QString &Path, QString &Error)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kTamanoMaximoXslt) {
        Error = QStringLiteral("Error: No se puede leer el archivo ") + Path;
        return nullptr;
    }
    const QByteArray datos = f.readAll();
    xmlDocPtr doc = xmlReadMemory(datos.constData(), int(datos.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        Error = QStringLiteral("Error: El archivo no es un XML válido: ") + Path;
        return nullptr;
    }
    if (doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        Error = QStringLiteral("Error: El archivo no puede declarar un DOCTYPE: ") + Path;
        return nullptr;
    }
    return doc;
}

} // namespace

bool TbcQBX::TransformarDocumentoAUbl(const QString &PathDocumentoOriginal, const QString &PathDocumentoUBL,
                                      const QString &PathXslt, QString &Error)
{
    Error.clear();
    xmlDocPtr hoja = LeerXmlTransformacion(PathXslt, Error);
    if (!hoja) return false;
    // On success the stylesheet frees hoja together with itself, so only the failure branch below
    // frees hoja directly.
    xsltStylesheetPtr estilo = xsltParseStylesheetDoc(hoja); // owns the document from here
    if (!estilo) {
        xmlFreeDoc(hoja);
        Error = QStringLiteral("Error: La hoja de estilo no es válida: ") + PathXslt;
        return false;
    }
    xmlDocPtr original = LeerXmlTransformacion(PathDocumentoOriginal, Error);
    if (!original) {
        xsltFreeStylesheet(estilo);
        return false;
    }
    // The preferences bind only through the context, so the transform runs only when they were
    // attached to it; otherwise resultado stays null and the call fails.
    xsltSecurityPrefsPtr seguridad = xsltNewSecurityPrefs();
    for (xsltSecurityOption o : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(seguridad, o, xsltSecurityForbid);
    xsltTransformContextPtr contexto = xsltNewTransformContext(estilo, original);
    xmlDocPtr resultado = nullptr;
    if (contexto && xsltSetCtxtSecurityPrefs(seguridad, contexto) == 0)
        resultado = xsltApplyStylesheetUser(estilo, original, nullptr, nullptr, nullptr, contexto);
    // A stylesheet can stop midway, as with xsl:message terminate="yes", and still leave a partial
    // result. The context's state tells that apart, and nothing is then written to the target.
    const bool fallida = !resultado || (contexto && contexto->state != XSLT_STATE_OK);
    bool ok = false;
    if (fallida) Error = QStringLiteral("Error: No se ha podido transformar el documento ") + PathDocumentoOriginal;
    else if (xsltSaveResultToFilename(QFile::encodeName(PathDocumentoUBL).constData(), resultado, estilo, 0) < 0)
        Error = QStringLiteral("Error: No se puede escribir el archivo ") + PathDocumentoUBL;
    else ok = true;
    // All paths after the context's creation meet here. The context refers to the preferences, the
    // document and the stylesheet, so it is freed before them.
    xmlFreeDoc(resultado);
    if (contexto) xsltFreeTransformContext(contexto);
    xsltFreeSecurityPrefs(seguridad);
    xmlFreeDoc(original);
    xsltFreeStylesheet(estilo);
    return ok;
}
