// The purchase-order entry's line checks, posts and deletions: article codes and production
// references, delivery dates, duplicated destinations, the state of an empty line, and a
// deletion that gives the offer and material-request lines back their states in one unit of
// work with the line.
#include "LineasPedidoPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/ui/SpeedButton.h"

namespace {

// Base fixture for the line tests. A case drives the form through GrabarDatos or DBGrid1KeyDown
// and then checks three things: the dialogs shown, the state the dataset is left in, and the rows
// stored in the database. Replies to questions are queued in respuestas before the action that
// asks them.
class ValidacionLineas : public LineasPedido
{
protected:
    // A new line with the article (and destination) typed, posted as the grid's exit posts it.
    void NuevaLinea(TfCCOMPEDI &f, const QString &articulo, const QString &destino = QString(), double cantidad = 1)
    {
        f.Table2->Append();
        f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(articulo);
        f.Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(destino);
        f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
        // Cleared after the fields are assigned and before the post, so Textos() afterwards holds
        // only what the post itself showed.
        dialogos.clear();
        f.GrabarDatos(f.Table2);
    }
    void CtrlSupr(TfCCOMPEDI &f)
    {
        // The handler changes the key through its argument and has to leave it at 0, which marks
        // the keystroke as consumed. It needs a variable here, not a constant.
        int tecla = Qt::Key_Delete;
        f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::ControlModifier);
        EXPECT_EQ(tecla, 0);
    }
};

TEST_F(ValidacionLineas, ElArticuloTecleado)
{
    // The rows are chosen so that near misses exist. Operation 9/1 is present but internal, 9/2 is
    // absent, and work order 4 is real, so a reference that merely starts with a valid number has
    // something to match by mistake.
    Articulo("TORNILLO");
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo, PrecioCompra) "
                            "VALUES (7, 'TORNILLO', 'T-8', 3)"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, TipoOperacion) VALUES (9, 1, 'Interna')"));
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden) VALUES (4)"));
    TfCCOMPEDI &f = Abrir();
    // The supplier's own code becomes the article code.
    NuevaLinea(f, QStringLiteral("T-8"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The 3 is the PrecioCompra stored for supplier 7. The typed T-8 thus has to be replaced by
    // TORNILLO and also bring that supplier's price with it. Valor joins the columns of a row with
    // a bar.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticulo, Precio, Estado FROM LPEDIDOC WHERE NumeroPedido = 5")),
              QStringLiteral("TORNILLO|3|Pendiente"));
    // Each case expects exactly one message, so the first failing check has to end the validation.
    // "OF:9x/1" must not be read as order 9: that would find the internal operation and give the
    // message of the first case. The entries with quotes must be compared as plain text; "OT:4' OR
    // '1'='1" begins with an existing work order and is still unknown. "PP:5/1" names the line
    // stored just above, which exists but belongs to an order that is not Previsto, while "PP:5/9"
    // does not exist at all.
    const struct
    {
        const char *articulo, *destino;
        QStringList mensajes;
    } casos[] = {
        {"OF:9/1", "", {"¡La operación no es Externa!"}},
        {"OF:9/2", "", {"¡No existe el Artículo ni la Orden de Fabricación!"}},
        {"OF:9x/1", "", {"¡No existe el Artículo ni la Orden de Fabricación!"}},
        {"UC:4/1", "", {"¡No existe la Unidad Comercial!"}},
        {"UE:4/1'--", "", {"¡No existe la Unidad Externa!"}},
        {"NUEVO'1", "", {"No existe el Artículo. ¿Desea crearlo ahora?"}},
        {"TORNILLO", "OT:5", {"¡No existe la Orden de Trabajo!"}},
        {"TORNILLO", "OT:4' OR '1'='1", {"¡No existe la Orden de Trabajo!"}},
        {"TORNILLO", "OF:8/1", {"¡No existe la Orden de Fabricación ni la Secuencia!"}},
        {"TORNILLO", "PP:5/9", {"¡No existe el Pedido Previsto!"}},
        {"TORNILLO", "PP:5/1", {"¡El Pedido no es Previsto!"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.articulo + std::string(" ") + c.destino);
        NuevaLinea(f, QString::fromUtf8(c.articulo), QString::fromUtf8(c.destino));
        EXPECT_EQ(Textos(), c.mensajes);
        // Refused: the line stays in editing and nothing is written.
        EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
        // Drops the refused line so that the next case appends from browse state and not on top of
        // a pending insert.
        f.Table2->Cancel();
    }
    // The single line is the T-8 one stored before the loop. The article count shows that the
    // question about NUEVO'1 created nothing.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")), QStringLiteral("1"));
}

TEST_F(ValidacionLineas, LaFechaDeEntrega)
{
    Articulo("A");
    TfCCOMPEDI &f = Abrir();
    // The order is dated 12/01/2026, a Monday. The 11th is a day too early and is refused; the
    // 12th itself is accepted, so the limit is inclusive. The 11th is also a Sunday, yet only the
    // refusal is expected, without the weekend notice. The 17th and 18th, Saturday and Sunday,
    // give a notice that does not stop the post.
    const struct
    {
        const char *fecha;
        QStringList mensajes;
        bool grabada;
    } casos[] = {
        {"11/01/2026", {"¡La Fecha de Entrega no puede ser menor que la Fecha del Pedido!"}, false},
        {"17/01/2026", {"La Fecha de Entrega es Sábado o Domingo"}, true},
        {"18/01/2026", {"La Fecha de Entrega es Sábado o Domingo"}, true},
        {"12/01/2026", {}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fecha);
        // NuevaLinea is not used here because the delivery date has to be typed before the line is
        // posted.
        f.Table2->Append();
        f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("A"));
        f.Table2->FieldByName(QStringLiteral("FechaEntrega"))->SetAsString(QString::fromLatin1(c.fecha));
        dialogos.clear();
        f.GrabarDatos(f.Table2);
        EXPECT_EQ(Textos(), c.mensajes);
        // Browse state means the post went through; insert state means the line was kept open for
        // correction.
        EXPECT_EQ(f.Table2->State(), c.grabada ? TDataSetState::dsBrowse : TDataSetState::dsInsert);
        if (!c.grabada) f.Table2->Cancel();
    }
}

