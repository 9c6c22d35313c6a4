// XML delivery schedules: repeated elements numbered in memory, values from the text or an
// attribute, each schedule line stored once.
#include "DelinsPrueba.h"

namespace {

using LectorXml = AlmacenMensajes;

// Feeds XML files to ImportarMensaje and compares the returned message number, the dialogs shown
// and the rows left in DELINS and LDELINS. A case first stores instructions like these under a
// code with Configuracion, writes the file with Fichero, and then imports it under the same code
// for customer 7; an empty result means nothing was imported. In the instructions, Repeticion
// names the elements that occur many times, and the other sections tie a field to the path of an
// element. Quantity and delivery date are matched by their occurrence number.
const char *kInstrucciones = "[SISTEMA]\r\nRepeticion=Cantidad\r\nRepeticion=Entrega\r\n[CABECERA]\r\nNumeroMensaje=Programa.Numero\r\n"
                             "FechaMensaje=Programa.Fecha\r\nFormatoMensaje=Programa.Tipo\r\n[LINEAS_CABECERA]\r\n"
                             "CodigoAlternativo=Programa.Articulo\r\nPuntoDescarga=Programa.Puerta\r\n[LINEAS_LINEAS]\r\n"
                             "Cantidad=Programa.Cantidad\r\nFechaEntrega=Programa.Entrega\r\n[LINEAS_PIE]\r\nFin=\r\nOtraVez=\r\n";

// Quantities and dates are written as plain siblings with no element around each pair, so the
// third Cantidad belongs to the third Entrega by counting alone. The message number holds an
// apostrophe, which must pass through the SQL and the dialogs unchanged.
QByteArray Documento(const QList<QPair<const char *, const char *>> &lineas)
{
    QByteArray xml = "<?xml version=\"1.0\"?><Programa><Numero>X'1</Numero><Fecha>2025-03-01</Fecha><Tipo>DELFOR</Tipo>"
                     "<Articulo>ALT-1</Articulo><Puerta>PUERTA 5</Puerta>";
    for (const auto &l : lineas)
        xml += QByteArray("<Cantidad>") + l.first + "</Cantidad><Entrega>" + l.second + "</Entrega>";
    return xml + "</Programa>";
}

TEST_F(LectorXml, CincoLineasUnaVezCadaUna)
{
    Configuracion(QStringLiteral("XM"), QStringLiteral("DELFOR"), QStringLiteral("XML"), QString::fromLatin1(kInstrucciones));
    // The dates use three notations, with dashes, without separators and with slashes, and all
    // three are accepted. The second pair has quantity zero; the fifth is the one that spoils the
    // file.
    const QList<QPair<const char *, const char *>> lineas{
        {"12.5", "2025-03-10"}, {"0", "2025-03-11"}, {"2.5", "20250312"}, {"100.50", "2025/03/13"}, {"7", "2025-13-14"}};
    // Month 13 is no date: nothing of the file is stored.
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("XM"), Fichero(QStringLiteral("p.xml"), Documento(lineas)), QStringLiteral("7")),
              QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: la fecha de entrega \"2025-13-14\" "
                                        "(elemento Programa.Entrega número 5) del mensaje X'1 no es una fecha.")));
    // Four of the five pairs have a valid date, yet not even the message header is stored: one bad
    // date refuses the whole file.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
    QList<QPair<const char *, const char *>> buenas = lineas;
    buenas[4].second = "2025-03-14";
    const QString f = Fichero(QStringLiteral("p2.xml"), Documento(buenas));
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("XM"), f, QStringLiteral("7")), QStringLiteral("X'1"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, Cantidad, CodigoDireccionEnvio, CodigoArticulo FROM LDELINS ORDER BY Linea")),
              (QStringList{QStringLiteral("1|12,5|D1|TOR"), QStringLiteral("2|2,5|D1|TOR"), QStringLiteral("3|100,5|D1|TOR"),
                           QStringLiteral("4|7|D1|TOR")}));
}

