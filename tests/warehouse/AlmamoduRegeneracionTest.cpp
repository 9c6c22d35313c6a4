// Regeneration of the ledger's running figures: how each movement type moves the stock and
// the average cost, how inventory rows restate the stock, the rounding of what is written, and
// the list form.
#include "AlmamoduPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "warehouse/AlmamoduTramosMovimientos.h"

#include <algorithm>
#include <tuple>

namespace {

class Regeneracion : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("A"));
    }

    void EsperarCifras(int numero, double stock, double media)
    {
        SCOPED_TRACE(QStringLiteral("movimiento %1").arg(numero).toStdString());
        EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("StockArticulo")), stock);
        EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("PrecioMedio")), media);
    }
};

TEST_F(Regeneracion, EntradasYSalidasMuevenStockYPrecioMedio)
{
    const int primera = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50);
    ASSERT_GT(primera, 0) << error.toStdString();
    EsperarCifras(primera, 10, 5);
    const int segunda = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("EC"), 10, 6, 60);
    EsperarCifras(segunda, 20, 5.5);
    // An exit is valued at the average cost, whatever price it was given.
    const int venta = Movimiento(QStringLiteral("A"), Dia(3), Hora(8), QStringLiteral("SV"), 4, 99, 396);
    EsperarCifras(venta, 16, 5.5);
    EXPECT_DOUBLE_EQ(Cifra(venta, QStringLiteral("Precio")), 5.5);
    EXPECT_DOUBLE_EQ(Cifra(venta, QStringLiteral("Importe")), 22);
    // A defective-pieces entry changes neither stock nor average.
    const int defectuosas = Movimiento(QStringLiteral("A"), Dia(4), Hora(8), QStringLiteral("EDF"), 3, 1, 3);
    EsperarCifras(defectuosas, 16, 5.5);
    // A movement inserted earlier in the ledger regenerates the later ones.
    const int anterior = Movimiento(QStringLiteral("A"), Dia(1), Hora(9), QStringLiteral("SI"), 2, 0, 0);
    EsperarCifras(anterior, 8, 5);
    EsperarCifras(segunda, 18, 5.555556); // (8 × 5 + 60) / 18
    EsperarCifras(venta, 14, 5.555556);
    EXPECT_DOUBLE_EQ(Cifra(venta, QStringLiteral("Importe")), 22.22);
}

TEST_F(Regeneracion, EntradaTrasStockNegativo)
{
    struct Caso
    {
        const char *articulo;
        double salida, stock, media;
    };
    // An entry of 5 at 7 after an exit that left -2 (average 3) or -5.
    const Caso casos[] = {{"N2", 3, 3, 7}, {"N5", 6, 0, 3}};
    for (const Caso &c : casos) {
        const QString a = QString::fromLatin1(c.articulo);
        Articulo(a);
        Movimiento(a, Dia(1), Hora(8), QStringLiteral("EC"), 1, 3, 3);
        Movimiento(a, Dia(2), Hora(8), QStringLiteral("SV"), c.salida, 0, 0);
        const int entrada = Movimiento(a, Dia(3), Hora(8), QStringLiteral("EC"), 5, 7, 35);
        SCOPED_TRACE(c.articulo);
        EsperarCifras(entrada, c.stock, c.media);
    }
}

TEST_F(Regeneracion, InventarioSinControlesRestableceElStock)
{
    Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50);
    const int inventario = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("I"), 8, 4.25, 34);
    EsperarCifras(inventario, 8, 4.25);
    const int despues = Movimiento(QStringLiteral("A"), Dia(3), Hora(8), QStringLiteral("SV"), 1, 0, 0);
    EsperarCifras(despues, 7, 4.25);
}

