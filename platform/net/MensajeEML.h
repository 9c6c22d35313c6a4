#pragma once
// A message saved as an RFC 5322 file (".eml") that a desktop mail program opens as a new,
// unsent draft: the same MIME form the SMTP client sends (TMIMECorreo), with the Bcc header
// kept and "X-Unsent: 1".
//
// libcurl writes a MIME message only onto a connection, so the draft is taken from an SMTP
// conversation with a receiver inside this process, over a local socket in a private folder
// of the temporary folder: nothing leaves the process.
#include "platform/net/MensajeCorreo.h"

#include <QString>

// False with a readable `Error` when the file could not be written.
bool GuardarMensajeEML(const TMensajeCorreo &mensaje, const QString &Archivo, QString &Error);
