// Joining PDF files: pages in list order, the destination written whole or not at all, and
// the file that could not be read named in the error.
#include "platform/comlib/bcVIVOVIRaruvuz.h"
#include "tests/platform/comlib/PdfPrueba.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fixture object of its own, so it starts with a fresh folder holding three PDFs
// of 1, 2 and 3 pages. The page counts differ and each page carries its file's letter and number,
// such as "B 2", so a lost, repeated or misplaced page shows up in the list of texts.
class BcVIVOVIRaruvuzUnionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without its folder.
        ASSERT_TRUE(dir.isValid());
        a = Ruta(QStringLiteral("a.pdf"));
        b = Ruta(QStringLiteral("b.pdf"));
        c = Ruta(QStringLiteral("c.pdf"));
        CrearPDF(a, 1, false, QStringLiteral("A"));
        CrearPDF(b, 2, true, QStringLiteral("B"));
        CrearPDF(c, 3, false, QStringLiteral("C"));
        destino = Ruta(QStringLiteral("destino.pdf"));
    }

    QString Ruta(const QString &nombre) const { return dir.filePath(nombre); }
    // Hidden files are listed too, so a temporary file left under a dot name would be seen;
    // sorting by name lets the result be compared with a fixed list.
    QStringList Archivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // A file that cannot be opened reads as empty, so comparing with "anterior" also fails when
    // the file is gone.
    static QByteArray Leer(const QString &archivo)
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Escribir(const QString &archivo, const QByteArray &datos)
    {
        QFile f(archivo);
        // ASSERT_TRUE returns from this helper only; the calling test records the failure but
        // keeps running.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The destructor of the QFile flushes and closes it on return, so the bytes are on disk
        // before the caller's next step.
        f.write(datos);
    }

    QTemporaryDir dir;
    QString a, b, c, destino;
    TbcVIVOVIRaruvuz com;
    QString error;
};

TEST_F(BcVIVOVIRaruvuzUnionTest, JoinsEveryPageInListOrderOverwritingTheDestination)
{
    Escribir(destino, "anterior");
    // As the print engine passes it: a "," after the last name.
    ASSERT_TRUE(com.MergeListaArchivosPDF(c + u',' + a + u',' + b + u',', destino, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    // The list is c, a, b, which gives 3 + 1 + 2 pages; the trailing comma adds no file and raises
    // no error.
    EXPECT_EQ(TextosPaginasPDF(destino), QStringList({"C 1", "C 2", "C 3", "A 1", "B 1", "B 2"}));
    EXPECT_EQ(Archivos(), QStringList({"a.pdf", "b.pdf", "c.pdf", "destino.pdf"}));
}

TEST_F(BcVIVOVIRaruvuzUnionTest, TheDestinationMayBeOneOfTheSources)
{
    // The destination is also the first source, so it has to be read before it is replaced, or
    // page "A 1" would be lost.
    ASSERT_TRUE(com.MergeListaArchivosPDF(a + u',' + b, a, error)) << error.toStdString();
    EXPECT_EQ(TextosPaginasPDF(a), QStringList({"A 1", "B 1", "B 2"}));
}

TEST_F(BcVIVOVIRaruvuzUnionTest, AFileThatCannotBeReadIsNamedAndNothingIsWritten)
{
    const QByteArray completo = Leer(c);
    // The cross-reference table intact, a page object broken.
    QByteArray objetoRoto = completo;
    // The space after /Page keeps the /Pages node from matching; the added bracket opens an array
    // that nothing closes.
    objetoRoto.replace("/Type /Page ", "/Type /Page [");
    // If the PDF spelled its page objects differently, nothing would be replaced and the "broken
    // object" case would run on a good file.
    ASSERT_NE(objetoRoto, completo);
    const struct
    {
        const char *caso;
        QByteArray contenido; // empty: the file is missing
    } casos[] = {
        {"not a PDF", "esto no es un PDF"},
        {"truncated", completo.left(completo.size() / 2)},
        {"broken object", objetoRoto},
        {"missing", QByteArray()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QString danado = Ruta(QStringLiteral("dañado.pdf"));
        QFile::remove(danado);
        if (!caso.contenido.isEmpty()) Escribir(danado, caso.contenido);
        // Each kind of damage is tried without and with an earlier destination: the first must not
        // be created, the second must keep its bytes.
        for (const bool existia : {false, true}) {
            QFile::remove(destino);
            if (existia) Escribir(destino, "anterior");
            // The text of the previous round names the same file and would satisfy the check below
            // if it stayed.
            error.clear();
            // The damaged file sits between two good ones, so the failure comes when there is
            // already a page that could have been written.
            EXPECT_FALSE(com.MergeListaArchivosPDF(a + u',' + danado + u',' + b, destino, error));
            EXPECT_TRUE(error.contains(QDir::toNativeSeparators(danado))) << error.toStdString();
            EXPECT_EQ(QFile::exists(destino), existia);
            if (existia) {
                EXPECT_EQ(Leer(destino), "anterior");
            }
        }
        QFile::remove(danado);
        QFile::remove(destino);
        // With the damaged file and the destination removed, anything beyond the three sources
        // would be a leftover of the failed join.
        EXPECT_EQ(Archivos(), QStringList({"a.pdf", "b.pdf", "c.pdf"}));
    }
}

TEST_F(BcVIVOVIRaruvuzUnionTest, AnEmptyListOrAnInvalidDestinationFails)
{
    // Names made only of blanks do not count, so this list is as good as empty.
    EXPECT_FALSE(com.MergeListaArchivosPDF(QStringLiteral(" , ,"), destino, error));
    EXPECT_FALSE(error.isEmpty());
    // The destination is an existing folder, which is refused with a different message from a path
    // that cannot be written, as in the next call, where the parent folder does not exist.
    EXPECT_FALSE(com.MergeListaArchivosPDF(a, dir.path(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("no válido"))) << error.toStdString();
    EXPECT_FALSE(com.MergeListaArchivosPDF(a, Ruta(QStringLiteral("falta/destino.pdf")), error));
    EXPECT_TRUE(error.contains(QStringLiteral("No se ha podido escribir"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(destino));
}

} // namespace
