// Two workstations on one PostgreSQL site, each the program's own start: its data folder, its
// INI file naming the site (ProviderMSSQL=PostgreSQL, NombreServidorSQL the cluster's socket
// folder, port and site database, CodigoUsuarioSQL the cluster's login), the kernel and the
// company's data modules opened as the main window opens them. Both post their purchase
// orders at the same moment, each order with its lines in one unit of work, numbered by the
// purchasing data module and its lines by the core data module: no number is given twice,
// none is lost, every order keeps its lines. A movement numbered while another workstation's
// unit of work holds an uncommitted one waits on the ledger's numbering, never on that row.
// The core data module's workstation lock keeps
// the other workstation out and dies with the process that holds it.
//
// The workstations are this test program run again as child processes (ChildProcess.h).
// Without a cluster (PGHOST unset: run under scripts/pg_cluster) the tests skip themselves.
#include "ComprasPrueba.h"

#include "tests/platform/server/ChildProcess.h"
#include "tests/platform/server/TestSites.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/rtl/IniFile.h"
#include "platform/server/postgres/PgConnection.h"

#include <unistd.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPedidos = 200;
constexpr int kLineas = 3;
const QString kBloqueo = QStringLiteral("Pedidos de compra");

class PuestoPostgreSQL : public Compras
{
protected:
    // The role a child process plays in this fixture; empty for the parent's tests.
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
        Compras::SetUp();
    }

    void TearDown() override
    {
        if (iniciado) Compras::TearDown();
    }

    // The start's INI file names the site on the cluster instead of the data folder.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        const QString port = qEnvironmentVariable("PGPORT");
        TIniFile ini(archivoINI);
        const QString seccion = QStringLiteral("Microsoft SQL Server");
        ini.WriteString(seccion, QStringLiteral("ProviderMSSQL"), QStringLiteral("PostgreSQL"));
        ini.WriteString(seccion, QStringLiteral("NombreServidorSQL"),
                        qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + baseDatos);
        ini.WriteString(seccion, QStringLiteral("CodigoUsuarioSQL"), qEnvironmentVariable("PGUSER"));
        // The site has no agent set up and no password: the diagnoses at start would report
        // them in a window that nobody closes here.
        ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("DesactivarDiagnostico"), QStringLiteral("SI"));
    }

    // A second workstation playing `rol` on this site.
    std::unique_ptr<ChildProcess> Puesto(const QString &prueba, const QByteArray &rol, int numero)
    {
        return std::make_unique<ChildProcess>(prueba, QList<QPair<QByteArray, QByteArray>>{
                                                          {"KRM_CHILD_ROLE", rol},
                                                          {"KRM_CHILD_PROCESS", QByteArray::number(numero)},
                                                          {"KRM_CHILD_SITE", baseDatos.toUtf8()}});
    }

    std::unique_ptr<TestSite> sitio;
    QString baseDatos;
    bool iniciado = false;
};

class PuestoQueGrabaPedidos : public PuestoPostgreSQL
{
protected:
    QByteArray Rol() const override { return "pedidos"; }
};

class PuestoQueRetieneElBloqueo : public PuestoPostgreSQL
{
protected:
    QByteArray Rol() const override { return "bloqueo"; }
};

class PuestoQueNumeraMovimientos : public PuestoPostgreSQL
{
protected:
    QByteArray Rol() const override { return "movimiento"; }
};

// A movement of `articulo` written by the warehouse data module; its number, 0 when refused.
int Movimiento(const QString &articulo, double cantidad)
{
    int numero = 0;
    QString motivo;
    if (!MDAlmacen->InsertarMovimiento(articulo, 46300, 0.5, QStringLiteral("EC"), 1, QStringLiteral("AL"), cantidad, 12.5,
                                       cantidad * 12.5, 7, 1, QString(), 0, QString(), QString(), QString(),
                                       QStringLiteral("SinRegeneracion"), numero, motivo))
        return 0;
    return numero;
}

} // namespace

