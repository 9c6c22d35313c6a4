// The delivery-note entry form's lines once posted or deleted: their stock movements renewed
// when a stock field changes, the state of the customer-order line they serve, the eco-fee
// lines, the work orders a line delivers, the customer-article agreement written from a line,
// the freight of a note made by an order import, a refused movement that undoes the line, and
// the unit of work of the line post.
#include "FactalbaPrueba.h"

#include <QApplication>

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "genew/modulo/RegistroFormularios.h"
#include "sales/Factecla.h"

INSTANTIATE_TEST_SUITE_P(Motores, LineasAlbaranMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(LineasAlbaranMotores, CadaLineaTieneSuMovimientoQueSeRenuevaAlCambiarLaCantidad)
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

TEST_P(LineasAlbaranMotores, UnAlbaranDeDepositoTraspasaAlAlmacenDelCliente)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoAlmacenEntrada = 'CONS' WHERE NumeroAlbaran = 7"));
    Abrir();
    Agregar(1, QStringLiteral("A"), 12.5);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Movimientos(1), QStringLiteral("ST|12,5\r\nET|12,5"));
}

// The warehouse refuses the movement: the line and its movement are both undone.
TEST_P(LineasAlbaranMotores, UnMovimientoRechazadoDeshaceLaLinea)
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

TEST_P(LineasAlbaranMotores, LaLineaDePedidoSigueALaLineaDelAlbaran)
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

TEST_P(LineasAlbaranMotores, LasLineasDeImpuestoEcologicoSeRehacen)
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

TEST_P(LineasAlbaranMotores, UnClienteNoNacionalNoTieneImpuestoEcologico)
{
    Parametros(QStringLiteral("SI"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoCliente = 6 WHERE NumeroAlbaran = 7"));
    Abrir();
    Agregar(1, QStringLiteral("A"), 2.5);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE Linea >= 9000")), 0);
}

// A line posted while a unit of work is open runs inside it and leaves it to its owner; a unit
// already failed refuses the post.
TEST_P(LineasAlbaranMotores, UnaUnidadAbiertaEsDeQuienLaAbrio)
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

// A line whose extended description names a work order is listed in that order's deliveries;
// changing the description or deleting the line takes it off the list.
TEST_P(LineasAlbaranMotores, LaOrdenDeTrabajoListaLasLineasQueLaEntregan)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion, CodigoArticulo, Cantidad, NumeroAlbaran) VALUES (44, 'Abierta', 'A', 2.5, '')"));
    Abrir();
    Agregar(1, QStringLiteral("A"), 2.5, 0, 0, QStringLiteral("Montaje O'Brien\r\nOT:44"));
    Agregar(2, QStringLiteral("B"), 1.5, 0, 0, QStringLiteral("OT:44"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF WHERE NumeroOrden = 44")), QStringLiteral("7/1\r\n7/2"));
    Cambiar(1, "DescripcionAmpliada", Variant(QStringLiteral("Sin orden")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF WHERE NumeroOrden = 44")), QStringLiteral("7/2"));
    Eliminar(2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF WHERE NumeroOrden = 44")), QString());
    EXPECT_FALSE(TransaccionEnCurso);
}

// The work order's list cannot be written (a view stands for the table): the line and its
// movement are undone with the unit of work.
TEST_P(LineasAlbaranMotores, UnaOrdenDeTrabajoQueNoSePuedeActualizarDeshaceLaLinea)
{
    Ejecutar(QStringLiteral("DROP TABLE ORDENF"));
    Ejecutar(QStringLiteral("CREATE VIEW ORDENF AS SELECT CAST('44' AS VARCHAR(10)) AS NumeroOrden, CAST('' AS VARCHAR(100)) AS NumeroAlbaran"));
    Abrir();
    Agregar(1, QStringLiteral("A"), 2.5, 0, 0, QStringLiteral("OT:44"));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 0);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// The agreement is written from the posted line and its master opens on it.
TEST_P(LineasAlbaranMotores, LaLineaPuedeDarLaEspecificacionDelCliente)
{
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET AgregarPrecioAEspec = 'SI'"));
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    RegistrarClaseFormulario<TfFACTECLA>(QStringLiteral("TfFACTECLA"));
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Agregar(1, QStringLiteral("A"), 2.5);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|¿Desea generar una especificación para esta línea?")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente, CodigoArticulo, PrecioVenta FROM CLIEARTI")), QStringLiteral("5|A|100,5"));
    // Declined: nothing is written.
    respuestas = {QStringLiteral("NO")};
    Agregar(2, QStringLiteral("B"), 1.5);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")), 2);
    TfFACTECLA *maestro = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *m = qobject_cast<TfFACTECLA *>(w)) maestro = m;
    ASSERT_NE(maestro, nullptr);
    delete maestro;
    RegistrarClaseFormulario(QStringLiteral("TfFACTECLA"), TFabricaFormulario());
}

// A note made by an order import keeps the freight of its orders; an ordinary post takes the
// customer's.
TEST_P(LineasAlbaranMotores, UnAlbaranDeImportacionDePedidosTomaLosPortesDelPedido)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET TipoPortes = 'Debidos' WHERE Codigo = 5"));
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, Estado, TipoPortes) VALUES (12, 5, 'Pendiente', 'En Factura')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado) VALUES (12, 1, 'A', 10, 'Pendiente')"));
    Abrir();
    forma->EsImportacionPedidos = true;
    forma->EsNuevoAlbaran = true;
    Agregar(1, QStringLiteral("A"), 2.5, 12, 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoPortes FROM ALBARAN WHERE NumeroAlbaran = 7")), QStringLiteral("En Factura"));
    forma->EsImportacionPedidos = false;
    forma->EsNuevoAlbaran = false;
    Cambiar(1, "Cantidad", Variant(3.5));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoPortes FROM ALBARAN WHERE NumeroAlbaran = 7")), QStringLiteral("Debidos"));
}

