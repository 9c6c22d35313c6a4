// Secrets encrypted with the key file outside the database.
#include "platform/comlib/CifradoSecretos.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class CifradoSecretos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("nueva/clave.key"));
    }
    void TearDown() override { ArchivoClaveSecretos.clear(); }
    QTemporaryDir dir;
};

TEST_F(CifradoSecretos, IdaYVueltaConMarcaYClaveProtegida)
{
    const QString guardado = CifrarSecreto(QStringLiteral("contraseña'secreta"));
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("KRMSEC1:")));
    EXPECT_TRUE(EsSecretoCifrado(guardado));
    EXPECT_FALSE(guardado.contains(QStringLiteral("secreta")));
    EXPECT_EQ(DescifrarSecreto(guardado), QStringLiteral("contraseña'secreta"));
    // Two encryptions of one text differ (fresh nonce) and both decrypt.
    const QString otra = CifrarSecreto(QStringLiteral("contraseña'secreta"));
    EXPECT_NE(otra, guardado);
    EXPECT_EQ(DescifrarSecreto(otra), QStringLiteral("contraseña'secreta"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ArchivoClaveSecretos).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(CifradoSecretos, ValoresEnClaroYAlterados)
{
    EXPECT_EQ(DescifrarSecreto(QStringLiteral("en claro")), QStringLiteral("en claro"));
    EXPECT_EQ(DescifrarSecreto(QString()), QString());
    EXPECT_EQ(CifrarSecreto(QString()), QString());
    // One changed byte of the encrypted text, or of the tag, and nothing comes back.
    const QString guardado = CifrarSecreto(QStringLiteral("abc"));
    const QByteArray datos = QByteArray::fromBase64(guardado.mid(8).toLatin1());
    for (const int posicion : {13, int(datos.size()) - 1}) {
        QByteArray alterado = datos;
        alterado[posicion] = char(alterado[posicion] ^ 0x01);
        EXPECT_EQ(DescifrarSecreto(QStringLiteral("KRMSEC1:") + QString::fromLatin1(alterado.toBase64())), QString());
    }
    EXPECT_EQ(DescifrarSecreto(QStringLiteral("KRMSEC1:corto")), QString());
    // Another key file cannot read it.
    const QString bueno = CifrarSecreto(QStringLiteral("abc"));
    ArchivoClaveSecretos = dir.filePath(QStringLiteral("otra.key"));
    EXPECT_EQ(DescifrarSecreto(bueno), QString());
}

// Without an override the key file is the one the INI file in use names; an INI file that does
// not name one leaves the default place.
TEST_F(CifradoSecretos, ArchivoDeClaveNombradoEnElINI)
{
    ArchivoClaveSecretos.clear();
    const QString ini = dir.filePath(QStringLiteral("programa.ini"));
    const QString clave = dir.filePath(QStringLiteral("del_ini/clave.key"));
    {
        QFile archivo(ini);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(QStringLiteral("[Configuración]\nArchivoClaveSecretos=%1\n").arg(clave).toUtf8());
    }
    const auto anterior = ArchivoINISecretos();
    ArchivoINISecretos() = [ini] { return ini; };
    const QString guardado = CifrarSecreto(QStringLiteral("abc"));
    ArchivoINISecretos() = anterior;
    EXPECT_TRUE(QFile::exists(clave));
    ArchivoClaveSecretos = clave;
    EXPECT_EQ(DescifrarSecreto(guardado), QStringLiteral("abc"));
}

} // namespace
