// The due dates of sales invoices on the embedded engine and on a PostgreSQL site: the
// customer's forced dates, the direct-debit mandate of an account whose code holds a quote and
// the warning of a mandate another invoice uses, and negative invoices written as payments or
// as receivables as the bills' parameter stands when each invoice is calculated.
#include "EfectosFacturaPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/rtl/DateTime.h"

namespace {

class VencimientosEnCadaMotor : public EnCadaMotor<EfectosFactura>
{
protected:
    QString Calcular(int numero) { return MDFacturacion->CalcularVencimientosFactura(numero); }
    QStringList Mandatos(int numero)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden, CodigoCuenta, ReferenciaMandato, CONVERT(VARCHAR(10), "
                                                      "FechaMandato, 121), TipoSecuencia FROM COBRO WHERE NumeroEfecto = %1 "
                                                      "ORDER BY NumeroOrden")
                                           .arg(numero));
    }
};

} // namespace

TEST_P(VencimientosEnCadaMotor, FechasForzadasMandatoYEfectosNegativos)
{
    Cliente(QStringLiteral("CuentaContable = '43''01'"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, ReferenciaMandato, FechaMandato, TipoAdeudo) VALUES "
                            "('43''01', 'Cliente', 'O''MAND', '2024-05-06', 'Distintos Mandatos')"));
    FormaPago(QStringLiteral("NumeroEfectos = 2, DiasPrimero = 30, DiasCadencia = 30, DiasNaturales = 'SI'"));
    Ejecutar(QStringLiteral("INSERT INTO VENCIMTO (CodigoCliente, DesdeVencimiento, HastaVencimiento, NuevoVencimiento) VALUES "
                            "(1, '2025-03-25', '2025-04-05', '2025-04-10'), (2, '2025-03-01', '2025-03-05', '2025-06-01')"));

    // The first invoice of the mandate: no warning; its second instalment is forced.
    Factura(56, QStringLiteral("2025-01-31"), 181.5);
    EXPECT_EQ(Calcular(56), QString());
    EXPECT_EQ(Efectos("COBRO", 56), (QStringList{"1|2025-03-02|9075", "2|2025-04-10|9075"}));
    EXPECT_EQ(Mandatos(56), (QStringList{"1|43'01|O'MAND|2024-05-06|Primero", "2|43'01|O'MAND|2024-05-06|Ultimo"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // The next one meets the mandate the first uses, and a forced date added meanwhile.
    Ejecutar(QStringLiteral("INSERT INTO VENCIMTO (CodigoCliente, DesdeVencimiento, HastaVencimiento, NuevoVencimiento) VALUES "
                            "(1, '2025-03-01', '2025-03-03', '2025-03-15')"));
    Factura(57, QStringLiteral("2025-01-31"), 100.25);
    EXPECT_EQ(Calcular(57), QString());
    EXPECT_EQ(Efectos("COBRO", 57), (QStringList{"1|2025-03-15|5013", "2|2025-04-14|5012"}));
    // Each of its instalments warns.
    const QString aviso = QStringLiteral("A|¡ Existen cobros que no son de esta factura y que tienen esta Referencia de Mandato 'O'MAND' !");
    EXPECT_EQ(dialogos, (QStringList{aviso, aviso}));

    // Negative invoices: payments while the parameter says NO, receivables once it says SI.
    Factura(58, QStringLiteral("2025-01-31"), -12.5);
    EXPECT_EQ(Calcular(58), QString());
    EXPECT_EQ(Efectos("PAGO", 58), (QStringList{"101|2025-03-15|625", "102|2025-04-14|625"}));
    EXPECT_TRUE(Efectos("COBRO", 58).isEmpty());
    Ejecutar(QStringLiteral("UPDATE PARAEFEC SET GestionEfectosNegativos = 'SI'"));
    Factura(59, QStringLiteral("2025-01-31"), -12.5);
    EXPECT_EQ(Calcular(59), QString());
    EXPECT_EQ(Efectos("COBRO", 59), (QStringList{"1|2025-03-15|-625", "2|2025-04-14|-625"}));
    EXPECT_TRUE(Efectos("PAGO", 59).isEmpty());
}

TEST_P(VencimientosEnCadaMotor, ElCobroTomaLaFacturaLaFormaYElClienteComoEstanAhora)
{
    // The invoice in a foreign currency at its rate, its bank data partly empty (an empty or a
    // null column is copied empty), the payment form debiting the invoice's account and the
    // customer without a ledger account; the components' rows read before the rows change on
    // the server.
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (2, 'Dólar', 2, 1.0825)"));
    Factura(60, QStringLiteral("2025-01-31"), 181.5, 12.5);
    Ejecutar(QStringLiteral("UPDATE FACTURA SET CodigoMoneda = 2, Cambio = 1.0825, CodigoSWIFT = NULL, CodigoIBAN = '' WHERE NumeroFactura = 60"));
    FormaPago(QStringLiteral("NumeroEfectos = 2, DiasPrimero = 30, DiasCadencia = 30, DiasNaturales = 'SI'"));
    Cliente(QStringLiteral("DiaPago1 = 20"));
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->Cliente));
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->FPago));
    ASSERT_TRUE(MDFacturacion->Cliente->FindKey({Variant(1)}));
    ASSERT_TRUE(MDFacturacion->FPago->FindKey({Variant(1)}));
    OtroPuesto(QStringLiteral("UPDATE FPAGO SET DomiciliacionFactura = 'SI', SituacionEfecto = 'Cartera' WHERE Codigo = 1"));
    OtroPuesto(QStringLiteral("UPDATE CLIENTE SET DiaPago1 = 5, CuentaContable = NULL, CodigoBancoCobro = 7 WHERE Codigo = 1"));

    EXPECT_EQ(Calcular(60), QString());
    EXPECT_EQ(Efectos("COBRO", 60), (QStringList{"1|2025-03-05|8450", "2|2025-04-05|8450"}));
    EXPECT_EQ(Filas(nucleo->Database,
                    QStringLiteral("SELECT NumeroOrden, Ejercicio, CodigoCuenta, Situacion, CodigoBanco, CodigoMoneda, "
                                   "CAST(ROUND(Cambio * 10000, 0) AS INTEGER), CONVERT(VARCHAR(10), FechaFactura, 121), CodigoEntidad, "
                                   "CodigoSucursal, DigitosControl, NumeroCuenta, COALESCE(CodigoIBAN, '(nulo)'), "
                                   "COALESCE(CodigoSWIFT, '(nulo)') FROM COBRO WHERE NumeroEfecto = 60 ORDER BY NumeroOrden")),
              (QStringList{"1|2025|1|Cartera|7|2|10825|2025-01-31|2100|0001|12|0123456789||",
                           "2|2025|1|Cartera|7|2|10825|2025-01-31|2100|0001|12|0123456789||"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(VencimientosEnCadaMotor, TrasElCalculoLosPasosLeenElClienteDelComponente)
{
    // The calculation reads the invoice's customer (day 20); once it ends, a move reads the
    // customer the component is on (day 10).
    Cliente(QStringLiteral("DiaPago1 = 20"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, DiaPago1) VALUES (2, 'Otro', 10)"));
    EXPECT_EQ(Calcular(57), QString());
    EXPECT_EQ(Efectos("COBRO", 57), (QStringList{"1|2025-02-20|100000"}));
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->Cliente));
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->FPago));
    ASSERT_TRUE(MDFacturacion->Cliente->FindKey({Variant(2)}));
    ASSERT_TRUE(MDFacturacion->FPago->FindKey({Variant(1)}));
    MDFacturacion->FechaVto = EncodeDate(2025, 4, 6);
    MDFacturacion->CalcularDiasFijosPago();
    EXPECT_EQ(Texto(MDFacturacion->FechaVto), QStringLiteral("2025-04-10"));
}

