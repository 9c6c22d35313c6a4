// Numbers of new manufacturing orders and ranges of serial numbers.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"

namespace {

// Fixture for two independent numberings: order numbers, taken from the whole table or within a
// series, and serial number ranges, derived from the lots of an article's earlier orders. Tests
// add orders one at a time and ask again, since a proposal depends on what ORDEN holds at that
// moment.
class NumeracionOrdenes : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("SERIE")});
        // One usable length, one too short and one too long for an int. Series 9 is left out on
        // purpose for the unknown case.
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (5, 6), (7, 3), (8, 12)"));
    }
    void Series(const char *valor)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAPROD"));
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, Series) VALUES (1, '%1')").arg(QLatin1String(valor)));
    }
    void Orden(int numero, const QString &articulo = QStringLiteral("MESA"), const QString &lote = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion, NumeroLote) "
                                "VALUES (%1, %2, 2.5, 'Abierta', %3)")
                     .arg(numero)
                     .arg(Literal(articulo), Literal(lote)));
    }
};

TEST_F(NumeracionOrdenes, SinSeriesElSiguienteDeLaTabla)
{
    // The base fixture's orders end at 56. Series are off both without a PARAPROD row and with
    // "NO", and the series argument is then ignored.
    EXPECT_EQ(MDProduccion->SiguienteNumeroOF(), 57);
    Series("NO");
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(5), 57);
    Ejecutar(QStringLiteral("DELETE FROM ORDEN"));
    EXPECT_EQ(MDProduccion->SiguienteNumeroOF(), 1);
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(5), 1);
}

TEST_F(NumeracionOrdenes, PorSeries)
{
    Series("SI");
    // Orders of other series do not matter.
    Orden(600010);
    // With 600010 it brackets series 5, whose six-digit numbers run from 500000 to 599999. The
    // highest number of the table would give 600011, not 500001.
    Orden(499999);
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(5), 500001);
    Orden(500001);
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(5), 500002);
    // 3 and 12 digits number with 9.
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(7), 700000001);
    // Nine digits are the series digit followed by eight: 8 gives 800000001, which still fits in
    // an int.
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(8), 800000001);
    Orden(700000041);
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(7), 700000042);
    // A series missing from SERIE gives -1 instead of a number.
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(9), -1);
    // Proposing takes nothing.
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(5), 500002);
}

TEST_F(NumeracionOrdenes, RangosDeNumerosDeSerie)
{
    const QString serie = QStringLiteral("O'SERIE");
    // With no earlier range, numbering starts at 1 with eight digits. Both ends count, so 5 pieces
    // end at 5.
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(serie, 5), QStringLiteral("00000001-00000005"));
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(serie, 0.5), QString());
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(serie, -3), QString());
    Orden(70, serie, QStringLiteral("00000001-00000005"));
    Orden(71, serie, QStringLiteral("Auto"));
    // Only whole pieces count: 3.75 gives 3 numbers, 6 to 8. Order 71 is later, but its lot "Auto"
    // holds no number and is passed over.
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(serie, 3.75), QStringLiteral("00000006-00000008"));
    // The latest order's range counts, its end or its single number.
    Orden(72, serie, QStringLiteral("0048-0050"));
    // The width follows the previous range: after 0050 come four digits, 0051 to 0053.
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(serie, 3), QStringLiteral("0051-0053"));
    Orden(73, serie, QStringLiteral("120"));
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(serie, 2), QStringLiteral("121-122"));
    // Below one piece after a range: no range.
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(serie, 0.5), QString());
    // Another article's ranges do not count; a lot text's part after "-" is its end.
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(QStringLiteral("CAJA"), 2), QStringLiteral("00000001-00000002"));
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(QStringLiteral("MESA"), 2), QStringLiteral("56-57"));
}

} // namespace
