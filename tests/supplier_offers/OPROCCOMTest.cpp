// The comparative analysis of offers.
#include "OPROOFERPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCOMLDOC.h"
#include "supplier_offers/OPROCCOM.h"

#include <QApplication>

namespace {

class AnalisisComparativo : public FormularioOfertas
{
protected:
    void SetUp() override
    {
        FormularioOfertas::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only. Without
        // this check the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("PEDIDOC"), QStringLiteral("Database"), QString()));
        // Two requests under one reference, to suppliers 7 and 8, and each supplier's offer.
        for (const auto &[solicitud, proveedor] : {std::pair{1, 7}, std::pair{2, 8}})
            Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, NuestraReferencia, "
                                    "DescripcionReferencia, EstadoGlobal) VALUES (%1, '2025-01-10', %2, 'O''NEILL-7', "
                                    "'Obra O''Neill', 'Terminada')")
                         .arg(solicitud)
                         .arg(proveedor));
        // The base of this offer is 10 x 11.4 + 2 x 10 + 4 x 1 = 138, and with 21 % tax 166.98.
        // The next one gives 10 x 12.5 = 125 and 151.25. The tests expect these figures.
        OfertaDe(1, 7, 1, {{1, "TOR-10", 10, 11.4}, {2, "ARAND", 2, 10}, {3, "TUERCA", 4, 1}});
        OfertaDe(2, 8, 2, {{1, "TOR-10", 10, 12.5}});
        // Another reference's offer only counts for its own.
        OfertaDe(3, 7, 0, {{1, "TOR-10", 1, 1}}, QStringLiteral("OTRA"));
    }
    void TearDown() override
    {
        // Documentos returns a list of its own, so deleting the forms while walking it is harmless
        // to the loop.
        for (TfCCOMLDOC *f : Documentos()) delete f;
        // An empty factory replaces the one some tests register, so that the registration does not
        // carry over to the next test.
        RegistrarClaseFormulario(QStringLiteral("TfCCOMLDOC"), TFabricaFormulario());
        // The pointer is null when a test never called Aplicar or the form is already gone, and
        // deleting null does nothing.
        delete comparacion.data();
        CodigoUsuarioActual = usuario;
        FormularioOfertas::TearDown();
    }
    struct LineaOferta
    {
        int linea;
        const char *articulo;
        double cantidad, precio;
    };
    // The reference is pasted between SQL quotes, so an apostrophe must arrive doubled, unlike in
    // Aplicar, which takes the text as a user would type it.
    void OfertaDe(int numero, int proveedor, int solicitud, std::initializer_list<LineaOferta> lineas,
                  const QString &referencia = QStringLiteral("O''NEILL-7"))
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, FechaValidez, CodigoProveedor, NuestraReferencia, "
                                "EstadoGlobal, CodigoMoneda, Cambio, Revision) VALUES (%1, '2025-02-01', '2025-03-01', %2, '%3', "
                                "'Ofertada', 1, 1, 'B')")
                     .arg(numero)
                     .arg(proveedor)
                     .arg(referencia));
        for (const LineaOferta &l : lineas)
            Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Cantidad, Precio, Importe, "
                                    "PorcentajeIVA, Estado, CodigoProveedor, NumeroSolicitud, LineaSolicitud) "
                                    "VALUES (%1, %2, '%3', %4, %5, %6, 21, 'Ofertada', %7, %8, %2)")
                         .arg(numero)
                         .arg(l.linea)
                         .arg(QString::fromLatin1(l.articulo))
                         .arg(l.cantidad)
                         .arg(l.precio)
                         .arg(l.cantidad * l.precio)
                         .arg(proveedor)
                         .arg(solicitud));
    }
    // Call it once per test: a second call would overwrite the pointer to the first form, which
    // TearDown would then not delete. The reference returned is valid until TearDown.
    TfOPROCCOM &Aplicar(const QString &referencia = QStringLiteral("O'NEILL-7"))
    {
        comparacion = new TfOPROCCOM(QCoreApplication::instance());
        comparacion->EditDesdeNuestraReferencia->setText(referencia);
        comparacion->pbAplicarClick(nullptr);
        return *comparacion;
    }
    // The rows of the offer lines as "offer/line article order/line base total".
    QStringList Lineas()
    {
        QStringList filas;
        TKRMTable *t = comparacion->Temporal;
        // Moves the cursor of Temporal, so a test that needs a given row afterwards has to locate
        // it again. The two totals belong to the whole offer and repeat on each of its lines.
        for (t->First(); !t->Eof(); t->Next())
            filas << QStringLiteral("%1/%2 %3 %4/%5 %6 %7")
                         .arg(t->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger())
                         .arg(t->FieldByName(QStringLiteral("Linea"))->AsInteger())
                         .arg(t->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())
                         .arg(t->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger())
                         .arg(t->FieldByName(QStringLiteral("LineaPedido"))->AsInteger())
                         .arg(t->FieldByName(QStringLiteral("BaseImponible"))->AsFloat())
                         .arg(t->FieldByName(QStringLiteral("TotalOferta"))->AsFloat());
        return filas;
    }
    // Selects the rows of these lines in the grid.
    void Seleccionar(std::initializer_list<int> lineas)
    {
        TKRMTable *t = comparacion->Temporal;
        for (int l : lineas) {
            // The line number is enough to find a row because the table shows one supplier's offer
            // at a time. The cursor must be on the row first, since the next call marks the
            // current one.
            ASSERT_TRUE(t->Locate(QStringLiteral("Linea"), Variant(l)));
            comparacion->DBGrid2->SelectedRows().SetCurrentRowSelected(true);
        }
    }

    // The texts of the order columns ("N. Pedido" and its "Línea") of the grid's rows shown.
    QStringList ColumnasPedido()
    {
        TfOPROCCOM &c = *comparacion;
        // The form is never shown by the test, so it gets a size by hand, large enough for the
        // grid to lay out its columns and rows.
        c.resize(1600, 900);
        c.DBGrid2->resize(1500, 400);
        int numero = -1, visible = 0;
        for (int i = 0; i < c.DBGrid2->Columns().Count(); ++i) {
            // The cell texts are addressed by position among the visible columns, so hidden ones
            // must not advance the counter.
            if (!c.DBGrid2->Columns()[i]->Visible()) continue;
            if (c.DBGrid2->Columns()[i]->FieldName() == QLatin1String("NumeroPedido")) numero = visible;
            ++visible;
        }
        QStringList filas;
        // Without a visible order column the position stays at -1 and the list comes back empty,
        // which fails the comparison instead of reading a wrong cell. The order's line is taken
        // from the column right after it.
        for (int r = 0; numero >= 0 && r < c.DBGrid2->RowCount(); ++r)
            filas << c.DBGrid2->CellText(r, numero) + u'/' + c.DBGrid2->CellText(r, numero + 1);
        return filas;
    }
    // The item of the grids' popup menu with this caption.
    TMenuItem *Opcion(const char *titulo)
    {
        TMenuItem *raiz = comparacion->PopupMenu1->Items();
        for (int i = 0; i < raiz->Count(); ++i)
            if (raiz->Items(i)->Caption() == QString::fromUtf8(titulo)) return raiz->Items(i);
        return nullptr;
    }
    // The lines of the request shown, as their numbers.
    QStringList LineasSolicitud()
    {
        QStringList lineas;
        TKRMTable *t = comparacion->LSolicitud;
        for (t->First(); !t->Eof(); t->Next()) lineas << t->FieldByName(QStringLiteral("Linea"))->AsString();
        return lineas;
    }

    static QList<TfCCOMLDOC *> Documentos()
    {
        QList<TfCCOMLDOC *> formas;
        // Searches all the widgets of the application, as the test holds no pointer to a document
        // form opened by the button.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *f = qobject_cast<TfCCOMLDOC *>(w)) formas << f;
        return formas;
    }

    QPointer<TfOPROCCOM> comparacion;
    // Read when the fixture is constructed, before a test can change the current user, so that
    // TearDown can put it back.
    int usuario = CodigoUsuarioActual;
};

