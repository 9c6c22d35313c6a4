// The SQL console on a company with suppliers: the first statement, the read-only and
// data-modification modes, the access list, typed variables, sorting, saving, the insertion
// panel, the change of database and the statements the server refuses.
#include "tests/genew/dialogos/SentenciasSQLPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/dialogos/Genecsql.h"
#include "genew/dialogos/Genelpro.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/db/Field.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

// The exact entry a refused statement leaves in dialogos: the kind mark "A|", then the text shown.
// The case tables compare the whole list of dialogs with it, so a refusal must show this once and
// nothing besides.
const char *const kSoloConsultas =
    "A|¡Sin la Modificación de Datos activada sólo se puede ejecutar una única consulta SELECT, sin comentarios ni "
    "otras sentencias! La sentencia no se ha ejecutado.";

// Fixture that drives the console through its own widgets. The entries gathered in dialogos begin
// with a mark for their kind: "P" asks for a text, "C" asks for a confirmation, "A" warns and "I"
// informs. A test queues its answers in textos and respuestas before the click that needs them,
// then compares dialogos, the query's state and the rows read back from the database.
class ConsolaSQL : public SentenciasSQLPrueba
{
protected:
    // The console has no parent, so it is deleted here, before the base fixture takes down what
    // the console was working with. When a test has already deleted it, the QPointer is null and
    // the delete does nothing.
    void TearDown() override
    {
        delete consola.data();
        SentenciasSQLPrueba::TearDown();
    }

    // Builds a console and makes it the current one. The previous one is not deleted here, so a
    // test that opens twice deletes consola.data() first. Saved statements and the user code must
    // be in place before the call, because the console comes back with its first statement already
    // chosen. Whatever was shown while opening is dropped from dialogos.
    TfGENECSQL &Abrir()
    {
        consola = new TfGENECSQL();
        consola->resize(1000, 600);
        dialogos.clear();
        return *consola;
    }

    // Writes a statement, runs it and gives back what was shown.
    QStringList Correr(const QString &sentencia, bool modificacion = false)
    {
        // The list is emptied first, so what is returned belongs to this run alone. The editing
        // mode is set on every call, which keeps the mode of an earlier run from carrying over
        // into one that leaves the argument out. Queued answers in textos are left untouched, so
        // they can be set before the call.
        dialogos.clear();
        consola->SentenciaSQL->setPlainText(sentencia);
        consola->pbEditar->setChecked(modificacion);
        consola->pbEjecutar->Click();
        return dialogos;
    }

    // Becomes null by itself when the console is destroyed, which is what lets tests delete it
    // early without a second deletion in TearDown.
    QPointer<TfGENECSQL> consola;
};

// Opens the console four times while the saved statements and the user change around it. Each
// console is deleted before the next is opened, and the inner blocks end the life of the reference
// to the one just deleted.
TEST_F(ConsolaSQL, LaPrimeraSentenciaVisibleOUnSelectVacio)
{
    {
        TfGENECSQL &c = Abrir();
        EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT * FROM "));
        EXPECT_FALSE(c.pbUsuarios_RestringirAcceso->isEnabled());
        EXPECT_FALSE(c.pbConfigurar_PersonalizarMenu->isEnabled());
        EXPECT_FALSE(c.pbExportar->isEnabled());
        EXPECT_EQ(c.NombreBaseDatos, nucleo->Database->DatabaseName());
        delete consola.data();
    }
    // A statement for other users is not listed for user 5; one for everybody is.
    Guardada(QStringLiteral("A reservada"), QStringLiteral("SELECT 1 AS Uno"), QStringLiteral("UsuariosAutorizados=3,7,"));
    {
        TfGENECSQL &c = Abrir();
        EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT * FROM "));
        delete consola.data();
    }
    // Empty settings mean no list of users, so the statement is for everybody. Its description
    // sorts after "A reservada": user 5 gets this one because the first is hidden, and the
    // configurator below gets the first one back.
    Guardada(QStringLiteral("B libre"), QStringLiteral("SELECT Nombre FROM PROVEEDR"), QString());
    TfGENECSQL &c = Abrir();
    EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Nombre FROM PROVEEDR"));
    EXPECT_EQ(c.EditDescripcionFiltro->Text(), QStringLiteral("B libre"));
    // A configurator sees every statement and may restrict them.
    delete consola.data();
    // Set before the console is built, since the statement chosen and the enabled buttons are
    // already settled when Abrir returns. User 1 is not in the list "3,7," of "A reservada" and
    // still gets it.
    CodigoUsuarioActual = 1;
    TfGENECSQL &j = Abrir();
    EXPECT_EQ(j.EditDescripcionFiltro->Text(), QStringLiteral("A reservada"));
    EXPECT_TRUE(j.pbUsuarios_RestringirAcceso->isEnabled());
}

TEST_F(ConsolaSQL, SoloLasConsultasCorrenSinModificacion)
{
    // One statement and what must be true after it: whether a result is open, the name supplier 7
    // then has in the table, the only dialog expected (null for none) and whether the output
    // buttons are enabled.
    struct Caso
    {
        const char *sentencia;
        bool modificacion;
        bool abierta;
        const char *nombre7;
        const char *aviso;
        bool salidas;
    };
    // The rows share one database, so the UPDATE that really renames supplier 7 comes last and the
    // rows before it expect the original name. The two 'regaccES' rows are a pair: with
    // modification on, the name of the access log is refused in any case of letters, even inside a
    // string literal; with it off, the same query runs.
    const Caso casos[] = {
        {"UPDATE PROVEEDR SET Nombre = 'X'", false, false, "Tornillería Norte", kSoloConsultas, false},
        {"SELECT 'regaccES' AS Marca", true, false, "Tornillería Norte", "A|¡No es posible manipular el registro de accesos!", false},
        {"  SELECT Nombre FROM PROVEEDR", false, true, "Tornillería Norte", nullptr, true},
        {"SELECT Nombre FROM PROVEEDR", false, true, "Tornillería Norte", nullptr, true},
        {"WITH P AS (SELECT Nombre FROM PROVEEDR) SELECT * FROM P", false, true, "Tornillería Norte", nullptr, true},
        {"SELECT 'regaccES' AS Marca", false, true, "Tornillería Norte", nullptr, true},
        {"UPDATE PROVEEDR SET Nombre = 'X' WHERE Codigo = 7", true, false, "X", nullptr, false},
    };
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sentencia);
        // Closed first, so that Active() below can be true only because of this row's statement.
        c.QryConsultasSQL->Close();
        const QStringList vistos = Correr(QString::fromUtf8(k.sentencia), k.modificacion);
        EXPECT_EQ(vistos, k.aviso ? QStringList{QString::fromUtf8(k.aviso)} : QStringList());
        EXPECT_EQ(c.QryConsultasSQL->Active(), k.abierta);
        EXPECT_EQ(Nombre(7), QString::fromUtf8(k.nombre7));
        // The output buttons follow the open result: a refused statement, or an UPDATE that gives
        // no rows, leaves the five of them disabled.
        for (TSpeedButton *b : {c.pbExportar, c.pbExcel, c.pbImprimir, c.pbImprimir2_Apaisado, c.pbGrafico})
            EXPECT_EQ(b->isEnabled(), k.salidas) << b->objectName().toStdString();
    }
}

