// Statements and their result text.
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/GenemoduGrupoEscrituras.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "platform/db/ADODataSet.h"

namespace {

// Fixed beginning of an error answer. The server's own message follows it, so the tests compare
// the start and leave the rest open.
const QString kError = QStringLiteral("Error. No es posible ejecutar la sentencia SQL. Motivo: ");

// Gives each test two articles to start from: 'a' with all its columns filled and 'b' with a NULL
// memo. Many expected texts below depend on exactly these values, so a change here reaches most of
// the tests.
class GenemoduSQLTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "Precio DECIMAL(28,8) NULL, Notas TEXT NULL, "
                                "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (Codigo))"));
        // CHAR(13) + CHAR(10) puts a real line break inside the memo, and 1.5 has a decimal part,
        // so that the treatment of breaks and of the decimal separator can be seen in the result
        // text.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre, Precio, Notas) VALUES ('a', 'Tornillo', 1.5, 'linea 1' + CHAR(13) + CHAR(10) + 'linea 2')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre, Precio, Notas) VALUES ('b', 'Tuerca', 2, NULL)"));
    }

    // Takes the options before the database, the reverse of EjecutarSentenciaSQL, because most
    // tests change the options and keep the database.
    QString Sql(const QString &sentencia, const QString &opciones = QString(),
                const QString &database = QStringLiteral("Database"))
    {
        return TModuloDatos::EjecutarSentenciaSQL(sentencia, database, opciones);
    }
};

TEST_F(GenemoduSQLTest, ResultTextOfRowsAndColumns)
{
    struct Caso
    {
        const char *sentencia;
        const char *opciones;
        QString esperado;
    };
    // Rows are joined by CRLF and columns by "|", and the CRLF after the last row is dropped
    // unless an option keeps it. A query without rows gives an empty text even with FieldNamesON:
    // the header is not written alone.
    const Caso casos[] = {
        {"SELECT Codigo FROM ARTICULO ORDER BY Codigo", "", QStringLiteral("a\r\nb")},
        {"SELECT Codigo FROM ARTICULO ORDER BY Codigo", "NoEliminarUltimoCRLF", QStringLiteral("a\r\nb\r\n")},
        {"SELECT Codigo FROM ARTICULO WHERE Codigo = 'z'", "FieldNamesON", QString()},
        {"SELECT Codigo, Nombre FROM ARTICULO ORDER BY Codigo", "",
         QStringLiteral("a|Tornillo\r\nb|Tuerca")},
        {"SELECT Codigo, Nombre FROM ARTICULO ORDER BY Codigo", "FieldNamesON,DelimitadorStd=;",
         QStringLiteral("Codigo;Nombre\r\na;Tornillo\r\nb;Tuerca")},
        // "," cannot be a delimiter: its value is empty, so "|" stays.
        {"SELECT Codigo, Nombre FROM ARTICULO WHERE Codigo = 'a'", "DelimitadorStd=,", QStringLiteral("a|Tornillo")},
        {"SELECT Codigo AS C1, Nombre AS C2 FROM ARTICULO WHERE Codigo = 'a'", "FormatoINI",
         QStringLiteral("C1=a·C2=Tornillo")},
        {"SELECT Codigo FROM ARTICULO WHERE Codigo = 'b'", "FormatoINI", QStringLiteral("Codigo=b")},
        // A memo in a row of several columns: its line breaks become a blank, or the given text.
        {"SELECT Codigo, Notas, Nombre FROM ARTICULO WHERE Codigo = 'a'", "",
         QStringLiteral("a|linea 1 linea 2|Tornillo")},
        {"SELECT Codigo, Notas, Nombre FROM ARTICULO WHERE Codigo = 'a'", "DelimitadorCRLFMemo=·",
         QStringLiteral("a|linea 1·linea 2|Tornillo")},
        // A memo alone keeps its line breaks.
        {"SELECT Notas FROM ARTICULO WHERE Codigo = 'a'", "", QStringLiteral("linea 1\r\nlinea 2")},
        // Floats in regional format, or with "." in a result of several columns.
        {"SELECT Codigo, Precio FROM ARTICULO WHERE Codigo = 'a'", "PuntoDecimal", QStringLiteral("a|1.5")},
        {"SELECT Codigo, Precio FROM ARTICULO WHERE Codigo = 'a'", "", QStringLiteral("a|1,5")},
        {"SELECT Precio FROM ARTICULO WHERE Codigo = 'a'", "PuntoDecimal", QStringLiteral("1,5")},
        // NULL reads as the empty cell.
        {"SELECT Codigo, Notas FROM ARTICULO WHERE Codigo = 'b'", "", QStringLiteral("b|")},
    };
    // The options are read as UTF-8 because one of them holds "·", which takes two bytes there and
    // would become two characters if read as Latin-1.
    for (const Caso &c : casos)
        EXPECT_EQ(Sql(QString::fromUtf8(c.sentencia), QString::fromUtf8(c.opciones)), c.esperado)
            << c.sentencia << " / " << c.opciones;
}

TEST_F(GenemoduSQLTest, RowguidColumnIsEmptyOrLeftOut)
{
    Ejecutar(QStringLiteral("CREATE TABLE CONGUID (Codigo VARCHAR(10) NOT NULL, rowguid VARCHAR(36) NULL, Nombre VARCHAR(10) NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO CONGUID VALUES ('x', 'F00D', 'n')"));
    // The stored 'F00D' is not shown, yet its cell stays between the delimiters, so a caller that
    // counts columns still finds Nombre in third place.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo, rowguid, Nombre FROM CONGUID")), QStringLiteral("x||n"));
    // With rowguidOFF the cell goes together with its delimiter, and Nombre moves from the third
    // place to the second.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo, rowguid, Nombre FROM CONGUID"), QStringLiteral("rowguidOFF")),
              QStringLiteral("x|n"));
    // The header must lose the same column as the rows, or names and values would no longer line
    // up.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo, rowguid, Nombre FROM CONGUID"), QStringLiteral("FieldNamesON,rowguidOFF")),
              QStringLiteral("Codigo|Nombre\r\nx|n"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo, rowguid FROM CONGUID"), QStringLiteral("FormatoINI")),
              QStringLiteral("Codigo=x·rowguid="));
}

