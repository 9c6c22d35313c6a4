/*
 * Runs ADO-style connections, queries, tables and commands against an embedded server in a
 * temporary folder, and checks both what the client objects hold and what the server stored. The
 * fixture gives its tests a database, EMP1, with an ARTICULO table of three rows and two
 * connections: the data set under test mostly works on `conn`, while `other` plays a second
 * workstation or reads the stored result back. The usual path is to connect, open, locate, edit
 * and post, then read again through NombreEnServidor. Expected errors are caught by MessageOf and
 * compared as text.
 */
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/DbConsts.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/server/NamedLock.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/rtl/DateTime.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the message of the database or OLE error that `f` throws, or an empty string when it
// throws nothing, so comparing with an expected text also fails when no error came. An exception
// of another type passes through and fails the test.
QString MessageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EOleException &e) {
        return e.Message();
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    return QString();
}

// A company database with ARTICULO (identity Id, key Codigo) on its own data folder.
class ADODataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The connection strings name a server, not a folder; this registers the name they use.
        // Taking the temporary path into the name keeps the entries of different tests apart, and
        // it must be done before Connect.
        TADOConnection::RegisterServer(QStringLiteral("SRV_") + dir.path(), dir.path());
        server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP1"));
        Connect(conn);
        // A second connection to the same database, so the tests can change or read rows from
        // outside the data set they examine.
        Connect(other);
        // The key is Codigo, while the identity Id is not part of it. Precio and Stock have
        // different scales because the field type chosen for a decimal depends on its scale.
        conn.Execute(QStringLiteral(
            "CREATE TABLE ARTICULO (Id INT IDENTITY(1,1) NOT NULL, Codigo VARCHAR(10) NOT NULL, "
            "Nombre VARCHAR(40) NULL, Precio DECIMAL(28,8) NULL, Stock DECIMAL(10,2) NULL, Fecha DATETIME NULL, "
            "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (Codigo))"));
        // The three inserts take identities 1 to 3, so the next row gets 4. Fecha stays NULL in
        // all of them.
        conn.Execute(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre, Precio, Stock) VALUES ('A1', 'Tornillo', 1.5, 10)"));
        conn.Execute(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre, Precio, Stock) VALUES ('A2', 'Tuerca', 0.25, 20)"));
        conn.Execute(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre, Precio, Stock) VALUES ('A3', 'Arandela', 0.1, 30)"));
    }

    void Connect(TADOConnection &c)
    {
        c.SetConnectionString(QStringLiteral("Provider=SQLOLEDB;Persist Security Info=False;User ID=sa;Password=x;"
                                             "Initial Catalog=EMP1;Data Source=SRV_%1;Application Name=Dorvantix_prueba|U1")
                                  .arg(dir.path()));
        // Set before Open, so that opening does not stop to ask for a login.
        c.SetLoginPrompt(false);
        c.Open();
    }

    // Sorting by Codigo puts the data set on A1 after opening; several tests edit or delete the
    // first row without locating it.
    void OpenArticulos(TADOQuery &q, TADOConnection &c)
    {
        q.SetConnection(&c);
        q.SetSQLText(QStringLiteral("SELECT * FROM ARTICULO ORDER BY Codigo"));
        q.Open();
    }

    QString NombreEnServidor(const QString &codigo)
    {
        TADOQuery q(nullptr, false);
        q.SetConnection(&other);
        q.SetSQLText(QStringLiteral("SELECT Nombre FROM ARTICULO WHERE Codigo = :Codigo"));
        q.Parameters().SetValue(QStringLiteral("Codigo"), Variant(codigo));
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<none>") : q.Fields()[0]->AsString();
    }

    // Declared before the connections so that it is destroyed after them: the folder is removed
    // once they are gone.
    QTemporaryDir dir;
    TADOConnection conn, other;
};

TEST(ConnectionString, ParsesNamesWithoutCaseAndQuotedValues)
{
    // The password is quoted because it holds a semicolon, and a doubled quote inside it stands
    // for one: "a;b""c" reads as a;b"c.
    TConnectionString cs(QStringLiteral(
        "Provider=SQLOLEDB;Persist Security Info=False;User ID=sa;Password=\"a;b\"\"c\";Connect Timeout=0;"
        "Initial Catalog=EMP7;Data Source=SERVIDOR\\SQL;Application Name=Dorvantix_X.EXE|U1"));
    EXPECT_EQ(cs.Value(QStringLiteral("initial catalog")), "EMP7");
    EXPECT_EQ(cs.Value(QStringLiteral("DATA SOURCE")), "SERVIDOR\\SQL");
    EXPECT_EQ(cs.Value(QStringLiteral("Password")), "a;b\"c");
    EXPECT_EQ(cs.Value(QStringLiteral("Application Name")), "Dorvantix_X.EXE|U1");
    EXPECT_FALSE(cs.Has(QStringLiteral("Integrated Security")));
    // Writing the parsed string out and parsing it again must quote the password anew.
    EXPECT_EQ(TConnectionString(cs.Text()).Value(QStringLiteral("Password")), "a;b\"c");
    // Empty segments and a word without an equals sign are passed over, and a name with nothing
    // after the equals sign has an empty value.
    EXPECT_EQ(TConnectionString(QStringLiteral(";;Initial Catalog=;Suelto")).Value(QStringLiteral("Initial Catalog")), "");
}

// Whatever a value holds, the text written gives it back: separators, either quote, braces,
// blanks at its ends and great length.
TEST(ConnectionString, EveryValueReadsBackAsWritten)
{
    // Among the values are quotes opened but not closed, quotes that belong to the value, and a
    // text that looks like a setting of its own.
    const QString valores[] = {
        QStringLiteral("a;b"), QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("'a;b'"), QStringLiteral("\"x\""),
        QStringLiteral("'abc"), QStringLiteral("abc'"), QStringLiteral("a'b\"c;d"), QStringLiteral("{a;b}"), QStringLiteral("{"),
        QStringLiteral("}"), QStringLiteral(" lado"), QStringLiteral("lado "), QStringLiteral("a=b"), QStringLiteral(";"),
        QStringLiteral(";Initial Catalog=OTRA;"), QString(), QString(5000, u'x') + QStringLiteral(";'\"{}"),
    };
    for (const QString &v : valores) {
        SCOPED_TRACE(v.left(40).toStdString());
        TConnectionString cs;
        // The difficult value is written first, so bad quoting would spill into the catalog after
        // it. With ";Initial Catalog=OTRA;" the catalog must still read EMP1, and the count of two
        // items rules out an extra entry.
        cs.SetValue(QStringLiteral("Password"), v);
        cs.SetValue(QStringLiteral("Initial Catalog"), QStringLiteral("EMP1"));
        const TConnectionString leida(cs.Text());
        EXPECT_EQ(leida.Value(QStringLiteral("Password")), v);
        EXPECT_EQ(leida.Value(QStringLiteral("Initial Catalog")), QStringLiteral("EMP1"));
        EXPECT_EQ(leida.Items().size(), 2);
    }
}

