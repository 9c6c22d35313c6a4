// Writes of the stock ledger: what is written for each kind of article, the options, the
// bounded retry of a refused number, modifications in place or under a new number, and the
// warehouse an unattended process cannot be asked for.
#include "AlmamoduPrueba.h"

#include "genew/dialogos/Genevlis.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include <QLineEdit>

namespace {

// Writes, changes and deletes ledger rows through the module and then reads the table to see both
// the row and the figures calculated from it. An insertion returns the new number, or 0 with the
// reason in error. Running stock and average cost come from a regeneration that follows a write,
// so the tests compare cases where it must happen with cases where it must not. The later tests
// concern questions to the user: responder answers the message dialogs, Silenciosa suppresses
// them, and a hook on modal forms stands in for someone filling in the record.
class Movimientos : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        // Article A can only be created if the base SetUp got as far as a working database.
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("A"));
    }

    // Only date, type, quantity, price and amount vary. The hour stays at 08:00, the hour at which
    // the tests using this insert their rows, so giving the same day leaves the instant unchanged.
    bool Modificar(int numero, TDateTime fecha, const QString &tipo, double cantidad, double precio, double importe,
                   int &nuevo)
    {
        error.clear();
        return Modulo().ModificarMovimiento(numero, QStringLiteral("A"), fecha, Hora(8), tipo, 0, QString(), cantidad,
                                            precio, importe, 0, 0, QString(), 0, QString(), QString(), QString(), nuevo,
                                            error);
    }
};

TEST_F(Movimientos, ArticulosQueNoRegistranMovimientos)
{
    Articulo(QStringLiteral("NADA"), QStringLiteral("Sin Movimientos"));
    // Three reasons for having no ledger row: no code, a code that starts with OF:, and an article
    // of a kind without movements.
    for (const QString &codigo : {QString(), QStringLiteral("OF:12/1"), QStringLiteral("NADA")}) {
        // Number and message start with leftover values to show that the call resets both. Not
        // registering counts as success, with 0 as the number.
        int numero = -1;
        QString mensaje = QStringLiteral("previo");
        EXPECT_TRUE(Modulo().InsertarMovimiento(codigo, Dia(1), Hora(8), QStringLiteral("EC"), 0, QString(), 1, 1, 1, 0, 0,
                                                QString(), 0, QString(), QString(), QString(), numero, mensaje))
            << codigo.toStdString();
        EXPECT_EQ(numero, 0);
        EXPECT_TRUE(mensaje.isEmpty());
    }
    EXPECT_EQ(FilasMovimientos(), 0);
}

TEST_F(Movimientos, SinStockYSinRegeneracionEscribenLaFilaSinCifras)
{
    Articulo(QStringLiteral("S"), QStringLiteral("Sin Stock"));
    // The row itself is written for an article without stock; it is the calculation of its figures
    // that is left out.
    const int sinStock = Movimiento(QStringLiteral("S"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50);
    ASSERT_GT(sinStock, 0) << error.toStdString();
    // Its figures stay as the insertion leaves them (a regeneration would give 10).
    EXPECT_DOUBLE_EQ(Cifra(sinStock, QStringLiteral("StockArticulo")), 0);
    EXPECT_EQ(Columna(sinStock, QStringLiteral("Auto")), QStringLiteral("SI"));
    // The same effect for an ordinary article, this time through the option. The numbers are
    // consecutive across articles.
    const int sinRegenerar = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50, QString(),
                                        QString(), QStringLiteral("SinRegeneracion"));
    EXPECT_EQ(sinRegenerar, sinStock + 1);
    EXPECT_DOUBLE_EQ(Cifra(sinRegenerar, QStringLiteral("StockArticulo")), 0);
    EXPECT_DOUBLE_EQ(Cifra(sinRegenerar, QStringLiteral("PrecioMedio")), 0);
    // The stock of an article without stock is 0 at any date.
    EXPECT_DOUBLE_EQ(Modulo().StockArticuloFecha(QStringLiteral("S"), Dia(9)), 0);
}

TEST_F(Movimientos, CodigosConComillasSonValores)
{
    Articulo(QStringLiteral("O'Neil"));
    const int n = Movimiento(QStringLiteral("O'Neil"), Dia(1), Hora(8), QStringLiteral("EC"), 2, 3, 6, QString(),
                             QStringLiteral("L'1"));
    ASSERT_GT(n, 0) << error.toStdString();
    EXPECT_EQ(Columna(n, QStringLiteral("CodigoArticulo")), QStringLiteral("O'Neil"));
    EXPECT_EQ(Columna(n, QStringLiteral("NumeroLote")), QStringLiteral("L'1"));
    EXPECT_DOUBLE_EQ(Cifra(n, QStringLiteral("StockArticulo")), 2);
    EXPECT_DOUBLE_EQ(Modulo().StockArticulo(QStringLiteral("O'Neil")), 2);
    // Joined into the statement as text, this code would match every row and return 2; as a value
    // it matches no article.
    EXPECT_DOUBLE_EQ(Modulo().StockArticulo(QStringLiteral("x') OR 1=1 --")), 0);
}

