#include "platform/rtl/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/rtl/StringList.h"

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("KRMVEX.INI"));

    void write(const QByteArray &bytes) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList folderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// A configuration as an installation keeps it, in UTF-8 text; tests encode it as they need.
const QString kConfig = QStringLiteral(
    "; Configuración de la instalación\r\n"
    "[Microsoft SQL Server]\r\n"
    "NombreServidorSQL=SERVIDOR\\SQLEXPRESS\r\n"
    "AliasBaseDatosGeneral = GENERAL \r\n"
    "# clave cifrada\r\n"
    "ClaveUsuarioSQL=065066067\r\n"
    "\r\n"
    "[Configuración]\r\n"
    "AspectoAplicacion=Raduroza\r\n"
    "Empresa=Peña y Cía\r\n"
    "línea sin igual\r\n"
    "\r\n"
    "[Configuración pedro]\r\n"
    "MagnificacionAplicacion=125% (120dpi)\r\n");

QByteArray replaced(const QByteArray &bytes, const QByteArray &from, const QByteArray &to)
{
    QByteArray copy = bytes;
    return copy.replace(from, to);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Reading

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsNotCreated)
{
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Configuración", "AspectoAplicacion", "Windows"), "Windows");
    EXPECT_EQ(ini.ReadInteger("Configuración", "RetardoGrabacionPDF", 5), 5);
    EXPECT_FALSE(ini.SectionExists("Configuración"));
    EXPECT_FALSE(ini.ValueExists("Configuración", "AspectoAplicacion"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(ini.FileName(), path);
}

TEST_F(IniFileTest, ReadsInEitherEncoding)
{
    for (const QByteArray &bytes : {kConfig.toUtf8(), QByteArray("\xEF\xBB\xBF") + kConfig.toUtf8(),
                                    encodeText(kConfig, TextEncoding::Windows1252)}) {
        write(bytes);
        const TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("Configuración", "Empresa", ""), "Peña y Cía");
        EXPECT_EQ(ini.ReadString("Microsoft SQL Server", "NombreServidorSQL", ""), "SERVIDOR\\SQLEXPRESS");
        EXPECT_EQ(ini.ReadSections(),
                  QStringList({"Microsoft SQL Server", "Configuración", "Configuración pedro"}));
    }
}

TEST_F(IniFileTest, NamesIgnoreLetterCase)
{
    write(kConfig.toUtf8());
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("MICROSOFT SQL SERVER", "nombreservidorsql", ""), "SERVIDOR\\SQLEXPRESS");
    EXPECT_EQ(ini.ReadString("CONFIGURACIÓN", "EMPRESA", ""), "Peña y Cía");
    EXPECT_EQ(ini.ReadString("configuración PEDRO", "magnificacionaplicacion", ""), "125% (120dpi)");
    EXPECT_EQ(ini.ReadString("Configuracion", "Empresa", "-"), "-");   // accents count
    EXPECT_TRUE(ini.SectionExists("configuración"));
    EXPECT_TRUE(ini.ValueExists("Configuración", "aspectoaplicacion"));
}

