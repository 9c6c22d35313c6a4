#pragma once
// TbcTicketBAI: the suite library's TicketBAI signer and certificate check. The document gets
// the shared enveloped XAdES-EPES signature (FirmaXades.h) naming the signature policy; the
// certificate is the user's with that SHA-1 thumbprint (CertificadosUsuario.h). Callers make
// one object per call.
#include "platform/rtl/DateTime.h"

#include <QString>

class TbcTicketBAI
{
public:
    // Signs the file into the same name with "_Signed" before ".xml", beside it. The location
    // type of the certificate is accepted as the callers pass it; the certificates are those of
    // the user's certificate folder. False with the reason in msgError; throws
    // std::runtime_error when the signature library cannot start.
    bool Firmar(const QString &pathArchivo, const QString &HuellaDigital, const QString &tipoUbicacionFirma,
                const QString &urlPoliticaFirma, const QString &hashPoliticaFirma, QString &msgError);

    // True when the certificate of the thumbprint may sign: found with its key and inside its
    // validity. FechaExpiracion gets its expiry date whenever the certificate is found (0
    // otherwise); on false msgError says why.
    bool EsCertificadoTBAIValido(const QString &HuellaDigital, TDateTime &FechaExpiracion, QString &msgError);

    // The signed copy's path for a file: ".xml" at its end replaced by "_Signed.xml" (a name
    // without that ending gets "_Signed.xml" appended).
    static QString PathFirmado(const QString &PathArchivo);
};
