// The carrier request builders' encoders: SHA-1 over Windows-1252 bytes and files as Base64.
#include "web_services/SWEBMODU.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

// CalcularSHA1 writes lowercase hexadecimal into its second argument. The same variable serves all
// four calls, starting with a leftover text, so a result appended to the old one would fail.
TEST(CodificacionServiciosWeb, SHA1)
{
    QString resultado = QStringLiteral("previo");
    TMDServiciosWeb::CalcularSHA1(QStringLiteral("abc"), resultado);
    EXPECT_EQ(resultado, QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    // A null string hashes as zero bytes; it is neither refused nor a reason to keep the previous
    // digest.
    TMDServiciosWeb::CalcularSHA1(QString(), resultado);
    EXPECT_EQ(resultado, QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    // "ñ" is the single byte F1 of Windows-1252, not its two UTF-8 bytes; "€" is the byte 80.
    TMDServiciosWeb::CalcularSHA1(QStringLiteral("ñ"), resultado);
    EXPECT_EQ(resultado, QStringLiteral("07b7255eacbc81c051445ebe4f8c74fc8892dd3e"));
    TMDServiciosWeb::CalcularSHA1(QStringLiteral("€"), resultado);
    EXPECT_EQ(resultado, QStringLiteral("c78ebd3c85a39a596d9f5cfd2b8d240bc1b9c125"));
}

TEST(CodificacionServiciosWeb, ArchivoEnBase64)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("etiqueta.pdf"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 100 bytes make 136 Base64 characters: a full line of 76, a CRLF and 60 more. Two parts after
    // the split also mean that no CRLF closes the text.
    const QByteArray datos(100, '\xF1');
    f.write(datos);
    f.close();
    QString resultado;
    TMDServiciosWeb::ArchivoEnBase64(ruta, resultado);
    const QStringList lineas = resultado.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0].size(), 76);
    EXPECT_EQ(QByteArray::fromBase64(lineas.join(QString()).toLatin1()), datos);
    EXPECT_THROW(TMDServiciosWeb::ArchivoEnBase64(dir.filePath(QStringLiteral("no.pdf")), resultado), std::exception);
}
