#include "platform/comlib/RellenoDocx.h"

#include "platform/comlib/PaqueteZip.h"
#include "platform/comlib/ValoresDocumento.h"
#include "platform/comlib/WordML.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

using Nodos = std::vector<xmlNode *>;

// The Word elements of that name under the node, in document order.
void Recolectar(xmlNode *Nodo, const char *Nombre, Nodos &Encontrados)
{
    for (xmlNode *h = Nodo->children; h; h = h->next) {
        if (wordml::Es(h, Nombre)) Encontrados.push_back(h);
        Recolectar(h, Nombre, Encontrados);
    }
}

Nodos Recolectar(xmlNode *Nodo, const char *Nombre)
{
    Nodos n;
    Recolectar(Nodo, Nombre, n);
    return n;
}

// The elements of that name that belong to the paragraph itself (not to a paragraph nested
// in it, such as a text box's).
Nodos DelParrafo(xmlNode *Parrafo, const char *Nombre)
{
    Nodos propios;
    for (xmlNode *n : Recolectar(Parrafo, Nombre))
        if (wordml::Ancestro(n, "p") == Parrafo) propios.push_back(n);
    return propios;
}

void Eliminar(xmlNode *Nodo)
{
    xmlUnlinkNode(Nodo);
    xmlFreeNode(Nodo);
}