// A workstation's orders: each one's number, header and lines in one unit of work. The
// supplier of an order is the workstation's number.
TEST_F(PuestoQueGrabaPedidos, GrabaSusPedidos)
{
    const int puesto = qEnvironmentVariableIntValue("KRM_CHILD_PROCESS");
    reportAndHold("READY", QByteArray::number(puesto));
    int grabados = 0;
    for (int i = 0; i < kPedidos; ++i) {
        ASSERT_TRUE(nucleo->IniciarTransaccion());
        const int numero = MDCompras->NuevoNumeroPedido(0);
        ASSERT_GT(numero, 0);
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, CodigoMoneda, Cambio, Estado) "
                                "VALUES (%1, %2, 1, 1, 'Pendiente')")
                     .arg(numero)
                     .arg(puesto));
        for (int l = 0; l < kLineas; ++l) {
            const int linea = ModuloDatos->ContadorLineaDocumento(QStringLiteral("LPEDIDOC"), QString::number(numero), 1, -1, -1);
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Precio, Importe, Estado) "
                                    "VALUES (%1, %2, %3, 10, %4, 'Pendiente')")
                         .arg(numero)
                         .arg(linea)
                         .arg(puesto)
                         .arg(puesto * 10));
        }
        ASSERT_TRUE(nucleo->FinalizarTransaccion());
        ++grabados;
    }
    std::printf("POSTED %d\n", grabados);
    std::fflush(stdout);
}

// Takes the workstation lock and keeps it until the process ends.
TEST_F(PuestoQueRetieneElBloqueo, RetieneElBloqueo)
{
    ModuloDatos->LockTableON(kBloqueo);
    reportAndHold("BLOQUEADO", ModuloDatos->LockTable->Active() ? "si" : "no");
}

// In a unit of work of its own, writes a movement and holds the unit; once let go, waits until
// another session of the site waits on a lock, tells which kind of lock it waits on and ends
// the unit with its movement.
TEST_F(PuestoQueNumeraMovimientos, RetieneSuMovimiento)
{
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    const int numero = Movimiento(QStringLiteral("A"), 2.5);
    reportAndHold("MOVIMIENTO", QByteArray::number(numero));
    server::postgres::PgConnection observador(siteSettings(baseDatos));
    QString espera;
    for (int i = 0; i < 3000 && espera.isEmpty(); ++i) {
        const QList<QStringList> filas = observador.execRows(
            QStringLiteral("SELECT locktype FROM pg_locks WHERE NOT granted AND pid <> pg_backend_pid() LIMIT 1"));
        if (!filas.isEmpty()) espera = filas.first().value(0);
        else ::usleep(10000);
    }
    std::printf("ESPERA %s\n", qPrintable(espera.isEmpty() ? QStringLiteral("ninguna") : espera));
    std::fflush(stdout);
    ASSERT_TRUE(nucleo->FinalizarTransaccion());
}

