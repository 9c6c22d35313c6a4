// The goods-receipt query: its statement and bad ranges, manufacturing-order lines shown and
// ranged by their component, the discount and order texts, the pending/invoiced boxes on the
// loaded rows and the amount total in the base currency.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "purchasing/CCOMCREC.h"
#include "tests/support/CapturaPrueba.h"
#include "tests/support/ConsultaPrueba.h"

#include <QPointer>
#include <QRadioButton>

namespace {

// Each test fills the receipt tables with Recepcion and Linea, opens the form with Abrir, applies
// the query and then compares the rows left in ClientDataSet1. The helpers that read those rows
// move the dataset's cursor, and the colour and highlight checks depend on where it stands, so the
// order of the calls inside a test matters.
class ConsultaRecepciones : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // The base SetUp may skip or fail the test, and a return from it does not stop this
        // method. Without this check the statements below would run with no usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // DecimalesMonedaBase is global, so its value is kept here and put back in TearDown.
        // Fixing it at 2 makes the totals independent of what ran before.
        decimalesBase = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
        CrearTablas({QStringLiteral("ARTICULO"), QStringLiteral("ENTRADA"), QStringLiteral("LENTRADA"), QStringLiteral("OORDEN")});
        // The general parameters need one row to exist: the last test changes TipoCambioInvertido
        // with an UPDATE, which would touch nothing in an empty table.
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        // Emptied first, so that codes 1 and 2 are the only currencies and carry known rates: 1
        // for the euro and 2 for the dollar.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES "
                                "(1, 'Euro', 'EUR', 2, 1), (2, 'Dólar', 'USD', 2, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Siete', 'Normal'), "
                                "(8, 'Ocho', 'Normal')"));
        // The only manufacturing order known to the tests. A line coded OF:120/3 finds its
        // component here, while one coded OF:121/1 finds none.
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente) VALUES (120, 3, 'PZ-7')"));
    }
    void TearDown() override
    {
        // The form goes before the base class takes down what it set up. If no form was opened the
        // pointer is null and the delete does nothing.
        delete consulta.data();
        DecimalesMonedaBase = decimalesBase;
        FormulariosCompras::TearDown();
    }
    TfCCOMCREC &Abrir()
    {
        consulta = new TfCCOMCREC(QCoreApplication::instance());
        // Messages raised while the form is being built are dropped, so a later check of dialogos
        // sees only what the test's own steps caused.
        dialogos.clear();
        return *consulta;
    }
    // Adds a receipt header dated 1 March of the current year, which lies inside the form's
    // default range of 1 January to 31 December. The delivery note repeats the number: receipt 2
    // gets ALB-2.
    void Recepcion(int numero, int proveedor, int moneda = 1, double cambio = 1)
    {
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, CodigoMoneda, Cambio, NumeroAlbaran) "
                                "VALUES (%1, '%2-03-01', %3, %4, %5, 'ALB-%1')")
                     .arg(numero)
                     .arg(anio)
                     .arg(proveedor)
                     .arg(moneda)
                     .arg(cambio));
    }
    // A receipt line: "dtos" and "pedido" are the values of Dto1, Dto2, Dto3 and of
    // NumeroPedido, LineaPedido as SQL text.
    void Linea(int numero, int linea, int proveedor, const QString &articulo, double importe, const QString &factura = QString(),
               const QString &dtos = QStringLiteral("0, 0, 0"), const QString &pedido = QStringLiteral("NULL, NULL"))
    {
        // Quantity is fixed at 1 and the amount also serves as price, so a quantity total equals
        // the number of lines. The texts are pasted in as they come: a quote in an article must
        // arrive doubled, and dtos must supply exactly three values and pedido two. An empty
        // factura makes the line a pending one.
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Importe, NumeroFactura, Dto1, Dto2, Dto3, NumeroPedido, LineaPedido) VALUES "
                                "(%1, %2, %3, '%4', 'Pieza', 1, %5, %5, '%6', %7, %8)")
                     .arg(numero)
                     .arg(linea)
                     .arg(proveedor)
                     .arg(articulo)
                     .arg(importe)
                     .arg(factura)
                     .arg(dtos)
                     .arg(pedido));
    }
    // The loaded rows as "receipt/line".
    QStringList Lineas() const
    {
        QStringList filas;
        TClientDataSet *d = consulta->ClientDataSet1;
        // A dataset that was never opened counts as having no rows, so this can be called before
        // the first query.
        if (!d->Active()) return filas;
        for (d->First(); !d->Eof(); d->Next())
            filas << d->FieldByName(QStringLiteral("NumeroRegistro"))->AsString() + u'/'
                      + d->FieldByName(QStringLiteral("Linea"))->AsString();
        // The walk ends past the last row; going back to the first leaves a valid current row for
        // whatever reads the form next.
        d->First();
        return filas;
    }
    // On success the cursor stays on the row found, which is what ColorFila and ArticuloResaltado
    // are then asked about. On failure it is left at the end.
    bool IrA(int numero, int linea) const
    {
        TClientDataSet *d = consulta->ClientDataSet1;
        for (d->First(); !d->Eof(); d->Next())
            if (d->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger() == numero
                && d->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea)
                return true;
        return false;
    }
    // Also moves the cursor to the row. The "?" tells a missing row from a field that is present
    // but empty, since several tests expect an empty text.
    QString Campo(int numero, int linea, const char *campo) const
    {
        return IrA(numero, linea) ? consulta->ClientDataSet1->FieldByName(QString::fromLatin1(campo))->AsString()
                                  : QStringLiteral("?");
    }

    // The inserted receipts and the expected date limits both use this one reading of the year.
    const int anio = ObtenerAnio(Date());
    int decimalesBase = 0;
    QPointer<TfCCOMCREC> consulta;
};

