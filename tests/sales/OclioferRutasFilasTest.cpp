// The rows of an offer line's auxiliary route in the offer entry: the defaults of new
// operations, components, alternatives and margin lines, continuous entry, the deletion of an
// operation with its alternatives in one unit of work, Ctrl+Delete, and copy and paste of
// operations and components between routes.
#include "OclioferRutasCreacionPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

namespace {

using FilasRutasAuxiliares = FormularioRutasAuxiliares;

// Operations and components go by the production step from the route's highest number; a new
// component is consumed by the route's first operation, 0 without operations.
TEST_F(FilasRutasAuxiliares, LasFilasNuevasTomanElSiguienteNumeroYLosValoresDeProduccion)
{
    // The components end at 15, not on a multiple of the step, so the next number shows whether it
    // is the highest plus the step (15 + 10 = 25) or a rounded one.
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10, 20}, {10, 15});
    RutaAuxiliar(QStringLiteral("1234/6"), QStringLiteral("TUERCA"), QString(), {}, {});
    TfOCLIOFER &f = AbrirEnLinea(5);
    f.Table12->Last();
    f.Table12->Append();
    // The highest operation is 20 and the production step is 10, so 20 + 10 = 30.
    EXPECT_EQ(Texto(f.Table12, "NumeroOperacion"), QStringLiteral("30"));
    EXPECT_EQ(Texto(f.Table12, "TipoOperacion"), QStringLiteral("Interna"));
    EXPECT_EQ(Texto(f.Table12, "UnidadTiempo"), QStringLiteral("Horas"));
    EXPECT_EQ(Texto(f.Table12, "OperacionCronometrada"), QStringLiteral("NO"));
    EXPECT_EQ(Texto(f.Table12, "OperacionPERT"), QStringLiteral("P1"));
    f.Table12->Cancel();
    // Leaves the operations table on 20, so that the 10 expected below can only come from the
    // route's first operation and not from the current row.
    f.Table12->Last();
    f.Table13->Append();
    // Components count on their own numbers: 15 + 10 = 25, whatever the operations reach.
    EXPECT_EQ(Texto(f.Table13, "NumeroSecuencia"), QStringLiteral("25"));
    EXPECT_EQ(Texto(f.Table13, "NumeroOperacion"), QStringLiteral("10"));
    EXPECT_EQ(Texto(f.Table13, "Tipo"), QStringLiteral("Pieza"));
    EXPECT_EQ(Texto(f.Table13, "ComponenteVariable"), QStringLiteral("NO"));
    EXPECT_EQ(Texto(f.Table13, "DescuentoManual"), QStringLiteral("SI"));
    EXPECT_EQ(Texto(f.Table13, "Cantidad"), QStringLiteral("1"));
    // The operations grid stands on the operation that consumes it.
    EXPECT_EQ(Texto(f.Table12, "NumeroOperacion"), QStringLiteral("10"));
    f.Table13->Cancel();

    // Another step; a route without operations or components.
    Ejecutar(QStringLiteral("UPDATE PARAPROD SET IntervaloSecuencia = 5"));
    // The form was already open when the step changed to 5, so the numbers below also show that
    // the step is not fixed when the form opens. Moving the line table is enough to bring the
    // route tables to document "1234/6".
    f.Table2->FindKey({Variant(1234), Variant(6)});
    f.Table13->Append();
    // With no rows the highest number counts as 0, so the first one is the step itself: 0 + 5 = 5.
    EXPECT_EQ(Texto(f.Table13, "NumeroSecuencia"), QStringLiteral("5"));
    EXPECT_EQ(Texto(f.Table13, "NumeroOperacion"), QStringLiteral("0"));
    f.Table13->Cancel();
    f.Table12->Append();
    EXPECT_EQ(Texto(f.Table12, "NumeroOperacion"), QStringLiteral("5"));
    f.Table12->Cancel();
    // An alternative needs an operation.
    EXPECT_THROW(f.Table14->Append(), EAbort);
    // The refusal must leave no half-open insert behind. It is also silent: the exception stops
    // the append and no dialog is shown.
    EXPECT_EQ(f.Table14->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A new alternative starts as a copy of its operation, numbered 1, 2, … within it; posting a
// new row starts another one at once (continuous entry), posting an edit stays on the row.
TEST_F(FilasRutasAuxiliares, LaAlternativaEmpiezaComoSuOperacionYLaEntradaEsContinua)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10, 20});
    // These values differ from those `RutaAuxiliar` writes (C1, 2, 0.5, 30, 10), so a copy that
    // carries them can only have been taken from operation 20, not from 10 or from fixed defaults.
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET CodigoProceso = 'C2', TiempoPreparacionPrev = 1.5, TiempoEjecucionPrev = 0.2, "
                            "Precio = 20, PorcentajeMargen = 7 WHERE NumeroOperacion = 20"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // The key is document, article, route and operation. The empty route code is a real key value
    // here and cannot be left out. New alternatives belong to the operation this table stands on.
    ASSERT_TRUE(f.Table12->FindKey({Variant(QStringLiteral("1234/5")), Variant(QStringLiteral("TORNILLO")), Variant(QString()), Variant(20)}));
    f.Table14->Append();
    EXPECT_EQ(Texto(f.Table14, "NumeroOperacion"), QStringLiteral("20"));
    EXPECT_EQ(Texto(f.Table14, "Linea"), QStringLiteral("1"));
    // Posted without typing anything: what the operation supplies is enough for a valid row.
    f.Table14->Post();
    // Already on the next one.
    ASSERT_EQ(f.Table14->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Texto(f.Table14, "Linea"), QStringLiteral("2"));
    f.Table14->Post();
    f.Table14->Cancel();
    // Two identical copies are expected, differing only in their line. Values are compared as
    // displayed text, hence the decimal comma in 1,5 and 0,2.
    EXPECT_EQ(FilasDocumento("OPALTAUX", QStringLiteral("NumeroOperacion, Linea, TipoOperacion, CodigoProceso, TiempoPreparacionPrev, "
                                                        "TiempoEjecucionPrev, Precio, PorcentajeMargen, Descripcion"),
                             QStringLiteral("1234/5"), QStringLiteral("Linea")),
              (QStringList{QStringLiteral("20|1|Interna|C2|1,5|0,2|20|7|Operación 20"),
                           QStringLiteral("20|2|Interna|C2|1,5|0,2|20|7|Operación 20")}));

    // An edited operation is posted and the table stays on it.
    ASSERT_TRUE(f.Table12->FindKey({Variant(QStringLiteral("1234/5")), Variant(QStringLiteral("TORNILLO")), Variant(QString()), Variant(10)}));
    f.Table12->Edit();
    // The quotes check that free text reaches the table literally.
    f.Table12->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tornear 'fino'"));
    f.Table12->Post();
    EXPECT_EQ(f.Table12->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Texto(f.Table12, "NumeroOperacion"), QStringLiteral("10"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM OPERAUX WHERE NumeroOperacion = 10")), QStringLiteral("Tornear 'fino'"));
    // A new operation posted: the next one waits, and leaving it discards it.
    f.Table12->Append();
    // The centre is set by hand to one the fixture created, since the checks on a written
    // operation need an existing one.
    f.Table12->FieldByName(QStringLiteral("CodigoProceso"))->SetAsString(QStringLiteral("C1"));
    f.Table12->Post();
    ASSERT_EQ(f.Table12->State(), TDataSetState::dsInsert);
    // The waiting row already counts the one just stored: 30 + 10 = 40. The query below finds no
    // 40, because the cancel drops it.
    EXPECT_EQ(Texto(f.Table12, "NumeroOperacion"), QStringLiteral("40"));
    f.Table12->Cancel();
    EXPECT_EQ(FilasDocumento("OPERAUX", QStringLiteral("NumeroOperacion"), QStringLiteral("1234/5"), QStringLiteral("NumeroOperacion")),
              (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
    // A margin line takes the document's next line and starts no other.
    f.Table15->Append();
    // Margin lines hang from the document alone and carry no article, route or operation.
    EXPECT_EQ(Texto(f.Table15, "NumeroDocumento"), QStringLiteral("1234/5"));
    EXPECT_EQ(Texto(f.Table15, "Linea"), QStringLiteral("1"));
    f.Table15->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Margen"));
    f.Table15->Post();
    // Browse mode is the contrast with operations and alternatives, where a posted new row leaves
    // the table inserting.
    EXPECT_EQ(f.Table15->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Cuenta("MARGNAUX", QStringLiteral("1234/5")), 1);
}

// Adding with duplication: the new row takes the values of the row it was added from, with
// its own number.
TEST_F(FilasRutasAuxiliares, AgregarConDuplicacionCopiaLaFilaActual)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10}, {10});
    // Quantity 4 and type "Conjunto" are not the defaults of a new component (1 and "Pieza"), so
    // finding them in the new row proves they were duplicated.
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET Cantidad = 4, PorcentajeMargen = 15, Tipo = 'Conjunto'"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // Duplication is switched on here through the button's caption alone, and both the component
    // and the operation appended below follow it.
    f.Agregar->SetCaption(QStringLiteral("&Agregar con Duplicación"));
    f.Table13->Append();
    // The number is never duplicated, as it is part of the key: 10 + 10 = 20.
    EXPECT_EQ(Texto(f.Table13, "NumeroSecuencia"), QStringLiteral("20"));
    EXPECT_EQ(Texto(f.Table13, "CodigoComponente"), QStringLiteral("EJE"));
    EXPECT_EQ(Texto(f.Table13, "Cantidad"), QStringLiteral("4"));
    EXPECT_EQ(Texto(f.Table13, "PorcentajeMargen"), QStringLiteral("15"));
    EXPECT_EQ(Texto(f.Table13, "Tipo"), QStringLiteral("Conjunto"));
    f.Table13->Cancel();
    f.Table12->Append();
    EXPECT_EQ(Texto(f.Table12, "NumeroOperacion"), QStringLiteral("20"));
    EXPECT_EQ(Texto(f.Table12, "CodigoProceso"), QStringLiteral("C1"));
    EXPECT_EQ(Texto(f.Table12, "Descripcion"), QStringLiteral("Operación 10"));
    f.Table12->Cancel();
}

