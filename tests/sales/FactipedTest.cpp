// The customer-order line picker of a delivery note, played by its caller: the first customer
// proposed, a customer's pending lines loaded and marked, the choice by article and quantity,
// whether the marked lines are less than one whole order, a work order's lines, the customer code
// and the quantities typed as text, and what "&Cancelar" leaves.
#include "VentasPrueba.h"
#include "../purchasing/DialogosModalesPrueba.h"
#include "../support/CapturaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/rtl/Crlf.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factiped.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Fixture for the picker. SetUp writes orders for two customers and builds the form without
// showing it; a test calls Importar with the actions to play while it is shown, and afterwards
// reads what was handed over from LTemporal and the form's members.
class PickerPedidosAlbaran : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ORDENF")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'Ferralla Sur'), (5, 'Montajes Norte')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Version) VALUES ('PIEZA', 'Pieza torneada', ''), "
                                "('TAPA', 'Tapa', '')"));
        // Three orders of customer 5 and one of customer 3. The lower code belongs to the customer
        // with a single order, so a case that starts with the first customer and one that asks for
        // 5 give clearly different lines.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, Estado, SuPedido) VALUES "
                                "(200, '2026-11-02', 5, 'Pendiente', 'S-200'), (201, '2026-11-03', 5, 'Pendiente', 'S-201'), "
                                "(300, '2026-11-04', 5, 'Pendiente', 'S-300'), (400, '2026-11-05', 3, 'Pendiente', 'S-400')"));
        // PIEZA: 4 on order 200 (the earliest delivery) and 8 on order 201; order 300 has two
        // lines of TAPA, and order 400 belongs to the first customer.
        Linea(200, 1, QStringLiteral("PIEZA"), 4, QStringLiteral("2027-01-10"));
        Linea(201, 1, QStringLiteral("PIEZA"), 8, QStringLiteral("2027-02-10"));
        Linea(300, 1, QStringLiteral("TAPA"), 5, QStringLiteral("2027-03-01"));
        Linea(300, 2, QStringLiteral("TAPA"), 3, QStringLiteral("2027-03-02"));
        Linea(400, 1, QStringLiteral("TAPA"), 2, QStringLiteral("2027-03-02"), 3);
        // A line written without version is served as one of the empty version.
        Ejecutar(QStringLiteral("UPDATE LPEDIDO SET Version = NULL WHERE NumeroRegistro = 201"));
        // These are shared variables the caller fills in before showing the picker, not members of
        // the form. They outlive a test, so they are set again here; otherwise a mode or customer
        // changed by one case would reach the next.
        Factiped::CodigoClienteImportacionPedidos = 5;
        Factiped::ModalidadImportacionPedidos = QStringLiteral("Cliente");
        Factiped::CodigoAlmacenImportacionPedidos.clear();
        // One answer is taken per dialog, in order. For a choice by quantity that means the
        // quantity, then the packages, then, if more is asked than is pending, the confirmation.
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        modales = std::make_unique<DialogosModalesCompras>();
        forma = new TfFACTIPED(QCoreApplication::instance());
        dialogos.clear();
    }
    void TearDown() override
    {
        // The hook is shared by all forms and may still hold a function that refers to a finished
        // test's variables if that test ended early. Clearing it comes before anything else is
        // destroyed.
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        modales.reset();
        Ventas::TearDown();
    }

    void Linea(int pedido, int linea, const QString &articulo, double cantidad, const QString &entrega, int cliente = 5)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Estado, FechaEntrega, "
                                "CodigoCliente, Version, SuLineaPedido, NumeroOrden) VALUES (%1, %2, '%3', 'Pieza %2', %4, 'Pendiente', "
                                "'%5', %6, '', 'L%2', 0)")
                     .arg(pedido)
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad)
                     .arg(entrega)
                     .arg(cliente));
    }

    // Shows the picker as the delivery note does and plays `accion` on it; the record searches
    // it opens are answered by `modales`.
    void Importar(const std::function<void(TfFACTIPED &)> &accion)
    {
        // The action runs from inside ImportacionPedidos, at the moment the picker is shown.
        // `accion` is held by reference, which is valid because the call returns before this
        // function does; the hook is cleared straight after it.
        TForm::AlMostrarModal() = [this, &accion](TForm &f) {
            if (auto *d = qobject_cast<TfFACTIPED *>(&f))
                accion(*d);
            else
                modales->Responder(f);
        };
        forma->ImportacionPedidos();
        TForm::AlMostrarModal() = nullptr;
    }

    // Setting the text does not load anything by itself. The exit handler is called by hand to
    // look the customer up and bring in the lines, as no focus moves in a test.
    static void Cliente(TfFACTIPED &f, const QString &codigo)
    {
        f.EditCodigoCliente->setText(codigo);
        f.EditCodigoClienteExit(f.EditCodigoCliente);
    }
    // Makes the lines grid's column of that field the current one.
    static void Columna(TfFACTIPED &f, const char *campo)
    {
        // The grid's selected index counts visible columns only, while Columns() also includes
        // hidden ones. With the second of three columns hidden, the third has index 1, not 2. If
        // the field is hidden or absent the current column does not change.
        int visible = 0;
        for (int i = 0; i < f.DBGrid2->Columns().Count(); ++i) {
            if (!f.DBGrid2->Columns()[i]->Visible()) continue;
            if (f.DBGrid2->Columns()[i]->FieldName() == QLatin1String(campo)) f.DBGrid2->SetSelectedIndex(visible);
            ++visible;
        }
    }
    // Moves the orders, and LTemporal follows as their detail. Actions on the lines then work
    // within that order, so call First on LTemporal after this to stand on its first line.
    static void IrAPedido(TfFACTIPED &f, int pedido) { f.Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(pedido)); }

    // The rows of LTemporal as "order/line:quantity:state:packages", in its order, whatever
    // the current order.
    QStringList Filas()
    {
        QStringList l;
        TKRMTable *t = forma->LTemporal;
        // While the master is attached LTemporal shows just the current order's lines, so it is
        // detached to list them all and attached again afterwards. The listing leaves the table's
        // position changed: callers must position it again before acting on a line.
        TDataSource *maestro = t->MasterSource();
        t->SetMasterSource(nullptr);
        for (t->First(); !t->Eof(); t->Next())
            l << t->FieldByName(QStringLiteral("NumeroRegistro"))->AsString() + u'/' + t->FieldByName(QStringLiteral("Linea"))->AsString()
                     + u':' + t->FieldByName(QStringLiteral("Cantidad"))->AsString() + u':' + t->FieldByName(QStringLiteral("Estado"))->AsString()
                     + u':' + t->FieldByName(QStringLiteral("NumeroBultos"))->AsString();
        t->SetMasterSource(maestro);
        return l;
    }
    QStringList Textos() const
    {
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }

    QStringList respuestas;
    std::unique_ptr<DialogosModalesCompras> modales;
    QPointer<TfFACTIPED> forma;
};

} // namespace

