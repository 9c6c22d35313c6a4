// Changes of an ordered offer line's auxiliary route carried to production: operation times
// without asking, components (changed, added, deleted) on the user's consent, asked once per
// opening of the form, with the work reports of the order operation posted again.
#include "OclioferRutasProduccionPrueba.h"

#include "tests/support/CapturaPrueba.h"

#include <QTabWidget>

namespace {

// The dialog log holds each dialog as a letter, a bar and its text: "C|" for a question, which
// takes its answer from `respuestas`, and "A|" for a notice. The tests compare the whole string,
// accents and capitals included.
const QString kConsentimiento = QStringLiteral("C|¿Desea actualizar los cambios que realice sobre los componentes de la Ruta Auxiliar, "
                                               "en los componentes de la Ruta y de la Orden de Fabricación asociadas?");

using TrasladoRutas = RutasAProduccion;

// Runs one edit against rows that differ from the target in a single respect each, another
// operation of the same order and the same operation of another order, so a filter that is too
// wide shows up as a changed neighbour.
TEST_F(TrasladoRutas, ElTiempoDeEjecucionPasaALaRutaYALaOrdenDeLaLineaSinPreguntar)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10, 20});
    // The starting time must differ from the 0.4 entered later, since a post that leaves the times
    // alone carries nothing.
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET TiempoEjecucionPrev = 0.5"));
    RutaProduccion(QStringLiteral("TORNILLO"), QString());
    LineaPedida(77);
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, NumeroPedido) VALUES (78, 'TORNILLO', '99/1')"));
    // Set-up time 9 would reveal an unwanted write of that field. Operation 20 has the same 0.5 as
    // operation 10, so matching on the old time instead of the operation would change both.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, NumeroOperacion, TiempoPreparacionPrev, TiempoEjecucionPrev) "
                            "VALUES (77, 1, 10, 9, 0.5), (77, 2, 20, 9, 0.5), (78, 1, 10, 9, 0.5)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    f.SexagesimalOCentesimal = QStringLiteral("Centesimal");
    // The key is offer/line, article, route code (empty here) and operation. The search is
    // asserted because the edit that follows works on whatever row the table stands on.
    ASSERT_TRUE(f.Table12->FindKey({Variant(QStringLiteral("1234/5")), Variant(QStringLiteral("TORNILLO")), Variant(QString()), Variant(10)}));
    f.Table12->Edit();
    f.Table12->FieldByName(QStringLiteral("TiempoEjecucionPrev"))->SetAsFloat(0.4);
    f.Table12->Post();
    // An order is already launched here, yet no question appears: consent is needed for
    // components, not for times.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The set-up time was not changed: it is not written.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NumeroOperacion, TiempoPreparacionPrev, TiempoEjecucionPrev FROM OPERCION "
                                      "WHERE CodigoArticulo = 'TORNILLO' ORDER BY NumeroOperacion")),
              (QStringList{QStringLiteral("10|0,5|0,4"), QStringLiteral("20|0|0,1"), QStringLiteral("30|0|0")}));
    // Of the three rows only 77|10 goes from 0.5 to 0.4. Numbers come back as text with a decimal
    // comma.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NumeroOrden, NumeroOperacion, TiempoPreparacionPrev, TiempoEjecucionPrev FROM OORDEN "
                                      "ORDER BY NumeroOrden, NumeroSecuencia")),
              (QStringList{QStringLiteral("77|10|9|0,4"), QStringLiteral("77|20|9|0,5"), QStringLiteral("78|10|9|0,5")}));

    // A post that changes no time writes nothing.
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TiempoEjecucionPrev = 0.7 WHERE NumeroOrden = 77 AND NumeroOperacion = 10"));
    f.Table12->Edit();
    f.Table12->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tornear de nuevo"));
    f.Table12->Post();
    // The order now holds 0.7 while the form's row still holds 0.4. Had the description change
    // carried the time again, this would read 0,4.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TiempoEjecucionPrev FROM OORDEN WHERE NumeroOrden = 77 AND NumeroOperacion = 10")),
              QStringLiteral("0,7"));
}

