#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/rtl/DateTime.h"
#include "platform/server/Server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

TEST(ParametersParse, NamesAndTypedMarks)
{
    struct Caso
    {
        const char *sql;
        const char *nombres; // joined by ","
    } casos[] = {
        {"SELECT * FROM A WHERE X = :Codigo AND Y = :codigo", "Codigo"},
        {"SELECT * FROM A WHERE X = :$Cliente AND F >= :&Desde AND N = :#Numero", "$Cliente,&Desde,#Numero"},
        {"SELECT * FROM A WHERE X = :$Cliente OR Y = :$Cliente", "$Cliente"},
        {"SELECT * FROM A WHERE X = ':$NoEs' AND Y = [a:b] -- :Comentario\n AND Z = :Si", "Si"},
        {"SELECT * FROM A WHERE X = :*Nada AND Y = :$ AND Z = :#1 AND W = CAST(V AS INT)::x", ""},
        {"SELECT * FROM A WHERE X=:$Cliente)", "$Cliente"},
    };
    for (const Caso &c : casos) {
        const QStringList nombres = TParameters::ParseNames(QString::fromUtf8(c.sql));
        EXPECT_EQ(nombres.join(u','), QString::fromUtf8(c.nombres)) << c.sql;
    }
}

TEST(ParametersBind, PlainMarkersKeepTheirText)
{
    TParameters p;
    const QString sql = QStringLiteral("UPDATE A SET X = :Valor WHERE C = :Codigo");
    p.ParseSQL(sql);
    p.SetValue(QStringLiteral("Valor"), Variant(3));
    const TBoundStatement b = p.Bind(sql);
    EXPECT_EQ(b.Text, sql);
    EXPECT_EQ(b.Values.value(QStringLiteral("Valor")).toInt(), 3);
    EXPECT_TRUE(b.Values.value(QStringLiteral("Codigo")).isNull());
}

TEST(ParametersBind, TypedMarkersBindByPositionWhenOnePerMarker)
{
    TParameters p;
    const QString sql = QStringLiteral("SELECT * FROM A WHERE X = :$Cliente OR Y = ':$x' OR Z = :$Cliente");
    p.AddParameter(QStringLiteral("$Cliente"), TFieldType::ftString, TParameterDirection::pdInput, 255, Variant("C1"));
    p.AddParameter(QStringLiteral("$Cliente_1"), TFieldType::ftString, TParameterDirection::pdInput, 255, Variant("C2"));
    const TBoundStatement b = p.Bind(sql);
    EXPECT_EQ(b.Text, QStringLiteral("SELECT * FROM A WHERE X = :__prm0 OR Y = ':$x' OR Z = :__prm1"));
    EXPECT_EQ(b.Values.value(QStringLiteral("__prm0")).toString(), "C1");
    EXPECT_EQ(b.Values.value(QStringLiteral("__prm1")).toString(), "C2");

    // Made by the statement itself: one parameter for both markers, bound by name.
    TParameters q;
    q.ParseSQL(sql);
    ASSERT_EQ(q.Count(), 1);
    q.SetValue(QStringLiteral("$cliente"), Variant("C9"));
    const TBoundStatement c = q.Bind(sql);
    EXPECT_EQ(c.Values.value(QStringLiteral("__prm0")).toString(), "C9");
    EXPECT_EQ(c.Values.value(QStringLiteral("__prm1")).toString(), "C9");
}

// A statement bound again is parsed once; a text changed since, or another text of the same
// length, binds its own markers.
TEST(ParametersBind, MarkersFollowTheTextBound)
{
    TParameters p;
    p.AddParameter(QStringLiteral("$A"), TFieldType::ftString, TParameterDirection::pdInput, 255, Variant("a"));
    p.AddParameter(QStringLiteral("$B"), TFieldType::ftString, TParameterDirection::pdInput, 255, Variant("b"));
    QString sql = QStringLiteral("SELECT 1 WHERE X = :$A AND Y = :$B ");
    sql.detach();
    EXPECT_EQ(p.Bind(sql).Text, QStringLiteral("SELECT 1 WHERE X = :__prm0 AND Y = :__prm1 "));
    EXPECT_EQ(p.Bind(sql).Text, QStringLiteral("SELECT 1 WHERE X = :__prm0 AND Y = :__prm1 "));
    // Changed in place: the same length, the markers elsewhere.
    sql.replace(QStringLiteral("X = :$A AND Y = :$B "), QStringLiteral("X = ':$A' AND Y= :$B"));
    ASSERT_EQ(sql.size(), 35);
    const TBoundStatement cambiada = p.Bind(sql);
    EXPECT_EQ(cambiada.Text, QStringLiteral("SELECT 1 WHERE X = ':$A' AND Y= :__prm0"));
    EXPECT_EQ(cambiada.Values.value(QStringLiteral("__prm0")).toString(), "b");

    // A text over characters it does not own, which change between two binds.
    char16_t texto[] = u"SELECT 1 WHERE X = :$A AND Y = :$B ";
    const QString prestada = QString::fromRawData(reinterpret_cast<const QChar *>(texto), int(std::size(texto)) - 1);
    EXPECT_EQ(p.Bind(prestada).Text, QStringLiteral("SELECT 1 WHERE X = :__prm0 AND Y = :__prm1 "));
    const char16_t otro[] = u"SELECT 1 WHERE X = ':$A' AND Y= :$B";
    std::copy(std::begin(otro), std::end(otro), texto);
    EXPECT_EQ(p.Bind(prestada).Text, QStringLiteral("SELECT 1 WHERE X = ':$A' AND Y= :__prm0"));

    // Literals, bound again and again as a statement run row after row is: another literal of
    // the same length in between binds its own markers, and the first binds its own again.
    const QString literal = QStringLiteral("SELECT 2 WHERE X = :$A AND Y = :$B ");
    const QString otroLiteral = QStringLiteral("SELECT 2 WHERE X = ':$A' AND Y= :$B");
    ASSERT_EQ(literal.size(), otroLiteral.size());
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(p.Bind(literal).Text, QStringLiteral("SELECT 2 WHERE X = :__prm0 AND Y = :__prm1 "));
        EXPECT_EQ(p.Bind(literal).Text, QStringLiteral("SELECT 2 WHERE X = :__prm0 AND Y = :__prm1 "));
        EXPECT_EQ(p.Bind(otroLiteral).Text, QStringLiteral("SELECT 2 WHERE X = ':$A' AND Y= :__prm0"));
    }
    // A copy of its own with the same characters binds as the text it copies.
    QString copia = literal;
    copia.detach();
    EXPECT_EQ(p.Bind(copia).Text, QStringLiteral("SELECT 2 WHERE X = :__prm0 AND Y = :__prm1 "));
}

