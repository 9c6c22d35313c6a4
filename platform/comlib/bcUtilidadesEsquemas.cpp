// TbcUtilidades::ValidarXMLConEsquema: libxml2's schema validator with a resolver that reads
// imported schemas only from files under the base folder.
#include "platform/comlib/bcUtilidades.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

#include <mutex>

namespace {

// The folder that the resolver allows while a validation runs; libxml2's resolver is one for
// the whole program, so validations take turns.
std::mutex turnoValidacion;
QString carpetaPermitida;
QString esquemaPermitido;

QString RutaLocal(const char *url)
{
    const QString texto = QString::fromUtf8(url);
    const QUrl u(texto);
    if (u.isValid() && !u.scheme().isEmpty() && u.scheme().size() > 1) {
        if (u.scheme() != QLatin1String("file")) return QString();
        return u.toLocalFile();
    }
    return texto;
}

bool Permitida(const QString &ruta)
{
    const QString canonica = QFileInfo(ruta).canonicalFilePath();
    if (canonica.isEmpty()) return false;
    if (canonica == esquemaPermitido) return true;
    const QString carpeta = QFileInfo(carpetaPermitida).canonicalFilePath();
    return !carpeta.isEmpty() && canonica.startsWith(carpeta + u'/');
}

xmlParserInputPtr CargadorLocal(const char *url, const char *, xmlParserCtxtPtr contexto)
{
    const QString ruta = url ? RutaLocal(url) : QString();
    if (ruta.isEmpty() || !Permitida(ruta)) return nullptr;
    return xmlNewInputFromFile(contexto, QFile::encodeName(QFileInfo(ruta).canonicalFilePath()).constData());
}

void Acumular(void *destino, xmlErrorPtr e)
{
    QString &texto = *static_cast<QString *>(destino);
    QString linea = QString::fromUtf8(e->message).trimmed();
    if (e->line > 0) linea = QStringLiteral("Línea %1: ").arg(e->line) + linea;
    if (!texto.isEmpty()) texto += u'\n';
    texto += linea;
}

struct Cargador
{
    xmlExternalEntityLoader anterior = xmlGetExternalEntityLoader();
    Cargador(const QString &esquema, const QString &carpeta)
    {
        esquemaPermitido = QFileInfo(esquema).canonicalFilePath();
        carpetaPermitida = carpeta;
        xmlSetExternalEntityLoader(CargadorLocal);
    }
    ~Cargador()
    {
        xmlSetExternalEntityLoader(anterior);
        carpetaPermitida.clear();
        esquemaPermitido.clear();
    }
};

} // namespace

void TbcUtilidades::ValidarXMLConEsquema(const QString &pathXML, const QString &pathXDS, const QString &basePathImportXSD,
                                         QString &Resultado)
{
    Resultado.clear();
    if (!QFileInfo(pathXDS).isFile()) {
        Resultado = QStringLiteral("No existe el esquema ") + pathXDS;
        return;
    }
    if (!QFileInfo(pathXML).isFile()) {
        Resultado = QStringLiteral("No existe el archivo ") + pathXML;
        return;
    }
    const QString base = basePathImportXSD.trimmed().isEmpty() ? QFileInfo(pathXDS).absolutePath() : basePathImportXSD;
    std::lock_guard<std::mutex> turno(turnoValidacion);
    // The schema itself is read from its path; what it imports only from the base folder.
    Cargador cargador(pathXDS, base);
    QString errores;
    xmlSchemaParserCtxtPtr analizador = xmlSchemaNewParserCtxt(QFile::encodeName(QFileInfo(pathXDS).absoluteFilePath()).constData());
    xmlSchemaSetParserStructuredErrors(analizador, Acumular, &errores);
    xmlSchemaPtr esquema = xmlSchemaParse(analizador);
    xmlSchemaFreeParserCtxt(analizador);
    if (!esquema) {
        Resultado = QStringLiteral("No se puede leer el esquema ") + pathXDS + (errores.isEmpty() ? QString() : QStringLiteral(": ") + errores);
        return;
    }
    QFile archivo(pathXML);
    const QByteArray datos = archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    xmlResetLastError();
    xmlDocPtr doc = datos.isEmpty() ? nullptr
                                    : xmlReadMemory(datos.constData(), int(datos.size()), nullptr, nullptr,
                                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xmlGetLastError();
        Resultado = QStringLiteral("El archivo no es un XML válido") + (e && e->message ? QStringLiteral(": ") + QString::fromUtf8(e->message).trimmed() : QString());
        xmlSchemaFree(esquema);
        return;
    }
    xmlSchemaValidCtxtPtr validador = xmlSchemaNewValidCtxt(esquema);
    xmlSchemaSetValidStructuredErrors(validador, Acumular, &errores);
    const int resultado = xmlSchemaValidateDoc(validador, doc);
    xmlSchemaFreeValidCtxt(validador);
    xmlFreeDoc(doc);
    xmlSchemaFree(esquema);
    if (resultado != 0) Resultado = errores.isEmpty() ? QStringLiteral("El documento no es válido según el esquema.") : errores;
}
