// The catalogue answers a keyed table reads when it opens are kept per connection while the
// schema stays the same: a table opened again reads them back, and an index, column or table
// created or dropped since, on this connection or on another, is seen at once.
#include "KRMTablePrueba.h"

#include "genew/datos/CacheMetadatos.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"

#include <QCoreApplication>

#include <memory>

namespace {

class CacheMetadatosTest : public KRMTablePrueba
{
protected:
    QStringList Indices(TKRMTable &t)
    {
        QStringList nombres;
        const TStringList &lista = t.ListaCamposIndicesLista();
        for (int i = 0; i < lista.Count(); ++i) nombres << lista.Names(i);
        return nombres;
    }
};

TEST_F(CacheMetadatosTest, ElMismoCatalogoSeLeeUnaVezHastaQueCambiaElEsquema)
{
    int lecturas = 0;
    const QString sentencia = QStringLiteral("SELECT name FROM sysobjects WHERE name = 'ARTICULO'");
    const auto leer = [&] {
        ++lecturas;
        return QStringLiteral("leida %1").arg(lecturas);
    };
    EXPECT_EQ(RespuestaCatalogo(db, sentencia, leer), QStringLiteral("leida 1"));
    EXPECT_EQ(RespuestaCatalogo(db, sentencia, leer), QStringLiteral("leida 1"));
    EXPECT_EQ(lecturas, 1);

    // Another statement is another answer.
    EXPECT_EQ(RespuestaCatalogo(db, sentencia + QStringLiteral(" "), leer), QStringLiteral("leida 2"));

    // A change of the schema on this connection …
    Ejecutar(QStringLiteral("CREATE INDEX ARTICULO_Precio ON ARTICULO (PRECIO)"));
    EXPECT_EQ(RespuestaCatalogo(db, sentencia, leer), QStringLiteral("leida 3"));
    EXPECT_EQ(RespuestaCatalogo(db, sentencia, leer), QStringLiteral("leida 3"));

    // … or on another connection to the same database.
    TKRMDatabase otra;
    Conectar(otra);
    otra.Execute(QStringLiteral("CREATE TABLE NUEVA (Codigo INT NOT NULL PRIMARY KEY)"));
    EXPECT_EQ(RespuestaCatalogo(db, sentencia, leer), QStringLiteral("leida 4"));

    // Inside a transaction nothing is kept nor read back.
    db.BeginTrans();
    EXPECT_EQ(RespuestaCatalogo(db, sentencia, leer), QStringLiteral("leida 5"));
    EXPECT_EQ(RespuestaCatalogo(db, sentencia, leer), QStringLiteral("leida 6"));
    db.RollbackTrans();
    EXPECT_EQ(RespuestaCatalogo(db, sentencia, leer), QStringLiteral("leida 4"));
}

TEST_F(CacheMetadatosTest, UnaTablaAbiertaDeNuevoVeLosIndicesQueSeCreanOSeQuitan)
{
    LlenarArticulos(3);
    TKRMTable &antes = Tabla();
    antes.Open();
    EXPECT_EQ(Indices(antes), (QStringList{QStringLiteral("ARTICULO_Clave1"), QStringLiteral("ARTICULO_Nombre")}));

    Ejecutar(QStringLiteral("CREATE INDEX ARTICULO_Unidades ON ARTICULO (UNIDADES, PRECIO)"));
    TKRMTable &despues = Tabla();
    despues.SetIndexName(QStringLiteral("Unidades"));
    despues.Open();
    EXPECT_EQ(despues.NombresCamposIndiceLista(), (QStringList{QStringLiteral("UNIDADES"), QStringLiteral("PRECIO")}));
    EXPECT_EQ(despues.TiposCamposIndiceLista(), (QStringList{QStringLiteral("int"), QStringLiteral("decimal")}));

    Ejecutar(QStringLiteral("DROP INDEX ARTICULO.ARTICULO_Nombre"));
    TKRMTable &sinNombre = Tabla();
    sinNombre.Open();
    EXPECT_EQ(Indices(sinNombre), (QStringList{QStringLiteral("ARTICULO_Clave1"), QStringLiteral("ARTICULO_Unidades")}));
    EXPECT_EQ(sinNombre.RecordCount(), 13);
}

// A table of the form on ARTICULO opened as a module's tables are (no log of its statements):
// what an earlier table of the same name read of its key is taken back while the schema stays.
TKRMTable &AbrirSinRegistro(QObject &form, TKRMDatabase &conexion, const QString &indice)
{
    auto *t = new TKRMTable(&form);
    t->SetConnection(&conexion);
    t->SetTableName(QStringLiteral("ARTICULO"));
    t->Loaded();
    if (!indice.isEmpty()) t->SetIndexName(indice);
    t->Open();
    return *t;
}

struct ClaveEsperada
{
    QStringList columnas, tipos;
    bool unica;
};

void EsperarClave(const TKRMTable &t, const ClaveEsperada &clave)
{
    EXPECT_EQ(t.NombresCamposIndiceLista(), clave.columnas);
    EXPECT_EQ(t.TiposCamposIndiceLista(), clave.tipos);
    EXPECT_EQ(t.EsIndiceUnico(), clave.unica);
}

TEST_F(CacheMetadatosTest, LaClaveDeUnaTablaAbiertaDeNuevoEsLaDelEsquemaDeEseMomento)
{
    LlenarArticulos(2);
    const ClaveEsperada primaria{{QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")},
                                 {QStringLiteral("int"), QStringLiteral("varchar")}, true};
    const ClaveEsperada nombre{{QStringLiteral("NOMBRE")}, {QStringLiteral("varchar")}, false};
    EsperarClave(AbrirSinRegistro(form, db, QString()), primaria);
    EsperarClave(AbrirSinRegistro(form, db, QStringLiteral("Nombre")), nombre);
    EsperarClave(AbrirSinRegistro(form, db, QString()), primaria);
    EsperarClave(AbrirSinRegistro(form, db, QStringLiteral("Nombre")), nombre);

    // Another workstation makes the table again: other key, other types, another index.
    TKRMDatabase otra;
    Conectar(otra);
    otra.Execute(QStringLiteral("DROP TABLE ARTICULO"));
    otra.Execute(QStringLiteral("CREATE TABLE ARTICULO (EMPRESA INT NOT NULL, CODIGO INT NOT NULL, NOMBRE VARCHAR(40) NULL, "
                                "UNIDADES INT NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (CODIGO, EMPRESA))"));
    otra.Execute(QStringLiteral("CREATE INDEX ARTICULO_Nombre ON ARTICULO (NOMBRE, CODIGO, EMPRESA)"));
    TKRMTable &rehecha = AbrirSinRegistro(form, db, QString());
    EsperarClave(rehecha, {{QStringLiteral("CODIGO"), QStringLiteral("EMPRESA")}, {QStringLiteral("int"), QStringLiteral("int")}, true});
    EXPECT_EQ(Indices(rehecha), (QStringList{QStringLiteral("ARTICULO_Clave1"), QStringLiteral("ARTICULO_Nombre")}));
    EsperarClave(AbrirSinRegistro(form, db, QStringLiteral("Nombre")),
                 {{QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"), QStringLiteral("EMPRESA")},
                  {QStringLiteral("varchar"), QStringLiteral("int"), QStringLiteral("int")}, true});

    // An index made inside a transaction is seen there, and not once it is rolled back.
    db.BeginTrans();
    Ejecutar(QStringLiteral("CREATE INDEX ARTICULO_Unidades ON ARTICULO (UNIDADES)"));
    EsperarClave(AbrirSinRegistro(form, db, QStringLiteral("Unidades")), {{QStringLiteral("UNIDADES")}, {QStringLiteral("int")}, false});
    db.RollbackTrans();
    EsperarClave(AbrirSinRegistro(form, db, QStringLiteral("Unidades")), {{}, {}, false});
    EsperarClave(AbrirSinRegistro(form, db, QString()),
                 {{QStringLiteral("CODIGO"), QStringLiteral("EMPRESA")}, {QStringLiteral("int"), QStringLiteral("int")}, true});
}

// Two companies' tables of the same name, each on its own connection, keep their own keys.
TEST_F(CacheMetadatosTest, LaMismaTablaDeOtraBaseDeDatosTieneSuPropiaClave)
{
    server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP2"));
    TKRMDatabase emp2;
    emp2.SetDatabaseName(QStringLiteral("EMP2"));
    emp2.SetServerName(dir.path());
    emp2.SetLoginPrompt(false);
    emp2.Open();
    emp2.Execute(QStringLiteral("CREATE TABLE ARTICULO (CODIGO VARCHAR(20) NOT NULL, NOMBRE VARCHAR(40) NULL, "
                                "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (CODIGO))"));
    const ClaveEsperada enEmp1{{QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")},
                               {QStringLiteral("int"), QStringLiteral("varchar")}, true};
    const ClaveEsperada enEmp2{{QStringLiteral("CODIGO")}, {QStringLiteral("varchar")}, true};
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        EsperarClave(AbrirSinRegistro(form, db, QString()), enEmp1);
        EsperarClave(AbrirSinRegistro(form, emp2, QString()), enEmp2);
    }
    EXPECT_EQ(Indices(AbrirSinRegistro(form, emp2, QString())), QStringList{QStringLiteral("ARTICULO_Clave1")});
}

// A table of the form on ARTICULO opened without rows, as a module's tables are.
TKRMTable &AbrirSinFilas(QObject &form, TKRMDatabase &conexion)
{
    auto *t = new TKRMTable(&form);
    t->SetConnection(&conexion);
    t->SetTableName(QStringLiteral("ARTICULO"));
    t->Loaded();
    t->AbrirSinFilas();
    t->Open();
    return *t;
}

QStringList Columnas(const TKRMTable &t)
{
    QStringList nombres;
    for (const TField *f : t.Fields()) nombres << f->FieldName();
    return nombres;
}

// A table opened without rows again has the columns of the schema of that moment, and reads and
// writes its rows as one opened the first time does.
TEST_F(CacheMetadatosTest, UnaTablaAbiertaSinFilasDeNuevoTieneLasColumnasDelEsquemaDeEseMomento)
{
    LlenarArticulos(3);
    const QStringList antes{QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                            QStringLiteral("PRECIO"),  QStringLiteral("FECHA"),  QStringLiteral("UNIDADES")};
    EXPECT_EQ(Columnas(AbrirSinFilas(form, db)), antes);
    TKRMTable &otraVez = AbrirSinFilas(form, db);
    EXPECT_EQ(Columnas(otraVez), antes);
    EXPECT_TRUE(otraVez.IsEmpty());
    ASSERT_TRUE(otraVez.FindKey({Variant(1), Variant(QStringLiteral("C002"))}));
    EXPECT_EQ(otraVez.FieldByName(QStringLiteral("PRECIO"))->AsFloat(), 3.0);
    otraVez.Append();
    otraVez.FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(1);
    otraVez.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("C900"));
    otraVez.FieldByName(QStringLiteral("PRECIO"))->SetAsFloat(12.5);
    otraVez.Post();
    EXPECT_EQ(Columna(QStringLiteral("SELECT PRECIO FROM ARTICULO WHERE CODIGO = 'C900'")), QStringList{QStringLiteral("12,5")});

    // Another workstation adds a column: the next opening has its field.
    TKRMDatabase otra;
    Conectar(otra);
    otra.Execute(QStringLiteral("ALTER TABLE ARTICULO ADD COLOR VARCHAR(10) NULL"));
    TKRMTable &conColor = AbrirSinFilas(form, db);
    EXPECT_EQ(Columnas(conColor), antes + QStringList{QStringLiteral("COLOR")});
    ASSERT_TRUE(conColor.FindKey({Variant(1), Variant(QStringLiteral("C900"))}));
    EXPECT_TRUE(conColor.FieldByName(QStringLiteral("COLOR"))->IsNull());

    // A column added inside a transaction is seen there, and not once it is rolled back.
    db.BeginTrans();
    Ejecutar(QStringLiteral("ALTER TABLE ARTICULO ADD PESO INT NULL"));
    const QStringList conPeso = antes + QStringList{QStringLiteral("COLOR"), QStringLiteral("PESO")};
    EXPECT_EQ(Columnas(AbrirSinFilas(form, db)), conPeso);
    db.RollbackTrans();
    EXPECT_EQ(Columnas(AbrirSinFilas(form, db)), antes + QStringList{QStringLiteral("COLOR")});

    // The table dropped by another workstation: the opening fails, as for a table never opened.
    otra.Execute(QStringLiteral("DROP TABLE ARTICULO"));
    EXPECT_ANY_THROW(AbrirSinFilas(form, db));
}

// A company database EMP1 on a site of its own in the PostgreSQL cluster, and two connections
// to it; the tests skip themselves without the cluster (run under scripts/pg_cluster).
class CacheMetadatosPostgreSQL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("PGHOST")) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        server::postgres::PgSettings ajustes;
        ajustes.serverName = Fuente(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres")));
        ajustes.user = qEnvironmentVariable("PGUSER");
        admin = std::make_unique<server::postgres::PgConnection>(ajustes);
        sitio = QStringLiteral("krm_metadatos_%1").arg(QCoreApplication::applicationPid());
        admin->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(sitio));
        {
            TKRMDatabase master;
            Conectar(master, QStringLiteral("master"));
            master.Execute(QStringLiteral("CREATE DATABASE EMP1"));
        }
        Conectar(db, QStringLiteral("EMP1"));
        Conectar(otra, QStringLiteral("EMP1"));
    }

    void TearDown() override
    {
        db.Close();
        otra.Close();
        if (admin) admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(sitio));
    }

    QString Fuente(const QString &base) const
    {
        const QString port = qEnvironmentVariable("PGPORT");
        return qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + base;
    }

    void Conectar(TKRMDatabase &c, const QString &base)
    {
        c.SetConnectionString(QStringLiteral("Provider=PostgreSQL;User ID=%1;Password=;Initial Catalog=%2;Data Source=%3")
                                  .arg(qEnvironmentVariable("PGUSER"), base, Fuente(sitio)));
        c.SetLoginPrompt(false);
        c.Open();
    }

    std::unique_ptr<server::postgres::PgConnection> admin;
    QString sitio;
    QObject form;
    TKRMDatabase db, otra;
};