TEST_F(Movimientos, CambiosDePrecioSoloRegeneranSiCuentanParaElCoste)
{
    // A purchase of 10 at 5 followed by a sale of 4, whose price is taken from the average cost.
    const int compra = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50);
    const int venta = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("SV"), 4, 0, 0);
    int nuevo = 0;
    // A sale's price is the average cost's: changing it rewrites the row and regenerates nothing.
    ASSERT_TRUE(Modificar(venta, Dia(2), QStringLiteral("SV"), 4, 9, 36, nuevo)) << error.toStdString();
    EXPECT_EQ(nuevo, venta);
    // The 9 survives because nothing was recalculated; a regeneration would have put back the
    // average of 5.
    EXPECT_DOUBLE_EQ(Cifra(venta, QStringLiteral("Precio")), 9);
    // A purchase's price makes the average: the ledger is regenerated from it.
    ASSERT_TRUE(Modificar(compra, Dia(1), QStringLiteral("EC"), 10, 6, 60, nuevo)) << error.toStdString();
    EXPECT_EQ(nuevo, compra);
    // The average becomes 60 / 10 = 6. Regenerating from the purchase reaches the later sale,
    // replaces its 9 with 6 and sets its amount to 4 x 6 = 24.
    EXPECT_DOUBLE_EQ(Cifra(compra, QStringLiteral("PrecioMedio")), 6);
    EXPECT_DOUBLE_EQ(Cifra(venta, QStringLiteral("Precio")), 6);
    EXPECT_DOUBLE_EQ(Cifra(venta, QStringLiteral("Importe")), 24);
}

TEST_F(Movimientos, UnCambioDeFechaDaUnNumeroNuevo)
{
    const int compra = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50);
    const int venta = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("SV"), 4, 0, 0);
    int nuevo = 0;
    // The purchase moves from day 1 to day 3, behind the sale. The row reappears under a number
    // above the sale's and the old number disappears.
    ASSERT_TRUE(Modificar(compra, Dia(3), QStringLiteral("EC"), 10, 5, 50, nuevo)) << error.toStdString();
    EXPECT_GT(nuevo, venta);
    EXPECT_EQ(Columna(compra, QStringLiteral("Numero")), QStringLiteral("<sin fila>"));
    // The sale now comes first: -4, then the purchase brings 6.
    EXPECT_DOUBLE_EQ(Cifra(venta, QStringLiteral("StockArticulo")), -4);
    // Both rows are recalculated in date order: 0 - 4 = -4 for the sale, then -4 + 10 = 6.
    EXPECT_DOUBLE_EQ(Cifra(nuevo, QStringLiteral("StockArticulo")), 6);
}

TEST_F(Movimientos, NumerosQueNoExistenNoCambianNada)
{
    const int compra = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 5, 50);
    // Deleting or modifying a number that is not there succeeds without effect, so a true result
    // does not prove that a row was touched.
    EXPECT_TRUE(Modulo().EliminarMovimiento(0));
    EXPECT_TRUE(Modulo().EliminarMovimiento(compra + 100));
    int nuevo = -1;
    EXPECT_TRUE(Modificar(compra + 100, Dia(2), QStringLiteral("EC"), 1, 1, 1, nuevo));
    EXPECT_EQ(FilasMovimientos(), 1);
    EXPECT_DOUBLE_EQ(Cifra(compra, QStringLiteral("StockArticulo")), 10);
    // Deleting the movement regenerates what follows it.
    const int venta = Movimiento(QStringLiteral("A"), Dia(2), Hora(8), QStringLiteral("SV"), 4, 0, 0);
    EXPECT_TRUE(Modulo().EliminarMovimiento(compra));
    // With the purchase gone, the sale starts from 0 instead of 10.
    EXPECT_DOUBLE_EQ(Cifra(venta, QStringLiteral("StockArticulo")), -4);
}

TEST_F(Movimientos, UnaInsercionRechazadaTerminaConElTextoDelServidor)
{
    // Another refusal than a taken number (a ledger without some of its columns): no repetition.
    Ejecutar(QStringLiteral("DROP TABLE MOVIMTO"));
    // The key is intact but the other columns are absent, so the statement fails for a reason that
    // a different number cannot change.
    Ejecutar(QStringLiteral("CREATE TABLE MOVIMTO (Numero INT NOT NULL PRIMARY KEY, CodigoArticulo VARCHAR(30) NULL)"));
    EXPECT_EQ(Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 1, 5, 5), 0);
    EXPECT_TRUE(error.startsWith(QLatin1String("Error"))) << error.toStdString();
    // The server's own words have to reach the caller.
    EXPECT_TRUE(error.contains(QLatin1String("Invalid column name"))) << error.toStdString();
    EXPECT_EQ(FilasMovimientos(), 0);
}

