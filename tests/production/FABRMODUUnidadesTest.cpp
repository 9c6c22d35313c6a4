// The queries on a unit of a work order: progress grades from purchasing and consumption, the
// dependants of control units, real dates and situation totals; on the embedded engine and on a
// PostgreSQL site (under scripts/pg_cluster; without a cluster those runs skip themselves).
#include "FabricacionPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "platform/rtl/DateTime.h"

namespace {

// Prepares order 12 with two commercial units on each engine; each test then adds the purchases,
// reports and receipts it needs. Grades are compared as texts from "0" (nothing done) to "3"
// (complete).
class Unidades : public EnCadaMotorConDatos<Fabricacion>
{
protected:
    void SetUp() override
    {
        EnCadaMotorConDatos<Fabricacion>::SetUp();
        // The base may have skipped the run or failed, and a skip there only returns from the
        // base's own method. Without this check the statements below would run with no database
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        Orden(12);
        // A purchase factor of 0 means that the article has no conversion, not that nothing is
        // planned.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, FactorConversionCompra) VALUES ('TORN', 'Tornillo', 0), "
                                "('CAJA', 'Caja', 2.5)"));
        // Commercial units: 010 of 12,5 screws; B'1 of 4 boxes bought by packs of 2,5.
        Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad, Importe) VALUES "
                                "(12, '010', 'TORN', 12.5, 100.5), (12, 'B''1', 'CAJA', 4, 20.25)"));
    }
};

KRM_ON_EVERY_ENGINE(Unidades);

TEST_P(Unidades, ElGradoComercialSigueALasComprasYAlConsumo)
{
    // The grade climbs with the facts found: no purchase is "0", a pending purchase line "1", a
    // first consumption "2", everything received and consumed "3".
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("010")), QStringLiteral("0"));
    LineaPedido(7, 1, QStringLiteral("UC:12/010"), QStringLiteral("Pendiente"));
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("010")), QStringLiteral("1"));
    Material(1, 12, QStringLiteral("010"), 2.5);
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("010")), QStringLiteral("2"));
    // Every line received and the planned quantity consumed.
    Ejecutar(QStringLiteral("UPDATE LPEDIDOC SET Estado = 'Recibido'"));
    // Receiving every line is not enough: only 2.5 of the planned 12.5 are consumed, so the grade
    // stays at "2".
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("010")), QStringLiteral("2"));
    // 2.5 + 10 reaches the planned 12.5 exactly, which already counts as complete.
    Material(2, 12, QStringLiteral("010"), 10);
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("010")), QStringLiteral("3"));
    // Order 0, an empty unit and a unit that does not exist all give "0" and raise no error.
    EXPECT_EQ(F().GradoAvanceUnidadCOM(0, QStringLiteral("010")), QStringLiteral("0"));
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QString()), QStringLiteral("0"));
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("NO")), QStringLiteral("0"));
}

TEST_P(Unidades, ElFactorDeCompraMultiplicaLoPrevistoSoloSiNoEsCero)
{
    // Unit B'1 plans 4 × 2,5 = 10: 4 consumed is not complete.
    Material(1, 12, QStringLiteral("B'1"), 4);
    // No purchase line exists in this test, so the grade depends on consumption alone.
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("B'1")), QStringLiteral("2"));
    // 4 + 6 reaches the converted quantity of 10.
    Material(2, 12, QStringLiteral("B'1"), 6);
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("B'1")), QStringLiteral("3"));
    // Without a factor the planned quantity is the unit's own.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET FactorConversionCompra = 0 WHERE Codigo = 'CAJA'"));
    // Takes the consumption back to 4, which now equals the unit's own quantity of 4 and is
    // complete without the factor.
    Ejecutar(QStringLiteral("DELETE FROM PARTMATF WHERE NumeroParte = 2"));
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("B'1")), QStringLiteral("3"));
}