TEST_F(GenemoduSQLTest, LowerCaseSelectIsExecutedNotOpened)
{
    // The table has two rows, so the empty text shows that the statement ran as one without a
    // result. Callers that want rows must write SELECT in capitals or ask for them by option.
    EXPECT_EQ(Sql(QStringLiteral("select Codigo from ARTICULO")), QString());
    // "Query" has the statement opened whatever the case of its first word.
    EXPECT_EQ(Sql(QStringLiteral("select Codigo from ARTICULO WHERE Codigo = 'a'"), QStringLiteral("Query")),
              QStringLiteral("a"));
}

TEST_F(GenemoduSQLTest, QuotedLiteralsKeepTheirDoubleQuotes)
{
    // Double-quoted texts become literals; a double quote inside a literal stays.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = \"a\"")), QStringLiteral("a"));
    // The double quotes lie inside a single-quoted literal and are stored as they are. If they
    // were turned into apostrophes like those of a double-quoted text, the literal would end
    // early.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre) VALUES ('c', 'dice \"hola\"')"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Nombre FROM ARTICULO WHERE Nombre = 'dice \"hola\"'")),
              QStringLiteral("dice \"hola\""));
    // The same literal must also find its row with the XML option.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Nombre = 'dice \"hola\"'"), QStringLiteral("XML")),
              QStringLiteral("c"));
}

TEST_F(GenemoduSQLTest, EmptyComparisonsAlsoMatchNull)
{
    // 'b' has NULL in Notas, and in standard SQL neither = '' nor = NULL is true for a NULL. The
    // row is found because the comparison is rewritten before the server gets it.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Notas = ''")), QStringLiteral("b"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Notas = NULL")), QStringLiteral("b"));
}

// A text run again, after others and after many other texts, is rewritten as it was the first
// time: each statement keeps its own comparisons, and a text read as XML its double quotes.
TEST_F(GenemoduSQLTest, EmptyComparisonsMatchNullEveryTimeATextRunsAgain)
{
    // 'c' holds an empty string where 'b' holds NULL, so both kinds of empty value are in the
    // table. 'd' adds a filled memo and a name with double quotes.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre, Precio, Notas) VALUES ('c', 'Arandela', 12.5, '')"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre, Precio, Notas) VALUES ('d', 'dice \"hola\"', -181.5, 'x')"));
    struct Caso
    {
        QString sentencia;
        QString opciones;
        QString esperado;
    };
    // Comparing with '' finds b (NULL) and c (empty), and <> '' finds the other two, a and d.
    // Adding Precio > 2 leaves c alone: b costs exactly 2 and c 12.5. The last two cases mix the
    // rewriting of empty comparisons with double quotes, kept inside a literal in one and
    // delimiting a text in the other.
    const QList<Caso> casos = {
        {QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Notas = '' ORDER BY Codigo"), QString(), QStringLiteral("b\r\nc")},
        {QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Notas <> '' ORDER BY Codigo"), QString(), QStringLiteral("a\r\nd")},
        {QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Notas = '' AND Precio > 2 ORDER BY Codigo"), QString(), QStringLiteral("c")},
        {QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Nombre = 'dice \"hola\"' AND Notas <> ''"), QStringLiteral("XML"),
         QStringLiteral("d")},
        {QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Nombre = \"Tuerca\" AND Notas = '' ORDER BY Codigo"), QString(),
         QStringLiteral("b")},
    };
    // One round over all the cases. The round number goes into the trace alone, to tell whether a
    // text failed at its first run or at a later one.
    const auto comprobar = [&](int vuelta) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(QStringLiteral("%1: %2 [%3]").arg(vuelta).arg(c.sentencia, c.opciones).toStdString());
            EXPECT_EQ(Sql(c.sentencia, c.opciones).trimmed(), c.esperado);
        }
    };
    comprobar(1);
    comprobar(2);
    // The counter is part of the text, so 600 different statements run between the second round
    // and the third. Whatever is remembered per text must then still be right or be worked out
    // again. The count is 2 at each step: b and c have an empty memo, and no code begins with x.
    for (int i = 0; i < 600; ++i) {
        const QString otra = QStringLiteral("SELECT COUNT(*) FROM ARTICULO WHERE Notas = '' AND Codigo <> 'x%1'").arg(i);
        ASSERT_EQ(Sql(otra).trimmed(), QStringLiteral("2")) << otra.toStdString();
    }
    comprobar(3);
}

TEST_F(GenemoduSQLTest, FailingStatementReportsTheServerMessage)
{
    // "Silenciosa" holds back the dialog but not the answer: the caller still gets the error text
    // and has to check for it.
    const QString r = Sql(QStringLiteral("SELECT NoExiste FROM ARTICULO"), QStringLiteral("Silenciosa"));
    EXPECT_TRUE(r.startsWith(kError)) << r.toStdString();
    // There must be something after the fixed beginning, that is, the reason itself.
    EXPECT_GT(r.size(), kError.size());
    EXPECT_TRUE(Dialogos().isEmpty());

    const QString r2 = Sql(QStringLiteral("SELECT NoExiste FROM ARTICULO"));
    // Showing the error does not change the text that is returned.
    EXPECT_EQ(r2, r);
    ASSERT_EQ(Dialogos().size(), 1);
    // The dialog carries the returned text unchanged, after the "A|" that Dialogos puts before it.
    EXPECT_EQ(Dialogos().first(), QStringLiteral("A|") + r);
    // The failing statement goes out as a separate simple message. The list holds exactly one, so
    // the silent run before it added none.
    EXPECT_EQ(mensajesSimples, QStringList{QStringLiteral("Hay un error en la siguiente Sentencia SQL: \r\nSELECT NoExiste FROM ARTICULO")});
}

