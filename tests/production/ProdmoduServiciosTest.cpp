// The warehouse asks the production data module through the services it declares: the module
// offers them while it lives, and without it the warehouse's questions are not available.
#include "OrdenFabricacionPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "warehouse/ArbolComponentes.h"
#include "warehouse/ServiciosProduccion.h"

namespace {

using ServiciosDeProduccion = OrdenFabricacion;

TEST_F(ServiciosDeProduccion, ElModuloSeOfreceAlAlmacenMientrasVive)
{
    EXPECT_EQ(ServiciosProduccion, static_cast<TServiciosProduccion *>(MDProduccion));
    EXPECT_EQ(ServiciosProduccion->ParametrosProduccion(), MDProduccion->Parametros);
    CrearTablasEmpresa({QStringLiteral("RUTA")});
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('MESA', 'R2'), ('MESA', 'R1'), ('SILLA', '')"));
    // The component trees take the article's default route from production.
    EXPECT_EQ(almacen::RutaPorDefecto(QStringLiteral("MESA")), QStringLiteral("R1"));
    EXPECT_EQ(almacen::RutaPorDefecto(QStringLiteral("SILLA")), QString());
    EXPECT_DOUBLE_EQ(ServiciosProduccion->CalculaPrecioCosteUnitario(0, 40, 0), 0);

    delete MDProduccion;
    EXPECT_EQ(ServiciosProduccion, nullptr);
    EXPECT_THROW(almacen::RutaPorDefecto(QStringLiteral("MESA")), ENoDisponible);
    EXPECT_THROW(ProduccionPara(QStringLiteral("TMDProduccion")), ENoDisponible);
}

TEST_F(ServiciosDeProduccion, UnModuloQueNoEsElOfrecidoNoLoRetira)
{
    auto *otro = new TMDProduccion(QCoreApplication::instance());
    EXPECT_EQ(ServiciosProduccion, static_cast<TServiciosProduccion *>(otro));
    // The older one goes: the newer stays offered.
    delete MDProduccion;
    EXPECT_EQ(ServiciosProduccion, static_cast<TServiciosProduccion *>(otro));
    MDProduccion = otro;
}

} // namespace
