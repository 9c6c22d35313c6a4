// A one-off statement run again with the same text: the answer of a statement of its own, on
// the connection its database name finds at that run.
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduSentenciaValores.h"

#include <memory>

namespace {

const QString kBase = QStringLiteral("Database");
const QString kSilenciosa = QStringLiteral("Silenciosa");

class GenemoduSentenciasGuardadasTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "Precio DECIMAL(28,8) NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO VALUES ('a', 'Tornillo', 12.5)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO VALUES ('b', 'Tuerca', -181.5)"));
    }

    QString Sql(const QString &sentencia, const QHash<QString, Variant> &valores = {})
    {
        bool fallida = false;
        return EjecutarSentenciaSQLConValores(sentencia, kBase, kSilenciosa, valores, fallida);
    }

    // A company database of the same server with its own ARTICULO row 'a'.
    std::unique_ptr<TKRMDatabase> Empresa(const QString &catalogo, const QString &nombre)
    {
        server::Server::open(dir.path())->createDatabase(catalogo);
        auto db = std::make_unique<TKRMDatabase>();
        Conectar(*db, kBase, catalogo, QStringLiteral("SRV_") + dir.path());
        db->Execute(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, "
                                   "Precio DECIMAL(28,8) NULL)"));
        db->Execute(QStringLiteral("INSERT INTO ARTICULO VALUES ('a', '") + nombre + QStringLiteral("', 2.5)"));
        return db;
    }
};

// A value the earlier run bound and this one does not give is unset, as in a statement of its
// own: the text, the row and the result agree.
TEST_F(GenemoduSentenciasGuardadasTest, ValuesOfAnEarlierRunAreNotBoundAgain)
{
    const QString texto = QStringLiteral("SELECT COALESCE(:Nombre, 'ninguno') FROM ARTICULO WHERE Codigo = :Codigo");
    const QHash<QString, Variant> ambos{{QStringLiteral("Nombre"), Variant(QStringLiteral("dado"))},
                                        {QStringLiteral("Codigo"), Variant(QStringLiteral("a"))}};
    const QHash<QString, Variant> codigo{{QStringLiteral("Codigo"), Variant(QStringLiteral("b"))}};
    EXPECT_EQ(Sql(texto, ambos), QStringLiteral("dado"));
    EXPECT_EQ(Sql(texto, codigo), QStringLiteral("ninguno"));
    bool fallida = true;
    EXPECT_EQ(EjecutarSentenciaSQLFilaConValores(texto, kBase, kSilenciosa, ambos, fallida),
              QList<Variant>{Variant(QStringLiteral("dado"))});
    const QList<Variant> fila = EjecutarSentenciaSQLFilaConValores(texto, kBase, kSilenciosa, codigo, fallida);
    EXPECT_FALSE(fallida);
    ASSERT_EQ(fila.size(), 1);
    EXPECT_EQ(fila.first().toString(), QStringLiteral("ninguno"));
    // An update that binds its values anew each time writes nothing of the earlier run.
    const QString escribir = QStringLiteral("UPDATE ARTICULO SET Nombre = :Nombre WHERE Codigo = :Codigo");
    Sql(escribir, {{QStringLiteral("Nombre"), Variant(QStringLiteral("Arandela"))}, {QStringLiteral("Codigo"), Variant(QStringLiteral("a"))}});
    Sql(escribir, {{QStringLiteral("Codigo"), Variant(QStringLiteral("b"))}});
    EXPECT_EQ(Sql(QStringLiteral("SELECT Codigo, COALESCE(Nombre, 'nulo') FROM ARTICULO ORDER BY Codigo")),
              QStringLiteral("a|Arandela\r\nb|nulo"));
}

