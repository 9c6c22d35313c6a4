// TMDProduccion: the module, its parameter table, its creation and destruction, and the
// default work report, the posting of work reports and the inspection reports of receipts
// that are not made here yet.
#include "production/Prodmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"

TMDProduccion *MDProduccion = nullptr;

TMDProduccion::TMDProduccion(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDProduccion"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAPROD"));
    Inspeccion = CrearTabla(QStringLiteral("Inspeccion"), QStringLiteral("INSPECC"));
    LInspeccion = CrearTabla(QStringLiteral("LInspeccion"), QStringLiteral("LINSPECC"));
}

TMDProduccion::~TMDProduccion()
{
    if (MDProduccion == this) MDProduccion = nullptr;
}

void TMDProduccion::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}

bool TMDProduccion::GenerarPartePorDefecto(int, int, int, TDateTime, TDateTime, TDateTime, TDateTime, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDProduccion.GenerarPartePorDefecto"));
}

bool TMDProduccion::ActualizarParte(int, int, TDateTime, TDateTime)
{
    throw ENoDisponible(QStringLiteral("TMDProduccion.ActualizarParte"));
}

bool TMDProduccion::DesactualizarParte(int, int, TDateTime, TDateTime)
{
    throw ENoDisponible(QStringLiteral("TMDProduccion.DesactualizarParte"));
}

int TMDProduccion::GenerarInformeInspeccion(const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDProduccion.GenerarInformeInspeccion"));
}
