// The certificates used to sign documents and to talk to the tax authority and the carriers'
// services: a per-user setting of the INI file wins over the company's general parameters.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

namespace {

// The INI key of the user's section ("Configuración " + the operating-system user name) of
// the INI file in use, else the column of the general parameters.
QString ValorCertificado(const TModuloDatos &modulo, const QString &claveINI, const QString &columna)
{
    const QString valor = TModuloDatos::LeerValorArchivoINI(
        QString(), QStringLiteral("Configuración ") + GetNombreUsuarioWindows(), claveINI, QString());
    return valor.isEmpty() ? modulo.ValorParamGenerales(columna) : valor;
}

} // namespace

QString TModuloDatos::ValorParamGenerales(const QString &NombreCampo) const
{
    const TField *campo = ParamGenerales && ParamGenerales->Active() ? ParamGenerales->FindField(NombreCampo) : nullptr;
    return campo ? campo->AsString() : QString();
}

QString TModuloDatos::GetTipoUbicacionCertificadoFirmaElectronica()
{
    return ValorCertificado(*this, QStringLiteral("TipoUbicacionCertificado"), QStringLiteral("TipoUbicacionCertificado"));
}

QString TModuloDatos::GetHuellaDigitalCertificadoFirmaElectronica()
{
    return ValorCertificado(*this, QStringLiteral("CertificadoFirmaElectronica"), QStringLiteral("HuellaDigitalCertificado"));
}

QString TModuloDatos::GetHuellaDigitalCertificadoOrganismoTributario()
{
    return ValorCertificado(*this, QStringLiteral("CertificadoOrganismoTributario"), QStringLiteral("HuellaDigitalCertifSII"));
}

QString TModuloDatos::GetHuellaDigitalCertificadoTransporte()
{
    return ValorCertificado(*this, QStringLiteral("CertificadoTransporte"), QStringLiteral("HuellaDigitalCertifTrans"));
}
