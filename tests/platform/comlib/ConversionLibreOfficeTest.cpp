// Conversions through LibreOffice one after another and at once in one process: each gives
// its own document's text, and one LibreOffice could not do leaves the next ones working.
#include "platform/comlib/ConversionLibreOffice.h"
#include "tests/support/DocumentoWordPrueba.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// Extension, filter name and filter option, separated by colons. The UTF8 option has to agree with
// the decoding in Texto.
const QString kTexto = QStringLiteral("txt:Text (encoded):UTF8");

QString Texto(const QString &archivo)
{
    // A file that cannot be opened gives an empty string, which then fails the comparison with the
    // expected text. Trimming drops the line end the text export adds.
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

QString Docx(const QTemporaryDir &dir, const QString &nombre, const char *texto)
{
    const QString ruta = dir.filePath(nombre + QStringLiteral(".docx"));
    // `texto` enters the XML unescaped, so it must not contain & or <.
    CrearDocxCuerpo(ruta, (std::string("<w:p><w:r><w:t>") + texto + "</w:t></w:r></w:p>").c_str());
    return ruta;
}

class ConversionLibreOffice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (ProgramaLibreOffice().isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ConversionLibreOffice, UnaConversionFallidaNoImpideLasSiguientes)
{
    const QString uno = Docx(dir, QStringLiteral("uno"), "Factura 12,50");
    EXPECT_EQ(Texto(ConvertirConLibreOffice(uno, kTexto, QStringLiteral("txt"), dir.path())).toStdString(), "Factura 12,50");
    // A filter LibreOffice does not have: no document comes out.
    EXPECT_THROW(ConvertirConLibreOffice(uno, QStringLiteral("noexiste:Filtro inexistente"), QStringLiteral("noexiste"), dir.path()),
                 std::runtime_error);
    // The second document has another text, so output left over from the first conversion could
    // not pass for it.
    const QString dos = Docx(dir, QStringLiteral("dos"), "Abono -181,50");
    EXPECT_EQ(Texto(ConvertirConLibreOffice(dos, kTexto, QStringLiteral("txt"), dir.path())).toStdString(), "Abono -181,50");
}

TEST_F(ConversionLibreOffice, ConversionesALaVezDesdeDosHilos)
{
    const QString uno = Docx(dir, QStringLiteral("uno"), "Primero 2,5 %");
    const QString dos = Docx(dir, QStringLiteral("dos"), "Segundo 12,5");
    QString resultados[2];
    auto convertir = [&](int i, const QString &origen) {
        // An exception leaving a thread's function would end the whole process. Caught here, its
        // message becomes the result and shows up in the failed comparison.
        try {
            resultados[i] = Texto(ConvertirConLibreOffice(origen, kTexto, QStringLiteral("txt"), dir.path()));
        } catch (const std::exception &e) {
            resultados[i] = QString::fromUtf8(e.what());
        }
    };
    // Each thread writes its own element of `resultados`, so no lock is needed; the joins must
    // come before the results are read.
    std::thread primero(convertir, 0, uno), segundo(convertir, 1, dos);
    primero.join();
    segundo.join();
    EXPECT_EQ(resultados[0].toStdString(), "Primero 2,5 %");
    EXPECT_EQ(resultados[1].toStdString(), "Segundo 12,5");
}
