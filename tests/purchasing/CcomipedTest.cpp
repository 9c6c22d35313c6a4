// The purchase-order line picker of a goods receipt, played by its caller: the choice by
// article and quantity, the state rule, the marking of orders and lines, what "&Conforme" and
// "&Cancelar" hand back, the pick-list check, closing while editing and the component of an
// external operation, the choice of one order, the search of an external operation and the
// lines grid's saved layout.
#include "DialogosModalesPrueba.h"
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/Ccomiped.h"
#include "../support/CapturaPrueba.h"

#include <QPointer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Plays the caller of a TfCCOMIPED form over a small seeded database and reads back the rows the
// form leaves in LTemporal. SetUp seeds the tables, sets the two import globals and creates the
// form. The Ejecutar overload taking a callable runs a test's action inside the modal call, and
// Devueltas reads the outcome afterwards. The tests share forma, modales and the recorded dialogos
// and respuestas, so one that runs several rounds resets them between rounds. QPointer owns
// nothing, so forma has to be deleted before another form is assigned to it.
class PickerPedidosRecepcion : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // A skip or fatal failure in the base SetUp doesn't stop this one, so it has to be tested
        // here. TearDown still runs afterwards and copes with a null forma and an empty modales.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ARTICULO"), QStringLiteral("ENTRADA"), QStringLiteral("LENTRADA"), QStringLiteral("OORDEN")});
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Siete'), (8, 'Ocho')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('A1', 'Tornillo')"));
        // Orders 20 and 21 are the ones supplier 7 should see. Order 22 fails the filter by
        // supplier and 23 by state, so a lost condition shows up as an extra row.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, Estado, NuestroPedido) VALUES "
                                "(20, 7, 'Pendiente', 'N-20'), (21, 7, 'Pendiente', 'N-21'), (22, 8, 'Pendiente', 'N-22'), "
                                "(23, 7, 'Terminado', 'N-23')"));
        // For article A1, supplier 7 has 30 + 50 = 80 pending. The 40 of order 22 and the 9 of
        // finished order 23 must stay out of that sum; counting them would give 120 or 89.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                                "Precio, Estado) VALUES "
                                "(20, 1, 7, 'A1', 'Tornillo', 30, 1, 'Pendiente'), (21, 1, 7, 'A1', 'Tornillo', 50, 1, 'Pendiente'), "
                                "(21, 2, 7, 'OF:5/2', 'Pintado', 10, 2, 'Pendiente'), (22, 1, 8, 'A1', 'Tornillo', 40, 1, 'Pendiente'), "
                                "(23, 1, 7, 'A1', 'Tornillo', 9, 1, 'Terminado')"));
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, TipoOperacion) VALUES "
                                "(5, 2, 'COMP-1', 'Externa')"));
        CodigoProveedorImportacionPedidos = 7;
        ModalidadImportacionPedidos = QStringLiteral("Proveedor");
        modales = std::make_unique<DialogosModalesCompras>();
        forma = new TfCCOMIPED(QCoreApplication::instance());
        // Tests compare the whole list of messages, so anything recorded during the preparation is
        // dropped here.
        dialogos.clear();
    }
    void TearDown() override
    {
        // Ejecutar clears the hook itself, but an exception leaving the modal call would skip that
        // step, and the lambda refers to this fixture and to a callable that is gone by then.
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        modales.reset();
        FormulariosCompras::TearDown();
    }

    // Shows the picker as its caller does and plays `accion` on it; the record searches it
    // opens are answered by `modales`.
    void Ejecutar(const std::function<void(TfCCOMIPED &)> &accion)
    {
        // The hook gets each modal form, not just the picker: a nested search form arrives here
        // while accion is still running and goes to modales. Capturing accion by reference works
        // because the hook is removed before this method returns.
        TForm::AlMostrarModal() = [this, &accion](TForm &f) {
            if (auto *d = qobject_cast<TfCCOMIPED *>(&f))
                accion(*d);
            else
                modales->Responder(f);
        };
        forma->ImportacionPedidos();
        TForm::AlMostrarModal() = nullptr;
    }
    using FormulariosCompras::Ejecutar;

    static void Proveedor(TfCCOMIPED &f, const QString &codigo)
    {
        // Setting the text moves no focus, so the exit handler is called by hand. It is the
        // handler that checks the code and loads the supplier's orders.
        f.EditCodigoProveedor->setText(codigo);
        f.EditCodigoProveedorExit(f.EditCodigoProveedor);
    }
    static bool IrA(TfCCOMIPED &f, int pedido, int linea)
    {
        // With its master attached, LTemporal shows the lines of the current order alone, and a
        // line of another order would not be found. The link is not restored, so after this call
        // the table ranges over the lines of all the loaded orders.
        f.LTemporal->SetMasterSource(nullptr);
        return f.LTemporal->Locate(QStringLiteral("NumeroPedido;Linea"), Variant::fromArray({Variant(pedido), Variant(linea)}));
    }
    // What the caller reads: "order/line:quantity:state" from the first row to the last.
    QStringList Devueltas()
    {
        QStringList l;
        // This moves the cursor of LTemporal, so it is meant for use after the modal call. The
        // rows are still there then because the form lives until TearDown or until a test deletes
        // it.
        for (forma->LTemporal->First(); !forma->LTemporal->Eof(); forma->LTemporal->Next())
            l << forma->LTemporal->FieldByName(QStringLiteral("NumeroPedido"))->AsString() + u'/'
                     + forma->LTemporal->FieldByName(QStringLiteral("Linea"))->AsString() + u':'
                     + forma->LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsString() + u':'
                     + forma->LTemporal->FieldByName(QStringLiteral("Estado"))->AsString();
        return l;
    }

    QPointer<TfCCOMIPED> forma;
    std::unique_ptr<DialogosModalesCompras> modales;
};

} // namespace

