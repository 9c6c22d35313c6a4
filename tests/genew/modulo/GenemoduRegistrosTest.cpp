// Record look-ups, edits and line counters on tables given by name.
#include "tests/genew/GenemoduFixture.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatSettings.h"

#include <functional>

namespace {

// Flattens a record's array of values into plain texts, so that one comparison checks the number
// of fields, their order and their contents together.
QStringList TextosRegistro(const Variant &v)
{
    QStringList r;
    for (const Variant &e : v.items()) r << e.toString();
    return r;
}

class GenemoduRegistrosTest : public GenemoduFixture
{
protected:
    // The base fixture has to be set up first, because the settings and the connection used below
    // come from it. The expected numbers in the tests rest on exactly these rows, so a row added
    // here can shift sums, counters and listings further down.
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        nucleo.valores.insert(QStringLiteral("FormatoFechaSQL"), QStringLiteral("mm/dd/yyyy"));
        // The key is a single text column. Its first row has an apostrophe, a space and accents in
        // the key and a line break in Notas, which makes quoting and text conversion show up in
        // the look-ups.
        Ejecutar(QStringLiteral("CREATE TABLE CLIENTE (Codigo VARCHAR(20) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "Notas TEXT NULL, Saldo DECIMAL(28,8) NULL, Alta DATETIME NULL, "
                                "CONSTRAINT CLIENTE_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE VALUES ('O''Brien Núñez', 'Señor O''Brien', 'una' + CHAR(13) + CHAR(10) + 'dos', 10.5, NULL)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE VALUES ('C2', 'Otro', NULL, 1, NULL)"));
        Ejecutar(QStringLiteral("CREATE TABLE TARIFA (Tarifa VARCHAR(10) NOT NULL, Articulo VARCHAR(10) NOT NULL, Precio DECIMAL(28,8) NULL, "
                                "CONSTRAINT TARIFA_Clave1 PRIMARY KEY (Tarifa, Articulo))"));
        // The two T1 prices add up to 5 and all three to 9. The T2 row has an empty text, not
        // NULL, as the second part of its key.
        Ejecutar(QStringLiteral("INSERT INTO TARIFA VALUES ('T1', 'A1', 2), ('T1', 'A2', 3), ('T2', '', 4)"));
        Ejecutar(QStringLiteral("CREATE TABLE LPEDIDO (Numero INT NOT NULL, Linea INT NOT NULL, Articulo VARCHAR(10) NULL, "
                                "CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (Numero, Linea))"));
        for (int linea = 1; linea <= 5; ++linea)
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (1, %1, 'A%1')").arg(linea));
        // A second document, so that a counter or a renumbering that ignores the document gives a
        // different result.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (2, 1, 'B1')"));
        Ejecutar(QStringLiteral("CREATE TABLE LINEATXT (Documento INT NOT NULL, Linea VARCHAR(5) NOT NULL, "
                                "CONSTRAINT LINEATXT_Clave1 PRIMARY KEY (Documento, Linea))"));
        Ejecutar(QStringLiteral("INSERT INTO LINEATXT VALUES (1, '1'), (1, '2'), (1, 'A'), (2, '9')"));
        Ejecutar(QStringLiteral("CREATE TABLE AGENDA (Fecha DATETIME NOT NULL, Asunto VARCHAR(20) NULL, "
                                "CONSTRAINT AGENDA_Clave1 PRIMARY KEY (Fecha))"));
        Ejecutar(QStringLiteral("INSERT INTO AGENDA VALUES ('2024-03-05 00:00:00', 'Reunión')"));
    }

    // Runs a statement on the active company's connection and gives the result as text: rows are
    // parted by CR LF and the fields of a row by "|".
    QString Sql(const QString &s) { return TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString()); }
};

