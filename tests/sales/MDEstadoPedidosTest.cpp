// The order-state service on its own: sent quantities, the line rule and its "Reintentar"
// answer, the state text, and a header that cannot be recomputed.
#include "VentasPrueba.h"

namespace {

class EstadoPedidos : public Ventas
{
protected:
    QString Estado(int linea)
    {
        return Valor(QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = 12 AND Linea = %1").arg(linea));
    }
};

} // namespace

TEST_F(EstadoPedidos, ReglaDeLaLineaYTextoDelEstado)
{
    TMDEstadoPedidos &s = *MDEstadoPedidos;
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Estado) VALUES (12, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Estado) VALUES "
                            "(12, 1, 10, 'Pendiente'), (12, 2, 10, 'Terminado'), (12, 3, 10, 'Previsto'), (12, 4, 10, 'Previsto')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad) VALUES "
                            "(1, 1, 12, 1, 12), (1, 2, 12, 2, 6), (1, 3, 12, 3, 10)"));
    EXPECT_EQ(s.CantidadEnviadaPedidoLinea(12, 1), 12);
    EXPECT_EQ(s.CantidadEnviadaPedidoLinea(0, 1), 0);
    // Sent more than ordered: finished.
    EXPECT_TRUE(s.ActualizarEstadoLineaPedido(12, 1, QString()));
    EXPECT_EQ(Estado(1), "Terminado");
    // A finished line sent short: "Reintentar" and nothing written; another option changes
    // nothing; "Terminado>Pendiente" reopens it.
    EXPECT_FALSE(s.ActualizarEstadoLineaPedido(12, 2, QString()));
    EXPECT_EQ(s.UltimoError, "Reintentar");
    EXPECT_EQ(Estado(2), "Terminado");
    EXPECT_TRUE(s.ActualizarEstadoLineaPedido(12, 2, QStringLiteral("Otra")));
    EXPECT_EQ(Estado(2), "Terminado");
    EXPECT_TRUE(s.ActualizarEstadoLineaPedido(12, 2, QStringLiteral("Terminado>Pendiente")));
    EXPECT_EQ(Estado(2), "Pendiente");
    EXPECT_TRUE(s.UltimoError.isEmpty());
    // A planned line never moves; a missing line is handled; order or line 0 are not.
    EXPECT_TRUE(s.ActualizarEstadoLineaPedido(12, 3, QString()));
    EXPECT_EQ(Estado(3), "Previsto");
    EXPECT_TRUE(s.ActualizarEstadoLineaPedido(12, 9, QString()));
    EXPECT_FALSE(s.ActualizarEstadoLineaPedido(0, 1, QString()));
    EXPECT_FALSE(s.ActualizarEstadoLineaPedido(12, 0, QString()));

    QString texto;
    EXPECT_EQ(s.EstadoPedidoTexto(12, true, texto), "Pendiente (Previsto)");
    EXPECT_EQ(texto, "Pendiente (Previsto)");
    EXPECT_EQ(s.EstadoPedidoTexto(12, false, texto), "Pendiente");
    EXPECT_EQ(s.EstadoPedidoTexto(99, true, texto), "");
}

TEST_F(EstadoPedidos, UnaCabeceraQueNoSeRecalculaDejaLaLineaCambiada)
{
    TMDEstadoPedidos &s = *MDEstadoPedidos;
    // Lines without their header: the line changes, the header's procedure fails.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Estado) VALUES (12, 1, 10, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad) VALUES (1, 1, 12, 1, 10)"));
    EXPECT_TRUE(s.ActualizarEstadoLineaPedido(12, 1, QString()));
    EXPECT_EQ(Estado(1), "Terminado");
    EXPECT_TRUE(s.UltimoError.contains(QLatin1String("Error"))) << s.UltimoError.toStdString();
    s.AsignarUltimoError(QStringLiteral("Otro"));
    EXPECT_TRUE(s.UltimoError.endsWith(QLatin1String("\r\nOtro")));
    s.AsignarUltimoError(QString());
    EXPECT_TRUE(s.UltimoError.isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