// Without an order, or with the consent refused once, component changes touch no production
// data, and after a refusal the order is not even looked for again in that form.
TEST_F(TrasladoRutas, SinOrdenOSinConsentimientoLosComponentesNoSeTrasladan)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10}, {10});
    // A second offer line with its own auxiliary route, used further down to show that a refusal
    // covers the whole form and not just the line where it was given.
    RutaAuxiliar(QStringLiteral("1234/6"), QStringLiteral("TUERCA"), QString(), {10}, {10});
    TfOCLIOFER &f = AbrirEnLinea(5);
    // Edits the first component of whichever offer line the form stands on. First() makes the
    // result independent of where the previous post left the cursor.
    const auto cambiarCantidad = [&](double cantidad) {
        f.Table13->First();
        f.Table13->Edit();
        f.Table13->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
        f.Table13->Post();
    };
    cambiarCantidad(3);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // With no order to update, the answer stays empty rather than becoming a refusal, so the
    // question can still be asked once an order exists.
    EXPECT_EQ(f.ActualizarComponentesAuxEnRutaOF, QString());

    // The order is added while the form is open, and the next change finds it: the search happens
    // at the change, not when the form opens.
    LineaPedida(77);
    respuestas = {QStringLiteral("NO")};
    cambiarCantidad(4);
    EXPECT_EQ(dialogos, QStringList{kConsentimiento});
    EXPECT_EQ(f.ActualizarComponentesAuxEnRutaOF, QStringLiteral("NO"));
    dialogos.clear();
    // Another line of the same form: no question, nothing carried; nor for a deletion.
    ASSERT_TRUE(f.Table2->FindKey({Variant(1234), Variant(6)}));
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET LineaOferta = 6"));
    cambiarCantidad(5);
    f.Table13->Delete();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Both tables start empty in this test, so a single row in either would mean that one of the
    // changes got through.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM COMPONEN")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CORDEN")), QStringLiteral("0"));
    EXPECT_TRUE(produccion->partes.isEmpty());
}

// With consent: the order component found by its quantity before the edit is updated in place
// and keeps its sequence; the route takes the component; the operation's work reports are
// posted again, each one that fails told; the question is asked once.
TEST_F(TrasladoRutas, ConConsentimientoElComponenteCambiaEnLaRutaYEnLaOrden)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10}, {10});
    // Quantity 2 is what the order component is later matched by, and operation 10 picks the work
    // reports. The apostrophe checks that the description survives being written into the order.
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET Cantidad = 2, NumeroOperacion = 10, Descripcion = 'Eje de O''Neill'"));
    LineaPedida(77);
    // Two components alike in code and operation, told apart only by quantity: 2 matches the value
    // before the edit, 7 does not.
    Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad) "
                            "VALUES (77, 'TORNILLO', 40, 'EJE', 10, 2), (77, 'TORNILLO', 50, 'EJE', 10, 7)"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, NumeroOperacion) VALUES (77, 1, 10), (77, 2, 20)"));
    // Reports point to the operation's sequence in the order, not to its number: 501 and 502 are
    // on sequence 1 (operation 10), 503 on sequence 2 (operation 20).
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia) VALUES "
                            "(3, '2026-11-03', '1899-12-30 08:00:00', 501, 77, 1), (3, '2026-11-04', '1899-12-30 09:30:00', 502, 77, 1), "
                            "(4, '2026-11-04', '1899-12-30 10:00:00', 503, 77, 2)"));
    // Report 502 fails and 501 does not, so exactly one notice is due after the question, and it
    // must name 502.
    produccion->fallidos = {502};
    TfOCLIOFER &f = AbrirEnLinea(5);
    respuestas = {QStringLiteral("SI")};
    f.Table13->Edit();
    f.Table13->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(3);
    f.Table13->Post();
    // Asserted, not just expected, because the next checks index into the list.
    ASSERT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogos[0], kConsentimiento);
    EXPECT_EQ(dialogos[1], QStringLiteral("A|No ha sido posible actualizar los movimientos del parte Operario/Fecha/Hora/Número: "
                                          "3/04/11/2026/09:30:00/502"));
    // Row 40 takes the new quantity and the description; row 50 keeps 7 and its empty description,
    // so it was not touched.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NumeroSecuencia, CodigoComponente, Cantidad, Descripcion FROM CORDEN ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("40|EJE|3|Eje de O'Neill"), QStringLiteral("50|EJE|7|")}));
    // The route had no such component, so a row is added. It carries the auxiliary route's
    // sequence 10, not the order's 40.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad FROM COMPONEN")),
              QStringList{QStringLiteral("TORNILLO||10|EJE|3")});
    // Only the reports of the component's operation (10).
    EXPECT_EQ(produccion->partes, (QStringList{QStringLiteral("3/501"), QStringLiteral("3/502")}));

    // Asked once: the next change goes without a question; discounted by hand, no reports.
    dialogos.clear();
    produccion->partes.clear();
    // The quantity before this edit is 3, which is also what row 40 now holds, so the match works
    // again only because the first change was carried over.
    f.Table13->Edit();
    f.Table13->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(4);
    f.Table13->FieldByName(QStringLiteral("DescuentoManual"))->SetAsString(QStringLiteral("SI"));
    f.Table13->Post();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM CORDEN WHERE NumeroSecuencia = 40")), QStringLiteral("4"));
    EXPECT_TRUE(produccion->partes.isEmpty());

    // Tall enough for the route grids to show their rows.
    f.setFixedSize(1100, 900);
    f.show();
    f.PageControl3->setCurrentWidget(f.TabComponentes);
    EXPECT_FALSE(CapturarWidget(f, QStringLiteral("TfOCLIOFER_TrasladoComponentes")).isNull());
}

