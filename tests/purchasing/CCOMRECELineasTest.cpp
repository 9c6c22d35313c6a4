// Goods-receipt lines as they are typed and posted: the new line's number, the completion of
// description, prices and amount, the stock movement of a post, the rewrite of an edit, a
// movement that cannot be written, and the guards of invoiced lines.
#include "LineasRecepcionPrueba.h"

#include "genew/nucleo/Geneinic.h"

#include <QDir>
#include <QImage>

namespace {

// The dialogs recorded in dialogos are compared as whole strings, with the "A|" prefix and the
// inner spaces, so a reworded message in the form must be reworded here too.
const QString kMovimientoNoRegistrado = QStringLiteral("A|¡ Movimiento no registrado !");
const QString kIncompleta = QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// The next number is the largest one below 9000 plus one: with 1, 2, 7 and 9000 stored it is 8.
// The gap from 3 to 6 is not filled, and 9000 does not push the new line to 9001.
TEST_F(LineasRecepcion, UnaLineaNuevaSigueALaMayorOrdinaria)
{
    for (int l : {1, 2, 7, 9000})
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo) VALUES (1, %1, 'X')").arg(l));
    Parametro("PARAALMA", "ControlAlmacenes", QStringLiteral("SI"));
    Parametro("PARAALMA", "AlmacenEntrada", QStringLiteral("A1"));
    TfCCOMRECE &f = Abrir();
    f.Table2->Append();
    EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("8"));
    EXPECT_EQ(CampoLinea("NumeroRegistro"), QStringLiteral("1"));
    EXPECT_EQ(CampoLinea("CodigoAlmacenEntrada"), QStringLiteral("A1"));
    EXPECT_EQ(f.DBGrid1->SelectedIndex(), 0);
    f.Table2->Cancel();
    // A cancelled append must leave no field names noted as modified, or the next line would start
    // with the changes of this one.
    EXPECT_TRUE(f.CamposModificados.isEmpty());
    // A line another step writes between two appends is counted by the second.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo) VALUES (1, 8, 'X')"));
    // The table is not refreshed between the insert and this append. A number remembered from the
    // first append would give 8 again, which is now taken; 9 shows that the stored rows are
    // counted afresh.
    f.Table2->Append();
    EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("9"));
    f.Table2->Cancel();

    // With line 8999 taken no line is added: 9000 and above are the automatic ones.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo) VALUES (1, 8999, 'X')"));
    TModuloDatos::RefrescarTabla(f.Table2);
    // Emptied here so that the comparison below accepts the limit's message and no other. The
    // largest ordinary line is now 8999 and the next would be 9000, so the append is refused
    // although 3 to 6 are free.
    dialogos.clear();
    EXPECT_THROW(f.Table2->Append(), EAbort);
    // The refused append leaves no half-made line behind, which is why no Cancel follows.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No es posible agregar más líneas al registro de entrada (máximo 8999)!")});
}

