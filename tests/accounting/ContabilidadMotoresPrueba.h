#pragma once
// The accounting fixture run once per engine: on the embedded engine and on a PostgreSQL site
// of the cluster the environment names (scripts/pg_cluster); without a cluster the PostgreSQL
// runs skip themselves.
#include "ContabilidadPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include <memory>

class ContabilidadMotores : public Contabilidad, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        iniciado = true;
        Contabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The company is really on the site: a PostgreSQL server has no data folder.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    }
    void TearDown() override
    {
        if (iniciado) Contabilidad::TearDown();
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
