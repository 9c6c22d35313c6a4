// The user report designer: the SQL text its lists give, placeholders and test texts, the
// widths of the format grid, and on a company with the reports table: storing and loading,
// the lists' edits, the reports' management, the exchange file and the statements refused.
#include "tests/genew/dialogos/SentenciasSQLPrueba.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genecinf.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/ui/Form.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Writes the five Name=list lines that ConstruirSentenciaSQL reads. Entries end in a comma, except
// restrictions, which end in "·". The arg call with all five texts fills the places in one pass,
// so a % sign inside a list is not taken for another place.
QString Definicion(const QString &tablas, const QString &campos, const QString &restricciones, const QString &orden,
                   const QString &vinculos)
{
    return QStringLiteral("Tablas=%1\r\nCampos=%2\r\nRestricciones=%3\r\nOrdenacion=%4\r\nVinculos=%5")
        .arg(tablas, campos, restricciones, orden, vinculos);
}

TEST(GenecinfSentencia, ElEjemploDaCincoLineas)
{
    // ARTICULO is listed as a table but reaches the text through its JOIN, since with joins FROM
    // names just the first table. The separator that ends each list leaves no trace in the result,
    // and the last line also ends in CR LF.
    const QString sql = TfGENECINF::ConstruirSentenciaSQL(
        Definicion(QStringLiteral("COMPONEN,ARTICULO,"),
                   QStringLiteral("COMPONEN.CodigoArticulo,COMPONEN.CodigoComponente,ARTICULO.Descripcion AS 'Componente',"),
                   QStringLiteral("COMPONEN.CodigoArticulo = :$Articulo·"), QStringLiteral("COMPONEN.CodigoComponente DESC,"),
                   QStringLiteral("COMPONEN.CodigoComponente = ARTICULO.Codigo,")));
    EXPECT_EQ(sql, QStringLiteral("SELECT COMPONEN.CodigoArticulo, COMPONEN.CodigoComponente, ARTICULO.Descripcion AS 'Componente'\r\n"
                                  "FROM COMPONEN\r\n"
                                  "JOIN ARTICULO ON  COMPONEN.CodigoComponente = ARTICULO.Codigo\r\n"
                                  "WHERE COMPONEN.CodigoArticulo = :$Articulo\r\n"
                                  "ORDER BY COMPONEN.CodigoComponente DESC\r\n"));
}

TEST(GenecinfSentencia, CasosDeEnsamblado)
{
    // The five inputs follow the order of the definition's lines, not that of Definicion's
    // parameters by name alone: tables, columns, restrictions, ordering, joins, and then the
    // expected statement.
    struct Caso
    {
        const char *tablas, *campos, *restricciones, *orden, *vinculos, *esperado;
    };
    // In the last case _Expresion takes the place of a calculated column in the ordering, so ORDER
    // BY uses its title, 'Doble'. A plain column such as A.X AS 'Equis' is ordered by its field
    // and loses the title. Both keep DESC when they have it.
    const Caso casos[] = {
        // Nothing at all gives no text.
        {"", "", "", "", "", ""},
        // With joins, a table no join names is absent.
        {"A,B,C,", "A.X,", "", "", "A.K = B.K,", "SELECT A.X\r\nFROM A\r\nJOIN B ON  A.K = B.K\r\n"},
        // Two inner joins to one table: one clause, later conditions in reverse order.
        {"A,B,", "A.X,", "", "", "A.K = B.K,A.L = B.L,A.M = B.M,",
         "SELECT A.X\r\nFROM A\r\nJOIN B ON  A.K = B.K AND A.M = B.M AND A.L = B.L\r\n"},
        // A left and an inner join to one table: two clauses.
        {"A,B,", "A.X,", "", "", "A.K = B.K (No Restrictivo),A.L = B.L,",
         "SELECT A.X\r\nFROM A\r\nLEFT JOIN B ON  A.K = B.K\r\nJOIN B ON  A.L = B.L\r\n"},
        // The joined table is taken from the right side when the left one is the first table.
        {"A,B,", "A.X,", "", "", "B.K = A.K,", "SELECT A.X\r\nFROM A\r\nJOIN B ON  B.K = A.K\r\n"},
        // A comma inside an expression comes out with a blank after it.
        {"X,", "(ISNULL(X.A,0)) AS 'Total',", "", "", "", "SELECT (ISNULL(X.A, 0)) AS 'Total'\r\nFROM X\r\n"},
        // Without joins every table; restrictions joined by AND; an expression orders by title.
        {"A,B,", "A.X,(A.Y*2) AS 'Doble',", "A.X = B.X·A.Y > '3'·", "_Expresion AS 'Doble' DESC,A.X AS 'Equis',",
         "", "SELECT A.X, (A.Y*2) AS 'Doble'\r\nFROM A, B\r\nWHERE A.X = B.X AND A.Y > '3'\r\nORDER BY 'Doble' DESC, A.X\r\n"},
    };
    for (const Caso &k : casos) {
        // The joins text labels a failing case. The cases without joins share an empty label, so
        // tell those apart by the expected text.
        SCOPED_TRACE(k.vinculos);
        // The texts are read as UTF-8 because the "·" that ends a restriction is not ASCII, and a
        // Latin-1 reading would turn it into two characters.
        EXPECT_EQ(TfGENECINF::ConstruirSentenciaSQL(Definicion(QString::fromUtf8(k.tablas), QString::fromUtf8(k.campos),
                                                               QString::fromUtf8(k.restricciones), QString::fromUtf8(k.orden),
                                                               QString::fromUtf8(k.vinculos))),
                  QString::fromUtf8(k.esperado));
    }
}