TEST_F(LineasRecepcion, AgregarConDuplicacionCopiaLaUltimaLineaYSinEllaNo)
{
    Articulo(QStringLiteral("A"));
    Articulo(QStringLiteral("B"));
    TfCCOMRECE &f = Abrir();
    Grabar(QStringLiteral("A"), 4, 7.25);
    Grabar(QStringLiteral("B"), 12.5, 3.35, 2.5);

    // Duplicating: the new line, added after the last, is a copy of it under its own number,
    // without its movement.
    f.Agregar->SetCaption(QStringLiteral("&Agregar con Duplicación"));
    // The same Append call copies or not according to the button's caption at that moment; nothing
    // else changes between the three appends of this test. Two lines are posted with different
    // values so that a copy of the first would be noticed.
    f.Table2->Append();
    EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("3"));
    EXPECT_EQ(CampoLinea("CodigoArticulo"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad"), 12.5);
    EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), 3.35);
    EXPECT_DOUBLE_EQ(NumeroLinea("Dto1"), 2.5);
    // The posted line B has its own movement. A copied NumeroMovimiento would tie two lines to one
    // movement, and rewriting or deleting one line would then touch the stock of the other.
    EXPECT_TRUE(f.Table2->FieldByName(QStringLiteral("NumeroMovimiento"))->IsNull());
    f.Table2->Cancel();

    // Adding plainly: nothing of the last line, even after a copy was made.
    f.Agregar->SetCaption(QStringLiteral("&Agregar"));
    f.Table2->Append();
    EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("3"));
    EXPECT_EQ(CampoLinea("CodigoArticulo"), QString());
    EXPECT_TRUE(f.Table2->FieldByName(QStringLiteral("Cantidad"))->IsNull());
    f.Table2->Cancel();

    // And duplicating again copies it again.
    f.Agregar->SetCaption(QStringLiteral("&Agregar con Duplicación"));
    f.Table2->Append();
    EXPECT_EQ(CampoLinea("CodigoArticulo"), QStringLiteral("B"));
    f.Table2->Cancel();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(LineasRecepcion, LaLineaSeCompletaAlTeclear)
{
    Articulo(QStringLiteral("A"));
    Articulo(QStringLiteral("P"));
    // The agreement belongs to supplier 7, the one the receipt's lines carry. Article A has no
    // agreement here, so the prices in the table of cases are the typed ones.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, Descripcion, PrecioCompra, DtoLinea1) "
                            "VALUES (7, 'P', 'Tornillo del proveedor', 4, 3)"));
    TfCCOMRECE &f = Abrir();
    const struct
    {
        double cantidad, precio, dto1, dto2, importe;
    } importes[] = {
        {10, 5, 10, 0, 45},       // 50.00 less 10 %
        {10, 5, 10, 10, 40.5},    // 50.00, 45.00, 40.50 in cascade
        {3, 0.335, 0, 0, 1.01},   // 1.005 rounded half away from zero
        {-3, 5, 0, 0, -15},
    };
    // Each case is appended and cancelled, so it starts from a new line and stores nothing. The
    // order of typing matters: the article may bring its own price and discount, and a new
    // quantity sets the discounts again, so price and discounts are typed after both.
    for (const auto &c : importes) {
        SCOPED_TRACE(c.importe);
        f.Table2->Append();
        Teclear("CodigoArticulo", Variant(QStringLiteral("A")));
        Teclear("Cantidad", Variant(c.cantidad));
        Teclear("Precio", Variant(c.precio));
        Teclear("Dto1", Variant(c.dto1));
        Teclear("Dto2", Variant(c.dto2));
        EXPECT_DOUBLE_EQ(NumeroLinea("Importe"), c.importe);
        f.Table2->Cancel();
    }
    // The supplier's agreement gives description, price and discount.
    f.Table2->Append();
    Teclear("CodigoArticulo", Variant(QStringLiteral("P")));
    EXPECT_EQ(CampoLinea("Descripcion"), QStringLiteral("Tornillo del proveedor"));
    EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), 4);
    EXPECT_DOUBLE_EQ(NumeroLinea("Dto1"), 3);
    Teclear("Cantidad", Variant(10.0));
    // Quantity is the one value typed after the article: 10 at 4.00 is 40.00, less 3 % (1.20)
    // leaves 38.80.
    EXPECT_DOUBLE_EQ(NumeroLinea("Importe"), 38.8);
    f.Table2->Cancel();
}