// Without data modification only one plain query runs, judged as the server parses it; the
// rest is refused before it runs. With it, the access log stays out of reach and a statement
// that ran is never reported as failed.
TEST_F(ConsolaSQL, SoloUnaConsultaSinModificacionYElRegistroDeAccesosIntacto)
{
    // The access log is emptied and given exactly two rows, so a statement that reached it would
    // change the count of 2 checked after every case.
    Ejecutar(QStringLiteral("DELETE FROM REGACCES"));
    Ejecutar(QStringLiteral("INSERT INTO REGACCES (Fecha, Hora, CodigoUsuario, NombreTabla, ClaveTabla) VALUES "
                            "('2026-01-01', '1899-12-30', 5, 'PROVEEDR', '7'), ('2026-01-02', '1899-12-30', 6, 'PROVEEDR', '3')"));
    const char *const kRegistro = "A|¡No es posible manipular el registro de accesos!";
    // As in the previous table, with proveedores as the number of suppliers left after the
    // statement, which shows a deletion as nombre7 shows a rename.
    struct Caso
    {
        const char *sentencia;
        bool modificacion;
        bool abierta;
        const char *aviso;
        const char *nombre7;
        int proveedores;
    };
    // The effects add up from row to row, so the order is part of the test. The first six are
    // refused and change nothing. Near the end a batch renames supplier 7 to "X", which the last
    // row still expects while it deletes supplier 9 and leaves 2 of 3. Some batches separate their
    // statements with a line break instead of a semicolon, so looking for ";" would not be enough.
    // The last two run, open no result and give no warning.
    const Caso casos[] = {
        {"SELECT 1 AS Uno; UPDATE PROVEEDR SET Nombre = 'X' WHERE Codigo = 7", false, false, kSoloConsultas, "Tornillería Norte", 3},
        {"SELECT 1 AS Uno\nUPDATE PROVEEDR SET Nombre = 'X' WHERE Codigo = 7", false, false, kSoloConsultas, "Tornillería Norte", 3},
        {"SELECT 1 AS Uno; DELETE FROM PROVEEDR WHERE Codigo = 9", false, false, kSoloConsultas, "Tornillería Norte", 3},
        {"WITH P AS (SELECT 1 AS N) DELETE FROM REGACCES", false, false, kSoloConsultas, "Tornillería Norte", 3},
        {"SELECT * INTO COPIA FROM PROVEEDR", false, false, kSoloConsultas, "Tornillería Norte", 3},
        {"SELECT Nombre FROM PROVEEDR -- todos", false, false, kSoloConsultas, "Tornillería Norte", 3},
        {"SELECT COUNT(*) AS Accesos FROM REGACCES", false, true, nullptr, "Tornillería Norte", 3},
        {"WITH P AS (SELECT 1 AS N) DELETE FROM REGACCES", true, false, kRegistro, "Tornillería Norte", 3},
        {"DELETE FROM regacces", true, false, kRegistro, "Tornillería Norte", 3},
        {"SELECT Nombre FROM PROVEEDR -- todos", true, true, nullptr, "Tornillería Norte", 3},
        {"SELECT 1 AS Uno; UPDATE PROVEEDR SET Nombre = 'X' WHERE Codigo = 7", true, false, nullptr, "X", 3},
        {"SELECT 1 AS Uno\nDELETE FROM PROVEEDR WHERE Codigo = 9", true, false, nullptr, "X", 2},
    };
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sentencia);
        c.QryConsultasSQL->Close();
        const QStringList vistos = Correr(QString::fromUtf8(k.sentencia), k.modificacion);
        EXPECT_EQ(vistos, k.aviso ? QStringList{QString::fromUtf8(k.aviso)} : QStringList());
        EXPECT_EQ(c.QryConsultasSQL->Active(), k.abierta);
        EXPECT_EQ(Nombre(7), QString::fromUtf8(k.nombre7));
        // Filas gives each row as one string with its columns joined by "|". Here there is one
        // column, so the count is compared as text, and value(0) gives an empty string, not a
        // crash, if no row came back.
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM PROVEEDR")).value(0), QString::number(k.proveedores));
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM REGACCES")).value(0), QStringLiteral("2"));
    }
}

TEST_F(ConsolaSQL, LaListaDeUsuariosDeLaSentenciaDecideQuienLaCorre)
{
    struct Caso
    {
        const char *usuarios;
        bool corre;
    };
    // User 5 runs the statement when the list is empty or holds the code 5 as a whole. "15," ends
    // in the same characters as "5," and must still be refused, so a plain search for the text
    // would be wrong.
    const Caso casos[] = {{"3,7,", false}, {"3,5,", true}, {"", true}, {"15,", false}};
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.usuarios);
        c.QryConsultasSQL->Close();
        // The list is put straight into the console's current settings, with no saved statement
        // behind it: the check at run time goes by what is on screen, not by a row of FILTRO.
        c.ListaInstrucciones = QStringList{QStringLiteral("UsuariosAutorizados=") + QString::fromLatin1(k.usuarios)};
        const QStringList vistos = Correr(QStringLiteral("SELECT Nombre FROM PROVEEDR"));
        EXPECT_EQ(c.QryConsultasSQL->Active(), k.corre);
        EXPECT_EQ(vistos, k.corre ? QStringList() : QStringList{QStringLiteral("A|¡Vd. no tiene acceso a la consulta!")});
    }
}

TEST_F(ConsolaSQL, UnaVariableRepetidaSePreguntaUnaVez)
{
    TfGENECSQL &c = Abrir();
    // The only answer queued. In ":$Cliente(ACME)" the text in brackets is the default, which is
    // offered as the proposal; the typed answer replaces it in both places.
    textos = QStringList{QStringLiteral("Aceros del Sur")};
    const QStringList vistos = Correr(QStringLiteral("SELECT Codigo FROM PROVEEDR\nWHERE Nombre = :$Cliente(ACME) OR Nombre = :$Cliente(ACME)"));
    EXPECT_EQ(vistos, QStringList{QStringLiteral("P|Introduzca el valor para la variable Cliente")});
    EXPECT_EQ(propuestas, QStringList{QStringLiteral("ACME")});
    const QString enviada = c.QryConsultasSQL->SQLText();
    // Counts the variable in the text sent, where it must stand twice without its default. The
    // first is followed by a space and is found by count; the second may close the text with
    // nothing after it, and endsWith adds it as 1. Here that is 1 + 1 = 2.
    EXPECT_EQ(enviada.count(QLatin1String(":$Cliente ")) + enviada.endsWith(QLatin1String(":$Cliente")), 2) << enviada.toStdString();
    EXPECT_FALSE(enviada.contains(QLatin1String("ACME")));
    // Each appearance of the variable is a parameter of its own although it was asked for once, so
    // the single answer has to be copied into both. The count is asserted because the loop below
    // indexes them.
    ASSERT_EQ(c.QryConsultasSQL->Parameters().Count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(c.QryConsultasSQL->Parameters()[i].Value.toString(), QStringLiteral("Aceros del Sur"));
    ASSERT_TRUE(c.QryConsultasSQL->Active());
    EXPECT_EQ(c.QryConsultasSQL->RecordCount(), 1);
    EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 3);
    // The statement box keeps the defaults as written.
    EXPECT_TRUE(c.SentenciaSQL->toPlainText().contains(QLatin1String(":$Cliente(ACME)")));
}

TEST_F(ConsolaSQL, UnNumeroEsEnteroOReal)
{
    struct Caso
    {
        const char *respuesta;
        TFieldType tipo;
        double valor;
    };
    // The answer decides the parameter's type. "12" and "-3" are whole and go as integers; "2,5"
    // has a decimal comma and goes as the real 2.5; "abc" is not refused but goes as the real 0,
    // so the query then asks for codes above 0.
    const Caso casos[] = {{"12", TFieldType::ftInteger, 12}, {"2,5", TFieldType::ftFloat, 2.5},
                          {"abc", TFieldType::ftFloat, 0}, {"-3", TFieldType::ftInteger, -3}};
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.respuesta);
        textos = QStringList{QString::fromLatin1(k.respuesta)};
        const QStringList vistos = Correr(QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo > :#N"));
        EXPECT_EQ(vistos, QStringList{QStringLiteral("P|Introduzca el valor para la variable N")});
        // Asserted, not just expected, because the next lines read the first parameter.
        ASSERT_EQ(c.QryConsultasSQL->Parameters().Count(), 1);
        EXPECT_EQ(c.QryConsultasSQL->Parameters()[0].DataType, k.tipo);
        EXPECT_DOUBLE_EQ(c.QryConsultasSQL->Parameters()[0].Value.toDouble(), k.valor);
        EXPECT_TRUE(c.QryConsultasSQL->Active());
    }
}

