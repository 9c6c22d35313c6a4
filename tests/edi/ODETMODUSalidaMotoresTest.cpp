// The three outbound messages and their LOGEDI rows on the embedded engine and on a
// PostgreSQL site (under scripts/pg_cluster; without a cluster that run skips itself).
#include "SalidaEDIPrueba.h"

#include "genew/datos/KRMTable.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

namespace {

// Runs one long scenario on two database engines and expects the same files and log rows from
// both. The parameter picks the engine: for PostgreSQL a site is created before the base setup,
// and the overridden hooks hand its database name to the base fixture. The test then generates an
// order response, a despatch advice and an invoice in turn, all into the same output file, so each
// must be read back before the next is written.
class SalidaEDIMotores : public SalidaEDI, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            // GTEST_SKIP returns from SetUp at once, so the base setup does not run and iniciado
            // stays false.
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Set before the base setup, so that a setup failing halfway is still cleaned up by the
        // base TearDown.
        iniciado = true;
        SalidaEDI::SetUp();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp, when the base fixture has nothing
        // to undo.
        if (iniciado) SalidaEDI::TearDown();
    }

    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        // Without a site the configuration stays as the base fixture prepared it, which is the
        // embedded engine's case.
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    // Null on the embedded engine. The fixture owns the site, which therefore outlives the base
    // TearDown.
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, SalidaEDIMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(SalidaEDIMotores, RespuestaAvisoYFactura)
{
    // Proves that the run really is on the engine asked for: the data folder is empty exactly when
    // the server is PostgreSQL.
    ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, CodigoDireccionEnvio, SuPedido, Estado, "
                            "CodigoMoneda, Cambio) VALUES (125, '2025-03-01', 7, 'D1', 'SP''9', 'Pendiente', 1, 1)"));
    // The second line has no article and must not reach the response, which is why a single LIN is
    // expected. Amount 10 over quantity 4 agrees with the price 2.5, written as 2.500.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoCliente, CodigoArticulo, Cantidad, Precio, Importe, Estado) "
                            "VALUES (125, 1, 7, 'TOR', 4, 2.5, 10, 'Pendiente'), (125, 2, 7, '', 0, 0, 0, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoDireccionEnvio, SuPedido) "
                            "VALUES (40, '2025-03-10', 7, 'D1', 'SP-40')"));
    // NumeroFactura 300 ties this delivery line to the invoice inserted next, which is how
    // LIN+1+40 can appear in the invoice file.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, NumeroBultos, Importe, "
                            "NumeroFactura) VALUES (40, 1, 'TOR', 'Tornillo', 12.5, 2, 100.5, 300)"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, CodigoMoneda, BaseImponible1, BaseImponible2) "
                            "VALUES (300, '2025-03-31', 7, 1, 100, 50.5)"));

    Configuracion(QStringLiteral("R1"), QStringLiteral("ORDRSP"), QStringLiteral("EDIFACT"),
                  QStringLiteral("[CABECERA]\r\nBGM+231+{NumeroRegistro;%d}+{SuPedido}'\r\n[LINEA]\r\n"
                                 "LIN+{NumeroLinea}++{CodigoAlternativo}'PRI+{PrecioNetoLinea;0.000}'\r\n[PIE]\r\nUNT+{NumeroSegmentos}'"));
    EXPECT_EQ(MDOdette->GenerarRespuestaPedidoEDI(125, salida, QStringLiteral("R1"), QStringLiteral("ORDRSP"), true), QString());
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("BGM+231+125+SP?'9'"), QStringLiteral("LIN+1++ALT-1'PRI+2.500'"),
                                           QStringLiteral("UNT+3'")}));

    Ejecutar(QStringLiteral("CREATE TABLE TMPAVISO (CodigoArticulo VARCHAR(30) NOT NULL PRIMARY KEY, Cantidad INT, NumeroEnvases INT, "
                            "CantidadTotal FLOAT, CodigoAlternativo VARCHAR(30), UnidadMedida VARCHAR(5), SuPedido VARCHAR(30), "
                            "NumeroAlbaran INT, LineaAlbaran SMALLINT, FechaMensajePedido DATETIME, FechaRegistroPedido DATETIME, "
                            "NumeroMensaje VARCHAR(35))"));
    // Both work tables are created in the test's own database and hold no rows when they are
    // opened, so the advice line can come only from the delivery note.
    Ejecutar(QStringLiteral("CREATE TABLE TMPCONTE (CodigoContenedor VARCHAR(30) NOT NULL PRIMARY KEY, NumeroContenedores INT)"));
    // The test owns both tables and lends their addresses to the generator. As locals they are
    // destroyed when the test body ends, before TearDown runs.
    TKRMTable articulos, contenedores;
    for (auto [t, n] : {std::pair{&articulos, "TMPAVISO"}, std::pair{&contenedores, "TMPCONTE"}}) {
        t->SetDatabaseName(nucleo->Database->DatabaseName());
        t->SetTableName(QString::fromLatin1(n));
        t->Open();
    }
    Configuracion(QStringLiteral("D1"), QStringLiteral("VDA"), QStringLiteral("VDA"),
                  QStringLiteral("[LINEAS_CABECERA]\r\n713{NumeroPosicion;000}{CodigoAlternativo;%-10s}{Cantidad;0000000}{SuPedido;%s}"));
    EXPECT_EQ(MDOdette->GenerarAlbaranEDI(40, salida, QStringLiteral("D1"), QStringLiteral("VDA"), QString(), QString(), QString(),
                                          false, true, &articulos, &contenedores),
              QString());
    // Position 1 becomes 001 and ALT-1 is padded to ten characters. The quantity field is 12 times
    // 1000 in seven digits, without the fraction of the line's 12.5.
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("713001ALT-1     0012000SP-40")});

    Configuracion(QStringLiteral("F1"), QStringLiteral("INVOIC"), QStringLiteral("EDIFACT"),
                  QStringLiteral("[LINEAS]\r\nLIN+{NumeroLinea}+{NumeroAlbaran}'\r\n[PIE]\r\nMOA+125:{BaseImponible;0.00}'\r\n"
                                 "DTM+13:{FechaVencimiento;yyyymmdd}'"));
    EXPECT_EQ(MDOdette->GenerarFacturaEDI(300, salida, QStringLiteral("F1"), QStringLiteral("INVOIC"), true), QString());
    // The taxable base is the sum of both bases, 100 + 50.5 = 150.50. The test stores no due date,
    // and the one expected is the invoice's own date.
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("LIN+1+40'"), QStringLiteral("MOA+125:150.50'"), QStringLiteral("DTM+13:20250331'")}));
    // The row numbers follow the order of the three calls, so moving or adding a generation
    // changes this list.
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("1|Respuesta Pedido|125|Generado|"), QStringLiteral("2|Albaran|40|Generado|"),
                                  QStringLiteral("3|Factura|300|Generado|")}));
}

} // namespace
