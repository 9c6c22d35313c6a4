// The totals of receipts and orders asked for again and again on one connection while their
// lines change: each answer is what a connection that never asked before reads, and inside a
// transaction the sum of the lines as they stand in it (its own changes, a savepoint's or the
// whole transaction's rollback), on both engines.
#include "SessionFixture.h"

#include "platform/server/sqlite/PurchasingObjects.h"

#include <cmath>
#include <cstring>

namespace {

class TotalesTrasCambios : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        server::registerPurchasingObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped()) return;
        session->execute(QStringLiteral(
            "CREATE TABLE ENTRADA (NumeroRegistro INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, CodigoMoneda SMALLINT NULL, "
            "  Cambio FLOAT NULL, DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL)\n"
            "CREATE TABLE LENTRADA (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Importe FLOAT NULL, "
            "  PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, CONSTRAINT LENTRADA_Clave1 PRIMARY KEY (NumeroRegistro, Linea))\n"
            "CREATE TABLE PEDIDOC (NumeroPedido INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, CodigoMoneda SMALLINT NULL, "
            "  Cambio FLOAT NULL, DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL)\n"
            "CREATE TABLE LPEDIDOC (NumeroPedido INT NOT NULL, Linea SMALLINT NOT NULL, Importe FLOAT NULL, "
            "  PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, Estado VARCHAR(10) NULL, "
            "  CONSTRAINT LPEDIDOC_Clave1 PRIMARY KEY (NumeroPedido, Linea))\n"
            "CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Decimales SMALLINT NULL)\n"
            "CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, CodigoMonedaBase SMALLINT NULL, "
            "  TipoCambioInvertido VARCHAR(2) NULL, DtosCascadaCompra VARCHAR(2) NULL, IVARgoFinanciacionCompra VARCHAR(2) NULL)\n"
            "CREATE TABLE PROVEEDR (Codigo INT NOT NULL PRIMARY KEY, RgoFinancSBaseMasIVA VARCHAR(2) NULL)\n"
            "INSERT INTO MONEDA VALUES (1, 2)\n"
            "INSERT INTO PARAGENE VALUES (1, 1, 'NO', 'SI', 'NO')\n"
            "INSERT INTO PROVEEDR VALUES (7, 'NO')\n"
            // Receipt 6 and order 12 with a 2,5 % commercial discount.
            "INSERT INTO ENTRADA VALUES (5, 7, 1, 1, 0, 0, 0, 0), (6, 7, 1, 1, 2.5, 0, 0, 0)\n"
            "INSERT INTO LENTRADA VALUES (5, 1, 41.88, 21, 0), (5, 2, 181.50, 21, 0), (5, 3, 12.5, 10, 0), "
            "  (6, 1, 100.01, 21, 5.2)\n"
            "INSERT INTO PEDIDOC VALUES (12, 7, 1, 1, 2.5, 0, 0, 0)\n"
            "INSERT INTO LPEDIDOC VALUES (12, 1, 41.88, 21, 0, 'Pendiente'), (12, 2, 12.5, 10, 0, 'Pendiente')"));
    }

    static QString totales(server::Session &s, const char *funcion, int documento, const char *opciones)
    {
        return s.query(QStringLiteral("SELECT dbo.%1(%2, '%3')").arg(QLatin1String(funcion)).arg(documento).arg(QLatin1String(opciones)))
            .rows.value(0)
            .value(0)
            .toString();
    }

    // Every total the checks compare, as `s` answers them.
    static QStringList todos(server::Session &s)
    {
        return {totales(s, "fnPralix_CalculaTotalesRegEntrada", 5, ""), totales(s, "fnPralix_CalculaTotalesRegEntrada", 6, ""),
                totales(s, "fnPralix_CalculaTotalesPedidoProveedor", 12, ""),
                totales(s, "fnPralix_CalculaTotalesPedidoProveedor", 12, "ExcluirAnulados")};
    }

    static double valor(const QString &texto, const char *nombre)
    {
        for (const QString &linea : texto.split(QStringLiteral("\r\n")))
            if (linea.startsWith(QLatin1String(nombre) + u'=')) return linea.mid(qsizetype(std::strlen(nombre)) + 1).toDouble();
        return NAN;
    }

    // The Subtotal of receipt `registro` as its lines stand for `s`.
    static double sumaLineas(server::Session &s, int registro)
    {
        return std::round(s.query(QStringLiteral("SELECT SUM(Importe) FROM LENTRADA WHERE NumeroRegistro = %1").arg(registro))
                              .rows.value(0)
                              .value(0)
                              .toDouble()
                          * 100)
               / 100;
    }
};

