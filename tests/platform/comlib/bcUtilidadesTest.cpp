// The payment-gateway signature: checked against values computed separately with the openssl
// command line (3DES-CBC of the zero-padded identifier, then HMAC-SHA256).
#include "platform/comlib/bcUtilidades.h"

#include <gtest/gtest.h>

namespace {

// base64 of the 24 bytes "0123456789abcdefABCDEFGH".
const QString kClave = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZkFCQ0RFRkdI");

TEST(bcUtilidades, CalcularSHA256FirmaSegunElEsquemaDeLaPasarela)
{
    const struct
    {
        const char *texto;
        const char *operacion;
        const char *firma;
    } casos[] = {
        // An identifier shorter than a block is padded with zero bytes.
        {"<DATOSENTRADA><DS_MERCHANT_AMOUNT>12345</DS_MERCHANT_AMOUNT></DATOSENTRADA>", "1234",
         "Xi9oPxYTRHdZMGJ69L+NMXJuMV7bRPHdLm7gfGx2s/E="},
        // One of exactly a block is not padded; the text is signed as UTF-8.
        {"año", "12345678", "+VLCN5OREhVfPAvstGgxWg++HrlaEfEpq3AgBW9UHwM="},
        // One of nine bytes takes two blocks.
        {"x", "123456789", "RHOPCqKUFMX712GEP/9WSSKHeZp+BeKuGB945sdN6vo="},
    };
    TbcUtilidades u;
    for (const auto &c : casos) {
        QString firma, error;
        ASSERT_TRUE(u.CalcularSHA256(QString::fromUtf8(c.texto), QString::fromUtf8(c.operacion), kClave, firma, error))
            << error.toStdString();
        EXPECT_EQ(firma, QString::fromLatin1(c.firma)) << c.operacion;
    }
}

TEST(bcUtilidades, CalcularSHA256RechazaClavesYOperacionesNoValidas)
{
    TbcUtilidades u;
    for (const QString &clave : {QString(), QStringLiteral("no es base64 !!"), QStringLiteral("MDEyMzQ1Njc4OWFi"),
                                 QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZkFCQ0RFRkdISUpL")}) {
        QString firma = QStringLiteral("anterior"), error;
        EXPECT_FALSE(u.CalcularSHA256(QStringLiteral("x"), QStringLiteral("1"), clave, firma, error)) << clave.toStdString();
        EXPECT_TRUE(firma.isEmpty());
        EXPECT_FALSE(error.isEmpty());
        if (!clave.isEmpty()) {
            EXPECT_FALSE(error.contains(clave));
        }
    }
    QString firma, error;
    EXPECT_FALSE(u.CalcularSHA256(QStringLiteral("x"), QString(), kClave, firma, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
