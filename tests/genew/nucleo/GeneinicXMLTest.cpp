// XML attribute reading: record texts of element paths, values picked with conditions or record
// numbers, namespace prefixes, and the refusal of entity expansion, oversized and broken input.
#include "tests/genew/GeneinicPrueba.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class LecturaXML : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
    }

    QString Valor(const QString &xml, const char *etiqueta, const char *atributo, const char *matchCampo = "",
                  const char *matchAtributo = "", int matchRegistro = 0)
    {
        return nucleo->GetValorAtributoXML(QString(), xml, QString::fromUtf8(etiqueta), QString::fromUtf8(atributo),
                                           QString::fromUtf8(matchCampo), QString::fromUtf8(matchAtributo),
                                           matchRegistro);
    }

    QString Registros(const QString &xml, const char *etiqueta)
    {
        return nucleo->GetAtributosEtiquetaXML(QString(), xml, QString::fromUtf8(etiqueta), sa, sc, scrlf);
    }

    QString Archivo(const char *nombre, const QByteArray &contenido)
    {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }

    QTemporaryDir dir;
    QString sa, sc, scrlf;
};

const QString kAlbaran = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Albaran>\n"
    "  <InfoGeneral>\n"
    "    <ListDocumentosVinculados>\n"
    "      <DocumentoVinculado><Identicador tipo=\"ALBARAN\">A-1</Identicador></DocumentoVinculado>\n"
    "      <DocumentoVinculado><Identicador tipo=\"PEDIDO\">P-7</Identicador></DocumentoVinculado>\n"
    "      <DocumentoVinculado><Identicador tipo=\"PEDIDO\" linea=\"2\">P-8</Identicador></DocumentoVinculado>\n"
    "    </ListDocumentosVinculados>\n"
    "    <NumerosPedidos><NumeroTramitador>T-55</NumeroTramitador></NumerosPedidos>\n"
    "  </InfoGeneral>\n"
    "</Albaran>\n");

const char *const kLista = "Albaran.InfoGeneral.ListDocumentosVinculados.DocumentoVinculado";

} // namespace

TEST_F(LecturaXML, TextoDeUnElementoPorSuRuta)
{
    const QString respuesta = QStringLiteral("<RETORNOXML>\n  <CODIGO>0</CODIGO>\n  <DESCRIPCION>Operación correcta</DESCRIPCION>\n</RETORNOXML>");
    EXPECT_EQ(Valor(respuesta, "RETORNOXML.CODIGO", "Texto"), QStringLiteral("0"));
    EXPECT_EQ(Valor(respuesta, "RETORNOXML.DESCRIPCION", "texto"), QStringLiteral("Operación correcta"));
    EXPECT_EQ(Valor(kAlbaran, "Albaran.InfoGeneral.NumerosPedidos.NumeroTramitador", "Texto"), QStringLiteral("T-55"));
    // Paths, attributes and fields the XML does not hold.
    EXPECT_EQ(Valor(respuesta, "RETORNOXML.NOEXISTE", "Texto"), QString());
    EXPECT_EQ(Valor(respuesta, "RETORNOXML.CODIGO", "NoExiste"), QString());
    EXPECT_EQ(Valor(respuesta, "", "Texto"), QString());
}

TEST_F(LecturaXML, RegistroElegidoPorCondicionOPorNumero)
{
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador", "tipo=PEDIDO"), QStringLiteral("P-7"));
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador", "tipo=PEDIDO|linea=2"), QStringLiteral("P-8"));
    EXPECT_EQ(Valor(kAlbaran, kLista, "linea", "Identicador", "tipo=PEDIDO|linea=2"), QStringLiteral("2"));
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador", "", 1), QStringLiteral("A-1"));
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador", "", 2), QStringLiteral("P-7"));
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador", "", 3), QStringLiteral("P-8"));
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador", "", 4), QString());
    // A record number and a condition together: the condition picks the field.
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador", "tipo=PEDIDO", 1), QString());
    // A field named without a condition or a record number chooses nothing.
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador"), QString());
    // No record holds the condition; an empty condition between "|" never holds.
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador", "tipo=FACTURA"), QString());
    EXPECT_EQ(Valor(kAlbaran, kLista, "Texto", "Identicador", "tipo=PEDIDO||linea=2"), QString());
    // Without a field, the first field of the first record.
    EXPECT_EQ(Valor(kAlbaran, kLista, "Identicador:tipo"), QStringLiteral("ALBARAN"));
}