// The same text runs on the company connection of the moment: the connection closed and
// opened again, another one named as the company, a freed one replaced by a new one.
TEST_F(GenemoduSentenciasGuardadasTest, AStatementRunsOnTheConnectionItsNameFindsAtEachRun)
{
    const QString texto = QStringLiteral("SELECT Nombre FROM ARTICULO WHERE Codigo = :Codigo");
    const QHash<QString, Variant> a{{QStringLiteral("Codigo"), Variant(QStringLiteral("a"))}};
    EXPECT_EQ(Sql(texto, a), QStringLiteral("Tornillo"));

    database.Close();
    database.Open();
    EXPECT_EQ(Sql(texto, a), QStringLiteral("Tornillo"));

    // Another company opened next to the first one.
    std::unique_ptr<TKRMDatabase> segunda = Empresa(QStringLiteral("EMP2"), QStringLiteral("Segunda"));
    database.setObjectName(QStringLiteral("DatabaseAnterior"));
    AsignarConexionesKernel([&](QObject *) { return QList<TKRMDatabase *>{&database, segunda.get(), &general}; });
    EXPECT_EQ(Sql(texto, a), QStringLiteral("Segunda"));

    // That one freed, and a third one made in its place.
    segunda.reset();
    std::unique_ptr<TKRMDatabase> tercera = Empresa(QStringLiteral("EMP3"), QStringLiteral("Tercera"));
    AsignarConexionesKernel([&](QObject *) { return QList<TKRMDatabase *>{&database, tercera.get(), &general}; });
    EXPECT_EQ(Sql(texto, a), QStringLiteral("Tercera"));

    // Back to the first company.
    tercera.reset();
    database.setObjectName(kBase);
    AsignarConexionesKernel([this](QObject *) { return QList<TKRMDatabase *>{&database, &general}; });
    EXPECT_EQ(Sql(texto, a), QStringLiteral("Tornillo"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

// A table made again with other columns between two runs of the same text.
TEST_F(GenemoduSentenciasGuardadasTest, AQueryRunAgainAnswersTheColumnsTheTableHasNow)
{
    const QString texto = QStringLiteral("SELECT * FROM ARTICULO WHERE Codigo = 'b'");
    EXPECT_EQ(Sql(texto), QStringLiteral("b|Tuerca|-181,5"));
    Ejecutar(QStringLiteral("ALTER TABLE ARTICULO ADD Descuento DECIMAL(28,8) NULL"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Descuento = 2.5 WHERE Codigo = 'b'"));
    EXPECT_EQ(Sql(texto), QStringLiteral("b|Tuerca|-181,5|2,5"));
    Ejecutar(QStringLiteral("DROP TABLE ARTICULO"));
    Ejecutar(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL, Unidades INT NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO VALUES ('b', 7)"));
    EXPECT_EQ(Sql(texto), QStringLiteral("b|7"));
}

// A statement whose run starts a run of the same text (here: the missing table's creation
// reads it with other values) gets its own answer, with its own values.
TEST_F(GenemoduSentenciasGuardadasTest, ARunOfTheSameTextInsideARunKeepsEachRunsValues)
{
    const QString texto = QStringLiteral("SELECT Valor FROM NUEVA WHERE Codigo = :Codigo");
    // Run before, while the table is missing and nothing makes it.
    bool fallida = false;
    for (int i = 0; i < 2; ++i) {
        EjecutarSentenciaSQLFilaConValores(texto, kBase, kSilenciosa, {{QStringLiteral("Codigo"), Variant(QStringLiteral("x"))}},
                                           fallida);
        EXPECT_TRUE(fallida);
    }
    QList<Variant> interior;
    HooksGenemodu().crearTabla = [&](const QString &tabla, const QString &) {
        database.Execute(QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" (Codigo VARCHAR(10) NULL, Valor DECIMAL(28,8) NULL)"));
        database.Execute(QStringLiteral("INSERT INTO NUEVA VALUES ('x', 12.5)"));
        database.Execute(QStringLiteral("INSERT INTO NUEVA VALUES ('y', -181.5)"));
        bool fallida = true;
        interior = EjecutarSentenciaSQLFilaConValores(texto, kBase, kSilenciosa, {{QStringLiteral("Codigo"), Variant(QStringLiteral("y"))}},
                                                      fallida);
        return !fallida;
    };
    fallida = true;
    const QList<Variant> fila =
        EjecutarSentenciaSQLFilaConValores(texto, kBase, kSilenciosa, {{QStringLiteral("Codigo"), Variant(QStringLiteral("x"))}}, fallida);
    EXPECT_FALSE(fallida);
    ASSERT_EQ(fila.size(), 1);
    EXPECT_DOUBLE_EQ(fila.first().toDouble(), 12.5);
    ASSERT_EQ(interior.size(), 1);
    EXPECT_DOUBLE_EQ(interior.first().toDouble(), -181.5);
    // And the text runs on afterwards with its next values.
    EXPECT_EQ(Sql(texto, {{QStringLiteral("Codigo"), Variant(QStringLiteral("y"))}}), QStringLiteral("-181,5"));
}

} // namespace
