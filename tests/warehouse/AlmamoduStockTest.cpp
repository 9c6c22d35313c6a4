// Stock queries: batch totals that count as zero, the combined stock summed from the ledger,
// the available quantity, and the stock alert of an exit.
#include "AlmamoduPrueba.h"

namespace {

// Each test here begins with article A already in place and an otherwise untouched ledger, then
// writes the movements it needs and asks the module for the resulting figures.
class Existencias : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        // A skip or fatal failure in the base class only leaves the base SetUp, so it has to be
        // checked again before the article is written.
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("A"));
    }
};

TEST_F(Existencias, UnLoteCasiACeroNoTieneStockNiMovimiento)
{
    // The rows are inserted directly, not through the module, so that StockLote can hold the exact
    // remainder 0.00005 that a rounding residue would leave.
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, NumeroLote, Cantidad, "
                            "StockLote) VALUES (7, 'A', '03/01/2026', '12/30/1899 08:00:00', 'EC', 'L1', 1, 0.00005)"));
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, NumeroLote, Cantidad, "
                            "StockLote) VALUES (8, 'A', '03/01/2026', '12/30/1899 08:00:00', 'EC', 'L2', 1, 2.5)"));
    // Starting from -1 shows that the movement number is really written: a batch that counts as
    // empty gives 0, not the 7 of its row.
    int numero = -1;
    EXPECT_DOUBLE_EQ(Modulo().StockLote(QStringLiteral("A"), QStringLiteral("L1"), numero), 0);
    EXPECT_EQ(numero, 0);
    EXPECT_DOUBLE_EQ(Modulo().StockLoteFecha(QStringLiteral("A"), QStringLiteral("L1"), Dia(9), numero), 0);
    EXPECT_EQ(numero, 0);
    EXPECT_DOUBLE_EQ(Modulo().StockLote(QStringLiteral("A"), QStringLiteral("L2"), numero), 2.5);
    EXPECT_EQ(numero, 8);
    // The tolerance is 0.0001 on both sides of zero with the limit included, so 0.00011 is the
    // first value tried here that counts as stock.
    EXPECT_TRUE(TMDAlmacen::ElLoteEstaACero(0.0001));
    EXPECT_TRUE(TMDAlmacen::ElLoteEstaACero(-0.0001));
    EXPECT_FALSE(TMDAlmacen::ElLoteEstaACero(0.00011));
}

TEST_F(Existencias, StockCombinadoSumaDesdeElInventario)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI', ControlVersion = 'SI'"));
    // Rows are numbered by the count of movements plus one, so the order of the calls fixes their
    // numbers. Day and hour are padded to two digits to fit the date text, and every row falls in
    // March 2026.
    const auto mov = [&](int dia, int hora, const char *tipo, double cantidad, const char *almacen, const char *version) {
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoAlmacen, "
                                "Version, Cantidad) VALUES (%1, 'A', '03/%2/2026', '12/30/1899 %3:00:00', '%4', '%5', '%6', %7)")
                     .arg(FilasMovimientos() + 1)
                     .arg(dia, 2, 10, QLatin1Char('0'))
                     .arg(hora, 2, 10, QLatin1Char('0'))
                     .arg(QLatin1String(tipo), QLatin1String(almacen), QLatin1String(version))
                     .arg(cantidad));
    };
    mov(1, 8, "EC", 50, "W", "V1");
    mov(2, 8, "I", 6, "W", "V1");  // two counts of one date add up
    mov(2, 9, "I", 4, "W", "V1");
    mov(3, 8, "SV", 3, "W", "V1");
    mov(3, 9, "EC", 9, "X", "V1"); // another warehouse
    mov(3, 10, "EDF", 5, "W", "V1");
    // The counts of day 2 give 6 + 4 = 10 and replace the earlier 50. The exit takes 3, which
    // leaves 7; the 9 of warehouse X and the 5 of type EDF do not enter the sum.
    EXPECT_DOUBLE_EQ(Modulo().StockArticulo(QStringLiteral("A"), QStringLiteral("W"), QStringLiteral("V1"), QString(), QString()), 7);
    mov(4, 8, "I", 2, "W", "V1"); // a count after the exit restarts
    EXPECT_DOUBLE_EQ(Modulo().StockArticulo(QStringLiteral("A"), QStringLiteral("W"), QStringLiteral("V1"), QString(), QString()), 2);
    // The same query bounded to day 3 includes that day's exit but not the count of day 4, so it
    // gives the earlier 7 again.
    EXPECT_DOUBLE_EQ(
        Modulo().StockArticuloFecha(QStringLiteral("A"), QStringLiteral("W"), QStringLiteral("V1"), QString(), QString(), Dia(3)), 7);
    // Dimensions whose switch is "NO" are dropped: a warehouse alone asks the server.
    Parametros(QStringLiteral("ControlVersion = 'NO'"));
    // Number 5 is the fifth row written above, the entry in X. The value 11 differs from its
    // quantity 9, so the result shows whether the stored StockAlmacen or a sum was used.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET StockAlmacen = 11 WHERE Numero = 5"));
    EXPECT_DOUBLE_EQ(Modulo().StockArticulo(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("V1"), QString(), QString()), 11);
}

