// TMDFabricacion: the module, its tables, its creation and destruction, the parameters and
// the list of hooks of the extension module.
#include "production/FABRMODU.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

TMDFabricacion *MDFabricacion = nullptr;

QString &OperacionesImplementadasFabricacionExt()
{
    static QString lista;
    return lista;
}

TMDFabricacion::TMDFabricacion(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDFabricacion"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAFABR"));
    UnidadINT = CrearTabla(QStringLiteral("UnidadINT"), QStringLiteral("UDADINT"));
    Plantilla = CrearTabla(QStringLiteral("Plantilla"), QStringLiteral("ORDENFP"));
    UdadINTP = CrearTabla(QStringLiteral("UdadINTP"), QStringLiteral("UDADINTP"));
    UdadEXTP = CrearTabla(QStringLiteral("UdadEXTP"), QStringLiteral("UDADEXTP"));
    UdadCOMP = CrearTabla(QStringLiteral("UdadCOMP"), QStringLiteral("UDADCOMP"));
}

TMDFabricacion::~TMDFabricacion()
{
    if (MDFabricacion == this) MDFabricacion = nullptr;
}

void TMDFabricacion::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}

QString TMDFabricacion::Parametro(const char *Campo) const
{
    if (!Parametros || !Parametros->Active()) return QString();
    const TField *f = Parametros->FindField(QString::fromLatin1(Campo));
    return f ? f->AsString().trimmed() : QString();
}