// Deleting an operation takes its alternatives with it in one unit of work; when that fails,
// the operation and its alternatives stay.
TEST_F(FilasRutasAuxiliares, EliminarUnaOperacionSeLlevaSusAlternativas)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10, 20, 30}, {}, {10, 20});
    Ejecutar(QStringLiteral("INSERT INTO OPALTAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea) VALUES "
                            "('1234/5', 'TORNILLO', '', 20, 2)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // Puts the operations table on operation n of this route and tells whether it was found. The
    // deletion acts on the current row, so each attempt depends on it.
    const auto operacion = [&](int n) {
        return f.Table12->FindKey({Variant(QStringLiteral("1234/5")), Variant(QStringLiteral("TORNILLO")), Variant(QString()), Variant(n)});
    };
    const QString pregunta = QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?");
    // The handler takes the key by reference and sets it to 0 once handled, so it has to be loaded
    // again before every call.
    int tecla = Qt::Key_Delete;

    // The alternatives cannot be deleted: nothing goes.
    Ejecutar(QStringLiteral("DROP TABLE OPALTAUX"));
    // A table of the same name without the expected columns makes any statement on an operation's
    // alternatives fail, while the operation itself could still be deleted.
    Ejecutar(QStringLiteral("CREATE TABLE OPALTAUX (Documento VARCHAR(20))"));
    ASSERT_TRUE(operacion(20));
    respuestas = {QStringLiteral("SI")};
    f.DBGridKeyDown(f.DBGrid2, tecla, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    // An assertion that stops the test, because the four entries are read by index below.
    ASSERT_EQ(dialogos.size(), 4) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogos[0], pregunta);
    // Only the beginning is compared, since the reason that follows is the database's own text.
    EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("A|¡Se ha producido un error eliminando la oferta Nº: 1234! Motivo: ")))
        << dialogos[1].toStdString();
    EXPECT_EQ(dialogos[2], QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    EXPECT_EQ(dialogos[3], QStringLiteral("A|¡No ha sido posible eliminar la línea!"));
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/5")), 3);
    // A failed deletion must also close its unit of work, or the next attempt would start inside
    // it.
    EXPECT_FALSE(TransaccionEnCurso);
    Ejecutar(QStringLiteral("DROP TABLE OPALTAUX"));
    CrearTablas({QStringLiteral("OPALTAUX")});
    // Dropping the table lost its rows, so the same three come back: one alternative of operation
    // 10 and two of 20.
    Ejecutar(QStringLiteral("INSERT INTO OPALTAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea) VALUES "
                            "('1234/5', 'TORNILLO', '', 10, 1), ('1234/5', 'TORNILLO', '', 20, 1), ('1234/5', 'TORNILLO', '', 20, 2)"));

    dialogos.clear();
    ASSERT_TRUE(operacion(20));
    respuestas = {QStringLiteral("SI")};
    f.DBGridKeyDown(f.DBGrid2, tecla = Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogos, QStringList{pregunta});
    EXPECT_EQ(FilasDocumento("OPERAUX", QStringLiteral("NumeroOperacion"), QStringLiteral("1234/5"), QStringLiteral("NumeroOperacion")),
              (QStringList{QStringLiteral("10"), QStringLiteral("30")}));
    // Both alternatives of 20 are gone and the one of 10 remains, so the deletion is limited to
    // the operation's own.
    EXPECT_EQ(FilasDocumento("OPALTAUX", QStringLiteral("NumeroOperacion"), QStringLiteral("1234/5")), QStringList{QStringLiteral("10")});
    // Back on the row after the one deleted.
    EXPECT_EQ(Texto(f.Table12, "NumeroOperacion"), QStringLiteral("30"));

    // Answered "NO", or with the row being edited: nothing.
    dialogos.clear();
    respuestas = {QStringLiteral("NO")};
    f.DBGridKeyDown(f.DBGrid2, tecla = Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogos, QStringList{pregunta});
    dialogos.clear();
    // No answer is queued for this case: a row being edited must not even raise the question.
    f.Table12->Edit();
    f.DBGridKeyDown(f.DBGrid2, tecla = Qt::Key_Delete, Qt::ControlModifier);
    // The key is still consumed, so the grid does not act on it either.
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(dialogos.isEmpty());
    f.Table12->Cancel();
    // Delete without Ctrl is the grid's.
    f.DBGridKeyDown(f.DBGrid2, tecla = Qt::Key_Delete, Qt::NoModifier);
    // The key keeps its value, which leaves it for the grid to process.
    EXPECT_EQ(tecla, int(Qt::Key_Delete));
    // One count covers the three cases above: operations 10 and 30 are both still there.
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/5")), 2);
}

