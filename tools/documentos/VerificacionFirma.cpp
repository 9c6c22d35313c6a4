#include "tools/documentos/VerificacionFirma.h"

#include <QDateTime>
#include <QFileInfo>

#include <poppler-form.h>
#include <poppler-qt6.h>

#include <stdexcept>

namespace {

using Info = Poppler::SignatureValidationInfo;

QString TextoEstadoFirma(Info::SignatureStatus Estado)
{
    switch (Estado) {
    case Info::SignatureValid: return QStringLiteral("Válida");
    case Info::SignatureInvalid: return QStringLiteral("No válida");
    case Info::SignatureDigestMismatch: return QStringLiteral("Documento modificado después de la firma");
    case Info::SignatureDecodingError: return QStringLiteral("Firma dañada");
    case Info::SignatureNotFound: return QStringLiteral("Sin firma");
    case Info::SignatureNotVerified: return QStringLiteral("No verificada");
    case Info::SignatureGenericError: break;
    }
    return QStringLiteral("Error al verificar la firma");
}

QString TextoEstadoCertificado(Info::CertificateStatus Estado)
{
    switch (Estado) {
    case Info::CertificateTrusted: return QStringLiteral("De confianza");
    case Info::CertificateUntrustedIssuer: return QStringLiteral("Emisor no de confianza");
    case Info::CertificateUnknownIssuer: return QStringLiteral("Emisor desconocido");
    case Info::CertificateRevoked: return QStringLiteral("Revocado");
    case Info::CertificateExpired: return QStringLiteral("Caducado");
    case Info::CertificateNotVerified: return QStringLiteral("No verificado");
    case Info::CertificateGenericError: break;
    }
    return QStringLiteral("Error al verificar el certificado");
}

} // namespace

QStringList VerificarFirmasPDF(const QString &Documento)
{
    if (!QFileInfo(Documento).isFile()) throw std::runtime_error(QStringLiteral("No existe el documento %1").arg(Documento).toStdString());
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(Documento);
    if (!pdf || pdf->isLocked())
        throw std::runtime_error(QStringLiteral("El archivo %1 no es un documento PDF válido").arg(Documento).toStdString());
    const std::vector<std::unique_ptr<Poppler::FormFieldSignature>> firmas = pdf->signatures();
    QStringList hechos;
    bool correcta = false;
    int numero = 0;
    for (const auto &firma : firmas) {
        if (firma->signatureType() == Poppler::FormFieldSignature::UnsignedSignature) continue;
        ++numero;
        const Info info = firma->validate(Poppler::FormFieldSignature::ValidateVerifyCertificate
                                              | Poppler::FormFieldSignature::ValidateWithoutOCSPRevocationCheck,
                                          QDateTime());
        const bool total = info.signsTotalDocument();
        const bool valida = info.signatureStatus() == Info::SignatureValid && total
            && info.certificateStatus() != Info::CertificateRevoked
            && info.certificateStatus() != Info::CertificateExpired;
        correcta = (numero == 1 || correcta) && valida;
        // The first signature's facts keep their plain names, the next ones take their number.
        const QString n = numero == 1 ? QString() : QString::number(numero);
        hechos << QStringLiteral("EstadoFirma%1=%2").arg(n, TextoEstadoFirma(info.signatureStatus()))
               << QStringLiteral("EstadoCertificado%1=%2").arg(n, TextoEstadoCertificado(info.certificateStatus()))
               << QStringLiteral("Firmante%1=%2").arg(n, info.signerName())
               << QStringLiteral("FirmanteDN%1=%2").arg(n, info.signerSubjectDN())
               << QStringLiteral("FechaFirma%1=%2")
                      .arg(n, info.signingTime() > 0
                                  ? QDateTime::fromSecsSinceEpoch(info.signingTime()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                  : QString())
               << QStringLiteral("DocumentoModificado%1=%2").arg(n, total ? QStringLiteral("NO") : QStringLiteral("SI"))
               << QStringLiteral("Motivo%1=%2").arg(n, info.reason())
               << QStringLiteral("Ubicacion%1=%2").arg(n, info.location());
    }
    if (numero == 0) hechos << QStringLiteral("Motivo=El documento no está firmado");
    QStringList resultado{Documento, correcta ? QStringLiteral("Correcta") : QStringLiteral("Error"),
                          QStringLiteral("Firmas=%1").arg(numero)};
    return resultado + hechos;
}
