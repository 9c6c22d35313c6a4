/*
 * Checks the free functions that turn parameters, variants and typed values into text: tokens,
 * connection strings, SQL literals and query results. Many results depend on two globals,
 * FormatSettings and FormatoFechaValorSQL, so the base fixture sets the first and restores the
 * second around each test. Most groups compare exact text, as the output goes into statements or
 * connection strings where one character matters. The last group derives its fixture from the base
 * one and runs statements against an embedded server on a temporary folder.
 */
#include "genew/datos/KRMHelpers.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"
#include "platform/server/Server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include "platform/rtl/Crlf.h"

#ifndef KRM_PRINTTO_QSTRING
#define KRM_PRINTTO_QSTRING
// The quotes make empty texts and outer blanks visible in a failure message, which matters for
// values such as " clave ".
static inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace {


// Spanish regional settings and an untouched FormatoFechaValorSQL for each test.
class KRMHelpersTest : public ::testing::Test
{
protected:
    // Several tests assign this global, and without the restore their format would carry over to
    // whichever test runs next.
    void TearDown() override { FormatoFechaValorSQL = m_formato; }

    // GoogleTest builds a new fixture object for each test, so the Spanish settings are applied
    // again even after a test that edits FormatSettings directly.
    ScopedFormatSettings m_ajustes{SpanishFormatSettings()};
    // Initialised when the fixture is built, before the test body can change the global, so it
    // holds the value TearDown has to put back.
    QString m_formato = FormatoFechaValorSQL;
};

// ------------------------------------------------------------------ tokens and names

TEST_F(KRMHelpersTest, ObtenerTokenCountsEmptyPartsAndDefaultsToBar)
{
    struct Caso
    {
        // Counts from zero. Values outside the parts, -1 included, give the empty text and no
        // error.
        int indice;
        const char *texto;
        // Matched as a whole, not character by character: "uno::dos::tres" cut at "::" gives three
        // parts, and index 1 is "dos".
        const char *separador;
        const char *esperado;
    };
    const Caso casos[] = {
        {0, "a|b", "|", "a"},
        {1, "a|b", "|", "b"},
        {3, "a|b", "|", ""},          // fewer parts than the index
        {1, "a||b", "|", ""},         // two adjacent separators: an empty middle part
        {2, "a||b", "|", "b"},
        {0, "", "|", ""},             // the empty text has no parts
        {5, "", ";", ""},
        {1, "x|y", "", "y"},          // an empty separator means "|"
        {1, "uno::dos::tres", "::", "dos"},
        {-1, "a|b", "|", ""},
    };
    // EXPECT does not stop the loop, so one run reports every failing case, each with its index
    // and text.
    for (const Caso &c : casos)
        EXPECT_EQ(ObtenerToken(c.indice, QString::fromUtf8(c.texto), QString::fromUtf8(c.separador)),
                  QString::fromUtf8(c.esperado))
            << c.indice << " of " << c.texto;
}

TEST_F(KRMHelpersTest, QuitarPropietarioDropsOnlyASingleOwner)
{
    EXPECT_EQ(QuitarPropietario(QStringLiteral("dbo.ARTICULO")), QStringLiteral("ARTICULO"));
    EXPECT_EQ(QuitarPropietario(QStringLiteral("ARTICULO")), QStringLiteral("ARTICULO"));
    // Two dots mean a database name comes before the owner. Cutting there would point the
    // statement at another database, so the text comes back unchanged.
    EXPECT_EQ(QuitarPropietario(QStringLiteral("EMP7.dbo.FACTURA")), QStringLiteral("EMP7.dbo.FACTURA"));
    EXPECT_EQ(QuitarPropietario(QString()), QString());
}

TEST_F(KRMHelpersTest, ValorEntreMarcasFindsTheServerOfAConnectionString)
{
    const QString cadena = QStringLiteral(
        "Provider=SQLOLEDB;Initial Catalog=EMP1;Data Source=SERVIDOR\\SQL;Application Name=X");
    EXPECT_EQ(ValorEntreMarcas(cadena, QStringLiteral("Data Source="), QStringLiteral(";")),
              QStringLiteral("SERVIDOR\\SQL"));
    // With no closing mark after the value, the rest of the text is the value. This is the case of
    // a Data Source at the end of the string.
    EXPECT_EQ(ValorEntreMarcas(QStringLiteral("Provider=X;Data Source=S"), QStringLiteral("Data Source="),
                               QStringLiteral(";")),
              QStringLiteral("S"));
    // Without the opening mark there is nothing to return, so the result is empty, not the whole
    // text.
    EXPECT_EQ(ValorEntreMarcas(QStringLiteral("Provider=X"), QStringLiteral("Data Source="), QStringLiteral(";")),
              QString());
}

// ------------------------------------------------------------------ connection strings

TStringList Parametros(const QString &driver, const QString &autenticacion)
{
    // The shared list for the connection string tests. Its password holds a semicolon, so every
    // test that writes the credentials also goes through the quoting.
    TStringList p;
    p.Add(QStringLiteral("ALIAS NAME=EMPRESA"));
    p.Add(QStringLiteral("DATABASE NAME=EMP1"));
    p.Add(QStringLiteral("DRIVER NAME=") + driver);
    p.Add(QStringLiteral("SERVER NAME=SRV01"));
    p.Add(QStringLiteral("USER NAME=sa"));
    p.Add(QStringLiteral("HOST NAME=PC1"));
    p.Add(QStringLiteral("PASSWORD=cl;ave"));
    p.Add(QStringLiteral("APPLICATION NAME=Dorvantix_OFERTAS|U1"));
    // An empty argument leaves the line out altogether, which is a different case from a line that
    // says NO. Both have to end in SQL Server authentication.
    if (!autenticacion.isEmpty()) p.Add(QStringLiteral("AUTENTICACION WINDOWS=") + autenticacion);
    return p;
}

TEST_F(KRMHelpersTest, ConstruirCadenaConexionSqlServerAuthentication)
{
    // The empty driver also exercises the fallback to SQLOLEDB.
    const TStringList p = Parametros(QString(), QStringLiteral("NO"));
    // A value with a separator goes between quotes.
    EXPECT_EQ(ConstruirCadenaConexion(&p),
              QStringLiteral("Provider=SQLOLEDB;Persist Security Info=False;User ID=sa;Password=\"cl;ave\";"
                             "Connect Timeout=0;Initial Catalog=EMP1;Data Source=SRV01;"
                             "Application Name=Dorvantix_OFERTAS|U1"));
}

TEST_F(KRMHelpersTest, ConstruirCadenaConexionWindowsAuthentication)
{
    const TStringList p = Parametros(QStringLiteral("SQLNCLI11"), QStringLiteral("SI"));
    // SI puts Integrated Security in the string and leaves out User ID, Password and Connect
    // Timeout, even though the list still holds a user and a password.
    EXPECT_EQ(ConstruirCadenaConexion(&p),
              QStringLiteral("Provider=SQLNCLI11;Integrated Security=SSPI;Persist Security Info=False;"
                             "Initial Catalog=EMP1;Data Source=SRV01;Application Name=Dorvantix_OFERTAS|U1"));
}

TEST_F(KRMHelpersTest, ConstruirCadenaConexionMsOleDbSql19AddsItsSettings)
{
    const QString extra = QStringLiteral(
        ";Use Encryption for Data=Optional;DataTypeCompatibility=80;MARS Connection=True");
    const TStringList windows = Parametros(QStringLiteral("MSOLEDBSQL19"), QStringLiteral("SI"));
    EXPECT_EQ(ConstruirCadenaConexion(&windows),
              QStringLiteral("Provider=MSOLEDBSQL19;Integrated Security=SSPI;Persist Security Info=False;"
                             "Initial Catalog=EMP1;Data Source=SRV01;Application Name=Dorvantix_OFERTAS|U1")
                  + extra);
    // The ".1" lies beyond the compared characters, so this driver gets the same settings as
    // MSOLEDBSQL19. With no authentication line, the user is written too.
    const TStringList sql = Parametros(QStringLiteral("MSOLEDBSQL19.1"), QString());
    EXPECT_TRUE(ConstruirCadenaConexion(&sql).endsWith(extra));
    EXPECT_TRUE(ConstruirCadenaConexion(&sql).contains(QLatin1String(";User ID=sa;")));
    // Only the first twelve characters count: "MSOLEDBSQL" alone adds nothing.
    const TStringList otro = Parametros(QStringLiteral("MSOLEDBSQL"), QString());
    EXPECT_FALSE(ConstruirCadenaConexion(&otro).contains(QLatin1String("MARS")));
}

// Every parameter reaches the connection as it is, whatever it holds: the password and the
// other values read back from the connection text unchanged and no value adds a setting.
TEST_F(KRMHelpersTest, ConstruirCadenaConexionKeepsEveryValueWhole)
{
    // Each value would break a simple joining of the parts in its own way: separators, either kind
    // of quote, braces, outer blanks that parsing could trim, and a text that looks like more
    // settings. The last is long and ends in a separator, so it needs quoting at a length where a
    // fixed buffer would cut it.
    const QString valores[] = {
        QStringLiteral("cl;ave"), QStringLiteral("cl'ave"), QStringLiteral("cl\"ave"), QStringLiteral("'clave'"),
        QStringLiteral("\"clave\""), QStringLiteral("{clave}"), QStringLiteral("{cl;ave}"), QStringLiteral("a'b\";c{d}"),
        QStringLiteral(";Initial Catalog=OTRA;Data Source=OTRO"), QStringLiteral(" clave "), QString(3000, u'k') + u';',
    };
    for (const QString &v : valores) {
        for (const char *windows : {"NO", "SI"}) {
            // Cut to 40 characters so that the 3000 character value does not flood the trace.
            SCOPED_TRACE(v.left(40).toStdString() + " " + windows);
            // A fresh list on each pass, so nothing from the previous value or mode remains.
            // setValue then replaces the lines Parametros wrote.
            TStringList p = Parametros(QString(), QString::fromLatin1(windows));
            p.setValue(QStringLiteral("PASSWORD"), v);
            p.setValue(QStringLiteral("USER NAME"), v);
            p.setValue(QStringLiteral("APPLICATION NAME"), v);
            const TConnectionString cs(ConstruirCadenaConexion(&p));
            if (QLatin1String(windows) == QLatin1String("NO")) {
                EXPECT_EQ(cs.Value(QStringLiteral("Password")), v);
                EXPECT_EQ(cs.Value(QStringLiteral("User ID")), v);
                // Provider, Persist Security Info, User ID, Password, Connect Timeout, Initial
                // Catalog, Data Source and Application Name make 8. A value that escaped its
                // quotes would raise the count or change the catalog or server checked below.
                EXPECT_EQ(cs.Items().size(), 8);
            } else {
                EXPECT_FALSE(cs.Has(QStringLiteral("Password")));
                // Integrated Security comes in while User ID, Password and Connect Timeout go out,
                // so 8 becomes 6.
                EXPECT_EQ(cs.Items().size(), 6);
            }
            EXPECT_EQ(cs.Value(QStringLiteral("Application Name")), v);
            EXPECT_EQ(cs.Value(QStringLiteral("Initial Catalog")), QStringLiteral("EMP1"));
            EXPECT_EQ(cs.Value(QStringLiteral("Data Source")), QStringLiteral("SRV01"));
        }
    }
}

TEST_F(KRMHelpersTest, ConstruirCadenaConexionWithoutListOrValues)
{
    // No list gives no string at all, while an empty list gives the complete string with blank
    // values. Callers can tell the two apart.
    EXPECT_EQ(ConstruirCadenaConexion(nullptr), QString());
    const TStringList vacia;
    EXPECT_EQ(ConstruirCadenaConexion(&vacia),
              QStringLiteral("Provider=SQLOLEDB;Persist Security Info=False;User ID=;Password=;"
                             "Connect Timeout=0;Initial Catalog=;Data Source=;Application Name="));
}

// ------------------------------------------------------------------ variants

TEST_F(KRMHelpersTest, VariantATextoByKind)
{
    // Only the first element of an array counts: A1 is returned and 7 is ignored. An empty array,
    // checked at the end, gives the empty text.
    EXPECT_EQ(VariantATexto(Variant::fromArray({Variant(QStringLiteral("A1")), Variant(7)})),
              QStringLiteral("A1"));
    EXPECT_EQ(VariantATexto(Variant::fromArray({Variant(12)})), QStringLiteral("12"));
    EXPECT_EQ(VariantATexto(Variant(QStringLiteral("O'Brien"))), QStringLiteral("O'Brien"));
    EXPECT_EQ(VariantATexto(Variant(-42)), QStringLiteral("-42"));
    // Larger than a 32-bit integer can hold, so a conversion through int would change the digits.
    EXPECT_EQ(VariantATexto(Variant(qint64(9000000000LL))), QStringLiteral("9000000000"));
    // A byte gives the empty text, unlike the other integers here, which are written as digits.
    EXPECT_EQ(VariantATexto(Variant::fromByte(5)), QString());
    EXPECT_EQ(VariantATexto(Variant(12.5)), QStringLiteral("12,5")); // regional text
    EXPECT_EQ(VariantATexto(Variant::null()), QString());
    EXPECT_EQ(VariantATexto(Variant()), QString());
    EXPECT_EQ(VariantATexto(Variant::fromArray({})), QString());
}

TEST_F(KRMHelpersTest, VarRecAVariantKeepsValuesAndTurnsDatesIntoText)
{
    EXPECT_EQ(VarRecAVariant(TVarRec(7)), Variant(7));
    EXPECT_EQ(VarRecAVariant(TVarRec(true)), Variant(true));
    EXPECT_EQ(VarRecAVariant(TVarRec(QChar(u'Z'))), Variant(QStringLiteral("Z")));
    EXPECT_EQ(VarRecAVariant(TVarRec(QStringLiteral("Ñandú"))), Variant(QStringLiteral("Ñandú")));
    // A plain C string has to arrive as text and not be taken for a pointer or a boolean.
    EXPECT_EQ(VarRecAVariant(TVarRec("A")), Variant(QStringLiteral("A")));
    EXPECT_EQ(VarRecAVariant(TVarRec(Variant(QStringLiteral("v")))), Variant(QStringLiteral("v")));
    EXPECT_TRUE(VarRecAVariant(TVarRec(nullptr)).isNull());
    EXPECT_TRUE(VarRecAVariant(TVarRec()).isNull());
    // A float that is a valid date-time becomes its regional date-time text.
    EXPECT_EQ(VarRecAVariant(TVarRec(EncodeDate(2024, 4, 3))), Variant(QStringLiteral("03/04/2024")));
    EXPECT_EQ(VarRecAVariant(TVarRec(EncodeDateTime(2024, 4, 3, 14, 5, 0, 0))),
              Variant(QStringLiteral("03/04/2024 14:05:00")));
    // One outside the date-time range stays a number.
    EXPECT_EQ(VarRecAVariant(TVarRec(1.0e10)), Variant(1.0e10));
    // The range has a lower end too, so a large negative number also keeps its value.
    EXPECT_EQ(VarRecAVariant(TVarRec(-1.0e7)), Variant(-1.0e7));
}

// ------------------------------------------------------------------ SQL literals

TEST_F(KRMHelpersTest, ValorSQLByColumnType)
{
    // Month first, the opposite of the regional order, so a date that was merely copied would
    // show: 03/04/2024 is read as 3 April and written as 04/03/2024.
    FormatoFechaValorSQL = QStringLiteral("mm/dd/yyyy");
    struct Caso
    {
        // Text in the regional form, as a user would type it. Numbers are read with a decimal
        // comma, so "12,5" is a number while "12.5" is not and becomes 0.
        const char *valor;
        // Chooses the form of the literal. The integer types give a quoted number, the other
        // numeric types a bare one with a decimal point, and any name not recognised gives quoted
        // text. Since case matters, "Decimal" falls into that last group.
        const char *tipo;
        // Matters only for datetime. A name with "Hora" in it keeps the time and sets the date to
        // day zero, 12/30/1899; other names keep the date and drop the time.
        const char *campo;
        const char *esperado;
    };
    // Decimal, numeric and money get six decimals, though a zero is written as plain 0. Float and
    // real get up to 17 significant digits, enough to read back the same double: 2,5 is exact in
    // binary and stays 2.5, while 5,2 shows as 5.2000000000000002. Text that cannot be read as a
    // number becomes zero, and so does an integer past 2147483647; neither raises an error.
    const Caso casos[] = {
        {"12,5", "decimal", "Importe", "12.500000"},
        {"1234567,125", "decimal", "Importe", "1234567.125000"},
        {"0", "decimal", "Importe", "0"},
        {"abc", "decimal", "Importe", "0"},
        {"", "decimal", "Importe", "0"},
        {"12.5", "decimal", "Importe", "0"},          // read with the regional decimal comma
        {"7", "int", "Codigo", "'7'"},
        {"-3", "smallint", "Linea", "'-3'"},
        {"x", "int", "Codigo", "'0'"},
        {"7,5", "int", "Codigo", "'0'"},
        {"007", "int", "Codigo", "'7'"},                 // written as the number's own text
        {"0", "int", "Codigo", "'0'"},
        {"123456789", "int", "Codigo", "'123456789'"},
        {"2147483647", "int", "Codigo", "'2147483647'"},
        {"2147483648", "int", "Codigo", "'0'"},          // beyond an int
        {"12a", "int", "Codigo", "'0'"},
        {"", "int", "Codigo", "'0'"},
        {"Tornillo", "varchar", "Nombre", "'Tornillo'"},
        {"O'Brien", "varchar", "Nombre", "'O''Brien'"},  // apostrophe doubled
        {"''", "text", "Notas", "''''''"},
        {"1,5", "numeric", "Cantidad", "1.500000"},       // every numeric type is the number
        {"-181,5", "money", "Importe", "-181.500000"},
        {"2,5", "float", "PorcentajeIVA", "2.5"},          // a float with every digit it holds
        {"5,2", "real", "PorcentajeRE", "5.2000000000000002"},
        {"0,1", "float", "Tipo", "0.10000000000000001"},
        {"siete", "float", "Tipo", "0"},
        {"1,5", "bit", "Marca", "'1,5'"},                  // an unlisted type is quoted as text
        {"7", "INT", "Codigo", "'7'"},                     // type names compare exactly
        {"12,5", "Decimal", "Importe", "'12,5'"},
        {"14:05", "datetime", "HoraInicio", "'12/30/1899 14:05:00'"},
        {"03/04/2024 09:30:15", "datetime", "HoraFin", "'12/30/1899 09:30:15'"},
        {"03/04/2024", "datetime", "Fecha", "'04/03/2024'"},
        {"03/04/2024 14:05", "datetime", "Fecha", "'04/03/2024'"},
        {"no es fecha", "datetime", "Fecha", "'12/30/1899'"},  // counts as day zero
        {"14:05", "datetime", "hora", "'12/30/1899'"},          // "Hora" is case-sensitive
    };
    for (const Caso &c : casos) {
        const QString valor = QString::fromUtf8(c.valor), tipo = QString::fromUtf8(c.tipo),
                      campo = QString::fromUtf8(c.campo);
        EXPECT_EQ(ValorSQL(valor, tipo, campo), QString::fromUtf8(c.esperado))
            << c.valor << " as " << c.tipo << " " << c.campo;
        // The literal written at the end of a statement is the same one.
        QString sentencia = QStringLiteral("WHERE X = ");
        // This variant adds to the text it is given, so the comparison also proves that the start
        // of the statement survives.
        AgregarValorSQL(sentencia, valor, tipo, campo);
        EXPECT_EQ(sentencia, QStringLiteral("WHERE X = ") + QString::fromUtf8(c.esperado))
            << c.valor << " as " << c.tipo << " " << c.campo;
    }
}

TEST_F(KRMHelpersTest, ValorSQLDatesNeverTakeRegionalSeparators)
{
    FormatoFechaValorSQL = QStringLiteral("mm/dd/yyyy");
    // Input and output part ways here: the value is read with these separators, but the literal
    // has to keep the slashes and colons of its own format. In a date mask "/" normally stands for
    // the regional separator, so formatting with the current settings would give 04-03-2024.
    FormatSettings.DateSeparator = u'-';
    FormatSettings.ShortDateFormat = QStringLiteral("dd-mm-yyyy");
    FormatSettings.TimeSeparator = u'.';
    EXPECT_EQ(ValorSQL(QStringLiteral("03-04-2024"), QStringLiteral("datetime"), QStringLiteral("Fecha")),
              QStringLiteral("'04/03/2024'"));
    // The point is now the time separator, so "14.05" is read as five past two in the afternoon,
    // not as a decimal number.
    EXPECT_EQ(ValorSQL(QStringLiteral("14.05"), QStringLiteral("datetime"), QStringLiteral("HoraInicio")),
              QStringLiteral("'12/30/1899 14:05:00'"));
}

TEST_F(KRMHelpersTest, ValorSQLBeforeAnyTableOpenedUsesTheDefaultFormat)
{
    // With no format set, the date keeps the regional day-first order, so 03/04/2024 comes out as
    // it went in. The time is kept too, with its seconds added, whereas the month-first format
    // drops it for this same field.
    FormatoFechaValorSQL.clear();
    EXPECT_EQ(ValorSQL(QStringLiteral("03/04/2024"), QStringLiteral("datetime"), QStringLiteral("Fecha")),
              QStringLiteral("'03/04/2024'"));
    EXPECT_EQ(ValorSQL(QStringLiteral("03/04/2024 14:05"), QStringLiteral("datetime"), QStringLiteral("Fecha")),
              QStringLiteral("'03/04/2024 14:05:00'"));
}

// ------------------------------------------------------------------ statements into text

// A company database EMP1 with a small ARTICULO table on a data folder of its own.
class EjecutarSQLTextoTest : public KRMHelpersTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The database has to exist before the connection opens, because the connection string
        // names it as its catalog.
        server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP1"));
        conexion.SetConnectionString(Cadena());
        conexion.Open();
        conexion.Execute(QStringLiteral(
            "CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, "
            "Notas TEXT NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (Codigo))"));
        // CHAR(13) and CHAR(10) put a real line break inside the note of A1. A2 has none, so the
        // memo test can compare both kinds of row.
        conexion.Execute(QStringLiteral(
            "INSERT INTO ARTICULO (Codigo, Nombre, Notas) VALUES ('A1', 'Tornillo', 'uno' + CHAR(13) + CHAR(10) + 'dos')"));
        conexion.Execute(QStringLiteral(
            "INSERT INTO ARTICULO (Codigo, Nombre, Notas) VALUES ('A2', 'Tuerca', 'sin saltos')"));
    }

    QString Cadena() const
    {
        // The data folder takes the place of the server name. Tests also pass this text directly,
        // to reach the same database without the open connection.
        return QStringLiteral("Provider=SQLOLEDB;Persist Security Info=False;User ID=sa;Password=;"
                              "Initial Catalog=EMP1;Data Source=%1;Application Name=Prueba")
            .arg(dir.path());
    }

    // Destroyed after conexion, as members go in reverse order of declaration, so the folder
    // outlives the connection that uses it.
    QTemporaryDir dir;
    TADOConnection conexion;
};

