// The company data a suite's first case makes and its later cases copy: every case starts
// from a clean data folder of its own, with the tables the fixture made, none of the rows
// another case wrote, and the current user a start on empty tables gives.
#include "../EmpresaActivaPrueba.h"

#include "platform/server/Session.h"
#include "platform/server/postgres/PostgresSite.h"
#include "tests/platform/server/TestSites.h"

#include <QTemporaryDir>

namespace {

class DatosDeCadaCaso : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable monedas;
        monedas.SetTableName(QStringLiteral("MONEDA"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&monedas));
        GuardarDatos();
    }

    // What every case finds, whichever ran before it; then it writes what no other may see.
    void ComprobarYEscribir()
    {
        EXPECT_EQ(CodigoUsuarioActual, 1);
        EXPECT_FALSE(Carpetas().contains(datos)) << datos.toStdString();
        Carpetas() << datos;
        EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("MONEDA")));
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM MONEDA")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Codigo FROM USUARIO ORDER BY Codigo")),
                  QStringList{QStringLiteral("1")});
        EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Codigo FROM EMPRESA")), QStringList{QStringLiteral("1")});
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1.25)"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre) VALUES (9, 'Ventas')"));
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM MONEDA")), QStringList{QStringLiteral("1")});
    }

    static QStringList &Carpetas()
    {
        static QStringList carpetas;
        return carpetas;
    }
};

TEST_F(DatosDeCadaCaso, PrimerCaso) { ComprobarYEscribir(); }
TEST_F(DatosDeCadaCaso, SegundoCaso) { ComprobarYEscribir(); }
TEST_F(DatosDeCadaCaso, TercerCaso) { ComprobarYEscribir(); }

// A copy is kept for the later cases of the process that have its key, and for no case
// that ran before or has another key.
TEST(UsoPosteriorDeLaCopia, PrimerCaso)
{
    const ::testing::TestSuite *suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    ASSERT_NE(suite, nullptr);
    bool segundoSeEjecuta = false;
    for (int i = 0; i < suite->total_test_count(); ++i)
        if (std::string(suite->GetTestInfo(i)->name()) == "SegundoCaso") segundoSeEjecuta = suite->GetTestInfo(i)->should_run();
    EXPECT_EQ(PlantillasDatos::ClaveCasoActual(), QStringLiteral("UsoPosteriorDeLaCopia"));
    EXPECT_EQ(PlantillasDatos::UsadaDespues(PlantillasDatos::ClaveCasoActual()), segundoSeEjecuta);
    EXPECT_FALSE(PlantillasDatos::UsadaDespues(QStringLiteral("UsoPosteriorDeLaCopia|valor=PostgreSQL")));
    EXPECT_FALSE(PlantillasDatos::UsadaDespues(QStringLiteral("NingunaSuite")));
}

TEST(UsoPosteriorDeLaCopia, SegundoCaso)
{
    // The last case of its key, after the first one and the suites above.
    EXPECT_FALSE(PlantillasDatos::UsadaDespues(PlantillasDatos::ClaveCasoActual()));
    EXPECT_FALSE(PlantillasDatos::UsadaDespues(QStringLiteral("DatosDeCadaCaso")));
}

// Sessions of the site `base` registered by another process than this one.
int SesionesAjenas(const QString &base)
{
    server::postgres::PgConnection conexion(siteSettings(base));
    return server::postgres::scalar(conexion, QStringLiteral("SELECT count(*) FROM krm.sessions WHERE pid <> $1"),
                                    {QString::number(QCoreApplication::applicationPid())})
        .toInt();
}

// The same on a PostgreSQL site of each case's own (under scripts/pg_cluster): no case finds
// the sessions another case's kernel registered on the site it was copied from.
class DatosDeCadaCasoPostgreSQL : public DatosDeCadaCaso
{
protected:
    void SetUp() override
    {
        if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        sitio = PlantillasDatos::SitioDelCaso();
        iniciado = true;
        DatosDeCadaCaso::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(nucleo->Database->Session().server().dataFolder().isEmpty());
    }
    void TearDown() override
    {
        if (iniciado) DatosDeCadaCaso::TearDown();
    }
    void PrepararConfiguracion(const QString &archivoINI) override { ConfigurarSitioPostgreSQL(archivoINI, sitio->database()); }
    QString SitioDatos() const override { return sitio->database(); }

