// The SQL query tool on saved statements: the variables panel (repeated variables, defaults,
// sizes), the checks of the values, statements that are not queries, and saving the edits of
// the result to the statement's one table.
#include "tests/genew/dialogos/SentenciasSQLPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Geneusql.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include <QPointer>

namespace {

// Holds one tool window at a time for the tests. Each test stores a statement under a description
// with Guardada, opens it by that description through Abrir, works the boxes and buttons, and then
// compares dialogos, where each message starts with a letter and a bar, such as "A|" or "I|".
class HerramientaSQL : public SentenciasSQLPrueba
{
protected:
    void TearDown() override
    {
        // The language is a global setting that one test sets to EN. Clearing it here restores it
        // even when a failed ASSERT leaves that test early.
        ParametroIdioma.clear();
        delete herramienta.data();
        SentenciasSQLPrueba::TearDown();
    }

    // Builds a new window and runs the statement saved under this description. It does not delete
    // the previous window, so a test that loops must do so before calling again. The reference is
    // good only while the window lives; a process without variables closes its own, so that test
    // drops the result and looks at the pointer instead.
    TfGENEUSQL &Abrir(const QString &descripcion)
    {
        // Sizes as designed: the interface magnified at 100 %.
        PPIAplicacion = PPIBase;
        herramienta = new TfGENEUSQL();
        herramienta->resize(800, 500);
        // Emptied before the statement is looked up, because one without variables already runs
        // inside the next call and its messages must be kept.
        dialogos.clear();
        herramienta->EjecutarConsultaSQL(descripcion);
        return *herramienta;
    }

    // Boxes are found by object name, which is the variable's name without its marks: ":#Codigo"
    // gives "Codigo". The result is null when there is no such box, and a window must be open.
    TEdit *Caja(const char *nombre) const { return herramienta->findChild<TEdit *>(QString::fromLatin1(nombre)); }

    // Becomes null when the window is destroyed, whoever does it. This shows whether the tool
    // closed itself, and it lets TearDown delete again after a test has already done so.
    QPointer<TfGENEUSQL> herramienta;
};

TEST_F(HerramientaSQL, UnaVariableRepetidaTieneUnaCajaVisible)
{
    Guardada(QStringLiteral("Por nombre"),
             QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Nombre = :$NombreProveedor OR Nombre = :$NombreProveedor"),
             QString());
    TfGENEUSQL &h = Abrir(QStringLiteral("Por nombre"));
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Por nombre"));
    // There is one box for each appearance of the variable, hidden or not. An ASSERT is needed
    // because the next lines index both.
    ASSERT_EQ(h.edParametros.size(), 2);
    EXPECT_TRUE(h.edParametros[0]->isVisibleTo(&h));
    EXPECT_FALSE(h.edParametros[1]->isVisibleTo(&h));
    // The hidden twin takes a suffix, so a search for the plain name finds the visible box.
    EXPECT_EQ(h.edParametros[1]->objectName(), QStringLiteral("NombreProveedor_1"));
    EXPECT_EQ(h.lbParametros[0]->Caption(), QStringLiteral("Nombre Proveedor"));
    EXPECT_EQ(h.PanelParametrosInterno->width(), 325);
    // A statement with variables waits for the apply button instead of running as it opens.
    EXPECT_FALSE(h.ClientDataSet1->Active());

    // Only the visible box is filled. Applying copies its text to the hidden twin, and each
    // appearance then feeds its own parameter.
    Caja("NombreProveedor")->SetText(QStringLiteral("Aceros del Sur"));
    h.pbAplicar->Click();
    EXPECT_EQ(h.edParametros[1]->Text(), QStringLiteral("Aceros del Sur"));
    ASSERT_EQ(h.QryConsultasSQL->Parameters().Count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(h.QryConsultasSQL->Parameters()[i].Value.toString(), QStringLiteral("Aceros del Sur"));
    ASSERT_TRUE(h.ClientDataSet1->Active());
    EXPECT_EQ(h.ClientDataSet1->RecordCount(), 1);
    EXPECT_EQ(h.ClientDataSet1->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 3);
    EXPECT_TRUE(h.pbExportar->isEnabled());
    // Editing was not switched on before the run, so there is a result to export but nothing to
    // save.
    EXPECT_FALSE(h.pbGuardar_Cambios->isEnabled());
    EXPECT_GE(h.width(), 640);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    CapturarWidget(h, QStringLiteral("herramienta-sql-variables-y-resultado"));
}

TEST_F(HerramientaSQL, ElPanelSeMideSegunLasVariables)
{
    struct Caso
    {
        const char *sentencia;
        // Size of the inner panel and position of the apply button, in pixels at 100 %.
        int ancho, alto, aplicarX, aplicarY;
    };
    // Up to two variables share a row with the button, and each adds 248 pixels: the button moves
    // from 249 to 497 and the width from 325 to 573. With three, the button drops to a second row,
    // 24 pixels lower (1 to 25), and the height grows from 26 to 50.
    const Caso casos[] = {
        {"SELECT Codigo FROM PROVEEDR WHERE Codigo > :#Desde", 325, 26, 249, 1},
        {"SELECT Codigo FROM PROVEEDR WHERE Codigo > :#Desde AND Codigo < :#Hasta", 573, 26, 497, 1},
        {"SELECT Codigo FROM PROVEEDR WHERE Codigo > :#Desde AND Codigo < :#Hasta AND Nombre <> :$Nombre", 494, 50, 249, 25},
    };
    int n = 0;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sentencia);
        // Each statement gets its own description, since that is the key Abrir uses to find it.
        const QString descripcion = QStringLiteral("Medida %1").arg(++n);
        Guardada(descripcion, QString::fromLatin1(k.sentencia), QString());
        TfGENEUSQL &h = Abrir(descripcion);
        EXPECT_EQ(h.PanelParametrosInterno->width(), k.ancho);
        EXPECT_EQ(h.PanelParametrosInterno->height(), k.alto);
        EXPECT_EQ(h.PanelParametros->height(), k.alto + 30);
        EXPECT_EQ(h.pbAplicar->pos(), QPoint(k.aplicarX, k.aplicarY));
        EXPECT_EQ(h.LBPanelParametros->Caption(), QStringLiteral("Introduzca los valores para la consulta"));
        delete herramienta.data();
    }
}

