// XML attribute reading: the occurrences of an element named by its dotted path flattened into
// a record text, one value picked out of it, and the prefix a text declares for a namespace.
//
// XML from outside is parsed with libxml2 without entity substitution, without loading any
// DTD or external entity and without network access, and only up to a size limit. Entity
// references other than the predefined ones and character references stay unexpanded: they
// add nothing to the listing. A text or file that cannot be read raises EXMLDocError.
#include "genew/nucleo/Geneinic.h"

#include "genew/rutinas/GenerutiTextos.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include "platform/rtl/Crlf.h"

namespace {

// The largest XML text or file read, in bytes.
constexpr qint64 kTamanoMaximoXML = 64LL * 1024 * 1024;


struct LiberarDocumento
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct LiberarContexto
{
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};
using DocumentoXML = std::unique_ptr<xmlDoc, LiberarDocumento>;

QString DeXml(const xmlChar *texto)
{
    return texto ? QString::fromUtf8(reinterpret_cast<const char *>(texto)) : QString();
}

// Parses the bytes without entity substitution, DTD loading or network; `codificacion` forces
// the encoding (the text of a QString is already decoded).
DocumentoXML Analizar(const QByteArray &bytes, const char *codificacion, const QString &origen)
{
    xmlInitParser();
    std::unique_ptr<xmlParserCtxt, LiberarContexto> contexto(xmlNewParserCtxt());
    if (!contexto) throw EXMLDocError(QStringLiteral("No hay memoria para leer el XML ") + origen + u'.');
    int opciones = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (codificacion) opciones |= XML_PARSE_IGNORE_ENC;
    DocumentoXML doc(xmlCtxtReadMemory(contexto.get(), bytes.constData(), int(bytes.size()), nullptr,
                                       codificacion, opciones));
    if (!doc || !contexto->wellFormed) {
        const xmlError *e = xmlCtxtGetLastError(contexto.get());
        QString detalle = e && e->message ? DeXml(reinterpret_cast<const xmlChar *>(e->message)).trimmed()
                                          : QStringLiteral("documento vacío o mal formado");
        if (e && e->line > 0)
            detalle = QStringLiteral("línea %1, columna %2: ").arg(e->line).arg(e->int2) + detalle;
        throw EXMLDocError(QStringLiteral("Error en el XML ") + origen + QStringLiteral(" (") + detalle
                           + QStringLiteral(")."));
    }
    if (!xmlDocGetRootElement(doc.get()))
        throw EXMLDocError(QStringLiteral("El XML ") + origen + QStringLiteral(" no tiene elemento raíz."));
    return doc;
}

// The document from the file, or from the text when no file is named; `textoCargado` gets the
// loaded XML text the separators are chosen from.
DocumentoXML CargarXML(const QString &NombreArchivoXML, const QString &TextoXML, QString &textoCargado)
{
    if (NombreArchivoXML.isEmpty()) {
        const QByteArray bytes = TextoXML.toUtf8();
        if (bytes.size() > kTamanoMaximoXML)
            throw EXMLDocError(QStringLiteral("El texto XML excede el tamaño máximo de %1 bytes.")
                                   .arg(kTamanoMaximoXML));
        textoCargado = TextoXML;
        return Analizar(bytes, "UTF-8", QStringLiteral("del texto"));
    }
    const QString origen = QStringLiteral("del archivo ") + NombreArchivoXML;
    QFile archivo(NombreArchivoXML);
    if (!QFileInfo(NombreArchivoXML).isFile())
        throw EXMLDocError(QStringLiteral("No se encuentra el archivo XML: ") + NombreArchivoXML);
    if (archivo.size() > kTamanoMaximoXML)
        throw EXMLDocError(QStringLiteral("El archivo XML ") + NombreArchivoXML
                           + QStringLiteral(" excede el tamaño máximo de %1 bytes.").arg(kTamanoMaximoXML));
    if (!archivo.open(QIODevice::ReadOnly))
        throw EXMLDocError(QStringLiteral("No se puede leer el archivo XML ") + NombreArchivoXML
                           + QStringLiteral(": ") + archivo.errorString());
    DocumentoXML doc = Analizar(archivo.read(kTamanoMaximoXML + 1), nullptr, origen);
    // The file's own encoding is resolved by the parser: its text is that of the document.
    xmlChar *volcado = nullptr;
    int tamano = 0;
    xmlDocDumpMemoryEnc(doc.get(), &volcado, &tamano, "UTF-8");
    textoCargado = QString::fromUtf8(reinterpret_cast<const char *>(volcado), tamano);
    xmlFree(volcado);
    return doc;
}

// ---- The document as the DOM presents it ---------------------------------------------------

// The node's name as the DOM gives it: elements and attributes with their prefix.
QString NombreNodo(const xmlNode *n)
{
    switch (n->type) {
    case XML_TEXT_NODE: return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE: return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE: return QStringLiteral("#comment");
    default: break;
    }
    const QString nombre = DeXml(n->name);
    if (n->ns && n->ns->prefix) return DeXml(n->ns->prefix) + u':' + nombre;
    return nombre;
}

bool EsBlancoXML(const xmlChar *texto)
{
    if (!texto) return true;
    for (; *texto; ++texto)
        if (*texto != ' ' && *texto != '\t' && *texto != '\r' && *texto != '\n') return false;
    return true;
}

// Texts of blanks alone are not part of the document, as in a DOM that does not preserve
// white space; neither are DTD nodes.
bool EsNodoDOM(const xmlNode *n)
{
    switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE: return true;
    case XML_TEXT_NODE: return !EsBlancoXML(n->content);
    default: return false;
    }
}

