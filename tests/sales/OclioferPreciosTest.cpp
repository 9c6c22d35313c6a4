// The pricing of customer-offer lines: the cost from the price type, the benefit and the
// amount; the freight terms against the paid-freight threshold; the net weight; the price
// carried to the order lines and the uninvoiced delivery-note lines made from a line.
#include "OclioferPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/DateTime.h"

namespace {

// Adds to the base form fixture one purchase of TORNILLO, so that a price type based on the last
// purchase has a figure to find. The tests below override parameters, supplier choice or customer
// rows on top of it.
class PreciosOferta : public FormularioOfertasCliente
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the inserts below need its database. A skip or fatal
        // failure raised there only leaves that function, so the next line has to test for both
        // before any SQL runs.
        FormularioOfertasCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // TORNILLO was last bought at 8.00 a unit (gross), with a discount the gross price ignores.
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Cambio) VALUES (1, 1)"));
        // The purchase line holds 8 gross with 50 % off, while the stock movement that points to
        // it holds the net 4. The two figures differ on purpose: a cost of 8 in the tests can only
        // come from the purchase line.
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad, Precio, Dto1) VALUES (1, 1, 10, 8, 50)"));
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Precio, "
                                "NumeroDocumento, LineaDocumento) VALUES (1, 'TORNILLO', '2026-10-01', '10:00', 'EC', 10, 4, '1', '1')"));
    }
};

// Follows one line from entry to posting: cost 8 plus 25 % gives a price of 10, and 10 units give
// 100. The later steps reuse the same line, so each expectation depends on the values left by the
// one before.
TEST_F(PreciosOferta, UltimaCompraConBeneficioDaCostoPrecioEImporte)
{
    Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Ult.Compra', Beneficio = 25"));
    Oferta(10);
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    // The price type is already there after Append, before any article is typed; it comes from the
    // parameters set above.
    EXPECT_EQ(Linea("TipoPrecio"), QStringLiteral("Ult.Compra"));
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("10")));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("PrecioCosto"))->AsFloat(), 8.0);
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("PorcentajeBeneficio"))->AsFloat(), 25.0);
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Precio"))->AsFloat(), 10.0);
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Importe"))->AsFloat(), 100.0);
    // A price typed by hand stays when a discount column is left; the amount follows.
    Columna("Precio");
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(12);
    // Leaving the discount column recalculates the amount only: 10 x 12 = 120, less 10 % = 108.
    // Had the price been derived again from the cost, it would be 10 and the amount 90.
    ASSERT_TRUE(Teclear("Dto1", QStringLiteral("10")));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Precio"))->AsFloat(), 12.0);
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Importe"))->AsFloat(), 108.0);
    // A new quantity takes the default price type and its cost again.
    Columna("PrecioCosto");
    f.Table2->FieldByName(QStringLiteral("PrecioCosto"))->SetAsFloat(3);
    // Typing the quantity replaces both hand-made values: the cost goes from 3 back to 8, and the
    // price from 12 back to 8 + 25 % = 10.
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("20")));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("PrecioCosto"))->AsFloat(), 8.0);
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Precio"))->AsFloat(), 10.0);
    // Posting goes through GrabarDatos, which stores the line and then leaves the table inserting
    // the next one, already numbered 2.
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio FROM LOFERTA WHERE NumeroOferta = 10 AND Linea = 1")), QStringLiteral("10"));
    // The line posted, the next one opens.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Linea("Linea"), QStringLiteral("2"));
}

// The three discounts are added before they are applied: 10 + 5 + 5 = 20 %, so 100 becomes 80.
// Applied one after the other they would give 81.23.
TEST_F(PreciosOferta, ElProveedorDescuentaSusTresDescuentosJuntos)
{
    EXPECT_DOUBLE_EQ(TfOCLIOFER::PrecioCostoProveedor(100, 10, 5, 5, 2), 80.0);
    EXPECT_DOUBLE_EQ(TfOCLIOFER::PrecioCostoProveedor(10, 0, 0, 0, 2), 10.0);
    // The last argument is the number of decimals of the result: 3.333 is rounded to 3.33 even
    // without a discount.
    EXPECT_DOUBLE_EQ(TfOCLIOFER::PrecioCostoProveedor(3.333, 0, 0, 0, 2), 3.33);
}

