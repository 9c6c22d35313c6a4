// The average payment period of suppliers: effects paid in the year by items that name them,
// effects still pending at the year's end, grouping references, the legal start date and the
// failure of a statement, on both engines.
#include "ContabilidadMotoresPrueba.h"

#include "accounting/Efecmodu.h"
#include "platform/rtl/DateTime.h"

#include <QCoreApplication>

namespace {

class PeriodoMedioPago : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("PARAEFEC"), QStringLiteral("CONCEPTO"), QStringLiteral("RECIBIDA"),
                     QStringLiteral("PAGO"), QStringLiteral("APUNTE")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("CodigoConceptoPago = 21"));
        Ejecutar(QStringLiteral("DELETE FROM PARAEFEC"));
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro) VALUES (1)"));
        MDEfectos = new TMDEfectos(QCoreApplication::instance());
        MDEfectos->ModuloDatosCreate(MDEfectos);
        Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Funcion) VALUES (21, 'Pagos'), (22, 'Pagos Facturas'), (23, 'Otra')"));
        dialogos.clear();
    }
    void TearDown() override
    {
        delete MDEfectos;
        MDEfectos = nullptr;
        ContabilidadMotores::TearDown();
    }

    // Invoices, their effects and the items that pay them (legal term 60 days):
    // 2025/1 paid 30 days late; 2025/2/1 (at 2 to the base currency) paid 30 days early by an
    // item that lists two effects; 2025/3/1 not paid (the item names 2025/3/11); 2025/4/1 paid
    // in the next year; 2025/5/1 gathered under 2025/900/1 and paid 30 days late; an invoice of
    // 20/01/2016, before the legal start.
    void Datos()
    {
        Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha) VALUES (2025, 1, '2025-01-10'), "
                                "(2025, 2, '2025-02-01'), (2025, 3, '2025-03-01'), (2025, 4, '2025-11-01'), (2025, 5, '2025-05-01'), "
                                "(2016, 1, '2016-01-20')"));
        Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, CodigoCuenta, Importe, Cambio, Referencia) VALUES "
                                "(2025, 1, 1, '4000000001', 1000.5, 1, ''), (2025, 2, 1, '4000000001', 200.25, 2, NULL), "
                                "(2025, 3, 1, '4000000001', 300, 0, ''), (2025, 4, 1, '4000000002', 150.75, 1, ''), "
                                "(2025, 5, 1, '4000000001', 80, 1, '2025/900/1'), (2016, 1, 1, '4000000001', 900.5, 1, '')"));
        Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, CodigoCuenta, CodigoConcepto, "
                                "NumeroDocumento) VALUES "
                                "(2025, 40, 1, '2025-04-10', '4000000001', 21, '2025/1/1'), "
                                "(2025, 41, 1, '2025-03-03', '4000000001', 22, '2025/2/11,2025/2/1'), "
                                "(2025, 42, 1, '2025-05-01', '4000000001', 21, '2025/3/11'), "
                                "(2025, 43, 1, '2025-03-01', '4000000001', 23, '2025/3/1'), "
                                "(2026, 2, 1, '2026-01-15', '4000000002', 21, '2025/4/1'), "
                                "(2025, 44, 1, '2025-07-30', '4000000001', 21, '2025/900/1')"));
    }

    QString Info(TDateTime inicio) { return MDEfectos->InfoPeriodoMedioPagoProveedores(2025, 60, inicio); }
};

INSTANTIATE_TEST_SUITE_P(Motores, PeriodoMedioPago, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(PeriodoMedioPago, SinFacturasCincoCeros)
{
    EXPECT_EQ(Info(EncodeDate(2016, 1, 29)), "RatioOperacionesPagadas=0,00\r\nImporteTotalPagosRealizados=0,00\r\n"
                                             "RatioOperacionesPendientesPago=0,00\r\nImporteTotalPagosPendientes=0,00\r\n"
                                             "PeriodoMedioPagoProveedores=0,00\r\n");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(PeriodoMedioPago, PagadasYPendientes)
{
    Datos();
    // Paid: 1.000,50 × 30 + 400,50 × −30 + 80 × 30 over 1.481; pending: 300 × 245 + 150,75 × 0
    // over 450,75; the period weighs both.
    const QString esperado = QStringLiteral("RatioOperacionesPagadas=13,77\r\nImporteTotalPagosRealizados=1.481,00\r\n"
                                            "RatioOperacionesPendientesPago=163,06\r\nImporteTotalPagosPendientes=450,75\r\n"
                                            "PeriodoMedioPagoProveedores=48,61\r\n");
    EXPECT_EQ(Info(EncodeDate(2016, 1, 29)), esperado);
    // A start before the legal one counts from it.
    EXPECT_EQ(Info(EncodeDate(2015, 1, 1)), esperado);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(PeriodoMedioPago, SinConceptosDePagoTodoPendiente)
{
    Datos();
    Parametros(QStringLiteral("1"));
    Ejecutar(QStringLiteral("UPDATE CONCEPTO SET Funcion = 'Otra'"));
    // Days to 31/12/2025: 295, 273, 245, 0 and 184.
    EXPECT_EQ(Info(EncodeDate(2016, 1, 29)), "RatioOperacionesPagadas=0,00\r\nImporteTotalPagosRealizados=0,00\r\n"
                                             "RatioOperacionesPendientesPago=255,06\r\nImporteTotalPagosPendientes=1.931,75\r\n"
                                             "PeriodoMedioPagoProveedores=255,06\r\n");
}

TEST_P(PeriodoMedioPago, SentenciaFallidaDaSuError)
{
    Datos();
    Ejecutar(QStringLiteral("DROP TABLE PAGO"));
    Ejecutar(QStringLiteral("CREATE TABLE PAGO (Ejercicio SMALLINT NOT NULL, NumeroEfecto INT NOT NULL, NumeroOrden SMALLINT NOT NULL, "
                            "CodigoCuenta VARCHAR(10) NULL, Importe FLOAT NULL, Cambio FLOAT NULL)"));
    const QString info = Info(EncodeDate(2016, 1, 29));
    EXPECT_TRUE(info.startsWith(QLatin1String("Error"))) << info.toStdString();
    EXPECT_FALSE(info.contains(QLatin1String("Ratio"))) << info.toStdString();
    EXPECT_FALSE(dialogos.isEmpty());
}

} // namespace
