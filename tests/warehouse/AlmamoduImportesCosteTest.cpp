// The unit cost of a customer-offer line from its auxiliary costing route.
#include "AlmamoduPrueba.h"

namespace {

class CosteUnitario : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"LOFERTA", "COMPOAUX", "OPERAUX", "RUTAAUX", "MARGNAUX"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                << tabla;
        Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, Importe) "
                                "VALUES ('12/3', 'P', 'R', 1, 10), ('12/3', 'P', 'R', 2, 5), ('12/4', 'P', 'R', 1, 100)"));
        Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Resultado) VALUES ('12/3', 1, 2), ('12/3', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, CantidadLote) VALUES "
                                "('12/3', 'P', 'R', 4)"));
    }

    // An operation of document 12/3: rate, margin, preparation, run time and its unit.
    void Operacion(int numero, const char *tipo, double precio, double margen, double preparacion, double ejecucion,
                   const char *unidad)
    {
        Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, "
                                "TipoOperacion, Precio, PorcentajeMargen, TiempoPreparacionPrev, TiempoEjecucionPrev, "
                                "UnidadTiempo) VALUES ('12/3', 'P', 'R', %1, '%2', %3, %4, %5, %6, '%7')")
                     .arg(numero)
                     .arg(QLatin1String(tipo))
                     .arg(precio)
                     .arg(margen)
                     .arg(preparacion)
                     .arg(ejecucion)
                     .arg(QLatin1String(unidad)));
    }
};

TEST_F(CosteUnitario, SumaMaterialesOperacionesYMargenes)
{
    // Rate 22 (20 + 10%): preparation 2 × 22 / batch 4 = 11, run 0.5 h × 22 = 11.
    Operacion(1, "Interna", 20, 10, 2, 0.5, "H/Pieza");
    // Rate 30: preparation 1 × 30 / 4 = 7.5, run 30 / 10 pieces an hour = 3.
    Operacion(2, "Interna", 30, 0, 1, 10, "P/Hora");
    // External, rate 10 (8 + 25%): preparation 2 × 10 / 4 = 5, then the rate.
    Operacion(3, "Externa", 8, 25, 2, 0, "H/Pieza");
    double materiales = -1, internas = -1, externas = -1;
    EXPECT_DOUBLE_EQ(Modulo().PrecioCostoUnitario(QStringLiteral("12/3"), 7, materiales, internas, externas), 65.5);
    EXPECT_DOUBLE_EQ(materiales, 15);
    EXPECT_DOUBLE_EQ(internas, 32.5);
    EXPECT_DOUBLE_EQ(externas, 15);

    // The quantity does not change the unit cost: 0 (the offer line's own, with or without the
    // line) gives the same, preparation shares included.
    Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, Cantidad) VALUES (12, 3, 7)"));
    EXPECT_DOUBLE_EQ(Modulo().PrecioCostoUnitario(QStringLiteral("12/3"), 0, materiales, internas, externas), 65.5);
    Ejecutar(QStringLiteral("DELETE FROM LOFERTA"));
    EXPECT_DOUBLE_EQ(Modulo().PrecioCostoUnitario(QStringLiteral("12/3"), 0, materiales, internas, externas), 65.5);
    EXPECT_DOUBLE_EQ(internas, 32.5);
    EXPECT_DOUBLE_EQ(externas, 15);
    // Alternative operations are not costed.
    ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("OPALTAUX"), QStringLiteral("Database"), QString()));
    Ejecutar(QStringLiteral("INSERT INTO OPALTAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, "
                            "TipoOperacion, Precio) VALUES ('12/3', 'P', 'R', 1, 1, 'Externa', 50)"));
    EXPECT_DOUBLE_EQ(Modulo().PrecioCostoUnitario(QStringLiteral("12/3"), 1000, materiales, internas, externas), 65.5);
}

TEST_F(CosteUnitario, CasosLimite)
{
    double materiales = -1, internas = -1, externas = -1;
    // No operations: components and margins.
    EXPECT_DOUBLE_EQ(Modulo().PrecioCostoUnitario(QStringLiteral("12/3"), 1, materiales, internas, externas), 18);
    EXPECT_DOUBLE_EQ(internas, 0);
    EXPECT_DOUBLE_EQ(externas, 0);
    // Pieces an hour with a run time of 0: only the preparation share (3 × 12 / 4).
    Operacion(1, "Interna", 12, 0, 3, 0, "P/Hora");
    EXPECT_DOUBLE_EQ(Modulo().PrecioCostoUnitario(QStringLiteral("12/3"), 1, materiales, internas, externas), 27);
    EXPECT_DOUBLE_EQ(internas, 9);
    // Hours per piece with a rate of 0 adds nothing.
    Ejecutar(QStringLiteral("DELETE FROM OPERAUX"));
    Operacion(1, "Interna", 0, 50, 3, 2, "H/Pieza");
    EXPECT_DOUBLE_EQ(Modulo().PrecioCostoUnitario(QStringLiteral("12/3"), 1, materiales, internas, externas), 18);
    // A batch size of 0 counts as 1: 1 × 10.
    Ejecutar(QStringLiteral("UPDATE RUTAAUX SET CantidadLote = 0"));
    Ejecutar(QStringLiteral("DELETE FROM OPERAUX"));
    Operacion(1, "Externa", 10, 0, 1, 0, "H/Pieza");
    EXPECT_DOUBLE_EQ(Modulo().PrecioCostoUnitario(QStringLiteral("12/3"), 1, materiales, internas, externas), 38);
    EXPECT_DOUBLE_EQ(externas, 20);
    // A document text with quotes finds nothing and breaks nothing.
    EXPECT_DOUBLE_EQ(Modulo().PrecioCostoUnitario(QStringLiteral("12'/3"), 0, materiales, internas, externas), 0);
    EXPECT_DOUBLE_EQ(materiales, 0);
}

} // namespace