// The first row typed: a decimal is its number whatever the regional settings make of its
// text ("12,125" read with "." as the point would be twelve thousand), null is null.
TEST_F(GenemoduSQLTest, FirstRowComesTypedAsTheServerTypedIt)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Precio = 12.125 WHERE Codigo = 'a'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Precio = -181.5 WHERE Codigo = 'b'"));
    // Starts as true so that the check below proves the call itself cleared it.
    bool fallida = true;
    // Descending order puts 'b' first, and the values of 'a' must not appear. The constant 7 has
    // no column name, so the values are found by position.
    const QList<Variant> fila = TModuloDatos::EjecutarSentenciaSQLFila(
        QStringLiteral("SELECT Codigo, Precio, Notas, 7 FROM ARTICULO ORDER BY Codigo DESC"), QStringLiteral("Database"),
        QString(), fallida);
    EXPECT_FALSE(fallida);
    ASSERT_EQ(fila.size(), 4);
    EXPECT_EQ(fila[0], Variant(QStringLiteral("b")));
    EXPECT_TRUE(fila[1].isNumeric()) << fila[1].debugText().toStdString();
    // Exact comparison is sound here because -181.5, like the 12.125 below, has an exact binary
    // representation.
    EXPECT_EQ(fila[1].toDouble(), -181.5);
    // The result text shows a NULL as an empty cell, while the typed row keeps it apart from an
    // empty string.
    EXPECT_TRUE(fila[2].isNull()) << fila[2].debugText().toStdString();
    EXPECT_EQ(fila[3].toInt(), 7);
    // value(0) gives a default Variant when the list is empty, so a missing row fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQLFila(QStringLiteral("SELECT Precio FROM ARTICULO WHERE Codigo = 'a'"),
                                                     QStringLiteral("Database"), QString(), fallida)
                  .value(0)
                  .toDouble(),
              12.125);

    // No row, a write and an empty statement answer no values; only a failure is one.
    struct Caso
    {
        const char *sentencia;
        bool fallida;
    };
    // The UPDATE is valid but matches no row, since no article has the code 'z'. Only the unknown
    // column is a failure, so a caller must look at the flag, not at the empty list, to tell them
    // apart.
    const Caso casos[] = {
        {"SELECT Precio FROM ARTICULO WHERE Codigo = 'z'", false},
        {"UPDATE ARTICULO SET Precio = 2.5 WHERE Codigo = 'z'", false},
        {"", false},
        {"SELECT NoExiste FROM ARTICULO", true},
    };
    for (const Caso &c : casos) {
        // Set to the opposite of what is expected, so the check fails if the call leaves the flag
        // untouched.
        fallida = !c.fallida;
        EXPECT_TRUE(TModuloDatos::EjecutarSentenciaSQLFila(QString::fromUtf8(c.sentencia), QStringLiteral("Database"),
                                                           QStringLiteral("Silenciosa"), fallida)
                        .isEmpty())
            << c.sentencia;
        EXPECT_EQ(fallida, c.fallida) << c.sentencia;
    }
    EXPECT_TRUE(Dialogos().isEmpty());
    // Not silent, the failure is shown as the text answer shows it.
    TModuloDatos::EjecutarSentenciaSQLFila(QStringLiteral("SELECT NoExiste FROM ARTICULO"), QStringLiteral("Database"), QString(),
                                           fallida);
    EXPECT_TRUE(fallida);
    // The silent failure in the cases above left no dialog, so the single one here belongs to this
    // last call.
    ASSERT_EQ(Dialogos().size(), 1);
    EXPECT_TRUE(Dialogos().first().startsWith(QStringLiteral("A|") + kError)) << Dialogos().first().toStdString();
}