TEST_P(VencimientosEnCadaMotor, UnPlazoQueNoSeGrabaSeNombraTrasGrabarLosAnterioresYSusAvisos)
{
    // An account whose mandate another invoice uses: each instalment warns before it is written.
    Cliente(QStringLiteral("CuentaContable = '43''01'"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, ReferenciaMandato, FechaMandato, TipoAdeudo) VALUES "
                            "('43''01', 'Cliente', 'O''MAND', '2024-05-06', 'Distintos Mandatos')"));
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe, ReferenciaMandato, CodigoCuenta) "
                            "VALUES (2025, 56, 1, 1, 'O''MAND', '43''01')"));
    FormaPago(QStringLiteral("NumeroEfectos = 3"));
    Factura(57, QStringLiteral("2025-01-31"), 181.5);
    // The key of the second instalment is taken: the first is written, the third is not.
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 57, 2, 1)"));
    const QString error = Calcular(57);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error: No es posible grabar el cobro 2: "))) << error.toStdString();
    EXPECT_EQ(Efectos("COBRO", 57), (QStringList{"1|2025-01-31|6050", "2|1899-12-30|100"}));
    const QString aviso = QStringLiteral("A|¡ Existen cobros que no son de esta factura y que tienen esta Referencia de Mandato 'O'MAND' !");
    EXPECT_EQ(dialogos, (QStringList{aviso, aviso}));
}

TEST_P(VencimientosEnCadaMotor, EjercicioYFechasForzadasComoEstanAlCalcularCadaFactura)
{
    // A fiscal year from July: January 2025 belongs to 2024, July 2025 to 2025.
    Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, MesInicioEjercicio) VALUES (1, 7)"));
    FormaPago(QStringLiteral("NumeroEfectos = 2, DiasPrimero = 30, DiasCadencia = 30, DiasNaturales = 'SI'"));
    // Only another customer has forced dates at first.
    Ejecutar(QStringLiteral("INSERT INTO VENCIMTO (CodigoCliente, DesdeVencimiento, HastaVencimiento, NuevoVencimiento) VALUES "
                            "(2, '2025-03-01', '2025-03-05', '2025-06-01')"));
    Factura(56, QStringLiteral("2025-01-31"), 181.5);
    EXPECT_EQ(Calcular(56), QString());
    Factura(57, QStringLiteral("2025-07-15"), 12.5);
    EXPECT_EQ(Calcular(57), QString());
    // Another workstation gives the customer a forced date and moves the year's start.
    OtroPuesto(QStringLiteral("INSERT INTO VENCIMTO (CodigoCliente, DesdeVencimiento, HastaVencimiento, NuevoVencimiento) VALUES "
                              "(1, '2025-03-01', '2025-03-05', '2025-03-20')"));
    OtroPuesto(QStringLiteral("UPDATE PARACONT SET MesInicioEjercicio = 1"));
    Factura(58, QStringLiteral("2025-01-31"), 181.5);
    EXPECT_EQ(Calcular(58), QString());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroEfecto, NumeroOrden, Ejercicio, CONVERT(VARCHAR(10), FechaVencimiento, 121), "
                                                     "CAST(ROUND(Importe * 100, 0) AS INTEGER) FROM COBRO ORDER BY NumeroEfecto, NumeroOrden")),
              (QStringList{"56|1|2024|2025-03-02|9075", "56|2|2024|2025-04-01|9075", "57|1|2025|2025-08-14|625",
                           "57|2|2025|2025-09-13|625", "58|1|2025|2025-03-20|9075", "58|2|2025|2025-04-19|9075"}));
}

KRM_ON_EVERY_ENGINE(VencimientosEnCadaMotor);
