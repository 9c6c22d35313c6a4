// Price agreements of customers and suppliers: the layers that give a line's price,
// discounts, commission and descriptions, and the range conditions by date and quantity.
#include "AlmamoduPreciosPrueba.h"

namespace {

// Runs the module's price lookups against a small set of rows written in SQL and checks which
// layer supplies each value: tarifa, customer or supplier, analysis group, agreement or range.
// Tests add agreement rows or change general settings on top of SetUp's data, call a lookup and
// read its answer by position with Num and Txt. The plain lookups answer in the order of the field
// names asked for; the range lookups have a fixed order of price, three discounts and, for
// customers, commission. Rows and settings last through a test, so a later expectation can depend
// on an earlier insert.
class Especificaciones : public ModuloPrecios
{
protected:
    // The values differ on purpose from one source to the next, so a result shows where it came
    // from: the article carries discount 5 and commission 2, customer 8 discount 10, and customer
    // 7 and supplier 5 none.
    void SetUp() override
    {
        ModuloPrecios::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so without
        // this check the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The article code contains a quote, doubled in the SQL text and single in the C++
        // constant, so each lookup of it also exercises quoting.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, DescripcionAmpliada, DtoLinea1, DtoLinea2, DtoLinea3, "
                                "Comision, CodigoEAN) VALUES ('A''1', 'Tornillo', 'Base', 5, 0, 0, 2, '84')"));
        // Tarifa 1 gives 10 and tarifa 3 gives 30. Customer 8 is on the first and customer 7 on
        // the second, so their undiscounted prices cannot be confused.
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('A''1', 1, 10), ('A''1', 3, 30)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Tarifa, Idioma, DtoLinea1, DtoLinea2, DtoLinea3) VALUES "
                                "(7, 'Siete', 3, 'EN', 0, 0, 0), (8, 'Ocho', 1, '', 10, 0, 0)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, Idioma, DtoLinea1, DtoLinea2, DtoLinea3) VALUES "
                                "(5, 'Cinco', 'EN', 0, 0, 0)"));
    }
    const QString articulo = QStringLiteral("A'1");
    // Falls inside the year-long ranges and inside both dated tarifas of TarifaFechada; another
    // day could change which rows match.
    static TDateTime Fecha() { return EncodeDate(2026, 6, 15); }
    // The second and third discounts are fixed at 3 and 2, so a test can tell when a limit on the
    // number of discounts has cleared them. Dates are written month first, as '12/31/2026' shows.
    void RangoCliente(int linea, double desde, double hasta, double precio, double dto1, double comision)
    {
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTR (CodigoCliente, CodigoArticulo, Linea, DesdeFecha, HastaFecha, DesdeCantidad, "
                                "HastaCantidad, PrecioVenta, DtoLinea1, DtoLinea2, DtoLinea3, Comision) VALUES "
                                "(7, 'A''1', %1, '01/01/2026', '12/31/2026', %2, %3, %4, %5, 3, 2, %6)")
                     .arg(linea)
                     .arg(desde)
                     .arg(hasta)
                     .arg(precio)
                     .arg(dto1)
                     .arg(comision));
    }
};

