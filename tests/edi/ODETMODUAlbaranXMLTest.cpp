// The customer delivery note written for the document platform in its own XML layout.
#include "OdettePrueba.h"

#include "sales/Factmodu.h"

#include <QFile>
#include <QProcess>

namespace {

// Writes delivery note 123 in the platform's own XML and compares the result with the rows SetUp
// inserted. Most checks look for literal fragments, so the spacing inside them counts as well as
// the values. The tests change rows by SQL first and then call Documento, which generates the
// file, checks its encoding and well-formedness and returns its text. The last test calls the
// generator directly because it expects no file.
class AlbaranXML : public ModuloOdette
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN"), QStringLiteral("CLIENTE"),
                QStringLiteral("DIRCCION"), QStringLiteral("PEDIDO"), QStringLiteral("CLIEARTI"),
                QStringLiteral("DESARTIC"), QStringLiteral("GACLIART")};
    }
    void SetUp() override
    {
        ModuloOdette::SetUp();
        // Without this test the inserts below would run even though the base fixture had skipped
        // or failed.
        if (IsSkipped() || HasFatalFailure()) return;
        // The old module goes before the new one takes over the same global pointer.
        delete MDFacturacion;
        MDFacturacion = new TMDFacturacion(QCoreApplication::instance());
        MDFacturacion->ModuloDatosCreate(MDFacturacion);
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, SituacionEfectoPago) VALUES (1, 'Recibo', 'Iniciativa Propia')"));
        // The tax number expected in the document is stored here; the note below is inserted
        // without one. The name differs from the note's 'Cliente <Sur>', which is the one expected
        // in the output.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF) VALUES (30, 'Cliente & Hijos', 'B30303030')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('TOR', 'Tornillo', '8412345678905')"));
        // The empty EAN sets this article apart from TOR, which has one.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('CH', 'Chapa', '')"));
        // Just TOR gets a customer code, so the buyer's code must appear once in the whole
        // document.
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo) VALUES (30, 'TOR', 'C-TOR')"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, Direccion) VALUES (4, 'Transportes \"Rápidos\"', 'Polígono 2')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, SuPedido) VALUES (900, '2025-02-20', 30, 'P-77')"));
        // SuPedido is empty and no shipping address is given, which selects the "Ninguno" text and
        // leaves out the delivery point. Carrier 4, freight 12.5 and payment form 1 are set so
        // that their blocks appear.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, Direccion, CodigoPostal, "
                                "Poblacion, Provincia, Pais, CodigoMoneda, Cambio, CodigoFPago, SuPedido, NumeroBultos, "
                                "ImportePortes, CodigoTransporte, DtoComercial) VALUES (123, '2025-03-10', 30, "
                                "'Cliente <Sur>', 'Calle 1', '41001', 'Sevilla', 'Sevilla', 'España', 1, 1, 1, '', 3, "
                                "12.5, 4, 2.5)"));
        Linea(1, QStringLiteral("TOR"), 2, 10.5, 0, 900);
        // Zero quantity with a nonzero price: the line must be dropped because of its quantity
        // alone.
        Linea(2, QStringLiteral("CH"), 0, 4.25, 0, 0);
        Linea(3, QStringLiteral("CH"), 4, 25.25, 5, 0);
    }

    void TearDown() override
    {
        delete MDFacturacion;
        ModuloOdette::TearDown();
    }

    // Adds a line to note 123 with fixed taxes of 21 and 5.2. A registro of 0 means the line comes
    // from no order. The article code is pasted into the SQL text, so it must not contain a quote.
    void Linea(int linea, const QString &articulo, double cantidad, double precio, double dto1, int registro)
    {
        // The stored amount is net of the first discount: 4 × 25.25 is 101, and 5 % off leaves
        // 95.95.
        const double importe = cantidad * precio * (1 - dto1 / 100);
        // %1 appears twice on purpose: one arg call fills both the line number and the
        // description.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Importe, Dto1, Dto2, Dto3, PorcentajeIVA, PorcentajeRgo, CodigoCliente) "
                                "VALUES (123, %1, %2, '%3', 'Línea %1 & co', %4, %5, %6, %7, 0, 0, 21, 5.2, 30)")
                     .arg(linea).arg(registro).arg(articulo).arg(cantidad).arg(precio).arg(importe).arg(dto1));
    }

    // Generates the file and returns its text without the byte order mark. If the file can't be
    // opened it returns an empty string, so the caller's checks for expected fragments fail
    // instead of the run stopping.
    QString Documento()
    {
        const QString path = MDOdette->GenerarAlbaranTeskaNet(123);
        EXPECT_EQ(path, carpeta + QStringLiteral("/Alb00000123.xml")) << dialogos.join(u'\n').toStdString();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        // Kept as bytes, because the byte order mark and the newline count are checked before
        // decoding.
        const QByteArray datos = f.readAll();
        EXPECT_TRUE(datos.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Albaran xmlns:xsi="));
        // The whole document holds a single newline, so the indentation shows up as runs of spaces
        // between tags. The fragments expected in the tests include those runs.
        EXPECT_EQ(datos.count('\n'), 1);
        QProcess xmllint;
        // xmllint has to be installed on the machine. With --noout it parses the file and reports
        // errors without printing it; no schema is given, so this checks well-formedness and not
        // the layout.
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        // This is also false when the program can't be started, so a missing xmllint fails here.
        EXPECT_TRUE(xmllint.waitForFinished(20000));
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
        // The UTF-8 byte order mark takes three bytes.
        return QString::fromUtf8(datos.mid(3));
    }
};

