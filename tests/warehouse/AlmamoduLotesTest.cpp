// Batches: the proposal of the batches that serve a quantity, the batches a manufacturing
// order produced, whether a batch still moves after the last inventory, and whether a
// movement is the last one of its batch or version.
#include "AlmamoduLotesPrueba.h"

#include "platform/rtl/FormatDateTime.h"
#include "warehouse/AlmamodX.h"

namespace {

// The fixture tests write ledger rows with Escribir and then compare the text or the yes/no answer
// the module gives back. SetUp adds warehouse control to the batch control of ModuloLotes and
// creates article X. DosLotes supplies the stock the proposal tests share, and Lista asks for it
// in warehouse W1 with only the default batches, quantity and unit varying. A proposal is a single
// string: lines joined by CR LF, each with batch, quantity, expiry and warehouse separated by
// semicolons. The last test uses neither fixture nor database and works through global extension
// variables.
class Lotes : public ModuloLotes
{
protected:
    void SetUp() override
    {
        ModuloLotes::SetUp();
        // A skip or a fatal failure inside the base SetUp only leaves that function, so it has to
        // be tested again here before anything touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
        Articulo(QStringLiteral("X"));
    }

    // Batch A: 6 units expiring first; batch B: 8 units expiring later.
    void DosLotes()
    {
        // The braces follow the FilaPrueba constructor: article, date, type, quantity, warehouse,
        // batch, expiry. An ASSERT in this helper leaves only the helper, not the test that called
        // it.
        ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EC"), 6, QStringLiteral("W1"), QStringLiteral("A"),
                            Dia(1, 6)}),
                  0)
            << error.toStdString();
        ASSERT_NE(Escribir({QStringLiteral("X"), Dia(2), QStringLiteral("EC"), 8, QStringLiteral("W1"), QStringLiteral("B"),
                            Dia(1, 9)}),
                  0)
            << error.toStdString();
    }

    QString Lista(double cantidad, const QString &defecto = QString(), const QString &unidad = QString())
    {
        return Modulo().ListaNumerosLote(QStringLiteral("W1"), QStringLiteral("X"), defecto, cantidad, unidad);
    }

    // Written with DateToStr so that the expected lines follow the date format in force. Both are
    // computed when the fixture is constructed, before SetUp runs.
    const QString caducidadA = DateToStr(Dia(1, 6));
    const QString caducidadB = DateToStr(Dia(1, 9));
};

TEST_F(Lotes, PropuestaPrimeroLoQueAntesCaduca)
{
    DosLotes();
    const QString a = QStringLiteral("A;6;") + caducidadA + QStringLiteral(";W1;");
    const QString b8 = QStringLiteral("B;8;") + caducidadB + QStringLiteral(";W1;");
    // Stock is 6 in A and 8 in B. Asking for 10 takes all of A and 4 of B; 20 takes both and
    // leaves 20 - 14 = 6 uncovered; 4 fits in A, so B is not mentioned.
    const struct {
        double cantidad;
        QString esperado;
    } casos[] = {
        {10, a + QStringLiteral("\r\nB;4;") + caducidadB + QStringLiteral(";W1;")},
        // What no batch covers goes on a last line without batch, expiry or closing ";".
        {20, a + QStringLiteral("\r\n") + b8 + QStringLiteral("\r\n;6;;W1")},
        // No limit: every batch with stock.
        {0, a + QStringLiteral("\r\n") + b8},
        {4, QStringLiteral("A;4;") + caducidadA + QStringLiteral(";W1;")},
    };
    for (const auto &c : casos) EXPECT_EQ(Lista(c.cantidad), c.esperado) << c.cantidad;
    // Without any batch the result is empty: the 10 units asked for do not even produce the
    // uncovered line. The second code would select X's batches if its quotes ended the SQL
    // literal; taken as a value it matches no article.
    EXPECT_EQ(Modulo().ListaNumerosLote(QStringLiteral("W1"), QStringLiteral("NOEXISTE"), QString(), 10, QString()), QString());
    EXPECT_EQ(Modulo().ListaNumerosLote(QStringLiteral("W1"), QStringLiteral("X' OR '1'='1"), QString(), 10, QString()),
              QString());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Lotes, CantidadesEnLaUnidadDelDocumento)
{
    DosLotes();
    // Boxes of 2 for purchases; sales have no alternative unit and count in measuring units.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadAlternativaCompra = 'CAJ', FactorConversionCompra = 2, "
                            "FactorConversionVenta = 4 WHERE Codigo = 'X'"));
    // 5 boxes are 10 units: A's 6 units are written as 3 boxes, and the 4 still needed from B as
    // 2.
    EXPECT_EQ(Lista(5, QString(), QStringLiteral("Compra")),
              QStringLiteral("A;3;") + caducidadA + QStringLiteral(";W1;\r\nB;2;") + caducidadB + QStringLiteral(";W1;"));
    // Were the sales factor of 4 applied, 10 would mean 40 units, more than the 14 in stock, and
    // an uncovered line would appear.
    EXPECT_EQ(Lista(10, QString(), QStringLiteral("Venta")),
              QStringLiteral("A;6;") + caducidadA + QStringLiteral(";W1;\r\nB;4;") + caducidadB + QStringLiteral(";W1;"));
}

