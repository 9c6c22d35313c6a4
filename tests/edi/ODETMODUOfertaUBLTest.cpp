// The customer offer written for the document platform as a UBL Quotation.
#include "OdettePrueba.h"

#include "platform/rtl/FormatFloat.h"

#include <QFile>

namespace {

// Checks the offer export at two levels: the static helpers that reshape a line and work out the
// taxes on carriage and packaging, and the XML file written for a stored offer. Lines travel as
// name=value pairs, each closed by a middle dot, the last one included, and this helper builds
// that text for both the input and the expected output. The fixture stores offer 315 with
// characters that XML must escape and a customer reference inside the description. The last test
// then looks for the effect of both in the file.
QString Linea(const QStringList &pares)
{
    return pares.join(QStringLiteral("\u00B7")) + QStringLiteral("\u00B7");
}

TEST(LineaOfertaUBL, LaDescripcionSeReforma)
{
    struct Caso
    {
        // Both lists hold bare pairs in order; the comparison is on the joined text, so a pair
        // that moves or loses its closing dot fails.
        QStringList entrada, salida;
    };
    const Caso casos[] = {
        // "[Ref:X] texto" gives the customer's code X and the text alone.
        {{QStringLiteral("Linea=1"), QStringLiteral("Descripcion=[Ref:X] texto"), QStringLiteral("CLIEARTI_CodigoAlternativo="),
          QStringLiteral("DescripcionAmpliada=")},
         {QStringLiteral("Linea=1"), QStringLiteral("Descripcion=texto"), QStringLiteral("CLIEARTI_CodigoAlternativo=X"),
          QStringLiteral("DescripcionAmpliada=")}},
        // The customer's own code wins over the reference; no "] ": the description goes.
        {{QStringLiteral("Linea=2"), QStringLiteral("Descripcion=Tornillo"), QStringLiteral("CLIEARTI_CodigoAlternativo=C-1"),
          QStringLiteral("DescripcionAmpliada=Nota & 'uno'")},
         {QStringLiteral("Linea=2"), QStringLiteral("CLIEARTI_CodigoAlternativo=C-1"),
          QStringLiteral("DescripcionAmpliada=Nota & 'uno'")}},
        // An extended description "++text" moves to the description.
        {{QStringLiteral("Linea=3"), QStringLiteral("Descripcion=Chapa"), QStringLiteral("DescripcionAmpliada=++Extra 2,5 mm")},
         {QStringLiteral("Linea=3"), QStringLiteral("Descripcion=Extra 2,5 mm"), QStringLiteral("DescripcionAmpliada=")}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TMDOdette::ReformarLineaOfertaUBL(Linea(c.entrada)), Linea(c.salida)) << c.entrada.join(u'|').toStdString();
}

TEST(LineaOfertaUBL, ImpuestosDePortesYEmbalajes)
{
    // Carriage is 100 and packaging 12.5, taxed at 21 % with a 5.2 % surcharge. For packaging that
    // gives 12.5 x 0.21 = 2.625 and 12.5 x 0.052 = 0.65, together 3.275. The ConIVA amounts add
    // the tax but not the surcharge (12.5 + 2.625 = 15.125), and nothing is rounded to two
    // decimals.
    const QStringList r = TMDOdette::ImpuestosPortesOfertaUBL(100, 12.5, 21, 5.2);
    const QStringList esperado{
        QStringLiteral("ImportePortes_ConIVA=") + FloatToStr(121),
        QStringLiteral("ImporteIVAPortes_Portes=") + FloatToStr(21),
        QStringLiteral("ImporteRgoPortes_Portes=") + FloatToStr(5.2),
        QStringLiteral("ImporteIVARgoPortes_Portes=") + FloatToStr(26.2),
        QStringLiteral("ImporteEmbalajes_ConIVA=") + FloatToStr(15.125),
        QStringLiteral("ImporteIVAPortes_Embalajes=") + FloatToStr(2.625),
        QStringLiteral("ImporteRgoPortes_Embalajes=") + FloatToStr(0.65),
        QStringLiteral("ImporteIVARgoPortes_Embalajes=") + FloatToStr(3.275)};
    EXPECT_EQ(r, esperado);
}

class OfertaUBL : public ModuloOdette
{
protected:
    QStringList TablasMas() const override
    {
        // DIRCCION and CLIEARTI get no rows in SetUp, so the offer has no alternative code stored
        // for the article.
        return {QStringLiteral("OFERTA"), QStringLiteral("LOFERTA"), QStringLiteral("CLIENTE"),
                QStringLiteral("DIRCCION"), QStringLiteral("CLIEARTI")};
    }
    void SetUp() override
    {
        ModuloOdette::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES (1, 'Euro', 'EUR', 2, 1)"));
        // The doubled quote is the SQL way to store one, so the name becomes O'Brien & Hijos.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF) VALUES (30, 'O''Brien & Hijos', 'B30303030')"));
        Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, FechaOferta, CodigoCliente, Nombre, CodigoMoneda, Cambio, "
                                "ImportePortes, PorcentajeIVAPortes, PorcentajeRgoPortes) VALUES (315, '2025-03-10', 30, "
                                "'O''Brien & Hijos', 1, 1, 100, 21, 5.2)"));
        // The bracketed prefix is the one source of X-9 in these rows, and <M8> is there to force
        // escaping.
        Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, "
                                "Importe) VALUES (315, 1, 'TOR', '[Ref:X-9] Tornillo <M8>', 2, 12.5, 25)"));
    }
};

TEST_F(OfertaUBL, LaOferta315SeEscribe)
{
    const QString r = MDOdette->GenerarOfertaUBLTeskaNet(315);
    // The number is padded to eight digits in the file name. A fatal assertion fits here because
    // the steps below read that file.
    ASSERT_EQ(r, carpeta + QStringLiteral("/Oferta00000315.xml")) << r.toStdString();
    QFile f(r);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Quotation")));
    EXPECT_TRUE(texto.contains(QStringLiteral("X-9")));
    // The text after the reference survives, with its angle brackets escaped; the bracketed prefix
    // itself must be gone from the whole file.
    EXPECT_TRUE(texto.contains(QStringLiteral("Tornillo &lt;M8&gt;")));
    EXPECT_FALSE(texto.contains(QStringLiteral("[Ref:")));
}

} // namespace