TEST_F(LecturaXML, ListadoDeAtributosTextosYRegistros)
{
    // Mixed content: every text piece and every child, in document order; a child with
    // children of its own starts a record.
    const QString mixto = QStringLiteral("<R><P k=\"1\">Uno<B n=\"2\"/>Dos<I>Tres</I><!-- nada --><V/></P></R>");
    const QString r = Registros(mixto, "R.P");
    EXPECT_EQ(sa, QString(QChar(255)));
    EXPECT_EQ(sc, QString(QChar(254)));
    EXPECT_EQ(scrlf, QString(QChar(253)));
    const QString esperado = QStringLiteral("k=1%1Texto=Uno%1%2B:k=1%1n=2%1%2k=1%1Texto=Dos%1%2\r\nI:k=1%1Texto=Tres%1%2")
                                 .arg(sa, sc);
    EXPECT_EQ(r, esperado);

    // An element line: the ancestors' attributes first (parent upwards), then its own; a text
    // line: the containing element's attributes first, then the ancestors'.
    const QString anidado = QStringLiteral("<R v=\"1\"><S w=\"2\"><E a=\"x\" b=\"y\"/><T c=\"z\">t</T></S></R>");
    EXPECT_EQ(Registros(anidado, "R.S.E"), QStringLiteral("w=2%1v=1%1a=x%1b=y%1%2").arg(sa, sc));
    EXPECT_EQ(Registros(anidado, "R.S.T"), QStringLiteral("c=z%1w=2%1v=1%1Texto=t%1%2").arg(sa, sc));
    // Attribute names are compared without regard to case; the first one wins.
    EXPECT_EQ(Valor(anidado, "R.S.E", "A"), QStringLiteral("x"));
    EXPECT_EQ(Valor(anidado, "R.S.T", "V"), QStringLiteral("1"));
}