// The name of a merge field's instruction (MERGEFIELD Nombre or MERGEFIELD "Nombre con
// blancos", switches after it); empty for any other field.
QString NombreCampoCombinacion(const QString &Instruccion)
{
    static const QRegularExpression re(QStringLiteral("^\\s*MERGEFIELD\\s+(?:\"([^\"]*)\"|([^\\s\\\\]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(Instruccion);
    if (!m.hasMatch()) return QString();
    return m.capturedLength(1) ? m.captured(1) : m.captured(2);
}

// The texts (w:t) of the nodes become the value: the first one holds it, the others go. With
// no text at all a new run with the value goes before Antes.
void PonerValor(xmlDoc *Doc, xmlNs *Ns, const Nodos &Contenido, xmlNode *Antes, const QString &Valor)
{
    Nodos textos;
    for (xmlNode *n : Contenido) {
        if (wordml::Es(n, "t")) textos.push_back(n);
        Recolectar(n, "t", textos);
    }
    if (textos.empty()) {
        xmlAddPrevSibling(Antes, wordml::NuevaEjecucion(Doc, Ns, Valor));
        return;
    }
    wordml::AsignarTexto(textos.front(), Valor);
    for (size_t i = 1; i < textos.size(); ++i) Eliminar(textos[i]);
}

bool CamposSimples(xmlDoc *Doc, xmlNode *Raiz, const TValoresDocumento &Valores)
{
    bool cambiado = false;
    for (xmlNode *campo : Recolectar(Raiz, "fldSimple")) {
        const std::optional<QString> valor = Valores.Valor(NombreCampoCombinacion(wordml::Atributo(campo, "instr")));
        if (!valor) continue;
        xmlNode *fin = xmlNewDocNode(Doc, nullptr, reinterpret_cast<const xmlChar *>("fin"), nullptr);
        xmlAddChild(campo, fin);
        Nodos contenido;
        for (xmlNode *h = campo->children; h != fin; h = h->next) contenido.push_back(h);
        PonerValor(Doc, campo->ns, contenido, fin, *valor);
        Eliminar(fin);
        // The field becomes its result.
        while (xmlNode *h = campo->children) {
            xmlUnlinkNode(h);
            xmlAddPrevSibling(campo, h);
        }
        Eliminar(campo);
        cambiado = true;
    }
    return cambiado;
}

// Merge fields made of field characters, within one paragraph. Fields nested in a merge
// field's instruction or result leave it as it is.
bool CamposCompuestos(xmlDoc *Doc, xmlNode *Parrafo, const TValoresDocumento &Valores)
{
    bool cambiado = false;
    int nivel = 0;
    bool anidado = false;
    bool enResultado = false;
    QString instruccion;
    Nodos codigo, resultado;
    for (xmlNode *r : DelParrafo(Parrafo, "r")) {
        if (xmlNode *caracter = wordml::Buscar(r, "fldChar")) {
            const QString tipo = wordml::Atributo(caracter, "fldCharType");
            if (tipo == QLatin1String("begin")) {
                if (++nivel == 1) {
                    codigo = {r};
                    resultado.clear();
                    instruccion.clear();
                    anidado = enResultado = false;
                } else {
                    anidado = true;
                }
            } else if (tipo == QLatin1String("separate")) {
                if (nivel == 1) {
                    enResultado = true;
                    codigo.push_back(r);
                }
            } else if (tipo == QLatin1String("end") && nivel > 0) {
                if (nivel == 1) {
                    codigo.push_back(r);
                    const std::optional<QString> valor = anidado ? std::nullopt
                                                                 : Valores.Valor(NombreCampoCombinacion(instruccion));
                    if (valor) {
                        PonerValor(Doc, r->ns, resultado, r, *valor);
                        for (xmlNode *c : codigo) Eliminar(c);
                        cambiado = true;
                    }
                }
                --nivel;
            }
            continue;
        }
        if (nivel != 1) continue;
        if (!enResultado) {
            for (xmlNode *i : Recolectar(r, "instrText")) instruccion += wordml::Texto(i);
            codigo.push_back(r);
        } else {
            resultado.push_back(r);
        }
    }
    return cambiado;
}

bool Marcadores(xmlDoc *Doc, xmlNode *Raiz, const TValoresDocumento &Valores)
{
    bool cambiado = false;
    for (xmlNode *inicio : Recolectar(Raiz, "bookmarkStart")) {
        const std::optional<QString> valor = Valores.Valor(wordml::Atributo(inicio, "name"));
        if (!valor) continue;
        const QString id = wordml::Atributo(inicio, "id");
        Nodos entre;
        xmlNode *final = nullptr;
        for (xmlNode *n = inicio->next; n; n = n->next) {
            if (wordml::Es(n, "bookmarkEnd") && wordml::Atributo(n, "id") == id) {
                final = n;
                break;
            }
            entre.push_back(n);
        }
        if (!final) continue;
        PonerValor(Doc, inicio->ns, entre, final, *valor);
        cambiado = true;
    }
    return cambiado;
}

// A mark found in a paragraph's text: where it lies and the value it takes.
struct Marca
{
    qsizetype inicio;
    qsizetype fin;
    QString valor;
};

// Line breaks in a value put through a mark: the paragraph is split there once the part is
// filled. A private-use character stands for them meanwhile; a value's own ones go.
constexpr char16_t kSaltoParrafo = u'\uE000';

QString ValorConSaltos(QString Valor)
{
    Valor.remove(QChar(kSaltoParrafo));
    Valor.replace(QStringLiteral("\r\n"), QString(QChar(kSaltoParrafo)));
    Valor.replace(u'\r', QChar(kSaltoParrafo));
    Valor.replace(u'\n', QChar(kSaltoParrafo));
    return Valor;
}

// Placeholders «Nombre» with a value.
void MarcasComillas(const QString &Texto, const TValoresDocumento &Valores, std::vector<Marca> &Marcas)
{
    static const QRegularExpression re(QStringLiteral("«([^«»]{1,200})»"));
    for (auto it = re.globalMatch(Texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (const std::optional<QString> valor = Valores.Valor(m.captured(1)))
            Marcas.push_back({m.capturedStart(0), m.capturedEnd(0), ValorConSaltos(*valor)});
    }
}

// Marks $Nombre$ with a value. A "$" whose text up to the next "$" names no value is plain
// text, and that next "$" may open a mark.
void MarcasDolar(const QString &Texto, const TValoresDocumento &Valores, std::vector<Marca> &Marcas)
{
    constexpr qsizetype kNombreMaximo = 200;
    qsizetype inicio = Texto.indexOf(u'$');
    while (inicio >= 0) {
        const qsizetype fin = Texto.indexOf(u'$', inicio + 1);
        if (fin < 0) break;
        const qsizetype largo = fin - inicio - 1;
        const std::optional<QString> valor =
            largo > 0 && largo <= kNombreMaximo ? Valores.Valor(Texto.mid(inicio + 1, largo)) : std::nullopt;
        if (valor) {
            Marcas.push_back({inicio, fin + 1, ValorConSaltos(*valor)});
            inicio = Texto.indexOf(u'$', fin + 1);
        } else {
            inicio = fin;
        }
    }
}

// Placeholders «Nombre» and marks $Nombre$ in the paragraph's text, wherever its runs split
// them. Where the two kinds overlap, the one that begins first counts.
bool Marcas(xmlNode *Parrafo, const TValoresDocumento &Valores)
{
    const Nodos nodos = DelParrafo(Parrafo, "t");
    if (nodos.empty()) return false;
    QStringList textos;
    std::vector<qsizetype> inicios;
    QString todo;
    for (xmlNode *t : nodos) {
        inicios.push_back(todo.size());
        textos << wordml::Texto(t);
        todo += textos.last();
    }
    auto nodoDe = [&](qsizetype posicion) {
        size_t k = 0;
        while (k + 1 < inicios.size() && inicios[k + 1] <= posicion) ++k;
        return k;
    };
    std::vector<Marca> halladas;
    MarcasComillas(todo, Valores, halladas);
    MarcasDolar(todo, Valores, halladas);
    std::stable_sort(halladas.begin(), halladas.end(), [](const Marca &a, const Marca &b) { return a.inicio < b.inicio; });
    std::vector<Marca> marcas;
    for (Marca &m : halladas)
        if (marcas.empty() || m.inicio >= marcas.back().fin) marcas.push_back(std::move(m));
    std::vector<bool> tocado(nodos.size(), false);
    for (auto m = marcas.rbegin(); m != marcas.rend(); ++m) {
        const qsizetype s = m->inicio;
        const qsizetype e = m->fin;
        const size_t i = nodoDe(s);
        const size_t j = nodoDe(e - 1);
        if (i == j) {
            textos[i] = textos[i].left(s - inicios[i]) + m->valor + textos[i].mid(e - inicios[i]);
        } else {
            textos[i] = textos[i].left(s - inicios[i]) + m->valor;
            for (size_t k = i + 1; k < j; ++k) {
                textos[k].clear();
                tocado[k] = true;
            }
            textos[j] = textos[j].mid(e - inicios[j]);
            tocado[j] = true;
        }
        tocado[i] = true;
    }
    bool cambiado = false;
    for (size_t k = 0; k < nodos.size(); ++k)
        if (tocado[k]) {
            wordml::AsignarTexto(nodos[k], textos[k]);
            cambiado = true;
        }
    return cambiado;
}

// The first text of the paragraph (its own) that holds a line break of a value.
xmlNode *TextoConSalto(xmlNode *Parrafo)
{
    for (xmlNode *t : DelParrafo(Parrafo, "t"))
        if (wordml::Texto(t).contains(QChar(kSaltoParrafo))) return t;
    return nullptr;
}

// Splits each paragraph at the line breaks of its values: what follows a break goes to a new
// paragraph after it, with the same paragraph properties, the run's formatting kept. A break
// in a run that is not the paragraph's own child (a hyperlink's, say) becomes a line break
// within the run.
void DividirParrafos(xmlNode *Raiz)
{
    const QString salto{QChar(kSaltoParrafo)};
    for (xmlNode *p : Recolectar(Raiz, "p")) {
        while (xmlNode *t = TextoConSalto(p)) {
            const QString texto = wordml::Texto(t);
            const qsizetype corte = texto.indexOf(salto);
            xmlNode *r = t->parent;
            if (!r || !wordml::Es(r, "r") || r->parent != p) {
                // Within the run: text, break, text.
                wordml::AsignarTexto(t, texto.left(corte));
                xmlNode *br = xmlNewDocNode(t->doc, t->ns, reinterpret_cast<const xmlChar *>("br"), nullptr);
                xmlAddNextSibling(t, br);
                xmlNode *resto = xmlNewDocNode(t->doc, t->ns, reinterpret_cast<const xmlChar *>("t"), nullptr);
                xmlAddNextSibling(br, resto);
                wordml::AsignarTexto(resto, texto.mid(corte + 1));
                continue;
            }
            xmlNode *nuevo = xmlNewDocNode(p->doc, p->ns, reinterpret_cast<const xmlChar *>("p"), nullptr);
            if (xmlNode *propiedades = wordml::Es(p->children, "pPr") ? p->children : nullptr)
                xmlAddChild(nuevo, xmlDocCopyNode(propiedades, p->doc, 1));
            xmlAddNextSibling(p, nuevo);
            // The run's copy keeps its properties and what follows the text; the run keeps
            // what precedes it.
            int posicion = 0;
            for (xmlNode *h = r->children; h != t; h = h->next) ++posicion;
            xmlNode *copia = xmlDocCopyNode(r, r->doc, 1);
            xmlNode *tCopia = copia->children;
            for (int k = 0; k < posicion; ++k) tCopia = tCopia->next;
            for (xmlNode *h = copia->children; h != tCopia;) {
                xmlNode *siguiente = h->next;
                if (!wordml::Es(h, "rPr")) Eliminar(h);
                h = siguiente;
            }
            while (xmlNode *h = t->next) Eliminar(h);
            wordml::AsignarTexto(t, texto.left(corte));
            wordml::AsignarTexto(tCopia, texto.mid(corte + 1));
            xmlAddChild(nuevo, copia);
            while (xmlNode *h = r->next) {
                xmlUnlinkNode(h);
                xmlAddChild(nuevo, h);
            }
            p = nuevo;
        }
    }
}

bool RellenarParte(xmlDoc *Doc, const TValoresDocumento &Valores)
{
    // Placeholders first, so that no value put in the document is read again as a placeholder.
    xmlNode *raiz = xmlDocGetRootElement(Doc);
    bool cambiado = false;
    for (xmlNode *p : Recolectar(raiz, "p")) cambiado |= Marcas(p, Valores);
    cambiado |= CamposSimples(Doc, raiz, Valores);
    for (xmlNode *p : Recolectar(raiz, "p")) cambiado |= CamposCompuestos(Doc, p, Valores);
    cambiado |= Marcadores(Doc, raiz, Valores);
    if (cambiado) DividirParrafos(raiz);
    return cambiado;
}

bool EsParteConTexto(const QString &Parte)
{
    static const QRegularExpression re(
        QStringLiteral("^word/(document|header\\d*|footer\\d*|footnotes|endnotes)\\.xml$"));
    return re.match(Parte).hasMatch();
}

} // namespace

void RellenarDocx(const QString &Origen, const QString &Destino, const TValoresDocumento &Valores)
{
    const TPaqueteZip paquete(Origen);
    if (!paquete.Contiene(QStringLiteral("word/document.xml")))
        throw std::runtime_error(QStringLiteral("El archivo %1 no es un documento Word").arg(Origen).toStdString());
    QHash<QString, QByteArray> reemplazos;
    for (const QString &parte : paquete.Partes()) {
        if (!EsParteConTexto(parte)) continue;
        const wordml::Documento doc = wordml::Leer(paquete.Leer(parte), parte);
        if (RellenarParte(doc.get(), Valores)) reemplazos.insert(parte, wordml::Escribir(doc.get()));
    }
    paquete.GuardarCopia(Destino, reemplazos);
}

void RellenarDocxEnSitio(const QString &Documento, const TValoresDocumento &Valores)
{
    const QFileInfo info(Documento);
    QString trabajo;
    {
        QTemporaryFile reserva(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        reserva.setAutoRemove(false);
        if (!reserva.open())
            throw std::runtime_error(QStringLiteral("No se puede escribir en la carpeta del documento %1").arg(Documento).toStdString());
        trabajo = reserva.fileName();
    }
    try {
        RellenarDocx(Documento, trabajo, Valores);
        std::filesystem::rename(QFile::encodeName(trabajo).toStdString(), QFile::encodeName(Documento).toStdString());
    } catch (const std::filesystem::filesystem_error &) {
        QFile::remove(trabajo);
        throw std::runtime_error(QStringLiteral("No se puede sustituir el documento %1").arg(Documento).toStdString());
    } catch (...) {
        QFile::remove(trabajo);
        throw;
    }
}