TEST(GenecinfSentencia, VariablesTitulosYTextoDePrueba)
{
    // The sign after the colon gives the kind of value: $ text, # number, & date and * list.
    // :$Cliente appears twice and :#Numero has a comma stuck to it, to check repeats and where a
    // name ends.
    const QString sql = QStringLiteral("SELECT A.X AS 'Uno', A.Y AS 'Dos'\r\nFROM A\r\nWHERE A.X = :$Cliente AND A.Z = :$Cliente AND "
                                       "A.N > :#Numero, AND A.F < :&Fecha AND A.X IN ( :*Lista )\r\n");
    // Each placeholder comes out once, with its sign, and the order is not that of appearance:
    // :$Cliente is first in the statement but third here.
    EXPECT_EQ(TfGENECINF::ObtenerVariables(sql), QStringLiteral(":#Numero\r\n:&Fecha\r\n:$Cliente\r\n:*Lista\r\n"));
    // Titles keep their quotes and follow the order of the columns.
    EXPECT_EQ(TfGENECINF::ObtenerTitulos(sql), QStringLiteral("'Uno'\r\n'Dos'\r\n"));
    // Every appearance replaced; a list becomes an empty text literal, never an identifier.
    EXPECT_EQ(TfGENECINF::SentenciaDePrueba(sql),
              QStringLiteral("SELECT TOP 1 A.X AS 'Uno', A.Y AS 'Dos' FROM A WHERE A.X = '' AND A.Z = '' AND A.N > 0, AND "
                             "A.F < '1/1/1900' AND A.X IN ( '' ) "));
    // Without a title of its own, a column drops the table name and shortens Codigo to "C.".
    EXPECT_EQ(TfGENECINF::TituloColumna(QStringLiteral("ARTICULO.CodigoArticulo")), QStringLiteral("C.Articulo"));
    // A given title wins over the field, and its doubled quote disappears altogether instead of
    // becoming a single one.
    EXPECT_EQ(TfGENECINF::TituloColumna(QStringLiteral("(A.X) AS 'O''Brien'")), QStringLiteral("OBrien"));
}

TEST(GenecinfSentencia, AnchosDeLaRejilla)
{
    // The arguments are the percentage, whether the page is landscape, and the pixels per
    // millimetre. The results fit a sheet of 297 by 210 mm: 297 x 3 x 50% is 445.5, rounded to
    // 446, and in portrait 210 x 3 x 10% is 63.
    EXPECT_EQ(TfGENECINF::AnchoDePorcentaje(QStringLiteral("50"), true, 3), 446);
    // -1 marks a column that is not printed, so it passes through without being treated as a
    // percentage.
    EXPECT_EQ(TfGENECINF::AnchoDePorcentaje(QStringLiteral("-1"), true, 3), -1);
    EXPECT_EQ(TfGENECINF::AnchoDePorcentaje(QStringLiteral("10"), false, 3), 63);
    // The total of 190 mm at 3 pixels is 570, and the widths add up to 568: one pixel less for
    // each boundary between printed columns. With two printed columns in 300 pixels the sum is
    // 299. The last column absorbs the rounding, so it is not exactly half of the others.
    EXPECT_EQ(TfGENECINF::AjustarAnchos({100, 100, 50}, 190, 3), (QList<int>{226, 226, 116}));
    // Columns not printed stay out; nothing to share leaves the widths.
    EXPECT_EQ(TfGENECINF::AjustarAnchos({100, -1, 100}, 100, 3), (QList<int>{149, -1, 150}));
    EXPECT_EQ(TfGENECINF::AjustarAnchos({-1, -1}, 190, 3), (QList<int>{-1, -1}));
}

TEST(GenecinfSentencia, SoloUnSelectEsValido)
{
    // The validity check works on the test text, after placeholders have been replaced, and needs
    // no database.
    EXPECT_TRUE(TfGENECINF::SentenciaInformeValida(QStringLiteral("SELECT TOP 1 A.X FROM A WHERE A.X = ''")));
    // A second statement after a semicolon, either kind of comment, and a text that does not begin
    // with SELECT are each refused.
    for (const char *mala : {"SELECT A.X FROM A; DELETE FROM A", "SELECT A.X FROM A -- nota", "DELETE FROM A",
                             "SELECT A.X FROM A /* x */"})
        EXPECT_FALSE(TfGENECINF::SentenciaInformeValida(QString::fromUtf8(mala))) << mala;
}

