// Workstation locks: one lock per module, held against other processes until released or until
// its holder dies.
#include "tests/genew/GenemoduFixture.h"
#include "tests/platform/server/ChildProcess.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

#include <QFile>

#include <atomic>
#include <thread>

namespace {

const QString kFacturacion = QStringLiteral("Facturación");

// The module's plain company connection, as the kernel gives it: no command time-out.
void ConectarADO(TADOConnection &ado, const QString &servidor)
{
    ado.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=EMP1;Data Source=") + servidor);
    ado.SetLoginPrompt(false);
    ado.SetCommandTimeout(0);
    ado.Open();
    HooksGenemodu().conexionADO = [&ado] { return &ado; };
}

class GenemoduBloqueosTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE LOCKTAB (IdRegistro VARCHAR(60) NOT NULL, "
                                "CONSTRAINT LOCKTAB_Clave1 PRIMARY KEY (IdRegistro))"));
        ConectarADO(ado, QStringLiteral("SRV_") + dir.path());
    }

    ChildProcess Hijo(const char *rol)
    {
        return ChildProcess(QStringLiteral("GenemoduBloqueosHijo.*"),
                            {{"KRM_CHILD_ROLE", rol},
                             {"KRM_CHILD_FOLDER", dir.path().toLocal8Bit()},
                             {"KRM_CHILD_MARK", Marca().toLocal8Bit()}});
    }
    QString Marca() const { return dir.path() + QStringLiteral("/liberado"); }

    TADOConnection ado;
};

// The child sides: a second workstation on the parent's data folder.
class GenemoduBloqueosHijo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (childRole().isEmpty()) GTEST_SKIP() << "runs only as a child of the lock tests";
        puesto = std::make_unique<PuestoHijo>();
        ConectarADO(ado, puesto->servidor);
        modulo = std::make_unique<TModuloDatos>();
    }
    void TearDown() override
    {
        modulo.reset();
        puesto.reset();
    }

    std::unique_ptr<PuestoHijo> puesto;
    TADOConnection ado;
    std::unique_ptr<TModuloDatos> modulo;
};

// Waits for the lock, then says whether the parent had released it by then.
TEST_F(GenemoduBloqueosHijo, Esperar)
{
    if (childRole() != "esperar") GTEST_SKIP() << "runs only as a child of the lock tests";
    std::printf("ESPERANDO\n");
    std::fflush(stdout);
    modulo->LockTableON(kFacturacion);
    const bool liberado = QFile::exists(QString::fromLocal8Bit(qgetenv("KRM_CHILD_MARK")));
    reportAndHold("BLOQUEADO", liberado ? "tras-liberar" : "antes");
}

// Takes the lock and keeps it until it ends.
TEST_F(GenemoduBloqueosHijo, Retener)
{
    if (childRole() != "retener") GTEST_SKIP() << "runs only as a child of the lock tests";
    modulo->LockTableON(kFacturacion);
    reportAndHold("BLOQUEADO", modulo->LockTable->Active() ? "si" : "no");
}

TEST_F(GenemoduBloqueosTest, OneLockPerModule)
{
    modulo->LockTableOFF(); // nothing held: nothing happens
    modulo->LockTableON(kFacturacion);
    ASSERT_TRUE(modulo->LockTable->Active());
    EXPECT_EQ(modulo->LockTable->State(), TDataSetState::dsEdit);
    modulo->LockTableON(QStringLiteral("Nuevo Contacto")); // returns at once, keeps the first
    EXPECT_EQ(modulo->LockTable->FieldByName(QStringLiteral("IdRegistro"))->AsString(), kFacturacion);
    modulo->LockTableOFF();
    EXPECT_FALSE(modulo->LockTable->Active());
    // The row stays for the next time, written once.
    modulo->LockTableON(kFacturacion);
    modulo->LockTableOFF();
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM LOCKTAB"),
                                                 QStringLiteral("Database"), QString()),
              QStringLiteral("1"));
    // Quotes and line breaks are names like any other.
    const QString raro = QStringLiteral("O'Brien\r\n\"x\"");
    modulo->LockTableON(raro);
    EXPECT_EQ(modulo->LockTable->FieldByName(QStringLiteral("IdRegistro"))->AsString(), raro);
    modulo->LockTableOFF();
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduBloqueosTest, AFailedRowLeavesNoLockHeld)
{
    // A lock table whose rows cannot be added by name alone: the module holds nothing after.
    Ejecutar(QStringLiteral("DROP TABLE LOCKTAB"));
    Ejecutar(QStringLiteral("CREATE TABLE LOCKTAB (IdRegistro VARCHAR(60) NOT NULL, Puesto INT NOT NULL, "
                            "CONSTRAINT LOCKTAB_Clave1 PRIMARY KEY (IdRegistro))"));
    EXPECT_THROW(modulo->LockTableON(QStringLiteral("Nuevo Contacto")), std::exception);
    EXPECT_FALSE(modulo->LockTable->Active());
    // So the next lock is really taken.
    Ejecutar(QStringLiteral("INSERT INTO LOCKTAB VALUES ('Facturación', 1)"));
    modulo->LockTableON(kFacturacion);
    EXPECT_EQ(modulo->LockTable->State(), TDataSetState::dsEdit);
    EXPECT_EQ(modulo->LockTable->FieldByName(QStringLiteral("IdRegistro"))->AsString(), kFacturacion);
    modulo->LockTableOFF();
}

TEST_F(GenemoduBloqueosTest, WithoutTheKernelConnectionTheServiceIsNotAvailable)
{
    HooksGenemodu().conexionADO = nullptr;
    EXPECT_THROW(modulo->LockTableON(kFacturacion), ENoDisponible);
    EXPECT_FALSE(modulo->LockTable->Active());
}

TEST_F(GenemoduBloqueosTest, AnotherProcessWaitsUntilTheLockIsReleased)
{
    modulo->LockTableON(kFacturacion);
    ChildProcess hijo = Hijo("esperar");
    ASSERT_TRUE(hijo.started());
    ASSERT_FALSE(hijo.waitFor("ESPERANDO").isNull());
    QFile marca(Marca());
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    modulo->LockTableOFF();
    EXPECT_EQ(hijo.waitFor("BLOQUEADO"), QByteArray("tras-liberar"));
    EXPECT_EQ(hijo.finish(), 0);
}

TEST_F(GenemoduBloqueosTest, ALockDiesWithItsProcess)
{
    ChildProcess hijo = Hijo("retener");
    ASSERT_TRUE(hijo.started());
    ASSERT_EQ(hijo.waitFor("BLOQUEADO"), QByteArray("si"));
    std::atomic<bool> muerto = false;
    std::thread verdugo([&] {
        muerto = true;
        hijo.kill();
    });
    modulo->LockTableON(kFacturacion); // waits for the holder's end
    EXPECT_TRUE(muerto);
    verdugo.join();
    EXPECT_TRUE(modulo->LockTable->Active());
    modulo->LockTableOFF();
}

} // namespace
