#include "genew/rutinas/GenerutiMensajes.h"

#include "genew/rutinas/GenerutiHooks.h"

namespace {

// Messages go to a dialog only when the degree is not exactly "Silenciosa" and the kernel is
// there to show them; otherwise they are handled silently.
bool Silencioso()
{
    return !HooksGeneruti().mensaje
           || generuti::GradoSilencioProceso() == QLatin1String("Silenciosa");
}

void Informar(const QString &tipo, const QString &texto)
{
    if (Silencioso()) {
        generuti::AsignarMensajeProceso(generuti::MensajeProceso() + QStringLiteral("\r\n")
                                        + texto);
        return;
    }
    QString respuesta = texto; // the routine's own answer, discarded
    HooksGeneruti().mensaje(tipo, texto, respuesta, QStringLiteral("NO"));
}

} // namespace

void MensajeInformacionSegunSilencio(const QString &texto)
{
    Informar(QStringLiteral("I"), texto);
}

void MensajeSegunSilencio(const QString &texto)
{
    Informar(QStringLiteral("A"), texto);
}

void MensajeErrorSegunSilencio(const QString &texto)
{
    Informar(QStringLiteral("E"), texto);
}

void ConfirmacionSegunSilencio(const QString &texto, const QString &respuestaDefecto,
                               QString &respuesta)
{
    if (Silencioso())
        respuesta = respuestaDefecto;
    else
        HooksGeneruti().mensaje(QStringLiteral("C"), texto, respuesta, respuestaDefecto);
}

void PreguntaSegunSilencio(const QString &texto, QString &respuesta)
{
    if (!Silencioso())
        HooksGeneruti().mensaje(QStringLiteral("P"), texto, respuesta, QStringLiteral("NO"));
}

void MostrarProgreso(const QString &funcion, const QString &titulo, const QString &mensaje,
                     const QString &valor)
{
    if (const auto &progreso = HooksGeneruti().mensajeProgreso)
        progreso(funcion, titulo, mensaje, valor);
}
