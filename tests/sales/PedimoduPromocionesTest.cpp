// Promotions of customer orders: which apply to a customer, an article and a date, and what
// applying them does to a stored order's lines and header.
#include "VentasPrueba.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

namespace {

// Runs promotions against real tables: a test inserts promotions and lines for order 40, calls the
// orders module and reads the rows back with SQL. Order 40 belongs to customer 5 and is dated
// 2026-06-15, inside the period that Promocion gives its rows, so a promotion without filters
// applies to it. Failures are reported as dialogs, collected in dialogos, so a test checks that
// list as well as the rows.
class Promociones : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or fatal failure in the base SetUp ends that function but not this one, so
        // without this check the statements below would run on a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PROMCION")});
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        // Customer 5 owns the order. The other codes lie inside or outside the filters tried
        // below: 150 is within 100..200 and 201 is one past its end.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'Tres'), (5, 'Cinco'), (7, 'Siete'), (150, 'Ciento cincuenta'), "
                                "(201, 'Doscientos uno')"));
        // The doubled quote is SQL escaping: the stored code is O'B, which a filter must find
        // without the quote ending its literal.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, DescripcionAmpliada) VALUES ('A', 'Articulo A', ''), "
                                "('B', 'Articulo B', ''), ('C', 'Articulo C', ''), ('D', 'Articulo D', ''), ('REGALO', 'Regalo', 'Con la compra'), ('O''B', 'Comilla', '')"));
        // The special discount starts at 2, not 0, so a test can tell whether a global promotion
        // replaced it or added to it.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, CodigoMoneda, DtoEspecial) "
                                "VALUES (40, '2026-06-15', 5, 1, 2)"));
    }
    // A promotion in force on the order's date; `resto` adds columns and values.
    void Promocion(int codigo, const char *tipo, const QString &columnas, const QString &valores)
    {
        // The optional columns and values must match in number and order. Their leading comma is
        // added when they are not empty, so passing two empty strings still gives a valid
        // statement. With "Descuento" and "5" the row ends in "FechaFinal,Descuento" and
        // "'2026-12-31',5". The values are substituted last, so a percent sign in them is not
        // taken for a marker.
        Ejecutar(QStringLiteral("INSERT INTO PROMCION (Codigo, Tipo, Situacion, Origen, FechaInicio, FechaFinal%1) VALUES "
                                "(%2, '%3', 'Activa', 'ERP', '2026-01-01', '2026-12-31'%4)")
                     .arg(columnas.isEmpty() ? QString() : u',' + columnas)
                     .arg(codigo)
                     .arg(QLatin1String(tipo))
                     .arg(valores.isEmpty() ? QString() : u',' + valores));
    }
    // Adds a line to order 40 with its amount already net of the third discount: 6 units at 10
    // with 2 percent give 58.8. The first two discounts are 0. The article goes into the statement
    // as it is, so a quote in it would have to arrive doubled.
    void Linea(int linea, const char *articulo, double cantidad, double precio, double dto3 = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Dto1, Dto2, Dto3, Importe, "
                                "PorcentajeIVA, PorcentajeRgo, Estado) VALUES (40, %1, '%2', %3, %4, 0, 0, %5, %6, 21, 0, 'Pendiente')")
                     .arg(linea)
                     .arg(QLatin1String(articulo))
                     .arg(cantidad)
                     .arg(precio)
                     .arg(dto3)
                     .arg(cantidad * precio * (1 - dto3 / 100)));
    }
    // The order's lines: "line:article:quantity:price:dto3".
    QStringList Lineas()
    {
        // Sorting by line makes the list comparable with a literal one. Columns come back joined
        // by a bar and decimals with a comma, so a price stored as 100.5 reads "100,5".
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio, Dto3 FROM LPEDIDO "
                                                      "WHERE NumeroRegistro = 40 ORDER BY Linea"));
    }
};

} // namespace