TEST_F(GenemoduSQLTest, ValuesBoundToTheStatementsParameters)
{
    bool fallida = true;
    const QString sentencia = QStringLiteral("UPDATE ARTICULO SET Precio = :Precio, Nombre = :Nombre WHERE Codigo = :Codigo");
    // The name holds an apostrophe, a colon, a comma and a percent sign. As a bound value it is
    // not part of the statement's text, so it needs no doubling and its colon does not begin
    // another parameter. A write answers with an empty text.
    EXPECT_EQ(EjecutarSentenciaSQLConValores(sentencia, QStringLiteral("Database"), QString(),
                                             {{QStringLiteral("Precio"), Variant(12.5)},
                                              {QStringLiteral("Nombre"), Variant(QStringLiteral("O'Brien: 2,5 %"))},
                                              {QStringLiteral("Codigo"), Variant(QStringLiteral("a"))}},
                                             fallida),
              QString());
    EXPECT_FALSE(fallida);
    // The same text with other values.
    EjecutarSentenciaSQLConValores(sentencia, QStringLiteral("Database"), QString(),
                                   {{QStringLiteral("Precio"), Variant(-181.5)},
                                    {QStringLiteral("Nombre"), Variant(QStringLiteral("Tuerca"))},
                                    {QStringLiteral("Codigo"), Variant(QStringLiteral("b"))}},
                                   fallida);
    EXPECT_FALSE(fallida);
    // The prices are compared as numbers by the server, so finding both rows shows that 12.5 and
    // -181.5 arrived without passing through regional text. The name comes back character for
    // character.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo, Nombre FROM ARTICULO WHERE Precio = 12.5 OR Precio = -181.5 ORDER BY Codigo")),
              QStringLiteral("a|O'Brien: 2,5 %\r\nb|Tuerca"));

    // A failure is told as the statement without values tells it.
    const QString r = EjecutarSentenciaSQLConValores(QStringLiteral("UPDATE ARTICULO SET NoExiste = :Valor"), QStringLiteral("Database"),
                                                     QStringLiteral("Silenciosa"), {{QStringLiteral("Valor"), Variant(100.5)}},
                                                     fallida);
    // Here the flag was false from the run before, so this call must have set it.
    EXPECT_TRUE(fallida);
    EXPECT_TRUE(r.startsWith(kError)) << r.toStdString();
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduSQLTest, RepeatedStatementRunsWithEachRunsValues)
{
    // A write run again and again with other values, a failing run between them.
    TSentenciaRepetida escribir(QStringLiteral("UPDATE ARTICULO SET Precio = :Precio WHERE Codigo = :Codigo"),
                                QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // The flag is shared by all the runs below, so each check has to follow its own run before the
    // next one overwrites it.
    bool fallida = true;
    EXPECT_EQ(escribir.Ejecutar({{QStringLiteral("Precio"), Variant(12.5)}, {QStringLiteral("Codigo"), Variant(QStringLiteral("a"))}},
                                fallida),
              QString());
    EXPECT_FALSE(fallida);
    // The text cannot become a DECIMAL, so this run fails and leaves the price of 'b' as it was.
    // The object must stay usable afterwards.
    EXPECT_TRUE(escribir.Ejecutar({{QStringLiteral("Precio"), Variant(QStringLiteral("no es un número"))},
                                   {QStringLiteral("Codigo"), Variant(QStringLiteral("b"))}},
                                  fallida)
                    .startsWith(QLatin1String("Error.")));
    EXPECT_TRUE(fallida);
    // The run after the failure uses the same object and succeeds with its own values, and the
    // flag is cleared again.
    escribir.Ejecutar({{QStringLiteral("Precio"), Variant(-181.5)}, {QStringLiteral("Codigo"), Variant(QStringLiteral("b"))}}, fallida);
    EXPECT_FALSE(fallida);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo, Precio FROM ARTICULO ORDER BY Codigo"), QStringLiteral("PuntoDecimal")),
              QStringLiteral("a|12.5\r\nb|-181.5"));

    // A query answers each run's rows.
    TSentenciaRepetida leer(QStringLiteral("SELECT Nombre FROM ARTICULO WHERE Codigo = :Codigo"), QStringLiteral("Database"),
                            QString());
    EXPECT_EQ(leer.Ejecutar({{QStringLiteral("Codigo"), Variant(QStringLiteral("a"))}}, fallida), QStringLiteral("Tornillo"));
    EXPECT_EQ(leer.Ejecutar({{QStringLiteral("Codigo"), Variant(QStringLiteral("b"))}}, fallida), QStringLiteral("Tuerca"));
    // A run without rows must answer an empty text and not the rows of the run before. The flag
    // stays false, for finding nothing is no failure.
    EXPECT_EQ(leer.Ejecutar({{QStringLiteral("Codigo"), Variant(QStringLiteral("z"))}}, fallida), QString());
    EXPECT_FALSE(fallida);

    // On a catalog of its own, what one run leaves open does not reach the next.
    general.Execute(QStringLiteral("CREATE TABLE TRABAJO (Numero INT NOT NULL)"));
    // The statement opens a transaction and never closes it, so its insert counts only if
    // something commits it later.
    TSentenciaRepetida trabajo(QStringLiteral("BEGIN TRANSACTION; INSERT INTO TRABAJO VALUES (:Numero)"),
                               QStringLiteral("?GENERAL"), QStringLiteral("Silenciosa"));
    trabajo.Ejecutar({{QStringLiteral("Numero"), Variant(1)}}, fallida);
    EXPECT_FALSE(fallida);
    trabajo.Ejecutar({{QStringLiteral("Numero"), Variant(2)}}, fallida);
    EXPECT_FALSE(fallida);
    // Both runs succeeded and yet the table is empty: the open transaction of each was undone, and
    // the second run did not commit the insert of the first.
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM TRABAJO"), QString(), QStringLiteral("?GENERAL")), QStringLiteral("0"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

// A query run again answers the columns its table has at that run: a column another
// connection adds between two runs is in the next answer, and its comparison with NULL keeps
// matching rows without a value at every run.
TEST_F(GenemoduSQLTest, RepeatedQueryAnswersTheColumnsOfEachRun)
{
    // A second connection to the same catalog, so the table can change without the connection that
    // runs the repeated query taking part.
    TKRMDatabase otra;
    Conectar(otra, QStringLiteral("Otra"), QStringLiteral("EMP1"), QStringLiteral("SRV_") + dir.path());
    // Without a name, 'b' matches the comparison with NULL, so each run must give two rows: 'a' by
    // its code and 'b' by its missing name.
    Sql(QStringLiteral("UPDATE ARTICULO SET Nombre = NULL WHERE Codigo = 'b'"));
    TSentenciaRepetida leer(QStringLiteral("SELECT * FROM ARTICULO WHERE Codigo = :Codigo OR Nombre = NULL ORDER BY Codigo"),
                            QStringLiteral("Database"), QStringLiteral("PuntoDecimal"));
    bool fallida = true;
    const QString antes = leer.Ejecutar({{QStringLiteral("Codigo"), Variant(QStringLiteral("a"))}}, fallida);
    ASSERT_FALSE(fallida) << antes.toStdString();
    // Splitting at line breaks gives one item per row because a memo among several columns has its
    // own breaks turned into blanks.
    const QStringList filasAntes = antes.split(QStringLiteral("\r\n"));
    ASSERT_EQ(filasAntes.size(), 2) << antes.toStdString();
    // Counts delimiters, one fewer than the columns: three for the four columns of ARTICULO. It
    // serves both as the base for the next count and as the index of the last old column.
    const qsizetype columnas = filasAntes.first().count(u'|');

    otra.Execute(QStringLiteral("ALTER TABLE ARTICULO ADD Nota VARCHAR(20) NULL"));
    otra.Execute(QStringLiteral("UPDATE ARTICULO SET Nota = 'nueva' WHERE Codigo = 'a'"));
    const QString despues = leer.Ejecutar({{QStringLiteral("Codigo"), Variant(QStringLiteral("a"))}}, fallida);
    ASSERT_FALSE(fallida) << despues.toStdString();
    const QStringList filasDespues = despues.split(QStringLiteral("\r\n"));
    ASSERT_EQ(filasDespues.size(), 2) << despues.toStdString();
    // One more delimiter means one more column. An answer built from the columns of the first run
    // would keep the old count.
    EXPECT_EQ(filasDespues.first().count(u'|'), columnas + 1);
    EXPECT_TRUE(filasDespues.first().endsWith(QStringLiteral("|nueva"))) << despues.toStdString();

    // Cuts the new row back to the old columns and compares it with the first answer. For 'b' the
    // row goes from "b||2|" to "b||2||", and its sections 0 to 3 give "b||2|" again.
    EXPECT_EQ(filasDespues.at(1).section(u'|', 0, columnas), filasAntes.at(1));
}

// Repeated writes held in groups of two: another session sees each group when it is full or
// ended; inside the caller's unit of work nothing is committed; a failed write ends the group
// before its message shows.
TEST_F(GenemoduSQLTest, RepeatedWritesAreCommittedInGroups)
{
    TKRMDatabase otra;
    Conectar(otra, QStringLiteral("Otra"), QStringLiteral("EMP1"), QStringLiteral("SRV_") + dir.path());
    // Reads the prices through the other connection, so it shows what has been committed and not
    // what the writing session has pending. Numbers are formatted by QString::number, which uses
    // "." whatever the regional settings.
    const auto precios = [&]() -> QString {
        auto q = std::make_unique<TADOQuery>(nullptr);
        q->SetConnection(&otra);
        q->SetSQLText(QStringLiteral("SELECT Codigo, Precio FROM ARTICULO ORDER BY Codigo"));
        q->Open();
        QStringList filas;
        for (; !q->Eof(); q->Next())
            filas << q->FieldByName(QStringLiteral("Codigo"))->AsString() + u'|'
                    + QString::number(q->FieldByName(QStringLiteral("Precio"))->AsFloat());
        return filas.join(u' ');
    };
    TSentenciaRepetida escribir(QStringLiteral("UPDATE ARTICULO SET Precio = :Precio WHERE Codigo = :Codigo"),
                                QStringLiteral("Database"), QString());
    // The group must open its transaction on the same connection the statement writes through, or
    // the writes would not be part of it.
    ASSERT_EQ(escribir.Conexion(), &database);
    bool fallida = false;
    // The order is the rule for using a group: Escribir before the write, so that the transaction
    // is open, and Escrita after it, to count it and commit a full group. A failed write stops at
    // the first condition and is not counted.
    const auto precio = [&](TGrupoEscrituras &grupo, const char *codigo, const Variant &valor) {
        grupo.Escribir();
        escribir.Ejecutar({{QStringLiteral("Precio"), valor}, {QStringLiteral("Codigo"), Variant(QString::fromLatin1(codigo))}},
                          fallida);
        return !fallida && grupo.Escrita();
    };
    {
        TGrupoEscrituras grupo(escribir.Conexion(), 2);
        EXPECT_FALSE(database.InTransaction()); // nothing taken before the first write
        // First of two writes: the transaction is open and the other session still reads the old
        // prices.
        ASSERT_TRUE(precio(grupo, "a", Variant(12.5)));
        EXPECT_TRUE(database.InTransaction());
        EXPECT_EQ(precios(), QStringLiteral("a|1.5 b|2"));
        // The second write fills the group, which commits both prices at once and leaves no
        // transaction open.
        ASSERT_TRUE(precio(grupo, "b", Variant(-181.5)));
        EXPECT_FALSE(database.InTransaction());
        EXPECT_EQ(precios(), QStringLiteral("a|12.5 b|-181.5"));
        // The third write begins another group with one write in it, so the other session keeps
        // reading 12.5 until the group is ended.
        ASSERT_TRUE(precio(grupo, "a", Variant(2.5)));
        EXPECT_EQ(precios(), QStringLiteral("a|12.5 b|-181.5"));
        // Ending a group that is not full commits what it holds, here the single price 2.5.
        EXPECT_TRUE(grupo.Terminar());
        EXPECT_FALSE(database.InTransaction());
        EXPECT_EQ(precios(), QStringLiteral("a|2.5 b|-181.5"));
    }
    {
        // Ended by its end, whichever way the run ended.
        TGrupoEscrituras grupo(escribir.Conexion(), 2);
        ASSERT_TRUE(precio(grupo, "b", Variant(0.125)));
    }
    // Terminar was not called: the destructor committed the one pending write, and 0.125 is
    // visible to the other session.
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(precios(), QStringLiteral("a|2.5 b|0.125"));

    // The caller opens the unit of work here, so the groups inside it have no right to commit or
    // to close it.
    database.BeginTrans();
    {
        TGrupoEscrituras grupo(escribir.Conexion(), 2);
        // Three writes pass the limit of two, which would commit the first pair if the group did
        // not notice the transaction already open.
        for (const char *codigo : {"a", "b", "a"}) ASSERT_TRUE(precio(grupo, codigo, Variant(7.75)));
        EXPECT_TRUE(grupo.Terminar());
    }
    // Still open after a full group and an explicit end. The rollback then takes back all three
    // writes, so no 7.75 is ever seen from outside.
    EXPECT_TRUE(database.InTransaction());
    database.RollbackTrans();
    EXPECT_EQ(precios(), QStringLiteral("a|2.5 b|0.125"));

    // A failed write: the group is committed before the statement's messages show.
    TGrupoEscrituras grupo(escribir.Conexion(), 10);
    // Runs when the statement fails, before its messages. It holds grupo by reference, so the
    // statement must not fail once that group is gone.
    escribir.AlFallar([&] { grupo.Terminar(); });
    QList<bool> libre;
    // Notes at the moment of the message whether the connection is free of a transaction. Checking
    // after the call would not show it, since the group could have ended later.
    HooksGeneruti().mensajeSimple = [&](const QString &) { libre << !database.InTransaction(); };
    ASSERT_TRUE(precio(grupo, "a", Variant(-12.5)));
    EXPECT_FALSE(precio(grupo, "b", Variant(QStringLiteral("no es un número"))));
    // One message, shown with no transaction open. A message that waits for the user inside one
    // would keep its locks for as long as it stays on screen.
    EXPECT_EQ(libre, QList<bool>{true});
    EXPECT_FALSE(database.InTransaction());
    // The group of ten was far from full, yet the good write of 'a' stays: a failure commits what
    // went before it instead of undoing it. 'b' keeps its earlier price.
    EXPECT_EQ(precios(), QStringLiteral("a|-12.5 b|0.125"));
    EXPECT_FALSE(Dialogos().isEmpty());

    // A statement on a catalog of its own stays outside any unit of work.
    TSentenciaRepetida propia(QStringLiteral("UPDATE ARTICULO SET Precio = 1 WHERE Codigo = 'a'"), QStringLiteral("?EMP1"),
                              QString());
    // Having no connection to share, such a statement gives a group nothing on which to open a
    // transaction.
    EXPECT_EQ(propia.Conexion(), nullptr);
}

TEST_F(GenemoduSQLTest, MissingTableIsCreatedAndTheStatementRunsAgain)
{
    QStringList creadas;
    // Stands in for whatever creates tables in the program. It notes what it was asked for, and
    // returning true tells the caller that the table exists now and the statement can run again.
    HooksGenemodu().crearTabla = [&](const QString &tabla, const QString &db) {
        creadas << tabla + u'@' + db;
        database.Execute(QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" (Codigo VARCHAR(10) NULL, Valor INT NULL)"));
        return true;
    };
    // The new table has no rows, so the repeated UPDATE changes nothing, and the empty answer
    // means that it ran without error.
    EXPECT_EQ(Sql(QStringLiteral("UPDATE NUEVA SET Valor = 1 WHERE Codigo = 'x'")), QString());
    // The hook is called once and gets the catalog in its "?" form, although the statement was
    // given the logical name "Database".
    EXPECT_EQ(creadas, QStringList{QStringLiteral("NUEVA@?EMP1")});
    EXPECT_TRUE(Dialogos().isEmpty());
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM NUEVA")), QStringLiteral("0"));

    // With "No Crear Tabla" the error comes back instead.
    const QString r = Sql(QStringLiteral("UPDATE OTRA SET Valor = 1"), QStringLiteral("No Crear Tabla,Silenciosa"));
    EXPECT_TRUE(r.startsWith(kError)) << r.toStdString();
    // Still the one table from before: the option stops the hook from being called at all, and
    // does not just ignore its result.
    EXPECT_EQ(creadas.size(), 1);
}