// Inside a unit of work already open an operation's alternatives go in it with the operation.
TEST_F(FilasRutasAuxiliares, DentroDeOtraUnidadDeTrabajoLaOperacionYSusAlternativasVanJuntas)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10, 20}, {}, {20});
    TfOCLIOFER &f = AbrirEnLinea(5);
    ASSERT_TRUE(f.Table12->FindKey({Variant(QStringLiteral("1234/5")), Variant(QStringLiteral("TORNILLO")), Variant(QString()), Variant(20)}));
    // The test plays the caller that already has a unit of work open.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    // Deleted on the table and not through the grid, so taking the alternatives along does not
    // depend on the key handler.
    f.Table12->Delete();
    // The deletion must join the open unit and leave its closing to the caller.
    EXPECT_TRUE(TransaccionEnCurso);
    EXPECT_EQ(Cuenta("OPALTAUX", QStringLiteral("1234/5")), 0);
    // Rolling back restores both tables. Had the deletion committed on its own, the counts below
    // would be 1 and 0 instead of 2 and 1.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/5")), 2);
    EXPECT_EQ(Cuenta("OPALTAUX", QStringLiteral("1234/5")), 1);
}

// In the grids of components, alternatives and margins, Ctrl+Delete asks the same question as for
// operations and removes only the current row of that grid's table.
TEST_F(FilasRutasAuxiliares, CtrlSuprEnLasRejillasDeComponentesAlternativasYMargenes)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10}, {10, 20}, {10});
    Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Resultado) VALUES ('1234/5', 1, 3), ('1234/5', 2, 4)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // `quedan` is the number of rows left after one deletion: 2 - 1 components, 1 - 1 alternatives
    // and 2 - 1 margin lines.
    struct Caso
    {
        TKRMDBGrid *rejilla;
        const char *tabla;
        int quedan;
    } casos[] = {{f.DBGrid3, "COMPOAUX", 1}, {f.DBGrid4, "OPALTAUX", 0}, {f.DBGrid5, "MARGNAUX", 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabla);
        respuestas = {QStringLiteral("SI")};
        dialogos.clear();
        int tecla = Qt::Key_Delete;
        // The margin grid has a key handler of its own, while the others share one that works on
        // the grid it is given.
        if (c.rejilla == f.DBGrid5) f.DBGrid5KeyDown(c.rejilla, tecla, Qt::ControlModifier);
        else f.DBGridKeyDown(c.rejilla, tecla, Qt::ControlModifier);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?")});
        EXPECT_EQ(Cuenta(c.tabla, QStringLiteral("1234/5")), c.quedan);
    }
    // Removing its only alternative leaves the operation in place.
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/5")), 1);
}

