// The variable structure of an order line: the proposal from the bill of materials, the
// saved rows, the grid's checks and defaults, saving in one unit of work and the structure
// builder reading what was saved; and the production actions of the order grid.
#include "PedipediPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Outline.h"
#include "platform/ui/SpeedButton.h"
#include "sales/PEDICOMP.h"
#include "genew/modulo/RegistroFormularios.h"
#include "production/PRODCDIS.h"
#include "production/PRODORDA.h"

#include <QApplication>

#include <QLineEdit>
#include <QPlainTextEdit>

#include <QDir>

#include <memory>

namespace {

// Fixture for the variable structure dialog of an order line. Its inputs are globals set in SetUp,
// since TfPEDICOMP is built without arguments; the tests then call the click handlers directly and
// compare two views: Rejilla, what the grid holds in memory, and Grabadas, what the COMPOPED table
// holds. Keeping the two apart is what shows that nothing is written before a save.
class EstructuraVariable : public FormularioPedidosCliente
{
protected:
    void SetUp() override
    {
        FormularioPedidosCliente::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("COMPOPED"), QStringLiteral("COMPONEN"), QStringLiteral("RUTA")});
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa de taller'), "
                                "('PATA', 'Pata de acero'), ('TABLERO', 'Tablero de haya'), ('O''BRIEN', 'Pieza O''Brien')"));
        // R2 is a route of MESA without rows in COMPONEN, for the tests that need an empty
        // proposal. T1 is the route that the second component of R1 points to.
        Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion, Version) VALUES "
                                "('MESA', 'R1', 'Montaje normal', 'V1'), ('MESA', 'R2', 'Sin estructura', 'V2'), "
                                "('TABLERO', 'T1', 'Tablero', '')"));
        // MESA/R1: 4 legs (fixed), 2 tops T1 (variable sub-assembly of 8 screws), a nut twice
        // and once more in lower case.
        Ejecutar(QStringLiteral(
            "INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, CodigoRutaComponente, Cantidad, "
            "Tipo, NumeroOperacion, ComponenteVariable, DescuentoManual) VALUES "
            "('MESA', 'R1', 1, 'PATA', '', 4, 'Pieza', 10, 'NO', 'NO'), "
            "('MESA', 'R1', 2, 'TABLERO', 'T1', 2, 'Conjunto', 20, 'SI', 'SI'), "
            "('MESA', 'R1', 3, 'TUERCA', '', 1, 'Pieza', 30, 'SI', 'NO'), "
            "('MESA', 'R1', 4, 'TUERCA', '', 1, 'Pieza', 30, 'SI', 'NO'), "
            "('MESA', 'R1', 5, 'tuerca', '', 1, 'Pieza', 30, 'SI', 'NO'), "
            "('TABLERO', 'T1', 1, 'TORNILLO', '', 8, 'Pieza', 40, 'NO', 'NO')"));
        Pedido(7);
        LineaPedido(7, 1, QStringLiteral("MESA"), 3);
        // These globals tell the dialog which order line it works on, so they must be set before
        // it is constructed. V1 is the version of route R1, and the tests expect the dialog to
        // open on that route when nothing has been saved.
        NumeroRegistroEstructura = 7;
        LineaRegistroEstructura = 1;
        CodigoArticuloEstructura = QStringLiteral("MESA");
        VersionEstructura = QStringLiteral("V1");
    }
    void TearDown() override
    {
        // The dialog goes first, while the database its tables work on is still there. The modal
        // hook is cleared because the tests install lambdas that capture their own locals by
        // reference, and those are gone by now.
        dialogo.reset();
        TForm::AlMostrarModal() = nullptr;
        FormularioPedidosCliente::TearDown();
    }

    // Opens the dialog as a user would open it again, reading the globals and the saved rows anew.
    // Any reference returned by an earlier call dangles afterwards.
    TfPEDICOMP &AbrirDialogo()
    {
        // Without this reset the assignment below would build the new dialog before destroying the
        // old one, and both would be alive at once.
        dialogo.reset();
        dialogo = std::make_unique<TfPEDICOMP>();
        return *dialogo;
    }
    QStringList Textos() const
    {
        QStringList t;
        // Each recorded dialog has a field before the first bar and its text after it. Section 1
        // without an end keeps the rest of the entry, so a text with bars of its own is not cut.
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }
    // The grid's rows: article, component, its route, new component, its route, quantity, type,
    // variable, manual discount.
    QStringList Rejilla()
    {
        TKRMTable *t = dialogo->Temporal;
        const bool filtrada = t->Filtered();
        // The filter set by the view box would hide the fixed rows, so it is lifted for the
        // reading and put back afterwards. The cursor is not kept: the table ends on its first
        // row.
        t->SetFiltered(false);
        QStringList filas;
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList valores;
            for (const char *c : {"Linea", "CodigoArticulo", "CodigoComponente", "CodigoRutaComponente", "NuevoComponente",
                                  "CodigoRutaNuevoComponente", "NuevaCantidad", "NuevoTipo", "ComponenteVariable", "DescuentoManual"})
                valores << t->FieldByName(QString::fromLatin1(c))->AsString().trimmed();
            // An empty field leaves two bars together: PATA without a route gives
            // "1|MESA|PATA||PATA||4|Pieza|NO|NO".
            filas << valores.join(u'|');
        }
        t->SetFiltered(filtrada);
        t->First();
        return filas;
    }
    QStringList Grabadas()
    {
        // Read from the database and not through the dialog, so that only rows really written are
        // seen. With a single order line saved, the order by Linea puts row 1 at index 0.
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, CodigoRuta, CodigoComponente, NuevoComponente, "
                                                      "NuevaCantidad, ComponenteVariable FROM COMPOPED ORDER BY NumeroRegistro, "
                                                      "LineaRegistro, Linea"));
    }
    void Grabar(TfPEDICOMP &d)
    {
        d.pbGrabarClick(d.pbGrabar);
    }
    // Moves to the grid row whose component is Codigo and sets a field.
    void CambiarFila(TfPEDICOMP &d, const QString &Codigo, const QString &Campo, const QString &Valor)
    {
        // The search goes by the original component, which stays when NuevoComponente is changed.
        // Several calls for the same component therefore find the same row.
        for (d.Temporal->First(); !d.Temporal->Eof(); d.Temporal->Next())
            if (d.Temporal->FieldByName(QStringLiteral("CodigoComponente"))->AsString() == Codigo) break;
        // This assertion returns only from this helper; the calling test goes on, already marked
        // as failed. It also keeps the edit below from touching a row that was not asked for.
        ASSERT_FALSE(d.Temporal->Eof()) << Codigo.toStdString();
        d.Temporal->Edit();
        d.Temporal->FieldByName(Campo)->SetAsString(Valor);
        // The row has to be posted, because Grabar refuses to save while the table is in edit
        // mode.
        d.Temporal->Post();
    }

    std::unique_ptr<TfPEDICOMP> dialogo;
};

