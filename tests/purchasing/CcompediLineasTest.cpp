// The purchase-order entry's lines as they are shown and filled in: line numbers, lots,
// amounts, the other unit, the customer-order cost, state colours and the version column.
#include "LineasPedidoPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include <QTabWidget>

namespace {

// The suite keeps a name of its own among the programs: sales has its own order lines.
using LineasPedidoCompra = LineasPedido;

// Types into the purchase-order entry's line table and checks the fields, colours and grid columns
// that follow from it. A test stores its master rows first, then opens the form with Abrir and
// appends or finds a line in Table2. Fields that merely prepare a case are set directly, while
// Teclear enters the one whose consequences are checked. Most appended lines are cancelled, so
// their values are read while still being edited; the last test posts one and reads it back from
// the server. Columna finds a grid column by its field name and gives null when there is none.
TColumn *Columna(TfCCOMPEDI &f, const char *campo)
{
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
        if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return f.DBGrid1->Columns()[i];
    return nullptr;
}

TEST_F(LineasPedidoCompra, UnaLineaNuevaSigueALaMayor)
{
    // The gap tells the numbering rules apart: the highest line plus one is 8, while a count plus
    // one would give 4 and the first free number 3.
    for (int l : {1, 2, 7}) Linea(l, QStringLiteral("A"), 1);
    TfCCOMPEDI &f = Abrir();
    f.Table2->Append();
    EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("8"));
    EXPECT_EQ(CampoLinea("NumeroPedido"), QStringLiteral("5"));
    f.Table2->Cancel();
}

TEST_F(LineasPedidoCompra, ElArticuloTraeSuLoteYElImporteSusDescuentos)
{
    Articulo("OPT", 0, 25);
    Articulo("MIN", 10, 25);
    TfCCOMPEDI &f = Abrir();
    // A zero quantity is filled from the article: OPT, with 0 and 25, gives 25, and MIN, with 10
    // and 25, gives 10. A quantity already typed, 3, stays although OPT has a lot of 25.
    const struct
    {
        const char *articulo;
        double cantidad, esperada;
    } lotes[] = {{"OPT", 0, 25}, {"MIN", 0, 10}, {"OPT", 3, 3}};
    for (const auto &c : lotes) {
        SCOPED_TRACE(c.articulo);
        f.Table2->Append();
        // The quantity goes in before the article, because typing the article is what decides
        // whether the lot replaces it.
        f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(c.cantidad);
        Teclear("CodigoArticulo", Variant(QString::fromLatin1(c.articulo)));
        EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad"), c.esperada);
        EXPECT_EQ(CampoLinea("Estado"), QStringLiteral("Pendiente"));
        EXPECT_EQ(CampoLinea("CodigoProveedor"), QStringLiteral("7"));
        f.Table2->Cancel();
    }
    // 3 at 10.00 with 10 %, 10 % and 0 %: 30.00, 27.00, 24.30.
    f.Table2->Append();
    for (const auto &[campo, valor] : {std::pair{"Cantidad", 3.0}, {"Precio", 10.0}, {"Dto1", 10.0}, {"Dto2", 10.0}, {"Dto3", 0.0}})
        Teclear(campo, Variant(valor));
    // The discounts apply one after the other; adding them up to 20 % would give 24.00 instead.
    EXPECT_DOUBLE_EQ(NumeroLinea("Importe"), 24.30);
    f.Table2->Cancel();
    // Cancelling must also leave no field marked as modified, or the marks would carry over to the
    // next line.
    EXPECT_TRUE(f.CamposModificados.isEmpty());
}

