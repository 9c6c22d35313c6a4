// Forms that only read tables through their own statements make the missing ones first: on a
// new company the statements then find them empty instead of failing.
#include "AlmacenPrueba.h"

#include "genew/modulo/Genemodu.h"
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