TEST_F(ADODataSetTest, ConnectionKnowsItsCatalogAndApplication)
{
    EXPECT_EQ(conn.DatabaseName(), "EMP1");
    EXPECT_EQ(conn.ApplicationName(), "Dorvantix_prueba|U1");
    TADOConnection bad;
    // The two failures differ: here no server was registered under the name, and below the server
    // is known but has no such database. Both must come out as EOleException.
    bad.SetConnectionString(QStringLiteral("Initial Catalog=EMP1;Data Source=NoSuchServer"));
    EXPECT_THROW(bad.Open(), EOleException);
    TADOConnection missing;
    missing.SetConnectionString(QStringLiteral("Initial Catalog=NOEXISTE;Data Source=SRV_%1").arg(dir.path()));
    EXPECT_THROW(missing.Open(), EOleException);
}

TEST_F(ADODataSetTest, ColumnsBecomeFieldsWithTheirMetadata)
{
    // The second constructor argument decides how decimals arrive: true gives BCD field types,
    // false gives plain floats. The same table is opened both ways to compare.
    TADOQuery bcd(nullptr, true);
    OpenArticulos(bcd, conn);
    ASSERT_EQ(bcd.RecordCount(), 3);
    const TFieldDefs &defs = bcd.FieldDefs();
    EXPECT_EQ(defs[0].DataType, TFieldType::ftAutoInc);
    EXPECT_TRUE(defs[0].IsIdentity);
    EXPECT_EQ(defs[1].DataType, TFieldType::ftString);
    EXPECT_EQ(defs[1].Size, 10);
    EXPECT_TRUE(defs[1].IsKey);
    EXPECT_TRUE(defs[1].Required);
    // Compared in upper case, so the test does not depend on the case in which the server reports
    // the table.
    EXPECT_EQ(defs[1].BaseTable.toUpper(), "ARTICULO");
    EXPECT_EQ(defs[3].DataType, TFieldType::ftFMTBcd); // decimal(28,8)
    EXPECT_EQ(defs[4].DataType, TFieldType::ftBCD);    // decimal(10,2)
    EXPECT_EQ(defs[5].DataType, TFieldType::ftDateTime);
    EXPECT_EQ(bcd.FieldByName(QStringLiteral("Precio"))->AsFloat(), 1.5);

    TADOQuery plain(nullptr, false); // what code-created queries get
    OpenArticulos(plain, conn);
    EXPECT_EQ(plain.FieldDefs()[3].DataType, TFieldType::ftFloat);
    EXPECT_EQ(plain.FieldDefs()[4].DataType, TFieldType::ftFloat);
    EXPECT_EQ(plain.FieldByName(QStringLiteral("Nombre"))->AsString(), "Tornillo");
}

// The fields of a statement run again follow its table's columns as they are now, and each
// data set's own decimal mode, however often the same statement ran before.
TEST_F(ADODataSetTest, FieldsOfAStatementRunAgainFollowItsTable)
{
    // Opens a new query with the same text and lists its fields as "Name:Type", joined by commas.
    // Since each call has its own data set, whatever carries over between calls lies outside it.
    const auto tipos = [&](bool bcd) {
        TADOQuery q(nullptr, bcd);
        q.SetConnection(&conn);
        q.SetSQLText(QStringLiteral("SELECT * FROM ARTICULO"));
        q.Open();
        QStringList out;
        for (TField *f : q.Fields()) out << f->FieldName() + u':' + FieldTypeName(f->DataType());
        return out.join(u',');
    };
    const QString antes = tipos(false);
    EXPECT_EQ(tipos(false), antes);
    EXPECT_TRUE(antes.contains(QStringLiteral("Precio:ftFloat"))) << antes.toStdString();
    // The same statement in BCD mode must not inherit the float types of the runs before, nor pass
    // its own on to the next.
    EXPECT_TRUE(tipos(true).contains(QStringLiteral("Precio:ftFMTBcd"))) << tipos(true).toStdString();
    EXPECT_EQ(tipos(false), antes);

    conn.Execute(QStringLiteral("ALTER TABLE ARTICULO ADD Coste MONEY NULL"));
    // ADD puts the column last, so the list must be the earlier one with a single entry more.
    EXPECT_EQ(tipos(false), antes + QStringLiteral(",Coste:ftCurrency"));

    // The table returns under the same name with Codigo as INT, so the types remembered for the
    // dropped one would give ftString.
    conn.Execute(QStringLiteral("DROP TABLE ARTICULO"));
    conn.Execute(QStringLiteral("CREATE TABLE ARTICULO (Codigo INT NOT NULL, Nombre VARCHAR(40) NULL)"));
    EXPECT_EQ(tipos(false), QStringLiteral("Codigo:ftInteger,Nombre:ftString"));
}

