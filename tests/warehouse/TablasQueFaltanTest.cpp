// Forms that only read tables through their own statements make the missing ones first: on a
// new company the statements then find them empty instead of failing.
#include "AlmacenPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"

#include <QStringList>

TEST_F(Almacen, LasTablasQueFaltanSeCreanVaciasYLasDemasQuedanComoEstaban)
{
    ASSERT_NE(ModuloDatos, nullptr);
    ASSERT_FALSE(ModuloDatos->ExisteTabla(QStringLiteral("MOVIMTO")));
    ASSERT_FALSE(ModuloDatos->ExisteTabla(QStringLiteral("CLIENTE")));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('A1', 'Arandela')"));

    CrearTablasQueFaltan({"MOVIMTO", "CLIENTE", "ARTICULO"});

    EXPECT_TRUE(ModuloDatos->ExisteTabla(QStringLiteral("MOVIMTO")));
    EXPECT_TRUE(ModuloDatos->ExisteTabla(QStringLiteral("CLIENTE")));
    EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT Numero FROM MOVIMTO")).isEmpty());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM ARTICULO")), QStringList{QStringLiteral("A1")});
}

// Whether a table exists is kept while the schema stays the same: a table dropped since, by
// this connection or another workstation's, is made again by the next form that reads it.
TEST_F(Almacen, UnaTablaBorradaTrasComprobarlaSeCreaDeNuevo)
{
    ASSERT_NE(ModuloDatos, nullptr);
    CrearTablasQueFaltan({"MOVIMTO"});
    CrearTablasQueFaltan({"MOVIMTO"});
    ASSERT_TRUE(ModuloDatos->ExisteTabla(QStringLiteral("MOVIMTO")));
    for (const bool otroPuesto : {false, true}) {
        SCOPED_TRACE(otroPuesto ? "borrada desde otra conexión" : "borrada desde esta conexión");
        if (otroPuesto) {
            TADOConnection otra;
            otra.SetConnectionString(nucleo->Database->ConnectionString());
            otra.Open();
            otra.Execute(QStringLiteral("DROP TABLE MOVIMTO"));
            otra.Close();
        } else {
            Ejecutar(QStringLiteral("DROP TABLE MOVIMTO"));
        }
        ASSERT_FALSE(ModuloDatos->ExisteTabla(QStringLiteral("MOVIMTO")));

        CrearTablasQueFaltan({"MOVIMTO"});

        EXPECT_TRUE(ModuloDatos->ExisteTabla(QStringLiteral("MOVIMTO")));
        EXPECT_TRUE(Filas(nucleo->Database, QStringLiteral("SELECT Numero FROM MOVIMTO")).isEmpty());
    }
}
