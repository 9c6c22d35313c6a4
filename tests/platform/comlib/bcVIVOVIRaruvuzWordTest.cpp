// Word documents into PDF through LibreOffice: the PDF takes the target's name and nothing
// else stays behind; a document that is missing, or a machine without LibreOffice, leaves the
// target as it was and says why.
#include "platform/comlib/bcVIVOVIRaruvuz.h"
#include "tests/support/DocumentoWordPrueba.h"
#include "tests/support/SinLibreOffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing PDF fails the comparisons
// instead of passing unnoticed.
QByteArray LeerSalida(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The target already exists with other bytes, so success means replacing it and not just creating
// it.
TEST(BcVIVOVIRaruvuzWord, AWordDocumentBecomesThePdfTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString word = dir.filePath(QStringLiteral("carta.docx"));
    CrearDocxCuerpo(word, R"(<w:p><w:r><w:t>Carta de prueba</w:t></w:r></w:p>)");
    const QString destino = dir.filePath(QStringLiteral("salida.pdf"));
    QFile previo(destino);
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("anterior");
    // The QFile lives until the end of the test, so without this close the old bytes could still
    // be in its buffer while the conversion runs.
    previo.close();
    TbcVIVOVIRaruvuz com;
    QString error;
    ASSERT_TRUE(com.MSWordAPDF(word, destino, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    // A PDF file begins with this signature; the old "anterior" would not pass.
    EXPECT_TRUE(LeerSalida(destino).startsWith("%PDF-"));
    // AllEntries takes in folders as well as files, so a working folder left beside the target
    // would also fail the comparison.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("carta.docx"), QStringLiteral("salida.pdf")}));
}

// Two failures run one after the other against the same target, and its bytes are compared once at
// the end, so neither of them may touch it.
TEST(BcVIVOVIRaruvuzWord, AFailedConversionLeavesTheTargetAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString word = dir.filePath(QStringLiteral("carta.docx"));
    CrearDocxCuerpo(word, R"(<w:p><w:r><w:t>Carta</w:t></w:r></w:p>)");
    const QString destino = dir.filePath(QStringLiteral("salida.pdf"));
    QFile previo(destino);
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("anterior");
    previo.close();
    TbcVIVOVIRaruvuz com;
    QString error;
    EXPECT_FALSE(com.MSWordAPDF(dir.filePath(QStringLiteral("falta.docx")), destino, error));
    // The error has to name the document that was not found.
    EXPECT_TRUE(error.contains(QStringLiteral("falta.docx"))) << error.toStdString();
    {
        // The object stands for a machine without LibreOffice while it lives, so the block must
        // enclose the call and end before anything that needs the converter.
        SinLibreOffice sin;
        // The document exists this time, which leaves the absent converter as the reason for the
        // failure.
        EXPECT_FALSE(com.MSWordAPDF(word, destino, error));
        EXPECT_TRUE(error.contains(QStringLiteral("LibreOffice no está instalado"))) << error.toStdString();
    }
    EXPECT_EQ(LeerSalida(destino), QByteArray("anterior"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("carta.docx"), QStringLiteral("salida.pdf")}));
}