TEST_P(Unidades, ElGradoExternoCuentaLoRecibido)
{
    Ejecutar(QStringLiteral("INSERT INTO UDADEXT (NumeroOrden, Unidad, Cantidad) VALUES (12, '020', 2.5)"));
    LineaPedido(8, 1, QStringLiteral("UE:12/020"), QStringLiteral("Pendiente"));
    // The purchase line alone, still pending, gives "1".
    EXPECT_EQ(F().GradoAvanceUnidadEXT(12, QStringLiteral("020")), QStringLiteral("1"));
    Ejecutar(QStringLiteral("UPDATE LPEDIDOC SET Estado = 'Recibido'"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Destino, Cantidad, NumeroPedido, LineaPedido) VALUES "
                            "(3, 1, 'UE:12/020', 2.5, 8, 1)"));
    EXPECT_EQ(F().GradoAvanceUnidadEXT(12, QStringLiteral("020")), QStringLiteral("3"));
}

TEST_P(Unidades, LasUnidadesDeControlDependenDeLasSiguientes)
{
    // A control unit rules the non-control units that follow it by code, up to the next control
    // unit: 10 rules 20 and 30, 40 rules 50 and 60, and 70 has none yet.
    UnidadINT(12, QStringLiteral("10"), QStringLiteral("Control"));
    UnidadINT(12, QStringLiteral("20"), QStringLiteral("Interna"));
    UnidadINT(12, QStringLiteral("30"), QStringLiteral("Interna"));
    UnidadINT(12, QStringLiteral("40"), QStringLiteral("Control"));
    UnidadINT(12, QStringLiteral("50"), QStringLiteral("Interna"));
    UnidadINT(12, QStringLiteral("60"), QStringLiteral("Interna"));
    UnidadINT(12, QStringLiteral("70"), QStringLiteral("Control"));
    UnidadINT(12, QStringLiteral("zz"), QString()); // null type: neither control nor dependant
    // The codes are joined by line breaks, with none after the last.
    EXPECT_EQ(F().GetUnidadesDependientes(12, QStringLiteral("10")), QStringLiteral("20\r\n30"));
    EXPECT_EQ(F().GetUnidadesDependientes(12, QStringLiteral("40")), QStringLiteral("50\r\n60"));
    // Only "zz" could follow 70, and its null type keeps it out, so the list is empty.
    EXPECT_EQ(F().GetUnidadesDependientes(12, QStringLiteral("70")), QString());
    // The last control unit rules every later non-control unit.
    UnidadINT(12, QStringLiteral("80"), QStringLiteral("Interna"));
    // No control unit comes after 70 to close its range, so even a code with letters outside ASCII
    // falls under it.
    UnidadINT(12, QStringLiteral("ÿÿ9"), QStringLiteral("Interna"));
    EXPECT_EQ(F().GetUnidadesDependientes(12, QStringLiteral("70")), QStringLiteral("80\r\nÿÿ9"));

    // Without dependants, or with one without reports: "0"; else the lowest of their grades.
    EXPECT_EQ(F().GradoAvanceUnidadINT(12, QStringLiteral("70")).left(1), QStringLiteral("0"));
    // The third argument of Parte is the grade reported. Unit 20 is finished, but 30 has no report
    // yet, and that alone holds control unit 10 at "0".
    Parte(12, QStringLiteral("20"), QStringLiteral("3"));
    EXPECT_EQ(F().GradoAvanceUnidadINT(12, QStringLiteral("10")), QStringLiteral("0"));
    // With 20 at "3" and 30 at "2", control unit 10 takes the lower of both.
    Parte(12, QStringLiteral("30"), QStringLiteral("2"));
    EXPECT_EQ(F().GradoAvanceUnidadINT(12, QStringLiteral("10")), QStringLiteral("2"));
    // A unit that is not a control takes the grade of its own reports, and "0" without them.
    EXPECT_EQ(F().GradoAvanceUnidadINT(12, QStringLiteral("20")), QStringLiteral("3"));
    EXPECT_EQ(F().GradoAvanceUnidadINT(12, QStringLiteral("50")), QStringLiteral("0"));
    // Control units do not count for being first: 10 comes earlier by code, yet 20 is the first
    // internal unit.
    EXPECT_TRUE(F().EsPrimeraUnidadINT(12, QStringLiteral("20")));
    EXPECT_FALSE(F().EsPrimeraUnidadINT(12, QStringLiteral("30")));
    EXPECT_FALSE(F().EsPrimeraUnidadINT(0, QStringLiteral("20")));

    // The situation of a control unit adds its dependants' reports, and none without them.
    const Variant control = F().SituacionUnidadINT(12, QStringLiteral("10"), EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31),
                                                   QStringLiteral("TipoOperacion=Control"));
    EXPECT_DOUBLE_EQ(control[0].toDouble(), 2);
    EXPECT_EQ(control[4].toString(), QStringLiteral("3"));
    // The dependants of 70 have no reports, so the array comes back filled with zeros and can
    // still be indexed.
    const Variant vacia = F().SituacionUnidadINT(12, QStringLiteral("70"), EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31),
                                                 QStringLiteral("TipoOperacion=Control"));
    EXPECT_DOUBLE_EQ(vacia[0].toDouble(), 0);
    EXPECT_EQ(vacia[4].toString(), QStringLiteral("0"));
    // The previous unit's situation.
    EXPECT_DOUBLE_EQ(F().SituacionUnidadINTAnterior(12, QStringLiteral("30"))[0].toDouble(), 1);
    EXPECT_EQ(F().SituacionUnidadINTAnterior(12, QStringLiteral("10"))[4].toString(), QStringLiteral("0"));
}