TEST_F(HerramientaSQL, LosValoresPorDefectoDeLasCajas)
{
    Guardada(QStringLiteral("Por defecto"),
             QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Nombre <> :$Nombre AND Codigo > :#Codigo "
                            "AND :&Alta IS NOT NULL AND :&Hoy(DiaActual) IS NOT NULL AND :$Zona(Norte) IS NOT NULL"),
             QString());
    TfGENEUSQL &h = Abrir(QStringLiteral("Por defecto"));
    // The default follows the mark: "$" starts empty, "#" with 0 and "&" with 1/1/1900. Text in
    // parentheses replaces it, and DiaActual there stands for today's date.
    const struct
    {
        const char *caja;
        QString valor;
    } casos[] = {{"Nombre", QString()},
                 {"Codigo", QStringLiteral("0")},
                 {"Alta", QStringLiteral("1/1/1900")},
                 {"Hoy", DateToStr(Date())},
                 {"Zona", QStringLiteral("Norte")}};
    for (const auto &c : casos) {
        ASSERT_NE(Caja(c.caja), nullptr) << c.caja;
        EXPECT_EQ(Caja(c.caja)->Text(), c.valor) << c.caja;
    }
    h.pbAplicar->Click();
    EXPECT_TRUE(h.ClientDataSet1->Active());
    // The defaults must be usable as they stand: every provider has a name other than the empty
    // one and a code above 0, so all three rows come back.
    EXPECT_EQ(h.ClientDataSet1->RecordCount(), 3);
    // The default in parentheses belongs to the tool and must be taken out before the statement
    // reaches the database.
    EXPECT_FALSE(h.QryConsultasSQL->SQLText().contains(QLatin1String("DiaActual")));
}

