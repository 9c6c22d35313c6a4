// The customer-order line picker: which lines are offered and with what quantity, the marking
// of one order at a time, the hand-over of the chosen order's lines, cancelling and the
// customer check.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCOMIPEC.h"

#include <QPointer>

#include <functional>

namespace {

class PickerPedidosCliente : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("CLIENTE"), QStringLiteral("PEDIDO"), QStringLiteral("LPEDIDO"), QStringLiteral("LALBARAN")});
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Cliente cinco')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (6, 'Cliente seis')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, Estado, SuPedido) VALUES "
                                "(100, 5, 'Pendiente', 'P-100'), (101, 5, 'Pendiente', 'P-101'), "
                                "(102, 6, 'Pendiente', 'P-102'), (103, 5, 'Terminado', 'P-103')"));
        // Line, quantity, state; what is on purchase orders and what was delivered follow.
        Ejecutar(QStringLiteral(
            "INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Estado, FechaEntrega, "
            "SuLineaPedido, Version) VALUES "
            "(100, 1, 'A1', 'Uno', 10, 'Pendiente', '2027-03-01', 'L1', 'V1'), "
            "(100, 2, 'A2', 'Dos', 10, 'Pendiente', '2027-02-01', 'L2', ''), "
            "(100, 3, 'A3', 'Tres', 5, 'Pendiente', '2027-01-01', '', ''), "
            "(100, 4, 'A4', 'Cuatro', 5, 'Pendiente', '2027-01-01', '', ''), "
            "(100, 5, 'A5', 'Cinco', 5, 'Terminado', '2027-01-01', '', ''), "
            "(101, 1, 'B1', 'Otra', 2, 'Pendiente', '2027-01-01', '', ''), (101, 2, 'B2', 'Sin fecha', 1, 'Pendiente', NULL, '', ''), "
            "(102, 1, 'C1', 'Ajeno', 2, 'Pendiente', '2027-01-01', '', ''), "
            "(103, 1, 'D1', 'Cerrado', 2, 'Pendiente', '2027-01-01', '', '')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Destino, Estado) VALUES "
                                "(1, 1, 3, 'PC:100/1', 'Pendiente'), (1, 2, 1, 'PC:100/1', 'Pendiente'), "
                                "(1, 3, 4, 'PC:100/2', 'Pendiente'), (1, 4, 5, 'PC:100/3', 'Pendiente'), "
                                "(1, 5, 9, 'PC:1000/1', 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad) VALUES "
                                "(1, 1, 100, 1, 2), (1, 2, 100, 2, 7), (1, 3, 100, 4, 5)"));
        forma = new TfCCOMIPEC(QCoreApplication::instance());
        dialogos.clear();
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        FormulariosCompras::TearDown();
    }

    // Runs the picker; `accion` acts on the shown dialog and ends it.
    void Ejecutar(const std::function<void(TfCCOMIPEC &)> &accion)
    {
        TForm::AlMostrarModal() = [&accion](TForm &f) {
            if (auto *d = qobject_cast<TfCCOMIPEC *>(&f)) accion(*d);
        };
        forma->ImportacionPedidos();
        TForm::AlMostrarModal() = nullptr;
    }
    using FormulariosCompras::Ejecutar;

    static void Cliente(TfCCOMIPEC &f, const QString &codigo)
    {
        f.EditCodigoCliente->setText(codigo);
        f.EditCodigoClienteExit(f.EditCodigoCliente);
    }
    static void IrAPedido(TfCCOMIPEC &f, int pedido)
    {
        f.Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(pedido));
    }
    // The lines shown for the current order, "line:quantity:mark", by delivery date.
    static QStringList Lineas(TfCCOMIPEC &f)
    {
        QStringList l;
        for (f.LTemporal->First(); !f.LTemporal->Eof(); f.LTemporal->Next())
            l << f.LTemporal->FieldByName(QStringLiteral("Linea"))->AsString() + u':'
                     + f.LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsString() + u':'
                     + f.LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString();
        f.LTemporal->First();
        return l;
    }
    // Every row of the table, whatever the current order.
    QStringList Todas()
    {
        forma->LTemporal->SetMasterSource(nullptr);
        QStringList l;
        for (forma->LTemporal->First(); !forma->LTemporal->Eof(); forma->LTemporal->Next())
            l << forma->LTemporal->FieldByName(QStringLiteral("NumeroRegistro"))->AsString() + u'/'
                     + forma->LTemporal->FieldByName(QStringLiteral("Linea"))->AsString();
        return l;
    }

    QPointer<TfCCOMIPEC> forma;
};

} // namespace

TEST_F(PickerPedidosCliente, OfreceLoQueFaltaPorPedirYPorEnviar)
{
    QStringList pedidos, lineas100, lineas101;
    Ejecutar([&](TfCCOMIPEC &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleccionar el Pedido a Incorporar"));
        // The first customer is proposed; nothing is loaded until it is confirmed.
        EXPECT_EQ(f.EditCodigoCliente->text(), QStringLiteral("5"));
        EXPECT_FALSE(f.Pedido->Active());
        Cliente(f, QStringLiteral("5"));
        for (f.Pedido->First(); !f.Pedido->Eof(); f.Pedido->Next())
            pedidos << f.Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsString();
        IrAPedido(f, 100);
        lineas100 = Lineas(f);
        IrAPedido(f, 101);
        lineas101 = Lineas(f);
        f.pbCancelarClick(f.pbCancelar);
    });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("100"), QStringLiteral("101")}));
    // Line 1: 10 less 4 on purchase orders, 8 to deliver: 6. Line 2: 10 less 4, 3 to deliver:
    // 3 (it comes first by delivery date). Line 3 is covered by purchase orders, line 4 was
    // delivered whole and line 5 is finished.
    EXPECT_EQ(lineas100, (QStringList{QStringLiteral("2:3:NO"), QStringLiteral("1:6:NO")}));
    // A line without delivery date is offered too.
    EXPECT_EQ(lineas101, (QStringList{QStringLiteral("2:1:NO"), QStringLiteral("1:2:NO")}));
    // Cancelling leaves nothing.
    EXPECT_TRUE(Todas().isEmpty());
}