TEST_F(PickerPedidosAlbaran, ElClienteCeroEsElPrimeroYSusLineasSeCarganAlConfirmarlo)
{
    // Zero asks the picker to propose a customer: it takes the first, 3, and writes that code back
    // to the shared variable. Choosing 5 later in the form does not change the variable, as the
    // check after closing shows.
    Factiped::CodigoClienteImportacionPedidos = 0;
    QString propuesto;
    bool vacioAlAbrir = false;
    QStringList cargadas, marcadas;
    // The results are kept in variables outside the action and compared once the picker has
    // closed, because its tables change when it is accepted.
    Importar([&](TfFACTIPED &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleccionar los Pedidos a Incorporar"));
        propuesto = f.EditCodigoCliente->text();
        // Nothing is read until the customer is positioned again.
        vacioAlAbrir = f.LTemporal->IsEmpty();
        Cliente(f, QStringLiteral("5"));
        cargadas = Filas();
        // The whole order 200 marked from the orders grid, then one line of order 201.
        IrAPedido(f, 200);
        f.DBGrid1DblClick(f.DBGrid1);
        IrAPedido(f, 201);
        f.LTemporal->First();
        f.DBGrid2DblClick(f.DBGrid2);
        f.pbConformeClick(f.pbConforme);
    });
    EXPECT_EQ(propuesto, QStringLiteral("3"));
    EXPECT_EQ(Factiped::CodigoClienteImportacionPedidos, 3);
    EXPECT_TRUE(vacioAlAbrir);
    // All four pending lines of customer 5, none marked yet. 201/1 is among them although its
    // version is NULL, and 400/1 is not, being of customer 3.
    EXPECT_EQ(cargadas, (QStringList{"200/1:4:Pendiente:0", "201/1:8:Pendiente:0", "300/1:5:Pendiente:0", "300/2:3:Pendiente:0"}));
    // Only the marked lines are handed over, each "Terminado" as its quantity covers the line.
    EXPECT_EQ(Filas(), (QStringList{"200/1:4:Terminado:0", "201/1:8:Terminado:0"}));
    // Lines from two orders are partial even though each of the two is complete. With no lots
    // chosen the form hands over "AUTOMATICO" in their place.
    EXPECT_TRUE(forma->EsPedidoParcial);
    EXPECT_EQ(forma->DatosLotes, QStringLiteral("AUTOMATICO"));
    EXPECT_TRUE(forma->ListaPedidoSeleccionado.isEmpty());
    // Nothing was written.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")), QStringLiteral("0"));
}