// Customer 7 is on tarifa 3, hence the price 30 where tarifa 1 would give 10.
TEST_F(Especificaciones, PrecioDeLaTarifaDelCliente)
{
    const Variant tres = Modulo().MirarEspecificacionCliente(7, articulo, QStringLiteral("PrecioVenta;Tarifa;Descripcion;Nada;CodigoEAN"));
    ASSERT_TRUE(tres.isArray());
    // One slot per name asked for, the unknown one included, so the names after it keep their
    // positions.
    ASSERT_EQ(tres.count(), 5);
    EXPECT_DOUBLE_EQ(Num(tres, 0), 30);
    EXPECT_EQ(Txt(tres, 1), QStringLiteral("3"));
    EXPECT_EQ(Txt(tres, 2), QStringLiteral("Tornillo"));
    // A name that is no column stays unassigned.
    EXPECT_TRUE(tres[3].isEmpty());
    EXPECT_EQ(Txt(tres, 4), QStringLiteral("84"));
    // Customer 99 does not exist. The lookup still answers, with 10, the price of tarifa 1, while
    // the tarifa it reports is 0.
    const Variant desconocido = Modulo().MirarEspecificacionCliente(99, articulo, QStringLiteral("PrecioVenta;Tarifa"));
    EXPECT_DOUBLE_EQ(Num(desconocido, 0), 10);
    EXPECT_EQ(Txt(desconocido, 1), QStringLiteral("0"));
    // A missing article: the whole answer is Null, for customers and suppliers alike.
    EXPECT_TRUE(Modulo().MirarEspecificacionCliente(7, QStringLiteral("X' OR '1'='1"), QStringLiteral("PrecioVenta")).isNull());
    EXPECT_TRUE(Modulo().MirarEspecificacionRangoCliente(7, QStringLiteral("X"), Fecha(), 1, 1).isNull());
    EXPECT_TRUE(Modulo().MirarEspecificacionProveedor(5, QStringLiteral("X"), QStringLiteral("PrecioCompra"), 1).isNull());
    // An empty article code is answered like a missing one.
    EXPECT_TRUE(Modulo().MirarEspecificacionProveedor(5, QString(), QStringLiteral("PrecioCompra"), 1).isNull());
    EXPECT_TRUE(Modulo().MirarEspecificacionRangoProveedor(5, QStringLiteral("X"), Fecha(), 1, 1).isNull());
}

TEST_F(Especificaciones, DescuentosPorPrioridadYTraduccion)
{
    Ejecutar(QStringLiteral("INSERT INTO DESARTIC (CodigoArticulo, Idioma, Descripcion, DescripcionAmpliada) VALUES "
                            "('A''1', 'EN', 'Screw', 'Basis')"));
    const QString campos = QStringLiteral("DtoLinea1;DtoLinea2;Descripcion;DescripcionAmpliada");
    // With the customer first, a customer without discounts falls through to the article: 7 gets
    // the article's 5, while 8 keeps its own 10.
    General(QStringLiteral("PrioridadDtosLineaVenta = 'Cliente'"));
    // Customer 7 has no discounts: the article's. Customer 8 has its own.
    Variant r = Modulo().MirarEspecificacionCliente(7, articulo, campos);
    EXPECT_DOUBLE_EQ(Num(r, 0), 5);
    EXPECT_DOUBLE_EQ(Num(r, 1), 0);
    // The translation is found through the customer's language, EN for customer 7. Customer 8 has
    // an empty language and so gets the article's own text below.
    EXPECT_EQ(Txt(r, 2), QStringLiteral("Screw"));
    EXPECT_EQ(Txt(r, 3), QStringLiteral("Basis"));
    r = Modulo().MirarEspecificacionCliente(8, articulo, campos);
    EXPECT_DOUBLE_EQ(Num(r, 0), 10);
    EXPECT_EQ(Txt(r, 2), QStringLiteral("Tornillo"));
    // The article first: its 5 wins over customer 8's 10.
    General(QStringLiteral("PrioridadDtosLineaVenta = 'Articulo'"));
    EXPECT_DOUBLE_EQ(Num(Modulo().MirarEspecificacionCliente(8, articulo, campos), 0), 5);
}

