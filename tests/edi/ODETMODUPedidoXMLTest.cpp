// The purchase order written for the document platform in its own XML layout.
#include "OdettePrueba.h"

#include "edi/ODETMODUXmlPropio.h"

#include <QFile>
#include <QProcess>

namespace {

// Stores a supplier, its articles and purchase order 52, has MDOdette write the order as XML, and
// searches the resulting text for the expected elements. SetUp gives the common order, with one
// line whose article exists and one whose article does not, and the tests alter rows before
// generating again. A successful run returns the path of the file, while a refusal returns an
// empty string, leaves a dialog text and writes no file. The number format and the escaping are
// also checked directly, without a database. Expected fragments contain runs of spaces because the
// layout keeps its indentation but has no line breaks inside the document.
class PedidoXML : public ModuloOdette
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("PEDIDOC"), QStringLiteral("LPEDIDOC"), QStringLiteral("PARACCOM")};
    }
    void SetUp() override
    {
        ModuloOdette::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Currency 1 is inserted again below, so the table is emptied first; the new row has no
        // abbreviation, and the document still has to say EUR.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, SituacionEfecto) VALUES (1, 'Recibo', 'Remesable')"));
        // The empty situation is what makes payment form 2 write no payment block.
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, SituacionEfecto) VALUES (2, 'Otra', '')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF, ModalidadIVA) VALUES (7, 'A & B', 'B7', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('TOR', 'Tornillo', '8412345678905')"));
        // CH has no EAN and no supplier code, unlike TOR, which has both.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('CH', 'Chapa', '')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TOR', 'T-7')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, CodigoFPago, "
                                "Nombre, Direccion, CodigoPostal, Poblacion, Provincia, Pais, TipoPedido, Estado) VALUES "
                                "(52, '2025-03-10', 7, 1, 1, 1, 'A & B <Aceros>', 'Calle \"Uno\"', '20600', 'Eibar', "
                                "'Gipuzkoa', 'España', 'urgente', 'Pendiente')"));
        // Only the second discount is set, so the test can tell a discount's slot number from its
        // place among those written.
        Linea(1, QStringLiteral("TOR"), 8, 12.5, 100.5, 0, 2.5, 0, 21, 0);
        // NOEXISTE has no row in ARTICULO, which is what keeps this line out of the document.
        Linea(2, QStringLiteral("NOEXISTE"), 1, 1, 1, 0, 0, 0, 21, 0);
    }

    // Adds a line to order 52. The values are put straight into the SQL text, so articulo must
    // contain no quote and no %n marker, which a later arg call would replace. QString::arg writes
    // doubles with a point whatever the system locale, as SQL needs, and it reads %10 as its own
    // marker, not as %1 followed by 0.
    void Linea(int linea, const QString &articulo, double cantidad, double precio, double importe, double dto1,
               double dto2, double dto3, double iva, double rgo)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Importe, Dto1, Dto2, Dto3, PorcentajeIVA, PorcentajeRgo, Estado, FechaEntrega) "
                                "VALUES (52, %1, 7, '%2', 'Línea %1 & co', %3, %4, %5, %6, %7, %8, %9, %10, 'Pendiente', "
                                "'2025-04-01')")
                     .arg(linea).arg(articulo).arg(cantidad).arg(precio).arg(importe).arg(dto1).arg(dto2).arg(dto3)
                     .arg(iva).arg(rgo));
    }

    // Gives the raw bytes, so that the byte order mark and the line ends can be checked. A file
    // that cannot be opened gives an empty array, and the assertions of the caller then fail.
    QByteArray Archivo(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(PedidoXML, ElPedido52SeEscribeEnUnaLineaConMarcaDeOrden)
{
    const QString path = MDOdette->GenerarPedidoComprasTeskaNet(52);
    ASSERT_EQ(path, carpeta + QStringLiteral("/Ppr00000052.xml")) << dialogos.join(u'\n').toStdString();
    const QByteArray datos = Archivo(path);
    // The document starts with the three bytes of the UTF-8 mark, and the root element follows the
    // declaration on the same line.
    ASSERT_TRUE(datos.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Pedido>    <InfoGeneral "));
    EXPECT_TRUE(datos.endsWith("</Pedido>\r\n"));
    // The one line feed is that of the closing CRLF, so the indentation seen above is spaces only.
    EXPECT_EQ(datos.count('\n'), 1);
    // Skips the three bytes of the mark before decoding.
    const QString texto = QString::fromUtf8(datos.mid(3));
    QProcess xmllint;
    // The xmllint program must be on the path. With --noout it checks that the file is well
    // formed, not that it follows a schema.
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // False both when the program cannot start and when it takes over 20 seconds; the exit code
    // means nothing in either case.
    ASSERT_TRUE(xmllint.waitForFinished(20000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();

    // Lower-case "urgente" is not urgent; the currency is always EUR.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<InfoGeneral tipo=\"NORMAL\" funcion=\"ORIGINAL\" urgente=\"false\" moneda=\"EUR\">")));
    // The number is plain here, although the file name pads it to eight digits.
    EXPECT_TRUE(texto.contains(QStringLiteral("<NumeroTramitador>52</NumeroTramitador>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Fecha>2025-03-10</Fecha>")));
    // Supplier written escaped, with its country; the company without one.
    EXPECT_TRUE(texto.contains(QStringLiteral("<Vendedor>                <ListIdentificadores>                    "
                                              "<Identificador tipo=\"NIF\">B7</Identificador>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<NombreEntidad>A &amp; B &lt;Aceros&gt;</NombreEntidad>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Direccion>Calle &quot;Uno&quot;</Direccion>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Pais>España</Pais>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Tramitador>                <ListIdentificadores>                    "
                                              "<Identificador tipo=\"NIF\">A00000001</Identificador>")));
    // One line: the article missing from the master is left out.
    EXPECT_EQ(texto.count(QStringLiteral("<Linea numeroLinea=")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("<Linea numeroLinea=\"1\">")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NOEXISTE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ArticuloID tipo=\"CODIGO_COMPRADOR\">TOR</ArticuloID>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ArticuloID tipo=\"EAN\">8412345678905</ArticuloID>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ArticuloID tipo=\"CODIGO_VENDEDOR\">T-7</ArticuloID>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Texto>Línea 1 &amp; co</Texto>")));
    // Whole quantities carry no decimals, and fractions such as 12.5 use a point.
    EXPECT_TRUE(texto.contains(QStringLiteral("<Cantidad>8</Cantidad>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<PrecioBruto>                <Importe>12.5</Importe>")));
    // Dto2 only: one line discount of sequence 2.
    EXPECT_EQ(texto.count(QStringLiteral("<DescuentoCargo ")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("<DescuentoCargo descuento=\"true\" tipo=\"TD\" secuencia=\"2\">"
                                              "                    <Porcentaje>2.5</Porcentaje>")));
    // The delivery date is day/month/year, while the order date above is year-month-day.
    EXPECT_TRUE(texto.contains(QStringLiteral("<FechaRequerida>01/04/2025</FechaRequerida>")));
    // No header discounts: no header list, but the taxes are always there; the payment form.
    EXPECT_TRUE(texto.contains(QStringLiteral("<ListImpuestos>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Pago>            <Forma>PAYMENT_TO_BANK_ACCOUNT</Forma>")));
}

TEST_F(PedidoXML, DosTiposDeIVAYSoloElSegundoConRecargo)
{
    // Removes the two lines of SetUp, so that numbers 1 and 2 are free and only the two tax rates
    // below count.
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
    Linea(1, QStringLiteral("TOR"), 8, 12.5, 100, 0, 0, 0, 21, 0);
    Linea(2, QStringLiteral("CH"), 2, 25.25, 50.5, 0, 0, 0, 10, 1.4);
    // One update sets up three checks: an early payment discount, the exact spelling Urgente that
    // turns the flag on, and the payment form without situation.
    Ejecutar(QStringLiteral("UPDATE PEDIDOC SET DtoPPago = 2.5, TipoPedido = 'Urgente', CodigoFPago = 2"));
    const QString texto = QString::fromUtf8(Archivo(MDOdette->GenerarPedidoComprasTeskaNet(52)));
    // This is the first tax list in the text. A refused order gives an empty text and -1, which
    // stops the test here with the dialogs shown.
    const qsizetype lista = texto.indexOf(QStringLiteral("<ListImpuestos>"));
    ASSERT_GE(lista, 0) << dialogos.join(u'\n').toStdString();
    QStringList tipos;
    // Collects the tipo of each tax up to the end of this list, so the taxes of the lines further
    // on are not mixed in. The 16 is the length of the searched text, which puts the start right
    // after the opening quote; when no more are found, indexOf gives -1 and the loop ends.
    for (qsizetype i = texto.indexOf(QStringLiteral("<Impuesto tipo=\""), lista);
         i >= 0 && i < texto.indexOf(QStringLiteral("</ListImpuestos>"), lista);
         i = texto.indexOf(QStringLiteral("<Impuesto tipo=\""), i + 1))
        tipos << texto.mid(i + 16, texto.indexOf(u'"', i + 16) - i - 16);
    // There is one VAT entry per rate, 21 and 10, and a single RE, because the surcharge of the
    // first rate is 0.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("VAT"), QStringLiteral("VAT"), QStringLiteral("RE")}));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Porcentaje>1.4</Porcentaje>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("urgente=\"true\"")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<DescuentoCargo descuento=\"true\" tipo=\"EAB\" secuencia=\"1\">")));
    // A payment form without situation writes no payment.
    EXPECT_FALSE(texto.contains(QStringLiteral("<Pago>")));
    // The line of the second slot carries its surcharge.
    EXPECT_TRUE(texto.contains(QStringLiteral("<Impuesto tipo=\"RE\">                    <Porcentaje>1.4</Porcentaje>")));
}

TEST_F(PedidoXML, SinCIFNoHayDocumentoNiArchivo)
{
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET CIF = ''"));
    EXPECT_EQ(MDOdette->GenerarPedidoComprasTeskaNet(52), QString());
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|El proveedor no tiene el CIF definido"))) << dialogos.join(u'\n').toStdString();
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET CIF = ''"));
    // The company data is held in an open table, so it must be read again for the module to see
    // the blank CIF.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Apertura/Cierre"));
    EXPECT_EQ(MDOdette->GenerarPedidoComprasTeskaNet(52), QString());
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|Debe definir el CIF de su empresa en Parámetros Globales")));
    // An order that does not exist also gives an empty string.
    EXPECT_EQ(MDOdette->GenerarPedidoComprasTeskaNet(999), QString());
    // None of the three refusals may leave a file behind, not even an empty one.
    EXPECT_EQ(ArchivosCarpeta(), QStringList());
}

TEST(NumerosXmlPropio, FormaGeneralConPunto)
{
    // The sum 0.1 + 0.2 is 0.30000000000000004 at 17 significant digits and has to come out as
    // 0.3, while 123456789012.25 needs all its 14 digits and no exponent.
    const std::pair<double, const char *> casos[] = {{1234.5, "1234.5"}, {21, "21"}, {0, "0"}, {-181.5, "-181.5"},
                                                    {12.5, "12.5"}, {0.1 + 0.2, "0.3"}, {100.5, "100.5"},
                                                    {123456789012.25, "123456789012.25"}};
    for (const auto &[valor, texto] : casos) EXPECT_EQ(NumeroXmlPropio(valor), QString::fromLatin1(texto)) << texto;
    // The control character at the end is dropped, since XML 1.0 cannot hold it even escaped; both
    // kinds of quote are escaped as well.
    EXPECT_EQ(TEscritorXmlPropio::Escapar(QStringLiteral("A & B <'x'> \"y\"\x01")),
              QStringLiteral("A &amp; B &lt;&apos;x&apos;&gt; &quot;y&quot;"));
}

} // namespace