TEST_F(ADODataSetTest, DecimalAndMoneyFieldsReadAndWriteExactValues)
{
    conn.Execute(QStringLiteral("ALTER TABLE ARTICULO ADD Coste MONEY NULL"));
    // 0.1 + 0.2 computed by the server is 0.3, whatever field type reads it.
    conn.Execute(QStringLiteral("UPDATE ARTICULO SET Precio = Precio + 0.2, Coste = 2.2 + 0.1 WHERE Codigo = 'A3'"));
    for (const bool bcdFields : {true, false}) {
        TADOQuery q(nullptr, bcdFields);
        OpenArticulos(q, conn);
        ASSERT_TRUE(q.Locate(QStringLiteral("Codigo"), Variant("A3")));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Precio"))->AsFloat(), 0.3);
        EXPECT_EQ(q.FieldByName(QStringLiteral("Coste"))->AsCurrency(), 2.3);
    }
    // A value a client computed in floating point is kept exactly at the column's scale.
    TADOQuery q(nullptr, true);
    OpenArticulos(q, conn);
    ASSERT_TRUE(q.Locate(QStringLiteral("Codigo"), Variant("A2")));
    q.Edit();
    // The double sent is 0.30000000000000004, which at scale 8 is 0.3; one third at the scale 2 of
    // Stock is 0.33.
    q.FieldByName(QStringLiteral("Precio"))->SetAsFloat(0.1 + 0.2);
    q.FieldByName(QStringLiteral("Stock"))->SetAsFloat(1.0 / 3.0);
    q.Post();
    TADOQuery check(nullptr, false);
    check.SetConnection(&other);
    // Equality in the WHERE finds the row only when both stored values are exact, without any
    // reading through a client field.
    check.SetSQLText(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Precio = 0.3 AND Stock = 0.33"));
    check.Open();
    ASSERT_FALSE(check.IsEmpty());
    EXPECT_EQ(check.Fields()[0]->AsString(), "A2");
    // The row can be located again by the values just written.
    q.Edit();
    q.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Tuerca exacta"));
    q.Post();
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A2")), "Tuerca exacta");
}

// A decimal of more digits than a double holds reaches the fields exactly, is shown with
// every digit, and locates its row again when the row is written: a table without a key
// finds the row by all its values.
TEST_F(ADODataSetTest, WideDecimalsKeepEveryDigitThroughTheFields)
{
    // Saldo has 16 digits before the point and 2 after it, more than a double can keep. The table
    // has no key on purpose, so its rows must be found by their values.
    conn.Execute(QStringLiteral("CREATE TABLE SALDOS (Cuenta VARCHAR(10) NULL, Saldo DECIMAL(18,2) NULL, Tipo DECIMAL(18,6) NULL)"));
    conn.Execute(QStringLiteral("INSERT INTO SALDOS VALUES ('A', 9999999999999999.99, 123456789012.345678), "
                                "('B', -181.50, 2.5), ('C', 9999999999999999.98, NULL)"));
    for (const bool bcdFields : {true, false}) {
        SCOPED_TRACE(bcdFields ? "BCD fields" : "float fields");
        TADOQuery q(nullptr, bcdFields);
        q.SetConnection(&conn);
        q.SetSQLText(QStringLiteral("SELECT * FROM SALDOS ORDER BY Cuenta"));
        q.Open();
        TField *saldo = q.FieldByName(QStringLiteral("Saldo"));
        EXPECT_EQ(saldo->AsString(), "9999999999999999,99");
        // The decimal is given as a whole number and its scale: 999999999999999999 with 2 decimals
        // is 9999999999999999.99.
        EXPECT_EQ(saldo->AsVariant(), Variant::fromDecimal(999999999999999999, 2));
        EXPECT_EQ(saldo->AsFloat(), 1e16); // the nearest double, where a caller asks for one
        EXPECT_EQ(q.FieldByName(QStringLiteral("Tipo"))->AsString(), "123456789012,345678");
        // In the format, the comma and the point mark grouping and decimals; the text shown uses
        // the point for thousands and the comma for decimals.
        static_cast<TFloatField *>(saldo)->SetDisplayFormat(QStringLiteral("#,##0.00"));
        EXPECT_EQ(saldo->DisplayText(), "9.999.999.999.999.999,99");
        q.Next();
        // AsString drops the trailing zero of -181.50, while the display format set above keeps
        // two decimals.
        EXPECT_EQ(saldo->AsString(), "-181,5");
        EXPECT_EQ(saldo->DisplayText(), "-181,50");
        q.Next();
        // Rows A and C differ by one cent and are the same number as doubles, 1e16, so this text
        // proves the exact value was kept.
        EXPECT_EQ(saldo->AsString(), "9999999999999999,98");
    }
    // Rows written through the data set are found by their exact values, and an exact value
    // assigned is stored as it is.
    TADOQuery q(nullptr, true);
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("SELECT * FROM SALDOS ORDER BY Cuenta"));
    q.Open();
    q.Edit();
    // Only Cuenta changes, but the row is found by its old values, Saldo among them; a Saldo
    // rounded to 1e16 would match nothing.
    q.FieldByName(QStringLiteral("Cuenta"))->SetAsString(QStringLiteral("A2"));
    q.Post();
    q.Last();
    q.Edit();
    q.FieldByName(QStringLiteral("Saldo"))->SetAsVariant(Variant::fromDecimal(999999999999999997, 2));
    q.Post();
    TADOQuery check(nullptr, false);
    check.SetConnection(&other);
    // The server turns the amounts into text, so the comparison does not depend on the client
    // fields being tested.
    check.SetSQLText(QStringLiteral("SELECT Cuenta + '=' + CAST(Saldo AS VARCHAR(30)) FROM SALDOS ORDER BY Cuenta"));
    check.Open();
    QStringList filas;
    for (; !check.Eof(); check.Next()) filas << check.Fields()[0]->AsString();
    EXPECT_EQ(filas, QStringList({QStringLiteral("A2=9999999999999999.99"), QStringLiteral("B=-181.50"),
                                  QStringLiteral("C=9999999999999999.97")}));
}

TEST_F(ADODataSetTest, InsertReadsTheIdentityBackAndUpdateAndDeleteReachTheServer)
{
    TADOQuery q(nullptr, false);
    OpenArticulos(q, conn);
    q.Append();
    q.FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("B1"));
    // The apostrophe in the name must reach the server as data and not end the SQL literal.
    q.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Broca d'acero"));
    q.FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(EncodeDateTime(2024, 4, 3, 10, 30, 0, 0));
    q.Post();
    // The program never set Id: the value was read back from the server after the insert, and
    // three rows were there before.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Id"))->AsInteger(), 4);
    EXPECT_EQ(NombreEnServidor(QStringLiteral("B1")), "Broca d'acero");

    ASSERT_TRUE(q.Locate(QStringLiteral("Codigo"), Variant("A2")));
    q.Edit();
    q.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Tuerca M8"));
    q.Post();
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A2")), "Tuerca M8");

    // The data set is still on A2 after the post, so that row goes. Three rows plus B1 minus A2
    // leaves three, both in memory and after the requery.
    q.Delete();
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A2")), "<none>");
    EXPECT_EQ(q.RecordCount(), 3);

    q.Requery();
    EXPECT_EQ(q.RecordCount(), 3);
    ASSERT_TRUE(q.Locate(QStringLiteral("Codigo"), Variant("B1")));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Fecha"))->AsDateTime(), EncodeDateTime(2024, 4, 3, 10, 30, 0, 0));
}