TEST_F(LineasRecepcion, GrabarUnaLineaEscribeSuMovimiento)
{
    Articulo(QStringLiteral("A"));
    Parametro("PARAGENE", "CantidadUdAltCompra", QStringLiteral("SI"));
    ArticuloCon(QStringLiteral("CAJA"), QStringLiteral("UnidadAlternativaCompra, FactorConversionCompra"), QStringLiteral("'CAJ', 12"));
    TfCCOMRECE &f = Abrir();

    // 10 at 5.00 less 10 %: an entry of 10 at 4.50 worth 45.00.
    Grabar(QStringLiteral("A"), 10, 5, 10);
    EXPECT_DOUBLE_EQ(NumeroLinea("Importe"), 45);
    // A movement reads as type, quantity, price, amount and article, with a decimal comma. Its
    // price is net: 50.00 less 10 % is 45.00, and 45.00 over 10 units gives 4.50, not the 5.00
    // typed.
    EXPECT_EQ(Movimientos(1), QStringList{QStringLiteral("EC|10|4,5|45|A")});
    // Line and movement point at each other: the line keeps the movement's Numero and the movement
    // keeps the line's number in LineaDocumento. Both ends must agree for a later edit or delete
    // to find the right movement.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroMovimiento FROM LENTRADA WHERE Linea = 1")),
              Valor(QStringLiteral("SELECT Numero FROM MOVIMTO WHERE LineaDocumento = 1")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM LENTRADA WHERE Linea = 1")), QStringLiteral("7"));

    // A negative quantity leaves stock.
    Grabar(QStringLiteral("A"), -3, 5);
    // The sign goes into the type of movement, not into its figures: -3 at 5.00 is a line of
    // -15.00, but the movement is an SDC of 3 worth 15.
    EXPECT_EQ(Movimientos(2), QStringList{QStringLiteral("SDC|3|5|15|A")});

    // Two boxes of 12: 24 units move, at the amount over 24.
    NuevaLinea(QStringLiteral("CAJA"), 2, 12);
    // NuevaLinea leaves the line unposted, so the conversion is already visible before the post: 2
    // boxes by 12 are 24 units. The amount is 2 by 12.00, and 24.00 over 24 units makes the
    // movement's price 1.
    EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad2"), 24);
    f.Table2->Post();
    EXPECT_EQ(Movimientos(3), QStringList{QStringLiteral("EC|24|1|24|CAJA")});

    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(LineasRecepcion, UnaCaducidadVaciaQuedaVaciaEnLaLineaYEnSuMovimiento)
{
    Articulo(QStringLiteral("A"));
    TfCCOMRECE &f = Abrir();
    // Reads the expiry of a line and of the movement it points at now, as "line|movement". The
    // join goes through NumeroMovimiento, so it holds even if a rewrite gives the movement another
    // number. A zero date stored in place of NULL would read 'fecha' and be caught.
    const auto caducidades = [this](int linea) {
        return Valor(QStringLiteral("SELECT CASE WHEN L.FechaCaducidad IS NULL THEN 'vacía' ELSE 'fecha' END, "
                                    "CASE WHEN M.FechaCaducidad IS NULL THEN 'vacía' ELSE 'fecha' END FROM LENTRADA L "
                                    "JOIN MOVIMTO M ON M.Numero = L.NumeroMovimiento WHERE L.NumeroRegistro = 1 AND L.Linea = %1")
                         .arg(linea));
    };
    // A line typed without expiry, and one with it.
    Grabar(QStringLiteral("A"), 2, 5);
    EXPECT_EQ(caducidades(1), QStringLiteral("vacía|vacía"));
    NuevaLinea(QStringLiteral("A"), 3, 5);
    f.Table2->FieldByName(QStringLiteral("FechaCaducidad"))->SetValue(Variant::fromDateTime(EncodeDate(2027, 5, 31)));
    f.Table2->Post();
    EXPECT_EQ(caducidades(2), QStringLiteral("fecha|fecha"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE FechaCaducidad = '2027-05-31'")), QStringLiteral("1"));

    // Rewriting the first line keeps its expiry empty; clearing the second empties both.
    f.Table2->First();
    f.Table2->Edit();
    Teclear("Cantidad", Variant(4.0));
    f.Table2->Post();
    EXPECT_EQ(caducidades(1), QStringLiteral("vacía|vacía"));
    f.Table2->Last();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("FechaCaducidad"))->Clear();
    f.Table2->Post();
    EXPECT_EQ(caducidades(2), QStringLiteral("vacía|vacía"));
    // Moving the header's date rewrites the lines and their movements: still no expiry.
    respuestas = {QStringLiteral("SI")};
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(EncodeDate(2026, 3, 12)));
    f.GrabarDatos(f.Table1);
    EXPECT_EQ(caducidades(1), QStringLiteral("vacía|vacía"));
    EXPECT_EQ(caducidades(2), QStringLiteral("vacía|vacía"));
    // Both movements carrying the new date proves that they were really rewritten; without this
    // count the two checks above could pass on rows that had not been touched.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE Fecha = '2026-03-12'")), QStringLiteral("2"));
}

TEST_F(LineasRecepcion, CambiarSoloLaDescripcionReescribeElMovimiento)
{
    Articulo(QStringLiteral("A"));
    TfCCOMRECE &f = Abrir();
    Grabar(QStringLiteral("A"), 10, 5, 10);
    const QString antes = Valor(QStringLiteral("SELECT NumeroMovimiento FROM LENTRADA WHERE Linea = 1"));
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Otra descripción"));
    f.Table2->Post();
    EXPECT_EQ(Movimientos(1), QStringList{QStringLiteral("EC|10|4,5|45|A")});
    const QString despues = Valor(QStringLiteral("SELECT NumeroMovimiento FROM LENTRADA WHERE Linea = 1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Numero FROM MOVIMTO WHERE LineaDocumento = 1")), despues);
    // The rewrite may keep the movement's number or give a new one. If it is kept, one row must
    // have it; if it changed, say from 1 to 2, no row numbered 1 may remain, or the stock would be
    // counted twice.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE Numero = ") + antes),
              antes == despues ? QStringLiteral("1") : QStringLiteral("0"));

    // A new quantity moves the new quantity (the supplier's ranges set the discounts again).
    f.Table2->Edit();
    Teclear("Cantidad", Variant(4.0));
    // Typed after the quantity, because the quantity would overwrite it. 4 at 5.00 is 20.00, less
    // 10 % is 18.00, and over 4 units the price is again 4.50.
    Teclear("Dto1", Variant(10.0));
    f.Table2->Post();
    EXPECT_EQ(Movimientos(1), QStringList{QStringLiteral("EC|4|4,5|18|A")});
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(LineasRecepcion, UnMovimientoQueFallaNoDejaNiLineaNiMovimiento)
{
    // Under warehouse control a movement without a warehouse asks for one; no answer, no movement.
    Articulo(QStringLiteral("A"));
    Ejecutar(QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen) VALUES ('A', '')"));
    Parametro("PARAALMA", "ControlAlmacenes", QStringLiteral("SI"));
    TfCCOMRECE &f = Abrir();
    NuevaLinea(QStringLiteral("A"), 10, 5, 10);
    f.Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->SetAsString(QString());
    // Messages from opening the form and typing the line are dropped, so the two looked for below
    // come from the post.
    dialogos.clear();
    EXPECT_THROW(f.Table2->Post(), EAbort);
    EXPECT_TRUE(dialogos.contains(kMovimientoNoRegistrado)) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.contains(kIncompleta)) << dialogos.join(u'\n').toStdString();
    f.Table2->Cancel();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
    // Both flags must be down again after the failure: a raised ErrorEnTransaccion makes a post
    // inside an open unit of work be refused, so it would spoil lines that have nothing wrong.
    EXPECT_FALSE(ErrorEnTransaccion);
}

