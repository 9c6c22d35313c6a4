// Clauses, statement parameters and the analysis of statements.
#include "tests/genew/GenemoduFixture.h"

#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <QRegularExpression>

namespace {

// Lets the table of cases hold plain literals, which are read as UTF-8, and leaves the options
// empty unless a case gives them.
QString P(const char *sentencia, const char *opciones = "")
{
    return TModuloDatos::GetParametrosSentenciaSQL(QString::fromUtf8(sentencia), QString::fromUtf8(opciones));
}

TEST(GenemoduParametros, NamesOfMarkedParameters)
{
    struct Caso
    {
        const char *sentencia;
        const char *opciones;
        const char *esperado;
    };
    // The mark after the colon stays in the name. A repeated name gets its zero-based place in the
    // list as suffix, not a count of repeats: with &Desde in between, the second $Cliente is _2,
    // and directly after the first it is _1. A default value in brackets is dropped, unless
    // ConValoresPorDefecto asks for it, and then repeats carry no suffix.
    const Caso casos[] = {
        {"SELECT * FROM CLIENTE WHERE Codigo = :$Cliente('C1') AND Alta >= :&Desde AND Zona = :$Cliente", "",
         "$Cliente\r\n&Desde\r\n$Cliente_2"},
        {"SELECT * FROM T WHERE A = :$Cliente('C1') OR B = :$Cliente", "", "$Cliente\r\n$Cliente_1"},
        {"SELECT * FROM T WHERE A = :$Cliente('C1') OR B = :$Cliente", "ConValoresPorDefecto",
         "$Cliente('C1')\r\n$Cliente"},
        {"SELECT * FROM T WHERE A = :#Importe AND B = :*Libre", "", "#Importe\r\n*Libre"},
        // A line break ends the name as a blank does.
        {"SELECT * FROM T WHERE A = :#Importe\r\nAND B = 1", "", "#Importe"},
        // ":" followed by a letter, or a time inside a literal, is no parameter.
        {"SELECT * FROM T WHERE A = :Nombre AND H = '10:30'", "", ""},
        // The name runs to the blank; the scan ends at "::" (an empty piece).
        {"SELECT :$A, :: :$B", "", "$A,"},
        {"", "", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(P(c.sentencia, c.opciones), QString::fromUtf8(c.esperado)) << c.sentencia;
}

TEST(GenemoduMainTable, MainTableOfStatements)
{
    struct Caso
    {
        const char *sentencia;
        const char *esperado;
    };
    // The result is in capitals whatever the statement uses. Tables read by a sub-select are
    // struck out by name, so an outer table of the same name goes too, and the text is empty when
    // none is left. A statement without FROM, such as the UPDATE, has no main table.
    const Caso casos[] = {
        {"SELECT * FROM pedidoc WHERE Numero = 1", "PEDIDOC"},
        {"SELECT * FROM PEDIDOC WHERE Proveedor IN (SELECT Codigo FROM PROVEEDO WHERE Zona = 1)", "PEDIDOC"},
        // The sub-select reads the outer table: it is excluded, and a later FROM wins.
        {"SELECT * FROM PEDIDOC WHERE Numero IN (SELECT Numero FROM PEDIDOC WHERE A = 1) UNION SELECT * FROM LPEDIDOC",
         "LPEDIDOC"},
        // Every sub-select's table is excluded, wherever it stands.
        {"SELECT * FROM PEDIDOC WHERE B IN (SELECT B FROM LPEDIDOC) UNION SELECT * FROM LPEDIDOC", "PEDIDOC"},
        {"SELECT * FROM PEDIDOC WHERE Numero IN (SELECT Numero FROM PEDIDOC WHERE A = 1)", ""},
        {"UPDATE PEDIDOC SET A = 1", ""},
        {"", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TModuloDatos::GetMainSQLTable(QString::fromUtf8(c.sentencia)), QString::fromUtf8(c.esperado))
            << c.sentencia;
}

class GenemoduClausulasTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        // Observaciones is TEXT so that the clause tests meet a column which SQL Server cannot
        // compare with >= or <= directly. The four columns also fix how many range lines are
        // expected.
        Ejecutar(QStringLiteral("CREATE TABLE CLIENTE (Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "Observaciones TEXT NULL, Ventas DECIMAL(28,8) NULL, "
                                "CONSTRAINT CLIENTE_Clave1 PRIMARY KEY (Codigo))"));
    }
};

TEST_F(GenemoduClausulasTest, ObjectTypesByCatalogueAndPrefix)
{
    // The owner and the square brackets are removed before the name is looked up; CLIENTE exists,
    // so the catalogue decides.
    EXPECT_EQ(modulo->TipoObjetoSQLServer(QStringLiteral("dbo.[CLIENTE]"), QStringLiteral("Database")), QStringLiteral("Table"));
    // The names from here on are not in the catalogue, so the type comes from their first two
    // letters: fn, sp or vw, again after owner and brackets are removed.
    EXPECT_EQ(modulo->TipoObjetoSQLServer(QStringLiteral("fnPralixNoExiste"), QStringLiteral("Database")), QStringLiteral("Function"));
    EXPECT_EQ(modulo->TipoObjetoSQLServer(QStringLiteral("spPralixNoExiste"), QStringLiteral("Database")),
              QStringLiteral("Stored Procedure"));
    EXPECT_EQ(modulo->TipoObjetoSQLServer(QStringLiteral("[dbo].[vwPralixNoExiste]"), QStringLiteral("Database")),
              QStringLiteral("View"));
    // The prefixes are compared with their case.
    EXPECT_EQ(modulo->TipoObjetoSQLServer(QStringLiteral("FNPRALIXX"), QStringLiteral("Database")), QStringLiteral("Other"));
    // Neither in the catalogue nor with a known prefix.
    EXPECT_EQ(modulo->TipoObjetoSQLServer(QStringLiteral("NADA"), QStringLiteral("Database")), QStringLiteral("Other"));
}

TEST_F(GenemoduClausulasTest, GeneralTableIsLookedUpInTheGeneralDatabase)
{
    // The table is created through the general connection only. Finding it with "Database" shows
    // that the lookup goes on to the general database when the company one lacks the name.
    general.Execute(QStringLiteral("CREATE TABLE USUARIO (Codigo VARCHAR(10) NOT NULL)"));
    EXPECT_EQ(modulo->TipoObjetoSQLServer(QStringLiteral("USUARIO"), QStringLiteral("Database")), QStringLiteral("Table"));
    EXPECT_EQ(modulo->TipoObjetoSQLServer(QStringLiteral("GENERAL.dbo.USUARIO"), QStringLiteral("Database")),
              QStringLiteral("Table"));
    // A name found in neither database, and without a known prefix, is "Other".
    EXPECT_EQ(modulo->TipoObjetoSQLServer(QStringLiteral("EMPRESA"), QStringLiteral("Database")), QStringLiteral("Other"));
}

TEST_F(GenemoduClausulasTest, WhereClauseWithoutDialog)
{
    // One line per column in table order, each as "from|to", with an empty side meaning no limit.
    // "A|" gives Codigo a lower limit only, the lone "|" skips Nombre, "x|y" limits Observaciones
    // on both sides, and the last line skips Ventas.
    QString rangos = QStringLiteral("A|\r\n|\r\nx|y\r\n|");
    const QString r = modulo->GetClausulaWHERETabla(QStringLiteral("CLIENTE"), rangos, QString(), QStringLiteral("SinInterfaz"));
    // Only the TEXT column is wrapped in a CAST; an ordinary column is compared as it is.
    EXPECT_EQ(r, QStringLiteral("WHERE Codigo >= 'A' AND CAST(Observaciones AS VARCHAR(8000)) >= 'x'"
                                " AND CAST(Observaciones AS VARCHAR(8000)) <= 'y'"));
    // The ranges are passed by reference and may be rewritten, but a complete text comes back
    // unchanged.
    EXPECT_EQ(rangos, QStringLiteral("A|\r\n|\r\nx|y\r\n|"));

    // Fewer lines than columns are allowed, and the missing ones set no limit. CamposCualificados
    // puts the alias C before the column, and the quote in the value is doubled for the literal.
    QString cualificados = QStringLiteral("|O'Brien");
    EXPECT_EQ(modulo->GetClausulaWHERETabla(QStringLiteral("CLIENTE AS C"), cualificados, QString(),
                                            QStringLiteral("SinInterfaz,CamposCualificados")),
              QStringLiteral("WHERE C.Codigo <= 'O''Brien'"));

    // No limits means an empty clause, without the word WHERE. The empty text is filled up to one
    // line per column: four columns, so three line breaks.
    QString vacios;
    EXPECT_EQ(modulo->GetClausulaWHERETabla(QStringLiteral("CLIENTE"), vacios, QString(), QStringLiteral("SinInterfaz")), QString());
    EXPECT_EQ(vacios, QStringLiteral("\r\n\r\n\r\n"));
}

TEST_F(GenemoduClausulasTest, WhereClauseInINIFormAndCancelledDialog)
{
    // In the INI form the line names its column, so neither order nor completeness matters: Nombre
    // is limited although Codigo, which comes first in the table, is not mentioned.
    QString ini = QStringLiteral("Nombre=B|C");
    EXPECT_EQ(modulo->GetClausulaWHERETabla(QStringLiteral("CLIENTE"), ini, QString(), QStringLiteral("SinInterfaz,FormatoINI")),
              QStringLiteral("WHERE Nombre >= 'B' AND Nombre <= 'C'"));
    EXPECT_EQ(ini, QStringLiteral("Nombre=B|C"));

    QString parametrosVistos;
    // Stands in for the selection dialog. It keeps the parameters it was given for the checks
    // below and answers with "Cancelar" on the first line, followed by the data it received.
    HooksGenemodu().seleccionDesdeHasta = [&](const QString &parametros, const QString &datos) {
        parametrosVistos = parametros;
        return QStringLiteral("Cancelar\r\n") + datos;
    };
    QString rangos;
    // Without SinInterfaz the dialog is called. A cancelled one returns the word "Cancelar" in
    // place of a clause, so a caller has to test for it before adding the result to a statement.
    EXPECT_EQ(modulo->GetClausulaWHERETabla(QStringLiteral("CLIENTE"), rangos, QString(), QString()), QStringLiteral("Cancelar"));
    EXPECT_TRUE(parametrosVistos.startsWith(QStringLiteral("Titulo=Preselección de Datos (CLIENTE)\r\nDefinicionCampos=Codigo,ftString,")))
        << parametrosVistos.toStdString();
    // The dialog gets each column as name, type and length: TEXT is announced as ftMemo and
    // DECIMAL as ftFloat.
    EXPECT_TRUE(parametrosVistos.contains(QStringLiteral(";Observaciones,ftMemo,")));
    EXPECT_TRUE(parametrosVistos.contains(QStringLiteral(";Ventas,ftFloat,")));
}

TEST_F(GenemoduClausulasTest, SelectClauseAndCommonFields)
{
    EXPECT_EQ(modulo->GetClausulaSELECTTabla(QStringLiteral("CLIENTE"), QString()),
              QStringLiteral("Codigo,Nombre,Observaciones,Ventas"));
    Ejecutar(QStringLiteral("CREATE TABLE CLIENTE2 (Nombre VARCHAR(40) NULL, Codigo VARCHAR(10) NULL, Otro INT NULL)"));
    // The third argument takes fields out without regard to case, so "nombre" removes Nombre.
    // Observaciones and Ventas are missing in CLIENTE2 and Otro in CLIENTE, which leaves Codigo.
    const QString comunes = modulo->GetCommonFields(QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE2"), QStringLiteral("nombre"));
    EXPECT_EQ(comunes, QStringLiteral("Codigo"));
}

TEST_F(GenemoduClausulasTest, ServerDateAndTimeTexts)
{
    // Only the shape of the texts is checked, since the values move with the clock. An empty
    // argument gives date and time with one blank between them.
    const QString fecha = modulo->GetServerDateTime(QStringLiteral("Date"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(fecha).hasMatch()) << fecha.toStdString();
    const QString hora = modulo->GetServerDateTime(QStringLiteral("Time"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(hora).hasMatch()) << hora.toStdString();
    const QString ambas = modulo->GetServerDateTime(QString());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(ambas).hasMatch())
        << ambas.toStdString();
}

TEST_F(GenemoduClausulasTest, TypedParametersOfAQuery)
{
    TKRMQuery q;
    q.SetSQLText(QStringLiteral("SELECT * FROM CLIENTE WHERE A = :#Uno AND B = :#Dos AND C = :$Nombre('x') AND D = :&Fecha"));
    // Values are separated by "|" and handed out in the order the parameters appear.
    modulo->AsignaParametrosQuery(&q, QStringLiteral("12|12,5|O'Brien|05/03/2024"));
    // The default value 'x' has to leave the statement, as only the name is a parameter; the rest
    // of the text is unchanged.
    EXPECT_EQ(q.SQLText(), QStringLiteral("SELECT * FROM CLIENTE WHERE A = :#Uno AND B = :#Dos AND C = :$Nombre AND D = :&Fecha"));
    ASSERT_EQ(q.Parameters().Count(), 4);
    // The mark alone does not settle a numeric type: with the same "#", "12" becomes an integer
    // and "12,5", with its decimal comma, a float.
    EXPECT_EQ(q.Parameters()[0].DataType, TFieldType::ftInteger);
    EXPECT_EQ(q.Parameters()[0].Value.toInt(), 12);
    EXPECT_EQ(q.Parameters()[1].DataType, TFieldType::ftFloat);
    EXPECT_DOUBLE_EQ(q.Parameters()[1].Value.toDouble(), 12.5);
    EXPECT_EQ(q.Parameters()[2].DataType, TFieldType::ftString);
    EXPECT_EQ(q.Parameters()[2].Size, 255);
    // The quote is not doubled here, because the value travels as a parameter and not inside the
    // statement's text.
    EXPECT_EQ(q.Parameters()[2].Value.toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(q.Parameters()[3].DataType, TFieldType::ftDateTime);
    // The date is read day first: 05/03/2024 is the fifth of March.
    EXPECT_DOUBLE_EQ(q.Parameters()[3].Value.toDouble(), EncodeDate(2024, 3, 5));
}

TEST_F(GenemoduClausulasTest, TypedParametersRunWithTheirValues)
{
    // Ventas is 12, 12.5 and 30, so a limit of 12,5 lets the second row in only if the comma is
    // read as the decimal sign and the comparison includes the limit.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE VALUES ('O''Brien', 'Uno', NULL, 12), ('C2', 'Dos', NULL, 12.5), "
                            "('C3', 'Tres', NULL, 30)"));
    TKRMQuery q;
    // The same name twice takes one value per occurrence, in order.
    q.SetSQLText(QStringLiteral("SELECT Codigo FROM CLIENTE WHERE (Codigo = :$Cliente('C1') OR Codigo = :$Cliente)\r\n"
                                "AND Ventas <= :#Hasta ORDER BY Codigo"));
    // O'Brien goes to the first $Cliente, C2 to the second and 12,5 to #Hasta. Both rows pass the
    // limit, and the ORDER BY puts C2 first.
    modulo->AsignaParametrosQuery(&q, QStringLiteral("O'Brien|C2|12,5"));
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&q, QString()));
    QStringList codigos;
    for (q.First(); !q.Eof(); q.Next()) codigos << q.Fields()[0]->AsString();
    EXPECT_EQ(codigos.join(u','), QStringLiteral("C2,O'Brien"));

    // The same query takes new values after it has run. Its text still holds $Cliente twice, so C3
    // is given twice; 30 is below 100 and one row is left.
    modulo->AsignaParametrosQuery(&q, QStringLiteral("C3|C3|100"));
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&q, QStringLiteral("Silencio")));
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(Dialogos().isEmpty());

    TKRMQuery u;
    u.SetSQLText(QStringLiteral("UPDATE CLIENTE SET Ventas = :#Ventas WHERE Codigo = :$Codigo"));
    // The values follow the order in the text, so the SET value comes before the one in the WHERE.
    modulo->AsignaParametrosQuery(&u, QStringLiteral("7|C3"));
    // EjecutarQuery also runs a statement that returns no rows.
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&u, QString()));
    // Read back through a separate statement. The column has eight decimals, yet the text is "7",
    // without trailing zeros.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Ventas FROM CLIENTE WHERE Codigo = 'C3'"),
                                                 QStringLiteral("Database"), QStringLiteral("PuntoDecimal")),
              QStringLiteral("7"));
}

} // namespace
