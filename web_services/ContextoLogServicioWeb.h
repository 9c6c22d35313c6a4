#pragma once
// The log context of one carrier call: set from the carrier's configuration when the call
// starts and cleared whatever its outcome.
#include "web_services/SWEBMODU.h"

class TContextoLogServicioWeb
{
public:
    TContextoLogServicioWeb(TMDServiciosWeb &Modulo, const QString &CfgServicioWeb, const QString &Proveedor, const QString &Operacion)
        : m(Modulo)
    {
        m.ActivarLog(CfgServicioWeb, Proveedor, Operacion);
    }
    ~TContextoLogServicioWeb() { m.DesactivarLog(); }
    TContextoLogServicioWeb(const TContextoLogServicioWeb &) = delete;
    TContextoLogServicioWeb &operator=(const TContextoLogServicioWeb &) = delete;

private:
    TMDServiciosWeb &m;
};
