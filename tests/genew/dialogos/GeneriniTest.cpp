// The INI record editor through its driver EditarRegistroINI: the rows merged from the template
// and the current lines, pick lists and ellipsis rows, OK and cancel; and the form on its own:
// range and value pickers, locked rows, the height it takes and the geometry it remembers.
#include "tests/genew/ParamGeneralesPrueba.h"
#include "tests/genew/VisoresPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Generini.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/Label.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QDir>
#include <QTableWidgetItem>

namespace {

// Every editor here is opened by a modal call on modulo or nucleo, so a test can't touch the form
// after the call starts. It puts its checks and clicks in alMostrarEditor, which runs while the
// form is up, and then compares the text the call returns.
class EditorRegistroINI : public VisoresPrueba
{
protected:
    void SetUp() override
    {
        VisoresPrueba::SetUp();
        // FormatoVentanaINI is a global that carries the window's size from one editor to the
        // next. It is zeroed before and after each test, so a width left by one test can't change
        // the geometry another one measures.
        for (int &v : FormatoVentanaINI) v = 0;
        alMostrar = [this](TForm &f) {
            // Other forms shown during a test, such as the message form, pass through here too;
            // the cast leaves them alone.
            auto *editor = qobject_cast<TfGENERINI *>(&f);
            if (!editor) return;
            if (alMostrarEditor) alMostrarEditor(*editor);
            // A callback that neither accepts nor cancels would leave the modal call waiting, so
            // the editor is cancelled for it. The mrNone check keeps a result the callback has
            // already set.
            if (editor->isVisible() && editor->ModalResult() == TModalResult::mrNone)
                editor->SetModalResult(TModalResult::mrCancel);
        };
    }
    void TearDown() override
    {
        for (int &v : FormatoVentanaINI) v = 0;
        VisoresPrueba::TearDown();
    }
    // Gives each row as "Clave=Valor" in grid order. Cells and SetCells take the column first and
    // the row second, while setCurrentCell and item take the row first: Cells(1, 0) and item(0, 1)
    // are the same cell.
    static QStringList Filas(TfGENERINI &e)
    {
        QStringList filas;
        for (int i = 0; i < e.StringGrid->RowCount(); ++i) filas << e.StringGrid->Cells(0, i) + u'=' + e.StringGrid->Cells(1, i);
        return filas;
    }
    // Answers the questions of the message form in turn with the texts given, and records what
    // each one proposed.
    void ResponderPreguntas(QStringList textos)
    {
        // MensajeRespuesta holds the proposed text on entry and the answer on return. The lambda
        // owns a copy of the list and uses it up call by call, hence mutable. Once the list is
        // empty the proposal is left in place, which is the same as accepting it unchanged.
        responder = [this, textos](TfGENEMENS &) mutable {
            propuestas << MensajeRespuesta;
            MensajeRespuesta = textos.isEmpty() ? MensajeRespuesta : textos.takeFirst();
            return int(TfGENEMENS::mrOk);
        };
    }