// The menu offers its four items here; the paste items wait for a copy.
TEST_F(FilasRutasAuxiliares, ElMenuDeCopiarYPegar)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10});
    TfOCLIOFER &f = AbrirEnLinea(5);
    // The handler that prepares the menu is called directly, so its state can be checked without
    // showing it.
    f.PopupMenuAux1Popup(f.PopupMenuAux1);
    for (TMenuItem *i : {f.CopiarOperacionesyComponentes1, f.PegarOperacionesyComponentes1, f.PegarOperaciones1, f.PegarComponentes1})
        EXPECT_TRUE(i->Visible()) << i->objectName().toStdString();
    EXPECT_TRUE(f.CopiarOperacionesyComponentes1->Enabled());
    for (TMenuItem *i : {f.PegarOperacionesyComponentes1, f.PegarOperaciones1, f.PegarComponentes1}) EXPECT_FALSE(i->Enabled());
    f.CopiarOperacionesyComponentes1Click(f.CopiarOperacionesyComponentes1);
    // What the copy keeps is the key of the source route: document, article and route code, the
    // last one empty here.
    EXPECT_EQ(f.NumeroDocumentoCopia, QStringLiteral("1234/5"));
    EXPECT_EQ(f.CodigoArticuloCopia, QStringLiteral("TORNILLO"));
    EXPECT_EQ(f.CodigoRutaCopia, QString());
    // The paste items are enabled by the copy itself, without opening the menu again.
    for (TMenuItem *i : {f.PegarOperacionesyComponentes1, f.PegarOperaciones1, f.PegarComponentes1}) EXPECT_TRUE(i->Enabled());
}