TEST_F(Lotes, LosLotesPorDefectoVanPrimeroYUnaSolaVez)
{
    DosLotes();
    // B goes first with its whole 8 although it expires later, and its expiry field stays empty.
    // The ledger then supplies the missing 2 from A, with expiry, and does not offer B again.
    EXPECT_EQ(Lista(10, QStringLiteral("B")),
              QStringLiteral("B;8;;W1;\r\nA;2;") + caducidadA + QStringLiteral(";W1;"));
    // A default batch without stock is passed over.
    EXPECT_EQ(Lista(3, QStringLiteral("Z\r\nB")), QStringLiteral("B;3;;W1;"));
}

TEST_F(Lotes, UnLoteReservadoSoloSeProponeParaVentaYNuncaPorDefecto)
{
    DosLotes();
    // A reservation is written as article;batch in an order whose state is open.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, Situacion, NumerosLoteReservados) VALUES (1, 'Abierta', 'X;A')"));
    const QString b = QStringLiteral("B;8;") + caducidadB + QStringLiteral(";W1;");
    EXPECT_EQ(Lista(0), b);
    EXPECT_EQ(Lista(0, QString(), QStringLiteral("Venta")),
              QStringLiteral("A;6;") + caducidadA + QStringLiteral(";W1;\r\n") + b);
    // As a default it is skipped, and the ledger then proposes it with its expiry.
    EXPECT_EQ(Lista(0, QStringLiteral("A"), QStringLiteral("Venta")),
              QStringLiteral("A;6;") + caducidadA + QStringLiteral(";W1;\r\n") + b);
}

TEST_F(Lotes, UnLoteCuyoNombreApareceEnOtraLineaTambienSePropone)
{
    DosLotes();
    // "6;" is inside the line of batch A; batch "6" is still a batch of its own.
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(3), QStringLiteral("EC"), 3, QStringLiteral("W1"), QStringLiteral("6"),
                        Dia(1, 12)}),
              0);
    // Lines come out by expiry, June, September and December, so batch 6 is last even though its
    // name sorts first.
    EXPECT_EQ(Lista(0), QStringLiteral("A;6;") + caducidadA + QStringLiteral(";W1;\r\nB;8;") + caducidadB
                            + QStringLiteral(";W1;\r\n6;3;") + DateToStr(Dia(1, 12)) + QStringLiteral(";W1;"));
}

TEST_F(Lotes, LasEntradasDeUnaOrdenDeFabricacion)
{
    // Document number 7 is the manufacturing order. The blank and the repeated batch are there on
    // purpose.
    for (const char *lote : {"L1", "", "L1", "L2"})
        ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EOF"), 1, QStringLiteral("W1"),
                            QString::fromLatin1(lote), 0, {}, {}, 7}),
                  0);
    // Neither an exit of order 7 nor an entry of order 8 may show up in the list for order 7.
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("SOF"), 1, QStringLiteral("W1"), QStringLiteral("S"), 0, {},
                        {}, 7}),
              0);
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EOF"), 1, QStringLiteral("W1"), QStringLiteral("OTRA"), 0,
                        {}, {}, 8}),
              0);
    // One line per entry in the order written, duplicates kept and the entry without batch left as
    // an empty line. Order 0 and an unknown order give an empty string.
    EXPECT_EQ(Modulo().ListaNumerosLoteOF(7), QStringLiteral("L1\r\n\r\nL1\r\nL2"));
    EXPECT_EQ(Modulo().ListaNumerosLoteOF(0), QString());
    EXPECT_EQ(Modulo().ListaNumerosLoteOF(99), QString());
}