    // Set before the call that opens the editor; a test may replace it between two calls to play a
    // different user.
    std::function<void(TfGENERINI &)> alMostrarEditor;
    QStringList propuestas;
    // What the selection hook answers, and the lines it was last given.
    QString respuestaSeleccion, datosSeleccion;
};

// The template fixes which rows appear and in what order, and gives the value of a name the
// current lines don't have.
const QString kPlantilla = QStringLiteral("Servidor=localhost\r\nPuerto=21\r\nModo=Pasivo\r\nRango=1..9\r\nValores=A");

TEST_F(EditorRegistroINI, FilasDeLaPlantillaConLosValoresActuales)
{
    // The order differs from the template's, Puerto is present but empty, Ajena has no template
    // line, and the value of Valores carries its own ELLIPSIS_VALORES: prefix.
    const QString actuales = QStringLiteral("Puerto=\r\nServidor=ftp.test\r\nAjena=1\r\nValores=ELLIPSIS_VALORES:B");
    // A plain list of values gives the row a pick list; a value starting with ELLIPSIS_ gives it a
    // button instead. A name left out, like Servidor, gets neither.
    const QString opciones = QStringLiteral("Modo=Activo,Pasivo\r\nRango=ELLIPSIS_RANGO\r\nValores=ELLIPSIS_VALORES:A,B,C");
    alMostrarEditor = [](TfGENERINI &e) {
        EXPECT_EQ(e.Caption(), QStringLiteral("Editor de Registro INI"));
        EXPECT_EQ(e.StringGrid->horizontalHeaderItem(0)->text(), QStringLiteral("Clave"));
        EXPECT_EQ(e.StringGrid->horizontalHeaderItem(1)->text(), QStringLiteral("Valor"));
        // A current empty value shows empty despite the default; names outside the template
        // are not shown.
        EXPECT_EQ(Filas(e), (QStringList{QStringLiteral("Servidor=ftp.test"), QStringLiteral("Puerto="),
                                         QStringLiteral("Modo=Pasivo"), QStringLiteral("Rango=1..9"),
                                         QStringLiteral("Valores=ELLIPSIS_VALORES:B")}));
        // Row numbers follow the template: 0 Servidor, 1 Puerto, 2 Modo, 3 Rango, 4 Valores.
        EXPECT_EQ(e.ListaValores(2), (QStringList{QStringLiteral("Activo"), QStringLiteral("Pasivo")}));
        EXPECT_TRUE(e.TieneEllipsis(3));
        EXPECT_TRUE(e.TieneEllipsis(4));
        EXPECT_FALSE(e.TieneEllipsis(0));
        EXPECT_TRUE(e.ListaValores(0).isEmpty());
        // The values the current value holds are marked.
        EXPECT_TRUE(e.OpcionesLineas.contains(QStringLiteral("Valores=ELLIPSIS_VALORES:A,B*,C")));
        EXPECT_EQ(e.Descripcion->Caption(), QStringLiteral("Datos del servidor"));
        EXPECT_FALSE(e.Descripcion->isHidden());
        // The key column must have room for its longest key, Servidor, and two blanks more.
        EXPECT_GE(e.StringGrid->columnWidth(0), e.StringGrid->fontMetrics().horizontalAdvance(QStringLiteral("Servidor  ")));
        // Column 1 of row 1 is the value of Puerto, so the accepted text must hold Puerto=2121
        // where the current lines had it empty.
        e.StringGrid->SetCells(1, 1, QStringLiteral("2121"));
        e.pbAceptarClick(e.pbAceptar);
    };
    EXPECT_EQ(modulo->EditarRegistroINI(kPlantilla, actuales, QString(), QStringLiteral("Clave;Valor"), opciones,
                                        QStringLiteral("Descripcion=Datos del servidor")),
              QStringLiteral("Servidor=ftp.test\r\nPuerto=2121\r\nModo=Pasivo\r\nRango=1..9\r\nValores=ELLIPSIS_VALORES:B"));

    // A cancel gives the merged template lines, or "Cancelada" when asked for.
    alMostrarEditor = [](TfGENERINI &e) { e.pbCancelar->click(); };
    EXPECT_EQ(modulo->EditarRegistroINI(kPlantilla, actuales, QStringLiteral("Mi título"), QStringLiteral("A;B"), QString(), QString()),
              QStringLiteral("Servidor=ftp.test\r\nPuerto=\r\nModo=Pasivo\r\nRango=1..9\r\nValores=ELLIPSIS_VALORES:B"));
    // With this parameter the caller can tell a cancel from an accept without changes, which
    // otherwise may give the same text.
    EXPECT_EQ(modulo->EditarRegistroINI(kPlantilla, actuales, QString(), QString(), QString(),
                                        QStringLiteral("Accion=CancelacionEfectiva")),
              QStringLiteral("Cancelada"));
}

TEST_F(EditorRegistroINI, EntradasMalFormadasYValoresConNULL)
{
    // A template line without "=" is a name without value; "NULL" in a value is kept; quotes,
    // "|" and "=" in values are kept as they are.
    alMostrarEditor = [](TfGENERINI &e) {
        // The last argument is empty, so there is no description and its label takes no place.
        EXPECT_TRUE(e.Descripcion->isHidden());
        e.pbAceptarClick(e.pbAceptar);
    };
    // Traced: Sola becomes "Sola=", the blank line gives no row, A is cut at its first "=" and so
    // keeps "NULL's|a=b", and B keeps its default. "sin igual" has no template line and is
    // dropped. The option lines "basura" and "=ELLIPSIS" name no row and change nothing.
    EXPECT_EQ(modulo->EditarRegistroINI(QStringLiteral("Sola\r\nA=x\r\n\r\nB=NULLO"), QStringLiteral("A=NULL's|a=b\r\nsin igual"),
                                        QString(), QString(), QStringLiteral("basura\r\n=ELLIPSIS"), QString()),
              QStringLiteral("Sola=\r\nA=NULL's|a=b\r\nB=NULLO"));
}

TEST_F(EditorRegistroINI, InstruccionesDeUnRegistro)
{
    alMostrarEditor = [](TfGENERINI &e) {
        EXPECT_EQ(e.Caption(), QStringLiteral("Mantenimiento de Instrucciones"));
        EXPECT_EQ(e.StringGrid->horizontalHeaderItem(0)->text(), QStringLiteral("Instrucción"));
        e.pbAceptarClick(e.pbAceptar);
    };
    // Without a template in the second argument, the rows are the lines of the first one.
    EXPECT_EQ(modulo->MantenerRegistroInstrucciones(QStringLiteral("A=1\r\nB=2"), QString()), QStringLiteral("A=1\r\nB=2"));
    // With a template its names rule: B is empty there and takes the current 2, C has no current
    // value and keeps 3, and A is dropped because the template doesn't name it.
    EXPECT_EQ(modulo->MantenerRegistroInstrucciones(QStringLiteral("A=1\r\nB=2"), QStringLiteral("B=\r\nC=3")),
              QStringLiteral("B=2\r\nC=3"));
}

TEST_F(EditorRegistroINI, RangoSiempreConDosPuntosYValoresElegidos)
{
    const QString opciones = QStringLiteral("Rango=ELLIPSIS_RANGO\r\nValores=ELLIPSIS_VALORES:A,B,C");
    alMostrarEditor = [this](TfGENERINI &e) {
        // The button handler works on the current cell, so the row has to be made current before
        // each call.
        e.StringGrid->setCurrentCell(0, 1);
        ResponderPreguntas({QStringLiteral("5"), QStringLiteral("8")});
        e.StringGridEditButtonClick(e.StringGrid);
        // A value without ".." is proposed whole as the lower bound, and the upper one starts
        // empty.
        EXPECT_EQ(propuestas, (QStringList{QStringLiteral("5"), QString()}));
        // The last two logged dialogs are the two questions, lower bound first.
        EXPECT_EQ(dialogos.mid(dialogos.size() - 2),
                  (QStringList{QStringLiteral("P|Introduzca el valor Desde para Rango"), QStringLiteral("P|Introduzca el valor Hasta para Rango")}));
        EXPECT_EQ(e.StringGrid->Cells(1, 0), QStringLiteral("5..8"));
        // Bounds that themselves hold ".": split at the first "..".
        e.StringGrid->SetCells(1, 0, QStringLiteral("a..b..c"));
        // propuestas grows with each question, so it is emptied before the next pair is compared.
        propuestas.clear();
        // With no answers both proposals are accepted, so the value must come through the split
        // and the join unchanged.
        ResponderPreguntas({});
        e.StringGridEditButtonClick(e.StringGrid);
        EXPECT_EQ(propuestas, (QStringList{QStringLiteral("a"), QStringLiteral("b..c")}));
        EXPECT_EQ(e.StringGrid->Cells(1, 0), QStringLiteral("a..b..c"));

        // The value choice: the answer's values joined by ","; a cancel leaves the value.
        e.StringGrid->setCurrentCell(1, 1);
        // The hook answers as the selection form does, one chosen value a line; the editor turns
        // "A\r\nC" into "A,C".
        respuestaSeleccion = QStringLiteral("A\r\nC");
        e.StringGridEditButtonClick(e.StringGrid);
        EXPECT_EQ(e.StringGrid->Cells(1, 1), QStringLiteral("A,C"));
        // B was the current value, so it went to the picker marked with an asterisk. The marks are
        // those from before the choice.
        EXPECT_EQ(datosSeleccion, QStringLiteral("A\r\nB*\r\nC"));
        // The word "Cancelar" in place of a list is how the selection reports a cancel; it must
        // not end up in the cell.
        respuestaSeleccion = QStringLiteral("Cancelar");
        e.StringGridEditButtonClick(e.StringGrid);
        EXPECT_EQ(e.StringGrid->Cells(1, 1), QStringLiteral("A,C"));
        e.pbAceptarClick(e.pbAceptar);
    };
    // Stands in for the selection form. It is set before the editor opens because the call below
    // doesn't return until the form closes.
    DialogosNucleo().seleccionOpciones = [this](TfGENEINIC &, const QString &, const QString &datos) {
        datosSeleccion = datos;
        return respuestaSeleccion;
    };
    EXPECT_EQ(modulo->EditarRegistroINI(QStringLiteral("Rango=\r\nValores="), QStringLiteral("Rango=5\r\nValores=B"), QString(),
                                        QString(), opciones, QString()),
              QStringLiteral("Rango=a..b..c\r\nValores=A,C"));
}

TEST_F(EditorRegistroINI, GruposDeAnalisisElegidosPorRangos)
{
    CrearTablaParamGenerales(*nucleo->Database);
    // The profile Articulo names two groups, FAMILIA and MARCA; the option ELLIPSIS_GA:Articulo
    // further down refers to it by that name.
    Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, PerfilesCategoriasGA) VALUES (1, 'Articulo=FAMILIA,MARCA')"));
    TKRMTable *p = modulo->ParamGenerales;
    // The table is closed while its connection and name change, and opened again on the new ones
    // so the editor can read the profile.
    p->Close();
    p->SetConnection(nucleo->Database);
    p->SetTableName(QStringLiteral("PARAGENE"));
    p->Open();
    QStringList recibidos;
    QString respuesta = QStringLiteral("FAMILIA|A|C\r\nMARCA|M1|");
    // The hook takes the place of the list form: it records the lines it was sent and answers with
    // respuesta.
    HooksGenemodu().mantenimientoLista = [&](const QString &, const QString &datos) {
        recibidos << datos;
        return respuesta;
    };
    alMostrarEditor = [&](TfGENERINI &e) {
        // The value's "·" are the lines of the profile's initial selection; the chosen lines
        // come back joined by "·".
        e.StringGrid->setCurrentCell(0, 1);
        e.StringGridEditButtonClick(e.StringGrid);
        // The value has a range for FAMILIA alone. The profile's other group is added with empty
        // bounds, so the user can fill in both.
        EXPECT_EQ(recibidos, QStringList{QStringLiteral("FAMILIA|A|B\r\nMARCA||")});
        EXPECT_EQ(e.StringGrid->Cells(1, 0), QStringLiteral("FAMILIA|A|C·MARCA|M1|"));
        e.pbAceptarClick(e.pbAceptar);
    };
    EXPECT_EQ(modulo->EditarRegistroINI(QStringLiteral("Grupos="), QStringLiteral("Grupos=FAMILIA|A|B"), QString(), QString(),
                                        QStringLiteral("Grupos=ELLIPSIS_GA:Articulo"), QString()),
              QStringLiteral("Grupos=FAMILIA|A|C·MARCA|M1|"));
    // The last choice is also left in a global, with line breaks where the cell has "·".
    EXPECT_EQ(RangoGruposAnalisisListado, QStringLiteral("FAMILIA|A|C\r\nMARCA|M1|"));
    // The fixture doesn't reset this global, so the test empties it itself.
    RangoGruposAnalisisListado.clear();
}