TEST_F(ConsultaRecepciones, CreacionSentenciaYEntradasIncorrectas)
{
    Recepcion(1, 7);
    Linea(1, 1, 7, QStringLiteral("TOR-10"), 10);
    TfCCOMCREC &f = Abrir();
    const QString y = QString::number(anio);
    EXPECT_EQ(f.windowTitle(), "Consulta de Registros de Entrada");
    EXPECT_EQ(f.DesdeFecha->text(), "01/01/" + y);
    EXPECT_EQ(f.HastaFecha->text(), "31/12/" + y);
    // Thirty letters z form the open upper end of the article range, sorting after the codes used
    // here.
    EXPECT_EQ(f.HastaArticulo->text(), QString(30, u'z'));
    EXPECT_TRUE(f.Pendientes->isChecked());
    EXPECT_FALSE(f.Facturados->isChecked());
    // A quote in the article range stays inside its literal.
    f.DesdeArticulo->setText(QStringLiteral("O'B"));
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const QString sql = f.Query->SQLText();
    // The full supplier range also accepts lines with no supplier, hence the IS NULL branch. Codes
    // from OF: onwards pass whatever the article range says, because their own text cannot tell
    // which component they deliver.
    EXPECT_TRUE(sql.contains(QStringLiteral("  WHERE ((L.CodigoProveedor >= 0 AND L.CodigoProveedor <= 999999999) OR "
                                            "(L.CodigoProveedor IS NULL)) AND ((L.CodigoArticulo >= 'O''B' AND L.CodigoArticulo <= "
                                            "'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz') OR (L.CodigoArticulo >= 'OF:' AND L.CodigoArticulo "
                                            "<= 'OF:ZZZZZZ')) AND ")))
        << sql.toStdString();
    EXPECT_EQ(Lineas(), QStringList{"1/1"});
    // One supplier gives an equality.
    f.DesdeArticulo->setText(QString());
    // Equal limits collapse to a single comparison, and the branch for lines without a supplier
    // disappears with the range.
    f.DesdeProveedor->setText(QStringLiteral("7"));
    f.HastaProveedor->setText(QStringLiteral("7"));
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(f.Query->SQLText().contains(QStringLiteral("  WHERE (L.CodigoProveedor = 7) AND ")));
    // Checked in this order: supplier, dates, order numbers.
    ComprobarEntradasIncorrectas(f, dialogos,
                                 {{f.DesdeProveedor, "7'", "A|¡El valor de Desde Proveedor es incorrecto! Repita por favor."},
                                  {f.HastaProveedor, "x", "A|¡El valor de Hasta Proveedor es incorrecto! Repita por favor."},
                                  {f.DesdeFecha, "30/02/2025", "A|¡La fecha de Desde Fecha es incorrecta! Repita por favor."},
                                  {f.HastaFecha, "ayer", "A|¡La fecha de Hasta Fecha es incorrecta! Repita por favor."},
                                  {f.DesdePedido, "1.5", "A|¡El valor de Desde N.Pedido es incorrecto! Repita por favor."},
                                  {f.HastaPedido, "9z", "A|¡El valor de Hasta N.Pedido es incorrecto! Repita por favor."}},
                                 [this] { return Lineas(); });
}

