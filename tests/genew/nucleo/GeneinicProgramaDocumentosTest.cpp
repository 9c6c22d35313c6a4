// The document program's operations, run against a small document program the test writes:
// it records its arguments and the files it is given, and answers a verification as the test
// tells it ("ok", "error" or nothing at all), or fails ("falla").
#include "tests/genew/GeneinicPrueba.h"

#include "platform/rtl/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Stands in for the document program. Each call logs the argument count and the first two
// arguments, and copies the parameter file before the caller can delete it. The tr calls drop the
// carriage return of the CRLF lines, which would otherwise end up in the paths. The mode is read
// after the copies, so a run in mode "falla" still leaves its records before it exits with 3. A
// missing mode file matches no case: nothing is written and the exit code is 0.
const char kProgramaDocumentos[] = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s|%s|%s\n' "$#" "$1" "$2" >> "$dir/argumentos.log"
cp "$2" "$dir/parametros.ultimo"
valores=$(sed -n 's/^PathArchivoValores=//p' "$2" | tr -d '\r')
[ -n "$valores" ] && cp "$valores" "$dir/valores.ultimo"
resultado=$(sed -n 's/^PathResultado=//p' "$2" | tr -d '\r')
modo=$(cat "$dir/modo" 2>/dev/null)
if [ "$modo" = falla ]; then echo 'No existe el documento' >&2; exit 3; fi
if [ -n "$resultado" ]; then
  case "$modo" in
    ok) printf 'Firmante=Ana Pérez\r\nValida=SI\r\n' > "$resultado" ;;
    error) printf 'Resultado\r\nError\r\n' > "$resultado" ;;
  esac
fi
exit 0
)";