TEST_F(LineasRecepcion, UnaLineaFacturadaNoSeModificaNiSeElimina)
{
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroFactura) "
                            "VALUES (1, 1, 'A', 2, 'F-1')"));
    TfCCOMRECE &f = Abrir();
    // The refusal comes on entering the edit, before any field can be changed, and the table stays
    // in browse.
    EXPECT_THROW(f.Table2->Edit(), EAbort);
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    EXPECT_THROW(f.Table2->Delete(), EAbort);
    // The whole list is compared, in order: the edit's message, then the delete's, with no
    // confirmation question in between. In "1/1" the receipt comes first and the line second.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡Esta línea está asociada a la Factura Número F-1!. Debe eliminar la factura "
                                                    "para poder modificar la línea."),
                                     QStringLiteral("A|La línea de registro: 1/1 no puede eliminarse por estar asociada a la "
                                                    "factura N. F-1")}));
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|A|2")});
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace

namespace {

// Two posted lines as the grid shows them; KRM_CAPTURAS names a folder to keep the picture in.
TEST_F(LineasRecepcion, LaRejillaMuestraLasLineasGrabadas)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Descripcion = 'Tornillo hexagonal M8' WHERE Codigo = 'TORNILLO'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Descripcion = 'Tuerca autoblocante M8' WHERE Codigo = 'TUERCA'"));
    TfCCOMRECE &f = Abrir();
    Grabar(QStringLiteral("TORNILLO"), 10, 5, 10);
    Grabar(QStringLiteral("TUERCA"), 250, 0.12);
    f.Table2->First();
    f.show();
    f.DBGrid1->SetSelectedIndex(0);
    // Lets Qt deliver the pending layout and paint events of the window just shown before its
    // picture is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Table2->RecordCount(), 2);
    const QImage imagen = f.grab().toImage();
    EXPECT_FALSE(imagen.isNull());
    // Without the variable the test writes no file and just asks for a picture that is not null.
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(QStringLiteral("lines.png"))));
    }
    EXPECT_EQ(Movimientos(2), QStringList{QStringLiteral("EC|250|0,12|30|TUERCA")});
}

} // namespace