TEST_F(ValidacionLineas, UnaLineaSinArticuloNiCantidadQuedaTerminada)
{
    TfCCOMPEDI &f = Abrir();
    // With no article, no destination and a quantity of 0 there is nothing to look up, so no
    // dialog may appear. The line counts as finished at once, and the order, having no other line,
    // takes the same state.
    NuevaLinea(f, QString(), QString(), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Linea, Estado FROM LPEDIDOC")), QStringLiteral("1|Terminado"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("Terminado"));
}

TEST_F(ValidacionLineas, OtroPedidoParaElMismoDestino)
{
    Articulo("A");
    // Work order 4 has to exist, or the destination would be refused as unknown before the
    // duplicate could be asked about.
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden) VALUES (4)"));
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, Estado) "
                            "VALUES (7, '2026-01-12', 7, 1, 1, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Destino, Estado) VALUES (7, 1, 'A', 'OT:4', 'Pendiente')"));
    TfCCOMPEDI &f = Abrir();
    // "NO" goes first so that, when "SI" is asked, 7/1 is still the only stored line with this
    // destination and the question reads the same both times.
    for (const char *respuesta : {"NO", "SI"}) {
        SCOPED_TRACE(respuesta);
        respuestas = {QString::fromLatin1(respuesta)};
        NuevaLinea(f, QStringLiteral("A"), QStringLiteral("OT:4"));
        EXPECT_EQ(Textos(), QStringList{"¡Ya existe un pedido para este destino (7/1)!. ¿Desea continuar en cualquier caso?"});
        // Only the "NO" round leaves the line in insert state; after "SI" it is already posted and
        // there is nothing to cancel.
        if (f.Table2->State() == TDataSetState::dsInsert) f.Table2->Cancel();
    }
    // One line in total: none from the "NO" round and one from the "SI" round.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("1"));
}

