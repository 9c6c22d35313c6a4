// Costs of a manufacturing order: the real and theoretical unit cost of an operation's parts,
// the cost sheet, the revaluation of production entries and the version of a component.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

namespace {

// Adds materials to the reports of order 55 that the base fixture provides, and checks every cost
// against the same few amounts. The expected values are written as formulas, so a change in the
// base reports has to be carried over to them.
class CostesOrden : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PARTMAT"), QStringLiteral("CORDEN"), QStringLiteral("ARTICULO"),
                            QStringLiteral("COMPONEN")});
        if (HasFatalFailure()) return;
        // Average prices, waste left out and cost per operation are the starting point; tests
        // switch each of them through Parametros.
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, TipoCalculoCostes, IncluirDesperdicioEnCoste, "
                                "CalculoCosteUnGlobal) VALUES (1, 'A Precio Medio', 'NO', 'NO')"));
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        // The screws of the legs: 12,50 at the movement, an average price of 1,25.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, PrecioStandard) VALUES ('TORN', 'Tornillo', 0.75), "
                                "('VIRUTA', 'Viruta', 0.1)"));
        // 10 screws × 1.25 = 12.5. The material line below refers to this movement by its number,
        // 900.
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Precio, "
                                "Importe, NumeroDocumento, LineaDocumento, PrecioMedio) VALUES (900, 'TORN', '2024-01-05', "
                                "'1899-12-30 09:00:00', 'SOF', 10, 1.25, 12.5, 55, 20, 1.25)"));
        // The planned needs per part, used for the theoretical cost: 2 screws and 0.5 of waste,
        // both in the second operation of the legs.
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, "
                                "NumeroOperacion, Cantidad, Tipo, Precio) VALUES (55, 'PATA', 1, 'TORN', 2, 2, 'Pieza', 0), "
                                "(55, 'PATA', 2, 'VIRUTA', 2, 0.5, 'Desperdicio', 0)"));
        // What was really used. The screws have amount 0 and a movement number, so their value
        // must come from movement 900; the waste has no movement and carries its own 2.5.
        Ejecutar(QStringLiteral("INSERT INTO PARTMAT (NumeroOrden, CodigoComponente, Linea, CodigoMaterial, Cantidad, Importe, "
                                "NumeroOperacion, NumeroMovimiento, Fecha) VALUES (55, 'PATA', 1, 'TORN', 10, 0, 2, 900, "
                                "'2024-01-15'), (55, 'PATA', 2, 'VIRUTA', 5, 2.5, 2, 0, '2024-01-15')"));
    }

    // Takes the SET part of an UPDATE and refreshes the module's dataset, without which the next
    // calculation would still see the old parameters.
    void Parametros(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARAPROD SET ") + asignaciones);
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
    }
};

// Work of the first leg operation: report 1 counts 22 pieces and costs 30,50 × 2,75 + 2,5 ×
// 18,50 + 4,75; report 2 does not count its pieces but costs 30,50 × 1,25.
constexpr double kInternosOperacion1 = 30.5 * 2.75 + 2.5 * 18.5 + 4.75 + 30.5 * 1.25;