TEST_F(IniFileTest, ValuesAsWindowsReadsThem)
{
    write("[S]\r\n"
          "  Blancos  =   con blancos  \r\n"
          "Dobles=\"  entre comillas  \"\r\n"
          "Simples='x'\r\n"
          "Una=\"abierta\r\n"
          "Mezcla=\"a'\r\n"
          "Dentro=a \"b\" c\r\n"
          "Vacia=\r\n"
          "ComillasVacias=\"\"\r\n"
          "Igual=a=b\r\n"
          "PuntoYComa=a;b\r\n"
          "Repetida=primera\r\n"
          "Repetida=segunda\r\n"
          "\t[Otra]  \r\n"
          "k=v\r\n");
    const TIniFile ini(path);
    struct Case { const char *key; QString expected; };
    const Case cases[] = {
        {"Blancos", "con blancos"},
        {"Dobles", "  entre comillas  "},
        {"Simples", "x"},
        {"Una", "\"abierta"},
        {"Mezcla", "\"a'"},
        {"Dentro", "a \"b\" c"},
        {"Vacia", ""},
        {"ComillasVacias", ""},
        {"Igual", "a=b"},
        {"PuntoYComa", "a;b"},
        {"Repetida", "primera"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadString("S", c.key, "default"), c.expected) << c.key;
    EXPECT_TRUE(ini.ValueExists("S", "Vacia"));
    EXPECT_EQ(ini.ReadString("Otra", "k", ""), "v");
    EXPECT_EQ(ini.ReadSection("S"), QStringList({"Blancos", "Dobles", "Simples", "Una", "Mezcla", "Dentro", "Vacia",
                                                 "ComillasVacias", "Igual", "PuntoYComa", "Repetida"}));
}

TEST_F(IniFileTest, MalformedLinesAreSkippedOnReading)
{
    write("suelta=antes de toda sección\r\n"
          "[A]\r\n"
          "sin igual\r\n"
          "=sin nombre\r\n"
          "; comentario=no\r\n"
          "# otro=no\r\n"
          "[sin cierre\r\n"
          "bien=1\r\n");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadSections(), QStringList({"A"}));
    EXPECT_EQ(ini.ReadSection("A"), QStringList({"bien"}));
    EXPECT_FALSE(ini.ValueExists("A", "; comentario"));
    EXPECT_FALSE(ini.ValueExists("A", "sin igual"));
    EXPECT_EQ(ini.ReadString("A", "bien", ""), "1");
}

TEST_F(IniFileTest, RepeatedSectionsReadAsOne)
{
    write("[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nx=3\r\nz=4\r\n");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadSections(), QStringList({"A", "B"}));
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "z", ""), "4");
    EXPECT_EQ(ini.ReadSection("A"), QStringList({"x", "z"}));
}

TEST_F(IniFileTest, ReadSectionValuesAndLists)
{
    write(kConfig.toUtf8());
    const TIniFile ini(path);
    TStringList values = TStringList(QStringList{"old"});
    ini.ReadSectionValues("Microsoft SQL Server", values);
    EXPECT_EQ(values.toQStringList(), QStringList({"NombreServidorSQL=SERVIDOR\\SQLEXPRESS",
                                                    "AliasBaseDatosGeneral=GENERAL", "ClaveUsuarioSQL=065066067"}));
    EXPECT_EQ(values.Values("AliasBaseDatosGeneral"), "GENERAL");

    TStringList keys = TStringList(QStringList{"old"});
    ini.ReadSection("Configuración", keys);
    EXPECT_EQ(keys.toQStringList(), QStringList({"AspectoAplicacion", "Empresa"}));
    ini.ReadSection("No existe", keys);
    EXPECT_EQ(keys.Count(), 0);

    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Count(), 3);
}

TEST_F(IniFileTest, IntegersAndBooleans)
{
    write("[N]\r\n"
          "uno=1\r\ncero=0\r\nmenos=-1\r\nsi=SI\r\nvacio=\r\nblancos= 7 \r\nhexa=$1F\r\nhexb=0x1f\r\n"
          "basura=12abc\r\ngrande=99999999999\r\nmas=+5\r\ntodos=$FFFFFFFF\r\nsolo=$\r\n");
    const TIniFile ini(path);
    struct Case { const char *key; int integer; bool boolean; };
    const Case cases[] = {
        {"uno", 1, true},   {"cero", 0, false},   {"menos", -1, true},  {"si", 42, true},
        {"vacio", 42, true}, {"blancos", 7, true}, {"hexa", 31, true},   {"hexb", 31, true},
        {"basura", 42, true}, {"grande", 42, true}, {"mas", 5, true},    {"todos", -1, true},
        {"solo", 42, true},  {"falta", 42, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ini.ReadInteger("N", c.key, 42), c.integer) << c.key;
        EXPECT_EQ(ini.ReadBool("N", c.key, true), c.boolean) << c.key;
    }
    EXPECT_FALSE(ini.ReadBool("N", "si", false));
    EXPECT_FALSE(ini.ReadBool("N", "cero", true));
}

// ---------------------------------------------------------------------------------------
// Writing