// What R1 must propose, in the column order of Rejilla. The three nut positions become one row
// whose quantity stays 1 and is not added up to 3, and the screws keep their 8 per top without
// being multiplied by the 2 tops.
const QStringList kPropuesta{"1|MESA|PATA||PATA||4|Pieza|NO|NO", "2|MESA|TABLERO|T1|TABLERO|T1|2|Conjunto|SI|SI",
                             "3|MESA|TUERCA||TUERCA||1|Pieza|SI|NO", "4|TABLERO|TORNILLO||TORNILLO||8|Pieza|NO|NO"};

} // namespace

TEST_F(EstructuraVariable, LaPropuestaTomaCadaPosicionUnaVezYGrabarGuardaLaRutaDeCadaPadre)
{
    TfPEDICOMP &d = AbrirDialogo();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Introducción de Estructuras Variables"));
    EXPECT_EQ(d.EditCodigoRuta->Text(), QStringLiteral("R1"));
    EXPECT_EQ(d.EditDescripcionRuta->text(), QStringLiteral("Montaje normal"));
    EXPECT_EQ(d.EditVersionRuta->text(), QStringLiteral("V1"));
    // Nothing has been saved for this line yet, so there is nothing to delete.
    EXPECT_FALSE(d.pbEliminar->isEnabled());
    // The nut twice, and in lower case, is one position; positions sorted by parent then component.
    EXPECT_EQ(Rejilla(), kPropuesta);
    // Opening the dialog only fills the grid; the table stays empty until the save below.
    EXPECT_TRUE(Grabadas().isEmpty());
    EXPECT_EQ(d.EditDescripcionArticulo->text(), QStringLiteral("Mesa de taller"));

    Grabar(d);
    EXPECT_EQ(d.ModalResult(), TModalResult::mrOk);
    // The line's own rows carry the chosen route, the top's screw its parent's route T1.
    EXPECT_EQ(Grabadas(), (QStringList{"1|MESA|R1|PATA|PATA|4|NO", "2|MESA|R1|TABLERO|TABLERO|2|SI", "3|MESA|R1|TUERCA|TUERCA|1|SI",
                                       "4|TABLERO|T1|TORNILLO|TORNILLO|8|NO"}));
}