TEST_F(EjecutarSQLTextoTest, RowsJoinedByBarAndLines)
{
    // The bar and the line break go only between values and between rows. Nothing follows the last
    // one, so callers can split the text without getting an empty extra part.
    EXPECT_EQ(EjecutarSQLTexto(QStringLiteral("SELECT Codigo, Nombre FROM ARTICULO ORDER BY Codigo"),
                               &conexion, QString()),
              QStringLiteral("A1|Tornillo") + kCRLF + QStringLiteral("A2|Tuerca"));
    EXPECT_EQ(EjecutarSQLTexto(QStringLiteral("SELECT Codigo FROM ARTICULO ORDER BY Codigo"), &conexion,
                               QString()),
              QStringLiteral("A1") + kCRLF + QStringLiteral("A2"));
}

TEST_F(EjecutarSQLTextoTest, NoRowsGiveTheEmptyText)
{
    EXPECT_EQ(EjecutarSQLTexto(QStringLiteral("SELECT Codigo, Nombre FROM ARTICULO WHERE Codigo = 'ZZ'"),
                               &conexion, QString()),
              QString());
}

TEST_F(EjecutarSQLTextoTest, MemoKeepsLineBreaksOnlyAlone)
{
    // As the only column, the note comes back exactly as stored.
    EXPECT_EQ(EjecutarSQLTexto(QStringLiteral("SELECT Notas FROM ARTICULO WHERE Codigo = 'A1'"), &conexion,
                               QString()),
              QStringLiteral("uno") + kCRLF + QStringLiteral("dos"));
    // Next to another column the break turns into one blank, "uno dos". Left in, it would look
    // like the start of a new row to anyone splitting the result by lines.
    EXPECT_EQ(EjecutarSQLTexto(QStringLiteral("SELECT Codigo, Notas FROM ARTICULO ORDER BY Codigo"),
                               &conexion, QString()),
              QStringLiteral("A1|uno dos") + kCRLF + QStringLiteral("A2|sin saltos"));
}

