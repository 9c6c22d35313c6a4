#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A stand-in kernel: keeps the degree and the collected messages, records every dialog and
// progress request, and answers dialogs with a fixed answer.
class MensajesSegunSilencio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &h = HooksGeneruti();
        h.gradoSilencioProceso = [this] { return grado; };
        h.mensajeProceso = [this] { return coleccion; };
        h.asignarMensajeProceso = [this](const QString &t) { coleccion = t; };
        h.mensaje = [this](const QString &tipo, const QString &texto, QString &respuesta,
                           const QString &defecto) {
            dialogos << tipo + u'|' + texto + u'|' + respuesta + u'|' + defecto;
            respuesta = respuestaDialogo;
        };
        h.mensajeProgreso = [this](const QString &f, const QString &t, const QString &m,
                                   const QString &v) {
            progreso << QStringList{f, t, m, v}.join(u'|');
        };
    }
    void TearDown() override { HooksGeneruti() = GenerutiHooks{}; }

    QString grado;
    QString coleccion;
    QString respuestaDialogo = QStringLiteral("SI");
    QStringList dialogos;
    QStringList progreso;
};

TEST_F(MensajesSegunSilencio, SinSilencioVanAlDialogoConSuTipo)
{
    for (const QString &g : {QString(), QStringLiteral("silenciosa"), QStringLiteral("Silencioso"),
                            QStringLiteral("SILENCIOSA")}) {
        grado = g;
        dialogos.clear();
        MensajeInformacionSegunSilencio("uno");
        MensajeSegunSilencio("dos");
        MensajeErrorSegunSilencio("tres");
        EXPECT_EQ(dialogos, (QStringList{"I|uno|uno|NO", "A|dos|dos|NO", "E|tres|tres|NO"}))
            << g.toStdString();
        EXPECT_EQ(coleccion, "");
    }
}

TEST_F(MensajesSegunSilencio, EnSilencioSeRecogenConCRLFDelante)
{
    grado = "Silenciosa";
    MensajeInformacionSegunSilencio("¡Primero!");
    MensajeSegunSilencio("¡Segundo!");
    EXPECT_EQ(coleccion, "\r\n¡Primero!\r\n¡Segundo!");
    MensajeErrorSegunSilencio("¡Error!");
    EXPECT_EQ(coleccion, "\r\n¡Primero!\r\n¡Segundo!\r\n¡Error!");
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(MensajesSegunSilencio, ConfirmacionSilenciosaDaLaRespuestaPorDefecto)
{
    grado = "Silenciosa";
    QString respuesta = "SI";
    ConfirmacionSegunSilencio("¿Seguro?", "NO", respuesta);
    EXPECT_EQ(respuesta, "NO");
    ConfirmacionSegunSilencio("¿Seguro?", "SI", respuesta);
    EXPECT_EQ(respuesta, "SI");
    EXPECT_EQ(coleccion, "");
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(MensajesSegunSilencio, ConfirmacionMostradaDevuelveLaRespuestaDelDialogo)
{
    QString respuesta = "x";
    respuestaDialogo = "NO";
    ConfirmacionSegunSilencio("¿Seguro?", "SI", respuesta);
    EXPECT_EQ(respuesta, "NO");
    EXPECT_EQ(dialogos, QStringList{"C|¿Seguro?|x|SI"});
}

TEST_F(MensajesSegunSilencio, PreguntaSilenciosaConservaLaRespuesta)
{
    grado = "Silenciosa";
    QString respuesta = "propuesta";
    PreguntaSegunSilencio("¿Nombre?", respuesta);
    EXPECT_EQ(respuesta, "propuesta");
    QString vacia;
    PreguntaSegunSilencio("¿Nombre?", vacia);
    EXPECT_EQ(vacia, "");
    EXPECT_EQ(coleccion, "");

    grado.clear();
    respuestaDialogo = "tecleado";
    PreguntaSegunSilencio("¿Nombre?", respuesta);
    EXPECT_EQ(respuesta, "tecleado");
    EXPECT_EQ(dialogos, QStringList{"P|¿Nombre?|propuesta|NO"});
}

TEST_F(MensajesSegunSilencio, ElProgresoPasaSiempre)
{
    grado = "Silenciosa";
    MostrarProgreso("ON", "Título", "Texto", "10");
    grado.clear();
    MostrarProgreso("", "T", "M", "");
    EXPECT_EQ(progreso, (QStringList{"ON|Título|Texto|10", "|T|M|"}));
}

TEST(MensajesSinNucleo, SeRecogenSinDialogo)
{
    HooksGeneruti() = GenerutiHooks{};
    generuti::AsignarMensajeProceso({});
    MensajeSegunSilencio("a");
    QString respuesta;
    ConfirmacionSegunSilencio("b", "SI", respuesta);
    MostrarProgreso("ON", "", "", "");
    EXPECT_EQ(generuti::MensajeProceso(), "\r\na");
    EXPECT_EQ(respuesta, "SI");
    generuti::AsignarMensajeProceso({});
}

} // namespace
