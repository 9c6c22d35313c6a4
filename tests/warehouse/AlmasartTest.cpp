// The article tracking: the movements of one article between two dates with their names,
// traceability, sale values and the situation after the last one; the checks of the boxes and
// the way to the movement entry.
#include "ConsultasAlmacenPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamovi.h"
#include "warehouse/Almasart.h"

#include <QMdiArea>
#include <QPointer>

namespace {

// Seeds one article with five movements and opens the tracking form on them, so that tests start
// from the same small ledger. They drive the form through its own boxes, menu items and handlers
// and read its query back; expected figures come from the seeded numbers or, through Cifra, from
// the stored movement.
class SeguimientoArticulos : public ConsultasAlmacen
{
protected:
    void SetUp() override
    {
        ConsultasAlmacen::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked about here; otherwise the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // ARANDELA sorts first, which is what a newly opened form is expected to show. The doubled
        // quotes are SQL for the single one in O'X.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES "
                                "('ARANDELA', 'Arandela', NULL), ('TORNILLO', 'Tornillo M8', '8412345678905'), "
                                "('O''X', 'Pieza O''X', NULL)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (40, 'Cliente Cuarenta')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (70, 'Proveedor Setenta')"));
        Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('AL1', 'Almacén Central')"));
        // The goods receipt behind the entry and the delivery note behind the first sale.
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, NumeroAlbaran) VALUES (4, 70, 'A-7')"));
        // Destination and order come from this line and the supplier's note number from its
        // header; together they give the expected traceability, "Destino:X, N.Ped:12/3,
        // N.Alb:A-7".
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Destino, NumeroPedido, LineaPedido) "
                                "VALUES (4, 1, 'X', 12, 3)"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Cambio) VALUES (8, 1.2)"));
        // 120 for 10 units is 12 each; with the note's rate of 1.2 that becomes 14.4 each and 144
        // in all, the two pairs of sale values the tests expect.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Importe, Cantidad) VALUES (8, 1, 120, 10)"));
        entrada = Escribir(Dia(1), Hora(8), "EC", 70, 20, 5, 100, 4, 1);
        // The ledger holds 3 and 30 for this sale while its delivery note line gives 12 and 120,
        // so a test can tell which of the two a shown value came from.
        venta = Escribir(Dia(2), Hora(9), "SV", 40, 10, 3, 30, 8, 1);
        // A sale whose delivery note is gone, and an inventory at the same date and time.
        ventaSinAlbaran = Escribir(Dia(3), Hora(9), "SV", 40, 2, 6, 12, 99, 1);
        // Account 0 makes this the row whose account name must stay empty. Sharing date and time
        // with the sale above leaves only the number to order the two.
        inventario = Escribir(Dia(3), Hora(9), "I", 0, 7, 5, 35, 0, 0);
        // After the range of the tests.
        posterior = Escribir(Dia(20), Hora(8), "EC", 70, 50, 5, 250, 0, 0);
        // Built once the rows are in, because a form that has just been opened must already show
        // the first article.
        forma = new TfALMASART(QCoreApplication::instance());
        forma->resize(1000, 600);
        // Drops whatever came up during the setup, so that a test sees only its own dialogs.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The pointer is null if SetUp returned early or the form is already gone, and deleting
        // null does nothing.
        delete forma.data();
        ConsultasAlmacen::TearDown();
    }

    // Writes a movement through the module and returns the number it was given, which the tests
    // later use to find its row. The check is an EXPECT because a fatal assertion cannot be used
    // in a function that returns a value; after a failure the test goes on, with the reason in its
    // output.
    int Escribir(TDateTime fecha, TDateTime hora, const char *tipo, int cuenta, double cantidad, double precio, double importe,
                 int documento, int linea, const QString &articulo = QStringLiteral("TORNILLO"))
    {
        int numero = 0;
        QString motivo;
        EXPECT_TRUE(Modulo().InsertarMovimiento(articulo, fecha, hora, QString::fromLatin1(tipo), cuenta, QString(), cantidad,
                                                precio, importe, documento, linea, QString(), 0, QString(), QString(),
                                                QString(), numero, motivo))
            << motivo.toStdString();
        return numero;
    }

    // Fills the three boxes as a user would and runs the apply handler by name. The form lives in
    // the calling thread, so the handler has finished on return and the query can be read at once.
    // A fatal failure here ends only this helper, not the test that called it.
    void Aplicar(const QString &articulo, TDateTime desde, TDateTime hasta)
    {
        forma->EditCodigoArticulo->setText(articulo);
        forma->EditDesdeFecha->setText(DateToStr(desde));
        forma->EditHastaFecha->setText(DateToStr(hasta));
        ASSERT_TRUE(QMetaObject::invokeMethod(forma.data(), "pbAplicarClick", Q_ARG(QObject *, forma.data())));
    }
    // The movement's row: the value of a column.
    QString Valor(int numero, const char *campo)
    {
        TKRMQuery *q = forma->Movimiento;
        // Locate moves the form's current row, so whatever follows the current record moves too.
        // The marker text keeps a missing row apart from a field that is really empty, as the
        // inventory's account name is.
        if (!q->Locate(QStringLiteral("Numero"), Variant(numero))) return QStringLiteral("<sin fila>");
        return q->FieldByName(QString::fromLatin1(campo))->AsString();
    }
    // A field without a column gives false, the same as a hidden one; only a true result proves
    // that the column exists.
    bool ColumnaVisible(const char *campo)
    {
        for (int i = 0; i < forma->DBGrid1->Columns().Count(); ++i)
            if (forma->DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo))
                return forma->DBGrid1->Columns()[i]->Visible();
        return false;
    }

    double Numero(int numero, const char *campo)
    {
        TKRMQuery *q = forma->Movimiento;
        // No amount in these tests comes near this value, so a missing row cannot pass for an
        // expected figure, not even for an expected 0.
        if (!q->Locate(QStringLiteral("Numero"), Variant(numero))) return -1e9;
        return q->FieldByName(QString::fromLatin1(campo))->AsFloat();
    }

    // Becomes null by itself when the form is destroyed, which lets a test delete it and open
    // another.
    QPointer<TfALMASART> forma;
    // Movement numbers as returned by Escribir; 0 until SetUp has written them.
    int entrada = 0, venta = 0, ventaSinAlbaran = 0, inventario = 0, posterior = 0;
};

