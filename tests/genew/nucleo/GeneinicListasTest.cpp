// The kernel's list editor and range editor: what they load into the list dialog, what they
// give back for each answer, and that their temporary table is gone afterwards.
#include "tests/genew/ListaDialogoPrueba.h"

#include "genew/rutinas/Generuti.h"
#include "platform/rtl/Crlf.h"

namespace {


// One setting per CRLF-ended line. Inside DefinicionCampos a semicolon parts the fields and commas
// part name, type and size. The closing CRLF matters, because several tests append further
// settings directly to this text.
const QString kParametros = QStringLiteral("Titulo=Artículos\r\nNumeroCampos=3\r\n"
                                           "DefinicionCampos=Codigo,ftInteger,0;Nombre,ftString,20;Importe,ftFloat,0\r\n");
// One row per line, values parted by a bar, floats with a decimal comma. The list editor's answers
// after a dialog carry no final CRLF, so tests that expect this data back unchanged compare with
// QuitarCRLFFinal(kDatos).
const QString kDatos = QStringLiteral("1|Uno|1,5\r\n2|Dos|2\r\n3|Tres|4,25\r\n");

using ListasDelNucleo = ListaDialogo;

} // namespace

TEST_F(ListasDelNucleo, EdicionAceptadaDevuelveCadaFilaConLosCambiosYBorraLaTabla)
{
    // Filled inside the callback but checked after the call, so the test also fails if the dialog
    // never runs the callback.
    QStringList vistos;
    alMostrar = [&](TfGENEMLIS &f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Artículos"));
        EXPECT_TRUE(f.pbRestablecer->isVisibleTo(&f));
        EXPECT_EQ(f.pbCancelar->toolTip(), QStringLiteral("Rechazar los datos y Abandonar"));
        EXPECT_EQ(TablasTemporales().size(), 1);
        for (f.Temporal->First(); !f.Temporal->Eof(); f.Temporal->Next())
            vistos << Valor(f, QStringLiteral("GENEMLISLinea")) + u':' + Valor(f, QStringLiteral("Nombre"));
        // The user renames the second row and adds a fourth one.
        f.Temporal->First();
        // The reading loop above left the cursor past the last row, so the edit needs First and
        // then Next to land on row 2.
        f.Temporal->Next();
        f.Temporal->Edit();
        f.Temporal->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Segundo"));
        f.Temporal->Post();
        f.Temporal->Append();
        f.Temporal->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(4);
        f.Temporal->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Cuatro"));
        f.Temporal->FieldByName(QStringLiteral("Importe"))->SetAsFloat(0.5);
        f.Temporal->Post();
        // The callback never sets this column: rows 1 to 3 came from the data and the appended one
        // gets the next number, 4, by the time it is posted.
        EXPECT_EQ(Valor(f, QStringLiteral("GENEMLISLinea")), QStringLiteral("4"));
        f.SetModalResult(TModalResult::mrOk);
    };
    const QString r = nucleo->MantenimientoLista(kParametros, kDatos);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1:Uno"), QStringLiteral("2:Dos"), QStringLiteral("3:Tres")}));
    // The line number column stays out of the result, and floats are written without padding: 0.5
    // returns as "0,5" and 2 as "2". CRLF stands between rows only, not after the last.
    EXPECT_EQ(r, QStringLiteral("1|Uno|1,5\r\n2|Segundo|2\r\n3|Tres|4,25\r\n4|Cuatro|0,5"));
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(TablasTemporales().isEmpty());
}

