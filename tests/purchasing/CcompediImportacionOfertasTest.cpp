// The import of supplier-offer lines into a purchase order: the quantity chosen in the offer
// picker, its second unit, the state the offer line takes and the offer's global state; an
// offer of another supplier refused before anything is written; a failing line that leaves
// neither its order line nor its offer line changed; a new order made from the offer.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/Ccompedi.h"
#include "offers/OPROIOFE.h"
#include "offers/Opromodu.h"

#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

// The fixture stands in for the user of the offer import. A test sets the answers to the message
// boxes, what is marked in the picker and how the picker is closed, clicks the import button of
// the order form and then reads the tables back with SQL. Order 12 and offer 30 are laid down
// afresh for each test.
class ImportacionOfertas : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it is
        // tested here before tables are touched that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("SOLICTD"), QStringLiteral("LSOLICTD"), QStringLiteral("OFERTAP"), QStringLiteral("LOFERTAP"),
                     QStringLiteral("ARTICULO")});
        // The module hangs from the application object and from the global pointer, so TearDown
        // has to delete it and clear the pointer itself.
        auto *ofertas = new TMDOfProveedor(QCoreApplication::instance());
        ofertas->ModuloDatosCreate(ofertas);
        MDOfProveedor = ofertas;
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARAGENE")) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        // An UPDATE on an empty PARAGENE would change nothing, which is why a row is made sure of
        // first. The parameters are changed by SQL behind the open table, so the table is
        // refreshed afterwards.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CantidadUdAltCompra = 'SI'"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        // With series switched off a new order gets its number without a question. The last test
        // switches them on to reach that question.
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET SituacionPedido = 'Pendiente', TipoPedido = 'Normal', SeriesPedidosC = 'NO'"));
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda) VALUES (7, 'Peña Hermanos', 1), (8, 'Otro', 1)"));
        // The two articles separate the cases of the second unit: 6 of CAJA give 6 x 4 = 24 in
        // Cantidad2, while TUERCA, with no alternative unit and factor 0, gives 0.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadAlternativaCompra, FactorConversionCompra) VALUES "
                                "('CAJA', 'Caja de tornillos', 'CJ', 4), ('TUERCA', 'Tuerca', NULL, 0)"));
        // Order 12 of supplier 7 already holds 4 of line 1 of offer 30.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, Estado, TipoPedido) "
                                "VALUES (12, '2026-01-10', 7, 1, 1, 'Pendiente', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, CodigoProveedor, CodigoArticulo, Cantidad, Precio, "
                                "Importe, Estado, NumeroOferta, LineaOferta) VALUES "
                                "(12, 1, '2026-01-10', 7, 'CAJA', 4, 2.5, 10, 'Pendiente', 30, 1)"));
        Oferta(30, 7);
        LineaOferta(30, 1, "CAJA", 10, "Ofertada");
        // The handler runs in place of the user each time a form is shown modally. It must end the
        // dialog on every path: a form other than the picker is reported and hidden, and the
        // picker is closed with one of its two buttons.
        TForm::AlMostrarModal() = [this](TForm &forma) {
            auto *d = qobject_cast<TfOPROIOFE *>(&forma);
            if (!d) {
                ADD_FAILURE() << "unexpected dialog " << forma.objectName().toStdString();
                forma.hide();
                return;
            }
            ++pickers;
            // The supplier is read before the test's own choice runs, because that choice may type
            // another one over it.
            proveedorPropuesto = d->EditCodigoProveedor->text();
            if (elegir) elegir(*d);
            (aceptar ? d->pbConforme : d->pbCancelar)->click();
        };
        dialogos.clear();
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it is taken away before anything else.
        // The form goes next, ahead of the offers module and of what the base class tears down.
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        delete MDOfProveedor;
        MDOfProveedor = nullptr;
        FormulariosCompras::TearDown();
    }

    // One arg(numero) fills every %1, so the number also ends up in Nombre and RazonSocial. An
    // order header made from an offer therefore shows which offer it was copied from.
    void Oferta(int numero, int proveedor)
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, Nombre, RazonSocial, Poblacion, "
                                "NuestraReferencia, EstadoGlobal, CodigoMoneda, Cambio, DtoComercial, TipoPortes, CodigoFPago) "
                                "VALUES (%1, '2026-01-02', %2, 'Nombre de la oferta %1', 'Razón %1', 'Bilbao', 'REF', 'Ofertada', 1, "
                                "1, 3, 'Debidos', 4)")
                     .arg(numero)
                     .arg(proveedor));
    }
    // The offer line carries price 2.5, discount 10 and an Importe of 0, so an amount other than 0
    // in the order line has been worked out by the import. Its supplier is 7 whatever the offer,
    // which leaves the OFERTAP row as the place where offer 31 differs. Destino holds the line
    // number and shows where an order line came from.
    void LineaOferta(int numero, int linea, const char *articulo, double cantidad, const char *estado,
                     const char *descripcion = "Del proveedor")
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, "
                                "Importe, PorcentajeIVA, PorcentajeRgo, Estado, CodigoProveedor, NuestraReferencia, Destino, "
                                "FechaEntrega) VALUES (%1, %2, '%3', '%6', %4, 2.5, 10, 0, 21, 5.2, '%5', 7, 'REF', 'Obra %2', "
                                "'2030-03-01')")
                     .arg(numero)
                     .arg(linea)
                     .arg(QLatin1String(articulo))
                     .arg(cantidad)
                     .arg(QLatin1String(estado))
                     .arg(QLatin1String(descripcion)));
    }

    // A test that opens the form several times keeps one alive at a time. The dialog log is
    // emptied after the constructor has run, so Textos() starts with the first message of the
    // import.
    TfCCOMPEDI &Abrir()
    {
        delete forma.data();
        forma = new TfCCOMPEDI(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    // In the picker: lists the open offers of the supplier typed.
    static void Cargar(TfOPROIOFE &d)
    {
        // The reference is emptied so that the supplier is what narrows the list. The refusal test
        // does the opposite and searches by reference across suppliers.
        d.EditNuestraReferencia->setText(QString());
        d.CargarLineas();
    }
    // In the picker: marks the line, optionally with another quantity typed (the state follows
    // when the column is left).
    static void Marcar(TfOPROIOFE &d, int oferta, int linea, double cantidad = -1)
    {
        // The offer has to be current before its line is looked up, since line numbers repeat
        // between offers and the second search goes by the number alone. A failed ASSERT returns
        // from this helper and not from the test.
        ASSERT_TRUE(d.OfertaP->Locate(QStringLiteral("NumeroOferta"), Variant(oferta))) << oferta;
        ASSERT_TRUE(d.LTemporal->Locate(QStringLiteral("Linea"), Variant(linea))) << linea;
        d.DBGrid2DblClick(d.DBGrid2);
        // A negative quantity keeps what the double click proposed, which is the pending quantity.
        if (cantidad < 0) return;
        Columna(d, "Cantidad");
        d.LTemporal->Edit();
        d.LTemporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
        // The selection moves away from Cantidad before Post, so the column is left while the row
        // is still being edited and the new state is stored together with the quantity.
        Columna(d, "Estado");
        d.LTemporal->Post();
    }
    static void Columna(TfOPROIOFE &d, const char *campo)
    {
        // The column is found by its field name, so a different column order does not matter. A
        // field that is not in the grid leaves the selection where it was.
        for (int i = 0; i < d.DBGrid2->Columns().Count(); ++i)
            if (d.DBGrid2->Columns()[i]->FieldName() == QLatin1String(campo)) d.DBGrid2->SetSelectedIndex(i);
    }

    // The result is one string, with columns parted by '|' and rows by a line feed, so a whole
    // table can be compared at once. Decimals come out with a comma, as in "2,5".
    QString Tabla(const char *sql) { return Filas(nucleo->Database, QString::fromLatin1(sql)).join(u'\n'); }

    // The guarded pointer becomes null if the form is destroyed elsewhere, and deleting null does
    // nothing, so Abrir and TearDown need no check.
    QPointer<TfCCOMPEDI> forma;
    std::function<void(TfOPROIOFE &)> elegir;
    bool aceptar = true;
    // The count lets a test prove that the import stopped before the picker was shown.
    int pickers = 0;
    QString proveedorPropuesto;
};

} // namespace

