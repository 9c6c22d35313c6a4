// Assembly movements of articles assembled on demand: the assembly just before a sale, the
// dismantling just after a return, the shifted instants across midnight, the confirmation,
// their removal one row at a time, and a refused row that leaves nothing half-written.
#include "AlmamoduPrueba.h"

namespace {

// Checks the rows that assembling or dismantling a kit adds to the stock ledger. Documento writes
// the movement of the kit itself, InsertarMovimientosMontaje derives the kit and component rows
// from its number, and EliminarMovimientosMontaje takes that same number to remove them.
// Automaticos reads back every row except that movement, in number order, so an expected list
// shows both content and sequence. SetUp selects the mode that assembles without asking and
// creates KIT; the tests then change parameters, dates or table constraints to reach the edge
// cases.
class Montaje : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        // The base SetUp may have skipped or failed, and returning from it does not stop this one;
        // the kit needs a working database.
        if (IsSkipped() || HasFatalFailure()) return;
        Parametros(QStringLiteral("MontajeAutomatico = 'AUTO'"));
        Kit(QStringLiteral("KIT"), QStringLiteral("X"), QStringLiteral("W"));
    }

    // A kit of 3 X, 1 waste W and a sub-assembly S (1 per kit) that holds 2 Y.
    void Kit(const QString &kit, const QString &x, const QString &w)
    {
        // S and Y are common to every kit, so a second call must not create them again.
        for (const QString &a : {kit, x, w, QStringLiteral("S"), QStringLiteral("Y")})
            if (Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = ") + Lit(a)).isEmpty())
                Articulo(a);
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET MontajeAutomatico = 'SI' WHERE Codigo = ") + Lit(kit));
        // The three codes go through one arg call, which substitutes them in a single pass, so a
        // percent sign in a code could not be taken for a placeholder. Only X has a component
        // route, R1, which later appears as the version of its movement.
        Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "CodigoRutaComponente, Cantidad, Tipo) VALUES (%1, '', 1, %2, 'R1', 3, 'Pieza'), "
                                "(%1, '', 2, %3, '', 1, 'Desperdicio'), (%1, '', 3, 'S', '', 1, 'Conjunto')")
                     .arg(Lit(kit), Lit(x), Lit(w)));
        // Added once only: a second row under S would count Y twice in each kit.
        if (Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo FROM COMPONEN WHERE CodigoArticulo = 'S'")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                    "CodigoRutaComponente, Cantidad, Tipo) VALUES ('S', '', 1, 'Y', '', 2, 'Pieza')"));
    }

    // Doubles the quotes inside the text, so K'1 becomes 'K''1'. The argument is copied first
    // because replace changes the string in place.
    static QString Lit(const QString &t) { return u'\'' + QString(t).replace(u'\'', QLatin1String("''")) + u'\''; }

    // A movement of document 12, line 3.
    int Documento(const QString &articulo, const QString &tipo, TDateTime fecha, TDateTime hora, double cantidad)
    {
        // Account 5 and the note are recognisable values, used later to check that the derived
        // rows inherit them. EXPECT is used because a function that returns a value cannot contain
        // ASSERT.
        int numero = 0;
        EXPECT_TRUE(Modulo().InsertarMovimiento(articulo, fecha, hora, tipo, 5, QString(), cantidad, 10, 10 * cantidad, 12, 3,
                                                QString(), 0, QString(), QStringLiteral("nota"), QString(), numero, error))
            << error.toStdString();
        return numero;
    }

    // The other rows: type, article, quantity, price, document/line, day and time.
    QStringList Automaticos(int movimiento)
    {
        // Styles 120 and 114 fix the text of day and time whatever the server's language; 114
        // includes the milliseconds, which the shifted instants need.
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT TipoMovimiento, CodigoArticulo, Cantidad, Precio, NumeroDocumento, LineaDocumento, "
                                    "Version, CONVERT(VARCHAR(10), Fecha, 120), CONVERT(VARCHAR(12), Hora, 114) FROM MOVIMTO "
                                    "WHERE Numero <> %1 ORDER BY Numero")
                         .arg(movimiento));
    }
};