TEST_F(ListasDelNucleo, MemoConSaltosYColumnaOcultaQueConservaSuValor)
{
    // A size of -1 keeps Clave out of the grid while its field stays in the table, which is how
    // its value can survive the round trip.
    const QString parametros = QStringLiteral("NumeroCampos=3\r\n"
                                              "DefinicionCampos=Codigo,ftString,10;Notas,ftMemo,0;Clave,ftString,-1\r\n");
    alMostrar = [&](TfGENEMLIS &f) {
        f.Temporal->First();
        EXPECT_EQ(Valor(f, QStringLiteral("Notas")), QStringLiteral("primera\r\nsegunda"));
        EXPECT_EQ(Valor(f, QStringLiteral("Clave")), QStringLiteral("X1"));
        EXPECT_EQ(f.DBGrid1->Columns().ColumnOfField(QStringLiteral("Clave")), nullptr);
        EXPECT_EQ(f.DBGrid1->Columns().ColumnOfField(QStringLiteral("GENEMLISLinea")), nullptr);
        ASSERT_NE(f.DBGrid1->Columns().ColumnOfField(QStringLiteral("Notas")), nullptr);
        f.Temporal->Edit();
        f.Temporal->FieldByName(QStringLiteral("Notas"))->SetAsString(QStringLiteral("una\r\ndos\r\ntres"));
        f.Temporal->Post();
        f.SetModalResult(TModalResult::mrOk);
    };
    // CRLF already separates rows, so a line break inside a memo travels as "·" and is turned back
    // on loading: "primera·segunda" is seen as two lines, and the three lines typed return as
    // "una·dos·tres". The empty memo of row B keeps both its bars, so X2 stays in third place.
    EXPECT_EQ(nucleo->MantenimientoLista(parametros, QStringLiteral("A|primera·segunda|X1\r\nB||X2")),
              QStringLiteral("A|una·dos·tres|X1\r\nB||X2"));
}