// An offer line is accepted once its whole quantity has been ordered, and the offer is resolved
// when no line of it is left offered. Taking 6 gives 4 + 6 = 10, the full line; taking 5 gives 9
// of 10, so line and offer both stay "Ofertada".
TEST_F(ImportacionOfertas, LaCantidadElegidaDecideElEstadoDeLaLineaDeOferta)
{
    // The amounts follow from the quantity: 6 x 2.5 = 15 less 10 % is 13.5, and 5 x 2.5 = 12.5
    // less 10 % is 11.25. The second quantities are 6 x 4 = 24 and 5 x 4 = 20.
    const struct
    {
        double elegida;          // -1: what the picker proposes (the 6 still pending)
        const char *linea;       // the order line written
        const char *estadoLinea; // of the offer line
        const char *estadoOferta;
    } casos[] = {
        {-1, "2|CAJA|Del proveedor|6|24|2,5|10|13,5|21|5,2|Obra 1|30|1|Pendiente|7", "Aceptada", "Resuelta"},
        {5, "2|CAJA|Del proveedor|5|20|2,5|10|11,25|21|5,2|Obra 1|30|1|Pendiente|7", "Ofertada", "Ofertada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.elegida);
        // Each case starts from the same state: without the line added by the previous case 6 are
        // pending again, and the offer and its line are open for the picker once more.
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC WHERE Linea > 1"));
        Ejecutar(QStringLiteral("UPDATE LOFERTAP SET Estado = 'Ofertada'"));
        Ejecutar(QStringLiteral("UPDATE OFERTAP SET EstadoGlobal = 'Ofertada'"));
        TfCCOMPEDI &f = Abrir();
        const bool zoom = f.pbGrid_Zoom->isChecked();
        elegir = [&](TfOPROIOFE &d) {
            Cargar(d);
            Marcar(d, 30, 1, c.elegida);
        };
        // "NO" sends the lines into the order the form is showing, which is order 12.
        respuestas = {QStringLiteral("NO")};
        f.pbImportar4_Oferta->Click();
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Desea crear un nuevo Pedido?")});
        // The picker was preset with the order's supplier.
        EXPECT_EQ(proveedorPropuesto, QStringLiteral("7"));
        EXPECT_EQ(Tabla("SELECT Linea, CodigoArticulo, Descripcion, Cantidad, Cantidad2, Precio, Dto1, Importe, PorcentajeIVA, "
                        "PorcentajeRgo, Destino, NumeroOferta, LineaOferta, Estado, CodigoProveedor FROM LPEDIDOC "
                        "WHERE NumeroPedido = 12 AND Linea > 1"),
                  QString::fromLatin1(c.linea));
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LOFERTAP WHERE NumeroOferta = 30 AND Linea = 1")),
                  QString::fromLatin1(c.estadoLinea));
        EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTAP WHERE NumeroOferta = 30")),
                  QString::fromLatin1(c.estadoOferta));
        EXPECT_FALSE(f.ImportandoOfertas);
        EXPECT_EQ(f.pbGrid_Zoom->isChecked(), zoom);
        // The form shows the order with its new line.
        EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(), 12);
        EXPECT_EQ(f.Table2->RecordCount(), 2);
    }
}