// The supplier's price is chosen among the article's supplier agreements.
TEST_F(PreciosOferta, ElPrecioDelProveedorElegidoEsElCosto)
{
    Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Proveedor', Beneficio = 25"));
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3) "
                            "VALUES (7, 'TORNILLO', 100, 10, 5, 5)"));
    QStringList busquedas;
    // The choice is the key of the agreement, supplier first and article second. The callback
    // captures it by reference, so assigning a new value later in the test changes what the next
    // search returns.
    Variant eleccion = Variant::fromArray({Variant(QStringLiteral("7")), Variant(QStringLiteral("TORNILLO"))});
    // Stands in for the user's search window: it records the table and filter asked for and
    // returns the prepared choice.
    nucleo->BuscarRegistroConFiltro = [&](const QString &tabla, int, const QString &filtro, const QString &) {
        busquedas << tabla + u'|' + filtro;
        return eleccion;
    };
    Oferta(10);
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("2")));
    // The search must be limited to the typed article. Taking value(0) gives an empty string when
    // no search took place, so the test fails here instead of reading past the list.
    EXPECT_EQ(busquedas.value(0), QStringLiteral("PROVARTI|CodigoArticulo = 'TORNILLO'"));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("PrecioCosto"))->AsFloat(), 80.0);
    EXPECT_EQ(Linea("CodigoProveedor"), QStringLiteral("7"));
    // The benefit is applied to the discounted supplier cost: 80 + 25 % = 100.
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Precio"))->AsFloat(), 100.0);
    // Nothing chosen: the line keeps its cost.
    eleccion = Variant::null();
    Columna("PrecioCosto");
    f.Table2->FieldByName(QStringLiteral("PrecioCosto"))->SetAsFloat(50);
    // The quantity asks for the supplier's price again, but a null choice leaves the typed 50 in
    // place.
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("PrecioCosto"))->AsFloat(), 50.0);
    // The callback refers to local variables of this test, so it is removed before they go out of
    // scope.
    nucleo->BuscarRegistroConFiltro = nullptr;
}

// The line's price and texts go into the customer-article agreement, quotes and all; the
// agreement master opens once it is part of the program.
TEST_F(PreciosOferta, LaLineaGrabadaGeneraLaEspecificacionDelCliente)
{
    Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Tarifa', AgregarPrecioAEspec = 'SI'"));
    Oferta(10);
    LineaOferta(10, 1);
    TfOCLIOFER &f = Abrir();
    f.Table2->Edit();
    // Both kinds of quote are in the text because either could break a statement built from it.
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tornillo 1/2\" O'Neil"));
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(2.5);
    respuestas = {QStringLiteral("SI")};
    // The exception comes from opening the agreement master, after the agreement has been written:
    // the count below finds the row already stored.
    EXPECT_THROW(f.GrabarDatos(f.Table2), ENoDisponible);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Desea generar una especificación para esta línea?")});
    // The doubled quote is SQL for a single one, so the row must hold O'Neil exactly as typed,
    // together with the price 2.5.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI WHERE CodigoCliente = 5 AND CodigoArticulo = 'TORNILLO' "
                                   "AND Descripcion = 'Tornillo 1/2\" O''Neil' AND PrecioVenta = 2.5")),
              QStringLiteral("1"));
    // Again: it exists, and is updated only when the user agrees.
    dialogos.clear();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(3);
    // The first reply accepts generating the agreement and the second refuses to overwrite it.
    // Nothing is thrown this time, and the agreement keeps 2.5 although the line now has 3.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(dialogos, QStringList({"C|¿Desea generar una especificación para esta línea?",
                                     "C|La especificación ya existe ¿Desea actualizarla con los nuevos valores?"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI WHERE PrecioVenta = 2.5")), QStringLiteral("1"));
}

