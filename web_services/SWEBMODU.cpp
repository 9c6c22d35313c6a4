// TMDServiciosWeb: creation, the extension hooks' test and the carrier configuration's values.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODX.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/dialogos/FacttranServicioWeb.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/rtl/StringList.h"

#include <QCoreApplication>

// Connects every SOAP transport of the module to the exchange log, so a carrier routine only sets
// the log context around its call. The handlers read that context when a message passes, not when
// the constructor installs them. ModuloDatosCreate then makes the one shared extension, whose list
// of hooks is searched by name.
TMDServiciosWeb *MDServiciosWeb = nullptr;

TMDServiciosWeb::TMDServiciosWeb(QObject *Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("MDServiciosWeb"));
    // The carriers' SOAP exchanges are logged under the context their routine set.
    for (TOperacionSOAP *componente : {&HTTPRIO_TOURLINE, &HTTPRIO_TOURLINEEtiquetas, &HTTPRIO_DHL, &HTTPRIO_MRW, &HTTPRIO_SEUR,
                                           &HTTPRIO_SEURRecogidas, &HTTPRIO_SEURConsultas}) {
        componente->AntesDeEnviar = [this](const QByteArray &Sobre) { GuardarLogEnvio(QString::fromUtf8(Sobre)); };
        componente->DespuesDeRecibir = [this](const QByteArray &Respuesta) { GuardarLogRespuesta(QString::fromUtf8(Respuesta)); };
    }
    // Services whose password is a parameter named by its position: that element is masked.
    const auto registrar = [this](TOperacionSOAP &Componente, const QStringList &Secretos) {
        // Secretos is captured by value because the lists passed below are temporaries, gone
        // before a message is sent.
        Componente.AntesDeEnviar = [this, Secretos](const QByteArray &Sobre) {
            GuardarLogEnvio(OcultarElementos(QString::fromUtf8(Sobre), Secretos));
        };
        Componente.DespuesDeRecibir = [this](const QByteArray &Respuesta) { GuardarLogRespuesta(QString::fromUtf8(Respuesta)); };
    };
    registrar(HTTPRIO_NACEX, {QStringLiteral("String_2")});
    registrar(HTTPRIO_SENDING, {QStringLiteral("param1")});
    registrar(HTTPRIO_LANGARRI, {});
    registrar(HTTPRIO_ASM, {});
    registrar(HTTPRIO_DACHSER, {});
    registrar(HTTPRIO_DACHSEREtiqueta, {});
    registrar(HTTPRIO_DACHSEREliminar, {});
    registrar(HTTPRIO_XPO, {});
    // This exchange is logged under LogActivoCAPTOR, not the carriers' LogActivo; true marks the
    // message sent, false the reply.
    HTTPRIO_CAPTOR.AntesDeEnviar = [this](const QByteArray &Sobre) { GuardarLogCAPTOR(true, QString::fromUtf8(Sobre)); };
    HTTPRIO_CAPTOR.DespuesDeRecibir = [this](const QByteArray &Respuesta) {
        GuardarLogCAPTOR(false, QString::fromUtf8(Respuesta));
    };
}

TMDServiciosWeb::~TMDServiciosWeb()
{
    // Destroying another instance must leave the global pointer alone.
    if (MDServiciosWeb == this) MDServiciosWeb = nullptr;
}

void TMDServiciosWeb::ModuloDatosCreate(QObject *)
{
    // The extension module lives beside this one, made once.
    if (MDServiciosWebExt) return;
    auto *extension = new TMDServiciosWebExt(QCoreApplication::instance());
    // Set before the extension's own creation runs, so a nested call returns at the test above
    // instead of making a second one.
    MDServiciosWebExt = extension;
    extension->ModuloDatosCreate(extension);
}

bool TMDServiciosWeb::MetodoExtImplementado(const QString &Nombre) const
{
    // The colons force a whole-name match: in ":Uno:Dos:", "Uno" is found but "Un" is not.
    return !Nombre.isEmpty() && TMDServiciosWebExt::MetodosImplementados.contains(u':' + Nombre + u':', Qt::CaseSensitive);
}

QString TMDServiciosWeb::ValorConfiguracion(const QString &CfgServicioWeb, const QString &Clave)
{
    TStringList configuracion;
    // Only the section is loaded, so a key of the same name elsewhere in the text is not picked
    // up.
    configuracion.setText(SeccionConfiguracionServicioWeb(CfgServicioWeb));
    return DescifrarSecreto(configuracion.Values(Clave));
}