TEST_F(PickerPedidosAlbaran, LaCantidadSeRepartePorFechaDeEntrega)
{
    const QString exceso =
        QStringLiteral("La cantidad a enviar al cliente es mayor que la pendiente. ¿Desea continuar en cualquier caso?");
    const QString ninguno = QStringLiteral("¡ No hay pedidos pendientes !");
    // Every row gives the answers typed and the lines expected. For 10, order 200 takes its 4 as
    // the earliest delivery and 201 the other 6 of its 8, so it stays "Pendiente". For an accepted
    // 15, the last line takes all that is left, 11, and is "Terminado".
    const struct
    {
        const char *caso;
        QStringList respuestas;
        QStringList filas;
        bool pregunta, informacion;
    } casos[] = {
        {"10 sobre 4 y 8", {"10", "3"}, {"200/1:4:Terminado:3", "201/1:6:Pendiente:0"}, false, false},
        {"bultos con letras", {"10", "tres"}, {"200/1:4:Terminado:0", "201/1:6:Pendiente:0"}, false, false},
        {"15 con 12 pendientes, aceptado", {"15", "", "SI"}, {"200/1:4:Terminado:0", "201/1:11:Terminado:0"}, true, false},
        {"15 con 12 pendientes, rechazado", {"15", "", "NO"}, {}, true, false},
        {"cero", {"0"}, {}, false, false},
        {"letras", {"diez"}, {}, false, false},
        {"negativa", {"-3", "1"}, {}, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Factiped::ModalidadImportacionPedidos = QStringLiteral("Articulo-Cantidad");
        // The article search the mode opens by itself is answered with this code.
        modales->buscar = QStringLiteral("PIEZA");
        respuestas = c.respuestas;
        dialogos.clear();
        bool boton = false;
        Importar([&](TfFACTIPED &f) {
            boton = f.pbImportar_PorArticuloCantidad->isEnabled();
            f.pbConformeClick(f.pbConforme);
        });
        EXPECT_TRUE(boton);
        EXPECT_EQ(Filas(), c.filas);
        // Looks for the text among all the dialogs, since the prompts for quantity and packages
        // are recorded too. Zero and letters end without either message; a negative quantity is
        // told there are no pending orders.
        EXPECT_EQ(Textos().contains(exceso), c.pregunta) << Textos().join(u'\n').toStdString();
        EXPECT_EQ(Textos().contains(ninguno), c.informacion) << Textos().join(u'\n').toStdString();
        EXPECT_EQ(Factiped::ModalidadImportacionPedidos, QStringLiteral("Articulo-Cantidad"));
    }
    // The search offered only the articles with pending lines of the customer.
    ASSERT_FALSE(modales->busquedas.isEmpty());
    EXPECT_TRUE(modales->busquedas.first().contains(QStringLiteral("CodigoCliente = 5"))) << modales->busquedas.first().toStdString();
}

TEST_F(PickerPedidosAlbaran, SoloUnPedidoEnteroNoEsParcial)
{
    // Shows the picker for customer 5, marks with the function given, accepts and returns the
    // flag. The same form is used on each call, so every run must also start from lines loaded
    // afresh.
    const auto aceptar = [this](const std::function<void(TfFACTIPED &)> &marcar) {
        Importar([&](TfFACTIPED &f) {
            Cliente(f, QStringLiteral("5"));
            marcar(f);
            f.pbConformeClick(f.pbConforme);
        });
        return forma->EsPedidoParcial;
    };
    const auto pedido = [](int numero) {
        // The returned function keeps the number by value, because it runs after this one has
        // ended and its parameter no longer exists.
        return [numero](TfFACTIPED &f) {
            IrAPedido(f, numero);
            f.DBGrid1DblClick(f.DBGrid1);
        };
    };
    // Every line of order 300, untouched.
    EXPECT_FALSE(aceptar(pedido(300)));
    EXPECT_EQ(Filas(), (QStringList{"300/1:5:Terminado:0", "300/2:3:Terminado:0"}));
    // One line of it only, or lines of two orders.
    EXPECT_TRUE(aceptar([](TfFACTIPED &f) {
        IrAPedido(f, 300);
        f.LTemporal->First();
        f.DBGrid2DblClick(f.DBGrid2);
    }));
    EXPECT_TRUE(aceptar([&](TfFACTIPED &f) {
        pedido(300)(f);
        pedido(200)(f);
    }));
    // Nothing marked.
    EXPECT_FALSE(aceptar([](TfFACTIPED &) {}));
    EXPECT_TRUE(Filas().isEmpty());
    // After a partial delivery the pending quantities no longer add up to the order's.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, CodigoArticulo, Cantidad) "
                            "VALUES (1, 1, 300, 1, 'TAPA', 2)"));
    EXPECT_TRUE(aceptar(pedido(300)));
    EXPECT_EQ(Filas(), (QStringList{"300/1:3:Terminado:0", "300/2:3:Terminado:0"}));
}

