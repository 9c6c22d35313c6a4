// The secret entries of settings texts: masked when shown, encrypted when stored, the mask
// keeping the stored value (also one still in clear), other lines as typed.
#include "genew/modulo/SecretosLineas.h"

#include "platform/comlib/CifradoSecretos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SecretosLineas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
    }
    void TearDown() override { ArchivoClaveSecretos.clear(); }

    const QStringList nombres = {QStringLiteral("Clave"), QStringLiteral("Clave(Masivo)")};
    QTemporaryDir dir;
};

TEST_F(SecretosLineas, OcultarMuestraLaMascaraEnLosValoresNoVacios)
{
    EXPECT_EQ(OcultarSecretosLineas(QStringLiteral("Servidor=smtp\r\nClave=abc\r\nClave(Masivo)=\r\nOtraClave=x\r\n"), nombres),
              QStringLiteral("Servidor=smtp\r\nClave=********\r\nClave(Masivo)=\r\nOtraClave=x"));
    // Lines ending in LF alone, a line without "=" and a name in other letter case.
    EXPECT_EQ(OcultarSecretosLineas(QStringLiteral("suelta\nclave=abc"), nombres), QStringLiteral("suelta\r\nclave=********"));
    EXPECT_EQ(OcultarSecretosLineas(QString(), nombres), QString());
}

TEST_F(SecretosLineas, GuardarCifraLoEscritoYLaMascaraConservaLoGuardado)
{
    const QString cifrada = CifrarSecreto(QStringLiteral("antigua"));
    const struct
    {
        const char *editada;
        const char *guardada; // "@" stands for the encrypted "antigua"
        const char *clara;    // the clear value stored for "Clave"
    } casos[] = {
        {"Clave=nueva", "Clave=@", "nueva"},
        {"Clave=********", "Clave=@", "antigua"},
        {"Clave=********", "Clave=enclaro", "enclaro"}, // a clear value of before gets encrypted
        {"Clave=", "Clave=@", ""},
        {"Clave=********", "", ""},                     // a mask with nothing behind it stores nothing
        {"Servidor=x", "Clave=@", ""},                  // a line removed stays removed
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.editada);
        const QString guardada = QString::fromLatin1(c.guardada).replace(u'@', cifrada);
        const QString resultado = GuardarSecretosLineas(QString::fromLatin1(c.editada), guardada, nombres);
        const QString valor = resultado.section(u'=', 1);
        EXPECT_EQ(ValorSecretoLineas(QStringLiteral("Clave"), resultado), QString::fromLatin1(c.clara));
        if (!QByteArray(c.clara).isEmpty()) {
            EXPECT_TRUE(EsSecretoCifrado(valor)) << resultado.toStdString();
            EXPECT_FALSE(resultado.contains(QString::fromLatin1(c.clara)));
        }
    }
    // An encrypted value is kept as it is; other lines are kept as typed.
    const QString editada = QStringLiteral("Servidor=smtp\nClave=") + cifrada + QStringLiteral("\nClave(Masivo)=masiva");
    const QString resultado = GuardarSecretosLineas(editada, QString(), nombres);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Servidor=smtp\r\nClave=") + cifrada + QStringLiteral("\r\nClave(Masivo)=")));
    EXPECT_EQ(ValorSecretoLineas(QStringLiteral("Clave(Masivo)"), resultado), QStringLiteral("masiva"));
    // A value still stored in clear reads as it is.
    EXPECT_EQ(ValorSecretoLineas(QStringLiteral("Clave"), QStringLiteral("Clave=enclaro")), QStringLiteral("enclaro"));
}

} // namespace