// Gives each test a company database and at most one designer form. Tests queue the answers to
// questions in respuestas and the typed texts in textos before an action, then read the messages
// shown from dialogos, where a letter and a bar come before the text.
class Disenador : public SentenciasSQLPrueba
{
protected:
    void SetUp() override
    {
        SentenciasSQLPrueba::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before going on with a fixture that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        CodigoUsuarioActual = 1;
    }
    void TearDown() override
    {
        // The form goes before the base closes what the form works with. The QPointer is null if
        // the form has already been destroyed, and deleting null does nothing.
        delete forma.data();
        SentenciasSQLPrueba::TearDown();
    }
    // Call it once in a test: forma holds one form, and TearDown deletes only the one it holds.
    TfGENECINF &Abrir()
    {
        forma = new TfGENECINF();
        forma->resize(1000, 640);
        // Messages shown while the form was being built must not count in the tests that compare
        // the whole list.
        dialogos.clear();
        return *forma;
    }
    // A report over the suppliers: two columns, one restriction, an ordering.
    void Preparar(TfGENECINF &f, const QString &nombre)
    {
        // Loading comes first because a name that is not stored empties the lists; done after
        // them, it would wipe what is set below.
        f.CargarInforme(nombre);
        f.LBTablas->SetItems({QStringLiteral("PROVEEDR")});
        f.LBColumnas->SetItems({QStringLiteral("PROVEEDR.Codigo"), QStringLiteral("(ISNULL(PROVEEDR.Nombre,'')) AS 'Nombre'")});
        f.LBRestricciones->SetItems({QStringLiteral("PROVEEDR.Codigo > :#Desde"), QStringLiteral("PROVEEDR.Nombre <> 'O''Hara'")});
        f.LBOrdenacion->SetItems({QStringLiteral("PROVEEDR.Codigo DESC")});
        // Filling the lists does not bring the statement up to date by itself, so this call has to
        // follow them.
        f.ActualizarSentencia(QStringLiteral("Forzado"));
    }
    // Reads one column of a stored report straight from the table, past the form, so a test sees
    // what was really written. With no such row the result is an empty string.
    QString Guardado(const QString &columna, const QString &nombre)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT %1 FROM FILTRO WHERE NombreTabla = 'GeneradorInformes' AND "
                                                      "Descripcion = '%2'")
                                           .arg(columna, QString(nombre).replace(u'\'', QLatin1String("''"))))
            .value(0);
    }
    // Names come sorted by the query, so tests can compare the whole list whatever the order in
    // which reports were saved.
    QStringList Informes()
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT Descripcion FROM FILTRO WHERE NombreTabla = 'GeneradorInformes' ORDER BY Descripcion"));
    }
    QPointer<TfGENECINF> forma;
};

TEST_F(Disenador, GuardarYCargarDevuelvenLasListas)
{
    TfGENECINF &f = Abrir();
    EXPECT_TRUE(f.edNombreInforme->text().isEmpty());
    // The quote in the name checks that it is doubled both when the row is written and when it is
    // looked up.
    Preparar(f, QStringLiteral("Prov's"));
    f.FormatoFicha->setChecked(true);
    f.NumeroColumnasFicha->setValue(2);
    f.NumeroLineasMemoFicha->setValue(3);
    f.OrientacionApaisada->setChecked(true);
    f.UsuariosAutorizados = QStringLiteral("1,5,");
    ASSERT_TRUE(f.GuardarInforme(QStringLiteral("Prov's"), QString())) << dialogos.join(u'\n').toStdString();
    const QString sql = f.SentenciaSQL();
    EXPECT_EQ(Guardado(QStringLiteral("Filtro"), QStringLiteral("Prov's")), sql);
    const QString inst = f.ObtenerInstrucciones();
    // Commas separate the columns in the stored line, so the one inside ISNULL is written as
    // [coma]. Loading has to turn it back, which is checked below on the second column.
    EXPECT_TRUE(inst.contains(QStringLiteral("ListaColumnas=PROVEEDR.Codigo,(ISNULL(PROVEEDR.Nombre[coma]'')) AS 'Nombre',\r\n")));
    // The two numbers are the columns and the memo lines of the card format. The comma between
    // them lies inside one option, so reading the options cannot simply split at each comma.
    EXPECT_TRUE(inst.contains(QStringLiteral("Opciones=FormatoFicha(2,3),OrientacionApaisada,\r\n")));
    EXPECT_FALSE(f.HayCambios());

    // Clearing first ensures that the values checked next come from the table and are not left
    // over in the controls.
    f.LimpiarInforme();
    f.CargarInforme(QStringLiteral("Prov's"));
    EXPECT_EQ(f.LBColumnas->Items().value(1), QStringLiteral("(ISNULL(PROVEEDR.Nombre,'')) AS 'Nombre'"));
    EXPECT_EQ(f.LBRestricciones->Items().value(1), QStringLiteral("PROVEEDR.Nombre <> 'O''Hara'"));
    EXPECT_TRUE(f.FormatoFicha->isChecked());
    EXPECT_EQ(f.NumeroColumnasFicha->value(), 2);
    EXPECT_EQ(f.NumeroLineasMemoFicha->value(), 3);
    EXPECT_TRUE(f.OrientacionApaisada->isChecked());
    EXPECT_EQ(f.UsuariosAutorizados, QStringLiteral("1,5,"));
    // The statement rebuilt from the loaded lists must equal the saved one, or a report would
    // count as changed just by being opened.
    EXPECT_EQ(f.SentenciaSQL(), sql);
    EXPECT_FALSE(f.HayCambios());
    f.LBOrdenacion->SetItems({});
    f.ActualizarSentencia(QString());
    EXPECT_TRUE(f.HayCambios());
    // A name not stored loads as an empty report.
    f.CargarInforme(QStringLiteral("Ninguno"));
    EXPECT_EQ(f.LBColumnas->count(), 0);
    // The card format loaded before must not linger: an empty report goes back to the columnar
    // format.
    EXPECT_TRUE(f.FormatoColumnar->isChecked());
}