// A new row names in its INSERT the fields the program set, NULL included; the fields it never
// touched take the columns' defaults, as the program's tables declare them.
TEST_F(ADODataSetTest, InsertStoresTheNullsTheProgramSetAndTheDefaultsOfUntouchedFields)
{
    // Every column except the key has a default, so a NULL and an untouched field leave different
    // values in the table.
    conn.Execute(QStringLiteral("CREATE TABLE LINEA (Codigo VARCHAR(10) NOT NULL, Cantidad INT DEFAULT 0 NULL, "
                                "Fecha DATETIME DEFAULT '18991230' NULL, Nota VARCHAR(10) DEFAULT '' NULL, "
                                "Precio FLOAT DEFAULT 0 NULL, CONSTRAINT LINEA_Clave1 PRIMARY KEY (Codigo))"));
    TADOQuery q(nullptr, false);
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("SELECT * FROM LINEA"));
    q.Open();
    q.Append();
    q.FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("L1"));
    q.FieldByName(QStringLiteral("Cantidad"))->Clear();
    q.FieldByName(QStringLiteral("Nota"))->SetAsString(QStringLiteral("x"));
    // The field is set and cleared again before the post: it was touched, so NULL is stored and
    // not the default ''.
    q.FieldByName(QStringLiteral("Nota"))->Clear();
    q.Post();
    // A second row touches nothing but its key; a cancelled insert before it leaves no trace.
    q.Append();
    // Touches Cantidad in a row that is then cancelled. If that mark survived the Cancel, L2 would
    // store NULL there and not the default 0.
    q.FieldByName(QStringLiteral("Cantidad"))->Clear();
    q.Cancel();
    q.Append();
    q.FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("L2"));
    q.Post();

    TADOQuery r(nullptr, false);
    r.SetConnection(&other);
    // ISNULL turns a NULL into the word 'NULL', which tells it apart from the empty text that is
    // the default of Nota. Fecha is written as yyyymmdd.
    r.SetSQLText(QStringLiteral("SELECT Codigo, ISNULL(CAST(Cantidad AS VARCHAR(10)), 'NULL'), "
                                "ISNULL(CONVERT(VARCHAR(8), Fecha, 112), 'NULL'), ISNULL(Nota, 'NULL'), "
                                "ISNULL(CAST(Precio AS VARCHAR(10)), 'NULL') FROM LINEA ORDER BY Codigo"));
    r.Open();
    QStringList filas;
    for (r.First(); !r.Eof(); r.Next()) {
        QStringList f;
        for (int i = 0; i < 5; ++i) f << r.Fields()[i]->AsString();
        filas << f.join(u'|');
    }
    // L1 keeps NULL in the two cleared fields and takes the defaults in Fecha and Precio; L2,
    // where only the key was set, takes all four defaults.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("L1|NULL|18991230|NULL|0"), QStringLiteral("L2|0|18991230||0")}));
}

TEST_F(ADODataSetTest, ConflictingUpdateFromAnotherConnectionFailsAndKeepsTheUserValues)
{
    TADOQuery mine(nullptr, false);
    OpenArticulos(mine, conn);
    ASSERT_TRUE(mine.Locate(QStringLiteral("Codigo"), Variant("A1")));
    // another workstation changes the same column in the meantime
    other.Execute(QStringLiteral("UPDATE ARTICULO SET Nombre = 'Tornillo largo' WHERE Codigo = 'A1'"));
    // The data set still holds 'Tornillo' as the old name. The post looks for the row with that
    // value, the server now has 'Tornillo largo', and no row is found.
    mine.Edit();
    mine.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Tornillo corto"));
    EXPECT_EQ(MessageOf([&] { mine.Post(); }),
              "Row cannot be located for updating. Some values may have been changed since it was last read.");
    // The failed post leaves the edit open with the text the user typed, so nothing has to be
    // typed again.
    EXPECT_EQ(mine.State(), TDataSetState::dsEdit);
    EXPECT_EQ(mine.FieldByName(QStringLiteral("Nombre"))->AsString(), "Tornillo corto");
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A1")), "Tornillo largo");
    // re-read and apply again: the second post goes through
    mine.Cancel();
    // Refresh replaces the old values with the server's; from then on the old name matches the
    // stored one and the second post finds its row.
    mine.Refresh();
    EXPECT_EQ(mine.FieldByName(QStringLiteral("Codigo"))->AsString(), "A1"); // same row after the re-read
    EXPECT_EQ(mine.FieldByName(QStringLiteral("Nombre"))->AsString(), "Tornillo largo");
    mine.Edit();
    mine.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Tornillo corto"));
    mine.Post();
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A1")), "Tornillo corto");
}

TEST_F(ADODataSetTest, ChangeOfAnotherColumnDoesNotBlockTheUpdate)
{
    TADOQuery mine(nullptr, false);
    OpenArticulos(mine, conn);
    // The data set still holds the old Stock, 10. The post must go through all the same, so a
    // column that the edit does not change cannot take part in finding the row.
    other.Execute(QStringLiteral("UPDATE ARTICULO SET Stock = 99 WHERE Codigo = 'A1'"));
    mine.Edit();
    mine.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Tornillo inox"));
    mine.Post();
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A1")), "Tornillo inox");
}

TEST_F(ADODataSetTest, DeleteOfARowDeletedElsewhereFails)
{
    TADOQuery mine(nullptr, false);
    OpenArticulos(mine, conn);
    other.Execute(QStringLiteral("DELETE FROM ARTICULO WHERE Codigo = 'A1'"));
    EXPECT_EQ(MessageOf([&] { mine.Delete(); }),
              "Row cannot be located for updating. Some values may have been changed since it was last read.");
    // The row stays in the data set when its deletion is refused.
    EXPECT_EQ(mine.RecordCount(), 3);
}