// A line break and "name=" inside an element are part of its value: the order reference is
// stored whole and links the line to no order.
TEST_F(LectorXml, ReferenciaConSaltoNoAnadeColumnas)
{
    Configuracion(QStringLiteral("XP"), QStringLiteral("DELFOR"), QStringLiteral("XML"),
                  QStringLiteral("[SISTEMA]\r\nRepeticion=Q\r\nRepeticion=D\r\n[CABECERA]\r\nNumeroMensaje=R.N\r\nFechaMensaje=R.F\r\n"
                                 "[LINEAS_CABECERA]\r\nCodigoAlternativo=R.A\r\nSuPedido=R.Pedido\r\n[LINEAS_LINEAS]\r\nCantidad=R.Q\r\n"
                                 "FechaEntrega=R.D\r\n[LINEAS_PIE]\r\nFin=\r\n"));
    // The break is written as character references because an XML parser turns a literal carriage
    // return and line feed into a line feed alone. In this form both characters reach the value.
    const QString f = Fichero(QStringLiteral("ref.xml"), "<R><N>P7</N><F>20250301</F><A>ALT-1</A>"
                                                          "<Pedido>PO-7&#13;&#10;NumeroRegistro=4242</Pedido>"
                                                          "<Q>12.5</Q><D>20250310</D></R>");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("XP"), f, QStringLiteral("7")), QStringLiteral("P7"));
    // The break is replaced by "#" to compare the row as one text. NumeroRegistro stays 0: had the
    // value been split into lines, its second one would have set that field to 4242.
    EXPECT_EQ(Filas(QStringLiteral("SELECT REPLACE(SuPedido, CHAR(13) + CHAR(10), '#'), NumeroRegistro, Cantidad FROM LDELINS")),
              QStringList{QStringLiteral("PO-7#NumeroRegistro=4242|0|12,5")});
}

TEST_F(LectorXml, TodoCeroAvisa)
{
    Configuracion(QStringLiteral("XM"), QStringLiteral("DELFOR"), QStringLiteral("XML"), QString::fromLatin1(kInstrucciones));
    // The two pairs fail differently: one has no quantity, the other has quantity 5 but "0" as its
    // date. That date is not refused like month 13; the pair is skipped, and with no line left the
    // notice about quantities appears.
    const QString f = Fichero(QStringLiteral("c.xml"), Documento({{"0", "2025-03-10"}, {"5", "0"}}));
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("XM"), f, QStringLiteral("7")), QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("¡ No se ha generado ningún mensaje (Cantidades = 0)!")));
}

TEST_F(LectorXml, ValoresDeUnAtributo)
{
    Configuracion(QStringLiteral("XA"), QStringLiteral("DELFOR"), QStringLiteral("XML"),
                  QStringLiteral("[SISTEMA]\r\nTipoAtributo=v\r\nRepeticion=Q\r\nRepeticion=D\r\n[CABECERA]\r\nNumeroMensaje=R.N\r\n"
                                 "FechaMensaje=R.F\r\n[LINEAS_CABECERA]\r\nCodigoAlternativo=R.A\r\n[LINEAS_LINEAS]\r\nCantidad=R.Q\r\n"
                                 "FechaEntrega=R.D\r\n[LINEAS_PIE]\r\nFin=\r\n"));
    // With TipoAtributo=v the value is taken from the attribute v, and the elements have no text.
    // Self-closed elements and pairs of tags are both covered, as is the space XML allows before
    // the ">" of a closing tag.
    const QString f = Fichero(QStringLiteral("a.xml"), "<R><N v=\"A7\"/><F v=\"20250301\"/><A v=\"ALT-1\"/>"
                                                        "<Q v=\"12.5\"></Q ><D v=\"20250310\"></D ><Q v=\"2.5\"></Q ><D v=\"20250311\"></D ></R>");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("XA"), f, QStringLiteral("7")), QStringLiteral("A7"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Cantidad FROM LDELINS ORDER BY Linea")), (QStringList{QStringLiteral("12,5"), QStringLiteral("2,5")}));
}

