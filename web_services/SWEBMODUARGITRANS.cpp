// TMDServiciosWeb: Argitrans RDA, which takes a note's shipment as a text file from a folder
// where its own program reads it; no service is called and no label comes back. The booking
// checks the folder, writes the record of the note's template lines and marks the note; the
// cancellation only clears the note, the carrier's program keeps its file.
#include "web_services/SWEBMODU.h"

#include <stdexcept>

namespace {

const QString kCancelacionARGITRANSRDA =
    QStringLiteral("Advertencia:Expedición eliminada correctamente de la Base de Datos. Elimine la expedición desde el programa de "
                   "ARGITRANS/RDA.");

} // namespace

void TMDServiciosWeb::GenerarExpedicionARGITRANSRDA(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                    double, QString &Resultado)
{
    Resultado.clear();
    QString ruta;
    try {
        ruta = EscribirExpedicionFichero(&TMDServiciosWeb::ObtenerDatosEnvioARGITRANSRDA, CfgEtiqueta,
                                         ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")).trimmed(), NumeroAlbaran,
                                         QStringLiteral(".txt"));
        MarcarExpedicionCorrecta(NumeroAlbaran, QString());
    } catch (const std::exception &e) {
        Resultado = ErrorExpedicionFichero(QString::fromStdString(e.what()), ruta);
    }
}

void TMDServiciosWeb::EliminarExpedicionARGITRANSRDA(const QString &IdEnvio, const QString &, int NumeroAlbaran, QString &Resultado)
{
    try {
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio, false);
        Resultado = kCancelacionARGITRANSRDA;
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}
