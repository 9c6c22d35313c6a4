// The temporary PDF files of a print run becoming its target: pages in list order, the
// temporaries deleted in every case, the target written whole or not at all.
#include "genew/modulo/GenelimpPdfUnion.h"

#include "genew/modulo/GenelimpPdf.h"
#include "tests/platform/comlib/PdfPrueba.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class GenelimpPdfUnionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        destino = dir.filePath(QStringLiteral("Factura 1.pdf"));
    }

    // A temporary file of the run, as the engine saves its writer: `paginas` pages headed
    // "<etiqueta> <n>".
    QString Temporal(const QString &etiqueta, int paginas)
    {
        const QString archivo = dir.filePath(QStringLiteral("VIVOVIRaruvuzTemp%1.pdf").arg(++secuencia));
        TPdfVectorialWriter w;
        for (int n = 1; n <= paginas; ++n) {
            w.BeginPage(210, 297);
            w.DrawText(20, 20, etiqueta + u' ' + QString::number(n));
        }
        w.SaveToFile(archivo);
        return archivo;
    }
    QStringList Archivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    static void Escribir(const QString &archivo, const QByteArray &datos)
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }

    QTemporaryDir dir;
    QString destino;
    int secuencia = 0;
};

TEST_F(GenelimpPdfUnionTest, SeveralFilesAreJoinedInListOrderAndTheTemporariesDeleted)
{
    const QStringList lista = {Temporal(QStringLiteral("A"), 2), Temporal(QStringLiteral("B"), 1),
                               Temporal(QStringLiteral("C"), 3)};
    EXPECT_EQ(genelimppdf::UnirArchivosPDF(lista, destino), QString());
    EXPECT_EQ(TextosPaginasPDF(destino), QStringList({"A 1", "A 2", "B 1", "C 1", "C 2", "C 3"}));
    EXPECT_EQ(Archivos(), QStringList({"Factura 1.pdf"}));
}

TEST_F(GenelimpPdfUnionTest, OneFileIsCopiedOverTheTarget)
{
    Escribir(destino, "anterior");
    const QString unico = Temporal(QStringLiteral("A"), 2);
    QFile f(unico);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    EXPECT_EQ(genelimppdf::UnirArchivosPDF({unico}, destino), QString());
    QFile copia(destino);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), bytes);
    EXPECT_EQ(Archivos(), QStringList({"Factura 1.pdf"}));
}

TEST_F(GenelimpPdfUnionTest, WithNoFileNoTargetIsWritten)
{
    EXPECT_EQ(genelimppdf::UnirArchivosPDF({}, destino), QString());
    EXPECT_TRUE(Archivos().isEmpty());
}

TEST_F(GenelimpPdfUnionTest, FailuresGiveTheReasonAndStillDeleteTheTemporaries)
{
    const QString danado = Temporal(QStringLiteral("B"), 1);
    Escribir(danado, "%PDF-1.4\nroto");
    const QString motivo = genelimppdf::UnirArchivosPDF({Temporal(QStringLiteral("A"), 1), danado}, destino);
    EXPECT_TRUE(motivo.contains(QDir::toNativeSeparators(danado))) << motivo.toStdString();
    EXPECT_TRUE(Archivos().isEmpty());

    const QString sinCarpeta = dir.filePath(QStringLiteral("falta/Factura 1.pdf"));
    const QString copia = genelimppdf::UnirArchivosPDF({Temporal(QStringLiteral("A"), 1)}, sinCarpeta);
    EXPECT_TRUE(copia.startsWith(QStringLiteral("No se ha podido escribir el archivo"))) << copia.toStdString();
    EXPECT_TRUE(Archivos().isEmpty());
}

} // namespace