TEST_F(GenemoduSQLTest, MissingTableWithoutKernelIsReported)
{
    // No hook is set in this test, so nobody can create the table and the first error goes back to
    // the caller.
    const QString r = Sql(QStringLiteral("UPDATE NUEVA SET Valor = 1"), QStringLiteral("Silenciosa"));
    EXPECT_TRUE(r.startsWith(kError)) << r.toStdString();
}

TEST_F(GenemoduSQLTest, GeneralDatabaseByLogicalName)
{
    general.Execute(QStringLiteral("CREATE TABLE EMPRESA (Codigo INT NOT NULL, Nombre VARCHAR(40) NULL)"));
    general.Execute(QStringLiteral("INSERT INTO EMPRESA VALUES (1, 'Primera')"));
    // EMPRESA is created through the general connection, so a name that led to the company catalog
    // would end in an error. The logical name, the "?" form and the bare catalog name must all
    // reach the same table.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Nombre FROM EMPRESA"), QString(), QStringLiteral("DatabaseGeneral")),
              QStringLiteral("Primera"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Nombre FROM EMPRESA"), QString(), QStringLiteral("?GENERAL")),
              QStringLiteral("Primera"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Nombre FROM EMPRESA"), QString(), QStringLiteral("GENERAL")),
              QStringLiteral("Primera"));
}

TEST_F(GenemoduSQLTest, CachedStatementsDoNotReachTheDatabaseTwice)
{
    TStringList cache;
    // Both the statement and its answer contain "=", the character that separates name and value
    // in a TStringList, so the stored answer has to come back whole.
    const QString con = QStringLiteral("SELECT Codigo + '=' + Nombre FROM ARTICULO ORDER BY Codigo");
    const QString vacia = QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = 'z'");
    const QString primero = modulo->EjecutarSentenciaSQLBuffer(con, cache, QStringLiteral("Database"), QStringLiteral("BufferActivado"));
    EXPECT_EQ(primero, QStringLiteral("a=Tornillo\r\nb=Tuerca"));
    // An empty answer is stored as well. The count of entries below shows it, since the text alone
    // would be the same with or without the cache.
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(vacia, cache, QStringLiteral("Database"), QStringLiteral("BufferActivado")), QString());
    // With the table emptied, a statement that really ran would answer nothing, so the old rows
    // can only come from the cache.
    Ejecutar(QStringLiteral("DELETE FROM ARTICULO"));
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(con, cache, QStringLiteral("Database"), QStringLiteral("BufferActivado")), primero);
    // The lookup ignores case. SELECT is put back in capitals because a statement in lower case is
    // executed and not opened.
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(con.toLower().replace(QLatin1String("select"), QLatin1String("SELECT")),
                                                 cache, QStringLiteral("Database"), QStringLiteral("BufferActivado")),
              primero);
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(vacia, cache, QStringLiteral("Database"), QStringLiteral("BufferActivado")), QString());
    // Two entries for five calls: the first query and the empty one. The spelling in lower case
    // found the entry of the first and added none.
    EXPECT_EQ(cache.Count(), 2);
    // Without the option and with the module's switch off, the statement runs.
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(con, cache, QStringLiteral("Database"), QString()), QString());
}

