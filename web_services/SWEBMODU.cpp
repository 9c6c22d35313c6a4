// TMDServiciosWeb: creation, the extension hooks' test and the carrier configuration's values.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODX.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/dialogos/FacttranServicioWeb.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/rtl/StringList.h"

#include <QCoreApplication>

TMDServiciosWeb *MDServiciosWeb = nullptr;

TMDServiciosWeb::TMDServiciosWeb(QObject *Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("MDServiciosWeb"));
}

TMDServiciosWeb::~TMDServiciosWeb()
{
    if (MDServiciosWeb == this) MDServiciosWeb = nullptr;
}

void TMDServiciosWeb::ModuloDatosCreate(QObject *)
{
    // The extension module lives beside this one, made once.
    if (MDServiciosWebExt) return;
    auto *extension = new TMDServiciosWebExt(QCoreApplication::instance());
    MDServiciosWebExt = extension;
    extension->ModuloDatosCreate(extension);
}

bool TMDServiciosWeb::MetodoExtImplementado(const QString &Nombre) const
{
    return !Nombre.isEmpty() && TMDServiciosWebExt::MetodosImplementados.contains(u':' + Nombre + u':', Qt::CaseSensitive);
}

QString TMDServiciosWeb::ValorConfiguracion(const QString &CfgServicioWeb, const QString &Clave)
{
    TStringList configuracion;
    configuracion.setText(SeccionConfiguracionServicioWeb(CfgServicioWeb));
    return DescifrarSecreto(configuracion.Values(Clave));
}

QString TMDServiciosWeb::EnviarDatosMES(const QString &, const QString &, const QStringList &)
{
    throw ENoDisponible(QStringLiteral("TMDServiciosWeb.EnviarDatosMES"));
}