TEST_F(HerramientaSQL, LosValoresIncorrectosNoEjecutanNada)
{
    Guardada(QStringLiteral("Importes"),
             QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo < :#Importe AND :&Fecha IS NOT NULL"), QString());
    TfGENEUSQL &h = Abrir(QStringLiteral("Importes"));
    struct Caso
    {
        const char *importe, *fecha;
        QStringList avisos;
        // Type the amount's parameter must take; it is compared only in the accepted cases.
        TFieldType tipo;
    };
    // With both values wrong, both messages appear, so the check does not stop at the first.
    // 99999999999 is refused although it is all digits, as it does not fit in 32 bits. "7,5" goes
    // as a float and "8" as an integer.
    const Caso casos[] = {
        {"abc", "1/1/2026", {QStringLiteral("A|¡El valor de Importe es incorrecto! Repita por favor.")}, TFieldType::ftUnknown},
        {"7,5", "31/02/2026", {QStringLiteral("A|¡La fecha de Fecha es incorrecta! Repita por favor.")}, TFieldType::ftUnknown},
        {"x", "y",
         {QStringLiteral("A|¡El valor de Importe es incorrecto! Repita por favor."),
          QStringLiteral("A|¡La fecha de Fecha es incorrecta! Repita por favor.")},
         TFieldType::ftUnknown},
        {"99999999999", "1/1/2026", {QStringLiteral("A|¡El valor de Importe es incorrecto! Repita por favor.")}, TFieldType::ftUnknown},
        {"7,5", "1/1/2026", {}, TFieldType::ftFloat},
        {"8", "1/1/2026", {}, TFieldType::ftInteger},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.importe);
        Caja("Importe")->SetText(QString::fromLatin1(k.importe));
        Caja("Fecha")->SetText(QString::fromLatin1(k.fecha));
        dialogos.clear();
        h.pbAplicar->Click();
        EXPECT_EQ(dialogos, k.avisos);
        // All cases share one window and the refused ones come first, so a closed data set here
        // means that nothing has run yet. Put after an accepted case, a refused one could find the
        // earlier result still open.
        EXPECT_EQ(h.ClientDataSet1->Active(), k.avisos.isEmpty());
        if (k.avisos.isEmpty()) {
            ASSERT_EQ(h.QryConsultasSQL->Parameters().Count(), 2);
            EXPECT_EQ(h.QryConsultasSQL->Parameters()[0].DataType, k.tipo);
            EXPECT_EQ(h.ClientDataSet1->RecordCount(), 2); // codes 3 and 7
        }
    }
}

// Without variables the statement runs as the tool opens, under the progress window: a
// query says it is being run, any other statement that data are being processed, and the
// window goes away whether the statement ran or not.
TEST_F(HerramientaSQL, UnProcesoSinVariablesSeEjecutaYCierra)
{
    Guardada(QStringLiteral("Renombrar"), QStringLiteral("UPDATE PROVEEDR SET Nombre = 'Norte' WHERE Codigo = 7"), QString());
    // The table does not exist, so this statement fails in the database and shows what happens
    // after an error.
    Guardada(QStringLiteral("Roto"), QStringLiteral("UPDATE NOEXISTE SET X = 1"), QString());
    Guardada(QStringLiteral("Lista"), QStringLiteral("SELECT Codigo, Nombre\r\nFROM PROVEEDR ORDER BY Codigo"), QString());
    QStringList progreso;
    // The hook is global and the replacement writes to a local list, so the old one must be put
    // back before the test ends. The loop uses only EXPECT, which does not return early, so that
    // line is always reached.
    const auto progresoAnterior = HooksGeneruti().mensajeProgreso;
    HooksGeneruti().mensajeProgreso = [&](const QString &f, const QString &t, const QString &m, const QString &) {
        progreso << f + u'|' + t + u'|' + m;
    };
    struct Caso
    {
        const char *descripcion;
        bool abierta;
        // Message expected at the end, or null when no closing message is due.
        const char *ultimo;
        const char *mensajeProgreso;
    };
    // A process closes the tool whether it worked or failed, while a query leaves it open with its
    // result. An unknown description also leaves it open, but runs nothing and shows no progress.
    const Caso casos[] = {
        {"Renombrar", false, "I|El proceso ha finalizado correctamente", "Procesando datos..."},
        {"Roto", false, nullptr, "Procesando datos..."},
        {"Lista", true, nullptr, "Ejecutando la consulta..."},
        {"No existe", true, nullptr, nullptr},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.descripcion);
        progreso.clear();
        Abrir(QString::fromLatin1(k.descripcion));
        // The tool closes by deferred deletion, which waits for an event loop that the test does
        // not run. Without this call the pointer would still be set for the processes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!herramienta.isNull(), k.abierta);
        if (k.ultimo) {
            EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(k.ultimo)});
        } else {
            // The failed statement is reported by the execution; the others say nothing.
            EXPECT_EQ(dialogos.isEmpty(), QString::fromLatin1(k.descripcion) != QLatin1String("Roto"))
                << dialogos.join(u'\n').toStdString();
        }
        QStringList esperado;
        // The "OFF" entry is expected for the failed statement too; otherwise the progress window
        // would stay up after an error.
        if (k.mensajeProgreso)
            esperado = QStringList{QStringLiteral("ON|Consulta SQL|") + QString::fromLatin1(k.mensajeProgreso), QStringLiteral("OFF||")};
        EXPECT_EQ(progreso, esperado);
        delete herramienta.data();
    }
    HooksGeneruti().mensajeProgreso = progresoAnterior;
    EXPECT_EQ(Nombre(7), QStringLiteral("Norte"));
}