// While another workstation's unit of work holds a movement it has not committed, a second one
// numbering a movement waits on the ledger's numbering, not on that row, and takes the next
// number once the first unit ends.
TEST_F(PuestoPostgreSQL, UnMovimientoSeNumeraTrasElDeOtroPuestoSinEsperarPorSuFila)
{
    CrearTablas({QStringLiteral("MOVIMTO"), QStringLiteral("ARTICULO"), QStringLiteral("PARAALMA"), QStringLiteral("ALMACEN")});
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('A', 'Tornillo', 'Normal'), "
                            "('B', 'Tuerca', 'Normal')"));
    ASSERT_EQ(Movimiento(QStringLiteral("B"), 1), 1);

    auto puesto = Puesto(QStringLiteral("PuestoQueNumeraMovimientos.RetieneSuMovimiento"), "movimiento", 1);
    ASSERT_TRUE(puesto->started());
    ASSERT_EQ(puesto->waitFor("MOVIMIENTO"), QByteArray("2"));
    puesto->release();
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    const int numero = Movimiento(QStringLiteral("B"), -1.5);
    ASSERT_TRUE(nucleo->FinalizarTransaccion());
    EXPECT_EQ(puesto->waitFor("ESPERA"), QByteArray("advisory"));
    EXPECT_EQ(puesto->finish(), 0);
    EXPECT_EQ(numero, 3);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Numero, CodigoArticulo, Cantidad FROM MOVIMTO ORDER BY Numero")),
              QStringList({QStringLiteral("1|B|1"), QStringLiteral("2|A|2,5"), QStringLiteral("3|B|-1,5")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(PuestoPostgreSQL, DosPuestosNumeranSusPedidosSinRepetirNiPerderNinguno)
{
    CrearTablas({QStringLiteral("MONEDA"), QStringLiteral("PROVEEDR"), QStringLiteral("PEDIDOC"),
                 QStringLiteral("LPEDIDOC"), QStringLiteral("SERIE")});
    Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (1, 'Uno', 'Normal')"));
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (2, 'Dos', 'Normal')"));

    std::vector<std::unique_ptr<ChildProcess>> puestos;
    for (int p = 1; p <= 2; ++p) {
        puestos.push_back(Puesto(QStringLiteral("PuestoQueGrabaPedidos.GrabaSusPedidos"), "pedidos", p));
        ASSERT_TRUE(puestos.back()->started());
        ASSERT_EQ(puestos.back()->waitFor("READY"), QByteArray::number(p));
    }
    // Both at once.
    for (auto &puesto : puestos)
        puesto->release();
    for (auto &puesto : puestos) {
        EXPECT_EQ(puesto->waitFor("POSTED"), QByteArray::number(kPedidos));
        EXPECT_EQ(puesto->finish(), 0);
    }

    const int total = 2 * kPedidos;
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(COUNT(*) AS VARCHAR(10)) + ',' + CAST(COUNT(DISTINCT NumeroPedido) AS VARCHAR(10)) "
                                   "+ ',' + CAST(MIN(NumeroPedido) AS VARCHAR(10)) + ',' + CAST(MAX(NumeroPedido) AS VARCHAR(10)) "
                                   "FROM PEDIDOC")),
              QStringLiteral("%1,%1,1,%1").arg(total));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, COUNT(*) FROM PEDIDOC GROUP BY CodigoProveedor "
                                                     "ORDER BY CodigoProveedor")),
              QStringList({QStringLiteral("1|%1").arg(kPedidos), QStringLiteral("2|%1").arg(kPedidos)}));
    // Every order has lines 1 … 3 of its own workstation, and no line is without its order.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC P WHERE "
                                   "(SELECT COUNT(*) FROM LPEDIDOC L WHERE L.NumeroPedido = P.NumeroPedido "
                                   "AND L.Cantidad = P.CodigoProveedor AND L.Linea BETWEEN 1 AND %1) = %1")
                        .arg(kLineas)),
              QString::number(total));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QString::number(total * kLineas));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC L WHERE NOT EXISTS "
                                   "(SELECT 1 FROM PEDIDOC P WHERE P.NumeroPedido = L.NumeroPedido)")),
              QStringLiteral("0"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(PuestoPostgreSQL, ElBloqueoDeUnPuestoExcluyeAlOtroYMuereConSuProceso)
{
    CrearTablas({QStringLiteral("LOCKTAB")});
    auto puesto = Puesto(QStringLiteral("PuestoQueRetieneElBloqueo.RetieneElBloqueo"), "bloqueo", 1);
    ASSERT_TRUE(puesto->started());
    ASSERT_EQ(puesto->waitFor("BLOQUEADO"), QByteArray("si"));

    // Held by the other workstation: a wait of a second ends without the lock.
    nucleo->ADOConnection->SetCommandTimeout(1);
    EXPECT_THROW(ModuloDatos->LockTableON(kBloqueo), std::exception);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    // Another name is free all the while.
    ModuloDatos->LockTableON(QStringLiteral("Facturación"));
    EXPECT_TRUE(ModuloDatos->LockTable->Active());
    ModuloDatos->LockTableOFF();

    // Its process dies holding it: the lock goes with it.
    puesto->kill();
    nucleo->ADOConnection->SetCommandTimeout(60);
    ModuloDatos->LockTableON(kBloqueo);
    EXPECT_TRUE(ModuloDatos->LockTable->Active());
    ModuloDatos->LockTableOFF();
    nucleo->ADOConnection->SetCommandTimeout(0);
}