TEST_F(AnalisisComparativo, CadaSolicitudMuestraLasLineasDeSuProveedor)
{
    TfOPROCCOM &c = Aplicar();
    EXPECT_EQ(c.EditNumeroSolicitudes->text(), QStringLiteral("2"));
    EXPECT_EQ(c.EditNumeroOfertas->text(), QStringLiteral("2"));
    EXPECT_EQ(c.EditDescripcionNuestraReferencia->text(), QStringLiteral("Obra O'Neill"));
    EXPECT_EQ(Lineas(), (QStringList{"1/1 TOR-10 0/0 138 166.98", "1/2 ARAND 0/0 138 166.98", "1/3 TUERCA 0/0 138 166.98"}));
    EXPECT_EQ(c.Temporal->FieldByName(QStringLiteral("Revision"))->AsString(), QStringLiteral("B"));
    EXPECT_EQ(c.Temporal->FieldByName(QStringLiteral("DescripcionReferencia"))->AsString(), QStringLiteral("Obra O'Neill"));
    // Moving to the second request replaces the offer lines with those of supplier 8. The number
    // of offers stays at 2 because it counts those of the reference, not of the request shown.
    c.DBNavigator1->BtnClick(TNavigateBtn::nbNext);
    EXPECT_EQ(Lineas(), QStringList{"2/1 TOR-10 0/0 125 151.25"});
    EXPECT_EQ(c.EditNumeroOfertas->text(), QStringLiteral("2"));
}

