// The due dates of purchase invoices: instalments, the fixed payment days, the shift period,
// the late-payment limit, negative invoices, the bills' data and the accounting company's
// database.
#include "EntradasPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "platform/db/DbError.h"
#include "tests/platform/server/TestSites.h"

namespace {

class Vencimientos : public ServiciosEntradas
{
protected:
    void SetUp() override
    {
        ServiciosEntradas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CuentaContable, CodigoBancoPago, HaceIvaCaja) "
                                "VALUES (7, 'Proveedor', '4000000007', 3, 'NO'), (8, 'Sin cuenta', NULL, 0, 'SI')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "AFavorLibrado, DomiciliacionFactura, SituacionEfectoPago) "
                                "VALUES (1, 'Giro', 1, 0, 0, 'SI', 'NO', 'NO', 'Pendiente')"));
        Factura(QStringLiteral("2026-03-01"), 100);
    }

    void Factura(const QString &fecha, double total, int empresa = 1, int proveedor = 7)
    {
        Ejecutar(QStringLiteral("DELETE FROM FACTURAC"));
        Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha, CodigoFPago, CodigoMoneda, Cambio, "
                                "TotalFactura, ImporteAnticipo, ImporteRetencionIRPF, CodigoEntidad, CodigoSucursal, "
                                "DigitosControl, NumeroCuenta, CodigoSWIFT, CodigoIBAN, Ejercicio, NumeroDocumento, "
                                "EmpresaContable) VALUES (%4, 'O''Neil/1', '%1', 1, 1, 1, %2, 0, 0, '2100', '0001', '12', "
                                "'0123456789', 'CAIXESBB', 'ES1221000001120123456789', 2026, 501, %3)")
                     .arg(fecha)
                     .arg(total)
                     .arg(empresa)
                     .arg(proveedor));
    }

    // The bills of the table: order, due date, amount.
    QStringList Efectos(const char *tabla)
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT NumeroOrden, CONVERT(VARCHAR(10), FechaVencimiento, 121), Importe FROM %1 "
                                    "WHERE Ejercicio = 2026 AND NumeroEfecto = 501 ORDER BY NumeroOrden")
                         .arg(QLatin1String(tabla)));
    }

    void Calcular() { MDCompras->CalcularVencimientosFactura(2026, 501, 1); }
};

// The due dates on the embedded engine and on a PostgreSQL site, whose company databases are
// schemas of one server.
class VencimientosOtraEmpresa : public Vencimientos, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        iniciado = true;
        Vencimientos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    }
    void TearDown() override
    {
        if (iniciado) Vencimientos::TearDown();
    }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) ConfigurarSitioPostgreSQL(archivoINI, sitio->database());
    }
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    // Company 2's bills as `conexion` sees them: number, order, amount.
    QStringList PagosEmpresa2(TADOConnection *conexion)
    {
        return Filas(conexion, QStringLiteral("SELECT NumeroEfecto, NumeroOrden, Importe FROM %1.dbo.PAGO ORDER BY 1, 2")
                                   .arg(nucleo->DatabaseNameEmpresa(2)));
    }

    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

