#pragma once
// The message routines business code reports through: they show a message through the
// kernel's Mensaje, or, while the process's silence degree is exactly "Silenciosa", collect
// the text in MensajeProceso (CR LF before each text) or answer by themselves.
#include <QString>

void MensajeInformacionSegunSilencio(const QString &texto);  // kind "I"
void MensajeSegunSilencio(const QString &texto);             // kind "A"
void MensajeErrorSegunSilencio(const QString &texto);        // kind "E"

// Kind "C": the dialog's answer ("SI" or "NO") comes back in `respuesta`; silently the answer
// is the default answer and nothing is collected.
void ConfirmacionSegunSilencio(const QString &texto, const QString &respuestaDefecto,
                               QString &respuesta);

// Kind "P": `respuesta` holds the proposed answer and gets the typed one; silently it keeps
// its value and nothing is collected.
void PreguntaSegunSilencio(const QString &texto, QString &respuesta);

// Forwards to the kernel's progress window whatever the silence degree: "ON" opens it, "OFF"
// closes it, the empty word updates its text.
void MostrarProgreso(const QString &funcion, const QString &titulo, const QString &mensaje,
                     const QString &valor);
