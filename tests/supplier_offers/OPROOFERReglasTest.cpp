// The offer line rules: what a code typed in the article column becomes, the production
// references and what they bring, the supplier's agreements and quantity ranges, the line
// amount in cascade, the alternative unit, the pick lists and the rewrite of every line after
// a confirmed header change.
#include "OPROOFERPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/DbError.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGridColumns.h"

namespace {

// Adds to the form fixture the tables that production references and supplier agreements are read
// from, plus three articles. It also records the notices that the form would show in a detail
// window, so tests compare them as text. Article A has an agreement only where a test inserts one.
class ReglasOferta : public FormularioOfertas
{
protected:
    void SetUp() override
    {
        FormularioOfertas::SetUp();
        // A return or a skip inside the base SetUp ends that function but not this one, so its
        // outcome is checked before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"OPERCION", "OORDEN", "UDADCOM", "UDADEXT", "PROVARTI", "PROVARTR"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(t), QStringLiteral("Database"), QString())) << t;
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('A', 'Artículo A', 'UD')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('B', 'Artículo B', 'KG')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('PINTURA', 'Pintura', 'L')"));
        // The viewer is shared by the whole program and the lambda below holds this fixture. The
        // earlier one is kept so that TearDown can put it back before the fixture is destroyed.
        visorAnterior = TModuloDatos::VisorDetalle();
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { avisos << titulo + u'|' + texto; };
    }

    void TearDown() override
    {
        TModuloDatos::VisorDetalle() = visorAnterior;
        FormularioOfertas::TearDown();
    }

    // An offer 3 of supplier 7 on 1 February 2025, in currency 1, open with a new line.
    TfOPROOFER &OfertaConLineaNueva()
    {
        Oferta(3);
        TfOPROOFER &f = Abrir();
        f.Table2->Append();
        return f;
    }

    // Types a value in the column of the field and leaves the column; false when refused.
    bool Teclear(TfOPROOFER &f, const char *campo, const QString &valor)
    {
        // The exit handler is given the grid and not the field, so the column has to be selected
        // before the handler runs.
        Columna(f, campo);
        f.Table2->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        // EAbort is how the form refuses a value after telling the user. Another exception is not
        // caught here and fails the test.
        try {
            f.DBGrid1ColExit(f.DBGrid1);
            return true;
        } catch (const EAbort &) {
            return false;
        }
    }

    QStringList avisos;
    std::function<void(const QString &, const QString &)> visorAnterior;
};

// The amount of a line whose quantity, price and discounts come in without a look-up.
TEST_F(ReglasOferta, ElImporteAplicaLosDescuentosEnCascadaRedondeandoCadaPaso)
{
    TfOPROOFER &f = OfertaConLineaNueva();
    Columna(f, "Precio");
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(10);
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(12.345);
    f.Table2->FieldByName(QStringLiteral("Dto1"))->SetAsFloat(10);
    f.Table2->FieldByName(QStringLiteral("Dto2"))->SetAsFloat(5);
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // 10 x 12.345 is 123.45; less 10% it is about 111.11, and 5% off that leaves 105.55. Adding
    // the discounts into one of 15% would give 104.93. The amount comes back as text with a
    // decimal comma.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importe FROM LOFERTAP WHERE Linea = 1")), QStringLiteral("105,55"));
}

TEST_F(ReglasOferta, LasOperacionesDeRutaYDeOrdenDebenSerExternas)
{
    // A route reference is read as RU:article/route/operation and a work order one as
    // OF:order/sequence. The external rows here are operation 20 of route R1 and sequence 1 of
    // order 5.
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, Descripcion) VALUES "
                            "('PIEZA', 'R1', 10, 'Interna', 'Torneado'), ('PIEZA', 'R1', 20, 'Externa', 'Cincado')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, TipoOperacion) VALUES "
                            "(12, 3, 'Interna'), (5, 1, 'Externa')"));
    TfOPROOFER &f = OfertaConLineaNueva();
    struct Caso
    {
        const char *codigo;
        const char *mensaje;
    };
    // A route operation that exists but is internal (10) and one that does not exist (30) have
    // different messages, while the three OF cases share one. "OF:5/1 OR 1=1" begins like the
    // external sequence 5/1 and is still refused, so the number must be valid as a whole. The two
    // unit tables are empty in this test.
    const Caso casos[] = {
        {"RU:PIEZA/R1/10", "¡La operación no es Externa!"},
        {"RU:PIEZA/R1/30", "¡No existe la operación exterior!"},
        {"RU:PIEZA/R1/1 OR 1=1", "¡No existe la operación exterior!"},
        {"OF:12/3", "¡La operación no es Externa!"},
        {"OF:12 OR 1=1/3", "¡La operación no es Externa!"},
        {"OF:5/1 OR 1=1", "¡La operación no es Externa!"},
        {"UC:55/9", "¡No existe la Unidad Comercial!"},
        {"UE:55/9", "¡No existe la Unidad Externa!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The recorded dialogues pile up, so they are cleared to compare the exact list of each
        // case. All the cases are typed into the same new line, which stays open after a refusal.
        dialogos.clear();
        EXPECT_FALSE(Teclear(f, "CodigoArticulo", QString::fromUtf8(c.codigo)));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|") + QString::fromUtf8(c.mensaje)});
    }
    // The external route operation names the line and becomes its destination.
    dialogos.clear();
    EXPECT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("RU:PIEZA/R1/20")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Linea(f, "Descripcion"), QStringLiteral("Cincado"));
    EXPECT_EQ(Linea(f, "Destino"), QStringLiteral("RU:PIEZA/R1/20"));
}