TEST_F(EstructuraVariable, LaEstructuraGrabadaLlegaAlConstructorDeEstructuras)
{
    TfPEDICOMP &d = AbrirDialogo();
    CambiarFila(d, QStringLiteral("PATA"), QStringLiteral("NuevoComponente"), QStringLiteral("ARANDELA"));
    // PATA is still found although its new component is now ARANDELA, because the row keeps its
    // CodigoComponente.
    CambiarFila(d, QStringLiteral("PATA"), QStringLiteral("NuevaCantidad"), QStringLiteral("6"));
    CambiarFila(d, QStringLiteral("TORNILLO"), QStringLiteral("NuevaCantidad"), QStringLiteral("3"));
    Grabar(d);
    // Checked before building, since without saved rows a wrong result below would say nothing
    // about the builder.
    ASSERT_EQ(Grabadas().size(), 4);
    TOutline outline;
    QStringList datos;
    // "7/1" is order and line, the key under which the rows were saved. The builder works from the
    // table, not from the dialog that is still open.
    MDAlmacen->ConstruyeEstructuraComponentes(QStringLiteral("MESA"), QStringLiteral("R1"), QStringLiteral("7/1"), QStringLiteral("Normal"),
                                              true, &outline, datos);
    QStringList nodos;
    // The outline counts from 1 while nodos and datos count from 0, so the node at Items(1) has
    // its data in datos[0]. The code is the part of the node's text before the first semicolon.
    for (int i = 1; i <= outline.ItemCount(); ++i) nodos << ObtenerElemento(0, outline.Items(i)->Text, QStringLiteral(";"));
    // The leg replaced by 6 washers; 3 screws per top, 2 tops per table.
    const int arandela = int(nodos.indexOf(QStringLiteral("ARANDELA")));
    const int tornillo = int(nodos.indexOf(QStringLiteral("TORNILLO")));
    ASSERT_GE(arandela, 0) << nodos.join(u',').toStdString();
    ASSERT_GE(tornillo, 0) << nodos.join(u',').toStdString();
    EXPECT_FALSE(nodos.contains(QStringLiteral("PATA")));
    // The first field of the data is the quantity for one table. The unchanged components would
    // give 4 legs and 8 x 2 = 16 screws; the saved ones give 6 washers and 3 x 2 = 6 screws. The 3
    // tables of the order line do not enter.
    EXPECT_EQ(datos.value(arandela).section(u'|', 0, 0), QStringLiteral("6"));
    EXPECT_EQ(datos.value(tornillo).section(u'|', 0, 0), QStringLiteral("6"));
}