TEST_F(GenemoduSQLTest, CachedStatementsThatBeginAnotherKeepTheirOwnAnswers)
{
    TStringList cache;
    // This text is exactly how the longer one begins, so a lookup that compares beginnings would
    // confuse the two.
    const QString corta = QStringLiteral("SELECT Nombre FROM ARTICULO WHERE Codigo = 'a'");
    const QString larga = QStringLiteral("SELECT Nombre FROM ARTICULO WHERE Codigo = 'a' OR Codigo = 'b' ORDER BY Codigo");
    // The longer statement is stored first, so that the shorter one meets an entry beginning with
    // its whole text and must still read its own row.
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(larga, cache, QStringLiteral("Database"), QStringLiteral("BufferActivado")),
              QStringLiteral("Tornillo\r\nTuerca"));
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(corta, cache, QStringLiteral("Database"), QStringLiteral("BufferActivado")),
              QStringLiteral("Tornillo"));
    Ejecutar(QStringLiteral("DELETE FROM ARTICULO"));
    // Asked again in the other order, with the table empty, both must come from the cache, each
    // with its own answer.
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(corta, cache, QStringLiteral("Database"), QStringLiteral("BufferActivado")),
              QStringLiteral("Tornillo"));
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(larga, cache, QStringLiteral("Database"), QStringLiteral("BufferActivado")),
              QStringLiteral("Tornillo\r\nTuerca"));
    // A statement of the same length that differs in one letter is another key, and reads the
    // emptied table.
    EXPECT_EQ(modulo->EjecutarSentenciaSQLBuffer(QString(corta).replace(QLatin1String("'a'"), QLatin1String("'b'")), cache,
                                                 QStringLiteral("Database"), QStringLiteral("BufferActivado")),
              QString());
    // The short text, the long one and the variant for 'b', which gets an entry although its
    // answer is empty.
    EXPECT_EQ(cache.Count(), 3);
}