// A customer price is taken as it stands: the 25 % parameter is set to 0 on the line, otherwise
// 7.5 would be raised to about 9.38. The row's discount comes along too: 4 x 7.5 = 30, less 10 % =
// 27.
TEST_F(PreciosOferta, LaTarifaDelClienteEsYaUnPrecioDeVentaSinBeneficio)
{
    Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Tarifa', Beneficio = 25"));
    // The date and quantity ranges are left very wide so that the quantity of 4 falls inside them
    // and the row applies.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTR (CodigoCliente, CodigoArticulo, Linea, DesdeFecha, HastaFecha, DesdeCantidad, "
                            "HastaCantidad, PrecioVenta, DtoLinea1, DtoLinea2, DtoLinea3, Comision) VALUES "
                            "(5, 'TORNILLO', 1, '01/01/1900', '12/31/9940', 0, 999999999, 7.5, 10, 0, 0, 0)"));
    Oferta(10);
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("4")));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("PrecioCosto"))->AsFloat(), 7.5);
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("PorcentajeBeneficio"))->AsFloat(), 0.0);
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Precio"))->AsFloat(), 7.5);
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Dto1"))->AsFloat(), 10.0);
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Importe"))->AsFloat(), 27.0);
}

// The calls to portes build on each other: each one starts from the freight terms and amount the
// previous call left in the offer.
TEST_F(PreciosOferta, PortesDebidosPasanAPagadosDesdeElUmbralYVuelven)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET TipoPortes = 'Debidos', PortesPagadosDesde = 1000 WHERE Codigo = 6"));
    Oferta(10, 6);
    Ejecutar(QStringLiteral("UPDATE OFERTA SET TipoPortes = 'Debidos', ImportePortes = 30"));
    TfOCLIOFER &f = Abrir();
    // Fills the offer totals with zeros except position 5, the figure compared with the threshold,
    // recalculates the freight and returns the stored terms and amount as one text.
    const auto portes = [&](double base) {
        f.TotalesOferta = QList<double>(24, 0);
        f.TotalesOferta[5] = base;
        f.CalculoPortes();
        return Valor(QStringLiteral("SELECT TipoPortes FROM OFERTA")) + u'/' + Valor(QStringLiteral("SELECT ImportePortes FROM OFERTA"));
    };
    EXPECT_EQ(portes(999.99), QStringLiteral("Debidos/30"));
    // The threshold itself counts as reached: 999.99 stays Debidos, 1000 turns to Pagados and sets
    // the freight amount to 0.
    EXPECT_EQ(portes(1000), QStringLiteral("Pagados/0"));
    // Falling below the threshold brings back the customer's terms but not the earlier amount: the
    // 30 was cleared when the freight became paid.
    EXPECT_EQ(portes(999), QStringLiteral("Debidos/0"));
    // A threshold of 0 never forces paid freight.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET PortesPagadosDesde = 0 WHERE Codigo = 6"));
    EXPECT_EQ(portes(5000), QStringLiteral("Debidos/0"));
    // A customer without its own terms follows the company's.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET TipoPortes = '' WHERE Codigo = 6"));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET TipoPortesVenta = 'Pagados'"));
    // The general parameters are kept in an open table, so a change made directly by SQL has to be
    // reloaded before the form can see it.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    // With a threshold of 0 and a base of only 1, Pagados can only come from the company's terms.
    EXPECT_EQ(portes(1), QStringLiteral("Pagados/0"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The price travels from offer line to order line and from there to the delivery-note lines. Three
// posts are checked: accepted, declined, and one without a price change.
TEST_F(PreciosOferta, ElPrecioNuevoPasaAPedidosYAlbaranesSinFacturar)
{
    Oferta(10);
    LineaOferta(10, 1, QStringLiteral("Aceptada"), QStringLiteral("TORNILLO"), 5, 2);
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoMoneda) VALUES (40, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Precio, Dto1, NumeroOferta, LineaOferta) VALUES "
                            "(40, 1, 3, 2, 10, 10, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda) VALUES (5, 1), (6, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Cantidad, Precio, NumeroFactura, NumeroRegistro, LineaRegistro) "
                            "VALUES (5, 1, 1, 2, 77, 40, 1), (6, 1, 2, 2, 0, 40, 1)"));
    TfOCLIOFER &f = Abrir();
    f.Table2->Edit();
    Columna("Precio");
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(4);
    respuestas = {QStringLiteral("SI")};
    f.GrabarDatos(f.Table2);
    // One reply serves two entries: the one marked C is a question, the one marked A only a notice
    // about the invoiced note.
    EXPECT_EQ(dialogos, QStringList({"C|¿Desea propagar el precio de la Línea de Oferta a las Líneas de Pedido y Líneas de Albarán "
                                     "(sin facturar) asociadas?",
                                     "A|El Albarán 5 está facturado. Su precio no será modificado."}));
    // 3 x 4 less 10 %.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE Precio = 4 AND Importe = 10.8")), QStringLiteral("1"));
    // Ordered by note number: the invoiced note 5 stays at 2 and note 6 takes the 4, which makes
    // its amount 2 x 4 = 8.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Precio FROM LALBARAN ORDER BY NumeroAlbaran")),
              (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importe FROM LALBARAN WHERE NumeroAlbaran = 6")), QStringLiteral("8"));
    // Declined, the collected order lines are forgotten: the next post asks nothing.
    dialogos.clear();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(5);
    respuestas = {QStringLiteral("NO")};
    f.GrabarDatos(f.Table2);
    // Only the question appears. The notice about note 5 belongs to the propagation, which a
    // refusal stops, so the order line stays at 4 while the offer line has 5.
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio FROM LPEDIDO")), QStringLiteral("4"));
    dialogos.clear();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Pieza O'Neil"));
    // Only the description changed here, so the post must not ask about prices, even though offer
    // and order now differ.
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LOFERTA")), QStringLiteral("Pieza O'Neil"));
}

} // namespace

