// Deleting goods-receipt lines: the purchase-order line goes back to pending, the movements
// go with the line, and filled-in inspections keep it.
#include "LineasRecepcionPrueba.h"

#include "purchasing/CCommodu.h"

namespace {

TEST_F(LineasRecepcion, EliminarUnaLineaDePedidoLaDejaPendienteYQuitaSuMovimiento)
{
    Articulo(QStringLiteral("A"));
    // Order and order line both start as Terminado, so the Pendiente read at the end cannot be
    // left over from this setup.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, CodigoMoneda, Cambio, Estado) "
                            "VALUES (12, 7, 1, 1, 'Terminado')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Precio, Importe, Estado) "
                            "VALUES (12, 3, 'A', 10, 5, 50, 'Terminado')"));
    TfCCOMRECE &f = Abrir();
    NuevaLinea(QStringLiteral("A"), 10, 5);
    // The link to the order is filled in while the new line is still unposted, so the line is
    // stored with it.
    f.Table2->FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(12);
    f.Table2->FieldByName(QStringLiteral("LineaPedido"))->SetAsInteger(3);
    f.Table2->Post();
    Grabar(QStringLiteral("A"), 1, 5);
    ASSERT_EQ(Movimientos(1).size(), 1);
    f.Table2->First();
    dialogos.clear();
    f.Table2->Delete();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE NumeroPedido = 12 AND Linea = 3")), QStringLiteral("Pendiente"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 12")), QStringLiteral("Pendiente"));
    EXPECT_TRUE(Movimientos(1).isEmpty());
    // The remaining line keeps its number 2; lines are not renumbered to close the gap.
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("2|A|1")});
    EXPECT_EQ(Movimientos(2).size(), 1);
    EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("2"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(LineasRecepcion, LasInspeccionesCumplimentadasSeQuedanConLaLinea)
{
    Articulo(QStringLiteral("A"));
    TfCCOMRECE &f = Abrir();
    Grabar(QStringLiteral("A"), 10, 5);
    // The inspection is tied to the line by the text '1/1', receipt and line number. It goes in
    // once the line is posted, and the parameter is turned on later still, so report 40 is the
    // only one the count below can find.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Estado) VALUES (40, '1/1', 'Terminado')"));
    Parametro("PARACALI", "GenerarInfInspRecepcion", QStringLiteral("SI"));
    dialogos.clear();

    // Deleting is refused.
    EXPECT_THROW(f.Table2->Delete(), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|La línea de registro: 1/1 no puede eliminarse por tener Inspecciones "
                                                   "asociadas que están Cumplimentadas.")});
    // The refusal comes with the movement still in place, not half undone.
    EXPECT_EQ(Movimientos(1).size(), 1);

    // An edit asked to make them again leaves them and tells the user.
    dialogos.clear();
    // Queues the yes for the question the edit raises about making the inspections again.
    respuestas = {QStringLiteral("SI")};
    f.Table2->Edit();
    Teclear("Cantidad", Variant(8.0));
    f.Table2->Post();
    EXPECT_TRUE(dialogos.contains(QStringLiteral("I|La línea tiene Inspecciones asociadas que están Cumplimentadas. Deberá "
                                                 "ajustarlas manualmenete.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM INSPECC WHERE NumeroDocumento = '1/1'")), QStringLiteral("1"));
    // The filled-in inspection does not block the edit itself: the movement follows the new
    // quantity, 8 at 5 giving 40 instead of 50.
    EXPECT_EQ(Movimientos(1), QStringList{QStringLiteral("EC|8|5|40|A")});
}

// The article names control plan G1 through CodigoGama. With the parameter on, posting the line
// creates a pending report under '1/1', with one LINSPECC row for the single LGCNTROL row of the
// plan.
TEST_F(LineasRecepcion, UnaLineaNuevaConInspeccionesTieneSuInforme)
{
    // The inserts below need both tables, so the test stops here if either cannot be opened.
    for (const char *tabla : {"GCNTROL", "LGCNTROL"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    ArticuloCon(QStringLiteral("A"), QStringLiteral("CodigoGama"), QStringLiteral("'G1'"));
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Modalidad) VALUES ('G1', 'Normal')"));
    Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Descripcion) VALUES ('G1', 10, 'Medir')"));
    Parametro("PARACALI", "GenerarInfInspRecepcion", QStringLiteral("SI"));
    TfCCOMRECE &f = Abrir();
    // A fractional quantity shows that the report receives the line's 10,5 unrounded.
    Grabar(QStringLiteral("A"), 10.5, 5);
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|A|10,5")});
    EXPECT_EQ(Movimientos(1).size(), 1);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, Estado, CodigoArticulo, Cantidad FROM INSPECC")),
              QStringList{QStringLiteral("1/1|Pendiente|A|10,5")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE NumeroInforme = 1")), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
}

// The line's stock movement cannot be removed (a view stands for the ledger): the deletion is
// refused with the error, inside its unit of work, and neither the line nor its movement goes.
TEST_F(LineasRecepcion, UnMovimientoQueNoSePuedeEliminarConservaLaLinea)
{
    Articulo(QStringLiteral("A"));
    TfCCOMRECE &f = Abrir();
    Grabar(QStringLiteral("A"), 10, 12.5);
    // 10 at 12,5 makes 125. The same row is compared before and after the refused deletion.
    const QStringList movimiento{QStringLiteral("EC|10|12,5|125|A")};
    ASSERT_EQ(Movimientos(1), movimiento);
    // Both sides of the copy use this one list, so the values match by name whatever the column
    // order of MOVIMTO.
    const QString columnas = QStringLiteral("Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoAlmacen, Cantidad, Precio, "
                                            "Importe, NumeroDocumento, LineaDocumento, NumeroLote, Version, Ubicacion");
    Ejecutar(QStringLiteral("CREATE TABLE MOVIMLIB (Numero INT, CodigoArticulo VARCHAR(30), Fecha DATETIME, Hora DATETIME, "
                            "TipoMovimiento VARCHAR(3), CodigoAlmacen VARCHAR(8), Cantidad FLOAT, Precio FLOAT, Importe FLOAT, "
                            "NumeroDocumento INT, LineaDocumento SMALLINT, NumeroLote VARCHAR(20), Version VARCHAR(20), "
                            "Ubicacion VARCHAR(20))"));
    Ejecutar(QStringLiteral("INSERT INTO MOVIMLIB (%1) SELECT %1 FROM MOVIMTO").arg(columnas));
    // The table has to go before the view can take its name. Reads of MOVIMTO then still find the
    // copied movement.
    Ejecutar(QStringLiteral("DROP TABLE MOVIMTO"));
    Ejecutar(QStringLiteral("CREATE VIEW MOVIMTO AS SELECT * FROM MOVIMLIB"));
    f.Table2->First();
    dialogos.clear();
    EXPECT_THROW(f.Table2->Delete(), EAbort);
    // The statement's own error, then the refusal.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("E|Los movimientos asociados al registro de entrada: 1/1 no han sido eliminados.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|A|10")});
    EXPECT_EQ(Movimientos(1), movimiento);
    // The failed deletion must close its transaction and leave no error flag set for the next
    // operation.
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

} // namespace