TEST_P(Unidades, ElInicioComercialEsLaPrimeraFechaQueExiste)
{
    // A date of 0 means that there is none.
    EXPECT_EQ(F().FechaInicioRealUnidadCOM(12, QStringLiteral("010")), 0);
    LineaPedido(7, 1, QStringLiteral("UC:12/010"), QStringLiteral("Pendiente"), "2025-02-03");
    EXPECT_EQ(F().FechaInicioRealUnidadCOM(12, QStringLiteral("010")), EncodeDate(2025, 2, 3));
    // The consumption is earlier than the purchase, so it takes over as the start although it was
    // recorded later.
    Material(1, 12, QStringLiteral("010"), 1, 0, "2025-01-20");
    EXPECT_EQ(F().FechaInicioRealUnidadCOM(12, QStringLiteral("010")), EncodeDate(2025, 1, 20));
    // The end follows the consumption of 20 January, even though the purchase line is dated 3
    // February.
    EXPECT_EQ(F().FechaFinalRealUnidadCOM(12, QStringLiteral("010")), EncodeDate(2025, 1, 20));
}

TEST_P(Unidades, ElFinalExternoEsLaEntregaHastaQueHayRecepcion)
{
    // The last two arguments are the purchase date and the delivery date; the first gives the
    // start and the second the provisional end.
    LineaPedido(8, 1, QStringLiteral("UE:12/020"), QStringLiteral("Pendiente"), "2025-02-03", "2025-02-20");
    EXPECT_EQ(F().FechaInicioRealUnidadEXT(12, QStringLiteral("020")), EncodeDate(2025, 2, 3));
    EXPECT_EQ(F().FechaFinalRealUnidadEXT(12, QStringLiteral("020")), EncodeDate(2025, 2, 20));
    // The receipt's date is in its header and the destination in its line, so both rows are
    // needed, joined by register 3.
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, Cambio) VALUES (3, '2025-02-25', 0)"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Destino, Cantidad, Importe, NumeroPedido, LineaPedido) "
                            "VALUES (3, 1, 'UE:12/020', 2.5, 181.5, 8, 1)"));
    // The receipt's date replaces the delivery date even when it is later: 25 February instead of
    // 20.
    EXPECT_EQ(F().FechaFinalRealUnidadEXT(12, QStringLiteral("020")), EncodeDate(2025, 2, 25));
    // The whole order's external situation counts only receipts in the range.
    const Variant todo = F().SituacionUnidadEXT(12, QString());
    EXPECT_DOUBLE_EQ(todo[0].toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(todo[1].toDouble(), 181.5);
    // The receipt is of 25 February, so the March range finds nothing.
    EXPECT_DOUBLE_EQ(F().SituacionUnidadEXT(12, QString(), EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31))[1].toDouble(), 0);
}

