// The HTTP client's answer headers and the two failures callers retry: a connection dropped
// before any answer and an answer that is not HTTP; the body kept as sent.
#include "platform/net/ClienteHTTP.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <gtest/gtest.h>

namespace {

bool Enviar(const ServidorHttpPrueba &s, TRespuestaHTTP &r, QString &error)
{
    prueba::AsegurarAplicacion();
    TPeticionHTTP p;
    p.Direccion = s.Direccion(QStringLiteral("/x"));
    p.Cabeceras = {{"Accept-Encoding", "gzip, deflate, br"}};
    p.Cuerpo = "cuerpo";
    return EnviarPeticionHTTP(p, r, error);
}

} // namespace

TEST(ClienteHTTP, CabecerasDeLaRespuestaYCuerpoSinDescodificar)
{
    ServidorHttpPrueba s([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.estado = 500;
        r.cuerpo = QByteArray("\x1f\x8b\x08\x00", 4);
        r.cabeceras = {{"Content-Encoding", "gzip"}, {"eus-bizkaia-n3-identificativo", "X1"}};
        return r;
    });
    TRespuestaHTTP r;
    QString error;
    ASSERT_TRUE(Enviar(s, r, error)) << qPrintable(error);
    EXPECT_EQ(r.Estado, 500);
    EXPECT_EQ(r.Cuerpo, QByteArray("\x1f\x8b\x08\x00", 4));
    EXPECT_TRUE(r.Cabeceras.contains(std::pair<QByteArray, QByteArray>("eus-bizkaia-n3-identificativo", "X1")));
    EXPECT_TRUE(r.Cabeceras.contains(std::pair<QByteArray, QByteArray>("Content-Encoding", "gzip")));
    EXPECT_EQ(s.peticiones().value(0).Cabecera("accept-encoding"), "gzip, deflate, br");
}

TEST(ClienteHTTP, FallosQueSeReintentan)
{
    const struct
    {
        bool cortar;
        QByteArray bruto;
        const char *texto;
    } casos[] = {{true, QByteArray(), kErrorEnvioDatos}, {false, "basura\r\n\r\n", kErrorRespuestaNoValida}};
    for (const auto &c : casos) {
        ServidorHttpPrueba s([&](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r;
            r.cortar = c.cortar;
            r.bruto = c.bruto;
            return r;
        });
        TRespuestaHTTP r;
        QString error;
        EXPECT_FALSE(Enviar(s, r, error));
        EXPECT_TRUE(error.contains(QLatin1String(c.texto))) << qPrintable(error);
        EXPECT_TRUE(r.Cabeceras.isEmpty());
    }
}