TEST_F(Regeneracion, InventarioPorAlmacenesSumaLoDeCadaAlmacen)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 5, 1, 5, QStringLiteral("A"));
    Movimiento(QStringLiteral("A"), Dia(1), Hora(9), QStringLiteral("EC"), 3, 1, 3, QStringLiteral("B"));
    const int a = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("I"), 6, 1, 6, QStringLiteral("A"));
    const int b = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("I"), 4, 1, 4, QStringLiteral("B"));
    ASSERT_GT(b, a);
    EXPECT_DOUBLE_EQ(Cifra(a, QStringLiteral("StockArticulo")), 9);
    EXPECT_DOUBLE_EQ(Cifra(b, QStringLiteral("StockArticulo")), 10);
    EXPECT_DOUBLE_EQ(Cifra(a, QStringLiteral("StockAlmacen")), 6);
    EXPECT_DOUBLE_EQ(Cifra(b, QStringLiteral("StockAlmacen")), 4);
    EXPECT_DOUBLE_EQ(Modulo().StockAlmacen(QStringLiteral("A"), QStringLiteral("A")), 6);
    EXPECT_DOUBLE_EQ(Modulo().StockAlmacen(QStringLiteral("A"), QStringLiteral("B")), 4);
    EXPECT_DOUBLE_EQ(Modulo().StockArticulo(QStringLiteral("A")), 10);
    // The warehouses' rows are created as the movements name them.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo, Nombre FROM NALMACEN ORDER BY Codigo")), QStringList{});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoAlmacen FROM ALMACEN ORDER BY CodigoAlmacen")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(Regeneracion, LasCifrasDeAlmacenSoloDelAlmacenDado)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    const int a = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 5, 1, 5, QStringLiteral("A"));
    const int b = Movimiento(QStringLiteral("A"), Dia(1), Hora(9), QStringLiteral("EC"), 3, 1, 3, QStringLiteral("B"));
    const int salida = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("SV"), 1, 0, 0, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(Cifra(salida, QStringLiteral("StockAlmacen")), 4);
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET StockAlmacen = 99, StockArticulo = 99"));
    ASSERT_TRUE(Modulo().RegeneraMovimientos(QStringLiteral("A"), QStringLiteral("A"), QString(), QString(), QString(), Dia(1), 0,
                                             0, QString()));
    EXPECT_DOUBLE_EQ(Cifra(a, QStringLiteral("StockAlmacen")), 5);
    EXPECT_DOUBLE_EQ(Cifra(b, QStringLiteral("StockAlmacen")), 99);
    EXPECT_DOUBLE_EQ(Cifra(salida, QStringLiteral("StockAlmacen")), 4);
    // The article's figures are recomputed on every row.
    EXPECT_DOUBLE_EQ(Cifra(b, QStringLiteral("StockArticulo")), 8);
    EXPECT_DOUBLE_EQ(Cifra(salida, QStringLiteral("StockArticulo")), 7);
}

TEST_F(Regeneracion, SeEscribeConSeisDecimalesYElImporteConLosDeLaMoneda)
{
    const int entrada = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 3, 0.3333333333, 1);
    EXPECT_DOUBLE_EQ(Cifra(entrada, QStringLiteral("PrecioMedio")), 0.333333);
    EXPECT_DOUBLE_EQ(Cifra(entrada, QStringLiteral("Precio")), 0.333333);
    const int salida = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("SV"), 1, 0, 0);
    EXPECT_DOUBLE_EQ(Cifra(salida, QStringLiteral("Importe")), 0.33);
    EXPECT_DOUBLE_EQ(Cifra(salida, QStringLiteral("StockArticulo")), 2);
}

// A row already holding its figures is left; one with an empty figure or a figure off in a
// far decimal is written again.
TEST_F(Regeneracion, SoloSeReescribenLasFilasCuyasCifrasCambian)
{
    const int uno = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 2.5, 10.25, 25.63);
    const int dos = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("EC"), 1.5, 12.5, 18.75);
    const int tres = Movimiento(QStringLiteral("A"), Dia(3), Hora(8), QStringLiteral("SV"), 0.5, 0, 0);
    const double media = Cifra(dos, QStringLiteral("PrecioMedio"));
    EXPECT_DOUBLE_EQ(media, 11.095); // (25,63 + 18,75) / 4
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET StockLote = NULL WHERE Numero = %1").arg(dos));
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET PrecioMedio = 11.0950001 WHERE Numero = %1").arg(tres));
    ASSERT_TRUE(Modulo().RegeneraMovimientos(QStringLiteral("A"), QString(), QString(), QString(), QString(), Dia(1), 0, 0,
                                             QString()));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE StockLote IS NULL")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(Cifra(tres, QStringLiteral("PrecioMedio")), media);
    EsperarCifras(uno, 2.5, 10.252);
    EsperarCifras(tres, 3.5, 11.095);
}