namespace {

// A subcontracted operation: its quantity comes from the order; the operation's own tariff is
// per measuring unit and is divided by the purchase factor (0 counts as 1); a supplier's range
// price is kept as it is.
TEST_F(LineasRecepcion, UnaOperacionSubcontratadaTomaSuCantidadYSuPrecio)
{
    for (const char *tabla : {"PROVOPE", "PROVOPER", "OORDALT"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, CodigoRuta, Situacion) VALUES (5, 'TORNILLO', 'R1', 'Abierta')"));
    // A reference such as OF:5/1 names the order and the NumeroSecuencia, not the NumeroOperacion:
    // 5/1 is operation 20 with factor 4, and 5/2 is operation 30 with factor 0.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, TipoOperacion, "
                            "Cantidad, Tarifa, FactorConversionCompra) VALUES (5, 1, 'TORNILLO', 20, 'Externa', 6, 12, 4)"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, TipoOperacion, "
                            "Cantidad, Tarifa, FactorConversionCompra) VALUES (5, 2, 'TORNILLO', 30, 'Externa', 6, 12, 0)"));
    // Found through the order's article and route and operation 20, so it can serve 5/1 but not
    // 5/2. It starts at 50 units: a quantity of 8 falls back on the operation's tariff.
    Ejecutar(QStringLiteral("INSERT INTO PROVOPER (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, DesdeFecha, "
                            "HastaFecha, DesdeCantidad, HastaCantidad, Precio) "
                            "VALUES (7, 'TORNILLO', 'R1', 20, 1, '2026-01-01', '2026-12-31', 50, 100, 2.5)"));
    TfCCOMRECE &f = Abrir();
    const struct
    {
        const char *referencia;
        double cantidad, precio;
    } casos[] = {
        {"OF:5/1", 8, 3},     // 12 over the factor 4
        {"OF:5/2", 8, 12},    // factor 0: as 1
        {"OF:5/1", 60, 2.5},  // the supplier's range price for 50 to 100
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cantidad);
        f.Table2->Append();
        Teclear("CodigoArticulo", Variant(QString::fromLatin1(c.referencia)));
        EXPECT_EQ(CampoLinea("Destino"), QString::fromLatin1(c.referencia));
        // The order's quantity of 6 is proposed first and then typed over, and the price follows
        // the typed one: 8 gives 12 / 4 = 3 and an amount of 24, while 60 gives 2.5 and 150.
        // Dividing the range price by the factor as well would give 0.625.
        EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad"), 6);
        Teclear("Cantidad", Variant(c.cantidad));
        EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), c.precio);
        EXPECT_DOUBLE_EQ(NumeroLinea("Importe"), c.cantidad * c.precio);
        f.Table2->Cancel();
    }
    // References whose parts are not whole numbers name no operation.
    for (const char *referencia : {"OF:5x/1", "OF:5/1' OR '1'='1"}) {
        SCOPED_TRACE(referencia);
        f.Table2->Append();
        Teclear("CodigoArticulo", Variant(QString::fromLatin1(referencia)));
        EXPECT_DOUBLE_EQ(NumeroLinea("Cantidad"), 0);
        Teclear("Cantidad", Variant(8.0));
        EXPECT_DOUBLE_EQ(NumeroLinea("Precio"), 0);
        f.Table2->Cancel();
    }
}