TEST_F(PickerPedidosRecepcion, LaCantidadSeRepartePorLasLineasPendientes)
{
    // The 80 is computed by the picker from the seeded lines, so changing the quantities of 20/1
    // or 21/1 in SetUp means changing this text too.
    const QString exceso = QStringLiteral("La cantidad a recepcionar del proveedor es mayor que la pendiente (80). ¿Desea "
                                          "continuar en cualquier caso?");
    const struct
    {
        const char *caso;
        // Answers are used up in the order of the questions: the article, the quantity and, when
        // it exceeds what is pending, the reply to the warning. The silent case has no third
        // answer because the warning must not appear; it then ends like a refusal, with no rows.
        QStringList respuestas;
        bool silencio;
        QStringList filas;
        bool pregunta;
    } casos[] = {
        {"60", {"A1", "60"}, false, {"20/1:30:Terminado", "21/1:30:Pendiente"}, false},
        {"100 aceptado", {"A1", "100", "SI"}, false, {"20/1:30:Terminado", "21/1:70:Terminado"}, true},
        {"100 rechazado", {"A1", "100", "NO"}, false, {}, true},
        {"100 en silencio", {"A1", "100"}, true, {}, false},
        {"0", {"A1", "0"}, false, {}, false},
        {"abc", {"A1", "abc"}, false, {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ModalidadImportacionPedidos = QStringLiteral("Articulo-Cantidad");
        respuestas = c.respuestas;
        // One form serves all the cases, so the refused 100, coming right after the accepted one,
        // also proves that rows of an earlier run are not handed back again.
        dialogos.clear();
        if (c.silencio) nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
        Ejecutar([](TfCCOMIPED &f) { f.pbConformeClick(nullptr); });
        // The silence degree belongs to nucleo and outlives the call; left set, it would suppress
        // the warning in later cases.
        nucleo->GradoSilencioProceso.clear();
        EXPECT_EQ(Devueltas(), c.filas);
        EXPECT_EQ(Textos().contains(exceso), c.pregunta) << Textos().join(u'\n').toStdString();
        // The mode is a global that the caller also reads, so the picker has to leave it as it
        // was.
        EXPECT_EQ(ModalidadImportacionPedidos, QStringLiteral("Articulo-Cantidad"));
    }
}

TEST_F(PickerPedidosRecepcion, ElEstadoSigueALaCantidadYLasMarcas)
{
    QStringList lista;
    Ejecutar([&](TfCCOMIPED &f) {
        Proveedor(f, QStringLiteral("7"));
        // Only the supplier's pending orders.
        QStringList pedidos;
        for (f.Pedido->First(); !f.Pedido->Eof(); f.Pedido->Next())
            pedidos << f.Pedido->FieldByName(QStringLiteral("NumeroPedido"))->AsString();
        // Order 22 belongs to supplier 8 and 23 is finished, which leaves two of the four seeded
        // orders.
        EXPECT_EQ(pedidos, (QStringList{"20", "21"}));
        ASSERT_TRUE(IrA(f, 21, 1));
        // Marking a line sets it to finished before any quantity has been typed.
        f.DBGrid2DblClick(nullptr);
        EXPECT_EQ(f.LTemporal->FieldByName(QStringLiteral("Estado"))->AsString(), QStringLiteral("Terminado"));
        const struct
        {
            double cantidad;
            // The state compares the quantity with the 50 pending. 10 and 49 fall short, while
            // 49.99999 counts as complete, so the comparison allows for a small rounding
            // difference. The last value, 49, is the one that must come back at the end.
            const char *estado;
        } cambios[] = {{10, "Pendiente"}, {50, "Terminado"}, {49.99999, "Terminado"}, {49, "Pendiente"}};
        for (const auto &c : cambios) {
            // The validation is called by hand, as no cell of the grid is being typed into. It
            // needs the row in edit state with the new value already in the field, so it stands
            // between Edit and Post.
            f.LTemporal->Edit();
            f.LTemporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(c.cantidad);
            EXPECT_TRUE(f.ValidarCeldaLinea(QStringLiteral("Cantidad")));
            f.LTemporal->Post();
            EXPECT_EQ(f.LTemporal->FieldByName(QStringLiteral("Estado"))->AsString(), QString::fromLatin1(c.estado)) << c.cantidad;
        }
        // The order 20 marked whole, then its line unmarked: the order stays marked.
        f.Pedido->Locate(QStringLiteral("NumeroPedido"), Variant(20));
        // The double click acts on the current order, which is why the cursor of Pedido is placed
        // on 20 first. It marks the order's lines along with it, as the "SI" read below shows.
        f.DBGrid1DblClick(nullptr);
        ASSERT_TRUE(IrA(f, 20, 1));
        EXPECT_EQ(f.LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString(), QStringLiteral("SI"));
        f.DBGrid2DblClick(nullptr);
        EXPECT_EQ(f.LTemporal->FieldByName(QStringLiteral("Estado"))->AsString(), QStringLiteral("Pendiente"));
        lista = f.ListaPedidoSeleccionado;
        f.DBGrid2DblClick(nullptr);
        f.pbConformeClick(nullptr);
    });
    EXPECT_EQ(lista, QStringList{QStringLiteral("20")});
    // Marked lines of every order, in order and line sequence.
    EXPECT_EQ(Devueltas(), (QStringList{"20/1:30:Terminado", "21/1:49:Pendiente"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Order 21 is marked whole before cancelling, so there are selected lines that could be handed
// back and the empty result comes from the cancel itself.
TEST_F(PickerPedidosRecepcion, CancelarNoDevuelveNada)
{
    Ejecutar([](TfCCOMIPED &f) {
        Proveedor(f, QStringLiteral("7"));
        f.Pedido->Locate(QStringLiteral("NumeroPedido"), Variant(21));
        f.DBGrid1DblClick(nullptr);
        f.pbCancelarClick(nullptr);
    });
    EXPECT_TRUE(Devueltas().isEmpty());
}

TEST_F(PickerPedidosRecepcion, LaEdicionDeLineasSeComprueba)
{
    // It starts as true so that the check at the end also fails if the action stops before
    // reaching the confirm button.
    bool cerrado = true;
    QString componente;
    Ejecutar([&](TfCCOMIPED &f) {
        Proveedor(f, QStringLiteral("7"));
        ASSERT_TRUE(IrA(f, 21, 2));
        componente = f.LTemporal->FieldByName(QStringLiteral("CodigoArticulo2"))->AsString();
        f.LTemporal->Edit();
        f.LTemporal->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Parcial"));
        // The rejected value leaves the row in edit state, without Post or Cancel. That open edit
        // is what makes pbConformeClick refuse to close a few lines below.
        EXPECT_FALSE(f.ValidarCeldaLinea(QStringLiteral("Estado")));
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El valor \"Parcial\" de la columna \"Estado\" no es correcto !")});
        dialogos.clear();
        f.pbConformeClick(nullptr);
        // Visibility has to be read straight after the click, because the form is shown again
        // further down and would then look open in either case.
        cerrado = !f.isVisible();
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe finalizar la edición de la linea!")});
        f.show();
        CapturarWidget(f, QStringLiteral("picker-pedidos-recepcion"));
        // Unlike confirming, cancelling is accepted with a line still being edited, and it returns
        // no rows.
        f.pbCancelarClick(nullptr);
    });
    EXPECT_FALSE(cerrado);
    EXPECT_EQ(componente, QStringLiteral("COMP-1"));
    EXPECT_TRUE(Devueltas().isEmpty());
}

TEST_F(PickerPedidosRecepcion, UnProveedorDesconocidoSeRechaza)
{
    Ejecutar([this](TfCCOMIPED &f) {
        // 99 is a well-formed code with no supplier and "abc" is no number. The last two begin
        // with the existing code 7, so a reading that stopped at the first digits would wrongly
        // load that supplier.
        for (const char *codigo : {"99", "abc", "7 OR 1=1", "7'"}) {
            dialogos.clear();
            Proveedor(f, QString::fromLatin1(codigo));
            EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe el proveedor!")}) << codigo;
        }
        f.pbCancelarClick(nullptr);
    });
}

// The picker reads the pending orders of a supplier and the pending lines of an article by
// these indexes, each closed by the primary key.
TEST_F(PickerPedidosRecepcion, LosIndicesDeLaSeleccionExisten)
{
    const struct
    {
        const char *tabla, *indice, *campos;
    } indices[] = {{"PEDIDOC", "Clave2", "Estado;CodigoProveedor;NumeroPedido"},
                   {"LPEDIDOC", "Clave4", "CodigoArticulo;Estado;NumeroPedido;Linea"}};
    for (const auto &i : indices) {
        SCOPED_TRACE(i.tabla);
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(i.tabla));
        // The order of the fields matters as much as their names. Fixing the first two leaves the
        // rows sorted by order number, and by line in LPEDIDOC, the sequence in which the picker
        // shares out a quantity.
        EXPECT_EQ(ModuloDatos->NombreCamposIndice(&t, QString::fromLatin1(i.indice)), QString::fromLatin1(i.campos));
    }
}

TEST_F(PickerPedidosRecepcion, UnPedidoConcretoSeMuestraSoloYTraeASuProveedor)
{
    // Supplier 8 needs a second pending order here. With 22 alone, loading the whole supplier and
    // loading the chosen order would give the same result.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, Estado, NuestroPedido) VALUES "
                            "(24, 8, 'Pendiente', 'N-24')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                            "Precio, Estado) VALUES (24, 1, 8, 'A1', 'Tornillo', 5, 1, 'Pendiente')"));
    const struct
    {
        const char *buscado;
        const char *proveedor; // in the supplier edit afterwards
        QStringList pedidos;   // the orders listed
        QStringList lineas;    // the lines loaded, "order/line"
    } casos[] = {
        // the supplier's other pending order is neither listed nor loaded
        {"N-22", "8", {"22"}, {"22/1"}},
        // a finished order is not among those searched: nothing changes
        {"N-23", "7", {"20", "21"}, {"20/1", "21/1", "21/2"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.buscado);
        modales->buscar = QString::fromLatin1(c.buscado);
        modales->busquedas.clear();
        QString proveedor;
        QStringList pedidos, lineas;
        // The first case leaves the form on supplier 8 with one order, so each case begins with a
        // new form on supplier 7.
        delete forma.data();
        forma = new TfCCOMIPED(QCoreApplication::instance());
        Ejecutar([&](TfCCOMIPED &f) {
            Proveedor(f, QStringLiteral("7"));
            f.pbBuscar_UnPedido->click();
            proveedor = f.EditCodigoProveedor->text();
            for (f.Pedido->First(); !f.Pedido->Eof(); f.Pedido->Next())
                pedidos << f.Pedido->FieldByName(QStringLiteral("NumeroPedido"))->AsString();
            // Detached from the current order, the table shows all the lines loaded. Otherwise a
            // line of order 24 loaded by mistake would stay hidden behind order 22.
            f.LTemporal->SetMasterSource(nullptr);
            for (f.LTemporal->First(); !f.LTemporal->Eof(); f.LTemporal->Next())
                lineas << f.LTemporal->FieldByName(QStringLiteral("NumeroPedido"))->AsString() + u'/'
                              + f.LTemporal->FieldByName(QStringLiteral("Linea"))->AsString();
            f.pbCancelarClick(nullptr);
        });
        // Fatal, because the next check reads element 0 of the list.
        ASSERT_EQ(modales->busquedas.size(), 1);
        EXPECT_TRUE(modales->busquedas[0].contains(QLatin1String("PEDIDOC")) && modales->busquedas[0].contains(QLatin1String("'Pendiente'")))
            << modales->busquedas[0].toStdString();
        EXPECT_EQ(proveedor, QString::fromLatin1(c.proveedor));
        EXPECT_EQ(pedidos, c.pedidos);
        EXPECT_EQ(lineas, c.lineas);
    }
}

TEST_F(PickerPedidosRecepcion, LaBusquedaOFEligeUnaOperacionExterna)
{
    // The search text COMP-2 does exist, but in an internal operation; the case therefore fails if
    // the condition on the operation type is lost.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, TipoOperacion) VALUES "
                            "(6, 1, 'COMP-2', 'Interna')"));
    const QString pregunta = QStringLiteral("Introduzca la Cantidad a Recepcionar:");
    const struct
    {
        const char *buscado; // empty: the search is cancelled
        // Choosing COMP-1 stands for operation 5/2, whose line is 21/2. Receiving 4 of its 10
        // leaves the line pending.
        QStringList filas;
        bool cantidad; // the quantity was asked
    } casos[] = {
        {"COMP-1", {"21/2:4:Pendiente"}, true},
        // an internal operation is not among those searched
        {"COMP-2", {}, false},
        {"", {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.buscado);
        ModalidadImportacionPedidos = QStringLiteral("Articulo-Cantidad");
        modales->buscar = QString::fromLatin1(c.buscado);
        modales->busquedas.clear();
        // "OF:" with no order number makes the picker open its search. The 4 is used if the
        // quantity is asked for, and stays unused when the search ends without a choice.
        respuestas = {QStringLiteral("OF:"), QStringLiteral("4")};
        dialogos.clear();
        Ejecutar([](TfCCOMIPED &f) { f.pbConformeClick(nullptr); });
        ASSERT_EQ(modales->busquedas.size(), 1);
        if (*c.buscado)
            EXPECT_TRUE(modales->busquedas[0].contains(QLatin1String("OORDEN")) && modales->busquedas[0].contains(QLatin1String("'Externa'")))
                << modales->busquedas[0].toStdString();
        EXPECT_EQ(Devueltas(), c.filas);
        EXPECT_EQ(Textos().contains(pregunta), c.cantidad) << Textos().join(u'\n').toStdString();
    }
}

TEST_F(PickerPedidosRecepcion, LaDisposicionDeLaRejillaDeLineasSeGuardaYSeRestaura)
{
    // The lambda captures this and not the form, so after forma is replaced it reads the columns
    // of the new one.
    const auto columnas = [this] {
        QStringList l;
        for (int i = 0; i < forma->DBGrid2->Columns().Count(); ++i) l << forma->DBGrid2->Columns()[i]->FieldName();
        return l;
    };
    const QStringList disenadas = columnas();
    // The move below uses positions 0 and 2, which must exist.
    ASSERT_GT(disenadas.size(), 3);
    // The description moved before the mark and the change kept when the picker closes.
    respuestas = {QStringLiteral("SI")};
    Ejecutar([](TfCCOMIPED &f) {
        f.DBGrid2->Columns().Move(2, 0);
        ASSERT_TRUE(f.DBGrid2->OnColumnMoved);
        // The event is raised by hand with the old and new positions, since the column was moved
        // from code and not dragged by a user.
        f.DBGrid2->OnColumnMoved(f.DBGrid2, 2, 0);
        f.pbConformeClick(nullptr);
    });
    EXPECT_TRUE(Textos().contains(QStringLiteral("La Configuración de la Rejilla ha Cambiado. ¿Desea guardarla?")))
        << Textos().join(u'\n').toStdString();
    QStringList movidas = disenadas;
    // Same move on the expected list: a, b, c, d becomes c, a, b, d.
    movidas.move(2, 0);
    // A layout is checked on a new form, without showing it. The old form would still have the
    // moved columns even if nothing had been saved.
    delete forma.data();
    forma = new TfCCOMIPED(QCoreApplication::instance());
    EXPECT_EQ(columnas(), movidas);
    // "Restaurar Configuración Original Rejilla": the designed layout the next time.
    forma->RestaurarConfiguracion1->Click();
    delete forma.data();
    forma = new TfCCOMIPED(QCoreApplication::instance());
    EXPECT_EQ(columnas(), disenadas);
}

// A company database made before the selection indexes were defined gains them, and only
// them, when the company is activated; activating it again creates nothing more.
TEST_F(PickerPedidosRecepcion, UnaEmpresaSinLosIndicesDeLaSeleccionLosRecibeAlActivarse)
{
    delete forma.data();
    // The two Clave1 indexes act as controls: they must survive both the drop and the activation.
    // The ORDER BY makes the rows comparable with the sorted list below.
    const QString indices = QStringLiteral("SELECT name FROM SYSINDEXES WHERE name IN ('PEDIDOC_Clave2', 'LPEDIDOC_Clave4', "
                                           "'PEDIDOC_Clave1', 'LPEDIDOC_Clave1') ORDER BY name");
    const QStringList todos = {"LPEDIDOC_Clave1", "LPEDIDOC_Clave4", "PEDIDOC_Clave1", "PEDIDOC_Clave2"};
    ASSERT_EQ(Filas(nucleo->Database, indices), todos);
    Ejecutar(QStringLiteral("DROP INDEX PEDIDOC.PEDIDOC_Clave2"));
    Ejecutar(QStringLiteral("DROP INDEX LPEDIDOC.LPEDIDOC_Clave4"));
    ASSERT_EQ(Filas(nucleo->Database, indices), (QStringList{"LPEDIDOC_Clave1", "PEDIDOC_Clave1"}));
    // The first pass has to create the two missing indexes. The second finds all four and must
    // neither duplicate them nor show a message.
    for (int vez = 0; vez < 2; ++vez) {
        dialogos.clear();
        nucleo->ActivarBaseDatosEmpresa(1);
        EXPECT_EQ(Filas(nucleo->Database, indices), todos) << vez;
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
    // The picker reads the pending orders of a supplier by the index again.
    forma = new TfCCOMIPED(QCoreApplication::instance());
    QStringList lineas;
    Ejecutar([&](TfCCOMIPED &f) {
        Proveedor(f, QStringLiteral("7"));
        f.LTemporal->SetMasterSource(nullptr);
        for (f.LTemporal->First(); !f.LTemporal->Eof(); f.LTemporal->Next())
            lineas << f.LTemporal->FieldByName(QStringLiteral("NumeroPedido"))->AsString() + u'/'
                          + f.LTemporal->FieldByName(QStringLiteral("Linea"))->AsString();
        f.pbCancelarClick(nullptr);
    });
    EXPECT_EQ(lineas, (QStringList{"20/1", "21/1", "21/2"}));
}