TEST_F(EditorRegistroINI, FilaConAsteriscoNoSeEntra)
{
    alMostrarEditor = [](TfGENERINI &e) {
        // "(*)" in the key locks its row; the mark is part of the name, in the options and in the
        // returned text as well.
        EXPECT_FALSE(e.FilaSeleccionable(0));
        EXPECT_FALSE(e.StringGrid->item(0, 1)->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled));
        EXPECT_TRUE(e.StringGrid->item(1, 1)->flags() & Qt::ItemIsEditable);
        // Row 0 can't be entered, so the editor opens on the first row that can.
        EXPECT_EQ(e.StringGrid->currentRow(), 1);
        // Even when made current, its picker changes nothing.
        e.StringGrid->setCurrentCell(0, 1);
        e.StringGridEditButtonClick(e.StringGrid);
        EXPECT_EQ(e.StringGrid->Cells(1, 0), QStringLiteral("1..2"));
        e.pbAceptarClick(e.pbAceptar);
    };
    EXPECT_EQ(modulo->EditarRegistroINI(QStringLiteral("Fijo (*)=1..2\r\nLibre=2"), QString(), QString(), QString(),
                                        QStringLiteral("Fijo (*)=ELLIPSIS_RANGO"), QString()),
              QStringLiteral("Fijo (*)=1..2\r\nLibre=2"));
    // The locked row has an ELLIPSIS_RANGO option, yet pressing its button must not ask for
    // bounds. An unchanged cell alone wouldn't show that, as accepted proposals give the same
    // value.
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(EditorRegistroINI, AlturaSegunFilasYVentanaPrincipal)
{
    QWidget principal;
    // The main window's size is fixed so that the limit on the editor's height is the same on
    // every screen.
    principal.resize(800, 600);
    HooksGeneruti().formularioPrincipal = [&principal] { return &principal; };
    QString muchas, pocas = QStringLiteral("A=1\r\nB=2\r\nC=3");
    for (int i = 0; i < 60; ++i) muchas += QStringLiteral("Clave%1=%1\r\n").arg(i);
    int alturaPocas = 0, alturaMuchas = 0;
    alMostrarEditor = [&](TfGENERINI &e) {
        // One callback serves both runs: 3 rows store into alturaPocas and 60 into alturaMuchas.
        int &altura = e.StringGrid->RowCount() > 10 ? alturaMuchas : alturaPocas;
        altura = e.AlturaMaxima();
        EXPECT_EQ(e.Height(), altura);
        if (e.StringGrid->RowCount() > 10) {
            // 20 rows show, the others scroll.
            EXPECT_LT(altura, 600 - 100);
            EXPECT_TRUE(e.StringGrid->verticalScrollBar()->maximum() > 0);
        }
        e.pbAceptarClick(e.pbAceptar);
    };
    modulo->EditarRegistroINI(pocas, QString(), QString(), QString(), QString(), QString());
    modulo->EditarRegistroINI(muchas, QString(), QString(), QString(), QString(), QString());
    EXPECT_GT(alturaMuchas, alturaPocas);
    // With 20 rows showing against 3, the heights differ by about 17 rows; growing for all 60
    // would go well past this bound of 380 pixels.
    EXPECT_LT(alturaMuchas - alturaPocas, 20 * 19);
}