TEST_F(IniFileTest, ChangingOneValueKeepsEverythingElseByteForByte)
{
    struct Case { const char *what; QByteArray original; QByteArray from; QByteArray to; };
    const QByteArray utf8 = kConfig.toUtf8();
    const QByteArray ansi = encodeText(kConfig, TextEncoding::Windows1252);
    const Case cases[] = {
        {"UTF-8", utf8, "Empresa=Pe\xC3\xB1" "a y C\xC3\xAD" "a", "Empresa=Ca\xC3\xB1\xC3\xB3n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8, "Empresa=Pe\xC3\xB1" "a y C\xC3\xAD" "a", "Empresa=Ca\xC3\xB1\xC3\xB3n"},
        {"Windows-1252", ansi, "Empresa=Pe\xF1" "a y C\xED" "a", "Empresa=Ca\xF1\xF3n"},
        {"Windows-1252, LF", replaced(ansi, "\r\n", "\n"), "Empresa=Pe\xF1" "a y C\xED" "a", "Empresa=Ca\xF1\xF3n"},
    };
    for (const Case &c : cases) {
        write(c.original);
        TIniFile ini(path);
        ini.WriteString("configuración", "EMPRESA", "Cañón");
        EXPECT_EQ(read(), replaced(c.original, c.from, c.to)) << c.what;
        EXPECT_EQ(TIniFile(path).ReadString("Configuración", "Empresa", ""), "Cañón") << c.what;
    }
}

TEST_F(IniFileTest, RewritingTheSameValueLeavesTheFileAlone)
{
    write(kConfig.toUtf8());
    TIniFile ini(path);
    ini.WriteString("Microsoft SQL Server", "AliasBaseDatosGeneral", "GENERAL");
    EXPECT_EQ(read(), kConfig.toUtf8());
}

TEST_F(IniFileTest, ChangedValueKeepsNameAndSpacing)
{
    write("[A]\r\n  Clave =  vieja  \r\n");
    TIniFile ini(path);
    ini.WriteString("a", "CLAVE", "nueva");
    EXPECT_EQ(read(), QByteArray("[A]\r\n  Clave =  nueva\r\n"));
}

TEST_F(IniFileTest, NewKeyGoesAtTheEndOfItsSection)
{
    write(kConfig.toUtf8());
    TIniFile ini(path);
    ini.WriteString("Microsoft SQL Server", "ProviderMSSQL", "SQLOLEDB");
    ini.WriteString("Configuración pedro", "AnularModalidadCoat", "NO");
    QString expected = kConfig;
    expected.replace("ClaveUsuarioSQL=065066067\r\n", "ClaveUsuarioSQL=065066067\r\nProviderMSSQL=SQLOLEDB\r\n");
    expected += "AnularModalidadCoat=NO\r\n";
    EXPECT_EQ(QString::fromUtf8(read()), expected);
}

TEST_F(IniFileTest, NewKeyInASectionWithoutKeys)
{
    write("[A]\n; nada todavía\n\n\n[B]\nx=1");
    TIniFile ini(path);
    ini.WriteString("A", "k", "v");
    ini.WriteString("B", "y", "2");                   // the last line had no line break
    EXPECT_EQ(QString::fromUtf8(read()), "[A]\n; nada todavía\nk=v\n\n\n[B]\nx=1\ny=2\n");
}

TEST_F(IniFileTest, MalformedLinesAreKeptOnWriting)
{
    const QByteArray original = "suelta=antes\r\n[A]\r\nsin igual\r\n=sin nombre\r\n[sin cierre\r\n";
    write(original);
    TIniFile ini(path);
    ini.WriteString("A", "k", "v");
    EXPECT_EQ(read(), original + "k=v\r\n");
}

TEST_F(IniFileTest, NewSectionGoesAtTheEnd)
{
    write("[A]\r\nx=1");
    TIniFile ini(path);
    ini.WriteString("Configuración", "AnularModalidadCoat", "NO");
    ini.WriteString("Configuración", "AspectoAplicacion", "Raduroza");
    EXPECT_EQ(read(), QByteArray("[A]\r\nx=1\r\n\r\n[Configuraci\xF3n]\r\nAnularModalidadCoat=NO\r\n"
                                 "AspectoAplicacion=Raduroza\r\n"));
    EXPECT_EQ(ini.Encoding(), TextEncoding::Windows1252);
}

TEST_F(IniFileTest, WritingCreatesAMissingFile)
{
    TIniFile ini(path);
    ini.WriteString("Configuración", "Empresa", "Peña");
    EXPECT_EQ(read(), QByteArray("[Configuraci\xF3n]\r\nEmpresa=Pe\xF1" "a\r\n"));
    EXPECT_EQ(ini.ReadString("configuración", "empresa", ""), "Peña");
}

TEST_F(IniFileTest, TextWindows1252CannotHoldSwitchesToUtf8)
{
    write(encodeText(kConfig, TextEncoding::Windows1252));
    TIniFile ini(path);
    ini.WriteString("Configuración", "Empresa", "Ωmega Łódź");
    const QByteArray bytes = read();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    QString expected = kConfig;
    expected.replace("Empresa=Peña y Cía", "Empresa=Ωmega Łódź");
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + expected.toUtf8());
    EXPECT_EQ(ini.Encoding(), TextEncoding::Utf8Bom);
    EXPECT_EQ(TIniFile(path).ReadString("Configuración", "Empresa", ""), "Ωmega Łódź");
}