TEST_F(LineasPedidoCompra, LaCantidadEnLaOtraUnidad)
{
    ParametroGeneral("CantidadUdAltCompra", QStringLiteral("SI"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, UnidadMedida, UnidadAlternativaCompra, FactorConversionCompra) "
                            "VALUES ('CAJA', 'UD', 'CAJ', 12)"));
    TfCCOMPEDI &f = Abrir();
    f.Table2->Append();
    Teclear("CodigoArticulo", Variant(QStringLiteral("CAJA")));
    Teclear("Cantidad", Variant(3.0));
    // The expected quantity comes from the warehouse module's own conversion, so the test holds
    // the form to that rule and not to a second copy of it.
    const double medida = MDAlmacen->ConvertirCantidad(3, QStringLiteral("CAJA"), QStringLiteral("CompraAMedida"));
    // Guards the comparison below: if the conversion returned 3 unchanged, a form that merely
    // copied the quantity would pass.
    EXPECT_NE(medida, 3.0);
    EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad2"), medida);
    // The other direction: typing the second quantity must recompute the first with the opposite
    // conversion.
    Teclear("Cantidad2", Variant(72.0));
    EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad"), MDAlmacen->ConvertirCantidad(72, QStringLiteral("CAJA"), QStringLiteral("MedidaACompra")));
    f.Table2->Cancel();
}

TEST_F(LineasPedidoCompra, UnaLineaDePedidoDeClienteTomaElCosteDeSuOferta)
{
    Articulo("A");
    Articulo("B");
    // Both articles get a 5 % discount of their own, so a Dto1 of 0, 3 or 5 tells which source
    // priced the line.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET DtoLinea1 = 5"));
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra, DtoLinea1) VALUES (7, 'B', 4, 3)"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, NumeroOferta, LineaOferta) VALUES (30, 1, 'A', 60, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, NumeroOferta, LineaOferta) VALUES (30, 2, 'A', 60, 2)"));
    Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, TipoPrecio, PrecioCosto) VALUES (60, 1, 'Costo', 7.5)"));
    Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, TipoPrecio, PrecioCosto) VALUES (60, 2, 'Tarifa', 9)"));
    TfCCOMPEDI &f = Abrir();
    const struct
    {
        const char *articulo, *destino;
        double precio, dto1;
    } casos[] = {
        {"A", "PC:30/1", 7.5, 0},     // the offer line's cost, without discounts
        {"A", "PC:30/2", 2, 5},       // priced by the tariff: nothing changes
        {"B", "PC:30/1", 4, 3},       // the supplier's agreement holds
        {"A", "PC:30x/1", 2, 5},      // text parts name nothing
        {"A", "PC:30/1' OR '1'='1", 2, 5},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.destino);
        f.Table2->Append();
        f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QString::fromLatin1(c.articulo));
        f.Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(QString::fromLatin1(c.destino));
        // A starting price that no source holds: finding 2 afterwards means that nothing replaced
        // it.
        f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(2);
        // The quantity is typed last because its entry sets off the pricing, which needs the
        // article and the destination already in place.
        Teclear("Cantidad", Variant(2.0));
        EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), c.precio);
        EXPECT_DOUBLE_EQ(NumeroLinea("Dto1"), c.dto1);
        f.Table2->Cancel();
    }
    // References that match nothing are passed over silently, without a message to the user.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(LineasPedidoCompra, LasUnidadesDeOrdenesDeTrabajoLlenanLaLinea)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, FactorConversionCompra) VALUES ('CHAPA', 4)"));
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad, FechaFinal, Precio, Descuento, Importe) "
                            "VALUES (3, 1, 'CHAPA', 20, '2026-02-02', 2.5, 10, 45)"));
    Ejecutar(QStringLiteral("INSERT INTO UDADEXT (NumeroOrden, Unidad, Cantidad, FechaFinal, PrecioTrabajos, PrecioMateriales) "
                            "VALUES (3, 2, 6, '2026-02-03', 4, 1.5)"));
    TfCCOMPEDI &f = Abrir();
    f.Table2->Append();
    Teclear("CodigoArticulo", Variant(QStringLiteral("UC:3/1")));
    // The reference is typed in the article field; the unit's article takes its place there and
    // the reference moves to Destino.
    EXPECT_EQ(CampoLinea("CodigoArticulo"), QStringLiteral("CHAPA"));
    EXPECT_EQ(CampoLinea("Destino"), QStringLiteral("UC:3/1"));
    // The work order counts in the article's measure and the line in purchase units of 4: 20 / 4 =
    // 5 units, at 2.5 * 4 = 10 each. With the 10 % discount that is 45, the amount stored in the
    // unit.
    EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad"), 5);
    EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), 10);
    EXPECT_DOUBLE_EQ(NumeroLinea("Dto1"), 10);
    EXPECT_EQ(CampoLinea("FechaEntrega"), QStringLiteral("02/02/2026"));
    f.Table2->Cancel();
    f.Table2->Append();
    Teclear("CodigoArticulo", Variant(QStringLiteral("UE:3/2")));
    EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad"), 6);
    // An external unit adds its two prices, 4 for the work and 1.5 for the materials: 5.5, and 6 *
    // 5.5 = 33.
    EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), 5.5);
    EXPECT_DOUBLE_EQ(NumeroLinea("Importe"), 33);
    f.Table2->Cancel();
}