TEST_F(PickerPedidosAlbaran, CancelarNoDejaNada)
{
    // The lines are marked before cancelling, so the empty result shows that the marks are dropped
    // and not that nothing had been chosen.
    Importar([](TfFACTIPED &f) {
        Cliente(f, QStringLiteral("5"));
        IrAPedido(f, 300);
        f.DBGrid1DblClick(f.DBGrid1);
        f.pbCancelarClick(f.pbCancelar);
    });
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_TRUE(forma->ListaPedidoSeleccionado.isEmpty());
}

TEST_F(PickerPedidosAlbaran, ElCodigoDeClienteSoloEsUnNumero)
{
    // The whole text has to be a number: "5 OR 1=1" and "5'" begin with an existing customer but
    // are not read as 5. A number without a customer, 99, gives the same single message and leaves
    // no lines.
    for (const QString codigo : {QStringLiteral("5 OR 1=1"), QStringLiteral("5'"), QStringLiteral("cinco"), QStringLiteral("99")}) {
        SCOPED_TRACE(codigo.toStdString());
        dialogos.clear();
        QStringList filas;
        Importar([&](TfFACTIPED &f) {
            Cliente(f, codigo);
            filas = Filas();
            f.pbCancelarClick(f.pbCancelar);
        });
        EXPECT_TRUE(filas.isEmpty());
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe el cliente!")});
    }
}

