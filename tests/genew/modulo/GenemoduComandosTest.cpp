// The command queue: the rows InsertarComando writes, and Ids across two processes.
#include "tests/genew/GenemoduFixture.h"
#include "tests/platform/server/ChildProcess.h"

#include "genew/modulo/GeneinicValores.h"

#include <QSet>

namespace {

// Id is a plain INT without an identity, so InsertarComando has to work out the next number
// itself. The primary key rejects a number taken twice.
const char *kCrearQManager =
    "CREATE TABLE QMANAGER (Id INT NOT NULL, Comando VARCHAR(30) NULL, Funcion VARCHAR(100) NULL, "
    "Fecha VARCHAR(20) NULL, Hora VARCHAR(30) NULL, Parametros TEXT NULL, CodigoUsuario INT NULL, "
    "CodigoOperario VARCHAR(10) NULL, Estado VARCHAR(20) NULL, IdFromDevice VARCHAR(60) NULL, "
    "Origen VARCHAR(100) NULL, IdInstanciaQM VARCHAR(60) NULL, CONSTRAINT QMANAGER_Clave1 PRIMARY KEY (Id))";

// Used by the parent test and by the child process, so the expected total is twice this number.
constexpr int kComandosPorProceso = 15;

class GenemoduComandosTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        // These globals feed the inserted rows: the base date goes in front of the hour, the other
        // two into IdFromDevice and CodigoUsuario.
        FechaCeroSQL = QStringLiteral("12/30/1899 00:00:00");
        NombreEquipo = QStringLiteral("PUESTO1");
        CodigoUsuarioActual = 3;
        Ejecutar(QString::fromLatin1(kCrearQManager));
    }
    void TearDown() override
    {
        // The globals outlive the fixture, so they are emptied again; otherwise later tests in the
        // same process would start with this workstation and user.
        FechaCeroSQL.clear();
        NombreEquipo.clear();
        CodigoUsuarioActual = 0;
        GenemoduFixture::TearDown();
    }

    // Reads one value of a queued row back as text. The column goes into the SELECT as it stands,
    // so an expression such as ISNULL(...) works too.
    QString Columna(const QString &columna, const QString &id)
    {
        return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ") + columna
                                                      + QStringLiteral(" FROM QMANAGER WHERE Id = ") + id,
                                                  QStringLiteral("Database"), QStringLiteral("DelimitadorCRLFMemo=¶"));
    }
};

TEST_F(GenemoduComandosTest, RowOfAQueuedCommand)
{
    modulo->CodigoOperario = 12;
    const QString id = modulo->InsertarComando(QStringLiteral("Funcion"), QStringLiteral("MDFacturacion.EnviarTicketBAI"),
                                               QStringLiteral("Factura=1\r\nSerie=O'Brien\r\nModo=Alta"),
                                               QStringLiteral("MDFacturacion.EnviarTicketBAI_Async"),
                                               QStringLiteral("05/03/2024"), QStringLiteral("10:11:12"), QString());
    // The first Id in an empty queue is 1, and it is returned as text.
    EXPECT_EQ(id, QStringLiteral("1"));
    // The hour was given as 10:11:12 and is stored behind the base date, giving "12/30/1899
    // 10:11:12".
    EXPECT_EQ(Columna(QStringLiteral("Hora"), id), QStringLiteral("12/30/1899 10:11:12"));
    EXPECT_EQ(Columna(QStringLiteral("Fecha"), id), QStringLiteral("05/03/2024"));
    EXPECT_EQ(Columna(QStringLiteral("Estado"), id), QStringLiteral("Encolado"));
    EXPECT_EQ(Columna(QStringLiteral("CodigoUsuario"), id), QStringLiteral("3"));
    EXPECT_EQ(Columna(QStringLiteral("CodigoOperario"), id), QStringLiteral("12"));
    EXPECT_EQ(Columna(QStringLiteral("IdFromDevice"), id), QStringLiteral("PUESTO1"));
    // ISNULL tells a NULL from an empty text: the empty last argument must be stored as NULL.
    EXPECT_EQ(Columna(QStringLiteral("ISNULL(IdInstanciaQM, 'NULO')"), id), QStringLiteral("NULO"));
    // Read without the memo option that Columna uses, so that the lines come back separated by
    // \r\n and can be compared one by one.
    const QString parametros = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Parametros FROM QMANAGER WHERE Id = 1"), QStringLiteral("Database"),
        QString());
    EXPECT_EQ(parametros.split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("Factura=1"), QStringLiteral("Serie=O'Brien"), QStringLiteral("Modo=Alta")}));

    // A time already on the base date stays as given; "EstadoFinalizado" finishes the row;
    // line breaks in any other value cannot add lines to the insert.
    const QString segundo = modulo->InsertarComando(QStringLiteral("Funcion"), QStringLiteral("X\r\nEstado=Roto"),
                                                    QStringLiteral("EstadoFinalizado"), QString(), QString(),
                                                    QStringLiteral("12/30/1899 08:00:00"), QStringLiteral("QM1"));
    EXPECT_EQ(segundo, QStringLiteral("2"));
    EXPECT_EQ(Columna(QStringLiteral("Hora"), segundo), QStringLiteral("12/30/1899 08:00:00"));
    EXPECT_EQ(Columna(QStringLiteral("Estado"), segundo), QStringLiteral("Finalizado"));
    // The line break became a blank. Had it stayed, "Estado=Roto" would have counted as a further
    // column value; the state above is still "Finalizado".
    EXPECT_EQ(Columna(QStringLiteral("Funcion"), segundo), QStringLiteral("X Estado=Roto"));
    // The date was passed empty and is filled in by the insert. Its value depends on the day, so
    // only its presence is checked.
    EXPECT_FALSE(Columna(QStringLiteral("Fecha"), segundo).isEmpty());
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduComandosTest, WithoutTheQueueTheResultIsError)
{
    Ejecutar(QStringLiteral("DROP TABLE QMANAGER"));
    nucleo.grado = QStringLiteral("Silencio");
    // A failed insert returns the word "Error" where an Id is expected, so the result has to be
    // compared before it is used as a number.
    EXPECT_EQ(modulo->InsertarComando(QStringLiteral("Funcion"), QStringLiteral("F"), QString(), QString(), QString(),
                                      QString(), QString()),
              QStringLiteral("Error"));
}