TEST_F(Promociones, FiltrosDeClientesYArticulos)
{
    struct Caso
    {
        const char *filtro;
        // Chooses how the code is read: true takes the filter as article codes, false as customer
        // codes, which follow stricter rules.
        bool articulo;
        const char *codigo;
        bool pasa;
    };
    // A filter holds name=value lines and its "Codigo" line counts wherever it stands, as in the
    // case that starts with "Nombre=x". The value may be one code, a comma list or an inclusive
    // range with two dots.
    const Caso casos[] = {
        {"Codigo=100..200", false, "150", true},
        {"Codigo=100..200", false, "201", false},
        {"Codigo=3,7", false, "7", true},
        {"Codigo=3,7", false, "5", false},
        {"Nombre=x\r\nCodigo=5", false, "5", true},
        // Letters or quotes in a customer's code: no customer passes.
        {"Codigo=1..2x", false, "1", false},
        {"Codigo=3,7' OR '1'='1", false, "3", false},
        {"Codigo=0 OR 1=1", false, "5", false},
        // Article codes are literals, their quotes doubled.
        {"Codigo=A..B", true, "B", true},
        {"Codigo=O'B", true, "O'B", true},
        {"Codigo=A' OR '1'='1", true, "B", false},
        {"Codigo=A,B", true, "B", true},
    };
    for (const Caso &c : casos) {
        // The cases share one assertion line, so the trace tells which filter failed.
        SCOPED_TRACE(c.filtro);
        EXPECT_EQ(TMDPedidos::PasaFiltroPromocion(QString::fromLatin1(c.filtro), c.articulo, QString::fromLatin1(c.codigo)), c.pasa);
    }
}

// Selection for customer 5, article A and 2026-06-15. Of the linear promotions, 2 drops out
// because 5 is not in its customer list, 3 because its article is B, 6 because it is inactive and
// 7 because it starts in 2027, which leaves 1.
TEST_F(Promociones, SeleccionDePromocionesLinealesYGlobales)
{
    Promocion(1, "Lineal", QStringLiteral("CantidadX, CantidadY"), QStringLiteral("3, 1"));
    Promocion(2, "Lineal", QStringLiteral("Descuento, FiltroObjetivos"), QStringLiteral("5, 'Codigo=3,7'"));
    Promocion(3, "Lineal", QStringLiteral("Descuento, FiltroObjetos"), QStringLiteral("5, 'Codigo=B'"));
    Promocion(4, "Global", QStringLiteral("Descuento, CantidadX"), QStringLiteral("5, 100"));
    Promocion(5, "Global", QStringLiteral("CodigoArticuloRegalo, CantidadY"), QStringLiteral("'REGALO', 1"));
    // Written directly because Promocion fixes the state and the dates, which are what these two
    // rows vary.
    Ejecutar(QStringLiteral("INSERT INTO PROMCION (Codigo, Tipo, Situacion, Origen, FechaInicio, FechaFinal) VALUES "
                            "(6, 'Lineal', 'Inactiva', 'ERP', '2026-01-01', '2026-12-31'), (7, 'Lineal', 'Activa', 'ERP', '2027-01-01', '2027-12-31')"));
    TClientDataSet lineales;
    MDPedidos->GetPromocionesLineales(5, QStringLiteral("A"), EncodeDate(2026, 6, 15), &lineales);
    QStringList codigos;
    for (lineales.First(); !lineales.Eof(); lineales.Next()) codigos << lineales.FieldByName(QStringLiteral("Codigo"))->AsString();
    EXPECT_EQ(codigos, QStringList{QStringLiteral("1")});
    // The result has one line per promotion: its code, then the names of the columns it fills in
    // and its type between bars, closed by a line break. Promotion 4 is listed despite its
    // threshold of 100, since no order is given here to measure against it.
    EXPECT_EQ(MDPedidos->GetPromocionesGlobales(5, EncodeDate(2026, 6, 15)),
              QStringLiteral("5:|CodigoArticuloRegalo|CantidadY|Global|\r\n4:|Descuento|CantidadX|Global|\r\n"));
    // Customer 0 gets no global promotions, although neither 4 nor 5 has a customer filter.
    EXPECT_EQ(MDPedidos->GetPromocionesGlobales(0, EncodeDate(2026, 6, 15)), "");
}