TEST_F(PickerPedidosAlbaran, ElEstadoSigueALaCantidadYLaListaDeEstados)
{
    QString trasCantidad;
    bool invalido = true;
    Importar([&](TfFACTIPED &f) {
        Cliente(f, QStringLiteral("5"));
        IrAPedido(f, 300);
        f.LTemporal->First();
        f.DBGrid2DblClick(f.DBGrid2);
        f.LTemporal->Edit();
        // Marking set the line to its full 5 and "Terminado". Writing 2 in the field leaves the
        // state as it was until the line is validated, which turns it to "Pendiente" as 2 is less
        // than 5.
        f.LTemporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2);
        Columna(f, "Cantidad");
        EXPECT_TRUE(f.ValidarLineaEditada());
        trasCantidad = f.LTemporal->FieldByName(QStringLiteral("Estado"))->AsString();
        // Leaving the quantity's column recomputes the state; then a value no pick item has.
        Columna(f, "Estado");
        // The validation looks at the current column, so "Estado" is selected first; on another
        // column this value would not be the one examined.
        f.LTemporal->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Servido"));
        invalido = f.ValidarLineaEditada();
        // The exact list also shows that validating the quantity a moment earlier raised no
        // message.
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El valor \"Servido\" de la columna \"Estado\" no es correcto !")});
        // Closing is refused while the line is being edited; "&Cancelar" drops it.
        dialogos.clear();
        f.pbConformeClick(f.pbConforme);
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe finalizar la edición de la linea!")});
        f.pbCancelarClick(f.pbCancelar);
    });
    EXPECT_EQ(trasCantidad, QStringLiteral("Pendiente"));
    EXPECT_FALSE(invalido);
    EXPECT_TRUE(Filas().isEmpty());
}

TEST_F(PickerPedidosAlbaran, UnaOrdenDeTrabajoMuestraSusLineas)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, CodigoCliente, NumeroPedido) VALUES "
                            "(71, 5, '300/2, 201 /1'), (95, 0, '200/1')"));
    QStringList lineas, tras0;
    Importar([&](TfFACTIPED &f) {
        Cliente(f, QStringLiteral("5"));
        // A work order without customer changes nothing.
        modales->buscar = QStringLiteral("95");
        f.pbSeleccionar_PedidosOTClick(f.pbSeleccionar_PedidosOT);
        // Read after the work order without customer: the four lines loaded for customer 5 must
        // still be there and NumeroOT stay 0.
        tras0 = Filas();
        EXPECT_EQ(f.NumeroOT, 0);
        modales->buscar = QStringLiteral("71");
        f.pbSeleccionar_PedidosOTClick(f.pbSeleccionar_PedidosOT);
        EXPECT_EQ(f.NumeroOT, 71);
        // The orders come by number, 201 then 300, and not as the work order's text names them.
        // Order 200 is no longer offered.
        for (f.Pedido->First(); !f.Pedido->Eof(); f.Pedido->Next())
            lineas << f.Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsString();
        IrAPedido(f, 300);
        f.DBGrid1DblClick(f.DBGrid1);
        f.pbConformeClick(f.pbConforme);
    });
    EXPECT_EQ(tras0.size(), 4);
    EXPECT_EQ(lineas, (QStringList{"201", "300"}));
    EXPECT_EQ(Filas(), QStringList{"300/2:3:Terminado:0"});
    // The line handed over keeps the work order it came from, so the caller can tell it from one
    // chosen by customer.
    forma->LTemporal->First();
    EXPECT_EQ(forma->LTemporal->FieldByName(QStringLiteral("Origen"))->AsString(), QStringLiteral("OT:71"));
}