TEST_F(ReglasOferta, UnEstadoFueraDeLaListaSeRechaza)
{
    TfOPROOFER &f = OfertaConLineaNueva();
    EXPECT_FALSE(Teclear(f, "Estado", QStringLiteral("Cerrada")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor \"Cerrada\" de la columna \"Estado\" no es correcto !")});
    dialogos.clear();
    // The same line takes a state from the list after the refusal, so a bad value does not block
    // the column.
    EXPECT_TRUE(Teclear(f, "Estado", QStringLiteral("Denegada")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ReglasOferta, ElCodigoDelProveedorPasaAlNuestroYMuestraElAvisoDeOfertas)
{
    // The supplier's own code for article A is PROV-A. The agreement belongs to supplier 7, the
    // one of the offer, and carries a description different from the article's to show which of
    // the two reaches the line.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo, Descripcion, PrecioCompra) "
                            "VALUES (7, 'A', 'PROV-A', 'A según O''Neil', 3)"));
    // One text holds several notices, each under a title line ending in a colon. The supplier
    // offer's section has to be shown without the customer order's one that follows it.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TextoAviso = 'Aviso de Oferta de Proveedor:' + CHAR(13) + CHAR(10) + "
                            "'Pedir certificado' + CHAR(13) + CHAR(10) + 'Aviso de Pedido de Cliente:' + CHAR(13) + CHAR(10) + "
                            "'Otra cosa' WHERE Codigo = 'A'"));
    TfOPROOFER &f = OfertaConLineaNueva();
    ASSERT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("PROV-A")));
    EXPECT_EQ(Linea(f, "CodigoArticulo"), QStringLiteral("A"));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Aviso de Oferta de Proveedor|Pedir certificado")});
    // The description and the price come from the agreement, while the unit, which the agreement
    // does not give, comes from the article.
    EXPECT_EQ(Linea(f, "Descripcion"), QStringLiteral("A según O'Neil"));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Precio"))->AsFloat(), 3);
    EXPECT_EQ(Linea(f, "UnidadMedida"), QStringLiteral("UD"));
}