// The child nodes; an entity reference shows none (its content is not expanded).
QList<xmlNode *> HijosDOM(const xmlNode *n)
{
    QList<xmlNode *> hijos;
    if (n->type != XML_ELEMENT_NODE) return hijos;
    for (xmlNode *h = n->children; h; h = h->next)
        if (EsNodoDOM(h)) hijos << h;
    return hijos;
}

// Every element of that name in the document, in document order.
void BuscarElementos(xmlNode *n, const QString &nombre, QList<xmlNode *> &lista)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (NombreNodo(n) == nombre) lista << n;
        BuscarElementos(n->children, nombre, lista);
    }
}

// A value on one line of the listing: its line breaks become the line-break separator.
QString EnUnaLinea(QString valor, const QString &SeparadorCRLF)
{
    valor.replace(kCRLF, SeparadorCRLF);
    valor.replace(u'\n', SeparadorCRLF);
    valor.replace(u'\r', SeparadorCRLF);
    return valor;
}

// The attribute's value as written, entity references left as references.
QString ValorAtributo(const xmlAttr *a)
{
    QString valor;
    for (const xmlNode *h = a->children; h; h = h->next) {
        if (h->type == XML_TEXT_NODE) valor += DeXml(h->content);
        else if (h->type == XML_ENTITY_REF_NODE) valor += u'&' + DeXml(h->name) + u';';
    }
    return valor;
}

// The element's attribute list: namespace declarations and attributes, each name "=" value
// followed by the attribute separator.
QString ListaAtributos(const xmlNode *n, const QString &SeparadorAtributo, const QString &SeparadorCRLF)
{
    QString lista;
    if (n->type != XML_ELEMENT_NODE) return lista;
    for (const xmlNs *ns = n->nsDef; ns; ns = ns->next) {
        const QString nombre = ns->prefix ? QStringLiteral("xmlns:") + DeXml(ns->prefix) : QStringLiteral("xmlns");
        lista += nombre + u'=' + EnUnaLinea(DeXml(ns->href), SeparadorCRLF) + SeparadorAtributo;
    }
    for (const xmlAttr *a = n->properties; a; a = a->next)
        lista += NombreNodo(reinterpret_cast<const xmlNode *>(a)) + u'='
            + EnUnaLinea(ValorAtributo(a), SeparadorCRLF) + SeparadorAtributo;
    return lista;
}

bool TieneAtributos(const xmlNode *n)
{
    return n->type == XML_ELEMENT_NODE && (n->properties || n->nsDef);
}

