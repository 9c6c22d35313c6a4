/*
 * Puts the question through ConfirmacionSegunSilencio and compares the answer exactly, so an empty
 * one counts as refusal.
 */
#include "genew/rutinas/GenerutiConfirmacion.h"

#include "genew/rutinas/GenerutiMensajes.h"

bool ConfirmadoSegunSilencio(const QString &texto, const QString &respuestaDefecto)
{
    QString respuesta;
    ConfirmacionSegunSilencio(texto, respuestaDefecto, respuesta);
    return respuesta == QLatin1String("SI");
}