TEST_F(Especificaciones, PrecioNetoDelClienteBorraLosDescuentos)
{
    // The agreement has a discount of 4 as well as a net price, and the article has 5. Neither may
    // survive: a net price of 9 is final, so all three discounts must come back as 0.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, EsPrecioNeto, PrecioVenta, DtoLinea1, "
                            "DtoLinea2, DtoLinea3, Descripcion, DescripcionAmpliada) VALUES (7, 'A''1', 'SI', 9, 4, 0, 0, "
                            "'Suyo', '')"));
    const Variant r = Modulo().MirarEspecificacionCliente(
        7, articulo, QStringLiteral("PrecioVenta;DtoLinea1;DtoLinea2;DtoLinea3;Descripcion;DescripcionAmpliada"));
    EXPECT_DOUBLE_EQ(Num(r, 0), 9);
    for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(Num(r, i), 0) << i;
    EXPECT_EQ(Txt(r, 4), QStringLiteral("Suyo"));
    // An empty extended description leaves the article's.
    EXPECT_EQ(Txt(r, 5), QStringLiteral("Base"));
    // The ranges stop at a net price; the document's rate still applies.
    const Variant rango = Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), 1, 2);
    ASSERT_EQ(rango.count(), 5);
    // The net price 9 divided by the rate 2. The commission of 2 further down is the article's,
    // since the agreement row gives none.
    EXPECT_DOUBLE_EQ(Num(rango, 0), 4.5);
    for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(Num(rango, i), 0) << i;
    EXPECT_DOUBLE_EQ(Num(rango, 4), 2);
}

TEST_F(Especificaciones, RangosDelCliente)
{
    RangoCliente(1, 1, 99, 8, 0, 0);
    // Cases: quantity → price, first discount, commission.
    struct Caso {
        double cantidad, precio, dto1, comision;
    } casos[] = {{50, 8, 0, 2}, {100, 30, 5, 2}};
    // At 50 the range 1 to 99 applies: its price 8 replaces 30 and its discount 0 replaces the
    // article's 5, but its commission 0 leaves the article's 2. At 100 the quantity is past the
    // upper limit, so the tarifa price and the article's values return.
    for (const Caso &c : casos) {
        const Variant r = Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), c.cantidad, 1);
        EXPECT_DOUBLE_EQ(Num(r, 0), c.precio) << c.cantidad;
        EXPECT_DOUBLE_EQ(Num(r, 1), c.dto1) << c.cantidad;
        EXPECT_DOUBLE_EQ(Num(r, 4), c.comision) << c.cantidad;
    }
    // Two ranges covering the line: the higher line wins; an upside-down range never matches.
    RangoCliente(3, 1, 99, 7, 6, 5);
    // Runs from 99 down to 1. Its line number is the highest, so if it ever matched, the price
    // below would be 1 instead of 7.
    RangoCliente(4, 99, 1, 1, 1, 1);
    Variant r = Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), 50, 1);
    EXPECT_DOUBLE_EQ(Num(r, 0), 7);
    EXPECT_DOUBLE_EQ(Num(r, 1), 6);
    EXPECT_DOUBLE_EQ(Num(r, 2), 3);
    EXPECT_DOUBLE_EQ(Num(r, 3), 2);
    EXPECT_DOUBLE_EQ(Num(r, 4), 5);
    // Two discounts in use: the third is 0. A rate divides the price.
    General(QStringLiteral("NumeroDtosLineaVenta = 2"));
    r = Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), 50, 2);
    // 7 divided by the rate 2. The second discount stays at 3 because two are in use; only the
    // third, 2 in the row, is cleared.
    EXPECT_DOUBLE_EQ(Num(r, 0), 3.5);
    EXPECT_DOUBLE_EQ(Num(r, 2), 3);
    EXPECT_DOUBLE_EQ(Num(r, 3), 0);
    // Prices kept in their own currency are not divided.
    General(QStringLiteral("NumeroDtosLineaVenta = 1, TarifaEnMonedaOriginal = 'SI'"));
    r = Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), 50, 2);
    // The rate passed is still 2, yet the price stays at 7. With a single discount in use, the
    // second is now cleared as well.
    EXPECT_DOUBLE_EQ(Num(r, 0), 7);
    EXPECT_DOUBLE_EQ(Num(r, 2), 0);
}