    void ComprobarYEscribirEnElSitio()
    {
        // Every case after the first of the process starts from the first one's data, on a
        // site made from its template at once.
        static int casos = 0;
        if (casos++ > 0) {
            EXPECT_TRUE(DatosCopiados());
            EXPECT_FALSE(sitio->madeFrom().isEmpty());
        }
        ComprobarYEscribir();
        EXPECT_EQ(SesionesAjenas(sitio->database()), 0);
    }

    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

TEST_F(DatosDeCadaCasoPostgreSQL, PrimerCaso) { ComprobarYEscribirEnElSitio(); }
TEST_F(DatosDeCadaCasoPostgreSQL, SegundoCaso) { ComprobarYEscribirEnElSitio(); }
TEST_F(DatosDeCadaCasoPostgreSQL, TercerCaso) { ComprobarYEscribirEnElSitio(); }

// The kept copy goes only into a folder without databases, and gives back the values kept
// with it.
TEST(PlantillasDatos, SeCopiaSoloEnUnaCarpetaSinBasesDeDatos)
{
    QTemporaryDir origen, vacia, ocupada;
    ASSERT_TRUE(origen.isValid() && vacia.isValid() && ocupada.isValid());
    server::Server::open(origen.path())->createDatabase(QStringLiteral("EMP1"));
    // A key of this run alone: the store lasts as long as the process.
    const QString clave = QStringLiteral("PlantillasDatos|") + origen.path();
    QVariantHash valores;
    EXPECT_FALSE(PlantillasDatos::Copiar(clave, vacia.path(), valores));
    PlantillasDatos::Guardar(clave, origen.path(), {{QStringLiteral("CodigoUsuarioActual"), 7}});

    ASSERT_TRUE(PlantillasDatos::Copiar(clave, vacia.path(), valores));
    EXPECT_EQ(valores.value(QStringLiteral("CodigoUsuarioActual")).toInt(), 7);
    EXPECT_TRUE(server::Server::open(vacia.path())->databaseExists(QStringLiteral("EMP1")));

    server::Server::open(ocupada.path());
    valores.clear();
    EXPECT_FALSE(PlantillasDatos::Copiar(clave, ocupada.path(), valores));
    EXPECT_TRUE(valores.isEmpty());
    EXPECT_FALSE(server::Server::open(ocupada.path())->databaseExists(QStringLiteral("EMP1")));
}

// On PostgreSQL the kept template goes only into an empty site, holds the databases of the
// site it was taken from (not the sessions open there) and gives back the values kept with it.
TEST(PlantillasDatos, UnSitioSeCopiaSoloSiEstaVacio)
{
    if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
    TestSite origen(Engine::Postgres), vacio(Engine::Postgres), ocupado(Engine::Postgres);
    const auto servidor = origen.open();
    servidor->createDatabase(QStringLiteral("EMP1"));
    server::Session sesion(servidor, QStringLiteral("EMP1"));
    sesion.execute(QStringLiteral("CREATE TABLE MONEDA (Codigo INT PRIMARY KEY, Cambio DECIMAL(12,4))"));
    sesion.execute(QStringLiteral("INSERT INTO MONEDA VALUES (1, 1.2500)"));
    const QString clave = QStringLiteral("PlantillasDatos|") + origen.database();
    QVariantHash valores;
    EXPECT_FALSE(PlantillasDatos::CopiarSitio(clave, vacio.database(), valores));
    PlantillasDatos::GuardarSitio(clave, origen.database(), {{QStringLiteral("CodigoUsuarioActual"), 7}});

    ASSERT_TRUE(PlantillasDatos::CopiarSitio(clave, vacio.database(), valores));
    EXPECT_EQ(valores.value(QStringLiteral("CodigoUsuarioActual")).toInt(), 7);
    EXPECT_EQ(SesionesAjenas(vacio.database()), 0);
    {
        server::postgres::PgConnection conexion(siteSettings(vacio.database()));
        EXPECT_EQ(server::postgres::scalar(conexion, QStringLiteral("SELECT count(*) FROM krm.sessions")), QStringLiteral("0"));
    }
    {
        server::Session copia(vacio.open(), QStringLiteral("EMP1"));
        const auto filas = copia.execute(QStringLiteral("SELECT Codigo FROM MONEDA WHERE Cambio = 1.25")).resultSets;
        ASSERT_EQ(filas.size(), 1u);
        ASSERT_EQ(filas[0].rows.size(), 1u);
        EXPECT_EQ(filas[0].rows[0][0].toInt(), 1);
    }

    ocupado.open();
    valores.clear();
    EXPECT_FALSE(PlantillasDatos::CopiarSitio(clave, ocupado.database(), valores));
    EXPECT_TRUE(valores.isEmpty());
    EXPECT_FALSE(ocupado.open()->databaseExists(QStringLiteral("EMP1")));
}

} // namespace
