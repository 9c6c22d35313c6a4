// TMDServiciosWeb: creation, the extension hooks' test, the label printer of a note and the
// printing of carrier labels.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODX.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/dialogos/FacttranServicioWeb.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Printers.h"
#include "platform/ui/TrabajoPDFPaginas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

TMDServiciosWeb *MDServiciosWeb = nullptr;

TMDServiciosWeb::TMDServiciosWeb(QObject *Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("MDServiciosWeb"));
    // The carriers' SOAP exchanges are logged under the context their routine set.
    for (TOperacionSOAP *componente : {&HTTPRIO_TOURLINE, &HTTPRIO_TOURLINEEtiquetas}) {
        componente->AntesDeEnviar = [this](const QByteArray &Sobre) { GuardarLogEnvio(QString::fromUtf8(Sobre)); };
        componente->DespuesDeRecibir = [this](const QByteArray &Respuesta) { GuardarLogRespuesta(QString::fromUtf8(Respuesta)); };
    }
    HTTPRIO_CAPTOR.AntesDeEnviar = [this](const QByteArray &Sobre) { GuardarLogCAPTOR(true, QString::fromUtf8(Sobre)); };
    HTTPRIO_CAPTOR.DespuesDeRecibir = [this](const QByteArray &Respuesta) {
        GuardarLogCAPTOR(false, QString::fromUtf8(Respuesta));
    };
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

QString TMDServiciosWeb::GetImpresoraEtiquetas(const QString &CfgServicioWeb, int NumeroAlbaran)
{
    const QString transporte =
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoTransporte  FROM ALBARAN  WHERE NumeroAlbaran = ")
                                               + QString::number(NumeroAlbaran),
                                           QString(), QString())
            .trimmed();
    QString impresora;
    if (!transporte.startsWith(QLatin1String("Error")))
        impresora = TModuloDatos::LeerValorArchivoINI(QString(), QStringLiteral("Configuración ") + GetNombreUsuarioWindows(),
                                                      QStringLiteral("ImpresoraEtiquetasTransportista_") + transporte, QString());
    if (!impresora.isEmpty()) return impresora;
    return ValorConfiguracion(CfgServicioWeb, QStringLiteral("Impresora")).trimmed();
}

void TMDServiciosWeb::ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora)
{
    QFile archivo(PathArchivo);
    if (!archivo.open(QIODevice::ReadOnly)) throw EFOpenError(QStringLiteral("No se puede abrir el archivo ") + PathArchivo);
    const QString error = EnviarTrabajoPDFPorPaginas(Impresora, QFileInfo(PathArchivo).fileName(), archivo.readAll());
    if (!error.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo!. Motivo: ") + error);
}

void TMDServiciosWeb::ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora)
{
    const QString error = EnviarTrabajoCrudo(Impresora, QStringLiteral("Etiqueta"), Texto.toLatin1());
    if (!error.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo!. Motivo: ") + error);
}