TEST_F(ConsolaSQL, UnaFechaQueNoLoEsDetieneLaEjecucion)
{
    TfGENECSQL &c = Abrir();
    textos = QStringList{QStringLiteral("ayer")};
    // ":&" marks a variable that takes a date or a time. "ayer" is neither, so the run ends with
    // that warning: exactly two dialogs, without the general one about a statement that could not
    // be executed, and no result is opened.
    const QStringList vistos = Correr(QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo > 0 OR :&Desde IS NULL"));
    ASSERT_EQ(vistos.size(), 2) << vistos.join(u'\n').toStdString();
    EXPECT_EQ(vistos[0], QStringLiteral("P|Introduzca el valor para la variable Desde"));
    EXPECT_EQ(vistos[1], QStringLiteral("A|¡La fecha (u hora) introducida no es válida! Repita por favor."));
    EXPECT_FALSE(vistos[1].contains(QLatin1String("No se ha podido ejecutar")));
    EXPECT_FALSE(c.QryConsultasSQL->Active());
}

TEST_F(ConsolaSQL, OrdenarDosVecesDejaUnaLineaOrderBy)
{
    TfGENECSQL &c = Abrir();
    Correr(QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR"));
    ASSERT_TRUE(c.QryConsultasSQL->Active());
    ASSERT_GE(c.DBGrid1->Columns().Count(), 2);
    // Clicking a title orders by that column. Column 1 is Nombre and column 0 is Codigo; the
    // second click replaces the ORDER BY line left by the first instead of adding another. The
    // columns are fetched anew for each click because the first one runs the query again.
    c.DBGrid1TitleClick(c.DBGrid1->Columns()[1]);
    c.DBGrid1TitleClick(c.DBGrid1->Columns()[0]);
    EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR\nORDER BY Codigo"));
    EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 3);
    // Cancelling the order takes away the whole line together with the line break before it, so
    // the text is again exactly the one typed.
    c.CancelarOrdenadoPor1Click(nullptr);
    EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConsolaSQL, GuardarSinDescripcionPreguntaComoGuardarComo)
{
    TfGENECSQL &c = Abrir();
    // The text holds quotes already doubled for SQL, and the description queued below has single
    // ones. Both must come back from the table just as they were written, so whoever stores them
    // has to quote them once and only once.
    c.SentenciaSQL->setPlainText(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Nombre <> 'O''Brien'"));
    c.ListaInstrucciones = QStringList{QStringLiteral("Font=Arial,fsBold,Rojo,9")};
    textos = QStringList{QStringLiteral("Proveedores de 'Juan'")};
    // The console has no saved statement behind it, so saving has no description to use and asks
    // for one. That answer becomes the key of the row and the description shown.
    c.pbGuardar_Filtro->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("P|Introduzca la Descripción de la Sentencia SQL: ")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Descripcion, Filtro, Instrucciones FROM FILTRO WHERE NombreTabla = 'SQL'")),
              QStringList{QStringLiteral("Proveedores de 'Juan'|SELECT Nombre FROM PROVEEDR WHERE Nombre <> 'O''Brien'|"
                                         "Font=Arial,fsBold,Rojo,9")});
    EXPECT_EQ(c.EditDescripcionFiltro->Text(), QStringLiteral("Proveedores de 'Juan'"));

    // Saved again, the same row takes the new text; nothing is asked.
    dialogos.clear();
    // Now the console stands on the saved row, so the same button updates it in place: the query
    // below must find one row with the new text.
    c.SentenciaSQL->setPlainText(QStringLiteral("SELECT Codigo FROM PROVEEDR"));
    c.pbGuardar_Filtro->Click();
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Filtro FROM FILTRO WHERE NombreTabla = 'SQL'")),
              QStringList{QStringLiteral("SELECT Codigo FROM PROVEEDR")});

    // Saved as an existing name: refused, nothing added; an empty name saves nothing.
    for (const QString &nombre : {QStringLiteral("Proveedores de 'Juan'"), QString()}) {
        dialogos.clear();
        textos = QStringList{nombre};
        // Save-as with the description that already exists, then with an empty answer. In both
        // turns FILTRO keeps its single row.
        c.pbGuardar2_FiltroComo->Click();
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM FILTRO")).value(0), QStringLiteral("1"));
    }
    // dialogos was emptied at the start of each turn, so this looks at the second one only: an
    // empty name ends quietly after the question.
    EXPECT_EQ(dialogos.size(), 1);

    // Deleting asks; "NO" keeps it.
    for (const char *respuesta : {"NO", "SI"}) {
        // The same button is pressed in both turns and must ask both times; only the answer
        // differs. The row count is taken after "SI".
        dialogos.clear();
        respuestas = QStringList{QString::fromLatin1(respuesta)};
        c.pbEliminar_Filtro->Click();
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer eliminar la sentencia SQL?")});
    }
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM FILTRO")).value(0), QStringLiteral("0"));
}

TEST_F(ConsolaSQL, ElPanelDeInsercionesEscribeEnLaUltimaLinea)
{
    TfGENECSQL &c = Abrir();
    QStringList tablas;
    // Twelve filler names, A00 to A11, take positions 0 to 11 and push PROVEEDR to position 12.
    // The panel builds a table's alias from its position in the list, so the texts below use T12,
    // an alias with two digits.
    for (int i = 0; i < 12; ++i) tablas << QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
    tablas << QStringLiteral("PROVEEDR") << QStringLiteral("ZONA");
    c.LBTablas->SetItems(tablas);
    c.LBTablas->SetItemIndex(12);
    // SetItemIndex only selects; it is the click handler that fills LBCampos with the fields of
    // the selected table, which the next lines need.
    c.LBTablasClick(c.LBTablas);
    // The position of the field is looked up by name, so the test does not depend on the order of
    // the columns. It is asserted because -1 would leave no field selected and every expected text
    // below would fail for that reason.
    const int nombre = int(c.LBCampos->Items().indexOf(QStringLiteral("Nombre")));
    ASSERT_GE(nombre, 0) << c.LBCampos->Items().join(u',').toStdString();
    c.LBCampos->SetItemIndex(nombre);
    c.SentenciaSQL->setPlainText(QStringLiteral("SELECT "));

    // Selects a command by its visible text and calls the double-click handler directly, as a
    // user's double click would do.
    const auto comando = [&](const char *texto) {
        c.LBComandosSQL->SetItemIndex(int(c.LBComandosSQL->Items().indexOf(QString::fromLatin1(texto))));
        c.LBComandosSQLDblClick(nullptr);
    };
    // One action on the panel and the whole text the statement box must hold after it.
    struct Paso
    {
        std::function<void()> accion;
        const char *texto;
    };
    // Every step works on the text left by the one before. A field goes in as "T12.Nombre, " with
    // a comma ready for the next one, and "SUM( )" wraps the selected field in the same way. A
    // clause such as FROM or WHERE, or an operator, first takes away that last comma but keeps the
    // space: "SUM(T12.Nombre), " turns into "SUM(T12.Nombre) " and then a new line indented by
    // four spaces. "IS NULL" is simply added to the last line.
    const Paso pasos[] = {
        {[&] { c.LBCamposDblClick(nullptr); }, "SELECT T12.Nombre, "},
        {[&] { comando("SUM( )"); }, "SELECT T12.Nombre, SUM(T12.Nombre), "},
        {[&] { comando("FROM"); }, "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM "},
        {[&] { c.LBTablasDblClick(nullptr); }, "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 "},
        {[&] { c.LBCamposDblClick(nullptr); }, "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre, "},
        {[&] { comando("WHERE"); }, "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre \n    WHERE "},
        {[&] { c.LBCamposDblClick(nullptr); },
         "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre \n    WHERE T12.Nombre, "},
        {[&] {
             // Position 5 of the operators is "<>", as the expected text shows. The comma after
             // the field has to go before it is written.
             c.LBOperacion->SetItemIndex(5);
             c.LBOperacionDblClick(nullptr);
         },
         "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre \n    WHERE T12.Nombre <> "},
        {[&] { comando("IS NULL"); },
         "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre \n    WHERE T12.Nombre <> IS NULL "},
    };
    for (const Paso &p : pasos) {
        p.accion();
        EXPECT_EQ(c.SentenciaSQL->toPlainText(), QString::fromLatin1(p.texto));
    }
    c.InsertarTabla1Click(nullptr);
    // The console is never shown, so isVisible would be false whatever the panel does. isVisibleTo
    // asks whether it would be visible if the window were.
    EXPECT_TRUE(c.PanelInserciones->isVisibleTo(&c));
}