TEST_F(EditorRegistroINI, UnEditorMovidoSeAbreCentradoConElTamanoDelUsuario)
{
    QRect primera, segunda;
    alMostrarEditor = [&](TfGENERINI &e) {
        // Read before SetBounds, so it is the place and size the Formato parameter gave.
        primera = e.geometry();
        e.SetBounds(e.Left() + 40, e.Top() + 30, 520, e.Height());
        e.pbAceptarClick(e.pbAceptar);
    };
    // Formato holds left, top, width and height. The height is 0 here and isn't compared.
    modulo->EditarRegistroINI(QStringLiteral("A=1"), QString(), QString(), QString(), QString(),
                              QStringLiteral("Formato=50,60,480,0"));
    EXPECT_EQ(primera.x(), 50);
    EXPECT_EQ(primera.y(), 60);
    EXPECT_EQ(primera.width(), 480);
    // The size stays, the place does not.
    EXPECT_EQ(FormatoVentanaINI[0], 0);
    EXPECT_EQ(FormatoVentanaINI[1], 0);
    // The width is kept unscaled, so the 520 pixels set on screen are converted before comparing.
    // The next opening scales it back to 520.
    EXPECT_EQ(FormatoVentanaINI[3], nucleo->UnscaleValue(520));
    // A callback that doesn't move the form, so the second opening shows what was remembered.
    alMostrarEditor = [&](TfGENERINI &e) {
        segunda = e.geometry();
        e.pbAceptarClick(e.pbAceptar);
    };
    modulo->EditarRegistroINI(QStringLiteral("A=1"), QString(), QString(), QString(), QString(), QString());
    EXPECT_EQ(segunda.width(), 520);
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    // The remembered place is 0,0, which opens the editor centred and not in the corner. Two
    // pixels are allowed for rounding.
    EXPECT_NEAR(segunda.center().x(), pantalla.center().x(), 2);
}

