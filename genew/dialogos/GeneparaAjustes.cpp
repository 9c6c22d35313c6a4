// The e-mail and AI service settings of the global parameters: entries, defaults, offered values.
#include "genew/dialogos/GeneparaAjustes.h"

namespace {

QString Lineas(const QStringList &lineas)
{
    return lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

const QString kClientes = QStringLiteral("Por Defecto,Indy,Outlook");
const QString kNivelesSeguridad = QStringLiteral("Auto,SSLv2.0,SSLv2.3,SSLv3.0,TLSv1.0,TLSv1.1,TLSv1.2,Ninguno");

} // namespace

const TAjustesParametros &AjustesCorreoElectronico()
{
    static const TAjustesParametros ajustes{
        QStringLiteral("CfgCorreoElectronico"),
        Lineas({QStringLiteral("ClienteSMTP=Por Defecto"), QStringLiteral("ServidorSMTP="),
                QStringLiteral("CodigoUsuarioSMTP="), QStringLiteral("ClaveAccesoSMTP="), QStringLiteral("PuertoSSL="),
                QStringLiteral("NivelSeguridad="), QStringLiteral("CuentaFromSMTP="),
                QStringLiteral("CuentaSMTPCopiasDocumentos="), QStringLiteral("SolicitarConfirmacionEntrega=NO"),
                QStringLiteral("SolicitarConfirmacionLectura=NO"), QStringLiteral("ClienteSMTP(Masivo)=Indy"),
                QStringLiteral("ServidorSMTP(Masivo)="), QStringLiteral("CodigoUsuarioSMTP(Masivo)="),
                QStringLiteral("ClaveAccesoSMTP(Masivo)="), QStringLiteral("PuertoSSL(Masivo)="),
                QStringLiteral("NivelSeguridad(Masivo)="), QStringLiteral("CuentaFromSMTP(Masivo)="),
                QStringLiteral("CuentaSMTPCopiasDocumentos(Masivo)=")}),
        Lineas({QStringLiteral("ClienteSMTP=") + kClientes, QStringLiteral("NivelSeguridad=") + kNivelesSeguridad,
                QStringLiteral("SolicitarConfirmacionEntrega=NO,SI"), QStringLiteral("SolicitarConfirmacionLectura=NO,SI"),
                QStringLiteral("ClienteSMTP(Masivo)=") + kClientes,
                QStringLiteral("NivelSeguridad(Masivo)=") + kNivelesSeguridad}),
        {QStringLiteral("ClaveAccesoSMTP"), QStringLiteral("ClaveAccesoSMTP(Masivo)")},
    };
    return ajustes;
}

const TAjustesParametros &AjustesIAG()
{
    static const TAjustesParametros ajustes{
        QStringLiteral("CfgIAG"),
        Lineas({QStringLiteral("ChatGPTAPIKey="), QStringLiteral("LangModel=gpt-6-luna"), QStringLiteral("URLBaseIA=")}),
        Lineas({QStringLiteral("LangModel=gpt-5.6-luna,gpt-5.6-terra,gpt-5.6-sol,gpt-6-luna,gpt-6-sol,gpt-6-astra")}),
        {QStringLiteral("ChatGPTAPIKey")},
    };
    return ajustes;
}
