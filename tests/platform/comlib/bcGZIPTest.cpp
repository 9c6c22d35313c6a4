// TbcGZIP: a file compressed and decompressed comes back byte for byte, the compressed file is
// gzip that zlib's own reader takes; damaged, cut or plain files give "Error:" and no target.
#include "platform/comlib/bcGZIP.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// Compresses files of several shapes, reads them back both through zlib and through the class
// itself, and then feeds the decompressor inputs it has to refuse. Files are written and read
// whole through two small helpers inside a temporary folder that goes away with the fixture. The
// result string is the sole sign of success: empty when the call worked, starting with "Error:"
// when it did not. The refusal cases are derived from one good compressed file, so each differs
// from it in a known way.
class ArchivoGZIP : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Escribir(const QString &nombre, const QByteArray &datos)
    {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        // The QFile is closed as it goes out of scope, so the bytes are on disk by the time the
        // caller uses the returned path.
        return ruta;
    }
    QByteArray Leer(const QString &ruta)
    {
        QFile f(ruta);
        // A missing file and an empty one both come back as an empty array; where the difference
        // matters the tests check the size or QFile::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(ArchivoGZIP, IdaYVueltaByteAByte)
{
    // Empty, small, and larger than the 64 KB blocks with bytes of every value.
    QByteArray grande(300 * 1024, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generador(7);
    // Indexes 0, 3, 6 and so on hold 'a' and the rest are random. About 200 KB of the 300 KB
    // therefore cannot shrink, and the compressed side is longer than one block as well.
    for (qsizetype i = 0; i < grande.size(); ++i) grande[i] = char(i % 3 ? generador.bounded(256) : 'a');
    const QList<QByteArray> casos{QByteArray(), QByteArray("<LROE>Importe 100,50 € & 12,5 %</LROE>\r\n"), grande};
    int n = 0;
    for (const QByteArray &datos : casos) {
        const QString origen = Escribir(QStringLiteral("origen%1.xml").arg(n), datos);
        const QString gz = dir.filePath(QStringLiteral("origen%1.xml.gz").arg(n));
        const QString vuelta = dir.filePath(QStringLiteral("vuelta%1.xml").arg(n));
        QString resultado;
        TbcGZIP().ComprimirArchivo(origen, gz, resultado);
        EXPECT_EQ(resultado, QString());
        const QByteArray comprimido = Leer(gz);
        // A gzip file has a 10-byte header and an 8-byte trailer, so even the empty input gives at
        // least 18 bytes. The assertion also guards the two index reads that follow.
        ASSERT_GE(comprimido.size(), 18);
        // These two bytes open a gzip file. They are checked separately because gzread passes data
        // without them through unchanged, and would accept a plain copy.
        EXPECT_EQ(quint8(comprimido[0]), 0x1f);
        EXPECT_EQ(quint8(comprimido[1]), 0x8b);
        // zlib's gzip reader gives the same bytes.
        gzFile lector = gzopen(QFile::encodeName(gz).constData(), "rb");
        ASSERT_NE(lector, nullptr);
        // The 16 spare bytes let a result longer than the original show up in the comparison, and
        // give the empty case a buffer to read into.
        QByteArray leido(datos.size() + 16, '\0');
        const int leidos = gzread(lector, leido.data(), unsigned(leido.size()));
        gzclose(lector);
        EXPECT_EQ(leido.left(leidos), datos);
        TbcGZIP().DescomprimirArchivo(gz, vuelta, resultado);
        EXPECT_EQ(resultado, QString());
        EXPECT_EQ(Leer(vuelta), datos) << "caso " << n;
        ++n;
    }
}

TEST_F(ArchivoGZIP, DanadoCortadoOSinComprimirDaError)
{
    const QString origen = Escribir(QStringLiteral("origen.xml"), QByteArray(5000, 'x') + "fin");
    const QString gz = dir.filePath(QStringLiteral("origen.xml.gz"));
    QString resultado;
    TbcGZIP().ComprimirArchivo(origen, gz, resultado);
    ASSERT_EQ(resultado, QString());
    const QByteArray bueno = Leer(gz);
    QByteArray danado = bueno;
    // XOR with a nonzero value is certain to change the byte, whatever the compressor wrote there.
    danado[danado.size() / 2] = char(danado[danado.size() / 2] ^ 0x5a);
    // The trailer is four bytes of CRC followed by four of length, so the sixth byte from the end
    // lies within the CRC.
    danado[danado.size() - 6] = char(danado[danado.size() - 6] ^ 0x01); // the CRC too
    // "cortado" loses just the final length field, with data and CRC intact. "basura detras" is a
    // complete file with six more bytes after it. "vacio" is refused because even empty content
    // has a header and a trailer once compressed.
    const QList<QPair<QString, QByteArray>> casos{{QStringLiteral("danado"), danado},
                                                  {QStringLiteral("cortado"), bueno.left(bueno.size() - 4)},
                                                  {QStringLiteral("plano"), QByteArray("<xml>no comprimido</xml>")},
                                                  {QStringLiteral("basura detras"), bueno + "basura"},
                                                  {QStringLiteral("vacio"), QByteArray()}};
    for (const auto &[nombre, datos] : casos) {
        const QString entrada = Escribir(nombre + QStringLiteral(".gz"), datos);
        const QString salida = dir.filePath(nombre + QStringLiteral(".xml"));
        TbcGZIP().DescomprimirArchivo(entrada, salida, resultado);
        EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error:"))) << nombre.toStdString() << ": " << resultado.toStdString();
        // Some of these faults show only at the end of the input, after all the data has been
        // decoded, and even then no target may remain.
        EXPECT_FALSE(QFile::exists(salida)) << nombre.toStdString();
    }
    TbcGZIP().ComprimirArchivo(dir.filePath(QStringLiteral("no existe.xml")), gz, resultado);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error:")));
}

} // namespace