TEST_F(ReglasOferta, LaCantidadTomaElRangoDelProveedorYLaSegundaCantidadNo)
{
    // These parameters are set before the form opens because they decide which columns are
    // visible. With Cantidad2 hidden, Columna would leave the selection where it was and Teclear
    // would run the exit of another column.
    ParametroGeneral("NumeroDtosLineaCompra", QStringLiteral("3"));
    ParametroGeneral("CantidadUdAltCompra", QStringLiteral("SI"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadAlternativaCompra = 'CJ', FactorConversionCompra = 10 WHERE Codigo = 'A'"));
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (7, 'A', 3)"));
    // Both ranges cover the offer's date, 1 February 2025, so the quantity decides: 150 falls
    // between 100 and 999 and brings price 2 with discounts 4, 5 and 6, ahead of the general price
    // of 3.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, DesdeFecha, HastaFecha, DesdeCantidad, "
                            "HastaCantidad, PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3) VALUES "
                            "(7, 'A', 1, '2025-01-01', '2025-12-31', 0, 99, 2.5, 1, 2, 3), "
                            "(7, 'A', 2, '2025-01-01', '2025-12-31', 100, 999, 2, 4, 5, 6)"));
    TfOPROOFER &f = OfertaConLineaNueva();
    ASSERT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("A")));
    ASSERT_TRUE(Teclear(f, "Cantidad", QStringLiteral("150")));
    const auto valor = [&f](const char *campo) { return f.Table2->FieldByName(QString::fromLatin1(campo))->AsFloat(); };
    EXPECT_DOUBLE_EQ(valor("Precio"), 2);
    EXPECT_DOUBLE_EQ(valor("Dto1"), 4);
    EXPECT_DOUBLE_EQ(valor("Dto2"), 5);
    EXPECT_DOUBLE_EQ(valor("Dto3"), 6);
    // The expected figure is taken from the same conversion the warehouse module offers, so the
    // check does not depend on its rounding.
    EXPECT_DOUBLE_EQ(valor("Cantidad2"), MDAlmacen->ConvertirCantidad(150, QStringLiteral("A"), QStringLiteral("CompraAMedida")));

    // A new second quantity gives the first without a look at the ranges.
    ASSERT_TRUE(Teclear(f, "Cantidad2", QStringLiteral("3")));
    // With a factor of 10, the 3 typed becomes 30 or 0.3 depending on the direction of the
    // conversion. Either lies in the first range, whose price is 2.5 and first discount 1, so the
    // 2 and the 4 that remain show that the ranges were not read again.
    EXPECT_DOUBLE_EQ(valor("Cantidad"), MDAlmacen->ConvertirCantidad(3, QStringLiteral("A"), QStringLiteral("MedidaACompra")));
    EXPECT_DOUBLE_EQ(valor("Precio"), 2);
    EXPECT_DOUBLE_EQ(valor("Dto1"), 4);
}

TEST_F(ReglasOferta, UnaUnidadComercialDaSuArticuloCantidadYFechaConElDestino)
{
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad, FechaFinal) "
                            "VALUES (55, 2, 'PINTURA', 12, '2025-05-01')"));
    TfOPROOFER &f = OfertaConLineaNueva();
    // Order 55 exists but its unit 9 does not: both parts of the reference have to match.
    EXPECT_FALSE(Teclear(f, "CodigoArticulo", QStringLiteral("UC:55/9")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe la Unidad Comercial!")});
    dialogos.clear();
    ASSERT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("UC:55/2")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The unit's article replaces the reference typed in the column, and the reference is kept in
    // Destino. The quantity and the final date of the unit fill the line too.
    EXPECT_EQ(Linea(f, "CodigoArticulo"), QStringLiteral("PINTURA"));
    EXPECT_EQ(Linea(f, "Destino"), QStringLiteral("UC:55/2"));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), 12);
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("FechaEntrega"))->AsDateTime(), EncodeDate(2025, 5, 1));
}