TEST_F(Regeneracion, ListaDeArticulosDesdeSuFechaMasTemprana)
{
    const int uno = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50, QString(), QString(),
                               QStringLiteral("SinRegeneracion"));
    const int dos = Movimiento(QStringLiteral("A"), Dia(5), Hora(8), QStringLiteral("SV"), 4, 0, 0, QString(), QString(),
                               QStringLiteral("SinRegeneracion"));
    EXPECT_DOUBLE_EQ(Cifra(uno, QStringLiteral("StockArticulo")), 0);
    EXPECT_EQ(Modulo().RegeneraMovimientos(QStringLiteral("A|10/03/2026\r\nA|01/03/2026\r\n"), QString()), QString());
    EsperarCifras(uno, 10, 5);
    EsperarCifras(dos, 6, 5);
    // Empty article: nothing to do.
    EXPECT_TRUE(Modulo().RegeneraMovimientos(QString(), QString(), QString(), QString(), QString(), Dia(1), 0, 0, QString()));
}

TEST_F(Regeneracion, DesdeUltimoInventarioSinInventarioRegeneraTodo)
{
    const int uno = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50, QString(), QString(),
                               QStringLiteral("SinRegeneracion"));
    const int dos = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("EC"), 10, 6, 60, QString(), QString(),
                               QStringLiteral("SinRegeneracion"));
    EXPECT_TRUE(Modulo().RegeneraMovimientos(QStringLiteral("A"), QString(), QString(), QString(), QString(), Dia(9), 0, 0,
                                             QStringLiteral("DesdeUltimoInventario")));
    EsperarCifras(uno, 10, 5);
    EsperarCifras(dos, 20, 5.5);
}

// The regeneration's units of work, on the embedded engine and on a PostgreSQL site.
class RegeneracionEnCadaMotor : public EnCadaMotor<ModuloAlmacen>
{
};

// Outside a unit of work the rows are committed in groups: a row whose write fails ends the
// regeneration with false, the rows before it stay written and committed, and the failure's
// message shows with the database free.
TEST_P(RegeneracionEnCadaMotor, UnaEscrituraFallidaDejaEscritasLasFilasAnteriores)
{
    Articulo(QStringLiteral("A"));
    const int uno = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 2.5, 10.25, 25.63);
    const int dos = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("EC"), 1.5, 12.5, 18.75);
    const int tres = Movimiento(QStringLiteral("A"), Dia(3), Hora(8), QStringLiteral("SV"), 0.5, 0, 0);
    Articulo(QStringLiteral("Z"));
    const int otro = Movimiento(QStringLiteral("Z"), Dia(1), Hora(8), QStringLiteral("EC"), 4, 1.5, 6);
    // Every stock different, and the second row's new stock (4) already another row's.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET StockArticulo = -Numero WHERE CodigoArticulo = 'A'"));
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX MOVIMTO_StockUnico ON MOVIMTO (StockArticulo)"));
    QList<bool> enTransaccion;
    nucleo->PresentarMensajeSimple = [&](const QString &) { enTransaccion << nucleo->Database->InTransaction(); };
    EXPECT_FALSE(Modulo().RegeneraMovimientos(QStringLiteral("A"), QString(), QString(), QString(), QString(), Dia(1), 0, 0,
                                              QString()));
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_EQ(enTransaccion, QList<bool>{false});
    EXPECT_FALSE(dialogos.isEmpty());
    EXPECT_DOUBLE_EQ(Cifra(uno, QStringLiteral("StockArticulo")), 2.5);
    EXPECT_DOUBLE_EQ(Cifra(uno, QStringLiteral("PrecioMedio")), 10.252);
    EXPECT_DOUBLE_EQ(Cifra(dos, QStringLiteral("StockArticulo")), -dos);
    EXPECT_DOUBLE_EQ(Cifra(tres, QStringLiteral("StockArticulo")), -tres);
    EXPECT_DOUBLE_EQ(Cifra(otro, QStringLiteral("StockArticulo")), 4);
}