// A schedule that is not XML is refused with its file named; nothing of it is stored.
TEST_F(LectorXml, DocumentoQueNoEsXMLSeRechaza)
{
    Configuracion(QStringLiteral("XM"), QStringLiteral("DELFOR"), QStringLiteral("XML"), QString::fromLatin1(kInstrucciones));
    // Three ways of not being XML: a lone "<", an empty file, and a good document cut inside its
    // closing tag. In the last one the quantity and date are complete, so it shows that what was
    // read before the error is not kept.
    for (const QByteArray &texto : {QByteArray("<"), QByteArray(), Documento({{"12.5", "2025-03-10"}}).chopped(3)}) {
        // Without this, the message of the previous text would satisfy the check for the next one,
        // as the file name is the same.
        dialogos.clear();
        const QString f = Fichero(QStringLiteral("roto.xml"), texto);
        EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("XM"), f, QStringLiteral("7")), QString()) << texto.constData();
        EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: ") + f + QStringLiteral(" no se lee: Error en el XML")))
            << dialogos.join(u'\n').toStdString();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
}

// Eight hundred repetitions are numbered in one pass and every pair is stored in its order.
TEST_F(LectorXml, OchocientasRepeticiones)
{
    Configuracion(QStringLiteral("XM"), QStringLiteral("DELFOR"), QStringLiteral("XML"), QString::fromLatin1(kInstrucciones));
    // Holds the quantity and date of a pair next to each other, 1600 texts in all. The list built
    // below stores bare pointers into these texts, so this one must be complete before that loop
    // and stay untouched until Documento has copied them.
    QList<QByteArray> textos;
    for (int i = 1; i <= 800; ++i)
        textos << QByteArray::number(i) + ".5" << QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate).toLatin1();
    QList<QPair<const char *, const char *>> lineas;
    for (int i = 0; i < 800; ++i) lineas << qMakePair(textos[2 * i].constData(), textos[2 * i + 1].constData());
    const QString f = Fichero(QStringLiteral("largo.xml"), Documento(lineas));
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("XM"), f, QStringLiteral("7")), QStringLiteral("X'1"));
    const QStringList filas = Filas(QStringLiteral("SELECT Linea, Cantidad FROM LDELINS ORDER BY Linea"));
    ASSERT_EQ(filas.size(), 800);
    EXPECT_EQ(filas.first(), QStringLiteral("1|1,5"));
    EXPECT_EQ(filas.last(), QStringLiteral("800|800,5"));
}

// A text that spells a configured path is a value, never the element of that path.
TEST_F(LectorXml, TextoQueNombraUnaRutaNoEsSuElemento)
{
    Configuracion(QStringLiteral("XM"), QStringLiteral("DELFOR"), QStringLiteral("XML"), QString::fromLatin1(kInstrucciones));
    QByteArray xml = Documento({{"12.5", "2025-03-10"}});
    // The article's element is renamed, so Programa.Articulo no longer exists, while its path
    // appears as text in Tipo and its name begins that of Articulos. The replacement relies on
    // Documento writing Tipo and Articulo side by side; otherwise it would change nothing.
    xml.replace("<Tipo>DELFOR</Tipo><Articulo>ALT-1</Articulo>", "<Tipo>ver Programa.Articulo</Tipo><Articulos>ALT-1</Articulos>");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("XM"), Fichero(QStringLiteral("t.xml"), xml), QStringLiteral("7")),
              QStringLiteral("X'1"));
    // Neither the text nor the similar element is taken for the article. The line is still stored,
    // with both codes empty, so an absent article does not stop the import.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoAlternativo, CodigoArticulo FROM LDELINS")), QStringList{QStringLiteral("|")});
}

} // namespace
