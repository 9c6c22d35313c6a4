#pragma once
// The EDI order store on the embedded engine and on a PostgreSQL site (under scripts/pg_cluster;
// without a cluster the PostgreSQL run skips itself).
#include "../genew/SitioPostgreSQLPrueba.h"
#include "PedidosEDIPrueba.h"
#include "tests/platform/server/TestSites.h"

#include <memory>

class PedidosEDIMotores : public PedidosEDI, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        iniciado = true;
        PedidosEDI::SetUp();
    }

    void TearDown() override
    {
        if (iniciado) PedidosEDI::TearDown();
    }

    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