// The supplier of all the chosen offers is checked before the first write, so one foreign offer
// refuses the whole import, including the lines that would have matched.
TEST_F(ImportacionOfertas, UnaOfertaDeOtroProveedorSeRechazaAntesDeEscribirNada)
{
    Oferta(31, 8);
    LineaOferta(31, 1, "TUERCA", 3, "Ofertada");
    // Offer 32 belongs to the order's supplier and is not marked in either case. Its line is part
    // of both snapshots and must stay as it is.
    Oferta(32, 7);
    LineaOferta(32, 1, "TUERCA", 2, "Ofertada");
    const auto lineas = "SELECT NumeroPedido, Linea, NumeroOferta FROM LPEDIDOC ORDER BY NumeroPedido, Linea";
    const auto ofertas = "SELECT NumeroOferta, Linea, Estado FROM LOFERTAP ORDER BY NumeroOferta, Linea";
    const QString antesLineas = Tabla(lineas), antesOfertas = Tabla(ofertas);
    const struct
    {
        const char *caso;
        std::function<void(TfOPROIOFE &)> elegir;
    } casos[] = {
        {"only the other supplier's offer",
         [](TfOPROIOFE &d) {
             d.EditCodigoProveedor->setText(QStringLiteral("8"));
             // Setting the text from code does not leave the field, so its exit handler is called
             // by hand.
             d.EditCodigoProveedorExit(d.EditCodigoProveedor);
             Cargar(d);
             Marcar(d, 31, 1);
         }},
        // Chosen by our reference, the first offer is the order's supplier's and the second is not.
        {"a second offer of the other supplier",
         [](TfOPROIOFE &d) {
             d.EditCodigoProveedor->setText(QString());
             d.EditNuestraReferencia->setText(QStringLiteral("REF"));
             d.CargarLineas();
             // Offer 30 is marked first and would pass on its own, so a check of the first offer
             // alone would let offer 31 through.
             for (const int oferta : {30, 31}) {
                 ASSERT_TRUE(d.OfertaP->Locate(QStringLiteral("NumeroOferta"), Variant(oferta)));
                 d.DBGrid1DblClick(d.DBGrid1);
             }
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TfCCOMPEDI &f = Abrir();
        elegir = c.elegir;
        respuestas = {QStringLiteral("NO")};
        f.pbImportar4_Oferta->Click();
        EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¿Desea crear un nuevo Pedido?"),
                                         QStringLiteral("¡El Código de Proveedor debe ser igual al del registro existente!")}));
        EXPECT_EQ(Tabla(lineas), antesLineas);
        EXPECT_EQ(Tabla(ofertas), antesOfertas);
        EXPECT_FALSE(f.ImportandoOfertas);
    }
}

