// The totals of an offer as the module reads them from the company database's function.
#include "OpromoduPrueba.h"

#include <array>

namespace {

class TotalesOfertaProveedor : public ModuloOfertasProveedor
{
protected:
    // Cambio is 1 and the discount and RgoFinanciacion columns are 0, so the totals depend on the
    // lines alone.
    void Oferta(int numero)
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, CodigoProveedor, Cambio, DtoComercial, DtoEspecial, "
                                "DtoPPago, RgoFinanciacion, EstadoGlobal) VALUES (%1, 1, 1, 0, 0, 0, 0, 'Ofertada')")
                     .arg(numero));
    }
    void Linea(int numero, int linea, double importe, double iva)
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, Cantidad, Importe, PorcentajeIVA, PorcentajeRgo, "
                                "Estado) VALUES (%1, %2, 1, %3, %4, 0, 'Ofertada')")
                     .arg(numero)
                     .arg(linea)
                     .arg(importe)
                     .arg(iva));
    }
    // Fills the record with nines, a value that no calculated total in these tests takes. A field
    // the calculation fails to write then shows up as 9 instead of passing as an expected 0.
    static TTotalesOferta Relleno()
    {
        TTotalesOferta t;
        t.ImporteDtoComercial = t.ImporteDtoEspecial = t.ImporteDtoPPago = t.ImporteRgoFinanciacion = 9;
        t.Subtotal = t.BaseImponible = t.Impuestos = t.TotalOferta = 9;
        return t;
    }
    // The expected values follow the order of `leido`, and the message counts from 1: "total 5" is
    // the Subtotal. EXPECT lets one run report each total that differs.
    static void Comprobar(const TTotalesOferta &t, const std::array<double, 8> &esperado)
    {
        const std::array<double, 8> leido{t.ImporteDtoComercial, t.ImporteDtoEspecial, t.ImporteDtoPPago,
                                          t.ImporteRgoFinanciacion, t.Subtotal, t.BaseImponible, t.Impuestos,
                                          t.TotalOferta};
        for (size_t i = 0; i < leido.size(); ++i)
            EXPECT_DOUBLE_EQ(leido[i], esperado[i]) << "total " << i + 1;
    }
};

TEST_F(TotalesOfertaProveedor, LasLineasAlIVADanLosOchoTotales)
{
    Oferta(1);
    Linea(1, 1, 114, 21);
    Linea(1, 2, 20, 21);
    TTotalesOferta t = Relleno();
    Modulo().CalculaTotalesOferta(1, t);
    // 114 + 20 = 134, and with no discounts the taxable base is the same 134. 21 % of it is 28.14,
    // which gives 162.14.
    Comprobar(t, {0, 0, 0, 0, 134, 134, 28.14, 162.14});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(TotalesOfertaProveedor, SinLineasOSinOfertaTodoEsCero)
{
    Oferta(2);
    // Offer 2 has a header without lines and 77 has no row at all; both must replace the nines
    // with zeros.
    for (int numero : {2, 77}) {
        SCOPED_TRACE(numero);
        TTotalesOferta t = Relleno();
        Modulo().CalculaTotalesOferta(numero, t);
        Comprobar(t, {0, 0, 0, 0, 0, 0, 0, 0});
    }
    // Number 0 asks nothing and leaves the record as it was.
    TTotalesOferta t = Relleno();
    Modulo().CalculaTotalesOferta(0, t);
    Comprobar(t, {9, 9, 9, 9, 9, 9, 9, 9});
}

} // namespace
