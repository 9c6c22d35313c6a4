// The binding node: lookup and creation of children, the single-text rule, integers,
// attributes, escaping and the XML text of an element.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/XMLDocument.h"
#include "fiscal/bindings/XMLNode.h"

#include "tests/fiscal/bindings/PruebaBindings.h"

#include <gtest/gtest.h>

using namespace XMLBinding;

namespace PruebaNodos {

// Exercises the binding node through a small type with one text child and one integer child, on a
// root made in memory or, where prefixes, comments or CDATA matter, loaded from a file. Reading an
// absent child or attribute adds it to the document, so many checks compare the whole XML text or
// the child count after a call, where an unwanted addition would show. Each test builds its own
// root and shares no changeable state with the others.
const QString kEspacio = QStringLiteral("urn:prueba:nodos");

// A binding node of two simple elements, one of them an integer, to reach the protected
// accessors as the generated types do.
class TXMLNodoPrueba : public TXMLNode
{
public:
    QString Nombre() { return ChildText(QStringLiteral("Nombre")); }
    void SetNombre(const QString &v) { SetChildText(QStringLiteral("Nombre"), v); }
    // An absent or empty element reads 0, and reading it adds the element. Other text must be a
    // decimal number within the range of int, or the call fails.
    int Anio() { return ChildInteger(QStringLiteral("Anio")); }
    void SetAnio(int v) { SetChildInteger(QStringLiteral("Anio"), v); }
};

std::shared_ptr<TXMLNodoPrueba> Nuevo()
{
    return NewBoundDocument<TXMLNodoPrueba, TXMLNodoPrueba>(QStringLiteral("R"), kEspacio);
}


TEST(XMLNode, UnHijoAusenteSeCreaAlFinalYElOrdenEsElDelPrimerUso)
{
    auto raiz = Nuevo();
    raiz->ChildNodes(QStringLiteral("B"));
    raiz->ChildNodes(QStringLiteral("A"));
    raiz->SetNombre(QStringLiteral("x"));
    // This lookup finds the "B" made by the first call, so the element keeps its first place and
    // the count stays at 3.
    raiz->ChildNodes(QStringLiteral("B"))->SetText(QStringLiteral("otra vez"));
    EXPECT_EQ(raiz->XML(), QStringLiteral("<R xmlns=\"urn:prueba:nodos\"><B>otra vez</B><A/><Nombre>x</Nombre></R>"));
    EXPECT_EQ(raiz->ChildCount(), 3);
}

TEST(XMLNode, LaBusquedaDistingueMayusculas)
{
    auto raiz = Nuevo();
    raiz->SetNombre(QStringLiteral("uno"));
    // A name that differs just in case is another element, so this adds a second child and leaves
    // "Nombre" as it was.
    raiz->ChildNodes(QStringLiteral("nombre"))->SetText(QStringLiteral("dos"));
    EXPECT_EQ(raiz->Nombre(), QStringLiteral("uno"));
    EXPECT_EQ(raiz->ChildCount(), 2);
}

TEST(XMLNode, LaBusquedaAceptaNombreCualificadoOLocalYComparaElEspacioSinMayusculas)
{
    CarpetaArchivosPrueba carpeta;
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"),
        "<p:R xmlns:p=\"URN:Prueba:Nodos\" xmlns:o=\"urn:otro\"><p:A>por prefijo</p:A><B>sin espacio</B>"
        "<o:C>de otro espacio</o:C></p:R>");
    auto raiz = LoadBoundDocument<TXMLNodoPrueba, TXMLNodoPrueba>(ruta, QStringLiteral("R"), kEspacio);
    EXPECT_EQ(raiz->ChildNodes(QStringLiteral("A"))->Text(), QStringLiteral("por prefijo"));
    EXPECT_EQ(raiz->ChildNodes(QStringLiteral("p:A"))->Text(), QStringLiteral("por prefijo"));
    // A child in no namespace is found as well, although its parent is in one.
    EXPECT_EQ(raiz->ChildNodes(QStringLiteral("B"))->Text(), QStringLiteral("sin espacio"));
    // A child in another namespace is not found: reading it adds an empty one in the parent's.
    EXPECT_EQ(raiz->ChildNodes(QStringLiteral("C"))->Text(), QString());
    // Three children came from the file and the lookup of "C" added the fourth.
    EXPECT_EQ(raiz->ChildCount(), 4);
    // The new child has separate opening and closing tags because its text was read, which leaves
    // an empty text in it. A child that is merely looked up is written as one closed tag.
    EXPECT_TRUE(raiz->XML().endsWith(QStringLiteral("<o:C>de otro espacio</o:C><p:C></p:C></p:R>"))) << qPrintable(raiz->XML());
}

