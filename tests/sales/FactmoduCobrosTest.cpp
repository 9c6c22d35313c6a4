// Receivables and payments of sales invoices: the customer's account, the SEPA mandate and
// its sequence types, the warning of a shared mandate, the removal of an invoice's
// instalments and the point-of-sale advances of a delivery note.
#include "EfectosFacturaPrueba.h"

namespace {

// Prepares a customer, a ledger account and a payment method in the test database, runs the
// operations of MDFacturacion on them and reads the tables back. The order matters: the mandate
// and the number of instalments must be in place before CalcularVencimientosFactura, because the
// COBRO rows it writes take both from there. Messages to the user gather in dialogos over the
// whole test, so one check at the end covers the calls before it.
class Cobros : public EfectosFactura
{
protected:
    // Quotes are doubled here, so 43'01 is stored with its quote. The three values go in through a
    // single arg() call, which would leave a "%1" inside a value alone.
    void Mandato(const QString &cuenta, const QString &referencia, const QString &tipoAdeudo)
    {
        const auto literal = [](QString t) { return QLatin1Char('\'') + t.replace(u'\'', QStringLiteral("''")) + QLatin1Char('\''); };
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, ReferenciaMandato, FechaMandato, TipoAdeudo) VALUES (%1, 'Cliente', %2, "
                                "'2024-05-06', %3)")
                     .arg(literal(cuenta), literal(referencia), literal(tipoAdeudo)));
    }
    // One text per instalment, its columns joined by "|", in the order of the instalment number so
    // that a whole list can be compared.
    QStringList Secuencias(int numero = 57)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden, CodigoCuenta, ReferenciaMandato, CONVERT(VARCHAR(10), "
                                                      "FechaMandato, 121), TipoSecuencia FROM COBRO WHERE NumeroEfecto = %1 "
                                                      "ORDER BY NumeroOrden")
                                           .arg(numero));
    }
};