TEST_F(ADODataSetTest, RowsNewOnRequeryGetBookmarksOfTheirOwn)
{
    TADOQuery q(nullptr, false);
    OpenArticulos(q, conn);
    // Taken on A1 while it is the first row; after the requery A0 comes before it, so a bookmark
    // that was only a position would lead to the wrong row.
    const TBookmark a1 = q.GetBookmark();
    other.Execute(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre) VALUES ('A0', 'Primera nueva')"));
    other.Execute(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre) VALUES ('A4', 'Segunda nueva')"));
    q.Requery();
    ASSERT_EQ(q.RecordCount(), 5);
    QList<TBookmark> marcas;
    for (q.First(); !q.Eof(); q.Next()) {
        const TBookmark b = q.GetBookmark();
        EXPECT_TRUE(q.BookmarkValid(b)) << q.FieldByName(QStringLiteral("Codigo"))->AsString().toStdString();
        // Each bookmark is compared with the ones gathered so far, which covers every pair; two
        // new rows sharing one would be caught here.
        for (const TBookmark &otra : marcas) EXPECT_NE(q.CompareBookmarks(b, otra), 0);
        marcas << b;
    }
    // every row is reached by its own bookmark, the old row by the one taken before
    const QStringList codigos{"A0", "A1", "A2", "A3", "A4"};
    for (int i = 0; i < marcas.size(); ++i) {
        q.GotoBookmark(marcas[i]);
        EXPECT_EQ(q.FieldByName(QStringLiteral("Codigo"))->AsString(), codigos[i]);
    }
    q.GotoBookmark(a1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Codigo"))->AsString(), "A1");
}

TEST_F(ADODataSetTest, RequeryKeepsBookmarksAndCloneCopiesRows)
{
    TADOQuery q(nullptr, false);
    OpenArticulos(q, conn);
    q.Next();
    const TBookmark b = q.GetBookmark();
    other.Execute(QStringLiteral("UPDATE ARTICULO SET Nombre = 'Tuerca nueva' WHERE Codigo = 'A2'"));
    q.Requery();
    // Requery goes back to the first row although the data set was on A2; the bookmark is what
    // finds that row again.
    EXPECT_EQ(q.RecNo(), 1);
    ASSERT_TRUE(q.BookmarkValid(b));
    q.GotoBookmark(b);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Nombre"))->AsString(), "Tuerca nueva");

    TADOQuery window(nullptr, false);
    // This statement returns no rows, so any row seen in `window` must come from the clone. It is
    // given no connection of its own either.
    window.SetSQLText(QStringLiteral("SELECT * FROM ARTICULO WHERE 1 = 0"));
    window.Clone(&q);
    EXPECT_EQ(window.RecordCount(), 3);
    EXPECT_EQ(window.SQLText(), "SELECT * FROM ARTICULO WHERE 1 = 0"); // its own statement stays
    // Its own text would leave it empty; three rows show that the statement of `q` was run.
    window.Requery(); // re-runs the statement of the rows it holds
    EXPECT_EQ(window.RecordCount(), 3);
    window.Last();
    EXPECT_EQ(window.FieldByName(QStringLiteral("Codigo"))->AsString(), "A3");
    window.Edit();
    window.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Arandela plana"));
    // A row changed in the clone is written to the table it came from, as in the data set it was
    // copied from.
    window.Post();
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A3")), "Arandela plana");
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(ADODataSetTest, ParametersExecSqlAndCommands)
{
    TADOQuery q(nullptr, false);
    q.SetConnection(&conn);
    // The :NoEs inside the quotes is plain text and not a parameter, so two parameters are found
    // and not three.
    q.SetSQLText(QStringLiteral("UPDATE ARTICULO SET Stock = Stock + :Cantidad WHERE Codigo <> ':NoEs' AND Codigo >= :Desde"));
    ASSERT_EQ(q.Parameters().Count(), 2);
    // The name is given in another case than in the statement, so parameters are matched without
    // regard to case.
    q.Parameters().SetValue(QStringLiteral("cantidad"), Variant(5));
    q.Parameters().SetValue(QStringLiteral("Desde"), Variant("A2"));
    // A2 and A3 match: their stock goes from 20 to 25 and from 30 to 35. A3 is deleted next, which
    // leaves 10 + 25 for the sum below.
    EXPECT_EQ(q.ExecSQL(), 2);
    EXPECT_THROW(q.Parameters().ParamByName(QStringLiteral("Otro")), EDatabaseError);

    TADOCommand cmd;
    cmd.SetConnection(&conn);
    cmd.SetCommandText(QStringLiteral("DELETE FROM ARTICULO WHERE Codigo = :C"));
    cmd.Parameters().SetValue(QStringLiteral("C"), Variant("A3"));
    EXPECT_EQ(cmd.Execute(), 1);

    TADOQuery s(nullptr, false);
    s.SetConnection(&conn);
    s.SetSQLText(QStringLiteral("SELECT SUM(Stock) AS Total, COUNT(*) FROM ARTICULO"));
    s.Open();
    EXPECT_DOUBLE_EQ(s.FieldByName(QStringLiteral("Total"))->AsFloat(), 35.0); // 10 + 25
    EXPECT_EQ(s.Fields()[1]->AsInteger(), 2);
    s.Edit();
    s.Fields()[0]->SetAsFloat(1);
    // The fields are aggregates, which belong to no row of a table, so the edit is accepted but
    // the post has no way to find a target.
    EXPECT_EQ(MessageOf([&] { s.Post(); }), "Insufficient key column information for updating or refreshing.");
    // Ends the edit the failed post left open, before the query is destroyed.
    s.Cancel();
}

TEST_F(ADODataSetTest, ServerErrorsReadOnlyAndTransactions)
{
    TADOQuery bad(nullptr, false);
    bad.SetConnection(&conn);
    bad.SetSQLText(QStringLiteral("SELECT * FROM NOEXISTE"));
    EXPECT_EQ(MessageOf([&] { bad.Open(); }), "Invalid object name 'NOEXISTE'.");
    // A failed Open must leave the data set closed and not half open.
    EXPECT_FALSE(bad.Active());

    TADOTable t(nullptr, false);
    t.SetConnection(&conn);
    t.SetTableName(QStringLiteral("ARTICULO"));
    t.SetReadOnly(true);
    t.Open();
    // The refusal comes on Edit, before any value can be changed.
    EXPECT_EQ(MessageOf([&] { t.Edit(); }), "Cannot modify a read-only dataset");

    TADOQuery q(nullptr, false);
    OpenArticulos(q, conn);
    q.Append();
    q.FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("A1"));
    const QString dup = MessageOf([&] { q.Post(); });
    // A1 exists already. Only part of the message is checked, since the rest depends on the
    // server's wording.
    EXPECT_TRUE(dup.contains(QStringLiteral("PRIMARY KEY"))) << dup.toStdString();
    q.Cancel();

    conn.BeginTrans();
    EXPECT_TRUE(conn.InTransaction());
    conn.Execute(QStringLiteral("DELETE FROM ARTICULO"));
    conn.RollbackTrans();
    EXPECT_FALSE(conn.InTransaction());
    // Read through `other` once the rollback has ended the transaction; the deleted row is back.
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A1")), "Tornillo");
}

TEST_F(ADODataSetTest, OwnConnectionStringAndClosingTheConnection)
{
    TADOQuery q(nullptr, false);
    q.SetConnectionString(conn.ConnectionString());
    q.SetSQLText(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo > 'A1' ORDER BY Codigo"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    ASSERT_NE(q.Connection(), nullptr);
    // A query given a connection string makes a connection of its own, even when the text is the
    // same as that of `conn`.
    EXPECT_NE(q.Connection(), &conn);

    TADOQuery shared(nullptr, false);
    OpenArticulos(shared, conn);
    conn.Close(); // the data sets on it close with it
    EXPECT_FALSE(shared.Active());
    // The query keeps its link to the closed connection, so opening it opens the connection again.
    shared.Open(); // and open it again on demand
    EXPECT_TRUE(conn.Connected());
    EXPECT_EQ(shared.RecordCount(), 3);
}

TEST_F(ADODataSetTest, ADataSetOutlivingItsConnectionReportsIt)
{
    TADOQuery q(nullptr, false);
    {
        // The connection dies at the end of this block while the query that uses it lives on. The
        // query must be closed and detached by then, so that a later Open raises an error and does
        // not use a destroyed object.
        TADOConnection shortLived;
        Connect(shortLived);
        OpenArticulos(q, shortLived);
    }
    EXPECT_FALSE(q.Active());
    EXPECT_THROW(q.Open(), EDatabaseError);
}

} // namespace

// A column of no declared type (a bound value, a NULL) takes the type of its values in every
// run of the statement, however often the statement ran before with other values; a column
// with no value reads as text.
TEST_F(ADODataSetTest, ColumnsOfNoDeclaredTypeFollowTheValuesOfEachRun)
{
    // The three columns are a bare NULL, a bound value and a declared column; the last shows that
    // a column with a type keeps it. Each call uses a new query, so the data set itself remembers
    // nothing.
    const auto tipos = [&](const Variant &valor) {
        TADOQuery q(nullptr, false);
        q.SetConnection(&conn);
        q.SetSQLText(QStringLiteral("SELECT NULL, :Valor, Nombre FROM ARTICULO WHERE Codigo = 'A2'"));
        q.Parameters().SetValue(QStringLiteral("Valor"), valor);
        q.Open();
        QStringList out;
        for (TField *f : q.Fields()) out << FieldTypeName(f->DataType()) + u'=' + f->AsString();
        return out.join(u',');
    };
    const struct
    {
        Variant valor;
        const char *esperado;
    } casos[] = {{Variant(7), "ftString=,ftInteger=7,ftString=Tuerca"},
                 {Variant(QStringLiteral("x")), "ftString=,ftString=x,ftString=Tuerca"},
                 {Variant(2.5), "ftString=,ftFloat=2,5,ftString=Tuerca"},
                 {Variant::null(), "ftString=,ftString=,ftString=Tuerca"}};
    // Three rounds over four values make each run follow one of another type, and the types must
    // still be those of the current value. The last value, NULL, leaves the column as text after
    // it has been a number.
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (const auto &c : casos) EXPECT_EQ(tipos(c.valor).toStdString(), c.esperado) << vuelta << " " << c.valor.debugText().toStdString();
}

TEST_F(ADODataSetTest, CloneResultOfGivesWhatOpeningAndCloningGives)
{
    TADOQuery source(nullptr, false);
    source.SetConnection(&conn);
    source.SetSQLText(QStringLiteral("SELECT Codigo, Nombre, Precio, Fecha FROM ARTICULO WHERE Codigo >= 'A2' ORDER BY Codigo"));

    TADOQuery cloned(nullptr, false), direct(nullptr, false);
    cloned.SetSQLText(QStringLiteral("SELECT * FROM ARTICULO WHERE 1 = 0"));
    direct.SetSQLText(QStringLiteral("SELECT * FROM ARTICULO WHERE 1 = 0"));
    // `cloned` takes the long way, open and then Clone, and serves as the reference. The source is
    // closed again before CloneResultOf, which therefore has to run the statement itself.
    source.Open();
    cloned.Clone(&source);
    source.Close();
    direct.CloneResultOf(&source);

    EXPECT_FALSE(source.Active()); // the source is never opened
    ASSERT_EQ(direct.FieldCount(), cloned.FieldCount());
    for (int i = 0; i < direct.FieldCount(); ++i) {
        EXPECT_EQ(direct.Fields()[i]->FieldName(), cloned.Fields()[i]->FieldName());
        EXPECT_EQ(direct.Fields()[i]->DataType(), cloned.Fields()[i]->DataType());
    }
    ASSERT_EQ(direct.RecordCount(), 2);
    // Both data sets advance together, so the rows are compared at the same position; the equal
    // count is not enough to show equal contents.
    for (; !direct.Eof(); direct.Next(), cloned.Next())
        for (int i = 0; i < direct.FieldCount(); ++i)
            EXPECT_EQ(direct.Fields()[i]->Value(), cloned.Fields()[i]->Value()) << i;
    EXPECT_EQ(direct.SQLText(), "SELECT * FROM ARTICULO WHERE 1 = 0"); // its own statement stays

    // Requery runs the source's statement; posts write to the base table
    other.Execute(QStringLiteral("INSERT INTO ARTICULO (Codigo, Nombre) VALUES ('A4', 'Clavo')"));
    direct.Requery();
    // The new A4 satisfies Codigo >= 'A2', so the two rows become three; the data set's own
    // statement would have given none.
    EXPECT_EQ(direct.RecordCount(), 3);
    direct.Last();
    direct.Edit();
    direct.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Clavo largo"));
    direct.Post();
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A4")), "Clavo largo");
}

TEST_F(ADODataSetTest, CloneResultOfThatFailsLeavesTheRowsAsTheyWere)
{
    TADOQuery window(nullptr, false);
    OpenArticulos(window, conn);
    // Moves to A2, so the checks after the failure also show that the current row was kept and not
    // only the rows.
    window.Next();
    TADOQuery wrong(nullptr, false);
    wrong.SetConnection(&conn);
    wrong.SetSQLText(QStringLiteral("SELECT * FROM NO_EXISTE"));
    EXPECT_EQ(MessageOf([&] { window.CloneResultOf(&wrong); }), "Invalid object name 'NO_EXISTE'.");
    EXPECT_TRUE(window.Active());
    EXPECT_EQ(window.RecordCount(), 3);
    EXPECT_EQ(window.FieldByName(QStringLiteral("Codigo"))->AsString(), "A2");

    // A source without a connection fails before any statement runs, and the rows must survive
    // that too.
    TADOQuery unconnected(nullptr, false);
    unconnected.SetSQLText(QStringLiteral("SELECT * FROM ARTICULO"));
    EXPECT_THROW(window.CloneResultOf(&unconnected), EDatabaseError);
    EXPECT_EQ(window.RecordCount(), 3);
}

// The window takes the rows only when the check accepts what the statement returned; the check
// sees the columns as the window would define them and the values as the server gave them.
TEST_F(ADODataSetTest, CloneResultOfWithACheckTakesTheRowsOnlyWhenItAccepts)
{
    TADOQuery window(nullptr, false);
    OpenArticulos(window, conn);
    window.Next();
    TADOQuery source(nullptr, false);
    source.SetConnection(&conn);
    source.SetSQLText(QStringLiteral("SELECT Codigo, Precio FROM ARTICULO WHERE Codigo = 'A3'"));
    QStringList visto;
    // Builds a check that records what it is shown and answers with the given verdict. `acepta` is
    // captured by copy because the returned function outlives the call that received it; `visto`
    // is a reference to the test's own list.
    const auto mirar = [&](bool acepta) {
        return [&, acepta](const TFieldDefs &defs, const QList<QList<Variant>> &filas) {
            visto.clear();
            for (int i = 0; i < defs.Count(); ++i) visto << defs[i].Name + u':' + FieldTypeName(defs[i].DataType);
            // Only the first value of each row is noted, which is Codigo.
            for (const QList<Variant> &f : filas) visto << f.value(0).toString();
            return acepta;
        };
    };
    // A rejection is not an error: the call returns false, and the window stays on A2 with its
    // three rows.
    EXPECT_FALSE(window.CloneResultOf(&source, mirar(false)));
    // Precio appears as ftFloat because the window was created without BCD fields.
    EXPECT_EQ(visto, (QStringList{"Codigo:ftString", "Precio:ftFloat", "A3"}));
    EXPECT_EQ(window.RecordCount(), 3);
    EXPECT_EQ(window.FieldByName(QStringLiteral("Codigo"))->AsString(), "A2");
    EXPECT_FALSE(source.Active());

    // Once accepted, the window changes its columns as well as its rows: two fields and one row
    // replace the whole table.
    EXPECT_TRUE(window.CloneResultOf(&source, mirar(true)));
    EXPECT_EQ(window.FieldCount(), 2);
    ASSERT_EQ(window.RecordCount(), 1);
    EXPECT_EQ(window.FieldByName(QStringLiteral("Codigo"))->AsString(), "A3");
    EXPECT_DOUBLE_EQ(window.FieldByName(QStringLiteral("Precio"))->AsFloat(), 0.1);

    // a statement that fails never reaches the check
    source.SetSQLText(QStringLiteral("SELECT * FROM NO_EXISTE"));
    visto.clear();
    EXPECT_EQ(MessageOf([&] { window.CloneResultOf(&source, mirar(true)); }), "Invalid object name 'NO_EXISTE'.");
    // The list was emptied just before, so anything in it would mean that the check was called.
    EXPECT_TRUE(visto.isEmpty());
    EXPECT_EQ(window.RecordCount(), 1);
}

TEST_F(ADODataSetTest, TheLinesOfAStatementGivenAsText)
{
    TADOQuery q(nullptr, false);
    // The text mixes both kinds of line ending, and each of them separates lines.
    q.SetSQLText(QStringLiteral("SELECT *\r\nFROM ARTICULO\nWHERE 1 = 1"));
    EXPECT_EQ(q.SQL(), (QStringList{"SELECT *", "FROM ARTICULO", "WHERE 1 = 1"}));
    q.SetSQL({QStringLiteral("SELECT 1"), QStringLiteral("")});
    EXPECT_EQ(q.SQL(), (QStringList{"SELECT 1", ""}));
    // Lines are joined with a line break between them and none after the last; the break at the
    // end here comes from the second line, which is empty.
    EXPECT_EQ(q.SQLText(), "SELECT 1\r\n");
    q.SetSQLText(QString());
    // An empty text is one empty line and not a list without lines.
    EXPECT_EQ(q.SQL(), QStringList{QString()});
}

TEST_F(ADODataSetTest, CommandReturnsRowsRunsWithoutOpening)
{
    TADOQuery q(nullptr, false);
    q.SetConnection(&conn);
    // A3 comes after A2, so there is a row; nothing comes after A3, so the second statement gives
    // false without an error.
    q.SetSQLText(QStringLiteral("SELECT TOP 1 * FROM ARTICULO WHERE Codigo > 'A2' ORDER BY Codigo"));
    EXPECT_TRUE(q.CommandReturnsRows());
    EXPECT_FALSE(q.Active());
    q.SetSQLText(QStringLiteral("SELECT TOP 1 * FROM ARTICULO WHERE Codigo > 'A3' ORDER BY Codigo"));
    EXPECT_FALSE(q.CommandReturnsRows());
    q.SetSQLText(QStringLiteral("SELECT * FROM NO_EXISTE"));
    EXPECT_EQ(MessageOf([&] { q.CommandReturnsRows(); }), "Invalid object name 'NO_EXISTE'.");
    q.SetSQLText(QStringLiteral("UPDATE ARTICULO SET Nombre = Nombre WHERE 1 = 0"));
    // A statement without a result set is an error here, which keeps it distinct from a query that
    // finds no rows.
    EXPECT_EQ(MessageOf([&] { q.CommandReturnsRows(); }), "CommandText does not return a result set");
}

namespace {

// Whether another holder could take the row lock of ARTICULO `codigo` now.
bool FilaLibre(const QString &carpeta, const QString &codigo)
{
    return server::NamedLock::acquire(*server::Server::open(carpeta), QStringLiteral("EMP1"),
                                      QStringLiteral("ARTICULO|") + codigo, 0) != nullptr;
}

} // namespace

TEST_F(ADODataSetTest, PessimisticEditHoldsItsRowUntilTheEditEnds)
{
    TADOTable t;
    t.SetConnection(&conn);
    t.SetTableName(QStringLiteral("ARTICULO"));
    // The row lock needs both this lock type and the server-side cursor of the next line; the end
    // of the test changes only the cursor, and no lock is taken.
    t.SetLockType(TLockType::ltPessimistic);
    t.SetCursorLocation(TCursorLocation::clUseServer);
    t.Open();
    ASSERT_TRUE(t.Locate(QStringLiteral("Codigo"), Variant("A1")));
    // The three ways an edit can end; each must release the row.
    const QList<std::function<void()>> finales = {[&] { t.Cancel(); }, [&] { t.Post(); }, [&] { t.Close(); }};
    for (const auto &terminar : finales) {
        if (!t.Active()) t.Open();
        ASSERT_TRUE(t.Locate(QStringLiteral("Codigo"), Variant("A1")));
        t.Edit();
        EXPECT_FALSE(FilaLibre(dir.path(), QStringLiteral("A1")));
        // The lock covers the row being edited and not the table.
        EXPECT_TRUE(FilaLibre(dir.path(), QStringLiteral("A2")));
        terminar();
        EXPECT_TRUE(FilaLibre(dir.path(), QStringLiteral("A1")));
    }
    // A post that fails keeps the edit, and the row with it.
    t.Open();
    ASSERT_TRUE(t.Locate(QStringLiteral("Codigo"), Variant("A1")));
    t.Edit();
    // The new code collides with the existing A2, so the post fails. The lock stays under A1, the
    // code with which the edit began, and not under the one typed.
    t.FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("A2"));
    EXPECT_THROW(t.Post(), std::exception);
    EXPECT_FALSE(FilaLibre(dir.path(), QStringLiteral("A1")));
    t.Cancel();
    // Optimistic editing, or a client-side cursor, locks nothing.
    t.Close();
    t.SetCursorLocation(TCursorLocation::clUseClient);
    t.Open();
    t.Edit();
    // The row is asked for by its current code, since the table was opened without locating any.
    EXPECT_TRUE(FilaLibre(dir.path(), t.FieldByName(QStringLiteral("Codigo"))->AsString()));
    t.Cancel();
}

