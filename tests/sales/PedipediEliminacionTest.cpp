// The customer-order entry form: deleting an order with its lines in one unit of work, and
// deleting a line; served orders and lines stay.
#include "PedipediPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTablas.h"

using EliminacionPedidos = FormularioPedidosCliente;

namespace {

// Sends a key press straight to the grid's key handler and gives back what the handler left in the
// key. The handler changes the local copy through its argument, so 0 means the form consumed the
// key, and the original code means it was left for the grid.
int Tecla(TfPEDIPEDI &f, int tecla, Qt::KeyboardModifiers mayusculas)
{
    f.DBGrid1KeyDown(f.DBGrid1, tecla, mayusculas);
    return tecla;
}

} // namespace

// Order 8 is the control: it has the same two line numbers as order 7, so a deletion that matched
// on line number alone, or on nothing, would show up in its count.
TEST_F(EliminacionPedidos, UnPedidoSeEliminaConSusLineasYLosDemasQuedan)
{
    Pedido(7);
    Pedido(8);
    for (int l = 1; l <= 2; ++l) {
        LineaPedido(7, l);
        LineaPedido(8, l);
    }
    TfPEDIPEDI &f = Abrir();
    // The lines table follows the header. Four lines are stored, but after moving to order 7 it
    // must count only 2, and the deletion works on that set.
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    EXPECT_EQ(f.Table2->RecordCount(), 2);
    // "NO" keeps everything.
    respuestas = {QStringLiteral("NO")};
    f.Eliminar1Click(nullptr);
    // A dialog is recorded as a letter, a bar and its text: "C|" marks the question answered
    // through respuestas, "A|" a plain notice.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("2"));
    // Without this, the question from the "NO" run would still be in the list and the size check
    // after the second run would see 2 instead of 1.
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 8")), QStringLiteral("2"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(f.MotivoGrabacion.isEmpty());
}

// The second line cannot be deleted (another workstation deleted it meanwhile): the first
// line's deletion comes back, the header stays, and the user is told.
TEST_F(EliminacionPedidos, UnFalloAlEliminarLaSegundaLineaDejaElPedidoEntero)
{
    Pedido(7);
    for (int l = 1; l <= 3; ++l) LineaPedido(7, l);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    ASSERT_EQ(f.Table2->RecordCount(), 3);
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDO WHERE NumeroRegistro = 7 AND Linea = 2"));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // Stops the test here if there are fewer than three dialogs, because dialogos[1] is read below
    // and would be out of range on a shorter list.
    ASSERT_GE(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("A|Se ha producido un error eliminando el registro 7. Motivo: ")))
        << dialogos[1].toStdString();
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡ Se ha producido un error eliminando el registro !"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("1"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea FROM LPEDIDO WHERE NumeroRegistro = 7 ORDER BY Linea")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
    // The form's own lines must be read again after the failure: it counted 3 before and now has
    // to match the 2 stored rows.
    EXPECT_EQ(f.Table2->RecordCount(), 2);
}

// Inside a unit of work its caller opened, the order's deletion is the caller's to confirm or
// undo.
TEST_F(EliminacionPedidos, DentroDeUnaUnidadAbiertaLaDeshaceQuienLaAbrio)
{
    Pedido(7);
    for (int l = 1; l <= 2; ++l) LineaPedido(7, l);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    // Opened before the click, so the form finds a unit of work already running and must neither
    // confirm nor close it.
    ASSERT_TRUE(fGENEINIC->IniciarTransaccion());
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_TRUE(TransaccionEnCurso);
    // Read while the unit is still open, so it sees the deletion that is not yet confirmed. The
    // counts after the undo show that nothing had been made permanent.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("0"));
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("2"));
}

TEST_F(EliminacionPedidos, UnPedidoServidoNoSeElimina)
{
    Pedido(7);
    for (int l = 1; l <= 2; ++l) LineaPedido(7, l);
    Servida(7, 2);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // The order of the dialogs matters: the question comes first, so the refusal arrives even
    // after "SI", with the specific reason before the general failure notice.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?"),
                                     QStringLiteral("A|No es posible eliminar el pedido Nº: 7 por estar parcial o totalmente servido."),
                                     QStringLiteral("A|¡ Se ha producido un error eliminando el registro !")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("2"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// Ctrl+Delete deletes the current line after a question; a served line stays; the key never
// reaches the grid, and does nothing on a line being edited.
TEST_F(EliminacionPedidos, ControlSuprimirEliminaLaLineaNoServida)
{
    Pedido(7);
    for (int l = 1; l <= 3; ++l) LineaPedido(7, l);
    Servida(7, 2);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));

    ASSERT_TRUE(f.Table2->FindKey({Variant(7), Variant(2)}));
    respuestas = {QStringLiteral("SI")};
    // The key is consumed even though the deletion is refused; otherwise the grid would receive
    // Ctrl+Delete as well.
    EXPECT_EQ(Tecla(f, Qt::Key_Delete, Qt::ControlModifier), 0);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?"),
                                     QStringLiteral("A|¡No puede eliminar una línea parcial o totalmente servida!"),
                                     QStringLiteral("A|¡No ha sido posible eliminar la línea!")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("3"));

    dialogos.clear();
    ASSERT_TRUE(f.Table2->FindKey({Variant(7), Variant(3)}));
    f.Table2->Edit();
    EXPECT_EQ(Tecla(f, Qt::Key_Delete, Qt::ControlModifier), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    f.Table2->Cancel();
    // Delete alone or with another shift key is the grid's.
    EXPECT_EQ(Tecla(f, Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier), int(Qt::Key_Delete));

    respuestas = {QStringLiteral("SI")};
    EXPECT_EQ(Tecla(f, Qt::Key_Delete, Qt::ControlModifier), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7 AND Linea = 3")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("2"));
}

// A line brought from an offer sets the offer line back to "Ofertada" when it is deleted.
TEST_F(EliminacionPedidos, LaLineaDeUnaOfertaVuelveAOfertada)
{
    Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, FechaOferta, CodigoCliente, EstadoGlobal, CodigoMoneda, Cambio) "
                            "VALUES (30, '2026-11-01', 5, 'Aceptada', 1, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Cantidad, Precio, Importe, Estado, CodigoCliente) "
                            "VALUES (30, 1, 'TORNILLO', 10, 2, 20, 'Aceptada', 5)"));
    Pedido(7);
    LineaPedido(7, 1);
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET NumeroOferta = 30, LineaOferta = 1 WHERE NumeroRegistro = 7"));
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    respuestas = {QStringLiteral("SI")};
    Tecla(f, Qt::Key_Delete, Qt::ControlModifier);
    // Only the question may appear; a second entry would be a notice that the deletion or the
    // offer update had failed.
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LOFERTA WHERE NumeroOferta = 30")), QStringLiteral("Ofertada"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("0"));
}
