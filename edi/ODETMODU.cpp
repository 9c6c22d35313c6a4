// TMDOdette: the module, its parameter table, its creation (with the extension module) and
// destruction; the sender of documents to the document-exchange platform.
#include "edi/ODETMODU.h"

#include "edi/ODETMODX.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiMensajes.h"

#include <QCoreApplication>

TMDOdette *MDOdette = nullptr;

TMDOdette::TMDOdette(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDOdette"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAODET"));
}

TMDOdette::~TMDOdette()
{
    if (MDOdette == this) MDOdette = nullptr;
}

void TMDOdette::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
    // One extension module at a time: a second one would only replace the global and leave
    // the first without use until the company changes.
    if (MDOdetteExt) return;
    auto *extension = new TMDOdetteExt(QCoreApplication::instance());
    MDOdetteExt = extension;
    extension->ModuloDatosCreate(extension);
}

bool TMDOdette::EnviarDocumentoTeskaNet(const QString &, int, QString &ErrorEnvio, const QString &, int)
{
    ErrorEnvio = ENoDisponible(QStringLiteral("TMDOdette.EnviarDocumentoTeskaNet")).Message();
    return false;
}

int TMDOdette::ImportarAlbaranTeskaNet(const QString &, QString &Aviso)
{
    Aviso = ENoDisponible(QStringLiteral("TMDOdette.ImportarAlbaranTeskaNet")).Message();
    return 0;
}

void TMDOdette::EnviarDocumentoConProgreso(const QString &Titulo, const QString &TipoDocumento, int NumeroDocumento)
{
    MostrarProgreso(QStringLiteral("ON"), Titulo, QStringLiteral("Enviando documento..."), QString());
    struct Cierre
    {
        const QString &titulo;
        ~Cierre() { MostrarProgreso(QStringLiteral("OFF"), titulo, QString(), QString()); }
    } cierre{Titulo};
    QString error;
    EnviarDocumentoTeskaNet(TipoDocumento, NumeroDocumento, error, QString(), 0);
    if (!error.isEmpty()) MensajeSegunSilencio(error);
}