// With variables the status bar carries the progress text, cleared at the end, and no
// progress window opens.
TEST_F(HerramientaSQL, ConVariablesElProgresoVaEnLaBarraDeEstado)
{
    Guardada(QStringLiteral("Importes"), QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo < :#Importe"), QString());
    QStringList progreso;
    const auto progresoAnterior = HooksGeneruti().mensajeProgreso;
    // The first argument is enough here, since any call at all makes the test fail.
    HooksGeneruti().mensajeProgreso = [&](const QString &f, const QString &, const QString &, const QString &) { progreso << f; };
    TfGENEUSQL &h = Abrir(QStringLiteral("Importes"));
    Caja("Importe")->SetText(QStringLiteral("8"));
    h.pbAplicar->Click();
    HooksGeneruti().mensajeProgreso = progresoAnterior;
    EXPECT_TRUE(h.ClientDataSet1->Active());
    EXPECT_TRUE(progreso.isEmpty()) << progreso.join(u'|').toStdString();
    EXPECT_TRUE(h.StatusBar1->SimpleText().isEmpty());
}

TEST_F(HerramientaSQL, LosCambiosSeGuardanEnLaTablaDeLaConsulta)
{
    // The highest code, so in the queries ordered by Codigo it is the last row, the one deleted
    // below.
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (11, 'Otro')"));
    Guardada(QStringLiteral("Editable"), QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo"), QString());
    Guardada(QStringLiteral("Sin clave"), QStringLiteral("SELECT Nombre FROM PROVEEDR ORDER BY Codigo"), QString());
    // Reads no table. The alias Nombre is there so that the same edit below works on it.
    Guardada(QStringLiteral("Calculada"), QStringLiteral("SELECT 1 AS Uno, 'x' AS Nombre"), QString());
    struct Caso
    {
        const char *descripcion;
        bool guarda;
    };
    // The refused statements go first because they must find the table untouched. "Editable"
    // renames provider 3 and deletes 11, so a refused case after it would fail its checks on both.
    const Caso casos[] = {{"Sin clave", false}, {"Calculada", false}, {"Editable", true}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.descripcion);
        TfGENEUSQL &h = Abrir(QString::fromLatin1(k.descripcion));
        h.pbEditar->setChecked(true);
        // setChecked changes the button without a click, so the handler is called by hand to get
        // its message.
        h.pbEditarClick(h.pbEditar);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Para hacer efectiva la activación de la Modificación de Datos debe "
                                                       "volver a ejecutar la consulta.")});
        // Editing takes effect only on a new run; the result already open stays as it was.
        h.pbEjecutar->Click();
        ASSERT_TRUE(h.ClientDataSet1->Active());
        EXPECT_TRUE(h.pbGuardar_Cambios->isEnabled());
        EXPECT_FALSE(h.DBGrid1->ReadOnly());
        h.ClientDataSet1->First();
        h.ClientDataSet1->Edit();
        // The quotes inside the name check that the value is escaped or passed apart when it is
        // saved.
        h.ClientDataSet1->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Aceros 'Unidos'"));
        h.ClientDataSet1->Post();
        h.ClientDataSet1->Last();
        h.ClientDataSet1->Delete();
        // Post and Delete change only the rows held by the client data set; the table keeps its
        // old values until the save button is pressed.
        EXPECT_EQ(Nombre(3), QStringLiteral("Aceros del Sur"));
        dialogos.clear();
        h.pbGuardar_Cambios->Click();
        if (k.guarda) {
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
            EXPECT_EQ(Nombre(3), QStringLiteral("Aceros 'Unidos'"));
            // Nombre gives an empty text for a code that is no longer there.
            EXPECT_EQ(Nombre(11), QString());
            EXPECT_EQ(h.ClientDataSet1->ChangeCount(), 0);
            CapturarWidget(h, QStringLiteral("herramienta-sql-resultado"));
        } else {
            EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No es posible guardar los cambios! La consulta debe leer una sola "
                                                           "tabla e incluir todas las columnas de su clave principal.")});
            EXPECT_EQ(Nombre(3), QStringLiteral("Aceros del Sur"));
            EXPECT_EQ(Nombre(11), QStringLiteral("Otro"));
        }
        delete herramienta.data();
    }
}

