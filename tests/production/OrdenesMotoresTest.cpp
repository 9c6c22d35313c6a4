// A manufacturing order keeps the customer-order lines it serves as text ("order/line" items
// separated by ","), and the orders made for it name it as their main order: on the embedded
// engine and on a PostgreSQL site (under scripts/pg_cluster; without a cluster those runs skip
// themselves).
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Outline.h"

namespace {

// Runs the production, quality and warehouse rules against the shared orders 55 and 56 on each
// engine, expecting the same answers from both. SetUp chooses the site first, then lets
// OrdenFabricacion build the company, the data modules and the orders; each case adds the rows it
// needs by SQL or through a table, calls the modules and compares. An empty `dialogos` at the end
// of a case proves that no message was shown on the way.
class OrdenesMotores : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            // Must come before the base SetUp: PrepararConfiguracion and SitioDatos read `sitio`,
            // and a null one selects the embedded engine.
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Not reached when the skip above returns; TearDown, which GoogleTest calls even then,
        // would otherwise undo a base that was never set up.
        iniciado = true;
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The company is really on the site: a PostgreSQL server has no data folder.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    }

    void TearDown() override
    {
        if (iniciado) OrdenFabricacion::TearDown();
    }

    void PrepararConfiguracion(const QString &archivoINI) override
    {
        // Without a site the INI file stays as the base left it, for the embedded engine.
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    // Released with the fixture, after TearDown, so the site is still there while the base closes
    // the company.
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, OrdenesMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(OrdenesMotores, LasLineasDePedidoDeLaOrdenSeGuardanComoTexto)
{
    {
        // The table lives in its own block so that it is gone before the reads below: they see
        // what was stored, not its record buffer.
        TKRMTable orden;
        orden.SetTableName(QStringLiteral("ORDEN"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&orden));
        orden.Append();
        orden.FieldByName(QStringLiteral("Numero"))->SetAsInteger(60);
        orden.FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("MESA"));
        orden.FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(12.5);
        orden.FieldByName(QStringLiteral("NumeroPedido"))->SetAsString(QStringLiteral("12/3,14/1"));
        orden.Post();
    }
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT NumeroPedido FROM ORDEN WHERE Numero = 60"),
                                                 QStringLiteral("Database"), QString()),
              QStringLiteral("12/3,14/1"));
    // Found by one of its lines, as the sales area looks for the orders of an order line.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Numero FROM ORDEN WHERE NumeroPedido LIKE '%14/1%'"),
                                                 QStringLiteral("Database"), QString()),
              QStringLiteral("60"));
    // Reads the text again through a second table object, so both ways in, SQL and table field,
    // are checked against the same row.
    TKRMTable leida;
    leida.SetTableName(QStringLiteral("ORDEN"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&leida));
    ASSERT_TRUE(leida.Locate(QStringLiteral("Numero"), Variant(60)));
    EXPECT_EQ(leida.FieldByName(QStringLiteral("NumeroPedido"))->AsString(), QStringLiteral("12/3,14/1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(OrdenesMotores, ElArbolDeUnaOrdenSigueSusOrdenesPrincipales)
{
    // 61 hangs from 55 and 62 from 61, so the tree has to follow the chain down; 63 has no main
    // order (0) and must stay out.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, OrdenPrincipal) VALUES (61, 'PATA', 55), (62, 'TACO', 61), "
                            "(63, 'CAJA', 0)"));
    TOutline outline;
    MDAlmacen->CreaOutlineOF(kOrden, &outline);
    QStringList items;
    for (int i = 1; i <= outline.ItemCount(); ++i)
        items << QString::number(outline.Items(i)->Level()) + u' ' + outline.Items(i)->Text;
    // Each item is its level and its order number; levels start at 1 with the order asked for, and
    // items are counted from 1.
    EXPECT_EQ(items, (QStringList{"1 55", "2 61", "3 62"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The statements of the quality rules and of the situation of an operation (text joined to a
// number in a LIKE, date limits, a date less a number of days) answer alike on both engines.
TEST_P(OrdenesMotores, ReglasDeCalidadYSituacionDeOperaciones)
{
    CrearTablasEmpresa({QStringLiteral("EQUIPO"), QStringLiteral("CALIBRAC")});
    // The movement joins lot L-55 of MESA to document 55, and the report below names that order
    // inside its text "OF:55/20". Nothing stored mentions L-56, so that lot must answer false.
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, NumeroLote, TipoMovimiento, NumeroDocumento, "
                            "LineaDocumento, Cantidad) VALUES (1, 'MESA', 'L-55', 'EOF', 55, 40, 12.5)"));
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Estado, PiezasContables) VALUES "
                            "(1, 'OF:55/20', 'Pendiente', 'NO')"));
    EXPECT_TRUE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("MESA"), QStringLiteral("L-55")));
    EXPECT_FALSE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("MESA"), QStringLiteral("L-56")));

    // The limit of 11/01 lets in the report of 10/01 and leaves out the one of 12/01, which would
    // bring 4,5 more pieces and grade "3".
    const Variant v = MDProduccion->SituacionOperacionVar(kOrden, 10, QStringLiteral("CantidadTerminada;GradoAvance;CosteEjecucion"),
                                                          EncodeDate(2024, 1, 11));
    ASSERT_EQ(v.count(), 3);
    EXPECT_DOUBLE_EQ(v[0].toDouble(), 20.5);
    EXPECT_EQ(v[1].toString(), QStringLiteral("2"));
    // Run time by rate plus the amount, 68,625 + 4,75 = 73,375; the 0,5 h of preparation and the
    // operator's 2,5 h are not part of it.
    EXPECT_DOUBLE_EQ(v[2].toDouble(), 2.25 * 30.5 + 4.75);

    // With 5 days' notice E1 is listed from 05/03 and E2 from 15/03, so asking on 05/03 tests the
    // first day itself.
    Ejecutar(QStringLiteral("INSERT INTO EQUIPO (CodigoEquipo, FechaProximaCalibracion, DiasAntelacion, IntervaloCalibracion) VALUES "
                            "('E1', '2024-03-10', 5, 6), ('E2', '2024-03-20', 5, 6)"));
    Ejecutar(QStringLiteral("INSERT INTO CALIBRAC (CodigoEquipo, Fecha) VALUES ('E1', '2024-01-15')"));
    const auto equipos = [](TDateTime fecha) {
        QStringList codigos;
        // The answer is one text, a line per equipment with fields parted by "|"; the code is the
        // second field.
        for (const QString &fila : MDCalidad->GetEquiposSinCalibrar(fecha).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            codigos << fila.section(u'|', 1, 1);
        return codigos;
    };
    EXPECT_EQ(equipos(EncodeDate(2024, 3, 5)), QStringList{"E1"});
    // Calibrated on 15/01 every 6 months: due on 15/07, 5 days before.
    MDCalidad->AjustaFechaProximaCalibracion(QStringLiteral("E1"));
    // E2 was not calibrated and stays listed, while E1 has left the list until 10/07.
    EXPECT_EQ(equipos(EncodeDate(2024, 7, 9)), QStringList{"E2"});
    EXPECT_EQ(equipos(EncodeDate(2024, 7, 10)), (QStringList{"E2", "E1"}));

    // The entry falls on the single day used as both limits below, so each limit has to include
    // its own day.
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (100, 7, '2024-03-01')"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad) VALUES (100, 1, 12.5), (100, 2, 2.5)"));
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, PuntosDemerito) VALUES (2, '100/1', 22)"));
    double iqs = 0;
    MDCalidad->CategoriaProveedor(7, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 1), iqs);
    EXPECT_DOUBLE_EQ(iqs, 89.5);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(OrdenesMotores, RutasNumeracionCierreYProductoEnCurso)
{
    CrearTablasEmpresa({QStringLiteral("COMPONEN"), QStringLiteral("RUTA"), QStringLiteral("SERIE"), QStringLiteral("CORDEN"),
                        QStringLiteral("ARTICULO")});
    // A route in force whose sub-assembly has no route, then a discontinued one.
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Situacion) VALUES ('A', 'R1', 'En Vigor')"));
    // The component's code is B'1, so the rules that search for it must double the quote in their
    // SQL.
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, CodigoComponente, CodigoRutaComponente, Tipo) "
                            "VALUES ('A', 'R1', 'B''1', 'RB', 'Conjunto')"));
    EXPECT_FALSE(MDProduccion->ExistenDiscontinuidadesEnRuta(QStringLiteral("A"), QStringLiteral("R1")));
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Situacion) VALUES ('B''1', 'RB', 'Discontinuada')"));
    EXPECT_TRUE(MDProduccion->ExistenDiscontinuidadesEnRuta(QStringLiteral("A"), QStringLiteral("R1")));
    // The single COMPONEN row answers both: B'1 is its component and A its parent. The route
    // passed is the parent's R1 in both calls, not B'1's own RB.
    EXPECT_TRUE(MDProduccion->TieneImplosion(QStringLiteral("B'1"), QStringLiteral("R1")));
    EXPECT_TRUE(MDProduccion->TieneExplosion(QStringLiteral("A"), QStringLiteral("R1")));

    // Numbers and serial ranges.
    Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, Series) VALUES (1, 'SI')"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (5, 6)"));
    // One more than the highest order, 56.
    EXPECT_EQ(MDProduccion->SiguienteNumeroOF(), 57);
    // Series 5 with 6 digits gives the code followed by a counter filled with zeros: 5 and 00001.
    // Series 6 does not exist, hence the -1 below.
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(5), 500001);
    EXPECT_EQ(MDProduccion->NuevoNumeroOF(6), -1);
    Ejecutar(QStringLiteral("UPDATE ORDEN SET NumeroLote = '0048-0050' WHERE Numero = 56"));
    // Three numbers after the last one used, 0050, keeping its four digits.
    EXPECT_EQ(MDProduccion->SiguienteRangoNumerosSeriePorOF(QStringLiteral("CAJA"), 3), QStringLiteral("0051-0053"));

    // Work in progress of the legs: 20,5 good legs passed operation 10, 12,5 passed 20.
    Ejecutar(QStringLiteral("UPDATE OORDEN SET Tarifa = 30.5, TiempoEjecucionPrev = 0.25, UnidadTiempo = 'Horas' "
                            "WHERE NumeroOrden = 55 AND NumeroSecuencia = 10"));
    const double coste = MDProduccion->CalculaPrecioCosteUnitarioTeorico(kOrden, 10);
    // With a cost of zero the comparison below would hold whatever the quantity was.
    ASSERT_GT(coste, 0);
    // 20,5 - 12,5 = 8 legs lie between the two operations; the 4,5 of the second report are marked
    // as not counted ("NO") and stay out.
    EXPECT_NEAR(MDProduccion->GetInventarioPCArticulo(QStringLiteral("PATA"), EncodeDate(2024, 1, 31), QStringLiteral("Situacion=Abierta")),
                8 * coste, 1e-9);
    // No work had been reported by 01/01, the first report being of 10/01.
    EXPECT_EQ(MDProduccion->GetInventarioPCArticulo(QStringLiteral("PATA"), EncodeDate(2024, 1, 1), QString()), 0);

    // Closing order 56 with its direct costs, and reopening it.
    const int decimales = DecimalesMonedaBase;
    // A global that outlives the case, so it is put back right after the closing. With 2 decimals
    // the costs 10,004 + 5 are posted as 15.
    DecimalesMonedaBase = 2;
    Ejecutar(QStringLiteral("UPDATE ORDEN SET CostoDirecto1 = 10.004, CostoDirecto2 = 5 WHERE Numero = 56"));
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, NumeroDocumento, "
                            "LineaDocumento, Cantidad) VALUES (1, 'CAJA', '2024-03-01', '1899-12-30 17:45:00', 'EOF', 56, 10, 2.5)"));
    EXPECT_TRUE(MDProduccion->CerrarOrden(kOrdenSinOperaciones, 1, EncodeDate(2024, 3, 2), QStringLiteral("Imputar Costes Directos")));
    DecimalesMonedaBase = decimales;
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Situacion, FechaFinal FROM ORDEN WHERE Numero = 56")),
              QStringLiteral("Cerrada|02/03/2024"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Fecha, Hora, Cantidad, Importe FROM MOVIMTO WHERE LineaDocumento = 0")),
              QStringLiteral("01/03/2024|30/12/1899 17:45:01|0|15"));
    MDProduccion->ReabrirOrden(kOrdenSinOperaciones);
    // Reopening takes the closing movement away again and leaves the one entered by hand.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("1"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Situacion FROM ORDEN WHERE Numero = 56")), QStringLiteral("Abierta"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