// A movement's row holds what it was given: empty texts empty (never null), a quote inside a
// text as typed, the numbers with their decimals (the amount at the base currency's), the
// document and line, and the expiry date only when there is one.
TEST_P(RegeneracionEnCadaMotor, ElMovimientoGuardaLoQueSeLeDa)
{
    Articulo(QStringLiteral("A"));
    Articulo(QStringLiteral("O'B"));
    const int vacio = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 12.5, 3.35, 41.875);
    ASSERT_GT(vacio, 0) << error.toStdString();
    int lleno = 0;
    ASSERT_TRUE(Modulo().InsertarMovimiento(QStringLiteral("O'B"), Dia(2), Hora(9, 30), QStringLiteral("EC"), 7,
                                            QStringLiteral("A'1"), 2.5, 10.25, 25.63, 12, 3, QStringLiteral("L'1"), Dia(20),
                                            QStringLiteral("V1"), QStringLiteral("Caja d'O"), QStringLiteral("U-1"), QString(),
                                            lleno, error))
        << error.toStdString();
    EXPECT_EQ(FilasMovimientos(QStringLiteral("Numero = %1 AND CodigoAlmacen = '' AND NumeroLote = '' AND Version = '' "
                                              "AND Ubicacion = '' AND Observaciones = '' AND FechaCaducidad IS NULL")
                                   .arg(vacio)),
              1);
    EXPECT_DOUBLE_EQ(Cifra(vacio, QStringLiteral("Cantidad")), 12.5);
    EXPECT_DOUBLE_EQ(Cifra(vacio, QStringLiteral("Precio")), 3.35);
    EXPECT_DOUBLE_EQ(Cifra(vacio, QStringLiteral("Importe")), 41.88); // at the base currency's decimals
    EXPECT_EQ(FilasMovimientos(QStringLiteral("Numero = %1 AND CodigoArticulo = 'O''B' AND CodigoAlmacen = 'A''1' "
                                              "AND NumeroLote = 'L''1' AND Version = 'V1' AND Ubicacion = 'U-1' "
                                              "AND Observaciones = 'Caja d''O' AND CodigoCuenta = 7 AND NumeroDocumento = 12 "
                                              "AND LineaDocumento = 3 AND FechaCaducidad = '20260320' AND Fecha = '20260302'")
                                   .arg(lleno)),
              1);
    EXPECT_DOUBLE_EQ(Cifra(lleno, QStringLiteral("Cantidad")), 2.5);
    EXPECT_DOUBLE_EQ(Cifra(lleno, QStringLiteral("Importe")), 25.63);
    EXPECT_DOUBLE_EQ(Cifra(lleno, QStringLiteral("StockArticulo")), 2.5);
}

// Inside a unit of work of the caller the rows are its own: undone with it.
TEST_P(RegeneracionEnCadaMotor, DentroDeUnaTransaccionLasFilasSonDeElla)
{
    Articulo(QStringLiteral("A"));
    const int uno = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 2.5, 10.25, 25.63);
    const int dos = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("SV"), 0.5, 0, 0);
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET StockArticulo = 99.5"));
    nucleo->Database->BeginTrans();
    ASSERT_TRUE(Modulo().RegeneraMovimientos(QStringLiteral("A"), QString(), QString(), QString(), QString(), Dia(1), 0, 0,
                                             QString()));
    ASSERT_TRUE(nucleo->Database->InTransaction());
    EXPECT_DOUBLE_EQ(Cifra(dos, QStringLiteral("StockArticulo")), 2);
    nucleo->Database->RollbackTrans();
    EXPECT_DOUBLE_EQ(Cifra(uno, QStringLiteral("StockArticulo")), 99.5);
    EXPECT_DOUBLE_EQ(Cifra(dos, QStringLiteral("StockArticulo")), 99.5);
}

