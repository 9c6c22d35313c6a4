#pragma once
// A fixture of the kernel's tests run once on the embedded engine and once on a PostgreSQL
// site of the cluster the environment names (scripts/pg_cluster); without a cluster the
// PostgreSQL runs skip themselves. A suite built on it uses TEST_P and KRM_ON_EVERY_ENGINE.
#include "GeneinicDefinicionesPrueba.h"
#include "PlantillaDatosPrueba.h"

#include "platform/db/ADOConnection.h"
#include "tests/platform/server/TestSites.h"

#include <memory>

template <class Base>
class EnCadaMotor : public Base, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        iniciado = true;
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        // The company is really on the engine: a PostgreSQL server has no data folder.
        ASSERT_EQ(this->nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    }

    void TearDown() override
    {
        if (iniciado) Base::TearDown();
    }

    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) ConfigurarSitioPostgreSQL(archivoINI, sitio->database());
    }
    // The site the kept databases of a suite are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    // A statement of another workstation, on a connection of its own to the company database.
    void OtroPuesto(const QString &sql)
    {
        TADOConnection otro;
        otro.SetConnectionString(this->nucleo->Database->ConnectionString());
        otro.SetDefaultDatabase(this->nucleo->Database->DatabaseName());
        otro.SetLoginPrompt(false);
        otro.Open();
        otro.Execute(sql);
    }

    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

// The same for a fixture on a company (EmpresaActiva): the data its first case keeps are
// copied to the site of each later case on PostgreSQL too, as on the embedded engine.
template <class Base>
class EnCadaMotorConDatos : public EnCadaMotor<Base>
{
protected:
    QString SitioDatos() const override { return this->sitio ? this->sitio->database() : QString(); }
};
