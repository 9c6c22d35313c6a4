// The customer-order entry form: creation, the number of a new order, the customer's defaults
// and posting the header.
#include "PedipediPrueba.h"

#include "platform/ui/Label.h"

using PedidosCliente = FormularioPedidosCliente;

TEST_F(PedidosCliente, SeAbreEnElUltimoPedidoConSusColumnas)
{
    Pedido(3);
    Pedido(4);
    LineaPedido(4, 1);
    TfPEDIPEDI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Pedidos de Cliente"));
    EXPECT_EQ(f.objectName(), QStringLiteral("fPEDIPEDI"));
    EXPECT_EQ(Cabecera("NumeroRegistro"), QStringLiteral("4"));
    EXPECT_EQ(f.Table2->RecordCount(), 1);
    EXPECT_FALSE(f.EditNumeroRegistro->isEnabled());
    QStringList campos;
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i) campos << f.DBGrid1->Columns()[i]->FieldName();
    EXPECT_EQ(campos.mid(0, 6), (QStringList{QStringLiteral("CodigoArticulo"), QStringLiteral("Version"), QStringLiteral("Descripcion"),
                                             QStringLiteral("DescripcionAmpliada"), QStringLiteral("Cantidad"),
                                             QStringLiteral("PendienteEnviarLinea")}));
}

TEST_F(PedidosCliente, UnPedidoNuevoSinSeriesTomaElMayorMasUno)
{
    Pedido(6);
    TfPEDIPEDI &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.LabelNumeroRegistro->Caption(), QStringLiteral("N.Registro"));
    EXPECT_EQ(Cabecera("NumeroRegistro"), QStringLiteral("7"));
    EXPECT_EQ(Cabecera("Estado"), QStringLiteral("Pendiente"));
    TeclearCliente(QStringLiteral("5"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente, Nombre FROM PEDIDO WHERE NumeroRegistro = 7")),
              QStringLiteral("5|Montajes O'Brien"));
}