TEST_F(ReglasOferta, AceptarElCambioDeLaCabeceraVuelveATomarLosPreciosDeLasEspecificaciones)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (7, 'A', 3)"));
    Oferta(3);
    Linea(3, 1, QStringLiteral("Ofertada"), 10, QStringLiteral("A"));
    Linea(3, 2, QStringLiteral("Ofertada"), 10, QStringLiteral("B"));
    // The stored prices differ from the agreement's, so a price taken again can be told from one
    // left as it was. Article B has no agreement.
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET Precio = 9 WHERE Linea = 1"));
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET Precio = 7 WHERE Linea = 2"));
    TfOPROOFER &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(2);
    // The answer must be queued before confirming, since the question is asked inside
    // pbConformeClick.
    respuestas = {QStringLiteral("SI")};
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos.value(0),
              QStringLiteral("C|¡El cambio qua ha realizado regrabará las líneas del registro!. ¿Está seguro de querer continuar?."));
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    // The flag that forces the lines to be recalculated must be down again once the rewrite ends,
    // or it would still be set for a later change.
    EXPECT_FALSE(f.ForzadoRecalculoLineas);
    const Variant especificacion =
        MDAlmacen->MirarEspecificacionProveedor(7, QStringLiteral("A"), QStringLiteral("PrecioCompra"), 2);
    const double precioA = especificacion[0].toDouble();
    // Valor gives text with a decimal comma, so it is converted before comparing numbers.
    const auto numero = [this](const char *sql) { return ConvertirTextoEnReal(Valor(QString::fromLatin1(sql)), QString()); };
    EXPECT_DOUBLE_EQ(numero("SELECT Precio FROM LOFERTAP WHERE Linea = 1"), precioA);
    EXPECT_DOUBLE_EQ(numero("SELECT Importe FROM LOFERTAP WHERE Linea = 1"), precioA * 10);
    // Without an agreement the price typed stays; the amount is taken again all the same.
    EXPECT_DOUBLE_EQ(numero("SELECT Precio FROM LOFERTAP WHERE Linea = 2"), 7);
    EXPECT_DOUBLE_EQ(numero("SELECT Importe FROM LOFERTAP WHERE Linea = 2"), 70);
}

// The VAT mode of a series rates the lines of the offer entered under it; the lines of any
// other offer take their supplier's mode, and its header its supplier's payment form.
TEST_F(ReglasOferta, LaModalidadYLaFormaDePagoDeLaSerieSoloValenParaLaOfertaQueSeIntroduce)
{
    Series("SI");
    // The series and the supplier disagree on purpose: payment form 9 and no VAT against form 4
    // and normal VAT. Each result then tells which of the two was used.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (5, 6, 9, 'Sin IVA')"));
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET ModalidadIVA = 'Normal'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TipoIVA = 1"));
    // The article's TipoIVA is the index into this table of rates, so type 1 gives 21% unless the
    // mode removes the tax.
    ModuloDatos->PorcentajeIVA[1] = 21;
    Oferta(3);
    TfOPROOFER &f = Abrir();
    // Types supplier 7 into the header and returns the payment form that results. The editor and
    // the field are both set because the exit handler is called directly. A header just added is
    // already being inserted and must not be put into edit.
    const auto proveedor = [&f] {
        if (f.Table1->State() == TDataSetState::dsBrowse) f.Table1->Edit();
        f.EditCodigoProveedor->setText(QStringLiteral("7"));
        f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
        f.EditCodigoProveedorExit(nullptr);
        return f.Table1->FieldByName(QStringLiteral("CodigoFPago"))->AsString();
    };
    const auto linea = [&] {
        f.Table2->Append();
        EXPECT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("A")));
        f.GrabarDatos(f.Table2);
        // Storing a line opens the next empty one, which is dropped here so that moving to another
        // offer finds nothing pending.
        f.Table2->Cancel();
    };
    f.AgregarClick(nullptr);
    TeclearNumero(QStringLiteral("5"));
    EXPECT_EQ(proveedor(), QStringLiteral("9"));
    f.pbConformeClick(nullptr);
    ASSERT_EQ(Cabecera(f, "NumeroOferta"), QStringLiteral("500001"));
    linea();
    // Offer 3 comes before 500001, so this leaves the offer entered under the series. Its mode and
    // payment form must stop counting from here, although the form is the same.
    f.pbPrimeroClick(nullptr);
    ASSERT_EQ(Cabecera(f, "NumeroOferta"), QStringLiteral("3"));
    linea();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOferta, CodigoArticulo, PorcentajeIVA FROM LOFERTAP "
                                                     "ORDER BY NumeroOferta")),
              QStringList({"3|A|21", "500001|A|0"}));
    EXPECT_TRUE(f.ModalidadIVASerie.isEmpty());
    EXPECT_EQ(proveedor(), QStringLiteral("4"));
    EXPECT_EQ(f.FormaPagoSerie, 0);
}

} // namespace