TEST_F(Vencimientos, FechasEImportesDeLosEfectos)
{
    struct Caso
    {
        const char *descripcion, *fechaFactura;
        double total;
        int efectos, primero, cadencia;
        const char *naturales, *aFavorLibrado;
        int d1, d2, d3;
        bool periodoAgosto, negativosComoPagos;
        const char *tabla;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"tres plazos", "2026-03-01", 100, 3, 30, 30, "SI", "NO", 0, 0, 0, false, false, "PAGO",
         {"1|2026-03-31|33,33", "2|2026-04-30|33,33", "3|2026-05-30|33,34"}},
        {"45 días en meses", "2026-01-31", 10, 1, 45, 0, "NO", "NO", 0, 0, 0, false, false, "PAGO", {"1|2026-03-31|10"}},
        {"44 días en meses", "2026-01-31", 10, 1, 44, 0, "NO", "NO", 0, 0, 0, false, false, "PAGO", {"1|2026-02-28|10"}},
        {"22 de marzo", "2026-03-01", 10, 1, 21, 0, "SI", "SI", 5, 20, 0, false, false, "PAGO", {"1|2026-04-05|10"}},
        {"3 de marzo", "2026-03-01", 10, 1, 2, 0, "SI", "SI", 5, 20, 0, false, false, "PAGO", {"1|2026-03-05|10"}},
        {"10 de marzo", "2026-03-01", 10, 1, 9, 0, "SI", "SI", 5, 20, 0, false, false, "PAGO", {"1|2026-03-20|10"}},
        {"día 30 en febrero", "2026-02-01", 10, 1, 9, 0, "SI", "SI", 30, 0, 0, false, false, "PAGO", {"1|2026-02-28|10"}},
        {"día 30 en febrero bisiesto", "2028-02-01", 10, 1, 9, 0, "SI", "SI", 30, 0, 0, false, false, "PAGO", {"1|2028-02-29|10"}},
        {"sin días fijos ni límite", "2026-03-01", 10, 1, 21, 0, "SI", "NO", 5, 20, 0, false, false, "PAGO", {"1|2026-03-22|10"}},
        // Fixed days to 20 May, then the 60-day limit: 5 May, still beyond, then 20 April.
        {"límite de 60 días", "2026-03-01", 10, 1, 75, 0, "SI", "60", 5, 20, 0, false, false, "PAGO", {"1|2026-04-20|10"}},
        {"días fijos sin límite", "2026-03-01", 10, 1, 75, 0, "SI", "SI", 5, 20, 0, false, false, "PAGO", {"1|2026-05-20|10"}},
        // The shift period after the fixed days (1 September stays), before the limit.
        {"periodo de agosto", "2026-07-01", 10, 1, 45, 0, "SI", "SI", 5, 20, 0, true, false, "PAGO", {"1|2026-09-01|10"}},
        {"periodo y límite", "2026-07-01", 10, 1, 45, 0, "SI", "60", 5, 20, 0, true, false, "PAGO", {"1|2026-08-30|10"}},
        // A payment day without a lower one cannot move the date: the limit ends it.
        {"límite atascado", "2026-03-01", 10, 1, 80, 0, "SI", "60", 0, 20, 0, false, false, "PAGO", {"1|2026-04-30|10"}},
        {"negativa en cobros", "2026-03-01", -300, 3, 30, 30, "SI", "NO", 0, 0, 0, false, false, "COBRO",
         {"101|2026-03-31|100", "102|2026-04-30|100", "103|2026-05-30|100"}},
        {"negativa en pagos", "2026-03-01", -300, 3, 30, 30, "SI", "NO", 0, 0, 0, false, true, "PAGO",
         {"1|2026-03-31|-100", "2|2026-04-30|-100", "3|2026-05-30|-100"}},
        {"sin efectos", "2026-03-01", 100, 0, 30, 30, "SI", "NO", 0, 0, 0, false, false, "PAGO", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descripcion);
        Ejecutar(QStringLiteral("DELETE FROM PAGO"));
        Ejecutar(QStringLiteral("DELETE FROM COBRO"));
        Factura(QLatin1String(c.fechaFactura), c.total);
        Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = %1, DiasPrimero = %2, DiasCadencia = %3, DiasNaturales = '%4', "
                                "AFavorLibrado = '%5'")
                     .arg(c.efectos)
                     .arg(c.primero)
                     .arg(c.cadencia)
                     .arg(QLatin1String(c.naturales), QLatin1String(c.aFavorLibrado)));
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET DiaPago1 = %1, DiaPago2 = %2, DiaPago3 = %3 WHERE Codigo = 7")
                     .arg(c.d1)
                     .arg(c.d2)
                     .arg(c.d3));
        Ejecutar(c.periodoAgosto ? QStringLiteral("UPDATE PARACCOM SET DesdeFechaVto = '2026-08-01', HastaFechaVto = '2026-08-31', "
                                                  "NuevaFechaVto = '2026-09-01'")
                                 : QStringLiteral("UPDATE PARACCOM SET DesdeFechaVto = NULL, HastaFechaVto = NULL, NuevaFechaVto = NULL"));
        Ejecutar(QStringLiteral("UPDATE PARAEFEC SET GestionEfectosNegativos = '%1'")
                     .arg(c.negativosComoPagos ? QStringLiteral("SI") : QStringLiteral("NO")));
        Calcular();
        EXPECT_EQ(Efectos(c.tabla), c.esperados);
        EXPECT_EQ(Efectos(qstrcmp(c.tabla, "PAGO") == 0 ? "COBRO" : "PAGO"), QStringList());
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