// Looks at the form exactly as SetUp leaves it, with nothing applied yet.
TEST_F(SeguimientoArticulos, AlAbrirPrimerArticuloYAnioEnCurso)
{
    EXPECT_EQ(forma->windowTitle(), "Seguimiento de Artículos");
    EXPECT_EQ(forma->EditCodigoArticulo->text(), "ARANDELA");
    // The boxes show a two-digit year and no leading zeros, so the first day of 2026 reads 1/1/26.
    const QString anio = FormatDateTime(QStringLiteral("yy"), Date());
    EXPECT_EQ(forma->EditDesdeFecha->text(), "1/1/" + anio);
    EXPECT_EQ(forma->EditHastaFecha->text(), "31/12/" + anio);
    EXPECT_TRUE(forma->cbValoracionMonedaBase->isChecked());
    // Every quantity and stock keeps its decimals.
    for (const char *c : {"Cantidad", "StockArticulo", "StockVersion", "StockUbicacion", "PrecioVenta"}) {
        // The cast gives null both for a missing field and for one that is not numeric; the
        // assertion stops the test before the pointer is used.
        auto *n = qobject_cast<TNumericField *>(forma->Movimiento->FindField(QString::fromLatin1(c)));
        ASSERT_NE(n, nullptr) << c;
        EXPECT_EQ(n->DisplayFormat(), "#,###.##") << c;
    }
}