TEST_F(Montaje, VentaMontaAntesDeLaVenta)
{
    const int venta = Documento(QStringLiteral("KIT"), QStringLiteral("SV"), Dia(5), Hora(10), 2);
    ASSERT_GT(venta, 0);
    ASSERT_TRUE(Modulo().InsertarMovimientosMontaje(venta));
    // The assembly is 0.0001 of a day, 8.64 seconds, before the sale: 10:00:00 becomes
    // 09:59:51.360. For 2 kits that means 3 x 2 = 6 of X out, 2 of waste W in, and, S being broken
    // down into its parts, 2 x 1 x 2 = 4 of Y out. The kit's own entry comes first.
    EXPECT_EQ(Automaticos(venta), (QStringList{"EOF|KIT|2|0|12|3||2026-03-05|09:59:51:360",
                                               "SOF|X|6|0|12|3|R1|2026-03-05|09:59:51:360",
                                               "EDE|W|2|0|12|3||2026-03-05|09:59:51:360",
                                               "SOF|Y|4|0|12|3||2026-03-05|09:59:51:360"}));
    // The sub-assembly leaves no row of its own. The 5 rows with account and note are the sale and
    // its four derived ones.
    EXPECT_EQ(FilasMovimientos(QStringLiteral("CodigoArticulo = 'S'")), 0);
    EXPECT_EQ(FilasMovimientos(QStringLiteral("CodigoCuenta = 5 AND Observaciones = 'nota'")), 5);
}

TEST_F(Montaje, LosInstantesCruzanLaMedianoche)
{
    const int venta = Documento(QStringLiteral("KIT"), QStringLiteral("SV"), Dia(5), EncodeTime(0, 0, 5, 0), 1);
    ASSERT_TRUE(Modulo().InsertarMovimientosMontaje(venta));
    // Plain subtraction from 00:00:05 would give 23:59:56.360. The expected time is 17.28 seconds
    // before midnight, twice the usual shift, so crossing into the previous day does not simply
    // carry the remainder over.
    EXPECT_EQ(Automaticos(venta).first(), QStringLiteral("EOF|KIT|1|0|12|3||2026-03-04|23:59:42:720"));
}