TEST_F(GenemoduRegistrosTest, ExistenceOfTablesAndRecords)
{
    EXPECT_TRUE(modulo->ExisteTabla(QStringLiteral("CLIENTE")));
    EXPECT_FALSE(modulo->ExisteTabla(QStringLiteral("NOEXISTE")));
    // The quotes belong to the name that is looked for. Placed unescaped in a condition, this text
    // would make it true for every row and the answer would be yes.
    EXPECT_FALSE(modulo->ExisteTabla(QStringLiteral("X' OR '1'='1")));
    // A closing semicolon after the last key item is accepted and does not count as one more,
    // empty item. The next check shows that the beginning of a key is not enough to match.
    EXPECT_TRUE(modulo->ExisteRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien Núñez;"), QString()));
    EXPECT_FALSE(modulo->ExisteRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien"), QString()));
    EXPECT_FALSE(modulo->ExisteRegistroSinTabla(QString(), QStringLiteral("C2"), QString()));
    // Second key item empty: only the record whose second field is empty, unless "ClaveParcial".
    EXPECT_FALSE(modulo->ExisteRegistroSinTabla(QStringLiteral("TARIFA"), QStringLiteral("T1;"), QString()));
    // With "ClaveParcial" the empty second item is left out of the comparison, so T1 alone matches
    // the rows A1 and A2.
    EXPECT_TRUE(modulo->ExisteRegistroSinTabla(QStringLiteral("TARIFA"), QStringLiteral("T1;"), QStringLiteral("ClaveParcial")));
    EXPECT_TRUE(modulo->ExisteRegistroSinTabla(QStringLiteral("TARIFA"), QStringLiteral("T2;"), QString()));
    EXPECT_TRUE(modulo->ExisteRegistroSinTablaIndiceAlt(QStringLiteral("TARIFA"), QStringLiteral("T1;A2"), QString()));
    EXPECT_FALSE(modulo->ExisteRegistroSinTablaIndiceAlt(QStringLiteral("TARIFA"), QStringLiteral("T1;A9"), QString()));
    // A negative answer is an ordinary result for the caller to handle, so none of these look-ups
    // may leave an entry among the dialogs.
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduRegistrosTest, LookUpsByKeyWithQuotesAndAccents)
{
    // The closing semicolon in the field list adds no value: two fields are asked for and two come
    // back.
    const Variant v = modulo->MirarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien Núñez"),
                                                    QStringLiteral("Nombre;Saldo;"));
    // The stored 10.5 is given as text with a decimal comma.
    EXPECT_EQ(TextosRegistro(v), (QStringList{QStringLiteral("Señor O'Brien"), QStringLiteral("10,5")}));
    // An unknown key gives Null, not an array without elements. Callers can tell a missing record
    // by isNull() alone.
    EXPECT_TRUE(modulo->MirarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("nadie"), QString()).isNull());

    // This look-up goes by a field outside the key. The values come back in the order of the
    // requested list, which here differs from the order of the table's columns.
    const Variant c = modulo->ConsultarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("Nombre"),
                                                        QStringLiteral("Señor O'Brien"), QStringLiteral("Codigo;Notas;Nombre"));
    // The CR LF pair stored in Notas comes back as one "·", so the value stays on a single line.
    EXPECT_EQ(TextosRegistro(c), (QStringList{QStringLiteral("O'Brien Núñez"), QStringLiteral("una·dos"), QStringLiteral("Señor O'Brien")}));
    EXPECT_TRUE(modulo->ConsultarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("Nombre"), QStringLiteral("x"),
                                                  QStringLiteral("Codigo")).isNull());
    // A failing statement is no record.
    EXPECT_TRUE(modulo->ConsultarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("NoExiste"), QStringLiteral("x"),
                                                  QStringLiteral("Codigo")).isNull());
}

TEST_F(GenemoduRegistrosTest, LookUpWithEmptyKeyAndShortDate)
{
    Ejecutar(QStringLiteral("CREATE TABLE CODIGOS (Codigo VARCHAR(10) NULL, Texto VARCHAR(10) NULL)"));
    // A unique index stands in for the primary key because primary key columns cannot hold NULL,
    // and this test needs a row whose key is NULL.
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX CODIGOS_Clave1 ON CODIGOS (Codigo)"));
    Ejecutar(QStringLiteral("INSERT INTO CODIGOS VALUES (NULL, 'nulo')"));
    // An empty key text finds the row whose key is NULL.
    EXPECT_EQ(TextosRegistro(modulo->MirarRegistroSinTabla(QStringLiteral("CODIGOS"), QString(), QStringLiteral("Texto"))),
              QStringList{QStringLiteral("nulo")});
    // The short date is read with the day first and a two-digit year: "5/3/24" is 5 March 2024,
    // the stored row. Read with the month first it would be 3 May and nothing would be found.
    EXPECT_EQ(TextosRegistro(modulo->MirarRegistroSinTabla(QStringLiteral("AGENDA"), QStringLiteral("5/3/24"), QStringLiteral("Asunto"))),
              QStringList{QStringLiteral("Reunión")});
}

