// Due dates of an invoice amount: the payment form's instalments, the account's payment days,
// the replacement calendars and the customer's vacation month.
#include "ContabilidadMotoresPrueba.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

namespace {

// Checks the due-date calculation of MDContabilidad on two database engines by comparing the text
// it returns. Each case starts from one payment form of three instalments, customer 7 and supplier
// 9, then changes rows with SQL before calling again. The text is a header that begins with the
// bank, followed by one line per instalment with its date, amount and situation. The module reads
// payment forms through its own table FPago, so the cases refresh it after changing FPAGO, while a
// change to CLIENTE takes effect without that.
class Vencimientos : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        // A skip or fatal assertion inside the base SetUp ends only that function, so the outcome
        // has to be tested here before any table is made.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("FPAGO"), QStringLiteral("CLIENTE"), QStringLiteral("PROVEEDR"), QStringLiteral("VENCIMTO"),
                     QStringLiteral("PARACCOM"), QStringLiteral("MONEDA")});
        if (HasFatalFailure()) return;
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES (1, 'Euro', 'EUR', 2, 1)"));
        // The first instalment falls 30 days after the invoice and each later one 30 days after
        // the one before. The two situations differ, so the last part of a line shows whether it
        // was worked out as a receivable or as a payable.
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasNaturales, DiasPrimero, DiasCadencia, "
                                "AFavorLibrado, SituacionEfecto, SituacionEfectoPago) VALUES (1, 'Tres recibos', 3, 'SI', 30, 30, "
                                "'NO', 'Cartera', 'Pendiente')"));
        // Payment days of 0 and a vacation month of 0 leave the dates as counted. Bank 3 here and
        // bank 4 for the supplier tell the two headers apart.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CuentaContable, CodigoFPago, DiaPago1, DiaPago2, DiaPago3, "
                                "CodigoBancoCobro, MesVacaciones) VALUES (7, 'Cliente', '4300000007', 1, 0, 0, 0, 3, 0)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CuentaContable, CodigoFPago, DiaPago1, CodigoBancoPago) "
                                "VALUES (9, 'Proveedor', '4000000009', 1, 0, 4)"));
        Parametros(QStringLiteral("1"));
    }

    static QString F(int a, int m, int d) { return DateToStr(EncodeDate(a, m, d)); }

    // With fpago at 0 the account's own payment form applies. Each line of the text ends in CR LF,
    // so the split leaves an empty last piece, which is dropped; an empty result thus becomes an
    // empty list.
    QStringList Lineas(const QString &tipo, const QString &cuenta, TDateTime fecha, double importe, short fpago = 0)
    {
        QStringList l = MDContabilidad->CalcularVencimientos(tipo, cuenta, fecha, importe, 1, fpago).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, Vencimientos, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Vencimientos, TresPlazosRepartenElImporteYElUltimoLoQueQueda)
{
    // 100,00 in three gives 33,33 twice, and the last instalment takes the remaining 33,34 so that
    // the sum is exact. The dates advance 30 days from 15 January across the 29 days of February
    // 2024.
    const QStringList l = Lineas(QStringLiteral("Cliente"), QStringLiteral("7"), EncodeDate(2024, 1, 15), 100.00);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], QStringLiteral("3;1"));
    EXPECT_EQ(l[1], F(2024, 2, 14) + QStringLiteral(";33,33;Cartera"));
    EXPECT_EQ(l[2], F(2024, 3, 15) + QStringLiteral(";33,33;Cartera"));
    EXPECT_EQ(l[3], F(2024, 4, 14) + QStringLiteral(";33,34;Cartera"));
    // By the accounting account, and for a supplier its situation and bank.
    EXPECT_EQ(Lineas(QStringLiteral("Cliente"), QStringLiteral("4300000007"), EncodeDate(2024, 1, 15), 100.00), l);
    // A negative amount is split the same way: -181,50 / 3 = -60,5, written without a trailing
    // zero.
    const QStringList p = Lineas(QStringLiteral("Proveedor"), QStringLiteral("9"), EncodeDate(2024, 1, 15), -181.50);
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(p[0], QStringLiteral("4;1"));
    EXPECT_EQ(p[1], F(2024, 2, 14) + QStringLiteral(";-60,5;Pendiente"));
}