// With the constant above, operation 10 costs 83.875 + 46.25 + 4.75 + 38.125 = 173, and 173 / 22
// gives about 7.8636 per piece. The pieces of report 2 stay out of the divisor while its cost
// stays in the sum.
TEST_F(CostesOrden, ElCosteRealRepartePorPiezasContadas)
{
    double internos = 0, externos = 0, materiales = 0;
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitarioDesglosado(kOrden, 10, internos, externos, materiales, 0),
                     kInternosOperacion1 / 22);
    EXPECT_DOUBLE_EQ(internos, kInternosOperacion1 / 22);
    EXPECT_DOUBLE_EQ(externos, 0);

    // The second operation adds its subcontracted amount and its materials, per counted piece
    // (12,5); the waste counts nothing while it is left out of costs.
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitarioDesglosado(kOrden, 20, internos, externos, materiales, 0),
                     kInternosOperacion1 / 22 + 100.5 / 12.5 + 12.5 / 12.5);
    EXPECT_DOUBLE_EQ(externos, 100.5 / 12.5);
    EXPECT_DOUBLE_EQ(materiales, 1.0);

    Parametros(QStringLiteral("IncluirDesperdicioEnCoste = 'SI'"));
    MDProduccion->CalculaPrecioCosteUnitarioDesglosado(kOrden, 20, internos, externos, materiales, 0);
    // Waste is recovered value, so it is subtracted: (12.5 - 2.5) / 12.5 = 0.8.
    EXPECT_DOUBLE_EQ(materiales, (12.5 - 2.5) / 12.5);

    // The article's standard price now replaces the amounts of the movements: 10 × 0.75 less 5 ×
    // 0.1 is 7, or 0.56 per piece.
    Parametros(QStringLiteral("TipoCalculoCostes = 'A Precio Standard'"));
    MDProduccion->CalculaPrecioCosteUnitarioDesglosado(kOrden, 20, internos, externos, materiales, 0);
    EXPECT_DOUBLE_EQ(materiales, (10 * 0.75 - 5 * 0.1) / 12.5);
}

TEST_F(CostesOrden, ElCosteRealSeLimitaALaFecha)
{
    // On 11/01/2024 only the first report exists.
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitario(kOrden, 10, EncodeDate(2024, 1, 11)),
                     (30.5 * 2.75 + 2.5 * 18.5 + 4.75) / 22);
    // By 14/01/2024 both reports of operation 10 count, but the materials of operation 20 are
    // dated the 15th and its subcontracted amount is not in yet. What remains is the cost brought
    // from operation 10.
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitario(kOrden, 20, EncodeDate(2024, 1, 14)), kInternosOperacion1 / 22);
}

TEST_F(CostesOrden, ElCosteGlobalDivideElTotalPorLaUltimaOperacion)
{
    Parametros(QStringLiteral("CalculoCosteUnGlobal = 'SI'"));
    // All amounts are added first and divided once: (173 + 100.5 + 12.5) / 12.5 = 22.88, against
    // about 16.9036 when each operation is divided by its own pieces.
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitario(kOrden, 20, 0), (kInternosOperacion1 + 100.5 + 12.5) / 12.5);

    // A last operation without counted pieces gives the total, not a unit cost.
    Informe e;
    e.operario = 0;
    e.parte = 5;
    e.secuencia = 30;
    e.componente = "MESA";
    e.operacion = 1;
    // The 3.5 finished pieces are marked as not counted, so there is no divisor although there is
    // an amount.
    e.contables = "NO";
    e.terminada = 3.5;
    e.importe = 45.25;
    Parte(e);
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitario(kOrden, 30, 0), 45.25);
    Parametros(QStringLiteral("CalculoCosteUnGlobal = 'NO'"));
    // The same report calculated per operation gives 0: without counted pieces no unit cost is
    // formed, and a division by zero is avoided.
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitario(kOrden, 30, 0), 0);
}

TEST_F(CostesOrden, SinOrdenOSinOperacionElCosteEsCero)
{
    // Started at 1 so that the check shows the method clearing its output arguments even when it
    // has no order to work on.
    double internos = 1, externos = 1, materiales = 1;
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitarioDesglosado(0, 10, internos, externos, materiales, 0), 0);
    EXPECT_EQ(internos + externos + materiales, 0);
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitario(kOrden, 99, 0), 0);
    EXPECT_DOUBLE_EQ(MDProduccion->CalculaPrecioCosteUnitarioTeorico(kOrden, 99), 0);
    // The warehouse reaches the same cost through its services.
    EXPECT_DOUBLE_EQ(ServiciosProduccion->CalculaPrecioCosteUnitario(kOrden, 10, 0), kInternosOperacion1 / 22);
}

