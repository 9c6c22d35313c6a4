// The launch of a manufacturing order on the embedded engine and on a PostgreSQL site (under
// scripts/pg_cluster; without a cluster those runs skip themselves): the levels written, a
// number taken meanwhile retried in the same unit of work, and a launch undone as a whole.
#include "LanzamientoPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include <gtest/gtest.h>

namespace {

// Checks launches by reading back what they stored. SetUp picks the site before it hands over to
// Lanzamiento, which fills the company and creates the launcher and the spy; a case then launches
// through Lanzar or the dialog and compares the rows by SQL. `sitio` is null on the embedded
// engine, and `iniciado` keeps TearDown from undoing a base that never started.
class LanzamientoMotores : public Lanzamiento, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // GoogleTest calls TearDown even after a skip, so the flag goes up only when the base is
        // about to start.
        iniciado = true;
        Lanzamiento::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A PostgreSQL server has no data folder, so a run that landed on the other engine stops
        // here.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    }

    void TearDown() override
    {
        if (iniciado) Lanzamiento::TearDown();
    }

    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, LanzamientoMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(LanzamientoMotores, TodosLosNivelesYUnNumeroTomadoEntretanto)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Situacion) VALUES (1001, 'OTRA', 'Abierta')"));
    Peticion p;
    p.numero = 1001;
    p.pedido = QStringLiteral("121/1");
    EXPECT_EQ(Lanzar(p), 1002);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|La orden será reasignada con el número: 1002")});
    // Sequences go up by IntervaloSecuencia (10): the two MESA operations, then the one of PATA,
    // with 12,5 x 4 = 50 legs.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroSecuencia, CodigoComponente, Cantidad FROM OORDEN WHERE NumeroOrden = 1002 "
                                          "ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("10|MESA|12,5"), QStringLiteral("20|MESA|12,5"), QStringLiteral("30|PATA|50")}));
    // PATA and TABLERO for the table, TACO and TORNILLO for the leg.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT COUNT(*) FROM CORDEN WHERE NumeroOrden = 1002")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroOrden FROM LPEDIDO WHERE NumeroRegistro = 121")), QStringLiteral("1002"));
}

TEST_P(LanzamientoMotores, FalloAMitadDeshaceTodo)
{
    // 57 is the next free number and 30 the sequence of its PATA operation; the spy throws when
    // asked for that report.
    espia->fallarEn = QStringLiteral("OF:57/30");
    Peticion p;
    p.pedido = QStringLiteral("121/1");
    bool correcto = true;
    // Lanzar starts its number at -1 and `correcto` starts at true, so 0 and false must come from
    // the launch.
    EXPECT_EQ(Lanzar(p, &correcto), 0);
    EXPECT_FALSE(correcto);
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM ORDEN WHERE Numero >= 57")).isEmpty());
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM OORDEN WHERE NumeroOrden >= 57")).isEmpty());
    // No limit is needed here: the shared orders have no component lines.
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM CORDEN")).isEmpty());
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroOrden FROM LPEDIDO WHERE NumeroRegistro = 121")), QStringLiteral("0"));
}

} // namespace

#include "platform/ui/ComboBox.h"
#include "production/PRODORDA.h"

#include <QLineEdit>

namespace {

// The launch dialog replaces the reservation it took over in the same unit of work.
TEST_P(LanzamientoMotores, LaReservaTomadaSeLanzaConSuNumero)
{
    Peticion p;
    p.situacion = QStringLiteral("Reservada");
    ASSERT_EQ(Lanzar(p), 57);
    fPRODLANZ = lanzador.get();
    auto *dialogo = new TfPRODORDA(QCoreApplication::instance());
    dialogo->EditNumeroOrden->setText(QStringLiteral("57"));
    ASSERT_TRUE(dialogo->ValidacionDatosOK(dialogo->EditNumeroOrden));
    dialogo->EditSituacion->SetText(QStringLiteral("Abierta"));
    dialogo->EditTipoLanzamiento->SetText(QStringLiteral("Todos los Niveles"));
    dialogo->LanzamientoSilencioso = true;
    dialogo->pbConformeClick(nullptr);
    EXPECT_EQ(dialogo->NuevoNumeroOrdenLanzado, 57) << dialogos.join(u'\n').toStdString();
    // A single row shows that the reservation gave way to the launched order, with neither a
    // second 57 nor a 58.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT Numero, Situacion FROM ORDEN WHERE Numero >= 57")), QStringList{QStringLiteral("57|Abierta")});
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT COUNT(*) FROM OORDEN WHERE NumeroOrden = 57")), QStringList{QStringLiteral("3")});
    delete dialogo;
    // The global only borrows the launcher; TearDown destroys it through `lanzador`, so the
    // pointer must not outlive the case.
    fPRODLANZ = nullptr;
}

} // namespace
