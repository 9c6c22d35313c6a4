// The document object: new documents, the root bindings, and files loaded as outside input
// (parse errors with reason, line and source; no document type, no entities, no network, no
// other file, a size limit).
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/XMLDocument.h"

#include "tests/fiscal/bindings/PruebaBindings.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace XMLBinding;

namespace PruebaDocumento {

// Exercises making a bound document in memory and loading one from a file, both through a root
// type that adds nothing to TXMLNode, so the document layer is tested alone. Loads that must fail
// go through ErrorAlCargar, which turns the exception into its message; loads that must work keep
// the returned root and compare its XML text. Input files are written into a folder object local
// to the test. The tests share nothing but this constant namespace, so their order does not
// matter.
const QString kEspacio = QStringLiteral("urn:prueba:documento");

class TXMLRaizDocumento : public TXMLNode
{
};

// Gives the message of a failed load and an empty string for one that works, so one comparison
// covers both outcomes. The loaded root is dropped at once. An exception of another type is not
// caught here and fails the calling test.
QString ErrorAlCargar(const QString &ruta)
{
    try {
        LoadBoundDocument<TXMLRaizDocumento, TXMLRaizDocumento>(ruta, QStringLiteral("R"), kEspacio);
    } catch (const EXMLBindingError &e) {
        return e.Message();
    }
    return QString();
}


TEST(XMLDocument, UnDocumentoNuevoDeclaraLaVersionSolaYUnEspacio)
{
    auto raiz = NewBoundDocument<TXMLRaizDocumento, TXMLRaizDocumento>(QStringLiteral("R"), kEspacio);
    // The declaration carries the version and no encoding. The text of the root element alone
    // leaves the declaration out, and a root without children is written as one closed tag.
    EXPECT_EQ(raiz->OwnerDocument()->XML(), QStringLiteral("<?xml version=\"1.0\"?><R xmlns=\"urn:prueba:documento\"/>"));
    EXPECT_EQ(raiz->XML(), QStringLiteral("<R xmlns=\"urn:prueba:documento\"/>"));
}

TEST(XMLDocument, LaRaizMantieneVivoElDocumento)
{
    std::shared_ptr<TXMLRaizDocumento> raiz;
    std::weak_ptr<TXMLRaizDocumento> vigilante;
    {
        auto otra = NewBoundDocument<TXMLRaizDocumento, TXMLRaizDocumento>(QStringLiteral("R"), kEspacio);
        otra->ChildNodes(QStringLiteral("A"))->SetText(QStringLiteral("vive"));
        raiz = otra;
        // The weak pointer does not count as an owner, so after this block raiz is the sole owner
        // the test has.
        vigilante = otra;
    }
    EXPECT_EQ(raiz->ChildNodes(QStringLiteral("A"))->Text(), QStringLiteral("vive"));
    raiz.reset();
    // Expiry after the last reset shows that nothing inside the document holds an owning reference
    // back to the root; such a cycle would keep both in memory for good.
    EXPECT_TRUE(vigilante.expired());
}

TEST(XMLDocument, CargaUnArchivoSinCambiarlo)
{
    CarpetaArchivosPrueba carpeta;
    const QByteArray contenido = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R xmlns=\"urn:prueba:documento\">\n"
                                 "  <A>uno</A>\n  <B>  </B>\n</R>\n";
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"), contenido);
    auto raiz = LoadBoundDocument<TXMLRaizDocumento, TXMLRaizDocumento>(ruta, QStringLiteral("R"), kEspacio);
    // Blanks between elements are not part of the document; a text of blanks is.
    EXPECT_EQ(raiz->XML(), QStringLiteral("<R xmlns=\"urn:prueba:documento\"><A>uno</A><B>  </B></R>"));
    // Both lines change the document in memory, the second because looking up an absent child adds
    // it. The bytes on disk must stay as written, since nothing here asks for a save.
    raiz->ChildNodes(QStringLiteral("A"))->SetText(QStringLiteral("cambiado"));
    raiz->ChildNodes(QStringLiteral("C"));
    EXPECT_EQ(raiz->OwnerDocument()->FileName(), ruta);
    EXPECT_EQ(CarpetaArchivosPrueba::Leer(ruta), contenido);
}

TEST(XMLDocument, OtraRaizUOtroEspacioNoSoportanLaInterfaz)
{
    CarpetaArchivosPrueba carpeta;
    // The root is accepted by local name and namespace, so the prefix is free. The namespace is
    // compared without regard to case, but the name is not: "URN:Prueba:Documento" passes and "r"
    // fails. A root with no namespace is refused too.
    const struct { const char *xml; bool carga; } casos[] = {
        {"<R xmlns=\"urn:prueba:documento\"/>", true},
        {"<p:R xmlns:p=\"urn:prueba:documento\"/>", true},
        {"<R xmlns=\"URN:Prueba:Documento\"/>", true},
        {"<R xmlns=\"urn:prueba:otro\"/>", false},
        {"<R/>", false},
        {"<S xmlns=\"urn:prueba:documento\"/>", false},
        {"<r xmlns=\"urn:prueba:documento\"/>", false},
    };
    for (const auto &c : casos) {
        const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"), c.xml);
        EXPECT_EQ(ErrorAlCargar(ruta), c.carga ? QString() : QStringLiteral("Interface not supported")) << c.xml;
    }
}

TEST(XMLDocument, ArchivosQueNoSeAnalizanDanElErrorConMotivoLineaYTexto)
{
    CarpetaArchivosPrueba carpeta;
    const struct { const char *nombre; QByteArray contenido; int linea; const char *texto; } casos[] = {
        {"vacio.xml", QByteArray(), 1, ""},
        {"truncado.xml", "<R xmlns=\"urn:prueba:documento\">\n<A>uno</A>\n<B>do", 3, "<B>do"},
        {"mal.xml", "<R xmlns=\"urn:prueba:documento\">\n<A>uno</B>\n</R>", 2, "<A>uno</B>"},
        {"texto.xml", "no es XML", 1, "no es XML"},
        {"dos_raices.xml", "<R xmlns=\"urn:prueba:documento\"/>\n<R/>", 2, "<R/>"},
    };
    for (const auto &c : casos) {
        const QString error = ErrorAlCargar(carpeta.Escribir(QString::fromLatin1(c.nombre), c.contenido));
        const QStringList partes = error.split(u'\n');
        // Stops the test here if the parts are not three, because the indexing below would run
        // past the list. The split keeps empty parts, so the empty source line of vacio.xml still
        // counts as the third.
        ASSERT_EQ(partes.size(), 3) << qPrintable(error);
        // The wording of the reason is left free; it just has to be there.
        EXPECT_FALSE(partes[0].isEmpty()) << c.nombre;
        EXPECT_EQ(partes[1], QStringLiteral("Line: %1").arg(c.linea)) << c.nombre << qPrintable(error);
        EXPECT_EQ(partes[2], QString::fromLatin1(c.texto)) << c.nombre;
    }
    EXPECT_TRUE(ErrorAlCargar(carpeta.Ruta(QStringLiteral("no_existe.xml"))).contains(QStringLiteral("does not exist")));
    EXPECT_TRUE(ErrorAlCargar(carpeta.Ruta(QString())).contains(QStringLiteral("is not a file")));
}

TEST(XMLDocument, UnArchivoMayorQueElLimiteNoSeLee)
{
    CarpetaArchivosPrueba carpeta;
    const QString ruta = carpeta.Escribir(QStringLiteral("grande.xml"), "<R xmlns=\"urn:prueba:documento\">");
    QFile archivo(ruta);
    // Grows the file to one byte past the limit, 52428801 bytes. The root tag is never closed, so
    // a load that skipped the size check would give a parse error and not the message expected
    // below.
    ASSERT_TRUE(archivo.resize(TXMLDocument::kMaxFileSize + 1));
    EXPECT_TRUE(ErrorAlCargar(ruta).contains(QStringLiteral("exceeds the size limit of 52428800 bytes")));
}

TEST(XMLDocument, UnaDeclaracionDeTipoDeDocumentoSeRechaza)
{
    CarpetaArchivosPrueba carpeta;
    const QString secreto = carpeta.Escribir(QStringLiteral("secreto.txt"), "CONTENIDO-SECRETO");
    QTcpServer servidor;
    // Port 0 lets the system choose a free port, which is then read back to build the address.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(servidor.serverPort()) + "/x.dtd";
    // In order: a bare declaration, an external entity naming a local file, nested internal
    // entities, an external subset and an external parameter entity. The nested case would expand
    // to 300 characters: "b" is ten times the ten characters of "a", and it is used three times.
    const QByteArray casos[] = {
        "<!DOCTYPE R>\n<R xmlns=\"urn:prueba:documento\"/>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY s SYSTEM \"" + secreto.toUtf8()
            + "\">]>\n<R xmlns=\"urn:prueba:documento\">&s;</R>",
        "<!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<R xmlns=\"urn:prueba:documento\">&b;&b;&b;</R>",
        "<!DOCTYPE R SYSTEM \"" + url + "\">\n<R xmlns=\"urn:prueba:documento\"/>",
        "<!DOCTYPE R [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]>\n<R xmlns=\"urn:prueba:documento\"/>",
    };
    int n = 0;
    for (const QByteArray &c : casos) {
        const QString error = ErrorAlCargar(carpeta.Escribir(QStringLiteral("d%1.xml").arg(n++), c));
        EXPECT_TRUE(error.startsWith(QStringLiteral("A document type declaration is not allowed\nLine: ")))
            << qPrintable(error);
        // The message quotes a line of the source, so it is also searched for the contents of the
        // other file.
        EXPECT_FALSE(error.contains(QStringLiteral("CONTENIDO-SECRETO")));
    }
    // No event loop runs in this test, so the wait of up to 100 ms is what lets the server notice
    // a connection attempted during the loads above.
    EXPECT_FALSE(servidor.waitForNewConnection(100));
    EXPECT_FALSE(servidor.hasPendingConnections());
}

TEST(XMLDocument, UnNombreQueEsUnaDireccionNoSeDescarga)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    const QString direccion = QStringLiteral("http://127.0.0.1:%1/respuesta.xml").arg(servidor.serverPort());
    // The address is taken as a plain file path, so the failure is that of an absent file, and the
    // server below must see no connection.
    EXPECT_TRUE(ErrorAlCargar(direccion).contains(QStringLiteral("does not exist")));
    EXPECT_FALSE(servidor.waitForNewConnection(100));
}

TEST(XMLDocument, UnaInclusionNoLeeOtroArchivo)
{
    CarpetaArchivosPrueba carpeta;
    const QString secreto = carpeta.Escribir(QStringLiteral("secreto.txt"), "CONTENIDO-SECRETO");
    // Expanding the include would put the file's text inside A. The load has to succeed, with the
    // include element left unexpanded; its href holds the path of the file, not the contents
    // searched for below.
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"),
        "<R xmlns=\"urn:prueba:documento\" xmlns:xi=\"http://www.w3.org/2001/XInclude\"><A><xi:include href=\""
            + secreto.toUtf8() + "\" parse=\"text\"/></A></R>");
    auto raiz = LoadBoundDocument<TXMLRaizDocumento, TXMLRaizDocumento>(ruta, QStringLiteral("R"), kEspacio);
    EXPECT_FALSE(raiz->XML().contains(QStringLiteral("CONTENIDO-SECRETO")));
}

} // namespace PruebaDocumento