TEST_F(Existencias, DisponibleConStockEsElStockMenosLaConsignacion)
{
    Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50);
    EXPECT_DOUBLE_EQ(Modulo().Disponible(QStringLiteral("A"), QStringLiteral("Stock")), 10);
    // Nothing is held on consignment, so the subtraction takes 0 and all 10 units stay available.
    EXPECT_DOUBLE_EQ(Modulo().StockConsignacion(QStringLiteral("A"), QStringLiteral("Todas")), 0);
    // An article that does not exist has 0 available.
    EXPECT_DOUBLE_EQ(Modulo().Disponible(QStringLiteral("NOEXISTE"), QStringLiteral("Stock")), 0);
    // By default stock less what manufacturing reserves.
    EXPECT_DOUBLE_EQ(Modulo().Disponible(QStringLiteral("A"), QString()), 10);
}

TEST_F(Existencias, AlertaSinStock)
{
    Parametros(QStringLiteral("AlertaStockArticulo = 'Sin Stock'"));
    Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 5, 1, 5);
    // Emptied here so that the checks below see only dialogs raised by the alert itself.
    dialogos.clear();
    // With 5 in stock an exit of 5 uses it up exactly and raises nothing; the alert needs a
    // quantity above the stock, as the 6 below.
    Modulo().ComprobacionAlertaStockArticulo(QStringLiteral("A"), QString(), QString(), QString(), QString(), 5);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    Modulo().ComprobacionAlertaStockArticulo(QStringLiteral("A"), QString(), QString(), QString(), QString(), 6);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Alerta: Artículo A sin stock")});
    // Silently the alert goes to the process's messages.
    dialogos.clear();
    // From here on the module runs silently, so the same shortage must leave the dialog list empty
    // and appear in MensajeProceso instead.
    Silenciosa();
    Modulo().ComprobacionAlertaStockArticulo(QStringLiteral("A"), QString(), QString(), QString(), QString(), 6);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_TRUE(nucleo->MensajeProceso.contains(QStringLiteral("Alerta: Artículo A sin stock")));
}

TEST_F(Existencias, FechasDeInventarioSoloConControlDeLotes)
{
    // A single count on day 2 at 10:30 serves all the queries below.
    Movimiento(QStringLiteral("A"), Dia(2), Hora(10, 30), QStringLiteral("I"), 4, 1, 4);
    // The count exists and lies before day 9, yet the answer is 0 while batch control is off.
    EXPECT_DOUBLE_EQ(Modulo().FechaUltimoInventario(QStringLiteral("A"), Dia(9)), 0);
    Parametros(QStringLiteral("ControlNumeroLote = 'SI'"));
    EXPECT_DOUBLE_EQ(Modulo().FechaUltimoInventario(QStringLiteral("A"), Dia(9)), Dia(2));
    // The last count is searched backwards from the given date, so day 1 finds none and gives 0.
    // FechaPrimerInventario searches forwards, and from the same day 1 it finds day 2.
    EXPECT_DOUBLE_EQ(Modulo().FechaUltimoInventario(QStringLiteral("A"), Dia(1)), 0);
    // A time of day is a floating-point value that has passed through the database, so it is
    // compared with a small tolerance.
    EXPECT_NEAR(Modulo().HoraInventario(QStringLiteral("A"), Dia(2)), Hora(10, 30), 1e-9);
    EXPECT_DOUBLE_EQ(Modulo().FechaPrimerInventario(QStringLiteral("A"), Dia(1)), Dia(2));
}

} // namespace
