// Two workstations on one PostgreSQL site, each the program's own start on the site with the
// EDI data module, import suppliers' delivery notes without a given number at the same moment.
// Each receipt takes its number under the receipt table's lock inside its unit of work: no
// number is given twice, no receipt is lost, every receipt keeps its lines and movements.
//
// The workstations are this test program run again as child processes (ChildProcess.h).
// Without a cluster (PGHOST unset: run under scripts/pg_cluster) the tests skip themselves.
#include "OdettePrueba.h"

#include "tests/platform/server/ChildProcess.h"
#include "tests/platform/server/TestSites.h"

#include <QFile>

#include <memory>
#include <vector>

namespace {

constexpr int kAlbaranes = 30;

class PuestoImportadorPostgreSQL : public ModuloOdette
{
protected:
    // The role a child process plays in this fixture; empty for the parent's test.
    virtual QByteArray Rol() const { return QByteArray(); }

    void SetUp() override
    {
        if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        if (childRole() != Rol()) GTEST_SKIP() << "runs only as a child of the two-workstation tests";
        if (Rol().isEmpty()) {
            sitio = std::make_unique<TestSite>(Engine::Postgres);
            baseDatos = sitio->database();
        } else {
            baseDatos = qEnvironmentVariable("KRM_CHILD_SITE");
        }
        iniciado = true;
        ModuloOdette::SetUp();
    }

    void TearDown() override
    {
        if (iniciado) ModuloOdette::TearDown();
    }

    void PrepararConfiguracion(const QString &archivoINI) override { ConfigurarSitioPostgreSQL(archivoINI, baseDatos); }

    // A second workstation playing `rol` on this site.
    std::unique_ptr<ChildProcess> Puesto(const QString &prueba, const QByteArray &rol, int numero)
    {
        return std::make_unique<ChildProcess>(prueba, QList<QPair<QByteArray, QByteArray>>{
                                                          {"KRM_CHILD_ROLE", rol},
                                                          {"KRM_CHILD_PROCESS", QByteArray::number(numero)},
                                                          {"KRM_CHILD_SITE", baseDatos.toUtf8()}});
    }

    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    std::unique_ptr<TestSite> sitio;
    QString baseDatos;
    bool iniciado = false;
};

class PuestoQueImportaAlbaranes : public PuestoImportadorPostgreSQL
{
protected:
    QByteArray Rol() const override { return "albaranes"; }
};

} // namespace

// A workstation's delivery notes, each named after the workstation, imported one after the
// other without a given number.
TEST_F(PuestoQueImportaAlbaranes, ImportaSusAlbaranes)
{
    const int puesto = qEnvironmentVariableIntValue("KRM_CHILD_PROCESS");
    const QString path = dir.filePath(QStringLiteral("albaran.xml"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<Entrada><NumeroAlbaran>Puesto %1</NumeroAlbaran><Fecha>2025-03-10</Fecha>"
                               "<Emisor><CIF>A00000001</CIF></Emisor><Lineas>"
                               "<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>12.5</Cantidad>"
                               "<Precio>10.5</Precio></Linea>"
                               "<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>2.5</Cantidad>"
                               "<Precio>10.5</Precio></Linea></Lineas></Entrada>")
                    .arg(puesto)
                    .toUtf8());
    }
    reportAndHold("READY", QByteArray::number(puesto));
    int importados = 0;
    for (int i = 0; i < kAlbaranes; ++i) {
        QString problemas;
        ASSERT_GT(MDOdette->ImportarAlbaranUBLTeskaNet(path, 0, problemas), 0) << problemas.toStdString();
        ++importados;
    }
    std::printf("IMPORTED %d\n", importados);
    std::fflush(stdout);
}

TEST_F(PuestoImportadorPostgreSQL, DosPuestosImportanAlbaranesSinRepetirNiPerderNumeros)
{
    CrearTablas({QStringLiteral("ENTRADA"), QStringLiteral("LENTRADA"), QStringLiteral("MOVIMTO"), QStringLiteral("ALMACEN"),
                 QStringLiteral("NALMACEN"), QStringLiteral("PARAALMA"), QStringLiteral("PEDIDOC"),
                 QStringLiteral("LPEDIDOC")});
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, "
                            "ControlUbicaciones, AlertaStockArticulo, MontajeAutomatico) "
                            "VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
    Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF, CodigoMoneda, TipoPortes) "
                            "VALUES (56, 'Talleres', 'A00000001', 1, 'Pagados')"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TOR', 'Tornillo')"));

    std::vector<std::unique_ptr<ChildProcess>> puestos;
    for (int p = 1; p <= 2; ++p) {
        puestos.push_back(Puesto(QStringLiteral("PuestoQueImportaAlbaranes.ImportaSusAlbaranes"), "albaranes", p));
        ASSERT_TRUE(puestos.back()->started());
        ASSERT_EQ(puestos.back()->waitFor("READY"), QByteArray::number(p));
    }
    // Both at once.
    for (auto &puesto : puestos)
        puesto->release();
    for (auto &puesto : puestos) {
        EXPECT_EQ(puesto->waitFor("IMPORTED"), QByteArray::number(kAlbaranes));
        EXPECT_EQ(puesto->finish(), 0);
    }

    const int total = 2 * kAlbaranes;
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(COUNT(*) AS VARCHAR(10)) + ',' + CAST(COUNT(DISTINCT NumeroRegistro) AS "
                                   "VARCHAR(10)) + ',' + CAST(MIN(NumeroRegistro) AS VARCHAR(10)) + ',' + "
                                   "CAST(MAX(NumeroRegistro) AS VARCHAR(10)) FROM ENTRADA")),
              QStringLiteral("%1,%1,1,%1").arg(total));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, COUNT(*) FROM ENTRADA GROUP BY NumeroAlbaran "
                                                     "ORDER BY NumeroAlbaran")),
              QStringList({QStringLiteral("Puesto 1|%1").arg(kAlbaranes), QStringLiteral("Puesto 2|%1").arg(kAlbaranes)}));
    // Every receipt has its two lines, each with its own "EC" movement; nothing is left over.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA E WHERE (SELECT COUNT(*) FROM LENTRADA L JOIN MOVIMTO M "
                                   "ON M.Numero = L.NumeroMovimiento AND M.NumeroDocumento = L.NumeroRegistro "
                                   "AND M.LineaDocumento = L.Linea AND M.TipoMovimiento = 'EC' "
                                   "WHERE L.NumeroRegistro = E.NumeroRegistro) = 2")),
              QString::number(total));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QString::number(2 * total));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QString::number(2 * total));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
