// The delivery-note entry form's lines once posted or deleted: their stock movements renewed
// when a stock field changes, the state of the customer-order line they serve, the eco-fee
// lines, a refused movement that undoes the line, and the unit of work of the line post.
#include "FactalbaPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"

TEST_F(LineasAlbaran, CadaLineaTieneSuMovimientoQueSeRenuevaAlCambiarLaCantidad)
{
    Abrir();
    Agregar(1, QStringLiteral("A"), 5);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Movimientos(1), QStringLiteral("SV|5"));
    Cambiar(1, "Cantidad", Variant(3.5));
    EXPECT_EQ(Movimientos(1), QStringLiteral("SV|3,5"));
    // The movement of 5 is gone (its number may be taken again by the new one).
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE Cantidad = 5")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 1);
    // Only the description: no new movement.
    const QString segundo = Valor(QStringLiteral("SELECT NumeroMovimiento FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 1"));
    Cambiar(1, "Descripcion", Variant(QStringLiteral("Tornillo 'largo'")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroMovimiento FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 1")), segundo);
    Agregar(2, QStringLiteral("B"), -2);
    EXPECT_EQ(Movimientos(2), QStringLiteral("EDV|2"));
    Eliminar(1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 1);
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(LineasAlbaran, UnAlbaranDeDepositoTraspasaAlAlmacenDelCliente)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoAlmacenEntrada = 'CONS' WHERE NumeroAlbaran = 7"));
    Abrir();
    Agregar(1, QStringLiteral("A"), 12.5);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Movimientos(1), QStringLiteral("ST|12,5\r\nET|12,5"));
}

// The warehouse refuses the movement: the line and its movement are both undone.
TEST_F(LineasAlbaran, UnMovimientoRechazadoDeshaceLaLinea)
{
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = 'SI'"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Abrir();
    Agregar(1, QStringLiteral("A"), 5);
    QStringList avisos;
    for (const QString &d : dialogos)
        if (d.startsWith(QLatin1String("A|"))) avisos << d;
    ASSERT_EQ(avisos.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(avisos.at(0).startsWith(QLatin1String("A|Error: Movimiento no registrado. Motivo: "))) << avisos.at(0).toStdString();
    EXPECT_EQ(avisos.at(1), QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 0);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

TEST_F(LineasAlbaran, LaLineaDePedidoSigueALaLineaDelAlbaran)
{
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, Estado) VALUES (12, 5, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado) VALUES (12, 1, 'A', 10, 'Pendiente')"));
    Abrir();
    Agregar(1, QStringLiteral("A"), 6, 12, 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = 12")), QStringLiteral("Pendiente"));
    Cambiar(1, "Cantidad", Variant(10.0));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = 12")), QStringLiteral("Terminado"));
    // Sent short again on a finished line: the question, "NO" keeps it finished.
    respuestas = {QStringLiteral("NO")};
    Cambiar(1, "Cantidad", Variant(6.0));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|Por la modificación de la cantidad del albarán la Línea 1 del Pedido 12 que estaba en "
                                                 "Terminado pasa a Pendiente ¿Desea continuar?")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = 12")), QStringLiteral("Terminado"));
    Eliminar(1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = 12")), QStringLiteral("Pendiente"));
}

TEST_F(LineasAlbaran, LasLineasDeImpuestoEcologicoSeRehacen)
{
    Parametros(QStringLiteral("SI"));
    Abrir();
    Agregar(1, QStringLiteral("A"), 2.5);
    Agregar(2, QStringLiteral("B"), 4);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio FROM LALBARAN WHERE Linea >= 9000")),
              QStringLiteral("9000|ECO|6,5|0,25"));
    Eliminar(1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad FROM LALBARAN WHERE Linea >= 9000")), QStringLiteral("9000|ECO|4"));
    // The eco-fee line records no movement.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 1);
}

TEST_F(LineasAlbaran, UnClienteNoNacionalNoTieneImpuestoEcologico)
{
    Parametros(QStringLiteral("SI"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoCliente = 6 WHERE NumeroAlbaran = 7"));
    Abrir();
    Agregar(1, QStringLiteral("A"), 2.5);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE Linea >= 9000")), 0);
}

// A line posted while a unit of work is open runs inside it and leaves it to its owner; a unit
// already failed refuses the post.
TEST_F(LineasAlbaran, UnaUnidadAbiertaEsDeQuienLaAbrio)
{
    Abrir();
    Agregar(1, QStringLiteral("A"), 5);
    const QString primero = Valor(QStringLiteral("SELECT NumeroMovimiento FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 1"));
    ASSERT_TRUE(fGENEINIC->IniciarTransaccion());
    Cambiar(1, "Cantidad", Variant(3.0));
    EXPECT_TRUE(TransaccionEnCurso);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE Cantidad = 5")), 0);
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroMovimiento FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 1")), primero);
    EXPECT_EQ(Movimientos(1), QStringLiteral("SV|5"));

    TModuloDatos::RefrescarTabla(forma->Table2);
    ASSERT_TRUE(fGENEINIC->IniciarTransaccion());
    ErrorEnTransaccion = true;
    dialogos.clear();
    Cambiar(1, "Cantidad", Variant(2.0));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")});
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsEdit);
    forma->Table2->Cancel();
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Movimientos(1), QStringLiteral("SV|5"));
}
