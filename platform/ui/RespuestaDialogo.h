#pragma once
// The hook through which unattended runs and tests answer a dialog component instead of
// showing it: a dialog class derives from RespuestaDialogo<itself>, and its Execute hands the
// component to AlEjecutar when one is set, which returns whether the dialog was accepted.
#include <functional>

template <class Dialogo>
class RespuestaDialogo
{
public:
    static std::function<bool(Dialogo &)> &AlEjecutar()
    {
        static std::function<bool(Dialogo &)> gancho;
        return gancho;
    }
};
