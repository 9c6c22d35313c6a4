// The PDFCreator printer's settings written and read under the caller's, the configured or
// the default registry key.
#include "tests/genew/GeneinicPrueba.h"

#include "platform/rtl/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class PDFCreator : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        registroAnterior = ArchivoRegistro;
        ArchivoRegistro = dir.filePath(QStringLiteral("registro.ini"));
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
    }
    void TearDown() override
    {
        ArchivoRegistro = registroAnterior;
        NucleoGeneinic::TearDown();
    }

    QString Registro(const QString &seccion, const QString &nombre) const
    {
        return TIniFile(ArchivoRegistro).ReadString(seccion, nombre, QStringLiteral("<ninguno>"));
    }

    QTemporaryDir dir;
    QString registroAnterior;
};

} // namespace

TEST_F(PDFCreator, EmptyValuesAreNotWrittenAndTheFirstLineOfANameWins)
{
    const QString clave = QStringLiteral("HKEY_CURRENT_USER\\Software\\PDFCreator\\Printers");
    EXPECT_TRUE(nucleo->SetConfigPDFCreator(QStringLiteral("AutosaveDirectory=/srv/pdf\r\nAutosaveFilename=\r\n"
                                                           "UseAutosave=1\r\nUseAutosave=0"),
                                            clave));
    const QString seccion = QStringLiteral("HKEY_CURRENT_USER\\Software\\PDFCreator\\Printers");
    EXPECT_EQ(Registro(seccion, QStringLiteral("AutosaveDirectory")), QStringLiteral("/srv/pdf"));
    EXPECT_EQ(Registro(seccion, QStringLiteral("AutosaveFilename")), QStringLiteral("<ninguno>"));
    EXPECT_EQ(Registro(seccion, QStringLiteral("UseAutosave")), QStringLiteral("1"));

    EXPECT_EQ(nucleo->GetConfigPDFCreator(QStringLiteral("AutosaveDirectory,UseAutosave,AutosaveFilename"), clave),
              QStringLiteral("AutosaveDirectory=/srv/pdf\r\nUseAutosave=1\r\nAutosaveFilename=\r\n"));
    // The value that cannot be read is reported as the registry reading reports it.
    ASSERT_EQ(simples.size(), 1);
    EXPECT_TRUE(simples.at(0).startsWith(QStringLiteral("AutosaveFilename en ")));
}

TEST_F(PDFCreator, TheKeyComesFromTheIniFileOrTheDefault)
{
    nucleo->SetConfigPDFCreator(QStringLiteral("Papel=A4"));
    EXPECT_EQ(Registro(QStringLiteral("HKEY_CURRENT_USER\\Software\\PDFCreator\\Program"), QStringLiteral("Papel")),
              QStringLiteral("A4"));

    // The first line of that name in the INI file, whatever its section.
    TIniFile ini(ArchivoINI);
    ini.WriteString(QStringLiteral("Impresoras"), QStringLiteral("ClaveRegistroPDFCreator"),
                    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Otra\\Clave"));
    ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("ClaveRegistroPDFCreator"),
                    QStringLiteral("HKEY_CURRENT_USER\\Software\\Segunda"));
    nucleo->SetConfigPDFCreator(QStringLiteral("Papel=A3"));
    EXPECT_EQ(Registro(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Otra\\Clave"), QStringLiteral("Papel")),
              QStringLiteral("A3"));
    EXPECT_EQ(nucleo->GetConfigPDFCreator(QStringLiteral("Papel")), QStringLiteral("Papel=A3\r\n"));
    // The caller's key comes first.
    EXPECT_EQ(nucleo->GetConfigPDFCreator(QStringLiteral("Papel"),
                                          QStringLiteral("HKEY_CURRENT_USER\\Software\\PDFCreator\\Program")),
              QStringLiteral("Papel=A4\r\n"));
}