// Puts the script and an INI naming it in a temporary folder, so that the operations of nucleo
// start a real process. Tests then look at what the script left beside itself, at the messages in
// simples and at what remains in CarpetaTemporal.
class ProgramaDocumentos : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // again here.
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        // Ends in a slash because file names are appended to it directly.
        CarpetaPrograma = dir.path() + u'/';
        // A folder of its own, empty at the start: whatever is found in it after a call was left
        // behind by that call.
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        // Kept apart from CarpetaPrograma, so the records of this script cannot be confused with
        // those of a copy started from the program folder.
        programa = dir.filePath(QStringLiteral("programa/krmlextdx.sh"));
        QDir().mkpath(QFileInfo(programa).absolutePath());
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kProgramaDocumentos);
        // Closed before it is run: the contents must be on disk, and Linux refuses to execute a
        // file that is still open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("ProgramaDocumentos"),
                                         programa);
    }

    // Latin-1 turns each byte into the code unit of the same value, so the tests can check the
    // exact bytes of a file. A file that does not exist reads as empty text, the same as an empty
    // file.
    QString Leer(const QString &nombre) const
    {
        QFile f(QFileInfo(programa).absolutePath() + u'/' + nombre);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // One entry per call. Skipping empty parts drops the piece after the last line break, and with
    // no log at all the list is empty.
    QStringList Argumentos() const { return Leer(QStringLiteral("argumentos.log")).split(u'\n', Qt::SkipEmptyParts); }
    // Opening for writing truncates, so the new mode replaces the one before. It stays in force
    // for later calls of the same test.
    void Modo(const QByteArray &modo)
    {
        QFile f(QFileInfo(programa).absolutePath() + QStringLiteral("/modo"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(modo);
    }
    // Hidden files are listed too, so a leftover whose name begins with a dot is also noticed.
    QStringList ArchivosTemporales() const { return QDir(CarpetaTemporal).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString programa;
};

} // namespace

TEST_F(ProgramaDocumentos, PrintingPassesTheOperationWordAndAnEmptyOneForOtherTypes)
{
    nucleo->ImprimirDocumentoExt(QStringLiteral("/docs/factura.doc"), QStringLiteral("Láser 1"), QStringLiteral("DOC"));
    // Checked before the next print, because the script overwrites this copy on each call. The
    // accented letter has to arrive as the single byte E1.
    EXPECT_EQ(Leer(QStringLiteral("parametros.ultimo")),
              QStringLiteral("PathDocumento=/docs/factura.doc\r\nNombreImpresora=L\xe1ser 1\r\n"));
    nucleo->ImprimirDocumentoExt(QStringLiteral("/docs/factura.pdf"), QStringLiteral("PDF1"), QStringLiteral("PDF"));
    // ODT has no operation word of its own, so the first argument is expected to be empty.
    nucleo->ImprimirDocumentoExt(QStringLiteral("/docs/factura.odt"), QStringLiteral("PDF1"), QStringLiteral("ODT"));
    const QStringList llamadas = Argumentos();
    ASSERT_EQ(llamadas.size(), 3);
    const QString temporal = QDir(CarpetaTemporal).path();
    const QStringList operaciones = {QStringLiteral("ImprimirDocumentoWord"), QStringLiteral("ImprimirDocumentoPDF"),
                                     QString()};
    QStringList parametros;
    for (int i = 0; i < 3; ++i) {
        // Empty parts are kept here: the third call is logged as "2||path" and must still split
        // into three.
        const QStringList partes = llamadas.at(i).split(u'|');
        ASSERT_EQ(partes.size(), 3) << llamadas.at(i).toStdString();
        EXPECT_EQ(partes.at(0), QStringLiteral("2")); // an empty operation word is still an argument
        EXPECT_EQ(partes.at(1), operaciones.at(i));
        EXPECT_TRUE(partes.at(2).startsWith(temporal + u'/')) << partes.at(2).toStdString();
        EXPECT_TRUE(partes.at(2).endsWith(QLatin1String(".INI")));
        EXPECT_EQ(QFileInfo(partes.at(2)).completeBaseName().size(), 36);
        parametros << partes.at(2);
    }
    EXPECT_EQ(parametros.removeDuplicates(), 0); // every call has its own work files
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u',').toStdString();
    // The calls leave the current directory at the program folder. absolutePath gives no final
    // slash, so one is added to both sides.
    EXPECT_EQ(QDir::currentPath() + u'/', QDir(CarpetaPrograma).absolutePath() + u'/');
}

TEST_F(ProgramaDocumentos, WordDocumentsGetTheirValuesFile)
{
    // The last line has no line break on purpose; the values file is expected to end with one.
    const QString valores = QStringLiteral("Cliente=Comercial Núñez\r\nImporte=1.234,50");
    nucleo->ReemplazarValoresDocumentoWord(QStringLiteral("/docs/oferta.docx"), valores);
    QStringList llamadas = Argumentos();
    ASSERT_EQ(llamadas.size(), 1);
    const QString archivoParametros = llamadas.at(0).section(u'|', 2);
    EXPECT_EQ(llamadas.at(0).section(u'|', 1, 1), QStringLiteral("ReemplazarValoresDocumentoWord"));
    // Both work files share a base name: taking the 4 characters of ".INI" off the parameter path
    // and adding ".VAL" gives the values path.
    const QString archivoValores = archivoParametros.left(archivoParametros.size() - 4) + QStringLiteral(".VAL");
    EXPECT_EQ(Leer(QStringLiteral("parametros.ultimo")),
              QStringLiteral("PathDocumento=/docs/oferta.docx\r\nPathArchivoValores=") + archivoValores
                  + QStringLiteral("\r\n"));
    // The literal is split after \xf1 because the following "e" would be read as another
    // hexadecimal digit.
    EXPECT_EQ(Leer(QStringLiteral("valores.ultimo")), QStringLiteral("Cliente=Comercial N\xfa\xf1""ez\r\nImporte=1.234,50\r\n"));

    nucleo->AbrirDocumentoWord(QStringLiteral("/docs/oferta.docx"), valores);
    llamadas = Argumentos();
    ASSERT_EQ(llamadas.size(), 2);
    EXPECT_EQ(llamadas.at(1).section(u'|', 1, 1), QStringLiteral("AbrirDocumentoWord"));
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u',').toStdString();
}

TEST_F(ProgramaDocumentos, VerificationAnswersTheProgramsResult)
{
    struct Caso
    {
        QByteArray modo;
        bool firmado;
        QString datos;
    };
    const Caso casos[] = {
        {"ok", true, QStringLiteral("Firmante=Ana Pérez\r\nValida=SI\r\n")},
        {"error", false, QString()},
        // A program that wrote no result: the parameter file is as it was written.
        {"nada", false, QString()},
    };
    for (const Caso &c : casos) {
        // "nada" matches no branch of the script, which then ends with success and without writing
        // a result.
        Modo(c.modo);
        // Starts with a text, so that the cases expecting an empty one show that the call cleared
        // it.
        QString datos = QStringLiteral("anterior");
        EXPECT_EQ(nucleo->VerificarFirmaElectronica(QStringLiteral("/docs/firmado.pdf"), datos), c.firmado)
            << c.modo.constData();
        // In the "ok" case the script writes é as UTF-8 bytes, and the text must come back with
        // the letter intact.
        EXPECT_EQ(datos, c.datos) << c.modo.constData();
        EXPECT_EQ(Argumentos().last().section(u'|', 1, 1), QStringLiteral("VerificarFirmaElectronica"));
        EXPECT_TRUE(ArchivosTemporales().isEmpty());
    }
    // The copy is from the last case, taken before the script could write any result, so it shows
    // the parameters as the caller wrote them. Just the start is compared, as the file name
    // differs between calls.
    EXPECT_TRUE(Leer(QStringLiteral("parametros.ultimo"))
                    .startsWith(QStringLiteral("PathDocumento=/docs/firmado.pdf\r\nPathResultado=")
                                + QDir(CarpetaTemporal).path()));
}

