// The catalogue answers a keyed table reads when it opens are kept per connection while the
// schema stays the same: a table opened again reads them back, and an index, column or table
// created or dropped since, on this connection or on another, is seen at once.
#include "KRMTablePrueba.h"

#include "genew/datos/CacheMetadatos.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"

#include <QCoreApplication>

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

// On a PostgreSQL site an opening reads the schema's version once for all its catalogue
// statements; another connection's index, made after the opening, shows at the next one.
TEST(CacheMetadatosPostgreSQL, UnaTablaAbiertaDeNuevoVeElIndiceQueOtraConexionCrea)
{
    if (qEnvironmentVariableIsEmpty("PGHOST")) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
    const QString port = qEnvironmentVariable("PGPORT");
    const auto fuente = [&](const QString &base) {
        return qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + base;
    };
    server::postgres::PgSettings ajustes;
    ajustes.serverName = fuente(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres")));
    ajustes.user = qEnvironmentVariable("PGUSER");
    server::postgres::PgConnection admin(ajustes);
    const QString sitio = QStringLiteral("krm_metadatos_%1").arg(QCoreApplication::applicationPid());
    admin.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(sitio));
    struct Borrar
    {
        server::postgres::PgConnection &admin;
        QString sitio;
        ~Borrar() { admin.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(sitio)); }
    } borrar{admin, sitio};
    const auto conectar = [&](TKRMDatabase &c, const QString &base) {
        c.SetConnectionString(QStringLiteral("Provider=PostgreSQL;User ID=%1;Password=;Initial Catalog=%2;Data Source=%3")
                                  .arg(qEnvironmentVariable("PGUSER"), base, fuente(sitio)));
        c.SetLoginPrompt(false);
        c.Open();
    };
    {
        TKRMDatabase master;
        conectar(master, QStringLiteral("master"));
        master.Execute(QStringLiteral("CREATE DATABASE EMP1"));
    }
    QObject form;
    TKRMDatabase db, otra;
    conectar(db, QStringLiteral("EMP1"));
    conectar(otra, QStringLiteral("EMP1"));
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
    db.Close();
    otra.Close();
}

} // namespace
