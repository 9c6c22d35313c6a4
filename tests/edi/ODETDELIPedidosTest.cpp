// Customer orders built one message line at a time from the maintenance form, on both engines:
// extending the order of the same reference and article or making a new one, trimming and
// re-adjusting the earlier pending lines, the last accepted delivery note, and an order whose
// line is refused leaving nothing behind and the same line building its order afterwards.
#include "PedidosEDIPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include "edi/ODETDELI.h"
#include "platform/db/DbError.h"

#include <QPointer>

namespace {

// Fixture for the form's line-by-line methods, run once per engine. The methods work on the
// current record of Table2, so a test places the cursor, makes the call and then reads the orders
// from the database.
class LineasAPedidos : public EnCadaMotor<PedidosEDI>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<PedidosEDI>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A second article without a price, so that a message can mix articles under one customer
        // reference.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('EJE', 'Eje 20')"));
        dialogos.clear();
    }
    void TearDown() override
    {
        // The form has to go before the base, whose database it uses.
        delete forma.data();
        EnCadaMotor<PedidosEDI>::TearDown();
    }

    // The message has to be in the database already. It is made current in Table1 and Table2 is
    // put on its first line. The check does not stop the test, because a fatal one cannot be used
    // in a function that returns a value.
    TfODETDELI &Abrir(const QString &mensaje)
    {
        forma = new TfODETDELI(QCoreApplication::instance());
        EXPECT_TRUE(forma->Table1->Locate(QStringLiteral("NumeroMensaje"), Variant(mensaje)));
        forma->Table2->First();
        dialogos.clear();
        return *forma;
    }

    QPointer<TfODETDELI> forma;
};

TEST_P(LineasAPedidos, LaPrimeraLineaCreaElPedidoYLaSiguienteLoContinua)
{
    Mensaje(QStringLiteral("M'1"), QStringLiteral("Pedido Abierto"));
    // The reference holds an apostrophe and a "%", so it has to be matched as plain text and not
    // break the SQL or act as a wildcard. The last number before it is the delivery day in March
    // 2025.
    LineaMensaje(QStringLiteral("M'1"), 1, 12.5, 10, QStringLiteral("S'P%"));
    LineaMensaje(QStringLiteral("M'1"), 2, 2.5, 17, QStringLiteral("S'P%"));
    Ejecutar(QStringLiteral("INSERT INTO LDELINS (NumeroMensaje, Linea, CodigoDireccionEnvio, SuPedido, CodigoArticulo, Cantidad, "
                            "FechaEntrega) VALUES ('M''1', 3, 'D1', 'S''P%', 'EJE', 7.5, '2025-03-20')"));
    TfODETDELI &f = Abrir(QStringLiteral("M'1"));
    f.TratarLineaDELINS();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const QString pedido = Valor(QStringLiteral("SELECT NumeroRegistro FROM PEDIDO"));
    ASSERT_FALSE(pedido.isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("SELECT SuPedido, CodigoDireccionEnvio, Estado, Nombre FROM PEDIDO")),
              QStringList{QStringLiteral("S'P%|D1|Pendiente|Puerta 5")});
    // The method handles the current line and does not advance; moving on is up to the caller.
    f.Table2->Next();
    f.TratarLineaDELINS();
    // The article's line of another article is not extended: a new order.
    f.Table2->Next();
    f.TratarLineaDELINS();
    const QStringList pedidos = Filas(QStringLiteral("SELECT NumeroRegistro FROM PEDIDO ORDER BY NumeroRegistro"));
    ASSERT_EQ(pedidos.size(), 2);
    // At a price of 100.50, 12.5 units give 1256.25 and 2.5 give 251.25; the article without a
    // price gives 0. The EJE line starts again at 1 because it opens its own order.
    EXPECT_EQ(LineasPedido(QStringLiteral("NumeroRegistro, Linea, CodigoArticulo, Cantidad, Importe")),
              (QStringList{pedido + QStringLiteral("|1|TOR|12,5|1256,25"), pedido + QStringLiteral("|2|TOR|2,5|251,25"),
                           pedidos[1] + QStringLiteral("|1|EJE|7,5|0")}));
    // Two transit days before the delivery asked.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FechaEntrega FROM LPEDIDO WHERE Linea = 2 AND CodigoArticulo = 'TOR'")).left(10),
              QStringLiteral("15/03/2025"));
    // Every message line keeps the order and order line built from it.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, NumeroRegistro, LineaRegistro FROM LDELINS ORDER BY Linea")),
              (QStringList{QStringLiteral("1|") + pedido + QStringLiteral("|1"), QStringLiteral("2|") + pedido + QStringLiteral("|2"),
                           QStringLiteral("3|") + pedidos[1] + QStringLiteral("|1")}));
}