TEST_F(AnalisisComparativo, SinTotalesLasColumnasQuedanACeroYElPieOculto)
{
    TfOPROCCOM &c = Aplicar();
    c.pbTotales->setChecked(false);
    // Changing the state of the button does not run its handler, so the test calls it. The lines
    // are then loaded again, and both totals come out as 0.
    c.pbTotalesClick(c.pbTotales);
    c.pbAplicarClick(nullptr);
    // The form is not on screen, so isVisible would be false in any case; isVisibleTo tells
    // whether the footer itself was hidden.
    EXPECT_FALSE(c.PieTotales->isVisibleTo(&c));
    EXPECT_EQ(Lineas().first(), QStringLiteral("1/1 TOR-10 0/0 0 0"));
}

TEST_F(AnalisisComparativo, UnPedidoParaTodasLasLineasONoSeVuelveAPedir)
{
    TfOPROCCOM &c = Aplicar();
    // Chosen out of order, the rows are ordered in the grid's order.
    Seleccionar({3, 1, 2});
    // These answers put the three rows in one order, with its lines numbered 1 to 3. Three times
    // SI, as in the next test, gives an order per line and opens the document.
    respuestas = QStringList{"SI", "NO", "NO"};
    c.pbGenerar2_PedidoClick(nullptr);
    EXPECT_EQ(Lineas(), (QStringList{"1/1 TOR-10 1/1 138 166.98", "1/2 ARAND 1/2 138 166.98", "1/3 TUERCA 1/3 138 166.98"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("1"));
    // Selected again, the rows that show their order are skipped.
    Seleccionar({1, 2});
    respuestas = QStringList{"SI", "SI"};
    // Cleared so that the count below covers the second run alone. It stops after two dialogs, and
    // the order lines remain the 3 of the first run.
    dialogos.clear();
    c.pbGenerar2_PedidoClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QStringLiteral("3"));
    EXPECT_EQ(dialogos.size(), 2);
}

TEST_F(AnalisisComparativo, UnPedidoPorLineaYElDocumentoSeAbreConElUltimo)
{
    // The button can open the document form only if its class is registered under this name.
    RegistrarClaseFormulario<TfCCOMLDOC>(QStringLiteral("TfCCOMLDOC"));
    TfOPROCCOM &c = Aplicar();
    Seleccionar({1, 2, 3});
    respuestas = QStringList{"SI", "SI", "SI"};
    c.pbGenerar2_PedidoClick(nullptr);
    EXPECT_EQ(Lineas(), (QStringList{"1/1 TOR-10 1/1 138 166.98", "1/2 ARAND 2/1 138 166.98", "1/3 TUERCA 3/1 138 166.98"}));
    const QList<TfCCOMLDOC *> documentos = Documentos();
    ASSERT_EQ(documentos.size(), 1) << dialogos.join(u'\n').toStdString();
    // Orders 1, 2 and 3 were generated, and both ends of the range hold the last one.
    EXPECT_EQ(documentos.first()->DesdeNumeroPedido->Text(), QStringLiteral("3"));
    EXPECT_EQ(documentos.first()->HastaNumeroPedido->Text(), QStringLiteral("3"));
    // The global starting number is back at 0 once the form has been opened, so it does not affect
    // a later listing.
    EXPECT_EQ(ListadoPedidoDesdeNumero, 0);
}

TEST_F(AnalisisComparativo, SinDerechoNoSeAbreElDocumento)
{
    RegistrarClaseFormulario<TfCCOMLDOC>(QStringLiteral("TfCCOMLDOC"));
    // The general database has its users table already when it lacks none.
    nucleo->CreacionTablaSQLOk(QStringLiteral("USUARIO"), QStringLiteral("DatabaseGeneral"), QString());
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, Categoria, ProgramasNoAccesibles) "
                                                      "VALUES (20, 'Comprador', 'Normal', 'Listado de Documento de Pedido a Proveedor')"),
                                       QStringLiteral("DatabaseGeneral"), QString());
    // User 20 has the listing's name among the programs barred to him. The user is switched before
    // the form is created and restored in TearDown.
    CodigoUsuarioActual = 20;
    TfOPROCCOM &c = Aplicar();
    Seleccionar({1, 2, 3});
    // The fourth, empty answer is for the notice that access is denied, which follows the three
    // questions.
    respuestas = QStringList{"SI", "SI", "SI", QString()};
    c.pbGenerar2_PedidoClick(nullptr);
    EXPECT_EQ(Lineas(), (QStringList{"1/1 TOR-10 1/1 138 166.98", "1/2 ARAND 2/1 138 166.98", "1/3 TUERCA 3/1 138 166.98"}));
    // Skips the three questions and compares what remains, so any further dialog would fail the
    // test too.
    EXPECT_EQ(dialogos.mid(3),
              QStringList{"I|Vd. no tiene acceso al programa Listado de Documento de Pedido a Proveedor"});
    EXPECT_TRUE(Documentos().isEmpty());
    // The lacking right stops the listing but not the orders: the three offer lines are accepted
    // all the same.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTAP WHERE NumeroOferta = 1 AND Estado = 'Aceptada'")),
              QStringLiteral("3"));
}