// A movement written at the end of its article's ledger takes its figures from the rows before
// it as they stand (the article's from the last row, the warehouse's from the last row of its
// warehouse, a row of the same instant among them) and rewrites none of them; one written
// before later rows regenerates those from where it stands.
TEST_P(RegeneracionEnCadaMotor, AlFinalDelLibroSoloSeCalculaElMovimientoEscrito)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    Articulo(QStringLiteral("A"));
    const int uno = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 5, 1, 5, QStringLiteral("A"));
    const int dos = Movimiento(QStringLiteral("A"), Dia(1), Hora(9), QStringLiteral("EC"), 3, 1, 3, QStringLiteral("B"));
    ASSERT_GT(dos, uno) << error.toStdString();
    // The second row's stock as another process left it.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET StockArticulo = 20.5 WHERE Numero = %1").arg(dos));
    const int tres = Movimiento(QStringLiteral("A"), Dia(1), Hora(9), QStringLiteral("EC"), 2, 4, 8, QStringLiteral("A"));
    ASSERT_GT(tres, dos) << error.toStdString();
    EXPECT_DOUBLE_EQ(Cifra(dos, QStringLiteral("StockArticulo")), 20.5);
    EXPECT_DOUBLE_EQ(Cifra(tres, QStringLiteral("StockArticulo")), 22.5);
    EXPECT_DOUBLE_EQ(Cifra(tres, QStringLiteral("StockAlmacen")), 7);
    EXPECT_DOUBLE_EQ(Cifra(tres, QStringLiteral("PrecioMedio")), 1.266667); // (20,5 × 1 + 8) / 22,5
    // An exit before the last two rows: they follow from it again.
    const int salida = Movimiento(QStringLiteral("A"), Dia(1), Hora(8, 30), QStringLiteral("SV"), 1, 0, 0, QStringLiteral("A"));
    ASSERT_GT(salida, tres) << error.toStdString();
    EXPECT_DOUBLE_EQ(Cifra(salida, QStringLiteral("StockArticulo")), 4);
    EXPECT_DOUBLE_EQ(Cifra(salida, QStringLiteral("StockAlmacen")), 4);
    EXPECT_DOUBLE_EQ(Cifra(dos, QStringLiteral("StockArticulo")), 7);
    EXPECT_DOUBLE_EQ(Cifra(tres, QStringLiteral("StockArticulo")), 9);
    EXPECT_DOUBLE_EQ(Cifra(tres, QStringLiteral("StockAlmacen")), 6);
    EXPECT_DOUBLE_EQ(Cifra(tres, QStringLiteral("PrecioMedio")), 1.666667); // (7 × 1 + 8) / 9
}

// A row follows the new movement when its day is later, whatever its hour, or when it is of
// the same day at a later hour; a row of an earlier day at a later hour does not.
TEST_P(RegeneracionEnCadaMotor, UnaFilaSigueAlMovimientoPorSuDiaYLuegoPorSuHora)
{
    struct Caso
    {
        int dia, hora;
        bool antes; // the new movement goes before the existing row
    };
    const Caso casos[] = {{1, 13, true}, {3, 11, false}, {2, 11, true}, {2, 13, false}, {2, 12, false}};
    int n = 0;
    for (const Caso &c : casos) {
        const QString articulo = QStringLiteral("A%1").arg(++n);
        SCOPED_TRACE(articulo.toStdString());
        Articulo(articulo);
        // The existing row at 12:00 of day 2, its stock as another process left it.
        const int fila = Movimiento(articulo, Dia(2), Hora(12), QStringLiteral("EC"), 5, 1, 5);
        ASSERT_GT(fila, 0) << error.toStdString();
        Ejecutar(QStringLiteral("UPDATE MOVIMTO SET StockArticulo = 20.5 WHERE Numero = %1").arg(fila));
        const int nuevo = Movimiento(articulo, Dia(c.dia), Hora(c.hora), QStringLiteral("EC"), 2.5, 1, 2.5);
        ASSERT_GT(nuevo, fila) << error.toStdString();
        if (c.antes) {
            EXPECT_DOUBLE_EQ(Cifra(nuevo, QStringLiteral("StockArticulo")), 2.5);
            EXPECT_DOUBLE_EQ(Cifra(fila, QStringLiteral("StockArticulo")), 7.5);
        } else {
            EXPECT_DOUBLE_EQ(Cifra(nuevo, QStringLiteral("StockArticulo")), 23);
            EXPECT_DOUBLE_EQ(Cifra(fila, QStringLiteral("StockArticulo")), 20.5);
        }
    }
}