TEST_F(Movimientos, UnaClaveDuplicadaSeRepiteUnNumeroLimitadoDeVeces)
{
    // A duplicate key that no new number cures: the insertion gives up.
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX MOVIMTO_Documento ON MOVIMTO (NumeroDocumento)"));
    const int primera = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 1, 5, 5);
    ASSERT_GT(primera, 0) << error.toStdString();
    EXPECT_EQ(Movimiento(QStringLiteral("A"), Dia(1), Hora(9), QStringLiteral("EC"), 1, 5, 5), 0);
    EXPECT_TRUE(error.contains(QLatin1String("duplicate key"))) << error.toStdString();
    EXPECT_EQ(FilasMovimientos(), 1);
}

TEST_F(Movimientos, SinAlmacenUnProcesoSilenciosoNoPuedePreguntar)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    // Silence has to be set before the insertion, since the missing warehouse would otherwise be
    // asked for.
    Silenciosa();
    EXPECT_EQ(Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 1, 5, 5), 0);
    // The movement is refused with a message naming the article, and no row is written.
    EXPECT_EQ(error, QStringLiteral("El movimiento del artículo A no tiene el almacén asignado."));
    EXPECT_EQ(FilasMovimientos(), 0);
    // With a warehouse the article-warehouse row is made on the way.
    EXPECT_GT(Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 1, 5, 5, QStringLiteral("W'1")), 0);
    // The quote in W'1 is stored as part of the code.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoAlmacen FROM ALMACEN WHERE CodigoArticulo = 'A'")),
              QStringList{QStringLiteral("W'1")});
}

TEST_F(Movimientos, SinAlmacenSePreguntaYSeCreaElAlmacen)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    // The answer is typed only if the dialog has an answer box; a plain confirmation just receives
    // the OK.
    responder = [this](TfGENEMENS &f) {
        if (f.EditRespuesta) f.EditRespuesta->setText(QStringLiteral("W2"));
        return int(TfGENEMENS::mrOk);
    };
    const int n = Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 1, 5, 5);
    ASSERT_GT(n, 0) << error.toStdString() << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Columna(n, QStringLiteral("CodigoAlmacen")), QStringLiteral("W2"));
    // The warehouse named in the answer did not exist, so it is created too, with a name made from
    // its code.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo, Nombre FROM NALMACEN")),
              QStringList{QStringLiteral("W2|Almacén W2")});
}

TEST_F(Movimientos, AltaArticuloEnSilencioNoPregunta)
{
    Silenciosa();
    // Without anyone to ask, the article is not created and the call returns false.
    EXPECT_FALSE(Modulo().AltaArticulo(QStringLiteral("NUEVO")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = 'NUEVO'")).isEmpty());
}

TEST_F(Movimientos, AltaArticuloConElDialogoDeRegistro)
{
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    QStringList filas;
    // Called for each modal form shown, so forms other than the record viewer are passed over. It
    // reads the grid first and then edits it, which is why the collected rows hold the values
    // initially proposed.
    TForm::AlMostrarModal() = [&filas](TForm &f) {
        auto *visor = qobject_cast<TfGENEVLIS *>(&f);
        if (!visor) return;
        for (int i = 1; i < visor->StringGrid->RowCount(); ++i)
            filas << visor->StringGrid->Cells(0, i) + u'=' + visor->StringGrid->Cells(1, i);
        // Column 1 holds the values. Rows 2 and 4 are Descripcion and StockMinimo, and the text
        // given to the second is deliberately not a number.
        visor->StringGrid->SetCells(1, 2, QStringLiteral("Tornillo nuevo"));
        visor->StringGrid->SetCells(1, 4, QStringLiteral("muchos"));
        // Calls the save handler directly, as a click on its button would.
        visor->pbGrabarClick(visor->pbGrabar);
    };
    const bool creado = Modulo().AltaArticulo(QStringLiteral("NUEVO"));
    // The hook is global and its lambda refers to the local list, so it must be removed before an
    // ASSERT can leave the test.
    TForm::AlMostrarModal() = nullptr;
    ASSERT_TRUE(creado) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(filas, (QStringList{QStringLiteral("Codigo (*)=NUEVO"), QStringLiteral("Descripcion="), QStringLiteral("TipoIVA=1"),
                                  QStringLiteral("StockMinimo=0"), QStringLiteral("StockMaximo=0"),
                                  QStringLiteral("PuntoPedido=0")}));
    // A value the field refuses is reported, and the rest is written.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡El valor StockMinimo = muchos es incorrecto!")))
        << dialogos.join(u'\n').toStdString();
    // The refused minimum stock does not prevent the article from being created with the new
    // description and the proposed TipoIVA.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Descripcion, TipoIVA FROM ARTICULO WHERE Codigo = 'NUEVO'")),
              QStringList{QStringLiteral("Tornillo nuevo|1")});
}

} // namespace