// Each line is written together with the new state of its offer line, so a failure undoes that
// pair and the import goes on with the next one.
TEST_F(ImportacionOfertas, UnFalloEnLaSegundaLineaNoCambiaNiSuLineaNiSuOferta)
{
    // The offer line 2 cannot become "Aceptada": another line of the offer is already
    // "Aceptada" with its description, and the company keeps that pair unique.
    LineaOferta(30, 2, "TUERCA", 3, "Ofertada", "Repetida");
    LineaOferta(30, 3, "TUERCA", 1, "Aceptada", "Repetida");
    LineaOferta(30, 4, "TUERCA", 2, "Ofertada", "Cuarta");
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX LOFERTAP_EstadoDescripcion ON LOFERTAP (Estado, Descripcion)"));
    TfCCOMPEDI &f = Abrir();
    elegir = [](TfOPROIOFE &d) {
        Cargar(d);
        ASSERT_TRUE(d.OfertaP->Locate(QStringLiteral("NumeroOferta"), Variant(30)));
        d.DBGrid1DblClick(d.DBGrid1);
    };
    respuestas = {QStringLiteral("NO")};
    f.pbImportar4_Oferta->Click();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¿Desea crear un nuevo Pedido?"),
                                     QStringLiteral("¡ El estado de la oferta no ha sido actualizado !")}));
    // Lines 1 and 4 were ordered and accepted; line 2 neither.
    EXPECT_EQ(Tabla("SELECT Linea, NumeroOferta, LineaOferta, Cantidad FROM LPEDIDOC WHERE NumeroPedido = 12 ORDER BY Linea"),
              QStringLiteral("1|30|1|4\n2|30|1|6\n3|30|4|2"));
    EXPECT_EQ(Tabla("SELECT Linea, Estado FROM LOFERTAP WHERE NumeroOferta = 30 ORDER BY Linea"),
              QStringLiteral("1|Aceptada\n2|Ofertada\n3|Aceptada\n4|Aceptada"));
    // The offer still has a line offered.
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTAP WHERE NumeroOferta = 30")), QStringLiteral("Ofertada"));
    EXPECT_EQ(f.Table2->RecordCount(), 3);
    EXPECT_FALSE(f.ImportandoOfertas);
}