// At the end of the ledger the keys' figures come from the last row of each key, whichever
// rows of other keys came between; a key whose switch is off keeps no figure of its own.
TEST_P(RegeneracionEnCadaMotor, AlFinalDelLibroCadaClaveSigueASuUltimaFila)
{
    Parametros(QStringLiteral("ControlNumeroLote = 'SI'"));
    Articulo(QStringLiteral("A"));
    struct Paso
    {
        int dia;
        const char *tipo, *lote;
        double cantidad, importe;
        double stock, stockLote, media;
    };
    const Paso pasos[] = {{1, "EC", "L1", 4, 8.5, 4, 4, 2.125},
                          {2, "EC", "L2", 2.5, 12.5, 6.5, 2.5, 3.230769},
                          {3, "SV", "L1", 1.5, 0, 5, 2.5, 3.230769},
                          {4, "EC", "L2", 1, 3.35, 6, 3.5, 3.250641}};
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.dia);
        const int n = Movimiento(QStringLiteral("A"), Dia(p.dia), Hora(8), QString::fromLatin1(p.tipo), p.cantidad,
                                 p.cantidad == 0 ? 0 : p.importe / p.cantidad, p.importe, QStringLiteral("W"),
                                 QString::fromLatin1(p.lote));
        ASSERT_GT(n, 0) << error.toStdString();
        EXPECT_DOUBLE_EQ(Cifra(n, QStringLiteral("StockArticulo")), p.stock);
        EXPECT_DOUBLE_EQ(Cifra(n, QStringLiteral("StockLote")), p.stockLote);
        EXPECT_DOUBLE_EQ(Cifra(n, QStringLiteral("StockAlmacen")), 0);
        EXPECT_DOUBLE_EQ(Cifra(n, QStringLiteral("PrecioMedio")), p.media);
    }
}

// A movement takes the number after the ledger's highest, whichever article's row holds it:
// written with its figures at the end of its article's ledger, before a later row of its
// article, as an inventory or for an article without stock, and inside the kernel's unit of
// work (the number read under the numbering lock) as outside one.
TEST_P(RegeneracionEnCadaMotor, ElNumeroSigueAlMasAltoDelLibro)
{
    Articulo(QStringLiteral("A"));
    Articulo(QStringLiteral("Z"));
    Articulo(QStringLiteral("S"), QStringLiteral("Sin Stock"));
    ASSERT_GT(Movimiento(QStringLiteral("A"), Dia(10), Hora(8), QStringLiteral("EC"), 12.5, 3.35, 41.88), 0) << error.toStdString();
    struct Caso
    {
        const char *articulo;
        int dia;
        const char *tipo;
        bool enUnidad;
        double stock; // the article's stock the row is written with
    };
    const Caso casos[] = {{"A", 11, "EC", false, 15},  {"A", 2, "SV", false, -2.5}, {"A", 12, "I", false, 4},
                          {"S", 1, "EC", false, 0},    {"A", 13, "EC", true, 6.5},  {"A", 3, "SV", true, -5}};
    int alto = 700;
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 día %2 %3%4").arg(QLatin1String(c.articulo)).arg(c.dia).arg(QLatin1String(c.tipo),
                                                                                                   c.enUnidad ? " en unidad" : "")
                         .toStdString());
        // Another article's row, as another workstation left it, holds the ledger's highest number.
        const int otro = Movimiento(QStringLiteral("Z"), Dia(1), Hora(7), QStringLiteral("EC"), 1, 1.5, 1.5);
        ASSERT_GT(otro, 0) << error.toStdString();
        Ejecutar(QStringLiteral("UPDATE MOVIMTO SET Numero = %1 WHERE Numero = %2").arg(alto).arg(otro));
        if (c.enUnidad) ASSERT_TRUE(nucleo->IniciarTransaccion());
        const double cantidad = QLatin1String(c.tipo) == QLatin1String("I") ? 4 : 2.5;
        const int n = Movimiento(QString::fromLatin1(c.articulo), Dia(c.dia), Hora(9), QString::fromLatin1(c.tipo), cantidad, 3.35,
                                 cantidad * 3.35);
        if (c.enUnidad) ASSERT_TRUE(nucleo->FinalizarTransaccion());
        EXPECT_EQ(n, alto + 1) << error.toStdString();
        EXPECT_DOUBLE_EQ(Cifra(n, QStringLiteral("StockArticulo")), c.stock);
        alto += 100;
    }
}