TEST_F(EstructuraVariable, UnaRutaSinEstructuraDaUnaPropuestaVaciaQueNoGrabaNada)
{
    TfPEDICOMP &d = AbrirDialogo();
    // The handler is called by hand after the selection, and it is the handler that loads the
    // chosen route into the grid.
    d.EditCodigoRuta->setCurrentIndex(d.EditCodigoRuta->findText(QStringLiteral("R2")));
    d.EditCodigoRutaClick(d.EditCodigoRuta);
    EXPECT_EQ(d.EditDescripcionRuta->text(), QStringLiteral("Sin estructura"));
    EXPECT_TRUE(Rejilla().isEmpty());
    // Saving an empty grid must go through without leaving rows for the order line.
    Grabar(d);
    EXPECT_TRUE(Grabadas().isEmpty());
}

TEST_F(EstructuraVariable, LaEstructuraGrabadaSoloCambiaConGrabarOEliminar)
{
    AbrirDialogo();
    // Quantity 5 marks the saved rows, so that they can be told from the proposal, which has 4.
    CambiarFila(*dialogo, QStringLiteral("PATA"), QStringLiteral("NuevaCantidad"), QStringLiteral("5"));
    Grabar(*dialogo);
    const QStringList grabadas = Grabadas();
    ASSERT_EQ(grabadas.size(), 4);

    // Opened again: the saved rows, on their route, with "&Eliminar" enabled.
    Ejecutar(QStringLiteral("UPDATE COMPOPED SET CodigoRuta = 'R2' WHERE CodigoArticulo = 'MESA'"));
    // The saved MESA rows now say R2 while VersionEstructura still names the version of R1.
    // Opening on R2 shows that the saved route wins over the version.
    TfPEDICOMP &d = AbrirDialogo();
    EXPECT_EQ(d.EditCodigoRuta->Text(), QStringLiteral("R2"));
    EXPECT_TRUE(d.pbEliminar->isEnabled());
    EXPECT_EQ(Rejilla().value(0), QStringLiteral("1|MESA|PATA||PATA||5|Pieza|NO|NO"));
    // Reloading the grid ("&Restablecer", another route) then cancelling keeps the saved rows.
    d.pbRestablecerClick(d.pbRestablecer);
    // The reset proposes again from the selected route, still R2, which has no components.
    EXPECT_TRUE(Rejilla().isEmpty());
    d.EditCodigoRuta->setCurrentIndex(d.EditCodigoRuta->findText(QStringLiteral("R1")));
    d.EditCodigoRutaClick(d.EditCodigoRuta);
    // Back on R1 the grid holds the proposal with quantity 4, not the saved 5: changing the route
    // does not read the saved rows.
    EXPECT_EQ(Rejilla(), kPropuesta);
    d.pbCancelarClick(d.pbCancelar);
    EXPECT_EQ(d.ModalResult(), TModalResult::mrCancel);
    const QStringList movidas = Grabadas();
    EXPECT_EQ(movidas.size(), 4);
    // Route R2 and quantity 5 are still there, so neither reload touched the table.
    EXPECT_EQ(movidas.value(0), QStringLiteral("1|MESA|R2|PATA|PATA|5|NO"));

    // "&Eliminar" deletes them.
    TfPEDICOMP &e = AbrirDialogo();
    // Works on the rows just proved to be intact, without any change in the grid beforehand.
    e.pbEliminarClick(e.pbEliminar);
    EXPECT_EQ(e.ModalResult(), TModalResult::mrOk);
    EXPECT_TRUE(Grabadas().isEmpty());
}