TEST_F(GenemoduSQLTest, InsertSQLKeepsApostrophesAndSkipsEmptyValues)
{
    // The first line names the table and each later one gives a column and its value. The
    // apostrophe is written once, as the call does the doubling, and the column without a value is
    // left out of the insert, so it stays NULL.
    EXPECT_TRUE(TModuloDatos::InsertSQL(QStringLiteral("ARTICULO\r\nCodigo=O'Neill\r\nNombre=\r\nPrecio=3"),
                                        QStringLiteral("Database"), QString()));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo, Nombre, Precio FROM ARTICULO WHERE Codigo = 'O''Neill'"), QStringLiteral("PuntoDecimal")),
              QStringLiteral("O'Neill||3"));
    // The code 'a' exists and is the primary key, so the server refuses the row and the call
    // answers false.
    EXPECT_FALSE(TModuloDatos::InsertSQL(QStringLiteral("ARTICULO\r\nCodigo=a"), QStringLiteral("Database"),
                                         QStringLiteral("Silenciosa")));
}

// A row given column by column stores each value whole in its column, line breaks, "=" and
// quotes included: a value never adds a column.
TEST_F(GenemoduSQLTest, InsertSQLByColumnStoresEachValueInItsColumn)
{
    TFilaInsercion fila(QStringLiteral("ARTICULO"));
    fila.Par(QStringLiteral("Codigo"), QStringLiteral("c"));
    // In the list form the second line of this value would be read as a column with its own value.
    // Precio is given empty below, so a price of 777 in the row would mean that the value had been
    // split.
    fila.Par(QStringLiteral("Nombre"), QStringLiteral("Tornillo\r\nPrecio=777"));
    fila.Par(QStringLiteral("Notas"), QStringLiteral("\"12,5\" O'Neill\r\nsegunda línea = ·"));
    fila.Par(QStringLiteral("Precio"), QString());
    // The check below also shows that a VARCHAR keeps its line break in a result of several
    // columns, unlike a memo, and that "·" is stored as it is when no option asks for its
    // replacement.
    ASSERT_TRUE(TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QString()));
    // The result text shows a memo's line breaks as blanks: they are counted here instead.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Nombre, Precio, REPLACE(Notas, CHAR(13) + CHAR(10), '#') FROM ARTICULO WHERE Codigo = 'c'")),
              QStringLiteral("Tornillo\r\nPrecio=777||\"12,5\" O'Neill#segunda línea = ·"));
    // "SustituirCRLF" still makes "·" a line break.
    TFilaInsercion otra(QStringLiteral("ARTICULO"));
    otra.Par(QStringLiteral("Codigo"), QStringLiteral("d"));
    // The option turns the "·" into CR and LF before storing, so the REPLACE in the query finds
    // one pair and shows it as "#".
    otra.Par(QStringLiteral("Notas"), QStringLiteral("uno·dos"));
    ASSERT_TRUE(TModuloDatos::InsertSQL(otra, QStringLiteral("Database"), QStringLiteral("SustituirCRLF")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT REPLACE(Notas, CHAR(13) + CHAR(10), '#') FROM ARTICULO WHERE Codigo = 'd'")),
              QStringLiteral("uno#dos"));
}

