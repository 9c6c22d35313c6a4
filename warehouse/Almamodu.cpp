// TMDAlmacen: the module, its parameter table, its creation and destruction.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "warehouse/AlmamodX.h"

TMDAlmacen *MDAlmacen = nullptr;

TMDAlmacen::TMDAlmacen(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDAlmacen"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAALMA"));
    Articulo = CrearTabla(QStringLiteral("Articulo"), QStringLiteral("ARTICULO"));
    Almacen = CrearTabla(QStringLiteral("Almacen"), QStringLiteral("ALMACEN"));
    Orden = CrearTabla(QStringLiteral("Orden"), QStringLiteral("ORDEN"));
    OOrden = CrearTabla(QStringLiteral("OOrden"), QStringLiteral("OORDEN"));
}

TMDAlmacen::~TMDAlmacen()
{
    // Cleared only while it still points here, so destroying an older instance after another was
    // installed keeps the newer pointer.
    if (MDAlmacen == this) MDAlmacen = nullptr;
}

void TMDAlmacen::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}

bool TMDAlmacen::MetodoExtImplementado(const QString &Nombre) const
{
    // The colons on both sides force a whole-name match: in ":ExisteVersion:Disponible:" the name
    // Disponible is found, but Version is not.
    return MetodosExtImplementados.contains(u':' + Nombre + u':', Qt::CaseSensitive);
}

TMDAlmacenExt &TMDAlmacen::Extension()
{
    // Tested before the dereference, so a listed operation without a module raises an exception
    // instead of following a null pointer.
    if (!MDAlmacenExt) throw ENoDisponible(QStringLiteral("MDAlmacenExt"));
    return *MDAlmacenExt;
}