TEST_F(EstructuraVariable, FilasNuevasBorradasYEdicionPendiente)
{
    TfPEDICOMP &d = AbrirDialogo();
    d.Temporal->Append();
    // The new row takes the number after the last one: the proposal has 4 rows, so this is row 5.
    EXPECT_EQ(d.Temporal->FieldByName(QStringLiteral("Linea"))->AsInteger(), 5);
    // The defaults of an added row: the parent is the article of the order line, and the row is
    // variable, so the filter on fixed components leaves it visible.
    for (const auto &[campo, valor] : {std::pair{"CodigoArticulo", "MESA"}, std::pair{"ComponenteVariable", "SI"},
                                       std::pair{"DescuentoManual", "NO"}, std::pair{"NuevoTipo", "Pieza"}})
        EXPECT_EQ(d.Temporal->FieldByName(QString::fromLatin1(campo))->AsString(), QString::fromLatin1(valor)) << campo;

    // Saving while a row is edited is refused and writes nothing.
    dialogos.clear();
    Grabar(d);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe cancelar la edición previamente!")});
    EXPECT_TRUE(Grabadas().isEmpty());
    // The refused save left the row in edit mode, so it can still be completed and posted. No
    // quantity is given, which is why it is saved as 0 further down.
    d.Temporal->FieldByName(QStringLiteral("NuevoComponente"))->SetAsString(QStringLiteral("ARANDELA"));
    d.Temporal->Post();

    // A row is never deleted: a zero quantity takes a component out.
    dialogos.clear();
    d.Temporal->First();
    // The refusal shows its message and then raises EAbort, which cancels the deletion in the
    // table itself and not just in a button.
    EXPECT_THROW(d.Temporal->Delete(), EAbort);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Para eliminar un componente, asigne cero a la cantidad.")});
    EXPECT_EQ(Rejilla().size(), 5);

    // Fixed rows hidden by the view box are saved too; the added row with the line's route.
    d.VerComponentesFijos->setChecked(false);
    // PATA and TORNILLO are fixed and disappear; TABLERO, TUERCA and the added washer remain.
    EXPECT_EQ(d.Temporal->RecordCount(), 3);
    Grabar(d);
    const QStringList grabadas = Grabadas();
    EXPECT_EQ(grabadas.size(), 5);
    // The original component is empty because the row replaces none; the washer is only in
    // NuevoComponente.
    EXPECT_EQ(grabadas.value(4), QStringLiteral("5|MESA|R1||ARANDELA|0|SI"));
}

TEST_F(EstructuraVariable, ComprobacionDeColumnas)
{
    TfPEDICOMP &d = AbrirDialogo();
    // An empty message means that no dialog may appear, even when the value is refused, as with
    // the type "Otro". The values with quotes must be looked up as plain codes: O'BRIEN exists and
    // passes, while the other one is no article's code and must be refused.
    const struct
    {
        const char *campo, *valor;
        bool correcto;
        const char *mensaje;
    } casos[] = {{"NuevoTipo", "Conjunto", true, ""},
                 {"NuevoTipo", "Otro", false, ""},
                 {"NuevoComponente", "ARANDELA", true, ""},
                 {"NuevoComponente", "NOEXISTE", false, "¡ No existe el Nuevo Componente !"},
                 {"NuevoComponente", "O'BRIEN", true, ""},
                 {"NuevoComponente", "X' OR '1'='1", false, "¡ No existe el Nuevo Componente !"},
                 {"CodigoComponente", "NOEXISTE", false, "¡ No existe el Componente !"},
                 {"CodigoArticulo", "NOEXISTE", false, "¡No existe el Artículo!"},
                 {"CodigoArticulo", "TUERCA", true, ""}};
    // Each case edits the first row and cancels it, so no value reaches the next case.
    for (const auto &c : casos) {
        d.Temporal->First();
        d.Temporal->Edit();
        d.Temporal->FieldByName(QString::fromLatin1(c.campo))->SetAsString(QString::fromUtf8(c.valor));
        dialogos.clear();
        EXPECT_EQ(d.ComprobarColumnaOK(QString::fromLatin1(c.campo)), c.correcto) << c.campo << " " << c.valor;
        EXPECT_EQ(Textos().join(u'\n'), QString::fromUtf8(c.mensaje)) << c.campo << " " << c.valor;
        d.Temporal->Cancel();
    }
    // Outside editing a column is left freely.
    EXPECT_TRUE(d.ComprobarColumnaOK(QStringLiteral("NuevoTipo")));
}