TEST_F(SeguimientoArticulos, MovimientosDelRangoEnOrdenConNombresYTrazabilidad)
{
    Aplicar(QStringLiteral("TORNILLO"), Dia(1), Dia(10));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Same date and time: number order. The later entry is outside the range.
    EXPECT_EQ(Columna(forma->Movimiento, "Numero"),
              (QStringList{QString::number(entrada), QString::number(venta), QString::number(ventaSinAlbaran),
                           QString::number(inventario)}));
    // One column serves both kinds of account: the entry's 70 is looked up among the suppliers and
    // the sale's 40 among the customers.
    EXPECT_EQ(Valor(entrada, "NombreCuenta"), "Proveedor Setenta");
    EXPECT_EQ(Valor(venta, "NombreCuenta"), "Cliente Cuarenta");
    EXPECT_EQ(Valor(inventario, "NombreCuenta"), "");
    EXPECT_EQ(Valor(entrada, "Trazabilidad"), "Destino:X, N.Ped:12/3, N.Alb:A-7");
    EXPECT_EQ(Columna(forma->Movimiento, "Hora").value(0), "08:00:00");
    // Without warehouse control the warehouse columns are hidden and the name is empty.
    for (const char *c : {"CodigoAlmacen", "NombreAlmacen", "StockAlmacen", "NumeroLote", "StockLote", "FechaCaducidadCalc",
                          "Version", "StockVersion", "Ubicacion", "StockUbicacion"})
        EXPECT_FALSE(ColumnaVisible(c)) << c;
    EXPECT_TRUE(ColumnaVisible("StockArticulo"));
    EXPECT_EQ(Valor(entrada, "NombreAlmacen"), "");

    // The situation after the range's last movement, not today's.
    const double stock = Cifra(inventario, QStringLiteral("StockArticulo"));
    const double medio = Cifra(inventario, QStringLiteral("PrecioMedio"));
    // If the movement of day 20 left the same stock, the checks below could not tell the end of
    // the range from today's situation.
    ASSERT_NE(stock, Cifra(posterior, QStringLiteral("StockArticulo")));
    TDataSet *articulo = forma->Articulo;
    EXPECT_EQ(articulo->FieldByName(QStringLiteral("Codigo"))->AsString(), "TORNILLO");
    EXPECT_DOUBLE_EQ(articulo->FieldByName(QStringLiteral("TotalStockArticulo"))->AsFloat(), stock);
    EXPECT_DOUBLE_EQ(articulo->FieldByName(QStringLiteral("TotalPrecioMedio"))->AsFloat(), medio);
    // The value of the stock is derived, not stored with the movement: units left after the
    // inventory times the average price at that point.
    EXPECT_DOUBLE_EQ(articulo->FieldByName(QStringLiteral("TotalImporte"))->AsFloat(), stock * medio);
    // The date is that of the last movement found, day 3, although the range asked for runs to day
    // 10.
    EXPECT_EQ(articulo->FieldByName(QStringLiteral("TotalFecha"))->AsDateTime(), Dia(3));
}

TEST_F(SeguimientoArticulos, ValoresDeVentaSegunLaMonedaDeValoracion)
{
    const struct
    {
        bool monedaBase;
        double precio, importe;
    } casos[] = {{true, 12, 120}, {false, 14.4, 144}};
    // Both settings run on the same form, each followed by a new Aplicar, so the second pass also
    // shows that no value of the first one stays behind.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.monedaBase);
        forma->cbValoracionMonedaBase->setChecked(c.monedaBase);
        Aplicar(QStringLiteral("TORNILLO"), Dia(1), Dia(10));
        EXPECT_DOUBLE_EQ(Numero(venta, "PrecioVenta"), c.precio);
        EXPECT_DOUBLE_EQ(Numero(venta, "ImporteVenta"), c.importe);
        // Without its delivery note a sale shows its own price and amount (the ledger's).
        EXPECT_DOUBLE_EQ(Numero(ventaSinAlbaran, "PrecioVenta"), Cifra(ventaSinAlbaran, QStringLiteral("Precio")));
        EXPECT_DOUBLE_EQ(Numero(ventaSinAlbaran, "ImporteVenta"), Cifra(ventaSinAlbaran, QStringLiteral("Importe")));
        // Without this, the two comparisons above would also hold if ledger and form both gave
        // zero.
        EXPECT_NE(Numero(ventaSinAlbaran, "ImporteVenta"), 0);
        // Other movements have no sale value.
        EXPECT_DOUBLE_EQ(Numero(entrada, "ImporteVenta"), 0);
    }
    // The box runs the tracking again.
    Aplicar(QStringLiteral("TORNILLO"), Dia(1), Dia(10));
    // The loop leaves the box unchecked, so this click checks it and 120 is expected. Asking for
    // the state afterwards keeps the line right if the cases change order.
    forma->cbValoracionMonedaBase->click();
    EXPECT_DOUBLE_EQ(Numero(venta, "ImporteVenta"), forma->cbValoracionMonedaBase->isChecked() ? 120 : 144);
}