TEST_F(ListasDelNucleo, RespuestasSinAceptar)
{
    struct Caso
    {
        const char *modo;
        bool confirmarSI;
        QString esperado;
        bool pregunta;
    };
    // Cancelling a plain "Consulta" gives nothing, while "Consulta,Eliminar" gives the rows back
    // untouched; neither asks. In the editing mode, here an empty Modo, the user is asked whether
    // to blank the list: yes gives an empty text and no gives the original rows.
    const Caso casos[] = {
        {"Consulta", false, QString(), false},
        {"Consulta,Eliminar", false, QuitarCRLFFinal(kDatos), false},
        {"", true, QString(), true},
        {"", false, QuitarCRLFFinal(kDatos), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        // The recorded dialogs pile up from case to case; without this, a question asked in one
        // case would still be found in the next.
        dialogos.clear();
        ResponderConfirmacion(c.confirmarSI);
        alMostrar = [](TfGENEMLIS &f) { f.SetModalResult(TModalResult::mrCancel); };
        const QString parametros = kParametros + QStringLiteral("Modo=") + QString::fromUtf8(c.modo) + kCRLF;
        EXPECT_EQ(nucleo->MantenimientoLista(parametros, kDatos), c.esperado);
        EXPECT_EQ(dialogos.contains(QStringLiteral("C|¿Desea dejar en blanco la lista de datos?")), c.pregunta);
        EXPECT_TRUE(TablasTemporales().isEmpty());
    }
}

TEST_F(ListasDelNucleo, SinNumeroDeCamposValidoNoHayDialogo)
{
    struct Caso
    {
        const char *parametros;
        QString esperado;
    };
    // NumeroCampos is missing in the first and third cases and not a number in the second. When
    // editing, the data returns exactly as given, final CRLF included; in "Consulta" the answer is
    // empty, the same as for a cancelled query.
    const Caso casos[] = {
        {"DefinicionCampos=Codigo,ftInteger,0", kDatos},
        {"NumeroCampos=tres\r\nDefinicionCampos=Codigo,ftInteger,0", kDatos},
        {"Modo=Consulta\r\nDefinicionCampos=Codigo,ftInteger,0", QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.parametros);
        EXPECT_EQ(nucleo->MantenimientoLista(QString::fromUtf8(c.parametros), kDatos), c.esperado);
    }
    // The counter runs over the three cases together, so zero proves that none of them opened a
    // dialog.
    EXPECT_EQ(mostrados, 0);
    EXPECT_TRUE(TablasTemporales().isEmpty());
}

TEST_F(ListasDelNucleo, ConsultaAceptadaDevuelveLaFilaActualOLasSeleccionadas)
{
    // One row: the current one; the row-selecting grid is read-only.
    alMostrar = [](TfGENEMLIS &f) {
        EXPECT_TRUE(f.DBGrid1->ReadOnly());
        EXPECT_TRUE(f.DBGrid1->Options().testFlag(TDBGridOption::dgRowSelect));
        EXPECT_FALSE(f.pbRestablecer->isVisibleTo(&f));
        EXPECT_EQ(f.pbAceptar->text(), QStringLiteral("&Conforme"));
        EXPECT_EQ(f.pbAceptar->toolTip(), QStringLiteral("Aceptar los datos seleccionados"));
        EXPECT_EQ(f.pbCancelar->toolTip(), QStringLiteral("Abandonar sin seleccionar ningún dato"));
        // First and Next leave the cursor on row 2, and that position alone decides the answer
        // "2|Dos|2".
        f.Temporal->First();
        f.Temporal->Next();
        f.SetModalResult(TModalResult::mrOk);
    };
    EXPECT_EQ(nucleo->MantenimientoLista(kParametros + QStringLiteral("Modo=Consulta"), kDatos), QStringLiteral("2|Dos|2"));

    // Several rows: those selected, in the order of the selection.
    alMostrar = [](TfGENEMLIS &f) {
        ASSERT_TRUE(f.DBGrid1->MultiSelect());
        f.Temporal->First();
        // The mark goes to the row under the cursor, so each move must come before its mark. Rows
        // 1 and 3 are marked and row 2 is passed over, which tells a real selection from a range
        // or from the current row alone.
        f.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
        f.Temporal->Last();
        f.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
        f.SetModalResult(TModalResult::mrOk);
    };
    EXPECT_EQ(nucleo->MantenimientoLista(kParametros + QStringLiteral("Modo=Consulta\r\nOpciones=Multiseleccion"), kDatos),
              QStringLiteral("1|Uno|1,5\r\n3|Tres|4,25"));

    // "Eliminar": every row left in the grid.
    alMostrar = [](TfGENEMLIS &f) {
        EXPECT_FALSE(f.DBGrid1->ReadOnly());
        f.Temporal->First();
        f.Temporal->Delete();
        f.SetModalResult(TModalResult::mrOk);
    };
    EXPECT_EQ(nucleo->MantenimientoLista(kParametros + QStringLiteral("Modo=Consulta,Eliminar"), kDatos),
              QStringLiteral("2|Dos|2\r\n3|Tres|4,25"));
    EXPECT_TRUE(TablasTemporales().isEmpty());
}

TEST_F(ListasDelNucleo, ReglaDeCalculoAlGrabarLaFila)
{
    // The fifth element of a field's definition is its calculation rule, and the empty fourth one
    // must keep its comma. The rule is stored with the field's name in front, as
    // "Cantidad:Importe->Cantidad*Precio".
    const QString parametros = QStringLiteral("NumeroCampos=3\r\nDefinicionCampos=Cantidad,ftFloat,0,,Importe->Cantidad*Precio;"
                                              "Precio,ftFloat,0,ReadOnly;Importe,ftFloat,0\r\n");
    alMostrar = [](TfGENEMLIS &f) {
        EXPECT_EQ(f.ListaReglasCalculo, QStringList{QStringLiteral("Cantidad:Importe->Cantidad*Precio")});
        EXPECT_TRUE(f.Temporal->FieldByName(QStringLiteral("Precio"))->ReadOnly());
        // The grid is placed on the Cantidad column, the field the rule is keyed to, before the
        // row is changed and posted.
        f.DBGrid1->SetSelectedIndex(f.DBGrid1->Columns().ColumnOfField(QStringLiteral("Cantidad"))->Index());
        f.Temporal->First();
        f.Temporal->Edit();
        f.Temporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(3);
        f.Temporal->Post();
        f.SetModalResult(TModalResult::mrOk);
    };
    // Posting the first row gives 3 * 2,5 = 7,5. The second row keeps its 9 although 2 * 1 is 2,
    // so loading or accepting does not recalculate rows that nobody posted.
    EXPECT_EQ(nucleo->MantenimientoLista(parametros, QStringLiteral("1|2,5|0\r\n2|1|9")),
              QStringLiteral("3|2,5|7,5\r\n2|1|9"));
}

TEST_F(ListasDelNucleo, NoPermitirInsercionYTotales)
{
    alMostrar = [](TfGENEMLIS &f) {
        EXPECT_FALSE(f.PermitirInsercion);
        EXPECT_TRUE(f.OpcionNoRedimensionarDBGrid);
        EXPECT_EQ(f.CamposTotalizadores, QStringLiteral("Importe"));
        EXPECT_TRUE(f.PanelTotales->isVisibleTo(&f));
        // The total is 1,5 + 2 + 4,25 = 7,75. The comparison is exact, so the padding and the line
        // break after the figure are part of what is expected.
        EXPECT_EQ(f.LBTotales->text(), QStringLiteral("7,75       \n"));
        // The refusal arrives as an exception out of Append, and the unchanged count of 3 shows
        // that no half-made row stays behind.
        EXPECT_ANY_THROW(f.Temporal->Append());
        EXPECT_EQ(f.Temporal->RecordCount(), 3);
        f.SetModalResult(TModalResult::mrOk);
    };
    EXPECT_EQ(nucleo->MantenimientoLista(kParametros + QStringLiteral("CamposTotalizadores=Importe\r\n"
                                                                      "Opciones=NoPermitirInsercion,NoRedimensionarGrid"),
                                         kDatos),
              QuitarCRLFFinal(kDatos));
}

TEST_F(ListasDelNucleo, SeleccionDesdeHastaAceptadaYCancelada)
{
    const QString parametros = QStringLiteral("Titulo=Rangos\r\nDefinicionCampos=CodigoCliente,ftInteger;FechaAlta,ftDateTime;"
                                              "Nombre,ftString,,,CLIENTE\r\n");
    // Each line holds from, to, lowest and highest for the field in the same position. Only
    // CodigoCliente has a line here, so the other two fields start with no values and no limits.
    const QString datos = QStringLiteral("1|9|0|99\r\n");
    alMostrar = [](TfGENEMLIS &f) {
        EXPECT_EQ(f.TipoInterfaz, QStringLiteral("SeleccionDesdeHasta"));
        EXPECT_FALSE(f.PermitirInsercion);
        EXPECT_FALSE(f.PanelTotales->isVisibleTo(&f));
        EXPECT_EQ(f.ListaValoresLimite, (QStringList{QStringLiteral("0|99"), QStringLiteral("|"), QStringLiteral("|")}));
        EXPECT_EQ(f.ListaTablasConexion, QStringList{QStringLiteral("CLIENTE>Nombre")});
        EXPECT_TRUE(f.Temporal->FieldByName(QStringLiteral("Campo"))->ReadOnly());
        QStringList filas;
        for (f.Temporal->First(); !f.Temporal->Eof(); f.Temporal->Next())
            filas << Valor(f, QStringLiteral("Campo")) + u'|' + Valor(f, QStringLiteral("ValorDesde")) + u'|'
                         + Valor(f, QStringLiteral("ValorHasta"));
        // Each defined field becomes one row, with a label made from its name: CodigoCliente turns
        // into "C.Cliente" and FechaAlta into "F.Alta", while Nombre stays whole.
        EXPECT_EQ(filas, (QStringList{QStringLiteral("C.Cliente|1|9"), QStringLiteral("F.Alta||"), QStringLiteral("Nombre||")}));
        f.Temporal->Last();
        f.Temporal->Edit();
        f.Temporal->FieldByName(QStringLiteral("ValorDesde"))->SetAsString(QStringLiteral("A"));
        f.Temporal->FieldByName(QStringLiteral("ValorHasta"))->SetAsString(QStringLiteral("M"));
        f.Temporal->Post();
        f.SetModalResult(TModalResult::mrOk);
    };
    // Unlike the list editor, the range editor ends every line with CRLF, the last included.
    // Limits are written back next to the values, so an untouched field without limits gives "|||"
    // and the edited one "A|M||".
    EXPECT_EQ(nucleo->SeleccionDesdeHasta(parametros, datos), QStringLiteral("1|9|0|99\r\n|||\r\nA|M||\r\n"));
    EXPECT_TRUE(TablasTemporales().isEmpty());

    alMostrar = nullptr;
    // With no callback the dialog is still shown, as the count of 2 below confirms, and it ends
    // unaccepted. A first line "Cancelar" tells the caller so; the original line follows, and the
    // fields without data are empty lines instead of "|||".
    EXPECT_EQ(nucleo->SeleccionDesdeHasta(parametros, datos), QStringLiteral("Cancelar\r\n1|9|0|99\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(mostrados, 2);
    EXPECT_TRUE(TablasTemporales().isEmpty());
}