TEST_F(Vencimientos, LeyDeMorosidadSobreLaFechaCalculada)
{
    // The payment form's limit of 60 days and the supplier's days 5 and 20, as a computation left them.
    Ejecutar(QStringLiteral("UPDATE FPAGO SET AFavorLibrado = '60'"));
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET DiaPago1 = 5, DiaPago2 = 20 WHERE Codigo = 7"));
    Calcular();
    struct Caso
    {
        int mes, dia, mesEsperado, diaEsperado;
    };
    // 15 is no payment day: the invoice date plus 60; 20 May goes to 5 May, then 20 April.
    const Caso casos[] = {{5, 15, 4, 30}, {5, 20, 4, 20}, {4, 29, 4, 29}, {6, 5, 4, 20}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.dia << "/" << c.mes);
        MDCompras->FechaVto = EncodeDate(2026, c.mes, c.dia);
        MDCompras->CalcularLeyMorosidad(EncodeDate(2026, 3, 1));
        EXPECT_EQ(MDCompras->FechaVto, EncodeDate(2026, c.mesEsperado, c.diaEsperado));
    }
}

TEST_F(Vencimientos, DatosDelEfecto)
{
    struct Caso
    {
        double total;
        int proveedor;
        const char *domiciliacion;
        const char *tabla, *esperado;
    };
    const char *pago = "SELECT CodigoCuenta, Situacion, CONVERT(VARCHAR(10), FechaFactura, 121), CodigoFPago, CodigoBanco, "
                       "CodigoMoneda, Cambio, CONVERT(VARCHAR(10), FechaLiquidacionIVA, 121), CodigoEntidad, CodigoIBAN FROM PAGO";
    const char *cobro = "SELECT CodigoCuenta, Situacion, CONVERT(VARCHAR(10), FechaFactura, 121), CodigoFPago, CodigoBanco, "
                        "CodigoMoneda, Cambio, NULL, CodigoEntidad, CodigoIBAN FROM COBRO";
    const Caso casos[] = {
        // Without cash-basis VAT the settlement date keeps the table's zero date.
        {100, 7, "NO", pago, "4000000007|Pendiente|2026-03-01|1|3|1|1|1899-12-30||"},
        {100, 7, "SI", pago, "4000000007|Pendiente|2026-03-01|1|3|1|1|1899-12-30|2100|ES1221000001120123456789"},
        {100, 7, "I", pago, "4000000007|Pendiente|2026-03-01|1|3|1|1|1899-12-30|2100|ES1221000001120123456789"},
        // Cash-basis VAT: the settlement date is the due date; no account: the supplier's code.
        {100, 8, "NO", pago, "8|Pendiente|2026-03-01|1|0|1|1|2026-03-01||"},
        {-100, 7, "SI", cobro, "4000000007|Pendiente Aceptar|2026-03-01|1|3|1|1||2100|ES1221000001120123456789"},
        {-100, 7, "I", cobro, "4000000007|Pendiente Aceptar|2026-03-01|1|3|1|1|||"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.proveedor << " " << c.domiciliacion);
        Ejecutar(QStringLiteral("DELETE FROM PAGO"));
        Ejecutar(QStringLiteral("DELETE FROM COBRO"));
        Factura(QStringLiteral("2026-03-01"), c.total, 1, c.proveedor);
        Ejecutar(QStringLiteral("UPDATE FPAGO SET DomiciliacionFactura = '%1'").arg(QLatin1String(c.domiciliacion)));
        Calcular();
        EXPECT_EQ(Filas(nucleo->Database, QLatin1String(c.tabla)), QStringList({QLatin1String(c.esperado)}));
    }
}

TEST_F(Vencimientos, RegistrosQueFaltan)
{
    struct Caso
    {
        const char *sentencia, *mensaje;
    };
    const Caso casos[] = {
        {"DELETE FROM PROVEEDR", "A|¡ No es posible calcular los vencimientos porque no existe el proveedor !"},
        {"DELETE FROM FPAGO", "A|¡ No es posible calcular los vencimientos porque no existe la forma de pago !"},
        {"DELETE FROM FACTURAC", "A|¡ No es posible calcular los vencimientos porque no existe la factura !"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sentencia);
        dialogos.clear();
        Ejecutar(QLatin1String(c.sentencia));
        Calcular();
        EXPECT_EQ(dialogos, QStringList({QString::fromUtf8(c.mensaje)}));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PAGO")), "0");
    }
}