TEST_F(Promociones, XPorYDescuentoYNoAcumulables)
{
    Linea(1, "A", 7, 10);
    Linea(2, "B", 6, 10, 2);
    Linea(3, "C", 4, 10, 2);
    Linea(4, "D", 12, 10);
    Promocion(1, "Lineal", QStringLiteral("CantidadX, CantidadY, FiltroObjetos"), QStringLiteral("3, 1, 'Codigo=A'"));
    Promocion(2, "Lineal", QStringLiteral("CantidadX, CantidadY, Descuento, FiltroObjetos"), QStringLiteral("5, 0, 10, 'Codigo=B,C'"));
    Promocion(3, "Lineal", QStringLiteral("CantidadX, Descuento, Comportamiento, FiltroObjetos"), QStringLiteral("10, 7, 'NoAcumulable', 'Codigo=D'"));
    Promocion(4, "Lineal", QStringLiteral("CantidadX, Descuento, Comportamiento, FiltroObjetos"), QStringLiteral("5, 3, 'NoAcumulable', 'Codigo=D'"));
    // A rule of X 0 for Y 2 would divide by zero: it is left out.
    Promocion(5, "Lineal", QStringLiteral("CantidadX, CantidadY, FiltroObjetos"), QStringLiteral("0, 2, 'Codigo=C'"));
    MDPedidos->AplicarPromocionesPedido(40);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Seven units of A at 3 for 1 hold two whole groups, so 2 units move to a new line at price 0
    // and 5 stay. B reaches 5 units and its 2 percent becomes 2 + 10 = 12, while C with 4 units
    // keeps 2. D qualifies for both 7 and 3 percent, but as they do not accumulate it gets 7, not
    // 10.
    EXPECT_EQ(Lineas(), (QStringList{"1|A|5|10|0", "2|A|2|0|0", "3|B|6|10|12", "4|C|4|10|2", "5|D|12|10|7"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoPromocion FROM LPEDIDO WHERE NumeroRegistro = 40 AND Linea = 1")), "1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoPromocion FROM LPEDIDO WHERE NumeroRegistro = 40 AND Linea = 5")), "3");
    // The amount is recalculated for the units still charged: 5 x 10 = 50 instead of the 70
    // inserted.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importe FROM LPEDIDO WHERE NumeroRegistro = 40 AND Linea = 1")), "50");
}

TEST_F(Promociones, GlobalesDescuentoEspecialYRegalo)
{
    Linea(1, "A", 1, 100);
    Linea(2, "B", 1, 100);
    Linea(3, "B", 1, 100);
    Promocion(1, "Global", QStringLiteral("Descuento"), QStringLiteral("5"));
    Promocion(2, "Global", QStringLiteral("Descuento"), QStringLiteral("3"));
    // Not reached: its code is still listed by the next global promotion that applies.
    Promocion(3, "Global", QStringLiteral("Descuento, CantidadX"), QStringLiteral("9, 1000"));
    MDPedidos->AplicarPromocionesPedido(40);
    // Starting from 2, with promotions of 5 and 3, the header ends at 5 and not at a sum such as 2
    // + 5 + 3 = 10.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DtoEspecial FROM PEDIDO WHERE NumeroRegistro = 40")), "5");
    // Both promotions that apply are recorded, joined by a plus sign. Promotion 3 is absent
    // because its threshold of 1000 is not reached.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoPromocion FROM PEDIDO WHERE NumeroRegistro = 40")), "1+2");

    // A linear gift after line 1 of 1, 2, 3 becomes line 2.
    Ejecutar(QStringLiteral("DELETE FROM PROMCION"));
    Promocion(4, "Lineal", QStringLiteral("CantidadX, CodigoArticuloRegalo, FiltroObjetos"), QStringLiteral("1, 'REGALO', 'Codigo=A'"));
    MDPedidos->AplicarPromocionesPedido(40);
    EXPECT_EQ(Lineas(), (QStringList{"1|A|1|100|0", "2|REGALO|1|0|0", "3|B|1|100|0", "4|B|1|100|0"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LPEDIDO WHERE NumeroRegistro = 40 AND Linea = 2")), "Regalo");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Promociones, UnFalloDejaElPedidoComoEstaba)
{
    // The order's lines in a table that refuses lines of 2 units: the line of 2 units the
    // promotion adds is refused after the first line was changed and the lines renumbered.
    Ejecutar(QStringLiteral("DROP TABLE LPEDIDO"));
    // The CHECK accepts the starting quantities 7 and 1 and the reduced 5, and refuses the free
    // line of 2. The failure therefore comes midway, once there are changes to undo.
    Ejecutar(QStringLiteral("CREATE TABLE LPEDIDO (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Fecha DATETIME NULL, "
                            "CodigoCliente INT NULL, CodigoArticulo VARCHAR(30) NULL, Descripcion VARCHAR(40) NULL, "
                            "DescripcionAmpliada TEXT NULL, Cantidad FLOAT NULL CHECK (Cantidad <> 2), Precio FLOAT NULL, "
                            "Dto1 FLOAT NULL, Dto2 FLOAT NULL, Dto3 FLOAT NULL, Importe FLOAT NULL, PorcentajeIVA FLOAT NULL, "
                            "PorcentajeRgo FLOAT NULL, Estado VARCHAR(10) NULL, CodigoPromocion VARCHAR(40) NULL, "
                            "PRIMARY KEY (NumeroRegistro, Linea))"));
    Linea(1, "A", 7, 10);
    Linea(2, "B", 1, 10);
    Promocion(1, "Lineal", QStringLiteral("CantidadX, CantidadY, FiltroObjetos"), QStringLiteral("3, 1, 'Codigo=A'"));
    const QStringList antes = Lineas();
    MDPedidos->AplicarPromocionesPedido(40);
    EXPECT_EQ(Lineas(), antes);
    // A fatal assertion, because first() below needs a list that is not empty.
    ASSERT_EQ(dialogos.size(), 1); // the reason, and no question
    EXPECT_TRUE(dialogos.first().startsWith(QLatin1String("A"))) << dialogos.first().toStdString();

    // An order with a line beyond 327 is refused before anything changes.
    dialogos.clear();
    Linea(328, "B", 1, 10);
    const QStringList largo = Lineas();
    MDPedidos->AplicarPromocionesPedido(40);
    EXPECT_EQ(Lineas(), largo);
    EXPECT_EQ(dialogos.size(), 1);
}

namespace {

// An order with a purchase line, a work order, a variable structure and documents naming its
// lines, and an eco-tax line: a gift after line 1 moves lines 2 and 3 down by one.
class PromocionesConVinculos : public Promociones
{
protected:
    void SetUp() override
    {
        Promociones::SetUp();
        // Checked again here because the return inside the parent SetUp leaves that function
        // alone.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("LPEDIDOC"), QStringLiteral("ORDENF"), QStringLiteral("COMPOPED"), QStringLiteral("DOCUTRON"),
                     QStringLiteral("BLOBTAB"), QStringLiteral("LENTRADA"), QStringLiteral("LSOLICTD"), QStringLiteral("LOFERTAP"),
                     QStringLiteral("LALBARAN")});
        Linea(1, "A", 1, 100.5);
        Linea(2, "B", 2, 12.5);
        Linea(3, "C", 4, 2.5, 2.5);
        // The eco-tax line has a number far above the ordinary ones and must keep it when a gift
        // is inserted.
        Linea(9000, "ECO", 6, 0.25);
        Promocion(4, "Lineal", QStringLiteral("CantidadX, CodigoArticuloRegalo, FiltroObjetos"), QStringLiteral("1, 'REGALO', 'Codigo=A'"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Precio, Destino) VALUES "
                                "(70, 1, 'B', 2, 10.25, 'PC:40/2'), (70, 2, 'C', 4, 2.25, 'PP:7/1,PC:40/3'), "
                                "(70, 3, 'B', 1, 10.25, 'PC:140/2'), (70, 4, 'ECO', 6, 0.2, 'PC:40/9000')"));
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, NumeroPedido) VALUES (8, '40/2,41/2'), (9, '140/3')"));
        Ejecutar(QStringLiteral("INSERT INTO COMPOPED (NumeroRegistro, LineaRegistro, Linea, CodigoArticulo, CodigoComponente, "
                                "NuevaCantidad) VALUES (40, 2, 1, 'B', 'TUERCA', 1.5), (40, 3, 1, 'C', 'TUERCA', 2.5)"));
        // Document keys come with two separators, a bar or a semicolon, the latter also at the
        // end. Renumbering must recognize both and keep each key's own form.
        Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre) VALUES ('LPEDIDO', '40|2', 'plano'), "
                                "('LPEDIDO', '40;3;', 'foto'), ('LPEDIDO', '40|1', 'nota')"));
    }

    QStringList Columna(const QString &sql) { return Filas(nucleo->Database, sql); }
};

} // namespace

