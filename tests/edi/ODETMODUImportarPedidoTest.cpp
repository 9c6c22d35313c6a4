// A customer's purchase order received as a platform order document becomes a customer order
// "Pendiente": the document as the system writes its own purchase orders, and documents with
// delivery dates, discounts in sequence and faults.
#include "OdettePrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"

#include <QFile>

namespace {

// Feeds XML orders to MDOdette->ImportarPedidoTeskaNet and reads the PEDIDO and LPEDIDO rows back
// with SQL, on each engine the suite is instantiated for. SetUp seeds purchase order 52 and
// customer 30, whose CIF A00000001 is the identifier Documento writes. A test usually builds its
// text with Documento, stores it with Escribir, imports it and compares rows through Valor, Lista
// and Contar. The import answers the new order's number, or 0 when it refuses the document, and
// puts its reasons in problemas; an accepted order can leave text there too. Expected dates and
// codes depend on the seeded rows, so a change in SetUp moves them.
class ImportarPedido : public EnCadaMotor<ModuloOdette>
{
protected:
    // The first three tables feed the purchase order that gets exported, the others receive or
    // steer the import. SetUp also fills MONEDA, FPAGO, PROVEEDR, ARTICULO and PROVARTI, which are
    // not named here and so have to come from the base fixture.
    QStringList TablasMas() const override
    {
        return {QStringLiteral("PEDIDOC"), QStringLiteral("LPEDIDOC"), QStringLiteral("PARACCOM"),
                QStringLiteral("PEDIDO"), QStringLiteral("LPEDIDO"), QStringLiteral("CLIENTE"),
                QStringLiteral("CLIEARTI"), QStringLiteral("DIRCCION"), QStringLiteral("PARAPEDI")};
    }
    void SetUp() override
    {
        EnCadaMotor<ModuloOdette>::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here; otherwise the statements below would run without a prepared
        // database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Any earlier module is replaced, so that each test starts with one created after the base
        // fixture is ready. Deleting a null pointer does nothing, which covers the first test and
        // those that follow a TearDown.
        delete MDPedidos;
        MDPedidos = new TMDPedidos(QCoreApplication::instance());
        MDPedidos->ModuloDatosCreate(MDPedidos);
        // Emptying the table first makes code 1 the single currency and keeps the insert from
        // clashing with a row that is already there.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (1, 'Recibo')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF, ModalidadIVA) VALUES (7, 'A & B', 'B7', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('TOR', 'Tornillo', '8412345678905')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('CH', 'Chapa', '')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TOR', 'TOR')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, CodigoFPago, "
                                "Nombre, TipoPedido, Estado) VALUES (52, '2025-03-10', 7, 1, 1, 1, 'A & B', 'normal', 'Pendiente')"));
        // The doubled quote stores "O'Brien", so the apostrophe has to survive both the XML and
        // the insert of the imported line. The amount agrees with the line: 8 x 12.5 = 100.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                                "Precio, Importe, Dto1, Dto2, Dto3, PorcentajeIVA, PorcentajeRgo, Estado, FechaEntrega) VALUES "
                                "(52, 1, 7, 'TOR', 'Tornillo O''Brien', 8, 12.5, 100, 0, 0, 0, 21, 5.2, 'Pendiente', '2025-04-01')"));
        // FechaEntrega is left out on purpose of the column list, which gives the import a line
        // without a delivery date. Both the quantity and the price have decimals: 2.5 x 100.5 =
        // 251.25.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                                "Precio, Importe, Dto1, Dto2, Dto3, PorcentajeIVA, PorcentajeRgo, Estado) VALUES "
                                "(52, 2, 7, 'CH', 'Chapa', 2.5, 100.5, 251.25, 0, 0, 0, 21, 0, 'Pendiente')"));
        // We are the customer 30 of the company that receives the order (the same database here).
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CodigoMoneda, CodigoFPago, TipoPortes, DiasTransito) "
                                "VALUES (30, 'Talleres', 'A00000001', 1, 1, 'Debidos', 1)"));
        // The address has 3 transit days against the customer's own 1, so the delivery date of an
        // imported line tells which of the two was applied. Its postal code is the one Documento
        // writes.
        Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, CodigoPostal, DiasTransito) "
                                "VALUES (30, 'ENV1', 'Envio', 'Almacén', '20600', 3)"));
    }

    void TearDown() override
    {
        // The module goes before the base fixture is torn down, and the pointer is cleared because
        // the next SetUp deletes whatever it finds there.
        delete MDPedidos;
        MDPedidos = nullptr;
        EnCadaMotor<ModuloOdette>::TearDown();
    }

    QString Escribir(const QString &nombre, const QByteArray &texto)
    {
        const QString path = dir.filePath(nombre);
        QFile f(path);
        // EXPECT is used because the ASSERT macros need a function that returns void. The file is
        // closed when f goes out of scope on return, so its bytes are on disk before the caller
        // imports it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return path;
    }

    // A hand-written order of the customer A00000001 with the given lines.
    static QByteArray Documento(const QByteArray &lineas, const QByteArray &fecha = "2025-03-10")
    {
        // The date and the lines are pasted in unescaped, which lets a caller pass a word as the
        // date or broken lines. The NIF selects customer 30 and the postal code 20600 selects its
        // address ENV1.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Pedido><InfoGeneral><Numeros><NumeroTramitador>P-9</NumeroTramitador>"
               "</Numeros><Fecha>" + fecha + "</Fecha><Entidades><Tramitador><ListIdentificadores>"
               "<Identificador tipo=\"NIF\">A00000001</Identificador></ListIdentificadores></Tramitador></Entidades>"
               "<Movimiento><Entidad><Direccion><CodigoPostal>20600</CodigoPostal></Direccion></Entidad></Movimiento>"
               "</InfoGeneral><ListLineas>" + lineas + "</ListLineas></Pedido>";
    }

    // Filas gives one text per row with its columns joined by "|". With no row at all value(0) is
    // an empty string, the same answer as for an empty column.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
    QStringList Lista(const QString &sql) { return Filas(nucleo->Database, sql); }
    int Contar(const QString &tabla) { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }
};