TEST(XMLNode, LecturaDeTextoAusenteDejaElElementoVacio)
{
    auto raiz = Nuevo();
    EXPECT_EQ(raiz->Nombre(), QString());
    EXPECT_EQ(raiz->XML(), QStringLiteral("<R xmlns=\"urn:prueba:nodos\"><Nombre></Nombre></R>"));
    raiz->SetNombre(QStringLiteral("algo"));
    // Setting an empty text keeps the element; it does not remove it, so the count below is still
    // 1.
    raiz->SetNombre(QString());
    EXPECT_EQ(raiz->Nombre(), QString());
    EXPECT_EQ(raiz->ChildCount(), 1);
}

TEST(XMLNode, UnElementoConHijosNoTieneUnSoloTexto)
{
    auto raiz = Nuevo();
    TXMLNode *padre = dynamic_cast<TXMLNode *>(raiz->ChildNodes(QStringLiteral("Padre")));
    padre->ChildNodes(QStringLiteral("Hijo"))->SetText(QStringLiteral("h"));
    // Taken once "Hijo" is in place, so the comparison at the end covers just the two refused
    // calls. Writing a text is refused like reading one, and "Hijo" stays.
    const QString antes = raiz->XML();
    EXPECT_EQ(MensajeDeError([&] { padre->Text(); }), QStringLiteral("Element \"Padre\" does not contain a single text node"));
    EXPECT_EQ(MensajeDeError([&] { padre->SetText(QStringLiteral("x")); }),
              QStringLiteral("Element \"Padre\" does not contain a single text node"));
    EXPECT_EQ(raiz->XML(), antes);
}

TEST(XMLNode, TextoConVariosNodosOComentarioFalla)
{
    CarpetaArchivosPrueba carpeta;
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"),
        "<R xmlns=\"urn:prueba:nodos\"><Nombre>a<!-- nota -->b</Nombre><Anio><![CDATA[2024]]></Anio></R>");
    auto raiz = LoadBoundDocument<TXMLNodoPrueba, TXMLNodoPrueba>(ruta, QStringLiteral("R"), kEspacio);
    // The comment splits the content into three nodes, text, comment and text, and the two pieces
    // are not joined into "ab".
    EXPECT_EQ(MensajeDeError([&] { raiz->Nombre(); }), QStringLiteral("Element \"Nombre\" does not contain a single text node"));
    // A lone CDATA section does count as the single text, so the number is read from it.
    EXPECT_EQ(raiz->Anio(), 2024);
}