TEST_F(Disenador, LosAnchosGuardadosSeCarganSobreElPapel)
{
    // The row is written by hand to fix the stored layout: one Name=list per line and the column
    // widths as percentages ending in a bar. A.Y is a group, and its width is -1.
    Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro, Instrucciones) VALUES ('GeneradorInformes', "
                            "'Anchos', 'SELECT A.X, A.Y', 'ListaTablas=A,\r\nListaColumnas=A.X,A.Y,\r\nListaRestricciones=\r\n"
                            "ListaOrdenacion=A.Y,\r\nListaVinculos=\r\nListaGrupos=A.Y,\r\nListaSumatorios=\r\nFormatoColumnas=50|-1|\r\n"
                            "Opciones=FormatoColumnar,OrientacionApaisada,\r\nUsuariosAutorizados=\r\nAplicacionesContenedoras=')"));
    TfGENECINF &f = Abrir();
    // It has to be set before loading, because the stored percentages become pixels at that
    // moment.
    f.PixelesPorMilimetro = 3;
    f.CargarInforme(QStringLiteral("Anchos"));
    ASSERT_EQ(f.SGFormatoColumnas->ColCount(), 2);
    // Half of the landscape page at 3 pixels per millimetre, the same 446 that AnchoDePorcentaje
    // gives.
    EXPECT_EQ(f.SGFormatoColumnas->columnWidth(0), 446);
    // A group column is not printed.
    EXPECT_TRUE(f.SGFormatoColumnas->isColumnHidden(1));
    // Cells takes the column and then the row: the grid has two columns, so 2 can only be a row.
    EXPECT_EQ(f.SGFormatoColumnas->Cells(0, 2), QStringLiteral("Formato"));
    EXPECT_TRUE(f.OrientacionApaisada->isChecked());
}