TEST_F(LecturaXML, LaPrimeraParteEligeElementosEnCualquierLugar)
{
    const QString xml = QStringLiteral("<S><B><C>x</C></B><D><B><C>y</C></B><E><C>z</C></E></D></S>");
    const QString r = Registros(xml, "B.C");
    EXPECT_TRUE(r.contains(QStringLiteral("Texto=x"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("Texto=y"))) << r.toStdString();
    EXPECT_FALSE(r.contains(QStringLiteral("Texto=z"))) << r.toStdString();
}

// The path is compared element by element: a text or a longer name that spells it is no match,
// and a path that starts below the root reads the fields under it.
TEST_F(LecturaXML, LaRutaSeComparaElementoAElemento)
{
    const QString xml = QStringLiteral("<Programa><Tipo>ver Programa.Articulo</Tipo><Numero>7</Numero>"
                                       "<Linea><Articulo>A-1</Articulo></Linea></Programa>");
    EXPECT_EQ(Valor(xml, "Programa.Articulo", "Texto"), QString());
    EXPECT_EQ(Valor(xml, "Programa.Num", "Texto"), QString());
    EXPECT_EQ(Valor(xml, "Programa.Numero", "Texto"), QStringLiteral("7"));
    EXPECT_EQ(Valor(xml, "Linea.Articulo", "Texto"), QStringLiteral("A-1"));
    const QString r = Registros(xml, "Programa.Linea");
    EXPECT_EQ(r, QStringLiteral("Articulo:Texto=A-1%1%2").arg(sa, sc));
}

TEST_F(LecturaXML, SaltosDeLineaDeCDataYTextos)
{
    const QString xml = QStringLiteral("<R><D><NOTA tipo=\"x\"><![CDATA[linea 1\nlinea 2\r\nlinea <3>]]></NOTA></D>"
                                       "<T>uno\ndos</T></R>");
    const QString esperado = QStringLiteral("linea 1\r\nlinea 2\r\nlinea <3>");
    EXPECT_EQ(Valor(xml, "R.D.NOTA", "CData"), esperado);
    EXPECT_EQ(Valor(xml, "R.D", "CData", "NOTA", "tipo=x"), esperado);
    EXPECT_EQ(Valor(xml, "R.D", "CData", "NOTA", "", 1), esperado);
    // A text with a line break keeps its second line too.
    EXPECT_EQ(Valor(xml, "R.T", "Texto"), QStringLiteral("uno\r\ndos"));
}

TEST_F(LecturaXML, SeparadoresQueNoAparecenEnElXML)
{
    const QString xml = QStringLiteral("<R a=\"%1%2%3\">t</R>").arg(QChar(255), QChar(254), QChar(253));
    Registros(xml, "R");
    EXPECT_EQ(sa, QString(QChar(252)));
    EXPECT_EQ(sc, QString(QChar(251)));
    EXPECT_EQ(scrlf, QString(QChar(250)));
    EXPECT_EQ(Valor(xml, "R", "a"), QStringLiteral("%1%2%3").arg(QChar(255), QChar(254), QChar(253)));
}

TEST_F(LecturaXML, NombresConPrefijoYEspaciosDeNombres)
{
    const QString factura = QStringLiteral(
        "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"\n"
        "   xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\"\n"
        "   xmlns:cac='urn:cac'>\n"
        "  <cbc:ID>F-2024-1</cbc:ID>\n"
        "</Invoice>");
    EXPECT_EQ(Valor(factura, "Invoice.cbc:ID", "Texto"), QStringLiteral("F-2024-1"));
    EXPECT_EQ(Valor(factura, "Invoice.ID", "Texto"), QString());
    EXPECT_EQ(Valor(factura, "Invoice.cbc:ID", "xmlns:cbc"),
              QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"));

    EXPECT_EQ(nucleo->GetXMLNameSpace(factura,
                                      QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"),
                                      QString()),
              QStringLiteral("cbc"));
    // The default namespace and a location declared by nobody.
    EXPECT_EQ(nucleo->GetXMLNameSpace(factura, QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"),
                                      QString()),
              QString());
    EXPECT_EQ(nucleo->GetXMLNameSpace(factura, QStringLiteral("urn:otra"), QString()), QString());
}

TEST_F(LecturaXML, ArchivoConSuCodificacion)
{
    const QString ruta = Archivo("latin1.xml", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                          "<R><N>Pe\xF1" "a</N></R>"));
    EXPECT_EQ(nucleo->GetValorAtributoXML(ruta, QString(), QStringLiteral("R.N"), QStringLiteral("Texto"), QString(),
                                          QString(), 0),
              QStringLiteral("Peña"));
    // A text is already decoded: its declaration does not change it.
    EXPECT_EQ(Valor(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><N>Peña</N></R>"), "R.N", "Texto"),
              QStringLiteral("Peña"));
    // The file wins over the text when both are given.
    EXPECT_EQ(nucleo->GetValorAtributoXML(ruta, QStringLiteral("<R><N>otro</N></R>"), QStringLiteral("R.N"),
                                          QStringLiteral("Texto"), QString(), QString(), 0),
              QStringLiteral("Peña"));
}

TEST_F(LecturaXML, EntidadesSinExpandir)
{
    // Billion laughs: refused, or at least never expanded.
    QString bomba = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY l0 \"lol\">");
    for (int i = 1; i <= 9; ++i)
        bomba += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
    bomba += QStringLiteral("]><r a=\"&l9;\">x&l9;y</r>");
    try {
        const QString r = Registros(bomba, "r");
        EXPECT_FALSE(r.contains(QStringLiteral("lollol")));
        EXPECT_LT(r.size(), 1000);
    } catch (const EXMLDocError &) {
        SUCCEED();
    }

    // An external entity is never read.
    const QString secreto = Archivo("secreto.txt", "SECRETO");
    const QString externa = QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM \"file://%1\">]><r><v>a&x;b</v></r>").arg(secreto);
    const QString r = Registros(externa, "r.v");
    EXPECT_FALSE(r.contains(QStringLiteral("SECRETO"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("Texto=a"))) << r.toStdString();

    // An internal entity stays a reference in an attribute and adds nothing to a text.
    const QString interna = QStringLiteral("<!DOCTYPE r [<!ENTITY e \"EXPANDIDO\">]><r><w a=\"&e;\"/><v>&e;</v></r>");
    EXPECT_EQ(Valor(interna, "r.w", "a"), QStringLiteral("&e;"));
    EXPECT_FALSE(Registros(interna, "r").contains(QStringLiteral("EXPANDIDO")));
    // Predefined entities and character references are part of the text.
    EXPECT_EQ(Valor(QStringLiteral("<r><v>a &amp; b &#241; &lt;</v></r>"), "r.v", "Texto"), QStringLiteral("a & b ñ <"));
}

TEST_F(LecturaXML, ErroresAlLlamador)
{
    try {
        Valor(QStringLiteral("<r><a>1</a><b>"), "r.a", "Texto");
        FAIL() << "a broken text was read";
    } catch (const EXMLDocError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error en el XML del texto (línea 1"))) << e.what();
    }
    EXPECT_THROW(Valor(QString(), "r", "Texto"), EXMLDocError);

    const QString falta = dir.filePath(QStringLiteral("no_existe.xml"));
    try {
        nucleo->GetValorAtributoXML(falta, QStringLiteral("<r/>"), QStringLiteral("r"), QStringLiteral("Texto"),
                                    QString(), QString(), 0);
        FAIL() << "a missing file was read";
    } catch (const EXMLDocError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No se encuentra el archivo XML: ") + falta);
    }

    // Beyond the size limit the file is not read at all.
    const QString grande = dir.filePath(QStringLiteral("grande.xml"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(64LL * 1024 * 1024 + 1));
    }
    try {
        nucleo->GetValorAtributoXML(grande, QString(), QStringLiteral("r"), QStringLiteral("Texto"), QString(),
                                    QString(), 0);
        FAIL() << "an oversized file was read";
    } catch (const EXMLDocError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("excede el tamaño máximo"))) << e.what();
    }
}
