// The installation diagnoses at start: the backup check of the database engine's topic.
#include "tests/genew/GeneinicPrueba.h"

#include "platform/rtl/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class Diagnostico : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        copias = dir.filePath(QStringLiteral("copias"));
        ASSERT_TRUE(QDir().mkpath(copias + QStringLiteral("/2026")));
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        // The two keys are read from whichever section holds them.
        TIniFile ini(ArchivoINI);
        ini.WriteString(QStringLiteral("Copias"), QStringLiteral("UbicacionArchivosCopia"), copias);
        ini.WriteString(QStringLiteral("Bases"), QStringLiteral("BasesDatos"), QStringLiteral("EMP7·GENERAL"));
        TextoDiagnostico = QStringLiteral("DiagnosticoConfiguracionRegistro=SI\r\nDiagnosticoRealizacionBackupBD=SI");
    }

    void Copia(const QString &ruta, qint64 segundosAtras)
    {
        QFile f(copias + u'/' + ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copia");
        ASSERT_TRUE(f.flush()); // nothing written after the date is set
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-segundosAtras),
                                  QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    QString copias;
};

constexpr qint64 kDia = 24 * 3600;

} // namespace

TEST_F(Diagnostico, BaseSinCopiaRecienteSeInforma)
{
    Copia(QStringLiteral("2026/EMP7_lunes.bak"), 3 * kDia);
    Copia(QStringLiteral("EMP7.bak"), 0);   // not "EMP7_*.bak": does not count
    Copia(QStringLiteral("GENERAL_hoy.bak"), 0);

    EXPECT_FALSE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")));
    ASSERT_EQ(dialogos.size(), 1);
    const QString informe = dialogos.first();
    EXPECT_TRUE(informe.startsWith(QStringLiteral("I|Las siguientes anomalías han sido detectadas en Microsoft SQL Server y deben ser reconfiguradas manualmente: \r\n\r\n")))
        << informe.toStdString();
    const QString prefijo = QStringLiteral("- La base de datos EMP7 no tiene copia de seguridad desde hace ");
    ASSERT_TRUE(informe.contains(prefijo)) << informe.toStdString();
    EXPECT_TRUE(informe.endsWith(QStringLiteral(" días.\r\n")));
    EXPECT_FALSE(informe.contains(QLatin1String("GENERAL")));
    // Three days before now, counted from today's midnight: more than two days, less than three.
    QString dias = informe.mid(informe.indexOf(prefijo) + prefijo.size());
    dias = dias.left(dias.indexOf(u' ')).replace(u',', u'.');
    bool ok = false;
    const double n = dias.toDouble(&ok);
    ASSERT_TRUE(ok) << dias.toStdString();
    EXPECT_GT(n, 2.0);
    EXPECT_LT(n, 3.0);
}

TEST_F(Diagnostico, SinAnomaliasOSinInterruptorNoHayInforme)
{
    Copia(QStringLiteral("EMP7_ayer.bak"), 0);
    Copia(QStringLiteral("2026/GENERAL_hoy.bak"), 0);
    EXPECT_TRUE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")));

    TIniFile(ArchivoINI).WriteString(QStringLiteral("Bases"), QStringLiteral("BasesDatos"), QStringLiteral("OTRA"));
    TextoDiagnostico = QStringLiteral("DiagnosticoRealizacionBackupBD=NO");
    EXPECT_TRUE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")));
    // The registry and the COM libraries have nothing to check on this system.
    EXPECT_TRUE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("Configuracion")));
    EXPECT_TRUE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("RegistroDLL")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // A database that never had a copy counts from day zero.
    TextoDiagnostico = QStringLiteral("DiagnosticoRealizacionBackupBD=SI");
    EXPECT_FALSE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("- La base de datos OTRA no tiene copia de seguridad desde hace 4")));
}