TEST_F(Vencimientos, UnEfectoQueNoSeGrabaNoDejaNinguno)
{
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 3, DiasPrimero = 30, DiasCadencia = 30"));
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2026, 501, 2, 1)"));
    EXPECT_ANY_THROW(Calcular());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden, Importe FROM PAGO")), QStringList({"2|1"}));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(Vencimientos, CadaEmpresaContableRecibeSusEfectos)
{
    // Company 2's database, made as the kernel makes a company's.
    ActivarEmpresa(2);
    ActivarEmpresa(1);
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 2, DiasPrimero = 30, DiasCadencia = 30"));
    Factura(QStringLiteral("2026-03-01"), 100, 2);
    MDCompras->CalcularVencimientosFactura(2026, 501, 2);
    Factura(QStringLiteral("2026-03-01"), 60, 1);
    Calcular();
    EXPECT_EQ(Efectos("PAGO"), QStringList({"1|2026-03-31|30", "2|2026-04-30|30"}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden, Importe FROM %1.dbo.PAGO ORDER BY NumeroOrden")
                                          .arg(nucleo->DatabaseNameEmpresa(2))),
              QStringList({"1|50", "2|50"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A purchase invoice whose bills go to company 2's books: when the posting that wrote them
// fails afterwards, no bill of it stays there (the bill company 2 had does); once the posting
// goes through, they stand. On PostgreSQL the bills are written inside the posting's unit of
// work (a connection outside it, the general database's, does not see them before it ends)
// and its rollback takes them; on the embedded engine they are removed when it fails.
TEST_P(VencimientosOtraEmpresa, UnaContabilizacionFallidaNoDejaEfectosEnOtraEmpresa)
{
    ActivarEmpresa(2);
    {
        TKRMTable pagos;
        pagos.SetTableName(QStringLiteral("PAGO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&pagos));
    }
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2026, 500, 1, 12.5)"));
    ActivarEmpresa(1);
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 2, DiasPrimero = 30, DiasCadencia = 30"));
    Factura(QStringLiteral("2026-03-01"), 121, 2);
    const auto pagosEmpresa2 = [this] { return PagosEmpresa2(nucleo->Database); };
    const QStringList escritos = {"500|1|12,5", "501|1|60,5", "501|2|60,5"};

    ASSERT_TRUE(nucleo->IniciarTransaccion());
    MDCompras->CalcularVencimientosFactura(2026, 501, 2);
    EXPECT_EQ(pagosEmpresa2(), escritos);
    EXPECT_EQ(PagosEmpresa2(nucleo->DatabaseGeneral), GetParam() == Engine::Postgres ? QStringList({"500|1|12,5"}) : escritos);
    // The posting fails after the bills: its unit of work ends without its changes.
    EXPECT_TRUE(nucleo->FinalizarTransaccionSinCambiosSinConfirmar());
    EXPECT_EQ(pagosEmpresa2(), QStringList({"500|1|12,5"}));

    // A bill that cannot be posted raises out of a unit of work of the service's own: the one
    // written before it goes too.
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 3"));
    Ejecutar(QStringLiteral("INSERT INTO %1.dbo.PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2026, 501, 3, 1.5)")
                 .arg(nucleo->DatabaseNameEmpresa(2)));
    EXPECT_ANY_THROW(MDCompras->CalcularVencimientosFactura(2026, 501, 2));
    EXPECT_EQ(pagosEmpresa2(), QStringList({"500|1|12,5", "501|3|1,5"}));
    EXPECT_FALSE(TransaccionEnCurso);
    Ejecutar(QStringLiteral("DELETE FROM %1.dbo.PAGO WHERE NumeroEfecto = 501").arg(nucleo->DatabaseNameEmpresa(2)));
    Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 2"));

    ASSERT_TRUE(nucleo->IniciarTransaccion());
    MDCompras->CalcularVencimientosFactura(2026, 501, 2);
    EXPECT_TRUE(nucleo->FinalizarTransaccion());
    EXPECT_EQ(pagosEmpresa2(), escritos);
    EXPECT_EQ(PagosEmpresa2(nucleo->DatabaseGeneral), escritos);
    EXPECT_EQ(Efectos("PAGO"), QStringList());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Books of a company whose database does not exist: the calculation raises with a message
// naming the company and writes no bill.
TEST_F(Vencimientos, LibrosDeUnaEmpresaInexistente)
{
    Factura(QStringLiteral("2026-03-01"), 100, 9);
    try {
        MDCompras->CalcularVencimientosFactura(2026, 501, 9);
        ADD_FAILURE() << "no error";
    } catch (const std::exception &e) {
        EXPECT_TRUE(ExceptionMessage(e).startsWith(QStringLiteral("Error: No es posible abrir la empresa contable 9."))) << e.what();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PAGO")), "0");
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, VencimientosOtraEmpresa, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);
