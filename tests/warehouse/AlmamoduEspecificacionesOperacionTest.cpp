// Conditions of an operation done outside by a supplier: the route or order operation, its
// alternative lines, the supplier's agreement, its date-and-quantity ranges and the
// supplier's currency.
#include "AlmamoduPrueba.h"

namespace {

class EspecificacionesOperacion : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"OORDALT", "OPERALT", "PROVOPE", "PROVOPER", "PROVEEDR"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                << tabla;
        // Supplier 7 works in a currency at 2.
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Cambio) VALUES (93, 'Dólar', 2)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda) VALUES (7, 'Proveedor', 93)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, DescripcionAmpliada) VALUES "
                                "('P''1', 'Pieza', 'Acero'), ('C', 'Componente', 'Latón')"));
        // Route operation 20 of P'1 by route R1 at 40 with times 1.5 and 2.5; its alternative
        // line 2 at 44.
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, Precio, "
                                "TiempoPreparacionPrev, TiempoEjecucionPrev, Descripcion, DescripcionAmpliada) "
                                "VALUES ('P''1', 'R1', 20, 40, 1.5, 2.5, 'Cincado', 'Baño')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERALT (CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, Precio, "
                                "TiempoPreparacionPrev, TiempoEjecucionPrev, Descripcion) "
                                "VALUES ('P''1', 'R1', 20, 2, 44, 1, 1, 'Cincado alternativo')"));
    }

    QStringList Rango(double cambio, double cantidad = 10, int orden = 0, int linea = 0)
    {
        return Textos(Modulo().MirarEspecificacionRangoOperacion(7, QStringLiteral("P'1"), QStringLiteral("R1"), 20, orden, 1,
                                                                 EncodeDate(2026, 3, 5), cantidad, cambio, linea));
    }

    QStringList Especificacion(const QString &campos, int orden = 0, int linea = 0)
    {
        return Textos(Modulo().MirarEspecificacionOperacion(7, QStringLiteral("P'1"), QStringLiteral("R1"), 20, orden, 1,
                                                            campos, linea));
    }

    static QStringList Textos(const Variant &v)
    {
        QStringList t;
        for (int i = 0; v.isArray() && i < v.count(); ++i)
            t << (v[i].isNullOrEmpty() ? QStringLiteral("<nada>")
                  : v[i].isNumeric()   ? QString::number(v[i].toDouble())
                                       : v[i].toString());
        return t;
    }

    void Especifica(const char *precio, const char *ampliada = "NULL")
    {
        Ejecutar(QStringLiteral("INSERT INTO PROVOPE (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Precio, "
                                "DescripcionAmpliada) VALUES (7, 'P''1', 'R1', 20, %1, %2)")
                     .arg(QLatin1String(precio), QLatin1String(ampliada)));
    }
};

TEST_F(EspecificacionesOperacion, PrecioDeLaOperacionDelProveedorYDeSusRangos)
{
    // The operation's price is in the base currency: the supplier's rate, or the one given.
    EXPECT_EQ(Rango(0), (QStringList{"20", "NO", "1.5", "2.5"}));
    EXPECT_EQ(Rango(4), (QStringList{"10", "NO", "1.5", "2.5"}));
    // The alternative line.
    EXPECT_EQ(Rango(4, 10, 0, 2), (QStringList{"11", "NO", "1", "1"}));
    // A supplier's price is in its own currency.
    Especifica("35");
    EXPECT_EQ(Rango(0), (QStringList{"35", "NO", "1.5", "2.5"}));
    // A range covering the date and the quantity; the highest line wins; times of 0 keep the
    // operation's.
    Ejecutar(QStringLiteral("INSERT INTO PROVOPER (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, "
                            "DesdeFecha, HastaFecha, DesdeCantidad, HastaCantidad, Precio, TiempoPreparacionPrev, "
                            "TiempoEjecucionPrev) VALUES "
                            "(7, 'P''1', 'R1', 20, 1, '2026-03-01', '2026-03-31', 5, 50, 28, 0.5, 0), "
                            "(7, 'P''1', 'R1', 20, 2, '2026-03-01', '2026-03-31', 5, 20, 30, 0, 0), "
                            "(7, 'P''1', 'R1', 20, 3, '2026-04-01', '2026-04-30', 5, 50, 25, 0, 0)"));
    EXPECT_EQ(Rango(0), (QStringList{"30", "SI", "1.5", "2.5"}));
    EXPECT_EQ(Rango(0, 30), (QStringList{"28", "SI", "0.5", "0"}));
    EXPECT_EQ(Rango(0, 60), (QStringList{"35", "NO", "1.5", "2.5"}));
}