TEST_P(Unidades, LasFechasInternasYLaUltimaDelOperario)
{
    UnidadINT(12, QStringLiteral("20"), QStringLiteral("Interna"));
    Parte(12, QStringLiteral("20"), QStringLiteral("1"), "2025-02-03", 1, 0, 4);
    Parte(12, QStringLiteral("20"), QStringLiteral("2"), "2025-02-07", 1, 0, 4);
    // The start is the earliest report on the unit and the end the latest, whoever made them.
    EXPECT_EQ(F().FechaInicioRealUnidadINT(12, QStringLiteral("20")), EncodeDate(2025, 2, 3));
    EXPECT_EQ(F().FechaFinalRealUnidadINT(12, QStringLiteral("20")), EncodeDate(2025, 2, 7));
    // Both start at -1, so the zeros expected for an operator without reports must have been
    // written by the call.
    TDateTime fecha = -1, hora = -1;
    F().UltimaFechaOperario(4, fecha, hora);
    EXPECT_EQ(fecha, EncodeDate(2025, 2, 7));
    // An hour is a fraction of a day, so it is compared with a tolerance: 1e-9 of a day is less
    // than a tenth of a millisecond.
    EXPECT_NEAR(hora, EncodeTime(10, 30, 0, 0), 1e-9);
    F().UltimaFechaOperario(5, fecha, hora);
    EXPECT_EQ(fecha, 0);
    EXPECT_EQ(hora, 0);
}

TEST_P(Unidades, CantidadesServidaYFabricada)
{
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Cantidad) VALUES (5, 1, 2.5), (5, 2, 1.25)"));
    // The order keeps its delivery notes as text, one note/line pair per row. The row without a
    // slash and the one whose note is not a number are passed over, which leaves 2.5 + 1.25 =
    // 3.75.
    Ejecutar(QStringLiteral("UPDATE ORDENF SET NumeroAlbaran = '5/1' + CHAR(13) + CHAR(10) + 'sin barra' + CHAR(13) + CHAR(10) + "
                            "'5/2' + CHAR(13) + CHAR(10) + 'x/1' WHERE NumeroOrden = 12"));
    EXPECT_DOUBLE_EQ(F().CantidadServidaOT(12), 3.75);
    EXPECT_DOUBLE_EQ(F().CantidadServidaOT(99), 0);
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, NumeroDocumento, LineaDocumento, TipoMovimiento, Cantidad) VALUES "
                            "(1, 12, 0, 'EOF', 2.5), (2, 12, NULL, 'EOF', 1.5), (3, 12, 1, 'EOF', 7), (4, 12, 0, 'SOF', 9)"));
    EXPECT_DOUBLE_EQ(F().CantidadFabricadaOT(12), 4);
}

// Unit codes compare as the database compares texts, without regard to case (the collation
// SQL Server's databases have by default): "a" is the unit "A" of its order, and a purchase
// line bought for "UC:12/a" serves the unit "A".
TEST_P(Unidades, LasUnidadesNoDistinguenMayusculas)
{
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad) VALUES (12, 'A', 'TORN', 2.5)"));
    try {
        // The key must refuse "a" because "A" exists. The message is checked in SQL Server's
        // wording on both engines.
        Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad) VALUES (12, 'a', 'TORN', 1.5)"));
        ADD_FAILURE() << "a second unit 'a' was written";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("Violation of PRIMARY KEY constraint"))) << e.what();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM UDADCOM WHERE NumeroOrden = 12 AND Unidad = 'a'")), QStringLiteral("1"));
    LineaPedido(7, 1, QStringLiteral("UC:12/a"), QStringLiteral("Pendiente"), "2025-02-03");
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_EQ(F().FechaInicioRealUnidadCOM(12, QStringLiteral("A")), EncodeDate(2025, 2, 3));
    // The 2.5 consumed is all that was planned, but the purchase line is still pending, so the
    // grade is "2" and not "3".
    Material(1, 12, QStringLiteral("a"), 2.5);
    EXPECT_EQ(F().GradoAvanceUnidadCOM(12, QStringLiteral("A")), QStringLiteral("2"));
}

} // namespace