TEST_F(PickerPedidosAlbaran, SeDibujaConSusLineas)
{
    Importar([&](TfFACTIPED &f) {
        Cliente(f, QStringLiteral("5"));
        IrAPedido(f, 300);
        f.DBGrid1DblClick(f.DBGrid1);
        EXPECT_FALSE(CapturarWidget(f, QStringLiteral("factiped_cliente")).isNull());
        f.pbCancelarClick(f.pbCancelar);
    });
}

TEST_F(PickerPedidosAlbaran, UnPedidoElegidoCambiaElCliente)
{
    // Starts on customer 3 to make the change visible: the order searched by its customer
    // reference, S-300, belongs to 5.
    Factiped::CodigoClienteImportacionPedidos = 3;
    QStringList pedidos;
    QString cliente;
    Importar([&](TfFACTIPED &f) {
        modales->buscar = QStringLiteral("S-300");
        f.pbSeleccionar2_UnPedidoClick(f.pbSeleccionar2_UnPedido);
        cliente = f.EditCodigoCliente->text();
        // Choosing one order leaves that one alone in the grid, although customer 5 has others
        // pending. Both of its lines are then marked whole, so the selection is not partial.
        for (f.Pedido->First(); !f.Pedido->Eof(); f.Pedido->Next())
            pedidos << f.Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsString();
        IrAPedido(f, 300);
        f.DBGrid1DblClick(f.DBGrid1);
        f.pbConformeClick(f.pbConforme);
    });
    EXPECT_EQ(cliente, QStringLiteral("5"));
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("300")});
    EXPECT_EQ(Filas(), (QStringList{"300/1:5:Terminado:0", "300/2:3:Terminado:0"}));
    EXPECT_FALSE(forma->EsPedidoParcial);
}

TEST_F(PickerPedidosAlbaran, ConPrevistosSoloSeRepartenLosPedidosPrevistos)
{
    Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
    Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, ServirPrevistoPorCantidad) VALUES (1, 'SI')"));
    // The module already has its parameters open, so the new row is not seen until the table is
    // read again.
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    // Order 201 has a line still foreseen; order 200 has none.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado, CodigoCliente, Version) "
                            "VALUES (201, 2, 'TAPA', 1, 'Previsto', 5, '')"));
    Factiped::ModalidadImportacionPedidos = QStringLiteral("Articulo-Cantidad");
    modales->buscar = QStringLiteral("PIEZA");
    respuestas = {QStringLiteral("10"), QString()};
    Importar([](TfFACTIPED &f) { f.pbConformeClick(f.pbConforme); });
    // With the parameter on, order 200 is passed over despite its earlier delivery, for it has no
    // foreseen line. Order 201 takes its 8 pending, and the 2 left of the 10 asked for go to no
    // line.
    EXPECT_EQ(Filas(), QStringList{"201/1:8:Terminado:0"});
}