TEST_F(ValidacionLineas, UnaLineaGrabadaTieneSusInformesDeInspeccionDePedido)
{
    // The table object lives for a single round, so what matters is that the kernel can open each
    // table, not that it stays open. A failure ends the test here, since the later steps insert
    // into these tables or read from them.
    for (const char *tabla : {"GCNTROL", "LGCNTROL", "LINSPECC"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    Articulo("A");
    // The doubled quote stores the code G'1, so the way from the article to its plan and the
    // plan's lines is exercised with an apostrophe in the key.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoGama = 'G''1' WHERE Codigo = 'A'"));
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Modalidad) VALUES ('G''1', 'Normal')"));
    // Two plan lines, which is why the generated reports below count 2 lines each.
    Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Descripcion) VALUES ('G''1', 10, 'Medir'), ('G''1', 20, 'Pesar')"));
    Linea(1, QStringLiteral("A"), 4);
    // The earlier report has no state, no quantity and no lines, which makes it easy to tell from
    // a generated one although both carry number 1.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento) VALUES (1, 'PP:5/1')"));
    // The UPDATE below changes nothing in an empty table, so a parameter row has to be there
    // first; without it the generation of reports would never be switched on.
    if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARACALI")).isEmpty())
        Ejecutar(QStringLiteral("INSERT INTO PARACALI (IdRegistro) VALUES (1)"));
    Ejecutar(QStringLiteral("UPDATE PARACALI SET GenerarInfInspPedidoC = 'SI'"));
    // The parameter was changed with direct SQL, behind the back of the open dataset. It has to be
    // refreshed before the form posts, or the old value would still apply.
    TModuloDatos::RefrescarTabla(MDCalidad->Parametros);
    TfCCOMPEDI &f = Abrir();
    // Runs the query afresh at each call. The LEFT JOIN keeps reports without lines, and
    // COUNT(L.Linea) skips nulls, so such a report shows 0 and not 1.
    const auto informes = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT I.NumeroInforme, I.NumeroDocumento, I.Estado, I.CodigoCuenta, I.Cantidad, "
                                                      "COUNT(L.Linea) FROM INSPECC I LEFT JOIN LINSPECC L ON L.NumeroInforme = "
                                                      "I.NumeroInforme GROUP BY I.NumeroInforme, I.NumeroDocumento, I.Estado, "
                                                      "I.CodigoCuenta, I.Cantidad ORDER BY I.NumeroInforme"));
    };
    // Without generating them again the edit is stored and the reports stay.
    f.Table2->First();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(6.5);
    respuestas = {QStringLiteral("NO")};
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(informes(), QStringList{QStringLiteral("1|PP:5/1||0|0|0")});
    // Generated again: the old report goes and the plan's report comes.
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(12.5);
    respuestas = {QStringLiteral("SI")};
    f.GrabarDatos(f.Table2);
    // The new report takes number 1 again, the old one being gone. It carries the edited quantity,
    // 12.5, written with a decimal comma, and the two lines of the plan.
    EXPECT_EQ(informes(), QStringList{QStringLiteral("1|PP:5/1|Pendiente|0|12,5|2")}) << dialogos.join(u'\n').toStdString();
    // A new line gets its own.
    f.Table2->Append();
    f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("A"));
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2.5);
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(informes(), (QStringList{QStringLiteral("1|PP:5/1|Pendiente|0|12,5|2"), QStringLiteral("2|PP:5/2|Pendiente|0|2,5|2")}));
}

TEST_F(ValidacionLineas, UnaOperacionSubcontratadaEditadaRehaceSuParteDeInicio)
{
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                            "TipoOperacion, Tarifa) VALUES (9, 2, 'PIEZA', 20, 10, 'Externa', 12.5)"));
    Linea(1, QStringLiteral("OF:9/2"), 4);
    // This report lacks the component, the operation number, the tariff and PiezasContables. They
    // appear in the row expected below, so that row can only match if the report was really
    // written again.
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia, GradoAvance) "
                            "VALUES (0, '2026-01-12', '1899-12-30 08:00:00', 1, 9, 2, '1')"));
    TfCCOMPEDI &f = Abrir();
    f.Table2->First();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(6);
    // The old starting report goes and the operation, without progress now, gets a new one.
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM LPEDIDOC WHERE NumeroPedido = 5 AND Linea = 1")), QStringLiteral("6"));
    // Exactly one row may remain. PIEZA, 20 and 12,5 are copied from operation 9/2, and the number
    // is 1 as before.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, Fecha, NumeroParte, NumeroOrden, NumeroSecuencia, "
                                                     "GradoAvance, PiezasContables, CodigoComponente, NumeroOperacion, Tarifa FROM "
                                                     "PARTE")),
              QStringList{QStringLiteral("0|12/01/2026|1|9|2|1|SI|PIEZA|20|12,5")});
    EXPECT_FALSE(TransaccionEnCurso);
}

// A new line of an external operation writes and posts the operation's starting report, of
// operator 0; a second line of the operation, already started, writes none.
TEST_F(ValidacionLineas, UnaLineaDeOperacionExternaEscribeSuParteDeInicio)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Situacion) VALUES (12, 'PIEZA', 'Abierta')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                            "TipoOperacion, Tarifa) VALUES (12, 30, 'PIEZA', 40, 10, 'Externa', 7.25)"));
    TfCCOMPEDI &f = Abrir();
    // Both rounds type the same operation. The first finds it without progress; the second finds
    // the report left by the first.
    for (int vez = 0; vez < 2; ++vez) {
        f.Table2->Append();
        f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("OF:12/30"));
        f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2.5);
        f.GrabarDatos(f.Table2);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE CodigoArticulo = 'OF:12/30'")), QStringLiteral("2"));
    // Two order lines but one report, with the component, operation number and tariff of the
    // operation. A second row here would mean that the operation was started twice.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, Fecha, NumeroOrden, NumeroSecuencia, GradoAvance, "
                                                     "CodigoComponente, NumeroOperacion, Tarifa FROM PARTE")),
              QStringList{QStringLiteral("0|12/01/2026|12|30|1|PIEZA|40|7,25")});
    EXPECT_FALSE(TransaccionEnCurso);
}