TEST_F(GenemoduRegistrosTest, EditsAndDeletionsReportMissingRecords)
{
    // Fields and values are two lists matched by position: Nombre takes "D'Artagnan" and Saldo
    // takes "7,25", whose decimal comma must be understood as 7.25.
    EXPECT_TRUE(modulo->EditarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien Núñez"),
                                               QStringLiteral("Nombre;Saldo"), QStringLiteral("D'Artagnan;7,25")));
    // "PuntoDecimal" makes the result use a decimal point, so the text compared here is 7.25 and
    // not 7,25.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Nombre, Saldo FROM CLIENTE WHERE Codigo = 'O''Brien Núñez'"),
                                                 QStringLiteral("Database"), QStringLiteral("PuntoDecimal")),
              QStringLiteral("D'Artagnan|7.25"));
    EXPECT_FALSE(modulo->EditarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("nadie"), QStringLiteral("Nombre"),
                                                QStringLiteral("x")));
    // Confirms that the failed edit neither changed another row nor inserted a new one.
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE Nombre = 'x'")), QStringLiteral("0"));
    // Nothing to do is no failure.
    EXPECT_TRUE(modulo->EditarRegistroSinTabla(QStringLiteral("CLIENTE"), QString(), QStringLiteral("Nombre"), QStringLiteral("x")));

    EXPECT_FALSE(modulo->EliminarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("nadie")));
    // The edit above left Codigo alone, so the record is still found by its first key. Of the two
    // customers only C2 remains, hence the count of 1.
    EXPECT_TRUE(modulo->EliminarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien Núñez")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")), QStringLiteral("1"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduRegistrosTest, SumsOverMatchingRows)
{
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTablaSinTabla(QStringLiteral("TARIFA"), QStringLiteral("Tarifa"), QStringLiteral("T1"),
                                                      QStringLiteral("Precio")), 5.0);
    // Without a field and a value there is no condition, and the whole column is added: 2 + 3 + 4
    // = 9.
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTablaSinTabla(QStringLiteral("TARIFA"), QString(), QString(), QStringLiteral("Precio")), 9.0);
    // No matching row gives 0, so the caller needs no separate check for an empty sum.
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTablaSinTabla(QStringLiteral("TARIFA"), QStringLiteral("Tarifa"), QStringLiteral("T9"),
                                                      QStringLiteral("Precio")), 0.0);
}