TEST_P(ImportarPedido, PedidoDeLaPlataformaComoPedidoDeCliente)
{
    // The order is exported and the resulting file is imported again, so this test covers the
    // agreement between writer and reader. An empty path means that nothing was exported, and the
    // dialogs tell why.
    const QString path = MDOdette->GenerarPedidoComprasTeskaNet(52);
    ASSERT_FALSE(path.isEmpty()) << dialogos.join(u'\n').toStdString();
    QString problemas;
    // A number of 0 leaves the choice to the import, which takes 1 because PEDIDO is still empty.
    const int numero = MDOdette->ImportarPedidoTeskaNet(path, 0, problemas);
    ASSERT_EQ(numero, 1) << problemas.toStdString();
    EXPECT_EQ(problemas, QString());
    EXPECT_EQ(Lista(QStringLiteral("SELECT SuPedido, CodigoCliente, CIF, Estado, CodigoMoneda, CodigoFPago, TipoPortes FROM PEDIDO")),
              QStringList{QStringLiteral("52|30|A00000001|Pendiente|1|1|Debidos")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Fecha FROM PEDIDO")), QStringLiteral("10/03/2025"));
    // The supplier's code is ours; the client's transit day moves the delivery back; a line
    // without date keeps the empty (zero) date.
    EXPECT_EQ(Lista(QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Estado, FechaEntregaJIT, "
                                   "FechaEntrega FROM LPEDIDO ORDER BY Linea")),
              (QStringList{QStringLiteral("1|TOR|Tornillo O'Brien|8|12,5|Pendiente|01/04/2025|31/03/2025"),
                           QStringLiteral("2||Chapa|2,5|100,5|Pendiente|30/12/1899|30/12/1899")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A line break and "name=" inside the buyer's name are part of the name: no special discount.
TEST_P(ImportarPedido, NombreConSaltoNoAnadeColumnas)
{
    QByteArray documento = Documento("<Linea><Articulo><ListArticulos><ArticuloID tipo=\"CODIGO_COMPRADOR\">TOR</ArticuloID>"
                                     "</ListArticulos><Cantidad>2</Cantidad></Articulo></Linea>");
    // The break is written as character references because an XML parser turns a literal CR LF
    // into a single LF. The name therefore arrives with a real CR LF followed by text that looks
    // like another column.
    documento.replace("<Entidades>", "<Entidades><Comprador><Direccion><NombreEntidad>Talleres&#13;&#10;DtoEspecial=50"
                                     "</NombreEntidad></Direccion></Comprador>");
    QString problemas;
    ASSERT_EQ(MDOdette->ImportarPedidoTeskaNet(Escribir(QStringLiteral("nombre.xml"), documento), 0, problemas), 1)
        << problemas.toStdString();
    // The CR LF is swapped for "#" in the query, so that the name can be compared as one visible
    // text. DtoEspecial has to stay 0, not 50.
    EXPECT_EQ(Lista(QStringLiteral("SELECT REPLACE(Nombre, CHAR(13) + CHAR(10), '#'), DtoEspecial FROM PEDIDO")),
              QStringList{QStringLiteral("Talleres#DtoEspecial=50|0")});
}

// The first line has everything, the second lacks the sequence of its discount and its date, and
// the third is empty and ends the list.
TEST_P(ImportarPedido, FechasDescuentosYFinDeLineas)
{
    // The amount 104,21 comes from rounding to cents after each discount: 12.5 x 10 = 125, less
    // 10% is 112.50, less 5% is 106.88, less 2.5% is 104.21. Rounding just once at the end would
    // give 104.20.
    const QByteArray linea1 =
        "<Linea><ListArticulos><ArticuloID tipo=\"CODIGO_VENDEDOR\">TOR</ArticuloID></ListArticulos><Cantidad>12.5</Cantidad>"
        "<PrecioBruto><Importe>10</Importe></PrecioBruto><ListDescuentosCargos>"
        "<DescuentoCargo tipo=\"TD\" secuencia=\"1\"><Porcentaje>10</Porcentaje></DescuentoCargo>"
        "<DescuentoCargo tipo=\"TD\" secuencia=\"2\"><Porcentaje>5</Porcentaje></DescuentoCargo>"
        "<DescuentoCargo tipo=\"TD\" secuencia=\"3\"><Porcentaje>2.5</Porcentaje></DescuentoCargo></ListDescuentosCargos>"
        "<ListMovimientos><Movimiento tipo=\"ENTREGA\"><Fechas><FechaRequerida>2025-03-20</FechaRequerida></Fechas>"
        "</Movimiento></ListMovimientos></Linea>";
    // The article is found by its EAN code, which belongs to TOR. The 7% discount has no
    // "secuencia", so it reaches none of Dto1 to Dto3 and the amount stays at 100,5.
    const QByteArray linea2 =
        "<Linea><ListArticulos><ArticuloID tipo=\"EAN\">8412345678905</ArticuloID></ListArticulos><Cantidad>1</Cantidad>"
        "<PrecioBruto><Importe>100.5</Importe></PrecioBruto><ListDescuentosCargos>"
        "<DescuentoCargo tipo=\"TD\"><Porcentaje>7</Porcentaje></DescuentoCargo></ListDescuentosCargos></Linea>";
    // A line with no article, text or quantity stops the reading. The valid line placed after it
    // must not appear, which is why two rows are expected and not three.
    const QByteArray vacia = "<Linea><Nombre><Texto></Texto></Nombre></Linea>";
    const QByteArray tras = "<Linea><Nombre><Texto>Nunca</Texto></Nombre><Cantidad>1</Cantidad></Linea>";
    QString problemas;
    const int numero = MDOdette->ImportarPedidoTeskaNet(Escribir(QStringLiteral("p.xml"), Documento(linea1 + linea2 + vacia + tras)),
                                                        0, problemas);
    ASSERT_EQ(numero, 1) << problemas.toStdString();
    // The postal code of the document led to ENV1, and its 3 transit days move the delivery from
    // 20/03 to 17/03. The customer's single day would have given 19/03.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoDireccionEnvio FROM PEDIDO")), QStringLiteral("ENV1"));
    EXPECT_EQ(Lista(QStringLiteral("SELECT Linea, CodigoArticulo, Dto1, Dto2, Dto3, Importe, FechaEntregaJIT, FechaEntrega "
                                   "FROM LPEDIDO ORDER BY Linea")),
              (QStringList{QStringLiteral("1|TOR|10|5|2,5|104,21|20/03/2025|17/03/2025"),
                           QStringLiteral("2|TOR|0|0|0|100,5|30/12/1899|30/12/1899")}));
}

// Refusal has to be complete: the answer is 0, there is a reason, and neither the header nor a
// line is stored.
TEST_P(ImportarPedido, EntradasMalasNoEscribenNada)
{
    // This line follows a correct one in "linea.xml", so the case proves that a fault found late
    // also discards the header and the line that were good.
    const QByteArray fechaMala =
        "<Linea><Nombre><Texto>X</Texto></Nombre><Cantidad>1</Cantidad><ListMovimientos><Movimiento tipo=\"ENTREGA\"><Fechas>"
        "<FechaRequerida>mañana</FechaRequerida></Fechas></Movimiento></ListMovimientos></Linea>";
    struct Caso
    {
        const char *nombre;
        QByteArray texto;
    };
    // The order matters: the check after the loop takes "nan.xml" as casos[6], so a new case
    // belongs at the end or that index has to change.
    const Caso casos[] = {
        {"doctype.xml", "<?xml version=\"1.0\"?><!DOCTYPE Pedido [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Pedido/>"},
        {"sincif.xml", "<Pedido><InfoGeneral><Fecha>2025-03-10</Fecha></InfoGeneral></Pedido>"},
        {"fecha.xml", Documento(QByteArray(), "ayer")},
        {"linea.xml", Documento("<Linea><Nombre><Texto>Bien</Texto></Nombre><Cantidad>1</Cantidad></Linea>" + fechaMala)},
        // An empty file and one that is not XML end in the answer 0 with their reason.
        {"vacio.xml", QByteArray()},
        {"roto.xml", "<"},
        // A quantity that is no finite number, or has more digits than a real keeps.
        {"nan.xml", Documento("<Linea><Nombre><Texto>X</Texto></Nombre><Cantidad>NaN</Cantidad></Linea>")},
        {"cifras.xml",
         Documento("<Linea><Nombre><Texto>X</Texto></Nombre><Cantidad>1234567890123456789012345678901234567890</Cantidad></Linea>")},
    };
    for (const Caso &c : casos) {
        QString problemas;
        EXPECT_EQ(MDOdette->ImportarPedidoTeskaNet(Escribir(QString::fromLatin1(c.nombre), c.texto), 0, problemas), 0) << c.nombre;
        EXPECT_FALSE(problemas.isEmpty()) << c.nombre;
        EXPECT_EQ(Contar(QStringLiteral("PEDIDO")), 0) << c.nombre;
        EXPECT_EQ(Contar(QStringLiteral("LPEDIDO")), 0) << c.nombre;
    }
    // A refusal must not leave a transaction open, as it would swallow the insert and the import
    // that follow.
    EXPECT_FALSE(TransaccionEnCurso);
    QString nan;
    // This case is imported again to compare the whole message: it quotes the value as written,
    // gives the line counted from 1 and ends in CR LF.
    MDOdette->ImportarPedidoTeskaNet(Escribir(QStringLiteral("nan.xml"), casos[6].texto), 0, nan);
    EXPECT_EQ(nan, QStringLiteral("Error: la cantidad \"NaN\" de la línea 1 del pedido no es un número.\r\n"));
    // A header refused three times (its number taken): nothing more, and the reason.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, SuPedido) VALUES (5, 'Otro')"));
    // The degree is set for this one import and put back to empty straight after it, before the
    // checks, so a failed check cannot leave it set.
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    QString problemas;
    EXPECT_EQ(MDOdette->ImportarPedidoTeskaNet(Escribir(QStringLiteral("ok.xml"), Documento(QByteArray())), 5, problemas), 0);
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_TRUE(problemas.contains(QStringLiteral("No ha sido posible insertar el Pedido 5"))) << problemas.toStdString();
    // The one row is the order 5 inserted above; the import added none beside it.
    EXPECT_EQ(Contar(QStringLiteral("PEDIDO")), 1);
}

// An unknown customer does not refuse the order. It is created, problemas names the identifier
// that was not found, and no dialog is shown.
TEST_P(ImportarPedido, ClienteDesconocidoSinDireccionDeError)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CIF = 'B99'"));
    QString problemas;
    const int numero = MDOdette->ImportarPedidoTeskaNet(
        Escribir(QStringLiteral("p.xml"), Documento("<Linea><Nombre><Texto>Pieza</Texto></Nombre><Cantidad>1</Cantidad>"
                                                    "<ListMovimientos><Movimiento tipo=\"ENTREGA\"><Fechas><FechaRequerida>"
                                                    "2025-03-20</FechaRequerida></Fechas></Movimiento></ListMovimientos></Linea>")),
        0, problemas);
    ASSERT_EQ(numero, 1) << problemas.toStdString();
    EXPECT_TRUE(problemas.contains(QStringLiteral("A00000001")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoDireccionEnvio FROM PEDIDO")), QString());
    // Without a customer or an address there are no transit days to subtract, so both dates are
    // the one in the document.
    EXPECT_EQ(Lista(QStringLiteral("SELECT FechaEntregaJIT, FechaEntrega FROM LPEDIDO")),
              QStringList{QStringLiteral("20/03/2025|20/03/2025")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A document that declares UTF-8 is read as UTF-8: one stray byte refuses it, naming its line,
// instead of reading the whole text in another encoding.
TEST_P(ImportarPedido, DeclaradoUtf8ConUnByteQueNoLoEs)
{
    // The literals are split after the escapes because a hexadecimal escape takes every
    // hexadecimal digit that follows: "\xB1a" would be read as one longer number.
    QByteArray documento = Documento("<Linea><Nombre><Texto>Pe\xC3\xB1" "a \xC3\xB1" "and\xC3\xBA</Texto></Nombre><Cantidad>1</Cantidad></Linea>");
    documento.replace("<Fecha>", "\n<Fecha>");
    QString problemas;
    ASSERT_EQ(MDOdette->ImportarPedidoTeskaNet(Escribir(QStringLiteral("bien.xml"), documento), 0, problemas), 1) << problemas.toStdString();
    EXPECT_EQ(Lista(QStringLiteral("SELECT Descripcion FROM LPEDIDO")), QStringList{QStringLiteral("Peña ñandú")});
    // The good order is removed so that the zero counts at the end speak for the refused file
    // alone.
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
    Ejecutar(QStringLiteral("DELETE FROM PEDIDO"));
    // The byte F1 announces a sequence of four bytes in UTF-8, but a space follows it. It sits
    // inside an XML comment, so the check covers the whole text and not just the values that are
    // imported.
    documento.replace("</Linea>", "</Linea>\n<!-- \xF1 -->");
    const QString fichero = Escribir(QStringLiteral("mal.xml"), documento);
    EXPECT_EQ(MDOdette->ImportarPedidoTeskaNet(fichero, 0, problemas), 0);
    EXPECT_EQ(problemas, QStringLiteral("El fichero ") + fichero + QStringLiteral(" se declara UTF-8 pero tiene caracteres que no son UTF-8 en la línea 3"));
    EXPECT_EQ(Contar(QStringLiteral("PEDIDO")), 0);
    EXPECT_EQ(Contar(QStringLiteral("LPEDIDO")), 0);
}

// Every line of a long order is read from the one reading of the document, in its order.
TEST_P(ImportarPedido, PedidoDeCuatrocientasLineas)
{
    QByteArray lineas;
    for (int i = 1; i <= 400; ++i)
        lineas += "<Linea><ListArticulos><ArticuloID tipo=\"CODIGO_VENDEDOR\">TOR</ArticuloID></ListArticulos><Nombre><Texto>Pieza "
                  + QByteArray::number(i) + "</Texto></Nombre><Cantidad>" + QByteArray::number(i) + ".5</Cantidad><PrecioBruto>"
                  "<Importe>12.5</Importe></PrecioBruto></Linea>";
    QString problemas;
    ASSERT_EQ(MDOdette->ImportarPedidoTeskaNet(Escribir(QStringLiteral("largo.xml"), Documento(lineas)), 0, problemas), 1)
        << problemas.toStdString();
    const QStringList filas = Lista(QStringLiteral("SELECT Linea, Descripcion, Cantidad FROM LPEDIDO ORDER BY Linea"));
    ASSERT_EQ(filas.size(), 400);
    EXPECT_EQ(filas.first(), QStringLiteral("1|Pieza 1|1,5"));
    EXPECT_EQ(filas.last(), QStringLiteral("400|Pieza 400|400,5"));
}

// Bodies written with TEST_P run once the fixture is instantiated with parameters, which is done
// here; a new TEST_P of this fixture needs no line of its own.
KRM_ON_EVERY_ENGINE(ImportarPedido);

} // namespace