TEST_F(Especificaciones, CambioCeroEsElDeLaMonedaDelCliente)
{
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Cambio, Decimales) VALUES (4, 'Libras', 0.5, 2)"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoMoneda = 4 WHERE Codigo = 7"));
    // The rate 0 is replaced by the 0.5 of the customer's currency: 30 / 0.5 = 60.
    EXPECT_DOUBLE_EQ(Num(Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), 1, 0), 0), 60);
    // Without a currency the rate is 1.
    EXPECT_DOUBLE_EQ(Num(Modulo().MirarEspecificacionRangoCliente(8, articulo, Fecha(), 1, 0), 0), 10);
    // A net price with a rate of 0 takes the customer's rate too, never a division by 0.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, EsPrecioNeto, PrecioVenta) VALUES "
                            "(7, 'A''1', 'SI', 9)"));
    // 9 / 0.5 = 18, so the net price goes through the same rate as the tarifa price.
    EXPECT_DOUBLE_EQ(Num(Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), 1, 0), 0), 18);
}

TEST_F(Especificaciones, TarifaFechada)
{
    // Tarifa 6 runs the whole of June and tarifa 5 only from the 10th to the 20th. On the 15th
    // both cover the date and 15 is expected; on the 25th only the first remains, giving 16; on 1
    // July neither does, and the price falls back to the customer's undated 30.
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio, DesdeFecha, HastaFecha) VALUES "
                            "('A''1', 6, 16, '06/01/2026', '06/30/2026'), ('A''1', 5, 15, '06/10/2026', '06/20/2026')"));
    EXPECT_DOUBLE_EQ(Num(Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), 1, 1), 0), 15);
    EXPECT_DOUBLE_EQ(Num(Modulo().MirarEspecificacionRangoCliente(7, articulo, EncodeDate(2026, 6, 25), 1, 1), 0), 16);
    EXPECT_DOUBLE_EQ(Num(Modulo().MirarEspecificacionRangoCliente(7, articulo, EncodeDate(2026, 7, 1), 1, 1), 0), 30);
}

TEST_F(Especificaciones, GruposDeAnalisis)
{
    // Says which category of groups counts for each table: ZONA for customers and FAMILIA for
    // articles.
    General(QStringLiteral("PerfilesCategoriasGA = 'Cliente=ZONA\r\nArticulo=FAMILIA'"));
    Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, Descripcion, CategoriaGrupo) VALUES ('NORTE', 'Norte', 'ZONA'), "
                            "('TORN', 'Tornillería', 'FAMILIA')"));
    // Records are tied to their groups by table name and key, and the key is text even for the
    // numeric customer code.
    Ejecutar(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('CLIENTE', '7', 'NORTE'), "
                            "('ARTICULO', 'A''1', 'TORN')"));
    Ejecutar(QStringLiteral("INSERT INTO GACLIART (GrupoAnalisisCliente, GrupoAnalisisArticulo, PrecioVenta, DtoLinea1, DtoLinea2, "
                            "DtoLinea3) VALUES ('NORTE', 'TORN', 12, 0, 0, 0)"));
    // With the price asked for, the group's discounts replace the article's even when 0.
    Variant r = Modulo().MirarEspecificacionCliente(7, articulo, QStringLiteral("PrecioVenta;DtoLinea1"));
    EXPECT_DOUBLE_EQ(Num(r, 0), 12);
    EXPECT_DOUBLE_EQ(Num(r, 1), 0);
    // The same group row exists, but the price is not among the names, so the article's discount
    // of 5 stands.
    r = Modulo().MirarEspecificacionCliente(7, articulo, QStringLiteral("DtoLinea1"));
    EXPECT_DOUBLE_EQ(Num(r, 0), 5);
    // A name the group table lacks ends that layer only: earlier names keep their overrides.
    r = Modulo().MirarEspecificacionCliente(7, articulo, QStringLiteral("PrecioVenta;Descripcion;DtoLinea1"));
    EXPECT_DOUBLE_EQ(Num(r, 0), 12);
    EXPECT_EQ(Txt(r, 1), QStringLiteral("Tornillo"));
    EXPECT_DOUBLE_EQ(Num(r, 2), 5);
    // Group ranges, then the customer's own, which win.
    Ejecutar(QStringLiteral("INSERT INTO GACLIARR (GrupoAnalisisCliente, GrupoAnalisisArticulo, Linea, DesdeFecha, HastaFecha, "
                            "DesdeCantidad, HastaCantidad, PrecioVenta, DtoLinea1, DtoLinea2, DtoLinea3, Comision) VALUES "
                            "('NORTE', 'TORN', 1, '01/01/2026', '12/31/2026', 0, 1000, 11, 0, 0, 0, 3)"));
    r = Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), 10, 1);
    EXPECT_DOUBLE_EQ(Num(r, 0), 11);
    EXPECT_DOUBLE_EQ(Num(r, 4), 3);
    // Overlaps the group's range at a quantity of 10. Its price 9 beats 11, but its commission 0
    // leaves the 3 already set by the group.
    RangoCliente(1, 0, 1000, 9, 0, 0);
    r = Modulo().MirarEspecificacionRangoCliente(7, articulo, Fecha(), 10, 1);
    EXPECT_DOUBLE_EQ(Num(r, 0), 9);
    EXPECT_DOUBLE_EQ(Num(r, 4), 3);
}