TEST(XMLNode, EnterosVaciosOAusentesLeenCeroYSeEscribenEnDecimal)
{
    auto raiz = Nuevo();
    EXPECT_EQ(raiz->Anio(), 0);
    EXPECT_EQ(raiz->XML(), QStringLiteral("<R xmlns=\"urn:prueba:nodos\"><Anio></Anio></R>"));
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign would be applied to the literal afterwards.
    const struct { int valor; const char *texto; } casos[] = {
        {2024, "2024"}, {-5, "-5"}, {0, "0"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
    for (const auto &c : casos) {
        raiz->SetAnio(c.valor);
        EXPECT_EQ(raiz->ChildNodes(QStringLiteral("Anio"))->Text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(raiz->Anio(), c.valor);
    }
}

TEST(XMLNode, UnTextoQueNoEsEnteroFallaConLaConversion)
{
    auto raiz = Nuevo();
    // Blanks on either side, a plus sign, hexadecimal forms, decimals and a lone minus are all
    // refused. The last three are one past each end of the int range and a number too long even
    // for 64 bits, which must fail and not wrap around.
    for (const char *texto : {"2x", " 5", "5 ", "+5", "0x10", "$10", "1.0", "1,0", "-", "2147483648", "-2147483649",
                              "99999999999999999999"}) {
        raiz->ChildNodes(QStringLiteral("Anio"))->SetText(QString::fromLatin1(texto));
        EXPECT_EQ(MensajeDeError([&] { raiz->Anio(); }), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(texto)))
            << texto;
    }
    // Leading zeros are accepted and do not change the base: "007" is 7.
    raiz->ChildNodes(QStringLiteral("Anio"))->SetText(QStringLiteral("007"));
    EXPECT_EQ(raiz->Anio(), 7);
}

TEST(XMLNode, AtributoAusenteLeeVacioYSeAnade)
{
    auto raiz = Nuevo();
    // As with children, reading an absent attribute adds it, here with an empty value.
    EXPECT_EQ(raiz->Attribute(QStringLiteral("Id")), QString());
    EXPECT_EQ(raiz->XML(), QStringLiteral("<R xmlns=\"urn:prueba:nodos\" Id=\"\"/>"));
    raiz->SetAttribute(QStringLiteral("Id"), QStringLiteral("uno"));
    // Setting the attribute again replaces its value, so the text below has a single Id.
    raiz->SetAttribute(QStringLiteral("Id"), QStringLiteral("dos"));
    EXPECT_EQ(raiz->Attribute(QStringLiteral("Id")), QStringLiteral("dos"));
    EXPECT_EQ(raiz->XML(), QStringLiteral("<R xmlns=\"urn:prueba:nodos\" Id=\"dos\"/>"));
}

TEST(XMLNode, AtributoConPrefijoSeEncuentraPorNombreLocal)
{
    CarpetaArchivosPrueba carpeta;
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"),
                                          "<R xmlns=\"urn:prueba:nodos\" xmlns:a=\"urn:a\" a:Id=\"con prefijo\"/>");
    auto raiz = LoadBoundDocument<TXMLNodoPrueba, TXMLNodoPrueba>(ruta, QStringLiteral("R"), kEspacio);
    // The attribute is in a namespace other than its element's and is still found by local name
    // alone. Child lookup is stricter and passes over an element of another namespace.
    EXPECT_EQ(raiz->Attribute(QStringLiteral("Id")), QStringLiteral("con prefijo"));
    EXPECT_EQ(raiz->Attribute(QStringLiteral("a:Id")), QStringLiteral("con prefijo"));
}

TEST(XMLNode, CaracteresEspecialesSeEscapanUnaVezYSeLeenIguales)
{
    CarpetaArchivosPrueba carpeta;
    // The last word is already written like an entity. It is plain text here, so it must be stored
    // as "&amp;amp;" and read back as the same five characters.
    const QString texto = QStringLiteral("A&B <C> \"D\" 'E' ñáéÜ€ &amp;");
    auto raiz = Nuevo();
    raiz->SetNombre(texto);
    raiz->SetAttribute(QStringLiteral("Nota"), texto);
    EXPECT_EQ(raiz->Nombre(), texto);
    EXPECT_EQ(raiz->Attribute(QStringLiteral("Nota")), texto);
    const QString xml = raiz->XML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Nombre>A&amp;B &lt;C&gt; \"D\" 'E' ñáéÜ€ &amp;amp;</Nombre>"))) << qPrintable(xml);
    // Double quotes are escaped in an attribute, where they would end the value, and left alone in
    // element text. The apostrophe is left alone in both.
    EXPECT_TRUE(xml.contains(QStringLiteral("Nota=\"A&amp;B &lt;C&gt; &quot;D&quot; 'E' ñáéÜ€ &amp;amp;\""))) << qPrintable(xml);
    // The text written out loads back to the same values.
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"), raiz->OwnerDocument()->XML().toUtf8());
    // The declaration of a new document names no encoding, so the file is read as UTF-8, the
    // default of XML; that is why the text was written as UTF-8 bytes.
    auto leida = LoadBoundDocument<TXMLNodoPrueba, TXMLNodoPrueba>(ruta, QStringLiteral("R"), kEspacio);
    EXPECT_EQ(leida->Nombre(), texto);
    EXPECT_EQ(leida->Attribute(QStringLiteral("Nota")), texto);
}

TEST(XMLNode, ElTextoXMLDeUnElementoNoLlevaDeclaracionNiEspacios)
{
    auto raiz = Nuevo();
    raiz->SetNombre(QStringLiteral("n"));
    raiz->SetAnio(1);
    const QString xml = raiz->XML();
    EXPECT_FALSE(xml.startsWith(QStringLiteral("<?xml")));
    EXPECT_FALSE(xml.contains(u'\n'));
    // The child's text does not repeat the namespace declared on the root, so this fragment parsed
    // on its own would be in no namespace.
    EXPECT_EQ(raiz->ChildNodes(QStringLiteral("Nombre"))->XML(), QStringLiteral("<Nombre>n</Nombre>"));
}

TEST(XMLNode, NombresYEspacioDeUnNodo)
{
    CarpetaArchivosPrueba carpeta;
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"), "<p:R xmlns:p=\"urn:prueba:nodos\"><p:A/></p:R>");
    auto raiz = LoadBoundDocument<TXMLNodoPrueba, TXMLNodoPrueba>(ruta, QStringLiteral("R"), kEspacio);
    IXMLNode *a = raiz->ChildNodes(QStringLiteral("A"));
    EXPECT_EQ(a->NodeName(), QStringLiteral("p:A"));
    EXPECT_EQ(a->LocalName(), QStringLiteral("A"));
    EXPECT_EQ(a->Prefix(), QStringLiteral("p"));
    EXPECT_EQ(a->NamespaceURI(), kEspacio);
    // The parent is the very object the test holds as root, compared through the interface type.
    EXPECT_EQ(a->ParentNode(), static_cast<IXMLNode *>(raiz.get()));
    // The root has no parent node; the document that holds it is not given as one.
    EXPECT_EQ(raiz->ParentNode(), nullptr);
    // A child made below a prefixed element takes its prefix.
    raiz->ChildNodes(QStringLiteral("Nueva"));
    // The new child takes the prefix without repeating the declaration, and goes after the child
    // that was loaded.
    EXPECT_EQ(raiz->XML(), QStringLiteral("<p:R xmlns:p=\"urn:prueba:nodos\"><p:A/><p:Nueva/></p:R>"));
}

} // namespace PruebaNodos
