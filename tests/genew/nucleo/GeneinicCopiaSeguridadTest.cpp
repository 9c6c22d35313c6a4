// Backups of a company database and their restore, over the same database and over another
// one, on the kernel started over a temporary data folder.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/dialogos/Geneprog.h"

#include <QFileDialog>

namespace {

// Gives each test a table of three rows in the EMP database, an empty folder for the copies and a
// clock that stands still. Tests alter the rows between a backup and a restore and read them back
// with Codigos to learn which state the database holds.
class CopiaSeguridad : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The space and the apostrophe are deliberate test data: an apostrophe ends an SQL text
        // literal unless it is doubled, so every backup and restore here depends on the path being
        // quoted properly.
        copias = dir.filePath(QStringLiteral("copias d'Ana"));
        QDir().mkpath(copias);
        nucleo->Database->Execute(QStringLiteral("CREATE TABLE COPIAPRUEBA (Codigo int NOT NULL, Nombre varchar(20))"));
        nucleo->Database->Execute(QStringLiteral("INSERT INTO COPIAPRUEBA VALUES (1, 'uno') "
                                                 "INSERT INTO COPIAPRUEBA VALUES (2, 'dos') "
                                                 "INSERT INTO COPIAPRUEBA VALUES (3, 'tres')"));
        // The time forms part of the file name, so a fixed moment makes it predictable: EMP on 4
        // March 2026 at 10:15:30 gives dbb_EMP_20260304101530.bak.
        nucleo->MomentoCopiaSeguridad = [] {
            return QDateTime(QDate(2026, 3, 4), QTime(10, 15, 30));
        };
    }

    // The table is named with its database, so the same connection can read the copy restored into
    // another one. The name is joined to the statement as it comes, so pass only literals.
    QStringList Codigos(const QString &baseDatos = QStringLiteral("EMP"))
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM ") + baseDatos
                                           + QStringLiteral(".dbo.COPIAPRUEBA ORDER BY Codigo"));
    }
    // QDir sorts by name by default, which lets the tests compare the whole list in a fixed order.
    QStringList Copias() const { return QDir(copias).entryList(QDir::Files); }
    // Looks through all top-level widgets, hidden ones included, so a progress form that was
    // hidden but not destroyed also counts as open.
    static bool ProgresoAbierto()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TfGENEPROG *>(w)) return true;
        return false;
    }

    QString copias;
};

} // namespace

TEST_F(CopiaSeguridad, ARestoreBringsBackTheDeletedRows)
{
    ASSERT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    ASSERT_TRUE(nucleo->DoBackupBaseDatos(QStringLiteral("EMP"), copias));
    const QString archivo = copias + QStringLiteral("/dbb_EMP_20260304101530.bak");
    ASSERT_EQ(Copias(), QStringList{QFileInfo(archivo).fileName()});
    EXPECT_FALSE(ProgresoAbierto());

    // Removes rows 1 and 3, so the later check can only pass if the restore really replaced the
    // data.
    nucleo->Database->Execute(QStringLiteral("DELETE FROM COPIAPRUEBA WHERE Codigo <> 2"));
    ASSERT_EQ(Codigos(), QStringList{QStringLiteral("2")});
    ASSERT_TRUE(nucleo->DoRestoreBaseDatos(QStringLiteral("EMP"), archivo));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_FALSE(ProgresoAbierto());
}

TEST_F(CopiaSeguridad, TwoBackupsInTheSameSecondKeepTheirOwnFiles)
{
    ASSERT_TRUE(nucleo->DoBackupBaseDatos(QStringLiteral("EMP"), copias));
    nucleo->Database->Execute(QStringLiteral("INSERT INTO COPIAPRUEBA VALUES (4, 'cuatro')"));
    ASSERT_TRUE(nucleo->DoBackupBaseDatos(QStringLiteral("EMP"), copias));
    // The clock has not moved, so the three backups ask for the same name and the later ones get
    // _2 and _3. The final slash must lead to the same folder and not to a different path.
    ASSERT_TRUE(nucleo->DoBackupBaseDatos(QStringLiteral("EMP"), copias + u'/'));
    EXPECT_EQ(Copias(), (QStringList{QStringLiteral("dbb_EMP_20260304101530.bak"),
                                     QStringLiteral("dbb_EMP_20260304101530_2.bak"),
                                     QStringLiteral("dbb_EMP_20260304101530_3.bak")}));

    // The first file must still hold three rows and the second four, which shows that the later
    // backup neither replaced nor altered the earlier one.
    ASSERT_TRUE(nucleo->DoRestoreBaseDatos(QStringLiteral("EMP"), copias + QStringLiteral("/dbb_EMP_20260304101530.bak")));
    EXPECT_EQ(Codigos().size(), 3);
    ASSERT_TRUE(nucleo->DoRestoreBaseDatos(QStringLiteral("EMP"), copias + QStringLiteral("/dbb_EMP_20260304101530_2.bak")));
    EXPECT_EQ(Codigos().size(), 4);
}