// Typed markers reach the server through queries and commands.
class ParametersServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TADOConnection::RegisterServer(QStringLiteral("SRV_") + dir.path(), dir.path());
        server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP1"));
        conn.SetConnectionString(QStringLiteral("Provider=SQLOLEDB;User ID=sa;Password=x;Initial Catalog=EMP1;"
                                                "Data Source=SRV_%1;Application Name=Prueba|U1")
                                     .arg(dir.path()));
        conn.SetLoginPrompt(false);
        conn.Open();
        conn.Execute(QStringLiteral("CREATE TABLE PEDIDO (Numero INT NOT NULL, Cliente VARCHAR(10) NULL, "
                                    "Importe DECIMAL(28,8) NULL, Fecha DATETIME NULL, "
                                    "CONSTRAINT PEDIDO_Clave1 PRIMARY KEY (Numero))"));
        conn.Execute(QStringLiteral("INSERT INTO PEDIDO VALUES (1, 'C1', 10.5, '2024-03-05 00:00:00.000')"));
        conn.Execute(QStringLiteral("INSERT INTO PEDIDO VALUES (2, 'C2', 20, '2024-03-06 00:00:00.000')"));
        conn.Execute(QStringLiteral("INSERT INTO PEDIDO VALUES (3, 'C1', 30, '2024-03-07 00:00:00.000')"));
    }

    QTemporaryDir dir;
    TADOConnection conn;
};

TEST_F(ParametersServerTest, QueryWithTypedMarkersOpens)
{
    TADOQuery q(nullptr, false);
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("SELECT Numero FROM PEDIDO WHERE Cliente = :$Cliente AND Importe > :#Minimo\r\n"
                                "AND Fecha >= :&Desde ORDER BY Numero"));
    ASSERT_EQ(q.Parameters().Count(), 3);
    q.Parameters().SetValue(QStringLiteral("$Cliente"), Variant("C1"));
    q.Parameters().SetValue(QStringLiteral("#Minimo"), Variant(10.0));
    TDateTime desde = 0;
    ASSERT_TRUE(TryEncodeDate(2024, 3, 6, desde));
    q.Parameters().SetValue(QStringLiteral("&Desde"), Variant::fromDateTime(desde));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields()[0]->AsInteger(), 3);
    q.Refresh();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(ParametersServerTest, RepeatedTypedNameTakesOneValuePerMarker)
{
    TADOQuery q(nullptr, false);
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE Cliente = :$Cliente OR Cliente = :$Cliente"));
    q.Parameters().Clear();
    q.Parameters().AddParameter(QStringLiteral("$Cliente"), TFieldType::ftString, TParameterDirection::pdInput, 255,
                                Variant("C1"));
    q.Parameters().AddParameter(QStringLiteral("$Cliente_1"), TFieldType::ftString, TParameterDirection::pdInput, 255,
                                Variant("C2"));
    q.Open();
    EXPECT_EQ(q.Fields()[0]->AsInteger(), 3);
}

TEST_F(ParametersServerTest, CommandAndExecSqlWithTypedMarkers)
{
    TADOCommand cmd;
    cmd.SetConnection(&conn);
    cmd.SetCommandText(QStringLiteral("UPDATE PEDIDO SET Importe = Importe + :#Suma WHERE Cliente = :$Cliente"));
    cmd.Parameters().SetValue(QStringLiteral("#Suma"), Variant(1));
    cmd.Parameters().SetValue(QStringLiteral("$Cliente"), Variant("C1"));
    EXPECT_EQ(cmd.Execute(), 2);

    TADOQuery q(nullptr, false);
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("DELETE FROM PEDIDO WHERE Numero = :#Numero"));
    q.Parameters().SetValue(QStringLiteral("#Numero"), Variant(2));
    EXPECT_EQ(q.ExecSQL(), 1);

    TADOQuery s(nullptr, false);
    s.SetConnection(&conn);
    s.SetSQLText(QStringLiteral("SELECT SUM(Importe) FROM PEDIDO"));
    s.Open();
    EXPECT_DOUBLE_EQ(s.Fields()[0]->AsFloat(), 42.5);
}

} // namespace
