#pragma once
// A print job through the CUPS client: the bytes of one document in a format CUPS knows, which
// its filters turn into what the printer understands (CUPS_FORMAT_PDF), or which reach the
// printer unchanged (CUPS_FORMAT_RAW, for character printers with their own control codes).
#include <QByteArray>
#include <QString>

// The error text of the job, empty when the printer's queue accepted it.
QString EnviarTrabajoCups(const QString &Impresora, const QString &Titulo, const char *Formato, const QByteArray &Datos);