TEST_F(PickerPedidosAlbaran, LosLotesDeUnaLineaDebenCuadrarOAceptarse)
{
    CrearTablas({QStringLiteral("PARAALMA"), QStringLiteral("MOVIMTO")});
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlNumeroLote) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    // The form of SetUp was built before lot control was turned on. It is built again so that its
    // lot column and buttons follow the new parameter.
    delete forma.data();
    forma = new TfFACTIPED(QCoreApplication::instance());
    // The list editor first gives 3 of the line's 5, then 5.
    QStringList titulos, datos;
    QStringList editados{QStringLiteral("L1|3|01/01/2028"), QStringLiteral("L1|3|01/01/2028\r\nL2|2|01/01/2028")};
    auto &dialogo = DialogosNucleo().mantenimientoLista;
    // The lambda refers to variables of this test, so the previous editor must be put back before
    // the test ends; a later call would otherwise use variables that no longer exist.
    const auto anterior = dialogo;
    dialogo = [&](TfGENEINIC &, const QString &p, const QString &d) {
        titulos << p.section(kCRLF, 0, 0);
        datos << d;
        return editados.isEmpty() ? d : editados.takeFirst();
    };
    // The first edit gives 3 of 5, which raises the question, and "NO" opens the editor again. The
    // second gives 3 + 2 = 5, which matches, so no further answer is needed.
    respuestas = {QStringLiteral("NO")};
    bool visible = false;
    Importar([&](TfFACTIPED &f) {
        visible = f.DBGrid2->Columns()[5]->Visible();
        Cliente(f, QStringLiteral("5"));
        IrAPedido(f, 300);
        f.LTemporal->First();
        // Marking a line empties its lots: they are chosen after it.
        f.DBGrid2DblClick(f.DBGrid2);
        f.DBGrid2EditButtonClick(f.DBGrid2);
        // The lots were written to a line still being edited. It is posted first, because the
        // picker refuses to close while a line is in edit.
        f.LTemporal->Post();
        f.pbConformeClick(f.pbConforme);
    });
    dialogo = anterior;
    EXPECT_TRUE(visible);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Titulo=Selección de N.Lote (TAPA)"), QStringLiteral("Titulo=Selección de N.Lote (TAPA)")}));
    // The editor opens again on the lots stored, after the question answered "NO".
    ASSERT_EQ(datos.size(), 2);
    // The editor works with bars between the fields, and the line keeps semicolons, as the last
    // check shows. The stored lots are turned back into bars when the editor opens again.
    EXPECT_EQ(datos[1], QStringLiteral("L1|3|01/01/2028"));
    EXPECT_TRUE(Textos().contains(QStringLiteral("¡La cantidad seleccionada en los lotes no coincide la del pedido!. ¿Desea continuar en "
                                                 "cualquier caso?")))
        << Textos().join(u'\n').toStdString();
    forma->LTemporal->First();
    EXPECT_EQ(forma->LTemporal->FieldByName(QStringLiteral("DatosLotes"))->AsString(),
              QStringLiteral("L1;3;01/01/2028\r\nL2;2;01/01/2028"));
}

TEST_F(PickerPedidosAlbaran, ConLotesLaSeleccionPorArticuloEligeSusLotes)
{
    CrearTablas({QStringLiteral("PARAALMA"), QStringLiteral("MOVIMTO")});
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlNumeroLote) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    delete forma.data();
    forma = new TfFACTIPED(QCoreApplication::instance());
    QStringList parametros;
    auto &dialogo = DialogosNucleo().mantenimientoLista;
    const auto anterior = dialogo;
    dialogo = [&](TfGENEINIC &, const QString &p, const QString &) {
        parametros << p;
        // A lot with four fields, as the parameters ask, that covers the 10 pieces at once. The
        // final bar is kept and becomes the final semicolon in DatosLotes.
        return QStringLiteral("L7|10|01/01/2028|ALM1|");
    };
    Factiped::ModalidadImportacionPedidos = QStringLiteral("Articulo-Cantidad");
    modales->buscar = QStringLiteral("PIEZA");
    respuestas = {QStringLiteral("10"), QString()};
    bool lotes = false;
    Importar([&](TfFACTIPED &f) {
        lotes = f.pbVer_Lotes->isEnabled();
        f.pbConformeClick(f.pbConforme);
    });
    dialogo = anterior;
    EXPECT_TRUE(lotes);
    // The lots of the whole selection are chosen at once, for the form and not for a line.
    ASSERT_EQ(parametros.size(), 1);
    EXPECT_EQ(parametros[0].section(kCRLF, 0, 1), QStringLiteral("Titulo=Selección de Numeros de Lote") + kCRLF + QStringLiteral("NumeroCampos=4"));
    EXPECT_EQ(forma->DatosLotes, QStringLiteral("L7;10;01/01/2028;ALM1;"));
    // Choosing lots does not alter the sharing out by delivery date: 4 for order 200 and 6 of the
    // 8 for order 201, as without lots.
    EXPECT_EQ(Filas(), (QStringList{"200/1:4:Terminado:0", "201/1:6:Pendiente:0"}));
}
