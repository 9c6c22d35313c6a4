// TbcUtilidades::ValidarXMLConEsquema: libxml2's schema validator with a resolver that reads
// imported schemas only from files of the base folder, never from the network. An import is
// read where its location points when that file lies inside the base folder; otherwise (a web
// address, a relative path that leaves the base folder, a file elsewhere) the file of the same
// name directly in the base folder is read in its place, as the published schemas are
// installed side by side in one folder. An import that cannot be found so makes the schema
// unreadable, with the name sought and the folder in the message.
#include "platform/comlib/bcUtilidades.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

#include <mutex>

namespace {

// The folder that the resolver allows while a validation runs; libxml2's resolver is one for
// the whole program, so validations take turns.
std::mutex turnoValidacion;
QString carpetaPermitida; // canonical, without a trailing "/"
QString esquemaPermitido; // canonical
QStringList importacionesNoEncontradas;

bool DentroDeLaCarpeta(const QString &canonica)
{
    return !canonica.isEmpty() && !carpetaPermitida.isEmpty() && canonica.startsWith(carpetaPermitida + u'/');
}

// The canonical path of a local file the location names: as written, or percent-decoded (a
// location built by libxml2 escapes blanks); empty when neither is a file.
QString ArchivoLocal(const QString &ruta)
{
    for (const QString &candidata : {ruta, QUrl::fromPercentEncoding(ruta.toUtf8())}) {
        const QFileInfo info(candidata);
        if (info.isFile()) return info.canonicalFilePath();
    }
    return QString();
}

// The file an import's location resolves to under the base folder; empty when there is none.
// Sets Buscado to the name sought in the base folder when the location itself is not used.
QString Resolver(const QString &ubicacion, QString &Buscado)
{
    QString ruta = ubicacion;
    QString nombre;
    const QUrl u(ubicacion);
    const bool conEsquema = u.isValid() && u.scheme().size() > 1;
    if (conEsquema) {
        nombre = u.fileName();
        ruta = u.scheme() == QLatin1String("file") ? u.toLocalFile() : QString();
    }
    if (!ruta.isEmpty()) {
        const QString canonica = ArchivoLocal(ruta);
        if (!canonica.isEmpty() && (canonica == esquemaPermitido || DentroDeLaCarpeta(canonica))) return canonica;
        nombre = QFileInfo(QUrl::fromPercentEncoding(ruta.toUtf8())).fileName();
    }
    Buscado = nombre;
    if (nombre.isEmpty() || carpetaPermitida.isEmpty()) return QString();
    const QString enLaCarpeta = ArchivoLocal(carpetaPermitida + u'/' + nombre);
    return DentroDeLaCarpeta(enLaCarpeta) ? enLaCarpeta : QString();
}

xmlParserInputPtr CargadorLocal(const char *url, const char *, xmlParserCtxtPtr contexto)
{
    const QString ubicacion = url ? QString::fromUtf8(url) : QString();
    QString buscado;
    const QString ruta = ubicacion.isEmpty() ? QString() : Resolver(ubicacion, buscado);
    if (ruta.isEmpty()) {
        const QString falta = buscado.isEmpty() ? ubicacion : buscado;
        if (!importacionesNoEncontradas.contains(falta)) importacionesNoEncontradas << falta;
        return nullptr;
    }
    return xmlNewInputFromFile(contexto, QFile::encodeName(ruta).constData());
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
        carpetaPermitida = QFileInfo(carpeta).canonicalFilePath();
        importacionesNoEncontradas.clear();
        xmlSetExternalEntityLoader(CargadorLocal);
    }
    ~Cargador()
    {
        xmlSetExternalEntityLoader(anterior);
        carpetaPermitida.clear();
        esquemaPermitido.clear();
        importacionesNoEncontradas.clear();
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
    if (!esquema || !importacionesNoEncontradas.isEmpty()) {
        QString motivo;
        for (const QString &falta : std::as_const(importacionesNoEncontradas))
            motivo += QStringLiteral("No se encuentra el esquema importado ") + falta + QStringLiteral(" en la carpeta ")
                    + QDir::toNativeSeparators(base) + u'\n';
        motivo += errores;
        Resultado = QStringLiteral("No se puede leer el esquema ") + pathXDS + (motivo.trimmed().isEmpty() ? QString() : QStringLiteral(": ") + motivo.trimmed());
        if (esquema) xmlSchemaFree(esquema);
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