class EliminacionLineas : public ValidacionLineas
{
protected:
    void SetUp() override
    {
        // The base may skip the test or fail, and either one only returns from its own SetUp.
        // Without the check below, the inserts would run on a database that is not ready.
        ValidacionLineas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, CodigoProveedor, EstadoGlobal) VALUES (3, 7, 'Resuelta')"));
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, Estado) VALUES (3, 1, 'Aceptada')"));
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, Estado) VALUES (3, 2, 'Aceptada')"));
        Ejecutar(QStringLiteral("INSERT INTO SOLIMAT (NumeroSolicitud, EstadoGlobal) VALUES (40, 'Aceptada')"));
        Ejecutar(QStringLiteral("INSERT INTO LSOLIMAT (NumeroSolicitud, Linea, Estado, NumeroPedido, LineaPedido) "
                                "VALUES (40, 1, 'Aceptada', 0, 0)"));
        // The two links run in opposite directions: the request line stores the order and line it
        // was ordered in, 5 and 1, while the order line below stores its offer and offer line, 3
        // and 2.
        Ejecutar(QStringLiteral("INSERT INTO LSOLIMAT (NumeroSolicitud, Linea, Estado, NumeroPedido, LineaPedido) "
                                "VALUES (40, 2, 'Pedida', 5, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado, NumeroOferta, LineaOferta) "
                                "VALUES (5, 1, 'A', 1, 'Pendiente', 3, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado) "
                                "VALUES (5, 2, 'A', 1, 'Terminado')"));
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento) VALUES (1, 'PP:5/1')"));
        Ejecutar(QStringLiteral("INSERT INTO LINSPECC (NumeroInforme, Linea) VALUES (1, 1)"));
    }
    // The positions are: offer line, offer, request line with its link, request, inspection
    // reports/report lines, lines left in the order, and state of the order. A row that no longer
    // exists gives an empty string, as the last entry does once the order is deleted.
    QStringList Estados()
    {
        return {Valor(QStringLiteral("SELECT Estado FROM LOFERTAP WHERE NumeroOferta = 3 AND Linea = 2")),
                Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTAP WHERE NumeroOferta = 3")),
                Valor(QStringLiteral("SELECT Estado, NumeroPedido, LineaPedido FROM LSOLIMAT WHERE NumeroSolicitud = 40 AND Linea = 2")),
                Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLIMAT WHERE NumeroSolicitud = 40")),
                Valor(QStringLiteral("SELECT COUNT(*) FROM INSPECC")) + u'/' + Valor(QStringLiteral("SELECT COUNT(*) FROM LINSPECC")),
                Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE NumeroPedido = 5")),
                Valor(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 5"))};
    }
};

TEST_F(EliminacionLineas, UnaEliminacionRechazadaLoDejaTodoComoEstaba)
{
    TfCCOMPEDI &f = Abrir();
    f.Table2->First();
    // Taken after the form is open, so that the comparison covers the deletion alone.
    const QStringList antes = Estados();
    // The kernel's check refuses the line after the states were changed.
    const auto estandar = f.Table2->BeforeDelete;
    // The standard handler runs first and the exception comes after it, so the failure falls when
    // there is already work to undo.
    f.Table2->BeforeDelete = [estandar](TDataSet *d) {
        estandar(d);
        DatabaseError(QStringLiteral("Documento impreso"));
    };
    respuestas = {QStringLiteral("SI")};
    CtrlSupr(f);
    // The user gets the general message; the text of the exception is not shown for a single line.
    EXPECT_EQ(Textos(), QStringList({"¿ Está seguro de querer eliminar la linea ?", "¡No ha sido posible eliminar la línea!"}));
    EXPECT_EQ(Estados(), antes);
    EXPECT_FALSE(TransaccionEnCurso);
    // "NO" deletes nothing.
    f.Table2->BeforeDelete = estandar;
    dialogos.clear();
    respuestas = {QStringLiteral("NO")};
    CtrlSupr(f);
    EXPECT_EQ(Estados(), antes);
}

TEST_F(EliminacionLineas, LaLineaDevuelveSusEstadosALaOfertaYALaSolicitud)
{
    TfCCOMPEDI &f = Abrir();
    f.Table2->First();
    respuestas = {QStringLiteral("SI")};
    CtrlSupr(f);
    EXPECT_EQ(Textos(), QStringList{"¿ Está seguro de querer eliminar la linea ?"});
    // The offer line and the offer go back to Ofertada, the request line loses its link (0|0) and
    // returns to Cursada with its header, and the report goes with its line. One order line is
    // left, and as it is finished the order becomes Terminado.
    EXPECT_EQ(Estados(), QStringList({"Ofertada", "Ofertada", "Cursada|0|0", "Cursada", "0/0", "1", "Terminado"}));
    EXPECT_FALSE(TransaccionEnCurso);
    // A received line asks first; "NO" keeps it.
    f.Table2->First();
    dialogos.clear();
    // The replies are used in order: "SI" to the usual question, "NO" to the one about the
    // reception.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    CtrlSupr(f);
    EXPECT_EQ(Textos(), QStringList({"¿ Está seguro de querer eliminar la linea ?",
                                     "La línea de pedido ha sido recepcionada. ¿Desea continuar en cualquier caso?"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("1"));
}

TEST_F(EliminacionLineas, EliminarElPedidoDevuelveLosEstadosDeCadaLinea)
{
    TfCCOMPEDI &f = Abrir();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    // One question for the order and all its lines, the received one included.
    EXPECT_EQ(Textos(), QStringList{"¿Está seguro de querer eliminar el registro y todas sus líneas?"});
    EXPECT_EQ(Estados(), QStringList({"Ofertada", "Ofertada", "Cursada|0|0", "Cursada", "0/0", "0", ""}));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(EliminacionLineas, UnFalloEnLaSegundaLineaDejaElPedidoYSusEnlacesComoEstaban)
{
    TfCCOMPEDI &f = Abrir();
    const QStringList antes = Estados();
    // The server refuses the second line, after the first one gave its states back.
    const auto estandar = f.Table2->BeforeDelete;
    f.Table2->BeforeDelete = [estandar](TDataSet *d) {
        if (d->FieldByName(QStringLiteral("Linea"))->AsInteger() == 2) DatabaseError(QStringLiteral("Bloqueo de la fila"));
        estandar(d);
    };
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    // Unlike the deletion of a single line, this message names the order and carries the reason
    // from the exception.
    EXPECT_EQ(Textos(), QStringList({"¿Está seguro de querer eliminar el registro y todas sus líneas?",
                                     "¡Se ha producido un error eliminando el registro: 5! Motivo: Bloqueo de la fila"}));
    EXPECT_EQ(Estados(), antes);
    EXPECT_FALSE(TransaccionEnCurso);
    // The error mark has to be cleared along with the transaction, so that the failure is not
    // carried over to the next operation.
    EXPECT_FALSE(ErrorEnTransaccion);
}

TEST_F(EliminacionLineas, TrasUnaEliminacionMultipleLasLineasVuelvenAActualizarSuPedido)
{
    // Order 6 starts as Pendiente with one pending and one finished line, so deleting the pending
    // one must visibly change its state.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, Estado, TipoPedido) "
                            "VALUES (6, '2026-01-13', 7, 1, 1, 'Pendiente', 'Normal')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado) VALUES (6, 1, 'A', 1, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado) VALUES (6, 2, 'A', 1, 'Terminado')"));
    TfCCOMPEDI &f = Abrir();
    // The kernel's multiple deletion deletes the header itself, without a unit of work open.
    ASSERT_TRUE(f.Table1->FindKey({Variant(5)}));
    // The flag is raised by hand because the header is deleted directly, without the form's
    // button. It is lowered again before order 6 is touched, as the second half of the test
    // depends on normal deletion.
    ModuloDatos->EsEliminacionMultiple = true;
    f.Table1->Delete();
    ModuloDatos->EsEliminacionMultiple = false;
    EXPECT_EQ(Estados(), QStringList({"Ofertada", "Ofertada", "Cursada|0|0", "Cursada", "0/0", "0", ""}));
    EXPECT_FALSE(TransaccionEnCurso);
    // A line deleted afterwards recomputes its order: only the received line is left.
    ASSERT_TRUE(f.Table1->FindKey({Variant(6)}));
    f.Table2->First();
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    CtrlSupr(f);
    // If the lines had stopped updating their order after the multiple deletion, this would still
    // read Pendiente.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 6")), QStringLiteral("Terminado"));
}

} // namespace