TEST_F(LineasPedidoCompra, UnaOperacionSubcontratadaTomaElPrecioDelRangoDelProveedor)
{
    CrearTablas({QStringLiteral("PROVOPE"), QStringLiteral("PROVOPER")});
    Articulo("PIEZA");
    // Operation 20 of route R1 of order 9, at 40 in the base currency, 10 pieces of 2 units.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoRuta, CodigoArticulo) VALUES (9, 'R1', 'PIEZA')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, Cantidad, NumeroOperacion, "
                            "FactorConversionCompra, TipoOperacion, Tarifa, Descripcion) "
                            "VALUES (9, 1, 'PIEZA', 10, 20, 2, 'Externa', 40, 'Cincado')"));
    TfCCOMPEDI &f = Abrir();
    f.Table2->Append();
    Teclear("CodigoArticulo", Variant(QStringLiteral("OF:9/1")));
    EXPECT_EQ(CampoLinea("Descripcion"), QStringLiteral("Cincado"));
    EXPECT_EQ(CampoLinea("Destino"), QStringLiteral("OF:9/1"));
    // 10 pieces by the factor 2 make 20, and at the operation's own rate of 40 the amount is 800.
    // No supplier price is stored yet, so that rate is what remains.
    EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad"), 20);
    EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), 40);
    EXPECT_DOUBLE_EQ(NumeroLinea("Importe"), 800);
    f.Table2->Cancel();
    // The supplier's agreed price for the operation, and a range from 15 pieces in January.
    Ejecutar(QStringLiteral("INSERT INTO PROVOPE (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Precio, "
                            "Descripcion) VALUES (7, 'PIEZA', 'R1', 20, 35, 'Cincado azul')"));
    Ejecutar(QStringLiteral("INSERT INTO PROVOPER (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, "
                            "DesdeFecha, HastaFecha, DesdeCantidad, HastaCantidad, Precio) "
                            "VALUES (7, 'PIEZA', 'R1', 20, 1, '2026-01-01', '2026-01-31', 15, 100, 30)"));
    f.Table2->Append();
    Teclear("CodigoArticulo", Variant(QStringLiteral("OF:9/1")));
    EXPECT_EQ(CampoLinea("Descripcion"), QStringLiteral("Cincado azul"));
    // The quantity is again 20, inside the range from 15 to 100, so the range's 30 goes before the
    // agreed 35; the description comes from the agreement.
    EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), 30);
    // Below the range the supplier's agreed price for the operation holds.
    Teclear("Cantidad", Variant(5.0));
    // Changing the quantity prices the line anew: 5 lies under the range's lower limit of 15, and
    // 5 * 35 = 175.
    EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), 35);
    EXPECT_DOUBLE_EQ(NumeroLinea("Importe"), 175);
    f.Table2->Cancel();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // An order sequence that does not exist, or typed with text, leaves the line as it was.
    f.Table2->Append();
    for (const char *referencia : {"OF:9/2", "OF:9x/1", "OF:9/1;DELETE FROM OORDEN"}) {
        SCOPED_TRACE(referencia);
        // Each reference starts without modified marks left by the one before, since the three
        // share one appended line.
        f.CamposModificados.clear();
        f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QString::fromLatin1(referencia));
        // The recalculation is called directly, so an exception would reach this check instead of
        // being handled on the way.
        EXPECT_NO_THROW(f.RecalcularLinea(QStringLiteral("CodigoArticulo")));
        EXPECT_EQ(CampoLinea("Destino"), QString());
    }
    f.Table2->Cancel();
    // The single operation is still stored, so the text after the semicolon was not run as a
    // statement.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OORDEN")), QStringLiteral("1"));
}