TEST_F(IniFileTest, AccentsRoundTripInBothEncodings)
{
    for (const TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf8, TextEncoding::Utf8Bom}) {
        write(encodeText(QStringLiteral("[Configuración]\r\nx=ñ\r\n"), encoding));
        TIniFile ini(path);
        ini.WriteString("Configuración", "Empresa", "Peña");
        ini.WriteString("Configuración José", "Aspecto", "Año €");
        const TIniFile other(path);
        EXPECT_EQ(other.ReadString("CONFIGURACIÓN", "empresa", ""), "Peña");
        EXPECT_EQ(other.ReadString("configuración josé", "aspecto", ""), "Año €");
        EXPECT_EQ(other.ReadString("Configuración", "x", ""), "ñ");
        EXPECT_EQ(other.Encoding(), encoding);
        EXPECT_EQ(detectEncoding(read()), encoding);
    }
}

TEST_F(IniFileTest, ValuesReadBackAsWritten)
{
    TIniFile ini(path);
    const QString values[] = {
        "  delante", "detrás  ", " ambos ", "\"entre dobles\"", "'entre simples'", "\"", "'a\"", "a=b;c",
        "", "#no es comentario", "[no es sección]", "\t", QString(QChar(0)) + "nulo",
    };
    int n = 0;
    for (const QString &value : values)
        ini.WriteString("V", QStringLiteral("k%1").arg(n++), value);
    n = 0;
    const TIniFile other(path);
    for (const QString &value : values)
        EXPECT_EQ(other.ReadString("V", QStringLiteral("k%1").arg(n++), "default"), value) << value.toStdString();
}

TEST_F(IniFileTest, IntegersAndBooleansWritten)
{
    TIniFile ini(path);
    ini.WriteInteger("N", "i", -17);
    ini.WriteBool("N", "si", true);
    ini.WriteBool("N", "no", false);
    EXPECT_EQ(read(), QByteArray("[N]\r\ni=-17\r\nsi=1\r\nno=0\r\n"));
    EXPECT_EQ(ini.ReadInteger("N", "i", 0), -17);
    EXPECT_TRUE(ini.ReadBool("N", "si", false));
    EXPECT_FALSE(ini.ReadBool("N", "no", true));
}

TEST_F(IniFileTest, InvalidNamesAndValuesAreRefused)
{
    write(kConfig.toUtf8());
    TIniFile ini(path);
    const QString badSections[] = {"", "   ", "a\r\nb", "a\nb"};
    for (const QString &s : badSections)
        EXPECT_THROW(ini.WriteString(s, "k", "v"), EIniFileException) << s.toStdString();
    const QString badKeys[] = {"", " ", "a=b", "[k]", ";k", "#k", "a\rb"};
    for (const QString &k : badKeys)
        EXPECT_THROW(ini.WriteString("S", k, "v"), EIniFileException) << k.toStdString();
    EXPECT_THROW(ini.WriteString("S", "k", "línea\r\n[Inyectada]"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "k", "a\nb"), EIniFileException);
    EXPECT_EQ(read(), kConfig.toUtf8());
}