TEST_P(LineasAPedidos, UnPedidoCuyaLineaSeRechazaNoQueda)
{
    Mensaje(QStringLiteral("M1"), QStringLiteral("Pedido Abierto"));
    LineaMensaje(QStringLiteral("M1"), 1, 12.5, 10);
    TfODETDELI &f = Abrir(QStringLiteral("M1"));
    // Raises an error just as the order line is about to be saved. The order header, the order
    // line and the link in the message line must all be missing afterwards.
    f.LPedido->BeforePost = [](TDataSet *) { DatabaseError(QStringLiteral("línea rechazada")); };
    f.TratarLineaDELINS();
    // The error ends as a dialog; it does not leave the method as an exception.
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(ISNULL(NumeroRegistro, 0) AS VARCHAR(10)) FROM LDELINS")), QStringLiteral("0"));
    // A number kept here would point to an order that was rolled back.
    EXPECT_EQ(f.NumeroRegistro, 0);
    EXPECT_FALSE(nucleo->Database->InTransaction());
    // The same line accepted afterwards builds its order.
    f.LPedido->BeforePost = nullptr;
    dialogos.clear();
    f.TratarLineaDELINS();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const QString pedido = Valor(QStringLiteral("SELECT NumeroRegistro FROM PEDIDO"));
    ASSERT_FALSE(pedido.isEmpty());
    EXPECT_EQ(LineasPedido(), QStringList{pedido + QStringLiteral("|1|12,5|Pendiente")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroRegistro, LineaRegistro FROM LDELINS")), QStringList{pedido + QStringLiteral("|1")});
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

TEST_P(LineasAPedidos, UnPedidoCerradoSigueElPedidoYLaLineaQueDejaElLlamador)
{
    Mensaje(QStringLiteral("C1"), QStringLiteral("Pedido Cerrado"));
    LineaMensaje(QStringLiteral("C1"), 1, 12.5, 10);
    LineaMensaje(QStringLiteral("C1"), 2, 2.5, 17);
    TfODETDELI &f = Abrir(QStringLiteral("C1"));
    // Zero asks for a new order, and the method leaves its number in this member. For the next
    // line the caller keeps that number and sets LineaRegistro to 2, so both lines join one order.
    f.NumeroRegistro = 0;
    f.TratarLineaPedidoCerrado();
    ASSERT_NE(f.NumeroRegistro, 0) << dialogos.join(u'\n').toStdString();
    f.LineaRegistro = 2;
    f.Table2->Next();
    f.TratarLineaPedidoCerrado();
    const QString pedido = QString::number(f.NumeroRegistro);
    EXPECT_EQ(LineasPedido(), (QStringList{pedido + QStringLiteral("|1|12,5|Pendiente"), pedido + QStringLiteral("|2|2,5|Pendiente")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("1"));
}

TEST_P(LineasAPedidos, LasLineasPendientesAnterioresSeRecortanOSeEliminan)
{
    PedidoPendiente(500, {100, 12.5});
    Albaran(40, 500, 1, 70);
    Mensaje(QStringLiteral("M1"), QStringLiteral("Pedido Abierto"));
    TfODETDELI &f = Abrir(QStringLiteral("M1"));
    f.EliminaPedidosPendientesAnteriores(QStringLiteral("TOR"), 7, QStringLiteral("D1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(LineasPedido(), QStringList{QStringLiteral("500|1|70|Terminado")});
}

TEST_P(LineasAPedidos, ElReajusteDescuentaLasEntregasTrasElUltimoAlbaranAceptado)
{
    PedidoPendiente(500, {30, 40});
    Albaran(40, 0, 0, 1.5);
    Albaran(41, 0, 0, 50);
    Mensaje(QStringLiteral("M1"), QStringLiteral("Pedido Abierto"));
    TfODETDELI &f = Abrir(QStringLiteral("M1"));
    // No accepted note: nothing changes.
    EXPECT_EQ(f.UltimoAlbaranEnvioAceptado(QStringLiteral("TOR"), 7, QStringLiteral("D1")), 0);
    f.ReajustaPedido(QStringLiteral("TOR"), 7, QStringLiteral("D1"));
    EXPECT_EQ(LineasPedido(), (QStringList{QStringLiteral("500|1|30|Pendiente"), QStringLiteral("500|2|40|Pendiente")}));

    f.MarcarUltimoAlbaranEnvioAceptado(QStringLiteral("TOR"), 7, 40, QStringLiteral("D1"));
    EXPECT_EQ(f.UltimoAlbaranEnvioAceptado(QStringLiteral("TOR"), 7, QStringLiteral("D1")), 40);
    f.ReajustaPedido(QStringLiteral("TOR"), 7, QStringLiteral("D1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(LineasPedido(), (QStringList{QStringLiteral("500|1|30|Terminado"), QStringLiteral("500|2|20|Pendiente")}));

    // The mark moves to the newer note; a line without a note only clears it.
    f.MarcarUltimoAlbaranEnvioAceptado(QStringLiteral("TOR"), 7, 41, QStringLiteral("D1"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroAlbaran, UltimoEnvioAceptado FROM LALBARAN ORDER BY NumeroAlbaran")),
              (QStringList{QStringLiteral("40|"), QStringLiteral("41|SI")}));
    f.MarcarUltimoAlbaranEnvioAceptado(QStringLiteral("TOR"), 7, 0, QStringLiteral("D1"));
    EXPECT_EQ(f.UltimoAlbaranEnvioAceptado(QStringLiteral("TOR"), 7, QStringLiteral("D1")), 0);
}

KRM_ON_EVERY_ENGINE(LineasAPedidos);

} // namespace