// "OF:120/3" delivers the component PZ-7 of sequence 3 of order 120: shown in blue, and
// selected by a range PZ-1..PZ-9 that its own code lies outside of.
TEST_F(ConsultaRecepciones, LineaDeOrdenDeFabricacionPorSuComponente)
{
    Recepcion(1, 7);
    Linea(1, 1, 7, QStringLiteral("OF:120/3"), 10);
    Linea(1, 2, 7, QStringLiteral("TOR-10"), 10);
    Linea(1, 3, 7, QStringLiteral("PZ-5"), 10);
    Linea(1, 4, 7, QStringLiteral("OF:121/1"), 10);
    TfCCOMCREC &f = Abrir();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Lineas(), (QStringList{"1/1", "1/2", "1/3", "1/4"}));
    EXPECT_EQ(Campo(1, 1, "CodigoArticulo2"), "PZ-7");
    EXPECT_TRUE(f.ArticuloResaltado());
    // Order 121 has no row in OORDEN. The line is still listed, only with an empty component.
    EXPECT_EQ(Campo(1, 4, "CodigoArticulo2"), "");
    EXPECT_EQ(Campo(1, 2, "CodigoArticulo2"), "TOR-10");
    EXPECT_FALSE(f.ArticuloResaltado());
    // The lower-case limit is deliberate input: compared by character code, pz-1 would sort after
    // PZ-9 and the range would be empty.
    f.DesdeArticulo->setText(QStringLiteral("pz-1"));
    f.HastaArticulo->setText(QStringLiteral("PZ-9"));
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Lineas(), (QStringList{"1/1", "1/3"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConsultaRecepciones, DescuentosYPedido)
{
    Recepcion(1, 7);
    Linea(1, 1, 7, QStringLiteral("A"), 10, QString(), QStringLiteral("10, 0, 2.5"), QStringLiteral("35, 2"));
    Linea(1, 2, 7, QStringLiteral("B"), 10, QString(), QStringLiteral("0, 5, 0"));
    Linea(1, 3, 7, QStringLiteral("C"), 10);
    TfCCOMCREC &f = Abrir();
    f.pbAplicarClick(nullptr);
    const QString coma = QString(FormatSettings.DecimalSeparator);
    // Zero discounts are left out and each remaining one is followed by a space, so 10, 0, 2.5
    // becomes "10 2,5 " where the decimal separator is a comma. The order text joins number and
    // line as 35/2, and is empty when both are NULL.
    const struct
    {
        int linea;
        QString descuento, pedido;
    } casos[] = {{1, "10 2" + coma + "5 ", "35/2"}, {2, "5 ", ""}, {3, "", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea);
        EXPECT_EQ(Campo(1, c.linea, "Descuento"), c.descuento);
        EXPECT_EQ(Campo(1, c.linea, "PedidoLinea"), c.pedido);
    }
}

// Pending lines only at first; the boxes show or hide loaded rows without a query, invoiced
// lines in red; the amount total goes through each receipt's rate.
TEST_F(ConsultaRecepciones, SituacionesColoresYTotales)
{
    Recepcion(1, 7);
    // Receipt 2 is in dollars at rate 2, so that converted and unconverted totals differ.
    Recepcion(2, 8, 2, 2);
    Linea(1, 1, 7, QStringLiteral("A"), 10);
    Linea(1, 2, 7, QStringLiteral("B"), 30, QStringLiteral("F-1"));
    Linea(2, 1, 8, QStringLiteral("C"), 100);
    TfCCOMCREC &f = Abrir();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Lineas(), (QStringList{"1/1", "2/1"}));
    // 10 at rate 1 plus 100 at rate 2 gives 210. The invoiced line of 30 is hidden and must not
    // count; with it the total would be 240 and the quantity 3.
    EXPECT_EQ(f.EditTotalImporte->Caption(), FormatFloat(PlantillasNumericas[3], 210) + u' ');
    EXPECT_EQ(f.EditTotalCantidad->Caption(), FormatFloat(PlantillasNumericas[1], 2) + u' ');
    // With the table emptied, a fresh query would return nothing. The invoiced line can therefore
    // appear only if it was already loaded and merely hidden.
    Ejecutar(QStringLiteral("DELETE FROM LENTRADA"));
    f.Facturados->click();
    EXPECT_EQ(Lineas(), (QStringList{"1/1", "1/2", "2/1"}));
    ASSERT_TRUE(IrA(1, 2));
    EXPECT_EQ(f.ColorFila(), QColor(255, 0, 0));
    ASSERT_TRUE(IrA(1, 1));
    // A default QColor is invalid, meaning that a pending row asks for no colour of its own.
    EXPECT_EQ(f.ColorFila(), QColor());
    f.ClientDataSet1->First();
    CapturarWidget(f, QStringLiteral("CCOMCREC"), QSize(1180, 620));
    // Clears the first box, leaving only invoiced lines; clearing the second as well leaves none.
    f.Pendientes->click();
    EXPECT_EQ(Lineas(), QStringList{"1/2"});
    f.Facturados->click();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The inverted rate divides.
    Linea(2, 1, 8, QStringLiteral("C"), 100);
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET TipoCambioInvertido = 'SI'"));
    // The UPDATE went straight to the database, so the open parameter dataset has to be read again
    // before the form can see it.
    ModuloDatos->ParamGenerales->Refresh();
    // Both boxes were off by now, so the pending one is switched back on. Only the new line of 100
    // exists, and 100 / 2 gives 50.
    f.Pendientes->click();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(f.EditTotalImporte->Caption(), FormatFloat(PlantillasNumericas[3], 50) + u' ');
}

} // namespace