TEST_P(Vencimientos, SinFormaDePagoNadaYSinPlazosSoloLaCabecera)
{
    // Form 99 has no row and is not replaced by the customer's own form 1, so even the header is
    // missing.
    EXPECT_EQ(MDContabilidad->CalcularVencimientos(QStringLiteral("Cliente"), QStringLiteral("7"), EncodeDate(2024, 1, 15), 12.5, 1, 99),
              QString());
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 0"));
    TModuloDatos::RefrescarTabla(MDContabilidad->FPago, QStringLiteral("Apertura/Cierre"));
    EXPECT_EQ(Lineas(QStringLiteral("Cliente"), QStringLiteral("7"), EncodeDate(2024, 1, 15), 12.5), QStringList{QStringLiteral("3;1")});
    // An account of no row takes the payment form given, with bank 0.
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 1"));
    TModuloDatos::RefrescarTabla(MDContabilidad->FPago, QStringLiteral("Apertura/Cierre"));
    // The quotes stay part of the account's value. Read as SQL, the condition would match customer
    // 7 and the header would carry bank 3.
    EXPECT_EQ(Lineas(QStringLiteral("Cliente"), QStringLiteral("x' OR '1'='1"), EncodeDate(2024, 1, 15), 12.5, 1).value(0),
              QStringLiteral("0;1"));
}

TEST_P(Vencimientos, DiasEnMesesRedondeados)
{
    // With DiasNaturales at 'NO' the days become whole months: 45 / 30 = 1,5 rounds to 2, so 31
    // January gives 31 March.
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 1, DiasNaturales = 'NO', DiasPrimero = 45"));
    TModuloDatos::RefrescarTabla(MDContabilidad->FPago, QStringLiteral("Apertura/Cierre"));
    EXPECT_EQ(Lineas(QStringLiteral("Cliente"), QStringLiteral("7"), EncodeDate(2024, 1, 31), 12.5).value(1),
              F(2024, 3, 31) + QStringLiteral(";12,5;Cartera"));
    // 44 / 30 is about 1,47 and rounds to 1 month; February has no day 31, so the date stops at
    // its last day, the 29th.
    Ejecutar(QStringLiteral("UPDATE FPAGO SET DiasPrimero = 44"));
    TModuloDatos::RefrescarTabla(MDContabilidad->FPago, QStringLiteral("Apertura/Cierre"));
    EXPECT_EQ(Lineas(QStringLiteral("Cliente"), QStringLiteral("7"), EncodeDate(2024, 1, 31), 12.5).value(1),
              F(2024, 2, 29) + QStringLiteral(";12,5;Cartera"));
}