TEST_F(LineasPedidoCompra, ElColorDeCadaLineaSigueASuEstado)
{
    Linea(1, QStringLiteral("A"), 10, "Previsto");
    Linea(2, QStringLiteral("A"), 10, "Pendiente");
    Linea(3, QStringLiteral("A"), 10, "Pendiente");
    Linea(4, QStringLiteral("A"), 10, "Terminado");
    Linea(5, QStringLiteral("A"), 10, "Anulado");
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, NumeroPedido, LineaPedido, Cantidad) VALUES (1, 1, 5, 2, 4)"));
    TfCCOMPEDI &f = Abrir();
    const struct
    {
        int linea;
        QColor color;
        double pendiente;
    } casos[] = {{1, QColor(0, 128, 0), -1}, {2, QColor(0, 0, 255), 6}, {3, QColor(), 10}, {4, QColor(255, 0, 0), 0},
                 {5, QColor(128, 128, 128), 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea);
        // Both functions work on the line the table stands on, so each case first moves there by
        // order and line number.
        ASSERT_TRUE(f.Table2->FindKey({Variant(5), Variant(c.linea)}));
        EXPECT_EQ(f.ColorLinea(), c.color);
        if (c.pendiente >= 0) EXPECT_DOUBLE_EQ(f.PendienteRecibirLinea(), c.pendiente);
    }
}

TEST_F(LineasPedidoCompra, LaRejillaLeeCadaLineaUnaVezYOtraVezCuandoCambia)
{
    Articulo("A");
    for (int i = 1; i <= 6; ++i) Linea(i, QStringLiteral("A"), 10);
    TfCCOMPEDI &f = Abrir();
    f.DBGrid1->resize(1200, 400);
    // Painting into a pixmap draws the grid without showing the window, and this first pass does
    // the reading that later ones can reuse.
    f.DBGrid1->grab();
    // Drawing the same lines again asks the server nothing.
    const quint64 antes = nucleo->Database->Session().batchesRun();
    f.DBGrid1->grab();
    f.DBGrid1->grab();
    EXPECT_EQ(nucleo->Database->Session().batchesRun(), antes);
    ASSERT_TRUE(f.Table2->FindKey({Variant(5), Variant(2)}));
    EXPECT_EQ(f.DibujoLineaActual().pendiente, QStringLiteral("10"));
    // A receipt of line 2 shows once the lines are read again: partly received, in blue.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, NumeroPedido, LineaPedido, Cantidad) VALUES (1, 1, 5, 2, 4)"));
    // The receipt was written past the form, so the table has to be refreshed before the drawing
    // can know of it: 10 - 4 = 6 pending.
    TModuloDatos::RefrescarTabla(f.Table2);
    // The line is located again after the refresh, so that the checks do not depend on where it
    // left the table.
    ASSERT_TRUE(f.Table2->FindKey({Variant(5), Variant(2)}));
    EXPECT_EQ(f.DibujoLineaActual().pendiente, QStringLiteral("6"));
    EXPECT_EQ(f.DibujoLineaActual().color, QColor(0, 0, 255));
    // An edited quantity is drawn from its new value.
    f.Table2->Edit();
    // The change is never posted, so the 12 can only come from the line being edited and not from
    // what was read before.
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(12);
    EXPECT_TRUE(f.DibujoLineaActual().cantidad.startsWith(QStringLiteral("12"))) << f.DibujoLineaActual().cantidad.toStdString();
    f.Table2->Cancel();
}

