#pragma once
// The log context of one exchange with a carrier: set for the call when the carrier's
// configuration asks for logs, and cleared whatever the outcome.
#include "web_services/SWEBMODU.h"

class TContextoLogServicioWeb
{
public:
    TContextoLogServicioWeb(TMDServiciosWeb &Modulo, const QString &CfgServicioWeb, const QString &Proveedor,
                            const QString &Operacion)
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
