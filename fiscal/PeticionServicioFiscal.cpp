/*
 * Builds the common request for the tax services, to which the caller adds what its own exchange
 * needs. The authorities file is one shared setting, changed through the returned reference and
 * copied into each request as it is built, so it must be set beforehand.
 */
#include "fiscal/PeticionServicioFiscal.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduAlmacenCertificados.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "platform/comlib/CertificadosUsuario.h"

QString &ArchivoCAServiciosFiscales()
{
    static QString archivo;
    return archivo;
}

TPeticionHTTP PeticionServicioFiscal(const QString &Direccion)
{
    TPeticionHTTP p;
    p.Direccion = Direccion;
    p.SegundosConexion = 60;
    p.SegundosTotal = 60;
    p.TamanoMaximoRespuesta = kMaxRespuestaServicioFiscal;
    p.ArchivoCA = ArchivoCAServiciosFiscales();
    if (ModuloDatos) {
        InstalarAlmacenCertificadosDelUsuario();
        const QString huella = ModuloDatos->GetHuellaDigitalCertificadoFirmaElectronica().trimmed();
        TCertificadoUsuario certificado;
        QString motivo;
        // With no thumbprint or no matching certificate the request is still returned, just
        // without a client certificate; motivo is not passed on.
        if (!huella.isEmpty() && BuscarCertificadoUsuario(huella, certificado, motivo)) {
            p.CertificadoClientePEM = certificado.CertificadoPEM;
            p.ClaveClientePEM = certificado.ClavePEM;
        }
    }
    return p;
}

QString CarpetaTemporalFiscal()
{
    return CarpetaTemporal.isEmpty() ? ObtenerCarpetaTemporal() : generuti::AnadirSeparador(CarpetaTemporal);
}
