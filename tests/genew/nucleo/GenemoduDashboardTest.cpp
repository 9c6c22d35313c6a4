// The dashboard program started with the user's identity: a fake program records the items it
// receives and a copy of its start file, then ends.
#include "tests/genew/DashboardPrueba.h"
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/rtl/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {


// Starts a fake dashboard program through the data module and checks the items it received, the
// start file it could read and what remains afterwards. SetUp directs the temporary folder and the
// program path to the test's own directory, and a test installs the fake before calling
// MostrarDashboardCM. The fake leaves its records in text files that Lineas reads back by name.
// The look is a global, saved in SetUp and restored in TearDown.
class Dashboard : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before its directory is used.
        if (IsSkipped() || HasFatalFailure()) return;
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        QDir().mkpath(dir.filePath(QStringLiteral("Clarimond")));
        CarpetaTemporal = dir.filePath(QStringLiteral("tmp"));
        programa = dir.filePath(QStringLiteral("Clarimond/Clarimond"));
        aspectoOriginal = AspectoAplicacion;
    }
    void TearDown() override
    {
        AspectoAplicacion = aspectoOriginal;
        EmpresaActiva::TearDown();
    }

    // ASSERT_TRUE needs a function that returns void, hence this wrapper.
    void Instalar(const QString &ruta) { ASSERT_TRUE(InstalarDashboardFalso(ruta)); }

    QStringList Lineas(const QString &nombre) { return LineasDashboardFalso(programa, nombre); }

    // The tests use this to see that no start file is left in the temporary folder.
    QStringList ArchivosInicio() const
    {
        return QDir(CarpetaTemporal).entryList({QStringLiteral("Clarimond_*.TMP")}, QDir::Files);
    }

    QString programa;
    QString aspectoOriginal;
};

TEST_F(Dashboard, TheProgramGetsItsItemsAndAStartFileWithoutKeyThatGoesWhenItEnds)
{
    ASSERT_FALSE(ArchivoINI.isEmpty());
    Instalar(programa);
    AspectoAplicacion = QStringLiteral("Calpe");
    // The double quotes keep the path with a blank in one item; the rest imitates shell syntax,
    // which must reach the program as plain text.
    ModuloDatos->MostrarDashboardCM(QStringLiteral("D=\"/tmp/mis menus/menu.txt\" R=800x600 $(touch pwned);ls 'x'"),
                                    QStringLiteral("Var?CodigoProveedor=7"));

    const QStringList argumentos = Lineas(QStringLiteral("argumentos.txt"));
    // Five items come from the given text and three are added by the module: start file, INI file
    // and look.
    ASSERT_EQ(argumentos.size(), 8) << argumentos.join(u'\n').toStdString();
    // The double quotes are gone from the first item. "$(touch pwned);ls" is cut only at its
    // blank, and the single quotes stay.
    EXPECT_EQ(argumentos.mid(0, 5), (QStringList{QStringLiteral("D=/tmp/mis menus/menu.txt"), QStringLiteral("R=800x600"),
                                                QStringLiteral("$(touch"), QStringLiteral("pwned);ls"), QStringLiteral("'x'")}));
    ASSERT_TRUE(argumentos[5].startsWith(QLatin1String("C=")));
    const QString inicio = argumentos[5].mid(2);
    EXPECT_EQ(QFileInfo(inicio).absolutePath(), QFileInfo(CarpetaTemporal).absoluteFilePath());
    EXPECT_EQ(argumentos[6], QStringLiteral("I=") + ArchivoINI);
    EXPECT_EQ(argumentos[7], QStringLiteral("A=Calpe"));

    // The key's line is present but empty, and the caller's variable comes after the identity
    // lines.
    EXPECT_EQ(Lineas(QStringLiteral("inicio.txt")),
              (QStringList{QStringLiteral("__CodigoUsuario=%1").arg(CodigoUsuarioActual), QStringLiteral("__ClaveAcceso="),
                           QStringLiteral("__CodigoEmpresa=1"), QStringLiteral("Var?CodigoProveedor=7")}));
    // Only the owner may read or write the start file.
    EXPECT_EQ(Lineas(QStringLiteral("permisos.txt")), QStringList{QStringLiteral("600")});
    EXPECT_FALSE(QFile::exists(inicio)) << "the start file goes when the dashboard ends";
    EXPECT_TRUE(ArchivosInicio().isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Dashboard, AnOtherLookIsNotPassedAndAMissingProgramIsReportedWithoutStartFile)
{
    Instalar(programa);
    AspectoAplicacion = QStringLiteral("Windows");
    ModuloDatos->MostrarDashboardCM(QString(), QString());
    const QStringList argumentos = Lineas(QStringLiteral("argumentos.txt"));
    // Without given items and with a look other than "Calpe", only the start file and the INI file
    // are passed.
    ASSERT_EQ(argumentos.size(), 2) << argumentos.join(u'\n').toStdString();
    EXPECT_TRUE(argumentos[0].startsWith(QLatin1String("C=")));
    EXPECT_TRUE(argumentos[1].startsWith(QLatin1String("I=")));

    const QString falta = dir.filePath(QStringLiteral("Clarimond/NoExiste"));
    // The INI entry replaces the program path for the next call, here with one that does not
    // exist.
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("ProgramaDashboard"), falta);
    ModuloDatos->MostrarDashboardCM(QString(), QString());
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(dialogos.first(), QStringLiteral("A|¡No se encuentra el programa del dashboard ") + falta + u'!');
    EXPECT_TRUE(ArchivosInicio().isEmpty());
}

} // namespace
