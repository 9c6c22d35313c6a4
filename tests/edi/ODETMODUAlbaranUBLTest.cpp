// The customer delivery note written for the document platform as a UBL document through the
// intermediate layout and our stylesheet.
#include "OdettePrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "sales/Factmodu.h"
#include "tests/support/CarpetaFuentesPrueba.h"

#include <QFile>

namespace {

// Runs the UBL export of delivery note 123 against a small database and checks three outcomes: the
// intermediate text, the finished file, and the failure when the stylesheet is gone. SetUp points
// the global work folder at a temporary one and copies the stylesheet there, because the export
// reads it from that folder. Each test then calls MDOdette, which returns a text or path on
// success and an empty string on failure, with messages collected in dialogos. TearDown puts the
// global folder back.
class AlbaranUBL : public ModuloOdette
{
protected:
    QStringList TablasMas() const override
    {
        // MONEDA and ARTICULO are also filled below but not named here, so they have to come from
        // the base fixture.
        return {QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN"), QStringLiteral("CLIENTE"),
                QStringLiteral("DIRCCION"), QStringLiteral("PEDIDO"), QStringLiteral("LPEDIDO"),
                QStringLiteral("CLIEARTI"), QStringLiteral("DESARTIC"), QStringLiteral("GACLIART")};
    }
    void SetUp() override
    {
        ModuloOdette::SetUp();
        // A skip or fatal failure in the base SetUp ends that function but not this one, so it has
        // to be tested before touching the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The global data module is replaced by a fresh one for each test; TearDown deletes it
        // again.
        delete MDFacturacion;
        MDFacturacion = new TMDFacturacion(QCoreApplication::instance());
        MDFacturacion->ModuloDatosCreate(MDFacturacion);
        carpetaTrabajo = CarpetaTrabajo;
        // The trailing slash matters because file names are simply appended to this string.
        CarpetaTrabajo = dir.filePath(QStringLiteral("trabajo")) + u'/';
        QDir().mkpath(CarpetaTrabajo);
        // QFile::copy fails if the source is missing or the target exists; the assertion then
        // stops the test before its body runs.
        ASSERT_TRUE(QFile::copy(CarpetaFuentes() + QStringLiteral("/edi/XmlAlbaranToUBLInvoice.xslt"),
                                CarpetaTrabajo + QStringLiteral("XmlAlbaranToUBLInvoice.xslt")));
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CodigoProveedor) VALUES (30, 'Cliente', 'B30303030', 'PRV-9')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo) VALUES ('TOR', 'Tornillo', 'ALT-T')"));
        // The name and remarks hold &, <, > and quotes so that escaping can be checked in both
        // output formats.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CIF, RazonSocial, CodigoMoneda, Cambio, "
                                "Observaciones) VALUES (123, '2025-03-10', 30, 'B30303030', 'Pérez & Hijos <SL>', 1, 1, 'Frágil & \"seco\"')"));
        // 2 × 10 is 20, and Dto1 of 5 % leaves the stored Importe of 19.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, "
                                "Importe, Dto1, PorcentajeIVA, PorcentajeRgo, CodigoCliente) VALUES (123, 1, 'TOR', 'Tornillo & co', "
                                "2, 10, 19, 5, 21, 5.2, 30)"));
    }

    void TearDown() override
    {
        CarpetaTrabajo = carpetaTrabajo;
        delete MDFacturacion;
        ModuloOdette::TearDown();
    }

    QString carpetaTrabajo;
};

TEST_F(AlbaranUBL, ElIntermedioLlevaLosImportesDeLineaEnPorcentaje)
{
    const QString texto = MDOdette->DocumentoIntermedioAlbaranUBL(123);
    ASSERT_FALSE(texto.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(texto.contains(u'\n'));
    // 2 × 10 with Dto1 5: 5 % of 20 is 1.
    EXPECT_TRUE(texto.contains(QStringLiteral("<Descuento>"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<Codigo>TD</Codigo>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Porcentaje>5</Porcentaje>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Importe>1</Importe>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<BaseImponible>20</BaseImponible>")));
    // VAT 21 % and surcharge 5.2 % of 20.
    EXPECT_TRUE(texto.contains(QStringLiteral("<Impuestos Total=\"5.24\">")));
    // Both taxes are taken before the discount: 20 × 0.21 is 4.2 and 20 × 0.052 is 1.04, together
    // 5.24. From 19 the VAT would be 3.99.
    EXPECT_TRUE(texto.contains(QStringLiteral("<Importe>4.2</Importe>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Importe>1.04</Importe>")));
    // Texts escaped; the article's alternative code when the customer has none.
    EXPECT_TRUE(texto.contains(QStringLiteral("<RazonSocial>Pérez &amp; Hijos &lt;SL&gt;</RazonSocial>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Observaciones>Frágil &amp; &quot;seco&quot;</Observaciones>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<CodigoAlternativo>ALT-T</CodigoAlternativo>")));
    // The same tag also carries the CodigoProveedor of the CLIENTE row.
    EXPECT_TRUE(texto.contains(QStringLiteral("<CodigoAlternativo>PRV-9</CodigoAlternativo>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Lineas Cantidad=\"1\">")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<NumeroLote EsSerie=\"False\"></NumeroLote>")));
    // No header discounts: neither Descuentos nor Recargos under the root.
    EXPECT_FALSE(texto.contains(QStringLiteral("<Recargos>")));
}

TEST_F(AlbaranUBL, QuedaElUBLYNoElIntermedio)
{
    // The note number is padded to eight digits in the file name.
    const QString path = MDOdette->GenerarAlbaranUBLTeskaNet(123);
    ASSERT_EQ(path, carpeta + QStringLiteral("/AlbUBL00000123.xml")) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(ArchivosCarpeta(), QStringList{QStringLiteral("AlbUBL00000123.xml")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString ubl = QString::fromUtf8(f.readAll());
    // This namespace belongs to UBL, so finding it shows the stylesheet was applied.
    EXPECT_TRUE(ubl.contains(QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2")));
    EXPECT_TRUE(ubl.contains(QStringLiteral("<cbc:ID>123</cbc:ID>")));
    EXPECT_TRUE(ubl.contains(QStringLiteral("Pérez &amp; Hijos &lt;SL&gt;")));
}

TEST_F(AlbaranUBL, SinHojaNoHayDocumento)
{
    // This removes the copy in the temporary folder; the source stylesheet stays.
    QFile::remove(CarpetaTrabajo + QStringLiteral("XmlAlbaranToUBLInvoice.xslt"));
    EXPECT_EQ(MDOdette->GenerarAlbaranUBLTeskaNet(123), QString());
    // Fatal on purpose, since the next line indexes the first dialog.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("A|Error: ")));
    // The intermediate file must not stay behind after a failure either.
    EXPECT_EQ(ArchivosCarpeta(), QStringList());
}

} // namespace