namespace {

// The figures that the data layer hands over as text carry the decimal comma; read the
// regional way they keep their decimals.
class PreciosOfertaConDecimales : public PreciosOferta
{
protected:
    // Reads a field of the current line as a number. It goes through the open form, so call it
    // only after Abrir.
    double Campo(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsFloat(); }
    // The rows of a statement that match, counted.
    int Cuantas(const QString &sentencia) { return Valor(sentencia).toInt(); }
};

// In Simple mode the percentage is added to the cost: 4.30 + 10 % = 4.73, and 3 units give 14.19.
// The tolerance of 1e-9 absorbs binary rounding only, so a lost or extra decimal still fails.
TEST_F(PreciosOfertaConDecimales, ElPrecioStandardConDecimalesDaCostoPrecioEImporte)
{
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET ModoMargenBeneficio = 'Simple'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Standard', Beneficio = 10"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = 4.30 WHERE Codigo = 'TORNILLO'"));
    Oferta(10);
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("3")));
    EXPECT_NEAR(Campo("PrecioCosto"), 4.30, 1e-9);
    EXPECT_NEAR(Campo("Precio"), 4.73, 1e-9);
    EXPECT_NEAR(Campo("Importe"), 14.19, 1e-9);
    ASSERT_TRUE(Teclear("Dto1", QStringLiteral("5")));
    // 14.19 less 5 % is 13.4805; the line must hold it rounded to 13.48.
    EXPECT_NEAR(Campo("Importe"), 13.48, 1e-9);
    // An article without a standard price leaves the cost as it was.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = NULL WHERE Codigo = 'TORNILLO'"));
    // With no standard price to read, the cost stays at 4.30 and does not drop to 0, and the price
    // stays at 4.73.
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("4")));
    EXPECT_NEAR(Campo("PrecioCosto"), 4.30, 1e-9);
    EXPECT_NEAR(Campo("Precio"), 4.73, 1e-9);
}