// The operation's reports posted again by a component change keep one successor each: a report
// of an operation marked "Sig:3" finds the successor its first posting wrote and posts it again.
TEST_F(TrasladoRutas, LosPartesPosteadosDeNuevoNoDoblanSuSucesor)
{
    // Tables used by the real posting; the other tests need none of them because their module only
    // records the calls.
    CrearTablas({QStringLiteral("BONO"), QStringLiteral("PARTMAT"), QStringLiteral("MOVIMTO"), QStringLiteral("PARAPROD"),
                 QStringLiteral("PARAPRIM"), QStringLiteral("INCIDENC"), QStringLiteral("PROCESO"), QStringLiteral("OPERARIO")});
    Ejecutar(QStringLiteral("DELETE FROM PARAPROD"));
    Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, MantenerStockEntradasComp, SolicitarDtoMateriales, OperarioPorDefecto, "
                            "RecalculoCosteAutomatico) VALUES (1, 'NO', 'NO', 3, 'NO')"));
    // The module was created in SetUp, before this parameter row was written, so its table has to
    // be reloaded to see it.
    TModuloDatos::RefrescarTabla(produccion->Parametros);
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10}, {10});
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET Cantidad = 2, NumeroOperacion = 10"));
    LineaPedida(77);
    Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad) "
                            "VALUES (77, 'TORNILLO', 40, 'EJE', 10, 2)"));
    // Only operation 10 is marked, and sequence 2 starts without reports, so whatever is found
    // there later was written by a posting.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, OperacionPERT) VALUES "
                            "(77, 1, 'TORNILLO', 10, 'Sig:3'), (77, 2, 'TORNILLO', 20, '')"));
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia, GradoAvance, "
                            "PiezasContables, CantidadTerminada) VALUES (2, '2026-11-03', '1899-12-30 08:00:00', 0, 77, 1, '2', 'SI', 4.5)"));
    produccion->postear = true;
    // First posting, made directly and before the form opens. Operator, date, time and number must
    // match the PARTE row inserted above, as together they identify the report.
    ASSERT_TRUE(produccion->ActualizarParte(2, EncodeDate(2026, 11, 3), EncodeTime(8, 0, 0, 0), 0));
    const QString sucesores = QStringLiteral("SELECT CodigoOperario, Hora, CantidadTerminada FROM PARTE WHERE NumeroSecuencia = 2");
    // The successor belongs to operator 3, the default one in the parameters, starts one second
    // after 08:00:00 and takes over the 4.5 finished. 30/12/1899 is day zero of TDateTime, so the
    // field holds just a time.
    ASSERT_EQ(Consulta(sucesores), QStringList{QStringLiteral("3|30/12/1899 08:00:01|4,5")});

    TfOCLIOFER &f = AbrirEnLinea(5);
    respuestas = {QStringLiteral("SI")};
    f.Table13->Edit();
    f.Table13->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(3);
    f.Table13->Post();
    // The question is the only dialog: a report that failed to post again would have added a
    // notice.
    EXPECT_EQ(dialogos, QStringList{kConsentimiento});
    EXPECT_EQ(Consulta(sucesores), QStringList{QStringLiteral("3|30/12/1899 08:00:01|4,5")});
    // One movement of 4.5 after two postings: the second replaces the first instead of adding to
    // it, which would give a second row or 9.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT TipoMovimiento, CodigoArticulo, Cantidad FROM MOVIMTO WHERE TipoMovimiento = 'EOF'")),
              QStringList{QStringLiteral("EOF|TORNILLO|4,5")});
}

