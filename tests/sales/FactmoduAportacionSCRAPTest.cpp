// The packaging-waste contribution of an invoice by article and by packaging: the invoiced
// lines that bear one, times their factor and the year's tariff price of the contribution
// article, only on domestic invoices.
#include "FacturasVentaPrueba.h"

namespace {

class AportacionSCRAP : public FacturasVenta
{
protected:
    void SetUp() override
    {
        FacturasVenta::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ECOARTIC"), QStringLiteral("TARIFA"), QStringLiteral("ENVASE")});
        // Article A bears 0.5 of ECO per unit; packaging CAJA bears 2 of ECO; ECO costs 0.10
        // in 2025 (and 9 in 2024, which does not apply).
        Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco, Factor) VALUES ('A', 'ECO', 0.5), ('CAJA', 'ECO', 2)"));
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('ECO', 2025, 0.10), ('ECO', 2024, 9)"));
        Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion) VALUES ('CAJA', 'Caja')"));
        Factura(QStringLiteral("FACTURA"), 120001);
        Factura(QStringLiteral("FACTURA"), 120002, 100, QStringLiteral("Intracomunitario"));
        for (int factura : {120001, 120002}) {
            Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, NumeroFactura) VALUES "
                                    "(%1, 1, 'A', 10, %2), (%1, 2, 'CAJA', 3, %2), (%1, 3, 'B', 7, %2)")
                         .arg(factura - 120000)
                         .arg(factura));
        }
    }
};

} // namespace

TEST_F(AportacionSCRAP, PorModalidad)
{
    const struct {
        int factura;
        const char *modalidad;
        double aportacion;
    } casos[] = {
        {120001, "Articulo", 10 * 0.5 * 0.10 + 3 * 2 * 0.10},
        {120001, "Envase", 3 * 2 * 0.10},
        {120001, "Otra", 0},
        {120001, "", 0},
        // Not domestic, or no such invoice: nothing.
        {120002, "Articulo", 0},
        {120099, "Articulo", 0},
        // Without packing lists in the company the query fails: nothing.
        {120001, "ListaEmpaque", 0},
    };
    for (const auto &c : casos)
        EXPECT_NEAR(MDFacturacion->CalculaImporteAportacionSCRAP(c.factura, QString::fromUtf8(c.modalidad)), c.aportacion, 1e-9)
            << c.factura << " " << c.modalidad;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
