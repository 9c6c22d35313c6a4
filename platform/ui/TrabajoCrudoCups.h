#pragma once
// A raw print job through the CUPS client: the bytes reach the printer unchanged
// (CUPS_FORMAT_RAW), as character printers with their own control codes need.
#include <QByteArray>
#include <QString>

// The error text of the job, empty when the printer's queue accepted it.
QString EnviarTrabajoCrudoCups(const QString &Impresora, const QString &Titulo, const QByteArray &Datos);