// The save button posts a new line and opens the next one at once; an edited line is only
// posted.
TEST_P(LineasAlbaranMotores, GrabarUnaLineaNuevaAbreLaSiguiente)
{
    Abrir();
    Agregar(1, QStringLiteral("A"), 2.5);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Movimientos(1), QStringLiteral("SV|2,5"));
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(forma->Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
    Cambiar(1, "Cantidad", Variant(3.5));
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")), 1);
    EXPECT_FALSE(TransaccionEnCurso);
}

// Another workstation posts the same line number first: the line is given up with the message,
// nothing of its post stays, and a unit of work open around it is marked failed.
TEST_P(LineasAlbaranMotores, UnaLineaNuevaConSuNumeroYaTomadoSeAvisa)
{
    for (const bool abierta : {false, true}) {
        SCOPED_TRACE(abierta ? "unidad abierta" : "unidad propia");
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
        Abrir();
        TKRMTable *t = forma->Table2;
        t->Append();
        Columna("Precio");
        t->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("A"));
        t->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(5);
        t->FieldByName(QStringLiteral("Precio"))->SetAsFloat(100.50);
        ASSERT_EQ(t->FieldByName(QStringLiteral("Linea"))->AsInteger(), 1);
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Precio, Importe, CodigoCliente) "
                                "VALUES (7, 1, 'B', 1.5, 12.5, 18.75, 5)"));
        if (abierta) ASSERT_TRUE(fGENEINIC->IniciarTransaccion());
        forma->GrabarDatos(t);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El registro ya existe !")});
        EXPECT_EQ(TransaccionEnCurso, abierta);
        EXPECT_EQ(ErrorEnTransaccion, abierta);
        if (abierta) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 0);
        if (!abierta) {
            EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticulo FROM LALBARAN")), QStringLiteral("B"));
            // The user goes on with the next line.
            EXPECT_EQ(t->State(), TDataSetState::dsInsert);
        }
        delete forma.data();
    }
}

// Another workstation changed the line meanwhile: the edit is given up with the message and
// the movement the post had removed is back.
TEST_P(LineasAlbaranMotores, UnaLineaCambiadaPorOtroPuestoNoSeGraba)
{
    Abrir();
    Agregar(1, QStringLiteral("A"), 5);
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    forma->Table2->Edit();
    forma->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(3.5);
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET Cantidad = 4.5 WHERE NumeroAlbaran = 7 AND Linea = 1"));
    dialogos.clear();
    forma->pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral(
                            "A|¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.")});
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM LALBARAN WHERE Linea = 1")), QStringLiteral("4,5"));
    EXPECT_EQ(Movimientos(1), QStringLiteral("SV|5"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// A consignment line's transfer is renewed whole when its quantity changes and goes with it.
TEST_P(LineasAlbaranMotores, ElTraspasoDeDepositoSeRenuevaYSeEliminaEntero)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoAlmacenEntrada = 'CONS' WHERE NumeroAlbaran = 7"));
    Abrir();
    Agregar(1, QStringLiteral("A"), 12.5);
    Cambiar(1, "Cantidad", Variant(7.5));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Movimientos(1), QStringLiteral("ST|7,5\r\nET|7,5"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 2);
    Eliminar(1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 0);
}
