/*
 * Sends one document as one CUPS job through the default connection, in the order create, start,
 * write, finish. Each failure ends the sequence and is answered with the CUPS client's own error
 * text.
 */
#include "platform/ui/TrabajoCups.h"

#include <cups/cups.h>

QString EnviarTrabajoCups(const QString &Impresora, const QString &Titulo, const char *Formato, const QByteArray &Datos)
{
    if (Impresora.isEmpty()) return QStringLiteral("No hay ninguna impresora instalada");
    const QByteArray destino = Impresora.toUtf8();
    const QByteArray titulo = Titulo.toUtf8();
    const int trabajo = cupsCreateJob(CUPS_HTTP_DEFAULT, destino.constData(), titulo.constData(), 0, nullptr);
    // Job numbers start at 1; 0 means that no job was created, so there is nothing to cancel.
    if (trabajo == 0) return QString::fromUtf8(cupsLastErrorString());
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, destino.constData(), trabajo, titulo.constData(), Formato, 1)
        != HTTP_STATUS_CONTINUE) {
        // The text is copied before the cancel, because a further CUPS request replaces the last
        // error.
        const QString error = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, destino.constData(), trabajo, 0);
        return error;
    }
    if (!Datos.isEmpty()
        && cupsWriteRequestData(CUPS_HTTP_DEFAULT, Datos.constData(), size_t(Datos.size())) != HTTP_STATUS_CONTINUE) {
        const QString error = QString::fromUtf8(cupsLastErrorString());
        // The document request is still open on the connection here, so it is ended before the
        // cancel request goes out.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, destino.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, destino.constData(), trabajo, 0);
        return error;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, destino.constData()) != IPP_STATUS_OK)
        return QString::fromUtf8(cupsLastErrorString());
    return QString();
}