// A name that is no column name, or one given twice, runs nothing and says why; an empty
// table or row is refused as before.
TEST_F(GenemoduSQLTest, InsertSQLRefusesNamesThatAreNoColumns)
{
    // In the first list the name is all that stands before "=", and it must be refused before it
    // becomes part of the statement. In the second, Nombre and nombre count as the same column,
    // and the message quotes the later spelling. In the third, the blank makes the name invalid.
    const struct
    {
        const char *lista, *motivo;
    } casos[] = {
        {"ARTICULO\r\nCodigo=x\r\nCantidad) VALUES (1); --=1",
         "Error: \"Cantidad) VALUES (1); --\" no es un nombre de columna de ARTICULO."},
        {"ARTICULO\r\nCodigo=x\r\nNombre=a\r\nnombre=b", "Error: La columna nombre de ARTICULO se da más de una vez."},
        {"ARTICULO\r\nCodigo=x\r\nNom bre=a", "Error: \"Nom bre\" no es un nombre de columna de ARTICULO."},
    };
    for (const auto &c : casos) {
        EXPECT_FALSE(TModuloDatos::InsertSQL(QString::fromUtf8(c.lista), QStringLiteral("Database"), QString())) << c.lista;
        // Dialogs pile up over the cases, so the reason is searched for in all of them joined
        // together.
        EXPECT_TRUE(Dialogos().join(u'\n').contains(QString::fromUtf8(c.motivo))) << Dialogos().join(u'\n').toStdString();
    }
    TFilaInsercion mala(QStringLiteral("ARTICULO"));
    mala.Par(QStringLiteral("Codigo"), QStringLiteral("y"));
    // Giving the row by column frees the values from any format but not the names, which are
    // checked in the same way.
    mala.Par(QStringLiteral("Nombre=1, Precio"), QStringLiteral("2"));
    EXPECT_FALSE(TModuloDatos::InsertSQL(mala, QStringLiteral("Database"), QStringLiteral("Silenciosa")));
    // Still the two articles of the set-up: none of the refused rows was stored, not even its
    // valid Codigo.
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")), QStringLiteral("2"));
    // A table without columns, an empty list and a row without a table are three separate ways of
    // having nothing to insert, and all answer false.
    EXPECT_FALSE(TModuloDatos::InsertSQL(TFilaInsercion(QStringLiteral("ARTICULO")), QStringLiteral("Database"), QString()));
    EXPECT_FALSE(TModuloDatos::InsertSQL(QString(), QStringLiteral("Database"), QString()));
    TFilaInsercion sinTabla;
    sinTabla.Par(QStringLiteral("Codigo"), QStringLiteral("z"));
    EXPECT_FALSE(TModuloDatos::InsertSQL(sinTabla, QStringLiteral("Database"), QString()));
}

TEST_F(GenemoduSQLTest, EjecutarQueryOpensParenthesisedSelect)
{
    TKRMQuery q;
    // The text begins with "(" and not with SELECT, and must still be opened as a query and not
    // executed as a write.
    q.SetSQLText(QStringLiteral("(SELECT Codigo FROM ARTICULO)"));
    EXPECT_TRUE(TModuloDatos::EjecutarQuery(&q, QString()));
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 2);

    TKRMQuery mala;
    mala.SetSQLText(QStringLiteral("SELECT NoExiste FROM ARTICULO"));
    // The option is spelled "Silencio" here, not "Silenciosa" as in the statements above.
    EXPECT_FALSE(TModuloDatos::EjecutarQuery(&mala, QStringLiteral("Silencio")));
    EXPECT_TRUE(Dialogos().isEmpty());
    // The same failed query can be tried again. The single dialog belongs to this second try,
    // which shows that the first was silent.
    EXPECT_FALSE(TModuloDatos::EjecutarQuery(&mala, QString()));
    ASSERT_EQ(Dialogos().size(), 1);
    // This text has its own beginning, different from kError, so code that looks for one will not
    // find the other.
    EXPECT_TRUE(Dialogos().first().startsWith(QStringLiteral("A|¡No es posible ejecutar la sentencia SQL. Motivo: ")));
}

TEST_F(GenemoduSQLTest, AdoQueryWithTimeLimitAndMissingTable)
{
    TADOQuery q(nullptr, false);
    q.SetConnection(&database);
    q.SetSQLText(QStringLiteral("SELECT Codigo FROM ARTICULO"));
    // The number after "TimeOut=" ends up as the command's time limit on the query itself, where
    // the next check reads it.
    EXPECT_TRUE(TModuloDatos::EjecutarQuery(&q, QStringLiteral("TimeOut=5")));
    EXPECT_EQ(q.CommandTimeout(), 5);
    EXPECT_EQ(q.RecordCount(), 2);

    QStringList creadas;
    HooksGenemodu().crearTabla = [&](const QString &tabla, const QString &db) {
        creadas << tabla + u'@' + db;
        database.Execute(QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" (Valor INT NULL)"));
        return true;
    };
    TADOQuery u(nullptr, false);
    u.SetConnection(&database);
    u.SetSQLText(QStringLiteral("UPDATE NUEVA SET Valor = 1"));
    // The first try fails for want of the table, the hook creates it and the second try succeeds,
    // so the caller sees true and no dialog.
    EXPECT_TRUE(TModuloDatos::EjecutarQuery(&u, QString()));
    // No database name is passed to EjecutarQuery, so the catalog given to the hook has to come
    // from the query's own connection.
    EXPECT_EQ(creadas, QStringList{QStringLiteral("NUEVA@?EMP1")});
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduSQLTest, EmptyStatementGivesEmptyText)
{
    // An empty statement is no error: the answer lacks the error text and equals that of a write
    // that went well.
    EXPECT_EQ(Sql(QString()), QString());
}

} // namespace