// Only the rows whose offer line has an order line show the order; the others show nothing.
TEST_F(AnalisisComparativo, LasFilasSinPedidoNoMuestranNumeroNiLineaDePedido)
{
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, NumeroOferta, LineaOferta) VALUES (20, 3, 1, 2)"));
    Aplicar();
    EXPECT_EQ(ColumnasPedido(), (QStringList{"/", "20/3", "/"}));
}

// Ordering every line of an offer accepts its lines; the offer's header is left as it was.
TEST_F(AnalisisComparativo, PedirTodasLasLineasDeUnaOfertaNoCambiaSuEstado)
{
    TfOPROCCOM &c = Aplicar();
    Seleccionar({1, 2, 3});
    respuestas = QStringList{"SI", "NO", "NO"};
    c.pbGenerar2_PedidoClick(nullptr);
    // The state is read from the database, not from the form's table, so it proves that the change
    // was saved.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LOFERTAP WHERE NumeroOferta = 1")),
              (QStringList{"Aceptada", "Aceptada", "Aceptada"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTAP WHERE NumeroOferta = 1")), QStringLiteral("Ofertada"));
    EXPECT_EQ(ColumnasPedido(), (QStringList{"1/1", "1/2", "1/3"}));
}

// Each of the three filters by value compares the request lines with its own operator.
TEST_F(AnalisisComparativo, CadaFiltroPorValorUsaSuComparacion)
{
    // Three lines with numbers 1 to 3, so that filtering by the middle value, 2, gives a different
    // result for each operator: 2 alone, 2 and 3, or 1 and 2.
    for (int l = 1; l <= 3; ++l)
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoArticulo, Cantidad, Estado) "
                                "VALUES (1, %1, 'TOR-10', %1, 'Pendiente')")
                     .arg(l));
    TfOPROCCOM &c = Aplicar();
    ASSERT_EQ(LineasSolicitud(), (QStringList{"1", "2", "3"}));
    const struct
    {
        const char *opcion;
        const char *pregunta;
        QStringList lineas;
    } casos[] = {
        {"Filtrar Registros por Valor &Igual a...", "P|Introduzca el valor del campo ", {"2"}},
        {"Filtrar Registros por Valor &Desde...", "P|Introduzca el valor Desde ", {"2", "3"}},
        {"Filtrar Registros por Valor &Hasta...", "P|Introduzca el valor Hasta ", {"1", "2"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.opcion);
        TMenuItem *opcion = Opcion(caso.opcion);
        ASSERT_NE(opcion, nullptr);
        // The filter works on the column selected in the grid, so the line number column is chosen
        // again for each case.
        c.DBGridLSolicitud->SetSelectedIndex(0);
        ASSERT_EQ(c.DBGridLSolicitud->SelectedField()->FieldName(), QStringLiteral("Linea"));
        respuestas = QStringList{"2"};
        dialogos.clear();
        opcion->Click();
        ASSERT_EQ(dialogos.size(), 1);
        // Compares the start only, because the question goes on after this text.
        EXPECT_TRUE(dialogos.first().startsWith(QString::fromUtf8(caso.pregunta))) << dialogos.first().toStdString();
        EXPECT_EQ(LineasSolicitud(), caso.lineas);
        // Brings back the three lines, so that the next filter does not act on a list already
        // reduced.
        Opcion("Cancelar Filtros")->Click();
        EXPECT_EQ(LineasSolicitud(), (QStringList{"1", "2", "3"}));
    }
}

} // namespace