// Lines of two offers go into one new order, numbered 13 after the existing 12. Its header comes
// from offer 30, the first one marked, and even the name is the offer's and not the one in
// PROVEEDR.
TEST_F(ImportacionOfertas, NuevoPedidoConLosDatosDeLaOferta)
{
    Oferta(33, 7);
    LineaOferta(33, 1, "TUERCA", 3, "Ofertada");
    LineaOferta(33, 2, "TUERCA", 5, "Ofertada");
    TfCCOMPEDI &f = Abrir();
    elegir = [](TfOPROIOFE &d) {
        Cargar(d);
        Marcar(d, 30, 1);
        Marcar(d, 33, 2);
    };
    respuestas = {QStringLiteral("SI")};
    f.pbImportar4_Oferta->Click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Desea crear un nuevo Pedido?")});
    EXPECT_EQ(Tabla("SELECT NumeroPedido, CodigoProveedor, Nombre, RazonSocial, Poblacion, DtoComercial, TipoPortes, CodigoFPago, "
                    "CodigoMoneda FROM PEDIDOC WHERE NumeroPedido <> 12"),
              QStringLiteral("13|7|Nombre de la oferta 30|Razón 30|Bilbao|3|Debidos|4|1"));
    EXPECT_EQ(Tabla("SELECT Linea, CodigoArticulo, Cantidad, Cantidad2, NumeroOferta, LineaOferta FROM LPEDIDOC "
                    "WHERE NumeroPedido = 13 ORDER BY Linea"),
              QStringLiteral("1|CAJA|6|24|30|1\n2|TUERCA|5|0|33|2"));
    // Each offer's global state follows its lines.
    EXPECT_EQ(Tabla("SELECT NumeroOferta, EstadoGlobal FROM OFERTAP ORDER BY NumeroOferta"),
              QStringLiteral("30|Resuelta\n33|Ofertada"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(), 13);
}

TEST_F(ImportacionOfertas, SinLineasElegidasOSinSerieNoSeEscribeNada)
{
    // The three counts come back as one row, so a single comparison covers orders, order lines and
    // accepted offer lines.
    const auto todo = "SELECT (SELECT COUNT(*) FROM PEDIDOC), (SELECT COUNT(*) FROM LPEDIDOC), "
                      "(SELECT COUNT(*) FROM LOFERTAP WHERE Estado = 'Aceptada')";
    const QString antes = Tabla(todo);
    // The picker cancelled after marking.
    {
        TfCCOMPEDI &f = Abrir();
        // The picker is closed with its cancel button after a line was marked. The answer "SI" to
        // the new order must not leave an empty header behind.
        aceptar = false;
        elegir = [](TfOPROIOFE &d) {
            Cargar(d);
            Marcar(d, 30, 1);
        };
        respuestas = {QStringLiteral("SI")};
        f.pbImportar4_Oferta->Click();
        EXPECT_EQ(pickers, 1);
        EXPECT_EQ(Tabla(todo), antes);
    }
    // Orders numbered by series: a series that is no number, or none, stops before the picker.
    Ejecutar(QStringLiteral("UPDATE PARACCOM SET SeriesPedidosC = 'SI'"));
    TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    // Series 3 exists, so "9" fails because that series is missing and not because the table is
    // empty.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (3, 6)"));
    for (const char *serie : {"abc", "9"}) {
        SCOPED_TRACE(serie);
        TfCCOMPEDI &f = Abrir();
        aceptar = true;
        // The cancelled picker above left the count at 1, so it starts again from 0 for each
        // series.
        pickers = 0;
        respuestas = {QStringLiteral("SI"), QString::fromLatin1(serie)};
        f.pbImportar4_Oferta->Click();
        EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¿Desea crear un nuevo Pedido?"),
                                         QStringLiteral("Introduzca la Serie por Defecto:"), QStringLiteral("¡ No existe la Serie !")}));
        EXPECT_EQ(pickers, 0);
        EXPECT_EQ(Tabla(todo), antes);
    }
}