TEST_F(Lotes, ExisteElLoteSiSeMueveDesdeElUltimoInventario)
{
    // The inventory of day 10 is the boundary: L1 moved only before it, L2 is the inventory row
    // itself and counts, L3 moved after it.
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(5), QStringLiteral("EC"), 1, QStringLiteral("W1"), QStringLiteral("L1")}), 0);
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(10), QStringLiteral("I"), 1, QStringLiteral("W1"), QStringLiteral("L2")}), 0);
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(12), QStringLiteral("EC"), 1, QStringLiteral("W1"), QStringLiteral("L3")}), 0);
    EXPECT_FALSE(Modulo().ExisteNumeroLote(QStringLiteral("X"), QStringLiteral("L1")));
    EXPECT_TRUE(Modulo().ExisteNumeroLote(QStringLiteral("X"), QStringLiteral("L2")));
    EXPECT_TRUE(Modulo().ExisteNumeroLote(QStringLiteral("X"), QStringLiteral("L3")));
    EXPECT_FALSE(Modulo().ExisteNumeroLote(QStringLiteral("X"), QStringLiteral("L'9")));
    EXPECT_FALSE(Modulo().ExisteNumeroLote(QString(), QStringLiteral("L3")));
}

TEST_F(Lotes, UltimoMovimientoDelLoteYDeLaVersion)
{
    // Both rows share batch and version but differ in day and warehouse, so the answer depends on
    // which of those filters is given.
    const int m1 = Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EC"), 5, QStringLiteral("W1"), QStringLiteral("L1"), 0,
                             QStringLiteral("V1")});
    const int m2 = Escribir({QStringLiteral("X"), Dia(2), QStringLiteral("EC"), 5, QStringLiteral("W2"), QStringLiteral("L1"), 0,
                             QStringLiteral("V1")});
    ASSERT_NE(m1, 0);
    ASSERT_NE(m2, 0);
    auto &m = Modulo();
    const QString x = QStringLiteral("X"), l1 = QStringLiteral("L1"), v1 = QStringLiteral("V1");
    // A blank warehouse looks across all of them, where m2 is the later row. Limited to W1, m1
    // becomes the last; W3 has no rows, so the answer is no.
    EXPECT_TRUE(m.EsUltimoMovimientoLote(x, QString(), l1, m2));
    EXPECT_FALSE(m.EsUltimoMovimientoLote(x, QString(), l1, m1));
    EXPECT_TRUE(m.EsUltimoMovimientoLote(x, QStringLiteral("W1"), l1, m1));
    EXPECT_FALSE(m.EsUltimoMovimientoLote(x, QStringLiteral("W3"), l1, m1));
    // With day 1 as the date, the row of day 2 no longer counts and m1 is the last one.
    EXPECT_TRUE(m.EsUltimoMovimientoLoteFecha(x, QString(), l1, m1, Dia(1)));
    EXPECT_FALSE(m.EsUltimoMovimientoLote(QString(), QString(), l1, m2));
    EXPECT_FALSE(m.EsUltimoMovimientoLote(x, QString(), QStringLiteral("L'9"), m2));
    EXPECT_TRUE(m.EsUltimoMovimientoVersion(x, v1, m2));
    EXPECT_FALSE(m.EsUltimoMovimientoVersion(x, v1, m1));
    EXPECT_TRUE(m.EsUltimoMovimientoVersionFecha(x, v1, m1, Dia(1)));
    EXPECT_FALSE(m.EsUltimoMovimientoVersion(x, QStringLiteral("V2"), m2));
}

TEST(ExtensionLotes, LasOperacionesExtensiblesRespondenLoQueDiceSuGancho)
{
    // The hooks answer without reading any database: this module was never created.
    TMDAlmacen almacen;
    MDAlmacenExt = new TMDAlmacenExt;
    // Names are enclosed in colons; an operation listed here is answered by the extension object
    // instead of the module's own query.
    MetodosExtImplementados = QStringLiteral(":ListaNumerosLote:ListaVersiones:ExisteVersion:");
    EXPECT_EQ(almacen.ListaNumerosLote(QStringLiteral("W1"), QStringLiteral("X"), QString(), 10, QString()), QString());
    EXPECT_EQ(almacen.ListaVersiones(QStringLiteral("X")), QString());
    EXPECT_TRUE(almacen.ExisteVersion(QStringLiteral("X"), QStringLiteral("V9")));
    // These are globals, so the names are cleared to keep later tests in the process from being
    // answered by the hooks.
    MetodosExtImplementados.clear();
    delete MDAlmacenExt;
}

} // namespace