TEST_F(IniFileTest, EraseSection)
{
    write(kConfig.toUtf8());
    TIniFile ini(path);
    ini.EraseSection("CONFIGURACIÓN");
    QString expected = kConfig;
    expected.remove("[Configuración]\r\nAspectoAplicacion=Raduroza\r\nEmpresa=Peña y Cía\r\nlínea sin igual\r\n\r\n");
    EXPECT_EQ(QString::fromUtf8(read()), expected);
    EXPECT_FALSE(ini.SectionExists("Configuración"));
    EXPECT_TRUE(ini.SectionExists("Configuración pedro"));

    const QByteArray before = read();
    ini.EraseSection("No existe");
    EXPECT_EQ(read(), before);
}

TEST_F(IniFileTest, EraseRepeatedSectionKeepsTrailingComments)
{
    write("[A]\r\nx=1\r\n; sobre B\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\n");
    TIniFile ini(path);
    ini.EraseSection("a");
    EXPECT_EQ(read(), QByteArray("; sobre B\r\n[B]\r\ny=2\r\n"));
    EXPECT_EQ(ini.ReadSections(), QStringList({"B"}));
}

TEST_F(IniFileTest, DeleteKey)
{
    write("[A]\r\nx=1\r\nX=2\r\ny=3\r\n[B]\r\nx=4\r\n");
    TIniFile ini(path);
    ini.DeleteKey("a", "x");                           // every line of that name in the section
    EXPECT_EQ(read(), QByteArray("[A]\r\ny=3\r\n[B]\r\nx=4\r\n"));
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    EXPECT_EQ(ini.ReadString("B", "x", ""), "4");

    const QByteArray before = read();
    ini.DeleteKey("A", "falta");
    ini.DeleteKey("Falta", "y");
    EXPECT_EQ(read(), before);
}

TEST_F(IniFileTest, WritesLeaveNoTemporaryFiles)
{
    TIniFile ini(path);
    for (int i = 0; i < 5; ++i)
        ini.WriteInteger("A", QStringLiteral("k%1").arg(i), i);
    ini.DeleteKey("A", "k0");
    ini.UpdateFile();
    EXPECT_EQ(folderEntries(), QStringList({"KRMVEX.INI"}));
}

TEST_F(IniFileTest, SeesChangesMadeByOthers)
{
    TIniFile first(path);
    TIniFile second(path);
    first.WriteString("A", "x", "1");
    EXPECT_EQ(second.ReadString("A", "x", ""), "1");
    second.WriteString("A", "y", "2");
    EXPECT_EQ(first.ReadString("A", "y", ""), "2");
    first.WriteString("A", "x", "3");                  // does not lose the other's key
    EXPECT_EQ(read(), QByteArray("[A]\r\nx=3\r\ny=2\r\n"));
    EXPECT_EQ(first.ReadString("A", "x", ""), "3");
    write("[A]\r\nx=4\r\ny=5\r\n");                     // same size, same file, at once
    EXPECT_EQ(first.ReadString("A", "x", ""), "4");
}

// ---------------------------------------------------------------------------------------
// Bad files

TEST_F(IniFileTest, BinaryFileNeverCrashes)
{
    QByteArray bytes;
    quint32 seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes.append(char(seed >> 24));
        if (i % 97 == 0)
            bytes.append("[S]\n");
        if (i % 89 == 0)
            bytes.append("k=v\r");
    }
    write(bytes);
    TIniFile ini(path);
    for (const QString &section : ini.ReadSections()) {
        TStringList values;
        ini.ReadSectionValues(section, values);
    }
    EXPECT_TRUE(ini.SectionExists("S"));
    ini.WriteString("S", "nueva", "Peña");
    ini.WriteString("Nueva sección", "k", "v");
    const TIniFile other(path);
    EXPECT_EQ(other.ReadString("S", "nueva", ""), "Peña");
    EXPECT_EQ(other.ReadString("Nueva sección", "k", ""), "v");
    ini.EraseSection("S");
    EXPECT_FALSE(other.ValueExists("S", "nueva"));
}