TEST_F(Especificaciones, ProveedorSinEspecificacionTomaLaUltimaCompra)
{
    // Five units at 8, 40 in all. The result is asserted because the expected purchase price comes
    // from this movement.
    ASSERT_GT(Movimiento(articulo, Dia(2), Hora(9), QStringLiteral("EC"), 5, 8, 40), 0);
    // Ties the movement to supplier 5. No WHERE is needed because it is the only movement this
    // test makes.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET CodigoCuenta = 5"));
    Variant r = Modulo().MirarEspecificacionProveedor(5, articulo, QStringLiteral("PrecioCompra;Descuento;DtoLinea1"), 2);
    // The last purchase price 8 divided by the rate 2.
    EXPECT_DOUBLE_EQ(Num(r, 0), 4);
    EXPECT_TRUE(r[1].isEmpty());
    EXPECT_DOUBLE_EQ(Num(r, 2), 5);
    // A rate of 0 reads as 1.
    EXPECT_DOUBLE_EQ(Num(Modulo().MirarEspecificacionProveedor(5, articulo, QStringLiteral("PrecioCompra"), 0), 0), 8);
}

TEST_F(Especificaciones, EspecificacionDelProveedor)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo, DescripcionAmpliada, "
                            "PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3) VALUES (5, 'A''1', 'P-1', '+Extra', 7, 0, 2, 0)"));
    const QString campos = QStringLiteral("PrecioCompra;DtoLinea1;DtoLinea2;DescripcionAmpliada;CodigoAlternativo;Descuento");
    Variant r = Modulo().MirarEspecificacionProveedor(5, articulo, campos, 1);
    EXPECT_DOUBLE_EQ(Num(r, 0), 7);
    // With conditions of its own the agreement's discounts win, zeros included.
    EXPECT_DOUBLE_EQ(Num(r, 1), 0);
    EXPECT_DOUBLE_EQ(Num(r, 2), 2);
    // A leading "+" adds the supplier's text on a new line after the article's and is itself
    // dropped; without it, as in the update below, the text replaces the article's.
    EXPECT_EQ(Txt(r, 3), QStringLiteral("Base\r\nExtra"));
    EXPECT_EQ(Txt(r, 4), QStringLiteral("P-1"));
    Ejecutar(QStringLiteral("UPDATE PROVARTI SET DescripcionAmpliada = 'Otra'"));
    r = Modulo().MirarEspecificacionProveedor(5, articulo, campos, 1);
    EXPECT_EQ(Txt(r, 3), QStringLiteral("Otra"));

    // Ranges: the highest matching line, whatever order they were written in.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, DesdeFecha, HastaFecha, DesdeCantidad, "
                            "HastaCantidad, PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3) VALUES "
                            "(5, 'A''1', 9, '01/01/2026', '12/31/2026', 10, 100, 6, 1, 0, 0), "
                            "(5, 'A''1', 2, '01/01/2026', '12/31/2026', 10, 100, 5, 0, 0, 4), "
                            "(5, 'A''1', 12, '01/01/2026', '12/31/2026', 100, 10, 1, 1, 1, 1)"));
    r = Modulo().MirarEspecificacionRangoProveedor(5, articulo, Fecha(), 50, 1);
    ASSERT_EQ(r.count(), 4);
    EXPECT_DOUBLE_EQ(Num(r, 0), 6);
    EXPECT_DOUBLE_EQ(Num(r, 1), 1);
    // The agreement's second discount: the 0 in the winning range does not clear it.
    EXPECT_DOUBLE_EQ(Num(r, 2), 2);
    EXPECT_DOUBLE_EQ(Num(r, 3), 0);
    // Outside every range: the agreement's values.
    r = Modulo().MirarEspecificacionRangoProveedor(5, articulo, Fecha(), 5, 1);
    // A quantity of 5 is below the ranges' lower limit of 10.
    EXPECT_DOUBLE_EQ(Num(r, 0), 7);
    General(QStringLiteral("NumeroDtosLineaCompra = 1"));
    r = Modulo().MirarEspecificacionRangoProveedor(5, articulo, Fecha(), 50, 1);
    // The agreement's 2 is cleared because only one purchase discount is in use.
    EXPECT_DOUBLE_EQ(Num(r, 2), 0);
}

