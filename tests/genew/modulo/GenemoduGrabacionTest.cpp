// Posting with renumbering of a taken key, and the table-object forms of the record services.
#include "tests/genew/GenemoduFixture.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

namespace {

class GenemoduGrabacionTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE PEDIDO (NumeroPedido INT NOT NULL, Proveedor VARCHAR(10) NULL, "
                                "CONSTRAINT PEDIDO_Clave1 PRIMARY KEY (NumeroPedido))"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO VALUES (1, 'P1'), (2, 'P2'), (4, 'P4')"));
        Ejecutar(QStringLiteral("CREATE TABLE LPEDIDO (Numero INT NOT NULL, Linea INT NOT NULL, Articulo VARCHAR(10) NULL, "
                                "CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (Numero, Linea))"));
        for (int linea = 1; linea <= 5; ++linea)
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (1, %1, 'A%1')").arg(linea));
    }

    QString Sql(const QString &s) { return TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString()); }

    void AbrirPedidos(TADOTable &t)
    {
        t.SetConnection(&database);
        t.SetTableName(QStringLiteral("PEDIDO"));
        t.Open();
    }
};

TEST_F(GenemoduGrabacionTest, TakenKeyIsRenumberedAndTheUserTold)
{
    TADOTable t(nullptr, false);
    AbrirPedidos(t);
    t.Append();
    t.FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(1);
    t.FieldByName(QStringLiteral("Proveedor"))->SetAsString(QStringLiteral("NUEVO"));
    modulo->GrabarRegistroSeguro(&t, t.FieldByName(QStringLiteral("NumeroPedido")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT NumeroPedido FROM PEDIDO WHERE Proveedor = 'NUEVO'")), QStringLiteral("3"));
    EXPECT_EQ(Dialogos(), QStringList{QStringLiteral("I|El Numero Pedido ha sido reasignado con el número 3")});
}

TEST_F(GenemoduGrabacionTest, FreeKeyIsPostedWithoutMessage)
{
    TADOTable t(nullptr, false);
    AbrirPedidos(t);
    t.Append();
    t.FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(9);
    modulo->GrabarRegistroSeguro(&t, t.FieldByName(QStringLiteral("NumeroPedido")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroPedido = 9")), QStringLiteral("1"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduGrabacionTest, ViolationOfAnotherKeyGivesUp)
{
    Ejecutar(QStringLiteral("CREATE TABLE SERIE (Serie VARCHAR(2) NOT NULL, Contador INT NOT NULL, "
                            "CONSTRAINT SERIE_Clave1 PRIMARY KEY (Serie))"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE VALUES ('A', 1)"));
    TADOTable t(nullptr, false);
    t.SetConnection(&database);
    t.SetTableName(QStringLiteral("SERIE"));
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("Serie"))->SetAsString(QStringLiteral("A"));
    t.FieldByName(QStringLiteral("Contador"))->SetAsInteger(1);
    // Renumbering Contador never frees the key (Serie): the repetition is bounded.
    modulo->GrabarRegistroSeguro(&t, t.FieldByName(QStringLiteral("Contador")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM SERIE")), QStringLiteral("1"));
    ASSERT_EQ(Dialogos().size(), 1);
    EXPECT_TRUE(Dialogos().first().startsWith(QStringLiteral("A|¡No ha sido posible grabar el registro! Motivo: ")));
    EXPECT_EQ(t.State(), TDataSetState::dsInsert);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Serie"))->AsString(), QStringLiteral("A"));
}

TEST_F(GenemoduGrabacionTest, LineInsertedAtABookmarkOfATableObject)
{
    TKRMTable t;
    t.SetConnection(&database);
    t.SetTableName(QStringLiteral("dbo.LPEDIDO"));
    t.Loaded();
    t.Open();
    ASSERT_TRUE(t.Active());
    ASSERT_TRUE(t.Locate(QStringLiteral("Numero;Linea"), Variant::fromArray({Variant(1), Variant(3)})));
    const QByteArray marca = t.GetBookmark();
    t.First();
    EXPECT_TRUE(modulo->InsertaLineaTablaOK(&t, marca));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Linea FROM LPEDIDO ORDER BY Linea")), QStringLiteral("1\r\n2\r\n4\r\n5\r\n6"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Linea"))->AsInteger(), 1);
    // The next line number for the document of the current record.
    EXPECT_EQ(modulo->ContadorLinea(&t, 1, -1, -1), 7);
}

} // namespace

namespace {

TEST_F(GenemoduGrabacionTest, KeysAndRecordsOfATableObject)
{
    TKRMTable t;
    t.SetConnection(&database);
    t.SetTableName(QStringLiteral("dbo.LPEDIDO"));
    t.Loaded();
    t.Open();
    ASSERT_TRUE(t.Active());
    EXPECT_EQ(modulo->NombreCamposIndice(&t, QString()), QStringLiteral("Numero;Linea"));
    EXPECT_EQ(modulo->NumeroCamposIndice(&t, QStringLiteral("Clave2")), 2);
    EXPECT_EQ(TModuloDatos::IndexNameReal(&t, QStringLiteral("Clave2")), QStringLiteral("LPEDIDO_Clave2"));
    EXPECT_EQ(TModuloDatos::IndexNameReal(&t, QStringLiteral("<Primary>")), QStringLiteral("LPEDIDO_Clave1"));
    EXPECT_EQ(TModuloDatos::IndiceCampo(&t, QStringLiteral("Articulo")), 2);
    EXPECT_EQ(TModuloDatos::IndiceCampo(&t, QStringLiteral("articulo")), 0);

    EXPECT_TRUE(TModuloDatos::LocalizarRegistro(&t, QStringLiteral("1;4"), QStringLiteral("Numero;Linea")));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Articulo"))->AsString(), QStringLiteral("A4"));
    EXPECT_EQ(modulo->PosicionActual(&t), QStringLiteral("1;4;"));
    EXPECT_TRUE(TModuloDatos::LocalizarRegistro(&t, QStringLiteral("A2"), QStringLiteral("Articulo")));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
    EXPECT_FALSE(TModuloDatos::LocalizarRegistro(&t, QStringLiteral("A9"), QStringLiteral("Articulo")));
    EXPECT_FALSE(TModuloDatos::LocalizarRegistro(&t, QStringLiteral("x"), QStringLiteral("NoExiste")));

    EXPECT_TRUE(modulo->ExisteRegistro(&t, QStringLiteral("1;5")));
    EXPECT_FALSE(modulo->ExisteRegistro(&t, QStringLiteral("1;6")));
    EXPECT_EQ(modulo->ConsultarRegistro(&t, QStringLiteral("Numero;Linea"), QStringLiteral("1;3"), QStringLiteral("Articulo")).items().size(), 1);

    EXPECT_TRUE(modulo->EditarRegistro(&t, QStringLiteral("1;3"), QStringLiteral("Articulo"), QStringLiteral("Z'3")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Articulo FROM LPEDIDO WHERE Linea = 3")), QStringLiteral("Z'3"));
    EXPECT_FALSE(modulo->EditarRegistro(&t, QStringLiteral("1;9"), QStringLiteral("Articulo"), QStringLiteral("x")));
    EXPECT_TRUE(modulo->EliminarRegistro(&t, QStringLiteral("1;3")));
    EXPECT_FALSE(modulo->EliminarRegistro(&t, QStringLiteral("1;3")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO")), QStringLiteral("4"));
}

} // namespace