// The next number is the highest numeric line of the document plus the step, the third argument.
// The last two arguments are the lower and upper limits of the lines considered, with -1 for no
// limit.
TEST_F(GenemoduRegistrosTest, LineCounters)
{
    // Text lines "1", "2" and "A": the letter does not count.
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LINEATXT"), QStringLiteral("1"), 1, -1, -1), 3);
    // The step is added to the highest line without rounding to a multiple: 2 + 10 = 12.
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LINEATXT"), QStringLiteral("1"), 10, -1, -1), 12);
    // A document without lines starts at the step itself.
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LINEATXT"), QStringLiteral("7"), 1, -1, -1), 1);
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LPEDIDO"), QStringLiteral("1"), 1, -1, -1), 6);
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LPEDIDO"), QStringLiteral("1"), 1, -1, 3), 4);
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LPEDIDO"), QStringLiteral("1"), 1, 4, -1), 6);
    // Without a document, the counter works on the first field of the key: the highest Numero is
    // 2, so the next is 3. Counting on Linea would give 6.
    EXPECT_EQ(modulo->ContadorLinea(QStringLiteral("LPEDIDO"), 1), 3);
    // Inside a unit of work the read holds the number until the unit ends.
    HooksGenemodu().transaccionEnCurso = [] { return true; };
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LINEATXT"), QStringLiteral("1"), 1, -1, -1), 3);
    EXPECT_EQ(modulo->ContadorLinea(QStringLiteral("LPEDIDO"), 1), 3);
    // The hook is taken away again so that the remaining calls run outside a unit of work.
    HooksGenemodu().transaccionEnCurso = nullptr;
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
    EXPECT_EQ(modulo->ContadorLinea(QStringLiteral("LPEDIDO"), 5), 5);
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduRegistrosTest, InsertingALineMovesTheFollowingOnes)
{
    EXPECT_TRUE(modulo->InsertaLineaTablaSinTablaOK(QStringLiteral("LPEDIDO"), QStringLiteral("1;3;")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT CAST(Linea AS VARCHAR(5)) + '=' + Articulo FROM LPEDIDO WHERE Numero = 1 ORDER BY Linea")),
              QStringLiteral("1=A1\r\n2=A2\r\n4=A3\r\n5=A4\r\n6=A5"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Linea FROM LPEDIDO WHERE Numero = 2")), QStringLiteral("1"));

    // In a text column only the numeric lines move: '2' becomes '3', while '1' lies before the
    // insertion point and 'A' is no number.
    EXPECT_TRUE(modulo->InsertaLineaTablaSinTablaOK(QStringLiteral("LINEATXT"), QStringLiteral("1;2")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Linea FROM LINEATXT WHERE Documento = 1 ORDER BY Linea")),
              QStringLiteral("1\r\n3\r\nA"));
    // A line that is not a number gives no position to insert at, and the call reports failure.
    EXPECT_FALSE(modulo->InsertaLineaTablaSinTablaOK(QStringLiteral("LPEDIDO"), QStringLiteral("1;x")));
}

// Company 1 is active; a table object opened on company 2 (by a connection of its own, "?EMP2",
// or through the kernel's second company connection) has the services work on company 2 only.
class RegistrosEnOtraEmpresa : public GenemoduRegistrosTest
{
protected:
    void SetUp() override
    {
        GenemoduRegistrosTest::SetUp();
        server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP2"));
        Conectar(alternativa, QStringLiteral("DatabaseAlt"), QStringLiteral("EMP2"), QStringLiteral("SRV_") + dir.path());
        // The table has the same name and structure as company 1's. A statement sent to the wrong
        // company would therefore run without an error and be noticed only by the rows it touches.
        alternativa.Execute(QStringLiteral("CREATE TABLE LPEDIDO (Numero INT NOT NULL, Linea INT NOT NULL, Articulo VARCHAR(10) NULL, "
                                           "CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (Numero, Linea))"));
    }

    // Company 2's document 1 with lines 1 to 3, and a document 2.
    void LlenarEmpresa2()
    {
        // Emptying the table first lets this run before each case, whatever rows the previous
        // service changed, moved or deleted.
        alternativa.Execute(QStringLiteral("DELETE FROM LPEDIDO"));
        alternativa.Execute(QStringLiteral("INSERT INTO LPEDIDO VALUES (1, 1, 'C1'), (1, 2, 'C2'), (1, 3, 'C3'), (2, 1, 'D1')"));
    }

    // The rows of a company's LPEDIDO as "document/line=article", in key order.
    static QString Lineas(const QString &database)
    {
        // The row breaks become blanks so that a whole table fits in one short expected text.
        return TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT CAST(Numero AS VARCHAR(5)) + '/' + CAST(Linea AS VARCHAR(5)) + '=' + Articulo "
                           "FROM LPEDIDO ORDER BY Numero, Linea"),
            database, QString()).replace(QLatin1String("\r\n"), QLatin1String(" "));
    }

    TKRMDatabase alternativa;
};

// Each service receives a table object opened on company 2. After each call three things are
// compared: the reply, company 2's rows, and company 1's rows, which must be as they were at the
// start.
TEST_F(RegistrosEnOtraEmpresa, ServicesOfATableWorkOnItsOwnCompany)
{
    const QString empresa1 = Lineas(QStringLiteral("Database"));
    // Stops the test if the starting rows are not the expected ones, since every later comparison
    // with company 1 uses this text.
    ASSERT_EQ(empresa1, QStringLiteral("1/1=A1 1/2=A2 1/3=A3 1/4=A4 1/5=A5 2/1=B1"));
    struct Caso
    {
        const char *servicio;
        // Replies are turned into text so that services returning truth values, numbers and field
        // values share one table of cases; a true result reads "1".
        std::function<QString(TModuloDatos &, TKRMTable &)> llamada;
        QString respuesta;
        QString empresa2;
    };
    // Places the table on a line of document 1. The services that get a table object without a key
    // take the document from its current record.
    auto enLinea = [](TKRMTable &t, int linea) {
        EXPECT_TRUE(t.Locate(QStringLiteral("Numero;Linea"), Variant::fromArray({Variant(1), Variant(linea)})));
    };
    const Caso casos[] = {
        {"ConsultarRegistro",
         [](TModuloDatos &m, TKRMTable &t) {
             return m.ConsultarRegistro(&t, QStringLiteral("Numero;Linea"), QStringLiteral("1;2"),
                                        QStringLiteral("Articulo;Linea")).items().first().toString();
         },
         QStringLiteral("C2"), QStringLiteral("1/1=C1 1/2=C2 1/3=C3 2/1=D1")},
        {"EditarRegistro",
         [](TModuloDatos &m, TKRMTable &t) {
             const bool ok = m.EditarRegistro(&t, QStringLiteral("1;2"), QStringLiteral("Articulo"), QStringLiteral("Nuevo"));
             // The caller's table shows the change.
             return QString::number(ok) + u' ' + t.FieldByName(QStringLiteral("Articulo"))->AsString();
         },
         QStringLiteral("1 Nuevo"), QStringLiteral("1/1=C1 1/2=Nuevo 1/3=C3 2/1=D1")},
        {"EliminarRegistro",
         [](TModuloDatos &m, TKRMTable &t) { return QString::number(m.EliminarRegistro(&t, QStringLiteral("1;3"))); },
         QStringLiteral("1"), QStringLiteral("1/1=C1 1/2=C2 2/1=D1")},
        {"ContadorLinea",
         [enLinea](TModuloDatos &m, TKRMTable &t) {
             enLinea(t, 2);
             return QString::number(m.ContadorLinea(&t, 1, -1, -1));
         },
         QStringLiteral("4"), QStringLiteral("1/1=C1 1/2=C2 1/3=C3 2/1=D1")},
        {"ContadorLinea con límites",
         [enLinea](TModuloDatos &m, TKRMTable &t) {
             enLinea(t, 1);
             return QString::number(m.ContadorLinea(&t, 10, -1, 2));
         },
         QStringLiteral("12"), QStringLiteral("1/1=C1 1/2=C2 1/3=C3 2/1=D1")},
        {"InsertaLineaTablaOK",
         [enLinea](TModuloDatos &m, TKRMTable &t) {
             enLinea(t, 2);
             return QString::number(m.InsertaLineaTablaOK(&t, t.GetBookmark()));
         },
         QStringLiteral("1"), QStringLiteral("1/1=C1 1/3=C2 1/4=C3 2/1=D1")},
    };
    // Opened by a connection of its own, and through the kernel's second company connection.
    for (const QString &apertura : {QStringLiteral("?EMP2"), QStringLiteral("EMP2")}) {
        // The lambda takes the text by copy, because it is handed over and called later, when the
        // table is opened. The second company's connection is offered only in the round that opens
        // by the plain name.
        AsignarConexionesKernel([this, apertura](QObject *) {
            return apertura.startsWith(u'?') ? QList<TKRMDatabase *>{&database, &general}
                                             : QList<TKRMDatabase *>{&database, &general, &alternativa};
        });
        for (const Caso &c : casos) {
            SCOPED_TRACE(apertura.toStdString() + ' ' + c.servicio);
            LlenarEmpresa2();
            // A new table object for every case keeps cursor position and loaded rows from passing
            // from one service to the next.
            TKRMTable tabla;
            tabla.SetTableName(QStringLiteral("LPEDIDO"));
            tabla.SetDatabaseName(apertura);
            tabla.Open();
            // If the table had opened on another database, the checks below would prove nothing,
            // so the test ends here.
            ASSERT_EQ(tabla.Connection()->DatabaseName(), QStringLiteral("EMP2"));
            enLinea(tabla, 2);
            EXPECT_EQ(c.llamada(*modulo, tabla), c.respuesta);
            EXPECT_EQ(Lineas(QStringLiteral("?EMP2")), c.empresa2);
            EXPECT_EQ(Lineas(QStringLiteral("Database")), empresa1);
        }
    }
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
}

// A table that company 1 does not have at all: its keys come from company 2's catalogue.
TEST_F(RegistrosEnOtraEmpresa, KeysComeFromTheTablesOwnDatabase)
{
    alternativa.Execute(QStringLiteral("CREATE TABLE LALBARAN (Albaran INT NOT NULL, Linea INT NOT NULL, "
                                       "CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (Albaran, Linea))"));
    alternativa.Execute(QStringLiteral("INSERT INTO LALBARAN VALUES (7, 1), (7, 2), (8, 9)"));
    TKRMTable tabla;
    tabla.SetTableName(QStringLiteral("LALBARAN"));
    tabla.SetDatabaseName(QStringLiteral("?EMP2"));
    tabla.Open();
    // The opened table stands on a row of document 7, whose last line is 2, so the result is 3.
    // Taking in document 8 would give 10.
    EXPECT_EQ(modulo->ContadorLinea(&tabla, 1, -1, -1), 3);
    EXPECT_TRUE(modulo->EditarRegistro(&tabla, QStringLiteral("7;2"), QStringLiteral("Linea"), QStringLiteral("5")));
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Linea FROM LALBARAN WHERE Albaran = 7 ORDER BY Linea"),
                                                 QStringLiteral("?EMP2"), QString()),
              QStringLiteral("1\r\n5"));
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
}

TEST(GenemoduTablaVacia, ClosedOrMissingDataSetIsEmpty)
{
    // A missing data set and one that was never opened both count as empty, so callers may ask
    // without checking first.
    EXPECT_TRUE(TModuloDatos::EsTablaVacia(nullptr));
    TKRMQuery q;
    EXPECT_TRUE(TModuloDatos::EsTablaVacia(&q));
}

} // namespace