// The dotted path from the root element down to `desde` (the document is never part of it);
// with `atributos`, the attribute lists of the elements climbed, `desde` first.
QString RutaPuntos(const xmlNode *desde, QString *atributos, const QString &SeparadorAtributo,
                   const QString &SeparadorCRLF)
{
    QString ruta;
    for (const xmlNode *x = desde; x && x->parent; x = x->parent) {
        ruta = NombreNodo(x) + u'.' + ruta;
        if (atributos) *atributos += ListaAtributos(x, SeparadorAtributo, SeparadorCRLF);
    }
    if (ruta.endsWith(u'.')) ruta.chop(1);
    return ruta;
}

// The walk: the node listing of the nodes, in document order.
void RecorrerNodosXML(const QList<xmlNode *> &nodos, const QString &SeparadorAtributo,
                      const QString &SeparadorCRLF, QString &listado)
{
    for (xmlNode *nodo : nodos) {
        const QList<xmlNode *> hijos = HijosDOM(nodo);
        if (!hijos.isEmpty()) {
            listado += kCRLF + RutaPuntos(nodo->parent, nullptr, SeparadorAtributo, SeparadorCRLF) + kCRLF;
            RecorrerNodosXML(hijos, SeparadorAtributo, SeparadorCRLF, listado);
            continue;
        }
        if (nodo->type == XML_TEXT_NODE || nodo->type == XML_CDATA_SECTION_NODE) {
            QString atributos;
            const QString ruta = RutaPuntos(nodo->parent, &atributos, SeparadorAtributo, SeparadorCRLF);
            const QString nombre = nodo->type == XML_TEXT_NODE ? QStringLiteral("Texto") : QStringLiteral("CData");
            atributos += nombre + u'=' + EnUnaLinea(DeXml(nodo->content), SeparadorCRLF) + SeparadorAtributo;
            listado += ruta + u' ' + atributos + kCRLF;
        } else if (TieneAtributos(nodo)) {
            // The ancestors' attributes, the parent's first, then the element's own.
            QString atributos;
            const QString rutaPadre = RutaPuntos(nodo->parent, &atributos, SeparadorAtributo, SeparadorCRLF);
            atributos += ListaAtributos(nodo, SeparadorAtributo, SeparadorCRLF);
            const QString ruta = rutaPadre.isEmpty() ? NombreNodo(nodo) : rutaPadre + u'.' + NombreNodo(nodo);
            listado += kCRLF + ruta + u' ' + atributos + kCRLF;
        }
    }
}

// True when every "|"-separated condition occurs in the text; empty conditions always hold,
// an empty condition among others never does.
bool CumpleCondiciones(const QString &Texto, const QString &Condiciones)
{
    if (Condiciones.isEmpty()) return true;
    const QStringList partes = Condiciones.split(u'|');
    for (const QString &parte : partes)
        if (parte.isEmpty() || !Texto.contains(parte)) return false;
    return true;
}

// The value of the attribute in an attribute list (names compared without regard to case,
// the first one wins), or the empty text.
QString ValorDeLista(const QString &lista, const QString &Atributo, const QString &SeparadorAtributo)
{
    QString lineas = lista;
    if (!SeparadorAtributo.isEmpty()) lineas.replace(SeparadorAtributo, kCRLF);
    for (const QString &linea : generuti::LeerLineas(lineas)) {
        const qsizetype igual = linea.indexOf(u'=');
        if (igual >= 0 && generuti::CompararSinMayusculas(linea.left(igual), Atributo) == 0)
            return linea.mid(igual + 1);
    }
    return QString();
}

} // namespace