TEST_F(EstructuraVariable, UnaFilaRechazadaDejaLaEstructuraGrabadaComoEstaba)
{
    // The server refuses a row that puts washers.
    Ejecutar(QStringLiteral("DROP TABLE COMPOPED"));
    // The table is made again with a CHECK on NuevoComponente. A null value passes a CHECK, so
    // ARANDELA is the only value refused, and the failure comes from the database in the middle of
    // a save.
    Ejecutar(QStringLiteral(
        "CREATE TABLE COMPOPED (NumeroRegistro INT NOT NULL, LineaRegistro SMALLINT NOT NULL, Linea SMALLINT NOT NULL, "
        "CodigoArticulo VARCHAR(30) NULL, CodigoRuta VARCHAR(10) NULL, CodigoComponente VARCHAR(30) NULL, "
        "CodigoRutaComponente VARCHAR(10) NULL, NuevoComponente VARCHAR(30) NULL CHECK (NuevoComponente <> 'ARANDELA'), "
        "CodigoRutaNuevoComponente VARCHAR(10) NULL, NuevaCantidad FLOAT NULL, NuevoTipo VARCHAR(15) NULL, NuevaOperacion SMALLINT NULL, "
        "ComponenteVariable VARCHAR(2) NULL, DescuentoManual VARCHAR(2) NULL, PRIMARY KEY (NumeroRegistro, LineaRegistro, Linea))"));
    TfPEDICOMP &d = AbrirDialogo();
    // This first save holds no washer and goes through; it gives the state that the failed one
    // must leave.
    Grabar(d);
    const QStringList antes = Grabadas();
    ASSERT_EQ(antes.size(), 4);
    TfPEDICOMP &e = AbrirDialogo();
    // One valid change and one refused in the same save. If the rows were written one by one
    // without a transaction, the 9 could stay although the screw's row failed.
    CambiarFila(e, QStringLiteral("PATA"), QStringLiteral("NuevaCantidad"), QStringLiteral("9"));
    CambiarFila(e, QStringLiteral("TORNILLO"), QStringLiteral("NuevoComponente"), QStringLiteral("ARANDELA"));
    dialogos.clear();
    Grabar(e);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Error grabando los componentes del pedido!")});
    EXPECT_NE(e.ModalResult(), TModalResult::mrOk);
    // PATA is back at 4 and the four rows are there, so both the replaced and the new rows were
    // undone together.
    EXPECT_EQ(Grabadas(), antes);
}

TEST_F(EstructuraVariable, LaOrdenAbreLaEstructuraDeLaLineaActual)
{
    // With a second line in the order, the dialog has to take the current line and not simply the
    // article of the order.
    LineaPedido(7, 2, QStringLiteral("TORNILLO"), 1);
    TfPEDIPEDI &f = Abrir();
    f.Table2->Last();
    f.Table2->First();
    int abiertos = 0;
    // Runs where the form would be shown modally, so the test acts as the user. An ASSERT in here
    // leaves only the lambda; the count checked at the end shows that it ran once.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *d = qobject_cast<TfPEDICOMP *>(&forma);
        ASSERT_NE(d, nullptr);
        ++abiertos;
        EXPECT_EQ(NumeroRegistroEstructura, 7);
        EXPECT_EQ(LineaRegistroEstructura, 1);
        EXPECT_EQ(CodigoArticuloEstructura, QStringLiteral("MESA"));
        EXPECT_EQ(d->Temporal->RecordCount(), 4);
        // A picture of the dialog is saved only when the KRM_CAPTURAS variable names a folder; a
        // normal run writes none.
        if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
            d->grab().save(QDir(capturas).filePath(QStringLiteral("pedicomp.png")));
        d->pbGrabarClick(d->pbGrabar);
    };
    f.IntroduccionEstructurasVariables1Click(f.IntroduccionEstructurasVariables1);
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(Grabadas().size(), 4);
}

