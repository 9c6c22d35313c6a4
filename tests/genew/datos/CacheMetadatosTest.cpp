// The catalogue answers a keyed table reads when it opens are kept per connection while the
// schema stays the same: a table opened again reads them back, and an index, column or table
// created or dropped since, on this connection or on another, is seen at once.
#include "KRMTablePrueba.h"

#include "genew/datos/CacheMetadatos.h"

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

} // namespace