TEST_F(PickerPedidosCliente, SoloSeMarcaUnPedidoYSeEntreganSusLineas)
{
    QStringList tras101, trasLinea101, tras100;
    Ejecutar([&](TfCCOMIPEC &f) {
        Cliente(f, QStringLiteral("5"));
        IrAPedido(f, 100);
        f.DBGrid1DblClick(f.DBGrid1);
        EXPECT_EQ(f.PedidoSeleccionado, 100);
        // Another order and its lines change nothing while order 100 is selected.
        IrAPedido(f, 101);
        f.DBGrid1DblClick(f.DBGrid1);
        tras101 = Lineas(f);
        f.DBGrid2DblClick(f.DBGrid2);
        trasLinea101 = Lineas(f);
        EXPECT_EQ(f.PedidoSeleccionado, 100);
        // Unmarking one line of the selected order; its quantity changed by hand.
        IrAPedido(f, 100);
        f.LTemporal->First();
        f.DBGrid2DblClick(f.DBGrid2);
        f.LTemporal->Next();
        f.LTemporal->Edit();
        f.LTemporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(20);
        f.LTemporal->Post();
        tras100 = Lineas(f);
        // The cursor is left on another order: the marked order's lines are still handed back.
        IrAPedido(f, 101);
        f.pbConformeClick(f.pbConforme);
    });
    EXPECT_EQ(tras101, (QStringList{QStringLiteral("2:1:NO"), QStringLiteral("1:2:NO")}));
    EXPECT_EQ(trasLinea101, (QStringList{QStringLiteral("2:1:NO"), QStringLiteral("1:2:NO")}));
    EXPECT_EQ(tras100, (QStringList{QStringLiteral("2:3:NO"), QStringLiteral("1:20:SI")}));
    EXPECT_EQ(Lineas(*forma), (QStringList{QStringLiteral("2:3:NO"), QStringLiteral("1:20:SI")}));
    const TField *f = forma->LTemporal->FieldByName(QStringLiteral("Version"));
    forma->LTemporal->Last();
    EXPECT_EQ(f->AsString(), QStringLiteral("V1"));
    EXPECT_EQ(forma->LTemporal->FieldByName(QStringLiteral("SuLineaPedido"))->AsString(), QStringLiteral("L1"));
    // Nothing was written.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QStringLiteral("5"));
}

TEST_F(PickerPedidosCliente, ElPedidoSeLiberaConOtroDobleClic)
{
    QStringList lineas;
    Ejecutar([&](TfCCOMIPEC &f) {
        Cliente(f, QStringLiteral("5"));
        IrAPedido(f, 100);
        f.DBGrid1DblClick(f.DBGrid1);
        f.DBGrid1DblClick(f.DBGrid1);
        EXPECT_EQ(f.PedidoSeleccionado, 0);
        lineas = Lineas(f);
        // Released, another order's line may be marked.
        IrAPedido(f, 101);
        f.DBGrid2DblClick(f.DBGrid2);
        EXPECT_EQ(f.PedidoSeleccionado, 101);
        EXPECT_EQ(Lineas(f), (QStringList{QStringLiteral("2:1:SI"), QStringLiteral("1:2:NO")}));
        // Unmarking the last line keeps the order selected.
        f.DBGrid2DblClick(f.DBGrid2);
        EXPECT_EQ(f.PedidoSeleccionado, 101);
        f.pbCancelarClick(f.pbCancelar);
    });
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("2:3:NO"), QStringLiteral("1:6:NO")}));
    EXPECT_TRUE(Todas().isEmpty());
}

TEST_F(PickerPedidosCliente, ClienteDesconocidoYEdicionPendiente)
{
    QStringList cargados;
    bool cerrado = true;
    Ejecutar([&](TfCCOMIPEC &f) {
        // Not a customer, not a number, or SQL: refused, nothing loaded.
        for (const char *codigo : {"9", "abc", "5 OR 1=1", "5; DELETE FROM PEDIDO"}) {
            dialogos.clear();
            Cliente(f, QString::fromLatin1(codigo));
            EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe el cliente!")}) << codigo;
            EXPECT_FALSE(f.Pedido->Active()) << codigo;
        }
        Cliente(f, QStringLiteral("6"));
        cargados = Lineas(f);
        // A line being edited keeps the dialog open on "&Conforme".
        f.LTemporal->Edit();
        f.LTemporal->FieldByName(QStringLiteral("SuLineaPedido"))->SetAsString(QStringLiteral("X"));
        dialogos.clear();
        f.pbConformeClick(f.pbConforme);
        cerrado = !f.isVisible();
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe finalizar la edición de la linea!")});
        f.pbCancelarClick(f.pbCancelar);
    });
    EXPECT_FALSE(cerrado);
    EXPECT_EQ(cargados, QStringList{QStringLiteral("1:2:NO")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("4"));
    EXPECT_TRUE(Todas().isEmpty());
}
