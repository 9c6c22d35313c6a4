// The VAT summary of sales by regime: accrual rows and cash-basis rows through collections.
#include "ContabilidadPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

// Runs the regime summary of sales over three fixed invoices, once with everything on accrual and
// once with cash-basis invoices counted through their collections. SetUp builds the source tables,
// the destination RESUMIV2 and the rows that both cases share, so a change to those rows moves the
// expected figures of both. Each case calls Calcular and compares the text that Filas reads back
// from the destination.
class ResumenVentas2 : public Contabilidad
{
protected:
    void SetUp() override
    {
        Contabilidad::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before any table is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("EMITIDA"), QStringLiteral("ASIENTO"), QStringLiteral("COBRO"),
                     QStringLiteral("CUENTA"), QStringLiteral("FPAGO"), QStringLiteral("FACTURA")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("1"));
        decimalesAntes = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
        // Both rates are text here and part of the key, which is why Filas can join PorcentajeIVA
        // to the other texts without a cast.
        Ejecutar(QStringLiteral("CREATE TABLE RESUMIV2 (Regimen VARCHAR(20) NOT NULL, Origen VARCHAR(100) NOT NULL, "
                                "PorcentajeIVA VARCHAR(20) NOT NULL, PorcentajeRgo VARCHAR(20) NOT NULL, BaseImponible FLOAT NULL, "
                                "ImporteIVA FLOAT NULL, ImporteRgo FLOAT NULL, Cuota FLOAT NULL)"));
        resumen = std::make_unique<TKRMTable>(nullptr);
        resumen->SetDatabaseName(nucleo->Database->DatabaseName());
        resumen->SetTableName(QStringLiteral("RESUMIV2"));
        resumen->SetIndexFieldNames(QStringLiteral("Regimen;Origen;PorcentajeIVA;PorcentajeRgo"));
        resumen->Open();
        // Invoice 1 is on cash basis and totals 121, invoice 2 is on accrual, and invoice 3 is on
        // cash basis with a total of zero, so a paid share cannot be worked out for it.
        Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, Fecha, Origen, IvaCaja, Anticipo, Situacion, CodigoMoneda, "
                                "Cambio, NumeroAsiento, BaseImponible1, PorcentajeIVA1, ImporteIVA1) VALUES "
                                "(2024, 1, '2024-03-05', 'Nacional', 'SI', 'NO', '', 0, 1, 0, 100, 21, 21), "
                                "(2024, 2, '2024-03-06', 'Nacional', 'NO', 'NO', '', 0, 1, 0, 12.5, 21, 2.63), "
                                "(2024, 3, '2024-03-07', 'Nacional', 'SI', 'NO', '', 0, 1, 0, 0, 21, 0)"));
        Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Situacion, Importe, Cambio, CodigoMoneda, "
                                "FechaLiquidacionIva) VALUES (2024, 1, 1, 'Contabilizado', 60.5, 1, 0, '2024-03-10'), "
                                "(2024, 1, 2, 'Pendiente', 60.5, 1, 0, '2024-03-11'), (2024, 3, 1, 'Contabilizado', 12.5, 1, 0, '2024-03-12')"));
    }
    void TearDown() override
    {
        // The open table goes first, while the database it was opened on is still up.
        resumen.reset();
        DecimalesMonedaBase = decimalesAntes;
        Contabilidad::TearDown();
    }

    void Calcular(bool relacion)
    {
        // The first range is March and the other two the whole year; every invoice and collection
        // of the fixture falls inside all three.
        MDContabilidad->CalculaResumenIVAVentas2(resumen.get(), relacion, 2024, 0, 999999, QString(), QString(), EncodeDate(2024, 3, 1),
                                                 EncodeDate(2024, 3, 31), EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31),
                                                 EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), true, true, true, true, true, true, true,
                                                 true, true, true, true, true, true, true, true, false, false);
    }

    QStringList Filas()
    {
        return Contabilidad::Filas(nucleo->Database,
                                   QStringLiteral("SELECT Regimen + ' ' + Origen + ' ' + PorcentajeIVA + ' |' + STR(BaseImponible, 9, 2) + "
                                                  "STR(ImporteIVA, 9, 2) + STR(Cuota, 9, 2) FROM RESUMIV2 ORDER BY 1"));
    }

    std::unique_ptr<TKRMTable> resumen;
    int decimalesAntes = 0;
};

TEST_F(ResumenVentas2, RelacionDeFacturasTodoDevengado)
{
    Calcular(true);
    // The cash-basis mark and the collections play no part: 100 + 12.5 + 0 = 112.50 of base and 21
    // + 2.63 + 0 = 23.63 of VAT.
    EXPECT_EQ(Filas(), QStringList({QStringLiteral("Devengado Nacional 21 |   112.50    23.63    23.63")}));
}

TEST_F(ResumenVentas2, CajaPorLosCobrosLiquidados)
{
    // Half of invoice 1 collected and settled in March; invoice 3, of no total, adds nothing.
    Calcular(false);
    // Invoice 2 alone makes the accrual row. For invoice 1, 60.5 / 121 = 0.5 gives 50.00 and
    // 10.50; counting the pending collection as well would give 100.00 and 21.00.
    EXPECT_EQ(Filas(), QStringList({QStringLiteral("Devengado Nacional 21 |    12.50     2.63     2.63"),
                                    QStringLiteral("RECC Nacional 21 |    50.00    10.50    10.50")}));
}

} // namespace