TEST_F(SeguimientoArticulos, DatosIncorrectosNoConsultan)
{
    // Each case has a single wrong value, so the one notice expected can only come from that
    // value. The quote in the first code must be looked up as text, giving the ordinary "not
    // found" notice and not a database error.
    const struct
    {
        const char *articulo, *desde, *hasta, *aviso;
    } casos[] = {
        {"NO'EXISTE", "1/3/26", "10/3/26", "¡No existe el artículo!"},
        {"", "1/3/26", "10/3/26", "¡No existe el artículo!"},
        {"TORNILLO", "31/02/26", "10/3/26", "¡La fecha de Desde Fecha es incorrecta! Repita por favor."},
        {"TORNILLO", "1/3/26", "mañana", "¡La fecha de Hasta Fecha es incorrecta! Repita por favor."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.articulo + std::string(" ") + c.desde + " " + c.hasta);
        // The comparison below is with the whole list, so a notice left by the previous case would
        // make it fail.
        dialogos.clear();
        forma->EditCodigoArticulo->setText(QString::fromUtf8(c.articulo));
        forma->EditDesdeFecha->setText(QString::fromUtf8(c.desde));
        forma->EditHastaFecha->setText(QString::fromUtf8(c.hasta));
        forma->pbAplicarClick(forma->pbAplicar);
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.aviso)});
        // No valid tracking has run on this form yet, so the query must still be closed; a
        // successful Aplicar before the loop would spoil this check.
        EXPECT_FALSE(forma->Movimiento->Active());
    }
    // Leaving the article box checks the article alone; an EAN stands for its article.
    dialogos.clear();
    forma->EditCodigoArticulo->setText(QStringLiteral("8412345678905"));
    // Setting the text does not move the focus, so the exit handler is called directly.
    forma->EditCodigoArticuloExit(forma->EditCodigoArticulo);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(forma->EditCodigoArticulo->text(), "TORNILLO");
    EXPECT_EQ(forma->Articulo->FieldByName(QStringLiteral("Codigo"))->AsString(), "TORNILLO");
}

TEST_F(SeguimientoArticulos, UnaConsultaFallidaDejaLaRejillaComoEstaba)
{
    Aplicar(QStringLiteral("TORNILLO"), Dia(1), Dia(10));
    // The number of rows that must survive the failed query further down.
    ASSERT_EQ(Columna(forma->Movimiento, "Numero").size(), 4);
    // The warehouse names now come from a table without them.
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    Ejecutar(QStringLiteral("DROP TABLE NALMACEN"));
    Ejecutar(QStringLiteral("CREATE TABLE NALMACEN (Codigo VARCHAR(8) NOT NULL)"));
    dialogos.clear();
    // Days 1 and 2 hold just two movements, the entry and the first sale. Still finding four rows
    // afterwards shows that the earlier result was kept and not replaced.
    Aplicar(QStringLiteral("TORNILLO"), Dia(1), Dia(2));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(Columna(forma->Movimiento, "Numero").size(), 4);
}

TEST_F(SeguimientoArticulos, UnCodigoConComillaEsUnLiteral)
{
    // The only movement of this article. Its quote has to get through both the insertion and the
    // tracking query; taken as the end of the text, it would break the statement and bring up a
    // dialog.
    const int n = Escribir(Dia(2), Hora(8), "EI", 0, 3, 1, 3, 0, 0, QStringLiteral("O'X"));
    Aplicar(QStringLiteral("O'X"), Dia(1), Dia(10));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Columna(forma->Movimiento, "Numero"), QStringList{QString::number(n)});
    EXPECT_EQ(forma->EditDescripcion->text(), "Pieza O'X");
}