// Pasting route A into route B that already has operation 10: A's 10 is reported and skipped,
// the others arrive with their numbers, and the alternatives of A's 10 go under B's own 10.
TEST_F(FilasRutasAuxiliares, PegarOperacionesYComponentesEnOtraRuta)
{
    RutaAuxiliar(QStringLiteral("1234/6"), QStringLiteral("TUERCA"), QStringLiteral("A"), {10, 20}, {10, 15}, {10, 20});
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10}, {});
    // Marks the target's own operation 10, so the result shows that the paste did not overwrite
    // it.
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET Descripcion = 'Propia' WHERE NumeroDocumento = '1234/5'"));
    TfOCLIOFER &f = AbrirEnLinea(6);
    // Sets the time mode that must still be there after the paste. The copied set-up time has to
    // arrive as 2, unconverted.
    f.SexagesimalOCentesimal = QStringLiteral("Sexagesimal");
    f.CopiarOperacionesyComponentes1Click(f.CopiarOperacionesyComponentes1);
    // The paste goes to the route of the line that is current at that moment, not to the one
    // copied from.
    f.Table2->FindKey({Variant(1234), Variant(5)});
    f.PegarOperacionesyComponentes1Click(f.PegarOperacionesyComponentes1);
    // A single message: the target had no alternatives or components, so only operation 10
    // collides.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Se ha producido un error al grabar la operación 10!")});
    EXPECT_EQ(FilasDocumento("OPERAUX", QStringLiteral("CodigoArticulo, CodigoRuta, NumeroOperacion, Descripcion, TiempoPreparacionPrev"),
                             QStringLiteral("1234/5"), QStringLiteral("NumeroOperacion")),
              (QStringList{QStringLiteral("TORNILLO||10|Propia|2"), QStringLiteral("TORNILLO||20|Operación 20|2")}));
    EXPECT_EQ(FilasDocumento("OPALTAUX", QStringLiteral("CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, Descripcion"),
                             QStringLiteral("1234/5"), QStringLiteral("NumeroOperacion")),
              (QStringList{QStringLiteral("TORNILLO||10|1|Alternativa de 10"), QStringLiteral("TORNILLO||20|1|Alternativa de 20")}));
    EXPECT_EQ(FilasDocumento("COMPOAUX", QStringLiteral("CodigoArticulo, CodigoRuta, NumeroSecuencia"), QStringLiteral("1234/5"),
                             QStringLiteral("NumeroSecuencia")),
              (QStringList{QStringLiteral("TORNILLO||10"), QStringLiteral("TORNILLO||15")}));
    EXPECT_EQ(f.SexagesimalOCentesimal, QStringLiteral("Sexagesimal"));
    // Posting a new row normally opens another one, so this checks that the paste leaves no
    // pending row in any of the three tables.
    for (TKRMTable *t : {f.Table12, f.Table13, f.Table14}) EXPECT_EQ(t->State(), TDataSetState::dsBrowse) << t->TableName().toStdString();

    // Pasted again, every number is taken.
    dialogos.clear();
    // Pasting operations brings their alternatives too, which is why this one click reports four
    // collisions and the components add two more. Each row is reported separately and a collision
    // does not stop the rest.
    f.PegarOperaciones1Click(f.PegarOperaciones1);
    f.PegarComponentes1Click(f.PegarComponentes1);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡Se ha producido un error al grabar la operación 10!"),
                                     QStringLiteral("A|¡Se ha producido un error al grabar la operación 20!"),
                                     QStringLiteral("A|¡Se ha producido un error al grabar la operación alternativa 10!"),
                                     QStringLiteral("A|¡Se ha producido un error al grabar la operación alternativa 20!"),
                                     QStringLiteral("A|¡Se ha producido un error al grabar la secuencia 10!"),
                                     QStringLiteral("A|¡Se ha producido un error al grabar la secuencia 15!")}));
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/5")), 2);
    // The source route is untouched.
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/6")), 2);
    EXPECT_EQ(Cuenta("COMPOAUX", QStringLiteral("1234/6")), 2);
}