// The article's behaviour decides the movement's row as its text reads: "Sin Movimientos" writes
// none, "Sin Stock" a row without figures, any other (none, empty, another spelling, a missing
// article) a row with its figures; the text counts up to its first line break or "|". The
// same within a unit of work, where the ledger's number is read under its lock.
TEST_P(RegeneracionEnCadaMotor, ElComportamientoDelArticuloDecideLaFilaDelMovimiento)
{
    const struct
    {
        const char *articulo, *comportamiento; // null: NULL; an article of null code is not written
        bool escrita;
        double stock;
    } casos[] = {
        {"NORMAL", "'Normal'", true, 2.5},
        {"SINSTOCK", "'Sin Stock'", true, 0},
        {"NADA", "'Sin Movimientos'", false, 0},
        {"NULO", nullptr, true, 2.5},
        {"VACIO", "''", true, 2.5},
        {"MINUSCULAS", "'sin movimientos'", true, 2.5},
        {"BARRA", "'Sin Stock|Otro'", true, 0},
        {"LINEAS", "'Sin Movimientos' + CHAR(13) + CHAR(10) + 'x'", false, 0},
        {"NOEXISTE", "", true, 2.5},
    };
    for (const auto &c : casos) {
        if (QLatin1String(c.articulo) == QLatin1String("NOEXISTE")) continue;
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('%1', 'Pieza', %2)")
                     .arg(QLatin1String(c.articulo), c.comportamiento ? QString::fromUtf8(c.comportamiento) : QStringLiteral("NULL")));
    }
    int filas = 0;
    for (const bool enUnidad : {false, true})
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.articulo) + (enUnidad ? " en unidad" : ""));
            if (enUnidad) ASSERT_TRUE(nucleo->IniciarTransaccion());
            const int n = Movimiento(QString::fromLatin1(c.articulo), Dia(enUnidad ? 2 : 1), Hora(9), QStringLiteral("EC"), 2.5,
                                     10.25, 25.63);
            if (enUnidad) ASSERT_TRUE(nucleo->FinalizarTransaccion());
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            if (!c.escrita) {
                EXPECT_EQ(n, 0);
                continue;
            }
            ++filas;
            EXPECT_EQ(n, filas);
            EXPECT_DOUBLE_EQ(Cifra(n, QStringLiteral("StockArticulo")), enUnidad ? 2 * c.stock : c.stock);
        }
    EXPECT_EQ(FilasMovimientos(), filas);
}

// Within a unit of work, an article that writes no movement leaves the numbering free: another
// workstation takes its lock at once, while a movement written holds it until the unit ends.
// On the embedded engine the unit holds the whole company file, so the numbering has no lock
// of its own to look at there; the answers are the same on both.
TEST_P(RegeneracionEnCadaMotor, UnArticuloSinMovimientosDejaLibreLaNumeracion)
{
    Articulo(QStringLiteral("NADA"), QStringLiteral("Sin Movimientos"));
    Articulo(QStringLiteral("A"));
    const bool conBloqueo = GetParam() == Engine::Postgres;
    const auto numeracionLibre = [this] {
        try {
            OtroPuesto(QStringLiteral("SET LOCK_TIMEOUT 0 BEGIN TRAN SELECT MAX(Numero) FROM MOVIMTO WITH (UPDLOCK, HOLDLOCK) "
                                      "ROLLBACK"));
            return true;
        } catch (const std::exception &) {
            return false;
        }
    };
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_EQ(Movimiento(QStringLiteral("NADA"), Dia(1), Hora(9), QStringLiteral("EC"), 2.5, 10.25, 25.63), 0);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    if (conBloqueo) {
        EXPECT_TRUE(numeracionLibre());
    }
    const int n = Movimiento(QStringLiteral("A"), Dia(1), Hora(9), QStringLiteral("EC"), 2.5, 10.25, 25.63);
    if (conBloqueo) {
        EXPECT_FALSE(numeracionLibre());
    }
    ASSERT_TRUE(nucleo->FinalizarTransaccion());
    EXPECT_EQ(n, 1) << error.toStdString();
    EXPECT_DOUBLE_EQ(Cifra(n, QStringLiteral("StockArticulo")), 2.5);
    EXPECT_EQ(FilasMovimientos(), 1);
    EXPECT_TRUE(numeracionLibre());
}

