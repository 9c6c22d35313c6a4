// TbcTicketBAI: the XAdES-EPES signature of a TicketBAI document and the test of its
// certificate's validity.
#include "platform/comlib/bcTicketBAI.h"

#include "platform/comlib/CertificadosUsuario.h"
#include "platform/comlib/FirmaXades.h"

#include <QDateTime>

#include <stdexcept>

namespace {

// The reason alone: the callers put their own "Error: " in front.
QString Motivo(QString mensaje)
{
    // The 7 removed characters are the length of "Error: "; a message without that prefix passes
    // unchanged, and so does an empty one.
    if (mensaje.startsWith(QLatin1String("Error: "))) mensaje.remove(0, 7);
    return mensaje;
}

} // namespace

QString TbcTicketBAI::PathFirmado(const QString &PathArchivo)
{
    // The ending is matched in any letter case but written back in lower case: "A.XML" gives
    // "A_Signed.xml".
    const QString base = PathArchivo.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? PathArchivo.chopped(4) : PathArchivo;
    return base + QStringLiteral("_Signed.xml");
}

bool TbcTicketBAI::Firmar(const QString &pathArchivo, const QString &HuellaDigital, const QString &,
                          const QString &urlPoliticaFirma, const QString &hashPoliticaFirma, QString &msgError)
{
    msgError.clear();
    // This test comes before the library is started, so a missing policy is reported as false even
    // where the library could not start.
    if (urlPoliticaFirma.trimmed().isEmpty() || hashPoliticaFirma.trimmed().isEmpty()) {
        msgError = QStringLiteral("No se ha indicado la política de firma (URLPoliticaFirma y HashPoliticaFirma).");
        return false;
    }
    QString inicio;
    if (!IniciarBibliotecaFirma(inicio)) throw std::runtime_error(inicio.toStdString());
    // The policy is handed over by address and lives in this frame until FirmarXades returns.
    const TPoliticaFirma politica{urlPoliticaFirma.trimmed(), hashPoliticaFirma.trimmed()};
    const bool firmado = FirmarXades(pathArchivo, PathFirmado(pathArchivo), HuellaDigital, &politica, msgError);
    msgError = Motivo(msgError);
    return firmado;
}

bool TbcTicketBAI::EsCertificadoTBAIValido(const QString &HuellaDigital, TDateTime &FechaExpiracion, QString &msgError)
{
    msgError.clear();
    FechaExpiracion = 0;
    TCertificadoUsuario certificado;
    const bool encontrado = BuscarCertificadoUsuario(HuellaDigital, certificado, msgError);
    // The date is taken before the search result is tested, so a search that fails but has filled
    // in ValidoHasta still reports the expiry.
    if (certificado.ValidoHasta.isValid()) FechaExpiracion = QDateTimeToDateTime(certificado.ValidoHasta.toLocalTime());
    if (!encontrado) {
        msgError = Motivo(msgError);
        return false;
    }
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    // Both limits are compared as instants in UTC; local time serves only the messages. A limit
    // that is not a valid date is not tested, and a certificate at the exact instant of either
    // limit still passes.
    if (certificado.ValidoHasta.isValid() && certificado.ValidoHasta < ahora) {
        msgError = QStringLiteral("El certificado ha caducado el ") + certificado.ValidoHasta.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
        return false;
    }
    if (certificado.ValidoDesde.isValid() && certificado.ValidoDesde > ahora) {
        msgError = QStringLiteral("El certificado no es válido hasta el ") + certificado.ValidoDesde.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
        return false;
    }
    return true;
}