TEST_F(Disenador, UnaGrabacionFallidaConservaElInformeGuardado)
{
    TfGENECINF &f = Abrir();
    Preparar(f, QStringLiteral("Base"));
    ASSERT_TRUE(f.GuardarInforme(QStringLiteral("Base"), QString()));
    const QString antes = Guardado(QStringLiteral("Filtro"), QStringLiteral("Base"));
    // The report in the form now differs from the stored one, so a row that had been replaced
    // would show in the comparison with antes.
    f.LBOrdenacion->SetItems({});
    f.ActualizarSentencia(QString());
    // The new row cannot be written (a column is gone); the deletion of the old one is undone.
    Ejecutar(QStringLiteral("CREATE TABLE FILTRO2 (NombreTabla VARCHAR(30), Descripcion VARCHAR(100), Filtro TEXT)"));
    // FILTRO2 carries the rows across while FILTRO is created again without Instrucciones.
    // Deleting the old row still works then, but inserting the new one fails.
    Ejecutar(QStringLiteral("INSERT INTO FILTRO2 SELECT NombreTabla, Descripcion, Filtro FROM FILTRO"));
    Ejecutar(QStringLiteral("DROP TABLE FILTRO"));
    Ejecutar(QStringLiteral("CREATE TABLE FILTRO (NombreTabla VARCHAR(30), Descripcion VARCHAR(100), Filtro TEXT)"));
    Ejecutar(QStringLiteral("INSERT INTO FILTRO SELECT * FROM FILTRO2"));
    dialogos.clear();
    EXPECT_FALSE(f.GuardarInforme(QStringLiteral("Base"), QString()));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No ha sido posible grabar el registro!. Motivo: ")))
        << dialogos.join(u'\n').toStdString();
    // Deletion and insertion belong to one transaction, so the failed insertion also brings back
    // the old row.
    EXPECT_EQ(Guardado(QStringLiteral("Filtro"), QStringLiteral("Base")), antes);
    // The failure must close the transaction too, or later writes would join one that nobody ends.
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(Disenador, UnaSentenciaQueNoEsUnSelectNoSeGuardaNiSeEjecuta)
{
    TfGENECINF &f = Abrir();
    Preparar(f, QStringLiteral("Malo"));
    // A column entry is copied into the SELECT list as it stands, so here it brings in a second
    // statement, and the -- turns what follows on that line into a comment.
    f.LBColumnas->SetItems({QStringLiteral("(1) AS 'X' FROM PROVEEDR; DELETE FROM PROVEEDR --"), QStringLiteral("PROVEEDR.Codigo")});
    f.ActualizarSentencia(QString());
    EXPECT_FALSE(f.GuardarInforme(QStringLiteral("Malo"), QString()));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La sentencia SQL del informe no es válida!")});
    EXPECT_TRUE(Informes().isEmpty());
    const QString r = f.ValidarInforme(QStringLiteral("Silenciosa"));
    // Callers tell the outcome by the start of the returned text: Error means refused.
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error"))) << r.toStdString();
    // Supplier 7 still has its name, so neither saving nor validating ran the DELETE.
    EXPECT_EQ(Nombre(7), QStringLiteral("Tornillería Norte"));
}

TEST_F(Disenador, LaValidacionCorrigeElOrdenYPruebaLaSentencia)
{
    TfGENECINF &f = Abrir();
    Preparar(f, QStringLiteral("V"));
    // An ordering shorter than the groups is an anomaly even when it matches them.
    f.LBGrupos->SetItems({QStringLiteral("PROVEEDR.Codigo"), QStringLiteral("_Expresion AS 'Nombre'")});
    // Accepts the correction of the ordering that validation offers.
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    const QString r = f.ValidarInforme(QString());
    EXPECT_FALSE(r.startsWith(QStringLiteral("Error"))) << r.toStdString();
    // The groups come first; an ordering that differs in its direction stays after them.
    EXPECT_EQ(f.LBOrdenacion->Items(), (QStringList{QStringLiteral("PROVEEDR.Codigo"), QStringLiteral("_Expresion AS 'Nombre'"),
                                                    QStringLiteral("PROVEEDR.Codigo DESC")}));
    EXPECT_TRUE(f.SentenciaSQL().contains(QStringLiteral("ORDER BY PROVEEDR.Codigo, 'Nombre', PROVEEDR.Codigo DESC")));
    // Called with an empty mode, validation also reports success in a message, and that message
    // comes last.
    EXPECT_EQ(dialogos.last(), QStringLiteral("I|El informe es correcto"));
}

TEST_F(Disenador, LasListasSeEditanConSusReferencias)
{
    TfGENECINF &f = Abrir();
    f.CargarInforme(QStringLiteral("E"));
    f.LBTablas->SetItems({QStringLiteral("A"), QStringLiteral("B")});
    f.LBColumnas->SetItems({QStringLiteral("A.X"), QStringLiteral("B.Y")});
    // The three restrictions cover the ways of naming a table: on both sides, only A, and only B.
    f.LBRestricciones->SetItems({QStringLiteral("A.X = B.Y"), QStringLiteral("A.X > '1'"), QStringLiteral("B.Y < '2'")});
    f.LBVinculos->SetItems({QStringLiteral("A.K = B.K")});
    f.LBOrdenacion->SetItems({QStringLiteral("B.Y DESC"), QStringLiteral("A.X")});
    // Deleting a column leaves restrictions and joins.
    respuestas = {QStringLiteral("SI")};
    f.LBColumnas->SetItemIndex(1);
    // The entry removed is B.Y. Its ordering goes with it although that one carries DESC, since an
    // ordering is tied to its column.
    f.EliminarElemento(f.LBColumnas);
    EXPECT_EQ(f.LBColumnas->Items(), QStringList{QStringLiteral("A.X")});
    EXPECT_EQ(f.LBRestricciones->count(), 3);
    EXPECT_EQ(f.LBVinculos->count(), 1);
    EXPECT_EQ(f.LBOrdenacion->Items(), QStringList{QStringLiteral("A.X")});
    // Deleting a table removes the restrictions that name one of its fields after a blank.
    respuestas = {QStringLiteral("SI")};
    f.LBTablas->SetItemIndex(1);
    f.EliminarElemento(f.LBTablas);
    EXPECT_EQ(f.LBTablas->Items(), QStringList{QStringLiteral("A")});
    // A.X = B.Y goes as well, although its left side belongs to the table that stays: it could not
    // be evaluated without B.
    EXPECT_EQ(f.LBRestricciones->Items(), QStringList{QStringLiteral("A.X > '1'")});
    // The join A.K = B.K names B on one side, and that is enough to remove it.
    EXPECT_EQ(f.LBVinculos->count(), 0);
    // Double-clicking an ordering twice leaves it as it was.
    f.LBOrdenacion->SetItemIndex(0);
    // Each double click adds DESC or takes it away, on the selected entry. The selection must
    // survive the first one for the second to work.
    f.LBOrdenacionDblClick();
    EXPECT_EQ(f.LBOrdenacion->Items(), QStringList{QStringLiteral("A.X DESC")});
    f.LBOrdenacionDblClick();
    EXPECT_EQ(f.LBOrdenacion->Items(), QStringList{QStringLiteral("A.X")});
    // Moving.
    f.LBColumnas->SetItems({QStringLiteral("A.X"), QStringLiteral("A.Y")});
    f.LBColumnas->SetItemIndex(1);
    f.MoverElemento(f.LBColumnas, -1);
    EXPECT_EQ(f.LBColumnas->Items(), (QStringList{QStringLiteral("A.Y"), QStringLiteral("A.X")}));
    // The selection follows the moved entry, so repeating the move carries the same entry further.
    EXPECT_EQ(f.LBColumnas->ItemIndex(), 0);
}

// The lists' popup menu acts on the list that has the focus, and on none without it.
TEST_F(Disenador, ElMenuDeLasListasActuaSobreLaListaConElFoco)
{
    TfGENECINF &f = Abrir();
    f.CargarInforme(QStringLiteral("E"));
    ASSERT_NE(f.PopMenuLB, nullptr);
    QStringList titulos;
    // The order of the captions matters below, where the entry that moves up is clicked by its
    // index, 0.
    for (int i = 0; i < f.PopMenuLB->Items()->Count(); ++i) titulos << f.PopMenuLB->Items()->Items(i)->Caption();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Subir el elemento seleccionado de la lista"),
                                    QStringLiteral("Bajar el elemento seleccionado de la lista"),
                                    QStringLiteral("Agregar un elemento a la lista"),
                                    QStringLiteral("Eliminar el elemento seleccionado de la lista")}));
    f.LBColumnas->SetItems({QStringLiteral("A.X"), QStringLiteral("A.Y")});
    f.LBColumnas->SetItemIndex(1);
    // The list has a selected entry but a button has been given the focus, so the click must
    // change nothing: a selection alone does not choose the list.
    f.pbSalir->setFocus();
    f.PopMenuLB->Items()->Items(0)->Click();
    EXPECT_EQ(f.LBColumnas->Items(), (QStringList{QStringLiteral("A.X"), QStringLiteral("A.Y")}));
    QWidget *ventana = f.window();
    ventana->show();
    // Qt gives a widget the keyboard focus only inside the active window, so the window is shown
    // and activated before the list asks for it.
    QApplication::setActiveWindow(ventana);
    f.LBColumnas->setFocus();
    QCoreApplication::processEvents();
    // Stops the test if the focus did not arrive, since the click would then do nothing and the
    // next check would blame the menu.
    ASSERT_EQ(f.ListaConFoco(), f.LBColumnas);
    f.PopMenuLB->Items()->Items(0)->Click();
    EXPECT_EQ(f.LBColumnas->Items(), (QStringList{QStringLiteral("A.Y"), QStringLiteral("A.X")}));
}