TEST_F(ADODataSetTest, AStatementPastItsCommandTimeoutIsInterrupted)
{
    // Ten doublings give 3072 rows; three of them joined never finish within a second.
    conn.Execute(QStringLiteral("CREATE TABLE NUMERO (n INT NOT NULL)"));
    conn.Execute(QStringLiteral("INSERT INTO NUMERO VALUES (1), (2), (3)"));
    // Each pass inserts the table into itself: 3 rows doubled ten times are 3 * 1024 = 3072, and
    // three copies joined are about 29 thousand million combinations.
    for (int i = 0; i < 10; ++i) conn.Execute(QStringLiteral("INSERT INTO NUMERO SELECT n FROM NUMERO"));
    const QString eterna = QStringLiteral("SELECT COUNT(*) FROM NUMERO a, NUMERO b, NUMERO c WHERE a.n + b.n <> c.n");
    TADOQuery q;
    q.SetConnection(&conn);
    q.SetSQLText(eterna);
    // The limit is in seconds and applies to the statement opened next.
    q.SetCommandTimeout(1);
    EXPECT_EQ(MessageOf([&] { q.Open(); }), QStringLiteral("Tiempo de espera de la consulta agotado."));
    EXPECT_FALSE(q.Active());
    // The limit is the data set's own: the connection's next statements run unlimited.
    TADOQuery r;
    r.SetConnection(&conn);
    r.SetCommandTimeout(0);
    r.SetSQLText(QStringLiteral("SELECT COUNT(*) FROM NUMERO"));
    r.Open();
    EXPECT_EQ(r.Fields().first()->AsInteger(), 3072);
    // The interrupted query had set its limit for the session the two share; it must not stay
    // there.
    EXPECT_EQ(conn.Session().commandTimeout(), 0);
}