// A picture of the editor as a user sees it, saved in the build folder.
TEST_F(EditorRegistroINI, Captura)
{
    alMostrarEditor = [](TfGENERINI &e) {
        e.StringGrid->setCurrentCell(1, 1);
        // Opens the editor inside the cell, so the picture shows the pick list of Modo in use.
        e.StringGrid->editItem(e.StringGrid->item(1, 1));
        // Lets the cell editor be laid out and painted before the form is grabbed.
        QCoreApplication::processEvents();
        const QString carpeta = QCoreApplication::applicationDirPath() + QStringLiteral("/capturas");
        // Succeeds as well when the folder is already there, so the test can be run again.
        QDir().mkpath(carpeta);
        const QImage imagen = e.grab().toImage();
        EXPECT_TRUE(imagen.save(carpeta + QStringLiteral("/Generini.png")));
        EXPECT_GT(imagen.width(), 100);
        e.pbAceptarClick(e.pbAceptar);
    };
    modulo->EditarRegistroINI(QStringLiteral("Servidor=ftp.test\r\nModo=Pasivo\r\nRango=1..9\r\nPuerto=21"), QString(), QString(),
                              QStringLiteral("Clave;Valor"), QStringLiteral("Modo=Activo,Pasivo\r\nRango=ELLIPSIS_RANGO"),
                              QStringLiteral("Descripcion=Datos de conexión con el servidor de ficheros del proveedor"));
}

} // namespace
