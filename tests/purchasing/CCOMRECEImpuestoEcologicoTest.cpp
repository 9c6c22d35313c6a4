// The automatic eco-tax lines of a goods receipt: one per eco article of a domestic
// supplier's receipt, from line 9000 on, for the summed quantities; none for a foreign
// supplier; gone with the last ordinary line.
#include "LineasRecepcionPrueba.h"

#include "purchasing/CCommodu.h"

namespace {

// Fixture shared by both tests. It sets up three ordinary articles, A and B pointing to the eco
// article ECO'1 and C to ECO2, so one receipt covers both quantities that are summed and a
// quantity that stands alone.
class ImpuestoEcologico : public LineasRecepcion
{
protected:
    void SetUp() override
    {
        LineasRecepcion::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *a : {"A", "B", "C"}) Articulo(QString::fromLatin1(a));
        // The quote in the code tests SQL quoting. The quotes and line break in the text test its
        // clean-up: the receipt line must read "Tasa de reciclado".
        ArticuloCon(QStringLiteral("ECO'1"), QStringLiteral("DescripcionAmpliada"), QStringLiteral("'Tasa de\r\nreciclado'"));
        Articulo(QStringLiteral("ECO2"));
        Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco) VALUES ('A', 'ECO''1')"));
        Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco) VALUES ('B', 'ECO''1')"));
        Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco) VALUES ('C', 'ECO2')"));
        // ECO'1 has two tariffs and the expected line carries 0.25, the price of tariff 2. ECO2
        // has only tariff 1.
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('ECO''1', 1, 0.1)"));
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('ECO''1', 2, 0.25)"));
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('ECO2', 1, 1.5)"));
        Parametro("PARACCOM", "TieneImpuestoEcologico", QStringLiteral("SI"));
    }
    QStringList Ecologicas(int registro = 1)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio, Importe, Descripcion FROM LENTRADA "
                                                      "WHERE NumeroRegistro = %1 AND Linea >= 9000 ORDER BY Linea")
                                           .arg(registro));
    }
};

TEST_F(ImpuestoEcologico, UnProveedorNacionalLasTieneDesde9000)
{
    TfCCOMRECE &f = Abrir();
    Grabar(QStringLiteral("A"), 2, 10);
    Grabar(QStringLiteral("B"), 3, 10);
    Grabar(QStringLiteral("C"), 4, 10);
    // A and B add up to 2 + 3 = 5 units of ECO'1, and 5 x 0.25 = 1.25. C gives 4 x 1.5 = 6.
    EXPECT_EQ(Ecologicas(), (QStringList{QStringLiteral("9000|ECO'1|5|0,25|1,25|Artículo ECO'1"),
                                         QStringLiteral("9001|ECO2|4|1,5|6|Artículo ECO2")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM LENTRADA WHERE Linea = 9000")), QStringLiteral("Tasa de reciclado"));
    EXPECT_TRUE(Movimientos(9000).isEmpty());
    EXPECT_FALSE(TransaccionEnCurso);

    // The automatic lines do not raise the counter.
    f.Table2->Append();
    // Three lines were entered, so the next is 4 and not 9002.
    EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("4"));
    f.Table2->Cancel();

    // Deleting ordinary lines rebuilds them; with the last one they are gone.
    for (int linea : {2, 1, 3}) {
        SCOPED_TRACE(linea);
        ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(linea), {}));
        f.Table2->Delete();
        EXPECT_FALSE(TransaccionEnCurso);
        if (linea == 2) {
            EXPECT_EQ(Ecologicas(), (QStringList{QStringLiteral("9000|ECO'1|2|0,25|0,5|Artículo ECO'1"),
                                                 QStringLiteral("9001|ECO2|4|1,5|6|Artículo ECO2")}));
        }
    }
    EXPECT_TRUE(Ecologicas().isEmpty());
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
}

TEST_F(ImpuestoEcologico, UnProveedorExtranjeroNoLasTiene)
{
    // The supplier changes before the form opens. Article A has an eco article, so only the
    // supplier can explain the missing line.
    Ejecutar(QStringLiteral("UPDATE ENTRADA SET CodigoProveedor = 8"));
    Abrir();
    Grabar(QStringLiteral("A"), 2, 10);
    EXPECT_TRUE(Ecologicas().isEmpty());
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|A|2")});
}

} // namespace