TEST_F(CostesOrden, ElCosteTeoricoNoDivideLosMateriales)
{
    // Planned hours are 0.5 of set-up plus 0.1 for each of the 12.5 pieces, 1.75 in all. At 30.5
    // per hour that is 53.375, or 4.27 per piece.
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TipoOperacion = 'Interna', Tarifa = 30.5, TiempoPreparacionPrev = 0.5, "
                            "TiempoEjecucionPrev = 0.1, UnidadTiempo = 'Horas' WHERE NumeroOrden = 55 AND NumeroSecuencia = 10"));
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TipoOperacion = 'Externa', Tarifa = 2.5, FactorConversionCompra = 0 "
                            "WHERE NumeroOrden = 55 AND NumeroSecuencia = 20"));
    double internos = 0, externos = 0, materiales = 0;
    // 4.27 internal + 2.5 external + 2.5 of materials give 9.27. Set-up is spread over the pieces,
    // whereas the materials are already stated per piece.
    const double total = MDProduccion->CalculaPrecioCosteUnitarioDesglosadoTeorico(kOrden, 20, internos, externos, materiales);
    EXPECT_DOUBLE_EQ(internos, 30.5 * (0.5 + 0.1 * 12.5) / 12.5);
    EXPECT_DOUBLE_EQ(externos, 2.5); // the factor 0 counts as 1
    EXPECT_DOUBLE_EQ(materiales, 2 * 1.25); // per piece already: not divided by 12,5
    EXPECT_DOUBLE_EQ(total, internos + externos + materiales);

    // Pieces per hour: 12,5 pieces at 5 per hour take 2,5 hours.
    Ejecutar(QStringLiteral("UPDATE OORDEN SET UnidadTiempo = 'P/Hora', TiempoEjecucionPrev = 5 WHERE NumeroOrden = 55 AND "
                            "NumeroSecuencia = 10"));
    MDProduccion->CalculaPrecioCosteUnitarioDesglosadoTeorico(kOrden, 10, internos, externos, materiales);
    // 0.5 + 2.5 hours at 30.5 are 91.5, or 7.32 per piece.
    EXPECT_DOUBLE_EQ(internos, 30.5 * (0.5 + 2.5) / 12.5);
    // A rate of 0 pieces per hour would divide by zero; the run time counts as nothing and only
    // the set-up remains, 15.25 / 12.5 = 1.22.
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TiempoEjecucionPrev = 0 WHERE NumeroOrden = 55 AND NumeroSecuencia = 10"));
    MDProduccion->CalculaPrecioCosteUnitarioDesglosadoTeorico(kOrden, 10, internos, externos, materiales);
    EXPECT_DOUBLE_EQ(internos, 30.5 * 0.5 / 12.5);
}