TEST_F(ConsolaSQL, LaComaFinalDelPanelSeQuitaAlEjecutar)
{
    TfGENECSQL &c = Abrir();
    Correr(QStringLiteral("SELECT Codigo FROM PROVEEDR\nORDER BY Codigo, "), true);
    // Only the comma is taken from the box; the space after it stays, so the text ends in "Codigo
    // ".
    EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Codigo FROM PROVEEDR\nORDER BY Codigo "));
    // The statement sent keeps it: the server refuses it and says so. (Without data
    // modification it is refused before it runs, as no plain query.)
    EXPECT_FALSE(c.QryConsultasSQL->Active());
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡No se ha podido ejecutar la sentencia SQL!"));
}

TEST_F(ConsolaSQL, ElCambioDeBaseDeDatosSoloAceptaUnaExistente)
{
    // Company 2 gets its own tables and one supplier that company 1 does not have, so the name
    // read later tells which database answered. Company 1 is made active again before the console
    // opens, and that makes it the starting database.
    ActivarEmpresa(2);
    CrearTablas();
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (1, 'Solo en la segunda')"));
    ActivarEmpresa(1);
    dialogos.clear();
    TfGENECSQL &c = Abrir();
    const QString inicial = c.NombreBaseDatos;
    // A picture of the data directory before the wrong names are tried. It must be the same
    // afterwards: a name that is refused may not create a file or a folder on the way.
    const QStringList archivos = QDir(datos).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    // A relative path, a well-formed name that does not exist, one with a space, one with a second
    // statement after a semicolon, and an existing name inside quotes. Each gives the question and
    // one warning, and the console stays on its database.
    for (const char *nombre : {"../x", "NOEXISTE", "EMP 2", "EMP2;DROP", "'EMP2'"}) {
        SCOPED_TRACE(nombre);
        dialogos.clear();
        textos = QStringList{QString::fromLatin1(nombre)};
        c.pbDatabase_Cambiar->Click();
        ASSERT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(dialogos[0], QStringLiteral("P|Introduzca el nombre de la nueva Base de Datos: "));
        EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("A|¡No existe la Base de Datos "))) << dialogos[1].toStdString();
        EXPECT_EQ(c.NombreBaseDatos, inicial);
    }
    EXPECT_EQ(QDir(datos).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), archivos);
    // The first question of the loop offers the current database as its proposal. value(0) picks
    // that one out of the proposals gathered over the five turns.
    EXPECT_EQ(propuestas.value(0), inicial);

    dialogos.clear();
    textos = QStringList{QStringLiteral("EMP2")};
    c.pbDatabase_Cambiar->Click();
    EXPECT_EQ(c.NombreBaseDatos, QStringLiteral("EMP2"));
    // The list of tables is loaded again for the new database. USUARIO belongs to the general
    // database and must not appear among a company's tables.
    EXPECT_TRUE(c.LBTablas->Items().contains(QStringLiteral("PROVEEDR")));
    EXPECT_FALSE(c.LBTablas->Items().contains(QStringLiteral("USUARIO")));
    // Company 2 has a single supplier, so one row with that name shows that the query itself moved
    // to the new database, and not only the name and the list of tables.
    Correr(QStringLiteral("SELECT Nombre FROM PROVEEDR"));
    ASSERT_TRUE(c.QryConsultasSQL->Active());
    EXPECT_EQ(c.QryConsultasSQL->RecordCount(), 1);
    EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Solo en la segunda"));

    // The general database lists only its own tables.
    textos = QStringList{AliasBaseDatosGeneral};
    c.pbDatabase_Cambiar->Click();
    EXPECT_TRUE(c.LBTablas->Items().contains(QStringLiteral("USUARIO")));
    EXPECT_FALSE(c.LBTablas->Items().contains(QStringLiteral("PROVEEDR")));
}

TEST_F(ConsolaSQL, LoQueElServidorNoEjecutaSeAvisaSinMas)
{
    struct Caso
    {
        const char *sentencia;
        bool modificacion;
    };
    // The query on a missing table needs no modification mode: it is a plain SELECT, passes the
    // check and fails at the server. The others turn the mode on so that they get there too.
    // "'abc' + 1" is well-formed and fails only when the server converts the text to a number.
    const Caso casos[] = {{"SELECT FROM WHERE", true}, {"SELECT * FROM NOEXISTE", false},
                          {"UPDATE PROVEEDR SET Codigo = 'abc' + 1", true}, {"DELETE FROM", true}};
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sentencia);
        const QStringList vistos = Correr(QString::fromLatin1(k.sentencia), k.modificacion);
        ASSERT_FALSE(vistos.isEmpty());
        // The general warning closes the list, after at least one entry with the server's own
        // reason, so the texts before it are not fixed here.
        EXPECT_EQ(vistos.last(), QStringLiteral("A|¡No se ha podido ejecutar la sentencia SQL!"));
        EXPECT_GE(vistos.size(), 2) << "the server's reason comes first";
        EXPECT_FALSE(c.pbExportar->isEnabled());
        EXPECT_FALSE(c.pbGrafico->isEnabled());
    }
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM PROVEEDR")).value(0), QStringLiteral("3"));
}

TEST_F(ConsolaSQL, BuscarUnValorEnLaColumna)
{
    struct Caso
    {
        const char *valor;
        int codigo;
        const char *aviso;
    };
    // The whole value must match, capitals included: neither "baterías este" nor the beginning
    // "Aceros" finds anything. The first case moves the cursor to supplier 9, and the other two
    // expect 9 again because a failed search leaves the cursor where it was.
    const Caso casos[] = {{"Baterías Este", 9, nullptr},
                          {"baterías este", 9, "I|No se ha encontrado ninguna coincidencia"},
                          {"Aceros", 9, "I|No se ha encontrado ninguna coincidencia"}};
    TfGENECSQL &c = Abrir();
    Correr(QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo"));
    // Column 1 is Nombre. The search goes by the selected column, and the question names that
    // field.
    c.DBGrid1->SetSelectedIndex(1);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.valor);
        dialogos.clear();
        textos = QStringList{QString::fromUtf8(k.valor)};
        c.BuscarRegistroconValorIguala1Click(nullptr);
        EXPECT_EQ(dialogos.value(0), QStringLiteral("P|Introduzca el valor a buscar en el campo Nombre"));
        EXPECT_EQ(dialogos.value(1), k.aviso ? QString::fromUtf8(k.aviso) : QString());
        EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Codigo"))->AsInteger(), k.codigo);
    }
}