TEST_F(LineasPedidoCompra, LaColumnaVersionSoloConControlDeVersiones)
{
    Articulo("A");
    Linea(1, QStringLiteral("A"), 1);
    for (const char *control : {"NO", "SI"}) {
        SCOPED_TRACE(control);
        // The parameter is stored before the form is opened, so that the form is built under the
        // value being tested.
        ParametroAlmacen("ControlVersion", QString::fromLatin1(control));
        TfCCOMPEDI &f = Abrir();
        const bool si = qstrcmp(control, "SI") == 0;
        EXPECT_EQ(Columna(f, "Version")->Visible(), si);
        f.Table2->First();
        // With the control on, the list offers the versions of the current line's article, which
        // is why the table goes to the first line before; with it off the list is empty.
        EXPECT_EQ(Columna(f, "Version")->PickList(), si ? QStringList({"V1", "V2"}) : QStringList());
        // The form of this pass goes away before the next one opens its own under the other value.
        delete forma.data();
    }
}

TEST_F(LineasPedidoCompra, LaPaginaStocksSoloCuandoSeVe)
{
    Articulo("A");
    Linea(1, QStringLiteral("A"), 10);
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, NumeroPedido, LineaPedido, Cantidad) VALUES (1, 1, 5, 1, 4)"));
    TfCCOMPEDI &f = Abrir();
    f.Table2->First();
    // Standing on the line is not enough: the received quantity stays blank while another page is
    // in front.
    EXPECT_TRUE(f.EditRecibida->text().isEmpty());
    f.PageControlPie->setCurrentWidget(f.TabStocks);
    EXPECT_FALSE(f.EditRecibida->text().isEmpty());
    EXPECT_TRUE(f.EditRecibida->text().startsWith(u'4')) << f.EditRecibida->text().toStdString();
    EXPECT_FALSE(f.EditPteRecibir->text().isEmpty());
}

} // namespace

// A line is stored only under its own order's header. While the header is not stored (its post
// refused), the line is not stored either: neither under the order another workstation has
// meanwhile saved with the number the header shows, nor alone. The header's own reason is said
// again, the line stays as typed, and once the header is stored the line follows it.
TEST_F(LineasPedidoCompra, UnaLineaEsperaASuCabeceraSinUnirseAlPedidoDeOtroPuesto)
{
    Articulo("A");
    TfCCOMPEDI &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    ASSERT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsString(), QStringLiteral("6"));
    // A supplier of 0 makes the header's post fail, which leaves it in insert mode, showing number
    // 6 but not stored.
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(0);
    f.pbConformeClick(f.pbConforme);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    // Another workstation stores order 6 meanwhile.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, Estado, TipoPedido) "
                            "VALUES (6, '2026-01-12', 7, 1, 1, 'Pendiente', 'Normal')"));
    f.Table2->Append();
    Teclear("CodigoArticulo", Variant(QStringLiteral("A")));
    Teclear("Cantidad", Variant(12.5));
    Teclear("Precio", Variant(3.35));
    // Cleared so that the list compared below holds just what storing the line says, and not the
    // refusal already given by the button.
    dialogos.clear();
    f.GrabarDatos(f.Table2);
    // The count covers the whole table, so it rules out a line under the other workstation's order
    // 6 as well as one without a header.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QStringLiteral("0"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe asignar el Código del Proveedor!")});
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad"), 12.5);

    // With its supplier the header is stored first, under the next number, and the line with it.
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    // Setting the field from code does not leave the edit, so its exit handler is called by hand.
    f.EditCodigoProveedorExit(f.EditCodigoProveedor);
    // The answer is queued before the call that asks; accepting the new number moves the header
    // from 6 to 7.
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¡El pedido 6 ya existe!. ¿Desea que se reasigne uno nuevo?")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM PEDIDOC WHERE NumeroPedido = 7")), QStringLiteral("7"));
    // The order stored meanwhile under number 6 must gain no line from the renumbering.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE NumeroPedido = 6")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONVERT(varchar(10), Linea) + '|' + CodigoArticulo + '|' + CONVERT(varchar(20), "
                                   "CONVERT(decimal(10, 2), Cantidad)) + '|' + CONVERT(varchar(10), CodigoProveedor) FROM LPEDIDOC "
                                   "WHERE NumeroPedido = 7")),
              QStringLiteral("1|A|12.50|7"));
}