TEST_P(Vencimientos, AjusteAlDiaDePagoMasCercano)
{
    // Without favor the nearest payment day wins in either direction, even in a neighbouring
    // month: 17 May is 7 days from the 10th and 8 from the 25th, so it goes back. With favor the
    // date only moves forward: 20 May passes over the 15th to reach 5 June. A day beyond the
    // month's length means its last day, and a first day of 0 turns the adjustment off even when
    // the others are set.
    const struct { int d1, d2, d3; bool favor; TDateTime fecha, esperada; } casos[] = {
        {10, 25, 0, false, EncodeDate(2024, 5, 17), EncodeDate(2024, 5, 10)},
        {10, 25, 0, false, EncodeDate(2024, 5, 18), EncodeDate(2024, 5, 25)},
        {10, 20, 0, false, EncodeDate(2024, 5, 15), EncodeDate(2024, 5, 20)}, // a tie goes forward
        {5, 30, 0, true, EncodeDate(2024, 2, 20), EncodeDate(2024, 2, 29)},
        {5, 30, 0, true, EncodeDate(2023, 2, 20), EncodeDate(2023, 2, 28)},
        {5, 15, 0, true, EncodeDate(2024, 5, 20), EncodeDate(2024, 6, 5)},
        {31, 0, 0, false, EncodeDate(2024, 5, 2), EncodeDate(2024, 4, 30)},
        {31, 0, 0, false, EncodeDate(2024, 4, 2), EncodeDate(2024, 3, 31)},
        {5, 15, 25, false, EncodeDate(2024, 5, 29), EncodeDate(2024, 5, 25)},
        {5, 15, 25, false, EncodeDate(2024, 5, 31), EncodeDate(2024, 6, 5)},
        {5, 15, 25, false, EncodeDate(2024, 5, 2), EncodeDate(2024, 5, 5)},
        {0, 15, 25, false, EncodeDate(2024, 5, 2), EncodeDate(2024, 5, 2)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(DateToStr(c.fecha).toStdString() + " " + std::to_string(c.d1) + "/" + std::to_string(c.d2));
        EXPECT_EQ(DateToStr(TMDContabilidad::AjustarDiaPago(c.fecha, c.d1, c.d2, c.d3, c.favor)), DateToStr(c.esperada));
    }
    // Through the operation: the customer's days move the due date.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET DiaPago1 = 10, DiaPago2 = 25"));
    // 15 May plus 2 days is 17 May, which goes back to the 10th, so a due date may fall before the
    // invoice's own date.
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 1, DiasPrimero = 2"));
    TModuloDatos::RefrescarTabla(MDContabilidad->FPago, QStringLiteral("Apertura/Cierre"));
    EXPECT_EQ(Lineas(QStringLiteral("Cliente"), QStringLiteral("7"), EncodeDate(2024, 5, 15), 12.5).value(1),
              F(2024, 5, 10) + QStringLiteral(";12,5;Cartera"));
}

TEST_P(Vencimientos, VacacionesYCalendarioDeSustitucion)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET MesVacaciones = 8"));
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 2, DiasPrimero = 10, DiasCadencia = 30"));
    TModuloDatos::RefrescarTabla(MDContabilidad->FPago, QStringLiteral("Apertura/Cierre"));
    // 31 July plus 10 days is 10 August, in the vacation month, so it moves to 10 September. The
    // second instalment counts 30 days from the moved date; from 10 August it would be 9
    // September.
    QStringList l = Lineas(QStringLiteral("Cliente"), QStringLiteral("7"), EncodeDate(2024, 7, 31), 100.5);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1], F(2024, 9, 10) + QStringLiteral(";50,25;Cartera"));
    EXPECT_EQ(l[2], F(2024, 10, 10) + QStringLiteral(";50,25;Cartera"));

    // A window of the customer's calendar: the due date becomes its new date, and the next
    // instalment counts from it.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET MesVacaciones = 0"));
    Ejecutar(QStringLiteral("INSERT INTO VENCIMTO (CodigoCliente, DesdeVencimiento, HastaVencimiento, NuevoVencimiento) "
                            "VALUES (7, '2024-08-05', '2024-08-15', '2024-08-20')"));
    // 10 August lies in the window and becomes 20 August; 30 days later is 19 September.
    l = Lineas(QStringLiteral("Cliente"), QStringLiteral("7"), EncodeDate(2024, 7, 31), 100.5);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1], F(2024, 8, 20) + QStringLiteral(";50,25;Cartera"));
    EXPECT_EQ(l[2], F(2024, 9, 19) + QStringLiteral(";50,25;Cartera"));
    // The suppliers' window of the purchasing parameters.
    Ejecutar(QStringLiteral("DELETE FROM PARACCOM"));
    Ejecutar(QStringLiteral("INSERT INTO PARACCOM (IdRegistro, DesdeFechaVto, HastaFechaVto, NuevaFechaVto) "
                            "VALUES (1, '2024-08-01', '2024-08-31', '2024-09-02')"));
    // The same 10 August now falls in the window of PARACCOM. Customer 7's calendar row is still
    // there, but the supplier gets 2 September, not 20 August.
    l = Lineas(QStringLiteral("Proveedor"), QStringLiteral("9"), EncodeDate(2024, 7, 31), 100.5);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1], F(2024, 9, 2) + QStringLiteral(";50,25;Pendiente"));
}

} // namespace