TEST_F(CostesOrden, LaHojaDeCostesSeparaTeoricoYReal)
{
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TipoOperacion = 'Interna', Tarifa = 30.5, TiempoPreparacionPrev = 0.5, "
                            "TiempoEjecucionPrev = 0.1 WHERE NumeroOrden = 55 AND NumeroSecuencia = 10"));
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TipoOperacion = 'Externa', Tarifa = 2.5, FactorConversionCompra = 1.5 "
                            "WHERE NumeroOrden = 55 AND NumeroSecuencia = 20"));
    // The first and the last of the seven direct costs are filled, so a sum that stops short at
    // either end is noticed.
    Ejecutar(QStringLiteral("UPDATE ORDEN SET CostoDirecto1 = 10.5, CostoDirecto7 = 2.25 WHERE Numero = 55"));
    // A defective entry of the second leg operation, and one of another order.
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Importe, "
                            "NumeroDocumento, LineaDocumento) VALUES (901, 'PATA', '2024-01-15', '1899-12-30 10:00:00', 'EDF', "
                            "1, 8.75, 55, 20), (902, 'PATA', '2024-01-15', '1899-12-30 10:00:00', 'EDF', 1, 99.5, 56, 20)"));
    // One place for each output argument, in the order of the call. These are totals of the order,
    // not costs per piece.
    double v[16];
    MDProduccion->CalculaCostesOF(kOrden, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                                  v[14], v[15], QStringLiteral("PATA"), 0);
    EXPECT_DOUBLE_EQ(v[0], 30.5 * 0.5);              // theoretical set-up
    EXPECT_DOUBLE_EQ(v[1], 30.5 * 0.5);              // real set-up
    EXPECT_DOUBLE_EQ(v[2], 0.1 * 12.5 * 30.5);       // theoretical run
    // Of the 2.75 hours of report 1, 0.5 are set-up and 2.25 are run. Together with the real
    // set-up, 15.25, and the last value, 46.25, these 111.5 make up the 173 of the operation.
    EXPECT_DOUBLE_EQ(v[3], 4.75 + 30.5 * 2.25 + 30.5 * 1.25);
    EXPECT_DOUBLE_EQ(v[4], 2.5 * 12.5 * 1.5);        // theoretical external
    EXPECT_DOUBLE_EQ(v[5], 100.5);                   // real external
    EXPECT_DOUBLE_EQ(v[6], 1.25 * 2 * 12.5);         // theoretical materials
    EXPECT_DOUBLE_EQ(v[7], 12.5);                    // real materials
    EXPECT_DOUBLE_EQ(v[9], 8.75);                    // defective entries of the component
    EXPECT_DOUBLE_EQ(v[11], 2.5);                    // real waste
    EXPECT_DOUBLE_EQ(v[12] + v[8] + v[14], 0);
    EXPECT_DOUBLE_EQ(v[13], 0);                      // direct costs belong to the order's article
    EXPECT_DOUBLE_EQ(v[15], 2.5 * 18.5);

    // An empty component asks for the whole order, and the date leaves out what was reported after
    // 11/01/2024.
    MDProduccion->CalculaCostesOF(kOrden, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                                  v[14], v[15], QString(), EncodeDate(2024, 1, 11));
    EXPECT_DOUBLE_EQ(v[5], 0); // the subcontracted report is later
    EXPECT_DOUBLE_EQ(v[9], 0);
    // With no component given the order's direct costs do enter, 12.75 in all.
    EXPECT_DOUBLE_EQ(v[13], 10.5 + 2.25);
    // Operations without type are external in the sheet.
    EXPECT_DOUBLE_EQ(v[4], 2.5 * 12.5 * 1.5);

    MDProduccion->CalculaCostesOF(0, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                                  v[14], v[15], QString(), 0);
    double suma = 0;
    // Absolute values, so that a positive and a negative leftover cannot cancel out and hide each
    // other.
    for (double x : v) suma += std::abs(x);
    EXPECT_EQ(suma, 0);
}

TEST_F(CostesOrden, LasEntradasSeRevaloranAlCosteReal)
{
    // The legs are not kept in stock: the entry is revalued without regenerating the ledger.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Comportamiento) VALUES ('PATA', 'Sin Movimientos')"));
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Precio, "
                            "Importe, NumeroDocumento, LineaDocumento) VALUES (910, 'PATA', '2024-01-11', "
                            "'1899-12-30 10:00:00', 'EOF', 20.5, 1, 20.5, 55, 10), (911, 'PATA', '2024-01-11', "
                            "'1899-12-30 11:00:00', 'EDF', 1.5, 1, 1.5, 55, 20)"));
    // Each entry is valued by the operation in its document line: movement 910 at the cost up to
    // sequence 10, and the defective entry 911 at the cost up to sequence 20.
    EXPECT_TRUE(MDProduccion->RecalculaEntradas(kOrden, QStringLiteral("PATA")));
    const double precio = kInternosOperacion1 / 22;
    // The price is 173 / 22 = 7.863636 and the amount 20.5 times the unrounded price, about
    // 161.204545. The expected text is formatted to six decimals with a comma to match the helper.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Precio, Importe FROM MOVIMTO WHERE Numero = 910")),
              QStringLiteral("%1|%2").arg(QString::number(precio, 'f', 6).replace(u'.', u','),
                                          QString::number(20.5 * precio, 'f', 6).replace(u'.', u',')));
    const double precio20 = kInternosOperacion1 / 22 + 100.5 / 12.5 + 1.0;
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Precio FROM MOVIMTO WHERE Numero = 911")),
              QString::number(precio20, 'f', 6).replace(u'.', u','));
    // Without an order there is nothing to revalue, and that counts as success.
    EXPECT_TRUE(MDProduccion->RecalculaEntradas(0, QStringLiteral("PATA")));

    // With standard costs every entry takes the component's standard price.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = 6.75 WHERE Codigo = 'PATA'"));
    Parametros(QStringLiteral("TipoCalculoCostes = 'A Precio Standard'"));
    EXPECT_TRUE(MDProduccion->RecalculaEntradas(kOrden, QStringLiteral("PATA")));
    // 20.5 × 6.75 = 138.375; the reports no longer play a part.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Precio, Importe FROM MOVIMTO WHERE Numero = 910")), QStringLiteral("6,75|138,375"));
}

