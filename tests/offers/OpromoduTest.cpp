// The module's parameters: an empty PARAOPRO gets its default row when the module is created,
// and a row already there, written by this or another workstation, stays as it is.
#include "OpromoduPrueba.h"

#include "genew/datos/KRMTable.h"

namespace {

const QStringList kFilaPorDefecto = {"1|NO|NO|Descripcion+DescripcionAmpliada|Descripcion+DescripcionAmpliada"};

class ParametrosOfertasProveedor : public ModuloOfertasProveedor
{
protected:
    QStringList FilasParametros()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro, SeriesSolicitudes, Series, "
                                                      "CfgDescripcionSolicitud, CfgDescripcionOferta FROM PARAOPRO"));
    }
};

TEST_F(ParametrosOfertasProveedor, LaCreacionEscribeLaFilaPorDefectoEnUnaTablaVacia)
{
    EXPECT_EQ(FilasParametros(), kFilaPorDefecto);
    // The module's table shows it at once.
    ASSERT_FALSE(Modulo().Parametros->IsEmpty());
    EXPECT_EQ(Modulo().Parametros->FieldByName(QStringLiteral("SeriesSolicitudes"))->AsString(), QStringLiteral("NO"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ParametrosOfertasProveedor, UnaFilaExistenteSeConserva)
{
    Ejecutar(QStringLiteral("UPDATE PARAOPRO SET Series = 'SI', CfgDescripcionOferta = 'Descripcion'"));
    delete MDOfProveedor;
    CrearModulo();
    const QStringList esperadas = {"1|NO|SI|Descripcion+DescripcionAmpliada|Descripcion"};
    EXPECT_EQ(FilasParametros(), esperadas);
    // Another workstation wrote the row between the look and the write: its key violation is
    // not an error.
    EXPECT_TRUE(TMDOfProveedor::GrabarParametrosPorDefecto());
    EXPECT_EQ(FilasParametros(), esperadas);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