// On a PostgreSQL site an opening reads the schema's version once for all its catalogue
// statements; another connection's index, made after the opening, shows at the next one.
TEST_F(CacheMetadatosPostgreSQL, UnaTablaAbiertaDeNuevoVeElIndiceQueOtraConexionCrea)
{
    db.Execute(QStringLiteral("CREATE TABLE ARTICULO (EMPRESA INT NOT NULL, CODIGO VARCHAR(20) NOT NULL, "
                              "UNIDADES INT NULL, PRECIO DECIMAL(12,4) NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (EMPRESA, CODIGO))"));
    const auto abrir = [&](const QString &indice) -> TKRMTable & {
        auto *t = new TKRMTable(&form);
        t->SetConnection(&db);
        t->SetTableName(QStringLiteral("ARTICULO"));
        t->Loaded();
        if (!indice.isEmpty()) t->SetIndexName(indice);
        t->Open();
        return *t;
    };
    TKRMTable &antes = abrir(QString());
    EXPECT_EQ(antes.NombresCamposIndiceLista(), (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")}));
    EXPECT_EQ(antes.TiposCamposIndiceLista(), (QStringList{QStringLiteral("int"), QStringLiteral("varchar")}));

    otra.Execute(QStringLiteral("CREATE INDEX ARTICULO_Unidades ON ARTICULO (UNIDADES, PRECIO)"));
    TKRMTable &despues = abrir(QStringLiteral("Unidades"));
    EXPECT_EQ(despues.NombresCamposIndiceLista(), (QStringList{QStringLiteral("UNIDADES"), QStringLiteral("PRECIO")}));
    EXPECT_EQ(despues.TiposCamposIndiceLista(), (QStringList{QStringLiteral("int"), QStringLiteral("decimal")}));
}

// On a PostgreSQL site too, a table opened again without rows, or with its key, after another
// connection changed the table has the columns and the key of the changed table.
TEST_F(CacheMetadatosPostgreSQL, UnaTablaAbiertaDeNuevoTrasCambiarlaOtraConexionTieneSusColumnasYSuClave)
{
    db.Execute(QStringLiteral("CREATE TABLE ARTICULO (EMPRESA INT NOT NULL, CODIGO VARCHAR(20) NOT NULL, "
                              "PRECIO DECIMAL(12,4) NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (EMPRESA, CODIGO))"));
    db.Execute(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, PRECIO) VALUES (1, 'C001', 12.5)"));
    const QStringList antes{QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("PRECIO")};
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        TKRMTable &t = AbrirSinFilas(form, db);
        EXPECT_EQ(Columnas(t), antes);
        EsperarClave(t, {{QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")}, {QStringLiteral("int"), QStringLiteral("varchar")}, true});
        ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C001"))}));
        EXPECT_EQ(t.FieldByName(QStringLiteral("PRECIO"))->AsFloat(), 12.5);
    }

    otra.Execute(QStringLiteral("DROP TABLE ARTICULO"));
    otra.Execute(QStringLiteral("CREATE TABLE ARTICULO (EMPRESA INT NOT NULL, CODIGO INT NOT NULL, PRECIO DECIMAL(12,4) NULL, "
                                "COLOR VARCHAR(10) NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (CODIGO, EMPRESA))"));
    otra.Execute(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, PRECIO, COLOR) VALUES (1, 7, 2.5, 'Rojo')"));
    TKRMTable &rehecha = AbrirSinFilas(form, db);
    EXPECT_EQ(Columnas(rehecha), antes + QStringList{QStringLiteral("COLOR")});
    EsperarClave(rehecha, {{QStringLiteral("CODIGO"), QStringLiteral("EMPRESA")}, {QStringLiteral("int"), QStringLiteral("int")}, true});
    ASSERT_TRUE(rehecha.FindKey({Variant(7), Variant(1)}));
    EXPECT_EQ(rehecha.FieldByName(QStringLiteral("COLOR"))->AsString(), QStringLiteral("Rojo"));
}

} // namespace