TEST_F(HerramientaSQL, UnaUnionDeDosTablasNoSeGuarda)
{
    Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro, Instrucciones) VALUES ('X', 'Y', '', '')"));
    // Codigo is among the columns, so the providers' key is not what is lacking: the refusal comes
    // from reading two tables.
    Guardada(QStringLiteral("Union"),
             QStringLiteral("SELECT P.Codigo, P.Nombre, F.NombreTabla, F.Descripcion FROM PROVEEDR P JOIN FILTRO F ON F.NombreTabla = 'X'"),
             QString());
    TfGENEUSQL &h = Abrir(QStringLiteral("Union"));
    h.pbEditar->setChecked(true);
    h.pbEjecutar->Click();
    ASSERT_TRUE(h.ClientDataSet1->Active());
    h.ClientDataSet1->First();
    h.ClientDataSet1->Edit();
    h.ClientDataSet1->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Cambiado"));
    h.ClientDataSet1->Post();
    dialogos.clear();
    h.pbGuardar_Cambios->Click();
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("A|¡No es posible guardar los cambios!")));
    // Looks for the new name in any row, so a partial save would show up as well.
    EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Nombre = 'Cambiado'")).isEmpty());
}

TEST_F(HerramientaSQL, UnProcesoConVariablesOcultaLaRejilla)
{
    Guardada(QStringLiteral("Renombrar uno"), QStringLiteral("UPDATE PROVEEDR SET Nombre = :$NuevoNombre WHERE Codigo = :#Codigo"),
             QString());
    TfGENEUSQL &h = Abrir(QStringLiteral("Renombrar uno"));
    EXPECT_EQ(h.LBPanelParametros->Caption(), QStringLiteral("Introduzca los datos para realizar el proceso"));
    // A process returns no rows, so the grid is hidden and editing is disabled.
    EXPECT_FALSE(h.PanelGrid->isVisibleTo(&h));
    EXPECT_FALSE(h.pbEditar->isEnabled());
    // The quote must arrive as part of the value and not end a text in the statement.
    Caja("NuevoNombre")->SetText(QStringLiteral("O'Brien"));
    Caja("Codigo")->SetText(QStringLiteral("9"));
    h.pbAplicar->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|El proceso ha finalizado correctamente")});
    EXPECT_EQ(Nombre(9), QStringLiteral("O'Brien"));
    EXPECT_FALSE(herramienta.isNull());
    CapturarWidget(h, QStringLiteral("herramienta-sql-variables"), QSize(640, 140));
}

// With an interface language the entry's caption is the translated text: the statement is
// looked up by its key text; a caption without a key opens nothing.
TEST_F(HerramientaSQL, ElTituloTraducidoVuelveASuClave)
{
    {
        // The inner block destroys this table object before the INSERT uses the same table.
        TKRMTable textos;
        textos.SetTableName(QStringLiteral("TXIDIOMA"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&textos));
    }
    nucleo->DatabaseGeneral->Execute(QStringLiteral(
        "INSERT INTO TXIDIOMA (Idioma, ClaveTexto, Texto) VALUES ('EN', 'Proveedores de hoy', 'Suppliers of today')"));
    Guardada(QStringLiteral("Proveedores de hoy"), QStringLiteral("SELECT Codigo FROM PROVEEDR"), QString());
    ParametroIdioma = QStringLiteral("EN");
    struct Caso
    {
        const char *titulo;
        bool abre;
    };
    // A title with no key is still shown as the caption, but no data set opens and no message
    // appears.
    const Caso casos[] = {{"Suppliers of today", true}, {"Unknown", false}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.titulo);
        TfGENEUSQL &h = Abrir(QString::fromLatin1(k.titulo));
        EXPECT_EQ(h.windowTitle(), QString::fromLatin1(k.titulo));
        EXPECT_EQ(h.ClientDataSet1->Active(), k.abre);
        if (k.abre) {
            EXPECT_EQ(h.ClientDataSet1->RecordCount(), 3);
        }
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        delete herramienta.data();
    }
}

} // namespace