TEST_F(AlbaranXML, SinSuPedidoNingunoYLaLineaSinCantidadFuera)
{
    const QString texto = Documento();
    EXPECT_TRUE(texto.contains(QStringLiteral("<NumerosPedidos>            <NumeroTramitador>Ninguno</NumeroTramitador>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<InfoGeneral tipo=\"DESPATCH_ADVICE\" funcion=\"ORIGINAL\" moneda=\"EUR\">")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<NumeroAlbaran>123</NumeroAlbaran>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Fecha>2025-03-10</Fecha>")));
    // The zero-quantity line 2 is left out; the others keep their numbers.
    EXPECT_EQ(texto.count(QStringLiteral("<Linea numeroLinea=")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("<Linea numeroLinea=\"1\">")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Linea numeroLinea=\"3\">")));
    EXPECT_FALSE(texto.contains(QStringLiteral("<Linea numeroLinea=\"2\">")));
    // 2 × 10.5 unrounded; the net amount of the line.
    EXPECT_TRUE(texto.contains(QStringLiteral("<PrecioBrutoTotal codeMoneda=\"EUR\">21</PrecioBrutoTotal>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<PrecioBrutoTotal codeMoneda=\"EUR\">101</PrecioBrutoTotal>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<PrecioNetoTotal>95.95</PrecioNetoTotal>")));
    // Codes: seller's, EAN, and the customer's own code when it has one.
    EXPECT_TRUE(texto.contains(QStringLiteral("<ArticuloID tipo=\"CODIGO_VENDEDOR\">TOR</ArticuloID>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ArticuloID tipo=\"EAN\">8412345678905</ArticuloID>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ArticuloID tipo=\"CODIGO_COMPRADOR\">C-TOR</ArticuloID>")));
    EXPECT_EQ(texto.count(QStringLiteral("CODIGO_COMPRADOR")), 1);
    // The first line comes from order 900, the third from none.
    EXPECT_EQ(texto.count(QStringLiteral("<ListDocumentosVinculados>")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("<DocumentoVinculado tipo=\"PEDIDO\">")));
    // The order's number and the customer's reference are joined with a semicolon in one element.
    EXPECT_TRUE(texto.contains(QStringLiteral("<Identicador>900;P-77</Identicador>")));
    // The date of the order, not the note's 2025-03-10.
    EXPECT_TRUE(texto.contains(QStringLiteral("<Fecha>2025-02-20</Fecha>")));
    // Line discount and taxes; names escaped.
    EXPECT_TRUE(texto.contains(QStringLiteral("<DescuentoCargo descuento=\"true\" tipo=\"TD\" secuencia=\"1\">"
                                              "                        <Porcentaje>5</Porcentaje>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Impuesto tipo=\"RE\">                        <Porcentaje>5.2</Porcentaje>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<NombreEntidad>Cliente &lt;Sur&gt;</NombreEntidad>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Texto>Línea 1 &amp; co</Texto>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Identificador tipo=\"NIF\">B30303030</Identificador>")));
    // Carrier with its freight amount; packages; payment form; totals in euros.
    EXPECT_TRUE(texto.contains(QStringLiteral("<NombreEntidad>Transportes &quot;Rápidos&quot;</NombreEntidad>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Importe>12.5</Importe>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<NumeroBultos>3</NumeroBultos>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Forma>PAYMENT_TO_BANK_ACCOUNT</Forma>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ImportePagar codeMoneda=\"EUR\">")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ListImpuestos>")));
    // No shipping address: no delivery point.
    EXPECT_FALSE(texto.contains(QStringLiteral("<PuntoEntrega>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<PuntoEmision>")));
}

TEST_F(AlbaranXML, SuPedidoDireccionDeEnvioYSinTransportista)
{
    // The address has to match the note by customer 30 and code E1, and its type is 'Envio'.
    Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, Direccion) VALUES "
                            "(30, 'E1', 'Envio', 'Almacén Sur', 'Calle 2')"));
    // The note is changed before the document is generated. Zero stands for no carrier and no
    // payment form, so both blocks must go.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET SuPedido = 'REF-9', CodigoTransporte = 0, CodigoDireccionEnvio = 'E1', "
                            "CodigoFPago = 0"));
    const QString texto = Documento();
    EXPECT_TRUE(texto.contains(QStringLiteral("<NumeroTramitador>REF-9</NumeroTramitador>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("<Transporte>")));
    // ImportePortes is still 12.5 in the note; without a carrier the freight amount isn't written.
    EXPECT_FALSE(texto.contains(QStringLiteral("<Importe>12.5</Importe>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<PuntoEntrega>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<NombreEntidad>Almacén Sur</NombreEntidad>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("<Pago>")));
}

TEST_F(AlbaranXML, SinCIFDelClienteNoHayArchivo)
{
    // Clears the number in the customer row, the one the document takes it from.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CIF = ''"));
    EXPECT_EQ(MDOdette->GenerarAlbaranTeskaNet(123), QString());
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|El cliente no tiene el CIF definido"))) << dialogos.join(u'\n').toStdString();
    // A note that doesn't exist gives the same empty result, and the check below covers both
    // calls: neither may leave a file.
    EXPECT_EQ(MDOdette->GenerarAlbaranTeskaNet(999), QString());
    EXPECT_EQ(ArchivosCarpeta(), QStringList());
}

} // namespace