TEST_F(Montaje, DevolucionDesmontaDespuesAlCosteMedio)
{
    // A purchase of 10 at 4 gives X an average cost of 4. W is never bought, so its cost stays 0.
    ASSERT_GT(Movimiento(QStringLiteral("X"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 4, 40), 0) << error.toStdString();
    const int entrada = FilasMovimientos();
    const int devolucion = Documento(QStringLiteral("KIT"), QStringLiteral("EDV"), Dia(5), EncodeTime(23, 59, 59, 0), 1);
    ASSERT_TRUE(Modulo().InsertarMovimientosMontaje(devolucion));
    // Automaticos leaves out only the return, so the earlier purchase row is cut off here.
    const QStringList filas = Automaticos(devolucion).mid(entrada);
    ASSERT_EQ(filas.size(), 4) << filas.join(u'\n').toStdString();
    EXPECT_TRUE(filas[0].startsWith(QLatin1String("SOF|KIT|1|"))) << filas[0].toStdString();
    // 3 units of X come back at cost 4. The return is at 23:59:59, and the time on the next day is
    // exactly one shift after midnight, 00:00:08.640, not the 00:00:07.640 that plain addition
    // gives.
    EXPECT_EQ(filas[1], QStringLiteral("EOF|X|3|4|12|3|R1|2026-03-06|00:00:08:640"));
    EXPECT_EQ(filas[2], QStringLiteral("EOF|W|1|0|12|3||2026-03-06|00:00:08:640"));
}

TEST_F(Montaje, UnaEntradaDeFabricacionSoloConsumeLosComponentes)
{
    const int entrada = Documento(QStringLiteral("KIT"), QStringLiteral("EOF"), Dia(5), Hora(10), 2);
    ASSERT_TRUE(Modulo().InsertarMovimientosMontaje(entrada));
    // The movement is already the entry of the kit, so no second KIT row is written; the
    // components use the same quantities and instant as for a sale.
    EXPECT_EQ(Automaticos(entrada), (QStringList{"SOF|X|6|0|12|3|R1|2026-03-05|09:59:51:360",
                                                 "EDE|W|2|0|12|3||2026-03-05|09:59:51:360",
                                                 "SOF|Y|4|0|12|3||2026-03-05|09:59:51:360"}));
    // Its removal takes the component rows and leaves the entry itself.
    ASSERT_TRUE(Modulo().EliminarMovimientosMontaje(entrada));
    EXPECT_EQ(FilasMovimientos(), 1);
    EXPECT_EQ(FilasMovimientos(QStringLiteral("Numero = %1").arg(entrada)), 1);
    // An entry without document number and line has nothing to remove.
    int suelta = 0;
    // The two zeros after the amount are document and line, by which derived rows are found again.
    ASSERT_TRUE(Modulo().InsertarMovimiento(QStringLiteral("KIT"), Dia(6), Hora(10), QStringLiteral("EOF"), 5, QString(), 1,
                                            10, 10, 0, 0, QString(), 0, QString(), QString(), QString(), suelta, error))
        << error.toStdString();
    ASSERT_TRUE(Modulo().InsertarMovimientosMontaje(suelta));
    // Counted after the assembly, so that the comparison below shows the removal succeeding
    // without taking a single row.
    const int filas = FilasMovimientos();
    EXPECT_TRUE(Modulo().EliminarMovimientosMontaje(suelta));
    EXPECT_EQ(FilasMovimientos(), filas);
}

TEST_F(Montaje, EliminarLoDesmontadoDeUnaDevolucion)
{
    const int devolucion = Documento(QStringLiteral("KIT"), QStringLiteral("EDV"), Dia(5), Hora(12), 1);
    ASSERT_TRUE(Modulo().InsertarMovimientosMontaje(devolucion));
    // The return, the exit of KIT and the entries of X, W and Y.
    ASSERT_EQ(FilasMovimientos(), 5);
    ASSERT_TRUE(Modulo().EliminarMovimientosMontaje(devolucion));
    EXPECT_EQ(Automaticos(devolucion), QStringList());
    EXPECT_EQ(FilasMovimientos(QStringLiteral("Numero = %1").arg(devolucion)), 1);
}

TEST_F(Montaje, SinMontajeOSinConfirmarNoSeEscribeNada)
{
    const int venta = Documento(QStringLiteral("KIT"), QStringLiteral("SV"), Dia(5), Hora(10), 2);
    // "SI" asks, and the answer is no.
    Parametros(QStringLiteral("MontajeAutomatico = 'SI'"));
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    // Declining is not a failure: the call returns true and writes no row.
    EXPECT_TRUE(Modulo().InsertarMovimientosMontaje(venta));
    EXPECT_EQ(dialogos, QStringList{"C|¿Desea incluir los movimientos de montaje ahora?"});
    // Silently the answer is no.
    Silenciosa();
    EXPECT_TRUE(Modulo().InsertarMovimientosMontaje(venta));
    // Any other value: no assembly at all.
    Parametros(QStringLiteral("MontajeAutomatico = 'NO'"));
    EXPECT_TRUE(Modulo().InsertarMovimientosMontaje(venta));
    // Only the sale is left after the refusal, the silent run and the disabled setting.
    EXPECT_EQ(FilasMovimientos(), 1);
    // A movement that does not exist.
    Parametros(QStringLiteral("MontajeAutomatico = 'AUTO'"));
    // An unknown number is an error, whereas 0 means there is no movement to assemble and
    // succeeds.
    EXPECT_FALSE(Modulo().InsertarMovimientosMontaje(999));
    EXPECT_TRUE(Modulo().InsertarMovimientosMontaje(0));
}

TEST_F(Montaje, EliminarQuitaLasFilasDeUnaEnUna)
{
    const int venta = Documento(QStringLiteral("KIT"), QStringLiteral("SV"), Dia(5), Hora(10), 2);
    ASSERT_TRUE(Modulo().InsertarMovimientosMontaje(venta));
    // A row of another document stays.
    Documento(QStringLiteral("X"), QStringLiteral("SOF"), Dia(5), Hora(11), 1);
    // Documento always writes 12/3, so the row just added, the one with the highest number, is
    // moved to document 13 directly in the table.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET NumeroDocumento = 13 WHERE Numero = (SELECT MAX(Numero) FROM MOVIMTO)"));
    // X now has exits of 6 and 1; regenerating from day 1 sets their running stock before the
    // removal.
    Modulo().RegeneraMovimientos(QStringLiteral("X"), QString(), QString(), QString(), QString(), Dia(1), 0, 0, QString());
    ASSERT_TRUE(Modulo().EliminarMovimientosMontaje(venta));
    EXPECT_EQ(FilasMovimientos(), 2);
    EXPECT_EQ(FilasMovimientos(QStringLiteral("Numero = %1").arg(venta)), 1);
    // X's running stock no longer counts the removed exit.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT StockArticulo FROM MOVIMTO WHERE CodigoArticulo = 'X'")),
              QStringList{"-1"});
    EXPECT_FALSE(Modulo().EliminarMovimientosMontaje(999));
}