// Components a supplier keeps in consignment move from the supplier's warehouse into
// production and out to it; posting the line again moves them again, deleting it removes them.
TEST_F(LineasRecepcion, LosComponentesEnConsignacionSeTraspasan)
{
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('CONS', 'Consigna')"));
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('PROD', 'Producción')"));
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET CodigoAlmacenConsignacion = 'CONS' WHERE Codigo = 7"));
    Parametro("PARAALMA", "AlmacenProduccion", QStringLiteral("PROD"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TraspasoConsignacion = 'SI' WHERE Codigo = 'TORNILLO'"));
    Articulo(QStringLiteral("CHAPA"));
    Articulo(QStringLiteral("RECORTE"));
    // 0.5 of CHAPA goes into one TORNILLO, so 10 units take 5. RECORTE is of type 'Desperdicio'
    // and must not move, although its 0.1 would come to 1.
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad, Tipo) "
                            "VALUES ('TORNILLO', '', 1, 'CHAPA', 0.5, 'Material')"));
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad, Tipo) "
                            "VALUES ('TORNILLO', '', 2, 'RECORTE', 0.1, 'Desperdicio')"));
    TfCCOMRECE &f = Abrir();
    Grabar(QStringLiteral("TORNILLO"), 10, 5);
    // Leaves out the line's own EC entry and sorts by Numero, so the order of writing is checked
    // too: out of CONS, into PROD, then out of PROD.
    const auto traspasos = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, CodigoArticulo, Cantidad, CodigoAlmacen FROM MOVIMTO "
                                                      "WHERE LineaDocumento = 1 AND TipoMovimiento <> 'EC' ORDER BY Numero"));
    };
    EXPECT_EQ(traspasos(), (QStringList{QStringLiteral("ST|CHAPA|5|CONS"), QStringLiteral("ET|CHAPA|5|PROD"),
                                        QStringLiteral("SOF|CHAPA|5|PROD")}));
    // The quantity falls to 4, so CHAPA falls to 2. Three rows and not six show that the earlier
    // transfers were replaced and not added to.
    f.Table2->Edit();
    Teclear("Cantidad", Variant(4.0));
    f.Table2->Post();
    EXPECT_EQ(traspasos(), (QStringList{QStringLiteral("ST|CHAPA|2|CONS"), QStringLiteral("ET|CHAPA|2|PROD"),
                                        QStringLiteral("SOF|CHAPA|2|PROD")}));
    f.Table2->Delete();
    EXPECT_TRUE(traspasos().isEmpty());
    // Counts the EC entry as well, which traspasos leaves out: after the delete nothing of the
    // line remains in stock.
    EXPECT_EQ(FilasMovimientos(), 0);
}

} // namespace