QString TfGENEINIC::GetAtributosEtiquetaXML(const QString &NombreArchivoXML, const QString &TextoXML,
                                            const QString &FullQualyfiedTagName,
                                            QString &SeparadorAtributo, QString &SeparadorCampo,
                                            QString &SeparadorCRLF)
{
    QString textoCargado;
    const DocumentoXML doc = CargarXML(NombreArchivoXML, TextoXML, textoCargado);

    QList<xmlNode *> nodos;
    const QString primero = FullQualyfiedTagName.section(u'.', 0, 0);
    BuscarElementos(xmlDocGetRootElement(doc.get()), primero, nodos);

    SeparadorAtributo = ObtenerCaracterLibre(textoCargado);
    SeparadorCampo = ObtenerCaracterLibre(textoCargado + SeparadorAtributo);
    SeparadorCRLF = ObtenerCaracterLibre(textoCargado + SeparadorAtributo + SeparadorCampo);

    QString listado;
    RecorrerNodosXML(nodos, SeparadorAtributo, SeparadorCRLF, listado);
    listado = ReemplazarRepetidamente(kCRLF + kCRLF, kCRLF, listado);

    QString resultado;
    const qsizetype n = FullQualyfiedTagName.size();
    for (const QString &linea : generuti::LeerLineas(listado)) {
        if (!linea.contains(FullQualyfiedTagName)) continue;
        const bool esEtiqueta = linea == FullQualyfiedTagName;
        if (esEtiqueta) resultado += kCRLF;
        const qsizetype blanco = linea.indexOf(u' ');
        const QString atributos = blanco < 0 ? QString() : linea.mid(blanco + 1);
        if (atributos.isEmpty() || esEtiqueta) continue;
        const QString subRuta = linea.left(blanco).mid(n + 1);
        resultado += (subRuta.isEmpty() ? atributos : subRuta + u':' + atributos) + SeparadorCampo;
    }
    if (resultado.startsWith(kCRLF)) resultado.remove(0, kCRLF.size());
    return resultado;
}

QString TfGENEINIC::GetValorAtributoXML(const QString &NombreArchivoXML, const QString &TextoXML,
                                        const QString &Etiqueta, const QString &Atributo,
                                        const QString &MatchCampo, const QString &MatchAtributo,
                                        int MatchRegistro)
{
    QString separadorAtributo, separadorCampo, separadorCRLF;
    const QString registros = GetAtributosEtiquetaXML(NombreArchivoXML, TextoXML, Etiqueta, separadorAtributo,
                                                      separadorCampo, separadorCRLF);
    const QStringList lineas = generuti::LeerLineas(registros);
    if (lineas.isEmpty()) return QString();

    QString valor;
    if (MatchCampo.isEmpty()) {
        const qsizetype fin = registros.indexOf(separadorCampo);
        valor = ValorDeLista(fin < 0 ? registros : registros.left(fin), Atributo, separadorAtributo);
    } else if (!MatchAtributo.isEmpty() || MatchRegistro != 0) {
        const QString prefijo = MatchCampo + u':';
        bool encontrado = false;
        for (qsizetype k = 0; k < lineas.size() && !encontrado; ++k) {
            const QString &registro = lineas[k];
            const bool elegido = MatchRegistro != 0 ? MatchRegistro == k + 1
                                                    : CumpleCondiciones(registro, MatchAtributo);
            if (!elegido) continue;
            for (const QString &campo : registro.split(separadorCampo)) {
                if (!campo.startsWith(prefijo) || !CumpleCondiciones(campo, MatchAtributo)) continue;
                valor = ValorDeLista(campo.mid(prefijo.size()), Atributo, separadorAtributo);
                encontrado = true;
                break;
            }
        }
    }
    if (!separadorCRLF.isEmpty()) valor.replace(separadorCRLF, kCRLF);
    return valor;
}

QString TfGENEINIC::GetXMLNameSpace(const QString &Texto, const QString &UniversalLocation, const QString &)
{
    static const QRegularExpression declaracion(QStringLiteral("xmlns(.*?)=(\".*?\")"));
    const QString final = QStringLiteral("=\"") + UniversalLocation + u'"';
    QRegularExpressionMatchIterator it = declaracion.globalMatch(Texto);
    while (it.hasNext()) {
        const QString coincidencia = it.next().captured(0);
        if (!coincidencia.endsWith(final)) continue;
        QString prefijo = coincidencia.mid(5, coincidencia.size() - 5 - final.size());
        return prefijo.remove(u':');
    }
    return QString();
}