TEST_F(SeguimientoArticulos, ConControlDeAlmacenesSusColumnasYNombres)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    // The movements were written before warehouse control was on, so they are given their
    // warehouse directly in the table.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET CodigoAlmacen = 'AL1'"));
    // The form from SetUp was opened without warehouse control; a new one starts with the
    // parameter already set.
    delete forma.data();
    forma = new TfALMASART(QCoreApplication::instance());
    Aplicar(QStringLiteral("TORNILLO"), Dia(1), Dia(10));
    for (const char *c : {"CodigoAlmacen", "NombreAlmacen", "StockAlmacen"}) EXPECT_TRUE(ColumnaVisible(c)) << c;
    // Lots are controlled separately: turning on the warehouses must not bring up their columns.
    EXPECT_FALSE(ColumnaVisible("StockLote"));
    EXPECT_EQ(Valor(venta, "NombreAlmacen"), "Almacén Central");
    EXPECT_EQ(forma->EditNombreAlmacen->text(), "Almacén Central");
}

TEST_F(SeguimientoArticulos, FiltrosYCancelarFiltros)
{
    Aplicar(QStringLiteral("TORNILLO"), Dia(1), Dia(10));
    // Has to be set before the click, which runs the whole filtering before it returns. The
    // condition keeps the two sales out of the four movements.
    modales->filtro = QStringLiteral("TipoMovimiento = 'SV'");
    forma->FiltrarRegistros1->Click();
    EXPECT_EQ(Columna(forma->Movimiento, "Numero"), (QStringList{QString::number(venta), QString::number(ventaSinAlbaran)}));
    EXPECT_EQ(forma->CancelarFiltros1->Caption(), "Cancelar Filtros");
    forma->CancelarFiltros1->Click();
    EXPECT_EQ(Columna(forma->Movimiento, "Numero").size(), 4);
}

TEST_F(SeguimientoArticulos, IrAlMovimientoAbreLaEntradaEnEl)
{
    // The movement form is reached by its class name, so the name must be registered before the
    // menu item is used.
    RegistrarClaseFormulario<TfALMAMOVI>(QStringLiteral("TfALMAMOVI"));
    QMdiArea area;
    TForm::SetMDIArea(&area);
    Aplicar(QStringLiteral("TORNILLO"), Dia(1), Dia(10));
    // The current row decides which movement is opened.
    ASSERT_TRUE(forma->Movimiento->Locate(QStringLiteral("Numero"), Variant(venta)));
    forma->EditarMovimientoSeleccionado1->Click();
    auto *movimientos = area.findChild<TfALMAMOVI *>();
    ASSERT_NE(movimientos, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(movimientos->Table1->FieldByName(QStringLiteral("Numero"))->AsInteger(), venta);
    // The button and the grid's double click go the same way, to the open form.
    ASSERT_TRUE(forma->Movimiento->Locate(QStringLiteral("Numero"), Variant(inventario)));
    forma->pbAccederA_Movimiento->OnClick(forma->pbAccederA_Movimiento);
    // Still one form: the second request moved the one already open from the sale to the
    // inventory.
    EXPECT_EQ(area.findChildren<TfALMAMOVI *>().size(), 1);
    EXPECT_EQ(movimientos->Table1->FieldByName(QStringLiteral("Numero"))->AsInteger(), inventario);
    // The area is a local of this test, so the form inside it goes first and the global pointer is
    // cleared before the area is destroyed.
    delete movimientos;
    TForm::SetMDIArea(nullptr);
}

// The form on screen with the movements of the range and the current one's names below the
// grid; with KRM_CAPTURAS set its picture is kept there.
TEST_F(SeguimientoArticulos, ElFormularioMuestraLosMovimientos)
{
    forma->resize(1280, 560);
    // Needed for the visibility check below: a child of a form that is not shown is never visible,
    // so the check would pass for any box.
    forma->show();
    Aplicar(QStringLiteral("TORNILLO"), Dia(1), Dia(10));
    ASSERT_TRUE(forma->Movimiento->Locate(QStringLiteral("Numero"), Variant(entrada)));
    // Lets pending events be handled before the boxes are read and the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(forma->EditNombreCuenta->text(), "Proveedor Setenta");
    EXPECT_EQ(forma->EditDescripcion->text(), "Tornillo M8");
    EXPECT_FALSE(forma->EditTotalStockArticulo->text().isEmpty());
    EXPECT_FALSE(forma->EditNombreAlmacen->isVisible());
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    // An unset variable reads as empty, and then no file is written.
    if (!capturas.isEmpty()) forma->grab().save(capturas + QStringLiteral("/fALMASART.png"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
