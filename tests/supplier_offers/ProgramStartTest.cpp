#include "supplier_offers/StartOptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/server/Server.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StartOptions, ReadsDataFolderAndKeepsKernelArguments)
{
    const StartOptions o = StartOptions::parse(
        {"prog", "U=ADMIN", "--data-dir", "/tmp/x", "--quit-after-start", "P=065066"});
    EXPECT_EQ(o.dataFolder, "/tmp/x");
    EXPECT_TRUE(o.quitAfterStart);
    EXPECT_EQ(o.kernelArguments, QStringList({"U=ADMIN", "P=065066"}));
    EXPECT_TRUE(o.error.isEmpty());

    EXPECT_EQ(StartOptions::parse({"prog", "--data-dir=/tmp/y"}).dataFolder, "/tmp/y");
    EXPECT_FALSE(StartOptions::parse({"prog", "--data-dir"}).error.isEmpty());
    EXPECT_TRUE(StartOptions::parse({"prog"}).dataFolder.endsWith("/OfertasProveedores"));
}

TEST(ProgramStart, OpensHeadlessAndCreatesTheDataFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString data = tmp.path() + "/datos";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(PROGRAM_PATH, {"--data-dir", data, "--quit-after-start"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QDir(data).exists());
    // The kernel started there: the first run's INI file and the general and company
    // databases, all in the data folder.
    const TIniFile ini(data + "/KRMVEX.INI");
    EXPECT_EQ(ini.ReadString("Configuración", "AnularModalidadCoat", QString()), "NO");
    const auto servidor = server::Server::open(data);
    EXPECT_TRUE(servidor->databaseExists("GENERAL"));
    EXPECT_TRUE(servidor->databaseExists("EMP"));
}

TEST(ProgramStart, StartFailureEndsWithItsReason)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    TIniFile(tmp.filePath("KRMVEX.INI")).WriteString("Microsoft SQL Server", "AliasBaseDatosModelo", "no valida");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(PROGRAM_PATH, {"--data-dir", tmp.path(), "--quit-after-start", "U=1"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("E: ¡Imposible iniciar la aplicación!. Motivo: "))) << err.toStdString();
}

TEST(ProgramStart, WithoutDisplaySaysHowToRunHeadless)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(PROGRAM_PATH, {"--quit-after-start"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains("QT_QPA_PLATFORM=offscreen"));
    EXPECT_TRUE(err.contains("xvfb-run"));
}