TEST_F(CopiaSeguridad, ARestoreOverAnotherDatabaseKeepsThatDatabasesFiles)
{
    nucleo->Database->Execute(QStringLiteral("CREATE DATABASE EMP2"));
    ASSERT_TRUE(nucleo->DoBackupBaseDatos(QStringLiteral("EMP"), copias));
    ASSERT_TRUE(nucleo->DoRestoreBaseDatos(QStringLiteral("EMP2"), copias + QStringLiteral("/dbb_EMP_20260304101530.bak")));
    EXPECT_EQ(Codigos(QStringLiteral("EMP2")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The backup comes from EMP, yet the logical files listed for EMP2 must be its own two, data
    // first and log second.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT name FROM sys.sysaltfiles WHERE dbid = DB_ID('EMP2') "
                                                     "ORDER BY fileid")),
              (QStringList{QStringLiteral("EMP2"), QStringLiteral("EMP2_log")}));
    // The source database must come through its neighbour's restore unchanged.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(CopiaSeguridad, ARestoreIntoAnUnknownDatabaseIsRefused)
{
    ASSERT_TRUE(nucleo->DoBackupBaseDatos(QStringLiteral("EMP"), copias));
    EXPECT_THROW(nucleo->DoRestoreBaseDatos(QStringLiteral("NOEXISTE"), copias + QStringLiteral("/dbb_EMP_20260304101530.bak")),
                 std::exception);
    EXPECT_FALSE(ProgresoAbierto());
    // DB_ID gives NULL for an unknown database and ISNULL turns it into 0, so this shows that the
    // refused restore did not create it.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT ISNULL(DB_ID('NOEXISTE'), 0)")), QStringList{QStringLiteral("0")});
}

TEST_F(CopiaSeguridad, ACancelledPickerRunsNothing)
{
    QStringList titulos;
    // This hook answers in place of the user, and an empty optional means cancelled. The title and
    // the file mode are noted to prove that a backup asks for a folder and a restore for an
    // existing file.
    nucleo->ResponderDlgAbrirArchivo = [&](QFileDialog &d) -> std::optional<QString> {
        titulos << d.windowTitle() + u'|' + QString::number(int(d.fileMode()));
        return std::nullopt;
    };
    // An empty folder, or an empty file in the restore below, is what makes the kernel ask.
    // Cancelling returns false and raises nothing.
    EXPECT_FALSE(nucleo->DoBackupBaseDatos(QString(), QString()));
    EXPECT_FALSE(nucleo->DoRestoreBaseDatos(QStringLiteral("EMP"), QString()));
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Seleccione la carpeta destino para la Copia de Seguridad|%1")
                                        .arg(int(QFileDialog::Directory)),
                                    QStringLiteral("Seleccione el archivo de backup para restaurar|%1")
                                        .arg(int(QFileDialog::ExistingFile))}));
    EXPECT_TRUE(Copias().isEmpty());
    EXPECT_FALSE(ProgresoAbierto());

    // A chosen folder is where the backup goes.
    nucleo->ResponderDlgAbrirArchivo = [&](QFileDialog &) -> std::optional<QString> { return copias; };
    EXPECT_TRUE(nucleo->DoBackupBaseDatos(QStringLiteral("EMP"), QString()));
    EXPECT_EQ(Copias().size(), 1);
}

TEST_F(CopiaSeguridad, NamesThatAreNoPlainIdentifiersNeverReachTheServer)
{
    // Each name departs from a plain identifier in its own way: a separator, a comment mark,
    // brackets, a quote, a leading digit and a space.
    for (const QString &nombre : {QStringLiteral("EMP; DROP DATABASE GENERAL"), QStringLiteral("EMP--"),
                                  QStringLiteral("[EMP]"), QStringLiteral("EMP'"), QStringLiteral("1EMP"),
                                  QStringLiteral("EMP GENERAL")}) {
        // Caught by hand because the message matters too: it must be the one about the name not
        // being valid and not an error from the server.
        try {
            nucleo->DoBackupBaseDatos(nombre, copias);
            ADD_FAILURE() << "accepted " << nombre.toStdString();
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("no es válido"))) << e.what();
        }
        EXPECT_THROW(nucleo->DoRestoreBaseDatos(nombre, copias + QStringLiteral("/x.bak")), std::exception);
    }
    EXPECT_TRUE(Copias().isEmpty());
    // A result other than 0 means that GENERAL still exists after all the names have been tried.
    EXPECT_NE(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT ISNULL(DB_ID('GENERAL'), 0)")),
              QStringList{QStringLiteral("0")});
    EXPECT_FALSE(ProgresoAbierto());
}

TEST_F(CopiaSeguridad, AStatementTheServerRejectsReachesTheCallerWithTheProgressClosed)
{
    // The folder was never created, so the failure comes while the backup is running, when the
    // progress form has to be closed on the way out of the exception.
    EXPECT_THROW(nucleo->DoBackupBaseDatos(QStringLiteral("EMP"), dir.filePath(QStringLiteral("no/hay/carpeta"))),
                 std::exception);
    EXPECT_FALSE(ProgresoAbierto());
    EXPECT_THROW(nucleo->DoRestoreBaseDatos(QStringLiteral("EMP"), copias + QStringLiteral("/falta.bak")), std::exception);
    EXPECT_FALSE(ProgresoAbierto());
    // The failed restore must leave the three rows in place.
    EXPECT_EQ(Codigos().size(), 3);
}