// Changes of the lines by the same connection between the totals it asks for, one after
// another: inside a transaction the receipts' Subtotal is the sum of their lines as they stand
// in it, and outside one every total equals a new connection's.
TEST_P(TotalesTrasCambios, CadaRespuestaSigueALasLineas)
{
    const struct Paso
    {
        const char *lote;
        bool enTransaccion;
    } pasos[] = {
        // The first totals, asked for inside a transaction, and its rollback.
        {"BEGIN TRAN INSERT INTO LENTRADA VALUES (5, 7, 99.99, 21, 0)", true},
        {"ROLLBACK TRAN", false},
        {"", false},
        {"INSERT INTO LENTRADA VALUES (5, 4, 2.5, 21, 5.2)", false},
        {"UPDATE LENTRADA SET Importe = -181.50 WHERE NumeroRegistro = 5 AND Linea = 2", false},
        // A line that moves to the other receipt, and one removed.
        {"UPDATE LENTRADA SET NumeroRegistro = 6, Linea = 9 WHERE NumeroRegistro = 5 AND Linea = 1", false},
        {"DELETE FROM LENTRADA WHERE NumeroRegistro = 5 AND Linea = 3", false},
        {"UPDATE LPEDIDOC SET Estado = 'Anulado' WHERE Linea = 2", false},
        // A transaction's own line, then its rollback.
        {"BEGIN TRAN INSERT INTO LENTRADA VALUES (5, 5, 12.5, 10, 0)", true},
        {"UPDATE LENTRADA SET Importe = 1.25 WHERE NumeroRegistro = 6 AND Linea = 1", true},
        {"ROLLBACK TRAN", false},
        // A savepoint's rollback inside a transaction that is committed.
        {"BEGIN TRAN INSERT INTO LENTRADA VALUES (5, 6, 3.35, 21, 0) SAVE TRAN antes", true},
        {"UPDATE LENTRADA SET Importe = 1000 WHERE NumeroRegistro = 5 AND Linea = 6", true},
        {"ROLLBACK TRAN antes", true},
        {"COMMIT TRAN", false},
        // A statement that fails on its second row leaves its first one as it was.
        {"UPDATE LENTRADA SET Importe = Importe + 1, Linea = CASE WHEN Linea = 6 THEN 4 ELSE Linea END "
         "WHERE NumeroRegistro = 5",
         false},
        {"DELETE FROM LENTRADA", false},
        {"INSERT INTO LENTRADA VALUES (5, 1, 2.5, 21, 0), (6, 1, 12.5, 10, 0)", false},
    };
    int n = 0;
    for (const Paso &p : pasos) {
        SCOPED_TRACE(testing::Message() << "paso " << ++n << ": " << p.lote);
        if (*p.lote) run(p.lote);
        const QStringList respuestas = todos(*session);
        for (int registro : {5, 6})
            EXPECT_DOUBLE_EQ(valor(respuestas.at(registro - 5), "Subtotal"), sumaLineas(*session, registro)) << registro;
        if (!p.enTransaccion) EXPECT_EQ(respuestas, todos(*openSession()));
    }
}

// Lines another workstation writes and commits between two totals of this connection count in
// the second.
TEST_P(TotalesTrasCambios, LasLineasDeOtroPuestoCuentanEnLaRespuestaSiguiente)
{
    const QStringList antes = todos(*session);
    const std::unique_ptr<server::Session> otro = openSession();
    otro->execute(QStringLiteral("INSERT INTO LENTRADA VALUES (5, 8, 0.85, 21, 0)\n"
                                 "UPDATE LENTRADA SET Importe = 20.05 WHERE NumeroRegistro = 6\n"
                                 "UPDATE LPEDIDOC SET Estado = 'Anulado' WHERE Linea = 1"));
    const QStringList despues = todos(*session);
    EXPECT_EQ(despues, todos(*otro));
    // The order's totals with its cancelled lines do not move.
    for (int i : {0, 1, 3}) EXPECT_NE(despues.at(i), antes.at(i)) << i;
    EXPECT_DOUBLE_EQ(valor(despues.at(0), "Subtotal"), 236.73);
    EXPECT_DOUBLE_EQ(valor(despues.at(1), "Subtotal"), 20.05);
}