// A client data set fed by a query keeps its edits, new rows and deletions until ApplyUpdates
// writes them to the query's table, all or none.
TEST_F(ADODataSetTest, LaCopiaClienteGuardaLosCambiosHastaAplicarlos)
{
    QObject form;
    TADOQuery q(&form, false);
    TDataSetProvider provider(&form);
    // The client data set refers to its provider by this object name, so it must match the
    // ProviderName set below.
    provider.setObjectName(QStringLiteral("DataSetProvider1"));
    provider.SetDataSet(&q);
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("SELECT Codigo, Nombre, Precio FROM ARTICULO ORDER BY Codigo"));
    TClientDataSet client(&form);
    client.SetProviderName(QStringLiteral("DataSetProvider1"));
    client.Open();
    EXPECT_EQ(client.ChangeCount(), 0);

    ASSERT_TRUE(client.Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("A2"))));
    client.Edit();
    client.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Tuerca 'M8'"));
    client.Post();
    ASSERT_TRUE(client.Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("A3"))));
    client.Delete();
    client.AppendRecord({Variant(QStringLiteral("A4")), Variant(QStringLiteral("Clavo")), Variant(0.05)});
    // One edit, one deletion and one new row, each counted as a change; the three reads that
    // follow show that none has reached the server.
    EXPECT_EQ(client.ChangeCount(), 3);
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A2")), QStringLiteral("Tuerca"));
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A3")), QStringLiteral("Arandela"));
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A4")), QStringLiteral("<none>"));

    // The argument is the number of errors tolerated and the result the number found. After
    // success the log is empty, so a second call would not write the changes again.
    EXPECT_EQ(client.ApplyUpdates(0), 0);
    EXPECT_EQ(client.ChangeCount(), 0);
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A2")), QStringLiteral("Tuerca 'M8'"));
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A3")), QStringLiteral("<none>"));
    EXPECT_EQ(NombreEnServidor(QStringLiteral("A4")), QStringLiteral("Clavo"));

    // A refusal of any change leaves every row of the table as it was and the changes kept.
    struct Caso
    {
        const char *descripcion;
        std::function<void()> preparar;
        // The exact message expected, or null when it is enough that there is one.
        const char *mensaje;
    };
    const Caso casos[] = {
        {"clave repetida",
         [&] { client.AppendRecord({Variant(QStringLiteral("A2")), Variant(QStringLiteral("Doble")), Variant(1.0)}); },
         nullptr},
        {"fila cambiada por otro",
         [&] {
             ASSERT_TRUE(client.Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("A4"))));
             client.Edit();
             client.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Clavo largo"));
             client.Post();
             // The client has already taken the old name of A4, so this change makes its update
             // find no row, as in a conflict between two workstations.
             other.Execute(QStringLiteral("UPDATE ARTICULO SET Nombre = 'Punta' WHERE Codigo = 'A4'"));
         },
         DbConsts::SRowNotLocated},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.descripcion);
        // Accepts the changes still pending from the case before, so that each case starts with an
        // empty log.
        client.MergeChangeLog();
        other.Execute(QStringLiteral("UPDATE ARTICULO SET Nombre = 'Tornillo' WHERE Codigo = 'A1'"));
        ASSERT_TRUE(client.Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("A1"))));
        client.Edit();
        client.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Perno"));
        // A change to A1 is logged before the one that will be refused; it must be undone on the
        // server with the rest.
        client.Post();
        k.preparar();
        // Counted before applying, to show that a refusal keeps the whole log for another attempt.
        const int cambios = client.ChangeCount();
        const QString mensaje = MessageOf([&] { client.ApplyUpdates(0); });
        EXPECT_FALSE(mensaje.isEmpty());
        if (k.mensaje) {
            EXPECT_EQ(mensaje, QString::fromUtf8(k.mensaje));
        }
        EXPECT_EQ(NombreEnServidor(QStringLiteral("A1")), QStringLiteral("Tornillo"));
        EXPECT_EQ(client.ChangeCount(), cambios);
        // The failed attempt must close its transaction, or the next work on the connection would
        // run inside it.
        EXPECT_FALSE(conn.InTransaction());
    }

    // Rows that do not come from a provider keep no changes, also in a client data set that
    // took them from one before.
    client.Close();
    // The client data set is filled again as a table in memory, with the columns it had, so the
    // new row has nowhere to be written and is not logged.
    client.CreateDataSet();
    client.AppendRecord({Variant(QStringLiteral("A9")), Variant(QStringLiteral("Nuevo")), Variant(1.0)});
    EXPECT_EQ(client.ChangeCount(), 0);
    TClientDataSet suelto;
    // A data set that never had a provider has to be given its columns before CreateDataSet.
    suelto.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftString, 10);
    suelto.CreateDataSet();
    suelto.AppendRecord({Variant(QStringLiteral("X"))});
    EXPECT_EQ(suelto.ChangeCount(), 0);
}
