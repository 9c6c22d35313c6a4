// TMDOfProveedor: the module, its parameter table with its default row, its creation and
// destruction.
#include "offers/Opromodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiMensajes.h"

TMDOfProveedor *MDOfProveedor = nullptr;

TMDOfProveedor::TMDOfProveedor(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDOfProveedor"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAOPRO"));
}

TMDOfProveedor::~TMDOfProveedor()
{
    if (MDOfProveedor == this) MDOfProveedor = nullptr;
}

void TMDOfProveedor::ModuloDatosCreate(QObject *Sender)
{
    if (!CrearModuloEstandar(Sender, Parametros)) return;
    if (TModuloDatos::EsTablaVacia(Parametros)) {
        GrabarParametrosPorDefecto();
        TModuloDatos::RefrescarTabla(Parametros);
    }
}

bool TMDOfProveedor::GrabarParametrosPorDefecto()
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("INSERT INTO PARAOPRO (IdRegistro, SeriesSolicitudes, Series, CfgDescripcionSolicitud, "
                       "CfgDescripcionOferta) VALUES (1, 'NO', 'NO', 'Descripcion+DescripcionAmpliada', "
                       "'Descripcion+DescripcionAmpliada')"),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (!genemodu::EsTextoError(r)) return true;
    // Another workstation wrote the row first: that row stands.
    if (r.contains(QLatin1String("Violation of PRIMARY KEY constraint"))) return true;
    MensajeSegunSilencio(r);
    return false;
}