// The child side: queues commands into the parent's company database.
TEST(GenemoduComandosHijo, Encolar)
{
    // An ordinary run of all the tests reaches this one too, and must skip it, because the
    // parent's database exists only when the queue test starts the child.
    if (childRole() != "comandos") GTEST_SKIP() << "runs only as the child of the queue test";
    // Declared before the module, so it is destroyed after it and the module never outlives the
    // child's workstation.
    PuestoHijo puesto;
    TModuloDatos modulo;
    QStringList ids;
    for (int i = 0; i < kComandosPorProceso; ++i)
        ids << modulo.InsertarComando(QStringLiteral("Funcion"), QStringLiteral("Hijo"), QString(), QString(),
                                      QString(), QString(), QString());
    // The parent waits for the name "IDS" and splits the text at the commas, so both sides must
    // keep this form.
    reportAndHold("IDS", ids.join(u',').toUtf8());
}

TEST_F(GenemoduComandosTest, TwoProcessesQueuingAtOnceGetDifferentIds)
{
    nucleo.grado = QStringLiteral("Silencio");
    // The first argument is the suite and test name of the child above and has to change with it.
    // The role lets that test run, and the folder points it to this test's directory.
    ChildProcess hijo("GenemoduComandosHijo.Encolar",
                      {{"KRM_CHILD_ROLE", "comandos"}, {"KRM_CHILD_FOLDER", dir.path().toLocal8Bit()}});
    ASSERT_TRUE(hijo.started());
    QStringList propios;
    // The parent starts queuing without waiting for the child, so that the two runs can overlap
    // and compete for the next Id.
    for (int i = 0; i < kComandosPorProceso; ++i)
        propios << modulo->InsertarComando(QStringLiteral("Funcion"), QStringLiteral("Padre"), QString(), QString(),
                                           QString(), QString(), QString());
    const QStringList delHijo = QString::fromUtf8(hijo.waitFor("IDS")).split(u',');
    EXPECT_EQ(hijo.finish(), 0);
    const QStringList todos = propios + delHijo;
    // Checked before the Ids are counted, so that a failed insert shows up as such and not merely
    // as a repeated value.
    EXPECT_FALSE(todos.contains(QStringLiteral("Error")));
    // A set drops repeats, so 15 and 15 Ids give 30 only when the two processes never received the
    // same one.
    EXPECT_EQ(QSet<QString>(todos.begin(), todos.end()).size(), 2 * kComandosPorProceso);
    // The rows are counted as well: each Id handed out must also have its row in the table.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM QMANAGER"),
                                                 QStringLiteral("Database"), QString()),
              QString::number(2 * kComandosPorProceso));
}

} // namespace