TEST_F(Especificaciones, OperacionDeOrdenDeFabricacion)
{
    // Gives the component a description, which the operation's extended description quotes in its
    // first line.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('C', 'Pieza C')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, TipoOperacion, Tarifa, "
                            "Descripcion, DescripcionAmpliada) VALUES (12, 1, 'C', 'Interna', 50, 'Torneado', 'Fino'), "
                            "(12, 2, 'C', 'Externa', 50, 'Cromado', 'Brillo')"));
    const QString campos = QStringLiteral("PrecioCompra;Descripcion;DescripcionAmpliada;DtoLinea1");
    // The code names order 12, sequence 1. That operation is 'Interna', so a supplier gets no
    // price or text for it, though the answer is still an array with its four slots, not Null.
    Variant r = Modulo().MirarEspecificacionProveedor(5, QStringLiteral("OF:12/1"), campos, 2);
    ASSERT_EQ(r.count(), 4);
    EXPECT_TRUE(r[0].isEmpty());
    EXPECT_TRUE(r[1].isEmpty());
    EXPECT_TRUE(r[2].isEmpty());
    r = Modulo().MirarEspecificacionProveedor(5, QStringLiteral("OF:12/2"), campos, 2);
    // Sequence 2 is 'Externa': its 50 is divided by the rate 2.
    EXPECT_DOUBLE_EQ(Num(r, 0), 25);
    EXPECT_EQ(Txt(r, 1), QStringLiteral("Cromado"));
    EXPECT_EQ(Txt(r, 2), QStringLiteral("Artículo: C - Pieza C\r\nBrillo"));
    // External units of a work order.
    Ejecutar(QStringLiteral("INSERT INTO UDADEXT (NumeroOrden, Unidad, Descripcion, PrecioTrabajos) VALUES (30, 2, 'Pintura', 14)"));
    // Here the code names order 30 and unit 2, and the price comes from PrecioTrabajos: 14 at a
    // rate of 1.
    r = Modulo().MirarEspecificacionProveedor(5, QStringLiteral("UE:30/2"), campos, 1);
    EXPECT_DOUBLE_EQ(Num(r, 0), 14);
    EXPECT_EQ(Txt(r, 1), QStringLiteral("Pintura"));
}

} // namespace