TEST_F(CostesOrden, ElAlmacenValoraLaEntradaDeFabricacionAlCosteReal)
{
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Precio, "
                            "Importe, NumeroDocumento, LineaDocumento) VALUES (920, 'PATA', '2024-01-11', "
                            "'1899-12-30 10:00:00', 'EOF', 2.5, 0, 0, 55, 10)"));
    // The movement starts with price and amount 0. The warehouse module works out the value, but
    // for a production entry the cost has to come from the production module.
    MDAlmacen->AsignarPrecioMovimiento(920);
    const double precio = kInternosOperacion1 / 22;
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Precio, Importe FROM MOVIMTO WHERE Numero = 920")),
              QStringLiteral("%1|%2").arg(QString::number(precio, 'f', 6).replace(u'.', u','),
                                          QString::number(2.5 * precio, 'f', 6).replace(u'.', u',')));
}

TEST_F(CostesOrden, VersionYPieza)
{
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    // The version control is a warehouse parameter, so that module is the one refreshed.
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlVersion) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Ejecutar(QStringLiteral("UPDATE ORDEN SET Version = 'V2' WHERE Numero = 55"));
    Ejecutar(QStringLiteral("UPDATE CORDEN SET Version = 'T''1' WHERE CodigoComponente = 'TORN'"));
    // MESA has no component row in this order and takes the order's own version, while TORN takes
    // the one of its row. The quote in T'1 must come back unchanged.
    EXPECT_EQ(MDProduccion->VersionComponenteOF(kOrden, QStringLiteral("MESA")), QStringLiteral("V2"));
    EXPECT_EQ(MDProduccion->VersionComponenteOF(kOrden, QStringLiteral("TORN")), QStringLiteral("T'1"));
    // Both order 0 and an order that does not exist give an empty version instead of an error.
    EXPECT_EQ(MDProduccion->VersionComponenteOF(0, QStringLiteral("MESA")), QString());
    EXPECT_EQ(MDProduccion->VersionComponenteOF(77, QStringLiteral("MESA")), QString());

    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Tipo, "
                            "CodigoRutaComponente) VALUES ('MESA', '', 1, 'PATA', 'Pieza', ''), ('MESA', '', 2, 'O''X', "
                            "'Conjunto', '')"));
    // The type of the component's row in its parent decides: 'Pieza' is a part and 'Conjunto' is
    // not. The code with a quote must still be found, and an empty parent article gives false.
    EXPECT_TRUE(MDProduccion->EsPieza(QStringLiteral("MESA"), QString(), QStringLiteral("PATA"), QString()));
    EXPECT_FALSE(MDProduccion->EsPieza(QStringLiteral("MESA"), QString(), QStringLiteral("O'X"), QString()));
    EXPECT_FALSE(MDProduccion->EsPieza(QString(), QString(), QStringLiteral("PATA"), QString()));
}

} // namespace