TEST_F(ConsolaSQL, F9EjecutaYLaModificacionEscribeLaRejilla)
{
    TfGENECSQL &c = Abrir();
    c.SentenciaSQL->setPlainText(QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo"));
    c.pbEditar->setChecked(true);
    // A variable and not a constant, because the handler takes the key by reference and may change
    // it.
    int tecla = Qt::Key_F9;
    c.FormKeyDown(&c, tecla, Qt::NoModifier);
    ASSERT_TRUE(c.QryConsultasSQL->Active());
    EXPECT_FALSE(c.DBGrid1->ReadOnly());
    EXPECT_TRUE(c.pbImportar->isEnabled());
    // With modification on, an edit of the result is written through to PROVEEDR when it is
    // posted. The quotes in the new name must arrive as they are; Nombre(3) reads the table and
    // not the grid.
    c.QryConsultasSQL->Edit();
    c.QryConsultasSQL->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Aceros 'del' Norte"));
    c.QryConsultasSQL->Post();
    EXPECT_EQ(Nombre(3), QStringLiteral("Aceros 'del' Norte"));
    c.resize(1000, 600);
    CapturarWidget(c, QStringLiteral("consola-sql-resultado"));
}

// The users' and programs' choices start from the statement's settings and write them back;
// nothing chosen leaves the setting empty.
TEST_F(ConsolaSQL, UsuariosYProgramasDeLaSentencia)
{
    // A third user beside 1 and 5, so that the lists below can show starred and unstarred names
    // together.
    nucleo->DatabaseGeneral->Execute(QStringLiteral(
        "INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso) VALUES (7, 'Almacén', 'Usuario', 'x')"));
    // Three programs in the map, of which the chooser is expected to offer COMPRAS and VENTAS and
    // leave out AUXILIAR.
    MapaProgramas = QStringList{QStringLiteral("COMPRAS=100"), QStringLiteral("VENTAS=300"), QStringLiteral("AUXILIAR=150")};
    CodigoUsuarioActual = 1;
    TfGENECSQL &c = Abrir();
    ASSERT_TRUE(c.pbUsuarios_RestringirAcceso->isEnabled());
    c.ListaInstrucciones = QStringList{QStringLiteral("Font=Arial,fsBold,Rojo,9"), QStringLiteral("UsuariosAutorizados=5,7,"),
                                       QStringLiteral("AplicacionesContenedoras=VENTAS,")};
    // One use of a chooser: the button, the parameters it is opened with (null when they are not
    // checked), the options offered with "*" after those already in force, the options the user
    // picks, and the setting that must result.
    struct Caso
    {
        TSpeedButton *boton;
        const char *parametros, *ofrecidas, *elegidas, *linea;
    };
    // Each row starts from what the last one wrote. The settings begin with "5,7,", so 5 and 7 are
    // starred; choosing 1 and 7 writes "1,7,", and the second row is offered 1 and 7 starred.
    // Choosing nothing there keeps the line with an empty value. The stars are not part of the
    // answer.
    const Caso casos[] = {
        {c.pbUsuarios_RestringirAcceso, "Titulo=Seleccion de Usuarios\r\nFormato=0,0,300,0\r\nModo=Multiple",
         "1 - Jefe\r\n5 - Compras*\r\n7 - Almacén*", "1 - Jefe\r\n7 - Almacén", "UsuariosAutorizados=1,7,"},
        {c.pbUsuarios_RestringirAcceso, nullptr, "1 - Jefe*\r\n5 - Compras\r\n7 - Almacén*", "", "UsuariosAutorizados="},
        {c.pbConfigurar_PersonalizarMenu,
         "Titulo=Seleccion de Aplicaciones Contenedoras\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=Ordenada",
         "COMPRAS\r\nVENTAS*", "COMPRAS\r\nVENTAS", "AplicacionesContenedoras=COMPRAS,VENTAS,"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.linea);
        QString parametros, ofrecidas;
        // Stands in for the chooser and keeps what it was given. It holds references to variables
        // of this turn, so it is set again in each turn and replaced before the last click after
        // the loop.
        DialogosNucleo().seleccionOpciones = [&](TfGENEINIC &, const QString &p, const QString &d) {
            parametros = p;
            ofrecidas = d;
            return QString::fromUtf8(k.elegidas);
        };
        dialogos.clear();
        // "NO" to the offer to save, so the change stays in the console's settings and is not
        // written to FILTRO.
        respuestas = QStringList{QStringLiteral("NO")};
        k.boton->Click();
        if (k.parametros) EXPECT_EQ(parametros, QString::fromUtf8(k.parametros));
        EXPECT_EQ(ofrecidas, QString::fromUtf8(k.ofrecidas));
        EXPECT_TRUE(c.ListaInstrucciones.contains(QString::fromUtf8(k.linea))) << c.ListaInstrucciones.join(u'|').toStdString();
        // Still three lines: the chosen setting replaces its old line, even with an empty value,
        // and the other two stay.
        EXPECT_EQ(c.ListaInstrucciones.size(), 3);
        ASSERT_EQ(dialogos.size(), 2);
        EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("C|Para que los cambios realizados queden registrados")));
    }
    EXPECT_TRUE(c.ListaInstrucciones.contains(QStringLiteral("Font=Arial,fsBold,Rojo,9")));

    // Accepting the offer to save saves the statement with its settings.
    textos = QStringList{QStringLiteral("Con ajustes")};
    respuestas = QStringList{QStringLiteral("SI")};
    DialogosNucleo().seleccionOpciones = [](TfGENEINIC &, const QString &, const QString &) { return QStringLiteral("5 - Compras"); };
    c.pbUsuarios_RestringirAcceso->Click();
    // Settings are stored one a line with CR LF between them and none at the end, in the order
    // they had on screen: the changed line keeps its place.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM FILTRO WHERE Descripcion = 'Con ajustes'")),
              QStringList{QStringLiteral("Font=Arial,fsBold,Rojo,9\r\nUsuariosAutorizados=5,\r\nAplicacionesContenedoras=COMPRAS,VENTAS,")});
}

TEST_F(ConsolaSQL, ElGraficoDelResultado)
{
    // A query, the number of values to draw, whether to draw a pie, and the exact series text
    // expected.
    struct Caso
    {
        const char *sentencia;
        int valores;
        bool tarta;
        const char *series;
    };
    // Rows beyond the limit are added up in one entry called "Otros". With limit 2, the values 10,
    // 20 and 5 give A, B and Otros 5; with limit 3 all have their own name. With limit 1, the
    // values 10, 5 and -5 leave 5 - 5 = 0, and an Otros of zero is not written. Each numeric
    // column is a series and a column of text gives none. Five colours are handed out in turn and
    // the sixth series keeps the last one, Magenta. A pie has no colour but has marks.
    const Caso casos[] = {
        {"SELECT 'A' AS Nombre, 10 AS Importe UNION ALL SELECT 'B', 20 UNION ALL SELECT 'C', 5", 2, false,
         "Titulo=Importe;Tipo=Barras;Color=Rojo;IncluirEnLeyenda=SI;Valores=1:10:A:/2:20:B:/3:5:Otros:/\r\n"},
        {"SELECT 'A' AS Nombre, 10 AS Importe UNION ALL SELECT 'B', 20 UNION ALL SELECT 'C', 5", 3, false,
         "Titulo=Importe;Tipo=Barras;Color=Rojo;IncluirEnLeyenda=SI;Valores=1:10:A:/2:20:B:/3:5:C:/\r\n"},
        {"SELECT 'A' AS Nombre, 10 AS Importe UNION ALL SELECT 'B', 5 UNION ALL SELECT 'C', -5", 1, false,
         "Titulo=Importe;Tipo=Barras;Color=Rojo;IncluirEnLeyenda=SI;Valores=1:10:A:/\r\n"},
        {"SELECT 'A' AS Nombre, 'x' AS Texto", 10, false, ""},
        {"SELECT 'A' AS Nombre, 1 AS U, 2 AS D, 3 AS T, 4 AS C, 5 AS Q, 6 AS S", 10, false,
         "Titulo=U;Tipo=Barras;Color=Rojo;IncluirEnLeyenda=SI;Valores=1:1:A:/\r\n"
         "Titulo=D;Tipo=Barras;Color=Verde;IncluirEnLeyenda=SI;Valores=1:2:A:/\r\n"
         "Titulo=T;Tipo=Barras;Color=Azul;IncluirEnLeyenda=SI;Valores=1:3:A:/\r\n"
         "Titulo=C;Tipo=Barras;Color=Amarillo;IncluirEnLeyenda=SI;Valores=1:4:A:/\r\n"
         "Titulo=Q;Tipo=Barras;Color=Magenta;IncluirEnLeyenda=SI;Valores=1:5:A:/\r\n"
         "Titulo=S;Tipo=Barras;Color=Magenta;IncluirEnLeyenda=SI;Valores=1:6:A:/\r\n"},
        {"SELECT 'A' AS Nombre, 10 AS Importe UNION ALL SELECT 'B', 20", 1, true,
         "Titulo=Importe;Tipo=Tarta;Color=;Marcas=SI;IncluirEnLeyenda=SI;Valores=1:10:A:/2:20:Otros:/\r\n"},
    };
    TfGENECSQL &c = Abrir();
    c.SentenciaSQL->setPlainText(QString());
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sentencia);
        Correr(QString::fromLatin1(k.sentencia));
        ASSERT_TRUE(c.QryConsultasSQL->Active());
        QString parametros, series;
        // Takes the place of the chart window and keeps its two texts. It refers to variables of
        // this turn, so each turn sets it anew before clicking.
        DialogosModulo().visualizarGrafico = [&](const QString &p, const QString &d) {
            parametros = p;
            series = d;
        };
        dialogos.clear();
        textos = QStringList{QString::number(k.valores)};
        respuestas = QStringList{k.tarta ? QStringLiteral("SI") : QStringLiteral("NO")};
        c.pbGrafico->Click();
        EXPECT_EQ(dialogos, (QStringList{QStringLiteral("P|Introduzca el número de Valores a Representar"),
                                         QStringLiteral("C|¿Desea que la representación sea en forma de tarta?")}));
        EXPECT_EQ(propuestas.last(), QStringLiteral("10"));
        // The title is empty because no saved statement gives a description. A pie is 450 wide
        // instead of 400.
        EXPECT_EQ(parametros, k.tarta ? QStringLiteral("Titulo=;Medidas=450x300;PanelControl=SI;StatusBar=SI;Leyenda=SI;")
                                      : QStringLiteral("Titulo=;Medidas=400x300;PanelControl=SI;StatusBar=SI;Leyenda=SI;"));
        EXPECT_EQ(series, QString::fromLatin1(k.series));
    }
    QString parametros, series;
    Correr(QStringLiteral("SELECT 'A' AS Nombre, 10 AS Importe UNION ALL SELECT 'B', 20 UNION ALL SELECT 'C', 5"));
    // Called without the console to check the title, which the button could not supply here; the
    // sizes and switches are the same as for bars.
    TfGENECSQL::TextoGrafico(c.QryConsultasSQL, QStringLiteral("Ventas"), 2, false, parametros, series);
    EXPECT_EQ(parametros, QStringLiteral("Titulo=Ventas;Medidas=400x300;PanelControl=SI;StatusBar=SI;Leyenda=SI;"));

    // A number that is not one ends the chart with its warning; an empty result has no chart.
    DialogosModulo().visualizarGrafico = [](const QString &, const QString &) { ADD_FAILURE() << "no chart expected"; };
    dialogos.clear();
    // The check on the number comes before the question about the pie, so "diez" leaves only the
    // question and the warning, and the chart is never drawn.
    textos = QStringList{QStringLiteral("diez")};
    c.pbGrafico->Click();
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("A|¡El valor de Valores a Representar")));
    Correr(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo < 0"));
    dialogos.clear();
    c.pbGrafico->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No es posible realizar una representación gráfica de los datos")});
}