// A new component goes to the route and is appended to the order after its highest sequence;
// one of quantity 0 reaches the route only, and the rest of the after-post is left out (no
// further new row).
TEST_F(TrasladoRutas, UnComponenteNuevoSeAgregaALaOrdenSalvoConCantidadCero)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10}, {10});
    LineaPedida(77);
    // Sequence 40 is the highest in the order, so the appended component is expected at 50.
    Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, Cantidad) "
                            "VALUES (77, 'TORNILLO', 40, 'EJE', 1)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // Consent is set beforehand, so no question is due and no answer is queued.
    f.ActualizarComponentesAuxEnRutaOF = QStringLiteral("SI");
    struct Caso
    {
        int secuencia;
        double cantidad;
        // Everything the order should contain after the case, not just what the case adds.
        QStringList orden;
        // dsInsert means the form has opened a further new row after the post; dsBrowse means it
        // stopped before doing so.
        TDataSetState despues;
    };
    // The cases share one form and one database, so their order matters: the CHAPA row expected in
    // the second was written by the first. A wrongly carried zero quantity would add a third row.
    const Caso casos[] = {
        {20, 2, {QStringLiteral("40|EJE|1|"), QStringLiteral("50|CHAPA|2|Lanzada")}, TDataSetState::dsInsert},
        {30, 0, {QStringLiteral("40|EJE|1|"), QStringLiteral("50|CHAPA|2|Lanzada")}, TDataSetState::dsBrowse},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.secuencia);
        // Drops the empty row the form opened after the previous post, so that Append starts from
        // a clean state.
        if (f.Table13->State() == TDataSetState::dsInsert) f.Table13->Cancel();
        f.Table13->Append();
        f.Table13->FieldByName(QStringLiteral("NumeroSecuencia"))->SetAsInteger(c.secuencia);
        f.Table13->FieldByName(QStringLiteral("CodigoComponente"))->SetAsString(QStringLiteral("CHAPA"));
        f.Table13->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(c.cantidad);
        f.Table13->FieldByName(QStringLiteral("DescuentoManual"))->SetAsString(QStringLiteral("SI"));
        f.Table13->Post();
        EXPECT_EQ(f.Table13->State(), c.despues);
        // The comparison suits whole quantities: QString::number writes a decimal point, while the
        // query result uses a comma.
        EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM COMPONEN WHERE NumeroSecuencia = %1").arg(c.secuencia)),
                  QString::number(c.cantidad));
        // The added row takes "Lanzada" from the order's own Situacion; the row that was already
        // there stays blank.
        EXPECT_EQ(Consulta(QStringLiteral("SELECT NumeroSecuencia, CodigoComponente, Cantidad, SituacionOrden FROM CORDEN "
                                          "ORDER BY NumeroSecuencia")),
                  c.orden);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A new component that names no article: created by a user with full access to the article