TEST_F(EjecutarSQLTextoTest, RunsOnAConnectionStringWhenItNamesADataSource)
{
    // With no connection object the string is enough, and a single number comes back as text: "2"
    // for the two rows of SetUp.
    EXPECT_EQ(EjecutarSQLTexto(QStringLiteral("SELECT COUNT(*) FROM ARTICULO"), nullptr, Cadena()),
              QStringLiteral("2"));
}

TEST_F(EjecutarSQLTextoTest, RunsNothingWithoutAUsableConnection)
{
    // Statements that would fail show that nothing ran.
    const QString mala = QStringLiteral("SELECT * FROM NO_EXISTE");
    EXPECT_EQ(EjecutarSQLTexto(mala, nullptr, QString()), QString());
    // A Data Source that is present but empty counts the same as none at all.
    EXPECT_EQ(EjecutarSQLTexto(mala, nullptr,
                               QStringLiteral("Provider=SQLOLEDB;Initial Catalog=EMP1;Data Source=;Application Name=X")),
              QString());
    // A connection object that is given but closed is not opened, and the valid string passed with
    // it is not used in its place. The result is empty and the object stays closed.
    TADOConnection cerrada;
    cerrada.SetConnectionString(Cadena());
    EXPECT_EQ(EjecutarSQLTexto(mala, &cerrada, Cadena()), QString());
    EXPECT_FALSE(cerrada.Connected());
}

TEST_F(EjecutarSQLTextoTest, ServerErrorsReachTheCaller)
{
    try {
        // The same kind of statement that gave an empty text without a usable connection raises
        // the server's error on an open one, so an empty result is not a sign of a swallowed
        // error.
        EjecutarSQLTexto(QStringLiteral("SELECT * FROM NO_EXISTE"), &conexion, QString());
        FAIL() << "no error";
    } catch (const EOleException &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Invalid object name 'NO_EXISTE'"))) << e.Message().toStdString();
    }
}

TEST_F(EjecutarSQLTextoTest, StatementWithoutRowsIsAClearError)
{
    try {
        // No row has the code ZZ, so the table stays as it is. The error comes from the kind of
        // statement, not from the number of rows: a SELECT that finds nothing gives the empty text
        // instead.
        EjecutarSQLTexto(QStringLiteral("UPDATE ARTICULO SET Nombre = 'x' WHERE Codigo = 'ZZ'"), &conexion, QString());
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("CommandText does not return a result set"));
    }
}

} // namespace