TEST_F(ConsolaSQL, LaIAConservaLaSentenciaSiNoDevuelveNada)
{
    struct Caso
    {
        const char *nivel, *aviso;
    };
    const Caso casos[] = {
        {"Ninguno", "I|Su nivel de acceso a la IA es insuficiente. Póngase en contacto con su Administrador."},
        {"Total", nullptr},
    };
    // An assistant that is left without an answer.
    CreacionConsultaIA() = [](QObject *Owner, bool) -> TForm * { return new TForm(Owner); };
    // Both hooks are global. This one ends every modal form at once as cancelled, so the plain
    // form standing in for the assistant closes without a user.
    TForm::AlMostrarModal() = [](TForm &f) { f.SetModalResult(TModalResult::mrCancel); };
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nivel);
        NivelAccesoIA = QString::fromLatin1(k.nivel);
        // Two lines and modification on, both easy to lose if the console rewrote the text or
        // reset the mode when no answer comes back.
        c.SentenciaSQL->setPlainText(QStringLiteral("SELECT Nombre\nFROM PROVEEDR"));
        c.pbEditar->setChecked(true);
        dialogos.clear();
        c.pbIAG->Click();
        ASSERT_EQ(dialogos.size(), k.aviso ? 1 : 0);
        if (k.aviso) EXPECT_TRUE(dialogos[0].endsWith(QString::fromUtf8(k.aviso))) << dialogos[0].toStdString();
        EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Nombre\nFROM PROVEEDR"));
        EXPECT_TRUE(c.pbEditar->isChecked());
    }
    // The hooks would outlive the test, and modal forms of later tests would go on being
    // cancelled.
    CreacionConsultaIA() = nullptr;
    TForm::AlMostrarModal() = nullptr;
}