TEST_F(EspecificacionesOperacion, TieneEspecificacionSoloConPrecioPedidoYDado)
{
    EXPECT_EQ(Especificacion(QStringLiteral("Descripcion;Precio")), (QStringList{"Cincado", "40", "NO"}));
    Especifica("NULL");
    EXPECT_EQ(Especificacion(QStringLiteral("Precio")), (QStringList{"40", "NO"}));
    Ejecutar(QStringLiteral("UPDATE PROVOPE SET Precio = 35"));
    EXPECT_EQ(Especificacion(QStringLiteral("Precio")), (QStringList{"35", "SI"}));
    EXPECT_EQ(Especificacion(QStringLiteral("Descripcion")), (QStringList{"Cincado", "NO"}));
    // ";;" counts once; a name that is not a column ends the step with what it had.
    EXPECT_EQ(Especificacion(QStringLiteral("Descripcion;;NoExiste;Precio")), (QStringList{"Cincado", "<nada>", "<nada>", "<nada>"}));
    // The route operation's extended description is rebuilt from the operation's own; an
    // alternative line reads its own row.
    Ejecutar(QStringLiteral("UPDATE PROVOPE SET DescripcionAmpliada = 'Del proveedor'"));
    EXPECT_EQ(Especificacion(QStringLiteral("Descripcion;DescripcionAmpliada")),
              (QStringList{"Cincado", "Artículo: P'1 - Pieza\r\nBaño", "NO"}));
    EXPECT_EQ(Especificacion(QStringLiteral("Descripcion"), 0, 2), (QStringList{"Cincado alternativo", "NO"}));
}

TEST_F(EspecificacionesOperacion, OperacionDeUnaOrden)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Version, NumeroLote) VALUES (9, 'X', 'V2', 'Auto'), "
                            "(10, 'X', 'V3', 'L7')"));
    for (int orden : {9, 10})
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, Tarifa, Descripcion, "
                                "DescripcionAmpliada, TiempoPreparacionPrev, TiempoEjecucionPrev) "
                                "VALUES (%1, 1, 'C', 50, 'Pintado', 'Rojo', 3, 4)")
                     .arg(orden));
    Ejecutar(QStringLiteral("INSERT INTO OORDALT (NumeroOrden, NumeroSecuencia, Linea, CodigoComponente, Tarifa) "
                            "VALUES (9, 1, 1, 'C', 60)"));
    const QString campos = QStringLiteral("Descripcion;DescripcionAmpliada;Precio");
    EXPECT_EQ(Especificacion(campos, 9),
              (QStringList{"Pintado", "Artículo: C - Componente, Ver: V2\r\nLatón\r\nRojo", "50", "NO"}));
    EXPECT_EQ(Especificacion(campos, 10),
              (QStringList{"Pintado", "Artículo: C - Componente, Ver: V3, Lote: L7\r\nLatón\r\nRojo", "50", "NO"}));
    EXPECT_EQ(Especificacion(QStringLiteral("Precio"), 9, 1), (QStringList{"60", "NO"}));
    EXPECT_EQ(Rango(4, 10, 9), (QStringList{"12.5", "NO", "3", "4"}));
    // A supplier text beginning "+" is added after the order operation's; without it, it
    // replaces it.
    Especifica("NULL", "'+Sin rebabas'");
    EXPECT_EQ(Especificacion(QStringLiteral("DescripcionAmpliada"), 9),
              (QStringList{"Artículo: C - Componente\r\nRojo\r\nSin rebabas", "NO"}));
    Ejecutar(QStringLiteral("UPDATE PROVOPE SET DescripcionAmpliada = 'Sólo esto'"));
    EXPECT_EQ(Especificacion(QStringLiteral("DescripcionAmpliada"), 9),
              (QStringList{"Artículo: C - Componente\r\nSólo esto", "NO"}));
}

} // namespace
