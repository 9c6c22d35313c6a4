// The XML attribute reader: the document parsed once with libxml2, the listing of each first
// element and the records of each path kept for the next question.
#include "genew/nucleo/LectorAtributosXML.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Crlf.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>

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


// The lines of the listing of the elements of one name, with each line's path split into its
// elements and, by element name, the lines whose path holds it.
struct TListado
{
    QStringList Lineas;
    QList<QStringList> Rutas;
    QHash<QString, QList<int>> PorElemento;
};

// Where the path's elements stand, in order and together, inside the line's path; -1 when
// they do not.
qsizetype PosicionRuta(const QStringList &Ruta, const QStringList &Buscada)
{
    for (qsizetype k = 0; k + Buscada.size() <= Ruta.size(); ++k) {
        qsizetype i = 0;
        while (i < Buscada.size() && Ruta[k + i] == Buscada[i]) ++i;
        if (i == Buscada.size()) return k;
    }
    return -1;
}

} // namespace

struct TLectorAtributosXML::TDatos
{
    DocumentoXML Documento;
    QString SeparadorAtributo, SeparadorCampo, SeparadorCRLF;
    QHash<QString, TListado> Listados;
    QHash<QString, QString> Registros;
    QHash<QString, QStringList> LineasRegistros;

    const TListado &ListadoDe(const QString &Primero)
    {
        const auto hecho = Listados.constFind(Primero);
        if (hecho != Listados.constEnd()) return *hecho;
        QList<xmlNode *> nodos;
        BuscarElementos(xmlDocGetRootElement(Documento.get()), Primero, nodos);
        QString texto;
        RecorrerNodosXML(nodos, SeparadorAtributo, SeparadorCRLF, texto);
        texto = ReemplazarRepetidamente(kCRLF + kCRLF, kCRLF, texto);
        TListado listado;
        listado.Lineas = generuti::LeerLineas(texto);
        listado.Rutas.reserve(listado.Lineas.size());
        for (int i = 0; i < listado.Lineas.size(); ++i) {
            const QString &linea = listado.Lineas[i];
            const qsizetype blanco = linea.indexOf(u' ');
            listado.Rutas << (blanco < 0 ? linea : linea.left(blanco)).split(u'.');
            for (const QString &elemento : listado.Rutas.last()) {
                QList<int> &lineas = listado.PorElemento[elemento];
                if (lineas.isEmpty() || lineas.last() != i) lineas << i;
            }
        }
        return *Listados.insert(Primero, std::move(listado));
    }
};

TLectorAtributosXML::TLectorAtributosXML(const QString &NombreArchivoXML, const QString &TextoXML) : d(std::make_unique<TDatos>())
{
    QString textoCargado;
    d->Documento = CargarXML(NombreArchivoXML, TextoXML, textoCargado);
    d->SeparadorAtributo = ObtenerCaracterLibre(textoCargado);
    d->SeparadorCampo = ObtenerCaracterLibre(textoCargado + d->SeparadorAtributo);
    d->SeparadorCRLF = ObtenerCaracterLibre(textoCargado + d->SeparadorAtributo + d->SeparadorCampo);
}

TLectorAtributosXML::~TLectorAtributosXML() = default;

QString TLectorAtributosXML::SeparadorAtributo() const { return d->SeparadorAtributo; }
QString TLectorAtributosXML::SeparadorCampo() const { return d->SeparadorCampo; }
QString TLectorAtributosXML::SeparadorCRLF() const { return d->SeparadorCRLF; }

QString TLectorAtributosXML::Registros(const QString &Etiqueta) const
{
    const auto hecho = d->Registros.constFind(Etiqueta);
    if (hecho != d->Registros.constEnd()) return *hecho;
    const QStringList buscada = Etiqueta.split(u'.');
    const TListado &listado = d->ListadoDe(buscada.first());
    QString resultado;
    for (const int i : listado.PorElemento.value(buscada.last())) {
        const QStringList &ruta = listado.Rutas[i];
        const qsizetype k = PosicionRuta(ruta, buscada);
        if (k < 0) continue;
        const QString &linea = listado.Lineas[i];
        const qsizetype blanco = linea.indexOf(u' ');
        // A line of the path alone starts a record.
        const bool esEtiqueta = blanco < 0 && linea == Etiqueta;
        if (esEtiqueta) resultado += kCRLF;
        const QString atributos = blanco < 0 ? QString() : linea.mid(blanco + 1);
        if (atributos.isEmpty() || esEtiqueta) continue;
        const QString subRuta = ruta.mid(k + buscada.size()).join(u'.');
        resultado += (subRuta.isEmpty() ? atributos : subRuta + u':' + atributos) + d->SeparadorCampo;
    }
    if (resultado.startsWith(kCRLF)) resultado.remove(0, kCRLF.size());
    d->Registros.insert(Etiqueta, resultado);
    return resultado;
}

QString TLectorAtributosXML::Valor(const QString &Etiqueta, const QString &Atributo, const QString &MatchCampo,
                                   const QString &MatchAtributo, int MatchRegistro) const
{
    const QString registros = Registros(Etiqueta);
    auto lineasHechas = d->LineasRegistros.constFind(Etiqueta);
    if (lineasHechas == d->LineasRegistros.constEnd())
        lineasHechas = d->LineasRegistros.insert(Etiqueta, generuti::LeerLineas(registros));
    const QStringList &lineas = *lineasHechas;
    if (lineas.isEmpty()) return QString();

    QString valor;
    if (MatchCampo.isEmpty()) {
        const qsizetype fin = registros.indexOf(d->SeparadorCampo);
        valor = ValorDeLista(fin < 0 ? registros : registros.left(fin), Atributo, d->SeparadorAtributo);
    } else if (!MatchAtributo.isEmpty() || MatchRegistro != 0) {
        const QString prefijo = MatchCampo + u':';
        // A record number chooses that record alone; conditions look through them all.
        const qsizetype desde = MatchRegistro != 0 ? MatchRegistro - 1 : 0;
        const qsizetype hasta = MatchRegistro != 0 ? qMin<qsizetype>(MatchRegistro, lineas.size()) : lineas.size();
        bool encontrado = false;
        for (qsizetype k = qMax<qsizetype>(desde, 0); k < hasta && !encontrado; ++k) {
            const QString &registro = lineas[k];
            if (MatchRegistro == 0 && !CumpleCondiciones(registro, MatchAtributo)) continue;
            for (const QString &campo : registro.split(d->SeparadorCampo)) {
                if (!campo.startsWith(prefijo) || !CumpleCondiciones(campo, MatchAtributo)) continue;
                valor = ValorDeLista(campo.mid(prefijo.size()), Atributo, d->SeparadorAtributo);
                encontrado = true;
                break;
            }
        }
    }
    if (!d->SeparadorCRLF.isEmpty()) valor.replace(d->SeparadorCRLF, kCRLF);
    return valor;
}