TEST_F(ConsolaSQL, ElLibroEsperaALaFilaEnEdicion)
{
    TfGENECSQL &c = Abrir();
    Correr(QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR"), true);
    // Puts the current row in edit. The export must stop at that point with its notice, and the
    // edit is cancelled at the end so that no half-edited row is left when the console is deleted.
    c.QryConsultasSQL->Edit();
    dialogos.clear();
    c.pbExcel->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Debe finalizar la edición o grabación del registro antes de exportar")});
    c.QryConsultasSQL->Cancel();
}

// With the grid's zoom the statement panel hides and choosing a statement runs it; without,
// choosing one only loads its text.
TEST_F(ConsolaSQL, ConZoomElegirUnaSentenciaLaEjecuta)
{
    Guardada(QStringLiteral("A primera"), QStringLiteral("SELECT Codigo FROM PROVEEDR"), QString());
    Guardada(QStringLiteral("B segunda"), QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = 9"), QString());
    TfGENECSQL &c = Abrir();
    for (const bool zoom : {false, true}) {
        SCOPED_TRACE(zoom);
        c.QryConsultasSQL->Close();
        // Sets the state of the button and then calls its handler directly; the handler is what
        // shows or hides the panel.
        c.pbGrid->setChecked(zoom);
        c.pbGridClick(c.pbGrid);
        EXPECT_EQ(c.PanelSentencia->isVisibleTo(&c), !zoom);
        // Only selects the statement. Loading its text, and running it when the zoom is on, is the
        // work of the click handler called next.
        c.EditDescripcionFiltro->SetKeyValue(QStringLiteral("B segunda"));
        c.EditDescripcionFiltroClick(c.EditDescripcionFiltro);
        EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = 9"));
        EXPECT_EQ(c.QryConsultasSQL->Active(), zoom);
    }
    // The query was closed at the start of each turn, so the row read here comes from the run that
    // the choice itself started with the zoom on.
    EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Baterías Este"));
}

// The settings of the statement on screen go to the statements chosen, after the question.
TEST_F(ConsolaSQL, LaConfiguracionSeCopiaALasSentenciasElegidas)
{
    Guardada(QStringLiteral("A origen"), QStringLiteral("SELECT 1 AS Uno"), QStringLiteral("Font=Arial,fsBold,Rojo,9"));
    Guardada(QStringLiteral("B destino"), QStringLiteral("SELECT 2 AS Dos"), QStringLiteral("UsuariosAutorizados=5,"));
    Guardada(QStringLiteral("C destino"), QStringLiteral("SELECT 3 AS Tres"), QString());
    CodigoUsuarioActual = 1;
    TfGENECSQL &c = Abrir();
    // The console opens on the first statement by description, so the settings to be copied are
    // those of "A origen". Without this the rest of the test would copy something else.
    ASSERT_EQ(c.ListaInstrucciones, QStringList{QStringLiteral("Font=Arial,fsBold,Rojo,9")});
    QString ofrecidas;
    // Picks the two targets. The list offered holds every statement, the source included, each
    // line ended by CR LF.
    DialogosNucleo().seleccionOpciones = [&](TfGENEINIC &, const QString &, const QString &d) {
        ofrecidas = d;
        return QStringLiteral("B destino\r\nC destino");
    };
    const auto instrucciones = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT Descripcion, Instrucciones FROM FILTRO ORDER BY Descripcion"));
    };
    const QStringList antes = instrucciones();
    for (const char *respuesta : {"NO", "SI"}) {
        SCOPED_TRACE(respuesta);
        dialogos.clear();
        respuestas = QStringList{QString::fromLatin1(respuesta)};
        c.pbCopiar_Configuracion->Click();
        EXPECT_EQ(dialogos.value(0), QStringLiteral("C|¿Está seguro de querer copiar la configuración a las consultas SQL indicadas?"));
        // "NO" ends after the question; "SI" goes on and shows one more dialog. The first letter
        // is enough to tell the answers apart.
        EXPECT_EQ(dialogos.size(), *respuesta == 'S' ? 2 : 1);
    }
    EXPECT_EQ(ofrecidas, QStringLiteral("A origen\r\nB destino\r\nC destino\r\n"));
    EXPECT_NE(instrucciones(), antes);
    // The settings are replaced as a whole and not merged: "B destino" loses its list of users and
    // keeps only the font of the source.
    EXPECT_EQ(instrucciones(), (QStringList{QStringLiteral("A origen|Font=Arial,fsBold,Rojo,9"),
                                            QStringLiteral("B destino|Font=Arial,fsBold,Rojo,9"),
                                            QStringLiteral("C destino|Font=Arial,fsBold,Rojo,9")}));
    EXPECT_EQ(c.EditDescripcionFiltro->Text(), QStringLiteral("A origen"));
}

// Ctrl+Shift+C copies the current result row, Ctrl+Shift+V writes it into the row the
// cursor is on; neither key goes further.
TEST_F(ConsolaSQL, CtrlMayusculasCopiaYPegaLaFilaDelResultado)
{
    TfGENECSQL &c = Abrir();
    ASSERT_TRUE(Correr(QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo"), true).isEmpty());
    ASSERT_TRUE(c.QryConsultasSQL->Active());
    // The buffer is global and may still hold a row copied earlier.
    BufferRegistro.clear();
    int tecla = Qt::Key_C;
    c.FormKeyDown(&c, tecla, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tecla, 0);
    // The values follow the order of the columns and each has a "|" after it, the last one too.
    EXPECT_EQ(BufferRegistro, QStringLiteral("3|Aceros del Sur|"));

    c.QryConsultasSQL->Next();
    // The handler set the key to 0 to stop it going further, so the variable is given a key again
    // for the second call.
    tecla = Qt::Key_V;
    c.FormKeyDown(&c, tecla, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tecla, 0);
    // Pasting fills the row of supplier 7, code included, but does not post it: the row stays in
    // edit for the user to accept. Cancelling then leaves the table untouched, as the last check
    // shows.
    EXPECT_EQ(c.QryConsultasSQL->State(), TDataSetState::dsEdit);
    EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("3"));
    EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Aceros del Sur"));
    c.QryConsultasSQL->Cancel();
    EXPECT_EQ(Nombre(7), QStringLiteral("Tornillería Norte"));
}

// The font chosen for the grid becomes the statement's "Font" setting; saved with the
// statement, it is the grid's font again the next time the statement runs. A dialog
// that is cancelled changes neither.
TEST_F(ConsolaSQL, LaFuenteDeLaRejillaSeGuardaConLaSentencia)
{
    Guardada(QStringLiteral("Fuentes"), QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR"), QString());
    CodigoUsuarioActual = 1;
    QFont elegida(QStringLiteral("DejaVu Serif"), 14);
    elegida.setItalic(true);
    QString vista;
    bool acepta = false;
    // Stands in for the font dialog. It notes the font it is opened with, which must be the grid's
    // current one, and its result says whether the user accepted. acepta is held by reference, so
    // changing it below changes what the next click gets.
    TFontDialog::AlEjecutar() = [&](TFontDialog &d) {
        vista = d.Font().family();
        if (acepta) d.SetFont(elegida);
        return acepta;
    };
    {
        TfGENECSQL &c = Abrir();
        ASSERT_EQ(c.EditDescripcionFiltro->Text(), QStringLiteral("Fuentes"));
        const QString inicial = c.DBGrid1->font().family();
        c.pbFont->Click();
        EXPECT_EQ(vista, inicial);
        EXPECT_TRUE(c.ListaInstrucciones.isEmpty());
        EXPECT_EQ(c.DBGrid1->font().family(), inicial);

        acepta = true;
        c.pbFont->Click();
        EXPECT_EQ(c.DBGrid1->font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_TRUE(c.DBGrid1->font().italic());
        ASSERT_EQ(c.ListaInstrucciones.size(), 1);
        const QString linea = c.ListaInstrucciones.first();
        EXPECT_TRUE(linea.startsWith(QStringLiteral("Font=DejaVu Serif,fsItalic,"))) << linea.toStdString();
        EXPECT_TRUE(linea.endsWith(QStringLiteral(",14"))) << linea.toStdString();
        // Three commas make four parts: family, styles, colour and size. The colour is left open,
        // and only the other three are compared.
        EXPECT_EQ(linea.count(u','), 3) << linea.toStdString();
        // The console stands on the saved statement "Fuentes", so its row is updated and takes the
        // new setting without a question.
        c.pbGuardar_Filtro->Click();
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM FILTRO WHERE Descripcion = 'Fuentes'")),
                  QStringList{linea});
        delete consola.data();
    }
    TFontDialog::AlEjecutar() = nullptr;

    TfGENECSQL &c = Abrir();
    ASSERT_EQ(c.EditDescripcionFiltro->Text(), QStringLiteral("Fuentes"));
    // Opening the statement is not enough: the font of its settings is applied when the statement
    // runs, as the next lines check.
    EXPECT_NE(c.DBGrid1->font().family(), QStringLiteral("DejaVu Serif"));
    ASSERT_TRUE(Correr(c.SentenciaSQL->toPlainText()).isEmpty());
    EXPECT_EQ(c.DBGrid1->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(c.DBGrid1->font().italic());
    EXPECT_FALSE(c.DBGrid1->font().bold());
    // The saved size is adapted to the application's font, so 14 is expected as ScaleValue(14).
    // When the application font is itself 14 points the size is not tested.
    const int puntos = FuenteAplicacion.pointSize() == 14 ? c.DBGrid1->font().pointSize() : nucleo->ScaleValue(14);
    EXPECT_EQ(c.DBGrid1->font().pointSize(), puntos);
}

// Printing with a preview hands the result to the listing: its title is the statement's
// description, its columns and rows are the result's, the page turns for the landscape
// button; declining the preview asks no more here.
TEST_F(ConsolaSQL, ImprimirLlevaElResultadoAlListado)
{
    Guardada(QStringLiteral("Proveedores"), QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo"), QString());
    TfGENECSQL &c = Abrir();
    ASSERT_TRUE(Correr(c.SentenciaSQL->toPlainText()).isEmpty());
    // The console gives no access to the listing it opens, so it is looked for by type among the
    // top-level windows.
    const auto listados = [] {
        QList<TfGENELPRO *> l;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *x = qobject_cast<TfGENELPRO *>(w)) l << x;
        return l;
    };
    struct Caso
    {
        TSpeedButton *boton;
        TPrinterOrientation orientacion;
    };
    for (const Caso &caso : {Caso{c.pbImprimir, TPrinterOrientation::poPortrait},
                             Caso{c.pbImprimir2_Apaisado, TPrinterOrientation::poLandscape}}) {
        SCOPED_TRACE(caso.boton->objectName().toStdString());
        dialogos.clear();
        respuestas = QStringList{QStringLiteral("SI")};
        caso.boton->Click();
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Desea realizar una visualización previa?")});
        const QList<TfGENELPRO *> abiertos = listados();
        // Exactly one, which also shows that the listing of the first turn was gone before the
        // second button was pressed.
        ASSERT_EQ(abiertos.size(), 1);
        TfGENELPRO &listado = *abiertos.first();
        EXPECT_EQ(listado.QuickRep->ReportTitle(), QStringLiteral("Proveedores"));
        EXPECT_EQ(listado.QuickRep->Page().Orientation, caso.orientacion);
        // Asserted because the texts are read from page 1, which must exist.
        ASSERT_GT(listado.QuickRep->QRPrinter()->PageCount(), 0);
        // A local list of the texts printed on the page, which hides the fixture's list of queued
        // answers inside this loop.
        QStringList textos;
        for (const TQRTextoPagina &t : listado.QuickRep->QRPrinter()->Textos(1)) textos << t.Texto.trimmed();
        for (const QString &esperado : {TfGENELPRO::TituloColumnaListado(QStringLiteral("Codigo")),
                                        TfGENELPRO::TituloColumnaListado(QStringLiteral("Nombre")),
                                        QStringLiteral("Aceros del Sur"), QStringLiteral("Tornillería Norte"),
                                        QStringLiteral("Baterías Este"), QStringLiteral("9")})
            EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << " in " << textos.join(u'|').toStdString();
        ASSERT_TRUE(listado.VentanaPrevia);
        delete listado.VentanaPrevia.data();
        // Once its preview is gone the listing deletes itself with a posted event. No event loop
        // runs here, so those deletions are carried out by hand before looking for listings left
        // over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(listados().isEmpty());
    }
}

// Copying the statements to another company takes the ones this user sees, with their
// settings, into that company's statements table; its rows of other kinds and the
// statements this user may not see stay as they were.
TEST_F(ConsolaSQL, LasSentenciasSeCopianAOtraEmpresa)
{
    ActivarEmpresa(2);
    CrearTablas();
    // Two rows with the same description but another NombreTabla. The 'SQL' one is to be replaced
    // by the copy and the 'PROVEEDR' one, which belongs to another kind of filter, must survive.
    Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro, Instrucciones) VALUES ('SQL', 'Compartida', 'SELECT 0', '')"));
    Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro, Instrucciones) VALUES ('PROVEEDR', 'Compartida', 'Codigo > 1', '')"));
    ActivarEmpresa(1);
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET Empresas = '1\r\n2' WHERE Codigo = 5"));
    Guardada(QStringLiteral("Compartida"), QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Nombre <> 'O''Brien'"),
             QStringLiteral("Font=Arial,fsBold,Rojo,9\r\nUsuariosAutorizados=5,"));
    // Guardada takes the description as SQL text, so its quotes are doubled here and the name
    // stored is Nueva de 'Juan'. The copy must carry those quotes to the other database too.
    Guardada(QStringLiteral("Nueva de ''Juan''"), QStringLiteral("SELECT Codigo FROM PROVEEDR"), QString());
    Guardada(QStringLiteral("Reservada"), QStringLiteral("SELECT 3"), QStringLiteral("UsuariosAutorizados=1,"));
    TfGENECOPI copia;
    QStringList ofrecidas;
    // Answers the copy dialog when it is shown as modal: it records the companies offered, selects
    // the one with a 2 in its text, chooses to add and replace, and accepts. Other forms shown as
    // modal are left alone.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *d = qobject_cast<TfGENECOPI *>(&forma);
        if (!d) return;
        for (int i = 0; i < d->ListaEmpresas->count(); ++i) {
            ofrecidas << d->ListaEmpresas->item(i)->text();
            d->ListaEmpresas->item(i)->setSelected(d->ListaEmpresas->item(i)->text().contains(u'2'));
        }
        d->AgregarYSustituir->setChecked(true);
        d->pbConforme->click();
    };
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    TfGENECSQL &c = Abrir();
    ASSERT_EQ(c.EditDescripcionFiltro->Text(), QStringLiteral("Compartida"));
    // Settings changed on screen but not saved. The copy must take those stored in the table, as
    // the rows of EMP2 show, and must leave these on screen as they are.
    const QStringList sinGuardar{QStringLiteral("Font=Arial,fsItalic,Azul,12")};
    c.ListaInstrucciones = sinGuardar;
    c.pbCopiar2_AOtrasEmpresas->Click();
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(c.EditDescripcionFiltro->Text(), QStringLiteral("Compartida"));
    EXPECT_EQ(c.ListaInstrucciones, sinGuardar);
    EXPECT_EQ(ofrecidas.filter(QStringLiteral("2")).size(), 1) << ofrecidas.join(u'|').toStdString();
    // Read from company 1's connection by the full name of the table. "Reservada" is missing
    // because its list holds only user 1, and "Compartida" appears once for each kind, with the
    // new text and settings in the 'SQL' row.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NombreTabla, Descripcion, Filtro, Instrucciones FROM EMP2.dbo.FILTRO "
                                                     "ORDER BY NombreTabla, Descripcion")),
              (QStringList{QStringLiteral("PROVEEDR|Compartida|Codigo > 1|"),
                           QStringLiteral("SQL|Compartida|SELECT Nombre FROM PROVEEDR WHERE Nombre <> 'O''Brien'|"
                                          "Font=Arial,fsBold,Rojo,9\r\nUsuariosAutorizados=5,"),
                           QStringLiteral("SQL|Nueva de 'Juan'|SELECT Codigo FROM PROVEEDR|")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM FILTRO")).value(0), QStringLiteral("3"));
}

// The result goes to a text file proposed as "SQL.TXT": one row a line in the ANSI code
// page, lines ended by CR LF; a cancelled dialog writes nothing. A file read back into an
// editable result whose rows hold the wrong kind of values leaves the table as it was.
TEST_F(ConsolaSQL, ElResultadoSeExportaEnUnFicheroDeTexto)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString archivo = carpeta.filePath(QStringLiteral("resultado.txt"));
    TfGENECSQL &c = Abrir();
    ASSERT_TRUE(Correr(QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo"), true).isEmpty());
    QString propuesto;
    bool acepta = false;
    // Keeps the name the console proposes before putting its own path in its place, and accepts or
    // cancels according to acepta.
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        propuesto = d.FileName();
        d.SetFileName(archivo);
        return acepta;
    };
    // Cancelled first and accepted second. In the other order the file would already exist and the
    // cancelled turn could not be checked.
    for (bool a : {false, true}) {
        acepta = a;
        respuestas = QStringList{QStringLiteral("NO")};
        c.pbExportar->Click();
        EXPECT_EQ(QFile::exists(archivo), a);
    }
    TSaveDialog::AlEjecutar() = nullptr;
    EXPECT_EQ(propuesto, QStringLiteral("SQL.TXT"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 3);
    // As many LF as CR LF, so no line ends in a bare LF; three of each for the three suppliers.
    EXPECT_EQ(bytes.count('\n'), 3);
    const QList<QByteArray> lineas = bytes.split('\n');
    EXPECT_TRUE(lineas.value(0).contains("Aceros del Sur")) << bytes.toStdString();
    // The byte ED is "í" in the ANSI code page. The literal is cut in two because a hexadecimal
    // escape takes every hexadecimal digit that follows, and the "a" would become part of it. The
    // same goes for the next line.
    EXPECT_TRUE(lineas.value(1).contains("Torniller\xED" "a Norte")) << bytes.toStdString();
    EXPECT_TRUE(lineas.value(2).contains("Bater\xED" "as Este")) << bytes.toStdString();

    // A code that is no number is refused with its reason and does not reach the table.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Works on a copy of the exported bytes and turns the code 3 into "X", which the integer
    // column Codigo cannot take.
    f.write(QByteArray(bytes).replace("3", "X"));
    f.close();
    TOpenDialog::AlEjecutar() = [&](TOpenDialog &d) {
        d.SetFileName(archivo);
        return true;
    };
    const QStringList antes = Filas(nucleo->Database, QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo"));
    dialogos.clear();
    // One answer for each question checked below: yes to importing, no at the row that cannot be
    // saved, and no to seeing the details.
    respuestas = QStringList{QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
    c.pbImportar->Click();
    TOpenDialog::AlEjecutar() = nullptr;
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo")), antes);
    ASSERT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogos.at(0), QStringLiteral("C|¿Realmente desea importar registros desde un fichero de texto (ASCII)?"));
    EXPECT_TRUE(dialogos.at(1).startsWith(QStringLiteral("C|¡Imposible grabar el registro X!"))) << dialogos.at(1).toStdString();
    EXPECT_EQ(dialogos.at(2), QStringLiteral("C|Se han producido incidencias en el proceso. ¿Desea ver los detalles?"));
}

} // namespace