// The ledger is read a block at a time, each block after the last row of the one before in
// (Fecha, Hora, Numero) order: rows sharing a day or an hour across a block's end, and rows
// without an hour (they sort first), are met once each and in order, whatever the block's size.
TEST_P(RegeneracionEnCadaMotor, ElLibroSeLeePorTramosEnSuOrden)
{
    struct Fila
    {
        int numero, dia;
        const char *hora;
        const char *articulo;
    };
    const Fila filas[] = {{5, 1, nullptr, "A"}, {7, 1, nullptr, "A"}, {3, 1, "08:00:00", "A"}, {4, 1, "08:00:00", "A"},
                          {1, 1, "09:00:00", "A"}, {2, 2, "07:00:00", "A"}, {9, 2, "07:00:00", "A"}, {6, 2, "07:00:00", "B"},
                          {8, 0, "10:00:00", "A"}, {10, 3, nullptr, "A"}};
    for (const Fila &f : filas)
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad) "
                                "VALUES (%1, '%2', '202603%3', %4, 'EC', 1)")
                     .arg(f.numero)
                     .arg(QLatin1String(f.articulo))
                     .arg(f.dia + 1, 2, 10, QLatin1Char('0'))
                     .arg(f.hora ? QStringLiteral("'18991230 %1'").arg(QLatin1String(f.hora)) : QStringLiteral("NULL")));
    const QList<int> esperados{5, 7, 3, 4, 1, 2, 9, 10};
    for (int tamano : {1, 2, 3, 7, 8, 100}) {
        SCOPED_TRACE(tamano);
        almacen::TramosMovimientos tramos(&Modulo(), QStringLiteral("Numero, Fecha, Hora"), QStringLiteral("A"), Dia(2),
                                          tamano);
        ASSERT_TRUE(tramos.Abrir());
        QList<int> leidos;
        for (; !tramos.Eof() && leidos.size() < 20; tramos.Next()) leidos << tramos.Leer().Numero;
        EXPECT_FALSE(tramos.Fallida());
        EXPECT_EQ(leidos, esperados);
    }
}

// A ledger longer than one block is regenerated whole: each row's stock follows from all the
// rows before it in the ledger's order, across the blocks' ends (days of 700 rows, every two
// rows sharing an hour, the hours running against the numbers).
TEST_P(RegeneracionEnCadaMotor, UnLibroDeVariosTramosSeRegeneraEntero)
{
    constexpr int kFilas = 2500, kPorDia = 700;
    Articulo(QStringLiteral("L"));
    Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                            "INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Precio, "
                            "Importe, StockArticulo, PrecioMedio, StockAlmacen, StockLote, StockVersion, StockUbicacion) "
                            "SELECT 1000 + i, 'L', DATEADD(day, i / %2, '20260301'), "
                            "DATEADD(minute, (%2 - 1 - i % %2) / 2, '18991230 08:00:00'), "
                            "CASE WHEN i % 3 = 1 THEN 'SV' ELSE 'EC' END, CASE WHEN i % 3 = 1 THEN 1 ELSE 2.5 END, "
                            "12.5, CASE WHEN i % 3 = 1 THEN 12.5 ELSE 31.25 END, 0, 0, 0, 0, 0, 0 FROM N "
                            "OPTION (MAXRECURSION 0)")
                 .arg(kFilas - 1)
                 .arg(kPorDia));
    ASSERT_EQ(FilasMovimientos(QStringLiteral("CodigoArticulo = 'L'")), kFilas);
    ASSERT_TRUE(Modulo().RegeneraMovimientos(QStringLiteral("L"), QString(), QString(), QString(), QString(), Dia(1), 0, 0,
                                             QString()));
    // The ledger's order: by day, then by hour (the later number first), then by number.
    QList<int> orden;
    for (int i = 0; i < kFilas; ++i) orden << i;
    std::stable_sort(orden.begin(), orden.end(), [](int a, int b) {
        const auto clave = [](int i) { return std::make_tuple(i / kPorDia, (kPorDia - 1 - i % kPorDia) / 2, i); };
        return clave(a) < clave(b);
    });
    QHash<int, double> esperado;
    double stock = 0;
    for (int i : orden) {
        stock += i % 3 == 1 ? -1 : 2.5;
        esperado.insert(1000 + i, stock);
    }
    int distintas = 0;
    for (const QString &fila :
         Filas(nucleo->Database, QStringLiteral("SELECT Numero, StockArticulo, PrecioMedio FROM MOVIMTO WHERE CodigoArticulo = 'L'"))) {
        const QStringList c = fila.split(u'|');
        ASSERT_EQ(c.size(), 3) << fila.toStdString();
        const int numero = c[0].toInt();
        if (ConvertirTextoEnReal(c[1], QString()) != esperado.value(numero) || ConvertirTextoEnReal(c[2], QString()) != 12.5) {
            if (++distintas <= 5) ADD_FAILURE() << fila.toStdString() << " expected stock " << esperado.value(numero);
        }
    }
    EXPECT_EQ(distintas, 0);
    EXPECT_DOUBLE_EQ(stock, 1667 * 2.5 - 833);
}

KRM_ON_EVERY_ENGINE(RegeneracionEnCadaMotor);

} // namespace