// A receipt first asked for inside a transaction, after the transaction wrote its line, loses
// that line with the rollback.
TEST_P(TotalesTrasCambios, ElRegistroLeidoDentroDeUnaTransaccionDeshechaPierdeSuLinea)
{
    todos(*session);
    run("INSERT INTO ENTRADA VALUES (7, 7, 1, 1, 0, 0, 0, 0)");
    run("BEGIN TRAN INSERT INTO LENTRADA VALUES (7, 1, 41.88, 21, 0)");
    // Asked for twice: the second answer comes from the lines kept since the first.
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_DOUBLE_EQ(valor(totales(*session, "fnPralix_CalculaTotalesRegEntrada", 7, ""), "Subtotal"), 41.88);
    run("ROLLBACK TRAN");
    const QString despues = totales(*session, "fnPralix_CalculaTotalesRegEntrada", 7, "");
    EXPECT_DOUBLE_EQ(valor(despues, "Subtotal"), 0);
    EXPECT_EQ(despues, totales(*openSession(), "fnPralix_CalculaTotalesRegEntrada", 7, ""));
}

// The parameters, the currencies and the suppliers the totals follow, changed by the same
// connection between its totals (alone, within a transaction, a savepoint's rollback, a table
// emptied) or by another workstation: every answer follows them as they stand, whatever lines
// were written between; outside a transaction it equals a new connection's.
TEST_P(TotalesTrasCambios, LosParametrosLaMonedaYElProveedorCambiadosRigenEnLaRespuestaSiguiente)
{
    run("UPDATE ENTRADA SET RgoFinanciacion = 1.5 WHERE NumeroRegistro = 6");
    const std::unique_ptr<server::Session> otro = openSession();
    const struct Paso
    {
        const char *lote;
        bool enOtro;
        double subtotal; // of receipt 5; 0: not checked (compared with a new connection's)
        bool enTransaccion;
    } pasos[] = {
        {"", false, 235.88, false},
        {"UPDATE MONEDA SET Decimales = 0", false, 236, false},
        {"INSERT INTO LENTRADA VALUES (6, 2, 12.5, 10, 0)", false, 236, false},
        {"BEGIN TRAN UPDATE MONEDA SET Decimales = 1", false, 235.9, true},
        {"INSERT INTO LENTRADA VALUES (6, 3, 2.5, 21, 0)", false, 235.9, true},
        {"ROLLBACK TRAN", false, 236, false},
        {"BEGIN TRAN UPDATE MONEDA SET Decimales = 2 SAVE TRAN antes", false, 235.88, true},
        {"UPDATE MONEDA SET Decimales = 1", false, 235.9, true},
        {"ROLLBACK TRAN antes", false, 235.88, true},
        {"COMMIT TRAN", false, 235.88, false},
        {"UPDATE PARAGENE SET IVARgoFinanciacionCompra = 'SI'", false, 0, false},
        {"UPDATE PROVEEDR SET RgoFinancSBaseMasIVA = 'SI'", false, 0, false},
        {"UPDATE MONEDA SET Decimales = 0", true, 236, false},
        {"INSERT INTO LENTRADA VALUES (6, 4, 3.35, 21, 0)", false, 236, false},
        {"UPDATE PROVEEDR SET RgoFinancSBaseMasIVA = 'NO'", true, 0, false},
        {"DELETE FROM MONEDA", false, 235.88, false},
        {"INSERT INTO MONEDA VALUES (1, 1)", true, 235.9, false},
        {"DELETE FROM PARAGENE", false, 0, false},
        {"INSERT INTO PARAGENE VALUES (1, 1, 'NO', 'NO', 'SI')", true, 0, false},
    };
    int n = 0;
    for (const Paso &p : pasos) {
        SCOPED_TRACE(testing::Message() << "paso " << ++n << ": " << p.lote << (p.enOtro ? " (otro puesto)" : ""));
        if (*p.lote) {
            if (p.enOtro)
                otro->execute(QString::fromUtf8(p.lote));
            else
                run(p.lote);
        }
        const QStringList respuestas = todos(*session);
        if (p.subtotal != 0) EXPECT_DOUBLE_EQ(valor(respuestas.at(0), "Subtotal"), p.subtotal);
        if (!p.enTransaccion) EXPECT_EQ(respuestas, todos(*openSession()));
    }
}

KRM_ON_EVERY_ENGINE(TotalesTrasCambios);

} // namespace