TEST_F(PromocionesConVinculos, LosQueNombranUnaLineaLaSiguenYElEcotasaSeQueda)
{
    MDPedidos->AplicarPromocionesPedido(40);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas(), (QStringList{"1|A|1|100,5|0", "2|REGALO|1|0|0", "3|B|2|12,5|0", "4|C|4|2,5|2,5", "9000|ECO|6|0,25|0"}));
    // Each reference moves one step: 40/2 becomes 40/3 and 40/3 becomes 40/4. Replacing 2 by 3 and
    // then 3 by 4 over the same text would wrongly carry the first one to 4.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Linea, Destino FROM LPEDIDOC ORDER BY Linea")),
              (QStringList{"1|PC:40/3", "2|PP:7/1,PC:40/4", "3|PC:140/2", "4|PC:40/9000"}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroOrden, NumeroPedido FROM ORDENF ORDER BY NumeroOrden")),
              (QStringList{"8|40/3,41/2", "9|140/3"}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT LineaRegistro, CodigoArticulo FROM COMPOPED ORDER BY LineaRegistro")),
              (QStringList{"3|B", "4|C"}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT ClaveTabla, Nombre FROM DOCUTRON ORDER BY Nombre")),
              (QStringList{"40;4;|foto", "40|1|nota", "40|3|plano"}));
}

TEST_F(PromocionesConVinculos, UnVinculoRechazadoDejaElPedidoYSusVinculosComoEstaban)
{
    // The work order refuses its new list: the lines already renumbered and the purchase line
    // already rewritten go back with it.
    Ejecutar(QStringLiteral("DROP TABLE ORDENF"));
    Ejecutar(QStringLiteral("CREATE TABLE ORDENF (NumeroOrden INT NOT NULL PRIMARY KEY, NumeroPedido VARCHAR(100) NULL "
                            "CHECK (NumeroPedido <> '40/3,41/2'))"));
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, NumeroPedido) VALUES (8, '40/2,41/2')"));
    const QStringList lineas = Lineas();
    MDPedidos->AplicarPromocionesPedido(40);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(Lineas(), lineas);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Destino FROM LPEDIDOC ORDER BY Linea")),
              (QStringList{"PC:40/2", "PP:7/1,PC:40/3", "PC:140/2", "PC:40/9000"}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT LineaRegistro FROM COMPOPED ORDER BY LineaRegistro")), (QStringList{"2", "3"}));
}

TEST_F(PromocionesConVinculos, ElLimiteDeLineasNoCuentaElEcotasa)
{
    // Line 327 is still allowed with the eco-tax line beyond it; 328 is not.
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET Linea = 327 WHERE NumeroRegistro = 40 AND Linea = 3"));
    // The references have to follow the line to 327 by hand, since the UPDATE above changes the
    // order's line alone.
    Ejecutar(QStringLiteral("UPDATE LPEDIDOC SET Destino = 'PC:40/327' WHERE Destino = 'PP:7/1,PC:40/3'"));
    Ejecutar(QStringLiteral("UPDATE COMPOPED SET LineaRegistro = 327 WHERE LineaRegistro = 3"));
    MDPedidos->AplicarPromocionesPedido(40);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Renumbering also closes the gap: C goes from 327 to 4, next to B, and its purchase reference
    // follows it.
    EXPECT_EQ(Lineas(), (QStringList{"1|A|1|100,5|0", "2|REGALO|1|0|0", "3|B|2|12,5|0", "4|C|4|2,5|2,5", "9000|ECO|6|0,25|0"}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT Destino FROM LPEDIDOC WHERE Linea = 2")), QStringList{"PC:40/4"});
    Ejecutar(QStringLiteral("DELETE FROM PROMCION"));
    Linea(328, "D", 1, 10.5);
    const QStringList largo = Lineas();
    MDPedidos->AplicarPromocionesPedido(40);
    EXPECT_EQ(Lineas(), largo);
    EXPECT_EQ(dialogos.size(), 1);
}
