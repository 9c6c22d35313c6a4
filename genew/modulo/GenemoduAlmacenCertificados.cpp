// The user's certificate folder, read from the user's INI section.
#include "genew/modulo/GenemoduAlmacenCertificados.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/Genemodu.h"
#include "platform/comlib/CifradoSecretos.h"

TAlmacenCertificados AlmacenCertificadosDelUsuario()
{
    const QString seccion = QStringLiteral("Configuración ") + GetNombreUsuarioWindows();
    return TAlmacenCertificados{
        TModuloDatos::LeerValorArchivoINI(QString(), seccion, QStringLiteral("CarpetaCertificados"), QString()),
        DescifrarSecreto(TModuloDatos::LeerValorArchivoINI(QString(), seccion,
                                                           QStringLiteral("ClaveCertificadoFirmaElectronica"), QString()))};
}

void InstalarAlmacenCertificadosDelUsuario()
{
    if (!AlmacenCertificadosUsuario()) AlmacenCertificadosUsuario() = AlmacenCertificadosDelUsuario;
}