// A line without route gets one from the paste.
TEST_F(FilasRutasAuxiliares, PegarEnUnaLineaSinRutaLaCrea)
{
    RutaAuxiliar(QStringLiteral("1234/6"), QStringLiteral("TUERCA"), QStringLiteral("A"), {10}, {10}, {10});
    TfOCLIOFER &f = AbrirEnLinea(6);
    f.CopiarOperacionesyComponentes1Click(f.CopiarOperacionesyComponentes1);
    f.Table2->FindKey({Variant(1234), Variant(5)});
    ASSERT_TRUE(TModuloDatos::EsTablaVacia(f.Table11));
    f.PegarOperacionesyComponentes1Click(f.PegarOperacionesyComponentes1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The header is created with the line's own article and an empty route code, not with the
    // source's "TUERCA" and "A".
    EXPECT_EQ(FilasDocumento("RUTAAUX", QStringLiteral("CodigoArticulo, CodigoRuta"), QStringLiteral("1234/5")),
              QStringList{QStringLiteral("TORNILLO|")});
    // Each table received its single row under the new header's key, so none kept the key of the
    // route it was copied from.
    for (const char *t : {"OPERAUX", "COMPOAUX", "OPALTAUX"})
        EXPECT_EQ(FilasDocumento(t, QStringLiteral("CodigoArticulo, CodigoRuta"), QStringLiteral("1234/5")), QStringList{QStringLiteral("TORNILLO|")})
            << t;
}

} // namespace