TEST_F(ProgramaDocumentos, AProgramThatCannotStartIsReportedAndTheWorkFilesGo)
{
    // Replaces the path written by SetUp with one in a folder that does not exist, so the process
    // cannot be created.
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("ProgramaDocumentos"),
                                     dir.filePath(QStringLiteral("no_existe/KRMLEXTDX.EXE")));
    QString datos = QStringLiteral("anterior");
    EXPECT_FALSE(nucleo->VerificarFirmaElectronica(QStringLiteral("/docs/firmado.pdf"), datos));
    EXPECT_TRUE(datos.isEmpty());
    // The second failure is of an operation that also has a values file, which must be removed as
    // well.
    nucleo->AbrirDocumentoWord(QStringLiteral("/docs/oferta.docx"), QStringLiteral("A=1"));
    // One message for each of the two failed operations.
    ASSERT_EQ(simples.size(), 2);
    EXPECT_TRUE(simples.at(0).startsWith(QStringLiteral("Error de Creación del Proceso: ")));
    EXPECT_TRUE(ArchivosTemporales().isEmpty());
    // The script never ran, so there is no log to read.
    EXPECT_TRUE(Argumentos().isEmpty());
}

TEST_F(ProgramaDocumentos, TheDefaultProgramIsInTheProgramFolder)
{
    // Overwrites the path set by SetUp, so the program to start is the one copied below into
    // CarpetaPrograma.
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("ProgramaDocumentos"), QString());
    QFile::copy(programa, CarpetaPrograma + QStringLiteral("KRMLEXTDX.EXE"));
    QFile(CarpetaPrograma + QStringLiteral("KRMLEXTDX.EXE")).setPermissions(QFile(programa).permissions());
    nucleo->ImprimirDocumentoExt(QStringLiteral("/docs/a.pdf"), QStringLiteral("P"), QStringLiteral("PDF"));
    // The copy writes its records beside itself, in the program folder.
    QFile registro(CarpetaPrograma + QStringLiteral("argumentos.log"));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    // The third field is a work file path that changes with each run, so the comparison stops
    // before it.
    EXPECT_TRUE(registro.readAll().startsWith("2|ImprimirDocumentoPDF|"));
}

TEST_F(ProgramaDocumentos, AFailureOfTheProgramIsShownWithItsReason)
{
    Modo("falla");
    // Values outside the Windows code page reach the program whole, in UTF-8.
    nucleo->ReemplazarValoresDocumentoWord(QStringLiteral("/docs/oferta.docx"), QStringLiteral("Cliente=Łódź Ōsaka"));
    // toLatin1 undoes the decoding of Leer and gives back the raw bytes. They start with the UTF-8
    // byte order mark EF BB BF, which marks the file as not being in the code page. Ł, for
    // example, arrives as C5 81.
    EXPECT_EQ(Leer(QStringLiteral("valores.ultimo")).toLatin1(), QByteArray("\xEF\xBB\xBF""Cliente=\xC5\x81\xC3\xB3""d\xC5\xBA \xC5\x8C""saka\r\n"));
    QString datos = QStringLiteral("anterior");
    EXPECT_FALSE(nucleo->VerificarFirmaElectronica(QStringLiteral("/docs/firmado.pdf"), datos));
    EXPECT_TRUE(datos.isEmpty());
    ASSERT_EQ(simples.size(), 2);
    // The reason is what the script wrote to its error output, without the line break that echo
    // adds.
    EXPECT_EQ(simples.at(0), QStringLiteral("El programa de documentos no ha podido completar la operación "
                                            "\"ReemplazarValoresDocumentoWord\" con el documento /docs/oferta.docx. "
                                            "Motivo: No existe el documento"));
    EXPECT_TRUE(simples.at(1).contains(QStringLiteral("\"VerificarFirmaElectronica\"")));
    EXPECT_TRUE(ArchivosTemporales().isEmpty());
}