// The benefit parameter with a fraction: 8,00 and 12,5 % give 9,00, not the cost.
TEST_F(PreciosOfertaConDecimales, ElBeneficioConDecimalesSubeElPrecio)
{
    Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Ult.Compra', Beneficio = 12.5"));
    Oferta(10);
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("2")));
    EXPECT_NEAR(Campo("PrecioCosto"), 8.0, 1e-9);
    EXPECT_NEAR(Campo("PorcentajeBeneficio"), 12.5, 1e-9);
    // Cutting the percentage to 12 would give 8.96, so this also shows that the fraction is used.
    EXPECT_NEAR(Campo("Precio"), 9.0, 1e-9);
    EXPECT_NEAR(Campo("Importe"), 18.0, 1e-9);
}

// The supplier's price 100,50 less 2,5 %: 97,99.
TEST_F(PreciosOfertaConDecimales, ElPrecioDelProveedorConDecimalesEsElCosto)
{
    Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Proveedor', Beneficio = 0"));
    // The NULL second discount must count as 0. The exact result is 97.9875, rounded to 97.99;
    // with a benefit of 0 the price equals that cost.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3) "
                            "VALUES (7, 'TORNILLO', 100.50, 2.5, NULL, 0)"));
    nucleo->BuscarRegistroConFiltro = [](const QString &, int, const QString &, const QString &) {
        return Variant::fromArray({Variant(QStringLiteral("7")), Variant(QStringLiteral("TORNILLO"))});
    };
    Oferta(10);
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("2")));
    EXPECT_NEAR(Campo("PrecioCosto"), 97.99, 1e-9);
    EXPECT_EQ(Linea("CodigoProveedor"), QStringLiteral("7"));
    EXPECT_NEAR(Campo("Precio"), 97.99, 1e-9);
    nucleo->BuscarRegistroConFiltro = nullptr;
}

// A price of 4,00 carried to order lines of 2,5 units with 10 % and of 3 units with 2,5 %, and
// to an uninvoiced delivery-note line of 1,5 units with 2,5 %.
TEST_F(PreciosOfertaConDecimales, ElPrecioPropagadoCalculaImportesConCantidadesYDescuentosConDecimales)
{
    Oferta(10);
    LineaOferta(10, 1, QStringLiteral("Aceptada"), QStringLiteral("TORNILLO"), 5.5, 2.5);
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoMoneda) VALUES (40, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Precio, Dto1, NumeroOferta, LineaOferta) VALUES "
                            "(40, 1, 2.5, 2.5, 10, 10, 1), (40, 2, 3, 2.5, 2.5, 10, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda) VALUES (6, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Cantidad, Precio, Dto1, NumeroFactura, NumeroRegistro, "
                            "LineaRegistro) VALUES (6, 1, 1.5, 2.5, 2.5, 0, 40, 2)"));
    TfOCLIOFER &f = Abrir();
    f.Table2->Edit();
    Columna("Precio");
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(4);
    respuestas = {QStringLiteral("SI")};
    f.GrabarDatos(f.Table2);
    // No notice follows the question, because the only delivery note is not invoiced.
    EXPECT_EQ(dialogos, QStringList{"C|¿Desea propagar el precio de la Línea de Oferta a las Líneas de Pedido y Líneas de Albarán "
                                    "(sin facturar) asociadas?"});
    // The amount is matched within half a cent on each side, since an exact comparison in SQL
    // could miss a stored floating-point value.
    EXPECT_EQ(Cuantas(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE Linea = 1 AND Precio = 4 AND Importe > 8.995 AND Importe < 9.005")),
              1);
    EXPECT_EQ(Cuantas(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE Linea = 2 AND Precio = 4 AND Importe > 11.695 AND Importe < 11.705")),
              1);
    EXPECT_EQ(Cuantas(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE Precio = 4 AND Importe > 5.845 AND Importe < 5.855")), 1);
}

} // namespace