// Document numbers repeat across kinds: a January consumption under 12/3 and a March sale's
// assembly under 12/3 share number and line, and removing the sale's assembly leaves the other.
TEST_F(Montaje, EliminarElMontajeDeUnaVentaSoloQuitaElSuyo)
{
    // These rows share document, line and movement types with what the sale's assembly will write,
    // so none of those tells them apart; the instant has to.
    const int enero = Documento(QStringLiteral("X"), QStringLiteral("SOF"), Dia(20, 1), Hora(10), 1.5);
    const int desperdicio = Documento(QStringLiteral("W"), QStringLiteral("EDE"), Dia(20, 1), Hora(10), 0.5);
    const int entrada = Documento(QStringLiteral("KIT"), QStringLiteral("EOF"), Dia(20, 1), Hora(11), 1);
    // The same day as the sale but another instant: another document's rows too.
    const int mismoDia = Documento(QStringLiteral("Y"), QStringLiteral("SOF"), Dia(5), Hora(8), 2.5);
    const int venta = Documento(QStringLiteral("KIT"), QStringLiteral("SV"), Dia(5), Hora(10), 2);
    ASSERT_TRUE(Modulo().InsertarMovimientosMontaje(venta));
    // Five rows written by hand plus the four of the assembly.
    ASSERT_EQ(FilasMovimientos(), 9);
    ASSERT_TRUE(Modulo().EliminarMovimientosMontaje(venta));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Numero FROM MOVIMTO ORDER BY Numero")),
              (QStringList{QString::number(enero), QString::number(desperdicio), QString::number(entrada),
                           QString::number(mismoDia), QString::number(venta)}));
    // The January row keeps its quantity as well as its number; Filas shows decimals with a comma.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Cantidad FROM MOVIMTO WHERE Numero = %1").arg(enero)),
              QStringList{"1,5"});
}

TEST_F(Montaje, UnaFilaRechazadaNoDejaNada)
{
    // The server refuses a second exit of X.
    ASSERT_GT(Movimiento(QStringLiteral("X"), Dia(1), Hora(8), QStringLiteral("SOF"), 1, 0, 0), 0) << error.toStdString();
    // The pair X and SOF is already taken, so the assembly's exit of X breaks this index.
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX MOVIMTO_Prueba ON MOVIMTO (CodigoArticulo, TipoMovimiento)"));
    const int venta = Documento(QStringLiteral("KIT"), QStringLiteral("SV"), Dia(5), Hora(10), 2);
    EXPECT_FALSE(Modulo().InsertarMovimientosMontaje(venta));
    // The kit's entry precedes the exit of X and would be accepted, so it has to be undone too.
    // What is left is the first exit and the sale.
    EXPECT_EQ(FilasMovimientos(), 2);
}

TEST_F(Montaje, CodigosConComillas)
{
    // A second kit with a quote in each code; S and Y are reused from SetUp.
    Kit(QStringLiteral("K'1"), QStringLiteral("X'1"), QStringLiteral("W'1"));
    const int venta = Documento(QStringLiteral("K'1"), QStringLiteral("SV"), Dia(5), Hora(10), 1);
    ASSERT_TRUE(Modulo().InsertarMovimientosMontaje(venta));
    // The sale of K'1 and its assembly: K'1, X'1, W'1 and Y.
    EXPECT_EQ(FilasMovimientos(QStringLiteral("CodigoArticulo IN ('K''1', 'X''1', 'W''1', 'Y')")), 5);
    ASSERT_TRUE(Modulo().EliminarMovimientosMontaje(venta));
    EXPECT_EQ(FilasMovimientos(), 1);
}

} // namespace