// master, refused to one with read-only access; the route and the order get it either way.
TEST_F(TrasladoRutas, ElArticuloDeUnComponenteNuevoSeCreaSegunElAcceso)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10});
    LineaPedida(77);
    TKRMTable usuarios;
    usuarios.SetTableName(QStringLiteral("USUARIO"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    // Any user 7 already present is removed first, so the insert cannot collide and the rights are
    // the ones given here.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 7"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, CodigoUsuarioPerfil, ProgramasSoloLectura) "
                                                    "VALUES (7, 'Ana', 0, 'Maestro de Artículos')"));
    // The current user is a global shared with other tests and is put back at the end. The loop
    // uses only EXPECT checks, because a failing ASSERT would return before that.
    const int usuario = CodigoUsuarioActual;
    struct Caso
    {
        int usuario;
        const char *codigo;
        QString mensaje;
        // Rows expected in the article master: 1 when the article is created, 0 when it is
        // refused.
        int articulos;
    };
    const Caso casos[] = {
        {usuario, "NEW-01", QStringLiteral("A|El componente NEW-01 - Soporte de O'Neill ha sido creado en el Maestro de Artículos. "
                                           "No olvide completar sus datos."),
         1},
        {7, "NEW-02", QStringLiteral("A|No se ha podido crear el componente NEW-02 - Soporte de O'Neill en el Maestro de Artículos "
                                     "porque no tiene permisos para crearlo."),
         0},
    };
    TfOCLIOFER &f = AbrirEnLinea(5);
    f.ActualizarComponentesAuxEnRutaOF = QStringLiteral("SI");
    // Each case takes a new sequence (10, then 20), so the second component does not clash with
    // the first in the route.
    int secuencia = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The form was opened by the first user and is not reopened, so the second case also shows
        // that access is judged at the post, not at opening.
        CodigoUsuarioActual = c.usuario;
        dialogos.clear();
        if (f.Table13->State() == TDataSetState::dsInsert) f.Table13->Cancel();
        f.Table13->Append();
        f.Table13->FieldByName(QStringLiteral("NumeroSecuencia"))->SetAsInteger(secuencia);
        f.Table13->FieldByName(QStringLiteral("CodigoComponente"))->SetAsString(QString::fromLatin1(c.codigo));
        f.Table13->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Soporte de O'Neill"));
        f.Table13->Post();
        // Looks for the message among the dialogs rather than comparing the whole list, so other
        // notices do not fail the case.
        EXPECT_TRUE(dialogos.contains(c.mensaje)) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ARTICULO WHERE Codigo = '%1' AND Descripcion = 'Soporte de O''Neill'")
                            .arg(QString::fromLatin1(c.codigo))),
                  QString::number(c.articulos));
        // One row in both cases: a refused article does not stop the component from being carried.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM COMPONEN WHERE CodigoComponente = '%1'").arg(QString::fromLatin1(c.codigo))),
                  QStringLiteral("1"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CORDEN WHERE CodigoComponente = '%1'").arg(QString::fromLatin1(c.codigo))),
                  QStringLiteral("1"));
        secuencia += 10;
    }
    CodigoUsuarioActual = usuario;
}

// Deleting a component with consent takes it out of the route and the order and posts the
// operation's work reports again even when it is discounted by hand; the route row goes.
TEST_F(TrasladoRutas, AlEliminarUnComponenteSaleDeLaRutaYDeLaOrden)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10}, {10, 20});
    // Only component 10 gets these values, so the row to be deleted differs from component 20 in
    // quantity.
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET Cantidad = 2, NumeroOperacion = 10, DescuentoManual = 'SI' WHERE NumeroSecuencia = 10"));
    LineaPedida(77);
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad) "
                            "VALUES ('TORNILLO', '', 10, 'EJE', 2), ('TORNILLO', '', 20, 'EJE', 1)"));
    // The order numbers its components 40 and 50, unlike the route's 10 and 20, and both are EJE.
    // Quantity 2 therefore has to lead to row 40; the rows carry no operation and the match must
    // still succeed.
    Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, Cantidad) "
                            "VALUES (77, 'TORNILLO', 40, 'EJE', 2), (77, 'TORNILLO', 50, 'EJE', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, NumeroOperacion) VALUES (77, 1, 10)"));
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia) VALUES "
                            "(3, '2026-11-03', '1899-12-30 08:00:00', 501, 77, 1)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // Stands on sequence 10, the component with quantity 2, whatever row the form opened on.
    f.Table13->First();
    respuestas = {QStringLiteral("SI")};
    f.Table13->Delete();
    EXPECT_EQ(dialogos, QStringList{kConsentimiento});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NumeroSecuencia FROM COMPONEN")), QStringList{QStringLiteral("20")});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NumeroSecuencia FROM CORDEN")), QStringList{QStringLiteral("50")});
    // Component 20 is the one left in the auxiliary route.
    EXPECT_EQ(Cuenta("COMPOAUX", QStringLiteral("1234/5")), 1);
    // The deleted component's operation 10 leads to sequence 1 of the order and from there to
    // report 501, so the operation has to be known even though the row is going.
    EXPECT_EQ(produccion->partes, QStringList{QStringLiteral("3/501")});
}

} // namespace