TEST_F(EstructuraVariable, LanzarOrdenDeFabricacionComprobaciones)
{
    LineaPedido(7, 2, QStringLiteral("TORNILLO"), 1, 2, QStringLiteral("Previsto"));
    LineaPedido(7, 3, QStringLiteral("PC:12/3"), 1);
    LineaPedido(7, 4, QStringLiteral("TUERCA"), 1);
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET NumeroOrden = 77 WHERE Linea = 4"));
    TfPEDIPEDI &f = Abrir();
    // Leaves the cursor on the wanted line by returning from the loop; a line that does not exist
    // would leave it at the end of the table.
    const auto enLinea = [&f](int linea) {
        for (f.Table2->First(); !f.Table2->Eof(); f.Table2->Next())
            if (f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea) return;
    };
    const struct
    {
        int linea;
        QStringList respuestas;
        QStringList textos;
    } casos[] = {
        {2, {}, {QStringLiteral("¡No puede lanzar una Orden de Fabricación de una previsión!")}},
        {3, {}, {QStringLiteral("¡La línea del pedido debe contener un artículo!")}},
        {4, {QStringLiteral("NO")},
         {QStringLiteral("¡Ya existe una Orden de Fabricación con el Número: 77 asociada a la línea!. ¿Desea continuar igualmente?")}},
        {4, {QStringLiteral("SI"), QStringLiteral("NO")},
         {QStringLiteral("¡Ya existe una Orden de Fabricación con el Número: 77 asociada a la línea!. ¿Desea continuar igualmente?"),
          QStringLiteral("¿Realmente desea lanzar la Orden de Fabricación?")}},
    };
    for (const auto &c : casos) {
        enLinea(c.linea);
        respuestas = c.respuestas;
        dialogos.clear();
        f.LanzarOrdenFabricacion1Click(f.LanzarOrdenFabricacion1);
        EXPECT_EQ(Textos(), c.textos) << c.linea;
    }
    // Past its checks and questions, the launch dialog opens filled with the line for the user.
    RegistrarClaseFormulario<TfPRODORDA>(QStringLiteral("TfPRODORDA"));
    enLinea(1);
    respuestas = {QStringLiteral("SI")};
    int abiertos = 0;
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *d = qobject_cast<TfPRODORDA *>(&forma);
        ASSERT_NE(d, nullptr);
        ++abiertos;
        EXPECT_TRUE(d->EsImportacionPedido);
        EXPECT_EQ(d->EditNumeroPedido->text(), QStringLiteral("7/1"));
        EXPECT_EQ(d->EditCodigoArticulo->text(), QStringLiteral("MESA"));
        EXPECT_TRUE(d->EditObservaciones->toPlainText().startsWith(QStringLiteral("Su Pedido N. ")));
        // Closing with cancel ends the modal call without launching the order.
        d->SetModalResult(TModalResult::mrCancel);
    };
    f.LanzarOrdenFabricacion1Click(f.LanzarOrdenFabricacion1);
    // Cleared here because the lambda counts on a local and the next steps must open no further
    // modal form.
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(abiertos, 1);
    // A line being edited.
    f.Table2->Edit();
    dialogos.clear();
    f.LanzarOrdenFabricacion1Click(f.LanzarOrdenFabricacion1);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe cancelar o confirmar la edición previamente!")});
    // The table goes back to browsing before the rows are refreshed and searched below.
    f.Table2->Cancel();
    // The components availability query opens on the line's article, quantity and order.
    RegistrarClaseFormulario<TfPRODCDIS>(QStringLiteral("TfPRODCDIS"));
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET NumeroOrden = 77 WHERE NumeroRegistro = 7 AND Linea = 1"));
    // The update went straight to the database, so the open table still holds the line without its
    // order number until it is refreshed.
    TModuloDatos::RefrescarTabla(f.Table2);
    enLinea(1);
    dialogos.clear();
    f.AccesoDisponibilidadComponentes1Click(f.AccesoDisponibilidadComponentes1);
    // The query does not pass through the modal hook, so it is looked for among the application's
    // open widgets by its class.
    TfPRODCDIS *consulta = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TfPRODCDIS *>(w)) consulta = c;
    ASSERT_NE(consulta, nullptr) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(consulta->EditCodigoArticulo->text(), QStringLiteral("MESA"));
    EXPECT_EQ(consulta->NumeroOrden, 77);
    // The form was left open by the action; it is destroyed here so that it does not outlive the
    // test's database.
    delete consulta;
}