TEST_F(IniFileTest, Utf16FileIsReadAndKept)
{
    write(encodeText(QStringLiteral("[Configuración]\r\nEmpresa=Peña\r\n"), TextEncoding::Utf16LE));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Configuración", "Empresa", ""), "Peña");
    ini.WriteString("Configuración", "Otra", "Ω");
    EXPECT_EQ(read(), encodeText(QStringLiteral("[Configuración]\r\nEmpresa=Peña\r\nOtra=Ω\r\n"), TextEncoding::Utf16LE));
}

// Bytes that are not valid in the encoding the file declares: every key that decodes reads,
// and no change rewrites the file, which would replace the bytes that did not decode.
TEST_F(IniFileTest, FileNotValidInItsEncodingIsReadButNeverRewritten)
{
    const QByteArray texto("[Configuración]\r\nEmpresa=Pe\xF1" "a\r\nAspectoAplicacion=Oscuro\r\n");
    const QByteArray utf16 = encodeText(QStringLiteral("[Configuración]\r\nAspectoAplicacion=Oscuro\r\n"),
                                        TextEncoding::Utf16LE);
    const struct {
        const char *caso;
        QByteArray bytes;
    } casos[] = {
        // Windows-1252 "ñ" after a UTF-8 byte-order mark.
        {"utf-8", QByteArray("\xEF\xBB\xBF") + texto},
        // UTF-16 cut in the middle of a character.
        {"utf-16", utf16 + QByteArray("x")},
    };
    for (const auto &c : casos) {
        write(c.bytes);
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("Configuración", "AspectoAplicacion", ""), "Oscuro") << c.caso;
        EXPECT_THROW(ini.WriteString("Configuración", "AnularModalidadCoat", "NO"), EIniFileException) << c.caso;
        EXPECT_THROW(ini.DeleteKey("Configuración", "AspectoAplicacion"), EIniFileException) << c.caso;
        EXPECT_THROW(ini.EraseSection("Configuración"), EIniFileException) << c.caso;
        // A change that changes nothing is no change.
        ini.WriteString("Configuración", "AspectoAplicacion", "Oscuro");
        EXPECT_EQ(read(), c.bytes) << c.caso;
        EXPECT_EQ(folderEntries(), QStringList{"KRMVEX.INI"}) << c.caso;
    }
}

TEST_F(IniFileTest, UnreadableOrUnwritablePlacesGiveClearErrors)
{
    const TIniFile folder(dir.path());                  // a folder, not a file
    EXPECT_THROW(folder.ReadString("A", "x", ""), EIniFileException);

    TIniFile nowhere(dir.filePath("no/such/folder/KRMVEX.INI"));
    EXPECT_EQ(nowhere.ReadString("A", "x", "d"), "d");
    try {
        nowhere.WriteString("A", "x", "1");
        FAIL();
    } catch (const EIniFileException &e) {
        EXPECT_TRUE(e.message().startsWith("Unable to write to ")) << e.what();
    }
}

TEST_F(IniFileTest, ReadOnlyFileIsNotWritten)
{
    write("[A]\r\nx=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    TIniFile ini(path);
    EXPECT_THROW(ini.WriteString("A", "x", "2"), EIniFileException);
    EXPECT_THROW(ini.DeleteKey("A", "x"), EIniFileException);
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(read(), QByteArray("[A]\r\nx=1\r\n"));
}

TEST_F(IniFileTest, FileTooLargeForAConfigurationIsRefused)
{
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(65) * 1024 * 1024)); // sparse: no real disk use
    }
    const TIniFile ini(path);
    EXPECT_THROW(ini.ReadString("A", "x", ""), EIniFileException);
    TIniFile writer(path);
    EXPECT_THROW(writer.WriteString("A", "x", "1"), EIniFileException);
    EXPECT_EQ(QFileInfo(path).size(), qint64(65) * 1024 * 1024);
}