TEST_F(Disenador, UnTituloIgualAlCampoOSuAbreviaturaLoDejaSinTitulo)
{
    struct Caso
    {
        const char *respuesta, *entrada;
    };
    // The first three answers add nothing to the default heading, so no AS is written: the
    // abbreviation, the field name and an empty text. In the last one the quote of D'Or is doubled
    // inside the entry.
    const Caso casos[] = {{"C.Articulo", "A.CodigoArticulo"},
                          {"CodigoArticulo", "A.CodigoArticulo"},
                          {"", "A.CodigoArticulo"},
                          {"Artículo", "A.CodigoArticulo AS 'Artículo'"},
                          {"D'Or", "A.CodigoArticulo AS 'D''Or'"}};
    TfGENECINF &f = Abrir();
    f.CargarInforme(QStringLiteral("T"));
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.respuesta);
        // Both lists are set again in each round, because the previous one may have left a title
        // on them.
        f.LBColumnas->SetItems({QStringLiteral("A.CodigoArticulo")});
        f.LBOrdenacion->SetItems({QStringLiteral("A.CodigoArticulo")});
        f.LBColumnas->SetItemIndex(0);
        textos = {QString::fromUtf8(k.respuesta)};
        f.EditarTituloColumna();
        EXPECT_EQ(f.LBColumnas->Items().value(0), QString::fromUtf8(k.entrada));
        // The ordering holds a copy of the column's text, so it must receive the same title or it
        // would no longer match its column.
        EXPECT_EQ(f.LBOrdenacion->Items().value(0), QString::fromUtf8(k.entrada));
    }
}

TEST_F(Disenador, NuevoGuardarComoYEliminar)
{
    TfGENECINF &f = Abrir();
    textos = {QStringLiteral("B informe")};
    f.pbNuevoClick(nullptr);
    // A new report is stored at once, while still empty, and not at the first save.
    EXPECT_EQ(Informes(), QStringList{QStringLiteral("B informe")});
    textos = {QStringLiteral("B informe")};
    dialogos.clear();
    f.pbNuevoClick(nullptr);
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡El nombre del informe indicado ya existe!"));
    textos = {QStringLiteral("A informe")};
    f.pbNuevoClick(nullptr);
    EXPECT_EQ(f.edNombreInforme->text(), QStringLiteral("A informe"));
    // Saving as another report replaces it without a question.
    Preparar(f, QStringLiteral("A informe"));
    textos = {QStringLiteral("B informe")};
    // No answer is queued, as replacing the report is expected to ask nothing.
    respuestas.clear();
    f.pbGuardar2_ComoClick(nullptr);
    EXPECT_EQ(f.edNombreInforme->text(), QStringLiteral("B informe"));
    // B informe was stored empty, so finding a column in it proves that its contents were
    // replaced.
    EXPECT_TRUE(Guardado(QStringLiteral("Instrucciones"), QStringLiteral("B informe")).contains(QStringLiteral("PROVEEDR.Codigo")));
    EXPECT_EQ(Informes().size(), 2);
    // Deleting the first report makes the next first one current.
    f.CargarInforme(QStringLiteral("A informe"));
    respuestas = {QStringLiteral("SI")};
    f.pbEliminarClick(nullptr);
    EXPECT_EQ(Informes(), QStringList{QStringLiteral("B informe")});
    EXPECT_EQ(f.edNombreInforme->text(), QStringLiteral("B informe"));
    // The lists must change along with the name, otherwise the next save would write the deleted
    // report under the other's name.
    EXPECT_EQ(f.LBTablas->Items(), QStringList{QStringLiteral("PROVEEDR")});
}

