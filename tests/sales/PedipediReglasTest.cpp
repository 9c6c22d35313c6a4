// The arithmetic of customer-order lines: optimal batches and the customer's risk.
#include "VentasPrueba.h"

#include "sales/PedipediReglas.h"

#include <gtest/gtest.h>

namespace {

TEST(RepartoLoteOptimo, LotesEnterosYResto)
{
    struct Caso
    {
        double total, lote, cantidad, consulta, resto, restoConsulta;
    };
    const Caso casos[] = {
        {120, 50, 100, 50, 20, 20}, // two batches, looked up as one; the remainder as itself
        {30, 50, 30, 30, 0, 0},     // not one batch fits: one line
        {100, 50, 100, 50, 0, 0},   // exact multiple: no remainder
        {120, 0, 120, 120, 0, 0},   // no batch
        {120, -5, 120, 120, 0, 0},  // a negative batch counts as none
        {7, 2.5, 5, 5, 2, 2},       // two batches of 2.5; 5 is no multiple of 2
        {3, 0.5, 3, 3, 0, 0},       // a batch whose whole part is 0 looks up the quantity
    };
    for (const Caso &c : casos) {
        const TRepartoLoteOptimo r = RepartoLoteOptimo(c.total, c.lote);
        SCOPED_TRACE(testing::Message() << c.total << " / " << c.lote);
        EXPECT_DOUBLE_EQ(r.Cantidad, c.cantidad);
        EXPECT_DOUBLE_EQ(r.CantidadConsulta, c.consulta);
        EXPECT_DOUBLE_EQ(r.Resto, c.resto);
        EXPECT_DOUBLE_EQ(r.RestoConsulta, c.restoConsulta);
    }
}

TEST(RepartoLoteOptimo, CantidadDeConsulta)
{
    EXPECT_DOUBLE_EQ(CantidadConsultaLoteOptimo(150, 50), 50);
    EXPECT_DOUBLE_EQ(CantidadConsultaLoteOptimo(150.7, 50), 50); // whole parts compared
    EXPECT_DOUBLE_EQ(CantidadConsultaLoteOptimo(120, 50), 120);
    EXPECT_DOUBLE_EQ(CantidadConsultaLoteOptimo(0, 50), 50);
    EXPECT_DOUBLE_EQ(CantidadConsultaLoteOptimo(8, 0.4), 8);
    EXPECT_DOUBLE_EQ(CantidadConsultaLoteOptimo(8, 0), 8);
}

using RiesgoPedido = Ventas;

// Both the previous and the new gross amount of a line in a foreign currency reach the risk in
// the base currency.
TEST_F(RiesgoPedido, LosDosImportesBrutosPasanAMonedaBase)
{
    EXPECT_DOUBLE_EQ(ImporteBrutoLinea(100, 21, 5.2), 126.2);
    EXPECT_DOUBLE_EQ(RiesgoProyectado(1000, 0, 121, 2), 1242);
    EXPECT_DOUBLE_EQ(RiesgoProyectado(1000, 121, 242, 2), 1242);
    EXPECT_DOUBLE_EQ(RiesgoProyectado(1000, 121, 242, 0), 1121); // a rate of 0 counts as 1
    Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
    Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, TipoCambioInvertido) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    EXPECT_DOUBLE_EQ(RiesgoProyectado(1000, 0, 242, 2), 1121);
}

} // namespace