// The sequence type depends on the account's kind of mandate and on the number of instalments:
// under "Distintos Mandatos" one alone is "Pago Unico" and three run from "Primero" to "Ultimo",
// while "Mandato Unico" or an empty kind makes each one "Recurrente".
TEST_F(Cobros, CuentaYMandatoDelCliente)
{
    struct Caso
    {
        const char *tipoAdeudo;
        int efectos;
        QStringList secuencias;
    };
    const Caso casos[] = {
        {"Distintos Mandatos", 1, {"Pago Unico"}},
        {"Distintos Mandatos", 3, {"Primero", "Recurrente", "Ultimo"}},
        {"Mandato Unico", 3, {"Recurrente", "Recurrente", "Recurrente"}},
        {"", 2, {"Recurrente", "Recurrente"}},
    };
    // An account code with a quote reaches the mandate query as a literal.
    Cliente(QStringLiteral("CuentaContable = '43''01'"));
    for (const Caso &c : casos) {
        Ejecutar(QStringLiteral("DELETE FROM COBRO"));
        // Without this the account 43'01 of the previous case, with its old kind of mandate, would
        // still be there beside the new one.
        Ejecutar(QStringLiteral("DELETE FROM CUENTA"));
        Mandato(QStringLiteral("43'01"), QStringLiteral("MAND-1"), QString::fromUtf8(c.tipoAdeudo));
        FormaPago(QStringLiteral("NumeroEfectos = %1").arg(c.efectos));
        EXPECT_EQ(MDFacturacion->CalcularVencimientosFactura(57), QString()) << c.tipoAdeudo;
        QStringList esperadas;
        for (int i = 0; i < c.secuencias.size(); ++i)
            esperadas << QStringLiteral("%1|43'01|MAND-1|2024-05-06|%2").arg(i + 1).arg(c.secuencias.at(i));
        EXPECT_EQ(Secuencias(), esperadas) << c.tipoAdeudo;
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Without a ledger account: the customer's code, no mandate (an empty date is day zero).
    Ejecutar(QStringLiteral("DELETE FROM COBRO"));
    Cliente(QStringLiteral("CuentaContable = NULL"));
    FormaPago(QStringLiteral("NumeroEfectos = 1"));
    EXPECT_EQ(MDFacturacion->CalcularVencimientosFactura(57), QString());
    // The account 43'01 of the last case still exists with its mandate, but the customer no longer
    // points to it, so reference and sequence type stay empty.
    EXPECT_EQ(Secuencias(), QStringList({"1|1||1899-12-30|"}));
}

TEST_F(Cobros, MandatoYaUsadoPorOtraFacturaSeAvisa)
{
    Mandato(QStringLiteral("4300000001"), QStringLiteral("O'MAND"), QStringLiteral("Distintos Mandatos"));
    Factura(56, QStringLiteral("2025-01-30"), 80);
    // Invoice 56 goes first and finds no other receivable with the reference, hence no warning;
    // its rows are what invoice 57 then runs into.
    EXPECT_EQ(MDFacturacion->CalcularVencimientosFactura(56), QString());
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(MDFacturacion->CalcularVencimientosFactura(57), QString());
    EXPECT_EQ(dialogos, QStringList({"A|¡ Existen cobros que no son de esta factura y que tienen esta Referencia de Mandato 'O'MAND' !"}));
    // Still written.
    EXPECT_EQ(Secuencias(), QStringList({"1|4300000001|O'MAND|2024-05-06|Pago Unico"}));
}

// In PAGO only the high instalment numbers go: 101 and 102 are deleted, 1 and 99 stay. In COBRO
// the invoice loses all its instalments, 1 and 2 here. Rows of another year or another number are
// left alone in both tables.
TEST_F(Cobros, EliminarVencimientosDeUnaFactura)
{
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES "
                            "(2025, 57, 1, 1), (2025, 57, 99, 1), (2025, 57, 101, 1), (2025, 57, 102, 1), (2024, 57, 101, 1), (2025, 58, 101, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES "
                            "(2025, 57, 1, 1), (2025, 57, 2, 1), (2025, 58, 1, 1)"));
    EXPECT_TRUE(MDFacturacion->EliminarVencimientosFactura(57, QStringLiteral("PAGO"), 0));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Ejercicio, NumeroEfecto, NumeroOrden FROM PAGO ORDER BY 1, 2, 3")),
              QStringList({"2024|57|101", "2025|57|1", "2025|57|99", "2025|58|101"}));
    EXPECT_TRUE(MDFacturacion->EliminarVencimientosFactura(57, QStringLiteral("COBRO"), 0));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Ejercicio, NumeroEfecto, NumeroOrden FROM COBRO")),
              QStringList({"2025|58|1"}));
    // An invoice that does not exist, or a table that is not one of the bills tables.
    EXPECT_FALSE(MDFacturacion->EliminarVencimientosFactura(58, QStringLiteral("COBRO"), 0));
    EXPECT_FALSE(MDFacturacion->EliminarVencimientosFactura(57, QStringLiteral("CLIENTE"), 0));
    EXPECT_FALSE(MDFacturacion->EliminarVencimientosFactura(57, QStringLiteral("COBRO; DROP TABLE COBRO"), 0));
    // The row left is the instalment of 58, which the refused calls did not touch.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM COBRO")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")), QStringLiteral("1"));
}

// Only movements of type "Anticipo" add up: note 700 gives 20 + 30.5 = 50.5 and leaves out the 99
// of type "Cobro". Without movements the sum is 0.
TEST_F(Cobros, AnticiposDelPuntoDeVenta)
{
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Fecha) VALUES (700, 1, '2025-01-10'), (701, 1, '2025-01-10')"));
    EXPECT_EQ(MDFacturacion->ImporteMovimientosAnticipoTPV(700), 0);
    Ejecutar(QStringLiteral("INSERT INTO EFECTIVO (NumeroMovimiento, Tipo, NumeroEfecto, Importe) VALUES "
                            "(1, 'Anticipo', 700, 20), (2, 'Anticipo', 700, 30.5), (3, 'Cobro', 700, 99), (4, 'Anticipo', 701, 7), "
                            "(5, 'Anticipo', 702, 8)"));
    EXPECT_DOUBLE_EQ(MDFacturacion->ImporteMovimientosAnticipoTPV(700), 50.5);
    EXPECT_DOUBLE_EQ(MDFacturacion->ImporteMovimientosAnticipoTPV(701), 7);
    // A movement whose delivery note does not exist counts for none.
    EXPECT_EQ(MDFacturacion->ImporteMovimientosAnticipoTPV(702), 0);
}

} // namespace