TEST_F(Disenador, ExportarEImportarDanElMismoInforme)
{
    TfGENECINF &f = Abrir();
    Preparar(f, QStringLiteral("Origen"));
    ASSERT_TRUE(f.GuardarInforme(QStringLiteral("Origen"), QString()));
    const QString texto = f.TextoExportacion(QStringLiteral("Origen"));
    EXPECT_TRUE(texto.contains(QStringLiteral("NombreTabla=GeneradorInformes\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Descripcion=Origen\r\n")));
    // Instrucciones has line breaks of its own. The file keeps one Name=value on each line, so
    // they cannot be written raw.
    EXPECT_FALSE(texto.contains(QStringLiteral("Instrucciones=ListaTablas=PROVEEDR,\r\n")));
    // The name given here takes the place of the Descripcion in the file, which still says Origen.
    ASSERT_TRUE(f.ImportarTexto(texto, QStringLiteral("Copia"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Guardado(QStringLiteral("Filtro"), QStringLiteral("Copia")), Guardado(QStringLiteral("Filtro"), QStringLiteral("Origen")));
    // The line break at the end of the statement must survive. Comparing the two copies alone
    // would not show it missing from both.
    EXPECT_TRUE(Guardado(QStringLiteral("Filtro"), QStringLiteral("Origen")).endsWith(QStringLiteral("DESC\r\n")));
    EXPECT_EQ(Guardado(QStringLiteral("Instrucciones"), QStringLiteral("Copia")),
              Guardado(QStringLiteral("Instrucciones"), QStringLiteral("Origen")));
    EXPECT_EQ(f.edNombreInforme->text(), QStringLiteral("Copia"));

    // Spoilt files store nothing.
    const QString otra = QString(texto).replace(QStringLiteral("FROM PROVEEDR"), QStringLiteral("FROM PROVEEDR; DELETE FROM PROVEEDR"));
    const QString comentario = QString(texto).replace(QStringLiteral("FROM PROVEEDR"), QStringLiteral("FROM PROVEEDR -- x"));
    const QString sinInstrucciones = QString(texto).replace(QStringLiteral("Instrucciones="), QStringLiteral("Otra="));
    // A field given twice is refused, rather than letting the first or the last one win.
    const QString repetida = texto + QStringLiteral("Filtro=SELECT 1\r\n");
    const QString puntoDeMas = QString(texto).replace(QStringLiteral("ListaGrupos="), QStringLiteral("·ListaGrupos="));
    // The five texts differ in what is wrong, from the statement to the fields, but end in one and
    // the same message.
    for (const QString &malo : {otra, comentario, sinInstrucciones, repetida, puntoDeMas}) {
        dialogos.clear();
        EXPECT_FALSE(f.ImportarTexto(malo, QStringLiteral("Mala")));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La sentencia SQL del informe no es válida!")});
    }
    // None of the refused texts left a row under the name Mala.
    EXPECT_EQ(Informes(), (QStringList{QStringLiteral("Copia"), QStringLiteral("Origen")}));
    // An existing name is not overwritten by an import.
    dialogos.clear();
    EXPECT_FALSE(f.ImportarTexto(texto, QStringLiteral("Origen")));
    ASSERT_EQ(dialogos.size(), 1);
    // The refusal comes from the failed write of the row and not from the check of the statement,
    // hence the other message.
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No ha sido posible grabar el registro!. Motivo: ")));
}

TEST_F(Disenador, CopiarUsuariosYAplicacionesSoloCambiaEsasLineas)
{
    TfGENECINF &f = Abrir();
    Preparar(f, QStringLiteral("Uno"));
    ASSERT_TRUE(f.GuardarInforme(QStringLiteral("Uno"), QString()));
    // Dos and Tres are saved without an ordering so that they differ from Uno. Copying the whole
    // of its instructions would then be noticed.
    f.LBOrdenacion->SetItems({});
    f.ActualizarSentencia(QString());
    ASSERT_TRUE(f.GuardarInforme(QStringLiteral("Dos"), QString()));
    ASSERT_TRUE(f.GuardarInforme(QStringLiteral("Tres"), QString()));
    const QString dosAntes = Guardado(QStringLiteral("Instrucciones"), QStringLiteral("Dos"));
    const QString tresAntes = Guardado(QStringLiteral("Instrucciones"), QStringLiteral("Tres"));
    f.CargarInforme(QStringLiteral("Uno"));
    // The two values are set in the form without saving, so what is copied is what the form holds
    // at that moment.
    f.UsuariosAutorizados = QStringLiteral("5,");
    f.AplicacionesContenedoras = QStringLiteral("Compras,");
    // Answers the choice of reports with Dos alone, and other choices with nothing.
    DialogosNucleo().seleccionOpciones = [](TfGENEINIC &, const QString &p, const QString &) {
        return p.contains(QStringLiteral("Seleccion de Informes")) ? QStringLiteral("Dos") : QString();
    };
    respuestas = {QStringLiteral("SI")};
    f.pbCopiar_ConfiguracionClick(nullptr);
    QString esperado = dosAntes;
    // The expected text is the old one with two lines changed. The users line is matched with its
    // line break, but the applications line is the last and has none.
    esperado.replace(QStringLiteral("UsuariosAutorizados=\r\n"), QStringLiteral("UsuariosAutorizados=5,\r\n"));
    esperado.replace(QStringLiteral("AplicacionesContenedoras="), QStringLiteral("AplicacionesContenedoras=Compras,"));
    EXPECT_EQ(Guardado(QStringLiteral("Instrucciones"), QStringLiteral("Dos")), esperado);
    EXPECT_EQ(Guardado(QStringLiteral("Instrucciones"), QStringLiteral("Tres")), tresAntes);
}

TEST_F(Disenador, ElAutoajusteReparteLaAnchura)
{
    TfGENECINF &f = Abrir();
    f.CargarInforme(QStringLiteral("F"));
    f.LBColumnas->SetItems({QStringLiteral("A.X"), QStringLiteral("A.Y"), QStringLiteral("A.Z")});
    // The grid takes its columns from the list at this point, so the widths can only be set
    // afterwards.
    f.ActualizarSentencia(QStringLiteral("Forzado"));
    f.SGFormatoColumnas->setColumnWidth(0, 100);
    f.SGFormatoColumnas->setColumnWidth(1, 100);
    f.SGFormatoColumnas->setColumnWidth(2, 50);
    f.PixelesPorMilimetro = 3;
    textos = {QStringLiteral("190")};
    f.AutoajusteClick();
    // 190 is already proposed in the question before it is typed as the answer.
    EXPECT_EQ(propuestas.last(), QStringLiteral("190"));
    // The same figures as AjustarAnchos({100, 100, 50}, 190, 3): the button takes the widths from
    // the grid and puts the results back in it.
    EXPECT_EQ(f.SGFormatoColumnas->columnWidth(0), 226);
    EXPECT_EQ(f.SGFormatoColumnas->columnWidth(1), 226);
    EXPECT_EQ(f.SGFormatoColumnas->columnWidth(2), 116);
}

TEST_F(Disenador, ImprimirGuardaYAbreElEjecutorConElInforme)
{
    QStringList creados;
    RegistrarClaseFormulario(QStringLiteral("TfGENEUINF"), [&creados](QObject *owner) -> QWidget * {
        auto *f = new TForm(owner, TFormStyle::fsMDIChild);
        f->setObjectName(QStringLiteral("fGENEUINF"));
        // The requested report is noted while the form is being created, so the test fails if the
        // name is set only after that.
        creados << fGENEINIC->InformeUsuarioSolicitado;
        return f;
    });
    TfGENECINF &f = Abrir();
    Preparar(f, QStringLiteral("Listado"));
    // Unsaved changes: "NO" runs nothing; any other answer saves first.
    respuestas = {QStringLiteral("NO")};
    f.pbImprimirClick(nullptr);
    EXPECT_TRUE(creados.isEmpty());
    // Answering NO must leave the report unsaved as well as unprinted.
    EXPECT_TRUE(Informes().isEmpty());
    respuestas = {QStringLiteral("SI")};
    f.pbImprimirClick(nullptr);
    EXPECT_EQ(creados, QStringList{QStringLiteral("Listado")});
    EXPECT_EQ(nucleo->InformeUsuarioSolicitado, QStringLiteral("Listado"));
    EXPECT_EQ(Informes(), QStringList{QStringLiteral("Listado")});
    // No report: nothing runs.
    f.CargarInforme(QString());
    f.pbImprimirClick(nullptr);
    // The count is still the one from the earlier run: without a report name the form is not
    // created.
    EXPECT_EQ(creados.size(), 1);
    // topLevelWidgets returns a list of its own, so deleting windows during the loop does not
    // disturb it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("fGENEUINF")) delete w;
}

TEST_F(Disenador, LasAplicacionesSonLasEntradasDelMapaDeProgramas)
{
    // The number decides what is offered: entries 100 and 9900 appear, while 250 and 10000 do not.
    MapaProgramas = {QStringLiteral("Compras=100"), QStringLiteral("Ventas=250"), QStringLiteral("Almacen=9900"),
                     QStringLiteral("Fuera=10000")};
    TfGENECINF &f = Abrir();
    f.CargarInforme(QStringLiteral("M"));
    f.AplicacionesContenedoras = QStringLiteral("Compras,");
    QString ofrecidas;
    DialogosNucleo().seleccionOpciones = [&ofrecidas](TfGENEINIC &, const QString &, const QString &d) {
        ofrecidas = d;
        return QStringLiteral("Compras\r\nAlmacen");
    };
    f.pbConfigurar_PersonalizarMenuClick(nullptr);
    // An asterisk marks what is already chosen, and the names keep the order of the map.
    EXPECT_EQ(ofrecidas, QStringLiteral("Compras*\r\nAlmacen"));
    // The answer has one name on each line and is stored as a list in which each name ends in a
    // comma.
    EXPECT_EQ(f.AplicacionesContenedoras, QStringLiteral("Compras,Almacen,"));
    // Users: code and name, the allowed ones already chosen.
    f.UsuariosAutorizados = QStringLiteral("5,");
    DialogosNucleo().seleccionOpciones = [&ofrecidas](TfGENEINIC &, const QString &, const QString &d) {
        ofrecidas = d;
        return QStringLiteral("1 - Jefe");
    };
    f.pbUsuarios_RestringirAUsuariosClick(nullptr);
    EXPECT_EQ(ofrecidas, QStringLiteral("1 - Jefe\r\n5 - Compras*"));
    // Only the code before the dash is kept. The answer replaces the earlier list, so user 5 is no
    // longer allowed.
    EXPECT_EQ(f.UsuariosAutorizados, QStringLiteral("1,"));
}

} // namespace
